// Which report belongs to a challan's item, the individual sheets found by a
// piece's serial, and the sub-contract reports' running number.
#include "quality/finalreports.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QtTest>

using namespace velto;
using namespace velto::quality;
using velto::test::Fixture;

// Checks the report lookups, running number and rejected-quantity rule against rows the tests
// insert themselves. Each test function builds its own Fixture, and the two with a _data partner
// run once for each row that partner adds. The other two work through one database in sequence, so
// their later checks rely on the rows inserted before them, and the table is dropped only at the
// end.
class TstFinalReports : public QObject {
    Q_OBJECT
private slots:
    void reportsBelongToTheirChallan();
    void serialSearch_data();
    void serialSearch();
    void subContractNumbers();
    void rejectedQuantity_data();
    void rejectedQuantity();
};

void TstFinalReports::reportsBelongToTheirChallan()
{
    Fixture f;
    // A sales and a labour challan numbered 5 with the same item.
    f.exec("INSERT INTO Inspection (Id, dctype, DcNo, ItemId, InsNo) VALUES (1, 0, '5', 7, '1')");
    QSqlDatabase db = f.open();
    // The blanks around the number are ignored, so " 5 " finds the stored '5'.
    QCOMPARE(findRandomReport(db, 0, " 5 ", 7), 1);
    // Kind 1 has no report yet, so the result is 0 although number and item match the row of kind
    // 0.
    QCOMPARE(findRandomReport(db, 1, "5", 7), 0);
    QCOMPARE(findRandomReport(db, 0, "5", 8), 0);
    f.exec("INSERT INTO Inspection (Id, dctype, DcNo, ItemId, InsNo) VALUES (2, 1, '5', 7, '2')");
    QCOMPARE(findRandomReport(db, 1, "5", 7), 2);
    // One report per kind, challan and item, also when written by other means.
    QSqlQuery q(db);
    // ' 5' equals '5' once trimmed, so this row collides with report 2 and the database itself
    // refuses it.
    QVERIFY(!q.exec("INSERT INTO Inspection (Id, dctype, DcNo, ItemId) VALUES (3, 1, ' 5', 7)"));

    // Two sub-contractors' receipts numbered 9.
    f.exec("INSERT INTO InspectionSC (Id, DcNo, SuppId, ItemId, InsNo) VALUES (1, 'R-9', 1, 7, '1')");
    QCOMPARE(findSubContractReport(db, "r-9", 1, 7), 1);
    QCOMPARE(findSubContractReport(db, "R-9", 2, 7), 0);
    f.exec("INSERT INTO InspectionSC (Id, DcNo, SuppId, ItemId, InsNo) VALUES (2, 'R-9', 2, 7, '2')");
    QCOMPARE(findSubContractReport(db, "R-9", 2, 7), 2);

    // With the table gone the read fails, and -1 keeps that apart from 0, which means no such
    // report.
    f.exec("DROP TABLE InspectionSC");
    QCOMPARE(findSubContractReport(db, "R-9", 2, 7), -1);
}

void TstFinalReports::serialSearch_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<double>("serial");
    QTest::addColumn<int>("found");
    QTest::newRow("first piece") << 7 << 101.0 << 1;
    QTest::newRow("tenth piece") << 7 << 110.0 << 1;
    // A sheet holds ten pieces from its slno: sheet 1 covers 101 to 110, so 111 falls on sheet 2.
    QTest::newRow("past the tenth") << 7 << 111.0 << 2;
    QTest::newRow("below the first") << 7 << 100.0 << 0;
    // Item 8's only sheet covers 1 to 10; 105 lies on a sheet of item 7 and must not be found.
    QTest::newRow("another item's pieces") << 8 << 105.0 << 0;
    QTest::newRow("the other item") << 8 << 1.0 << 3;
}

void TstFinalReports::serialSearch()
{
    QFETCH(int, item);
    QFETCH(double, serial);
    QFETCH(int, found);
    Fixture f;
    f.exec("INSERT INTO InspectionInde (Id, ItemId, slno, SheetNo) VALUES (1, 7, 101, '1'), (2, 7, 111, '2'), (3, 8, 1, '3')");
    QCOMPARE(findSheetBySerial(f.open(), item, serial), found);
}

void TstFinalReports::subContractNumbers()
{
    Fixture f;
    QSqlDatabase db = f.open();
    QCOMPARE(proposedSubContractNo(db).value_or(-1), 1);
    f.exec("INSERT INTO InspectionSC (Id, InsNo) VALUES (1, '30'), (2, '12.7')");
    // The latest by Id, not the largest.
    QCOMPARE(proposedSubContractNo(db).value_or(-1), 14);
    // Each fallback is the opposite of the expected answer, so a failed read cannot pass.
    QCOMPARE(subContractNoTaken(db, " 30", 0).value_or(false), true);
    // The last argument is the Id left out of the search, so report 1 may keep its own 30.
    QCOMPARE(subContractNoTaken(db, "30", 1).value_or(true), false);
    QSqlQuery q(db);
    QVERIFY(!q.exec("INSERT INTO InspectionSC (Id, InsNo) VALUES (3, '30 ')"));
    f.exec("DROP TABLE InspectionSC");
    // A failed read gives an empty optional, not a first number or a "not taken".
    QVERIFY(!proposedSubContractNo(db));
    QVERIFY(!subContractNoTaken(db, "1", 0));
}

void TstFinalReports::rejectedQuantity_data()
{
    QTest::addColumn<double>("rejected");
    QTest::addColumn<double>("qty");
    QTest::addColumn<bool>("valid");
    QTest::newRow("none") << 0.0 << 10.0 << true;
    QTest::newRow("all") << 10.0 << 10.0 << true;
    QTest::newRow("above a later chosen item's quantity") << 12.0 << 10.0 << false;
    // 2.5 lies between 0 and 10 but is refused, as only whole pieces count.
    QTest::newRow("a fraction") << 2.5 << 10.0 << false;
    QTest::newRow("negative") << -1.0 << 10.0 << false;
}

void TstFinalReports::rejectedQuantity()
{
    QFETCH(double, rejected);
    QFETCH(double, qty);
    QFETCH(bool, valid);
    QCOMPARE(rejectedQtyValid(rejected, qty), valid);
}

QTEST_GUILESS_MAIN(TstFinalReports)
#include "tst_finalreports.moc"
