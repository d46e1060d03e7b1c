// One screen kept open all day: every document screen opened inside the main window on
// a year holding its documents, a sequence of steps run on it (show then New; a locked
// document, a refused click, New; Modify then New; a document typed and saved, then
// New; browsing both ways; Delete), and the whole screen compared with the same screen
// freshly opened on the same document, or on a new one. What a screen keeps across New
// on purpose is named by control in its row.
#include "altkeysworld.h"
#include "gridfigures.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "documents/screens/sourcecreditnotescreen.h"
#include "purchase/screens/frmpurchasegrn.h"
#include "purchase/screens/frmpurchasepo.h"
#include "sales/screens/frmdc.h"
#include "sales/screens/frminvoice.h"
#include "sales/screens/frmmfgpo.h"
#include "itemsfixture.h"
#include "keytables.h"
#include "mastersfixture.h"
#include "screenstate.h"
#include "stocksupport.h"
#include "testsupport.h"
#include "typedkeys.h"

#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// A click on line 1's cell in the given column of the screen's grid.
QString cellOf(int col) { return QStringLiteral("Click:msflex[1,%1]").arg(col); }

// A document screen's row: its menu command, the boxes it keeps across New on
// purpose, the steps that show a document whose lines a click may not open, that click
// and its refusal, and the keys that type a new document from where New puts the focus.
struct ScreenRow {
    const char* name;
    QString command;
    QStringList keptAcrossNew;
    QStringList locked;  // steps showing a locked document, the refused click, the refusal
    QString typed;       // keys of a new document; empty: none is typed here
    bool modifies = true;  // the screen has a Modify button
    // The screen steps through its documents and deletes them (browse buttons,
    // Delete); one that finds a document by what is chosen in it does not.
    bool browses = true;
    QStringList shows = {"First"};  // the steps that show a saved document
    // Rows give the fields below by name.
    QStringList cell;      // steps leaving a grid cell of a shown document open
    QStringList lockedBySave;  // boxes Save locks on the document it shows, until New (or a click)
    // Boxes New leaves as they are once the year's last document is deleted (by a
    // Delete, and the New that follows), where New otherwise takes them from the
    // latest document.
    QStringList keptWhenNoneLeft;
};

// The rows of `table` that `where` picks, stored again with the columns `sets` changes.
void copyRows(Fixture& f, const QString& table, const QString& where, const QString& sets)
{
    f.exec(QStringLiteral("DROP TABLE IF EXISTS temp.copied"));
    f.exec(QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM %1 WHERE %2").arg(table, where));
    f.exec(QStringLiteral("UPDATE copied SET %1").arg(sets));
    f.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM copied").arg(table));
    f.exec(QStringLiteral("DROP TABLE temp.copied"));
}

// Documents of the year besides those every screen opens on, so that each screen has
// a second one to browse to and delete, unlike the first in what a shown document
// fills in (another party, store, order, date).
void addSecondDocuments(Fixture& f)
{
    // ---- sales: a challan of no order; a second invoice on a challan of its own ----
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, DcRem, CostCntrId, StoreId, "
           "NoOfItems, StoreIssId) VALUES (3, 1, '3', '10/06/2026', '2026-06-10 10:00:00', ' ', ' ', NULL, ' ', 0, 1, 1, 0)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem, Rate, Discount) VALUES (3, 1, 2, 1, ' ', 240, 0)");
    copyRows(f, "DcInv", "DcInvId = 2", "DcInvId = 4, CustId = 2, DcNo = '4', InvNo = '2', InvDate = '11/06/2026', "
                                         "InvDateT = '2026-06-11 11:00:00', PayTerm = 'Cash', TotVal = 480, Balance = 480");
    copyRows(f, "DcInvSub", "DcInvId = 2", "DcInvId = 4, Qty = 2");
    copyRows(f, "Quote", "QuoteId = 1", "QuoteId = 2, QuoteNo = '2', CustId = 2, KindAttn = 'Mr. Jain', "
                                        "QuoteDate = '2026-06-09 00:00:00', Body = 'Prices delivered.'");
    copyRows(f, "QuoteSub", "QuoteId = 1", "QuoteId = 2, ItemId = 3, Rate = 5200");
    copyRows(f, "MfgPO", "POId = 1", "POId = 2, PONo = 'PO-2', CustId = 2, PODate = '09/06/2026', "
                                     "PODateT = '2026-06-09 00:00:00'");
    copyRows(f, "MfgPOsub", "POId = 1", "POId = 2, ItemId = 3, Rate = 5200");
    // ---- purchase ----
    copyRows(f, "Enquiry", "EnqId = 1", "EnqId = 2, EnqNo = '2', VendorCode = 2, KindAttn = 'Mr. Jain', "
                                        "EnqDate = '2026-06-09 00:00:00', Body = 'Quote delivered rates.'");
    copyRows(f, "EnquirySub", "EnqId = 1", "EnqId = 2, ItemId = 4, UOM = 'Nos'");
    copyRows(f, "PurchPO", "POId = 1", "POId = 2, PONo = 'PPO-2', VendorCode = 2, PODate = '09/06/2026', "
                                       "PODateT = '2026-06-09 00:00:00'");
    copyRows(f, "PurchPOsub", "POId = 1", "POId = 2, ItemId = 4, UOM = 'Nos', Rate = 310");
    // ---- stock ----
    copyRows(f, "SCNGen", "Id = 1", "Id = 2, SCNGenNo = 2, SCNGenDate = '2026-06-09 00:00:00', PrepBy = 'Mohan', StoreId = 2");
    copyRows(f, "SCNGenSub", "Id = 1", "Id = 2, ItemId = 5, Rate = 1800");
    copyRows(f, "MatlIssNote", "Id = 1", "Id = 2, IssueNo = '2', IssueDate = '09/06/2026', "
                                         "IssueDateT = '2026-06-09 00:00:00', ToWhom = 'Tool room', StoreId = 3");
    copyRows(f, "MatlIssNoteSub", "Id = 1", "Id = 2, ItemId = 5");
    copyRows(f, "StoreInterTrans", "Id = 1", "Id = 2, ISTNo = 2, ISTDate = '2026-06-09 00:00:00', PrepBy = 'Mohan', "
                                             "StoreSourId = 3, StoreDestId = 1");
    copyRows(f, "StoreInterTransSub", "Id = 1", "Id = 2, ItemId = 5");
    // ---- accounts ----
    copyRows(f, "FundTrans", "Id IN (1, 2)", "Id = Id + 10, FundTransId = FundTransId + 10, DateT = '2026-06-09 00:00:00', "
                                             "PartyName = PartyName || ' & Sons', Amt = Amt * 2");
    // An advance paid to Steel Traders, open for an adjustment against his bill VI-1.
    f.exec("INSERT INTO FundTrans (Id, SlNo, P_R_A, IsExpense, ExpIncId, PartyName, BankId, FundTransId, DateT, P_R_A_SRC_DST, "
           "CHNo, CHDate, P_R_A_Type, TransDesc, Amt, AmtBal) VALUES (20, 1, 1, 1, 3, 'Steel Traders', 0, 20, "
           "'2026-06-02 00:00:00', 2, ' ', ' ', 4, 'Advance', 1000, 1000)");
    copyRows(f, "BankTrans", "TransId = 1", "TransId = 2, BankId = 2, DeptAmt = 0, DrawAmt = 700, Descr = 'Cash drawn'");
    // ---- labour: a DC inwards whose balance a DC outwards drew ----
    copyRows(f, "DcIncoming", "DcId = 1", "DcId = 2, DcNo = 'CDC-2', DcDate = '08/06/2026', DcDateT = '2026-06-08 00:00:00', "
                                          "recdate = '2026-06-08 00:00:00'");
    copyRows(f, "DcIncomingsub", "DcId = 1", "DcId = 2, BalQty = CASE WHEN Qty > 0 THEN Qty - 4 ELSE 0 END");
    copyRows(f, "DcOutgoingInv", "DcId = 1", "DcId = 3, DcNo = '3', DcDate = '09/06/2026', DcDateT = '2026-06-09 10:00:00', "
                                             "RefDcNo = 'CDC-2', RefDcDate = '08/06/2026', RefDcDateT = '2026-06-08 00:00:00'");
    copyRows(f, "DcOutgoingSubInv", "DcId = 1", "DcId = 3");
    // ---- sub-contract: a DC outwards whose gears came back on a GRN ----
    copyRows(f, "DcSubConOutgoing", "DcId = 1", "DcId = 2, DcNo = '2', DcDate = '08/06/2026', DcDateT = '2026-06-08 10:00:00'");
    copyRows(f, "DcSubConOutgoingSub", "DcId = 1", "DcId = 2, BalQty = CASE WHEN Qty > 0 THEN Qty - 4 ELSE 0 END");
    copyRows(f, "DcSubConIncoming", "DcId = 1", "DcId = 3, GRNDate = '2026-06-09 00:00:00', DcNo = 'SDC-3', "
                                                "DcDate = '09/06/2026', DcDateT = '2026-06-09 00:00:00', RefDcNo = '2', "
                                                "RefDcDate = '08/06/2026', RefDcDateT = '2026-06-08 10:00:00'");
    copyRows(f, "DcSubConIncomingSub", "DcId = 1", "DcId = 3");
    // GRN 1 credited and not invoiced: the one a new sub-contractor's invoice is typed over.
    f.exec("UPDATE DcSubConIncoming SET SCNSubConId = 2, SCNSubConDate = '2026-06-05 00:00:00', PrepBy = 'Ravi', "
           "RemAny = ' ', StoreId = 1 WHERE DcId = 1");
    // ---- production: an internal work order with a return note on it ----
    copyRows(f, "ProdnIWOiss", "DcId = 1", "DcId = 2, DcNo = 'IW-2', DcDate = '08/06/2026', DcDateT = '2026-06-08 09:00:00'");
    copyRows(f, "ProdnIWOissSub", "DcId = 1", "DcId = 2, BalQty = CASE WHEN Qty > 0 THEN Qty - 10 ELSE 0 END");
    copyRows(f, "ProdnIWORet", "DcId = 1", "DcId = 2, DcNo = 'R-2', DcDate = '09/06/2026', DcDateT = '2026-06-09 09:00:00', "
                                           "RefDcNo = 'IW-2', RefDcDate = '08/06/2026', RefDcDateT = '2026-06-08 09:00:00', "
                                           "SCNProdId = 0, SCNProdDate = NULL, PrepBy = NULL, StoreId = 0");
    copyRows(f, "ProdnIWOretSub", "DcId = 1", "DcId = 2");
    // ---- production: the log browses the runs of the day it opens on, two of them ----
    f.exec("UPDATE DailyProd SET ProdDateT = '2026-06-15 00:00:00', FromHr = '2026-06-15 09:00:00', "
           "ToHr = '2026-06-15 17:00:00'");
    copyRows(f, "DailyProd", "SlNo = 1", "SlNo = 2, FromHr = '2026-06-15 17:00:00', ToHr = '2026-06-15 21:00:00', Hrs = 4, "
                                         "Qty = 30, RejQty = 0, RejReason = ' ', Remarks = 'Second shift'");
    // The stoppages a run's minutes are typed against.
    f.exec("INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (1, 'Power', 100), (2, 'Tool', 50)");
    // ---- locked documents, and the stock the typed ones draw ----
    f.exec("UPDATE DcInv SET Balance = 1000 WHERE DcInvId = 2");  // invoice 1 part paid: its challan is locked
    // GRN 3, credited and not invoiced: the one a new supplier's invoice is typed over.
    copyRows(f, "Purchase", "PurchId = 2", "PurchId = 3, DcNo = 'VDC-3', GRNDate = '2026-06-08 00:00:00', "
                                           "SCNPurchId = 2, SCNPurchDate = '2026-06-08 00:00:00', InvNo = NULL, InvDate = NULL, "
                                           "InvDateT = NULL, TotVal = 0, Balance = 0");
    copyRows(f, "PurchaseSub", "PurchId = 2", "PurchId = 3");
    f.exec("UPDATE PurchPOsub SET QtyToReci = 200 WHERE POId = 1");  // what GRNs 1 to 3 received of order PPO-1
    receiveStock(f.open(), 1, {lineOf(1, "C-SHAFT-01", "50"), lineOf(2, "T-DRILL-8", "20")});
    // General store credit note 1 and transfer 1 took in lots that have been drawn on since.
    f.exec("INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) VALUES "
           "(50, '2026-06-02 00:00:00', 1, 0, 1, 'Ravi', ' '), (51, '2026-06-04 00:00:00', 9, 0, 2, 'Ravi', ' ')");
    f.exec("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (50, 1, 4, 5, 3, 310), (51, 1, 4, 1, 0, 310)");
    f.exec("UPDATE SCNGen SET StoreAddId = 50 WHERE Id = 1");
    f.exec("UPDATE StoreInterTrans SET StoreAddId = 51 WHERE Id = 1");
}

const QList<ScreenRow>& screenRows()
{
    // The refusal to delete an order goods have been sent or received against.
    static const QString OrderInUse =
        QStringLiteral("Told:You cannot delete this Purchase Order , since some transactions has been made already...");
    static const QList<ScreenRow> rows = {
        // ---- sales ----
        {.name = "quotation", .command = "mnuQuote", .keptAcrossNew = {"txtPrefix", "rtbTerms"},
         .typed = "Acme|{Enter}|{Enter}|{Enter}|ENQ-4|{Enter}|{Enter}|Firm prices|{Enter}|C-SHAFT-01|{Enter}|{Ctrl+A}10|{Enter}|"
                  "{Ctrl+A}32.5|{Enter}|{Up}",
         .lockedBySave = {"cmbCust", "txtQuoteNo", "dtpQuoteDate", "msflex"}},
        // Order PO-1, goods sent against it.
        {.name = "customer order", .command = "mnuMfgPOIn", .locked = {"First", "Delete", OrderInUse},
         .typed = "Acme Engineering|{Enter}|PO-9|{Enter}|{Tab*3}|{Tab*3}|{Enter}|Urgent|{Tab}|30 days|{Enter}|{Ctrl+A}5|"
                  "{Enter}|{Enter}|C-SHAFT-01|{Enter}|{Enter*2}|4|{Enter}|{Enter*2}|31/07/2026|{Enter}|{Up}",
         .lockedBySave = {"cmbCust", "txtPOno", "dtpPODate", "dtpValidFrom", "dtpValidTo", "txtVal"}},
        // Challan 2, its invoice part paid.
        {.name = "sales DC", .command = "mnuMfgDc",
         .locked = {"First", "Next", cellOf(frmDC::ColQty),
                    "Told:Modification not allowed with this DC, since some Cash Flow has been made in this regard!!!"},
         .typed = "Acme Engineering|{Enter}|Main|{Enter}|5|{Enter}|{Enter}|PO-1|{Enter}|{Enter}|Road|{Enter}|KA-01-1234|"
                  "{Enter}|Peenya|{Enter}|Hosur|{Enter}|Handle with care|{Enter}|{Enter}|C-SHAFT-01|{Enter}|{Enter}|4|{Enter}|ok",
         .lockedBySave = {"cmbCust", "txtDCNo", "dtpDCDate", "cmbPONo", "dtpPODate"}},
        // A cell opened on invoice 1 shows the item guide; the invoice part paid, Save and
        // Delete refuse it.
        {.name = "tax invoice", .command = "mnuMfgInvoice",
         .typed = "Acme|{Tab}|{Ctrl+A}3|{Enter}|{Enter}|{Space}|{Tab*2}|2|{Enter}|{Enter*7}|{Ctrl+A}50|{Enter}|30 days|{Enter}|"
                  "By road|{Enter}|{Enter}|95|{Enter}|1",
         .modifies = false,
         .cell = {"First", cellOf(frmInvoice::ColRate)}},
        // ---- purchase ----
        {.name = "enquiry", .command = "mnuEnquiry", .keptAcrossNew = {"rtbTerms"},
         .typed = "Steel|{Enter}|{Enter}|{Enter}|R-3|{Enter}|{Enter}|Soon|{Enter}|RM-EN8-40|{Enter}|20|{Enter}|75|{Enter}",
         .lockedBySave = {"cmbCust", "txtQuoteNo", "dtpQuoteDate", "msflex"}},
        // Order PPO-1, goods received against it.
        {.name = "purchase order", .command = "mnuPurchPOout", .keptAcrossNew = {"txtPrefix"},
         .locked = {"First", "Delete", OrderInUse},
         .typed = "Steel Traders|{Enter}|{Enter}|{Enter}|Q-12|{Enter}|{Enter}|{Enter}|{Enter}|{Enter}|{Enter}|Urgent|{Enter}|"
                  "{Enter}|{Tab}|{Tab}|R|{Shift+Tab}|{Shift+Tab}|{Enter}|T-DRILL-8|{Enter}|{Enter}|{Enter}|10|{Enter}|80|{Enter}|"
                  "{Enter}|{Enter}|G-VERN-150|{Enter}|{Enter}|{Enter}|4|{Enter}|250|{Enter}|{Enter}",
         .lockedBySave = {"cmbVendor", "txtPOno", "dtpPODate", "dtpValidFrom", "dtpValidTo", "txtVal"}},
        // GRN 2, credited and invoiced.
        {"GRN", "mnuPurchBills", {},
         {"Last", cellOf(frmPurchaseGRN::ColRecd),
          "Told:Modification  not allowed , since Store Credit Note  already raised for this GRN!!!"},
         "Steel Traders|{Enter}|{Enter}|DC-9|{Enter}|{Enter}|PPO-1|{Enter}|{Enter}|{Enter}|Lorry|{Enter}|KA-01|{Enter}|"
         "Peenya|{Enter}|Works|{Enter}|Regular|{Enter}|Part load|{Enter}|RM-EN8-40|{Enter}|{Enter}|5|{Enter}|5|{Enter}"},
        // The note of GRN 2, invoiced; a new one on GRN 1, which wrote no provisional lot.
        {"purchase store credit note", "mnuPurchStoreCrNote", {},
         {"Last", "Previous", cellOf(SourceCreditNoteScreen::ColAccp),
          "Told:Modification / Deletion  not allowed with this SCN No: 1, since Invoice is already Made!!!"},
         "1|{Enter}|{Tab}|{Tab}|{Enter}|{Enter}|Ravi|{Enter}|Checked|{Enter}|4|{Enter}|1|{Enter}|chipped|{Enter}|4|{Enter}"},
        {"supplier's invoice", "mnuInvPurchIn", {}, {},
         "Steel Traders|{Enter}|{Tab}|{Tab}|SM/9|{Enter}|{Enter}|{Space}|{Tab}|10|{Enter}|5|{Enter}|2|{Enter}|30 days|{Enter}|"
         "{Enter}|{Ctrl+End}|{Enter}|{Enter}|82|{Enter}|{Enter}|{Enter}|{Enter}|{Enter}|4",
         false},
        // ---- stock ----
        // Note 1 and transfer 1, their lots drawn on.
        {.name = "general store credit note", .command = "mnuSCNGen",
         .locked = {"First", cellOf(3),
                    "Told:You cannot Modify this Store Credit Note , since some transactions has been made from this SCN..."},
         .typed = "{Enter}|Ravi|{Enter}|opening|{Enter}|T-DRILL-8|{Enter*2}|2|{Enter}|bin 4|{Enter}|G-VERN-150|{Enter*2}|10",
         .lockedBySave = {"txtSCNGenNo", "dtpSCNGenDate"}},
        {.name = "material issue note", .command = "mnuStkIssueBill",
         .typed = "{Enter*3}|Press shop|{Enter}|General|{Enter}|urgent|{Enter*2}|T-DRILL-8|{Enter*2}|3|{Enter}|rack 1|{Enter}|"
                  "C-SHAFT-01|{Enter*2}|4.5",
         .lockedBySave = {"txtIssueNo", "dtpIssueDate"}},
        {.name = "inter-store transfer", .command = "mnuStoreInterTrans",
         .locked = {"First", cellOf(3),
                    "Told:Modification/Deletion is not Allowed, Since Some material has been issued  after Transfer of Stock"},
         .typed = "{Enter}|{Tab}|R|{Enter}|Ravi|{Enter}|shift 2|{Enter}|T-DRILL-8|{Enter*2}|5|{Enter}|C-SHAFT-01|{Enter*2}|2",
         .lockedBySave = {"txtISTno", "dtpISTDate"}},
        // ---- accounts ----
        {"payments", "mnuPayments", {}, {},
         "{Shift+Tab}|{Shift+Tab}|{Shift+Tab}|S|{Enter}|{Enter}|{Enter}|Rent|{Enter}|Landlord|{Enter}|Auto|{Enter}|1500|{Enter}|"
         "June rent"},
        {"receipts", "mnuReceipts", {}, {},
         "{Shift+Tab}|{Shift+Tab}|{Shift+Tab}|{Shift+Tab}|{Up}|{Tab}|Scrap|{Enter}|Dealer|{Enter}|Auto|{Enter}|800|{Enter}|"
         "Turnings"},
        {"bank transactions", "mnuBankTrans", {}, {}, "{Enter}|S|{Enter}|5000|{Enter}|Cash deposit"},
        // ---- labour ----
        // Its Save shows the saved order with the header locked until a click on the grid, as
        // every order screen does.
        {.name = "labour work order", .command = "mnuLabPOIn", .typed = labourOrderKeys(masters::AcmeName, "WO-9", "SF-BLANK-01"),
         .lockedBySave = {"cmbCust", "txtPOno", "dtpPODate", "dtpValidFrom", "dtpValidTo", "txtVal"}},
        // A DC a DC outwards drew from opens only its quantities back. Its Save keeps
        // the challan's header locked until another DC is shown.
        {.name = "labour DC inwards", .command = "mnuLabDCin", .keptAcrossNew = {"dtpPODate"},
         .locked = {"Last", "Click:msflex[1,1]"},
         .typed = labourDcInKeys(masters::AcmeName, "LPO-1", "SF-BLANK-01", "SF-BLANK-01"),
         .lockedBySave = {"cmbCust", "txtDCNo", "dtpDCDate", "cmbPONo", "dtpPODate"}},
        // Its Save keeps the challan's header locked until New or another DC is shown.
        {.name = "labour DC outwards", .command = "mnuLabDcOut",
         .typed = labourDcOutKeys(masters::AcmeName, "LPO-1", "D-7", "SF-BLANK-01", "2"),
         .lockedBySave = {"cmbCust", "txtDCNo", "dtpDCDate", "cmbPONo", "dtpPODate", "cmbRefDCno"}},
        // Save modifies a shown invoice: there is no Modify button.
        {.name = "labour invoice", .command = "mnuLabInv", .typed = labourInvoiceKeys("{Space}", "12{Enter}"), .modifies = false},
        // ---- sub-contract ----
        // Its Save shows the saved order with the header locked until a click on the grid, as
        // every order screen does.
        {.name = "sub-contract work order", .command = "mnuSubConPOOut",
         .typed = subConOrderKeys(masters::PrecisionName, "C-SHAFT-01"),
         .lockedBySave = {"cmbSupp", "txtPOno", "dtpPODate", "dtpValidFrom", "dtpValidTo", "txtVal"}},
        // Its Save keeps the challan's header locked until New or another DC is shown.
        {.name = "sub-contract DC outwards", .command = "mnuDcSubConOut", .locked = {"Last", "Click:msflex[1,1]"},
         .typed = subConDcOutKeys(masters::PrecisionName, "SF-BLANK-01", "C-SHAFT-01", "2", {}, "WO-1"),
         .lockedBySave = {"cmbSupp", "txtDCNo", "dtpDCDate", "cmbPONo", "dtpPODate"}},
        // GRN 2 has its store credit note and invoice: no line opens.
        {.name = "sub-contract GRN", .command = "mnuDcSubConIn", .locked = {"First", "Next", "Click:msflex[1,4]"},
         .typed = subConGrnOnDcKeys(masters::PrecisionName, "1", "C-SHAFT-01", "2", "WO-1")},
        {.name = "sub-contract store credit note", .command = "mnuDcSubConStoreCrNote", .typed = acceptedOnNoteKeys("3", "3", "1")},
        {.name = "sub-contractor's invoice", .command = "mnuInvSubConIn",
         .typed = subConInvoiceKeys("B-77", "{Space}", "40{Enter}"), .modifies = false},
        // ---- production ----
        // Its Save shows the saved work order with its number and date locked until New.
        {.name = "internal work order", .command = "mnuIWOIss", .locked = {"Last", "Click:msflex[1,1]"},
         .typed = iwoKeys("RM-EN8-40", "C-SHAFT-01", {}, true), .lockedBySave = {"txtDCNo", "dtpDCDate"}},
        {.name = "return note", .command = "mnuIWOret", .typed = returnNoteKeys({}, "C-SHAFT-01", "10", "IW-1")},
        {.name = "production store credit note", .command = "mnuProdnStoreCrNote", .typed = acceptedOnNoteKeys("2", "8", "2")},
        // New empties a run's figures only: the next run of the same machine and item
        // on the day needs only its changes (its times, machine, customer, item, and
        // what they give: the hours, the item's cycle time, the pick list closed). The
        // typed run keeps those times, so it is on the other machine.
        {.name = "production log", .command = "mnuProductionLog",
         .keptAcrossNew = {"dtpFrom", "dtpTo", "lblHrs", "txtMach", "txtCust", "txtItem", "lblCycleTime", "lstView"},
         .typed = productionLogKeys("Drill", "Ravi", "Acme", "C-SHAFT-01")},
        // ---- planning ----
        {.name = "cost estimate", .command = "mnuEsti", .keptWhenNoneLeft = {"txtOverp", "txtMarp", "txtRiskp"}},
        {"production schedule", "mnuProdSchd", {}, {}, {}},
        // ---- accounts ----
        // 300 of Steel Traders' advance set against his bill, the kind chosen by the arrows.
        {"advance adjustment", "mnuAdvAdjust", {}, {},
         "Vendors|{Enter}|Steel|{Enter}|{Shift+Tab}|{Up*3}|{Tab}|{Ctrl+A}300|{Enter}|Set off"},
        // ---- quality ----
        // A report is found by choosing its challan and item, and modified by Save.
        {"inspection report", "mnuInsMfgLabRand", {}, {}, {}, false, false, {"Keys:1|{Enter}|{Down}|{Enter}"}},
        {"common inspection report", "mnuInsCommon", {}, {}, {}},
        {"individual inspection sheet", "mnuInsMfgLabIndivi", {}, {}, {}},
    };
    return rows;
}

} // namespace

class tst_screenstate : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> m_f;
    std::unique_ptr<mdiKVT> m_w;

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }
    // A year of its own for every sequence: a save, a modify or a delete changes it.
    void init()
    {
        m_f = std::make_unique<MastersFixture>();
        failTestOnViolation(m_f->messages);
        prepareLineScreensYear(*m_f);
        addSecondDocuments(*m_f);
        m_w = activeMainWindow(QSize(1280, 800));
        QVERIFY(m_w);
    }
    void cleanup()
    {
        m_w.reset();
        m_f.reset();
    }

    void sequences_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kept");
        for (const ScreenRow& r : screenRows()) {
            auto row = [&](const char* sequence, const QStringList& steps) {
                QStringList kept = steps.last() == QLatin1String("Save") ? r.lockedBySave : r.keptAcrossNew;
                // A Delete may leave none: the year's last one deleted (the estimate's one).
                if (steps.contains(QLatin1String("Delete")) || steps.contains(QLatin1String("Delete all")))
                    kept += r.keptWhenNoneLeft;
                QTest::addRow("%s: %s", r.name, sequence) << r.command << steps << kept;
            };
            row("show then New", r.shows + QStringList{"New"});
            if (r.modifies)
                row("Modify then New", r.shows + QStringList{"Modify", "New"});
            if (!r.locked.isEmpty())
                row("locked, a refused click, New", r.locked + QStringList{"New"});
            if (!r.cell.isEmpty()) {
                row("a cell open, New", r.cell + QStringList{"New"});
                row("a cell open, Save", r.cell + QStringList{"Save"});
                row("a cell open, Delete", r.cell + QStringList{"Delete"});
            }
            if (!r.typed.isEmpty()) {
                row("typed, saved", {"New", "Keys:" + r.typed, "Save"});
                row("typed, saved, New", {"New", "Keys:" + r.typed, "Save", "New"});
            }
            if (!r.browses)
                continue;
            row("First, Next", {"First", "Next"});
            row("Last, Previous", {"Last", "Previous"});
            row("Next, Last, First", {"Next", "Last", "First"});
            row("Delete", {"Last", "Delete"});
            // The year's last ones deleted: New as on a screen opened on a year without one.
            row("Delete all, New", {"Last", "Delete all", "New"});
        }
    }
    void sequences()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kept);
        ScreenSequence s(*m_f, *m_w, command);
        const QStringList faults = s.run(steps, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // At a small office screen's size every grid of a document screen shows its figures
    // whole or not at all: on a shown document, while a new one is typed (the editor
    // where the keys left it, wholly in view), after Save (never left scrolled sideways,
    // so that "RM-10" does not read "M-10"), and with the longest figures in its first
    // line, each figure column opened by keys.
    void smallScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("steps");
        for (const ScreenRow& r : screenRows()) {
            QTest::addRow("%s: shown", r.name) << r.command << r.shows;
            if (r.typed.isEmpty())
                continue;
            QTest::addRow("%s: typed", r.name) << r.command << QStringList{"New", "Keys:" + r.typed};
            QTest::addRow("%s: typed, saved", r.name) << r.command << QStringList{"New", "Keys:" + r.typed, "Save"};
        }
        // A vendor's bill chosen for the amount typed, in the payment's Bills List.
        QTest::newRow("payments: bills chosen")
            << "mnuPayments" << QStringList{"New", "Focus:txtExpType", "Keys:Vendors|{Enter}|Steel|{Enter}|Auto|{Enter}|3000|{Enter}"};
    }
    void smallScreen()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, steps);
        m_w.reset();
        m_w = activeMainWindow(QSize(1024, 700));
        QVERIFY(m_w);
        ScreenSequence s(*m_f, *m_w, command);
        const QString fault = s.play(steps);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QStringList faults = screenGridFaults(s.screen());
        if (steps.last() == QLatin1String("Save"))
            for (FlexGrid* g : shownGrids(s.screen()))
                if (const int by = g->table()->horizontalScrollBar()->value(); by != 0)
                    faults << QStringLiteral("%1 is left scrolled %2 px sideways").arg(gridName(g)).arg(by);
        m_f->messages.clear();
        for (FlexGrid* g : shownGrids(s.screen()))
            if (fillLongestFigures(g))
                faults << gridFigureFaults(g) << openedByKeysFaults(g);
        m_f->messages.clear();
        s.close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // At a small office screen's size every line grid shows all its columns in its own
    // view, its text columns (codes, names, remarks, DC numbers) giving way: on a shown
    // document, on a new one as its lines are typed, and once saved (a saved transfer's
    // Qty, a saved labour DC's DC Nos and DC Dates), never a column standing past the
    // grid's edge nor the grid scrolled sideways.
    void linesInView_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("steps");
        // The lines' grid where it is not msflex; none on the vouchers, whose grids list
        // balances and bills, on the schedule (a column a day of the month) and on the
        // inspection sheets (a column for each of ten pieces measured): those scroll.
        const QMap<QString, QString> grids{{"cost estimate", "grid"},
                                           {"payments", ""},
                                           {"receipts", ""},
                                           {"bank transactions", ""},
                                           {"advance adjustment", ""},
                                           {"production schedule", ""},
                                           {"inspection report", ""},
                                           {"common inspection report", ""},
                                           {"individual inspection sheet", ""}};
        for (const ScreenRow& r : screenRows()) {
            const QString grid = grids.value(QString::fromLatin1(r.name), QStringLiteral("msflex"));
            if (grid.isEmpty())
                continue;
            QTest::addRow("%s: shown", r.name) << r.command << grid << r.shows;
            if (r.typed.isEmpty())
                continue;
            QTest::addRow("%s: new", r.name) << r.command << grid << QStringList{"New", "Keys:" + r.typed};
            QTest::addRow("%s: saved", r.name) << r.command << grid << QStringList{"New", "Keys:" + r.typed, "Save"};
        }
    }
    void linesInView()
    {
        QFETCH(QString, command);
        QFETCH(QString, grid);
        QFETCH(QStringList, steps);
        m_w.reset();
        m_w = activeMainWindow(QSize(1024, 700));
        QVERIFY(m_w);
        ScreenSequence s(*m_f, *m_w, command);
        const QString fault = s.play(steps);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        auto* g = s.screen()->findChild<FlexGrid*>(grid);
        QVERIFY(g);
        QStringList faults;
        if (const int by = g->table()->horizontalScrollBar()->maximum(); by > 0)
            faults << QStringLiteral("the columns scroll %1 px sideways").arg(by);
        const int view = g->table()->viewport()->width();
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColWidth(c) == 0)
                continue;
            const int left = g->table()->columnViewportPosition(c);
            if (left < 0 || left + g->ColWidth(c) > view)
                faults << QStringLiteral("%1 lies at %2..%3 of a view %4 px wide")
                              .arg(headingOf(g, c)).arg(left).arg(left + g->ColWidth(c) - 1).arg(view);
        }
        faults << gridFigureFaults(g);
        m_f->messages.clear();
        s.close();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_screenstate)
#include "tst_screenstate.moc"
