// The return note screen driven as a user drives it: "Qty. Left" with and without a
// chosen work order, the cut of a typed quantity, default particulars, the hidden
// Rej.Qty column, the keys, a save drawing from the chosen work order; the chosen
// work order deleted or cancelled meanwhile, the box entered again or not; a shown
// note's own quantity added back in red; an unchanged Modify; the popup's hand-over;
// the store change; the screen inside the main window.
#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "production/returnnotes.h"
#include "production/screens/frmprodnworeturn.h"
#include "productiondata.h"
#include "returnnotedata.h"
#include "screenstate.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace velto;
using velto::test::Fixture;

namespace {

using C = frmProdnWOReturn::Column;

using velto::test::drive::click;
using velto::test::drive::ed;
using velto::test::drive::focusOn;
using velto::test::drive::key;
using velto::test::drive::pressHere;
void type(frmProdnWOReturn& w, const QString& text) { QTest::keyClicks(ed(w), text); }
void settle() { QCoreApplication::processEvents(); }

void typeCell(frmProdnWOReturn& w, int row, int col, const QString& text)
{
    w.lines().placeEditor(row, col);
    ed(w)->selectAll();
    type(w, text);
}

// Work orders 3 (IW-3, PLANT) and 5 (IW-5, OLD) expecting back 4 and 8 NUT; the
// screen's store SECOND.
void setUp(Fixture& f)
{
    test::addProductionMasters(f, true);
    f.exec("UPDATE StoreMAP SET StoreId = 2 WHERE frmname = 'frmProdnWOReturn'");
    test::addNutWorkOrders(f, {{3, "IW-3", "2026-06-01 10:30:00", 1, 4}, {5, "IW-5", "2026-06-05 00:00:00", 2, 8}});
}

// A note of 5 NUT drawn from work order 5, leaving 3 open there.
int savedNote(Fixture& f)
{
    ReturnNoteEntry e = test::nutReturn("5", 2);
    e.costCentre = "OLD";
    return test::saveReturn(f, e);
}

bool red(frmProdnWOReturn& w, int row)
{
    return w.msflex->cellBold(row, C::ColQtyLeft) && w.msflex->cellForeColor(row, C::ColQtyLeft) == Qt::red;
}

} // namespace

class TstFrmProdnWOReturn : public QObject {
    Q_OBJECT
private slots:
    void init() { session().ItemEditMethod = 0; }
    void newNoteTypedAndSaved();
    void shownNoteAddsItsOwnQuantity();
    void shownNoteLimitsFollowTheLineNotTheStore();
    void workOrdersHeldByTheirId();
    void noteOverWhatWasOpenModifiedUnchanged();
    void shownNoteMovedToAnotherWorkOrder();
    void storeChangeAndPopup();
    void workOrderChangedMeanwhileRefused();
    void workOrderGoneMeanwhile_data();
    void workOrderGoneMeanwhile();
    void savedNoteOnWorkOrderCancelledLater();
    void workOrdersReadOnceOnEntry_data();
    void workOrdersReadOnceOnEntry();
    void screenshotInMainWindow();
    void lastNoteDeleted();
};

void TstFrmProdnWOReturn::newNoteTypedAndSaved()
{
    Fixture f;
    setUp(f);
    f.exec("UPDATE ProdnIWOiss SET DcDateT = '2026-06-05 14:45:00' WHERE DcId = 5");
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(f.messages.shown().first().text, QString("No records to Display ."));
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtDcID->text(), QString("1"));
    QCOMPARE(w.txtDCNo->text(), QString("1"));
    QCOMPARE(w.cmbStore->currentText(), QString("SECOND"));
    QCOMPARE(w.cmbRefDCno->count(), 2);
    QVERIFY(w.lblMoreDet->isVisibleTo(&w));

    // Without a work order "Qty. Left" spans both; default particulars from the item.
    w.msflex->clickCell(0, C::ColCode);
    settle();
    QVERIFY(w.msflex->isEditorVisible());
    type(w, "NUT");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColParticulars), QString("NUT  Hex nut M8"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyLeft), QString("12.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColRejQty), QString("0.00"));
    QCOMPARE(w.msflex->ColWidth(C::ColRejQty), 0);

    // Typing a work order's number (any case) picks it: the grid empties, its cost
    // centre and date show, and "Qty. Left" follows it.
    w.cmbRefDCno->setEditText("iw-5");
    settle();
    QCOMPARE(w.chosenWorkOrder(), qint64(5));
    QCOMPARE(w.msflex->dataRowCount(), 0);
    QCOMPARE(w.lblCostCntr->text(), QString("OLD"));
    QCOMPARE(w.dtpRefDcDate->dateTime(), QDateTime(QDate(2026, 6, 5), QTime(14, 45)));
    w.msflex->clickCell(0, C::ColCode);
    settle();
    type(w, "NUT");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyLeft), QString("8.00"));
    w.lines().placeEditor(1, C::ColQty);
    f.messages.clear();
    type(w, "12");
    QCOMPARE(f.messages.lastText(), QString("Qty should not be greater than 8"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQty), QString("8"));
    // Rej.Qty is out of the keys' reach: Enter on Qty goes to Remarks.
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->Col(), int(C::ColRemarks));
    // Down on a line with Qty 0 adds nothing; a complete line gets a new one, which
    // Up drops again while empty.
    typeCell(w, 1, C::ColQty, "0");
    key(w, Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    typeCell(w, 1, C::ColQty, "6");
    key(w, Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    key(w, Qt::Key_Up);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    w.cmbFromWhom->setEditText("Press shop");

    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QString("Record Saved ."));
    QCOMPARE(f.rows("SELECT DcNo, FromWhom, RefDcNo, RefDcDate, RefDcDateT, CostCntrId, tmpStoreId FROM ProdnIWORet"),
             QStringList{"1|Press shop|iw-5|05/06/2026 02:45 PM|2026-06-05 14:45:00|2|2"});
    QCOMPARE(f.rows("SELECT ItemId, Qty, RejQty, UpdateTrack FROM ProdnIWOretSub"), QStringList{"2|6|0|5,6"});
    QCOMPARE(f.rows("SELECT BalQty FROM ProdnIWOissSub ORDER BY DcId"), (QStringList{"4", "2"}));
    QCOMPARE(test::stockOf(f, 2, 2), 6.0);
    test::ledgerSound(f);

    // Search: the latest note of a number, or the message that there is none.
    f.messages.clear();
    w.txtGO->setText("9");
    w.lblGO_Click();
    QCOMPARE(f.messages.lastText(), QString(" NO Record(Material Returns) exists with this No."));
    QTest::keyClick(w.txtDCNo, Qt::Key_F1);
    QCOMPARE(f.messages.shown().size(), 1);
}

// Saved 5 against work order 5, which has 3 open: once the line is edited, "Qty. Left"
// shows 8 in red bold and a typed 9 becomes 8. An unchanged Modify keeps every column.
void TstFrmProdnWOReturn::shownNoteAddsItsOwnQuantity()
{
    Fixture f;
    setUp(f);
    const int id = savedNote(f);
    QVERIFY(id > 0);
    const QString HeaderColumns = "SELECT DcId, DcNo, DcDate, DcDateT, FromWhom, RefDcNo, RefDcDate, RefDcDateT, DcRem, CostCntrId, "
                                  "tmpStoreId, NoOfItems, SCNProdId FROM ProdnIWORet";
    const QStringList before = f.rows(HeaderColumns);
    const QStringList linesBefore = f.rows("SELECT DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, UpdateTrack, RejQty FROM ProdnIWOretSub");
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(w.shownKey(), id);
    QCOMPARE(w.cmbRefDCno->currentText(), QString("IW-5"));
    QCOMPARE(w.chosenWorkOrder(), qint64(5));
    QVERIFY(!w.lblMoreDet->isVisibleTo(&w));
    QVERIFY(!w.txtDCNo->isEnabled());
    QCOMPARE(w.msflex->TextMatrix(1, C::ColParticulars), QString("Nut finished"));

    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    // Everything but the receipt's id, which Modify books again.
    QCOMPARE(f.rows(HeaderColumns), before);
    QCOMPARE(f.rows("SELECT DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, UpdateTrack, RejQty FROM ProdnIWOretSub"), linesBefore);
    QCOMPARE(w.shownKey(), id);

    w.msflex->clickCell(1, C::ColQty);
    settle();
    QVERIFY(w.txtDCNo->isEnabled());
    f.messages.clear();
    typeCell(w, 1, C::ColQty, "9");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyLeft), QString("8.00"));
    QVERIFY(red(w, 1));
    QCOMPARE(f.messages.lastText(), QString("Qty should not be greater than 8"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQty), QString("8"));
    test::ledgerSound(f);
}

// Before any edit "Qty. Left" is what the work order still has open (3); a line
// edited adds the note's own 5, whatever store the note is then given.
void TstFrmProdnWOReturn::shownNoteLimitsFollowTheLineNotTheStore()
{
    Fixture f;
    setUp(f);
    QVERIFY(savedNote(f) > 0);
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyLeft), QString("3.00"));
    QVERIFY(!red(w, 1));

    w.cmbStore->setCurrentIndex(w.cmbStore->findText("MAIN"));
    settle();
    QCOMPARE(w.msflex->dataRowCount(), 0);
    w.msflex->clickCell(0, C::ColCode);
    settle();
    type(w, "NUT");
    key(w, Qt::Key_Return);
    f.messages.clear();
    typeCell(w, 1, C::ColQty, "5");
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQty), QString("5"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyLeft), QString("8.00"));
    QVERIFY(red(w, 1));
}

// Work orders 3 and 5 both numbered IW-5 (typed in two financial years): a note
// that drew on 5 stays with 5 when shown, and its unchanged Modify draws from 5.
void TstFrmProdnWOReturn::workOrdersHeldByTheirId()
{
    Fixture f;
    setUp(f);
    f.exec("UPDATE ProdnIWOiss SET DcNo = 'IW-5', DcDateT = '2025-06-01 10:30:00' WHERE DcId = 3");
    QVERIFY(savedNote(f) > 0);
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(w.cmbRefDCno->currentText(), QString("IW-5"));
    QCOMPARE(w.chosenWorkOrder(), qint64(5));
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.rows("SELECT BalQty FROM ProdnIWOissSub ORDER BY DcId"), (QStringList{"4", "3"}));
    QCOMPARE(f.rows("SELECT UpdateTrack FROM ProdnIWOretSub"), QStringList{"5,5"});
}

// A note of 10 saved while another workstation left only 7 open (trace 3,7) is
// modified with only its remarks changed.
void TstFrmProdnWOReturn::noteOverWhatWasOpenModifiedUnchanged()
{
    Fixture f;
    setUp(f);
    f.exec("UPDATE ProdnIWOissSub SET Qty = 10, BalQty = 7 WHERE DcId = 3");
    // Drawn from work order 3, as the screen showed it when the note was saved.
    ReturnNoteEntry e = test::nutReturn("10");
    e.workOrderId = 3;
    e.refText = "IW-3";
    e.refDate = QDateTime(QDate(2026, 6, 1), QTime(10, 30));
    e.fromWhom.clear();
    e.lines[0].checkedLeft = parseNumber("10");
    const DocOutcome saved = ReturnNotes(f.open()).save(e, true, true);
    QVERIFY2(saved.ok(), qPrintable(saved.text));
    QCOMPARE(f.rows("SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), QStringList{"3,7|10"});

    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(w.chosenWorkOrder(), qint64(3));
    w.txtRem->setPlainText("Counted again");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.rows("SELECT DcRem FROM ProdnIWORet"), QStringList{"Counted again"});
    QCOMPARE(f.rows("SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), QStringList{"3,7|10"});
    test::ledgerSound(f);
}

// A note of 5 drawn from work order 5 is moved onto work order 3, which has 4
// open: the line entered again may return those 4 and no more, since the note drew
// nothing from work order 3 that it could give back.
void TstFrmProdnWOReturn::shownNoteMovedToAnotherWorkOrder()
{
    Fixture f;
    setUp(f);
    QVERIFY(savedNote(f) > 0);
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    w.msflex->clickCell(1, C::ColQty);
    settle();
    QVERIFY(w.cmbRefDCno->isEnabled());
    QVERIFY(focusOn(w.cmbRefDCno));
    w.cmbRefDCno->setCurrentIndex(w.cmbRefDCno->findText("IW-3"));
    pressHere(Qt::Key_Return);
    settle();
    QCOMPARE(w.chosenWorkOrder(), qint64(3));
    QCOMPARE(w.msflex->dataRowCount(), 0);
    QCOMPARE(QApplication::focusWidget(), w.cmbFromWhom);  // Enter picks and moves on
    w.msflex->clickCell(0, C::ColCode);
    settle();
    type(w, "NUT");
    key(w, Qt::Key_Return);
    f.messages.clear();
    typeCell(w, 1, C::ColQty, "7");
    QCOMPARE(f.messages.lastText(), QString("Qty should not be greater than 4"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQty), QString("4"));

    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified ."));
    QCOMPARE(f.rows("SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), QStringList{"3,4|4"});
    QCOMPARE(f.rows("SELECT BalQty FROM ProdnIWOissSub ORDER BY DcId"), (QStringList{"0", "8"}));
    QCOMPARE(test::stockOf(f, 2, 2), 4.0);
    test::ledgerSound(f);
}

void TstFrmProdnWOReturn::storeChangeAndPopup()
{
    Fixture f;
    setUp(f);
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    w.msflex->clickCell(0, C::ColCode);
    settle();
    type(w, "NUT");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    w.cmbStore->setCurrentIndex(w.cmbStore->findText("MAIN"));
    settle();
    QCOMPARE(w.msflex->dataRowCount(), 0);

    QString table;
    int party = -1;
    handover::dcBalanceHelpOpener() = [&](const QString& t, int p, QWidget*) {
        table = t;
        party = p;
    };
    w.lblMoreDet_Click();
    handover::dcBalanceHelpOpener() = nullptr;
    QCOMPARE(table, QString("ProdnIWOret"));
    QCOMPARE(party, 0);
    QCOMPARE(session().CallerDocTable, QString("ProdnIWOret"));
}

// Work order 5 chosen, then moved into the previous financial year at another
// workstation before Save: the save refuses naming it, writes nothing, and the
// work order box has the focus to choose it again.
void TstFrmProdnWOReturn::workOrderChangedMeanwhileRefused()
{
    Fixture f;
    setUp(f);
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(w.load());
    settle();
    w.cmbRefDCno->setEditText("IW-5");
    settle();
    QCOMPARE(w.lblCostCntr->text(), QString("OLD"));
    w.msflex->clickCell(0, C::ColCode);
    settle();
    type(w, "NUT");
    key(w, Qt::Key_Return);
    typeCell(w, 1, C::ColQty, "5");
    w.cmbFromWhom->setEditText("Press shop");

    f.exec("UPDATE ProdnIWOiss SET DcDateT = '2026-03-20 00:00:00' WHERE DcId = 5");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(), ReturnNotes::workOrderGoneText("IW-5"));
    QCOMPARE(f.count("ProdnIWORet") + f.count("ProdnIWOretSub"), 0);
    QCOMPARE(f.rows("SELECT BalQty FROM ProdnIWOissSub ORDER BY DcId"), (QStringList{"4", "8"}));
    QVERIFY(w.cmbRefDCno->hasFocus());
}

// Work order 5 picked from the list and a line typed; another workstation deletes it,
// or cancels it (F10), and the clerk may come back into the work-order box (which reads
// the open work orders again) before Save. The note is held to the work order picked,
// not to what the list read again offers: Save is refused naming it, nothing is
// stored or drawn (IW-3 could cover the line), the list is read again without it, the
// box and its cost centre are emptied for another choice, and the box has the focus.
void TstFrmProdnWOReturn::workOrderGoneMeanwhile_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("boxEnteredAgain");
    QTest::newRow("deleted, box entered again") << false << true;
    QTest::newRow("cancelled, box entered again") << true << true;
    QTest::newRow("cancelled") << true << false;
}

void TstFrmProdnWOReturn::workOrderGoneMeanwhile()
{
    using velto::test::drive::clickGridCell;
    using velto::test::drive::clickOn;
    QFETCH(bool, cancelled);
    QFETCH(bool, boxEnteredAgain);
    Fixture f;
    setUp(f);
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    test::clickEntry(w.cmbRefDCno, "IW-5");
    QCOMPARE(w.chosenWorkOrder(), qint64(5));
    QCOMPARE(w.lblCostCntr->text(), QString("OLD"));
    clickGridCell(w, 0, C::ColCode);
    settle();
    type(w, "NUT");
    key(w, Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColQtyLeft), QString("8.00"));
    typeCell(w, 1, C::ColQty, "3");
    w.lines().hideEditors();
    QString why;
    if (cancelled) {
        QVERIFY2(InternalWorkOrders(f.open()).setCancelled(5, true, &why), qPrintable(why));
    } else {
        const auto r = InternalWorkOrders(f.open()).remove(5);
        QVERIFY2(r.outcome == InternalWorkOrders::DeleteResult::Outcome::Deleted, qPrintable(r.message));
    }
    if (boxEnteredAgain) {
        clickOn(w.cmbRefDCno, QPoint(12, w.cmbRefDCno->height() / 2));
        QCOMPARE(velto::test::drive::listed(w.cmbRefDCno), QStringList({"IW-3"}));
        QCOMPARE(w.cmbRefDCno->currentText(), QString("IW-5"));
    }
    const QStringList balances = f.rows("SELECT DcId, BalQty FROM ProdnIWOissSub ORDER BY DcId");

    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(),
             cancelled ? QString("Internal Work Order IW-5 has been cancelled on another workstation. Choose the work order again.")
                       : ReturnNotes::workOrderGoneText("IW-5"));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.count("ProdnIWORet") + f.count("ProdnIWOretSub"), 0);
    QCOMPARE(f.rows("SELECT DcId, BalQty FROM ProdnIWOissSub ORDER BY DcId"), balances);
    QVERIFY(w.isNewState());
    QCOMPARE(velto::test::drive::listed(w.cmbRefDCno), QStringList({"IW-3"}));
    QCOMPARE(w.cmbRefDCno->currentText(), QString());
    QCOMPARE(w.chosenWorkOrder(), qint64(0));
    QCOMPARE(w.lblCostCntr->text(), QString());
    QCOMPARE(QApplication::focusWidget(), w.cmbRefDCno);
}

// A note saved on work order 5, which is cancelled afterwards, stays as it was: shown
// with its reference and the notice, Modify and Delete off, and a Modify made all the
// same (another caller) refused naming the cancelled work order.
void TstFrmProdnWOReturn::savedNoteOnWorkOrderCancelledLater()
{
    Fixture f;
    setUp(f);
    const int id = savedNote(f);
    QString why;
    QVERIFY2(InternalWorkOrders(f.open()).setCancelled(5, true, &why), qPrintable(why));
    const QStringList stored = f.rows("SELECT * FROM ProdnIWORet") + f.rows("SELECT * FROM ProdnIWOretSub");
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(w.shownKey(), id);
    QCOMPARE(w.cmbRefDCno->currentText(), QString("IW-5"));
    QCOMPARE(w.chosenWorkOrder(), qint64(5));
    QCOMPARE(w.lblDCCancl->text(), QString("This Internal WO is cancelled"));
    QVERIFY(!w.cmdModify->isEnabled() && !w.cmdDelete->isEnabled());
    ReturnNoteEntry e = w.entry();
    const DocOutcome o = ReturnNotes(f.open()).save(e, false, false);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, QString("Internal Work Order IW-5 has been cancelled on another workstation. Choose the work order again."));
    QCOMPARE(f.rows("SELECT * FROM ProdnIWORet") + f.rows("SELECT * FROM ProdnIWOretSub"), stored);
}

void TstFrmProdnWOReturn::screenshotInMainWindow()
{
    Fixture f;
    setUp(f);
    savedNote(f);
    for (const QSize size : {QSize(1024, 700), QSize(1600, 1000)})
        QVERIFY(test::screenshotInMainWindow(
            f, "mnuIWOret", QString("frmprodnworeturn_%1.png").arg(size.width()),
            [](QWidget* screen) {
                auto* w = qobject_cast<frmProdnWOReturn*>(screen);
                QVERIFY(w);
                QCOMPARE(w->msflex->dataRowCount(), 1);
                auto* title = w->findChild<QLabel*>("lblGridCaption");
                QVERIFY(title && title->isVisible());
                QCOMPARE(title->text(), QString("Incoming Items"));
                QCOMPARE(w->dtpRefDcDate->text(), QString("05/06/2026 12:00 AM"));
            },
            size));
}

// On a new note the work orders are read again as the user enters their box, once
// per entry, clicked into as tabbed into: the list is filled with the two orders once.
// The last note deleted leaves the screen's header as on a screen opened on a year
// without a note: every box free, today's dates, no cost centre.
void TstFrmProdnWOReturn::lastNoteDeleted()
{
    Fixture f;
    setUp(f);
    QVERIFY(savedNote(f) > 0);
    test::ScreenState kept;
    {
        frmProdnWOReturn w;
        QVERIFY(test::drive::showLoaded(w));
        QVERIFY(!w.cmbRefDCno->isEnabled());
        QCOMPARE(w.lblCostCntr->text(), QString("OLD"));
        f.messages.clear();
        f.messages.answer(MsgAnswer::Yes);
        click(w.cmdDelete);
        QCOMPARE(f.messages.lastText(), QString("Record Deleted Successfully."));
        kept = test::screenState(&w);
    }
    frmProdnWOReturn fresh;
    QVERIFY(test::drive::showLoaded(fresh));
    QCOMPARE(test::stateDifferencesOf(kept, test::screenState(&fresh),
                                      {"dtpDCDate", "cmbRefDCno", "dtpRefDcDate", "lblCostCntr", "lblDCCancl", "lblMoreDet",
                                       "cmbFromWhom", "txtRem"}),
             QStringList());
}

void TstFrmProdnWOReturn::workOrdersReadOnceOnEntry_data()
{
    QTest::addColumn<bool>("clicked");
    QTest::newRow("clicked into") << true;
    QTest::newRow("tabbed into") << false;
}

void TstFrmProdnWOReturn::workOrdersReadOnceOnEntry()
{
    using velto::test::drive::clickOn;
    using velto::test::drive::fieldBefore;
    QFETCH(bool, clicked);
    Fixture f;
    setUp(f);
    frmProdnWOReturn w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QVERIFY(w.isNewState());
    if (!clicked) {
        QWidget* before = fieldBefore(w.cmbRefDCno);
        QVERIFY(before);
        QVERIFY(focusOn(before));
    }
    int listed = 0;
    connect(w.cmbRefDCno->model(), &QAbstractItemModel::rowsInserted, &w,
            [&listed](const QModelIndex&, int first, int last) { listed += last - first + 1; });
    if (clicked)
        clickOn(w.cmbRefDCno, QPoint(12, w.cmbRefDCno->height() / 2));
    else
        velto::test::drive::tabOut();
    QCOMPARE(QApplication::focusWidget(), w.cmbRefDCno);
    QCOMPARE(listed, 2);
    QCOMPARE(w.cmbRefDCno->count(), 2);
}

QTEST_MAIN(TstFrmProdnWOReturn)
#include "tst_frmprodnworeturn.moc"
