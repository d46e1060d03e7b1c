#pragma once
// How the planning screen tests open their screens: the item masters with the user's
// rights on the screen's menu command, and the screen shown at a size that shows its
// grid, loaded, with the events of its opening run.
#include "itemsfixture.h"
#include "screendriving.h"

#include <QCoreApplication>
#include <QString>

namespace velto::test {

// The item masters, and `rights` for user 1 on the menu command's column.
inline void planMasters(Fixture& f, const char* rightsColumn, int rights)
{
    addItemMasters(f);
    f.exec(QStringLiteral("UPDATE UserRights SET %1 = ? WHERE UserId = 1").arg(QLatin1String(rightsColumn)), {rights});
}

// The screen w shown at width x height and loaded (ok tells whether it opened).
template <class Plan>
struct PlanScreen : LoadedScreen<Plan> {
    PlanScreen(int width, int height) : LoadedScreen<Plan>(width, height) {}
};

} // namespace velto::test
