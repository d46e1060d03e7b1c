#pragma once
// frmExcise: the excise invoice print of a saved sales invoice (source 1) or labour
// invoice (source 2). It records when the invoice and the goods left the factory and
// the description of the goods on the invoice's rows, and prints the ticked copies
// of the excise invoice as one document. A modal dialog without a title bar over the
// invoice screen, dragged by its background; the rights are those of the sales
// invoice for both sources.
#include "excise/exciseinvoice.h"
#include "excise/removal.h"
#include "excise/screens/challanpopup.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velto {

class clsProd;
class clsExcelPrint;

namespace handover {
class ExportInvoiceSource;
class LabourInvoiceSource;
}

// The invoice as its screen shows it at the moment of asking.
struct ExciseCallerView {
    int shownRowId = 0;       // the row the screen shows the invoice by
    ShownInvoice shown;       // the saved invoice as the screen read it; no rows: none
    excise::ExciseInvoicePrint screen;  // the screen's fields of the print
};
using ExciseCaller = std::function<ExciseCallerView()>;
ExciseCaller exciseCaller(handover::ExportInvoiceSource& invoice);
ExciseCaller exciseCaller(handover::LabourInvoiceSource& invoice);

class frmExcise : public ChallanPopup {
    Q_OBJECT
public:
    frmExcise(clsProd& prod, excise::ExciseSource source, ExciseCaller caller, QWidget* parent = nullptr);
    ~frmExcise() override;

    // Opens the popup modally over the invoice screen, on a connection of its own.
    static void showModal(excise::ExciseSource source, ExciseCaller caller, QWidget* parentScreen);

    int tickedCopies() const { return m_ticked; }

    QLineEdit* txtInvoiceRemoval = nullptr;
    QLineEdit* txtgoodsRemoval = nullptr;
    QComboBox* cmbTariffClass = nullptr;
    QCheckBox* chkCombined = nullptr;
    QCheckBox* chkOriginl = nullptr;
    QCheckBox* chkDuplicate = nullptr;
    QCheckBox* chkTriplicate = nullptr;
    QCheckBox* chkExtracopy = nullptr;
    QPushButton* cmdMultiReport = nullptr;

public slots:
    void cmdModify_Click();
    void cmdMultiReport_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QCheckBox* copyBox(excise::ExciseCopy c) const { return m_copies[int(c)]; }
    void loadTariffClasses();
    void showDetails();
    bool refuseDate(QLineEdit* box, const QString& emptyText);
    // One copy of the excise invoice, with its caption, filled into the document.
    bool PrintExciseInvoice(clsExcelPrint& into, excise::ExciseCopy copy, const ExciseCallerView& view, int rowsPerPage);

    excise::ExciseSource m_source;
    ExciseCaller m_caller;
    // The invoice the details are stored on, as the invoice screen read it when the
    // popup opened; once a save finds it changed, nothing more is stored from here.
    ShownInvoice m_invoice;
    QCheckBox* m_copies[excise::ExciseCopyCount] = {};
    int m_ticked = 0;
};

} // namespace velto
