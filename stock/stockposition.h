#pragma once
// The stock position: quantity on hand and value per item, for one store or for
// all stores together, read from the lots with grouped queries (one query for a
// whole list, never one per item). On hand is the sum of the balances of the
// item's lots with a balance above 0; the value the sum of balance times the lot's
// rate, rounded once to the millionth; both exact.
#include "core/platform/decimal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::stock {

struct PositionRow {
    qint64 itemId = 0;
    QString code;
    QString name;
    QString unit;
    QString rack;
    Decimal rol;
    Decimal qty;
    Decimal value;
    // The figures as the stock position shows them: on hand to three decimals and
    // the value to two, both rounded half to even (12.345 shows 12.34).
    Decimal shownQty() const;
    Decimal shownValue() const;
    // ROL less the shown on hand when ROL is not 0 and the difference is above 0.
    std::optional<Decimal> toOrder() const;
};

} // namespace velto::stock

Q_DECLARE_TYPEINFO(velto::stock::PositionRow, Q_RELOCATABLE_TYPE);

namespace velto::stock {

struct StoreStock {
    qint64 storeId = 0;
    QString storeName;
    Decimal qty;
    Decimal value;
};

struct ListEntry {
    qint64 id = 0;
    QString text;
};

class StockPosition {
public:
    explicit StockPosition(QSqlDatabase db) : m_db(std::move(db)) {}

    // storeId 0 stands for all stores together.
    // Categories of the items that have a lot in the store (drawn or not), by name.
    std::optional<QList<ListEntry>> categories(qint64 storeId);
    // Items of a category that have a lot in the store, by code. visibleOnly leaves
    // out hidden items.
    std::optional<QList<ListEntry>> items(qint64 storeId, int categoryCode, bool visibleOnly = false);
    // The figures of the items of a category that have a lot in the store (itemId 0:
    // all of them; an item whose lots are all drawn shows 0), by code.
    std::optional<QList<PositionRow>> ofCategory(qint64 storeId, int categoryCode, qint64 itemId = 0);
    // Every item with stock in the store, by code.
    std::optional<QList<PositionRow>> inStock(qint64 storeId);
    // On hand and value of one item in each of the given stores, in their order (0 where none).
    std::optional<QList<StoreStock>> byStore(qint64 itemId, const QList<ListEntry>& stores);

private:
    QSqlDatabase m_db;
};

} // namespace velto::stock
