// The sub-contract work order screen driven as a user drives it: a new order typed
// and saved (number, items and rate proposed), the sub-contractor's details, the
// locks of an order with receipts, Open and Scheduled, cancel, revert and delete
// by rights, search, browse, the function keys' hand-over values, the print from
// the screen, and the screen inside the main window.
#include "core/ui/prodwidgets.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "orderscreentests.h"
#include "subcondata.h"
#include "subcontract/screens/frmsubconpo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace velto;
using namespace velto::test;
using masters::Suppliers;

namespace {


void pick(frmSubConPO& w, const QString& name) { pickEntry(w.cmbSupp, name); }

// Saves an order through SubConWorkOrders and not through the screen, so a test can have stored
// orders before its screen loads. The returned id is what shownId() is later compared with.
int storedOrder(Fixture& f, SubConPoEntry e = validWorkOrder()) { return savedOrder<SubConWorkOrders>(f, e); }

// The update has no WHERE, so each row of UserRights gets the value. The test calls it before the
// screen is made and loaded.
void setRights(Fixture& f, int value) { f.exec("UPDATE UserRights SET mnuSubConPOout = ?", {value}); }

} // namespace

// Each test function makes its own MastersFixture and adds the sub-contract masters to it, so no
// order carries over from one test to the next. Answers to message boxes are queued before the
// click or key that raises the question, because the box is answered while that call is still
// running.
class TstFrmSubConPO : public QObject {
    Q_OBJECT
private slots:
    void newOrderTypedAndSaved();
    void supplierDetails();
    void receivedOrderLocks();
    void unchangedModifyKeepsEveryColumn();
    void failedReadLeavesNoWriteButton();
    void openAndScheduledExclude();
    void cancelRevertDeleteByRights_data();
    void cancelRevertDeleteByRights();
    void searchBrowseAndKeys();
    void orderDateClickStartsTheValidity();
    void printFromTheScreen();
    void screenshotInMainWindow();
};

// Runs from an empty order table to a saved order and on to the next New, so the first proposal,
// the computed value, the header locks and the second proposal are checked in one sequence; each
// step relies on the one before.
void TstFrmSubConPO::newOrderTypedAndSaved()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    // Adds a row only when Misc is empty, because the update that follows changes nothing in a
    // table without rows.
    f.exec("INSERT INTO Misc (PrefixWO) SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM Misc)");
    // The spaces round the prefix are deliberate: the box must show it trimmed, as WO/.
    f.exec("UPDATE Misc SET PrefixWO = ' WO/ '");
    // The rate of 37.5 for item 1 is the one the grid must propose once the code SH-1 is typed for
    // this sub-contractor.
    f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (1, ?, 37.5, 2), (4, ?, 1, 2)",
           {Suppliers::Precision, Suppliers::Precision});
    frmSubConPO w;
    QVERIFY(w.load());
    // With no order stored, load() still succeeds: it reports that there are no records and leaves
    // the screen ready for a new order.
    QCOMPARE(msgs.shown().first().text, QString("No records to Display !"));
    QVERIFY(w.newOrderMode());
    QCOMPARE(w.txtId->text(), QString("1"));
    QCOMPARE(w.txtPOno->text(), QString("1"));
    QCOMPARE(w.txtPrefix->text(), QString("WO/"));
    ensure_list(w.lstItemCode);  // the list of every item is read on first use
    QCOMPARE(w.lstItemCode->count(), 3);  // every visible item
    pick(w, masters::PrecisionName);
    QCOMPARE(w.lstItemCode->count(), 1);  // its assigned items that are not hidden
    w.msflex->addRow({"1"});
    // Typing the code alone must fill the name, unit, rate and discount checked below; only the
    // quantity is left to type.
    typeCell(w, 1, frmSubConPO::ColCode, "SH-1");
    QCOMPARE(w.msflex->TextMatrix(1, frmSubConPO::ColName), QString("Shaft"));
    QCOMPARE(w.msflex->TextMatrix(1, frmSubConPO::ColUnit), QString("Nos"));
    QCOMPARE(w.msflex->TextMatrix(1, frmSubConPO::ColRate), QString("37.5"));
    QCOMPARE(w.msflex->TextMatrix(1, frmSubConPO::ColDisc), QString("0"));
    typeCell(w, 1, frmSubConPO::ColQty, "3");
    w.txtVal->setText("1");  // never stored as typed: computed again first
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(msgs.lastText(), QString("Record Saved."));
    // 3 at 37.5 with no discount gives 112.5, which must be stored in place of the 1 put into the
    // value box.
    QCOMPARE(f.scalar("SELECT PONo || '|' || PurchVal || '|' || SuppId FROM SubConPO").toString(),
             QString("1|112.5|%1").arg(Suppliers::Precision));
    QCOMPARE(w.txtVal->text(), QString("112.50"));
    QVERIFY(!w.newOrderMode());
    // Shown with its header locked until the grid is clicked.
    for (QWidget* c : std::initializer_list<QWidget*>{w.cmbSupp, w.txtPOno, w.dtpPODate, w.dtpValidFrom, w.dtpValidTo, w.txtVal})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    w.msflex->clickCell(1, frmSubConPO::ColQty);
    QVERIFY(w.cmbSupp->isEnabled() && w.txtPOno->isEnabled() && w.dtpPODate->isEnabled());
    // The next New proposes the year's next number.
    click(w.cmdNew);
    // The first number was proposed and stored as a plain 1; the next proposal counts on from it
    // and adds the financial year.
    QCOMPARE(w.txtPOno->text(), QString("2 /26-27"));
    QCOMPARE(w.txtId->text(), QString("2"));
}

// Compares a sub-contractor without orders, whose contact comes from the master and whose pick
// leaves the terms alone, with one whose earlier orders supply both the contacts and the latest
// terms.
void TstFrmSubConPO::supplierDetails()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    // The address and the CST number carry stray spaces so that the checks below also prove that
    // they are shown trimmed.
    f.exec("UPDATE Supplier SET SuppAddr = ' 4 Ring Road ', CSTNo = 'CST-1 ', KSTNo = 'KST-1', contact = 'Mr. Iyer' WHERE SuppId = ?",
           {Suppliers::HeatTreat});
    SubConPoEntry e = validWorkOrder();
    e.kindAttn = "Mr. Rao";
    e.body = "Old terms";
    storedOrder(f, e);
    // The second order needs its own number; its different contact and terms show which of the two
    // orders a value on the screen came from.
    e.poNo = "2";
    e.kindAttn = "Mr. Bose";
    e.body = "Latest terms";
    storedOrder(f, e);
    frmSubConPO w;
    QVERIFY(w.load());
    click(w.cmdNew);
    // New keeps the terms shown until a sub-contractor with an earlier order is picked.
    QCOMPARE(w.rtbTerms->toPlainText(), QString("Latest terms"));
    // Text that no stored order holds tells terms that were kept from terms that were read again.
    w.rtbTerms->setPlainText("Typed terms");
    pick(w, masters::HeatTreatName);
    QCOMPARE(w.rtbTerms->toPlainText(), QString("Typed terms"));
    QCOMPARE(w.rtbAddr->toPlainText(), QString("4 Ring Road"));
    QCOMPARE(w.txtCST->text(), QString("CST-1"));
    QCOMPARE(w.txtKST->text(), QString("KST-1"));
    QCOMPARE(w.cmbKindAttn->count(), 1);
    QCOMPARE(w.cmbKindAttn->itemText(0), QString("Mr. Iyer"));
    pick(w, masters::PrecisionName);
    QCOMPARE(w.rtbTerms->toPlainText(), QString("Latest terms"));
    QCOMPARE(w.cmbKindAttn->count(), 2);
    QCOMPARE(w.cmbKindAttn->itemText(0), QString("Mr. Bose"));
    QCOMPARE(w.cmbKindAttn->itemText(1), QString("Mr. Rao"));
    // A sub-contractor made inactive since: named, not chosen, so Modify stops at the choice.
    f.exec("UPDATE Supplier SET Inactive = 1 WHERE SuppId = ?", {Suppliers::Precision});
    // A second screen is loaded because the first was loaded while the sub-contractor was still
    // active.
    frmSubConPO v;
    QVERIFY(v.load());
    QCOMPARE(v.cmbSupp->currentText(), masters::PrecisionName);
    click(v.cmdModify);
    QCOMPARE(msgs.lastText(), QString("Please Select a Supplier....."));
}

// QtyToReci holds what is still to come, so the quantity received is Qty less QtyToReci. The test
// follows that difference through the locks, the lowest quantity allowed, a raised quantity and a
// change made behind the screen's back.
void TstFrmSubConPO::receivedOrderLocks()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    SubConPoEntry e = validWorkOrder();
    e.lines = {woLine("1", "SH-1", "100", "40"), woLine("2", "GR-2", "5", "10")};
    storedOrder(f, e);
    // 100 ordered with 60 still to come means 40 received, the figure in the refusal below.
    f.exec("UPDATE SubConPOsub SET QtyToReci = 60 WHERE SlNo = 1");
    frmSubConPO w;
    QVERIFY(w.load());
    QVERIFY(w.poHasReceipts());
    for (QWidget* c : std::initializer_list<QWidget*>{w.cmbSupp, w.txtPOno, w.dtpPODate, w.dtpValidFrom, w.txtVal})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    // A click on the grid unlocks the validity and the value, never the sub-contractor,
    // number or date; a stored line opens at Qty.
    w.msflex->clickCell(1, frmSubConPO::ColCode);
    // The move to the Qty column may come only after the click has returned, so the check is
    // repeated until it holds or times out.
    QTRY_COMPARE(w.msflex->Col(), int(frmSubConPO::ColQty));
    QVERIFY(w.dtpValidFrom->isEnabled() && w.txtVal->isEnabled());
    QVERIFY(!w.cmbSupp->isEnabled() && !w.txtPOno->isEnabled() && !w.dtpPODate->isEnabled());
    // 30 is below the 40 already received, so Modify must refuse and put 40, the lowest quantity
    // allowed, back into the cell.
    w.msflex->setTextMatrix(1, frmSubConPO::ColQty, "30");
    click(w.cmdModify);
    QCOMPARE(msgs.lastText(), QString("Since 40 Nos  of 'SH-1' has been Received Already from SubContractor/Supplier, \r\n"
                                      " Qty should be greater or equal to 40"));
    QCOMPARE(w.msflex->TextMatrix(1, frmSubConPO::ColQty), QString("40"));
    w.msflex->setTextMatrix(1, frmSubConPO::ColQty, "150");
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(msgs.lastText(), QString("Record Modified."));
    // The 40 received stay received when the quantity rises: 150 - 40 leaves 110 to come.
    QCOMPARE(f.scalar("SELECT QtyToReci FROM SubConPOsub WHERE SlNo = 1").toDouble(), 110.0);
    // 150 at 40 is 6000 and 5 at 10 is 50, together 6050.
    QCOMPARE(f.scalar("SELECT PurchVal FROM SubConPO").toDouble(), 6050.0);
    // A goods received note saved elsewhere meanwhile: the Modify is refused as stale.
    f.exec("UPDATE SubConPOsub SET QtyToReci = 0 WHERE SlNo = 2");
    f.exec("UPDATE SubConPOsub SET QtyToReci = 100 WHERE SlNo = 1");
    msgs.answer(MsgAnswer::Yes);
    w.msflex->setTextMatrix(2, frmSubConPO::ColQty, "4");
    // The receipts are worked out again only on a grid click: without one the save refuses.
    f.exec("UPDATE SubConPOsub SET QtyToReci = Qty");
    // The table now says that nothing was received, while the screen still works with the 40 it
    // knew of. That difference is what makes the save refuse.
    click(w.cmdModify);
    QVERIFY(msgs.lastText().startsWith("Goods have been received against this work order from another workstation"));
}

// Saves an order back untouched. Comparing SELECT * and not chosen columns means that a column
// lost or reformatted on its way through the screen fails the test, including one added to the
// tables later.
void TstFrmSubConPO::unchangedModifyKeepsEveryColumn()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    SubConPoEntry e = validWorkOrder();
    e.lines = {woLine("1", "SH-1", "100", "40"), woLine("2", "GR-2", "5", "10")};
    storedOrder(f, e);
    const QStringList header = f.rows("SELECT * FROM SubConPO");
    // Ordered by SlNo so that the two lists can be compared whatever order the rows are stored in.
    const QStringList lines = f.rows("SELECT * FROM SubConPOsub ORDER BY SlNo");
    frmSubConPO w;
    QVERIFY(w.load());
    QVERIFY(w.cmdModify->isEnabled());
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(msgs.lastText(), QString("Record Modified."));
    QCOMPARE(f.rows("SELECT * FROM SubConPO"), header);
    QCOMPARE(f.rows("SELECT * FROM SubConPOsub ORDER BY SlNo"), lines);
}

void TstFrmSubConPO::failedReadLeavesNoWriteButton()
{
    // An order whose lines cannot be read is never taken for one without lines:
    // nothing can be written over it.
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    storedOrder(f);
    // Renaming the table makes the read of the lines fail while the order's header can still be
    // read.
    f.exec("ALTER TABLE SubConPOsub RENAME TO SubConPOsubGone");
    frmSubConPO w;
    // The result of load() is not checked: what matters here is the state of the buttons it leaves
    // behind.
    w.load();
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(!w.cmdModify->isEnabled());
    QVERIFY(!w.cmdDelete->isEnabled());
    f.exec("ALTER TABLE SubConPOsubGone RENAME TO SubConPOsub");
}

// The box clicked last wins and the other is cleared, with a different message for each direction,
// so both directions are tried.
void TstFrmSubConPO::openAndScheduledExclude()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    frmSubConPO w;
    QVERIFY(w.load());
    w.chkIsOpenPO->click();
    w.chkIsSchPO->click();
    QCOMPARE(msgs.lastText(), QString("Generally Open PO cannot be a Scheduled PO.  Check the PO Type !!!"));
    QVERIFY(!w.chkIsOpenPO->isChecked() && w.chkIsSchPO->isChecked());
    w.chkIsOpenPO->click();
    QCOMPARE(msgs.lastText(), QString("Generally Scheduled PO cannot be a Open PO. Check the PO Type !!!"));
    QVERIFY(w.chkIsOpenPO->isChecked() && !w.chkIsSchPO->isChecked());
}

void TstFrmSubConPO::cancelRevertDeleteByRights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("cancels");
    QTest::addColumn<bool>("deleteAfterRevert");
    // The cast gives the cell the int type declared for its column; Qt Test checks the type of
    // each value streamed into a row.
    QTest::newRow("3: F10 does nothing") << int(rights::ViewNew) << false << false;
    QTest::newRow("7: cancels, no delete") << int(rights::ViewNewModify) << true << false;
    QTest::newRow("12: cancels, delete back") << int(rights::All) << true << true;
}

void TstFrmSubConPO::cancelRevertDeleteByRights()
{
    QFETCH(int, rights);
    QFETCH(bool, cancels);
    QFETCH(bool, deleteAfterRevert);
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    storedOrder(f);
    setRights(f, rights);
    frmSubConPO w;
    QVERIFY(w.load());
    // With rights 3 the key must do nothing, so no question is expected and no answer is queued.
    if (cancels)
        msgs.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.scalar("SELECT cancl FROM SubConPO").toInt(), cancels ? 1 : 0);
    if (!cancels)
        return;
    QCOMPARE(msgs.lastText(), QString("Are You sure to Cancel this Work Order?"));
    QVERIFY(!w.imgCancel->isHidden() && !w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    // The same key works both ways: on a cancelled order F10 asks to revert, so a second Yes is
    // needed.
    msgs.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(msgs.lastText(), QString("Are You sure to Revert this Cancelled Work Order?"));
    QCOMPARE(f.scalar("SELECT cancl FROM SubConPO").toInt(), 0);
    QVERIFY(w.cmdModify->isEnabled());
    // Modify comes back for both sets of rights that can cancel, but Delete only for the full
    // rights.
    QCOMPARE(w.cmdDelete->isEnabled(), deleteAfterRevert);
    if (!deleteAfterRevert)
        return;
    // A DC outwards of the sub-contractor names the order: no delete.
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, PONo, PODate, PODateT) VALUES (1, ?, '1 /26-27', '10/06/2026', "
           "'2026-06-10 00:00:00')",
           {Suppliers::Precision});
    // No answer is queued: the refusal is expected in place of the question whether to delete.
    click(w.cmdDelete);
    QCOMPARE(msgs.lastText(), QString("You cannot delete this Work Order , since some transactions has been made already..."));
    // With the DC gone nothing names the order any more, and the same click now asks and deletes.
    f.exec("DELETE FROM DcSubConOutgoing");
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdDelete);
    QCOMPARE(msgs.lastText(), QString("Record Deleted Successfully ."));
    // The sum is 0 only if both tables are empty, so lines left behind without their header would
    // fail here.
    QCOMPARE(f.count("SubConPO") + f.count("SubConPOsub"), 0);
}

void TstFrmSubConPO::searchBrowseAndKeys()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    const int first = storedOrder(f);
    SubConPoEntry next = validWorkOrder();
    next.poDate = QDate(2027, 5, 2);  // the same number in the next financial year
    const int later = storedOrder(f, next);
    QVERIFY(later > first);
    frmSubConPO w;
    QVERIFY(w.load());
    QCOMPARE(w.shownId(), later);
    w.cmdMoveNext_Click();  // past the last: the first
    QCOMPARE(w.shownId(), first);
    w.cmdMovePrevious_Click();  // before the first: the last
    QCOMPARE(w.shownId(), later);
    // Goes back to the first order so that the search has to move the screen to reach the later
    // one.
    w.cmdMoveFirst_Click();
    w.txtGO->setText(" 1 /26-27 ");
    QTest::keyClick(w.txtGO, Qt::Key_Return);
    QCOMPARE(w.shownId(), later);  // the largest id with the number
    w.txtGO->setText("99");
    // Clicking the label runs the same search as Enter in the box. A number not found gives a
    // message and leaves the shown order in place.
    w.lblGO_Click();
    QCOMPARE(msgs.lastText(), QString(" NO Purchase Order exists with this No."));
    QCOMPARE(w.shownId(), later);

    QString topic;
    int id = 0;
    // The opener is a shared hook. Putting a lambda there records what the screen hands over and
    // no dialog opens.
    handover::orderNumberChangeOpener() = [&](handover::OrderNumberChangeCaller& c, QWidget*) {
        topic = c.orderTopic();
        id = c.orderId();
    };
    QTest::keyRelease(&w, Qt::Key_F12);
    // The hook outlives this function while the lambda refers to its local variables, so it must
    // be cleared before they go out of scope.
    handover::orderNumberChangeOpener() = nullptr;
    QCOMPARE(topic, QString("SUBCON"));
    QCOMPARE(id, later);
    handover::orderHistoryOpener() = [&](const QString& t, int orderId, QWidget*) {
        topic = t;
        id = orderId;
    };
    // Showing another order first makes the expected id differ from the one F12 recorded, so a
    // leftover value cannot pass for F11's.
    w.cmdMoveFirst_Click();
    QTest::keyRelease(&w, Qt::Key_F11);
    handover::orderHistoryOpener() = nullptr;
    QCOMPARE(topic, QString("SUBCON"));
    QCOMPARE(id, first);
    // F12 needs Modify: not on a cancelled order.
    topic.clear();
    f.exec("UPDATE SubConPO SET cancl = 1");
    // Moving to the last order reads it again, so the screen learns of the cancellation written
    // straight to the table.
    w.cmdMoveLast_Click();
    handover::orderNumberChangeOpener() = [&](handover::OrderNumberChangeCaller& c, QWidget*) { topic = c.orderTopic(); };
    QTest::keyRelease(&w, Qt::Key_F12);
    handover::orderNumberChangeOpener() = nullptr;
    QVERIFY(topic.isEmpty());
    f.exec("UPDATE UserRights SET mnuItem = 1");
    QTest::keyRelease(&w, Qt::Key_F5);
    QCOMPARE(msgs.lastText(), QString("You have no rights to add New Items!!! Contact your administrator!!!"));
}

// A click on the order date, where the user sees its text, makes it the first day of
// validity.
void TstFrmSubConPO::orderDateClickStartsTheValidity()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    frmSubConPO w;
    // The test clicks a real point inside the date box, so the screen must have a size and be
    // shown before that point is worked out.
    w.resize(1150, 720);
    w.show();
    QVERIFY(w.load());
    QVERIFY(w.newOrderMode());
    w.dtpPODate->setDate(QDate(2026, 6, 12));
    // The two dates start out different, 12 and 1 June, so the click has something to change.
    w.dtpValidFrom->setDate(QDate(2026, 6, 1));
    QVERIFY(w.dtpValidFrom->isEnabled());
    drive::clickOn(w.dtpPODate, datePartPoint(w.dtpPODate, QDateTimeEdit::DaySection));
    QCOMPARE(w.dtpValidFrom->date(), QDate(2026, 6, 12));
}

void TstFrmSubConPO::printFromTheScreen()
{
    MastersFixture f;
    StrictMessages msgs;
    addSubConMasters(f);
    f.exec("INSERT INTO Misc (PrefixWO) SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM Misc)");
    f.exec("UPDATE Misc SET PrefixWO = 'WO/', PrintHead = 'Precision Components'");
    f.exec("UPDATE Supplier SET SuppAddr = '4 Ring Road', VATRegNo = '33BBB' WHERE SuppId = ?", {Suppliers::Precision});
    f.exec("UPDATE PrintInfo SET CurrRows = 15 WHERE PrintTopic = 'WOPO'");
    SubConPoEntry e = validWorkOrder();
    e.lines.clear();
    // Odd lines are SH-1 and even ones GR-2, each 1 at 10, so the nine lines add up to 90.
    for (int i = 1; i <= 9; ++i)
        e.lines << woLine(QString::number(i), i % 2 ? "SH-1" : "GR-2", "1", "10");
    e.isScheduled = true;
    storedOrder(f, e);
    frmSubConPO w;
    QVERIFY(w.load());
    // Must exist before the print is asked for, since it collects the workbook that would be
    // previewed.
    PreviewRecorder previews;
    w.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    // Nine lines make two pages whatever the rows-per-page setting says.
    const print::Workbook& wb = previews.shown[0];
    QCOMPARE(wb.sheetCount(), 2);
    const print::Sheet& s = *wb.sheet(0);
    QCOMPARE(s.text("F10"), QString("WO/1 /26-27"));
    QCOMPARE(s.text("B11"), QString("4 Ring Road"));
    QCOMPARE(s.text("C54"), QString("33BBB"));
    QCOMPARE(s.text("B25"), QString("SH-1  Shaft"));
    QVERIFY(!s.isRowHidden(25));
    QCOMPARE(s.text("E37"), QString("TOTAL"));
    // The first sheet already carries the total of the whole order: nine lines of 10 make 90.
    QCOMPARE(s.value("G37").toDouble(), 90.0);
    QCOMPARE(s.text("A38"), QString("RUPEES. NINETY  ONLY"));
    // A new order: Yes saves and prints nothing; an empty grid has nothing to print.
    click(w.cmdNew);
    msgs.answer(MsgAnswer::No);
    w.cmdPrint_Click();
    QCOMPARE(msgs.lastText(), QString("No data to Print..."));
    // Still one preview, the one from the stored order: the new order with its empty grid added
    // none.
    QCOMPARE(previews.shown.size(), 1);
}

void TstFrmSubConPO::screenshotInMainWindow()
{
    MastersFixture f;
    ScriptedMessages msgs;
    addSubConMasters(f);
    SubConPoEntry e = validWorkOrder();
    e.kindAttn = "Mr. Rao";
    e.costCntrId = masters::CostCentres::General;
    e.lines << woLine("2", "GR-2", "25", "12.5", "5");
    storedOrder(f, e);
    // The lambda receives the screen opened in the main window. A failed QVERIFY inside it returns
    // from the lambda only, which still keeps a null w from being used in the line after.
    QVERIFY(test::screenshotInMainWindow(f, "mnuSubConPOOut", "frmsubconpo.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmSubConPO*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 2);
    }));
}

// The test class is defined in this source file, so its moc output is included right after this
// line; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TstFrmSubConPO)
#include "tst_frmsubconpo.moc"
