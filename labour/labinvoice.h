#pragma once
// The labour invoice: a bill over one or more labour DCs outwards of one customer.
// It has no table of its own: its header is written on every DcOutgoingInv row it
// covers (BillRows LabourDcRows) and each line's rate and discount on its
// DcOutgoingSubInv row. An invoice is found by its number and customer within the
// financial year of its date, so numbers that recur in another year never mix.
//
// Save, Modify and Delete each run as one transaction. Inside it the things another
// workstation could have changed are checked again: the invoice modified or deleted
// still stored as it was shown (documents/showninvoice.h), every chosen DC still
// free to invoice (or still this invoice's), the number unused in the financial year, and
// no money received on the invoice (CashFlowLock), and every DC still the customer's
// with its billable lines, their items, quantities, rejections and
// bill-as-per-rejections flag as the screen showed them (a DC changed meanwhile
// refuses the save; documents/sourcelines.h). The stored total is computed there
// from the quantities read there and the typed rates and charges, never taken as
// typed.
//
// The packing and forwarding in rupees is kept in PFRs, so an invoice shown again
// keeps its total; the percent stays in PackForwd.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/jobinvoice.h"
#include "labour/labinvoicecalc.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// A DC of the customer's list: its id and number.
struct LabourInvoiceDc {
    int dcId = 0;
    QString dcNo;
};

// One invoice line as the grid shows it.
struct LabourInvoiceRow {
    int dcId = 0;
    QString dcNo;
    QString dcLabel;        // "number:dd/MM/yyyy"
    int slNo = 0;
    QString particulars;
    qint64 itemId = 0;
    QString itemCode, unit;
    Quantity qty;           // net of rejections when the DC bills as per rejections
    QString rate;           // as shown: empty when nothing is known yet
    QString discount;
};

// The charges and texts of an invoice's header.
struct LabourInvoiceHeader {
    int dcId = 0;           // the DC row the header was read from
    int custId = 0;
    bool invoiced = false;
    QString invNo;
    QDateTime invDate;      // invalid when the DC carries none
    QString packForward, packForwardRupees, vat, serviceTax, cess, higherCess, otherCharges;
    QString payTerm, remark;
    QString total;
};

// A rate proposed for a line: empty when no source gives one above 0.
struct LabourRateSuggestion {
    QString rate, discount;
    bool found() const { return !rate.isEmpty(); }
};

// A row of the browse list: one per invoiced DC, ordered by invoice date and number.
struct LabourInvoiceBrowseRow {
    int dcId = 0;
    int custId = 0;
    QString invNo;
};

// What a Save or Modify writes.
struct LabourInvoiceEntry {
    int custId = 0;
    ShownInvoice own;       // Modify: the invoice as shown; no DCs for a new one
    QString invNo;
    QDateTime invDate;
    QString packForward, packForwardRupees, vat, serviceTax, cess, higherCess, otherCharges;
    QString payTerm, remark;
    bool roundOff = false;  // Misc.RoffLabour
    int bookTypeINV = 2;
    using Line = JobInvoiceEntryLine;
    QList<Line> lines;      // in grid order
    // The DCs of the lines, each once, in the order of their first line.
    QList<int> dcIds() const;
    // The computation's input from the typed values (a P&F percent other than 0 wins).
    LabourInvoiceInput input() const;
    // Every charge and tax rate, in the screen's order, labelled as its boxes and
    // naming them: the save refuses the first one below 0 (chargeBelowZero), and the
    // screen reads each from its box and sends a refusal's focus there.
    static const QList<InvoiceChargeField<LabourInvoiceEntry, QString>>& chargeFields();
};

class LabourInvoices {
public:
    explicit LabourInvoices(QSqlDatabase db) : m_db(std::move(db)) {}

    // ---- lists -------------------------------------------------------------------------
    // The customers (id, name) with at least one DC outwards (all) or with one not yet
    // invoiced, by name: the statement, for a pick list to read in one go.
    static QString customerListSql(bool withOpenDcs);
    // The customer's DCs not yet invoiced ("Nil" ones carry a number), by DC number
    // descending as text.
    QList<LabourInvoiceDc> openDcs(int custId, bool* ok = nullptr);
    QList<LabourInvoiceBrowseRow> browseList(bool* ok = nullptr);
    // Whether any DC outwards exists / carries an invoice number ("Nil" included).
    bool anyDc();
    bool anyNumberedDc();

    // ---- one invoice -------------------------------------------------------------------
    // The header shown for a DC: its invoice's values when invoiced, else the
    // charges of the customer's latest invoiced DC as defaults.
    std::optional<LabourInvoiceHeader> header(int dcId, QString* error = nullptr);
    // The lines of a DC for a new invoice ("NV" lines left out), rates proposed.
    QList<LabourInvoiceRow> newLines(int dcId, QString* error = nullptr);
    // The DCs of the invoice that the DC row belongs to (same number and customer,
    // in the financial year of its invoice date), by id.
    QList<int> invoiceDcs(int dcId, QString* error = nullptr);
    // That invoice as a screen shows it by the DC row, for its Modify and Delete: its
    // DCs, number, customer and stamps. No DCs when it has none; no stamps when
    // they could not be read (*error), so that Modify and Delete refuse.
    ShownInvoice shownInvoice(int dcId, QString* error = nullptr);
    // The lines of those DCs with their stored rates, by SlNo (lines of several DCs
    // interleave), then by DC.
    QList<LabourInvoiceRow> invoiceLines(const QList<int>& dcIds, QString* error = nullptr);
    // The search by number: the DCs carrying it whose invoice date equals that of
    // the one with the highest id, highest id first. Empty when none.
    QList<int> searchByNumber(const QString& invNo, QString* error = nullptr);

    // The rate chain: the customer's work order, else the customer's own rate of the
    // item, else the item's latest invoiced rate on any DC, else the item master's.
    LabourRateSuggestion suggestRate(int custId, const QString& poNo, bool workOrder, qint64 itemId);

    // ---- numbering ---------------------------------------------------------------------
    // The next number of today's financial year ("15 /08-09"); empty when refused.
    static QString proposedNumber(class clsProd& prod);

    // ---- writes (each one transaction) ------------------------------------------------
    // A charge or tax rate below 0 refuses with its box's label and its field (the
    // member's name), writing nothing.
    DocOutcome save(const LabourInvoiceEntry& e);
    // Deletes the invoice shown: frees every DC it covers. One changed, deleted or
    // made again on its DCs elsewhere is refused (ChangedElsewhereDeleteText).
    DocOutcome remove(const ShownInvoice& shown);

    static QString cashFlowModifyMessage();
    static QString cashFlowDeleteMessage();

private:
    QSqlDatabase m_db;
};

} // namespace velto
