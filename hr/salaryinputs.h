#pragma once
// What the salary of a month reads besides its structure: the month's days from
// the attendance, the salary advances paid in the month (the cash-flow ledger), the
// loans' balance and the recovery they propose; and the checks of the day boxes and
// of Calculate. A failed read is never "nothing stored": it gives no figures. No widgets.
#include "core/platform/decimal.h"
#include "hr/salarycalc.h"

#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

struct AttendanceDays {
    bool found = false;  // false: the month has no attendance row (empty boxes)
    Decimal workingDays, daysPresent, leaveDays, otHours;
    bool operator==(const AttendanceDays&) const = default;
};
// Days present count each holiday ("H") as present; working days are the month's
// calendar days. False (and *error) when the read failed.
bool LoadAttendanceDays(const QSqlDatabase& db, int staffId, int year, int month, AttendanceDays* out, QString* error);

// The month's salary-advance payments to the employee (the expense head 2, paid),
// found by name (trimmed, letter case ignored) and dated in the month. Invalid when
// the read failed (*error).
Decimal LoadSalaryAdvance(const QSqlDatabase& db, const QString& staffName, int year, int month, QString* error);

struct LoanDue {
    bool ok = false;    // false: a read failed (*error), no figures
    Decimal balance;    // every loan's balance
    Decimal proposal;   // the month's recovery, to paise
    bool editable = false;
};
// One of the employee's loans as the month reads it.
struct LoanAsRead {
    int loanId = 0;
    Decimal amt, months, balance;
    QString issued;  // the date of issue, yyyy-MM-dd
    bool operator==(const LoanAsRead&) const = default;
};
// The employee's loans in LoanId order. False (and *error) when the read failed.
bool LoadLoans(const QSqlDatabase& db, int staffId, QList<LoanAsRead>* out, QString* error);
// The proposal: each loan issued before the first of the month with a balance gives
// the smaller of its instalment and its balance.
LoanDue ComputeLoanDue(const QSqlDatabase& db, int staffId, int year, int month, QString* error);
LoanDue loanDueOf(const QList<LoanAsRead>& loans, int year, int month, QString* error);

// What a month's figures are worked out from besides its structure, as read when the
// month is shown: the attendance, the advances paid in the month (found by the name
// the employee is listed under) and the loans. The save reads them again under the
// write lock: another workstation may have saved the attendance, corrected a loan or
// paid an advance since, and the month would then store what no longer stands.
struct MonthSources {
    QString staffName;
    AttendanceDays attendance;
    Decimal advance;
    QList<LoanAsRead> loans;
};
// False (and *error) when a read failed: then there are no figures.
bool LoadMonthSources(const QSqlDatabase& db, int staffId, const QString& staffName, int year, int month,
                      MonthSources* out, QString* error);
// The refusal of a save whose sources are no longer those shown (naming what
// changed); empty when they are the same. The days boxes are not compared: the clerk
// may type over them.
QString monthSourcesChange(const MonthSources& shown, const MonthSources& now);

// The check of a working-days box as typed: empty when the days may stand, else the
// message (the box then goes back to the calendar days).
QString workingDaysRefusal(const Decimal& workingDays, const Decimal& daysPresent, const Decimal& leaveDays,
                           int calendarDays);
// The checks of a days-present or leave-days box: the message, and which box is reset.
struct DaysRefusal {
    QString text;
    bool resetPresent = false;  // days present back to the working days
    bool resetLeave = false;    // leave days back to 0
};
DaysRefusal daysRefusal(const Decimal& workingDays, const Decimal& daysPresent, const Decimal& leaveDays,
                        bool presentTyped);
// The refusals of Calculate (and of Save), in order; empty when the month may be computed.
QString calculateRefusal(const SalaryInput& in);

} // namespace velto::hr
