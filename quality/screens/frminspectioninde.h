#pragma once
// The final inspection of ten serially numbered pieces: one sheet of a customer's
// item with the challan it went out on, its ten sample columns headed by the
// pieces' serial numbers. Sheets are browsed in key order and found again by a
// piece's serial number within an item.
#include "core/platform/messages.h"
#include "quality/screens/challanscreen.h"
#include "quality/screens/sheetdocument.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;

namespace velto {
namespace quality {
struct InspectionPrint;
}

class frmInspectionInde : public SheetDocumentScreen, public quality::CommonDataControls {
    Q_OBJECT
public:
    explicit frmInspectionInde(QWidget* parent = nullptr);
    ~frmInspectionInde() override;

    QLineEdit* txtSheetno = nullptr;
    QDateTimeEdit* dtpSheetDate = nullptr;
    QComboBox* cmbCust = nullptr;
    QLineEdit* txtvendcode = nullptr;
    QLineEdit* txtSno = nullptr;
    QLineEdit* txtBatchNo = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtPOno = nullptr;
    QLineEdit* txtDCNo = nullptr;
    QDateTimeEdit* dtpDCDate = nullptr;
    QCheckBox* chkLockCOLS = nullptr;
    QComboBox* cmbSrchComp = nullptr;

    void cmbCust_Click();
    void cmbComp_Click();
    quality::InspectionPrint printData();

protected:
    void onLoad() override;
    void onNewDocument() override;
    void showDocument(const Recordset& row) override;
    bool validateDocument() override;
    bool numberTaken(bool adding) override;
    std::unique_ptr<DocumentWrite> makeWrite() override;
    void printDocument() override;
    int findDocument(const QString& text) override;
    void enterOwnGrid() override;
    void onButtonsSet() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    void loadLists() override;

private:
    void loadCustomers();
    void writePieceHeadings();
    void lockChoice(bool locked);
    bool ask(const QString& text, MsgIcon icon, QWidget* focus);
};

} // namespace velto
