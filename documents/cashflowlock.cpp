/*
 * Asks in one query whether the balance of any row of an invoice has moved away from its total,
 * and answers true when the query fails.
 */
#include "documents/cashflowlock.h"
#include "core/platform/sql.h"

#include <QStringList>
#include <QVariantList>

namespace velto {

bool CashFlowLock(QSqlDatabase db, const BillRows& rows, const QList<int>& ids, QString* error)
{
    if (ids.isEmpty())
        return false;
    // A total of 1180.00 against a balance of 1179.99 locks; against 1180.004 it does not.
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 IN (%3) AND ABS(TotVal - Balance) >= 0.005 LIMIT 1")
                            .arg(QLatin1String(rows.table), QLatin1String(rows.key), placeholders(int(ids.size())));
    Sql q(db);
    const bool found = q.exists(sql, boundIds(ids));
    if (q.failed()) {
        if (error)
            *error = q.error();
        return true;
    }
    return found;
}

} // namespace velto
