#pragma once
// The rules of the item master that do not depend on its window: which tables must
// not use an item before it may go, what goes with it, the category lock of a
// modify, the category change by item id and the unit conversion. No widgets.
#include "core/platform/decimal.h"
#include "core/platform/mastertable.h"

#include <QList>
#include <QString>

namespace velto {

class clsProd;

namespace items {

// Built-in category codes the screens rely on.
enum Category { RawMaterial = 1, Component = 2, Assembly = 3, Tools = 4, Gauges = 5, SubAssembly = 7, Semifinished = 8 };
inline bool isBuiltInCategory(int code) { return code >= 1 && code <= 8; }

// The table and messages of the item master (a MasterScreen declaration): its
// sixteen deletion checks in the order they run.
MasterDecl itemDeclaration();
const QList<InUseCheck>& itemDeletionChecks();

// Rows deleted with an item, inside the caller's transaction: its component
// record, its party assignments and its process steps (a later item taking a
// freed id must not inherit them).
bool deleteItemRelated(clsProd& p, int itemId, QString* why);

// The category lock of a modify: the refusal (two lines) when the item's stored
// category is raw material, component, assembly or sub-assembly, the new category
// differs and the item is used as that kind. Empty when the change may go. A query
// that fails refuses (*failed is set).
QString categoryLockRefusal(clsProd& p, int itemId, int newCategory, bool* failed = nullptr);

// Inside an item's save: the category and the stock and ordering units it names, as
// the screen shows them, must still exist (another workstation may have deleted
// one since the screen listed it). Refused with the shared "no longer exists" text.
MasterOutcome refuseGoneItemMasters(clsProd& p, int category, const QString& categoryName, const QString& stockUnit,
                                    const QString& orderUnit);

// Moves the item of this id to another category in one transaction, under the
// category lock checked inside it. Empty on success, else why it did not happen: the
// lock's refusal (*refused set), or no such item, no such category, a failure.
QString changeItemCategory(clsProd& p, int itemId, int newCategory, bool* refused = nullptr);

// Stock units in one ordering unit as stored: exactly 1 when the two units are the
// same ignoring case, else the typed value.
Decimal unitConversion(const QString& stockUnit, const QString& purchaseUnit, const Decimal& typed);
bool sameUnit(const QString& a, const QString& b);

// Whether some item keeps this unit as its stock unit (its code is then fixed).
// *failed is set when the query failed; the answer is then true (fail closed).
bool unitIsStockUnit(clsProd& p, const QString& code, bool* failed = nullptr);

// A unit code or name: letters, digits and blanks only.
bool isUnitText(const QString& text);

} // namespace items
} // namespace velto
