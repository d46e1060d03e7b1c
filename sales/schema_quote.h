#pragma once
// The quotation's tables, kept apart from the rest of the sales schema.
#include "core/platform/schema.h"

namespace velto {
QList<TableDef> quoteTables();
} // namespace velto
