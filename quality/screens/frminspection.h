#pragma once
// The final inspection of a delivered item by random samples: the report of one
// item of a sales or labour challan, found by choosing the challan and the item
// (one report per kind of challan, challan number and item). Save doubles as
// Modify once the shown report is stored.
#include "quality/screens/challaninspection.h"
#include "quality/screens/challanscreen.h"

namespace velto {

namespace quality {
struct InspectionPrint;
}

class frmInspection : public ChallanInspection, public quality::CommonDataControls {
    Q_OBJECT
public:
    explicit frmInspection(QWidget* parent = nullptr);
    ~frmInspection() override;

    QLineEdit* txtCust = nullptr;

    bool isNewReport() const { return m_new; }

    void cmbDCtype_Click();
    void cmbDcNo_Click() override;
    void cmbComp_Click() override;
    void cmdNew_Click() override;
    bool cmdSave_Click() override;
    void cmdMoveFirst_Click();
    quality::InspectionPrint printData() override;

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void setButtons() override;
    bool showReport(int id) override;
    std::optional<QString> proposedNo() override;
    void focusRefused(const QString& field) override;
    void clearParty() override;

private:
    // After a save refused because the challan's quantity changed meanwhile.
    void showChallanQtyAgain();

    qint64 m_custId = 0;   // the chosen challan's customer
    int m_shownType = -1;  // the DC type of the shown report
    bool m_noChallans = false;  // the chosen kind has no challan to report on
};

} // namespace velto
