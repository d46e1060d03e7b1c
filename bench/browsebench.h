#pragma once
// ">>|" on an inspection screen's open browse set (a table keyed by Id): the last key,
// then its row, read as the screen reads them, beside the row read directly.
#include "bench/benchsql.h"
#include "core/platform/recordset.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

namespace velto::bench {

inline void timeBrowseToLast(benchmark::State& s, QSqlDatabase db, const QString& table)
{
    // Handed over as text, as the screen hands its statement, so each move makes it anew.
    const QByteArray rowSql = ("SELECT * FROM " + table + " WHERE Id = ?").toUtf8();
    Recordset keys;
    keys.open(db, "SELECT Id FROM " + table + " ORDER BY Id");
    for (auto _ : s) {
        Recordset row;
        keys.MoveLast();
        row.open(db, rowSql.constData(), {keys.value("Id")});
        benchmark::DoNotOptimize(row.value("InsData"));
    }
}

// The last row read by its key; dataColumn is the index of InsData in the table.
inline void timeBrowseToLastDirect(benchmark::State& s, QSqlDatabase db, const QString& table, int lastId, int dataColumn)
{
    QSqlQuery row = prepared(db, "SELECT * FROM " + table + " WHERE Id = ?");
    for (auto _ : s) {
        run(row, {lastId});
        row.next();
        benchmark::DoNotOptimize(row.value(dataColumn));
        row.finish();
    }
}

} // namespace velto::bench
