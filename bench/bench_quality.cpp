// 100,000 common inspection reports (three measured rows each): the browse to the
// last report as the screen does it (the last key of the open set, then its row), the
// search by number and New's number proposal with Save's duplicate check, each
// beside the same SQL done directly with prepared statements. Target: within 2
// times of the direct work.
#include "testsupport.h"
#include "bench/benchfixture.h"
#include "bench/browsebench.h"

#include "core/platform/recordset.h"
#include "core/platform/transaction.h"
#include "quality/commonreport.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

// Fills one database with inspection reports, then times pairs of benchmarks over it: one side
// calls the program's own functions, the other runs SQL for the same job. Both sides reach the
// data through env(), so they work on the same rows. In the direct loops written out here the
// statements are prepared before timing starts, so a pass pays for binding, running and fetching
// but not for parsing the SQL.
constexpr int Reports = 100000;

struct Env : BenchDb {
    Env()
    {
        // One transaction spans the whole fill, so the 100,000 inserts do not each commit on their
        // own.
        Tx tx(db);
        QSqlQuery ins = prepared(db, "INSERT INTO InspectionIn (Id, InsNo, InsDate, CustId, ItemId, Qty, InsBy, Remarks, InsData, "
                                     "TotRows) VALUES (?, ?, '2026-06-01', 1, 1, 10, 'Ravi', ' ', ?, 4)");
        // Tabs part the cells and a carriage return parts the rows, with none after the last. A
        // row has 15 cells: its number, a name, a size, a lower and an upper tolerance, then ten
        // readings. The Bore row, for example, allows 6 to 6.02.
        const QString grid = QStringLiteral(
            "1\tDia\t10\t-0.1\t0.1\t10.02\t9.98\t10\t10.01\t9.99\t10\t10\t10.03\t9.97\t10\r"
            "2\tLength\t25.4\t-0.05\t0.05\t25.41\t25.4\t25.39\t25.4\t25.42\t25.4\t25.38\t25.4\t25.4\t25.44\r"
            "3\tBore\t6\t0\t0.02\t6.01\t6\t6.02\t6.01\t6\t6.01\t6\t6.01\t6.02\t6");
        for (int i = 1; i <= Reports; ++i)
            run(ins, {i, QString("QC-%1").arg(i), grid});
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

void BM_BrowseToLast_Screen(benchmark::State& s) { timeBrowseToLast(s, env().db, "InspectionIn"); }
void BM_BrowseToLast_Direct(benchmark::State& s) { timeBrowseToLastDirect(s, env().db, "InspectionIn", Reports, 8); }

// Opening the browse set (the screen's load): the keys of every report.
void BM_OpenBrowseSet_Screen(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        Recordset keys;
        // Opened afresh in each pass, so the load of the key set is what gets timed.
        keys.open(e.db, "SELECT Id FROM InspectionIn ORDER BY Id");
        benchmark::DoNotOptimize(keys.RecordCount());
    }
}

void BM_OpenBrowseSet_Direct(benchmark::State& s)
{
    Env& e = env();
    QSqlQuery keys = prepared(e.db, "SELECT Id FROM InspectionIn ORDER BY Id");
    for (auto _ : s) {
        run(keys);
        QList<QVariant> ids;
        while (keys.next())
            ids << keys.value(0);
        // Ends the read while keeping the statement prepared, so the next pass can run it again.
        keys.finish();
        benchmark::DoNotOptimize(ids.size());
    }
}

void BM_SearchByNumber_Domain(benchmark::State& s)
{
    Env& e = env();
    // The stored number is QC-77777, so the padded, lower-case text is found only if the search
    // ignores outer spaces and case. The direct side binds it already trimmed and leaves case to
    // NOCASE.
    for (auto _ : s)
        benchmark::DoNotOptimize(quality::findCommonReport(e.db, " qc-77777 "));
}

void BM_SearchByNumber_Direct(benchmark::State& s)
{
    Env& e = env();
    QSqlQuery q = prepared(e.db, "SELECT Id FROM InspectionIn WHERE trim(InsNo) = ? COLLATE NOCASE ORDER BY Id LIMIT 1");
    for (auto _ : s) {
        run(q, {QString("qc-77777")});
        q.next();
        benchmark::DoNotOptimize(q.value(0));
        q.finish();
    }
}

void BM_ProposalAndCheck_Domain(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        const std::optional<int> no = quality::proposedCommonNo(e.db);
        bool failed = false;
        benchmark::DoNotOptimize(quality::commonNoTaken(e.db, QString::number(*no), 0, &failed));
    }
}

void BM_ProposalAndCheck_Direct(benchmark::State& s)
{
    Env& e = env();
    QSqlQuery latest = prepared(e.db, "SELECT InsNo FROM InspectionIn ORDER BY Id DESC LIMIT 1");
    QSqlQuery taken = prepared(e.db, "SELECT 1 FROM InspectionIn WHERE trim(InsNo) = ? COLLATE NOCASE AND Id <> ? LIMIT 1");
    for (auto _ : s) {
        run(latest);
        // The latest report is the one with the highest Id, here 100000, which gives QC-100000.
        latest.next();
        const QString no = latest.value(0).toString();
        latest.finish();
        // Ids start at 1, so excluding Id 0 leaves out no report. The number is checked as read,
        // without working out a next one, so the query finds the report it came from.
        run(taken, {no, 0});
        benchmark::DoNotOptimize(taken.next());
        taken.finish();
    }
}

} // namespace

BENCHMARK(BM_BrowseToLast_Screen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrowseToLast_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBrowseSet_Screen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBrowseSet_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchByNumber_Domain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchByNumber_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProposalAndCheck_Domain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProposalAndCheck_Direct)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
