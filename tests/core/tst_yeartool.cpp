// velto-year's administrator's password: taken from the first line of a password
// file or of standard input exactly as written (blanks belong to it), at least four
// characters, and read with a bound, so an endless input cannot hang the tool.
// A create or upgrade killed at any step (through the tool's test seam) leaves a
// folder that the next create or upgrade mends; check names what it cannot mend.
// Each says what it did: what upgrade wrote, and what a create left for upgrade.
#include "core/admin/loginservice.h"
#include "core/platform/database.h"
#include "core/print/printtemplate.h"
#include "core/print/templatecopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <tuple>

using namespace velto;

namespace {

const QString YearDb = QStringLiteral("/DataBase/DB2026_27.mdb");

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

// Runs "velto-year create 2026-27" on the folder; stdin gets `input` and is closed
// unless `keepOpen`.
Run createYear(const QString& folder, const QStringList& extra, const QByteArray& input = {}, bool keepOpen = false)
{
    QProcess p;
    p.start(QStringLiteral(VELTO_YEAR_TOOL), QStringList{"create", "2026-27", "--folder", folder} + extra);
    Run r;
    if (!p.waitForStarted())
        return r;
    if (!input.isEmpty())
        p.write(input);
    if (!keepOpen)
        p.closeWriteChannel();
    r.finished = p.waitForFinished(60000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = QString::fromUtf8(p.readAllStandardError());
    return r;
}

Credentials::Result login(const QString& folder, const QString& password)
{
    QSqlDatabase db = Database::open(folder + YearDb);
    Credentials::Result result;
    {
        LoginService service(db);
        result = service.checkCredentials(QStringLiteral("admin"), password).result;
    }
    Database::close(db);
    return result;
}

// A program folder with the year 2026-27 made by the tool (password "Secret#1"):
// made once and copied for each test, since starting the tool is most of a test's time.
bool newYear(const QTemporaryDir& dir, QString* folder)
{
    static QTemporaryDir made;
    static const bool ok = [] {
        const QString file = made.filePath("password.txt");
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write("Secret#1\n") < 0)
            return false;
        f.close();
        return createYear(made.filePath("home"), {"--admin-password-file", file}).exitCode == 0;
    }();
    *folder = dir.filePath("home");
    const QDir from(made.filePath("home"));
    for (QDirIterator it(from.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString to = *folder + "/" + from.relativeFilePath(path);
        if (!(it.fileInfo().isDir() ? QDir().mkpath(to) : QDir().mkpath(QFileInfo(to).path()) && QFile::copy(path, to)))
            return false;
    }
    return ok;
}

struct Tool {
    bool killed = false;  // ended by a signal (the test seam's stop)
    int exitCode = -1;
    QString out, errors;
};

// Runs velto-year with `args`; with `stop` ("year-placed", "copy-written#3"), the
// tool's test seam kills it when it passes that step.
Tool runTool(const QStringList& args, const QString& stop = {})
{
    QProcess p;
    if (!stop.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELTO_YEAR_TEST_STOP"), stop);
        p.setProcessEnvironment(env);
    }
    p.start(QStringLiteral(VELTO_YEAR_TOOL), args);
    p.closeWriteChannel();
    Tool t;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return t;
    }
    t.killed = p.exitStatus() == QProcess::CrashExit;
    t.exitCode = t.killed ? -1 : p.exitCode();
    t.out = QString::fromUtf8(p.readAllStandardOutput());
    t.errors = QString::fromUtf8(p.readAllStandardError());
    return t;
}

// "velto-year check" on the folder: its exit code, what it printed and what it told as errors.
int checkYear(const QString& folder, QString* output, QString* errors = nullptr)
{
    const Tool t = runTool({QStringLiteral("check"), QStringLiteral("--folder"), folder});
    *output = t.out;
    if (errors)
        *errors = t.errors;
    return t.exitCode;
}

// "velto-year upgrade" on the folder: its exit code and what it printed.
int upgradeYear(const QString& folder, QString* output)
{
    const Tool t = runTool({QStringLiteral("upgrade"), QStringLiteral("--folder"), folder});
    *output = t.out;
    return t.exitCode;
}

// A password file holding `password` on its first line.
QString passwordIn(const QTemporaryDir& dir, const QByteArray& password)
{
    const QString file = dir.filePath(QString::fromLatin1(password.toHex()) + ".txt");
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(password + "\n");
    return file;
}

QStringList createArgs(const QString& folder, const QString& passwordFile)
{
    return {"create", "2026-27", "--folder", folder, "--admin-password-file", passwordFile};
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The program's own template of this name, as the source tree holds it.
QByteArray builtIn(const char* name)
{
    return fileBytes(qEnvironmentVariable("VELTO_SOURCE_DIR") + "/Xl/" + name);
}

// A version of a template that an earlier program shipped ("mfgINV", "MFGINVPRE",
// "quote").
QByteArray shipped(const char* name)
{
    return fileBytes(qEnvironmentVariable("VELTO_SOURCE_DIR") + "/tests/fixtures/templates/" + name + "-shipped.tpl");
}

QByteArray shippedInvoice() { return shipped("mfgINV"); }

bool execOn(const QString& path, const QString& sql)
{
    QSqlDatabase db = Database::open(path);
    QSqlQuery q(db);
    const bool ok = q.exec(sql);
    q.finish();
    Database::close(db);
    return ok;
}

bool execOnYear(const QString& folder, const QString& sql) { return execOn(folder + YearDb, sql); }

// How often DBStart.mdb lists 2026-27, and whether as the current year.
QString listing(const QString& folder)
{
    QSqlDatabase db = Database::open(folder + "/DataBase/DBStart.mdb");
    QSqlQuery q(db);
    QString out = "unreadable";
    if (q.exec("SELECT COUNT(*), SUM(CurrYear) FROM DB_Years WHERE minYear = 2026") && q.next())
        out = QStringLiteral("listed %1, current %2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
    q.finish();
    Database::close(db);
    return out;
}

// What is wrong with a folder after a crash and the commands a user runs then: the
// year not listed once as the current one, anything in DataBase/ but the two
// databases, a file in Xl/ other than `xl` expects (file -> bytes; the record aside),
// a record that does not list each copy once, as the program wrote it. `kept` is the
// user's: listed as the program wrote it before, or, in a folder that had no record,
// not listed.
QStringList folderFaults(const QString& folder, const QMap<QString, QByteArray>& xl, const QString& kept = {},
                         bool keptListed = true)
{
    QStringList faults;
    if (listing(folder) != "listed 1, current 1")
        faults << "2026-27 in DBStart.mdb: " + listing(folder);
    QStringList dbFiles = QDir(folder + "/DataBase").entryList(QDir::Files | QDir::Hidden);
    dbFiles.sort();
    if (dbFiles != QStringList{"DB2026_27.mdb", "DBStart.mdb"})
        faults << "DataBase/ holds " + dbFiles.join(", ");
    const QString dir = folder + "/Xl/";
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    files.removeOne(QString::fromLatin1(print::TemplateRecordFile));
    files.sort();
    for (const QString& f : files)
        if (!xl.contains(f))
            faults << "Xl/ holds " + f;
    const QByteArray record = fileBytes(dir + print::TemplateRecordFile);
    int copies = 0;
    for (auto it = xl.cbegin(); it != xl.cend(); ++it) {
        if (!files.contains(it.key()))
            faults << "Xl/ lacks " + it.key();
        else if (fileBytes(dir + it.key()) != it.value())
            faults << it.key() + " is not as expected";
        if (!it.key().endsWith(".tpl"))
            continue;
        const QByteArray line = "  " + it.key().toUtf8() + "\n";
        if (it.key() == kept && !keptListed) {
            if (record.contains(line))
                faults << "the record lists " + it.key() + ", which the program never wrote";
            continue;
        }
        ++copies;
        if (record.count(line) != 1 || (it.key() != kept && !record.contains(sha256(it.value()) + line)))
            faults << "the record does not list " + it.key() + " once, as written";
    }
    if (record.count('\n') != copies)
        faults << "the record lists " + QString::number(record.count('\n')) + " lines for " + QString::number(copies) + " copies";
    return faults;
}

// Every built-in template, as the program's copy in Xl/ holds it.
QMap<QString, QByteArray> programCopies()
{
    QMap<QString, QByteArray> xl;
    for (const QString& name : print::builtInTemplates())
        xl.insert(name, builtIn(qPrintable(name)));
    return xl;
}

const QByteArray Unreadable = "[sheet TEMPLATE]\nshade A1 = red\n";

QByteArray myQuote() { return builtIn("quote.tpl") + "\n# our own footer\n"; }

QByteArray myChallan() { return builtIn("MFGDC.tpl") + "# ours\n"; }

QByteArray firstHalf(const char* name)
{
    const QByteArray whole = builtIn(name);
    return whole.left(whole.size() / 2);
}

// A folder as an older program, its crashes and its users left it, for an upgrade: a
// year made by the tool, an older copy the program wrote (to bring up to date), the
// labour DC left empty (to replace), the pre-printed labour DC shortened by hand and
// the purchase order unreadable (to replace, setting what they held aside), and
// temporaries a killed upgrade left. `recorded`: the record lists the older invoice
// and the user changed the quotation (to keep). Else the folder was made before the
// record: no record, earlier shipped copies of the pre-printed invoice and the
// quotation (to bring up to date), and the user's own challan layout (to keep).
bool olderFolder(const QTemporaryDir& dir, QString* folder, bool recorded)
{
    if (!newYear(dir, folder))
        return false;
    const QString xl = *folder + "/Xl/";
    const bool common = writeFile(xl + "mfgINV.tpl", shippedInvoice()) && writeFile(xl + "labdc.tpl", "")
        && writeFile(xl + "labdcPre.tpl", firstHalf("labdcPre.tpl")) && writeFile(xl + "PurchPo.tpl", Unreadable)
        && writeFile(xl + "InsRpt.tpl.gpdLYq", builtIn("InsRpt.tpl").left(2048))
        && writeFile(xl + "MFGDC.tpl.velto-year-QwErTy", builtIn("MFGDC.tpl"));
    if (!recorded)
        return common && QFile::remove(xl + "templates.sha256") && writeFile(xl + "MFGINVPRE.tpl", shipped("MFGINVPRE"))
            && writeFile(xl + "quote.tpl", shipped("quote")) && writeFile(xl + "MFGDC.tpl", myChallan());
    QByteArray record = fileBytes(xl + "templates.sha256");
    record.replace(sha256(builtIn("mfgINV.tpl")) + "  mfgINV.tpl", sha256(shippedInvoice()) + "  mfgINV.tpl");
    return common && writeFile(xl + "templates.sha256", record) && writeFile(xl + "quote.tpl", myQuote());
}

} // namespace

class TestYearTool : public QObject {
    Q_OBJECT
private slots:
    void passwordFile_data();
    void passwordFile();
    void endlessInputIsRefused_data();
    void endlessInputIsRefused();
    void createCopiesThePrintTemplates();
    void upgradeBringsUntouchedTemplatesUpToDate();
    void upgradeJudgesCopiesMadeBeforeTheRecord();
    void checkFindsRowsNamingDeletedMasters();
    void checkTellsTheLedgersWhenTheReferencesCannotBeRead();
    void crashAtEachStepIsMended_data();
    void crashAtEachStepIsMended();
    void unlistedYear_data();
    void unlistedYear();
    void copiesNobodyCanHaveMadeAreReplaced();
    void leftoversAreRemovedNeverUsersFiles();
    void setAsideKeepsTheCopysPermissions_data();
    void setAsideKeepsTheCopysPermissions();
    void createListsTheYearWhateverTheTemplates();
    void upgradeTellsWhatItWrote_data();
    void upgradeTellsWhatItWrote();
    void noChangeMadeMeanwhileIsOverwritten_data();
    void noChangeMadeMeanwhileIsOverwritten();
};

// The file's bytes -> the password that logs in (empty: the tool refuses with `error`).
void TestYearTool::passwordFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");
    QTest::newRow("blanks kept") << QByteArray("  pw  \n") << "  pw  " << "";
    QTest::newRow("first line only") << QByteArray("Secret#1\nsecond line\n") << "Secret#1" << "";
    QTest::newRow("Windows line end") << QByteArray("Secret#1\r\n") << "Secret#1" << "";
    QTest::newRow("no line end") << QByteArray("Secret#1") << "Secret#1" << "";
    QTest::newRow("four with blanks") << QByteArray(" ab \n") << " ab " << "";
    QTest::newRow("too short") << QByteArray("abc\n") << "" << "at least 4 characters";
    QTest::newRow("a trailing blank counts") << QByteArray("abc \n") << "abc " << "";
    QTest::newRow("blanks only") << QByteArray("      \n") << "" << "password is empty";
    QTest::newRow("empty file") << QByteArray() << "" << "password is empty";
    QTest::newRow("one long line") << QByteArray(8 << 20, 'a') << "" << "longer than 1024 bytes";
}

void TestYearTool::passwordFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, password);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString file = dir.filePath("password.txt");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    const QString folder = dir.filePath("home");
    const Run r = createYear(folder, {"--admin-password-file", file});
    QVERIFY(r.finished);
    if (!error.isEmpty()) {
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.errors.contains(error), qPrintable(r.errors));
        QVERIFY(!QFile::exists(folder + YearDb));
        return;
    }
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    QCOMPARE(login(folder, password), Credentials::Ok);
    if (password != password.trimmed())
        QCOMPARE(login(folder, password.trimmed()), Credentials::WrongPassword);
}

// A password file that never ends (a device) and standard input that keeps sending
// without a line end: refused at once, nothing created.
void TestYearTool::endlessInputIsRefused_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::newRow("/dev/zero as the password file") << true;
    QTest::newRow("standard input without a line end") << false;
}

void TestYearTool::endlessInputIsRefused()
{
    QFETCH(bool, fromFile);
    QTemporaryDir dir;
    const QString folder = dir.filePath("home");
    const Run r = fromFile ? createYear(folder, {"--admin-password-file", "/dev/zero"})
                           : createYear(folder, {}, QByteArray(64 * 1024, 'x'), true);
    QVERIFY2(r.finished, "velto-year kept reading");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.errors.contains("longer than 1024 bytes"), qPrintable(r.errors));
    QVERIFY(!QFile::exists(folder + YearDb));
}

// A new folder gets the program's print templates in Xl/, for the user to change; a
// template the user already put there is kept.
void TestYearTool::createCopiesThePrintTemplates()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("home");
    QVERIFY(QDir().mkpath(folder + "/Xl"));
    const QByteArray mine = builtIn("MFGDC.tpl") + "# ours\n";
    QVERIFY(writeFile(folder + "/Xl/MFGDC.tpl", mine));
    const QString file = dir.filePath("password.txt");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Secret#1\n");
    }
    const Run r = createYear(folder, {"--admin-password-file", file});
    QVERIFY(r.finished);
    QVERIFY2(r.exitCode == 0, qPrintable(r.errors));
    const QStringList copied = QDir(folder + "/Xl").entryList({"*.tpl"}, QDir::Files);
    for (const char* name : {"mfgINV.tpl", "MFGINVPRE.tpl", "MfgDcPre.tpl", "labdc.tpl", "labdcPre.tpl", "PurchPo.tpl"})
        QVERIFY2(copied.contains(QString::fromLatin1(name)), name);
    QCOMPARE(copied.size(), QDir(qEnvironmentVariable("VELTO_SOURCE_DIR") + "/Xl").entryList({"*.tpl"}, QDir::Files).size());
    QCOMPARE(fileBytes(folder + "/Xl/MFGDC.tpl"), mine);
    // The record is as readable as the copies it lists.
    QCOMPARE(QFile::permissions(folder + "/Xl/templates.sha256"), QFile::permissions(folder + "/Xl/mfgINV.tpl"));
}

// A copy still as the program wrote it (the folder's record says so) is brought up to
// the program's template; one the user changed is kept and named.
void TestYearTool::upgradeBringsUntouchedTemplatesUpToDate()
{
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    const QString xl = folder + "/Xl/";
    QVERIFY(fileBytes(xl + "templates.sha256").contains("  mfgINV.tpl\n"));
    // The copy an earlier program wrote, and recorded, and a layout changed by hand.
    QByteArray record = fileBytes(xl + "templates.sha256");
    record.replace(sha256(builtIn("mfgINV.tpl")) + "  mfgINV.tpl", sha256(shippedInvoice()) + "  mfgINV.tpl");
    QVERIFY(writeFile(xl + "templates.sha256", record));
    QVERIFY(writeFile(xl + "mfgINV.tpl", shippedInvoice()));
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    QVERIFY(QFile::setPermissions(xl + "mfgINV.tpl", permissions));
    const QByteArray mine = builtIn("quote.tpl") + "\n# our own footer\n";
    QVERIFY(writeFile(xl + "quote.tpl", mine));

    QString output;
    QCOMPARE(upgradeYear(folder, &output), 0);
    QCOMPARE(fileBytes(xl + "mfgINV.tpl"), builtIn("mfgINV.tpl"));
    QCOMPARE(QFile::permissions(xl + "mfgINV.tpl") & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser), permissions);
    QCOMPARE(fileBytes(xl + "quote.tpl"), mine);
    QVERIFY2(output.contains("Brought 1 print templates in " + folder + "/Xl up to this program's: mfgINV.tpl"),
             qPrintable(output));
    QVERIFY2(output.contains("Kept " + xl + "quote.tpl: it was changed in this folder"), qPrintable(output));
    QVERIFY(fileBytes(xl + "templates.sha256").contains(sha256(builtIn("mfgINV.tpl")) + "  mfgINV.tpl\n"));

    // Again: the changed one is still kept and named, nothing else is written.
    QCOMPARE(upgradeYear(folder, &output), 0);
    QVERIFY2(!output.contains("Brought"), qPrintable(output));
    QVERIFY2(output.contains("Kept " + xl + "quote.tpl"), qPrintable(output));
}

// A folder made before it recorded its copies: a copy matching a template version
// the program shipped is brought up to date, one matching none is kept and named;
// the record is written for what the upgrade found.
void TestYearTool::upgradeJudgesCopiesMadeBeforeTheRecord()
{
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    const QString xl = folder + "/Xl/";
    QVERIFY(QFile::remove(xl + "templates.sha256"));
    QVERIFY(writeFile(xl + "mfgINV.tpl", shippedInvoice()));
    const QByteArray ours = builtIn("labdc.tpl") + "# a layout of our own\n";
    QVERIFY(writeFile(xl + "labdc.tpl", ours));

    QString output;
    QCOMPARE(upgradeYear(folder, &output), 0);
    QCOMPARE(fileBytes(xl + "mfgINV.tpl"), builtIn("mfgINV.tpl"));
    QCOMPARE(fileBytes(xl + "labdc.tpl"), ours);
    QVERIFY2(output.contains("up to this program's: mfgINV.tpl"), qPrintable(output));
    QVERIFY2(output.contains("Kept " + xl + "labdc.tpl"), qPrintable(output));
    const QByteArray record = fileBytes(xl + "templates.sha256");
    QVERIFY(record.contains(sha256(builtIn("mfgINV.tpl")) + "  mfgINV.tpl\n"));
    QVERIFY(record.contains(sha256(builtIn("MFGDC.tpl")) + "  MFGDC.tpl\n"));
    QVERIFY(!record.contains("labdc.tpl"));

    // A folder without Xl/ keeps printing with the built-in templates: none appear.
    QVERIFY(QDir(xl).removeRecursively());
    QCOMPARE(upgradeYear(folder, &output), 0);
    QVERIFY(!QDir(xl).exists());
}

// A year damaged before the masters' Delete checked every column: "check" names each
// row that names a deleted item or customer and exits 2, changing nothing; a sound
// year passes.
void TestYearTool::checkFindsRowsNamingDeletedMasters()
{
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    auto exec = [&](const QString& sql) { return execOnYear(folder, sql); };
    // Sound: the masters a document names exist; 0 names none.
    QVERIFY(exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme')"));
    QVERIFY(exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'BOLT')"));
    QVERIFY(exec("INSERT INTO Quote (QuoteId, CustId, QuoteNo) VALUES (1, 1, '1')"));
    QVERIFY(exec("INSERT INTO QuoteSub (QuoteId, SlNo, ItemId, UOM) VALUES (1, 1, 1, 'Nos')"));
    QVERIFY(exec("INSERT INTO Estimate (Id, ItemId, CustId) VALUES (1, 1, 0)"));
    QString output;
    QCOMPARE(checkYear(folder, &output), 0);
    QVERIFY2(output.contains(QLatin1String("every master named exists")), qPrintable(output));

    QVERIFY(exec("INSERT INTO Estimate (Id, ItemId, CustId) VALUES (2, 7, 1)"));
    QVERIFY(exec("INSERT INTO DcInv (DcInvId, CustId, DcNo) VALUES (4, 9, '4')"));
    QVERIFY(exec("INSERT INTO FundTrans (Id, SlNo, IsExpense, ExpIncId, PartyName) VALUES (3, 1, 0, 1, 'Gone Traders ')"));
    QVERIFY(exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, AltCustId) VALUES (5, 1, '5', 2)"));  // Acme has no consignee 2
    QFile year(folder + YearDb);
    QVERIFY(year.open(QIODevice::ReadOnly));
    const QByteArray before = year.readAll();
    year.close();
    QCOMPARE(checkYear(folder, &output), 2);
    for (const char* line : {"2026-27: 4 row(s) name a master that does not exist:", "  Estimate Id 2: ItemId 7 names no item.",
                             "  DcInv DcInvId 4: CustId 9 names no customer.",
                             "  DcInv DcInvId 5: AltCustId 2 of CustId 1 names no consignee.",
                             "  FundTrans Id 3, SlNo 1: PartyName 'Gone Traders ' names no customer."})
        QVERIFY2(output.contains(QLatin1String(line)), qPrintable(output));
    QVERIFY(year.open(QIODevice::ReadOnly));
    QCOMPARE(year.readAll(), before);
}

// A year made before a table the references name (not yet upgraded): the rows that
// name masters cannot be read, which is told, and so is what the stock and cash-flow
// checks found; on a year whose ledgers are sound, that they are.
void TestYearTool::checkTellsTheLedgersWhenTheReferencesCannotBeRead()
{
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    QVERIFY(execOnYear(folder, "DROP TABLE Estimate"));
    QString output, errors;
    QCOMPARE(checkYear(folder, &output, &errors), 1);
    QVERIFY2(errors.contains(QLatin1String("2026-27: the rows that name masters could not be read: Estimate")), qPrintable(errors));
    QVERIFY2(output.contains(QLatin1String("2026-27: sound (0 lots")), qPrintable(output));

    QVERIFY(execOnYear(folder, "INSERT INTO FundTrans (Id, SlNo, P_R_A, Amt, AmtBal) VALUES (5, 1, 1, 100, 150)"));
    QVERIFY(execOnYear(folder, "INSERT INTO StoreAddSub (Id, ItemId, Qty, BalQty, Trak, Rate) VALUES (6, 1, 5, 9, '', 1)"));
    QCOMPARE(checkYear(folder, &output, &errors), 1);
    QVERIFY2(errors.contains(QLatin1String("the rows that name masters could not be read")), qPrintable(errors));
    for (const char* line : {"stock ledger problem(s):", "balance 9 is above its quantity 5.", "cash-flow ledger problem(s):",
                             "  advance 5: its open amount 150.00 lies outside 0 and 100.00"})
        QVERIFY2(output.contains(QLatin1String(line)), qPrintable(output));
}

// Each step of create (on a new folder) and of upgrade (on olderFolder(), with a
// record and without one) killed as it is passed; then create, upgrade and check as
// a user runs them. The folder is mended for good: the year listed once, with the
// password of the create that finished it, nothing left in DataBase/ or Xl/ but what
// was set aside, every copy the program's current one or the user's, the record
// listing each copy the program wrote as written.
void TestYearTool::crashAtEachStepIsMended_data()
{
    QTest::addColumn<QString>("start");  // "new", "recorded", "unrecorded"
    QTest::addColumn<QString>("stop");
    for (const char* step : {"start-ready", "year-built", "year-placed", "record-ahead", "copy-written#1", "copy-placed#1",
                             "copy-placed#last", "year-listed"})
        QTest::newRow(qPrintable(QStringLiteral("create at ") + step)) << "new" << QString::fromLatin1(step);
    // The copies are written in this order: labdc (empty), labdcPre (cut short, set
    // aside), mfgINV (older), [MFGINVPRE (older)], PurchPo (unreadable, set aside),
    // [quote (older)].
    for (const char* step : {"start-ready", "year-upgraded", "record-ahead", "copy-written#1", "copy-placed#1",
                             "copy-set-aside#1", "copy-written#2", "copy-written#3", "copy-set-aside#2", "copy-placed#last",
                             "record-written"})
        QTest::newRow(qPrintable(QStringLiteral("upgrade at ") + step)) << "recorded" << QString::fromLatin1(step);
    for (const char* step : {"record-ahead", "copy-set-aside#1", "copy-written#3", "copy-placed#3", "record-written"})
        QTest::newRow(qPrintable(QStringLiteral("upgrade without a record at ") + step)) << "unrecorded" << QString::fromLatin1(step);
}

void TestYearTool::crashAtEachStepIsMended()
{
    QFETCH(QString, start);
    QFETCH(QString, stop);
    const bool upgrade = start != "new";
    const int copies = start == "new" ? print::builtInTemplates().size() : start == "recorded" ? 4 : 6;
    stop.replace("#last", "#" + QString::number(copies));
    QTemporaryDir dir;
    QString folder = dir.filePath("home");
    if (upgrade)
        QVERIFY(olderFolder(dir, &folder, start == "recorded"));
    const Tool stopped = runTool(upgrade ? QStringList{"upgrade", "--folder", folder} : createArgs(folder, passwordIn(dir, "Secret#1")), stop);
    QVERIFY2(stopped.killed, qPrintable("not stopped at " + stop + ": " + stopped.out + stopped.errors));

    const bool listed = upgrade || stop == "year-listed";
    const Tool again = runTool(createArgs(folder, passwordIn(dir, "Secret#2")));
    if (listed)
        QVERIFY2(again.exitCode == 1 && again.errors.contains("The year 2026-27 exists already"), qPrintable(again.errors));
    else
        QVERIFY2(again.exitCode == 0, qPrintable(again.errors));
    QString output;
    QVERIFY2(upgradeYear(folder, &output) == 0, qPrintable(output));
    QVERIFY2(checkYear(folder, &output) == 0, qPrintable(output));

    QMap<QString, QByteArray> xl = programCopies();
    QString kept;
    if (upgrade) {
        kept = start == "recorded" ? "quote.tpl" : "MFGDC.tpl";
        xl.insert(kept, start == "recorded" ? myQuote() : myChallan());
        xl.insert("PurchPo.tpl.unreadable", Unreadable);
        xl.insert("labdcPre.tpl.cut-short", firstHalf("labdcPre.tpl"));
    }
    const QStringList faults = folderFaults(folder, xl, kept, start == "recorded");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    QCOMPARE(login(folder, listed ? "Secret#1" : "Secret#2"), Credentials::Ok);
    QCOMPARE(upgradeYear(folder, &output), 0);
    for (const char* done : {"Copied", "Brought", "Replaced", "Removed", "not listed"})
        QVERIFY2(!output.contains(QLatin1String(done)), qPrintable(output));
}

// A year database DBStart.mdb does not list: what an interrupted create left (also
// by an older program, a table short) is named by check and upgrade and finished by
// create, with the password given now; one that holds more than create writes is
// named with what to do, and create refuses it, changing nothing.
void TestYearTool::unlistedYear_data()
{
    QTest::addColumn<QString>("since");  // run on the year before DBStart.mdb loses it
    QTest::addColumn<QString>("holds");  // what the year holds beyond create's; empty: finished
    QTest::newRow("left by a create") << "" << "";
    QTest::newRow("left by an older program's create") << "DROP TABLE Estimate" << "";
    QTest::newRow("a master typed") << "INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme')" << "rows in the table Customer";
    QTest::newRow("another user") << "INSERT INTO user1 (UserId, UserName) VALUES (2, 'clerk')"
                                  << "users other than the administrator";
    QTest::newRow("a pre-filled row changed") << "UPDATE ViewRights SET Topic = 'Mine' WHERE rowid = 1"
                                              << "rows in the table ViewRights";
}

void TestYearTool::unlistedYear()
{
    QFETCH(QString, since);
    QFETCH(QString, holds);
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    if (!since.isEmpty())
        QVERIFY(execOnYear(folder, since));
    QVERIFY(execOn(folder + "/DataBase/DBStart.mdb", "DELETE FROM DB_Years"));
    const QString path = folder + YearDb;
    const QString named = "2026-27: " + path + " is not listed in DBStart.mdb"
        + (holds.isEmpty() ? ": a velto-year create of the year did not finish; run velto-year create 2026-27 again to finish it"
                           : ", and it holds more than velto-year create writes (" + holds + "): to keep working in it, list it");
    QString output;
    QCOMPARE(checkYear(folder, &output), 2);
    QVERIFY2(output.contains(named), qPrintable(output));
    QCOMPARE(upgradeYear(folder, &output), 0);
    QVERIFY2(output.contains(named), qPrintable(output));

    const QByteArray before = fileBytes(path);
    const Tool again = runTool(createArgs(folder, passwordIn(dir, "Secret#2")));
    if (holds.isEmpty()) {
        QVERIFY2(again.exitCode == 0, qPrintable(again.errors));
        QVERIFY2(again.out.contains("Finished creating " + path + ", which an interrupted create had left unlisted"),
                 qPrintable(again.out));
        QCOMPARE(listing(folder), QStringLiteral("listed 1, current 1"));
        QCOMPARE(login(folder, "Secret#2"), Credentials::Ok);
        QVERIFY2(checkYear(folder, &output) == 0, qPrintable(output));  // Estimate is back
        return;
    }
    QCOMPARE(again.exitCode, 1);
    for (const QString& text : {"The year 2026-27 exists already: " + path + ". DBStart.mdb does not list it, and it holds more than "
                                "velto-year create writes (" + holds + "), so it is left as it is",
                                QStringLiteral("to make the year anew, move the file out of DataBase/ and run velto-year create 2026-27")})
        QVERIFY2(again.errors.contains(text), qPrintable(again.errors));
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(listing(folder), QStringLiteral("listed 0, current 0"));
}

// Copies an older program's killed create left, or a user, and no record: empty,
// cut short at 4,096 bytes (still a readable layout), unreadable to the print model.
// Each is replaced and named with why; what the cut and the unreadable one held is
// set aside first (either may be someone's work); a readable change is kept. Edited
// so again, the next upgrade sets each aside beside the earlier one, never over it.
void TestYearTool::copiesNobodyCanHaveMadeAreReplaced()
{
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    const QString xl = folder + "/Xl/";
    QVERIFY(QFile::remove(xl + "templates.sha256"));
    QVERIFY(writeFile(xl + "labdc.tpl", ""));
    QVERIFY(writeFile(xl + "FormAR3A.tpl", builtIn("FormAR3A.tpl").left(4096)));
    QVERIFY(writeFile(xl + "PurchPo.tpl", Unreadable));
    QVERIFY(writeFile(xl + "quote.tpl", myQuote()));

    QString output;
    QCOMPARE(upgradeYear(folder, &output), 0);
    for (const QString& line : {"Replaced " + xl + "labdc.tpl by the program's own: it was empty\n",
                                "Replaced " + xl + "FormAR3A.tpl by the program's own: it was cut short, as an interrupted copy "
                                    "leaves it; what it held is kept in " + xl + "FormAR3A.tpl.cut-short\n",
                                "Replaced " + xl + "PurchPo.tpl by the program's own: the program cannot read it (PurchPo.tpl line 2: "
                                    "unknown setting \"shade\"); what it held is kept in " + xl + "PurchPo.tpl.unreadable\n",
                                "Kept " + xl + "quote.tpl: it was changed in this folder"})
        QVERIFY2(output.contains(line), qPrintable(output));
    for (const char* name : {"labdc.tpl", "FormAR3A.tpl", "PurchPo.tpl"})
        QCOMPARE(fileBytes(xl + name), builtIn(name));
    QCOMPARE(fileBytes(xl + "FormAR3A.tpl.cut-short"), builtIn("FormAR3A.tpl").left(4096));
    QCOMPARE(fileBytes(xl + "PurchPo.tpl.unreadable"), Unreadable);
    QCOMPARE(fileBytes(xl + "quote.tpl"), myQuote());
    QVERIFY(!QFile::exists(xl + "labdc.tpl.cut-short") && !QFile::exists(xl + "labdc.tpl.unreadable"));

    // Edited again: set aside as ".2", the first set-asides as they were.
    const QByteArray unreadableAgain = "[sheet TEMPLATE]\nshade B2 = blue\n";
    QVERIFY(writeFile(xl + "PurchPo.tpl", unreadableAgain));
    QVERIFY(writeFile(xl + "FormAR3A.tpl", firstHalf("FormAR3A.tpl")));
    QCOMPARE(upgradeYear(folder, &output), 0);
    QVERIFY2(output.contains("what it held is kept in " + xl + "PurchPo.tpl.unreadable.2\n"), qPrintable(output));
    QVERIFY2(output.contains("what it held is kept in " + xl + "FormAR3A.tpl.cut-short.2\n"), qPrintable(output));
    QCOMPARE(fileBytes(xl + "PurchPo.tpl.unreadable"), Unreadable);
    QCOMPARE(fileBytes(xl + "PurchPo.tpl.unreadable.2"), unreadableAgain);
    QCOMPARE(fileBytes(xl + "FormAR3A.tpl.cut-short"), builtIn("FormAR3A.tpl").left(4096));
    QCOMPARE(fileBytes(xl + "FormAR3A.tpl.cut-short.2"), firstHalf("FormAR3A.tpl"));
    for (const char* name : {"FormAR3A.tpl", "PurchPo.tpl"})
        QCOMPARE(fileBytes(xl + name), builtIn(name));
}

// The next run removes the temporaries an interrupted run left beside a template or
// the record, and nothing else: files named as the program names its temporaries,
// and those an earlier version left (six letters of random case) that no one keeps:
// holding nothing, the program's template cut short, digest lines beside the record.
// A user's copy beside a template is kept, under any six letters, when it holds a
// whole layout, the program's or an earlier shipped one.
void TestYearTool::leftoversAreRemovedNeverUsersFiles()
{
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    const QString xl = folder + "/Xl/";
    const QByteArray record = fileBytes(xl + "templates.sha256");
    const QList<std::tuple<QString, QByteArray, bool>> files{
        {"InsRpt.tpl.velto-year-gpdLYq", builtIn("InsRpt.tpl").left(2048), true},
        {"mfgINV.tpl.velto-year-backup", "anything", true},
        {"templates.sha256.velto-year-XyZabc", record.left(100), true},
        {"InsRpt.tpl.gpdLYq", builtIn("InsRpt.tpl").left(2048), true},  // an earlier version's
        {"MFGDC.tpl.QwErTy", "", true},
        {"PurchPo.tpl.xYzAbC", builtIn("PurchPo.tpl").left(1000), true},
        {"templates.sha256.XyZabc", record.left(100), true},
        {"mfgINV.tpl.AbCdEf", shippedInvoice(), false},  // whole layouts: the user's copies
        {"MFGINVPRE.tpl.OldOne", shipped("MFGINVPRE"), false},
        {"quote.tpl.BackUp", builtIn("quote.tpl"), false},
        {"PurchPo.tpl.myCopy", builtIn("PurchPo.tpl"), false},
        {"LABINV.tpl.ByHand", builtIn("LABINV.tpl"), false},
        {"MfgDcPre.tpl.backup", builtIn("MfgDcPre.tpl"), false},  // a word's letters: the user's
        {"quote.tpl.oldone", shipped("quote"), false},
        {"quote.tpl.OLDONE", "", false},
        {"MFGINVPRE.tpl.Before", shipped("MFGINVPRE"), false},
        {"templates.sha256.backup", record, false},
        {"MFGDC.tpl.OurOwn", myChallan(), false},  // random-looking, the user's layout
        {"quote.tpl.before", "our notes", false},
        {"templates.sha256.XyZabc.txt", "our notes\n", false},
        {"notes.txt.AbCdEf", "", false},  // beside no template
        {"notes.txt.velto-year-AbCdEf", "", false},
        {"InsRpt.tpl.Xyzab", "", false},  // five letters
    };
    for (const auto& [name, bytes, removed] : files)
        QVERIFY(writeFile(xl + name, bytes));
    QString output;
    QCOMPARE(upgradeYear(folder, &output), 0);
    QVERIFY2(output.contains("Removed the temporary files an interrupted run left in " + folder + "/Xl: "), qPrintable(output));
    for (const auto& [name, bytes, removed] : files) {
        QVERIFY2(QFile::exists(xl + name) != removed, qPrintable(name));
        QVERIFY2(output.contains(name) == removed, qPrintable(name));
        if (!removed)
            QCOMPARE(fileBytes(xl + name), bytes);
    }
}

// What a replaced copy held is set aside as readable as the copy was, to the office
// and to nobody else, and always readable and writable by its owner.
void TestYearTool::setAsideKeepsTheCopysPermissions_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QString>("setAside");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("asideMode");
    const QByteArray cut = builtIn("FormAR3A.tpl").left(4096);
    QTest::newRow("cut short, shared with the office") << "FormAR3A.tpl" << cut << "FormAR3A.tpl.cut-short" << 0660 << 0660;
    QTest::newRow("cut short, kept from others") << "FormAR3A.tpl" << cut << "FormAR3A.tpl.cut-short" << 0600 << 0600;
    QTest::newRow("unreadable, read by the group") << "PurchPo.tpl" << Unreadable << "PurchPo.tpl.unreadable" << 0640 << 0640;
    QTest::newRow("unreadable, read-only") << "PurchPo.tpl" << Unreadable << "PurchPo.tpl.unreadable" << 0444 << 0644;
}

void TestYearTool::setAsideKeepsTheCopysPermissions()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, held);
    QFETCH(QString, setAside);
    QFETCH(int, mode);
    QFETCH(int, asideMode);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(file), held));
    const auto modeOf = [](const QString& path) {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    QVERIFY(::chmod(QFile::encodeName(dir.filePath(file)).constData(), mode_t(mode)) == 0);
    print::TemplateUpdate done;
    QString problem;
    QVERIFY2(print::updateTemplates(dir.path(), false, &done, &problem), qPrintable(problem));
    QCOMPARE(fileBytes(dir.filePath(setAside)), held);
    QCOMPARE(modeOf(dir.filePath(setAside)), asideMode);
}

// A create that made and listed the year succeeds (exit 0) when the print templates
// could not all be written (another run changed one meanwhile, the record cannot be
// written): it names the copies it left and what brings them up, and that brings
// them up.
void TestYearTool::createListsTheYearWhateverTheTemplates()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("home");
    const QString xl = folder + "/Xl/";
    QVERIFY(QDir().mkpath(xl + "templates.sha256"));  // a record that cannot be written
    QVERIFY(writeFile(xl + "mfgINV.tpl", shippedInvoice()));
    const Tool created = runTool(createArgs(folder, passwordIn(dir, "Secret#1")));
    QVERIFY2(created.exitCode == 0, qPrintable(created.errors));
    QVERIFY2(created.out.contains("Created " + folder + YearDb), qPrintable(created.out));
    QCOMPARE(listing(folder), QStringLiteral("listed 1, current 1"));
    for (const QString& text : {"velto-year: Cannot write " + xl + "templates.sha256",
                                "velto-year: Not brought up to this program's print templates in " + folder
                                    + "/Xl: mfgINV.tpl; run velto-year upgrade --folder " + folder + " to bring them up.",
                                "velto-year: Not copied into " + folder + "/Xl: "})
        QVERIFY2(created.errors.contains(text), qPrintable(created.errors));
    QCOMPARE(fileBytes(xl + "mfgINV.tpl"), shippedInvoice());

    QVERIFY(QDir(xl + "templates.sha256").removeRecursively());
    QString output;
    QVERIFY2(upgradeYear(folder, &output) == 0, qPrintable(output));
    QCOMPARE(fileBytes(xl + "mfgINV.tpl"), builtIn("mfgINV.tpl"));
}

// upgrade tells, for each year, what it wrote, a line per kind with its count, and
// "up to date" only for a year it left as it was; the next upgrade finds it so.
void TestYearTool::upgradeTellsWhatItWrote_data()
{
    QTest::addColumn<QStringList>("older");  // what makes the year an older one
    QTest::addColumn<QStringList>("told");
    QTest::newRow("nothing to do") << QStringList{} << QStringList{"up to date"};
    QTest::newRow("a table") << QStringList{"DROP TABLE Estimate"} << QStringList{"1 table added", "2 indexes added"};
    QTest::newRow("a column") << QStringList{"ALTER TABLE Customer RENAME COLUMN Remarks TO OurRemarks"}
                              << QStringList{"1 column added"};
    QTest::newRow("pre-filled rows") << QStringList{"DELETE FROM SalaryPrint WHERE Id IN (30, 31)"}
                                     << QStringList{"2 pre-filled rows added"};
    QTest::newRow("indexes") << QStringList{"DROP INDEX ref_Estimate_ItemId", "DROP INDEX byname_Customer",
                                            "DROP INDEX Calibrate_Piece"}
                             << QStringList{"3 indexes added"};
    QTest::newRow("units stored untrimmed") << QStringList{"INSERT INTO MfgPOsub (POId, SlNo, ItemId, UOM) VALUES (1, 1, 1, 'Nos ')"}
                                            << QStringList{"1 row of MfgPOsub brought up to this program's"};
    // An earlier program kept the totals under 12 and 25 and four heads after them:
    // six heads move, the other 25 stay as they are and are not counted.
    QStringList earlierHeads;
    for (const auto& [id, screen, print, field] :
         {std::tuple{12, "TOTAL EARNINGS", "Gross", "TotalEarnings"}, {17, "Over Time", "O.T.", "EarnedOT"},
          {18, "Miscellenary Earnings", "Misc.", "MiscEarning"}, {19, "Others", "Others", "otherAllow"},
          {25, "TOTAL DEDUCTIONS", "Total Ded.", "TotalDed"}, {31, "Loan", "Loan", "LoanAmtDed"}})
        earlierHeads << QString("UPDATE SalaryPrint SET ScrColName = '%1', PrintName = '%2', FieldName = '%3' WHERE Id = %4")
                            .arg(screen, print, field)
                            .arg(id);
    QTest::newRow("salary heads of an earlier program") << earlierHeads
                                                        << QStringList{"6 rows of SalaryPrint brought up to this program's"};
    QTest::newRow("several kinds") << QStringList{"DROP TABLE Estimate", "UPDATE SchemaVersion SET Version = 3 WHERE Module = 'hr'"}
                                   << QStringList{"1 table added", "2 indexes added", "1 module's version recorded"};
}

void TestYearTool::upgradeTellsWhatItWrote()
{
    QFETCH(QStringList, older);
    QFETCH(QStringList, told);
    QTemporaryDir dir;
    QString folder;
    QVERIFY(newYear(dir, &folder));
    for (const QString& sql : older)
        QVERIFY2(execOnYear(folder, sql), qPrintable(sql));
    const auto yearLines = [](const QString& output) {
        QStringList lines;
        for (const QString& line : output.split('\n'))
            if (line.startsWith("2026-27: "))
                lines << line.mid(9);
        return lines;
    };
    QString output;
    QCOMPARE(upgradeYear(folder, &output), 0);
    QCOMPARE(yearLines(output), told);
    QCOMPARE(upgradeYear(folder, &output), 0);
    QCOMPARE(yearLines(output), QStringList{"up to date"});
}

// A copy is never written over a file that appeared, or over a change made, while
// the program's was being written (a user or another workstation): the run fails
// naming it, the file stays as the user left it, no temporary is left, and the next
// run keeps it as the user's.
void TestYearTool::noChangeMadeMeanwhileIsOverwritten_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("held");  // what the folder's copy held; null: none
    QTest::addColumn<QString>("setAside");
    QTest::addColumn<QString>("error");
    QTest::newRow("a new copy") << "annex.tpl" << QByteArray() << "" << "a file of that name appeared meanwhile";
    QTest::newRow("an older copy brought up to date") << "mfgINV.tpl" << shippedInvoice() << "" << "it was changed meanwhile";
    QTest::newRow("an unreadable copy replaced") << "PurchPo.tpl" << Unreadable << "PurchPo.tpl.unreadable"
                                                 << "it was changed meanwhile";
}

void TestYearTool::noChangeMadeMeanwhileIsOverwritten()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, held);
    QFETCH(QString, setAside);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    if (!held.isNull())
        QVERIFY(writeFile(path, held));
    const QByteArray theirs = builtIn(qPrintable(file)) + "# theirs\n";
    print::TemplateUpdate done;
    QString problem;
    const bool ok = print::updateTemplates(dir.path(), held.isNull(), &done, &problem, [&](const char* step) {
        if (QByteArray(step) == "copy-written" && fileBytes(path) != theirs)
            writeFile(path, theirs);
    });
    QVERIFY(!ok);
    QVERIFY2(problem.contains(path + ": " + error), qPrintable(problem));
    QCOMPARE(fileBytes(path), theirs);
    QStringList expected{file, print::TemplateRecordFile};
    if (!setAside.isEmpty()) {
        expected << setAside;
        QCOMPARE(fileBytes(dir.filePath(setAside)), held);
    }
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), expected);

    QVERIFY2(print::updateTemplates(dir.path(), false, &done, &problem), qPrintable(problem));
    QCOMPARE(done.kept, QStringList{file});
    QCOMPARE(fileBytes(path), theirs);
}

QTEST_MAIN(TestYearTool)
#include "tst_yeartool.moc"
