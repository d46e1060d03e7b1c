// The follow-up chart fills its template: the heading on every page, pages by the
// rows-per-page setting, footers, and the lines running on across pages.
#include "core/print/printdoc.h"
#include "core/print/printtemplate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "documents/followupchart.h"
#include "testsupport.h"
#include "printcheck.h"

#include <QImage>
#include <QTest>

using namespace velto;
using namespace velto::print;

namespace {

// Each line has its own code, name and quantity (i x 1.5), so a line that lands in the wrong row
// or on the wrong page is noticed. The part in braces is there to be dropped by the fill.
FollowUpChart chartOf(int lines)
{
    FollowUpChart c;
    c.followUpNo = "12";
    c.followUpDate = "10/06/2026";
    c.customer = "Acme Forge";
    c.poNo = "PO/26/001";
    c.poDate = QDate(2026, 6, 10);
    c.costCentre = "Main Plant";
    c.remarks = "Urgent";
    for (int i = 1; i <= lines; ++i)
        c.lines.append({QStringLiteral("P-%1{Rev A}").arg(i), QStringLiteral("Part %1").arg(i), "Nos",
                        QString::number(i * 1.5), "30/06/2026"});
    return c;
}

Workbook templateWorkbook()
{
    test::Fixture f;
    clsExcelPrint xl;
    if (!xl.open_workbook(FollowUpChartTemplate))
        qFatal("the follow-up chart template does not load");
    // Returned by value, so the caller's workbook does not depend on xl or the fixture, which both
    // end here.
    return *xl.ActiveWorkbook();
}

} // namespace

class TstFollowUpChart : public QObject {
    Q_OBJECT
private slots:
    void pagesAndLines_data();
    void pagesAndLines();
    void headingLines_data();
    void headingLines();
    void templateHoldsTwentyLinesOnOnePage();
};

void TstFollowUpChart::pagesAndLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("pages");
    // The same 20 is written again in pagesAndLines; the two must change together, or the expected
    // page counts no longer fit.
    const int n = 20;
    QTest::newRow("n") << n << 1;
    QTest::newRow("n + 1") << n + 1 << 2;
    // A last page that is exactly full must not bring an empty third page after it.
    QTest::newRow("2n") << 2 * n << 2;
    QTest::newRow("one") << 1 << 1;
}

void TstFollowUpChart::pagesAndLines()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    const int n = 20;
    Workbook wb = templateWorkbook();
    fillFollowUpChart(wb, chartOf(lines), n, "Precision Components\r\nPeenya Industrial Area\r\nBangalore");
    QCOMPARE(wb.sheetCount(), pages);
    for (int p = 0; p < pages; ++p) {
        const Sheet& s = *wb.sheet(p);
        QCOMPARE(s.text("A2"), QString("Precision Components"));
        QCOMPARE(s.text("A3"), QString("Peenya Industrial Area"));
        QCOMPARE(s.text("A4"), QString("Bangalore"));
        QCOMPARE(s.text("A6"), QString("FOLLOW UP CHART - MANUFACTURING"));
        QCOMPARE(s.text("C7"), QString("12"));
        QCOMPARE(s.text("C8"), QString("10/06/2026"));
        QCOMPARE(s.text("C9"), QString("Acme Forge"));
        QCOMPARE(s.text("C10"), QString("PO/26/001"));
        // The order date is compared as a date value, while the follow-up date in C8 is plain
        // text.
        QCOMPARE(s.value("C11").toDateTime().date(), QDate(2026, 6, 10));
        QCOMPARE(s.text("F9"), QString("Main Plant"));
        QCOMPARE(s.text("F10"), QString("Urgent"));
        // A chart of one page has no page footer.
        QCOMPARE(s.text("A58"), pages == 1 ? QString() : QString("Page %1 of %2").arg(p + 1).arg(pages));
        // Every line row of the page, filled or left empty.
        for (int r = 0; r < n; ++r) {
            // On the second page (p = 1) the first row gives 1 x 20 + 0 + 1 = 21. With 21 lines
            // only that row is filled, and the other 19 must be empty.
            const int k = p * n + r + 1;  // line number over the whole chart
            if (k > lines) {
                QVERIFY(s.text(16 + r, 1).isEmpty());
                QVERIFY(s.text(16 + r, 2).isEmpty());
                continue;
            }
            QCOMPARE(s.value(16 + r, 1).toDouble(), double(k));
            // The code P-1{Rev A} is printed without its braces and what they enclose, then joined
            // to the part name.
            QCOMPARE(s.text(16 + r, 2), QString("P-%1 :Part %1").arg(k));
            QCOMPARE(s.text(16 + r, 4), QString("Nos"));
            QCOMPARE(s.value(16 + r, 5).toDouble(), k * 1.5);
            QCOMPARE(s.text(16 + r, 6), QString("30/06/2026"));
        }
    }
}

void TstFollowUpChart::headingLines_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("cells");  // A2..A5; "#" is the template's own text
    QTest::newRow("two lines leave A4 and A5") << "Firm\r\nTown" << QStringList{"Firm", "Town", "#", "#"};
    QTest::newRow("four lines") << "Firm\r\nStreet\r\nTown\r\nPhone" << QStringList{"Firm", "Street", "Town", "Phone"};
    // The skipped third line does not pull the next one up: Phone still goes to A5.
    QTest::newRow("one-character third line is left") << "Firm\r\nStreet\r\nX\r\nPhone"
                                                      << QStringList{"Firm", "Street", "#", "Phone"};
}

void TstFollowUpChart::headingLines()
{
    QFETCH(QString, head);
    QFETCH(QStringList, cells);
    Workbook wb = templateWorkbook();
    // The marks go into the template sheet before the fill, because the pages are made from it. A
    // # that is still there afterwards shows that the fill did not write the cell.
    wb.templateSheet().setText("A4", "#");
    wb.templateSheet().setText("A5", "#");
    fillFollowUpChart(wb, chartOf(3), 20, head);
    const Sheet& s = *wb.sheet(0);
    QCOMPARE((QStringList{s.text("A2"), s.text("A3"), s.text("A4"), s.text("A5")}), cells);
}

void TstFollowUpChart::templateHoldsTwentyLinesOnOnePage()
{
    // The layout and the seeded rows per page agree: a full page prints as one page.
    test::Fixture f;
    // The other tests pass 20 directly, so this ties that number to the setting in the database.
    QCOMPARE(f.scalar("SELECT CurrRows FROM PrintInfo WHERE PrintTopic = ?", {FollowUpChartTopic}).toInt(), 20);
    Workbook wb = templateWorkbook();
    fillFollowUpChart(wb, chartOf(20), 20, "Precision Components Pvt. Ltd.\r\nPlot 12, Peenya Industrial Area\r\nBangalore 560058");
    const PageRenderer pages(wb);
    // pagesAndLines counts sheets; this counts printed pages. A sheet too tall for its paper would
    // pass there and fail here.
    QCOMPARE(pages.pageCount(), 1);
    test::savePrintPage(pages, 0, 110, "followupchart.png");
    Workbook two = templateWorkbook();
    fillFollowUpChart(two, chartOf(21), 20, "Firm");
    QCOMPARE(PageRenderer(two).pageCount(), 2);
}

QTEST_MAIN(TstFollowUpChart)
#include "tst_followupchart.moc"
