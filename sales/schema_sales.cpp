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
                     {"Balance", col::Real},
                     // The customer order the challan is sent against, named by number
                     // and customer (" " for none).
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime}},
                    "PRIMARY KEY (DcInvId)"};
        dc.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_DcDateT ON DcInv (DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_InvDateT ON DcInv (InvDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_Cust ON DcInv (CustId)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_Order ON DcInv (CustId, PONo)");
        t << dc;

        TableDef dcSub{"DcInvSub", {{"DcInvId", col::Int}, {"SlNo", col::Real}, {"ItemId", col::Int}},
                       "PRIMARY KEY (DcInvId, SlNo)"};
        dcSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInvSub_Item ON DcInvSub (ItemId)");
        t << dcSub;

        // Customer's purchase order inwards. The export-unit columns (proforma invoice,
        // CT-3) are written only by the export-unit papers of the order.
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
                     {"ReTrkRej", col::Bool},
                     {"ValidFrom", col::Text},
                     {"ValidTo", col::Text},
                     {"IsSchPO", col::Bool},
                     {"Remark", col::Memo},
                     {"payTerm", col::Text},
                     {"TINperc", col::Real},
                     {"CSTperc", col::Real},
                     {"PurchVal", col::Real},
                     {"CurrId", col::Int},
                     {"TodayVal", col::Real},
                     {"NoOfItems", col::Int},
                     {"FollowUpDate", col::DateTime},
                     {"MfgPOFollowupNo", col::Int},
                     {"ProfInvNo", col::Text},
                     {"ProfInvDate", col::DateTime},
                     {"ProfInvSentDate", col::DateTime},
                     {"CT3No", col::Text},
                     {"CT3Date", col::DateTime},
                     {"CT3ExpDate", col::DateTime},
                     {"CT3AuthorisedSign", col::Int}},
                    "PRIMARY KEY (POId)"};
        po.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS MfgPO_Cust ON MfgPO (CustId, PONo)");
        t << po;

        // Order lines; QtyToSend is the quantity still to be delivered.
        TableDef poSub{"MfgPOsub",
                       {{"POId", col::Int},
                        {"SlNo", col::Real},
                        {"ItemId", col::Int},
                        {"QtyToSend", col::Real},
                        {"UOM", col::Text},
                        {"Qty", col::Real},
                        {"Rate", col::Real},
                        {"Discount", col::Real},
                        {"duedate", col::DateTime}},
                       "PRIMARY KEY (POId, SlNo)"};
        poSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS MfgPOsub_Item ON MfgPOsub (ItemId)");
        t << poSub;

        // The log of order-line quantities drawn by each challan, so that a draw can be
        // given back exactly.
        TableDef track{"MfgPOTrack",
                       {{"DCInvId", col::Int},
                        {"POId", col::Int},
                        {"SlNo", col::Real},
                        {"ItemId", col::Int},
                        {"QtyReduced", col::Real}},
                       "PRIMARY KEY (DCInvId, POId, SlNo)"};
        track.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS MfgPOTrack_Order ON MfgPOTrack (POId)");
        t << track;

        t << quoteTables();
        return t;
    };
    return m;
}

} // namespace velto
