/*
 * Reads, saves and deletes the schedule of a month, and adds up what was delivered in a month from
 * the challan lines. Both readers share one path: the head row of ProdSchd first, then its
 * ProdSchdSub lines, so a schedule comes back whole or not at all. Both writers run their
 * stored-row checks and their changes inside one transaction and return before the commit on any
 * refusal or failure. A refusal is a rule broken by the data; a failure is a query that went wrong
 * and was already reported through clsProd.
 */
#include "planning/schedule.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QDate>
#include <QSqlQuery>

namespace velto::planning {

namespace {

constexpr int MaxScheduleDays = 31;

QString dayColumn(int day) { return QStringLiteral("Day%1").arg(day); }

// Leaves reported false, so the caller still has to show the text.
ScheduleWrite scheduleRefused(const QString& why)
{
    ScheduleWrite w;
    w.error = why;
    return w;
}

// Reads the text from lastError, so the failure must have gone through p before this is called.
ScheduleWrite scheduleFailed(clsProd& p)
{
    ScheduleWrite w;
    w.error = p.lastError();
    w.reported = true;
    return w;
}

// Needs s.id, s.year and s.month from the head row. All 31 day columns are selected whatever the
// month, but only those the month has go into days.
bool readLines(clsProd& p, Schedule& s)
{
    QStringList days;
    for (int d = 1; d <= MaxScheduleDays; ++d)
        days << dayColumn(d);
    const int n = daysInMonth(s.year, s.month);
    Sql sql(p.dbconnection);
    const bool ok = sql.forEach(
        QStringLiteral("SELECT ItemId, TargetQty, %1 FROM ProdSchdSub WHERE SchId = ? ORDER BY SlNo").arg(days.join(QStringLiteral(", "))),
        {s.id}, [&](const QSqlQuery& q) {
            ScheduleLine l;
            l.itemId = q.value(0).toInt();
            l.target = Decimal::fromVariant(q.value(1));
            // Value 0 is the item and value 1 the target, so day d stands at 1 + d: Day1 at 2,
            // Day30 at 31.
            for (int d = 1; d <= n; ++d)
                l.days << Decimal::fromVariant(q.value(1 + d));
            s.lines << l;
        });
    if (!ok)
        p.reportFailure(sql.error());
    return ok;
}

// The where text is pasted into the statement, so it must be fixed text with question marks;
// values go through params. When no row matches, the id stays 0 and the result is still a
// schedule, while nullopt means a failed query.
std::optional<Schedule> readOne(clsProd& p, const QString& where, const QVariantList& params)
{
    Schedule s;
    Sql sql(p.dbconnection);
    if (!sql.forEach(QStringLiteral("SELECT SchId, SchYear, SchMonth FROM ProdSchd WHERE %1 ORDER BY SchId LIMIT 1").arg(where),
                     params, [&](const QSqlQuery& q) {
                         s.id = q.value(0).toInt();
                         s.year = q.value(1).toInt();
                         s.month = q.value(2).toInt();
                     })) {
        p.reportFailure(sql.error());
        return std::nullopt;
    }
    if (s.id != 0 && !readLines(p, s))
        return std::nullopt;
    return s;
}

} // namespace

int daysInMonth(int year, int month)
{
    // QDate answers 0 for a year and month that form no valid date, so callers that need a real
    // month check it themselves.
    return QDate(year, month, 1).daysInMonth();
}

std::optional<Schedule> scheduleOf(clsProd& p, int year, int month)
{
    auto s = readOne(p, QStringLiteral("SchYear = ? AND SchMonth = ?"), {year, month});
    // An empty schedule still names the month asked for.
    if (s && s->id == 0) {
        s->year = year;
        s->month = month;
    }
    return s;
}

// An unknown id gives a schedule with id 0 and year and month 0, not nullopt, so callers must test
// the id.
std::optional<Schedule> readSchedule(clsProd& p, int id)
{
    return readOne(p, QStringLiteral("SchId = ?"), {id});
}

// Checks that need no database come first, so refused input never opens a transaction. After that
// the head row, the items and the lines are handled in that order, and the id is returned only
// after the commit.
ScheduleWrite saveSchedule(clsProd& p, const Schedule& s, bool modify)
{
    if (s.month < 1 || s.month > 12 || !QDate(s.year, s.month, 1).isValid())
        return scheduleRefused(QStringLiteral("The schedule's year and month are not a month of the calendar."));
    const int n = daysInMonth(s.year, s.month);
    // The screen's own refusals hold for every caller.
    if (s.lines.isEmpty())
        return scheduleRefused(QStringLiteral("Please Enter the ItemName/Item details by clicking the grid heading..."));
    for (int i = 0; i < s.lines.size(); ++i) {
        const ScheduleLine& l = s.lines[i];
        // The target is tested along with the days, so one loop covers every figure of the line.
        // An invalid decimal brings its own refusal text and is caught before its sign is looked
        // at.
        QList<Decimal> figures = l.days;
        figures << l.target;
        for (const Decimal& d : figures) {
            if (!d.isValid())
                return scheduleRefused(d.refusal());
            if (d.isNegative())
                return scheduleRefused(QStringLiteral("A quantity of line %1 is below 0.").arg(i + 1));
        }
        // Negative targets are already refused above, so a target that passes here is greater than
        // zero.
        if (l.target.isZero())
            return scheduleRefused(QStringLiteral("Total Qty Should be greater than Zero"));
        // A shorter list is accepted and its missing days are filled in when the line is written;
        // 31 figures for April are refused.
        if (l.days.size() > n)
            return scheduleRefused(QStringLiteral("The month has %1 days.").arg(n));
        for (int j = i + 1; j < s.lines.size(); ++j)
            if (s.lines[j].itemId == l.itemId)
                return scheduleRefused(QStringLiteral("Duplication of  Part No./ Items is not allowed. SEE LINES: %1 and  %2")
                                           .arg(i + 1)
                                           .arg(j + 1));
    }

    Tx tx(p);
    if (!tx.ok())
        return scheduleFailed(p);
    // chk_rec_exst returns only a bool, so false could mean no row or a failed query. A failure
    // counter that has moved since this point tells the two apart, and it must be tested before
    // the bool is used.
    const quint64 before = p.failures();
    int id = s.id;
    if (modify) {
        const bool there = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM ProdSchd WHERE SchId = ?"), {id});
        if (p.failures() != before)
            return scheduleFailed(p);
        if (!there)
            return scheduleRefused(QStringLiteral("This schedule no longer exists (it was deleted on another workstation): "
                                          "nothing was modified."));
        // The old lines must go first: the new ones are numbered from 1 again and would collide on
        // the key of SchId and SlNo. The head row and its id stay.
        if (!p.update_rec(QStringLiteral("DELETE FROM ProdSchdSub WHERE SchId = ?"), {id}))
            return scheduleFailed(p);
    } else {
        // One schedule per month, checked under the write lock.
        const bool taken = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM ProdSchd WHERE SchYear = ? AND SchMonth = ?"),
                                          {s.year, s.month});
        if (p.failures() != before)
            return scheduleFailed(p);
        if (taken)
            return scheduleRefused(QStringLiteral("This month has a schedule already (saved on another workstation)."));
        const NewKey k = takeNewKey(p.dbconnection, QStringLiteral("ProdSchd"), QStringLiteral("SchId"));
        if (!k.ok()) {
            // takeNewKey works on the connection, not through p, so its error is reported by hand
            // before scheduleFailed reads lastError.
            p.reportFailure(k.error);
            return scheduleFailed(p);
        }
        id = k.key;
        if (!p.update_rec(QStringLiteral("INSERT INTO ProdSchd (SchId, SchYear, SchMonth) VALUES (?, ?, ?)"),
                          {id, s.year, s.month}))
            return scheduleFailed(p);
    }
    // The items checked under the write lock: another workstation may have removed one.
    for (const ScheduleLine& l : s.lines) {
        const bool item = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM Item WHERE ItemId = ?"), {l.itemId});
        if (p.failures() != before)
            return scheduleFailed(p);
        if (!item)
            return scheduleRefused(QStringLiteral("Part No. does not exist ... Press F5 Key to Add New Items!!!"));
    }
    QStringList cols{QStringLiteral("SchId"), QStringLiteral("SlNo"), QStringLiteral("ItemId"), QStringLiteral("TargetQty")};
    // Only the days of this month are named. For a month of 30 days that makes 34 columns, and
    // each row below must supply 34 values in the same order.
    for (int d = 1; d <= n; ++d)
        cols << dayColumn(d);
    const QString insert = QStringLiteral("INSERT INTO ProdSchdSub (%1) VALUES (%2)")
                               .arg(cols.join(QStringLiteral(", ")), placeholders(int(cols.size())));
    for (int i = 0; i < s.lines.size(); ++i) {
        const ScheduleLine& l = s.lines[i];
        // SlNo is the position in the list from 1, which readLines sorts by, so the order of the
        // lines survives a save.
        QVariantList v{id, i + 1, l.itemId, l.target.toVariant()};
        // value(d) gives a default Decimal past the end of a short list, which keeps the number of
        // values equal to the number of columns.
        for (int d = 0; d < n; ++d)
            v << l.days.value(d).toVariant();
        if (!p.update_rec(insert, v))
            return scheduleFailed(p);
    }
    if (!tx.commit())
        return scheduleFailed(p);
    ScheduleWrite w;
    w.ok = true;
    w.id = id;
    return w;
}

ScheduleWrite deleteSchedule(clsProd& p, int id)
{
    Tx tx(p);
    if (!tx.ok())
        return scheduleFailed(p);
    const quint64 before = p.failures();
    const bool there = p.chk_rec_exst(QStringLiteral("SELECT 1 FROM ProdSchd WHERE SchId = ?"), {id});
    if (p.failures() != before)
        return scheduleFailed(p);
    if (!there)
        return scheduleRefused(QStringLiteral("This schedule no longer exists (it was deleted on another workstation)."));
    if (!p.updateOne(QStringLiteral("DELETE FROM ProdSchd WHERE SchId = ?"), {id}))
        return scheduleFailed(p);
    if (!p.update_rec(QStringLiteral("DELETE FROM ProdSchdSub WHERE SchId = ?"), {id}))
        return scheduleFailed(p);
    QString why;
    // The key is retired before the commit, on the same connection as the two deletes.
    if (!retireKey(p.dbconnection, QStringLiteral("ProdSchd"), id, &why)) {
        p.reportFailure(why);
        return scheduleFailed(p);
    }
    if (!tx.commit())
        return scheduleFailed(p);
    ScheduleWrite w;
    w.ok = true;
    w.id = id;
    return w;
}

std::optional<Delivered> deliveredInMonth(clsProd& p, DeliverySource source, int itemId, int year, int month)
{
    const auto all = deliveredInMonth(p, source, QList<int>{itemId}, year, month);
    if (!all)
        return std::nullopt;
    // An item without deliveries is absent from the map, so value() returns an empty Delivered;
    // nullopt is left for failures.
    return all->value(itemId);
}

std::optional<QMap<int, Delivered>> deliveredInMonth(clsProd& p, DeliverySource source, const QList<int>& itemIds, int year,
                                                     int month)
{
    QMap<int, Delivered> out;
    if (itemIds.isEmpty())
        return out;
    // The month as a half-open range of the stored date-times, so a challan of the
    // month's last seconds counts and none of the next month does. The lines are
    // added up here, as exact decimals, by item and day of the month.
    const QDate from(year, month, 1);
    const QString start = from.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // For December 2024 the range runs from 2024-12-01 00:00:00 up to, but not including,
    // 2025-01-01 00:00:00.
    const QString end = from.addMonths(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString in = placeholders(int(itemIds.size()));
    // Both statements return item, date and quantity in the same order, so one row handler serves
    // both sources.
    const QString sqlText = source == DeliverySource::SalesChallans
                                ? QStringLiteral("SELECT l.ItemId, h.DcDateT, l.Qty FROM DcInvSub l JOIN DcInv h ON "
                                                 "h.DcInvId = l.DcInvId WHERE l.ItemId IN (%1) AND h.DcDateT >= ? AND "
                                                 "h.DcDateT < ?")
                                      .arg(in)
                                : QStringLiteral("SELECT l.ItemId, h.DcDateT, l.Qty FROM DcOutgoingSubInv l JOIN DcOutgoingInv h "
                                                 "ON h.DcId = l.DcId WHERE l.ItemId IN (%1) AND h.DcDateT >= ? AND "
                                                 "h.DcDateT < ?")
                                      .arg(in);
    // The ids come before the two dates because the question marks stand in that order in the
    // statement.
    QVariantList params = boundIds(itemIds);
    params << start << end;
    Sql sql(p.dbconnection);
    if (!sql.forEach(sqlText, params, [&](const QSqlQuery& q) {
            // The entry is created by the item's first row, which is why items without deliveries
            // stay absent.
            Delivered& d = out[q.value(0).toInt()];
            // The day is cut from the stored text: 2024-02-09 10:15:00 has 09 at positions 8 and
            // 9, giving 9.
            const int day = q.value(1).toString().mid(8, 2).toInt();
            const Decimal qty = Decimal::fromVariant(q.value(2));
            d.byDay[day] += qty;
            d.total += qty;
        })) {
        p.reportFailure(sql.error());
        return std::nullopt;
    }
    return out;
}

} // namespace velto::planning
