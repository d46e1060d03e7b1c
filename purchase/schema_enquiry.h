#pragma once
// The enquiry's tables, kept apart from the rest of the purchase schema.
#include "core/platform/schema.h"

namespace velto {
QList<TableDef> enquiryTables();
} // namespace velto
