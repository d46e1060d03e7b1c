// Every editable grid of the screens the menus open holds still under a double-click,
// also after a focus change, and takes what is typed in the cell under the pointer
// (everygrid.h): every sixth screen of their sorted list, from the first.
#include "everygrid.h"

#include <QTest>

using namespace velto;

class tst_everygridstill1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void everyGrid_data() { test::everygrid::addRowPerScreen(0, 6); }
    void everyGrid()
    {
        QFETCH(QString, command);
        test::everygrid::holdStillOnEveryGrid(command);
    }
};

QTEST_MAIN(tst_everygridstill1)
#include "tst_everygridstill1.moc"
