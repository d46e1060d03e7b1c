// Four workstations (real processes) save challans into one year database at once:
// nothing is lost or taken twice, and a save that the busy database refuses tells
// the user the plain sentence, never the database's own words. A database held by
// another workstation as VELTO opens it is told as busy, not as a wrong path.
#include "testsupport.h"

#include "catalog/screens.h"
#include "core/admin/screens/frmlogin.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;

class TestBusy : public QObject {
    Q_OBJECT
private slots:
    void fourWorkstationsSaveTogether();
    void openingAHeldDatabase_data();
    void openingAHeldDatabase();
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
// (the login opens the year chosen) and as a screen loads: after the busy wait the
// user reads that it is busy and to start again, with no advice about a path, since
// the file is there; the program ends as it does for any database it cannot open. A
// missing database still gets the advice.
void TestBusy::openingAHeldDatabase_data()
{
    QTest::addColumn<bool>("atStart");  // else at a screen's load
    QTest::addColumn<bool>("held");     // else missing
    QTest::newRow("held at start-up") << true << true;
    QTest::newRow("held at a screen's load") << false << true;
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

QTEST_MAIN(TestBusy)
#include "tst_busy.moc"
