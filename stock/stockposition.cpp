#include "stock/stockposition.h"

#include <QHash>
#include <QSqlQuery>

namespace velto::stock {

namespace {

// Each balance and value is taken in millionths as an integer before it is summed,
// so the sums are exact decimals (as the ledger's own figures).
const char* const OpenQty = "CASE WHEN s.BalQty > 0 THEN CAST(ROUND(s.BalQty * 1000000) AS INTEGER) ELSE 0 END";
const char* const OpenValue = "CASE WHEN s.BalQty > 0 THEN CAST(ROUND(s.BalQty * s.Rate * 1000000) AS INTEGER) ELSE 0 END";

bool run(QSqlQuery& q, const QVariantList& values)
{
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

std::optional<QList<PositionRow>> readRows(QSqlQuery& q)
{
    QList<PositionRow> out;
    while (q.next()) {
        PositionRow r;
        r.itemId = q.value(0).toLongLong();
        r.code = q.value(1).toString().trimmed();
        r.name = q.value(2).toString().trimmed();
        r.rol = Decimal::fromVariant(q.value(3));
        r.unit = q.value(4).toString().trimmed();
        r.rack = q.value(5).toString().trimmed();
        r.qty = Decimal::fromRaw(q.value(6).toLongLong());
        r.value = Decimal::fromRaw(q.value(7).toLongLong());
        out.append(r);
    }
    return out;
}

const QString ItemColumns = QStringLiteral("i.ItemId, i.ItemCode, i.ItemName, i.ROL, i.MeasureUnit, i.RackNo");

} // namespace

std::optional<Decimal> PositionRow::toOrder() const
{
    if (rol.isZero())
        return std::nullopt;
    const Decimal d = (rol - qty).qty();
    if (d <= Decimal())
        return std::nullopt;
    return d;
}

std::optional<QList<ListEntry>> StockPosition::categories(qint64 storeId)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(storeId > 0
                  ? QStringLiteral("SELECT CategoryCode, CategoryName FROM Category WHERE CategoryCode IN "
                                   "(SELECT i.CategoryCode FROM Item i WHERE i.ItemId IN (SELECT s.ItemId FROM StoreAddSub s "
                                   "JOIN StoreAdd a ON a.Id = s.Id WHERE a.StoreId = ?)) ORDER BY CategoryName")
                  : QStringLiteral("SELECT CategoryCode, CategoryName FROM Category WHERE CategoryCode IN "
                                   "(SELECT i.CategoryCode FROM Item i WHERE i.ItemId IN (SELECT ItemId FROM StoreAddSub)) "
                                   "ORDER BY CategoryName"));
    if (!run(q, storeId > 0 ? QVariantList{storeId} : QVariantList{}))
        return std::nullopt;
    QList<ListEntry> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return out;
}

std::optional<QList<ListEntry>> StockPosition::items(qint64 storeId, int categoryCode, bool visibleOnly)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT i.ItemId, i.ItemCode FROM Item i WHERE i.CategoryCode = ? %1 AND i.ItemId IN %2 "
                             "ORDER BY i.ItemCode")
                  .arg(visibleOnly ? QStringLiteral("AND i.Hide = 0") : QString(),
                       storeId > 0 ? QStringLiteral("(SELECT s.ItemId FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id "
                                                    "WHERE a.StoreId = ?)")
                                   : QStringLiteral("(SELECT ItemId FROM StoreAddSub)")));
    QVariantList values{categoryCode};
    if (storeId > 0)
        values << storeId;
    if (!run(q, values))
        return std::nullopt;
    QList<ListEntry> out;
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return out;
}

std::optional<QList<PositionRow>> StockPosition::ofCategory(qint64 storeId, int categoryCode, qint64 itemId)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1, SUM(%2), SUM(%3) FROM Item i JOIN StoreAddSub s ON s.ItemId = i.ItemId %4 "
                             "WHERE i.CategoryCode = ? %5 GROUP BY i.ItemId ORDER BY i.ItemCode")
                  .arg(ItemColumns, QLatin1String(OpenQty), QLatin1String(OpenValue),
                       storeId > 0 ? QStringLiteral("JOIN StoreAdd a ON a.Id = s.Id AND a.StoreId = ?") : QString(),
                       itemId > 0 ? QStringLiteral("AND i.ItemId = ?") : QString()));
    QVariantList values;
    if (storeId > 0)
        values << storeId;
    values << categoryCode;
    if (itemId > 0)
        values << itemId;
    if (!run(q, values))
        return std::nullopt;
    return readRows(q);
}

std::optional<QList<PositionRow>> StockPosition::inStock(qint64 storeId)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    // Led by the open lots (a partial index), however many exhausted lots there are.
    q.prepare(QStringLiteral("SELECT %1, t.q, t.v FROM (SELECT s.ItemId AS id, SUM(CAST(ROUND(s.BalQty * 1000000) AS INTEGER)) AS q, "
                             "SUM(CAST(ROUND(s.BalQty * s.Rate * 1000000) AS INTEGER)) AS v FROM StoreAddSub s %2 "
                             "WHERE s.BalQty > 0 %3 GROUP BY s.ItemId) t JOIN Item i ON i.ItemId = t.id ORDER BY i.ItemCode")
                  .arg(ItemColumns, storeId > 0 ? QStringLiteral("CROSS JOIN StoreAdd a") : QString(),
                       storeId > 0 ? QStringLiteral("AND a.Id = s.Id AND a.StoreId = ?") : QString()));
    if (!run(q, storeId > 0 ? QVariantList{storeId} : QVariantList{}))
        return std::nullopt;
    return readRows(q);
}

std::optional<QList<StoreStock>> StockPosition::byStore(qint64 itemId, const QList<ListEntry>& stores)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT a.StoreId, SUM(CAST(ROUND(s.BalQty * 1000000) AS INTEGER)), "
                             "SUM(CAST(ROUND(s.BalQty * s.Rate * 1000000) AS INTEGER)) FROM StoreAddSub s CROSS JOIN StoreAdd a "
                             "WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id GROUP BY a.StoreId"));
    if (!run(q, {itemId}))
        return std::nullopt;
    QHash<qint64, QPair<Decimal, Decimal>> by;
    while (q.next())
        by.insert(q.value(0).toLongLong(), {Decimal::fromRaw(q.value(1).toLongLong()), Decimal::fromRaw(q.value(2).toLongLong())});
    QList<StoreStock> out;
    for (const ListEntry& s : stores) {
        const auto f = by.value(s.id);
        out.append({s.id, s.text, f.first, f.second});
    }
    return out;
}

} // namespace velto::stock
