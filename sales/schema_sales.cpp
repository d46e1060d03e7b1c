#include "schema_sales.h"
#include "sales/schema_quote.h"

namespace velto {

SchemaModule salesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("sales");
    m.version = 2;
    m.tables = [] {
        QList<TableDef> t;
        // Delivery challan; an invoice's header columns are written on every challan it covers.
        TableDef dc{"DcInv",
                    {{"DcInvId", col::Int},
                     {"DcNo", col::Text},
                     {"DcDate", col::Text},
                     {"DcDateT", col::DateTime},
                     {"CustId", col::Int},
                     {"AltCustId", col::Int},
                     {"CostCntrId", col::Int},
                     {"InvNo", col::Text},
                     {"InvDate", col::Text},
                     {"InvDateT", col::DateTime},
                     {"TotVal", col::Real},
                     {"Balance", col::Real}},
                    "PRIMARY KEY (DcInvId)"};
        dc.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_DcDateT ON DcInv (DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_InvDateT ON DcInv (InvDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_Cust ON DcInv (CustId)");
        t << dc;

        TableDef dcSub{"DcInvSub", {{"DcInvId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}},
                       "PRIMARY KEY (DcInvId, SlNo)"};
        dcSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInvSub_Item ON DcInvSub (ItemId)");
        t << dcSub;

        // Customer's purchase order inwards.
        TableDef po{"MfgPO",
                    {{"POId", col::Int},
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime},
                     {"CustId", col::Int},
                     {"CostCntrId", col::Int},
                     {"POTally", col::Bool},
                     {"cancl", col::Bool},
                     {"IsOpenPO", col::Bool},
                     {"ReTrkRej", col::Bool}},
                    "PRIMARY KEY (POId)"};
        po.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS MfgPO_Cust ON MfgPO (CustId, PONo)");
        t << po;

        TableDef poSub{"MfgPOsub",
                       {{"POId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}, {"QtyToSend", col::Real}},
                       "PRIMARY KEY (POId, SlNo)"};
        poSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS MfgPOsub_Item ON MfgPOsub (ItemId)");
        t << poSub;

        t << quoteTables();
        return t;
    };
    return m;
}

} // namespace velto
