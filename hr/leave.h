#pragma once
// The yearly leave allotment (StaffLeaveAcc) and the leave status of a calendar
// year, counted from the day codes of Attendance. No widgets.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

// One calendar year's codes of an employee, month by month (index 0 = January;
// an empty text for a month without a row). False (and *error) when the read failed.
bool readYearCodes(const QSqlDatabase& db, int staffId, int year, QStringList* months, QString* error);

struct LeaveYear {
    int year = 0;
    bool stored = false;  // false: the current year's row added for typing
    Decimal allotted;
    Decimal balance;  // the allotment less the leave taken in the year
};
// The employee's stored years in order, each with its balance; a row of the
// current year (not stored) at the end when the last stored year is another one,
// or alone when none is stored. False (and *error) when a read failed.
bool readLeaveAccount(const QSqlDatabase& db, int staffId, int currentYear, QList<LeaveYear>* out, QString* error);

// Writes the year's allotment (adding the row when missing) with today as its date.
// Refused (field "employee" or "allotted") without an employee, for an allotment
// that is no number or below 0, and for an employee another workstation deleted
// meanwhile; failed when the database fails.
// staffName: the employee as the screen shows him (a refusal names him).
DocOutcome saveAllotment(const QSqlDatabase& db, int staffId, int year, const Decimal& allotted, const QDate& today,
                         const QString& staffName = QString());

// The days present of the employee in a calendar year (P 1, N and M 1/2).
// Invalid when the read failed (*error).
Decimal presentDaysInYear(const QSqlDatabase& db, int staffId, int year, QString* error);

struct LeaveStatus {
    QString desig;
    Decimal allotted;          // 0 without a row
    Decimal leave[12];         // leave taken per month
    Decimal absent[12];        // absence per month
    Decimal totalLeave, totalAbsent;
    Decimal remaining() const { return allotted - totalLeave; }
};
bool readLeaveStatus(const QSqlDatabase& db, int staffId, int year, LeaveStatus* out, QString* error);

} // namespace velto::hr
