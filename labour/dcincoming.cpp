#include "labour/dcincoming.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/transaction.h"
#include "sales/mfgpo.h"
#include "sales/salessql.h"
#include "stock/stockledger.h"

#include <QSqlQuery>
#include <cmath>

namespace velto {

namespace {

using F = DcInRefusal::Focus;
using Sql = sales::Sql;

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

// Balance rows sit at n + 0.01 beside the IN row n. Stored serials are doubles,
// so the line and the side are read with a tolerance.
constexpr double BalanceOffset = 0.01;
int lineOf(double slNo) { return int(std::floor(slNo + 0.005)); }
bool isBalanceRow(double slNo) { return std::fabs(slNo - lineOf(slNo) - BalanceOffset) < 0.004; }

Decimal number(const QString& text, bool* ok = nullptr) { return CustomerOrders::entryNumber(text, ok); }

DcInRefusal refuse(F focus, const QString& text, MsgIcon icon = MsgIcon::Critical)
{
    DcInRefusal r;
    r.focus = focus;
    r.text = text;
    r.icon = icon;
    return r;
}

DcInRefusal cell(int line, DcInField field, const QString& text, MsgIcon icon = MsgIcon::Critical)
{
    DcInRefusal r = refuse(F::Grid, text, icon);
    r.line = line;
    r.field = field;
    return r;
}

DcInRefusal unreadable(const QString& why)
{
    return refuse(F::None, QStringLiteral("The DC could not be checked, so nothing was saved.\n") + why);
}

// A quantity cell: a number of at most three places, not negative; blank is 0.
bool quantityOk(const QString& text, Quantity* q)
{
    bool ok = false;
    const Decimal d = number(text, &ok);
    if (!ok || d.isNegative())
        return false;
    *q = d.qty();
    return true;
}

// The last line (1-based) whose code on one side is filled; 0 for none.
int lastFilled(const QList<DcInEntryLine>& lines, bool in)
{
    int last = 0;
    for (int i = 0; i < lines.size(); ++i)
        if (!(in ? lines[i].codeIn : lines[i].codeOut).trimmed().isEmpty())
            last = i + 1;
    return last;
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

bool InwardDcs::stockLinked()
{
    Sql sql(m_db);
    return sql.exists(QStringLiteral("SELECT 1 FROM Misc WHERE RedStkL <> 0"));
}

QList<int> InwardDcs::dcIds(bool* ok)
{
    QList<int> ids;
    Sql sql(m_db);
    const bool good = sql.forEach(QStringLiteral("SELECT DcId FROM DcIncoming ORDER BY DcId"), {},
                                  [&](const QSqlQuery& q) { ids.append(q.value(0).toInt()); });
    if (ok)
        *ok = good;
    return ids;
}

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
    Sql sql(m_db);
    DcInRecord r;
    bool found = false;
    sql.forEach(QStringLiteral("SELECT d.DcId, d.CustId, c.CustName, d.DcNo, d.DcDateT, d.DcDate, d.recdate, d.PONo, d.PODateT, "
                               "d.PODate, d.Transport, d.VehicleNo, d.TransFrom, d.TransTo, d.DcRem, d.CostCntrId, d.StoreId, "
                               "d.DcTally, d.cancl, d.StoreAddId FROM DcIncoming d LEFT JOIN Customer c ON c.CustId = d.CustId "
                               "WHERE d.DcId = ?"),
                {dcId}, [&](const QSqlQuery& q) {
                    found = true;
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
                    r.transport = q.value(10).toString().trimmed();
                    r.vehicleNo = q.value(11).toString().trimmed();
                    r.transFrom = q.value(12).toString().trimmed();
                    r.transTo = q.value(13).toString().trimmed();
                    r.remark = q.value(14).toString().trimmed();
                    r.costCntrId = q.value(15).toInt();
                    r.storeId = q.value(16).toInt();
                    r.tallied = q.value(17).toInt() != 0;
                    r.cancelled = q.value(18).toInt() != 0;
                    r.storeAddId = q.value(19).toLongLong();
                });
    if (!sql.failed() && found)
        sql.forEach(QStringLiteral("SELECT s.SlNo, ii.ItemCode, s.QtyIN, io.ItemCode, io.MeasureUnit, s.Qty, s.BalQty, "
                                   "s.DcRowRem FROM DcIncomingsub s LEFT JOIN Item ii ON ii.ItemId = s.ItemIdIn "
                                   "LEFT JOIN Item io ON io.ItemId = s.ItemId WHERE s.DcId = ? ORDER BY s.SlNo"),
                    {dcId}, [&](const QSqlQuery& q) {
                        const double sl = q.value(0).toDouble();
                        const int n = lineOf(sl);
                        if (n < 1)
                            return;
                        while (r.lines.size() < n) {
                            DcInLine l;
                            l.slNo = int(r.lines.size()) + 1;
                            r.lines.append(l);
                        }
                        DcInLine& l = r.lines[n - 1];
                        if (isBalanceRow(sl)) {
                            l.codeOut = q.value(3).toString();
                            l.unitOut = q.value(4).toString();
                            l.qtyOut = Decimal::fromVariant(q.value(5)).qty();
                            l.balance = Decimal::fromVariant(q.value(6)).qty();
                        } else {
                            l.codeIn = q.value(1).toString();
                            l.qtyIn = Decimal::fromVariant(q.value(2)).qty();
                        }
                        l.remark = q.value(7).toString().trimmed();
                    });
    if (sql.failed() || !found) {
        if (error)
            *error = sql.failed() ? sql.error() : QStringLiteral("The DC no longer exists: another workstation may have deleted it.");
        return std::nullopt;
    }
    return r;
}

bool InwardDcs::hasReturns(int dcId, bool* ok)
{
    Sql sql(m_db);
    const bool found = sql.exists(QStringLiteral("SELECT 1 FROM DcIncomingsub WHERE DcId = ? AND ABS(BalQty - Qty) > 0.0005"), {dcId});
    if (ok)
        *ok = !sql.failed();
    return found;
}

// ---- checks ---------------------------------------------------------------------------

DcInRefusal InwardDcs::validate(const DcInEntry& e, DcInWrite mode, bool withReturns)
{
    std::optional<DcInRecord> stored;
    if (mode == DcInWrite::Modify && withReturns) {
        QString why;
        stored = load(e.dcId, &why);
        if (!stored)
            return unreadable(why);
    }
    if (e.custId <= 0)
        return refuse(F::Customer, QStringLiteral("Please Select a Customer....."));
    if (e.storeId <= 0)
        return refuse(F::Store, QStringLiteral("Please Select a Store from the list"));
    if (e.dcNo.trimmed().isEmpty())
        return refuse(F::DcNo, QStringLiteral("Enter the DC Number "));
    for (int i = 0; i < e.lines.size(); ++i) {
        const DcInEntryLine& l = e.lines[i];
        Quantity qi, qo;
        const bool zeroIn = quantityOk(l.qtyIn, &qi) && qi.isZero();
        const bool zeroOut = quantityOk(l.qtyOut, &qo) && qo.isZero();
        if (l.codeIn.trimmed().isEmpty() && l.codeOut.trimmed().isEmpty() && zeroIn && zeroOut)
            return cell(i, DcInField::CodeIn, QStringLiteral("Empty rows not allowed !!! (see SlNo. %1 )").arg(i + 1));
    }
    if (DcInRefusal r = lineRefusal(e, stored ? &*stored : nullptr); !r.ok())
        return r;
    if (e.lines.size() > 1) {
        // Each side holds an item once. Every line counts on both sides.
        for (bool in : {true, false}) {
            for (int i = 0; i < e.lines.size(); ++i) {
                const QString a = (in ? e.lines[i].codeIn : e.lines[i].codeOut).trimmed();
                for (int j = i + 1; !a.isEmpty() && j < e.lines.size(); ++j) {
                    if (a.compare((in ? e.lines[j].codeIn : e.lines[j].codeOut).trimmed(), Qt::CaseInsensitive) != 0)
                        continue;
                    DcInRefusal r = cell(0, in ? DcInField::CodeIn : DcInField::CodeOut,
                                         QStringLiteral("Duplication of  Part No./ Items is not allowed. ( Item - %1 ) SEE ROWS: %2 and  %3")
                                             .arg(in ? QStringLiteral("IN") : QStringLiteral("OUT"))
                                             .arg(i + 1)
                                             .arg(j + 1));
                    r.appTitle = true;
                    return r;
                }
            }
        }
    }
    const DcInEntryLine& first = e.lines.first();
    Quantity qi, qo;
    if (first.codeIn.trimmed().isEmpty() || first.codeOut.trimmed().isEmpty() || !quantityOk(first.qtyIn, &qi) || qi.isZero()
        || !quantityOk(first.qtyOut, &qo) || qo.isZero())
        return cell(0, DcInField::CodeIn, QStringLiteral("First Row of the DC should be filled completely ( slNo. 1 )!!!"));
    if (!e.costCentreValid)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    return duplicateNumberRefusal(e, mode);
}

DcInRefusal InwardDcs::lineRefusal(const DcInEntry& e, const DcInRecord* stored)
{
    if (e.lines.isEmpty())
        return refuse(F::Grid, QStringLiteral("Please Enter the item details by clicking the grid heading....."), MsgIcon::Information);
    const int a = lastFilled(e.lines, true);
    const int b = lastFilled(e.lines, false);
    for (int i = 0; i < a; ++i)
        if (e.lines[i].codeIn.trimmed().isEmpty())
            return cell(i, DcInField::CodeIn, QStringLiteral("Enter Incomplete 'Item Code/Part No. - IN' for the SlNo.%1").arg(i + 1));
    for (int i = 0; i < b; ++i)
        if (e.lines[i].codeOut.trimmed().isEmpty())
            return cell(i, DcInField::CodeOut, QStringLiteral("Enter Incomplete 'Item Code/Part No. - OUT' for the SlNo.%1").arg(i + 1));
    Sql sql(m_db);
    for (bool in : {true, false}) {
        const QString side = in ? QStringLiteral("IN") : QStringLiteral("OUT");
        for (int i = 0; i < (in ? a : b); ++i) {
            const DcInEntryLine& l = e.lines[i];
            const bool known = sql.exists(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {(in ? l.codeIn : l.codeOut).trimmed()});
            if (sql.failed())
                return unreadable(sql.error());
            if (!known)
                return cell(i, in ? DcInField::CodeIn : DcInField::CodeOut,
                            QStringLiteral("Enter valid 'Item Code/Part No. - %1' for the SlNo.%2").arg(side).arg(i + 1));
            Quantity q;
            if (!quantityOk(in ? l.qtyIn : l.qtyOut, &q) || q.isZero())
                return cell(i, in ? DcInField::QtyIn : DcInField::QtyOut,
                            QStringLiteral("Enter valid 'Item Code/Part No. - %1' Quantity for the SlNo.%2").arg(side).arg(i + 1));
            if (!in && stored)
                if (DcInRefusal r = returnedRule(i, l, *stored); !r.ok())
                    return r;
        }
    }
    for (int i = 0; i < e.lines.size(); ++i) {
        const DcInEntryLine& l = e.lines[i];
        Quantity q;
        if (l.codeIn.trimmed().isEmpty() && (!quantityOk(l.qtyIn, &q) || !q.isZero()))
            return cell(i, DcInField::CodeIn, QStringLiteral("Enter Incomplete 'Item Code/Part No. - IN' for the SlNo.%1").arg(i + 1));
        if (l.codeOut.trimmed().isEmpty() && (!quantityOk(l.qtyOut, &q) || !q.isZero()))
            return cell(i, DcInField::CodeOut, QStringLiteral("Enter valid 'Item Code/Part No. - OUT' for the SlNo.%1").arg(i + 1));
    }
    return {};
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
    Tx tx(m_db);
    if (!tx.ok()) {
        r.error = tx.error();
        return r;
    }
    std::optional<DcInRecord> stored;
    if (mode == DcInWrite::Modify) {
        stored = load(e.dcId, &r.error);
        if (!stored)
            return r;
        if (stored->hasReturns() != withReturns) {
            r.outcome = SaveResult::Outcome::Stale;
            return r;
        }
        if (frozen(*stored))
            r.refusal = refuse(F::None, frozenMessage());
        for (int i = 0; withReturns && r.refusal.ok() && i < e.lines.size(); ++i)
            r.refusal = returnedRule(i, e.lines[i], *stored);
    }
    if (r.refusal.ok())
        r.refusal = duplicateNumberRefusal(e, mode);
    stock::StockLedger ledger(m_db);
    const stock::DocRef doc{stock::StockDoc::LabourDcIn, stored ? stored->dcId : 0};
    // A rewrite takes the receipt back and posts it again; it cannot take back
    // material that other documents have already issued.
    if (r.refusal.ok() && stored && !withReturns && stored->storeAddId != 0 && ledger.ReceiptLotsDrawn(doc))
        r.refusal = refuse(F::None, issuedMessage(stored->dcNo));
    if (!r.refusal.ok()) {
        r.outcome = SaveResult::Outcome::Refused;
        return r;
    }
    if (!writeHeader(e, mode, withReturns ? &*stored : nullptr, r))
        return r;
    if (withReturns) {
        if (!updateBalances(e, *stored, r) || !recomputeTally(r.dcId, &r.error))
            return r;
    } else {
        if (stored) {
            const stock::PostResult undone = ledger.RemoveStockReceipt(doc);
            if (!undone.ok()) {
                r.error = undone.error;
                return r;
            }
            Sql sql(m_db);
            if (!sql.exec(QStringLiteral("DELETE FROM DcIncomingsub WHERE DcId = ?"), {r.dcId})) {
                r.error = sql.error();
                return r;
            }
        }
        if (!writeLines(e, r.dcId, r))
            return r;
        // A new DC gets a receipt while stock is linked; a rewritten one gets back
        // the receipt it had, and one saved without a receipt stays without one.
        const bool post = stored ? stored->storeAddId != 0 : stockLinked;
        r.stockSkipped = stored && stockLinked && stored->storeAddId == 0;
        if (post) {
            QList<stock::StockLine> lines;
            for (int i = 0; i < e.lines.size() && !e.lines[i].codeIn.trimmed().isEmpty(); ++i)
                lines.append({double(i + 1), 0, e.lines[i].codeIn.trimmed(), number(e.lines[i].qtyIn).qty(), std::nullopt});
            const stock::PostResult posted = ledger.PostStockReceipt({stock::StockDoc::LabourDcIn, r.dcId}, !stored,
                                                                     {e.storeId, e.costCntrId, e.custName, QStringLiteral(" ")}, lines);
            if (posted.status != stock::PostStatus::Posted) {
                r.error = posted.error.isEmpty() ? QStringLiteral("The stock receipt of the DC was not posted.") : posted.error;
                return r;
            }
            r.receiptId = posted.id;
        }
    }
    if (!tx.commit()) {
        r.error = tx.error();
        return r;
    }
    r.outcome = SaveResult::Outcome::Saved;
    return r;
}

// keep: a DC with returns keeps its customer, number, date and work order (DCs
// outwards drew it under them); its other header fields are saved as they stand.
bool InwardDcs::writeHeader(const DcInEntry& e, DcInWrite mode, const DcInRecord* keep, SaveResult& r)
{
    Sql sql(m_db);
    const int custId = keep ? keep->custId : e.custId;
    const QString dcNo = keep ? keep->dcNo.trimmed() : e.dcNo.trimmed();
    const QDate dcDate = keep ? keep->dcDate : e.dcDate;
    const QString poNo = keep ? keep->poNo : e.poNo.trimmed();
    const QDate poDate = keep ? keep->poDate : e.poDate;
    QVariantList values{custId,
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
                        int(e.lines.size()),
                        0};
    const QString columns = QStringLiteral("CustId, DcNo, DcDate, DcDateT, recdate, PONo, PODate, PODateT, Transport, VehicleNo, "
                                           "TransFrom, TransTo, DcRem, CostCntrId, StoreId, NoOfItems, DcTally");
    if (mode == DcInWrite::Modify) {
        if (keep)
            values[15] = int(keep->lines.size());  // no line can be added
        QStringList sets;
        for (const QString& c : columns.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        if (!sql.exec(QStringLiteral("UPDATE DcIncoming SET %1 WHERE DcId = ?").arg(sets.join(QStringLiteral(", "))), values << e.dcId)) {
            r.error = sql.error();
            return false;
        }
        if (sql.rowsAffected() != 1) {
            r.error = QStringLiteral("The DC no longer exists: another workstation may have deleted it.");
            return false;
        }
        r.dcId = e.dcId;
        return true;
    }
    const NewKey key = takeNewKey(m_db, QStringLiteral("DcIncoming"), QStringLiteral("DcId"));
    if (!key.ok()) {
        r.error = key.error;
        return false;
    }
    r.dcId = key.key;
    if (!sql.exec(QStringLiteral("INSERT INTO DcIncoming (DcId, %1, cancl, StoreAddId) VALUES (?%2, 0, 0)")
                      .arg(columns, QStringLiteral(", ?").repeated(int(values.size()))),
                  QVariantList{r.dcId} << values)) {
        r.error = sql.error();
        return false;
    }
    return true;
}

bool InwardDcs::writeLines(const DcInEntry& e, int dcId, SaveResult& r)
{
    Sql sql(m_db);
    for (bool in : {true, false}) {
        for (int i = 0; i < e.lines.size(); ++i) {
            const DcInEntryLine& l = e.lines[i];
            const QString code = (in ? l.codeIn : l.codeOut).trimmed();
            if (code.isEmpty())
                break;
            const QVariant itemId = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code});
            if (sql.failed() || itemId.isNull()) {
                r.error = sql.failed() ? sql.error() : QStringLiteral("Part No. '%1' no longer exists in the item master.").arg(code);
                return false;
            }
            const double qty = number(in ? l.qtyIn : l.qtyOut).qty().toDouble();
            const QString remark = l.remark.trimmed() + QLatin1Char(' ');
            const bool ok = in ? sql.exec(QStringLiteral("INSERT INTO DcIncomingsub (DcId, SlNo, ItemIdIn, QtyIN, Qty, BalQty, DcRowRem) "
                                                         "VALUES (?, ?, ?, ?, 0, 0, ?)"),
                                          {dcId, double(i + 1), itemId, qty, remark})
                               : sql.exec(QStringLiteral("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, QtyIN, Qty, BalQty, DcRowRem) "
                                                         "VALUES (?, ?, ?, 0, ?, ?, ?)"),
                                          {dcId, i + 1 + BalanceOffset, itemId, qty, qty, remark});
            if (!ok) {
                r.error = sql.error();
                return false;
            }
        }
    }
    return true;
}

bool InwardDcs::updateBalances(const DcInEntry& e, const DcInRecord& stored, SaveResult& r)
{
    Sql sql(m_db);
    for (int i = 0; i < e.lines.size() && i < stored.lines.size(); ++i) {
        const DcInLine& s = stored.lines[i];
        if (!s.hasOut())
            continue;
        const Quantity qty = number(e.lines[i].qtyOut).qty();
        const QString remark = e.lines[i].remark.trimmed();
        if (!sql.exec(QStringLiteral("UPDATE DcIncomingsub SET BalQty = ?, Qty = ?, DcRowRem = ? WHERE DcId = ? "
                                     "AND ABS(SlNo - ?) < 0.004"),
                      {(qty - s.returned()).toDouble(), qty.toDouble(), remark.isEmpty() ? QStringLiteral(" ") : remark,
                       stored.dcId, i + 1 + BalanceOffset})) {
            r.error = sql.error();
            return false;
        }
    }
    return true;
}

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

// ---- cancel, delete -------------------------------------------------------------------------

bool InwardDcs::setCancelled(int dcId, bool cancelled, QString* error)
{
    Tx tx(m_db);
    Sql sql(m_db);
    QString why;
    if (!tx.ok())
        why = tx.error();
    else if (!sql.exec(QStringLiteral("UPDATE DcIncoming SET cancl = ? WHERE DcId = ?"), {cancelled ? 1 : 0, dcId}))
        why = sql.error();
    else if (sql.rowsAffected() != 1)
        why = QStringLiteral("The DC no longer exists: another workstation may have deleted it.");
    else if (!tx.commit())
        why = tx.error();
    if (error)
        *error = why;
    return why.isEmpty();
}

InwardDcs::DeleteResult InwardDcs::remove(int dcId, bool stockLinked)
{
    DeleteResult r;
    Tx tx(m_db);
    if (!tx.ok()) {
        r.message = tx.error();
        return r;
    }
    const std::optional<DcInRecord> stored = load(dcId, &r.message);
    if (!stored)
        return r;
    stock::StockLedger ledger(m_db);
    const stock::DocRef doc{stock::StockDoc::LabourDcIn, dcId};
    if (frozen(*stored)) {
        r.outcome = DeleteResult::Outcome::Refused;
        r.message = frozenMessage();
        return r;
    }
    if (stored->hasReturns()) {
        r.outcome = DeleteResult::Outcome::Refused;
        r.message = QStringLiteral("You cannot delete this DC , since some Finished items has been returned back to the customer : %1 !!!")
                        .arg(stored->custName);
        return r;
    }
    if (stored->storeAddId != 0 && ledger.ReceiptLotsDrawn(doc)) {
        r.outcome = DeleteResult::Outcome::Refused;
        r.message = issuedMessage(stored->dcNo);
        return r;
    }
    const stock::PostResult undone = ledger.RemoveStockReceipt(doc);
    Sql sql(m_db);
    if (!undone.ok())
        r.message = undone.error;
    else if (!sql.exec(QStringLiteral("DELETE FROM DcIncomingsub WHERE DcId = ?"), {dcId})
             || !sql.exec(QStringLiteral("DELETE FROM DcIncoming WHERE DcId = ?"), {dcId}))
        r.message = sql.error();
    else if (sql.rowsAffected() != 1)
        r.message = QStringLiteral("The DC no longer exists: another workstation may have deleted it.");
    else if (retireKey(m_db, QStringLiteral("DcIncoming"), dcId, &r.message) && !tx.commit())
        r.message = tx.error();
    if (!r.message.isEmpty())
        return r;
    r.stockSkipped = stockLinked && stored->storeAddId == 0;
    r.outcome = DeleteResult::Outcome::Deleted;
    return r;
}

} // namespace velto
