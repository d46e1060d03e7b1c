#pragma once
// What the benchmarks share besides their statements (benchsql.h): the program
// around Google Benchmark, the transaction a timed body runs in and rolls back
// outside the timing, and the statistic of the quickest repetition.
#include "bench/benchsql.h"
#include "core/platform/docsave.h"
#include "core/platform/transaction.h"
#include "testsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <type_traits>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace velto::bench {

// The drops of the set-ups made so far (SharedEnv): run before the application ends,
// since a connection closed after it crashes the program's exit.
inline std::vector<std::function<void()>>& setUpDrops()
{
    static std::vector<std::function<void()>> drops;
    return drops;
}

// Runs the benchmarks named on the command line inside a Qt application of type App
// (a widget or font measuring benchmark wants QApplication or QGuiApplication, on
// the offscreen platform unless one is set); atExit runs, and every shared set-up is
// dropped, before the application ends.
template <class App = QCoreApplication>
int runBenchmarks(int argc, char** argv, const std::function<void()>& atExit = {})
{
    if (!std::is_same_v<App, QCoreApplication> && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (atExit)
        atExit();
    for (const std::function<void()>& drop : std::exchange(setUpDrops(), {}))
        drop();
    return 0;
}

// Times body inside a transaction begun and rolled back outside the timing, so every
// repetition starts from the same data; a body that returns false ends the benchmark
// with the failure.
template <class Body>
void rolledBack(benchmark::State& s, const QSqlDatabase& db, const char* failure, Body body)
{
    for (auto _ : s) {
        s.PauseTiming();
        {
            Tx tx(db);
            s.ResumeTiming();
            if (!body())
                s.SkipWithError(failure);
            s.PauseTiming();
        }
        s.ResumeTiming();
    }
}

// The set-up a benchmark file's benchmarks share: made on first use, and dropped
// (with its fixture's folder) by drop() or by runBenchmarks() before the program ends.
template <class Env>
class SharedEnv {
public:
    static Env& get()
    {
        if (!held()) {
            held() = std::make_unique<Env>();
            setUpDrops().push_back(&drop);
        }
        return *held();
    }
    static void drop() { held().reset(); }

private:
    static std::unique_ptr<Env>& held()
    {
        static std::unique_ptr<Env> env;
        return env;
    }
};

// A benchmark file's year database (its fixture's folder goes with it) and the
// connection its set-up writes and its benchmarks work through.
struct BenchDb {
    test::Fixture f;
    QSqlDatabase db;
    BenchDb() : db(f.open()) {}
};

// Commits a set-up's rows; one that cannot be committed ends the program.
inline void commitSetUp(Tx& tx)
{
    if (!tx.commit())
        qFatal("bench set-up: %s", qPrintable(tx.error()));
}

// Ends the benchmark with a write's refusal or failure; true when it did.
inline bool skippedOn(benchmark::State& s, const DocOutcome& o)
{
    if (o.ok())
        return false;
    s.SkipWithError(qPrintable(o.text));
    return true;
}

// The quickest of the repetitions: the least disturbed by other work on the machine.
inline double minOf(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

} // namespace velto::bench
