#pragma once
// The production documents as the keyboard tests type them (keytables.h,
// TypedDocument): for each kind the boxes and grid columns that show a document and
// the queries that read the same from its stored rows; the keys are the test's own
// (typedkeys.h builds those other tests type too).
#include "keytables.h"
#include "typedkeys.h"

namespace velto::test {

// The latest internal work order: its head, and each line's item issued and item
// expected back.
inline TypedDocument iwoDocument(const QString& keys)
{
    return {keys,
            {"txtDCNo", "dtpDCDate", "cmbStore", "cmbToWhom", "txtRem"},
            "SELECT d.DcNo, d.DcDateT, st.StoreName, d.ToWhom, d.DcRem FROM ProdnIWOiss d "
            "LEFT JOIN Stores st ON st.StoreId = d.StoreId WHERE d.DcId = (SELECT MAX(DcId) FROM ProdnIWOiss)",
            {0, 1, 2, 3, 4, 5},
            "SELECT a.SlNo, io.ItemCode, a.QtyOUT, ii.ItemCode, b.Qty, b.DcRowRem FROM ProdnIWOissSub a "
            "JOIN ProdnIWOissSub b ON b.DcId = a.DcId AND b.SlNo > a.SlNo AND b.SlNo < a.SlNo + 1 "
            "JOIN Item io ON io.ItemId = a.ItemIdOut JOIN Item ii ON ii.ItemId = b.ItemId "
            "WHERE a.DcId = (SELECT MAX(DcId) FROM ProdnIWOiss) AND a.SlNo = CAST(a.SlNo AS INTEGER) ORDER BY a.SlNo"};
}

// The latest return note: its head with the receiving store, and its lines.
inline TypedDocument returnDocument(const QString& keys)
{
    return {keys,
            {"txtDCNo", "dtpDCDate", "cmbStore", "cmbRefDCno", "cmbFromWhom", "txtRem"},
            "SELECT d.DcNo, d.DcDateT, st.StoreName, d.RefDcNo, d.FromWhom, d.DcRem FROM ProdnIWORet d "
            "LEFT JOIN Stores st ON st.StoreId = d.tmpStoreId WHERE d.DcId = (SELECT MAX(DcId) FROM ProdnIWORet)",
            {0, 1, 2, 3, 5},
            "SELECT s.SlNo, i.ItemCode, p.ProdName, s.Qty, s.DcRowRem FROM ProdnIWOretSub s JOIN Item i ON i.ItemId = s.ItemId "
            "JOIN ProductL p ON p.ProdId = s.ProductId WHERE s.DcId = (SELECT MAX(DcId) FROM ProdnIWORet) ORDER BY s.SlNo"};
}

// The store credit note of the one return note that has one: its head on the return
// note's row, its accepted and rejected quantities on the return's lines.
inline TypedDocument productionScnDocument(const QString& keys)
{
    return {keys,
            {"cmbProdGRNId", "dtpSCNProdDate", "cmbDestStore", "txtPrepared", "txtRemAny"},
            "SELECT d.DcId, d.SCNProdDate, st.StoreName, d.PrepBy, d.RemAny FROM ProdnIWORet d "
            "LEFT JOIN Stores st ON st.StoreId = d.StoreId WHERE d.SCNProdId > 0",
            {1, 5, 6},
            "SELECT i.ItemCode, s.AccpQty, s.RejQty FROM ProdnIWOretSub s JOIN Item i ON i.ItemId = s.ItemId "
            "WHERE s.DcId = (SELECT DcId FROM ProdnIWORet WHERE SCNProdId > 0) ORDER BY s.SlNo"};
}

} // namespace velto::test
