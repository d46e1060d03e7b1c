#pragma once
// The lists that span every subsystem.
#include "core/platform/schema.h"

namespace velto {
// Every schema module, the start database's and the year database's, in subsystem order.
QList<SchemaModule> allSchemaModules();
// Installs, once per process, the declarations of the stored columns that name a
// master (masterrefs.h) from every module: the program, the year tool and the tests
// call it before any master is deleted or any document saved.
void installMasterReferences();
} // namespace velto
