#include "schema_quality.h"

namespace velto {

SchemaModule qualitySchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("quality");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // Common inspection report.
        t << TableDef{"InspectionIn", {{"Id", col::Int}, {"ItemId", col::Int}}, "PRIMARY KEY (Id)"};
        // Final inspection of individual pieces.
        t << TableDef{"InspectionInde", {{"Id", col::Int}, {"CustId", col::Int}, {"ItemId", col::Int}},
                      "PRIMARY KEY (Id)"};
        return t;
    };
    return m;
}

} // namespace velto
