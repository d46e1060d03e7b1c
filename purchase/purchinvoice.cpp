/*
 * Turns the goods received notes (GRNs) of one vendor into a purchase invoice, and changes or
 * removes that invoice again. An invoice has no row of its own here: it is the set of Purchase
 * rows that carry the same vendor and InvNo, with rates and percentages kept on their PurchaseSub
 * lines. The reading functions list the GRNs open for billing, draw their lines with starting
 * rates, and load a saved invoice. shownPurchaseInvoice gives the state that a Modify or Delete
 * must hand back, so both can refuse when the rows have changed since. Saving and deleting each
 * run their checks and writes in one transaction, and payments found against a covered GRN block
 * both.
 */
#include "purchase/purchinvoice.h"

#include "core/platform/dates.h"
#include "core/platform/masterrefs.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"
#include "documents/cashflowlock.h"
#include "documents/mfgpodefaults.h"
#include "documents/sourcelines.h"
#include "core/platform/sql.h"
#include "stock/stockledger.h"

#include <QSqlQuery>

namespace velto {


const QString PurchInvCashFlowText = QStringLiteral("Modification not allowed  in this Context, Since some cash flow has been made!!!");
const QString PurchInvDeleteCashFlowText = QStringLiteral("Deletion not allowed , since some Cash Flow has been made in this Regard!!!");
const QString PurchInvIssuedText = QStringLiteral("Deletion  not Allowed, Since Some material has been issued  in this Bill Regard!!!");
const QString PurchInvNoTakenText = QStringLiteral(" Invoice Number already exists...");
const QString PurchInvValueText = QStringLiteral("Enter a Valid  Invoice Value .....");
const QString PurchInvRateText = QStringLiteral("Enter the Valid Rate .....");
const QString PurchInvNoLinesText = QStringLiteral("Select a DcNo to have the invoice particulars.....");

namespace {

// plain sets no fixed number of places and serves percentages and charges; two shows two decimals
// and serves rates and quantities, so 12.5 reads 12.50.
QString plain(const QVariant& v) { return Decimal::fromVariant(v).toPlainString(); }
QString two(const QVariant& v) { return Decimal::fromVariant(v).toString(2); }

// The flag is only ever cleared, so a caller sets it to true first and may pass the same one
// through several reads. A null pointer means the caller does not ask.
void fail(bool* ok)
{
    if (ok)
        *ok = false;
}

// The vendor's order a GRN names (by number, the order date of the GRN first);
// 0 when the vendor has none of that number.
int orderOfGrn(Sql& sql, int vendorCode, const QString& poNo, const QVariant& poDate)
{
    if (poNo.trimmed().isEmpty())
        return 0;
    // The date comparison yields 1 or 0, so an order of the GRN's date sorts first and the highest
    // POId decides the rest. With order 10 of 2023-04-05 and order 25 of 2024-04-05 under one
    // number, a GRN dated 2023-04-05 gets 10, and one whose date matches neither gets 25.
    return sql
        .scalar(QStringLiteral("SELECT POId FROM PurchPO WHERE VendorCode = ? AND PONo = ? "
                               "ORDER BY (substr(PODateT, 1, 10) = ?) DESC, POId DESC LIMIT 1"),
                {vendorCode, poNo.trimmed(), storedDate(poDate).toString(QStringLiteral("yyyy-MM-dd"))})
        .toInt();
}

// The item's line in the vendor's latest GRN that holds it: rate, discount, tax.
bool latestGrnLine(Sql& sql, int vendorCode, int itemId, QVariant* rate, QVariant* discount, QVariant* tax)
{
    // The three outputs are written only when a row is found. False also follows from a failed
    // query, which the caller can tell apart only through sql.
    bool found = false;
    sql.forEach(QStringLiteral("SELECT s.Rate, s.Discount, s.Taxes FROM PurchaseSub s JOIN Purchase p ON p.PurchId = s.PurchId "
                               "WHERE p.VendorCode = ? AND s.ItemId = ? ORDER BY s.PurchId DESC, s.SlNo LIMIT 1"),
                {vendorCode, itemId}, [&](const QSqlQuery& q) {
                    found = true;
                    *rate = q.value(0);
                    *discount = q.value(1);
                    *tax = q.value(2);
                });
    return found;
}

// Rate, discount and tax a drawn line starts with.
void DefaultPurchaseInvoiceRate(Sql& sql, int orderId, int itemId, int vendorCode, const QVariant& itemRate,
                                PurchInvoiceGridLine& line)
{
    QVariant rate, discount, tax;
    // The sources are tried in turn: the order, the rate assigned to the vendor for the item, the
    // vendor's latest GRN with the item, then the item's own rate. An order found ends the search,
    // even if it has no line for the item; rate and discount then stay as the line came in.
    if (orderId > 0) {
        sql.forEach(QStringLiteral("SELECT Rate, Discount FROM PurchPOsub WHERE POId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1"),
                    {orderId, itemId}, [&](const QSqlQuery& q) {
                        line.rate = two(q.value(0));
                        line.discount = plain(q.value(1));
                    });
        // The order supplies only rate and discount, so the tax is taken from the latest GRN line,
        // or 0 without one.
        line.tax = latestGrnLine(sql, vendorCode, itemId, &rate, &discount, &tax) ? plain(tax) : QStringLiteral("0");
        return;
    }
    const Decimal assigned = Decimal::fromVariant(
        sql.scalar(QStringLiteral("SELECT Rate FROM Itemsub WHERE ClassId = 3 AND NameId = ? AND ItemId = ?"), {vendorCode, itemId}));
    // A zero counts as no assigned rate. A usable one sets the rate alone; discount and tax keep
    // the values the line came in with.
    if (assigned.isValid() && !assigned.isZero()) {
        line.rate = assigned.toString(2);
        return;
    }
    if (latestGrnLine(sql, vendorCode, itemId, &rate, &discount, &tax)) {
        const Decimal r = Decimal::fromVariant(rate);
        // The GRN found may hold no rate, as after DeletePurchaseInvoice, which sets Rate to 0. A
        // stored rate of 0 with an item rate of 42.5 therefore gives 42.50, while the discount and
        // tax still come from the GRN line.
        line.rate = (r.isValid() && !r.isZero()) ? r.toString(2) : two(itemRate);
        line.discount = plain(discount);
        line.tax = plain(tax);
    } else {
        line.rate = two(itemRate);
        line.discount = QStringLiteral("0");
        line.tax = QStringLiteral("0");
    }
}

// Handed to GrnBilledLines as the reader of the quantity column, so that sourceLinesNow gets the
// quantities in the two-place form the invoice bills.
Quantity acceptedToTwoPlaces(const QSqlQuery& q, int at) { return Decimal::fromVariant(q.value(at)).money(); }

// A macro because adjacent string literals are joined at compile time, which a constant could not
// do inside the initializer below; it is undefined right after.
#define VELTO_GRNS_SHOWN_AGAIN " The GRNs are shown again as they stand now: check the invoice and save it again."

// The GRNs as the invoice bills them: every accepted line at its accepted quantity to
// two places, as the screen shows it and the total counts it.
const SourceLines GrnBilledLines{
    GrnRows, "PurchaseSub", "DcNo", "s.AccpQty", &acceptedToTwoPlaces, "s.AccpQty > 0",
    "The accepted quantities of GRN %1 have been changed meanwhile." VELTO_GRNS_SHOWN_AGAIN,
    "The lines of GRN %1 have been changed meanwhile." VELTO_GRNS_SHOWN_AGAIN,
    "GRN %1 has been deleted meanwhile on another workstation." VELTO_GRNS_SHOWN_AGAIN};

#undef VELTO_GRNS_SHOWN_AGAIN

// The ids keep the order of their first appearance: lines of GRNs 7, 7, 9, 7 give 7, 9.
// SavePurchaseInvoice reports the last of them as the saved document.
QList<int> distinctGrns(const QList<PurchInvoiceSaveLine>& lines)
{
    QList<int> ids;
    for (const PurchInvoiceSaveLine& l : lines)
        if (!ids.contains(l.purchId))
            ids << l.purchId;
    return ids;
}

} // namespace

// A GRN is open for billing while InvNo is NULL, SCNPurchId is set and at least one line has an
// accepted quantity. Deleting an invoice sets InvNo back to NULL, which brings its GRNs back into
// this list. When the query fails ok is cleared, so an empty list alone does not mean there is
// nothing to invoice.
QList<InvoiceableGrn> invoiceableGrns(const QSqlDatabase& db, int vendorCode, bool* ok)
{
    QList<InvoiceableGrn> out;
    Sql sql(db);
    if (!sql.forEach(QStringLiteral("SELECT PurchId, DcNo FROM Purchase WHERE VendorCode = ? AND InvNo IS NULL AND SCNPurchId > 0 "
                                    "AND EXISTS (SELECT 1 FROM PurchaseSub s WHERE s.PurchId = Purchase.PurchId AND s.AccpQty > 0) "
                                    "ORDER BY DcNo DESC"),
                     {vendorCode}, [&](const QSqlQuery& q) { out.append({q.value(0).toInt(), q.value(1).toString().trimmed()}); }))
        fail(ok);
    return out;
}

// Takes the charges of the vendor's invoiced GRN with the highest PurchId, not the latest invoice
// date. For a vendor without one, or after a failed read, the defaults of the structure stand and
// no error is reported.
PurchInvoiceHeaderDefaults purchaseInvoiceHeaderDefaults(const QSqlDatabase& db, int vendorCode)
{
    PurchInvoiceHeaderDefaults d;
    Sql sql(db);
    sql.forEach(QStringLiteral("SELECT PackForwd, Insurance, VATrCST, AnyOtherChrg FROM Purchase WHERE VendorCode = ? "
                               "AND InvNo IS NOT NULL ORDER BY PurchId DESC LIMIT 1"),
                {vendorCode}, [&](const QSqlQuery& q) {
                    d.packForwd = plain(q.value(0));
                    d.insurance = plain(q.value(1));
                    d.tax = q.value(2).toInt() != 0 ? PurchInvoiceHeaderDefaults::Tax::Vat : PurchInvoiceHeaderDefaults::Tax::Cst;
                    d.otherCharges = plain(q.value(3));
                });
    return d;
}

int rupeesCurrencyId(const QSqlDatabase& db) { return PoDefaults(db).rupeesId(); }

// Looks to the order the GRN names first, and only without one to the vendor's last invoiced GRN,
// where the number 'nil' does not count as an invoice. A missing or zero currency from either ends
// in rupees; an order without a currency does not fall back to the earlier invoice.
int DefaultPurchaseInvoiceCurrency(const QSqlDatabase& db, int vendorCode, int purchId)
{
    Sql sql(db);
    QVariant currId;
    QString poNo;
    QVariant poDate;
    sql.forEach(QStringLiteral("SELECT PONo, PODateT FROM Purchase WHERE PurchId = ?"), {purchId}, [&](const QSqlQuery& q) {
        poNo = q.value(0).toString();
        poDate = q.value(1);
    });
    const int orderId = orderOfGrn(sql, vendorCode, poNo, poDate);
    if (orderId > 0)
        currId = sql.scalar(QStringLiteral("SELECT CurrId FROM PurchPO WHERE POId = ?"), {orderId});
    else
        currId = sql.scalar(QStringLiteral("SELECT CurrId FROM Purchase WHERE VendorCode = ? AND InvNo IS NOT NULL "
                                           "AND lower(trim(InvNo)) <> 'nil' ORDER BY PurchId DESC LIMIT 1"),
                            {vendorCode});
    const int id = currId.toInt();
    return id > 0 ? id : rupeesCurrencyId(db);
}

// Builds unsaved grid lines for one GRN: quantities from its accepted lines, duties from the
// vendor's latest GRN and rates from DefaultPurchaseInvoiceRate. Nothing is written.
QList<PurchInvoiceGridLine> drawGrnLines(const QSqlDatabase& db, int vendorCode, int purchId, bool* ok)
{
    QList<PurchInvoiceGridLine> out;
    Sql sql(db);
    QString dcNo, poNo;
    QVariant poDate;
    sql.forEach(QStringLiteral("SELECT DcNo, PONo, PODateT FROM Purchase WHERE PurchId = ?"), {purchId}, [&](const QSqlQuery& q) {
        dcNo = q.value(0).toString().trimmed();
        poNo = q.value(1).toString();
        poDate = q.value(2);
    });
    const int orderId = orderOfGrn(sql, vendorCode, poNo, poDate);

    // The duties of line 1 of the vendor's latest GRN, once it is invoiced.
    QString excise = QStringLiteral("0"), cess = QStringLiteral("0"), higher = QStringLiteral("0");
    // The inner query picks the latest GRN whether or not it is invoiced, and only then is the
    // invoice required. If GRN 41 is the latest and not yet invoiced, the duties stay 0 even
    // though GRN 40 was invoiced with some.
    sql.forEach(QStringLiteral("SELECT s.Excise, s.cessOnED, s.HighCessOnED FROM PurchaseSub s WHERE s.SlNo = 1 AND s.PurchId = "
                               "(SELECT PurchId FROM Purchase WHERE VendorCode = ? ORDER BY PurchId DESC LIMIT 1) "
                               "AND EXISTS (SELECT 1 FROM Purchase p WHERE p.PurchId = s.PurchId AND p.InvNo IS NOT NULL)"),
                {vendorCode}, [&](const QSqlQuery& q) {
                    excise = plain(q.value(0));
                    cess = plain(q.value(1));
                    higher = plain(q.value(2));
                });

    struct Raw {
        double slNo;
        int itemId;
        QString code, name;
        QVariant accp, itemRate;
    };
    // The rows are read in full first, because setting the rate of each line runs further queries
    // on the same connection.
    QList<Raw> raws;
    sql.forEach(QStringLiteral("SELECT s.SlNo, s.ItemId, i.ItemCode, i.ItemName, s.AccpQty, i.Rate FROM PurchaseSub s "
                               "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE s.PurchId = ? AND s.AccpQty > 0 ORDER BY s.SlNo"),
                {purchId}, [&](const QSqlQuery& q) {
                    raws.append({q.value(0).toDouble(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                                 q.value(3).toString().trimmed(), q.value(4), q.value(5)});
                });
    for (const Raw& r : raws) {
        PurchInvoiceGridLine l;
        l.purchId = purchId;
        l.dcNo = dcNo;
        l.slNo = r.slNo;
        l.itemId = r.itemId;
        // The item is joined with LEFT JOIN, so an accepted line whose Item row is missing is
        // still drawn, with blank particulars.
        l.particulars = r.code + QLatin1Char(' ') + r.name;
        l.qty = two(r.accp);
        l.excise = excise;
        l.cess = cess;
        l.higherCess = higher;
        DefaultPurchaseInvoiceRate(sql, orderId, r.itemId, vendorCode, r.itemRate, l);
        out.append(l);
    }
    // One check for the reads above, which all go through sql. The lines gathered so far are
    // returned even then, so the caller has to look at ok before using them.
    if (sql.failed())
        fail(ok);
    return out;
}

QList<PurchInvoiceGridLine> savedInvoiceLines(const QSqlDatabase& db, int vendorCode, const QString& invNo, bool* ok)
{
    QList<PurchInvoiceGridLine> out;
    Sql sql(db);
    if (!sql.forEach(
            QStringLiteral("SELECT s.PurchId, p.DcNo, s.SlNo, s.ItemId, i.ItemCode, i.ItemName, s.AccpQty, s.Rate, s.Discount, "
                           "s.Excise, s.cessOnED, s.HighCessOnED, s.Taxes FROM PurchaseSub s JOIN Purchase p ON p.PurchId = s.PurchId "
                           "LEFT JOIN Item i ON i.ItemId = s.ItemId WHERE p.VendorCode = ? AND trim(p.InvNo) = ? COLLATE NOCASE "
                           "AND s.AccpQty > 0 ORDER BY s.SlNo, s.PurchId"),
            {vendorCode, invNo.trimmed()}, [&](const QSqlQuery& q) {
                PurchInvoiceGridLine l;
                l.purchId = q.value(0).toInt();
                l.dcNo = q.value(1).toString().trimmed();
                l.slNo = q.value(2).toDouble();
                l.itemId = q.value(3).toInt();
                l.particulars = q.value(4).toString().trimmed() + QLatin1Char(' ') + q.value(5).toString().trimmed();
                l.qty = two(q.value(6));
                l.rate = two(q.value(7));
                l.discount = plain(q.value(8));
                l.excise = plain(q.value(9));
                l.cess = plain(q.value(10));
                l.higherCess = plain(q.value(11));
                l.tax = plain(q.value(12));
                out.append(l);
            }))
        fail(ok);
    return out;
}

// False covers both a missing GRN and a failed read. out must not be null, and is left untouched
// when no row is found.
bool readPurchaseInvoiceHeader(const QSqlDatabase& db, int purchId, PurchInvoiceHeader* out)
{
    Sql sql(db);
    bool found = false;
    sql.forEach(QStringLiteral("SELECT VendorCode, AltVendorCode, InvNo, InvDateT, InvDate, PackForwd, Insurance, AnyOtherChrg, "
                               "VATrCST, PayTerm, Remark, TotVal, CurrId, TodayVal FROM Purchase WHERE PurchId = ?"),
                {purchId}, [&](const QSqlQuery& q) {
                    found = true;
                    PurchInvoiceHeader& h = *out;
                    h.purchId = purchId;
                    h.vendorCode = q.value(0).toInt();
                    h.altVendorCode = q.value(1).toInt();
                    h.invNo = q.value(2).toString().trimmed();
                    // InvDateT is preferred; InvDate, which the save writes as dd/MM/yyyy text,
                    // serves only rows where InvDateT is NULL.
                    h.invDate = storedDate(q.value(3).isNull() ? q.value(4) : q.value(3));
                    h.packForwd = Decimal::fromVariant(q.value(5));
                    h.insurance = Decimal::fromVariant(q.value(6));
                    h.otherCharges = Decimal::fromVariant(q.value(7));
                    h.vat = q.value(8).toInt() != 0;
                    h.payTerm = q.value(9).toString().trimmed();
                    h.remark = q.value(10).toString().trimmed();
                    h.total = Decimal::fromVariant(q.value(11));
                    h.currId = q.value(12).toInt();
                    h.todayVal = Decimal::fromVariant(q.value(13));
                });
    return found && !sql.failed();
}

// Rupees, or no currency at all, count as a rate of 1. Another currency without a valid rate gives
// nullopt, which SavePurchaseInvoice turns into a refusal on the currency field rather than
// billing at a made-up rate.
std::optional<Decimal> purchaseInvoiceTodayVal(const QSqlDatabase& db, int currId)
{
    PoDefaults defaults(db);
    if (currId <= 0 || currId == defaults.rupeesId())
        return Decimal(1);
    const std::optional<Decimal> rate = defaults.latestRate(currId);
    if (!rate || !rate->isValid())
        return std::nullopt;
    return rate->money();
}

bool CheckPurchaseInvoiceNo(const QSqlDatabase& db, int vendorCode, const QString& invNo, int exceptPurchId, bool* ok)
{
    Sql sql(db);
    const bool taken = sql.exists(QStringLiteral("SELECT 1 FROM Purchase WHERE VendorCode = ? AND trim(InvNo) = ? COLLATE NOCASE "
                                                 "AND PurchId <> ?"),
                                  {vendorCode, invNo.trimmed(), exceptPurchId});
    // A failed read answers as taken, so a caller that ignores ok still cannot reuse a number that
    // was never checked.
    if (sql.failed()) {
        fail(ok);
        return true;
    }
    return taken;
}

// The ascending order matters to shownPurchaseInvoice, which passes the first id, the lowest
// PurchId, as the one to read the invoice by.
QList<int> purchaseInvoiceGrns(const QSqlDatabase& db, int vendorCode, const QString& invNo, bool* ok)
{
    QList<int> ids;
    Sql sql(db);
    if (!sql.forEach(QStringLiteral("SELECT PurchId FROM Purchase WHERE VendorCode = ? AND trim(InvNo) = ? COLLATE NOCASE "
                                    "ORDER BY PurchId"),
                     {vendorCode, invNo.trimmed()}, [&](const QSqlQuery& q) { ids << q.value(0).toInt(); }))
        fail(ok);
    return ids;
}

ShownInvoice shownPurchaseInvoice(const QSqlDatabase& db, int vendorCode, const QString& invNo, bool* ok)
{
    // A failed read keeps the GRNs without their stamps: Modify and Delete refuse.
    ShownInvoice shown;
    bool read = true;
    const QList<int> ids = purchaseInvoiceGrns(db, vendorCode, invNo, &read);
    // Without any GRN there is no first id to read, so an unknown number gives an empty
    // ShownInvoice and leaves ok as it was.
    if (read && !ids.isEmpty())
        read = readShownInvoice(db, GrnRows, ids.first(), ids, &shown);
    if (!read)
        fail(ok);
    return shown;
}

// An empty string means the invoice may be deleted. It has to run inside the deleting transaction
// as well as for any earlier question to the user, since payments and issues can arrive in
// between.
QString purchaseInvoiceDeleteRefusal(const QSqlDatabase& db, const QList<int>& ids)
{
    QString why;
    // CashFlowLock returns true in two cases: with why empty money has been paid, with why filled
    // the check itself failed. Both refuse, with different texts.
    if (CashFlowLock(db, GrnRows, ids, &why))
        return why.isEmpty() ? PurchInvDeleteCashFlowText : QStringLiteral("The payments of the invoice could not be checked.");
    // Goods issued from any covered GRN's accepted lots.
    Sql sql(db);
    stock::StockLedger ledger(db);
    for (int id : ids) {
        const int scn = sql.scalar(QStringLiteral("SELECT COALESCE(SCNPurchId, 0) FROM Purchase WHERE PurchId = ?"), {id}).toInt();
        if (sql.failed())
            return QStringLiteral("The invoice's goods received notes could not be read.");
        // A GRN without a store credit note (0 or NULL) has no receipt to ask the ledger about and
        // is passed over. One covered GRN with lots drawn is enough to refuse the whole invoice.
        if (scn > 0 && ledger.ReceiptLotsDrawn({stock::StockDoc::PurchaseCreditNoteReceipt, scn}))
            return PurchInvIssuedText;
    }
    return QString();
}

// Drives the below-zero check through pointers to members, so a charge added to PurchInvoiceData
// is checked only once it is listed here. The round-off is not listed and is not held to zero or
// above by this table.
const QList<InvoiceChargeField<PurchInvoiceData>>& purchaseInvoiceCharges()
{
    using D = PurchInvoiceData;
    static const QList<InvoiceChargeField<D>> charges{
        {"packForwd", "Packing & Forwarding", &D::packForwd, "txtPackForwd"},
        {"insurance", "Insurance", &D::insurance, "txtInsurance"},
        {"otherCharges", "Any Other Charges", &D::otherCharges, "txtOtherChrg"},
    };
    return charges;
}

// The percentages of a line that may not be negative. Rate and discount are left out because
// SavePurchaseInvoice tests them by rules of their own.
const QList<InvoiceChargeField<PurchInvoiceSaveLine>>& purchaseLineTaxes()
{
    using L = PurchInvoiceSaveLine;
    static const QList<InvoiceChargeField<L>> taxes{
        {"excise", "Excise%", &L::excise, "Excise%"},
        {"cess", "ED.Cess%", &L::cess, "ED.Cess%"},
        {"higherCess", "H.ED.Cess%", &L::higherCess, "H.ED.Cess%"},
        {"tax", "Tax%", &L::tax, "Tax%"},
    };
    return taxes;
}

std::optional<DocOutcome> purchaseChargeBelowZero(const PurchInvoiceData& d)
{
    // The charges of the whole invoice come before those of the lines, and only the first one
    // found is reported.
    if (std::optional<DocOutcome> refused = chargeBelowZero(d, purchaseInvoiceCharges()))
        return refused;
    for (int i = 0; i < d.lines.size(); ++i)
        if (std::optional<DocOutcome> refused = chargeBelowZero(d.lines.at(i), purchaseLineTaxes(), i)) {
            // The outcome carries the row counted from 0, the text counts from 1: index 2 reads
            // 'In Row: 3 , '.
            refused->text = QStringLiteral("In Row: %1 , ").arg(i + 1) + refused->text;
            return refused;
        }
    return std::nullopt;
}

// Adds or modifies an invoice by writing its header to every GRN billed and its rates to their
// lines. The cheap checks of the input come first; those that depend on stored rows run inside the
// transaction, and every return before the commit leaves without committing.
DocOutcome SavePurchaseInvoice(QSqlDatabase db, const PurchInvoiceData& d, bool adding, PurchaseInvoiceFigures* figures)
{
    const QString invNo = d.invNo.trimmed();
    if (d.vendorCode <= 0)
        return DocOutcome::refused(QStringLiteral("Select a vendor Name....."), -1, QStringLiteral("vendor"));
    if (invNo.isEmpty())
        return DocOutcome::refused(QStringLiteral("Enter the Invoice Number ....."), -1, QStringLiteral("number"));
    if (d.lines.isEmpty())
        return DocOutcome::refused(PurchInvNoLinesText, -1, QStringLiteral("grns"));
    // A discount above 100 % makes a line's goods value negative and the bill less
    // than its goods; one stored so by an earlier release is corrected before its
    // Modify goes through.
    for (int i = 0; i < d.lines.size(); ++i)
        if (!discountInRange(d.lines.at(i).discount))
            return DocOutcome::refused(DiscountRangeText, i, QStringLiteral("discount"));
    if (std::optional<DocOutcome> refused = purchaseChargeBelowZero(d))
        return *refused;

    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The invoice modified must still be the one shown: written over a bill deleted
    // meanwhile, or over one entered again (the vendor's number stays), it would store
    // figures nobody typed for it.
    if (!adding) {
        // Runs before any other stored row is examined, so that a Modify of a bill that is gone or
        // replaced is refused as such, not with a message about its quantities or payments.
        if (const std::optional<DocOutcome> refused =
                refuseUnlessAsShown(db, GrnRows, d.own, ChangedElsewhereModifyText))
            return *refused;
        // Its vendor, number and GRNs are those shown: a Modify changes none of them.
        bool same = d.vendorCode == d.own.partyId && invNo.compare(d.own.invNo.trimmed(), Qt::CaseInsensitive) == 0;
        // With GRNs 7 and 9 shown, a line of GRN 12 refuses the Modify; otherwise a GRN could join
        // an invoice without passing the checks made when adding.
        for (const PurchInvoiceSaveLine& l : d.lines)
            same = same && d.own.ids.contains(l.purchId);
        if (!same)
            return DocOutcome::refused(ChangedElsewhereModifyText);
    }
    // The GRNs as they stand now: another workstation may have deleted one, given it
    // to another vendor, or deleted its store credit note, modified it and credited it
    // again, since the screen showed it. The total is worked out from the accepted
    // quantities read here; a GRN that no longer holds the lines, items and
    // quantities shown refuses the save.
    QList<ShownSourceLine> shown;
    // The lines are passed in the order of d.lines, because now.qty is read back below by the same
    // index.
    for (const PurchInvoiceSaveLine& l : d.lines)
        shown.append({l.purchId, l.slNo, l.itemId, l.qty, l.dcNo});
    const SourceLinesNow now = sourceLinesNow(db, GrnBilledLines, d.vendorCode, shown);
    if (now.refusal)
        return *now.refusal;
    // The consignee the screen listed: the vendor's Modify may have removed it since.
    if (const DocOutcome gone = refuseMissingMasters(db, {{QStringLiteral("VendorIndirect"), d.altVendorCode, QString(), -1,
                                                           QStringLiteral("consignee"), RefBy::Key, d.vendorCode}});
        !gone.ok())
        return gone;

    Sql sql(db);
    const QList<int> ids = distinctGrns(d.lines);
    for (int id : ids) {
        int scn = 0;
        QVariant stored;
        sql.forEach(QStringLiteral("SELECT InvNo, COALESCE(SCNPurchId, 0) FROM Purchase WHERE PurchId = ?"), {id},
                    [&](const QSqlQuery& q) {
                        stored = q.value(0);
                        scn = q.value(1).toInt();
                    });
        if (sql.failed())
            return DocOutcome::failed(sql.error());
        // When adding, each GRN must still be uninvoiced and credited, as invoiceableGrns required
        // when it was listed. A row no longer found leaves stored NULL and scn 0, and is refused
        // too. A Modify expects a stored number, which was compared with the one shown above.
        if (adding && (!stored.isNull() || scn <= 0))
            return DocOutcome::refused(QStringLiteral("A goods received note of this invoice was invoiced or changed on another "
                                                      "workstation meanwhile. Nothing was saved."));
    }

    // Money paid against any GRN of the invoice freezes all of it.
    QList<int> covered = ids;
    // A Modify also checks the shown GRNs that have no line in d. With lines of GRN 7 only and an
    // invoice shown on 7 and 9, a payment against 9 still blocks it.
    if (!adding)
        for (int id : d.own.ids)
            if (!covered.contains(id))
                covered << id;
    QString why;
    if (CashFlowLock(db, GrnRows, covered, &why))
        return why.isEmpty() ? DocOutcome::refused(PurchInvCashFlowText) : DocOutcome::failed(why);

    // Only adding needs this, since a Modify keeps its number and would find its own GRNs. The 0
    // leaves no GRN of the vendor out of the search.
    if (adding) {
        bool ok = true;
        if (CheckPurchaseInvoiceNo(db, d.vendorCode, invNo, 0, &ok))
            return ok ? DocOutcome::refused(PurchInvNoTakenText, -1, QStringLiteral("number"))
                      : DocOutcome::failed(QStringLiteral("The vendor's invoice numbers could not be read."));
    }

    // The figures as they will be stored: the accepted quantities read above, the
    // rates and percentages to the places their columns keep.
    QList<PurchInvoiceSaveLine> lines;
    PurchaseInvoiceInput in;
    for (int i = 0; i < d.lines.size(); ++i) {
        PurchInvoiceSaveLine l = d.lines[i];
        // Rounded before the total is worked out and before storing, so that the total agrees with
        // the figures kept on the lines. cess and higherCess go on as entered.
        l.rate = l.rate.money();
        l.discount = l.discount.money();
        l.excise = l.excise.money();
        l.tax = l.tax.money();
        // Tested after rounding, so a rate of 0.001, which becomes 0.00, is refused instead of
        // billing the goods for nothing.
        if (!l.rate.isValid() || l.rate.isZero() || l.rate.isNegative())
            return DocOutcome::refused(PurchInvRateText, i);
        lines << l;
        // The quantity comes from the GRN as read in this transaction, not from the l.qty sent by
        // the screen.
        in.lines.append({now.qty[i], l.rate, l.discount, l.excise, l.cess, l.higherCess, l.tax});
    }
    // Worked out afresh at each save, so a Modify also takes the latest rate of the currency and
    // not the TodayVal stored earlier.
    const std::optional<Decimal> todayVal = purchaseInvoiceTodayVal(db, d.currId);
    if (!todayVal)
        return DocOutcome::refused(QStringLiteral("Please Select an existing Currency Name...."), -1, QStringLiteral("currency"));
    in.packForwardPercent = d.packForwd;
    in.insurancePercent = d.insurance;
    in.otherCharges = d.otherCharges;
    in.roundOff = d.roundOff;
    in.rateOfTheDay = *todayVal;
    const PurchaseInvoiceFigures fig = PurchaseInvoiceTotal(in);
    if (!fig.isValid())
        return DocOutcome::refused(fig.refusal());
    if (fig.total.isZero())
        return DocOutcome::refused(PurchInvValueText, -1, QStringLiteral("total"));

    // A blank term or remark is stored as a single space; readPurchaseInvoiceHeader trims it back
    // to empty.
    const QString payTerm = d.payTerm.trimmed().isEmpty() ? QStringLiteral(" ") : d.payTerm.trimmed();
    const QString remark = d.remark.trimmed().isEmpty() ? QStringLiteral(" ") : d.remark.trimmed();
    const QDateTime drawn = d.drawnAt.isValid() ? d.drawnAt : Clock::now();
    // Each GRN gets the same header with the total of the whole invoice. An invoice of 1000 on
    // GRNs 7 and 9 stores TotVal and Balance 1000 on both, so adding them up over the GRNs would
    // count it twice. Setting Balance back to the full total relies on the payment check above.
    // recdate is filled only while empty, so a Modify keeps the first one.
    for (int id : ids) {
        if (!sql.exec(QStringLiteral("UPDATE Purchase SET AltVendorCode = ?, InvNo = ?, InvDate = ?, InvDateT = ?, PackForwd = ?, "
                                     "PayTerm = ?, VATrCST = ?, Insurance = ?, TotVal = ?, CurrId = ?, TodayVal = ?, Remark = ?, "
                                     "Balance = ?, CreditAmt = 0, CreditRem = ' ', AnyOtherChrg = ?, "
                                     "recdate = COALESCE(NULLIF(recdate, ''), ?) WHERE PurchId = ?"),
                      {d.altVendorCode, invNo, d.invDate.toString(QStringLiteral("dd/MM/yyyy")), storedDayText(d.invDate),
                       d.packForwd.toVariant(), payTerm, d.vat ? 1 : 0, d.insurance.toVariant(), fig.total.toVariant(),
                       d.currId, todayVal->toVariant(), remark, fig.total.toVariant(), d.otherCharges.toVariant(),
                       drawn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), id}))
            return DocOutcome::failed(sql.error());
        if (sql.rowsAffected() != 1)
            return DocOutcome::failed(QStringLiteral("The goods received note %1 was not rewritten.").arg(id));
    }
    // Lines are found by GRN and SlNo, and the accepted quantity is never written here. Anything
    // but exactly one row hit ends the save before the commit, so the headers already rewritten
    // are not kept either.
    for (int i = 0; i < lines.size(); ++i) {
        const PurchInvoiceSaveLine& l = lines[i];
        if (!sql.exec(QStringLiteral("UPDATE PurchaseSub SET Rate = ?, Discount = ?, Excise = ?, cessOnED = ?, HighCessOnED = ?, "
                                     "Taxes = ? WHERE PurchId = ? AND SlNo = ?"),
                      {l.rate.toVariant(), l.discount.toVariant(), l.excise.toVariant(), l.cess.toVariant(),
                       l.higherCess.toVariant(), l.tax.toVariant(), l.purchId, l.slNo}))
            return DocOutcome::failed(sql.error());
        if (sql.rowsAffected() != 1)
            return DocOutcome::refused(QStringLiteral("<< Record Error >>"), i);
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    // Handed out only after the commit, so the caller never receives figures of an invoice that
    // was not stored.
    if (figures)
        *figures = fig;
    return DocOutcome::done(ids.last());
}

// Takes the invoice off its GRNs; the GRNs and their lines remain, with their accepted quantities,
// and can be invoiced again.
DocOutcome DeletePurchaseInvoice(QSqlDatabase db, const ShownInvoice& shown)
{
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Only the bill shown is removed: one entered again meanwhile on its GRNs (under
    // another number or the vendor's same one) is nobody's to delete from here.
    if (const std::optional<DocOutcome> refused =
            refuseUnlessAsShown(db, GrnRows, shown, ChangedElsewhereDeleteText))
        return *refused;
    const QList<int>& ids = shown.ids;
    // Asked again within the transaction, so the answer rests on the payments and issues as they
    // stand at the deletion.
    const QString refusal = purchaseInvoiceDeleteRefusal(db, ids);
    if (!refusal.isEmpty())
        return DocOutcome::refused(refusal);
    Sql sql(db);
    // InvNo must become NULL, not blank, as invoiceableGrns tests for NULL. On the lines only rate
    // and discount are cleared; the tax and duty percentages stay, and latestGrnLine can still
    // offer that tax for a later line.
    for (int id : ids) {
        if (!sql.exec(QStringLiteral("UPDATE Purchase SET AltVendorCode = 0, CurrId = 0, TodayVal = 0, InvNo = NULL, InvDate = NULL, "
                                     "InvDateT = NULL, PackForwd = 0, Insurance = 0, PayTerm = NULL, TotVal = 0, Remark = NULL, "
                                     "Balance = 0, CreditAmt = 0, CreditRem = NULL WHERE PurchId = ?"),
                      {id})
            || !sql.exec(QStringLiteral("UPDATE PurchaseSub SET Rate = 0, Discount = 0 WHERE PurchId = ?"), {id}))
            return DocOutcome::failed(sql.error());
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    // The id returned is the first GRN shown, so shown.ids must hold at least one by this point.
    return DocOutcome::done(ids.first());
}

} // namespace velto
