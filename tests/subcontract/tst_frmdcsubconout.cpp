// The sub-contract DC outwards screen driven as a user drives it: the warnings of
// the item cell, the work order chosen by Enter (its date, cost centre and POId),
// the "Qty - IN" proposal, a challan typed and saved; the stock column with the
// challan's own quantity and its clamp; a challan with receipts in its restricted
// mode; the function keys and labels with their hand-over values; the screen
// inside the main window.
#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/rights.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "dcoutdata.h"
#include "masters/items/bomfill.h"
#include "pairedrows.h"
#include "printcheck.h"
#include "subcontract/screens/frmannexure.h"
#include "subcontract/screens/frmdcsubconout.h"
#include "screendriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test::drive;
using velto::test::MastersFixture;

namespace {

using C = frmDCSubConOut::Column;

// The masters, the switch, the screen's store, the work order 1 /26-27 of
// Precision Platers (10/06/2026, cost centre General) and the gear's weight.
void setUp(MastersFixture& f, bool stockLinked)
{
    test::addDcOutMasters(f);
    f.exec("INSERT INTO Misc (RedStkSC) VALUES (?)", {stockLinked ? 1 : 0});
    f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmDCSubConOut'");
    QVERIFY(SubConWorkOrders(f.open()).save(test::validWorkOrder(), PoWrite::New, false).ok());
    f.exec("UPDATE SubConPO SET CostCntrId = 1");
    f.exec("INSERT INTO CompMaster (ItemId, Weight) VALUES (2, 2.5), (1, 0)");
}

QStringList shownTexts(MastersFixture& f)
{
    QStringList texts;
    for (const Message& m : f.messages.shown())
        texts << m.text;
    return texts;
}

QStringList listed(frmDCSubConOut& w) { return test::drive::listed(w.itemList()); }

int savedDc(MastersFixture& f, const SubDcEntry& e, bool stock)
{
    const auto r = SubConDcs(f.open()).save(e, SubDcWrite::New, false, stock, 1);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error + r.refusal.text));
    return r.dcId;
}

} // namespace

class TstFrmDCSubConOut : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }
    void newChallanTypedAndSaved();
    void workOrderGoneMeanwhile_data();
    void workOrderGoneMeanwhile();
    void itemBackListWaitsForChoices();
    void stockColumnWithOwnQuantity();
    void withReceiptsOnlyQuantitiesBack();
    void unchangedModifyKeepsEveryColumn();
    void billOfMaterialsFill();
    void keysAndLabels();
    void headingsAndCaptions();
    void printOverSheets_data();
    void printOverSheets();
    void printRefusals();
    void screenshotInMainWindow();
    void newAfterAShownChallan();
};

void TstFrmDCSubConOut::newChallanTypedAndSaved()
{
    MastersFixture f;
    setUp(f, false);
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    QCOMPARE(f.messages.shown().first().text, QString("No records to Display"));
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtDcID->text(), QString("1"));
    QCOMPARE(w.txtDCNo->text(), QString("1 /26-27"));
    QCOMPARE(w.cmbStore->currentText(), QString("Main"));
    QCOMPARE(w.msflex->ColWidth(C::ColBalance), 0);
    QCOMPARE(w.msflex->ColWidth(C::ColStock), 0);
    QVERIFY(w.lblAddAssmbly->isVisible());
    QVERIFY(!w.lblAnnexureII->isVisible());

    // The item cell warns without a sub-contractor, then without one of his orders:
    // the line is started on the cell, and the focus goes where the choice is made.
    f.messages.clear();
    w.msflex->clickCell(0, C::ColCodeOut);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Please select a Supplier Name ....!!!"));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(w.focusWidget(), w.cmbSupp);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    choose(w.cmbSupp, test::masters::PrecisionName);
    QCOMPARE(w.cmbPONo->count(), 1);
    w.msflex->addRow({"1"});
    f.messages.clear();
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QCOMPARE(shownTexts(f), QStringList({"Select A Purchase Order from the List!!!"}));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(w.focusWidget(), w.cmbPONo);
    QCOMPARE(w.msflex->Row(), 1);
    QCOMPARE(w.msflex->Col(), int(C::ColCodeOut));
    QCOMPARE(listed(w), QStringList());
    // Enter in the order box takes the first order that begins with the typed text,
    // as a choice of it does, and moves on.
    typeAndEnter(w.cmbPONo, "1");
    QCOMPARE(w.cmbPONo->currentText(), QString("1 /26-27"));
    QCOMPARE(w.workOrderId(), f.scalar("SELECT POId FROM SubConPO").toInt());
    QCOMPARE(w.dtpPODate->date(), QDate(2026, 6, 10));
    QCOMPARE(w.cmbCostCntr->currentText(), f.scalar("SELECT CostCntr FROM CostCenter WHERE Id = 1").toString());
    QCOMPARE(w.msflex->dataRowCount(), 0);  // choosing the order empties the grid
    QCOMPARE(QApplication::focusWidget(), w.dtpPODate);

    // Opened first, the item sent lists the items assigned to the sub-contractor, or
    // every visible item when none are; not the order's items (what comes back).
    w.msflex->addRow({"1"});
    f.messages.clear();
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QCOMPARE(shownTexts(f), QStringList());
    QCOMPARE(listed(w), QStringList({"GR-2", "PL-3", "SH-1"}));
    f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (3, 1, 0, 2)");
    w.itemList()->clear();
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QCOMPARE(listed(w), QStringList({"PL-3"}));
    // Opened first, the item back lists the order's items, and the item sent then the same.
    w.itemList()->clear();
    w.msflex->clickCell(1, C::ColCodeIn);
    settle();
    QCOMPARE(listed(w), QStringList({"SH-1"}));
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QCOMPARE(listed(w), QStringList({"SH-1"}));

    // Line 1: 100 shafts sent, gears back proposed by weight (100 / 2.5).
    typeCell(w, 1, C::ColCodeOut, "SH-1");
    typeCell(w, 1, C::ColQtyOut, "100");
    typeCell(w, 1, C::ColCodeIn, "GR-2");
    w.lines().placeEditor(1, C::ColQtyIn);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyIn), QString("40.00"));
    ed(w)->selectAll();
    QTest::keyClicks(ed(w), "30");
    key(w, Qt::Key_Return);
    w.lines().placeEditor(1, C::ColQtyIn);  // a typed quantity back stands
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyIn), QString("30"));
    // Line 2 sends plates and expects shafts, which have a weight of 0: no proposal.
    w.msflex->addRow({"2"});
    typeCell(w, 2, C::ColCodeOut, "PL-3");
    typeCell(w, 2, C::ColQtyOut, "5");
    typeCell(w, 2, C::ColCodeIn, "SH-1");
    w.lines().placeEditor(2, C::ColQtyIn);
    QCOMPARE(w.msflex->TextMatrix(2, C::ColQtyIn), QString());
    QTest::keyClicks(ed(w), "4");
    key(w, Qt::Key_Return);

    // The order's date is stored, whatever the box was changed to after choosing it.
    w.dtpPODate->setDate(QDate(2026, 6, 11));
    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QString("Record Saved"));
    QVERIFY(!w.isNewState());
    QVERIFY(!w.cmbSupp->isEnabled() && !w.txtDCNo->isEnabled() && !w.cmbPONo->isEnabled());
    QCOMPARE(f.rows("SELECT SuppId, DcNo, PONo, PODate, CostCntrId, StoreId, StoreIssId FROM DcSubConOutgoing"),
             QStringList({"1|1 /26-27|1 /26-27|10/06/2026|1|1|0"}));
    QCOMPARE(f.rows("SELECT SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty FROM DcSubConOutgoingSub ORDER BY SlNo"),
             QStringList({"1|1|100|NULL|0|0", "1.01|NULL|0|2|30|30", "2|3|5|NULL|0|0", "2.01|NULL|0|1|4|4"}));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColBalance), QString("30.00"));
    QVERIFY(w.msflex->ColWidth(C::ColBalance) > 0);
    QVERIFY(w.lblAnnexureII->isVisible() && w.lblForm39->isVisible());
}

// The work order chosen from the list is deleted, or cancelled (F10), on another
// workstation before the challan is saved: the save is refused naming it, with
// nothing written; the order list is read again (the other live order only), the box
// emptied for another choice, and the focus is in it.
void TstFrmDCSubConOut::workOrderGoneMeanwhile_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("deleted") << false
                             << "Work order 1 /26-27 no longer exists: another workstation may have deleted or changed it. "
                                "Choose the order again.";
    QTest::newRow("cancelled") << true << "Work order 1 /26-27 has been cancelled on another workstation. Choose the order again.";
}

void TstFrmDCSubConOut::workOrderGoneMeanwhile()
{
    QFETCH(bool, cancelled);
    QFETCH(QString, refusal);
    MastersFixture f;
    setUp(f, false);
    SubConPoEntry other = test::validWorkOrder();
    other.poNo = "2 /26-27";
    QVERIFY(SubConWorkOrders(f.open()).save(other, PoWrite::New, false).ok());
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    choose(w.cmbSupp, test::masters::PrecisionName);
    test::clickEntry(w.cmbPONo, "1 /26-27");
    const int poId = w.workOrderId();
    QVERIFY(poId > 0);
    w.msflex->addRow({"1"});
    typeCell(w, 1, C::ColCodeOut, "SH-1");
    typeCell(w, 1, C::ColQtyOut, "10");
    typeCell(w, 1, C::ColCodeIn, "GR-2");
    typeCell(w, 1, C::ColQtyIn, "4");
    QString why;
    if (cancelled)
        QVERIFY2(SubConWorkOrders(f.open()).setCancelled(poId, true, &why), qPrintable(why));
    else
        QCOMPARE(int(SubConWorkOrders(f.open()).remove(poId, &why)), int(OrderFamily::DeleteOutcome::Deleted));

    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(shownTexts(f), QStringList({"Are You Sure To Save?", refusal}));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.count("DcSubConOutgoing"), 0);
    QCOMPARE(f.count("DcSubConOutgoingSub"), 0);
    QVERIFY(w.isNewState());
    QCOMPARE(test::drive::listed(w.cmbPONo), QStringList({"2 /26-27"}));
    QCOMPARE(w.cmbPONo->currentText(), QString());
    QCOMPARE(w.workOrderId(), 0);
    QCOMPARE(QApplication::focusWidget(), w.cmbPONo);
}

// The item-back list of a new challan waits for the choices it depends on: without
// a sub-contractor it stays empty, unasked; with live work orders and none chosen it
// stays empty after the reminder, and the focus goes to the order box while the cell
// stays the current one, as the item sent's warnings do.
void TstFrmDCSubConOut::itemBackListWaitsForChoices()
{
    MastersFixture f;
    setUp(f, false);
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickGridCell(w, 1, C::ColCodeOut);  // line 1, with the sub-contractor's warning
    settle();
    QCOMPARE(QApplication::focusWidget(), w.cmbSupp);
    f.messages.clear();
    clickGridCell(w, 1, C::ColCodeIn);
    settle();
    QCOMPARE(shownTexts(f), QStringList());
    QCOMPARE(listed(w), QStringList());
    QVERIFY(w.msflex->isEditorVisible());
    QCOMPARE(w.msflex->Col(), int(C::ColCodeIn));

    choose(w.cmbSupp, test::masters::PrecisionName);
    QCOMPARE(w.cmbPONo->count(), 1);
    clickGridCell(w, 1, C::ColCodeOut);  // line 1 again, with the order's warning
    settle();
    QCOMPARE(QApplication::focusWidget(), w.cmbPONo);
    f.messages.clear();
    clickGridCell(w, 1, C::ColCodeIn);
    settle();
    QCOMPARE(shownTexts(f), QStringList({"check 'YOUR ORDER NO' i.e Work order ..."}));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Information);
    QCOMPARE(QApplication::focusWidget(), w.cmbPONo);
    QCOMPARE(w.msflex->Row(), 1);
    QCOMPARE(w.msflex->Col(), int(C::ColCodeIn));
    QCOMPARE(listed(w), QStringList());
}

// The stock of the item sent in the store: a shown challan shows what is left after
// its issue, in black; a line of it being changed shows, red and bold, what it may
// send with its own quantity added back, and a typed quantity above that is clamped.
void TstFrmDCSubConOut::stockColumnWithOwnQuantity()
{
    MastersFixture f;
    setUp(f, true);
    test::addLots(f, "SH-1", {"5", "10"});
    test::addLots(f, "PL-3", {"4"});
    QCOMPARE(savedDc(f, test::validDcOut(), true), 1);
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    QVERIFY(w.msflex->ColWidth(C::ColStock) > 0);
    // The stock cell's text, " red" added while it is red and bold.
    auto stock = [&w](int row) {
        const bool bold = w.msflex->cellBold(row, C::ColStock);
        const bool red = w.msflex->cellForeColor(row, C::ColStock) == QColor(Qt::red);
        return w.msflex->TextMatrix(row, C::ColStock) + (bold && red ? " red" : bold || red ? " half-marked" : "");
    };
    QCOMPARE(stock(1), QString("3.00"));  // 15 less the 12 sent
    QCOMPARE(stock(2), QString("1.50"));

    f.messages.clear();
    typeCell(w, 1, C::ColQtyOut, "20");
    key(w, Qt::Key_Return);
    QCOMPARE(f.messages.lastText(), QString("Qty should not be greater than 15"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyOut), QString("15"));
    QCOMPARE(stock(1), QString("15.00 red"));  // 3 left + 12 of its own
    QCOMPARE(stock(2), QString("1.50"));
    clickAnsweringYes(f, w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.scalar("SELECT SUM(BalQty) FROM StoreAddSub WHERE ItemId = 1").toString(), QString("0"));
    QCOMPARE(stock(1), QString("0.00"));  // as it stands after the new issue
    test::ledgerSound(f);

    // A new challan saved: its lines show the stock its issue left.
    w.cmdNew->click();
    choose(w.cmbSupp, test::masters::HeatTreatName);
    w.msflex->addRow({"1"});
    typeCell(w, 1, C::ColCodeOut, "PL-3");
    typeCell(w, 1, C::ColQtyOut, "1");
    typeCell(w, 1, C::ColCodeIn, "GR-2");
    typeCell(w, 1, C::ColQtyIn, "1");
    key(w, Qt::Key_Return);
    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Record Saved"));
    QCOMPARE(stock(1), QString("0.50"));
}

void TstFrmDCSubConOut::withReceiptsOnlyQuantitiesBack()
{
    MastersFixture f;
    setUp(f, false);
    SubDcEntry e = test::validDcOut();
    e.lines[0].qtyIn = "25";
    savedDc(f, e, false);
    f.exec("UPDATE DcSubConOutgoingSub SET BalQty = 15 WHERE ABS(SlNo - 1.01) < 0.004");
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    QVERIFY(w.withReceipts());
    QVERIFY(!w.cmbSupp->isEnabled() && !w.txtDCNo->isEnabled() && !w.dtpDCDate->isEnabled() && !w.cmbPONo->isEnabled());
    QVERIFY(w.cmbStore->isEnabled());
    // A click left of "Qty - IN" lands on it.
    w.msflex->clickCell(1, C::ColCodeOut);
    settle();
    QVERIFY(w.msflex->isEditorVisible());
    QCOMPARE(w.msflex->Col(), int(C::ColQtyIn));

    clickAnsweringYes(f, w.cmdDelete);
    QCOMPARE(f.messages.lastText(), SubConDcs::receivedMessage());
    QCOMPARE(f.count("DcSubConOutgoing"), 1);

    // Below what was received: refused, the cell set back to it.
    f.messages.clear();
    typeCell(w, 1, C::ColQtyIn, "8");
    key(w, Qt::Key_Return);
    click(w.cmdModify);
    QVERIFY(f.messages.lastText().startsWith("Since 10 Nos  of 'SH-1' has been Received Already"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyIn), QString("10"));
    clickAnsweringYes(f, w.cmdModify);
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Modify ?"));
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.rows("SELECT Qty, BalQty FROM DcSubConOutgoingSub WHERE ABS(SlNo - 1.01) < 0.004"), QStringList({"10|0"}));
}

// Shown and modified without a change: every stored column stays as it was.
void TstFrmDCSubConOut::unchangedModifyKeepsEveryColumn()
{
    MastersFixture f;
    setUp(f, false);
    SubDcEntry e = test::validDcOut();
    e.poNo = "1 /26-27";
    e.poDate = QDate(2026, 6, 10);
    e.transport = "Road";
    e.remark = "urgent\nsecond line";
    e.costCntrId = 1;
    e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(10, 30, 15));
    savedDc(f, e, false);
    const QStringList header = f.rows("SELECT * FROM DcSubConOutgoing");
    const QStringList lines = f.rows("SELECT * FROM DcSubConOutgoingSub ORDER BY SlNo");
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    clickAnsweringYes(f, w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.rows("SELECT * FROM DcSubConOutgoing"), header);
    QCOMPARE(f.rows("SELECT * FROM DcSubConOutgoingSub ORDER BY SlNo"), lines);
}

// F9 on a new challan: three components sent, the assembly expected back on the
// first of them, the stock of each in the store; saved as three sent rows and one
// balance row. Over the stock, the save is refused with the line and the stock.
void TstFrmDCSubConOut::billOfMaterialsFill()
{
    MastersFixture f;
    setUp(f, true);
    test::addLots(f, "SH-1", {"50"});
    test::addLots(f, "PL-3", {"20"});
    test::addLots(f, "HD-4", {"5"});
    f.exec("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) VALUES (2, 1, 2, 1, 0)");
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    choose(w.cmbSupp, test::masters::HeatTreatName);  // no work orders
    const QList<items::BomComponent> chosen{{1, "SH-1", "Shaft", parseNumber("2")}, {3, "PL-3", "Plate", parseNumber("1.5")},
                                            {4, "HD-4", "Hidden part", parseNumber("1")}};
    QCOMPARE(test::fillByF9(w, w.txtDCNo, "FRMDCSUBCONOUT", "Main", "GR-2", chosen, "4", 3), 1);
    QCOMPARE(w.msflex->dataRowCount(), 3);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColCodeIn), QString("GR-2"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColCodeOut), QString("SH-1"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyOut), QString("8.000"));
    QCOMPARE(w.msflex->TextMatrix(2, C::ColCodeIn), QString());
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStock), QString("50.00"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColStock), QString("5.00"));
    // The fill is not held to the stock as typing is: the save refuses a line the
    // store cannot cover (4 hidden parts once only 3 are left), writing nothing.
    f.exec("UPDATE StoreAddSub SET BalQty = 3 WHERE ItemId = 4");
    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("In Row: 3 , Qty should not be greater than 3"));
    QCOMPARE(f.count("DcSubConOutgoing"), 0);
    f.exec("UPDATE StoreAddSub SET BalQty = 5 WHERE ItemId = 4");
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Record Saved"));
    QCOMPARE(f.count("DcSubConOutgoingSub", "ItemIdOut IS NOT NULL"), 3);
    QCOMPARE(f.count("DcSubConOutgoingSub", "ItemId IS NOT NULL"), 1);
    test::ledgerSound(f);
}

void TstFrmDCSubConOut::keysAndLabels()
{
    MastersFixture f;
    setUp(f, false);
    // The same number for another sub-contractor, saved later: F11 takes the first.
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT, POTally, cancl) VALUES (50, 2, '1 /26-27', '10/06/2026', "
           "'2026-06-10 00:00:00', 0, 0)");
    SubDcEntry e = test::validDcOut();
    e.suppId = test::masters::Suppliers::HeatTreat;
    e.poNo = "1 /26-27";
    e.poDate = QDate(2026, 6, 10);
    const int id = savedDc(f, e, false);
    frmDCSubConOut w;
    QVERIFY(w.load());

    QCOMPARE(test::orderHistoryByF11(w), std::pair(QString("SUBCON"), f.scalar("SELECT MIN(POId) FROM SubConPO").toInt()));
    test::unknownOrdersToldByF11(w, f, "9 /26-27");
    QCOMPARE(test::dcHistoryByF12(w), std::pair(QString("SUBCON"), id));

    QString topic;
    int opened = 0;

    handover::form39Opener() = [&](handover::ChallanSource& dc, handover::ChallanKind kind, QWidget*) {
        topic = kind == handover::ChallanKind::SubconDcOut ? "SUBCON" : "?", opened = dc.challanId();
    };
    emit w.lblForm39->clicked();
    QCOMPARE(topic, QString("SUBCON"));
    QCOMPARE(opened, id);
    handover::form39Opener() = nullptr;

    QCOMPARE(w.challanId(), id);
    QCOMPARE(w.challanCustomer(), test::masters::HeatTreatName);
    QCOMPARE(w.challanLines().size(), 2);
    QCOMPARE(w.challanLines().at(1).code, QString("PL-3"));

    // F10 cancels and reverts; a cancelled challan cannot be modified.
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), QString("Are You sure to Cancel this Delivery Challan?"));
    QVERIFY(w.shownCancelled() && w.imgCancel->isVisibleTo(&w));
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    f.messages.answer(MsgAnswer::Yes);
    QTest::keyRelease(&w, Qt::Key_F10);
    QCOMPARE(f.messages.lastText(), QString("Are You sure to Revert this Cancelled Delivery Challan?"));
    QVERIFY(w.cmdModify->isEnabled() && w.cmdDelete->isEnabled());

    // F9 wants a bill of materials, and a new challan.
    w.cmdNew->click();
    f.messages.clear();
    QTest::keyRelease(&w, Qt::Key_F9);
    QCOMPARE(f.messages.lastText(), QString("No Bill of Materials Defined so Far..."));
}

// The grid's headings while a challan is entered and once one is shown; the captions
// of the transport fields.
void TstFrmDCSubConOut::headingsAndCaptions()
{
    MastersFixture f;
    setUp(f, false);
    auto headings = [](frmDCSubConOut& w) {
        QStringList h;
        for (int c = 0; c < C::ColCount; ++c)
            h << w.msflex->TextMatrix(0, c);
        return h;
    };
    const QStringList sides{"SlNo", "Item Code/Part No. - OUT", "Qty - OUT", "Item Code/Part No. - IN", "Qty - IN", "Remarks", "Stk.Qty"};
    {
        frmDCSubConOut w;
        QVERIFY(showLoaded(w));
        QVERIFY(w.isNewState());
        QCOMPARE(headings(w), sides + QStringList{"Bal.Qty - IN"});
        QStringList captions;
        for (const QLabel* l : w.findChildren<QLabel*>())
            captions << l->text();
        for (const char* c : {"Mode Of Transport", "Vehicle Number", "From", "To"})
            QVERIFY2(captions.contains(QLatin1String(c)), c);
    }
    savedDc(f, test::validDcOut(), false);
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    QVERIFY(!w.isNewState());
    QCOMPARE(headings(w), sides + QStringList{"Bal.Qty-IN"});
}

void TstFrmDCSubConOut::printOverSheets_data()
{
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("count");
    QTest::newRow("10 lines at 10") << 10 << 10;
    QTest::newRow("11 lines at 10") << 10 << 11;
    QTest::newRow("40 lines at 20") << 20 << 40;
    QTest::newRow("41 lines at 20") << 20 << 41;
}

// n lines, line k sending k.5 shafts and expecting k gears back, except the last
// line, which expects back only. Printed unsaved (answer No).
void TstFrmDCSubConOut::printOverSheets()
{
    QFETCH(int, perPage);
    QFETCH(int, count);
    MastersFixture f;
    setUp(f, false);
    f.exec("UPDATE Misc SET PrintHead = ?, MyVATRegNo = 'V-9', MyKST = 'K-9', MyCST = 'C-9'", {"VELTO FORGINGS\r\nPlot 4\r\nPune"});
    f.exec("UPDATE PrintInfo SET CurrRows = ? WHERE PrintTopic = 'subcondc_out'", {perPage});
    f.exec("UPDATE Supplier SET SuppAddr = ?, custcode = 'PP7', VATRegNo = 'SV-1' WHERE SuppId = 1", {"12 Ring Road\r\nHosur"});
    frmDCSubConOut w;
    QVERIFY(showLoaded(w));
    choose(w.cmbSupp, test::masters::PrecisionName);
    choose(w.cmbPONo, "1 /26-27");
    w.txtTransport->setText("Road");
    w.txtRem->setPlainText("first line\nok\nthird");
    test::putTwoSidedLines(w, count, "SH-1", "PL-3");
    print::Workbook wb;
    QVERIFY(test::printedUnsaved(w, f, "DcSubConOutgoing", wb));
    const int sheets = (count + perPage - 1) / perPage;
    QCOMPARE(wb.sheetCount(), sheets);
    const print::Sheet& first = *wb.sheet(0);
    QCOMPARE(first.text("A2"), QString("VELTO FORGINGS"));
    QCOMPARE(first.text("A4"), QString("Pune"));
    QCOMPARE(first.text("B10"), test::masters::PrecisionName);
    QCOMPARE(first.text("B12"), QString("Hosur"));
    QCOMPARE(first.text("E10"), QString("S.C. PP7"));
    QCOMPARE(first.text("F9"), QString("1 /26-27"));
    QCOMPARE(first.text("H9"), QString("15/06/2026"));
    QCOMPARE(first.text("E11"), QString(" Our PO No:  1 /26-27    Dt. 10/06/2026"));
    QCOMPARE(first.text("G13"), QString("Road"));
    QCOMPARE(first.text("B40"), QString("first line"));
    QCOMPARE(first.text("B41"), QString());  // two characters only
    QCOMPARE(first.text("B42"), QString("third"));
    QCOMPARE(first.text("A43"), QString("Our TIN : V-9"));
    QCOMPARE(first.text("A46"), QString("Party's TIN : SV-1"));
    QCOMPARE(first.text("D44"), QString("For VELTO FORGINGS"));
    QCOMPARE(first.text("B18"), QString("SH-1  SH-1 name").replace("SH-1 name", f.scalar("SELECT ItemName FROM Item WHERE ItemId = 1").toString()));
    QCOMPARE(first.text("D18"), QString("1.5 Nos"));
    QCOMPARE(first.text("H18"), QString("1 Kg"));
    // A last sheet with only the line back carries the unit sent of the sheets before.
    test::checkTwoSidedPages(wb, count, perPage, "Nos", "Kg");
    for (int k = 0; k < sheets; ++k)
        QCOMPARE(wb.sheet(k)->text("B10"), test::masters::PrecisionName);
    if (count == 11)
        test::savePrintPdf(wb, "subcondc_out.pdf", 2);
}

void TstFrmDCSubConOut::printRefusals()
{
    MastersFixture f;
    setUp(f, false);
    savedDc(f, test::validDcOut(), false);
    frmDCSubConOut w;
    QVERIFY(w.load());
    PreviewRecorder previews;
    QVERIFY(test::printToldAfter(w, f, "UPDATE PrintInfo SET CurrRows = 21 WHERE PrintTopic = 'subcondc_out'")
                .startsWith("The rows per page (CurrRows) of the print subcondc_out are 21"));
    QVERIFY(test::printToldAfter(w, f, "UPDATE PrintInfo SET CurrRows = 0 WHERE PrintTopic = 'subcondc_out'").contains("subcondc_out"));
    QCOMPARE(previews.shown.size(), 0);
    // A new challan: Yes saves and prints nothing; without lines nothing to print.
    f.exec("UPDATE PrintInfo SET CurrRows = 12 WHERE PrintTopic = 'subcondc_out'");
    test::emptyNewPrintsNothing(w, f);
    QCOMPARE(previews.shown.size(), 0);
}

void TstFrmDCSubConOut::screenshotInMainWindow()
{
    MastersFixture f;
    setUp(f, true);
    test::addLots(f, "SH-1", {"50"});
    test::addLots(f, "PL-3", {"50"});
    SubDcEntry e = test::validDcOut();
    e.poNo = "1 /26-27";
    e.poDate = QDate(2026, 6, 10);
    test::roadTransport(e);
    e.costCntrId = 1;
    savedDc(f, e, true);
    QVERIFY(test::screenshotInMainWindow(f, "mnuDcSubConOut", "frmdcsubconout.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmDCSubConOut*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QVERIFY(w->lblAnnexureII->isVisible());
        // The Annexure II over it, as its label opens it (shown here without its modal loop).
        frmAnnexure popup(w->prod(), *w, w);
        popup.show();
        QCoreApplication::processEvents();
        QVERIFY(popup.grab().save(test::printsFolder() + "/frmannexure.png"));
    }));
}

// New over a challan shown in the main window at 1024 x 700 gives the order date and
// the hint line a new challan opens with: today, every hint whole.
void TstFrmDCSubConOut::newAfterAShownChallan()
{
    MastersFixture f;
    setUp(f, true);
    test::addLots(f, "SH-1", {"50"});
    test::addLots(f, "PL-3", {"50"});
    SubDcEntry e = test::validDcOut();
    e.poNo = "1 /26-27";
    e.poDate = QDate(2026, 6, 10);
    savedDc(f, e, true);
    test::grantAllRights(f);
    registerAllScreens();
    auto main = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    auto* w = qobject_cast<frmDCSubConOut*>(test::openedByCommand(*main, "mnuDcSubConOut"));
    QVERIFY(w);
    QCOMPARE(w->dtpPODate->date(), QDate(2026, 6, 10));
    QTest::mouseClick(w->cmdNew, Qt::LeftButton);
    settle();
    QVERIFY(w->isNewState());
    QCOMPARE(w->dtpPODate->date(), Clock::today());
    QCOMPARE(w->dtpPODate->maximumDate(), Clock::today());
    QStringList cut;
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->text().startsWith("Press") && l->isVisible() && l->width() < l->minimumSizeHint().width())
            cut << l->text();
    QCOMPARE(cut, QStringList());
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
}

QTEST_MAIN(TstFrmDCSubConOut)
#include "tst_frmdcsubconout.moc"
