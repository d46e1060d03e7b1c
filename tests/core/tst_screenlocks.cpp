// Screen locks between two workstations sharing one year database.
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>
#include <QtTest>

using namespace velto;

namespace {

constexpr int Screen = 5;
const QString Title = QStringLiteral("VELTO Test Co");

// Two workstations: WS-ONE (SysId 1) with admin (user 1), WS-TWO (SysId 2) with ravi (user 2).
// Each has its own clsProd; the session is switched to the workstation that acts.
struct TwoDesks {
    test::Fixture& f;
    clsProd one, two;

    explicit TwoDesks(test::Fixture& fixture) : f(fixture)
    {
        f.exec("BEGIN");
        f.exec("DELETE FROM OnlineUsers");
        f.exec("DELETE FROM ImpSystems");
        f.exec("DELETE FROM user1 WHERE UserId = 2");
        f.exec("INSERT INTO ImpSystems (SysId, SysDateT, SysName, SysIP) VALUES (1, '2026-04-01 09:00:00', 'WS-ONE', '192.0.2.10')");
        f.exec("INSERT INTO ImpSystems (SysId, SysDateT, SysName, SysIP) VALUES (2, '2026-04-01 09:00:00', 'WS-TWO', '192.0.2.11')");
        f.exec("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (2, 'ravi', 'x')");
        f.exec("COMMIT");
        f.messages.clear();
        session().msgtxt = Title;
        QVERIFY(one.Get_Connection());
        QVERIFY(two.Get_Connection());
    }
    clsProd& at(int ws, const QDateTime& when = QDateTime())
    {
        session().WorkstationId = ws;
        session().CurrentUserId = ws;
        if (when.isValid())
            Clock::set(when);
        return ws == 1 ? one : two;
    }
};

QDateTime t(const QString& iso) { return QDateTime::fromString(iso, "yyyy-MM-dd HH:mm:ss"); }

} // namespace

// One year database serves every case; each case starts from an empty register.
class TestScreenLocks : public QObject {
    Q_OBJECT
    std::unique_ptr<test::Fixture> m_f;

private slots:
    void initTestCase() { m_f = std::make_unique<test::Fixture>(); }
    void cleanupTestCase() { m_f.reset(); }
    void aloneKeepsRights();
    void saveCheck_data();
    void saveCheck();
    void secondDropsToViewAndNamesTheFirst();
    void unlockRefusesTheNextSave();
    void unregisterAndClearTouchOnlyTheirRows();
    void deletedHolderShowsEmptyNames();
    void unreadableRegisterOpensViewOnly();
    void unreadableRegisterRefusesWithoutBlame_data();
    void unreadableRegisterRefusesWithoutBlame();
};

void TestScreenLocks::aloneKeepsRights()
{
    TwoDesks d(*m_f);
    clsProd& a = d.at(1, t("2026-06-15 10:00:00"));
    a.Register_User_Log(Screen, 7);
    QCOMPARE(d.f.count("OnlineUsers", "SysId = 1 AND UserId = 1 AND UserVal = 7 AND ScreenId = ? AND DateT = ?",
                       {Screen, "2026-06-15 10:00:00"}),
             1);
    QCOMPARE(a.Fix_userVal_ReadOnly_if_screen_already_exist(Screen, 7), 7);
    QVERIFY(!a.Chk_More_Users_In_Screen(Screen));
    QVERIFY(d.f.messages.shown().isEmpty());
}

// The other workstation's registration (time, rights value, screen, workstation)
// against the own one at `own`: is the own Save refused?
void TestScreenLocks::saveCheck_data()
{
    QTest::addColumn<QDateTime>("other");
    QTest::addColumn<int>("otherRights");
    QTest::addColumn<int>("otherScreen");
    QTest::addColumn<int>("otherDesk");
    QTest::addColumn<QDateTime>("own");
    QTest::addColumn<bool>("refused");
    const QDateTime ten = t("2026-06-15 10:00:00");
    QTest::newRow("other later") << t("2026-06-15 10:00:01") << 3 << Screen << 2 << ten << false;
    QTest::newRow("other earlier") << t("2026-06-15 09:59:59") << 3 << Screen << 2 << ten << true;
    QTest::newRow("same second") << ten << 12 << Screen << 2 << ten << true;
    QTest::newRow("own 31 Mar 23:58, other 1 Apr 00:01")
        << t("2027-04-01 00:01:00") << 3 << Screen << 2 << t("2027-03-31 23:58:00") << false;
    QTest::newRow("own 1 Apr 00:01, other 31 Mar 23:58")
        << t("2027-03-31 23:58:00") << 3 << Screen << 2 << t("2027-04-01 00:01:00") << true;
    QTest::newRow("view-only other earlier") << t("2026-06-15 09:00:00") << 1 << Screen << 2 << ten << false;
    QTest::newRow("main window row earlier") << t("2026-06-15 09:00:00") << 3 << -1 << 2 << ten << false;
    QTest::newRow("other screen earlier") << t("2026-06-15 09:00:00") << 3 << Screen + 1 << 2 << ten << false;
    QTest::newRow("same workstation earlier") << t("2026-06-15 09:00:00") << 3 << Screen << 1 << ten << false;
}

void TestScreenLocks::saveCheck()
{
    QFETCH(QDateTime, other);
    QFETCH(int, otherRights);
    QFETCH(int, otherScreen);
    QFETCH(int, otherDesk);
    QFETCH(QDateTime, own);
    QFETCH(bool, refused);
    TwoDesks d(*m_f);
    if (otherDesk == 1) {
        // Another screen of the same workstation, under another user.
        d.f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES (?, 1, 2, ?, ?)",
                 {other.toString("yyyy-MM-dd HH:mm:ss"), otherRights, otherScreen});
    } else {
        d.at(2, other).Register_User_Log(otherScreen, otherRights);
    }
    d.at(1, own).Register_User_Log(Screen, 3);
    QCOMPARE(d.at(1).Chk_More_Users_In_Screen(Screen), refused);
    QCOMPARE(d.f.messages.shown().size(), refused ? 1 : 0);
    if (refused) {
        const Message& m = d.f.messages.shown().last();
        QCOMPARE(m.title, Title);
        QCOMPARE(m.icon, MsgIcon::Critical);
        QCOMPARE(m.text, QStringLiteral("This Screen was already opened by \nUser Name : ravi\nSystem Name : WS-TWO\n"
                                        "Date / Time : %1\nUr Screen Log Date / Time : %2")
                             .arg(QLocale::c().toString(other, "dd/MM/yyyy hh:mm:ss AP"),
                                  QLocale::c().toString(own, "dd/MM/yyyy hh:mm:ss AP")));
    }
}

void TestScreenLocks::secondDropsToViewAndNamesTheFirst()
{
    TwoDesks d(*m_f);
    d.at(1, t("2026-06-15 10:00:00")).Register_User_Log(Screen, 3);
    QCOMPARE(d.one.Fix_userVal_ReadOnly_if_screen_already_exist(Screen, 3), 3);

    clsProd& b = d.at(2, t("2026-06-15 14:05:09"));
    b.Register_User_Log(Screen + 1, 12);  // another screen of B's, open before
    b.Register_User_Log(Screen, 12);
    QCOMPARE(b.Fix_userVal_ReadOnly_if_screen_already_exist(Screen, 12), 1);
    QCOMPARE(d.f.messages.shown().size(), 1);
    QCOMPARE(d.f.messages.shown().last().title, Title);
    QCOMPARE(d.f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(d.f.messages.lastText(),
             QStringLiteral("This Screen was already opened by\nUser Name : admin\nSystem Name : WS-ONE\n"
                            "Date / Time : 15/06/2026 10:00:00 AM\nSo U can't Save or Modify or Delete any record"));
    // B's row of this screen now says it only views; its other screen keeps its rights.
    QCOMPARE(d.f.rows("SELECT ScreenId || ':' || UserVal FROM OnlineUsers WHERE SysId = 2 ORDER BY Id"),
             QStringList({QString("%1:12").arg(Screen + 1), QString("%1:1").arg(Screen)}));

    // The first goes on saving; the second, had it kept its buttons, is refused.
    QVERIFY(!d.at(1).Chk_More_Users_In_Screen(Screen));
    QVERIFY(d.at(2).Chk_More_Users_In_Screen(Screen));
    QVERIFY(d.f.messages.lastText().contains("System Name : WS-ONE\nDate / Time : 15/06/2026 10:00:00 AM\n"
                                             "Ur Screen Log Date / Time : 15/06/2026 02:05:09 PM"));

    // A closes and reopens while B still views: B, who cannot write, keeps nobody out.
    d.f.messages.clear();
    d.at(1).UnRegister_User_Log(Screen);
    d.at(1, t("2026-06-15 15:00:00")).Register_User_Log(Screen, 3);
    QCOMPARE(d.one.Fix_userVal_ReadOnly_if_screen_already_exist(Screen, 3), 3);
    QVERIFY(!d.at(1).Chk_More_Users_In_Screen(Screen));
    QVERIFY(d.f.messages.shown().isEmpty());

    // Between two writers the lock stays: B reopens after A and drops again.
    d.at(2).UnRegister_User_Log(Screen);
    d.at(2, t("2026-06-15 15:30:00")).Register_User_Log(Screen, 12);
    QCOMPARE(b.Fix_userVal_ReadOnly_if_screen_already_exist(Screen, 12), 1);
    QVERIFY(d.f.messages.lastText().contains("User Name : admin\nSystem Name : WS-ONE\nDate / Time : 15/06/2026 03:00:00 PM"));
}

void TestScreenLocks::unlockRefusesTheNextSave()
{
    TwoDesks d(*m_f);
    d.at(1, t("2026-06-15 10:00:00")).Register_User_Log(Screen, 3);
    QVERIFY(!d.one.Chk_More_Users_In_Screen(Screen));
    // The administrator's Unlock of admin on WS-ONE.
    d.f.exec("DELETE FROM OnlineUsers WHERE UserId = 1 AND SysId = 1");
    QVERIFY(d.at(1).Chk_More_Users_In_Screen(Screen));
    QCOMPARE(d.f.messages.lastText(), QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"));
    QCOMPARE(d.f.messages.shown().last().title, Title);
    QCOMPARE(d.f.messages.shown().last().icon, MsgIcon::Critical);
    // Another user's rows on the same workstation are not the own row.
    d.f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-15 10:00:00', 1, 2, 3, ?)",
             {Screen});
    QVERIFY(d.at(1).Chk_More_Users_In_Screen(Screen));
}

void TestScreenLocks::unregisterAndClearTouchOnlyTheirRows()
{
    TwoDesks d(*m_f);
    d.at(1, t("2026-06-15 10:00:00")).Register_User_Log(-1, 3);
    d.one.Register_User_Log(Screen, 3);
    d.one.Register_User_Log(Screen + 1, 3);
    d.at(2).Register_User_Log(Screen, 3);

    d.at(1).UnRegister_User_Log(Screen);
    QCOMPARE(d.f.count("OnlineUsers", "SysId = 1"), 2);
    QCOMPARE(d.f.count("OnlineUsers", "SysId = 2 AND ScreenId = ?", {Screen}), 1);

    d.at(1).Clear_Scr_Log_For_SysId();
    QCOMPARE(d.f.count("OnlineUsers", "SysId = 1"), 0);
    QCOMPARE(d.f.count("OnlineUsers", "SysId = 2"), 1);
    QVERIFY(d.f.messages.shown().isEmpty());
    QCOMPARE(d.f.count("errlog"), 0);
}

void TestScreenLocks::deletedHolderShowsEmptyNames()
{
    TwoDesks d(*m_f);
    d.at(2, t("2026-06-15 09:00:00")).Register_User_Log(Screen, 3);
    d.f.exec("DELETE FROM user1 WHERE UserId = 2");
    d.f.exec("DELETE FROM ImpSystems WHERE SysId = 2");
    clsProd& a = d.at(1, t("2026-06-15 10:00:00"));
    a.Register_User_Log(Screen, 3);
    QCOMPARE(a.Fix_userVal_ReadOnly_if_screen_already_exist(Screen, 3), 1);
    QVERIFY(d.f.messages.lastText().startsWith("This Screen was already opened by\nUser Name : \nSystem Name : \n"));
    QVERIFY(a.Chk_More_Users_In_Screen(Screen));
    QVERIFY(d.f.messages.lastText().startsWith("This Screen was already opened by \nUser Name : \nSystem Name : \n"));
}

// When the register cannot be read, nobody can tell whether another workstation
// writes on the screen: it opens for viewing only, and the failure is logged.
void TestScreenLocks::unreadableRegisterOpensViewOnly()
{
    TwoDesks d(*m_f);
    clsProd& a = d.at(1, t("2026-06-15 10:00:00"));
    a.Register_User_Log(Screen, 12);
    const int logged = d.f.count("errlog");
    d.f.exec("ALTER TABLE OnlineUsers RENAME TO OnlineUsersAside");
    const int value = a.Fix_userVal_ReadOnly_if_screen_already_exist(Screen, 12);
    d.f.exec("ALTER TABLE OnlineUsersAside RENAME TO OnlineUsers");
    QCOMPARE(value, 1);
    QCOMPARE(d.f.count("errlog", "ErrText LIKE '%From ClsProd%'"), logged + 1);
}

// A check that cannot read the register refuses the action and says why as it is:
// the database held by another workstation past the busy wait is told as busy (the
// one sentence), a failed read of the other holders in the database's own words;
// neither reads as a log deleted by the administrator, nor lets the action through.
// Once the register reads again the same check passes.
void TestScreenLocks::unreadableRegisterRefusesWithoutBlame_data()
{
    QTest::addColumn<bool>("held");  // else the other holders' rows cannot be read
    QTest::newRow("database held by another workstation") << true;
    QTest::newRow("other holders unreadable") << false;
}

void TestScreenLocks::unreadableRegisterRefusesWithoutBlame()
{
    QFETCH(bool, held);
    TwoDesks d(*m_f);
    d.at(2, t("2026-06-15 11:00:00")).Register_User_Log(Screen, 3);  // registered later: no bar
    clsProd& a = d.at(1, t("2026-06-15 10:00:00"));
    a.Register_User_Log(Screen, 3);
    QVERIFY(!a.Chk_More_Users_In_Screen(Screen));
    const int logged = d.f.count("errlog");

    QSqlDatabase other = d.f.open();
    if (held) {
        QVERIFY(QSqlQuery(a.dbconnection).exec("PRAGMA busy_timeout = 50"));
        QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
    } else {
        // Reading the rights value of desk 2's row fails; the own row reads as ever.
        d.f.exec("ALTER TABLE OnlineUsers RENAME TO OnlineUsersAside");
        d.f.exec("CREATE VIEW OnlineUsers AS SELECT Id, DateT, SysId, UserId, ScreenId, "
                 "CASE WHEN SysId = 2 THEN abs(-9223372036854775807 - 1) ELSE UserVal END AS UserVal "
                 "FROM OnlineUsersAside");
    }
    d.f.messages.clear();
    const bool refused = a.Chk_More_Users_In_Screen(Screen);
    if (held) {
        QVERIFY(QSqlQuery(other).exec("COMMIT"));
    } else {
        d.f.exec("DROP VIEW OnlineUsers");
        d.f.exec("ALTER TABLE OnlineUsersAside RENAME TO OnlineUsers");
    }
    QVERIFY(refused);
    QCOMPARE(d.f.messages.shown().size(), 1);
    const Message& m = d.f.messages.shown().first();
    QCOMPARE(m.title, QStringLiteral("VELTO"));
    QCOMPARE(m.icon, MsgIcon::Critical);
    if (held)
        QCOMPARE(m.text, busyMessage());
    else
        QVERIFY2(m.text.contains("integer overflow"), qPrintable(m.text));

    d.f.messages.clear();
    QVERIFY(!a.Chk_More_Users_In_Screen(Screen));
    QVERIFY(d.f.messages.shown().isEmpty());
    QCOMPARE(d.f.count("OnlineUsers"), 2);
    if (!held) {
        QCOMPARE(d.f.count("errlog"), logged + 1);
        QCOMPARE(d.f.count("errlog", "ErrText LIKE '%integer overflow%From ClsProd'"), 1);
    }
}

QTEST_MAIN(TestScreenLocks)
#include "tst_screenlocks.moc"
