#include "hr/salaryinputs.h"

#include "core/platform/sql.h"
#include "hr/attendance.h"

#include <QDate>
#include <QSqlQuery>

namespace velto::hr {

bool LoadAttendanceDays(const QSqlDatabase& db, int staffId, int year, int month, AttendanceDays* out, QString* error)
{
    *out = AttendanceDays();
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT LDetail, OtDetail FROM Attendance WHERE Year = ? AND MonthId = ? "
                                               "AND StaffId = ?"),
                                {year, month, staffId}, [&](const QSqlQuery& q) {
                                    const QString codes = q.value(0).toString();
                                    out->found = true;
                                    out->daysPresent = daysPresent(codes) + Decimal(CountHolidayMarks(codes));
                                    out->leaveDays = leaveDays(codes);
                                    out->otHours = overtimeHours(q.value(1).toString());
                                    out->workingDays = Decimal(QDate(year, month, 1).daysInMonth());
                                });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

Decimal LoadSalaryAdvance(const QSqlDatabase& db, const QString& staffName, int year, int month, QString* error)
{
    const QDate first(year, month, 1);
    Sql sql(db);
    const QVariant sum = sql.scalar(QStringLiteral("SELECT SUM(Amt) FROM FundTrans WHERE IsExpense = 1 AND P_R_A = 1 "
                                                   "AND ExpIncId = 2 AND trim(PartyName) = ? COLLATE NOCASE AND DateT >= ? AND DateT < ?"),
                                    {staffName.trimmed(), first.toString(Qt::ISODate),
                                     first.addMonths(1).toString(Qt::ISODate)});
    if (sql.failed()) {
        if (error)
            *error = sql.error();
        return Decimal::invalid();
    }
    return Decimal::fromVariant(sum).money();
}

LoanDue ComputeLoanDue(const QSqlDatabase& db, int staffId, int year, int month, QString* error)
{
    LoanDue due;
    const QString first = QDate(year, month, 1).toString(Qt::ISODate);
    Sql sql(db);
    Decimal proposal;
    const bool ok = sql.forEach(QStringLiteral("SELECT Amt, NoofMonRec, Balance, substr(DOI, 1, 10) FROM StaffLoan "
                                               "WHERE StaffId = ?"),
                                {staffId}, [&](const QSqlQuery& q) {
                                    const Decimal balance = Decimal::fromVariant(q.value(2));
                                    due.balance += balance;
                                    if (!(balance > Decimal()) || !(q.value(3).toString() < first))
                                        return;
                                    const Decimal instalment = Decimal::fromVariant(q.value(0)) / Decimal::fromVariant(q.value(1));
                                    proposal += instalment < balance ? instalment : balance;
                                });
    if (!ok) {
        if (error)
            *error = sql.error();
        return due;
    }
    due.balance = due.balance.money();
    due.proposal = proposal.money();
    if (!due.balance.isValid() || !due.proposal.isValid()) {
        if (error)
            *error = Decimal::firstRefusal({due.balance, due.proposal});
        return due;
    }
    due.editable = !due.proposal.isZero();
    due.ok = true;
    return due;
}

QString workingDaysRefusal(const Decimal& workingDays, const Decimal& daysPresent, const Decimal& leaveDays,
                           int calendarDays)
{
    if (workingDays > Decimal() && workingDays <= Decimal(calendarDays))
        return QString();
    if (daysPresent + leaveDays > workingDays)
        return QStringLiteral("'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'");
    return QStringLiteral("No. of Working Days in this month should between 1 and  ") + QString::number(calendarDays);
}

DaysRefusal daysRefusal(const Decimal& workingDays, const Decimal& daysPresent, const Decimal& leaveDays, bool presentTyped)
{
    DaysRefusal r;
    if (presentTyped && daysPresent > workingDays) {
        r.text = QStringLiteral("No. of Working Days should not exceed ") + workingDays.toPlainString();
        r.resetPresent = true;
    } else if (daysPresent + leaveDays > workingDays) {
        r.text = QStringLiteral("Sum of DaysPresent and LeaveDays should not exceed the Total Working Days");
        r.resetLeave = true;
    }
    return r;
}

QString calculateRefusal(const SalaryInput& in)
{
    if (!in.workingDays.isValid() || in.workingDays.isZero())
        return QStringLiteral("Without attendance Entry... Salary cannot be made!!!");
    if (!in.basic.isValid() || in.basic.isZero())
        return QStringLiteral("Enter the Basic Salary...");
    if (!in.otHours.isZero() && (!in.otTimes.isValid() || in.otTimes.isZero()))
        return QStringLiteral("Enter the OT times...");
    // Days paid beyond the working days would pay more than the monthly rate.
    if (in.daysPresent + in.leaveDays > in.workingDays)
        return QStringLiteral("'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'");
    return QString();
}

} // namespace velto::hr
