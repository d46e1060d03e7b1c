/*
 * Keeps the yearly leave allotment of an employee and works out leave, absence and presence for a
 * year from the attendance codes. readYearCodes is the common source: the account, the days
 * present and the status each take its twelve month texts and count them with the functions of
 * hr/attendance. No balance is stored; it is worked out anew at each read, so a changed attendance
 * month shows up without any update here. Only saveAllotment writes, in a transaction of its own.
 */
#include "hr/leave.h"

#include "core/platform/dates.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "hr/attendance.h"

#include <QSqlQuery>
#include <QStringList>

namespace velto::hr {

// The list has twelve entries even when the read fails or finds no rows, so callers can index it
// by month.
bool readYearCodes(const QSqlDatabase& db, int staffId, int year, QStringList* months, QString* error)
{
    *months = QStringList(12, QString());
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT MonthId, LDetail FROM Attendance WHERE Year = ? AND StaffId = ?"),
                                {year, staffId}, [&](const QSqlQuery& q) {
                                    const int m = q.value(0).toInt();
                                    // A month number outside 1 to 12 would index past the list, so
                                    // such a row is skipped.
                                    if (m >= 1 && m <= 12)
                                        (*months)[m - 1] = q.value(1).toString();
                                });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

bool readLeaveAccount(const QSqlDatabase& db, int staffId, int currentYear, QList<LeaveYear>* out, QString* error)
{
    out->clear();
    Sql sql(db);
    // The years are gathered here first and reach *out only when every read has succeeded; after a
    // failure the caller has an empty list.
    QList<LeaveYear> years;
    if (!sql.forEach(QStringLiteral("SELECT LeaveYear, LeaveAlloted FROM StaffLeaveAcc WHERE StaffId = ? ORDER BY LeaveYear"),
                     {staffId}, [&](const QSqlQuery& q) {
                         LeaveYear y;
                         y.year = q.value(0).toInt();
                         y.stored = true;
                         y.allotted = Decimal::fromVariant(q.value(1));
                         years << y;
                     })) {
        if (error)
            *error = sql.error();
        return false;
    }
    for (LeaveYear& y : years) {
        QStringList months;
        if (!readYearCodes(db, staffId, y.year, &months, error))
            return false;
        Decimal taken;
        for (const QString& m : months)
            taken += leaveDays(m);
        // May fall below 0: 12 days allotted and 13.5 taken give -1.5.
        y.balance = y.allotted - taken;
    }
    // The query sorts by year, so last() is the latest stored year. The row added here keeps
    // stored false and zero amounts.
    if (years.isEmpty() || years.last().year != currentYear) {
        LeaveYear now;
        now.year = currentYear;
        years << now;
    }
    *out = years;
    return true;
}

DocOutcome saveAllotment(const QSqlDatabase& db, int staffId, int year, const Decimal& allotted, const QDate& today,
                         const QString& staffName)
{
    if (staffId <= 0)
        return DocOutcome::refused(QStringLiteral("Select a Employee Name..... "), -1, QStringLiteral("employee"));
    // Tested before the sign, so that text which is no number is refused with the Decimal's own
    // reason.
    if (!allotted.isValid())
        return DocOutcome::refused(allotted.refusal(), -1, QStringLiteral("allotted"));
    if (allotted.isNegative())
        return DocOutcome::refused(QStringLiteral("The leave allotted cannot be below 0."), -1, QStringLiteral("allotted"));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The employee as he is now: one deleted on another workstation takes no allotment.
    if (const DocOutcome o = refuseMissingMasters(db, {NamedMaster{QStringLiteral("staff"), staffId, staffName, -1,
                                                                   QStringLiteral("employee")}});
        !o.ok())
        return o;
    Sql sql(db);
    // Rounded once here, so that the update and the insert store the same two-place value.
    const QVariant days = allotted.rounded(2).toVariant();
    const QString date = storedDayText(today);
    if (!sql.exec(QStringLiteral("UPDATE StaffLeaveAcc SET LeaveAlloted = ?, LastAllotedDate = ? "
                                 "WHERE StaffId = ? AND LeaveYear = ?"),
                  {days, date, staffId, year}))
        return DocOutcome::failed(sql.error());
    // No row was updated, so the year has no allotment yet and gets its first one.
    if (sql.rowsAffected() == 0
        && !sql.exec(QStringLiteral("INSERT INTO StaffLeaveAcc (StaffId, LeaveYear, LeaveAlloted, LastAllotedDate) "
                                    "VALUES (?, ?, ?, ?)"),
                     {staffId, year, days, date}))
        return DocOutcome::failed(sql.error());
    if (!tx.commit())
        return DocOutcome::failed(tx.error().isEmpty() ? QStringLiteral("The leave allotment was not stored.") : tx.error());
    return DocOutcome::done(staffId);
}

// An employee without attendance gives 0; only a failed read gives an invalid result, so callers
// must test for that before using the number.
Decimal presentDaysInYear(const QSqlDatabase& db, int staffId, int year, QString* error)
{
    QStringList months;
    if (!readYearCodes(db, staffId, year, &months, error))
        return Decimal::invalid();
    Decimal total;
    for (const QString& m : months)
        total += daysPresent(m);
    return total;
}

bool readLeaveStatus(const QSqlDatabase& db, int staffId, int year, LeaveStatus* out, QString* error)
{
    *out = LeaveStatus();
    Sql sql(db);
    const QVariant desig = sql.scalar(QStringLiteral("SELECT Desig FROM staff WHERE StaffId = ?"), {staffId});
    // Not run after a failed first query, so sql.error() still tells of that failure.
    const QVariant allot = sql.failed() ? QVariant()
                                        : sql.scalar(QStringLiteral("SELECT LeaveAlloted FROM StaffLeaveAcc "
                                                                    "WHERE StaffId = ? AND LeaveYear = ?"),
                                                     {staffId, year});
    if (sql.failed()) {
        if (error)
            *error = sql.error();
        return false;
    }
    out->desig = desig.toString().trimmed();
    out->allotted = Decimal::fromVariant(allot);
    QStringList months;
    // A failure here leaves desig and allotted already filled in *out, so the result must be
    // checked before any of it is shown.
    if (!readYearCodes(db, staffId, year, &months, error))
        return false;
    // Both counts come from the same text, so a month such as "LMNA" gives 1.5 days of leave and
    // 1.5 of absence.
    for (int m = 0; m < 12; ++m) {
        out->leave[m] = leaveDays(months.at(m));
        out->absent[m] = absentDays(months.at(m));
        out->totalLeave += out->leave[m];
        out->totalAbsent += out->absent[m];
    }
    return true;
}

} // namespace velto::hr
