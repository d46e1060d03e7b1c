/*
 * Seeds a fixture's year database with fixed rows by plain INSERT statements. Control enters at
 * prepareLineScreensYear, which lays down the masters, calls addShownRecords for the documents,
 * and then sets rights, the number book and the store mapping. The documents refer to one another
 * by literal values: a line finds its header by id, while a challan finds its order by the number
 * written as text. The ids are fixed too, so a second call on the same database would repeat them;
 * the code expects a year without these documents.
 */
#pragma once
// A year in which every screen that shows a saved record opens on one: one document of
// each kind with a line, on the masters of MastersFixture and addItemMasters (customer,
// supplier and vendor 1, store 1, items 1 to 3). The rows are what the screens read to
// show them, not what a save would post (no stock, no balances).
#include "itemsfixture.h"
#include "keytables.h"
#include "testsupport.h"

namespace velto::test {

// Writes headers before their lines, section by section, and adds no masters: items 1, 2, 4 and 8
// and stores 1 and 2 are only referred to by id. Many headers hold a date twice, as dd/MM/yyyy
// text and as an ISO value in the column ending in T ('01/06/2026' and '2026-06-01 00:00:00'), so
// change both together. NoOfItems counts items, not line rows: it stays 1 where one item takes a
// pair of rows. Unused remarks are stored as a single space.
inline void addShownRecords(Fixture& f)
{
    // ---- sales ----------------------------------------------------------------------
    f.exec("INSERT INTO Quote (QuoteId, CustId, QuoteNo, QuoteDate, KindAttn, Remark, NoOfItems, Body, TotVal) "
           "VALUES (1, 1, '1', '2026-06-01 00:00:00', 'Mr. Rao', ' ', 1, 'Prices ex-works.', 2400)");
    // 10 at 240 make the 2400 held in the quotation's TotVal; nothing here computes it, so a new
    // rate or quantity needs a new total by hand.
    f.exec("INSERT INTO QuoteSub (QuoteId, SlNo, ItemId, UOM, MOQ, Rate) VALUES (1, 1, 2, 'Nos', 10, 240)");
    f.exec("INSERT INTO MfgPO (POId, PONo, PODate, PODateT, CustId, CostCntrId, POTally, cancl, IsOpenPO, IsSchPO, Remark, "
           "PurchVal, CurrId, TodayVal, NoOfItems) VALUES (1, 'PO-1', '01/06/2026', '2026-06-01 00:00:00', 1, 0, 0, 0, 0, 0, ' ', "
           "2400, 1, 1, 1)");
    // 10 at 240 without discount give the header's PurchVal of 2400. The challans below repeat
    // this item and rate.
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, QtyToSend, UOM, Qty, Rate, Discount, duedate) "
           "VALUES (1, 1, 2, 5, 'Nos', 10, 240, 0, '2026-06-30 00:00:00')");
    // A challan that is not invoiced yet: InvNo, InvDate, TotVal and the other invoice columns are
    // left out and take their defaults. It has no order id, only PONo 'PO-1' with the order's
    // date, so renaming the order above means renaming it here and in the second challan as well.
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, DcRem, CostCntrId, StoreId, "
           "NoOfItems, StoreIssId) VALUES (1, 1, '1', '02/06/2026', '2026-06-02 10:00:00', 'PO-1', '01/06/2026', "
           "'2026-06-01 00:00:00', ' ', 0, 1, 1, 0)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem, Rate, Discount) VALUES (1, 1, 2, 5, ' ', 240, 0)");
    // The tax invoice on a challan of its own.
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, DcRem, CostCntrId, StoreId, NoOfItems, StoreIssId, "
           "InvNo, InvDate, InvDateT, PayTerm, TotVal, Balance, CurrId, TodayVal, InvRem) VALUES (2, 1, '2', '03/06/2026', "
           "'2026-06-03 10:00:00', 'PO-1', ' ', 0, 1, 1, 0, '1', '03/06/2026', '2026-06-03 11:00:00', '30 days', 1200, 1200, "
           "1, 1, ' ')");
    // Challan and invoice share one DcInv row, so this line serves both. 5 at 240 make 1200, which
    // the header holds in TotVal and also in Balance, as for an invoice with nothing paid.
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem, Rate, Discount) VALUES (2, 1, 2, 5, ' ', 240, 0)");
    // ---- labour ---------------------------------------------------------------------
    f.exec("INSERT INTO LabPO (POId, PONo, PODate, PODateT, CustId, CostCntrId, POTally, cancl, IsOpenPO, IsschPO, Remark, "
           "PurchVal, NoOfItems) VALUES (1, 'LPO-1', '01/06/2026', '2026-06-01 00:00:00', 1, 0, 0, 0, 0, 0, ' ', 450, 1)");
    // 10 at 45 make the 450 in the order's PurchVal. Both QtyToSend and QtyToReci start at the
    // whole quantity ordered.
    f.exec("INSERT INTO LabPOsub (POId, SlNo, ItemId, QtyToSend, UOM, Qty, Rate, Discount, QtyToReci, duedate) "
           "VALUES (1, 1, 8, 10, 'Nos', 10, 45, 0, 10, '2026-06-30 00:00:00')");
    // 'CDC-1' is the number the two outgoing challans below quote in RefDcNo, together with this
    // date, so the three rows have to agree.
    f.exec("INSERT INTO DcIncoming (DcId, CustId, CostCntrId, DcTally, cancl, StoreAddId, DcNo, DcDate, DcDateT, recdate, PONo, "
           "PODate, PODateT, DcRem, StoreId, NoOfItems) VALUES (1, 1, 0, 0, 0, 0, 'CDC-1', '02/06/2026', '2026-06-02 00:00:00', "
           "'2026-06-02 00:00:00', 'LPO-1', '01/06/2026', '2026-06-01 00:00:00', ' ', 1, 1)");
    // One item takes two rows here. Row 1 fills only the incoming side (ItemIdIn 8, QtyIN 10) and
    // leaves ItemId NULL; row 1.01 fills the other side (ItemId 8, Qty 10, BalQty 10) and leaves
    // ItemIdIn NULL. The fractional SlNo keeps the second row directly under the first when
    // sorted, ahead of a row 2.
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, ItemIdIn, BalQty, QtyIN, Qty, DcRowRem) "
           "VALUES (1, 1, NULL, 8, 0, 10, 0, ' '), (1, 1.01, 8, NULL, 10, 0, 10, ' ')");
    // An outgoing labour challan carries two references by text: the order in PONo and the
    // customer's challan in RefDcNo, each with its date. As with the sales challan, the invoice
    // columns are left out.
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, RefDcNo, RefDcDate, "
           "RefDcDateT, DcRem, CostCntrId, StoreId, NoOfItems, InvAsPerRej, StoreIssId) VALUES (1, 1, '1', '04/06/2026', "
           "'2026-06-04 10:00:00', 'LPO-1', '01/06/2026', '2026-06-01 00:00:00', 'CDC-1', '02/06/2026', "
           "'2026-06-02 00:00:00', ' ', 0, 1, 1, 0, 0)");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, Rate, Discount) "
           "VALUES (1, 1, 0, 8, 4, ' ', 0, 0, 45, 0)");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, PONo, RefDcNo, RefDcDate, RefDcDateT, DcRem, "
           "CostCntrId, StoreId, NoOfItems, InvAsPerRej, StoreIssId, InvNo, InvDate, InvDateT, PayTerm, TotVal, Balance) "
           "VALUES (2, 1, '2', '05/06/2026', '2026-06-05 10:00:00', 'LPO-1', 'CDC-1', '02/06/2026', '2026-06-02 00:00:00', "
           "' ', 0, 1, 1, 0, 0, '1', '05/06/2026', '2026-06-05 11:00:00', '30 days', 180, 180)");
    // 4 at 45 make 180, the TotVal and Balance of the invoiced header above.
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, Rate, Discount) "
           "VALUES (2, 1, 0, 8, 4, ' ', 0, 0, 45, 0)");
    // ---- purchase -------------------------------------------------------------------
    f.exec("INSERT INTO Enquiry (EnqId, VendorCode, KindAttn, EnqNo, EnqDate, Remark, NoOfItems, Body, TotVal) "
           "VALUES (1, 1, 'Mr. Shah', '1', '2026-06-01 00:00:00', ' ', 1, 'Quote your best rates.', 0)");
    // Rate is 0 because an enquiry asks for a price, which is also why its header's TotVal is 0.
    // The 500 Kgs come back as the quantity of the purchase order.
    f.exec("INSERT INTO EnquirySub (EnqId, SlNo, ItemId, UOM, MOQ, Rate) VALUES (1, 1, 1, 'Kgs', 500, 0)");
    f.exec("INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, CostCntrId, POTally, cancl, IsOpenPO, KindAttn, "
           "RefQuoteNo, RefQuoteDate, Remark, PurchVal, CurrId, TodayVal, NoOfItems) VALUES (1, 'PPO-1', '01/06/2026', "
           "'2026-06-01 00:00:00', 1, 0, 0, 0, 0, ' ', ' ', '2026-06-01 00:00:00', ' ', 31250, 1, 1, 1)");
    // 500 at 62.5 make the 31250 in PurchVal. QtyToReci equals Qty, as on an order with nothing
    // received.
    f.exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, CategoryCode, QtyToReci, UOM, Qty, Rate, Discount, duedate) "
           "VALUES (1, 1, 1, 1, 500, 'Kgs', 500, 62.5, 0, '2026-06-30 00:00:00')");
    // The first of two stages of a receipt kept in the same table. Here SCNPurchId and StoreId are
    // 0 and only tmpStoreId names store 1; the second row has both set to 1. Keep the zeros, or
    // the two records would no longer stand for different stages.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, CostCntrId, TotVal, Balance, GRNDate, DcNo, dcDateT, PONo, PODate, "
           "PODateT, Remark, recdate, NoOfItems, tmpStoreId, tmpStoreAddId, SCNPurchId, StoreId, StoreAddId, StoreIssId) "
           "VALUES (1, 1, 0, 0, 0, '2026-06-03 00:00:00', 'VDC-1', '2026-06-03 00:00:00', 'PPO-1', '01/06/2026', "
           "'2026-06-01 00:00:00', ' ', '2026-06-03 00:00:00', 1, 1, 0, 0, 0, 0, 0)");
    // The quantities agree with each other: 100 on the note, none rejected or reworked, so 100
    // accepted, and with QtyConv 1 also 100 in StkQty. A changed rejection or conversion has to be
    // carried through the columns.
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, CategoryCode, DNQty, Qty, RejQty, RewQty, AccpQty, StkQty, QtyConv, "
           "Rate, Discount) VALUES (1, 1, 1, 1, 100, 100, 0, 0, 100, 100, 1, 62.5, 0)");
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, CostCntrId, TotVal, Balance, GRNDate, DcNo, dcDateT, PONo, PODate, "
           "PODateT, Remark, recdate, NoOfItems, tmpStoreId, tmpStoreAddId, SCNPurchId, SCNPurchDate, PrepBy, RemAny, StoreId, "
           "StoreAddId, StoreIssId, InvNo, InvDate, InvDateT) VALUES (2, 1, 0, 6250, 6250, '2026-06-04 00:00:00', 'VDC-2', "
           "'2026-06-04 00:00:00', 'PPO-1', '01/06/2026', '2026-06-01 00:00:00', ' ', '2026-06-04 00:00:00', 1, 1, 0, 1, "
           "'2026-06-04 00:00:00', 'Ravi', ' ', 1, 0, 0, 'VI-1', '05/06/2026', '2026-06-05 00:00:00')");
    // 100 at 62.5 make 6250, which the header above holds as TotVal and Balance along with the
    // supplier's invoice 'VI-1'.
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, CategoryCode, DNQty, Qty, RejQty, RewQty, AccpQty, StkQty, QtyConv, "
           "Rate, Discount) VALUES (2, 1, 1, 1, 100, 100, 0, 0, 100, 100, 1, 62.5, 0)");
    // ---- sub-contract ---------------------------------------------------------------
    f.exec("INSERT INTO SubConPO (POId, PONo, PODate, PODateT, SuppId, CostCntrId, POTally, cancl, IsOpenPO, KindAttn, "
           "RefQuoteNo, RefQuoteDate, Remark, PurchVal, NoOfItems) VALUES (1, 'WO-1', '01/06/2026', '2026-06-01 00:00:00', 1, "
           "0, 0, 0, 0, ' ', ' ', '2026-06-01 00:00:00', ' ', 300, 1)");
    // 10 at 30 make the order's PurchVal of 300. Goods travel both ways on such an order, hence a
    // quantity to send and one to receive, both 10.
    f.exec("INSERT INTO SubConPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend, QtyToReci, duedate) "
           "VALUES (1, 1, 2, 'Nos', 10, 30, 0, 10, 10, '2026-06-30 00:00:00')");
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, DcRem, CostCntrId, "
           "StoreId, NoOfItems, DcTally, cancl, StoreIssId) VALUES (1, 1, '1', '02/06/2026', '2026-06-02 10:00:00', 'WO-1', "
           "'01/06/2026', '2026-06-01 00:00:00', ' ', 0, 1, 1, 0, 0, 0)");
    // The same pairing as on the incoming labour challan, with the sides turned round: row 1 is
    // what goes out (10 of item 8), row 1.01 what is due back (10 of item 2, all of it still in
    // BalQty).
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty, DcRowRem) "
           "VALUES (1, 1, 8, 10, NULL, 0, 0, ' '), (1, 1.01, NULL, 0, 2, 10, 10, ' ')");
    // Quotes the outgoing challan in RefDcNo '1', with its time of 10:00:00 in RefDcDateT.
    // SCNSubConId and StoreId are 0, the same earlier stage as the first purchase receipt.
    f.exec("INSERT INTO DcSubConIncoming (DcId, GRNDate, SuppId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, RefDcNo, "
           "RefDcDate, RefDcDateT, DcRem, CostCntrId, tmpStoreId, NoOfItems, tmpStoreAddId, SCNSubConId, StoreId, StoreIssId, "
           "StoreAddId) VALUES (1, '2026-06-05 00:00:00', 1, 'SDC-1', '05/06/2026', '2026-06-05 00:00:00', 'WO-1', "
           "'01/06/2026', '2026-06-01 00:00:00', '1', '02/06/2026', '2026-06-02 10:00:00', ' ', 0, 1, 1, 0, 0, 0, 0, 0)");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, DNQty, Qty, RejQty, RewQty, DcRowRem, AccpQty, Rate, Discount) "
           "VALUES (1, 1, 2, 4, 4, 0, 0, ' ', 4, 30, 0)");
    // The later stage of such a receipt: SCNSubConId and StoreId are 1 and the invoice 'SI-1' sits
    // in the same row. It refers to the same order and outgoing challan as the first.
    f.exec("INSERT INTO DcSubConIncoming (DcId, GRNDate, SuppId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, RefDcNo, "
           "RefDcDate, RefDcDateT, DcRem, CostCntrId, tmpStoreId, NoOfItems, tmpStoreAddId, SCNSubConId, SCNSubConDate, PrepBy, "
           "RemAny, StoreId, StoreIssId, StoreAddId, InvNo, InvDate, InvDateT) VALUES (2, '2026-06-06 00:00:00', 1, 'SDC-2', "
           "'06/06/2026', '2026-06-06 00:00:00', 'WO-1', '01/06/2026', '2026-06-01 00:00:00', '1', '02/06/2026', "
           "'2026-06-02 10:00:00', ' ', 0, 1, 1, 0, 1, '2026-06-06 00:00:00', 'Ravi', ' ', 1, 0, 0, 'SI-1', '07/06/2026', "
           "'2026-06-07 00:00:00')");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, DNQty, Qty, RejQty, RewQty, DcRowRem, AccpQty, Rate, Discount) "
           "VALUES (2, 1, 2, 4, 4, 0, 0, ' ', 4, 30, 0)");
    // ---- production -----------------------------------------------------------------
    f.exec("INSERT INTO ProdnIWOiss (DcId, DcNo, DcDate, DcDateT, ToWhom, DcRem, CostCntrId, StoreId, CustId, PONo, NoOfItems, "
           "DcTally, StoreIssId, cancl) VALUES (1, 'IW-1', '02/06/2026', '2026-06-02 09:00:00', 'Shop', ' ', 0, 1, 0, ' ', 1, "
           "0, 0, 0)");
    // The two sides of a pair need not match in quantity: 40 of item 1 go out and 100 of item 2
    // are due back.
    f.exec("INSERT INTO ProdnIWOissSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty, DcRowRem) "
           "VALUES (1, 1, 1, 40, NULL, 0, 0, ' '), (1, 1.01, NULL, 0, 2, 100, 100, ' ')");
    // One row holds both the return against 'IW-1' and its entry into store 1, so no second record
    // is added for the earlier stage.
    f.exec("INSERT INTO ProdnIWORet (DcId, DcNo, DcDate, DcDateT, FromWhom, RefDcNo, RefDcDate, RefDcDateT, DcRem, CostCntrId, "
           "tmpStoreId, NoOfItems, tmpStoreAddId, SCNProdId, SCNProdDate, PrepBy, RemAny, StoreId, StoreIssId, StoreAddId) VALUES "
           "(1, 'R-1', '04/06/2026', '2026-06-04 09:00:00', 'Shop', 'IW-1', '02/06/2026', '2026-06-02 09:00:00', ' ', 0, 1, 1, "
           "0, 1, '2026-06-04 00:00:00', 'Ravi', ' ', 1, 0, 0)");
    f.exec("INSERT INTO ProdnIWOretSub (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, AccpQty) "
           "VALUES (1, 1, 0, 2, 10, ' ', 0, 0, 10)");
    // A table without a header, so one row is the whole record. Its figures are worked out
    // beforehand: 09:00 to 17:00 gives Hrs 8, and 65 made against a target of 70 gives workEff
    // 92.86. The one rejected piece is not taken off first; 64 of 70 would give 91.43.
    f.exec("INSERT INTO DailyProd (SlNo, ProdDateT, Machine, FromHr, ToHr, Hrs, Staff, Customer, ItemId, TargQty, FullTargQty, "
           "Qty, RejQty, MachIdleTime, workEff, BonusEff, RejReason, category, Remarks) VALUES (1, '2026-06-02 00:00:00', 1, "
           "'09:00', '17:00', 8, 1, 1, 2, 70, 70, 65, 1, 0, 92.86, 0, 'Dent', ' ', ' ')");
    // ---- stock ----------------------------------------------------------------------
    f.exec("INSERT INTO SCNGen (Id, SCNGenNo, SCNGenDate, PrepBy, RemAny, CostCntrId, StoreId, StoreAddId) "
           "VALUES (1, 1, '2026-06-02 00:00:00', 'Ravi', ' ', 0, 1, 0)");
    // The three stock documents use item 4 in quantities that fit together: 5 taken in here, 2
    // issued and 1 moved between stores. That is only for plausibility, as no stock row is
    // written.
    f.exec("INSERT INTO SCNGenSub (Id, SlNo, ItemId, Qty, Rate, DcRowRem) VALUES (1, 1, 4, 5, 310, ' ')");
    f.exec("INSERT INTO MatlIssNote (Id, IssueNo, IssueDate, IssueDateT, ToWhom, Remark, CostCntrId, StoreId, NoOfItems, "
           "StoreIssId) VALUES (1, '1', '03/06/2026', '2026-06-03 00:00:00', 'Shop', ' ', 0, 1, 1, 0)");
    f.exec("INSERT INTO MatlIssNoteSub (Id, SlNo, ItemId, Qty, DcRowRem) VALUES (1, 1, 4, 2, ' ')");
    // Source and destination have to be different stores for a transfer, so this is the one
    // document that also names store 2.
    f.exec("INSERT INTO StoreInterTrans (Id, ISTNo, ISTDate, PrepBy, RemAny, CostCntrId, StoreSourId, StoreDestId, StoreIssId, "
           "StoreAddId) VALUES (1, 1, '2026-06-04 00:00:00', 'Ravi', ' ', 0, 1, 2, 0, 0)");
    f.exec("INSERT INTO StoreInterTransSub (Id, SlNo, ItemId, Qty, Rate) VALUES (1, 1, 4, 1, 310)");
    // ---- accounts -------------------------------------------------------------------
    f.exec("INSERT INTO FundTrans (Id, SlNo, P_R_A, IsExpense, ExpIncId, PartyName, BankId, FundTransId, DateT, P_R_A_SRC_DST, "
           "CHNo, CHDate, P_R_A_Type, TransDesc, Amt, AmtBal) VALUES (1, 1, 1, 1, 5, 'Landlord', 0, 1, '2026-06-05 00:00:00', 0, "
           "' ', ' ', 0, 'June rent', 5000, 0), (2, 1, 2, 0, 3, 'Scrap Dealer', 0, 2, '2026-06-06 00:00:00', 0, ' ', ' ', 0, "
           "'Scrap', 800, 0)");
    // The amount goes into one of two columns, DeptAmt for this deposit, with DrawAmt left 0. Id
    // is 0, which matches none of the FundTrans rows, so the entry stands by itself.
    f.exec("INSERT INTO BankTrans (TransId, IsHiddenTrans, Id, BankId, DateT, DeptAmt, DrawAmt, CHNo, CHDate, Descr) "
           "VALUES (1, 0, 0, 1, '2026-06-07 00:00:00', 2000, 0, ' ', ' ', 'Cash deposit')");
    // 500 of the rent advance set off.
    f.exec("INSERT INTO FundTrans (Id, SlNo, P_R_A, IsExpense, ExpIncId, PartyName, BankId, FundTransId, DateT, P_R_A_SRC_DST, "
           "CHNo, CHDate, P_R_A_Type, TransDesc, Amt, AmtBal) VALUES (3, 1, 3, 1, 5, 'Landlord', 0, 3, '2026-06-08 00:00:00', 0, "
           "' ', ' ', 0, 'Set off', 500, 0)");
    // ---- planning, people -----------------------------------------------------------
    f.exec("INSERT INTO Estimate (Id, ItemId, CustId, Sno, Qty, Contact, Dat, TypeofWork, totalrmcost, conv, totalcost, Overp, "
           "Marp, Riskp, Over, Mar, Risk, grand) VALUES (1, 2, 1, '1', 1, 'Mr. Rao', '2026-06-01 00:00:00', 'Turning', 0, 800, "
           "800, 0, 0, 0, 0, 0, 0, 800)");
    // 2 hours at 400 make 800, the conv figure of the estimate; with no material cost and no
    // additions it is also the totalcost and the grand.
    f.exec("INSERT INTO EstimateSub (Id, ProcId, HrlyRate, Hrs) VALUES (1, 1, 400, 2)");
    f.exec("INSERT INTO ProdSchd (SchId, SchYear, SchMonth) VALUES (1, 2026, 6)");
    f.exec("INSERT INTO ProdSchdSub (SchId, SlNo, ItemId, TargetQty) VALUES (1, 1, 2, 50)");
    // Balance equals Amt, as on a loan with nothing recovered yet.
    f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance) "
           "VALUES (1, 1, 'House', 6000, 12, '2026-06-01 00:00:00', 6000)");
    // ---- quality --------------------------------------------------------------------
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcDate, DcNo, Qty, ItemId, InsBy, Remarks, InsData, "
           "TotRows) VALUES (1, 0, 1, '1', '2026-06-02 00:00:00', '2026-06-02 00:00:00', '1', 5, 2, 'Meena', ' ', '', 2)");
    f.exec("INSERT INTO InspectionIn (Id, ItemId, InsNo, InsDate, CustId, Qty, InsBy, Remarks, InsData, TotRows) "
           "VALUES (1, 2, '1', '2026-06-02 00:00:00', 1, 4, 'Meena', ' ', '', 2)");
    // The column name desc is quoted because DESC is an SQL keyword; without the quotes the
    // statement would not parse.
    f.exec("INSERT INTO InspectionInde (Id, CustId, ItemId, SheetNo, slno, Batchno, pono, \"desc\", SheetDate, DcNo, DcDate, "
           "Qty, InsBy, Remarks, InsData, TotRows) VALUES (1, 1, 2, '1', 1, 'B1', 'PO-1', 'Lot', '2026-06-02 00:00:00', '1', "
           "'2026-06-02 00:00:00', 5, 'Meena', ' ', '', 2)");
    // ---- utilities --------------------------------------------------------------------
    f.exec("INSERT INTO FileCorres (FileName, FileCat, FileKey, NameId, FileSubject, FileType) "
           "VALUES ('Rates.Doc', '_GENERAL_', ' ', 0, 'Rates', 1)");
}

// The year the line screens are typed in: the masters with their items, a document of
// each kind, every right, the challan number book chosen in My Company Details, and
// store 1 for the screens that issue or receive goods.
inline void prepareLineScreensYear(Fixture& f)
{
    // Masters come first because the documents name customers, suppliers and items by id.
    addItemMasters(f);
    addShownRecords(f);
    grantAllRights(f);
    // An UPDATE on an empty table changes nothing, so a row is put in first when Misc has none.
    if (f.count("Misc") == 0)
        f.exec("INSERT INTO Misc (BookType) VALUES (1)");
    // Covers a Misc row that was already there with another BookType. After the insert above it
    // changes nothing.
    f.exec("UPDATE Misc SET BookType = 1");
    // The screens are named by plain strings, which the compiler cannot check, so a renamed form
    // has to be renamed here too. This call covers purchase and stock, the next one labour,
    // sub-contract and production.
    mapToStoreOne(f, {"frmPurchaseGRN", "frmSCNGen", "frmStockIssue", "frmStoreInterTrans"});
    mapToStoreOne(f, {"frmDCIncoming", "frmDCOutgoing", "frmDCSubConOut", "frmDCSubConIn", "frmProdnWOIssue",
                      "frmProdnWOReturn"});
}

} // namespace velto::test
