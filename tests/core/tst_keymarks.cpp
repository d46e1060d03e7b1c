// New keys never given twice, and the saves of a master checked and keyed inside
// their transaction: on their own, against a database made before the marks, and
// with several processes saving the same names at once.
#include "testsupport.h"

#include "catalog/catalog.h"
#include "core/admin/yearsetup.h"
#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/platform/keymarks.h"
#include "core/platform/mastertable.h"
#include "core/platform/platform.h"
#include "core/platform/transaction.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;

namespace {

const QString SampleTable = QStringLiteral("SampleHead");
const QString SampleKey = QStringLiteral("SampleCode");

void createSampleTable(test::Fixture& f)
{
    f.exec(QStringLiteral("CREATE TABLE SampleHead (SampleCode INTEGER PRIMARY KEY, SampleName TEXT COLLATE NOCASE, "
                          "SampleDesc TEXT COLLATE NOCASE)"));
    f.exec(QStringLiteral("CREATE TABLE SampleUse (UseId INTEGER PRIMARY KEY, SampleCode INTEGER)"));
}

MasterDecl sampleDecl()
{
    MasterDecl d;
    d.table = SampleTable;
    d.keyColumn = SampleKey;
    d.nameColumn = QStringLiteral("SampleName");
    d.inUse = {{QStringLiteral("SampleUse"), SampleKey, QString(), QStringLiteral("In use!")}};
    return d;
}

// One workstation of the race: saves the names "Head 1" .. "Head n" through the
// master table and deletes again every second head it saved. Prints one line per
// head: "saved KEY", "deleted KEY", "refused" or "failed WHY".
int saveWorker(const QString& path, int heads)
{
    clsProd p;
    QString error;
    p.dbconnection = Database::open(path, &error);
    if (!p.dbconnection.isOpen()) {
        printf("failed %s\n", qPrintable(error));
        return 1;
    }
    const MasterDecl d = sampleDecl();
    MasterTable table(p, d);
    for (int i = 1; i <= heads; ++i) {
        const MasterOutcome saved =
            table.save(true, 0, QStringLiteral("Head %1").arg(i), {{QStringLiteral("SampleDesc"), QStringLiteral(" ")}});
        if (saved.status == MasterOutcome::Status::Refused) {
            printf("refused\n");
        } else if (!saved.done()) {
            printf("failed %s\n", qPrintable(saved.text));
        } else {
            printf("saved %d\n", saved.key);
            if (i % 2 == 0) {
                const MasterOutcome gone = table.remove(saved.key);
                printf(gone.done() ? "deleted %d\n" : "failed delete %d\n", saved.key);
            }
        }
        fflush(stdout);
    }
    return 0;
}

} // namespace

class TestKeyMarks : public QObject {
    Q_OBJECT
private slots:
    void keysLieAboveEveryKeyGiven_data();
    void keysLieAboveEveryKeyGiven();
    void writesNeedATransactionAndRefuseWhenUnsure();
    void upgradeAddsTheMarksKeepingData();
    void severalProcessesSavingTheSameNames();
};

// Steps on one table, then the proposal and the key taken inside a transaction.
// Steps: "+N" a row written with key N by other means, "-N" row N deleted by other
// means, "take" a key taken, "del N" row N deleted with its key retired, "claim N".
void TestKeyMarks::keysLieAboveEveryKeyGiven_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("next");
    QTest::newRow("new table") << QStringList{} << 1;
    QTest::newRow("rows without a mark") << QStringList{"+1", "+5"} << 6;
    QTest::newRow("taken then deleted elsewhere") << QStringList{"take", "take", "-2"} << 3;
    QTest::newRow("older top row deleted with its key") << QStringList{"+1", "+9", "del 9"} << 10;
    QTest::newRow("top row deleted elsewhere, no mark") << QStringList{"+1", "+9", "-9"} << 2;  // nothing recorded it
    QTest::newRow("row above the mark") << QStringList{"take", "+40"} << 41;
    QTest::newRow("claimed below the mark") << QStringList{"take", "take", "take", "-2", "claim 2"} << 4;
    QTest::newRow("claimed above") << QStringList{"take", "claim 20", "-20"} << 21;
}

void TestKeyMarks::keysLieAboveEveryKeyGiven()
{
    QFETCH(QStringList, steps);
    QFETCH(int, next);
    test::Fixture f;
    createSampleTable(f);
    QSqlDatabase db = f.open();
    for (const QString& step : steps) {
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1Char('+'))) {
            f.exec(QStringLiteral("INSERT INTO SampleHead (SampleCode, SampleName) VALUES (?, ?)"), {step.mid(1).toInt(), step});
        } else if (step.startsWith(QLatin1Char('-'))) {
            f.exec(QStringLiteral("DELETE FROM SampleHead WHERE SampleCode = ?"), {step.mid(1).toInt()});
        } else {
            Tx tx(db);
            QVERIFY(tx.ok());
            int key = arg.toInt();
            if (step == QLatin1String("take")) {
                const NewKey k = takeNewKey(db, SampleTable, SampleKey);
                QVERIFY2(k.ok(), qPrintable(k.error));
                key = k.key;
            } else if (step.startsWith(QLatin1String("claim"))) {
                const NewKey k = claimKey(db, SampleTable, SampleKey, key);
                QVERIFY2(k.ok() && k.key == key, qPrintable(k.error));
            } else {
                QString error;
                QVERIFY2(retireKey(db, SampleTable, key, &error), qPrintable(error));
                QSqlQuery q(db);
                q.prepare(QStringLiteral("DELETE FROM SampleHead WHERE SampleCode = ?"));
                q.addBindValue(key);
                QVERIFY(q.exec());
                QVERIFY(tx.commit());
                continue;
            }
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO SampleHead (SampleCode, SampleName) VALUES (?, 'taken')"));
            q.addBindValue(key);
            QVERIFY(q.exec());
            QVERIFY(tx.commit());
        }
    }
    const NewKey proposal = MaxPlusOneKey(db, SampleTable, SampleKey);
    QVERIFY2(proposal.ok(), qPrintable(proposal.error));
    QCOMPARE(proposal.key, next);
    // Proposing writes nothing; taking gives the proposal and records it.
    QCOMPARE(MaxPlusOneKey(db, SampleTable, SampleKey).key, next);
    Tx tx(db);
    const NewKey taken = takeNewKey(db, SampleTable, SampleKey);
    QCOMPARE(taken.key, next);
    QVERIFY(tx.commit());
    QCOMPARE(keyMark(db, SampleTable), next);
    QCOMPARE(MaxPlusOneKey(db, SampleTable, SampleKey).key, next + 1);
}

void TestKeyMarks::writesNeedATransactionAndRefuseWhenUnsure()
{
    test::Fixture f;
    createSampleTable(f);
    QSqlDatabase db = f.open();
    // Outside a write transaction another workstation could take the same key.
    NewKey k = takeNewKey(db, SampleTable, SampleKey);
    QVERIFY(!k.ok() && !k.error.isEmpty());
    QVERIFY(!claimKey(db, SampleTable, SampleKey, 4).ok());
    QVERIFY(!retireKey(db, SampleTable, 4, nullptr));
    QCOMPARE(f.count(QStringLiteral("KeyMarks")), 0);

    f.exec(QStringLiteral("INSERT INTO SampleHead (SampleCode, SampleName) VALUES (4, 'x')"));
    {
        Tx tx(db);
        QVERIFY(tx.ok());
        // Names that are not plain identifiers never reach the SQL text; unknown tables fail.
        for (const auto& [table, column] : {std::pair{QStringLiteral("SampleHead; DROP TABLE user1"), SampleKey},
                                            std::pair{SampleTable, QStringLiteral("SampleCode)--")},
                                            std::pair{QStringLiteral("NoSuchTable"), SampleKey}}) {
            k = takeNewKey(db, table, column);
            QVERIFY(!k.ok());
            QVERIFY(!k.error.isEmpty());
            QVERIFY(!MaxPlusOneKey(db, table, column).ok());
        }
        QVERIFY(!claimKey(db, SampleTable, SampleKey, 0).ok());
        k = claimKey(db, SampleTable, SampleKey, 4);
        QVERIFY(k.taken && !k.ok());
    }
    // A database not yet upgraded: New still proposes, the save is refused with the way out.
    f.exec(QStringLiteral("DROP TABLE KeyMarks"));
    QCOMPARE(MaxPlusOneKey(db, SampleTable, SampleKey).key, 5);
    Tx last(db);
    k = takeNewKey(db, SampleTable, SampleKey);
    QVERIFY(!k.ok());
    QVERIFY2(k.error.contains(QStringLiteral("velto-year upgrade")), qPrintable(k.error));
}

void TestKeyMarks::upgradeAddsTheMarksKeepingData()
{
    test::Fixture f;
    createSampleTable(f);
    // A year database made before the marks: no table and no record of its module.
    f.exec(QStringLiteral("DROP TABLE KeyMarks"));
    f.exec(QStringLiteral("DELETE FROM SchemaVersion WHERE Module = 'platform'"));
    f.exec(QStringLiteral("INSERT INTO SampleHead VALUES (1, 'Rent', ' '), (2, 'Power', ' '), (3, 'Travel', ' ')"));
    f.exec(QStringLiteral("INSERT INTO SampleUse VALUES (1, 3)"));
    const int users = f.count(QStringLiteral("user1"));
    const int rights = f.count(QStringLiteral("ViewRights"));

    QStringList report;
    QString error;
    QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
    QSqlDatabase db = f.open();
    QVERIFY(Database::tableExists(db, QStringLiteral("KeyMarks")));
    QCOMPARE(Schema::recordedVersion(db, QStringLiteral("platform")), 1);
    QCOMPARE(f.count(QStringLiteral("SampleHead")), 3);
    QCOMPARE(f.count(QStringLiteral("SampleUse")), 1);
    QCOMPARE(f.count(QStringLiteral("user1")), users);
    QCOMPARE(f.count(QStringLiteral("ViewRights")), rights);
    QCOMPARE(f.count(QStringLiteral("KeyMarks")), 0);

    // The rows written before the marks are covered: their top row deleted, the next
    // key lies above it, and the row that still points at it stays apart.
    clsProd p;
    p.dbconnection = db;
    const MasterDecl d = [] {
        MasterDecl d = sampleDecl();
        d.inUse.clear();
        return d;
    }();
    MasterTable table(p, d);
    QVERIFY(table.remove(3).done());
    QCOMPARE(table.proposedKey(), 4);
    const MasterOutcome saved = table.save(true, 0, QStringLiteral("Wages"), {});
    QVERIFY2(saved.done(), qPrintable(saved.text));
    QCOMPARE(saved.key, 4);
    p.dbconnection = QSqlDatabase();
}

// Four processes, each on its own connection, save the same twelve names at once
// (no screen lock between them) and delete every second head they saved: every name
// is kept once, and no key is given twice, not even one whose row was deleted.
void TestKeyMarks::severalProcessesSavingTheSameNames()
{
    test::Fixture f;
    createSampleTable(f);
    constexpr int Workers = 4;
    constexpr int Heads = 12;
    QList<QProcess*> workers;
    for (int i = 0; i < Workers; ++i) {
        auto* w = new QProcess(this);
        w->setProgram(QCoreApplication::applicationFilePath());
        w->setArguments({QStringLiteral("--save-worker"), f.yearPath(), QString::number(Heads)});
        workers << w;
    }
    for (QProcess* w : workers)
        w->start();
    QMap<int, int> given;  // key -> times given
    int saved = 0, deleted = 0, refused = 0;
    for (QProcess* w : workers) {
        QVERIFY(w->waitForFinished(120000));
        QCOMPARE(w->exitCode(), 0);
        const QStringList lines = QString::fromUtf8(w->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), Heads + lines.filter(QStringLiteral("deleted")).size());
        for (const QString& line : lines) {
            QVERIFY2(!line.startsWith(QStringLiteral("failed")), qPrintable(line));
            if (line.startsWith(QStringLiteral("saved "))) {
                ++given[line.mid(6).toInt()];
                ++saved;
            } else if (line.startsWith(QStringLiteral("deleted"))) {
                ++deleted;
            } else {
                ++refused;
            }
        }
        delete w;
    }
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("key %1 given %2 times").arg(it.key()).arg(it.value())));
    // A name is saved by one process, and again only after its row was deleted.
    QVERIFY(saved >= Heads);
    QCOMPARE(saved + refused, Workers * Heads);
    QCOMPARE(f.count(SampleTable), saved - deleted);
    // Every second head was deleted by whoever saved it; the others stay, once each.
    QCOMPARE(f.count(SampleTable), Heads / 2);
    for (int i = 1; i <= Heads; i += 2)
        QCOMPARE(f.count(SampleTable, QStringLiteral("SampleName = ?"), {QStringLiteral("Head %1").arg(i)}), 1);
    QVERIFY(f.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT SampleName FROM SampleHead GROUP BY SampleName "
                                    "HAVING COUNT(*) > 1)"))
                .toInt()
            == 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT LastKey FROM KeyMarks WHERE TableName = 'SampleHead'")).toInt(),
             given.lastKey());
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--save-worker") == 0) {
        installMasterReferences();  // as the program does at start
        return saveWorker(QString::fromLocal8Bit(argv[2]), atoi(argv[3]));
    }
    TestKeyMarks tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_keymarks.moc"
