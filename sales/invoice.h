#pragma once
// The tax invoice over delivery challans. It has no table of its own: its header
// columns sit on every DcInv row it covers and its rates and discounts on their
// DcInvSub lines. An invoice is named by its number, its customer and the financial
// year of its date; once found, it is worked on by its rows' DcInvId list only, so
// two invoices of the same number (other years, other customers) are never mixed.
//
// Save (new or modified) and Delete each run in one transaction, and repeat inside
// it what another workstation could have changed: the invoice modified or deleted
// still is the one shown (InvoiceOnScreen), the challans are still free to
// invoice, the number is unused in its book and financial year, and no money was
// received on the invoice meanwhile (a receipt lowers Balance; a save that found
// one would otherwise wipe it out with Balance := TotVal), and every challan still
// is the customer's and bills the lines, items and quantities the screen showed
// (documents/sourcelines.h).
#include "core/platform/docsave.h"
#include "documents/showninvoice.h"
#include "sales/invoicecalc.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::sales {

// The charge and tax fields of the invoice, as typed (0 for an empty field).
struct InvoiceTaxes {
    Decimal packForwd;      // percent of the line total
    Money packForwdAmt;     // rupees; counts when the percent is 0
    Money otherChrg;
    Decimal excise, cessOnED, highCessOnED;
    Decimal cst, kst, cessOnKst, vat;
    Money surcharge;
    bool formC = false, form37 = false, formH = false;
};

// One invoice line: a challan line with its invoice quantity and rate.
struct InvoiceLineRow {
    int dcInvId = 0;
    QString dcText;         // "DcNo:dd/mm/yyyy" of its challan
    double slNo = 0;
    qint64 itemId = 0;
    QString particulars;
    Quantity qty;           // billed: net of rejections when the challan says so
    Money rate;
    Decimal discount;
};

struct InvoiceHeader {
    QString invNo;
    QDateTime date;
    int custId = 0;
    int altCustId = 0;
    InvoiceTaxes taxes;
    QString payTerm, remarks;
    int currId = 0;          // 0: rupees
    QString currName;        // the currency as shown
    Decimal todayVal = 1;    // rupees per unit of the currency
};

// A stored invoice as the screen read it, for its Modify and Delete: its number and
// customer, its rows and what each row held (documents/showninvoice.h).
// Empty ids: a new invoice.
using InvoiceOnScreen = ShownInvoice;

struct StoredInvoice {
    InvoiceHeader header;
    QList<int> dcInvIds;     // in key order
    QList<InvoiceRowStamp> rowStamps;  // as dcInvIds
    QList<InvoiceLineRow> lines;
    Money totVal;
    Money balance;
    InvoiceOnScreen shown() const { return {dcInvIds.value(0), header.custId, header.invNo, dcInvIds, rowStamps}; }
};

// ---- reading ------------------------------------------------------------------------
// The lines of the challans, in the given challan order and by SlNo, lines remarked
// "NV" left out. withRates: rate and discount as stored (a saved invoice), else 0.
QList<InvoiceLineRow> invoiceLines(const QSqlDatabase& db, const QList<int>& dcInvIds, bool withRates, bool* ok);

// An invoice is named by its number, its customer and the financial year of its date:
// numbers restart every year, so one customer can hold invoice "100" of May 2026 and
// invoice "100" of May 2027, and they are two invoices. date: the invoice's date (any
// date of its financial year finds it); an invalid date stands for rows stored
// without one.
struct InvoiceKey {
    QString invNo;
    int custId = 0;
    QDate date;
    bool sameInvoice(const InvoiceKey& o) const;
};

// The invoice of that key; nullopt when there is none (*failed when the read failed).
std::optional<StoredInvoice> loadInvoice(const QSqlDatabase& db, const InvoiceKey& key, bool* failed = nullptr);

// The invoice a number search finds: that of the row of the greatest DcInvId
// carrying the number. nullopt when none.
std::optional<InvoiceKey> findInvoice(const QSqlDatabase& db, const QString& invNo);

// Every stored invoice once ("Nil" rows left out), in the order of its first date,
// then its number. *ok is false when the rows could not be read.
QList<InvoiceKey> storedInvoices(const QSqlDatabase& db, bool* ok = nullptr);

// ---- defaults of a new invoice --------------------------------------------------------
// The rates of a new invoice: VAT (or, when its VAT is 0, CST) from the customer's
// order of the chosen challan, the rest from the customer's latest invoiced challan;
// without the order all of them from that challan. Only one of VAT and CST is
// proposed: the other is left 0, so the screen, the total and the print agree on
// the one tax charged. Packing and forwarding in rupees, the other charges and
// Form H are never carried over from an earlier invoice.
InvoiceTaxes invoiceDefaults(const QSqlDatabase& db, int custId, const QString& poNo);
// The currency of the order of the challan, else of the customer's latest invoice;
// 0 for rupees.
int defaultCurrency(const QSqlDatabase& db, int custId, int dcInvId);

struct RowRate {
    Money rate;
    Decimal discount;
};
// The rate proposed for an item: from the customer's order when the challan has
// one (empty when the item is not on it); else the customer's item rate; else the
// latest invoiced rate of the item with its discount; else the item master's rate.
RowRate DefaultRowRate(const QSqlDatabase& db, int custId, const QString& poNo, qint64 itemId);

// ---- computing and writing --------------------------------------------------------------
InvoiceInput invoiceInput(const InvoiceTaxes& t, const QList<InvoiceLineRow>& lines, bool roundOff,
                          Decimal rateOfTheDay);

// A charge or tax rate of the invoice: its field (the member's name, as a refusal
// names it), the label of its box, the member and the name of its box.
using InvoiceCharge = InvoiceChargeField<InvoiceTaxes>;
// Every charge and tax rate, in the order the screen lays them out: the save refuses
// the first one below 0 from it, and the screen reads each from the box it names and
// sends a refusal's focus there, so a charge added here is read, refused and focused
// with no other list to keep.
const QList<InvoiceCharge>& chargeFields();

// The first charge or tax rate below 0, in the order the screen lays them out,
// refused with a text naming its box and the field's name ("otherChrg", "cst", as
// the members of InvoiceTaxes); nullopt when every one is 0 or above. Such a figure
// (an earlier release's paste, another program's row) would lower the total.
std::optional<DocOutcome> chargeBelowZero(const InvoiceTaxes& t);

extern const QString CashFlowModifyText;
extern const QString CashFlowDeleteText;
extern const QString DuplicateInvoiceText;
extern const QString DuplicateLabourInvoiceText;
using velto::ChangedElsewhereModifyText;
using velto::ChangedElsewhereDeleteText;

// Writes the invoice on the challans of its lines. own: the invoice being modified
// as it was shown (empty ids for a new one); a row that no longer carries it as read,
// or another row that carries it now, refuses with ChangedElsewhereModifyText. The
// total is worked out here from the quantities the challans hold now and the typed
// rates and fields, so what is stored is what ComputeInvoiceTotal gives; a challan
// changed since its lines were read refuses the save, with the index of the line
// where there is one. A line whose discount lies outside 0 to 100 % refuses with
// DiscountRangeText, its index and the field "discount"; a charge below 0 refuses as
// chargeBelowZero does. Done carries the first row's DcInvId.
DocOutcome saveInvoice(QSqlDatabase db, const InvoiceHeader& h, const QList<InvoiceLineRow>& lines,
                       const InvoiceOnScreen& own, bool roundOff, int bookTypeINV);

// Takes the invoice shown off its rows: every invoice column reset, the lines' rates
// and discounts 0; the challans are free to invoice again. A row that no longer
// carries the invoice shown as read, or another row that carries it now, refuses with
// ChangedElsewhereDeleteText.
DocOutcome deleteInvoice(QSqlDatabase db, const InvoiceOnScreen& shown);

} // namespace velto::sales
