#include "schema_planning.h"

namespace velto {

SchemaModule planningSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("planning");
    m.version = 3;  // 2: the estimate's figures and the process hours; 3: the production schedule
    m.tables = [] {
        QList<TableDef> t;
        // Cost estimate of a part; texts are kept trimmed with one blank after them.
        t << TableDef{"Estimate",
                      {{"Id", col::Int},          {"ItemId", col::Int},       {"CustId", col::Int},
                       {"Sno", col::Text},        {"Qty", col::Real},         {"Contact", col::Text},
                       {"Dat", col::Text},        {"TypeofWork", col::Text},  {"MtlSQR", col::Text},
                       {"FnsizeSQR", col::Text},  {"RmthSQR", col::Real},     {"RmlenSQR", col::Real},
                       {"RmwdSQR", col::Real},    {"DenSQR", col::Real},      {"RmkgSQR", col::Real},
                       {"RmrateSQR", col::Real},  {"RmcostSQR", col::Real},   {"MtlRND", col::Text},
                       {"FnsizeRND", col::Text},  {"RmdiaRND", col::Real},    {"RmlenRND", col::Real},
                       {"DensityRND", col::Real}, {"RmkgRND", col::Real},     {"RmrateRND", col::Real},
                       {"RmcostRND", col::Real},  {"totalrmcost", col::Real}, {"conv", col::Real},
                       {"totalcost", col::Real},  {"Overp", col::Real},       {"Marp", col::Real},
                       {"Riskp", col::Real},      {"Over", col::Real},        {"Mar", col::Real},
                       {"Risk", col::Real},       {"grand", col::Real}},
                      "PRIMARY KEY (Id)"};
        // The process hours of an estimate and the hourly rate they were priced at.
        t << TableDef{"EstimateSub",
                      {{"Id", col::Int}, {"ProcId", col::Int}, {"HrlyRate", col::Real}, {"Hrs", col::Real}},
                      "PRIMARY KEY (Id, ProcId)"};
        // Production schedule: one per year and month, its lines rewritten whole on
        // every save; Day1 .. Day31 hold the planned quantity of each day.
        TableDef sch{"ProdSchd", {{"SchId", col::Int}, {"SchYear", col::Int}, {"SchMonth", col::Int}}, "PRIMARY KEY (SchId)"};
        sch.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ProdSchd_Month ON ProdSchd (SchYear, SchMonth)");
        t << sch;
        QList<ColumnDef> lineCols{{"SchId", col::Int}, {"SlNo", col::Int}, {"ItemId", col::Int}, {"TargetQty", col::Real}};
        for (int d = 1; d <= 31; ++d)
            lineCols << ColumnDef{QStringLiteral("Day%1").arg(d), col::Real};
        t << TableDef{"ProdSchdSub", lineCols, "PRIMARY KEY (SchId, SlNo)"};
        return t;
    };
    return m;
}

} // namespace velto
