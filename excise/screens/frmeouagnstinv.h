#pragma once
// frmEOUAgnstInv: the export-unit papers of a saved invoice, a modal popup without a
// title bar over the invoice screen. On a sales invoice (source 2) the ARE the firm
// issues and prints and the customer's D-3; on a supplier's invoice (source 1) the
// vendor's ARE, the D-3 the firm issues and prints, and who confirmed it to the
// vendor. The papers live on the invoice's first row; the rights are the invoice
// screen's.
#include "excise/eouinvoicepapers.h"

#include <QDate>
#include <QDialog>
#include <QList>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velto {

class clsProd;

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
    // The row that holds the papers: the first line's.
    int rowId() const { return lines.isEmpty() ? 0 : lines.first().docId; }
};

class frmEOUAgnstInv : public QDialog {
    Q_OBJECT
public:
    frmEOUAgnstInv(clsProd& prod, const EouInvoiceView& invoice, int source, QWidget* parent = nullptr);

    // Open the popup modally over the invoice screen, on a connection of its own.
    static void showModal(handover::PurchaseInvoiceSource& invoice, QWidget* caller);
    static void showModal(handover::ExportInvoiceSource& invoice, QWidget* caller);

    int rightsValue() const { return m_rights; }
    int areType() const { return m_areType; }

    QLabel* lblId = nullptr;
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
    QGroupBox* FrameConfirm = nullptr;
    QComboBox* cmbSentBy = nullptr;
    QDateEdit* dtpD3SentDate = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdModify_Click();
    void cmdAREGenerate_Click();
    void cmdD3Generate_Click();
    void cmdPrintARE_Click();
    void cmdPrintD3_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void chooseKind(int kind);
    void loadPapers();
    void applyRights();
    excise::EouInvoiceTyped typed() const;
    bool printAllowed(const QString& number, const QString& missing);

    clsProd& m_prod;
    EouInvoiceView m_invoice;
    excise::EouInvoice m_kind;
    int m_rowId = 0;
    int m_rights = 0;
    int m_areType = 1;
    bool m_readOk = false;
    excise::EouInvoiceLists m_lists;
    QList<QWidget*> m_enterOrder;
};

} // namespace velto
