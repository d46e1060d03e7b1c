#pragma once
// frmMaintainPro: the maintenance done. For the day chosen on the calendar the grid
// marks, per machine, the kinds of maintenance that fall due; the user marks which
// were carried out and saves them.
#include "core/ui/screenbase.h"

#include <QDate>
#include <QHash>
#include <QSet>

class QCalendarWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmMaintainPro : public ScreenBase {
    Q_OBJECT
public:
    explicit frmMaintainPro(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmMaintainPro"); }

    // Grid columns: the machine name, then per kind k (1 to 6) its type cell at
    // 2k - 1 and its done cell at 2k; the machine's id is kept in the last, hidden one.
    static int typeCol(int kind) { return 2 * kind - 1; }
    static int doneCol(int kind) { return 2 * kind; }
    enum { ColMachId = 13 };

    QCalendarWidget* MonthView1 = nullptr;
    QLabel* lblCurrDate = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QLabel* lbl4 = nullptr;
    QLabel* lbl5 = nullptr;
    QLabel* lbl6 = nullptr;
    QLabel* Label1 = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

    QDate chosenDate() const { return m_date; }
    // The marks of the grid for the day (unsaved done cells are dropped).
    void MarkDueMaintenance(const QDate& day);
    void ClearMaintenanceMarks();
    void MarkDoneMaintenance();
    bool isDueCell(int row, int kind) const { return m_due.contains({row, kind}); }
    bool changed() const { return m_changed; }
    // A click on a cell of the grid.
    void msflex_Click(int row, int col);
    bool cmdModify_Click();

    QSize sizeHint() const override { return QSize(900, 600); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void toggle(int row, int kind);
    void enableSave();
    // Takes the machine's row out of the grid (it is gone) and puts the focus there.
    void dropMachine(int machId);
    QHash<int, int> rowsByMachine() const;  // grid row by machine id

    QDate m_date;
    QSet<QPair<int, int>> m_due;  // (grid row, kind)
    bool m_changed = false;
    bool m_machines = false;
    bool m_readOk = false;
};

} // namespace velto
