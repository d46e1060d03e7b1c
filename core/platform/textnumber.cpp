#include "core/platform/textnumber.h"

namespace velto {

Decimal textValue(const QString& text)
{
    QString digits;
    bool sign = false, point = false, any = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (!sign && !any && !point && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            sign = true;
            digits += c;
            continue;
        }
        if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
            continue;
        }
        if (c.isDigit() && c.unicode() < 128) {
            any = true;
            digits += c;
            continue;
        }
        break;
    }
    if (!any)
        return Decimal();
    bool ok = false;
    const Decimal d = Decimal::fromString(digits, &ok);
    return ok ? d : Decimal();
}

} // namespace velto
