#pragma once
// The numeric value of a text as the screens read grid cells and boxes: the
// leading number of the text ("12.5 kg" -> 12.5, "abc" -> 0, "" -> 0). Blanks
// are skipped, a sign may lead, one decimal point is read, and reading stops at
// the first other character.
#include "core/platform/decimal.h"

#include <QString>

namespace velto {

Decimal textValue(const QString& text);

} // namespace velto
