#pragma once
// The four-week shift plan of the current employees: a shift letter per week and
// a weekly day off on each staff row (W1-W4, WOFF), and the plan's preparation date
// (Misc.ShiftPrepDate). No widgets.
#include "core/platform/docsave.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

// The shift letters a week may hold.
inline const QString ShiftLetters = QStringLiteral("ABCG");

// The full name of weekday n (1 Monday ... 7 Sunday) in the workstation's language
// (the default locale): the one source of the weekly-off cell, its pick list, the
// weekday label and the exact-name test, so a stored plan always reads back.
QString weekdayName(int n);
// The number (1-7) of the day whose full name is exactly the text; 0 when none.
int weekdayNumber(const QString& text);
// The first day whose name begins with the text, ignoring case and surrounding
// blanks; 0 for a blank text or none.
int weekdayStartingWith(const QString& text);

// The plan's weeks start on the Monday on or before the preparation date.
QDate shiftStartDate(const QDate& prepDate);
// The week of the year the date lies in, weeks starting on Sunday and week 1
// holding 1 January.
int sundayWeekNumber(const QDate& date);

struct ShiftRow {
    int staffId = 0;
    QString name;
    QString weeks[4];  // trimmed letters, empty for none
    int weeklyOff = 0; // 1-7, 0 none
};
struct ShiftPlan {
    QList<ShiftRow> rows;  // current employees by name
    QDate prepDate;        // invalid when none is stored
    bool companyRow = false;
};
bool readShiftPlan(const QSqlDatabase& db, ShiftPlan* out, QString* error);

// The first row whose plan is not complete: week 1 missing, a gap before a later
// week, or no weekly day off.
struct ShiftRefusal {
    int row = -1;   // index in the rows; -1 when the plan may be saved
    int week = 0;   // 1-4: the week cell named; 0: the weekly-off cell
    QString text;
    bool ok() const { return text.isEmpty(); }
};
ShiftRefusal checkShiftPlan(const QList<ShiftRow>& rows);

// Writes every row's plan and, when Misc has its row, the preparation date, in one
// transaction. *dateStored tells whether the date was written. Refused (line: the
// row) for a week that holds no shift letter, and (field "employee") for an employee
// another workstation deleted meanwhile; failed when the database fails. Nothing is
// written unless done.
DocOutcome saveShiftPlan(const QSqlDatabase& db, const QList<ShiftRow>& rows, const QDate& prepDate, bool* dateStored);

} // namespace velto::hr
