/*
 * Holds the rules of a yearly plan chart and moves it to and from the database. A chart is two
 * layers of equal shape, items and colours, which become text with tabs between days and carriage
 * returns between weeks, joined by LayerSeparator. The parsing functions accept only the exact 52
 * by 7 shape, and shiftLayer restores it after moving weeks. shiftRefusal has to pass before
 * shiftLayer is called, as the latter does not check its arguments. readPlanChart and
 * savePlanChart carry the joined text unparsed, together with the legend.
 */
#include "planning/planchart.h"

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QLocale>
#include <QSqlQuery>
#include <cmath>

namespace velto::planning {

namespace {

// For r in [0, 1) the result stays within 0 to 255, as colourValue needs. A scale above 255
// favours full strength: 650 x 0.4 = 260 is cut to 255.
int channel(double scale, double r)
{
    // Rounded to the nearest whole number, halves to even, and cut to 255.
    return std::min(255, int(std::nearbyint(scale * r)));
}

// Call it only once the failure has been reported: it marks the error as reported, so the caller
// need not show it again.
ChartWrite chartFailed(clsProd& p)
{
    ChartWrite w;
    w.error = p.lastError();
    w.reported = true;
    return w;
}

} // namespace

// Week 52 starts 357 days after 1 January, so its last day is 30 December in a common year and 31
// December falls outside the chart.
QDate weekStart(int year, int week) { return QDate(year, 1, 1).addDays(qint64(7) * (week - 1)); }

// Weeks are counted from 1 January, so each of them starts on that same weekday and one set of
// headings fits all rows. If 1 January is a Wednesday, they run from Wed to Tue.
QStringList weekdayHeadings(int year)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList out;
    for (int d = 0; d < ChartDays; ++d)
        out << english.toString(QDate(year, 1, 1).addDays(d), QStringLiteral("ddd"));
    return out;
}

QString ordinalSuffix(int n)
{
    // The last two digits are tested first so that 111 gives "th", while 121 falls through to its
    // last digit and gives "st".
    const int lastTwo = std::abs(n) % 100;
    if (lastTwo >= 11 && lastTwo <= 19)
        return QStringLiteral("th");
    switch (std::abs(n) % 10) {
    case 1:
        return QStringLiteral("st");
    case 2:
        return QStringLiteral("nd");
    case 3:
        return QStringLiteral("rd");
    default:
        return QStringLiteral("th");
    }
}

// Each part must lie in 0 to 255, or it spills into the next one. For example 255, 128, 0 gives
// 255 + 32768 = 33023.
int colourValue(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Draws of 0.2, 0.4 and 0.5 give 130, 140 and 125, stored as 8227970. The loop ends only on a free
// colour, so random must keep varying its numbers.
int drawLegendColour(const std::function<double()>& random, const QList<int>& taken, int background)
{
    double r1 = random(), r2 = random(), r3 = random();
    int c = colourValue(channel(650, r1), channel(350, r2), channel(250, r3));
    while (c == background || taken.contains(c)) {
        r1 = random();
        r2 = random();
        r3 = random();
        c = colourValue(channel(250, r1), channel(1550, r2), channel(650, r3));
    }
    return c;
}

ChartLayer emptyLayer()
{
    ChartLayer l;
    for (int w = 0; w < ChartWeeks; ++w)
        l << QStringList(ChartDays, QString());
    return l;
}

// Nothing is escaped: a cell holding a tab, a carriage return or the layer separator would break
// the shape on reading back.
QString layerClip(const ChartLayer& layer)
{
    QStringList rows;
    for (const QStringList& r : layer)
        rows << r.join(QLatin1Char('\t'));
    return rows.join(QLatin1Char('\r'));
}

// Blank days survive because split keeps empty parts: a blank week is six tabs and still gives
// seven cells. A trailing carriage return would make 53 rows and is refused.
std::optional<ChartLayer> layerFromClip(const QString& clip)
{
    const QStringList rows = clip.split(QLatin1Char('\r'));
    if (rows.size() != ChartWeeks)
        return std::nullopt;
    ChartLayer l;
    for (const QString& r : rows) {
        const QStringList cells = r.split(QLatin1Char('\t'));
        if (cells.size() != ChartDays)
            return std::nullopt;
        l << cells;
    }
    return l;
}

QString joinPlanData(const ChartLayer& items, const ChartLayer& colours)
{
    return layerClip(items) + LayerSeparator + layerClip(colours);
}

// Both layers must parse, otherwise neither is returned. Text after a second separator is ignored.
std::optional<ChartLayers> splitPlanData(const QString& planData)
{
    const QStringList parts = planData.split(LayerSeparator);
    if (parts.size() < 2)
        return std::nullopt;
    auto items = layerFromClip(parts[0]);
    auto colours = layerFromClip(parts[1]);
    if (!items || !colours)
        return std::nullopt;
    return ChartLayers{*items, *colours};
}

QString shiftRefusal(int fromWeek, int weeks, bool down)
{
    const QString impossible = QStringLiteral(
        "Shifting Operation is not possible!!! check your values 'From Week' and 'How Many Weeks'!!! ");
    if (fromWeek <= 0 || weeks <= 0)
        return impossible;
    // Down from week 50 by 2 reaches 52 and passes, by 3 it is refused. Up from week 5 by 4
    // removes weeks 1 to 4 and passes, by 5 there are too few weeks before it. Up also accepts
    // week 53, which removes weeks at the end of the chart.
    if (down ? fromWeek + weeks > ChartWeeks : (weeks >= fromWeek || fromWeek - 1 > ChartWeeks))
        return impossible;
    return QString();
}

QString shiftQuestion(int fromWeek, int weeks, bool down)
{
    const QString from = QString::number(fromWeek) + ordinalSuffix(fromWeek);
    return down ? QStringLiteral("Are you sure to shift  DOWN  your Plans for %1 weeks, from %2 Week ").arg(weeks).arg(from)
                : QStringLiteral("Are you sure to shift UP your Plans %1 weeks, from %2 Week ").arg(weeks).arg(from);
}

// Down from week 10 by 2 makes old week 10 the new week 12 and drops old weeks 51 and 52. Up by 2
// removes weeks 8 and 9, so old week 10 becomes week 8. Shift both layers with the same arguments,
// or colours no longer match their items.
ChartLayer shiftLayer(const ChartLayer& layer, int fromWeek, int weeks, bool down)
{
    ChartLayer l = layer;
    const QStringList empty(ChartDays, QString());
    if (down) {
        for (int i = 0; i < weeks; ++i)
            l.insert(fromWeek - 1, empty);
    } else {
        l.remove(fromWeek - 1 - weeks, weeks);
    }
    while (l.size() > ChartWeeks)
        l.removeLast();
    while (l.size() < ChartWeeks)
        l << empty;
    return l;
}

std::optional<StoredChart> readPlanChart(clsProd& p, int year, int machId)
{
    StoredChart c;
    Sql sql(p.dbconnection);
    if (!sql.forEach(QStringLiteral("SELECT planData FROM planchart WHERE Year = ? AND MachId = ?"), {year, machId},
                     [&](const QSqlQuery& q) {
                         c.exists = true;
                         c.planData = q.value(0).toString();
                     })) {
        p.reportFailure(sql.error());
        return std::nullopt;
    }
    // No chart is a valid answer, returned with exists false and an empty legend, unlike the
    // nullopt of a failed read.
    if (!c.exists)
        return c;
    // The LEFT JOIN keeps a legend entry whose item no longer exists; its code is then empty.
    if (!sql.forEach(QStringLiteral("SELECT l.ItemId, l.colcode, i.ItemCode FROM itm_legend l LEFT JOIN Item i ON "
                                    "i.ItemId = l.ItemId WHERE l.Year = ? AND l.MachId = ? ORDER BY l.slno"),
                     {year, machId}, [&](const QSqlQuery& q) {
                         c.legend << LegendEntry{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()};
                     })) {
        p.reportFailure(sql.error());
        return std::nullopt;
    }
    return c;
}

ChartWrite savePlanChart(clsProd& p, int year, int machId, const QString& planData, const QList<LegendEntry>& legend,
                         const QString& machineShown)
{
    if (legend.isEmpty()) {
        ChartWrite w;
        w.error = QStringLiteral("Save not allowed. You have not planned Anything");
        return w;
    }
    Tx tx(p);
    if (!tx.ok())
        return chartFailed(p);
    // The machine and the legend's items as shown, checked under the write lock:
    // another workstation may have deleted one since.
    QList<NamedMaster> named{{QStringLiteral("Machine"), machId, machineShown, -1, QStringLiteral("machine")}};
    for (int i = 0; i < legend.size(); ++i)
        named << NamedMaster{QStringLiteral("Item"), legend[i].itemId, legend[i].code, i, QString()};
    const DocOutcome gone = refuseMissingMasters(p.dbconnection, named);
    // A missing master is a refusal with reported left false, so the caller still has to show the
    // text. Other failures are reported here first.
    if (gone.refusedToUser()) {
        ChartWrite w;
        w.error = gone.text;
        return w;
    }
    if (!gone.ok()) {
        p.reportFailure(gone.text);
        return chartFailed(p);
    }
    // Deleting before inserting serves a new chart and an existing one alike. The chain stops at
    // the first statement that fails, before anything is committed.
    if (!p.update_rec(QStringLiteral("DELETE FROM planchart WHERE Year = ? AND MachId = ?"), {year, machId})
        || !p.update_rec(QStringLiteral("INSERT INTO planchart (Year, MachId, planData) VALUES (?, ?, ?)"),
                         {year, machId, planData})
        || !p.update_rec(QStringLiteral("DELETE FROM itm_legend WHERE Year = ? AND MachId = ?"), {year, machId}))
        return chartFailed(p);
    // slno numbers the entries from 1 in list order, which is the order readPlanChart returns them
    // in.
    for (int i = 0; i < legend.size(); ++i)
        if (!p.update_rec(QStringLiteral("INSERT INTO itm_legend (Year, MachId, ItemId, colcode, slno) VALUES (?, ?, ?, ?, ?)"),
                          {year, machId, legend[i].itemId, legend[i].colour, i + 1}))
            return chartFailed(p);
    if (!tx.commit())
        return chartFailed(p);
    ChartWrite w;
    w.ok = true;
    return w;
}

} // namespace velto::planning
