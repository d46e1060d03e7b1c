#pragma once
// frmExports: the shipping particulars of a saved tax invoice for exported goods,
// written on every challan row the invoice covers, and the invoice's three export
// prints. A modal dialog without a title bar over the invoice screen; the rights are
// the invoice screen's, the screen lock its own.
#include "sales/exportpapers.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace velto {

class clsProd;

namespace handover {
class ExportInvoiceSource;
}

class frmExports : public QDialog {
    Q_OBJECT
public:
    frmExports(clsProd& prod, handover::ExportInvoiceSource& invoice, QWidget* parent = nullptr);
    ~frmExports() override;

    // Opens the dialog modally over the invoice screen, on a connection of its own
    // (the opener the invoice screen calls).
    static void showModal(handover::ExportInvoiceSource& invoice, QWidget* caller);

    int rightsValue() const { return m_rights; }

    QLineEdit* txtInvNoDt = nullptr;
    QComboBox* cmbOrigin = nullptr;
    QComboBox* cmbDest = nullptr;
    QComboBox* cmbPreCarry = nullptr;
    QComboBox* cmbPreCarryReceipt = nullptr;
    QComboBox* cmbFlightNo = nullptr;
    QComboBox* cmbLoad = nullptr;
    QComboBox* cmbDischarge = nullptr;
    QComboBox* cmbFinalDest = nullptr;
    QLineEdit* txtGross = nullptr;
    QLineEdit* txtNett = nullptr;
    QPlainTextEdit* txtPkgDet = nullptr;
    QRadioButton* OptExpInv = nullptr;
    QRadioButton* optShipBill = nullptr;
    QRadioButton* optPackSlip = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

public slots:
    void cmdModify_Click();
    void cmdPrint_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QComboBox* box(sales::ExportField f) const { return m_boxes[int(f)]; }
    void fillExportLists();
    void showExportDetails();
    void setExportButtons();
    sales::ExportParticulars particulars() const;
    void printChosen();
    // A weight box that cannot be stored or printed: told, and the box given the focus.
    bool weightsRefused();

    clsProd& m_prod;
    handover::ExportInvoiceSource& m_invoice;
    // The invoice the particulars are written on, as the invoice screen read it when
    // the dialog opened; once a save finds it changed, nothing more is saved from here.
    ShownInvoice m_shown;
    QComboBox* m_boxes[sales::ExportFieldCount] = {};
    QList<QWidget*> m_enterOrder;
    int m_rights = 0;
    int m_screenId = 0;
};

} // namespace velto
