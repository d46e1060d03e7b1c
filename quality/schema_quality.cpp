#include "schema_quality.h"

namespace velto {

SchemaModule qualitySchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("quality");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
