#pragma once
// The cost estimation screen: prices a part (an item, by its drawing number) for a
// customer from its raw material on a rectangular and a round bar, its process
// hours and the overheads, margin and risk; estimates are browsed, created,
// modified, deleted and printed.
#include "planning/estimate.h"
#include "planning/screens/planbrowsescreen.h"

#include <QHash>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velto {

class FlexGrid;

class frmEstimation : public PlanBrowseScreen {
    Q_OBJECT
public:
    explicit frmEstimation(QWidget* parent = nullptr);
    ~frmEstimation() override;

    QLineEdit *txtId, *txtSno, *txtPartname, *txtQty, *txtRef, *txtDate, *txtCust, *txtTypeofWork;
    QLineEdit *txtMtlsqr, *txtFnsize, *txtRmth, *txtRmwd, *txtRmlen, *txtDen, *txtRmkg, *txtRmrate, *txtRmcost;
    QLineEdit *txtMtlrnd, *txtFn_size, *txtRmdia, *txtRm_len, *txtDensity, *txtRm_kg, *txtRm_rate, *txtRm_cost;
    QLineEdit *txtRMTotal, *txtConv, *txtTotalcost, *txtOverp, *txtMarp, *txtRiskp, *txtOver, *txtMar, *txtRisk, *txtGrand;
    QComboBox* cmbCust = nullptr;
    QComboBox* cmbDwgno = nullptr;
    QComboBox* cmbAssembly = nullptr;
    QRadioButton* optItem = nullptr;
    QRadioButton* OptAssembly = nullptr;
    FlexGrid* grid = nullptr;
    // The browse and Close buttons under this screen's own names.
    QPushButton *cmdFirst = nullptr, *cmdPrev = nullptr, *cmdNext = nullptr, *cmdLast = nullptr, *cmdclose = nullptr;
    QLabel* lblCorres = nullptr;

    void cmdNew_Click() override;
    void cmdSave_Click() override;
    void cmdModify_Click() override;
    void cmdDelete_Click() override;
    void cmdFirst_Click() { cmdMoveFirst_Click(); }
    void cmdPrev_Click() { cmdMovePrevious_Click(); }
    void cmdNext_Click() { cmdMoveNext_Click(); }
    void cmdLast_Click() { cmdMoveLast_Click(); }
    void cmdPrint_Click() override;
    void cmbCust_Click(int index);
    void cmbDwgno_Click(int index);
    void CalcEstimate();
    QSize sizeHint() const override { return QSize(1000, 660); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    QString correspondenceKey() const override;
    int correspondenceNameId() const override;

private:
    struct FieldKey;
    static const QList<FieldKey>& fieldKeys();
    const FieldKey* fieldKey(QObject* box) const;
    QWidget* boxNamed(const QString& name) const;
    bool fieldKeyPress(QObject* box, QKeyEvent* k);
    void leftBox(QObject* box);
    bool EditFlex(QKeyEvent* k);
    // The Hrs. cell is reached anew (a click, a key, focus): its figure is replaced by
    // the next digit typed, not added to.
    void hrsReached() { m_hrsTypedRow = -1; }
    void rowAmount(int row);
    // The customer pick's fill: the customer's name and contact.
    void customerChosen(int index);

    void SetFlex();
    void fillProcesses();
    void fillDrawingList();
    void reset(bool keepCustomer);
    void setButtonsByRights() override;
    void showStored(int id) override;
    void showNothingStored() override;
    void newOrNone();
    void clearToNew();
    void showEstimate(int id);
    bool readBrowse();
    std::optional<QList<int>> storedIds() override;
    bool ValidateEstimate();
    void SaveEstimate();
    planning::EstimateRecord fromBoxes();
    void printShown();

    bool m_showing = false;
    bool m_assembliesFilled = false;  // the Assembly list is filled on its first click
    QHash<int, QString> m_masterRates;  // ProcID -> the process master's hourly rate
    // The Hrs. cell the keys are typing a figure into, and what they left there; any
    // other row, or a cell whose text changed since (an estimate shown), is reached anew.
    int m_hrsTypedRow = -1;
    QString m_hrsTyped;
};

} // namespace velto
