#pragma once
// The labour invoice screen: bills a customer for the job work returned on one or
// more of its DCs outwards. It browses invoices (not DC rows), builds a new one from
// the DCs chosen in the customer's list of open DCs, edits only the rate and the
// discount of each line, and computes the total as the charges are typed. The
// records are written by LabourInvoices (labour/labinvoice.h) in one transaction.
#include "core/platform/browselist.h"
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "documents/screens/jobinvoicegrid.h"
#include "labour/labinvoice.h"
#include "labour/labinvoiceprint.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class FlexGrid;

class frmInvoiceL : public ScreenBase, public handover::LabourInvoiceSource {
    Q_OBJECT
public:
    explicit frmInvoiceL(QWidget* parent = nullptr);

    using enum jobinvoice::GridCol;

    QComboBox* cmbCust = nullptr;
    QListWidget* lstDcNo = nullptr;
    QLineEdit* txtDcInvId = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QDateTimeEdit* dtpInvDate = nullptr;
    QLineEdit* txtPackForwd = nullptr;
    QLineEdit* txtPFRs = nullptr;
    QLineEdit* txtVAT = nullptr;
    QLineEdit* txtServTax = nullptr;
    QLineEdit* txtCessOnServTax = nullptr;
    QLineEdit* txtHighCessOnServTax = nullptr;
    QLineEdit* txtOtherChrg = nullptr;
    QLineEdit* txtPayTerm = nullptr;
    QLineEdit* txtTotVal = nullptr;
    QPlainTextEdit* txtInvRem = nullptr;
    FlexGrid* msflex = nullptr;
    QLineEdit* txtGO = nullptr;
    ClickableLabel* lblGO = nullptr;
    QCheckBox* chkPreformat = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    ClickableLabel* lblExciseInv = nullptr;
    ClickableLabel* lblDebitNote = nullptr;
    ItemGuide* lblUnitGuide = nullptr;

    bool isModifyMode() const;
    // ---- commands (each checks the rights itself) --------------------------------------
    void cmdNew_Click();
    bool cmdSave_Click();
    bool cmdDelete_Click();
    void cmdPrint_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void lblGO_Click();
    void lblExciseInv_Click();
    void lblDebitNote_Click();
    void SetButtonsByRights();
    // Works the total out from the grid and the boxes and shows it.
    void computeTotal();

    // The entry a save writes and the print's values, from the controls as they stand.
    LabourInvoiceEntry entry() const;
    LabourInvoicePrint printValues();

    // LabourInvoiceSource
    int invoiceDcId() const override;
    QString invoiceNo() const override;
    QDate invoiceDate() const override;
    QString invoiceCustomer() const override;
    Charges invoiceCharges() const override;
    QList<Line> invoiceLines() const override;
    ShownInvoice shownInvoice() const override { return isModifyMode() ? m_shown : ShownInvoice(); }

    QString correspondenceKey() const override;
    int correspondenceNameId() const override { return custId(); }
    QSize sizeHint() const override { return QSize(1040, 680); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class jobinvoice::LinesAgain;
    void buildHeader();
    void buildGrid();
    void buildButtons(QBoxLayout* into);
    int custId() const;
    QString title() const;
    void setMode(bool modify);
    void listsLocked(bool locked);
    void fillCustomers(bool withOpenDcs);
    void selectCustomer(int custId);
    void customerChosen();
    void dcChoiceChanged();
    void showHeader(int dcId);
    void addLines(const QList<LabourInvoiceRow>& rows);
    void listOpenDcs();
    void showDcLinesAgain();
    void clearScreen();
    void emptyGrid();
    void reloadBrowse();
    // No invoice in the list: New offered, or started, or nothing without a DC.
    void showNoInvoice();
    void showListEmptied();
    void showBrowseRow(int pos);
    void browse(BrowseMove move);
    void showInvoiceOf(int dcId);
    bool validate();
    bool numberTaken();
    bool cashFlowRefuses(const QString& message);
    void tellRefusal(const DocOutcome& o, const QString& notDone);
    // The box of a charge by its field (LabourInvoiceEntry::chargeFields); nullptr for another field.
    QLineEdit* chargeBox(const QString& field) const;
    // A charge below 0 or a line's discount outside 0 to 100 %, refused by name as
    // Save refuses it (jobinvoice::checkFigures); false then.
    bool checkFigures();
    void lineAmount(int row);
    void showUnitGuide(int row);
    bool headerKey(QObject* watched, QKeyEvent* e);
    void chargeEdited(QLineEdit* box);
    void resetDateMaximum();

    bool readBrowseRows(QList<LabourInvoiceBrowseRow>* out, QString* error);
    // A row per invoiced challan, in the order of the invoices' dates.
    BrowseList<LabourInvoiceBrowseRow> m_browse{
        [this](QList<LabourInvoiceBrowseRow>* out, QString* error) { return readBrowseRows(out, error); },
        sameJobInvoice<LabourInvoiceBrowseRow, &LabourInvoiceBrowseRow::custId>,
        [](const LabourInvoiceBrowseRow& a, const LabourInvoiceBrowseRow& b) { return a.dcId == b.dcId; }};
    bool m_newMode = false;
    bool m_anyDc = false;
    bool m_roundOff = false;
    bool m_oneDc = false;
    bool m_debitRight = false;
    bool m_filling = false;
    ShownInvoice m_shown;             // the invoice shown, as read (Modify, Delete)
    QList<LabourInvoiceRow> m_rows;   // the grid's lines, in grid order
};

} // namespace velto
