// The follow-up chart of a saved work order, cell by cell: its caption, header and
// lines, paged by ten lines a page.
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "labour/workorderchart.h"
#include "core/platform/platform.h"
#include "labourdata.h"

#include <QTest>

using namespace velto;
using namespace velto::print;
using velto::test::Fixture;
using velto::test::poLine;

// Saves a labour work order through WorkOrders, loads it back, fills the follow-up chart template
// from it and reads the cells of each sheet. The two data rows put the line count at the page
// limit of ten and one past it. Each row builds its own database, order and workbook.
class TstWorkOrderChart : public QObject {
    Q_OBJECT
private slots:
    void chartOfASavedOrder_data();
    void chartOfASavedOrder();
};

void TstWorkOrderChart::chartOfASavedOrder_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    QTest::newRow("10 lines, one page") << 10 << 1;
    QTest::newRow("11 lines, two pages") << 11 << 2;
}

void TstWorkOrderChart::chartOfASavedOrder()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    Fixture f;
    test::addLabourMasters(f, false);
    MfgPoEntry e = test::workOrder();
    e.isScheduled = true;  // the same item on every line
    e.followUp = true;
    e.remark = "Rush";
    e.lines.clear();
    for (int k = 1; k <= lines; ++k)
        e.lines << poLine(QString::number(k), "P-100", QString::number(k * 2), "10", "", "30/06/2026");
    e.lines[0].dueDate.clear();
    Clock::set(QDateTime(QDate(2026, 6, 11), QTime(9, 0)));
    WorkOrders orders(f.open());
    const auto saved = orders.save(e, PoWrite::New, false);
    // Reset before the first check: a failing QVERIFY2 returns at once and would leave the clock
    // fixed for the next row.
    Clock::reset();
    QVERIFY2(saved.ok(), qPrintable(saved.error));
    const auto rec = orders.load(saved.poId);
    QVERIFY(rec);

    clsExcelPrint xl;
    QVERIFY(xl.open_workbook(FollowUpChartTemplate));
    Workbook& wb = *xl.ActiveWorkbook();
    fillFollowUpChart(wb, workOrderFollowUpChart(*rec, "Main Plant"), 10, "ACME\r\nPeenya");
    QCOMPARE(wb.sheetCount(), pages);
    for (int p = 0; p < pages; ++p) {
        const Sheet& s = *wb.sheet(p);
        QCOMPARE(s.text("A2"), QString("ACME"));
        QCOMPARE(s.text("A3"), QString("Peenya"));
        QCOMPARE(s.text("A6"), QString("FOLLOW UP CHART - LABOUR"));
        QCOMPARE(s.text("C7"), QString("1"));
        QCOMPARE(s.text("C8"), QString("11/06/2026"));
        QCOMPARE(s.text("C9"), QString("Acme Forge"));
        QCOMPARE(s.text("C10"), QString("WO/1"));
        QCOMPARE(s.value("C11").toDateTime().date(), QDate(2026, 6, 10));
        QCOMPARE(s.text("F9"), QString("Main Plant"));
        QCOMPARE(s.text("F10"), QString("Rush"));
        // p counts from 0, so the first of two sheets reads "Page 1 of 2"; a single sheet carries
        // no page text.
        QCOMPARE(s.text("A58"), pages == 1 ? QString() : QString("Page %1 of %2").arg(p + 1).arg(pages));
    }
    const Sheet& first = *wb.sheet(0);
    QCOMPARE(first.value(16, 1).toDouble(), 1.0);
    QCOMPARE(first.text(16, 2), QString("P-100 :Pin 10mm"));
    QCOMPARE(first.text(16, 4), QString("Nos"));
    QCOMPARE(first.value(16, 5).toDouble(), 2.0);
    QCOMPARE(first.text(16, 6), QString());
    QCOMPARE(first.text(25, 6), QString("30/06/2026"));
    if (pages == 2) {
        QCOMPARE(wb.sheet(1)->value(16, 1).toDouble(), 11.0);
        QCOMPARE(wb.sheet(1)->value(16, 5).toDouble(), 22.0);
        QVERIFY(wb.sheet(1)->text(17, 2).isEmpty());
    }
}

QTEST_MAIN(TstWorkOrderChart)
#include "tst_workorderchart.moc"
