// The stores' and production's lines hold still under the clerk's double-click, in the
// main window at 1024 x 700 with more lines than the grid shows (manylines.h): the item's
// guide and a remark's hint that a cell's opening shows keep their room, and the grid
// scrolls neither way until the next key.
#include "manylines.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"

#include <QTest>

using namespace velto;
using namespace velto::test::manylines;

namespace {

const QList<ManyLines>& screens()
{
    static const QList<ManyLines> all{
        {"supplier's store credit note", "mnuPurchStoreCrNote", {}, {}},
        {"sub-contractor's store credit note", "mnuDcSubConStoreCrNote", {}, {}},
        {"production store credit note", "mnuProdnStoreCrNote", {}, {}},
        {"stock issue", "mnuStkIssueBill", {}, {}},
        {"store transfer", "mnuStoreInterTrans", {}, {}},
        {"SCN", "mnuSCNGen", {}, {}},
        {"work order issue", "mnuIWOIss", {}, {}},
        {"work order return note", "mnuIWOret", {}, {}},
        {"bill of materials", "mnuBOM", {}, {}},
    };
    return all;
}

} // namespace

class tst_storelinesstill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void linesHoldStill_data()
    {
        QTest::addColumn<int>("screen");
        for (int s = 0; s < screens().size(); ++s)
            QTest::newRow(screens().at(s).name) << s;
    }

    void linesHoldStill()
    {
        QFETCH(int, screen);
        holdStillOn(screens().at(screen));
    }
};

QTEST_MAIN(tst_storelinesstill)
#include "tst_storelinesstill.moc"
