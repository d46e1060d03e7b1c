/*
 * Stores, changes and deletes an employee's salary month, keeping three things in step: the Salary
 * row, the balance carried forward in staff.payoldbal and the loan recoveries. checkSalary judges
 * a record without the database, while saveSalary checks it again against what is stored before
 * writing. Saving and deleting each run in one transaction, and their early returns leave before
 * the commit. Months form a chain through payoldbal, so a month can change only while no later one
 * is saved. The result tells apart a refusal for the user, a technical error and a screen that is
 * out of date.
 */
#include "hr/salarysave.h"

#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "hr/loanrecovery.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace velto::hr {

namespace {

const QString LockedText = QStringLiteral("A later month of this employee is saved: this month can no longer change.");
const QString SettingsChangedText =
    QStringLiteral("The PF and ESI percentages of the company settings are not those this salary was worked out with. "
                   "Close the salary screen and open it again.");

QVariant money(const Decimal& d) { return d.money().toVariant(); }
// An invalid value is stored as 0. Unlike money(), this does not round, so day counts and rates
// keep their digits.
QVariant number(const Decimal& d) { return d.isValid() ? d.toVariant() : QVariant(0); }
QVariant yesNo(bool b) { return b ? 1 : 0; }

// Every column the save writes but LoanDedId and LoanBalB4, in the order of
// salaryValues (the statements are made once from these).
const QStringList& salaryColumnNames()
{
    // The names are bound to values by position alone: a column added, removed or moved here needs
    // the same change at the same place in salaryValues, or later values land in the wrong
    // columns.
    static const QStringList names{
        QStringLiteral("SalDate"), QStringLiteral("RowId"), QStringLiteral("IsDAtoPF"), QStringLiteral("Dept"),
        QStringLiteral("DaysPresent"), QStringLiteral("WorkingDays"), QStringLiteral("LeaveDays"),
        QStringLiteral("OT"), QStringLiteral("Basic"), QStringLiteral("DA"), QStringLiteral("IsOTunderBasic"),
        QStringLiteral("OT_times_now"), QStringLiteral("IsAttBonus"), QStringLiteral("AttBonus"),
        QStringLiteral("IsHRAperc"), QStringLiteral("HRA"), QStringLiteral("IsConveyDayFix"),
        QStringLiteral("Conveyance"), QStringLiteral("MedicalAllow"), QStringLiteral("SplAllow"),
        QStringLiteral("MiscEarning"), QStringLiteral("otherAllow"), QStringLiteral("TotalEarnings"),
        QStringLiteral("IsPF"), QStringLiteral("IsESI"), QStringLiteral("IsPT"), QStringLiteral("TDS"),
        QStringLiteral("Society"), QStringLiteral("Insurance"), QStringLiteral("SalAdvance"),
        QStringLiteral("Fines"), QStringLiteral("DamageLoss"), QStringLiteral("OtherDed"),
        QStringLiteral("LoanAmtDed"), QStringLiteral("TotalDed"), QStringLiteral("NetPay"), QStringLiteral("oldBal"),
        QStringLiteral("PaidAmt"), QStringLiteral("EarnedBasic"), QStringLiteral("EarnedDA"),
        QStringLiteral("EarnedHRA"), QStringLiteral("EarnedConveyance"), QStringLiteral("EarnedAttBonus"),
        QStringLiteral("EarnedSplAllow"), QStringLiteral("EarnedOT"), QStringLiteral("EarnedESI"),
        QStringLiteral("EarnedPF"), QStringLiteral("PT")
    };
    return names;
}

// Inputs are stored beside the results worked out from them, such as hra in HRA and earnings[2] in
// EarnedHRA. earnings[4] is passed over, since no column here takes it. SalDate is written day
// first, unlike the ISO text the other dates are compared as, so it can't be compared as text in
// date order.
QVariantList salaryValues(const SalaryRecord& r, const QString& dept)
{
    const SalaryInput& in = r.in;
    const SalaryResult& o = r.out;
    return {
        r.salDate.toString(QStringLiteral("dd/MM/yyyy")),  // SalDate
        1,  // RowId
        yesNo(in.daInPf),  // IsDAtoPF
        dept,  // Dept
        number(in.daysPresent),  // DaysPresent
        number(in.workingDays),  // WorkingDays
        number(in.leaveDays),  // LeaveDays
        number(in.otHours),  // OT
        number(in.basic),  // Basic
        number(in.da),  // DA
        yesNo(in.otTimesBasic),  // IsOTunderBasic
        number(in.otTimes),  // OT_times_now
        yesNo(in.attendanceBonus),  // IsAttBonus
        number(in.attendanceBonusAmount),  // AttBonus
        yesNo(in.hraPerDay),  // IsHRAperc
        number(in.hra),  // HRA
        yesNo(in.conveyancePerDay),  // IsConveyDayFix
        number(in.conveyance),  // Conveyance
        number(in.medical),  // MedicalAllow
        number(in.special),  // SplAllow
        number(in.miscEarning),  // MiscEarning
        number(in.otherAllowance),  // otherAllow
        money(o.gross),  // TotalEarnings
        yesNo(in.pf),  // IsPF
        yesNo(in.esi),  // IsESI
        yesNo(in.pt),  // IsPT
        number(in.tds),  // TDS
        number(in.society),  // Society
        number(in.insurance),  // Insurance
        number(in.advance),  // SalAdvance
        number(in.fines),  // Fines
        number(in.damage),  // DamageLoss
        number(in.otherDeduction),  // OtherDed
        money(in.loan),  // LoanAmtDed
        money(o.totalDeductions),  // TotalDed
        money(o.net),  // NetPay
        money(in.oldBalance),  // oldBal
        money(r.paid),  // PaidAmt
        money(o.earnings[0]),  // EarnedBasic
        money(o.earnings[1]),  // EarnedDA
        money(o.earnings[2]),  // EarnedHRA
        money(o.earnings[3]),  // EarnedConveyance
        money(o.earnings[5]),  // EarnedAttBonus
        money(o.earnings[6]),  // EarnedSplAllow
        money(o.earnings[7]),  // EarnedOT
        money(o.deductions[0]),  // EarnedESI
        money(o.deductions[1]),  // EarnedPF
        money(o.deductions[2]),  // PT
    };
}

// The leading space lets this follow a statement directly; its three placeholders take the values
// of key() in the same order.
const QString KeyWhere = QStringLiteral(" WHERE SalYear = ? AND SalMonth = ? AND StaffId = ?");

QVariantList key(int staffId, SalaryMonth m) { return {m.year, m.month, staffId}; }

// The saved month's LoanDedId and old balance; *found false when there is no row.
bool storedMonth(Sql& sql, int staffId, SalaryMonth m, bool* found, int* loanDedId, Decimal* oldBal)
{
    *found = false;
    const bool ok = sql.forEach(QStringLiteral("SELECT LoanDedId, oldBal FROM Salary") + KeyWhere, key(staffId, m),
                                [&](const QSqlQuery& q) {
                                    *found = true;
                                    *loanDedId = q.value(0).toInt();
                                    *oldBal = Decimal::fromVariant(q.value(1));
                                });
    return ok;
}

} // namespace

// An employee is listed when he joined by the last day of the month and had not left before it.
// For June 2024, someone who joined on 30 June is listed and someone who left on 15 June is not.
// Both placeholders take that last day, which is why employeesOfMonthParams returns it twice.
QString employeesOfMonthSql()
{
    return QStringLiteral("SELECT StaffId, StaffName FROM staff WHERE substr(DOJ, 1, 10) <= ? AND (DOL IS NULL "
                          "OR TRIM(DOL) = '' OR substr(DOL, 1, 10) >= ?) ORDER BY StaffId");
}

QVariantList employeesOfMonthParams(SalaryMonth when)
{
    const QDate first(when.year, when.month, 1);
    const QString last = first.addDays(first.daysInMonth() - 1).toString(Qt::ISODate);
    return {last, last};
}

bool readSalaryRow(const QSqlDatabase& db, int staffId, SalaryMonth when, QVariantMap* row, bool* found, QString* error)
{
    row->clear();
    *found = false;
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT * FROM Salary") + KeyWhere, key(staffId, when), [&](const QSqlQuery& q) {
        *found = true;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row->insert(rec.fieldName(i), rec.value(i));
    });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

// A NULL balance counts as zero, while a failed read gives an invalid Decimal. Callers must test
// isValid(), or a failure would pass for an amount.
Decimal readPayOldBal(const QSqlDatabase& db, int staffId, QString* error)
{
    Sql sql(db, Sql::ConnectionStatements);
    const QVariant v = sql.scalar(QStringLiteral("SELECT payoldbal FROM staff WHERE StaffId = ?"), {staffId});
    if (sql.failed()) {
        if (error)
            *error = sql.error();
        return Decimal::invalid();
    }
    return v.isNull() ? Decimal() : Decimal::fromVariant(v);
}

// Both percentages start at zero, so an empty Misc table gives 0 % and still succeeds. After a
// failure they may also be zero, so only the return value shows whether they may be used.
bool readPfEsiPercent(const QSqlDatabase& db, Decimal* pf, Decimal* esi, QString* error)
{
    Sql sql(db, Sql::ConnectionStatements);
    *pf = *esi = Decimal();
    const bool ok = sql.forEach(QStringLiteral("SELECT PF, ESI FROM Misc"), {}, [&](const QSqlQuery& q) {
        // A setting left empty is 0 %.
        *pf = q.value(0).isNull() ? Decimal() : Decimal::fromVariant(q.value(0));
        *esi = q.value(1).isNull() ? Decimal() : Decimal::fromVariant(q.value(1));
    });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

// Only the first finding is reported, so the order of the tests decides what the user sees. For a
// saved month the loan limit includes what that month already recovered: with 2000 drawable and
// 500 stored, 2400 passes on a change but is refused for a new month.
SalaryCheck checkSalary(const SalaryRecord& r, bool modify, bool daysEmpty, const Decimal& drawable,
                        const Decimal& storedLoan)
{
    SalaryCheck c;
    const SalaryInput& in = r.in;
    const Decimal loan = in.loan.money();
    if (modify ? loan > drawable + storedLoan : loan > drawable) {
        c.text = modify ? QStringLiteral("Your Loan deduction Exceeding Loan Amount...")
                        : QStringLiteral("Your Loan deduction exceeds the Balance...");
        c.stop = false;
        c.field = SalaryField::Loan;
        return c;
    }
    if (r.staffId <= 0) {
        c.text = QStringLiteral("Select a Employee Name..... ");
        c.stop = false;
        c.field = SalaryField::Staff;
        return c;
    }
    if (!in.basic.isValid() || in.basic.isZero()) {
        c.text = QStringLiteral("Enter the valid Basic Salary .....");
        c.field = SalaryField::Basic;
        return c;
    }
    // Any date from the 28th on passes, including one in a later month: for June 2024, 27 June is
    // refused while 28 June and 5 July pass. Every month has a 28th, so the limit is a valid date
    // in February too.
    if (!r.salDate.isValid() || r.salDate < QDate(r.when.year, r.when.month, 28)) {
        c.text = QStringLiteral("Check Your Salary Date.....");
        c.field = SalaryField::SalDate;
        return c;
    }
    if (!in.otHours.isZero() && (!in.otTimes.isValid() || in.otTimes.isZero())) {
        c.text = QStringLiteral("Enter the OverTime.....");
        c.field = SalaryField::OtTimes;
        return c;
    }
    if (daysEmpty) {
        c.text = QStringLiteral("Check with your Salary Month and Year.....");
        return c;
    }
    // Days paid beyond the working days would pay more than the monthly rate.
    if (in.daysPresent + in.leaveDays > in.workingDays) {
        c.text = QStringLiteral("'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'");
        c.field = SalaryField::WorkingDays;
        return c;
    }
    if (!r.out.computed) {
        c.text = r.out.refusal.isEmpty() ? QStringLiteral("The salary is not computed.") : r.out.refusal;
        return c;
    }
    // The net already has the loan taken off, so adding the two gives the largest recovery that
    // keeps it from going negative: a loan of 3000 with a net of -500 allows 2500.
    if (r.out.net.isNegative()) {
        c.text = QStringLiteral("Reduce the Loan deductions !!!\n\nMax. Loan deductions can be Rs. ")
            + (loan + r.out.net).toString(2);
        c.field = SalaryField::Loan;
        return c;
    }
    if (r.out.gross.isZero()) {
        c.text = QStringLiteral("Gross salary is Zero!!!");
        c.stop = false;
        c.field = SalaryField::Gross;
        return c;
    }
    // This is a question rather than a refusal: on yes, saveSalary carries the whole net into
    // payoldbal.
    if (r.paid.isZero()) {
        c.text = QStringLiteral("Since \"Paid Amount\" is Zero!!!  This Nett salary will be c/f to next month Salary.\n\n"
                                "If it is OK, press 'YES'  (OR) press NO to change the \"Paid Amount\"   ");
        c.stop = false;
        c.field = SalaryField::Paid;
        c.question = true;
    }
    return c;
}

bool laterMonthSaved(const QSqlDatabase& db, int staffId, SalaryMonth when, bool* failed)
{
    Sql sql(db, Sql::ConnectionStatements);
    // Counting in months makes the comparison hold across the year end: December 2024 is 24300 and
    // January 2025 is 24301. False may also mean that the read failed, so callers look at *failed
    // as well before going on.
    const bool later = sql.exists(QStringLiteral("SELECT 1 FROM Salary WHERE StaffId = ? AND SalYear * 12 + SalMonth > ?"),
                                  {staffId, when.year * 12 + when.month});
    if (failed)
        *failed = sql.failed();
    return later;
}

Decimal recoverableLoanBalance(const QList<LoanAsRead>& loans, SalaryMonth when)
{
    const QString first = QDate(when.year, when.month, 1).toString(Qt::ISODate);
    Decimal total;
    for (const LoanAsRead& l : loans)
        if (l.balance > Decimal() && l.issued < first)
            total += l.balance.money();
    return total;
}

// The steps run from checks to writes: the stored state is compared with what the screen showed,
// then the loans are changed, then the Salary row, then the carried balance. Modify replaces an
// existing row, and otherwise a new one is inserted. Success is an empty result, so each failing
// path has to set one of its fields.
SalaryWrite saveSalary(const QSqlDatabase& db, const SalaryRecord& r, bool modify)
{
    SalaryWrite out;
    if (!r.out.computed) {
        out.refusal = r.out.refusal.isEmpty() ? QStringLiteral("The salary is not computed.") : r.out.refusal;
        return out;
    }
    Tx tx(db);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    // The employee as he is now: one deleted on another workstation takes no salary.
    if (const DocOutcome o = refuseMissingMasters(
            db, {NamedMaster{QStringLiteral("staff"), r.staffId, r.read ? r.read->staffName : QString()}});
        !o.ok()) {
        (o.refusedToUser() ? out.refusal : out.error) = o.text;
        // Set only when the check refused the employee, not when the check itself failed.
        out.employeeGone = o.refusedToUser();
        return out;
    }
    Sql sql(db, Sql::ConnectionStatements);
    bool found = false;
    int oldDedId = 0;
    Decimal oldBal;
    if (!storedMonth(sql, r.staffId, r.when, &found, &oldDedId, &oldBal)) {
        out.error = sql.error();
        return out;
    }
    // Two workstations may show one employee's month: the first save wins.
    if (found != modify) {
        // Either a new month has been saved by someone else already, or the month to be modified
        // has been deleted.
        out.stale = true;
        return out;
    }
    // A new month carries forward the employee's balance as it is now: an earlier
    // month saved, modified or deleted meanwhile has changed what the screen showed.
    if (!modify) {
        QString error;
        const Decimal carried = readPayOldBal(db, r.staffId, &error);
        if (!carried.isValid()) {
            out.error = error;
            return out;
        }
        if (carried.money() != r.in.oldBalance.money()) {
            out.stale = true;
            return out;
        }
    }
    // The attendance, advances and loans as they stand now: the days, the advance and
    // the loan balance stored, and the recovery spread, are what was worked out from them.
    if (!r.read) {
        out.error = QStringLiteral("The month's attendance, advances and loans were not read with its figures.");
        return out;
    }
    MonthSources now;
    QString sourcesError;
    // This has to come before ReverseLoanDeduction. The loan balances are part of the comparison,
    // and giving this month's recovery back first would make them differ from those shown. The
    // name is the one shown with the month, so the advances are looked up the same way both times.
    if (!LoadMonthSources(db, r.staffId, r.read->staffName, r.when.year, r.when.month, &now, &sourcesError)) {
        out.error = sourcesError;
        return out;
    }
    out.changed = monthSourcesChange(*r.read, now);
    if (!out.changed.isEmpty())
        return out;
    // The PF and ESI percentages as the company settings hold them now: a month
    // worked out with others (settings that could not be read gave 0 %, or were
    // changed since the screen read them) would store wrong deductions.
    Decimal pf, esi;
    QString settingsError;
    if (!readPfEsiPercent(db, &pf, &esi, &settingsError)) {
        out.error = settingsError;
        return out;
    }
    SalaryInput current = r.in;
    current.pfPercent = pf;
    current.esiPercent = esi;
    // Only the percentages differ from the input of the first calculation, so comparing ESI (0)
    // and PF (1) is enough. A changed percentage that leaves both amounts as they were, as it may
    // for an employee without PF, does not stop the save.
    const SalaryResult again = ComputeSalary(current);
    if (!again.computed || again.deductions[0] != r.out.deductions[0] || again.deductions[1] != r.out.deductions[1]) {
        out.refusal = SettingsChangedText;
        return out;
    }
    bool failed = false;
    if (laterMonthSaved(db, r.staffId, r.when, &failed) || failed) {
        if (failed)
            out.error = QStringLiteral("The later months could not be read.");
        else
            out.refusal = LockedText;
        return out;
    }
    if (modify) {
        const QString why = ReverseLoanDeduction(db, oldDedId);
        if (!why.isEmpty()) {
            out.error = why;
            return out;
        }
    }
    // The recovery is spread first, so the row is written once with its deduction
    // id; a month without recovery leaves LoanDedId as it was. It may only draw on
    // loans issued before the month, after this month's own earlier recovery was
    // given back: the spread refuses more than they hold.
    const Decimal recovery = r.in.loan.money();
    int dedId = 0;
    if (recovery > Decimal()) {
        // A modified month keeps its deduction id: an unchanged Modify changes nothing.
        const LoanRecovery spread =
            DistributeLoanDeduction(db, r.staffId, r.when.year, r.when.month, recovery, 1, modify ? oldDedId : 0);
        // Asking for more than the loans hold is the user's to correct and becomes a refusal;
        // other failures of the spread are errors. By now a modified month's old recovery is
        // already reversed, so returning without a commit matters.
        if (spread.exceeds) {
            out.refusal = modify ? QStringLiteral("Your Loan deduction Exceeding Loan Amount...")
                                 : QStringLiteral("Your Loan deduction exceeds the Balance...");
            return out;
        }
        if (!spread.ok()) {
            out.error = spread.error;
            return out;
        }
        dedId = spread.loanDedId;
    }
    // The row keeps the department as it is at the time of saving; modifying an old month
    // therefore stores the current one.
    const QString dept = sql.scalar(QStringLiteral("SELECT Dept FROM staff WHERE StaffId = ?"), {r.staffId}).toString();
    if (sql.failed()) {
        out.error = sql.error();
        return out;
    }
    QVariantList values = salaryValues(r, dept);
    // The id must directly follow the values of salaryValues, because both statements with
    // LoanDedId name it right after those columns.
    if (dedId > 0)
        values << dedId;
    if (modify) {
        // Joining with " = ?, " puts a placeholder after each name but the last, which the
        // template supplies. LoanBalB4 appears in neither form, so a modified month keeps the loan
        // balance noted when it was first saved.
        static const QString update[2] = {
            QStringLiteral("UPDATE Salary SET %1 = ?").arg(salaryColumnNames().join(QStringLiteral(" = ?, "))) + KeyWhere,
            QStringLiteral("UPDATE Salary SET %1 = ?, LoanDedId = ?").arg(salaryColumnNames().join(QStringLiteral(" = ?, ")))
                + KeyWhere};
        if (!sql.exec(update[dedId > 0], values + key(r.staffId, r.when))) {
            out.error = sql.error();
            return out;
        }
        if (sql.rowsAffected() != 1) {
            out.stale = true;
            return out;
        }
    } else {
        auto insertSql = [](bool withDedId) {
            QStringList names = salaryColumnNames();
            if (withDedId)
                names << QStringLiteral("LoanDedId");
            names << QStringLiteral("LoanBalB4") << QStringLiteral("SalYear") << QStringLiteral("SalMonth")
                  << QStringLiteral("StaffId");
            return QStringLiteral("INSERT INTO Salary (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), placeholders(int(names.size())));
        };
        static const QString insert[2] = {insertSql(false), insertSql(true)};
        // These follow the order in which insertSql adds its names: LoanBalB4, year, month,
        // employee.
        values << money(r.loanBalBefore) << r.when.year << r.when.month << r.staffId;
        if (!sql.exec(insert[dedId > 0], values)) {
            out.error = sql.error();
            return out;
        }
    }
    // What was not paid out is carried forward: a net of 12500 with 12000 paid leaves 500, and
    // paying more than the net leaves a negative balance. The next new month must start from this
    // figure, or its save is reported as stale.
    if (!sql.exec(QStringLiteral("UPDATE staff SET payoldbal = ? WHERE StaffId = ?"),
                  {(r.out.net - r.paid).money().toVariant(), r.staffId})) {
        out.error = sql.error();
        return out;
    }
    if (sql.rowsAffected() != 1) {
        out.error = QStringLiteral("The employee %1 is no longer stored.").arg(r.staffId);
        return out;
    }
    if (!tx.commit())
        out.error = tx.error().isEmpty() ? QStringLiteral("The salary was not stored.") : tx.error();
    return out;
}

// Undoes what saveSalary did to the three places: the loans get their recovery back, payoldbal
// returns to the balance the month started from, and the row goes. The deduction id and old
// balance exist only in that row, so they are read before it is deleted.
SalaryWrite deleteSalary(const QSqlDatabase& db, int staffId, SalaryMonth when)
{
    SalaryWrite out;
    Tx tx(db);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    Sql sql(db);
    bool found = false;
    int dedId = 0;
    Decimal oldBal;
    if (!storedMonth(sql, staffId, when, &found, &dedId, &oldBal)) {
        out.error = sql.error();
        return out;
    }
    if (!found) {
        out.stale = true;
        return out;
    }
    bool failed = false;
    // Restoring the old balance is right only for the latest month; with a later one saved,
    // payoldbal already belongs to that month.
    if (laterMonthSaved(db, staffId, when, &failed) || failed) {
        if (failed)
            out.error = QStringLiteral("The later months could not be read.");
        else
            out.refusal = QStringLiteral("You Cannot Delete this Salary!!!");
        return out;
    }
    // The steps form a chain: why holds the first failure, and the steps after it are skipped.
    QString why = ReverseLoanDeduction(db, dedId);
    if (why.isEmpty() && !sql.exec(QStringLiteral("UPDATE staff SET payoldbal = ? WHERE StaffId = ?"),
                                   {oldBal.money().toVariant(), staffId}))
        why = sql.error();
    if (why.isEmpty() && !sql.exec(QStringLiteral("DELETE FROM Salary") + KeyWhere, key(staffId, when)))
        why = sql.error();
    // The count belongs to the DELETE, the last statement run. No deleted row means the screen is
    // out of date, which is reported through stale with an empty error.
    if (why.isEmpty() && sql.rowsAffected() != 1)
        out.stale = true;
    if (!why.isEmpty() || out.stale) {
        out.error = why;
        return out;
    }
    // The fallback text keeps a failed commit from looking like success when the transaction gives
    // no message.
    if (!tx.commit())
        out.error = tx.error().isEmpty() ? QStringLiteral("The salary was not deleted.") : tx.error();
    return out;
}

} // namespace velto::hr
