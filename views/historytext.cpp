/*
 * Turns stored database values into the days, texts and decimals the history grids work with. Two
 * day layouts are recognised by the position of their separators and other values go to
 * storedDate; whole numbers take a short path and the rest go to storedNumberText. dayText builds
 * on historyDay, so both accept the same layouts.
 */
#include "views/historytext.h"

#include "core/platform/dates.h"
#include "core/platform/textnumber.h"

#include <cmath>

namespace velto::views {

namespace {
// The caller checks the length first: from + n must lie within s.
int digits(QStringView s, int from, int n)
{
    int v = 0;
    for (int i = from; i < from + n; ++i) {
        const QChar c = s[i];
        if (!c.isDigit())
            return -1;
        v = v * 10 + c.digitValue();
    }
    return v;
}
} // namespace

// A history reads thousands of days: the two stored forms are read by hand, other
// values by the general reader.
QDate historyDay(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        // Longer text passes too, so "2024-03-05 10:20:00" reads as 5 March 2024.
        if (s.size() >= 10 && s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-'))
            return QDate(digits(s, 0, 4), digits(s, 5, 2), digits(s, 8, 2));
        if (s.size() == 10 && s[2] == QLatin1Char('/') && s[5] == QLatin1Char('/'))
            return QDate(digits(s, 6, 4), digits(s, 3, 2), digits(s, 0, 2));
    }
    return storedDate(v);
}

QString dayText(const QVariant& v)
{
    const QDate d = historyDay(v);
    if (!d.isValid())
        return v.toString();
    // Starts as ten slashes; put overwrites the digit places only, zero-padded, so day 5 becomes
    // "05".
    QString out(10, QLatin1Char('/'));
    const auto put = [&out](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[at + i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, d.day(), 2);
    put(3, d.month(), 2);
    put(6, d.year(), 4);
    return out;
}

QString numberText(const QVariant& v)
{
    // Most stored quantities are whole: their text needs no decimal reading.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::Double) {
        const double x = v.toDouble();
        // Below 1e15 a whole double converts to qint64 exactly; 1180.4 fails the floor test.
        if (std::isfinite(x) && x == std::floor(x) && std::fabs(x) < 1e15)
            return QString::number(qint64(x));
    }
    return storedNumberText(v);
}

Decimal decimalOf(const QVariant& v) { return v.isNull() ? Decimal() : Decimal::fromVariant(v); }

} // namespace velto::views
