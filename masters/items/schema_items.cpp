#include "schema_items.h"

namespace velto {

SchemaModule itemsSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("items");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
