#include "schema_views.h"

namespace velto {

SchemaModule viewsSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("views");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
