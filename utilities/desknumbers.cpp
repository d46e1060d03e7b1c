/*
 * Turns typed text into a double and a double back into text. Input that yields no finite number
 * becomes 0 rather than an error.
 */
#include "utilities/desknumbers.h"

#include <cmath>

namespace velto::utilities {

double leadingValue(const QString& text)
{
    QString t;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            t += c;
    qsizetype i = 0;
    const qsizetype n = t.size();
    auto digit = [&](qsizetype k) { return k < n && t[k] >= QLatin1Char('0') && t[k] <= QLatin1Char('9'); };
    QString number;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        number += t[i++];
    bool any = false;
    for (; digit(i); ++i, any = true)
        number += t[i];
    if (i < n && t[i] == QLatin1Char('.')) {
        number += t[i++];
        for (; digit(i); ++i, any = true)
            number += t[i];
    }
    if (!any)
        return 0.0;
    // The exponent counts only when digits follow it ("5E" is 5).
    if (i < n && QStringLiteral("eEdD").contains(t[i])) {
        qsizetype k = i + 1;
        QString exponent = QStringLiteral("e");
        if (k < n && (t[k] == QLatin1Char('-') || t[k] == QLatin1Char('+')))
            exponent += t[k++];
        if (digit(k)) {
            for (; digit(k); ++k)
                exponent += t[k];
            number += exponent;
        }
    }
    bool ok = false;
    const double v = number.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString doubleText(double value)
{
    // Negative zero compares equal to 0.0, so it leaves here before the formatter could give it a
    // minus sign.
    if (value == 0.0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

} // namespace velto::utilities
