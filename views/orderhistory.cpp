/*
 * Builds the history of one order as header texts, a status and up to four grid sections, with one
 * code path for four kinds of order driven by a table of names. orderHistoryFor looks up the
 * user's two rights and passes them to orderHistory. That reads the order's row first, because the
 * number, party and day found there select the documents in the later queries. Without a matching
 * document the result ends after the order's own lines. The queries share one Sql object, whose
 * failure state is tested between steps to stop or skip later reads.
 */
#include "views/orderhistory.h"

#include "core/platform/dates.h"
#include "core/platform/rights.h"
#include "core/platform/sql.h"

#include <QSqlQuery>

namespace velto::views {

namespace {

// The tables and texts of one kind of order. The names are fixed here, never taken
// from input.
struct Kind {
    const char* name;
    const char* topic;
    const char* orders;
    const char* orderLines;
    // Names the column in the order table, the document tables and partyTable alike; the header
    // query joins on it.
    const char* partyColumn;
    const char* partyTable;
    const char* partyName;
    const char* prefix;
    // Column of orderLines that section 1 shows as Bal.Qty.
    const char* openBalance;
    // The order counts as having transactions when this table holds a matching row. For MFG and
    // PURCH the same rows also carry the invoice columns.
    const char* firstDocs;  // section 2
    const char* firstLines;
    const char* firstKey;
    // Empty for MFG and PURCH, which return from orderHistory before these names are used.
    const char* secondDocs;  // section 3 of LAB and SUBCON
    const char* secondLines;
    const char* noteColumn;  // the debit or credit note of the invoices
    // This and the next are column names handed to rights::value, which yields the user's number
    // for that screen.
    const char* orderRightsColumn;
    const char* invoiceRightsColumn;
    const char* printTopic;
    int partyFrom;  // lblFromToWhom's character the print's party starts with (1-based)
};

// Filled by position: the strings must follow the member order of Kind. Two swapped names would
// still compile, as the text members share one type, and would show up only as a wrong or failing
// query. The order of the rows is free, since kindOf searches by name.
const Kind kKinds[] = {
    {"MFG", " Topic : MANUFACTURING", "MfgPO", "MfgPOsub", "CustId", "Customer", "CustName", "FROM :  ", "QtyToSend", "DcInv",
     "DcInvSub", "DcInvId", "", "", "DebitAmt", "mnuMfgPOin", "mnuMfgInvoice", "TOPIC : MANUFACTURING    From Customer ", 6},
    {"PURCH", " Topic : PURCHASE", "PurchPO", "PurchPOsub", "VendorCode", "Vendor", "VendorName", "TO :  ", "QtyToReci",
     "Purchase", "PurchaseSub", "PurchId", "", "", "CreditAmt", "mnuPurchPOout", "mnuInvPurchIn",
     "TOPIC : PURCHASE      To Vendor ", 4},
    {"LAB", " Topic : LABOUR WORK", "LabPO", "LabPOsub", "CustId", "Customer", "CustName", "FROM :  ", "QtyToSend",
     "DcIncoming", "DcIncomingsub", "DcId", "DcOutgoingInv", "DcOutgoingSubInv", "DebitAmt", "mnuLabPOin", "mnuLabInv",
     "TOPIC : LABOUR WORK    From Customer ", 6},
    {"SUBCON", " Topic : SUBCONTRACT", "SubConPO", "SubConPOsub", "SuppId", "Supplier", "SuppName", "TO :  ", "QtyToReci",
     "DcSubConOutgoing", "DcSubConOutgoingSub", "DcId", "DcSubConIncoming", "DcSubConIncomingSub", "CreditAmt",
     "mnuSubConPOout", "mnuInvSubConIn", "TOPIC : SUB-CONTRACT    To Supplier ", 4},
};

// Ignores case and surrounding blanks, so " lab " finds LAB. The pointer leads into the static
// table and stays valid; an unknown topic gives nullptr, which callers must test.
const Kind* kindOf(const QString& topic)
{
    for (const Kind& k : kKinds)
        if (topic.trimmed().toUpper() == QLatin1String(k.name))
            return &k;
    return nullptr;
}

QString L(const char* s) { return QLatin1String(s); }

// The order's identity as its documents name it.
struct OrderKey {
    QString poNo;
    qint64 party = 0;
    QString day;  // yyyy-MM-dd of PODateT, empty when none
    QDate validTo;
};

// The condition on a document table aliased d, and its values.
QString belongs(const Kind& k)
{
    // The three question marks must keep the order of belongsValues. Both sides of the number are
    // trimmed, here by TRIM and in orderHistory by trimmed(). Only the first ten characters of
    // PODateT count, so a time of day stored after the date does not matter.
    return QStringLiteral("TRIM(d.PONo) = ? COLLATE NOCASE AND d.%1 = ? AND IFNULL(SUBSTR(d.PODateT, 1, 10), '') = ?")
        .arg(L(k.partyColumn));
}
QVariantList belongsValues(const OrderKey& o) { return {o.poNo, o.party, o.day}; }

// Serials run 1, 2, 3 through a section.
void add(HistorySection& s, QStringList row)
{
    // Pads to the nine grid columns, which also guarantees that row[0] exists. Callers leave that
    // first cell empty as the place for the serial; it is taken before the row is appended, so an
    // empty section starts at 1.
    while (row.size() < 9)
        row << QString();
    row[0] = QString::number(s.rows.size() + 1);
    s.rows << row;
}

// Money received or paid, worked out from the other amounts: total 1180, balance 200 and note 80
// give 900. Nulls count as 0, and Decimal keeps the subtraction exact.
QString minus(const QVariant& total, const QVariant& balance, const QVariant& note)
{
    return (decimalOf(total) - decimalOf(balance) - decimalOf(note)).toPlainString();
}

} // namespace

// daysTo is positive while the document lies before the valid-to day. Valid to 10 March: a
// document of 13 March gives -3 and shows "3", one of 10 March shows "0", one of 8 March stays
// blank.
QString exceedDays(const QDate& validTo, const QDate& docDate)
{
    if (!validTo.isValid() || !docDate.isValid())
        return QString();
    const qint64 d = docDate.daysTo(validTo);
    return d > 0 ? QString() : QString::number(-d);
}

QString orderHistoryPrintTopic(const QString& topic, const QString& fromToWhom)
{
    const Kind* k = kindOf(topic);
    if (!k)
        return QString();
    // partyFrom counts from 1 and mid from 0, hence the 1 taken off. With 6, "FROM :  Abc" is cut
    // to ":  Abc"; with 4, "TO :  Abc" gives the same, so the colon stays in the printed text.
    return L(k->printTopic) + fromToWhom.mid(k->partyFrom - 1);
}

OrderHistory orderHistoryFor(const QSqlDatabase& db, const QString& topic, int poId, int userId)
{
    // The topic is resolved here as well as in orderHistory, because the names of the two rights
    // columns come from its table entry.
    const Kind* k = kindOf(topic);
    if (!k)
        return OrderHistory();
    return orderHistory(db, topic, poId, rights::value(db, userId, L(k->orderRightsColumn)),
                        rights::value(db, userId, L(k->invoiceRightsColumn)));
}

OrderHistory orderHistory(const QSqlDatabase& db, const QString& topic, int poId, int orderRights, int invoiceRights)
{
    OrderHistory h;
    const Kind* kp = kindOf(topic);
    if (!kp)
        return h;
    const Kind& k = *kp;
    // MFG is the kind for which none of these three flags is set.
    const bool lab = QLatin1String(k.name) == QLatin1String("LAB");
    const bool subcon = QLatin1String(k.name) == QLatin1String("SUBCON");
    const bool purch = QLatin1String(k.name) == QLatin1String("PURCH");
    h.known = true;
    h.lblTopic = L(k.topic);
    Sql sql(db);

    OrderKey o;
    bool cancelled = false, tallied = false;
    // The LEFT JOIN keeps an order whose party row is missing; its lblFromToWhom is then the bare
    // prefix. The q.value indexes below follow this column order, with the party's name last at 9.
    sql.forEach(QStringLiteral("SELECT o.PONo, o.%1, o.PODateT, o.PODate, o.ValidFrom, o.ValidTo, o.PurchVal, o.cancl, "
                               "o.POTally, p.%2 FROM %3 o LEFT JOIN %4 p ON p.%1 = o.%1 WHERE o.POId = ?")
                    .arg(L(k.partyColumn), L(k.partyName), L(k.orders), L(k.partyTable)),
                {poId}, [&](const QSqlQuery& q) {
                    h.found = true;
                    // Trimmed for matching against the documents, while lblPO below shows the
                    // number as stored.
                    o.poNo = q.value(0).toString().trimmed();
                    o.party = q.value(1).toLongLong();
                    // Cut to ten characters like the SUBSTR in belongs; the two must change
                    // together.
                    o.day = q.value(2).toString().left(10);
                    h.lblFromToWhom = L(k.prefix) + q.value(9).toString();
                    h.lblPO = QStringLiteral("P.O. ") + q.value(0).toString() + QStringLiteral("  Dt. ") + dayText(q.value(3));
                    h.lblFrom = dayText(q.value(4));
                    h.lblTo = dayText(q.value(5));
                    // Kept as a date besides the label, because the Exceed Days columns of the
                    // later sections are reckoned from it.
                    o.validTo = historyDay(q.value(5));
                    const Decimal value = decimalOf(q.value(6));
                    h.lblValue = value.toString(2);
                    cancelled = q.value(7).toBool();
                    tallied = q.value(8).toBool();
                });
    if (sql.failed()) {
        h.error = sql.error();
        return h;
    }

    // Stays false when the order's row was not found, so such a call ends as NoTransactions. For
    // LAB and SUBCON only the first document table is asked, not the returning documents.
    bool any = false;
    if (h.found) {
        any = sql.exists(QStringLiteral("SELECT 1 FROM %1 d WHERE %2 LIMIT 1").arg(L(k.firstDocs), belongs(k)),
                         belongsValues(o));
        if (sql.failed()) {
            h.error = sql.error();
            return h;
        }
    }
    // The order of the tests ranks the states: having no documents outweighs the cancelled mark,
    // and cancelled outweighs tallied. An order with a document and both marks set reads
    // Cancelled.
    h.status = !any ? HistoryStatus::NoTransactions
        : cancelled ? HistoryStatus::Cancelled
        : tallied   ? HistoryStatus::Finished
                    : HistoryStatus::Continuing;

    // Section 1: the order's lines.
    HistorySection s1{QStringLiteral("PURCHASE ORDER"), 7,
                      {QStringLiteral("SlNo"), QStringLiteral("Item Code / PartNo"), QStringLiteral("UOM"), QStringLiteral("Qty"),
                       QStringLiteral("Rate"), QStringLiteral("Disc%"), QStringLiteral("Bal.Qty"), QStringLiteral("Due Date")},
                      {}};
    sql.forEach(QStringLiteral("SELECT i.ItemCode, l.UOM, l.Qty, l.Rate, l.Discount, l.%1, l.duedate FROM %2 l "
                               "LEFT JOIN Item i ON i.ItemId = l.ItemId WHERE l.POId = ? ORDER BY l.SlNo")
                    .arg(L(k.openBalance), L(k.orderLines)),
                {poId}, [&](const QSqlQuery& q) {
                    // Without the right, rate and discount become blank cells and are not left
                    // out, so the values after them stay under their headings.
                    const bool rates = orderRights > 0;
                    add(s1, {QString(), q.value(0).toString(), q.value(1).toString(), numberText(q.value(2)),
                             rates ? numberText(q.value(3)) : QString(), rates ? numberText(q.value(4)) : QString(),
                             numberText(q.value(5)), q.value(6).isNull() ? QString() : dayText(q.value(6))});
                });
    h.sections << s1;
    // Section 1 is already appended here, so both an order without documents and a failed read of
    // its lines hand back the rows read so far.
    if (sql.failed() || h.status == HistoryStatus::NoTransactions) {
        h.error = sql.error();
        return h;
    }

    // Without this right the invoice section is still added with its title and headings, but its
    // query does not run and it has no rows.
    const bool invoices = invoiceRights > 0;
    if (!lab && !subcon) {
        // Section 2: every line of every challan or goods received note.
        HistorySection s2;
        s2.titleCols = 8;
        if (purch) {
            s2.title = QStringLiteral("GRN ");
            s2.headings = {QStringLiteral("SlNo"),  QStringLiteral("Item Code / PartNo"), QStringLiteral("GRN NO."),
                           QStringLiteral("GRN Date"), QStringLiteral("QTY"),   QStringLiteral("Rej.Qty"),
                           QStringLiteral("Repl.Qty"), QStringLiteral("Exceed Days")};
        } else {
            s2.title = QStringLiteral("DELIVERY CHALLAN");
            s2.headings = {QStringLiteral("SlNo"),   QStringLiteral("Item Code / PartNo"), QStringLiteral("DC NO."),
                           QStringLiteral("DC Date"), QStringLiteral("QTY"),   QStringLiteral("Rej.Qty"),
                           QStringLiteral("Rew.Qty"), QStringLiteral("Exceed Days")};
        }
        // For purchases the GRN number shown is the table's own key, PurchId, which also sorts the
        // rows.
        const QString number = purch ? QStringLiteral("d.PurchId") : QStringLiteral("d.DcNo");
        const QString date = purch ? QStringLiteral("d.GRNDate") : QStringLiteral("d.DcDate");
        // The inner JOIN leaves out a document that has no lines, unlike section 3 of the job
        // work. The list form of arg fills the places in one pass; %5 is used three times, and %6
        // brings in the question marks of belongs.
        sql.forEach(QStringLiteral("SELECT i.ItemCode, %1, %2, l.Qty, l.RejQty, l.RewQty FROM %3 d JOIN %4 l ON l.%5 = d.%5 "
                                   "LEFT JOIN Item i ON i.ItemId = l.ItemId WHERE %6 ORDER BY d.%5, l.SlNo")
                        .arg(number, date, L(k.firstDocs), L(k.firstLines), L(k.firstKey), belongs(k)),
                    belongsValues(o), [&](const QSqlQuery& q) {
                        add(s2, {QString(), q.value(0).toString(), q.value(1).toString(), dayText(q.value(2)),
                                 numberText(q.value(3)), numberText(q.value(4)), numberText(q.value(5)),
                                 exceedDays(o.validTo, historyDay(q.value(2)))});
                    });
        // Section 3: the invoices, one row per challan they cover.
        HistorySection s3;
        if (purch) {
            s3 = {QStringLiteral("GRN-INVOICE"), 7,
                  {QStringLiteral("SlNo"), QStringLiteral("Invoice No."), QStringLiteral("Inv. Date"), QStringLiteral("Amount"),
                   QStringLiteral("CreditNote"), QStringLiteral("Amt. Recd."), QStringLiteral("Bal. Amt.")},
                  {}};
        } else {
            s3 = {QStringLiteral("INVOICE"), 8,
                  {QStringLiteral("SlNo"), QStringLiteral("Invoice No."), QStringLiteral("DC NO."), QStringLiteral("Inv. Date"),
                   QStringLiteral("Amount"), QStringLiteral("Debit Note"), QStringLiteral("Amt. Recd."),
                   QStringLiteral("Bal Amt.")},
                  {}};
        }
        // The invoice columns sit on the challan or goods received note itself, so documents
        // without an invoice number are filtered out and no line table is joined.
        if (invoices && !sql.failed())
            sql.forEach(QStringLiteral("SELECT d.InvNo, d.DcNo, d.InvDate, d.TotVal, d.%1, d.Balance FROM %2 d "
                                       "WHERE TRIM(IFNULL(d.InvNo, '')) <> '' AND %3 ORDER BY d.%4")
                            .arg(L(k.noteColumn), L(k.firstDocs), belongs(k), L(k.firstKey)),
                        belongsValues(o), [&](const QSqlQuery& q) {
                            QStringList row{QString(), q.value(0).toString()};
                            // The purchase headings have no DC NO. column; adding the cell there
                            // would push the date and amounts one heading to the right.
                            if (!purch)
                                row << q.value(1).toString();
                            // minus takes total, balance, note, while the cells run total, note,
                            // received, balance; hence the indexes 3, 5, 4.
                            row << dayText(q.value(2)) << numberText(q.value(3)) << numberText(q.value(4))
                                << minus(q.value(3), q.value(5), q.value(4)) << numberText(q.value(5));
                            add(s3, row);
                        });
        h.sections << s2 << s3;
        h.error = sql.error();
        return h;
    }

    // Section 2 of the job work: both rows of each balance pair; the number and date
    // on the document's first row.
    HistorySection s2;
    s2.titleCols = 9;
    if (lab) {
        s2.title = QStringLiteral("DELIVERY CHALLAN - IN");
        s2.headings = {QStringLiteral("SlNo"),   QStringLiteral("Item/PartNo-IN "),  QStringLiteral("Qty-IN"),
                       QStringLiteral("DC NO.-IN"), QStringLiteral("DC Date"),    QStringLiteral("Item/PartNo-OUT "),
                       QStringLiteral("Qty-OUT"), QStringLiteral("Bal.Qty-OUT"), QStringLiteral("Is Cancelled")};
    } else {
        s2.title = QStringLiteral("DELIVERY CHALLAN - OUT");
        s2.headings = {QStringLiteral("SlNo"),    QStringLiteral("Item/PartNo-OUT"), QStringLiteral("Qty-OUT"),
                       QStringLiteral("DC NO.-OUT"), QStringLiteral("DC Date"),     QStringLiteral("Item/PartNo-IN"),
                       QStringLiteral("Qty IN"),   QStringLiteral("Bal. Qty-IN"), QStringLiteral("Is Cancelled")};
    }
    // The line table holds two item and quantity pairs. This one is the side the section's
    // document moved, IN for LAB and OUT for SUBCON; ItemId with Qty is the opposite side.
    const QString sideItem = lab ? QStringLiteral("ItemIdIn") : QStringLiteral("ItemIdOut");
    const QString sideQty = lab ? QStringLiteral("QtyIN") : QStringLiteral("QtyOUT");
    int lastDoc = -1;
    sql.forEach(QStringLiteral("SELECT d.DcId, d.DcNo, d.DcDate, d.cancl, a.ItemCode, l.%1, b.ItemCode, l.Qty, l.BalQty "
                               "FROM %2 d JOIN %3 l ON l.DcId = d.DcId LEFT JOIN Item a ON a.ItemId = l.%4 "
                               "LEFT JOIN Item b ON b.ItemId = l.ItemId WHERE %5 ORDER BY d.DcId, l.SlNo")
                    .arg(sideQty, L(k.firstDocs), L(k.firstLines), sideItem, belongs(k)),
                belongsValues(o), [&](const QSqlQuery& q) {
                    // Comparing with the previous row is enough to find a document's first line
                    // only because the query sorts by DcId.
                    const bool first = q.value(0).toInt() != lastDoc;
                    lastDoc = q.value(0).toInt();
                    const auto nonZero = [](const QVariant& v) {
                        return decimalOf(v).isZero() ? QString() : numberText(v);
                    };
                    // Its blankness decides the balance cell below: a row with quantity 24 on this
                    // side leaves Bal.Qty blank, a row with 0 or null here shows BalQty.
                    const QString in = nonZero(q.value(5));
                    add(s2, {QString(), q.value(4).toString(), in, first ? q.value(1).toString() : QString(),
                             first ? dayText(q.value(2)) : QString(), q.value(6).toString(), nonZero(q.value(7)),
                             in.isEmpty() ? numberText(q.value(8)) : QString(),
                             q.value(3).toBool() ? QStringLiteral("Yes") : QString()});
                });

    // Section 3: the returning documents, one row per line; a document without lines
    // stays as one row.
    HistorySection s3;
    s3.titleCols = 8;
    if (lab) {
        s3.title = QStringLiteral("DELIVERY CHALLAN - OUT");
        s3.headings = {QStringLiteral("SlNo"),   QStringLiteral("Item/PartNo-OUT"), QStringLiteral("DC NO.-OUT"),
                       QStringLiteral("DC Date"), QStringLiteral("QTY-OUT"),       QStringLiteral("Rej.Qty"),
                       QStringLiteral("Rew.Qty"), QStringLiteral("Exceed Days")};
    } else {
        s3.title = QStringLiteral("SUBCONTRACT - GRN");
        s3.headings = {QStringLiteral("SlNo"),    QStringLiteral("Item/PartNo-IN"), QStringLiteral("GRN No."),
                       QStringLiteral("GRN Date"), QStringLiteral("QTY-IN"),        QStringLiteral("Rej.Qty"),
                       QStringLiteral("Rew.Qty"),  QStringLiteral("Exceed Days")};
    }
    // Sub-contract receipts show their key DcId as the GRN number; labour work shows the DcNo of
    // the outgoing challan.
    const QString number = lab ? QStringLiteral("d.DcNo") : QStringLiteral("d.DcId");
    const QString date = lab ? QStringLiteral("d.DcDate") : QStringLiteral("d.GRNDate");
    // Section 3 reads another table with its own DcId values. Without the reset, a first document
    // with the same id as the last one of section 2 would lose its number and date.
    lastDoc = -1;
    // Lives outside the row callback because it is worked out on a document's first row and
    // repeated on its further lines: three lines of a document 3 days late each show "3".
    QString docExceed;
    if (!sql.failed())
        sql.forEach(QStringLiteral("SELECT d.DcId, %1, %2, i.ItemCode, l.Qty, l.RejQty, l.RewQty, l.DcId FROM %3 d "
                                   "LEFT JOIN %4 l ON l.DcId = d.DcId LEFT JOIN Item i ON i.ItemId = l.ItemId WHERE %5 "
                                   "ORDER BY d.DcId, l.SlNo")
                        .arg(number, date, L(k.secondDocs), L(k.secondLines), belongs(k)),
                    belongsValues(o), [&](const QSqlQuery& q) {
                        const bool first = q.value(0).toInt() != lastDoc;
                        lastDoc = q.value(0).toInt();
                        if (first)
                            docExceed = exceedDays(o.validTo, historyDay(q.value(2)));
                        // l.DcId is null only when the LEFT JOIN found no line, since the join
                        // requires it to equal d.DcId. This tells a document without lines from a
                        // line with null quantities.
                        const bool line = !q.value(7).isNull();
                        add(s3, {QString(), q.value(3).toString(), first ? q.value(1).toString() : QString(),
                                 first ? dayText(q.value(2)) : QString(), line ? numberText(q.value(4)) : QString(),
                                 line ? numberText(q.value(5)) : QString(), line ? numberText(q.value(6)) : QString(),
                                 docExceed});
                    });

    // Section 4: the invoices on the returning documents.
    HistorySection s4{QStringLiteral("INVOICE"), 8,
                      {QStringLiteral("SlNo"), QStringLiteral("Invoice No."), QStringLiteral("DC NO."),
                       QStringLiteral("Inv. Date"), QStringLiteral("Amount"),
                       lab ? QStringLiteral("Debit Note") : QStringLiteral("Credit Note"), QStringLiteral("Amt. Recd."),
                       QStringLiteral("Bal Amt.")},
                      {}};
    // One row per returning document that carries an invoice number, so an invoice number found on
    // two documents appears twice, each time with that document's amounts.
    if (invoices && !sql.failed())
        sql.forEach(QStringLiteral("SELECT d.InvNo, d.DcNo, d.InvDate, d.TotVal, d.%1, d.Balance FROM %2 d "
                                   "WHERE TRIM(IFNULL(d.InvNo, '')) <> '' AND %3 ORDER BY d.DcId")
                        .arg(L(k.noteColumn), L(k.secondDocs), belongs(k)),
                    belongsValues(o), [&](const QSqlQuery& q) {
                        add(s4, {QString(), q.value(0).toString(), q.value(1).toString(), dayText(q.value(2)),
                                 numberText(q.value(3)), numberText(q.value(4)), minus(q.value(3), q.value(5), q.value(4)),
                                 numberText(q.value(5))});
                    });
    // Appended together at the end, so after a failed read the sections are still present, with
    // the rows read until then, and error tells that they may be incomplete.
    h.sections << s2 << s3 << s4;
    h.error = sql.error();
    return h;
}

} // namespace velto::views
