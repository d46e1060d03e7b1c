// The small masters beside the items: categories, stores, machines and processes,
// each through its screen.
#include "core/platform/appstate.h"
#include "itemsfixture.h"
#include "masters/items/screens/frmcategory.h"
#include "masters/items/screens/frmmachine.h"
#include "masters/items/screens/frmprocessid.h"
#include "masters/items/screens/frmstores.h"
#include "screendriving.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

// Each test drives a real screen by calling its button handlers and then checks three things: the
// messages shown, the controls, and the rows left in the database. A new fixture is built before
// each test function and dropped after it, so rows added or deleted in one test never reach the
// next. Answers to the screens' questions are queued before the handler that asks them is called.
// The screen is a local of its test, so it is gone before cleanup drops the fixture beneath it.
class TstItemMasters : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

    // Builds a screen with the given rights already stored for user 1, shows it and hands it over
    // to the caller. The default of 12 is enough for the saving, modifying and deleting done here;
    // the look-only test passes 1 instead.
    template <class Screen>
    std::unique_ptr<Screen> open(const char* column, int rights = 12)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the value
        // is bound. This runs before the screen is constructed so that the screen finds these
        // rights from the start.
        f->exec(QStringLiteral("UPDATE UserRights SET %1 = ? WHERE UserId = 1").arg(QLatin1String(column)), {rights});
        auto w = std::make_unique<Screen>();
        w->resize(760, 480);
        return test::shownAndLoaded(std::move(w), "the screen did not open");
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        test::addItemMasters(*f);
    }
    void cleanup() { f.reset(); }

    void categories()
    {
        // Codes 9 and 10 become the two highest, which the steps below count on: last then
        // previous lands on 9, and New offers 11.
        f->exec("INSERT INTO Category VALUES (9, 'Consumables', ' '), (10, 'Packing', ' ')");
        // The item is hidden (Hide = 1) yet still holds category 9, so the delete check has to
        // count hidden items too.
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, Hide) VALUES (20, 'OIL', 'Oil', 9, 1)");
        auto w = open<frmCategory>("mnuCategory");
        QCOMPARE(w->txtCategoryCode->text(), QStringLiteral("1"));
        // Built-in codes are refused right after the lock check.
        f->messages.answers({MsgAnswer::Yes});
        // The screen has opened on code 1, a built-in one, so both Modify and Delete must fail,
        // each with its own wording.
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("You cannot Modify this Category!!!"));
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("You cannot Delete this Category!!!"));
        f->messages.clear();
        // A category of an inactive item stays.
        w->cmdMoveLast_Click();
        w->cmdMovePrevious_Click();
        // Last is 10 and the one before it is 9, the category used by the hidden item.
        QCOMPARE(w->txtCategoryCode->text(), QStringLiteral("9"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("This record cannot be deleted, Since this category is being used in 'Item' Screen !!!"));
        // A new one: duplicate name ignoring case, then saved with its blank description.
        w->cmdNew_Click();
        // The highest code is 10, so New offers 11.
        QCOMPARE(w->txtCategoryCode->text(), QStringLiteral("11"));
        // Differs from the 'Packing' of code 10 only in case, so it must count as taken.
        w->txtCategoryName->setText("PACKING");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
        // The blanks around the name are there to be trimmed: it is stored as "Paints".
        w->txtCategoryName->setText(" Paints ");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // Both columns are joined so that one comparison covers them. The blank after the bar is
        // the stored description; a NULL there would make the whole joined value NULL and fail the
        // comparison.
        QCOMPARE(f->scalar("SELECT CategoryName || '|' || CategoryDesc FROM Category WHERE CategoryCode = 11").toString(),
                 QStringLiteral("Paints| "));
        f->messages.answer(MsgAnswer::Yes);
        // No item uses category 11, so after the Yes this delete goes through, unlike the two
        // refused above.
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->count("Category", "CategoryCode = 11"), 0);
    }

    void stores()
    {
        // Stores 2 and 3 are each held by a different table, so that each of the two refusals
        // below has its own cause: StoreAdd for store 3, StoreMAP for store 2.
        f->exec("INSERT INTO StoreMAP (StoreId) VALUES (2)");
        f->exec("INSERT INTO StoreAdd (StoreId) VALUES (3)");
        auto w = open<frmStores>("mnuStores");
        QCOMPARE(w->txtStoreId->text(), QStringLiteral("3"));  // opens on the last store
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("This record cannot be deleted, Since this Store is already in Use !!!"));
        // Moves from store 3 to store 2, the one named in StoreMAP.
        w->cmdMovePrevious_Click();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        // Only the beginning is compared, up to and including the line break.
        QVERIFY(f->messages.lastText().startsWith("This record cannot be deleted, Since this Store mapped in Default Stores \n"));
        // Neither switch: refused.
        w->chkAddable->setChecked(false);
        w->chkIssuable->setChecked(false);
        // No answer is queued for this Modify: with both boxes cleared it has to be refused by the
        // check on the switches.
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("You should enable this store atleast for 'Addable' or 'Issuable'....."));
        w->cmdNew_Click();
        // Both boxes were cleared just above, so this shows that New sets them again and does not
        // carry over the state of the last store.
        QVERIFY(w->chkAddable->isChecked() && w->chkIssuable->isChecked());
        // Padded and in lower case, the name must still be matched with a store already in the
        // table.
        w->txtStoreName->setText(" main stores ");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
    }

    // A user who may only look cannot save even the first store of an empty table.
    void viewUserCannotSaveTheFirstStore()
    {
        // The table has to be empty before the screen opens, because the message and the offered
        // number checked below come from opening it.
        f->exec("DELETE FROM Stores");
        auto w = open<frmStores>("mnuStores", 1);
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("No Records to Display!"));
        // With no rows the screen still offers number 1 for a first store, so only the rights
        // stand between this user and a save.
        QCOMPARE(w->txtStoreId->text(), QStringLiteral("1"));
        QVERIFY(!w->cmdSave->isEnabled());
        w->txtStoreName->setText("Main");
        // Enabled by hand so that the handler itself is tested: a disabled button alone would not
        // show that cmdSave_Click checks the rights.
        w->cmdSave->setEnabled(true);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->count("Stores"), 0);
    }

    void machines()
    {
        // Machine 2 gets two schedules and machine 1, in the next statement, a breakdown. The
        // breakdown must block a delete; the schedules must not.
        f->exec("INSERT INTO MaintainSch (MachId, MainId, Descr) VALUES (2, 1, 'Oil'), (2, 2, 'Belts')");
        f->exec("INSERT INTO BrkDown (id, MachId) VALUES (1, 1)");
        auto w = open<frmMachine>("mnuMachine");
        QCOMPARE(w->txtId->text(), QStringLiteral("2"));
        // New keeps the rate last shown; blank texts are stored as one blank.
        w->cmdNew_Click();
        // The screen opened on machine 2, whose rate is 120; New leaves that figure in place, and
        // the save below stores it untouched.
        QCOMPARE(w->txtMachineHrRate->text(), QStringLiteral("120"));
        // Taken already, once blanks and case are set aside, so the Save fails even after a Yes.
        w->txtName->setText(" CNC LATHE 1 ");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        w->txtName->setText("Grinder");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // The rate column holds a real number, so SQL turns 120 into "120.0". The single blanks
        // after the bars are the capacity and the other details, neither of which was typed.
        QCOMPARE(f->scalar("SELECT MachineHrRate || '|' || MachCapa || '|' || OtherDet FROM Machine WHERE MachId = 3").toString(),
                 QStringLiteral("120.0| | "));
        // A machine with a breakdown stays; one with schedules only goes with them.
        w->cmdMoveFirst_Click();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("This record cannot be deleted, Since this Machine Name is being "
                                                        "used in 'Breakdown Maintenance' Screen !!!"));
        // With the breakdown gone nothing holds machine 1 any longer, and the loop below can
        // delete it.
        f->exec("DELETE FROM BrkDown");
        // There are three machines by now: the two from the fixture and Grinder. Each delete asks
        // again, so an answer is queued on every pass, and each delete must leave the screen on a
        // remaining machine for the next pass to work.
        for (int i = 0; i < 3; ++i) {
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w->cmdDelete_Click());
        }
        // Counts cannot be negative, so a sum of 0 means both tables are empty: the two schedules
        // went along with machine 2.
        QCOMPARE(f->count("Machine") + f->count("MaintainSch"), 0);
        // The last one gone: ready for the first machine again.
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(!w->cmdDelete->isEnabled() && !w->cmdModify->isEnabled());
        QVERIFY(w->txtName->text().isEmpty());
    }

    // The questions of Save and Modify and the refusal of a taken name on Modify,
    // each in its screen's words, title and icon.
    void machineAndProcessTexts_data()
    {
        QTest::addColumn<bool>("machine");
        QTest::addColumn<QString>("saveQuestion");
        QTest::addColumn<QString>("modifyQuestion");
        QTest::addColumn<QString>("modifyTitle");  // empty: the screen's own
        // Icons are carried as int, so the test casts the icon of the shown message before
        // comparing it.
        QTest::addColumn<int>("modifyIcon");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<int>("takenIcon");
        QTest::newRow("machine") << true << "Are You Sure To Save ?" << "Are You Sure To Modify ?"
                                 << "Modification Confirmation" << int(MsgIcon::Question)
                                 << "An Entry Already Exists... Try Another!" << int(MsgIcon::Critical);
        // The process screen differs in small ways that must be kept: no question marks, no icon
        // on the Modify question, a full stop at the end of the refusal and an information icon
        // with it.
        QTest::newRow("process") << false << "Are You Sure To Save" << "Are You Sure To Modify" << ""
                                 << int(MsgIcon::None) << "An Entry Already Exists... Try Another."
                                 << int(MsgIcon::Information);
    }
    void machineAndProcessTexts()
    {
        QFETCH(bool, machine);
        QFETCH(QString, saveQuestion);
        QFETCH(QString, modifyQuestion);
        QFETCH(QString, modifyTitle);
        QFETCH(int, modifyIcon);
        QFETCH(QString, taken);
        QFETCH(int, takenIcon);
        // Held by the common base so that one body serves both screens; the controls are then
        // looked up by object name, as the base pointer does not give their members.
        std::unique_ptr<MasterScreen> w;
        if (machine)
            w = open<frmMachine>("mnuMachine");
        else
            w = open<frmProcessID>("mnuProcID");
        auto* name = w->findChild<QLineEdit*>("txtName");
        auto* rate = w->findChild<QLineEdit*>(machine ? "txtMachineHrRate" : "txtHrlyrate");
        QCOMPARE(w->helpPage(), QString::fromLatin1(machine ? "MasGenMach.htm" : "MasProcess.htm"));
        w->cmdNew_Click();
        name->setText("Lapping");
        rate->setText("75");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // A copy, not a reference: the message list is cleared before Modify, and the title is
        // still needed afterwards.
        const Message save = f->messages.shown().first();
        QCOMPARE(save.text, saveQuestion);
        QCOMPARE(save.icon, MsgIcon::Question);
        // Modify to the name of another row.
        f->messages.clear();
        // After the save the screen stands on the new Lapping row, so this asks to rename it to a
        // name that another row already has.
        name->setText(machine ? "Drill Press" : "Drilling");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        // Modify shows two messages here: the question comes first and the refusal last.
        const Message modify = f->messages.shown().first();
        QCOMPARE(modify.text, modifyQuestion);
        QCOMPARE(int(modify.icon), modifyIcon);
        QCOMPARE(modify.buttons, MsgButtons::YesNo);
        // An empty expected title means Modify uses the same title as the Save question.
        if (!modifyTitle.isEmpty())
            QCOMPARE(modify.title, modifyTitle);
        else
            QCOMPARE(modify.title, save.title);
        QCOMPARE(f->messages.lastText(), taken);
        QCOMPARE(int(f->messages.shown().last().icon), takenIcon);
        // Still exactly one Lapping: the save stored it once and the refused Modify did not rename
        // it.
        QCOMPARE(f->count(machine ? "Machine" : "ProcessId", machine ? "MachName = 'Lapping'" : "ProcName = 'Lapping'"), 1);
    }

    void processes()
    {
        // An estimate line that uses process 2, which blocks its delete at the end of the test.
        f->exec("INSERT INTO EstimateSub (Id, ProcId) VALUES (1, 2)");
        auto w = open<frmProcessID>("mnuProcID");
        QCOMPARE(w->txtId->text(), QStringLiteral("3"));
        w->cmdNew_Click();
        w->txtName->setText("Honing");
        // Only the name has been typed, and no answer is queued: the missing rate has to stop the
        // Save.
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please enter the HourlyRate"));
        // Matches the existing Turning apart from blanks and case. The rate is filled in now, so
        // the name is the only reason left to refuse.
        w->txtName->setText(" turning ");
        w->txtHrlyrate->setText("300");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another."));
        w->txtName->setText("Honing");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Added"));
        // Modify with an empty rate stores 0.
        w->txtHrlyrate->clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar("SELECT HrlyRate FROM ProcessId WHERE ProcID = 4").toDouble(), 0.0);
        w->cmdMoveFirst_Click();
        // First then next leads to process 2, the one the estimate line names.
        w->cmdMoveNext_Click();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("This record cannot be deleted, Since this Process Name is being used in 'Estimate' Screen!!!"));
    }
};

// The test class with its Q_OBJECT sits in this .cpp, so the moc output has to be included here,
// after the class.
QTEST_MAIN(TstItemMasters)
#include "tst_itemmasters.moc"
