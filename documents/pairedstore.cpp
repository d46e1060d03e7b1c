#include "documents/pairedstore.h"

#include "core/platform/transaction.h"

namespace velto::pairedrows {

bool insertRow(Sql& sql, const RowTable& t, int key, int line, bool now, const QVariant& itemId, double qty, const QString& remark)
{
    if (now)
        return sql.exec(QStringLiteral("INSERT INTO %1 (DcId, SlNo, %2, %3, Qty, BalQty, DcRowRem) VALUES (?, ?, ?, ?, 0, 0, ?)")
                            .arg(QLatin1String(t.table), QLatin1String(t.nowItem), QLatin1String(t.nowQty)),
                        {key, double(line), itemId, qty, remark});
    return sql.exec(QStringLiteral("INSERT INTO %1 (DcId, SlNo, ItemId, %2, Qty, BalQty, DcRowRem) VALUES (?, ?, ?, 0, ?, ?, ?)")
                        .arg(QLatin1String(t.table), QLatin1String(t.nowQty)),
                    {key, balanceSlNo(line), itemId, qty, qty, remark});
}

bool updateBalance(Sql& sql, const RowTable& t, int key, int line, const Quantity& qty, const Quantity& drawn, const QString& remark)
{
    const QString kept = remark.trimmed();
    return sql.exec(QStringLiteral("UPDATE %1 SET BalQty = ?, Qty = ?, DcRowRem = ? WHERE DcId = ? AND ").arg(QLatin1String(t.table))
                        + QLatin1String(balanceRowMatch()),
                    {(qty - drawn).toDouble(), qty.toDouble(), kept.isEmpty() ? QStringLiteral(" ") : kept, key, balanceSlNo(line)});
}

bool setCancelled(QSqlDatabase db, const char* table, int key, bool cancelled, const QString& goneText, QString* error)
{
    Tx tx(db);
    Sql sql(db);
    QString why;
    if (!tx.ok())
        why = tx.error();
    else if (!sql.exec(QStringLiteral("UPDATE %1 SET cancl = ? WHERE DcId = ?").arg(QLatin1String(table)), {cancelled ? 1 : 0, key}))
        why = sql.error();
    else if (sql.rowsAffected() != 1)
        why = goneText;
    else if (!tx.commit())
        why = tx.error();
    if (error)
        *error = why;
    return why.isEmpty();
}

} // namespace velto::pairedrows
