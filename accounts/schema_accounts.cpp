#include "schema_accounts.h"

namespace velto {

SchemaModule accountsSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("accounts");
    m.version = 1;
    m.tables = [] {
        return QList<TableDef>{};
    };
    return m;
}

} // namespace velto
