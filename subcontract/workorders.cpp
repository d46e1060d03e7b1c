/*
 * Reads, proposes, checks and writes sub-contract work orders, leaving the order of a save's steps
 * to the shared order family. load() gives the stored order, whose lines hold what is still to be
 * sent and received; the quantities already sent and received are worked out from those by
 * subtraction. save() hands the family a Steps object and validate() as a callback; Steps answers
 * the family's questions about the stored order and does the writing of the header and the lines.
 * validate() and Steps share the same refusal helpers, so a rule changed in one of them changes
 * both on the screen's check and during the write.
 */
#include "subcontract/workorders.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "documents/mfgpo.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"
#include "documents/vendororders.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

namespace velto {

namespace {


using orders::blankForEmpty, orders::dateOrNull, orders::dmy, orders::isoDate, orders::refuse, orders::unreadable;

const orders::VendorParty SupplierParty{"SuppId", 2};

// Every grid cell is parsed through this one helper, so the checks, the value and the written rows
// read a typed figure alike. Without ok a cell that is no number goes unnoticed here; callers that
// leave it out rely on an earlier check.
Decimal number(const QString& text, bool* ok = nullptr) { return CustomerOrders::entryNumber(text, ok); }
// The serial number ties a typed line to its stored one: "3" finds the stored line with slNo 3,
// and a fraction is cut off by the conversion to int.
int slNoOf(const MfgPoEntryLine& l) { return int(number(l.slNo).toDouble()); }
// The ten characters this gives, such as 2026-05-02, must match the form of the first ten
// characters of PODateT, which named() compares with them.
QString dayOf(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A stored line's quantity below what was received, or the line left out.
const QString ReceivedText = QStringLiteral("Since %1 %2  of '%3' has been Received Already from SubContractor/Supplier, "
                                            "\r\n Qty should be greater or equal to %1");

} // namespace

// ---- records ------------------------------------------------------------------------------

Money SubConPoLine::amount() const { return orders::lineAmount(qty, rate, discount); }

bool SubConPoRecord::hasReceipts() const { return orders::anyLineDrawn(lines, &SubConPoLine::qtyToReci, &SubConPoLine::qtyToSend); }

const SubConPoLine* SubConPoRecord::line(int slNo) const { return orders::lineOf(lines, slNo); }

// ---- proposals and reads -------------------------------------------------------------------

SubConWorkOrders::SubConWorkOrders(QSqlDatabase db)
    : OrderFamily(std::move(db), Rules{OrderKind::SubContract, {"QtyToSend", "QtyToReci"},
                                       QStringLiteral("The documents of the order could not be read."),
                                       QStringLiteral("The receipts of the order could not be read."), QStringLiteral("\r\n")})
{
}

QString SubConWorkOrders::proposedNumber(const QDate& today)
{
    return stock::proposedFinYearNo(m_db, "SubConPO", "PONo", "PODateT", today).value_or(QString());
}

std::optional<SubConPoRecord> SubConWorkOrders::load(int poId, QString* error)
{
    // One query fills the header and a second one appends the lines in SlNo order. Both lambdas
    // read columns by position: the header's inserted columns take positions 3 to 18, so Body is
    // 19. Adding or removing a shared quote column moves Body and needs the index changed here.
    // The left joins keep an order or line readable when its supplier or item row is gone.
    return orders::readOrder<SubConPoRecord>(
        m_db, poId,
        QStringLiteral("SELECT p.POId, p.SuppId, s.SuppName, %1, p.Body "
                       "FROM SubConPO p LEFT JOIN Supplier s ON s.SuppId = p.SuppId WHERE p.POId = ?")
            .arg(QLatin1String(orders::QuoteColumns)),
        [](SubConPoRecord& r, const QSqlQuery& q) {
            r.poId = q.value(0).toInt();
            r.suppId = q.value(1).toInt();
            r.suppName = q.value(2).toString();
            orders::readQuoteColumns(r, q);
            // The stored terms carry one trailing blank.
            QString body = q.value(19).toString();
            // writeHeader() adds exactly one blank to the body, so exactly one is taken off.
            // Trimming would also lose blanks the user typed, and taking off none would let the
            // text grow by a blank with each Modify.
            if (body.endsWith(QLatin1Char(' ')))
                body.chop(1);
            r.body = body;
        },
        QStringLiteral("SELECT %1, s.QtyToSend, s.QtyToReci FROM SubConPOsub s "
                       "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.POId = ? ORDER BY s.SlNo")
            .arg(QLatin1String(orders::LineColumns)),
        [](SubConPoRecord& r, const QSqlQuery& q) {
            SubConPoLine l;
            orders::readLineColumns(l, q);
            // The shared line columns fill positions 0 to 8, which puts the two quantities of this
            // kind of order at 9 and 10, in the order the SELECT names them.
            l.qtyToSend = Decimal::fromVariant(q.value(9)).qty();
            l.qtyToReci = Decimal::fromVariant(q.value(10)).qty();
            r.lines.append(l);
        },
        error);
}

int SubConWorkOrders::findByNumber(const QString& poNo, bool* ok)
{
    Sql sql(m_db);
    // MAX without a matching row still returns one row holding NULL, which toInt() turns into 0. A
    // failed read can give 0 too, so a caller that must tell "no such order" from "not read" has
    // to look at ok.
    const QVariant v = sql.scalar(QStringLiteral("SELECT MAX(POId) FROM SubConPO WHERE TRIM(PONo) = ? COLLATE NOCASE"), {poNo.trimmed()});
    if (ok)
        *ok = !sql.failed();
    return v.toInt();
}

bool SubConWorkOrders::named(const SubConPoRecord& order, bool withReceipts, bool* ok)
{
    // A number may recur in another financial year: the documents carry the order's date too.
    Sql sql(m_db);
    QStringList tables{QStringLiteral("DcSubConOutgoing")};
    if (withReceipts)
        tables << QStringLiteral("DcSubConIncoming");
    bool found = false;
    for (const QString& t : tables) {
        // Once one table has a match the other is not queried. The table name goes in through
        // arg() because SQL cannot bind a name; it comes from the fixed list above, while the
        // order's own values are bound.
        found = found
                || sql.exists(QStringLiteral("SELECT 1 FROM %1 WHERE SuppId = ? AND TRIM(PONo) = ? COLLATE NOCASE "
                                             "AND SUBSTR(PODateT, 1, 10) = ?").arg(t),
                              {order.suppId, order.poNo.trimmed(), dayOf(order.poDate)});
    }
    if (ok)
        *ok = !sql.failed();
    return found;
}

bool SubConWorkOrders::dcOutwardsName(const SubConPoRecord& order, bool* ok) { return named(order, false, ok); }
bool SubConWorkOrders::documentsName(const SubConPoRecord& order, bool* ok) { return named(order, true, ok); }

bool SubConWorkOrders::namedElsewhere(int poId, bool* ok)
{
    QString why;
    const std::optional<SubConPoRecord> order = load(poId, &why);
    // An order that cannot be loaded reports ok as false, not as "named nowhere", so the caller
    // does not take a missing answer for a free order. The error text is dropped; ok must not be
    // null here.
    if (!order) {
        *ok = false;
        return false;
    }
    return documentsName(*order, ok);
}

// ---- line proposals ---------------------------------------------------------------------------

SubConWorkOrders::RateProposal SubConWorkOrders::proposeLineRate(int suppId, int itemId, bool* ok)
{
    const orders::LineRate p = orders::proposeLineRate(m_db, kind(), SupplierParty, suppId, itemId, ok);
    // The cast goes by number, so the enumerators of RateProposal::Source must stay in the same
    // order as those of the shared rate source. A value inserted in only one of them would label
    // the rate with the wrong origin without any compile error.
    return {RateProposal::Source(int(p.source)), p.rate, p.discount};
}

Money SubConWorkOrders::workOrderValue(const QList<MfgPoEntryLine>& lines)
{
    Decimal sum;
    for (const MfgPoEntryLine& l : lines) {
        bool a = false, b = false, c = false;
        const Decimal qty = number(l.qty, &a), rate = number(l.rate, &b), disc = number(l.disc, &c);
        // One unreadable cell makes the whole value invalid, so a partial sum is never shown as
        // the order's value.
        if (!a || !b || !c)
            return Decimal::invalid();
        const Decimal gross = qty * rate;
        // The line amounts are added exactly and rounded once at the end. Three lines of 1 x 0.333
        // sum to 0.999 and give 1.00, where rounding each line first would give 0.99. A discount
        // works on the gross: 10 x 12.50 less 10 percent is 125 - 12.50 = 112.50.
        sum += gross - gross * disc / Decimal(100);
    }
    return sum.money();
}

// ---- checks ----------------------------------------------------------------------------------

// One Save or Modify of a work order, for the family's steps.
class SubConWorkOrders::Steps final : public OrderFamily::EntryWrite<SubConWorkOrders, SubConPoEntry, SubConPoRecord> {
public:
    using EntryWrite::EntryWrite;
    bool drawn() const override { return stored->hasReceipts(); }
    // A DC outwards or a goods received note of the sub-contractor names the order.
    bool named(bool* ok) override { return o.documentsName(*stored, ok); }
    // A DC outwards keeps the order an open one or a drawn one; any naming document
    // keeps its sub-contractor, number and date (they find the order by them).
    PoRefusal namedRefusal() override
    {
        // The family asks for this after a document was found to name the order, but that may be a
        // goods received note alone. The narrower question is needed because only a DC outwards
        // locks the open mark.
        bool ok = false;
        const bool byDc = o.dcOutwardsName(*stored, &ok);
        if (!ok)
            return unreadable(QStringLiteral("The DCs outwards of the order could not be read."));
        if (byDc)
            if (PoRefusal r = o.lockedTick(Tick::OpenOrder, stored->isOpen, e.isOpen); !r.ok())
                return r;
        return identityRefusal();
    }
    PoRefusal identityRefusal() const
    {
        // The number is compared trimmed and without regard to case, much as named() looks it up,
        // so retyping "ab/1" for "AB/1" does not count as a change.
        if (PoRefusal r = o.lockedIdentity(e.suppId != stored->suppId,
                                           e.poNo.trimmed().compare(stored->poNo.trimmed(), Qt::CaseInsensitive) != 0,
                                           PoRefusal::Focus::Vendor,
                                           QStringLiteral(" Now you cannot change the Supplier of this purchase order !!!"));
            !r.ok())
            return r;
        return o.lockedDate(e, *stored);
    }
    PoRefusal floorRefusal(int i) override { return receivedRule(i, e.lines[i], *stored); }
    // A line a goods received note logged stays like a received one (the note's undo
    // needs it), and is refused with the same words.
    PoRefusal keptLineRefusal(int slNo) override { return orders::receivedLineKept(stored->line(slNo), ReceivedText); }
    // A new order passes 0 because it has no stored row of its own; a Modify passes its id so that
    // its own number is not held against it.
    PoRefusal duplicateNumber() override { return o.numberTakenRefusal(e, mode == PoWrite::Modify ? e.poId : 0); }
    bool writeHeader(SaveResult& r) override;
    bool insertLines(const QList<int>& which, int poId, QString* error) override;
    bool rewriteLine(int i, bool* isStored, QString* error) override;
};

PoRefusal SubConWorkOrders::validate(const SubConPoEntry& e, PoWrite mode, bool knownReceipts)
{
    using F = PoRefusal::Focus;
    // Used here only to read the stored order and to share identityRefusal(); nothing is written
    // through it. The stored pointer below points into this object and is good only while it
    // lives.
    Steps steps(*this, e, mode);
    bool named = false;
    if (PoRefusal r = readStored(steps, mode, &named); !r.ok())
        return r;
    const SubConPoRecord* stored = steps.stored ? &*steps.stored : nullptr;
    bool byDc = false;
    // A naming document implies a stored order, which is why stored is used here without a null
    // check. byDc stays false when only goods received notes name the order, and the open mark is
    // then not locked by this rule.
    if (named) {
        bool ok = false;
        byDc = dcOutwardsName(*stored, &ok);
        if (!ok)
            return unreadable(QStringLiteral("The DCs outwards of the order could not be read."));
    }
    if (byDc)
        if (PoRefusal r = lockedTick(Tick::OpenOrder, stored->isOpen, e.isOpen); !r.ok())
            return r;
    // By id, as the screen's lists offer them: a caller other than the screen may give any id.
    const orders::ChosenIds chosen = orders::chosenIds(m_db, QStringLiteral("Supplier"), QStringLiteral("SuppId"), e.suppId, e.costCntrId);
    if (!chosen.error.isEmpty())
        return unreadable(chosen.error);
    if (!chosen.party)
        return refuse(F::Vendor, QStringLiteral("Please Select a Supplier....."), MsgIcon::Critical);
    if (e.poNo.trimmed().isEmpty())
        return refuse(F::PoNo, QStringLiteral("Enter the Work Order Number..... "), MsgIcon::Critical);
    // Comes after the tests for a chosen sub-contractor and a filled-in number, so an emptied
    // field gets its own plain message before the one about a locked identity.
    if (named)
        if (PoRefusal r = steps.identityRefusal(); !r.ok())
            return r;
    if (!e.costCentreValid || !chosen.costCentre)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    // A scheduled order skips this test and may therefore carry the same item on several lines.
    if (!e.isScheduled)
        if (PoRefusal r = orders::duplicateCodes(e.lines, knownReceipts && mode == PoWrite::Modify ? PoField::Qty : PoField::Code);
            !r.ok())
            return r;
    // The stored order is passed on only when the screen knew of receipts. With null, each line
    // has its item and unit checked and no received quantity is compared.
    if (PoRefusal r = lineRefusal(e, knownReceipts && stored ? stored : nullptr); !r.ok())
        return r;
    // The value is worked out again from the lines, not taken from the screen. An invalid value is
    // tested first, since it has no meaningful sign; an open order may have no value at all.
    if (!e.isOpen) {
        const Money value = workOrderValue(e.lines);
        if (!value.isValid() || value.isZero() || value.isNegative())
            return refuse(F::Value, QStringLiteral("Enter the purchase Order Value!!! \r\n Double Click the box to obtain value from the system"),
                          MsgIcon::Information);
    }
    return numberTakenRefusal(e, mode == PoWrite::Modify ? e.poId : 0);
}

// The documents find the order by its date too: it changes, like the number, only
// through the order-number change.
PoRefusal SubConWorkOrders::lockedDate(const SubConPoEntry& e, const SubConPoRecord& stored) const
{
    if (e.poDate == stored.poDate)
        return {};
    // Reports the date as if the number had changed, so both get the same refusal, then moves the
    // focus to the date field. The supplier text can be empty because the supplier flag is false.
    PoRefusal r = lockedIdentity(false, true, PoRefusal::Focus::Vendor, QString());
    r.focus = PoRefusal::Focus::PoDate;
    return r;
}

// A stored line's quantity may not fall below what was received; the cell is set
// back to the received quantity.
PoRefusal SubConWorkOrders::receivedRule(int line, const MfgPoEntryLine& l, const SubConPoRecord& stored)
{
    const SubConPoLine* s = stored.line(slNoOf(l));
    // A line with no stored counterpart is new, so nothing can have been received on it.
    if (!s)
        return {};
    // With 100 ordered and 60 still to be received, 40 have come in: a new quantity of 30 is
    // refused and 40 is accepted.
    return orders::belowReceived(line, number(l.qty).qty(), s->received(), ReceivedText, s->uom.trimmed(), s->itemCode.trimmed());
}

PoRefusal SubConWorkOrders::lineRefusal(const SubConPoEntry& e, const SubConPoRecord* storedWithReceipts)
{
    // Lines are checked from the top, and the first bad cell ends the check with its row and
    // column, so the user is led to one fault at a time.
    if (e.lines.isEmpty())
        return refuse(PoRefusal::Focus::Grid, QStringLiteral("Please Enter the item details by clicking the grid heading..."),
                      MsgIcon::Information);
    Sql sql(m_db);
    for (int i = 0; i < e.lines.size(); ++i) {
        const MfgPoEntryLine& l = e.lines[i];
        const QString sl = l.slNo.trimmed();
        const QString code = l.code.trimmed();
        // A stored line of an order with receipts keeps its item and unit: those are
        // not written, so they are not checked here (the save refuses another item).
        const bool keptLine = storedWithReceipts && storedWithReceipts->line(slNoOf(l));
        if (!keptLine) {
            const bool item = !code.isEmpty() && sql.exists(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {code});
            // A failed query also leaves item false, so the failure is asked for first; otherwise
            // a database error would be shown as a wrong part number. The unit check below keeps
            // the same order.
            if (sql.failed())
                return unreadable(sql.error());
            if (!item)
                return orders::cellRefusal(i, PoField::Code, QStringLiteral("Enter a Valid  Part No./Item Code  for the SlNo.") + sl);
        }
        if (l.name.trimmed().isEmpty())
            return orders::cellRefusal(i, PoField::Name, QStringLiteral("Enter Item/Component Name for the SlNo. ") + sl);
        if (!keptLine) {
            const QString unit = l.unit.trimmed();
            const bool known = !unit.isEmpty()
                               && sql.exists(QStringLiteral("SELECT 1 FROM Measurement WHERE MeasureCode = ?"), {unit});
            if (sql.failed())
                return unreadable(sql.error());
            if (!known)
                return orders::cellRefusal(i, PoField::Unit,
                                           QStringLiteral("Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form \r\n "
                                                          "eg., Kg for Kilograms, Nos for Numbers etc.\r\n for the SlNo.")
                                               + sl);
        }
        const orders::LineFigures figures = orders::lineFigures(l, e.isOpen);
        if (!figures.qtyOk)
            return orders::cellRefusal(i, PoField::Qty, QStringLiteral("Enter the Valid Qty ..... "), MsgIcon::Information);
        if (!figures.rateOk)
            return orders::cellRefusal(i, PoField::Rate, QStringLiteral("Enter the Valid Rate..... "));
        // Stands after the quantity test because receivedRule() parses the cell without asking
        // whether it is a number.
        if (storedWithReceipts)
            if (PoRefusal r = receivedRule(i, l, *storedWithReceipts); !r.ok())
                return r;
        if (!figures.discOk)
            return orders::cellRefusal(i, PoField::Disc, QStringLiteral("Enter the Valid Disc% "));
    }
    return {};
}

PoRefusal SubConWorkOrders::numberTakenRefusal(const SubConPoEntry& e, int ownId)
{
    return orders::numberTakenInYear(m_db, kind(), e.poNo, e.poDate, ownId, QStringLiteral("The work order numbers could not be read."));
}

// ---- Save and Modify ---------------------------------------------------------------------------

SubConWorkOrders::SaveResult SubConWorkOrders::save(const SubConPoEntry& e, PoWrite mode, bool knownReceipts)
{
    Steps steps(*this, e, mode);
    // validate() builds its own Steps and reads the stored order for itself, so its findings do
    // not carry over into the steps object that does the writing.
    return checkedSave(steps, mode, knownReceipts, e.poId, [&] { return validate(e, mode, knownReceipts); });
}

bool SubConWorkOrders::Steps::writeHeader(SaveResult& r)
{
    // The sixteen values must stay in step with the sixteen column names below, as they are
    // matched by position only. The order date is written twice, in day-first form to PODate and
    // in ISO form to PODateT. The added blank on the body is the one load() takes off.
    const QVariantList values{
        e.suppId,
        e.isOpen ? 1 : 0,
        e.isScheduled ? 1 : 0,
        blankForEmpty(e.kindAttn.trimmed().left(250)),
        e.poNo.trimmed(),
        dmy(e.poDate),
        isoDate(e.poDate),
        blankForEmpty(e.refQuoteNo),
        isoDate(e.refQuoteDate),
        dmy(e.validFrom),
        dmy(e.validTo),
        e.costCntrId,
        blankForEmpty(e.remark),
        workOrderValue(e.lines).toDouble(),
        int(e.lines.size()),
        e.body + QStringLiteral(" "),
    };
    return o.writeHeaderRow(mode, e.poId,
                            QStringLiteral("SuppId, IsOpenPO, IsschPO, KindAttn, PONo, PODate, PODateT, RefQuoteNo, "
                                           "RefQuoteDate, ValidFrom, ValidTo, CostCntrId, Remark, PurchVal, NoOfItems, Body"),
                            values, {}, {}, r);
}

bool SubConWorkOrders::Steps::insertLines(const QList<int>& which, int poId, QString* error)
{
    Sql sql(o.m_db);
    // The entries of which are positions in e.lines, not serial numbers, so a Modify can insert
    // just the lines that have no stored row.
    for (int i : which) {
        const MfgPoEntryLine& l = e.lines[i];
        // The item is looked up again at the moment of writing, since it may have gone from the
        // master after the check. Should a code occur more than once, the lowest ItemId is taken,
        // which keeps the choice the same each time.
        const QVariant item = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? ORDER BY ItemId LIMIT 1"),
                                         {l.code.trimmed()});
        if (sql.failed() || item.isNull()) {
            *error = sql.failed() ? sql.error()
                                  : QStringLiteral("Part No. '%1' no longer exists in the item master.").arg(l.code.trimmed());
            return false;
        }
        const Quantity qty = number(l.qty).qty();
        // The quantity goes in three times: a new line of 25 has 25 to send and 25 to receive, so
        // sent() and received() both start at 0.
        if (!sql.exec(QStringLiteral("INSERT INTO SubConPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend, "
                                     "QtyToReci, duedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {poId, slNoOf(l), item.toInt(), l.unit.trimmed(), qty.toDouble(), number(l.rate).toDouble(),
                       number(l.disc).toDouble(), qty.toDouble(), qty.toDouble(),
                       dateOrNull(CustomerOrders::entryDate(l.dueDate))})) {
            *error = sql.error();
            return false;
        }
    }
    return true;
}

bool SubConWorkOrders::Steps::rewriteLine(int i, bool* isStored, QString* error)
{
    const MfgPoEntryLine& l = e.lines[i];
    const SubConPoLine* s = stored->line(slNoOf(l));
    *isStored = s != nullptr;
    if (!s)
        return true;  // inserted as a new line
    // A stored line keeps its item and unit, and what was received and sent.
    Sql sql(o.m_db);
    const Quantity qty = number(l.qty).qty();
    // The remaining quantities are rebuilt from the new quantity so that what has moved stays the
    // same. With 100 ordered, 60 to receive and 20 to send, 40 were received and 80 sent; raising
    // the quantity to 120 stores 80 to receive and 40 to send. A due date bound as NULL leaves the
    // stored one in place through COALESCE.
    if (sql.exec(QStringLiteral("UPDATE SubConPOsub SET QtyToReci = ?, QtyToSend = ?, Qty = ?, Rate = ?, Discount = ?, "
                                "duedate = COALESCE(?, duedate) WHERE POId = ? AND SlNo = ?"),
                 {(qty - s->received()).toDouble(), (qty - s->sent()).toDouble(), qty.toDouble(), number(l.rate).toDouble(),
                  number(l.disc).toDouble(), dateOrNull(CustomerOrders::entryDate(l.dueDate)), stored->poId, s->slNo}))
        return true;
    *error = sql.error();
    return false;
}

} // namespace velto
