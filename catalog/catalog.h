#pragma once
// The lists that span every subsystem.
#include "core/platform/schema.h"

namespace velto {
// Every schema module, the start database's and the year database's, in subsystem order.
QList<SchemaModule> allSchemaModules();
} // namespace velto
