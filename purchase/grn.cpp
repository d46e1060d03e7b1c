/*
 * Checks, stores and deletes goods received notes, with their draw on a purchase order and their
 * stock lots. SaveGrn and DeleteGrn put the data into a GrnWrite and hand it to saveDocument or
 * deleteDocument, which drive its steps. GrnWrite::check finds the order and the item ids and
 * keeps them in members that writeLines and post read, so it has to run before them on the same
 * object. The free functions hold the single questions (may the GRN change, is the DC number
 * taken, what is the lot's rate) and pass a failed query on separately from an answer wherever
 * they take an ok flag or return an optional.
 */
#include "purchase/grn.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/platform.h"
#include "documents/orderdraw.h"
#include "documents/orderrecords.h"
#include "stock/docsupport.h"
#include "stock/stockledger.h"

#include <QSqlQuery>

namespace velto {

using stock::StockDoc;

const QString GrnDcTakenText = QStringLiteral(" A Record with same Invoice Number/DC Number already exists ...");
const QString GrnDcConflictText = QStringLiteral("Your Modification conflicts with some existing records !!!");
const QString GrnGoneText = QStringLiteral("The GRN no longer exists: another workstation may have deleted it.");
const QString GrnItemNotOnOrderText = QStringLiteral("Enter the Suitable Item which is  available in the PO...  ");

// The row is the one the user counts, from 1: post passes its index plus one.
QString grnExcessText(int row, const Quantity& balance)
{
    return QStringLiteral("In Row: %1 , Qty should not be greater than %2").arg(row).arg(balance.toPlainString());
}

namespace {

// Lowers *ok on a failure and never raises it, so several queries can share one flag that is
// tested once at the end. The caller must start it at true.
QVariant one(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool* ok)
{
    bool good = false;
    const QVariant v = docsql::scalar(db, sql, values, &good);
    if (!good && ok)
        *ok = false;
    return v;
}

// False may also mean that the query failed, so a caller for whom that matters has to look at *ok
// as well.
bool exists(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool* ok)
{
    return one(db, sql, values, ok).isValid();
}

// The day as text for the PODate column; PODateT beside it holds the same day in the form the
// searches compare.
QString grnDay(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Rate less its discount percent of the first row (0 when none), to paise unless
// exact; nullopt when the query failed.
std::optional<Decimal> netRate(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool exact = false)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        return std::nullopt;
    // No row is a rate of 0, not a failure. Only the first row is read, so the ORDER BY of the
    // caller's query decides which line counts.
    if (!q.next())
        return Money();
    const Decimal rate = Decimal::fromVariant(q.value(0));
    const Decimal disc = Decimal::fromVariant(q.value(1));
    // A rate of 99.99 with 5 percent discount gives 94.9905, returned as it is when exact is set
    // and as 94.99 otherwise.
    const Decimal net = rate - rate * disc / Decimal(100);
    return exact ? net : net.money();
}

} // namespace

// The first test that applies gives the message. Existence comes first because the later queries
// look for a row that blocks the change, and a deleted GRN has none to find.
QString grnChangeRefusal(const QSqlDatabase& db, int purchId, const QString& action)
{
    bool ok = true;
    const QString no = QString::number(purchId);
    const bool stored = exists(db, QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ?"), {purchId}, &ok);
    if (!ok)
        return QStringLiteral("The GRN could not be read: ") + action + QStringLiteral(" not allowed.");
    if (!stored)
        return GrnGoneText;
    // The "|| !ok" here and in the tests below turns a query that could not run into a refusal;
    // without it a failed read would count as permission to change.
    if (exists(db, QStringLiteral("SELECT 1 FROM Purchase WHERE SCNPurchId > 0 AND PurchId = ?"), {purchId}, &ok) || !ok)
        return action + QStringLiteral(" not allowed , since Store Credit Note  already raised for this GRN!!!");
    // An InvNo that is NULL or reads "nil", in any case and with spaces around it, means not
    // invoiced yet.
    if (exists(db,
               QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ? AND InvNo IS NOT NULL AND lower(trim(InvNo)) <> 'nil'"),
               {purchId}, &ok)
        || !ok)
        return action + QStringLiteral(" not allowed , since Invoice is made already with this DC!!!");
    stock::StockLedger ledger(db);
    if (ledger.ReceiptLotsDrawn({StockDoc::PurchaseGrn, purchId}))
        return action + QStringLiteral(" is not Allowed, Since Some material has been issued  from this GRN No: ") + no;
    // Balance equals TotVal as long as nothing has been paid, NULL counting as 0 on both sides. A
    // total of 500 with a balance of 300 refuses the change.
    if (exists(db, QStringLiteral("SELECT 1 FROM Purchase WHERE PurchId = ? AND COALESCE(TotVal, 0) <> COALESCE(Balance, 0)"),
               {purchId}, &ok)
        || !ok)
        return action + QStringLiteral(" not allowed , since some cash flow has been made in this GRN No: ") + no;
    return QString();
}

bool grnDcTaken(const QSqlDatabase& db, int vendorCode, const QString& dcNo, const QDate& dcDate, int exceptPurchId, bool* ok)
{
    // Unlike one() and exists(), the public queries first set the flag to true, so a failure noted
    // by an earlier call is lost unless the caller has tested it before.
    if (ok)
        *ok = true;
    // Only the first ten characters of dcDateT, the day, are compared, so a stored time makes no
    // difference.
    return exists(db,
                  QStringLiteral("SELECT 1 FROM Purchase WHERE VendorCode = ? AND DcNo = ? AND substr(dcDateT, 1, 10) = ? "
                                 "AND PurchId <> ?"),
                  {vendorCode, dcNo.trimmed(), dcDate.toString(QStringLiteral("yyyy-MM-dd")), exceptPurchId}, ok);
}

int grnOrderId(const QSqlDatabase& db, int vendorCode, const QString& poNo, const QDate& poDate, bool* ok)
{
    if (ok)
        *ok = true;
    // A blank number or no vendor is a plain "no order": 0 with *ok still true, and nothing is
    // read.
    if (poNo.trimmed().isEmpty() || vendorCode <= 0)
        return 0;
    // If several orders share vendor, number and day, the lowest POId comes first. No match gives
    // an invalid value, which toInt turns into 0.
    return one(db,
               QStringLiteral("SELECT POId FROM PurchPO WHERE VendorCode = ? AND PONo = ? AND substr(PODateT, 1, 10) = ? "
                              "ORDER BY POId"),
               {vendorCode, poNo.trimmed(), poDate.toString(QStringLiteral("yyyy-MM-dd"))}, ok)
        .toInt();
}

bool vendorHasOrders(const QSqlDatabase& db, int vendorCode, bool liveOnly, bool* ok)
{
    if (ok)
        *ok = true;
    // A live order has neither its tally nor its cancel mark set; a NULL mark counts as not set.
    return exists(db,
                  liveOnly ? QStringLiteral("SELECT 1 FROM PurchPO WHERE VendorCode = ? AND COALESCE(POTally, 0) = 0 "
                                            "AND COALESCE(cancl, 0) = 0")
                           : QStringLiteral("SELECT 1 FROM PurchPO WHERE VendorCode = ?"),
                  {vendorCode}, ok);
}

Quantity poItemBalance(const QSqlDatabase& db, int orderId, int itemId)
{
    bool ok = true;
    // Adds up all lines of the item on the order: two lines with 5 and 3 still to come give 8.
    const QVariant v = one(db,
                           QStringLiteral("SELECT SUM(s.QtyToReci) FROM PurchPOsub s JOIN PurchPO p ON p.POId = s.POId "
                                          "WHERE s.POId = ? AND s.ItemId = ? AND COALESCE(p.POTally, 0) = 0"),
                           {orderId, itemId}, &ok);
    return Decimal::fromVariant(v).qty();
}

Decimal orderNetRate(const QSqlDatabase& db, int orderId, int itemId, bool exact)
{
    const auto r = netRate(db, QStringLiteral("SELECT Rate, Discount FROM PurchPOsub WHERE POId = ? AND ItemId = ? ORDER BY SlNo"),
                           {orderId, itemId}, exact);
    return r.value_or(Money());
}

std::optional<Money> GrnLotRate(const QSqlDatabase& db, int orderId, int itemId, int vendorCode)
{
    // With an order the search ends here even when its rate is 0; the other sources are for goods
    // without one.
    if (orderId > 0)
        return orderNetRate(db, orderId, itemId);
    bool ok = true;
    // The vendor's newest GRN line of the item, at its invoiced rate less discount.
    const QVariant newest = one(db,
                                QStringLiteral("SELECT MAX(s.PurchId) FROM PurchaseSub s JOIN Purchase p ON p.PurchId = s.PurchId "
                                               "WHERE s.ItemId = ? AND p.VendorCode = ?"),
                                {itemId, vendorCode}, &ok);
    // MAX always returns a row, holding NULL when the vendor has never delivered the item, so both
    // isNull and isValid are tested.
    if (!newest.isNull() && newest.isValid()) {
        const auto net = netRate(db, QStringLiteral("SELECT Rate, Discount FROM PurchaseSub WHERE PurchId = ? AND ItemId = ? "
                                                    "ORDER BY SlNo"),
                                 {newest, itemId});
        if (!net)
            return std::nullopt;
        // A rate of 0 does not end the search; it goes on to the newest lot, then the vendor's
        // rate, then the item master.
        if (net->isValid() && !net->isZero())
            return ok ? net : std::nullopt;
    }
    const QVariant lot = one(db,
                             QStringLiteral("SELECT Rate FROM StoreAddSub WHERE ItemId = ? AND Id = "
                                            "(SELECT MAX(Id) FROM StoreAddSub WHERE ItemId = ?)"),
                             {itemId, itemId}, &ok);
    // The list is built before the loop starts, so all its queries have run by the first test.
    // With a lot rate of 0, a vendor rate of 42.50 and a master rate of 45 the result is 42.50,
    // but if any of these queries failed it is nullopt, even one whose rate would not have been
    // used.
    for (const QVariant& v :
         {lot, one(db, QStringLiteral("SELECT Rate FROM Itemsub WHERE ClassId = 3 AND ItemId = ? AND NameId = ?"), {itemId, vendorCode}, &ok),
          one(db, QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId}, &ok)}) {
        const Money m = Decimal::fromVariant(v).money();
        if (m.isValid() && !m.isZero())
            return ok ? std::optional<Money>(m) : std::nullopt;
    }
    // No source with a rate is not an error: the lot is booked at 0.
    return ok ? std::optional<Money>(Money()) : std::nullopt;
}

// Reserves nothing: two screens asking at the same time are shown the same number.
int proposedGrnId(const QSqlDatabase& db)
{
    return MaxPlusOneKey(db, QStringLiteral("Purchase"), QStringLiteral("PurchId")).key;
}

// ---- the write ---------------------------------------------------------------------------------

GrnWrite::GrnWrite(GrnData data) : m_d(std::move(data)) {}

// Defined here and not in the header, because the unique_ptr needs the complete StockLedger to
// delete it and the header only declares that class.
GrnWrite::~GrnWrite() = default;

// Created on first use and kept, so undo and post of one save work with the same ledger. It stays
// bound to the connection of the first call; the argument of later calls is not looked at.
stock::StockLedger& GrnWrite::ledger(const QSqlDatabase& db)
{
    if (!m_ledger)
        m_ledger = std::make_unique<stock::StockLedger>(db);
    return *m_ledger;
}

DocOutcome GrnWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    // Only a stored GRN can have been credited, invoiced, issued from or paid, so a new one skips
    // these tests.
    if (!adding) {
        const QString refusal = grnChangeRefusal(db, key, QStringLiteral("Modification"));
        if (!refusal.isEmpty())
            return DocOutcome::refused(refusal);
    }
    // A refusal about a header field passes -1 and the field's name; one about a line passes the
    // line's index instead.
    if (m_d.vendorCode <= 0)
        return DocOutcome::refused(QStringLiteral("Please Select a Vendor....."), -1, QStringLiteral("vendor"));
    if (m_d.storeId <= 0)
        return DocOutcome::refused(QStringLiteral("Please Select a Store from the list"), -1, QStringLiteral("store"));
    if (m_d.lines.isEmpty())
        return DocOutcome::refused(QStringLiteral("Please Enter the item details by clicking the grid heading..."));
    // The vendor, store and cost centre the screen read may have been deleted since.
    const DocOutcome gone = refuseMissingMasters(db, {{QStringLiteral("Vendor"), m_d.vendorCode, m_d.vendorName, -1, QStringLiteral("vendor")},
                                                      {QStringLiteral("Stores"), m_d.storeId, m_d.storeName, -1, QStringLiteral("store")},
                                                      {QStringLiteral("CostCenter"), m_d.costCentreId, m_d.costCentreName, -1,
                                                       QStringLiteral("costCentre")}});
    if (!gone.ok())
        return gone;
    bool ok = true;
    // A modified GRN leaves itself out of the search; otherwise its own unchanged DC number would
    // be reported as a conflict.
    if (grnDcTaken(db, m_d.vendorCode, m_d.dcNo, m_d.dcDate, adding ? 0 : key, &ok) || !ok)
        return ok ? DocOutcome::refused(adding ? GrnDcTakenText : GrnDcConflictText, -1, QStringLiteral("vendor"))
                  : DocOutcome::failed(QStringLiteral("The vendor's challans could not be read."));
    // A new GRN counts only live orders, a modified one all of them: its own earlier draw may be
    // what filled the order, which then no longer counts as live.
    m_orderFlag = vendorHasOrders(db, m_d.vendorCode, adding, &ok);
    // Runs only while ok is still true, because grnOrderId resets the flag and would hide a
    // failure of the query before it.
    if (ok && !m_d.poNo.trimmed().isEmpty())
        m_orderId = grnOrderId(db, m_d.vendorCode, m_d.poNo, m_d.poDate, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("The vendor's orders could not be read."));
    // The order the screen picked must still be the vendor's order of that number and
    // date: deleted meanwhile, the number would be stored drawing nothing.
    if (m_d.poId > 0 && m_orderId != m_d.poId)
        return DocOutcome::refused(orders::orderGoneText(OrderKind::Purchase, m_d.poNo), -1, QStringLiteral("order"));
    if (m_orderId > 0) {
        // A cancelled order is offered to no GRN: one cancelled meanwhile is neither
        // drawn nor named (a GRN saved on it earlier stays as it is and cannot change).
        QString why;
        // An empty optional means that the mark could not be read, which is a failure and not the
        // same as "not cancelled".
        const std::optional<bool> cancelled = orders::orderCancelled(db, OrderKind::Purchase, m_orderId, &why);
        if (!cancelled)
            return DocOutcome::failed(why.isEmpty() ? QStringLiteral("The order could not be read.") : why);
        if (*cancelled)
            return DocOutcome::refused(orders::orderCancelledText(OrderKind::Purchase, m_d.poNo), -1, QStringLiteral("order"));
        // The order the screen picked is drawn whether or not the vendor has other live
        // orders: one fully received meanwhile refuses the excess, not stored drawing
        // nothing.
        if (m_d.poId > 0)
            m_orderFlag = true;
        const QVariant open = one(db, QStringLiteral("SELECT COALESCE(IsOpenPO, 0) FROM PurchPO WHERE POId = ?"), {m_orderId}, &ok);
        // An open order is not drawn, but m_orderFlag stays set: its items are still checked
        // against the order and its rate still prices the lots.
        m_draws = m_orderFlag && open.toInt() == 0;
        m_reTrack = one(db, QStringLiteral("SELECT COALESCE(ReTrkRej, 0) FROM PurchPO WHERE POId = ?"), {m_orderId}, &ok).toInt() != 0;
    }

    // Kept in step with m_d.lines: entry i belongs to line i, and writeLines and post rely on
    // that. Cleared first so that a second check on the same object does not append behind old
    // entries.
    m_items.clear();
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const GrnLine& l = m_d.lines[i];
        Item it;
        bool found = false;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT ItemId, CategoryCode FROM Item WHERE ItemCode = ?"));
        q.addBindValue(l.code.trimmed());
        if (!q.exec())
            return DocOutcome::failed(QStringLiteral("The items could not be read."));
        if ((found = q.next())) {
            it.itemId = q.value(0).toInt();
            it.categoryCode = q.value(1).toInt();
        }
        // With m_orderId at 0 the first line already fails, so a vendor with orders gets no GRN
        // until one of them is named.
        if (m_orderFlag) {
            // Every line of a vendor with orders must be a line of the named order.
            if (!found || m_orderId <= 0
                || !exists(db, QStringLiteral("SELECT 1 FROM PurchPOsub WHERE POId = ? AND ItemId = ?"), {m_orderId, it.itemId}, &ok))
                return ok ? DocOutcome::refused(GrnItemNotOnOrderText, i) : DocOutcome::failed(QStringLiteral("The order could not be read."));
        } else if (!found) {
            return DocOutcome::refused(l.code.trimmed() + QStringLiteral("Item. does not exist ... "), i);
        }
        // A rejection may be as large as the receipt but not larger: 10 received with 10 rejected
        // passes, with 11 it does not. This keeps qty less rejQty, which post may draw, from going
        // below 0. The delivery note's quantity may differ from the received one either way.
        if (l.qty.isNegative() || l.dnQty.isNegative() || l.rejQty.isNegative() || l.rejQty > l.qty)
            return DocOutcome::refused(QStringLiteral("Enter the Valid Quantity Received"), i);
        m_items.append(it);
    }
    return DocOutcome::done(key);
}

DocOutcome GrnWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    const QString po = stock::blankForEmpty(m_d.poNo);
    // The 17 values both statements share, in the order of their placeholders; a new column has to
    // be added at the same place in this list, the INSERT and the UPDATE. Line breaks are cut from
    // the remark without a space in their place, so words on two lines are joined.
    const QVariantList common{m_d.vendorCode,
                              m_d.dcNo.trimmed(),
                              storedDayText(m_d.dcDate),
                              po,
                              grnDay(m_d.poDate),
                              storedDayText(m_d.poDate),
                              stock::blankForEmpty(m_d.transport),
                              stock::blankForEmpty(m_d.vehicleNo),
                              stock::blankForEmpty(m_d.transFrom),
                              stock::blankForEmpty(m_d.transTo),
                              stock::blankForEmpty(QString(m_d.remark).replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString())),
                              stock::isoDateTime(Clock::now()),
                              int(m_d.lines.size()),
                              QStringLiteral(" "),
                              m_d.costCentreId,
                              m_d.grnType.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(m_d.grnType.trimmed()),
                              m_d.storeId};
    QString why;
    int rows = 0;
    bool ok;
    if (adding) {
        // The key and the GRN date follow the shared values. SCNPurchId starts at 0, which
        // grnChangeRefusal reads as no store credit note.
        ok = docsql::exec(db,
                          QStringLiteral("INSERT INTO Purchase (VendorCode, DcNo, dcDateT, PONo, PODate, PODateT, Transport, VehicleNo, "
                                         "transfrom, transto, Remark, recdate, NoOfItems, RejRem, CostCntrId, GRNType, tmpStoreId, "
                                         "PurchId, GRNDate, SCNPurchId, tmpStoreAddId, StoreAddId, StoreIssId) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                          QVariantList(common) << key << stock::isoDateTime(m_d.grnDate), &why, &rows);
    } else {
        // Leaves GRNDate, SCNPurchId and the columns for the store documents' ids as they are; the
        // key comes last, for the WHERE.
        ok = docsql::exec(db,
                          QStringLiteral("UPDATE Purchase SET VendorCode = ?, DcNo = ?, dcDateT = ?, PONo = ?, PODate = ?, PODateT = ?, "
                                         "Transport = ?, VehicleNo = ?, transfrom = ?, transto = ?, Remark = ?, recdate = ?, "
                                         "NoOfItems = ?, RejRem = ?, CostCntrId = ?, GRNType = ?, tmpStoreId = ? WHERE PurchId = ?"),
                          QVariantList(common) << key, &why, &rows);
    }
    if (!ok)
        return DocOutcome::failed(why);
    // An UPDATE that finds no row still succeeds, so the row count is what shows that the GRN was
    // deleted meanwhile.
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("GRN %1 was not found; another workstation may have deleted it.").arg(key));
    return DocOutcome::done(key);
}

// Takes back the order draw, then the lots, then the lines, and leaves the header row alone. It
// stops at the first step that fails with the earlier ones already done, so it must run inside the
// transaction that is rolled back on a failure.
DocOutcome GrnWrite::undo(const QSqlDatabase& db, int key)
{
    QString why;
    OrderDraw draw(db, OrderKind::Purchase);
    if (!draw.undo(key, &why))
        return DocOutcome::failed(why);
    const stock::PostResult r = ledger(db).RemoveStockReceipt({StockDoc::PurchaseGrn, key});
    // The ledger's refusal is kept apart from a technical failure and worded with m_action,
    // "Modification" unless checkDelete has set "Deletion".
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(m_action + QStringLiteral(" is not Allowed, Since Some material has been issued  from this GRN No: ")
                                   + QString::number(key));
    if (!r.ok())
        return DocOutcome::failed(r.error);
    if (!docsql::exec(db, QStringLiteral("DELETE FROM PurchaseSub WHERE PurchId = ?"), {key}, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

DocOutcome GrnWrite::writeLines(const QSqlDatabase& db, int key)
{
    for (int i = 0; i < m_d.lines.size(); ++i) {
        const GrnLine& l = m_d.lines[i];
        QString why;
        // The received quantity goes into both Qty and tmpStkQty, while RewQty, AccpQty, StkQty
        // and QtyConv start at 0. The ids come from m_items, filled by check.
        if (!docsql::exec(db,
                          QStringLiteral("INSERT INTO PurchaseSub (PurchId, SlNo, CategoryCode, ItemId, Qty, tmpStkQty, DNQty, RejQty, "
                                         "RewQty, RejRowRem, AccpQty, StkQty, QtyConv) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ' ', 0, 0, 0)"),
                          {key, l.slNo, m_items[i].categoryCode, m_items[i].itemId, l.qty.qty().toDouble(), l.qty.qty().toDouble(),
                           l.dnQty.qty().toDouble(), l.rejQty.qty().toDouble()},
                          &why))
            return DocOutcome::failed(why);
    }
    return DocOutcome::done(key);
}

DocOutcome GrnWrite::post(const QSqlDatabase& db, int key, bool adding)
{
    QString why;
    if (m_draws) {
        OrderDraw draw(db, OrderKind::Purchase);
        for (int i = 0; i < m_d.lines.size(); ++i) {
            const GrnLine& l = m_d.lines[i];
            // Where the order re-tracks rejections, only the accepted part is drawn: of 10
            // received with 2 rejected 8 are drawn, and the 2 stay open on the order.
            const Quantity q = m_reTrack ? l.qty - l.rejQty : l.qty;
            const OrderDraw::Result r = draw.draw(m_orderId, key, m_items[i].itemId, q.qty());
            if (!r.ok)
                return DocOutcome::failed(r.error);
            // The limit shown is a received quantity, so the rejected part is added back. With 6
            // open, 10 received and 2 rejected, 8 are asked for, 6 drawn and 2 left over; the
            // message names 6 + 2 = 8, the most this row can receive with that rejection. Draws
            // already made for this and earlier rows are left to the rollback.
            if (r.undrawn > Quantity())
                return DocOutcome::refused(grnExcessText(i + 1, r.drawn + (m_reTrack ? l.rejQty : Quantity())), i);
        }
        // Called once, after the last line, when the order's open quantities are final for this
        // GRN.
        if (!draw.settleTally(m_orderId, &why))
            return DocOutcome::failed(why);
    }
    QList<stock::StockLine> lots;
    for (int i = 0; i < m_d.lines.size(); ++i) {
        // Without the order flag 0 is passed, so the rate comes from the vendor's and the item's
        // own records.
        const std::optional<Money> rate = GrnLotRate(db, m_orderFlag ? m_orderId : 0, m_items[i].itemId, m_d.vendorCode);
        if (!rate)
            return DocOutcome::failed(QStringLiteral("The lot rate of row %1 could not be read.").arg(i + 1));
        // The lot holds the whole received quantity, rejected part included, even where less was
        // drawn from the order: 10 received with 2 rejected books 10.
        lots.append({m_d.lines[i].slNo, m_items[i].itemId, QString(), m_d.lines[i].qty.qty(), *rate});
    }
    const stock::StockHeader header{m_d.storeId, m_d.costCentreId, m_d.vendorName, QStringLiteral(" ")};
    const stock::PostResult r = ledger(db).PostStockReceipt({StockDoc::PurchaseGrn, key}, adding, header, lots);
    if (r.status == stock::PostStatus::Refused)
        return DocOutcome::refused(r.error);
    if (!r.ok())
        return DocOutcome::failed(r.error);
    return DocOutcome::done(key);
}

DocOutcome GrnWrite::checkDelete(const QSqlDatabase& db, int key)
{
    // Set before anything can refuse, so that undo, which runs later on the same object, also
    // speaks of a deletion.
    m_action = QStringLiteral("Deletion");
    const QString refusal = grnChangeRefusal(db, key, m_action);
    return refusal.isEmpty() ? DocOutcome::done(key) : DocOutcome::refused(refusal);
}

DocOutcome SaveGrn(QSqlDatabase db, const GrnData& data, bool adding, int purchId)
{
    // One GrnWrite serves one save: its order, flags and item ids belong to this data and are not
    // meant to be used again.
    GrnWrite w(data);
    return saveDocument(db, w, adding, purchId);
}

DocOutcome DeleteGrn(QSqlDatabase db, int purchId)
{
    // Empty data is enough, since checkDelete and undo work from the key alone.
    GrnWrite w(GrnData{});
    return deleteDocument(db, w, purchId);
}

} // namespace velto
