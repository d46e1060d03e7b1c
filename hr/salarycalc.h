#pragma once
// The salary of one employee's month worked out from plain values: the structure
// (rates and switches), the month's days, the deductions typed or proposed (the
// advance and the loan recovery among them), the PF and ESI percentages, the
// professional-tax slabs and the old balance. The salary screen shows the result;
// tests and benchmarks call it directly. Exact decimals throughout; amounts are
// rounded only where the payroll rounds. No widgets.
#include "core/platform/decimal.h"
#include "hr/ptslabs.h"

#include <QList>
#include <QString>

namespace velto::hr {

struct SalaryInput {
    Decimal workingDays, daysPresent, leaveDays, otHours;
    Decimal basic, da;
    Decimal hra;
    bool hraPerDay = false;  // "Fixed/Day": per day present; else a monthly amount
    Decimal conveyance;
    bool conveyancePerDay = false;
    Decimal otTimes;
    bool otTimesBasic = true;  // "OT Times ": a multiple of the hourly basic; else a rate per hour
    Decimal medical, special, miscEarning, otherAllowance;
    bool attendanceBonus = false;
    Decimal attendanceBonusAmount;
    bool pf = false, daInPf = false, esi = false, pt = false;
    Decimal tds, society, insurance, advance, fines, damage, otherDeduction, loan;
    Decimal oldBalance;
    Decimal pfPercent, esiPercent;
    QList<PtSlab> slabs;
};

// The grid's rows: earnings 1 to 10 (index 0 = row 1) and deductions 1 to 11.
struct SalaryResult {
    bool computed = false;  // false while working days or the basic rate read 0
    QString refusal;        // a value out of range: nothing computed
    Decimal earnings[10];
    Decimal deductions[11];
    Decimal gross, totalDeductions, net, paid;
};

SalaryResult ComputeSalary(const SalaryInput& in);

// Up to the next whole rupee unless whole already (87.01 -> 88, 87 -> 87).
Decimal RoundUpToRupee(const Decimal& x);
// To tens by the whole rupees alone: a last digit below 5 goes down, else up
// (1234.99 -> 1230, 1235 -> 1240), then down to the whole rupee.
Decimal RoundToTenRupees(const Decimal& x);
// Half to the even neighbour at the given places (20.5 -> 20, 21.5 -> 22).
Decimal roundHalfEven(const Decimal& x, int places);
int CountHolidayMarks(const QString& codes);

} // namespace velto::hr
