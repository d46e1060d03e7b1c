/*
 * Reads, checks and writes purchase orders, each a PurchPO header row with its PurchPOsub lines. A
 * save runs through the order family's checkedSave, which is handed validate and a Steps object;
 * Steps supplies what is particular to purchase orders, such as the locked ticks and the row
 * writes. Two separate facts guard a stored order: quantities received on its lines (hasReceipts)
 * and goods received notes that name it (receiptNotesName). Entry and stored lines are matched by
 * SlNo, and QtyToReci holds the ordered quantity less what was received.
 */
#include "purchase/purchorder.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "documents/mfgpo.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"
#include "documents/vendororders.h"
#include "core/platform/sql.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QSqlQuery>

namespace velto {

namespace {


using orders::blankForEmpty, orders::cellRefusal, orders::dateOrNull, orders::dmy, orders::isoDate, orders::refuse,
    orders::unreadable;

const orders::VendorParty VendorParty{"VendorCode", 3};

Decimal number(const QString& text, bool* ok = nullptr) { return CustomerOrders::entryNumber(text, ok); }
// The key that ties an entry line to its stored row. Decimals are cut off, so "2.00" and "2.7"
// both give 2; the received check, the insert and the rewrite all go through here so that they
// mean the same row.
int slNoOf(const MfgPoEntryLine& l) { return int(number(l.slNo).toDouble()); }

// A stored line's quantity below what was received, or the line left out.
const QString ReceivedText = QStringLiteral("Since %1 %2 of '%3' has been Received from Vendor Already, \r\n Qty should be "
                                            "greater or equal to %1");

} // namespace

// ---- records ------------------------------------------------------------------------------

Money PurchPoLine::amount() const { return orders::lineAmount(qty, rate, discount); }

// Judged from the open quantities of the lines, not from the notes: receiptNotesName answers the
// other question, and either can be asked without the other.
bool PurchPoRecord::hasReceipts() const { return orders::anyLineDrawn(lines, &PurchPoLine::qtyToReci); }

// Null means that the stored order has no line of this number; receivedRule and rewriteLine both
// take that as a line newly added.
const PurchPoLine* PurchPoRecord::line(int slNo) const { return orders::lineOf(lines, slNo); }

// ---- proposals and reads -------------------------------------------------------------------

PurchaseOrders::PurchaseOrders(QSqlDatabase db)
    : OrderFamily(std::move(db), Rules{OrderKind::Purchase, {"QtyToReci"},
                                       QStringLiteral("Goods received notes of the order could not be read."),
                                       QStringLiteral("The receipts of the order could not be read."), QStringLiteral("\r\n")})
{
}

QString PurchaseOrders::proposedNumber(const QDate& today)
{
    // The number is a proposal and reserves nothing: another workstation may take it first, which
    // is why the number is checked again when the order is saved. When none can be proposed the
    // text is empty, and validate refuses an empty number.
    return stock::proposedFinYearNo(m_db, "PurchPO", "PONo", "PODateT", today).value_or(QString());
}

std::optional<PurchPoRecord> PurchaseOrders::load(int poId, QString* error)
{
    // Both joins are LEFT joins, so an order still loads when its vendor or an item has gone from
    // its master; the joined columns then come back empty.
    return orders::readOrder<PurchPoRecord>(
        m_db, poId,
        QStringLiteral("SELECT p.POId, p.VendorCode, v.VendorName, %1, p.Body, p.PRNo, p.PRDate, p.IsTestCert, "
                       "p.ReTrkRej, p.CurrId, p.TodayVal "
                       "FROM PurchPO p LEFT JOIN Vendor v ON v.VendorCode = p.VendorCode WHERE p.POId = ?")
            .arg(QLatin1String(orders::QuoteColumns)),
        [](PurchPoRecord& r, const QSqlQuery& q) {
            // Columns are read by position. The shared quote columns fill 3 to 18, between the
            // vendor's name and Body at 19; a column added to that list or to the SELECT moves the
            // positions that follow it.
            r.poId = q.value(0).toInt();
            r.vendorCode = q.value(1).toInt();
            r.vendorName = q.value(2).toString();
            orders::readQuoteColumns(r, q);
            // Trimming also takes off the blank that writeHeader puts after the body, so loading
            // and saving again does not make the text grow.
            r.body = q.value(19).toString().trimmed();
            r.prNo = q.value(20).toString().trimmed();
            r.prDate = storedDate(q.value(21));
            r.isTestCert = q.value(22).toInt() != 0;
            r.reTrkRej = q.value(23).toInt() != 0;
            r.currId = q.value(24).toInt();
            r.todayVal = Decimal::fromVariant(q.value(25));
        },
        QStringLiteral("SELECT %1, s.QtyToReci, s.CategoryCode FROM PurchPOsub s "
                       "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.POId = ? ORDER BY s.SlNo")
            .arg(QLatin1String(orders::LineColumns)),
        [](PurchPoRecord& r, const QSqlQuery& q) {
            PurchPoLine l;
            orders::readLineColumns(l, q);
            // The shared line columns take positions 0 to 8, so the two columns particular to
            // purchase lines start at 9.
            l.qtyToReci = Decimal::fromVariant(q.value(9)).qty();
            l.categoryCode = q.value(10).toInt();
            r.lines.append(l);
        },
        error);
}

bool PurchaseOrders::receiptNotesName(const QString& poNo, int vendorCode, const QDate& poDate, bool* ok)
{
    // Order numbers restart every year: a note names this order only with an order
    // date in its financial year.
    Sql sql(m_db);
    const int fy = clsProd::get_FinYear(poDate);
    // Without a valid order date there is no year to narrow by, so a note of any year with this
    // number and vendor counts. That leans towards treating the order as named, and so towards
    // keeping its ticks locked.
    const bool found = poDate.isValid()
                           ? sql.exists(QStringLiteral("SELECT 1 FROM Purchase WHERE PONo = ? AND VendorCode = ? "
                                                       "AND PODateT BETWEEN ? AND ?"),
                                        {poNo.trimmed(), vendorCode, stock::finYearStart(fy), stock::finYearEnd(fy)})
                           : sql.exists(QStringLiteral("SELECT 1 FROM Purchase WHERE PONo = ? AND VendorCode = ?"),
                                        {poNo.trimmed(), vendorCode});
    // The result by itself cannot tell "no note" from a failed read; a caller that would unlock
    // something on false has to look at *ok first.
    if (ok)
        *ok = !sql.failed();
    return found;
}

int PurchaseOrders::findByNumber(const QString& poNo, int vendorCode, bool* ok)
{
    Sql sql(m_db);
    // A vendor may have the same order number in several years; the lowest POId is then the one
    // returned. With no match the value is null and reads as 0, as it also may after a failed
    // read, so *ok is what tells the two apart.
    const QVariant v = sql.scalar(QStringLiteral("SELECT POId FROM PurchPO WHERE PONo = ? AND VendorCode = ? ORDER BY POId"),
                                  {poNo.trimmed(), vendorCode});
    if (ok)
        *ok = !sql.failed();
    return v.toInt();
}

// ---- line proposals ---------------------------------------------------------------------------

PurchaseOrders::RateProposal PurchaseOrders::suggestLineRate(int vendorCode, int itemId, bool* ok)
{
    const orders::LineRate p = orders::proposeLineRate(m_db, kind(), VendorParty, vendorCode, itemId, ok);
    // The source is carried over by its number, so RateProposal::Source must list its values in
    // the same order as the shared enumeration; a value inserted in one alone would mislabel the
    // proposals.
    return {RateProposal::Source(int(p.source)), p.rate, p.discount};
}

// Turns stock on hand into the unit the item is bought in. No value means that the stock or the
// conversion could not be read, which a caller must not show as a stock of 0.
std::optional<Decimal> PurchaseOrders::stockInPurchaseUnits(int itemId)
{
    const std::optional<stock::StockAmount> onHand = stock::StockLedger(m_db).StockOfItem(itemId);
    if (!onHand)
        return std::nullopt;
    Sql sql(m_db);
    const Decimal convert = Decimal::fromVariant(sql.scalar(QStringLiteral("SELECT UnitConvert FROM Item WHERE ItemId = ?"), {itemId}));
    if (sql.failed())
        return std::nullopt;
    // A conversion of 0 (or none) is no conversion: never a division by zero.
    if (!convert.isValid() || convert.isZero())
        return onHand->qty.money();
    // UnitConvert is the number of stock units in one purchase unit: 500 on hand with a conversion
    // of 50 gives 10.00.
    return (onHand->qty / convert).money();
}

// ---- checks ----------------------------------------------------------------------------------

// ---- the kind's part of the family's Save and Modify ------------------------------------------

class PurchaseOrders::Steps final : public OrderFamily::EntryWrite<PurchaseOrders, PurchPoEntry, PurchPoRecord> {
public:
    using EntryWrite::EntryWrite;
    bool drawn() const override { return stored->hasReceipts(); }
    // Asks with the stored number, vendor and date, not the typed ones: the notes carry what the
    // order was called when they were made, and a Modify may be changing just those.
    bool named(bool* ok) override { return o.receiptNotesName(stored->poNo, stored->vendorCode, stored->poDate, ok); }
    // Once a goods received note names the order, whether it is an open order and
    // whether it re-tracks rejections stay as they are: the notes were made under them.
    PoRefusal namedRefusal() override
    {
        if (PoRefusal r = o.lockedTick(Tick::OpenOrder, stored->isOpen, e.isOpen); !r.ok())
            return r;
        return o.lockedTick(Tick::ReTrkRej, stored->reTrkRej, e.reTrkRej);
    }
    PoRefusal floorRefusal(int i) override { return o.receivedRule(i, e.lines[i], *stored); }
    // A line a goods received note logged stays like a received one (the note's undo
    // needs it), and is refused with the same words.
    PoRefusal keptLineRefusal(int slNo) override { return orders::receivedLineKept(stored->line(slNo), ReceivedText); }
    // For a Modify the entry's own id goes along with the number. For a new order a copy with id 0
    // is checked, because the entry may still carry the id of an order it was loaded from.
    PoRefusal duplicateNumber() override
    {
        if (mode == PoWrite::Modify)
            return o.duplicateNumberRefusal(e);
        PurchPoEntry n = e;
        n.poId = 0;
        return o.duplicateNumberRefusal(n);
    }
    bool writeHeader(SaveResult& r) override;
    bool insertLines(const QList<int>& which, int poId, QString* error) override;
    bool rewriteLine(int i, bool* isStored, QString* error) override;
};

// Gives the first refusal found, or an ok one. The order of the checks decides which message the
// clerk sees: the lock on the open order tick, the header choices, the lines, the second lock, the
// value, and the number last.
PoRefusal PurchaseOrders::validate(const PurchPoEntry& e, PoWrite mode, bool knownReceipts)
{
    using F = PoRefusal::Focus;
    Steps steps(*this, e, mode);
    bool named = false;
    if (PoRefusal r = readStored(steps, mode, &named); !r.ok())
        return r;
    // Null when no stored order was read. The lock checks below use it without testing it, so
    // readStored may set named only after it has filled steps.stored.
    const PurchPoRecord* stored = steps.stored ? &*steps.stored : nullptr;
    if (named)
        if (PoRefusal r = lockedTick(Tick::OpenOrder, stored->isOpen, e.isOpen); !r.ok())
            return r;
    // By id, as the screen's lists offer them: another workstation may have deleted
    // one since, and a caller other than the screen may give any id.
    const orders::ChosenIds chosen =
        orders::chosenIds(m_db, QStringLiteral("Vendor"), QStringLiteral("VendorCode"), e.vendorCode, e.costCntrId, e.currId);
    if (!chosen.error.isEmpty())
        return unreadable(chosen.error);
    if (!chosen.party)
        return refuse(F::Vendor, QStringLiteral("Please Select a VENDOR....."), MsgIcon::Critical);
    if (e.poNo.trimmed().isEmpty())
        return refuse(F::PoNo, QStringLiteral("Enter the Purchase Order Number..... "), MsgIcon::Critical);
    // Two conditions: the screen's own flag for what was typed in the box, and the id still being
    // found in the database.
    if (!e.costCentreValid || !chosen.costCentre)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    if (!chosen.currency)
        return refuse(F::Currency, QStringLiteral("Please Select an existing Currency Name...."), MsgIcon::Question);
    // A scheduled order may carry the same item on several lines. Otherwise a repeated code is
    // refused; in a Modify with receipts the focus goes to the quantity instead of the code.
    if (!e.isScheduled)
        if (PoRefusal r = orders::duplicateCodes(e.lines, knownReceipts && mode == PoWrite::Modify ? PoField::Qty : PoField::Code);
            !r.ok())
            return r;
    if (PoRefusal r = lineRefusal(e, knownReceipts, stored); !r.ok())
        return r;
    if (named)
        if (PoRefusal r = lockedTick(Tick::ReTrkRej, stored->reTrkRej, e.reTrkRej); !r.ok())
            return r;
    // An open order needs no value. For others an unreadable text and a 0 are refused alike, so a
    // box left at "0.00" does not pass.
    if (!e.isOpen) {
        bool ok = false;
        const Money value = number(e.value, &ok);
        if (!ok || value.isZero())
            return refuse(F::Value, QStringLiteral("Enter the purchase Order Value!!! \r\n Double Click the box to obtain value from the system"),
                          MsgIcon::Information);
    }
    return duplicateNumberRefusal(e);
}

PoRefusal PurchaseOrders::receivedRule(int line, const MfgPoEntryLine& l, const PurchPoRecord& stored) const
{
    // Compares the typed quantity with what has come in on the stored line of the same number.
    // With 60 received, 55 is refused and 60 is accepted, which closes the line.
    const PurchPoLine* s = stored.line(slNoOf(l));
    if (!s)
        return {};
    return orders::belowReceived(line, number(l.qty).qty(), s->received(), ReceivedText, l.unit.trimmed(), l.code.trimmed());
}

// Checks the lines from the top and stops at the first bad cell, so the refusal carries one row
// and one field for the focus. A failed read of the item master is returned as unreadable, not as
// a wrong code.
PoRefusal PurchaseOrders::lineRefusal(const PurchPoEntry& e, bool knownReceipts, const PurchPoRecord* stored)
{
    if (e.lines.isEmpty())
        return refuse(PoRefusal::Focus::Grid, QStringLiteral("Please Enter the item details by clicking the grid heading..."),
                      MsgIcon::Information);
    Sql sql(m_db);
    for (int i = 0; i < e.lines.size(); ++i) {
        const MfgPoEntryLine& l = e.lines[i];
        const QString sl = l.slNo.trimmed();
        const QString code = l.code.trimmed();
        QVariant unitOfItem;
        if (!code.isEmpty()) {
            // COALESCE keeps two cases apart: a null result means that no item has this code,
            // while an empty text means an item without a purchase unit. They are refused on
            // different cells.
            unitOfItem = sql.scalar(QStringLiteral("SELECT COALESCE(PurchaseUnit, '') FROM Item WHERE ItemCode = ?"), {code});
            if (sql.failed())
                return unreadable(sql.error());
        }
        if (code.isEmpty() || unitOfItem.isNull())
            return cellRefusal(i, PoField::Code, QStringLiteral("Enter a Valid  Part No./Item Code  for the SlNo.") + sl);
        if (l.name.trimmed().isEmpty())
            return cellRefusal(i, PoField::Name, QStringLiteral("Enter Item/Component Name for the SlNo. ") + sl);
        const QString unit = l.unit.trimmed();
        if (unit.isEmpty())
            return cellRefusal(i, PoField::Unit,
                               QStringLiteral("Enter a Valid 'Ordering Unit'   in short Form \r\n eg., Tons for Tonnes, Kg for "
                                              "Kilograms, Nos for Numbers etc.\r\n for the SlNo.")
                                   + sl);
        // An item without a purchase unit never passes: the order could not be received.
        const QString purchaseUnit = unitOfItem.toString().trimmed();
        // Letter case is ignored, so "kgs" passes for an item bought in "KGS". The unit is then
        // stored as typed, not as the item master spells it.
        if (purchaseUnit.isEmpty() || unit.toUpper() != purchaseUnit.toUpper())
            return cellRefusal(i, PoField::Unit,
                               QStringLiteral("Ordering Unit should be '") + purchaseUnit + QStringLiteral("' for the SlNo.") + sl);
        // Whether the order is open is passed along because it affects which figures count as
        // valid.
        const orders::LineFigures figures = orders::lineFigures(l, e.isOpen);
        if (!figures.qtyOk)
            return cellRefusal(i, PoField::Qty, QStringLiteral("Enter the Valid Qty.....  "));
        if (!figures.rateOk)
            return cellRefusal(i, PoField::Rate, QStringLiteral("Enter the Valid Rate..... "));
        // An open order is left out of the received check, as are new orders, which have no stored
        // lines to compare with.
        if (!e.isOpen && knownReceipts && stored)
            if (PoRefusal r = receivedRule(i, l, *stored); !r.ok())
                return r;
        if (!figures.discOk)
            return cellRefusal(i, PoField::Disc, QStringLiteral("Enter the Valid Disc% "));
    }
    return {};
}

PoRefusal PurchaseOrders::duplicateNumberRefusal(const PurchPoEntry& e)
{
    // The vendor is not part of the question, unlike in findByNumber: the number is looked for
    // within the order date's year among purchase orders as a whole.
    return orders::numberTakenInYear(m_db, kind(), e.poNo, e.poDate, e.poId, QStringLiteral("The order numbers could not be read."));
}

// ---- Save and Modify ---------------------------------------------------------------------------

PurchaseOrders::SaveResult PurchaseOrders::save(const PurchPoEntry& e, PoWrite mode, bool knownReceipts)
{
    Steps steps(*this, e, mode);
    // The checks are handed over as a function, not run here, so checkedSave decides when they
    // run. The lambda refers to this call's arguments and must not be kept after it returns.
    return checkedSave(steps, mode, knownReceipts, e.poId, [&] { return validate(e, mode, knownReceipts); });
}

bool PurchaseOrders::Steps::writeHeader(SaveResult& r)
{
    // The values stand in the same order as the column names passed below, 22 of each; add or move
    // both together. The order date is written twice, as day-month-year text in PODate and in ISO
    // form in PODateT, the column that year-based look-ups use.
    const QVariantList values{
        e.vendorCode,
        e.isOpen ? 1 : 0,
        e.isScheduled ? 1 : 0,
        blankForEmpty(e.kindAttn.left(250)),
        e.poNo.trimmed(),
        dmy(e.poDate),
        isoDate(e.poDate),
        blankForEmpty(e.refQuoteNo),
        isoDate(e.refQuoteDate),
        blankForEmpty(e.prNo),
        isoDate(e.prDate),
        dmy(e.validFrom),
        dmy(e.validTo),
        e.costCntrId,
        blankForEmpty(e.remark),
        e.isTestCert ? 1 : 0,
        number(e.value).money().toDouble(),
        e.currId,
        number(e.todayVal).money().toDouble(),
        int(e.lines.size()),
        e.body + QStringLiteral(" "),
        e.reTrkRej ? 1 : 0,
    };
    return o.writeHeaderRow(mode, e.poId,
                            QStringLiteral("VendorCode, IsOpenPO, IsschPO, KindAttn, PONo, PODate, PODateT, RefQuoteNo, "
                                           "RefQuoteDate, PRNo, PRDate, ValidFrom, ValidTo, CostCntrId, Remark, IsTestCert, "
                                           "PurchVal, CurrId, TodayVal, NoOfItems, Body, ReTrkRej"),
                            values, {}, {}, r);
}

// Adds the entry lines at the given indexes. It stops at the first failure and leaves the lines
// already inserted, so the caller has to roll the transaction back when it returns false.
bool PurchaseOrders::Steps::insertLines(const QList<int>& which, int poId, QString* error)
{
    Sql sql(o.m_db);
    for (int i : which) {
        const MfgPoEntryLine& l = e.lines[i];
        bool found = false;
        int itemId = 0, category = 0;
        // Item id and category are taken from the item master at the moment of writing, not from
        // the entry. Should two items share a code, the lower ItemId is used. An item deleted
        // since the check gives its own message, apart from a read error.
        const bool read = sql.forEach(QStringLiteral("SELECT ItemId, CategoryCode FROM Item WHERE ItemCode = ? ORDER BY ItemId LIMIT 1"),
                                      {l.code.trimmed()}, [&](const QSqlQuery& q) {
                                          found = true;
                                          itemId = q.value(0).toInt();
                                          category = q.value(1).toInt();
                                      });
        if (!read || !found) {
            *error = !read ? sql.error()
                           : QStringLiteral("Part No. '%1' no longer exists in the item master.").arg(l.code.trimmed());
            return false;
        }
        // Nothing has been received on a new line, so the same quantity goes into both Qty and
        // QtyToReci.
        const Quantity qty = number(l.qty).qty();
        if (!sql.exec(QStringLiteral("INSERT INTO PurchPOsub (POId, SlNo, CategoryCode, ItemId, UOM, Qty, Rate, Discount, "
                                     "QtyToReci, duedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {poId, slNoOf(l), category, itemId, l.unit.trimmed(), qty.toDouble(), number(l.rate).toDouble(),
                       number(l.disc).toDouble(), qty.toDouble(), dateOrNull(CustomerOrders::entryDate(l.dueDate))})) {
            *error = sql.error();
            return false;
        }
    }
    return true;
}

// Updates one line of a stored order. When *isStored comes back false no PurchPOsub row has been
// written: the unit list was seen to, and the line itself still has to go through insertLines.
bool PurchaseOrders::Steps::rewriteLine(int i, bool* isStored, QString* error)
{
    Sql sql(o.m_db);
    const MfgPoEntryLine& l = e.lines[i];
    const Quantity qty = number(l.qty).qty();
    const PurchPoLine* s = stored->line(slNoOf(l));
    *isStored = s != nullptr;
    // With 60 received, a quantity changed from 100 to 80 leaves 20 open. This relies on the
    // received check having passed, or the open quantity would fall below 0. An empty due date
    // keeps the stored one.
    if (s) {
        // A stored line keeps its item and unit; what is open is the new
        // quantity less what was received.
        if (sql.exec(QStringLiteral("UPDATE PurchPOsub SET QtyToReci = ?, Qty = ?, Rate = ?, Discount = ?, "
                                    "duedate = COALESCE(?, duedate) WHERE POId = ? AND SlNo = ?"),
                     {(qty - s->received()).toDouble(), qty.toDouble(), number(l.rate).toDouble(), number(l.disc).toDouble(),
                      dateOrNull(CustomerOrders::entryDate(l.dueDate)), stored->poId, s->slNo}))
            return true;
        *error = sql.error();
        return false;
    }
    // A unit new to the firm joins the unit list (when the list is kept at all).
    const QString unit = l.unit.trimmed();
    // An empty Measurement table means that the firm keeps no unit list, and then nothing is added
    // to it.
    const bool listKept = sql.exists(QStringLiteral("SELECT 1 FROM Measurement"));
    const bool known = sql.exists(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {unit});
    // A failed read must stop here: taken as "not known", it could add a unit that the list
    // already has.
    if (sql.failed()
        || (listKept && !known
            && !sql.exec(QStringLiteral("INSERT INTO Measurement (MeasureCode, MeasureName) VALUES (?, '-')"), {unit}))) {
        *error = sql.error();
        return false;
    }
    return true;
}

bool PurchaseOrders::settleTally(int poId, QString* error)
{
    // The tally is left to OrderDraw, told that this is a purchase order; its result and error
    // text go back to the caller unchanged.
    return OrderDraw(m_db, OrderKind::Purchase).settleTally(poId, error);
}

} // namespace velto
