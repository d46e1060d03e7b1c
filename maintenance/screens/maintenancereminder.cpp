/*
 * Reads the maintenance due today over a connection held only for the read and shows it in one
 * warning box; nothing is shown when nothing is due or the connection or read fails.
 */
#include "maintenance/screens/maintenancereminder.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "maintenance/reminder.h"

namespace velto {

void ShowMaintenanceReminder()
{
    QString text;
    {
        clsProd p;
        if (!p.Get_Connection())
            return;
        QString why;
        const bool ok = maintenance::reminderFor(p.dbconnection, Clock::today(), &text, &why);
        if (!ok) {
            // The rest of the start-up (the user's rights among it) must still run.
            p.er_hnd(QStringLiteral("The maintenance reminder could not be read: ") + why, Clock::now());
            text.clear();
        }
        p.Leave_Connection();
    }
    // Shown after the block has ended, so the clsProd is already gone while the message is up.
    if (!text.isEmpty())
        msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, session().msgtxt);
}

} // namespace velto
