/*
 * Works out a month's pay in one pass: earnings, their sum, the deductions that depend on that
 * sum, then net and paid amounts. The order is fixed, since ESI and professional tax need the
 * finished gross and PF needs the earned basic and D.A.
 */
#include "hr/salarycalc.h"

namespace velto::hr {

namespace {
Decimal floorOf(const Decimal& x)
{
    const Decimal t = x.truncated();
    // Truncation moves a negative fraction towards zero, so -2.5 becomes -2 and needs one less to
    // reach -3.
    return x.isNegative() && !x.isWhole() ? t - Decimal(1) : t;
}
} // namespace

Decimal RoundUpToRupee(const Decimal& x)
{
    if (!x.isValid() || x.isWhole())
        return x;
    return floorOf(x) + Decimal(1);
}

Decimal RoundToTenRupees(const Decimal& x)
{
    if (!x.isValid())
        return x;
    const Decimal whole = floorOf(x);
    const qint64 d = whole.wholePart() % 10;  // carries the sign of the whole part
    // The fraction stays in until the last floor: 1235.50 has d = 5, moves to 1240.50 and ends at
    // 1240.
    const Decimal moved = d < 5 ? x - Decimal(d) : x + Decimal(10 - d);
    return floorOf(moved);
}

int CountHolidayMarks(const QString& codes) { return int(codes.count(QLatin1Char('H'))); }

SalaryResult ComputeSalary(const SalaryInput& in)
{
    SalaryResult r;
    // Both values are needed, and working days is a divisor below; the result stays uncomputed
    // with an empty refusal.
    if (!in.workingDays.isValid() || !in.basic.isValid() || in.workingDays.isZero() || in.basic.isZero())
        return r;
    const Decimal wd = in.workingDays, dp = in.daysPresent, paidDays = in.daysPresent + in.leaveDays;
    Decimal* e = r.earnings;
    // Multiplied before divided, so a division's sixth place never moves a paisa.
    e[0] = (in.basic * paidDays / wd).money();
    e[1] = (in.da * paidDays / wd).money();
    e[2] = (in.hraPerDay ? in.hra * dp : in.hra).money();
    // Days present are rounded to a whole number here, unlike for H.R.A: 20.5 days pay conveyance
    // for 20.
    e[3] = (in.conveyancePerDay ? in.conveyance * roundHalfEven(dp, 0) : in.conveyance).money();
    e[4] = in.medical.money();
    e[5] = (in.attendanceBonus && dp >= wd ? in.attendanceBonusAmount : Decimal()).money();
    e[6] = in.special.money();
    // Hourly basic assumes 8-hour days: 10 hours at 2 times 7800 over 26 days is 156000 / 208 =
    // 750.
    e[7] = (in.otTimesBasic ? in.otHours * in.otTimes * in.basic / (wd * Decimal(8)) : in.otHours * in.otTimes).money();
    e[8] = in.miscEarning.money();
    e[9] = in.otherAllowance.money();
    for (const Decimal& x : r.earnings)
        r.gross += x;
    Decimal* d = r.deductions;
    // The limit tests the basic rate, not the earned basic, while the percentage applies to the
    // whole gross.
    d[0] = in.esi && in.basic < Decimal(10000) ? RoundUpToRupee(in.esiPercent * r.gross / Decimal(100)) : Decimal();
    d[1] = in.pf ? RoundUpToRupee(in.pfPercent * (e[0] + (in.daInPf ? e[1] : Decimal())) / Decimal(100)) : Decimal();
    d[2] = in.pt ? roundHalfEven(LookupProfessionalTax(in.slabs, r.gross), 0) : Decimal();
    const Decimal typed[] = {in.tds, in.society, in.insurance, in.advance, in.fines, in.damage, in.otherDeduction, in.loan};
    for (int i = 0; i < 8; ++i)
        d[3 + i] = typed[i].money();
    for (const Decimal& x : r.deductions)
        r.totalDeductions += x;
    r.net = (r.gross - r.totalDeductions + in.oldBalance).money();
    r.paid = RoundToTenRupees(r.net);
    r.refusal = Decimal::firstRefusal({r.gross, r.totalDeductions, r.net, r.paid});
    r.computed = r.refusal.isEmpty();
    return r;
}

} // namespace velto::hr
