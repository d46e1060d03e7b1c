// The desk calculator driven key by key: each case is a key sequence and what
// the display shows after it ("E" is CE, "C" is C, "~" a refused division).
#include "utilities/calculator.h"

#include <QTest>

using velto::utilities::Calculator;

// Each data row is a key sequence pressed on a new Calculator, and the final display and the
// number of refused operators are compared with the row. Two further tests look at what a row
// cannot show: the display after each single key, and the public fields that C leaves behind.
class tst_Calculator : public QObject {
    Q_OBJECT

    // Presses the keys; returns the displays after each key, and counts refusals.
    static QStringList press(Calculator& c, const QString& keys, int* refused = nullptr)
    {
        QStringList shown;
        for (int i = 0; i < keys.size(); ++i) {
            const QChar k = keys[i];
            // What no earlier branch takes goes to operatorKey, "=" included. The null check on
            // refused comes last in that condition, so the operator is still pressed when the
            // caller wants no count.
            if (k.isDigit())
                c.digit(k.digitValue());
            else if (k == QLatin1Char('.'))
                c.decimalPoint();
            else if (k == QLatin1Char('%'))
                c.percent();
            else if (k == QLatin1Char('C'))
                c.clear();
            else if (k == QLatin1Char('E'))
                c.clearEntry();
            else if (k != QLatin1Char(' ') && !c.operatorKey(k) && refused)
                ++*refused;
            if (k != QLatin1Char(' '))
                shown << c.display();
        }
        return shown;
    }

private slots:
    void sequences_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("refusals");
        QTest::newRow("fresh") << "" << "0." << 0;
        QTest::newRow("typed number keeps its point") << "12" << "12." << 0;
        QTest::newRow("decimal typed") << "1.5" << "1.5" << 0;
        QTest::newRow("a second point changes nothing") << "1.5.2" << "1.52" << 0;
        // No precedence: 2+3 gives 5 first, then 5*4 gives 20, not 14.
        QTest::newRow("left to right") << "2+3*4=" << "20" << 0;
        QTest::newRow("replaced operator") << "3+*4=" << "12" << 0;
        QTest::newRow("= once only") << "5+3==" << "8" << 0;
        // The 4 starts a new number, and "=" with no operator waiting leaves it as typed, point
        // included; a computed result such as 8 shows no point.
        QTest::newRow("= again after a number") << "5+3=4=" << "4." << 0;
        QTest::newRow("number after = starts anew") << "5+3=2*3=" << "6" << 0;
        QTest::newRow("operator after = continues") << "5+3=*2=" << "16" << 0;
        QTest::newRow("fraction result") << "1/2=" << "0.5" << 0;
        QTest::newRow("percent of a product") << "200*10%=" << "20" << 0;
        // The percent overrides the plus: 200*10/100 is 20, not 220.
        QTest::newRow("percent after plus multiplies") << "200+10%=" << "20" << 0;
        QTest::newRow("negative first number") << "-5+3=" << "-2" << 0;
        // A minus right after an operator is the sign of the next number, 5+(-3); in the next row,
        // after "=", it subtracts, 5-3.
        QTest::newRow("negative second number") << "5+-3=" << "2" << 0;
        QTest::newRow("minus after =") << "5=-3=" << "2" << 0;
        QTest::newRow("division by zero keeps the first") << "7/0=" << "7." << 1;
        QTest::newRow("ready after division by zero") << "7/0=2*3=" << "6" << 1;
        QTest::newRow("clear entry") << "5+3E4=" << "9" << 0;
        QTest::newRow("two percents block") << "200*10%%=" << "0.001" << 0;
        // Blocked operators are not counted as refusals, so the display keeps the last 5 typed and
        // the count stays 0.
        QTest::newRow("blocked operators stay blocked") << "200*10%%=5+5=" << "5." << 0;
        QTest::newRow("C unblocks") << "200*10%%C5+5=" << "10" << 0;
        QTest::newRow("point first numbers") << "1.5+.5=" << "2" << 0;
        QTest::newRow("lone minus operand counts as 0") << "5+-*2=" << "-2" << 0;
        QTest::newRow("lone minus percent") << "5+-%" << "0" << 0;
        // In floating point 0*-3 is negative zero, which must not show as "-0".
        QTest::newRow("zero result is not negative") << "0*-3=" << "0" << 0;
        QTest::newRow("negative decimal") << "-.5*2=" << "-1" << 0;
        QTest::newRow("fifteen digits") << "1/3=" << "0.333333333333333" << 0;
        QTest::newRow("C then a number") << "9+9=C7" << "7." << 0;
    }
    void sequences()
    {
        QFETCH(QString, keys);
        QFETCH(QString, display);
        QFETCH(int, refusals);
        // New for each row, so a blocked state cannot carry over.
        Calculator c;
        int refused = 0;
        press(c, keys, &refused);
        QCOMPARE(c.display(), display);
        QCOMPARE(refused, refusals);
    }

    void typingShowsTheSign()
    {
        Calculator c;
        const QStringList shown = press(c, QStringLiteral("-5"));
        QCOMPARE(shown, (QStringList{"-0.", "-5."}));
    }

    void clearResetsTheState()
    {
        Calculator c;
        // Fills both operands and the operator before C, so that the checks below cannot pass on
        // untouched fields.
        press(c, QStringLiteral("4+6%C"));
        QCOMPARE(c.FirstOperand, QStringLiteral("0"));
        QCOMPARE(c.SecondOperand, QStringLiteral("0"));
        QCOMPARE(c.OperandCount, 0);
        QCOMPARE(c.LastKeyKind, QStringLiteral("NONE"));
        QCOMPARE(c.PendingOperator, QStringLiteral(" "));
        QVERIFY(!c.DecimalEntered);
    }
};

// Runs without an application object, so Calculator must not come to need one.
QTEST_APPLESS_MAIN(tst_Calculator)
#include "tst_calculator.moc"
