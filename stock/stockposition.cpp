#include "stock/stockposition.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace velto::stock {

namespace {

// The sums of a list are taken as doubles by the database and made exact here.
// Every stored balance and rate is the nearest double to a decimal of at most six
// places, so a double sum of n of them lies within (n + 2) x 2^-53 x |sum| of the
// exact decimal sum; below the bound used here that is under a third of a
// millionth, and rounding to the millionth gives the exact sum (of the quantities,
// and of the values balance x rate, rounded once). An item beyond the bound (a huge
// stock over very many lots) is summed exactly lot by lot instead.
std::optional<Decimal> exactSum(double sum, qint64 n)
{
    if (!(std::abs(sum) * double(n + 2) < 2.0e9))
        return std::nullopt;
    return Decimal::fromRaw(std::llround(sum * 1000000.0));
}

// The exact figures of one item from its lots (in a store, or all stores for 0).
std::optional<std::pair<Decimal, Decimal>> exactFigures(const QSqlDatabase& db, qint64 itemId, qint64 storeId)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(storeId > 0 ? QStringLiteral("SELECT s.BalQty, s.Rate FROM StoreAddSub s CROSS JOIN StoreAdd a "
                                           "WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id AND a.StoreId = ?")
                          : QStringLiteral("SELECT s.BalQty, s.Rate FROM StoreAddSub s WHERE s.ItemId = ? AND s.BalQty > 0"));
    q.addBindValue(itemId);
    if (storeId > 0)
        q.addBindValue(storeId);
    if (!q.exec())
        return std::nullopt;
    __int128 qty = 0, value = 0;  // millionths, and millionths squared
    bool valid = true;
    while (q.next()) {
        // A stored figure that is no number makes the item's figures invalid (shown
        // blank), never the whole list fail.
        const Decimal b = Decimal::fromVariant(q.value(0));
        const Decimal r = Decimal::fromVariant(q.value(1));
        valid = valid && b.isValid() && r.isValid();
        qty += b.raw();
        value += __int128(b.raw()) * r.raw();
    }
    if (!valid)
        return std::pair{Decimal::invalid(), Decimal::invalid()};
    const __int128 half = Decimal::Scale / 2;
    const __int128 v = (value >= 0 ? value + half : value - half) / Decimal::Scale;
    if (qty > Decimal::MaxRaw || qty < -Decimal::MaxRaw || v > Decimal::MaxRaw || v < -Decimal::MaxRaw)
        return std::pair{Decimal::invalid(Decimal::Fault::Overflow), Decimal::invalid(Decimal::Fault::Overflow)};
    return std::pair{Decimal::fromRaw(qint64(qty)), Decimal::fromRaw(qint64(v))};
}

bool run(QSqlQuery& q, const QVariantList& values)
{
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// Rows of: ItemId, ItemCode, ItemName, ROL, MeasureUnit, RackNo, quantity sum,
// value sum, lots counted; returned by code.
std::optional<QList<PositionRow>> readRows(const QSqlDatabase& db, QSqlQuery& q, qint64 storeId)
{
    QList<PositionRow> out;
    out.reserve(1024);
    while (q.next()) {
        PositionRow r;
        r.itemId = q.value(0).toLongLong();
        r.code = q.value(1).toString().trimmed();
        r.name = q.value(2).toString().trimmed();
        // A stored level is the nearest double to a decimal of six places at most.
        const QVariant rol = q.value(3);
        const std::optional<Decimal> level = exactSum(rol.toDouble(), 0);
        r.rol = level ? *level : Decimal::fromVariant(rol);
        r.unit = q.value(4).toString().trimmed();
        r.rack = q.value(5).toString().trimmed();
        const qint64 n = q.value(8).toLongLong();
        const std::optional<Decimal> qty = exactSum(q.value(6).toDouble(), n);
        const std::optional<Decimal> value = exactSum(q.value(7).toDouble(), n);
        if (qty && value) {
            r.qty = *qty;
            r.value = *value;
        } else {
            const auto exact = exactFigures(db, r.itemId, storeId);
            if (!exact)
                return std::nullopt;
            r.qty = exact->first;
            r.value = exact->second;
        }
        out.append(std::move(r));
    }
    // By code, as the lists show them (letter case ignored, as the column compares):
    // sorted here on keys folded once, which costs less than the database's sort.
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(out.size());
    for (qsizetype i = 0; i < out.size(); ++i)
        keys.append({out[i].code.toUpper(), i});
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<PositionRow> sorted;
    sorted.reserve(out.size());
    for (const auto& k : keys)
        sorted.append(std::move(out[k.second]));
    return sorted;
}

const QString ItemColumns = QStringLiteral("i.ItemId, i.ItemCode, i.ItemName, i.ROL, i.MeasureUnit, i.RackNo");

} // namespace

Decimal PositionRow::shownQty() const { return roundHalfEven(qty, 3); }

Decimal PositionRow::shownValue() const { return roundHalfEven(value, 2); }

std::optional<Decimal> PositionRow::toOrder() const
{
    if (rol.isZero())
        return std::nullopt;
    const Decimal d = (rol - shownQty()).qty();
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
    // Every item with a lot in the store, drawn or not; the figures count the open lots.
    q.prepare(QStringLiteral("SELECT %1, SUM(CASE WHEN s.BalQty > 0 THEN s.BalQty ELSE 0 END), "
                             "SUM(CASE WHEN s.BalQty > 0 THEN s.BalQty * s.Rate ELSE 0 END), "
                             "COUNT(CASE WHEN s.BalQty > 0 THEN 1 END) FROM Item i JOIN StoreAddSub s ON s.ItemId = i.ItemId %2 "
                             "WHERE i.CategoryCode = ? %3 GROUP BY i.ItemId")
                  .arg(ItemColumns, storeId > 0 ? QStringLiteral("JOIN StoreAdd a ON a.Id = s.Id AND a.StoreId = ?") : QString(),
                       itemId > 0 ? QStringLiteral("AND i.ItemId = ?") : QString()));
    QVariantList values;
    if (storeId > 0)
        values << storeId;
    values << categoryCode;
    if (itemId > 0)
        values << itemId;
    if (!run(q, values))
        return std::nullopt;
    return readRows(m_db, q, storeId);
}

std::optional<QList<PositionRow>> StockPosition::inStock(qint64 storeId)
{
    // The sums of the items in stock, led by the open lots (a partial index) however
    // many exhausted lots there are; then the items in code order, keeping those with
    // sums. Two plain passes cost less than joining the sums to the items and sorting.
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT s.ItemId, SUM(s.BalQty), SUM(s.BalQty * s.Rate), COUNT(*) FROM StoreAddSub s %1 "
                             "WHERE s.BalQty > 0 %2 GROUP BY s.ItemId")
                  .arg(storeId > 0 ? QStringLiteral("CROSS JOIN StoreAdd a") : QString(),
                       storeId > 0 ? QStringLiteral("AND a.Id = s.Id AND a.StoreId = ?") : QString()));
    if (!run(q, storeId > 0 ? QVariantList{storeId} : QVariantList{}))
        return std::nullopt;
    struct Sums {
        double qty, value;
        qint64 n;
    };
    QHash<qint64, Sums> sums;
    while (q.next())
        sums.insert(q.value(0).toLongLong(), {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toLongLong()});
    q.finish();
    QSqlQuery items(m_db);
    items.setForwardOnly(true);
    if (!items.exec(QStringLiteral("SELECT ItemId, ItemCode, ItemName, ROL, MeasureUnit, RackNo FROM Item ORDER BY ItemCode")))
        return std::nullopt;
    QList<PositionRow> out;
    out.reserve(sums.size());
    while (items.next()) {
        const qint64 id = items.value(0).toLongLong();
        const auto it = sums.constFind(id);
        if (it == sums.constEnd())
            continue;
        PositionRow r;
        r.itemId = id;
        r.code = items.value(1).toString().trimmed();
        r.name = items.value(2).toString().trimmed();
        const QVariant rol = items.value(3);
        const std::optional<Decimal> level = exactSum(rol.toDouble(), 0);
        r.rol = level ? *level : Decimal::fromVariant(rol);
        r.unit = items.value(4).toString().trimmed();
        r.rack = items.value(5).toString().trimmed();
        const std::optional<Decimal> qty = exactSum(it->qty, it->n);
        const std::optional<Decimal> value = exactSum(it->value, it->n);
        if (qty && value) {
            r.qty = *qty;
            r.value = *value;
        } else {
            const auto exact = exactFigures(m_db, id, storeId);
            if (!exact)
                return std::nullopt;
            r.qty = exact->first;
            r.value = exact->second;
        }
        out.append(std::move(r));
    }
    return out;
}

std::optional<QList<StoreStock>> StockPosition::byStore(qint64 itemId, const QList<ListEntry>& stores)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT a.StoreId, SUM(s.BalQty), SUM(s.BalQty * s.Rate), COUNT(*) FROM StoreAddSub s "
                             "CROSS JOIN StoreAdd a WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id GROUP BY a.StoreId"));
    if (!run(q, {itemId}))
        return std::nullopt;
    QHash<qint64, std::pair<Decimal, Decimal>> by;
    while (q.next()) {
        const qint64 store = q.value(0).toLongLong();
        const qint64 n = q.value(3).toLongLong();
        const auto qty = exactSum(q.value(1).toDouble(), n);
        const auto value = exactSum(q.value(2).toDouble(), n);
        if (qty && value) {
            by.insert(store, {*qty, *value});
        } else {
            const auto exact = exactFigures(m_db, itemId, store);
            if (!exact)
                return std::nullopt;
            by.insert(store, *exact);
        }
    }
    QList<StoreStock> out;
    for (const ListEntry& s : stores) {
        const auto f = by.value(s.id);
        out.append({s.id, s.text, f.first, f.second});
    }
    return out;
}

} // namespace velto::stock
