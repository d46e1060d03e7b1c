#include "schema_hr.h"

namespace velto {

SchemaModule hrSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("hr");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
