/*
 * Judges measured cells against a tolerance band and turns a grid into one string and back. The
 * two marking tests filter their input differently, then share outOfBand, which reads its four
 * figures through leadingValue. When no verdict is possible, markTolerance answers false and
 * markToleranceAll answers nullopt. joinClip passes cells through cellText, so a cell cannot bring
 * in a separator that splitClip would take for a new cell or row.
 */
#include "quality/sheetrules.h"

#include "core/platform/textnumber.h"

namespace velto::quality {

namespace {
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
} // namespace

bool isNumericText(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            digit = true;
        else if (t[i] == QLatin1Char('.') && !point)
            point = true;
        else
            return false;
    }
    // A lone "-" or "." gets through the loop but has no digit, so it is not numeric; "5." and
    // ".5" are.
    return digit;
}

Decimal leadingValue(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    QString num;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        num += text[i++];
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            num += text[i];
            digit = true;
        } else if (text[i] == QLatin1Char('.') && !point) {
            num += text[i];
            point = true;
        } else {
            break;
        }
    }
    // A sign or point collected without a digit is dropped here. "12.5.3" stops at its second
    // point and reads 12.5.
    if (!digit)
        return Decimal();
    return parseNumber(num);
}

namespace {

// Out of the band d + min(lo, hi) .. d + max(lo, hi); both bounds belong to it.
std::optional<bool> outOfBand(const QString& dim, const QString& lo, const QString& hi, const QString& cell)
{
    const Decimal d = leadingValue(dim), l0 = leadingValue(lo), h0 = leadingValue(hi), v = leadingValue(cell);
    if (!d.isValid() || !l0.isValid() || !h0.isValid() || !v.isValid())
        return std::nullopt;
    // Tolerances entered as 0.2 and -0.1 are put in order, so a dimension of 10 gets the band 9.9
    // to 10.2.
    const Decimal l = h0 < l0 ? h0 : l0;
    const Decimal h = h0 < l0 ? l0 : h0;
    const Decimal low = d + l, high = d + h;
    if (!low.isValid() || !high.isValid())
        return std::nullopt;
    return low > v || v > high;
}

} // namespace

bool markTolerance(int col, const QString& dim, const QString& lo, const QString& hi, const QString& cell)
{
    if (col < ColFirstSample || col > ColLastSample || cell.isEmpty())
        return false;
    if (!isNumericText(dim) || !isNumericText(lo) || !isNumericText(hi))
        return false;
    // A figure or a sum outside the range of Decimal gives no verdict, and the cell stays
    // unmarked.
    return outOfBand(dim, lo, hi, cell).value_or(false);
}

std::optional<bool> markToleranceAll(const QString& dim, const QString& lo, const QString& hi, const QString& cell)
{
    if (!isNumericText(dim) || cell.isEmpty())
        return std::nullopt;
    return outOfBand(dim, lo, hi, cell);
}

QString cellText(const QString& typed)
{
    QString t = typed;
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return t;
}

QString joinClip(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& r : rows) {
        QStringList cells;
        for (const QString& c : r)
            cells << cellText(c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\r'));
}

QList<QStringList> splitClip(const QString& clip)
{
    QList<QStringList> rows;
    for (const QString& line : clip.split(QLatin1Char('\r')))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

QString templateClip(const QString& insData)
{
    QList<QStringList> rows = splitClip(insData);
    for (QStringList& r : rows) {
        // Rows shorter than five cells are filled up before the cut, so each template row has the
        // same width; a row of two cells gains three empty ones.
        while (r.size() < ColFirstSample)
            r << QString();
        r = r.mid(0, ColFirstSample);
    }
    return joinClip(rows);
}

} // namespace velto::quality
