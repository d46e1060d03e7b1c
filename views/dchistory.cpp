/*
 * Follows one challan through to the documents that answer it. A topic name picks an entry of
 * table names, columns and captions, so the same three reads serve both topics. The first read
 * fills the labels and yields the party and the challan number, the second sums quantities for the
 * status, and the third lists the party's returning documents that name this number. The order
 * matters, as the third read uses values set by the first.
 */
#include "views/dchistory.h"

#include "core/platform/sql.h"

#include <QSqlQuery>

namespace velto::views {

namespace {
// The table and column fields are put straight into the SQL text, where placeholders cannot stand,
// so they have to be fixed names from kTopics and not input.
struct DcTopic {
    const char* name;
    const char* head;
    const char* lines;
    const char* partyColumn;
    const char* partyTable;
    const char* partyName;
    const char* returns;
    const char* returnLines;
    const char* topic;
    const char* dcCaption;
    const char* partyLabel;
    const char* title;
    const char* numberHeading;
};

const DcTopic kTopics[] = {
    {"LAB", "DcIncoming", "DcIncomingsub", "CustId", "Customer", "CustName", "DcOutgoingInv", "DcOutgoingSubInv",
     " Topic : LABOUR WORK", "Customer DC No.:", "CUSTOMER :  ", "DC-Outwards Details (Our DCs)", "Our DC No."},
    {"SUBCON", "DcSubConOutgoing", "DcSubConOutgoingSub", "SuppId", "Supplier", "SuppName", "DcSubConIncoming",
     "DcSubConIncomingSub", " Topic : SUBCONTRACT", "Our DC No.:", "SUPPLIER :  ", "DC-Inwards Details (Supplier DCs)",
     "Supplier DC No."},
};
} // namespace

// Splits the comma-separated list and compares whole items, ignoring case. A plain substring
// search would find "12" inside "112"; here "112,A7" names "a7" but not "12".
bool namesChallan(const QString& refDcNo, const QString& dcNo)
{
    const QStringList items = refDcNo.split(QLatin1Char(','));
    for (const QString& item : items)
        if (item.compare(dcNo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

DcHistory dcHistory(const QSqlDatabase& db, const QString& topicName, int dcId)
{
    DcHistory h;
    const DcTopic* t = nullptr;
    for (const DcTopic& k : kTopics)
        if (topicName.trimmed().toUpper() == QLatin1String(k.name))
            t = &k;
    // An unknown topic returns before known is set, so the caller can tell it from a challan that
    // was not found.
    if (!t)
        return h;
    h.known = true;
    h.lblTopic = QLatin1String(t->topic);
    h.lblDC = QLatin1String(t->dcCaption);
    h.section.title = QLatin1String(t->title);
    h.section.titleCols = 7;
    h.section.headings = {QStringLiteral("SlNo"),     QLatin1String(t->numberHeading), QStringLiteral("date"),
                          QStringLiteral("Item Code / PartNo"), QStringLiteral("Qty"),  QStringLiteral("Tot. Weight"),
                          QStringLiteral("Weight/piece")};
    const QString head = QLatin1String(t->head), party = QLatin1String(t->partyColumn);

    Sql sql(db);
    qint64 partyId = 0;
    bool cancelled = false;
    sql.forEach(QStringLiteral("SELECT h.%1, h.PONo, h.PODate, h.DcNo, h.DcDate, h.cancl, p.%2 FROM %3 h "
                               "LEFT JOIN %4 p ON p.%1 = h.%1 WHERE h.DcId = ?")
                    .arg(party, QLatin1String(t->partyName), head, QLatin1String(t->partyTable)),
                {dcId}, [&](const QSqlQuery& q) {
                    h.found = true;
                    partyId = q.value(0).toLongLong();
                    const QString poNo = q.value(1).toString();
                    h.lblPO = poNo.trimmed().isEmpty()
                        ? QStringLiteral("PO No:  --NOT APPLICABLE--")
                        : QStringLiteral("PO No: ") + poNo + QStringLiteral(" Dt. ") + dayText(q.value(2));
                    h.lblDCno = q.value(3).toString();
                    h.lblDcDate = dayText(q.value(4));
                    cancelled = q.value(5).toBool();
                    h.lblFromToWhom = QLatin1String(t->partyLabel) + q.value(6).toString();
                });
    // A read with no rows is not a failure, so found, set inside the callback, is what shows that
    // the challan exists.
    if (sql.failed() || !h.found) {
        h.error = sql.failed() ? sql.error() : QStringLiteral("The challan no longer exists.");
        return h;
    }

    // Only the balance rows carry Qty and BalQty: what was owed and what is still open.
    // The sums compare as exact decimals.
    Decimal owed, open;
    sql.forEach(QStringLiteral("SELECT Qty, BalQty FROM %1 WHERE DcId = ?").arg(QLatin1String(t->lines)), {dcId},
                [&](const QSqlQuery& q) {
                    owed += decimalOf(q.value(0));
                    open += decimalOf(q.value(1));
                });
    if (sql.failed()) {
        h.status = HistoryStatus::Unknown;
        h.error = sql.error();
        return h;
    }
    // Cancellation goes first, whatever the quantities say. With 10 owed, 10 open is no
    // transactions, 4 open is continuing and 0 open is finished. Equality is tested before zero,
    // so a challan whose sums are both 0 counts as no transactions.
    if (cancelled)
        h.status = HistoryStatus::Cancelled;
    else if (owed == open)
        h.status = HistoryStatus::NoTransactions;
    else if (!open.isZero())
        h.status = HistoryStatus::Continuing;
    else
        h.status = HistoryStatus::Finished;

    // The party's returning documents with their lines, in one read; membership is
    // tested here on the list's items.
    int lastDoc = -1;
    bool member = false;
    sql.forEach(QStringLiteral("SELECT d.DcId, d.RefDcNo, d.DcNo, d.DcDate, i.ItemCode, l.Qty, c.Weight "
                               "FROM %1 d JOIN %2 l ON l.DcId = d.DcId LEFT JOIN Item i ON i.ItemId = l.ItemId "
                               "LEFT JOIN CompMaster c ON c.ItemId = l.ItemId WHERE d.%3 = ? ORDER BY d.DcId, l.SlNo")
                    .arg(QLatin1String(t->returns), QLatin1String(t->returnLines), party),
                {partyId}, [&](const QSqlQuery& q) {
                    const int doc = q.value(0).toInt();
                    const bool first = doc != lastDoc;
                    // The reference list is tested once per document and the answer kept in member
                    // for its other lines. This relies on the ORDER BY d.DcId in the query;
                    // lastDoc moves on for documents that do not match as well.
                    if (first) {
                        lastDoc = doc;
                        member = namesChallan(q.value(1).toString(), h.lblDCno);
                    }
                    if (!member)
                        return;
                    const Decimal qty = decimalOf(q.value(5)), weight = decimalOf(q.value(6));
                    // The first three cells stay empty on a document's later lines, so its number
                    // and date appear once.
                    QStringList row(7);
                    if (first) {
                        row[0] = QString::number(h.section.rows.size() + 1);
                        row[1] = q.value(2).toString();
                        row[2] = dayText(q.value(3));
                    }
                    row[3] = q.value(4).toString();
                    row[4] = numberText(q.value(5));
                    // Multiplied as decimals, so 3 pieces of 0.1 give exactly 0.3 and not a binary
                    // approximation.
                    row[5] = (qty * weight).toPlainString();
                    row[6] = weight.toPlainString();
                    h.section.rows << row;
                });
    if (sql.failed())
        h.error = sql.error();
    return h;
}

} // namespace velto::views
