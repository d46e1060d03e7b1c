/*
 * Works as a small state machine: each key changes the display text, and the kind of the last key
 * decides whether the next digit extends the number or starts a new one. An operator key first
 * counts a just typed number as an operand, and once two are there it applies the operator
 * remembered from before, not the one pressed. The result becomes the first operand, which gives
 * the strict left-to-right order.
 */
#include "utilities/calculator.h"

#include "utilities/desknumbers.h"

namespace velto::utilities {

namespace {

const QString CalcPoint = QStringLiteral(".");

// An operand as a number. A lone "-" (the minus that begins a number, before
// its first digit) has no number yet and counts as 0.
double operandValue(const QString& text) { return leadingValue(text); }

} // namespace

Calculator::Calculator() { reset(); }

void Calculator::reset()
{
    m_display = QStringLiteral("0.");
    DecimalEntered = false;
    OperandCount = 0;
    LastKeyKind = QStringLiteral("NONE");
    PendingOperator = QStringLiteral(" ");
}

void Calculator::clear()
{
    reset();
    FirstOperand = QStringLiteral("0");
    SecondOperand = QStringLiteral("0");
}

// Operands, their count and the pending operator stay, so 2 + 3 CE 4 = gives 6.
void Calculator::clearEntry()
{
    m_display = QStringLiteral("0.");
    DecimalEntered = false;
    LastKeyKind = QStringLiteral("CE");
}

// Before a decimal point is pressed, digits go in front of the trailing point: 1 then 2 turns "."
// into "1." and then "12.". After a minus key the sign is put back, because the display was just
// started afresh.
void Calculator::digit(int d)
{
    if (LastKeyKind != QLatin1String("NUMS")) {
        m_display = CalcPoint;
        DecimalEntered = false;
    }
    const QString digitText = QString::number(d);
    if (DecimalEntered) {
        m_display += digitText;
    } else {
        const qsizetype at = m_display.indexOf(CalcPoint);
        m_display = (at < 0 ? m_display : m_display.left(at)) + digitText + CalcPoint;
    }
    if (LastKeyKind == QLatin1String("NEG"))
        m_display.prepend(QLatin1Char('-'));
    LastKeyKind = QStringLiteral("NUMS");
}

void Calculator::decimalPoint()
{
    if (LastKeyKind == QLatin1String("NEG"))
        m_display = QStringLiteral("-0.");
    else if (LastKeyKind != QLatin1String("NUMS"))
        m_display = QStringLiteral("0.");
    DecimalEntered = true;
    LastKeyKind = QStringLiteral("NUMS");
}

bool Calculator::operatorKey(QChar op)
{
    bool refused = false;
    if (LastKeyKind == QLatin1String("NUMS"))
        ++OperandCount;
    if (OperandCount == 0) {
        if (op == QLatin1Char('-') && LastKeyKind != QLatin1String("NEG")) {
            m_display.prepend(QLatin1Char('-'));
            LastKeyKind = QStringLiteral("NEG");
        }
    } else if (OperandCount == 1) {
        FirstOperand = m_display;
        // A minus right after another operator begins a negative second operand: in 2 * - 3 = the
        // "*" stays pending and the result is -6.
        if (op == QLatin1Char('-') && LastKeyKind != QLatin1String("NUMS") && PendingOperator != QLatin1String("=")) {
            m_display = QStringLiteral("-");
            LastKeyKind = QStringLiteral("NEG");
        }
    } else if (OperandCount == 2) {
        SecondOperand = m_display;
        const double a = operandValue(FirstOperand);
        const double b = operandValue(SecondOperand);
        const QChar pending = PendingOperator.isEmpty() ? QLatin1Char(' ') : PendingOperator[0];
        switch (pending.unicode()) {
        case '+': FirstOperand = doubleText(a + b); break;
        case '-': FirstOperand = doubleText(a - b); break;
        case '*':
        case '%': FirstOperand = doubleText(a * b); break;
        case '/':
            if (b == 0.0)
                refused = true;
            else
                FirstOperand = doubleText(a / b);
            break;
        // A number typed after "=" starts a new calculation and replaces the old result.
        case '=': FirstOperand = SecondOperand; break;
        default: break;
        }
        m_display = FirstOperand;
        OperandCount = 1;
    }
    if (LastKeyKind != QLatin1String("NEG")) {
        LastKeyKind = QStringLiteral("OPS");
        PendingOperator = QString(op);
    }
    return !refused;
}

void Calculator::percent()
{
    // In 200 * 50 % the display becomes 0.5 and counts as the second operand; the next operator
    // then multiplies 200 by 0.5, giving 100.
    m_display = doubleText(operandValue(m_display) / 100.0);
    LastKeyKind = QStringLiteral("Ops");
    PendingOperator = QStringLiteral("%");
    ++OperandCount;
    DecimalEntered = true;
}

} // namespace velto::utilities
