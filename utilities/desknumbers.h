#pragma once
// Numbers as the desk utilities read and show them. These are doubles, not the
// exact decimals of the documents: a converter factor or a calculator result is
// a floating value the user reads, never money or stock.
#include <QString>

namespace velto::utilities {

// The leading number of a typed text: blanks anywhere are skipped, then an
// optional sign, digits with at most one point and an optional exponent
// ("E" or "D", its own sign and digits); whatever follows is ignored. A text
// without a number reads as 0, as does an exponent beyond the double's range.
double leadingValue(const QString& text);

// A double as plain text: up to 15 significant digits, no group separators,
// exponent notation only for very large or very small magnitudes, and never "-0".
QString doubleText(double value);

} // namespace velto::utilities
