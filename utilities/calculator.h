#pragma once
// The desk calculator's keys and display. Operators work strictly left to right
// without precedence, as on a pocket calculator; the state keeps the names the
// calculator window has always used, so its behaviour reads against its keys.
#include <QString>

namespace velto::utilities {

class Calculator {
public:
    Calculator();

    // The text of the display: a number being typed keeps its trailing point
    // ("12."), a result is the plain text of a double ("20", "0.5").
    const QString& display() const { return m_display; }

    void digit(int d);
    void decimalPoint();
    // "+", "-", "*", "/" or "=". Returns false when it refused a division by zero
    // (the caller tells the user; the first operand is kept and shown).
    bool operatorKey(QChar op);
    void percent();
    void clear();       // C
    void clearEntry();  // CE

    // The state, by the names the window has always used.
    QString FirstOperand;
    QString SecondOperand;
    bool DecimalEntered = false;
    int OperandCount = 0;
    QString LastKeyKind;      // "NONE", "NUMS", "NEG", "OPS", "Ops" (percent) or "CE"
    QString PendingOperator;  // " ", "+", "-", "*", "/", "=" or "%"

    static QString divideByZeroText() { return QStringLiteral("Can't divide by Zero"); }

private:
    void reset();
    QString m_display;
};

} // namespace velto::utilities
