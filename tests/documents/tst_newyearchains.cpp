// A new year on its defaults: nothing saved in My Company Details yet (no company
// settings row, so the first number books and every stock switch off), the program
// opened through its main window. Each chain of documents, from the first to its bill,
// is typed by keys on screens opened from the menu, and each document is stored.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "keyboardmoves.h"
#include "keytables.h"
#include "mastersfixture.h"
#include "stocksupport.h"
#include "testsupport.h"
#include "typedkeys.h"
#include "../sales/salesdata.h"
#include "../subcontract/subcondata.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test;

namespace {

// A document of a chain: the menu command of its screen, the keys typed from the
// screen's first focus (Save pressed after them by Alt+S, every question answered
// Yes) and the query that finds it stored.
struct ChainStep {
    const char* name;
    QString command;
    QString keys;
    QString stored;
};

// The masters of the sales, labour and purchase chains: customers, vendors, items and
// two stores, the screens of the challans and the GRN opening on store 1.
void tradeMasters(Fixture& f)
{
    addSalesMasters(f);
    f.exec("INSERT INTO Vendor (VendorCode, VendorName, VendorAddr) VALUES (1, 'Steel Mart', 'Peenya')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, Hide) "
           "VALUES (11, 'RM-1', 'Round bar', 1, 'Kg', 'Kg', 1, 80, 0), (12, 'T-2', 'Insert', 4, 'Nos', 'NOS', 1, 250, 0)");
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1), (2, 'MAIN STORE', 1, 1)");
    mapToStoreOne(f, {"frmDC", "frmDCIncoming", "frmDCOutgoing", "frmPurchaseGRN"});
    f.exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname = 'frmPurchStoreCrNote'");
}

// The sub-contractors' items and a store that issues and one that only receives; Main
// holds nothing to send.
void subConMasters(Fixture& f)
{
    addSubConMasters(f);
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1), (2, 'Receive Only', 1, 0)");
}

// The stores' items; MAIN holds no bolts.
void productionMasters(Fixture& f) { seedInventory(f.open()); }

struct Chain {
    const char* name;
    void (*masters)(Fixture&);
    bool partyMasters;  // the masters fixture's parties (the sub-contractors) wanted
    QList<ChainStep> steps;
};

const QList<Chain>& chains()
{
    static const QList<Chain> all = {
        {"sales", tradeMasters, false,
         {{"customer order", "mnuMfgPOIn", customerOrderKeys("Acme Forge", "PO-9", "P-100"),
           "SELECT POId FROM MfgPO WHERE PONo = 'PO-9'"},
          {"sales DC", "mnuMfgDc", salesDcKeys("Acme Forge", "PO-9", "P-100"),
           "SELECT d.DcInvId FROM DcInv d JOIN DcInvSub s ON s.DcInvId = d.DcInvId WHERE d.PONo = 'PO-9' AND d.DcNo = '1 /26-27' "
           "AND s.Qty = 4"},
          {"tax invoice", "mnuMfgInvoice",
           "Acme{Tab}{Enter}{Enter}{Space}{Tab*2}2{Enter}{Enter*7}{Ctrl+A}50{Enter}30 days{Enter}By road{Enter}",
           "SELECT DcInvId FROM DcInv WHERE PONo = 'PO-9' AND InvNo = '1 /26-27' AND TotVal > 0"}}},
        {"labour", tradeMasters, false,
         {{"labour work order", "mnuLabPOIn", labourOrderKeys("Acme Forge", "WO-9", "P-100"),
           "SELECT POId FROM LabPO WHERE PONo = 'WO-9'"},
          {"labour DC inwards", "mnuLabDCin", labourDcInKeys("Acme Forge", "WO-9", "S-200", "P-100"),
           "SELECT DcId FROM DcIncoming WHERE PONo = 'WO-9' AND DcNo = 'C-77'"},
          {"labour DC outwards", "mnuLabDcOut", labourDcOutKeys("Acme Forge", "WO-9", "C-77", "P-100", "20"),
           "SELECT d.DcId FROM DcOutgoingInv d JOIN DcOutgoingSubInv s ON s.DcId = d.DcId WHERE d.RefDcNo = 'C-77' "
           "AND d.DcNo = '1 /26-27' AND s.Qty = 20"},
          {"labour invoice", "mnuLabInv", labourInvoiceKeys("{Space}", "12{Enter}"),
           "SELECT DcId FROM DcOutgoingInv WHERE RefDcNo = 'C-77' AND InvNo = '1 /26-27' AND TotVal > 0"}}},
        // The first order of the year is numbered 1, the first GRN and note 1.
        {"purchase", tradeMasters, false,
         {{"purchase order", "mnuPurchPOout", purchaseOrderKeys("Steel Mart", "RM-1", "T-2"),
           "SELECT POId FROM PurchPO WHERE RefQuoteNo = 'Q-12'"},
          {"GRN", "mnuPurchBills", purchaseGrnKeys("Steel Mart", "1", "RM-1", "5"),
           "SELECT p.PurchId FROM Purchase p JOIN PurchaseSub s ON s.PurchId = p.PurchId WHERE p.DcNo = 'DC-9' AND s.Qty = 5"},
          {"purchase store credit note", "mnuPurchStoreCrNote", purchaseCreditNoteKeys("1"),
           "SELECT PurchId FROM Purchase WHERE DcNo = 'DC-9' AND SCNPurchId > 0"},
          {"supplier's invoice", "mnuInvPurchIn", supplierInvoiceKeys("Steel Mart", "{Space}", {"82"}),
           "SELECT PurchId FROM Purchase WHERE DcNo = 'DC-9' AND TRIM(COALESCE(InvNo, '')) = 'SM/9'"}}},
        // 20 shafts sent for 20 gears, 12 gears back, all accepted, and the bill.
        {"sub-contract", subConMasters, true,
         {{"sub-contract work order", "mnuSubConPOOut", subConOrderKeys("Precision Platers", "SH-1"),
           "SELECT POId FROM SubConPO WHERE RefQuoteNo = 'Q-5'"},
          {"sub-contract DC outwards", "mnuDcSubConOut", subConDcOutKeys("Precision Platers", "SH-1", "GR-2", "20", "Main", "1"),
           "SELECT d.DcId FROM DcSubConOutgoing d JOIN DcSubConOutgoingSub s ON s.DcId = d.DcId "
           "WHERE d.DcNo = '1 /26-27' AND s.Qty = 20"},
          {"sub-contract GRN", "mnuDcSubConIn", subConGrnKeys("Precision Platers", "R", "GR-2", "12", "1"),
           "SELECT DcId FROM DcSubConIncoming WHERE DcNo = 'P-9'"},
          {"sub-contract store credit note", "mnuDcSubConStoreCrNote", sourceCreditNoteKeys("1", "Main") + "12{Enter}",
           "SELECT DcId FROM DcSubConIncoming WHERE DcNo = 'P-9' AND SCNSubConId > 0"},
          {"sub-contractor's invoice", "mnuInvSubConIn", SubConInvoiceKeys,
           "SELECT DcId FROM DcSubConIncoming WHERE DcNo = 'P-9' AND TRIM(COALESCE(InvNo, '')) = 'B-77'"}}},
        // 10 bolts handed out for 20 nuts back, the 20 returned, 18 accepted and 2 rejected.
        {"production", productionMasters, false,
         {{"internal work order", "mnuIWOIss", iwoKeys("BOLT", "NUT", "MAIN"),
           "SELECT DcId FROM ProdnIWOiss WHERE DcNo = 'IW-9'"},
          {"return note", "mnuIWOret", returnNoteKeys("SECOND", "NUT", "20"),
           "SELECT DcId FROM ProdnIWORet WHERE DcNo = 'R-9'"},
          {"production store credit note", "mnuProdnStoreCrNote", sourceCreditNoteKeys("1", "MAIN") + "18{Enter}2{Enter}",
           "SELECT DcId FROM ProdnIWORet WHERE DcNo = 'R-9' AND SCNProdId > 0"}}},
    };
    return all;
}

} // namespace

class tst_newyearchains : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void chain_data()
    {
        QTest::addColumn<int>("chain");
        for (int i = 0; i < chains().size(); ++i)
            QTest::newRow(chains().at(i).name) << i;
    }

    void chain()
    {
        QFETCH(int, chain);
        const Chain& c = chains().at(chain);
        std::unique_ptr<Fixture> year = c.partyMasters ? std::make_unique<MastersFixture>() : std::make_unique<Fixture>();
        Fixture& f = *year;
        failTestOnViolation(f.messages);
        QCOMPARE(f.count("Misc"), 0);
        c.masters(f);
        grantAllRights(f);
        auto w = activeMainWindow(QSize(1024, 700));
        QVERIFY(w);
        for (const ChainStep& step : c.steps) {
            QWidget* screen = openedByCommand(*w, step.command);
            QVERIFY2(screen, step.name);
            screen->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(screen->window()));
            QApplication::processEvents();
            QVERIFY2(playKeys(step.keys), step.name);
            if (QTest::currentTestFailed())
                return;
            f.messages.clear();
            f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
            // Every Save asks or tells something.
            QTRY_VERIFY_WITH_TIMEOUT(!f.messages.shown().isEmpty(), 10000);
            QTest::qWait(50);
            QVERIFY2(!f.rows(step.stored).isEmpty(),
                     qPrintable(QStringLiteral("%1 not stored; the screen said: %2").arg(step.name, f.messages.lastText())));
            for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
                sub->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        // The defaults stay as they were: nothing above saved company settings.
        QCOMPARE(f.count("Misc"), 0);
    }
};

QTEST_MAIN(tst_newyearchains)
#include "tst_newyearchains.moc"
