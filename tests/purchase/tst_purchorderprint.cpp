// The purchase order print: pages by the lines, lines 13 a page, sub-totals and
// the total with its words on the right page, the terms on the last page, and
// the amount in words in the order's currency.
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "orderprinttests.h"
#include "purchase/purchorderprint.h"
#include "testsupport.h"
#include "core/platform/textnumber.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace velto;
using namespace velto::print;

namespace {

PurchaseOrderPrint orderOf(int lines)
{
    // The values are picked for how they print: the heading and address hold several lines split
    // by CR LF, and a quotation number of "-" stands for none.
    PurchaseOrderPrint po;
    po.printHead = "Precision Components Pvt. Ltd.\r\nPlot 12, Peenya Industrial Area\r\nBangalore 560058";
    po.myVat = "29AAA";
    po.vendorName = "Steel Mart";
    po.vendorAddr = "12 Main Road\r\nPeenya\r\nBangalore";
    po.kindAttn = "Mr. Rao";
    po.poNo = "KVT/7 /26-27";
    po.poDate = "10/06/2026";
    po.quoteNo = "-";
    po.quoteDate = "01/06/2026";
    po.prNo = "PR-4";
    po.prDate = "02/06/2026";
    po.currName = "RUPEES";
    po.currSub = "Paise";
    po.symbol = "Rs.";
    // The empty third term is deliberate: headingAndTerms() checks that it keeps its row on the
    // page.
    po.terms = "1. Delivery ex works\r\n2. Payment 30 days\r\n\r\n3. Test certificate";
    // printLines() adds up the amounts of the lines it makes, so the order's value agrees with
    // them for any number of lines.
    Decimal total;
    po.lines = test::printLines(lines, "RM-", "Round bar", "Kg", &total);
    po.value = total;
    return po;
}

// fillPurchaseOrder() writes into the workbook it is given, so each test takes a fresh template.
Workbook templateWorkbook() { return test::orderTemplate(PurchaseOrderTemplate); }

} // namespace

class TstPurchOrderPrint : public QObject {
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void wordsInCurrency_data();
    void wordsInCurrency();
    void amountsGroupAsTheWordsRead_data();
    void amountsGroupAsTheWordsRead();
    void headingAndTerms();
    void renderedToPdf();
};

void TstPurchOrderPrint::pages_data() { test::orderPageRows(); }

void TstPurchOrderPrint::pages()
{
    // totalPage is the zero-based page that carries the total. It is the last page, or an earlier
    // one when the terms go on a page of their own.
    QFETCH(int, lines);
    QFETCH(int, pages);
    QFETCH(int, totalPage);
    QFETCH(QString, lastLineCell);
    test::Fixture f;
    QCOMPARE(purchaseOrderPages(lines), pages);
    Workbook wb = templateWorkbook();
    const PurchaseOrderPrint po = orderOf(lines);
    fillPurchaseOrder(wb, po);
    // The heading on every page; a line never lands in a row its page hides.
    test::checkOrderPages(wb, pages, lines, lastLineCell, QStringLiteral("Steel Mart"));
    // Row 45 shows on the last page alone. The page with the total has the amount in words in A38;
    // a page before it has a sub-total and no words. A last page without lines matches neither
    // branch and is checked after the loop.
    for (int p = 0; p < pages; ++p) {
        const Sheet& s = *wb.sheet(p);
        const bool last = p == pages - 1;
        QCOMPARE(s.isRowHidden(45), !last);
        if (p == totalPage) {
            QCOMPARE(s.text("E37"), QStringLiteral("TOTAL"));
            QCOMPARE(s.value("G37").toDouble(), po.value.toDouble());
            QVERIFY(s.text("A38").startsWith("RUPEES "));
        } else if (!last) {
            QCOMPARE(s.text("E37"), QStringLiteral("SUB TOTAL"));
            QVERIFY(s.text("A38").isEmpty());
        }
    }
    if (totalPage != pages - 1) {  // the empty last page shows only heading and terms
        const Sheet& last = *wb.sheet(pages - 1);
        QVERIFY(last.isRowHidden(17) && last.isRowHidden(37) && last.isRowHidden(16));
        QVERIFY(last.text("A17").isEmpty());
    }
    // The first page's sub-total is the sum of its 13 amounts (one with 10% off).
    if (pages > 1 && totalPage != 0)
        QCOMPARE(wb.sheet(0)->value("G37").toDouble(), 18.90 + 12 * 21.0);
    // The discount is stored as a fraction, 10% as 0.1. It makes the first amount 18.90 where the
    // others are 21.00, so a full first page adds up to 18.90 + 252 = 270.90.
    QCOMPARE(wb.sheet(0)->value("F17").toDouble(), 0.1);
    QCOMPARE(wb.sheet(0)->text("D17"), QStringLiteral("2 Kg"));
    QCOMPARE(wb.sheet(0)->text("B17"), QStringLiteral("RM-1  Round bar"));
}

void TstPurchOrderPrint::wordsInCurrency_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("currName");
    QTest::addColumn<QString>("currSub");
    QTest::addColumn<QString>("startsWith");
    QTest::addColumn<QString>("endsWith");
    // The double spaces are part of the printed text and are compared exactly. The currency name
    // comes out in capitals whatever case the order has it in.
    QTest::newRow("rupees and paise") << "1250.50" << "Rupees" << "Paise" << "RUPEES ONE THOUSAND, TWO  HUNDRED, FIFTY " << " AND PAISE FIFTY  ONLY";
    QTest::newRow("whole: no AND") << "1250" << "RUPEES" << "Paise" << "RUPEES ONE THOUSAND, TWO  HUNDRED, FIFTY  ONLY" << "FIFTY  ONLY";
    // A fraction that came out slightly below 82 and was then truncated would print EIGHTY ONE.
    QTest::newRow("82 hundredths exactly") << "0.82" << "US DOLLAR" << "Cents" << "US DOLLAR " << " AND CENTS EIGHTY TWO ONLY";
    // Zero prints the currency name and a blank, with no number words and no ONLY at the end.
    QTest::newRow("zero") << "0" << "RUPEES" << "Paise" << "RUPEES" << "RUPEES ";
}

void TstPurchOrderPrint::wordsInCurrency()
{
    QFETCH(QString, value);
    QFETCH(QString, currName);
    QFETCH(QString, currSub);
    QFETCH(QString, startsWith);
    QFETCH(QString, endsWith);
    const QString words = purchaseOrderAmountWords(parseNumber(value), currName, currSub);
    QVERIFY2(words.startsWith(startsWith), qPrintable(words));
    QVERIFY2(words.endsWith(endsWith), qPrintable(words));
    // The paise part is expected exactly when the value is written with a decimal point, so a
    // whole amount has to be given in the table without one.
    QCOMPARE(words.contains(" AND "), value.contains('.'));
}

void TstPurchOrderPrint::amountsGroupAsTheWordsRead_data()
{
    QTest::addColumn<QString>("currName");
    QTest::addColumn<QString>("amount");
    // The same 15234560 is read as 1 crore, 52 lakh, 34 thousand, 560 in rupees, and as 15
    // million, 234 thousand, 560 in any other currency tried here.
    QTest::newRow("rupees in lakhs and crores") << "RUPEES" << "1,52,34,560.00";
    QTest::newRow("another currency in thousands") << "US DOLLAR" << "15,234,560.00";
}

// An order of one line of 1,52,34,560: its line and its total print as the words of
// its currency group them.
void TstPurchOrderPrint::amountsGroupAsTheWordsRead()
{
    QFETCH(QString, currName);
    QFETCH(QString, amount);
    test::Fixture f;
    Workbook wb = templateWorkbook();
    PurchaseOrderPrint po = orderOf(1);
    po.currName = currName;
    // One piece without discount makes the line amount equal the rate. The order's value is then
    // set to match, since orderOf() worked it out from the line it had made itself.
    po.lines[0].qty = "1";
    po.lines[0].rate = "15234560";
    po.lines[0].disc = "";
    po.value = parseNumber("15234560");
    fillPurchaseOrder(wb, po);
    const Sheet& s = *wb.sheet(0);
    QCOMPARE(s.text("G17"), amount);
    QCOMPARE(s.text("G37"), amount);
}

void TstPurchOrderPrint::headingAndTerms()
{
    test::Fixture f;
    Workbook wb = templateWorkbook();
    // Three lines fit on one page, so heading, lines, total and terms are all on sheet 0.
    PurchaseOrderPrint po = orderOf(3);
    // The test certificate flag puts the NOTE into A37, beside the total; the symbol ends up in
    // the column heading G16 on a line of its own.
    po.testCert = true;
    po.symbol = "$";
    fillPurchaseOrder(wb, po);
    const Sheet& s = *wb.sheet(0);
    // The first line of the print heading is the company name. It is used twice, here and after
    // "For" in C51, while the lines after it fill the rows below A2.
    QCOMPARE(s.text("A2"), QStringLiteral("Precision Components Pvt. Ltd."));
    QCOMPARE(s.text("A3"), QStringLiteral("Plot 12, Peenya Industrial Area"));
    QCOMPARE(s.text("B12"), QStringLiteral("Peenya"));
    QCOMPARE(s.text("A15"), QStringLiteral(" KIND ATTN: Mr. Rao"));
    QCOMPARE(s.text("F10"), QStringLiteral("KVT/7 /26-27"));
    QVERIFY(s.text("F14").isEmpty());  // quotation number "-"
    QCOMPARE(s.text("F15"), QStringLiteral("PR-4 Dt. 02/06/2026"));
    QVERIFY(s.text("G16").endsWith("\n(In $ )"));
    QCOMPARE(s.text("C51"), QStringLiteral("For Precision Components Pvt. Ltd."));
    QCOMPARE(s.text("A51"), QStringLiteral("Our TIN : 29AAA"));
    QCOMPARE(s.text("A40"), QStringLiteral("1. Delivery ex works"));
    QCOMPARE(s.text("A41"), QStringLiteral("2. Payment 30 days"));
    // An empty term leaves its row empty instead of pulling the next one up, so the third term
    // stays in A43.
    QVERIFY(s.text("A42").isEmpty());
    QCOMPARE(s.text("A43"), QStringLiteral("3. Test certificate"));
    QVERIFY(s.text("A37").startsWith("NOTE : Enclose All Test Certificates"));
    // 18.90 for the discounted first line and 21.00 for each of the other two make 60.90.
    QCOMPARE(s.value("G37").toDouble(), 18.90 + 2 * 21.0);  // a one-page order's total is its lines' sum
}

void TstPurchOrderPrint::renderedToPdf()
{
    test::Fixture f;
    Workbook wb = templateWorkbook();
    // At 13 lines a page, 22 lines take two pages, 13 and 9; the third page is the one without
    // lines that carries the terms.
    fillPurchaseOrder(wb, orderOf(22));
    PageRenderer r(wb);
    QCOMPARE(r.pageCount(), 3);
    // The folder lies beside the one the test program runs from. It has to be made before saving,
    // because QImage::save() does not create folders.
    const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
    QDir().mkpath(dir);
    QVERIFY(r.savePdf(dir + "/purchaseorder.pdf"));
    // The renderer counts pages from 0, the file names from 1.
    QVERIFY(r.image(0, 110).save(dir + "/purchaseorder_p1.png"));
    QVERIFY(r.image(1, 110).save(dir + "/purchaseorder_p2.png"));
}

// Drawing text into images needs a GUI application object, so the guiless main used by the
// calculation test would not do here.
QTEST_MAIN(TstPurchOrderPrint)
#include "tst_purchorderprint.moc"
