#include "core/platform/decimal.h"

#include <cmath>

namespace velto {

namespace {
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b rounded half away from zero.
qint64 divRound(__int128 a, __int128 b)
{
    if (b == 0)
        return 0;
    bool neg = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    __int128 q = a / b, r = a % b;
    if (r * 2 >= b)
        ++q;
    return qint64(neg ? -q : q);
}
} // namespace

Decimal Decimal::fromDouble(double v)
{
    if (!std::isfinite(v))
        return Decimal();
    return fromRaw(qint64(std::llround(v * double(Scale))));
}

Decimal Decimal::fromString(const QString& text, bool* ok)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool good = false;
    Decimal out;
    if (!t.isEmpty()) {
        bool neg = false;
        int i = 0;
        if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
            neg = t[0] == QLatin1Char('-');
            i = 1;
        }
        __int128 intPart = 0, frac = 0;
        int fracDigits = 0, digits = 0;
        bool dot = false, bad = false;
        int roundDigit = -1;
        for (; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('.')) {
                if (dot) { bad = true; break; }
                dot = true;
            } else if (c.isDigit()) {
                ++digits;
                if (!dot) {
                    intPart = intPart * 10 + c.digitValue();
                    if (intPart > __int128(Scale) * 100000000000000LL) { bad = true; break; }
                } else if (fracDigits < Places) {
                    frac = frac * 10 + c.digitValue();
                    ++fracDigits;
                } else if (roundDigit < 0) {
                    roundDigit = c.digitValue();
                }
            } else {
                bad = true;
                break;
            }
        }
        if (!bad && digits > 0) {
            while (fracDigits < Places) { frac *= 10; ++fracDigits; }
            __int128 raw = intPart * Scale + frac;
            if (roundDigit >= 5)
                ++raw;
            out = fromRaw(qint64(neg ? -raw : raw));
            good = true;
        }
    }
    if (ok)
        *ok = good;
    return good ? out : Decimal();
}

Decimal Decimal::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return Decimal(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    default:
        return fromString(v.toString());
    }
}

Decimal Decimal::rounded(int places) const
{
    if (places >= Places)
        return *this;
    const qint64 unit = pow10(Places - places);
    return fromRaw(divRound(m_raw, unit) * unit);
}

QString Decimal::toString(int places) const
{
    const Decimal r = rounded(places);
    qint64 a = r.m_raw < 0 ? -r.m_raw : r.m_raw;
    QString s = QString::number(a / Scale);
    if (places > 0) {
        QString frac = QStringLiteral("%1").arg(a % Scale, Places, 10, QLatin1Char('0'));
        s += QLatin1Char('.') + frac.left(places);
        if (places > Places)
            s += QString(places - Places, QLatin1Char('0'));
    }
    if (r.m_raw < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString Decimal::toPlainString() const
{
    QString s = toString(Places);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

Decimal Decimal::operator*(Decimal o) const
{
    return fromRaw(divRound(__int128(m_raw) * o.m_raw, Scale));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.m_raw == 0)
        return Decimal();
    return fromRaw(divRound(__int128(m_raw) * Scale, o.m_raw));
}

} // namespace velto
