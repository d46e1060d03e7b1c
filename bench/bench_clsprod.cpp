// The data-access object beside raw prepared QtSql statements doing the same work.
// Target: our layer stays within 1.5 times the raw cost.
#include "bench/benchfixture.h"
#include "testsupport.h"
#include "core/ui/prodwidgets.h"

#include "core/platform/clsprod.h"

#include <QApplication>
#include <QComboBox>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;

namespace {

// fixture is declared first, so it is destroyed last, after both connections that work on its
// database. The layer under test goes through prod and the plain QtSql statements through raw, and
// tables B and W, created over raw, are used by both.
struct Env {
    test::Fixture fixture;
    clsProd prod;
    QSqlDatabase raw;
    Env()
    {
        prod.Get_Connection();
        raw = fixture.open();
        QSqlQuery q(raw);
        q.exec("CREATE TABLE B (Id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Qty REAL)");
        q.exec("CREATE TABLE W (Id INTEGER, Name TEXT COLLATE NOCASE, Qty REAL)");
        // One transaction around the 10,000 inserts spares a commit for every row.
        raw.transaction();
        q.prepare("INSERT INTO B VALUES (?, ?, ?)");
        for (int i = 1; i <= 10000; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QString("Item %1").arg(i));
            q.bindValue(2, i * 0.5);
            q.exec();
        }
        raw.commit();
    }
};

// Env is built at the first call, not at program load, so the application object made in main
// already exists by then.
Env& env()
{
    static Env e;
    return e;
}

void BM_RetrieveId_Ours(benchmark::State& s)
{
    Env& e = env();
    // The id runs through 2 to 10000 and then back to 1 (10000 % 10000 + 1), so the lookup finds a
    // row every time.
    int i = 0;
    for (auto _ : s)
        benchmark::DoNotOptimize(e.prod.Retrieve_Id("SELECT Qty FROM B WHERE Id=?", {++i % 10000 + 1}));
}

void BM_RetrieveId_Raw(benchmark::State& s)
{
    Env& e = env();
    int i = 0;
    for (auto _ : s) {
        // The query is created and prepared inside the loop because the other side also hands over
        // its SQL text on each call.
        QSqlQuery q(e.raw);
        q.setForwardOnly(true);
        q.prepare("SELECT Qty FROM B WHERE Id=?");
        q.bindValue(0, ++i % 10000 + 1);
        q.exec();
        benchmark::DoNotOptimize(q.next() ? q.value(0) : QVariant(0));
    }
}

void BM_Insert100_Ours(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        Tx tx(e.prod);
        for (int i = 0; i < 100; ++i)
            e.prod.update_rec("INSERT INTO W VALUES (?, ?, ?)", {i, QStringLiteral("row"), 1.5});
        tx.commit();
        // Emptying W is kept out of the measured time; without it the table would grow by 100 rows
        // an iteration.
        s.PauseTiming();
        e.prod.update_rec("DELETE FROM W");
        s.ResumeTiming();
    }
}

void BM_Insert100_Raw(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        QSqlQuery b(e.raw);
        b.exec("BEGIN IMMEDIATE");
        for (int i = 0; i < 100; ++i) {
            // A new statement per row matches update_rec, which is given the SQL text for each
            // row.
            QSqlQuery q(e.raw);
            q.prepare("INSERT INTO W VALUES (?, ?, ?)");
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("row"));
            q.bindValue(2, 1.5);
            q.exec();
        }
        b.exec("COMMIT");
        s.PauseTiming();
        b.exec("DELETE FROM W");
        s.ResumeTiming();
    }
}

void BM_LoadCombo10k_Ours(benchmark::State& s)
{
    Env& e = env();
    QComboBox box;
    for (auto _ : s)
        load_combo(e.prod, &box, "SELECT Id, Name FROM B ORDER BY Id");
}

void BM_LoadCombo10k_Raw(benchmark::State& s)
{
    Env& e = env();
    QComboBox box;
    for (auto _ : s) {
        // Without the clear, the box would gain another 10,000 entries on every iteration.
        box.clear();
        QSqlQuery q(e.raw);
        q.setForwardOnly(true);
        q.prepare("SELECT Id, Name FROM B ORDER BY Id");
        q.exec();
        while (q.next())
            box.addItem(q.value(1).toString(), q.value(0).toInt());
    }
}

} // namespace

BENCHMARK(BM_RetrieveId_Ours);
BENCHMARK(BM_RetrieveId_Raw);
BENCHMARK(BM_Insert100_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Insert100_Raw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCombo10k_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCombo10k_Raw)->Unit(benchmark::kMillisecond);

// QComboBox is a widget, so a QApplication is needed here, not just a QCoreApplication.
int main(int argc, char** argv) { return velto::bench::runBenchmarks<QApplication>(argc, argv); }
