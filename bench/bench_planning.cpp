// The two requirement analyses over bills of 5 levels and 2,000 items with 200
// customer orders: the Details explosion of a top assembly (its component rows,
// the explosion level by level and the stock of the last level) and the "All"
// material matrix with its requirements and deficits, each beside the same figures
// computed directly (a recursive query and grouped sums with prepared statements,
// summed in plain code). Target: each within 2 times of its direct computation.
//
// The same runs at 500, 1,000 and 2,000 items (5 levels) and at 3 levels (2,000
// items) show how the cost grows with the size of the bills: about in proportion.
//
// The bills: 20 top assemblies, the other items spread evenly over the levels below;
// every assembly above the last level takes 5 different items of the next level,
// the parts of the last level are cut from one of 20 raw materials; two lots per
// item; 200 orders of three lines each (a tenth cancelled, a tenth standing).
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "core/platform/clsprod.h"
#include "core/platform/transaction.h"
#include "planning/assmreq.h"
#include "planning/matreq.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velto;
using namespace velto::bench;
namespace {

constexpr int Tops = 20;
constexpr int RawMaterials = 20;

struct Env {
    int items, levels;
    test::Fixture f;
    QSqlDatabase db;
    std::unique_ptr<clsProd> p;

    Env(int n, int l) : items(n), levels(l)
    {
        db = f.open();
        QRandomGenerator rnd(44);
        Tx tx(db);
        QSqlQuery item = prepared(db, QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, "
                                                     "Hide) VALUES (?, ?, ?, ?, ?, 0)"));
        QSqlQuery bom = prepared(db, QStringLiteral("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) "
                                                    "VALUES (?, ?, ?, ?, 0)"));
        QSqlQuery lot = prepared(db, QStringLiteral("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) "
                                                    "VALUES (?, 1, ?, ?, ?, 1)"));
        QSqlQuery comp = prepared(db, QStringLiteral("INSERT INTO CompMaster (ItemId, CustId, RMId, Weight) VALUES (?, 0, ?, ?)"));
        QSqlQuery order = prepared(db, QStringLiteral("INSERT INTO MfgPO (POId, PONo, CustId, cancl, IsOpenPO, POTally) "
                                                      "VALUES (?, ?, 1, ?, ?, 0)"));
        QSqlQuery line = prepared(db, QStringLiteral("INSERT INTO MfgPOsub (POId, SlNo, ItemId, QtyToSend) VALUES (?, ?, ?, ?)"));

        // Levels: 0 the tops, 1 .. levels-1 the rest; raw materials after them.
        QList<QList<int>> level(levels);
        const int perLevel = (items - Tops - RawMaterials) / (levels - 1);
        int id = 0;
        for (int k = 0; k < levels; ++k) {
            const int count = k == 0 ? Tops : perLevel;
            for (int i = 0; i < count; ++i) {
                ++id;
                const int category = k == 0 ? 3 : k < levels - 1 ? 7 : 2;
                run(item, {id, QStringLiteral("L%1-%2").arg(k).arg(i, 4, 10, QLatin1Char('0')),
                           QStringLiteral("Item %1").arg(id), category, QStringLiteral("Nos")});
                level[k] << id;
            }
        }
        const int firstRaw = id + 1;
        for (int i = 0; i < RawMaterials; ++i) {
            ++id;
            run(item, {id, QStringLiteral("RM-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Bar %1").arg(i), 1,
                       QStringLiteral("Kgs")});
        }
        for (int k = 0; k + 1 < levels; ++k) {
            for (int a : level[k]) {
                QList<int> taken;
                while (taken.size() < 5) {
                    const int c = level[k + 1][rnd.bounded(int(level[k + 1].size()))];
                    if (!taken.contains(c))
                        taken << c;
                }
                for (int s = 0; s < taken.size(); ++s)
                    run(bom, {a, taken[s], rnd.bounded(4) == 0 ? 0.5 : double(1 + rnd.bounded(4)), s + 1});
            }
        }
        for (int part : level[levels - 1])
            run(comp, {part, firstRaw + rnd.bounded(RawMaterials), 0.125 * (1 + rnd.bounded(8))});
        int lotId = 0;
        for (int i = 1; i <= id; ++i)
            for (int j = 0; j < 2; ++j) {
                const double qty = rnd.bounded(200);
                run(lot, {++lotId, i, qty, qty});
            }
        for (int o = 1; o <= 200; ++o) {
            run(order, {o, QString::number(o), o % 10 == 0 ? 1 : 0, o % 10 == 5 ? 1 : 0});
            for (int s = 1; s <= 3; ++s) {
                const QList<int>& from = level[rnd.bounded(std::min(2, levels))];
                run(line, {o, s, from[rnd.bounded(int(from.size()))], double(1 + rnd.bounded(50))});
            }
        }
        if (!tx.commit())
            qFatal("bench_planning: the bills could not be written");
        p = std::make_unique<clsProd>();
        if (!p->Get_Connection())
            qFatal("bench_planning: no connection");
    }
};

// One set of bills at a time: the fixtures share the program's session. Dropped
// before the application ends, while its connections can still be removed.
std::unique_ptr<Env> held;

Env& env(int items, int levels)
{
    if (!held || held->items != items || held->levels != levels) {
        held.reset();
        held = std::make_unique<Env>(items, levels);
    }
    return *held;
}

void BM_Details(benchmark::State& s)
{
    Env& e = env(int(s.range(0)), int(s.range(1)));
    qsizetype rows = 0;
    for (auto _ : s) {
        planning::BomReader r(*e.p);
        auto list = planning::componentRows(r, 1, Decimal(5));
        QString why;
        if (!list || !planning::ExplodeBomLevels(r, 1, *list, Decimal(5), &why))
            s.SkipWithError("the explosion failed");
        rows = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
    }
    s.counters["rows"] = double(rows);
}

// The same figures straight from SQL: every path's quantity by a recursive query,
// summed per level and item, with the stock of every item.
void BM_DetailsDirect(benchmark::State& s)
{
    Env& e = env(int(s.range(0)), int(s.range(1)));
    QSqlQuery paths = prepared(e.db, QStringLiteral(
        "WITH RECURSIVE ex(item, qty, depth) AS (SELECT ItemId, UtilQty, 1 FROM AssmblyDef WHERE AssmblyID = ? "
        "UNION ALL SELECT a.ItemId, ex.qty * a.UtilQty, ex.depth + 1 FROM ex JOIN AssmblyDef a ON a.AssmblyID = ex.item) "
        "SELECT ex.item, ex.depth, ex.qty, i.ItemCode, i.MeasureUnit FROM ex JOIN Item i ON i.ItemId = ex.item"));
    QSqlQuery stock = prepared(e.db, QStringLiteral("SELECT ItemId, SUM(BalQty) FROM StoreAddSub WHERE BalQty > 0 GROUP BY ItemId"));
    for (auto _ : s) {
        QHash<int, double> onHand;
        run(stock);
        while (stock.next())
            onHand.insert(stock.value(0).toInt(), stock.value(1).toDouble());
        run(paths, {1});
        QHash<QPair<int, int>, double> perLevel;
        QHash<int, QString> codes;
        while (paths.next()) {
            perLevel[{paths.value(1).toInt(), paths.value(0).toInt()}] += paths.value(2).toDouble() * 5;
            codes.insert(paths.value(0).toInt(), paths.value(3).toString());
        }
        double shortage = 0;
        for (auto it = perLevel.cbegin(); it != perLevel.cend(); ++it)
            shortage += std::max(0.0, it.value() - onHand.value(it.key().second));
        benchmark::DoNotOptimize(shortage);
        benchmark::DoNotOptimize(codes);
    }
}

void BM_Matrix(benchmark::State& s)
{
    Env& e = env(int(s.range(0)), int(s.range(1)));
    qsizetype rows = 0;
    for (auto _ : s) {
        QString why;
        auto m = planning::matrixOf(*e.p, planning::MatrixMode::Assembly, 0, &why);
        if (!m)
            s.SkipWithError("the matrix failed");
        rows = m ? m->rows.size() : 0;
        benchmark::DoNotOptimize(m);
    }
    s.counters["rows"] = double(rows);
}

// The matrix's figures by grouped sums: bills, open order balances and stock read
// once each, the requirement and deficit summed in plain code.
void BM_MatrixDirect(benchmark::State& s)
{
    Env& e = env(int(s.range(0)), int(s.range(1)));
    QSqlQuery bills = prepared(e.db, QStringLiteral("SELECT a.AssmblyID, a.ItemId, a.UtilQty, i.ItemCode FROM AssmblyDef a "
                                                    "JOIN Item i ON i.ItemId = a.ItemId ORDER BY i.ItemCode"));
    QSqlQuery open = prepared(e.db, QStringLiteral("SELECT l.ItemId, SUM(l.QtyToSend) FROM MfgPOsub l JOIN MfgPO o ON "
                                                   "o.POId = l.POId WHERE o.cancl = 0 AND o.IsOpenPO = 0 GROUP BY l.ItemId"));
    QSqlQuery stock = prepared(e.db, QStringLiteral("SELECT ItemId, SUM(BalQty) FROM StoreAddSub WHERE BalQty > 0 GROUP BY ItemId"));
    QSqlQuery comps = prepared(e.db, QStringLiteral("SELECT c.ItemId, c.Weight, r.ItemCode, r.MeasureUnit FROM CompMaster c "
                                                    "JOIN Item r ON r.ItemId = c.RMId"));
    for (auto _ : s) {
        QHash<int, double> build, onHand, weight;
        run(open);
        while (open.next())
            build.insert(open.value(0).toInt(), std::nearbyint(open.value(1).toDouble()));
        run(stock);
        while (stock.next())
            onHand.insert(stock.value(0).toInt(), stock.value(1).toDouble());
        run(comps);
        while (comps.next())
            weight.insert(comps.value(0).toInt(), comps.value(1).toDouble());
        QHash<int, double> req;
        run(bills);
        while (bills.next())
            req[bills.value(1).toInt()] += bills.value(2).toDouble() * build.value(bills.value(0).toInt());
        double rm = 0;
        for (auto it = req.cbegin(); it != req.cend(); ++it)
            rm += std::max(0.0, it.value() - onHand.value(it.key())) * weight.value(it.key());
        benchmark::DoNotOptimize(rm);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Registered size by size, so each set of bills is made once.
    const QList<QPair<int, int>> sizes{{500, 5}, {1000, 5}, {2000, 5}, {2000, 3}};
    for (const auto& [items, levels] : sizes) {
        for (auto [name, fn] : {std::pair{"BM_Details", &BM_Details}, {"BM_DetailsDirect", &BM_DetailsDirect},
                                {"BM_Matrix", &BM_Matrix}, {"BM_MatrixDirect", &BM_MatrixDirect}})
            benchmark::RegisterBenchmark(name, fn)->Args({items, levels})->Unit(benchmark::kMillisecond);
    }
    return runBenchmarks(argc, argv, [] { held.reset(); });
}
