// The component data screen: a part without data starts empty, the refusals of
// Save in order, the flow written and replaced as a whole in one transaction, and
// Up removing a blank only row so an empty grid never blocks Save.
#include "core/ui/flexgrid.h"
#include "itemsfixture.h"
#include "masters/items/screens/frmcompmaster.h"
#include "masters/items/screens/frmitem.h"
#include "screendriving.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {
QStringList flowOf(Fixture& f, int item)
{
    QStringList out;
    QSqlQuery q(f.open());
    q.prepare("SELECT SlNo, ProcId, ToolId, FixtId, CycleTime, Remarks FROM ProcessFlowChart WHERE ItemId = ? ORDER BY SlNo");
    q.addBindValue(item);
    q.exec();
    while (q.next())
        out << QStringLiteral("%1 %2 %3 %4 %5 [%6]")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toInt())
                   .arg(q.value(3).toInt())
                   .arg(q.value(4).toDouble())
                   .arg(q.value(5).toString());
    return out;
}
} // namespace

// Each test opens the screen on a database built afresh, drives its widgets or handlers, and then
// checks three things: the last message shown, the state of the grid or buttons, and the rows in
// CompMaster and ProcessFlowChart. Answers to the screen's questions are queued in f->messages
// before the call that asks them.
class TstFrmCompMaster : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // The right is written before the screen is built, so it is in force whenever the screen reads
    // it. With 12 both a first save and a modify go through; with 3 an existing record cannot be
    // modified.
    std::unique_ptr<frmCompMaster> open(int item = 2, int rights = 12)
    {
        f->exec("UPDATE UserRights SET ItemMoreDet = ? WHERE UserId = 1", {rights});
        return test::shownAndLoaded(std::make_unique<frmCompMaster>(item), "the component screen did not open");
    }
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so it
    // is emitted by hand to run the screen's handler.
    static void pick(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }

private slots:
    // Runs before each test function and before each data row, so no row sees what another one
    // stored.
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Old Works', 1)");
    }
    // Runs after the test function has returned, when a screen held in a local is already
    // destroyed, so the fixture outlives the screens using it.
    void cleanup() { f.reset(); }

    void newPartSavedWithoutFlow()
    {
        auto w = open();
        QCOMPARE(w->lblItemCode->text(), QStringLiteral("C-SHAFT-01"));
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Save"));
        QCOMPARE(w->cmbRM->count(), 1);
        QCOMPARE(w->cmbCust->count(), 2);  // inactive customers too
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("Select the Raw Material Name..... To Enter a  New 'Raw Material' Use 'Item' Screen !!!"));
        pick(w->cmbRM, "RM-EN8-40");
        QCOMPARE(w->lblUnit->text(), QStringLiteral("Kgs"));
        // 0.0001 is above zero and still refused like a blank or 0, so the rule is stricter than a
        // weight greater than zero.
        for (const char* weight : {"", "0", "0.0001"}) {
            w->txtWeight->setText(weight);
            QVERIFY(!w->cmdSave_Click());
            QCOMPARE(f->messages.lastText(),
                     QStringLiteral("Enter the weight of the Raw Material for producing One Component ( in Kgs ) !!!"));
        }
        w->txtWeight->setText("0.250");
        // A clicked but untouched first row: Up removes it, so Save is not blocked.
        w->msflex->clickCell(0, 1);
        QCOMPARE(w->msflex->dataRowCount(), 1);
        QTest::keyClick(w->msflex->editor(), Qt::Key_Up);
        QCOMPARE(w->msflex->dataRowCount(), 0);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Stored Successfully....."));
        // No customer is stored as 0, and an empty size or other detail as a single blank. Joining
        // with || also guards against NULL, since one NULL column would make the whole text NULL.
        QCOMPARE(f->scalar("SELECT CustId || '|' || RMId || '|' || Size || '|' || Weight || '|' || OtherDet FROM CompMaster "
                           "WHERE ItemId = 2")
                     .toString(),
                 QStringLiteral("0|1| |0.25| "));
        QCOMPARE(f->count("ProcessFlowChart"), 0);
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
    }

    // Each row of cells is SlNo, process, tool, fixture, cycle time and remarks. The row and col
    // columns give the cell the grid must stand on after the refusal, with data rows counted from
    // 1.
    void flowRefusals_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        using R = QList<QStringList>;
        QTest::newRow("blank process") << R{{"1", " ", "", "", "", ""}} << "Please enter the valid Processs SEE Row :1" << 1 << 1;
        // The first row is valid, so the check must pass over it and name row 2.
        QTest::newRow("unknown process") << R{{"1", "Turning", "", "", "", ""}, {"2", "Milling", "", "", "", ""}}
                                         << "Please enter the valid Processs SEE Row :2" << 2 << 1;
        // C-SHAFT-01 is an existing item, but a component: being in the item master is not enough
        // for the tool column. The next case does the same with a tool in the fixture column.
        QTest::newRow("tool outside the tools") << R{{"1", "Turning", "C-SHAFT-01", "", "", ""}}
                                                << "Please enter the valid Tool  SEE Row :1" << 1 << 2;
        QTest::newRow("fixture outside the fixtures") << R{{"1", "Turning", "", "T-DRILL-8", "", ""}}
                                                      << "Please enter the valid Fixtures & Gauges  SEE Row :1" << 1 << 3;
        // The third process has a trailing blank and still counts as equal to the first. The
        // message names both rows, while the cursor goes to the later one.
        QTest::newRow("same process twice") << R{{"1", "Turning", "", "", "", ""}, {"2", "Drilling", "", "", "", ""},
                                                 {"3", "Turning ", "", "", "", ""}}
                                            << "Duplication of  Process is not allowed. SEE ROWS: 1 and  3" << 3 << 1;
    }
    void flowRefusals()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        QFETCH(int, row);
        QFETCH(int, col);
        auto w = open();
        // Raw material and weight are made valid first, as their own refusals would otherwise hide
        // the one expected from the flow.
        pick(w->cmbRM, "RM-EN8-40");
        w->txtWeight->setText("1.5");
        for (const QStringList& r : rows)
            w->msflex->addRow(r);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(w->msflex->Row(), row);
        QCOMPARE(w->msflex->Col(), col);
        // The cell named opens without its list, which would lie over the rows below.
        QVERIFY(w->msflex->isEditorVisible());
        QVERIFY(!w->msflex->isPickListShown());
        QCOMPARE(f->count("CompMaster") + f->count("ProcessFlowChart"), 0);
    }

    void flowWrittenThenReplaced()
    {
        auto w = open(8);
        pick(w->cmbRM, "RM-EN8-40");
        pick(w->cmbCust, "Acme Forge");
        w->txtWeight->setText("0.75");
        w->txtSize->setText("  40 x 120 ");
        // Typed through the editor with the pick lists of each column.
        w->msflex->clickCell(0, 1);
        // The grid uses one editor for its cells, so this pointer stays good while Return moves it
        // from column to column.
        QLineEdit* ed = w->msflex->editor();
        // Lower case letters find Turning, so the list is searched without regard to case.
        QTest::keyClicks(ed, "tur");
        QCOMPARE(w->lstItem->currentItem()->text(), QStringLiteral("Turning"));
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClicks(ed, "T-D");
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClicks(ed, "G-V");
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClicks(ed, "2.5");
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClicks(ed, "first op");
        QTest::keyClick(ed, Qt::Key_Return);  // a new row under a row with a process
        QCOMPARE(w->msflex->dataRowCount(), 2);
        w->msflex->hideEditor();
        w->msflex->setTextMatrix(2, 1, "Drilling");
        w->msflex->addRow({"3", "Grinding", "", "", "", ""});
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // Text is stored trimmed with one blank added: "first op" becomes "first op " and an empty
        // remark becomes " ". The size follows the same rule below, "  40 x 120 " giving "40 x 120
        // ". Tool 4 and fixture 5 come from the typed beginnings T-D and G-V.
        QCOMPARE(flowOf(*f, 8), (QStringList{"1 1 4 5 2.5 [first op ]", "2 2 0 0 0 [ ]", "3 3 0 0 0 [ ]"}));
        QCOMPARE(f->scalar("SELECT CustId || '|' || Size FROM CompMaster WHERE ItemId = 8").toString(),
                 QStringLiteral("1|40 x 120 "));
        // Opened again, then saved with the last rows removed: exactly the rest stays.
        w.reset();
        // The first screen was released beforehand because the assignment alone would build the
        // second while the first still existed.
        w = open(8);
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
        QCOMPARE(w->txtSize->text(), QStringLiteral("40 x 120"));
        QCOMPARE(w->msflex->TextMatrix(1, 2), QStringLiteral("T-DRILL-8"));
        // Removed from the bottom up, since taking out row 2 first would make row 3 the new row 2.
        w->msflex->removeRow(3);
        w->msflex->removeRow(2);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(flowOf(*f, 8), QStringList{"1 1 4 5 2.5 [first op ]"});
    }

    void modifyNeedsItsRight()
    {
        // The record must exist before the screen opens, as that is what makes it start as Modify.
        f->exec("INSERT INTO CompMaster VALUES (2, 0, 1, ' ', 1, ' ')");
        auto w = open(2, 3);
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
        QVERIFY(!w->cmdSave->isEnabled());
        // The handler is called directly, past the disabled button, to show that it refuses by
        // itself too.
        QVERIFY(!w->cmdSave_Click());
    }

    void openedFromTheItemMaster()
    {
        f->exec("UPDATE UserRights SET mnuItem = 12, ItemMoreDet = 12 WHERE UserId = 1");
        int opened = 0;
        // The link is shared by all item masters, and this function refers to a local counter, so
        // it is taken out again before the test ends. A failed QVERIFY inside leaves only the
        // function, not the test.
        frmItem::links().moreDetails = [&](int itemId, QWidget* caller) {
            ++opened;
            frmCompMaster dlg(itemId, caller);
            QVERIFY(dlg.load());
            QCOMPARE(dlg.lblItemCode->text(), QStringLiteral("SF-BLANK-01"));
        };
        frmItem item;
        QVERIFY(item.load());
        // Choosing the category makes the item master show an item of it, and that item's id is
        // what the link receives.
        item.lstCategoryCode->setCurrentRow(item.lstCategoryCode->row(
            item.lstCategoryCode->findItems("Semi-Finished Goods", Qt::MatchExactly).value(0)));
        item.lblMoreDet_Click();
        frmItem::links().moreDetails = nullptr;
        QCOMPARE(opened, 1);
    }

    void picture()
    {
        // Rows are inserted in the form Save gives them, with the closing blank on texts and 0 for
        // a missing tool.
        f->exec("INSERT INTO CompMaster VALUES (2, 1, 1, '40 x 120 ', 0.75, 'Heat treated ')");
        f->exec("INSERT INTO ProcessFlowChart VALUES (2, 1, 1, 4, 5, 2.5, 'first op '), (2, 2, 2, 0, 6, 1, ' ')");
        auto w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(test::savedPicture(w.get(), "frmCompMaster.png"));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstFrmCompMaster)
#include "tst_frmcompmaster.moc"
