// The maintenance schedules of 500 machines with all six kinds scheduled: the
// marking of a day (the due schedules and the day's done rows) and the save of one
// kind's schedule of every machine, each beside the same SQL done directly with
// prepared statements. Target: the domain functions within 2 times of the direct work.
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "maintenance/maintenancestore.h"
#include "maintenance/schedules.h"

#include <QSqlQuery>

using namespace velto;
using namespace velto::maintenance;
using velto::bench::prepared;
using velto::bench::run;

namespace {

constexpr int Machines = 500;
const QDate Day(2026, 6, 1);  // a Monday and the 1st: every kind can fall due

struct Env {
    test::Fixture f;
    QSqlDatabase db;
    Env() : db(f.open())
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
                run(sch, {m, k, composeDescr(QString("Schedule %1 of machine %2").arg(k).arg(m), QString::number(b))});
            }
            if (m % 4 == 1)
                run(done, {m, Monthly, mainDateText(Day)});
        }
        if (!tx.commit())
            qFatal("bench set-up: %s", qPrintable(tx.error()));
    }
};

bench::SharedEnv<Env> shared;

void BM_MarkDay_Domain(benchmark::State& s)
{
    Env& e = shared.get();
    for (auto _ : s) {
        QList<DueSchedule> due;
        QSet<MachineKind> done;
        QString why;
        if (!dueOn(e.db, Day, &due, &why) || !doneOn(e.db, Day, &done, &why))
            s.SkipWithError("the day could not be marked");
        benchmark::DoNotOptimize(due.size() + done.size());
    }
}

void BM_MarkDay_Direct(benchmark::State& s)
{
    Env& e = shared.get();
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
            const int b = descr.mid(sep + 1, descr.indexOf(ScheduleFieldSeparator, sep + 1) - sep - 1).toInt();
            if (isDue(sch.value(1).toInt(), b, Day))
                due.append({sch.value(0).toInt(), sch.value(1).toInt(), sch.value(3).toString(), descr.left(sep)});
        }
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
    for (int m = 1; m <= Machines; ++m)
        list.append({m, QString("New schedule of machine %1").arg(m), QString::number(m % 28 + 1)});
    return list;
}

void BM_SaveKind_Domain(benchmark::State& s)
{
    Env& e = shared.get();
    const QList<ScheduleEntry> list = entries();
    bench::rolledBack(s, e.db, "the schedules were not saved", [&] {
        QString why;
        return saveSchedules(e.db, Monthly, list, &why);
    });
}

void BM_SaveKind_Direct(benchmark::State& s)
{
    Env& e = shared.get();
    const QList<ScheduleEntry> list = entries();
    QSqlQuery update = prepared(e.db, "UPDATE MaintainSch SET Descr = ? WHERE MachId = ? AND MainId = ?");
    QSqlQuery insert = prepared(e.db, "INSERT INTO MaintainSch (MachId, MainId, Descr) "
                                      "SELECT ?, ?, ? WHERE EXISTS (SELECT 1 FROM Machine WHERE MachId = ?)");
    bench::rolledBack(s, e.db, "the schedules were not saved", [&] {
        for (const ScheduleEntry& en : list) {
            const QString descr = composeDescr(en.text, en.number);
            run(update, {descr, en.machId, int(Monthly)});
            if (update.numRowsAffected() == 0)
                run(insert, {en.machId, int(Monthly), descr, en.machId});
        }
        return true;
    });
}

} // namespace

BENCHMARK(BM_MarkDay_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkDay_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveKind_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveKind_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [] { shared.drop(); });
}
