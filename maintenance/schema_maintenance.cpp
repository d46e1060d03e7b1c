#include "schema_maintenance.h"

namespace velto {

SchemaModule maintenanceSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("maintenance");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
