#include "schema_production.h"

namespace velto {

SchemaModule productionSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("production");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
