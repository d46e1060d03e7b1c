// The sub-contract goods received note screen driven as a user drives it: a first
// note with a typed number, its lists and limits by the chosen order and reference
// DC, the clip of the received quantity, the shown note's own quantity (red) and an
// unchanged Modify; the work order or our DC chosen, then deleted or cancelled on
// another workstation; the refusals of a click on a note that later documents rest on;
// search, browse and the cancelled labels; the keys and labels with their hand-over
// values; the screen inside the main window.
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "grndata.h"
#include "pairedrows.h"
#include "printcheck.h"
#include "printfit.h"
#include "screenstate.h"
#include "subcontract/screens/frmdcsubconin.h"
#include "screendriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test::drive;
using velto::test::MastersFixture;

namespace {

using C = frmDCSubConIn::Column;

// The first line's item typed as the user does: a click on the code cell, the code
// and Enter.
void typeFirstCode(frmDCSubConIn& w, const QString& code)
{
    w.msflex->clickCell(0, C::ColCode);
    settle();
    QTest::keyClicks(ed(w), code);
    QTest::keyClick(ed(w), Qt::Key_Return);
}

// The DCs of grndata.h, the screen's store (Receive Only), and a second item owed
// back on each of DC 1 (plates) and DC 2 (shafts).
void setUp(MastersFixture& f)
{
    test::addGrnDcs(f, true);
    f.exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname = 'frmDCSubConIn'");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES "
           "(1, 2.01, NULL, 0, 3, 5, 5), (2, 2.01, NULL, 0, 1, 4, 4)");
}

// Every stored column of the note but its lot's receipt id (a Modify books the lot
// again under a new one), the lines, the balances and the lot's lines.
QStringList everyColumn(MastersFixture& f)
{
    QStringList cols;
    for (const QString& c : f.rows("SELECT name FROM pragma_table_info('DcSubConIncoming')"))
        if (c.compare("tmpStoreAddId", Qt::CaseInsensitive) != 0)
            cols << c;
    return f.rows("SELECT " + cols.join(", ") + " FROM DcSubConIncoming ORDER BY DcId")
           + f.rows("SELECT * FROM DcSubConIncomingSub ORDER BY DcId, SlNo") + test::stored(f)
           + f.rows("SELECT ItemId, Qty, BalQty, Rate FROM StoreAddSub ORDER BY ItemId");
}

} // namespace

class TstFrmDCSubConIn : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }
    void firstNoteTypedAndSaved();
    void listsAndLimitsByScope();
    void lastNoteDeleted();
    void ourDcReminderOnce_data();
    void ourDcReminderOnce();
    void ownQuantityAndUnchangedModify();
    void chosenSourceGoneMeanwhile_data();
    void chosenSourceGoneMeanwhile();
    void clickRefusalsAndPaidNote();
    void searchBrowseAndCancelledLabels();
    void keysAndLabels();
    void printOverSheets_data();
    void printOverSheets();
    void printRefusals();
    void screenshotInMainWindow();
};

void TstFrmDCSubConIn::firstNoteTypedAndSaved()
{
    MastersFixture f;
    setUp(f);
    f.exec("UPDATE DcSubConOutgoing SET cancl = 1 WHERE DcId = 4");  // Heat Treaters holds nothing open
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    QCOMPARE(f.messages.shown().first().text, QString("No records to Display ."));
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtDcID->text(), QString("1"));
    QVERIFY(w.txtDcID->isEnabled());
    QCOMPARE(w.cmbStore->currentText(), QString("Receive Only"));
    QCOMPARE(listed(w.cmbSupp), QStringList({test::masters::PrecisionName}));
    QVERIFY(w.lblMoreDet->isVisible());

    f.messages.clear();
    w.msflex->clickCell(0, C::ColCode);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Please select a Supplier Name ....!!!"));
    choose(w.cmbSupp, test::masters::PrecisionName);
    QCOMPARE(w.cmbPONo->count(), 0);
    QCOMPARE(listed(w.cmbRefDCno), QStringList({"1", "2"}));  // not the cancelled DC 3
    QCOMPARE(listed(w.lstItemName), QStringList({"GR-2", "PL-3", "SH-1"}));

    // The gears' limit leaves out the cancelled DC's 50; with DC 2 chosen it is DC 2's 8.
    typeFirstCode(w, "GR-2");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColName), QString("Gear"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColLeft), QString("18.00"));
    w.lines().hideEditors();
    choose(w.cmbRefDCno, "2");
    QCOMPARE(w.msflex->dataRowCount(), 0);  // the grid is emptied
    QCOMPARE(w.lblCostCntr->text(), f.scalar("SELECT CostCntr FROM CostCenter WHERE Id = 2").toString());
    QCOMPARE(w.dtpRefDcDate->dateTime(), QDateTime(QDate(2026, 6, 2), QTime(9, 0)));
    QCOMPARE(listed(w.lstItemName), QStringList({"GR-2", "SH-1"}));
    typeFirstCode(w, "GR-2");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColLeft), QString("8.00"));
    typeCell(w, 1, C::ColDn, "10");
    f.messages.clear();
    typeCell(w, 1, C::ColRecd, "10");
    QCOMPARE(f.messages.lastText(), QString("Qty should not be greater than 8"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColRecd), QString("8"));
    w.lines().hideEditors();

    // The first note's number is typed, and claimed inside the save.
    w.txtDcID->setText("5");
    w.txtDCNo->setText("P-77");
    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Record Saved ."));
    QCOMPARE(f.rows("SELECT DcId, DcNo, RefDcNo, CostCntrId, tmpStoreId FROM DcSubConIncoming"), QStringList({"5|P-77|2|2|2"}));
    QCOMPARE(test::balances(f), QStringList({"1|10", "2|0", "3|50", "4|30"}));
    QVERIFY(!w.txtDcID->isEnabled());
    QVERIFY(!w.cmbSupp->isEnabled());
    QVERIFY(!w.lblMoreDet->isVisible());
    // Shown, every sub-contractor with a DC outwards is listed.
    QCOMPARE(listed(w.cmbSupp), QStringList({test::masters::HeatTreatName, test::masters::PrecisionName}));
    test::ledgerSound(f);

    click(w.cmdNew);
    QCOMPARE(w.txtDcID->text(), QString("6"));
    QVERIFY(!w.txtDcID->isEnabled());
}

// With a work order: its DCs only, the flag, the order's balance; the reminders of a
// sub-contractor with orders when none is chosen.
void TstFrmDCSubConIn::listsAndLimitsByScope()
{
    MastersFixture f;
    setUp(f);
    const int poId = test::addGrnOrder(f);
    QVERIFY(poId > 0);
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    choose(w.cmbSupp, test::masters::PrecisionName);
    QCOMPARE(listed(w.cmbPONo), QStringList({"1 /26-27"}));
    f.messages.clear();
    w.msflex->clickCell(0, C::ColCode);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Select A Purchase Order from the List!!!"));
    QCOMPARE(w.msflex->dataRowCount(), 0);
    QVERIFY(focusOn(w.cmbRefDCno));
    QCOMPARE(f.messages.lastText(), QString("Confirm by pressing ENTER key, after typing 'YOUR ORDER NO.'(PuchaseOrder) "));

    // Enter in the work-order box picks the order the text begins and goes on to our
    // DC, which then reminds of nothing; Enter there takes the DC typed (its date)
    // and goes on to the transport.
    f.messages.clear();
    typeAndEnter(w.cmbPONo, "1");
    QCOMPARE(w.workOrderId(), poId);
    QCOMPARE(w.dtpPODate->date(), QDate(2026, 6, 10));
    QCOMPARE(listed(w.cmbRefDCno), QStringList({"2"}));
    QCOMPARE(listed(w.lstItemName), QStringList({"GR-2", "SH-1"}));
    QCOMPARE(QApplication::focusWidget(), w.cmbRefDCno);
    QVERIFY(f.messages.shown().isEmpty());
    typeHere("2");
    pressHere(Qt::Key_Return);
    QCOMPARE(w.cmbRefDCno->currentIndex(), 0);
    QCOMPARE(w.dtpRefDcDate->dateTime(), QDateTime(QDate(2026, 6, 2), QTime(9, 0)));
    QCOMPARE(QApplication::focusWidget(), w.txtTransport);
    typeFirstCode(w, "GR-2");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColLeft), QString("8.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColPoBal), QString("13.00"));
    QVERIFY(!w.msflex->cellLimitMark(1, C::ColLeft));
    // An open order: no order balance shown.
    f.exec("UPDATE SubConPO SET IsOpenPO = 1");
    typeCell(w, 1, C::ColCode, "GR-2");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColPoBal), QString());
    w.lines().hideEditors();
    choose(w.cmbPONo, "1 /26-27");
    QCOMPARE(w.lblOpenPO->text(), QString("This is an Open PO."));
}

// The work order or our DC chosen from its list is cancelled (or our DC deleted) on
// another workstation before Save: the refusal names it (not a limit of 0 read
// again within it), nothing is stored, the list is read again without it, the box is
// emptied for another choice and has the focus.
void TstFrmDCSubConIn::chosenSourceGoneMeanwhile_data()
{
    QTest::addColumn<bool>("order");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::newRow("work order cancelled")
        << true << false << "Work order 1 /26-27 has been cancelled on another workstation. Choose the order again."
        << QStringList{"2 /26-27"};
    QTest::newRow("our DC deleted") << false << true
                                    << "DC outwards 2 no longer exists: another workstation may have deleted or changed it. "
                                       "Choose the DC again."
                                    << QStringList{"1"};
    QTest::newRow("our DC cancelled") << false << false
                                      << "DC outwards 2 has been cancelled on another workstation. Choose the DC again."
                                      << QStringList{"1"};
}

void TstFrmDCSubConIn::chosenSourceGoneMeanwhile()
{
    QFETCH(bool, order);
    QFETCH(bool, deleted);
    QFETCH(QString, refusal);
    QFETCH(QStringList, listedAfter);
    MastersFixture f;
    setUp(f);
    int poId = 0;
    if (order) {
        poId = test::addGrnOrder(f);
        SubConPoEntry other = test::validWorkOrder();
        other.poNo = "2 /26-27";
        QVERIFY(poId > 0 && SubConWorkOrders(f.open()).save(other, PoWrite::New, false).ok());
    }
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    choose(w.cmbSupp, test::masters::PrecisionName);
    QComboBox* box = order ? w.cmbPONo : w.cmbRefDCno;
    test::clickEntry(box, order ? "1 /26-27" : "2");
    QCOMPARE(order ? qint64(w.workOrderId()) : w.refDcId(), order ? qint64(poId) : qint64(2));
    typeFirstCode(w, "GR-2");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColLeft), QString("8.00"));
    typeCell(w, 1, C::ColDn, "5");
    typeCell(w, 1, C::ColRecd, "5");
    w.lines().hideEditors();
    QTest::keyClicks(w.txtDCNo, "P-9");
    const QStringList before = test::balances(f);
    QString why;
    if (order)
        QVERIFY2(SubConWorkOrders(f.open()).setCancelled(poId, true, &why), qPrintable(why));
    else if (deleted)
        QCOMPARE(int(SubConDcs(f.open()).remove(2).outcome), int(SubConDcs::DeleteResult::Outcome::Deleted));
    else
        QVERIFY2(SubConDcs(f.open()).setCancelled(2, true, &why), qPrintable(why));

    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.lastText(), refusal);
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.count("DcSubConIncoming") + f.count("DcSubConIncomingSub") + f.count("SubconPOTrack"), 0);
    QCOMPARE(test::balances(f).mid(0, deleted ? 1 : 2), before.mid(0, deleted ? 1 : 2));
    QVERIFY(w.isNewState());
    QCOMPARE(listed(box), listedAfter);
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(w.workOrderId(), 0);
    QCOMPARE(w.refDcId(), qint64(0));
    QCOMPARE(QApplication::focusWidget(), box);
}

// A note of 15 gears from DC 1 (10) and DC 2 (5 of 8). Shown: today's 3 left, black;
// an unchanged Modify keeps every column, though 15 is above the 3 shown (only red
// limits are held on Modify). An edit brings the note's own 15 in: red, 18.
// Our DC entered on a new note of a sub-contractor with live work orders and none
// chosen reminds of the order once, clicked into as tabbed into.
void TstFrmDCSubConIn::ourDcReminderOnce_data()
{
    QTest::addColumn<bool>("clicked");
    QTest::newRow("clicked into") << true;
    QTest::newRow("tabbed into") << false;
}

void TstFrmDCSubConIn::ourDcReminderOnce()
{
    QFETCH(bool, clicked);
    MastersFixture f;
    setUp(f);
    QVERIFY(test::addGrnOrder(f) > 0);
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    choose(w.cmbSupp, test::masters::PrecisionName);
    QCOMPARE(w.cmbPONo->count(), 1);
    if (clicked) {
        f.messages.clear();
        clickOn(w.cmbRefDCno, QPoint(12, w.cmbRefDCno->height() / 2));
    } else {
        QWidget* before = fieldBefore(w.cmbRefDCno);
        QVERIFY(before);
        QVERIFY(focusOn(before));
        f.messages.clear();
        tabOut();
    }
    QCOMPARE(QApplication::focusWidget(), w.cmbRefDCno);
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), QString("Confirm by pressing ENTER key, after typing 'YOUR ORDER NO.'(PuchaseOrder) "));
}

void TstFrmDCSubConIn::ownQuantityAndUnchangedModify()
{
    MastersFixture f;
    setUp(f);
    SubGrnEntry e = test::grnEntry("15");
    e.transport = "Road";
    e.remark = "first\nsecond";
    e.dcDate = QDateTime(QDate(2026, 6, 19), QTime(9, 0, 25));
    QVERIFY(SubConGrns(f.open()).save(e, true).ok());
    const QStringList before = everyColumn(f);
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColLeft), QString("3.00"));
    QVERIFY(!w.msflex->cellLimitMark(1, C::ColLeft));
    QCOMPARE(w.cmbRefDCno->currentText(), QString("1,2"));
    QCOMPARE(w.refDcId(), qint64(0));
    clickAnsweringYes(f, w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(everyColumn(f), before);

    f.messages.clear();
    w.msflex->clickCell(1, C::ColRecd);
    settle();
    ed(w)->selectAll();
    QTest::keyClicks(ed(w), "20");
    QCOMPARE(f.messages.lastText(), QString("Qty should not be greater than 18"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColLeft), QString("18.00"));
    QVERIFY(w.msflex->cellLimitMark(1, C::ColLeft));
    w.lines().hideEditors();
    // A red limit is held on Modify.
    w.msflex->setTextMatrix(1, C::ColRecd, "25");
    f.messages.clear();
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("In Row: 1 , Qty should not be greater than 18"));
    w.msflex->setTextMatrix(1, C::ColRecd, "18");
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(test::balances(f), QStringList({"1|0", "2|0", "3|50", "4|30"}));
    QCOMPARE(f.rows("SELECT Qty, BalQty FROM StoreAddSub"), QStringList({"18|18"}));
    test::ledgerSound(f);

    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdDelete);
    QCOMPARE(f.messages.lastText(), QString("Record Deleted Successfully."));
    QCOMPARE(test::balances(f), QStringList({"1|10", "2|8", "3|50", "4|30"}));
    QCOMPARE(f.count("StoreAdd"), 0);
}

// The last note deleted leaves the screen's header as on a screen opened on a year
// without a note: every box free, today's dates, no cost centre.
void TstFrmDCSubConIn::lastNoteDeleted()
{
    MastersFixture f;
    setUp(f);
    QVERIFY(SubConGrns(f.open()).save(test::grnEntry("4"), true).ok());
    f.exec("UPDATE DcSubConIncoming SET CostCntrId = 1");
    test::ScreenState kept;
    {
        frmDCSubConIn w;
        QVERIFY(showLoaded(w));
        QVERIFY(!w.cmbSupp->isEnabled() && !w.dtpGRNdate->isEnabled());
        QVERIFY(!w.lblCostCntr->text().isEmpty());
        clickAnsweringYes(f, w.cmdDelete);
        QCOMPARE(f.messages.lastText(), QString("Record Deleted Successfully."));
        kept = test::screenState(&w);
    }
    frmDCSubConIn fresh;
    QVERIFY(showLoaded(fresh));
    QCOMPARE(test::stateDifferencesOf(kept, test::screenState(&fresh),
                                      {"cmbSupp", "txtDCNo", "dtpDCDate", "cmbPONo", "dtpPODate", "cmbRefDCno", "dtpRefDcDate",
                                       "dtpGRNdate", "lblCostCntr", "lblMoreDet", "txtTransport", "txtRem"}),
             QStringList());
}

void TstFrmDCSubConIn::clickRefusalsAndPaidNote()
{
    MastersFixture f;
    setUp(f);
    QVERIFY(SubConGrns(f.open()).save(test::grnEntry("4"), true).ok());
    const struct {
        const char* set;
        const char* text;
    } rules[] = {
        {"SCNSubConId = 3", "Modification  not allowed , since Store Credit Note  already raised for this GRN!!!"},
        {"SCNSubConId = 0, InvNo = 'S/1'", "Modification not allowed with this DC, since Invoice is made against this DC!!!"},
        {"InvNo = 'nil', TotVal = 100, Balance = 40",
         "Modification not allowed with this DC, since some Cash Flow has been made in this regard!!!"},
    };
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    for (const auto& r : rules) {
        f.exec(QString("UPDATE DcSubConIncoming SET %1").arg(r.set));
        f.messages.clear();
        w.msflex->clickCell(1, C::ColRecd);
        settle();
        QCOMPARE(f.messages.lastText(), QString(r.text));
        QVERIFY(!w.msflex->isEditorVisible());
        QVERIFY(!w.cmbSupp->isEnabled());
    }
    // Paid: shown with its header locked; Modify and Delete refused with the rule's text.
    click(w.cmdMoveFirst);
    QVERIFY(!w.txtDCNo->isEnabled());
    f.messages.clear();
    click(w.cmdDelete);
    QCOMPARE(f.messages.lastText(), QString("Deletion not allowed with this GRN NO: 1, since some Cash Flow has been made in this Regard!!!"));
    QCOMPARE(f.count("DcSubConIncoming"), 1);
    f.exec("UPDATE DcSubConIncoming SET Balance = 100");
    f.messages.clear();
    w.msflex->clickCell(1, C::ColRecd);
    settle();
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(w.msflex->isEditorVisible());
    QVERIFY(w.cmbSupp->isEnabled());
}

// Two notes: search and wrapping browse; the cancelled DC and order labels.
void TstFrmDCSubConIn::searchBrowseAndCancelledLabels()
{
    MastersFixture f;
    setUp(f);
    const int poId = test::addGrnOrder(f);
    SubConGrns grns(f.open());
    QVERIFY(grns.save(test::grnEntry("4"), true).ok());
    SubGrnEntry o = test::grnEntry("3", "P-2");
    o.orderChosen = true;
    o.poId = poId;
    QVERIFY(grns.save(o, true).ok());
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    QCOMPARE(w.txtDcID->text(), QString("2"));
    click(w.cmdMoveNext);
    QCOMPARE(w.txtDcID->text(), QString("1"));
    click(w.cmdMovePrevious);
    QCOMPARE(w.txtDcID->text(), QString("2"));
    w.txtGO->setText("9");
    f.messages.clear();
    w.lblGO_Click();
    QCOMPARE(f.messages.lastText(), QString(" NO GRN exists with this No."));
    w.txtGO->setText("1");
    w.lblGO_Click();
    QCOMPARE(w.txtDCNo->text(), QString("P-1"));
    QCOMPARE(w.lblPOCancl->text(), QString());
    QVERIFY(w.cmdModify->isEnabled());

    f.exec("UPDATE DcSubConOutgoing SET cancl = 1 WHERE DcId = 2");
    click(w.cmdMoveLast);
    QCOMPARE(w.lblPOCancl->text(), QString("This Outwards DC is cancelled"));
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    f.exec("UPDATE SubConPO SET cancl = 1");
    click(w.cmdMoveLast);
    QCOMPARE(w.lblPOCancl->text(), QString("This Outwards DC and PO are cancelled"));
    f.exec("UPDATE DcSubConOutgoing SET cancl = 0 WHERE DcId = 2");
    click(w.cmdMoveLast);
    QCOMPARE(w.lblPOCancl->text(), QString("This PO is cancelled"));
    QVERIFY(!w.cmdModify->isEnabled());
    click(w.cmdMoveFirst);  // drew on DC 1 only, no order
    QCOMPARE(w.lblPOCancl->text(), QString());
    QVERIFY(w.cmdModify->isEnabled());
}

void TstFrmDCSubConIn::keysAndLabels()
{
    MastersFixture f;
    setUp(f);
    // Another sub-contractor's order of the same number (of last year), saved first: F11 takes it.
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT, POTally, cancl) VALUES (50, 2, '1 /26-27', '10/06/2025', "
           "'2025-06-10 00:00:00', 0, 0)");
    const int poId = test::addGrnOrder(f);
    QVERIFY(poId > 50);
    frmDCSubConIn w;
    w.show();
    QVERIFY(w.load());
    f.messages.clear();
    QString topic;
    int opened = 0;
    handover::dcBalanceHelpOpener() = [&](const QString& t, int party, QWidget*) { topic = t, opened = party; };
    emit w.lblMoreDet->clicked();
    QCOMPARE(f.messages.lastText(), QString("You must select a 'Supplier' from the list... "));
    choose(w.cmbSupp, test::masters::PrecisionName);
    emit w.lblMoreDet->clicked();
    QCOMPARE(f.messages.lastText(), QString("You must select a  'Our Order No.' from the list... "));
    choose(w.cmbPONo, "1 /26-27");
    QCOMPARE(w.workOrderId(), poId);
    emit w.lblMoreDet->clicked();
    QCOMPARE(topic, QString("DCSUBCONINCOMING"));
    QCOMPARE(opened, test::masters::Suppliers::Precision);
    handover::dcBalanceHelpOpener() = nullptr;

    QCOMPARE(test::orderHistoryByF11(w), std::pair(QString("SUBCON"), 50));
    test::unknownOrdersToldByF11(w, f, "9 /26-27");
}

void TstFrmDCSubConIn::printOverSheets_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withOrder");
    QTest::newRow("25 lines at 10") << 25 << true;
    QTest::newRow("exactly 10") << 10 << true;
    QTest::newRow("without an order") << 12 << false;
}

// Line k receives k gears; the order's first gear line is 12.50 less 2.5 %: K is
// 12.1875 and L k times it, exact; K39 runs on over the sheets. Printed unsaved.
void TstFrmDCSubConIn::printOverSheets()
{
    QFETCH(int, count);
    QFETCH(bool, withOrder);
    MastersFixture f;
    setUp(f);
    test::addGrnOrder(f);
    f.exec("UPDATE SubConPOsub SET Rate = 12.5, Discount = 2.5 WHERE SlNo = 1");
    f.exec("UPDATE Misc SET PrintHead = ?", {"VELTO FORGINGS\r\nPlot 4\r\nPune"});
    f.exec("UPDATE PrintInfo SET CurrRows = 10 WHERE PrintTopic = 'GRNsupplier'");
    f.exec("UPDATE Supplier SET SuppAddr = ? WHERE SuppId IN (1, 2)", {"12 Ring Road\r\nHosur"});
    f.exec("UPDATE DcSubConOutgoing SET DcNo = '15 /26-27' WHERE DcId = 2");
    frmDCSubConIn w;
    QVERIFY(showLoaded(w));
    choose(w.cmbSupp, withOrder ? test::masters::PrecisionName : test::masters::HeatTreatName);
    if (withOrder) {
        choose(w.cmbPONo, "1 /26-27");
        choose(w.cmbRefDCno, "15 /26-27");
    }
    w.txtDCNo->setText("P-5");
    w.dtpDCDate->setDateTime(QDateTime(QDate(2026, 6, 14), QTime(10, 0)));
    w.txtTransport->setText("Road");
    w.txtRem->setPlainText("first line\nok\nthird");
    for (int k = 1; k <= count; ++k)
        w.msflex->addRow({QString::number(k), "GR-2", "Gear", QString::number(k), QString::number(k)});
    print::Workbook wb;
    QVERIFY(test::printedUnsaved(w, f, "DcSubConIncoming", wb));
    const int sheets = (count + 9) / 10;
    QCOMPARE(wb.sheetCount(), sheets);
    const Decimal rate = withOrder ? parseNumber("12.1875") : Decimal();
    Decimal running;
    for (int k = 0; k < sheets; ++k) {
        const print::Sheet& page = *wb.sheet(k);
        QCOMPARE(page.text("A3"), QString("VELTO FORGINGS"));
        QCOMPARE(page.text("B11"), withOrder ? test::masters::PrecisionName : test::masters::HeatTreatName);
        QCOMPARE(page.text("B13"), QString("Hosur"));
        QCOMPARE(page.text("I10"), QString("1"));
        QCOMPARE(page.text("I11"), QString("15/06/2026"));
        QCOMPARE(page.text("I14"), QString("P-5"));
        QCOMPARE(page.text("L14"), QString("14/06/2026"));
        QCOMPARE(page.text("I13"), withOrder ? QString("1 /26-27") : QString());
        QCOMPARE(page.text("M14"), withOrder ? QString("15 /26-27 Dt. 02/06/2026") : QString());
        QCOMPARE(page.text("J12"), withOrder ? f.scalar("SELECT CostCntr FROM CostCenter WHERE Id = 2").toString() : QString());
        QCOMPARE(page.text("I16"), QString("Road"));
        QCOMPARE(page.text("A44"), QString("first line  hird"));
        QCOMPARE(page.text("A52"), sheets > 1 ? QString("Page %1 of %2").arg(k + 1).arg(sheets) : QString());
        const int lines = std::min(10, count - k * 10);
        for (int j = 0; j < lines; ++j) {
            const int n = k * 10 + j + 1;
            QCOMPARE(page.text(19 + j, 1), QString::number(n));
            QCOMPARE(page.text(19 + j, 2), QString("GR-2 Gear"));
            QCOMPARE(page.text(19 + j, 6), QString("Nos"));
            QCOMPARE(page.text(19 + j, 11), withOrder ? QString("12.1875") : QString());
            QCOMPARE(Decimal::fromDouble(page.value(19 + j, 12).toDouble()), rate * Decimal(n));
            running += rate * Decimal(n);
        }
        QCOMPARE(Decimal::fromDouble(page.value("K39").toDouble()), running);
    }
    if (count == 25) {
        print::PageRenderer pages(wb);
        QCOMPARE(pages.pageCount(), 3);
        // Our DC with its date, and the work order, print whole.
        QCOMPARE(test::printedCellCut(pages, wb, 0, 14, 13), QString());
        QCOMPARE(test::printedCellCut(pages, wb, 0, 13, 9), QString());
        test::savePrintPdf(pages, "grnsupplier.pdf");
        test::savePrintPage(pages, 0, 96, "grnsupplier_page1.png");
    }
}

void TstFrmDCSubConIn::printRefusals()
{
    MastersFixture f;
    setUp(f);
    QVERIFY(SubConGrns(f.open()).save(test::grnEntry("4"), true).ok());
    frmDCSubConIn w;
    QVERIFY(w.load());
    PreviewRecorder previews;
    for (const char* rows : {"21", "0"}) {
        const QString told = test::printToldAfter(w, f, QString("UPDATE PrintInfo SET CurrRows = %1 WHERE PrintTopic = 'GRNsupplier'").arg(rows));
        QVERIFY2(told.contains("GRNsupplier"), qPrintable(told));
    }
    QVERIFY(test::printToldAfter(w, f, "DELETE FROM PrintInfo WHERE PrintTopic = 'GRNsupplier'").contains("GRNsupplier"));
    QCOMPARE(previews.shown.size(), 0);
    // A new note: Yes saves instead of printing; without lines there is nothing to print.
    f.exec("INSERT INTO PrintInfo (PrintTopic, CurrRows) VALUES ('GRNsupplier', 10)");
    test::emptyNewPrintsNothing(w, f);
    QCOMPARE(previews.shown.size(), 0);
}

void TstFrmDCSubConIn::screenshotInMainWindow()
{
    MastersFixture f;
    setUp(f);
    const int poId = test::addGrnOrder(f);
    SubGrnEntry e = test::grnEntry("8");
    e.orderChosen = true;
    e.poId = poId;
    test::roadTransport(e);
    e.remark = "Plating done";
    e.lines.append({"SH-1", "2", "2", ""});
    QVERIFY(SubConGrns(f.open()).save(e, true).ok());
    QVERIFY(test::screenshotInMainWindow(f, "mnuDcSubConIn", "frmdcsubconin.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmDCSubConIn*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 2);
    }));
}

QTEST_MAIN(TstFrmDCSubConIn)
#include "tst_frmdcsubconin.moc"
