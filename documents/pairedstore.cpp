/*
 * Builds and runs the SQL for the header and paired rows of a document, with table and column
 * names filled in from the caller's constants and values bound. insertLines writes through
 * insertRow and updateBalances through updateBalance; both turn list index i into line i + 1, so
 * the order of the typed lines decides the serials. The row writers use the caller's Sql and open
 * no transaction, so a failure halfway leaves earlier rows for the caller to roll back.
 * setCancelled alone opens and commits its own.
 */
#include "documents/pairedstore.h"

#include "core/platform/transaction.h"

#include <QSqlQuery>

namespace velto::pairedrows {

bool insertRow(Sql& sql, const RowTable& t, int key, int line, bool now, const QVariant& itemId, double qty, const QString& remark)
{
    // Qty and BalQty are both 0 on this row, so drawnOn, which looks for a difference between
    // them, does not take it for a drawn one.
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
    // With 10 owed and 4 drawn, Qty becomes 10 and BalQty 6. The caller must keep qty at or above
    // drawn, or the balance goes negative.
    return sql.exec(QStringLiteral("UPDATE %1 SET BalQty = ?, Qty = ?, DcRowRem = ? WHERE DcId = ? AND ").arg(QLatin1String(t.table))
                        + QLatin1String(balanceRowMatch()),
                    {(qty - drawn).toDouble(), qty.toDouble(), kept.isEmpty() ? QStringLiteral(" ") : kept, key, balanceSlNo(line)});
}

// Columns are taken by position, nine in a row from `first`, so a query's column list and this
// order must change together. A NULL reads as empty text, 0 or false.
void readCarriage(Carriage& c, const QSqlQuery& q, int first)
{
    c.transport = q.value(first).toString().trimmed();
    c.vehicleNo = q.value(first + 1).toString().trimmed();
    c.transFrom = q.value(first + 2).toString().trimmed();
    c.transTo = q.value(first + 3).toString().trimmed();
    c.remark = q.value(first + 4).toString().trimmed();
    c.costCntrId = q.value(first + 5).toInt();
    c.storeId = q.value(first + 6).toInt();
    c.tallied = q.value(first + 7).toInt() != 0;
    c.cancelled = q.value(first + 8).toInt() != 0;
}

bool readStoredLines(Sql& sql, const RowTable& t, int key, QList<StoredLine>& lines)
{
    // The LEFT JOINs keep a row whose item is not in the master; it then comes back with an empty
    // code and unit but with its quantities.
    const QString rows = QStringLiteral("SELECT s.SlNo, n.ItemCode, n.MeasureUnit, s.%2, b.ItemCode, b.MeasureUnit, s.Qty, s.BalQty, "
                                        "s.DcRowRem FROM %1 s LEFT JOIN Item n ON n.ItemId = s.%3 LEFT JOIN Item b ON b.ItemId = s.ItemId "
                                        "WHERE s.DcId = ? ORDER BY s.SlNo")
                             .arg(QLatin1String(t.table), QLatin1String(t.nowQty), QLatin1String(t.nowItem));
    return readLines<StoredLine>(sql, rows, key, lines, [](StoredLine& l, bool balanceRow, const QSqlQuery& q) {
        if (balanceRow) {
            l.codeBack = q.value(4).toString();
            l.unitBack = q.value(5).toString();
            l.qtyBack = Decimal::fromVariant(q.value(6)).qty();
            l.balance = Decimal::fromVariant(q.value(7)).qty();
        } else {
            l.codeNow = q.value(1).toString();
            l.unitNow = q.value(2).toString();
            l.qtyNow = Decimal::fromVariant(q.value(3)).qty();
        }
        // Rows arrive in SlNo order, so the balance row's remark, even a blank one, replaces that
        // of the row moving now.
        l.remark = q.value(8).toString().trimmed();
    });
}

std::optional<KnownIds> knownIds(Sql& sql, const QString& storeSql, int storeId, int costCntrId)
{
    KnownIds k;
    k.store = storeId > 0 && sql.exists(storeSql, {storeId});
    k.costCentre = docread::costCentreKnown(sql, costCntrId);
    // A failed lookup would otherwise look like an unknown id, so the error is told apart before
    // the answers go out.
    return sql.failed() ? std::nullopt : std::optional<KnownIds>(k);
}

// *ok separates an unreadable table from an empty one, and may be left null; ids gathered before a
// failure are still returned.
QList<int> keys(const QSqlDatabase& db, const char* table, bool* ok)
{
    QList<int> ids;
    Sql sql(db);
    const bool good = sql.forEach(QStringLiteral("SELECT DcId FROM %1 ORDER BY DcId").arg(QLatin1String(table)), {},
                                  [&](const QSqlQuery& q) { ids.append(q.value(0).toInt()); });
    if (ok)
        *ok = good;
    return ids;
}

// One Misc row with a value other than 0 is enough; a NULL counts as off, because NULL <> 0 is not
// true in SQL.
std::optional<bool> switchOn(const QSqlDatabase& db, const char* miscColumn)
{
    Sql sql(db);
    const bool on = sql.exists(QStringLiteral("SELECT 1 FROM Misc WHERE %1 <> 0").arg(QLatin1String(miscColumn)));
    return sql.failed() ? std::nullopt : std::optional<bool>(on);
}

std::optional<bool> drawnOn(Sql& sql, const RowTable& t, int key)
{
    // Quantities have at most three places, so half of the last place absorbs the rounding of
    // doubles: 9.9999999 against 10 is not a draw, 9.999 is.
    const bool drawn = sql.exists(QStringLiteral("SELECT 1 FROM %1 WHERE DcId = ? AND ABS(BalQty - Qty) > 0.0005").arg(QLatin1String(t.table)),
                                  {key});
    return sql.failed() ? std::nullopt : std::optional<bool>(drawn);
}

DocOutcome writeHeaderRow(Sql& sql, const char* table, int key, bool adding, const QStringList& columns, const QVariantList& values,
                          const char* zeroColumns, const DocOutcome& gone)
{
    if (!adding) {
        // Columns A and B join to "SET A = ?, B = ? WHERE DcId = ?", so values must match columns
        // in number and order, with the key bound last.
        if (!sql.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE DcId = ?").arg(QLatin1String(table), columns.join(QStringLiteral(" = ?, "))),
                      QVariantList(values) << key))
            return DocOutcome::failed(sql.error());
        return sql.rowsAffected() == 1 ? DocOutcome::done(key) : gone;
    }
    const QString zeros = QLatin1String(zeroColumns);
    // The commas in zeroColumns give the number of zeros: "cancl, StoreAddId" has one comma and
    // yields ", 0, 0". The list must name at least one column.
    if (!sql.exec(QStringLiteral("INSERT INTO %1 (DcId, %2, %3) VALUES (?%4%5)")
                      .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), zeros,
                           QStringLiteral(", ?").repeated(int(values.size())), QStringLiteral(", 0").repeated(int(zeros.count(u',')) + 1)),
                  QVariantList{key} << values))
        return DocOutcome::failed(sql.error());
    return DocOutcome::done(key);
}

DocOutcome insertLines(Sql& sql, const RowTable& t, int key, const QList<TypedSides>& lines,
                       const std::function<double(const QString&)>& qty, const ItemIds& found)
{
    // The rows moving now are written for the whole document before any balance row, so a missing
    // item on that side is reported first, even from a later line.
    for (bool now : {true, false}) {
        for (int i = 0; i < lines.size(); ++i) {
            const TypedSides& l = lines[i];
            const QString code = (now ? l.codeNow : l.codeBack).trimmed();
            if (code.isEmpty())
                continue;
            QVariant itemId = found.value(code);
            if (itemId.isNull())
                itemId = sql.scalar(QStringLiteral("SELECT ItemId FROM Item WHERE ItemCode = ?"), {code});
            if (sql.failed())
                return DocOutcome::failed(sql.error());
            // The refusal carries the index i, counted from 0, while the stored serial is i + 1.
            if (itemId.isNull())
                return DocOutcome::refused(QStringLiteral("Part No. '%1' no longer exists in the item master.").arg(code), i);
            if (!insertRow(sql, t, key, i + 1, now, itemId, qty(now ? l.qtyNow : l.qtyBack), l.remark.trimmed() + QLatin1Char(' ')))
                return DocOutcome::failed(sql.error());
        }
    }
    return DocOutcome::done(key);
}

bool updateBalances(Sql& sql, const RowTable& t, int key, const QList<TypedSides>& lines, const QList<std::optional<Quantity>>& drawn,
                    const std::function<Quantity(const QString&)>& qty)
{
    // Typed line i must stand for stored line i + 1. The loop ends with the shorter list, so a
    // line typed beyond the stored ones is not written.
    for (int i = 0; i < lines.size() && i < drawn.size(); ++i)
        if (drawn[i] && !updateBalance(sql, t, key, i + 1, qty(lines[i].qtyBack), *drawn[i], lines[i].remark))
            return false;
    return true;
}

bool deleteRows(Sql& sql, const RowTable& t, int key)
{
    return sql.exec(QStringLiteral("DELETE FROM %1 WHERE DcId = ?").arg(QLatin1String(t.table)), {key});
}

bool setCancelled(QSqlDatabase db, const char* table, int key, bool cancelled, const QString& goneText, QString* error)
{
    Tx tx(db);
    Sql sql(db);
    // Holds the reason of the first step that fails; commit is tried only after exactly one row
    // was updated. An empty text means success, and *error is then emptied as well.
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
