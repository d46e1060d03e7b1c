// Every editable grid of the screens the menus open holds still under a double-click,
// also after a focus change, and takes what is typed in the cell under the pointer
// (everygrid.h): every sixth screen of their sorted list, from the fifth.
#include "everygrid.h"

#include <QTest>

using namespace velto;

class tst_everygridstill5 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void everyGrid_data() { test::everygrid::addRowPerScreen(4, 6); }
    void everyGrid()
    {
        QFETCH(QString, command);
        test::everygrid::holdStillOnEveryGrid(command);
    }
};

QTEST_MAIN(tst_everygridstill5)
#include "tst_everygridstill5.moc"
