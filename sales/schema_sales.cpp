/*
 * Builds one SchemaModule value that declares the sales tables and how their columns point to
 * other tables; nothing here touches a database. The tables come from a function stored in the
 * module, which puts them together from the shared doctables builders and the columns that only
 * sales needs. MfgPOTrack ties the challans to the customer orders they draw on. The masters and
 * references lists repeat table and column names as plain strings, so a rename in the tables must
 * be carried over by hand: the compiler does not notice a mismatch.
 */
#include "schema_sales.h"
#include "sales/schema_quote.h"

#include "documents/doctables.h"

namespace velto {

SchemaModule salesSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("sales");
    m.version = 3;
    // Stored as a function that captures nothing, so it can still be called after this one has
    // returned, and each call builds a fresh list.
    m.tables = [] {
        QList<TableDef> t;
        // Delivery challan. The same row later carries the challan's invoice (written on
        // every challan the invoice covers), its export particulars, rejection remarks,
        // excise / Form VAT 515 / export-unit papers and the receivable kept by accounts.
        // The customer order the challan is sent against is named by number and
        // customer (" " for none).
        TableDef dc{"DcInv", doctables::deliveryHeadColumns("DcInvId", "CustId", col::Text), "PRIMARY KEY (DcInvId)"};
        // DcNo, DcDateT and PONo are not spelled out in this function: they come from the shared
        // column lists, and the indexes below name them. Renaming or dropping one there makes the
        // CREATE INDEX statements fail.
        dc.columns << doctables::orderReferenceColumns() << doctables::transportColumns();
        dc.columns << QList<ColumnDef>{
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
                     {"InvAsPerRej", col::Bool}};
        // excise removal, Form VAT 515, export-unit papers
        dc.columns << doctables::removalColumns(col::Int);
        // The challan screen compares Balance with TotVal to see whether money has moved: a
        // difference of 0.005 or more blocks changes to the lines. With TotVal 1000 and Balance
        // 1000 the challan stays open to change; with Balance 999.99 the difference is 0.01 and it
        // is locked. A null in either column makes the comparison null, which counts as no
        // movement.
        dc.columns << QList<ColumnDef>{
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
                     {"TDS", col::Real}};
        // IF NOT EXISTS goes by the index name alone, so new columns under an old name change
        // nothing in a database that already has that index. In the two-column indexes the first
        // column leads: DcInv_DcNo serves a search by number, with or without the date, but not
        // one by date alone. The plain InvNo index cannot serve a condition on TRIM(InvNo), which
        // needs an index on that same expression.
        dc.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_DcDateT ON DcInv (DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_DcNo ON DcInv (DcNo, DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_InvNo ON DcInv (InvNo)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_InvDateT ON DcInv (InvDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_Cust ON DcInv (CustId)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_Order ON DcInv (CustId, PONo)")
                   // A customer's invoice rows, as settlement and the invoice screens find them.
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInv_CustInv ON DcInv (CustId, TRIM(InvNo))");
        // The list takes a copy, so columns and indexes must be complete by now; later changes to
        // dc would not reach it.
        t << dc;

        // Challan lines; the invoice writes Rate and Discount, the rejection dialog the
        // rejected and reworked quantities.
        TableDef dcSub = doctables::deliveryLinesTable("DcInvSub", "DcInvId", doctables::rejectionLineColumns());
        dcSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcInvSub_Item ON DcInvSub (ItemId)");
        t << dcSub;

        // A challan line keeps only ProductId, and the challan screen finds the text by a left
        // join on ProdId. A line without a matching text therefore still appears, with its
        // particulars empty.
        t << doctables::particularsTable("ProductS");

        // Customer's purchase order inwards. The export-unit columns (proforma invoice,
        // CT-3) are written only by the export-unit papers of the order.
        t << doctables::orderTable("MfgPO", "CustId", "Cust",
                                            {{"ReTrkRej", col::Bool},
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
                                             {"CT3AuthorisedSign", col::Int}});

        // Order lines; QtyToSend is the quantity still to be delivered.
        QList<ColumnDef> poLine{{"QtyToSend", col::Real}};
        // The challan screen adds up QtyToSend over the lines of one order that carry the same
        // item: two lines with 30 and 20 left give a balance of 50. That sum limits the challan's
        // quantity when sales are not linked with stock and the order is not an open one.
        poLine << doctables::orderLineValueColumns() << ColumnDef{"duedate", col::DateTime};
        t << doctables::orderLinesTable("MfgPOsub", poLine);
        // The quantities drawn by each challan.
        t << doctables::orderTrackTable("MfgPOTrack", "DCInvId");

        // Appends both quotation tables, Quote and QuoteSub, as separate entries.
        t << quoteTables();
        return t;
    };
    // A customer's order is named by its customer and its number (the internal work
    // order names the order the work is done for).
    m.masters = {{"MfgPO", "PONo", "PONo", "customer order", "CustId"}};
    // These two texts are reasons, not table names, and stand in the last list of a references
    // entry.
    const QString particulars = QStringLiteral("a particulars text (ProductS), a list that no screen deletes");
    const QString drawn = QStringLiteral("the item of the order line drawn, which the order line names already");
    // Each entry gives a table, its document name, the columns paired with the table they point
    // to, and the columns explained by a sentence instead. ProductS and MfgPOTrack have no
    // document name and only explained columns. CurrId and AltCustId on DcInv carry the invoice's
    // name in place of the challan's, because the invoice shares the challan's row.
    m.references = {
        {"DcInv", "DC - Sales",
         {{"CustId", "Customer"}, {"CostCntrId", "CostCenter"}, {"StoreId", "Stores"},
          {"CurrId", "CurrencyType", "Invoice - Sales"},
          {"AltCustId", "CustomerIndirect", "Invoice - Sales", RefBy::Key, {}, "CustId"}},
         {{"PONo", "the customer order drawn, held by its draw log (MfgPOTrack); for a customer without orders his own "
                   "reference typed on the challan"}}},
        {"DcInvSub", "DC - Sales", {{"ItemId", "Item"}}, {{"ProductId", particulars}}},
        {"ProductS", {}, {}, {{"ItemId", "the item a particulars text was last typed for; the item's key is never given again"}}},
        {"MfgPO", "Purchase Order - Sales", {{"CustId", "Customer"}, {"CostCntrId", "CostCenter"}, {"CurrId", "CurrencyType"}}},
        {"MfgPOsub", "Purchase Order - Sales", {{"ItemId", "Item"}, {"UOM", "Measurement"}}},
        {"MfgPOTrack", {}, {}, {{"ItemId", drawn}}},
        {"Quote", "Quotation", {{"CustId", "Customer"}}},
        {"QuoteSub", "Quotation", {{"ItemId", "Item"}, {"UOM", "Measurement"}}},
    };
    return m;
}

} // namespace velto
