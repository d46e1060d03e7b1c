// The internal work order screen driven as a user drives it: an order typed on the
// grid (keys, the stock limit, the expected-back proposal) and saved with its issue;
// a shown order's limit with its own issue added back; the store change; F5, F9
// and F10; the lock once a return drew on it; an unchanged Modify; the print; the
// screen inside the main window.
#include "core/ui/prodwidgets.h"
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "masters/items/bomfill.h"
#include "pairedrows.h"
#include "printcheck.h"
#include "production/screens/frmprodnwoissue.h"
#include "productiondata.h"
#include "screendriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace velto;
using namespace velto::test::drive;
using velto::test::Fixture;

namespace {

using C = frmProdnWOIssue::Column;

// Masters with stock linked, the screen's store MAIN, 50 BOLT and 5 DRILL in MAIN.
void setUp(Fixture& f, bool stock = true)
{
    test::addStockedMasters(f, {"50"}, {"5"}, stock);
    f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmProdnWOIssue'");
}

struct Screen : test::LoadedScreen<frmProdnWOIssue> {
    explicit Screen(Fixture& f) : LoadedScreen(1200, 760) { f.messages.clear(); }
};

bool red(frmProdnWOIssue& w, int row) { return w.msflex->cellBold(row, C::ColStock) && w.msflex->cellForeColor(row, C::ColStock) == Qt::red; }

} // namespace

class TstFrmProdnWOIssue : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }
    void newOrderTypedAndSaved();
    void shownOrderAddsItsOwnIssueBack();
    void proposalKeepsATypedQuantity();
    void storeChangeEmptiesTheGrid();
    void customerOrdersAndFunctionKeys();
    void cancelRevertAndTheReturnLock();
    void cancelOfAnOrderDeletedElsewhereIsRefusedAsGone();
    void unchangedModifyKeepsEveryColumn();
    void numberAndDateFollowTheShownOrder();
    void failedSearchIsToldAsAFailure();
    void toWhomOffersEarlierNames();
    void printOverSheets_data();
    void printOverSheets();
    void printRefusals();
    void screenshotInMainWindow();
};

void TstFrmProdnWOIssue::newOrderTypedAndSaved()
{
    Fixture f;
    setUp(f);
    frmProdnWOIssue w;
    QVERIFY(showLoaded(w));
    settle();
    QCOMPARE(f.messages.shown().first().text, QString("No records to Display"));
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtDcID->text(), QString("1"));
    QCOMPARE(w.txtDCNo->text(), QString("1"));
    QCOMPARE(w.cmbStore->currentText(), QString("MAIN"));
    QVERIFY(w.msflex->ColWidth(C::ColStock) > 0);
    QCOMPARE(w.msflex->ColWidth(C::ColBalance), 0);
    QVERIFY(w.lblAddAssmbly->isVisibleTo(&w));

    // Enter from the number: date, store, to whom, cost centre, remarks.
    w.activateWindow();
    w.txtDCNo->setFocus();
    QList<QWidget*> chain;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QWidget* at = QApplication::focusWidget();
        while (at && at->objectName().isEmpty())
            at = at->parentWidget();
        chain << at;
    }
    QCOMPARE(chain, (QList<QWidget*>{w.dtpDCDate, w.cmbStore, w.cmbToWhom, w.cmbCostCntr, w.txtRem}));

    // An empty grid gets line 1 with its OUT item cell open.
    w.msflex->clickCell(0, C::ColCodeOut);
    settle();
    QVERIFY(w.msflex->isEditorVisible());
    QCOMPARE(w.msflex->TextMatrix(1, C::ColSlNo), QString("1"));
    type(w, "bol");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColCodeOut), QString("BOLT"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStock), QString("50.00"));
    QVERIFY(!red(w, 1));
    f.messages.clear();
    type(w, "60");
    QCOMPARE(f.messages.lastText(), QString("Qty should not be greater than 50"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyOut), QString("50"));
    typeCell(w, 1, C::ColQtyOut, "40");
    key(w, Qt::Key_Down);  // line 1 needs both sides first
    QCOMPARE(w.msflex->dataRowCount(), 1);
    w.lines().placeEditor(1, C::ColCodeIn);
    type(w, "wash");
    key(w, Qt::Key_Return);
    // Opening "Qty - IN" proposes 40 kg at 0.25 kg a piece.
    QCOMPARE(w.msflex->Col(), int(C::ColQtyIn));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyIn), QString("160"));
    key(w, Qt::Key_Return);
    type(w, "first");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    QCOMPARE(w.msflex->TextMatrix(2, C::ColSlNo), QString("2"));
    QCOMPARE(w.msflex->Col(), int(C::ColCodeOut));
    typeCell(w, 2, C::ColCodeOut, "DRILL");
    typeCell(w, 2, C::ColQtyOut, "5");
    // Line 2 carries one complete side: a blank line 3 comes and goes again with Up.
    key(w, Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 3);
    key(w, Qt::Key_Up);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    w.cmbToWhom->setEditText("Shop floor");

    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QString("Record Saved"));
    QVERIFY(!w.isNewState());
    QCOMPARE(f.rows("SELECT DcNo, ToWhom, StoreId, NoOfItems FROM ProdnIWOiss"), QStringList{"1|Shop floor|1|2"});
    QCOMPARE(f.rows("SELECT SlNo, ItemIdOut, QtyOUT, ItemId, Qty, DcRowRem FROM ProdnIWOissSub ORDER BY SlNo"),
             (QStringList{"1|1|40|NULL|0|first ", "1.01|NULL|0|3|160|first ", "2|4|5|NULL|0| "}));
    QCOMPARE(test::stockOf(f, 1), 10.0);
    QCOMPARE(test::stockOf(f, 4), 0.0);
    // Shown again: the balance column, the limits with the order's own issue in red bold.
    QVERIFY(w.msflex->ColWidth(C::ColBalance) > 0);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColBalance), QString("160.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStock), QString("50.00"));
    QVERIFY(red(w, 1));
    QVERIFY(!w.lblAddAssmbly->isVisibleTo(&w));
    test::ledgerSound(f);

    // F1 does nothing; search by number.
    f.messages.clear();
    QTest::keyClick(w.txtDCNo, Qt::Key_F1);
    QCOMPARE(f.messages.shown().size(), 0);
    w.txtGO->setText("7");
    w.lblGO_Click();
    QCOMPARE(f.messages.lastText(), QString(" NO Int. Work Order cum Matl. Issue exists with this No."));
}

// Issued 40, stock now 10: 50 in red and 50 may be issued; in another store the plain
// stock, still marked. An order saved without an issue adds nothing back.
void TstFrmProdnWOIssue::shownOrderAddsItsOwnIssueBack()
{
    Fixture f;
    setUp(f);
    test::addLots(f, 2, "BOLT", {"7"});
    const int id = test::saveNew(f, test::workOrder(), true);
    QCOMPARE(test::stockOf(f, 1), 10.0);
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    QVERIFY(s.ok);
    QCOMPARE(w.shownKey(), id);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStock), QString("50.00"));
    QVERIFY(red(w, 1));
    typeCell(w, 1, C::ColQtyOut, "50");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyOut), QString("50"));
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Modify ?"));
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(test::stockOf(f, 1), 0.0);
    test::ledgerSound(f);

    // Another store: its own stock, no quantity added back, still marked.
    w.cmbStore->setCurrentIndex(w.cmbStore->findText("SECOND"));
    settle();
    QCOMPARE(w.msflex->dataRowCount(), 0);
    w.msflex->clickCell(0, C::ColCodeOut);
    settle();
    type(w, "BOLT");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStock), QString("7.00"));
    QVERIFY(red(w, 1));

    // Saved while the switch was off: no issue, nothing added back, told on Modify.
    test::setStockLinked(f, false);
    IwoEntry e = test::workOrder();
    e.dcNo = "IW-2";
    e.lines = {{"NUT", "3", "WASHER", "1", ""}};
    const int plain = test::saveNew(f, e, false);
    test::setStockLinked(f, true);
    test::addLots(f, 1, "NUT", {"4"});
    Screen t(f);
    QCOMPARE(t.w.shownKey(), plain);
    QCOMPARE(t.w.msflex->TextMatrix(1, C::ColStock), QString("4.00"));
    f.messages.answer(MsgAnswer::Yes);
    click(t.w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.messages.shown().at(f.messages.shown().size() - 2).text, InternalWorkOrders::skippingMessage());
    QCOMPARE(test::stockOf(f, 2, 1), 4.0);
}

void TstFrmProdnWOIssue::proposalKeepsATypedQuantity()
{
    Fixture f;
    setUp(f, false);
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    w.msflex->clickCell(0, C::ColCodeOut);
    settle();
    typeCell(w, 1, C::ColCodeOut, "BOLT");
    typeCell(w, 1, C::ColQtyOut, "100");
    typeCell(w, 1, C::ColCodeIn, "WASHER");
    w.lines().placeEditor(1, C::ColQtyIn);
    QCOMPARE(ed(w)->text(), QString("400"));
    ed(w)->selectAll();
    type(w, "350");
    w.lines().placeEditor(1, C::ColRemarks);
    w.lines().placeEditor(1, C::ColQtyIn);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyIn), QString("350"));
    // A weight of 0 proposes nothing.
    typeCell(w, 1, C::ColCodeIn, "NUT");
    w.lines().placeEditor(1, C::ColQtyIn);
    ed(w)->selectAll();
    key(w, Qt::Key_Backspace);
    w.lines().placeEditor(1, C::ColRemarks);
    w.lines().placeEditor(1, C::ColQtyIn);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyIn), QString());
}

void TstFrmProdnWOIssue::storeChangeEmptiesTheGrid()
{
    Fixture f;
    setUp(f);
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    w.msflex->clickCell(0, C::ColCodeOut);
    settle();
    typeCell(w, 1, C::ColCodeOut, "BOLT");
    QCOMPARE(w.msflex->dataRowCount(), 1);
    w.cmbStore->setCurrentIndex(w.cmbStore->findText("SECOND"));
    settle();
    QCOMPARE(w.msflex->dataRowCount(), 0);
    QVERIFY(!w.msflex->isEditorVisible());
}

void TstFrmProdnWOIssue::customerOrdersAndFunctionKeys()
{
    Fixture f;
    setUp(f);
    test::addLots(f, 1, "NUT", {"100"});
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Old Works', 1)");
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId, POTally, cancl) VALUES (1, 'PO-1', 1, 0, 0), (2, 'PO-2', 1, 1, 0), "
           "(3, 'PO-3', 1, 0, 1), (4, 'PO-4', 1, 0, 0)");
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    QCOMPARE(w.cmbCust->count(), 1);
    w.cmbCust->setCurrentIndex(0);
    emit w.cmbCust->activated(0);
    QStringList orders;
    for (int i = 0; i < w.cmbPONo->count(); ++i)
        orders << w.cmbPONo->itemText(i);
    QCOMPARE(orders, (QStringList{"PO-1", "PO-4"}));
    QCOMPARE(w.itemList()->count(), 0);  // read again when an item cell opens
    w.msflex->clickCell(0, C::ColCodeOut);
    settle();
    QVERIFY(w.itemList()->count() > 0);

    // F9: nothing defined, then the fill appends lines 3 to 5 to a two-line grid.
    typeCell(w, 1, C::ColCodeOut, "BOLT");
    typeCell(w, 1, C::ColQtyOut, "1");
    typeCell(w, 1, C::ColCodeIn, "WASHER");
    typeCell(w, 1, C::ColQtyIn, "4");
    w.lines().placeEditor(1, C::ColRemarks);
    key(w, Qt::Key_Return);
    typeCell(w, 2, C::ColCodeOut, "DRILL");
    typeCell(w, 2, C::ColQtyOut, "1");
    f.messages.clear();
    QTest::keyClick(w.txtDCNo, Qt::Key_F9);
    QCOMPARE(f.messages.lastText(), QString("No Bill of Materials Defined so Far..."));
    f.exec("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) VALUES (3, 1, 2, 1, 0)");
    const QList<items::BomComponent> chosen{{1, "BOLT", "Bolt", parseNumber("2")}, {2, "NUT", "Nut", parseNumber("1.5")},
                                            {4, "DRILL", "Drill", parseNumber("1")}};
    QCOMPARE(test::fillByF9(w, w.txtDCNo, "FRMPRODNWOISSUE", "MAIN", "WASHER", chosen, "2", 3), 1);
    QCOMPARE(w.msflex->dataRowCount(), 5);
    QCOMPARE(w.msflex->TextMatrix(3, C::ColSlNo), QString("3"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColCodeIn), QString("WASHER"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColQtyIn), QString("2.000"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColCodeOut), QString("BOLT"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColQtyOut), QString("4.000"));
    QCOMPARE(w.msflex->TextMatrix(4, C::ColQtyOut), QString("3.000"));
    QCOMPARE(w.msflex->TextMatrix(5, C::ColCodeOut), QString("DRILL"));
    QCOMPARE(w.msflex->TextMatrix(5, C::ColStock), QString("5.00"));

    // While browsing F9 does nothing.
    f.messages.answer(MsgAnswer::Yes);
    w.msflex->removeRow(5);
    w.msflex->removeRow(4);
    w.msflex->removeRow(3);
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Record Saved"));
    QCOMPARE(test::fillByF9(w, w.txtDCNo, "FRMPRODNWOISSUE", "MAIN", "WASHER", chosen, "2", 3), 0);

    // F5 without the right on the item master; with it the list is read on the next activation.
    f.exec("UPDATE UserRights SET mnuItem = 1 WHERE UserId = ?", {session().CurrentUserId});
    f.messages.clear();
    QTest::keyClick(w.txtDCNo, Qt::Key_F5);
    QCOMPARE(f.messages.lastText(), QString("You have no rights to add New Items!!! Contact your administrator!!!"));
    f.exec("UPDATE UserRights SET mnuItem = 12 WHERE UserId = ?", {session().CurrentUserId});
    int masters = 0;
    handover::itemMasterOpener() = [&](handover::ItemListOwner&, QWidget*) { ++masters; };
    QTest::keyClick(w.txtDCNo, Qt::Key_F5);
    QCOMPARE(masters, 1);
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, Hide) VALUES (9, 'ZNEW', 'New', 0)");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &activate);
    ensure_list(w.itemList());  // the list of every item is read on first use
    QCOMPARE(w.itemList()->item(w.itemList()->count() - 1)->text(), QString("ZNEW"));
    handover::itemMasterOpener() = {};
}

void TstFrmProdnWOIssue::cancelRevertAndTheReturnLock()
{
    Fixture f;
    setUp(f);
    const int id = test::saveNew(f, test::workOrder(), true);
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyClick(w.txtDCNo, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), QString("Are You sure to Cancel this Internal Work Order Cum Issue?"));
    QVERIFY(w.imgCancel->isVisibleTo(&w));
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    QCOMPARE(f.scalar("SELECT cancl FROM ProdnIWOiss").toInt(), 1);
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyClick(w.txtDCNo, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), QString("Are You sure to Revert this Cancelled Internal Work Order Cum Issue?"));
    QVERIFY(!w.imgCancel->isVisibleTo(&w));
    QVERIFY(w.cmdModify->isEnabled() && w.cmdDelete->isEnabled());

    // A return drawn on another workstation since the order was shown.
    f.exec("UPDATE ProdnIWOissSub SET BalQty = BalQty - 5 WHERE DcId = ? AND ABS(SlNo - 1.01) < 0.004", {id});
    f.messages.clear();
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QCOMPARE(f.messages.lastText(), InternalWorkOrders::gridLockedMessage());
    QVERIFY(!w.msflex->isEditorVisible());
    QVERIFY(!w.txtDCNo->isEnabled());
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), InternalWorkOrders::modifyLockedMessage());
    click(w.cmdDelete);
    QCOMPARE(f.messages.lastText(), InternalWorkOrders::deleteLockedMessage());
    QCOMPARE(test::stockOf(f, 1), 10.0);
    // Cancelling is still allowed.
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyClick(w.txtDCNo, Qt::Key_F10);
    QCOMPARE(f.scalar("SELECT cancl FROM ProdnIWOiss").toInt(), 1);
}

// F10 on an order that another workstation deleted a moment before: refused as gone,
// as its Modify and Delete refuse it, with no fault logged.
void TstFrmProdnWOIssue::cancelOfAnOrderDeletedElsewhereIsRefusedAsGone()
{
    Fixture f;
    setUp(f);
    const int id = test::saveNew(f, test::workOrder(), true);
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    QCOMPARE(w.shownKey(), id);
    f.exec("DELETE FROM ProdnIWOiss WHERE DcId = ?", {id});
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyClick(w.txtDCNo, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), DocOutcome::deletedElsewhereText());
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.count("errlog"), 0);
}

// Shown and modified untouched: every stored column stays as it was, a quantity of
// three places and a customer made inactive since included.
void TstFrmProdnWOIssue::unchangedModifyKeepsEveryColumn()
{
    Fixture f;
    setUp(f, false);
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Old Works', 0)");
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId, POTally, cancl) VALUES (1, 'PO-9', 2, 0, 0)");
    IwoEntry e = test::workOrder();
    e.lines[0].qtyOut = "2.125";
    e.custId = 2;
    e.poNo = "PO-9";
    e.poDate = QDate(2026, 6, 1);
    e.remark = "two\nlines";
    test::saveNew(f, e, false);
    f.exec("UPDATE Customer SET Inactive = 1 WHERE CustId = 2");
    const QStringList header = f.rows("SELECT * FROM ProdnIWOiss");
    const QStringList lines = f.rows("SELECT * FROM ProdnIWOissSub ORDER BY SlNo");
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    QCOMPARE(w.cmbCust->currentText(), QString("Old Works"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyOut), QString("2.125"));
    QCOMPARE(w.msflex->ColWidth(C::ColStock), 0);
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.rows("SELECT * FROM ProdnIWOiss"), header);
    QCOMPARE(f.rows("SELECT * FROM ProdnIWOissSub ORDER BY SlNo"), lines);
    // Emptying the customer box and the order number clears them.
    w.cmbCust->setEditText(QString());
    w.cmbPONo->setEditText(QString());
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.rows("SELECT CustId, PONo, PODate FROM ProdnIWOiss"), QStringList{"NULL|NULL|NULL"});
}

// Save leaves number and date closed on the saved order; browsing to an order
// without returns opens them again, to one with returns keeps them closed.
void TstFrmProdnWOIssue::numberAndDateFollowTheShownOrder()
{
    Fixture f;
    setUp(f);
    const int first = test::saveNew(f, test::workOrder(), true);
    QVERIFY(first > 0);
    Screen s(f);
    QVERIFY(s.ok);
    frmProdnWOIssue& w = s.w;
    QCOMPARE(w.shownKey(), first);
    QVERIFY(w.txtDCNo->isEnabled() && w.dtpDCDate->isEnabled());

    click(w.cmdNew);
    settle();
    w.msflex->clickCell(0, C::ColCodeOut);
    settle();
    type(w, "BOLT");
    typeCell(w, 1, C::ColQtyOut, "2");
    typeCell(w, 1, C::ColCodeIn, "WASHER");
    typeCell(w, 1, C::ColQtyIn, "4");
    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Record Saved"));
    QVERIFY(!w.txtDCNo->isEnabled() && !w.dtpDCDate->isEnabled());

    click(w.cmdMovePrevious);
    QCOMPARE(w.shownKey(), first);
    QVERIFY(w.txtDCNo->isEnabled() && w.dtpDCDate->isEnabled());
    // A return drew on the first order: shown again, its number and date stay closed.
    f.exec("UPDATE ProdnIWOissSub SET BalQty = BalQty - 1 WHERE DcId = ? AND SlNo = 1.01", {first});
    click(w.cmdMoveNext);
    click(w.cmdMovePrevious);
    QVERIFY(!w.txtDCNo->isEnabled() && !w.dtpDCDate->isEnabled());
}

// A search whose query fails says so; it never tells the order is missing.
void TstFrmProdnWOIssue::failedSearchIsToldAsAFailure()
{
    Fixture f;
    setUp(f);
    QVERIFY(test::saveNew(f, test::workOrder(), true) > 0);
    Screen s(f);
    QVERIFY(s.ok);
    f.exec("ALTER TABLE ProdnIWOiss RENAME TO ProdnIWOissGone");
    s.w.txtGO->setText("IW-1");
    s.w.lblGO_Click();
    QCOMPARE(f.messages.shown().size(), 1);
    QVERIFY2(f.messages.lastText().startsWith("The Internal Work Orders could not be searched."), qPrintable(f.messages.lastText()));
    QVERIFY(f.count("errlog") > 0);
}

// "Material Issued To Whom" lists the names earlier orders were issued to, read
// again on New; an employee of the master is not among them.
void TstFrmProdnWOIssue::toWhomOffersEarlierNames()
{
    Fixture f;
    setUp(f);
    f.exec("INSERT INTO Staff (StaffId, StaffName) VALUES (1, 'Ravi')");
    {
        Screen s(f);
        QVERIFY(s.ok);
        QCOMPARE(s.w.cmbToWhom->count(), 0);
    }
    QVERIFY(test::saveNew(f, test::workOrder(), true) > 0);
    Screen s(f);
    QCOMPARE(s.w.cmbToWhom->count(), 1);
    QCOMPARE(s.w.cmbToWhom->itemText(0), QString("Shop floor"));
    click(s.w.cmdNew);
    QCOMPARE(s.w.cmbToWhom->count(), 1);
    QCOMPARE(s.w.cmbToWhom->currentText(), QString());
}

void TstFrmProdnWOIssue::printOverSheets_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("10 lines, one sheet") << 10;
    QTest::newRow("11 lines, two sheets") << 11;
    QTest::newRow("20 lines, two full sheets") << 20;
}

// n lines, line k issuing k BOLT and expecting back k WASHER, except the last line,
// which expects back only. Printed unsaved (answer No).
void TstFrmProdnWOIssue::printOverSheets()
{
    QFETCH(int, count);
    Fixture f;
    setUp(f, false);
    f.exec("UPDATE Misc SET PrintHead = ?", {"VELTO FORGINGS\r\nPlot 4\r\nPune"});
    f.exec("UPDATE PrintInfo SET CurrRows = 10 WHERE PrintTopic = 'ProdnIWOIssue'");
    f.exec("UPDATE Item SET MeasureUnit = 'KG' WHERE ItemCode = 'WASHER'");
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    w.txtDCNo->setText("IW-5");
    w.cmbToWhom->setEditText(" Press shop ");
    w.txtRem->setPlainText("one\ntwo");
    test::putTwoSidedLines(w, count, "BOLT", "WASHER");
    print::Workbook wb;
    QVERIFY(test::printedUnsaved(w, f, "ProdnIWOiss", wb));
    const int sheets = count > 10 ? 2 : 1;
    QCOMPARE(wb.sheetCount(), sheets);
    const print::Sheet& first = *wb.sheet(0);
    QCOMPARE(first.text("A2"), QString("VELTO FORGINGS"));
    QCOMPARE(first.text("A4"), QString("Pune"));
    QCOMPARE(first.text("C9"), QString("IW-5"));
    QCOMPARE(first.text("G9"), QString("15/06/2026"));
    QCOMPARE(first.text("C10"), QString("Press shop"));
    QCOMPARE(first.text("G12"), QString("MAIN"));
    QCOMPARE(first.text("A41"), QString("onetwo"));
    QCOMPARE(first.text("B18"), QString("BOLT  Hex bolt M8"));
    QCOMPARE(first.text("D18"), QString("1.5 NOS"));
    QCOMPARE(first.text("H18"), QString("1 KG"));
    test::checkTwoSidedPages(wb, count, 10, "NOS", "KG");
    // The IN-only last line: B holds two blanks, D stays empty.
    const print::Sheet& last = *wb.sheet(sheets - 1);
    const int row = 18 + (count - 1) % 10;
    QCOMPARE(last.text(row, 2), QString("  "));
    QCOMPARE(last.text(row, 4), QString());
    QCOMPARE(last.text(row, 5), QString("WASHER  Plain washer"));
    if (count == 11)
        test::savePrintPdf(wb, "production-iwo.pdf", 2);
}

void TstFrmProdnWOIssue::printRefusals()
{
    Fixture f;
    setUp(f, false);
    test::saveNew(f, test::workOrder(), false);
    Screen s(f);
    frmProdnWOIssue& w = s.w;
    PreviewRecorder previews;
    QVERIFY(test::printToldAfter(w, f, "UPDATE PrintInfo SET CurrRows = 25 WHERE PrintTopic = 'ProdnIWOIssue'")
                .startsWith("The rows per page (CurrRows) of the print ProdnIWOIssue are 25"));
    QVERIFY(test::printToldAfter(w, f, "DELETE FROM PrintInfo WHERE PrintTopic = 'ProdnIWOIssue'").contains("ProdnIWOIssue"));
    QCOMPARE(previews.shown.size(), 0);
    // A new order without lines: the question first, then nothing to print.
    f.exec("INSERT INTO PrintInfo (PrintTopic, CurrRows) VALUES ('ProdnIWOIssue', 10)");
    test::emptyNewPrintsNothing(w, f);
}

void TstFrmProdnWOIssue::screenshotInMainWindow()
{
    Fixture f;
    setUp(f);
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId, POTally, cancl) VALUES (1, 'PO-1', 1, 0, 0)");
    IwoEntry e = test::workOrder();
    e.custId = 1;
    e.poNo = "PO-1";
    e.poDate = QDate(2026, 6, 1);
    e.remark = "Urgent batch";
    test::saveNew(f, e, true);
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)})
        QVERIFY(test::screenshotInMainWindow(
            f, "mnuIWOIss", QString("frmprodnwoissue_%1.png").arg(size.width()),
            [](QWidget* screen) {
                auto* w = qobject_cast<frmProdnWOIssue*>(screen);
                QVERIFY(w);
                QCOMPARE(w->msflex->dataRowCount(), 2);
                auto* title = w->findChild<QLabel*>("lblGridCaption");
                QVERIFY(title && title->isVisible());
                QCOMPARE(title->text(), QString("Items Details"));
            },
            size));
}

QTEST_MAIN(TstFrmProdnWOIssue)
#include "tst_frmprodnwoissue.moc"
