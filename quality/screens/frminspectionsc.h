#pragma once
// The inspection of an item of a sub-contractor's goods received note: the report
// of one item of one receipt, found by choosing the receipt's challan and the item
// (one report per challan number, sub-contractor and item). Save doubles as
// Modify once the shown report is stored; there is no deletion and no browsing.
#include "core/ui/screenbase.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace velto {

class FlexGrid;

namespace quality {
class InspectionSheet;
struct InspectionPrint;
}

class frmInspectionSC : public ScreenBase {
    Q_OBJECT
public:
    explicit frmInspectionSC(QWidget* parent = nullptr);
    ~frmInspectionSC() override;

    QComboBox* cmbDCtype = nullptr;
    QComboBox* cmbDcNo = nullptr;
    QComboBox* cmbComp = nullptr;
    QLineEdit* txtDCdate = nullptr;
    QLineEdit* txtSupp = nullptr;
    QLineEdit* txtPartNo = nullptr;
    QLineEdit* txtDCqty = nullptr;
    QLineEdit* txtRejQty = nullptr;
    QLineEdit* txtInsNo = nullptr;
    QDateEdit* dtpInsDate = nullptr;
    QLineEdit* txtID = nullptr;
    QComboBox* cmbInsBy = nullptr;
    QLineEdit* txtRem = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    QPushButton* cmdDelRow = nullptr;

    quality::InspectionSheet& sheet() { return *m_sheet; }

    void cmbDcNo_Click();
    void cmbComp_Click();
    void cmdNew_Click();
    bool cmdSave_Click();
    void cmdPrint_Click();
    quality::InspectionPrint printData();

    QString correspondenceKey() const override;
    int correspondenceNameId() const override { return int(m_suppId); }
    QSize sizeHint() const override { return QSize(1000, 640); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setButtons();
    void proposeNumber();
    void clearReceiptFields();
    void loadInspectors();
    bool showReport(int id);
    void lockChoice(bool locked);
    void rejectedChanged();

    std::unique_ptr<quality::InspectionSheet> m_sheet;
    bool m_new = true;
    int m_dcId = 0;       // the chosen receipt
    qint64 m_suppId = 0;  // its sub-contractor
};

} // namespace velto
