#include "schema_sales.h"

namespace velto {

SchemaModule salesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("sales");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
