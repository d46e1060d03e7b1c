#pragma once
// The one reader of typed numbers: boxes, grid cells, settings texts and numeric
// texts stored in the database all go through parseNumber, so "1 2" or "12 kg"
// cannot read as one number here and another there.
//
// The whole text must be one number: blanks around it are skipped; then an
// optional sign, digits with at most one decimal point ("12.", ".5" read), and
// grouping commas in the whole part only where they group ("1,000", "1,23,456.5";
// "1,2" and "12,34" are refused, as a decimal comma would be misread). No
// exponent, currency sign, percent sign or blank inside. Digits past the sixth
// decimal place round half up. A text that is not such a number gives an invalid
// Decimal (Fault::NotANumber), a number beyond the type's range Fault::Overflow.
//
// Reading the leading number of a document-number text ("15 /08-09" -> 15) is a
// different thing: clsProd::leadingNumber.
#include "core/platform/decimal.h"

#include <QString>

namespace velto {

// What an empty (or blank) text means.
enum class Blank {
    Zero,    // a blank box means 0
    Refused  // a number must be given
};

Decimal parseNumber(const QString& text, Blank blank = Blank::Zero);

// The sentence refusing a typed text, naming what was typed, for a box or cell
// described by `label` ("Opening Balance", "In Row: 3 , Qty"):
//   Qty: "1e400" is not a number.        Qty: "99999999999999" is too large.
// `whole` asks for a whole number:       Qty: "2.5" is not a whole number.
// `places`: the value is kept to that many places, and must stay in range when
// rounded to them. Empty when the text reads (as a whole number when asked).
QString numberRefusal(const QString& label, const QString& text, Blank blank = Blank::Zero, bool whole = false,
                      int places = Decimal::Places);

// A stored number as a box shows it: its shortest text ("12.5"); empty for null.
// A stored value beyond the decimal range shows as the database holds it
// ("9300000000000"), so saving it again is refused rather than written as 0.
QString storedNumberText(const QVariant& stored);

} // namespace velto
