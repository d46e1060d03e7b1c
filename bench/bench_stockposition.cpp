// The stock position of every item in every store together (what the stock position
// screen lists with "ALL" and every item in stock), over 10,000 items, 10 stores and
// 1,000,000 lots, beside one grouped SQL query over the same lots.
// Target: the stock position within 1.5 times of the grouped query.
//
// Two grouped queries stand beside it: the bare one (each item's sums over its open
// lots, nothing else), and the one a report written by hand would run for the same
// list (the sums with the item's code, name, re-order level, unit and rack, by code,
// read into memory as doubles). The target is measured against the bare one; the
// other shows what the exact figures themselves cost.
//
// The lots are those of a year in use: each of 10,000 receipts holds 100 lots of
// different items in one of the stores, and most lots are drawn to nothing, as in a
// ledger that has been issued from for a while (one lot in four still has stock).
// The position also reads each item's code, name, unit, rack and re-order level and
// sums exactly; the grouped query only adds doubles.
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "core/platform/transaction.h"
#include "stock/stockposition.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

using namespace velto;
using namespace velto::bench;
using namespace velto::stock;

namespace {

constexpr int Items = 10000;
constexpr int Stores = 10;
constexpr int Receipts = 10000;
constexpr int LotsPerReceipt = 100;  // 1,000,000 lots

struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        QSqlQuery item = prepared(db, QStringLiteral("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, "
                                                     "Rate, ROL, RackNo, UnitConvert, Hide) VALUES (?, ?, ?, ?, 'NOS', ?, ?, ?, 1, 0)"));
        for (int i = 1; i <= Items; ++i) {
            item.bindValue(0, i);
            item.bindValue(1, QStringLiteral("P-%1").arg(i, 5, 10, QLatin1Char('0')));
            item.bindValue(2, QStringLiteral("Part number %1").arg(i));
            item.bindValue(3, 1 + i % 8);
            item.bindValue(4, 1 + (i % 97) * 0.25);
            item.bindValue(5, i % 5 == 0 ? 50 : 0);
            item.bindValue(6, QStringLiteral("R%1").arg(i % 40));
            run(item);
        }
        QSqlQuery store = prepared(db, QStringLiteral("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (?, ?, 1, 1)"));
        for (int s = 1; s <= Stores; ++s) {
            store.bindValue(0, s);
            store.bindValue(1, QStringLiteral("STORE %1").arg(s));
            run(store);
        }
        QSqlQuery header = prepared(db, QStringLiteral("INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) "
                                                       "VALUES (?, '2026-06-15 10:00:00', 1, 0, ?, ' ', ' ')"));
        QSqlQuery counter = prepared(db, QStringLiteral("INSERT INTO AutoCITS (CurrNo, TopicTS) VALUES (?, 1)"));
        QSqlQuery lot = prepared(db, QStringLiteral("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate, Trak) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, NULL)"));
        QRandomGenerator rnd(26);
        for (int r = 1; r <= Receipts; ++r) {
            counter.bindValue(0, r);
            run(counter);
            header.bindValue(0, r);
            header.bindValue(1, 1 + r % Stores);
            run(header);
            const int first = rnd.bounded(Items);
            for (int k = 0; k < LotsPerReceipt; ++k) {
                // 100 different items, spread over the item list.
                const int itemId = 1 + (first + k * (Items / LotsPerReceipt)) % Items;
                const double qty = 1 + rnd.bounded(200) * 0.5;
                const double balance = rnd.bounded(4) == 0 ? qty - rnd.bounded(int(qty)) : 0.0;
                lot.bindValue(0, r);
                lot.bindValue(1, k + 1);
                lot.bindValue(2, itemId);
                lot.bindValue(3, qty);
                lot.bindValue(4, balance);
                lot.bindValue(5, 1 + rnd.bounded(1000) * 0.125);
                run(lot);
            }
        }
        item.finish();
        store.finish();
        header.finish();
        counter.finish();
        lot.finish();
        commitSetUp(tx);
        QSqlQuery analyze(db);
        analyze.exec(QStringLiteral("ANALYZE"));
    }
};

Env& env() { return SharedEnv<Env>::get(); }

void BM_StockPositionAllStores_Position(benchmark::State& state)
{
    Env& e = env();
    StockPosition pos(e.db);
    qsizetype rows = 0;
    for (auto _ : state) {
        const auto list = pos.inStock(0);
        if (!list)
            qFatal("the stock position could not be read");
        rows = list->size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["items"] = double(rows);
}

void BM_StockPositionAllStores_GroupedQuery(benchmark::State& state)
{
    Env& e = env();
    QSqlQuery q = prepared(e.db, QStringLiteral("SELECT ItemId, SUM(BalQty), SUM(BalQty * Rate) FROM StoreAddSub "
                                                "WHERE BalQty > 0 GROUP BY ItemId"));
    qsizetype rows = 0;
    for (auto _ : state) {
        run(q);
        rows = 0;
        double sum = 0;
        while (q.next()) {
            sum += q.value(1).toDouble() + q.value(2).toDouble();
            ++rows;
        }
        q.finish();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["items"] = double(rows);
}

void BM_StockPositionAllStores_SameListQuery(benchmark::State& state)
{
    Env& e = env();
    QSqlQuery q = prepared(e.db, QStringLiteral("SELECT i.ItemId, i.ItemCode, i.ItemName, i.ROL, i.MeasureUnit, i.RackNo, "
                                                "SUM(s.BalQty), SUM(s.BalQty * s.Rate) FROM StoreAddSub s JOIN Item i "
                                                "ON i.ItemId = s.ItemId WHERE s.BalQty > 0 GROUP BY s.ItemId ORDER BY i.ItemCode"));
    struct Row {
        qint64 id;
        QString code, name, unit, rack;
        double rol, qty, value;
    };
    for (auto _ : state) {
        run(q);
        QList<Row> rows;
        while (q.next())
            rows.append({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                         q.value(4).toString().trimmed(), q.value(5).toString().trimmed(), q.value(3).toDouble(),
                         q.value(6).toDouble(), q.value(7).toDouble()});
        q.finish();
        benchmark::DoNotOptimize(rows.size());
    }
}

// One store's position (a store chosen on the screen) beside the same grouped query
// limited to that store; for information: the item list read with it weighs more
// beside the smaller sum.
void BM_StockPositionOneStore_Position(benchmark::State& state)
{
    Env& e = env();
    StockPosition pos(e.db);
    for (auto _ : state) {
        const auto list = pos.inStock(3);
        if (!list)
            qFatal("the stock position could not be read");
        benchmark::DoNotOptimize(list->size());
    }
}

void BM_StockPositionOneStore_GroupedQuery(benchmark::State& state)
{
    Env& e = env();
    QSqlQuery q = prepared(e.db, QStringLiteral("SELECT s.ItemId, SUM(s.BalQty), SUM(s.BalQty * s.Rate) FROM StoreAddSub s "
                                                "JOIN StoreAdd a ON a.Id = s.Id WHERE s.BalQty > 0 AND a.StoreId = 3 "
                                                "GROUP BY s.ItemId"));
    for (auto _ : state) {
        run(q);
        double sum = 0;
        while (q.next())
            sum += q.value(1).toDouble() + q.value(2).toDouble();
        q.finish();
        benchmark::DoNotOptimize(sum);
    }
}


} // namespace

BENCHMARK(BM_StockPositionAllStores_Position)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);
BENCHMARK(BM_StockPositionAllStores_GroupedQuery)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);
BENCHMARK(BM_StockPositionAllStores_SameListQuery)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);
BENCHMARK(BM_StockPositionOneStore_Position)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);
BENCHMARK(BM_StockPositionOneStore_GroupedQuery)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", minOf);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
