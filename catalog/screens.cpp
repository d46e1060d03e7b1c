#include "screens.h"

#include "core/admin/dbmaintenance.h"
#include "core/admin/screens/frmmisc.h"
#include "core/admin/screens/frmprintinfo.h"
#include "core/admin/screens/frmuserentry.h"
#include "core/admin/screens/frmuserrights.h"
#include "core/admin/screens/frmviewimpsys.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/screenregistry.h"
#include "purchase/screens/frmenquiry.h"
#include "sales/screens/frmmfgpo.h"
#include "sales/screens/frmquote.h"

namespace velto {

namespace {

// Builds the screen and runs its load steps; a screen whose load refuses (no rights,
// no connection) is dropped and nothing opens.
template <class Screen>
ScreenFactory make()
{
    return [](QWidget* parent) -> QWidget* {
        auto* s = new Screen(parent);
        if constexpr (requires { s->load(); }) {
            if (!s->load()) {
                delete s;
                return nullptr;
            }
        }
        return s;
    };
}

void registerCoreScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuUserStatus"), make<frmViewImpSys>());
    r.add(QStringLiteral("mnuMisc"), make<frmMisc>());
    r.add(QStringLiteral("mnuUser"), make<frmUserEntry>());
    r.add(QStringLiteral("mnuUserRight"), make<frmUserRights>());
    frmMisc::links().printInfo = [](QWidget* caller) { frmPrintInfo::showModal(caller); };
}

void registerSalesScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuMfgPOIn"), make<frmMfgPO>());
    r.add(QStringLiteral("mnuQuote"), make<frmQuote>());
}

void registerPurchaseScreens(ScreenRegistry& r)
{
    r.add(QStringLiteral("mnuEnquiry"), make<frmEnquiry>());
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
    registerSalesScreens(r);
    registerPurchaseScreens(r);
    fillMainWindowHooks();
}

} // namespace velto
