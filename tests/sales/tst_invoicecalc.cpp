// The tax invoice's figures: the stored total with excise, its cesses, the one sales
// tax, packing and forwarding, charges and round-off; the figures of its print.
#include "sales/invoicecalc.h"
#include "invoicecases.h"

#include <QTest>

using namespace velto;
using velto::test::InvoiceCase;

namespace {

// Runs the invoice arithmetic on written cases and compares the results by name. Each case is a
// line of key=value words: InvoiceCase parses it, inputOf turns it into an InvoiceInput, and
// ComputeInvoiceTotal or invoicePrintFigures works out the figures. These go into a table keyed by
// the words of the expected text, and compareFigures sets the two side by side. Rows name just the
// figures they are about, so a new figure needs its key in the table as well as in the rows.
InvoiceInput inputOf(const InvoiceCase& c)
{
    InvoiceInput in;
    for (const auto& l : c.lines())
        in.lines.append({l.qty, l.rate, l.discount});
    in.packForwardPercent = c["pf"];
    in.packForwardRupees = c["pfrs"];
    in.excise = c["ex"];
    in.cessOnDuty = c["cess"];
    in.higherCess = c["hcess"];
    in.cst = c["cst"];
    in.lst = c["lst"];
    in.cessOnLst = c["lstcess"];
    in.vat = c["vat"];
    in.surcharge = c["sur"];
    in.otherCharges = c["other"];
    // The word stands in a case without a value, so its presence alone switches the round-off on.
    in.roundOff = c.has("roff");
    // Left untouched when the case names no rate, because such a row still expects todayval=1.
    if (c.has("rate"))
        in.rateOfTheDay = c["rate"];
    return in;
}

// Makes the tax kind fit a table of decimals. The rows write the kinds as 0 to 3, so reordering
// SalesTax would break them.
Decimal taxCode(SalesTax t) { return Decimal(int(t)); }

} // namespace

class TstInvoiceCalc : public QObject {
    Q_OBJECT
private slots:
    void total_data();
    void total();
    void outOfRangeIsRefused();
    void print_data();
    void print();
};

void TstInvoiceCalc::total_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // tax: 0 none, 1 CST, 2 LST (taxed = its cess), 3 VAT
    QTest::newRow("excise with both cesses and VAT: each added in whole rupees")
        << "line=1000 pf=2 ex=10 cess=2 hcess=1 vat=12.5"
        << "pf=20 duty=102 cess=2 hcess=1 tax=3 taxed=141 exact=1266 total=1266.00 roundoff=0";
    QTest::newRow("no excise: nothing rounded before the total")
        << "line=1000 pf=2 vat=12.5" << "pf=20 taxed=127.5 exact=1147.5 total=1147.50 roundoff=0";
    // The round-off is the total less the exact sum: 1148 - 1147.50 = 0.50.
    QTest::newRow("no excise, round-off on") << "line=1000 pf=2 vat=12.5 roff" << "total=1148.00 roundoff=0.50";
    QTest::newRow("LST with its cess, no excise")
        << "line=1000 lst=4 lstcess=10" << "tax=2 lst=40 taxed=4 total=1044.00";
    QTest::newRow("LST with its cess on the rounded LST, with excise")
        << "line=1000 ex=10 lst=4 lstcess=10" << "duty=100 lst=44 taxed=4 total=1148.00";
    // The duty is 149.60, shown as 150. One percent of 149.60 is 1.496 and gives 1; taken on 150
    // it would be 1.50 and give 2.
    QTest::newRow("higher cess on the duty before it is rounded")
        << "line=1496 ex=10 cess=2 hcess=1" << "duty=150 cess=3 hcess=1 tax=0 total=1650.00";
    QTest::newRow("P&F as an amount, with excise") << "line=1000 pfrs=250 ex=10" << "pf=250 duty=125 total=1375.00";
    QTest::newRow("P&F percent rounded to rupees with excise")
        << "line=999 pf=2.5 ex=10" << "pf=25 duty=102 total=1126.00";
    // A percent of 0 counts as not given, so the amount holds: 4 % of 1030.25 is 41.21.
    QTest::newRow("P&F as an amount with a percent of 0 beside it")
        << "line=1000 pf=0 pfrs=30.25 vat=4" << "pf=30.25 taxed=41.21 total=1071.46";
    QTest::newRow("P&F percent wins over an amount") << "line=1000 pf=1 pfrs=30 cst=2" << "pf=10 total=1030.20";
    // The old single-precision arithmetic turned this duty into 1,000,000.5 and so
    // 1,000,001; exact decimals keep 1,000,000.47, which rounds to 1,000,000.
    QTest::newRow("a duty of 1000000.47 rounds to 1000000: exact, not single precision")
        << "line=10000004.70 ex=10" << "duty=1000000 total=11000004.70";
    QTest::newRow("CST and VAT both given: CST alone is charged")
        << "line=1000 cst=2 vat=12.5" << "tax=1 taxed=20 total=1020.00";
    // CST is taken on goods and duty, and a half goes up: 2.5 % of 1100 = 27.50, charged as 28.
    QTest::newRow("CST with excise, rounded to rupees")
        << "line=1000 ex=10 cst=2.5" << "duty=100 tax=1 taxed=28 total=1128.00";
    QTest::newRow("CST before LST, LST before VAT")
        << "line=1000 lst=4 lstcess=10 vat=12.5" << "tax=2 taxed=4 total=1044.00";
    // Each line is cut to paise before it is summed: 99.99 less 5 % is 94.9905, kept as 94.99.
    QTest::newRow("discounts per line, amounts to paise")
        << "line=10x100-10 line=3x33.33-5 vat=4" << "amount0=900.00 amount1=94.99 goods=994.99 total=1034.79";
    // The surcharge is an amount, not a percent: 1000 + 40 + 4 + 15 + 100 = 1159.
    QTest::newRow("surcharge and other charges after the tax, untaxed")
        << "line=1000 lst=4 lstcess=10 sur=15 other=100" << "total=1159.00";
    QTest::newRow("no lines: the charges alone") << "other=50 vat=12.5" << "goods=0 total=50.00";
    QTest::newRow("exact total taken to paise half up") << "line=999 pf=2.5" << "exact=1023.975 total=1023.98";
    QTest::newRow("round-off of a fraction below a half goes down")
        << "line=1000.49 roff" << "total=1000.00 roundoff=-0.49";
    QTest::newRow("rupees: rate of the day 1") << "line=1000" << "todayval=1 rupees=1000.00";
    // The rate is rounded before it multiplies: 1125 x 83.46 = 93892.50.
    QTest::newRow("foreign currency: the rate to two decimals")
        << "line=1000 vat=12.5 rate=83.456" << "total=1125.00 todayval=83.46 rupees=93892.50";
}

void TstInvoiceCalc::total()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const InvoiceFigures f = ComputeInvoiceTotal(inputOf(InvoiceCase(input)));
    // Stops here with the refusal as the message, before the figures of a refused invoice are
    // compared.
    QVERIFY2(f.isValid(), qPrintable(f.refusal()));
    QHash<QString, Decimal> figures{{"goods", f.goods},
                                    {"pf", f.packForward},
                                    {"duty", f.duty},
                                    {"cess", f.cessOnDuty},
                                    {"hcess", f.higherCess},
                                    {"tax", taxCode(f.tax)},
                                    {"lst", f.lstAmount},
                                    {"taxed", f.taxAmount},
                                    {"exact", f.exact},
                                    {"total", f.total},
                                    {"roundoff", f.roundOff},
                                    {"todayval", f.inRupees.todayVal},
                                    {"rupees", f.inRupees.rupees}};
    // Line amounts are keyed from zero, so the first line is amount0.
    for (int i = 0; i < f.lineAmounts.size(); ++i)
        figures.insert(QStringLiteral("amount%1").arg(i), f.lineAmounts[i]);
    QVERIFY(test::compareFigures(InvoiceCase(expected), figures));
}

void TstInvoiceCalc::outOfRangeIsRefused()
{
    // Ten thousand crore at 1000: beyond the decimal range, refused rather than wrapped.
    const InvoiceFigures f = ComputeInvoiceTotal(inputOf(InvoiceCase("line=1000000000x10000 ex=10 vat=4 roff")));
    QVERIFY(!f.isValid());
    QCOMPARE(f.refusal(), QStringLiteral("The number is too large."));
    // A valid total whose value in rupees is out of range is refused too.
    const InvoiceFigures r = ComputeInvoiceTotal(inputOf(InvoiceCase("line=9000000000000 rate=2")));
    // The total of 9,000,000,000,000 fits; doubled by the rate it does not.
    QVERIFY(!r.isValid());
    QVERIFY(!r.refusal().isEmpty());
}

void TstInvoiceCalc::print_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("words");
    QTest::newRow("VAT, round-off on")
        << "line=1000 pf=2 vat=12.5 roff" << "pf=20 vat=127.5 cst=0 total=1148.00 roundoff=0.50"
        << "ONE THOUSAND, ONE  HUNDRED, FOURTY EIGHT ONLY";
    QTest::newRow("VAT, round-off off: paise in words")
        << "line=1000 pf=2 vat=12.5" << "total=1147.50 roundoff=0"
        << "ONE THOUSAND, ONE  HUNDRED, FOURTY SEVEN AND PAISE FIFTY  ONLY";
    QTest::newRow("CST") << "line=1000 cst=2" << "cst=20 vat=0 total=1020.00" << "ONE THOUSAND, TWENTY  ONLY";
    QTest::newRow("CST and VAT both given: the CST the total charges")
        << "line=1000 cst=2 vat=12.5" << "cst=20 vat=0 total=1020.00" << "ONE THOUSAND, TWENTY  ONLY";
    // The duty enters neither the VAT nor the total: 1000 + 125 + 5 + 10 = 1140.
    QTest::newRow("excise is not printed") << "line=1000 ex=10 cess=2 vat=12.5 sur=5 other=10"
                                           << "vat=125 total=1140.00" << "ONE THOUSAND, ONE  HUNDRED, FOURTY  ONLY";
    // LST still displaces the VAT, though neither is printed, so the total is the goods alone.
    QTest::newRow("LST is not printed") << "line=1000 lst=4 lstcess=10 vat=12.5" << "vat=0 cst=0 total=1000.00"
                                        << "ONE THOUSAND ONLY";
    // VAT is 4 % of 1019.50 = 40.78; the sum 1060.28 rounds to 1060.
    QTest::newRow("P&F amount, unrounded")
        << "line=999 pfrs=20.5 vat=4 roff" << "pf=20.5 vat=40.78 total=1060.00 roundoff=-0.28"
        << "ONE THOUSAND, SIXTY  ONLY";
}

void TstInvoiceCalc::print()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(QString, words);
    const InvoicePrintFigures p = invoicePrintFigures(inputOf(InvoiceCase(input)));
    QVERIFY(test::compareFigures(InvoiceCase(expected), {{"pf", p.packForward},
                                                         {"vat", p.vatAmount},
                                                         {"cst", p.cstAmount},
                                                         {"total", p.total},
                                                         {"roundoff", p.roundOff}}));
    // An exact match, so the capitals, double spaces and spelling of the words are part of what is
    // checked.
    QCOMPARE(p.words, words);
}

QTEST_GUILESS_MAIN(TstInvoiceCalc)
#include "tst_invoicecalc.moc"
