// Several workstations closing at once back up into one DB_BKUP folder: four real
// processes, forty rounds each, all writing to the year database and backing it up
// meanwhile. Every copy reported good is a whole database holding the round it was
// taken after, no copy name is given twice, and the folder settles at eleven copies,
// the newest ones.
#include "testsupport.h"

#include "core/admin/dbmaintenance.h"
#include "core/platform/appstate.h"
#include "core/platform/database.h"

#include <QDir>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace velto;

class TestBackupRace : public QObject {
    Q_OBJECT
private slots:
    void fourWorkstationsBackUpTogether();
};

void TestBackupRace::fourWorkstationsBackUpTogether()
{
    constexpr int Workers = 4;
    constexpr int Rounds = 40;
    test::Fixture f;
    f.exec("CREATE TABLE race (worker INTEGER, round INTEGER)");
    const QString folder = ProgramFolder::backup();
    QVERIFY(QDir().mkpath(folder));

    std::vector<std::unique_ptr<QProcess>> workers;
    for (int id = 1; id <= Workers; ++id) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(BACKUP_WORKER),
                 {QString::number(id), QString::number(Rounds), f.yearPath(), folder});
        QVERIFY2(p->waitForStarted(), qPrintable(p->errorString()));
        workers.push_back(std::move(p));
    }

    QStringList good, lines;
    for (auto& p : workers) {
        QVERIFY2(p->waitForFinished(300000), "a backup worker did not finish");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        const QStringList out = QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(out.size(), Rounds);
        for (const QString& line : out) {
            lines << line;
            if (line.startsWith("GOOD ") || line.startsWith("GONE "))
                good << line.mid(5);
        }
    }
    // Every backup went through, and none reported a copy that is empty or not its own.
    QStringList faults;
    for (const QString& line : lines)
        if (!line.startsWith("GOOD ") && !line.startsWith("GONE "))
            faults << line;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(good.size(), Workers * Rounds);
    QCOMPARE(QSet<QString>(good.begin(), good.end()).size(), good.size());  // no name told twice

    // The folder holds exactly the eleven newest copies, each good, and nothing else.
    std::vector<qint64> numbers;
    for (const QString& name : good)
        numbers.push_back(DbMaintenance::backupNumber(name));
    std::sort(numbers.begin(), numbers.end());
    QStringList newest;
    for (size_t i = numbers.size() - DbMaintenance::KeepCopies; i < numbers.size(); ++i)
        newest << QStringLiteral("DB%1.mdb").arg(numbers[i]);
    newest.sort();
    QStringList present = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    present.sort();
    QCOMPARE(present, newest);
    for (const QString& name : present) {
        QString error;
        QSqlDatabase db = Database::open(folder + '/' + name, &error);
        QVERIFY2(db.isOpen(), qPrintable(error));
        {
            QSqlQuery q(db);
            QVERIFY(q.exec("PRAGMA integrity_check") && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
            QVERIFY(q.exec("SELECT COUNT(*) FROM race") && q.next());
            QVERIFY(q.value(0).toInt() > 0);
        }
        Database::close(db);
    }
    QCOMPARE(f.count("race"), Workers * Rounds);
}

QTEST_MAIN(TestBackupRace)
#include "tst_backuprace.moc"
