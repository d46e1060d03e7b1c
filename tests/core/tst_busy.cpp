// Four workstations (real processes) save challans into one year database at once:
// nothing is lost or taken twice, and a save that the busy database refuses tells
// the user the plain sentence, never the database's own words. A database held by
// another workstation as VELTO opens it is told as busy, not as a wrong path; on a
// running desk it keeps only the screen being opened closed, never the program.
#include "testsupport.h"

#include "screendriving.h"

#include "catalog/screens.h"
#include "core/admin/screens/frmlogin.h"
#include "core/admin/screens/frmmisc.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"
#include "core/ui/handover.h"
#include "hr/screens/frmattendance.h"
#include "production/screens/frmprodnmore.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace velto;

namespace {

// Every dialog shown while the watch lives is handed to `shown`.
class DialogWatch : public QObject {
public:
    explicit DialogWatch(std::function<void(QDialog*)> shown) : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }
    ~DialogWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* d = qobject_cast<QDialog*>(o))
                m_shown(d);
        return false;
    }

private:
    std::function<void(QDialog*)> m_shown;
};

} // namespace

class TestBusy : public QObject {
    Q_OBJECT
private slots:
    void fourWorkstationsSaveTogether();
    void openingAHeldDatabase_data();
    void openingAHeldDatabase();
    void aScreenOpenedWhileHeldStaysClosed();
    void popupsWithARefusedConnectionShowNothing_data();
    void popupsWithARefusedConnectionShowNothing();
};

void TestBusy::fourWorkstationsSaveTogether()
{
    constexpr int Workers = 4;
    constexpr int PerWorker = 300;
    test::Fixture f;
    const QString now = QStringLiteral("2026-06-15 10:30:00");
    // An earlier challan of the year, so no save is the year's first.
    f.exec("INSERT INTO DcInv (DcInvId, DcNo, DcDateT) VALUES (1, '1 /26-27', ?)", {now});

    const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/velto_busy_saver");
    QVERIFY2(QFile::exists(helper), qPrintable(helper));
    std::vector<std::unique_ptr<QProcess>> procs;
    for (int w = 1; w <= Workers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->start(helper, {f.root(), years::yearDbName(f.minYear()), QString::number(w), QString::number(PerWorker),
                          QStringLiteral("5"), now});
        procs.push_back(std::move(p));
    }
    // All connected, then all at once.
    for (auto& p : procs) {
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(1000);
        QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
    }
    for (auto& p : procs)
        p->write("go\n");

    int saved = 0, refused = 0;
    QSet<int> keys;
    QSet<QString> numbers;
    for (auto& p : procs) {
        QVERIFY2(p->waitForFinished(300000), "a workstation did not finish");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        const QString output = QString::fromUtf8(p->readAllStandardOutput());
        const QString errors = QString::fromUtf8(p->readAllStandardError());
        QVERIFY2(p->exitCode() == 0, qPrintable(QString("exit code %1: %2").arg(p->exitCode()).arg(errors)));
        const QStringList lines = output.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), PerWorker);
        for (const QString& line : lines) {
            const QStringList cols = line.split('\t');
            QVERIFY(cols.size() >= 3);
            const QStringList told = cols.mid(3);
            if (cols[0] == "saved") {
                ++saved;
                QVERIFY2(told.isEmpty(), qPrintable(line));
                QVERIFY2(!keys.contains(cols[1].toInt()), qPrintable("key taken twice: " + line));
                QVERIFY2(!numbers.contains(cols[2]), qPrintable("number taken twice: " + line));
                keys.insert(cols[1].toInt());
                numbers.insert(cols[2]);
            } else {
                QCOMPARE(cols[0], QString("refused"));
                ++refused;
                QCOMPARE(told, QStringList{busyMessage()});
            }
        }
    }
    qInfo("%d saved, %d refused as busy", saved, refused);
    QCOMPARE(saved + refused, Workers * PerWorker);
    QVERIFY(saved > 0);

    // The database holds exactly what was reported saved, each with its three lines.
    QCOMPARE(f.count("DcInv"), saved + 1);
    QCOMPARE(f.count("DcInvSub"), 3 * saved);
    QCOMPARE(f.count("DcInvSub", "DcInvId NOT IN (SELECT DcInvId FROM DcInv)"), 0);
    QCOMPARE(f.scalar("SELECT COUNT(DISTINCT DcNo) FROM DcInv").toInt(), saved + 1);
    QCOMPARE(f.scalar("SELECT MAX(DcInvId) FROM DcInv").toInt(), saved + 1);
    QCOMPARE(f.scalar("SELECT MAX(CAST(DcNo AS INTEGER)) FROM DcInv").toInt(), saved + 1);
    // Every refusal was logged once the lock was free.
    QCOMPARE(f.count("errlog"), refused);
    QCOMPARE(f.count("errlog", "ErrText LIKE '%locked%'"), refused);
}

// The year database held by another workstation (BEGIN EXCLUSIVE) as VELTO starts
// (the login opens the year chosen): after the busy wait the user reads that it is
// busy and to start again, with no advice about a path, since the file is there; the
// program ends as it does for any database it cannot open. A missing database gets
// the advice and ends the program, also when a screen opens on a running desk.
void TestBusy::openingAHeldDatabase_data()
{
    QTest::addColumn<bool>("atStart");  // else at a screen's load
    QTest::addColumn<bool>("held");     // else missing
    QTest::newRow("held at start-up") << true << true;
    QTest::newRow("missing at a screen's load") << false << false;
}

void TestBusy::openingAHeldDatabase()
{
    QFETCH(bool, atStart);
    QFETCH(bool, held);
    test::Fixture f;
    std::unique_ptr<mdiKVT> w;
    if (!atStart) {
        test::grantAllRights(f);
        registerAllScreens();
        w = std::make_unique<mdiKVT>();
        w->show();
        w->firstActivation();
    }
    QSqlDatabase other = f.open();
    if (held)
        QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
    else
        QVERIFY(QFile::rename(f.yearPath(), f.yearPath() + ".moved"));
    f.messages.clear();
    QElapsedTimer waited;
    waited.start();
    if (atStart) {
        f.messages.answer(MsgAnswer::Yes);  // the workstation's date is right
        resetSession();
        frmLogin login;
        QVERIFY(!login.Form_Load());
    } else {
        w->runCommand(QStringLiteral("mnuCustomer"));
    }
    const qint64 ms = waited.elapsed();
    if (held)
        QVERIFY(QSqlQuery(other).exec("COMMIT"));
    else
        QVERIFY(QFile::rename(f.yearPath() + ".moved", f.yearPath()));

    QCOMPARE(f.programEnded, 1);
    QVERIFY(!f.messages.shown().isEmpty());
    const Message& m = f.messages.shown().last();
    QCOMPARE(m.title, appTitle());
    QCOMPARE(m.icon, MsgIcon::Critical);
    if (held) {
        QVERIFY2(ms >= Database::BusyTimeoutMs, "told before the busy wait was over");
        QCOMPARE(m.text, QStringLiteral("The database is busy: another workstation is holding it. "
                                        "Please start VELTO again in a moment."));
        for (const Message& shown : f.messages.shown())
            QVERIFY2(!shown.text.contains("CAUTION") && !shown.text.contains("saved"), qPrintable(shown.text));
    } else {
        QVERIFY2(m.text.endsWith("\r\nCAUTION: Make Sure DataBase Exists in the Correct Path !!! "), qPrintable(m.text));
    }
}

// Desk 3 types a remark on a tax invoice while another workstation holds the year
// database; it opens the challans. After the busy wait the clerk reads that the
// database is busy and to open the screen again; the challans stay closed with
// nothing registered for them, and the program, the invoice and its remark go on as
// they were. Once the database is free the same command opens the challans.
void TestBusy::aScreenOpenedWhileHeldStaysClosed()
{
    test::Fixture f;
    test::prepareEveryScreen(f);
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QWidget* invoice = test::openedByCommand(*w, QStringLiteral("mnuMfgInvoice"));
    QVERIFY(invoice);
    auto* remark = invoice->findChild<QPlainTextEdit*>(QStringLiteral("txtInvRem"));
    QVERIFY(remark && remark->isEnabled());
    remark->setFocus();
    QTest::keyClicks(remark, QStringLiteral("Deliver before Friday"));
    QCOMPARE(remark->toPlainText(), QStringLiteral("Deliver before Friday"));
    const QStringList registered = f.rows("SELECT UserId, UserVal, ScreenId FROM OnlineUsers ORDER BY Id");
    const int dcScreen = f.scalar("SELECT SlNo FROM ViewRights WHERE frmname = 'frmDC'").toInt();
    QVERIFY(dcScreen > 0);

    QSqlDatabase other = f.open();
    QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
    f.messages.clear();
    QElapsedTimer waited;
    waited.start();
    QVERIFY(!w->runCommand(QStringLiteral("mnuMfgDc")));
    const qint64 ms = waited.elapsed();
    QVERIFY(QSqlQuery(other).exec("COMMIT"));

    QCOMPARE(f.programEnded, 0);
    QVERIFY2(ms >= Database::BusyTimeoutMs, "told before the busy wait was over");
    QCOMPARE(f.messages.shown().size(), 1);
    const Message& m = f.messages.shown().first();
    QCOMPARE(m.text, QStringLiteral("The database is busy: another workstation is holding it. "
                                    "Open the screen again in a moment."));
    QCOMPARE(m.icon, MsgIcon::Critical);
    QCOMPARE(m.title, appTitle());
    QVERIFY(!w->openedScreen(QStringLiteral("mnuMfgDc")));
    QVERIFY(w->findChildren<QWidget*>(QStringLiteral("frmDC")).isEmpty());
    QCOMPARE(w->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(w->openedScreen(QStringLiteral("mnuMfgInvoice")), invoice);
    QCOMPARE(remark->toPlainText(), QStringLiteral("Deliver before Friday"));
    QCOMPARE(f.rows("SELECT UserId, UserVal, ScreenId FROM OnlineUsers ORDER BY Id"), registered);
    QVERIFY(test::savedPicture(w.get(), QStringLiteral("busy-screen-stays-closed.png")));

    // The database free again: the challans open, registered, and the invoice keeps its remark.
    f.messages.clear();
    QWidget* dc = test::openedByCommand(*w, QStringLiteral("mnuMfgDc"));
    QVERIFY(dc);
    for (const Message& shown : f.messages.shown())
        QVERIFY2(!shown.text.contains("busy"), qPrintable(shown.text));
    QCOMPARE(f.count("OnlineUsers", "ScreenId = ?", {dcScreen}), 1);
    QCOMPARE(remark->toPlainText(), QStringLiteral("Deliver before Friday"));
}

// The popups that connect for themselves, opened as their screens open them while the
// connection is refused (here the year database moved away; the test's end of the
// program returns, as a busy database on a running desk does): the one message of
// the connection, and no window left up, nothing read over the missing connection.
void TestBusy::popupsWithARefusedConnectionShowNothing_data()
{
    using Open = std::function<void(mdiKVT&)>;
    QTest::addColumn<QString>("screen");  // the screen the popup is opened from, opened first
    QTest::addColumn<Open>("open");
    QTest::newRow("PT details") << QString() << Open([](mdiKVT& w) { frmMisc::links().ptDetails(&w); });
    QTest::newRow("print settings") << QString() << Open([](mdiKVT& w) { frmMisc::links().printInfo(&w); });
    QTest::newRow("production heads") << QString() << Open([](mdiKVT& w) { frmMisc::links().production(&w); });
    QTest::newRow("production more") << QString()
                                     << Open([](mdiKVT& w) { frmProdnMore::showModal(&w, Clock::today()); });
    QTest::newRow("leave allotment") << QString() << Open([](mdiKVT& w) { handover::leaveAllotmentOpener()(1, &w); });
    QTest::newRow("leave status") << QString() << Open([](mdiKVT& w) {
        frmAttendance::leaveStatusOpener()(1, QStringLiteral("A"), 2026, &w);
    });
    QTest::newRow("challan balances") << QString() << Open([](mdiKVT& w) {
        handover::dcBalanceHelpOpener()(QStringLiteral("DcInv"), 1, &w);
    });
    QTest::newRow("a user's screens") << QStringLiteral("mnuUserStatus") << Open([](mdiKVT& w) {
        auto* online = w.openedScreen(QStringLiteral("mnuUserStatus"))->findChild<QTableWidget*>("msflexOnline");
        QVERIFY(online && online->rowCount() > 0);
        const QPoint at = online->visualItemRect(online->item(0, 0)).center();
        // A double click as the system sends it: a click, then the double click.
        QTest::mouseClick(online->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(online->viewport(), Qt::LeftButton, {}, at);
    });
}

void TestBusy::popupsWithARefusedConnectionShowNothing()
{
    QFETCH(QString, screen);
    QFETCH(std::function<void(mdiKVT&)>, open);
    test::Fixture f;
    test::prepareEveryScreen(f);
    auto w = test::shownMainWindow(QSize(1024, 700));
    QVERIFY(w);
    if (!screen.isEmpty())
        QVERIFY(test::openedByCommand(*w, screen));
    QStringList leftUp;
    DialogWatch watch([&leftUp](QDialog* shown) {
        // A window that stays up is closed a moment later, so that a modal one cannot
        // hold the test.
        QTimer::singleShot(300, shown, [&leftUp, shown] {
            if (shown->isVisible()) {
                leftUp << shown->objectName();
                shown->close();
            }
        });
    });
    QVERIFY(QFile::rename(f.yearPath(), f.yearPath() + ".moved"));
    f.messages.clear();
    open(*w);
    QTest::qWait(400);
    QVERIFY(QFile::rename(f.yearPath() + ".moved", f.yearPath()));
    QCOMPARE(leftUp, QStringList());
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY2(f.messages.shown().first().text.endsWith("CAUTION: Make Sure DataBase Exists in the Correct Path !!! "),
             qPrintable(f.messages.shown().first().text));
}

QTEST_MAIN(TestBusy)
#include "tst_busy.moc"
