// The labour invoice's total in its order: packing and forwarding, VAT, service tax
// with its two cesses, other charges, round-off; and the words its print shows.
#include "labour/labinvoicecalc.h"
#include "invoicecases.h"

#include <QTest>

using namespace velto;
using velto::test::InvoiceCase;

namespace {

// "rej=2 rew=1 asper" bills every line net of those quantities.
LabourInvoiceInput inputOf(const InvoiceCase& c)
{
    // A key the row leaves out has to act as zero: the row "line=1000 vat=4 pf=5" names no service
    // tax, cess or other charge and expects none in its total.
    LabourInvoiceInput in;
    // The quantity billed is worked out here, before the calculator sees the line. With 10 pieces,
    // rej=2, rew=1 and asper it is 7, so at 100 the line comes to 700; without asper it stays 10
    // and comes to 1000.
    for (const auto& l : c.lines())
        in.lines.append({invoicedQty(l.qty, c["rej"], c["rew"], c.has("asper")), l.rate, l.discount});
    // Percent and rupees are both handed over as given, so the choice between them is left to the
    // calculator and is tested there.
    in.packForwardPercent = c["pf"];
    in.packForwardRupees = c["pfrs"];
    in.vat = c["vat"];
    in.serviceTax = c["st"];
    in.cess = c["cess"];
    in.higherCess = c["hcess"];
    in.otherCharges = c["other"];
    // Round-off is a bare word without a value, so its presence is what counts.
    in.roundOff = c.has("roff");
    return in;
}

} // namespace

class TstLabInvoiceCalc : public QObject {
    Q_OBJECT
private slots:
    void total_data();
    void total();
    void outOfRangeIsRefused();
};

void TstLabInvoiceCalc::total_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("words");
    // VAT is 4% of 1000 = 40, service tax 10% of 1040 = 104 and cess 2% of 104 = 2.08. The higher
    // cess is 1% of the service tax on 1000 alone, 1% of 100 = 1, not 1.04.
    QTest::newRow("VAT, service tax, cess; higher cess from the amount before VAT")
        << "line=1000 vat=4 st=10 cess=2 hcess=1"
        << "vat=40 st=104 cess=2.08 hcess=1 total=1147.08 roundoff=0"
        << "ONE THOUSAND, ONE  HUNDRED, FOURTY SEVEN AND PAISE EIGHT ONLY";
    QTest::newRow("the same, round-off on") << "line=1000 vat=4 st=10 cess=2 hcess=1 roff"
                                            << "total=1147.00 roundoff=-0.08"
                                            << "ONE THOUSAND, ONE  HUNDRED, FOURTY SEVEN ONLY";
    // VAT is taken on 1000 + 50, so 4% gives 42 and not 40.
    QTest::newRow("P&F percent, VAT on goods and packing")
        << "line=1000 pf=5 vat=4" << "pf=50 vat=42 total=1092.00" << "ONE THOUSAND, NINETY TWO ONLY";
    QTest::newRow("P&F in rupees") << "line=1000 pfrs=75 vat=4" << "pf=75 vat=43 total=1118.00"
                                   << "ONE THOUSAND, ONE  HUNDRED, EIGHTEEN  ONLY";
    QTest::newRow("P&F percent wins over rupees") << "line=1000 pf=5 pfrs=75" << "pf=50 total=1050.00"
                                                  << "ONE THOUSAND, FIFTY  ONLY";
    // With no VAT the two bases are the same 1050: service tax 105, cess 2.10, higher cess 1.05.
    QTest::newRow("without VAT: the cesses on the same service tax")
        << "line=1000 pf=5 st=10 cess=2 hcess=1" << "vat=0 st=105 cess=2.1 hcess=1.05 total=1158.15"
        << "ONE THOUSAND, ONE  HUNDRED, FIFTY EIGHT AND PAISE FIFTEEN  ONLY";
    QTest::newRow("cesses without a service tax are nothing")
        << "line=1000 vat=4 cess=2 hcess=1" << "st=0 cess=0 hcess=0 total=1040.00" << "ONE THOUSAND, FOURTY  ONLY";
    // The 100 is added after the taxes: 1000 + 40 + 104 + 100 = 1244.
    QTest::newRow("other charges untaxed") << "line=1000 vat=4 st=10 other=100" << "total=1244.00"
                                           << "ONE THOUSAND, TWO  HUNDRED, FOURTY FOUR ONLY";
    // The round-off figure is what is added to reach the whole rupee, so it is positive when the
    // total goes up and negative when it goes down.
    QTest::newRow("half a rupee goes up") << "line=2500.50 roff" << "total=2501.00 roundoff=0.50"
                                          << "TWO THOUSAND, FIVE  HUNDRED, ONE ONLY";
    QTest::newRow("below a half goes down") << "line=2500.49 roff" << "total=2500.00 roundoff=-0.49"
                                            << "TWO THOUSAND, FIVE  HUNDRED ONLY";
    // VAT is 39.96 and service tax 12.36% of 1038.96 = 128.415456. The sum 1167.375456 is taken to
    // 1167.38 even with round-off not asked for.
    QTest::newRow("unrounded total taken to paise") << "line=999 vat=4 st=12.36" << "total=1167.38"
                                                    << "ONE THOUSAND, ONE  HUNDRED, SIXTY SEVEN AND PAISE THIRTY EIGHT ONLY";
    // 3 x 33.33 = 99.99 less 5% is 94.9905, kept as 94.99. The goods are the sum of the line
    // amounts already taken to paise.
    QTest::newRow("discounts, line amounts to paise")
        << "line=3x33.33-5 line=10x100-10" << "amount0=94.99 amount1=900.00 goods=994.99 total=994.99"
        << "NINE  HUNDRED, NINETY FOUR AND PAISE NINETY NINE ONLY";
    QTest::newRow("rejections netted when billed as per rejections")
        << "line=10x100 rej=2 rew=1 asper" << "amount0=700.00 total=700.00" << "SEVEN  HUNDRED ONLY";
    QTest::newRow("rejections ignored otherwise") << "line=10x100 rej=2 rew=1" << "amount0=1000.00 total=1000.00"
                                                  << "ONE THOUSAND ONLY";
    QTest::newRow("no lines: other charges alone") << "other=25.5" << "goods=0 total=25.50"
                                                   << "TWENTY FIVE AND PAISE FIFTY  ONLY";
}

void TstLabInvoiceCalc::total()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QString, words);
    const LabourInvoiceFigures f = ComputeLabourInvoiceTotal(inputOf(InvoiceCase(input)));
    QVERIFY2(f.isValid(), qPrintable(f.refusal()));
    // These keys are the names the expected texts use. A row names only the figures it is about,
    // so a new figure needs a key here before a row can name it.
    QHash<QString, Decimal> figures{{"goods", f.goods},  {"pf", f.packForward}, {"vat", f.vat},
                                    {"st", f.serviceTax}, {"cess", f.cess},       {"hcess", f.higherCess},
                                    {"total", f.total},   {"roundoff", f.roundOff}};
    // Line amounts are numbered from zero, so amount1 is the second line.
    for (int i = 0; i < f.lineAmounts.size(); ++i)
        figures.insert(QStringLiteral("amount%1").arg(i), f.lineAmounts[i]);
    QVERIFY(test::compareFigures(InvoiceCase(expected), figures));
    // The words are compared letter for letter, doubled blanks included.
    QCOMPARE(f.words, words);
}

void TstLabInvoiceCalc::outOfRangeIsRefused()
{
    // The product is 10,000,000,000,000. The calculator must answer with a refusal and leave the
    // words empty, so that no print can show a text for a total that was not reached.
    const LabourInvoiceFigures f = ComputeLabourInvoiceTotal(inputOf(InvoiceCase("line=100000000x100000 roff")));
    QVERIFY(!f.isValid());
    QCOMPARE(f.refusal(), QStringLiteral("The number is too large."));
    QVERIFY(f.words.isEmpty());
}

QTEST_GUILESS_MAIN(TstLabInvoiceCalc)
#include "tst_labinvoicecalc.moc"
