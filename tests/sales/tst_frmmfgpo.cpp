// The customer order screen driven as a user drives it: a new order typed on the
// grid and saved, a change after deliveries, cancel and revert, delete, search,
// the order types, the follow-up chart print, and the screen inside the main window.
#include "core/ui/prodwidgets.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "documents/orderdraw.h"
#include "sales/screens/frmmfgpo.h"
#include "orderscreentests.h"
#include "salesdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

using test::click;
using test::StrictMessages;
using test::typeCell;

void chooseCustomer(frmMfgPO& w, const QString& name) { test::pickEntry(w.cmbCust, name); }

void key(frmMfgPO& w, int k) { QTest::keyClick(w.txtEdit(), Qt::Key(k)); }

// Order 1 of Acme Forge, saved through the domain: pins 100 at 10 on line 1.
int storedOrder(Fixture& f, bool followUp = true)
{
    MfgPoEntry e = test::validEntry();
    e.followUp = followUp;
    return test::savedOrder<CustomerOrders>(f, e);
}

void deliver(Fixture& f, int poId, int doc, const char* qty) { test::drawnElsewhere(f, OrderKind::Customer, poId, doc, 1, qty); }

} // namespace

class TstFrmMfgPO : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }
    void newOrderTypedAndSaved();
    void gridKeysOnANewOrder();
    void changeAfterDeliveries();
    void changeMeetsDeliveriesMadeElsewhere();
    void cancelRevertAndDelete();
    void rightsGateTheHandlers();
    void searchByNumber();
    void orderTypesExcludeEachOther();
    void followUpChartPrint();
    void screenshotInMainWindow();
    void customerDeletedMeanwhileIsNamed();
    void valueFollowsAChangedItem();
};

// Two lines at 12 less 12 % (7 and 8 pins: 158.40); line 2's code typed over with an
// item proposed at 10 and no discount: its rate and discount follow the item, and so
// does the order's value at once (73.92 + 80.00), not only at Save.
void TstFrmMfgPO::valueFollowsAChangedItem()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (4, 'W-400', 'Washer', 'Nos', 10, 0)");
    frmMfgPO w;
    QVERIFY(w.load());
    chooseCustomer(w, "Acme Forge");
    w.msflex->clickCell(0, frmMfgPO::ColCode);
    for (int row : {1, 2}) {
        typeCell(w, row, frmMfgPO::ColCode, "P-100");
        typeCell(w, row, frmMfgPO::ColQty, row == 1 ? "7" : "8");
        typeCell(w, row, frmMfgPO::ColRate, "12");
        typeCell(w, row, frmMfgPO::ColDisc, "12");
        if (row == 1)
            key(w, Qt::Key_Down);
    }
    QCOMPARE(w.txtVal->text(), QString("158.40"));
    typeCell(w, 2, frmMfgPO::ColCode, "W-400");
    QCOMPARE(w.msflex->TextMatrix(2, frmMfgPO::ColRate), QString("10"));
    QCOMPARE(w.msflex->TextMatrix(2, frmMfgPO::ColDisc), QString("0"));
    QCOMPARE(w.txtVal->text(), QString("153.92"));
}

// A new order typed for a customer that another workstation deletes before Save: the
// save names the customer; nothing is stored.
void TstFrmMfgPO::customerDeletedMeanwhileIsNamed()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    frmMfgPO w;
    QVERIFY(w.load());
    chooseCustomer(w, "Bharat Gears");
    w.txtPOno->setText("PO-8");
    w.msflex->clickCell(0, frmMfgPO::ColCode);
    QTest::keyClicks(w.txtEdit(), "P-100");
    typeCell(w, 1, frmMfgPO::ColQty, "10");
    w.txtTINperc->setFocus();
    QTest::keyClicks(w.txtTINperc, "5");
    f.exec("DELETE FROM Customer WHERE CustName = 'Bharat Gears'");
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(msgs.lastText(),
             QString("The customer Bharat Gears no longer exists: another workstation may have deleted it. Nothing was saved."));
    QCOMPARE(f.count("MfgPO"), 0);
}

void TstFrmMfgPO::newOrderTypedAndSaved()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    frmMfgPO w;
    QVERIFY(w.load());
    // An empty table: the user is told and the screen starts a new order.
    QCOMPARE(msgs.shown().first().text, QString("No records to Display !"));
    QCOMPARE(msgs.shown().first().icon, MsgIcon::Exclamation);
    QVERIFY(w.newOrderMode());
    QVERIFY(w.cmdSave->isEnabled() && !w.cmdNew->isEnabled() && !w.cmdModify->isEnabled());
    QCOMPARE(w.txtId->text(), QString("1"));
    QCOMPARE(w.txtFollowUpNo->text(), QString("1"));
    QVERIFY(w.chkFollowup->isEnabled());
    QVERIFY(w.lblEOU->isHidden());
    // Open cost centres only on a new order.
    QCOMPARE(w.cmbCostCntr->count(), 1);

    chooseCustomer(w, "Acme Forge");
    QCOMPARE(w.cmbCurrName->currentText(), QString("Rupees"));
    QCOMPARE(w.txtCSTperc->text(), QString("0"));
    QCOMPARE(w.txtCST->text(), QString("CST-1"));
    QVERIFY(w.rtbAddr->toPlainText().startsWith("Plot 4"));
    // No items assigned to Acme: every item that is not hidden.
    ensure_list(w.lstItemCode);  // the list of every item is read on first use
    QCOMPARE(w.lstItemCode->count(), 2);
    w.txtPOno->setText("PO-7");
    w.chkFollowup->setChecked(true);

    // A click on the empty grid starts line 1 on its code; typing a known code fills
    // the name, unit, rate and discount.
    w.msflex->clickCell(0, frmMfgPO::ColCode);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColSlNo), QString("1"));
    QCOMPARE(w.msflex->Col(), int(frmMfgPO::ColCode));
    QTest::keyClicks(w.txtEdit(), "P-100");
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColName), QString("Pin 10mm"));
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColUnit), QString("Nos"));
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColRate), QString("12.5"));
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColDisc), QString("0"));
    typeCell(w, 1, frmMfgPO::ColQty, "80");
    typeCell(w, 1, frmMfgPO::ColDue, "31/07/2026");
    w.txtTINperc->setFocus();
    QTest::keyClicks(w.txtTINperc, "5");
    QCOMPARE(w.txtCSTperc->text(), QString("0"));
    QCOMPARE(w.txtVal->text(), QString("1050.00"));

    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(msgs.shown().size(), 2);
    QCOMPARE(msgs.shown()[0].text, QString("Are You Sure To Save ?"));
    QCOMPARE(msgs.shown()[1].text, QString("Record Saved ."));
    QCOMPARE(f.scalar("SELECT PONo || '/' || CustId || '/' || PurchVal || '/' || MfgPOFollowupNo FROM MfgPO").toString(),
             QString("PO-7/1/1050.0/1"));
    QCOMPARE(f.scalar("SELECT Qty || '/' || QtyToSend || '/' || Rate || '/' || duedate FROM MfgPOsub").toString(),
             QString("80.0/80.0/12.5/2026-07-31 00:00:00"));
    // The saved order is shown, its header locked until a click on the grid.
    QVERIFY(!w.newOrderMode());
    QVERIFY(!w.cmdSave->isEnabled() && w.cmdModify->isEnabled() && w.cmdDelete->isEnabled());
    QVERIFY(!w.chkFollowup->isEnabled());
    QVERIFY(!w.cmbCust->isEnabled() && !w.txtPOno->isEnabled() && !w.txtVal->isEnabled());
    QCOMPARE(w.lblFollowUpDate->text(), QString("15/06/2026"));
    QVERIFY(!w.lblEOU->isHidden());
    w.msflex->clickCell(1, frmMfgPO::ColQty);
    QVERIFY(w.cmbCust->isEnabled() && w.txtPOno->isEnabled());
}

void TstFrmMfgPO::gridKeysOnANewOrder()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    frmMfgPO w;
    QVERIFY(w.load());
    chooseCustomer(w, "Bharat Gears");
    // Bharat has S-200 assigned: only that item is offered.
    QCOMPARE(w.lstItemCode->count(), 1);
    w.msflex->clickCell(0, frmMfgPO::ColCode);
    QTest::keyClicks(w.txtEdit(), "S-2");
    key(w, Qt::Key_Return);  // takes the list's entry, then the next column
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColCode), QString("S-200"));
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColRate), QString("95"));  // the customer's assigned rate
    QCOMPARE(w.msflex->Col(), int(frmMfgPO::ColName));
    // Enter on a zero rate stays; a blank discount becomes 0.
    typeCell(w, 1, frmMfgPO::ColRate, "0");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->Col(), int(frmMfgPO::ColRate));
    QTest::keyClicks(w.txtEdit(), "9");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->Col(), int(frmMfgPO::ColDisc));
    w.txtEdit()->clear();
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColDisc), QString("0"));
    QCOMPARE(w.msflex->Col(), int(frmMfgPO::ColDue));
    // Down on a complete last row adds row 2 (Sl.No 2) on its code; Up from the
    // empty last row removes it again.
    key(w, Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    QCOMPARE(w.msflex->TextMatrix(2, frmMfgPO::ColSlNo), QString("2"));
    QCOMPARE(w.msflex->Col(), int(frmMfgPO::ColCode));
    key(w, Qt::Key_Up);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    // A row without a rate is not complete: Down adds nothing.
    typeCell(w, 1, frmMfgPO::ColRate, "");
    key(w, Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    // Letters never enter a number cell.
    QTest::keyClicks(w.txtEdit(), "a1.5.");
    QCOMPARE(w.txtEdit()->text(), QString("1.5"));
    QVERIFY(msgs.shown().size() == 1);  // only the empty-table notice
}

void TstFrmMfgPO::changeAfterDeliveries()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    const int id = storedOrder(f);
    deliver(f, id, 501, "30");
    frmMfgPO w;
    QVERIFY(w.load());
    QVERIFY(w.poHasDeliveries());
    QVERIFY(!w.cmbCust->isEnabled() && !w.txtPOno->isEnabled() && !w.dtpPODate->isEnabled());
    // A click on a saved line's code opens its Qty instead; the keys never reach the
    // code, name or unit of a saved line.
    w.msflex->clickCell(1, frmMfgPO::ColCode);
    QTRY_COMPARE(w.msflex->Col(), int(frmMfgPO::ColQty));
    QVERIFY(w.dtpValidFrom->isEnabled() && w.txtVal->isEnabled() && !w.cmbCust->isEnabled());
    QTest::keyClick(w.txtEdit(), Qt::Key_Home);
    key(w, Qt::Key_Left);
    QCOMPARE(w.msflex->Col(), int(frmMfgPO::ColQty));

    // 100 lowered to 20 after 30 were delivered: refused, the cell set back to 30.
    w.txtEdit()->setText("20");
    msgs.clear();
    click(w.cmdModify);
    QCOMPARE(msgs.shown().size(), 1);
    QVERIFY(msgs.shown()[0].text.startsWith("Since 30 Nos of 'P-100' has been sent to Customer Already"));
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColQty), QString("30"));
    QCOMPARE(f.scalar("SELECT Qty FROM MfgPOsub").toDouble(), 100.0);

    // 80: 50 stay open.
    typeCell(w, 1, frmMfgPO::ColQty, "80");
    w.txtVal->setText("900.00");
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(msgs.lastText(), QString("Record Modified."));
    QCOMPARE(f.scalar("SELECT QtyToSend FROM MfgPOsub").toDouble(), 50.0);
    QCOMPARE(f.scalar("SELECT Qty FROM MfgPOsub").toDouble(), 80.0);

    // An order with deliveries cannot be deleted.
    msgs.clear();
    click(w.cmdDelete);
    QCOMPARE(msgs.lastText(), QString("You cannot delete this Purchase Order , since some transactions has been made already..."));
    QCOMPARE(f.count("MfgPO"), 1);
}

void TstFrmMfgPO::changeMeetsDeliveriesMadeElsewhere()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    const int id = storedOrder(f);
    frmMfgPO w;
    QVERIFY(w.load());
    QVERIFY(!w.poHasDeliveries());
    // The user edits the shown order; while he answers "Are You Sure To Modify?", a
    // challan on another workstation draws it.
    w.msflex->setTextMatrix(1, frmMfgPO::ColQty, "10");
    msgs.answer(MsgAnswer::Yes);
    {
        test::WhileAsking during(msgs, [&] { deliver(f, id, 700, "40"); });
        click(w.cmdModify);
        QVERIFY(during.acted());
        QCOMPARE(during.shownInTransaction, 0);
    }
    QVERIFY(msgs.lastText().startsWith("Goods have been sent against this purchase order from another workstation"));
    // Nothing was written, and the order is shown again with its deliveries.
    QCOMPARE(f.scalar("SELECT Qty || '/' || QtyToSend FROM MfgPOsub").toString(), QString("100.0/60.0"));
    QVERIFY(w.poHasDeliveries());
    QCOMPARE(w.msflex->TextMatrix(1, frmMfgPO::ColQty), QString("100"));
}

void TstFrmMfgPO::cancelRevertAndDelete()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    const int id = storedOrder(f);
    deliver(f, id, 501, "5");
    frmMfgPO w;
    QVERIFY(w.load());
    msgs.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(msgs.lastText(), QString("Are You sure to Cancel this Purchase Order?"));
    QCOMPARE(f.scalar("SELECT cancl FROM MfgPO").toInt(), 1);
    QVERIFY(w.shownPoCancelled() && !w.imgCancel->isHidden());
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled() && w.cmdNew->isEnabled());
    // Browsing keeps the mark with the order.
    w.cmdMoveNext_Click();
    QVERIFY(!w.imgCancel->isHidden());
    msgs.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(msgs.lastText(), QString("Are You sure to Revert this Cancelled Purchase Order?"));
    QCOMPARE(f.scalar("SELECT cancl || '/' || QtyToSend FROM MfgPO JOIN MfgPOsub USING (POId)").toString(), QString("0/95.0"));
    QVERIFY(w.imgCancel->isHidden() && w.cmdModify->isEnabled() && w.cmdDelete->isEnabled());

    // Its quantity given back while the challan's log still names the order: the
    // challan's undo needs the order's lines, so it stays.
    f.exec("UPDATE MfgPOsub SET QtyToSend = Qty");
    msgs.clear();
    click(w.cmdDelete);
    QCOMPARE(msgs.lastText(), QString("You cannot delete this Purchase Order , since some transactions has been made already..."));
    QCOMPARE(f.count("MfgPO"), 1);

    // An order without deliveries or log rows goes after the question.
    f.exec("DELETE FROM MfgPOTrack");
    msgs.clear();
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdDelete);
    QCOMPARE(msgs.shown()[0].text, QString("Are You Sure To Delete ?"));
    QCOMPARE(msgs.shown()[1].text, QString("Record Deleted Successfully."));
    QCOMPARE(f.count("MfgPO"), 0);
    QCOMPARE(f.count("MfgPOsub"), 0);
}

void TstFrmMfgPO::rightsGateTheHandlers()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    storedOrder(f);
    f.exec("UPDATE UserRights SET mnuMfgPOIn = ?", {rights::ViewNew});
    frmMfgPO w;
    QVERIFY(w.load());
    QVERIFY(w.cmdNew->isEnabled() && !w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    // F10 needs a value above 3; Modify and Delete refuse without their rights.
    QTest::keyRelease(&w, Qt::Key_F10);
    w.cmdModify_Click();
    w.cmdDelete_Click();
    QVERIFY(msgs.shown().isEmpty());
    QCOMPARE(f.scalar("SELECT cancl FROM MfgPO").toInt(), 0);
    QCOMPARE(f.count("MfgPO"), 1);
    // F5 without rights on the item master.
    f.exec("UPDATE UserRights SET mnuItem = 1");
    QTest::keyRelease(&w, Qt::Key_F5);
    QCOMPARE(msgs.lastText(), QString("You have no rights to add New Items!!! Contact your administrator!!!"));
}

void TstFrmMfgPO::searchByNumber()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    MfgPoEntry a = test::validEntry();
    a.poNo = "SAME";
    MfgPoEntry b = a;
    b.custId = 2;
    CustomerOrders orders(f.open());
    QVERIFY(orders.save(a, PoWrite::New, false).ok());
    QVERIFY(orders.save(b, PoWrite::New, false).ok());
    frmMfgPO w;
    QVERIFY(w.load());
    QCOMPARE(w.txtId->text(), QString("2"));
    w.cmbCust->setCurrentIndex(-1);
    w.cmbCust->setEditText("");
    w.txtGO->setText(" same ");
    w.lblGO_Click();
    QCOMPARE(msgs.lastText(), QString("System is displaying the 1 of 2 RECORDS with the PO No. you typed. \nSelect the "
                                      "Customer name for the PO no. to display the expected Data..."));
    QCOMPARE(w.txtId->text(), QString("1"));
    // With the customer named, its order is shown without a word.
    msgs.clear();
    w.cmbCust->setEditText("Bharat Gears");
    w.lblGO_Click();
    QVERIFY(msgs.shown().isEmpty());
    QCOMPARE(w.txtId->text(), QString("2"));
    w.txtGO->setText("NONE");
    w.lblGO_Click();
    QCOMPARE(msgs.lastText(), QString(" NO Purchase Order No.(Manufacturing) exists with this No."));
    // The browse set kept its place (on the last order).
    w.cmdMovePrevious_Click();
    QCOMPARE(w.txtId->text(), QString("1"));
}

void TstFrmMfgPO::orderTypesExcludeEachOther()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    frmMfgPO w;
    QVERIFY(w.load());
    w.chkIsSchPO->click();
    w.chkIsOpenPO->click();
    QCOMPARE(msgs.lastText(), QString("Generally Scheduled PO cannot be a Open PO. Check the PO Type !!!"));
    QVERIFY(w.chkIsOpenPO->isChecked() && !w.chkIsSchPO->isChecked());
    w.chkIsSchPO->click();
    QCOMPARE(msgs.lastText(), QString("Generally Open PO cannot be a Scheduled PO.  Check the PO Type !!!"));
    QVERIFY(!w.chkIsOpenPO->isChecked() && w.chkIsSchPO->isChecked());
}

void TstFrmMfgPO::followUpChartPrint()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    storedOrder(f, false);
    frmMfgPO w;
    QVERIFY(w.load());
    PreviewRecorder previews;
    // No chart for an order saved without one.
    w.cmdPrint_Click();
    QCOMPARE(msgs.lastText(), QString("Follow-up Chart is not created for this Purchase Order."));
    QCOMPARE(msgs.shown().last().title, appTitle());
    MfgPoEntry e = test::validEntry();
    e.poNo = "FOLLOW";
    e.followUp = true;
    e.costCntrId = 1;
    QVERIFY(CustomerOrders(f.open()).save(e, PoWrite::New, false).ok());
    w.txtGO->setText("FOLLOW");
    w.lblGO_Click();
    QCOMPARE(w.txtFollowUpNo->text(), QString("1"));
    // The company row first.
    msgs.clear();
    w.cmdPrint_Click();
    QCOMPARE(msgs.lastText(), CompanyRowMissingText);
    QVERIFY(previews.shown.isEmpty());
    test::addCompanyRow(f, "Precision Components\r\nPeenya");
    // More rows per page than the template's 20 line rows would print lines the page
    // does not show: refused, as the other prints refuse.
    f.exec("UPDATE PrintInfo SET CurrRows = 21 WHERE PrintTopic = 'MFGPOFollowUp'");
    w.cmdPrint_Click();
    QVERIFY2(msgs.lastText().contains("takes at most 20"), qPrintable(msgs.lastText()));
    QVERIFY(previews.shown.isEmpty());
    f.exec("UPDATE PrintInfo SET CurrRows = 20 WHERE PrintTopic = 'MFGPOFollowUp'");
    w.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& s = *previews.shown[0].sheet(0);
    QCOMPARE(s.text("A2"), QString("Precision Components"));
    QCOMPARE(s.text("C7"), QString("1"));
    QCOMPARE(s.text("C9"), QString("Acme Forge"));
    QCOMPARE(s.text("C10"), QString("FOLLOW"));
    QCOMPARE(s.text("F9"), QString("Main Plant"));
    QCOMPARE(s.text("B16"), QString("P-100 :Pin 10mm"));
    QCOMPARE(s.text("F16"), QString("30/06/2026"));
    // An unsaved new order: Yes saves it and prints nothing.
    w.cmdNew_Click();
    chooseCustomer(w, "Bharat Gears");
    w.txtPOno->setText("NEW");
    w.msflex->clickCell(0, frmMfgPO::ColCode);
    QTest::keyClicks(w.txtEdit(), "S-200");
    typeCell(w, 1, frmMfgPO::ColQty, "2");
    msgs.clear();
    msgs.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    w.cmdPrint_Click();
    QCOMPARE(msgs.shown()[0].text, QString("Do you want to save changes?"));
    QCOMPARE(msgs.shown()[1].text, QString("Are You Sure To Save ?"));
    QCOMPARE(msgs.lastText(), QString("Record Saved ."));
    QCOMPARE(previews.shown.size(), 1);
    QCOMPARE(f.count("MfgPO", "PONo = 'NEW'"), 1);
}

void TstFrmMfgPO::screenshotInMainWindow()
{
    Fixture f;
    StrictMessages msgs;
    test::addSalesMasters(f);
    MfgPoEntry e = test::validEntry();
    e.currId = 2;
    e.todayVal = "45.5";
    e.followUp = true;
    e.costCntrId = 1;
    e.payTerm = "30 days from delivery";
    e.lines << test::poLine("2", "S-200", "12.5", "100", "5", "15/07/2026");
    for (int i = 3; i <= 7; ++i)
        e.lines << test::poLine(QString::number(i), "P-100", QString::number(i * 10), "10");
    e.isScheduled = true;
    QVERIFY(CustomerOrders(f.open()).save(e, PoWrite::New, false).ok());
    QVERIFY(test::screenshotInMainWindow(f, "mnuMfgPOIn", "frmmfgpo.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmMfgPO*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 7);
        QVERIFY(w->width() >= w->minimumSizeHint().width());
    }));
}

QTEST_MAIN(TstFrmMfgPO)
#include "tst_frmmfgpo.moc"
