#pragma once
// The final inspection of a delivered item by random samples: the report of one
// item of a sales or labour challan, found by choosing the challan and the item
// (one report per kind of challan, challan number and item). Save doubles as
// Modify once the shown report is stored.
#include "core/ui/screenbase.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

namespace quality {
class CommonDataLink;
class InspectionSheet;
struct InspectionPrint;
}

class frmInspection : public ScreenBase {
    Q_OBJECT
public:
    explicit frmInspection(QWidget* parent = nullptr);
    ~frmInspection() override;

    QComboBox* cmbDCtype = nullptr;
    QComboBox* cmbDcNo = nullptr;
    QComboBox* cmbComp = nullptr;
    QLineEdit* txtDCdate = nullptr;
    QLineEdit* txtDCqty = nullptr;
    QLineEdit* txtCust = nullptr;
    QLineEdit* txtPartNo = nullptr;
    QLineEdit* txtInsNo = nullptr;
    QDateEdit* dtpInsDate = nullptr;
    QLineEdit* txtID = nullptr;
    QComboBox* cmbInsBy = nullptr;
    QLineEdit* txtRem = nullptr;
    FlexGrid* msflex = nullptr;
    QListWidget* lstInsCommon = nullptr;
    ClickableLabel* lblLoadInsCommon = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdDelRow = nullptr;

    quality::InspectionSheet& sheet() { return *m_sheet; }
    bool isNewReport() const { return m_new; }

    void cmbDCtype_Click();
    void cmbDcNo_Click();
    void cmbComp_Click();
    void cmdNew_Click();
    bool cmdSave_Click();
    void cmdMoveFirst_Click();
    void lblLoadInsCommon_Click();
    void lstInsCommon_DblClick();
    void cmdPrint_Click();
    quality::InspectionPrint printData();

    QString correspondenceKey() const override;
    QSize sizeHint() const override { return QSize(1000, 640); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setButtons();
    void proposeNumber();
    void clearChallanFields();
    void loadInspectors();
    bool showReport(int id);
    void lockChoice(bool locked);

    std::unique_ptr<quality::InspectionSheet> m_sheet;
    std::unique_ptr<quality::CommonDataLink> m_common;
    bool m_new = true;
    int m_dcId = 0;        // the chosen challan's id
    qint64 m_custId = 0;   // the chosen challan's customer
    int m_shownType = -1;  // the DC type of the shown report
};

} // namespace velto
