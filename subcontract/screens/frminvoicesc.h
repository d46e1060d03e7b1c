#pragma once
// The sub-contractor's invoice inwards: his bill for the work on goods he brought
// back, over one or more of his goods received notes that a store credit note
// accepted. It browses invoices (not note rows), builds a new one from the notes
// chosen in the sub-contractor's list, edits only the rate and the discount of each
// line, and computes the total as the charges are typed. The records are written by
// SubConInvoices (subcontract/subconinvoice.h) in one transaction.
#include "core/platform/browselist.h"
#include "core/ui/handover.h"
#include "core/ui/screenbase.h"
#include "documents/screens/jobinvoicegrid.h"
#include "subcontract/subconinvoice.h"

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velto {

class FlexGrid;

class frmInvoiceSC : public ScreenBase, public handover::SubConInvoiceSource {
    Q_OBJECT
public:
    explicit frmInvoiceSC(QWidget* parent = nullptr);

    using enum jobinvoice::GridCol;

    QComboBox* cmbSupp = nullptr;
    QListWidget* lstDcNo = nullptr;
    QLineEdit* txtDcInvId = nullptr;
    QLineEdit* txtInvNo = nullptr;
    QDateEdit* dtpInvDate = nullptr;
    QDateTimeEdit* dtpRecDate = nullptr;
    QLineEdit* txtPackForwd = nullptr;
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
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    ClickableLabel* lblCreditNote = nullptr;
    ItemGuide* lblUnitGuide = nullptr;

    bool isModifyMode() const;
    // ---- commands (each checks the rights itself) --------------------------------------
    void cmdNew_Click();
    bool cmdSave_Click();
    bool cmdDelete_Click();
    void cmdMoveFirst_Click();
    void cmdMovePrevious_Click();
    void cmdMoveNext_Click();
    void cmdMoveLast_Click();
    void lblGO_Click();
    void lblCreditNote_Click();
    void SetButtonsByRights();
    // Works the total out from the grid and the boxes and shows it (a double click on
    // the total box does the same).
    void computeTotal();

    // The entry a save writes, from the controls as they stand.
    SubConInvoiceEntry entry() const;

    // SubConInvoiceSource
    int invoiceDcId() const override;
    QString invoiceNo() const override;

    QString correspondenceKey() const override;
    int correspondenceNameId() const override { return suppId(); }
    QSize sizeHint() const override { return QSize(1040, 680); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class jobinvoice::LinesAgain;
    void buildHeader();
    void buildGrid();
    void buildButtons(QBoxLayout* into);
    int suppId() const;
    QString title() const;
    void setMode(bool modify);
    void listsLocked(bool locked);
    void fillSuppliers(bool withUninvoiced);
    void selectSupplier(int suppId);
    void supplierChosen();
    void listOpenGrns();
    void grnChoiceChanged();
    void showHeader(int dcId);
    void addLines(const QList<SubConInvoiceRow>& rows);
    void clearScreen();
    void emptyGrid();
    void reloadBrowse(bool byNumber);
    void showBrowseRow(int pos);
    void showNoInvoice();
    void showListEmptied();
    void browse(BrowseMove move);
    bool validate();
    bool cashFlowRefuses(const QString& message);
    void tellRefusal(const DocOutcome& o, const QString& notDone);
    // The box of a charge by its field (SubConInvoiceEntry::chargeFields); nullptr for another field.
    QLineEdit* chargeBox(const QString& field) const;
    void showGrnLinesAgain();
    void lineAmount(int row);
    void showUnitGuide(int row);
    bool headerKey(QObject* watched, QKeyEvent* e);
    void resetDateLimits();

    bool readBrowseRows(QList<SubConInvoiceBrowseRow>* out, QString* error);
    // A row per invoiced goods received note: in key order, after a Save by number.
    bool m_browseByNumber = false;
    BrowseList<SubConInvoiceBrowseRow> m_browse{
        [this](QList<SubConInvoiceBrowseRow>* out, QString* error) { return readBrowseRows(out, error); },
        sameJobInvoice<SubConInvoiceBrowseRow, &SubConInvoiceBrowseRow::suppId>,
        [](const SubConInvoiceBrowseRow& a, const SubConInvoiceBrowseRow& b) { return a.dcId == b.dcId; }};
    bool m_roundOff = false;
    bool m_oneGrn = false;
    bool m_creditRight = false;
    bool m_filling = false;
    ShownInvoice m_shown;             // the invoice shown, as read (Modify, Delete)
    bool m_noValueShown = false;      // its lines without value shown too (found by number)
    QList<SubConInvoiceRow> m_rows;   // the grid's lines, in grid order
};

} // namespace velto
