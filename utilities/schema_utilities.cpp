#include "schema_utilities.h"

namespace velto {

SchemaModule utilitiesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("utilities");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
