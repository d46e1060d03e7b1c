#include "schema_planning.h"

namespace velto {

SchemaModule planningSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("planning");
    m.version = 4;  // 2: the estimate's figures and the process hours; 3: the production schedule;
                   // 4: one schedule a month, the capacity sheet and the plan chart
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
        // One schedule a month, kept by the database too: two workstations saving the
        // same new month cannot both succeed.
        sch.indexes << QStringLiteral("DROP INDEX IF EXISTS ProdSchd_Month")
                    << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ProdSchd_OneMonth ON ProdSchd (SchYear, SchMonth)");
        t << sch;
        QList<ColumnDef> lineCols{{"SchId", col::Int}, {"SlNo", col::Int}, {"ItemId", col::Int}, {"TargetQty", col::Real}};
        for (int d = 1; d <= 31; ++d)
            lineCols << ColumnDef{QStringLiteral("Day%1").arg(d), col::Real};
        t << TableDef{"ProdSchdSub", lineCols, "PRIMARY KEY (SchId, SlNo)"};
        // Production capacity sheet: the grid's data rows as clip text, and its row
        // count with the two heading rows.
        t << TableDef{"PlanProdCapa", {{"PlanId", col::Int}, {"Details", col::Text}, {"FlexRows", col::Int}}, "PRIMARY KEY (PlanId)"};
        // Plan chart of a year and machine: the item layer and the colour layer as
        // clip texts, joined by the layer separator; its legend beside it.
        t << TableDef{"planchart", {{"Year", col::Int}, {"MachId", col::Int}, {"planData", col::Text}}, "PRIMARY KEY (Year, MachId)"};
        t << TableDef{"itm_legend",
                      {{"Year", col::Int}, {"MachId", col::Int}, {"ItemId", col::Int}, {"colcode", col::Int}, {"slno", col::Int}},
                      "PRIMARY KEY (Year, MachId, slno)"};
        return t;
    };
    m.references = {
        {"Estimate", "Estimation", {{"ItemId", "Item"}, {"CustId", "Customer"}}},
        {"EstimateSub", "Estimation", {{"ProcId", "ProcessId"}}},
        {"ProdSchdSub", "Production Schedule", {{"ItemId", "Item"}}},
        {"planchart", "Production  Plan", {{"MachId", "Machine"}}},
        {"itm_legend", "Production  Plan", {{"MachId", "Machine"}, {"ItemId", "Item"}}},
    };
    return m;
}

} // namespace velto
