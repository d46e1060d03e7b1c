/*
 * Checks and writes a sales challan together with what hangs on it: its lines, the bill kept on
 * the same DcInv row, the draw on the customer's order and the stock issue. check must run first
 * on the same DcWrite, because it leaves behind the item ids, the rounded quantities and the order
 * that writeLines and post use. On a modification, undo gives back the old draw and stock and
 * removes the old lines before new ones go in. The steps do not roll back what earlier ones wrote,
 * so the caller must drop the whole write when one is not ok.
 */
#include "sales/dcinv.h"
#include "documents/challannumbers.h"
#include "documents/orderrecords.h"
#include "documents/pairedstore.h"

#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/masterrefs.h"
#include "core/platform/clsprod.h"
#include "core/platform/sql.h"

#include <QSqlQuery>

namespace velto::sales {

using stock::DocRef;
using stock::StockDoc;

const QString StockNotChosenText = QStringLiteral("While creating this record, Stock option was not Choosen...\r\n"
                                                  " So skipping UPDATING STOCK  for this Record....");
const QString DcNoMissingText = QStringLiteral("Enter the DC Number ");
const QString DcNoLinesText = QStringLiteral("Please Enter the Item details by clicking the grid heading.....");
const QString DcQtyText = QStringLiteral("Enter the Valid Qty  ");
const QString DcNoCustomerText = QStringLiteral("Please Select a Customer");
const QString DcNoStoreText = QStringLiteral("Please Select a Store from the list");
const QString DcCostCentreText = QStringLiteral("Please Select an existing CostCenter....");

namespace {

// The zeros and colons are not date format characters and come out as they stand, giving midnight.
// An invalid date gives an empty string.
QString isoDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString(); }

// An invoice number that is a real invoice: not empty and not the no-value mark.
bool realInvoiceNo(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    return !v.isNull() && !t.isEmpty() && t.compare(QLatin1String("Nil"), Qt::CaseInsensitive) != 0;
}

} // namespace

// Gives the remark in its stored form: an empty one becomes a single blank, and the no-value mark
// is put in capitals, so " nv " is stored as "NV". Other text is kept as typed, with its
// surrounding blanks.
QString dcRowRemark(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return QStringLiteral(" ");
    if (t.compare(QLatin1String("nv"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("NV");
    return typed;
}

bool isNoValueRemark(const QString& typed) { return typed.trimmed().compare(QLatin1String("nv"), Qt::CaseInsensitive) == 0; }

// Looks the order up by number and customer and takes the lowest POId when several match. With
// liveOnly a tallied or cancelled order is passed over, so a later live one of the same number can
// be found. An empty result means either no such order or a failed query, and the two are told
// apart through failed alone, so a caller that passes null cannot distinguish them.
std::optional<DcOrder> customerOrder(const QSqlDatabase& db, qint64 custId, const QString& poNo, bool liveOnly, bool* failed)
{
    if (failed)
        *failed = false;
    const QString no = poNo.trimmed();
    // Without a number or a customer there is nothing to look up, and that is not a failure.
    if (no.isEmpty() || custId <= 0)
        return std::nullopt;
    Sql sql(db);
    std::optional<DcOrder> found;
    const bool ok = sql.forEach(QStringLiteral("SELECT POId, IsOpenPO, POTally, cancl, PODateT, CostCntrId FROM MfgPO "
                                               "WHERE PONo = ? AND CustId = ?")
                                    + (liveOnly ? QStringLiteral(" AND POTally = 0 AND cancl = 0") : QString())
                                    + QStringLiteral(" ORDER BY POId LIMIT 1"),
                                {no, custId}, [&](const QSqlQuery& q) {
                                    DcOrder o;
                                    o.poId = q.value(0).toLongLong();
                                    o.custId = custId;
                                    o.open = q.value(1).toInt() != 0;
                                    o.tallied = q.value(2).toInt() != 0;
                                    o.cancelled = q.value(3).toInt() != 0;
                                    o.date = storedDate(q.value(4));
                                    o.costCentreId = q.value(5).toLongLong();
                                    found = o;
                                });
    if (!ok) {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    return found;
}

// Composes the text proposed for a line. With an order it is the item's code and name with two
// blanks between them; without one it is the item's ProductS text with the highest ProdId, and
// code and name stand in when there is none. An item that is not found leaves the code and name
// part empty.
QString particularsFor(const QSqlDatabase& db, qint64 itemId, bool customerHasOrder)
{
    Sql sql(db);
    QString codeAndName;
    sql.forEach(QStringLiteral("SELECT ItemCode, ItemName FROM Item WHERE ItemId = ?"), {itemId}, [&](const QSqlQuery& q) {
        codeAndName = q.value(0).toString().trimmed() + QStringLiteral("  ") + q.value(1).toString().trimmed();
    });
    if (customerHasOrder)
        return codeAndName;
    const QVariant latest =
        sql.scalar(QStringLiteral("SELECT ProdName FROM ProductS WHERE ItemId = ? ORDER BY ProdId DESC LIMIT 1"), {itemId});
    return latest.isNull() || !latest.isValid() ? codeAndName : latest.toString();
}

// Searches as many challan tables as the number book spans: book 1 looks at sales challans alone,
// book 2 adds labour challans and book 3 adds sub-contract ones too. The first table holding the
// number decides the answer, so a number used in both of the first two is reported as Challan. A
// table that cannot be read ends the search with Failed rather than passing for a free number.
DcNoClash dcNoTaken(const QSqlDatabase& db, const QString& dcNo, const QDateTime& date, qint64 excludeId, int bookType)
{
    if (bookType < 1 || bookType > 3)
        return DcNoClash::BadBook;
    struct Search {
        int fromBook;
        ChallanTable table;
        DcNoClash clash;
    };
    const Search searches[] = {
        {1, ChallanTable::SalesChallan, DcNoClash::Challan},
        {2, ChallanTable::LabourDcOut, DcNoClash::LabourDc},
        {3, ChallanTable::SubContractDcOut, DcNoClash::SubContractDc},
    };
    for (const Search& s : searches) {
        if (bookType < s.fromBook)
            continue;
        // Only the challan itself is left out of its own table.
        const std::optional<bool> taken =
            challanNumberTaken(db, s.table, dcNo, date.date(), s.clash == DcNoClash::Challan ? excludeId : 0);
        if (!taken)
            return DcNoClash::Failed;
        if (*taken)
            return s.clash;
    }
    return DcNoClash::None;
}

QString dcNoClashText(DcNoClash clash, int bookType)
{
    switch (clash) {
    case DcNoClash::None: return QString();
    case DcNoClash::Challan: return QStringLiteral(" A Record with same DC NO. already exists ...");
    case DcNoClash::LabourDc: return QStringLiteral(" A Record with Same DC NO. already made for SALES - Labour Work .");
    case DcNoClash::SubContractDc: return QStringLiteral(" A Record with Same DC NO. already made for SUB CONTRACT .");
    case DcNoClash::BadBook:
        // BookUnread lies outside 1 to 3, so dcNoTaken reports it as BadBook; it gets its own text
        // because the setting is unknown rather than wrongly chosen.
        if (bookType == BookUnread)
            return bookUnreadText(QStringLiteral("The DC number cannot be checked"));
        return QStringLiteral("The challan number book (BookType) is %1; it must be 1, 2 or 3. Choose the number book in "
                              "My Company Details.")
            .arg(bookType);
    // Leaves the switch for the text below. Having no default case lets a compiler warn when a
    // clash is added without a text.
    case DcNoClash::Failed: break;
    }
    return QStringLiteral("The DC number could not be checked.");
}

// Returns an empty string when the change is allowed. Otherwise the text is either a refusal or an
// error message, and *failed says which, so a caller must look at the flag before treating the
// text as a refusal. The pointer is written at once and may not be null. The action is the first
// word of the message, such as "Modification".
QString dcChangeRefusal(const QSqlDatabase& db, qint64 dcInvId, const QString& dcNo, const QString& action, bool* failed)
{
    *failed = false;
    bool ok = false;
    // COALESCE stands on each column because NULL plus a number is NULL in SQL: a line with no
    // RejQty and a RewQty of 2 would otherwise add nothing to the sum.
    const QVariant rej = docsql::scalar(
        db, QStringLiteral("SELECT SUM(COALESCE(RejQty, 0) + COALESCE(RewQty, 0)) FROM DcInvSub WHERE DcInvId = ?"), {dcInvId}, &ok);
    if (!ok) {
        *failed = true;
        return QStringLiteral("The rejections of the challan could not be read.");
    }
    const QString head = action + QStringLiteral(" not allowed with this DC No: ") + dcNo.trimmed();
    if (Decimal::fromVariant(rej) > Decimal())
        return head + QStringLiteral(", since Rejection and Rework Qty from Customer has been made!!!");
    // Money received or a debit note made: the balance differs from the invoice total.
    const QVariant cash = docsql::scalar(
        db, QStringLiteral("SELECT 1 FROM DcInv WHERE DcInvId = ? AND ABS(TotVal - Balance) >= 0.005"), {dcInvId}, &ok);
    if (!ok) {
        *failed = true;
        return QStringLiteral("The receipts of the challan could not be read.");
    }
    // A row came back, so total and balance differ by at least half a hundredth: 100.00 against
    // 99.99 refuses, while a residue of floating-point arithmetic does not.
    if (cash.isValid())
        return head + QStringLiteral(", since some Cash flow has been made in this regard!!!");
    return QString();
}

// Refuses a deletion while other challans stand on the same invoice. As in dcChangeRefusal, the
// returned text is an error when *failed is set, and an empty string allows the deletion.
QString dcSharedInvoiceRefusal(const QSqlDatabase& db, qint64 dcInvId, bool* failed)
{
    *failed = false;
    Sql sql(db);
    QString dcNo, invNo;
    QVariant invDate;
    bool real = false;
    if (!sql.forEach(QStringLiteral("SELECT DcNo, InvNo, InvDateT FROM DcInv WHERE DcInvId = ?"), {dcInvId},
                     [&](const QSqlQuery& q) {
                         dcNo = q.value(0).toString().trimmed();
                         real = realInvoiceNo(q.value(1));
                         invNo = q.value(1).toString().trimmed();
                         invDate = q.value(2);
                     })) {
        *failed = true;
        return sql.error();
    }
    // A challan with no invoice number, or with the "Nil" mark, shares no invoice, even though
    // many challans may carry that mark.
    if (!real)
        return QString();
    // The same invoice means the same number and the same date, so an equal number under another
    // date does not count. IS is used instead of = because two missing dates must match, and =
    // with NULL is never true.
    const bool others = sql.exists(QStringLiteral("SELECT 1 FROM DcInv WHERE DcInvId <> ? AND TRIM(InvNo) = ? AND InvDateT IS ?"),
                                   {dcInvId, invNo, invDate});
    if (sql.failed()) {
        *failed = true;
        return sql.error();
    }
    if (!others)
        return QString();
    return QStringLiteral("Deletion not allowed with this DC No: ") + dcNo + QStringLiteral(", since its Invoice No: ") + invNo
        + QStringLiteral(" covers other DCs too. Delete the Invoice first!!!");
}

// Tests the column for NULL and nothing more, so "Nil" counts as a number here although
// realInvoiceNo rejects it. nullopt means that the row could not be read; a challan that does not
// exist gives false.
std::optional<bool> dcHasInvoiceNo(const QSqlDatabase& db, qint64 dcInvId)
{
    bool ok = false;
    const QVariant v =
        docsql::scalar(db, QStringLiteral("SELECT 1 FROM DcInv WHERE DcInvId = ? AND InvNo IS NOT NULL"), {dcInvId}, &ok);
    if (!ok)
        return std::nullopt;
    return v.isValid();
}

QString dcRowLimitText(int row, const Decimal& limit)
{
    return QStringLiteral("In Row: ") + QString::number(row) + QStringLiteral(" , Qty should not be greater than ")
        + limit.toPlainString();
}

// ---- the write ----------------------------------------------------------------------------------

namespace {

// What a changed challan makes of its invoice: the charges, taxes, total and balance
// zero; a Form C or Form 37 goes with the tax it was given for.
InvoicedLines invoicedLinesOf(const DcData& d)
{
    QList<BillColumn> zeroed;
    for (const char* c : {"PackForwd", "PackForwdAmt", "AnyOtherChrg", "Excise", "CessOnED", "HighCessOnED", "CST", "KST",
                          "CessOnKST", "Surcharge", "VAT", "TotVal", "Balance"})
        zeroed << BillColumn{c, 0.0};
    // The flags are cleared with an integer 0, the amounts above with a real 0.0.
    zeroed << BillColumn{"IsFormC", 0} << BillColumn{"IsForm37", 0};
    return InvoicedLines(SalesChallanRows, "DcInvSub", zeroed,
                         QStringLiteral("Modification not allowed with this DC No: ") + d.dcNo.trimmed()
                             + QStringLiteral(", since some Cash flow has been made in this regard!!!"));
}

} // namespace

// invoicedLinesOf reads m_d, not the parameter, which has been moved from by then. Members are
// initialised in the order of their declaration, so m_d has to stand before m_invoice in the
// class.
DcWrite::DcWrite(DcData data) : m_d(std::move(data)), m_invoice(invoicedLinesOf(m_d)) {}

DcWrite::~DcWrite() = default;

// Creates the ledger at its first use and keeps it for the life of the write. It stays bound to
// the connection of that first call, so the steps of one write have to pass the same db. Keeping
// one object also lets undo ask it for lastError after a failed call.
stock::StockLedger& DcWrite::ledger(const QSqlDatabase& db)
{
    if (!m_ledger)
        m_ledger = std::make_unique<stock::StockLedger>(db);
    return *m_ledger;
}

// Turns the text and flag of dcChangeRefusal into an outcome. check and checkDelete share it, so a
// challan with rejections or cash movements is frozen for both, and the action alone differs in
// the message.
DocOutcome DcWrite::checkChange(const QSqlDatabase& db, int key, const QString& action)
{
    bool failed = false;
    const QString why = dcChangeRefusal(db, key, m_d.dcNo, action, &failed);
    if (failed)
        return DocOutcome::failed(why);
    if (!why.isEmpty())
        return DocOutcome::refused(why);
    return DocOutcome::done(key);
}

// Besides refusing, this prepares the later steps: it fills m_items and m_checkedOrder, rounds the
// quantities in m_d.lines and, on a modification, has m_invoice read the stored state. Refusals
// carry the name of the field or the index of the line they concern.
DocOutcome DcWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    // In the screen's order: a frozen challan first, then what the screen refuses
    // before its question, refused here too for every caller, then the number.
    if (!adding) {
        const DocOutcome change = checkChange(db, key, QStringLiteral("Modification"));
        if (!change.ok())
            return change;
    }
    // The customer, the store among those that issue and the cost centre by their
    // ids, as the screen's lists offer them.
    Sql sql(db);
    const bool customer = m_d.custId > 0 && sql.exists(QStringLiteral("SELECT 1 FROM Customer WHERE CustId = ?"), {m_d.custId});
    const std::optional<pairedrows::KnownIds> known =
        pairedrows::knownIds(sql, QStringLiteral("SELECT 1 FROM Stores WHERE StoreId = ? AND CanIssue <> 0"), int(m_d.storeId),
                             int(m_d.costCentreId));
    if (!known)
        return DocOutcome::failed(sql.error());
    if (!customer) {
        // A customer deleted by another workstation while its name is on screen is named.
        if (m_d.custId > 0 && !m_d.custName.trimmed().isEmpty()) {
            const DocOutcome gone = refuseMissingMasters(db, {{QStringLiteral("Customer"), m_d.custId, m_d.custName, -1,
                                                               QStringLiteral("customer")}});
            if (!gone.ok())
                return gone;
        }
        return DocOutcome::refused(DcNoCustomerText, -1, QStringLiteral("customer"));
    }
    if (!known->store)
        return DocOutcome::refused(DcNoStoreText, -1, QStringLiteral("store"));
    if (m_d.dcNo.trimmed().isEmpty())
        return DocOutcome::refused(DcNoMissingText, -1, QStringLiteral("number"));
    if (!known->costCentre)
        return DocOutcome::refused(DcCostCentreText, -1, QStringLiteral("costCentre"));
    if (m_d.lines.isEmpty())
        return DocOutcome::refused(DcNoLinesText);
    // A new challan has no stored row to leave out of the search, hence the 0.
    const DcNoClash clash = dcNoTaken(db, m_d.dcNo, m_d.date, adding ? 0 : key, m_d.bookType);
    if (clash == DcNoClash::Failed)
        return DocOutcome::failed(dcNoClashText(clash, m_d.bookType));
    if (clash != DcNoClash::None)
        return DocOutcome::refused(dcNoClashText(clash, m_d.bookType), -1, QStringLiteral("number"));
    // The order the screen showed: another workstation may have deleted it since (its
    // Delete allows that while nothing draws on it), or cancelled it (F10 on the order
    // screen), after which no challan draws on it or names it anew. The challan would
    // otherwise be saved with the order's number and draw nothing.
    // The order is compared by its id: another customer typed over the box of a shown
    // challan (without choosing again) finds that customer's order of the same number,
    // an order nobody chose.
    m_checkedOrder.reset();
    if (m_d.shownOrder) {
        bool failed = false;
        // The search includes orders that are not live, so a cancelled one is found and gets its
        // own message below. A tallied one passes here and is judged by its balance in drawOrder.
        const std::optional<DcOrder> now = customerOrder(db, m_d.custId, m_d.poNo, false, &failed);
        if (failed)
            return DocOutcome::failed(QStringLiteral("The customer's order could not be read."));
        // An order with the right id but from another order year counts as gone too.
        if (!now || now->poId != m_d.shownOrder->poId || !orders::sameOrderYear(m_d.shownOrder->date, now->date))
            return DocOutcome::refused(orders::orderGoneText(OrderKind::Customer, m_d.poNo), -1, QStringLiteral("order"));
        if (now->cancelled)
            return DocOutcome::refused(orders::orderCancelledText(OrderKind::Customer, m_d.poNo), -1, QStringLiteral("order"));
        m_checkedOrder = now;
    }
    // Emptied first, so that a repeated check does not append a second set. From here on
    // m_items[i] belongs to m_d.lines[i], and the later steps depend on that pairing.
    m_items.clear();
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const QVariant id = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {m_d.lines[i].code.trimmed()});
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        if (id.isNull() || !id.isValid())
            return DocOutcome::refused(QStringLiteral("Select Valid Item Code/Part No. for the SlNo.")
                                           + QString::number(m_d.lines[i].slNo, 'g', 12),
                                       i);
        if (m_d.lines[i].particulars.trimmed().isEmpty())
            return DocOutcome::refused(QStringLiteral("Enter Particulars for the SlNo. ") + QString::number(m_d.lines[i].slNo, 'g', 12), i);
        // Kept to three decimals as stored and drawn: a quantity that rounds to 0 is none.
        const std::optional<Decimal> qty = stock::keptQuantity(m_d.lines[i].qty);
        if (!qty)
            return DocOutcome::refused(DcQtyText, i);
        // The rounded figure replaces the typed one, so the stored line, the order draw and the
        // stock issue work with the same quantity: 2.0004 becomes 2, while 0.0004 was refused
        // above.
        m_d.lines[i].qty = *qty;
        m_items.append({id.toLongLong(), Decimal()});
    }
    // The challan's lines and invoice as stored, before the Modify rewrites them.
    if (!adding)
        return m_invoice.read(db, key);
    return DocOutcome::done(key);
}

// One value list serves both statements. The key stands last because it fills DcInvId at the end
// of the INSERT's placeholders and the WHERE of the UPDATE, so a new column must go before it, at
// the same place in both. StoreIssId is set by the insert alone, to 0; a modification leaves it
// and the bill's columns as they are.
DocOutcome DcWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    using stock::blankForEmpty;
    // An order date left over without an order number is not stored: both date columns are then
    // empty.
    const bool hasOrder = !m_d.poNo.trimmed().isEmpty();
    const QVariantList values{m_d.custId,
                              m_d.dcNo.trimmed(),
                              m_d.girNo.trimmed(),
                              stock::displayDateTime(m_d.date),
                              stock::isoDateTime(m_d.date),
                              blankForEmpty(m_d.poNo),
                              hasOrder && m_d.poDate.isValid() ? m_d.poDate.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                              hasOrder ? isoDate(m_d.poDate) : QString(),
                              blankForEmpty(m_d.transport),
                              blankForEmpty(m_d.vehicleNo),
                              blankForEmpty(m_d.transFrom),
                              blankForEmpty(m_d.transTo),
                              blankForEmpty(m_d.remark),
                              m_d.costCentreId,
                              m_d.storeId,
                              m_d.signedReturned ? 1 : 0,
                              int(m_d.lines.size()),
                              QStringLiteral(" "),
                              key};
    QString why;
    int rows = 0;
    const bool ok =
        adding ? docsql::exec(db,
                              QStringLiteral("INSERT INTO DcInv (CustId, DcNo, girno, DcDate, DcDateT, PONo, PODate, PODateT, "
                                             "Transport, VehicleNo, TransFrom, TransTo, DcRem, CostCntrId, StoreId, DcSign, "
                                             "NoOfItems, RejRem, DcInvId, StoreIssId) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                              values, &why, &rows)
               : docsql::exec(db,
                              QStringLiteral("UPDATE DcInv SET CustId = ?, DcNo = ?, girno = ?, DcDate = ?, DcDateT = ?, "
                                             "PONo = ?, PODate = ?, PODateT = ?, Transport = ?, VehicleNo = ?, TransFrom = ?, "
                                             "TransTo = ?, DcRem = ?, CostCntrId = ?, StoreId = ?, DcSign = ?, NoOfItems = ?, "
                                             "RejRem = ? WHERE DcInvId = ?"),
                              values, &why, &rows);
    if (!ok)
        return DocOutcome::failed(why);
    // An UPDATE that matches no row still succeeds in SQL, so the row count is what shows that the
    // challan is gone.
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("DC %1 was not found; another workstation may have deleted it.").arg(key));
    return DocOutcome::done(key);
}

// Takes back what the stored challan did, so that its new version can be posted as if nothing had
// been drawn or issued. The lines are deleted last, after the order draw and the stock issue have
// been given back, and a step that fails returns before the deletion.
DocOutcome DcWrite::undo(const QSqlDatabase& db, int key)
{
    QString why;
    if (!OrderDraw(db, OrderKind::Customer).undo(key, &why))
        return DocOutcome::failed(why);
    const DocRef ref{StockDoc::ManufacturingChallan, key};
    const std::optional<qint64> link = ledger(db).linkOf(ref);
    // No value means that the link could not be read. That must not pass for 0, which stands for a
    // challan without a stock issue and skips the reversal.
    if (!link)
        return DocOutcome::failed(ledger(db).lastError());
    if (*link == 0) {
        m_noIssue = true;
    } else {
        const DocOutcome reversed = stock::postingOutcome(ledger(db).ReverseStockIssue(ref), {});
        if (!reversed.ok())
            return reversed;
    }
    if (!docsql::exec(db, QStringLiteral("DELETE FROM DcInvSub WHERE DcInvId = ?"), {key}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

// Inserts the lines afresh for a new and a modified challan alike, so a modification needs undo to
// have removed the old ones. The invoice is settled after the last line is in.
DocOutcome DcWrite::writeLines(const QSqlDatabase& db, int key)
{
    Sql sql(db);
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const DcLine& l = m_d.lines[i];
        const qint64 item = m_items.value(i).itemId;
        // A particulars text is kept once; the line names it by its id.
        const QString text = l.particulars.trimmed();
        // The search goes by text alone, so a text first entered with another item is reused with
        // its ProdId; the line keeps its own item in ItemId.
        QVariant prod = sql.scalar(QStringLiteral("SELECT ProdId FROM ProductS WHERE ProdName = ? ORDER BY ProdId LIMIT 1"), {text});
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        if (prod.isNull()) {
            // The new id is one above the highest, or 1 in an empty table. The row is visible to
            // the search above at once, so two lines with the same new text share one ProdId.
            const QVariant next = sql.scalar(QStringLiteral("SELECT COALESCE(MAX(ProdId), 0) + 1 FROM ProductS"));
            if (sql.failed() || !sql.exec(QStringLiteral("INSERT INTO ProductS (ProdId, ProdName, ItemId) VALUES (?, ?, ?)"),
                                          {next, text, item}))
                return DocOutcome::failed(sql.error());
            prod = next;
        }
        // Writing zero rejections over a modified challan loses none, because check refuses the
        // change when the stored rejection and rework quantities add up to more than 0.
        if (!sql.exec(QStringLiteral("INSERT INTO DcInvSub (DcInvId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, "
                                     "RejRowRem) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ' ')"),
                      {key, l.slNo, prod, item, l.qty.qty().toDouble(), dcRowRemark(l.remark)}))
            return DocOutcome::failed(sql.error());
    }
    // The invoice's rates stay on lines billed as before; otherwise the invoice is
    // priced again. An invoice the clerk was not cautioned about (billed elsewhere
    // since he pressed Modify) is not made zero behind his back.
    QList<BilledLine> billed;
    // Puts the new lines into the form the invoice works with, marking those that carry the
    // no-value remark.
    for (int i = 0; i < m_d.lines.size(); ++i)
        billed.append({m_d.lines[i].slNo, m_items.value(i).itemId, m_d.lines[i].qty, isNoValueRemark(m_d.lines[i].remark)});
    // On a modification the old lines are already deleted, so the comparison rests on what
    // m_invoice read during check.
    return m_invoice.settle(db, key, m_d.custId, billed, m_d.invoiceCautioned);
}

DocOutcome DcWrite::drawOrder(const QSqlDatabase& db, int key, bool adding)
{
    // A new challan draws only a live order; a saved one keeps drawing its own order.
    // The order the screen showed is drawn as it stands now: one that other challans
    // delivered in full meanwhile has nothing left, and the lines are refused by its
    // balance below rather than saved drawing nothing.
    // The chosen order is the one the check found by its id.
    bool failed = false;
    // With a shown order the lookup is not repeated and failed stays false. Otherwise the number
    // is looked up now, and adding serves as liveOnly.
    const std::optional<DcOrder> order =
        m_d.shownOrder ? m_checkedOrder : customerOrder(db, m_d.custId, m_d.poNo, adding, &failed);
    if (failed)
        return DocOutcome::failed(QStringLiteral("The customer's order could not be read."));
    // No order, an open order, or a cancelled one for a new challan: the challan is kept and draws
    // nothing.
    if (!order || order->open || (adding && order->cancelled))
        return DocOutcome::done(key);
    OrderDraw draw(db, OrderKind::Customer);
    // A line may not exceed the order's balance of its item, read here with the
    // challan's own draw given back: every line, also one added by a modification or
    // saved while sales are linked with stock (the balance limits it as it is typed),
    // and whatever another workstation drew meanwhile. A draw that comes out short
    // refuses the save; nothing is drawn silently short.
    for (int i = 0; i < m_d.lines.size(); ++i) {
        // A line of 12 against a balance of 10 comes back with 10 drawn and 2 undrawn; the row is
        // then refused with 10 as its limit. The part already drawn is left to the caller's
        // rollback.
        const OrderDraw::Result r = draw.draw(int(order->poId), key, int(m_items[i].itemId), m_d.lines[i].qty.qty());
        if (!r.ok)
            return DocOutcome::failed(r.error);
        if (r.undrawn > Quantity())
            return DocOutcome::refused(dcRowLimitText(i + 1, r.drawn), i);
    }
    QString why;
    // Done once after the last line, when this challan's draws on the order are complete.
    if (!draw.settleTally(int(order->poId), &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

// Keeps the "Nil" mark in step with the lines: a challan whose lines all carry the no-value remark
// has it, and one with a valued line does not. post calls this after the lines are written and the
// invoice is settled, and InvNo is read from the table again, so the decision rests on the number
// as it stands then.
DocOutcome DcWrite::markNil(const QSqlDatabase& db, int key)
{
    // Starts true and would stay so without lines, but check refuses a challan that has none.
    bool allNoValue = true;
    for (const DcLine& l : m_d.lines)
        allNoValue = allNoValue && isNoValueRemark(l.remark);
    bool ok = false;
    const QVariant inv = docsql::scalar(db, QStringLiteral("SELECT InvNo FROM DcInv WHERE DcInvId = ?"), {key}, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The challan's invoice number could not be read."));
    if (realInvoiceNo(inv))
        return DocOutcome::done(key);  // an invoice number is never overwritten
    // The table is written when mark and lines disagree. If one of two "NV" lines loses its
    // remark, allNoValue is false while isNil is true, and InvNo goes back to NULL. It has to be
    // NULL and not an empty string, because dcHasInvoiceNo takes whatever is not NULL for a
    // number.
    const bool isNil = inv.toString().trimmed().compare(QLatin1String("Nil"), Qt::CaseInsensitive) == 0;
    QString why;
    // A challan that gained a valued line can be invoiced again.
    if (allNoValue != isNil
        && !docsql::exec(db, QStringLiteral("UPDATE DcInv SET InvNo = ? WHERE DcInvId = ?"),
                         {allNoValue ? QVariant(QStringLiteral("Nil")) : QVariant(QMetaType(QMetaType::QString)), key}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

// Issues the lines from the challan's store and translates the ledger's answer into the screen's
// terms. A shortage is reported by item, so it is traced back to a row for the message. Like
// drawOrder, it relies on m_items having been filled by check.
DocOutcome DcWrite::issueStock(const QSqlDatabase& db, int key, bool adding)
{
    // Without the stock link the challan is saved and no stock moves.
    if (!m_d.stockLinked)
        return DocOutcome::done(key);
    QList<stock::StockLine> lines;
    for (int i = 0; i < m_d.lines.size(); ++i) {
        stock::StockLine l;
        l.slNo = m_d.lines[i].slNo;
        l.itemId = m_items[i].itemId;
        l.qty = m_d.lines[i].qty.qty();
        lines.append(l);
    }
    const stock::StockHeader header{m_d.storeId, m_d.costCentreId, m_d.custName, QStringLiteral(" ")};
    const stock::PostResult r = ledger(db).ConsumeLotsFifo({StockDoc::ManufacturingChallan, key}, adding,
                                                           stock::IssueSource::store(m_d.storeId), header, lines);
    if (r.status == stock::PostStatus::Short) {
        const stock::Shortfall s = r.shortfalls.value(0);
        // The first line with the short item is named, even when the shortage comes from several
        // lines of that item together.
        for (int i = 0; i < m_d.lines.size(); ++i)
            if (m_items[i].itemId == s.itemId)
                return DocOutcome::refused(dcRowLimitText(i + 1, s.inStock), i);
        // No line carries the reported item, so the message has row 0 and the outcome points at no
        // line.
        return DocOutcome::refused(dcRowLimitText(0, s.inStock));
    }
    // A refusal by the ledger's rules stays a refusal; the remaining statuses that are not ok are
    // reported as failures.
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(r.error);
    if (!r.ok())
        return DocOutcome::failed(r.error);
    return DocOutcome::done(key);
}

// Runs the three follow-up steps and stops at the first that is not ok, whose outcome is returned.
// The order draw comes first, so a line above the order's balance is refused before any stock is
// issued.
DocOutcome DcWrite::post(const QSqlDatabase& db, int key, bool adding)
{
    DocOutcome o = drawOrder(db, key, adding);
    if (o.ok())
        o = markNil(db, key);
    if (o.ok())
        o = issueStock(db, key, adding);
    return o;
}

// A deletion has to pass the same freeze as a modification and then one test more, that no other
// challan stands on its invoice. The freeze is tested first, so its message is the one shown when
// both apply.
DocOutcome DcWrite::checkDelete(const QSqlDatabase& db, int key)
{
    const DocOutcome change = checkChange(db, key, QStringLiteral("Deletion"));
    if (!change.ok())
        return change;
    bool failed = false;
    const QString shared = dcSharedInvoiceRefusal(db, key, &failed);
    if (failed)
        return DocOutcome::failed(shared);
    if (!shared.isEmpty())
        return DocOutcome::refused(shared);
    return DocOutcome::done(key);
}

} // namespace velto::sales
