#include "documents/mfgpo.h"
#include "core/platform/textnumber.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"
#include "core/platform/sql.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace velto {

namespace {

const QString kDone = QStringLiteral("Some transactions has been made already with this purchase order!!! ");

using orders::blankForEmpty;
using orders::cellRefusal;
using orders::dateOrNull;
using orders::dmy;
using orders::isoDate;
using orders::refuse;
using orders::unreadable;

// Open balances differ from quantities by more than rounding noise of stored doubles.
const QString kDeliveredLine = QStringLiteral("ABS(QtyToSend - Qty) > 0.0005");
const QString kReceivedLine = QStringLiteral("ABS(QtyToReci - Qty) > 0.0005");

// Products the exact decimal type holds (its range ends near 9.2 million million).
bool productFits(Decimal a, Decimal b) { return (a * b).isValid(); }

} // namespace

// ---- records ------------------------------------------------------------------------

Money MfgPoLine::amount() const { return orders::lineAmount(qty, rate, discount); }

bool MfgPoRecord::hasDeliveries() const
{
    for (const MfgPoLine& l : lines)
        if (!l.delivered().isZero() || !l.received().isZero())
            return true;
    return false;
}

const MfgPoLine* MfgPoRecord::line(int slNo) const
{
    for (const MfgPoLine& l : lines)
        if (l.slNo == slNo)
            return &l;
    return nullptr;
}

Decimal CustomerOrders::entryNumber(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return Decimal();
    }
    const Decimal d = parseNumber(t, Blank::Refused);
    if (ok)
        *ok = d.isValid();
    return d;
}

QDate CustomerOrders::entryDate(const QString& text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

QString CustomerOrders::q(QString sql) const
{
    const OrderTables& t = orderTables(m_kind);
    return sql.replace(QLatin1String("{po}"), QLatin1String(t.orders)).replace(QLatin1String("{sub}"), QLatin1String(t.lines));
}

// ---- reads --------------------------------------------------------------------------

int CustomerOrders::proposedId() { return MaxPlusOneKey(m_db, q(QStringLiteral("{po}")), QStringLiteral("POId")).key; }

int CustomerOrders::proposedFollowUpNo()
{
    Sql sql(m_db);
    const QVariant v = sql.scalar(q(QStringLiteral("SELECT MAX(CAST(MfgPOFollowupNo AS INTEGER)) FROM {po}")));
    return sql.failed() ? 0 : v.toInt() + 1;
}

bool CustomerOrders::reTrkRejDefault()
{
    Sql sql(m_db);
    return sql.exists(QStringLiteral("SELECT 1 FROM Misc WHERE ReTrkRejMfgSale <> 0"));
}

QList<int> CustomerOrders::orderIds(bool* ok) { return orders::orderIds(m_db, m_kind, ok); }

std::optional<MfgPoRecord> CustomerOrders::load(int poId, QString* error)
{
    Sql sql(m_db);
    MfgPoRecord r;
    bool found = false;
    // Work orders have no rejection re-tracking, taxes or currency.
    const QString customerOnly = labour() ? QStringLiteral("0, p.POTally, p.cancl, p.CostCntrId, p.Remark, p.payTerm, 0, 0, "
                                                           "p.PurchVal, 0, 0")
                                          : QStringLiteral("p.ReTrkRej, p.POTally, p.cancl, p.CostCntrId, p.Remark, p.payTerm, "
                                                           "p.TINperc, p.CSTperc, p.PurchVal, p.CurrId, p.TodayVal");
    sql.forEach(q(QStringLiteral("SELECT p.POId, p.CustId, c.CustName, p.PONo, p.PODateT, p.PODate, p.ValidFrom, p.ValidTo, "
                                 "p.IsOpenPO, p.IsSchPO, %1, p.NoOfItems, p.FollowUpDate, "
                                 "p.MfgPOFollowupNo FROM {po} p LEFT JOIN Customer c ON c.CustId = p.CustId WHERE p.POId = ?")
                      .arg(customerOnly)),
                {poId}, [&](const QSqlQuery& q) {
                    found = true;
                    r.poId = q.value(0).toInt();
                    r.custId = q.value(1).toInt();
                    r.custName = q.value(2).toString();
                    r.poNo = q.value(3).toString();
                    r.poDate = storedDate(q.value(4));
                    if (!r.poDate.isValid())
                        r.poDate = storedDate(q.value(5));
                    r.validFrom = storedDate(q.value(6));
                    r.validTo = storedDate(q.value(7));
                    r.isOpen = q.value(8).toInt() != 0;
                    r.isScheduled = q.value(9).toInt() != 0;
                    r.reTrkRej = q.value(10).toInt() != 0;
                    r.tallied = q.value(11).toInt() != 0;
                    r.cancelled = q.value(12).toInt() != 0;
                    r.costCntrId = q.value(13).toInt();
                    r.remark = q.value(14).toString().trimmed();
                    r.payTerm = q.value(15).toString().trimmed();
                    r.tinPerc = Decimal::fromVariant(q.value(16));
                    r.cstPerc = Decimal::fromVariant(q.value(17));
                    r.value = Decimal::fromVariant(q.value(18)).money();
                    r.currId = q.value(19).toInt();
                    r.todayVal = Decimal::fromVariant(q.value(20));
                    r.noOfItems = q.value(21).toInt();
                    r.followUpDate = storedDate(q.value(22));
                    r.followUpNo = q.value(23).toInt();
                });
    if (!sql.failed() && found)
        sql.forEach(q(QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, i.ItemName, s.UOM, s.Qty, s.Rate, s.Discount, "
                                     "s.QtyToSend, s.duedate, %1 FROM {sub} s LEFT JOIN Item i ON i.ItemId = s.ItemId "
                                     "WHERE s.POId = ? ORDER BY s.SlNo")
                          .arg(labour() ? QStringLiteral("s.QtyToReci") : QStringLiteral("s.Qty"))),
                    {poId}, [&](const QSqlQuery& q) {
                        MfgPoLine l;
                        l.slNo = q.value(0).toInt();
                        l.itemId = q.value(1).toInt();
                        l.itemCode = q.value(2).toString();
                        l.itemName = q.value(3).toString();
                        l.uom = q.value(4).toString();
                        l.qty = Decimal::fromVariant(q.value(5)).qty();
                        l.rate = Decimal::fromVariant(q.value(6));
                        l.discount = Decimal::fromVariant(q.value(7));
                        l.qtyToSend = Decimal::fromVariant(q.value(8)).qty();
                        l.dueDate = storedDate(q.value(9));
                        l.qtyToReci = Decimal::fromVariant(q.value(10)).qty();
                        r.lines.append(l);
                    });
    if (sql.failed() || !found) {
        if (error)
            *error = sql.failed() ? sql.error() : QStringLiteral("The order no longer exists: another workstation may have deleted it.");
        return std::nullopt;
    }
    return r;
}

bool CustomerOrders::hasDeliveries(int poId, bool* ok)
{
    Sql sql(m_db);
    const QString delivered = labour() ? QStringLiteral("(%1 OR %2)").arg(kDeliveredLine, kReceivedLine) : kDeliveredLine;
    const bool found = sql.exists(q(QStringLiteral("SELECT 1 FROM {sub} WHERE POId = ? AND ")) + delivered, {poId});
    if (ok)
        *ok = !sql.failed();
    return found;
}

bool CustomerOrders::challanNames(const QString& poNo, int custId, bool* ok)
{
    Sql sql(m_db);
    const QString namer = labour() ? QStringLiteral("DcIncoming") : QStringLiteral("DcInv");
    const bool found = sql.exists(QStringLiteral("SELECT 1 FROM %1 WHERE PONo = ? AND CustId = ?").arg(namer), {poNo.trimmed(), custId});
    if (ok)
        *ok = !sql.failed();
    return found;
}

QList<int> CustomerOrders::findByNumber(const QString& poNo, bool* ok)
{
    QList<int> ids;
    Sql sql(m_db);
    const bool good = sql.forEach(q(QStringLiteral("SELECT POId FROM {po} WHERE PONo = ? ORDER BY POId")), {poNo.trimmed()},
                                  [&](const QSqlQuery& q) { ids.append(q.value(0).toInt()); });
    if (ok)
        *ok = good;
    return ids;
}

int CustomerOrders::findByNumber(const QString& poNo, int custId, bool* ok)
{
    Sql sql(m_db);
    const QVariant v = sql.scalar(q(QStringLiteral("SELECT POId FROM {po} WHERE PONo = ? AND CustId = ? ORDER BY POId")),
                                  {poNo.trimmed(), custId});
    if (ok)
        *ok = !sql.failed();
    return v.toInt();
}

// ---- checks -------------------------------------------------------------------------

PoRefusal CustomerOrders::validate(const MfgPoEntry& e, PoWrite mode, bool knownDeliveries)
{
    std::optional<MfgPoRecord> stored;
    bool named = false;
    if (mode == PoWrite::Modify) {
        QString why;
        stored = load(e.poId, &why);
        if (!stored)
            return unreadable(why);
        bool ok = false;
        named = challanNames(stored->poNo, stored->custId, &ok);
        if (!ok)
            return unreadable(QStringLiteral("Challans of the order could not be read."));
    }
    using F = PoRefusal::Focus;
    if (named)
        if (PoRefusal r = namedRule(NamedRule::OpenFlag, e, *stored); !r.ok())
            return r;
    if (e.custId <= 0)
        return refuse(F::Customer, labour() ? QStringLiteral("Please Select a Customer.....") : QStringLiteral("Please Select a Customer ....."),
                      MsgIcon::Critical);
    if (e.poNo.trimmed().isEmpty())
        return refuse(F::PoNo, labour() ? QStringLiteral("Enter the Work Order Number..... ") : QStringLiteral("Enter the Purchase Order Number..... "),
                      MsgIcon::Critical);
    if (named)
        if (PoRefusal r = namedRule(NamedRule::Identity, e, *stored); !r.ok())
            return r;
    if (!e.costCentreValid)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    if (!labour() && e.currId <= 0)
        return refuse(F::Currency, QStringLiteral("Please Select an existing Currency Name...."), MsgIcon::Question);
    if (!e.isScheduled) {
        for (int i = 0; i < e.lines.size(); ++i) {
            const QString a = e.lines[i].code.trimmed();
            for (int j = i + 1; j < e.lines.size(); ++j) {
                // Item codes name one item whatever their letter case.
                if (a.compare(e.lines[j].code.trimmed(), Qt::CaseInsensitive) == 0) {
                    PoRefusal r = cellRefusal(0, knownDeliveries && mode == PoWrite::Modify ? PoField::Qty : PoField::Code,
                                              QStringLiteral("Duplication of  Part No./ Items is not allowed. SEE ROWS: %1 and  %2")
                                                  .arg(i + 1)
                                                  .arg(j + 1),
                                              MsgIcon::Critical);
                    r.appTitle = true;
                    return r;
                }
            }
        }
    }
    if (PoRefusal r = lineRefusal(e, knownDeliveries && mode == PoWrite::Modify, stored ? &*stored : nullptr); !r.ok())
        return r;
    if (named)
        if (PoRefusal r = namedRule(NamedRule::ReTrkRej, e, *stored); !r.ok())
            return r;
    bool valueOk = false;
    const Decimal value = entryNumber(e.value, &valueOk);
    if (!e.isOpen && (!valueOk || value.isZero() || value.isNegative()))
        return refuse(F::Value,
                      QStringLiteral("Enter the purchase Order Value!!! \n Double Click the box to obtain value from the system"),
                      MsgIcon::Information);
    return duplicateNumberRefusal(e, mode);
}

// Once a challan names the order (by its number and customer), the order keeps its
// customer and number (the challans find it by them; the number changes only
// through the order-number change, which rewrites the challans as well), stays an
// open order or a drawn one, and keeps its rejection re-tracking.
PoRefusal CustomerOrders::namedRule(NamedRule rule, const MfgPoEntry& e, const MfgPoRecord& stored)
{
    using F = PoRefusal::Focus;
    switch (rule) {
    case NamedRule::OpenFlag:
        if (stored.isOpen == e.isOpen)
            return {};
        return refuse(F::OpenPo,
                      kDone + QStringLiteral("\n Now you cannot change this OPEN PO Status' !!!\nChange it by ")
                          + (stored.isOpen ? QStringLiteral("  adding a tick mark to it.")
                                           : QStringLiteral(" removing the tick mark from it.")),
                      MsgIcon::Information);
    case NamedRule::Identity:
        if (e.custId != stored.custId)
            return refuse(F::Customer, kDone + QStringLiteral("\n Now you cannot change the Customer of this purchase order !!!"),
                          MsgIcon::Information);
        if (e.poNo.trimmed().compare(stored.poNo.trimmed(), Qt::CaseInsensitive) != 0)
            return refuse(F::PoNo,
                          kDone + QStringLiteral("\n Now you cannot change the PO No. here !!!\nPress F12 to change the PO No."),
                          MsgIcon::Information);
        return {};
    case NamedRule::ReTrkRej:
        if (stored.reTrkRej == e.reTrkRej)
            return {};
        return refuse(F::ReTrkRej,
                      kDone + QStringLiteral("\n Now you should not change the 'Rejections Re-Tracking with this PO Required' !!!"
                                             "\nChange it by ")
                          + (e.reTrkRej ? QStringLiteral(" removing the tick mark from it.")
                                        : QStringLiteral(" adding a tick mark to it.")),
                      MsgIcon::Information);
    }
    return {};
}

// A saved line's quantity may not fall below what was already delivered; the cell
// is set back to the delivered quantity.
PoRefusal CustomerOrders::deliveredRule(int line, const MfgPoEntryLine& l, const MfgPoRecord& stored, bool labour)
{
    const MfgPoLine* s = stored.line(int(entryNumber(l.slNo).toDouble()));
    // A customer order's floor is what was delivered on the line. A work order's is
    // what was received or delivered, whichever is more: below what went back to the
    // customer the line would owe a negative quantity.
    const Quantity floor = !s ? Quantity() : !labour ? s->delivered() : std::max(s->received(), s->delivered());
    if (!s || entryNumber(l.qty).qty() >= floor)
        return {};
    const QString text = labour ? QStringLiteral("Since %1 %2 of '%3' has been received Already from Customer, \n Qty should be "
                                                 "greater or equal to %1")
                                : QStringLiteral("Since %1 %2 of '%3' has been sent to Customer Already, \n Qty should be "
                                                 "greater or equal to %1");
    PoRefusal r = cellRefusal(line, PoField::Qty, text.arg(floor.toPlainString(), l.unit.trimmed(), l.code.trimmed()),
                              MsgIcon::Critical);
    r.resetCell = floor.toPlainString();
    return r;
}

PoRefusal CustomerOrders::lineRefusal(const MfgPoEntry& e, bool knownDeliveries, const MfgPoRecord* stored)
{
    if (e.lines.isEmpty())
        return refuse(PoRefusal::Focus::Grid,
                      labour() ? QStringLiteral("Please Enter the item details by clicking the grid heading.....")
                               : QStringLiteral("Please Enter the Item details by clicking the grid heading..."),
                      MsgIcon::Information);
    const QString badCode = QStringLiteral("Enter a Valid  Part No./Item Code  for the SlNo.");
    Sql sql(m_db);
    for (int i = 0; i < e.lines.size(); ++i) {
        const MfgPoEntryLine& l = e.lines[i];
        const QString sl = l.slNo.trimmed();
        const QString code = l.code.trimmed();
        if (code.isEmpty())
            return cellRefusal(i, PoField::Code,
                               (labour() ? badCode : QStringLiteral("Enter a Valid Item Code/Part No. for the SlNo. .....")) + sl,
                               MsgIcon::Critical);
        const bool item = sql.exists(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {code});
        if (sql.failed())
            return unreadable(sql.error());
        if (!item && labour())
            return cellRefusal(i, PoField::Code, badCode + sl, MsgIcon::Critical);
        if (!item)
            return cellRefusal(i, PoField::Code, QStringLiteral("Part No. does not exist ... !!!"), MsgIcon::Information);
        if (l.name.trimmed().isEmpty())
            return cellRefusal(i, PoField::Name, QStringLiteral("Enter Item/Component Name for the SlNo. ") + sl,
                               MsgIcon::Critical);
        const QString unit = l.unit.trimmed();
        const bool unitKnown = !unit.isEmpty() && sql.exists(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {unit});
        if (sql.failed())
            return unreadable(sql.error());
        if (!unitKnown)
            return cellRefusal(i, PoField::Unit,
                               QStringLiteral("Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form \n eg., Kg for "
                                              "Kilograms, Nos for Numbers etc.\n for the SlNo.")
                                   + sl,
                               MsgIcon::Critical);
        bool qtyOk = false, rateOk = false;
        const Quantity qty = entryNumber(l.qty, &qtyOk);
        const Money rate = entryNumber(l.rate, &rateOk);
        if (!qtyOk || qty.isNegative() || (qty.isZero() && !e.isOpen) || !productFits(qty, rate))
            return cellRefusal(i, PoField::Qty,
                               labour() ? QStringLiteral("Enter the Valid Qty  ") : QStringLiteral("Enter the Valid Qty ..... "),
                               MsgIcon::Critical);
        if (!e.isOpen && knownDeliveries && stored)
            if (PoRefusal r = deliveredRule(i, l, *stored, labour()); !r.ok())
                return r;
        if (!rateOk || rate.isNegative() || rate.isZero())
            return cellRefusal(i, PoField::Rate, QStringLiteral("Enter the Valid Rate "), MsgIcon::Critical);
        bool discOk = false;
        const Decimal disc = entryNumber(l.disc, &discOk);
        if (!discOk || disc.isNegative() || disc > Decimal(100))
            return cellRefusal(i, PoField::Disc, QStringLiteral("Enter the Valid Disc% "), MsgIcon::Critical);
    }
    return {};
}

PoRefusal CustomerOrders::duplicateNumberRefusal(const MfgPoEntry& e, PoWrite mode)
{
    Sql sql(m_db);
    const bool taken = mode == PoWrite::New
                           ? sql.exists(q(QStringLiteral("SELECT 1 FROM {po} WHERE PONo = ? AND CustId = ?")), {e.poNo.trimmed(), e.custId})
                           : sql.exists(q(QStringLiteral("SELECT 1 FROM {po} WHERE PONo = ? AND CustId = ? AND POId <> ?")),
                                        {e.poNo.trimmed(), e.custId, e.poId});
    if (sql.failed())
        return unreadable(sql.error());
    if (!taken)
        return {};
    return refuse(PoRefusal::Focus::Customer,
                  mode == PoWrite::New && !labour() ? QStringLiteral(" A Record with same Order No. already exist.....")
                                       : QStringLiteral(" A Record with same Order No. already exist..."),
                  MsgIcon::Critical);
}

// ---- Save and Modify ---------------------------------------------------------------

CustomerOrders::SaveResult CustomerOrders::save(const MfgPoEntry& e, PoWrite mode, bool knownDeliveries)
{
    SaveResult r;
    Tx tx(m_db);
    if (!tx.ok()) {
        r.error = tx.error();
        return r;
    }
    std::optional<MfgPoRecord> stored;
    bool deliveries = false;
    if (mode == PoWrite::Modify) {
        stored = load(e.poId, &r.error);
        if (!stored)
            return r;
        deliveries = stored->hasDeliveries();
        if (deliveries != knownDeliveries) {
            r.outcome = SaveResult::Outcome::Stale;
            return r;
        }
        // What another workstation may have changed since the checks ran: a challan
        // that now names the order, or delivered more of it.
        bool ok = false;
        const bool named = challanNames(stored->poNo, stored->custId, &ok);
        if (!ok) {
            r.error = QStringLiteral("Challans of the order could not be read.");
            return r;
        }
        for (NamedRule rule : {NamedRule::OpenFlag, NamedRule::Identity, NamedRule::ReTrkRej})
            if (named && r.refusal.ok())
                r.refusal = namedRule(rule, e, *stored);
        for (int i = 0; deliveries && !e.isOpen && r.refusal.ok() && i < e.lines.size(); ++i)
            r.refusal = deliveredRule(i, e.lines[i], *stored, labour());
    }
    if (r.refusal.ok())
        r.refusal = duplicateNumberRefusal(e, mode);
    if (!r.refusal.ok()) {
        r.outcome = SaveResult::Outcome::Refused;
        return r;
    }
    if (!writeHeader(e, mode, r))
        return r;
    const bool lines = deliveries ? updateLinesAfterDeliveries(e, *stored, r) : writeLines(e, r.poId, mode == PoWrite::Modify, r);
    if (!lines)
        return r;
    if (!tx.commit()) {
        r.error = tx.error();
        return r;
    }
    r.outcome = SaveResult::Outcome::Saved;
    return r;
}

bool CustomerOrders::writeHeader(const MfgPoEntry& e, PoWrite mode, SaveResult& r)
{
    Sql sql(m_db);
    QVariantList values{
        e.custId,
        e.poNo.trimmed(),
        dmy(e.poDate),
        isoDate(e.poDate),
        dmy(e.validFrom),
        dmy(e.validTo),
        e.isOpen ? 1 : 0,
        e.isScheduled ? 1 : 0,
        e.costCntrId,
        blankForEmpty(e.remark),
        blankForEmpty(e.payTerm),
        entryNumber(e.tinPerc).toDouble(),
        entryNumber(e.cstPerc).toDouble(),
        entryNumber(e.value).money().toDouble(),
        e.currId,
        entryNumber(e.todayVal).rounded(2).toDouble(),
        int(e.lines.size()),
        e.reTrkRej ? 1 : 0,
    };
    QString columns = QStringLiteral("CustId, PONo, PODate, PODateT, ValidFrom, ValidTo, IsOpenPO, IsSchPO, CostCntrId, "
                                     "Remark, payTerm, TINperc, CSTperc, PurchVal, CurrId, TodayVal, NoOfItems, ReTrkRej");
    if (labour()) {
        // A work order has no taxes, currency or rejection re-tracking.
        values = {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8],
                  values[9], values[10], values[13], values[16]};
        columns = QStringLiteral("CustId, PONo, PODate, PODateT, ValidFrom, ValidTo, IsOpenPO, IsSchPO, CostCntrId, "
                                 "Remark, payTerm, PurchVal, NoOfItems");
    }
    if (mode == PoWrite::Modify) {
        QStringList sets;
        for (const QString& c : columns.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        if (!sql.exec(q(QStringLiteral("UPDATE {po} SET %1 WHERE POId = ?")).arg(sets.join(QStringLiteral(", "))),
                      QVariantList(values) << e.poId)) {
            r.error = sql.error();
            return false;
        }
        if (sql.rowsAffected() != 1) {
            r.error = orders::OrderGone;
            return false;
        }
        r.poId = e.poId;
        return true;
    }
    const NewKey key = takeNewKey(m_db, q(QStringLiteral("{po}")), QStringLiteral("POId"));
    if (!key.ok()) {
        r.error = key.error;
        return false;
    }
    r.poId = key.key;
    if (e.followUp) {
        // Follow-up numbers run on across the years; orders without a chart hold 0.
        const QVariant max = sql.scalar(q(QStringLiteral("SELECT MAX(CAST(MfgPOFollowupNo AS INTEGER)) FROM {po}")));
        if (sql.failed()) {
            r.error = sql.error();
            return false;
        }
        r.followUpNo = max.toInt() + 1;
    }
    QVariantList params{r.poId};
    params << values << isoDate(Clock::today()) << r.followUpNo << 0 << 0;
    if (!sql.exec(q(QStringLiteral("INSERT INTO {po} (POId, %1, FollowUpDate, MfgPOFollowupNo, POTally, cancl) "
                                   "VALUES (?%2)"))
                      .arg(columns, QStringLiteral(", ?").repeated(int(values.size()) + 4)),
                  params)) {
        r.error = sql.error();
        return false;
    }
    return true;
}

bool CustomerOrders::writeLines(const MfgPoEntry& e, int poId, bool replace, SaveResult& r)
{
    Sql sql(m_db);
    if (replace && !sql.exec(q(QStringLiteral("DELETE FROM {sub} WHERE POId = ?")), {poId})) {
        r.error = sql.error();
        return false;
    }
    for (const MfgPoEntryLine& l : e.lines) {
        const QVariant itemId = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {l.code.trimmed()});
        if (sql.failed() || itemId.isNull()) {
            r.error = sql.failed() ? sql.error()
                                   : QStringLiteral("Part No. '%1' no longer exists in the item master.").arg(l.code.trimmed());
            return false;
        }
        const Quantity qty = entryNumber(l.qty).qty();
        QVariantList values{poId, entryNumber(l.slNo).toDouble(), itemId, l.unit.trimmed(), qty.toDouble(),
                            entryNumber(l.rate).toDouble(), entryNumber(l.disc).toDouble(), qty.toDouble(),
                            dateOrNull(entryDate(l.dueDate))};
        if (labour())
            values << qty.toDouble();  // still to receive
        if (!sql.exec(q(QStringLiteral("INSERT INTO {sub} (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend, duedate%1) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?%2)"))
                          .arg(labour() ? QStringLiteral(", QtyToReci") : QString(), labour() ? QStringLiteral(", ?") : QString()),
                      values)) {
            r.error = sql.error();
            return false;
        }
    }
    return true;
}

bool CustomerOrders::updateLinesAfterDeliveries(const MfgPoEntry& e, const MfgPoRecord& stored, SaveResult& r)
{
    Sql sql(m_db);
    MfgPoEntry added = e;
    added.lines.clear();
    for (const MfgPoEntryLine& l : e.lines) {
        const int slNo = int(entryNumber(l.slNo).toDouble());
        const Quantity qty = entryNumber(l.qty).qty();
        const QDate due = entryDate(l.dueDate);
        if (const MfgPoLine* s = stored.line(slNo)) {
            // The open balance becomes the new quantity less what was delivered.
            // The open balances are re-read inside this transaction (stored), so
            // deliveries made by other workstations stay counted.
            if (!sql.exec(q(QStringLiteral("UPDATE {sub} SET QtyToSend = ?, Qty = ?, Rate = ?, Discount = ?, "
                                           "duedate = COALESCE(?, duedate)%1 WHERE POId = ? AND SlNo = ?"))
                              .arg(labour() ? QStringLiteral(", QtyToReci = ?") : QString()),
                          labour() ? QVariantList{(qty - s->delivered()).toDouble(), qty.toDouble(), entryNumber(l.rate).toDouble(),
                                                  entryNumber(l.disc).toDouble(), dateOrNull(due), (qty - s->received()).toDouble(),
                                                  stored.poId, slNo}
                                   : QVariantList{(qty - s->delivered()).toDouble(), qty.toDouble(), entryNumber(l.rate).toDouble(),
                                                  entryNumber(l.disc).toDouble(), dateOrNull(due), stored.poId, slNo})) {
                r.error = sql.error();
                return false;
            }
            continue;
        }
        // A line added to an order with deliveries: the item master takes the name
        // and unit typed on the order.
        if (!sql.exec(QStringLiteral("UPDATE Item SET ItemName = ?, MeasureUnit = ? WHERE ItemCode = ?"),
                      {l.name.trimmed(), l.unit.trimmed(), l.code.trimmed()})) {
            r.error = sql.error();
            return false;
        }
        added.lines.append(l);
    }
    return writeLines(added, stored.poId, false, r) && OrderDraw(m_db, m_kind).settleTally(stored.poId, &r.error);
}

// ---- cancel, revert, delete --------------------------------------------------------------

bool CustomerOrders::setCancelled(int poId, bool cancelled, QString* error)
{
    return orders::setCancelled(m_db, m_kind, poId, cancelled, error);
}

CustomerOrders::DeleteOutcome CustomerOrders::remove(int poId, QString* error)
{
    Tx tx(m_db);
    Sql sql(m_db);
    QString why;
    if (!tx.ok()) {
        why = tx.error();
    } else {
        bool ok = false;
        if (hasDeliveries(poId, &ok))
            return DeleteOutcome::HasDeliveries;
        // A document that drew the order, even one whose draw was given back in full,
        // still needs its lines to be undone.
        bool named = ok && OrderDraw(m_db, m_kind).named(poId, &ok);
        if (ok && !named && labour()) {
            // DCs inwards find their work order by its number and customer.
            const QVariant n = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM DcIncoming d JOIN LabPO p ON p.PONo = d.PONo "
                                                         "AND p.CustId = d.CustId WHERE p.POId = ?"),
                                          {poId});
            ok = !sql.failed();
            named = n.toInt() > 0;
        }
        if (named)
            return DeleteOutcome::HasDeliveries;
        if (!ok)
            why = QStringLiteral("The deliveries of the order could not be read.");
        else if (why = orders::deleteOrderRows(m_db, m_kind, poId); why.isEmpty() && !tx.commit())
            why = tx.error();
    }
    if (error)
        *error = why;
    return why.isEmpty() ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

} // namespace velto
