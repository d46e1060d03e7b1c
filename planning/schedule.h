#pragma once
// The monthly production schedule: per item a target for the month and a planned
// quantity per day (ProdSchd and ProdSchdSub, one schedule per year and month),
// and what was delivered of each item in that month, day by day, on the sales
// challans and on the labour DCs outwards (computed when shown, never stored).
// No widgets.
#include "core/platform/decimal.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace velto {

class clsProd;

namespace planning {

// The days of a month of a year (29 for February of a leap year).
int daysInMonth(int year, int month);

// One item line of a schedule.
struct ScheduleLine {
    int itemId = 0;
    Decimal target;
    QList<Decimal> days;  // day 1 first; as many as the month has days
    bool operator==(const ScheduleLine&) const = default;
};

struct Schedule {
    int id = 0;
    int year = 0, month = 0;
    QList<ScheduleLine> lines;
};

// The schedule of a year and month (id 0 when there is none); nullopt after a
// reported failure.
std::optional<Schedule> scheduleOf(clsProd& p, int year, int month);
std::optional<Schedule> readSchedule(clsProd& p, int id);

struct ScheduleWrite {
    bool ok = false;
    int id = 0;
    QString error;          // why nothing was written
    bool reported = false;  // already shown and logged (a failed query)
};
// Saves a new schedule (its id taken in the transaction; refused when the month has
// one already) or replaces the lines of a stored one (modify: its row must still be
// there), in one transaction.
ScheduleWrite saveSchedule(clsProd& p, const Schedule& s, bool modify);
ScheduleWrite deleteSchedule(clsProd& p, int id);

// What was delivered of an item in a month, by day of the month (days without a
// delivery absent), and the month's total.
struct Delivered {
    QMap<int, Decimal> byDay;
    Decimal total;
};
enum class DeliverySource { SalesChallans, LabourDcs };
// nullopt after a reported failure. Every line of the item counts, whatever its
// customer, order or remark.
std::optional<Delivered> deliveredInMonth(clsProd& p, DeliverySource source, int itemId, int year, int month);
// The same for several items in one query (items without deliveries absent).
std::optional<QMap<int, Delivered>> deliveredInMonth(clsProd& p, DeliverySource source, const QList<int>& itemIds, int year,
                                                     int month);

} // namespace planning
} // namespace velto
