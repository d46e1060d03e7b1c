// The ground: decimals, passwords, database creation and upgrade.
#include "testsupport.h"

#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/platform/decimal.h"
#include "core/platform/passwords.h"
#include "core/platform/textnumber.h"
#include "core/admin/yearsetup.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;

// Checks how decimals are parsed, rounded and calculated, how passwords are hashed, and how year
// databases are created, upgraded and opened. The rounding cases are rows built by the _data slot,
// and Qt Test runs the slot of the same name once for each row. The tests that need an existing
// year build their own fixture first, while the missing-file test needs just an empty temporary
// folder.
class TestFoundation : public QObject {
    Q_OBJECT
private slots:
    void decimalRounding_data();
    void decimalRounding();
    void decimalArithmeticIsExact();
    void passwordsAreSaltedAndCaseSensitive();
    void createThenUpgradeChangesNothing();
    void createRefusesExistingYearAndBadPassword();
    void missingFileIsAnErrorNotANewDatabase();
};

void TestFoundation::decimalRounding_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    // A binary double cannot hold 166.005 exactly, so this tie tests that the digits are kept as
    // typed; 166.00499 in the next row lies just under it and must go down.
    QTest::newRow("paise half up") << "166.005" << 2 << "166.01";
    QTest::newRow("paise below half") << "166.00499" << 2 << "166.00";
    QTest::newRow("qty three places") << "2.0005" << 3 << "2.001";
    QTest::newRow("whole rupees half") << "10.5" << 0 << "11";
    // Rounding ties toward positive infinity, or to the even neighbour, would give -10 here.
    QTest::newRow("negative half away from zero") << "-10.5" << 0 << "-11";
    // The commas group by two digits above the thousands, so parsing cannot rely on groups of
    // three.
    QTest::newRow("grouping commas") << "1,23,456.784" << 2 << "123456.78";
}

void TestFoundation::decimalRounding()
{
    QFETCH(QString, value);
    QFETCH(int, places);
    QFETCH(QString, expected);
    const Decimal d = parseNumber(value);
    QVERIFY(d.isValid());
    QCOMPARE(d.toString(places), expected);
}

void TestFoundation::decimalArithmeticIsExact()
{
    // 0.1 + 0.2 in doubles is not 0.3; in decimals it is.
    QCOMPARE(parseNumber("0.1") + parseNumber("0.2"), parseNumber("0.3"));
    // A tax of 12.5% on 1328.41 keeps its sixth place until rounded.
    const Decimal tax = parseNumber("1328.41") * parseNumber("0.125");
    QCOMPARE(tax.toPlainString(), QStringLiteral("166.05125"));
    QCOMPARE(tax.money().toString(2), QStringLiteral("166.05"));
    // This quotient never ends, so it is compared at six places and not as a plain string.
    QCOMPARE((Decimal(10) / Decimal(3)).toString(6), QStringLiteral("3.333333"));
    // One bad character spoils the whole text: these must not be read as far as they make sense,
    // as 12 or 1.2.
    QVERIFY(!parseNumber("12a").isValid());
    QVERIFY(!parseNumber("1.2.3").isValid());
}

void TestFoundation::passwordsAreSaltedAndCaseSensitive()
{
    // Both calls get the same arguments, so a difference can come just from what hash() adds
    // itself; verify() must then work from the stored string alone.
    const QString a = passwords::hash("Secret", 1000), b = passwords::hash("Secret", 1000);
    QVERIFY(a != b);
    QVERIFY(!a.contains("Secret"));
    QVERIFY(passwords::verify("Secret", a));
    QVERIFY(!passwords::verify("secret", a));
    QVERIFY(!passwords::verify("Secret", "Secret"));
}

void TestFoundation::createThenUpgradeChangesNothing()
{
    test::Fixture f;
    QCOMPARE(f.count("user1"), 1);
    QCOMPARE(f.count("Month1"), 12);
    QCOMPARE(f.scalar("SELECT mnuUser FROM UserRights WHERE UserId=1").toInt(), 12);
    QVERIFY(passwords::verify(test::AdminPassword, f.scalar("SELECT UserPassword FROM user1").toString()));

    // Lists the SQL of each schema entry, followed by a row count for tables. Sorting by name lets
    // two dumps be compared as plain lists.
    auto dump = [&] {
        QStringList out;
        QSqlDatabase db = f.open();
        QSqlQuery t(db);
        t.exec("SELECT name, sql FROM sqlite_master ORDER BY name");
        while (t.next()) {
            out << t.value(1).toString();
            QSqlQuery c(db);
            // SQLite's internal entries keep their SQL in the list but are not counted.
            if (t.value(0).toString().startsWith("sqlite_"))
                continue;
            c.exec(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t.value(0).toString()));
            c.next();
            out << c.value(0).toString();
        }
        return out;
    };
    const QStringList before = dump();
    QStringList report;
    QString error;
    QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
    QCOMPARE(dump(), before);
}

void TestFoundation::createRefusesExistingYearAndBadPassword()
{
    test::Fixture f;
    QString error;
    QVERIFY(!YearSetup::createYear(allSchemaModules(), 2026, "another1", &error));
    QVERIFY(error.contains("exists"));
    // A blank password must be refused without leaving a file, or the valid attempt below would
    // meet an existing year.
    QVERIFY(!YearSetup::createYear(allSchemaModules(), 2027, "  ", &error));
    QVERIFY(!QFile::exists(ProgramFolder::yearDbPath(years::yearDbName(2027))));
    QVERIFY(YearSetup::createYear(allSchemaModules(), 2027, "another1", &error));
    QSqlDatabase start = Database::open(ProgramFolder::startDbPath());
    QSqlQuery q(start);
    // Creating 2027 must also make it the current year in the start database.
    q.exec("SELECT minYear FROM DB_Years WHERE CurrYear=1");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2027);
    q.finish();
    Database::close(start);
}

void TestFoundation::missingFileIsAnErrorNotANewDatabase()
{
    QTemporaryDir dir;
    // SQLite by default creates a missing file on opening, so the last check proves that open()
    // prevented it.
    const QString path = dir.path() + "/DB1999_00.mdb";
    QString error;
    QSqlDatabase db = Database::open(path, &error);
    QVERIFY(!db.isOpen());
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TestFoundation)
#include "tst_foundation.moc"
