/*
 * Reads, checks, saves and deletes the delivery notes that return finished goods to a customer,
 * kept as a header in DcOutgoingInv and lines in DcOutgoingSubInv. OutwardDcs answers the queries
 * and hands a save or delete to OutwardDcWrite, whose steps saveDocument and deleteDocument run.
 * The steps share state and depend on their order: check settles the work order and reads the
 * stored invoice, undo gives back the old draws, writeLines draws again and fixes the cost centre,
 * and post issues stock with that cost centre. A line draws on the customer's inward balances and,
 * unless the order is open, on the work order. Refusals carry the grid line where one is known, so
 * the screen can point at it.
 */
#include "labour/dcoutgoing.h"

#include "documents/challannumbers.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/textnumber.h"
#include "documents/docbalancedraw.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"
#include "core/platform/sql.h"
#include "stock/pairlist.h"
#include "stock/stockledger.h"

#include <QSqlQuery>

namespace velto {

namespace {

using Sql = Sql;

// The zeros are literal text in the format, so 5 March 2024 becomes "2024-03-05 00:00:00", the
// same shape as isoTime gives. An invalid date gives a null string.
QString isoDay(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString(); }
QString isoTime(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(); }
// An invalid date gives an empty string, as QDate::toString does, so a DC without an order or
// reference date needs no test at the call.
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Line breaks are removed, not replaced, so "A\r\nB" becomes "AB". Empty text becomes one blank,
// which load() trims away again when it reads the transport fields and the remark.
QString blankForEmpty(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    t = t.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

// "NV" marks a line without value; a blank remark is stored as typed plus a blank.
QString storedRemark(const OutwardDcLine& l)
{
    // The mark replaces whatever remark the line carries. writeLines tests noValue() again for the
    // "Nil" mark and for the billed lines.
    if (l.noValue())
        return QStringLiteral("NV");
    if (l.remark.trimmed().isEmpty())
        return l.remark + QLatin1Char(' ');
    return l.remark;
}

// undo() and post() must name the issue by the same reference, or the reversal would not find what
// an earlier save posted.
const stock::DocRef issueOf(int dcId) { return {stock::StockDoc::LabourDcOut, dcId}; }

// NULL and blank text both come out empty, so callers need only test isEmpty().
QString invoiceText(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// "Nil" is the mark writeLines puts on a DC whose lines are all without value, so it is not a
// bill. The case is ignored: "NIL" is no real invoice either.
bool realInvoice(const QString& invNo) { return !invNo.isEmpty() && invNo.compare(QLatin1String("Nil"), Qt::CaseInsensitive) != 0; }

// The line checked again under the write lock: its item, particulars and quantity.
DocOutcome lineRefusal(Sql& sql, int line, const OutwardDcLine& l, qint64* itemId)
{
    // Only for the messages; the number stored with the line is parsed again from the untrimmed
    // text in writeLines.
    const QString sl = l.slNo.trimmed();
    *itemId = l.code.trimmed().isEmpty()
                  ? 0
                  : sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {l.code.trimmed()}).toLongLong();
    // Tested before the id, because a failed lookup also leaves no usable id and would be reported
    // as a wrong item code.
    if (sql.failed())
        return DocOutcome::failed(sql.error());
    // Covers a blank code, which skips the query and gives 0, and an unknown code, whose empty
    // result converts to 0.
    if (*itemId <= 0)
        return DocOutcome::refused(QStringLiteral("Select Valid Item Code/Part No. for the SlNo. .....") + sl, line);
    if (l.particulars.trimmed().isEmpty())
        return DocOutcome::refused(QStringLiteral("Enter Particulars for the SlNo. .....") + sl, line);
    // The quantity is compared after qty() has converted it, so a figure that converts to zero is
    // refused too. The message names a balance of zero because nothing has been drawn at this
    // point.
    if (!l.qty.isValid() || l.qty.qty() <= Quantity())
        return DocOutcome::refused(OutwardDcs::balanceMessage(Quantity()), line);
    return DocOutcome::done();
}

} // namespace

// The figure named is what could be covered: writeLines passes the quantity actually drawn,
// lineRefusal passes zero.
QString OutwardDcs::balanceMessage(const Quantity& balance)
{
    return QStringLiteral("Qty should be greater than zero and less than  ") + balance.toPlainString();
}

// The line number is text because the callers differ: writeLines passes it as typed, post()
// formats the number the ledger reports.
QString OutwardDcs::stockMessage(const QString& slNo, const Quantity& stock)
{
    return QStringLiteral("In Row: ") + slNo + QStringLiteral(" , Qty should not be greater than ") + stock.toPlainString();
}

// ---- reads -----------------------------------------------------------------------------

int OutwardDcs::proposedId() { return MaxPlusOneKey(m_db, QStringLiteral("DcOutgoingInv"), QStringLiteral("DcId")).key; }

// One Misc row with a non-zero switch is enough. A NULL switch does not satisfy the comparison and
// counts as not linked.
bool OutwardDcs::stockLinked()
{
    Sql sql(m_db);
    return sql.exists(QStringLiteral("SELECT 1 FROM Misc WHERE RedStkL <> 0"));
}

// An empty list can mean no DCs or a failed read; only ok tells the two apart.
QList<int> OutwardDcs::dcIds(bool* ok)
{
    QList<int> ids;
    Sql sql(m_db);
    const bool good = sql.forEach(QStringLiteral("SELECT DcId FROM DcOutgoingInv ORDER BY DcId"), {},
                                  [&](const QSqlQuery& q) { ids.append(q.value(0).toInt()); });
    if (ok)
        *ok = good;
    return ids;
}

// When several DCs share the number, the highest id wins. MAX over no rows is NULL, which becomes
// 0 for "not found". Only the argument is trimmed, which suits numbers written by writeHeader
// since it trims them before storing.
int OutwardDcs::findByNumber(const QString& dcNo)
{
    Sql sql(m_db);
    return sql.scalar(QStringLiteral("SELECT MAX(DcId) FROM DcOutgoingInv WHERE DcNo = ?"), {dcNo.trimmed()}).toInt();
}

// Reads the header first and the lines in a second query. The joins are outer ones, so a customer,
// item or product that has been deleted leaves its text blank instead of hiding the DC or a line.
std::optional<OutwardDcRecord> OutwardDcs::load(int dcId, QString* error)
{
    Sql sql(m_db);
    OutwardDcRecord r;
    bool found = false;
    sql.forEach(QStringLiteral("SELECT d.DcId, d.CustId, c.CustName, d.DcNo, d.girno, d.DcDateT, d.PONo, d.PODateT, d.PODate, "
                               "d.RefDcNo, d.RefDcDateT, d.RefDcDate, d.Transport, d.VehicleNo, d.TransFrom, d.TransTo, d.DcRem, "
                               "d.DcSign, d.CostCntrId, d.StoreId, d.StoreIssId, d.InvNo, d.TotVal, d.Balance "
                               "FROM DcOutgoingInv d LEFT JOIN Customer c ON c.CustId = d.CustId WHERE d.DcId = ?"),
                {dcId}, [&](const QSqlQuery& q) {
                    found = true;
                    r.dcId = q.value(0).toInt();
                    r.custId = q.value(1).toInt();
                    r.custName = q.value(2).toString();
                    r.dcNo = q.value(3).toString().trimmed();
                    // Zero is shown as an empty field, the counterpart of writeHeader, which
                    // stores 0 when the field is left empty.
                    const Decimal gir = Decimal::fromVariant(q.value(4));
                    r.girNo = gir.isZero() || !gir.isValid() ? QString() : gir.toPlainString();
                    r.dcDate = QDateTime::fromString(q.value(5).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    r.poNo = q.value(6).toString().trimmed();
                    r.poDate = storedDate(q.value(7));
                    // The ISO column is preferred; rows without a usable value there fall back to
                    // the dd/MM/yyyy text column. The reference date below follows the same rule.
                    if (!r.poDate.isValid())
                        r.poDate = storedDate(q.value(8));
                    r.refDcNo = q.value(9).toString().trimmed();
                    r.refDcDate = storedDate(q.value(10));
                    if (!r.refDcDate.isValid())
                        r.refDcDate = storedDate(q.value(11));
                    r.transport = q.value(12).toString().trimmed();
                    r.vehicleNo = q.value(13).toString().trimmed();
                    r.transFrom = q.value(14).toString().trimmed();
                    r.transTo = q.value(15).toString().trimmed();
                    r.remark = q.value(16).toString().trimmed();
                    r.dcSigned = q.value(17).toInt() != 0;
                    r.costCntrId = q.value(18).toInt();
                    r.storeId = q.value(19).toInt();
                    r.storeIssId = q.value(20).toLongLong();
                    r.invNo = invoiceText(q.value(21));
                    // A balance that differs from the total means money has moved: 500.00 billed
                    // with 300.00 open sets the flag, 500.00 with 500.00 does not. Both are
                    // compared as money values, as changeRefusal does.
                    r.cashFlow = Decimal::fromVariant(q.value(22)).money() != Decimal::fromVariant(q.value(23)).money();
                });
    // The lines are read only once the header is found, so a missing DC is not mistaken for one
    // without lines.
    if (!sql.failed() && found)
        sql.forEach(QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, i.MeasureUnit, p.ProdName, s.Qty, s.DcRowRem, "
                                   "s.UpdateTrack, s.DcNos, s.DCsDate, s.RejQty, s.RewQty FROM DcOutgoingSubInv s "
                                   "LEFT JOIN Item i ON i.ItemId = s.ItemId LEFT JOIN ProductL p ON p.ProdId = s.ProductId "
                                   "WHERE s.DcId = ? ORDER BY s.SlNo"),
                    {dcId}, [&](const QSqlQuery& q) {
                        OutwardDcLineRecord l;
                        l.slNo = q.value(0).toInt();
                        l.itemId = q.value(1).toLongLong();
                        l.code = q.value(2).toString();
                        l.unit = q.value(3).toString().trimmed();
                        l.particulars = q.value(4).toString();
                        l.qty = Decimal::fromVariant(q.value(5)).qty();
                        l.remark = q.value(6).toString();
                        // Kept as stored text; undo() reads the same column afresh and parses it
                        // to give the balances back.
                        l.updateTrack = q.value(7).toString();
                        l.dcNos = q.value(8).toString();
                        l.dcsDate = q.value(9).toString();
                        l.rejQty = Decimal::fromVariant(q.value(10)).qty();
                        l.rewQty = Decimal::fromVariant(q.value(11)).qty();
                        r.lines.append(l);
                    });
    // A failure in either query discards the half-filled record, so callers get a whole DC or
    // nothing. A missing row has its own text, apart from the database error.
    if (sql.failed() || !found) {
        if (error)
            *error = sql.failed() ? sql.error() : QStringLiteral("The DC no longer exists: another workstation may have deleted it.");
        return std::nullopt;
    }
    return r;
}

namespace {

// orderRef() reads these columns by position, so the order here and the indexes there must change
// together.
const QString OrderColumns = QStringLiteral("POId, PONo, IsOpenPO, cancl, PODateT, PODate");

// Expects a row selected with OrderColumns. The date again prefers the ISO column and falls back
// to the text one.
LabourOrderRef orderRef(const QSqlQuery& q)
{
    LabourOrderRef o;
    o.poId = q.value(0).toInt();
    o.poNo = q.value(1).toString().trimmed();
    o.open = q.value(2).toInt() != 0;
    o.cancelled = q.value(3).toInt() != 0;
    o.poDate = storedDate(q.value(4));
    if (!o.poDate.isValid())
        o.poDate = storedDate(q.value(5));
    return o;
}

} // namespace

// Finds the customer's order by its number, ignoring ASCII case and outer blanks; of several the
// lowest id is taken. A new DC is offered untallied orders only, while a changed DC also finds a
// tallied one, since its own earlier draw may have helped to complete that order.
std::optional<LabourOrderRef> OutwardDcs::workOrder(int custId, const QString& poNo, bool newDc, bool* ok)
{
    // Set before the early return below: a blank number means "no order" and must not look like a
    // failed read.
    if (ok)
        *ok = true;
    if (poNo.trimmed().isEmpty())
        return std::nullopt;
    Sql sql(m_db);
    std::optional<LabourOrderRef> found;
    sql.forEach(QStringLiteral("SELECT %1 FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ? COLLATE NOCASE %2 ORDER BY POId LIMIT 1")
                    .arg(OrderColumns, newDc ? QStringLiteral("AND COALESCE(POTally, 0) = 0") : QString()),
                {custId, poNo.trimmed()}, [&](const QSqlQuery& q) { found = orderRef(q); });
    if (ok)
        *ok = !sql.failed();
    return found;
}

// The id alone is not enough: the order must still belong to this customer and bear this number,
// so one renumbered or moved since it was shown yields nothing. checkOrder turns that into a
// refusal. Tallied orders are not excluded.
std::optional<LabourOrderRef> OutwardDcs::chosenWorkOrder(int poId, int custId, const QString& poNo, bool* ok)
{
    Sql sql(m_db);
    std::optional<LabourOrderRef> found;
    sql.forEach(QStringLiteral("SELECT %1 FROM LabPO WHERE POId = ? AND CustId = ? AND TRIM(PONo) = ? COLLATE NOCASE").arg(OrderColumns),
                {poId, custId, poNo.trimmed()}, [&](const QSqlQuery& q) { found = orderRef(q); });
    if (ok)
        *ok = !sql.failed();
    return found;
}

// Adds up QtyToSend over every matching line of the customer's untallied orders with this number,
// so an item listed twice with 30 and 20 gives 50.
Quantity OutwardDcs::workOrderBalance(int custId, const QString& poNo, qint64 itemId)
{
    Sql sql(m_db);
    return Decimal::fromVariant(sql.scalar(QStringLiteral("SELECT SUM(s.QtyToSend) FROM LabPOsub s JOIN LabPO p ON p.POId = s.POId "
                                                          "WHERE p.CustId = ? AND TRIM(p.PONo) = ? COLLATE NOCASE AND COALESCE(p.POTally, 0) = 0 "
                                                          "AND s.ItemId = ?"),
                                           {custId, poNo.trimmed(), itemId}))
        .qty();
}

// ---- refusals ----------------------------------------------------------------------------

QString OutwardDcs::changeRefusal(int dcId, const QString& action, bool* ok)
{
    // Gives the first reason only: cash flow is tested before rejections. The action word opens
    // the sentence, so check() and checkDelete() share the rules and differ in "Modification" and
    // "Deletion".
    Sql sql(m_db);
    QString why;
    sql.forEach(QStringLiteral("SELECT TotVal, Balance FROM DcOutgoingInv WHERE DcId = ?"), {dcId}, [&](const QSqlQuery& q) {
        // A total of 1200.00 with 700.00 still open refuses the change; equal amounts, zero
        // included, let it pass.
        if (Decimal::fromVariant(q.value(0)).money() != Decimal::fromVariant(q.value(1)).money())
            why = action + QStringLiteral(" not allowed with this DC, since some Cash Flow has been made in this regard!!!");
    });
    if (why.isEmpty() && !sql.failed()) {
        // Each column is made zero when NULL, since NULL plus a number is NULL in SQL and would
        // hide the other quantity. A line with 2 rejected and NULL reworked thus counts as 2.
        const Decimal rejected = Decimal::fromVariant(
            sql.scalar(QStringLiteral("SELECT SUM(COALESCE(RejQty, 0) + COALESCE(RewQty, 0)) FROM DcOutgoingSubInv WHERE DcId = ?"), {dcId}));
        if (rejected.qty() > Quantity())
            why = action + QStringLiteral(" not allowed with this DC, since some Rejections or Rework Qty from Customer has been made!!!");
    }
    // An empty reason permits the change only when ok is true; after a failed read it means
    // nothing. A DC that does not exist gives an empty reason with ok true.
    if (ok)
        *ok = !sql.failed();
    return why;
}

// Any non-blank text counts here, the "Nil" mark included, unlike realInvoice(). No value means
// the question could not be read, which callers must keep apart from "no invoice".
std::optional<bool> OutwardDcs::carriesInvoice(int dcId)
{
    Sql sql(m_db);
    const QVariant invNo = sql.scalar(QStringLiteral("SELECT InvNo FROM DcOutgoingInv WHERE DcId = ?"), {dcId});
    if (sql.failed())
        return std::nullopt;
    return !invoiceText(invNo).isEmpty();
}

// The book type sets how widely a number must be unique: 1 covers labour DCs outwards, 2 adds
// sales challans and 3 adds sub contract DCs as well. dcId is the DC being changed, or 0 for a new
// one.
DcNumberRefusal OutwardDcs::numberRefusal(const QString& dcNo, const QDateTime& dcDate, int dcId, int bookType)
{
    DcNumberRefusal r;
    // An unread setting refuses, because it is not known which of the documents share the number
    // series.
    if (bookType == BookUnread) {
        r.text = bookUnreadText(QStringLiteral("The DC number cannot be checked"));
        return r;
    }
    // Other book types have no uniqueness rule, so the empty result lets the number pass.
    if (bookType < 1 || bookType > 3)
        return r;
    bool failed = false;
    // Notes a failed lookup in the shared flag and answers "not taken". The chain below tests the
    // flag before each further query, so it stops at the first failure.
    auto taken = [&](ChallanTable table, qint64 exclude) {
        const std::optional<bool> t = challanNumberTaken(m_db, table, dcNo, dcDate.date(), exclude);
        failed = failed || !t;
        return t.value_or(false);
    };
    // Only this lookup excludes the DC's own id, so a Modify does not clash with itself. The other
    // tables hold other documents, whose ids have nothing to do with this one, and so get 0.
    if (taken(ChallanTable::LabourDcOut, dcId))
        r.text = QStringLiteral(" A Record with same DC NO. already exists ...");
    else if (!failed && bookType >= 2 && taken(ChallanTable::SalesChallan, 0))
        r.text = QStringLiteral(" A Record with Same DC NO. already made for SALES - Manufacturing !!!");
    else if (!failed && bookType == 3 && taken(ChallanTable::SubContractDcOut, 0)) {
        r.text = QStringLiteral(" A Record with Same DC NO. already made for SUB CONTRACT .");
        r.icon = MsgIcon::Information;
    }
    // Comes after the chain because a failed lookup has answered "not taken" and would otherwise
    // let the number through.
    if (failed) {
        // A check that cannot run refuses.
        r.text = QStringLiteral("The DC number could not be checked.");
        r.icon = MsgIcon::Critical;
    }
    return r;
}

// Looks for another DC of the same customer under the same invoice number. The same number with a
// different customer is a different invoice and does not count.
QString OutwardDcs::sharedInvoiceRefusal(int dcId, bool* ok)
{
    Sql sql(m_db);
    QString invNo;
    int custId = 0;
    sql.forEach(QStringLiteral("SELECT InvNo, CustId FROM DcOutgoingInv WHERE DcId = ?"), {dcId}, [&](const QSqlQuery& q) {
        invNo = invoiceText(q.value(0));
        custId = q.value(1).toInt();
    });
    QString why;
    // DCs marked "Nil" share that text without sharing a bill, so realInvoice() keeps them from
    // blocking each other's deletion.
    if (!sql.failed() && realInvoice(invNo)
        && sql.exists(QStringLiteral("SELECT 1 FROM DcOutgoingInv WHERE CustId = ? AND TRIM(InvNo) = ? AND DcId <> ?"),
                      {custId, invNo, dcId}))
        why = QStringLiteral("Deletion not allowed with this DC, since its Invoice No. %1 also covers other DCs!!! "
                             "Modify or delete the Invoice first.")
                  .arg(invNo);
    if (ok)
        *ok = !sql.failed();
    return why;
}

// A DC is frozen while its work order, or an inward DC it refers to, is cancelled. Both are looked
// up by number within the customer. After a failed read the result can be false, so ok must be
// tested first.
bool OutwardDcs::frozen(int dcId, bool* ok)
{
    Sql sql(m_db);
    int custId = 0;
    QString poNo, refDcNo;
    sql.forEach(QStringLiteral("SELECT CustId, PONo, RefDcNo FROM DcOutgoingInv WHERE DcId = ?"), {dcId}, [&](const QSqlQuery& q) {
        custId = q.value(0).toInt();
        poNo = q.value(1).toString().trimmed();
        refDcNo = q.value(2).toString();
    });
    // A DC without an order is stored with a single blank, which the trim above makes empty, so no
    // order is looked up for it.
    bool cancelled = !sql.failed() && !poNo.isEmpty()
                     && sql.exists(QStringLiteral("SELECT 1 FROM LabPO WHERE CustId = ? AND TRIM(PONo) = ? COLLATE NOCASE AND cancl <> 0"),
                                   {custId, poNo});
    // The reference may be one number or the comma-separated list writeLines stores. At most the
    // first 25 entries are looked up, and the loop ends at the first cancelled one or the first
    // failure. Empty entries are skipped.
    const QStringList refs = refDcNo.split(QLatin1Char(','));
    for (int i = 0; i < refs.size() && i < 25 && !cancelled && !sql.failed(); ++i)
        cancelled = !refs[i].trimmed().isEmpty()
                    && sql.exists(QStringLiteral("SELECT 1 FROM DcIncoming WHERE CustId = ? AND DcNo = ? AND cancl <> 0"),
                                  {custId, refs[i].trimmed()});
    if (ok)
        *ok = !sql.failed();
    return cancelled;
}

QString OutwardDcs::invoicedMeanwhileMessage() { return invoicedMeanwhileText(); }

QString OutwardDcs::frozenMessage()
{
    return QStringLiteral("The Work Order or an Inwards DC of this DC is cancelled; revert the cancellation first.");
}

// ---- writes ----------------------------------------------------------------------------------

DocOutcome OutwardDcs::save(const OutwardDcEntry& e, bool adding)
{
    // The write works on its own copy of the entry, so checkOrder can replace the order number in
    // it while the caller's entry stays as it was.
    OutwardDcWrite w(e);
    return saveDocument(m_db, w, adding, e.dcId);
}

DocOutcome OutwardDcs::remove(int dcId)
{
    // Only the id is filled in: checkDelete() and undo() work from the key and the stored rows,
    // not from the entry.
    OutwardDcEntry e;
    e.dcId = dcId;
    OutwardDcWrite w(e);
    return deleteDocument(m_db, w, dcId);
}

namespace {

// What a changed DC makes of its labour invoice: the charges, taxes, total and balance zero.
InvoicedLines labourInvoiceLines()
{
    // The columns handed over with 0.0 as their new value. They are applied through
    // m_invoice.settle(), the last step of writeLines.
    QList<BillColumn> zeroed;
    for (const char* c : {"PackForwd", "PFRs", "AnyOtherChrg", "VAT", "ServTax", "CessOnServTax", "HighCessOnServTax", "TotVal",
                          "Balance"})
        zeroed << BillColumn{c, 0.0};
    // The text matches what changeRefusal gives for a Modification, so the user reads the same
    // sentence whichever of the two checks finds the cash flow.
    return InvoicedLines(LabourDcRows, "DcOutgoingSubInv", zeroed,
                         QStringLiteral("Modification not allowed with this DC, since some Cash Flow has been made in this regard!!!"));
}

} // namespace

OutwardDcWrite::OutwardDcWrite(OutwardDcEntry entry) : m_e(std::move(entry)), m_invoice(labourInvoiceLines()) {}

// Runs before the DC is written and goes from the stored DC to the entry: whether it may change at
// all, then masters, number, order and reference. A new DC has nothing stored and skips the first
// part.
DocOutcome OutwardDcWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    OutwardDcs dcs(db);
    bool ok = true;
    if (!adding) {
        const QString why = dcs.changeRefusal(key, QStringLiteral("Modification"), &ok);
        // Asked only after a clean first answer. frozen() sets ok itself and would otherwise
        // overwrite the failure reported by changeRefusal.
        const bool frozen = ok && why.isEmpty() && dcs.frozen(key, &ok);
        // Must precede the tests of the reason and of frozen, as neither can be relied on after a
        // failed read.
        if (!ok)
            return DocOutcome::failed(QStringLiteral("The DC could not be checked."));
        if (!why.isEmpty())
            return DocOutcome::refused(why);
        if (frozen)
            return DocOutcome::refused(OutwardDcs::frozenMessage(), -1, QStringLiteral("frozen"));
    }
    // The customer, store and cost centre as the screen showed them: another
    // workstation may have deleted one since (the items are looked up again line by
    // line, and the inward DCs drawn name their own).
    if (DocOutcome o = refuseMissingMasters(db, {{QStringLiteral("Customer"), m_e.custId, m_e.custName, -1, QStringLiteral("customer")},
                                                 {QStringLiteral("Stores"), m_e.storeId, m_e.storeName, -1, QStringLiteral("store")},
                                                 {QStringLiteral("CostCenter"), m_e.costCntrId, m_e.costCentreName, -1,
                                                  QStringLiteral("costcentre")}});
        !o.ok())
        return o;
    // Repeats the number check at save time; a Modify passes its own key so that its unchanged
    // number is not taken for a duplicate.
    const DcNumberRefusal n = dcs.numberRefusal(m_e.dcNo, m_e.dcDate, adding ? 0 : key, m_e.bookType);
    if (!n.ok())
        return DocOutcome::refused(n.text, -1, QStringLiteral("number"));
    // Has to come before writeHeader and writeLines: it sets m_order and may replace the order
    // number both of them use.
    if (DocOutcome o = checkOrder(db, adding); !o.ok())
        return o;
    if (DocOutcome o = checkReference(db); !o.ok())
        return o;
    // The DC's lines and invoice as stored, before the Modify rewrites them.
    if (!adding)
        return m_invoice.read(db, key);
    return DocOutcome::done(key);
}

// The customer's DC inwards picked as the reference, read again here: the line draws
// on it alone, so one deleted (or given another number or customer) or cancelled
// since the screen listed it is named in the refusal rather than drawn short.
DocOutcome OutwardDcWrite::checkReference(const QSqlDatabase& db)
{
    const QString ref = m_e.refDcNo.trimmed();
    // Without a picked reference the draw is not limited to a single inward DC, so there is no one
    // document to verify.
    if (!m_e.refDcPicked || ref.isEmpty())
        return DocOutcome::done();
    Sql sql(db);
    // COALESCE turns a NULL flag into 0, so a NULL result can only mean that no row was found.
    // That lets the two refusals below be told apart.
    const QVariant cancelled = sql.scalar(
        QStringLiteral("SELECT COALESCE(cancl, 0) FROM DcIncoming WHERE CustId = ? AND TRIM(DcNo) = ? ORDER BY DcId LIMIT 1"),
        {m_e.custId, ref});
    if (sql.failed())
        return DocOutcome::failed(sql.error());
    if (cancelled.isNull())
        return DocOutcome::refused(
            QStringLiteral("The Inwards DC %1 no longer exists: another workstation may have deleted or changed it. Choose the DC again.")
                .arg(ref),
            -1, QStringLiteral("reference"));
    if (cancelled.toInt() != 0)
        return DocOutcome::refused(
            QStringLiteral("The Inwards DC %1 has been cancelled on another workstation. Choose the DC again.").arg(ref), -1,
            QStringLiteral("reference"));
    return DocOutcome::done();
}

// The work order the DC names, read again here: the one the screen chose from its
// list or showed (by its id), which must still be the customer's and of the number
// shown; else the customer's order of the number typed (none: the DC names no order
// and draws on none). A cancelled order is no longer offered to challans, so a DC
// is neither saved nor changed on one. The DC stores the order's own number.
DocOutcome OutwardDcWrite::checkOrder(const QSqlDatabase& db, bool adding)
{
    // Leaves m_order set for writeLines when an order is found, and empty when the DC draws on
    // none.
    OutwardDcs dcs(db);
    bool ok = true;
    const QString poNo = m_e.poNo.trimmed();
    // An id with a blank number takes the second branch, where a blank number finds no order:
    // clearing the number detaches the DC from the order.
    m_order = m_e.poId > 0 && !poNo.isEmpty() ? dcs.chosenWorkOrder(m_e.poId, m_e.custId, poNo, &ok)
                                              : dcs.workOrder(m_e.custId, poNo, adding, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The work order could not be read."));
    // An order chosen by id that is gone refuses the save. A typed number that matches nothing is
    // accepted, and the DC keeps it as plain text.
    if (!m_order) {
        if (m_e.poId > 0 && !poNo.isEmpty())
            return DocOutcome::refused(orders::orderGoneText(OrderKind::Labour, poNo), -1, QStringLiteral("order"));
        return DocOutcome::done();
    }
    QString why;
    // No value means the flag could not be read, which fails the save instead of passing for "not
    // cancelled".
    const std::optional<bool> cancelled = orders::orderCancelled(db, OrderKind::Labour, m_order->poId, &why);
    if (!cancelled)
        return DocOutcome::failed(why.isEmpty() ? QStringLiteral("The work order could not be read.") : why);
    if (*cancelled)
        return DocOutcome::refused(orders::orderCancelledText(OrderKind::Labour, m_order->poNo), -1, QStringLiteral("order"));
    // A typed "ab-7" that matched the order "AB-7" is stored as "AB-7". writeLines also uses this
    // text to limit the inward balances it draws on.
    m_e.poNo = m_order->poNo;
    return DocOutcome::done();
}

// Writes the header as entered. The reference and the cost centre are provisional, because
// writeLines may set them again once it knows which inward DCs were drawn.
DocOutcome OutwardDcWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    const QString po = m_e.poNo.trimmed();
    const QString ref = m_e.refDcNo.trimmed();
    // The values are bound by position and must stay in step with the column list below. Each date
    // is stored both as display text and in ISO form, and load() prefers the ISO one for the order
    // and reference dates.
    const QVariantList values{m_e.custId,
                              m_e.dcNo.trimmed(),
                              parseNumber(m_e.girNo.trimmed().isEmpty() ? QStringLiteral("0") : m_e.girNo.trimmed()).toDouble(),
                              m_e.dcDate.toString(QStringLiteral("dd/MM/yyyy hh:mm AP")),
                              isoTime(m_e.dcDate),
                              po.isEmpty() ? QStringLiteral(" ") : po,
                              dmy(m_e.poDate),
                              isoDay(m_e.poDate),
                              ref.isEmpty() ? QStringLiteral(" ") : ref,
                              dmy(m_e.refDcDate),
                              isoDay(m_e.refDcDate),
                              blankForEmpty(m_e.transport),
                              blankForEmpty(m_e.vehicleNo),
                              blankForEmpty(m_e.transFrom),
                              blankForEmpty(m_e.transTo),
                              blankForEmpty(m_e.remark),
                              m_e.dcSigned ? 1 : 0,
                              m_e.costCntrId,
                              m_e.storeId,
                              int(m_e.lines.size()),
                              QStringLiteral(" ")};
    // InvNo, TotVal and Balance are left out, so a Modify does not touch the billing through this
    // statement.
    static const QStringList columns{"CustId",    "DcNo",      "girno",   "DcDate",   "DcDateT",   "PONo",   "PODate",
                                     "PODateT",   "RefDcNo",   "RefDcDate", "RefDcDateT", "Transport", "VehicleNo", "TransFrom",
                                     "TransTo",   "DcRem",     "DcSign",  "CostCntrId", "StoreId",  "NoOfItems", "RejRem"};
    QString why;
    int rows = 0;
    if (adding) {
        // The key comes first here: one placeholder for DcId and one more for each column, 22 in
        // all for the 21 columns. The UPDATE below has the key last, to match its WHERE clause.
        if (!docsql::exec(db,
                          QStringLiteral("INSERT INTO DcOutgoingInv (DcId, %1) VALUES (?%2)")
                              .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(int(columns.size()))),
                          QVariantList{key} + values, &why))
            return DocOutcome::failed(why);
        return DocOutcome::done(key);
    }
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = ?");
    if (!docsql::exec(db, QStringLiteral("UPDATE DcOutgoingInv SET %1 WHERE DcId = ?").arg(sets.join(QStringLiteral(", "))),
                      values + QVariantList{key}, &why, &rows))
        return DocOutcome::failed(why);
    // An UPDATE that matches nothing is no SQL error. Without this test the save would go on to
    // write lines for a header that is gone.
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("The DC no longer exists: another workstation may have deleted it."));
    return DocOutcome::done(key);
}

// Gives back what the DC drew (inward balances by the lines' traces, the work order
// by its log), reverses its stock issue and deletes its lines.
DocOutcome OutwardDcWrite::undo(const QSqlDatabase& db, int key)
{
    Sql sql(db, true);
    struct Stored {
        qint64 itemId;
        QString trace;
    };
    // The lines are collected first because their traces record which inward balances were drawn,
    // and the rows are deleted at the end of this step.
    QList<Stored> lines;
    if (!sql.forEach(QStringLiteral("SELECT ItemId, UpdateTrack FROM DcOutgoingSubInv WHERE DcId = ? ORDER BY SlNo"), {key},
                     [&](const QSqlQuery& q) { lines.append({q.value(0).toLongLong(), q.value(1).toString()}); }))
        return DocOutcome::failed(sql.error());
    DocBalanceDraw balances(db, BalanceKind::LabourInward);
    QList<qint64> touched;
    QString why;
    for (const Stored& l : lines) {
        // A trace that cannot be parsed fails the whole step: without it there is no telling which
        // inward DCs should get the quantity back.
        const std::optional<stock::PairList> trace = stock::parseTrace(l.trace);
        if (!trace)
            return DocOutcome::failed(QStringLiteral("The trace of a line of DC %1 is damaged: %2").arg(key).arg(l.trace));
        if (!balances.giveBack(l.itemId, *trace, &touched, &why))
            return DocOutcome::failed(why);
    }
    // Done once after every line has given back, since several lines may have drawn on the same
    // inward DC.
    if (!balances.settleTallies(touched, &why))
        return DocOutcome::failed(why);
    OrderDraw order(db, OrderKind::Labour);
    // Goes by the DC's key, not by m_order, so the order drawn before gets its quantity back even
    // when the DC now names another one or none.
    if (!order.undo(key, &why))
        return DocOutcome::failed(why);
    stock::StockLedger ledger(db);
    // Reverses the issue stored for this DC before post() makes a new one.
    const stock::PostResult reversed = ledger.ReverseStockIssue(issueOf(key));
    if (!reversed.ok())
        return DocOutcome::failed(reversed.error);
    if (!sql.exec(QStringLiteral("DELETE FROM DcOutgoingSubInv WHERE DcId = ?"), {key}))
        return DocOutcome::failed(sql.error());
    return DocOutcome::done(key);
}


// Expects undo() to have run on a Modify, so that the balances read here include what the DC held
// before. Draws and inserts line by line, then sets the reference, cost centre, "Nil" mark,
// tallies and invoice.
DocOutcome OutwardDcWrite::writeLines(const QSqlDatabase& db, int key)
{
    Sql sql(db, true);
    // An open order is not drawn down and its tally is left alone, but its number still narrows
    // the inward balances below.
    const bool drawOrder = m_order && !m_order->open;
    // The scope limits which inward DCs a line may draw on: always this customer's, then those of
    // the work order and the picked reference where there are any.
    BalanceScope scope;
    scope.partyId = m_e.custId;
    if (m_order)
        scope.orderNo = m_e.poNo.trimmed();
    if (m_e.refDcPicked)
        scope.docNo = m_e.refDcNo.trimmed();
    DocBalanceDraw balances(db, BalanceKind::LabourInward);
    OrderDraw order(db, OrderKind::Labour);
    QStringList refNumbers;
    QList<qint64> touched;
    QList<BilledLine> billed;
    for (int i = 0; i < m_e.lines.size(); ++i) {
        const OutwardDcLine& l = m_e.lines[i];
        qint64 itemId = 0;
        if (DocOutcome r = lineRefusal(sql, i, l, &itemId); !r.ok())
            return r;
        const Quantity qty = l.qty.qty();
        // Collected for m_invoice.settle() at the end, which needs the new lines together to set
        // them against those read in check().
        billed.append({parseNumber(l.slNo).toDouble(), itemId, qty, l.noValue()});

        const QString particulars = l.particulars.trimmed();
        // Particulars are shared by name: the lowest id is reused when the text already exists.
        // MIN over no rows gives NULL, and a new ProductL row is then added with this line's item.
        QVariant prodId = sql.scalar(QStringLiteral("SELECT MIN(ProdId) FROM ProductL WHERE ProdName = ?"), {particulars});
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        if (prodId.isNull()) {
            const NewKey k = takeNewKey(db, QStringLiteral("ProductL"), QStringLiteral("ProdId"));
            if (!k.ok())
                return DocOutcome::failed(k.error);
            if (!sql.exec(QStringLiteral("INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (?, ?, ?)"), {k.key, particulars, itemId}))
                return DocOutcome::failed(sql.error());
            prodId = k.key;
        }

        // Checked under the write lock, with the DC's own draw given back: a line the
        // balances cannot cover is refused (and the transaction rolled back).
        const DocBalanceDraw::Result drawn = balances.draw(scope, itemId, qty);
        if (!drawn.ok)
            return DocOutcome::failed(drawn.error);
        // If 10 are asked for and the balances cover 6, drawn is 6 and undrawn is 4: the line is
        // refused and the message names 6.
        if (drawn.undrawn > Quantity())
            return DocOutcome::refused(OutwardDcs::balanceMessage(drawn.drawn), i);
        // Two lines can draw on the same inward DC; it is listed once, as its tally needs settling
        // only once.
        for (const DocBalanceDraw::Step& s : drawn.steps)
            if (!touched.contains(s.docId))
                touched.append(s.docId);
        if (drawOrder) {
            // Recorded under this DC's key, which is how undo() finds the draw again.
            const OrderDraw::Result o = order.draw(m_order->poId, key, int(itemId), qty);
            if (!o.ok)
                return DocOutcome::failed(o.error);
            // Without stock linking a line may not exceed the work order's balance (read
            // here, with the DC's own draw given back): a short draw refuses the save.
            if (!m_e.stockLinked && o.undrawn > Quantity())
                return DocOutcome::refused(OutwardDcs::stockMessage(l.slNo, o.drawn), i);
        }
        // With a picked reference the header already names the one DC, so the line's own number
        // and date texts stay empty and no list is gathered.
        const bool texts = !m_e.refDcPicked;
        if (texts)
            DocBalanceDraw::addNumbers(drawn.steps, &refNumbers);
        // UpdateTrack holds the trace that undo() needs later. The rejected and rework quantities
        // can start at 0 on a Modify too, because changeRefusal turns away a DC that has any.
        if (!sql.exec(QStringLiteral("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, UpdateTrack, RejQty, "
                                     "RewQty, RejRowRem, DcNos, DCsDate) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ' ', ?, ?)"),
                      {key, parseNumber(l.slNo).toDouble(), prodId, itemId, qty.toDouble(), storedRemark(l),
                       stock::traceText(drawn.trace), texts ? DocBalanceDraw::numbersText(drawn.steps) : QString(),
                       texts ? DocBalanceDraw::datesText(drawn.steps) : QString()}))
            return DocOutcome::failed(sql.error());
    }

    // The reference DC: the one picked, else the DCs inwards drawn.
    QString refText = m_e.refDcPicked ? m_e.refDcNo.trimmed() : QString();
    // The header gets the drawn numbers as a list cut to 200 characters. A single number also
    // brings its date; with several the reference date stays as writeHeader wrote it.
    if (!m_e.refDcPicked && !refNumbers.isEmpty()) {
        const QString list = refNumbers.join(QLatin1Char(',')).left(200);
        refText = list;
        if (refNumbers.size() == 1) {
            // Should the customer have several inward DCs with this number, the one with the
            // lowest id supplies the date.
            const QVariant when = sql.scalar(QStringLiteral("SELECT DcDateT FROM DcIncoming WHERE CustId = ? AND DcNo = ? ORDER BY DcId"),
                                             {m_e.custId, refNumbers.first()});
            const QDate day = storedDate(when);
            if (!sql.exec(QStringLiteral("UPDATE DcOutgoingInv SET RefDcNo = ?, RefDcDate = ?, RefDcDateT = ? WHERE DcId = ?"),
                          {list, dmy(day), isoDay(day), key}))
                return DocOutcome::failed(sql.error());
        } else if (!sql.exec(QStringLiteral("UPDATE DcOutgoingInv SET RefDcNo = ? WHERE DcId = ?"), {list, key})) {
            return DocOutcome::failed(sql.error());
        }
    }
    // Its cost centre: that of the customer's DC inwards with that number (0 for a list).
    m_costCntrId = m_e.costCntrId;
    // With neither a picked reference nor a drawn number, the cost centre of the entry stands.
    // Otherwise the value found replaces it, here and in the stock issue post() makes.
    if (!refText.isEmpty()) {
        m_costCntrId = sql.scalar(QStringLiteral("SELECT CostCntrId FROM DcIncoming WHERE CustId = ? AND DcNo = ? ORDER BY DcId"),
                                  {m_e.custId, refText})
                           .toInt();
        if (!sql.exec(QStringLiteral("UPDATE DcOutgoingInv SET CostCntrId = ? WHERE DcId = ?"), {m_costCntrId, key}))
            return DocOutcome::failed(sql.error());
    }

    // The "Nil" mark: every line without value and no real invoice; never over a real number.
    bool allNoValue = !m_e.lines.isEmpty();
    for (const OutwardDcLine& l : m_e.lines)
        allNoValue = allNoValue && l.noValue();
    // Read from the table because the entry does not decide it: writeHeader leaves InvNo alone, so
    // this is the value from before the save.
    const QString invNo = invoiceText(sql.scalar(QStringLiteral("SELECT InvNo FROM DcOutgoingInv WHERE DcId = ?"), {key}));
    // Writing NULL matters as much as writing the mark: a DC once marked "Nil" loses it as soon as
    // one of its lines carries value.
    if (!realInvoice(invNo)) {
        if (!sql.exec(QStringLiteral("UPDATE DcOutgoingInv SET InvNo = ? WHERE DcId = ?"),
                      {allNoValue ? QVariant(QStringLiteral("Nil")) : QVariant(), key}))
            return DocOutcome::failed(sql.error());
    }

    QString why;
    // Covers the DCs drawn in this step; those that got quantity back were settled in undo().
    if (!balances.settleTallies(touched, &why))
        return DocOutcome::failed(why);
    if (drawOrder && !order.settleTally(m_order->poId, &why))
        return DocOutcome::failed(why);
    // Catches the lookups above whose results were used without a test of their own, such as the
    // cost centre and the invoice number.
    if (sql.failed())
        return DocOutcome::failed(sql.error());
    // The invoice's rates stay on lines billed as before; otherwise the invoice is
    // priced again. An invoice the clerk was not cautioned about (billed elsewhere
    // since he pressed Modify) is not made zero behind his back.
    return m_invoice.settle(db, key, m_e.custId, billed, m_e.invoiceCautioned);
}

// The stock issue: a new DC issues while stock is linked; a changed DC issues again
// exactly when it had an issue, whatever the setting now.
DocOutcome OutwardDcWrite::post(const QSqlDatabase& db, int key, bool adding)
{
    // Applies to a new DC only; a changed one goes on to the ledger whatever the setting is.
    if (adding && !m_e.stockLinked)
        return DocOutcome::done(key);
    QList<stock::StockLine> lines;
    for (const OutwardDcLine& l : m_e.lines)
        lines.append({parseNumber(l.slNo).toDouble(), 0, l.code.trimmed(), l.qty.qty(), std::nullopt});
    stock::StockLedger ledger(db);
    // Uses the cost centre writeLines worked out, not the one in the entry, so this step must
    // follow it.
    const stock::PostResult r = ledger.ConsumeLotsFifo(issueOf(key), adding, stock::IssueSource::store(m_e.storeId),
                                                       {m_e.storeId, m_costCntrId, m_e.custName.trimmed(), QStringLiteral(" ")},
                                                       lines);
    // Only the first shortfall is reported; the user meets the next one, if any, on the following
    // attempt.
    if (r.status == stock::PostStatus::Short) {
        const stock::Shortfall& s = r.shortfalls.first();
        int line = -1;
        // Maps the ledger's line number back to a grid row. Exact comparison of doubles serves
        // here because the numbers given to the ledger came from the same conversion of the same
        // text. With no match the refusal names no row.
        for (int i = 0; i < m_e.lines.size() && line < 0; ++i)
            if (parseNumber(m_e.lines[i].slNo).toDouble() == s.slNo)
                line = i;
        return DocOutcome::refused(OutwardDcs::stockMessage(QString::number(s.slNo, 'g', 12), s.inStock.qty()), line);
    }
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(r.error);
    if (!r.ok())
        return DocOutcome::failed(r.error);
    return DocOutcome::done(key);
}

// Tests cash flow and rejections first, then a shared invoice, then the cancelled documents. Each
// check runs only if those before it were read and found nothing, since each one sets ok anew.
DocOutcome OutwardDcWrite::checkDelete(const QSqlDatabase& db, int key)
{
    OutwardDcs dcs(db);
    bool ok = true;
    QString why = dcs.changeRefusal(key, QStringLiteral("Deletion"), &ok);
    if (ok && why.isEmpty())
        why = dcs.sharedInvoiceRefusal(key, &ok);
    const bool frozen = ok && why.isEmpty() && dcs.frozen(key, &ok);
    // A failed read outranks both answers, so a DC that could not be checked is not deleted.
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The DC could not be checked."));
    if (!why.isEmpty())
        return DocOutcome::refused(why);
    if (frozen)
        return DocOutcome::refused(OutwardDcs::frozenMessage(), -1, QStringLiteral("frozen"));
    return DocOutcome::done(key);
}

} // namespace velto
