#include "schema_labour.h"

namespace velto {

SchemaModule labourSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("labour");
    m.version = 1;
    m.tables = [] {
        QList<TableDef> t;
        // Labour DC outwards; its labour invoice is written on every DC it covers.
        TableDef dc{"DcOutgoingInv",
                    {{"DcId", col::Int},
                     {"DcNo", col::Text},
                     {"DcDate", col::Text},
                     {"DcDateT", col::DateTime},
                     {"CostCntrId", col::Int},
                     {"InvNo", col::Text},
                     {"InvDate", col::Text},
                     {"InvDateT", col::DateTime},
                     {"TotVal", col::Real},
                     {"Balance", col::Real}},
                    "PRIMARY KEY (DcId)"};
        dc.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_DcDateT ON DcOutgoingInv (DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_InvDateT ON DcOutgoingInv (InvDateT)");
        t << dc;

        // Customer's work order for labour.
        TableDef po{"LabPO",
                    {{"POId", col::Int},
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime},
                     {"CustId", col::Int},
                     {"CostCntrId", col::Int},
                     {"POTally", col::Bool},
                     {"cancl", col::Bool},
                     {"IsOpenPO", col::Bool}},
                    "PRIMARY KEY (POId)"};
        po.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS LabPO_Cust ON LabPO (CustId, PONo)");
        t << po;

        TableDef poSub{"LabPOsub",
                       {{"POId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"QtyToSend", col::Real}},
                       "PRIMARY KEY (POId, SlNo)"};
        poSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS LabPOsub_Item ON LabPOsub (ItemId)");
        t << poSub;

        // Customer's DC inwards for job work.
        TableDef in{"DcIncoming",
                    {{"DcId", col::Int}, {"CustId", col::Int}, {"CostCntrId", col::Int}, {"DcTally", col::Bool},
                     {"cancl", col::Bool}, {"StoreAddId", col::Int}},
                    "PRIMARY KEY (DcId)"};
        in.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcIncoming_Cust ON DcIncoming (CustId)");
        t << in;

        // Row n is the material received, row n + 0.01 the goods still to return.
        TableDef inSub{"DcIncomingsub",
                       {{"DcId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"ItemIdIn", col::Int},
                        {"BalQty", col::Real}},
                       "PRIMARY KEY (DcId, SlNo)"};
        inSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcIncomingsub_Item ON DcIncomingsub (ItemId)");
        t << inSub;
        return t;
    };
    return m;
}

} // namespace velto
