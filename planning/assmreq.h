#pragma once
// The assembly requirement analysis: the rows of one assembly's components with
// their quantity per assembly, the quantity a required number of assemblies takes,
// the stock on hand over all stores and the deficit; how many assemblies the stock
// allows; and the level-by-level explosion of the sub-assemblies down to their
// parts. Reads only. No widgets: the screen shows these rows as they are.
#include "core/platform/decimal.h"
#include "masters/items/bom.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace velto {

class clsProd;

namespace planning {

// One row of the analysis grid. A blank row (no code, no serial number) separates
// the levels of an explosion.
struct ReqRow {
    bool assembly = false;  // an assembly with a bill (marked while exploding)
    QString slNo;
    int itemId = 0;
    QString code;
    Decimal ratio;          // quantity per one selected assembly
    Decimal reqQty;
    std::optional<Decimal> onHand;  // empty until read (rows of the middle levels)
    QString unit;
    bool hidden = false;

    bool blank() const { return code.isEmpty() && slNo.isEmpty(); }
    // "No Deficiency", or the shortfall as plain text; empty for a blank row.
    QString deficitText() const;
};

// The bills, the assemblies that have one and the stock the analysis reads, each
// read once and kept for the life of the object (one screen's session of reads).
class BomReader {
public:
    explicit BomReader(clsProd& p) : m_p(p) {}

    // The bill of an assembly in serial-number order; nullptr after a reported failure.
    const QList<items::BomRow>* bill(int assemblyId);
    // Whether the item is an assembly with a bill; nullopt after a reported failure.
    std::optional<bool> hasBill(int itemId);
    // Every bill as component lists; nullptr after a reported failure.
    const items::BomGraph* graph();
    // Stock on hand over all stores (0 for an item without lots); nullopt after a
    // reported failure. Items asked for by readStock first are answered from that read.
    std::optional<Decimal> onHand(int itemId);
    // Reads the stock of these items in one go; false after a reported failure.
    bool readStock(const QList<int>& itemIds);
    // The components of the assembly's bill whose category makes them sub-assemblies
    // (its name holds "ASSEMBLY"); nullopt after a reported failure.
    std::optional<QSet<int>> subAssembliesOf(int assemblyId);
    // Reads at once every bill the assembly reaches through any number of levels
    // (for a walk through them); bill() and graph() then answer from these. False
    // after a reported failure.
    bool readBillsFrom(int assemblyId);
    clsProd& prod() { return m_p; }

private:
    clsProd& m_p;
    QHash<int, QList<items::BomRow>> m_bills;
    std::optional<items::BomGraph> m_graph;
    bool m_allBills = false;
    QHash<int, Decimal> m_stock;  // items whose stock was read
};

// The required quantity as typed: digits only, an empty text counting 0.
Decimal requiredQuantity(const QString& text);

// A component row of a bill for r assemblies: serial number n, the ratio, the
// required quantity, the stock and the unit. nullopt after a reported read failure.
std::optional<ReqRow> requirementRow(BomReader& r, int n, const items::BomRow& b, Decimal required);

// The component rows of an assembly's bill, sub-assemblies first (each group in
// bill order), numbered 1, 2, ... nullopt after a reported failure.
std::optional<QList<ReqRow>> componentRows(BomReader& r, int assemblyId, Decimal required);

// Every row with a ratio gets Req.Qty = required x ratio (its deficit follows).
void applyRequiredQuantity(QList<ReqRow>& rows, Decimal required);

// The smallest whole number of assemblies any listed component allows, counted down
// the first block of numbered rows; nullopt when there is nothing to count.
std::optional<qint64> possibleAssemblies(const QList<ReqRow>& rows);

// The explosion of the rows of one assembly's components into levels: each level's
// sub-assemblies are replaced in the next level by a heading row and their own
// components (merged by item within the level, numbered "S.i"), the other rows are
// carried down; the middle levels are hidden and the last level gets its stock.
// Before anything changes, the bills the assembly reaches are checked for one that
// contains itself (which would never end): then *refusal names it and the rows stay
// as they were. False also after a reported read failure (rows unchanged).
bool ExplodeBomLevels(BomReader& r, int assemblyId, QList<ReqRow>& rows, Decimal required, QString* refusal);

} // namespace planning
} // namespace velto
