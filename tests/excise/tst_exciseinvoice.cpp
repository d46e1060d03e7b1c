// The excise invoice's figures and fill: every amount checked in the filled
// workbook's cells, the pages, the lines' own items, the consignee box and the order.
#include "core/platform/textnumber.h"
#include "excise/exciseinvoice.h"
#include "excisedata.h"

#include <QtTest>

using namespace velto;
using namespace velto::excise;
using velto::test::Fixture;
namespace xd = velto::test::excisedata;

namespace {

ExciseInvoicePrint sample(Fixture& f, ExciseSource source, int rowId, const QList<ExciseLine>& lines)
{
    ExciseInvoicePrint p;
    p.source = source;
    p.copyCaption = QStringLiteral("Original for Buyer");
    p.invNo = QStringLiteral("INV-7");
    p.invDate = QDate(2026, 6, 10);
    p.custName = QStringLiteral("Acme Forge");
    // Customer 4 is the consignee of a sales invoice; 0 means no consignee.
    // headerItemsConsigneeAndOrder() checks the text box that customer 4 produces.
    p.altCustId = source == ExciseSource::SalesInvoice ? 4 : 0;
    // The header test expects D24 to show this word without the blanks around it.
    p.tariffClass = QStringLiteral(" Forgings ");
    p.lines = lines;
    QString error;
    // QVERIFY cannot be used here, since on failure it returns without a value. qFatal() ends the
    // program instead, so no test goes on with half-read data.
    if (!readExciseInvoicePrint(f.open(), rowId, p, &error))
        qFatal("excise print data: %s", qPrintable(error));
    return p;
}

// Takes a new template book on each call, so filling the same data twice cannot leave cells of the
// first fill in the second. The source decides which template is used.
print::Workbook filled(const ExciseInvoicePrint& p, int rowsPerPage)
{
    print::Workbook wb = xd::templateBook(exciseTemplate(p.source));
    fillExciseInvoice(wb, p, rowsPerPage);
    return wb;
}

QList<ExciseLine> repeatedLines(int n)
{
    QList<ExciseLine> out;
    for (int i = 0; i < n; ++i)
        out << ExciseLine{11, QStringLiteral("1"), QStringLiteral("Pin %1").arg(i + 1), QStringLiteral("1"),
                          QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("10.00")};
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot named x_data() fills a table first, and x()
// then runs once for each of its rows, fetching the columns by name.
class TestExciseInvoice : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void amounts_data();
    void amounts();
    void figuresThatAreNotNumbers_data();
    void figuresThatAreNotNumbers();
    void pages_data();
    void pages();
    void headerItemsConsigneeAndOrder();
    void aMissingRowIsAFailure();
};

void TestExciseInvoice::words_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("whole") << "20" << "RUPEES TWENTY  ONLY";
    // Zero has no word, so the rupees part stays empty and two blanks are left before ONLY. The
    // blanks in these texts are part of the comparison.
    QTest::newRow("zero") << "0" << "RUPEES  ONLY";
    // The paise are rounded half to even: .345 -> 34, .355 -> 36, .125 -> 12.
    QTest::newRow("paise .345") << "20.345" << "RUPEES TWENTY  AND PAISE THIRTY FOUR ONLY";
    QTest::newRow("paise .355") << "20.355" << "RUPEES TWENTY  AND PAISE THIRTY SIX ONLY";
    QTest::newRow("paise only") << "0.125" << "RUPEES  AND PAISE TWELEVE  ONLY";  // the system's own spelling
}

void TestExciseInvoice::words()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    QCOMPARE(exciseWords(parseNumber(amount)), words);
}

void TestExciseInvoice::amounts_data()
{
    // Cast to ExciseSource in amounts(): 1 is the sales invoice, 2 the labour invoice.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("goods");  // the lines' amounts, comma separated
    // packForward, packForwardRupees, duty, dutyCess, dutyHigherCess, vat, cst, kst, kstCess, surcharge, otherCharges
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<int>("forms");  // 1 Form H, 2 Form C
    // Pairs of "cell=value" joined by "|". Nothing after the "=" means that the cell must be
    // blank.
    QTest::addColumn<QString>("cells");

    // Duty is 16% of 1000.5 + 20.01, that is 163.28, shown as 163. G47 shows the packing exactly,
    // but the total takes it as a whole rupee: 1000.5 + 20 + 163 + 3 + 2 = 1188.5. G57 rounds a
    // half up, to 1189, where half to even would give 1188.
    QTest::newRow("2% packing, 16/2/1: cess on the rounded duty, higher cess on the exact one")
        << 1 << "600.25,400.25" << QStringList{"2", "", "16", "2", "1", "", "", "", "", "", ""} << 0
        << "G46=1000.5|F47=0.02|G47=20.01|G48=163|G49=3|G50=2|G51=1188.5|F48=0.16|F49=0.02|F50=0.01|G55=1188.5|G57=1189"
           "|A55=Nil|G52=|A57=RUPEES ONE THOUSAND, ONE  HUNDRED, EIGHTY NINE ONLY";
    // The packing of 45.5 stays exact in G47 and counts as 46 in the total: 1000 + 46 + 105 + 2 +
    // 1 = 1154. The duty is 10% of 1045.5, 104.55, rounded to 105.
    QTest::newRow("packing in rupees") << 1 << "1000" << QStringList{"0", "45.5", "10", "2", "1", "", "", "", "", "", ""}
                                       << 0 << "F47=Rs.45.5|G47=45.5|G48=105|G49=2|G50=1|G51=1154|G55=1154";
    // Without duty the cess rates of 2 and 1 have nothing to work on, so the three excise amounts
    // read Nil in words. VAT is 5% of 500.
    QTest::newRow("no excise, VAT") << 1 << "500" << QStringList{"", "", "0", "2", "1", "5", "", "", "", "", ""} << 0
                                    << "G48=0|A48=Nil|A51=Nil|A53=Nil|F52=0.05|G52=25|A55=RUPEES TWENTY FIVE ONLY|G55=525";
    // A zero cess under a charged duty is worded "RUPEES  ONLY", not Nil. Compare the row above,
    // where the duty itself is 0.
    QTest::newRow("cess rate 0") << 1 << "1000" << QStringList{"", "", "10", "0", "1", "", "", "", "", "", ""} << 0
                                 << "G48=100|G49=0|G50=1|A51=RUPEES  ONLY|A48=RUPEES ONE  HUNDRED ONLY|A53=RUPEES ONE ONLY";
    // CST is 2% of the total with excise: 1103 * 0.02 = 22.06, taken as 22. A55 words the VAT,
    // which is 0 here, and so reads Nil although G53 holds an amount.
    QTest::newRow("CST: shown in G53, Nil in words") << 1 << "1000"
                                                     << QStringList{"", "", "10", "2", "1", "0", "2", "", "", "", ""} << 0
                                                     << "G51=1103|F53=0.02|G53=22|G52=|A55=Nil|G55=1125";
    // KST is 4% of 1000 = 40 and its cess 10% of that = 4, which gives 1044.
    QTest::newRow("KST and its cess raise the total, no cell shows them")
        << 1 << "1000" << QStringList{"", "", "", "", "", "", "", "4", "10", "", ""} << 0
        << "G51=1000|G52=|G53=|A55=Nil|G55=1044";
    // The surcharge is an amount in rupees, not a percentage: 1000 + 10 + 2.5 = 1012.5. G57 again
    // rounds the half up, to 1013.
    QTest::newRow("surcharge and other charges, Form H") << 1 << "1000"
                                                          << QStringList{"", "", "", "", "", "", "", "", "", "10", "2.5"}
                                                          << 1 << "G54=2.5|G55=1012.5|G57=1013|E46=No Taxes under Form H|D52=";
    QTest::newRow("Form C") << 1 << "1000" << QStringList{"", "", "", "", "", "", "2", "", "", "", ""} << 2
                            << "D52=Against Form 'C'|E46=|G53=20";
    // Duty 20 leaves cesses of 0.40 and 0.20, which both round to 0. VAT is 4% of 220 = 8.8, shown
    // as 9, and 220 + 9 + 5.5 = 234.5. The surcharge of 10 given in this row is cleared in
    // amounts(), so it must not show up in the total.
    QTest::newRow("labour: service tax and VAT, no surcharge")
        << 2 << "200" << QStringList{"", "", "10", "2", "1", "4", "", "", "", "10", "5.5"} << 0
        << "G48=20|G49=0|G50=0|G51=220|F52=0.04|G52=9|G54=5.5|G55=234.5|G57=235|A48=RUPEES TWENTY  ONLY";
}

void TestExciseInvoice::amounts()
{
    QFETCH(int, source);
    QFETCH(QString, goods);
    QFETCH(QStringList, rates);
    QFETCH(int, forms);
    QFETCH(QString, cells);
    xd::SeededFixture f;
    const ExciseSource src = ExciseSource(source);
    QList<ExciseLine> lines;
    // Each amount becomes a line of quantity 1 whose rate equals its amount. The challan number,
    // 11 or 21, must belong to the kind of invoice, because the items are looked up by it.
    for (const QString& a : goods.split(QLatin1Char(',')))
        lines << ExciseLine{src == ExciseSource::SalesInvoice ? 11 : 21, QStringLiteral("1"), QStringLiteral("Part"),
                            QStringLiteral("1"), a, QStringLiteral("0"), a};
    ExciseInvoicePrint p = sample(f, src, src == ExciseSource::SalesInvoice ? 11 : 21, lines);
    // The order of the list is the order of the fields in ExciseRates, as the comment on the
    // "rates" column gives it.
    p.rates = {rates[0], rates[1], rates[2], rates[3], rates[4], rates[5], rates[6], rates[7], rates[8], rates[9], rates[10]};
    if (src == ExciseSource::LabourInvoice)
        p.rates.surcharge.clear();  // the labour screen has no surcharge box
    p.formH = forms == 1;
    p.formC = forms == 2;
    const print::Workbook wb = filled(p, 10);
    const print::Sheet& s = *wb.sheet(0);
    // The address is put in front of both sides of the comparison, so a failure message names the
    // cell.
    for (const QString& c : cells.split(QLatin1Char('|'))) {
        const int eq = int(c.indexOf(QLatin1Char('=')));
        QCOMPARE(c.left(eq) + "=" + xd::cell(s, c.left(eq)), c);
    }
    // F47 holds the fraction 0.02, so the sheet needs a percent format to show 2%. The indexes are
    // row 47, column 6.
    if (rates[0] == "2")
        QCOMPARE(s.cell(47, 6)->format.numberFormat, QStringLiteral("0.00%"));
}

void TestExciseInvoice::figuresThatAreNotNumbers_data()
{
    // A box or grid cell of the invoice screen holding text that is not a number is
    // refused by name, never printed as the number it starts with.
    QTest::addColumn<int>("rate");  // index in ExciseRates' order; -1 for the line's rate
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("duty") << 2 << "12abc" << "Exc Duty: \"12abc\" is not a number.";
    QTest::newRow("VAT with a percent sign") << 5 << "12.5 %" << "VAT: \"12.5 %\" is not a number.";
    QTest::newRow("other charges") << 10 << "2,5" << "Other Charges: \"2,5\" is not a number.";
    QTest::newRow("line rate") << -1 << "10x" << "In Row: 1 , Rate: \"10x\" is not a number.";
}

void TestExciseInvoice::figuresThatAreNotNumbers()
{
    QFETCH(int, rate);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    xd::SeededFixture f;
    ExciseInvoicePrint p = sample(f, ExciseSource::SalesInvoice, 11,
                                  {ExciseLine{11, "1", "Part", "1", "10", "0", "10.00"}});
    // The untouched sample must pass first, with its rate boxes empty. This ties the refusal
    // checked below to the one text put in.
    QCOMPARE(exciseFiguresRefusal(p), QString());
    // The index in the data rows counts along this array, so its order must stay that of
    // ExciseRates.
    QString* rates[] = {&p.rates.packForward, &p.rates.packForwardRupees, &p.rates.duty, &p.rates.dutyCess,
                        &p.rates.dutyHigherCess, &p.rates.vat, &p.rates.cst, &p.rates.kst, &p.rates.kstCess,
                        &p.rates.surcharge, &p.rates.otherCharges};
    if (rate >= 0)
        *rates[rate] = text;
    else
        p.lines[0].rate = text;
    QCOMPARE(exciseFiguresRefusal(p), refusal);
    // The fill has to refuse by itself as well, with the same text, for a caller that did not ask
    // exciseFiguresRefusal() first.
    print::Workbook wb = xd::templateBook(exciseTemplate(p.source));
    try {
        fillExciseInvoice(wb, p, 10);
        QFAIL("filled with a figure that is not a number");
    } catch (const print::PrintError& e) {
        QCOMPARE(e.message(), refusal);
    }
}

void TestExciseInvoice::pages_data()
{
    QTest::addColumn<int>("lines");
    // One page mark for each expected sheet, so the length of the list is also the expected sheet
    // count. A single sheet carries no mark.
    QTest::addColumn<QStringList>("marks");
    QTest::newRow("10 lines: one sheet") << 10 << QStringList{""};
    QTest::newRow("11 lines: two sheets") << 11 << QStringList{"Page 1 of 2", "Page 2 of 2"};
    QTest::newRow("21 lines: three sheets") << 21 << QStringList{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"};
}

void TestExciseInvoice::pages()
{
    QFETCH(int, lines);
    QFETCH(QStringList, marks);
    xd::SeededFixture f;
    ExciseInvoicePrint p = sample(f, ExciseSource::SalesInvoice, 11, repeatedLines(lines));
    p.rates.duty = QStringLiteral("10");
    const print::Workbook wb = filled(p, 10);
    QCOMPARE(wb.sheetCount(), marks.size());
    for (int k = 0; k < wb.sheetCount(); ++k) {
        const print::Sheet& s = *wb.sheet(k);
        // The figures belong to the whole invoice, so pages() expects them once, on the last
        // sheet. A total on an earlier sheet would read as that sheet's own.
        const bool last = k == wb.sheetCount() - 1;
        QCOMPARE(s.text(QStringLiteral("E68")), marks[k]);
        // The header on every sheet, with the copy's caption.
        QCOMPARE(s.text(QStringLiteral("A20")), QStringLiteral("M/s Acme Forge"));
        QCOMPARE(s.text(QStringLiteral("C10")), QString());
        QCOMPARE(s.page().headerRight, QStringLiteral("Original for Buyer"));
        // The rates, amounts and words on the last sheet only.
        QCOMPARE(xd::cell(s, QStringLiteral("G46")), last ? QString::number(lines * 10) : QString());
        QCOMPARE(xd::cell(s, QStringLiteral("F48")), last ? QStringLiteral("0.1") : QString());
        QCOMPARE(s.text(QStringLiteral("A48")).isEmpty(), !last);
        // Ten lines a sheet at most, the first line of each sheet on row 26.
        const int onSheet = qMin(10, lines - k * 10);
        // With 11 lines the second sheet has k = 1 and onSheet = 1, so B26 must hold "Pin 11".
        QCOMPARE(s.text(QStringLiteral("B26")), QStringLiteral("Pin %1").arg(k * 10 + 1));
        QCOMPARE(s.text(25 + onSheet, 2), QStringLiteral("Pin %1").arg(k * 10 + onSheet));
        // The row under the last line must be blank, or a line was printed twice or ran over the
        // page limit.
        QCOMPARE(s.text(26 + onSheet, 2), QString());
    }
}

void TestExciseInvoice::headerItemsConsigneeAndOrder()
{
    xd::SeededFixture f;
    f.exec("UPDATE DcInv SET InvoiceRemovalDate = '10/06/2026 10:00:00 AM', GoodsRemovalDate = '10/06/2026 10:30' "
           "WHERE DcInvId = 12");
    // Two challans whose lines share SlNo 1: each line finds its own item.
    const QList<ExciseLine> lines{{11, "1", "Pin", "2.345", "10", "0", "23.45"},
                                  {12, "1", "Shaft", "2.355", "100", "10", "211.95"}};
    // The quantity, rate and discount percentage give the amount: 2.355 * 100 less 10% is 211.95.
    // Invoice 12 is the row whose removal dates were set above.
    ExciseInvoicePrint p = sample(f, ExciseSource::SalesInvoice, 12, lines);
    print::Workbook wb = filled(p, 10);
    const print::Sheet& s = *wb.sheet(0);
    const QStringList expected{
        "A1=Velto Tools Pvt Ltd", "A3=Bangalore 560058", "E60=For Velto Tools Pvt Ltd", "A14=Range   : R-II",
        "A16=Commissionerate:Bangalore-I", "A17=ECC NO: ECC-99", "E17=TIN: TIN-99", "G17=CST: CST-99", "G6=INV-7",
        "G8=10/06/2026", "A21=Plot 4", "A24=KA", "C12=Van", "E12=KA-01-2", "D24=Forgings", "D23=PO-1", "G23=25/05/2026",
        "C10=10/06/2026 10:00:00 AM", "C11=10/06/2026 10:30", "G10=DC-12", "G11=02/06/2026", "D19=CE-1", "G19=R-1",
        "D20=C-1", "G20=D-1", "D21=VAT-1", "G21=CST-1", "G12=V-17",
        // Half to even to two places: 2.345 -> 2.34, 2.355 -> 2.36.
        "C26=7318.15", "D26=2.34 Nos", "C27=8483.10", "D27=2.36 Kg", "F27=10", "G27=211.95", "G26=23.45"};
    for (const QString& c : expected) {
        const int eq = int(c.indexOf(QLatin1Char('=')));
        QCOMPARE(c.left(eq) + "=" + xd::cell(s, c.left(eq)), c);
    }
    // The box is filled with one line for each part of the address, then the two tax numbers of
    // customer 4.
    QCOMPARE(s.textBoxText(QStringLiteral("otconsignee")),
             QStringLiteral("Acme Stores\nGate 2\nYard 3\nMysore\nIndia\nTIN No: VAT-4\nECC No: CE-4"));
    p.rates = {"2", "", "16", "2", "1", "12.5", "", "", "", "", "50"};
    p.payTerm = QStringLiteral("30 days");
    xd::saveRendered(filled(p, 10), QStringLiteral("excise_sales_invoice"));

    // Without a consignee the box goes; an order "-" prints no order.
    p = sample(f, ExciseSource::SalesInvoice, 13, lines);
    // sample() has already read the data with customer 4 set, so both the number and the consignee
    // must be taken out again before the fill.
    p.altCustId = 0;
    p.consignee.clear();
    wb = filled(p, 10);
    QVERIFY(!wb.sheet(0)->findTextBox(QStringLiteral("otconsignee")));
    QCOMPARE(wb.sheet(0)->text(QStringLiteral("D23")), QString());
    QCOMPARE(wb.sheet(0)->text(QStringLiteral("G23")), QString());
    QCOMPARE(wb.sheet(0)->text(QStringLiteral("G12")), QStringLiteral("V-17"));  // by the name on the screen

    // A labour invoice has no consignee box and finds its lines on its own DC rows.
    p = sample(f, ExciseSource::LabourInvoice, 21, {{21, "1", "Nut plating", "100", "2", "0", "200.00"}});
    wb = filled(p, 10);
    QCOMPARE(wb.sheet(0)->text(QStringLiteral("C26")), QStringLiteral("7318.16"));
    QCOMPARE(wb.sheet(0)->text(QStringLiteral("D26")), QStringLiteral("100 Nos"));
    QCOMPARE(wb.sheet(0)->text(QStringLiteral("C12")), QStringLiteral("Tempo"));
    p.rates = {"", "100", "10", "2", "1", "4", "", "", "", "", ""};
    xd::saveRendered(filled(p, 10), QStringLiteral("excise_labour_invoice"));
}

void TestExciseInvoice::aMissingRowIsAFailure()
{
    xd::SeededFixture f;
    ExciseInvoicePrint p;
    p.custName = QStringLiteral("Acme Forge");
    QString error;
    QVERIFY(!readExciseInvoicePrint(f.open(), 99, p, &error));
    QVERIFY(!error.isEmpty());
    // A read that fails (the item table gone) is an error, never an empty cell.
    f.exec("ALTER TABLE Item RENAME TO ItemGone");
    // Invoice 11 can be read, and this line makes the item table necessary, so the failure comes
    // from the item lookup.
    p.lines = {{11, "1", "Pin", "1", "1", "0", "1"}};
    // Cleared so that the text left by the first failure cannot satisfy the check below.
    error.clear();
    QVERIFY(!readExciseInvoicePrint(f.open(), 11, p, &error));
    QVERIFY(!error.isEmpty());
}

// The class is declared in a .cpp file, so the .moc generated for it has to be included here,
// after the class. Without it the program does not link.
QTEST_MAIN(TestExciseInvoice)
#include "tst_exciseinvoice.moc"
