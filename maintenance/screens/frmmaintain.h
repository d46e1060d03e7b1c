#pragma once
// frmMaintain: the maintenance schedule of every machine for one kind of periodic
// maintenance. The grid always shows every machine; Save writes the chosen kind's
// schedule of all of them at once.
#include "core/ui/screenbase.h"

class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmMaintain : public ScreenBase {
    Q_OBJECT
public:
    explicit frmMaintain(QWidget* parent = nullptr);
    static QString formName() { return QStringLiteral("frmMaintain"); }

    // Grid columns: the machine name, the schedule text, the day or month, and the
    // machine's id (hidden).
    enum Col { ColName = 0, ColText = 1, ColNumber = 2, ColMachId = 3 };

    QListWidget* lstTypes = nullptr;
    QLabel* lblhelp = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdModify = nullptr;
    QPushButton* cmdExit = nullptr;

    // The chosen kind (its MainId); 0 when none.
    int selectedType() const;
    // The choice of a kind: the limit line, the headers and the kind's schedules.
    void lstTypes_Click();
    void LoadScheduleOfType();
    // True when every row may be saved; otherwise the refusal has been shown and the
    // editor put on the offending cell.
    bool CheckScheduleGrid();
    bool cmdModify_Click();

    QSize sizeHint() const override { return QSize(960, 560); }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The schedule column takes the room the name and day columns leave.
    void fitScheduleColumn();
    void setHeaders(int kind);
    void enableSave();
    bool m_machines = false;
    bool m_readOk = false;         // the machines were read
    bool m_schedulesRead = false;  // the chosen kind's schedules were read
};

} // namespace velto
