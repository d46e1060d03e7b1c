#include "labour/dcincoming.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/transaction.h"
#include "documents/mfgpo.h"
#include "documents/orderrecords.h"
#include "documents/pairedlines.h"
#include "documents/pairedrows.h"
#include "documents/pairedstore.h"
#include "core/platform/sql.h"
#include "stock/stockledger.h"

#include <QSqlQuery>
#include <cmath>

namespace velto {

namespace {

using F = DcInRefusal::Focus;
using Sql = Sql;

QString isoDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString(); }
QString isoTime(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString blankForEmpty(const QString& text)
{
    QString t = text;
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    t = t.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// The IN row n holds the material received; the balance row beside it the goods owed back.
const pairedrows::RowTable Rows{"DcIncomingsub", "ItemIdIn", "QtyIN"};

Decimal number(const QString& text, bool* ok = nullptr) { return CustomerOrders::entryNumber(text, ok); }

DcInRefusal refuse(F focus, const QString& text, MsgIcon icon = MsgIcon::Critical) { return DcInRefusal::at(focus, text, icon); }
DcInRefusal cell(int line, DcInField field, const QString& text) { return DcInRefusal::cell(line, field, text); }

DcInRefusal unreadable(const QString& why)
{
    return refuse(F::None, QStringLiteral("The DC could not be checked, so nothing was saved.\n") + why);
}

constexpr auto quantityOk = pairedrows::entryQuantity;

// The typed lines by their sides: the material received now, the goods owed back.
QList<pairedrows::TypedSides> sidesOf(const QList<DcInEntryLine>& lines)
{
    return pairedrows::sidesOf(lines, &DcInEntryLine::codeIn, &DcInEntryLine::qtyIn, &DcInEntryLine::codeOut, &DcInEntryLine::qtyOut);
}

pairedrows::LineChecks<DcInRefusal> lineChecks()
{
    pairedrows::LineChecks<DcInRefusal> c;
    c.nowSide = QStringLiteral("IN");
    c.backSide = QStringLiteral("OUT");
    c.quantity = quantityOk;
    c.cell = [](int line, bool now, bool quantityCell, const QString& text) {
        return cell(line, now ? (quantityCell ? DcInField::QtyIn : DcInField::CodeIn) : (quantityCell ? DcInField::QtyOut : DcInField::CodeOut),
                    text);
    };
    c.unreadable = unreadable;
    // An item code is the same in any case; the refusal opens the first line's cell.
    c.codeCase = Qt::CaseInsensitive;
    c.duplicate = [](int, int, bool now, const QString& text) {
        DcInRefusal r = cell(0, now ? DcInField::CodeIn : DcInField::CodeOut, text);
        r.appTitle = true;
        return r;
    };
    c.noLines = refuse(F::Grid, QStringLiteral("Please Enter the item details by clicking the grid heading....."), MsgIcon::Information);
    c.firstLine = cell(0, DcInField::CodeIn, QStringLiteral("First Row of the DC should be filled completely ( slNo. 1 )!!!"));
    return c;
}

} // namespace

bool DcInRecord::hasReturns() const
{
    for (const DcInLine& l : lines)
        if (l.hasOut() && !l.returned().isZero())
            return true;
    return false;
}

QString InwardDcs::issuedMessage(const QString& dcNo)
{
    return QStringLiteral("Deletion is not Allowed, Since Some material has been issued  after receiving this DC No.: ") + dcNo;
}

QString InwardDcs::frozenMessage()
{
    return QStringLiteral("This DC or its Work Order is cancelled; revert the cancellation first.");
}

bool InwardDcs::frozen(const DcInRecord& dc, bool* ok)
{
    Sql sql(m_db);
    const bool orderCancelled =
        sql.exists(QStringLiteral("SELECT 1 FROM LabPO WHERE PONo = ? AND CustId = ? AND cancl <> 0"), {dc.poNo, dc.custId});
    if (ok)
        *ok = !sql.failed();
    return dc.cancelled || orderCancelled || sql.failed();
}

QString InwardDcs::skippingMessage()
{
    return QStringLiteral("While creating this record, Stock option was not Choosen...\n So skipping UPDATING STOCK  for this Record....");
}

// ---- reads ---------------------------------------------------------------------------

int InwardDcs::proposedId() { return MaxPlusOneKey(m_db, QStringLiteral("DcIncoming"), QStringLiteral("DcId")).key; }

bool InwardDcs::stockLinked() { return pairedrows::switchOn(m_db, "RedStkL").value_or(false); }

QList<int> InwardDcs::dcIds(bool* ok) { return pairedrows::keys(m_db, "DcIncoming", ok); }

QList<int> InwardDcs::findByNumber(const QString& dcNo, bool* ok)
{
    QList<int> ids;
    Sql sql(m_db);
    const bool good = sql.forEach(QStringLiteral("SELECT DcId FROM DcIncoming WHERE DcNo = ? ORDER BY DcId"), {dcNo.trimmed()},
                                  [&](const QSqlQuery& q) { ids.append(q.value(0).toInt()); });
    if (ok)
        *ok = good;
    return ids;
}

std::optional<DcInRecord> InwardDcs::load(int dcId, QString* error)
{
    return pairedrows::loadDocument<DcInRecord, DcInLine>(
        m_db, dcId,
        QStringLiteral("SELECT d.DcId, d.CustId, c.CustName, d.DcNo, d.DcDateT, d.DcDate, d.recdate, d.PONo, d.PODateT, "
                       "d.PODate, d.Transport, d.VehicleNo, d.TransFrom, d.TransTo, d.DcRem, d.CostCntrId, d.StoreId, "
                       "d.DcTally, d.cancl, d.StoreAddId FROM DcIncoming d LEFT JOIN Customer c ON c.CustId = d.CustId "
                       "WHERE d.DcId = ?"),
        [](DcInRecord& r, const QSqlQuery& q) {
            r.dcId = q.value(0).toInt();
            r.custId = q.value(1).toInt();
            r.custName = q.value(2).toString();
            r.dcNo = q.value(3).toString();
            r.dcDate = storedDate(q.value(4));
            if (!r.dcDate.isValid())
                r.dcDate = storedDate(q.value(5));
            r.recDate = QDateTime::fromString(q.value(6).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            r.poNo = q.value(7).toString().trimmed();
            r.poDate = storedDate(q.value(8));
            if (!r.poDate.isValid())
                r.poDate = storedDate(q.value(9));
            pairedrows::readCarriage(r, q, 10);
            r.storeAddId = q.value(19).toLongLong();
        },
        Rows,
        {&DcInLine::codeIn, &DcInLine::qtyIn, nullptr, &DcInLine::codeOut, &DcInLine::qtyOut, &DcInLine::unitOut},
        QStringLiteral("The DC no longer exists: another workstation may have deleted it."), error);
}

bool InwardDcs::hasReturns(int dcId, bool* ok)
{
    Sql sql(m_db);
    const std::optional<bool> drawn = pairedrows::drawnOn(sql, Rows, dcId);
    if (ok)
        *ok = drawn.has_value();
    return drawn.value_or(false);
}

// ---- checks ---------------------------------------------------------------------------

DcInRefusal InwardDcs::validate(const DcInEntry& e, DcInWrite mode, bool withReturns, pairedrows::ItemIds* itemIds)
{
    std::optional<DcInRecord> stored;
    if (mode == DcInWrite::Modify && withReturns) {
        QString why;
        stored = load(e.dcId, &why);
        if (!stored)
            return unreadable(why);
    }
    // The customer (any, as the screen finds a typed name among all of them), the
    // store among those taking receipts, and the cost centre by their ids.
    Sql sql(m_db);
    const bool customer = e.custId > 0 && sql.exists(QStringLiteral("SELECT 1 FROM Customer WHERE CustId = ?"), {e.custId});
    const std::optional<pairedrows::KnownIds> known =
        pairedrows::knownIds(sql, QStringLiteral("SELECT 1 FROM Stores WHERE StoreId = ? AND CanAdd <> 0"), e.storeId, e.costCntrId);
    if (!known)
        return unreadable(sql.error());
    if (!customer)
        return refuse(F::Customer, QStringLiteral("Please Select a Customer....."));
    if (!known->store)
        return refuse(F::Store, QStringLiteral("Please Select a Store from the list"));
    if (e.dcNo.trimmed().isEmpty())
        return refuse(F::DcNo, QStringLiteral("Enter the DC Number "));
    if (DcInRefusal r = lineRefusal(e, stored ? &*stored : nullptr, itemIds); !r.ok())
        return r;
    if (!e.costCentreValid || !known->costCentre)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    return duplicateNumberRefusal(e, mode);
}

DcInRefusal InwardDcs::lineRefusal(const DcInEntry& e, const DcInRecord* stored, pairedrows::ItemIds* itemIds)
{
    pairedrows::LineChecks<DcInRefusal> c = lineChecks();
    c.itemIds = itemIds;
    if (stored)
        c.more = [&](int line, bool now, const QString&, const Quantity&) {
            return now ? DcInRefusal{} : returnedRule(line, e.lines[line], *stored);
        };
    return pairedrows::gridRefusal(m_db, sidesOf(e.lines), c);
}

// A line's quantity to return may not fall below what was already returned; the
// cell is set back to that quantity.
DcInRefusal InwardDcs::returnedRule(int line, const DcInEntryLine& l, const DcInRecord& stored)
{
    if (line >= stored.lines.size() || !stored.lines[line].hasOut())
        return {};
    const DcInLine& s = stored.lines[line];
    Quantity q;
    quantityOk(l.qtyOut, &q);
    if (q >= s.returned())
        return {};
    DcInRefusal r = cell(line, DcInField::QtyOut,
                         QStringLiteral("Since %1 %2  of '%3' has been Sent Already to Customer, \n Qty should be greater or equal to %1")
                             .arg(s.returned().toPlainString(), s.unitOut, l.codeIn.trimmed()));
    r.resetCell = s.returned().toPlainString();
    return r;
}

DcInRefusal InwardDcs::duplicateNumberRefusal(const DcInEntry& e, DcInWrite mode)
{
    Sql sql(m_db);
    const bool taken = mode == DcInWrite::New
                           ? sql.exists(QStringLiteral("SELECT 1 FROM DcIncoming WHERE DcNo = ? AND CustId = ?"), {e.dcNo.trimmed(), e.custId})
                           : sql.exists(QStringLiteral("SELECT 1 FROM DcIncoming WHERE DcNo = ? AND CustId = ? AND DcId <> ?"),
                                        {e.dcNo.trimmed(), e.custId, e.dcId});
    if (sql.failed())
        return unreadable(sql.error());
    return taken ? refuse(F::Customer, QStringLiteral(" A Record with same DC No. already exist ...")) : DcInRefusal{};
}

// ---- Save and Modify -------------------------------------------------------------------

InwardDcs::SaveResult InwardDcs::save(const DcInEntry& e, DcInWrite mode, bool withReturns, bool stockLinked)
{
    SaveResult r;
    InwardDcWrite::Report report;
    InwardDcWrite write(m_db, e, withReturns, stockLinked, &report);
    const DocOutcome o = saveDocument(m_db, write, mode == DcInWrite::New, e.dcId);
    r.dcId = o.ok() ? o.key : e.dcId;
    r.refusal = report.refusal;
    r.stockSkipped = report.stockSkipped;
    r.receiptId = report.receiptId;
    pairedrows::settle(r, o, report.stale);
    return r;
}

InwardDcs::DeleteResult InwardDcs::remove(int dcId, bool stockLinked)
{
    InwardDcWrite::Report report;
    InwardDcWrite write(m_db, stockLinked, &report);
    const DocOutcome o = deleteDocument(m_db, write, dcId);
    return pairedrows::deleteResult(o, report.stockSkipped);
}

QString InwardDcs::staleMessage()
{
    return QStringLiteral("Finished items of this DC have been returned or taken back on another workstation since it "
                          "was shown, so nothing was saved. The DC is shown again as it stands now.");
}

QString InwardDcs::returnedMessage(const QString& custName)
{
    return QStringLiteral("You cannot delete this DC , since some Finished items has been returned back to the customer : %1 !!!")
        .arg(custName);
}

// ---- the write ---------------------------------------------------------------------------

InwardDcWrite::InwardDcWrite(QSqlDatabase db, DcInEntry entry, bool withReturns, bool stockLinked, Report* report)
    : m_dcs(std::move(db)), m_entry(std::move(entry)), m_withReturns(withReturns), m_stockLinked(stockLinked),
      m_report(report ? report : &m_ownReport)
{
}

InwardDcWrite::InwardDcWrite(QSqlDatabase db, bool stockLinked, Report* report)
    : m_dcs(std::move(db)), m_deleting(true), m_stockLinked(stockLinked), m_report(report ? report : &m_ownReport)
{
}

DocOutcome InwardDcWrite::refuse(const DcInRefusal& r)
{
    m_report->refusal = r;
    return pairedrows::refusedOutcome(
        r, {{F::Customer, "customer"}, {F::Store, "store"}, {F::DcNo, "number"}, {F::CostCentre, "costcentre"}, {F::Order, "order"}});
}

DocOutcome InwardDcWrite::loadStored(int key)
{
    QString why;
    m_stored = m_dcs.load(key, &why);
    return m_stored ? DocOutcome::done(key) : DocOutcome::failed(why);
}

DocOutcome InwardDcWrite::check(const QSqlDatabase&, int key, bool adding)
{
    if (adding)
        m_withReturns = false;  // a new DC has nothing returned
    else {
        if (DocOutcome o = loadStored(key); !o.ok())
            return o;
        // Whether the DC has returns decides what may change: worked out again here,
        // since a DC outwards may have drawn it (or been undone) since it was shown.
        if (m_stored->hasReturns() != m_withReturns) {
            m_report->stale = true;
            return DocOutcome::refused(InwardDcs::staleMessage());
        }
        bool ok = true;
        if (m_dcs.frozen(*m_stored, &ok) || !ok)
            return ok ? refuse(::velto::refuse(F::None, InwardDcs::frozenMessage()))
                      : DocOutcome::failed(QStringLiteral("The work order of the DC could not be read."));
        for (int i = 0; m_withReturns && i < m_entry.lines.size(); ++i)
            if (DcInRefusal r = m_dcs.returnedRule(i, m_entry.lines[i], *m_stored); !r.ok())
                return refuse(r);
    }
    if (!adding)
        m_entry.dcId = key;
    // Every check of the screen again, here under the write lock: a caller other than
    // the screen is held to them too, and the number and the items are as they stand now.
    if (DcInRefusal r = m_dcs.validate(m_entry, adding ? DcInWrite::New : DcInWrite::Modify, m_withReturns, &m_itemIds);
        !r.ok())
        return r.focus == F::None ? DocOutcome::failed(r.text) : refuse(r);
    if (DocOutcome o = checkOrder(); !o.ok())
        return o;
    // A rewrite takes the receipt back and posts it again; it cannot take back
    // material that other documents have already issued.
    if (m_stored && !m_withReturns && m_stored->storeAddId != 0) {
        stock::StockLedger ledger(m_dcs.m_db);
        if (ledger.ReceiptLotsDrawn({stock::StockDoc::LabourDcIn, key}))
            return refuse(::velto::refuse(F::None, InwardDcs::issuedMessage(m_stored->dcNo)));
    }
    return DocOutcome::done(key);
}

// The customer's work order of the number the DC names, read again (by number and
// customer, in any case, as the DC names it). The order chosen from the list must
// still stand: its Delete refuses while a DC names it, so a DC naming a deleted order
// must never be stored. Chosen or typed, a cancelled order is no longer offered to
// challans, and a DC named on it could be neither modified nor deleted. The DC stores
// the order's own number. (A DC with returns keeps the order it names.)
DocOutcome InwardDcWrite::checkOrder()
{
    const QString poNo = m_entry.poNo.trimmed();
    if (m_withReturns || poNo.isEmpty())
        return DocOutcome::done();
    Sql sql(m_dcs.m_db);
    int poId = 0;
    QString stored;
    if (!sql.forEach(QStringLiteral("SELECT POId, PONo FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ? COLLATE NOCASE "
                                    "ORDER BY POId LIMIT 1"),
                     {m_entry.custId, poNo}, [&](const QSqlQuery& q) {
                         poId = q.value(0).toInt();
                         stored = q.value(1).toString().trimmed();
                     }))
        return DocOutcome::failed(sql.error());
    if (poId <= 0)
        return m_entry.orderChosen ? refuse(::velto::refuse(F::Order, orders::orderGoneText(OrderKind::Labour, poNo)))
                                   : DocOutcome::done();
    QString why;
    const std::optional<bool> cancelled = orders::orderCancelled(m_dcs.m_db, OrderKind::Labour, poId, &why);
    if (!cancelled)
        return DocOutcome::failed(why.isEmpty() ? QStringLiteral("The work order could not be read.") : why);
    if (*cancelled)
        return refuse(::velto::refuse(F::Order, orders::orderCancelledText(OrderKind::Labour, stored)));
    m_entry.poNo = stored;
    return DocOutcome::done();
}

// A DC with returns keeps its customer, number, date and work order (DCs outwards
// drew it under them) and its lines; its other header fields are saved as they stand.
DocOutcome InwardDcWrite::writeHeader(const QSqlDatabase&, int key, bool adding)
{
    const DcInEntry& e = m_entry;
    const DcInRecord* keep = m_withReturns && m_stored ? &*m_stored : nullptr;
    const int custId = keep ? keep->custId : e.custId;
    const QString dcNo = keep ? keep->dcNo.trimmed() : e.dcNo.trimmed();
    const QDate dcDate = keep ? keep->dcDate : e.dcDate;
    const QString poNo = keep ? keep->poNo : e.poNo.trimmed();
    const QDate poDate = keep ? keep->poDate : e.poDate;
    const QVariantList values{custId,
                              dcNo,
                              dmy(dcDate),
                              isoDate(dcDate),
                              isoTime(e.recDate),
                              poNo.isEmpty() ? QStringLiteral(" ") : poNo,
                              dmy(poDate),
                              isoDate(poDate),
                              blankForEmpty(e.transport),
                              blankForEmpty(e.vehicleNo),
                              blankForEmpty(e.transFrom),
                              blankForEmpty(e.transTo),
                              blankForEmpty(e.remark),
                              e.costCntrId,
                              e.storeId,
                              int(keep ? keep->lines.size() : e.lines.size()),
                              0};
    static const QStringList columns{"CustId",   "DcNo",      "DcDate",    "DcDateT", "recdate", "PONo",       "PODate", "PODateT",
                                     "Transport", "VehicleNo", "TransFrom", "TransTo", "DcRem",   "CostCntrId", "StoreId", "NoOfItems",
                                     "DcTally"};
    Sql sql(m_dcs.m_db);
    return pairedrows::writeHeaderRow(sql, "DcIncoming", key, adding, columns, values, "cancl, StoreAddId",
                                      DocOutcome::failed(QStringLiteral("The DC no longer exists: another workstation may have deleted it.")));
}

// Takes the receipt back (by the DC's own link, whatever the switch says now) and
// deletes the rows. A DC with returns keeps both.
DocOutcome InwardDcWrite::undo(const QSqlDatabase&, int key)
{
    if (m_withReturns)
        return DocOutcome::done(key);
    m_report->stockSkipped = m_stockLinked && m_stored && m_stored->storeAddId == 0;
    stock::StockLedger ledger(m_dcs.m_db);
    const stock::PostResult undone = ledger.RemoveStockReceipt({stock::StockDoc::LabourDcIn, key});
    if (!undone.ok())
        return DocOutcome::failed(undone.error);
    Sql sql(m_dcs.m_db);
    return pairedrows::deleteRows(sql, Rows, key) ? DocOutcome::done(key) : DocOutcome::failed(sql.error());
}

DocOutcome InwardDcWrite::writeLines(const QSqlDatabase&, int key)
{
    Sql sql(m_dcs.m_db, true);  // the same statements line after line
    const auto qty = [](const QString& q) { return number(q).qty(); };
    if (m_withReturns) {
        // Only the quantities to return and the remarks change; what was returned stays returned.
        QList<std::optional<Quantity>> returned;
        for (const DcInLine& s : m_stored->lines)
            returned.append(s.hasOut() ? std::optional<Quantity>(s.returned()) : std::nullopt);
        if (!pairedrows::updateBalances(sql, Rows, key, sidesOf(m_entry.lines), returned, qty))
            return DocOutcome::failed(sql.error());
        QString why;
        return m_dcs.recomputeTally(key, &why) ? DocOutcome::done(key) : DocOutcome::failed(why);
    }
    return pairedrows::insertLines(sql, Rows, key, sidesOf(m_entry.lines), [&](const QString& q) { return qty(q).toDouble(); },
                                   m_itemIds);
}

// A new DC gets a receipt while stock is linked; a rewritten one gets back the
// receipt it had, and one saved without a receipt stays without one.
DocOutcome InwardDcWrite::post(const QSqlDatabase&, int key, bool adding)
{
    if (m_withReturns)
        return DocOutcome::done(key);
    const bool posts = adding ? m_stockLinked : m_stored && m_stored->storeAddId != 0;
    if (!posts)
        return DocOutcome::done(key);
    QList<stock::StockLine> lines;
    for (int i = 0; i < m_entry.lines.size() && !m_entry.lines[i].codeIn.trimmed().isEmpty(); ++i)
        lines.append({double(i + 1), 0, m_entry.lines[i].codeIn.trimmed(), number(m_entry.lines[i].qtyIn).qty(), std::nullopt});
    stock::StockLedger ledger(m_dcs.m_db);
    const stock::PostResult posted = ledger.PostStockReceipt({stock::StockDoc::LabourDcIn, key}, adding,
                                                             {m_entry.storeId, m_entry.costCntrId, m_entry.custName, QStringLiteral(" ")},
                                                             lines);
    if (posted.status != stock::PostStatus::Posted)
        return DocOutcome::failed(posted.error.isEmpty() ? QStringLiteral("The stock receipt of the DC was not posted.") : posted.error);
    m_report->receiptId = posted.id;
    return DocOutcome::done(key);
}

// ---- delete -------------------------------------------------------------------------------

DocOutcome InwardDcWrite::checkDelete(const QSqlDatabase&, int key)
{
    if (DocOutcome o = loadStored(key); !o.ok())
        return o;
    bool ok = true;
    if (m_dcs.frozen(*m_stored, &ok) || !ok)
        return ok ? refuse(::velto::refuse(F::None, InwardDcs::frozenMessage()))
                  : DocOutcome::failed(QStringLiteral("The work order of the DC could not be read."));
    if (m_stored->hasReturns())
        return refuse(::velto::refuse(F::None, InwardDcs::returnedMessage(m_stored->custName)));
    // The guard goes by the DC's own receipt, whatever the switch says now.
    stock::StockLedger ledger(m_dcs.m_db);
    if (m_stored->storeAddId != 0 && ledger.ReceiptLotsDrawn({stock::StockDoc::LabourDcIn, key}))
        return refuse(::velto::refuse(F::None, InwardDcs::issuedMessage(m_stored->dcNo)));
    // What the screen showed does not count: returns it showed may have been undone
    // since, and the whole DC, its rows and its receipt go.
    m_withReturns = false;
    return DocOutcome::done(key);
}

// ---- tally, cancel -------------------------------------------------------------------------

bool InwardDcs::recomputeTally(int dcId, QString* error)
{
    Sql sql(m_db);
    const QVariant sum = sql.scalar(QStringLiteral("SELECT COALESCE(SUM(BalQty), 0) FROM DcIncomingsub WHERE DcId = ?"), {dcId});
    if (!sql.failed())
        sql.exec(QStringLiteral("UPDATE DcIncoming SET DcTally = ? WHERE DcId = ?"), {sum.toDouble() > 0.001 ? 0 : 1, dcId});
    if (error && sql.failed())
        *error = sql.error();
    return !sql.failed();
}

bool InwardDcs::setCancelled(int dcId, bool cancelled, QString* error)
{
    return pairedrows::setCancelled(m_db, "DcIncoming", dcId, cancelled,
                                    QStringLiteral("The DC no longer exists: another workstation may have deleted it."), error);
}

} // namespace velto
