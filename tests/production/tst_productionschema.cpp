// The production tables on a year database made before they were declared in full:
// the upgrade adds every table and column and keeps the rows there.
#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/platform/schema.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace velto;

// Builds three tables by hand in a narrow early form with a row in each, runs Schema::apply for a
// year database, and reads the old rows back through queries that name new columns. The rows must
// go in before the upgrade, since what is tested is that it keeps them. A second apply at the end
// has to succeed on the tables already upgraded.
class TstProductionSchema : public QObject {
    Q_OBJECT
private slots:
    void upgradeKeepsTheRowsTheMastersRead();
};

void TstProductionSchema::upgradeKeepsTheRowsTheMastersRead()
{
    QTemporaryDir dir;
    QString error;
    QSqlDatabase db = Database::create(dir.filePath("old.mdb"), &error);
    QVERIFY2(db.isOpen(), qPrintable(error));
    QSqlQuery q(db);
    // The columns the first version declared, with rows the masters' in-use checks find.
    QVERIFY(q.exec("CREATE TABLE DailyProd (SlNo INTEGER, Customer INTEGER, ItemId INTEGER, staff INTEGER, Machine INTEGER, "
                   "PRIMARY KEY (SlNo))"));
    // Customer 1, item 2, staff 3 and machine 5 sum to 11, the figure the row is checked by after
    // the upgrade.
    QVERIFY(q.exec("INSERT INTO DailyProd VALUES (4, 1, 2, 3, 5)"));
    QVERIFY(q.exec("CREATE TABLE ProdnIWOiss (DcId INTEGER, CustId INTEGER, CostCntrId INTEGER, DcTally INTEGER DEFAULT 0, "
                   "cancl INTEGER DEFAULT 0, StoreIssId INTEGER, PRIMARY KEY (DcId))"));
    QVERIFY(q.exec("INSERT INTO ProdnIWOiss VALUES (7, 1, 2, 0, 0, 0)"));
    QVERIFY(q.exec("CREATE TABLE ProdnIWORet (DcId INTEGER, CostCntrId INTEGER, tmpStoreAddId INTEGER, SCNProdId INTEGER, "
                   "StoreAddId INTEGER, PRIMARY KEY (DcId))"));
    QVERIFY(q.exec("INSERT INTO ProdnIWORet VALUES (3, 2, 0, 0, 0)"));

    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    QCOMPARE(Schema::recordedVersion(db, "production"), 2);
    // None of these was created above, so each has to come from the upgrade.
    for (const char* table : {"ProdnIWOissSub", "ProdnIWOretSub", "ProdEffConstraints", "StaffGrouping", "dailyProdSub",
                              "DailyProdHeadsEff"})
        QVERIFY2(Database::tableExists(db, table), table);
    // FromHr and workEff are not in the table made above, so the query itself fails if they were
    // not added; the old row reads as null in FromHr.
    QVERIFY(q.exec("SELECT Customer, ItemId, Staff, Machine, FromHr, workEff FROM DailyProd WHERE SlNo = 4"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt() + q.value(1).toInt() + q.value(2).toInt() + q.value(3).toInt(), 11);
    QVERIFY(q.value(4).isNull());
    QVERIFY(q.exec("SELECT CustId, DcNo, NoOfItems FROM ProdnIWOiss WHERE DcId = 7"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.value(1).isNull());
    QVERIFY(q.exec("SELECT SCNProdId, RefDcNo, PrepBy FROM ProdnIWORet WHERE DcId = 3"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    // A new return line reads its credit note's quantities as none.
    QVERIFY(q.exec("INSERT INTO ProdnIWOretSub (DcId, SlNo, ItemId, Qty) VALUES (3, 1, 2, 5)"));
    QVERIFY(q.exec("SELECT AccpQty, RejQty FROM ProdnIWOretSub"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble() + q.value(1).toDouble(), 0.0);
    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    // The query is released before the connection is closed, as a statement still active would
    // hold on to the database.
    q.finish();
    Database::close(db);
}

QTEST_GUILESS_MAIN(TstProductionSchema)
#include "tst_productionschema.moc"
