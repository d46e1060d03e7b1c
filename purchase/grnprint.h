#pragma once
// The vendor's goods received note print on "\\Xl\\GRNVendor.xlt" (documents/grnprint.h).
#include "documents/grnprint.h"

namespace velto {

inline const QString GrnPrintTemplate = QStringLiteral("\\Xl\\GRNVendor.xlt");
inline const QString GrnPrintTopic = QStringLiteral("GRNvendor");

} // namespace velto
