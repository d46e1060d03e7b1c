#include "schema_planning.h"

namespace velto {

SchemaModule planningSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("planning");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // Cost estimate of a part and the process hours behind it.
        t << TableDef{"Estimate", {{"Id", col::Int}, {"ItemId", col::Int}, {"CustId", col::Int}}, "PRIMARY KEY (Id)"};
        t << TableDef{"EstimateSub", {{"Id", col::Int}, {"ProcId", col::Int}}, "PRIMARY KEY (Id, ProcId)"};
        return t;
    };
    return m;
}

} // namespace velto
