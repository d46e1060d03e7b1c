#pragma once
// The sub-contract documents as the keyboard tests type them (keytables.h,
// TypedDocument): for each kind the boxes and grid columns that show a document and
// the queries that read the same from its stored rows; the keys are the test's own
// (typedkeys.h builds those other tests type too).
#include "keytables.h"
#include "typedkeys.h"

namespace velto::test {

// The latest DC outwards: its head, and each line's item sent and item expected back.
inline TypedDocument dcOutDocument(const QString& keys)
{
    return {keys,
            {"cmbSupp", "cmbStore", "txtDCNo", "dtpDCDate", "cmbPONo", "txtTransport", "txtVehicleNo", "txtTransFrom",
             "txtTransTo", "txtRem"},
            "SELECT s.SuppName, st.StoreName, d.DcNo, d.DcDateT, d.PONo, d.Transport, d.VehicleNo, d.TransFrom, d.TransTo, "
            "d.DcRem FROM DcSubConOutgoing d JOIN Supplier s ON s.SuppId = d.SuppId LEFT JOIN Stores st ON st.StoreId = d.StoreId "
            "WHERE d.DcId = (SELECT MAX(DcId) FROM DcSubConOutgoing)",
            {0, 1, 2, 3, 4, 5},
            "SELECT a.SlNo, io.ItemCode, a.QtyOUT, ii.ItemCode, b.Qty, b.DcRowRem FROM DcSubConOutgoingSub a "
            "JOIN DcSubConOutgoingSub b ON b.DcId = a.DcId AND b.SlNo > a.SlNo AND b.SlNo < a.SlNo + 1 "
            "JOIN Item io ON io.ItemId = a.ItemIdOut JOIN Item ii ON ii.ItemId = b.ItemId "
            "WHERE a.DcId = (SELECT MAX(DcId) FROM DcSubConOutgoing) AND a.SlNo = CAST(a.SlNo AS INTEGER) ORDER BY a.SlNo"};
}

// The latest goods received note: its head with the receiving store, and its lines.
inline TypedDocument grnDocument(const QString& keys)
{
    return {keys,
            {"cmbSupp", "cmbStore", "txtDCNo", "dtpDCDate", "cmbRefDCno", "txtTransport", "txtVehicleNo", "txtTransFrom",
             "txtTransTo", "txtRem"},
            "SELECT s.SuppName, st.StoreName, d.DcNo, d.DcDateT, d.RefDcNo, d.Transport, d.VehicleNo, d.TransFrom, d.TransTo, "
            "d.DcRem FROM DcSubConIncoming d JOIN Supplier s ON s.SuppId = d.SuppId LEFT JOIN Stores st ON st.StoreId = d.tmpStoreId "
            "WHERE d.DcId = (SELECT MAX(DcId) FROM DcSubConIncoming)",
            {0, 1, 2, 3, 4},
            "SELECT s.SlNo, i.ItemCode, i.ItemName, s.DNQty, s.Qty FROM DcSubConIncomingSub s JOIN Item i ON i.ItemId = s.ItemId "
            "WHERE s.DcId = (SELECT MAX(DcId) FROM DcSubConIncoming) ORDER BY s.SlNo"};
}

// A store credit note: its stored head is the GRN row `note` picks (a condition on d),
// its stored lines those of the GRN whose DcId is `grn`.
inline TypedDocument creditNoteDocument(const QString& keys, const QString& note, const QString& grn)
{
    return {keys,
            {"cmbSubConGRNId", "dtpSCNSubConDate", "cmbDestStore", "txtPrepared", "txtRemAny"},
            "SELECT d.DcId, d.SCNSubConDate, st.StoreName, d.PrepBy, d.RemAny FROM DcSubConIncoming d "
            "LEFT JOIN Stores st ON st.StoreId = d.StoreId WHERE " + note,
            {1, 5, 6},
            "SELECT i.ItemCode, s.AccpQty, s.RejQty FROM DcSubConIncomingSub s JOIN Item i ON i.ItemId = s.ItemId "
            "WHERE s.DcId = " + grn + " ORDER BY s.SlNo"};
}

// A sub-contractor's invoice: its stored head and lines are those of the GRN rows
// `invoice` picks (a condition on d).
inline TypedDocument invoiceDocument(const QString& keys, const QString& invoice)
{
    return {keys,
            {"cmbSupp", "txtInvNo", "dtpInvDate", "txtPackForwd", "txtVAT", "txtServTax", "txtCessOnServTax",
             "txtHighCessOnServTax", "txtOtherChrg", "txtPayTerm", "txtInvRem", "txtTotVal"},
            "SELECT DISTINCT s.SuppName, TRIM(d.InvNo), d.InvDateT, d.PackForwd, d.VAT, d.ServTax, d.CessOnServTax, "
            "d.HighCessOnServTax, d.AnyOtherChrg, d.PayTerm, d.InvRem, d.TotVal FROM DcSubConIncoming d "
            "JOIN Supplier s ON s.SuppId = d.SuppId WHERE " + invoice,
            {2, 4, 5, 6, 7},
            "SELECT s.SlNo, s.AccpQty, s.Rate, s.Discount, ROUND(s.AccpQty * s.Rate * (100 - s.Discount) / 100.0, 2) "
            "FROM DcSubConIncomingSub s JOIN DcSubConIncoming d ON d.DcId = s.DcId "
            "WHERE " + invoice + " AND s.Rate > 0 ORDER BY s.DcId DESC, s.SlNo"};
}

} // namespace velto::test
