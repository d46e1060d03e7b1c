/*
 * Starts the desktop program: fixes the program folder, installs the master references, screens
 * and main-window factory, then hands control to a login form whose signal opens the main window.
 */
#include "core/platform/appstate.h"
#include "catalog/catalog.h"
#include "catalog/screens.h"
#include "core/ui/messagebox.h"
#include "core/admin/screens/frmlogin.h"
#include "core/admin/screens/mdikvt.h"

#include <QApplication>

using namespace velto;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELTO"));
    velto::installMessageBoxes();
    QString folder;
    const QStringList args = app.arguments();
    // Stopping one short of the end ignores a trailing --folder without a value; of several, the
    // last wins.
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--folder"))
            folder = args[i + 1];
    ProgramFolder::setRoot(ProgramFolder::resolve(folder));

    installMasterReferences();
    registerAllScreens();
    setMainWindowFactory([] { return new mdiKVT; });

    auto* login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(login, &frmLogin::loggedIn, [] { showMainWindow(); });
    if (!login->Form_Load())
        return 0;
    login->show();
    return app.exec();
}
