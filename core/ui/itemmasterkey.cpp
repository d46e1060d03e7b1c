/*
 * Refuses F5 to users whose mnuItem right is View or lower; for others it marks the caller's lists
 * for reloading and then calls the registered opener.
 */
#include "core/ui/itemmasterkey.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/rights.h"

namespace velto {

bool openItemMasterForF5(const QSqlDatabase& db, handover::ItemListOwner& caller, QWidget* callerWidget)
{
    if (rights::value(db, session().CurrentUserId, QStringLiteral("mnuItem")) <= rights::View) {
        msgInfo(QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"),
                session().msgtxt);
        return false;
    }
    // Marked before the opener runs.
    caller.reloadItemListsOnNextActivation();
    if (auto& open = handover::itemMasterOpener())
        open(caller, callerWidget);
    return true;
}

} // namespace velto
