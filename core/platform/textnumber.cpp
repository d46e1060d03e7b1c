/*
 * Turns typed text into a Decimal, words the refusal when that fails, and renders stored values as
 * text. parseNumber scans the trimmed text once, collecting whole digits, fraction digits and
 * comma group sizes, then builds the scaled integer from those digits without floating point.
 * numberRefusal runs the same parser and picks its sentence from the resulting fault.
 */
#include "core/platform/textnumber.h"

#include <QList>

namespace velto {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Grouping commas group: the first group has 1 to 3 digits, inner groups 2 or 3
// (thousands or the Indian lakhs and crores), the last exactly 3.
bool groupsValid(const QList<int>& groups)
{
    // A single group means no comma was typed, so its length is free, even 0 as in ".5".
    if (groups.size() < 2)
        return true;
    if (groups.first() < 1 || groups.first() > 3 || groups.last() != 3)
        return false;
    for (int i = 1; i + 1 < groups.size(); ++i)
        if (groups[i] < 2 || groups[i] > 3)
            return false;
    return true;
}

} // namespace

Decimal parseNumber(const QString& text, Blank blank)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return blank == Blank::Zero ? Decimal() : Decimal::invalid(Decimal::Fault::NotANumber);

    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    QString whole, fraction;
    // Digits per comma group: "1,23,456" ends as 1, 2, 3. A comma needs a digit before it in its
    // group, so "1,,2" stops the scan early; "1," leaves a last group of 0, which groupsValid
    // turns down.
    QList<int> groups{0};
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            whole += c;
            ++groups.last();
        } else if (c == QLatin1Char(',') && groups.last() > 0) {
            groups.append(0);
        } else {
            break;
        }
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        for (++i; i < n && isAsciiDigit(t[i]); ++i)
            fraction += t[i];
    }
    if (i != n || (whole.isEmpty() && fraction.isEmpty()) || !groupsValid(groups))
        return Decimal::invalid(Decimal::Fault::NotANumber);

    // The value, from the digits alone: leading zeros do not count towards the range.
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == QLatin1Char('0'))
        ++lead;
    whole = whole.mid(lead);
    if (whole.size() > 13)
        return Decimal::invalid(Decimal::Fault::Overflow);
    __int128 raw = 0;
    for (const QChar c : whole)
        raw = raw * 10 + c.digitValue();
    qint64 frac = 0;
    // Missing places count as 0, so "12.5" gives 500000 with six places.
    for (int k = 0; k < Decimal::Places; ++k)
        frac = frac * 10 + (k < fraction.size() ? fraction[k].digitValue() : 0);
    raw = raw * Decimal::Scale + frac;
    // Rounds the magnitude before the sign is applied, so halves go away from zero; the carry may
    // reach the whole part, hence the range check afterwards.
    if (fraction.size() > Decimal::Places && fraction[Decimal::Places].digitValue() >= 5)
        ++raw;
    if (raw > Decimal::MaxRaw)
        return Decimal::invalid(Decimal::Fault::Overflow);
    return Decimal::fromRaw(qint64(negative ? -raw : raw));
}

QString storedNumberText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    const Decimal d = Decimal::fromVariant(v);
    if (d.isValid())
        return d.toPlainString();
    // Outside Decimal, a numeric value keeps up to 15 significant digits and other text is shown
    // trimmed.
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? QString::number(x, 'g', 15) : v.toString().trimmed();
}

QString numberRefusal(const QString& label, const QString& text, Blank blank, bool whole, int places)
{
    const Decimal d = parseNumber(text, blank);
    QString what;
    // Without this early return a refused blank would be reported as "" is not a number.
    if (blank == Blank::Refused && text.trimmed().isEmpty())
        return QStringLiteral("%1: a number must be given.").arg(label);
    if (d.fault() == Decimal::Fault::Overflow || (d.isValid() && !d.rounded(places).isValid()))
        what = QStringLiteral("is too large");
    else if (!d.isValid())
        what = QStringLiteral("is not a number");
    else if (whole && !d.isWhole())
        what = QStringLiteral("is not a whole number");
    else
        return QString();
    return QStringLiteral("%1: \"%2\" %3.").arg(label, text.trimmed(), what);
}

} // namespace velto
