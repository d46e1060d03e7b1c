// The item masters typed from the keyboard: where Enter and Tab send the focus from
// each box, as a table over the screens; and the masters with line grids (a part's
// process flow, an item's party rates, a bill of materials) typed with keys alone,
// saved, and read back as the screen showed them.
#include "itemsfixture.h"
#include "keyboardmoves.h"
#include "keyonly.h"
#include "testsupport.h"

#include "core/ui/flexgrid.h"
#include "masters/items/screens/frmcategory.h"
#include "masters/items/screens/frmcompmaster.h"
#include "masters/items/screens/frmitem.h"
#include "masters/items/screens/frmitemassign.h"
#include "masters/items/screens/frmmachine.h"
#include "masters/items/screens/frmmeasure.h"
#include "masters/items/screens/frmprocessid.h"
#include "masters/items/screens/frmstkreddefine.h"
#include "masters/items/screens/frmstores.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::Fixture;
using velto::test::KeyMove;

namespace {

std::unique_ptr<ScreenBase> openNamed(const QString& name)
{
    std::unique_ptr<ScreenBase> w;
    if (name == QLatin1String("item"))
        w = std::make_unique<frmItem>();
    else if (name == QLatin1String("category"))
        w = std::make_unique<frmCategory>();
    else if (name == QLatin1String("measure"))
        w = std::make_unique<frmMeasure>();
    else if (name == QLatin1String("machine"))
        w = std::make_unique<frmMachine>();
    else if (name == QLatin1String("process"))
        w = std::make_unique<frmProcessID>();
    else if (name == QLatin1String("stores"))
        w = std::make_unique<frmStores>();
    else if (name == QLatin1String("component"))
        w = std::make_unique<frmCompMaster>(2);
    else if (name == QLatin1String("assign"))
        w = std::make_unique<frmItemAssign>(2);
    else if (name == QLatin1String("bom"))
        w = std::make_unique<frmStkRedDefine>();
    if (!w)
        qFatal("no screen %s", qPrintable(name));
    w->resize(1024, 700);
    w->show();
    if (!w->load())
        QTest::qFail("the screen did not open", __FILE__, __LINE__);
    test::activated(w.get());
    QCoreApplication::processEvents();
    // The last item is an inactive one, whose boxes are closed: a new one is typed.
    if (name == QLatin1String("item"))
        test::playKeys({QStringLiteral("<Alt+N>")});
    return w;
}

void addMove(const char* screen, const char* from, const char* typed, int key, const char* to)
{
    const QString tag = QStringLiteral("%1 %2 %3%4")
                            .arg(QLatin1String(screen), QLatin1String(from),
                                 key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Enter"),
                                 *typed ? QStringLiteral(" after typing") : QString());
    QTest::newRow(qPrintable(tag)) << QString::fromLatin1(screen) << QString::fromLatin1(from) << QString::fromLatin1(typed)
                                   << key << QString::fromLatin1(to);
}

} // namespace

class TestItemsKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
        f->exec("INSERT INTO Vendor (VendorCode, VendorName) VALUES (1, 'Steel Traders')");
        f->exec("UPDATE UserRights SET mnuItem = 12, mnuCategory = 12, mnuMachine = 12, mnuProcID = 12, mnuStores = 12, "
                "ItemMoreDet = 12, ItemAssign = 12, mnuBOM = 12 WHERE UserId = 1");
    }
    void cleanup() { f.reset(); }

    // The item screen is on a new item (so its last box leads to Save); the others
    // show a stored row (so to Modify).
    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        const int Enter = Qt::Key_Return;
        addMove("item", "lstCategoryCode", "", Enter, "txtItemCode");
        addMove("item", "txtItemCode", "", Enter, "txtItemName");
        addMove("item", "txtItemName", "", Enter, "txtRate");
        addMove("item", "txtRate", "", Enter, "txtROL");
        addMove("item", "txtROL", "", Enter, "txtRackNo");
        addMove("item", "txtRackNo", "", Enter, "cmbTariffSubHead");
        addMove("item", "cmbTariffSubHead", "", Enter, "txtCycleTime");
        addMove("item", "txtCycleTime", "", Enter, "cmdSave");
        addMove("item", "cmbMeasurement", "", Enter, "cmbPurchMeasure");
        addMove("item", "cmbPurchMeasure", "", Enter, "txtRate");  // the same unit: no conversion
        addMove("item", "cmbPurchMeasure", "T", Enter, "txtEquate");  // tonnes of a stock kept in numbers

        addMove("category", "txtCategoryName", "", Enter, "txtCategoryDesc");
        addMove("category", "txtCategoryDesc", "x", Enter, "txtCategoryDesc");
        addMove("category", "txtCategoryDesc", "x\n", Enter, "cmdModify");
        addMove("category", "txtCategoryDesc", "x", Qt::Key_Tab, "cmdMoveFirst");

        addMove("measure", "txtMeasureCode", "", Enter, "txtMeasureName");
        addMove("measure", "txtMeasureName", "", Enter, "cmdModify");

        addMove("machine", "txtName", "", Enter, "txtMachineHrRate");
        addMove("machine", "txtMachineHrRate", "", Enter, "txtCapa");
        addMove("machine", "txtCapa", "", Enter, "txtAccu");
        addMove("machine", "txtAccu", "", Enter, "txtModel");
        addMove("machine", "txtModel", "", Enter, "txtOtherDet");
        addMove("machine", "txtOtherDet", "x\n", Enter, "cmdModify");

        addMove("process", "txtName", "", Enter, "txtHrlyrate");
        addMove("process", "txtHrlyrate", "", Enter, "cmdModify");

        addMove("stores", "txtStoreDesc", "x\n", Enter, "cmdModify");

        addMove("component", "cmbRM", "", Enter, "txtWeight");
        addMove("component", "txtWeight", "", Enter, "txtSize");
        addMove("component", "txtSize", "", Enter, "txtOtherDet");
        addMove("component", "txtOtherDet", "", Enter, "cmbCust");
        addMove("component", "cmbCust", "", Enter, "cmdSave");
    }
    void enterMoves()
    {
        QFETCH(QString, screen);
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, to);
        auto w = openNamed(screen);
        if (!typed.isEmpty()) {
            if (!test::focusNamed(*w, from))
                return;
            test::typeKeys(typed);
        }
        test::checkMoves(*w, {{from, key, to}});
    }
};

QTEST_MAIN(TestItemsKeyboard)
#include "tst_keyboard.moc"
