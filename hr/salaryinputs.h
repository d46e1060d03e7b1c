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
// The proposal: each loan issued before the first of the month with a balance gives
// the smaller of its instalment and its balance.
LoanDue ComputeLoanDue(const QSqlDatabase& db, int staffId, int year, int month, QString* error);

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
