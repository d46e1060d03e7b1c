#pragma once
// frmEOUAgnstInv: the export-unit papers of a saved invoice, a modal popup without a
// title bar over the invoice screen. On a sales invoice (source 2) the ARE the firm
// issues and prints and the customer's D-3; on a supplier's invoice (source 1) the
// vendor's ARE, the D-3 the firm issues and prints, and who confirmed it to the
// vendor. The papers live on the invoice's first row; the rights are the invoice
// screen's.
#include "excise/eouinvoicepapers.h"
#include "excise/screens/eoupopup.h"

#include <QDate>
#include <QList>

class QRadioButton;

namespace velto {

namespace handover {
class ExportInvoiceSource;
class PurchaseInvoiceSource;
}

// The invoice as its screen shows it, for the papers and their prints.
struct EouInvoiceView {
    QString partyName, invoiceNo;
    QDate invoiceDate;
    struct Line {
        int docId = 0;  // the line's challan (DcInvId) or goods received note (PurchId)
        QString slNo, particulars, qty, rate, discount;
    };
    QList<Line> lines;
    // The saved invoice as the screen read it; no rows: none.
    ShownInvoice shown;
    // The row that holds the papers: the first line's.
    int rowId() const { return lines.isEmpty() ? 0 : lines.first().docId; }
};

class frmEOUAgnstInv : public EouPopup {
    Q_OBJECT
public:
    frmEOUAgnstInv(clsProd& prod, const EouInvoiceView& invoice, int source, QWidget* parent = nullptr);

    // Open the popup modally over the invoice screen, on a connection of its own.
    static void showModal(handover::PurchaseInvoiceSource& invoice, QWidget* caller);
    static void showModal(handover::ExportInvoiceSource& invoice, QWidget* caller);

    int areType() const { return m_areType; }

    QGroupBox* FrameARE = nullptr;
    QRadioButton* Opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    QRadioButton* opt3 = nullptr;
    QRadioButton* Opt4 = nullptr;
    QLineEdit* txtARE = nullptr;
    QDateEdit* dtpAREDate = nullptr;
    QComboBox* cmbAREAuthorisedSign = nullptr;
    QPushButton* cmdAREGenerate = nullptr;
    QPushButton* cmdPrintARE = nullptr;
    QGroupBox* FrameD3 = nullptr;
    QLineEdit* txtD3No = nullptr;
    QDateEdit* dtpD3Date = nullptr;
    QComboBox* cmbD3AuthorisedSign = nullptr;
    QPushButton* cmdD3Generate = nullptr;
    QPushButton* cmdPrintD3 = nullptr;
    QDateEdit* dtpD3SentDate = nullptr;

public slots:
    void cmdModify_Click();
    void cmdAREGenerate_Click();
    void cmdD3Generate_Click();
    void cmdPrintARE_Click();
    void cmdPrintD3_Click();

private:
    void chooseKind(int kind);
    void loadPapers();
    excise::EouInvoiceTyped typed() const;

    EouInvoiceView m_invoice;
    excise::EouInvoice m_kind;
    // The invoice the papers are stored on (its first row, m_rowId), as the invoice
    // screen read it; once a save finds it changed, nothing more is saved from here.
    ShownInvoice m_shown;
    int m_rowId = 0;
    int m_areType = 1;
    excise::EouInvoiceLists m_lists;
};

} // namespace velto
