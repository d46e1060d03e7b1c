#include "screens.h"

#include "core/mainwindowhooks.h"
#include "core/screenregistry.h"

namespace velto {

void registerAllScreens()
{
    // Each subsystem adds its menu commands' screens here, e.g.
    //   ScreenRegistry::instance().add("mnuCustomer", [](QWidget* p) -> QWidget* { return new frmCustomer(p); });
    // and the parts that run inside the main window's life fill mainWindowHooks().
}

} // namespace velto
