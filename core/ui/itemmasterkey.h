#pragma once
// F5 on the screens that pick items: a user who may add items (a mnuItem value
// above 1) gets the item master brought to the front, not modal, with nothing
// handed over; the caller reads its item lists again when it is next activated.
// Anyone else is told he has no rights to add items.
#include "core/ui/handover.h"

#include <QSqlDatabase>

namespace velto {

// Returns true when the item master was asked to open (the caller's lists are
// marked for reloading), false when the user was refused.
bool openItemMasterForF5(const QSqlDatabase& db, handover::ItemListOwner& caller, QWidget* callerWidget);

} // namespace velto
