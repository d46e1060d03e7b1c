// What every invoice shares: the whole-rupee rounding, the quantity billed net of
// rejections, the value in rupees and the amount in words.
#include "core/platform/invoicemath.h"
#include "core/platform/textnumber.h"

#include <QTest>

using namespace velto;

namespace {
// Expected values are written as text and go through parseNumber, the same route the table columns
// take, so both sides of a comparison are built alike.
Decimal d(const char* text) { return parseNumber(QString::fromLatin1(text)); }
} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row,
// so the two must be renamed together.
class TstInvoiceMath : public QObject {
    Q_OBJECT
private slots:
    void rupeeRound_data();
    void rupeeRound();
    void rupeeRoundKeepsFaults();
    void invoicedQty_data();
    void invoicedQty();
    void rupeeValueAtTheRateShown();
    void words_data();
    void words();
};

void TstInvoiceMath::rupeeRound_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("half goes up") << "2.5" << "3";
    QTest::newRow("below half goes down") << "2.49" << "2";
    QTest::newRow("ten and a half") << "10.5" << "11";
    QTest::newRow("just below a half") << "1234.499999" << "1234";
    QTest::newRow("whole stays") << "1234" << "1234";
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("negative half goes up, toward zero") << "-10.5" << "-10";
    QTest::newRow("negative past half goes down") << "-10.6" << "-11";
    QTest::newRow("negative below half") << "-10.4" << "-10";
    QTest::newRow("minus a half is zero") << "-0.5" << "0";
    QTest::newRow("negative whole stays") << "-7" << "-7";
    QTest::newRow("largest half up") << "9223372036853.5" << "9223372036854";
}

void TstInvoiceMath::rupeeRound()
{
    QFETCH(QString, x);
    QFETCH(QString, rounded);
    QCOMPARE(RupeeRound(parseNumber(x)), parseNumber(rounded));
}

void TstInvoiceMath::rupeeRoundKeepsFaults()
{
    // A value that is already a fault keeps its own kind through the rounding, so the cause can
    // still be told at the end.
    QCOMPARE(RupeeRound(Decimal::invalid(Decimal::Fault::DivisionByZero)).fault(), Decimal::Fault::DivisionByZero);
    // The half added to the largest value leaves the range: refused, not wrapped.
    QCOMPARE(RupeeRound(Decimal::fromRaw(Decimal::MaxRaw)).fault(), Decimal::Fault::Overflow);
}

void TstInvoiceMath::invoicedQty_data()
{
    QTest::addColumn<bool>("asPerRejections");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("billed");
    // The test bills with 2 rejected and 1 reworked throughout, so 10 - 2 - 1 = 7 here.
    QTest::newRow("net of rejected and reworked") << true << "10" << "7";
    QTest::newRow("as delivered") << false << "10" << "10";
    QTest::newRow("to two decimals") << false << "10.005" << "10.01";
    // The subtraction leaves 7.125, whose half goes up to 7.13.
    QTest::newRow("net, to two decimals") << true << "10.125" << "7.13";
}

void TstInvoiceMath::invoicedQty()
{
    QFETCH(bool, asPerRejections);
    QFETCH(QString, qty);
    QFETCH(QString, billed);
    // The namespace is spelled out because inside this class the bare name finds the test slot,
    // which takes no arguments.
    QCOMPARE(velto::invoicedQty(parseNumber(qty), Decimal(2), Decimal(1), asPerRejections), parseNumber(billed));
}

void TstInvoiceMath::rupeeValueAtTheRateShown()
{
    // The rate is stored and shown to two decimals, and the value follows that rate.
    const RupeeValue v = rupeeValue(d("1000.00"), d("83.456"));
    // 83.456 becomes 83.46 before multiplying, so 1000 gives 83460; the unrounded rate would give
    // 83456.
    QCOMPARE(v.todayVal, d("83.46"));
    QCOMPARE(v.rupees, d("83460"));
    // At a rate of 1 the paise stay: the value in rupees is not rounded to whole rupees.
    QCOMPARE(rupeeValue(d("12.35"), Decimal(1)).rupees, d("12.35"));
}

void TstInvoiceMath::words_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("words");
    // The words keep the system's own spellings and blanks ("FOURTY", "TWELEVE").
    QTest::newRow("whole rupees") << "1148" << "ONE THOUSAND, ONE  HUNDRED, FOURTY EIGHT ONLY";
    QTest::newRow("paise") << "1147.5" << "ONE THOUSAND, ONE  HUNDRED, FOURTY SEVEN AND PAISE FIFTY  ONLY";
    QTest::newRow("paise alone") << "0.05" << " AND PAISE FIVE ONLY";
    // The fraction is 99.5 paise, which rounds to 100 and has to carry into the rupees, turning
    // TEN into ELEVEN.
    QTest::newRow("a fraction of .995 is the next rupee, not a hundred paise") << "10.995" << "ELEVEN  ONLY";
    QTest::newRow("a fraction past paise rounds to paise") << "10.124" << "TEN  AND PAISE TWELEVE  ONLY";
    QTest::newRow("out of range: nothing") << "" << "";
}

void TstInvoiceMath::words()
{
    QFETCH(QString, total);
    QFETCH(QString, words);
    // An empty total stands for a faulted amount and is never parsed; such an amount must give
    // empty words.
    const Decimal t = total.isEmpty() ? Decimal::invalid(Decimal::Fault::Overflow) : parseNumber(total);
    QCOMPARE(invoiceAmountWords(t), words);
}

QTEST_GUILESS_MAIN(TstInvoiceMath)
#include "tst_invoicemath.moc"
