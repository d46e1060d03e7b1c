// The search report's result steps on grids of texts: names for ids, the totals
// row, the sort keys, the search within the results and the print title.
#include "testsupport.h"
#include "core/platform/textnumber.h"
#include "views/searchcatalogue.h"
#include "views/searchresults.h"

#include <QTest>

using namespace velto;
using namespace velto::views;

// Checks the steps that turn raw result cells into what the report shows, sorts, totals and
// prints. The lookup tests fill a fixture database of their own and let translateColumn replace a
// column of cells in place, with lookupGroup deciding by main table which lookups apply. The other
// tests pass small grids or headings to functions that need no database. No state is shared
// between the tests, so they may run in any order.
class TstSearchResults : public QObject {
    Q_OBJECT
private slots:
    void lookups_data();
    void lookups();
    void lookupsByGroup();
    void numberFieldsShownAsText();
    void totals();
    void sortKeys();
    void searchWithin();
    void titles();
};

void TstSearchResults::lookups_data()
{
    QTest::addColumn<QString>("mainTable");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("expected");
    // The heading is recognised in spite of its case and spaces. An id without a customer becomes
    // empty instead of staying as a bare number.
    QTest::newRow("customer, unknown id empty") << "DcInv" << " customer " << QStringList{"1", "9", "", "2"}
                                                << QStringList{"Acme", "", "", "O'Brien Tools"};
    // Ids may arrive as number texts: "2 " is read as 2 and "1.0" as 1.
    QTest::newRow("item code, leading number") << "DcInvSub" << "Item Code/Part No. IN" << QStringList{"2 ", "1.0"}
                                               << QStringList{"NUT", "BOLT"};
    QTest::newRow("item name") << "PurchaseSub" << "Item" << QStringList{"1"} << QStringList{"Bolt"};
    QTest::newRow("store") << "SCNGen" << "Added To Store" << QStringList{"1"} << QStringList{"MAIN"};
    // The same heading and id give different names by main table: product 1 is Gear S for a sale
    // and Gear L for labour. For a table with neither, the cell stays as it is.
    QTest::newRow("product of a sale") << "DcInv" << "Product" << QStringList{"1"} << QStringList{"Gear S"};
    QTest::newRow("product of labour") << "DcIncoming" << "Product" << QStringList{"1"} << QStringList{"Gear L"};
    QTest::newRow("product elsewhere unchanged") << "MfgPO" << "Product" << QStringList{"1"} << QStringList{"1"};
    QTest::newRow("other heading unchanged") << "DcInv" << "DC No." << QStringList{"1"} << QStringList{"1"};
    // Not every letter counts: the five of "PPANM" give 3. An empty text gives "0", not an empty
    // cell.
    QTest::newRow("worked days") << "Attendance" << "WorkedDays" << QStringList{"PPANM", ""} << QStringList{"3", "0"};
    // The hours are added and divided by 8: 4 + 6 = 10 gives 1.25. 2 + 2 + 1 = 5 gives 0.625,
    // shown as 0.62.
    QTest::newRow("overtime in days") << "Attendance" << "OT" << QStringList{"4,6", "2,2,1", ""}
                                      << QStringList{"1.25", "0.62", "0"};
    // A full timestamp and a bare time both come out on the 12-hour clock; a text that is no time
    // gives an empty cell.
    QTest::newRow("time of day") << "DailyProd" << "Time From" << QStringList{"2026-06-01 14:05:09", "09:30:00", "x"}
                                 << QStringList{"02:05:09 PM", "09:30:00 AM", ""};
}

void TstSearchResults::lookups()
{
    QFETCH(QString, mainTable);
    QFETCH(QString, heading);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, expected);
    test::Fixture f;
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme'), (2, 'O''Brien Tools')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName) VALUES (1, 'BOLT', 'Bolt'), (2, 'NUT', 'Nut')");
    f.exec("INSERT INTO ProductS (ProdId, ProdName) VALUES (1, 'Gear S')");
    f.exec("INSERT INTO ProductL (ProdId, ProdName) VALUES (1, 'Gear L')");
    // The store may already be in the fixture's database, so it is either added or renamed; both
    // ways leave store 1 called MAIN.
    if (f.count("Stores", "StoreId = 1") == 0)
        f.exec("INSERT INTO Stores (StoreId, StoreName) VALUES (1, 'MAIN')");
    else
        f.exec("UPDATE Stores SET StoreName = 'MAIN' WHERE StoreId = 1");
    QString error;
    QVERIFY2(translateColumn(f.open(), lookupGroup(mainTable), mainTable, heading, &cells, &error), qPrintable(error));
    QCOMPARE(cells, expected);
}

void TstSearchResults::lookupsByGroup()
{
    test::Fixture f;
    // Customer 1 exists on purpose. An unknown id would turn empty and a known one into "Acme", so
    // a cell that is still "1" shows that no lookup took place.
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme')");
    QCOMPARE(lookupGroup("customer"), LookupGroup::BusinessType);
    QCOMPARE(lookupGroup("Misc"), LookupGroup::None);
    // The party masters look up only the business type.
    QStringList cells{"1"};
    QString error;
    QVERIFY(translateColumn(f.open(), LookupGroup::BusinessType, "Customer", "Customer", &cells, &error));
    QCOMPARE(cells, QStringList{"1"});
    QVERIFY(translateColumn(f.open(), LookupGroup::None, "Misc", "Customer", &cells, &error));
    QCOMPARE(cells, QStringList{"1"});
}

// Every number field of the catalogue: one whose ids the results replace by a name or
// code is text (a store "3 Bay Store", an all-digit part number never shows the mark);
// every other shows a figure.
void TstSearchResults::numberFieldsShownAsText()
{
    test::Fixture f;
    QStringList asText;
    for (const CatalogueRow& row : searchCatalogue()) {
        const QString& heading = row.field.heading;
        if (row.field.searchType != TypeNumber && row.field.searchType != TypeAnyNumber)
            continue;
        const QString where = row.topic + ": " + heading;
        const LookupGroup group = lookupGroup(row.mainTable);
        QStringList cells{"1"};
        QString error;
        // Consignees are looked up within their party, so a party is passed for every field. The
        // topic and heading go into the message, as the loop runs over the whole catalogue.
        QVERIFY2(translateColumn(f.open(), group, row.mainTable, heading, &cells, &error, {"1"}), qPrintable(where + error));
        if (showsTextForNumber(group, row.mainTable, heading)) {
            asText << where;
            // No rows are added for the lookups here. That does not matter: an id that is not
            // found becomes empty, which also differs from "1".
            QVERIFY2(cells != QStringList{"1"}, qPrintable(where + " keeps its id"));
        } else {
            // Blank::Refused makes an emptied cell fail, so a lookup that showsTextForNumber does
            // not know about is caught here.
            QVERIFY2(parseNumber(cells.value(0), Blank::Refused).isValid(), qPrintable(where + " shows " + cells.value(0)));
        }
    }
    // The loop compares two functions with each other and would also pass if both left a field
    // out. These fixed names make sure that the known lookup fields are really among the texts.
    for (const char* named : {"DC-Manufacturing: Cost Center", "DC-Manufacturing: Issued from Store",
                              "Invoice-Manufacturing: Currency Type (EXPORTS)", "Invoice-Manufacturing: Consignee Other than Customer",
                              "DC-SubCon. Out Details: Item Code/Part No. OUT", "DC-Labour In Details: Item Code/Part No. IN",
                              "Attendance: Month"})
        QVERIFY2(asText.contains(named), named);
    QVERIFY(!asText.contains("DC-Manufacturing: No. of Items"));
}

void TstSearchResults::totals()
{
    const QList<bool> summary{false, true, true};
    // A single row gets no totals row, and neither does a grid without a column to sum.
    QCOMPARE(totalsRow({{"a", "1180.4", "2"}}, summary), QStringList{});
    QCOMPARE(totalsRow({{"a", "1180.4", "2"}, {"b", "0.2", "x"}}, {false, false, false}), QStringList{});
    // A cell counts with its leading number and as 0 without one: 2 + 0 - 0.5 = 1.5 and 1180.4 +
    // 0.2 + 0 = 1180.6. The first column is not summed and stays empty.
    QCOMPARE(totalsRow({{"a", "1180.4", "2 kg"}, {"b", "0.2", "x"}, {"c", "", "-0.5"}}, summary),
             (QStringList{"", "1180.6", "1.5"}));
}

void TstSearchResults::sortKeys()
{
    // 0 and 1 are the two date kinds, handed on to daySortKeys below; 2 sorts as numbers and 3 as
    // text. The kind depends on the heading together with the main table.
    QCOMPARE(sortKindOfColumn("DcInv", "Invoice Date"), 0);
    QCOMPARE(sortKindOfColumn("DcInv", "Ref DC Date"), 1);
    QCOMPARE(sortKindOfColumn("DcInv", "Invoice Amount"), 2);
    QCOMPARE(sortKindOfColumn("DcInv", "Customer"), 3);
    QCOMPARE(sortKindOfColumn("Salary", "Year"), 2);
    QCOMPARE(sortKindOfColumn("Customer", "Customer"), 3);
    const qint64 may10 = QDate(2026, 5, 10).toJulianDay();
    const qint64 jun1 = QDate(2026, 6, 1).toJulianDay();
    // A cell without a date takes the key of the row above; the first row 0.
    QCOMPARE(daySortKeys({"", "10/05/2026 09:30:00", "", "01/06/2026"}, 0),
             (QStringList{"0", QString::number(may10), QString::number(may10), QString::number(jun1)}));
    // Text after the date is ignored. "1/6/26" is not taken as a date, so it gets the key of 10
    // May from the row above and not that of 1 June.
    QCOMPARE(daySortKeys({"10/05/2026 and more", "1/6/26", "01/06/2026"}, 1),
             (QStringList{QString::number(may10), QString::number(may10), QString::number(jun1)}));
}

void TstSearchResults::searchWithin()
{
    const QList<QStringList> rows{{"ACME GEARS", "A-1", "x"}, {"Zen", "B-2", "acme"}, {"Acme", "C-3", ""}};
    // One flag per column, not per row: the third column is hidden.
    const QList<bool> shown{true, true, false};
    QList<RowMatch> m = searchWithinResults(rows, shown, " acme ", false);
    QCOMPARE(m.size(), 2);
    QCOMPARE(m[0].row, 0);
    QCOMPARE(m[1].row, 2);  // the hidden column's "acme" does not count
    // With the last argument true the whole cell must match, so "ACME GEARS" drops out. Case is
    // still ignored, as "acme" finds "Acme".
    m = searchWithinResults(rows, shown, "acme", true);
    QCOMPARE(m.size(), 1);
    // The row is an index into the full grid, not a count of matches.
    QCOMPARE(m[0].row, 2);
    QCOMPARE(m[0].matchedCols, QList<int>{0});
}

void TstSearchResults::titles()
{
    // A master list has no period, so the dates passed are not printed.
    QCOMPARE(printTitle("Customers (Master)", QDate(2026, 1, 1), QDate(2026, 2, 1)), QString("List of Customers - Master Data"));
    // A topic without a statement title still gets its period line, so the text begins with the
    // line break.
    QCOMPARE(printTitle("Enquiry", QDate(2026, 1, 5), QDate(2026, 2, 1)),
             QString("\nBetween the Period : 05-Jan-2026 To 01-Feb-2026"));
    QCOMPARE(printTitle("DC-Manufacturing", QDate(2026, 1, 5), QDate(2026, 2, 1)),
             QString("Manufacturing - Delivery Challan Statement\nBetween the Period : 05-Jan-2026 To 01-Feb-2026"));
}

QTEST_MAIN(TstSearchResults)
#include "tst_searchresults.moc"
