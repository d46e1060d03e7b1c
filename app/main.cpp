#include "core/appstate.h"

#include <QApplication>
#include <QLabel>

using namespace velto;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VELTO"));
    QString folder;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--folder"))
            folder = args[i + 1];
    ProgramFolder::setRoot(ProgramFolder::resolve(folder));

    QLabel placeholder(QStringLiteral("VELTO"));
    placeholder.show();
    return app.exec();
}
