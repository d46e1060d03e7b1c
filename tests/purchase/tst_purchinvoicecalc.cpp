// The supplier's invoice figures: each line in its five steps, and the total with
// insurance on the goods alone, other charges and round-off.
#include "purchase/purchinvoicecalc.h"
#include "invoicecases.h"

#include <QTest>

using namespace velto;
using velto::test::InvoiceCase;

namespace {

// The line's own percentages apply to every line of the case: "ex=10 tax=4".
PurchaseInvoiceInput inputOf(const InvoiceCase& c)
{
    // The braces fill the line by position: quantity, rate, discount, excise, cess, higher cess,
    // tax. A percentage the case does not name counts as 0, so a bare "line=1000 tax=12.5" is
    // goods and tax alone.
    PurchaseInvoiceInput in;
    for (const auto& l : c.lines())
        in.lines.append({l.qty, l.rate, l.discount, c["ex"], c["cess"], c["hcess"], c["tax"]});
    in.packForwardPercent = c["pf"];
    in.insurancePercent = c["ins"];
    in.otherCharges = c["other"];
    in.roundOff = c.has("roff");
    // The rate is set only when the case gives one, so "line=500" runs on the input's own default,
    // which the cases expect to be 1.
    if (c.has("rate"))
        in.rateOfTheDay = c["rate"];
    return in;
}

} // namespace

class TstPurchInvoiceCalc : public QObject {
    Q_OBJECT
private slots:
    void total_data();
    void total();
    void linesWithTheirOwnRates();
    void outOfRangeIsRefused();
};

void TstPurchInvoiceCalc::total_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // 10 x 100 less 10% is 900; packing 2% is 18, making 918. Duty is 10% of 918 = 91.8, and both
    // cesses are taken on the duty: 1.836 and 0.918. Tax is 4% of the sum 1012.554 = 40.50216,
    // still unrounded, and 1053.05616 becomes 1053.06.
    QTest::newRow("one line in five steps")
        << "line=10x100-10 pf=2 ex=10 cess=2 hcess=1 tax=4"
        << "goods0=900.00 pf0=18 duty0=91.8 cess0=1.836 hcess0=0.918 tax0=40.50216 amount0=1053.06 total=1053.06";
    // 1% of the goods value 900 is 9; packing, duty and tax stay out of the base. 1053.06 + 9 =
    // 1062.06.
    QTest::newRow("insurance on the goods value alone")
        << "line=10x100-10 pf=2 ex=10 cess=2 hcess=1 tax=4 ins=1" << "insurance=9 total=1062.06";
    // 99.99 less 5% is 94.9905, cut to 94.99 before the 10% packing is taken. The amount comes to
    // 104.49 either way, so goods0 is the figure to watch.
    QTest::newRow("goods value to paise before packing")
        << "line=3x33.33-5 pf=10" << "goods0=94.99 amount0=104.49 total=104.49";
    QTest::newRow("line amount to paise, half up") << "line=3x33.33 tax=5" << "amount0=104.99";
    // 1000 with 12.5% tax is 1125, then 50 is added as it stands; taxed, it would have been 56.25.
    QTest::newRow("other charges added last, untaxed")
        << "line=1000 tax=12.5 other=50" << "amount0=1125.00 total=1175.00";
    // Insurance is 1.05% of 1000 = 10.5, so 1125 + 10.5 lands on 1135.5. The next case has the
    // same sum with round-off on.
    QTest::newRow("total on exactly half a rupee, round-off off")
        << "line=1000 tax=12.5 ins=1.05" << "insurance=10.5 exact=1135.5 total=1135.50";
    QTest::newRow("total on exactly half a rupee goes up") << "line=1000 tax=12.5 ins=1.05 roff" << "total=1136.00";
    QTest::newRow("just below a half goes down") << "line=1234.49 roff" << "total=1234.00";
    QTest::newRow("round-off off keeps the paise") << "line=1234.49" << "total=1234.49";
    // Each 0.005 becomes 0.01 before adding, giving 0.02; adding first would give 0.01.
    QTest::newRow("sums over lines: each amount to paise first")
        << "line=1x0.005 line=1x0.005 tax=0" << "amount0=0.01 amount1=0.01 total=0.02";
    QTest::newRow("no lines") << "other=20" << "total=20.00";
    QTest::newRow("rupees: rate of the day 1") << "line=500" << "todayval=1 rupees=500.00";
    // The rate of the day goes to two decimals before it is used: 0.756 becomes 0.76, and 500 x
    // 0.76 is 380, not 378.
    QTest::newRow("foreign currency") << "line=500 rate=0.756" << "todayval=0.76 rupees=380.00";
}

void TstPurchInvoiceCalc::total()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const PurchaseInvoiceFigures f = PurchaseInvoiceTotal(inputOf(InvoiceCase(input)));
    QVERIFY2(f.isValid(), qPrintable(f.refusal()));
    // The figures are keyed by the names the cases use. Those of a line carry its zero-based
    // index, so "duty0" belongs to the first line; a new figure must be added here before a case
    // can name it.
    QHash<QString, Decimal> figures{{"goods", f.goods},
                                    {"insurance", f.insurance},
                                    {"exact", f.exact},
                                    {"total", f.total},
                                    {"todayval", f.inRupees.todayVal},
                                    {"rupees", f.inRupees.rupees}};
    for (int i = 0; i < f.lines.size(); ++i) {
        const PurchaseLineFigures& l = f.lines[i];
        const QString n = QString::number(i);
        figures.insert("goods" + n, l.goods);
        figures.insert("pf" + n, l.packForward);
        figures.insert("duty" + n, l.duty);
        figures.insert("cess" + n, l.cessOnDuty);
        figures.insert("hcess" + n, l.higherCess);
        figures.insert("tax" + n, l.tax);
        figures.insert("amount" + n, l.amount);
    }
    QVERIFY(test::compareFigures(InvoiceCase(expected), figures));
}

void TstPurchInvoiceCalc::linesWithTheirOwnRates()
{
    // Duties and taxes are per line; packing and insurance are the invoice's.
    PurchaseInvoiceInput in;
    // The first line is the five-step case, 1053.06. The second is 5 x 20 = 100, with 2% packing
    // 102, and 12.5% tax on that gives 114.75. Insurance is 1% of the joint goods value 1000 = 10,
    // so the total is 1053.06 + 114.75 + 10 + 50 = 1227.81.
    in.lines = {{Decimal(10), Decimal(100), Decimal(10), Decimal(10), Decimal(2), Decimal(1), Decimal(4)},
                {Decimal(5), Decimal(20), Decimal(), Decimal(), Decimal(), Decimal(), parseNumber("12.5")}};
    in.packForwardPercent = Decimal(2);
    in.insurancePercent = Decimal(1);
    in.otherCharges = Decimal(50);
    const PurchaseInvoiceFigures f = PurchaseInvoiceTotal(in);
    QCOMPARE(f.lines[0].amount, parseNumber("1053.06"));
    QCOMPARE(f.lines[1].amount, parseNumber("114.75"));
    QCOMPARE(f.goods, Decimal(1000));
    QCOMPARE(f.total, parseNumber("1227.81"));
}

void TstPurchInvoiceCalc::outOfRangeIsRefused()
{
    // The goods value alone would be 10,000,000,000,000. The calculation answers with an invalid
    // result that carries its refusal text, so callers must ask isValid() before they use a
    // figure.
    const PurchaseInvoiceFigures f = PurchaseInvoiceTotal(inputOf(InvoiceCase("line=100000000x100000 tax=4")));
    QVERIFY(!f.isValid());
    QCOMPARE(f.refusal(), QStringLiteral("The number is too large."));
}

QTEST_GUILESS_MAIN(TstPurchInvoiceCalc)
#include "tst_purchinvoicecalc.moc"
