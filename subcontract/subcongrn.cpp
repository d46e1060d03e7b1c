/*
 * Reads, checks, saves and deletes the goods received notes for material a sub-contractor sends
 * back. SubConGrns answers the queries and refusals; its save and remove hand a
 * SubConGrnWriteSteps to saveDocument and deleteDocument. The check step turns the entry into
 * parsed lines, order and reference DC held in members, and the header, line and post steps work
 * from those, so on a save check must come first. Writing a line draws its quantity from the open
 * DC outwards balances and stores the trace, which undo later uses to give the same quantities
 * back. The post step fills in what is known only after drawing.
 */
#include "subcontract/subcongrn.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/platform.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "documents/billrows.h"
#include "documents/cashflowlock.h"
#include "documents/docbalancedraw.h"
#include "documents/orderdraw.h"
#include "stock/docsupport.h"
#include "stock/pairlist.h"
#include "stock/stockledger.h"
#include "subcontract/chosenorder.h"

#include <QSqlQuery>

namespace velto {

using stock::StockDoc;

namespace {

// The stock ledger finds a note's provisional lot by this pair of document kind and key, so
// booking, link lookup and removal must all go through here to reach the same lot.
const stock::DocRef lotOf(int key) { return {StockDoc::SubContractGrn, key}; }

QDateTime isoToDateTime(const QVariant& v)
{
    // Only the first 19 characters are parsed, so a fraction after the seconds is dropped. NULL,
    // empty or date-only text gives an invalid QDateTime, which callers have to test with
    // isValid().
    return QDateTime::fromString(v.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// One DC outwards as a reference: its number, date, cost centre, sub-contractor and
// cancel mark.
struct RefDc {
    QString dcNo;
    QDateTime date;
    int costCntrId = 0;
    int suppId = 0;
    bool cancelled = false;
};

// Empty both when no such DC exists and when the read fails; the caller tells the two apart with
// sql.failed() on the same Sql.
std::optional<RefDc> readRefDc(Sql& sql, qint64 dcId)
{
    std::optional<RefDc> dc;
    const bool ok = sql.forEach(QStringLiteral("SELECT DcNo, DcDateT, CostCntrId, SuppId, COALESCE(cancl, 0) FROM DcSubConOutgoing "
                                               "WHERE DcId = ?"),
                                {dcId}, [&](const QSqlQuery& q) {
                                    dc = RefDc{q.value(0).toString().trimmed(), isoToDateTime(q.value(1)), q.value(2).toInt(),
                                               q.value(3).toInt(), q.value(4).toInt() != 0};
                                });
    return ok ? dc : std::nullopt;
}

// The work order and the reference DC the screen chose, read again by their keys:
// each must still be the sub-contractor's, of the number shown, and not cancelled.
// What was found is handed back for the save to store.
DocOutcome readChosenSources(const QSqlDatabase& db, const SubGrnEntry& e, std::optional<ChosenWorkOrder>* order,
                             std::optional<RefDc>* refDc)
{
    // A key without orderChosen is not checked: the order then stays empty, and the header keeps
    // the number and date as entered.
    if (e.orderChosen && e.poId > 0) {
        ChosenWorkOrder o;
        if (const DocOutcome r = readChosenWorkOrder(db, e.poId, e.suppId, e.poNo, &o); !r.ok())
            return r;
        *order = o;
    }
    if (e.refDcId > 0) {
        Sql sql(db);
        const std::optional<RefDc> dc = readRefDc(sql, e.refDcId);
        // Tested before the missing row below, since a failed read also leaves dc empty and would
        // otherwise be reported as a deleted DC.
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        const QString shown = e.refDcNo.trimmed();
        // The key alone is not enough: the DC must belong to this sub-contractor and carry the
        // number shown, letter case aside, so "dc/12" matches "DC/12". A blank number skips only
        // the number comparison. The refusal then names the stored number if the DC was found.
        if (!dc || dc->suppId != e.suppId || (!shown.isEmpty() && dc->dcNo.compare(shown, Qt::CaseInsensitive) != 0))
            return DocOutcome::refused(SubConGrns::refDcGoneText(shown.isEmpty() && dc ? dc->dcNo : shown), -1,
                                       QStringLiteral("reference"));
        if (dc->cancelled)
            return DocOutcome::refused(SubConGrns::refDcCancelledText(dc->dcNo), -1, QStringLiteral("reference"));
        *refDc = dc;
    }
    // Choosing neither source is also a success, with both results left empty.
    return DocOutcome::done();
}

} // namespace

QString SubConGrns::refDcGoneText(const QString& dcNo)
{
    return QStringLiteral("DC outwards %1 no longer exists: another workstation may have deleted or changed it. Choose the DC again.")
        .arg(dcNo.trimmed());
}

QString SubConGrns::refDcCancelledText(const QString& dcNo)
{
    return QStringLiteral("DC outwards %1 has been cancelled on another workstation. Choose the DC again.").arg(dcNo.trimmed());
}

// Runs the same test as the save but throws the found rows away, so a caller can learn of a
// refusal beforehand. The save reads the sources again, because they can change between the two
// calls.
DocOutcome SubConGrns::chosenSources(const SubGrnEntry& e)
{
    std::optional<ChosenWorkOrder> order;
    std::optional<RefDc> refDc;
    return readChosenSources(m_db, e, &order, &refDc);
}

QString SubConGrns::duplicateDcText() { return QStringLiteral(" A Record with same DC NO. already exist..."); }

QString SubConGrns::excessText(int row, const Quantity& limit)
{
    // The row is the number the user sees, counted from 1; writeLines passes i + 1.
    return QStringLiteral("In Row: %1 , Qty should not be greater than %2").arg(row).arg(limit.toPlainString());
}

int SubConGrns::orderIdOf(int suppId, const QString& poNo, const QDate& poDate)
{
    // An incomplete reference gives 0, the same answer as no match, so 0 means that no order is
    // known.
    if (suppId <= 0 || poNo.trimmed().isEmpty() || !poDate.isValid())
        return 0;
    Sql sql(m_db);
    // Only the day part of PODateT is compared, so the time stored with an order does not matter.
    // If several orders share sub-contractor, number and day, the lowest POId wins.
    return sql
        .scalar(QStringLiteral("SELECT POId FROM SubConPO WHERE SuppId = ? AND TRIM(PONo) = ? AND substr(PODateT, 1, 10) = ? "
                               "ORDER BY POId LIMIT 1"),
                {suppId, poNo.trimmed(), poDate.toString(QStringLiteral("yyyy-MM-dd"))})
        .toInt();
}

// Builds the scope the way writeLines does, from the sub-contractor, the order's number and date,
// and the reference DC. The two must stay alike, or the quantity reported here would differ from
// the limit applied on saving.
Quantity SubConGrns::qtyLeftWithSupplier(int suppId, int poId, qint64 refDcId, qint64 itemId, bool* ok)
{
    BalanceScope scope;
    scope.partyId = suppId;
    if (poId > 0) {
        Sql sql(m_db);
        bool found = false;
        sql.forEach(QStringLiteral("SELECT PONo, PODateT FROM SubConPO WHERE POId = ?"), {poId}, [&](const QSqlQuery& q) {
            found = true;
            scope.orderNo = q.value(0).toString().trimmed();
            scope.orderDate = isoToDateTime(q.value(1)).date();
        });
        // An order that is gone gives zero with ok true, while a failed read gives zero with ok
        // false. Callers must look at ok before treating zero as nothing left.
        if (sql.failed() || !found) {
            if (ok)
                *ok = !sql.failed();
            return Quantity();
        }
    }
    // Only a chosen DC narrows the scope to one document; without it the balance is not tied to a
    // particular DC.
    if (refDcId > 0)
        scope.docId = refDcId;
    return DocBalanceDraw(m_db, BalanceKind::SubContractOutward).available(scope, itemId, ok);
}

Quantity SubConGrns::workOrderBalance(int poId, qint64 itemId, bool* ok)
{
    Sql sql(m_db);
    // An item may stand on several lines of one order, hence the sum: lines with 5 and 3 still to
    // receive give 8. An order marked as tallied matches no row, whatever its lines still hold.
    const QVariant v = sql.scalar(QStringLiteral("SELECT SUM(s.QtyToReci) FROM SubConPOsub s JOIN SubConPO p ON p.POId = s.POId "
                                                 "WHERE s.POId = ? AND s.ItemId = ? AND COALESCE(p.POTally, 0) = 0"),
                                  {poId, itemId});
    if (ok)
        *ok = !sql.failed();
    return Decimal::fromVariant(v).qty();
}

int SubConGrns::proposedId() { return MaxPlusOneKey(m_db, QStringLiteral("DcSubConIncoming"), QStringLiteral("DcId")).key; }

QList<int> SubConGrns::grnIds(bool* ok)
{
    QList<int> ids;
    Sql sql(m_db);
    const bool good =
        sql.forEach(QStringLiteral("SELECT DcId FROM DcSubConIncoming ORDER BY DcId"), {}, [&](const QSqlQuery& q) { ids << q.value(0).toInt(); });
    if (ok)
        *ok = good;
    return ids;
}

bool SubConGrns::dcNoTaken(int suppId, const QString& dcNo, int exceptDcId, bool* ok)
{
    Sql sql(m_db);
    // DC numbers are the sub-contractor's own, so the same number may occur under two of them. A
    // modified note passes its own key as exceptDcId so that it does not clash with itself; a new
    // one passes 0.
    const bool taken = sql.exists(QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE DcNo = ? AND SuppId = ? AND DcId <> ?"),
                                  {dcNo.trimmed(), suppId, exceptDcId});
    if (ok)
        *ok = !sql.failed();
    // A failed read also answers true, so a caller that ignores ok refuses the number instead of
    // accepting a possible duplicate.
    return taken || sql.failed();
}

// Tests store credit note, invoice, cash flow and issued stock in that order and returns the text
// for the first that applies; an empty string means the change may go on. A failed read also
// returns text, so an unreadable note is refused too. The action word starts the message: check
// passes "Modification", checkDelete "Deletion".
QString SubConGrns::changeRefusal(int dcId, const QString& action, bool* scnRaised)
{
    if (scnRaised)
        *scnRaised = false;
    Sql sql(m_db);
    const QString unreadable = QStringLiteral("The goods received note could not be read: ");
    // The block is entered on a failed read as well as on a hit. The failure is sorted out first,
    // so scnRaised becomes true only when a credit note was really found.
    if (sql.exists(QStringLiteral("SELECT 1 FROM DcSubConIncoming WHERE DcId = ? AND SCNSubConId > 0"), {dcId}) || sql.failed()) {
        if (sql.failed())
            return unreadable + sql.error();
        if (scnRaised)
            *scnRaised = true;
        return action + QStringLiteral(" not allowed , since Store Credit Note  already raised for this GRN!!!");
    }
    QString dcNo;
    bool invoiced = false;
    // NULL and the word nil in any letter case or padding, such as " NIL ", count as not invoiced;
    // other values block the change.
    if (!sql.forEach(QStringLiteral("SELECT DcNo FROM DcSubConIncoming WHERE DcId = ? AND InvNo IS NOT NULL "
                                    "AND lower(trim(InvNo)) <> 'nil'"),
                     {dcId}, [&](const QSqlQuery& q) {
                         invoiced = true;
                         dcNo = q.value(0).toString().trimmed();
                     }))
        return unreadable + sql.error();
    if (invoiced)
        return action + QStringLiteral(" not allowed with this DC NO: ") + dcNo
               + QStringLiteral(", since Invoice is made already with this DC!!!");
    QString why;
    // A true result has two meanings, told apart by why: empty means cash flow exists for the
    // note, filled means the lock could not be read.
    if (CashFlowLock(m_db, SubConGrnRows, {dcId}, &why))
        return why.isEmpty() ? action + QStringLiteral(" not allowed with this GRN NO: ") + QString::number(dcId)
                                   + QStringLiteral(", since some Cash Flow has been made in this Regard!!!")
                             : unreadable + why;
    // The lot is the note's own (its stored link), whatever the stock switch says now.
    stock::StockLedger ledger(m_db);
    // No value means the link could not be read, and 0 means the note has no lot, so there is
    // nothing that could have been issued. Only a real link is worth asking the ledger about.
    const std::optional<qint64> link = ledger.linkOf(lotOf(dcId));
    if (!link)
        return unreadable + ledger.lastError();
    if (*link != 0 && ledger.ReceiptLotsDrawn(lotOf(dcId)))
        return action + QStringLiteral(" is not Allowed, Since Some material has been issued  after this GRN ( ") + QString::number(dcId)
               + QStringLiteral(" ) has been made!!! ");
    return QString();
}

std::optional<SubGrnRecord> SubConGrns::load(int dcId, QString* error)
{
    Sql sql(m_db);
    std::optional<SubGrnRecord> rec;
    // The outer join keeps a note readable when its sub-contractor's row is missing; the name is
    // then just empty.
    bool ok = sql.forEach(
        QStringLiteral("SELECT g.DcId, g.GRNDate, g.SuppId, s.SuppName, g.DcNo, g.DcDateT, g.PONo, g.PODateT, g.RefDcNo, g.RefDcDate, "
                       "g.Transport, g.VehicleNo, g.TransFrom, g.TransTo, g.DcRem, g.DcSign, g.CostCntrId, g.tmpStoreId, "
                       "g.tmpStoreAddId FROM DcSubConIncoming g LEFT JOIN Supplier s ON s.SuppId = g.SuppId WHERE g.DcId = ?"),
        {dcId}, [&](const QSqlQuery& q) {
            SubGrnRecord r;
            r.dcId = q.value(0).toInt();
            r.grnDate = isoToDateTime(q.value(1));
            r.suppId = q.value(2).toInt();
            r.suppName = q.value(3).toString();
            r.dcNo = q.value(4).toString().trimmed();
            r.dcDate = isoToDateTime(q.value(5));
            r.poNo = q.value(6).toString().trimmed();
            r.poDate = isoToDateTime(q.value(7)).date();
            r.refDcNo = q.value(8).toString().trimmed();
            r.refDcDate = q.value(9).toString().trimmed();
            r.transport = q.value(10).toString().trimmed();
            r.vehicleNo = q.value(11).toString().trimmed();
            r.transFrom = q.value(12).toString().trimmed();
            r.transTo = q.value(13).toString().trimmed();
            r.remark = q.value(14).toString().trimmed();
            r.dcSigned = q.value(15).toInt() != 0;
            r.costCntrId = q.value(16).toInt();
            r.storeId = q.value(17).toInt();
            r.tmpStoreAddId = q.value(18).toLongLong();
            rec = r;
        });
    if (ok && rec) {
        // Outer join again: a line whose item no longer exists is still loaded, with empty code,
        // name and unit, so the note does not silently lose a row.
        ok = sql.forEach(QStringLiteral("SELECT l.SlNo, l.ItemId, i.ItemCode, i.ItemName, i.MeasureUnit, l.DNQty, l.Qty, l.RejQty, "
                                        "l.UpdateTrack FROM DcSubConIncomingSub l LEFT JOIN Item i ON i.ItemId = l.ItemId "
                                        "WHERE l.DcId = ? ORDER BY l.SlNo"),
                         {dcId}, [&](const QSqlQuery& q) {
                             rec->lines.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                                                q.value(4).toString(), Decimal::fromVariant(q.value(5)), Decimal::fromVariant(q.value(6)),
                                                Decimal::fromVariant(q.value(7)), q.value(8).toString()});
                         });
    }
    // A reference naming one DC its own lines drew on stays the chosen one.
    if (ok && rec && !rec->refDcNo.isEmpty() && !rec->refDcNo.contains(QLatin1Char(','))) {
        // The header row stores the DC's number, not its key, so the key is worked out from the
        // line traces. With RefDcNo "14" and traces naming DCs 7 and 9, where 9 carries number 14,
        // chosenRefDcId becomes 9. A comma marks the joined list that post writes for several DCs,
        // and no single one is chosen then.
        QList<qint64> drawn;
        // A trace that does not parse is passed over here, so the note can still be shown; undo,
        // by contrast, stops on it.
        for (const SubGrnLine& l : rec->lines)
            if (const auto pairs = stock::parseTrace(l.trace))
                for (const stock::TracePair& p : *pairs)
                    if (!drawn.contains(p.id))
                        drawn << p.id;
        for (qint64 id : drawn) {
            const std::optional<RefDc> dc = readRefDc(sql, id);
            if (dc && dc->dcNo == rec->refDcNo) {
                rec->chosenRefDcId = id;
                break;
            }
        }
    }
    if (!ok) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    // The reads worked but no header row came back; the caller gets an empty result with this text
    // instead of a database error.
    if (!rec && error)
        *error = QStringLiteral("Goods received note %1 was not found.").arg(dcId);
    return rec;
}

// ---- the write -------------------------------------------------------------------------

class SubConGrnWriteSteps : public DocumentWrite {
public:
    SubConGrnWriteSteps(QSqlDatabase db, SubGrnEntry e) : m_db(std::move(db)), m_e(std::move(e)) {}
    // For deletion: the entry stays at its defaults, so this object suits only the steps that work
    // from the key, checkDelete and undo.
    explicit SubConGrnWriteSteps(QSqlDatabase db) : m_db(std::move(db)) {}

    QString table() const override { return QStringLiteral("DcSubConIncoming"); }
    QString keyColumn() const override { return QStringLiteral("DcId"); }
    int typedKey() const override { return m_e.typedId; }

    // Besides refusing bad input, this fills m_lines, the order fields, m_refDc and m_stockSwitch
    // for the steps that follow. Lines are appended and not cleared, so one object serves one
    // save.
    DocOutcome check(const QSqlDatabase&, int key, bool adding) override
    {
        SubConGrns grns(m_db);
        // Asked again at save time, because a credit note, invoice or issue may have been made
        // since the note was opened on the screen.
        if (!adding)
            if (const QString r = grns.changeRefusal(key, QStringLiteral("Modification")); !r.isEmpty())
                return DocOutcome::refused(r);
        Sql sql(m_db);
        if (m_e.suppId <= 0 || !sql.exists(QStringLiteral("SELECT 1 FROM Supplier WHERE SuppId = ?"), {m_e.suppId}))
            return sql.failed() ? DocOutcome::failed(sql.error())
                                : DocOutcome::refused(QStringLiteral("Please Select a Supplier....."), -1, QStringLiteral("supplier"));
        // The store must also accept additions (CanAdd), since the provisional lot is booked into
        // it. A false answer can mean a failed read, so sql.failed() decides between error and
        // refusal.
        if (m_e.storeId <= 0 || !sql.exists(QStringLiteral("SELECT 1 FROM Stores WHERE StoreId = ? AND CanAdd <> 0"), {m_e.storeId}))
            return sql.failed() ? DocOutcome::failed(sql.error())
                                : DocOutcome::refused(QStringLiteral("Please Select a Store from the list"), -1, QStringLiteral("store"));
        if (m_e.dcNo.trimmed().isEmpty())
            return DocOutcome::refused(QStringLiteral("Enter the DC Number..... "), -1, QStringLiteral("number"));
        bool ok = true;
        // dcNoTaken is true for a duplicate and for a failed read alike; ok separates the refusal
        // from the failure.
        if (grns.dcNoTaken(m_e.suppId, m_e.dcNo, adding ? 0 : key, &ok))
            return ok ? DocOutcome::refused(SubConGrns::duplicateDcText(), -1, QStringLiteral("supplier"))
                      : DocOutcome::failed(QStringLiteral("The sub-contractor's notes could not be read."));
        if (m_e.lines.isEmpty())
            return DocOutcome::refused(QStringLiteral("Please Enter the item details by clicking the grid heading....."));
        for (int i = 0; i < m_e.lines.size(); ++i) {
            const SubGrnEntryLine& l = m_e.lines[i];
            // The item is found again by its code, and the key found here is what gets stored. In
            // the refusals the index i counts from 0, while the text shows the number from 1.
            const QVariant item = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {l.code.trimmed()});
            if (sql.failed())
                return DocOutcome::failed(sql.error());
            if (!item.isValid())
                return DocOutcome::refused(QStringLiteral("Select Valid Item Code/Part No. for the SlNo.%1").arg(i + 1), i);
            Line line;
            line.itemId = item.toInt();
            line.dnQty = parseNumber(l.dnQty).qty();
            line.qty = parseNumber(l.qty).qty();
            line.rejQty = parseNumber(l.rejQty).qty();
            if (!line.dnQty.isValid() || line.dnQty <= Decimal(0))
                return DocOutcome::refused(QStringLiteral("Enter Quantity as per Delivery Note... for the SlNo:  %1").arg(i + 1), i);
            // Rejected goods are part of the received quantity: with 10 received, 10 rejected
            // passes and 11 is refused. The delivery note quantity is checked only for being above
            // zero and is not compared with the received one.
            if (!line.qty.isValid() || line.qty <= Decimal(0) || !line.rejQty.isValid() || line.rejQty.isNegative()
                || line.rejQty > line.qty)
                return DocOutcome::refused(QStringLiteral("Qty should be greater than zero and less than  "), i);
            m_lines << line;
        }
        // The work order and the reference DC chosen: those shown, or refused.
        std::optional<ChosenWorkOrder> order;
        // The DC found goes straight into m_refDc, so the header gets the stored number, date and
        // cost centre and not the screen's copy.
        if (DocOutcome o = readChosenSources(m_db, m_e, &order, &m_refDc); !o.ok())
            return o;
        // From here on 0 stands for no chosen order; writeHeader, writeLines and post all test for
        // it.
        m_orderId = order ? order->poId : 0;
        if (order) {
            m_orderNo = order->poNo;
            m_orderDate = order->poDate;
            m_openOrder = order->open;
        }
        // Read before the writing steps; post uses it to decide whether a new note books a
        // provisional lot.
        m_stockSwitch = sql.exists(QStringLiteral("SELECT 1 FROM Misc WHERE RedStkSC <> 0"));
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        return DocOutcome::done(key);
    }

    DocOutcome writeHeader(const QSqlDatabase&, int key, bool adding) override
    {
        // A chosen order or DC supplies its own stored number and date; otherwise what was entered
        // is kept. Post may still replace the reference once it is known which DCs were drawn.
        const QString poNo = m_orderId ? m_orderNo : m_e.poNo.trimmed();
        const QDate poDate = m_orderId ? m_orderDate : m_e.poDate;
        const QString refNo = m_refDc ? m_refDc->dcNo : m_e.refDcNo.trimmed();
        const QDateTime refDate = m_refDc ? m_refDc->date : m_e.refDcDate;
        // Values and columns are paired by position alone, twenty of each, so an addition or a
        // move must be made in both lists at the same place.
        const QVariantList values{m_e.suppId,
                                  m_e.dcNo.trimmed(),
                                  stock::displayDateTime(m_e.dcDate),
                                  stock::isoDateTime(m_e.dcDate),
                                  stock::blankForEmpty(poNo),
                                  poDate.isValid() ? poDate.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                                  poDate.isValid() ? QVariant(storedDayText(poDate)) : QVariant(),
                                  stock::blankForEmpty(refNo),
                                  refDate.isValid() ? stock::displayDateTime(refDate) : QString(),
                                  refDate.isValid() ? QVariant(storedDayText(refDate.date())) : QVariant(),
                                  stock::blankForEmpty(m_e.transport),
                                  stock::blankForEmpty(m_e.vehicleNo),
                                  stock::blankForEmpty(m_e.transFrom),
                                  stock::blankForEmpty(m_e.transTo),
                                  stock::blankForEmpty(m_e.remark),
                                  m_e.dcSigned ? 1 : 0,
                                  m_refDc ? m_refDc->costCntrId : 0,
                                  m_e.storeId,
                                  int(m_e.lines.size()),
                                  QStringLiteral(" ")};
        static const QStringList columns{"SuppId",    "DcNo",      "DcDate",     "DcDateT", "PONo",       "PODate",   "PODateT",
                                         "RefDcNo",   "RefDcDate", "RefDcDateT", "Transport", "VehicleNo", "TransFrom", "TransTo",
                                         "DcRem",     "DcSign",    "CostCntrId", "tmpStoreId", "NoOfItems", "RejRem"};
        Sql sql(m_db);
        // A modification leaves GRNDate and the store and stock link columns out of the update, so
        // the note keeps its original receipt time and its links. The key is bound last, for the
        // WHERE.
        if (!adding) {
            QStringList sets;
            for (const QString& c : columns)
                sets << c + QStringLiteral(" = ?");
            if (!sql.exec(QStringLiteral("UPDATE DcSubConIncoming SET %1 WHERE DcId = ?").arg(sets.join(QStringLiteral(", "))),
                          QVariantList(values) << key))
                return DocOutcome::failed(sql.error());
            // If no row was updated, the note is gone, and the caller is told so instead of seeing
            // a success.
            return sql.rowsAffected() == 1 ? DocOutcome::done(key) : DocOutcome::deletedElsewhere(key);
        }
        // An entry without a valid receipt time gets the current one. The insert below binds 22
        // values, the key, this time and the twenty shared ones, and sets the four link columns to
        // 0.
        const QDateTime grnDate = m_e.grnDate.isValid() ? m_e.grnDate : Clock::now();
        // No store credit note yet: its store and stock links hold 0 until one is made.
        if (!sql.exec(QStringLiteral("INSERT INTO DcSubConIncoming (DcId, GRNDate, %1, tmpStoreAddId, StoreId, StoreIssId, StoreAddId) "
                                     "VALUES (?, ?%2, 0, 0, 0, 0)")
                          .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(int(values.size()))),
                      QVariantList{key, stock::isoDateTime(grnDate)} << values))
            return DocOutcome::failed(sql.error());
        return DocOutcome::done(key);
    }

    // Gives back what the note drew as stored: each trace pair to its own DC, the
    // work order by its log (whatever order number the note or the order carries
    // now), and removes the provisional lot by the note's own link.
    DocOutcome undo(const QSqlDatabase&, int key) override
    {
        Sql sql(m_db);
        struct Stored {
            qint64 itemId;
            QVariant trace;
        };
        // The rows are collected before any balance is touched, and they must be read before the
        // delete at the end, as they hold the only traces used here.
        QList<Stored> stored;
        if (!sql.forEach(QStringLiteral("SELECT ItemId, UpdateTrack FROM DcSubConIncomingSub WHERE DcId = ? ORDER BY SlNo"), {key},
                         [&](const QSqlQuery& q) { stored.append({q.value(0).toLongLong(), q.value(1)}); }))
            return DocOutcome::failed(sql.error());
        DocBalanceDraw draw(m_db, BalanceKind::SubContractOutward);
        QList<qint64> touched;
        QString why;
        for (const Stored& s : stored) {
            // An unreadable trace stops the whole undo: skipping it would remove the line while
            // its quantity stayed drawn on the DC.
            const std::optional<stock::PairList> pairs = stock::parseTrace(s.trace);
            if (!pairs)
                return DocOutcome::failed(QStringLiteral("The trace of goods received note %1 is damaged: %2").arg(key).arg(s.trace.toString()));
            if (!draw.giveBack(s.itemId, *pairs, &touched, &why))
                return DocOutcome::failed(why);
        }
        // Done once after all lines have been given back, over the DCs collected in touched, so a
        // DC that several lines drew on is judged on its final balance.
        if (!draw.settleTallies(touched, &why))
            return DocOutcome::failed(why);
        if (!OrderDraw(m_db, OrderKind::SubContract).undo(key, &why))
            return DocOutcome::failed(why);
        // A refusal by the ledger is passed on as a refusal the user can act on; other trouble is
        // reported as a failure.
        const stock::PostResult removed = stock::StockLedger(m_db).RemoveStockReceipt(lotOf(key));
        if (removed.status == stock::PostStatus::Refused)
            return DocOutcome::refused(removed.error);
        if (!removed.ok())
            return DocOutcome::failed(removed.error);
        // Only the line rows go here; the header row is not touched by this step.
        if (!sql.exec(QStringLiteral("DELETE FROM DcSubConIncomingSub WHERE DcId = ?"), {key}))
            return DocOutcome::failed(sql.error());
        return DocOutcome::done(key);
    }

    // Lines are checked and drawn one at a time, so an earlier line lowers what a later one may
    // take. With 10 open and two lines of 6 for the same item, the first passes, and the second
    // finds 4 left and is refused with row 2 and limit 4.
    DocOutcome writeLines(const QSqlDatabase&, int key) override
    {
        DocBalanceDraw draw(m_db, BalanceKind::SubContractOutward);
        OrderDraw orderDraw(m_db, OrderKind::SubContract);
        BalanceScope scope;
        scope.partyId = m_e.suppId;
        // A chosen order limits the draw to DCs under its number and date; without one, the scope
        // is the sub-contractor, plus the reference DC if chosen.
        if (m_e.orderChosen && m_orderId) {
            scope.orderNo = m_orderNo;
            scope.orderDate = m_orderDate;
        }
        if (m_refDc)
            scope.docId = m_e.refDcId;
        Sql sql(m_db);
        for (int i = 0; i < m_lines.size(); ++i) {
            const Line& l = m_lines[i];
            bool ok = false;
            const Quantity open = draw.available(scope, l.itemId, &ok);
            if (!ok)
                return DocOutcome::failed(QStringLiteral("The open DC balances could not be read."));
            if (open < l.qty)
                return DocOutcome::refused(SubConGrns::excessText(i + 1, open), i);
            // The full received quantity is drawn, rejected goods included, because those have
            // also come back from the sub-contractor.
            const DocBalanceDraw::Result r = draw.draw(scope, l.itemId, l.qty);
            if (!r.ok)
                return DocOutcome::failed(r.error);
            DocBalanceDraw::addNumbers(r.steps, &m_numbers);
            // Each DC is kept once, however many lines drew on it, since post acts differently for
            // one DC and for several.
            for (const DocBalanceDraw::Step& s : r.steps)
                if (!m_drawnDcs.contains(s.docId))
                    m_drawnDcs << s.docId;
            // The work order's open lines: what they cannot cover stays undrawn
            // without a word (the order's balance is information only here).
            if (m_e.orderChosen && m_orderId && !m_openOrder) {
                // The note's key goes along with the draw; undo later uses that same key to
                // reverse it.
                const OrderDraw::Result o = orderDraw.draw(m_orderId, key, l.itemId, l.qty);
                if (!o.ok)
                    return DocOutcome::failed(o.error);
            }
            // Lines are numbered afresh from 1 in entry order. UpdateTrack receives the trace of
            // this draw, which undo needs to return the quantity and load uses to find the
            // reference DC.
            if (!sql.exec(QStringLiteral("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, DNQty, Qty, RejQty, RewQty, DcRowRem, "
                                         "RejRowRem, UpdateTrack) VALUES (?, ?, ?, ?, ?, ?, 0, ' ', ' ', ?)"),
                          {key, i + 1, l.itemId, l.dnQty.toDouble(), l.qty.toDouble(), l.rejQty.toDouble(), stock::traceValue(r.trace)}))
                return DocOutcome::failed(sql.error());
        }
        return DocOutcome::done(key);
    }

    DocOutcome post(const QSqlDatabase&, int key, bool adding) override
    {
        Sql sql(m_db);
        // The reference and the cost centre: the chosen DC's, else the one DC drawn;
        // several DCs drawn give their numbers joined and no cost centre.
        int costCntrId = m_refDc ? m_refDc->costCntrId : 0;
        // With no DC chosen, the entered reference gives way to the one DC the lines really drew
        // on, and its cost centre goes to the note and to the lot below.
        if (!m_refDc && m_drawnDcs.size() == 1) {
            const std::optional<RefDc> dc = readRefDc(sql, m_drawnDcs.first());
            if (!dc)
                return DocOutcome::failed(sql.error());
            costCntrId = dc->costCntrId;
            if (!sql.exec(QStringLiteral("UPDATE DcSubConIncoming SET RefDcNo = ?, RefDcDate = ?, RefDcDateT = ? WHERE DcId = ?"),
                          {stock::blankForEmpty(dc->dcNo), stock::displayDateTime(dc->date), storedDayText(dc->date.date()), key}))
                return DocOutcome::failed(sql.error());
        } else if (!m_refDc && m_drawnDcs.size() > 1) {
            // The numbers are joined by commas and cut to 200 characters; the comma is what load
            // recognises as several DCs. The reference date is left as the header step wrote it.
            if (!sql.exec(QStringLiteral("UPDATE DcSubConIncoming SET RefDcNo = ? WHERE DcId = ?"),
                          {m_numbers.join(QLatin1Char(',')).left(200), key}))
                return DocOutcome::failed(sql.error());
        }
        // Written again because the header step knew only a chosen DC's cost centre, not the one
        // found by drawing.
        if (!sql.exec(QStringLiteral("UPDATE DcSubConIncoming SET CostCntrId = ? WHERE DcId = ?"), {costCntrId, key}))
            return DocOutcome::failed(sql.error());
        // Every open DC outwards with rows and nothing left to come back is closed,
        // whoever drew it last.
        if (!sql.exec(QStringLiteral("UPDATE DcSubConOutgoing SET DcTally = 1 WHERE COALESCE(DcTally, 0) = 0 "
                                     "AND EXISTS (SELECT 1 FROM DcSubConOutgoingSub r WHERE r.DcId = DcSubConOutgoing.DcId) "
                                     "AND NOT EXISTS (SELECT 1 FROM DcSubConOutgoingSub r WHERE r.DcId = DcSubConOutgoing.DcId "
                                     "AND r.BalQty > 0.0005)")))
            return DocOutcome::failed(sql.error());
        QString why;
        // The conditions match those for drawing on the order in writeLines: an open order was not
        // drawn on, so it has no tally to settle.
        if (m_e.orderChosen && m_orderId && !m_openOrder && !OrderDraw(m_db, OrderKind::SubContract).settleTally(m_orderId, &why))
            return DocOutcome::failed(why);
        // The provisional lot: for a new note when the switch is on; a modified note
        // books one again only when it had one (the ledger goes by its link).
        if (adding && !m_stockSwitch)
            return DocOutcome::done(key);
        QList<stock::StockLine> lots;
        // Only accepted goods enter stock: 10 received with 2 rejected books 8, although the DC
        // balance was lowered by 10.
        for (int i = 0; i < m_lines.size(); ++i)
            lots.append({double(i + 1), m_lines[i].itemId, QString(), m_lines[i].qty - m_lines[i].rejQty, std::nullopt});
        const QVariant name = sql.scalar(QStringLiteral("SELECT SuppName FROM Supplier WHERE SuppId = ?"), {m_e.suppId});
        // The name given with the entry is preferred; the stored one serves when that is blank.
        const QString who = m_e.suppName.trimmed().isEmpty() ? name.toString() : m_e.suppName.trimmed();
        const stock::StockHeader header{m_e.storeId, costCntrId, who, QStringLiteral(" ")};
        // The adding flag tells the ledger whether this is a new note or one being booked again
        // after a modification.
        const stock::PostResult r = stock::StockLedger(m_db).PostStockReceipt(lotOf(key), adding, header, lots);
        if (r.status == stock::PostStatus::Refused)
            return DocOutcome::refused(r.error);
        if (!r.ok())
            return DocOutcome::failed(r.error);
        return DocOutcome::done(key);
    }

    // Applies the same refusals as a modification. A read failure inside changeRefusal arrives as
    // text too, and so is reported as a refusal.
    DocOutcome checkDelete(const QSqlDatabase&, int key) override
    {
        const QString r = SubConGrns(m_db).changeRefusal(key, QStringLiteral("Deletion"));
        return r.isEmpty() ? DocOutcome::done(key) : DocOutcome::refused(r);
    }

private:
    // The parsed form of an entry line. Its position equals that in m_e.lines, which lets
    // writeLines report a refusal against the right row on the screen.
    struct Line {
        int itemId = 0;
        Quantity dnQty, qty, rejQty;
    };

    QSqlDatabase m_db;
    SubGrnEntry m_e;
    QList<Line> m_lines;
    int m_orderId = 0;
    QString m_orderNo;
    QDate m_orderDate;
    // Set for an order read back as open; its lines are then neither drawn nor settled.
    bool m_openOrder = false;
    std::optional<RefDc> m_refDc;
    bool m_stockSwitch = false;
    // DC numbers gathered from the draw steps, for the joined reference in post.
    QStringList m_numbers;
    // Keys of the DCs drawn on, without repeats; post looks at how many there are.
    QList<qint64> m_drawnDcs;
};

// Hands out the same steps that save uses, for a caller that runs the write itself; the object
// keeps its own copy of the entry.
std::unique_ptr<DocumentWrite> makeSubConGrnWrite(QSqlDatabase db, const SubGrnEntry& e)
{
    return std::make_unique<SubConGrnWriteSteps>(std::move(db), e);
}

std::unique_ptr<DocumentWrite> makeSubConGrnDelete(QSqlDatabase db) { return std::make_unique<SubConGrnWriteSteps>(std::move(db)); }

DocOutcome SubConGrns::save(const SubGrnEntry& e, bool adding, int dcId)
{
    // A new object for each call, since check leaves its results in the members.
    SubConGrnWriteSteps steps(m_db, e);
    return saveDocument(m_db, steps, adding, dcId);
}

DocOutcome SubConGrns::remove(int dcId)
{
    SubConGrnWriteSteps steps(m_db);
    return deleteDocument(m_db, steps, dcId);
}

} // namespace velto
