/*
 * Declares the labour module's tables: DCs outwards with their lines, particulars texts, the
 * customer's work orders with their lines and draw log, and DCs inwards with their lines. One
 * function returns a SchemaModule holding a function that builds the table definitions and a
 * separate list that ties their columns to master tables. Columns shared with other documents come
 * from the doctables helpers, so a change in a helper reaches these tables too.
 */
#include "schema_labour.h"

#include "documents/doctables.h"

namespace velto {

// Table names are spelled twice, once in the definitions and once in m.references, with nothing
// here to compare them. A table or key column that is added or renamed has to be changed in both
// places, keeping the exact spelling, as in "LABPOTrack" beside "LabPOsub".
SchemaModule labourSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("labour");
    m.version = 3;
    // The definitions are built anew at each call. The lambda captures nothing, so it can still be
    // called after this function has returned and m has been copied elsewhere.
    m.tables = [] {
        QList<TableDef> t;
        // Labour DC outwards; its labour invoice, rejections, excise removal and VAT 515
        // delivery note are written on the same row by their own documents.
        TableDef dc{"DcOutgoingInv", doctables::deliveryHeadColumns("DcId", "CustId", col::Real), "PRIMARY KEY (DcId)"};
        // RefDcNo can hold several customer's DC numbers separated by commas; the invoice print
        // splits it. Dates are kept twice, as text and as DateTime: readers such as the print take
        // the DateTime column first and fall back on the text, so a writer should keep both in
        // step.
        dc.columns << doctables::orderReferenceColumns()
                   << QList<ColumnDef>{{"RefDcNo", col::Text}, {"RefDcDate", col::Text}, {"RefDcDateT", col::DateTime}}
                   << doctables::transportColumns();
        // The invoice's fields stand on the DC's own row. An invoice may cover several DCs, and
        // its number then stands on several rows, so InvNo cannot be made unique.
        dc.columns << QList<ColumnDef>{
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
                     {"DebitRem", col::Memo}};
        dc.columns << doctables::removalColumns(col::Real);
        // IF NOT EXISTS lets these statements run again on a database that already has the
        // indexes. The two on the invoice number are not duplicates: an index on TRIM(InvNo)
        // serves only queries that write that same expression, and the plain one serves
        // comparisons with the bare column.
        dc.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_DcDateT ON DcOutgoingInv (DcDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_InvDateT ON DcOutgoingInv (InvDateT)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_DcNo ON DcOutgoingInv (DcNo)")
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_Inv ON DcOutgoingInv (CustId, InvNo)")
                   // A customer's invoice rows, as settlement and the invoice screens find them.
                   << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingInv_CustInv ON DcOutgoingInv (CustId, TRIM(InvNo))");
        // The list takes a copy, so columns and indexes have to be added to dc before this point;
        // later changes would not reach the schema.
        t << dc;

        // Its lines; UpdateTrack lists the DCs inwards drawn (DcId, quantity pairs).
        QList<ColumnDef> dcLine{{"UpdateTrack", col::Memo}};
        // The columns peculiar to labour lines are gathered first because deliveryLinesTable takes
        // them as one list and adds them to those it defines itself.
        dcLine << doctables::rejectionLineColumns() << ColumnDef{"DcNos", col::Memo} << ColumnDef{"DCsDate", col::Memo};
        TableDef dcSub = doctables::deliveryLinesTable("DcOutgoingSubInv", "DcId", dcLine);
        // With ItemId leading, this finds the DCs that carry an item, which a search by DcId would
        // not help with.
        dcSub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcOutgoingSubInv_Item ON DcOutgoingSubInv (ItemId, DcId)");
        t << dcSub;

        // The particulars texts of labour DC lines (and of production return notes).
        t << doctables::particularsTable("ProductL");

        // Customer's work order for labour.
        t << doctables::orderTable("LabPO", "CustId", "Cust",
                                   {{"IsschPO", col::Bool},
                                    {"ValidFrom", col::Text},
                                    {"ValidTo", col::Text},
                                    {"Remark", col::Memo},
                                    {"payTerm", col::Text},
                                    {"PurchVal", col::Real},
                                    {"NoOfItems", col::Int},
                                    {"FollowUpDate", col::DateTime},
                                    {"MfgPOFollowupNo", col::Int}});
        // Its lines keep what is still to be received beside what is still to be sent.
        QList<ColumnDef> poLine{{"QtyToSend", col::Real}};
        poLine << doctables::orderLineValueColumns() << ColumnDef{"QtyToReci", col::Real} << ColumnDef{"duedate", col::DateTime};
        t << doctables::orderLinesTable("LabPOsub", poLine);
        // The work-order quantities each DC outwards drew.
        t << doctables::orderTrackTable("LABPOTrack", "DCId");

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
                     {"recdate", col::DateTime}},
                    "PRIMARY KEY (DcId)"};
        // The order and transport columns come from the same helpers as for DCs outwards, so both
        // kinds of DC hold them under the same names.
        in.columns << doctables::orderReferenceColumns() << doctables::transportColumns()
                   << ColumnDef{"StoreId", col::Int} << ColumnDef{"NoOfItems", col::Int};
        // Not unique, because DcNo is the sender's own number and different customers may use the
        // same one. CustId leads, so the index serves a search within one customer.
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
    // Kept in a variable outside the tables lambda, as only the references below use it.
    const QString particulars = QStringLiteral("a particulars text (ProductL), a list that no screen deletes");
    // Each entry gives a table, the screen its rows belong to, the columns that hold keys of
    // master tables, and the columns that look like keys but are left untied, each with its
    // reason. ProductL and LABPOTrack name no screen and tie no column; they have reasons only. In
    // DcIncomingsub both ItemId and ItemIdIn point to Item, one for the goods to return and one
    // for the material received.
    m.references = {
        {"DcOutgoingInv", "DC Outwards - Labour", {{"CustId", "Customer"}, {"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}},
         {{"PONo", "the labour work order drawn, held by its draw log (LABPOTrack) and by the DC inwards it names"}}},
        {"DcOutgoingSubInv", "DC Outwards - Labour", {{"ItemId", "Item"}}, {{"ProductId", particulars}}},
        {"ProductL", {}, {}, {{"ItemId", "the item a particulars text was last typed for; the item's key is never given again"}}},
        {"LabPO", "Purchase Order - Labour", {{"CustId", "Customer"}, {"CostCntrId", "CostCenter"}},
         {{"PONo", "the labour work order's own number"}}},
        {"LabPOsub", "Purchase Order - Labour", {{"ItemId", "Item"}, {"UOM", "Measurement"}}},
        {"LABPOTrack", {}, {}, {{"ItemId", "the item of the order line drawn, which the order line names already"}}},
        {"DcIncoming", "DC Inwards - Labour", {{"CustId", "Customer"}, {"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}},
         {{"PONo", "the labour work order received against, whose Delete refuses while a DC inwards names it"}}},
        {"DcIncomingsub", "DC Inwards - Labour", {{"ItemId", "Item"}, {"ItemIdIn", "Item"}}},
    };
    return m;
}

} // namespace velto
