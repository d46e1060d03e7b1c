// The item master's popups whose Save names other masters (the component data and
// the item's parties), with a master they name deleted on another workstation
// while Save asks: refused naming it, nothing stored and no fault logged, and the
// screen showing the control that named it with its list read again.
#include "core/ui/flexgrid.h"
#include "itemsfixture.h"
#include "masters/items/screens/frmcompmaster.h"
#include "masters/items/screens/frmitemassign.h"
#include "screendriving.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// Builds the expected refusal, for example "The customer Acme Forge no longer exists: ..." from
// "customer" and "Acme Forge". Both values go in with one arg call, so a percent sign in a name
// would not be taken for a placeholder.
QString goneText(const QString& noun, const QString& name)
{
    return QStringLiteral("The %1 %2 no longer exists: another workstation may have deleted it. Nothing was saved.")
        .arg(noun, name);
}

// Types a row's cells from the first one, Return taking the user to the next.
void typeRow(FlexGrid* g, const QStringList& cells)
{
    g->clickCell(0, 1);
    for (int i = 0; i < cells.size(); ++i) {
        // Return is pressed between cells but not after the last, so the last text stays in the
        // open editor. For {"Turning", "T-DRILL-8"} that is Turning, Return, T-DRILL-8, and the
        // screen has to take up the tool from there on Save.
        if (i)
            QTest::keyClick(g->editor(), Qt::Key_Return);
        QTest::keyClicks(g->editor(), cells[i]);
    }
}

// The grid's editor open on the cell, with the focus, and its pick list, read
// again, without `gone`.
bool cellOpenWithout(FlexGrid* g, int row, int col, QListWidget* list, const QString& gone)
{
    return g->isEditorVisible() && g->editor()->hasFocus() && g->Row() == row && g->Col() == col
        && list->findItems(gone, Qt::MatchExactly).isEmpty();
}

// One row of the test: how to open a screen, fill it, disturb it from elsewhere, and what must be
// seen afterwards. The functions take the base class so that both popups fit the same test body.
struct Case {
    std::function<std::unique_ptr<ScreenBase>()> open;
    std::function<void(ScreenBase&)> type;  // what the user enters before Save
    QString elsewhere;                      // the other workstation's statement
    QString refusal;
    std::function<bool(ScreenBase&)> shown;  // the screen as it should stand afterwards
};

// The casts here are unchecked: a Case must pair its type and shown functions with the screen
// class that its own open creates. compCase and assignCase see to that.
frmCompMaster& comp(ScreenBase& w) { return static_cast<frmCompMaster&>(w); }
frmItemAssign& assign(ScreenBase& w) { return static_cast<frmItemAssign&>(w); }

// The component data of the blank (item 8): raw material, customer, weight and one
// flow row with a process and a tool.
Case compCase(const QString& elsewhere, const QString& refusal, std::function<bool(frmCompMaster&)> shown)
{
    Case c;
    // Only stored here. The screen is built when the test calls it, after the fixture has its rows
    // and rights.
    c.open = [] { return std::unique_ptr<ScreenBase>(shownAndLoaded(std::make_unique<frmCompMaster>(8), "not opened")); };
    c.type = [](ScreenBase& s) {
        frmCompMaster& w = comp(s);
        clickEntry(w.cmbRM, "RM-EN8-40");
        clickEntry(w.cmbCust, "Acme Forge");
        w.txtWeight->setFocus();
        QTest::keyClicks(w.txtWeight, "0.75");
        typeRow(w.msflex, {"Turning", "T-DRILL-8"});
    };
    c.elsewhere = elsewhere;
    c.refusal = refusal;
    // Captured by value, because the Case is used after this function has returned and its
    // parameters are gone.
    c.shown = [shown](ScreenBase& s) { return shown(comp(s)); };
    return c;
}

// The parties of the shaft (item 2): a customer, and a vendor typed in its own grid.
Case assignCase(const QString& elsewhere, const QString& refusal, std::function<bool(frmItemAssign&)> shown)
{
    Case c;
    c.open = [] { return std::unique_ptr<ScreenBase>(shownAndLoaded(std::make_unique<frmItemAssign>(2), "not opened")); };
    c.type = [](ScreenBase& s) {
        frmItemAssign& w = assign(s);
        // The customers are typed in msflex[1] and the vendors in msflex[3]; the option buttons
        // choose between the two, so the vendor option is clicked before its row is typed.
        typeRow(w.msflex[1], {"Acme Forge", "12"});
        QTest::mouseClick(w.optVend, Qt::LeftButton);
        typeRow(w.msflex[3], {"Zen Metals"});
        // Goes back to the customers before Save. A refusal over the vendor must therefore switch
        // the screen to the vendors by itself, which the vendor case checks.
        QTest::mouseClick(w.optCust, Qt::LeftButton);
    };
    c.elsewhere = elsewhere;
    c.refusal = refusal;
    c.shown = [shown](ScreenBase& s) { return shown(assign(s)); };
    return c;
}

// Pairs a row name with a function that makes the Case, so listing the names does not build every
// Case.
QList<std::pair<const char*, std::function<Case()>>> cases()
{
    return {
        {"component data, the part",
         [] {
             // The item the popup belongs to is gone, so no entry could put it right: Save must be
             // disabled and the focus moved to Exit.
             return compCase("DELETE FROM Item WHERE ItemId = 8", goneText("item", "SF-BLANK-01"),
                             [](frmCompMaster& w) { return !w.cmdSave->isEnabled() && w.cmdExit->hasFocus(); });
         }},
        {"component data, the raw material",
         [] {
             // The raw material must be missing from the list when read again, with nothing
             // selected in its place and the focus on that box.
             return compCase("DELETE FROM Item WHERE ItemId = 1", goneText("item", "RM-EN8-40"), [](frmCompMaster& w) {
                 return w.cmbRM->findText("RM-EN8-40") < 0 && w.cmbRM->currentIndex() == -1 && w.cmbRM->hasFocus();
             });
         }},
        {"component data, the customer",
         [] {
             // Two customers are inserted by the test. With Acme Forge deleted the count must be
             // 1, which also rules out an emptied list.
             return compCase("DELETE FROM Customer WHERE CustId = 1", goneText("customer", "Acme Forge"), [](frmCompMaster& w) {
                 return w.cmbCust->findText("Acme Forge") < 0 && w.cmbCust->count() == 1 && w.cmbCust->currentIndex() == -1
                     && w.cmbCust->hasFocus();
             });
         }},
        {"component data, the process",
         [] {
             // The flow row's first column names the process. The fixture has three processes, so
             // without Turning the pick list must hold 2.
             return compCase("DELETE FROM ProcessId WHERE ProcID = 1", goneText("process", "Turning"),
                             [](frmCompMaster& w) {
                                 return cellOpenWithout(w.msflex, 1, 1, w.lstItem, "Turning") && w.lstItem->count() == 2;
                             });
         }},
        {"component data, the tool",
         [] {
             return compCase("DELETE FROM Item WHERE ItemId = 4", goneText("item", "T-DRILL-8"),
                             [](frmCompMaster& w) { return cellOpenWithout(w.msflex, 1, 2, w.lstItem, "T-DRILL-8"); });
         }},
        {"component data, the tool no longer a tool",
         [] {
             // The item still exists but has moved to another category, so the refusal is not the
             // "no longer exists" one: it asks for a valid tool and names the row. The pick list
             // must leave the item out all the same.
             return compCase("UPDATE Item SET CategoryCode = 2 WHERE ItemId = 4", "Please enter the valid Tool  SEE Row :1",
                             [](frmCompMaster& w) { return cellOpenWithout(w.msflex, 1, 2, w.lstItem, "T-DRILL-8"); });
         }},
        {"parties, the item",
         [] {
             return assignCase("DELETE FROM Item WHERE ItemId = 2", goneText("item", "C-SHAFT-01"),
                               [](frmItemAssign& w) { return !w.cmdSave->isEnabled() && w.cmdExit->hasFocus(); });
         }},
        {"parties, the customer",
         [] {
             // The customer option was already chosen at Save and must stay so, with the editor
             // open on the name cell of the first row.
             return assignCase("DELETE FROM Customer WHERE CustId = 1", goneText("customer", "Acme Forge"),
                               [](frmItemAssign& w) {
                                   return w.optCust->isChecked() && cellOpenWithout(w.msflex[1], 1, 1, w.lstName, "Acme Forge");
                               });
         }},
        {"parties, the vendor",
         [] {
             return assignCase("DELETE FROM Vendor WHERE VendorCode = 1", goneText("vendor", "Zen Metals"),
                               [](frmItemAssign& w) {
                                   return w.optVend->isChecked() && cellOpenWithout(w.msflex[3], 1, 1, w.lstName, "Zen Metals");
                               });
         }},
    };
}

} // namespace

// One test body runs for each entry of cases(): fill the tables, open the popup, type the entries,
// then click Save and run the other workstation's statement while the question is up. The refusal,
// the untouched tables and the state of the screen are checked after that.
class TstItemPopupsGone : public QObject {
    Q_OBJECT
private slots:
    void refusedNamingIt_data();
    void refusedNamingIt();
};

void TstItemPopupsGone::refusedNamingIt_data()
{
    // The row carries just an index; the test calls cases() again and builds the Case from it.
    QTest::addColumn<int>("index");
    const auto all = cases();
    QVERIFY(!all.isEmpty());
    for (int i = 0; i < all.size(); ++i)
        QTest::addRow("%s", all[i].first) << i;
}

void TstItemPopupsGone::refusedNamingIt()
{
    QFETCH(int, index);
    Fixture f;
    addItemMasters(f);
    // The ids are given outright because the statements in cases() delete by id: customer 1 must
    // be Acme Forge and vendor 1 Zen Metals. The second row of each leaves something in the lists
    // after the delete.
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Old Works', 0)");
    f.exec("INSERT INTO Vendor (VendorCode, VendorName, Inactive) VALUES (1, 'Zen Metals', 0), (2, 'Ore Traders', 0)");
    // Rights for both popups are set at once, since the same body opens either.
    f.exec("UPDATE UserRights SET ItemMoreDet = 12, ItemAssign = 12 WHERE UserId = 1");
    const Case c = cases().at(index).second();
    std::unique_ptr<ScreenBase> w = c.open();
    // A failed check inside a helper returns only from that helper, so the test has to look for
    // the failure itself before going on. The same holds after typing.
    if (QTest::currentTestFailed())
        return;
    w->activateWindow();
    // Several cases check hasFocus, which is true only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    c.type(*w);
    if (QTest::currentTestFailed())
        return;
    auto* save = w->findChild<QPushButton*>("cmdSave");
    QVERIFY(save && save->isEnabled());
    // Drops whatever opening and typing may have shown, so that the count of messages below covers
    // the Save alone.
    f.messages.clear();
    {
        // Must exist before the click, as it runs the statement while Save's question is up: after
        // the user's entries were made, but before the answer is given.
        WhileAsking other(f.messages, [&] { f.exec(c.elsewhere); });
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(save, Qt::LeftButton);
        // Without this a statement that never ran could go unnoticed as the cause of a failure
        // further down.
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(), c.refusal);
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    // Exactly two: the question and one refusal, with no second message after it.
    QCOMPARE(f.messages.shown().size(), 2);
    // These tables have no rows before the Save, so a sum of 0 shows that not even part of the
    // data was stored.
    QCOMPARE(f.count("CompMaster") + f.count("ProcessFlowChart") + f.count("Itemsub"), 0);
    QCOMPARE(f.count("errlog"), 0);
    QVERIFY(c.shown(*w));
}

// As the class is declared in this .cpp, its moc output has to be included below.
QTEST_MAIN(TstItemPopupsGone)
#include "tst_itempopupsgone.moc"
