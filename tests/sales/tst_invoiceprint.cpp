// The tax invoice print on both templates: 25 lines at 10 a page checked cell by
// cell, the figures (P&F, the one tax, round-off, words) and the order reference
// for one and for two orders; one rendered as PDF.
#include "core/platform/textnumber.h"
#include "core/print/printtemplate.h"
#include "sales/invoiceprint.h"
#include "printcheck.h"
#include "printheading.h"

#include <QtTest>

using namespace velto;
using namespace velto::sales;

namespace {

// Fills the invoice templates from made-up invoices and reads the resulting sheets back cell by
// cell. The helpers build the input: invoice() makes a numbered run of lines, thousand() a single
// line of 1000.00, and filled() loads the template that suits the invoice and lets
// fillInvoicePrint spread it over pages of this many rows. The tests then look at fixed cell
// addresses or named text boxes, so moving a cell in a template means changing the addresses here.
// Tests that need a changed or unsuitable template load it themselves and call fillInvoicePrint
// directly.
constexpr int N = 10;  // rows per page

Decimal D(const QString& s) { return parseNumber(s); }

// `lines` lines of line i: i units at 10 (i = 1.. lines), two challans of one order.
InvoicePrint invoice(int lines, bool preFormat)
{
    InvoicePrint p;
    p.preFormat = preFormat;
    test::fillPrintHeading(p);
    p.invNo = "5 /26-27";
    p.invDate = QDate(2026, 6, 20);
    p.payTerm = " 30 days ";
    // The line break here and the blanks around the payment terms are there to be trimmed: the
    // print is expected to show neither.
    p.remarks = "Thank you\r\n";
    for (int i = 1; i <= lines; ++i) {
        // Integer division puts the odd line on the second challan: of 25 lines, 1 to 12 are on
        // DC1 and 13 to 25 on DC2.
        const bool second = i > lines / 2;
        p.lines.append({second ? "DC2:12/06/2026" : "DC1:11/06/2026", second ? "DC2" : "DC1",
                        QDate(2026, 6, second ? 12 : 11), QStringLiteral("Part %1").arg(i), i == 1 ? "G-7" : "",
                        i % 2 ? "Nos" : "Kg", "PO1", QDate(2026, 6, 10)});
        p.input.lines.append({D(QString::number(i)), D("10"), D(i == 1 ? "5" : "0")});
    }
    return p;
}

// Starts from a freshly loaded template on each call, so a second fill shows nothing left over
// from the first.
print::Workbook filled(const InvoicePrint& p)
{
    print::Workbook wb = test::templateBook(p.preFormat ? "\\Xl\\MFGINVPRE.xlt" : "\\Xl\\mfgINV.xlt");
    fillInvoicePrint(wb, p, N);
    return wb;
}

// One line of 1000.00 (100 at 10).
InvoicePrint thousand(bool roundOff)
{
    // Zero lines gives the heading alone; the single line is then added to both lists.
    InvoicePrint p = invoice(0, false);
    p.lines.append({"DC1:11/06/2026", "DC1", QDate(2026, 6, 11), "Pin", "", "Nos", "PO1", QDate(2026, 6, 10)});
    p.input.lines.append({D("100"), D("10"), Decimal()});
    p.input.roundOff = roundOff;
    return p;
}

} // namespace

class TstInvoicePrint : public QObject {
    Q_OBJECT
private slots:
    // Uses 25 lines so that the last page is only partly filled: pages of 10, 10 and 5 lines. That
    // shows the running numbers, the blank rows after the last line and the totals held back to
    // the end.
    void twentyFiveLinesOnThreePages()
    {
        InvoicePrint p = invoice(25, false);
        p.input.otherCharges = D("15");
        const print::Workbook wb = filled(p);
        QCOMPARE(wb.sheetCount(), 3);
        for (int k = 0; k < 3; ++k) {
            const print::Sheet& s = *wb.sheet(k);
            QCOMPARE(s.text("A58"), QStringLiteral("Page %1 of 3").arg(k + 1));
            QCOMPARE(s.text("A3"), QStringLiteral("VELTO FORGINGS"));
            QCOMPARE(s.text("F10"), QStringLiteral("5 /26-27"));
            QCOMPARE(s.text("B12"), QStringLiteral("Acme Forge"));
            QCOMPARE(s.text("B15"), QStringLiteral("Bangalore"));
            QCOMPARE(s.text("B16"), QString());  // "-" is too short to print
            QCOMPARE(s.text("E12"), QStringLiteral("V.C. V77"));
            QCOMPARE(s.text("E15"), QStringLiteral("Ref PO: PO1 Dt. 10/06/2026"));
            QCOMPARE(s.text("E52"), QStringLiteral("For VELTO FORGINGS"));
            QCOMPARE(s.text("A53"), QStringLiteral("Our LST : KST-9"));
            QCOMPARE(s.text("A57"), QStringLiteral("Party's CST : CST-1"));
            // Rows numbered 1 to 25 throughout, each page's quantity total its own.
            const int onPage = k < 2 ? N : 5;
            int qty = 0;
            for (int j = 0; j < N; ++j) {
                const int row = InvoicePrintFirstRow + j;
                const int i = k * N + j + 1;
                // Rows past the last line must be empty, not filled with leftovers.
                if (j >= onPage) {
                    QCOMPARE(s.text(row, 1), QString());
                    continue;
                }
                qty += i;
                QCOMPARE(s.value(row, 1).toDouble(), double(i));
                // The challan text "DC1:11/06/2026" is printed on two lines, split at the colon.
                QCOMPARE(s.text(row, 2), i > 12 ? QStringLiteral("DC2\n12/06/2026") : QStringLiteral("DC1\n11/06/2026"));
                QCOMPARE(s.text(row, 3), i == 1 ? QStringLiteral("Part 1(GIR NO:G-7)") : QStringLiteral("Part %1").arg(i));
                QCOMPARE(s.text(row, 5), QStringLiteral("%1.00 %2").arg(i).arg(i % 2 ? "Nos" : "Kg"));
                QCOMPARE(s.text(row, 6), QStringLiteral("10"));
                // The discount is held as a fraction, 0.05 for 5 %.
                QCOMPARE(s.value(row, 7).toDouble(), i == 1 ? 0.05 : 0.0);
                QCOMPARE(s.text(row, 8), i == 1 ? QStringLiteral("9.50") : QStringLiteral("%1.00").arg(i * 10));
            }
            const int last = k * N + onPage;
            QCOMPARE(s.text("E39"), QStringLiteral("%1 %2").arg(qty).arg(last % 2 ? "Nos" : "Kg"));
        }
        // The totals on the last page only: goods 3250 - 0.50 = 3249.50, + other charges 15.
        QCOMPARE(wb.sheet(0)->text("H48"), QString());
        const print::Sheet& s = *wb.sheet(2);
        QCOMPARE(s.value("H48").toDouble(), 3264.5);
        QCOMPARE(s.value("H46").toDouble(), 15.0);
        // Row 46 carries the other charges and shows because they are 15; row 47, the round-off,
        // is hidden because rounding is off.
        QVERIFY(!s.isRowHidden(46));
        QVERIFY(s.isRowHidden(47));
        QCOMPARE(s.text("A48"), QStringLiteral("Payment Terms: 30 days"));
        QCOMPARE(s.text("B50"), QStringLiteral("Thank you"));
        QCOMPARE(s.text("A49"),
                 QStringLiteral("RUPEES .THREE THOUSAND, TWO  HUNDRED, SIXTY FOUR AND PAISE FIFTY  ONLY"));
    }

    void onePageHasNoPageLine()
    {
        const print::Workbook wb = filled(invoice(4, false));
        QCOMPARE(wb.sheetCount(), 1);
        QCOMPARE(wb.sheet(0)->text("A58"), QString());
    }

    // Each row starts from goods of 1000.00. The percentages are texts for D(), the expected
    // amounts doubles; roundOffText is the text of the round-off cell, blank when rounding is off.
    void figures_data()
    {
        QTest::addColumn<bool>("roundOff");
        QTest::addColumn<QString>("pf");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("cst");
        QTest::addColumn<QString>("excise");
        QTest::addColumn<double>("pfAmount");
        QTest::addColumn<double>("vatAmount");
        QTest::addColumn<double>("cstAmount");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("roundOffText");
        QTest::newRow("P&F 2 %, VAT, rounded") << true << "2" << "12.5" << "" << "" << 20.0 << 127.5 << 0.0 << 1148.0
                                                << "0.50";
        QTest::newRow("not rounded") << false << "2" << "12.5" << "" << "" << 20.0 << 127.5 << 0.0 << 1147.5 << "";
        QTest::newRow("CST 2 %") << false << "" << "" << "2" << "" << 0.0 << 0.0 << 20.0 << 1020.0 << "";
        QTest::newRow("CST beside VAT: CST only") << false << "" << "12.5" << "2" << "" << 0.0 << 0.0 << 20.0 << 1020.0
                                                   << "";
        // VAT is 12.5 % of the goods alone, 125; the duty changes neither it nor the total.
        QTest::newRow("excise is not printed") << false << "" << "12.5" << "" << "10" << 0.0 << 125.0 << 0.0
                                               << 1125.0 << "";
    }

    void figures()
    {
        QFETCH(bool, roundOff);
        QFETCH(QString, pf);
        QFETCH(QString, vat);
        QFETCH(QString, cst);
        QFETCH(QString, excise);
        QFETCH(double, pfAmount);
        QFETCH(double, vatAmount);
        QFETCH(double, cstAmount);
        QFETCH(double, total);
        QFETCH(QString, roundOffText);
        InvoicePrint p = thousand(roundOff);
        p.input.packForwardPercent = D(pf);
        p.input.vat = D(vat);
        p.input.cst = D(cst);
        p.input.excise = D(excise);
        const print::Workbook wb = filled(p);
        const print::Sheet& s = *wb.sheet(0);
        QCOMPARE(s.value("H40").toDouble(), pfAmount);
        // The percent is fixed at 2 because the rows with P&F all use it; a row with another
        // percent would need its own column.
        QCOMPARE(s.text("G40"), pfAmount ? QStringLiteral("2%") : QString());
        QCOMPARE(s.value("H41").toDouble(), vatAmount);
        QCOMPARE(s.value("H44").toDouble(), cstAmount);
        // The rate cell holds a fraction, so 2 % is 0.02.
        QCOMPARE(s.value("G44").toDouble(), cstAmount ? 0.02 : 0.0);
        QCOMPARE(s.value("H48").toString().toDouble(), total);
        QCOMPARE(s.text("H47"), roundOffText);
        QCOMPARE(s.isRowHidden(47), !roundOff);
        const QString words = s.text("A49");
        // The words mention paise exactly when the total is not whole: 1147.50 differs from its
        // rounded 1148, while 1148.00 does not.
        QCOMPARE(words.contains("PAISE"), total != qRound(total));
    }

    void orderReferenceAndForms()
    {
        InvoicePrint p = invoice(4, false);
        // A second order changes the reference: with one order it carries the date, with two it
        // lists the numbers only.
        p.lines[3].poNo = "PO2";
        p.formC = true;
        print::Workbook wb = filled(p);
        QCOMPARE(wb.sheet(0)->text("E15"), QStringLiteral("Ref PO: PO1,PO2"));
        QCOMPARE(wb.sheet(0)->text("C44"), QStringLiteral("Against Form 'C'"));
        // Form C stays set on purpose: Form H wins, and the Form C note must be gone.
        p.formH = true;
        wb = filled(p);
        QCOMPARE(wb.sheet(0)->text("B41"), QStringLiteral("No Taxes under Form H"));
        QCOMPARE(wb.sheet(0)->text("C44"), QString());
    }

    // The pre-format template takes its figures in named text boxes. The goods are 10 + 20 + 30 +
    // 40 less 0.50 = 99.50; with VAT of 4.975 the sum is 104.475, rounded to 104, and the
    // round-off of -0.475 shows as -0.48.
    void preFormatBoxes()
    {
        InvoicePrint p = invoice(4, true);
        p.sales1to1 = true;
        p.input.vat = D("5");
        p.input.roundOff = true;
        const print::Workbook wb = filled(p);
        const print::Sheet& s = *wb.sheet(0);
        QCOMPARE(s.textBoxText("txtInvNo"), QStringLiteral("5 /26-27"));
        QCOMPARE(s.textBoxText("txtInvDt"), QStringLiteral("20/06/2026"));
        // The "-" line is kept in this box, whereas the other template leaves it out of B16.
        QCOMPARE(s.textBoxText("txtCustAddr"), QStringLiteral("Plot 4\nPeenya\nBangalore\n-"));
        QCOMPARE(s.textBoxText("txtCustPO"), QStringLiteral("PO1"));
        QCOMPARE(s.textBoxText("txtCustPODt"), QStringLiteral("10/06/2026"));
        QCOMPARE(s.textBoxText("txtOurDCNo"), QStringLiteral("DC1"));
        QCOMPARE(s.textBoxText("txtVAT"), QStringLiteral("5%"));
        QCOMPARE(s.textBoxText("txtvatamt"), QStringLiteral("4.98"));  // 99.50 x 5 %
        QCOMPARE(s.textBoxText("txttotalamt"), QStringLiteral("104.00"));  // 104.475
        QCOMPARE(s.textBoxText("txtroundoff"), QStringLiteral("-0.48"));
        QCOMPARE(s.textBoxText("txtamountwards"), QStringLiteral("One  Hundred, Four Only"));
    }

    // A template holding 0 among the charge texts F40 to F46 prints them blank.
    void zeroChargeTextsLeftBlank()
    {
        print::Workbook wb;
        QString error;
        QVERIFY(print::loadTemplate(print::templatePath("\\Xl\\mfgINV.xlt"), &wb, &error));
        // The zeros are put on the sheet named "template" before the fill, and looked for
        // afterwards on the first page.
        print::Sheet& t = *wb.sheet(wb.indexOf("template"));
        t.setNumber("F41", 0.0);
        // Zero as text has to vanish just like zero as a number, while a real note in F43 must
        // survive.
        t.setText("F45", "0");
        t.setText("F43", "Note");
        t.setNumber("F47", 0.0);
        fillInvoicePrint(wb, invoice(3, false), N);
        const print::Sheet& s = *wb.sheet(0);
        // Asks for a cell with no value at all, which is stricter than an empty text.
        QVERIFY(!s.value("F41").isValid());
        QVERIFY(!s.value("F45").isValid());
        QCOMPARE(s.text("F43"), QStringLiteral("Note"));
        QVERIFY(s.value("F47").isValid());  // outside the charge rows
    }

    void refusedWhenThePageDoesNotFit()
    {
        print::Workbook wb;
        QString error;
        QVERIFY(print::loadTemplate(print::templatePath("\\Xl\\mfgINV.xlt"), &wb, &error));
        // At 21 rows a page the invoice must be refused with a PrintError, even though its three
        // lines would fill only a few of them.
        QVERIFY_THROWS_EXCEPTION(print::PrintError, fillInvoicePrint(wb, invoice(3, false), 21));
        // Here the row count is the usual one; the pre-format invoice is refused because it is
        // given the other template.
        QVERIFY_THROWS_EXCEPTION(print::PrintError, fillInvoicePrint(wb, invoice(3, true), N));
    }

    // Twelve lines at ten a page run on to a second sheet, so the rendering covers a page break as
    // well as the P&F, VAT and round-off rows.
    void renderedAsPdf()
    {
        InvoicePrint p = invoice(12, false);
        p.input.packForwardPercent = D("2");
        p.input.vat = D("12.5");
        p.input.roundOff = true;
        test::savePrintPdf(filled(p), "tax-invoice.pdf", 2);
    }
};

QTEST_MAIN(TstInvoicePrint)
#include "tst_invoiceprint.moc"
