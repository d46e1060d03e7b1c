// The work order screen driven as a user drives it: a new order typed and saved,
// the rate proposed on a new line's quantity (never on a saved line's), delete
// refused while a DC inwards names the order, cancel by rights, the search by a
// number two customers use, F12, the follow-up chart, and the screen inside the
// main window.
#include "core/ui/prodwidgets.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "labour/screens/frmlabourpo.h"
#include "labourdata.h"
#include "documents/orderdraw.h"
#include "orderscreentests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

using test::click;
using test::StrictMessages;
using test::typeCell;

void chooseCustomer(frmLabourPO& w, const QString& name) { test::pickEntry(w.cmbCust, name); }

// Stores the order through WorkOrders instead of the screen and returns its id. Callers check that
// the id is above 0 before they rely on the order.
int storedOrder(Fixture& f, MfgPoEntry e = test::workOrder()) { return test::savedOrder<WorkOrders>(f, e); }

} // namespace

// Each test builds its own Fixture and adds the labour masters, then stores any orders it needs
// before the screen's load(), which reads them. StrictMessages stands in for the user at message
// boxes: it records what was shown and hands out the prepared answers.
class TstFrmLabourPO : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function, so a session setting changed in one test cannot
    // alter the next.
    void init() { session().ItemEditMethod = 0; }
    void newOrderTypedAndSaved();
    void quantityCellProposesTheLatestRate();
    void deleteCancelAndF12();
    void quantityNotBelowWhatWasDelivered();
    void searchByANumberTwoCustomersUse();
    void followUpChart();
    void screenshotInMainWindow();
};

void TstFrmLabourPO::newOrderTypedAndSaved()
{
    Fixture f;
    StrictMessages msgs;
    test::addLabourMasters(f, false);
    frmLabourPO w;
    QVERIFY(w.load());
    // With no order stored, load() still succeeds: it tells the user and leaves the screen in new
    // order mode with number 1 proposed.
    QCOMPARE(msgs.shown().first().text, QString("No records to Display !"));
    QVERIFY(w.newOrderMode());
    QCOMPARE(w.txtId->text(), QString("1"));
    QCOMPARE(w.txtFollowUpNo->text(), QString("1"));
    QCOMPARE(w.cmbCostCntr->count(), 1);  // open cost centres only
    chooseCustomer(w, "Bharat Gears");
    QCOMPARE(w.lstItemCode->count(), 1);  // the customer's items
    chooseCustomer(w, "Acme Forge");
    ensure_list(w.lstItemCode);  // the list of every item is read on first use
    QCOMPARE(w.lstItemCode->count(), 2);  // none assigned: every item shown
    QCOMPARE(w.txtTinNo->text(), QString("VAT-1"));
    // The spaces around the number must be gone in the stored row, which is read back below as
    // WO-9.
    w.txtPOno->setText(" WO-9 ");
    w.chkFollowup->setChecked(true);
    // The click goes to row 0, but the line it starts is read back from row 1 of the grid.
    w.msflex->clickCell(0, frmLabourPO::ColCode);
    QTest::keyClicks(w.txtEdit(), "P-100");
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColUnit), QString("Nos"));
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColRate), QString("12.5"));  // the item's rate
    typeCell(w, 1, frmLabourPO::ColQty, "40");
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColDisc), QString());  // no earlier line: emptied
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(msgs.lastText(), QString("Record Saved ."));
    // The value comes from the line: 40 x 12.5 = 500 with an empty discount. The follow-up number
    // is the 1 proposed on load, stored because the box was ticked.
    QCOMPARE(f.scalar("SELECT PONo || '|' || PurchVal || '|' || MfgPOFollowupNo FROM LabPO").toString(), QString("WO-9|500.0|1"));
    // Nothing has moved yet, so both balances start at the full quantity: 40 + 40 = 80.
    QCOMPARE(f.scalar("SELECT QtyToSend + QtyToReci FROM LabPOsub").toDouble(), 80.0);
    QVERIFY(!w.newOrderMode() && w.cmdModify->isEnabled());
    QVERIFY(!w.cmbCust->isEnabled());  // until the grid is clicked
}

void TstFrmLabourPO::quantityCellProposesTheLatestRate()
{
    Fixture f;
    StrictMessages msgs;
    test::addLabourMasters(f, false);
    MfgPoEntry old = test::workOrder();
    old.lines = {test::poLine("1", "S-200", "10", "80", "5")};
    // 10 x 80 = 800, less 5 percent = 760.
    old.value = "760";
    QVERIFY(storedOrder(f, old) > 0);
    frmLabourPO w;
    QVERIFY(w.load());
    // A saved line keeps its rate when its quantity opens.
    w.msflex->setTextMatrix(1, frmLabourPO::ColRate, "81");
    // The 81 typed above differs from the stored 80, so a rate proposed here would show up as 80.
    w.msflex->openCell(1, frmLabourPO::ColQty);
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColRate), QString("81"));
    click(w.cmdNew);
    chooseCustomer(w, "Bharat Gears");
    w.msflex->clickCell(0, frmLabourPO::ColCode);
    QTest::keyClicks(w.txtEdit(), "S-200");
    // Typed: the customer's assigned rate; its quantity opened: the latest line of the item.
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColRate), QString("95"));
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColDisc), QString("0"));
    // Opening the cell is enough, nothing is typed: 95 and 0 give way to the 80 and 5 of the order
    // stored above. That order belongs to another customer, so the latest line is looked up by
    // item and not by customer.
    w.msflex->openCell(1, frmLabourPO::ColQty);
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColRate), QString("80"));
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColDisc), QString("5"));
}

void TstFrmLabourPO::deleteCancelAndF12()
{
    Fixture f;
    StrictMessages msgs;
    test::addLabourMasters(f, false);
    QVERIFY(storedOrder(f) > 0);
    // The number is in lower case while the order is found elsewhere as WO/1, so the refusal also
    // depends on a match that ignores case.
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, PONo) VALUES (1, 1, 'D-1', 'wo/1')");
    frmLabourPO w;
    QVERIFY(w.load());
    click(w.cmdDelete);
    QCOMPARE(msgs.lastText(), QString("You cannot delete this Work Order , since some transactions has been made already..."));
    QCOMPARE(f.count("LabPO"), 1);
    QString topic;
    handover::orderNumberChangeOpener() = [&](handover::OrderNumberChangeCaller& c, QWidget*) { topic = c.orderTopic(); };
    QTest::keyRelease(&w, Qt::Key_F12);
    QCOMPARE(topic, QString("LAB"));
    // The answer has to be ready before the key is sent, since the question is asked while the key
    // is being handled.
    msgs.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(msgs.shown().last().text, QString("Are You sure to Cancel this Work Order?"));
    QCOMPARE(f.scalar("SELECT cancl FROM LabPO").toInt(), 1);
    // isHidden() reads the widget's own flag, so the check holds even when the window itself is
    // not on screen.
    QVERIFY(!w.cmdModify->isEnabled() && !w.imgCancel->isHidden());
    // A cancelled order: F12 does nothing.
    topic.clear();
    QTest::keyRelease(&w, Qt::Key_F12);
    // The opener is shared beyond this test and captures the local topic by reference, so it must
    // not stay set once the function ends.
    handover::orderNumberChangeOpener() = nullptr;
    QVERIFY(topic.isEmpty());
    // Rights 7 revert but never delete.
    f.exec("UPDATE UserRights SET mnuLabPOIn = ?", {rights::ViewNewModify});
    // A second screen is loaded after the rights change, because w was loaded under the earlier
    // rights.
    frmLabourPO v;
    QVERIFY(v.load());
    msgs.answer(MsgAnswer::Yes);
    // The same key works both ways: on a cancelled order F10 takes cancl from 1 back to 0.
    QTest::keyRelease(&v, Qt::Key_F10);
    QCOMPARE(f.scalar("SELECT cancl FROM LabPO").toInt(), 0);
    QVERIFY(v.cmdModify->isEnabled() && !v.cmdDelete->isEnabled());
}

void TstFrmLabourPO::quantityNotBelowWhatWasDelivered()
{
    Fixture f;
    StrictMessages msgs;
    test::addLabourMasters(f, false);
    const int id = storedOrder(f);
    {
        // The inner block ends the transaction and drops the connection handle before the screen
        // loads. The draw and the settled tally are committed together, leaving 100 - 30 = 70 to
        // send.
        QSqlDatabase db = f.open();
        Tx tx(db);
        OrderDraw draw(db, OrderKind::Labour);
        QVERIFY(draw.draw(id, 501, 1, parseNumber("30")).ok);  // a DC outwards sent 30 back
        QVERIFY(draw.settleTally(id));
        QVERIFY(tx.commit());
    }
    frmLabourPO w;
    QVERIFY(w.load());
    w.msflex->setTextMatrix(1, frmLabourPO::ColQty, "20");
    click(w.cmdModify);
    QCOMPARE(msgs.lastText(),
             QString("Since 30 Nos of 'P-100' has been received Already from Customer, \n Qty should be greater or equal to 30"));
    // The refused 20 is replaced by 30, the least quantity allowed, and not by the stored 100. The
    // database keeps 100 and 70.
    QCOMPARE(w.msflex->TextMatrix(1, frmLabourPO::ColQty), QString("30"));
    QCOMPARE(f.scalar("SELECT Qty || '/' || QtyToSend FROM LabPOsub").toString(), QString("100.0/70.0"));
}

void TstFrmLabourPO::searchByANumberTwoCustomersUse()
{
    Fixture f;
    StrictMessages msgs;
    test::addLabourMasters(f, false);
    const int first = storedOrder(f);
    MfgPoEntry other = test::workOrder();
    other.custId = 2;
    const int second = storedOrder(f, other);
    QVERIFY(first > 0 && second > 0);
    // The id 9 lies above the two stored orders, and its customer 3 owns neither of them, so the
    // first search for WO/1 cannot be settled by the customer on screen.
    f.exec("INSERT INTO LabPO (POId, CustId, PONo) VALUES (9, 3, 'LAST')");
    frmLabourPO w;
    QVERIFY(w.load());
    w.txtGO->setText("nothing");
    w.lblGO_Click();
    QCOMPARE(msgs.lastText(), QString(" NO Work Order No.(Labour Work) exists with this No."));
    QCOMPARE(msgs.shown().last().icon, MsgIcon::Exclamation);
    // The customer on screen (order 9's) has no such order: the first one, after the message.
    w.txtGO->setText("WO/1");
    w.lblGO_Click();
    QVERIFY(msgs.lastText().startsWith("System is displaying the 1 of 2 RECORDS with the PO NO. you typed."));
    QCOMPARE(w.shownId(), first);
    chooseCustomer(w, "Bharat Gears");
    // Cleared so that the empty list below speaks for this search alone: with customer 2 chosen,
    // the number points to one order and no message is needed.
    msgs.clear();
    w.lblGO_Click();
    QVERIFY(msgs.shown().isEmpty());
    QCOMPARE(w.shownId(), second);
}

void TstFrmLabourPO::followUpChart()
{
    Fixture f;
    StrictMessages msgs;
    test::addLabourMasters(f, false);
    QVERIFY(storedOrder(f) > 0);
    frmLabourPO w;
    QVERIFY(w.load());
    // Must exist before the first print, as it collects the previews. The single preview counted
    // at the end also proves that the refused print opened none.
    PreviewRecorder previews;
    w.cmdPrint_Click();
    QCOMPARE(msgs.lastText(), QString("Follo-up Chart is not created for this Work Order."));
    MfgPoEntry e = test::workOrder();
    e.poNo = "CHART";
    e.followUp = true;
    QVERIFY(storedOrder(f, e) > 0);
    // This order was stored after the screen had loaded, so the search has to fetch it from the
    // database.
    w.txtGO->setText("CHART");
    w.lblGO_Click();
    w.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& s = *previews.shown[0].sheet(0);
    QCOMPARE(s.text("A6"), QString("FOLLOW UP CHART - LABOUR"));
    QCOMPARE(s.text("C10"), QString("CHART"));
    QCOMPARE(s.text("B16"), QString("P-100 :Pin 10mm"));
}

void TstFrmLabourPO::screenshotInMainWindow()
{
    Fixture f;
    StrictMessages msgs;
    test::addLabourMasters(f, false);
    MfgPoEntry e = test::workOrder();
    e.followUp = true;
    e.costCntrId = 1;
    e.payTerm = "30 days";
    e.lines << test::poLine("2", "S-200", "12.5", "100", "5", "15/07/2026");
    // The added line is 12.5 x 100 = 1250, less 5 percent = 1187.50, which leaves 1000 for the
    // first line.
    e.value = "2187.50";
    QVERIFY(storedOrder(f, e) > 0);
    // A failed check inside the lambda returns from the lambda only. The failure is still
    // recorded, but the helper carries on.
    QVERIFY(test::screenshotInMainWindow(f, "mnuLabPOIn", "frmlabourpo.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmLabourPO*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 2);
        // A screen narrower than its minimum hint would have its controls squeezed or cut off in
        // the main window.
        QVERIFY(w->width() >= w->minimumSizeHint().width());
    }));
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(TstFrmLabourPO)
#include "tst_frmlabourpo.moc"
