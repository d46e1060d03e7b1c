#pragma once
// The tax invoice screen: bills a customer for the goods of one or more of its
// uninvoiced delivery challans. Browses the stored invoices (one entry per number,
// customer and financial year), makes a new one from the chosen challans with rates proposed from
// the order, the customer's rates or the latest invoices, computes the total,
// saves, modifies and deletes it (sales/invoice.h), prints it (templates mfgINV and
// MFGINVPRE) and opens the export papers, the excise invoice print, the export-unit
// documents and the debit note of other subsystems through their hand-over openers.
// One button serves Save and Modify: "&Save" for a new invoice, "&Modify" for a
// stored one.
#include "core/platform/browselist.h"
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "sales/invoice.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class FlexGrid;

class frmInvoice : public ScreenBase, public handover::ExportInvoiceSource {
    Q_OBJECT
public:
    explicit frmInvoice(QWidget* parent = nullptr);

    enum { ColDcInvId, ColDcNo, ColSlNo, ColParticulars, ColQty, ColRate, ColDiscount, ColAmount, ColCount };

    QComboBox* cmbCust = nullptr;
    QListWidget* lstDcNo = nullptr;
    QComboBox* cmbAltCust = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QDateTimeEdit* dtpInvDate = nullptr;
    QLineEdit* txtPackForwd = nullptr;
    QLineEdit* txtPackForwardInRs = nullptr;
    QLineEdit* txtExcise = nullptr;
    QLineEdit* txtCessED = nullptr;
    QLineEdit* txtHighCessED = nullptr;
    QLineEdit* txtCST = nullptr;
    QCheckBox* optCST = nullptr;
    QLineEdit* txtKST = nullptr;
    QCheckBox* optKST = nullptr;
    QLineEdit* txtCess = nullptr;
    QLineEdit* txtSurchrg = nullptr;
    QLineEdit* txtVAT = nullptr;
    QCheckBox* optFormH = nullptr;
    QLineEdit* txtOtherChrg = nullptr;
    QLineEdit* txtPayTerm = nullptr;
    QPlainTextEdit* txtInvRem = nullptr;
    QLineEdit* txtTotVal = nullptr;
    QComboBox* cmbCurrName = nullptr;
    QLabel* lblTodayVal = nullptr;
    QLabel* lblRupees = nullptr;
    QLineEdit* txtDcInvId = nullptr;
    FlexGrid* msflex = nullptr;
    ItemGuide* lblUnitGuide = nullptr;
    QLineEdit* txtGO = nullptr;
    ClickableLabel* lblGO = nullptr;
    QCheckBox* chkPreformat = nullptr;
    QPushButton* cmdPrint = nullptr;
    ClickableLabel* lblExciseInv = nullptr;
    ClickableLabel* lblExportInv = nullptr;
    ClickableLabel* lblEOU = nullptr;
    ClickableLabel* lblDebitNote = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;

    bool isNewInvoice() const { return m_new; }
    bool isStoredShown() const;

    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void lblGO_Click();
    void lblExciseInv_Click();
    void lblExportInv_Click();
    void lblEOU_Click();
    void lblDebitNote_Click();
    void ComputeInvoiceTotal();
    void SetButtonsByRights();

    // ExportInvoiceSource
    QString invoiceNo() const override;
    QDate invoiceDate() const override;
    QList<int> invoiceRowIds() const override { return m_shown.ids; }
    int customerId() const override;
    QString customerName() const override;
    int altCustomerId() const override;
    QString totalValue() const override;
    int shownRowId() const override;
    QList<Line> invoiceLines() const override;
    Charges invoiceCharges() const override;
    ShownInvoice shownInvoice() const override { return m_shown; }

    // The correspondence of a stored invoice: its number and customer.
    QString correspondenceKey() const override;
    int correspondenceNameId() const override { return m_shown.partyId; }

    QSize sizeHint() const override { return QSize(1060, 700); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    QWidget* nextOnEnter(QObject* from) const;
    void stripRemarkBreaks();

private:
    void buildControls();
    void connectFields();
    void loadCustomers(const QString& where);
    void customerChosen();
    void listOpenChallans(int custId);
    void loadConsignees(int custId, int altCustId);
    void dcListClicked();
    void FillFromSelectedDCs();
    QList<int> selectedChallans() const;
    // The challans' lines with the rates of a new invoice proposed.
    QList<sales::InvoiceLineRow> proposedLines(const QList<int>& ids, bool* ok);
    void showChallanLinesAgain();
    void ClearTaxFields();
    void ClearInvoiceScreen();
    void showTaxes(const sales::InvoiceTaxes& t);
    // The currencies with a rate of the day, and rupees; none chosen.
    void loadCurrencies();
    void showCurrency(int currId);
    void ShowCurrencyValue();
    void appendLines(const QList<sales::InvoiceLineRow>& lines);
    void rowAmount(int row);
    QList<sales::InvoiceLineRow> gridLines() const;
    sales::InvoiceTaxes typedTaxes() const;
    sales::InvoiceHeader typedHeader() const;
    Decimal rateOfTheDay() const;
    bool rupeesChosen() const;
    void OpenInvoiceBrowse();
    void showInvoice(int index);
    // New enabled as the user's rights allow it.
    void offerNew();
    bool showStored(const sales::InvoiceKey& key);
    void setSaveCaption(bool modify);
    bool ValidateInvoice();
    bool CheckNoReceiptsYet(const QString& text);
    bool CheckDuplicateInvoiceNo();
    // The box of a charge field as the save names it ("otherChrg"), through the
    // invoice's one list of charges (sales::chargeFields); nullptr for another field.
    QLineEdit* chargeBox(const QString& field) const;
    // The figures a bill is refused for whatever is done with it, Save, Print or a
    // print popup, as the save refuses them: a charge box holding no number or a
    // figure below 0, with the focus in it; a line's figure that is no number or a
    // discount outside 0 to 100 %, its cell opened. Nothing else on the screen
    // changes. False with the refusal shown.
    bool checkFigures();
    // Asks to save an unsaved invoice before a print command: true when it saved (the
    // command then ends), false when there was nothing to ask or the user declined.
    bool askSaveFirst();
    void interlock(QObject* field);
    // A cess typed (or pasted) without the excise or the LST it is on, or beside CST:
    // told, the focus taken to the box it needs; true when refused.
    bool cessRefused(QObject* field);

    bool m_new = false;
    bool m_filling = false;
    bool m_roundOff = false;
    bool m_oneDcPerInvoice = false;
    int m_debitRight = 0;
    // One entry per invoice (number, customer and financial year), in date and
    // number order; the buttons read it again when pressed.
    bool readBrowse(QList<sales::InvoiceKey>* out, QString* error);
    void browse(BrowseMove move);
    void showNoInvoice();
    void showListEmptied();
    BrowseList<sales::InvoiceKey> m_browse{
        [this](QList<sales::InvoiceKey>* out, QString* error) { return readBrowse(out, error); },
        [](const sales::InvoiceKey& a, const sales::InvoiceKey& b) { return a.sameInvoice(b); }};
    sales::InvoiceOnScreen m_shown;  // the stored invoice shown, as read (no rows: a new one)
    QHash<QString, qint64> m_lineItems;  // "DcInvId:SlNo" of the grid's lines -> ItemId
};

} // namespace velto
