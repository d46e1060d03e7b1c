// The inter-store transfer screen driven as a user drives it: a transfer typed and
// saved, modified with its own quantity added back to the source's limit, moved to
// another source, deleted; an issue short of stock refused naming the line, also
// when another workstation takes the stock while the question is open; a transfer
// whose destination lots were drawn refuses the grid, Modify and Delete; the screen
// inside the main window.
#include "stockscreens.h"
#include "testsupport.h"

#include "core/ui/flexgrid.h"
#include "stock/issuenote.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"
#include "stock/screens/frmstoreintertrans.h"
#include "stock/transfer.h"
#include "inventoryyear.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::stock;
using velto::test::Fixture;
using velto::test::checkLedger;
using velto::test::choose;
using velto::test::stockOf;

namespace {

// Column positions shared by clickCell, TextMatrix and addRow, so they have to follow the screen's
// own column order. TextMatrix counts the first data line as row 1.
enum { ColSl = 0, ColCode = 1, ColName = 2, ColQty = 3, ColStock = 4 };

// Types into the grid editor that is open at that moment, so the caller must open a code cell
// first, by clickCell or by pressing Return at the end of the line before.
void typeLine(frmStoreInterTrans& w, const QString& code, const QString& qty)
{
    test::typeCodeAndQty(w.msflex->editor(), code, qty);
}

// A transfer of this number from MAIN to SECOND on 02/06/2026 at 9:00.
TransferData transfer(int number, const QList<DocLine>& lines)
{
    TransferData t;
    t.istNo = number;
    t.date = QDateTime(QDate(2026, 6, 2), QTime(9, 0));
    t.sourceStoreId = 1;
    t.destStoreId = 2;
    // The preparer and the cost centre keep their defaults; screenshot fills both in on the copy
    // it gets back.
    t.lines = lines;
    return t;
}

// Whether the transfer was written through its domain class.
bool stored(QSqlDatabase db, const TransferData& t)
{
    TransferWrite write(t);
    // True with key 0 asks for a new document. Just the yes or no is passed on, so a test that
    // needs the refusal text has to call saveDocument itself.
    return saveDocument(db, write, true, 0).ok();
}

} // namespace

// QtTest runs init and cleanup around each test and each data row, so no test sees the stock
// another one moved. QObject has to stay the first base class, as moc requires it.
class TestFrmStoreInterTrans : public QObject, test::InventoryYear {
    Q_OBJECT

    std::unique_ptr<frmStoreInterTrans> open() { return test::openScreen<frmStoreInterTrans>(1000, 640, "the transfer did not open"); }

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        startYear();
        f->exec("UPDATE Item SET Rate = 9 WHERE ItemId = 1");  // the source lot is valued at 9
        // These receipts set the limits the tests run into: MAIN holds 15 BOLT and 20 NUT, and
        // SECOND gets 6 BOLT and no NUT from the next one.
        test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "15"), test::lineOf(2, "NUT", "20")}, "90");
        test::receiveStock(db, 2, {test::lineOf(1, "BOLT", "6")}, "91");
        // Changed after the receipts on purpose: with the lots at 9 and the master at 2.5, the
        // rate a transfer writes shows which of the two it was taken from.
        f->exec("UPDATE Item SET Rate = 2.5 WHERE ItemId = 1");
    }
    void cleanup() { endYear(); }

    // One transfer goes through save, two modifies and delete, each step starting from the stock
    // the last one left. BOLT in MAIN and SECOND runs 15/6, 5/16, 0/21, 18/3 and back to 15/6,
    // always 21 together.
    void transferSavedModifiedAndDeleted()
    {
        auto w = open();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("No records to Display"));
        QCOMPARE(w->txtId->text(), QStringLiteral("1"));
        QCOMPARE(w->txtISTno->text(), QStringLiteral("1"));
        QCOMPARE(w->cmbSourceStore->currentText(), QStringLiteral("MAIN"));
        // findText gives -1 for a text that is not in the list: QC HOLD is not offered as a
        // source, nor DISPATCH as a destination.
        QCOMPARE(w->cmbSourceStore->findText(QStringLiteral("QC HOLD")), -1);
        QCOMPARE(w->cmbDestStore->findText(QStringLiteral("DISPATCH")), -1);
        choose(w->cmbDestStore, QStringLiteral("SECOND"));
        w->txtPrepared->setText(QStringLiteral("Ravi"));

        // On a grid without lines the click goes to row 0, yet the line typed there becomes row 1.
        w->msflex->clickCell(0, ColCode);
        typeLine(*w, QStringLiteral("BOLT"), QStringLiteral("10"));
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("15.00"));
        f->messages.clear();
        // The answer is queued before the click because the question is asked and answered inside
        // cmdSave_Click.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved"));
        // stockOf takes the item, then the store. MAIN falls from 15 to 5 and SECOND rises from 6
        // to 16.
        QCOMPARE(stockOf(db, 1, 1), parseNumber("5"));
        QCOMPARE(stockOf(db, 1, 2), parseNumber("16"));
        // The new lot takes the master's 2.5, not the 9 of the lot drawn.
        QCOMPARE(f->scalar("SELECT Rate FROM StoreAddSub WHERE Id = (SELECT StoreAddId FROM StoreInterTrans)").toDouble(), 2.5);
        QCOMPARE(f->scalar("SELECT Rate FROM StoreInterTransSub").toDouble(), 2.5);
        // The name typed as preparer is what the stock issue behind the transfer records as its
        // receiver.
        QCOMPARE(f->scalar("SELECT ToWhom FROM StoreIss").toString(), QStringLiteral("Ravi"));
        checkLedger(db);

        // On Modify the transfer's own 10 is added back: the source now holds 5.
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("15.00"));
        // The mark goes with a limit that includes the transfer's own quantity; it is absent
        // further down, where the plain stock of another store is the limit.
        QVERIFY(w->msflex->cellLimitMark(1, ColStock));
        w->msflex->clickCell(1, ColQty);
        // 15 is exactly the limit, 5 on hand plus the transfer's own 10. Measured against the 5
        // alone it would be too much.
        QTest::keyClicks(w->msflex->editor(), QStringLiteral("15"));
        QCOMPARE(w->msflex->TextMatrix(1, ColQty), QStringLiteral("15"));  // taken without a word
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
        // MAIN: 5 + 10 back - 15 = 0. SECOND: 16 - 10 + 15 = 21.
        QCOMPARE(stockOf(db, 1, 1), Decimal());
        QCOMPARE(stockOf(db, 1, 2), parseNumber("21"));
        checkLedger(db);

        // Another source store: the grid empties and that store's plain stock limits.
        choose(w->cmbSourceStore, QStringLiteral("SECOND"));
        // The destination has to move as well, since a transfer with the same store on both sides
        // is refused.
        choose(w->cmbDestStore, QStringLiteral("MAIN"));
        QVERIFY(!w->msflex->hasDataRows());
        w->msflex->clickCell(0, ColCode);
        typeLine(*w, QStringLiteral("BOLT"), QStringLiteral("3"));
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("21.00"));
        QVERIFY(!w->msflex->cellLimitMark(1, ColStock));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        // The whole old issue went back to MAIN, the old receipt left SECOND.
        QCOMPARE(stockOf(db, 1, 1), parseNumber("18"));
        // SECOND: 21 less the old receipt of 15 less the 3 now sent leaves 3. MAIN: 0 plus the 15
        // returned plus those 3 makes 18.
        QCOMPARE(stockOf(db, 1, 2), parseNumber("3"));
        checkLedger(db);

        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(stockOf(db, 1, 1), parseNumber("15"));
        QCOMPARE(stockOf(db, 1, 2), parseNumber("6"));
        QCOMPARE(f->count("StoreInterTrans"), 0);
        checkLedger(db);
        // The deleted number is offered again.
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->txtISTno->text(), QStringLiteral("1"));
    }

    // Each row gives a destination and a NUT quantity for a transfer out of MAIN, which the screen
    // preselects. Messages are compared whole, so the trailing blank and the line feed count.
    void refusals_data()
    {
        QTest::addColumn<QString>("dest");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::newRow("same stores") << "MAIN" << "1" << "Both Stores should not be the same ... ";
        QTest::newRow("more than the source holds") << "SECOND" << "20.5"
                                                    << "In Row: 1 , Qty should not be greater than 20\nItem NUT: the source store holds 20.";
    }
    void refusals()
    {
        QFETCH(QString, dest);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        auto w = open();
        choose(w->cmbDestStore, dest);
        // addRow fills the line without the cell editor, so the refusal has to come from
        // cmdSave_Click itself.
        w->msflex->addRow({QStringLiteral("1"), QStringLiteral("NUT"), QStringLiteral("Hex nut M8"), qty});
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());  // before any question
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count("StoreInterTrans"), 0);
        // The stock issue is counted too: a refused transfer may not leave half of its posting
        // behind.
        QCOMPARE(f->count("StoreIss"), 0);
    }

    // The 18 NUT fit the 20 on hand when typed. While the save question is open another connection
    // issues 5, so the save must measure the stock again and refuse with 15, or SECOND would
    // receive goods MAIN no longer has.
    void shortIssueWhileAskingIsNeverReceived()
    {
        auto w = open();
        choose(w->cmbDestStore, QStringLiteral("SECOND"));
        w->msflex->clickCell(0, ColCode);
        typeLine(*w, QStringLiteral("NUT"), QStringLiteral("18"));
        // Return after the quantity opens the next line, which typeLine needs.
        QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
        // This line is fully covered by the 15 BOLT in MAIN, so the test also shows that one short
        // line stops the whole transfer.
        typeLine(*w, QStringLiteral("BOLT"), QStringLiteral("4"));
        f->messages.answer(MsgAnswer::Yes);
        // Must exist before the click and outlive it, because the lambda runs while the question
        // is shown.
        test::WhileAsking other(f->messages, [this] {
            QSqlDatabase db2 = f->open();
            QVERIFY(test::issueStock(db2, 1, {test::lineOf(1, "NUT", "5")}, QStringLiteral("5"),
                                      QDateTime(QDate(2026, 6, 1), QTime(8, 0))));
        });
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(other.acted());
        // No question may be shown inside an open transaction; a lock held while the user thinks
        // could keep other workstations waiting.
        QCOMPARE(other.shownInTransaction, 0);
        QCOMPARE(f->messages.lastText(), transferLimitText(1, QStringLiteral("NUT"), parseNumber("15")));
        QCOMPARE(f->count("StoreInterTrans"), 0);
        QCOMPARE(stockOf(db, 2, 2), Decimal());  // nothing received at the destination
        QCOMPARE(stockOf(db, 1, 2), parseNumber("6"));
        checkLedger(db);
    }

    // 8 NUT reach SECOND and 1 of them is issued there. From then on the transfer can't be undone
    // whole, so the grid, Modify and Delete each refuse with a text of their own.
    void drawnDestinationFreezesTheTransfer()
    {
        QVERIFY(stored(db, transfer(4, {test::lineOf(1, "NUT", "8")})));
        QVERIFY(test::issueStock(db, 2, {test::lineOf(1, "NUT", "1")}, QStringLiteral("1"),
                                  QDateTime(QDate(2026, 6, 3), QTime(9, 0))));

        auto w = open();
        QCOMPARE(w->txtISTno->text(), QStringLiteral("4"));
        QVERIFY(!w->txtISTno->isEnabled());
        f->messages.clear();
        w->msflex->clickCell(1, ColQty);
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("Modification/Deletion is not Allowed, Since Some material has been issued  after Transfer of Stock"));
        QVERIFY(!w->msflex->isEditorVisible());
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), TransferDrawnModifyText);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), TransferDrawnDeleteText);
        QCOMPARE(f->count("StoreInterTrans"), 1);
        // 8 received less 1 issued: the refused attempts moved nothing.
        QCOMPARE(stockOf(db, 2, 2), parseNumber("7"));
        checkLedger(db);
    }

    void searchByNumber()
    {
        TransferData t = transfer(7, {test::lineOf(1, "NUT", "1")});
        QVERIFY(stored(db, t));
        // The same data is stored again under number 8; the 20 NUT in MAIN cover both transfers of
        // 1.
        t.istNo = 8;
        QVERIFY(stored(db, t));
        auto w = open();
        QCOMPARE(w->txtISTno->text(), QStringLiteral("8"));
        w->txtGO->setText(QStringLiteral("7"));
        QTest::keyClick(w->txtGO, Qt::Key_Return);
        QCOMPARE(w->txtISTno->text(), QStringLiteral("7"));
        w->txtGO->setText(QStringLiteral("70"));
        // The same search as Return in the box. A number that is not found leaves the transfer on
        // display as it was.
        w->lblGO_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral(" NO Inter-Store Transfer exists with this No."));
        QCOMPARE(w->txtISTno->text(), QStringLiteral("7"));
        w->cmdMoveNext_Click();  // the browse position never moved: from the last to the first
        QCOMPARE(w->txtISTno->text(), QStringLiteral("7"));
    }

    void screenshot()
    {
        TransferData t = transfer(1, {test::lineOf(1, "BOLT", "10"), test::lineOf(2, "NUT", "12.5")});
        t.prepBy = QStringLiteral("Ravi");
        t.costCentreId = 1;
        // Stored before the main window opens, since the screen shows the last transfer when it is
        // opened.
        QVERIFY(stored(db, t));
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuStoreInterTrans"), QStringLiteral("frmStoreInterTrans.png")));
    }
};

QTEST_MAIN(TestFrmStoreInterTrans)
#include "tst_frmstoreintertrans.moc"
