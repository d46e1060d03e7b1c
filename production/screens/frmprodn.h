#pragma once
// frmProdn: the production log of one date. Each run names the machine, operator,
// customer and item (picked from one shared list), its From and To times (or a
// shift), the minutes stopped per stoppage type, the pieces produced and rejected,
// and its targets and efficiencies, computed as the inputs change and stored as
// shown (or as typed over). The browse set is the date's runs. F5 lists the
// operators without a run on the date; "Update Daily" opens the heads' efficiency.
// The records are ProductionLog's (production/prodlog.h).
#include "core/platform/browselist.h"
#include "core/ui/screenbase.h"
#include "production/prodlog.h"
#include "production/prodsettings.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace velto {

class FlexGrid;

class frmProdn : public ScreenBase {
    Q_OBJECT
public:
    explicit frmProdn(QWidget* parent = nullptr);

    // What "Update Daily" opens, given the log date (the heads' efficiency).
    static std::function<void(QWidget* caller, const QDate& day)>& headsOpener();
    // The time popup; tests put a recorder here instead of the modal dialog.
    static std::function<void(QWidget* caller, const QDate& day, const QString& machine)>& timePopup();

    QDateEdit* dtpLog = nullptr;
    QRadioButton* optA = nullptr;
    QRadioButton* optB = nullptr;
    QRadioButton* optC = nullptr;
    QRadioButton* OptD = nullptr;
    QRadioButton* optN = nullptr;
    QDateTimeEdit* dtpFrom = nullptr;
    QDateTimeEdit* dtpTo = nullptr;
    QLabel* lblHrs = nullptr;
    QLineEdit* txtMach = nullptr;
    QLineEdit* txtOper = nullptr;
    QLineEdit* txtCust = nullptr;
    QLineEdit* txtItem = nullptr;
    QListWidget* lstView = nullptr;
    QLabel* lblCycleTime = nullptr;
    FlexGrid* msflex = nullptr;
    QLineEdit* txtFullTargQty = nullptr;
    QLineEdit* txtTargQty = nullptr;
    QLineEdit* txtQty = nullptr;
    QLineEdit* txtRejQty = nullptr;
    QLineEdit* txtMachIdleTime = nullptr;
    QLabel* lblWorkEff = nullptr;
    QLabel* lblBonusEff = nullptr;
    QComboBox* cmbRejReason = nullptr;
    QComboBox* cmbCategory = nullptr;
    QTextEdit* rtbRem = nullptr;
    QListWidget* lstPndgStaff = nullptr;
    ClickableLabel* lblUpdateEff_Boss = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdMoveFirst = nullptr;
    QPushButton* cmdMovePrevious = nullptr;
    QPushButton* cmdMoveNext = nullptr;
    QPushButton* cmdMoveLast = nullptr;
    QPushButton* cmdExit = nullptr;

    void cmdNew_Click();
    bool cmdSave_Click() { return saveRun(false); }
    bool cmdModify_Click() { return saveRun(true); }
    bool cmdDelete_Click();
    void move(int where);  // 0 first, 1 previous, 2 next, 3 last
    void setLogDate(const QDate& day);

    int shownSlNo() const { return m_slNo; }
    bool entering() const { return m_entering; }
    // The entry as Save and Modify pass it on.
    ProdRunEntry entry() const;

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildLayout();
    void setButtonsByRights();
    void ShowDayOrNew();
    bool LoadDayProductionLogs();
    void LoadStoppageTypes();
    void LoadRejectionCategories();
    void ClearProductionLogEntry();
    void ShowProductionLog();
    void pickShift(Shift s);
    void refreshHours();
    void fillList(QLineEdit* box);
    void MatchTypedListEntry(QLineEdit* box);
    void itemDecision();
    void computeTargets();
    void computeWorkEfficiency();
    void stoppageChanged();
    void quantityChanged();
    bool saveRun(bool modify);
    bool enterKey(QObject* watched);

    // The stoppage types as last read: the grid's rows when the log opened, their
    // percentages again at every computation of the targets.
    QList<StoppageType> m_types;
    bool m_typesRead = false;
    bool readRuns(QList<int>* out, QString* error);
    // The date's runs in browse order; the buttons read them again when pressed.
    BrowseList<int> m_runs{[this](QList<int>* out, QString* error) { return readRuns(out, error); }};
    int m_slNo = 0;
    bool m_entering = false;
    bool m_showing = false;
    QLineEdit* m_listBox = nullptr;  // whose list lstView holds
    Decimal m_cycleTime;
    int m_listFilledFor = 0;
};

} // namespace velto
