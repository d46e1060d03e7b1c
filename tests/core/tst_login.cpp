// Start-up and login: the loading checks, the year choice, the user and password
// check, the days-since-last-use prompt and the login log.
#include "testsupport.h"

#include "catalog/catalog.h"
#include "core/admin/screens/frmlogin.h"
#include "core/admin/loginservice.h"
#include "core/platform/platform.h"
#include "core/admin/yearsetup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocalServer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;

namespace {

// Message box title shared by the refused logins in credentials() and by the clock check in
// clockBehindLastLoginEnds().
const QString kFailed = QStringLiteral("VELTO ERP LOGIN FAILED");

// Loads a login window as the program does, confirming the workstation's date
// unless the test scripted that answer itself.
std::unique_ptr<frmLogin> load(test::Fixture& f, bool* ended = nullptr)
{
    // A test that wants another answer queues it before calling load(); the Yes is added just when
    // nothing is waiting, so a queued No is not followed by a stray Yes that a later question
    // would take.
    if (f.messages.unanswered() == 0)
        f.messages.answer(MsgAnswer::Yes);
    // The session is shared by the whole process. Resetting it before the window is built means
    // that what a test reads afterwards, such as an empty LoginTimeText, comes from this load and
    // not from an earlier one.
    resetSession();
    auto w = std::make_unique<frmLogin>();
    // Form_Load() is called directly and returns false when the program is to end. The flag handed
    // back is its inverse, so ended == true means that loading stopped.
    const bool ok = w->Form_Load();
    if (ended)
        *ended = !ok;
    // A window whose load was refused is returned unshown; the tests of such loads look at the
    // messages and at f.programEnded instead.
    if (ok)
        w->show();
    return w;
}

// Sets both boxes from code and presses the button. No key events are sent, so names with blanks
// or quotes reach the login as written; the filtering of typed keys is tested apart, in
// userNameBoxTakesCapitalsOnly().
void typeLogin(frmLogin& w, const QString& user, const QString& password)
{
    w.cmbUserName->setEditText(user);
    w.txtPassword->setText(password);
    w.cmdLogin->click();
}

// Builds a log time at 09:00, counted back from the fixture's day: logDates(5) gives "2026-06-10
// 09:00:00". Even logDates(0) lies before the fixture's 10:30 clock, so it does not trip the check
// for a clock behind the last login.
QString logDates(int daysAgo)
{
    return QDateTime(QDate(2026, 6, 15).addDays(-daysAgo), QTime(9, 0)).toString("yyyy-MM-dd HH:mm:ss");
}

// Opens the start database under the fixed connection name "start-check". The caller has to let
// its copy go out of scope and then call removeDatabase() with that name.
QSqlDatabase openStart()
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "start-check");
    db.setDatabaseName(ProgramFolder::startDbPath());
    db.open();
    return db;
}

// Returns the first year of the marked row in DB_Years, for example 2026 for 2026-27, or 0 when no
// row is marked.
int markedYear()
{
    int y = 0;
    {
        // The inner block destroys the query and the database handle before removeDatabase() runs;
        // Qt warns that the connection is still in use if a handle outlives it.
        QSqlDatabase db = openStart();
        QSqlQuery q(db);
        q.exec("SELECT minYear FROM DB_Years WHERE CurrYear<>0");
        if (q.next())
            y = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase("start-check");
    return y;
}

} // namespace

// Each test builds its own Fixture and reads the outcome from the window, the session, the
// scripted messages and the database. A slot ending in _data feeds the slot of the same name,
// which Qt Test runs once per row, with init() and cleanup() around each run.
class TestLogin : public QObject {
    Q_OBJECT
private slots:
    // The lock belongs to the process and not to a window, so it is released on both sides of a
    // test; otherwise a lock left by one test could make a later load end as a second copy.
    void init() { InstanceLock::release(); }
    void cleanup() { InstanceLock::release(); }

    void loginOpensTheYearAndLeavesTheLoginState();
    void credentials_data();
    void credentials();
    void daysSinceLastUse_data();
    void daysSinceLastUse();
    void dateNotConfirmedAfterAGapEndsWithoutLogRow();
    void programEndsAtLoad_data();
    void programEndsAtLoad();
    void clockBehindLastLoginEnds();
    void earlierYear_data();
    void earlierYear();
    void pickingAYearMovesTheCurrentMark();
    void emptyYearListAdvisesAndRefuses();
    void userNameBoxTakesCapitalsOnly();
    void endKeyClosesTheWindow();
    void workstationRegistryAndStaleLocks();
    void loginLogKeepsTheLast500();
    void screenshot();
};

void TestLogin::loginOpensTheYearAndLeavesTheLoginState()
{
    test::Fixture f;
    // Two lock rows for the same user, differing in the workstation number alone, so that the
    // counts further down show which of the two the load removes.
    f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-14 10:00:00', 1, 1, 3, 5)");
    // A known workstation with an outdated name. The load has to find it again by its address,
    // keep number 1 and store the present name, WS-ONE.
    f.exec("INSERT INTO ImpSystems (SysId, SysName, SysIP, SysDateT) VALUES (1, 'OLD-NAME', '192.0.2.10', "
           "'2026-01-01 09:00:00')");
    f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-14 10:00:00', 2, 1, 3, 5)");
    auto w = load(f);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("VELTO - Login"));

    // The first question is the date, with its weekday.
    QCOMPARE(f.messages.shown().size(), 1);
    const Message& q = f.messages.shown().first();
    QCOMPARE(q.title, QStringLiteral("VELTO ERP SYSTEM DATE"));
    QCOMPARE(q.icon, MsgIcon::Question);
    QCOMPARE(q.text, QStringLiteral(" YOUR SYSTEM  DATE  IS  15/06/2026\n\nTODAY  is Monday"));

    QCOMPARE(w->cmbAccYears->currentText(), QStringLiteral("2026-27"));
    QCOMPARE(w->InitialYearDbName, QStringLiteral("DB2026_27.mdb"));
    QCOMPARE(session().YearDbName, QStringLiteral("DB2026_27.mdb"));
    QCOMPARE(session().WorkstationId, 1);
    QCOMPARE(session().WorkstationName, QStringLiteral("WS-ONE"));
    QCOMPARE(session().LoginTimeText, QStringLiteral("10:30:00 AM"));
    QCOMPARE(f.scalar("SELECT SysName FROM ImpSystems WHERE SysId=1").toString(), QStringLiteral("WS-ONE"));
    // Only this workstation's stale locks go.
    QCOMPARE(f.count("OnlineUsers", "SysId=1"), 0);
    QCOMPARE(f.count("OnlineUsers", "SysId=2"), 1);
    QCOMPARE(w->cmbUserName->findText(YearSetup::AdminName), 0);
    // The administrator heads the list, yet the box starts blank: the user has to be chosen or
    // typed.
    QVERIFY(w->cmbUserName->currentText().isEmpty());

    QSignalSpy spy(w.get(), &frmLogin::loggedIn);
    // The clock moves on between load and login, so the 10:31:05 in the log row proves that the
    // time is taken at login and not copied from the 10:30:00 kept in LoginTimeText.
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 31, 5)));
    typeLogin(*w, "admin", test::AdminPassword);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!w->isVisible());
    QCOMPARE(f.messages.shown().size(), 1);  // an empty log asks nothing more
    QCOMPARE(session().CurrentUserId, 1);
    QCOMPARE(session().LoginLogId, 1);
    QCOMPARE(f.scalar("SELECT Dates FROM logs WHERE id=1").toString(), QStringLiteral("2026-06-15 10:31:05"));
    QCOMPARE(f.scalar("SELECT userid FROM logs WHERE id=1").toInt(), 1);
    // OutTime stays null after a login; it is filled in when the main window closes.
    QVERIFY(f.scalar("SELECT OutTime FROM logs WHERE id=1").isNull());
    QCOMPARE(f.programEnded, 0);
}

// The name is matched without regard to letter case or surrounding blanks, while the password has
// to match exactly. An unknown name and a wrong password give different texts and different icons.
void TestLogin::credentials_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("text");  // empty: the login goes through
    QTest::addColumn<int>("icon");
    const QString pw = test::AdminPassword;
    const int stop = int(MsgIcon::Critical), excl = int(MsgIcon::Exclamation);
    // For rows that log in, the icon is not looked at, so 0 is just a filler.
    QTest::newRow("name in capitals") << "ADMIN" << pw << "" << 0;
    QTest::newRow("name with blanks around") << "  Admin " << pw << "" << 0;
    QTest::newRow("wrong password") << "admin" << "Secret#2" << " Invalid Password ..." << excl;
    QTest::newRow("password in other case") << "admin" << pw.toLower() << " Invalid Password ..." << excl;
    QTest::newRow("password with a trailing blank") << "admin" << pw + " " << " Invalid Password ..." << excl;
    QTest::newRow("password with a leading blank") << "admin" << " " + pw << " Invalid Password ..." << excl;
    QTest::newRow("empty password") << "admin" << "" << " Invalid Password ..." << excl;
    QTest::newRow("unknown user") << "nobody" << pw << "Not a Valid User... Sorry! " << stop;
    QTest::newRow("blank user") << "   " << pw << "Not a Valid User... Sorry! " << stop;
    // Pasted into a query as text, this name would make the condition true for a row; it has to be
    // treated as one plain, unknown name.
    QTest::newRow("quote in the name") << "admin' OR '1'='1" << pw << "Not a Valid User... Sorry! " << stop;
}

void TestLogin::credentials()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, text);
    QFETCH(int, icon);
    test::Fixture f;
    auto w = load(f);
    QSignalSpy spy(w.get(), &frmLogin::loggedIn);
    typeLogin(*w, user, password);
    // A successful login is checked and left here; the rest of the function deals with refusals.
    if (text.isEmpty()) {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(session().CurrentUserId, 1);
        QCOMPARE(f.count("logs"), 1);
        return;
    }
    QCOMPARE(spy.count(), 0);
    QVERIFY(w->isVisible());
    // The date question asked at load is still in the list, so the refusal is the last message and
    // not the first.
    const Message& m = f.messages.shown().last();
    QCOMPARE(m.text, text);
    QCOMPARE(m.title, kFailed);
    QCOMPARE(int(m.icon), icon);
    // A refusal leaves no trace: no log row, no current user, and the program stays open for
    // another try.
    QCOMPARE(f.count("logs"), 0);
    QCOMPARE(session().CurrentUserId, 0);
    QCOMPARE(f.programEnded, 0);
}

// Three wordings cover a range and are tested at both ends: 3 and 6, 7 and 10, 11 and 30 days. One
// day asks nothing, two days has a wording of its own, and 31 days shows the strongest one.
void TestLogin::daysSinceLastUse_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("prefix");  // empty: no question
    QTest::newRow("yesterday") << 1 << "";
    QTest::newRow("two days") << 2 << "Yesterday you have NOT USED this VELTO Software...\n\n";
    QTest::newRow("three days") << 3 << "Hey ! You have NOT USED this VELTO Software... for past 3 Days...\n\n";
    QTest::newRow("six days") << 6 << "Hey ! You have NOT USED this VELTO Software... for past 6 Days...\n\n";
    QTest::newRow("a week") << 7 << " !!! More than a WEEK !!! VELTO Software is NOT being USED by you....... \n\n";
    QTest::newRow("ten days") << 10 << " !!! More than a WEEK !!! VELTO Software is NOT being USED by you....... \n\n";
    QTest::newRow("eleven days") << 11
        << "  !!! !!!   CAUTION   !!! !!!\n\n System has found NO USERS used VELTO Software for past 11 Days...\n\n";
    QTest::newRow("thirty days") << 30
        << "  !!! !!!   CAUTION   !!! !!!\n\n System has found NO USERS used VELTO Software for past 30 Days...\n\n";
    QTest::newRow("thirty-one days") << 31
        << "  !!! !!!    ATTENTION PLEASE    !!! !!! \n\n VELTO Software iS VeRY RaRelY UsEd bY YoU !!! !!!\n\n"
           " System has found NO USERS used VELTO Software for past 31 Days...\n\n";
}

void TestLogin::daysSinceLastUse()
{
    QFETCH(int, days);
    QFETCH(QString, prefix);
    test::Fixture f;
    // The previous login is the row with the largest id, even when an older row has a later time.
    f.exec("INSERT INTO logs (id, Dates, userid) VALUES (1, ?, 1)", {logDates(0)});
    // Row 1 is from this morning. If the latest time counted instead of the largest id, the gap
    // would be 0 days and no row of the table would ask its question.
    f.exec("INSERT INTO logs (id, Dates, userid) VALUES (2, ?, 1)", {logDates(days)});
    auto w = load(f);
    QSignalSpy spy(w.get(), &frmLogin::loggedIn);
    // Drops the date question of the load, so the counts below concern just the messages raised by
    // the login.
    f.messages.clear();
    if (!prefix.isEmpty())
        f.messages.answer(MsgAnswer::Yes);  // the date is right
    typeLogin(*w, "admin", test::AdminPassword);
    QCOMPARE(spy.count(), 1);
    // Two rows were put in above; the third is the one written by this login.
    QCOMPARE(f.count("logs"), 3);
    if (prefix.isEmpty()) {
        QVERIFY(f.messages.shown().isEmpty());
        return;
    }
    QCOMPARE(f.messages.shown().size(), 1);
    const Message& m = f.messages.shown().first();
    QCOMPARE(m.title, QStringLiteral("SYSTEM DATE"));
    QCOMPARE(m.icon, MsgIcon::Question);
    QCOMPARE(m.text, prefix + "CONFIRM :- YOUR SYSTEM  DATE  IS  15/06/2026\n\nTODAY  is Monday");
}

void TestLogin::dateNotConfirmedAfterAGapEndsWithoutLogRow()
{
    test::Fixture f;
    f.exec("INSERT INTO logs (id, Dates, userid) VALUES (1, ?, 1)", {logDates(5)});
    auto w = load(f);
    QSignalSpy spy(w.get(), &frmLogin::loggedIn);
    // Queued after load(), which has used up its own Yes, so the No goes to the question asked at
    // login.
    f.messages.answer(MsgAnswer::No);
    typeLogin(*w, "admin", test::AdminPassword);
    QCOMPARE(f.programEnded, 1);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.messages.shown().last().text, QStringLiteral("Please Change the System Date !!!"));
    QCOMPARE(f.messages.shown().last().title, QStringLiteral("VELTO ERP DATE INCORRECT"));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    // Just the row put in above remains: the date is settled before the login is logged or the
    // session gets its user.
    QCOMPARE(f.count("logs"), 1);
    QCOMPARE(session().CurrentUserId, 0);
}

// The kind selects what programEndsAtLoad() disturbs before loading; title and text describe the
// last message then shown.
void TestLogin::programEndsAtLoad_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");  // of the last message
    QTest::addColumn<QString>("text");
    QTest::newRow("date refused") << "date" << "DATE INCORRECT" << "Please Change the System Date and Log Again !!!";
    // A second copy ends without a word of its own: the date question was the last.
    QTest::newRow("second copy") << "instance" << "VELTO ERP SYSTEM DATE"
                                 << " YOUR SYSTEM  DATE  IS  15/06/2026\n\nTODAY  is Monday";
    QTest::newRow("date format") << "format" << "VELTO"
        << "System date format should be \"dd/MM/yyyy\" \nTo change the system date format go to Windows menu \n"
           " Start-->Control Panel-->Regional settings-->English (United Kingdom)-Apply-OK";
    QTest::newRow("start database missing") << "start" << "VELTO"
        << "CAUTION: Make Sure DataBase 'DBStart.mdb' Exists in the Correct Path !!! ";
    QTest::newRow("year database missing") << "year" << "VELTO"
        << "CAUTION: Make Sure DataBase Exists in the Correct Path !!! ";
}

void TestLogin::programEndsAtLoad()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);
    test::Fixture f;
    // Declared outside the branch so that it keeps listening until the test ends. Inside, it would
    // be closed before the window loads.
    QLocalServer other;
    if (kind == "date")
        f.messages.answer(MsgAnswer::No);
    else if (kind == "instance") {
        // On Unix a socket file left by a crashed run would make listen() fail, so the name is
        // cleared first.
        QLocalServer::removeServer(InstanceLock::serverName(f.root()));
        QVERIFY(other.listen(InstanceLock::serverName(f.root())));
    } else if (kind == "format")
        Workstation::setShortDateFormat("MM/dd/yyyy");
    else if (kind == "start")
        QVERIFY(QFile::remove(ProgramFolder::startDbPath()));
    else if (kind == "year")
        QVERIFY(QFile::rename(f.yearPath(), f.yearPath() + ".moved"));

    bool ended = false;
    auto w = load(f, &ended);
    QVERIFY(ended);
    QCOMPARE(f.programEnded, 1);
    const Message& m = f.messages.shown().last();
    QCOMPARE(m.title, title);
    QVERIFY2(m.text.endsWith(text), qPrintable(m.text));
    // The file goes back before the counts below, which read tables of the year database.
    if (kind == "year")
        QVERIFY(QFile::rename(f.yearPath() + ".moved", f.yearPath()));
    QCOMPARE(f.count("ImpSystems"), 0);  // no year was opened
    QCOMPARE(f.count("logs"), 0);
    QCOMPARE(session().LoginTimeText, QString());
}

void TestLogin::clockBehindLastLoginEnds()
{
    test::Fixture f;
    // The last login is at 11:45:10 and the clock stands at 10:30:00 on the same day, so a gap of
    // hours is enough to end the program; the date need not differ.
    f.exec("INSERT INTO logs (id, Dates, userid) VALUES (1, '2026-06-15 11:45:10', 1)");
    bool ended = false;
    auto w = load(f, &ended);
    QVERIFY(ended);
    QCOMPARE(f.programEnded, 1);
    const Message& m = f.messages.shown().last();
    QCOMPARE(m.title, kFailed);
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(m.text, QStringLiteral("Your System Date is Not Correct!!! \n\n Please Change it and run this Package\n\n\n"
                                    "The LAST DATE/TIME you run this Package is 15/06/2026 11:45:10"));
    QCOMPARE(f.count("logs"), 1);

    // The same moment as the last login passes.
    f.exec("UPDATE logs SET Dates='2026-06-15 10:30:00'");
    f.programEnded = 0;
    // The returned window is dropped at once, as just the result of the load matters. The first
    // load used up its Yes, so load() queues a new one for this date question.
    load(f, &ended);
    QVERIFY(!ended);
}

void TestLogin::earlierYear_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("loggedYear");
    QTest::newRow("Yes keeps the earlier year") << true << 2025;
    QTest::newRow("No moves to the latest year") << false << 2026;
}

void TestLogin::earlierYear()
{
    QFETCH(bool, yes);
    QFETCH(int, loggedYear);
    test::Fixture f;
    QString error;
    // The fixture has 2026-27; this adds 2025-26, which sorts before it and so takes index 0.
    QVERIFY2(YearSetup::createYear(allSchemaModules(), 2025, test::AdminPassword, &error), qPrintable(error));
    auto w = load(f);
    QCOMPARE(w->cmbAccYears->count(), 2);
    QCOMPARE(w->cmbAccYears->itemText(0), QStringLiteral("2025-26"));
    QCOMPARE(w->cmbAccYears->currentText(), QStringLiteral("2026-27"));

    w->cmbAccYears->setCurrentIndex(0);
    // Changing the index from code does not emit the combo box's activated signal, so the handler
    // is called directly, as a user's pick would lead to it.
    w->cmbAccYears_Click();
    QCOMPARE(session().YearDbName, QStringLiteral("DB2025_26.mdb"));
    f.messages.clear();
    f.messages.answer(yes ? MsgAnswer::Yes : MsgAnswer::No);
    QSignalSpy spy(w.get(), &frmLogin::loggedIn);
    typeLogin(*w, "admin", test::AdminPassword);
    const Message& q = f.messages.shown().first();
    QCOMPARE(q.title, QStringLiteral("VELTO"));
    QCOMPARE(q.defaultButton, MsgAnswer::No);
    QCOMPARE(q.text, QStringLiteral("YOU TRY TO OPEN THE PREVIOUS YEAR DATA  (2025-26) !!! \n\n"
                                    "Press 'Yes' to continue, 'No' to continue with current year"));
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(session().YearDbName, years::yearDbName(loggedYear));
    QCOMPARE(session().CurrentMinYear, loggedYear);
    // The fixture counts in the 2026-27 database. The login is logged in the year that was opened,
    // so keeping 2025-26 leaves the count at 0 and moving to the latest year makes it 1.
    QCOMPARE(f.count("logs"), loggedYear == 2026 ? 1 : 0);
}

void TestLogin::pickingAYearMovesTheCurrentMark()
{
    test::Fixture f;
    QString error;
    QVERIFY(YearSetup::createYear(allSchemaModules(), 2025, test::AdminPassword, &error));
    {
        auto w = load(f);
        QCOMPARE(markedYear(), 2026);
        w->cmbAccYears->setCurrentIndex(0);
        w->cmbAccYears_Click();
        QCOMPARE(markedYear(), 2025);
        // Going back to the year preselected at load moves the mark back too.
        w->cmbAccYears->setCurrentIndex(1);
        w->cmbAccYears_Click();
        QCOMPARE(markedYear(), 2026);
    }

    // With no year marked, nothing is preselected or opened, and a pick writes no mark.
    {
        QSqlDatabase db = openStart();
        QSqlQuery(db).exec("UPDATE DB_Years SET CurrYear=0");
    }
    QSqlDatabase::removeDatabase("start-check");
    // The load of the first window took the instance lock in this same process; without the
    // release the next load would end as a second copy.
    InstanceLock::release();
    auto w = load(f);
    QCOMPARE(w->cmbAccYears->currentIndex(), -1);
    QCOMPARE(session().YearDbName, QString());
    w->cmbAccYears->setCurrentIndex(0);
    w->cmbAccYears_Click();
    QCOMPARE(session().YearDbName, QStringLiteral("DB2025_26.mdb"));
    QCOMPARE(markedYear(), 0);
}

void TestLogin::emptyYearListAdvisesAndRefuses()
{
    test::Fixture f;
    {
        QSqlDatabase db = openStart();
        QSqlQuery(db).exec("DELETE FROM DB_Years");
    }
    QSqlDatabase::removeDatabase("start-check");
    auto w = load(f);
    // Message 0 is the date question of the load; the advice follows it.
    const Message& advice = f.messages.shown().at(1);
    QCOMPARE(advice.title, QStringLiteral("VELTO SOFTWARE - ALERT"));
    QCOMPARE(advice.icon, MsgIcon::Information);
    QCOMPARE(advice.text, QStringLiteral("We recommend you to close this VELTO software for this moment and Proceed "
                                         "with 'velto-year' Software Kit (Supplied along with VELTO Software)\n\n"
                                         " This will help you to create a new database for this Financial Year... "
                                         "(2026-2027)"));
    QCOMPARE(w->cmbAccYears->count(), 0);
    typeLogin(*w, "admin", test::AdminPassword);
    QCOMPARE(f.messages.lastText(), QStringLiteral("select a Financial Year from the list..."));
    QCOMPARE(f.messages.shown().last().title, QStringLiteral("VELTO"));
    QCOMPARE(f.count("logs"), 0);

    // Before April the financial year is the calendar year before.
    QVERIFY(!LoginService::isEarlierYear(2026, QDate(2027, 3, 31)));
    // Year 2026 covers 1 April 2026 to 31 March 2027. On the last day of March it is still the
    // running year; one day later 2027-28 has begun and 2026 is an earlier one.
    QVERIFY(LoginService::isEarlierYear(2026, QDate(2027, 4, 1)));
}

void TestLogin::userNameBoxTakesCapitalsOnly()
{
    test::Fixture f;
    auto w = load(f);
    w->activateWindow();
    w->cmbUserName->setFocus();
    // Sent as key events, so the filter of the box takes part: letters become capitals, the hyphen
    // and the full stop are dropped, the blank and the digit stay.
    QTest::keyClicks(w->cmbUserName, "ad-m.in 7");
    QCOMPARE(w->cmbUserName->currentText(), QStringLiteral("ADMIN 7"));
    // Two steps back remove the 7 and the blank. They also show that the filter lets editing keys
    // through.
    QTest::keyClick(w->cmbUserName, Qt::Key_Backspace);
    QTest::keyClick(w->cmbUserName, Qt::Key_Backspace);
    QCOMPARE(w->cmbUserName->currentText(), QStringLiteral("ADMIN"));
    // Enter moves on to the password box; Enter there logs in.
    QTest::keyClick(w->cmbUserName, Qt::Key_Return);
    QCOMPARE(w->focusWidget(), w->txtPassword);
    QSignalSpy spy(w.get(), &frmLogin::loggedIn);
    QTest::keyClicks(w->txtPassword, test::AdminPassword);
    QTest::keyClick(w->txtPassword, Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
}

void TestLogin::endKeyClosesTheWindow()
{
    test::Fixture f;
    auto w = load(f);
    QSignalSpy spy(w.get(), &frmLogin::loggedIn);
    // The key is pressed in the password box, where End would normally move the cursor; the window
    // takes it as a request to close without a login.
    QTest::keyClick(w->txtPassword, Qt::Key_End);
    QVERIFY(!w->isVisible());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.count("logs"), 0);
}

void TestLogin::workstationRegistryAndStaleLocks()
{
    test::Fixture f;
    LoginService svc(f.open());
    const QDateTime now = Clock::now();
    QCOMPARE(svc.registerWorkstation("192.0.2.10", "WS-ONE", now), 1);
    QCOMPARE(svc.registerWorkstation("192.0.2.11", "WS-TWO", now.addDays(1)), 2);
    // A renamed workstation keeps its number and first-seen time.
    QCOMPARE(svc.registerWorkstation("192.0.2.10", "WS-RENAMED", now.addDays(2)), 1);
    QCOMPARE(f.count("ImpSystems"), 2);
    QCOMPARE(f.scalar("SELECT SysName FROM ImpSystems WHERE SysId=1").toString(), QStringLiteral("WS-RENAMED"));
    // The third call passed a time two days later, so an unchanged value shows that a known
    // address has its name updated but not its first-seen time.
    QCOMPARE(f.scalar("SELECT SysDateT FROM ImpSystems WHERE SysId=1").toString(),
             QStringLiteral("2026-06-15 10:30:00"));
    QCOMPARE(svc.workstationId("192.0.2.11"), 2);
    // 0 means an unknown address. The next call expects the same for an address with a quote in
    // it, which has to be compared as plain text.
    QCOMPARE(svc.workstationId("192.0.2.99"), 0);
    QCOMPARE(svc.workstationId("192.0.2.10' OR '1'='1"), 0);
}

void TestLogin::loginLogKeepsTheLast500()
{
    test::Fixture f;
    LoginService svc(f.open());
    QCOMPARE(svc.writeLoginLog(1, Clock::now()), 1);
    // Emptied again after the first check, so that the rows below can take the ids from 1.
    f.exec("DELETE FROM logs");
    QSqlDatabase db = f.open();
    // One transaction for the 499 rows; otherwise SQLite would commit each insert on its own,
    // which is much slower.
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO logs (id, Dates, userid) VALUES (?, '2026-06-01 09:00:00', 1)");
    for (int id = 1; id <= 499; ++id) {
        q.bindValue(0, id);
        QVERIFY(q.exec());
    }
    db.commit();
    QCOMPARE(svc.writeLoginLog(1, Clock::now()), 500);  // reaching 500 deletes nothing
    QCOMPARE(f.count("logs"), 500);
    QCOMPARE(f.scalar("SELECT MIN(id) FROM logs").toInt(), 1);
    // The 501st row pushes the count over the limit, so id 1 goes and 2 to 501 remain. The next
    // login drops id 2 in the same way and leaves 3 to 502.
    QCOMPARE(svc.writeLoginLog(1, Clock::now()), 501);
    QCOMPARE(f.count("logs"), 500);
    QCOMPARE(f.scalar("SELECT MIN(id) FROM logs").toInt(), 2);
    QCOMPARE(svc.writeLoginLog(1, Clock::now()), 502);
    QCOMPARE(f.scalar("SELECT MIN(id) FROM logs").toInt(), 3);
}

void TestLogin::screenshot()
{
    test::Fixture f;
    auto w = load(f);
    w->cmbUserName->setEditText("ADMIN");
    w->txtPassword->setText("password");
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The folder can be set through the environment; without it the picture goes to a folder
    // beside the one holding the test program.
    QString dir = qEnvironmentVariable("VELTO_SCREENSHOTS");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(w->grab().save(dir + "/login.png"));
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
