#include "schema_production.h"

namespace velto {

SchemaModule productionSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("production");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // Production log, one row per machine run. Customer, staff and Machine hold ids.
        TableDef log{"DailyProd",
                     {{"SlNo", col::Int}, {"Customer", col::Int}, {"ItemId", col::Int}, {"staff", col::Int},
                      {"Machine", col::Int}},
                     "PRIMARY KEY (SlNo)"};
        log.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DailyProd_Item ON DailyProd (ItemId)");
        t << log;

        // Internal work order cum material issue.
        t << TableDef{"ProdnIWOiss",
                      {{"DcId", col::Int}, {"CustId", col::Int}, {"CostCntrId", col::Int}, {"DcTally", col::Bool},
                       {"cancl", col::Bool}, {"StoreIssId", col::Int}},
                      "PRIMARY KEY (DcId)"};

        // Return of produced material, later carrying its store credit note.
        t << TableDef{"ProdnIWORet",
                      {{"DcId", col::Int}, {"CostCntrId", col::Int}, {"tmpStoreAddId", col::Int},
                       {"SCNProdId", col::Int}, {"StoreAddId", col::Int}},
                      "PRIMARY KEY (DcId)"};
        return t;
    };
    return m;
}

} // namespace velto
