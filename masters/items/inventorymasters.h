#pragma once
// The declarations of the small inventory masters (stores, categories, processes,
// machines) and the in-use checks of the units, kept apart from their windows so
// that their Delete can be tested, and run, without one. No widgets.
#include "core/platform/mastertable.h"

#include <QString>

namespace velto {

class clsProd;

namespace items {

MasterDecl storesDeclaration();
MasterDecl categoryDeclaration();
MasterDecl processDeclaration();
MasterDecl machineDeclaration();

// The refusal of a unit's Delete: the stock unit of an item first, with its own
// text, then every other stored column that names the unit. A check that cannot run
// refuses too (its message says so). Empty when the unit may go.
QString unitInUseRefusal(clsProd& p, const QString& code);

} // namespace items
} // namespace velto
