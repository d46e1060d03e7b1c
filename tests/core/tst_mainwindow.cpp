// The main window: opening, first activation, menu gating by rights, the screen
// registry, the panel and popup menus, and the exit work.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/mainwindowrules.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/transaction.h"
#include "core/admin/screens/screenregistry.h"
#include "catalog/screens.h"
#include "testsupport.h"
#include "screendriving.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace velto;
using velto::test::Fixture;

namespace {

// Everything that happens in the order it happens: hook calls, screens, messages.
QStringList g_events;

// Puts each message into g_events before the scripted answer is given, so that messages and
// screens can be compared in one sequence. Tests that need this create it after the Fixture and
// read from it instead of f.messages.
class RecordingMessages : public ScriptedMessages {
public:
    MsgAnswer show(const Message& m) override
    {
        // Just the first line of the text is recorded, which keeps the expected event lists short;
        // the full text is still available from shown().
        g_events << QStringLiteral("msg:") + m.text.section(QLatin1Char('\n'), 0, 0);
        return ScriptedMessages::show(m);
    }
};

// An empty screen that reports its own lifetime. The number of "open:" events for a command tells
// how often the screen was really created, as opposed to brought back, and "close:" marks the
// moment it is destroyed.
class DummyScreen : public QWidget {
public:
    explicit DummyScreen(const QString& command, QWidget* parent) : QWidget(parent), m_command(command)
    {
        g_events << QStringLiteral("open:") + command;
        resize(300, 200);
    }
    ~DummyScreen() override { g_events << QStringLiteral("close:") + m_command; }

private:
    QString m_command;
};

// Returns a factory for the registry. The command is captured by value, because the factory
// outlives this call; the widget it makes belongs to the parent passed in.
ScreenFactory dummy(const QString& command)
{
    return [command](QWidget* p) -> QWidget* { return new DummyScreen(command, p); };
}

// Sets one value in the whole row of menu rights. A column name cannot be bound as a parameter, so
// it goes into the statement in quotes, while the value is bound and may therefore also be null.
void setAllRights(Fixture& f, int userId, const QVariant& value)
{
    for (const QString& c : rights::menuColumns())
        f.exec(QStringLiteral("UPDATE UserRights SET \"%1\"=? WHERE UserId=?").arg(c), {value, userId});
}

// A command without a registered screen is disabled whatever the rights say. Tests of the rights
// register every screen so that the right alone decides.
void registerEveryScreen()
{
    for (const mainwin::ScreenCommand& sc : mainwin::screenCommands())
        ScreenRegistry::instance().add(sc.command, dummy(sc.command));
}

// The form in which the tests store a day: 20 June 2026 becomes "2026-06-20 00:00:00".
QString iso(const QDate& d) { return d.toString("yyyy-MM-dd") + " 00:00:00"; }

} // namespace

// The tests build the real main window over a Fixture and drive it through firstActivation() and
// runCommand(). The constructor does the load work; the rights, reminders and messages wait for
// the first activation, which is why several tests check the two stages separately.
class tst_mainwindow : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The event list, the screen registry and the hooks are shared by the whole process.
        // Clearing them matters most for the hooks: several tests install lambdas that refer to
        // their own local variables, which no longer exist once the test has returned.
        g_events.clear();
        ScreenRegistry::instance().clear();
        mainWindowHooks() = MainWindowHooks{};
    }

    void menuTreeAndCaptions();
    void catalogRegistersBuiltScreens();
    void everyMenuCommandIsBuilt();
    void gatingRule();
    void gatingByRightsValue_data();
    void gatingByRightsValue();
    void commandsOpenTheirScreenOrAreDisabled();
    void reopeningBringsBackWithoutReloading();
    void userWithoutRightsRowEndsProgram();
    void firstActivationOrder();
    void numberBooksReadAtStart_data();
    void numberBooksReadAtStart();
    void numberBooksUnreadWhileBusy();
    void unreadMessagesNoOpensNothing();
    void alarmRule_data();
    void alarmRule();
    void calibrationRule_data();
    void calibrationRule();
    void loadCleansLocksAndFillsPanel();
    void compactionAtLoad();
    void manualCompaction();
    void closingRecordsLogoutAndBacksUp();
    void exitLabel();
    void panelLabelsPopTheirMenus();
    void selectList();
    void zorder();
    void zorderOnTheDocumentScreens_data();
    void zorderOnTheDocumentScreens();
    void screenshot();
};

void tst_mainwindow::menuTreeAndCaptions()
{
    Fixture f;
    // The menus are complete after construction; no activation is needed to look them up.
    mdiKVT w;
    // The menu bar carries the module menus but not the popup-only ones.
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->text();
    // The captions are compared exactly, with their trailing blanks and letter case.
    QCOMPARE(bar, QStringList({"MASTER", "Production ", "Planning", "INVENTORY_T", "Purchase", "Sales",
                               "SubContract", "Accounts Transactions", "Human Resource", "Maintenance",
                               "Inspection ", "Utilities"}));
    QCOMPARE(w.command("mnuIWOIss")->text(), QString("Internal Work Order cum Material Issue"));
    QCOMPARE(w.command("mnuCurrency")->text(), QString("&Currerncy"));
    // In a Qt caption a doubled ampersand shows as a single one, whereas a single ampersand marks
    // the shortcut letter.
    QCOMPARE(w.menu("mnuInsMfgLab")->title(), QString("Manufacturing  &&  Labour"));
    QCOMPARE(w.menu("mnuSel")->actions().size(), 2);
    QCOMPARE(w.menu("mnuZorder")->actions().at(0)->text(), QString("&Bring to Front"));
    // Besides the window's own command() lookup, an action can be found by object name, so the
    // names have to be set as object names too.
    QVERIFY(w.findChild<QAction*>("mnuCustomer"));

    // Every rights-bearing command and every open command exists in the menus.
    QCOMPARE(mainwin::rightsCommands().size(), 72);
    for (const mainwin::RightsCommand& rc : mainwin::rightsCommands())
        QVERIFY2(w.command(rc.command), qPrintable(rc.command));
    for (const QString& c : mainwin::openToEverybody())
        QVERIFY(w.command(c));
    for (const mainwin::ScreenCommand& sc : mainwin::screenCommands())
        QVERIFY2(w.command(sc.command), qPrintable(sc.command));
}

void tst_mainwindow::catalogRegistersBuiltScreens()
{
    Fixture f;
    registerAllScreens();
    QVERIFY(ScreenRegistry::instance().contains("mnuUserStatus"));
    QVERIFY(mainWindowHooks().autoCompact && mainWindowHooks().manualCompact && mainWindowHooks().backupYearDatabase);
    // registerAllScreens() has filled in both the registry and the hooks. The hooks are emptied
    // again before the window is built, so that loading it starts no real compaction.
    mainWindowHooks() = MainWindowHooks{};
    mdiKVT w;
    w.firstActivation();
    QVERIFY(w.runCommand("mnuUserStatus"));
    QCOMPARE(w.activeScreen()->objectName(), QString("frmViewImpSys"));
}

void tst_mainwindow::everyMenuCommandIsBuilt()
{
    // With every screen of the program registered, no command of the menus is left
    // disabled as a screen not available yet.
    Fixture f;
    // With 12 in each rights column no command is disabled for want of a right, which leaves a
    // missing screen as the reason to look for.
    setAllRights(f, session().CurrentUserId, 12);
    // The hooks stay installed here while the window is built and activated, because the
    // compaction command counts as unavailable when manualCompact is empty.
    registerAllScreens();
    mdiKVT w;
    w.firstActivation();
    QStringList missing;
    QList<QMenu*> menus;
    for (QAction* a : w.menuBar()->actions())
        if (a->menu())
            menus << a->menu();
    int commands = 0;
    // Walks the menus level by level: submenus join the end of the list and are visited later, so
    // commands at any depth are reached.
    while (!menus.isEmpty()) {
        QMenu* m = menus.takeFirst();
        for (QAction* a : m->actions()) {
            if (a->menu()) {
                menus << a->menu();
                continue;
            }
            if (a->isSeparator())
                continue;
            ++commands;
            // Being disabled is not enough, since a command may be disabled for other reasons; the
            // tooltip is what marks a screen that is not available.
            if (!a->isEnabled() && a->toolTip() == QLatin1String(mainwin::NotAvailableYet))
                missing << (a->objectName().isEmpty() ? a->text() : a->objectName());
        }
    }
    // Guards against a walk that finds nothing and would therefore report nothing missing.
    QVERIFY(commands >= 72);  // the rights-bearing commands at least
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not built: ") + missing.join(QStringLiteral(", "))));
    for (const mainwin::ScreenCommand& sc : mainwin::screenCommands())
        QVERIFY2(ScreenRegistry::instance().contains(sc.command), qPrintable(sc.command));
    mainWindowHooks() = MainWindowHooks{};
}

void tst_mainwindow::gatingRule()
{
    // Column names in any letter case; null and missing leave the command enabled.
    QHash<QString, QVariant> row;
    row.insert("mnuStores", 0);      // the column is spelled mnuSTORES
    row.insert("MNURECEIPTS", 0);
    row.insert("mnuIWOiss", 1);
    row.insert("mnuItem", QVariant());
    row.insert("mnuVendor", 12);
    row.insert("mnuCustomer", 0);
    // Just the three zeros disable. The values 1 and 12, the null and the commands absent from the
    // row leave theirs enabled. A QHash has no order of its own, so the fixed order of the result
    // has to come from the function.
    QCOMPARE(mainwin::commandsToDisable(row), QStringList({"mnuCustomer", "mnuStores", "mnuReceipts"}));
}

// The value 0 alone disables a command. The differences between 1, 3, 7 and 12 do not show in the
// menu, and a null counts as no restriction.
void tst_mainwindow::gatingByRightsValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("0 none") << QVariant(0) << false;
    QTest::newRow("1 view") << QVariant(1) << true;
    QTest::newRow("3 new") << QVariant(3) << true;
    QTest::newRow("7 modify") << QVariant(7) << true;
    QTest::newRow("12 all") << QVariant(12) << true;
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Int)) << true;
}

void tst_mainwindow::gatingByRightsValue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, enabled);
    Fixture f;
    registerEveryScreen();
    // Even an empty hook makes the compaction command available; without one it would stay
    // disabled and break the check for the rows that expect enabled commands.
    mainWindowHooks().manualCompact = [](QWidget*) {};
    setAllRights(f, 1, value);
    mdiKVT w;
    // The calculator is open to everybody, yet it is refused here: until firstActivation() has
    // applied the rights, runCommand() turns down each request.
    QVERIFY(!w.runCommand("mnuCalculator"));  // nothing runs before the rights are applied
    w.firstActivation();
    QCOMPARE(f.programEnded, 0);
    for (const mainwin::RightsCommand& rc : mainwin::rightsCommands())
        QVERIFY2(w.command(rc.command)->isEnabled() == enabled, qPrintable(rc.command));
    // Open to everybody; menus and panel labels are never disabled.
    for (const QString& c : mainwin::openToEverybody())
        QVERIFY(w.command(c)->isEnabled());
    QVERIFY(w.menu("mnuAdmin")->isEnabled());
    QVERIFY(w.menu("mnuMaster")->menuAction()->isEnabled());
    QVERIFY(w.panelLabel("lblMaster")->isEnabled());
    // A disabled command does not run, even when asked for directly.
    QCOMPARE(w.runCommand("mnuCustomer"), enabled);
    QCOMPARE(w.runCommand("mnuCalculator"), true);
}

void tst_mainwindow::commandsOpenTheirScreenOrAreDisabled()
{
    Fixture f;
    const QStringList registered = {"mnuCustomer", "mnuItem", "mnuProductionLog", "mnuCalculator", "mnuOrganiser",
                                    "mnuFileCorres"};
    for (const QString& c : registered)
        if (c != "mnuFileCorres")
            ScreenRegistry::instance().add(c, dummy(c));
    // The correspondence window is modal: it closes itself once shown.
    ScreenRegistry::instance().add("mnuFileCorres", [](QWidget* p) -> QWidget* {
        auto* d = new QDialog(p);
        g_events << "open:mnuFileCorres";
        // A modal dialog blocks inside runCommand() until it is closed. The zero timer fires in
        // the dialog's own event loop, notes that it is modal and accepts it; without that the
        // test would hang.
        QTimer::singleShot(0, d, [d] {
            g_events << QString("modal:%1").arg(d->isModal());
            d->accept();
        });
        return d;
    });
    // add() returns false for a command that opens no screen, here the compaction, so it cannot be
    // registered by mistake.
    QVERIFY(!ScreenRegistry::instance().add("mnuCompDB", dummy("x")));  // opens no screen
    mdiKVT w;
    w.firstActivation();
    for (const mainwin::ScreenCommand& sc : mainwin::screenCommands()) {
        QAction* a = w.command(sc.command);
        if (registered.contains(sc.command)) {
            QVERIFY2(a->isEnabled(), qPrintable(sc.command));
            // Emptied for each command, so that the "open:" event found below belongs to this very
            // call.
            g_events.clear();
            QVERIFY(w.runCommand(sc.command));
            QVERIFY2(g_events.contains("open:" + sc.command), qPrintable(sc.command));
            // A screen that stays open can be looked up by its command afterwards. A modal one has
            // already closed when runCommand() returns, so there is nothing to find.
            if (sc.manner != OpenManner::ModalWhereLast) {
                QWidget* s = w.openedScreen(sc.command);
                QVERIFY(s);
                // DummyScreen sets no object name, so this name must have been given by the window
                // when it opened the screen.
                QCOMPARE(s->objectName(), sc.formName);
                if (sc.manner == OpenManner::OwnWindow)
                    QVERIFY(s->isWindow());  // beside the working area, not in it
                else
                    QCOMPARE(w.activeScreen(), s);
            } else {
                QVERIFY(g_events.contains("modal:1"));
                QVERIFY(!w.openedScreen(sc.command));
            }
        } else {
            // Commands without a registered screen are disabled, carry the tooltip and refuse a
            // direct request too.
            QVERIFY2(!a->isEnabled(), qPrintable(sc.command));
            QCOMPARE(a->toolTip(), QString(mainwin::NotAvailableYet));
            QVERIFY(!w.runCommand(sc.command));
        }
    }
    // Without a compaction the command is not available either.
    QVERIFY(!w.command("mnuCompDB")->isEnabled());
}

void tst_mainwindow::reopeningBringsBackWithoutReloading()
{
    Fixture f;
    ScreenRegistry::instance().add("mnuItem", dummy("mnuItem"));
    ScreenRegistry::instance().add("mnuCustomer", dummy("mnuCustomer"));
    ScreenRegistry::instance().add("mnuOrganiser", dummy("mnuOrganiser"));
    mdiKVT w;
    w.resize(1200, 800);
    w.show();
    w.firstActivation();
    QVERIFY(w.runCommand("mnuItem"));
    // Inside the working area a screen is wrapped in a QMdiSubWindow, which is its parent widget;
    // that frame is what moves, not the screen.
    auto* itemSub = qobject_cast<QMdiSubWindow*>(w.openedScreen("mnuItem")->parentWidget());
    QCOMPARE(itemSub->pos(), QPoint(0, 0));
    // Moved away on purpose, so that the position after the second request shows that an open
    // screen is taken back to the top left corner.
    itemSub->move(150, 120);
    QVERIFY(w.runCommand("mnuCustomer"));
    QVERIFY(w.runCommand("mnuItem"));
    // One creation for two requests: the second brought back the same screen, with whatever was
    // entered in it.
    QCOMPARE(g_events.count("open:mnuItem"), 1);
    QCOMPARE(itemSub->pos(), QPoint(0, 0));
    QCOMPARE(w.activeScreen(), w.openedScreen("mnuItem"));

    // The organiser is a window of its own, and stays where it last stood.
    QVERIFY(w.runCommand("mnuOrganiser"));
    QWidget* org = w.openedScreen("mnuOrganiser");
    QVERIFY(org->isWindow());
    QVERIFY(org->isVisible());
    // The parent of the organiser is not a subwindow, so the cast gives null, which the list of
    // subwindows does not contain.
    QVERIFY(!w.mdiArea()->subWindowList().contains(qobject_cast<QMdiSubWindow*>(org->parentWidget())));
    org->move(200, 90);
    QVERIFY(w.runCommand("mnuItem"));
    QVERIFY(w.runCommand("mnuOrganiser"));
    QCOMPARE(org->pos(), QPoint(200, 90));
    QCOMPARE(g_events.count("open:mnuOrganiser"), 1);

    // A screen closed by the user is loaded again next time.
    itemSub->close();
    // Closing deletes the subwindow later, through the event loop, so the lookup is repeated until
    // the screen is gone.
    QTRY_VERIFY(!w.openedScreen("mnuItem"));
    QVERIFY(w.runCommand("mnuItem"));
    QCOMPARE(g_events.count("open:mnuItem"), 2);
}

void tst_mainwindow::userWithoutRightsRowEndsProgram()
{
    Fixture f;
    registerEveryScreen();
    RecordingMessages rec;
    f.exec("DELETE FROM UserRights WHERE UserId=1");
    // An unread message and a calibration due in five days are put in so that later steps of the
    // activation would have something to show; their absence from the events proves that it
    // stopped at the missing rights.
    f.exec("INSERT INTO Messenger (MessId, ToUser, IsRead, ToUserDel) VALUES (1, 1, 0, 0)");
    f.exec("INSERT INTO Calibrate (id, NextCalibrate) VALUES (1, ?)", {iso(QDate(2026, 6, 20))});
    mainWindowHooks().maintenanceReminder = [] { g_events << "maintenance"; };
    mainWindowHooks().calibrationDueList = [](QWidget*) { g_events << "calibration"; };
    mdiKVT w;
    w.firstActivation();
    QCOMPARE(f.programEnded, 1);
    QCOMPARE(rec.shown().size(), 1);
    const Message& m = rec.shown().last();
    QCOMPARE(m.text, QString("User Rights for You has not been Made Contact Your Administrator"));
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(m.title, session().msgtxt);
    // The maintenance reminder ran first; nothing after the refusal ran.
    QCOMPARE(g_events, QStringList({"maintenance", "msg:User Rights for You has not been Made Contact Your Administrator"}));
    // The rights were never applied, so commands stay refused although the window still exists.
    QVERIFY(!w.runCommand("mnuCustomer"));
}

void tst_mainwindow::firstActivationOrder()
{
    Fixture f;
    RecordingMessages rec;
    ScreenRegistry::instance().add("mnuMessenger", dummy("mnuMessenger"));
    const QDate today = QDate(2026, 6, 15);
    // Adds an organiser note with an alarm seven days ahead. Of the three below, just the first is
    // shown: the second is past and the third belongs to another user.
    auto note = [&](int user, const QDate& d, const QString& text) {
        f.exec("INSERT INTO sch (UserId, year, mon, dai, dateT, Descr, AlarmB4) VALUES (?, ?, ?, ?, ?, ?, 7)",
               {user, d.year(), d.month(), d.day(), iso(d), text});
    };
    note(1, today.addDays(5), "Visit the customer");
    note(1, today.addDays(-1), "Old note");
    note(2, today, "Not mine");
    for (int i = 1; i <= 3; ++i)
        f.exec("INSERT INTO Messenger (MessId, ToUser, IsRead, ToUserDel) VALUES (?, 1, 0, 0)", {i});
    // Message 4 has been read and message 5 deleted by its receiver, so neither counts and the
    // question speaks of 3.
    f.exec("INSERT INTO Messenger (MessId, ToUser, IsRead, ToUserDel) VALUES (4, 1, 1, 0)");
    f.exec("INSERT INTO Messenger (MessId, ToUser, IsRead, ToUserDel) VALUES (5, 1, 0, 1)");
    // 29 days ahead is the furthest day that still counts as due; see calibrationRule_data().
    f.exec("INSERT INTO Calibrate (id, NextCalibrate) VALUES (1, ?)", {iso(today.addDays(29))});
    f.exec("INSERT INTO Misc (BookType, BookTypeINV, EditType) VALUES (2, 1, 1)");
    // One right of each sort: mnuCustomer disables its menu command, mnuViewSrch ends up in the
    // session as Is_Srch_Scr_Allowed.
    f.exec("UPDATE UserRights SET mnuViewSrch=0, mnuCustomer=0 WHERE UserId=1");
    mainWindowHooks().maintenanceReminder = [] { g_events << "maintenance"; };
    mainWindowHooks().calibrationDueList = [](QWidget* p) {
        g_events << QString("calibration:%1").arg(p == mdiKVT::instance());
    };
    rec.answer(MsgAnswer::Yes);  // read the messages
    // Values the activation has to replace. Had they been left at their defaults, the checks below
    // could pass without anything having been read.
    session().bookType = 9;
    session().Is_Srch_Scr_Allowed = true;
    mdiKVT w;
    // Drops what the constructor may have recorded, so the sequence below belongs to the
    // activation alone.
    g_events.clear();
    w.firstActivation();
    QCOMPARE(f.programEnded, 0);
    // The order is part of the behaviour: maintenance, organiser notes, the question about
    // messages, the messenger after a Yes, and the calibration list last. The 1 means that the
    // list received the main window as its parent.
    QCOMPARE(g_events, QStringList({"maintenance", "msg:--ORGANISED SCHEDULES--", "msg:You have 3 new messages in your inbox!",
                                    "open:mnuMessenger", "calibration:1"}));
    QCOMPARE(rec.shown().at(0).text, QString("--ORGANISED SCHEDULES--\n\n20/06/2026 :\nVisit the customer\n\n"));
    QCOMPARE(rec.shown().at(1).text,
             QString("You have 3 new messages in your inbox!\nDo you want to view the Message(s)?"));
    QCOMPARE(rec.shown().at(1).icon, MsgIcon::Question);
    QCOMPARE(session().bookType, 2);
    QCOMPARE(session().bookTypeINV, 1);
    QCOMPARE(session().ItemEditMethod, 1);
    QCOMPARE(session().Is_Srch_Scr_Allowed, false);
    QVERIFY(!w.command("mnuCustomer")->isEnabled());
    QVERIFY(w.firstActivationDone());

    // Later activations repeat nothing.
    g_events.clear();
    // A window is activated again whenever the user returns to it, so a second call must not ask
    // or open anything.
    w.firstActivation();
    QVERIFY(g_events.isEmpty());
}

// A new year's company settings are saved later, if ever: until then its challans and
// invoices count in the first books, as My Company Details proposes; a book chosen
// there is taken as stored. A book whose read fails is no book chosen: its numbering
// is refused, each book on its own.
void tst_mainwindow::numberBooksReadAtStart_data()
{
    // The statements are run in order before the window is built. An empty list leaves Misc
    // without a row.
    QTest::addColumn<QStringList>("misc");
    QTest::addColumn<int>("books");
    QTest::addColumn<int>("invoiceBooks");
    const QString chosen = "INSERT INTO Misc (BookType, BookTypeINV) VALUES (3, 2)";
    QTest::newRow("no settings") << QStringList() << 1 << 1;
    QTest::newRow("settings without books") << QStringList{"INSERT INTO Misc (RedStkSC) VALUES (0)"} << 1 << 1;
    QTest::newRow("books empty") << QStringList{"INSERT INTO Misc (BookType, BookTypeINV) VALUES ('', '')"} << 1 << 1;
    QTest::newRow("books chosen") << QStringList{chosen} << 3 << 2;
    // Renaming one column makes the read of that book fail while the other still succeeds, so the
    // two have to be read separately.
    QTest::newRow("challan book unreadable")
        << QStringList{chosen, "ALTER TABLE Misc RENAME COLUMN BookType TO BookTypeGone"} << BookUnread << 2;
    QTest::newRow("invoice book unreadable")
        << QStringList{chosen, "ALTER TABLE Misc RENAME COLUMN BookTypeINV TO BookTypeINVGone"} << 3 << BookUnread;
}

void tst_mainwindow::numberBooksReadAtStart()
{
    QFETCH(QStringList, misc);
    QFETCH(int, books);
    QFETCH(int, invoiceBooks);
    Fixture f;
    RecordingMessages rec;
    for (const QString& statement : misc)
        f.exec(statement);
    // 9 is none of the expected results, so a book that was not read at all would be noticed.
    session().bookType = 9;
    session().bookTypeINV = 9;
    mdiKVT w;
    w.firstActivation();
    QCOMPARE(session().bookType, books);
    QCOMPARE(session().bookTypeINV, invoiceBooks);
    // The first challan and invoice of the year are 1, in a book read; none is given
    // in a book unread, and the clerk is told why.
    clsProd p;
    QVERIFY(p.Get_Connection());
    // Messages of the activation, such as a failed read, are dropped so that the checks below see
    // just what the numbering says.
    rec.clear();
    // A number of 0 stands for "none given" and comes with the message. In a book that was read,
    // an empty year starts at 1.
    QCOMPARE(p.get_new_dcno_AutoReset(QStringLiteral("DCINV")), books == BookUnread ? 0 : 1);
    QCOMPARE(rec.contains(bookUnreadText("No challan number was given")), books == BookUnread);
    QCOMPARE(p.get_new_Invoiceno_AutoReset(QStringLiteral("DCINV")), invoiceBooks == BookUnread ? 0 : 1);
    QCOMPARE(rec.contains(bookUnreadText("No invoice number was given")), invoiceBooks == BookUnread);
}

// The year held by another workstation past the busy wait when the books are read: a
// firm on one book of challans would otherwise number its next sales challan 1 where
// labour DC 5 went before. Numbering is refused until the books are read again.
void tst_mainwindow::numberBooksUnreadWhileBusy()
{
    Fixture f;
    RecordingMessages rec;
    f.exec("INSERT INTO Misc (BookType, BookTypeINV) VALUES (3, 1)");
    // Labour DC 5 is on file. With one book for all challans, the next sales challan has to be 6.
    f.exec("INSERT INTO DcOutgoingInv (DcId, DcNo, DcDate, DcDateT) VALUES (1, '5 /26-27', '01/06/2026', "
           "'2026-06-01 10:00:00')");
    clsProd p;
    QVERIFY(p.Get_Connection());
    // The connection gives up after 20 milliseconds, so the busy case does not make the test wait
    // for the usual time.
    QVERIFY(QSqlQuery(p.dbconnection).exec("PRAGMA busy_timeout = 20"));
    QSqlDatabase other = f.open();
    // While the other connection holds this lock, the reads made through p fail as busy.
    QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
    // The function is static and takes the connection, so the read can be tested without building
    // a window.
    mdiKVT::readNumberBooks(p);
    // The lock is gone before any number is asked for. The refusals below therefore come from the
    // BookUnread kept in the session and not from a database that is still busy.
    QVERIFY(QSqlQuery(other).exec("COMMIT"));
    QCOMPARE(session().bookType, BookUnread);
    QCOMPARE(session().bookTypeINV, BookUnread);
    QCOMPARE(rec.shown().size(), 2);  // each failed read told as it failed
    QCOMPARE(rec.lastText(), busyMessage());

    rec.clear();
    QCOMPARE(p.get_new_dcno_AutoReset(QStringLiteral("DCINV")), 0);
    QCOMPARE(p.get_new_dcno_AutoReset(QStringLiteral("DCOUTGOINGINV")), 0);
    QCOMPARE(p.get_new_Invoiceno_AutoReset(QStringLiteral("DCINV")), 0);
    // Three requests, three messages: each refusal is told, whichever kind of number was wanted.
    QCOMPARE(rec.shown().size(), 3);
    QCOMPARE(rec.shown().at(0).text, bookUnreadText("No challan number was given"));
    QCOMPARE(rec.shown().at(0).text,
             "No challan number was given: the number books could not be read when VELTO started (the database was busy). "
             "Start VELTO again to read them.");
    QCOMPARE(rec.lastText(), bookUnreadText("No invoice number was given"));

    // Read again once the database is free (the next start): the firm's one book.
    rec.clear();
    mdiKVT::readNumberBooks(p);
    QCOMPARE(session().bookType, 3);
    QCOMPARE(session().bookTypeINV, 1);
    // Book 3 counts sales and labour challans together, so the number after the stored 5 is 6. Had
    // the failed read been taken as the first book, this would have been 1.
    QCOMPARE(p.get_new_dcno_AutoReset(QStringLiteral("DCINV")), 6);
    QVERIFY(rec.shown().isEmpty());
}

void tst_mainwindow::unreadMessagesNoOpensNothing()
{
    Fixture f;
    RecordingMessages rec;
    ScreenRegistry::instance().add("mnuMessenger", dummy("mnuMessenger"));
    f.exec("INSERT INTO Messenger (MessId, ToUser, IsRead, ToUserDel) VALUES (1, 1, 0, 0)");
    rec.answer(MsgAnswer::No);
    mdiKVT w;
    w.firstActivation();
    // The text is the same for one message as for several, so the plural is expected here.
    QVERIFY(rec.contains("You have 1 new messages"));
    QVERIFY(!g_events.contains("open:mnuMessenger"));
    QVERIFY(!w.openedScreen("mnuMessenger"));
}

// A note is due from AlarmB4 days ahead up to its own day, both included: with an alarm of 7, day
// 7 is due and day 8 is not. Past notes are not due, and an alarm of 0 still covers the day
// itself.
void tst_mainwindow::alarmRule_data()
{
    QTest::addColumn<int>("daysAhead");
    QTest::addColumn<int>("alarmB4");
    QTest::addColumn<bool>("due");
    QTest::newRow("in 5 days, alarm 7") << 5 << 7 << true;
    QTest::newRow("in 7 days, alarm 7") << 7 << 7 << true;
    QTest::newRow("in 8 days, alarm 7") << 8 << 7 << false;
    QTest::newRow("yesterday") << -1 << 7 << false;
    QTest::newRow("today, alarm 0") << 0 << 0 << true;
    QTest::newRow("today, alarm 30") << 0 << 30 << true;
}

void tst_mainwindow::alarmRule()
{
    QFETCH(int, daysAhead);
    QFETCH(int, alarmB4);
    QFETCH(bool, due);
    const QDate today(2026, 6, 15);
    QCOMPARE(mainwin::organiserAlarmDue(today, today.addDays(daysAhead), alarmB4), due);
}

// Both limits are excluded: a calibration is due from 89 days past to 29 days ahead, while 30
// ahead and 90 past fall outside.
void tst_mainwindow::calibrationRule_data()
{
    QTest::addColumn<int>("daysAhead");
    QTest::addColumn<bool>("due");
    QTest::newRow("29 ahead") << 29 << true;
    QTest::newRow("30 ahead") << 30 << false;
    QTest::newRow("today") << 0 << true;
    QTest::newRow("89 past") << -89 << true;
    QTest::newRow("90 past") << -90 << false;
}

void tst_mainwindow::calibrationRule()
{
    QFETCH(int, daysAhead);
    QFETCH(bool, due);
    const QDate today(2026, 6, 15);
    QCOMPARE(mainwin::calibrationDue(today, today.addDays(daysAhead)), due);
    // An instrument without a next date gives an invalid QDate and must not be reported.
    QVERIFY(!mainwin::calibrationDue(today, QDate()));
}

void tst_mainwindow::loadCleansLocksAndFillsPanel()
{
    Fixture f;
    session().LoginTimeText = "15/06/2026 10:29:12";
    session().WorkstationId = 1;
    // Both rows are from workstation 7, while the session runs on workstation 1. Loading clears
    // the locks by user, so the first goes although it came from elsewhere and the second, of user
    // 2, stays. The login window clears by workstation instead.
    f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-10 09:00:00', 7, 1, 3, 12)");
    f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-10 09:00:00', 7, 2, 3, 12)");
    f.exec("UPDATE UserRights SET mnuFileCorres=1 WHERE UserId=1");
    // Set to true beforehand, so that false below proves that the load wrote it: a right of 1 is
    // not enough for the correspondence, whereas 3 is.
    session().CorresEnabled = true;
    // No firstActivation() follows in this test: the locks, the panel texts and the correspondence
    // flag are the work of the constructor.
    mdiKVT w;
    QCOMPARE(w.windowTitle(), session().msgtxt);
    QCOMPARE(f.count("OnlineUsers", "UserId=1"), 1);
    // After clearing, the window registers itself with one row of its own, under screen -1.
    QCOMPARE(f.count("OnlineUsers", "UserId=1 AND ScreenId=-1 AND UserVal=3 AND SysId=1"), 1);
    QCOMPARE(f.count("OnlineUsers", "UserId=2"), 1);
    const QString name = f.scalar("SELECT UserName FROM user1 WHERE UserId=1").toString();
    QCOMPARE(w.panelLabel("lblUser")->text(), "User: " + name);
    QCOMPARE(w.panelLabel("lblLOGtime")->text(), QString("Logged In: 15/06/2026 10:29:12"));
    QCOMPARE(session().CorresEnabled, false);

    f.exec("UPDATE UserRights SET mnuFileCorres=3 WHERE UserId=1");
    // The flag is read when a window is built, so a second window is needed to see the changed
    // right.
    mdiKVT w2;
    QCOMPARE(session().CorresEnabled, true);
}

void tst_mainwindow::compactionAtLoad()
{
    Fixture f;
    // 45 days before the fixture's date, long enough ago for the load to call the compaction.
    f.exec("INSERT INTO Misc (LastCompactDB) VALUES ('2026-05-01')");
    bool compacted = true;
    // The lambda refers to the local flag, so the test can later switch the result to a failure
    // without installing the hook again.
    mainWindowHooks().autoCompact = [&] {
        // The window has no connection of its own yet: no screen -1 row.
        g_events << QString("compact:%1").arg(f.count("OnlineUsers"));
        return compacted;
    };
    {
        mdiKVT w;
        QCOMPARE(g_events, QStringList({"compact:0"}));
        QVERIFY(f.messages.contains("Don't Forget to Take the backup of your Database Frequently..."));
        QCOMPARE(f.messages.shown().last().text, QString(mainwin::BackupReminder));
        // A successful compaction stores today's date and brings the backup reminder.
        QVERIFY(f.scalar("SELECT LastCompactDB FROM Misc").toString().startsWith("2026-06-15"));
    }
    f.messages.clear();
    f.exec("UPDATE Misc SET LastCompactDB='2026-05-01'");
    // After a failed compaction there is no reminder and the old date stays, so the compaction is
    // still due at the next start.
    compacted = false;
    mdiKVT w;
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.scalar("SELECT LastCompactDB FROM Misc").toString(), QString("2026-05-01"));
}

void tst_mainwindow::manualCompaction()
{
    Fixture f;
    // A login row for this session, needed at the end to see that the exit can still write to the
    // database after the compaction.
    f.exec("INSERT INTO logs (id, userid, Dates) VALUES (3, 1, '2026-06-15 09:00:00')");
    session().LoginLogId = 3;
    int calls = 0;
    mainWindowHooks().manualCompact = [&](QWidget* p) {
        // The hook receives the main window, so that anything it shows can have it as parent.
        QCOMPARE(p, static_cast<QWidget*>(mdiKVT::instance()));
        ++calls;
    };
    mdiKVT w;
    w.firstActivation();
    QVERIFY(w.command("mnuCompDB")->isEnabled());
    QVERIFY(w.runCommand("mnuCompDB"));
    QCOMPARE(calls, 1);
    // The window took its connection again: the exit still records the logout.
    QVERIFY(w.close());
    QCOMPARE(f.scalar("SELECT OutTime FROM logs WHERE id=3").toString(), QString("2026-06-15 10:30:00"));

    // Without the right the command neither shows nor runs.
    f.exec("UPDATE UserRights SET mnuCompDB=0 WHERE UserId=1");
    mdiKVT w2;
    w2.firstActivation();
    QVERIFY(!w2.runCommand("mnuCompDB"));
    QCOMPARE(calls, 1);
}

void tst_mainwindow::closingRecordsLogoutAndBacksUp()
{
    Fixture f;
    ScreenRegistry::instance().add("mnuCustomer", dummy("mnuCustomer"));
    // Two login rows of the same user; LoginLogId points at the second. The first must keep its
    // empty OutTime, because the logout belongs to this session alone.
    f.exec("INSERT INTO logs (id, userid, Dates) VALUES (41, 1, '2026-06-15 09:00:00')");
    f.exec("INSERT INTO logs (id, userid, Dates) VALUES (42, 1, '2026-06-15 10:29:00')");
    session().LoginLogId = 42;
    // Records how many registered users are left when the backup starts; 0 shows that the window
    // had already removed its own row.
    mainWindowHooks().backupYearDatabase = [&] {
        g_events << QString("backup:%1").arg(f.count("OnlineUsers"));
    };
    mdiKVT w;
    w.show();
    w.firstActivation();
    QVERIFY(w.runCommand("mnuCustomer"));
    // Moved to the evening so that the logout time cannot be mistaken for the time of the load.
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(18, 5, 7)));
    g_events.clear();
    QVERIFY(w.close());
    // The screens close first; the backup comes last, after the unregistering.
    QCOMPARE(g_events, QStringList({"close:mnuCustomer", "backup:0"}));
    QCOMPARE(f.scalar("SELECT OutTime FROM logs WHERE id=42").toString(), QString("2026-06-15 18:05:07"));
    QVERIFY(f.scalar("SELECT OutTime FROM logs WHERE id=41").isNull());
}

void tst_mainwindow::exitLabel()
{
    Fixture f;
    f.exec("INSERT INTO logs (id, userid, Dates) VALUES (5, 1, '2026-06-15 09:00:00')");
    session().LoginLogId = 5;
    int backups = 0;
    mainWindowHooks().backupYearDatabase = [&] { ++backups; };
    mdiKVT w;
    w.show();
    // The label is clicked with real mouse events, so the window has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.firstActivation();
    QLabel* exit = w.panelLabel("lblExit");
    f.messages.answer(MsgAnswer::No);
    QTest::mouseClick(exit, Qt::LeftButton);
    const Message& m = f.messages.shown().last();
    QCOMPARE(m.text, QString("Do you want to Exit the VELTO Software?"));
    // No is the default button, so a careless Enter keeps the program open.
    QCOMPARE(m.defaultButton, MsgAnswer::No);
    QCOMPARE(m.icon, MsgIcon::Question);
    QCOMPARE(m.title, session().msgtxt);
    QVERIFY(w.isVisible());
    // After a No nothing of the exit may have begun: no backup and no logout time.
    QCOMPARE(backups, 0);
    QVERIFY(f.scalar("SELECT OutTime FROM logs WHERE id=5").isNull());

    f.messages.answer(MsgAnswer::Yes);
    // The same click with a Yes closes the window and goes through the whole exit, with one backup
    // and the logout time written.
    QTest::mouseClick(exit, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(backups, 1);
    QVERIFY(!f.scalar("SELECT OutTime FROM logs WHERE id=5").isNull());
}

void tst_mainwindow::panelLabelsPopTheirMenus()
{
    Fixture f;
    // With all rights at 0 the labels must still open their menus, since the right belongs to the
    // commands and not to the menu.
    setAllRights(f, 1, 0);
    registerEveryScreen();
    mdiKVT w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.firstActivation();
    const QList<QPair<QString, QString>> pairs = {
        {"lblMaster", "mnuMaster"}, {"lblProd", "mnuProduction"}, {"lblInventory", "mnuInventory_T"},
        {"lblSales", "mnusales"},   {"lblCash", "mnuTransAccounts"}, {"lblUtilities", "mnuUtil"},
    };
    for (const auto& p : pairs) {
        QMenu* m = w.menu(p.second);
        QVERIFY(!m->isVisible());
        QTest::mouseClick(w.panelLabel(p.first), Qt::LeftButton);
        // The menu may appear only after the click has been processed by the event loop, so its
        // visibility is polled.
        QTRY_VERIFY2(m->isVisible(), qPrintable(p.first));
        // An open popup takes the mouse, so it is closed before the next label is clicked.
        m->hide();
    }
    // The labels pop up the same menus: gated commands stay disabled there.
    QVERIFY(!w.command("mnuCustomer")->isEnabled());
    QVERIFY(w.menu("mnuMaster")->actions().contains(w.menu("mnuGeneral")->menuAction()));
    QCOMPARE(w.panelLabel("lblMaster")->text(), QString("                                 Master"));
}

void tst_mainwindow::selectList()
{
    Fixture f;
    mdiKVT w;
    w.firstActivation();
    // popupSel() receives just this widget, so the list has to be found among its children; the
    // object names are therefore set here.
    QWidget search;
    search.setObjectName("frmViewSearch");
    auto* list = new QListWidget(&search);
    list->setObjectName("lstFields");
    // The boxes are set before the signal is connected, so the first state is not recorded as a
    // change.
    for (const char* name : {"PartyName", "DcNo", "DcDate"})
        (new QListWidgetItem(name, list))->setCheckState(Qt::Unchecked);
    QStringList changes;
    QObject::connect(list, &QListWidget::itemChanged, [&](QListWidgetItem* item) {
        changes << item->text() + (item->checkState() == Qt::Checked ? "+" : "-");
    });
    w.popupSel(&search, QPoint(10, 10));
    // The commands are triggered after the menu is gone, so the window has to remember the list
    // beyond the popup.
    w.mnuSel->hide();

    list->item(1)->setCheckState(Qt::Checked);
    // The tick made by the test itself is dropped; what follows comes from the menu commands.
    changes.clear();
    // Each change reaches the screen, in list order; entries already ticked stay as they are.
    w.command("mnuSelAll")->trigger();
    // DcNo was ticked already and reports nothing. A second "select all" finds nothing to change
    // and adds no entry.
    QCOMPARE(changes, (QStringList{"PartyName+", "DcDate+"}));
    w.command("mnuSelAll")->trigger();
    QCOMPARE(changes.size(), 2);
    w.command("mnuSelNone")->trigger();
    // The first two entries are from "select all"; from there on each of the three items reports
    // that its tick was taken away.
    QCOMPARE(changes.mid(2), (QStringList{"PartyName-", "DcNo-", "DcDate-"}));
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
}

void tst_mainwindow::zorder()
{
    Fixture f;
    mdiKVT w;
    w.firstActivation();
    // Builds a screen with three lists in a known order. The owner deletes it, so the test keeps
    // no screens itself.
    auto makeScreen = [](const QString& name, QWidget* owner) {
        auto* s = new QWidget(owner);
        s->setObjectName(name);
        for (const char* n : {"lstProduct", "lstItemCode", "other"}) {
            auto* l = new QListWidget(s);
            l->setObjectName(n);
        }
        return s;
    };
    QWidget holder;
    // The challan screen moves its product list while that is visible.
    QWidget* dc = makeScreen("frmDC", &holder);
    auto* product = dc->findChild<QWidget*>("lstProduct");
    auto* itemCode = dc->findChild<QWidget*>("lstItemCode");
    // Qt keeps the children of a widget in stacking order: raise() moves one to the end of the
    // list and lower() to its start. The last child is therefore the one in front.
    auto last = [](QWidget* s) { return s->children().last(); };
    w.popupZorder(dc, QPoint(5, 5));
    w.mnuZorder->hide();
    w.command("mnuFront")->trigger();
    QCOMPARE(last(dc), product);
    w.command("mnuBack")->trigger();
    QCOMPARE(dc->children().first(), product);
    // The holder is never shown, so what counts is whether the list was hidden explicitly. Once it
    // is, the command falls back to lstItemCode.
    product->hide();
    w.command("mnuFront")->trigger();
    QCOMPARE(last(dc), itemCode);

    // The name is compared without regard to letter case.
    QWidget* dcOut = makeScreen("FRMDCOUTGOING", &holder);
    w.popupZorder(dcOut, QPoint(5, 5));
    w.mnuZorder->hide();
    w.command("mnuFront")->trigger();
    QCOMPARE(last(dcOut), dcOut->findChild<QWidget*>("lstProduct"));

    // The enquiry screen raises the menu, but nothing moves.
    QWidget* enq = makeScreen("frmEnquiry", &holder);
    // A copy of the order, compared after both commands.
    const QObjectList before = enq->children();
    w.popupZorder(enq, QPoint(5, 5));
    w.mnuZorder->hide();
    w.command("mnuFront")->trigger();
    w.command("mnuBack")->trigger();
    QCOMPARE(enq->children(), before);
}

void tst_mainwindow::zorderOnTheDocumentScreens_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("shown");  // the pick lists shown; the first is right-clicked
    QTest::addColumn<QString>("moved");
    QTest::newRow("issue note, code list shown") << "mnuStkIssueBill" << QStringList{"lstItemCode", "lstItemName"} << "lstItemCode";
    QTest::newRow("issue note, name list alone") << "mnuStkIssueBill" << QStringList{"lstItemName"} << "lstItemName";
    QTest::newRow("general credit note") << "mnuSCNGen" << QStringList{"lstItemCode"} << "lstItemCode";
    QTest::newRow("transfer, name list alone") << "mnuStoreInterTrans" << QStringList{"lstItemName"} << "lstItemName";
    // The item list is clicked here but the product list moves: the choice depends on which lists
    // are shown, not on the one under the mouse. The next row shows the item list moving when it
    // is alone.
    QTest::newRow("challan, product list shown") << "mnuMfgDc" << QStringList{"lstItemCode", "lstProduct"} << "lstProduct";
    QTest::newRow("challan, item list alone") << "mnuMfgDc" << QStringList{"lstItemCode"} << "lstItemCode";
    QTest::newRow("labour DC outwards") << "mnuLabDcOut" << QStringList{"lstProduct", "lstItemCode"} << "lstProduct";
    QTest::newRow("goods received note, code list") << "mnuPurchBills" << QStringList{"lstItemName"} << "lstItemName";
}

// A right click on a document screen's item list inside the main window raises the
// main window's "&Bring to Front" / "&Send to Back" menu, whose commands move that
// screen's list in front of the screen's other controls or behind them.
void tst_mainwindow::zorderOnTheDocumentScreens()
{
    QFETCH(QString, command);
    QFETCH(QStringList, shown);
    QFETCH(QString, moved);
    Fixture f;
    // The helper opens the screen inside a main window and hands it to this function; its result
    // says whether the screen was opened at all.
    const bool opened = test::screenshotInMainWindow(f, command, "zorder.png", [&](QWidget* screen) {
        const QStringList all = {"lstItemCode", "lstItemName", "lstProduct"};
        for (const QString& name : all)
            if (auto* l = screen->findChild<QListWidget*>(name))
                l->setVisible(shown.contains(name));
        auto* clicked = screen->findChild<QListWidget*>(shown.first());
        auto* list = screen->findChild<QListWidget*>(moved);
        // A failing check inside the function leaves just the function, so the pointers are tested
        // here before they are used below.
        QVERIFY(clicked && list && clicked->isVisible());
        // The right button pressed on the list (which takes the focus, so the menu
        // gives it back to the list), then the menu the press asks for.
        auto choose = [&](int command) {
            const QPoint at(5, 5);
            QTest::mousePress(clicked->viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent ev(QContextMenuEvent::Mouse, at, clicked->viewport()->mapToGlobal(at));
            QApplication::sendEvent(clicked->viewport(), &ev);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY2(menu, "no menu on the right click");
            QCOMPARE(menu->actions().at(command)->text(), QString(command == 0 ? "&Bring to Front" : "&Send to Back"));
            // The menu is closed first and the command triggered afterwards, so the popup does not
            // stay open over the next right click.
            menu->hide();
            menu->actions().at(command)->trigger();
        };
        // The list may sit in a frame within the screen. The order is that of its direct parent,
        // so the checks look there.
        QWidget* owner = list->parentWidget();
        // Back comes before front, so that the second command has to bring the list all the way
        // from the first place to the last, wherever it stood at the start.
        choose(1);
        // A failed check in choose() returns from choose() alone; without this test the function
        // would carry on after a missing menu.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(owner->children().first(), list);
        choose(0);
        QCOMPARE(owner->children().last(), list);
    });
    QVERIFY(opened);
}

void tst_mainwindow::screenshot()
{
    Fixture f;
    session().LoginTimeText = "15/06/2026 10:29:12";
    session().msgtxt = "VELTO - Precision Components Pvt. Ltd.";
    registerEveryScreen();
    mdiKVT w;
    // A maximised window would ignore the size asked for next, so its state is set to normal first
    // and the picture comes out at 1280 by 800.
    w.setWindowState(Qt::WindowNoState);
    w.resize(1280, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.firstActivation();
    QVERIFY(test::savedPicture(&w, "mainwindow.png"));
}

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
