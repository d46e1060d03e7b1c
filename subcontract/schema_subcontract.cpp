#include "schema_subcontract.h"

namespace velto {

SchemaModule subcontractSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("subcontract");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
