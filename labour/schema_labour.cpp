#include "schema_labour.h"

namespace velto {

SchemaModule labourSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("labour");
    m.version = 3;
    m.tables = [] {
        QList<TableDef> t;
        // Labour DC outwards; its labour invoice, rejections, excise removal and VAT 515
        // delivery note are written on the same row by their own documents.
        TableDef dc{"DcOutgoingInv",
                    {{"DcId", col::Int},
                     {"CustId", col::Int},
                     {"DcNo", col::Text},
                     {"girno", col::Real},
                     {"DcDate", col::Text},
                     {"DcDateT", col::DateTime},
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime},
                     {"RefDcNo", col::Text},
                     {"RefDcDate", col::Text},
                     {"RefDcDateT", col::DateTime},
                     {"Transport", col::Text},
                     {"VehicleNo", col::Text},
                     {"TransFrom", col::Text},
                     {"TransTo", col::Text},
                     {"DcRem", col::Memo},
                     {"DcSign", col::Bool},
                     {"CostCntrId", col::Int},
                     {"StoreId", col::Int},
                     {"NoOfItems", col::Int},
                     {"RejRem", col::Memo},
                     {"InvAsPerRej", col::Bool},
                     {"StoreIssId", col::Int},
                     {"InvNo", col::Text},
                     {"InvDate", col::Text},
                     {"InvDateT", col::DateTime},
                     {"PackForwd", col::Real},
                     {"PFRs", col::Real},
                     {"AnyOtherChrg", col::Real},
                     {"PayTerm", col::Text},
                     {"VAT", col::Real},
                     {"ServTax", col::Real},
                     {"CessOnServTax", col::Real},
                     {"HighCessOnServTax", col::Real},
                     {"TotVal", col::Real},
                     {"InvRem", col::Memo},
                     {"InvSign", col::Bool},
                     {"Balance", col::Real},
                     {"Debit", col::Real},
                     {"TDS", col::Real},
                     {"DebitAmt", col::Real},
                     {"DebitRem", col::Memo},
                     {"InvoiceRemovalDate", col::Text},
                     {"GoodsRemovalDate", col::Text},
                     {"TariffClass", col::Text},
                     {"Form39No", col::Real},
                     {"GoodsName", col::Text},
                     {"GoodsQty", col::Text},
                     {"GoodsVal", col::Text},
                     {"Purpose", col::Text},
                     {"DocuNature", col::Text},
                     {"form39LRNo", col::Text}},
                    "PRIMARY KEY (DcId)"};
        dc.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_DcDateT ON DcOutgoingInv (DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_InvDateT ON DcOutgoingInv (InvDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_DcNo ON DcOutgoingInv (DcNo)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_Inv ON DcOutgoingInv (CustId, InvNo)");
        t << dc;

        // Its lines; UpdateTrack lists the DCs inwards drawn (DcId, quantity pairs).
        TableDef dcSub{"DcOutgoingSubInv",
                       {{"DcId", col::Int},
                        {"SlNo", col::Real},
                        {"ProductId", col::Int},
                        {"ItemId", col::Int},
                        {"Qty", col::Real},
                        {"DcRowRem", col::Text},
                        {"UpdateTrack", col::Memo},
                        {"RejQty", col::Real},
                        {"RewQty", col::Real},
                        {"RejRowRem", col::Text},
                        {"DcNos", col::Memo},
                        {"DCsDate", col::Memo},
                        {"Rate", col::Real},
                        {"Discount", col::Real}},
                       "PRIMARY KEY (DcId, SlNo)"};
        dcSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingSubInv_Item ON DcOutgoingSubInv (ItemId, DcId)");
        t << dcSub;

        // The particulars texts of labour DC lines (and of production return notes).
        TableDef product{"ProductL",
                         {{"ProdId", col::Int}, {"ProdName", col::Text}, {"ItemId", col::Int}},
                         "PRIMARY KEY (ProdId)"};
        product.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ProductL_Name ON ProductL (ProdName)")
                        << QStringLiteral("CREATE INDEX IF NOT EXISTS ProductL_Item ON ProductL (ItemId, ProdId)");
        t << product;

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
        inSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcIncomingsub_Item ON DcIncomingsub (ItemId)")
                      << QStringLiteral("CREATE INDEX IF NOT EXISTS DcIncomingsub_DcItem ON DcIncomingsub (DcId, ItemId)");
        t << inSub;
        return t;
    };
    return m;
}

} // namespace velto
