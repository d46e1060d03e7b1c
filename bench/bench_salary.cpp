// The salary of a month worked out for 500 employees: each employee's attendance,
// advances, loans and the tax slabs read, then the salary computed, beside the same
// reads done directly with prepared statements. Target: within 2 times.
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "core/platform/sql.h"
#include "hr/ptslabs.h"
#include "hr/salarycalc.h"
#include "hr/salaryinputs.h"
#include "hr/salarysave.h"
#include "hr/screens/salaryprints.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

using namespace velto;
using namespace velto::bench;
namespace {

constexpr int Staff = 500;

struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        QSqlQuery staff = prepared(db, "INSERT INTO staff (StaffId, StaffName, StatusC, DOJ) VALUES (?, ?, 1, '2020-01-01 00:00:00')");
        QSqlQuery att = prepared(db, "INSERT INTO Attendance (Year, StaffId, MonthId, LDetail, OtDetail) VALUES (2026, ?, 5, ?, ?)");
        QSqlQuery loan = prepared(db, "INSERT INTO StaffLoan (LoanId, StaffId, Amt, NoofMonRec, DOI, Balance) VALUES (?, ?, 12000, 12, "
                                      "'2026-01-10 00:00:00', 8000)");
        QSqlQuery adv = prepared(db, "INSERT INTO FundTrans (Amt, DateT, PartyName, P_R_A, ExpIncId, IsExpense) VALUES "
                                     "(500, '2026-05-10 00:00:00', ?, 1, 2, 1)");
        for (int i = 1; i <= Staff; ++i) {
            const QString name = QString("Employee %1").arg(i);
            run(staff, {i, name});
            run(att, {i, QString("PPPPPHPPNPPMPLPPPPPHPPPPPAPPPPP"), QString("0,2.5,0,1,0,0,3,0,0,0,0,1.25")});
            run(loan, {i, i});
            run(adv, {name});
        }
        QSqlQuery slab = prepared(db, "INSERT INTO ProfessionalTax (ProfessionalTaxAmount, GrossAmountLowerRange, "
                                      "GrossAmountUpperRange) VALUES (?, ?, ?)");
        run(slab, {0, 0, 4999});
        run(slab, {150, 5000, 9999});
        run(slab, {200, 10000, 9999999});
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

void BM_SalaryMonth500_Domain(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        QList<hr::PtSlab> slabs;
        QString error;
        if (!hr::readPtSlabs(e.db, &slabs, &error))
            s.SkipWithError("slabs");
        Decimal total;
        for (int i = 1; i <= Staff; ++i) {
            hr::AttendanceDays days;
            if (!hr::LoadAttendanceDays(e.db, i, 2026, 5, &days, &error))
                s.SkipWithError("attendance");
            const Decimal advance = hr::LoadSalaryAdvance(e.db, QString("Employee %1").arg(i), 2026, 5, &error);
            const hr::LoanDue due = hr::ComputeLoanDue(e.db, i, 2026, 5, &error);
            hr::SalaryInput in;
            in.workingDays = days.workingDays;
            in.daysPresent = days.daysPresent;
            in.leaveDays = days.leaveDays;
            in.otHours = days.otHours;
            in.basic = Decimal(9000);
            in.da = Decimal(1500);
            in.otTimes = Decimal(2);
            in.pf = in.esi = in.pt = true;
            in.pfPercent = Decimal(12);
            in.esiPercent = Decimal::fromVariant(QStringLiteral("1.75"));
            in.advance = advance;
            in.loan = due.proposal;
            in.slabs = slabs;
            total += hr::ComputeSalary(in).paid;
        }
        benchmark::DoNotOptimize(total);
    }
}

void BM_SalaryMonth500_Direct(benchmark::State& s)
{
    Env& e = env();
    QSqlQuery slabs = prepared(e.db, "SELECT ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange FROM ProfessionalTax ORDER BY ID");
    QSqlQuery att = prepared(e.db, "SELECT LDetail, OtDetail FROM Attendance WHERE Year = 2026 AND MonthId = 5 AND StaffId = ?");
    QSqlQuery adv = prepared(e.db, "SELECT SUM(Amt) FROM FundTrans WHERE IsExpense = 1 AND P_R_A = 1 AND ExpIncId = 2 AND "
                                   "trim(PartyName) = ? COLLATE NOCASE AND DateT >= '2026-05-01' AND DateT < '2026-06-01'");
    QSqlQuery loans = prepared(e.db, "SELECT Amt, NoofMonRec, Balance, substr(DOI, 1, 10) FROM StaffLoan WHERE StaffId = ?");
    for (auto _ : s) {
        double total = 0;
        run(slabs);
        while (slabs.next())
            total += slabs.value(0).toDouble();
        slabs.finish();
        for (int i = 1; i <= Staff; ++i) {
            run(att, {i});
            while (att.next())
                total += att.value(0).toString().size() + att.value(1).toString().size();
            att.finish();
            run(adv, {QString("Employee %1").arg(i)});
            while (adv.next())
                total += adv.value(0).toDouble();
            adv.finish();
            run(loans, {i});
            while (loans.next())
                total += loans.value(2).toDouble();
            loans.finish();
        }
        benchmark::DoNotOptimize(total);
    }
}

// ---- saving a month for 500 employees with loans --------------------------------
// Target: within 1.5 times the direct statements. The save takes its statements from
// the connection's cache (each employee's save runs the same ones), writes the row
// once with its deduction id, and lets the spread of the recovery refuse more than
// the open loans hold rather than reading them twice. What it does beyond the direct
// side: the guard of its transaction, the month worked out again with the PF and ESI
// percentages read under the lock, and the new deduction id through the key marks.

// An employee's June as the salary screen holds it, with the attendance, advances and
// loans read as it shows the month.
hr::SalaryRecord june(Env& e, int staffId)
{
    hr::SalaryRecord r;
    hr::MonthSources read;
    QString error;
    if (hr::LoadMonthSources(e.db, staffId, QString("Employee %1").arg(staffId), 2026, 6, &read, &error))
        r.read = read;
    r.when = {2026, 6};
    r.staffId = staffId;
    r.salDate = QDate(2026, 6, 28);
    r.in.workingDays = r.in.daysPresent = Decimal(30);
    r.in.basic = Decimal(9000);
    r.in.loan = Decimal(1000);
    r.out = hr::ComputeSalary(r.in);
    r.paid = r.out.paid;
    return r;
}

void undoJune(Env& e)
{
    QSqlQuery q(e.db);
    q.exec("DELETE FROM Salary WHERE SalMonth = 6");
    q.exec("DELETE FROM StaffLoanDedTrack");
    q.exec("UPDATE StaffLoan SET Balance = 8000");
}

void BM_SaveMonth500_Domain(benchmark::State& s)
{
    Env& e = env();
    // Shown before the clock runs: the save itself is measured.
    QList<hr::SalaryRecord> months;
    for (int i = 1; i <= Staff; ++i)
        months << june(e, i);
    for (auto _ : s) {
        for (const hr::SalaryRecord& r : months)
            if (!hr::saveSalary(e.db, r, false).ok())
                s.SkipWithError("save");
        s.PauseTiming();
        undoJune(e);
        s.ResumeTiming();
    }
}

// The same month written directly: the checks the save makes (the month not saved
// yet, the carry-forward it brings in, the attendance, advances and loans it was
// worked out from, the PF and ESI percentages it was worked out with, no later month,
// the loans it draws on), the loans lowered with their track
// rows, the whole Salary row with its deduction id, and the carry-forward.
void BM_SaveMonth500_Direct(benchmark::State& s)
{
    Env& e = env();
    static const char* const columns[] = {
        "SalDate", "RowId", "IsDAtoPF", "Dept", "DaysPresent", "WorkingDays", "LeaveDays", "OT", "Basic", "DA",
        "IsOTunderBasic", "OT_times_now", "IsAttBonus", "AttBonus", "IsHRAperc", "HRA", "IsConveyDayFix", "Conveyance",
        "MedicalAllow", "SplAllow", "MiscEarning", "otherAllow", "TotalEarnings", "IsPF", "IsESI", "IsPT", "TDS",
        "Society", "Insurance", "SalAdvance", "Fines", "DamageLoss", "OtherDed", "LoanAmtDed", "TotalDed", "NetPay",
        "oldBal", "PaidAmt", "EarnedBasic", "EarnedDA", "EarnedHRA", "EarnedConveyance", "EarnedAttBonus",
        "EarnedSplAllow", "EarnedOT", "EarnedESI", "EarnedPF", "PT", "LoanDedId", "LoanBalB4", "SalYear", "SalMonth",
        "StaffId"};
    QStringList names;
    for (const char* c : columns)
        names << QString::fromLatin1(c);
    QSqlQuery exists = prepared(e.db, "SELECT LoanDedId, oldBal FROM Salary WHERE SalYear = 2026 AND SalMonth = 6 AND StaffId = ?");
    QSqlQuery carried = prepared(e.db, "SELECT payoldbal FROM staff WHERE StaffId = ?");
    QSqlQuery sourceLoans = prepared(e.db, "SELECT LoanId, Amt, NoofMonRec, Balance, substr(DOI, 1, 10) FROM StaffLoan "
                                           "WHERE StaffId = ? ORDER BY LoanId");
    QSqlQuery att = prepared(e.db, "SELECT LDetail, OtDetail FROM Attendance WHERE Year = 2026 AND MonthId = 6 AND StaffId = ?");
    QSqlQuery adv = prepared(e.db, "SELECT SUM(Amt) FROM FundTrans WHERE IsExpense = 1 AND P_R_A = 1 AND ExpIncId = 2 AND "
                                   "trim(PartyName) = ? COLLATE NOCASE AND DateT >= '2026-06-01' AND DateT < '2026-07-01'");
    QSqlQuery percent = prepared(e.db, "SELECT PF, ESI FROM Misc");
    QSqlQuery later = prepared(e.db, "SELECT 1 FROM Salary WHERE StaffId = ? AND SalYear * 12 + SalMonth > 2026 * 12 + 6");
    QSqlQuery loans = prepared(e.db, "SELECT LoanId, Amt, NoofMonRec, Balance FROM StaffLoan WHERE StaffId = ? AND "
                                     "substr(DOI, 1, 10) < '2026-06-01' AND Balance > 0 ORDER BY LoanId");
    QSqlQuery dept = prepared(e.db, "SELECT Dept FROM staff WHERE StaffId = ?");
    QSqlQuery insert =
        prepared(e.db, QString("INSERT INTO Salary (%1) VALUES (%2)").arg(names.join(", "), placeholders(int(names.size()))));
    QSqlQuery mark = prepared(e.db, "UPDATE KeyMarks SET LastKey = LastKey + 1 WHERE TableName = 'StaffLoanDedTrack'");
    QSqlQuery lower = prepared(e.db, "UPDATE StaffLoan SET Balance = ? WHERE LoanId = ?");
    QSqlQuery track = prepared(e.db, "INSERT INTO StaffLoanDedTrack (LoanDedId, RowId, LoanId, AmtDed) VALUES (?, 1, ?, 1000)");
    QSqlQuery carry = prepared(e.db, "UPDATE staff SET payoldbal = ? WHERE StaffId = ?");
    QSqlQuery tx(e.db);
    int id = 0;
    for (auto _ : s) {
        for (int i = 1; i <= Staff; ++i) {
            tx.exec("BEGIN IMMEDIATE");
            for (QSqlQuery* read : {&exists, &carried, &sourceLoans, &att, &percent, &later}) {
                run(*read, read == &percent ? QVariantList{} : QVariantList{i});
                while (read->next()) {
                }
                read->finish();
            }
            run(adv, {QString("Employee %1").arg(i)});
            adv.next();
            adv.finish();
            run(loans, {i});
            QList<int> ids;
            while (loans.next())
                ids << loans.value(0).toInt();
            loans.finish();
            run(mark);
            ++id;
            for (int loanId : ids) {
                run(lower, {7000, loanId});
                run(track, {id, loanId});
            }
            run(dept, {i});
            dept.next();
            const QVariant d = dept.value(0);
            dept.finish();
            QVariantList values;
            values << "28/06/2026" << 1 << 0 << d;
            for (int c = 4; c < 48; ++c)
                values << 1000;
            values << id << 8000 << 2026 << 6 << i;
            run(insert, values);
            run(carry, {0, i});
            tx.exec("COMMIT");
        }
        s.PauseTiming();
        undoJune(e);
        s.ResumeTiming();
    }
}

// ---- Form 22 part 2 and the pay slips of 500 saved salaries --------------------------

void saveJune(Env& e)
{
    if (QSqlQuery(QStringLiteral("SELECT 1 FROM Salary WHERE SalMonth = 6"), e.db).next())
        return;
    for (int i = 1; i <= Staff; ++i)
        hr::saveSalary(e.db, june(e, i), false);
}

void BM_Form22Part2_500(benchmark::State& s)
{
    Env& e = env();
    saveJune(e);
    for (auto _ : s) {
        print::Sheet sheet;
        sheet.addTextBox(QStringLiteral("PrintHead"), print::Range(1, 8, 4, 20));
        if (hr::fillForm22Part2(e.db, {2026, 6}, sheet) != Staff)
            s.SkipWithError("register");
        benchmark::DoNotOptimize(sheet.cellCount());
    }
}

void BM_PrintAll500(benchmark::State& s)
{
    Env& e = env();
    saveJune(e);
    for (auto _ : s) {
        print::Sheet sheet;
        if (hr::fillPaySlips(e.db, {2026, 6}, sheet) != Staff)
            s.SkipWithError("slips");
        benchmark::DoNotOptimize(sheet.cellCount());
    }
}

// The same rows read directly, each value put into a sheet cell.
void BM_SalaryRows500_Direct(benchmark::State& s)
{
    Env& e = env();
    saveJune(e);
    QSqlQuery rows = prepared(e.db, "SELECT s.*, st.StaffName, st.FatherHusbName, st.pfcodeNo, st.ESIcodeNo FROM Salary s "
                                    "LEFT JOIN staff st ON st.StaffId = s.StaffId WHERE s.SalMonth = 6 AND s.SalYear = 2026 "
                                    "ORDER BY s.StaffId");
    for (auto _ : s) {
        print::Sheet sheet;
        run(rows);
        int r = 8;
        while (rows.next()) {
            for (int c = 0; c < 34; ++c)
                sheet.setValue(r, c + 1, rows.value(c % rows.record().count()));
            ++r;
        }
        rows.finish();
        benchmark::DoNotOptimize(sheet.cellCount());
    }
}

BENCHMARK(BM_SaveMonth500_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMonth500_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Form22Part2_500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintAll500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalaryRows500_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalaryMonth500_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalaryMonth500_Direct)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
