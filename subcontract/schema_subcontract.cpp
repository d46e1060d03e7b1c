/*
 * Describes the seven tables of sub-contract work: orders with their lines, DCs outwards with
 * theirs, goods received with theirs, and the track of what each receipt drew from an order. The
 * functions only build TableDef values, partly from the column groups that doctables shares
 * between documents, and subcontractSchemaModule() gathers them into one module with a version and
 * the references between tables. A document and its lines are tied by DcId, while an order is
 * named on a DC or receipt by its number as text, so the code that uses these tables must look the
 * order up by sub-contractor and number.
 */
#include "schema_subcontract.h"

#include "documents/doctables.h"

namespace velto {

namespace {

// Gives 0 when an INSERT leaves the column out. An explicit NULL is still stored as NULL, which is
// why queries on such columns wrap them in COALESCE.
const char* const Zero = "REAL DEFAULT 0";

TableDef workOrders()
{
    // Only the columns peculiar to sub-contract orders are listed. PODateT and PONo, which the
    // indexes below need, and CostCntrId, which the references name, have to come from
    // orderTable().
    TableDef po = doctables::orderTable(QStringLiteral("SubConPO"), QStringLiteral("SuppId"), QStringLiteral("Supp"),
                                        {{"KindAttn", col::Text},
                                         {"RefQuoteNo", col::Text},
                                         {"RefQuoteDate", col::DateTime},
                                         {"ValidFrom", col::Text},
                                         {"ValidTo", col::Text},
                                         {"IsschPO", col::Bool},
                                         {"Remark", col::Memo},
                                         {"PurchVal", col::Real},
                                         {"NoOfItems", col::Int},
                                         {"Body", col::Memo}});
    // Neither index is UNIQUE, so these two do not stop two orders from bearing the same number.
    // Code that searches by number alone must settle which one it takes, as F11 on the goods
    // received screen does with the lowest POId.
    po.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS SubConPO_PODateT ON SubConPO (PODateT)")
               << QStringLiteral("CREATE INDEX IF NOT EXISTS SubConPO_PONo ON SubConPO (PONo)");
    return po;
}

TableDef workOrderLines()
{
    // Quantities to send and to receive are kept apart, because the material that goes out and the
    // goods that come back are different items counted separately. Rate and Discount fall to 0
    // when a line is stored without them.
    return doctables::orderLinesTable(QStringLiteral("SubConPOsub"),
                                      {{"UOM", col::Text},
                                       {"Qty", col::Real},
                                       {"Rate", Zero},
                                       {"Discount", Zero},
                                       {"QtyToSend", col::Real},
                                       {"QtyToReci", col::Real},
                                       {"duedate", col::DateTime}});
}

// The DC outwards; its Annexure II and its VAT 515 delivery note are written on the same row.
TableDef outwardDcs()
{
    // DcId alone is the key, so one challan is one row and the annexure and delivery note columns
    // can hold just one of each per challan. An AnnexNo above 0 is what frmAnnexure takes as the
    // sign that the annexure has been written.
    TableDef out{"DcSubConOutgoing",
                 {{"DcId", col::Int},
                  {"SuppId", col::Int},
                  {"DcNo", col::Text},
                  {"DcDate", col::Text},
                  {"DcDateT", col::DateTime}},
                 "PRIMARY KEY (DcId)"};
    // The index on the order further down uses PONo, which neither list written out here contains,
    // so it depends on these shared groups.
    out.columns << doctables::orderReferenceColumns() << doctables::transportColumns();
    // The list type is spelled out because a bare braced list cannot stand as an operand of the <<
    // operator.
    out.columns << QList<ColumnDef>{{"CostCntrId", col::Int},
                  {"StoreId", col::Int},
                  {"NoOfItems", col::Int},
                  {"DcTally", col::Bool},
                  {"cancl", col::Bool},
                  {"StoreIssId", col::Int},
                  {"AnnexNo", col::Real},
                  {"AnnexGoodsDesc", col::Text},
                  {"AnnexIdMark", col::Text},
                  {"AnnexQty", col::Text},
                  {"AnnexTariff", col::Text},
                  {"AnnexEstiVal", col::Text},
                  {"AnnexSlno", col::Text},
                  {"AnnexNature", col::Text},
                  {"AnnexProcPlace", col::Text},
                  {"AnnexDuration", col::Text},
                  {"Form39No", col::Real},
                  {"GoodsName", col::Text},
                  {"GoodsQty", col::Text},
                  {"GoodsVal", col::Text},
                  {"Purpose", col::Text},
                  {"DocuNature", col::Text},
                  {"form39LRNo", col::Text}};
    // The order index pairs SuppId with PONo because a number identifies an order only within one
    // sub-contractor.
    out.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoing_DcDateT ON DcSubConOutgoing (DcDateT)")
                << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoing_Supp ON DcSubConOutgoing (SuppId)")
                << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoing_Order ON DcSubConOutgoing (SuppId, PONo)");
    return out;
}

// Row n is the material sent, row n + 0.01 (its balance row) the goods expected back.
TableDef outwardDcLines()
{
    TableDef sub{"DcSubConOutgoingSub",
                 {{"DcId", col::Int},
                  {"SlNo", col::Real},
                  {"ItemIdOut", col::Int},
                  {"QtyOUT", Zero},
                  {"ItemId", col::Int},
                  {"Qty", Zero},
                  {"BalQty", Zero},
                  {"DcRowRem", col::Text}},
                 "PRIMARY KEY (DcId, SlNo)"};
    // An item can stand on either side of a pair, so a search by item needs an index for each of
    // the two columns.
    sub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoingSub_Item ON DcSubConOutgoingSub (ItemId)")
                << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConOutgoingSub_ItemOut ON DcSubConOutgoingSub (ItemIdOut)");
    return sub;
}

// Goods received back; its store credit note and the sub-contractor's invoice are
// written on the same row, and the accounts' credit note beside them.
TableDef receipts()
{
    // DcId is the GRN number the clerk sees and searches by. DcNo is the number on the
    // sub-contractor's own challan and may recur between sub-contractors, so it cannot serve as
    // the key.
    TableDef in{"DcSubConIncoming",
                {{"DcId", col::Int},
                 {"GRNDate", col::DateTime},
                 {"SuppId", col::Int},
                 {"DcNo", col::Text},
                 {"DcDate", col::Text},
                 {"DcDateT", col::DateTime}},
                "PRIMARY KEY (DcId)"};
    // Three references to other papers stand side by side here: our work order, our own DC
    // outwards under the RefDc names, and the transport.
    in.columns << doctables::orderReferenceColumns()
               << QList<ColumnDef>{{"RefDcNo", col::Text}, {"RefDcDate", col::Text}, {"RefDcDateT", col::DateTime}}
               << doctables::transportColumns();
    // TotVal and Balance both start at 0 and have to move together. The goods received screen
    // takes a row as paid once the two differ, so a total of 500 written without the same balance
    // would lock an unpaid note.
    in.columns << QList<ColumnDef>{{"DcSign", col::Bool},
                 {"CostCntrId", col::Int},
                 {"tmpStoreId", col::Int},
                 {"NoOfItems", col::Int},
                 {"RejRem", col::Text},
                 {"tmpStoreAddId", col::Int},
                 // store credit note
                 {"SCNSubConId", Zero},
                 {"SCNSubConDate", col::DateTime},
                 {"PrepBy", col::Text},
                 {"RemAny", col::Text},
                 {"StoreId", col::Int},
                 {"StoreIssId", col::Int},
                 {"StoreAddId", col::Int},
                 // invoice
                 {"InvNo", col::Text},
                 {"InvDate", col::Text},
                 {"InvDateT", col::DateTime},
                 {"recdate", col::DateTime},
                 {"PackForwd", Zero},
                 {"AnyOtherChrg", Zero},
                 {"PayTerm", col::Text},
                 {"VAT", Zero},
                 {"ServTax", Zero},
                 {"CessOnServTax", Zero},
                 {"HighCessOnServTax", Zero},
                 {"TotVal", Zero},
                 {"Balance", Zero},
                 {"InvRem", col::Memo},
                 {"InvSign", col::Bool},
                 {"InvAsPerRej", col::Bool},
                 // the accounts' credit note and deduction
                 {"Credit", Zero},
                 {"CreditAmt", Zero},
                 {"CreditRem", col::Text},
                 {"TDS", Zero}};
    // An index on TRIM(InvNo) serves only queries that write the same expression, so the plain
    // InvNo indexes are needed beside it for the others. None of these is UNIQUE: a repeated party
    // DC number is caught by the check behind numberTaken() on the screen.
    in.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConIncoming_SuppDcNo ON DcSubConIncoming (SuppId, DcNo)")
               << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConIncoming_Inv ON DcSubConIncoming (SuppId, InvNo)")
               // A sub-contractor's invoice rows, as settlement and the invoice screen find them.
               << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConIncoming_SuppInv ON DcSubConIncoming (SuppId, TRIM(InvNo))")
               << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConIncoming_InvNo ON DcSubConIncoming (InvNo)")
               << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConIncoming_Scn ON DcSubConIncoming (SCNSubConId)")
               << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConIncoming_Order ON DcSubConIncoming (SuppId, PONo)");
    return in;
}

TableDef receiptLines()
{
    // The key is the line and not the item, so one note may carry the same item on two lines.
    TableDef sub{"DcSubConIncomingSub",
                 {{"DcId", col::Int},
                  {"SlNo", col::Real},
                  {"ItemId", col::Int},
                  {"DNQty", col::Real},
                  {"Qty", col::Real},
                  {"RejQty", Zero},
                  {"RewQty", Zero},
                  {"DcRowRem", col::Text},
                  {"RejRowRem", col::Text},
                  {"UpdateTrack", col::Memo},
                  {"AccpQty", Zero},
                  {"Rate", Zero},
                  {"Discount", Zero}},
                 "PRIMARY KEY (DcId, SlNo)"};
    // The primary key begins with DcId and cannot serve a search by item alone.
    sub.indexes << QStringLiteral("CREATE INDEX IF NOT EXISTS DcSubConIncomingSub_Item ON DcSubConIncomingSub (ItemId)");
    return sub;
}

// The work-order quantities each goods received note drew, so that a draw can be given back exactly.
TableDef orderTrack() { return doctables::orderTrackTable(QStringLiteral("SubconPOTrack"), QStringLiteral("DCId")); }

} // namespace

SchemaModule subcontractSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("subcontract");
    m.version = 2;
    // Held as a function, so the definitions are built when the list is asked for and not while
    // the module is put together.
    m.tables = [] {
        return QList<TableDef>{workOrders(), workOrderLines(), outwardDcs(), outwardDcLines(),
                               receipts(),   receiptLines(),   orderTrack()};
    };
    // The ItemId of DcSubConOutgoingSub carries the inwards title in place of its entry's own,
    // since that column holds the goods expected back while ItemIdOut holds the material sent.
    // PONo is listed with a sentence instead of a master table because it is a text number and not
    // an id. A column added to a table above that points at another record belongs in this list as
    // well.
    m.references = {
        {"SubConPO", "Purchase Order - Sub Contract", {{"SuppId", "Supplier"}, {"CostCntrId", "CostCenter"}},
         {{"PONo", "the sub-contract work order's own number"}}},
        {"SubConPOsub", "Purchase Order - Sub Contract", {{"ItemId", "Item"}, {"UOM", "Measurement"}}},
        {"SubconPOTrack", {}, {}, {{"ItemId", "the item of the work-order line drawn, which the line names already"}}},
        {"DcSubConOutgoing", "DC Outwards - SubContract",
         {{"SuppId", "Supplier"}, {"CostCntrId", "CostCenter"}, {"StoreId", "Stores"}},
         {{"PONo", "the sub-contract work order, whose Delete refuses while a DC outwards or goods received note names it"}}},
        {"DcSubConOutgoingSub", "DC Outwards - SubContract",
         {{"ItemIdOut", "Item"}, {"ItemId", "Item", "DC Inwards - Subcontract"}}},
        {"DcSubConIncoming", "DC Inwards - Subcontract",
         {{"SuppId", "Supplier"}, {"CostCntrId", "CostCenter"}, {"tmpStoreId", "Stores"}, {"StoreId", "Stores"}},
         {{"PONo", "the sub-contract work order, whose Delete refuses while a DC outwards or goods received note names it"}}},
        {"DcSubConIncomingSub", "DC Inwards - Subcontract", {{"ItemId", "Item"}}},
    };
    return m;
}

} // namespace velto
