#pragma once
// A filled print with its figures at their longest: every amount, total and tax at
// 12,34,56,789.00 and every quantity at 123456.789, each written as the print writes
// it (its grouping, its currency before it and its unit after it, and a quantity the
// print shows to two decimals at two: 123456.79). What a figure is comes from how it
// prints:
// - a per cent (a tax rate) and a whole number without a unit (a serial number, a
//   count, a year) keep the print's value;
// - a number the print groups by commas (or whose cell's format does), or writes
//   after a currency, is an amount;
// - a number with a unit after it is a quantity, and so is one of a format of three
//   decimals;
// - any other number with decimals (a quantity or a rate written plainly) takes the
//   quantity's digits, 123456.789, at the decimals the print shows it with.
#include "core/print/printdoc.h"
#include "core/print/printfill.h"
#include "core/print/printrender.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace velto::test {

namespace printfigures_detail {

inline const QString LongAmount = QStringLiteral("123456789");
inline const QString LongQuantity = QStringLiteral("123456.789");

// The parts of a printed figure: what stands before the number, its sign, whole
// part and decimals, and what follows it.
struct Parts {
    QString prefix, whole, decimals, suffix;
};

inline bool partsOf(const QString& text, Parts* p)
{
    static const QRegularExpression re(QStringLiteral("^(\\D*?)(-?)([\\d,]+)(?:\\.(\\d+))?(\\D*)$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    *p = {m.captured(1) + m.captured(2), m.captured(3), m.captured(4), m.captured(5)};
    return true;
}

// A whole part grouped as the original was: in lakhs and crores, unless its groups
// are of three digits beyond the thousands (1,234,567), or plain.
inline QString grouped(const QString& digits, const QString& like)
{
    if (!like.contains(QLatin1Char(',')))
        return digits;
    const QStringList groups = like.split(QLatin1Char(','));
    const bool thousands = groups.size() > 2 && groups.at(1).size() == 3;
    return print::groupedNumber(digits, thousands ? print::Grouping::Thousands : print::Grouping::Lakhs);
}

// The quantity's digits at the decimals a print shows: two when it shows two, else
// all three.
inline QString quantityAt(const QString& decimals)
{
    return decimals.size() == 2 ? QStringLiteral("123456.79") : LongQuantity;
}

// The longest text of the kind a printed text figure is; empty for one kept as it is.
inline QString longestText(const QString& text)
{
    Parts p;
    if (!print::isFigure(text) || !partsOf(text, &p) || p.suffix.contains(QLatin1Char('%')))
        return QString();
    const bool unit = !p.suffix.trimmed().isEmpty();
    const bool amount = !unit && (p.whole.contains(QLatin1Char(',')) || !p.prefix.trimmed().isEmpty());
    if (amount)
        return p.prefix + grouped(LongAmount, p.whole) + (p.decimals.isEmpty() ? QString() : QLatin1Char('.') + QString(p.decimals.size(), QLatin1Char('0')));
    if (!unit && p.decimals.isEmpty())
        return QString();
    return p.prefix + quantityAt(p.decimals) + p.suffix;
}

// The longest value of the kind a number cell is, 0 for one kept as it is.
inline double longestNumber(const print::Sheet& s, int row, int col, const print::Cell& cell)
{
    const QString fmt = cell.format.numberFormat;
    Parts p;
    if (fmt.contains(QLatin1Char('%')) || !partsOf(s.text(row, col), &p))
        return 0;
    if (p.whole.contains(QLatin1Char(',')) || fmt.contains(QLatin1Char(',')))
        return LongAmount.toDouble();
    if (p.decimals.isEmpty())
        return 0;
    return LongQuantity.toDouble();
}

} // namespace printfigures_detail

// A print's figures that the long figures do not stand for, and why: the columns
// they stand in (letters, in every sheet; "*" every column) and the longest text they
// hold instead ("1,23,456.79" for a rate), or none when they are not amounts or
// quantities at all (a measurement, a count of days) and keep the print's values.
struct OtherFigures {
    const char* why = nullptr;
    QStringList columns;
    QString longest;
};

// Makes the figures of wb their longest, and returns their places, as "Sheet!B5" and
// "Sheet!txtName".
inline QStringList withLongestFigures(print::Workbook& wb, const OtherFigures& other = {})
{
    using namespace printfigures_detail;
    const auto otherColumn = [&](int col) {
        return other.columns.contains(QStringLiteral("*")) || other.columns.contains(print::columnName(col));
    };
    // An other figure at its own longest, written as the print wrote it.
    const auto otherText = [&](const QString& text) {
        Parts p;
        // A whole number without a unit (a serial number) stays, as above.
        if (other.longest.isEmpty() || !partsOf(text, &p) || (p.decimals.isEmpty() && !p.whole.contains(QLatin1Char(','))))
            return QString();
        return p.prefix + other.longest + p.suffix;
    };
    QStringList places;
    for (int si = 0; si < wb.sheetCount(); ++si) {
        print::Sheet& s = *wb.sheet(si);
        QList<std::pair<int, int>> cells;
        s.forEachCell([&](int r, int c, const print::Cell& cell) {
            if (print::printsFigure(cell, s.text(r, c)))
                cells.append({r, c});
        });
        for (const auto& [r, c] : cells) {
            const print::Cell cell = s.cellAt(r, c);
            if (otherColumn(c)) {
                const QString t = otherText(s.text(r, c));
                if (t.isEmpty())
                    continue;
                if (cell.kind == print::ValueKind::Number)
                    s.setNumber(r, c, QString(other.longest).remove(QLatin1Char(',')).toDouble());
                else
                    s.setText(r, c, t);
            } else if (cell.kind == print::ValueKind::Number) {
                const double v = longestNumber(s, r, c, cell);
                if (v == 0)
                    continue;
                s.setNumber(r, c, v);
            } else {
                const QString t = longestText(cell.text);
                if (t.isEmpty())
                    continue;
                s.setText(r, c, t);
            }
            places << s.name() + QLatin1Char('!') + print::cellName(r, c);
        }
        for (const print::TextBox& box : s.textBoxes()) {
            const QString t = box.visible ? longestText(box.text) : QString();
            if (t.isEmpty())
                continue;
            s.setTextBoxText(box.name, t);
            places << s.name() + QLatin1Char('!') + box.name;
        }
    }
    return places;
}

} // namespace velto::test
