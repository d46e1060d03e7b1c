#include "schema_planning.h"

namespace velto {

SchemaModule planningSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("planning");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
