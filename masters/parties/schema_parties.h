#pragma once
#include "core/schema.h"

namespace velto {
// The tables this subsystem owns.
SchemaModule partiesSchemaModule();
} // namespace velto
