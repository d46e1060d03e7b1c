#include "schema_stock.h"

namespace velto {

SchemaModule stockSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("stock");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
