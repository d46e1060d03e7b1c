#pragma once
// What one screen hands to another. A popup gets a typed interface of its caller
// and works through it instead of reading or writing the caller's controls, so a
// caller can rename or rearrange its controls without breaking the popups it opens,
// and each popup states exactly what it reads and what it may change.
//
// The correspondence window and the search report take their context from the
// main window's active screen; every data-entry screen (ScreenBase) implements
// CorrespondenceContext and SearchReportContext for that purpose.
#include "core/platform/showninvoicedata.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class QAbstractItemView;
class QWidget;

namespace velto::handover {

// Caller of the bill-of-materials fill popup (F9): the popup reads the caller's
// store and appends rows at the end of the caller's item grid.
class BomFillTarget {
public:
    virtual ~BomFillTarget() = default;
    // The caller's upper-case form name ("FRMSTOCKISSUE", "FRMDCSUBCONOUT", "FRMPRODNWOISSUE").
    virtual QString bomFillCaller() const = 0;
    // The store chosen on the caller: its id (0 when none) and its name as shown.
    virtual int bomStoreId() const = 0;
    virtual QString bomStoreName() const = 0;
    // The item grid: number of rows including the heading row, a cell's text,
    // adding one row at the end (returns its index), writing a cell.
    virtual int gridRowCount() const = 0;
    virtual QString gridText(int row, int column) const = 0;
    virtual int appendGridRow() = 0;
    virtual void setGridText(int row, int column, const QString& text) = 0;
};

// Caller of the item master through F5: nothing is handed over; the caller only
// learns that its item lists must be read again when it is next activated.
class ItemListOwner {
public:
    virtual ~ItemListOwner() = default;
    virtual void reloadItemListsOnNextActivation() = 0;
};

// The record whose correspondence files the correspondence window shows.
class CorrespondenceContext {
public:
    virtual ~CorrespondenceContext() = default;
    // False on screens whose records take no correspondence files.
    virtual bool hasCorrespondence() const = 0;
    // Category text of the screen's files ("Customers", "Stores", ...).
    virtual QString correspondenceCategory() const = 0;
    // The shown record's key as text (the id box's text); empty when none.
    virtual QString correspondenceKey() const = 0;
    // The party number for party screens (NameId); 0 elsewhere.
    virtual int correspondenceNameId() const { return 0; }
    // The addressee of a new letter ("To M/s. ..."); empty when the screen gives none.
    virtual QString correspondenceAddressee() const { return QString(); }
    // Called when the window closes: the caller rewrites its label with the counts
    // of the record's files and of the whole category's files.
    virtual void setCorrespondenceCounts(int recordFiles, int categoryFiles) = 0;
};

// The topic the search report opens on.
class SearchReportContext {
public:
    virtual ~SearchReportContext() = default;
    virtual QString searchTopic() const = 0;
};

// Caller of the order-number change (F12 on the order screens).
class OrderNumberChangeCaller {
public:
    virtual ~OrderNumberChangeCaller() = default;
    // "MFG", "LAB", "SUBCON", "PURCH": which order table and which challans follow.
    virtual QString orderTopic() const = 0;
    virtual int orderId() const = 0;
    // The party of the order (customer or vendor id); 0 where the order's own row names it.
    virtual int orderPartyId() const = 0;
    virtual QDate orderDate() const = 0;
    // Written back after the change: the new number (trimmed) and date.
    virtual void setOrderNumberAndDate(const QString& orderNo, const QDate& date) = 0;
};

// Caller of the export-unit details (the EOU link of the customer and vendor
// screens and of the company settings): the details screen works on the party the
// caller shows, and may change it only as far as the caller itself may.
class EouPartyContext {
public:
    virtual ~EouPartyContext() = default;
    // 2 for a customer, 1 for a vendor, 3 for the firm (EouPartyKind).
    virtual int eouPartyKind() const = 0;
    // The shown party's key; 0 when none is shown (and for the firm).
    virtual int eouPartyKey() const = 0;
    // Whether the caller's user may change the shown record's details now: its own
    // right to change the record, as the screen lock leaves it. `hasDetails` tells
    // whether the record has details stored already (a right to add only may fill
    // them once).
    virtual bool eouMayChange(bool hasDetails) const = 0;
};

// Caller of the export-unit papers of an order: the papers find the order by its id
// and their proforma print reads the order as the caller shows it.
class EouOrderSource {
public:
    virtual ~EouOrderSource() = default;
    virtual int orderId() const = 0;
    virtual QString partyName() const = 0;
    // The order's party as shown: the customer's CustId, the vendor's VendorCode.
    virtual int partyId() const = 0;
    virtual QString orderNo() const = 0;
    virtual QDate orderDate() const = 0;
    virtual QString currencyName() const = 0;
    // The CurrId of the chosen currency; 0 when none is chosen.
    virtual int currencyId() const = 0;
    // The order's lines as shown: number, code, name, quantity, rate, discount
    // percent, unit.
    struct Line {
        QString slNo, code, name, qty, rate, discount, unit;
    };
    virtual QList<Line> orderLines() const = 0;
};

// A delivery challan shown to its popups (the rejection dialog, the Form VAT 515
// delivery note): the challan's id and what the delivery note copies from it.
class ChallanSource {
public:
    virtual ~ChallanSource() = default;
    virtual int challanId() const = 0;
    virtual QString challanCustomer() const = 0;
    virtual QString challanNo() const = 0;
    virtual QDate challanDate() const = 0;
    virtual QString challanTransport() const = 0;
    virtual QString challanVehicleNo() const = 0;
    // The lines as shown: item code and quantity.
    struct Line {
        QString code, qty;
    };
    virtual QList<Line> challanLines() const = 0;
};

// A supplier's invoice shown to its popups (the purchase credit note and the
// export-unit papers against an invoice): the invoice's key, the Purchase row the
// screen holds, and its lines as shown.
class PurchaseInvoiceSource {
public:
    virtual ~PurchaseInvoiceSource() = default;
    // The Purchase row held on screen (the credit note shows its columns).
    virtual int invoicePurchId() const = 0;
    virtual QString invoiceVendorName() const = 0;
    virtual QString invoiceNo() const = 0;
    virtual QDate invoiceDate() const = 0;
    // The lines as shown: the GRN's PurchId, line number, particulars and quantity.
    struct Line {
        int purchId = 0;
        QString slNo, particulars, qty;
    };
    virtual QList<Line> invoiceLines() const = 0;
    // The saved invoice shown, as the screen read it (no rows while none is); the
    // papers stored from a popup go on this invoice and on no other.
    virtual ShownInvoice shownInvoice() const { return {}; }
};

// How a screen opens the shared windows that later subsystems provide. The main
// window installs the openers; until then the labels that open them do nothing.
// Each opener has a slot of its own (openers of one signature are told apart by it).
enum class Opener {
    ItemMaster, BomFill, OrderHistory, DcHistory, OrderNumberChange, EouOrderPapers, ChallanRejection,
    ZorderMenu, Correspondence, SearchReport, LeaveAllotment, EouDetails, Rejection, Form39,
    DcBalanceHelp, ExportPapers, PurchaseCreditNote, InvoiceEou, LabourExciseInvoice, LabourDebitNote,
    ExciseInvoicePrint, EouInvoiceDocs, DebitNote, SubConCreditNote,
};

template <class Fn, Opener slot>
Fn& installedOpener()
{
    static Fn opener;
    return opener;
}

using CorrespondenceOpener = std::function<void(CorrespondenceContext&, QWidget* caller)>;
using SearchReportOpener = std::function<void(SearchReportContext&, QWidget* caller)>;
// F5: the item master, brought to the front (not modal).
using ItemMasterOpener = std::function<void(ItemListOwner&, QWidget* caller)>;
// F9: the bill-of-materials fill, modal; it appends rows to the caller's grid.
using BomFillOpener = std::function<void(BomFillTarget&, QWidget* caller)>;
// F11: the history of one order, modal; topic "MFG", "LAB", "PURCH" or "SUBCON".
using OrderHistoryOpener = std::function<void(const QString& topic, int orderId, QWidget* caller)>;
// F12 on the job-work DC screens: the history of one DC, modal; topic "LAB" or "SUBCON".
using DcHistoryOpener = std::function<void(const QString& topic, int dcId, QWidget* caller)>;
// F12: the order-number change, modal.
using OrderNumberChangeOpener = std::function<void(OrderNumberChangeCaller&, QWidget* caller)>;
// The export-unit papers of an order, modal; source 2 for a customer's order.
using EouOrderPapersOpener = std::function<void(EouOrderSource&, int source, QWidget* caller)>;

inline ItemMasterOpener& itemMasterOpener() { return installedOpener<ItemMasterOpener, Opener::ItemMaster>(); }

inline BomFillOpener& bomFillOpener() { return installedOpener<BomFillOpener, Opener::BomFill>(); }

inline OrderHistoryOpener& orderHistoryOpener() { return installedOpener<OrderHistoryOpener, Opener::OrderHistory>(); }

inline DcHistoryOpener& dcHistoryOpener() { return installedOpener<DcHistoryOpener, Opener::DcHistory>(); }

inline OrderNumberChangeOpener& orderNumberChangeOpener() { return installedOpener<OrderNumberChangeOpener, Opener::OrderNumberChange>(); }

inline EouOrderPapersOpener& eouOrderPapersOpener() { return installedOpener<EouOrderPapersOpener, Opener::EouOrderPapers>(); }

// The rejections of a challan (area "MFG"), modal.
using ChallanPopupOpener = std::function<void(ChallanSource&, QWidget* caller)>;

inline ChallanPopupOpener& challanRejectionOpener() { return installedOpener<ChallanPopupOpener, Opener::ChallanRejection>(); }

// The main window's item-list menu (bring the screen's pick list to the front or
// send it to the back), raised at a screen position.
using ZorderMenuOpener = std::function<void(QWidget* screen, const QPoint& globalPos)>;

inline ZorderMenuOpener& zorderMenuOpener() { return installedOpener<ZorderMenuOpener, Opener::ZorderMenu>(); }

// A right click on one of the screen's item pick lists raises that menu for the screen.
void offerZorderMenu(QWidget* screen, QAbstractItemView* list);

inline CorrespondenceOpener& correspondenceOpener() { return installedOpener<CorrespondenceOpener, Opener::Correspondence>(); }

inline SearchReportOpener& searchReportOpener() { return installedOpener<SearchReportOpener, Opener::SearchReport>(); }

// The leave allotment of an employee (the link of the employee screen), modal over
// its caller.
using LeaveAllotmentOpener = std::function<void(int staffId, QWidget* caller)>;

inline LeaveAllotmentOpener& leaveAllotmentOpener() { return installedOpener<LeaveAllotmentOpener, Opener::LeaveAllotment>(); }

// The export-unit details screen, modal over its caller.
using EouDetailsOpener = std::function<void(EouPartyContext&, QWidget* caller)>;

inline EouDetailsOpener& eouDetailsOpener() { return installedOpener<EouDetailsOpener, Opener::EouDetails>(); }

// Rejections and rework on the lines of a challan, modal; area "MFG", "LAB",
// "PURCH" or "SC"; the challan's id and the store chosen on its screen.
using RejectionOpener = std::function<void(const QString& area, int docId, int storeId, QWidget* caller)>;

inline RejectionOpener& rejectionOpener() { return installedOpener<RejectionOpener, Opener::Rejection>(); }

// The kinds of challan that carry a Form VAT 515 delivery note: the table the note
// is written on follows from the kind alone.
enum class ChallanKind { SalesChallan, LabourDcOut, SubconDcOut };

// The Form VAT 515 delivery note of a challan, modal over the challan screen.
using Form39Opener = std::function<void(ChallanSource&, ChallanKind, QWidget* caller)>;

inline Form39Opener& form39Opener() { return installedOpener<Form39Opener, Opener::Form39>(); }

// The open balances of a party's DCs (the DC-details help), modal; table of the
// calling challan ("DCOUTGOINGINV", ...) and the party's id.
using DcBalanceHelpOpener = std::function<void(const QString& table, int partyId, QWidget* caller)>;

inline DcBalanceHelpOpener& dcBalanceHelpOpener() { return installedOpener<DcBalanceHelpOpener, Opener::DcBalanceHelp>(); }

// A saved tax invoice shown to its export papers: the papers write their
// particulars on every challan row the invoice covers (found by those rows' ids,
// never by the invoice number alone) and their prints take the party, the lines
// and the total as the invoice screen shows them.
class ExportInvoiceSource {
public:
    virtual ~ExportInvoiceSource() = default;
    virtual QString invoiceNo() const = 0;
    virtual QDate invoiceDate() const = 0;
    // The DcInvId of every challan row the invoice covers; empty while unsaved.
    virtual QList<int> invoiceRowIds() const = 0;
    virtual int customerId() const = 0;
    virtual QString customerName() const = 0;
    // The consignee chosen on the invoice; 0 when none.
    virtual int altCustomerId() const = 0;
    // The invoice total as shown (the invoice screen's total box).
    virtual QString totalValue() const = 0;
    // The row by which the screen shows the invoice (its txtDcInvId); 0 when none.
    virtual int shownRowId() const { return 0; }
    // The invoice lines as shown: the line's challan row, the challan line's
    // number, particulars, quantity, rate, discount per cent and amount.
    struct Line {
        int dcInvId = 0;
        QString slNo, particulars, qty, rate, amount, discount;
    };
    virtual QList<Line> invoiceLines() const = 0;
    // The saved invoice shown, as the screen read it (no rows while none is); the
    // papers stored from a popup go on this invoice and on no other.
    virtual ShownInvoice shownInvoice() const { return {}; }
    // The charge boxes as typed, and the statutory form ticks.
    struct Charges {
        QString packForward, packForwardRupees, excise, cessED, highCessED, vat, cst, kst, cess, surcharge,
            otherCharges, payTerm;
        bool formH = false, formC = false;
    };
    virtual Charges invoiceCharges() const { return {}; }
};

// The export papers of a saved invoice, modal.
using ExportPapersOpener = std::function<void(ExportInvoiceSource&, QWidget* caller)>;

inline ExportPapersOpener& exportPapersOpener() { return installedOpener<ExportPapersOpener, Opener::ExportPapers>(); }

// The credit note of a supplier's invoice (area "PURCH"), modal over its caller.
using PurchaseCreditNoteOpener = std::function<void(PurchaseInvoiceSource&, QWidget* caller)>;

inline PurchaseCreditNoteOpener& purchaseCreditNoteOpener() { return installedOpener<PurchaseCreditNoteOpener, Opener::PurchaseCreditNote>(); }

// The export-unit papers against an invoice, modal; source 1 for a supplier's invoice.
using InvoiceEouOpener = std::function<void(PurchaseInvoiceSource&, int source, QWidget* caller)>;

inline InvoiceEouOpener& invoiceEouOpener() { return installedOpener<InvoiceEouOpener, Opener::InvoiceEou>(); }

// A labour invoice shown to its popups (the excise invoice print and the debit
// note): what they read of the invoice as the screen holds it.
class LabourInvoiceSource {
public:
    virtual ~LabourInvoiceSource() = default;
    // The DC row shown last (the popups find the invoice through it); 0 when none.
    virtual int invoiceDcId() const = 0;
    virtual QString invoiceNo() const = 0;
    virtual QDate invoiceDate() const = 0;
    virtual QString invoiceCustomer() const = 0;
    // The boxes as typed.
    struct Charges {
        QString packForward, packForwardRupees, vat, serviceTax, cess, higherCess, otherCharges, payTerm;
    };
    virtual Charges invoiceCharges() const = 0;
    // The grid's lines as shown, each with its DC row (grid column 0).
    struct Line {
        QString slNo, particulars, qty, rate, discount, amount;
        int dcId = 0;
    };
    virtual QList<Line> invoiceLines() const = 0;
    // The saved invoice shown, as the screen read it (no rows while none is); the
    // papers stored from a popup go on this invoice and on no other.
    virtual ShownInvoice shownInvoice() const { return {}; }
};

// A sub-contractor's invoice shown to its credit note (area "SC"): the note finds
// the invoice through the goods received note row shown (its txtDcInvId), which
// carries the invoice's number and sub-contractor.
class SubConInvoiceSource {
public:
    virtual ~SubConInvoiceSource() = default;
    // The DcSubConIncoming row shown; 0 when none.
    virtual int invoiceDcId() const = 0;
    virtual QString invoiceNo() const = 0;
};

// The credit note of a sub-contractor's invoice, modal over the invoice screen.
using SubConCreditNoteOpener = std::function<void(SubConInvoiceSource&, QWidget* caller)>;
inline SubConCreditNoteOpener& subConCreditNoteOpener() { return installedOpener<SubConCreditNoteOpener, Opener::SubConCreditNote>(); }

// The excise invoice print (ExcisePrintSource 2) and the debit note (area "LAB") of
// a labour invoice, modal over the invoice screen.
using LabourInvoicePopupOpener = std::function<void(LabourInvoiceSource&, QWidget* caller)>;
inline LabourInvoicePopupOpener& labourExciseInvoiceOpener() { return installedOpener<LabourInvoicePopupOpener, Opener::LabourExciseInvoice>(); }
inline LabourInvoicePopupOpener& labourDebitNoteOpener() { return installedOpener<LabourInvoicePopupOpener, Opener::LabourDebitNote>(); }

// The popups of a shown tax invoice besides its export papers, modal: the excise
// invoice print (source 1: a sales invoice), the export-unit documents (source 2) and
// the debit note (area "MFG"). Each works on the invoice's rows by their ids.
using InvoicePopupOpener = std::function<void(ExportInvoiceSource&, int source, QWidget* caller)>;
using DebitNoteOpener = std::function<void(const QString& area, ExportInvoiceSource&, QWidget* caller)>;

inline InvoicePopupOpener& exciseInvoicePrintOpener() { return installedOpener<InvoicePopupOpener, Opener::ExciseInvoicePrint>(); }

inline InvoicePopupOpener& eouInvoiceDocsOpener() { return installedOpener<InvoicePopupOpener, Opener::EouInvoiceDocs>(); }

inline DebitNoteOpener& debitNoteOpener() { return installedOpener<DebitNoteOpener, Opener::DebitNote>(); }

} // namespace velto::handover
