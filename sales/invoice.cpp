/*
 * Finds, loads, saves and deletes sales invoices, which have no record of their own: the header is
 * repeated on each DcInv challan row the invoice covers, and the rates sit on those challans'
 * DcInvSub lines. The readers give the screen a stored invoice, or default rates and currency for
 * a new one. saveInvoice and deleteInvoice each open one transaction, check inside it that the
 * data still stand as shown, and pass the outcome to finish, which commits or rolls back.
 * Resetting a challan row clears the columns that a save fills, which frees it for another
 * invoice.
 */
#include "sales/invoice.h"
#include "core/platform/appstate.h"
#include "core/platform/dates.h"
#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/transaction.h"
#include "documents/sourcelines.h"
#include "documents/billrows.h"
#include "documents/cashflowlock.h"
#include "core/platform/sql.h"
#include "stock/docsupport.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <set>
#include <tuple>

namespace velto::sales {

const QString CashFlowModifyText = QStringLiteral("Modification not allowed, since Some Cash Flow is made in this Regard!!!");
const QString CashFlowDeleteText = QStringLiteral("Deletion not allowed , since some Cash Flow has been made in this Regard!!!");
const QString DuplicateInvoiceText = QStringLiteral(" A Record with Same Invoice No. already exists !!!");
const QString DuplicateLabourInvoiceText =
    QStringLiteral(" A Record with Same Invoice No. already made for SALES - Labour Work !!!");

namespace {

Decimal dec(const QSqlQuery& q, const char* column) { return Decimal::fromVariant(q.value(QLatin1String(column))); }

QVariant num(Decimal d) { return d.toVariant(); }

// An invalid figure and a zero both count as not given, so the tax rules below need a single test.
bool isSet(Decimal d) { return d.isValid() && !d.isZero(); }

// The colon is written even when the date is missing. writeInvoice gets the number back by
// dropping what follows the last colon, so "A:7:05/04/2024" yields "A:7" and "12:" yields "12".
QString dcText(const QVariant& dcNo, const QVariant& dcDate)
{
    const QDateTime dt = stock::storedDateTime(dcDate);
    return dcNo.toString().trimmed() + QLatin1Char(':') + (dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

// The rates of the customer's latest invoiced challan ("Nil" rows count, as they
// carry the rates of the invoice that made them).
std::optional<InvoiceTaxes> latestInvoicedRates(Sql& q, int custId)
{
    std::optional<InvoiceTaxes> out;
    q.forEach(QStringLiteral("SELECT * FROM DcInv WHERE CustId = ? AND DcInvId = (SELECT MAX(DcInvId) FROM DcInv "
                             "WHERE InvNo IS NOT NULL AND CustId = ?)"),
              {custId, custId}, [&](const QSqlQuery& r) {
                  InvoiceTaxes t;
                  t.packForwd = dec(r, "PackForwd");
                  t.excise = dec(r, "Excise");
                  t.cessOnED = dec(r, "CessOnED");
                  t.highCessOnED = dec(r, "HighCessOnED");
                  t.kst = dec(r, "KST");
                  t.cessOnKst = dec(r, "CessOnKST");
                  t.surcharge = dec(r, "Surcharge");
                  t.form37 = r.value(QStringLiteral("IsForm37")).toBool() && isSet(t.kst);
                  t.vat = dec(r, "VAT");
                  t.cst = dec(r, "CST");
                  t.formC = r.value(QStringLiteral("IsFormC")).toBool();
                  out = t;
              });
    return out;
}

} // namespace

// Queries one challan at a time, so the lines follow the order of the ids given and, within a
// challan, SlNo. After a failed read the list may be partial, so a caller has to look at ok before
// using it.
QList<InvoiceLineRow> invoiceLines(const QSqlDatabase& db, const QList<int>& dcInvIds, bool withRates, bool* ok)
{
    QList<InvoiceLineRow> out;
    Sql q(db);
    for (int id : dcInvIds) {
        // Lines whose remark is NV, in any case and with blanks around it, are left out. A product
        // missing from ProductS keeps its line with empty particulars; an inner join would drop
        // the line and its goods from the bill.
        q.forEach(QStringLiteral("SELECT s.SlNo, s.ItemId, s.Qty, s.RejQty, s.RewQty, s.Rate, s.Discount, p.ProdName, "
                                 "d.DcNo, d.DcDateT, d.InvAsPerRej FROM DcInvSub s JOIN DcInv d ON d.DcInvId = s.DcInvId "
                                 "LEFT JOIN ProductS p ON p.ProdId = s.ProductId "
                                 "WHERE s.DcInvId = ? AND UPPER(TRIM(COALESCE(s.DcRowRem, ''))) <> 'NV' ORDER BY s.SlNo"),
                  {id}, [&](const QSqlQuery& r) {
                      InvoiceLineRow l;
                      l.dcInvId = id;
                      l.dcText = dcText(r.value(8), r.value(9));
                      l.slNo = r.value(0).toDouble();
                      l.itemId = r.value(1).toLongLong();
                      l.particulars = r.value(7).toString();
                      l.qty = invoicedQty(dec(r, "Qty"), dec(r, "RejQty"), dec(r, "RewQty"), r.value(10).toBool());
                      if (withRates) {
                          l.rate = dec(r, "Rate");
                          l.discount = dec(r, "Discount");
                      }
                      out << l;
                  });
    }
    if (ok)
        *ok = !q.failed();
    return out;
}

namespace {

// The financial year of an invoice date; -1 for a row stored without a date.
int finYearOf(const QDate& d) { return d.isValid() ? clsProd::get_FinYear(d) : -1; }

} // namespace

// Customer and year must match as well as the number, since a number may come again in another
// year. Two dates in one financial year count as equal, and two undated keys match because both
// give -1.
bool InvoiceKey::sameInvoice(const InvoiceKey& o) const
{
    return invNo.trimmed() == o.invNo.trimmed() && custId == o.custId && finYearOf(date) == finYearOf(o.date);
}

std::optional<InvoiceKey> findInvoice(const QSqlDatabase& db, const QString& invNo)
{
    std::optional<InvoiceKey> key;
    Sql q(db);
    // A number used in several years or by several customers answers with its newest challan row.
    // Free rows hold NULL in InvNo and cannot match. A failed read gives the same empty result as
    // a number not found.
    q.forEach(QStringLiteral("SELECT InvNo, CustId, InvDateT FROM DcInv WHERE TRIM(InvNo) = ? AND InvNo <> 'Nil' "
                             "ORDER BY DcInvId DESC LIMIT 1"),
              {invNo.trimmed()}, [&](const QSqlQuery& r) {
                  key = InvoiceKey{r.value(0).toString().trimmed(), r.value(1).toInt(),
                                   storedDate(r.value(2))};
              });
    return key;
}

QList<InvoiceKey> storedInvoices(const QSqlDatabase& db, bool* ok)
{
    // Read by date, so each invoice's first row comes first and the list runs in the
    // order of the invoices' first dates, then their numbers.
    QList<InvoiceKey> out;
    // Number, customer and financial year: compared as they are, so a number holding
    // a "%" can never stand for another invoice's.
    std::set<std::tuple<QString, int, int>> seen;
    Sql q(db);
    q.forEach(QStringLiteral("SELECT TRIM(InvNo), CustId, InvDateT FROM DcInv WHERE InvNo IS NOT NULL AND InvNo <> 'Nil' "
                             "ORDER BY InvDateT, TRIM(InvNo), DcInvId"),
              {}, [&](const QSqlQuery& r) {
                  InvoiceKey k{r.value(0).toString(), r.value(1).toInt(), storedDate(r.value(2))};
                  // emplace succeeds for the first row of an invoice only: three challans under
                  // one number, customer and year give one key, which carries the earliest of
                  // their dates.
                  if (seen.emplace(k.invNo, k.custId, finYearOf(k.date)).second)
                      out << std::move(k);
              });
    if (ok)
        *ok = !q.failed();
    // A list cut short by a failure could pass for a complete one, so an empty one is returned
    // instead.
    return q.failed() ? QList<InvoiceKey>() : out;
}

// An empty result with *failed false means that there is no such invoice; with *failed true a read
// broke down. The header comes from one row, the lines from all the invoice's challans.
std::optional<StoredInvoice> loadInvoice(const QSqlDatabase& db, const InvoiceKey& key, bool* failed)
{
    if (failed)
        *failed = false;
    QString error;
    const int custId = key.custId;
    QList<int> ids;
    if (key.date.isValid()) {
        ids = invoiceRowIds(db, SalesChallanRows, key.invNo, custId, key.date, &error);
    } else {
        // Rows stored without a date make an invoice of their own.
        Sql undated(db);
        undated.forEach(QStringLiteral("SELECT DcInvId FROM DcInv WHERE TRIM(InvNo) = ? AND CustId = ? AND InvDateT IS NULL "
                                       "ORDER BY DcInvId"),
                        {key.invNo.trimmed(), custId}, [&](const QSqlQuery& r) { ids << r.value(0).toInt(); });
        if (undated.failed())
            error = undated.error();
    }
    if (ids.isEmpty()) {
        if (failed)
            *failed = !error.isEmpty();
        return std::nullopt;
    }
    StoredInvoice inv;
    inv.dcInvIds = ids;
    // The stamps first: an invoice changed while the rest is read is then refused at
    // its Modify, never taken as the one shown.
    ShownInvoice stamped{ids.value(0), custId, key.invNo, ids, {}};
    bool ok = readInvoiceStamps(db, SalesChallanRows, &stamped);
    inv.rowStamps = stamped.stamps;
    Sql q(db);
    // A save writes the same header on all the rows it bills, so reading one of them is enough.
    q.forEach(QStringLiteral("SELECT * FROM DcInv WHERE DcInvId = ?"), {ids.last()}, [&](const QSqlQuery& r) {
        InvoiceHeader& h = inv.header;
        h.invNo = r.value(QStringLiteral("InvNo")).toString().trimmed();
        h.date = stock::storedDateTime(r.value(QStringLiteral("InvDateT")));
        h.custId = custId;
        h.altCustId = r.value(QStringLiteral("AltCustId")).toInt();
        InvoiceTaxes& t = h.taxes;
        t.packForwd = dec(r, "PackForwd");
        t.packForwdAmt = dec(r, "PackForwdAmt");
        t.otherChrg = dec(r, "AnyOtherChrg");
        t.excise = dec(r, "Excise");
        t.cessOnED = dec(r, "CessOnED");
        t.highCessOnED = dec(r, "HighCessOnED");
        t.cst = dec(r, "CST");
        t.kst = dec(r, "KST");
        t.cessOnKst = dec(r, "CessOnKST");
        t.vat = dec(r, "VAT");
        t.surcharge = dec(r, "Surcharge");
        t.formC = r.value(QStringLiteral("IsFormC")).toBool();
        t.form37 = r.value(QStringLiteral("IsForm37")).toBool();
        t.formH = r.value(QStringLiteral("IsFormH")).toBool();
        h.payTerm = r.value(QStringLiteral("PayTerm")).toString().trimmed();
        h.remarks = r.value(QStringLiteral("InvRem")).toString().trimmed();
        h.currId = r.value(QStringLiteral("CurrId")).toInt();
        // Without a currency the rate of the day is 1, whatever the row holds; headerColumns
        // stores it by the same rule.
        h.todayVal = h.currId > 0 ? dec(r, "TodayVal") : Decimal(1);
        inv.totVal = dec(r, "TotVal");
        inv.balance = dec(r, "Balance");
    });
    ok = ok && !q.failed();
    // ok is passed on only while it is still true; otherwise a good read of the lines would
    // overwrite an earlier failure.
    inv.lines = invoiceLines(db, ids, true, ok ? &ok : nullptr);
    if (!ok) {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    return inv;
}

// Builds the rates in layers: the customer's latest invoice, then the order's VAT and CST over it,
// then the rule of one sales tax, and last the form flags. The flags come last because they depend
// on which rates survive.
InvoiceTaxes invoiceDefaults(const QSqlDatabase& db, int custId, const QString& poNo)
{
    Sql q(db);
    InvoiceTaxes t = latestInvoicedRates(q, custId).value_or(InvoiceTaxes{});
    // Only the rates carry over: never an amount in rupees, other charges or Form H.
    t.packForwdAmt = Decimal();
    t.otherChrg = Decimal();
    t.formH = false;
    bool fromOrder = false;
    if (!poNo.trimmed().isEmpty()) {
        q.forEach(QStringLiteral("SELECT TINperc, CSTperc FROM MfgPO WHERE CustId = ? AND PONo = ? ORDER BY POId LIMIT 1"),
                  {custId, poNo.trimmed()}, [&](const QSqlQuery& r) {
                      fromOrder = true;
                      // VAT wins over CST: an order with TINperc 5 and CSTperc 2 gives VAT 5 and
                      // no CST. The order's figures replace the earlier ones even when it leaves
                      // both empty.
                      t.vat = dec(r, "TINperc");
                      t.cst = isSet(t.vat) ? Decimal() : dec(r, "CSTperc");
                  });
    }
    if (!fromOrder && isSet(t.vat))
        t.cst = Decimal();
    // One sales tax: the chosen rate clears the others, as typing in its field does.
    if (isSet(t.vat) || isSet(t.cst))
        t.kst = t.cessOnKst = Decimal();
    if (!isSet(t.cst))
        t.formC = false;
    if (!isSet(t.kst))
        t.form37 = false;
    return t;
}

// Asks the challan's order first, then the customer's latest numbered invoice. "Nil" rows do not
// count here, though they do for the rates in latestInvoicedRates. A result of 0 means no
// currency.
int defaultCurrency(const QSqlDatabase& db, int custId, int dcInvId)
{
    Sql q(db);
    const QVariant po = q.scalar(QStringLiteral("SELECT PONo FROM DcInv WHERE DcInvId = ?"), {dcInvId});
    const QString poNo = po.toString().trimmed();
    QVariant curr;
    if (!poNo.isEmpty())
        curr = q.scalar(QStringLiteral("SELECT CurrId FROM MfgPO WHERE CustId = ? AND PONo = ? ORDER BY POId LIMIT 1"),
                        {custId, poNo});
    // Falls back when no order row answered or its CurrId is NULL; a stored 0 is an answer and is
    // kept.
    if (curr.isNull() || !curr.isValid())
        curr = q.scalar(QStringLiteral("SELECT CurrId FROM DcInv WHERE CustId = ? AND DcInvId = (SELECT MAX(DcInvId) FROM "
                                       "DcInv WHERE CustId = ? AND InvNo <> 'Nil' AND InvNo IS NOT NULL)"),
                        {custId, custId});
    return qMax(0, curr.toInt());
}

// Tries the order, the customer's price in Itemsub, the item's latest priced challan for whichever
// customer, and last the item master. Rate and discount come from the same source and are not
// mixed.
RowRate DefaultRowRate(const QSqlDatabase& db, int custId, const QString& poNo, qint64 itemId)
{
    RowRate rr;
    Sql q(db);
    if (!poNo.trimmed().isEmpty()) {
        const QVariant poId = q.scalar(QStringLiteral("SELECT POId FROM MfgPO WHERE CustId = ? AND PONo = ? ORDER BY POId LIMIT 1"),
                                       {custId, poNo.trimmed()});
        if (!poId.isNull() && poId.isValid()) {
            q.forEach(QStringLiteral("SELECT Rate, Discount FROM MfgPOsub WHERE POId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1"),
                      {poId, itemId}, [&](const QSqlQuery& r) {
                          rr.rate = dec(r, "Rate");
                          rr.discount = dec(r, "Discount");
                      });
            // An order that was found settles the matter even when it has no line for the item:
            // the rate then stays unset and no other source is asked.
            return rr;
        }
    }
    rr.rate = Decimal::fromVariant(
        q.scalar(QStringLiteral("SELECT Rate FROM Itemsub WHERE ClassId = 1 AND ItemId = ? AND NameId = ?"), {itemId, custId}));
    if (isSet(rr.rate))
        return rr;
    rr = RowRate{};
    q.forEach(QStringLiteral("SELECT Rate, Discount FROM DcInvSub WHERE ItemId = ? AND DcInvId = (SELECT MAX(DcInvId) "
                             "FROM DcInvSub WHERE Rate <> 0 AND ItemId = ?) ORDER BY SlNo LIMIT 1"),
              {itemId, itemId}, [&](const QSqlQuery& r) {
                  rr.rate = dec(r, "Rate");
                  rr.discount = dec(r, "Discount");
              });
    if (isSet(rr.rate))
        return rr;
    // Clears a discount that was read along with a zero rate, so that it is not applied to the
    // item master's rate.
    rr = RowRate{};
    rr.rate = Decimal::fromVariant(q.scalar(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId}));
    return rr;
}

// Copies the fields unchanged and in line order. Rules such as Form H are not applied here, which
// is why writeInvoice passes the taxes through storedTaxes first. The KST fields feed the
// calculation's LST fields.
InvoiceInput invoiceInput(const InvoiceTaxes& t, const QList<InvoiceLineRow>& lines, bool roundOff, Decimal rateOfTheDay)
{
    InvoiceInput in;
    for (const InvoiceLineRow& l : lines)
        in.lines << InvoiceLine{l.qty, l.rate, l.discount};
    in.packForwardPercent = t.packForwd;
    in.packForwardRupees = t.packForwdAmt;
    in.excise = t.excise;
    in.cessOnDuty = t.cessOnED;
    in.higherCess = t.highCessOnED;
    in.cst = t.cst;
    in.lst = t.kst;
    in.cessOnLst = t.cessOnKst;
    in.vat = t.vat;
    in.surcharge = t.surcharge;
    in.otherCharges = t.otherChrg;
    in.roundOff = roundOff;
    in.rateOfTheDay = rateOfTheDay;
    return in;
}

// Each entry ties a key and a label to a member pointer, so a check can walk the charges in a loop
// and read each from any InvoiceTaxes. A new charge has to be listed here to take part in
// chargeBelowZero. The list is built once, on the first call.
const QList<InvoiceCharge>& chargeFields()
{
    using T = InvoiceTaxes;
    static const QList<InvoiceCharge> charges{
        {"packForwd", "P & F", &T::packForwd, "txtPackForwd"},
        {"packForwdAmt", "P & F (In Rs)", &T::packForwdAmt, "txtPackForwardInRs"},
        {"excise", "Exc Duty", &T::excise, "txtExcise"},
        {"cessOnED", "Cess On ED", &T::cessOnED, "txtCessED"},
        {"highCessOnED", "Higher Ed.", &T::highCessOnED, "txtHighCessED"},
        {"cst", "CST", &T::cst, "txtCST"},
        {"kst", "LST", &T::kst, "txtKST"},
        {"cessOnKst", "Cess", &T::cessOnKst, "txtCess"},
        {"surcharge", "SurCharge", &T::surcharge, "txtSurchrg"},
        {"vat", "VAT", &T::vat, "txtVAT"},
        {"otherChrg", "Other Charges", &T::otherChrg, "txtOtherChrg"},
    };
    return charges;
}

// The name is qualified because this function hides the two-argument one of the outer namespace.
// writeInvoice goes on only when the result is empty.
std::optional<DocOutcome> chargeBelowZero(const InvoiceTaxes& t) { return velto::chargeBelowZero(t, chargeFields()); }

namespace {

QList<int> distinctIds(const QList<InvoiceLineRow>& lines)
{
    QList<int> ids;
    for (const InvoiceLineRow& l : lines)
        if (!ids.contains(l.dcInvId))
            ids << l.dcInvId;
    return ids;
}

// The charge and tax fields as they are stored: Form H sells without any sales tax,
// so its rates are 0. The total is computed from these, so the stored rates and the
// stored total always agree and an unchanged Modify reproduces the total.
InvoiceTaxes storedTaxes(InvoiceTaxes t)
{
    if (t.formH) {
        t.cst = t.kst = t.cessOnKst = t.vat = Decimal();
        t.surcharge = Decimal();
        t.formC = t.form37 = false;
    }
    return t;
}

// The columns of an invoice as stored. Form H sells without any sales tax; a rate
// left empty stores its companions empty too.
QList<BillColumn> headerColumns(const InvoiceHeader& h, const InvoiceFigures& f)
{
    const InvoiceTaxes& t = h.taxes;
    // A cess rides on its main rate: with excise at 0, a CessOnED of 2 is stored as 0. CST and KST
    // govern their form flags in the same way.
    const bool excise = isSet(t.excise);
    const bool cst = isSet(t.cst) && !t.formH;
    const bool lst = isSet(t.kst) && !t.formH;
    // Packing is stored either as a percentage or as an amount, and the percentage wins: 2 percent
    // with an amount of 500 stores 2 and 0.
    const bool pfPercent = t.packForwd > Decimal();
    const Decimal zero;
    // Each challan row gets the whole invoice's total, not its share, so summing TotVal over an
    // invoice's rows would count it repeatedly. Balance starts again at the full total, which is
    // why writeInvoice must pass CashFlowLock before it stores these columns.
    return {
        {"AltCustId", h.altCustId},
        {"InvNo", h.invNo.trimmed()},
        {"InvDate", stock::displayDateTime(h.date)},
        {"InvDateT", stock::isoDateTime(h.date)},
        {"PackForwd", num(pfPercent ? t.packForwd : zero)},
        {"PackForwdAmt", num(pfPercent ? zero : t.packForwdAmt.money())},
        {"AnyOtherChrg", num(t.otherChrg.money())},
        {"Excise", num(excise ? t.excise : zero)},
        {"CessOnED", num(excise ? t.cessOnED : zero)},
        {"HighCessOnED", num(excise ? t.highCessOnED : zero)},
        {"CST", num(cst ? t.cst : zero)},
        {"IsFormC", cst && t.formC ? 1 : 0},
        {"KST", num(lst ? t.kst : zero)},
        {"IsForm37", lst && t.form37 ? 1 : 0},
        {"CessOnKST", num(lst ? t.cessOnKst : zero)},
        // A surcharge entered the total whatever the tax, so it is kept to reproduce it.
        {"Surcharge", num(t.formH ? zero : t.surcharge.money())},
        {"VAT", num(isSet(t.vat) && !t.formH ? t.vat : zero)},
        {"IsFormH", t.formH ? 1 : 0},
        {"PayTerm", stock::blankForEmpty(h.payTerm)},
        {"InvRem", stock::blankForEmpty(h.remarks)},
        {"TotVal", num(f.total.money())},
        {"Balance", num(f.total.money())},
        {"CurrId", h.currId},
        {"TodayVal", num(h.currId > 0 ? f.inRupees.todayVal : Decimal(1))},
        {"DebitAmt", 0},
        {"DebitRem", QStringLiteral(" ")},
    };
}

// Undoes what headerColumns writes, and clears the export particulars and removal dates besides,
// so a challan's next invoice inherits none of them. A column added to headerColumns needs a place
// here too.
QList<BillColumn> resetColumns()
{
    const QVariant none;
    QList<BillColumn> cols;
    for (const char* c : {"AltCustId", "CurrId", "TodayVal", "Gross", "Nett", "PackForwd", "PackForwdAmt", "AnyOtherChrg",
                          "Excise", "CessOnED", "HighCessOnED", "CST", "KST", "CessOnKST", "Surcharge", "VAT", "TotVal",
                          "Balance", "DebitAmt", "IsFormC", "IsForm37", "IsFormH", "InvSign"})
        cols << BillColumn{c, 0};
    // An empty QVariant binds as NULL. For InvNo that is what frees the challan, as the queries
    // for invoices skip rows where it is NULL.
    for (const char* c : {"InvNo", "InvDate", "InvDateT", "PayTerm", "InvRem", "DebitRem", "Origin", "Dest", "PreCarry",
                          "PreCarryReceipt", "FlightNo", "LoadVal", "Discharge", "FinalDest", "PkgDet", "InvoiceRemovalDate",
                          "GoodsRemovalDate"})
        cols << BillColumn{c, none};
    return cols;
}

// Clears the invoice from the challan rows, then the rates from their lines; the challans and
// their quantities stay. It opens no transaction of its own, so a failure half way relies on the
// caller's rollback.
DocOutcome resetRows(const QSqlDatabase& db, const QList<int>& ids)
{
    QString why;
    if (!setBillColumns(db, SalesChallanRows, ids, resetColumns(), &why))
        return DocOutcome::failed(why);
    for (int id : ids)
        if (!docsql::exec(db, QStringLiteral("UPDATE DcInvSub SET Rate = 0, Discount = 0 WHERE DcInvId = ?"), {id}, &why))
            return DocOutcome::failed(why);
    return DocOutcome::done();
}

// A refusal that comes after the first writes is undone here, which lets writeInvoice return from
// any step. A commit that fails turns a good outcome into a failed one, so unsaved rows are not
// reported as saved.
DocOutcome finish(Tx& tx, DocOutcome o)
{
    if (!o.ok()) {
        tx.rollback();
        return o;
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error().isEmpty() ? QStringLiteral("The invoice could not be committed.") : tx.error());
    return o;
}

// Expects the caller's open transaction. own.ids is empty for a new invoice and holds the shown
// rows for a Modify. The checks read in the same transaction as the writes, and all but the row
// count of the line updates come before the first write.
DocOutcome writeInvoice(const QSqlDatabase& db, const InvoiceHeader& h, const QList<InvoiceLineRow>& lines,
                        const InvoiceOnScreen& own, bool roundOff, int bookTypeINV)
{
    const QList<int>& ownIds = own.ids;
    // The invoice modified must still be the one shown: written over a deleted one it
    // would bill the customer again; over one made anew, it would be lost.
    if (!ownIds.isEmpty())
        if (const std::optional<DocOutcome> refused =
                refuseUnlessAsShown(db, SalesChallanRows, own, ChangedElsewhereModifyText))
            return *refused;
    const QList<int> ids = distinctIds(lines);
    if (ids.isEmpty())
        return DocOutcome::refused(QStringLiteral("Select a DcNo to have the invoice particulars....."));
    // A discount above 100 % makes a line's amount negative and the invoice bill less
    // than its goods; one stored so by an earlier release is corrected before its
    // Modify goes through.
    for (int i = 0; i < lines.size(); ++i)
        if (!discountInRange(lines.at(i).discount))
            return DocOutcome::refused(DiscountRangeText, i, QStringLiteral("discount"));
    if (const std::optional<DocOutcome> charge = chargeBelowZero(h.taxes))
        return *charge;
    // The currency and the consignee the screen listed: another workstation may have
    // deleted them since (a consignee goes with its party's Modify).
    if (const DocOutcome gone = refuseMissingMasters(
            db, {{QStringLiteral("CurrencyType"), h.currId, h.currName, -1, QStringLiteral("currency")},
                 {QStringLiteral("CustomerIndirect"), h.altCustId, QString(), -1, QStringLiteral("consignee"), RefBy::Key,
                  h.custId}});
        !gone.ok())
        return gone;

    QString why;
    // The cash flow and number checks get the old rows and the chosen ones together. An invoice on
    // challans 11 and 12 changed to 12 and 15 gives 11, 12, 15; challan 11 counts because it will
    // be reset.
    QList<int> all = ownIds;
    for (int id : ids)
        if (!all.contains(id))
            all << id;
    // An empty why means that cash flow exists, a filled one that the check itself failed; the
    // first is a refusal, the second a failure.
    if (CashFlowLock(db, SalesChallanRows, all, &why))
        return why.isEmpty() ? DocOutcome::refused(CashFlowModifyText) : DocOutcome::failed(why);

    bool ok = true;
    // ownIds goes along because a Modify may keep challans that already carry this invoice.
    const QList<int> taken = rowsNotFreeToInvoice(db, SalesChallanRows, ids, ownIds, &ok, &why);
    if (!ok)
        return DocOutcome::failed(why);
    if (!taken.isEmpty())
        return DocOutcome::refused(
            QStringLiteral("A chosen DC has been invoiced or deleted meanwhile. Choose the DCs again."), -1,
            QStringLiteral("dc"));

    // A number taken by a labour-work invoice refuses as well, with its own message. There is no
    // default case, so a compiler can warn when InvoiceNoUse gains a value.
    switch (invoiceNumberUse(db, SalesChallanRows, all, h.invNo, h.date.date(), bookTypeINV, &why)) {
    case InvoiceNoUse::Free: break;
    case InvoiceNoUse::OwnTable: return DocOutcome::refused(DuplicateInvoiceText, -1, QStringLiteral("number"));
    case InvoiceNoUse::OtherTable: return DocOutcome::refused(DuplicateLabourInvoiceText, -1, QStringLiteral("number"));
    case InvoiceNoUse::Failed: return DocOutcome::failed(why);
    case InvoiceNoUse::BookUnread: return DocOutcome::refused(bookUnreadText(QStringLiteral("The invoice number cannot be checked")), -1, QStringLiteral("number"));
    }

    // The challans as they stand now: another workstation may have given one to
    // another customer, modified its lines, recorded rejections on it or added a line
    // since the screen read them. The total is worked out from what is read here; a
    // challan that no longer bills what was shown, line by line and item by item,
    // refuses the save. The grid shows each challan as "DcNo:dd/mm/yyyy".
    QList<ShownSourceLine> shown;
    for (const InvoiceLineRow& l : lines)
        shown.append({l.dcInvId, l.slNo, l.itemId, l.qty, l.dcText.section(QLatin1Char(':'), 0, -2)});
    const SourceLinesNow now = sourceLinesNow(db, SalesChallanLines, h.custId, shown);
    if (now.refusal)
        return *now.refusal;
    // Rates and discounts come from the screen, quantities from the read just made. now.qty runs
    // parallel to lines, so one index serves both.
    QList<InvoiceLineRow> billed = lines;
    for (int i = 0; i < billed.size(); ++i)
        billed[i].qty = now.qty[i];

    const InvoiceFigures f = ComputeInvoiceTotal(invoiceInput(storedTaxes(h.taxes), billed, roundOff, h.todayVal));
    if (!f.isValid())
        return DocOutcome::refused(f.refusal());

    // Challans dropped from a modified invoice become free again.
    QList<int> dropped;
    // With 11 and 12 stored and 12 and 15 chosen, 11 is reset, while 12 and 15 get the new header
    // below.
    for (int id : ownIds)
        if (!ids.contains(id))
            dropped << id;
    if (!dropped.isEmpty()) {
        const DocOutcome r = resetRows(db, dropped);
        if (!r.ok())
            return r;
    }

    if (!setBillColumns(db, SalesChallanRows, ids, headerColumns(h, f), &why))
        return DocOutcome::failed(why);
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLineRow& l = lines.at(i);
        int rows = 0;
        if (!docsql::exec(db, QStringLiteral("UPDATE DcInvSub SET Rate = ?, Discount = ? WHERE DcInvId = ? AND SlNo = ?"),
                          {num(l.rate.money()), num(l.discount), l.dcInvId, l.slNo}, &why, &rows))
            return DocOutcome::failed(why);
        // Challan and SlNo must hit exactly one line. Any other count refuses, and finish then
        // takes back the whole save, including the header columns already written.
        if (rows != 1)
            return DocOutcome::refused(QStringLiteral("<< Record Error >>"), i);
    }
    return DocOutcome::done(ids.first());
}

} // namespace

DocOutcome saveInvoice(QSqlDatabase db, const InvoiceHeader& h, const QList<InvoiceLineRow>& lines,
                       const InvoiceOnScreen& own, bool roundOff, int bookTypeINV)
{
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    return finish(tx, writeInvoice(db, h, lines, own, roundOff, bookTypeINV));
}

// Deletes no challan: it clears the invoice from its rows, which can then be invoiced again. The
// rows must still carry the invoice shown and have no cash flow.
DocOutcome deleteInvoice(QSqlDatabase db, const InvoiceOnScreen& shown)
{
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    const QList<int>& dcInvIds = shown.ids;
    if (dcInvIds.isEmpty())
        return finish(tx, DocOutcome::failed(QStringLiteral("No invoice rows to delete.")));
    // Rows that no longer carry the invoice shown are another's now, or nobody's.
    if (const std::optional<DocOutcome> refused =
            refuseUnlessAsShown(db, SalesChallanRows, shown, ChangedElsewhereDeleteText))
        return finish(tx, *refused);
    QString why;
    if (CashFlowLock(db, SalesChallanRows, dcInvIds, &why))
        return finish(tx, why.isEmpty() ? DocOutcome::refused(CashFlowDeleteText) : DocOutcome::failed(why));
    DocOutcome o = resetRows(db, dcInvIds);
    if (o.ok())
        o.key = dcInvIds.first();
    return finish(tx, o);
}

} // namespace velto::sales
