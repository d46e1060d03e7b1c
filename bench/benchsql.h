#pragma once
// Statements of the benchmarks' set-up and of their direct-SQL baselines: prepared
// once, bound by position, and a failure ends the run (a benchmark over a broken
// set-up measures nothing).
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <type_traits>

namespace velto::bench {

inline QSqlQuery prepared(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q;
}

inline void run(QSqlQuery& q, const QVariantList& values = {})
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        qFatal("%s: %s", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
}

// The first column of the statement's first row (invalid for none), the statement
// finished for its next run.
inline QVariant firstValue(QSqlQuery& q, const QVariantList& values = {})
{
    run(q, values);
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.finish();
    return v;
}

// Every row of the statement as a pair of its first two columns (a key and a
// quantity, or an item and its trace), read before the rows are written back; the
// statement finished for its next run.
template <class Second>
QList<QPair<int, Second>> pairsOf(QSqlQuery& q, const QVariantList& values = {})
{
    QList<QPair<int, Second>> rows;
    run(q, values);
    while (q.next()) {
        if constexpr (std::is_same_v<Second, double>)
            rows.append({q.value(0).toInt(), q.value(1).toDouble()});
        else
            rows.append({q.value(0).toInt(), q.value(1).toString()});
    }
    q.finish();
    return rows;
}

// Calls take(source, quantity) for each pair of a trace "source,qty,source,qty,...".
template <class Take>
void eachDraw(const QString& trace, Take take)
{
    const QStringList parts = trace.split(',');
    for (int k = 0; k + 1 < parts.size(); k += 2)
        take(parts[k], parts[k + 1]);
}

// One statement of a set-up, prepared and run at once.
inline void exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = prepared(db, sql);
    run(q, values);
}

} // namespace velto::bench
