// Exact numbers: the decimal type's range, overflow and division by zero, the one
// parser of typed numbers, and the paste rule of number boxes.
#include "core/platform/decimal.h"
#include "core/platform/textnumber.h"
#include "core/print/printdoc.h"
#include "core/ui/keyfilter.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>
#include <cmath>
#include <limits>

using namespace velto;

namespace {
// "12.5", or the fault: "NaN" (not a number), "overflow", "div0".
QString shown(const Decimal& d)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a fault is added.
    switch (d.fault()) {
    case Decimal::Fault::None: return d.toPlainString();
    case Decimal::Fault::Overflow: return QStringLiteral("overflow");
    case Decimal::Fault::DivisionByZero: return QStringLiteral("div0");
    case Decimal::Fault::NotANumber: return QStringLiteral("NaN");
    }
    // Reached only when fault() returns something outside the four cases. The expected texts in
    // these tests are never empty, so such a value fails the comparison.
    return QString();
}

// The decimal counts millionths in a qint64, so this is 9 x 10^18 raw against a maximum of about
// 9.22 x 10^18. One more unit still fits, while doubling it overflows.
const Decimal Big = Decimal(qint64(9000000000000));  // 9 x 10^12, near the top of the range
} // namespace

// Qt Test runs the private slots in declaration order and pairs each test with the slot of the
// same name plus _data, wherever that is declared. A renamed test must therefore take its _data
// slot along, or its QFETCH calls find no columns.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void parser_data();
    void parser();
    void overflowInOperations();
    void divisionByZero();
    void invalidStaysInvalid();
    void fromStoredDouble_data();
    void fromStoredDouble();
    void storedDoubleIsItsShortestText();
    void printRefusesAnInvalidNumber();
    void pasteIntoNumberBox_data();
    void halfToEven_data();
    void halfToEven();
    void pasteIntoNumberBox();
};

// Each row is a typed text, whether a blank is refused, and the result as shown() writes it. The
// order and types of the columns must match the values streamed into the rows and the QFETCH types
// in parser().
void TestNumbers::parser_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blankRefused");
    QTest::addColumn<QString>("expected");
    // blanks
    QTest::newRow("empty is 0") << "" << false << "0";
    QTest::newRow("blanks are 0") << "   " << false << "0";
    QTest::newRow("empty refused where a number must be given") << "" << true << "NaN";
    // plain numbers
    QTest::newRow("whole") << "12" << false << "12";
    QTest::newRow("blanks around") << " 12.50 " << false << "12.5";
    QTest::newRow("negative") << "-1500.25" << false << "-1500.25";
    QTest::newRow("plus sign") << "+7" << false << "7";
    QTest::newRow("trailing point") << "7." << false << "7";
    QTest::newRow("leading point") << ".5" << false << "0.5";
    // These are 18 digits, more than the 13 whole digits of the largest value. An overflow check
    // that merely counted digits would refuse this 12.
    QTest::newRow("leading zeros") << "000000000000000012" << false << "12";
    // Six places are kept. 0.0000005 is exactly half a millionth and goes up to 0.000001, while
    // 0.00000049 in the next row is 0.49 millionths and goes to 0.
    QTest::newRow("seventh place rounds half up") << "0.0000005" << false << "0.000001";
    QTest::newRow("seventh place below half") << "0.00000049" << false << "0";
    // grouping commas
    QTest::newRow("thousands") << "1,000" << false << "1000";
    QTest::newRow("millions") << "1,000,000.5" << false << "1000000.5";
    // Groups of two are accepted before a last group of three: 1 | 23 | 456.
    QTest::newRow("lakhs") << "1,23,456.789" << false << "123456.789";
    QTest::newRow("comma that does not group") << "1,2" << false << "NaN";
    // The last group has two digits instead of three, so the text is refused rather than read as
    // 1234 or 12.34.
    QTest::newRow("decimal comma") << "12,34" << false << "NaN";
    QTest::newRow("leading comma") << ",100" << false << "NaN";
    QTest::newRow("double comma") << "1,,000" << false << "NaN";
    QTest::newRow("comma after the point") << "1.000,5" << false << "NaN";
    // not numbers: the whole text counts, never its leading number
    QTest::newRow("blank inside") << "1 2" << false << "NaN";
    QTest::newRow("unit after") << "12 kg" << false << "NaN";
    QTest::newRow("percent") << "12.5%" << false << "NaN";
    QTest::newRow("letters") << "abc" << false << "NaN";
    QTest::newRow("second point") << "1.2.3" << false << "NaN";
    QTest::newRow("exponent") << "1e400" << false << "NaN";
    // 100000 would fit the range, so it is the notation that is refused, not the size. For the
    // same reason 1e400 above is NaN and not overflow.
    QTest::newRow("small exponent") << "1e5" << false << "NaN";
    QTest::newRow("sign alone") << "-" << false << "NaN";
    QTest::newRow("point alone") << "." << false << "NaN";
    QTest::newRow("two signs") << "--1" << false << "NaN";
    QTest::newRow("hexadecimal") << "0x10" << false << "NaN";
    // Arabic-Indic one and two. QChar::isDigit() accepts them, so the parser has to test for 0 to
    // 9 itself.
    QTest::newRow("other digits") << QString::fromUtf8("\u0661\u0662") << false << "NaN";
    // the range
    QTest::newRow("largest") << "9223372036854.775807" << false << "9223372036854.775807";
    QTest::newRow("most negative") << "-9223372036854.775807" << false << "-9223372036854.775807";
    QTest::newRow("one millionth beyond") << "9223372036854.775808" << false << "overflow";
    // The seventh place rounds ...775807 up to ...775808, so the range has to be checked after
    // rounding, not only on the digits as typed.
    QTest::newRow("rounding past the top") << "9223372036854.7758075" << false << "overflow";
    QTest::newRow("ten to the thirteenth") << "10000000000000" << false << "overflow";
    QTest::newRow("negative beyond") << "-10000000000000" << false << "overflow";
    // This exceeds even an unsigned 64-bit integer before scaling to millionths, so overflow must
    // be noticed while the digits are being gathered.
    QTest::newRow("twenty digits") << "99999999999999999999" << false << "overflow";
}

void TestNumbers::parser()
{
    QFETCH(QString, text);
    QFETCH(bool, blankRefused);
    QFETCH(QString, expected);
    QCOMPARE(shown(parseNumber(text, blankRefused ? Blank::Refused : Blank::Zero)), expected);
}

void TestNumbers::overflowInOperations()
{
    QCOMPARE(shown(Decimal(qint64(9223372036854))), QStringLiteral("9223372036854"));
    // 9223372036855 x 10^6 is above the qint64 maximum of 9223372036854775807, while the whole
    // number one lower, tested above, is still below it.
    QCOMPARE(shown(Decimal(qint64(9223372036855))), QStringLiteral("overflow"));
    QCOMPARE(shown(Big + Big), QStringLiteral("overflow"));
    QCOMPARE(shown(-Big - Big), QStringLiteral("overflow"));
    QCOMPARE(shown(Big - -Big), QStringLiteral("overflow"));
    QCOMPARE(shown(Big + Decimal(1)), QStringLiteral("9000000000001"));
    // 10^7 x 10^7 = 10^14: a product that used to wrap to a wrong amount
    QCOMPARE(shown(Decimal(10000000) * Decimal(10000000)), QStringLiteral("overflow"));
    // The result fits although the raw factors, 3 x 10^12 each, multiply to 9 x 10^24. The product
    // needs more than 64 bits until it is scaled back.
    QCOMPARE(shown(Decimal(3000000) * Decimal(3000000)), QStringLiteral("9000000000000"));
    QCOMPARE(shown(Big / parseNumber("0.5")), QStringLiteral("overflow"));
    Decimal sum = Big;
    sum += Big;
    QCOMPARE(shown(sum), QStringLiteral("overflow"));
    // rounding up at the very top leaves the range
    QCOMPARE(shown(Decimal::fromRaw(Decimal::MaxRaw).wholeRupees()), QStringLiteral("overflow"));
    QCOMPARE(shown(-Decimal::fromRaw(Decimal::MaxRaw)), QStringLiteral("-9223372036854.775807"));
    // The smallest qint64 has no positive counterpart, so it is kept out of the range. That makes
    // the range symmetric, and negating a valid number cannot overflow.
    QCOMPARE(shown(Decimal::fromRaw(std::numeric_limits<qint64>::min())), QStringLiteral("overflow"));
    QCOMPARE((Big + Big).refusal(), QStringLiteral("The number is too large."));
}

void TestNumbers::divisionByZero()
{
    const Decimal q = Decimal(5) / Decimal(0);
    QVERIFY(!q.isValid());
    QCOMPARE(q.fault(), Decimal::Fault::DivisionByZero);
    QCOMPARE(q.refusal(), QStringLiteral("A number was divided by zero."));
    // Zero divided by zero reports the division too, not NaN.
    QCOMPARE(shown(Decimal(0) / parseNumber("0.000")), QStringLiteral("div0"));
    Decimal d = Decimal(1);
    d /= Decimal();
    QCOMPARE(shown(d), QStringLiteral("div0"));
    QCOMPARE(shown(Decimal(10) / Decimal(4)), QStringLiteral("2.5"));
}

// Once a step fails, the whole computation reports it: nothing turns it back into a
// number, and it never compares or converts as one.
void TestNumbers::invalidStaysInvalid()
{
    const Decimal bad = Decimal(1) / Decimal(0);
    // Multiplying by zero must not shortcut to 0, which would hide the failed step.
    QCOMPARE(shown(bad * Decimal(0)), QStringLiteral("div0"));
    QCOMPARE(shown((bad + Decimal(1)).money()), QStringLiteral("div0"));
    QCOMPARE(shown(Decimal(2) - bad), QStringLiteral("div0"));
    QCOMPARE(shown((Big + Big) / Decimal(0)), QStringLiteral("overflow"));  // the first fault is kept
    QCOMPARE(shown(bad.abs().truncated()), QStringLiteral("div0"));
    // As with a floating-point NaN, an invalid number does not equal itself. Only isValid() or
    // fault() can detect it, never a comparison.
    QVERIFY(!(bad == bad));
    // Every comparison with an invalid number is false, so !(a < b) does not imply that a is at
    // least b.
    QVERIFY(!(bad < Decimal(1)) && !(bad > Decimal(1)) && !(bad == Decimal()));
    QVERIFY(!bad.isZero() && !bad.isNegative() && !bad.isWhole());
    QVERIFY(std::isnan(bad.toDouble()));
    // Decimal::fromVariant() reads an empty QVariant as 0, so check validity before a result
    // travels through a variant.
    QVERIFY(bad.toVariant().isNull());
    QCOMPARE(bad.toString(2), QString());
    // List order decides: the unreadable text stands before the division by zero, so its sentence
    // is returned. With no invalid entry the result is empty.
    QCOMPARE(Decimal::firstRefusal({Decimal(1), parseNumber("x"), bad}), QStringLiteral("The text is not a number."));
    QCOMPARE(Decimal::firstRefusal({Decimal(1), Decimal(2)}), QString());
}

void TestNumbers::fromStoredDouble_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");
    // The double is 0.30000000000000004, and the excess vanishes at six places.
    QTest::newRow("sum of tenths") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("money") << QVariant(-1500.5) << "-1500.5";
    QTest::newRow("large but held") << QVariant(9.2e12) << "9200000000000";
    QTest::newRow("all the digits a double holds") << QVariant(123456789012.125) << "123456789012.125";
    // The half is judged on the shortest text of the double, 0.1234565, so it rounds up whichever
    // side of the half the binary value lies on.
    QTest::newRow("seventh place rounds") << QVariant(0.1234565) << "0.123457";
    QTest::newRow("negative zero") << QVariant(-0.0) << "0";
    QTest::newRow("tiny") << QVariant(1e-300) << "0";
    QTest::newRow("9.3e12 is beyond the range") << QVariant(9.3e12) << "overflow";
    QTest::newRow("negative beyond") << QVariant(-1e13) << "overflow";
    QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << "overflow";
    QTest::newRow("not a number") << QVariant(std::numeric_limits<double>::quiet_NaN()) << "NaN";
    QTest::newRow("integer beyond") << QVariant(qint64(10000000000000)) << "overflow";
    // 2^63 turns negative when cast to qint64, so an unsigned value must be checked before any
    // signed conversion.
    QTest::newRow("unsigned beyond") << QVariant(quint64(1) << 63) << "overflow";
    QTest::newRow("numeric text") << QVariant(QStringLiteral("12.5")) << "12.5";
    QTest::newRow("text that is not a number") << QVariant(QStringLiteral("12abc")) << "NaN";
    QTest::newRow("null") << QVariant() << "0";
}

void TestNumbers::fromStoredDouble()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    const Decimal d = Decimal::fromVariant(stored);
    QCOMPARE(shown(d), expected);
    // and back: the nearest double of the decimal
    if (d.isValid())
        QCOMPARE(d.toDouble(), expected.toDouble());
}

// Whole numbers and multiples of 1/64 are scaled at once: the same decimal as the
// shortest text of the double gives, over the whole range.
void TestNumbers::storedDoubleIsItsShortestText()
{
    // 1/64 is 0.015625, exactly 15625 millionths, whereas 1/128 has a seventh place and must
    // round. The last value is exactly 4398046511103.99951171875, but its shortest text ends in
    // .9995. Scaling the exact value would give .999512, so it must not take the direct way.
    QList<double> values{0.0, -0.0, 0.5, -2.25, 0.015625, 1.0 / 128, 0.1, 0.3, 1e-7, 123456789012.125, 9223372036854.0,
                         -9223372036854.0, 9223372036854.75, 4503599627370495.5 / 1024};
    // For k = 2 this adds 0.03125 and 31250.09375, both multiples of 1/64, and 0.02, which has no
    // exact binary form.
    for (qint64 k = -2000; k <= 2000; k += 7)
        values << k / 64.0 << k * 1000003.0 / 64 << k / 100.0;
    for (const double v : values) {
        const Decimal fast = Decimal::fromDouble(v);
        // The 'f' format matters: 'g' would write 1e-7 with an exponent, which parseNumber()
        // refuses.
        const Decimal text = parseNumber(QString::number(v, 'f', QLocale::FloatingPointShortest));
        // Validity and raw values are compared separately because == is false between two invalid
        // numbers.
        QVERIFY2(fast.isValid() == text.isValid() && fast.raw() == text.raw(), qPrintable(QString::number(v, 'g', 17)));
    }
}

void TestNumbers::printRefusesAnInvalidNumber()
{
    print::Sheet s;
    s.setNumber("B5", parseNumber("1328.41") * parseNumber("0.125"));
    QCOMPARE(s.value("B5").toDouble(), 166.05125);
    QVERIFY_THROWS_EXCEPTION(print::PrintError, s.setNumber("B6", Decimal(1) / Decimal(0)));
    QVERIFY_THROWS_EXCEPTION(print::PrintError, s.setNumber(7, 2, Big * Big));
    // The refusal has to come before the cell is written, so a failed setNumber() leaves it empty.
    QVERIFY(!s.value("B6").isValid());
}

void TestNumbers::pasteIntoNumberBox_data()
{
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("byKey");  // Ctrl+V instead of the context menu's paste
    QTest::addColumn<QString>("after");
    QTest::newRow("exponent refused") << true << false << "" << "1e400" << false << "";
    // A paste is taken whole or not at all. Dropping just the letter would have turned this text
    // into 1400 behind the 5.
    QTest::newRow("exponent refused by key") << true << false << "5" << "1e400" << true << "5";
    QTest::newRow("number taken") << true << false << "" << "12.5" << false << "12.5";
    QTest::newRow("number taken by key") << true << false << "" << "12.5" << true << "12.5";
    QTest::newRow("digits added at the caret") << true << false << "12" << "34" << false << "1234";
    // ".3" is a number by itself. It is refused because the box would then hold 12.5.3, so the
    // check must consider the text already there.
    QTest::newRow("second point refused") << true << false << "12.5" << ".3" << false << "12.5";
    // Blanks around and grouping commas are accepted as in parseNumber(), but the box receives
    // only the plain digits.
    QTest::newRow("grouped number as plain digits") << true << false << "" << " 1,000 " << false << "1000";
    QTest::newRow("blank inside refused") << true << false << "" << "1 2" << false << "";
    QTest::newRow("unit refused") << true << false << "" << "12 kg" << false << "";
    QTest::newRow("minus refused in an amount box") << true << false << "" << "-5" << false << "";
    QTest::newRow("minus taken where allowed") << true << true << "" << "-5" << false << "-5";
    QTest::newRow("plus sign dropped") << true << false << "" << "+7" << false << "7";
    QTest::newRow("fraction refused in a whole-number box") << false << false << "" << "2.5" << false << "";
}

void TestNumbers::pasteIntoNumberBox()
{
    QFETCH(bool, point);
    QFETCH(bool, minus);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(bool, byKey);
    QFETCH(QString, after);
    QLineEdit box;
    KeyFilterOptions o;
    o.allowPoint = point;
    o.allowMinus = minus;
    DecimalKeyFilter::install(&box, o);
    box.show();
    box.setText(before);
    box.setFocus();
    // Puts the caret at the end with nothing selected, so the paste is appended to the text
    // instead of replacing it.
    box.end(false);
    QGuiApplication::clipboard()->setText(pasted);
    // Ctrl+V arrives as a key event, while paste() reaches the box without one. A filter that
    // looked only at keys would miss the second way.
    if (byKey)
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    else
        box.paste();
    QCOMPARE(box.text(), after);
}

// Each value is rounded by both rules. They differ only on an exact half whose last kept digit is
// even: 2.345 gives 2.34 or 2.35, but 2.355 gives 2.36 both ways.
void TestNumbers::halfToEven_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("even");
    QTest::addColumn<QString>("up");
    QTest::newRow("2.345") << "2.345" << 2 << "2.34" << "2.35";
    QTest::newRow("2.355") << "2.355" << 2 << "2.36" << "2.36";
    QTest::newRow("0.125") << "0.125" << 2 << "0.12" << "0.13";
    QTest::newRow("2.5") << "2.5" << 0 << "2" << "3";
    QTest::newRow("3.5") << "3.5" << 0 << "4" << "4";
    // Half up means away from zero for negatives: -3, not -2.
    QTest::newRow("-2.5") << "-2.5" << 0 << "-2" << "-3";
    QTest::newRow("-0.125") << "-0.125" << 2 << "-0.12" << "-0.13";
    QTest::newRow("above half") << "2.3451" << 2 << "2.35" << "2.35";
    QTest::newRow("exact") << "1.25" << 2 << "1.25" << "1.25";
    QTest::newRow("whole") << "7" << 0 << "7" << "7";
    QTest::newRow("six places kept") << "0.694116" << 6 << "0.694116" << "0.694116";
}

void TestNumbers::halfToEven()
{
    QFETCH(QString, value);
    QFETCH(int, places);
    QFETCH(QString, even);
    QFETCH(QString, up);
    // Parsed from text so that the half is exact; 2.345 has no exact double.
    const Decimal v = parseNumber(value);
    QCOMPARE(roundHalfEven(v, places).toPlainString(), even);
    QCOMPARE(roundHalfUp(v, places).toPlainString(), up);
    QVERIFY(!roundHalfEven(Decimal::invalid(), 2).isValid());
}

// QLineEdit and the clipboard need an application object, which this macro creates before running
// the tests.
QTEST_MAIN(TestNumbers)
#include "tst_numbers.moc"
