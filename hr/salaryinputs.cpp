/*
 * Reads what a month's salary depends on besides its structure, and checks figures typed for it.
 * LoadMonthSources gathers loans, attendance and advances into one MonthSources value, and
 * monthSourcesChange compares two such values read at different times. ComputeLoanDue reads the
 * loans and leaves the arithmetic to loanDueOf, which needs no database. The refusal functions
 * judge only the values they are handed and give an empty text when nothing is wrong.
 */
#include "hr/salaryinputs.h"

#include "core/platform/sql.h"
#include "hr/attendance.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

namespace velto::hr {

bool LoadAttendanceDays(const QSqlDatabase& db, int staffId, int year, int month, AttendanceDays* out, QString* error)
{
    *out = AttendanceDays();
    Sql sql(db, Sql::ConnectionStatements);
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
    // The month is a half-open range of ISO dates compared as text: for December 2024 it runs from
    // 2024-12-01 up to but not including 2025-01-01. A stored value with a time after the date,
    // such as 2024-12-31 18:00, therefore still falls in its month.
    const QDate first(year, month, 1);
    Sql sql(db, Sql::ConnectionStatements);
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

bool LoadLoans(const QSqlDatabase& db, int staffId, QList<LoanAsRead>* out, QString* error)
{
    out->clear();
    Sql sql(db, Sql::ConnectionStatements);
    const bool ok = sql.forEach(QStringLiteral("SELECT LoanId, Amt, NoofMonRec, Balance, substr(DOI, 1, 10) FROM StaffLoan "
                                               "WHERE StaffId = ? ORDER BY LoanId"),
                                {staffId}, [&](const QSqlQuery& q) {
                                    out->append({q.value(0).toInt(), Decimal::fromVariant(q.value(1)),
                                                 Decimal::fromVariant(q.value(2)), Decimal::fromVariant(q.value(3)),
                                                 q.value(4).toString()});
                                });
    if (!ok) {
        out->clear();
        if (error)
            *error = sql.error();
    }
    return ok;
}

LoanDue ComputeLoanDue(const QSqlDatabase& db, int staffId, int year, int month, QString* error)
{
    QList<LoanAsRead> loans;
    if (!LoadLoans(db, staffId, &loans, error))
        return LoanDue();
    return loanDueOf(loans, year, month, error);
}

LoanDue loanDueOf(const QList<LoanAsRead>& loans, int year, int month, QString* error)
{
    LoanDue due;
    const QString first = QDate(year, month, 1).toString(Qt::ISODate);
    Decimal proposal;
    for (const LoanAsRead& l : loans) {
        // The balance takes in each loan, even one issued during this month, so it is summed
        // before the test that admits a loan to the proposal. ISO dates sort as text in date
        // order; an empty issue date sorts before them and so counts as issued earlier.
        due.balance += l.balance;
        if (!(l.balance > Decimal()) || !(l.issued < first))
            continue;
        // For example, a loan of 12000 over 12 months proposes 1000 while 5000 is left, but only
        // 300 once 300 is left.
        const Decimal instalment = l.amt / l.months;
        proposal += instalment < l.balance ? instalment : l.balance;
    }
    due.balance = due.balance.money();
    due.proposal = proposal.money();
    if (!due.balance.isValid() || !due.proposal.isValid()) {
        if (error)
            *error = Decimal::firstRefusal({due.balance, due.proposal});
        return due;
    }
    // With nothing to recover the amount is not editable. ok is set only here, after both figures
    // have proved valid.
    due.editable = !due.proposal.isZero();
    due.ok = true;
    return due;
}

bool LoadMonthSources(const QSqlDatabase& db, int staffId, const QString& staffName, int year, int month,
                      MonthSources* out, QString* error)
{
    *out = MonthSources();
    out->staffName = staffName;
    // A failure skips the remaining reads and leaves out partly filled, so its figures count only
    // when the result is true.
    if (!LoadLoans(db, staffId, &out->loans, error) || !LoadAttendanceDays(db, staffId, year, month, &out->attendance, error))
        return false;
    out->advance = LoadSalaryAdvance(db, staffName, year, month, error);
    return out->advance.isValid();
}

QString monthSourcesChange(const MonthSources& shown, const MonthSources& now)
{
    QStringList what;
    if (!(shown.attendance == now.attendance))
        what << QStringLiteral("the attendance of this month");
    if (!(shown.loans == now.loans))
        what << QStringLiteral("the employee's loans");
    if (!(shown.advance == now.advance))
        what << QStringLiteral("the salary advances paid in this month");
    if (what.isEmpty())
        return QString();
    // Three changes read "the attendance of this month, the employee's loans and the salary
    // advances paid in this month"; a single one stands alone.
    QString text = what.size() == 1 ? what.first()
                                    : what.mid(0, what.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
                                          + what.last();
    text[0] = text[0].toUpper();
    return text + QStringLiteral(" changed meanwhile on another workstation; nothing was saved. The month is shown again "
                                 "as it stands now: check it and save it again.");
}

QString workingDaysRefusal(const Decimal& workingDays, const Decimal& daysPresent, const Decimal& leaveDays,
                           int calendarDays)
{
    // A count in range is accepted without looking at the other boxes. With 30 calendar days, 20
    // present and 2 on leave, typing 31 gives the range message, while typing 0 gives the one
    // about the sum, because 22 exceeds 0.
    if (workingDays > Decimal() && workingDays <= Decimal(calendarDays))
        return QString();
    if (daysPresent + leaveDays > workingDays)
        return QStringLiteral("'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'");
    return QStringLiteral("No. of Working Days in this month should between 1 and  ") + QString::number(calendarDays);
}

DaysRefusal daysRefusal(const Decimal& workingDays, const Decimal& daysPresent, const Decimal& leaveDays, bool presentTyped)
{
    DaysRefusal r;
    // Days present are reset only when that box was the one typed in; otherwise an excess falls on
    // the leave days. With 26 working days, 25 present and 2 on leave make 27, so leave is reset.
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
    // The overtime factor is required only when there are overtime hours to pay.
    if (!in.otHours.isZero() && (!in.otTimes.isValid() || in.otTimes.isZero()))
        return QStringLiteral("Enter the OT times...");
    // Days paid beyond the working days would pay more than the monthly rate.
    if (in.daysPresent + in.leaveDays > in.workingDays)
        return QStringLiteral("'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'");
    return QString();
}

} // namespace velto::hr
