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

// What a unit's row is about to lose: the row itself, or its code.
enum class UnitChange { Delete, Code };

// The refusal of a unit's Delete, or of a change of its code (the rows keep the old
// code, which would then name no unit): the stock unit of an item first, with its own
// text, then every other stored column that names the unit. A check that cannot run
// refuses too (its message says so). Empty when the unit may go or be given another code.
QString unitInUseRefusal(clsProd& p, const QString& code, UnitChange change = UnitChange::Delete);

// The units screen's Modify of the unit stored as `storedCode`, in one transaction:
// another unit with the code (letter case ignored) is refused with Reason NameTaken
// ("An Entry Already Exists... Try Another."), a new code while a stored row names
// the unit with Reason InUse; a unit gone meanwhile fails. Code and name trimmed.
MasterOutcome modifyUnit(clsProd& p, const QString& storedCode, const QString& code, const QString& name);
// The units screen's Delete, in one transaction: refused (Reason InUse) while a stored
// row names the unit; a unit gone meanwhile fails.
MasterOutcome removeUnit(clsProd& p, const QString& code);

} // namespace items
} // namespace velto
