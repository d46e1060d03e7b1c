// The salary of a month worked out for 500 employees: each employee's attendance,
// advances, loans and the tax slabs read, then the salary computed, beside the same
// reads done directly with prepared statements. Target: within 2 times.
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "hr/ptslabs.h"
#include "hr/salarycalc.h"
#include "hr/salaryinputs.h"

#include <QSqlQuery>
#include <memory>

using namespace velto;
using velto::bench::prepared;
using velto::bench::run;

namespace {

constexpr int Staff = 500;

struct Env {
    test::Fixture f;
    QSqlDatabase db;
    Env() : db(f.open())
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
        if (!tx.commit())
            qFatal("bench set-up: %s", qPrintable(tx.error()));
    }
};

std::unique_ptr<Env>& envPtr()
{
    static std::unique_ptr<Env> e;
    return e;
}
Env& env()
{
    if (!envPtr())
        envPtr() = std::make_unique<Env>();
    return *envPtr();
}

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

BENCHMARK(BM_SalaryMonth500_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalaryMonth500_Direct)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [] { envPtr().reset(); });
}
