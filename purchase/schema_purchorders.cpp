/*
 * Supplies the column lists that schema_purchase.cpp appends to PurchPO, Purchase and PurchaseSub,
 * behind the key and link columns it writes itself. Each function returns a fresh list without
 * keys or indexes. A name added here must not repeat one the table already has, since SQLite
 * refuses a table with a duplicate column.
 */
#include "purchase/schema_purchorders.h"

namespace velto {

QList<ColumnDef> purchOrderColumns()
{
    // ValidFrom and ValidTo are text although PurchPoRecord holds them as QDate, so they need
    // converting on the way in and out, unlike a plain text field.
    return {{"KindAttn", col::Text},       {"RefQuoteNo", col::Text},     {"RefQuoteDate", col::DateTime},
            {"PRNo", col::Text},           {"PRDate", col::DateTime},     {"ValidFrom", col::Text},
            {"ValidTo", col::Text},        {"IsschPO", col::Bool},        {"Remark", col::Memo},
            {"IsTestCert", col::Bool},     {"PurchVal", col::Real},       {"CurrId", col::Int},
            {"TodayVal", col::Real},       {"NoOfItems", col::Int},       {"Body", col::Memo},
            // Export-unit papers of the order (proforma invoice, CT-3).
            {"ProfInvNo", col::Text},      {"ProfInvDate", col::DateTime}, {"ProfInvRecdDate", col::DateTime},
            {"CT3No", col::Text},          {"CT3Date", col::DateTime},    {"CT3ExpDate", col::DateTime},
            {"CT3AuthorisedSign", col::Int}, {"CT3SentBy", col::Int},     {"CT3SentDate", col::DateTime}};
}

QList<ColumnDef> purchaseColumns()
{
    // PODate is text and PODateT its date column; the credit note finds a GRN's order by PONo and
    // PODateT. SCNPurchId starts at 0 when an insert leaves it out, but an explicit NULL is still
    // stored as NULL.
    return {{"GRNDate", col::DateTime},  {"DcNo", col::Text},          {"dcDateT", col::DateTime},
            {"PONo", col::Text},         {"PODate", col::Text},        {"PODateT", col::DateTime},
            {"Transport", col::Text},    {"VehicleNo", col::Text},     {"transfrom", col::Text},
            {"transto", col::Text},      {"Remark", col::Memo},        {"recdate", col::DateTime},
            {"NoOfItems", col::Int},     {"RejRem", col::Text},        {"GRNType", col::Text},
            {"tmpStoreId", col::Int},    {"tmpStoreAddId", col::Int},  {"SCNPurchId", "INTEGER DEFAULT 0"},
            {"SCNPurchDate", col::DateTime}, {"PrepBy", col::Text},    {"RemAny", col::Text},
            {"StoreId", col::Int},       {"StoreAddId", col::Int},     {"StoreIssId", col::Int},
            {"InvNo", col::Text},        {"InvDate", col::Text},       {"InvDateT", col::DateTime},
            {"PackForwd", col::Real},    {"PayTerm", col::Text},       {"VATrCST", col::Bool},
            {"Insurance", col::Real},    {"CurrId", col::Int},         {"TodayVal", col::Real},
            {"AnyOtherChrg", col::Real}, {"CreditAmt", col::Real},     {"Credit", col::Real},
            {"TDS", col::Real},          {"CreditRem", col::Text},     {"InvAsPerRej", col::Bool},
            {"AREType", col::Int},       {"ARENo", col::Text},         {"AREDate", col::DateTime},
            {"AREAuthorisedSign", col::Int}, {"D3PurchNo", col::Text}, {"D3PurchDate", col::DateTime},
            {"D3AuthorisedSign", col::Int}, {"D3SentBy", col::Int},    {"D3SentDate", col::DateTime}};
}

// RejQty and RewQty have no default and may be NULL, so sums over them need COALESCE, as
// storedRejections() does: NULL + 2 is NULL and fails a test for > 0, while COALESCE gives 0 + 2 =
// 2 and the rejection is seen.
QList<ColumnDef> purchaseLineColumns()
{
    // The invoice's six columns start at 0 so that sums over uninvoiced lines hold.
    return {{"DNQty", col::Real},         {"Qty", col::Real},          {"tmpStkQty", col::Real},
            {"RejQty", col::Real},        {"RewQty", col::Real},       {"RejRowRem", col::Text},
            {"AccpQty", col::Real},       {"StkQty", col::Real},       {"QtyConv", col::Real},
            {"Rate", "REAL DEFAULT 0"},   {"Discount", "REAL DEFAULT 0"}, {"Excise", "REAL DEFAULT 0"},
            {"cessOnED", "REAL DEFAULT 0"}, {"HighCessOnED", "REAL DEFAULT 0"}, {"Taxes", "REAL DEFAULT 0"}};
}

} // namespace velto
