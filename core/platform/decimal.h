#pragma once
// Exact decimal numbers for money and quantities: a 64-bit integer of millionths,
// so intermediate results such as a tax of 166.05125 stay exact. Rounding happens
// only where the system rounds (paise, three decimals, whole rupees), half up
// (halves move away from zero).
#include <QString>
#include <QVariant>
#include <cstdint>

namespace velto {

class Decimal {
public:
    static constexpr int Places = 6;
    static constexpr qint64 Scale = 1000000;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_raw(qint64(v) * Scale) {}
    constexpr Decimal(qint64 v) : m_raw(v * Scale) {}

    static constexpr Decimal fromRaw(qint64 raw) { Decimal d; d.m_raw = raw; return d; }
    // Nearest decimal of six places to a stored double.
    static Decimal fromDouble(double v);
    // Parses "123", "-4.5", "1,23,456.789" (grouping commas allowed); *ok false otherwise.
    static Decimal fromString(const QString& text, bool* ok = nullptr);
    // From a database value (number or numeric text); null and empty give 0.
    static Decimal fromVariant(const QVariant& v);

    qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    QVariant toVariant() const { return toDouble(); }
    // Fixed number of places after rounding half up ("12.50" for places 2).
    QString toString(int places) const;
    // Shortest text: no trailing zeros ("12.5", "3").
    QString toPlainString() const;

    Decimal rounded(int places) const;
    Decimal money() const { return rounded(2); }
    Decimal qty() const { return rounded(3); }
    Decimal wholeRupees() const { return rounded(0); }
    Decimal truncated() const { return fromRaw(m_raw / Scale * Scale); }
    Decimal abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }
    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }

    Decimal operator-() const { return fromRaw(-m_raw); }
    Decimal operator+(Decimal o) const { return fromRaw(m_raw + o.m_raw); }
    Decimal operator-(Decimal o) const { return fromRaw(m_raw - o.m_raw); }
    Decimal operator*(Decimal o) const;
    // Division rounds half up at the sixth place; division by zero gives 0.
    Decimal operator/(Decimal o) const;
    Decimal& operator+=(Decimal o) { m_raw += o.m_raw; return *this; }
    Decimal& operator-=(Decimal o) { m_raw -= o.m_raw; return *this; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }
    auto operator<=>(const Decimal&) const = default;
    bool operator==(const Decimal&) const = default;

private:
    qint64 m_raw = 0;
};

using Money = Decimal;
using Quantity = Decimal;

// The shared rounding of the system: half up at the given number of places.
inline Decimal roundHalfUp(Decimal v, int places) { return v.rounded(places); }
inline double roundMoney(double v) { return Decimal::fromDouble(v).money().toDouble(); }
inline double roundQty(double v) { return Decimal::fromDouble(v).qty().toDouble(); }

} // namespace velto
