#include "schema_sales.h"
#include "sales/schema_quote.h"

namespace velto {

SchemaModule salesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("sales");
    m.version = 3;
    m.tables = [] {
        QList<TableDef> t;
        // Delivery challan. The same row later carries the challan's invoice (written on
        // every challan the invoice covers), its export particulars, rejection remarks,
        // excise / Form VAT 515 / export-unit papers and the receivable kept by accounts.
        TableDef dc{"DcInv",
                    {{"DcInvId", col::Int},
                     {"CustId", col::Int},
                     {"DcNo", col::Text},
                     {"girno", col::Text},
                     {"DcDate", col::Text},
                     {"DcDateT", col::DateTime},
                     // The customer order the challan is sent against, named by number
                     // and customer (" " for none).
                     {"PONo", col::Text},
                     {"PODate", col::Text},
                     {"PODateT", col::DateTime},
                     {"Transport", col::Text},
                     {"VehicleNo", col::Text},
                     {"TransFrom", col::Text},
                     {"TransTo", col::Text},
                     {"DcRem", col::Memo},
                     {"CostCntrId", col::Int},
                     {"StoreId", col::Int},
                     {"DcSign", col::Bool},
                     {"NoOfItems", col::Int},
                     {"RejRem", col::Text},
                     {"StoreIssId", col::Int},
                     // invoice
                     {"AltCustId", col::Int},
                     {"InvNo", col::Text},
                     {"InvDate", col::Text},
                     {"InvDateT", col::DateTime},
                     {"PackForwd", col::Real},
                     {"PackForwdAmt", col::Real},
                     {"AnyOtherChrg", col::Real},
                     {"Excise", col::Real},
                     {"CessOnED", col::Real},
                     {"HighCessOnED", col::Real},
                     {"CST", col::Real},
                     {"IsFormC", col::Bool},
                     {"KST", col::Real},
                     {"IsForm37", col::Bool},
                     {"CessOnKST", col::Real},
                     {"Surcharge", col::Real},
                     {"VAT", col::Real},
                     {"IsFormH", col::Bool},
                     {"PayTerm", col::Text},
                     {"TotVal", col::Real},
                     {"CurrId", col::Int},
                     {"TodayVal", col::Real},
                     {"InvRem", col::Memo},
                     {"InvSign", col::Bool},
                     // export particulars
                     {"Origin", col::Text},
                     {"Dest", col::Text},
                     {"PreCarry", col::Text},
                     {"PreCarryReceipt", col::Text},
                     {"FlightNo", col::Text},
                     {"LoadVal", col::Text},
                     {"Discharge", col::Text},
                     {"FinalDest", col::Text},
                     {"Gross", col::Real},
                     {"Nett", col::Real},
                     {"PkgDet", col::Memo},
                     // rejections
                     {"InvAsPerRej", col::Bool},
                     // excise removal, Form VAT 515, export-unit papers
                     {"InvoiceRemovalDate", col::Text},
                     {"GoodsRemovalDate", col::Text},
                     {"TariffClass", col::Text},
                     {"Form39No", col::Int},
                     {"GoodsName", col::Text},
                     {"GoodsQty", col::Text},
                     {"GoodsVal", col::Text},
                     {"Purpose", col::Text},
                     {"DocuNature", col::Text},
                     {"form39LRNo", col::Text},
                     {"AREType", col::Int},
                     {"ARENo", col::Text},
                     {"AREDate", col::DateTime},
                     {"AREAuthorisedSign", col::Int},
                     {"D3SalesNo", col::Text},
                     {"D3SalesDate", col::DateTime},
                     {"D3AuthorisedSign", col::Int},
                     // accounts
                     {"Balance", col::Real},
                     {"DebitAmt", col::Real},
                     {"DebitRem", col::Text},
                     {"Debit", col::Real},
                     {"TDS", col::Real}},
                    "PRIMARY KEY (DcInvId)"};
        dc.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_DcDateT ON DcInv (DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_DcNo ON DcInv (DcNo, DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_InvNo ON DcInv (InvNo)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_InvDateT ON DcInv (InvDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_Cust ON DcInv (CustId)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_Order ON DcInv (CustId, PONo)");
        t << dc;

        // Challan lines; the invoice writes Rate and Discount, the rejection dialog the
        // rejected and reworked quantities.
        TableDef dcSub{"DcInvSub",
                       {{"DcInvId", col::Int},
                        {"SlNo", col::Real},
                        {"ProductId", col::Int},
                        {"ItemId", col::Int},
                        {"Qty", col::Real},
                        {"DcRowRem", col::Text},
                        {"RejQty", col::Real},
                        {"RewQty", col::Real},
                        {"RejRowRem", col::Text},
                        {"Rate", col::Real},
                        {"Discount", col::Real}},
                       "PRIMARY KEY (DcInvId, SlNo)"};
        dcSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInvSub_Item ON DcInvSub (ItemId)");
        t << dcSub;

        // Particulars texts typed on challan lines, each kept once.
        TableDef products{"ProductS", {{"ProdId", col::Int}, {"ProdName", col::Text}, {"ItemId", col::Int}},
                          "PRIMARY KEY (ProdId)"};
        products.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS ProductS_Name ON ProductS (ProdName)")
                         << QStringLiteral("CREATE INDEX IF NOT EXISTS ProductS_Item ON ProductS (ItemId, ProdId)");
        t << products;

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
