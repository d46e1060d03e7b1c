// One screen kept open all day: every document screen opened inside the main window on
// a year holding its documents, a sequence of steps run on it (show then New; a locked
// document, a refused click, New; Modify then New; a document typed and saved, then
// New; browsing both ways; Delete), and the whole screen compared with the same screen
// freshly opened on the same document, or on a new one. What a screen keeps across New
// on purpose is named by control in its row.
#include "altkeysworld.h"
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "itemsfixture.h"
#include "keytables.h"
#include "mastersfixture.h"
#include "screenstate.h"
#include "testsupport.h"
#include "typedkeys.h"

#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// A document screen's row: its menu command, the boxes it keeps across New on
// purpose, the steps that show a document whose lines a click may not open and that
// click, and the keys that type a new document from where New puts the focus.
struct ScreenRow {
    const char* name;
    QString command;
    QStringList keptAcrossNew;
    QStringList locked;  // steps showing a locked document, then the refused click
    QString typed;       // keys of a new document; empty: none is typed here
    bool modifies = true;  // the screen has a Modify button
    // The screen steps through its documents and deletes them (browse buttons,
    // Delete); one that finds a document by what is chosen in it does not.
    bool browses = true;
    QStringList shows = {"First"};  // the steps that show a saved document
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
}

const QList<ScreenRow>& screenRows()
{
    static const QList<ScreenRow> rows = {
        // ---- sales ----
        {"quotation", "mnuQuote", {"txtPrefix", "rtbTerms"}, {}, {}},
        {"customer order", "mnuMfgPOIn", {}, {}, {}},
        {"sales DC", "mnuMfgDc", {}, {}, {}},
        {"tax invoice", "mnuMfgInvoice", {}, {}, {}, false},
        // ---- purchase ----
        {"enquiry", "mnuEnquiry", {"rtbTerms"}, {}, {}},
        {"purchase order", "mnuPurchPOout", {"txtPrefix"}, {}, {}},
        {"GRN", "mnuPurchBills", {}, {},
         "Steel Traders|{Enter}|{Enter}|DC-9|{Enter}|{Enter}|PPO-1|{Enter}|{Enter}|{Enter}|Lorry|{Enter}|KA-01|{Enter}|"
         "Peenya|{Enter}|Works|{Enter}|Regular|{Enter}|Part load|{Enter}|RM-EN8-40|{Enter}|{Enter}|5|{Enter}|5|{Enter}"},
        {"purchase store credit note", "mnuPurchStoreCrNote", {}, {}, {}},
        {"supplier's invoice", "mnuInvPurchIn", {}, {}, {}, false},
        // ---- stock ----
        {"general store credit note", "mnuSCNGen", {}, {}, {}},
        {"material issue note", "mnuStkIssueBill", {}, {}, {}},
        {"inter-store transfer", "mnuStoreInterTrans", {}, {}, {}},
        // ---- accounts ----
        {"payments", "mnuPayments", {}, {}, {}},
        {"receipts", "mnuReceipts", {}, {}, {}},
        {"bank transactions", "mnuBankTrans", {}, {}, {}},
        // ---- labour ----
        {"labour work order", "mnuLabPOIn", {}, {}, {}},
        // A DC a DC outwards drew from opens only its quantities back.
        {"labour DC inwards", "mnuLabDCin", {"dtpPODate"}, {"Last", "Click:msflex[1,1]"},
         labourDcInKeys(masters::AcmeName, "LPO-1", "SF-BLANK-01", "SF-BLANK-01")},
        {"labour DC outwards", "mnuLabDcOut", {}, {}, {}},
        // Save modifies a shown invoice: there is no Modify button.
        {"labour invoice", "mnuLabInv", {}, {}, {}, false},
        // ---- sub-contract ----
        {"sub-contract work order", "mnuSubConPOOut", {}, {}, {}},
        {"sub-contract DC outwards", "mnuDcSubConOut", {}, {"Last", "Click:msflex[1,1]"}, {}},
        // GRN 2 has its store credit note and invoice: no line opens.
        {"sub-contract GRN", "mnuDcSubConIn", {}, {"First", "Next", "Click:msflex[1,4]"}, {}},
        {"sub-contract store credit note", "mnuDcSubConStoreCrNote", {}, {}, {}},
        {"sub-contractor's invoice", "mnuInvSubConIn", {}, {}, {}, false},
        // ---- production ----
        {"internal work order", "mnuIWOIss", {}, {"Last", "Click:msflex[1,1]"}, iwoKeys("RM-EN8-40", "C-SHAFT-01", {}, true)},
        {"return note", "mnuIWOret", {}, {}, {}},
        {"production store credit note", "mnuProdnStoreCrNote", {}, {}, {}},
        // New empties a run's figures only: the next run of the same machine and item
        // on the day needs only its changes (its times, machine, customer, item, and
        // what they give: the hours, the item's cycle time, the pick list closed).
        {"production log", "mnuProductionLog",
         {"dtpFrom", "dtpTo", "lblHrs", "txtMach", "txtCust", "txtItem", "lblCycleTime", "lstView"}, {}, {}},
        // ---- planning ----
        {"cost estimate", "mnuEsti", {}, {}, {}},
        {"production schedule", "mnuProdSchd", {}, {}, {}},
        // ---- accounts ----
        {"advance adjustment", "mnuAdvAdjust", {}, {}, {}},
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
        addItemMasters(*m_f);
        addShownRecords(*m_f);
        addSecondDocuments(*m_f);
        grantAllRights(*m_f);
        mapToStoreOne(*m_f, {"frmPurchaseGRN", "frmSCNGen", "frmStockIssue", "frmStoreInterTrans"});
        mapToStoreOne(*m_f, {"frmDCIncoming", "frmDCSubConOut", "frmProdnWOIssue"});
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
                QTest::addRow("%s: %s", r.name, sequence) << r.command << steps << r.keptAcrossNew;
            };
            row("show then New", r.shows + QStringList{"New"});
            if (r.modifies)
                row("Modify then New", r.shows + QStringList{"Modify", "New"});
            if (!r.locked.isEmpty())
                row("locked, a refused click, New", r.locked + QStringList{"New"});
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
};

QTEST_MAIN(tst_screenstate)
#include "tst_screenstate.moc"
