#include "schema_labour.h"

namespace velto {

SchemaModule labourSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("labour");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
