// The sub-contract store credit note screen driven as a user drives it: the goods
// received notes it offers, one loaded with its details and lines, another source
// store emptying the grid, the quantity limits (a GRN saved without stock linked
// held to what was received), the save checks (another number
// typed over the note whose lines are shown, the GRN shown deleted meanwhile), a note saved,
// refused on Modify, Delete and a click while invoiced, deleted and its note offered
// again; the screen inside the main window.
#include "core/ui/flexgrid.h"
#include "grndata.h"
#include "rightsclicks.h"
#include "subcontract/screens/frmdcsubconstorecrnote.h"
#include "notesource.h"
#include "screendriving.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

namespace {

using C = frmDcSubConStoreCrNote::Col;

void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
void settle() { QCoreApplication::processEvents(); }

void choose(QComboBox* box, const QString& text) { test::pickEntry(box, text); }

void typeCell(frmDcSubConStoreCrNote& w, int row, int col, const QString& text)
{
    settle();  // a header field's pending focus would close the editor under the keys
    w.lines().placeEditor(row, col);
    w.msflex->editor()->selectAll();
    QTest::keyClicks(w.msflex->editor(), text);
}

// GRN 1 of 15 gears into Receive Only with its provisional lot; GRN 2 invoiced (not
// offered); the note's default destination Main.
void setUp(MastersFixture& f)
{
    test::addGrnDcs(f, true);
    f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmDcSubConStoreCrNote'");
    SubConGrns grns(f.open());
    QVERIFY(grns.save(test::grnEntry("15"), true).ok());
    QVERIFY(grns.save(test::grnEntry("1", "P-2"), true).ok());
    f.exec("UPDATE DcSubConIncoming SET InvNo = 'B-9' WHERE DcId = 2");
}

QString stockIn(MastersFixture& f, int store)
{
    return f.scalar("SELECT COALESCE(SUM(s.BalQty), 0) FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id WHERE a.StoreId = ? "
                    "AND s.ItemId = 2",
                    {store})
        .toString();
}

} // namespace

class TstFrmDcSubConStoreCrNote : public QObject {
    Q_OBJECT
private slots:
    void noteEnteredSavedAndDeleted();
    void unchangedModifyKeepsEveryColumn();
    void unlinkedGrnsNoteModified();
    void numberTypedOverTheLoadedNote();
    void loadedGrnDeletedMeanwhile();
    void printerStoresAndHeadings();
    void rights_data();
    void rights();
    void screenshotInMainWindow();
};

void TstFrmDcSubConStoreCrNote::noteEnteredSavedAndDeleted()
{
    MastersFixture f;
    setUp(f);
    frmDcSubConStoreCrNote w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(f.messages.shown().first().text, QString("No records to Display"));
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtId->text(), QString("1"));
    QCOMPARE(w.cmbSubConGRNId->count(), 1);
    QCOMPARE(w.cmbSubConGRNId->itemText(0), QString("1"));
    QCOMPARE(w.cmbDestStore->currentText(), QString("Main"));

    f.messages.clear();
    w.msflex->clickCell(0, C::ColAccp);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Select the SubContract - GRN No. from the list !!!"));
    // A GRN with an invoice is not taken, even typed.
    w.cmbSubConGRNId->setEditText("2");
    w.LoadGrnIntoScn();
    QCOMPARE(w.msflex->dataRowCount(), 0);
    QVERIFY(f.messages.lastText().startsWith("No: 2 has a Store Credit Note"));

    w.cmbSubConGRNId->setEditText("1");
    w.LoadGrnIntoScn();
    QCOMPARE(w.lblPurchGRNDetail->text(),
             QString("GRN Date: 20/06/2026 11:00 AM\nSubContractor: Precision Platers\n DC No.: P-1\n DC Date: 19/06/2026 09:00 AM"));
    QCOMPARE(w.cmbSourceStore->currentText(), QString("Receive Only"));
    QCOMPARE(w.msflex->dataRowCount(), 1);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColDn), QString("15.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColRecd), QString("15.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStk), QString("16.00"));  // with GRN 2's gear in the store
    // Another source store empties the grid; the GRN picked again sets its store back.
    choose(w.cmbSourceStore, "Main");
    QCOMPARE(w.msflex->dataRowCount(), 0);
    w.LoadGrnIntoScn();
    QCOMPARE(w.cmbSourceStore->currentText(), QString("Receive Only"));
    QCOMPARE(w.msflex->dataRowCount(), 1);

    w.msflex->clickCell(1, C::ColRecd);  // left of Qty Accp.: lands on it
    settle();
    QVERIFY(w.msflex->isEditorVisible() && w.msflex->Col() == C::ColAccp);
    typeCell(w, 1, C::ColAccp, "12");
    typeCell(w, 1, C::ColRej, "5");
    QCOMPARE(f.messages.lastText(), QString("(Accepted Qty + Rejected Qty) should not be greater than 16.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColRej), QString("4"));
    typeCell(w, 1, C::ColRej, "3");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColToStock), QString("12"));
    w.lines().hideEditors();

    choose(w.cmbDestStore, "Receive Only");
    f.messages.clear();
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Both Stores should not be the same ... "));
    choose(w.cmbDestStore, "Main");
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Record Saved"));
    QCOMPARE(f.rows("SELECT SCNSubConId, StoreId FROM DcSubConIncoming WHERE DcId = 1"), QStringList({"1|1"}));
    QCOMPARE(f.rows("SELECT AccpQty, RejQty FROM DcSubConIncomingSub WHERE DcId = 1"), QStringList({"12|3"}));
    QCOMPARE(stockIn(f, 1), QString("12"));
    QCOMPARE(stockIn(f, 2), QString("1"));
    test::ledgerSound(f);

    // Invoiced: Modify, Delete and a click on the grid refused.
    f.exec("UPDATE DcSubConIncoming SET InvNo = 'B-1' WHERE DcId = 1");
    f.messages.clear();
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Modification not allowed with this SCN No: 1, since Invoice is already Made!!!"));
    click(w.cmdDelete);
    QCOMPARE(f.messages.lastText(), QString("Deletion not allowed with this SCN No: 1, since Invoice is already Made!!!"));
    w.msflex->clickCell(1, C::ColAccp);
    settle();
    QCOMPARE(f.messages.lastText(), QString("Modification / Deletion  not allowed with this SCN No: 1, since Invoice is already Made!!!"));
    QVERIFY(!w.msflex->isEditorVisible());

    f.exec("UPDATE DcSubConIncoming SET InvNo = NULL WHERE DcId = 1");
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdDelete);
    QVERIFY(f.messages.contains("Record Deleted Successfully."));
    // The last note deleted: a new one, as the screen opens on a year without one.
    QCOMPARE(f.messages.lastText(), QString("No records to Display"));
    QVERIFY(w.isNewState());
    QCOMPARE(f.rows("SELECT SCNSubConId, StoreId FROM DcSubConIncoming WHERE DcId = 1"), QStringList({"0|0"}));
    QCOMPARE(stockIn(f, 2), QString("16"));
    test::ledgerSound(f);
    w.txtGO->setText("1");
    f.messages.clear();
    w.lblGO_Click();
    QCOMPARE(f.messages.lastText(), QString(" NO 'Store Credit Note - SubContract' exists with this No."));
    click(w.cmdNew);
    QCOMPARE(w.txtId->text(), QString("2"));  // a deleted note's number is not given again
    QCOMPARE(w.cmbSubConGRNId->count(), 1);
}

// GRN 1's note: 13 accepted (12 to stock), 2 rejected with a remark, by QC.
void saveNote(MastersFixture& f)
{
    SourceCreditNoteData d;
    d.sourceId = 1;
    d.date = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
    d.destStoreId = 1;
    d.prepBy = "QC";
    d.remark = "checked";
    d.lines = {{1, Quantity(13), Quantity(2), "plating marks", Quantity(12)}};
    QVERIFY(SourceCreditNotes(f.open(), subContractCreditNote()).save(test::asShown(f.open(), subContractCreditNote(), d), true, 0).ok());
}

void TstFrmDcSubConStoreCrNote::unchangedModifyKeepsEveryColumn()
{
    MastersFixture f;
    setUp(f);
    saveNote(f);
    // The postings are made again under new ids; everything else stays as it was.
    auto stored = [&] {
        return f.rows("SELECT DcId, GRNDate, SuppId, DcNo, SCNSubConId, SCNSubConDate, PrepBy, RemAny, StoreId, InvNo, TotVal "
                      "FROM DcSubConIncoming ORDER BY DcId")
               + f.rows("SELECT * FROM DcSubConIncomingSub ORDER BY DcId, SlNo")
               + f.rows("SELECT a.StoreId, s.ItemId, s.Qty, s.BalQty, s.Rate FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id "
                        "ORDER BY a.StoreId, s.ItemId, s.Qty");
    };
    const QStringList before = stored();
    frmDcSubConStoreCrNote w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QVERIFY(!w.isNewState());
    QCOMPARE(w.msflex->TextMatrix(1, C::ColToStock), QString("12"));
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(stored(), before);
    test::ledgerSound(f);
}

// GRN 1 of 15 gears saved with the stock switch off has no provisional lot, and its
// receiving store holds no gears: its note (10 accepted) is changed to 14 and saved,
// the received 15 still the limit of what is typed. Nothing is issued; Main gets 14.
void TstFrmDcSubConStoreCrNote::unlinkedGrnsNoteModified()
{
    MastersFixture f;
    test::addGrnDcs(f, false);
    f.exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmDcSubConStoreCrNote'");
    QVERIFY(SubConGrns(f.open()).save(test::grnEntry("15"), true).ok());
    SourceCreditNoteData d;
    d.sourceId = 1;
    d.date = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
    d.destStoreId = 1;
    d.lines = {{1, Quantity(10), Quantity(0), "", Quantity(10)}};
    QVERIFY(SourceCreditNotes(f.open(), subContractCreditNote()).save(test::asShown(f.open(), subContractCreditNote(), d), true, 0).ok());
    frmDcSubConStoreCrNote w;
    QVERIFY(test::drive::showLoaded(w));
    QCOMPARE(w.txtId->text(), QString("1"));
    f.messages.clear();
    typeCell(w, 1, C::ColAccp, "16");
    QCOMPARE(f.messages.lastText(), QString("(Accepted Qty + Rejected Qty) should not be greater than 15.00"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColAccp), QString("15"));
    f.messages.clear();
    typeCell(w, 1, C::ColAccp, "14");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColStk), QString("0.00"));
    QVERIFY(f.messages.shown().isEmpty());
    w.lines().hideEditors();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdModify);
    QCOMPARE(f.messages.lastText(), QString("Record Modified."));
    QCOMPARE(f.rows("SELECT AccpQty, RejQty FROM DcSubConIncomingSub WHERE DcId = 1"), QStringList({"14|0"}));
    QCOMPARE(f.count("StoreIss"), 0);
    QCOMPARE(stockIn(f, 1), QString("14"));
    test::ledgerSound(f);
}

// The printer button is there and prints nothing: a note being entered is neither
// asked about nor saved. The goods are issued from any store, added to one that may
// receive.
// GRN 2 (one gear) picked and its line accepted; another workstation then saves GRN 3,
// also of one gear, which the list read at New does not offer; its number typed over
// GRN 2's in the box is never loaded. Save holds the note to the GRN whose lines the
// clerk saw, and asks for the GRN to be chosen from the list: nothing is stored on
// either GRN (GRN 3's lines alike would otherwise take the figures typed for GRN 2).
void TstFrmDcSubConStoreCrNote::numberTypedOverTheLoadedNote()
{
    MastersFixture f;
    setUp(f);
    f.exec("UPDATE DcSubConIncoming SET InvNo = NULL WHERE DcId = 2");
    frmDcSubConStoreCrNote w;
    QVERIFY(test::drive::showLoaded(w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    test::clickEntry(w.cmbSubConGRNId, "2");
    QCOMPARE(w.msflex->dataRowCount(), 1);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColRecd), QString("1.00"));
    typeCell(w, 1, C::ColAccp, "1");
    w.lines().hideEditors();
    QVERIFY(SubConGrns(f.open()).save(test::grnEntry("1", "P-3"), true).ok());
    QVERIFY(test::drive::focusOn(w.cmbSubConGRNId));
    w.cmbSubConGRNId->lineEdit()->selectAll();
    test::drive::typeHere("3");

    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("Select the SubContract - GRN No. from the list !!!"));
    QCOMPARE(f.rows("SELECT DcId, SCNSubConId, StoreId FROM DcSubConIncoming ORDER BY DcId"),
             QStringList({"1|0|0", "2|0|0", "3|0|0"}));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColAccp), QString("1"));
    QCOMPARE(QApplication::focusWidget(), w.cmbSubConGRNId);
}

// GRN 1 picked and its line accepted; another workstation deletes GRN 1. Save hands
// the GRN shown to the save, which names it gone (not "Not a Valid GRN Number"):
// nothing is stored, the GRNs still free are listed again (GRN 2), and the box,
// emptied with the grid, has the focus for another choice.
void TstFrmDcSubConStoreCrNote::loadedGrnDeletedMeanwhile()
{
    MastersFixture f;
    setUp(f);
    f.exec("UPDATE DcSubConIncoming SET InvNo = NULL WHERE DcId = 2");
    frmDcSubConStoreCrNote w;
    QVERIFY(test::drive::showLoaded(w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    test::clickEntry(w.cmbSubConGRNId, "1");
    typeCell(w, 1, C::ColAccp, "12");
    w.lines().hideEditors();
    QVERIFY(SubConGrns(f.open()).remove(1).ok());

    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    click(w.cmdSave);
    QCOMPARE(f.messages.lastText(), QString("SubContract GRN No: 1 has been deleted meanwhile on another workstation; nothing was saved."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.rows("SELECT DcId, SCNSubConId, StoreId FROM DcSubConIncoming ORDER BY DcId"), QStringList({"2|0|0"}));
    QCOMPARE(test::drive::listed(w.cmbSubConGRNId), QStringList({"2"}));
    QCOMPARE(w.cmbSubConGRNId->currentText(), QString());
    QCOMPARE(w.msflex->dataRowCount(), 0);
    QCOMPARE(QApplication::focusWidget(), w.cmbSubConGRNId);
}

void TstFrmDcSubConStoreCrNote::printerStoresAndHeadings()
{
    MastersFixture f;
    setUp(f);
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (3, 'Dispatch', 0, 1)");
    frmDcSubConStoreCrNote w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(test::drive::listed(w.cmbSourceStore), QStringList({"Main", "Receive Only", "Dispatch"}));
    QCOMPARE(test::drive::listed(w.cmbDestStore), QStringList({"Main", "Receive Only"}));
    QCOMPARE(test::drive::headings(w), QStringList({"Sl.No", "Item Code / Part No.", "Item Name", "Qty D.N", "Qty Recd.", "Qty Accp.", "Qty Rej.",
                                    "Remarks", "Qty.To Stock", "Stk. Qty"}));

    w.cmbSubConGRNId->setEditText("1");
    w.LoadGrnIntoScn();
    typeCell(w, 1, C::ColAccp, "12");
    w.lines().hideEditors();
    test::drive::printerDoesNothing(f, w);
    QCOMPARE(f.count("DcSubConIncoming", "SCNSubConId <> 0"), 0);
}

void TstFrmDcSubConStoreCrNote::rights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("remove");
    QTest::newRow("3: new notes only") << 3 << true << false << false;
    QTest::newRow("7: no delete") << 7 << true << true << false;
    QTest::newRow("12: everything") << 12 << true << true << true;
}

void TstFrmDcSubConStoreCrNote::rights()
{
    QFETCH(int, rights);
    QFETCH(bool, add);
    QFETCH(bool, modify);
    QFETCH(bool, remove);
    MastersFixture f;
    setUp(f);
    saveNote(f);
    f.exec("UPDATE UserRights SET mnuDcSubConStoreCrNote = ?", {rights});
    frmDcSubConStoreCrNote w;
    w.resize(1200, 760);
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(w.cmdNew->isEnabled(), add);
    QCOMPARE(w.cmdModify->isEnabled(), modify);
    QCOMPARE(w.cmdDelete->isEnabled(), remove);
    // The handlers check the rights themselves, whatever the buttons show.
    test::clickAgainstRights(f, w.cmdModify, [&w] { w.cmdModify_Click(); }, w.cmdDelete, [&w] { w.cmdDelete_Click(); }, modify,
                             remove);
    QCOMPARE(f.rows("SELECT SCNSubConId FROM DcSubConIncoming WHERE DcId = 1"), QStringList({"1"}));
}

void TstFrmDcSubConStoreCrNote::screenshotInMainWindow()
{
    MastersFixture f;
    setUp(f);
    SourceCreditNoteData d;
    d.sourceId = 1;
    d.date = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
    d.destStoreId = 1;
    d.prepBy = "QC";
    d.lines = {{1, Quantity(13), Quantity(2), "plating marks", Quantity(13)}};
    QVERIFY(SourceCreditNotes(f.open(), subContractCreditNote()).save(test::asShown(f.open(), subContractCreditNote(), d), true, 0).ok());
    QVERIFY(test::screenshotInMainWindow(f, "mnuDcSubConStoreCrNote", "frmdcsubconstorecrnote.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmDcSubConStoreCrNote*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 1);
    }));
}

QTEST_MAIN(TstFrmDcSubConStoreCrNote)
#include "tst_frmdcsubconstorecrnote.moc"
