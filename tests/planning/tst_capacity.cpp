// The capacity sheet's formulas, nearest values, row checks and stored sheets.
#include "catalog/catalog.h"
#include "core/platform/clsprod.h"
#include "core/platform/schema.h"
#include "itemsfixture.h"
#include "core/platform/textnumber.h"
#include "planning/capacity.h"

#include <QSqlQuery>
#include <QtTest>

using namespace velto;
using namespace velto::planning;
using velto::test::Fixture;

namespace {

// "A|B|C|D|E|F|G|H|I|J|K;..." as the sheet's data rows.
CapacityRows sheet(const QString& rows)
{
    // Builds rows from text as short as the test needs: semicolons part the rows, bars part the
    // cells. "x|y;z" gives two rows, the first with x in A and y in B, the second with z in A.
    CapacityRows s;
    for (const QString& r : rows.split(';')) {
        QStringList cells = r.split('|');
        // Missing trailing cells become blanks, so a test can stop at the last column it cares
        // about and the calculations still find a cell up to K.
        while (cells.size() < CapacityCols)
            cells << QString();
        s.rows << cells;
    }
    return s;
}

// The whole row as one string, so that a comparison also catches a cell that should have stayed
// untouched. A row index out of range gives an empty string, since value() falls back to an empty
// list.
QString row(const CapacityRows& s, int r) { return s.rows.value(r).join('|'); }

// The lookups handed to checkCapacityRow, which let the row checks run without a database. Item
// codes match in any case, process names only exactly.
bool isItem(const QString& code) { return code.compare("C-SHAFT-01", Qt::CaseInsensitive) == 0; }
bool isProcess(const QString& name) { return name == "Turning" || name == "Drilling"; }

} // namespace

// The day, formula, row step and check tests work on text cells alone; storedSheets and
// upgradeAddsTheSheets each build a Fixture of their own, so no test depends on what another
// stored.
class TestCapacity : public QObject {
    Q_OBJECT
private slots:
    // Both end dates count: 1 to 10 April is 10 days, and a single day is 1. Over the leap
    // February the days are 28 and 29 February and 1 March, hence 3.
    void plannedDays_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("days");  // -1: blank
        QTest::newRow("ten days") << "01/04/2009" << "10/04/2009" << 10;
        QTest::newRow("one day") << "01/04/2009" << "01/04/2009" << 1;
        QTest::newRow("over February of a leap year") << "28/02/2008" << "01/03/2008" << 3;
        QTest::newRow("end before start") << "10/04/2009" << "01/04/2009" << -1;
        QTest::newRow("not a date") << "31/02/2009" << "10/04/2009" << -1;
        QTest::newRow("blank end") << "01/04/2009" << "" << -1;
    }
    void plannedDays()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, days);
        // The qualification is needed, because inside the class the plain name finds this slot and
        // not the function under test.
        const auto d = planning::plannedDays(a, b);
        // An empty result is mapped to -1, which cannot be mistaken for a span: the shortest valid
        // one is 1 day.
        QCOMPARE(d.value_or(-1), days);
    }

    // The formulas run while the table is built, so formulas() only compares texts. The texts also
    // fix the form of the result: 1000 / 10 must read 100, without trailing zeros.
    void formulas_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("result");
        QTest::newRow("F = 1000 / 10") << QString(qtyPerDay(1000, 10).toPlainString()) << "100";
        QTest::newRow("F = 1000 / 3 to 4 places") << QString(qtyPerDay(1000, 3).toPlainString()) << "333.3333";
        // 2.25 lies halfway between 2.2 and 2.3 and goes to the even digit, 2.2. Rounding halves
        // up would give 2.3.
        QTest::newRow("I = 9 / 4 to 1 place (2.25)") << QString(machinesNeeded(9, 4, 1).toPlainString()) << "2.2";
        QTest::newRow("I = 9 / 4 whole (2.25)") << QString(machinesNeeded(9, 4, 0).toPlainString()) << "2";
        QTest::newRow("I = 100 / 30 whole") << QString(machinesNeeded(100, 30, 0).toPlainString()) << "3";
        QTest::newRow("H = 100 / 3") << QString(pcsPerDay(100, 3).toPlainString()) << "33";
        QTest::newRow("H = 5 / 2 (2.5)") << QString(pcsPerDay(5, 2).toPlainString()) << "2";
        QTest::newRow("J = 1000 - 3 x 33 x 10") << QString(difference(1000, 3, 33, 10).toPlainString()) << "10";
        // 100 - 3.5 x 25 x 1 = 12.5 goes down to 12, while the next row's 101 - 87.5 = 13.5 goes
        // up to 14. Only the pair proves halves go to the even number; either row alone would also
        // pass with plain rounding down or up.
        QTest::newRow("J of 12.5") << QString(difference(100, parseNumber("3.5"), 25, 1).toPlainString()) << "12";
        QTest::newRow("J of 13.5") << QString(difference(101, parseNumber("3.5"), 25, 1).toPlainString()) << "14";
        QTest::newRow("K = 10 / 33") << QString(extraDays(10, 33).toPlainString()) << "0";
    }
    void formulas()
    {
        QFETCH(QString, formula);
        QFETCH(QString, result);
        QCOMPARE(formula, result);
    }

    // The worked example through the row steps the screen runs.
    void rowSteps()
    {
        CapacityRows s = sheet("01/04/2009|10/04/2009||C-SHAFT-01|1000||Turning|30");
        calcDays(s, 0);
        QCOMPARE(s.text(0, CapC), QString("10"));
        // The last argument chooses the form of F: true writes four places, false the shortest
        // text.
        calcPerDay(s, 0, true);
        QCOMPARE(s.text(0, CapF), QString("100.0000"));
        calcPerDay(s, 0, false);
        QCOMPARE(s.text(0, CapF), QString("100"));
        // I = 100 / 30 = 3.33, whole 3; J = 1000 - 3 x 30 x 10 = 100; K = 100 / 30 = 3.33, whole
        // 3.
        afterPcsTyped(s, 0);  // H typed: I whole
        QCOMPARE(row(s, 0), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|1000|100|Turning|30|3|100|3"));
        // The other direction replaces the typed H: 100 / 3 gives 33, so J = 1000 - 3 x 33 x 10 =
        // 10 and K = 10 / 33 rounds to 0.
        afterMachinesTyped(s, 0);  // a key in I: H from I
        QCOMPARE(row(s, 0), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|1000|100|Turning|33|3|10|0"));
        calcCapacityRow(s, 0);  // after a change of A, B, C or E: I to one place
        QCOMPARE(s.text(0, CapI), QString("3"));

        // 9 / 4 after a change of E: I 2.2
        CapacityRows t = sheet("01/04/2009|01/04/2009|1|C-SHAFT-01|9||Turning|4");
        calcPerDay(t, 0, true);
        calcCapacityRow(t, 0);
        QCOMPARE(t.text(0, CapI), QString("2.2"));
        QCOMPARE(t.text(0, CapJ), QString("0"));  // 9 - 8.8

        // A continuation row takes C, E and F of the item row above.
        CapacityRows c = sheet("01/04/2009|10/04/2009|10|C-SHAFT-01|1000|100.0000|Turning|30|3|100|3;||||||Drilling|40");
        // Row 1 has blank C, E and F, so the values come from row 0. They are numbers and not
        // copied text: the cell 100.0000 reads back as 100.
        QCOMPARE(cStar(c, 1)->toPlainString(), QString("10"));
        QCOMPARE(eStar(c, 1)->toPlainString(), QString("1000"));
        QCOMPARE(fStar(c, 1)->toPlainString(), QString("100"));
        QCOMPARE(itemAbove(c, 1), QString("C-SHAFT-01"));
        calcCapacityRow(c, 1);
        QCOMPARE(row(c, 1), QString("||||||Drilling|40|2.5|0|0"));  // 1000 - 2.5 x 40 x 10
        afterPcsTyped(c, 1);
        QCOMPARE(row(c, 1), QString("||||||Drilling|40|2|200|5"));  // 2.5 to even is 2
        // H cleared blanks I, J and K; I zero blanks H, J and K.
        c.setText(1, CapH, "0");
        afterPcsTyped(c, 1);
        QCOMPARE(row(c, 1), QString("||||||Drilling|0|||"));
        c.setText(1, CapI, "0");
        afterMachinesTyped(c, 1);
        QCOMPARE(row(c, 1), QString("||||||Drilling||||"));
        // no C* at all: nothing computed
        CapacityRows none = sheet("|||C-SHAFT-01|1000||Turning|30");
        // Row 0 has no row above to take C from, so both steps must leave F, I, J and K blank
        // rather than write zeros.
        calcCapacityRow(none, 0);
        calcPerDay(none, 0, true);
        QCOMPARE(row(none, 0), QString("|||C-SHAFT-01|1000||Turning|30|||"));
    }

    // The column given is where the cursor stands, and it decides how far the checks go; "to" is
    // the column to return to, -1 when there is no message. The casts make the enum values match
    // the int columns, whose type QtTest checks.
    void rowChecks_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("to");
        const QString item = "01/04/2009|10/04/2009|10|C-SHAFT-01|1000|100|Turning|30|3|100|3";
        QTest::newRow("all pass") << item << 0 << int(CapI) << "" << -1;
        // The unknown item is not reported, because the dates come first. The next row shows the
        // same dates passing while the cursor is still in C.
        QTest::newRow("dates checked from D") << "10/04/2009|01/04/2009||NOPE" << 0 << int(CapD)
                                              << "FromDate or ToDate is not a valid Date" << int(CapA);
        QTest::newRow("dates not checked in C") << "10/04/2009|01/04/2009" << 0 << int(CapC) << "" << -1;
        QTest::newRow("one date only") << "01/04/2009||" << 0 << int(CapE) << "FromDate or ToDate is not a valid Date"
                                       << int(CapA);
        QTest::newRow("no dates and no C above") << "|||C-SHAFT-01" << 0 << int(CapD)
                                                 << "FromDate or ToDate is not a valid Date" << int(CapA);
        QTest::newRow("dates before item") << "01/04/2009|x||NOPE|5" << 0 << int(CapH)
                                           << "FromDate or ToDate is not a valid Date" << int(CapA);
        QTest::newRow("unknown item") << "01/04/2009|10/04/2009|10|NOPE" << 0 << int(CapE) << "Item Does not exist"
                                      << int(CapD);
        QTest::newRow("item before process") << "01/04/2009|10/04/2009|10|NOPE|5||Milling" << 0 << int(CapH)
                                             << "Item Does not exist" << int(CapD);
        // A quantity makes this an item row, so a blank item is refused; a continuation row may
        // leave the item blank because its quantity is blank too.
        QTest::newRow("E without an item") << "01/04/2009|10/04/2009|10||5" << 0 << int(CapF) << "Item Does not exist"
                                           << int(CapD);
        // Blank dates pass here because the row above supplies C; the same blanks in row 0 are
        // refused.
        QTest::newRow("continuation row passes") << item + ";||||||Drilling|40" << 1 << int(CapI) << "" << -1;
        QTest::newRow("blank process") << item + ";||||||" << 1 << int(CapH) << "Process Does not exist" << int(CapG);
        QTest::newRow("unknown process") << item + ";||||||Milling" << 1 << int(CapI) << "Process Does not exist"
                                         << int(CapG);
        QTest::newRow("process not checked in G") << item + ";||||||Milling" << 1 << int(CapG) << "" << -1;
        QTest::newRow("no quantity for I") << "01/04/2009|10/04/2009|10|C-SHAFT-01||||" << 0 << int(CapF)
                                           << "Scheduled Qty not specified" << int(CapE);
        QTest::newRow("process before quantity") << "01/04/2009|10/04/2009|10|C-SHAFT-01||||" << 0 << int(CapI)
                                                 << "Process Does not exist" << int(CapG);
    }
    void rowChecks()
    {
        QFETCH(QString, rows);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, message);
        QFETCH(int, to);
        const CapacityRows s = sheet(rows);
        const RowCheck r = checkCapacityRow(s, row, col, isItem, isProcess);
        QCOMPARE(r.message, message);
        if (!message.isEmpty())
            QCOMPARE(r.col, to);
    }

    void emptyRowsAndClipText()
    {
        // Zeros count as empty in any written form, here 0 in C and 0.0000 in F, while a process
        // name alone makes the row count.
        QVERIFY(isEmptyCapacityRow(sheet("||0|||0.0000"), 0));
        QVERIFY(!isEmptyCapacityRow(sheet("||||||Turning"), 0));
        // Tabs and carriage returns separate the cells and rows of a stored sheet, so one left
        // inside a cell would shift everything after it.
        QCOMPARE(clipSafe("C-SH\tAFT\r\n01"), QString("C-SHAFT01"));
    }

    void storedSheets()
    {
        Fixture f;
        // Declared after the fixture, so the connection is destroyed before it, the order
        // PlanYear::endYear keeps too.
        clsProd p;
        QVERIFY(p.Get_Connection());
        const QString details = "01/04/2009\t10/04/2009\t10\tC-SHAFT-01\t1000\t100.0000\tTurning\t30\t3\t100\t3\r"
                                "\t\t\t\t\t\tDrilling\t40\t2.5\t0\t0";
        // Id 0 asks for a new sheet, and the id it was given comes back in the result.
        CapacityWrite w = saveCapacityPlan(p, {0, details, 4}, false);
        QVERIFY2(w.ok, qPrintable(w.error));
        QCOMPARE(w.id, 1);
        QCOMPARE(f.rows("SELECT PlanId, FlexRows FROM PlanProdCapa"), QStringList{"1|4"});
        auto read = readCapacityPlan(p, 1);
        QVERIFY(read);
        QCOMPARE(read->details, details);
        QVERIFY(saveCapacityPlan(p, {1, "a", 3}, true).ok);
        QCOMPARE(f.rows("SELECT Details, FlexRows FROM PlanProdCapa"), QStringList{"a|3"});
        QVERIFY(!saveCapacityPlan(p, {0, QString(), 2}, false).ok);  // no data rows
        QVERIFY(deleteCapacityPlan(p, 1).ok);
        // A missing sheet is not a failed read: the result holds a value with id 0, so a caller
        // must look at the id.
        QCOMPARE(readCapacityPlan(p, 1)->id, 0);
        w = saveCapacityPlan(p, {1, "a", 3}, true);  // deleted elsewhere
        QVERIFY(!w.ok);
        QVERIFY(!w.reported);
        QVERIFY(w.error.contains("no longer exists"));
        // The refused change must not have put the deleted sheet back as a new row.
        QCOMPARE(f.count("PlanProdCapa"), 0);
        w = deleteCapacityPlan(p, 1);  // deleted elsewhere: not "Deleted"
        QVERIFY(!w.ok);
        QVERIFY(!w.reported);
        QVERIFY(w.error.contains("no longer exists"));
        // The table is empty at this point, so an id taken from the highest stored one would be 1
        // again.
        QCOMPARE(saveCapacityPlan(p, {0, "b", 3}, false).id, 2);  // a deleted id is not taken again
    }

    // A year database made before the planning sheets gets their five tables, and
    // one schedule a month becomes a rule of the database.
    void upgradeAddsTheSheets()
    {
        Fixture f;
        for (const char* t : {"ProdSchd", "ProdSchdSub", "PlanProdCapa", "planchart", "itm_legend"})
            f.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
        // The recorded version goes back together with the tables, so that apply has the planning
        // steps after 2 to run.
        f.exec("UPDATE SchemaVersion SET Version = 2 WHERE Module = 'planning'");
        QSqlDatabase db = f.open();
        QString error;
        QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
        QCOMPARE(Schema::recordedVersion(db, QStringLiteral("planning")), 4);
        for (const char* t : {"ProdSchd", "ProdSchdSub", "PlanProdCapa", "planchart", "itm_legend"})
            QCOMPARE(f.count(QLatin1String(t)), 0);
        f.exec("INSERT INTO ProdSchd (SchId, SchYear, SchMonth) VALUES (1, 2026, 6)");
        QSqlQuery q(db);
        // The id differs from the first row's, so the refusal can only come from the repeated year
        // and month.
        QVERIFY(!q.exec("INSERT INTO ProdSchd (SchId, SchYear, SchMonth) VALUES (2, 2026, 6)"));
    }
};

QTEST_MAIN(TestCapacity)
#include "tst_capacity.moc"
