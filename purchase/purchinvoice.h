#pragma once
// The supplier's invoice. It has no table of its own: its header is written on the
// Purchase row of every goods received note (GRN) it covers and its rates and
// duties on their accepted lines. An invoice is known by its vendor and the
// vendor's own number (unique per vendor, whatever the letter case).
//
// Save, Modify and Delete each run in one write transaction. Inside it the things
// another workstation could have changed since the screen checked them are checked
// again: the invoice modified or deleted still stored as it was shown, on the same
// GRNs with the same day, charges, terms, remark, total and line rates (a vendor's
// bill deleted and entered again keeps the vendor's number, and may keep its total:
// documents/showninvoice.h), every GRN still the vendor's with the accepted lines,
// items and quantities the screen showed (documents/sourcelines.h), money paid
// against any covered GRN (CashFlowLock), the number taken, a GRN invoiced meanwhile, goods issued from the
// accepted lots. The total is worked out there from the stored accepted quantities
// and the rates as they are stored, so TotVal always follows from the stored columns.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/showninvoice.h"
#include "purchase/purchinvoicecalc.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// A GRN that a vendor's new invoice may cover: credited, not invoiced, with an
// accepted line.
struct InvoiceableGrn {
    int purchId = 0;
    QString dcNo;
};
// The vendor's invoiceable GRNs by DC number, descending (as text).
QList<InvoiceableGrn> invoiceableGrns(const QSqlDatabase& db, int vendorCode, bool* ok = nullptr);

// The charges a new invoice starts with: those of the vendor's latest invoiced GRN.
// Texts as the boxes show them; all empty and no tax kind without such a GRN.
struct PurchInvoiceHeaderDefaults {
    QString packForwd, insurance, otherCharges;
    enum class Tax { None, Vat, Cst } tax = Tax::None;
};
PurchInvoiceHeaderDefaults purchaseInvoiceHeaderDefaults(const QSqlDatabase& db, int vendorCode);

// The currency of a new invoice: that of the order the GRN names when the vendor
// has it, else that of the vendor's latest invoice; rupees when neither names one.
int DefaultPurchaseInvoiceCurrency(const QSqlDatabase& db, int vendorCode, int purchId);
// The home currency's id (named "RUPEES"); 0 when the table has none.
int rupeesCurrencyId(const QSqlDatabase& db);

// One invoice line as the grid shows it. Texts: an empty text is a value left
// empty (reads as 0).
struct PurchInvoiceGridLine {
    int purchId = 0;
    QString dcNo;
    double slNo = 0;
    int itemId = 0;
    QString particulars;  // item code, a blank and the item name
    QString qty;          // accepted, two decimals
    QString rate, discount, excise, cess, higherCess, tax;
};

// The accepted lines of a GRN drawn into a new invoice, in SlNo order, with their
// default rates, discounts, duties and taxes.
QList<PurchInvoiceGridLine> drawGrnLines(const QSqlDatabase& db, int vendorCode, int purchId, bool* ok = nullptr);
// The lines of a saved invoice with their stored values: every accepted line of
// the vendor's GRNs carrying the number, ordered by SlNo.
QList<PurchInvoiceGridLine> savedInvoiceLines(const QSqlDatabase& db, int vendorCode, const QString& invNo, bool* ok = nullptr);

// The header of a saved invoice as one of its rows holds it.
struct PurchInvoiceHeader {
    int purchId = 0;
    int vendorCode = 0;
    int altVendorCode = 0;
    QString invNo;
    QDate invDate;
    Decimal packForwd, insurance;
    Money otherCharges;
    bool vat = false;
    QString payTerm, remark;
    Money total;
    int currId = 0;
    Decimal todayVal;
};
bool readPurchaseInvoiceHeader(const QSqlDatabase& db, int purchId, PurchInvoiceHeader* out);

// The line as it is saved: its row named by the item and the accepted quantity the
// clerk saw on it (two decimals, as shown), and the figures typed.
struct PurchInvoiceSaveLine {
    int purchId = 0;
    QString dcNo;  // the GRN's number as the screen showed it
    double slNo = 0;
    qint64 itemId = 0;
    Quantity qty;
    Money rate;
    Decimal discount, excise, cess, higherCess, tax;
};

struct PurchInvoiceData {
    int vendorCode = 0;
    int altVendorCode = 0;
    QString invNo;
    QDate invDate;
    Decimal packForwd, insurance;
    Money otherCharges;
    QString payTerm;
    bool vat = false;
    int currId = 0;
    QString remark;
    bool roundOff = false;
    QDateTime drawnAt;  // recdate of a covered row that has none
    QList<PurchInvoiceSaveLine> lines;
    ShownInvoice own;   // a Modify: the invoice as shown (shownPurchaseInvoice)
};

// The invoice's charges and its lines' duties and tax, each labelled as its box or
// its column's head, in the screen's order, with the name of its box or the heading
// of its column: the screen reads each from there and sends a refusal's focus there.
const QList<InvoiceChargeField<PurchInvoiceData>>& purchaseInvoiceCharges();
const QList<InvoiceChargeField<PurchInvoiceSaveLine>>& purchaseLineTaxes();
// The first of them below 0, the charges first, then the lines from the top:
// "<label> cannot be below 0." with its field, a line's prefixed "In Row: n , " and
// carrying its index. nullopt when every one is 0 or above.
std::optional<DocOutcome> purchaseChargeBelowZero(const PurchInvoiceData& d);

// The rupees per unit of a currency as the invoice stores it (TodayVal): 1 for
// rupees, else its latest rate to two decimals; none when it has no rate.
std::optional<Decimal> purchaseInvoiceTodayVal(const QSqlDatabase& db, int currId);

// True when the vendor already has an invoice of the number (trimmed, letter case
// ignored) on a row other than exceptPurchId. Fails closed: true with *ok false.
bool CheckPurchaseInvoiceNo(const QSqlDatabase& db, int vendorCode, const QString& invNo, int exceptPurchId = 0,
                            bool* ok = nullptr);

// The GRNs of a saved invoice (vendor and number).
QList<int> purchaseInvoiceGrns(const QSqlDatabase& db, int vendorCode, const QString& invNo, bool* ok = nullptr);
// The vendor's invoice as a screen shows it, for its Modify and Delete: its GRNs,
// number and stamps. No GRNs when there is none; no stamps when they could not be
// read (*ok false), so that Modify and Delete refuse.
ShownInvoice shownPurchaseInvoice(const QSqlDatabase& db, int vendorCode, const QString& invNo, bool* ok = nullptr);

// The refusal of a delete of the invoice, checking every GRN it covers (money paid,
// goods issued from the accepted lots); empty when it may go.
QString purchaseInvoiceDeleteRefusal(const QSqlDatabase& db, const QList<int>& grns);

// The messages the engine and the screen share.
extern const QString PurchInvCashFlowText;      // Save and Modify of a paid invoice
extern const QString PurchInvDeleteCashFlowText;
extern const QString PurchInvIssuedText;
extern const QString PurchInvNoTakenText;
extern const QString PurchInvValueText;
extern const QString PurchInvRateText;
extern const QString PurchInvNoLinesText;

// Writes a new invoice (adding) or rewrites a saved one (data.own) over the lines
// given; the figures stored are returned in *figures. Refusals name the field
// ("number") or the line (a discount outside 0 to 100 %: DiscountRangeText, field
// "discount"); a charge, duty or tax below 0 refuses as purchaseChargeBelowZero; a
// saved invoice changed, deleted or made again elsewhere refuses with
// ChangedElsewhereModifyText.
DocOutcome SavePurchaseInvoice(QSqlDatabase db, const PurchInvoiceData& data, bool adding,
                               PurchaseInvoiceFigures* figures = nullptr);
// Returns every GRN of the invoice shown to invoiceable; one changed, deleted or made
// again elsewhere refuses with ChangedElsewhereDeleteText.
DocOutcome DeletePurchaseInvoice(QSqlDatabase db, const ShownInvoice& shown);

} // namespace velto
