// Every editable grid of the screens the menus open holds still under a double-click,
// also after a focus change, and takes what is typed in the cell under the pointer
// (everygrid.h): the screens in part 6 of 6 of their sorted list.
#include "everygrid.h"

#include <QTest>

using namespace velto;

class tst_everygridstill6 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void everyGrid_data() { test::everygrid::addRowPerScreen(5, 6); }
    void everyGrid()
    {
        QFETCH(QString, command);
        test::everygrid::holdStillOnEveryGrid(command);
    }
};

QTEST_MAIN(tst_everygridstill6)
#include "tst_everygridstill6.moc"
