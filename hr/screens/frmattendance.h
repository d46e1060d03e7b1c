#pragma once
// The month's attendance: a day code and the overtime hours of every listed
// employee for every open day, and the month's holidays. Each employee has a code
// row and, below it, an overtime row.
#include "core/ui/screenbase.h"
#include "hr/attendance.h"

#include <QColor>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velto {

class FlexGrid;

class frmAttendance : public ScreenBase {
    Q_OBJECT
public:
    enum Column { ColSl, ColStaffId, ColName, ColDay1 };
    static inline const QColor DayHeaderColor = QColor(0xE0, 0xE0, 0xE0);
    static inline const QColor HolidayHeaderColor = QColor(Qt::red);

    explicit frmAttendance(QWidget* parent = nullptr);

    QLineEdit* txtYear = nullptr;
    QListWidget* lstMonth = nullptr;
    QLabel* lblMonth = nullptr;
    QListWidget* lstHoliday = nullptr;
    QLabel* lblday[7] = {};
    QLabel* lblLegend = nullptr;
    FlexGrid* msflex = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The leave status of an employee for a year (F5 on a code row); tests replace it.
    using LeaveStatusOpener = std::function<void(int staffId, const QString& name, int year, QWidget* caller)>;
    static LeaveStatusOpener& leaveStatusOpener();

    void lstMonth_Click();
    bool cmdSave_Click();
    void cmdPrint_Click();
    // A double click on an open day's column: "P" for every employee.
    void fillPresent(int col);
    // The key typed on a grid cell, as the editor receives it.
    void gridKey(int row, int col, int key, const QString& text);
    void showLeaveStatus();

    int openDays() const { return m_facts.lastOpenDay; }
    int monthDays() const { return m_facts.days; }
    bool readFailed() const { return m_readFailed; }
    bool hasChanges() const { return m_changed; }
    // The background and text colour of a day's header cell.
    QColor dayHeaderBack(int day) const;
    QColor dayHeaderFore(int day) const;

protected:
    void onLoad() override;
    bool functionKey(int key) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int year(bool* ok = nullptr) const;
    int month() const;
    void yearChanged();
    void listMonthEmployees();
    // Takes the employee's two rows out of the grid (he is gone) and puts the focus
    // on the row in their place.
    void dropEmployee(int staffId);
    void rebuildHolidayList();
    void loadAttendanceMonth();
    void holidayChanged(QListWidgetItem* item);
    void paintDayHeader(int day, bool holiday);
    void paintOvertimeRows();
    void applyButtons();
    void moveNext(int row, int col);
    bool isCodeRow(int row) const { return row >= 1 && row % 2 == 1; }
    bool isDayCol(int col) const { return col >= ColDay1 && col < ColDay1 + m_facts.lastOpenDay; }

    hr::MonthFacts m_facts;
    bool m_readFailed = false;
    // The month shown holds edits not yet saved (since it was read or saved).
    bool m_changed = false;
    QList<hr::ListedEmployee> m_staff;
};

} // namespace velto
