// Bills of materials: the bill screen driven as a user drives it (typing a bill,
// the refusals of Save in their order, the states by rights, Load Data, Copy), the
// test that no bill contains itself at any depth, and the fill of a caller's grid
// from a bill through the popup.
#include "core/ui/prodwidgets.h"
#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/ui/keyfilter.h"
#include "itemsfixture.h"
#include "masters/items/bom.h"
#include "masters/items/bomfill.h"
#include "masters/items/screens/frmautofillbomlist.h"
#include "masters/items/screens/frmstkreddefine.h"
#include "billrows.h"
#include "screendriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::billOf;

using Edges = QList<QPair<int, int>>;

namespace {

// A caller of the fill with the issue note's or the DCs' layout.
class FakeCaller : public handover::BomFillTarget {
public:
    // cols fixes the width of each row this grid ever gets. The accessors below index rows
    // directly, so the fill must keep to columns 0 to cols - 1 and to rows that already exist.
    FakeCaller(QString name, int store, QString storeName, int cols)
        : m_name(std::move(name)), m_store(store), m_storeName(std::move(storeName)), m_cols(cols)
    {
        // Row 0 counts as a row: a fresh caller reports a row count of 1, and the first row
        // appended gets index 1.
        rows << QStringList(cols);  // the heading row
    }
    QString bomFillCaller() const override { return m_name; }
    int bomStoreId() const override { return m_store; }
    QString bomStoreName() const override { return m_storeName; }
    int gridRowCount() const override { return int(rows.size()); }
    QString gridText(int row, int column) const override { return rows[row][column]; }
    // Returns the index of the new row, so the fill can write its cells at once. With only the
    // heading present the size becomes 2 and the result is 1.
    int appendGridRow() override
    {
        rows << QStringList(m_cols);
        return int(rows.size()) - 1;
    }
    void setGridText(int row, int column, const QString& text) override { rows[row][column] = text; }

    // Public so that the tests can compare whole rows, the cells that must stay empty included.
    QList<QStringList> rows;

private:
    QString m_name;
    int m_store;
    QString m_storeName;
    int m_cols;
};


// A value that is no number converts to 0, so a caller has to check the id before relying on it;
// the copy test does this by asking for ids above the highest one it inserted.
int idOf(Fixture& f, const QString& code)
{
    return f.scalar("SELECT ItemId FROM Item WHERE ItemCode = ?", {code}).toInt();
}

} // namespace

// Each test works on its own fixture and writes its bills straight into AssmblyDef, in the order
// assembly, item, quantity, serial number, obsolete mark. The ids are the fixture's: 1 is
// RM-EN8-40, 2 is C-SHAFT-01, 3 is A-PUMP-01 and 7 is SA-VALVE-01. Changing them in the fixture
// breaks the rows and the expected texts here.
class TstBom : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Opens the bill screen for user 1 under the given right, which is written before the screen
    // is built. The tests use three levels: 12 saves, modifies and copies, 3 saves new bills but
    // cannot modify, and 1 only looks.
    std::unique_ptr<frmStkRedDefine> open(int rights = 12)
    {
        f->exec("UPDATE UserRights SET mnuBOM = ? WHERE UserId = 1", {rights});
        return test::shownAndLoaded(std::make_unique<frmStkRedDefine>(), "the bill screen did not open");
    }
    // A second sub-assembly and a second assembly beside the fixture's items.
    void addMoreAssemblies()
    {
        // Category 7 makes the first a sub-assembly and 3 makes the second an assembly, which
        // decides what Copy duplicates. Ids 10 and 11 follow the fixture's nine items; a test that
        // calls this must not insert its own item under either id.
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, "
                "Rate, ROL, Hide) VALUES (10, 'SA-SEAL-01', 'Seal sub-assembly', 7, 'Nos', 'Nos', 1, 0, 0, 0), "
                "(11, 'A-MOTOR-01', 'Motor assembly', 3, 'Nos', 'Nos', 1, 0, 0, 0)");
    }
    // Puts whole rows (serial, code, unit, quantity) into the grid without a key being pressed, so
    // a blank code or a lone point reaches the checks of Save itself.
    static void fill(frmStkRedDefine& w, const QList<QStringList>& rows)
    {
        // Choosing an assembly without a bill leaves the editor open on row 1, so it is closed
        // before that row is cleared away.
        w.msflex->hideEditor();
        w.msflex->clearData();
        for (const QStringList& r : rows)
            w.msflex->addRow(r);
    }

private slots:
    // Qt Test runs this before each test function and before each row of a data-driven one, so no
    // test sees the items, bills or messages of another.
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
    }
    // Runs after a failed test too. The screens are locals of the test functions, so they are
    // destroyed before the fixture they read from.
    void cleanup() { f.reset(); }

    void typedBillIsSavedThenModified()
    {
        auto w = open();
        // Assemblies and sub-assemblies only, hidden ones too.
        QCOMPARE(w->cmbAssem->count(), 2);
        // With no assembly chosen there is no bill to modify and none to load into, so neither
        // button is shown.
        QVERIFY(!w->cmdModify->isVisible() && !w->cmdLoad->isVisible());
        w->chooseAssembly("A-PUMP-01");
        QCOMPARE(w->lblAssyName->text(), QStringLiteral("Pump assembly"));
        // A new bill: row 1 is opened on its item cell.
        QVERIFY(w->cmdLoad->isVisible());
        QVERIFY(!w->chkIsObsolete->isVisible());
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Col(), int(frmStkRedDefine::ColItem));
        // The grid has one editor that moves from cell to cell, so this pointer stays good for all
        // the typing below, in both rows.
        QLineEdit* ed = w->msflex->editor();
        QTest::keyClicks(ed, "sa-valve-01");
        // A code typed whole (in any case) brings its unit and description.
        QCOMPARE(w->msflex->TextMatrix(1, frmStkRedDefine::ColName), QStringLiteral("Valve sub-assembly"));
        QTest::keyClick(ed, Qt::Key_Return);  // the list's entry replaces the text
        QCOMPARE(w->msflex->TextMatrix(1, frmStkRedDefine::ColItem), QStringLiteral("SA-VALVE-01"));
        QCOMPARE(w->msflex->Col(), int(frmStkRedDefine::ColUnit));
        // Return on the unit cell with nothing typed keeps the unit the item brought and goes on
        // to the quantity.
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClicks(ed, "2");
        QTest::keyClick(ed, Qt::Key_Return);  // a second row is added
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QCOMPARE(w->msflex->TextMatrix(2, frmStkRedDefine::ColSl), QStringLiteral("2"));
        QTest::keyClicks(ed, "SF-BLANK-01");
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClick(ed, Qt::Key_Return);
        // No Return follows, so this quantity is still in the open editor when Save is called. The
        // stored 0.125 proves that Save takes the editor's text along.
        QTest::keyClicks(ed, "0.125");
        // The answer is set beforehand because the question comes up inside the call to Save,
        // which would otherwise have nothing to go on.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved ."));
        QCOMPARE(billOf(*f, 3), (QStringList{"SA-VALVE-01 2 1 0", "SF-BLANK-01 0.125 2 0"}));
        // Save turns into Modify; the bill is replaced as a whole, marked obsolete.
        QVERIFY(!w->cmdSave->isVisible());
        QVERIFY(w->cmdModify->isVisible() && w->cmdModify->isEnabled());
        // Only SA-VALVE-01 is left in the grid. The stored row for SF-BLANK-01 has to go as well,
        // which an update of the remaining row alone would not do.
        w->msflex->removeRow(2);
        w->chkIsObsolete->setChecked(true);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified ."));
        QCOMPARE(billOf(*f, 3), QStringList{"SA-VALVE-01 2 1 1"});
        // Shown again: the obsolete mark and the rows.
        w->chooseAssembly("SA-VALVE-01");
        // Going to another assembly and back makes the screen show the pump's bill from the table,
        // not what was left in the controls.
        w->chooseAssembly("A-PUMP-01");
        QVERIFY(w->chkIsObsolete->isChecked());
        QCOMPARE(w->msflex->TextMatrix(1, frmStkRedDefine::ColQty), QStringLiteral("2"));
    }

    // After Save and after Modify the grid shows the bill as stored: quantities to
    // three places, codes as the items have them.
    void gridShowsTheStoredBill()
    {
        auto w = open();
        w->chooseAssembly("A-PUMP-01");
        QLineEdit* ed = w->msflex->editor();
        QTest::keyClicks(ed, "SA-VALVE-01");
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClick(ed, Qt::Key_Return);
        // One decimal more than is stored: 0.1255 becomes 0.126, and the cell must change to
        // match.
        QTest::keyClicks(ed, "0.1255");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(billOf(*f, 3), QStringList{"SA-VALVE-01 0.126 1 0"});
        QCOMPARE(w->msflex->TextMatrix(1, frmStkRedDefine::ColQty), QStringLiteral("0.126"));
        // A code in small letters is accepted by Modify, and 2.0004 is stored as 2. Both cells
        // must then read as stored, with no trailing zeros on the quantity.
        w->msflex->setTextMatrix(1, frmStkRedDefine::ColItem, "sa-valve-01");
        w->msflex->setTextMatrix(1, frmStkRedDefine::ColQty, "2.0004");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(billOf(*f, 3), QStringList{"SA-VALVE-01 2 1 0"});
        QCOMPARE(w->msflex->TextMatrix(1, frmStkRedDefine::ColItem), QStringLiteral("SA-VALVE-01"));
        QCOMPARE(w->msflex->TextMatrix(1, frmStkRedDefine::ColQty), QStringLiteral("2"));
        QVERIFY(w->cmdModify->isVisible() && w->cmdModify->isEnabled());
    }

    // The refusals of Save in their order; each leaves the table as it was.
    void saveRefusals_data()
    {
        // Each row gives the grid's rows, the exact message, and the column where the editor must
        // open: 1 is the item code and 3 the quantity.
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("col");
        const QString dup = "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  2";
        // The second code differs in letter case and has a blank at its end, so the duplicate is
        // found only if both are ignored.
        QTest::newRow("same code twice") << QList<QStringList>{{"1", "C-SHAFT-01", "Nos", "1"}, {"2", "c-shaft-01 ", "Nos", "2"}}
                                         << dup << 1;
        QTest::newRow("unknown code") << QList<QStringList>{{"1", "C-SHAFT-01", "Nos", "1"}, {"2", "NO-SUCH", "Nos", "1"}}
                                      << "Select Valid Part No. for the SlNo.2" << 1;
        QTest::newRow("blank code") << QList<QStringList>{{"1", " ", "Nos", "1"}} << "Select Valid Part No. for the SlNo.1" << 1;
        QTest::newRow("the assembly itself") << QList<QStringList>{{"1", "a-pump-01", "Nos", "1"}}
                                             << "  Assembly  Name  is not allowed in the Definition!!!  SEE Row: 1" << 1;
        QTest::newRow("quantity a point") << QList<QStringList>{{"1", "C-SHAFT-01", "Nos", "."}} << "Enter the Valid Qty  " << 3;
        QTest::newRow("quantity empty") << QList<QStringList>{{"1", "C-SHAFT-01", "Nos", ""}} << "Enter the Valid Qty  " << 3;
        // At three places 0.0004 becomes 0.000, so the quantity has to be checked after rounding,
        // not as typed.
        QTest::newRow("quantity rounds to 0") << QList<QStringList>{{"1", "C-SHAFT-01", "Nos", "0.0004"}}
                                              << "Enter the Valid Qty  " << 3;
        // Saving this would close a ring: A-PUMP-01 holds SA-VALVE-01, that holds SA-SEAL-01, and
        // that holds A-PUMP-01. The message names the row's item, not the deeper one where the
        // ring closes.
        QTest::newRow("sub-assembly holding the assembly two levels down")
            << QList<QStringList>{{"1", "SA-VALVE-01", "Nos", "1"}}
            << "The bill of 'SA-VALVE-01' already contains 'A-PUMP-01': a bill cannot contain itself.  SEE Row: 1" << 1;
    }
    void saveRefusals()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        QFETCH(int, col);
        addMoreAssemblies();
        // SA-VALVE-01 holds SA-SEAL-01, which holds A-PUMP-01.
        f->exec("INSERT INTO AssmblyDef VALUES (7, 10, 1, 1, 0), (10, 3, 1, 1, 0)");
        auto w = open();
        w->chooseAssembly("A-PUMP-01");
        fill(*w, rows);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        // Two rows are the ones inserted above, so the refused bill has added nothing.
        QCOMPARE(f->count("AssmblyDef"), 2);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Col(), message.startsWith("Duplication") ? 1 : col);
        // The item named opens without its list, which would lie over the lines below.
        QVERIFY(!w->msflex->isPickListShown());
        // Save still turns into Modify.
        QVERIFY(w->cmdModify->isVisible());
    }

    void viewRightsOnlyLook()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 1, 1, 0)");
        auto w = open(1);
        QVERIFY(!w->cmdSave->isEnabled());
        w->chooseAssembly("SA-VALVE-01");
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->msflex->isEditorVisible());
        w->chooseAssembly("A-PUMP-01");
        QVERIFY(!w->cmdModify->isEnabled());
        fill(*w, {{"1", "RM-EN8-40", "Kgs", "1"}});
        // The handlers are called directly, past the disabled buttons, so each must refuse by
        // itself. The row put into the grid above must not reach the table.
        QVERIFY(!w->cmdModify_Click());
        QVERIFY(!w->cmdCopy_Click());
        QCOMPARE(billOf(*f, 3), QStringList{"C-SHAFT-01 1 1 0"});
        // Nine is the fixture's own number of items: the refused Copy has created none.
        QCOMPARE(f->count("Item"), 9);
    }

    void adderSavesNewBillsUntilOneIsShown()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 1, 1, 0)");
        auto w = open(3);
        w->chooseAssembly("SA-VALVE-01");
        fill(*w, {{"1", "C-SHAFT-01", "Nos", "1"}});
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // From now on Modify is disabled and the grid cannot be edited.
        QVERIFY(!w->cmdModify->isEnabled());
        w->chooseAssembly("A-PUMP-01");
        // The pump already has a stored bill, so for this right it can only be looked at, while
        // the new bill for SA-VALVE-01 could be saved just before.
        QVERIFY(!w->msflex->isEditable());
        QVERIFY(!w->cmdModify_Click());
    }

    void f5OpensTheItemMasterAndListsAreReadAgain()
    {
        f->exec("UPDATE UserRights SET mnuItem = 12 WHERE UserId = 1");
        auto w = open();
        int opened = 0;
        handover::itemMasterOpener() = [&](handover::ItemListOwner&, QWidget*) { ++opened; };
        QTest::keyClick(w->cmbAssem, Qt::Key_F5);
        // The opener is shared by the whole program and the lambda holds a reference to the local
        // counter, so it is taken out again as soon as the key has been handled.
        handover::itemMasterOpener() = nullptr;
        QCOMPARE(opened, 1);
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, "
                "Rate, ROL, Hide) VALUES (10, 'N-NEW', 'New part', 2, 'Nos', 'Nos', 1, 0, 0, 0)");
        QVERIFY(w->lstItem->findItems("N-NEW", Qt::MatchExactly).isEmpty());
        // The new item is not in the list yet. Activating the window only marks the lists as out
        // of date; the reading itself happens in ensure_list.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w.get(), &activate);
        ensure_list(w->lstItem);  // read again on first use
        QCOMPARE(w->lstItem->findItems("N-NEW", Qt::MatchExactly).size(), 1);
        // The lists of codes and of names must stay the same length after being read again, as
        // both show the same items.
        QCOMPARE(w->lstItemName->count(), w->lstItem->count());
    }

    void loadDataFillsANewBill()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (7, 2, 3, 1, 0), (7, 1, 0.5, 2, 0)");
        auto w = open();
        w->chooseAssembly("A-PUMP-01");
        QString answer;
        // Stands in for the input box. It reads answer by reference, so setting the variable is
        // enough to change what the next Load Data is told.
        frmStkRedDefine::askText() = [&](const QString&, const QString&, QWidget*) { return answer; };
        QVERIFY(!w->cmdLoad_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Not a valid Assembly Name"));
        answer = "C-SHAFT-01";
        QVERIFY(!w->cmdLoad_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("No data available for the assembly 'C-SHAFT-01' ..."));
        answer = "sa-valve-01";
        QVERIFY(w->cmdLoad_Click());
        QCOMPARE(w->msflex->dataRowCount(), 2);
        // Loaded rows are only a proposal: the pump still has no stored bill, so the button stays
        // Save.
        QVERIFY(w->cmdSave->isVisible() && !w->cmdModify->isVisible());
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // The loaded rows become the chosen assembly's bill.
        QCOMPARE(billOf(*f, 3), (QStringList{"C-SHAFT-01 3 1 0", "RM-EN8-40 0.5 2 0"}));
        frmStkRedDefine::askText() = nullptr;
    }

    // A three-level bill defined on the screen, then copied: the assembly and its
    // sub-assembly get new items and bills; deeper levels are shared.
    void threeLevelBillCopied()
    {
        addMoreAssemblies();
        // A component coded like the first copy, in other letters and with blanks.
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, "
                "Rate, ROL, Hide) VALUES (12, ' a-pump-01(copy) ', 'Look-alike', 2, 'Nos', 'Nos', 1, 0, 0, 0)");
        f->exec("INSERT INTO AssmblyDef VALUES (10, 2, 2, 1, 0), (10, 1, 0.25, 2, 0)");
        auto w = open();
        w->chooseAssembly("SA-VALVE-01");
        fill(*w, {{"1", "SA-SEAL-01", "Nos", "1"}, {"2", "C-SHAFT-01", "Nos", "3"}});
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        w->chooseAssembly("A-PUMP-01");
        fill(*w, {{"1", "SA-VALVE-01", "Nos", "2"}, {"2", "A-MOTOR-01", "Nos", "1"}, {"3", "T-DRILL-8", "Nos", "1.5"}});
        // A-MOTOR-01 gets a bill of its own, so the copy shares it because it is an assembly and
        // not a sub-assembly, rather than because it has nothing to copy.
        f->exec("INSERT INTO AssmblyDef VALUES (11, 4, 1, 1, 0)");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QVERIFY(w->cmdCopy_Click());
        // The look-alike item already takes A-PUMP-01(Copy) once case and blanks are ignored, so
        // the suffix is added a second time. SA-VALVE-01(Copy) is free and gets it once.
        const int copy = idOf(*f, "A-PUMP-01(Copy)(Copy)");
        const int subCopy = idOf(*f, "SA-VALVE-01(Copy)");
        // 12 is the highest id inserted before the copy, so anything above it is a new item. A
        // code that was not found would fail here too.
        QVERIFY(copy > 12 && subCopy > 12);
        // The copy takes its new code as its name, not the name Pump assembly, while category,
        // unit and conversion come over from the original.
        QCOMPARE(f->scalar("SELECT ItemName || '|' || CategoryCode || '|' || MeasureUnit || '|' || UnitConvert FROM Item "
                           "WHERE ItemId = ?",
                           {copy})
                     .toString(),
                 QStringLiteral("A-PUMP-01(Copy)(Copy)|3|Nos|1.0"));
        QCOMPARE(billOf(*f, copy), (QStringList{"SA-VALVE-01(Copy) 2 1 0", "A-MOTOR-01 1 2 0", "T-DRILL-8 1.5 3 0"}));
        // One level down only: the sub-assembly's copy shares SA-SEAL-01.
        QCOMPARE(billOf(*f, subCopy), (QStringList{"SA-SEAL-01 1 1 0", "C-SHAFT-01 3 2 0"}));
        // LIKE ignores letter case here, so the look-alike counts along with the two copies, which
        // makes 3. A copied SA-SEAL-01 or A-MOTOR-01 would raise the number.
        QCOMPARE(f->count("Item", "ItemCode LIKE '%(Copy)%'"), 3);
        // The lists are read again; no assembly is chosen.
        QVERIFY(w->cmbAssem->findText("A-PUMP-01(Copy)(Copy)") >= 0);
        QCOMPARE(w->chosenAssembly(), 0);
    }

    void copyRefusals()
    {
        auto w = open();
        QVERIFY(!w->cmdCopy_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Select an Assembly to copy ..."));
        w->chooseAssembly("A-PUMP-01");
        QVERIFY(!w->cmdCopy_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("No data available for the assembly '3' ..."));
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 1, 1, 0)");
        // Choosing the assembly again makes the screen read the bill inserted just above, so the
        // next refusal comes from the missing log and not from an empty bill.
        w->chooseAssembly("A-PUMP-01");
        f->exec("DELETE FROM OnlineUsers");
        QVERIFY(!w->cmdCopy_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"));
        // The item count and the single bill row are unchanged, so no half-made copy is left
        // behind.
        QCOMPARE(f->count("Item"), 9);
        QCOMPARE(f->count("AssmblyDef"), 1);
    }

    void selfContainingGraphs_data()
    {
        // Each pair is assembly and component as stored. The bill is the one about to replace that
        // of the assembly, and loop is the id expected back, with 0 for no loop.
        QTest::addColumn<Edges>("stored");
        QTest::addColumn<int>("assembly");
        QTest::addColumn<QList<int>>("bill");
        QTest::addColumn<int>("loop");
        using E = Edges;
        QTest::newRow("itself") << E{} << 1 << QList<int>{1} << 1;
        QTest::newRow("one level") << E{{2, 1}} << 1 << QList<int>{2} << 1;
        // Item 5 leads nowhere, so the search has to go on to the next one: 2 holds 3, 3 holds 4
        // and 4 holds 1.
        QTest::newRow("three levels") << E{{2, 3}, {3, 4}, {4, 1}} << 1 << QList<int>{5, 2} << 1;
        // Item 9 is reached by several ways and 3 by two, but none leads back to 1. Meeting an
        // item twice is not a loop in itself.
        QTest::newRow("shared part, no loop") << E{{2, 9}, {3, 9}, {2, 3}} << 1 << QList<int>{2, 3} << 0;
        // The new bill of 2 takes the place of the stored one before the search: 1 holds 2 and 2
        // now holds only 9, so the old ring is gone.
        QTest::newRow("old loop replaced away") << E{{1, 2}, {2, 1}} << 2 << QList<int>{9} << 0;
        // Items 5 and 6 hold each other, but neither can be reached from 1, so saving this bill is
        // not refused for them.
        QTest::newRow("loop elsewhere is not this bill's") << E{{5, 6}, {6, 5}} << 1 << QList<int>{2} << 0;
    }
    void selfContainingGraphs()
    {
        QFETCH(Edges, stored);
        QFETCH(int, assembly);
        QFETCH(QList<int>, bill);
        QFETCH(int, loop);
        items::BomGraph g;
        for (auto [a, c] : stored)
            g[a] << c;
        QCOMPARE(items::firstSelfContaining(g, {{assembly, bill}}), loop);
    }

    // The fill through the popup, into the issue note's layout and a DC's.
    void fillIntoCallers()
    {
        addMoreAssemblies();
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 2.5, 1, 0), (3, 1, 0.125, 2, 0), (3, 7, 1, 3, 0), "
                "(11, 4, 1, 1, 1)");
        // Stock of the shaft in the main store: two lots; of the bar elsewhere only.
        f->exec("INSERT INTO StoreAdd (Id, StoreId) VALUES (1, 1), (2, 1), (3, 3)");
        // The two lots in store 1 leave 1.1 + 2.2, shown below as 3.300. The bar's 9 are in store
        // 3, so it counts as 0 for this caller.
        f->exec("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (1, 1, 2, 5, 1.1, 1), "
                "(2, 1, 2, 5, 2.2, 1), (3, 1, 1, 9, 9, 1)");
        FakeCaller issue("frmStockIssue", 1, "Main Stores", 6);
        issue.appendGridRow();  // an empty last row stays; rows go below it
        frmAutoFillBOMList dlg(issue);
        QVERIFY(dlg.load());
        // Obsolete bills are not offered.
        QCOMPARE(dlg.cmbAssembly->count(), 1);
        QCOMPARE(dlg.lblStoreName->text(), QStringLiteral("Main Stores"));
        QVERIFY(!dlg.cmdShow_Click());
        QVERIFY(f->messages.lastText().startsWith("Please select an Assembly from the list ...\n"));
        dlg.chooseAssembly("A-PUMP-01");
        QVERIFY(dlg.cmdShow_Click());
        QCOMPARE(dlg.lstAddList->count(), 1);  // only the shaft has stock here
        dlg.OptListAll->click();
        QCOMPARE(dlg.lstAddList->count(), 0);  // changing the filter empties the list
        QVERIFY(dlg.cmdShow_Click());
        QCOMPARE(dlg.lstAddList->count(), 3);
        QCOMPARE(dlg.lstAddList->selectedItems().size(), 3);
        dlg.txtQty->setText("0");
        QVERIFY(!dlg.cmdAdd_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Qty should be at least 1 or More..."));
        dlg.txtQty->setText("3");
        QVERIFY(dlg.cmdAdd_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Added Successfully..."));
        QCOMPARE(issue.rows.size(), 5);
        // 2.5 a pump for 3 pumps is 7.500. That is more than the 3.300 in stock, and the row is
        // added all the same, with the stock beside it.
        QCOMPARE(issue.rows[2], (QStringList{"1", "C-SHAFT-01", "Pump shaft", "7.500", "", "3.300"}));
        // Three decimals kept: 0.125 x 3 = 0.375, never rounded to two places.
        QCOMPARE(issue.rows[3], (QStringList{"2", "RM-EN8-40", "EN8 bar 40 dia", "0.375", "", "0.000"}));
        QCOMPARE(issue.rows[4][1], QStringLiteral("SA-VALVE-01"));

        // A DC: the assembly comes back on the first row; stock only with the area's switch.
        f->exec("INSERT INTO Misc (RedStkSC, RedStkIWO) VALUES (0, 1)");
        for (const QString name : {"frmDCSubConOut", "frmProdnWOIssue"}) {
            FakeCaller dc(name, 1, "Main Stores", 8);
            frmAutoFillBOMList d(dc);
            QVERIFY(d.load());
            d.OptListAll->click();
            d.chooseAssembly("A-PUMP-01");
            QVERIFY(d.cmdShow_Click());
            // The third entry, SA-VALVE-01, is left out, so the heading and two added rows make 3.
            d.lstAddList->item(2)->setSelected(false);
            d.txtQty->setText("4");
            QVERIFY(d.cmdAdd_Click());
            const QString stock = name == QLatin1String("frmProdnWOIssue") ? "3.300" : "";
            QCOMPARE(dc.rows.size(), 3);
            // 2.5 a pump for 4 pumps is 10.000. The assembly and the 4.000 stand on this row
            // alone; on the next one both cells are empty.
            QCOMPARE(dc.rows[1], (QStringList{"1", "C-SHAFT-01", "10.000", "A-PUMP-01", "4.000", "", stock, ""}));
            QCOMPARE(dc.rows[2].mid(0, 5), (QStringList{"2", "RM-EN8-40", "0.500", "", ""}));
        }
    }

    void noStoreOrNoStock()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 1, 1, 0)");
        // Store 0 with no name: the message then says 'Store' in place of a name.
        FakeCaller none("FRMSTOCKISSUE", 0, "", 6);
        frmAutoFillBOMList dlg(none);
        QVERIFY(dlg.load());
        dlg.chooseAssembly("A-PUMP-01");
        QVERIFY(!dlg.cmdShow_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Stock in the store 'Store' for this Assembly 'A-PUMP-01' ..."));
        FakeCaller main("FRMSTOCKISSUE", 3, "Shop Floor", 6);
        frmAutoFillBOMList d2(main);
        QVERIFY(d2.load());
        d2.chooseAssembly("A-PUMP-01");
        QVERIFY(!d2.cmdShow_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Stock in the store 'Shop Floor' for this Assembly 'A-PUMP-01' ..."));
        QVERIFY(!d2.cmdAdd_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Data to Add..."));
        d2.OptListAll->click();
        // With all items listed the stock no longer matters, and with none selected Add is refused
        // for the missing choice instead of the empty list.
        d2.optSelectNone->click();
        QVERIFY(d2.cmdShow_Click());
        QVERIFY(!d2.cmdAdd_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("You have to select atleast one item to Add..."));
        QCOMPARE(main.rows.size(), 1);
    }

    // The number of assemblies as the mouse takes it: a double-click selects "12" whole,
    // so 3 typed reads 3 (never 32); a middle click replaces the figure whole with a
    // number its keys would type, and a minus, a fraction or a name change nothing.
    // The grid is filled by the figure the box then shows.
    void qtyTakenWhole()
    {
        using namespace velto::test::drive;
        f->exec("INSERT INTO AssmblyDef VALUES (3, 2, 2.5, 1, 0)");
        // The name is in capitals here, yet the row lands in the issue note's layout, with the
        // quantity in column 3. The caller is recognised in any letter case.
        FakeCaller issue("FRMSTOCKISSUE", 1, "Main Stores", 6);
        issue.appendGridRow();
        frmAutoFillBOMList dlg(issue);
        QVERIFY(dlg.load());
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        clickOn(dlg.OptListAll, QPoint(8, dlg.OptListAll->height() / 2));  // on its round mark
        dlg.chooseAssembly("A-PUMP-01");
        // Without the focus the figures typed below would not go to this box, so the test ends
        // here.
        if (!focusOn(dlg.txtQty))
            return;
        dlg.txtQty->selectAll();
        typeHere("12");
        test::doubleClickOnCharacter(dlg.txtQty, 1);
        typeHere("3");
        QCOMPARE(dlg.txtQty->text(), QStringLiteral("3"));
        // The first pair replaces the 3 by 4. The other three are refused, so the 4 has to stand
        // after each of them.
        for (const auto& [pasted, reads] : {std::pair{"4", "4"}, {"-5", "4"}, {"2.5", "4"}, {"Peenya", "4"}}) {
            setMiddleClickText(QString::fromLatin1(pasted));
            test::middleClickOnCharacter(dlg.txtQty, 0);
            setMiddleClickText(std::nullopt);
            QCOMPARE(dlg.txtQty->text(), QString::fromLatin1(reads));
        }
        clickOn(dlg.cmdShow);
        QCOMPARE(dlg.lstAddList->count(), 1);
        // Cleared so that the text checked next can only come from this Add.
        f->messages.clear();
        clickOn(dlg.cmdAdd);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Added Successfully..."));
        QCOMPARE(issue.rows.size(), 3);
        QCOMPARE(issue.rows[2][3], QStringLiteral("10.000"));  // 2.5 a pump, 4 pumps
    }

    void pictureInTheMainWindow()
    {
        f->exec("INSERT INTO AssmblyDef VALUES (3, 7, 2, 1, 0), (3, 2, 1, 2, 0), (3, 1, 0.125, 3, 0)");
        QVERIFY(test::screenshotInMainWindow(*f, "mnuBOM", "frmStkRedDefine.png", [](QWidget* s) {
            // The cast is not checked at run time; it relies on mnuBOM opening this screen.
            static_cast<frmStkRedDefine*>(s)->chooseAssembly("A-PUMP-01");
        }));
        FakeCaller issue("FRMSTOCKISSUE", 1, "Main Stores", 6);
        frmAutoFillBOMList dlg(issue);
        QVERIFY(dlg.load());
        // No stock was inserted, so under the stock filter the list in the picture would be empty.
        dlg.OptListAll->click();
        dlg.chooseAssembly("A-PUMP-01");
        dlg.cmdShow_Click();
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QVERIFY(test::savedPicture(&dlg, "frmAutoFillBOMList.png"));
    }
};

// The macro supplies main with an application object, which the widgets need. The moc file is
// included after it because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TstBom)
#include "tst_bom.moc"
