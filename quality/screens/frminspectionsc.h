#pragma once
// The inspection of an item of a sub-contractor's goods received note: the report
// of one item of one receipt, found by choosing the receipt's challan and the item
// (one report per challan number, sub-contractor and item). Save doubles as
// Modify once the shown report is stored; there is no deletion and no browsing.
#include "quality/screens/challaninspection.h"

namespace velto {

namespace quality {
struct InspectionPrint;
}

class frmInspectionSC : public ChallanInspection {
    Q_OBJECT
public:
    explicit frmInspectionSC(QWidget* parent = nullptr);
    ~frmInspectionSC() override;

    QLineEdit* txtSupp = nullptr;
    QLineEdit* txtRejQty = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;

    void cmbDcNo_Click() override;
    void cmbComp_Click() override;
    void cmdNew_Click() override;
    bool cmdSave_Click() override;
    quality::InspectionPrint printData() override;

    int correspondenceNameId() const override { return int(m_suppId); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void setButtons() override;
    bool showReport(int id) override;
    std::optional<QString> proposedNo() override;
    void focusRefused(const QString& field) override;
    void clearParty() override;

private:
    void rejectedChanged();

    qint64 m_suppId = 0;  // the chosen receipt's sub-contractor
};

} // namespace velto
