#pragma once
// The sub-contractor's invoice inwards: his bill for the work on goods he brought
// back and a store credit note accepted. It has no table of its own: its header is
// written on every goods received note it covers (BillRows SubConGrnRows) and each
// accepted line's rate and discount on its DcSubConIncomingSub row. The invoice
// number is the sub-contractor's own, so an invoice is found by its number and
// sub-contractor, in every year.
//
// Save, Modify and Delete each run as one transaction. Inside it everything another
// workstation could have changed is checked again: the invoice modified or deleted
// still stored as it was shown (documents/showninvoice.h), the chosen notes still
// free to invoice, still the sub-contractor's and accepted, their accepted lines, items and
// quantities as the screen showed them (documents/sourcelines.h), the number unused
// by the sub-contractor, and no money moved on the invoice (CashFlowLock). The stored total is computed there from the accepted quantities
// read there and the typed rates and charges, never taken as typed.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/jobinvoice.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// A sub-contractor for the lists: id and name.
using SubConInvoiceParty = QPair<int, QString>;

// A goods received note offered to a new invoice.
struct SubConInvoiceGrn {
    int dcId = 0;
    QString dcNo;
};

// One invoice line as the grid shows it.
struct SubConInvoiceRow {
    int dcId = 0;
    QString dcNo;
    int slNo = 0;
    qint64 itemId = 0;
    QString particulars;     // code and name
    QString itemCode, unit;
    Quantity qty;            // the accepted quantity
    QString rate, discount;  // proposed (new invoice) or stored
};

// The header shown for a note.
struct SubConInvoiceHeader {
    int dcId = 0;
    int suppId = 0;
    bool invoiced = false;
    QString invNo;
    QDate invDate;           // invalid when the note carries none
    QDateTime recDate;       // invalid when none was recorded
    QString packForward, vat, serviceTax, cess, higherCess, otherCharges;
    QString payTerm, remark;
    QString total;
};

// A rate proposed for a line and where it came from.
struct SubConRateSuggestion {
    enum class Source { WorkOrder, SupplierRate, LastInvoiced, ItemMaster };
    QString rate = QStringLiteral("0"), discount = QStringLiteral("0");
    Source source = Source::ItemMaster;
};

// A row of the browse list: one per invoiced note.
struct SubConInvoiceBrowseRow {
    int dcId = 0;
    int suppId = 0;
    QString invNo;
};

// What a Save or Modify writes.
struct SubConInvoiceEntry {
    int suppId = 0;
    ShownInvoice own;        // Modify: the invoice as shown; no notes for a new one
    QString invNo;
    QDate invDate;
    QDateTime recDate;
    QString packForward, vat, serviceTax, cess, higherCess, otherCharges;
    QString payTerm, remark;
    bool roundOff = false;   // Misc.RoffSubCon
    using Line = JobInvoiceEntryLine; // the save reads the line again
    QList<Line> lines;       // in grid order
    // The notes of the lines, each once, in the order of their first line.
    QList<int> dcIds() const;
    // The computation's input from the typed values: the P&F is a percent only, and
    // the cesses count only with a service tax.
    JobInvoiceInput input() const;
    // Every charge and tax rate, in the screen's order, labelled as its boxes and
    // naming them: the save refuses the first one below 0 (chargeBelowZero), and the
    // screen reads each from its box and sends a refusal's focus there.
    static const QList<InvoiceChargeField<SubConInvoiceEntry, QString>>& chargeFields();
};

class SubConInvoices {
public:
    explicit SubConInvoices(QSqlDatabase db) : m_db(std::move(db)) {}

    // ---- lists -------------------------------------------------------------------------
    // Active sub-contractors with at least one goods received note (all) or with one
    // carrying no invoice, by name.
    QList<SubConInvoiceParty> suppliers(bool withUninvoiced, bool* ok = nullptr);
    // The sub-contractor's notes offered to a new invoice: no invoice, a store credit
    // note and an accepted line; by DcNo descending.
    QList<SubConInvoiceGrn> openGrns(int suppId, bool* ok = nullptr);
    // Invoiced notes ("Nil" left out), by DcId or, after a save, by invoice number.
    QList<SubConInvoiceBrowseRow> browseList(bool byNumber, bool* ok = nullptr);
    bool anyGrn();
    bool anyNumberedGrn();

    // ---- one invoice -------------------------------------------------------------------
    // The header of a note: its invoice's values when invoiced, else the P&F, VAT,
    // service tax and cess of the sub-contractor's latest invoiced note as defaults.
    std::optional<SubConInvoiceHeader> header(int dcId, QString* error = nullptr);
    // The accepted lines of a note for a new invoice ("NV" left out), rates proposed.
    QList<SubConInvoiceRow> newLines(int dcId, QString* error = nullptr);
    // The notes of the invoice the note belongs to (same number and sub-contractor).
    QList<int> invoiceGrns(int dcId, QString* error = nullptr);
    // That invoice as a screen shows it by the note, for its Modify and Delete: its
    // notes, number, sub-contractor and stamps. No notes when it has none; no
    // stamps when they could not be read (*error), so that Modify and Delete refuse.
    ShownInvoice shownInvoice(int dcId, QString* error = nullptr);
    // The notes carrying the number for the sub-contractor; empty when none.
    QList<int> searchByNumber(int suppId, const QString& invNo, QString* error = nullptr);
    // The accepted lines of those notes with their stored rates, by SlNo; "NV" lines
    // only when withNoValue (the search shows them, the browse does not).
    QList<SubConInvoiceRow> invoiceLines(const QList<int>& dcIds, bool withNoValue, QString* error = nullptr);
    // Whether the sub-contractor has another invoice of that number (rows outside
    // ownDcIds). Fails closed: true when the check cannot be read.
    bool numberTaken(int suppId, const QString& invNo, const QList<int>& ownDcIds, QString* error = nullptr);

    // The rate chain: the item's line on the note's work order when the order
    // exists, else the sub-contractor's own rate of the item, else the item's
    // latest invoiced rate of any sub-contractor, else the item master's rate.
    SubConRateSuggestion suggestRate(int suppId, int orderId, qint64 itemId);

    // With the stock switch on: goods taken from the lots that the store credit note
    // of any of the notes booked. Fails closed: true when it cannot be read.
    bool lotsIssued(const QList<int>& dcIds, QString* error = nullptr);

    // ---- writes (each one transaction) ------------------------------------------------
    // A charge or tax rate below 0 refuses with its box's label and its field (the
    // member's name), writing nothing.
    DocOutcome save(const SubConInvoiceEntry& e);
    // Deletes the invoice shown: frees every note it covers. One changed, deleted or
    // made again on its notes elsewhere is refused (ChangedElsewhereDeleteText).
    DocOutcome remove(const ShownInvoice& shown);

    static QString cashFlowModifyMessage();
    static QString cashFlowDeleteMessage();
    static QString issuedMessage();
    static QString numberTakenMessage();

private:
    QSqlDatabase m_db;
};

} // namespace velto
