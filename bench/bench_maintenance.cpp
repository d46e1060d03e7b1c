// The maintenance schedules of 500 machines with all six kinds scheduled: the
// marking of a day (the due schedules and the day's done rows) and the save of one
// kind's schedule of every machine; the breakdown report over 50,000 breakdowns of
// one year; the calibration due list over 20,000 pieces. Each beside the same SQL
// done directly with prepared statements. Target: the domain functions within 2
// times of the direct work.
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "maintenance/breakdowns.h"
#include "maintenance/calibration.h"
#include "maintenance/maintenancestore.h"
#include "maintenance/schedules.h"

#include <QSqlQuery>

using namespace velto;
using namespace velto::bench;
using namespace velto::maintenance;
namespace {

// One Env, filled in a single transaction, serves four pairs of benchmarks, each timing a domain
// function beside direct SQL for the same result. The reading pairs leave the data alone; the
// saving pair works inside rolledBack, so its new schedules don't reach the other benchmarks. The
// direct sides prepare their statements before the loop and take the stored texts apart
// themselves, but call the domain's own isDue, timeSpentText and dueCategory, so that the
// difference lies in reading and building rows. The row counts set here are also what the report
// benchmarks check their results against.
constexpr int Machines = 500;
constexpr int Breakdowns = 50000;
constexpr int Pieces = 20000;
const QDate Day(2026, 6, 1);  // a Monday and the 1st: every kind can fall due

struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        QSqlQuery machine = prepared(db, "INSERT INTO Machine (MachId, MachName) VALUES (?, ?)");
        QSqlQuery sch = prepared(db, "INSERT INTO MaintainSch (MachId, MainId, Descr) VALUES (?, ?, ?)");
        QSqlQuery done = prepared(db, "INSERT INTO MaintainData (MachId, MainId, MainDate, StatusC, Descr) VALUES (?, ?, ?, 1, 'x')");
        for (int m = 1; m <= Machines; ++m) {
            run(machine, {m, QString("Machine %1").arg(m)});
            for (int k = 1; k <= KindCount; ++k) {
                // Half of each kind falls due on the day.
                const int b = m % 2 ? (k == Weekly ? 2 : (k == Fortnightly || k == Monthly ? 1 : 6)) : 3;
                // Odd machines get 2 for Weekly, 1 for Fortnightly and Monthly and 6 for the other
                // kinds; even machines get 3 throughout. Machine 7 thus has Monthly number 1 and
                // machine 8 has 3. The number is stored inside Descr with the text, which is why
                // BM_MarkDay_Direct has to split it out again.
                run(sch, {m, k, composeDescr(QString("Schedule %1 of machine %2").arg(k).arg(m), QString::number(b))});
            }
            // Machines 1, 5, 9 up to 497 get a done row, 125 in all. The date must be written by
            // mainDateText, since the direct query looks for that exact text.
            if (m % 4 == 1)
                run(done, {m, Monthly, mainDateText(Day)});
        }
        // A year of breakdowns, about 137 a day, spread over the machines.
        QSqlQuery brk = prepared(db, "INSERT INTO BrkDown (id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)");
        const QDate yearStart(2026, 4, 1);
        for (int i = 1; i <= Breakdowns; ++i) {
            // Breakdown 1 falls on 1 April 2026, 365 on 31 March 2027 and 366 on 1 April 2026
            // again. No date leaves the year, so a report of the year must return every breakdown.
            const QDate d = yearStart.addDays((i - 1) % 365);
            // Machine ids run from 1 to 500, with breakdown 500 going to machine 1, so each
            // machine has 100. Each breakdown lasts 80 minutes, from 09:00 to 10:20.
            run(brk, {i, d.toString("yyyy-MM-dd 00:00:00"), i % Machines + 1,
                      composeDetCorrect(QString("Fault %1").arg(i), "Repaired"), 100.5,
                      d.toString("yyyy-MM-dd 09:00:00"), d.toString("yyyy-MM-dd 10:20:00")});
        }
        QSqlQuery item = prepared(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode) VALUES (?, ?, ?, 5)");
        for (int k = 1; k <= 50; ++k)
            run(item, {k, QString("G%1").arg(k), QString("Gauge %1").arg(k)});
        QSqlQuery piece = prepared(db, "INSERT INTO Calibrate (id, ItemId, InsGaugeId, NextCalibrate) VALUES (?, ?, ?, ?)");
        // Due days run from 200 days before Day (piece 400) to 199 days after it (piece 399), 50
        // pieces on each.
        for (int i = 1; i <= Pieces; ++i)
            run(piece, {i, i % 50 + 1, QString("P-%1").arg(i), Day.addDays(i % 400 - 200).toString("yyyy-MM-dd 00:00:00")});
        commitSetUp(tx);
    }
};

SharedEnv<Env> shared;

void BM_MarkDay_Domain(benchmark::State& s)
{
    Env& e = shared.get();
    for (auto _ : s) {
        QList<DueSchedule> due;
        QSet<MachineKind> done;
        QString why;
        if (!dueOn(e.db, Day, &due, &why) || !doneOn(e.db, Day, &done, &why))
            s.SkipWithError("the day could not be marked");
        // Both sizes are used, so neither result can be optimised away.
        benchmark::DoNotOptimize(due.size() + done.size());
    }
}

void BM_MarkDay_Direct(benchmark::State& s)
{
    Env& e = shared.get();
    // The schedule's number sits inside Descr, so SQL can't pick the due rows: all 3,000 are read
    // and tested in the loop. The LEFT JOIN keeps a schedule whose machine has no row.
    QSqlQuery sch = prepared(e.db, "SELECT s.MachId, s.MainId, s.Descr, m.MachName FROM MaintainSch s "
                                   "LEFT JOIN Machine m ON m.MachId = s.MachId ORDER BY s.MachId, s.MainId");
    QSqlQuery data = prepared(e.db, "SELECT MachId, MainId FROM MaintainData WHERE MainDate = ? AND StatusC <> 0");
    for (auto _ : s) {
        QList<DueSchedule> due;
        QSet<MachineKind> done;
        run(sch);
        while (sch.next()) {
            const QString descr = sch.value(2).toString();
            const int sep = descr.indexOf(ScheduleFieldSeparator);
            // Takes what stands between the first two separators: with separators at positions 5
            // and 7 it reads mid(6, 1), a single digit. A part that isn't a number becomes 0.
            const int b = descr.mid(sep + 1, descr.indexOf(ScheduleFieldSeparator, sep + 1) - sep - 1).toInt();
            if (isDue(sch.value(1).toInt(), b, Day))
                due.append({sch.value(0).toInt(), sch.value(1).toInt(), sch.value(3).toString(), descr.left(sep)});
        }
        // Releases the finished result and its read lock, while the statement stays prepared for
        // the next iteration.
        sch.finish();
        run(data, {mainDateText(Day)});
        while (data.next())
            done.insert({data.value(0).toInt(), data.value(1).toInt()});
        data.finish();
        benchmark::DoNotOptimize(due.size() + done.size());
    }
}

QList<ScheduleEntry> entries()
{
    QList<ScheduleEntry> list;
    // The numbers run from 1 to 28: machine 27 gets 28, machine 28 gets 1 and machine 500 gets 25.
    // The text differs from the set-up's, so each save really changes Descr.
    for (int m = 1; m <= Machines; ++m)
        list.append({m, QString("New schedule of machine %1").arg(m), QString::number(m % 28 + 1)});
    return list;
}

void BM_SaveKind_Domain(benchmark::State& s)
{
    Env& e = shared.get();
    // Built before the timed work, as on the direct side, so neither time includes making the
    // list.
    const QList<ScheduleEntry> list = entries();
    rolledBack(s, e.db, "the schedules were not saved", [&] {
        QString why;
        return saveSchedules(e.db, Monthly, list, &why);
    });
}

void BM_SaveKind_Direct(benchmark::State& s)
{
    Env& e = shared.get();
    const QList<ScheduleEntry> list = entries();
    QSqlQuery update = prepared(e.db, "UPDATE MaintainSch SET Descr = ? WHERE MachId = ? AND MainId = ?");
    // The EXISTS test adds no row for a machine that isn't in Machine. The machine id is therefore
    // bound twice, first and last.
    QSqlQuery insert = prepared(e.db, "INSERT INTO MaintainSch (MachId, MainId, Descr) "
                                      "SELECT ?, ?, ? WHERE EXISTS (SELECT 1 FROM Machine WHERE MachId = ?)");
    rolledBack(s, e.db, "the schedules were not saved", [&] {
        for (const ScheduleEntry& en : list) {
            const QString descr = composeDescr(en.text, en.number);
            run(update, {descr, en.machId, int(Monthly)});
            // Zero rows affected means the machine has no schedule of this kind yet. The set-up
            // gave each machine a Monthly one, so here the update does the work and the insert is
            // only the fallback.
            if (update.numRowsAffected() == 0)
                run(insert, {en.machId, int(Monthly), descr, en.machId});
        }
        return true;
    });
}

// The whole year, all machines. Both sides make every text a report row shows (the
// direct side once read only the details and the minutes, and formatted no time
// spent, so it measured less work than a report does): 1.26 times, CPU median of 5
// at a load average near 15 (189 / 150 ms).
void BM_BreakdownReport_Domain(benchmark::State& s)
{
    Env& e = shared.get();
    for (auto _ : s) {
        QList<BreakdownRow> rows;
        QString why;
        // The size check makes sure a report that lost rows isn't timed as a fast one.
        if (!breakdownReport(e.db, QDate(2026, 4, 1), QDate(2027, 3, 31), 0, &rows, &why) || rows.size() != Breakdowns)
            s.SkipWithError("the breakdowns could not be read");
        for (const BreakdownRow& r : rows)
            benchmark::DoNotOptimize(timeSpentText(minutesBetween(r.b.from, r.b.to)));
    }
}

void BM_BreakdownReport_Direct(benchmark::State& s)
{
    Env& e = shared.get();
    QSqlQuery q = prepared(e.db, "SELECT b.id, b.BrkDate, b.MachId, b.DetCorrect, b.Amt, b.BrkFrom, b.Brkto, m.MachName "
                                 "FROM BrkDown b LEFT JOIN Machine m ON m.MachId = b.MachId "
                                 "WHERE b.BrkDate >= ? AND b.BrkDate < ? ORDER BY b.id");
    for (auto _ : s) {
        // The end is the day after the last one and is excluded, so breakdowns at any hour of 31
        // March count. Comparing as text works because the year comes first, then month and day.
        run(q, {"2026-04-01 00:00:00", "2027-04-01 00:00:00"});
        int n = 0;
        while (q.next()) {
            const QString text = q.value(3).toString();
            const int at = text.indexOf(BreakdownTextSeparator);
            const QString from = q.value(5).toString(), to = q.value(6).toString();
            // Reads the fixed positions of yyyy-MM-dd HH:mm and counts minutes from Julian day 0,
            // so a difference also holds across midnight. On one day 09:00 adds 540 and 10:20 adds
            // 620, a difference of 80.
            const auto minutes = [](const QString& t) {
                return QDate::fromJulianDay(0).daysTo(QDate(QStringView(t).mid(0, 4).toInt(), QStringView(t).mid(5, 2).toInt(),
                                                            QStringView(t).mid(8, 2).toInt()))
                           * 1440
                       + QStringView(t).mid(11, 2).toInt() * 60 + QStringView(t).mid(14, 2).toInt();
            };
            // What a report row shows: id, day, machine, both fields of the text, the
            // amount and the time spent.
            benchmark::DoNotOptimize(q.value(0).toInt());
            const QString day = q.value(1).toString();
            benchmark::DoNotOptimize(QDate(QStringView(day).mid(0, 4).toInt(), QStringView(day).mid(5, 2).toInt(),
                                           QStringView(day).mid(8, 2).toInt()));
            benchmark::DoNotOptimize(q.value(2).toInt());
            // The separator itself goes into neither part. Without one, at is -1 and both calls
            // return the whole text.
            benchmark::DoNotOptimize(text.left(at));
            benchmark::DoNotOptimize(text.mid(at + 1));
            benchmark::DoNotOptimize(q.value(4).toDouble());
            benchmark::DoNotOptimize(timeSpentText(minutes(to) - minutes(from)));
            benchmark::DoNotOptimize(q.value(7).toString());
            ++n;
        }
        q.finish();
        if (n != Breakdowns)
            s.SkipWithError("the breakdowns could not be read");
    }
}

void BM_DueList_Domain(benchmark::State& s)
{
    Env& e = shared.get();
    for (auto _ : s) {
        QList<DueRow> rows;
        QString why;
        // 400 days each way reaches well past the set-up's 200, so the window leaves no piece out
        // and the list is at its longest.
        if (!calibrationDueList(e.db, Day, 400, 400, &rows, &why) || rows.isEmpty())
            s.SkipWithError("the due list could not be read");
        benchmark::DoNotOptimize(rows.size());
    }
}

void BM_DueList_Direct(benchmark::State& s)
{
    Env& e = shared.get();
    // substr cuts the time off, leaving a day that compares correctly as text with the ISO limits.
    // Both limits are excluded. Pieces due on the same day come in id order.
    QSqlQuery q = prepared(e.db, "SELECT i.ItemCode, i.ItemName, c.InsGaugeId, c.NextCalibrate FROM Calibrate c "
                                 "LEFT JOIN Item i ON i.ItemId = c.ItemId "
                                 "WHERE substr(c.NextCalibrate, 1, 10) > ? AND substr(c.NextCalibrate, 1, 10) < ? "
                                 "ORDER BY c.NextCalibrate, c.id");
    for (auto _ : s) {
        run(q, {Day.addDays(-400).toString(Qt::ISODate), Day.addDays(400).toString(Qt::ISODate)});
        int n = 0;
        while (q.next()) {
            // The stored text carries a time, so only its first ten characters are parsed as an
            // ISO date.
            const QDate next = QDate::fromString(q.value(3).toString().left(10), Qt::ISODate);
            benchmark::DoNotOptimize(q.value(0).toString() + '(' + q.value(1).toString() + ')');
            benchmark::DoNotOptimize(q.value(2).toString());
            benchmark::DoNotOptimize(dueCategory(Day, next));
            ++n;
        }
        q.finish();
        if (n == 0)
            s.SkipWithError("the due list could not be read");
    }
}

} // namespace

// Benchmarks run in the order they are registered, so the reading pairs come before the saving
// pair.
BENCHMARK(BM_BreakdownReport_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BreakdownReport_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueList_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueList_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkDay_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkDay_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveKind_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveKind_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
