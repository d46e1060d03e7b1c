/*
 * Reads, checks, saves and guards the deletion of two kinds of order, customer purchase orders and
 * labour work orders, with labour() choosing columns, wording and rules. A save builds one Steps
 * object, which carries the stored order and the items and units found by the checks on to the
 * writes. validate runs the same check without writing. Challans and other documents refer to an
 * order by its number and customer, not by its id, and many of the refusals here keep that pair
 * intact. Most reads report failure through an ok flag or an error text, which must be looked at
 * before the result is believed.
 */
#include "documents/mfgpo.h"
#include "core/platform/textnumber.h"

#include "core/platform/dates.h"
#include "core/platform/masterrefs.h"
#include "core/platform/platform.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"
#include "core/platform/sql.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace velto {

namespace {

using orders::blankForEmpty, orders::cellRefusal, orders::dateOrNull, orders::dmy, orders::isoDate, orders::refuse,
    orders::unreadable;

} // namespace

// ---- records ------------------------------------------------------------------------

Money MfgPoLine::amount() const { return orders::lineAmount(qty, rate, discount); }

// For a customer order load fills qtyToReci with the ordered quantity, so there just qtyToSend can
// show a delivery. A work order counts as drawn through either balance.
bool MfgPoRecord::hasDeliveries() const { return orders::anyLineDrawn(lines, &MfgPoLine::qtyToSend, &MfgPoLine::qtyToReci); }

const MfgPoLine* MfgPoRecord::line(int slNo) const { return orders::lineOf(lines, slNo); }

// A blank is a good zero, while text that is no number gives an invalid Decimal and *ok false. So
// "" gives 0 with ok true, and a caller that needs a value above zero must test for that itself.
// Callers that pass no ok rely on the checks made earlier.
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

QDate CustomerOrders::entryDate(const QString& text) { return typedDate(text); }

// A work order's lines keep two open balances, still to send and still to receive; a customer
// order's keep the first alone. insertLines and rewriteLine set the same columns, so a balance
// added here has to be set there too.
CustomerOrders::CustomerOrders(QSqlDatabase db, OrderKind kind)
    : OrderFamily(std::move(db),
                  kind == OrderKind::Labour
                      ? Rules{kind, {"QtyToSend", "QtyToReci"}, QStringLiteral("Challans of the order could not be read."),
                              QStringLiteral("The deliveries of the order could not be read."), QStringLiteral("\n")}
                      : Rules{kind, {"QtyToSend"}, QStringLiteral("Challans of the order could not be read."),
                              QStringLiteral("The deliveries of the order could not be read."), QStringLiteral("\n")})
{
}

// ---- reads --------------------------------------------------------------------------

int CustomerOrders::proposedFollowUpNo()
{
    // This is a proposal for the screen. writeHeader reads the maximum again at the save, so the
    // number stored can be higher than the one shown.
    Sql sql(m_db);
    // The cast makes the maximum numeric; compared as text, "9" would come after "10" and the next
    // number would be 10 again.
    const QVariant v = sql.scalar(q(QStringLiteral("SELECT MAX(CAST(MfgPOFollowupNo AS INTEGER)) FROM {po}")));
    // An empty table gives a null maximum and so the number 1, which leaves 0 free to mean that
    // the read failed.
    return sql.failed() ? 0 : v.toInt() + 1;
}

// On as soon as one Misc row holds a value other than 0. A null does not satisfy the comparison,
// so an unset value counts as off.
bool CustomerOrders::reTrkRejDefault()
{
    Sql sql(m_db);
    return sql.exists(QStringLiteral("SELECT 1 FROM Misc WHERE ReTrkRejMfgSale <> 0"));
}

// Both kinds are read by one row reader with fixed positions. The part that differs has eleven
// columns for either kind, positions 10 to 20, with zeros where a work order has none; a column
// added for one kind needs a stand-by in the other, or all later positions shift.
std::optional<MfgPoRecord> CustomerOrders::load(int poId, QString* error)
{
    // Work orders have no rejection re-tracking, taxes or currency.
    const QString customerOnly = labour() ? QStringLiteral("0, p.POTally, p.cancl, p.CostCntrId, p.Remark, p.payTerm, 0, 0, "
                                                           "p.PurchVal, 0, 0")
                                          : QStringLiteral("p.ReTrkRej, p.POTally, p.cancl, p.CostCntrId, p.Remark, p.payTerm, "
                                                           "p.TINperc, p.CSTperc, p.PurchVal, p.CurrId, p.TodayVal");
    // The customer is joined with LEFT JOIN, so an order whose customer has been deleted still
    // loads, with an empty name.
    return orders::readOrder<MfgPoRecord>(
        m_db, poId,
        q(QStringLiteral("SELECT p.POId, p.CustId, c.CustName, p.PONo, p.PODateT, p.PODate, p.ValidFrom, p.ValidTo, "
                         "p.IsOpenPO, p.IsSchPO, %1, p.NoOfItems, p.FollowUpDate, "
                         "p.MfgPOFollowupNo FROM {po} p LEFT JOIN Customer c ON c.CustId = p.CustId WHERE p.POId = ?")
              .arg(customerOnly)),
        [](MfgPoRecord& r, const QSqlQuery& q) {
            r.poId = q.value(0).toInt();
            r.custId = q.value(1).toInt();
            r.custName = q.value(2).toString();
            r.poNo = q.value(3).toString();
            // writeHeader stores the order date twice, as an ISO date in PODateT and as
            // day-month-year text in PODate. The text is the fallback for a row whose PODateT
            // holds no usable date.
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
        },
        q(QStringLiteral("SELECT %1, s.QtyToSend, %2 FROM {sub} s LEFT JOIN Item i ON i.ItemId = s.ItemId "
                         "WHERE s.POId = ? ORDER BY s.SlNo")
              .arg(QLatin1String(orders::LineColumns), labour() ? QStringLiteral("s.QtyToReci") : QStringLiteral("s.Qty"))),
        [](MfgPoRecord& r, const QSqlQuery& q) {
            MfgPoLine l;
            orders::readLineColumns(l, q);
            l.qtyToSend = Decimal::fromVariant(q.value(9)).qty();
            // For a customer order this column is Qty itself, so the line reads as having
            // everything still to receive and nothing received.
            l.qtyToReci = Decimal::fromVariant(q.value(10)).qty();
            r.lines.append(l);
        },
        error);
}

// Work orders are looked up among the incoming challans, customer orders among DcInv. False can
// also mean that the read failed, so a caller about to change or delete the order must look at ok.
bool CustomerOrders::challanNames(const QString& poNo, int custId, bool* ok)
{
    Sql sql(m_db);
    const QString namer = labour() ? QStringLiteral("DcIncoming") : QStringLiteral("DcInv");
    const bool found = sql.exists(QStringLiteral("SELECT 1 FROM %1 WHERE PONo = ? AND CustId = ?").arg(namer), {poNo.trimmed(), custId});
    if (ok)
        *ok = !sql.failed();
    return found;
}

// Gives the screen of a document that names the order. An empty text stands both for no such
// document and for a failed read; ok separates them.
QString CustomerOrders::namedByDocument(const QString& poNo, int custId, bool* ok)
{
    bool failed = false;
    const std::optional<MasterRef> r = referenceNaming(m_db, QLatin1String(orderTables(kind()).orders), poNo, custId, &failed);
    if (ok)
        *ok = !failed;
    return r ? r->screen : QString();
}

// Returns a list because a number is unique within one customer and not across them: two customers
// may both have an order "15".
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

// Gives 0 when the customer has no order of that number; ok tells this from a failed read. Should
// several match, the lowest id is taken.
int CustomerOrders::findByNumber(const QString& poNo, int custId, bool* ok)
{
    Sql sql(m_db);
    const QVariant v = sql.scalar(q(QStringLiteral("SELECT POId FROM {po} WHERE PONo = ? AND CustId = ? ORDER BY POId")),
                                  {poNo.trimmed(), custId});
    if (ok)
        *ok = !sql.failed();
    return v.toInt();
}

// ---- the kind's part of the family's Save and Modify --------------------------------

class CustomerOrders::Steps final : public OrderFamily::EntryWrite<CustomerOrders, MfgPoEntry, MfgPoRecord> {
public:
    using EntryWrite::EntryWrite;
    // The hooks that look at stored use it without a test, so they are for a Modify whose order
    // has been read.
    bool drawn() const override { return stored->hasDeliveries(); }
    // Asks by the stored number and customer, not the typed ones. The challans hold the old pair,
    // and a changed number would find none of them.
    bool named(bool* ok) override { return o.challanNames(stored->poNo, stored->custId, ok); }
    PoRefusal namedRefusal() override
    {
        // check applies the same three rules, but spread among its other tests. Here they run one
        // after the other and the first refusal wins.
        for (NamedRule rule : {NamedRule::OpenFlag, NamedRule::Identity, NamedRule::ReTrkRej})
            if (PoRefusal r = o.namedRule(rule, e, *stored); !r.ok())
                return r;
        return {};
    }
    PoRefusal floorRefusal(int i) override { return o.deliveredRule(i, e.lines[i], *stored); }
    // A line a challan logged stays like a delivered one (the challan's undo needs
    // it), and is refused with the same words.
    PoRefusal keptLineRefusal(int slNo) override
    {
        const MfgPoLine* s = stored->line(slNo);
        if (!s)
            return {};
        // The line is missing from the entry, so there is no row to point at (-1) and no cell to
        // set back; the unit and code in the message come from the stored line.
        PoRefusal r = o.belowFloor(-1, *s, s->uom.trimmed(), s->itemCode.trimmed());
        r.resetCell.clear();
        return r;
    }
    PoRefusal duplicateNumber() override { return o.duplicateNumberRefusal(e, mode); }
    bool writeHeader(SaveResult& r) override;
    bool insertLines(const QList<int>& which, int poId, QString* error) override;
    bool rewriteLine(int i, bool* isStored, QString* error) override;

    // The lines' statements, prepared once for all the lines of one save.
    Sql lineSql{o.m_db, true};
    // What the line checks found, for the lines the save then inserts: the item of
    // a code, and the units known.
    QHash<QString, int> itemIds;
    QSet<QString> knownUnits;
};

// ---- checks -------------------------------------------------------------------------

PoRefusal CustomerOrders::validate(const MfgPoEntry& e, PoWrite mode, bool knownDeliveries)
{
    // These steps end with the call. A later save makes its own and checks again, so a passed
    // validate does not spare the save its checks.
    Steps steps(*this, e, mode);
    return check(steps, mode, knownDeliveries);
}

// The order of the tests decides which message the clerk sees first when several things are wrong.
// Besides judging the entry, this fills steps with the stored order, the item ids and the known
// units that the line writes use.
PoRefusal CustomerOrders::check(Steps& steps, PoWrite mode, bool knownDeliveries)
{
    const MfgPoEntry& e = steps.e;
    bool named = false;
    if (PoRefusal r = readStored(steps, mode, &named); !r.ok())
        return r;
    const MfgPoRecord* stored = steps.stored ? &*steps.stored : nullptr;
    using F = PoRefusal::Focus;
    // named is taken to imply a stored order, which is why the rules below use stored without
    // testing it.
    if (named)
        if (PoRefusal r = namedRule(NamedRule::OpenFlag, e, *stored); !r.ok())
            return r;
    // A document that names the order only by its customer and number (an internal
    // work order) keeps those two as well.
    bool identityKept = named;
    if (!named && stored) {
        bool ok = true;
        // An empty answer could be a failed read, so ok is tested before identityKept is used;
        // otherwise a failure would unlock the customer and number.
        identityKept = !namedByDocument(stored->poNo, stored->custId, &ok).isEmpty();
        if (!ok)
            return unreadable(m_rules.namedUnreadable);
    }
    // By id, as the screen's lists offer them: another workstation may have deleted
    // the customer, cost centre or currency since, and a caller other than the screen
    // may give any id.
    const orders::ChosenIds chosen =
        orders::chosenIds(m_db, QStringLiteral("Customer"), QStringLiteral("CustId"), e.custId, e.costCntrId, labour() ? 0 : e.currId);
    if (!chosen.error.isEmpty())
        return unreadable(chosen.error);
    // A customer deleted by another workstation while its name is on screen is named.
    if (!chosen.party && e.custId > 0 && !e.custName.trimmed().isEmpty())
        if (const MasterDef* customer = MasterReferences::master(QStringLiteral("Customer")))
            return refuse(F::Customer, masterGoneText(*customer, e.custName.trimmed()), MsgIcon::Critical);
    if (!chosen.party)
        return refuse(F::Customer, labour() ? QStringLiteral("Please Select a Customer.....") : QStringLiteral("Please Select a Customer ....."),
                      MsgIcon::Critical);
    if (e.poNo.trimmed().isEmpty())
        return refuse(F::PoNo, labour() ? QStringLiteral("Enter the Work Order Number..... ") : QStringLiteral("Enter the Purchase Order Number..... "),
                      MsgIcon::Critical);
    // Comes after the tests for a missing customer or number, so an emptied box gets its own
    // message and not the one about a locked order.
    if (identityKept)
        if (PoRefusal r = namedRule(NamedRule::Identity, e, *stored); !r.ok())
            return r;
    if (!e.costCentreValid || !chosen.costCentre)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    if (!labour() && !chosen.currency)
        return refuse(F::Currency, QStringLiteral("Please Select an existing Currency Name...."), MsgIcon::Question);
    // A scheduled order may repeat an item code on several lines, so the duplicate test is left
    // out for it.
    if (!e.isScheduled)
        if (PoRefusal r = orders::duplicateCodes(e.lines, knownDeliveries && mode == PoWrite::Modify ? PoField::Qty : PoField::Code);
            !r.ok())
            return r;
    if (PoRefusal r = lineRefusal(steps, knownDeliveries && mode == PoWrite::Modify, stored); !r.ok())
        return r;
    if (named)
        if (PoRefusal r = namedRule(NamedRule::ReTrkRej, e, *stored); !r.ok())
            return r;
    bool valueOk = false;
    const Decimal value = entryNumber(e.value, &valueOk);
    // A blank value parses as a good 0, so it is the zero test that refuses an empty box. An open
    // order is not asked for a value.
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
PoRefusal CustomerOrders::namedRule(NamedRule rule, const MfgPoEntry& e, const MfgPoRecord& stored) const
{
    switch (rule) {
    case NamedRule::OpenFlag: return lockedTick(Tick::OpenOrder, stored.isOpen, e.isOpen);
    case NamedRule::Identity:
        return lockedIdentity(e.custId != stored.custId, e.poNo.trimmed().compare(stored.poNo.trimmed(), Qt::CaseInsensitive) != 0,
                              PoRefusal::Focus::Customer,
                              QStringLiteral(" Now you cannot change the Customer of this purchase order !!!"));
    case NamedRule::ReTrkRej: return lockedTick(Tick::ReTrkRej, stored.reTrkRej, e.reTrkRej);
    }
    return {};
}

// A saved line's quantity may not fall below what was already delivered; the cell
// is set back to the delivered quantity.
PoRefusal CustomerOrders::deliveredRule(int line, const MfgPoEntryLine& l, const MfgPoRecord& stored) const
{
    // A line number the stored order does not have is a new line and has no floor. The quantity
    // may equal the floor: with 40 delivered, 40 passes, while 39 is refused and the cell set back
    // to 40.
    const MfgPoLine* s = stored.line(int(entryNumber(l.slNo).toDouble()));
    if (!s || entryNumber(l.qty).qty() >= lineFloor(*s))
        return {};
    return belowFloor(line, *s, l.unit.trimmed(), l.code.trimmed());
}

// A customer order's floor is what was delivered on the line. A work order's is
// what was received or delivered, whichever is more: below what went back to the
// customer the line would owe a negative quantity.
Quantity CustomerOrders::lineFloor(const MfgPoLine& s) const
{
    // With 60 received and 45 delivered on a work order line, the floor is 60. A quantity of 50
    // would leave 50 - 60 = -10 to receive when rewriteLine sets the balance.
    return !labour() ? s.delivered() : std::max(s.received(), s.delivered());
}

PoRefusal CustomerOrders::belowFloor(int line, const MfgPoLine& s, const QString& unit, const QString& code) const
{
    const Quantity floor = lineFloor(s);
    const QString text = labour() ? QStringLiteral("Since %1 %2 of '%3' has been received Already from Customer, \n Qty should be "
                                                   "greater or equal to %1")
                                  : QStringLiteral("Since %1 %2 of '%3' has been sent to Customer Already, \n Qty should be "
                                                   "greater or equal to %1");
    // The three texts are put in by one arg call, so a percent sign and digit inside a unit or
    // item code is not taken for a placeholder.
    PoRefusal r = cellRefusal(line, PoField::Qty, text.arg(floor.toPlainString(), unit, code), MsgIcon::Critical);
    r.resetCell = floor.toPlainString();
    return r;
}

// Stops at the first line that fails and tests its cells in a fixed order: code, name, unit,
// quantity, rate, discount. knownDeliveries comes in true just for a Modify, which is when a
// delivered quantity can limit a line.
PoRefusal CustomerOrders::lineRefusal(Steps& steps, bool knownDeliveries, const MfgPoRecord* stored)
{
    const MfgPoEntry& e = steps.e;
    if (e.lines.isEmpty())
        return refuse(PoRefusal::Focus::Grid,
                      labour() ? QStringLiteral("Please Enter the item details by clicking the grid heading.....")
                               : QStringLiteral("Please Enter the Item details by clicking the grid heading..."),
                      MsgIcon::Information);
    const QString badCode = QStringLiteral("Enter a Valid  Part No./Item Code  for the SlNo.");
    QStringList codes;
    for (const MfgPoEntryLine& l : e.lines)
        codes << l.code.trimmed();
    QString why;
    // One call looks up the codes of the whole entry ahead of the loop. The result stays in steps,
    // where insertLines takes the item ids from it.
    steps.itemIds = orders::itemIdsOf(m_db, codes, &why);
    if (!why.isEmpty())
        return unreadable(why);
    Sql& sql = steps.lineSql;
    for (int i = 0; i < e.lines.size(); ++i) {
        const MfgPoEntryLine& l = e.lines[i];
        const QString sl = l.slNo.trimmed();
        const QString code = l.code.trimmed();
        if (code.isEmpty())
            return cellRefusal(i, PoField::Code,
                               (labour() ? badCode : QStringLiteral("Enter a Valid Item Code/Part No. for the SlNo. .....")) + sl,
                               MsgIcon::Critical);
        const bool item = steps.itemIds.contains(orders::itemKey(code));
        if (!item && labour())
            return cellRefusal(i, PoField::Code, badCode + sl, MsgIcon::Critical);
        if (!item)
            return cellRefusal(i, PoField::Code, QStringLiteral("Part No. does not exist ... !!!"), MsgIcon::Information);
        if (l.name.trimmed().isEmpty())
            return cellRefusal(i, PoField::Name, QStringLiteral("Enter Item/Component Name for the SlNo. ") + sl,
                               MsgIcon::Critical);
        const QString unit = l.unit.trimmed();
        // A unit found once is remembered, so twenty lines in Kg ask the Measurement table a
        // single time. Unknown units are not remembered, as the first one ends the check.
        const bool unitKnown = !unit.isEmpty()
                               && (steps.knownUnits.contains(unit)
                                   || sql.exists(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {unit}));
        // Tested before the unit is judged, so a failed read is reported as such and not as an
        // invalid unit.
        if (sql.failed())
            return unreadable(sql.error());
        if (unitKnown)
            steps.knownUnits.insert(unit);
        if (!unitKnown)
            return cellRefusal(i, PoField::Unit,
                               QStringLiteral("Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form \n eg., Kg for "
                                              "Kilograms, Nos for Numbers etc.\n for the SlNo.")
                                   + sl,
                               MsgIcon::Critical);
        const orders::LineFigures figures = orders::lineFigures(l, e.isOpen);
        if (!figures.qtyOk)
            return cellRefusal(i, PoField::Qty,
                               labour() ? QStringLiteral("Enter the Valid Qty  ") : QStringLiteral("Enter the Valid Qty ..... "),
                               MsgIcon::Critical);
        // Comes after the quantity has proved readable, because deliveredRule parses it again
        // without asking whether it is a number. Open orders are not held to the delivered
        // quantity here.
        if (!e.isOpen && knownDeliveries && stored)
            if (PoRefusal r = deliveredRule(i, l, *stored); !r.ok())
                return r;
        if (!figures.rateOk)
            return cellRefusal(i, PoField::Rate, QStringLiteral("Enter the Valid Rate "), MsgIcon::Critical);
        if (!figures.discOk)
            return cellRefusal(i, PoField::Disc, QStringLiteral("Enter the Valid Disc% "), MsgIcon::Critical);
    }
    return {};
}

PoRefusal CustomerOrders::duplicateNumberRefusal(const MfgPoEntry& e, PoWrite mode)
{
    Sql sql(m_db);
    // A Modify leaves out the order's own row; without that an unchanged number would collide with
    // itself and no order could be saved again.
    const bool taken = mode == PoWrite::New
                           ? sql.exists(q(QStringLiteral("SELECT 1 FROM {po} WHERE PONo = ? AND CustId = ?")), {e.poNo.trimmed(), e.custId})
                           : sql.exists(q(QStringLiteral("SELECT 1 FROM {po} WHERE PONo = ? AND CustId = ? AND POId <> ?")),
                                        {e.poNo.trimmed(), e.custId, e.poId});
    // A failed read must not pass for a free number, so it is looked at before the answer.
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
    // The same Steps object serves the check and the writes. Were the check given steps of its
    // own, the writes would lack the stored order and the item ids it found.
    Steps steps(*this, e, mode);
    return checkedSave(steps, mode, knownDeliveries, e.poId, [&] { return check(steps, mode, knownDeliveries); });
}

bool CustomerOrders::Steps::writeHeader(SaveResult& r)
{
    // Values match the column list below by position, and the work order's shorter list picks from
    // them by index. A value put in the middle shifts both, so a new one is best added at the end.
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
    // Positions 11, 12, 14, 15 and 17 are dropped: the two tax percentages, the currency, its
    // value and the re-tracking flag. Thirteen values remain for thirteen columns.
    if (o.labour()) {
        // A work order has no taxes, currency or rejection re-tracking.
        values = {values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7], values[8],
                  values[9], values[10], values[13], values[16]};
        columns = QStringLiteral("CustId, PONo, PODate, PODateT, ValidFrom, ValidTo, IsOpenPO, IsSchPO, CostCntrId, "
                                 "Remark, payTerm, PurchVal, NoOfItems");
    }
    if (mode == PoWrite::New && e.followUp) {
        // Follow-up numbers run on across the years; orders without a chart hold 0.
        Sql sql(o.m_db);
        const QVariant max = sql.scalar(o.q(QStringLiteral("SELECT MAX(CAST(MfgPOFollowupNo AS INTEGER)) FROM {po}")));
        // A failed read gives no maximum and would otherwise number the order 1, a number most
        // likely in use, so the save stops here.
        if (sql.failed()) {
            r.error = sql.error();
            return false;
        }
        // The number goes into the result as well as the row, so the caller learns which one was
        // given.
        r.followUpNo = max.toInt() + 1;
    }
    return o.writeHeaderRow(mode, e.poId, columns, values, QStringLiteral("FollowUpDate, MfgPOFollowupNo"),
                            {isoDate(Clock::today()), r.followUpNo}, r);
}

// which holds indexes into the entry's lines, not line numbers. A false return can come after some
// lines are already inserted, so the caller has to undo the whole save.
bool CustomerOrders::Steps::insertLines(const QList<int>& which, int poId, QString* error)
{
    Sql& sql = lineSql;
    for (int i : which) {
        const MfgPoEntryLine& l = e.lines[i];
        const QString code = l.code.trimmed();
        // Takes the id found by the line checks when there is one and asks the item master
        // otherwise. A code found in neither place refuses the save, so no line is stored without
        // an item.
        const QVariant itemId = itemIds.contains(orders::itemKey(code)) ? QVariant(itemIds.value(orders::itemKey(code)))
                                                       : sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code});
        if (sql.failed() || itemId.isNull()) {
            *error = sql.failed() ? sql.error()
                                  : QStringLiteral("Part No. '%1' no longer exists in the item master.").arg(l.code.trimmed());
            return false;
        }
        const Quantity qty = entryNumber(l.qty).qty();
        // The quantity goes in twice, as Qty and as QtyToSend, since nothing has been delivered on
        // a new line: 100 ordered is 100 still to send.
        QVariantList values{poId, entryNumber(l.slNo).toDouble(), itemId, l.unit.trimmed(), qty.toDouble(),
                            entryNumber(l.rate).toDouble(), entryNumber(l.disc).toDouble(), qty.toDouble(),
                            dateOrNull(entryDate(l.dueDate))};
        // QtyToReci is the last column and the last placeholder of the statement below, so its
        // value has to be appended after the due date.
        if (o.labour())
            values << qty.toDouble();  // still to receive
        if (!sql.exec(o.q(QStringLiteral("INSERT INTO {sub} (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend, duedate%1) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?%2)"))
                          .arg(o.labour() ? QStringLiteral(", QtyToReci") : QString(), o.labour() ? QStringLiteral(", ?") : QString()),
                      values)) {
            *error = sql.error();
            return false;
        }
    }
    return true;
}

// Updates a line the order already has. For one it lacks, this changes the item master alone and
// sets *isStored to false; the line itself still has to be inserted by the caller.
bool CustomerOrders::Steps::rewriteLine(int i, bool* isStored, QString* error)
{
    Sql& sql = lineSql;
    const MfgPoEntryLine& l = e.lines[i];
    const int slNo = int(entryNumber(l.slNo).toDouble());
    const Quantity qty = entryNumber(l.qty).qty();
    // Matched by line number, not by item. The update below leaves the item and unit of a stored
    // line as they are, whatever the entry holds for them.
    const MfgPoLine* s = stored->line(slNo);
    *isStored = s != nullptr;
    bool done = false;
    if (s) {
        // The open balance becomes the new quantity less what was delivered.
        QVariantList values{(qty - s->delivered()).toDouble(), qty.toDouble(), entryNumber(l.rate).toDouble(),
                            entryNumber(l.disc).toDouble(), dateOrNull(entryDate(l.dueDate))};
        // Both balances are worked from the new quantity: a line raised to 120 with 60 received
        // and 40 delivered has 60 to receive and 80 to send. This value is appended before the
        // order id and line number because its placeholder stands before the WHERE.
        if (o.labour())
            values << (qty - s->received()).toDouble();
        // A blank due date is bound as null, and COALESCE then keeps the stored date. A date can
        // therefore be changed by this update but not removed.
        done = sql.exec(o.q(QStringLiteral("UPDATE {sub} SET QtyToSend = ?, Qty = ?, Rate = ?, Discount = ?, "
                                           "duedate = COALESCE(?, duedate)%1 WHERE POId = ? AND SlNo = ?"))
                            .arg(o.labour() ? QStringLiteral(", QtyToReci = ?") : QString()),
                        values << stored->poId << slNo);
    } else {
        // A line added to an order with deliveries: the item master takes the name
        // and unit typed on the order.
        done = sql.exec(QStringLiteral("UPDATE Item SET ItemName = ?, MeasureUnit = ? WHERE ItemCode = ?"),
                        {l.name.trimmed(), l.unit.trimmed(), l.code.trimmed()});
    }
    if (!done)
        *error = sql.error();
    return done;
}

// ---- delete ------------------------------------------------------------------------------

bool CustomerOrders::namedElsewhere(int poId, bool* ok)
{
    *ok = true;
    // Unlike the other reads, this one writes to ok without testing the pointer, so the caller
    // must pass one. The answer is meaningful just when *ok is true.
    if (!labour()) {
        // The reference lookup needs the number and customer, so they are first read by id. An id
        // that matches no order leaves custId at 0, and the answer is then that nothing names it.
        Sql sql(m_db);
        QString poNo;
        int custId = 0;
        sql.forEach(q(QStringLiteral("SELECT PONo, CustId FROM {po} WHERE POId = ?")), {poId}, [&](const QSqlQuery& r) {
            poNo = r.value(0).toString();
            custId = r.value(1).toInt();
        });
        if (sql.failed()) {
            *ok = false;
            return false;
        }
        // The lookup sets ok itself, so a failure there reaches the caller even though the empty
        // text reads as not named.
        return custId != 0 && !namedByDocument(poNo, custId, ok).isEmpty();
    }
    // DCs inwards find their work order by its number and customer.
    Sql sql(m_db);
    // LabPO is written out here because just work orders come this far. One joined statement does
    // both steps, finding the order by id and counting the challans that carry its number and
    // customer.
    const QVariant n = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM DcIncoming d JOIN LabPO p ON p.PONo = d.PONo "
                                                 "AND p.CustId = d.CustId WHERE p.POId = ?"),
                                  {poId});
    *ok = !sql.failed();
    return n.toInt() > 0;
}

} // namespace velto
