#include "schema_quality.h"

namespace velto {

SchemaModule qualitySchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("quality");
    m.version = 2;
    m.tables = [] {
        QList<TableDef> t;
        // Common inspection report: one measurement sheet for a customer and an item,
        // tied to no challan. InsData holds the grid as clip text (rows 1 to the last,
        // columns 0 to 14), TotRows the grid's row count with its heading row.
        TableDef in{"InspectionIn",
                    {{"Id", col::Int},
                     {"ItemId", col::Int},
                     {"InsNo", col::Text},
                     {"InsDate", col::DateTime},
                     {"CustId", col::Int},
                     {"Qty", col::Real},
                     {"InsBy", col::Text},
                     {"Remarks", col::Memo},
                     {"InsData", col::Memo},
                     {"TotRows", col::Int}},
                    "PRIMARY KEY (Id)"};
        // Report numbers are one number whatever blanks surround them.
        in.indexes << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS InspectionIn_InsNo ON InspectionIn (trim(InsNo) COLLATE NOCASE)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS InspectionIn_CustItem ON InspectionIn (CustId, ItemId)");
        t << in;
        // Final inspection of individual pieces.
        t << TableDef{"InspectionInde", {{"Id", col::Int}, {"CustId", col::Int}, {"ItemId", col::Int}},
                      "PRIMARY KEY (Id)"};
        // The template of an item: the first five columns of its report saved last.
        TableDef ref{"InspectRef",
                     {{"Id", col::Int}, {"ItemId", col::Int}, {"InsRefData", col::Memo}, {"TotRows", col::Int}},
                     "PRIMARY KEY (Id)"};
        ref.indexes << QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS InspectRef_Item ON InspectRef (ItemId)");
        t << ref;
        return t;
    };
    return m;
}

} // namespace velto
