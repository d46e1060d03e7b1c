#include "schema_labour.h"

namespace velto {

SchemaModule labourSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("labour");
    m.version = 3;
    m.tables = [] {
        QList<TableDef> t;
        // Labour DC outwards; its labour invoice is written on every DC it covers.
        TableDef dc{"DcOutgoingInv",
                    {{"DcId", col::Int},
                     {"CustId", col::Int},
                     {"DcNo", col::Text},
                     {"DcDate", col::Text},
                     {"DcDateT", col::DateTime},
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime},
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
                     {"IsOpenPO", col::Bool},
                     {"IsschPO", col::Bool},
                     {"ValidFrom", col::Text},
                     {"ValidTo", col::Text},
                     {"Remark", col::Memo},
                     {"payTerm", col::Text},
                     {"PurchVal", col::Real},
                     {"NoOfItems", col::Int},
                     {"FollowUpDate", col::DateTime},
                     {"MfgPOFollowupNo", col::Int}},
                    "PRIMARY KEY (POId)"};
        po.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS LabPO_Cust ON LabPO (CustId, PONo)");
        t << po;

        TableDef poSub{"LabPOsub",
                       {{"POId", col::Int},
                        {"SlNo", col::Real},
                        {"ItemId", col::Int},
                        {"QtyToSend", col::Real},
                        {"UOM", col::Text},
                        {"Qty", col::Real},
                        {"Rate", col::Real},
                        {"Discount", col::Real},
                        {"QtyToReci", col::Real},
                        {"duedate", col::DateTime}},
                       "PRIMARY KEY (POId, SlNo)"};
        poSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS LabPOsub_Item ON LabPOsub (ItemId)");
        t << poSub;

        // The work-order quantities each DC outwards drew, so that a draw can be given back exactly.
        TableDef track{"LABPOTrack",
                       {{"DCId", col::Int}, {"POId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int},
                        {"QtyReduced", col::Real}},
                       "PRIMARY KEY (DCId, POId, SlNo)"};
        track.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS LABPOTrack_Order ON LABPOTrack (POId)");
        t << track;

        // Customer's DC inwards for job work.
        TableDef in{"DcIncoming",
                    {{"DcId", col::Int},
                     {"CustId", col::Int},
                     {"CostCntrId", col::Int},
                     {"DcTally", col::Bool},
                     {"cancl", col::Bool},
                     {"StoreAddId", col::Int},
                     {"DcNo", col::Text},
                     {"DcDate", col::Text},
                     {"DcDateT", col::DateTime},
                     {"recdate", col::DateTime},
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime},
                     {"Transport", col::Text},
                     {"VehicleNo", col::Text},
                     {"TransFrom", col::Text},
                     {"TransTo", col::Text},
                     {"DcRem", col::Memo},
                     {"StoreId", col::Int},
                     {"NoOfItems", col::Int}},
                    "PRIMARY KEY (DcId)"};
        in.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcIncoming_Cust ON DcIncoming (CustId, DcNo)");
        t << in;

        // Row n is the material received, row n + 0.01 the goods still to return.
        TableDef inSub{"DcIncomingsub",
                       {{"DcId", col::Int},
                        {"SlNo", col::Real},
                        {"ItemId", col::Int},
                        {"ItemIdIn", col::Int},
                        {"BalQty", col::Real},
                        {"QtyIN", col::Real},
                        {"Qty", col::Real},
                        {"DcRowRem", col::Text}},
                       "PRIMARY KEY (DcId, SlNo)"};
        inSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcIncomingsub_Item ON DcIncomingsub (ItemId)");
        t << inSub;
        return t;
    };
    return m;
}

} // namespace velto
