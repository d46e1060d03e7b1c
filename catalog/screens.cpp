#include "screens.h"

#include "core/dbmaintenance.h"
#include "core/frmuserentry.h"
#include "core/frmuserrights.h"
#include "core/frmviewimpsys.h"
#include "core/mainwindowhooks.h"
#include "core/screenregistry.h"

namespace velto {

namespace {

template <class Screen>
ScreenFactory make()
{
    return [](QWidget* parent) -> QWidget* { return new Screen(parent); };
}

void registerCoreScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuUserStatus"), make<frmViewImpSys>());
    r.add(QStringLiteral("mnuUser"), [](QWidget* parent) -> QWidget* {
        auto* w = new frmUserEntry(parent);
        w->load();
        return w;
    });
    r.add(QStringLiteral("mnuUserRight"), [](QWidget* parent) -> QWidget* {
        auto* w = new frmUserRights(parent);
        w->load();
        return w;
    });
}

void fillMainWindowHooks()
{
    MainWindowHooks& h = mainWindowHooks();
    // The main window records LastCompactDB and shows the reminder itself.
    h.autoCompact = [] { return DbMaintenance::autoCompactDatabases(); };
    h.manualCompact = [](QWidget*) { DbMaintenance::compactNow(); };
    h.backupYearDatabase = [] { DbMaintenance::backupYear(); };
}

} // namespace

void registerAllScreens()
{
    ScreenRegistry& r = ScreenRegistry::instance();
    // Each subsystem adds its menu commands' screens here, e.g.
    //   r.add("mnuCustomer", make<frmCustomer>());
    // and the parts that run inside the main window's life fill mainWindowHooks()
    // (the maintenance reminder and the calibration-due list).
    registerCoreScreens(r);
    fillMainWindowHooks();
}

} // namespace velto
