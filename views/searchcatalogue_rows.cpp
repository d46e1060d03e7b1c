// The rows of the field catalogue, one line per field. Each topic reads its main
// table and at most one header or line table; its first field orders the result.
// Headings that name an id's master ("Customer", "Item Code/Part No.", ...) stand
// only on those id columns, since the result looks the names up by heading.
// Search types: 1 number, 2 text, 3 date (ISO date-time columns only), 4 yes/no,
// 5 an id searched by its master's name, 6 a number accepting any value.
// A topic is dated when its main table has a date rule (searchtables.h).
#include "views/searchcatalogue.h"
#include "views/searchtables.h"

#include <vector>

namespace velto::views {

namespace {

// One catalogue field as written in the table below. It is an aggregate filled by position, so the
// member order is the column order of the rows: table, column, heading, type and, where given, the
// summary flag. Swapping two of the text members would still compile, since all three are plain
// character pointers, and would put headings where column names belong.
struct Line {
    // The table that holds the column, which is either the topic's main table or its one further
    // table. buildSearchQuery puts at most two tables into FROM, so a field from a third table in
    // the same topic would have no place in the join.
    const char* table;
    // The column name within that table. Lookups ignore case, so "dcDateT" and "DcDateT" name the
    // same column. A condition finds its table through this name and takes the first field of the
    // topic that bears it, so a name should stand only once in a topic.
    const char* fName;
    // The heading identifies the field within its topic: ticked fields and stored choices are
    // matched by it, ignoring case and outer blanks. Two fields with the same heading would both
    // count as ticked. Inner blanks do matter, so the double blank in "Annexure II  SlNo" is part
    // of the key.
    const char* heading;
    // Decides which comparisons are offered and which SQL a condition becomes. ValidFrom and
    // ValidTo carry 2 in the order topics, so they are compared as text and not by calendar day. A
    // 5 also needs a master known to pickListMaster for that column, or a condition on it is
    // refused.
    int type;
    // Stays false when a row ends after its type. The rows set it only on type 1 fields, and leave
    // it off rates, percentages and "No. of Items".
    bool summary = false;
};

// A topic with its fields. One main table may serve several topics: DcInv stands under both
// "DC-Manufacturing" and "Invoice-Manufacturing", with different columns, headings and order, so a
// table name alone does not identify a topic.
struct Topic {
    // More than a label: it is the key the readers select by, and it goes into queryDateRule
    // beside the main table. A changed spelling is therefore a different topic to both.
    const char* name;
    // The table whose date rule applies to the topic. It is also the table of the topic's first
    // field in all the entries below, which keeps the ordering column on the main table.
    const char* mainTable;
    // The position in this list is meaningful. It gives the field its id, it sets the order in
    // which selected columns are read, and the first entry is the column a dated result is sorted
    // by. Appending leaves the existing ids alone, while inserting a field before "DC Date" in
    // "DC-Manufacturing" would move that heading from id 2 to id 3 and shift all that follow it.
    std::vector<Line> fields;
};

// Gives the fifth value of a row a readable name. {"DcInvSub", "Qty", "Qty", 1, Sum} sets summary
// to true, and {"PurchaseSub", "Rate", "Rate", 1} leaves the default false.
constexpr bool Sum = true;

// Hands out the literal table by reference. It is a function and not a global object, so the list
// is built on the first call and cannot be seen half built by another static initialiser.
const std::vector<Topic>& topics()
{
    // Built once and kept until the program ends; the language makes this first initialisation
    // safe when several threads arrive together. The texts are later read with fromLatin1, so a
    // heading with characters outside Latin-1 would come out garbled. To add a topic, put its
    // ordering column first and keep its fields to the main table and one table that shares a join
    // key with it, since the query joins the two on a single column name.
    static const std::vector<Topic> list = {
        {"DC-Manufacturing", "DcInv", {
            {"DcInv", "DcNo", "DC No.", 2},
            {"DcInv", "DcDateT", "DC Date", 3},
            {"DcInv", "CustId", "Customer", 5},
            {"DcInv", "PONo", "PO No.", 2},
            {"DcInv", "PODateT", "PO Date", 3},
            {"DcInv", "Transport", "Transport", 2},
            {"DcInv", "VehicleNo", "Vehicle No.", 2},
            {"DcInv", "NoOfItems", "No. of Items", 1},
            {"DcInv", "StoreId", "Issued from Store", 1},
            {"DcInv", "CostCntrId", "Cost Center", 1},
            {"DcInv", "InvNo", "Invoice No.", 2},
            {"DcInv", "DcRem", "Remarks", 2},
            {"DcInvSub", "ItemId", "Item Code/Part No.", 5},
            {"DcInvSub", "ProductId", "Product", 5},
            {"DcInvSub", "Qty", "Qty", 1, Sum},
            {"DcInvSub", "RejQty", "Reject Qty", 1, Sum},
            {"DcInvSub", "RewQty", "Rework Qty", 1, Sum},
        }},
        {"Invoice-Manufacturing", "DcInv", {
            {"DcInv", "InvNo", "Invoice No.", 2},
            {"DcInv", "InvDateT", "Invoice Date", 3},
            {"DcInv", "CustId", "Customer", 5},
            {"DcInv", "AltCustId", "Consignee Other than Customer", 1},
            {"DcInv", "DcNo", "DC No.", 2},
            {"DcInv", "DcDateT", "DC Date", 3},
            {"DcInv", "PONo", "PO No.", 2},
            {"DcInv", "PayTerm", "Pay Terms", 2},
            {"DcInv", "PackForwd", "Pack &For. %", 1},
            {"DcInv", "Excise", "Excise %", 1},
            {"DcInv", "VAT", "VAT %", 1},
            {"DcInv", "CST", "CST %", 1},
            {"DcInv", "CurrId", "Currency Type (EXPORTS)", 1},
            {"DcInv", "TotVal", "Invoice Amount", 1, Sum},
            {"DcInv", "Balance", "Balance", 1, Sum},
            {"DcInv", "DebitAmt", "Debit Note Amount", 1, Sum},
            {"DcInv", "InvSign", "Signed ?", 4},
            {"DcInv", "InvRem", "Remarks", 2},
        }},
        {"DC-Labour In", "DcIncoming", {
            {"DcIncoming", "DcNo", "DC No.", 2},
            {"DcIncoming", "DcDateT", "DC Date", 3},
            {"DcIncoming", "CustId", "Customer", 5},
            {"DcIncoming", "PONo", "PO No.", 2},
            {"DcIncoming", "PODateT", "PO Date", 3},
            {"DcIncoming", "recdate", "Received On", 3},
            {"DcIncoming", "Transport", "Transport", 2},
            {"DcIncoming", "VehicleNo", "Vehicle No.", 2},
            {"DcIncoming", "NoOfItems", "No. of Items", 1},
            {"DcIncoming", "StoreAddId", "Added To Store", 1},
            {"DcIncoming", "CostCntrId", "Cost Center", 1},
            {"DcIncoming", "DcTally", "DC completed ?", 4},
            {"DcIncoming", "cancl", "Cancelled ?", 4},
            {"DcIncoming", "DcRem", "Remarks", 2},
            {"DcIncomingsub", "ItemId", "Item Code/Part No.", 5},
            {"DcIncomingsub", "Qty", "Qty", 1, Sum},
            {"DcIncomingsub", "BalQty", "BalQty", 1, Sum},
        }},
        {"DC-Labour Out", "DcOutgoingInv", {
            {"DcOutgoingInv", "DcNo", "DC No.", 2},
            {"DcOutgoingInv", "DcDateT", "DC Date", 3},
            {"DcOutgoingInv", "CustId", "Customer", 5},
            {"DcOutgoingInv", "PONo", "PO No.", 2},
            {"DcOutgoingInv", "PODateT", "PO Date", 3},
            {"DcOutgoingInv", "RefDcNo", "Ref DC No.", 2},
            {"DcOutgoingInv", "RefDcDateT", "Ref DC Date", 3},
            {"DcOutgoingInv", "Transport", "Transport", 2},
            {"DcOutgoingInv", "VehicleNo", "Vehicle No.", 2},
            {"DcOutgoingInv", "NoOfItems", "No. of Items", 1},
            {"DcOutgoingInv", "StoreId", "Issued from Store", 1},
            {"DcOutgoingInv", "CostCntrId", "Cost Center", 1},
            {"DcOutgoingInv", "InvNo", "Invoice No.", 2},
            {"DcOutgoingInv", "DcRem", "Remarks", 2},
            {"DcOutgoingSubInv", "ItemId", "Item Code/Part No.", 5},
            {"DcOutgoingSubInv", "ProductId", "Product", 5},
            {"DcOutgoingSubInv", "Qty", "Qty", 1, Sum},
            {"DcOutgoingSubInv", "RejQty", "Reject Qty", 1, Sum},
            {"DcOutgoingSubInv", "RewQty", "Rework Qty", 1, Sum},
        }},
        {"Invoice-Labour", "DcOutgoingInv", {
            {"DcOutgoingInv", "InvNo", "Invoice No.", 2},
            {"DcOutgoingInv", "InvDateT", "Invoice Date", 3},
            {"DcOutgoingInv", "CustId", "Customer", 5},
            {"DcOutgoingInv", "DcNo", "DC No.", 2},
            {"DcOutgoingInv", "DcDateT", "DC Date", 3},
            {"DcOutgoingInv", "PONo", "PO No.", 2},
            {"DcOutgoingInv", "PayTerm", "Pay Terms", 2},
            {"DcOutgoingInv", "PackForwd", "Pack &For. %", 1},
            {"DcOutgoingInv", "VAT", "VAT %", 1},
            {"DcOutgoingInv", "ServTax", "Service Tax %", 1},
            {"DcOutgoingInv", "TotVal", "Invoice Amount", 1, Sum},
            {"DcOutgoingInv", "Balance", "Balance", 1, Sum},
            {"DcOutgoingInv", "DebitAmt", "Debit Note Amount", 1, Sum},
            {"DcOutgoingInv", "InvSign", "Signed ?", 4},
            {"DcOutgoingInv", "InvRem", "Remarks", 2},
        }},
        {"DC-SubContract Out", "DcSubConOutgoing", {
            {"DcSubConOutgoing", "DcNo", "DC No.", 2},
            {"DcSubConOutgoing", "DcDateT", "DC Date", 3},
            {"DcSubConOutgoing", "SuppId", "Supplier", 5},
            {"DcSubConOutgoing", "PONo", "PO No.", 2},
            {"DcSubConOutgoing", "PODateT", "PO Date", 3},
            {"DcSubConOutgoing", "Transport", "Transport", 2},
            {"DcSubConOutgoing", "VehicleNo", "Vehicle No.", 2},
            {"DcSubConOutgoing", "NoOfItems", "No. of Items", 1},
            {"DcSubConOutgoing", "StoreId", "Issued from Store", 1},
            {"DcSubConOutgoing", "CostCntrId", "Cost Center", 1},
            {"DcSubConOutgoing", "AnnexNo", "Annexure II  SlNo", 1},
            {"DcSubConOutgoing", "Form39No", "Form 515 SlNo", 1},
            {"DcSubConOutgoing", "DcTally", "DC completed ?", 4},
            {"DcSubConOutgoing", "cancl", "Cancelled ?", 4},
            {"DcSubConOutgoing", "DcRem", "Remarks", 2},
            {"DcSubConOutgoingSub", "ItemIdOut", "Item Code/Part No. OUT", 1},
            {"DcSubConOutgoingSub", "QtyOUT", "Qty", 1, Sum},
            {"DcSubConOutgoingSub", "ItemId", "Item Code/Part No. IN", 5},
            {"DcSubConOutgoingSub", "BalQty", "BalQty", 1, Sum},
        }},
        {"GRN / SCN (SubContract)", "DcSubConIncoming", {
            {"DcSubConIncoming", "DcNo", "DC No.", 2},
            {"DcSubConIncoming", "GRNDate", "GRN Date", 3},
            {"DcSubConIncoming", "DcDateT", "DC Date", 3},
            {"DcSubConIncoming", "SuppId", "Supplier", 5},
            {"DcSubConIncoming", "PONo", "PO No.", 2},
            {"DcSubConIncoming", "PODateT", "PO Date", 3},
            {"DcSubConIncoming", "RefDcNo", "Ref DC No.", 2},
            {"DcSubConIncoming", "Transport", "Transport", 2},
            {"DcSubConIncoming", "NoOfItems", "No. of Items", 1},
            {"DcSubConIncoming", "StoreAddId", "Added To Store", 1},
            {"DcSubConIncoming", "CostCntrId", "Cost Center", 1},
            {"DcSubConIncoming", "SCNSubConId", "SCN No.", 1},
            {"DcSubConIncoming", "PrepBy", "Prepared By", 2},
            {"DcSubConIncoming", "DcRem", "Remarks", 2},
            {"DcSubConIncomingSub", "ItemId", "Item Code/Part No.", 5},
            {"DcSubConIncomingSub", "Qty", "Qty", 1, Sum},
            {"DcSubConIncomingSub", "RejQty", "Reject Qty", 1, Sum},
            {"DcSubConIncomingSub", "AccpQty", "Accepted Qty", 1, Sum},
        }},
        {"Invoice-SubContract", "DcSubConIncoming", {
            {"DcSubConIncoming", "InvNo", "Invoice No.", 2},
            {"DcSubConIncoming", "InvDateT", "Invoice Date", 3},
            {"DcSubConIncoming", "SuppId", "Supplier", 5},
            {"DcSubConIncoming", "DcNo", "DC No.", 2},
            {"DcSubConIncoming", "GRNDate", "GRN Date", 3},
            {"DcSubConIncoming", "PONo", "PO No.", 2},
            {"DcSubConIncoming", "PayTerm", "Pay Terms", 2},
            {"DcSubConIncoming", "PackForwd", "Pack &For. %", 1},
            {"DcSubConIncoming", "VAT", "VAT %", 1},
            {"DcSubConIncoming", "ServTax", "Service Tax %", 1},
            {"DcSubConIncoming", "TotVal", "Invoice Amount", 1, Sum},
            {"DcSubConIncoming", "Balance", "Balance", 1, Sum},
            {"DcSubConIncoming", "CreditAmt", "Credit Note Amount", 1, Sum},
            {"DcSubConIncoming", "InvSign", "Signed ?", 4},
            {"DcSubConIncoming", "InvRem", "Remarks", 2},
        }},
        {"Invoice-Purchase", "Purchase", {
            {"Purchase", "InvNo", "Invoice No.", 2},
            {"Purchase", "InvDateT", "Invoice Date", 3},
            {"Purchase", "VendorCode", "Vendor", 5},
            {"Purchase", "AltVendorCode", "Consignee Other than Vendor", 1},
            {"Purchase", "DcNo", "DC No.", 2},
            {"Purchase", "GRNDate", "GRN Date", 3},
            {"Purchase", "PONo", "PO No.", 2},
            {"Purchase", "PayTerm", "Pay Terms", 2},
            {"Purchase", "PackForwd", "Pack &For. %", 1},
            {"Purchase", "Insurance", "Insurance", 1},
            {"Purchase", "CurrId", "Currency Type (IMPORTS)", 1},
            {"Purchase", "TotVal", "Invoice Amount", 1, Sum},
            {"Purchase", "Balance", "Balance", 1, Sum},
            {"Purchase", "CreditAmt", "Credit Note Amount", 1, Sum},
            {"Purchase", "Remark", "Remarks", 2},
        }},
        {"GRN / SCN (Purchase)", "Purchase", {
            {"Purchase", "DcNo", "DC No.", 2},
            {"Purchase", "PurchId", "GRN No.", 1},
            {"Purchase", "GRNDate", "GRN Date", 3},
            {"Purchase", "dcDateT", "DC Date", 3},
            {"Purchase", "VendorCode", "Vendor", 5},
            {"Purchase", "PONo", "PO No.", 2},
            {"Purchase", "PODateT", "PO Date", 3},
            {"Purchase", "Transport", "Transport", 2},
            {"Purchase", "VehicleNo", "Vehicle No.", 2},
            {"Purchase", "NoOfItems", "No. of Items", 1},
            {"Purchase", "GRNType", "GRN Type", 2},
            {"Purchase", "StoreAddId", "Added To Store", 1},
            {"Purchase", "CostCntrId", "Cost Center", 1},
            {"Purchase", "SCNPurchId", "SCN No.", 1},
            {"Purchase", "PrepBy", "Prepared By", 2},
            {"Purchase", "Remark", "Remarks", 2},
            {"PurchaseSub", "ItemId", "Item Code/Part No.", 5},
            {"PurchaseSub", "CategoryCode", "Category", 5},
            {"PurchaseSub", "Qty", "Qty", 1, Sum},
            {"PurchaseSub", "RejQty", "Reject Qty", 1, Sum},
            {"PurchaseSub", "AccpQty", "Accepted Qty", 1, Sum},
            {"PurchaseSub", "Rate", "Rate", 1},
        }},
        {"PO - Manufacturing", "MfgPO", {
            {"MfgPO", "PONo", "PO No.", 2},
            {"MfgPO", "PODateT", "PO Date", 3},
            {"MfgPO", "CustId", "Customer", 5},
            {"MfgPO", "ValidFrom", "Valid From", 2},
            {"MfgPO", "ValidTo", "Valid To", 2},
            {"MfgPO", "IsOpenPO", "Open PO ?", 4},
            {"MfgPO", "POTally", "PO completed ?", 4},
            {"MfgPO", "cancl", "Cancelled ?", 4},
            {"MfgPO", "payTerm", "Pay Terms", 2},
            {"MfgPO", "CurrId", "Currency Type (EXPORTS)", 1},
            {"MfgPO", "PurchVal", "PO Value", 1, Sum},
            {"MfgPO", "NoOfItems", "No. of Items", 1},
            {"MfgPO", "CostCntrId", "Cost Center", 1},
            {"MfgPO", "Remark", "Remarks", 2},
            {"MfgPOsub", "ItemId", "Item Code/Part No.", 5},
            {"MfgPOsub", "Qty", "Qty", 1, Sum},
            {"MfgPOsub", "Rate", "Rate", 1},
        }},
        {"PO - Labour work(WO)", "LabPO", {
            {"LabPO", "PONo", "PO No.", 2},
            {"LabPO", "PODateT", "PO Date", 3},
            {"LabPO", "CustId", "Customer", 5},
            {"LabPO", "ValidFrom", "Valid From", 2},
            {"LabPO", "ValidTo", "Valid To", 2},
            {"LabPO", "IsOpenPO", "Open PO ?", 4},
            {"LabPO", "POTally", "PO completed ?", 4},
            {"LabPO", "cancl", "Cancelled ?", 4},
            {"LabPO", "payTerm", "Pay Terms", 2},
            {"LabPO", "PurchVal", "PO Value", 1, Sum},
            {"LabPO", "NoOfItems", "No. of Items", 1},
            {"LabPO", "CostCntrId", "Cost Center", 1},
            {"LabPO", "Remark", "Remarks", 2},
            {"LabPOsub", "ItemId", "Item Code/Part No.", 5},
            {"LabPOsub", "Qty", "Qty", 1, Sum},
            {"LabPOsub", "Rate", "Rate", 1},
        }},
        {"PO - Sub Contract", "SubConPO", {
            {"SubConPO", "PONo", "PO No.", 2},
            {"SubConPO", "PODateT", "PO Date", 3},
            {"SubConPO", "SuppId", "Supplier", 5},
            {"SubConPO", "KindAttn", "Kind Attn.", 2},
            {"SubConPO", "RefQuoteNo", "Ref. QuoteNo", 2},
            {"SubConPO", "ValidFrom", "Valid From", 2},
            {"SubConPO", "ValidTo", "Valid To", 2},
            {"SubConPO", "IsOpenPO", "Open PO ?", 4},
            {"SubConPO", "POTally", "PO completed ?", 4},
            {"SubConPO", "cancl", "Cancelled ?", 4},
            {"SubConPO", "PurchVal", "PO Value", 1, Sum},
            {"SubConPO", "NoOfItems", "No. of Items", 1},
            {"SubConPO", "CostCntrId", "Cost Center", 1},
            {"SubConPO", "Remark", "Remarks", 2},
            {"SubConPOsub", "ItemId", "Item Code/Part No.", 5},
            {"SubConPOsub", "Qty", "Qty", 1, Sum},
            {"SubConPOsub", "Rate", "Rate", 1},
        }},
        {"PO - Purchase", "PurchPO", {
            {"PurchPO", "PONo", "PO No.", 2},
            {"PurchPO", "PODateT", "PO Date", 3},
            {"PurchPO", "VendorCode", "Vendor", 5},
            {"PurchPO", "KindAttn", "Kind Attn.", 2},
            {"PurchPO", "RefQuoteNo", "Ref. QuoteNo", 2},
            {"PurchPO", "PRNo", "PR No.", 2},
            {"PurchPO", "ValidFrom", "Valid From", 2},
            {"PurchPO", "ValidTo", "Valid To", 2},
            {"PurchPO", "IsOpenPO", "Open PO ?", 4},
            {"PurchPO", "POTally", "PO completed ?", 4},
            {"PurchPO", "cancl", "Cancelled ?", 4},
            {"PurchPO", "IsTestCert", "Test Certificate ?", 4},
            {"PurchPO", "CurrId", "Currency Type (IMPORTS)", 1},
            {"PurchPO", "PurchVal", "PO Value", 1, Sum},
            {"PurchPO", "NoOfItems", "No. of Items", 1},
            {"PurchPO", "CostCntrId", "Cost Center", 1},
            {"PurchPO", "Remark", "Remarks", 2},
            {"PurchPOsub", "ItemId", "Item Code/Part No.", 5},
            {"PurchPOsub", "CategoryCode", "Category", 5},
            {"PurchPOsub", "Qty", "Qty", 1, Sum},
            {"PurchPOsub", "Rate", "Rate", 1},
        }},
        {"Quotation", "Quote", {
            {"Quote", "QuoteNo", "Quote No.", 2},
            {"Quote", "QuoteDate", "Quote Date", 3},
            {"Quote", "CustId", "Customer", 5},
            {"Quote", "KindAttn", "Kind Attn.", 2},
            {"Quote", "RefEnqNo", "Ref. Enq.No", 2},
            {"Quote", "NoOfItems", "No. of Items", 1},
            {"Quote", "TotVal", "Quote Value", 1, Sum},
            {"Quote", "Remark", "Remarks", 2},
            {"QuoteSub", "ItemId", "Item Code/Part No.", 5},
            {"QuoteSub", "MOQ", "MOQ", 1},
            {"QuoteSub", "Rate", "Rate", 1},
        }},
        {"Enquiry", "Enquiry", {
            {"Enquiry", "EnqNo", "Enquiry No.", 2},
            {"Enquiry", "EnqDate", "Enquiry Date", 3},
            {"Enquiry", "VendorCode", "Vendor", 5},
            {"Enquiry", "KindAttn", "Kind Attn.", 2},
            {"Enquiry", "RefEnqNo", "Ref. Enq.No", 2},
            {"Enquiry", "TestCert", "Test Certificate ?", 4},
            {"Enquiry", "NoOfItems", "No. of Items", 1},
            {"Enquiry", "TotVal", "Enquiry Value", 1, Sum},
            {"Enquiry", "Remark", "Remarks", 2},
            {"EnquirySub", "ItemId", "Item Code/Part No.", 5},
            {"EnquirySub", "MOQ", "MOQ", 1},
        }},
        {"Material Issue Note", "MatlIssNote", {
            {"MatlIssNote", "IssueNo", "Issue No.", 2},
            {"MatlIssNote", "IssueDateT", "Issue Date", 3},
            {"MatlIssNote", "ToWhom", "To Whom", 2},
            {"MatlIssNote", "StoreId", "Issued from Store", 1},
            {"MatlIssNote", "CostCntrId", "Cost Center", 1},
            {"MatlIssNote", "NoOfItems", "No. of Items", 1},
            {"MatlIssNote", "Remark", "Remarks", 2},
            {"MatlIssNoteSub", "ItemId", "Item Code/Part No.", 5},
            {"MatlIssNoteSub", "Qty", "Qty", 1, Sum},
        }},
        {"Production-Internal WO", "ProdnIWOiss", {
            {"ProdnIWOiss", "DcNo", "WO No.", 2},
            {"ProdnIWOiss", "DcDateT", "WO Date", 3},
            {"ProdnIWOiss", "ToWhom", "To Whom", 2},
            {"ProdnIWOiss", "CustId", "Customer", 5},
            {"ProdnIWOiss", "PONo", "PO No.", 2},
            {"ProdnIWOiss", "StoreId", "Issued from Store", 1},
            {"ProdnIWOiss", "CostCntrId", "Cost Center", 1},
            {"ProdnIWOiss", "NoOfItems", "No. of Items", 1},
            {"ProdnIWOiss", "DcTally", "WO completed ?", 4},
            {"ProdnIWOiss", "cancl", "Cancelled ?", 4},
            {"ProdnIWOiss", "DcRem", "Remarks", 2},
            {"ProdnIWOissSub", "ItemIdOut", "Item Code/Part No. OUT", 1},
            {"ProdnIWOissSub", "QtyOUT", "Qty", 1, Sum},
            {"ProdnIWOissSub", "ItemId", "Item Code/Part No. IN", 5},
            {"ProdnIWOissSub", "BalQty", "BalQty", 1, Sum},
        }},
        {"Production-Matl. Return", "ProdnIWORet", {
            {"ProdnIWORet", "DcNo", "Return No.", 2},
            {"ProdnIWORet", "DcDateT", "Return Date", 3},
            {"ProdnIWORet", "FromWhom", "From Whom", 2},
            {"ProdnIWORet", "RefDcNo", "Ref DC No.", 2},
            {"ProdnIWORet", "RefDcDateT", "Ref DC Date", 3},
            {"ProdnIWORet", "StoreAddId", "Added To Store", 1},
            {"ProdnIWORet", "CostCntrId", "Cost Center", 1},
            {"ProdnIWORet", "NoOfItems", "No. of Items", 1},
            {"ProdnIWORet", "SCNProdId", "SCN No.", 1},
            {"ProdnIWORet", "PrepBy", "Prepared By", 2},
            {"ProdnIWORet", "DcRem", "Remarks", 2},
            {"ProdnIWOretSub", "ItemId", "Item Code/Part No.", 5},
            {"ProdnIWOretSub", "ProductId", "Product", 5},
            {"ProdnIWOretSub", "Qty", "Qty", 1, Sum},
            {"ProdnIWOretSub", "RejQty", "Reject Qty", 1, Sum},
            {"ProdnIWOretSub", "AccpQty", "Accepted Qty", 1, Sum},
        }},
        {"Store Credit Note (General)", "SCNGen", {
            {"SCNGen", "SCNGenNo", "SCN No.", 1},
            {"SCNGen", "SCNGenDate", "SCN Date", 3},
            {"SCNGen", "PrepBy", "Prepared By", 2},
            {"SCNGen", "StoreAddId", "Added To Store", 1},
            {"SCNGen", "CostCntrId", "Cost Center", 1},
            {"SCNGen", "RemAny", "Remarks", 2},
            {"SCNGenSub", "ItemId", "Item Code/Part No.", 5},
            {"SCNGenSub", "Qty", "Qty", 1, Sum},
            {"SCNGenSub", "Rate", "Rate", 1},
        }},
        {"Attendance", "Attendance", {
            {"Attendance", "Year", "Year", 1},
            {"Attendance", "MonthId", "Month", 1},
            {"Attendance", "StaffId", "Staff", 5},
            {"Attendance", "LDetail", "WorkedDays", 2},
            {"Attendance", "OtDetail", "OT", 2},
        }},
        {"Salary", "Salary", {
            {"Salary", "SalYear", "Year", 1},
            {"Salary", "SalMonth", "Month", 1},
            {"Salary", "StaffId", "Staff", 5},
        }},
    };
    // The reference stays valid for the whole run, and being const it keeps callers from changing
    // ids or order behind the flattened list that searchCatalogue has already cached.
    return list;
}

} // namespace

// Flattens the nested table into one row per field, repeating the topic's own values on each row.
// "DC-Manufacturing" yields 17 rows with ids 1 to 17, and "Invoice-Manufacturing" follows with ids
// that start at 1 again. The work is done on the first call, and later calls return the same list.
const QList<CatalogueRow>& searchCatalogue()
{
    // The lambda is called on the spot and its result initialises the static, so the loops run a
    // single time. Should it throw, the static counts as not initialised and the next call tries
    // again.
    static const QList<CatalogueRow> rows = [] {
        QList<CatalogueRow> out;
        // Topics keep the order in which they are written above. No sorting happens here, so a
        // reader that wants dated topics first has to order them itself.
        for (const Topic& t : topics()) {
            // Converted once per topic and then shared by its rows: QString shares its data on
            // copying, so repeating the name on 17 rows does not copy the text 17 times.
            const QString topic = QString::fromLatin1(t.name);
            // Taken from the topic and not from a field, because line-table fields must still
            // report the table of their header.
            const QString main = QString::fromLatin1(t.mainTable);
            // Asks the same function, with the same two arguments, as buildSearchQuery does. The
            // flag and the query therefore agree: where it is false, the query carries neither a
            // date range nor an ORDER BY. A flag typed by hand into the table could drift away
            // from that.
            const bool dated = queryDateRule(main, topic).kind != DateRule::None;
            // Declared inside the topic loop so that counting starts afresh for every topic. An id
            // is unique only together with its topic: the InvNo column of DcInv is field 11 of
            // "DC-Manufacturing" but field 1 of "Invoice-Manufacturing".
            int id = 0;
            for (const Line& l : t.fields) {
                // A new row for every field, so that no value of the previous field can be left
                // over in it.
                CatalogueRow r;
                r.topic = topic;
                // Incremented before use, so the first field gets 1 and the struct's default of 0
                // never appears on a delivered row. For "DC-Labour In" this gives "DC No." 1, "DC
                // Date" 2 and "Customer" 3.
                r.id = ++id;
                // This may differ from the table of the field itself. The "Qty" row of
                // "DC-Manufacturing" has DcInv here and DcInvSub in field.table.
                r.mainTable = main;
                // Equal on all rows of a topic, so any one of them tells whether the topic needs a
                // date range.
                r.dated = dated;
                // The same number is held twice, because TopicField is also passed on without its
                // row. Change the two together, or a field would answer to a different id than its
                // row.
                r.field.id = r.id;
                // The bare column name. Quoting and the table prefix are added when the query is
                // built, so neither belongs in the literal.
                r.field.fName = QString::fromLatin1(l.fName);
                // Kept exactly as written, including "?" and "%". It is matched and displayed as
                // text and is not placed in the SQL, so such signs have no effect on the
                // statement.
                r.field.heading = QString::fromLatin1(l.heading);
                // The query reads the column from this table, and it is this value that decides
                // whether a second table has to be joined.
                r.field.table = QString::fromLatin1(l.table);
                // Not checked here. A number outside the known types would pass through the
                // catalogue and through ValidateConditions, and would show up only when
                // buildSearchQuery refuses a condition on the field.
                r.field.searchType = l.type;
                // Carried along for whoever shows the result. buildSearchQuery does not read it,
                // so the flag changes neither the selected rows nor their values.
                r.field.summary = l.summary;
                out << r;
            }
        }
        // Moved or built in place into the static, so the finished list is not copied row by row.
        return out;
    }();
    // Returned by reference to const. Callers may keep the reference, and a caller that wants a
    // changed list has to take its own copy.
    return rows;
}

} // namespace velto::views
