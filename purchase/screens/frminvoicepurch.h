#pragma once
// The supplier's invoice screen: the clerk picks a vendor, chooses among the
// vendor's credited GRNs that are not yet invoiced (several with Ctrl + click),
// gets their accepted lines with default rates and duties, types the vendor's
// invoice number, charges and rates, and saves. Saved invoices are browsed one
// invoice at a time (an invoice spans one Purchase row per GRN), found by number
// per vendor, modified while unpaid and deleted while unpaid and while nothing of
// the accepted goods was issued. One button saves a new invoice ("&Save") or
// modifies the shown one ("&Modify"). The screen prints nothing and answers no
// function key.
#include "core/platform/browselist.h"
#include "core/platform/decimal.h"
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "purchase/purchinvoice.h"

#include <QDateTime>
#include <QList>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velto {

class FlexGrid;

class frmInvoicePurch : public ScreenBase, public handover::PurchaseInvoiceSource {
    Q_OBJECT
public:
    enum Col { ColPurchId = 0, ColDcNo, ColSlNo, ColParticulars, ColQty, ColRate, ColDisc, ColExcise, ColCess, ColHCess, ColTax, ColAmount };

    explicit frmInvoicePurch(QWidget* parent = nullptr);

    QComboBox* cmbVendor = nullptr;
    QComboBox* cmbAltVendor = nullptr;
    QListWidget* lstDcNo = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QDateEdit* dtpInvDate = nullptr;
    QLineEdit* txtPackForwd = nullptr;
    QLineEdit* txtInsurance = nullptr;
    QLineEdit* txtOtherChrg = nullptr;
    QRadioButton* optVAT = nullptr;
    QRadioButton* optCST = nullptr;
    QLineEdit* txtPayTerm = nullptr;
    QLineEdit* txtTotVal = nullptr;
    QComboBox* cmbCurrName = nullptr;
    QLabel* lblTodayVal = nullptr;
    QLabel* lblRupees = nullptr;
    QPlainTextEdit* txtInvRem = nullptr;
    FlexGrid* msflex = nullptr;
    ItemGuide* lblUnitGuide = nullptr;
    QLineEdit* txtGO = nullptr;
    ClickableLabel* lblGO = nullptr;
    ClickableLabel* lblCreditNote = nullptr;
    ClickableLabel* lblEOU = nullptr;
    QLineEdit* txtDcInvId = nullptr;
    QDateTimeEdit* dtpRecDate = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;

    bool isNewState() const { return m_new; }

    // ---- commands --------------------------------------------------------------------
    bool cmdNew_Click();
    bool cmdSave_Click();  // Save or Modify, by the caption
    bool cmdDelete_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void cmbVendor_Click();
    void lstDcNo_Click();
    void lblGO_Click();
    void lblCreditNote_Click();
    void lblEOU_Click();
    // The invoice total into the total box, then the currency labels.
    void PurchaseInvoiceTotal();
    // The invoice's figures from the lines and boxes as they stand.
    PurchaseInvoiceFigures typedFigures() const;
    void SetButtonsByRights();

    // PurchaseInvoiceSource
    int invoicePurchId() const override;
    int invoiceVendorCode() const;
    QString invoiceVendorName() const override;
    QString invoiceNo() const override;
    QDate invoiceDate() const override;
    QList<Line> invoiceLines() const override;
    ShownInvoice shownInvoice() const override { return m_new ? ShownInvoice() : m_shown; }

    QString correspondenceKey() const override;
    int correspondenceNameId() const override { return invoiceVendorCode(); }
    QSize sizeHint() const override { return QSize(1060, 660); }

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct BrowseRow {
        int purchId = 0;
        int vendorCode = 0;
        QString invNo;
    };
    void buildControls();
    void connectHandlers();
    void loadVendors(bool uninvoicedOnly);
    void openBrowse(bool afterSave);
    bool readBrowse(QList<BrowseRow>* out, QString* error);
    void moveTo(int pos);
    void browse(BrowseMove move);
    void showNoInvoice();
    void showListEmptied();
    bool showInvoice(int purchId);
    void clearScreen();
    void setHeaderLocked(bool locked);
    void fillVendorLists(int vendorCode);
    void listGrns(int vendorCode);
    void addGridLine(const PurchInvoiceGridLine& l);
    void emptyGrid();
    void showGrnLinesAgain();
    void PurchaseLineAmount(int row);
    void ShowInvoiceRupeeValue();
    void onCellOpened(int row, int col);
    bool checkBeforeWrite(bool adding);
    // The invoice as typed, as Save and Modify hand it to the save.
    PurchInvoiceData typedInvoice(bool adding) const;
    // A charge's box focused, or a line's tax cell opened, by the refusal's field and
    // line; false when the refusal names neither.
    bool focusCharge(const DocOutcome& refusal);
    QList<int> gridGrns() const;
    bool rightsAllow(bool adding) const;
    int vendorCode() const;

    bool m_new = false;
    bool m_roffPurch = false;
    int m_crDbNote = 0;
    bool m_loading = false;
    // A row per invoiced purchase: in key order, after a Save by number. The rows of
    // one invoice (its vendor and number) are browsed as one.
    bool m_browseByNumber = false;
    BrowseList<BrowseRow> m_browse{
        [this](QList<BrowseRow>* out, QString* error) { return readBrowse(out, error); },
        [](const BrowseRow& a, const BrowseRow& b) {
            return a.vendorCode == b.vendorCode && a.invNo.compare(b.invNo, Qt::CaseInsensitive) == 0;
        },
        [](const BrowseRow& a, const BrowseRow& b) { return a.purchId == b.purchId; }};
    // The invoice shown: its vendor and number, and its GRNs with their stamps as read,
    // for Modify and Delete.
    ShownInvoice m_shown;
    QList<PurchInvoiceGridLine> m_lines;  // the grid's lines as read, in grid order
};

} // namespace velto
