#include "schema_purchase.h"

namespace velto {

SchemaModule purchaseSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("purchase");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
