#pragma once
// The documents that post into the stock ledger. A document names itself by one of
// a fixed list of callers; each caller fixes the table, key column and link column
// the ledger reads and writes, and the kind of document (TS / TI) of its postings.
// Table and column names therefore never come from a caller's text.
#include <QtGlobal>

namespace velto::stock {

// The kind of document that made a receipt (StoreAdd.TS) or an issue (StoreIss.TI).
enum class StockSourceCode : int {
    General = 1,             // general store credit note / material issue note
    Purchase = 2,            // purchase goods received note / manufacturing challan
    SubContract = 3,         // sub-contract goods received / sub-contract DC outwards
    Labour = 4,              // labour DC inwards / labour DC outwards
    ToolCrib = 5,            // tool crib (issues only)
    Production = 6,          // production return / internal work order
    Transfer = 9,            // inter-store transfer
    PurchaseCreditNote = 10,
    SubContractCreditNote = 11,
    ProductionCreditNote = 12,
};

enum class StockDoc {
    // Issues: the link column is StoreIssId.
    MaterialIssueNote,
    ManufacturingChallan,
    SubContractDcOut,
    LabourDcOut,
    ToolCrib,
    InternalWorkOrder,
    TransferIssue,
    PurchaseCreditNoteIssue,
    SubContractCreditNoteIssue,
    ProductionCreditNoteIssue,
    // Receipts: the link column is StoreAddId, or tmpStoreAddId for the provisional
    // lot groups of goods received.
    GeneralCreditNote,
    PurchaseGrn,
    SubContractGrn,
    LabourDcIn,
    ProductionReturn,
    TransferReceipt,
    PurchaseCreditNoteReceipt,
    SubContractCreditNoteReceipt,
    ProductionCreditNoteReceipt,
};

struct StockDocInfo {
    const char* table;
    const char* keyColumn;
    const char* linkColumn;
    StockSourceCode kind;
    bool isIssue;
    // Posts at every save. The others post only when new or when posted before
    // (a document saved once without a posting stays without one).
    bool postsAlways;
};

const StockDocInfo& stockDocInfo(StockDoc doc);

// One document row: the caller and the value of its key column.
struct DocRef {
    StockDoc doc;
    qint64 key = 0;
};

} // namespace velto::stock
