// velto-year's administrator's password: taken from the first line of a password
// file or of standard input exactly as written (blanks belong to it), at least four
// characters, and read with a bound, so an endless input cannot hang the tool.
#include "core/admin/loginservice.h"
#include "core/platform/database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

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

// A program folder with the year 2026-27 made by the tool.
bool newYear(const QTemporaryDir& dir, QString* folder)
{
    *folder = dir.filePath("home");
    const QString file = dir.filePath("password.txt");
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write("Secret#1\n") < 0)
        return false;
    f.close();
    return createYear(*folder, {"--admin-password-file", file}).exitCode == 0;
}

// "velto-year check" on the folder: its exit code, what it printed and what it told as errors.
int checkYear(const QString& folder, QString* output, QString* errors = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(VELTO_YEAR_TOOL), {QStringLiteral("check"), QStringLiteral("--folder"), folder});
    p.waitForFinished(60000);
    *output = QString::fromUtf8(p.readAllStandardOutput());
    if (errors)
        *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

// "velto-year upgrade" on the folder: its exit code and what it printed.
int upgradeYear(const QString& folder, QString* output)
{
    QProcess p;
    p.start(QStringLiteral(VELTO_YEAR_TOOL), {QStringLiteral("upgrade"), QStringLiteral("--folder"), folder});
    p.waitForFinished(60000);
    *output = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitCode();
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

// A version of the tax invoice's template that an earlier program shipped.
QByteArray shippedInvoice()
{
    return fileBytes(qEnvironmentVariable("VELTO_SOURCE_DIR") + "/tests/fixtures/templates/mfgINV-shipped.tpl");
}

bool execOnYear(const QString& folder, const QString& sql)
{
    QSqlDatabase db = Database::open(folder + YearDb);
    QSqlQuery q(db);
    const bool ok = q.exec(sql);
    q.finish();
    Database::close(db);
    return ok;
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
    {
        QFile mine(folder + "/Xl/MFGDC.tpl");
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
    }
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
    QFile kept(folder + "/Xl/MFGDC.tpl");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("mine"));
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
    const QByteArray mine = builtIn("quote.tpl") + "\n# our own footer\n";
    QVERIFY(writeFile(xl + "quote.tpl", mine));

    QString output;
    QCOMPARE(upgradeYear(folder, &output), 0);
    QCOMPARE(fileBytes(xl + "mfgINV.tpl"), builtIn("mfgINV.tpl"));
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
    QVERIFY(writeFile(xl + "labdc.tpl", "# a layout of our own\n"));

    QString output;
    QCOMPARE(upgradeYear(folder, &output), 0);
    QCOMPARE(fileBytes(xl + "mfgINV.tpl"), builtIn("mfgINV.tpl"));
    QCOMPARE(fileBytes(xl + "labdc.tpl"), QByteArray("# a layout of our own\n"));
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

QTEST_MAIN(TestYearTool)
#include "tst_yeartool.moc"
