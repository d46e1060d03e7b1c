#pragma once
// A salary month kept and undone: the Salary row, the loan recovery spread over the
// employee's loans and the carry-forward staff.payoldbal (net less paid), all in one
// transaction, with the checks another workstation could make stale re-done under
// the write lock. No widgets.
#include "core/platform/decimal.h"
#include "hr/salarycalc.h"
#include "hr/salaryinputs.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::hr {

// The calendar month before and after (January's previous month is December of
// the year before).
struct SalaryMonth {
    int year = 0, month = 0;
    SalaryMonth previous() const { return month == 1 ? SalaryMonth{year - 1, 12} : SalaryMonth{year, month - 1}; }
    SalaryMonth next() const { return month == 12 ? SalaryMonth{year + 1, 1} : SalaryMonth{year, month + 1}; }
    int index() const { return year * 12 + month - 1; }
};

struct SalaryRecord {
    SalaryMonth when;
    int staffId = 0;
    QDate salDate;
    SalaryInput in;     // the structure, days and typed deductions (in.loan: the recovery)
    SalaryResult out;   // as computed from in
    Decimal paid;       // the amount paid out
    Decimal loanBalBefore;  // every loan's balance before this month's recovery
    // The attendance, advances and loans the figures were worked out from, as read
    // (LoadMonthSources); a save without them is refused.
    std::optional<MonthSources> read;
};

struct SalaryWrite {
    QString error;    // nothing was written; log it
    QString refusal;  // a check refused under the lock (told, not logged)
    bool stale = false;  // another workstation saved or deleted the month, or changed the
                         // balance a new month carries forward: show it again
    // The attendance, advances or loans the month was worked out from are no longer
    // those stored (monthSourcesChange): the refusal; show the month again.
    QString changed;
    bool employeeGone = false;  // refusal is for an employee another workstation deleted meanwhile
    bool ok() const { return error.isEmpty() && refusal.isEmpty() && !stale && changed.isEmpty(); }
};

inline const QString SalaryStaleText =
    QStringLiteral("This salary, or the balance it carries forward, was changed on another workstation; it is shown again.");

// True when a month after this one is saved for the employee (any later month, not
// only the next one). *failed when the read failed.
bool laterMonthSaved(const QSqlDatabase& db, int staffId, SalaryMonth when, bool* failed);

// What the month's recovery may draw from: the balances of the loans issued before
// the first of the month, of the loans as the screen read them with the month (the
// save compares those with the loans as they stand now).
Decimal recoverableLoanBalance(const QList<LoanAsRead>& loans, SalaryMonth when);

// The employees employed on the month's last day (joined on or before it, not left
// before it), in StaffId order: the query and its bound values.
QString employeesOfMonthSql();
QVariantList employeesOfMonthParams(SalaryMonth when);

// The month's stored Salary row by column name; *found false when there is none.
// False (and *error) when the read failed.
bool readSalaryRow(const QSqlDatabase& db, int staffId, SalaryMonth when, QVariantMap* row, bool* found, QString* error);
// The employee's carry-forward (0 when empty); invalid after a failed read.
Decimal readPayOldBal(const QSqlDatabase& db, int staffId, QString* error);
// The PF and ESI percentages of the company settings. False after a failed read.
bool readPfEsiPercent(const QSqlDatabase& db, Decimal* pf, Decimal* esi, QString* error);

// The checks before the question of Save and Modify, in their order.
enum class SalaryField { None, Loan, Staff, Basic, SalDate, OtTimes, WorkingDays, Gross, Paid };
struct SalaryCheck {
    QString text;
    bool stop = true;          // stop icon, else information
    SalaryField field = SalaryField::None;
    bool question = false;     // a Yes/No question: Yes lets the save go on
    bool passes() const { return text.isEmpty(); }
};
// daysEmpty: the month has no attendance (the working-days box is empty).
// drawable: what the recovery may draw from (loans issued before the month);
// storedLoan: this month's stored recovery (Modify gives it back first).
SalaryCheck checkSalary(const SalaryRecord& r, bool modify, bool daysEmpty, const Decimal& drawable,
                        const Decimal& storedLoan);

// Saves a new month (modify false) or rewrites a saved one, in one transaction. The
// month's sources are read again inside it and compared with r.read. An employee
// another workstation deleted meanwhile is refused (employeeGone).
SalaryWrite saveSalary(const QSqlDatabase& db, const SalaryRecord& r, bool modify);

// Deletes a saved month: its recovery given back, payoldbal set back to the month's
// old balance. One transaction.
SalaryWrite deleteSalary(const QSqlDatabase& db, int staffId, SalaryMonth when);

} // namespace velto::hr
