#pragma once
#include "core/platform/schema.h"

namespace velto {
// The tables this subsystem owns.
SchemaModule purchaseSchemaModule();
} // namespace velto
