#pragma once
// Statements of the benchmarks' set-up and of their direct-SQL baselines: prepared
// once, bound by position, and a failure ends the run (a benchmark over a broken
// set-up measures nothing).
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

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

// One statement of a set-up, prepared and run at once.
inline void exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = prepared(db, sql);
    run(q, values);
}

} // namespace velto::bench
