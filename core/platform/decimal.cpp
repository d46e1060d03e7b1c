/*
 * Does the arithmetic, conversion and formatting of decimals held as whole millionths. Sums,
 * products, quotients and rounded() are worked out in 128 bits and pass through fromWide, which
 * turns a result outside the 64-bit range into an Overflow fault. An invalid operand is handed on
 * as the result, so the first fault of a computation survives to its end. Text output goes through
 * rounded() first, and doubles that are not plain binary fractions are read through their shortest
 * text.
 */
#include "core/platform/decimal.h"
#include "core/platform/textnumber.h"

#include <QLocale>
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

// a / b rounded half away from zero (b != 0).
__int128 divRound(__int128 a, __int128 b)
{
    // The signs are taken off first, so one test moves halves away from zero: -5 / 2 has quotient
    // 2 and remainder 1, which becomes 3 and then -3.
    const bool neg = (a < 0) != (b < 0);
    if (a < 0) a = -a;
    if (b < 0) b = -b;
    __int128 q = a / b;
    const __int128 r = a % b;
    if (r * 2 >= b)
        ++q;
    return neg ? -q : q;
}

Decimal fromWide(__int128 raw)
{
    // The range is tested before the cast, which would otherwise silently drop the high bits.
    if (raw > Decimal::MaxRaw || raw < -__int128(Decimal::MaxRaw))
        return Decimal::invalid(Decimal::Fault::Overflow);
    return Decimal::fromRaw(qint64(raw));
}

// The first operand's fault, else the second's.
Decimal faultOf(const Decimal& a, const Decimal& b) { return a.isValid() ? b : a; }
} // namespace

Decimal Decimal::fromDouble(double v)
{
    if (std::isnan(v))
        return invalid(Fault::NotANumber);
    // The bound is 2^63 millionths. It must be tested before the cast to qint64 below, because
    // converting a double outside the integer's range is undefined.
    if (!std::isfinite(v) || std::abs(v) >= 9223372036854.775808)
        return invalid(Fault::Overflow);
    // A whole number or a multiple of 1/64 (quantities such as 2, 0.5 or 1.25: most
    // stored figures) is exactly its decimal of at most six places: scaled at once.
    const double sixtyFourths = v * 64;
    // For 1.25 this is 80, and 80 * 15625 gives 1250000 millionths.
    if (sixtyFourths == std::trunc(sixtyFourths))
        return fromRaw(qint64(sixtyFourths) * (Scale / 64));
    // Otherwise the shortest text that reads back as the same double is the decimal
    // that was written (123456789012.1, 0.3 for 0.30000000000000004); scaling the
    // double instead would lose digits past its 53 bits.
    return parseNumber(QString::number(v, 'f', QLocale::FloatingPointShortest));
}

Decimal Decimal::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return Decimal(qint64(v.toLongLong()));
    case QMetaType::ULongLong:
        // The limit is tested while the value is still unsigned, since a cast made first could
        // turn it negative.
        return v.toULongLong() > quint64(MaxWhole) ? invalid(Fault::Overflow) : Decimal(qint64(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(v.toDouble());
    default:
        return parseNumber(v.toString());
    }
}

QString Decimal::refusal() const
{
    switch (m_fault) {
    case Fault::None: return QString();
    case Fault::Overflow: return QStringLiteral("The number is too large.");
    case Fault::DivisionByZero: return QStringLiteral("A number was divided by zero.");
    case Fault::NotANumber: return QStringLiteral("The text is not a number.");
    }
    return QString();
}

QString Decimal::firstRefusal(std::initializer_list<Decimal> values)
{
    for (const Decimal& d : values)
        if (!d.isValid())
            return d.refusal();
    return QString();
}

double Decimal::toDouble() const
{
    if (!isValid())
        return std::numeric_limits<double>::quiet_NaN();
    // Below 2^53 the raw value is an exact double and one division rounds to the
    // nearest double; above, the text is converted, which rounds once as well.
    constexpr qint64 Exact = qint64(1) << 53;
    if (m_raw < Exact && m_raw > -Exact)
        return double(m_raw) / double(Scale);
    return toString(Places).toDouble();
}

QVariant Decimal::toVariant() const
{
    return isValid() ? QVariant(toDouble()) : QVariant();
}

Decimal Decimal::rounded(int places) const
{
    if (!isValid() || places >= Places)
        return *this;
    // For two places the unit is 10^4 millionths; a negative number of places counts as 0.
    const qint64 unit = pow10(Places - std::max(0, places));
    return fromWide(divRound(m_raw, unit) * unit);
}

Decimal roundHalfEven(Decimal v, int places)
{
    if (!v.isValid() || places >= Decimal::Places)
        return v;
    const qint64 unit = pow10(Decimal::Places - std::max(0, places));
    const qint64 raw = v.raw();
    const qint64 a = raw < 0 ? -raw : raw;
    qint64 q = a / unit;
    const qint64 r = a % unit;
    // A tie moves up only from an odd quotient: at two places 2.345 has q = 234 and r = 5000 of
    // 10000 and stays 2.34, while 2.355 has q = 235 and becomes 2.36.
    if (r * 2 > unit || (r * 2 == unit && (q % 2) == 1))
        ++q;
    return Decimal::fromRaw((raw < 0 ? -q : q) * unit);
}

QString Decimal::toString(int places) const
{
    const Decimal r = rounded(places);
    if (!r.isValid())
        return QString();
    const quint64 a = r.m_raw < 0 ? quint64(-r.m_raw) : quint64(r.m_raw);
    QString s = QString::number(a / Scale);
    if (places > 0) {
        // Padding to six digits keeps leading zeros: 50000 millionths become "050000", so 3.05
        // does not print as 3.5. The value is rounded already, so left() cuts off nothing but
        // zeros.
        const QString frac = QStringLiteral("%1").arg(a % Scale, Places, 10, QLatin1Char('0'));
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
    // The point stops the stripping, so "10.000000" becomes "10" and not "1". An invalid value
    // gives an empty text, which has no point and passes through unchanged.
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

Decimal Decimal::operator+(Decimal o) const
{
    if (!isValid() || !o.isValid())
        return faultOf(*this, o);
    return fromWide(__int128(m_raw) + o.m_raw);
}

Decimal Decimal::operator-(Decimal o) const
{
    if (!isValid() || !o.isValid())
        return faultOf(*this, o);
    return fromWide(__int128(m_raw) - o.m_raw);
}

Decimal Decimal::operator*(Decimal o) const
{
    if (!isValid() || !o.isValid())
        return faultOf(*this, o);
    // The product of two raw values is scaled twice, so one Scale is divided out: 1.5 * 2 is
    // 1500000 * 2000000 / 1000000 = 3000000. The product needs 128 bits even when the result fits
    // in 64.
    return fromWide(divRound(__int128(m_raw) * o.m_raw, Scale));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (!isValid() || !o.isValid())
        return faultOf(*this, o);
    if (o.m_raw == 0)
        return invalid(Fault::DivisionByZero);
    // Scaling the dividend first keeps six places in the quotient: 1 / 3 is 10^12 / 3000000,
    // rounded to 333333 millionths.
    return fromWide(divRound(__int128(m_raw) * Scale, o.m_raw));
}

} // namespace velto
