// The delivery challan print on both templates: n, n + 1 and 2n lines paged with
// their own totals and labels, the header in cells or in named text boxes, the
// order, vendor-code and remark lines only where they apply; one rendered as PDF.
#include "core/platform/textnumber.h"
#include "core/print/printtemplate.h"
#include "sales/dcprint.h"
#include "printcheck.h"
#include "printheading.h"

#include <QtTest>

using namespace velto;
using namespace velto::sales;

namespace {

constexpr int N = 12;  // rows per page

DcPrint challan(int lines, bool preFormat)
{
    DcPrint p;
    p.preFormat = preFormat;
    // Supplies the company, customer and tax-number values that the checks expect, such as Acme
    // Forge and V77; nothing else in this function sets them.
    test::fillPrintHeading(p);
    p.dcNo = "5 /26-27";
    p.dcDate = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    p.poNo = "PO-1";
    p.poDate = QDate(2026, 6, 10);
    p.transport = "Road";
    p.vehicleNo = "KA-01 1234";
    // Three lines split by CRLF, because the print scatters them: the first goes to B40, the
    // second to B32 and the third to B33.
    p.remark = "Handle with care\r\nKeep dry\r\nTop side up";
    for (int i = 1; i <= lines; ++i)
        p.lines.append({QString::number(i), QStringLiteral("Part %1").arg(i), parseNumber(QStringLiteral("%1.5").arg(i)),
                        i % 2 ? "Nos" : "Kg", i == 1 ? "Nv" : QStringLiteral("lot %1").arg(i)});
    return p;
}

// Picks the template from the same preFormat flag that travels in p, so layout and data always
// agree here. The mismatched pair has to be built by hand in the refusal test.
print::Workbook filled(const DcPrint& p)
{
    print::Workbook wb = test::templateBook(p.preFormat ? "\\Xl\\MfgDcPre.xlt" : "\\Xl\\MFGDC.xlt");
    fillDcPrint(wb, p, N);
    return wb;
}

} // namespace

// QtTest runs the private slots as test functions, and pairs a slot with its data table through
// the _data suffix, so the two names must change together.
class TstDcPrint : public QObject {
    Q_OBJECT
private slots:
    void pagesLinesAndTotals_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("preFormat");
        // Six rows: 12 lines fill one page exactly, 13 spill a single line onto a second, and 24
        // fill two with no empty third page.
        for (bool pre : {false, true})
            for (int lines : {N, N + 1, 2 * N})
                QTest::newRow(qPrintable(QStringLiteral("%1 lines, %2").arg(lines).arg(pre ? "pre-printed" : "plain")))
                    << lines << pre;
    }
    void pagesLinesAndTotals()
    {
        QFETCH(int, lines);
        QFETCH(bool, preFormat);
        const print::Workbook wb = filled(challan(lines, preFormat));
        // Integer division rounded up: 12 lines give 23 / 12 = 1, 13 give 24 / 12 = 2, and 24 give
        // 35 / 12 = 2.
        const int pages = (lines + N - 1) / N;
        QCOMPARE(wb.sheetCount(), pages);
        for (int k = 0; k < pages; ++k) {
            const print::Sheet& s = *wb.sheet(k);
            QCOMPARE(s.text("A2"), QStringLiteral("VELTO FORGINGS"));
            QCOMPARE(s.text("A4"), QString());  // a heading line of one character is left out
            QCOMPARE(s.text("A5"), QStringLiteral("Pune 411 018"));
            QCOMPARE(s.text("D44"), QStringLiteral("For VELTO FORGINGS"));
            QCOMPARE(s.text("B40"), QStringLiteral("Handle with care"));
            QCOMPARE(s.text("B32"), QStringLiteral("Keep dry"));
            QCOMPARE(s.text("B33"), QStringLiteral("Top side up"));
            QCOMPARE(s.text("A51"), pages == 1 ? QString() : QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages));
            // Declared inside the page loop, so both start afresh and the total covers this page
            // only.
            Decimal total;
            QString unit;
            // Runs two rows past the page's last line, to sheet row 31, to show that nothing
            // spills below the lines.
            for (int r = 0; r < N + 2; ++r) {
                const int line = k * N + r + 1;
                const int row = 18 + r;
                if (r >= N || line > lines) {
                    // Row 32 is where the remark continues, so the blank check stops short of it;
                    // with N = 12 the loop ends at row 31 anyway.
                    if (row < 32) {
                        QCOMPARE(s.text(row, 1), QString());
                        QCOMPARE(s.text(row, 7), QString());
                    }
                    continue;
                }
                QCOMPARE(s.text(row, 1), QString::number(line));
                QCOMPARE(s.text(row, 2), QStringLiteral("Part %1").arg(line));
                unit = line % 2 ? "Nos" : "Kg";
                QCOMPARE(s.text(row, 7), QStringLiteral("%1.5 ").arg(line) + unit);
                // "nv" is not printed; the line still counts in the total.
                QCOMPARE(s.text(row, 8), line == 1 ? QString() : QStringLiteral("lot %1").arg(line));
                total += parseNumber(QStringLiteral("%1.5").arg(line));
            }
            QCOMPARE(s.text("G38"), total.toPlainString() + ' ' + unit);
            if (preFormat) {
                QCOMPARE(s.textBoxText("txtCustName"), QStringLiteral("Acme Forge"));
                // The text box keeps the one-character last address line, whereas the cell layout
                // leaves it out, as the empty B14 shows.
                QCOMPARE(s.textBoxText("txtCustAddr"), QStringLiteral("Plot 4\nPeenya\nBangalore\n-"));
                QCOMPARE(s.textBoxText("txtvendcode"), QStringLiteral("V77"));
                QCOMPARE(s.textBoxText("txtDCNo"), QStringLiteral("5 /26-27"));
                QCOMPARE(s.textBoxText("txtDCDt"), QStringLiteral("20/06/2026"));
                QCOMPARE(s.textBoxText("txtCustPO"), QStringLiteral("PO-1"));
                QCOMPARE(s.textBoxText("txtCustPODt"), QStringLiteral("10/06/2026"));
                QCOMPARE(s.textBoxText("txtTransport"), QStringLiteral("Road"));
                QCOMPARE(s.textBoxText("txtVehicleNo"), QStringLiteral("KA-01 1234"));
                QCOMPARE(s.textBoxText("txtCustTIN"), QStringLiteral("TIN-9"));
                QCOMPARE(s.textBoxText("txtCustCST"), QStringLiteral("CST-9"));
                QCOMPARE(s.textBoxText("txtPartyTIN"), QStringLiteral("VAT-1"));
                QCOMPARE(s.textBoxText("txtPartyCST"), QStringLiteral("CST-1"));
                // The customer name goes to its text box only, so the cell used by the plain
                // layout must stay empty.
                QCOMPARE(s.text("B10"), QString());
            } else {
                QCOMPARE(s.text("B10"), QStringLiteral("Acme Forge"));
                QCOMPARE(s.text("B11"), QStringLiteral("Plot 4"));
                QCOMPARE(s.text("B13"), QStringLiteral("Bangalore"));
                QCOMPARE(s.text("B14"), QString());
                QCOMPARE(s.text("E10"), QStringLiteral("V.C. V77"));
                QCOMPARE(s.text("F9"), QStringLiteral("5 /26-27"));
                // Read as a value rather than text, which shows that the cell holds a real date
                // and keeps the check independent of its display format.
                QCOMPARE(s.value("H9").toDate(), QDate(2026, 6, 20));
                QCOMPARE(s.text("E12"), QStringLiteral(" Your PO No:  PO-1    Dt. 10/06/2026"));
                QCOMPARE(s.text("G14"), QStringLiteral("Road"));
                QCOMPARE(s.text("G15"), QStringLiteral("KA-01 1234"));
                QCOMPARE(s.text("A43"), QStringLiteral("Our TIN : TIN-9"));
                QCOMPARE(s.text("A44"), QStringLiteral("Our KST : KST-9"));
                QCOMPARE(s.text("A45"), QStringLiteral("Our CST : CST-9"));
                QCOMPARE(s.text("A46"), QStringLiteral("Party's TIN : VAT-1"));
                QCOMPARE(s.text("A47"), QStringLiteral("Party's KST : K-1"));
                QCOMPARE(s.text("A48"), QStringLiteral("Party's CST : CST-1"));
            }
        }
    }

    // Clears the optional fields and checks that their labels vanish as well, not just the values.
    // The order date stays set, so an empty order number alone is enough to drop the whole order
    // line. The two-character remark "ok" is treated as no remark.
    void withoutOrderVendorCodeOrRemark()
    {
        DcPrint p = challan(1, false);
        p.poNo.clear();
        p.vendorCode.clear();
        p.remark = "ok";
        print::Workbook wb = filled(p);
        const print::Sheet& s = *wb.sheet(0);
        QCOMPARE(s.text("E12"), QString());
        QCOMPARE(s.text("E10"), QString());
        QCOMPARE(s.text("B40"), QString());
        p.preFormat = true;
        // This replaces the workbook that s was taken from, so the checks after it fetch the sheet
        // again instead of using s.
        wb = filled(p);
        QCOMPARE(wb.sheet(0)->textBoxText("txtCustPO"), QString());
        QCOMPARE(wb.sheet(0)->textBoxText("txtvendcode"), QString());
    }

    void refusedWhenThePageDoesNotFitOrABoxIsMissing()
    {
        print::Workbook wb;
        QString error;
        QVERIFY(print::loadTemplate(print::templatePath("\\Xl\\MFGDC.xlt"), &wb, &error));
        // One row above the limit is refused even though the challan has just three lines: the
        // page size itself is checked, not the number of lines.
        QVERIFY_THROWS_EXCEPTION(print::PrintError, fillDcPrint(wb, challan(3, false), dcPrintMaxRows() + 1));
        // The plain layout has none of the pre-printed layout's text boxes.
        QVERIFY_THROWS_EXCEPTION(print::PrintError, fillDcPrint(wb, challan(3, true), N));
    }

    // The plain challan has 13 lines and so prints on two pages, matching the 2 passed along; the
    // pre-printed one fits on a single page.
    void renderedAsPdf()
    {
        test::savePrintPdf(filled(challan(N + 1, false)), "delivery-challan.pdf", 2);
        test::savePrintPdf(filled(challan(3, true)), "delivery-challan-pre.pdf");
    }
};

// Supplies main() with the application object and runs the slots. The moc include has to follow
// because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_MAIN(TstDcPrint)
#include "tst_dcprint.moc"
