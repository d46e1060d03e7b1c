#pragma once
// Filling another screen's item grid from a bill of materials (F9 of the issue
// note, the sub-contract DC and the internal work order): the bills in use, their
// components with or without stock in the caller's store, and the rows appended to
// the caller in its own layout. Quantities are exact decimals shown with three
// places. Reads only; no widgets.
#include "core/platform/decimal.h"
#include "core/ui/handover.h"

#include <QList>
#include <QString>

namespace velto {

class clsProd;

namespace items {

// (ItemId, ItemCode) of the assemblies with a bill not marked obsolete, by code.
QString bomsInUseSql();

struct BomComponent {
    int itemId = 0;
    QString code, name;
    Decimal utilQty;
};

// The direct rows of the bill, in serial-number order; with storeId > 0 only those
// with some stock in that store. *failed when a query failed (reported).
QList<BomComponent> bomComponents(clsProd& p, int assemblyId, int storeId = 0, bool onlyInStock = false,
                                  bool* failed = nullptr);

// The stock of an item in a store: its open lots' balances added exactly; invalid
// after a reported failure.
Decimal storeStock(clsProd& p, int itemId, int storeId);

// Appends the chosen components for `count` assemblies to the caller's grid in the
// caller's layout (see the callers' names in BomFillTarget). Returns the number of
// rows appended; 0 for a caller the fill does not know; -1 when a read failed
// (reported), and then no row was appended.
int fillCaller(clsProd& p, handover::BomFillTarget& target, const QString& assemblyCode,
               const QList<BomComponent>& chosen, const Decimal& count);

} // namespace items
} // namespace velto
