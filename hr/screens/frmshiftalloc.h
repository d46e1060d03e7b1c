#pragma once
// The four-week shift plan of the current employees: a shift letter per week and a
// weekly day off, with the date the plan was prepared.
#include "core/ui/screenbase.h"
#include "hr/shiftplan.h"

class QDateEdit;
class QLabel;
class QListWidget;
class QPushButton;

namespace velto {

class FlexGrid;

class frmShiftAlloc : public ScreenBase {
    Q_OBJECT
public:
    enum Column { ColId, ColName, ColWeek1, ColWeek2, ColWeek3, ColWeek4, ColWeeklyOff };
    explicit frmShiftAlloc(QWidget* parent = nullptr);

    FlexGrid* msflex = nullptr;
    QListWidget* lstDays = nullptr;
    QDateEdit* dtpPrepDate = nullptr;
    QLabel* lblDay = nullptr;
    QLabel* lblShfitSTDt = nullptr;
    QLabel* lblShfitSTWK = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    bool ValidateShiftAllocation();
    bool cmdSave_Click();
    void cmdPrint_Click();

protected:
    void onLoad() override;

private:
    void showDateLabels();
    bool weekKey(QKeyEvent* e, int row, int col);
    void matchDay(int row, int col);
    QList<hr::ShiftRow> gridRows() const;
    bool m_readFailed = false;
};

} // namespace velto
