/*
 * Each call prepares, binds and executes one statement on a query of its own over the stored
 * connection. The public methods all go through run, which keeps the first error, so a caller may
 * issue several statements and ask failed() once at the end.
 */
#include "sales/offersql.h"

#include <QSqlError>

namespace velto::offer {

bool OfferSql::run(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    if (ok) {
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        ok = q.exec();
    }
    // Success does not clear an earlier message, and a later failure does not replace it.
    if (!ok && m_error.isEmpty())
        m_error = q.lastError().text().trimmed() + QStringLiteral(" (") + sql.left(120) + QLatin1Char(')');
    return ok;
}

bool OfferSql::exec(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_db);
    // Reset first, so rowsAffected() gives 0 after a failure and not the previous statement's
    // count.
    m_rows = 0;
    if (!run(q, sql, params))
        return false;
    m_rows = q.numRowsAffected();
    return true;
}

QVariant OfferSql::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(m_db);
    if (!run(q, sql, params))
        return QVariant();
    if (!q.next())
        return QVariant(QMetaType::fromType<QString>());  // null: no row
    // A NULL column comes back as the same null string as a missing row.
    const QVariant v = q.value(0);
    return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : v;
}

bool OfferSql::forEach(const QString& sql, const QVariantList& params,
                       const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery q(m_db);
    if (!run(q, sql, params))
        return false;
    while (q.next())
        row(q);
    return true;
}

} // namespace velto::offer
