// The user-status screen and the user-screens view with its Unlock.
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/admin/screens/frmviewimpsys.h"
#include "core/admin/screens/frmviewuserscreens.h"
#include "core/platform/messages.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace velto;

namespace {

// The session takes this text as its message title, so a box titled otherwise was not raised
// through the session's setting.
const QString Title = QStringLiteral("VELTO Test Co");
const QString Refused = QStringLiteral("You have no rights to release the log of a User!!! Contact your administrator!!!");

// Three workstations (WS-THREE shares WS-TWO's address), the admin (1) on WS-ONE,
// ravi (2) on WS-TWO and WS-THREE, o'brien (3) on WS-TWO.
struct Office {
    // Being a member, the fixture is complete before the constructor body runs. It also records
    // the messages shown and hands out the prepared answers. Tests declare their Office before any
    // form, so the form is destroyed first, while the fixture still stands.
    test::Fixture f;
    Office()
    {
        session().msgtxt = Title;  // after the fixture, which starts a fresh session
        // The status screen registers itself under this workstation, which is why its own row is
        // looked for with SysId = 1.
        session().WorkstationId = 1;
        f.exec("INSERT INTO ImpSystems (SysId, SysDateT, SysName, SysIP) VALUES (1, '2026-04-01 09:00:00', 'WS-ONE', '192.0.2.10')");
        f.exec("INSERT INTO ImpSystems (SysId, SysDateT, SysName, SysIP) VALUES (2, '2026-04-02 09:00:00', 'WS-TWO', '192.0.2.11')");
        f.exec("INSERT INTO ImpSystems (SysId, SysDateT, SysName, SysIP) VALUES (3, '2026-04-03 09:00:00', 'WS-THREE', '192.0.2.11')");
        f.exec("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (2, 'ravi', 'x')");
        // The doubled quote is SQL's escape: the stored name is o'brien, which has to come through
        // queries, grid and message unchanged.
        f.exec("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (3, 'o''brien', 'x')");
        // Screen ids of this test's own, in place of the seeded catalogue.
        f.exec("DELETE FROM ViewRights");
        // The user-screens grid shows Topic and SubTopic joined by a hyphen, so 901 reads
        // "Masters-Customer". 903 is the id the status screen registers under.
        f.exec("INSERT INTO ViewRights (SlNo, frmname, Topic, SubTopic) VALUES (901, 'frmCustomer', 'Masters', 'Customer')");
        f.exec("INSERT INTO ViewRights (SlNo, frmname, Topic, SubTopic) VALUES (902, 'frmItem', 'Masters', 'Item')");
        f.exec("INSERT INTO ViewRights (SlNo, frmname, Topic, SubTopic) VALUES (903, 'frmViewImpSys', 'Users', 'User Status')");
        // Seven rows over four workstation and user pairs: three for ravi on WS-TWO, one for
        // o'brien there, two for ravi on WS-THREE and one for the admin. The totals in the tests
        // are worked out from these.
        reg(2, 2, -1, "2026-06-15 08:00:00");
        reg(2, 2, 901, "2026-06-15 08:05:00");
        reg(2, 2, 902, "2026-06-15 08:10:00");
        reg(2, 3, -1, "2026-06-15 08:20:00");
        reg(3, 2, 901, "2026-06-15 08:25:00");
        reg(3, 2, -1, "2026-06-15 08:30:00");
        reg(1, 1, -1, "2026-06-15 09:00:00");
    }
    // The workstation comes before the user here, the reverse of the frmViewUserScreens
    // constructor. UserVal is 7 in each row, so a search for UserVal = 1 cannot match a row
    // written here.
    void reg(int sys, int user, int screen, const char* when)
    {
        f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES (?, ?, ?, 7, ?)",
               {QString::fromLatin1(when), sys, user, screen});
    }
    // An UPDATE only: it relies on the fixture having a UserRights row for user 1, as without one
    // nothing would change. Call it before the form is loaded or activated.
    void setRight(int value) { f.exec("UPDATE UserRights SET mnuUserStatus = ? WHERE UserId = 1", {value}); }
};

// A cell without an item gives an empty string, so the list is as long as the grid is wide and can
// be compared by position.
QStringList rowTexts(const QTableWidget* g, int row)
{
    QStringList out;
    for (int c = 0; c < g->columnCount(); ++c)
        out << (g->item(row, c) ? g->item(row, c)->text() : QString());
    return out;
}

// Finds a line by user and workstation name, since the address is shared by two workstations. Both
// cells must exist in each row passed. The result is the grid row that onlineUserId, onlineSysId
// and openUserScreens take, or -1 when the pair is not listed.
int rowOf(const QTableWidget* g, const QString& user, const QString& system)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 2)->text() == user && g->item(r, 3)->text() == system)
            return r;
    return -1;
}

} // namespace

// Each test builds its own Office, so counts are absolute and no test depends on another. Some go
// the clerk's way, through the status screen into the modal user screens; the others build the
// user-screens dialog directly and call its handler.
class TestUserStatus : public QObject {
    Q_OBJECT
private slots:
    void statusListsSystemsAndLatestRegistrations();
    void userScreensListTheClickedUsersScreens();
    void unlockDeletesOnlyTheClickedUserOnThatWorkstation();
    void unlockAnsweredNoKeepsEverything();
    void unlockNeedsRightAboveOne_data();
    void unlockNeedsRightAboveOne();
    void statusNeedsTheRightToOpen();
};

void TestUserStatus::statusListsSystemsAndLatestRegistrations()
{
    Office o;
    frmViewImpSys frm;
    // load() both fills the grids and registers the screen, so the grids and the 903 row can be
    // checked only after it.
    QVERIFY(frm.load());
    QCOMPARE(frm.objectName(), QStringLiteral("frmViewImpSys"));
    QCOMPARE(frm.cmdOk->text(), QStringLiteral("&Close"));
    // Its own registration, rights value 1.
    QCOMPARE(o.f.count("OnlineUsers", "SysId = 1 AND UserId = 1 AND ScreenId = 903 AND UserVal = 1"), 1);

    QCOMPARE(frm.msflex->rowCount(), 3);
    QCOMPARE(rowTexts(frm.msflex, 0),
             (QStringList{"1", "01/04/2026 09:00:00 AM", "WS-ONE", "192.0.2.10"}));
    QCOMPARE(frm.msflex->item(2, 2)->text(), QStringLiteral("WS-THREE"));

    // One row per workstation and user: ravi twice (two workstations), o'brien on WS-TWO, the admin.
    QCOMPARE(frm.msflexOnline->rowCount(), 4);
    // The row is looked up because the order of the online grid is not part of what is tested.
    const int ravi = rowOf(frm.msflexOnline, "ravi", "WS-TWO");
    QVERIFY(ravi >= 0);
    // mid(1) drops the serial number, which depends on that order. Of ravi's three times on
    // WS-TWO, 08:00, 08:05 and 08:10, the latest is shown.
    QCOMPARE(rowTexts(frm.msflexOnline, ravi).mid(1),
             (QStringList{"15/06/2026 08:10:00 AM", "ravi", "WS-TWO", "192.0.2.11"}));
    QCOMPARE(frm.onlineUserId(ravi), 2);
    QCOMPARE(frm.onlineSysId(ravi), 2);
    QVERIFY(rowOf(frm.msflexOnline, "ravi", "WS-THREE") >= 0);
    QVERIFY(rowOf(frm.msflexOnline, "o'brien", "WS-TWO") >= 0);
    QCOMPARE(frm.msflexOnline->item(0, 0)->text(), QStringLiteral("1"));
    QCOMPARE(frm.msflexOnline->item(3, 0)->text(), QStringLiteral("4"));

    // Closing the form must take back the registration that load() made.
    frm.close();
    QCOMPARE(o.f.count("OnlineUsers", "ScreenId = 903"), 0);
    QVERIFY(o.f.messages.shown().isEmpty());
}

void TestUserStatus::userScreensListTheClickedUsersScreens()
{
    Office o;
    frmViewImpSys frm;
    QVERIFY(frm.load());
    const int ravi = rowOf(frm.msflexOnline, "ravi", "WS-TWO");

    QStringList labels, screens;
    bool unlockEnabled = false;
    // openUserScreens does not return until the dialog closes, so the work on the dialog is queued
    // first and runs inside the dialog's own event loop. The values are copied to locals, as the
    // dialog is not touched after the call returns.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<frmViewUserScreens*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        labels = {dlg->lblUserName->text(), dlg->lblSysName->text(), dlg->lblSysIp->text()};
        for (int r = 0; r < dlg->msflex->rowCount(); ++r)
            screens << rowTexts(dlg->msflex, r).join('|');
        unlockEnabled = dlg->cmdRelase->isEnabled();
        // Ends the modal loop; without it openUserScreens would not return.
        dlg->cmdExit->click();
    });
    frm.openUserScreens(ravi);

    QCOMPARE(labels, (QStringList{"ravi", "WS-TWO", "192.0.2.11"}));
    // The main window's row (-1) is left out.
    QCOMPARE(screens, (QStringList{"1|15/06/2026 08:05:00 AM|Masters-Customer", "2|15/06/2026 08:10:00 AM|Masters-Item"}));
    QVERIFY(unlockEnabled);
    // The seven seeded rows and the status screen's own one.
    QCOMPARE(o.f.count("OnlineUsers"), 8);  // Close deletes nothing
}

// WS-THREE shares WS-TWO's address and ravi works on both: only the clicked pair goes.
void TestUserStatus::unlockDeletesOnlyTheClickedUserOnThatWorkstation()
{
    Office o;
    frmViewImpSys frm;
    QVERIFY(frm.load());
    const int ravi = rowOf(frm.msflexOnline, "ravi", "WS-TWO");

    // The answer must be ready before the click, because the question is asked inside the click's
    // handler.
    o.f.messages.answer(MsgAnswer::Yes);
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<frmViewUserScreens*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        // Nothing presses Close here: after a Yes the dialog has to close by itself for
        // openUserScreens to return.
        dlg->cmdRelase->click();
    });
    frm.openUserScreens(ravi);

    QCOMPARE(o.f.messages.shown().size(), 1);
    QCOMPARE(o.f.messages.shown()[0].text, QStringLiteral("Are u sure to release the log for the User : ravi ?"));
    QCOMPARE(o.f.messages.shown()[0].title, Title);
    QCOMPARE(o.f.messages.shown()[0].icon, MsgIcon::Question);
    QCOMPARE(o.f.messages.shown()[0].buttons, MsgButtons::YesNo);

    // Three of the eight rows go. The five left are ravi's two on WS-THREE, o'brien's one, and the
    // admin's two: the main window and the status screen.
    QCOMPARE(o.f.count("OnlineUsers", "UserId = 2 AND SysId = 2"), 0);
    QCOMPARE(o.f.count("OnlineUsers", "UserId = 2 AND SysId = 3"), 2);
    QCOMPARE(o.f.count("OnlineUsers", "UserId = 3 AND SysId = 2"), 1);
    QCOMPARE(o.f.count("OnlineUsers", "UserId = 1"), 2);
    // The status screen was reloaded without that row.
    QCOMPARE(rowOf(frm.msflexOnline, "ravi", "WS-TWO"), -1);
    QCOMPARE(frm.msflexOnline->rowCount(), 3);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestUserStatus::unlockAnsweredNoKeepsEverything()
{
    Office o;
    // User id first, then workstation id: o'brien is 3 and WS-TWO is 2. With no status screen
    // open, the total stays at the seven seeded rows.
    frmViewUserScreens dlg(3, 2, "o'brien", "WS-TWO", "192.0.2.11");
    dlg.activate();
    o.f.messages.answer(MsgAnswer::No);
    dlg.cmdRelase_Click();
    QCOMPARE(o.f.messages.shown().size(), 1);
    QCOMPARE(o.f.messages.lastText(), QStringLiteral("Are u sure to release the log for the User : o'brien ?"));
    QCOMPARE(o.f.count("OnlineUsers"), 7);
}

// The handler itself checks the right: calling it directly with the button
// disabled still refuses.
void TestUserStatus::unlockNeedsRightAboveOne_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("allowed");
    // The line runs between 1 and 3 in these rows: a right of 1 lets the user look but not unlock.
    QTest::newRow("none") << 0 << false;
    QTest::newRow("view only") << 1 << false;
    QTest::newRow("view and new") << 3 << true;
    QTest::newRow("all") << 12 << true;
}

void TestUserStatus::unlockNeedsRightAboveOne()
{
    QFETCH(int, right);
    QFETCH(bool, allowed);
    Office o;
    o.setRight(right);
    frmViewUserScreens dlg(2, 2, "ravi", "WS-TWO", "192.0.2.11");
    dlg.activate();
    QCOMPARE(dlg.cmdRelase->isEnabled(), allowed);

    // Yes is prepared for the refused rows too, so it is the right, not the answer, that keeps the
    // log there.
    o.f.messages.answer(MsgAnswer::Yes);
    dlg.cmdRelase_Click();
    // Ravi has three rows on WS-TWO; removing them leaves 4 of 7.
    QCOMPARE(o.f.count("OnlineUsers", "UserId = 2 AND SysId = 2"), allowed ? 0 : 3);
    QCOMPARE(o.f.count("OnlineUsers"), allowed ? 4 : 7);
    // One message either way: the question when allowed, the refusal in its place when not.
    QCOMPARE(o.f.messages.shown().size(), 1);
    if (!allowed) {
        QCOMPARE(o.f.messages.shown()[0].text, Refused);
        QCOMPARE(o.f.messages.shown()[0].icon, MsgIcon::Critical);
    }
}

void TestUserStatus::statusNeedsTheRightToOpen()
{
    Office o;
    o.setRight(0);
    frmViewImpSys frm;
    QVERIFY(!frm.load());
    // A refused load must not leave a registration behind.
    QCOMPARE(o.f.count("OnlineUsers", "ScreenId = 903"), 0);
}

QTEST_MAIN(TestUserStatus)
#include "tst_userstatus.moc"
