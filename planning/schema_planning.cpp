#include "schema_planning.h"

namespace velto {

SchemaModule planningSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("planning");
    m.version = 2;  // 2: the estimate's figures and the process hours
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
        return t;
    };
    return m;
}

} // namespace velto
