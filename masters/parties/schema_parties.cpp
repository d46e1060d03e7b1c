#include "schema_parties.h"

namespace velto {

SchemaModule partiesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("parties");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
