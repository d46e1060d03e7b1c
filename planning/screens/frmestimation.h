#pragma once
// The cost estimation screen: prices a part (an item, by its drawing number) for a
// customer from its raw material on a rectangular and a round bar, its process
// hours and the overheads, margin and risk; estimates are browsed, created,
// modified, deleted and printed.
#include "core/ui/screenbase.h"
#include "planning/estimate.h"

#include <QHash>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velto {

class FlexGrid;

class frmEstimation : public ScreenBase {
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
    QPushButton *cmdNew, *cmdSave, *cmdModify, *cmdDelete, *cmdFirst, *cmdPrev, *cmdNext, *cmdLast, *cmdPrint, *cmdclose;
    QLabel* lblCorres = nullptr;

    void cmdNew_Click();
    void cmdSave_Click();
    void cmdModify_Click();
    void cmdDelete_Click();
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdPrint_Click();
    void cmbCust_Click(int index);
    void cmbDwgno_Click(int index);
    void CalcEstimate();
    // The shown estimate's id (0 when none is shown).
    int shownId() const { return m_shownId; }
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
    bool gridKey(QKeyEvent* k);
    void rowAmount(int row);

    void SetFlex();
    void fillProcesses();
    void fillDrawingList();
    void reset(bool keepCustomer);
    void setButtonsByRights();
    void showEstimate(int id);
    bool readBrowse();
    void showAt(int pos);
    bool ValidateEstimate();
    void SaveEstimate();
    planning::EstimateRecord fromBoxes();
    void printShown();

    QList<int> m_ids;   // the browse, by id
    int m_pos = -1;
    int m_shownId = 0;
    bool m_linesFailed = false;
    bool m_showing = false;
    QHash<int, QString> m_masterRates;  // ProcID -> the process master's hourly rate
};

} // namespace velto
