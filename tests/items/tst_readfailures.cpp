// Reads that fail on the item screens: the failure is shown and logged, never taken
// for "nothing stored", and the commands that replace what was shown stay off, so
// the stored rows survive. Each read is made to fail by renaming a table (or a
// column) that only the read needs.
#include "core/ui/flexgrid.h"
#include "itemsfixture.h"
#include "masters/items/screens/frmautofillbomlist.h"
#include "masters/items/screens/frmcompmaster.h"
#include "masters/items/screens/frmitem.h"
#include "masters/items/screens/frmitemassign.h"
#include "masters/items/screens/frmstkreddefine.h"
#include "masters/items/screens/frmupload.h"
#include "masters/items/screens/frmuploadassembly.h"
#include "masters/items/screens/uploadsupport.h"
#include "screendriving.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::fixtureFile;

namespace {

// A caller of the fill with the issue note's layout.
class IssueCaller : public handover::BomFillTarget {
public:
    QString bomFillCaller() const override { return QStringLiteral("frmStockIssue"); }
    int bomStoreId() const override { return 1; }
    QString bomStoreName() const override { return QStringLiteral("Main Stores"); }
    int gridRowCount() const override { return int(rows.size()); }
    QString gridText(int row, int column) const override { return rows[row][column]; }
    int appendGridRow() override
    {
        rows << QStringList(6);
        return int(rows.size()) - 1;
    }
    void setGridText(int row, int column, const QString& text) override { rows[row][column] = text; }
    QList<QStringList> rows{QStringList(6)};
};

} // namespace

class TstReadFailures : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // The failure was told in the data layer's box and written to errlog.
    void verifyFailureTold(int logBefore)
    {
        bool boxed = false;
        for (const Message& m : f->messages.shown())
            boxed = boxed || (m.icon == MsgIcon::Critical && m.text.contains(QLatin1String("no such")));
        QVERIFY2(boxed, "the failed read was not shown");
        QVERIFY(f->count("errlog") > logBefore);
    }
    template <class Screen, class... Args>
    std::unique_ptr<Screen> open(Args... args)
    {
        return test::shownAndLoaded(std::make_unique<Screen>(args...), "the screen did not open");
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
        f->exec("UPDATE UserRights SET mnuItem = 12, ItemAssign = 12, ItemMoreDet = 12, mnuBOM = 12 WHERE UserId = 1");
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
    }
    void cleanup() { f.reset(); }

    // The assignment's rows name their parties; the party table unreadable hides
    // them all. Save (which replaces every class) stays off.
    void itemAssignment()
    {
        f->exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (2, 1, 12.5, 1), (2, 0, 0, 4)");
        f->exec("ALTER TABLE Customer RENAME TO CustomerGone");
        const int log = f->count("errlog");
        auto w = open<frmItemAssign>(2);
        verifyFailureTold(log);
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->count("Itemsub", "ItemId = 2"), 2);
    }

    // The part's own row is read but its flow is not: Save would write an empty flow.
    void componentFlow()
    {
        f->exec("INSERT INTO CompMaster (ItemId, CustId, RMId, Size, Weight, OtherDet) VALUES (2, 0, 1, '40', 1.5, ' ')");
        f->exec("INSERT INTO ProcessFlowChart (ItemId, SlNo, ProcId, ToolId, FixtId, CycleTime, Remarks) "
                "VALUES (2, 1, 1, 0, 0, 2, ' '), (2, 2, 2, 4, 0, 1, ' ')");
        f->exec("ALTER TABLE ProcessId RENAME TO ProcessIdGone");
        const int log = f->count("errlog");
        auto w = open<frmCompMaster>(2);
        verifyFailureTold(log);
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->count("ProcessFlowChart", "ItemId = 2"), 2);
    }

    // An unread bill is not a new, empty one: Save, Modify, Load and Copy stay off.
    void billOfMaterials()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (3, 7, 2, 1, 0), (3, 2, 1, 2, 0)");
        auto w = open<frmStkRedDefine>();
        f->exec("ALTER TABLE AssmblyDef RENAME COLUMN IsObsolete TO IsObsoleteGone");
        const int log = f->count("errlog");
        w->chooseAssembly("A-PUMP-01");
        verifyFailureTold(log);
        QVERIFY(!w->cmdSave->isEnabled() && !w->cmdModify->isEnabled() && !w->cmdCopy->isEnabled());
        QVERIFY(!w->cmdLoad->isVisible());
        QVERIFY(!w->cmdSave_Click() && !w->cmdModify_Click() && !w->cmdCopy_Click());
        QCOMPARE(f->count("AssmblyDef", "AssmblyID = 3"), 2);
        QCOMPARE(f->count("Item"), 9);
    }

    // The fill popup: a stock that cannot be read adds no row and is not a success.
    void fillPopup()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 2.5, 1, 0), (3, 1, 0.125, 2, 0)");
        IssueCaller caller;
        frmAutoFillBOMList dlg(caller);
        QVERIFY(dlg.load());
        dlg.OptListAll->click();
        dlg.chooseAssembly("A-PUMP-01");
        QVERIFY(dlg.cmdShow_Click());
        QCOMPARE(dlg.lstAddList->count(), 2);
        f->exec("ALTER TABLE StoreAdd RENAME TO StoreAddGone");
        const int log = f->count("errlog");
        QVERIFY(!dlg.cmdAdd_Click());
        verifyFailureTold(log);
        QVERIFY(!f->messages.contains(QStringLiteral("Records Added Successfully...")));
        QCOMPARE(f->messages.lastText(), QStringLiteral("No records were added."));
        QCOMPARE(caller.rows.size(), 1);
        // A bill that cannot be read is not "no stock".
        f->messages.clear();
        dlg.OptListOnlyInStock->click();
        QVERIFY(!dlg.cmdShow_Click());
        QVERIFY(!f->messages.lastText().startsWith(QLatin1String("No Stock")));
    }

    // The uploads' key reads: a code check that cannot run marks no code and writes
    // nothing.
    void uploadKeyReads()
    {
        auto owner = open<frmItem>();
        frmUpload d(*owner);
        QVERIFY(d.load());
        upload::chooseWorkbook() = [](QWidget*) { return fixtureFile("items_upload.xlsx"); };
        d.cmdOpen_Click();
        d.cmbSheet->setCurrentIndex(d.cmbSheet->findText("Good"));
        emit d.cmbSheet->activated(d.cmbSheet->currentIndex());
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(d.cmdLoad_Click());
        f->exec("ALTER TABLE Measurement RENAME TO MeasurementGone");
        int log = f->count("errlog");
        const int items = f->count("Item");
        QVERIFY(!d.cmdSave_Click());
        verifyFailureTold(log);
        QVERIFY(!d.cmdSave->isEnabled());
        QCOMPARE(f->count("Item"), items);
        f->exec("ALTER TABLE MeasurementGone RENAME TO Measurement");

        auto bill = open<frmStkRedDefine>();
        frmUploadAssembly u(*bill);
        QVERIFY(u.load());
        upload::chooseWorkbook() = [](QWidget*) { return fixtureFile("bom_upload.xlsx"); };
        u.cmdOpen_Click();
        upload::chooseWorkbook() = nullptr;
        u.cmbAssem->setCurrentIndex(u.cmbAssem->findText("A-PUMP-01"));
        u.cmbSheet->setCurrentIndex(u.cmbSheet->findText("BOM"));
        emit u.cmbSheet->activated(u.cmbSheet->currentIndex());
        f->exec("ALTER TABLE Item RENAME COLUMN ItemCode TO ItemCodeGone");
        f->messages.clear();
        log = f->count("errlog");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!u.cmdLoad_Click());
        verifyFailureTold(log);
        QCOMPARE(u.msflex->dataRowCount(), 0);  // no row marked as an unknown code
        QCOMPARE(f->messages.shown().size(), 2);  // the question and one failure, not one per row
    }
};

QTEST_MAIN(TstReadFailures)
#include "tst_readfailures.moc"
