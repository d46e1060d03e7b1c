#pragma once
#include "schema.h"

namespace velto {
// The start database: the list of financial years.
SchemaModule startSchemaModule();
// The application core's tables of the year database.
SchemaModule coreSchemaModule();
} // namespace velto
