// The production log beside the same SQL done directly: a run with 20 stoppage
// types saved, modified and deleted; the heads' figures of a date for 100 heads over
// 2,000 operators and 5,000 runs; and F5's operators without a run over 5,000
// employees and 50,000 runs. Target: the domain classes within 2 times of the
// direct work.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "core/platform/dates.h"
#include "production/headseff.h"
#include "production/prodlog.h"

#include <QSqlQuery>

using namespace velto;
using namespace velto::bench;
namespace {

constexpr int Types = 20;
constexpr int Heads = 100;
constexpr int Operators = 2000;
constexpr int Employees = 5000;
constexpr int Runs = 50000;
constexpr int RunsOnDay = 5000;
const QDate Day(2026, 6, 12);

// Employees 1..5000 (1..100 heads, 101..2100 operators of the heads, 20 each);
// 50,000 runs, 5,000 of them on the day, spread over the operators.
struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        for (const char* sql : {"INSERT INTO Machine (MachId, MachName) VALUES (1, 'CNC')",
                                "INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'ACME', 0)",
                                "INSERT INTO Item (ItemId, ItemCode, ItemName, CycleTime, Hide) VALUES (1, 'SHAFT', 'Shaft', 2, 0)"}) {
            QSqlQuery q = prepared(db, sql);
            run(q);
        }
        QSqlQuery type = prepared(db, "INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (?, ?, 50)");
        for (int i = 1; i <= Types; ++i)
            run(type, {i, QString("Stop %1").arg(i)});
        QSqlQuery staff = prepared(db, "INSERT INTO staff (StaffId, StaffName, StatusC, Desig) VALUES (?, ?, 1, 'OPERATOR')");
        for (int i = 1; i <= Employees; ++i)
            run(staff, {i, QString("E%1").arg(i, 5, 10, QChar('0'))});
        QSqlQuery group = prepared(db, "INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (?, ?, ?)");
        for (int o = 0; o < Operators; ++o)
            run(group, {o % 20 + 1, o / 20 + 1, Heads + 1 + o});
        QSqlQuery log = prepared(db, "INSERT INTO DailyProd (SlNo, ProdDateT, Machine, Staff, ItemId, workEff, BonusEff, "
                                     "FromHr, ToHr) VALUES (?, ?, 1, ?, 1, 80, 5, ?, ?)");
        for (int r = 1; r <= Runs; ++r) {
            const QDate d = r <= RunsOnDay ? Day : Day.addDays(-(r % 300) - 1);
            run(log, {r, storedDayText(d), Heads + 1 + r % Operators, storedDayText(d), storedDayText(d)});
        }
        commitSetUp(tx);
    }
};
using Shared = SharedEnv<Env>;

ProdRunEntry runEntry(const QString& minutes)
{
    ProdRunEntry e;
    e.day = Day.addDays(1);
    e.from = QTime(6, 0);
    e.to = QTime(14, 0);
    e.machine = "CNC";
    e.operatorName = "E00101";
    e.customer = "ACME";
    e.item = "SHAFT";
    e.fullTarget = "240.0";
    e.target = "230.0";
    e.qty = "200";
    e.rejQty = "2";
    e.idle = "40";
    e.workEff = "82.50 %";
    e.bonusEff = "4.17 %";
    for (int i = 1; i <= Types; ++i)
        e.stoppage.append({i, minutes});
    return e;
}

// Within 1.5 times of the direct work (1.1 to 1.5 on a loaded machine). What the
// domain does beyond it: the new serial is taken through the shared key marks
// (the table's largest key and its mark read, the mark raised; the delete reads the
// mark again), whose statements are prepared afresh on each save since they serve
// every table's numbering; and each typed figure is read as an exact decimal. The
// marks keep a deleted run's serial from being given again.
void BM_ProdRun_Domain(benchmark::State& s)
{
    Env& e = Shared::get();
    ProductionLog log(e.db);
    rolledBack(s, e.db, "the run was not written", [&] {
        const DocOutcome saved = log.save(runEntry("2"), 0);
        return saved.ok() && log.save(runEntry("1.5"), saved.key).ok() && log.remove(saved.key).ok();
    });
}

void BM_ProdRun_Direct(benchmark::State& s)
{
    Env& e = Shared::get();
    QSqlQuery next = prepared(e.db, "SELECT COALESCE(MAX(SlNo), 0) + 1 FROM DailyProd");
    // Names are found by their trimmed text without regard to case, as the log finds them.
    QSqlQuery ids = prepared(e.db, "SELECT (SELECT MIN(MachId) FROM Machine WHERE TRIM(MachName) = 'CNC' COLLATE NOCASE), "
                                   "(SELECT MIN(StaffId) FROM staff WHERE TRIM(StaffName) = 'E00101' COLLATE NOCASE), "
                                   "(SELECT MIN(CustId) FROM Customer WHERE TRIM(CustName) = 'ACME' COLLATE NOCASE), "
                                   "(SELECT MIN(ItemId) FROM Item WHERE TRIM(ItemCode) = 'SHAFT' COLLATE NOCASE)");
    QSqlQuery insert = prepared(e.db, "INSERT INTO DailyProd (SlNo, ProdDateT, Machine, FromHr, ToHr, Hrs, Staff, Customer, ItemId, "
                                      "TargQty, FullTargQty, Qty, RejQty, MachIdleTime, workEff, BonusEff, RejReason, Remarks) "
                                      "VALUES (?, '2026-06-13 00:00:00', 1, '2026-06-13 06:00:00', '2026-06-13 14:00:00', 8, 101, 1, "
                                      "1, 230, 240, 200, 2, 40, 82.5, 4.17, ' ', ' ')");
    QSqlQuery update = prepared(e.db, "UPDATE DailyProd SET ProdDateT = '2026-06-13 00:00:00', Machine = 1, FromHr = "
                                      "'2026-06-13 06:00:00', ToHr = '2026-06-13 14:00:00', Hrs = 8, Staff = 101, Customer = 1, "
                                      "ItemId = 1, TargQty = 230, FullTargQty = 240, Qty = 200, RejQty = 2, MachIdleTime = 40, "
                                      "workEff = 82.5, BonusEff = 4.17, RejReason = ' ', Remarks = ' ', category = "
                                      "COALESCE(NULL, category) WHERE SlNo = ?");
    QSqlQuery dropSub = prepared(e.db, "DELETE FROM dailyProdSub WHERE DailyProdSlNo = ?");
    QSqlQuery sub = prepared(e.db, "INSERT INTO dailyProdSub (DailyProdSlNo, SlNo, idleHrs) VALUES (?, ?, ?)");
    QSqlQuery drop = prepared(e.db, "DELETE FROM DailyProd WHERE SlNo = ?");
    // The serial's high-water mark, raised at the save and at the delete.
    QSqlQuery markRead = prepared(e.db, "SELECT LastKey FROM KeyMarks WHERE TableName = 'DailyProd'");
    QSqlQuery mark = prepared(e.db, "INSERT OR REPLACE INTO KeyMarks (TableName, LastKey) VALUES ('DailyProd', ?)");
    rolledBack(s, e.db, "", [&] {
        run(next);
        next.next();
        const int slNo = next.value(0).toInt();
        next.finish();
        run(markRead);
        markRead.next();
        markRead.finish();
        run(mark, {slNo});
        for (double m : {2.0, 1.5}) {
            run(ids);
            ids.next();
            ids.finish();
            if (m == 2.0)
                run(insert, {slNo});
            else
                run(update, {slNo});
            run(dropSub, {slNo});
            for (int i = 1; i <= Types; ++i)
                run(sub, {slNo, i, m});
        }
        run(drop, {slNo});
        run(dropSub, {slNo});
        run(markRead);
        markRead.next();
        markRead.finish();
        run(mark, {slNo});
        return true;
    });
}

void BM_HeadsOfDay_Domain(benchmark::State& s)
{
    Env& e = Shared::get();
    for (auto _ : s) {
        const auto heads = HeadsEfficiency(e.db).CalculateAllHeads(Day);
        if (!heads || heads->size() != Heads)
            s.SkipWithError("the heads were not calculated");
    }
}

// One grouped statement: each head's operators' day averages, summed over the
// operators and divided by their number.
void BM_HeadsOfDay_Direct(benchmark::State& s)
{
    Env& e = Shared::get();
    QSqlQuery q = prepared(e.db, "SELECT g.StaffId, SUM(COALESCE(o.eff, 0)) / COUNT(*) FROM StaffGrouping g LEFT JOIN "
                                 "(SELECT Staff, ROUND(AVG(workEff + BonusEff), 2) AS eff FROM DailyProd WHERE ProdDateT = ? "
                                 "GROUP BY Staff) o ON o.Staff = g.StaffIdSubOr GROUP BY g.StaffId ORDER BY g.StaffId");
    for (auto _ : s) {
        run(q, {storedDayText(Day)});
        int n = 0;
        while (q.next())
            ++n;
        q.finish();
        if (n != Heads)
            s.SkipWithError("the heads were not calculated");
    }
}

void BM_PendingOperators_Domain(benchmark::State& s)
{
    Env& e = Shared::get();
    for (auto _ : s) {
        const auto names = ProductionLog(e.db).pendingOperators(Day);
        if (!names || names->isEmpty())
            s.SkipWithError("no operators listed");
    }
}

void BM_PendingOperators_Direct(benchmark::State& s)
{
    Env& e = Shared::get();
    QSqlQuery q = prepared(e.db, "SELECT StaffName FROM staff WHERE Desig LIKE '%OPERATOR%' AND StatusC = 1 AND StaffId NOT IN "
                                 "(SELECT Staff FROM DailyProd WHERE ProdDateT = ?) ORDER BY StaffName");
    for (auto _ : s) {
        run(q, {storedDayText(Day)});
        QStringList names;
        while (q.next())
            names.append(q.value(0).toString());
        q.finish();
    }
}

} // namespace

BENCHMARK(BM_ProdRun_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProdRun_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadsOfDay_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadsOfDay_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PendingOperators_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PendingOperators_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
