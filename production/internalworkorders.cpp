/*
 * Reads, checks, stores and deletes internal work orders, whose lines pair material issued (OUT)
 * with goods owed back (IN). InternalWorkOrders does the reads and checks; its save and remove
 * build an IwoWrite and hand it to saveDocument or deleteDocument. The steps of IwoWrite lean on
 * each other: check or checkDelete remembers the stored issue, check also collects the item ids
 * for writeLines, and undo must give the old issue back before post issues again. Refusals, the
 * skipped-stock flag and the issue id return to the caller through a shared Report.
 */
#include "production/internalworkorders.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "documents/pairedlines.h"
#include "documents/pairedstore.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QSqlQuery>
#include <cmath>

namespace velto {

namespace {

using F = IwoRefusal::Focus;

using pairedrows::lineOf;

// The OUT row n holds the material issued; the balance row beside it the goods owed back.
const pairedrows::RowTable Rows{"ProdnIWOissSub", "ItemIdOut", "QtyOUT"};

// An invalid time becomes a null string. The year-first, fixed-width form sorts as text in time
// order.
QString isoTime(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }

IwoRefusal refuse(F focus, const QString& text, MsgIcon icon = MsgIcon::Critical) { return IwoRefusal::at(focus, text, icon); }
// Lines count from 0 here, while the texts shown to the user count from 1.
IwoRefusal cell(int line, IwoField field, const QString& text) { return IwoRefusal::cell(line, field, text); }

// Carries no focus. In numberRefusal this is the only refusal without one, and IwoWrite::check
// relies on that to tell a failed read from a number already taken.
IwoRefusal unreadable(const QString& why)
{
    return refuse(F::None, QStringLiteral("The Internal Work Order could not be checked, so nothing was saved.\n") + why);
}

// A quantity cell: blank is 0; otherwise a plain number kept to three places.
bool quantityOk(const QString& text, Quantity* q)
{
    if (text.trimmed().isEmpty()) {
        *q = Quantity();
        return true;
    }
    const std::optional<Decimal> d = stock::parseQuantity(text);
    // On false *q keeps its earlier value, so a caller must look at the result before using the
    // quantity.
    if (!d)
        return false;
    *q = *d;
    return true;
}

// Text that is no number silently becomes 0 here, so this is for entries that have already passed
// the line checks, as in writeLines and post.
Quantity quantityOf(const QString& text)
{
    Quantity q;
    quantityOk(text, &q);
    return q;
}

// Unreadable text is neither empty nor zero, so proposedQtyIn leaves what the user typed alone.
bool emptyOrZero(const QString& text)
{
    Quantity q;
    return quantityOk(text, &q) && q.isZero();
}

// The typed lines by their sides: the material issued now, the goods owed back.
QList<pairedrows::TypedSides> sidesOf(const QList<IwoEntryLine>& lines)
{
    return pairedrows::sidesOf(lines, &IwoEntryLine::codeOut, &IwoEntryLine::qtyOut, &IwoEntryLine::codeIn, &IwoEntryLine::qtyIn);
}

// A line's quantity on either side lies above 0 and within what a line may carry.
pairedrows::LineChecks<IwoRefusal> lineChecks()
{
    pairedrows::LineChecks<IwoRefusal> c;
    c.nowSide = QStringLiteral("OUT");
    c.backSide = QStringLiteral("IN");
    // A blank cell passes this test as 0, and a quantity of exactly MaxLineQty is still accepted.
    c.quantity = [](const QString& text, Quantity* q) { return quantityOk(text, q) && *q <= stock::MaxLineQty; };
    c.cell = [](int line, bool now, bool quantityCell, const QString& text) {
        // The two flags choose among four cells: now picks the OUT side over the IN side,
        // quantityCell the quantity over the code.
        return cell(line, now ? (quantityCell ? IwoField::QtyOut : IwoField::CodeOut) : (quantityCell ? IwoField::QtyIn : IwoField::CodeIn),
                    text);
    };
    c.unreadable = unreadable;
    // The pair is told without a title and without moving the focus.
    c.duplicate = [](int, int, bool now, const QString& text) {
        IwoRefusal r = cell(0, now ? IwoField::CodeOut : IwoField::CodeIn, text);
        r.focus = F::None;
        r.noTitle = true;
        return r;
    };
    c.noLines = refuse(F::None, QStringLiteral("Please Enter the item details by clicking the grid heading....."), MsgIcon::Information);
    c.firstLine = refuse(F::None, QStringLiteral("First Row of the Int.Work Order should be filled completely ( slNo. 1 )!!!"));
    return c;
}

} // namespace

// An untouched IN line still has its whole quantity as balance. With 10 owed and a balance of 7, 3
// have come back and the order counts as drawn on. This looks at the record as loaded; the method
// of the same name in InternalWorkOrders asks the database.
bool IwoRecord::hasReturns() const
{
    for (const IwoLine& l : lines)
        if (l.hasIn() && l.balance != l.qtyIn)
            return true;
    return false;
}

QHash<QString, Quantity> IwoRecord::issuedByCode() const
{
    QHash<QString, Quantity> own;
    // An order saved without a stock issue took nothing from the store, so there is nothing to add
    // back and the map stays empty.
    if (storeIssId == 0)
        return own;
    for (const IwoLine& l : lines)
        if (l.hasOut())
            own[l.codeOut.toUpper()] += l.qtyOut;
    return own;
}

// ---- texts ------------------------------------------------------------------------------

QString InternalWorkOrders::skippingMessage()
{
    return QStringLiteral("While creating this record, Stock option was not Choosen...\n So skipping UPDATING STOCK  for this Record....");
}

QString InternalWorkOrders::modifyLockedMessage()
{
    return QStringLiteral("You cannot Modify this Internal work order cum Material Issue , since further Transactions has been made "
                          "already in this regard !!!");
}

QString InternalWorkOrders::deleteLockedMessage()
{
    return QStringLiteral("You cannot delete this Internal work Order cum Material Issue , since further Transactions has been made "
                          "already in this regard!!!");
}

QString InternalWorkOrders::gridLockedMessage()
{
    return QStringLiteral("Modification not allowed with this Internal Work Order cum Material Issue, since further Transactions has "
                          "been made already in this regard!!!");
}

QString InternalWorkOrders::numberTakenMessage() { return QStringLiteral(" A Record with same Int.Work Order NO. already exists ..."); }

QString InternalWorkOrders::noSuchOrderMessage(const QString& poNo)
{
    return QStringLiteral("This Customer has no Purchase Order '%1'. Select a P.O. No. from the list.....").arg(poNo);
}

QString InternalWorkOrders::cancelledMessage()
{
    return QStringLiteral("This Internal Work Order is cancelled; revert the cancellation first.");
}

// The stock as it is, shown to two places unless it has more: a quantity reset to a
// rounded figure could again exceed the stock (10.125 shown as 10.13).
QString InternalWorkOrders::stockCellText(const Quantity& stock)
{
    // 10.125 differs from its rounded value and is shown in full; 10.5 equals it and takes the
    // two-place form.
    return stock == stock.rounded(2) ? stock.toString(2) : stock.toPlainString();
}

QString InternalWorkOrders::stockExceededText(int slNo)
{
    return QStringLiteral("Qty should not Exceed the Stock Qty for the SlNo.%1").arg(slNo);
}

// ---- reads ------------------------------------------------------------------------------

int InternalWorkOrders::proposedId() { return MaxPlusOneKey(m_db, QStringLiteral("ProdnIWOiss"), QStringLiteral("DcId")).key; }

std::optional<QString> InternalWorkOrders::proposedNumber(const QDate& today)
{
    return stock::proposedFinYearNo(m_db, "ProdnIWOiss", "DcNo", "DcDateT", today);
}

// An unreadable switch also returns false, so only *ok tells it from one that is off. A caller
// ignoring that would save a new order without issuing its stock.
bool InternalWorkOrders::stockLinked(bool* ok)
{
    const std::optional<bool> on = pairedrows::switchOn(m_db, "RedStkIWO");
    if (ok)
        *ok = on.has_value();
    return on.value_or(false);
}

QList<int> InternalWorkOrders::ids(bool* ok) { return pairedrows::keys(m_db, "ProdnIWOiss", ok); }

// Returns the id, 0 when no order has the number, or -1 when the read failed. Numbers are unique
// only within a financial year, so MAX picks the highest id among orders sharing one.
int InternalWorkOrders::findByNumber(const QString& dcNo, QString* error)
{
    Sql sql(m_db);
    const QVariant id = sql.scalar(QStringLiteral("SELECT MAX(DcId) FROM ProdnIWOiss WHERE DcNo = ?"), {dcNo.trimmed()});
    if (sql.failed()) {
        if (error)
            *error = sql.error();
        return -1;
    }
    // MAX over no rows still yields one row holding NULL, which is how an unknown number shows.
    return id.isNull() ? 0 : id.toInt();
}

// The lambda reads columns by position, so the SELECT list and the indexes below have to change
// together.
std::optional<IwoRecord> InternalWorkOrders::load(int dcId, QString* error)
{
    return pairedrows::loadDocument<IwoRecord, IwoLine>(
        m_db, dcId,
        QStringLiteral("SELECT DcId, DcNo, DcDateT, DcDate, ToWhom, DcRem, CostCntrId, StoreId, CustId, PONo, PODate, "
                       "DcTally, cancl, StoreIssId FROM ProdnIWOiss WHERE DcId = ?"),
        [](IwoRecord& r, const QSqlQuery& q) {
            r.dcId = q.value(0).toInt();
            r.dcNo = q.value(1).toString();
            r.dcDate = stock::storedDateTime(q.value(2));
            // DcDateT comes first; DcDate serves only when that column holds no valid time.
            if (!r.dcDate.isValid())
                r.dcDate = stock::storedDateTime(q.value(3));
            r.toWhom = q.value(4).toString().trimmed();
            r.remark = q.value(5).toString().trimmed();
            r.costCntrId = q.value(6).toInt();
            r.storeId = q.value(7).toInt();
            r.custId = q.value(8).toInt();
            r.poNo = q.value(9).isNull() ? QString() : q.value(9).toString().trimmed();
            r.poDate = stock::storedDateTime(q.value(10)).date();
            r.tallied = q.value(11).toInt() != 0;
            r.cancelled = q.value(12).toInt() != 0;
            // 0 means that the order was stored without a stock issue; issuedByCode depends on
            // this.
            r.storeIssId = q.value(13).toLongLong();
        },
        Rows,
        {&IwoLine::codeOut, &IwoLine::qtyOut, nullptr, &IwoLine::codeIn, &IwoLine::qtyIn, nullptr},
        QStringLiteral("The Internal Work Order no longer exists: another workstation may have deleted it."), error);
}

bool InternalWorkOrders::hasReturns(int dcId, bool* ok)
{
    Sql sql(m_db);
    const std::optional<bool> drawn = pairedrows::drawnOn(sql, Rows, dcId);
    if (ok)
        *ok = drawn.has_value();
    // A failed read answers true, so a caller that passes no ok treats the order as locked rather
    // than free to change.
    return drawn.value_or(true);
}

// Tells what an order may draw from the store. A failed read gives nullopt, which lineRefusal
// turns into a refusal, while an unknown code simply has a stock of 0.
std::optional<Quantity> InternalWorkOrders::availableStock(const QString& code, int storeId, const IwoRecord* shown)
{
    bool failed = false;
    const qint64 itemId = stock::itemIdOfCode(m_db, code, &failed);
    if (failed)
        return std::nullopt;
    if (itemId == 0)
        return Quantity();
    stock::StockLedger ledger(m_db);
    std::optional<Quantity> stock = ledger.StoreStockOfItem(itemId, storeId);
    if (!stock)
        return std::nullopt;
    // The shown order's own issue is already missing from the ledger's stock and would return on a
    // Modify: with 4 left and 6 issued by this order, 10 are available. It counts only for the
    // same store, because material issued elsewhere does not come back to this one.
    if (shown && shown->storeId == storeId)
        *stock += shown->issuedByCode().value(code.trimmed().toUpper());
    return stock;
}

// Suggests the goods owed back as the material issued divided by the component's Weight: 50 out at
// a weight of 2.5 proposes 20. nullopt means no suggestion, which also covers a failed read.
std::optional<QString> InternalWorkOrders::proposedQtyIn(const QString& codeIn, const QString& qtyOut, const QString& qtyIn)
{
    // Only a blank or zero cell gets a suggestion, so a quantity the user entered is not replaced.
    if (!emptyOrZero(qtyIn))
        return std::nullopt;
    Quantity out;
    if (!quantityOk(qtyOut, &out) || out.isZero())
        return std::nullopt;
    Sql sql(m_db);
    const QVariant weight = sql.scalar(QStringLiteral("SELECT c.Weight FROM CompMaster c JOIN Item i ON i.ItemId = c.ItemId "
                                                      "WHERE i.ItemCode = ?"),
                                       {codeIn.trimmed()});
    if (sql.failed() || weight.isNull())
        return std::nullopt;
    const Decimal w = Decimal::fromVariant(weight);
    // The weight is the divisor, so zero must stop here; a negative one would propose a negative
    // quantity.
    if (!w.isValid() || w.isZero() || w.isNegative())
        return std::nullopt;
    const Quantity q = (out / w).qty();
    if (!q.isValid())
        return std::nullopt;
    return q.toPlainString();
}

// ---- checks -----------------------------------------------------------------------------

IwoRefusal InternalWorkOrders::validate(const IwoEntry& e, bool stockLinked, const IwoRecord* shown, pairedrows::ItemIds* itemIds)
{
    if (e.dcNo.trimmed().isEmpty())
        return refuse(F::Number, QStringLiteral("Enter the Internal Work Order Cum ISSUE Number..."), MsgIcon::Question);
    // The store among those issuing material and the cost centre by their ids.
    Sql sql(m_db);
    const std::optional<pairedrows::KnownIds> known =
        pairedrows::knownIds(sql, QStringLiteral("SELECT 1 FROM Stores WHERE StoreId = ? AND CanIssue <> 0"), e.storeId, e.costCntrId);
    if (!known)
        return unreadable(sql.error());
    // Also reached by a store that exists but may no longer issue, since the query asks for
    // CanIssue as well.
    if (!known->store)
        return refuse(F::Store, QStringLiteral("Please Select a Store from the list"));
    // The customer is optional; one named must still be in the master (the screen
    // lists them by id, and another workstation may have deleted it since).
    if (e.custId != 0) {
        const bool customer = sql.exists(QStringLiteral("SELECT 1 FROM Customer WHERE CustId = ?"), {e.custId});
        // exists returns false for a failed query too, so without this test a read error would be
        // reported as a missing customer.
        if (sql.failed())
            return unreadable(sql.error());
        if (!customer)
            return refuse(F::Customer, QStringLiteral("Please Select a Customer....."));
        // The order the work is for, by its customer and number: typed or chosen, it
        // is one of the customer's orders (the order's Delete looks for it).
        if (const QString poNo = e.poNo.trimmed(); !poNo.isEmpty()) {
            const bool order = sql.exists(QStringLiteral("SELECT 1 FROM MfgPO WHERE CustId = ? AND PONo = ?"), {e.custId, poNo});
            if (sql.failed())
                return unreadable(sql.error());
            if (!order)
                return refuse(F::Order, noSuchOrderMessage(poNo));
        }
    }
    if (IwoRefusal r = lineRefusal(e, stockLinked, shown, itemIds); !r.ok())
        return r;
    // Looked up together with the store above but told last, after the lines. Both the flag the
    // caller set in the entry and the lookup in the database must agree.
    if (!e.costCentreValid || !known->costCentre)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    return {};
}

IwoRefusal InternalWorkOrders::lineRefusal(const IwoEntry& e, bool stockLinked, const IwoRecord* shown, pairedrows::ItemIds* itemIds)
{
    pairedrows::LineChecks<IwoRefusal> c = lineChecks();
    c.itemIds = itemIds;
    // The stock test is added only when asked for. IwoWrite::check validates with false and leaves
    // shortages to post, because at that moment the order's old issue is still out of the stock.
    if (stockLinked)
        c.more = [&](int line, bool now, const QString& code, const Quantity& q) {
            // Goods owed back take nothing from the store, so the IN side needs no stock.
            if (!now)
                return IwoRefusal{};
            // The stock read afresh, with the order's own issue added back.
            const std::optional<Quantity> have = availableStock(code, e.storeId, shown);
            if (!have)
                return unreadable(QStringLiteral("The stock of %1 could not be read.").arg(code));
            // Drawing the stock down to exactly 0 is allowed: 10 asked with 10 available passes.
            if (*have >= q)
                return IwoRefusal{};
            IwoRefusal r = cell(line, IwoField::QtyOut, stockExceededText(line + 1));
            // The refusal carries the available quantity as text for the cell, unrounded where
            // rounding could push it above the stock again.
            r.resetCell = stockCellText(*have);
            return r;
        };
    return pairedrows::gridRefusal(m_db, sidesOf(e.lines), c);
}

// A number has to be unique within the financial year of the order's date, so moving the date into
// another year checks against that year's numbers.
IwoRefusal InternalWorkOrders::numberRefusal(const IwoEntry& e, bool adding)
{
    const int fy = clsProd::get_FinYear(e.dcDate.date());
    const std::optional<bool> taken = clsProd::yearNumberTaken(
        m_db, QStringLiteral("SELECT DcNo FROM ProdnIWOiss WHERE DcDateT BETWEEN ? AND ? AND DcId <> ?"),
        {stock::finYearStart(fy), stock::finYearEnd(fy), adding ? 0 : e.dcId}, e.dcNo.trimmed(), fy);
    if (!taken)
        return unreadable(QStringLiteral("The numbers of the year could not be read."));
    return *taken ? refuse(F::Number, numberTakenMessage()) : IwoRefusal{};
}

// ---- Save, Modify, Delete, cancel ---------------------------------------------------------

InternalWorkOrders::SaveResult InternalWorkOrders::save(const IwoEntry& e, bool adding, bool stockLinked)
{
    SaveResult r;
    IwoWrite::Report report;
    // The write keeps a pointer to the report, so the report is declared first and outlives it.
    IwoWrite write(m_db, e, stockLinked, &report);
    const DocOutcome o = saveDocument(m_db, write, adding, e.dcId);
    // After success this is the key the document was stored under, which for a new order is known
    // only now; otherwise the entry's id is kept.
    r.dcId = o.ok() ? o.key : e.dcId;
    r.refusal = report.refusal;
    // Set during the write, but told only when the write went through, since after a failure
    // nothing was saved that could have skipped its stock.
    r.stockSkipped = report.stockSkipped && o.ok();
    r.issueId = report.issueId;
    pairedrows::settle(r, o, false);
    // A refusal that did not pass through IwoWrite::refuse left nothing in the report, so one is
    // built from the outcome. An outcome naming a line points at that line's OUT quantity.
    if (o.refusedToUser() && r.refusal.ok())
        r.refusal = o.line >= 0 ? cell(o.line, IwoField::QtyOut, o.text) : refuse(F::None, o.text);
    return r;
}

InternalWorkOrders::DeleteResult InternalWorkOrders::remove(int dcId)
{
    IwoWrite::Report report;
    // Deleting needs no entry: checkDelete and undo work from the key and the stored row alone.
    IwoWrite write(m_db, &report);
    const DocOutcome o = deleteDocument(m_db, write, dcId);
    return pairedrows::deleteResult(o, report.stockSkipped && o.ok());
}

bool InternalWorkOrders::setCancelled(int dcId, bool cancelled, QString* error)
{
    return pairedrows::setCancelled(m_db, "ProdnIWOiss", dcId, cancelled,
                                    QStringLiteral("The Internal Work Order no longer exists: another workstation may have deleted it."),
                                    error);
}

// ---- the write ----------------------------------------------------------------------------

IwoWrite::IwoWrite(QSqlDatabase db, IwoEntry entry, bool stockLinked, Report* report)
    : m_orders(std::move(db)), m_entry(std::move(entry)), m_stockLinked(stockLinked), m_report(report ? report : &m_ownReport)
{
}

// Without a report from the caller m_report points to the object's own one, in both constructors,
// so the steps write through it without a null test.
IwoWrite::IwoWrite(QSqlDatabase db, Report* report) : m_orders(std::move(db)), m_report(report ? report : &m_ownReport) {}

// Keeps the full refusal, with cell and reset text, in the report for save, and returns the
// outcome that stops the write. F::None has no name in this table, so such a refusal points at no
// field.
DocOutcome IwoWrite::refuse(const IwoRefusal& r)
{
    m_report->refusal = r;
    return pairedrows::refusedOutcome(r, {{F::Number, "number"}, {F::Store, "store"}, {F::CostCentre, "costcentre"},
                                          {F::Customer, "customer"}, {F::Order, "order"}});
}

// Under the write lock: a return drawn on the order or its cancellation (both
// possibly from another workstation since it was shown) refuse; a failed read
// refuses too. Remembers the order's issue for undo and post.
DocOutcome IwoWrite::lockedOutcome(int key, const QString& lockedText)
{
    Sql sql(m_orders.m_db);
    bool found = false;
    bool cancelled = false;
    sql.forEach(QStringLiteral("SELECT StoreIssId, cancl FROM ProdnIWOiss WHERE DcId = ?"), {key}, [&](const QSqlQuery& q) {
        found = true;
        m_storedIssue = q.value(0).toLongLong();
        cancelled = q.value(1).toInt() != 0;
    });
    // Has to come before the test of found: after a failed query found is still false, and the
    // order would be reported as deleted.
    if (sql.failed())
        return DocOutcome::failed(sql.error());
    if (!found)
        return DocOutcome::deletedElsewhere(key);
    // The qualified name is needed because the member refuse hides the function of that name in
    // the namespace. The inner call builds the refusal, the outer one records it and makes the
    // outcome.
    if (cancelled)
        return refuse(::velto::refuse(F::None, InternalWorkOrders::cancelledMessage()));
    const std::optional<bool> returns = pairedrows::drawnOn(sql, Rows, key);
    // An unreadable balance stops the write as a failure, so an order whose returns are unknown is
    // not changed.
    if (!returns)
        return DocOutcome::failed(sql.error());
    if (*returns)
        return refuse(::velto::refuse(F::None, lockedText));
    return DocOutcome::done(key);
}

// Runs before anything is written and leaves two things for later steps: the stored issue on a
// Modify, and the item ids of the lines. A new order skips the locked part, having no stored row
// to look at.
DocOutcome IwoWrite::check(const QSqlDatabase&, int key, bool adding)
{
    if (!adding) {
        // The key being written replaces whatever id the entry carried, so that numberRefusal
        // excludes the right row.
        m_entry.dcId = key;
        if (DocOutcome o = lockedOutcome(key, InternalWorkOrders::modifyLockedMessage()); !o.ok())
            return o;
    }
    // The customer's order the screen found: another workstation may have deleted it
    // since (told as gone, before the screen's own words for a number of no order).
    const DocOutcome gone = refuseMissingMasters(
        m_orders.m_db, {{QStringLiteral("MfgPO"), m_entry.poNo.trimmed(), m_entry.poNo.trimmed(), -1, QStringLiteral("order"),
                         RefBy::Key, m_entry.custId}});
    // Only a refusal is given the focus on the order field; a failed read passes on unchanged
    // below.
    if (gone.refusedToUser())
        return refuse(::velto::refuse(F::Order, gone.text));
    if (!gone.ok())
        return gone;
    // Every check of the screen again, here under the write lock: a caller other than
    // the screen is held to them too, and the items are as they stand now. The stock
    // is left to the issue, which refuses a shortage by the same line and message
    // once the order's own issue has been given back.
    if (const IwoRefusal r = m_orders.validate(m_entry, false, nullptr, &m_itemIds); !r.ok())
        return refuse(r);
    const IwoRefusal r = m_orders.numberRefusal(m_entry, adding);
    // No focus means that the year's numbers could not be read, which is a failure and not
    // something the user can correct in the number field.
    if (!r.ok())
        return r.focus == F::None ? DocOutcome::failed(r.text) : refuse(r);
    return DocOutcome::done(key);
}

DocOutcome IwoWrite::writeHeader(const QSqlDatabase&, int key, bool adding)
{
    const IwoEntry& e = m_entry;
    const QString poNo = e.poNo.trimmed();
    // No customer is stored as a typed NULL instead of 0, as are an empty order number and its
    // date below.
    const QVariant custId = e.custId > 0 ? QVariant(e.custId) : QVariant(QMetaType(QMetaType::Int));
    const QVariant noText = QVariant(QMetaType(QMetaType::QString));
    // Matched to the column names below purely by position, so a new column needs its value at the
    // same place. The date goes in twice, as display text and in the sortable form that load
    // prefers. The final 0 is DcTally, passed on a Modify as well as on a New.
    const QVariantList values{e.dcNo.trimmed(),
                              stock::displayDateTime(e.dcDate),
                              isoTime(e.dcDate),
                              stock::blankForEmpty(e.toWhom),
                              stock::blankForEmpty(e.remark),
                              e.costCntrId,
                              e.storeId,
                              custId,
                              poNo.isEmpty() ? noText : QVariant(poNo),
                              poNo.isEmpty() ? noText : QVariant(storedDayText(e.poDate)),
                              int(e.lines.size()),
                              0};
    static const QStringList columns{"DcNo",  "DcDate", "DcDateT", "ToWhom", "DcRem",     "CostCntrId",
                                     "StoreId", "CustId", "PONo",   "PODate", "NoOfItems", "DcTally"};
    Sql sql(m_orders.m_db);
    return pairedrows::writeHeaderRow(sql, "ProdnIWOiss", key, adding, columns, values, "StoreIssId, cancl",
                                      DocOutcome::deletedElsewhere(key));
}

// Gives the issue back by the order's own link, whatever the switch says now, and
// deletes the rows.
DocOutcome IwoWrite::undo(const QSqlDatabase&, int key)
{
    // Taken from the link that lockedOutcome read, so it tells whether this order ever issued
    // stock, not how the switch stands today.
    m_report->stockSkipped = m_storedIssue == 0;
    stock::StockLedger ledger(m_orders.m_db);
    // Comes before the rows are deleted; if the ledger cannot reverse the issue, the step fails
    // with the rows not yet touched.
    const stock::PostResult undone = ledger.ReverseStockIssue({stock::StockDoc::InternalWorkOrder, key});
    if (!undone.ok())
        return DocOutcome::failed(undone.error);
    Sql sql(m_orders.m_db);
    return pairedrows::deleteRows(sql, Rows, key) ? DocOutcome::done(key) : DocOutcome::failed(sql.error());
}

// The OUT rows, then the balance rows.
DocOutcome IwoWrite::writeLines(const QSqlDatabase&, int key)
{
    Sql sql(m_orders.m_db, true);  // the same statements line after line
    // The quantities were checked as text in check, so quantityOf cannot meet an unreadable one
    // here. m_itemIds was filled by the same check, which therefore has to run first.
    return pairedrows::insertLines(sql, Rows, key, sidesOf(m_entry.lines), [](const QString& q) { return quantityOf(q).toDouble(); },
                                   m_itemIds);
}

// A new order issues while the switch is on; a modified one issues again when it
// was issued before, whatever the switch says now (the ledger's rule for this kind),
// so material never goes back to the store for good by a Modify.
DocOutcome IwoWrite::post(const QSqlDatabase&, int key, bool adding)
{
    // Only a new order looks at the switch. A Modify goes on to the ledger in either case, with
    // adding telling it which of the two this is.
    if (adding && !m_stockLinked)
        return DocOutcome::done(key);
    QList<stock::DocLine> lines;
    QList<stock::StockLine> ledgerLines;
    // Stops at the first line without an OUT code; lines that hold only goods owed back issue
    // nothing.
    for (int i = 0; i < m_entry.lines.size() && !m_entry.lines[i].codeOut.trimmed().isEmpty(); ++i) {
        const IwoEntryLine& l = m_entry.lines[i];
        lines.append({double(i + 1), l.codeOut.trimmed(), quantityOf(l.qtyOut), l.remark});
        // Both lists carry the same slNo, counted from 1, so what the ledger reports by slNo can
        // be traced to a line of the entry.
        ledgerLines.append({double(i + 1), 0, l.codeOut.trimmed(), quantityOf(l.qtyOut), std::nullopt});
    }
    const stock::StockHeader header{m_entry.storeId, m_entry.costCntrId, stock::blankForEmpty(m_entry.toWhom), QStringLiteral(" ")};
    stock::StockLedger ledger(m_orders.m_db);
    const stock::PostResult posted = ledger.ConsumeLotsFifo({stock::StockDoc::InternalWorkOrder, key}, adding,
                                                            stock::IssueSource::store(m_entry.storeId), header, ledgerLines);
    // Handled apart from the other outcomes so that the refusal names the cell and offers the
    // stock found as its new value. Only the first shortage is told, even when several lines are
    // short.
    if (posted.status == stock::PostStatus::Short) {
        const stock::Shortfall s = posted.shortfalls.value(0);
        const int line = lineOf(s.slNo) - 1;
        IwoRefusal r = cell(line, IwoField::QtyOut, InternalWorkOrders::stockExceededText(line + 1));
        r.resetCell = InternalWorkOrders::stockCellText(s.inStock);
        return refuse(r);
    }
    const DocOutcome o = stock::postingOutcome(posted, lines);
    // Any other refusal of the ledger is recorded without a field, while a real failure passes
    // through unchanged.
    if (!o.ok())
        return o.refusedToUser() ? refuse(::velto::refuse(F::None, o.text)) : o;
    // The id is reported only when an issue was really posted; other successful results leave it
    // as it was.
    if (posted.status == stock::PostStatus::Posted)
        m_report->issueId = posted.id;
    return DocOutcome::done(key);
}

DocOutcome IwoWrite::checkDelete(const QSqlDatabase&, int key)
{
    // A Delete is held to the same conditions as a Modify, under its own text. The call also
    // remembers the stored issue, which undo needs to report skipped stock correctly.
    return lockedOutcome(key, InternalWorkOrders::deleteLockedMessage());
}

} // namespace velto
