// The challan screen and the customer's order it shows, driven as a clerk drives it:
// the order chosen from the list (or the shown challan's own) is the one the save
// checks, also when another workstation deletes or cancels it before Save or before
// a click in the grid; a challan whose order is cancelled while it is shown; and the
// keys of the header that choose nothing new (New starts at the customer, a customer
// typed and entered, Return on the shown challan's order).
#include "dcsupport.h"
#include "screendriving.h"
#include "tablesnapshot.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "documents/mfgpo.h"
#include "documents/orderrecords.h"
#include "sales/dcinv.h"
#include "sales/screens/frmdc.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::test::drive;
using velto::test::Fixture;

namespace {

using C = frmDC;

struct Screen : test::ShownScreen<frmDC> {
    Screen() : ShownScreen(1150, 720, "the challan screen did not open") {}
};

QStringList shownTexts(const Fixture& f)
{
    QStringList out;
    for (const auto& m : f.messages.shown())
        out << m.text;
    return out;
}

// The other workstation's order screen: Delete, or F10 cancelling the order.
void deleteOrder(QSqlDatabase other, int poId)
{
    QString why;
    QCOMPARE(int(CustomerOrders(other).remove(poId, &why)), int(OrderFamily::DeleteOutcome::Deleted));
}
void cancelOrder(QSqlDatabase other, int poId)
{
    QString why;
    QVERIFY2(CustomerOrders(other).setCancelled(poId, true, &why), qPrintable(why));
}

const QStringList ChallanTables{"DcInv", "DcInvSub", "ProductS", "MfgPO", "MfgPOsub", "MfgPOTrack"};

} // namespace

class TstFrmDcOrder : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    int save(const sales::DcData& d)
    {
        sales::DcWrite w(d);
        const DocOutcome o = saveDocument(f->open(), w, true, 0);
        if (!o.ok())
            qWarning("save: %s", qPrintable(o.text));
        return o.key;
    }
    // Challan 4 of customer 1 on PO-1: 2 of P-100, drawn from the order.
    int saveChallanOnPo1()
    {
        sales::DcData d;
        d.custId = 1;
        d.custName = QStringLiteral("Acme Forge");
        d.dcNo = QStringLiteral("4");
        d.date = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
        d.poNo = QStringLiteral("PO-1");
        d.poDate = QDate(2026, 6, 10);
        d.shownOrder = sales::customerOrder(f->open(), 1, d.poNo, true);
        d.storeId = 1;
        d.transport = QStringLiteral("Road");
        d.lines = {{1, QStringLiteral("P-100"), QStringLiteral("Pin as drawn"), Decimal(2), QString()}};
        return save(d);
    }

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
        f = std::make_unique<Fixture>();
        test::seedChallanWorld(*f);
        test::addCompanyRow(*f, "VELTO FORGINGS");
        // P-100 on lines 1 (10) and 2 (5), S-200 on line 3 (7); customer 1's second order PO-3.
        test::addCustomerOrder(*f, 1, 1, "PO-1", {{1, 10}, {1, 5}, {2, 7}}, false, 1);
        test::addCustomerOrder(*f, 3, 1, "PO-3", {{2, 4}});
    }
    void cleanup() { f.reset(); }

    // A new challan: the customer and the order chosen from their lists, a line typed.
    // Another workstation deletes the order, or cancels it, through its order screen;
    // the clerk then presses Save (after a click in the grid, or at once). The save
    // checks the order the clerk chose and refuses naming it, with nothing stored; the
    // order box offers the orders left, and the focus waits there.
    void orderGoneOrCancelledBeforeSaveIsChosenAgain_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("gridClick");
        QTest::newRow("deleted, Save") << false << false;
        QTest::newRow("deleted, a grid click, Save") << false << true;
        QTest::newRow("cancelled, Save") << true << false;
        QTest::newRow("cancelled, a grid click, Save") << true << true;
    }
    void orderGoneOrCancelledBeforeSaveIsChosenAgain()
    {
        QFETCH(bool, cancelled);
        QFETCH(bool, gridClick);
        Screen w;
        QVERIFY(w->isNewState());
        test::clickEntry(w->cmbCust, "Acme Forge");
        test::clickEntry(w->cmbPONo, "PO-1");
        clickGridCell(*w, 0, C::ColCode);
        type(*w, "P-100");
        clickGridCell(*w, 1, C::ColQty);
        type(*w, "2");
        QCOMPARE(w->msflex->TextMatrix(1, C::ColParticulars), QStringLiteral("P-100  Pin 10mm"));

        if (cancelled)
            cancelOrder(f->open(), 1);
        else
            deleteOrder(f->open(), 1);
        const QString before = test::tablesSnapshot(f->open(), ChallanTables);
        f->messages.clear();
        if (gridClick) {
            clickGridCell(*w, 1, C::ColRemarks);
            QCOMPARE(shownTexts(*f), QStringList());
        }
        clickAnsweringYes(*f, w->cmdSave);
        const QString refusal = cancelled ? orders::orderCancelledText(OrderKind::Customer, "PO-1")
                                          : orders::orderGoneText(OrderKind::Customer, "PO-1");
        QCOMPARE(shownTexts(*f), QStringList({"Are You Sure To Save ?", refusal}));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(test::tablesSnapshot(f->open(), ChallanTables), before);
        QCOMPARE(f->count("DcInv"), 0);
        QVERIFY(w->isNewState());
        QCOMPARE(listed(w->cmbPONo), QStringList{"PO-3"});
        QCOMPARE(w->cmbPONo->currentText(), QString());
        QCOMPARE(w->focusWidget(), w->cmbPONo);
        QCOMPARE(f->count("errlog"), 0);  // a refusal, not a failure
    }

    // A challan shown on a screen while another workstation cancels its order: Modify
    // is refused naming the order, nothing changes, and the challan is shown as it
    // now stands, as every challan of a cancelled order is: the notice, Modify and
    // Delete off.
    void orderCancelledWhileTheChallanIsShown()
    {
        QVERIFY(saveChallanOnPo1() > 0);
        Screen w;
        QCOMPARE(w->lblPOCancl->text(), QString());
        QVERIFY(w->cmdModify->isEnabled());
        clickGridCell(*w, 1, C::ColQty);
        QTest::keyClick(ed(*w), Qt::Key_A, Qt::ControlModifier);
        type(*w, "3");

        cancelOrder(f->open(), 1);
        const QString before = test::tablesSnapshot(f->open(), ChallanTables);
        clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(shownTexts(*f),
                 QStringList({"Are You Sure To Modify?", orders::orderCancelledText(OrderKind::Customer, "PO-1")}));
        QCOMPARE(test::tablesSnapshot(f->open(), ChallanTables), before);
        QCOMPARE(f->scalar("SELECT group_concat(QtyToSend, ' ') FROM MfgPOsub WHERE POId = 1").toString(),
                 QStringLiteral("8.0 5.0 7.0"));
        QCOMPARE(w->lblPOCancl->text(), QStringLiteral("This PO is cancelled"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColQty), QStringLiteral("2"));
        QVERIFY(!w->cmdModify->isEnabled());
        QVERIFY(!w->cmdDelete->isEnabled());
    }

    // The challan of a cancelled order in the main window, small and large: the
    // notice, Modify and Delete off.
    void screenshotOfACancelledOrdersChallan()
    {
        QVERIFY(saveChallanOnPo1() > 0);
        cancelOrder(f->open(), 1);
        for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)})
            QVERIFY(test::screenshotInMainWindow(*f, "mnuMfgDc", QStringLiteral("frmDC_cancelled_%1.png").arg(size.width()),
                                                 {}, size));
    }

    // Return in the order box of a shown challan chooses nothing new: its lines, its
    // cost centre and its buttons stay, the focus moves on, and Modify stores it as
    // it was.
    void returnOnTheShownOrderChangesNothing()
    {
        test::addCustomerOrder(*f, 4, 1, "PO-10", {{1, 3}});
        QVERIFY(saveChallanOnPo1() > 0);
        Screen w;
        const QString lines = test::gridRows(*w->msflex);
        QVERIFY(w->msflex->hasDataRows());
        const QString costCentre = w->cmbCostCntr->currentText();
        QVERIFY(focusOn(w->cmbPONo));
        f->messages.clear();
        pressHere(Qt::Key_Return);
        QCOMPARE(shownTexts(*f), QStringList());
        QCOMPARE(test::gridRows(*w->msflex), lines);
        QCOMPARE(w->cmbPONo->currentText(), QStringLiteral("PO-1"));
        QCOMPARE(w->cmbCostCntr->currentText(), costCentre);
        QCOMPARE(QApplication::focusWidget(), w->dtpPODate);
        QVERIFY(w->cmdModify->isEnabled());

        const QString before = test::tablesSnapshot(f->open(), ChallanTables);
        clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
        QCOMPARE(test::tablesSnapshot(f->open(), ChallanTables), before);
    }

    // New on a shown challan puts the focus in the customer box; a customer typed
    // there (whole, or its beginning completed by the box) and entered with Return is
    // chosen as a click chooses it: its orders are listed, and the focus goes on to
    // the store. The proposed number stays as proposed.
    void newStartsAtTheCustomerAndReturnChoosesIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("whole name") << "Acme Forge";
        QTest::newRow("beginning, other case") << "acme";
    }
    void newStartsAtTheCustomerAndReturnChoosesIt()
    {
        QFETCH(QString, typed);
        QVERIFY(saveChallanOnPo1() > 0);
        Screen w;
        QVERIFY(!w->isNewState());
        clickOn(w->cmdNew);
        QVERIFY(w->isNewState());
        QTRY_COMPARE(QApplication::focusWidget(), w->cmbCust);
        const QString number = w->txtDCNo->text();
        f->messages.clear();
        typeHere(typed);
        pressHere(Qt::Key_Return);
        QCOMPARE(w->txtDCNo->text(), number);
        QCOMPARE(w->cmbCust->currentText(), QStringLiteral("Acme Forge"));
        QCOMPARE(listed(w->cmbPONo), QStringList({"PO-1", "PO-3"}));
        QCOMPARE(QApplication::focusWidget(), w->cmbStore);
        QCOMPARE(shownTexts(*f), QStringList());
    }

    // A shown challan of Acme Forge on its PO-1; Bharat Gears has a PO-1 of its own.
    // The clerk types Bharat Gears over the customer box (no Return, so nothing is
    // picked) and presses Modify: by its key, the box keeping the focus, or by a
    // click, the focus leaving the box (which picks nothing on a shown challan). The
    // Modify is refused before its question, naming the customer typed and the one
    // whose order the challan draws on; the challan stays as shown (its order and its
    // lines), nothing is stored and neither order is drawn. Return in the box then
    // picks Bharat Gears, as a click on its entry does.
    void modifyWithAnotherCustomerTypedOverIsRefused_data()
    {
        QTest::addColumn<bool>("click");
        QTest::newRow("Alt+M, the box keeping the focus") << false;
        QTest::newRow("a click on Modify") << true;
    }
    void modifyWithAnotherCustomerTypedOverIsRefused()
    {
        QFETCH(bool, click);
        test::addCustomerOrder(*f, 5, 2, "PO-1", {{1, 6}});
        QVERIFY(saveChallanOnPo1() > 0);
        Screen w;
        QCOMPARE(w->cmbCust->currentText(), QStringLiteral("Acme Forge"));
        const QString lines = test::gridRows(*w->msflex);
        QVERIFY(w->msflex->hasDataRows());
        QVERIFY(focusOn(w->cmbCust));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeHere("Bharat Gears");
        QCOMPARE(w->cmbCust->currentText(), QStringLiteral("Bharat Gears"));
        const QString before = test::tablesSnapshot(f->open(), ChallanTables);
        f->messages.clear();
        if (click)
            clickOn(w->cmdModify);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(!f->messages.shown().isEmpty());
        QTest::qWait(50);
        QCOMPARE(shownTexts(*f), QStringList{"Bharat Gears, typed in To Customer, is not Acme Forge, whose order PO-1 this DC "
                                             "draws on. Pick Bharat Gears from the list to enter the DC for it afresh, or type "
                                             "Acme Forge again."});
        QCOMPARE(test::tablesSnapshot(f->open(), ChallanTables), before);
        QCOMPARE(w->cmbCust->currentText(), QStringLiteral("Bharat Gears"));
        QCOMPARE(w->cmbPONo->currentText(), QStringLiteral("PO-1"));
        QCOMPARE(test::gridRows(*w->msflex), lines);
        QCOMPARE(QApplication::focusWidget(), w->cmbCust);

        f->messages.clear();
        pressHere(Qt::Key_Return);
        QCOMPARE(shownTexts(*f), QStringList());
        QVERIFY(!w->msflex->hasDataRows());
        QCOMPARE(w->cmbPONo->currentText(), QString());
        QCOMPARE(listed(w->cmbPONo), QStringList{"PO-1"});
        QCOMPARE(QApplication::focusWidget(), w->cmbStore);
    }

    // The order chosen, then deleted by another workstation before the clerk's first
    // click in the grid: the item list offers none of its items any more (nor every
    // item in their place); the item typed and its quantity are taken as typed (the
    // gone order holds them to no balance of 0), and Save names the order.
    void orderDeletedBeforeTheFirstGridClickIsNamed()
    {
        Screen w;
        QVERIFY(w->isNewState());
        test::clickEntry(w->cmbCust, "Acme Forge");
        test::clickEntry(w->cmbPONo, "PO-1");
        QCOMPARE(listed(w->lstItemName), QStringList({"P-100", "S-200"}));
        deleteOrder(f->open(), 1);
        f->messages.clear();
        clickGridCell(*w, 0, C::ColCode);
        QCOMPARE(listed(w->lstItemName), QStringList());
        type(*w, "P-100");
        clickGridCell(*w, 1, C::ColQty);
        type(*w, "2");
        clickGridCell(*w, 1, C::ColRemarks);
        QCOMPARE(shownTexts(*f), QStringList());
        QCOMPARE(w->msflex->TextMatrix(1, C::ColQty), QStringLiteral("2"));
        clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(shownTexts(*f), QStringList({"Are You Sure To Save ?", orders::orderGoneText(OrderKind::Customer, "PO-1")}));
        QCOMPARE(f->count("DcInv"), 0);
        QCOMPARE(listed(w->cmbPONo), QStringList{"PO-3"});
    }

    // After the order was refused ("Choose the order again") the clerk types the
    // customer already chosen over the box (its beginning, completed by the box) and
    // presses Return: its live orders are listed as for a customer newly typed, and
    // the focus goes on to the store.
    void customerTypedAgainListsItsOrders()
    {
        Screen w;
        QVERIFY(w->isNewState());
        typeAndEnter(w->cmbCust, "Acme Forge");
        QCOMPARE(listed(w->cmbPONo), QStringList({"PO-1", "PO-3"}));
        QVERIFY(focusOn(w->cmbCust));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeHere("Acme");  // completed by the box
        pressHere(Qt::Key_Return);
        QCOMPARE(w->cmbCust->currentText(), QStringLiteral("Acme Forge"));
        QCOMPARE(listed(w->cmbPONo), QStringList({"PO-1", "PO-3"}));
        QCOMPARE(QApplication::focusWidget(), w->cmbStore);
    }

    // A customer deleted by another workstation while its name is on screen is named
    // by the save; nothing is stored.
    void customerDeletedMeanwhileIsNamed()
    {
        Screen w;
        test::clickEntry(w->cmbCust, "Bharat Gears");
        clickGridCell(*w, 0, C::ColCode);
        type(*w, "S-200");
        clickGridCell(*w, 1, C::ColQty);
        type(*w, "1");
        f->exec("DELETE FROM Customer WHERE CustId = 2");
        clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(shownTexts(*f),
                 QStringList({"Are You Sure To Save ?",
                              "The customer Bharat Gears no longer exists: another workstation may have deleted it. "
                              "Nothing was saved."}));
        QCOMPARE(f->count("DcInv"), 0);
    }

    // New on a shown challan scrolled sideways shows the grid from its first column.
    void newShowsTheGridFromItsFirstColumn()
    {
        QVERIFY(saveChallanOnPo1() > 0);
        Screen w;
        w->resize(700, 600);
        w->msflex->setFixedWidth(300);  // a narrow grid: its columns scroll sideways
        QCoreApplication::processEvents();
        QScrollBar* bar = w->msflex->table()->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        clickOn(w->cmdNew);
        QVERIFY(w->isNewState());
        QCOMPARE(bar->value(), 0);
    }
};

QTEST_MAIN(TstFrmDcOrder)
#include "tst_frmdcorder.moc"
