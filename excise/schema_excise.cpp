#include "schema_excise.h"

namespace velto {

SchemaModule exciseSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("excise");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
