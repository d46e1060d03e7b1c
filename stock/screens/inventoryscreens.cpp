/*
 * Moves document lines between the database and the grid of a DocumentScreen, and gives the stock
 * screens their lists and refusals. Saved lines go from loadLines through quantityText into the
 * grid, and typed lines come back out as DocLine values. Reads that can fail arrive as optionals
 * or a state, so a failed read is told apart from an empty result.
 */
#include "stock/screens/inventoryscreens.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/ui/documentscreen.h"
#include "core/ui/itemlines.h"
#include "stock/stockledger.h"

#include <QComboBox>

namespace velto::stock {

QString quantityText(const Decimal& qty)
{
    // 2.5 equals its rounding and shows as 2.50; 1.125 does not, so it keeps its three decimals
    // instead of showing a rounded figure.
    return qty == qty.rounded(2) ? qty.toString(2) : qty.toPlainString();
}

void showStoredLines(DocumentScreen& screen, LineTable table, qint64 docId, qint64 storeId)
{
    const QSqlDatabase db = screen.prod().dbconnection;
    const auto saved = savedQuantities(db, table, docId);
    // A failed read of the quantities is handed on as an empty hash, the same as a document
    // without any.
    screen.rememberSavedLines(storeId, saved.value_or(QHash<qint64, Decimal>()));
    const auto lines = loadLines(db, table, docId);
    if (!lines) {
        screen.errorTail(QStringLiteral("The lines could not be read"), -1);
        return;
    }
    if (lines->isEmpty()) {
        msgStop(screen.declaration().messages.detailsNotFound, session().msgtxt);
        return;
    }
    for (const StoredLine& l : *lines)
        screen.lines().addLine(l.slNo, l.code, l.name, quantityText(l.qty), l.remark);
}

QList<DocLine> typedLines(ItemLineEditor& lines)
{
    QList<DocLine> out;
    for (const TypedLine& t : lines.lines())
        out.append({t.slNo, t.code, t.qty, t.remark});
    return out;
}

bool fillChoices(QComboBox* box, const std::optional<QList<ListEntry>>& entries, bool withAll)
{
    if (entries && !entries->isEmpty()) {
        if (withAll)
            box->addItem(QStringLiteral("ALL"), 0);
        for (const ListEntry& e : *entries)
            box->addItem(e.text, e.id);
    }
    // Qt makes the first item added to an empty combo box the current one, so the choice is
    // cleared after filling.
    box->setCurrentIndex(-1);
    // An empty list that was read properly still returns true.
    return entries.has_value();
}

bool refuseByLots(DocumentScreen& screen, LotsState state, const QString& drawnText)
{
    if (state == LotsState::Drawn) {
        msgStop(drawnText, session().msgtxt);
        return true;
    }
    if (state == LotsState::Unreadable) {
        screen.errorTail(QStringLiteral("The stock of the document could not be read"), -1);
        msgStop(QStringLiteral("The stock of this document could not be read; nothing was changed."), session().msgtxt);
        return true;
    }
    return false;
}

std::optional<Decimal> storeStock(const QSqlDatabase& db, qint64 itemId, qint64 storeId)
{
    // An id of zero or below names no item or store, so the ledger is not asked.
    if (itemId <= 0 || storeId <= 0)
        return std::nullopt;
    StockLedger ledger(db);
    return ledger.StoreStockOfItem(itemId, storeId);
}

} // namespace velto::stock
