/*
 * Runs the sales code's parameterised SQL on m_db. Each statement gets its own query, and run
 * prepares it, binds the values by position and executes it before the caller reads rows or
 * counts.
 */
#include "sales/salessql.h"

#include <QSqlError>
#include <QSqlQuery>

namespace velto::sales {

bool Sql::run(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        // The first failure's text stays, so a later error cannot hide the cause.
        if (m_error.isEmpty())
            m_error = q.lastError().text();
        return false;
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        if (m_error.isEmpty())
            m_error = q.lastError().text();
        return false;
    }
    return true;
}

bool Sql::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_db);
    // Cleared first, so a failed statement leaves no earlier count.
    m_rows = 0;
    if (!run(q, sql, params))
        return false;
    m_rows = q.numRowsAffected();
    return true;
}

// An invalid result means the statement failed, a null string that it found nothing.
QVariant Sql::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_db);
    if (!run(q, sql, params))
        return QVariant();
    if (!q.next())
        return QVariant(QMetaType::fromType<QString>());  // valid but null: no row
    QVariant v = q.value(0);
    if (!v.isValid())
        v = QVariant(QMetaType::fromType<QString>());
    return v;
}

// False means no row or a failed query.
bool Sql::exists(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_db);
    return run(q, sql, params) && q.next();
}

bool Sql::forEach(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery q(m_db);
    if (!run(q, sql, params))
        return false;
    while (q.next())
        row(q);
    return true;
}

} // namespace velto::sales
