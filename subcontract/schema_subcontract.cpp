#include "schema_subcontract.h"

namespace velto {

SchemaModule subcontractSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("subcontract");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // DC outwards to a sub-contractor.
        TableDef out{"DcSubConOutgoing",
                     {{"DcId", col::Int},
                      {"DcNo", col::Text},
                      {"DcDate", col::Text},
                      {"DcDateT", col::DateTime},
                      {"SuppId", col::Int},
                      {"CostCntrId", col::Int},
                      {"DcTally", col::Bool},
                      {"cancl", col::Bool},
                      {"StoreIssId", col::Int}},
                     "PRIMARY KEY (DcId)"};
        out.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoing_DcDateT ON DcSubConOutgoing (DcDateT)")
                    << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoing_Supp ON DcSubConOutgoing (SuppId)");
        t << out;

        // Row n is the material sent, row n + 0.01 the goods expected back.
        TableDef outSub{"DcSubConOutgoingSub",
                        {{"DcId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"ItemIdOut", col::Int},
                         {"BalQty", col::Real}},
                        "PRIMARY KEY (DcId, SlNo)"};
        outSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoingSub_Item ON DcSubConOutgoingSub (ItemId)");
        t << outSub;

        // Work order to a sub-contractor.
        TableDef po{"SubConPO",
                    {{"POId", col::Int},
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime},
                     {"SuppId", col::Int},
                     {"CostCntrId", col::Int},
                     {"POTally", col::Bool},
                     {"cancl", col::Bool},
                     {"IsOpenPO", col::Bool}},
                    "PRIMARY KEY (POId)"};
        po.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS SubConPO_Supp ON SubConPO (SuppId, PONo)");
        t << po;

        // Goods received back; its store credit note and the sub-contractor's invoice are written on it.
        t << TableDef{"DcSubConIncoming",
                      {{"DcId", col::Int}, {"CostCntrId", col::Int}, {"TotVal", col::Real}, {"Balance", col::Real}},
                      "PRIMARY KEY (DcId)"};
        return t;
    };
    return m;
}

} // namespace velto
