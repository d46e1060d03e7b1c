#pragma once
// What the inventory document screens share on top of DocumentScreen: the lines of
// a saved document shown in the grid, the typed lines as the domain takes them, and
// the stock of an item in a store.
#include "core/platform/decimal.h"
#include "stock/docsupport.h"

#include <QSqlDatabase>
#include <optional>

namespace velto {
class DocumentScreen;
class ItemLineEditor;
} // namespace velto

namespace velto::stock {

// A stored quantity as the grid shows it: two decimals, or all of them when it has more.
QString quantityText(const Decimal& qty);

// Fills the grid with a saved document's lines and remembers its quantities for the
// limits; "Details Not found.." when it has none. storeId: the store it was saved with.
void showStoredLines(DocumentScreen& screen, LineTable table, qint64 docId, qint64 storeId);

// The typed lines (after the line checks).
QList<DocLine> typedLines(ItemLineEditor& lines);

// The exact stock of an item in a store; nullopt when none can be read.
std::optional<Decimal> storeStock(const QSqlDatabase& db, qint64 itemId, qint64 storeId);

} // namespace velto::stock
