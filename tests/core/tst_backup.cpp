// Compaction of the databases, the exit work of the main window and the rolling
// backup copies of the year database.
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/admin/dbmaintenance.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;

namespace {

// Tests that check a message's title put this in session().msgtxt first; the boxes are then
// expected to carry it.
const QString Title = QStringLiteral("VELTO Test Co");
// The message texts are compared character for character, so this leading space and the dots at
// the end belong to the expected text.
const QString Reminder = QStringLiteral(" Don't Forget to Take the backup of your Database Frequently...");
const QString BackupFailed = QStringLiteral("Don't Forget to take your Database BACKUP regularly !!!");
const QString Question = QStringLiteral("If No other Users is Currently logged on, Then click YES and proceed...");
const QString Compacted = QStringLiteral("Database Successfully Compacted !!!");
const QString NotCompacted = QStringLiteral("Compacting Database was UNSUCCESSFUL!!!  Contact Your Administrator");

// Replaces whatever the file held. The parent folder must exist, since opening a file does not
// create it. QVERIFY leaves by a bare return, so the helper returns void, and a failure here marks
// the test failed but lets the caller run on.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// A file that cannot be opened reads the same as an empty one. The checks that use this therefore
// compare with contents that are not empty, so a lost file cannot pass for an untouched one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList folderFiles()
{
    // Hidden files are listed too, so a leftover temporary cannot escape the counts, while
    // subfolders are left out. The order is by text and not by number: DB10.mdb comes before
    // DB2.mdb.
    QStringList names = QDir(ProgramFolder::backup()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    return names;
}

// A copy must pass the integrity check and open as a database of the program.
void verifyCopy(const QString& path)
{
    QString error;
    QSqlDatabase db = Database::open(path, &error);
    QVERIFY2(db.isOpen(), qPrintable(error));
    {
        // The inner block ends the query before the connection is closed; a live QSqlQuery would
        // still be using it.
        QSqlQuery q(db);
        QVERIFY(q.exec("PRAGMA integrity_check") && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
        // The integrity check also passes on a database without tables, so a row that the year
        // database holds has to be found as well.
        QVERIFY(q.exec("SELECT UserName FROM user1 WHERE UserId = 1") && q.next());
    }
    Database::close(db);
}

// Counts the unused pages that SQLite keeps inside the file. The count is above 0 after makeSlack
// and 0 after a compaction; -1 means it could not be read, which is neither of the two.
int freePages(const QString& path)
{
    QSqlDatabase db = Database::open(path);
    int n = -1;
    {
        QSqlQuery q(db);
        if (q.exec("PRAGMA freelist_count") && q.next())
            n = q.value(0).toInt();
    }
    Database::close(db);
    return n;
}

// Leaves free pages in a database so that a compaction shows.
void makeSlack(const QString& path)
{
    QSqlDatabase db = Database::open(path);
    {
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE slack (x TEXT)"));
        // The recursion gives i from 1 to 400 and each row holds 2000 characters, so the table
        // takes about 800 KB, many pages' worth.
        QVERIFY(q.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                       "INSERT INTO slack SELECT printf('%.2000c', 'x') FROM n"));
        // Dropping the table puts its pages on the free list instead of shrinking the file. With
        // full auto-vacuum on they would be given back at once, which the check at the end of this
        // helper would show.
        QVERIFY(q.exec("DROP TABLE slack"));
    }
    Database::close(db);
    QVERIFY(freePages(path) > 0);
}

} // namespace

// Qt Test runs a slot once for each row of the matching _data slot. Every test except backupNumber
// builds its own test::Fixture as a local, so each row starts from a new one. Session values such
// as msgtxt and WorkstationId are set after the fixture is built and before the call under test.
class TestBackup : public QObject {
    Q_OBJECT
private slots:
    void backupNumber_data();
    void backupNumber();
    void rollingCopies_data();
    void rollingCopies();
    void missingFolderGivesReminder();
    void corruptSourceKeepsOldCopies();
    void sourceWithoutTablesGivesNoCopy_data();
    void sourceWithoutTablesGivesNoCopy();
    void takenNumberIsPassedOver();
    void temporariesOfOthersAreLeftAlone();
    void otherConnectionBusy_data();
    void otherConnectionBusy();

    void compactionDue_data();
    void compactionDue();
    void autoCompactionCompactsAndRecords();
    void autoCompactionErrorIsLoggedSilently();
    void manualCompaction_data();
    void manualCompaction();

    void exitStepsRecordLogoutAndBackUp();
};

// A copy is named DB, a number without a leading zero, then .mdb, in exactly that case and with
// nothing after it. Any other name gives 0, which is why DB0.mdb can share that value.
void TestBackup::backupNumber_data()
{
    QTest::addColumn<QString>("name");
    // The column type must match the streamed values exactly, hence the LL on each number below.
    QTest::addColumn<qlonglong>("number");
    QTest::newRow("first") << "DB2.mdb" << 2LL;
    QTest::newRow("two digits") << "DB12.mdb" << 12LL;
    QTest::newRow("large") << "DB123456.mdb" << 123456LL;
    QTest::newRow("no number") << "DBx.mdb" << 0LL;
    QTest::newRow("bare") << "DB.mdb" << 0LL;
    QTest::newRow("zero") << "DB0.mdb" << 0LL;
    QTest::newRow("leading zero") << "DB05.mdb" << 0LL;
    QTest::newRow("other case") << "db3.MDB" << 0LL;
    QTest::newRow("suffix") << "DB5.mdb.bak" << 0LL;
    QTest::newRow("temporary") << "DB5.mdb.tmp" << 0LL;
    QTest::newRow("text") << "notes.txt" << 0LL;
    // A year database lying in the same folder must not pass for copy 2026, or it would push the
    // numbering up and could be deleted as an old copy.
    QTest::newRow("year database") << "DB2026_27.mdb" << 0LL;
}

void TestBackup::backupNumber()
{
    QFETCH(QString, name);
    QFETCH(qlonglong, number);
    QCOMPARE(DbMaintenance::backupNumber(name), number);
}

// Existing copies (numbers) and stray files -> the new copy, the copies deleted.
void TestBackup::rollingCopies_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<bool>("strays");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QList<int>>("deleted");

    QList<int> two_to_12, two_to_15;
    for (int n = 2; n <= 12; ++n)
        two_to_12 << n;
    for (int n = 2; n <= 15; ++n)
        two_to_15 << n;
    // Numbers start at 2: an empty folder, one with strays alone and one with just DB1 all get
    // DB2.mdb.
    QTest::newRow("empty folder") << QList<int>{} << false << "DB2.mdb" << QList<int>{};
    QTest::newRow("only strays") << QList<int>{} << true << "DB2.mdb" << QList<int>{};
    // The new number is the highest one plus 1, here 7 + 1 = 8; the gaps at 2 and 4 to 6 are not
    // filled, so a higher number is always the newer copy.
    QTest::newRow("gaps") << QList<int>{3, 7} << false << "DB8.mdb" << QList<int>{};
    QTest::newRow("DB1 alone") << QList<int>{1} << false << "DB2.mdb" << QList<int>{};
    // The new copy counts towards the limit. Ten copies and DB12 make eleven, and nothing goes;
    // eleven copies and DB13 make twelve, so the lowest number, DB2, goes.
    QTest::newRow("ten copies") << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << false << "DB12.mdb" << QList<int>{};
    QTest::newRow("eleven copies") << two_to_12 << false << "DB13.mdb" << QList<int>{2};
    QTest::newRow("eleven copies and strays") << two_to_12 << true << "DB13.mdb" << QList<int>{2};
    // One run can delete several copies: fourteen and DB16 make fifteen, so the four lowest
    // numbers go and eleven stay.
    QTest::newRow("fourteen copies settle") << two_to_15 << false << "DB16.mdb" << QList<int>{2, 3, 4, 5};
}

void TestBackup::rollingCopies()
{
    QFETCH(QList<int>, existing);
    QFETCH(bool, strays);
    QFETCH(QString, expected);
    QFETCH(QList<int>, deleted);

    test::Fixture f;
    session().msgtxt = Title;
    const QString dir = ProgramFolder::backup();
    QVERIFY(QDir().mkpath(dir));
    // The older copies are plain text holding their own number, so one that was overwritten or
    // renamed shows when it is read back.
    for (int n : existing)
        writeFile(dir + QStringLiteral("/DB%1.mdb").arg(n), QByteArray("copy ") + QByteArray::number(n));
    // Near misses of the copy name. Taken for a copy, db99.mdb would make the new one DB100.mdb
    // instead of the expected name.
    const QStringList strayNames{"DBx.mdb", "notes.txt", "DB5.mdb.bak", "DB05.mdb", "db99.mdb"};
    if (strays)
        for (const QString& s : strayNames)
            writeFile(dir + '/' + s, s.toUtf8());

    QVERIFY(DbMaintenance::backupYear());
    // A backup that succeeds says nothing to the user.
    QVERIFY(f.messages.shown().isEmpty());

    const QString copy = dir + '/' + expected;
    QVERIFY(QFile::exists(copy));
    verifyCopy(copy);
    for (int n : existing) {
        const QString p = dir + QStringLiteral("/DB%1.mdb").arg(n);
        if (deleted.contains(n))
            QVERIFY2(!QFile::exists(p), qPrintable(p));
        else
            QCOMPARE(readFile(p), QByteArray("copy ") + QByteArray::number(n));
    }
    if (strays)
        for (const QString& s : strayNames)
            QCOMPARE(readFile(dir + '/' + s), s.toUtf8());
    // For eleven copies this is 11 + 1 - 1 = 11. With the five strays the folder must then hold 16
    // files, and a temporary left behind would make it 17.
    const int copies = existing.size() + 1 - deleted.size();
    QVERIFY(copies <= DbMaintenance::KeepCopies);
    QCOMPARE(folderFiles().size(), copies + (strays ? strayNames.size() : 0));  // no temporary left
}

// The failure is told once, as an information message, and backupYear does not create the folder
// on its own.
void TestBackup::missingFolderGivesReminder()
{
    test::Fixture f;
    session().msgtxt = Title;
    QVERIFY(QDir(ProgramFolder::backup()).removeRecursively());
    QVERIFY(!DbMaintenance::backupYear());
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown()[0].text, BackupFailed);
    QCOMPARE(f.messages.shown()[0].title, Title);
    QCOMPARE(f.messages.shown()[0].icon, MsgIcon::Information);
    QVERIFY(!QDir(ProgramFolder::backup()).exists());
}

// A source that cannot be copied whole gives no copy, and no older copy is let go.
void TestBackup::corruptSourceKeepsOldCopies()
{
    test::Fixture f;
    session().msgtxt = Title;
    const QString dir = ProgramFolder::backup();
    // Eleven copies are just enough for a successful backup to delete DB2, so finding all of them
    // afterwards proves that the failure came before any deletion.
    for (int n = 2; n <= 12; ++n)
        writeFile(dir + QStringLiteral("/DB%1.mdb").arg(n), "old");

    // A damaged database: the first page intact, the rest overwritten.
    const QString broken = f.root() + "/broken.mdb";
    QByteArray bytes = readFile(f.yearPath());
    // The file has to run well past the 4096 bytes that stay intact, or there would be too little
    // left to damage.
    QVERIFY(bytes.size() > 3 * 4096);
    // The filler changes with the position: 0xA5 at 4096, where the low byte of i is 0, then 0xA4
    // at 4097, repeating every 256 bytes.
    for (int i = 4096; i < bytes.size(); ++i)
        bytes[i] = char(0xA5 ^ (i & 0xff));
    writeFile(broken, bytes);

    // Called directly, since it takes any source and folder and reports the error and the deleted
    // copies, where backupYear gives just a bool and a message.
    const DbMaintenance::BackupResult r = DbMaintenance::backupDatabase(broken, dir);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.removed.isEmpty());
    QStringList expected;
    for (int n = 2; n <= 12; ++n)
        expected << QStringLiteral("DB%1.mdb").arg(n);
    // Built in number order, the list starts with DB2.mdb; sorted as text it starts with DB10.mdb,
    // like the folder listing.
    expected.sort();
    QStringList now = folderFiles();
    now.sort();
    QCOMPARE(now, expected);
}

// SQLite reads an empty file as an empty database, which passes the integrity
// check: such a copy must not count, nor let an old copy go.
void TestBackup::sourceWithoutTablesGivesNoCopy_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::newRow("empty file") << true;
    QTest::newRow("database without tables") << false;
}

void TestBackup::sourceWithoutTablesGivesNoCopy()
{
    QFETCH(bool, emptyFile);
    test::Fixture f;
    const QString dir = ProgramFolder::backup();
    // Again eleven copies, so that a run wrongly counted as good would delete DB2.
    for (int n = 2; n <= 12; ++n)
        writeFile(dir + QStringLiteral("/DB%1.mdb").arg(n), "old");
    const QString source = f.root() + "/empty.mdb";
    writeFile(source, QByteArray());
    if (!emptyFile) {
        QSqlDatabase db = Database::open(source);
        // Setting user_version makes SQLite write its header page. The file is then a real
        // database of more than 0 bytes, but still has no table.
        QVERIFY(QSqlQuery(db).exec("PRAGMA user_version = 7"));
        Database::close(db);
        QVERIFY(QFileInfo(source).size() > 0);
    }

    const DbMaintenance::BackupResult r = DbMaintenance::backupDatabase(source, dir);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(r.copyPath.isEmpty());
    QVERIFY(r.removed.isEmpty());
    QCOMPARE(folderFiles().size(), 11);  // the old copies, no new one, no temporary
    // DB13 is the number the copy would have got, 12 + 1.
    QVERIFY(!QFile::exists(dir + "/DB13.mdb"));
}

// A copy name taken between the look at the folder and the copy's arrival (here a
// folder of that name, which the listing of copies does not see) is never replaced:
// the copy takes the next free number.
void TestBackup::takenNumberIsPassedOver()
{
    test::Fixture f;
    const QString dir = ProgramFolder::backup();
    writeFile(dir + "/DB2.mdb", "copy 2");
    QVERIFY(QDir(dir).mkdir("DB3.mdb"));
    // The file inside shows afterwards that the folder was neither replaced nor emptied.
    writeFile(dir + "/DB3.mdb/inside", "kept");

    const DbMaintenance::BackupResult r = DbMaintenance::backupDatabase(f.yearPath(), dir);
    QVERIFY2(r.ok, qPrintable(r.error));
    // The highest copy listed is 2, so 3 is tried first; the folder holds that name and the copy
    // goes on to 4.
    QCOMPARE(QFileInfo(r.copyPath).fileName(), QStringLiteral("DB4.mdb"));
    verifyCopy(r.copyPath);
    QCOMPARE(readFile(dir + "/DB3.mdb/inside"), QByteArray("kept"));
    QCOMPARE(readFile(dir + "/DB2.mdb"), QByteArray("copy 2"));
}

// Another workstation's copy in progress is never touched; a temporary left long ago
// by a backup that was cut off is cleared.
void TestBackup::temporariesOfOthersAreLeftAlone()
{
    test::Fixture f;
    const QString dir = ProgramFolder::backup();
    writeFile(dir + "/DB2.mdb", "copy 2");
    // Just written, these two count as work in progress by their modification time. One carries
    // the name of the very copy this backup is about to make, with .tmp after it.
    const QStringList fresh{"DB3.mdb.tmp", "DBbackup-4242-00000000000000ab.tmp"};
    for (const QString& name : fresh)
        writeFile(dir + '/' + name, "in progress");
    const QString stale = dir + "/DBbackup-17-00000000000000cd.tmp";
    writeFile(stale, "cut off");
    {
        QFile file(stale);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // One hour past the limit, in seconds. The real clock is used and not the program's Clock,
        // because the file system stamps the fresh files with real time too. The file is opened
        // without truncation, as setFileTime needs an open file, and the block closes it before
        // the backup looks at it.
        const QDateTime old = QDateTime::currentDateTime().addSecs(-(DbMaintenance::StaleTemporaryHours + 1) * 3600);
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
    }

    const DbMaintenance::BackupResult r = DbMaintenance::backupDatabase(f.yearPath(), dir);
    QVERIFY2(r.ok, qPrintable(r.error));
    // DB3.mdb.tmp does not reserve its number: the highest copy is 2, so this one becomes DB3.mdb.
    QCOMPARE(QFileInfo(r.copyPath).fileName(), QStringLiteral("DB3.mdb"));
    verifyCopy(r.copyPath);
    for (const QString& name : fresh)
        QCOMPARE(readFile(dir + '/' + name), QByteArray("in progress"));
    QVERIFY(!QFile::exists(stale));
    // The complete listing also proves that the backup left no temporary of its own.
    QCOMPARE(folderFiles(), (QStringList{"DB2.mdb", "DB3.mdb", "DB3.mdb.tmp", "DBbackup-4242-00000000000000ab.tmp"}));
}

// Another workstation in the middle of a transaction: the backup only reads and
// goes through (without the uncommitted row); the compaction in place is refused
// as busy and leaves the other transaction free to commit.
void TestBackup::otherConnectionBusy_data()
{
    QTest::addColumn<bool>("writer");
    QTest::newRow("write transaction") << true;
    QTest::newRow("read transaction") << false;
}

void TestBackup::otherConnectionBusy()
{
    QFETCH(bool, writer);
    test::Fixture f;
    session().msgtxt = Title;
    QSqlDatabase other = f.open();
    QSqlQuery q(other);
    // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN takes no lock until the first
    // read, so the read row has to run a SELECT below before the transaction holds anything.
    QVERIFY(q.exec(writer ? "BEGIN IMMEDIATE" : "BEGIN"));
    if (writer)
        QVERIFY(q.exec("INSERT INTO errlog (ErrText, ErrTime) VALUES ('uncommitted', '2026-06-15 10:30:00')"));
    else
        QVERIFY(q.exec("SELECT COUNT(*) FROM user1") && q.next());

    const DbMaintenance::BackupResult r = DbMaintenance::backupDatabase(f.yearPath(), ProgramFolder::backup());
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(QFileInfo(r.copyPath).fileName(), QStringLiteral("DB2.mdb"));
    verifyCopy(r.copyPath);
    {
        QSqlDatabase copy = Database::open(r.copyPath);
        QSqlQuery c(copy);
        QVERIFY(c.exec("SELECT COUNT(*) FROM errlog WHERE ErrText = 'uncommitted'") && c.next());
        QCOMPARE(c.value(0).toInt(), 0);
        // The query lives in the same block as the connection, so it is emptied by hand before the
        // close.
        c = QSqlQuery();
        Database::close(copy);
    }

    // Both rows expect Busy: an open transaction that has merely read blocks the compaction as
    // much as one that writes.
    const DbMaintenance::Outcome o = DbMaintenance::compactFile(f.yearPath());
    QCOMPARE(o.status, DbMaintenance::Status::Busy);
    QVERIFY(!o.error.isEmpty());

    q.finish();
    QVERIFY2(q.exec("COMMIT"), qPrintable(q.lastError().text()));
    if (writer)
        QCOMPARE(f.count("errlog", "ErrText = 'uncommitted'"), 1);
    // Once the other workstation is done, the compaction goes through.
    QVERIFY(DbMaintenance::compactFile(f.yearPath()).ok());
}

// LastCompactDB as stored, rows of other workstations -> due, or an error.
void TestBackup::compactionDue_data()
{
    QTest::addColumn<QVariant>("lastCompact");  // invalid: no Misc row
    QTest::addColumn<int>("otherSysId");        // 0: none
    QTest::addColumn<bool>("due");
    QTest::addColumn<bool>("error");

    // Today is expected to be 2026-06-15. From 31 May that is 15 days and a compaction is due;
    // from 1 June it is 14 and not yet due.
    QTest::newRow("15 days") << QVariant("2026-05-31") << 0 << true << false;
    QTest::newRow("14 days") << QVariant("2026-06-01") << 0 << false << false;
    QTest::newRow("with a time") << QVariant("2026-05-31 18:00:00") << 0 << true << false;
    QTest::newRow("display form") << QVariant("31/05/2026") << 0 << true << false;
    QTest::newRow("a year ago") << QVariant("2025-06-15") << 0 << true << false;
    // A date ahead of today is neither due nor an error.
    QTest::newRow("in the future") << QVariant("2026-12-01") << 0 << false << false;
    // The date is 45 days old and would be due by itself; the row of workstation 2 holds the
    // compaction back without an error.
    QTest::newRow("other workstation in") << QVariant("2026-05-01") << 2 << false << false;
    QTest::newRow("empty date") << QVariant(" ") << 0 << false << true;
    // This variant is valid but null, so a Misc row is inserted with a NULL date. The plain
    // QVariant() of the last row is invalid, and no Misc row is inserted at all.
    QTest::newRow("null date") << QVariant(QMetaType(QMetaType::QString)) << 0 << false << true;
    QTest::newRow("unreadable date") << QVariant("sometime") << 0 << false << true;
    QTest::newRow("no Misc row") << QVariant() << 0 << false << true;
}

void TestBackup::compactionDue()
{
    QFETCH(QVariant, lastCompact);
    QFETCH(int, otherSysId);
    QFETCH(bool, due);
    QFETCH(bool, error);

    test::Fixture f;
    session().msgtxt = Title;
    if (lastCompact.isValid())
        f.exec("INSERT INTO Misc (LastCompactDB) VALUES (?)", {lastCompact});
    // The own workstation's rows never count; another's main-window row does.
    f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-15 10:00:00', 1, 1, 3, -1)");
    if (otherSysId)
        f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-15 10:00:00', ?, 2, 3, -1)",
               {otherSysId});

    QString err;
    QSqlDatabase db = f.open();
    // The 1 is the own workstation, the SysId of the first row inserted above. An unusable date
    // gives false with an error text, so a caller can tell it from a compaction that is simply not
    // due yet.
    QCOMPARE(DbMaintenance::compactionDue(db, 1, Clock::today(), &err), due);
    QCOMPARE(!err.isEmpty(), error);
}

void TestBackup::autoCompactionCompactsAndRecords()
{
    test::Fixture f;
    session().msgtxt = Title;
    session().WorkstationId = 1;
    f.exec("INSERT INTO Misc (LastCompactDB) VALUES ('2026-05-31')");
    // Both databases get slack, the year database and the start database, so a run that compacted
    // just one of them would fail.
    makeSlack(f.yearPath());
    makeSlack(ProgramFolder::startDbPath());

    QVERIFY(DbMaintenance::autoCompactIfDue());
    QCOMPARE(freePages(f.yearPath()), 0);
    QCOMPARE(freePages(ProgramFolder::startDbPath()), 0);
    QCOMPARE(f.scalar("SELECT LastCompactDB FROM Misc").toString(), QStringLiteral("2026-06-15"));
    // The reminder to take backups comes with a compaction that was done; the second call, which
    // does nothing, shows no message.
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown()[0].text, Reminder);
    QCOMPARE(f.messages.shown()[0].title, Title);
    QCOMPARE(f.messages.shown()[0].icon, MsgIcon::Information);

    // Compacted today: not again.
    f.messages.clear();
    QVERIFY(!DbMaintenance::autoCompactIfDue());
    QVERIFY(f.messages.shown().isEmpty());
}

void TestBackup::autoCompactionErrorIsLoggedSilently()
{
    test::Fixture f;
    session().msgtxt = Title;
    session().WorkstationId = 1;
    f.exec("INSERT INTO Misc (LastCompactDB) VALUES (' ')");
    makeSlack(f.yearPath());
    // Counted beforehand, so the check needs exactly one new row whatever the table already holds.
    const int logged = f.count("errlog");

    QVERIFY(!DbMaintenance::autoCompactIfDue());
    QCOMPARE(f.count("errlog"), logged + 1);
    QVERIFY(f.messages.shown().isEmpty());
    // With an unusable date the free pages stay and the stored value is not mended: no compaction
    // is done on a guess.
    QVERIFY(freePages(f.yearPath()) > 0);
    QCOMPARE(f.scalar("SELECT LastCompactDB FROM Misc").toString(), QStringLiteral(" "));

    // Due, but another workstation is in the middle of a transaction: busy, logged, not forced.
    f.exec("UPDATE Misc SET LastCompactDB = '2026-05-01'");
    QSqlDatabase other = f.open();
    QSqlQuery q(other);
    QVERIFY(q.exec("BEGIN") && q.exec("SELECT COUNT(*) FROM user1") && q.next());
    QVERIFY(!DbMaintenance::autoCompactIfDue());
    q.finish();
    QVERIFY(q.exec("COMMIT"));
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(freePages(f.yearPath()) > 0);
    // The date is written for a completed compaction and not for a refused one, so it stays due
    // for the next try.
    QCOMPARE(f.scalar("SELECT LastCompactDB FROM Misc").toString(), QStringLiteral("2026-05-01"));
}

// The user's mnuCompDB right, the answer, a busy database -> messages and outcome.
void TestBackup::manualCompaction_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("compacted");
    QTest::addColumn<QStringList>("texts");

    const QString refused = QStringLiteral("You have no rights to Compact the Database!!! Contact your administrator!!!");
    QTest::newRow("yes") << 12 << true << false << true << QStringList{Question, Compacted};
    QTest::newRow("view right is enough") << 1 << true << false << true << QStringList{Question, Compacted};
    // Answering No ends it after the question: no second message, no compaction.
    QTest::newRow("no") << 12 << false << false << false << QStringList{Question};
    QTest::newRow("busy") << 12 << true << true << false << QStringList{Question, NotCompacted};
    // The right is checked before the question is put, so the refusal is the single message and
    // the prepared Yes is not used.
    QTest::newRow("no right") << 0 << true << false << false << QStringList{refused};
}

void TestBackup::manualCompaction()
{
    QFETCH(int, right);
    QFETCH(bool, answerYes);
    QFETCH(bool, busy);
    QFETCH(bool, compacted);
    QFETCH(QStringList, texts);

    test::Fixture f;
    session().msgtxt = Title;
    f.exec("UPDATE UserRights SET mnuCompDB = ? WHERE UserId = 1", {right});
    // Compacted yesterday, so the automatic compaction would not be due; the manual one goes ahead
    // all the same. The check near the end expects this date unchanged, as compactNow does not
    // record its run there.
    f.exec("INSERT INTO Misc (LastCompactDB) VALUES ('2026-06-14')");
    makeSlack(f.yearPath());
    // The main window keeps its own connection open meanwhile.
    clsProd main;
    QVERIFY(main.Get_Connection());
    // This second connection is open in every row but blocks the compaction just in the busy one,
    // where it holds a transaction. Idle connections do not stand in the way.
    QSqlDatabase other = f.open();
    QSqlQuery q(other);
    if (busy)
        QVERIFY(q.exec("BEGIN IMMEDIATE"));

    // The answer has to be laid ready before the call, because compactNow asks its question while
    // it runs.
    f.messages.answer(answerYes ? MsgAnswer::Yes : MsgAnswer::No);
    QCOMPARE(DbMaintenance::compactNow(), compacted);
    if (busy)
        QVERIFY(q.exec("ROLLBACK"));

    QStringList shown;
    for (const Message& m : f.messages.shown()) {
        shown << m.text;
        QCOMPARE(m.title, Title);
    }
    QCOMPARE(shown, texts);
    // Checked in both directions: no free pages after a compaction, and the slack still there
    // after a refusal, a No or a busy database.
    QCOMPARE(freePages(f.yearPath()) == 0, compacted);
    QCOMPARE(f.scalar("SELECT LastCompactDB FROM Misc").toString(), QStringLiteral("2026-06-14"));
    // The main window's connection still works after the compaction.
    QCOMPARE(main.Retrieve_Id("SELECT COUNT(*) FROM user1").toInt(), 1);
}

void TestBackup::exitStepsRecordLogoutAndBackUp()
{
    test::Fixture f;
    session().msgtxt = Title;
    session().WorkstationId = 1;
    session().LoginLogId = 7;
    // An earlier login of the same user, already closed. Its OutTime must survive, which shows
    // that the logout is written by LoginLogId and not by user.
    f.exec("INSERT INTO logs (id, Dates, userid, OutTime) VALUES (6, '2026-06-14 09:00:00', 1, '2026-06-14 18:00:00')");
    f.exec("INSERT INTO logs (id, Dates, userid) VALUES (7, '2026-06-15 09:00:00', 1)");
    // The same user is also in at workstation 2, so clearing the online rows by user instead of by
    // workstation would be noticed.
    f.exec("INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES ('2026-06-15 09:00:00', 2, 1, 3, -1)");

    clsProd main;
    QVERIFY(main.Get_Connection());
    main.Register_User_Log(-1, 3);
    // The clock is moved on after the login row is written, so the expected OutTime of 18:45:05
    // can come from nowhere but the exit itself.
    Clock::set(QDateTime(QDate(2026, 6, 15), QTime(18, 45, 5)));

    QVERIFY(DbMaintenance::exitSteps(main));
    // exitSteps closes the connection it was given, so a caller cannot go on using it afterwards.
    QVERIFY(!main.isOpen());
    QCOMPARE(f.scalar("SELECT OutTime FROM logs WHERE id = 7").toString(), QStringLiteral("2026-06-15 18:45:05"));
    QCOMPARE(f.scalar("SELECT OutTime FROM logs WHERE id = 6").toString(), QStringLiteral("2026-06-14 18:00:00"));
    // Only this workstation's main-window row goes.
    QCOMPARE(f.count("OnlineUsers", "SysId = 1"), 0);
    QCOMPARE(f.count("OnlineUsers", "SysId = 2"), 1);
    // No earlier copy was made in this test, so the backup taken at exit is the first number, 2.
    verifyCopy(ProgramFolder::backup() + "/DB2.mdb");
    QVERIFY(f.messages.shown().isEmpty());
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
