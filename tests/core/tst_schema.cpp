// The tables of a year database: every one declared once and created with its
// pre-filled rows, upgrades that add what is missing and keep the data, and the
// company settings reader.
#include "testsupport.h"

#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/admin/misc.h"
#include "core/admin/schema_core.h"
#include "core/platform/textnumber.h"

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace velto;

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTableDeclaredOnce();
    void yearDatabaseHasEveryTableAndColumn();
    void prefilledRows();
    void masterTablesKeepKeyThenName_data();
    void masterTablesKeepKeyThenName();
    void upgradeAddsMissingTableAndColumnKeepingData();
    void companySettingsWithoutRowAreAllOff();
    void companySettingsAreReadTrimmed();

private:
    // A freshly created year, shared by the tests that only read it.
    std::unique_ptr<test::Fixture> m_fresh;
};

void TestSchema::initTestCase() { m_fresh = std::make_unique<test::Fixture>(); }

void TestSchema::everyTableDeclaredOnce()
{
    QSet<QString> seen;
    for (const SchemaModule& m : allSchemaModules()) {
        for (const TableDef& t : m.tables()) {
            const QString key = t.name.toLower();
            QVERIFY2(!seen.contains(key), qPrintable(t.name + " is declared twice"));
            seen.insert(key);
            QSet<QString> cols;
            for (const ColumnDef& c : t.columns) {
                QVERIFY2(!cols.contains(c.name.toLower()), qPrintable(t.name + "." + c.name + " twice"));
                cols.insert(c.name.toLower());
            }
        }
    }
}

void TestSchema::yearDatabaseHasEveryTableAndColumn()
{
    test::Fixture& f = *m_fresh;
    QSqlDatabase db = f.open();
    int tables = 0;
    for (const SchemaModule& m : allSchemaModules()) {
        if (m.kind != DbKind::Year)
            continue;
        for (const TableDef& t : m.tables()) {
            QVERIFY2(Database::tableExists(db, t.name), qPrintable(t.name));
            const QStringList have = Database::columns(db, t.name);
            QCOMPARE(have.size(), t.columns.size());
            for (const ColumnDef& c : t.columns)
                QVERIFY2(have.contains(c.name, Qt::CaseInsensitive), qPrintable(t.name + "." + c.name));
            ++tables;
        }
    }
    QVERIFY(tables > 60);
    QCOMPARE(Database::columns(db, "Misc").size(), 56);
    QCOMPARE(f.count("Misc"), 0);  // the settings screen's first save adds the row
}

void TestSchema::prefilledRows()
{
    test::Fixture& f = *m_fresh;
    QCOMPARE(f.count("PrintInfo"), 15);
    // Prints look their topic up in any capitals; the stored spelling is kept.
    QCOMPARE(f.scalar("SELECT PrintTopic FROM PrintInfo WHERE PrintTopic=?", {"quote"}).toString(), QString("qUOTE"));
    QCOMPARE(f.count("PrintInfo", "CurrRows > 0"), 15);

    QCOMPARE(f.count("StoreMAP"), 14);
    QStringList forms;
    QSqlDatabase db = f.open();
    QSqlQuery q(db);
    QVERIFY(q.exec("SELECT frmname FROM StoreMAP ORDER BY SlNo"));
    while (q.next())
        forms << q.value(0).toString();
    QCOMPARE(forms, storeMapScreens());
    QCOMPARE(f.scalar("SELECT StoreId FROM StoreMAP WHERE frmname='frmDC'").toInt(), 0);

    QCOMPARE(f.count("Category"), 8);
    QCOMPARE(f.count("Category", "CategoryCode BETWEEN 1 AND 8"), 8);
    // Screens find assemblies, gauges, fixtures and components by these names.
    QCOMPARE(f.count("Category", "CategoryName LIKE '%ASSEMBLY' AND CategoryCode IN (3, 7)"), 2);
    QCOMPARE(f.count("Category", "CategoryName LIKE '%ASSEMBLY%'"), 2);
    QCOMPARE(f.scalar("SELECT CategoryName FROM Category WHERE CategoryCode=5").toString(), QString("GAUGES & INSTRUMENTS"));
    QCOMPARE(f.count("Category", "CategoryName='FIXTURES'"), 1);
    QCOMPARE(f.count("Category", "CategoryName='Component' AND CategoryCode=2"), 1);
    QCOMPARE(f.count("Category", "CategoryName='Semi-Finished Goods' AND CategoryCode=8"), 1);

    QCOMPARE(f.count("Expense"), 4);
    QCOMPARE(f.scalar("SELECT MAX(ExpenseCode) FROM Expense").toInt(), 4);
    QCOMPARE(f.count("Income"), 2);
    QCOMPARE(f.scalar("SELECT MAX(IncomeCode) FROM Income").toInt(), 2);
    QCOMPARE(f.count("CurrencyType"), 1);
    // The order screens take a currency of this name as rupees.
    QCOMPARE(f.scalar("SELECT UPPER(CurrName) FROM CurrencyType WHERE CurrId=1").toString(), QString("RUPEES"));
    QVERIFY(f.count("businesstype") > 0);
    QVERIFY(f.count("businesstype", "cust<>0") > 0);
    QVERIFY(f.count("businesstype", "supp<>0") > 0);
    QVERIFY(f.count("businesstype", "vendor<>0") > 0);

    // Tables that start empty.
    for (const char* t : {"Customer", "Item", "Stores", "OnlineUsers", "ImpSystems", "logs", "DcInv", "FileCorres"})
        QCOMPARE(f.count(t), 0);
}

void TestSchema::masterTablesKeepKeyThenName_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    const char* rows[][3] = {
        {"Item", "ItemId", "ItemCode"},         {"Category", "CategoryCode", "CategoryName"},
        {"Measurement", "MeasureCode", "MeasureName"}, {"CostCenter", "Id", "CostCntr"},
        {"Stores", "StoreId", "StoreName"},    {"Customer", "CustId", "CustName"},
        {"Supplier", "SuppId", "SuppName"},    {"Vendor", "VendorCode", "VendorName"},
        {"Banks", "BankId", "BankName"},       {"CurrencyType", "CurrId", "CurrName"},
        {"staff", "StaffId", "StaffName"},     {"businesstype", "BusiType", "BusiTypeName"},
        {"user1", "UserId", "UserName"},       {"Machine", "MachId", "MachName"},
        {"Month1", "MonthId", "MonthName"},
    };
    for (const auto& r : rows)
        QTest::newRow(r[0]) << r[0] << r[1] << r[2];
}

void TestSchema::masterTablesKeepKeyThenName()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, name);
    test::Fixture& f = *m_fresh;
    const QStringList cols = Database::columns(f.open(), table);
    QVERIFY(cols.size() >= 2);
    QCOMPARE(cols[0], key);
    QCOMPARE(cols[1], name);
}

void TestSchema::upgradeAddsMissingTableAndColumnKeepingData()
{
    QTemporaryDir dir;
    QString error;
    QSqlDatabase db = Database::create(dir.filePath("old.mdb"), &error);
    QVERIFY2(db.isOpen(), qPrintable(error));
    // A database made before the export-unit columns and the stores existed.
    QSqlQuery q(db);
    QVERIFY(q.exec("CREATE TABLE Customer (CustId INTEGER PRIMARY KEY, CustName TEXT COLLATE NOCASE)"));
    QVERIFY(q.exec("INSERT INTO Customer (CustId, CustName) VALUES (7, 'Acme Gears')"));
    QVERIFY(q.exec("CREATE TABLE Category (CategoryCode INTEGER PRIMARY KEY, CategoryName TEXT, CategoryDesc TEXT)"));
    QVERIFY(q.exec("INSERT INTO Category VALUES (9, 'Own', ' ')"));

    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    QVERIFY(Database::tableExists(db, "Stores"));
    QVERIFY(Database::columns(db, "Customer").contains("EOULicNo"));
    QVERIFY(q.exec("SELECT CustName, EOULicNo, Inactive FROM Customer WHERE CustId=7"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QString("Acme Gears"));
    QVERIFY(q.value(1).isNull());
    QCOMPARE(q.value(2).toInt(), 0);  // a yes/no column added later reads as no
    // An existing table keeps its rows and gets no pre-filled rows pushed into it.
    QVERIFY(q.exec("SELECT COUNT(*), MIN(CategoryCode) FROM Category"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toInt(), 9);
    // A table created by the upgrade gets its pre-filled rows.
    QVERIFY(q.exec("SELECT COUNT(*) FROM PrintInfo"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 15);
    // A master made before gets the index its name is looked up through.
    QVERIFY(q.exec("EXPLAIN QUERY PLAN SELECT 1 FROM Customer WHERE TRIM(CustName) = 'acme gears' COLLATE NOCASE"));
    QVERIFY(q.next());
    QVERIFY2(q.value(3).toString().startsWith("SEARCH Customer USING INDEX"), qPrintable(q.value(3).toString()));
    // A second run finds nothing to do.
    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    q.finish();
    Database::close(db);
}

void TestSchema::companySettingsWithoutRowAreAllOff()
{
    test::Fixture& f = *m_fresh;
    const CompanySettings s = CompanySettings::read(f.open());
    QVERIFY(!s.exists);
    QVERIFY(!s.redStkM && !s.redStkSC && !s.redStkIWO && !s.roffSales && !s.sales1to1);
    QCOMPARE(s.bookType, 0);
    QCOMPARE(s.editType, 0);
    QVERIFY(s.printHead.isEmpty());
    QVERIFY(s.openBal.isZero());
    QVERIFY(s.lastCompactDB.isNull());

    // A database without the table reads the same way.
    QTemporaryDir dir;
    QString error;
    QSqlDatabase bare = Database::create(dir.filePath("bare.mdb"), &error);
    QVERIFY(bare.isOpen());
    QVERIFY(!CompanySettings::read(bare).exists);
    Database::close(bare);
}

void TestSchema::companySettingsAreReadTrimmed()
{
    test::Fixture f;
    f.exec("INSERT INTO Misc (PrintHead, MyKST, PrefixQuote, RedStkSC, RedStkIWO, BookType, BookTypeINV, PF, OpenBal,"
           " DateOpenBal, EditType, AlarmDays, EOULicNo, EOUBondAmt, LastCompactDB)"
           " VALUES (?, ?, ?, 1, 0, 2, 1, 12, -150.75, '2026-04-01', 1, 3, NULL, 250000, '2026-06-14 09:00:00')",
           {"Acme Industries\r\nPlot 4, Peenya \r\n ", "KST/123 ", " "});
    // A second row is ignored by every reader.
    f.exec("INSERT INTO Misc (BookType, RedStkM) VALUES (3, 1)");
    const CompanySettings s = CompanySettings::read(f.open());
    QVERIFY(s.exists);
    QCOMPARE(s.printHead, QString("Acme Industries\r\nPlot 4, Peenya"));
    QCOMPARE(s.myKST, QString("KST/123"));
    QVERIFY(s.prefixQuote.isEmpty());
    QVERIFY(s.redStkSC);
    QVERIFY(!s.redStkIWO);
    QVERIFY(!s.redStkM);
    QCOMPARE(s.bookType, 2);
    QCOMPARE(s.bookTypeINV, 1);
    QCOMPARE(s.pf, Decimal(12));
    QCOMPARE(s.openBal, parseNumber("-150.75"));
    QCOMPARE(s.dateOpenBal, QDate(2026, 4, 1));
    QCOMPARE(s.lastCompactDB, QDate(2026, 6, 14));
    QCOMPARE(s.editType, 1);
    QCOMPARE(s.alarmDays, 3);
    QVERIFY(s.eouLicNo.isEmpty());
    QCOMPARE(s.eouBondAmt, Decimal(250000));
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
