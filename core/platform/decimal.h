#pragma once
// Exact decimal numbers for money and quantities: a 64-bit integer of millionths,
// so intermediate results such as a tax of 166.05125 stay exact. Rounding happens
// only where the system rounds (paise, three decimals, whole rupees), half up
// (halves move away from zero).
//
// The range is about +-9.2 x 10^12 (the 64-bit integer of millionths). Nothing
// wraps: a value that leaves the range, a division by zero or a text that is not
// a number gives an invalid decimal, and every operation with an invalid operand
// stays invalid, so a whole computation is checked once, at its end:
//
//   const Decimal amount = qty * rate - discount;
//   if (!amount.isValid()) { msgStop(amount.refusal(), title); return false; }
//
// An invalid decimal never compares equal, less or greater (like a NaN), reads 0
// from raw(), NaN from toDouble() and a null QVariant from toVariant(), so it is
// refused before it is written: check isValid() (or Decimal::firstRefusal) first.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace velto {

class Decimal {
public:
    static constexpr int Places = 6;
    static constexpr qint64 Scale = 1000000;
    // The largest raw value; valid values lie in -MaxRaw .. MaxRaw.
    static constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();
    // The largest whole number the type holds (9,223,372,036,854).
    static constexpr qint64 MaxWhole = MaxRaw / Scale;

    enum class Fault : quint8 { None, Overflow, DivisionByZero, NotANumber };

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_raw(qint64(v) * Scale) {}
    constexpr Decimal(qint64 v)
    {
        if (v > MaxWhole || v < -MaxWhole)
            m_fault = Fault::Overflow;
        else
            m_raw = v * Scale;
    }

    static constexpr Decimal fromRaw(qint64 raw)
    {
        Decimal d;
        if (raw < -MaxRaw)
            d.m_fault = Fault::Overflow;
        else
            d.m_raw = raw;
        return d;
    }
    static constexpr Decimal invalid(Fault fault = Fault::NotANumber)
    {
        Decimal d;
        d.m_fault = fault == Fault::None ? Fault::NotANumber : fault;
        return d;
    }
    // The decimal of a stored double: its shortest round-trip text, rounded half up
    // to six places. Out of range (a stored 9.3e12), infinite or NaN gives an
    // invalid decimal.
    static Decimal fromDouble(double v);
    // From a database value: a number, or numeric text read by parseNumber
    // (core/platform/textnumber.h); null and empty give 0. A value the type cannot
    // hold gives an invalid decimal.
    static Decimal fromVariant(const QVariant& v);

    bool isValid() const { return m_fault == Fault::None; }
    Fault fault() const { return m_fault; }
    // Why the value is invalid, as a sentence for the user; empty when valid.
    QString refusal() const;
    // The refusal of the first invalid value among several; empty when all are valid.
    static QString firstRefusal(std::initializer_list<Decimal> values);

    qint64 raw() const { return isValid() ? m_raw : 0; }
    double toDouble() const;
    QVariant toVariant() const;
    // Fixed number of places after rounding half up ("12.50" for places 2); empty
    // when invalid.
    QString toString(int places) const;
    // Shortest text: no trailing zeros ("12.5", "3"); empty when invalid.
    QString toPlainString() const;

    Decimal rounded(int places) const;
    Decimal money() const { return rounded(2); }
    Decimal qty() const { return rounded(3); }
    Decimal wholeRupees() const { return rounded(0); }
    Decimal truncated() const { return isValid() ? fromRaw(m_raw / Scale * Scale) : *this; }
    Decimal abs() const { return isValid() && m_raw < 0 ? fromRaw(-m_raw) : *this; }
    bool isZero() const { return isValid() && m_raw == 0; }
    bool isNegative() const { return isValid() && m_raw < 0; }
    bool isWhole() const { return isValid() && m_raw % Scale == 0; }
    // The whole number (valid and whole only: check isWhole() first).
    qint64 wholePart() const { return raw() / Scale; }

    Decimal operator-() const { return isValid() ? fromRaw(-m_raw) : *this; }
    Decimal operator+(Decimal o) const;
    Decimal operator-(Decimal o) const;
    // Products and quotients round half up at the sixth place.
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const;
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal& operator*=(Decimal o) { return *this = *this * o; }
    Decimal& operator/=(Decimal o) { return *this = *this / o; }

    std::partial_ordering operator<=>(const Decimal& o) const
    {
        if (!isValid() || !o.isValid())
            return std::partial_ordering::unordered;
        return m_raw <=> o.m_raw;
    }
    bool operator==(const Decimal& o) const { return isValid() && o.isValid() && m_raw == o.m_raw; }

private:
    qint64 m_raw = 0;
    Fault m_fault = Fault::None;
};

using Money = Decimal;
using Quantity = Decimal;

// The shared rounding of the system: half up at the given number of places.
inline Decimal roundHalfUp(Decimal v, int places) { return v.rounded(places); }
// Half to even at the given number of places (banker's rounding: 2.345 -> 2.34,
// 2.355 -> 2.36, 2.5 -> 2, 3.5 -> 4, -2.5 -> -2), for the figures that are rounded so
// by their own rule. Everything else keeps rounding half up.
Decimal roundHalfEven(Decimal v, int places);

} // namespace velto
