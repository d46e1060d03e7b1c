#pragma once
// The figures of one logged machine run: its available time, the full target at
// the item's cycle time, the target less the pieces lost to stoppage as far as each
// stoppage type is credited to the operator, the bonus efficiency (the credited
// share of the available time) and the work efficiency (good pieces against the
// full target).
//
// Time is worked in whole minutes of the log date, so a run across midnight and a
// window that is no whole number of hundredths of an hour come out exact; every
// figure is an exact decimal, rounded only where it is shown, halves away from
// zero. The texts shown and the values stored come from the same figures.
#include "core/platform/decimal.h"

#include <QList>
#include <QString>
#include <QTime>

namespace velto::prodcalc {

// The available minutes A of a run: To - From in minutes of the day (seconds
// ignored), plus a day when that is not positive; equal times give 24 hours.
int availableMinutes(const QTime& from, const QTime& to);
// The hours A / 60, exact to six places.
Decimal CalcShiftHours(const QTime& from, const QTime& to);
// "8.00 Hour(s)".
QString hoursText(const Decimal& hours);
// "Cycle Time in Minutes: 2", or "... -NA-" when the cycle time is not positive.
QString cycleTimeText(const Decimal& cycleTime);

struct StoppageRow {
    Decimal minutes;  // m, empty counts as 0
    Decimal percent;  // p, the type's EfficiencyPerc
};

struct Targets {
    bool hasCycleTime = false;
    Decimal full;         // A / CT rounded to one decimal (0 without a cycle time)
    Decimal target;       // rounded to one decimal
    Decimal bonus;        // percent, rounded to two decimals
    QString fullText;     // "240.0"; empty without a cycle time
    QString targetText;   // "210.0"; "0" without a cycle time
    QString bonusText;    // "12.50 %"
};

// totalStoppage: the typed total M; at 0 the stoppage rows are not counted.
Targets CalcProductionTargets(int availableMinutes, const Decimal& cycleTime, const Decimal& totalStoppage,
                              const QList<StoppageRow>& rows);

struct WorkEfficiency {
    Decimal value;  // percent, rounded to two decimals
    QString text;   // "87.50 %"
};
// (produced - rejected) / full target x 100; "0.00 %" when the full target (as its
// one-decimal figure) is not above 0.
WorkEfficiency CalcWorkEfficiency(const Decimal& produced, const Decimal& rejected, const Decimal& fullTarget);

} // namespace velto::prodcalc
