#include "subcontract/workorders.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

namespace velto {

namespace {

const QString kDone = QStringLiteral("Some transactions has been made already with this purchase order!!! ");
const QString& kGone = orders::OrderGone;

using orders::blankForEmpty;
using orders::dateOrNull;
using orders::dmy;
using orders::isoDate;
using orders::refuse;
using orders::unreadable;

// The financial year holding a date, 1 April to the next 1 April, as a half-open
// range of the stored date-times.
QVariantList finYearWindow(const QDate& d)
{
    const int y = clsProd::get_FinYear(d);
    return {QDate(y, 4, 1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
            QDate(y + 1, 4, 1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))};
}

// Quantities to send or receive differ from ordered ones by more than the noise of stored doubles.
const QString kMovedLine = QStringLiteral("(ABS(QtyToReci - Qty) > 0.0005 OR ABS(QtyToSend - Qty) > 0.0005)");

Decimal number(const QString& text, bool* ok = nullptr) { return CustomerOrders::entryNumber(text, ok); }
int slNoOf(const MfgPoEntryLine& l) { return int(number(l.slNo).toDouble()); }
QString dayOf(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

} // namespace

// ---- records ------------------------------------------------------------------------------

Money SubConPoLine::amount() const { return orders::lineAmount(qty, rate, discount); }

bool SubConPoRecord::hasReceipts() const
{
    for (const SubConPoLine& l : lines)
        if (!l.received().isZero() || !l.sent().isZero())
            return true;
    return false;
}

const SubConPoLine* SubConPoRecord::line(int slNo) const
{
    for (const SubConPoLine& l : lines)
        if (l.slNo == slNo)
            return &l;
    return nullptr;
}

// ---- proposals and reads -------------------------------------------------------------------

int SubConWorkOrders::proposedId() { return MaxPlusOneKey(m_db, QStringLiteral("SubConPO"), QStringLiteral("POId")).key; }

QString SubConWorkOrders::proposedNumber(const QDate& today)
{
    return stock::proposedFinYearNo(m_db, "SubConPO", "PONo", "PODateT", today).value_or(QString());
}

QList<int> SubConWorkOrders::orderIds(bool* ok) { return orders::orderIds(m_db, OrderKind::SubContract, ok); }

std::optional<SubConPoRecord> SubConWorkOrders::load(int poId, QString* error)
{
    Sql sql(m_db);
    SubConPoRecord r;
    bool found = false;
    sql.forEach(QStringLiteral("SELECT p.POId, p.SuppId, s.SuppName, p.PONo, p.PODateT, p.PODate, p.KindAttn, "
                               "p.RefQuoteNo, p.RefQuoteDate, p.ValidFrom, p.ValidTo, p.IsOpenPO, p.IsschPO, p.POTally, "
                               "p.cancl, p.CostCntrId, p.Remark, p.PurchVal, p.NoOfItems, p.Body "
                               "FROM SubConPO p LEFT JOIN Supplier s ON s.SuppId = p.SuppId WHERE p.POId = ?"),
                {poId}, [&](const QSqlQuery& q) {
                    found = true;
                    r.poId = q.value(0).toInt();
                    r.suppId = q.value(1).toInt();
                    r.suppName = q.value(2).toString();
                    r.poNo = q.value(3).toString().trimmed();
                    r.poDate = storedDate(q.value(4));
                    if (!r.poDate.isValid())
                        r.poDate = storedDate(q.value(5));
                    r.kindAttn = q.value(6).toString().trimmed();
                    r.refQuoteNo = q.value(7).toString().trimmed();
                    r.refQuoteDate = storedDate(q.value(8));
                    r.validFrom = storedDate(q.value(9));
                    r.validTo = storedDate(q.value(10));
                    r.isOpen = q.value(11).toInt() != 0;
                    r.isScheduled = q.value(12).toInt() != 0;
                    r.tallied = q.value(13).toInt() != 0;
                    r.cancelled = q.value(14).toInt() != 0;
                    r.costCntrId = q.value(15).toInt();
                    r.remark = q.value(16).toString().trimmed();
                    r.value = Decimal::fromVariant(q.value(17)).money();
                    r.noOfItems = q.value(18).toInt();
                    // The stored terms carry one trailing blank.
                    QString body = q.value(19).toString();
                    if (body.endsWith(QLatin1Char(' ')))
                        body.chop(1);
                    r.body = body;
                });
    if (!sql.failed() && found)
        sql.forEach(QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, i.ItemName, s.UOM, s.Qty, s.Rate, s.Discount, "
                                   "s.QtyToSend, s.QtyToReci, s.duedate FROM SubConPOsub s "
                                   "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.POId = ? ORDER BY s.SlNo"),
                    {poId}, [&](const QSqlQuery& q) {
                        SubConPoLine l;
                        l.slNo = q.value(0).toInt();
                        l.itemId = q.value(1).toInt();
                        l.itemCode = q.value(2).toString();
                        l.itemName = q.value(3).toString();
                        l.uom = q.value(4).toString();
                        l.qty = Decimal::fromVariant(q.value(5)).qty();
                        l.rate = Decimal::fromVariant(q.value(6));
                        l.discount = Decimal::fromVariant(q.value(7));
                        l.qtyToSend = Decimal::fromVariant(q.value(8)).qty();
                        l.qtyToReci = Decimal::fromVariant(q.value(9)).qty();
                        l.dueDate = storedDate(q.value(10));
                        r.lines.append(l);
                    });
    if (sql.failed() || !found) {
        if (error)
            *error = sql.failed() ? sql.error() : kGone;
        return std::nullopt;
    }
    return r;
}

bool SubConWorkOrders::hasReceipts(int poId, bool* ok)
{
    Sql sql(m_db);
    const bool found = sql.exists(QStringLiteral("SELECT 1 FROM SubConPOsub WHERE POId = ? AND ") + kMovedLine, {poId});
    if (ok)
        *ok = !sql.failed();
    return found;
}

int SubConWorkOrders::findByNumber(const QString& poNo, bool* ok)
{
    Sql sql(m_db);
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

// ---- line proposals ---------------------------------------------------------------------------

SubConWorkOrders::RateProposal SubConWorkOrders::proposeLineRate(int suppId, int itemId, bool* ok)
{
    Sql sql(m_db);
    RateProposal p;
    const auto fromOrder = [&](bool ofSupplier) {
        bool found = false;
        QVariantList params{itemId, itemId};
        if (ofSupplier)
            params << suppId;
        sql.forEach(QStringLiteral("SELECT s.Rate, s.Discount FROM SubConPOsub s WHERE s.ItemId = ? AND s.POId = "
                                   "(SELECT MAX(o.POId) FROM SubConPO o JOIN SubConPOsub l ON l.POId = o.POId "
                                   "WHERE l.ItemId = ?%1) ORDER BY s.SlNo LIMIT 1")
                        .arg(ofSupplier ? QStringLiteral(" AND o.SuppId = ?") : QString()),
                    params, [&](const QSqlQuery& q) {
                        found = true;
                        p.rate = Decimal::fromVariant(q.value(0));
                        p.discount = Decimal::fromVariant(q.value(1));
                    });
        return found && !sql.failed();
    };
    if (suppId > 0) {
        if (fromOrder(true)) {
            p.source = RateProposal::Source::SupplierOrder;
        } else if (!sql.failed()) {
            const Decimal rate = Decimal::fromVariant(
                sql.scalar(QStringLiteral("SELECT Rate FROM Itemsub WHERE ItemId = ? AND NameId = ? AND ClassId = 2"),
                           {itemId, suppId}));
            if (rate.isValid() && !rate.isZero())
                p = {RateProposal::Source::SupplierRate, rate, Decimal()};
        }
    }
    if (p.source == RateProposal::Source::None && !sql.failed()) {
        if (fromOrder(false)) {
            p.source = RateProposal::Source::AnyOrder;
        } else if (!sql.failed()) {
            const QVariant rate = sql.scalar(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId});
            if (!sql.failed())
                p = {RateProposal::Source::ItemRate, Decimal::fromVariant(rate), Decimal()};
        }
    }
    if (ok)
        *ok = !sql.failed();
    return sql.failed() ? RateProposal{} : p;
}

Money SubConWorkOrders::workOrderValue(const QList<MfgPoEntryLine>& lines)
{
    Decimal sum;
    for (const MfgPoEntryLine& l : lines) {
        bool a = false, b = false, c = false;
        const Decimal qty = number(l.qty, &a), rate = number(l.rate, &b), disc = number(l.disc, &c);
        if (!a || !b || !c)
            return Decimal::invalid();
        const Decimal gross = qty * rate;
        sum += gross - gross * disc / Decimal(100);
    }
    return sum.money();
}

// ---- checks ----------------------------------------------------------------------------------

PoRefusal SubConWorkOrders::validate(const SubConPoEntry& e, PoWrite mode, bool knownReceipts)
{
    using F = PoRefusal::Focus;
    std::optional<SubConPoRecord> stored;
    bool byDc = false, byDocs = false;
    if (mode == PoWrite::Modify) {
        QString why;
        stored = load(e.poId, &why);
        if (!stored)
            return unreadable(why);
        bool ok1 = false, ok2 = false;
        byDc = dcOutwardsName(*stored, &ok1);
        byDocs = documentsName(*stored, &ok2);
        if (!ok1 || !ok2)
            return unreadable(QStringLiteral("The documents of the order could not be read."));
    }
    if (byDc)
        if (PoRefusal r = namedRefusal(e, *stored, true); !r.ok())
            return r;
    if (e.suppId <= 0)
        return refuse(F::Vendor, QStringLiteral("Please Select a Supplier....."), MsgIcon::Critical);
    if (e.poNo.trimmed().isEmpty())
        return refuse(F::PoNo, QStringLiteral("Enter the Work Order Number..... "), MsgIcon::Critical);
    if (byDocs)
        if (PoRefusal r = namedRefusal(e, *stored, false); !r.ok())
            return r;
    if (!e.costCentreValid)
        return refuse(F::CostCentre, QStringLiteral("Please Select an existing CostCenter...."), MsgIcon::Question);
    if (!e.isScheduled) {
        for (int i = 0; i < e.lines.size(); ++i)
            for (int j = i + 1; j < e.lines.size(); ++j)
                if (e.lines[i].code.trimmed().compare(e.lines[j].code.trimmed(), Qt::CaseInsensitive) == 0) {
                    PoRefusal r = orders::cellRefusal(0, knownReceipts && mode == PoWrite::Modify ? PoField::Qty : PoField::Code,
                                                      QStringLiteral("Duplication of  Part No./ Items is not allowed. SEE ROWS: %1 and  %2")
                                                          .arg(i + 1)
                                                          .arg(j + 1));
                    r.appTitle = true;
                    return r;
                }
    }
    if (PoRefusal r = lineRefusal(e, knownReceipts && stored ? &*stored : nullptr); !r.ok())
        return r;
    if (!e.isOpen) {
        const Money value = workOrderValue(e.lines);
        if (!value.isValid() || value.isZero() || value.isNegative())
            return refuse(F::Value, QStringLiteral("Enter the purchase Order Value!!! \r\n Double Click the box to obtain value from the system"),
                          MsgIcon::Information);
    }
    return numberTakenRefusal(e, mode == PoWrite::Modify ? e.poId : 0);
}

// Once a DC outwards names the order, it stays an open order or a drawn one; once a
// DC outwards or a goods received note names it, its sub-contractor, number and date
// stay (the documents find it by them).
PoRefusal SubConWorkOrders::namedRefusal(const SubConPoEntry& e, const SubConPoRecord& stored, bool openFlag) const
{
    using F = PoRefusal::Focus;
    if (openFlag) {
        if (stored.isOpen == e.isOpen)
            return {};
        return refuse(F::OpenPo,
                      kDone + QStringLiteral("\r\n Now you cannot change this OPEN PO Status' !!!\r\nChange it by ")
                          + (stored.isOpen ? QStringLiteral("  adding a tick mark to it.")
                                           : QStringLiteral(" removing the tick mark from it.")),
                      MsgIcon::Information);
    }
    if (e.suppId != stored.suppId)
        return refuse(F::Vendor, kDone + QStringLiteral("\r\n Now you cannot change the Supplier of this purchase order !!!"),
                      MsgIcon::Information);
    const QString numberText =
        kDone + QStringLiteral("\r\n Now you cannot change the PO No. here !!!\r\nPress F12 to change the PO No.");
    if (e.poNo.trimmed().compare(stored.poNo.trimmed(), Qt::CaseInsensitive) != 0)
        return refuse(F::PoNo, numberText, MsgIcon::Information);
    if (e.poDate != stored.poDate)
        return refuse(F::PoDate, numberText, MsgIcon::Information);
    return {};
}

// A stored line's quantity may not fall below what was received; the cell is set
// back to the received quantity.
PoRefusal SubConWorkOrders::receivedRule(int line, const MfgPoEntryLine& l, const SubConPoRecord& stored)
{
    const SubConPoLine* s = stored.line(slNoOf(l));
    if (!s || number(l.qty).qty() >= s->received())
        return {};
    const QString r = s->received().toPlainString();
    PoRefusal ref = orders::cellRefusal(line, PoField::Qty,
                                        QStringLiteral("Since %1 %2  of '%3' has been Received Already from SubContractor/Supplier, "
                                                       "\r\n Qty should be greater or equal to %1")
                                            .arg(r, s->uom.trimmed(), s->itemCode.trimmed()));
    ref.resetCell = r;
    return ref;
}

PoRefusal SubConWorkOrders::lineRefusal(const SubConPoEntry& e, const SubConPoRecord* storedWithReceipts)
{
    if (e.lines.isEmpty())
        return refuse(PoRefusal::Focus::Grid, QStringLiteral("Please Enter the item details by clicking the grid heading..."),
                      MsgIcon::Information);
    Sql sql(m_db);
    for (int i = 0; i < e.lines.size(); ++i) {
        const MfgPoEntryLine& l = e.lines[i];
        const QString sl = l.slNo.trimmed();
        const QString code = l.code.trimmed();
        // A stored line of an order with receipts keeps its item and unit: those are
        // not written, so they are not checked either.
        const bool keptLine = storedWithReceipts && storedWithReceipts->line(slNoOf(l));
        if (!keptLine) {
            const bool item = !code.isEmpty() && sql.exists(QStringLiteral("SELECT 1 FROM Item WHERE ItemCode = ?"), {code});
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
        bool qtyOk = false, rateOk = false;
        const Quantity qty = number(l.qty, &qtyOk);
        const Money rate = number(l.rate, &rateOk);
        if (!qtyOk || qty.isNegative() || (qty.isZero() && !e.isOpen) || !(qty * rate).isValid())
            return orders::cellRefusal(i, PoField::Qty, QStringLiteral("Enter the Valid Qty ..... "), MsgIcon::Information);
        if (!rateOk || rate.isNegative() || rate.isZero())
            return orders::cellRefusal(i, PoField::Rate, QStringLiteral("Enter the Valid Rate..... "));
        if (storedWithReceipts)
            if (PoRefusal r = receivedRule(i, l, *storedWithReceipts); !r.ok())
                return r;
        bool discOk = false;
        const Decimal disc = number(l.disc, &discOk);
        if (!discOk || disc.isNegative() || disc > Decimal(100))
            return orders::cellRefusal(i, PoField::Disc, QStringLiteral("Enter the Valid Disc% "));
    }
    return {};
}

PoRefusal SubConWorkOrders::numberTakenRefusal(const SubConPoEntry& e, int ownId)
{
    // "3" and "3 /26-27" are one number in 2026-27, whatever the sub-contractor.
    const QVariantList window = finYearWindow(e.poDate);
    const std::optional<bool> taken =
        clsProd::yearNumberTaken(m_db, QStringLiteral("SELECT PONo FROM SubConPO WHERE PODateT >= ? AND PODateT < ? AND POId <> ?"),
                                 {window[0], window[1], ownId}, e.poNo.trimmed(), clsProd::get_FinYear(e.poDate));
    if (!taken)
        return unreadable(QStringLiteral("The work order numbers could not be read."));
    if (!*taken)
        return {};
    return refuse(PoRefusal::Focus::Vendor, QStringLiteral(" A Record with same Order No. already exist..."), MsgIcon::Critical);
}

// ---- Save and Modify ---------------------------------------------------------------------------

SubConWorkOrders::SaveResult SubConWorkOrders::save(const SubConPoEntry& e, PoWrite mode, bool knownReceipts)
{
    SaveResult r;
    if (!workOrderValue(e.lines).isValid()) {
        r.error = QStringLiteral("A quantity, rate or discount of the lines is not a number.");
        return r;
    }
    Tx tx(m_db);
    if (!tx.ok()) {
        r.error = tx.error();
        return r;
    }
    std::optional<SubConPoRecord> stored;
    bool receipts = false;
    if (mode == PoWrite::Modify) {
        stored = load(e.poId, &r.error);
        if (!stored)
            return r;
        receipts = stored->hasReceipts();
        if (receipts != knownReceipts) {
            r.outcome = SaveResult::Outcome::Stale;
            return r;
        }
        bool ok1 = false, ok2 = false;
        const bool byDc = dcOutwardsName(*stored, &ok1);
        const bool byDocs = documentsName(*stored, &ok2);
        if (!ok1 || !ok2) {
            r.error = QStringLiteral("The documents of the order could not be read.");
            return r;
        }
        if (byDc)
            r.refusal = namedRefusal(e, *stored, true);
        if (byDocs && r.refusal.ok())
            r.refusal = namedRefusal(e, *stored, false);
        for (int i = 0; receipts && r.refusal.ok() && i < e.lines.size(); ++i)
            r.refusal = receivedRule(i, e.lines[i], *stored);
    }
    if (r.refusal.ok())
        r.refusal = numberTakenRefusal(e, mode == PoWrite::Modify ? e.poId : 0);
    if (!r.refusal.ok()) {
        r.outcome = SaveResult::Outcome::Refused;
        return r;
    }
    if (!writeHeader(e, mode, r))
        return r;
    bool lines = false;
    if (receipts) {
        lines = updateLinesKeepingReceipts(e, *stored, r);
    } else {
        Sql sql(m_db);
        lines = sql.exec(QStringLiteral("DELETE FROM SubConPOsub WHERE POId = ?"), {r.poId});
        if (!lines)
            r.error = sql.error();
        lines = lines && writeLines(e.lines, r.poId, r);
    }
    if (!lines)
        return r;
    if (!tx.commit()) {
        r.error = tx.error();
        return r;
    }
    r.outcome = SaveResult::Outcome::Saved;
    return r;
}

bool SubConWorkOrders::writeHeader(const SubConPoEntry& e, PoWrite mode, SaveResult& r)
{
    Sql sql(m_db);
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
    const QString columns = QStringLiteral("SuppId, IsOpenPO, IsschPO, KindAttn, PONo, PODate, PODateT, RefQuoteNo, "
                                           "RefQuoteDate, ValidFrom, ValidTo, CostCntrId, Remark, PurchVal, NoOfItems, Body");
    if (mode == PoWrite::Modify) {
        QStringList sets;
        for (const QString& c : columns.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        if (!sql.exec(QStringLiteral("UPDATE SubConPO SET %1 WHERE POId = ?").arg(sets.join(QStringLiteral(", "))),
                      QVariantList(values) << e.poId)) {
            r.error = sql.error();
            return false;
        }
        if (sql.rowsAffected() != 1) {
            r.error = kGone;
            return false;
        }
        r.poId = e.poId;
        return true;
    }
    const NewKey key = takeNewKey(m_db, QStringLiteral("SubConPO"), QStringLiteral("POId"));
    if (!key.ok()) {
        r.error = key.error;
        return false;
    }
    r.poId = key.key;
    if (!sql.exec(QStringLiteral("INSERT INTO SubConPO (POId, %1, POTally, cancl) VALUES (?%2, 0, 0)")
                      .arg(columns, QStringLiteral(", ?").repeated(int(values.size()))),
                  QVariantList{r.poId} << values)) {
        r.error = sql.error();
        return false;
    }
    return true;
}

bool SubConWorkOrders::writeLines(const QList<MfgPoEntryLine>& lines, int poId, SaveResult& r)
{
    Sql sql(m_db);
    for (const MfgPoEntryLine& l : lines) {
        const QVariant item = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ? ORDER BY ItemId LIMIT 1"),
                                         {l.code.trimmed()});
        if (sql.failed() || item.isNull()) {
            r.error = sql.failed() ? sql.error()
                                   : QStringLiteral("Part No. '%1' no longer exists in the item master.").arg(l.code.trimmed());
            return false;
        }
        const Quantity qty = number(l.qty).qty();
        if (!sql.exec(QStringLiteral("INSERT INTO SubConPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend, "
                                     "QtyToReci, duedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {poId, slNoOf(l), item.toInt(), l.unit.trimmed(), qty.toDouble(), number(l.rate).toDouble(),
                       number(l.disc).toDouble(), qty.toDouble(), qty.toDouble(),
                       dateOrNull(CustomerOrders::entryDate(l.dueDate))})) {
            r.error = sql.error();
            return false;
        }
    }
    return true;
}

bool SubConWorkOrders::updateLinesKeepingReceipts(const SubConPoEntry& e, const SubConPoRecord& stored, SaveResult& r)
{
    Sql sql(m_db);
    QList<MfgPoEntryLine> added;
    for (const MfgPoEntryLine& l : e.lines) {
        const SubConPoLine* s = stored.line(slNoOf(l));
        if (!s) {
            added.append(l);
            continue;
        }
        // A stored line keeps its item and unit, and what was received and sent.
        const Quantity qty = number(l.qty).qty();
        if (!sql.exec(QStringLiteral("UPDATE SubConPOsub SET QtyToReci = ?, QtyToSend = ?, Qty = ?, Rate = ?, Discount = ?, "
                                     "duedate = COALESCE(?, duedate) WHERE POId = ? AND SlNo = ?"),
                      {(qty - s->received()).toDouble(), (qty - s->sent()).toDouble(), qty.toDouble(),
                       number(l.rate).toDouble(), number(l.disc).toDouble(),
                       dateOrNull(CustomerOrders::entryDate(l.dueDate)), stored.poId, s->slNo})) {
            r.error = sql.error();
            return false;
        }
    }
    return writeLines(added, stored.poId, r) && refreshTally(stored.poId, &r.error);
}

bool SubConWorkOrders::refreshTally(int poId, QString* error)
{
    return OrderDraw(m_db, OrderKind::SubContract).settleTally(poId, error);
}

// ---- cancel, revert, delete -------------------------------------------------------------------

bool SubConWorkOrders::setCancelled(int poId, bool cancelled, QString* error)
{
    return orders::setCancelled(m_db, OrderKind::SubContract, poId, cancelled, error);
}

SubConWorkOrders::DeleteOutcome SubConWorkOrders::remove(int poId, QString* error)
{
    Tx tx(m_db);
    QString why;
    if (!tx.ok()) {
        why = tx.error();
    } else {
        const std::optional<SubConPoRecord> order = load(poId, &why);
        if (order) {
            bool ok1 = false, ok2 = false, ok3 = false;
            // A goods received note given back in full still names the order's
            // lines in the draw log: its undo needs them.
            if (hasReceipts(poId, &ok1) || documentsName(*order, &ok2)
                || OrderDraw(m_db, OrderKind::SubContract).named(poId, &ok3))
                return DeleteOutcome::InUse;
            if (!ok1 || !ok2 || !ok3)
                why = QStringLiteral("The documents of the order could not be read.");
            else if (why = orders::deleteOrderRows(m_db, OrderKind::SubContract, poId); why.isEmpty() && !tx.commit())
                why = tx.error();
        }
    }
    if (error)
        *error = why;
    return why.isEmpty() ? DeleteOutcome::Deleted : DeleteOutcome::Failed;
}

} // namespace velto
