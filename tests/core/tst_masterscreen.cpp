// The master-screen machine, tried on a small sample master of its own: a table of
// heads with a built-in row and a neighbouring table that uses them.
#include "core/platform/appstate.h"
#include "core/ui/masterscreen.h"
#include "core/platform/recordset.h"
#include "core/platform/rights.h"
#include "testsupport.h"
#include "screendriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// Stored by init() as ViewRights.SlNo for 'frmSample'. The tests expect screenId() to return it
// and the OnlineUsers rows to carry it as ScreenId, so the insert and the checks must keep using
// this one constant.
const int SampleScreenId = 9001;

// A master screen as a screen author writes one: a declaration and a few hooks.
class frmSample : public MasterScreen {
public:
    // The second base argument, 'mnuExpense', is the rights key: init() registers it as ctrlKey in
    // ViewRights, and setRights() writes the UserRights column of the same name. If one of the
    // three changes alone, the rights a test sets no longer belong to this screen. keyTyped lets
    // the user type the key of a new row and is used by the typed key test.
    explicit frmSample(bool keyTyped = false)
        : MasterScreen(QStringLiteral("frmSample"), QStringLiteral("mnuExpense"), nullptr)
    {
        MasterDecl d;
        d.keyTyped = keyTyped;
        d.messages.keyEmpty = QStringLiteral("Please Enter the  Sample ID.....");
        d.table = QStringLiteral("SampleHead");
        d.keyColumn = QStringLiteral("SampleCode");
        d.nameColumn = QStringLiteral("SampleName");
        // Key 1 is the 'Salary' row that init() inserts. Modify and Delete refuse it, so tests
        // that need a row they can change first move on to key 2 or higher.
        d.builtInKeys = {1};
        // A use blocks the delete only when its row also meets the condition: a SampleUse row with
        // Kind 1 refuses, one with Kind 2 does not. The first check compares the head's key, the
        // second, marked By::Name, its name. Each entry brings its own message, which is how the
        // tests tell which check refused.
        d.inUse = {{QStringLiteral("SampleUse"), QStringLiteral("SampleCode"), QStringLiteral("Kind = 1"),
                    QStringLiteral("This record cannot be deleted, Since this Head is being used in 'Payments Screen' !!!")},
                   // a table that keeps the head by its name
                   {QStringLiteral("SampleLedger"), QStringLiteral("PartyName"), QStringLiteral("Kind = 1"),
                    QStringLiteral("This record cannot be deleted, Since this Head is being used in 'Ledger' Screen !!!"),
                    InUseCheck::By::Name}};
        // Gives the screen its lblCorres label. session().CorresEnabled still decides whether the
        // label shows, and a new row hides it.
        d.correspondence = true;
        d.messages.nameEmpty = QStringLiteral("Please Enter the Sample Name.....");
        d.messages.modifyBuiltIn = QStringLiteral("This record cannot be Modified!!!");
        d.messages.deleteBuiltIn = QStringLiteral("Can't Delete this Head!!!");
        setDeclaration(d);
        setCaptions(QStringLiteral("MASTER - Accounts - Sample Heads"), QStringLiteral("Sample Details"),
                    QStringLiteral("List of Available Sample Heads :"));
        txtSampleCode = addIdBox(QStringLiteral("txtSampleCode"), QStringLiteral("Sample Code"));
        txtSampleName = addNameBox(QStringLiteral("txtSampleName"), QStringLiteral("Sample Name"), 24);
        // With BlankForEmpty an empty or all-blank description is stored as a single blank, not as
        // an empty string or NULL. Reading it back shows an empty box.
        txtSampleDesc = addDescription(QStringLiteral("SampleDesc"), QStringLiteral("txtSampleDesc"),
                                       QStringLiteral("* Description"), 149, Stored::BlankForEmpty);
        // The two buttons share one column: choosing optIndirect stores IsDirect as 0, and a row
        // holding 0 comes back with optDirect unchecked.
        optDirect = addOptions(QStringLiteral("IsDirect"), QStringLiteral("Sample Type"), QStringLiteral("optDirect"),
                               QStringLiteral("Direct"), QStringLiteral("optIndirect"), QStringLiteral("InDirect"), true);
        setHelpPage(QStringLiteral("MasSample.htm"));
    }

    QLineEdit* txtSampleCode;
    QLineEdit* txtSampleName;
    QPlainTextEdit* txtSampleDesc;
    QRadioButton* optDirect;
    // Test switch: makes writeRelated() return false once the head row has been written, so that a
    // test can watch the save being rolled back.
    bool failRelated = false;
    // Test switch: makes writeBefore() report a failure after its own ledger update has gone
    // through.
    bool failBefore = false;
    QString nameBefore;  // the name the row had when writeBefore ran

protected:
    // Reads the stored name first, since the head row still holds the old one at this point, then
    // renames the ledger entries from that name to the typed one. failBefore is looked at last on
    // purpose: the ledger has been changed by then, so a test that finds the old name there has
    // proved the rollback. On an add no name is read. An update that matches no ledger row has to
    // count as success, because most tests leave SampleLedger empty.
    MasterOutcome writeBefore(clsProd& p, int key, bool adding, ColumnValues&) override
    {
        if (!adding)
            nameBefore = p.Retrieve_Name(QStringLiteral("SELECT SampleName FROM SampleHead WHERE SampleCode = ?"), {key});
        // a write of its own inside the save, rolled back with it
        if (!p.update_rec(QStringLiteral("UPDATE SampleLedger SET PartyName = ? WHERE PartyName = ?"),
                          {m_typedName, nameBefore}))
            return MasterOutcome::failed(QStringLiteral("the ledger could not be renamed"));
        return failBefore ? MasterOutcome::failed(QStringLiteral("the stored row said no")) : MasterOutcome::ok();
    }
    // Keeps the trimmed text for writeBefore(), which writes m_typedName into the ledger. It
    // therefore has to run before the write; without it the ledger would get an empty or outdated
    // name.
    bool checkFields() override
    {
        m_typedName = txtSampleName->text().trimmed();
        return true;
    }
    // Runs after the head row is written, within the same save. The UPDATE sets Kind to itself, so
    // it exercises a real write without altering data other tests look at. Returning false makes
    // the whole save fail, the head row included.
    bool writeRelated(clsProd& p, int key, bool) override
    {
        if (failRelated)
            return false;
        return p.update_rec(QStringLiteral("UPDATE SampleUse SET Kind = Kind WHERE SampleCode = ?"), {key});
    }

private:
    QString m_typedName;
};

// SlNo that openPriced() registers for 'frmPriced'. It has to differ from SampleScreenId, because
// init() has already put that screen into ViewRights.
const int PricedScreenId = 9002;

// A master with numbers and a foreign key, as the party and item masters have:
// money, a quantity, a whole number, a signed balance and a kind chosen from a list.
class frmPriced : public MasterScreen {
public:
    // Declares no built-in keys, no in-use checks and no messages of its own, so the texts the
    // priced tests expect, such as 'Records Saved!', are the machine's defaults. It shares the
    // rights key 'mnuExpense' with frmSample, which is why setRights() serves both screens.
    frmPriced() : MasterScreen(QStringLiteral("frmPriced"), QStringLiteral("mnuExpense"))
    {
        MasterDecl d;
        d.table = QStringLiteral("SamplePriced");
        d.keyColumn = QStringLiteral("PricedId");
        d.nameColumn = QStringLiteral("PricedName");
        setDeclaration(d);
        setCaptions(QStringLiteral("MASTER - Priced"), QStringLiteral("Priced Details"), QStringLiteral("List :"));
        txtPricedId = addIdBox(QStringLiteral("txtPricedId"), QStringLiteral("Code"));
        txtPricedName = addNameBox(QStringLiteral("txtPricedName"), QStringLiteral("Name"), 24);
        // The last number is how many characters may be typed. Two decimal places are kept: 12.345
        // is written as 12.35. In messages the label loses its trimmings, so 'Rate :' is reported
        // as 'Rate' and '* Qty' as 'Qty'.
        txtRate = addMoney(QStringLiteral("Rate"), QStringLiteral("txtRate"), QStringLiteral("Rate :"), 24);
        txtQty = addQuantity(QStringLiteral("Qty"), QStringLiteral("txtQty"), QStringLiteral("* Qty"), 16);
        // Stored::Integer makes this plain text box a number box for whole numbers: 7 is written
        // as 7, blank as 0, and 2.5 is refused before the save asks its question.
        txtUnits = addText(QStringLiteral("Units"), QStringLiteral("txtUnits"), QStringLiteral("Units"), 6,
                           Stored::Integer);
        // The closing true marks this as the signed amount; the numbers test types -1500.505 here
        // key by key and expects the minus to arrive.
        txtOpenBal = addMoney(QStringLiteral("OpenBal"), QStringLiteral("txtOpenBal"), QStringLiteral("Opening Balance"),
                              16, true);
        // The first column of the query is the key that gets stored, the second the text shown.
        // The list is sorted by name, so the index of an entry is not its key: Bolts stands first
        // but is stored as 3. With nothing chosen the index is -1 and 0 is stored.
        cmbKind = addCombo(QStringLiteral("KindId"), QStringLiteral("cmbKind"), QStringLiteral("Kind"),
                           QStringLiteral("SELECT KindId, KindName FROM SampleKind ORDER BY KindName"));
    }
    QLineEdit* txtPricedId;
    QLineEdit* txtPricedName;
    QLineEdit* txtRate;
    QLineEdit* txtQty;
    QLineEdit* txtUnits;
    QLineEdit* txtOpenBal;
    QComboBox* cmbKind;
};

// Enabled state of New, Save, Modify and Delete, in that order. buttonsOf() fills it by position,
// so reordering the members would silently swap the results.
struct Buttons {
    bool n, s, m, d;
};

Buttons buttonsOf(const frmSample& w)
{
    return {w.cmdNew->isEnabled(), w.cmdSave->isEnabled(), w.cmdModify->isEnabled(), w.cmdDelete->isEnabled()};
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and again for each row of a
// _data function, so no test sees rows left by another. A test opens its screen as a local
// variable; it is destroyed when the function returns, before cleanup() drops the fixture and its
// database. Texts and answers of message boxes go through f->messages: an answer has to be queued
// before the command that asks for it.
class TestMasterScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    // Inserts straight into the table, without the screen, giving keys on from the highest one
    // present. After init() the names 'Rent' and 'Power' get 2 and 3; many tests rely on these
    // numbers. COALESCE makes an empty table start at 1.
    void addHeads(const QStringList& names)
    {
        int code = f->scalar(QStringLiteral("SELECT COALESCE(MAX(SampleCode), 0) FROM SampleHead")).toInt();
        for (const QString& n : names)
            f->exec(QStringLiteral("INSERT INTO SampleHead VALUES (?, ?, ' ', 1)"), {++code, n});
    }
    // Changes the stored right of user 1, the user the tests run as. It has to happen before the
    // screen loads if the opened screen is to show that right, which is why both open helpers call
    // it first.
    void setRights(int value)
    {
        f->exec(QStringLiteral("UPDATE UserRights SET mnuExpense = ? WHERE UserId = 1"), {value});
    }
    // Sets the right, builds the screen and hands it to shownAndLoaded(), which gives it back
    // shown and loaded. Rows a test wants to see on opening must already be in the table; rows
    // added afterwards play the part of another workstation.
    std::unique_ptr<frmSample> openScreen(int rightsValue, bool keyTyped = false)
    {
        setRights(rightsValue);
        auto w = std::make_unique<frmSample>(keyTyped);
        w->resize(760, 420);
        return test::shownAndLoaded(std::move(w), "the screen did not open");
    }
    // Builds the tables, the registration and the single row this screen needs, so it can be
    // called once per test: a second CREATE TABLE would fail. The row's KindId 3 is 'Bolts', and
    // it is the row that pricedRow(1) reads back. The right is 12, which switches on New, Modify
    // and Delete.
    std::unique_ptr<frmPriced> openPriced()
    {
        f->exec(QStringLiteral("CREATE TABLE SamplePriced (PricedId INTEGER PRIMARY KEY, PricedName TEXT COLLATE NOCASE, "
                               "Rate REAL, Qty REAL, Units INTEGER, OpenBal REAL, KindId INTEGER)"));
        f->exec(QStringLiteral("CREATE TABLE SampleKind (KindId INTEGER PRIMARY KEY, KindName TEXT)"));
        f->exec(QStringLiteral("INSERT INTO SampleKind VALUES (1, 'Washers'), (2, 'Nuts'), (3, 'Bolts')"));
        f->exec(QStringLiteral("INSERT INTO SamplePriced VALUES (1, 'Bolt M6', 10, 1, 1, 0, 3)"));
        f->exec(QStringLiteral("INSERT INTO ViewRights (SlNo, frmname, Topic, SubTopic, ctrlKey) VALUES (?, 'frmPriced', "
                               "'Masters', 'Priced', 'mnuExpense')"),
                {PricedScreenId});
        setRights(12);
        auto w = std::make_unique<frmPriced>();
        w->resize(760, 460);
        w->show();
        QApplication::setActiveWindow(w.get());
        // The window must be active before the tests type into boxes or ask for the focus widget,
        // hence the wait ahead of load(). QTest::qFail is called directly because the QFAIL macro
        // ends in a plain return, which does not fit a function that returns a value.
        if (!QTest::qWaitForWindowActive(w.get()) || !w->load())
            QTest::qFail("the screen did not open", __FILE__, __LINE__);
        return w;
    }
    // Joins the stored columns into one text so that a whole row is compared at once. SQLite
    // writes REAL values with a decimal point and integers without: the opening row reads 'Bolt
    // M6|10.0|1.0|1|0.0|3'. A NULL in one column would make the whole result NULL, so a column
    // left unwritten shows up as an empty text.
    QString pricedRow(int id)
    {
        return f->scalar(QStringLiteral("SELECT PricedName || '|' || Rate || '|' || Qty || '|' || Units || '|' || OpenBal "
                                        "|| '|' || KindId FROM SamplePriced WHERE PricedId = ?"),
                         {id})
            .toString();
    }
    // Sends real key presses instead of setting the text, so the screen reacts as it does to a
    // user: the list follows the typing and the buttons switch. The old text is cleared first; an
    // empty argument therefore just empties the box.
    void typeName(frmSample& w, const QString& text)
    {
        w.txtSampleName->setFocus();
        w.txtSampleName->clear();
        QTest::keyClicks(w.txtSampleName, text);
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        // NOCASE lets the checks ask for 'travel' and find 'TRAVEL'. SQLite folds ASCII letters
        // only, so names such as 'Ünal' do not become equal through this column alone.
        f->exec(QStringLiteral("CREATE TABLE SampleHead (SampleCode INTEGER PRIMARY KEY, SampleName TEXT COLLATE NOCASE, "
                               "SampleDesc TEXT COLLATE NOCASE, IsDirect INTEGER)"));
        f->exec(QStringLiteral("CREATE TABLE SampleUse (UseId INTEGER PRIMARY KEY, SampleCode INTEGER, Kind INTEGER)"));
        f->exec(QStringLiteral("CREATE TABLE SampleLedger (Id INTEGER PRIMARY KEY, PartyName TEXT COLLATE NOCASE, Kind INTEGER)"));
        // Ties the class name 'frmSample' to its screen number and to the rights column
        // mnuExpense. It has to be there before a screen opens, since screenId() and the rights
        // are expected to match it.
        f->exec(QStringLiteral("INSERT INTO ViewRights (SlNo, frmname, Topic, SubTopic, ctrlKey) VALUES (?, 'frmSample', "
                               "'Masters', 'Sample', 'mnuExpense')"),
                {SampleScreenId});
        f->exec(QStringLiteral("INSERT INTO SampleHead VALUES (1, 'Salary', ' ', 1)"));  // built in
    }
    void cleanup() { f.reset(); }

    // ---- opening and rights ------------------------------------------------------------

    void rightsDecideButtons_data()
    {
        QTest::addColumn<int>("rightsValue");
        QTest::addColumn<bool>("emptyTable");
        QTest::addColumn<bool>("newOn");
        QTest::addColumn<bool>("saveOn");
        QTest::addColumn<bool>("modifyOn");
        QTest::addColumn<bool>("deleteOn");
        // The rows show the steps of the right: from 3 New is on, from 7 Modify as well, and 12
        // adds Delete. Save stays off while a stored row is shown, whatever the right.
        QTest::newRow("0 none") << 0 << false << false << false << false << false;
        QTest::newRow("1 view") << 1 << false << false << false << false << false;
        QTest::newRow("3 new") << 3 << false << true << false << false << false;
        QTest::newRow("7 modify") << 7 << false << true << false << true << false;
        QTest::newRow("12 all") << 12 << false << true << false << true << true;
        // An empty table opens in New: the key is proposed, only Save is on, and
        // not even that for a user who may only look.
        QTest::newRow("empty, 1") << 1 << true << false << false << false << false;
        QTest::newRow("empty, 3") << 3 << true << false << true << false << false;
        QTest::newRow("empty, 12") << 12 << true << false << true << false << false;
    }
    void rightsDecideButtons()
    {
        QFETCH(int, rightsValue);
        QFETCH(bool, emptyTable);
        // The table is emptied or filled before the screen opens, because the rows found on
        // loading decide whether it starts by showing the first record or by entering a new one.
        if (emptyTable)
            f->exec(QStringLiteral("DELETE FROM SampleHead"));
        else
            addHeads({QStringLiteral("Rent")});
        auto w = openScreen(rightsValue);
        QCOMPARE(w->rightsValue(), rightsValue);
        QCOMPARE(w->screenId(), SampleScreenId);
        QFETCH(bool, newOn);
        QFETCH(bool, saveOn);
        QFETCH(bool, modifyOn);
        QFETCH(bool, deleteOn);
        const Buttons b = buttonsOf(*w);
        QCOMPARE(b.n, newOn);
        QCOMPARE(b.s, saveOn);
        QCOMPARE(b.m, modifyOn);
        QCOMPARE(b.d, deleteOn);
        // Opening registers the screen in OnlineUsers with the right it was opened with. Other
        // workstations' checks read this row, so there must be exactly one and its UserVal must
        // match.
        QCOMPARE(f->count(QStringLiteral("OnlineUsers"), QStringLiteral("ScreenId = ? AND UserVal = ?"),
                          {SampleScreenId, rightsValue}),
                 1);
        // With no rows the screen still proposes key 1 while the count label says 0. With two
        // heads it shows the first, Salary, and counts 2. The same key text thus means a proposal
        // in one case and a stored row in the other.
        if (emptyTable) {
            QCOMPARE(f->messages.shown().first().text, QStringLiteral("No Records to Display!"));
            QCOMPARE(w->txtSampleCode->text(), QStringLiteral("1"));
            QCOMPARE(w->lblNos->text(), QStringLiteral("0"));
        } else {
            QCOMPARE(w->txtSampleCode->text(), QStringLiteral("1"));
            QCOMPARE(w->txtSampleName->text(), QStringLiteral("Salary"));
            QCOMPARE(w->lblNos->text(), QStringLiteral("2"));
        }
    }

    // Each handler checks the right and its own button: a call that the enabled
    // buttons would not allow writes nothing.
    void handlerRefusesWithoutItsButton_data()
    {
        QTest::addColumn<int>("rightsValue");
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("forceEnable");
        // Where the button is left off, the handler should stop at its own button. Where it is
        // forced on, the button says yes and the right alone has to refuse, so both guards are
        // tried separately.
        QTest::newRow("save, button off") << 12 << "save" << false;
        QTest::newRow("modify, rights 3") << 3 << "modify" << false;
        QTest::newRow("delete, rights 7") << 7 << "delete" << false;
        QTest::newRow("delete enabled by hand, rights 7") << 7 << "delete" << true;
        QTest::newRow("modify enabled by hand, rights 1") << 1 << "modify" << true;
        QTest::newRow("save enabled by hand, rights 1") << 1 << "save" << true;
        QTest::newRow("new, rights 1") << 1 << "new" << true;
    }
    void handlerRefusesWithoutItsButton()
    {
        QFETCH(int, rightsValue);
        QFETCH(QString, command);
        QFETCH(bool, forceEnable);
        addHeads({QStringLiteral("Rent")});
        auto w = openScreen(rightsValue);
        // Moves to key 2, since key 1 is built in and would be refused for that reason, hiding
        // whether the right was checked.
        w->cmdMoveLast_Click();
        typeName(*w, QStringLiteral("Rent changed"));
        // Queued so that a handler which wrongly got as far as its question would be told yes and
        // would write. The checks on the row and on the empty message list then catch it.
        f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
        bool acted = true;
        if (command == QLatin1String("save")) {
            // Set in both directions, because the state after typing is not what this case is
            // about: false must be a button that is really off.
            w->cmdSave->setEnabled(forceEnable);
            acted = w->cmdSave_Click();
        } else if (command == QLatin1String("modify")) {
            if (forceEnable)
                w->cmdModify->setEnabled(true);
            acted = w->cmdModify_Click();
        } else if (command == QLatin1String("delete")) {
            if (forceEnable)
                w->cmdDelete->setEnabled(true);
            acted = w->cmdDelete_Click();
        } else {
            w->cmdNew->setEnabled(forceEnable);
            acted = w->cmdNew_Click();
            // The screen stays on Rent. Had New gone through, the key box would show the proposal
            // 3.
            QCOMPARE(w->txtSampleCode->text(), QStringLiteral("2"));  // no new key proposed
        }
        QVERIFY(!acted);
        QCOMPARE(f->count(QStringLiteral("SampleHead")), 2);
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleName FROM SampleHead WHERE SampleCode = 2")).toString(),
                 QStringLiteral("Rent"));
        QVERIFY(f->messages.shown().isEmpty());  // nothing was even asked
    }

    // ---- browsing and the name list ------------------------------------------------------------

    void browseWrapsAtBothEnds()
    {
        // The keys are 1 Salary, 2 Rent and 3 Power, and the screen opens on 1. Previous therefore
        // has to wrap to Power, and Next from there back to Salary.
        addHeads({QStringLiteral("Rent"), QStringLiteral("Power")});
        auto w = openScreen(12);
        QCOMPARE(w->txtSampleName->text(), QStringLiteral("Salary"));
        w->cmdMovePrevious_Click();
        QCOMPARE(w->txtSampleName->text(), QStringLiteral("Power"));
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtSampleName->text(), QStringLiteral("Salary"));
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtSampleName->text(), QStringLiteral("Rent"));
        // First and Last are reached by a mouse click, not by calling the handler, so the
        // connection between button and handler is tried too.
        QTest::mouseClick(w->cmdMoveLast, Qt::LeftButton);
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("3"));
        QTest::mouseClick(w->cmdMoveFirst, Qt::LeftButton);
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("1"));
        // typing dropped by a browse command; the rights come back
        typeName(*w, QStringLiteral("xyz"));
        // Typing turns the shown row into an edit, during which New and Delete are off. The next
        // move drops 'xyz' without a question and goes from Salary to Rent, after which the right
        // decides the buttons again.
        QVERIFY(!w->cmdNew->isEnabled());
        QVERIFY(!w->cmdDelete->isEnabled());
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtSampleName->text(), QStringLiteral("Rent"));
        QVERIFY(w->cmdNew->isEnabled() && w->cmdDelete->isEnabled());
    }

    // With a single row both directions wrap onto that same row; the screen must neither go blank
    // nor switch to a new record.
    void oneRowKeepsShowingIt()
    {
        auto w = openScreen(12);
        // The two handlers are taken as member pointers, so one loop body serves both. Both must
        // keep the same signature for the braced list to compile.
        for (auto move : {&frmSample::cmdMoveNext_Click, &frmSample::cmdMovePrevious_Click}) {
            (w.get()->*move)();
            QCOMPARE(w->txtSampleCode->text(), QStringLiteral("1"));
        }
    }

    // The list is sorted without regard to case: apple, Avocado, BANANA, Salary. So 'a' stops at
    // apple, the first match, and 'AV' skips it for Avocado. With 'ax' the first letter matches
    // and the second does not, so the selection made after 'a' has to go away again.
    void searchAsYouType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("selected");  // empty: no selection
        QTest::newRow("one letter, other case") << "a" << "apple";
        QTest::newRow("more letters") << "AV" << "Avocado";
        QTest::newRow("no entry begins so") << "ax" << "";
        QTest::newRow("upper-case entry") << "ban" << "BANANA";
    }
    void searchAsYouType()
    {
        QFETCH(QString, typed);
        QFETCH(QString, selected);
        addHeads({QStringLiteral("BANANA"), QStringLiteral("Avocado"), QStringLiteral("apple")});
        auto w = openScreen(12);
        QCOMPARE(w->lstNames->item(0)->text(), QStringLiteral("apple"));
        typeName(*w, typed);
        // A QListWidget can keep a current item without having it selected. For the case without a
        // match the test therefore looks at the selected items, and for a match it asks that the
        // current item is also selected.
        QListWidgetItem* item = w->lstNames->currentItem();
        if (selected.isEmpty()) {
            QVERIFY(w->lstNames->selectedItems().isEmpty());
        } else {
            QVERIFY(item && item->isSelected());
            QCOMPARE(item->text(), selected);
            // Enter completes the typed text with the entry
            QTest::keyClick(w->txtSampleName, Qt::Key_Return);
            QCOMPARE(w->txtSampleName->text(), selected);
        }
    }

    // ---- saving --------------------------------------------------------------------------------

    void newSaveQuotesAndCase()
    {
        addHeads({QStringLiteral("Rent")});
        auto w = openScreen(12);
        QVERIFY(w->cmdNew_Click());
        // Salary is 1 and Rent is 2, so New proposes 3.
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("3"));
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdModify->isEnabled());
        // The outer blanks have to be trimmed and the apostrophe has to reach the table unharmed,
        // which it would not if the name were pasted into the SQL text.
        typeName(*w, QStringLiteral("  Owner's Account "));
        w->txtSampleDesc->setPlainText(QStringLiteral("   "));
        w->findChild<QRadioButton*>(QStringLiteral("optIndirect"))->setChecked(true);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.shown().last().text, QStringLiteral("Records Saved!"));
        // Expected parts: the trimmed name, the single blank that stands for an empty description,
        // and 0 for InDirect. Between the bars the blank is visible, so an empty string stored
        // instead would fail.
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleName || '|' || SampleDesc || '|' || IsDirect FROM SampleHead "
                                          "WHERE SampleCode = 3"))
                     .toString(),
                 QStringLiteral("Owner's Account| |0"));
        QCOMPARE(w->lblNos->text(), QStringLiteral("3"));
        QVERIFY(!w->cmdSave->isEnabled() && w->cmdModify->isEnabled());

        // The list double-click finds the quoted name and shows it; the description is trimmed.
        w->cmdMoveFirst_Click();
        const auto found = w->lstNames->findItems(QStringLiteral("Owner's Account"), Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        w->lstNames_DblClick(w->lstNames->row(found.first()));
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("3"));
        QCOMPARE(w->txtSampleDesc->toPlainText(), QString());
        QVERIFY(!w->optDirect->isChecked());
        // The browse set did not move: Next goes on from the first row.
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("2"));

        // The same name in other capitals is refused; a row keeps its own name.
        w->cmdNew_Click();
        typeName(*w, QStringLiteral("OWNER'S ACCOUNT"));
        // Empties the record of earlier boxes, so that the text checked next comes from this save
        // and not from the one before.
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);  // the name is checked inside the save, after the question
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
        QCOMPARE(f->count(QStringLiteral("SampleHead")), 3);

        // Reuses the item found earlier. That holds only as long as the list has not been refilled
        // since, because refilling deletes its items. The refused save in between must leave the
        // list alone.
        w->lstNames_DblClick(w->lstNames->row(found.first()));
        w->txtSampleDesc->setPlainText(QStringLiteral("kept by the owner"));
        f->messages.answer(MsgAnswer::Yes);
        // The name is unchanged here, so the check for duplicates has to leave out the row being
        // modified; otherwise a record could not be rewritten under its own name.
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.shown().at(f->messages.shown().size() - 2).text, QStringLiteral("Are You Sure To Modify?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified!"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleDesc FROM SampleHead WHERE SampleCode = 3")).toString(),
                 QStringLiteral("kept by the owner"));
    }

    void emptyNameAndNoAnswerWriteNothing()
    {
        auto w = openScreen(12);
        w->cmdNew_Click();
        // Blanks alone count as no name. No answer is queued, because the refusal comes before the
        // question.
        typeName(*w, QStringLiteral("   "));
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter the Sample Name....."));
        typeName(*w, QStringLiteral("Travel"));
        // Answering No makes the handler return false and leaves the screen in the new row, Save
        // still enabled, so the user can go on editing.
        f->messages.answer(MsgAnswer::No);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->count(QStringLiteral("SampleHead")), 1);
        QVERIFY(w->cmdSave->isEnabled());
    }

    // The proposed key is taken again inside the save's transaction: a key that
    // another workstation took meanwhile is not written twice.
    void newKeyTakenAgainWhenSaving()
    {
        // The other workstation's row 2 is written after New has proposed 2. The save must then
        // store 'Mine' as 3, show 3 in the key box and leave row 2 as it was.
        auto w = openScreen(12);
        w->cmdNew_Click();
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("2"));
        f->exec(QStringLiteral("INSERT INTO SampleHead VALUES (2, 'Other desk', ' ', 1)"));
        typeName(*w, QStringLiteral("Mine"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("3"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleName FROM SampleHead WHERE SampleCode = 3")).toString(),
                 QStringLiteral("Mine"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleName FROM SampleHead WHERE SampleCode = 2")).toString(),
                 QStringLiteral("Other desk"));
    }

    void failedRelatedWriteRollsBackTheRow()
    {
        auto w = openScreen(12);
        // The head row has already been inserted when writeRelated() fails, so a count of 1,
        // Salary alone, proves that the insert was rolled back.
        w->failRelated = true;
        w->cmdNew_Click();
        typeName(*w, QStringLiteral("Half"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->count(QStringLiteral("SampleHead")), 1);
        QVERIFY(f->messages.lastText().startsWith(QStringLiteral("The record was not saved.")));
        QVERIFY(!f->messages.contains(QStringLiteral("Records Saved!")));
        // The failure leaves exactly one errlog row naming the screen. It has to outlive the
        // rollback that removes the head row, so it cannot simply be part of the same transaction.
        QCOMPARE(f->count(QStringLiteral("errlog"), QStringLiteral("ErrText LIKE '%frmSample-%'")), 1);
        QVERIFY(w->cmdSave->isEnabled());  // still entering the new row
    }

    // A rewrite of a row another workstation deleted is never "Modified!": refused as
    // gone naming the row as shown (not as renamed), nothing written or logged, and
    // the screen read again as after a Delete.
    void modifyOfRowDeletedMeanwhileRefusedAsGone()
    {
        addHeads({QStringLiteral("Rent")});
        auto w = openScreen(12);
        w->cmdMoveLast_Click();
        // Deleted behind the screen's back, while Rent is still shown. The UPDATE then matches no
        // row, and the screen has to notice this instead of reporting success.
        f->exec(QStringLiteral("DELETE FROM SampleHead WHERE SampleCode = 2"));
        typeName(*w, QStringLiteral("Rent 2"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QVERIFY(!f->messages.contains(QStringLiteral("Records Modified!")));
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The record Rent no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        // Salary alone is left: the rewrite must not bring the missing row back. A vanished row is
        // an expected outcome and not a database error, hence no errlog row, and the screen
        // returns to the first record.
        QCOMPARE(f->count(QStringLiteral("SampleHead")), 1);
        QCOMPARE(f->count(QStringLiteral("errlog")), 0);
        QVERIFY(w->lstNames->findItems(QStringLiteral("Rent"), Qt::MatchExactly).isEmpty());
        QCOMPARE(w->shownKey(), 1);
    }

    // ---- checks inside the save ------------------------------------------------------------

    // Another workstation writes while this one is asked to confirm: the checks run
    // inside the write transaction, after the question, and refuse; the message
    // comes once the transaction has ended.
    void checksRunInsideTheTransaction_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("message");
        // Shared by save and modify. The other workstation's names are written in capitals and in
        // small letters while the screen types 'Travel', so the test covers case folding as well
        // as timing. The delete case inserts a use of head 2 with Kind 1, the kind that blocks.
        const QString duplicate = QStringLiteral("An Entry Already Exists...Try Another!");
        QTest::newRow("save: same name") << "save" << "INSERT INTO SampleHead VALUES (9, 'TRAVEL', ' ', 1)" << duplicate;
        QTest::newRow("modify: same name") << "modify" << "INSERT INTO SampleHead VALUES (9, 'travel', ' ', 1)" << duplicate;
        QTest::newRow("delete: now in use")
            << "delete" << "INSERT INTO SampleUse VALUES (1, 2, 1)"
            << "This record cannot be deleted, Since this Head is being used in 'Payments Screen' !!!";
    }
    void checksRunInsideTheTransaction()
    {
        QFETCH(QString, command);
        QFETCH(QString, otherDesk);
        QFETCH(QString, message);
        addHeads({QStringLiteral("Rent")});
        auto w = openScreen(12);
        if (command == QLatin1String("save"))
            w->cmdNew_Click();
        else
            w->cmdMoveLast_Click();
        if (command != QLatin1String("delete"))
            typeName(*w, QStringLiteral("Travel"));
        // Runs the lambda while the confirmation is open, that is, after the screen's early checks
        // and before its transaction. It must exist before the command is called. race.acted()
        // confirms that the other write really happened; without it a refusal for some other
        // reason could pass.
        test::WhileAsking race(f->messages, [&] { f->exec(otherDesk); });
        f->messages.answer(MsgAnswer::Yes);
        const bool acted = command == QLatin1String("save") ? w->cmdSave_Click()
                           : command == QLatin1String("modify") ? w->cmdModify_Click()
                                                                 : w->cmdDelete_Click();
        QVERIFY(race.acted());
        QVERIFY(!acted);
        QCOMPARE(f->messages.lastText(), message);
        // Counts boxes shown while a transaction was open. It must be 0, since a box waiting for
        // its user would hold the database's write lock and block the other workstations.
        QCOMPARE(race.shownInTransaction, 0);
        // The one 'travel' row is the other workstation's, matched through NOCASE. In the delete
        // case nobody wrote that name. The total is 3 with that row, and 2 for the refused delete:
        // Salary and Rent.
        QCOMPARE(f->count(QStringLiteral("SampleHead"), QStringLiteral("SampleName = 'travel'")),
                 command == QLatin1String("delete") ? 0 : 1);
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleName FROM SampleHead WHERE SampleCode = 2")).toString(),
                 QStringLiteral("Rent"));
        QCOMPARE(f->count(QStringLiteral("SampleHead")), command == QLatin1String("delete") ? 2 : 3);
        QCOMPARE(w->cmdSave->isEnabled(), command == QLatin1String("save"));  // still entering the new row
    }

    // ---- keys ----------------------------------------------------------------------------------

    // A deleted row's key is never given again: rows that still point at it (here a
    // use the in-use check does not cover) must not pass to a new row.
    void deletedTopKeyIsNotGivenAgain_data()
    {
        QTest::addColumn<bool>("deletedHere");
        QTest::newRow("older row deleted on the screen") << true;
        QTest::newRow("row saved here, deleted elsewhere") << false;
    }
    void deletedTopKeyIsNotGivenAgain()
    {
        QFETCH(bool, deletedHere);
        addHeads({QStringLiteral("Rent")});
        // Power becomes 3, the highest key, and is deleted through the screen. In the other case
        // the screen itself saves 3 and the row then vanishes by plain SQL. Both ways the highest
        // key left is 2, so taking the maximum plus one would hand out 3 again; the expected key
        // is 4.
        if (deletedHere)
            addHeads({QStringLiteral("Power")});
        auto w = openScreen(12);
        if (deletedHere) {
            w->cmdMoveLast_Click();
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w->cmdDelete_Click());
        } else {
            w->cmdNew_Click();
            typeName(*w, QStringLiteral("Power"));
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w->cmdSave_Click());
            QCOMPARE(w->shownKey(), 3);
            f->exec(QStringLiteral("DELETE FROM SampleHead WHERE SampleCode = 3"));
        }
        // Kind 2 is outside the in-use condition, so this row is one that the delete check would
        // not have noticed. If key 3 were reused, the use would suddenly belong to 'Travel'.
        f->exec(QStringLiteral("INSERT INTO SampleUse VALUES (1, 3, 2)"));  // still points at the old key
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("4"));
        typeName(*w, QStringLiteral("Travel"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleCode FROM SampleHead WHERE SampleName = 'Travel'")).toInt(), 4);
        QCOMPARE(f->count(QStringLiteral("SampleHead"), QStringLiteral("SampleCode = 3")), 0);
    }

    // The key shown at New is only a proposal: showing it takes nothing, and the key
    // is taken inside the save, past the one another workstation took meanwhile.
    void shownKeyIsAProposal()
    {
        // New is pressed twice with a move in between. Both times it proposes 2, and KeyMarks
        // stays empty, so leaving a new row unsaved uses up no key.
        auto w = openScreen(12);
        w->cmdNew_Click();
        w->cmdMoveFirst_Click();
        w->cmdNew_Click();
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("2"));
        QCOMPARE(f->count(QStringLiteral("KeyMarks")), 0);
        typeName(*w, QStringLiteral("Mine"));
        test::WhileAsking race(f->messages, [&] {
            f->exec(QStringLiteral("INSERT INTO SampleHead VALUES (2, 'Other desk', ' ', 1)"));
        });
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("3"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleCode FROM SampleHead WHERE SampleName = 'Mine'")).toInt(), 3);
        // The mark records the key that was really written, 3, not the proposal 2 that the other
        // workstation's row had taken.
        QCOMPARE(f->scalar(QStringLiteral("SELECT LastKey FROM KeyMarks WHERE TableName = 'SampleHead'")).toInt(), 3);
    }

    // Where the user may type the key of a new row, a free key is kept (even one
    // below keys given before) and a key a row has is refused inside the save.
    void typedKeyKeptWhenFree_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("otherDesk");  // written while the question is open
        QTest::addColumn<int>("savedKey");       // 0: refused
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("nextProposal");
        const QString taken = QStringLiteral("An Entry Already Exists...Try Another!");
        // Rows 1 and 5 exist, so the proposal is 6. A typed 10 raises the next proposal to 11,
        // while a typed 2 fills a gap and leaves it at 6. In 'taken meanwhile' the save is
        // refused, yet the next proposal is 13, because the other workstation's row 12 is now the
        // highest.
        QTest::newRow("above") << "10" << "" << 10 << "Records Saved!" << 11;
        QTest::newRow("below, free") << "2" << "" << 2 << "Records Saved!" << 6;
        QTest::newRow("a row has it") << "5" << "" << 0 << taken << 6;
        QTest::newRow("taken meanwhile") << "12" << "INSERT INTO SampleHead VALUES (12, 'Other desk', ' ', 1)" << 0
                                         << taken << 13;
        QTest::newRow("empty") << "" << "" << 0 << "Please Enter the  Sample ID....." << 6;
        // The proposal left as it was is no typed key: the next free key is taken.
        QTest::newRow("proposal, taken meanwhile") << "6" << "INSERT INTO SampleHead VALUES (6, 'Other desk', ' ', 1)"
                                                   << 7 << "Records Saved!" << 8;
    }
    void typedKeyKeptWhenFree()
    {
        QFETCH(QString, typed);
        QFETCH(QString, otherDesk);
        QFETCH(int, savedKey);
        QFETCH(QString, message);
        QFETCH(int, nextProposal);
        f->exec(QStringLiteral("INSERT INTO SampleHead VALUES (5, 'Rent', ' ', 1)"));
        auto w = openScreen(12, true);
        // The key box can be edited only during a new row: off while browsing, on after New, and
        // off again once the row is saved. A stored row's key can thus not be changed from the
        // screen.
        QVERIFY(!w->txtSampleCode->isEnabled());
        w->cmdNew_Click();
        QVERIFY(w->txtSampleCode->isEnabled());
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("6"));
        w->txtSampleCode->setText(typed);
        typeName(*w, QStringLiteral("Travel"));
        test::WhileAsking race(f->messages, [&] {
            if (!otherDesk.isEmpty())
                f->exec(otherDesk);
        });
        // An empty key is refused before the question. No answer is queued for that case, so none
        // is left waiting.
        if (!typed.isEmpty())
            f->messages.answer(MsgAnswer::Yes);
        // savedKey 0 stands for a refusal, so this one comparison covers both outcomes of the
        // handler.
        QCOMPARE(w->cmdSave_Click(), savedKey > 0);
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count(QStringLiteral("SampleHead"), QStringLiteral("SampleName = 'Travel'")), savedKey > 0 ? 1 : 0);
        if (savedKey > 0) {
            QCOMPARE(f->scalar(QStringLiteral("SELECT SampleCode FROM SampleHead WHERE SampleName = 'Travel'")).toInt(),
                     savedKey);
            QVERIFY(!w->txtSampleCode->isEnabled());
        }
        // Leaving the new row and starting another makes the screen work out its proposal afresh.
        // Without the move, the old text of the key box could be what gets compared.
        w->cmdMoveFirst_Click();
        w->cmdNew_Click();
        QCOMPARE(w->shownKey(), nextProposal);
    }

    // ---- Modify and Delete refusals ---------------------------------------------------------

    void deleteRefusals_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");  // empty: the row is deleted
        // The setup word chooses what is done to SampleUse: 'use' adds a blocking row, 'use-other'
        // a row of Kind 2, and 'drop' removes the table. An empty message means that the delete
        // must go through.
        QTest::newRow("built in") << 1 << "" << "Can't Delete this Head!!!";
        QTest::newRow("used by a neighbour")
            << 2 << "use" << "This record cannot be deleted, Since this Head is being used in 'Payments Screen' !!!";
        QTest::newRow("used, other kind") << 2 << "use-other" << "";
        QTest::newRow("check cannot run") << 2 << "drop" << "It could not be checked";
        QTest::newRow("free") << 2 << "" << "";
    }
    void deleteRefusals()
    {
        QFETCH(int, key);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        addHeads({QStringLiteral("Rent"), QStringLiteral("Power")});
        if (setup == QLatin1String("use"))
            f->exec(QStringLiteral("INSERT INTO SampleUse VALUES (1, 2, 1)"));
        else if (setup == QLatin1String("use-other"))
            f->exec(QStringLiteral("INSERT INTO SampleUse VALUES (1, 2, 2)"));
        auto w = openScreen(12);
        // Dropped after the screen has opened, so the missing table is met by the check inside the
        // delete. A check that cannot run has to refuse: not knowing whether the head is used is
        // no permission to delete it.
        if (setup == QLatin1String("drop"))
            f->exec(QStringLiteral("DROP TABLE SampleUse"));
        // Opening shows key 1, and the keys run 1, 2, 3 without gaps, so key - 1 steps lead to the
        // wanted row. The comparison below guards that assumption.
        for (int i = 1; i < key; ++i)
            w->cmdMoveNext_Click();
        QCOMPARE(w->shownKey(), key);
        f->messages.answer(MsgAnswer::Yes);
        const bool deleted = w->cmdDelete_Click();
        QCOMPARE(deleted, message.isEmpty());
        QCOMPARE(f->count(QStringLiteral("SampleHead"), QStringLiteral("SampleCode = ?"), {key}), deleted ? 0 : 1);
        if (deleted) {
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted ."));
            QCOMPARE(w->txtSampleCode->text(), QStringLiteral("1"));  // the first row again
            QCOMPARE(w->lblNos->text(), QStringLiteral("2"));
        } else {
            QVERIFY2(f->messages.lastText().startsWith(message), qPrintable(f->messages.lastText()));
            // A built-in row is refused at once; whether a row uses the record is
            // checked inside the delete, after the question.
            QCOMPARE(f->messages.contains(QStringLiteral("Are You Sure To Delete ?")), key != 1);
        }
        // The failed check's log row outlives the rolled-back delete.
        QCOMPARE(f->count(QStringLiteral("errlog"), QStringLiteral("ErrText LIKE '%From ClsProd%'")),
                 setup == QLatin1String("drop") ? 1 : 0);
    }

    void modifyOfBuiltInRowRefused()
    {
        // The screen opens on key 1, the built-in row. Its message comes from the declaration, so
        // a refusal for another reason would show a different text.
        auto w = openScreen(12);
        typeName(*w, QStringLiteral("Wages"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("This record cannot be Modified!!!"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleName FROM SampleHead WHERE SampleCode = 1")).toString(),
                 QStringLiteral("Salary"));
    }

    // Deleting the last row leaves nothing to show: the screen starts a new row,
    // whose key is not the deleted one.
    void deletingTheLastRowStartsNew()
    {
        // Key 5 is chosen to tell the two ways of numbering apart: counting from an empty table
        // would propose 1, while remembering the deleted key gives 6.
        f->exec(QStringLiteral("DELETE FROM SampleHead"));
        f->exec(QStringLiteral("INSERT INTO SampleHead VALUES (5, 'Only', 'its text', 1)"));
        auto w = openScreen(12);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->count(QStringLiteral("SampleHead")), 0);
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("6"));
        QCOMPARE(w->txtSampleName->text(), QString());
        QCOMPARE(w->txtSampleDesc->toPlainText(), QString());
        QCOMPARE(w->lblNos->text(), QStringLiteral("0"));
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());
        // With no rows there is nothing to wrap to, so Next must leave the new row and its
        // proposed key as they are.
        w->cmdMoveNext_Click();  // an empty set does nothing
        QCOMPARE(w->txtSampleCode->text(), QStringLiteral("6"));
    }

    // Work before the row runs inside the save, on the row as stored; when it fails
    // nothing of the save stays, its own writes included.
    void writeBeforeSeesTheStoredRow()
    {
        addHeads({QStringLiteral("Rent")});
        f->exec(QStringLiteral("INSERT INTO SampleLedger VALUES (1, 'Rent', 1)"));
        auto w = openScreen(12);
        w->cmdMoveLast_Click();
        w->failBefore = true;
        typeName(*w, QStringLiteral("House Rent"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        // writeBefore() read 'Rent' although the box already said 'House Rent', which shows that
        // it runs before the head row is rewritten.
        QCOMPARE(w->nameBefore, QStringLiteral("Rent"));
        QVERIFY(f->messages.lastText().startsWith(QStringLiteral("The record was not modified.")));
        // The hook had already renamed this ledger entry when it reported its failure. Finding
        // 'Rent' again shows that its own write belongs to the save's transaction.
        QCOMPARE(f->scalar(QStringLiteral("SELECT PartyName FROM SampleLedger WHERE Id = 1")).toString(), QStringLiteral("Rent"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT SampleName FROM SampleHead WHERE SampleCode = 2")).toString(), QStringLiteral("Rent"));

        w->failBefore = false;
        // The second attempt types nothing: the refused Modify has to leave 'House Rent' in the
        // box and Modify usable. This time the head and the ledger entry are renamed together.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar(QStringLiteral("SELECT PartyName FROM SampleLedger WHERE Id = 1")).toString(), QStringLiteral("House Rent"));
    }

    // A table that keeps the record by its name refuses the delete on the trimmed
    // name in any capitals, and only under its own condition.
    void inUseByName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("refused");
        // The stored names are compared with the head 'Rent' after trimming and without regard to
        // case, so '  rENT ' blocks the delete. 'Rent 2' does not, since a common beginning is not
        // enough. Kind 2 fails the declared condition even though the name matches.
        QTest::newRow("same name") << "Rent" << 1 << true;
        QTest::newRow("blanks and capitals") << "  rENT " << 1 << true;
        QTest::newRow("other kind") << "Rent" << 2 << false;
        QTest::newRow("other name") << "Rent 2" << 1 << false;
    }
    void inUseByName()
    {
        QFETCH(QString, stored);
        QFETCH(int, kind);
        QFETCH(bool, refused);
        addHeads({QStringLiteral("Rent")});
        f->exec(QStringLiteral("INSERT INTO SampleLedger VALUES (1, ?, ?)"), {stored, kind});
        auto w = openScreen(12);
        w->cmdMoveLast_Click();
        f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdDelete_Click(), !refused);
        QCOMPARE(f->count(QStringLiteral("SampleHead"), QStringLiteral("SampleCode = 2")), refused ? 1 : 0);
        if (refused)
            QCOMPARE(f->messages.lastText(), QStringLiteral("This record cannot be deleted, Since this Head is being used in 'Ledger' Screen !!!"));
    }

    // Names are one name in any capitals, letters beyond ASCII included.
    void nameTakenInAnyCapitals()
    {
        // The two spellings differ in the case of letters such as 'Ü' and 'Ö' too. SQLite's NOCASE
        // would treat them as different names, so the screen's own comparison has to fold them.
        addHeads({QStringLiteral("Ünal Öztürk & Co")});
        auto w = openScreen(12);
        QVERIFY(w->cmdNew_Click());
        w->txtSampleName->setText(QStringLiteral("üNAL öZTÜRK & CO"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
        // A name with the same beginning but another ending is free. It shows that the refusal
        // came from the whole name and that the screen can go on after one.
        w->txtSampleName->setText(QStringLiteral("Ünal Öztürk & Sons"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->count(QStringLiteral("SampleHead"), QStringLiteral("SampleName = ?"), {QStringLiteral("Ünal Öztürk & Sons")}), 1);
    }

    // ---- screen lock -------------------------------------------------------------------------------

    void secondWorkstationDropsToViewOnly()
    {
        // This workstation is 1, and the inserted row says that workstation 2 already has the
        // screen open with right 12. The screen must then fall back to right 1, although user 1
        // was granted 12.
        session().WorkstationId = 1;
        f->exec(QStringLiteral("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) "
                               "VALUES ('2026-06-15 09:00:00', 2, 1, 12, ?)"),
                {SampleScreenId});
        auto w = openScreen(12);
        QVERIFY(f->messages.contains(QStringLiteral("This Screen was already opened by")));
        QCOMPARE(w->rightsValue(), 1);
        const Buttons b = buttonsOf(*w);
        QVERIFY(!b.n && !b.s && !b.m && !b.d);
        // the own row says the screen only views, so that it keeps no writer out
        QCOMPARE(f->count(QStringLiteral("OnlineUsers"), QStringLiteral("SysId = 1 AND UserVal = 1")), 1);
        QCOMPARE(f->count(QStringLiteral("OnlineUsers"), QStringLiteral("SysId = 1 AND UserVal > 1")), 0);
        f->messages.answer(MsgAnswer::Yes);
        // Modify is switched on by hand and a Yes is waiting, so the reduced right is the one
        // thing left that can refuse.
        w->cmdModify->setEnabled(true);
        QVERIFY(!w->cmdModify_Click());
    }

    void lockCheckComesFirst()
    {
        addHeads({QStringLiteral("Rent")});
        auto w = openScreen(12);
        // Removes the screen's own registration while it is open. The commands look for that row
        // before they do anything else.
        f->exec(QStringLiteral("DELETE FROM OnlineUsers"));  // an administrator's unlock
        typeName(*w, QStringLiteral(""));  // an empty name would be refused later
        f->messages.answer(MsgAnswer::Yes);
        // The screen shows key 1 with an emptied name, so the built-in rule and the empty-name
        // rule would both refuse as well. Getting the log message for Delete and for Modify proves
        // that the registration is checked ahead of them.
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"));
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"));
        QCOMPARE(f->count(QStringLiteral("SampleHead")), 2);
    }

    void closingUnregisters()
    {
        auto w = openScreen(12);
        QCOMPARE(f->count(QStringLiteral("OnlineUsers"), QStringLiteral("ScreenId = ?"), {SampleScreenId}), 1);
        // Exit closes the window but must not destroy the object: w still owns it and is asked
        // isLoaded() right after. The OnlineUsers row has to go with the closing, or this screen
        // would keep looking open to other workstations.
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
        QVERIFY(!w->isLoaded());
        QCOMPARE(f->count(QStringLiteral("OnlineUsers"), QStringLiteral("ScreenId = ?"), {SampleScreenId}), 0);
    }

    // ---- F1, correspondence label ------------------------------------------------------------

    void f1AnywhereOpensHelp()
    {
        // View-only right is enough for help. The key goes to the description box, not to the
        // window, so the screen has to catch F1 wherever the focus is. The fixture has no help
        // files, hence this message.
        auto w = openScreen(1);
        QTest::keyClick(w->txtSampleDesc, Qt::Key_F1);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Help files are not installed!!!"));
    }

    void correspondenceLabelFollowsModify()
    {
        // Set before the screen opens, so that the label is there for the first record. The counts
        // start at 0 / 0 and change when the opener reports them.
        session().CorresEnabled = true;
        addHeads({QStringLiteral("Rent")});
        auto w = openScreen(12);
        QLabel* label = w->findChild<QLabel*>(QStringLiteral("lblCorres"));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->text(), QStringLiteral("Correspondences (0 / 0)"));
        QString handedKey;
        // The opener is a program-wide hook standing in for the correspondence screen. It is
        // handed the key of the shown record as text and reports its counts back. It captures
        // local variables by reference, so it has to be reset before this function ends; a later
        // call would reach variables that are gone.
        handover::correspondenceOpener() = [&](handover::CorrespondenceContext& c, QWidget*) {
            handedKey = c.correspondenceKey();
            c.setCorrespondenceCounts(2, 5);
        };
        QTest::mouseClick(label, Qt::LeftButton);
        handover::correspondenceOpener() = nullptr;
        QCOMPARE(handedKey, QStringLiteral("1"));
        QCOMPARE(label->text(), QStringLiteral("Correspondences (2 / 5)"));
        w->cmdNew_Click();
        // A new row has no stored record that correspondence could belong to, so the label goes.
        QVERIFY(!label->isVisible());

        // Switched off while the screen is open: the next move has to read the setting again and
        // keep the label hidden, even though a stored record is shown.
        session().CorresEnabled = false;
        w->cmdMoveFirst_Click();
        QVERIFY(!label->isVisible());
    }

    // ---- numbers and keys ------------------------------------------------------------------------

    // Money keeps two places and quantities three, rounded half up when written; the
    // kind is stored as its key and shown as its entry.
    void numbersKeepTheirPlacesAndKeysTheirEntry()
    {
        auto w = openPriced();
        // The three kinds and nothing else: no blank entry is added, so 'nothing chosen' is index
        // -1. The opening row's KindId 3 shows as 'Bolts', and its rate 10 is shown without
        // decimals.
        QCOMPARE(w->cmbKind->count(), 3);
        QCOMPARE(w->cmbKind->currentText(), QStringLiteral("Bolts"));
        QCOMPARE(w->txtRate->text(), QStringLiteral("10"));
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->cmbKind->currentIndex(), -1);
        w->txtPricedName->setText(QStringLiteral("Hex Nut"));
        // Typed key by key, so the numbers pass the boxes' key filters. On writing, 12.345 becomes
        // 12.35, 2.0005 becomes 2.001 and -1500.505 becomes -1500.51: a negative half is rounded
        // away from zero.
        QTest::keyClicks(w->txtRate, QStringLiteral("12.345"));
        QTest::keyClicks(w->txtQty, QStringLiteral("2.0005"));
        QTest::keyClicks(w->txtUnits, QStringLiteral("7"));
        QTest::keyClicks(w->txtOpenBal, QStringLiteral("-1500.505"));
        w->cmbKind->setCurrentIndex(w->cmbKind->findText(QStringLiteral("Nuts")));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Saved!"));
        QCOMPARE(pricedRow(2), QStringLiteral("Hex Nut|12.35|2.001|7|-1500.51|2"));

        // Blank boxes are 0, no kind chosen is 0; a grouped number reads whole.
        QVERIFY(w->cmdNew_Click());
        w->txtPricedName->setText(QStringLiteral("Washer"));
        // Pasting takes another path than typing: the grouping comma is dropped, so 1,000 arrives
        // as 1000 and not as 1.
        QGuiApplication::clipboard()->setText(QStringLiteral("1,000"));
        w->txtRate->setFocus();
        w->txtRate->paste();
        QCOMPARE(w->txtRate->text(), QStringLiteral("1000"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // The boxes left blank are written as 0, not as NULL, which would have made this whole
        // text empty. The REAL columns read 0.0, while Units and KindId read 0.
        QCOMPARE(pricedRow(3), QStringLiteral("Washer|1000.0|0.0|0|0.0|0"));

        w->cmdMoveFirst_Click();
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtRate->text(), QStringLiteral("12.35"));
        QCOMPARE(w->txtQty->text(), QStringLiteral("2.001"));
        QCOMPARE(w->txtOpenBal->text(), QStringLiteral("-1500.51"));
        QCOMPARE(w->cmbKind->currentText(), QStringLiteral("Nuts"));
        w->cmdMoveNext_Click();
        // Row 3 holds KindId 0, which no SampleKind row has, so the box shows no entry instead of
        // the first one.
        QCOMPARE(w->cmbKind->currentIndex(), -1);
        // A key that is not in the list shows no entry.
        f->exec(QStringLiteral("UPDATE SamplePriced SET KindId = 99 WHERE PricedId = 1"));
        // Reaching the row through the list reads it from the table again, so the changed KindId
        // is seen.
        w->lstNames_DblClick(w->lstNames->row(w->lstNames->findItems(QStringLiteral("Bolt M6"), Qt::MatchExactly).first()));
        QCOMPARE(w->cmbKind->currentIndex(), -1);
    }

    // A number box whose whole text is not a number refuses the save before its
    // question: pasting "1e400" once stored 1 and said the record was modified.
    void badNumberRefusesTheSave_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("message");
        // The expected message quotes the box's text unchanged, so the user sees exactly what was
        // refused. It tells apart text that is no number, a number too large and a fraction where
        // a whole number is needed.
        QTest::newRow("exponent") << "txtRate" << "1e400" << false << "Rate: \"1e400\" is not a number.";
        QTest::newRow("beyond the range") << "txtRate" << "99999999999999" << false
                                          << "Rate: \"99999999999999\" is too large.";
        QTest::newRow("unit after the quantity") << "txtQty" << "5 kg" << false << "Qty: \"5 kg\" is not a number.";
        QTest::newRow("blank inside") << "txtOpenBal" << "1 2" << false << "Opening Balance: \"1 2\" is not a number.";
        QTest::newRow("fraction of a whole number") << "txtUnits" << "2.5" << false
                                                   << "Units: \"2.5\" is not a whole number.";
        // Rounding to two places turns this into 9223372036854.78, which is more than what was
        // typed. The range therefore has to be checked on the rounded amount as well.
        QTest::newRow("beyond the range once rounded") << "txtRate" << "9223372036854.775807" << false
                                                       << "Rate: \"9223372036854.775807\" is too large.";
        QTest::newRow("new row") << "txtRate" << "1e400" << true << "Rate: \"1e400\" is not a number.";
    }

    void badNumberRefusesTheSave()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, adding);
        QFETCH(QString, message);
        auto w = openPriced();
        if (adding) {
            QVERIFY(w->cmdNew_Click());
            w->txtPricedName->setText(QStringLiteral("New one"));
        }
        auto* edit = w->findChild<QLineEdit*>(box);
        // Past the key filter and the paste rule, as a program may set it.
        edit->setText(text);
        // Moves the focus away from the box on trial, so that finding it there after the refusal
        // proves that the screen put it back.
        w->txtPricedName->setFocus();
        QVERIFY(!(adding ? w->cmdSave_Click() : w->cmdModify_Click()));
        // The refusal is the one box shown, and no answer was queued. A question asked first would
        // make this count 2.
        QCOMPARE(f->messages.shown().size(), 1);  // refused before the question
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QCOMPARE(f->count(QStringLiteral("SamplePriced")), 1);
        QCOMPARE(pricedRow(1), QStringLiteral("Bolt M6|10.0|1.0|1|0.0|3"));
    }

    // A stored amount beyond the decimal range shows as stored and is never written
    // back wrapped.
    void storedAmountBeyondTheRange()
    {
        auto w = openPriced();
        // Changed in the table and then read again through the list, whose entry 0 is the only
        // row. The box shows the amount in plain digits without an exponent, and Modify is refused
        // although the user has touched nothing.
        f->exec(QStringLiteral("UPDATE SamplePriced SET Rate = 9.3e12 WHERE PricedId = 1"));
        w->lstNames_DblClick(0);
        QCOMPARE(w->txtRate->text(), QStringLiteral("9300000000000"));
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Rate: \"9300000000000\" is too large."));
        QCOMPARE(f->scalar(QStringLiteral("SELECT Rate FROM SamplePriced WHERE PricedId = 1")).toDouble(), 9.3e12);

        // A stored amount longer than the box's typing limit is shown whole, so a
        // rewrite keeps it.
        f->exec(QStringLiteral("UPDATE SamplePriced SET Qty = 123456789012.125 WHERE PricedId = 1"));
        // Puts the rate back within the range, so that the row is ordinary again except for its
        // quantity.
        f->exec(QStringLiteral("UPDATE SamplePriced SET Rate = 5 WHERE PricedId = 1"));
        w->lstNames_DblClick(0);
        QCOMPARE(w->txtQty->text(), QStringLiteral("123456789012.125"));
        // New empties the boxes, so the typed digits start from nothing and the limit is tried on
        // them alone.
        w->cmdNew_Click();
        QTest::keyClicks(w->txtQty, QStringLiteral("12345678901234567"));
        QCOMPARE(w->txtQty->text(), QStringLiteral("1234567890123456"));  // typing keeps the limit of 16
    }

    // ---- picture --------------------------------------------------------------------------------

    void screenshot()
    {
        addHeads({QStringLiteral("Rent"), QStringLiteral("Power"), QStringLiteral("Owner's Account"),
                  QStringLiteral("Travel")});
        auto w = openScreen(12);
        w->cmdMoveNext_Click();
        w->txtSampleDesc->setPlainText(QStringLiteral("Monthly rent of the factory shed"));
        // Lets the pending layout and paint events run, so that the saved picture shows the text
        // that was just set.
        QApplication::processEvents();
        QVERIFY(test::savedPicture(w.get(), "master.png"));
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestMasterScreen)
#include "tst_masterscreen.moc"
