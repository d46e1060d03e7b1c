/*
 * Maps each StockDoc to a fixed row naming a table, its id column, the column that links it to the
 * stock ledger, a source code and two flags. The first ten rows link through StoreIssId, the other
 * nine through StoreAddId or tmpStoreAddId. A table can serve several documents, so its name alone
 * does not identify a row.
 */
#include "stock/stockdocs.h"

#include <array>

namespace velto::stock {

namespace {
using K = StockSourceCode;
// In the order of the StockDoc enumerators.
constexpr std::array<StockDocInfo, 19> Docs{{
    {"MatlIssNote", "Id", "StoreIssId", K::General, true, false},
    {"DcInv", "DcInvId", "StoreIssId", K::Purchase, true, false},
    {"DcSubConOutgoing", "DcId", "StoreIssId", K::SubContract, true, false},
    {"DcOutgoingInv", "DcId", "StoreIssId", K::Labour, true, false},
    {"toolcrib", "EntryId", "StoreIssId", K::ToolCrib, true, true},
    {"ProdnIWOiss", "DcId", "StoreIssId", K::Production, true, false},
    {"StoreInterTrans", "Id", "StoreIssId", K::Transfer, true, false},
    {"Purchase", "SCNPurchId", "StoreIssId", K::PurchaseCreditNote, true, false},
    {"DcSubConIncoming", "SCNSubConId", "StoreIssId", K::SubContractCreditNote, true, false},
    {"ProdnIWORet", "SCNProdId", "StoreIssId", K::ProductionCreditNote, true, false},
    {"SCNGen", "Id", "StoreAddId", K::General, false, false},
    {"Purchase", "PurchId", "tmpStoreAddId", K::Purchase, false, true},
    {"DcSubConIncoming", "DcId", "tmpStoreAddId", K::SubContract, false, false},
    {"DcIncoming", "DcId", "StoreAddId", K::Labour, false, false},
    {"ProdnIWORet", "DcId", "tmpStoreAddId", K::Production, false, false},
    {"StoreInterTrans", "Id", "StoreAddId", K::Transfer, false, false},
    {"Purchase", "SCNPurchId", "StoreAddId", K::PurchaseCreditNote, false, false},
    {"DcSubConIncoming", "SCNSubConId", "StoreAddId", K::SubContractCreditNote, false, false},
    {"ProdnIWORet", "SCNProdId", "StoreAddId", K::ProductionCreditNote, false, false},
}};
// Compares the count only: two swapped rows would still compile, so a new row must go at its
// enumerator's position.
static_assert(int(StockDoc::ProductionCreditNoteReceipt) + 1 == int(Docs.size()));
} // namespace

// The enumerator is the index and is not range checked, so it must be a declared one.
const StockDocInfo& stockDocInfo(StockDoc doc) { return Docs[size_t(doc)]; }

} // namespace velto::stock
