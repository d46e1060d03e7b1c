// The work order print: pages by the lines whatever the rows-per-page setting, the
// line cells, sub-totals and the total with its words on the right page, the tax
// numbers, and the terms on the last page.
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "subcontract/workorderprint.h"
#include "orderprinttests.h"
#include "printfit.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace velto;
using namespace velto::print;

namespace {

// Line i: 2 Nos at 10.50; the first with 10 % off (18.90), the others 21.
WorkOrderPrint orderOf(int lines)
{
    // The values are chosen so that each shows up in one known cell: three lines of heading and of
    // address to be split at the line breaks, and six different tax numbers so that a swap of two
    // would be noticed.
    WorkOrderPrint wo;
    wo.printHead = "Precision Components Pvt. Ltd.\r\nPlot 12, Peenya Industrial Area\r\nBangalore 560058";
    wo.myCe = "ECC-1";
    wo.myVat = "29AAA";
    wo.myKst = "KST-9";
    wo.myCst = "CST-7";
    wo.suppName = "Precision Platers";
    wo.suppAddr = "4 Ring Road\r\nHosur\r\nTamil Nadu";
    wo.suppVat = "33BBB";
    wo.suppCst = "CST-33";
    wo.kindAttn = " Mr. Rao ";
    wo.woNo = "WO/7 /26-27";
    wo.woDate = QDate(2026, 6, 10);
    wo.costCentre = "Main Plant";
    wo.quoteNo = "Q-12";
    wo.quoteDate = QDate(2026, 6, 1);
    // Split at the line breaks these are seven paragraphs, the third, fifth and sixth of them
    // empty; the single gap and the double gap are what headingTaxesAndTerms() tells apart.
    wo.terms = "1. Return within 15 days\r\n2. Plating as per drawing\r\n\r\n3. Rejections at your cost\r\n\r\n\r\n4. Not printed";
    Decimal total;
    // printLines() hands the sum back through its last argument, so the value can be set only
    // after this call.
    wo.lines = test::printLines(lines, "SH-", "Shaft", "Nos", &total);
    wo.value = total.toString(2);
    return wo;
}

Workbook templateWorkbook() { return test::orderTemplate(WorkOrderTemplate); }

} // namespace

// Qt Test runs pages() and words() once for each row of the function with the same name plus
// _data, so such a pair must be renamed together.
class TstWorkOrderPrint : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void words_data();
    void words();
    void headingTaxesAndTerms();
    void renderedToPdf();
};

// The rows come from the shared order print tests and must have the columns pages() fetches by
// name: lines, pages, totalPage and lastLineCell.
void TstWorkOrderPrint::pages_data() { test::orderPageRows(); }

void TstWorkOrderPrint::pages()
{
    QFETCH(int, lines);
    QFETCH(int, pages);
    QFETCH(int, totalPage);
    QFETCH(QString, lastLineCell);
    test::Fixture f;
    // The page count is asked for on its own first, then the filled workbook is checked against
    // the same number, so the two cannot drift apart.
    QCOMPARE(workOrderPages(lines), pages);
    Workbook wb = templateWorkbook();
    const WorkOrderPrint wo = orderOf(lines);
    fillWorkOrder(wb, wo);
    test::checkOrderPages(wb, pages, lines, lastLineCell, QStringLiteral("Precision Platers"));
    for (int p = 0; p < pages; ++p) {
        const Sheet& s = *wb.sheet(p);
        const bool last = p == pages - 1;
        // Row 25 would hold the ninth line, counting from row 17. The last page hides it and shows
        // the terms' rows 40 to 49 instead; the other pages do the opposite.
        QCOMPARE(s.isRowHidden(25), last);
        QCOMPARE(s.isRowHidden(40), !last);
        QCOMPARE(s.isRowHidden(49), !last);
        // The total may stand on the page before the last, when the last holds terms only, so this
        // is asked before whether the page is the last.
        if (p == totalPage) {
            QCOMPARE(s.text("E37"), QStringLiteral("TOTAL"));
            QCOMPARE(s.value("G37").toDouble(), wo.value.toDouble());
            QVERIFY(s.text("A38").startsWith("RUPEES. "));
        } else if (!last) {
            QCOMPARE(s.text("E37"), QStringLiteral("SUB TOTAL"));
            // 270.90 is thirteen lines beginning with the discounted one, which fits a first page
            // only. A row of the table with a sub-total on a second page too would need another
            // figure here.
            QCOMPARE(s.value("G37").toDouble(), 18.90 + 12 * 21.0);
            QVERIFY(s.text("A38").isEmpty());
        }
    }
    if (totalPage != pages - 1) {  // the empty last page shows only the heading and the terms
        const Sheet& last = *wb.sheet(pages - 1);
        for (int row : {16, 17, 37, 38})
            QVERIFY(last.isRowHidden(row));
        QVERIFY(!last.isRowHidden(40));
        QCOMPARE(last.text("A40"), QStringLiteral("1. Return within 15 days"));
    }
    const Sheet& s = *wb.sheet(0);
    QCOMPARE(s.value("A17").toDouble(), 1.0);
    QCOMPARE(s.text("B17"), QStringLiteral("SH-1  Shaft"));
    QCOMPARE(s.text("D17"), QStringLiteral("2 Nos"));
    QCOMPARE(s.text("E17"), QStringLiteral("10.50"));
    // The discount is held as a fraction, 10 % as 0.1, and a line without one leaves its cell
    // empty instead of showing zero.
    QCOMPARE(s.value("F17").toDouble(), 0.1);
    QVERIFY(s.text("F18").isEmpty());
    QCOMPARE(s.value("G17").toDouble(), 18.90);
    QCOMPARE(s.text("H17"), QStringLiteral("30/06/2026"));  // a text, never a date value
}

void TstWorkOrderPrint::words_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("words");
    // The comparison is exact, so the doubled spaces in these texts are part of what is expected
    // and must not be tidied.
    QTest::newRow("rupees and paise") << "1250.50" << "RUPEES. ONE THOUSAND, TWO  HUNDRED, FIFTY  AND PAISE FIFTY  ONLY";
    QTest::newRow("whole rupees") << "1250" << "RUPEES. ONE THOUSAND, TWO  HUNDRED, FIFTY  ONLY";
    // In binary floating point 0.29 x 100 comes to just under 29 and would be cut to 28 paise.
    QTest::newRow("paise from the exact value") << "0.29" << "RUPEES.  AND PAISE TWENTY NINE ONLY";
    QTest::newRow("zero: no ONLY") << "0.00" << "RUPEES. ";
}

void TstWorkOrderPrint::words()
{
    QFETCH(QString, value);
    QFETCH(QString, words);
    QCOMPARE(workOrderAmountWords(value), words);
}

void TstWorkOrderPrint::headingTaxesAndTerms()
{
    test::Fixture f;
    Workbook wb = templateWorkbook();
    WorkOrderPrint wo = orderOf(3);
    // 2.5 x 1781.25: the line's amount as it is, not rounded to paise.
    wo.lines[1].qty = "2.5";
    // The order's value is not worked out again after this change and stays at 60.90, while G37 is
    // expected at 4493.025 below: the total has to come from the lines themselves.
    wo.lines[1].rate = "1781.25";
    fillWorkOrder(wb, wo);
    const Sheet& s = *wb.sheet(0);
    QCOMPARE(s.value("G18").toDouble(), 4453.125);
    QCOMPARE(s.text("A2"), QStringLiteral("Precision Components Pvt. Ltd."));
    QCOMPARE(s.text("A4"), QStringLiteral("Bangalore 560058"));
    QCOMPARE(s.text("B12"), QStringLiteral("Hosur"));
    QCOMPARE(s.text("A15"), QStringLiteral(" KIND ATTN: Mr. Rao"));
    QCOMPARE(s.text("F10"), QStringLiteral("WO/7 /26-27"));
    QCOMPARE(s.value("F11").toDate(), QDate(2026, 6, 10));
    QCOMPARE(s.text("F12"), QStringLiteral("Main Plant"));
    QCOMPARE(s.text("F14"), QStringLiteral("Q-12"));
    QCOMPARE(s.value("F15").toDate(), QDate(2026, 6, 1));
    const QStringList taxes{"ECC-1", "29AAA", "KST-9", "CST-7", "33BBB", "CST-33"};
    // Rows 50 to 55 of column C follow the order of the list: our own four numbers, then the
    // supplier's two, so "33BBB" is looked for in row 54.
    for (int i = 0; i < taxes.size(); ++i)
        QCOMPARE(s.text(50 + i, 3), taxes[i]);
    QCOMPARE(s.text("D51"), QStringLiteral("For Precision Components Pvt. Ltd."));
    // An empty line between paragraphs keeps its row; two empty lines end the terms.
    QCOMPARE(s.text("A40"), QStringLiteral("1. Return within 15 days"));
    QCOMPARE(s.text("A41"), QStringLiteral("2. Plating as per drawing"));
    QVERIFY(s.text("A42").isEmpty());
    QCOMPARE(s.text("A43"), QStringLiteral("3. Rejections at your cost"));
    // Without the stop at two empty lines, the fourth term would land in row 46.
    for (int row = 44; row <= 49; ++row)
        QVERIFY(s.text(row, 1).isEmpty());
    QCOMPARE(s.value("G37").toDouble(), 18.90 + 4453.125 + 21.0);

    // No quotation number, or "-": no quotation date.
    for (const char* quote : {"", " - "}) {
        // Each round fills a fresh template, so nothing left by an earlier order can hide or cause
        // a failure.
        Workbook other = templateWorkbook();
        WorkOrderPrint wo = orderOf(1);
        // orderOf() has set a quotation date, so an empty F15 shows that the date was held back.
        // The blanks around the dash check that it is recognised with spaces too.
        wo.quoteNo = quote;
        // A blank name must drop the whole line, its "KIND ATTN:" label included.
        wo.kindAttn = " ";
        fillWorkOrder(other, wo);
        QVERIFY(!other.sheet(0)->value("F15").isValid() || other.sheet(0)->text("F15").isEmpty());
        QVERIFY(other.sheet(0)->text("A15").isEmpty());
    }
}

void TstWorkOrderPrint::renderedToPdf()
{
    test::Fixture f;
    Workbook wb = templateWorkbook();
    fillWorkOrder(wb, orderOf(22));
    PageRenderer r(wb);
    QCOMPARE(r.pageCount(), 3);
    // The code and name run over column C: the table has no column without a caption.
    const Sheet& s = *wb.sheet(0);
    for (int row = 16; row <= 37; ++row) {
        QVERIFY2(s.mergeAt(row, 3) == Range(row, 2, row, 3), qPrintable(QString::number(row)));
        // Column C is covered by the merge and may have no cell of its own, which counts as having
        // no left border.
        const Cell* c = s.cell(row, 3);
        QVERIFY2(s.cell(row, 2)->format.right == BorderStyle::None && (!c || c->format.left == BorderStyle::None),
                 qPrintable(QString::number(row)));
    }
    QCOMPARE(s.text("B17"), QStringLiteral("SH-1  Shaft"));
    QCOMPARE(s.text("A57"), QStringLiteral("Page 1 of 3"));
    QCOMPARE(test::printedCellCut(r, wb, 0, 17, 2), QString());
    // The PDF and the pictures of the first two pages stay in this folder after the run, to be
    // looked at by eye.
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    QVERIFY(r.savePdf(dir + "/workorder.pdf"));
    QVERIFY(r.image(0, 110).save(dir + "/workorder_p1.png"));
    QVERIFY(r.image(1, 110).save(dir + "/workorder_p2.png"));
}

QTEST_MAIN(TstWorkOrderPrint)
#include "tst_workorderprint.moc"
