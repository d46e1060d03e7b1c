#pragma once
// The rules of the inspection measurement sheet that need no window: the
// tolerance test that marks a measured value, and the stored form of a grid.
//
// The sheet has 15 columns: 0 the row's serial, 1 the description of the
// dimension, 2 the nominal dimension, 3 and 4 the two tolerances (in either
// order), 5 to 14 the values measured on ten samples. The tolerance band is
// worked out in exact decimals, so a value on either bound (25.45 against
// 25.4 + 0.05) is always inside it.
#include "core/platform/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velto::quality {

inline constexpr int SheetCols = 15;
inline constexpr int ColSerial = 0, ColDesc = 1, ColDim = 2, ColLoTol = 3, ColHiTol = 4, ColFirstSample = 5,
                     ColLastSample = 14;

// Surrounding blanks aside, an optional sign, digits and at most one decimal
// point, with at least one digit.
bool isNumericText(const QString& text);
// The number a text starts with (leading blanks skipped, "." as the decimal point,
// reading up to the first character that cannot continue it); a text that starts
// with no number reads 0. An invalid Decimal when the digits exceed the range.
Decimal leadingValue(const QString& text);

// The test of one cell as the cursor leaves it: marked only when the dimension and
// both tolerances are numeric, the column is a sample column (5 to 14), the cell is
// not empty and its value lies outside the band.
bool markTolerance(int col, const QString& dim, const QString& lo, const QString& hi, const QString& cell);
// The test of a shown report's cell: a row whose dimension is not numeric, and an
// empty cell, keep their marks (nullopt); otherwise the tolerances are read by their
// leading numbers (a lone "-" reads 0) and the result is the mark.
std::optional<bool> markToleranceAll(const QString& dim, const QString& lo, const QString& hi, const QString& cell);

// A TAB, carriage return or line feed would change the stored grid's shape: they
// never enter a cell (each becomes a blank).
QString cellText(const QString& typed);

// The stored grid: cells joined by TAB, rows by carriage return.
QString joinClip(const QList<QStringList>& rows);
QList<QStringList> splitClip(const QString& clip);
// The template of a stored grid: its rows' first five cells.
QString templateClip(const QString& insData);

} // namespace velto::quality
