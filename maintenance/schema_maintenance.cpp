#include "schema_maintenance.h"

namespace velto {

SchemaModule maintenanceSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("maintenance");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // Instruments under calibration.
        t << TableDef{"Calibrate",
                      {{"id", col::Int}, {"ItemId", col::Int}, {"InsGaugeId", col::Text}, {"Freq", col::Text},
                       {"Range", col::Text},
                       {"LC", col::Text}, {"OtherDet", col::Memo}, {"NextCalibrate", col::DateTime}},
                      "PRIMARY KEY (id)"};
        // Maintenance schedule per machine and maintenance type.
        t << TableDef{"MaintainSch", {{"MachId", col::Int}, {"MainId", col::Int}, {"Descr", col::Text}},
                      "PRIMARY KEY (MachId, MainId)"};
        TableDef brk{"BrkDown",
                     {{"id", col::Int}, {"BrkDate", col::DateTime}, {"MachId", col::Int}, {"DetCorrect", col::Memo},
                      {"Amt", col::Real}, {"BrkFrom", col::DateTime}, {"Brkto", col::DateTime}},
                     "PRIMARY KEY (id)"};
        brk.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS BrkDown_Mach ON BrkDown (MachId)");
        t << brk;
        return t;
    };
    return m;
}

} // namespace velto
