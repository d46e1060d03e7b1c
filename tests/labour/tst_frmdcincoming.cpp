// The DC inwards screen driven as a user drives it: a DC typed on the grid (its
// gates, keys and lists) and saved with its stock receipt, shown back line by line;
// a DC with returns in its restricted mode; a change made elsewhere meanwhile;
// delete refusals, cancel and revert by rights; search by a DC number that several
// customers share; the function keys; the screen inside the main window.
#include "core/platform/rights.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "labour/screens/frmdcincoming.h"
#include "labourdata.h"
#include "pairedrows.h"
#include "screendriving.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test::drive;
using velto::test::Fixture;
using velto::test::ledgerSound;

namespace {

using C = frmDCIncoming::Column;

// Masters, the work order WO/1 of Acme Forge (pins) and the screen's store.
void setUp(Fixture& f, bool stockLinked)
{
    test::addLabourMasters(f, stockLinked);
    f.exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname = 'frmDCIncoming'");
    QVERIFY(WorkOrders(f.open()).save(test::workOrder(), PoWrite::New, false).ok());
}

// Bharat Gears' own work order numbered WO/1 as Acme's, saved after it.
bool saveBharatsOrder(Fixture& f)
{
    MfgPoEntry other = test::workOrder();
    other.custId = 2;
    return WorkOrders(f.open()).save(other, PoWrite::New, false).ok();
}

int savedDc(Fixture& f, DcInEntry e, bool stock = false)
{
    const auto r = InwardDcs(f.open()).save(e, DcInWrite::New, false, stock);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error + r.refusal.text));
    return r.dcId;
}

void returnGoods(Fixture& f, int dcId, int line, double qty) { test::drawBalance(f, "DcIncomingsub", dcId, line, qty); }

QStringList shownTexts(const Fixture& f)
{
    QStringList texts;
    for (const Message& m : f.messages.shown())
        texts << m.text;
    return texts;
}

QStringList row(frmDCIncoming& w, int r)
{
    QStringList cells;
    for (int c = 0; c < C::ColCount; ++c)
        cells << w.msflex->TextMatrix(r, c);
    return cells;
}

} // namespace

class TstFrmDCIncoming : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }
    void newDcTypedAndSaved();
    void itemListOfEachSide();
    void screensOwnListOutlivesTheMasterRead();
    void withReturnsOnlyQuantitiesOut();
    void returnsMadeElsewhereShowTheDcAgain();
    void deleteCancelAndRights();
    void cancelOfADcDeletedElsewhereIsRefusedAsGone();
    void searchByASharedNumber();
    void leavingTheOrderBoxChangesNothing_data();
    void leavingTheOrderBoxChangesNothing();
    void workOrderCancelledMeanwhile();
    void functionKeys();
    void sideCaptionsAndListMenu();
    void screenshotInMainWindow();
};

void TstFrmDCIncoming::newDcTypedAndSaved()
{
    Fixture f;
    setUp(f, true);
    // Another customer's order of the same number, saved later, with another cost
    // centre: the order is the chosen customer's.
    QVERIFY(saveBharatsOrder(f));
    f.exec("UPDATE LabPO SET CostCntrId = CustId, PODateT = CASE CustId WHEN 2 THEN '2026-06-01 00:00:00' ELSE PODateT END");
    frmDCIncoming w;
    QVERIFY(showLoaded(w));
    QCOMPARE(f.messages.shown().first().text, QString("No records to Display ."));
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtDcID->text(), QString("1"));
    QCOMPARE(w.cmbStore->currentText(), QString("Job Work"));
    QCOMPARE(w.msflex->ColWidth(C::ColBalance), 0);
    QVERIFY(w.stockLinked());

    // The IN item cell wants a customer, then (on a new DC) one of his work orders.
    f.messages.clear();
    w.msflex->clickCell(0, C::ColCodeIn);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Please select a Customer Name ....!!!"));
    QVERIFY(!w.msflex->isEditorVisible());
    choose(w.cmbCust, "Acme Forge");
    QCOMPARE(w.cmbPONo->count(), 1);
    w.msflex->clickCell(1, C::ColCodeIn);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Select A Purchase Order from the List!!!"));
    // Enter in the order box takes the first order that begins with the typed text,
    // as a click on it does, and moves on.
    typeAndEnter(w.cmbPONo, "wo");
    QCOMPARE(w.cmbPONo->currentText(), QString("WO/1"));
    QCOMPARE(w.dtpPODate->date(), QDate(2026, 6, 10));
    QCOMPARE(w.cmbCostCntr->currentText(), QString("Main Plant"));
    QCOMPARE(w.msflex->dataRowCount(), 0);  // choosing the order empties the grid
    QCOMPARE(QApplication::focusWidget(), w.dtpPODate);

    // Line 1: shafts in, pins back; the OUT list holds the order's items.
    w.txtDCNo->setText(" D-1 ");
    w.msflex->clickCell(0, C::ColCodeIn);
    settle();
    QVERIFY(w.msflex->isEditorVisible());
    type(w, "s-2");
    QCOMPARE(w.itemList()->currentItem()->text(), QString("S-200"));
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColCodeIn), QString("S-200"));
    QCOMPARE(w.msflex->Col(), int(C::ColQtyIn));
    QCOMPARE(w.lblUnitGuide->text(), QString("ITEM : S-200    UOM :  Kg    DETAILS: Shaft"));
    type(w, "1x0");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyIn), QString("10"));
    QCOMPARE(w.msflex->Col(), int(C::ColCodeOut));
    key(w, Qt::Key_Down);  // line 1 is not complete: no new line
    QCOMPARE(w.msflex->dataRowCount(), 1);
    type(w, "p");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColCodeOut), QString("P-100"));
    type(w, "25");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->Col(), int(C::ColRemarks));
    type(w, "first");
    key(w, Qt::Key_Return);  // complete: line 2 on its IN item
    QCOMPARE(w.msflex->dataRowCount(), 2);
    QCOMPARE(w.msflex->TextMatrix(2, C::ColSlNo), QString("2"));
    QCOMPARE(w.msflex->Col(), int(C::ColCodeIn));
    typeCell(w, 2, C::ColCodeIn, "P-100");
    typeCell(w, 2, C::ColQtyIn, "5");
    typeCell(w, 2, C::ColCodeOut, "S-200");
    typeCell(w, 2, C::ColQtyOut, "8");
    // A blank last line goes again with Up; line 3 then carries only an OUT side.
    w.lines().placeEditor(2, C::ColRemarks);
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->dataRowCount(), 3);
    key(w, Qt::Key_Up);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    w.lines().placeEditor(2, C::ColRemarks);
    key(w, Qt::Key_Right);
    QCOMPARE(w.msflex->dataRowCount(), 3);
    key(w, Qt::Key_Right);
    key(w, Qt::Key_Right);
    QCOMPARE(w.msflex->Col(), int(C::ColCodeOut));
    key(w, Qt::Key_Right);  // no OUT item yet: the editor stays
    QCOMPARE(w.msflex->Col(), int(C::ColCodeOut));
    typeCell(w, 3, C::ColCodeOut, "H-300");
    typeCell(w, 3, C::ColQtyOut, "4");

    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QString("Record Saved ."));
    QVERIFY(!w.isNewState());
    QVERIFY(!w.cmbCust->isEnabled() && !w.txtDCNo->isEnabled() && !w.cmbPONo->isEnabled());

    QList<double> sl;
    QSqlQuery q(f.open());
    QVERIFY(q.exec("SELECT SlNo FROM DcIncomingsub ORDER BY SlNo"));
    while (q.next())
        sl << q.value(0).toDouble();
    const QList<double> expected{1, 1.01, 2, 2.01, 3.01};
    QCOMPARE(sl.size(), expected.size());
    for (int i = 0; i < sl.size(); ++i)
        QVERIFY(qAbs(sl[i] - expected[i]) < 1e-9);
    QCOMPARE(f.scalar("SELECT DcNo || '|' || PONo || '|' || StoreId || '|' || CustId FROM DcIncoming").toString(),
             QString("D-1|WO/1|2|1"));
    // The receipt: lots for the two IN lines.
    const qint64 receipt = f.scalar("SELECT StoreAddId FROM DcIncoming").toLongLong();
    QVERIFY(receipt > 0);
    QCOMPARE(f.count("StoreAddSub", "Id = ?", {receipt}), 2);
    ledgerSound(f);

    // Shown back as typed, with the balances.
    QCOMPARE(w.msflex->dataRowCount(), 3);
    QCOMPARE(row(w, 1), QStringList({"1", "S-200", "10.00", "P-100", "25.00", "first", "25.00"}));
    QCOMPARE(row(w, 2), QStringList({"2", "P-100", "5.00", "S-200", "8.00", "", "8.00"}));
    QCOMPARE(row(w, 3), QStringList({"3", "", "", "H-300", "4.00", "", "4.00"}));
    QVERIFY(w.msflex->ColWidth(C::ColBalance) > 0);
    QCOMPARE(w.msflex->TextMatrix(0, C::ColBalance), QString("Bal.Qty-OUT"));
}

// The item master's list is read when a code cell opens, not on New; a list the
// screen set in between (a customer's own items, here none) is what the cell offers.
void TstFrmDCIncoming::screensOwnListOutlivesTheMasterRead()
{
    Fixture f;
    setUp(f, false);
    frmDCIncoming w;
    QVERIFY(showLoaded(w));
    QCOMPARE(w.itemList()->count(), 0);  // nothing read on New
    choose(w.cmbCust, "Bharat Gears");
    w.lines().ensurePickLists();
    QCOMPARE(w.itemList()->count(), 0);
}

void TstFrmDCIncoming::itemListOfEachSide()
{
    Fixture f;
    setUp(f, false);
    frmDCIncoming w;
    QVERIFY(showLoaded(w));
    auto listed = [&] {
        w.lines().ensurePickLists();  // what the next opened code cell lists
        return test::drive::listed(w.itemList());
    };
    QCOMPARE(listed(), QStringList({"P-100", "S-200"}));  // every visible item on New
    // A customer without work orders: his own items on the IN side.
    choose(w.cmbCust, "Bharat Gears");
    QVERIFY(listed().isEmpty());
    w.msflex->clickCell(0, C::ColCodeIn);
    settle();
    QCOMPARE(listed(), QStringList({"S-200"}));
    // The OUT side of a new DC asks for the work order, then lists its items.
    choose(w.cmbCust, "Acme Forge");
    w.msflex->addRow({"1"});
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QCOMPARE(f.messages.lastText(), QString("check 'Customer Order No.' i.e Work order ..."));
    QVERIFY(listed().isEmpty());
    choose(w.cmbPONo, "WO/1");
    w.msflex->addRow({"1"});
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QCOMPARE(listed(), QStringList({"P-100"}));
}

void TstFrmDCIncoming::withReturnsOnlyQuantitiesOut()
{
    Fixture f;
    setUp(f, false);
    DcInEntry e = test::inwardDc();
    e.lines[1].qtyOut = "25";
    const int id = savedDc(f, e);
    returnGoods(f, id, 2, 10);
    frmDCIncoming w;
    QVERIFY(showLoaded(w));
    QVERIFY(w.withReturns());
    for (QWidget* locked : std::initializer_list<QWidget*>{w.cmbCust, w.txtDCNo, w.dtpDCDate, w.cmbPONo, w.dtpPODate})
        QVERIFY(!locked->isEnabled());
    QVERIFY(w.txtTransport->isEnabled());
    QCOMPARE(w.msflex->TextMatrix(2, C::ColBalance), QString("15.00"));

    // Only the quantities OUT and the remarks are edited; no line is added.
    w.msflex->clickCell(2, C::ColCodeIn);
    settle();
    QCOMPARE(w.msflex->Row(), 2);
    QCOMPARE(w.msflex->Col(), int(C::ColQtyOut));
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->Col(), int(C::ColRemarks));
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->Row(), 3);
    QCOMPARE(w.msflex->Col(), int(C::ColQtyOut));
    key(w, Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 3);

    // Below what was returned: refused, and the cell set back to it.
    typeCell(w, 2, C::ColQtyOut, "8");
    f.messages.clear();
    click(w.cmdModify);
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(),
             QString("Since 10 Kg  of 'P-100' has been Sent Already to Customer, \n Qty should be greater or equal to 10"));
    QCOMPARE(w.msflex->TextMatrix(2, C::ColQtyOut), QString("10"));
    QCOMPARE(w.msflex->Row(), 2);
    QCOMPARE(w.msflex->Col(), int(C::ColQtyOut));

    // The customer box is locked but Modify keeps the stored one whatever it says.
    w.txtTransport->setText("Lorry");
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.scalar("SELECT BalQty FROM DcIncomingsub WHERE ABS(SlNo - 2.01) < 0.004").toDouble(), 0.0);
    QCOMPARE(f.scalar("SELECT Transport FROM DcIncoming").toString(), QString("Lorry"));
    QCOMPARE(f.count("DcIncomingsub"), 5);
    QCOMPARE(w.msflex->TextMatrix(2, C::ColBalance), QString("0.00"));
}

void TstFrmDCIncoming::returnsMadeElsewhereShowTheDcAgain()
{
    Fixture f;
    setUp(f, false);
    const int id = savedDc(f, test::inwardDc());
    frmDCIncoming w;
    QVERIFY(w.load());
    QVERIFY(!w.withReturns());
    typeCell(w, 1, C::ColQtyOut, "30");
    // A DC outwards saved on another workstation returns 5 of line 1 meanwhile.
    returnGoods(f, id, 1, 5);
    clickAnsweringYes(f, w.cmdModify);
    QCOMPARE(f.messages.lastText(), InwardDcs::staleMessage());
    QCOMPARE(f.scalar("SELECT Qty FROM DcIncomingsub WHERE ABS(SlNo - 1.01) < 0.004").toDouble(), 25.0);
    QCOMPARE(f.scalar("SELECT BalQty FROM DcIncomingsub WHERE ABS(SlNo - 1.01) < 0.004").toDouble(), 20.0);
    QVERIFY(w.withReturns());
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyOut), QString("25.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColBalance), QString("20.00"));
}

void TstFrmDCIncoming::deleteCancelAndRights()
{
    Fixture f;
    setUp(f, true);
    // DC 1 saved before stock was linked: no receipt; DC 2 with goods returned.
    const int plain = savedDc(f, test::inwardDc(), false);
    DcInEntry e = test::inwardDc();
    e.dcNo = "D-2";
    const int returned = savedDc(f, e, true);
    returnGoods(f, returned, 1, 1);

    frmDCIncoming w;
    QVERIFY(w.load());
    QCOMPARE(w.shownKey(), returned);
    f.messages.clear();
    click(w.cmdDelete);  // refused before the question
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), InwardDcs::returnedMessage("Acme Forge"));
    QCOMPARE(f.count("DcIncoming"), 2);

    // F10 cancels: Modify and Delete off; reverted, on again.
    click(w.cmdMovePrevious);
    QCOMPARE(w.shownKey(), plain);
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), QString("Are You sure to Cancel this Delivery Challan?"));
    QCOMPARE(f.scalar("SELECT cancl FROM DcIncoming WHERE DcId = ?", {plain}).toInt(), 1);
    QVERIFY(w.shownCancelled() && !w.imgCancel->isHidden());
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.scalar("SELECT cancl FROM DcIncoming WHERE DcId = ?", {plain}).toInt(), 0);
    QVERIFY(w.cmdModify->isEnabled() && w.cmdDelete->isEnabled());
    // While its work order is cancelled, a reverted DC stays frozen.
    f.exec("UPDATE LabPO SET cancl = 1");
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    QTest::keyRelease(&w, Qt::Key_F10);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), QString("Are You sure to Revert this Cancelled Delivery Challan?"));
    QCOMPARE(f.scalar("SELECT cancl FROM DcIncoming WHERE DcId = ?", {plain}).toInt(), 0);
    QCOMPARE(w.lblPOCancl->text(), QString("This PO is cancelled"));
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    f.exec("UPDATE LabPO SET cancl = 0");
    click(w.cmdMoveFirst);
    QVERIFY(w.cmdDelete->isEnabled());

    // Deleted: stock is linked but the DC never had a receipt, which is told.
    clickAnsweringYes(f, w.cmdDelete);
    QCOMPARE(f.messages.shown().at(0).text, QString("Are You Sure To Delete"));
    QCOMPARE(f.messages.shown().at(1).text, InwardDcs::skippingMessage());
    QCOMPARE(f.messages.lastText(), QString("Record Deleted Successfully."));
    QCOMPARE(f.count("DcIncoming", "DcId = ?", {plain}), 0);
    QCOMPARE(w.shownKey(), returned);  // the first DC left
    ledgerSound(f);

    // Rights 3: New only; F10 and Delete refused in their handlers too.
    w.close();
    f.exec("UPDATE UserRights SET mnuLabDCin = ?", {rights::ViewNew});
    frmDCIncoming r;
    QVERIFY(r.load());
    QVERIFY(r.cmdNew->isEnabled() && !r.cmdModify->isEnabled() && !r.cmdDelete->isEnabled());
    f.messages.clear();
    QTest::keyRelease(&r, Qt::Key_F10);
    QVERIFY(!r.cmdDelete_Click());
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.scalar("SELECT cancl FROM DcIncoming").toInt(), 0);
}

// F10 on a DC that another workstation deleted a moment before: refused as gone, as
// its Modify and Delete refuse it, with no fault logged; the list shows what is left.
void TstFrmDCIncoming::cancelOfADcDeletedElsewhereIsRefusedAsGone()
{
    Fixture f;
    setUp(f, false);
    const int first = savedDc(f, test::inwardDc());
    DcInEntry e = test::inwardDc();
    e.dcNo = "D-2";
    const int second = savedDc(f, e);
    frmDCIncoming w;
    QVERIFY(w.load());
    QCOMPARE(w.shownKey(), second);
    f.exec("DELETE FROM DcIncoming WHERE DcId = ?", {second});
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), DocOutcome::deletedElsewhereText());
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.count("errlog"), 0);
    QCOMPARE(w.shownKey(), first);
}

// Leaving the work-order box of a shown DC (Tab), or Return there, reads nothing
// afresh: its lines and buttons stay as shown, and the focus moves on.
void TstFrmDCIncoming::leavingTheOrderBoxChangesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Return") << int(Qt::Key_Return);
}

void TstFrmDCIncoming::leavingTheOrderBoxChangesNothing()
{
    QFETCH(int, key);
    Fixture f;
    setUp(f, false);
    savedDc(f, test::inwardDc());
    frmDCIncoming w;
    w.resize(1150, 720);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.load());
    QVERIFY(w.msflex->hasDataRows());
    const QString lines = test::gridRows(*w.msflex);
    const bool modify = w.cmdModify->isEnabled();
    QVERIFY(focusOn(w.cmbPONo));
    f.messages.clear();
    pressHere(Qt::Key(key));
    QVERIFY(QApplication::focusWidget() != w.cmbPONo);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(test::gridRows(*w.msflex), lines);
    QCOMPARE(w.cmbPONo->currentText(), QString("WO/1"));
    QCOMPARE(w.cmdModify->isEnabled(), modify);
}

// The work order chosen from the list is cancelled on another workstation (F10 on its
// screen) before Save: refused with nothing written, the order list read again
// without it, the focus on the order box for another choice.
void TstFrmDCIncoming::workOrderCancelledMeanwhile()
{
    Fixture f;
    setUp(f, false);
    frmDCIncoming w;
    QVERIFY(showLoaded(w));
    choose(w.cmbCust, "Acme Forge");
    choose(w.cmbPONo, "WO/1");
    w.txtDCNo->setText("D-5");
    w.msflex->clickCell(0, C::ColCodeIn);
    settle();
    typeCell(w, 1, C::ColCodeIn, "S-200");
    typeCell(w, 1, C::ColQtyIn, "10");
    typeCell(w, 1, C::ColCodeOut, "P-100");
    typeCell(w, 1, C::ColQtyOut, "10");
    QString why;
    QVERIFY2(WorkOrders(f.open()).setCancelled(f.scalar("SELECT POId FROM LabPO").toInt(), true, &why), qPrintable(why));

    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(shownTexts(f),
             QStringList({"Are You Sure To Save?", "Work order WO/1 has been cancelled on another workstation. Choose the order again."}));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(w.focusWidget(), w.cmbPONo);
    QVERIFY(listed(w.cmbPONo).isEmpty());
    QCOMPARE(w.cmbPONo->currentText(), QString());
    QVERIFY(w.isNewState());
    QCOMPARE(f.count("DcIncoming"), 0);
    QCOMPARE(f.count("DcIncomingsub"), 0);
}

void TstFrmDCIncoming::searchByASharedNumber()
{
    Fixture f;
    setUp(f, false);
    const int acme = savedDc(f, test::inwardDc());
    DcInEntry e = test::inwardDc();
    e.custId = 2;
    e.custName = "Bharat Gears";
    e.poNo.clear();
    const int bharat = savedDc(f, e);
    e.dcNo = "D-9";
    const int other = savedDc(f, e);
    frmDCIncoming w;
    QVERIFY(w.load());
    QCOMPARE(w.shownKey(), other);

    struct Case {
        QString customer, number;
        int shown;
        QString told;
    };
    const QList<Case> cases{
        {"Bharat Gears", "D-1", bharat, ""},
        {"", "D-1", acme, "System is displaying the 1 of 2 RECORDS with the DC no. you typed. \nSelect the Customer name for the DC no. "
                          "to display the expected Data..."},
        {"Old Works", "D-1", acme, "System is displaying the 1 of 2 RECORDS with the DC no. you typed. \nSelect the correct Customer "
                                   "name matching the DC no. to display the expected Data....."},
        {"", "D-9", other, ""},
        {"", "D-7", other, " NO DC No.(Inwards) exists with this No."},
    };
    for (const Case& c : cases) {
        w.cmbCust->setEditText(c.customer);
        f.messages.clear();
        w.txtGO->setText(c.number);
        QTest::keyClick(w.txtGO, Qt::Key_Return);
        QCOMPARE(w.shownKey(), c.shown);
        QCOMPARE(f.messages.lastText(), c.told);
    }
}

void TstFrmDCIncoming::functionKeys()
{
    Fixture f;
    setUp(f, false);
    // WO/1 of two customers: F11 finds the order of the DC's customer.
    QVERIFY(saveBharatsOrder(f));
    const int bharatOrder = f.scalar("SELECT POId FROM LabPO WHERE CustId = 2").toInt();
    QVERIFY(bharatOrder > f.scalar("SELECT POId FROM LabPO WHERE CustId = 1").toInt());
    DcInEntry e = test::inwardDc();
    e.custId = 2;
    e.custName = "Bharat Gears";
    const int id = savedDc(f, e);
    frmDCIncoming w;
    QVERIFY(w.load());

    QCOMPARE(test::orderHistoryByF11(w), std::pair(QString("LAB"), bharatOrder));
    QCOMPARE(session().PoViewId, bharatOrder);
    f.messages.clear();
    test::unknownOrdersToldByF11(w, f, "WO/404");
    QCOMPARE(test::dcHistoryByF12(w), std::pair(QString("LAB"), id));

    f.exec("UPDATE UserRights SET mnuItem = 1");
    QTest::keyRelease(&w, Qt::Key_F5);
    QCOMPARE(f.messages.lastText(), QString("You have no rights to add New Items!!! Contact your administrator!!!"));
}

// A right click on the item list, as the user gives it.
void rightClick(QListWidget* list)
{
    const QPoint at(5, 5);
    QContextMenuEvent ev(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &ev);
}

// Where a widget's horizontal middle and a run of grid columns fall on the screen.
int middleOf(QWidget* w, QWidget* screen) { return w->mapTo(screen, w->rect().center()).x(); }

std::pair<int, int> columnsOf(frmDCIncoming& w, int first, int last)
{
    QTableWidget* t = w.msflex->table();
    const int left = t->viewport()->mapTo(&w, QPoint(t->columnViewportPosition(first), 0)).x();
    const int right = t->viewport()->mapTo(&w, QPoint(t->columnViewportPosition(last) + t->columnWidth(last), 0)).x();
    return {left, right};
}

void TstFrmDCIncoming::sideCaptionsAndListMenu()
{
    Fixture f;
    setUp(f, false);
    frmDCIncoming w;
    QVERIFY(showLoaded(w));
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Each caption stands over its own side's columns, and follows them when they widen.
    const struct {
        const char* label;
        int first, last;
    } sides[] = {{"lblItemsIn", C::ColCodeIn, C::ColQtyIn}, {"lblItemsOut", C::ColCodeOut, C::ColQtyOut}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& side : sides) {
            auto* l = w.findChild<QLabel*>(side.label);
            QVERIFY(l && l->isVisible());
            const auto [left, right] = columnsOf(w, side.first, side.last);
            QVERIFY2(middleOf(l, &w) > left && middleOf(l, &w) < right, side.label);
            QVERIFY(l->width() <= right - left);
        }
        w.msflex->setColWidth(C::ColCodeIn, 320);
        settle();
    }
    QCOMPARE(w.findChild<QLabel*>("lblItemsIn")->text(), QString("Items Received"));
    QCOMPARE(w.findChild<QLabel*>("lblItemsOut")->text(), QString("Items to be Sent"));
    // The item list's right click asks the main window for its menu, for this screen.
    QWidget* caller = nullptr;
    handover::zorderMenuOpener() = [&](QWidget* screen, const QPoint&) { caller = screen; };
    rightClick(w.itemList());
    handover::zorderMenuOpener() = nullptr;
    QCOMPARE(caller, static_cast<QWidget*>(&w));
}

void TstFrmDCIncoming::screenshotInMainWindow()
{
    Fixture f;
    setUp(f, true);
    DcInEntry e = test::inwardDc();
    test::roadTransport(e);
    e.costCntrId = 1;
    const int id = savedDc(f, e, true);
    returnGoods(f, id, 1, 10);
    QVERIFY(test::screenshotInMainWindow(f, "mnuLabDCin", "frmdcincoming.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmDCIncoming*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 3);
        QVERIFY(w->withReturns());
        // Inside the main window the right click raises its own item-list menu.
        rightClick(w->itemList());
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->actions().at(0)->text(), QString("&Bring to Front"));
        menu->hide();
    }));
}

QTEST_MAIN(TstFrmDCIncoming)
#include "tst_frmdcincoming.moc"
