#pragma once
// What the inventory screens share: for the document screens on top of
// DocumentScreen, the lines of a saved document shown in the grid, the typed lines
// as the domain takes them, and the stock of an item in a store; for the stock
// screens, their category and item lists.
#include "core/platform/decimal.h"
#include "stock/docsupport.h"
#include "stock/stockposition.h"

#include <QSqlDatabase>
#include <optional>

class QComboBox;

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

// Fills a list of the stock screens with the entries (text, id as the item data),
// after an "ALL" entry (id 0) when withAll and there are entries; none is chosen.
// False when the entries could not be read (nothing is added).
bool fillChoices(QComboBox* box, const std::optional<QList<ListEntry>>& entries, bool withAll);

// Before Modify or Delete of a receipt document: drawn lots are told with drawnText
// and a read that failed is logged and told as such; both refuse (true). A document
// deleted elsewhere is left to the write, which tells it and shows the list again.
bool refuseByLots(DocumentScreen& screen, LotsState state, const QString& drawnText);

// The exact stock of an item in a store; nullopt when none can be read.
std::optional<Decimal> storeStock(const QSqlDatabase& db, qint64 itemId, qint64 storeId);

} // namespace velto::stock
