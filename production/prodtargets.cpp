/*
 * Works out the figures of a machine run and the texts that show them. The run's minutes divided
 * by the cycle time give the full target; credited stoppage then lowers the target and raises the
 * bonus. The functions keep no state, and the texts of targets and efficiency are built from the
 * rounded values returned beside them.
 */
#include "production/prodtargets.h"

namespace velto::prodcalc {

namespace {

QString percentText(const Decimal& v) { return v.toString(2) + QStringLiteral(" %"); }

} // namespace

int availableMinutes(const QTime& from, const QTime& to)
{
    const int a = (to.hour() * 60 + to.minute()) - (from.hour() * 60 + from.minute());
    // From 22:00 to 06:00, 360 - 1320 gives -960, and the added day makes it 480.
    return a > 0 ? a : a + 1440;
}

Decimal CalcShiftHours(const QTime& from, const QTime& to) { return Decimal(availableMinutes(from, to)) / Decimal(60); }

QString hoursText(const Decimal& hours) { return hours.toString(2) + QStringLiteral(" Hour(s)"); }

QString cycleTimeText(const Decimal& cycleTime)
{
    return QStringLiteral("Cycle Time in Minutes: ")
           + (cycleTime > Decimal() ? cycleTime.toPlainString() : QStringLiteral("-NA-"));
}

Targets CalcProductionTargets(int availableMinutes, const Decimal& cycleTime, const Decimal& totalStoppage,
                              const QList<StoppageRow>& rows)
{
    Targets t;
    if (!(cycleTime > Decimal()) || availableMinutes <= 0) {
        t.targetText = QStringLiteral("0");
        t.bonusText = percentText(Decimal());
        return t;
    }
    t.hasCycleTime = true;
    const Decimal a(availableMinutes);
    t.full = (a / cycleTime).rounded(1);
    t.fullText = t.full.toString(1);
    Decimal target = t.full;
    Decimal bonus;
    if (totalStoppage.isValid() && !totalStoppage.isZero()) {
        for (const StoppageRow& r : rows) {
            if (!(r.minutes > Decimal()) || !(r.percent > Decimal()))
                continue;
            // With 480 minutes, a cycle time of 2 and 60 minutes stopped at 50 percent, full is
            // 240.0, the target falls by half of 30.0 to 225.0 and the bonus is 6.25.
            target -= r.percent / Decimal(100) * (r.minutes / cycleTime).rounded(1);
            bonus += r.minutes * r.percent / a;
        }
    }
    t.target = target.rounded(1);
    t.bonus = bonus.rounded(2);
    t.targetText = t.target.toString(1);
    t.bonusText = percentText(t.bonus);
    return t;
}

WorkEfficiency CalcWorkEfficiency(const Decimal& produced, const Decimal& rejected, const Decimal& fullTarget)
{
    WorkEfficiency w;
    const Decimal full = fullTarget.rounded(1);
    if (full > Decimal()) {
        // 220 produced with 10 rejected against 240 gives 87.50; an invalid result leaves the
        // value at 0.
        const Decimal v = ((produced - rejected) / full * Decimal(100)).rounded(2);
        if (v.isValid())
            w.value = v;
    }
    w.text = percentText(w.value);
    return w;
}

} // namespace velto::prodcalc
