/*
 * Runs the SQL of the domain classes with values bound by position. The public calls all go
 * through Sql::run, which takes the statement from the connection's cache, from the object's own
 * kept ones, or prepares it anew, and they finish the query once they have read it. The first
 * error text stays in m_error until clearError(), even when later statements succeed.
 */
#include "core/platform/sql.h"

#include "core/platform/stmtcache.h"

#include <QSqlError>
#include <QSqlQuery>

namespace velto {

QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

QVariantList boundIds(const QList<int>& ids)
{
    QVariantList values;
    for (int id : ids)
        values << id;
    return values;
}

std::shared_ptr<QSqlQuery> Sql::run(const QString& sql, const QVariantList& params)
{
    if (m_shared) {
        // The query lives as long as its statement, which goes back to the cache
        // when the caller lets go of the query.
        auto st = std::make_shared<CachedStatement>(m_db, sql);
        if (!st->prepared() || !st->exec(params)) {
            if (m_error.isEmpty())
                m_error = st->error().isEmpty() ? QStringLiteral("The statement could not be run.") : st->error();
            return nullptr;
        }
        // The returned pointer aims at the query but shares ownership of st, so the cached
        // statement lives until the caller drops it.
        return std::shared_ptr<QSqlQuery>(st, &st->query());
    }
    std::shared_ptr<QSqlQuery> q = m_keep ? m_kept.value(sql) : nullptr;
    if (q) {
        // Resets the earlier run while keeping the statement prepared, so it can be bound and run
        // again.
        q->finish();
    } else {
        q = std::make_shared<QSqlQuery>(m_db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            if (m_error.isEmpty())
                m_error = q->lastError().text();
            return nullptr;
        }
        if (m_keep)
            m_kept.insert(sql, q);
    }
    for (int i = 0; i < params.size(); ++i)
        q->bindValue(i, params[i]);
    if (!q->exec()) {
        if (m_error.isEmpty())
            m_error = q->lastError().text();
        return nullptr;
    }
    return q;
}

bool Sql::exec(const QString& sql, const QVariantList& params)
{
    // Cleared first, so a failed statement does not leave the previous count behind.
    m_rows = 0;
    const std::shared_ptr<QSqlQuery> q = run(sql, params);
    if (!q)
        return false;
    m_rows = q->numRowsAffected();
    q->finish();
    return true;
}

QVariant Sql::scalar(const QString& sql, const QVariantList& params)
{
    const std::shared_ptr<QSqlQuery> q = run(sql, params);
    if (!q)
        return QVariant();
    // Keeps "no row" apart from an error: isValid() is true here and false after a failure, while
    // isNull() is true for both.
    if (!q->next()) {
        q->finish();
        return QVariant(QMetaType::fromType<QString>());  // valid but null: no row
    }
    QVariant v = q->value(0);
    if (!v.isValid())
        v = QVariant(QMetaType::fromType<QString>());
    q->finish();
    return v;
}

bool Sql::exists(const QString& sql, const QVariantList& params)
{
    const std::shared_ptr<QSqlQuery> q = run(sql, params);
    const bool found = q && q->next();
    if (q)
        q->finish();
    return found;
}

bool Sql::forEach(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row)
{
    const std::shared_ptr<QSqlQuery> q = run(sql, params);
    if (!q)
        return false;
    while (q->next())
        row(*q);
    q->finish();
    return true;
}

} // namespace velto
