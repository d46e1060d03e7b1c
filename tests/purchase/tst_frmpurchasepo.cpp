// The purchase order screen driven as a user drives it: a new order typed and
// saved (number and rate proposed), a received order shown with its lines locked
// and changed, cancel and revert, delete refused with receipts, and the screen
// inside the main window.
#include "core/ui/prodwidgets.h"
#include "core/platform/rights.h"
#include "core/ui/handover.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "core/ui/flexgrid.h"
#include "grndata.h"
#include "notesource.h"
#include "purchase/screens/frmpurchasepo.h"
#include "purchdata.h"
#include "documents/orderdraw.h"
#include "orderscreentests.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

using test::click;
using test::StrictMessages;
using test::typeCell;

// Saves the order most tests start from and returns its id, which receive() needs. The second line
// is 4 of T-2 at 250, so 1000 of the 1800 is T-2 and 800 is left for the line that
// validPurchEntry() brings. Tests that add a line or change a rate here must keep the value in
// step.
int storedOrder(Fixture& f)
{
    PurchPoEntry e = test::validPurchEntry();
    e.lines << test::purchLine("2", "T-2", "4", "250");
    e.value = "1800";
    return test::savedOrder<PurchaseOrders>(f, e);
}

// Draws qty of the item against the order without going through the screen. The tests call it
// before load(), so that the screen finds the receipt when it reads the order.
void receive(Fixture& f, int poId, int itemId, const char* qty) { test::drawnElsewhere(f, OrderKind::Purchase, poId, 1, itemId, qty); }

} // namespace

// Each slot builds its own Fixture, so none leans on what another stored, and expected ids and
// order numbers can start at 1. Qt Test runs the private slots and feeds headerEnterChain() from
// the slot of the same name ending in _data.
class TstFrmPurchasePO : public QObject {
    Q_OBJECT
private slots:
    void newOrderTypedAndSaved();
    void valueRecomputedByADoubleClickAndTypedOver();
    void receivedOrderChanged();
    void cancelRevertAndDelete();
    void deleteRefusedWhileAGrnLogNamesIt();
    void functionKeysHandOver();
    void vendorPickAndSearch();
    void receivedLineKeys();
    void headerEnterChain_data();
    void headerEnterChain();
    void screenshotInMainWindow();
};

// F12 passes the shown order to whatever opener is installed, so a lambda in its place records the
// topic and id instead of opening a window. F5 is then tried with too low a right on items and
// must end in the refusal.
void TstFrmPurchasePO::functionKeysHandOver()
{
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    storedOrder(f);
    frmPurchasePO w;
    QVERIFY(w.load());
    QString topic;
    int id = 0;
    handover::orderNumberChangeOpener() = [&](handover::OrderNumberChangeCaller& c, QWidget*) {
        topic = c.orderTopic();
        id = c.orderId();
    };
    // Only the release of the key is sent, so the screen has to act on the release and not on the
    // press.
    QTest::keyRelease(&w, Qt::Key_F12);
    // The opener outlives this test while the lambda holds references to its locals, so it is
    // cleared before anything can return from here.
    handover::orderNumberChangeOpener() = nullptr;
    QCOMPARE(topic, QString("PURCH"));
    QCOMPARE(id, 1);
    f.exec("UPDATE UserRights SET mnuItem = 1");
    QTest::keyRelease(&w, Qt::Key_F5);
    QCOMPARE(msgs.lastText(), QString("You have no rights to add New Items!!! Contact your administrator!!!"));
}

// Follows one line from an empty order table to the stored row: the vendor limits the items, the
// item brings unit and rate, and quantity and discount move the value.
void TstFrmPurchasePO::newOrderTypedAndSaved()
{
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    // This row gives item 1 its rate of 75. Without it there would be no assigned rate for the
    // grid to propose below.
    f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (1, 1, 75, 3)");
    frmPurchasePO w;
    QVERIFY(w.load());
    // With no order stored, load() reports it and leaves the screen on a new order, which is why
    // the next checks need no click on New.
    QCOMPARE(msgs.shown().first().text, QString("No records to Display !"));
    QVERIFY(w.newOrderMode());
    QCOMPARE(w.txtId->text(), QString("1"));
    QCOMPARE(w.txtPOno->text(), QString("1"));
    QCOMPARE(w.txtVal->text(), QString("0.00"));
    const int v = w.cmbVendor->findText("Steel Mart");
    w.cmbVendor->setCurrentIndex(v);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex(), so the
    // test emits it to set off what a pick does.
    emit w.cmbVendor->activated(v);
    QCOMPARE(w.lstItemCode->count(), 1);  // the vendor's items only
    w.cmbCurrName->setCurrentIndex(w.cmbCurrName->findText("Rupees", Qt::MatchFixedString));
    w.msflex->addRow({"1"});
    typeCell(w, 1, frmPurchasePO::ColCode, "RM-1");
    QCOMPARE(w.msflex->TextMatrix(1, frmPurchasePO::ColUnit), QString("Kg"));
    QCOMPARE(w.msflex->TextMatrix(1, frmPurchasePO::ColRate), QString("75"));  // the vendor's assigned rate
    typeCell(w, 1, frmPurchasePO::ColQty, "10");
    QCOMPARE(w.txtVal->text(), QString("750.00"));  // the value follows the lines as they are typed
    typeCell(w, 1, frmPurchasePO::ColDisc, "10");
    // 10 at 75 is 750, less 10 percent is 675.
    QCOMPARE(w.txtVal->text(), QString("675.00"));
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(msgs.lastText(), QString("Record Saved ."));
    // The column holds a real number, so joined into text it reads 675.0 and not the 675.00 of the
    // screen.
    QCOMPARE(f.scalar("SELECT PONo || '|' || PurchVal FROM PurchPO").toString(), QString("1|675.0"));
    // Nothing has been received, so the whole quantity of 10 is still open.
    QCOMPARE(f.scalar("SELECT QtyToReci FROM PurchPOsub").toDouble(), 10.0);
    QVERIFY(!w.newOrderMode());
    QVERIFY(w.cmdModify->isEnabled());
}

// A double-click on the value works it out from the lines and leaves it selected whole
// (as the customer order's does): what the clerk types replaces it, never "1800.003.5",
// and Modify stores it (Save works the value out again).
void TstFrmPurchasePO::valueRecomputedByADoubleClickAndTypedOver()
{
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    storedOrder(f);
    frmPurchasePO w;
    w.resize(1024, 700);
    w.show();
    QVERIFY(w.load());
    w.activateWindow();
    // Mouse and key events reach the box as they would for a user only once the window is shown
    // and active.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString worked = w.txtVal->text();
    // A wrong value is put in first, so the worked-out one can come back only through the
    // double-click.
    w.txtVal->setText("40.00");
    test::doubleClickOnCharacter(w.txtVal, 0);
    QCOMPARE(w.txtVal->text(), worked);
    QCOMPARE(w.txtVal->selectedText(), worked);
    QTest::keyClicks(w.txtVal, "3.5");
    QCOMPARE(w.txtVal->text(), QString("3.5"));
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(msgs.lastText(), QString("Record Modified."));
    // Modify keeps the typed 3.5 although the lines come to far more.
    QCOMPARE(f.scalar("SELECT PurchVal FROM PurchPO").toDouble(), 3.5);
}

// A received order may be cut down to what has come in but not below it: 3 is refused against 4
// received, then 4 is stored.
void TstFrmPurchasePO::receivedOrderChanged()
{
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    const int id = storedOrder(f);
    receive(f, id, 1, "4");
    frmPurchasePO w;
    QVERIFY(w.load());
    QVERIFY(w.poHasReceipts());
    QVERIFY(!w.cmbVendor->isEnabled() && !w.txtPOno->isEnabled());
    w.msflex->setTextMatrix(1, frmPurchasePO::ColQty, "3");
    // No answer is queued for this click: the refusal comes before any question, and the cell goes
    // back to 4.
    click(w.cmdModify);
    QVERIFY(msgs.lastText().startsWith("Since 4 Kg of 'RM-1' has been Received from Vendor Already"));
    QCOMPARE(w.msflex->TextMatrix(1, frmPurchasePO::ColQty), QString("4"));
    // T-2 still makes 1000, which leaves 320 for the 4 Kg of RM-1, or 80 a Kg.
    w.txtVal->setText("1320");
    msgs.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(msgs.lastText(), QString("Record Modified."));
    QCOMPARE(f.scalar("SELECT QtyToReci FROM PurchPOsub WHERE SlNo = 1").toDouble(), 0.0);
}

// F10 works as a switch: the first press sets cancl to 1, the next sets it back to 0, each after a
// Yes. A part receipt does not stop either, but it does stop the delete.
void TstFrmPurchasePO::cancelRevertAndDelete()
{
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    const int id = storedOrder(f);
    receive(f, id, 1, "1");
    frmPurchasePO w;
    QVERIFY(w.load());
    msgs.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.scalar("SELECT cancl FROM PurchPO").toInt(), 1);
    // The window is never shown here, so isVisible() would be false for the picture in any case.
    // isHidden() tells whether the screen itself hides it.
    QVERIFY(!w.imgCancel->isHidden() && !w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    msgs.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.scalar("SELECT cancl FROM PurchPO").toInt(), 0);
    // Delete is enabled again despite the receipt; the refusal comes only on the click.
    QVERIFY(w.cmdDelete->isEnabled());
    click(w.cmdDelete);
    QCOMPARE(msgs.lastText(), QString("You cannot delete this Purchase Order , since some transactions has been made already..."));
    QCOMPARE(f.count("PurchPO"), 1);
    // Without rights above 3, F10 does nothing.
    f.exec("UPDATE UserRights SET mnuPurchPOout = ?", {rights::ViewNew});
    // A second screen is loaded under the lowered right. No answer is queued for its F10, since it
    // must not get as far as a question.
    frmPurchasePO v;
    QVERIFY(v.load());
    QTest::keyRelease(&v, Qt::Key_F10);
    QCOMPARE(f.scalar("SELECT cancl FROM PurchPO").toInt(), 0);
}

// A GRN whose receipt a store credit note rejected in full gives the whole order
// back, but its draw log still names the order's lines, which its Modify and Delete
// need: the order keeps the rules of a received one and stays.
void TstFrmPurchasePO::deleteRefusedWhileAGrnLogNamesIt()
{
    Fixture f;
    StrictMessages msgs;
    test::addGrnWorld(f, true);
    // Receives 9 of RM-1 and 10 of T-2, all that the order has open.
    QVERIFY(test::saveGrn(f, test::grnOnOrder({test::grnLine(1, "RM-1", "9"), test::grnLine(2, "T-2", "10")})).ok());
    ScnData note;
    note.grnId = 1;
    note.date = QDateTime(QDate(2026, 6, 21), QTime(0, 0));
    note.destStoreId = 2;
    note.costCentreId = 1;
    // In each line the first number is the accepted quantity, the second the rejected one and the
    // last the quantity to stock: 0 accepted, 9 and 10 rejected.
    note.lines = {{1, QString(), parseNumber("0"), parseNumber("9"), QString(), parseNumber("0")},
                  {2, QString(), parseNumber("0"), parseNumber("10"), QString(), parseNumber("0")}};
    const DocOutcome credited = saveScn(f.open(), test::asShown(f.open(), note), true, 0);
    QVERIFY2(credited.ok(), qPrintable(credited.text));
    // The open quantities are whole again: the 9 of RM-1 went back to two lines as 5 and 4, the 10
    // of T-2 to the third.
    QCOMPARE(test::openLines(f), QString("5,4,10"));
    QVERIFY(f.count("PurchPOTrack") > 0);

    frmPurchasePO w;
    QVERIFY(w.load());
    // The log rows alone make the order count as received, though no quantity is drawn any more.
    QVERIFY(w.poHasReceipts());
    click(w.cmdDelete);
    QCOMPARE(msgs.lastText(), QString("You cannot delete this Purchase Order , since some transactions has been made already..."));
    // The same refusal is asked of PurchaseOrders directly, so the rule does not rest on the
    // screen's button.
    QCOMPARE(int(PurchaseOrders(f.open()).remove(1)), int(PurchaseOrders::DeleteOutcome::HasReceipts));
    // One order row and its three lines.
    QCOMPARE(f.count("PurchPO") + f.count("PurchPOsub"), 4);
    // The GRN can still be deleted, and then so can the order.
    QVERIFY(deleteScn(f.open(), 1).ok());
    // An empty GrnData is enough here, as the document to delete is named by its id. The credit
    // note has to go first, then the GRN, then the order.
    GrnWrite grn(GrnData{});
    QVERIFY(deleteDocument(f.open(), grn, 1).ok());
    QCOMPARE(int(PurchaseOrders(f.open()).remove(1)), int(PurchaseOrders::DeleteOutcome::Deleted));
}

void TstFrmPurchasePO::vendorPickAndSearch()
{
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    f.exec("UPDATE Vendor SET contact = 'Mr. Rao', CSTNo = 'CST-9' WHERE VendorCode = 2");
    f.exec("INSERT INTO Vendor (VendorCode, VendorName, Inactive) VALUES (3, 'Gone Ltd', 1)");
    storedOrder(f);
    // The same number in the next financial year: the search shows the later order.
    PurchPoEntry next = test::validPurchEntry();
    next.poDate = QDate(2027, 5, 2);
    next.body = "Next year's terms";
    // Saved past the screen, and the id is kept because both orders carry the number 1 and only
    // the id tells them apart.
    const int later = PurchaseOrders(f.open()).save(next, PoWrite::New, false).poId;
    QVERIFY(later > 0);
    frmPurchasePO w;
    QVERIFY(w.load());
    QCOMPARE(w.cmbVendor->findText("Gone Ltd"), -1);  // inactive vendors are not offered
    // Leaves the later order, so that the search has to find it again.
    w.cmdMoveFirst_Click();
    // The blanks are ignored, and so is the year after the slash: the order found is dated May
    // 2027, outside 26-27.
    w.txtGO->setText(" 1 /26-27 ");
    QTest::keyClick(w.txtGO, Qt::Key_Return);
    QCOMPARE(w.shownId(), later);
    w.txtGO->setText("99");
    w.lblGO_Click();
    QCOMPARE(msgs.lastText(), QString(" NO Purchase Order exists with this No."));
    // A vendor without orders or items: every item shown, rupees, the terms kept, its contact offered.
    click(w.cmdNew);
    w.rtbTerms->setPlainText("Typed terms");
    // Set to another currency so that the change back to rupees can be seen.
    w.cmbCurrName->setCurrentIndex(w.cmbCurrName->findText("US DOLLAR"));
    const int v = w.cmbVendor->findText("Tool House");
    w.cmbVendor->setCurrentIndex(v);
    emit w.cmbVendor->activated(v);
    ensure_list(w.lstItemCode);  // the list of every item is read on first use
    QCOMPARE(w.lstItemCode->count(), 4);
    QCOMPARE(w.cmbCurrName->currentText().toUpper(), QString("RUPEES"));
    QCOMPARE(w.rtbTerms->toPlainText(), QString("Typed terms"));
    QCOMPARE(w.cmbKindAttn->itemText(0), QString("Mr. Rao"));
    QCOMPARE(w.txtCST->text(), QString("CST-9"));
    // The vendor of earlier orders: the terms and currency of its latest one.
    const int s = w.cmbVendor->findText("Steel Mart");
    w.cmbVendor->setCurrentIndex(s);
    emit w.cmbVendor->activated(s);
    // Terms already typed give way here, unlike with Tool House, which has no earlier order to
    // take terms from.
    QCOMPARE(w.rtbTerms->toPlainText(), QString("Next year's terms"));
}

void TstFrmPurchasePO::receivedLineKeys()
{
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    const int id = storedOrder(f);
    receive(f, id, 1, "4");
    frmPurchasePO w;
    QVERIFY(w.load());
    // A received line opens no further left than Qty, by click or by key.
    w.msflex->clickCell(1, frmPurchasePO::ColCode);
    // Retried for a while, because the move to Qty may come only after events have been processed.
    QTRY_COMPARE(w.msflex->Col(), int(frmPurchasePO::ColQty));
    w.msflex->openCell(1, frmPurchasePO::ColQty);
    // With the cursor at the start and nothing selected, Left has no text to move through and
    // would go to the cell before.
    w.txtEdit()->setCursorPosition(0);
    w.txtEdit()->deselect();
    QTest::keyClick(w.txtEdit(), Qt::Key_Left);
    QCOMPARE(w.msflex->Col(), int(frmPurchasePO::ColQty));
    // The stock column is never edited.
    QVERIFY(!w.msflex->isCellEditable(1, frmPurchasePO::ColStock));
    // With the item editing method 1, Esc hides the code column's list and Shift+Esc shows it.
    session().ItemEditMethod = 1;
    click(w.cmdNew);
    w.msflex->addRow({"1"});
    w.msflex->openCell(1, frmPurchasePO::ColCode);
    QVERIFY(w.msflex->isPickListShown());
    QTest::keyClick(w.txtEdit(), Qt::Key_Escape);
    QVERIFY(!w.msflex->isPickListShown());
    QTest::keyClick(w.txtEdit(), Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(w.msflex->isPickListShown());
    // The session outlives this test, so the editing method is put back for those that follow.
    session().ItemEditMethod = 0;
}

// Each row names a field, the field Enter should lead to, and the remark before and after. The
// names are object names, looked up with findChild().
void TstFrmPurchasePO::headerEnterChain_data()
{
    QTest::addColumn<bool>("received");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("remarkAfter");
    // Ends in a line break, so rows that start in another field also show that passing through
    // leaves the remark untouched.
    const QString r = "Note\n";
    QTest::newRow("vendor") << false << r << "cmbVendor" << "txtPOno" << r;
    QTest::newRow("order no") << false << r << "txtPOno" << "dtpPODate" << r;
    QTest::newRow("order date") << false << r << "dtpPODate" << "txtRefQuoteNo" << r;
    QTest::newRow("quote no") << false << r << "txtRefQuoteNo" << "dtpRefQuoteDate" << r;
    QTest::newRow("quote date") << false << r << "dtpRefQuoteDate" << "txtPRNO" << r;
    QTest::newRow("requisition no") << false << r << "txtPRNO" << "dtpPRDate" << r;
    QTest::newRow("requisition date") << false << r << "dtpPRDate" << "dtpValidFrom" << r;
    QTest::newRow("valid from") << false << r << "dtpValidFrom" << "dtpValidTo" << r;
    QTest::newRow("valid to") << false << r << "dtpValidTo" << "txtRem" << r;
    QTest::newRow("kind attn") << false << r << "cmbKindAttn" << "cmbCostCntr" << r;
    QTest::newRow("cost centre") << false << r << "cmbCostCntr" << "txtRem" << r;
    // Enter on an empty last line ends the remark: the trailing line breaks are cut and the value
    // gets the focus. On a line with text, as in the next row, it only adds a break.
    QTest::newRow("remark ended") << false << "Note\n\n" << "txtRem" << "txtVal" << "Note";
    QTest::newRow("remark open") << false << "Note" << "txtRem" << "txtRem" << "Note\n";
    // Receipts lock the validity dates and the value: the walk stops before them.
    QTest::newRow("received: validity locked") << true << r << "dtpPRDate" << "dtpPRDate" << r;
    // The remark is still ended and cut to "Note", but with the value locked the focus stays where
    // it is.
    QTest::newRow("received: value locked") << true << r << "txtRem" << "txtRem" << "Note";
}

void TstFrmPurchasePO::headerEnterChain()
{
    QFETCH(bool, received);
    QFETCH(QString, remark);
    QFETCH(QString, field);
    QFETCH(QString, next);
    QFETCH(QString, remarkAfter);
    Fixture f;
    StrictMessages msgs;
    test::addPurchaseMasters(f);
    const int id = storedOrder(f);
    // The receipt must exist before the screen loads, since loading decides which fields are
    // locked.
    if (received)
        receive(f, id, 1, "4");
    frmPurchasePO w;
    QVERIFY(w.load());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.cmbVendor->setCurrentIndex(w.cmbVendor->findText("Steel Mart"));
    w.txtRem->setPlainText(remark);
    // setPlainText() leaves the cursor at the start, while the Enter rule depends on the last
    // line.
    w.txtRem->moveCursor(QTextCursor::End);
    auto* from = w.findChild<QWidget*>(field);
    auto* to = w.findChild<QWidget*>(next);
    QVERIFY(from && to);
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    QWidget* now = QApplication::focusWidget();
    // A compound field may hand the focus to a widget inside it, so a child of the expected field
    // counts too. On failure the message names the widget that has the focus.
    QVERIFY2(now == to || to->isAncestorOf(now), qPrintable(now ? now->objectName() : QString("none")));
    QCOMPARE(w.txtRem->toPlainText(), remarkAfter);
}

void TstFrmPurchasePO::screenshotInMainWindow()
{
    Fixture f;
    ScriptedMessages msgs;
    test::addPurchaseMasters(f);
    storedOrder(f);
    QVERIFY(test::screenshotInMainWindow(f, "mnuPurchPOout", "frmpurchasepo.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmPurchasePO*>(screen);
        QVERIFY(w);
        // The two lines of storedOrder(), which shows that the screen in the main window has
        // loaded the order.
        QCOMPARE(w->msflex->dataRowCount(), 2);
    }));
}

QTEST_MAIN(TstFrmPurchasePO)
#include "tst_frmpurchasepo.moc"
