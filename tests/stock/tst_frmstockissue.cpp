// The material issue note screen driven as a user drives it: a note typed on the
// grid, saved, modified with its own quantity added back to the limit, and deleted,
// the ledger's invariants holding after each; the refusals before the question and
// the one from inside the save when another workstation took the stock; the grid's
// keys; F9; the print over three pages cell by cell and as a PDF; the screen inside
// the main window.
#include "stockscreens.h"
#include "testsupport.h"

#include "core/platform/recordset.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "stock/issuenote.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"
#include "stock/screens/frmstockissue.h"
#include "inventoryyear.h"
#include "printcheck.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::stock;
using velto::test::Fixture;
using velto::test::checkLedger;
using velto::test::stockOf;

namespace {

// Grid columns by position. Data rows count from 1, so the tests' clicks on row 0 fall on no line.
// Where the grid's current column is compared, the value is cast with int(), because QCOMPARE
// wants both sides to be of one type.
enum { ColSl = 0, ColCode = 1, ColName = 2, ColQty = 3, ColRem = 4, ColStock = 5 };

// The editor is asked from the grid at each call and not kept, so keys go to whichever cell the
// grid is editing at that moment. A test has to put the grid on a cell first, usually with
// clickCell.
QLineEdit* ed(frmStockIssue& w) { return w.msflex->editor(); }
void key(frmStockIssue& w, Qt::Key k) { QTest::keyClick(ed(w), k); }
void type(frmStockIssue& w, const QString& text) { QTest::keyClicks(ed(w), text); }

// Opens the screen at a fixed size. The fixture argument is not read; asking for it means a Screen
// can't be written without a fixture at hand.
struct Screen : test::ShownScreen<frmStockIssue> {
    explicit Screen(Fixture&) : ShownScreen(1100, 720, "the issue note did not open") {}
};

} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, once per row
// where a slot has a matching _data function. So no test may lean on stock or notes left by
// another. QObject has to stay the first base, as moc requires it.
class TestFrmStockIssue : public QObject, test::InventoryYear {
    Q_OBJECT

private slots:
    // The opening stock that the figures below rest on: store 1 (MAIN) holds 7 BOLT (item 1) and
    // 40 NUT (item 2). Changing a quantity here changes the expected limits and balances in many
    // tests.
    void init()
    {
        session().ItemEditMethod = 0;
        startYear();
        // BOLT comes in by two receipts, 3 and then 4, so an issue of more than 4 can't be met
        // from one of them alone.
        test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "3"), test::lineOf(2, "NUT", "40")}, "90");
        test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "4")}, "91");
    }
    void cleanup() { endYear(); }

    // One note through its whole life. BOLT in the store goes 7, 4.5 after the save, 0 after the
    // change and 7 again after the delete; NUT goes 40, 38.5 and back to 40. The steps build on
    // each other, so their order matters.
    void noteTypedSavedModifiedAndDeleted()
    {
        Screen w(*f);
        // An empty table: told, and a new note with the proposals.
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("No records to Display"));
        QVERIFY(w->isNewState());
        QCOMPARE(w->txtID->text(), QStringLiteral("1"));
        QCOMPARE(w->txtIssueNo->text(), QStringLiteral("1"));
        QCOMPARE(w->cmbStore->currentText(), QStringLiteral("MAIN"));  // the screen's store of StoreMAP
        QVERIFY(w->lblAddAssmbly->isVisible());
        // Stores that cannot issue are not offered; open cost centres only on New.
        QCOMPARE(w->cmbStore->findText(QStringLiteral("QC HOLD")), -1);
        QVERIFY(w->cmbStore->findText(QStringLiteral("DISPATCH")) >= 0);
        QCOMPARE(w->cmbCostCntr->count(), 1);
        // Both boxes take typed text. The receiver is stored as the text itself, while PLANT has
        // to be matched to its cost centre, as the row saved below holds the id 1.
        w->cmbToWhom->setEditText(QStringLiteral("Press shop"));
        w->cmbCostCntr->setEditText(QStringLiteral("PLANT"));

        // A click on the empty grid starts line 1 on its code.
        w->msflex->clickCell(0, ColCode);
        QCOMPARE(w->msflex->dataRowCount(), 1);
        QCOMPARE(w->msflex->Col(), int(ColCode));
        // Two small letters are enough: the list opens with NUT as its current entry, though the
        // code is in capitals.
        type(*w, QStringLiteral("nu"));
        QVERIFY(w->lstItemName->isVisible());
        QCOMPARE(w->lstItemName->currentItem()->text(), QStringLiteral("NUT"));
        key(*w, Qt::Key_Return);  // takes the list's code and fills the name
        QCOMPARE(w->msflex->TextMatrix(1, ColCode), QStringLiteral("NUT"));
        QCOMPARE(w->msflex->TextMatrix(1, ColName), QStringLiteral("Hex nut M8"));
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("40.00"));
        QVERIFY(w->lblUnitGuide->isVisible());
        QCOMPARE(w->lblUnitGuide->text(), QStringLiteral("ITEM : NUT    UOM :  NOS"));
        key(*w, Qt::Key_Return);  // name taken, on to the quantity
        QCOMPARE(w->msflex->Col(), int(ColQty));
        // Of the keys a, 1, point, 5, point, 0 the a and the second point are dropped, which
        // leaves 1.50 in the cell.
        type(*w, QStringLiteral("a1.5.0"));  // letters and a second point are dropped
        QCOMPARE(w->msflex->TextMatrix(1, ColQty), QStringLiteral("1.50"));
        key(*w, Qt::Key_Return);
        QCOMPARE(w->msflex->Col(), int(ColRem));
        type(*w, QStringLiteral("for die"));
        key(*w, Qt::Key_Return);  // a complete line: a new numbered line
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QCOMPARE(w->msflex->TextMatrix(2, ColSl), QStringLiteral("2"));
        // The stock appears as soon as the code is complete, before Enter: 3 + 4 from the two
        // receipts gives 7.00.
        type(*w, QStringLiteral("BOLT"));
        QCOMPARE(w->msflex->TextMatrix(2, ColStock), QStringLiteral("7.00"));
        key(*w, Qt::Key_Down);  // an incomplete last line appends nothing
        QCOMPARE(w->msflex->dataRowCount(), 2);
        // Two Enters lead from the code over the name to the quantity.
        key(*w, Qt::Key_Return);
        key(*w, Qt::Key_Return);
        type(*w, QStringLiteral("2.5"));
        // Cleared here so that the text read next can only come from the Enter that leaves the
        // quantity.
        f->messages.clear();
        key(*w, Qt::Key_Return);  // 7 in stock is below BOLT's re-order level of 50
        QCOMPARE(f->messages.lastText(), QStringLiteral(" Re-order Level is reached for this item - BOLT\n\nMinimum Quantity is 50"));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Exclamation);
        // The re-order message is a notice and not a refusal: the quantity stands, and this Enter
        // on the remark completes the line and opens a third.
        key(*w, Qt::Key_Return);
        QCOMPARE(w->msflex->dataRowCount(), 3);
        key(*w, Qt::Key_Up);  // leaving the blank last line removes it
        QCOMPARE(w->msflex->dataRowCount(), 2);

        f->messages.clear();
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        f->messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are You Sure To Save?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved"));
        QCOMPARE(f->count("MatlIssNote"), 1);
        QCOMPARE(f->scalar("SELECT ToWhom FROM MatlIssNote").toString(), QStringLiteral("Press shop"));
        QCOMPARE(f->scalar("SELECT CostCntrId FROM MatlIssNote").toInt(), 1);
        QCOMPARE(f->scalar("SELECT NoOfItems FROM MatlIssNote").toInt(), 2);
        // The blank after "die" belongs to the expected text: the remark was typed without it, but
        // the stored column is compared with it.
        QCOMPARE(f->scalar("SELECT DcRowRem FROM MatlIssNoteSub WHERE SlNo = 1").toString(), QStringLiteral("for die "));
        // 7 - 2.5 leaves 4.5 BOLT, and 40 - 1.5 leaves 38.5 NUT.
        QCOMPARE(stockOf(db, 1, 1), parseNumber("4.5"));
        QCOMPARE(stockOf(db, 2, 1), parseNumber("38.5"));
        checkLedger(db);
        // The saved note is shown; number and date stay closed until New.
        QVERIFY(!w->isNewState());
        QVERIFY(!w->txtIssueNo->isEnabled());
        QVERIFY(w->cmdModify->isEnabled() && w->cmdDelete->isEnabled() && !w->cmdSave->isEnabled());
        QVERIFY(!w->lblAddAssmbly->isVisible());
        // The limit of a saved line adds back the note's own quantity, in red bold.
        QCOMPARE(w->msflex->dataRowCount(), 2);
        // The store now holds 4.5 BOLT and this note 2.5, so the limit shown for its line is again
        // 7.00.
        QCOMPARE(w->msflex->TextMatrix(2, ColQty), QStringLiteral("2.50"));
        QCOMPARE(w->msflex->TextMatrix(2, ColStock), QStringLiteral("7.00"));
        QVERIFY(w->msflex->cellLimitMark(2, ColStock));

        // Modify: up to the store's 4.5 plus the note's own 2.5.
        f->messages.clear();
        // 8 is above the limit of 7, so the message comes and the cell is set to the limit itself.
        // It reads 7 and not 7.00, as it is still being edited.
        test::typeOverCell(*w, 2, ColQty, QStringLiteral("8"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Qty should not be greater than 7"));
        QCOMPARE(w->msflex->TextMatrix(2, ColQty), QStringLiteral("7"));
        f->messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdModify, Qt::LeftButton);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified ."));
        // The old 2.5 goes back before the new 7 is taken: 4.5 + 2.5 - 7 = 0. Taking 7 from the
        // 4.5 alone would fail.
        QCOMPARE(stockOf(db, 1, 1), Decimal());
        // The change must not leave a second issue entry beside the first one.
        QCOMPARE(f->count("StoreIss"), 1);
        checkLedger(db);

        // Delete gives every lot back.
        f->messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Deleted Successfully."));
        QCOMPARE(f->count("MatlIssNote"), 0);
        QCOMPARE(f->count("StoreIss"), 0);
        QCOMPARE(stockOf(db, 1, 1), parseNumber("7"));
        QCOMPARE(stockOf(db, 2, 1), parseNumber("40"));
        checkLedger(db);
    }

    // Guards the limit when nothing was changed. Measured against the 2 left in the store, the
    // note's own 8 would be refused; measured against 2 + 8 = 10 it passes.
    void unchangedNoteSavesAgain()
    {
        // A note that took 8 of the store's 10 shows the 2 left plus its own 8.
        test::receiveStock(db, 2, {test::lineOf(1, "NUT", "10")}, "92");
        // The note is written without the screen, so that the screen opens on a note it did not
        // make itself.
        QVERIFY(test::issueStock(db, 2, {test::lineOf(1, "NUT", "8")}, QStringLiteral("1"),
                                  QDateTime(QDate(2026, 6, 10), QTime(9, 0))));
        Screen w(*f);
        QCOMPARE(w->cmbStore->currentText(), QStringLiteral("SECOND"));
        QCOMPARE(w->msflex->TextMatrix(1, ColQty), QStringLiteral("8.00"));
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("10.00"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        checkLedger(db);
        // Another store empties the grid; its lines show that store's plain stock.
        w->cmbStore->setCurrentIndex(w->cmbStore->findText(QStringLiteral("MAIN")));
        // The lines were chosen against the old store's stock, so none of them may stay when the
        // store changes.
        QVERIFY(!w->msflex->hasDataRows());
        w->msflex->clickCell(0, ColCode);
        type(*w, QStringLiteral("NUT"));
        // MAIN still has its 40 NUT, as both the receipt and the issue above were in store 2. No
        // quantity of the note is added for this store, so the limit mark is off too.
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("40.00"));
        QVERIFY(!w->msflex->cellLimitMark(1, ColStock));
    }

    // One refusal per row. The codes and quantities are parallel lists, so entry i of both makes
    // grid line i + 1; empty lists leave the grid without a line. The messages are compared whole,
    // double and trailing blanks included.
    void refusalsBeforeTheQuestion_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("qtys");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << "" << QStringList{"NUT"} << QStringList{"1"} << "Enter the ISSUE Number...";
        QTest::newRow("no line") << "5" << QStringList{} << QStringList{}
                                 << "Please Enter the ItemName/Item details by clicking the grid heading...";
        // NUT stands at positions 0 and 2 of the list, which are grid rows 1 and 3, the rows named
        // in the message.
        QTest::newRow("same item twice") << "5" << QStringList{"NUT", "BOLT", "NUT"} << QStringList{"1", "1", "1"}
                                         << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  3";
        // The name filled in for this line is that of a real item, so only the code can be the
        // reason for the refusal.
        QTest::newRow("unknown code") << "5" << QStringList{"NUTS"} << QStringList{"1"} << "Part No. does not exist ... ";
        QTest::newRow("quantity 0") << "5" << QStringList{"NUT"} << QStringList{"0"} << "Enter the Valid Qty  ";
        QTest::newRow("number taken this year") << "1 /26-27" << QStringList{"NUT"} << QStringList{"1"}
                                                << " A Record with same Issue NO. already exists ...";
    }
    void refusalsBeforeTheQuestion()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, qtys);
        QFETCH(QString, message);
        // This note serves two purposes: its number is the one already taken in the last data row,
        // and the screen derives its next proposal from it.
        QVERIFY(test::issueStock(db, 1, {test::lineOf(1, "NUT", "1")}, QStringLiteral("1 /26-27"),
                                  QDateTime(QDate(2026, 5, 10), QTime(9, 0))));
        Screen w(*f);
        QVERIFY(w->cmdNew_Click());
        // The proposal counts up the leading figure and keeps the rest: "1 /26-27" gives "2
        // /26-27".
        QCOMPARE(w->txtIssueNo->text(), QStringLiteral("2 /26-27"));
        w->txtIssueNo->setText(number);
        // The lines are set straight into the grid instead of typed, so that a wrong code, a
        // repeated item or a 0 reaches the checks of the save.
        for (int i = 0; i < codes.size(); ++i) {
            const int row = w->msflex->addRow({QString::number(i + 1)});
            w->msflex->setTextMatrix(row, ColCode, codes[i]);
            w->msflex->setTextMatrix(row, ColName, codes[i] == QLatin1String("BOLT") ? "Hex bolt M8" : "Hex nut M8");
            w->msflex->setTextMatrix(row, ColQty, qtys[i]);
        }
        // Number of lots and sum of their balances in one string. Compared again after the
        // refusal, it shows that no lot was added and that the total did not move.
        const QString before = f->scalar("SELECT COUNT(*) || '/' || SUM(BalQty) FROM StoreAddSub").toString();
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());  // refused before any question: nothing is scripted
        QCOMPARE(f->messages.lastText(), message);
        // The one note is the one written at the start of the test.
        QCOMPARE(f->count("MatlIssNote"), 1);
        QCOMPARE(f->scalar("SELECT COUNT(*) || '/' || SUM(BalQty) FROM StoreAddSub").toString(), before);
    }

    // The stock column shows two decimals but the limit works on the exact balance. With 1.996 in
    // the lots the column reads 2.00, yet a typed 2 is too much and is cut to 1.996.
    void limitIsTheExactStock()
    {
        test::receiveStock(db, 2, {test::lineOf(1, "WASHER", "1.996")}, "92");
        Screen w(*f);
        w->cmbStore->setCurrentIndex(w->cmbStore->findText(QStringLiteral("SECOND")));
        w->msflex->clickCell(0, ColCode);
        type(*w, QStringLiteral("WASHER"));
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("2.00"));
        key(*w, Qt::Key_Return);
        key(*w, Qt::Key_Return);
        f->messages.clear();
        // The check runs while typing; no Enter is needed to bring the message.
        type(*w, QStringLiteral("2"));  // 2.00 is shown, but the lots hold 1.996
        QCOMPARE(f->messages.lastText(), QStringLiteral("Qty should not be greater than 1.996"));
        QCOMPARE(w->msflex->TextMatrix(1, ColQty), QStringLiteral("1.996"));
    }

    // After "Qty should not be greater than 0.5" the cell holds the limit selected: the
    // corrected figure typed next replaces it (0.3 once joined it as 0.503, refused
    // again), and Enter takes the limit as it stands.
    void limitLeftSelected_data()
    {
        // An empty "next" stands for pressing Enter instead of typing a figure.
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("reads");
        QTest::addColumn<int>("column");  // where the editor stands then
        QTest::newRow("a figure typed over") << "0.3" << "0.3" << int(ColQty);
        QTest::newRow("Enter") << "" << "0.5" << int(ColRem);
    }
    void limitLeftSelected()
    {
        QFETCH(QString, next);
        QFETCH(QString, reads);
        QFETCH(int, column);
        test::receiveStock(db, 2, {test::lineOf(1, "WASHER", "0.5")}, "92");
        Screen w(*f);
        w->cmbStore->setCurrentIndex(w->cmbStore->findText(QStringLiteral("SECOND")));
        w->msflex->clickCell(0, ColCode);
        type(*w, QStringLiteral("WASHER"));
        key(*w, Qt::Key_Return);
        key(*w, Qt::Key_Return);
        f->messages.clear();
        // The keys give 0, then 0. and then 0.8; only the last is above 0.5 and brings the
        // message.
        type(*w, QStringLiteral("0.8"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Qty should not be greater than 0.5"));
        QCOMPARE(ed(*w)->selectedText(), QStringLiteral("0.5"));
        // Cleared so that the check further down proves the second step brings no message of its
        // own.
        f->messages.clear();
        if (next.isEmpty())
            key(*w, Qt::Key_Return);
        else
            type(*w, next);
        QCOMPARE(w->msflex->TextMatrix(1, ColQty), reads);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(w->msflex->Col(), column);
    }

    // The 6 typed is within the 7 in stock, so the line passes the checks before the question. By
    // the time Yes is given only 7 - 2 = 5 are left, and the save itself has to find that out and
    // write nothing.
    void stockTakenWhileAsking()
    {
        Screen w(*f);
        w->msflex->clickCell(0, ColCode);
        test::typeCodeAndQty(ed(*w), QStringLiteral("BOLT"), QStringLiteral("6"));
        f->messages.answer(MsgAnswer::Yes);
        // Another workstation issues 2 of the 7 while the question is open.
        test::WhileAsking other(f->messages, [this] {
            // A connection of its own, opened inside the callback, plays the other workstation.
            QSqlDatabase db2 = f->open();
            QVERIFY(test::issueStock(db2, 1, {test::lineOf(1, "BOLT", "2")}, QStringLiteral("77"),
                                      QDateTime(QDate(2026, 6, 1), QTime(8, 0))));
        });
        QVERIFY(!w->cmdSave_Click());
        // Without this the test could pass or fail for the wrong reason, with the other issue
        // never having been made.
        QVERIFY(other.acted());
        // No message may be up while a transaction is open, as a user slow to answer would keep
        // other workstations waiting.
        QCOMPARE(other.shownInTransaction, 0);
        QCOMPARE(f->messages.lastText(), issueShortText(1, QStringLiteral("BOLT"), parseNumber("5")));
        QCOMPARE(f->count("MatlIssNote"), 1);  // the other workstation's note only
        QCOMPARE(stockOf(db, 1, 1), parseNumber("5"));
        // The refused note stays on the screen as a new one, so the user can lower the quantity
        // and save again.
        QVERIFY(w->isNewState());
        checkLedger(db);
    }

    // The opener is a replaceable function, so the test puts its own in place of the bill of
    // materials window and fills the grid through the target it is handed.
    void f9FillsFromABillOfMaterials()
    {
        Screen w(*f);
        // The opener below captures this local by reference, which is why it is taken out again at
        // the end of the test.
        int opened = 0;
        handover::bomFillOpener() = [&](handover::BomFillTarget& t, QWidget*) {
            ++opened;
            QCOMPARE(t.bomFillCaller(), QStringLiteral("FRMSTOCKISSUE"));
            QCOMPARE(t.bomStoreId(), 1);
            QCOMPARE(t.bomStoreName(), QStringLiteral("MAIN"));
            const int row = t.appendGridRow();
            t.setGridText(row, ColSl, QString::number(row));
            t.setGridText(row, ColCode, QStringLiteral("BOLT"));
            t.setGridText(row, ColName, QStringLiteral("Hex bolt M8"));
            t.setGridText(row, ColQty, QStringLiteral("4.00"));
        };
        QTest::keyClick(w->txtIssueNo, Qt::Key_F9);
        // With no bill defined F9 stops at the message; the count of 1 after the second F9 shows
        // that the opener was not called here.
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Bill of Materials Defined so Far..."));
        f->exec("INSERT INTO AssmblyDef (AssmblyID, ItemId, UtilQty, SlNo, IsObsolete) VALUES (4, 1, 2, 1, 0)");
        QTest::keyClick(w->txtIssueNo, Qt::Key_F9);
        QCOMPARE(opened, 1);
        QCOMPARE(session().BomFillCaller, QStringLiteral("FRMSTOCKISSUE"));
        // The opener wrote number, code, name and quantity only. The stock figure was filled in by
        // the screen.
        QCOMPARE(w->msflex->TextMatrix(1, ColStock), QStringLiteral("7.00"));
        // After the save (Save disabled) F9 does nothing.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QTest::keyClick(w->txtIssueNo, Qt::Key_F9);
        QCOMPARE(opened, 1);
        handover::bomFillOpener() = {};
    }

    void printOverThreePages()
    {
        // 60 lines at 25 a sheet: three sheets.
        f->exec("INSERT INTO Misc (PrintHead) VALUES (?)", {QStringLiteral("VELTO FORGINGS\r\nPlot 4, Phase II\r\nPune 411 018")});
        QList<DocLine> in, out;
        // One total per sheet, since each sheet prints the sum of its own lines and not a running
        // one.
        Decimal sums[3];
        {
            Tx tx(db);
            // Odd lines are in NOS and even ones in KG, so a unit printed on the wrong row shows
            // up.
            for (int i = 1; i <= 60; ++i) {
                const QString code = QStringLiteral("IT%1").arg(i, 2, 10, QLatin1Char('0'));
                test::addItem(db, {100 + i, code, QStringLiteral("Part %1").arg(i), 1, i % 2 ? QStringLiteral("NOS") : QStringLiteral("KG")});
                in.append(test::lineOf(i, code, "100"));
                const QString qty = QStringLiteral("%1.5").arg(i % 7);
                out.append(test::lineOf(i, code, qty));
                sums[(i - 1) / 25] += parseNumber(qty);
            }
            QVERIFY(tx.commit());
        }
        test::receiveStock(db, 1, in, "93");
        IssueNoteData d;
        d.issueNo = QStringLiteral("4 /26-27");
        d.date = QDateTime(QDate(2026, 6, 12), QTime(14, 5));
        d.storeId = 1;
        d.toWhom = QStringLiteral("Press shop");
        d.remark = QStringLiteral("Dies for the\nnew press");
        d.costCentreId = 1;
        d.lines = out;
        IssueNoteWrite write(d);
        QVERIFY(saveDocument(db, write, true, 0).ok());

        Screen w(*f);
        // Collects the workbooks that would be previewed, so their cells can be read here.
        PreviewRecorder previews;
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(previews.shown.size(), 1);
        const print::Workbook& wb = previews.shown.first();
        QCOMPARE(wb.sheetCount(), 3);
        for (int k = 0; k < 3; ++k) {
            const print::Sheet& s = *wb.sheet(k);
            // The heading is one stored text; its three lines are spread over A2 to A4, and A5
            // stays empty as there is no fourth.
            QCOMPARE(s.text(QStringLiteral("A2")), QStringLiteral("VELTO FORGINGS"));
            QCOMPARE(s.text(QStringLiteral("A3")), QStringLiteral("Plot 4, Phase II"));
            QCOMPARE(s.text(QStringLiteral("A4")), QStringLiteral("Pune 411 018"));
            QCOMPARE(s.text(QStringLiteral("A5")), QString());
            QCOMPARE(s.text(QStringLiteral("C10")), QStringLiteral("4 /26-27"));
            QCOMPARE(s.text(QStringLiteral("C12")), QStringLiteral("12/06/2026 14:05"));
            QCOMPARE(s.text(QStringLiteral("C13")), QStringLiteral("MAIN"));
            QCOMPARE(s.text(QStringLiteral("C14")), QStringLiteral("Press shop"));
            QCOMPARE(s.text(QStringLiteral("C17")), QStringLiteral("PLANT"));
            QCOMPARE(s.text(QStringLiteral("A61")), QStringLiteral("Dies for the\nnew press"));
            QCOMPARE(s.text(QStringLiteral("A66")), QStringLiteral("Page %1 of 3").arg(k + 1));
            for (int j = 1; j <= 25; ++j) {
                const int line = k * 25 + j;
                const int row = 19 + j;
                if (line > 60) {
                    QCOMPARE(s.text(row, 1), QString());
                    QCOMPARE(s.text(row, 9), QString());
                    continue;
                }
                QCOMPARE(s.text(row, 1), QString::number(line));
                QCOMPARE(s.text(row, 2), QStringLiteral("IT%1  Part %2").arg(line, 2, 10, QLatin1Char('0')).arg(line));
                QCOMPARE(s.text(row, 8), line % 2 ? QStringLiteral("NOS") : QStringLiteral("KG"));
                QCOMPARE(s.value(row, 9).toDouble(), (line % 7) + 0.5);
            }
            QCOMPARE(s.value(60, 9).toDouble(), sums[k].toDouble());
            // The rows after the sheet's 25 lines are left out.
            QVERIFY(s.isRowHidden(45) && s.isRowHidden(59) && !s.isRowHidden(44));
        }
        // The same document as PDF pages, to be looked at.
        test::savePrintPdf(wb, "issue-note.pdf", 3);
    }

    // Printing with an unsaved note on the screen asks first. No prints it without saving, and Yes
    // saves it without printing, so the number of previews stays at 1 from the first print
    // onwards.
    void printWhileEnteringAsksToSave()
    {
        Screen w(*f);
        w->msflex->clickCell(0, ColCode);
        test::typeCodeAndQty(ed(*w), QStringLiteral("NUT"), QStringLiteral("3"));
        PreviewRecorder previews;
        f->messages.clear();
        f->messages.answer(MsgAnswer::No);
        w->cmdPrint_Click();  // No prints what is on screen
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Do you want to save changes?"));
        QCOMPARE(previews.shown.size(), 1);
        // A note that fits on one sheet has no page number in the cell that held "Page 1 of 3"
        // above.
        QCOMPARE(previews.shown.first().sheet(0)->text(QStringLiteral("A66")), QString());
        QCOMPARE(f->count("MatlIssNote"), 0);
        // Two answers are queued: one for the question about the changes and one for the save's
        // own question.
        f->messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
        w->cmdPrint_Click();  // Yes saves and prints nothing
        QCOMPARE(previews.shown.size(), 1);
        QCOMPARE(f->count("MatlIssNote"), 1);
        // A page too long for the layout is refused naming the topic.
        f->exec("UPDATE PrintInfo SET CurrRows = 0 WHERE PrintTopic = 'MatlIssueNote'");
        w->cmdPrint_Click();
        QVERIFY(f->messages.lastText().contains(QStringLiteral("MatlIssueNote")));
        QCOMPARE(previews.shown.size(), 1);
    }

    // The rights are changed before the screen opens, as the button states are checked straight
    // after. The handlers are then called directly: a disabled button ignores clicks, so only this
    // way shows that they refuse by themselves.
    void viewOnlyRights()
    {
        f->exec("UPDATE UserRights SET mnuStkIssueBill = 1 WHERE UserId = 1");
        Screen w(*f);
        QVERIFY(!w->cmdNew->isEnabled() && !w->cmdSave->isEnabled() && !w->cmdPrint->isEnabled());
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(!w->cmdNew_Click());
        QCOMPARE(f->count("MatlIssNote"), 0);
    }

    void screenshot()
    {
        IssueNoteData d;
        d.issueNo = QStringLiteral("1");
        d.date = QDateTime(QDate(2026, 6, 12), QTime(14, 5));
        d.storeId = 1;
        d.toWhom = QStringLiteral("Press shop");
        d.remark = QStringLiteral("Dies for the new press");
        d.costCentreId = 1;
        // Both quantities are within the opening stock of 7 and 40, otherwise the save below would
        // be refused and there would be no note to show.
        d.lines = {test::lineOf(1, "BOLT", "2.5", "for die"), test::lineOf(2, "NUT", "12")};
        IssueNoteWrite write(d);
        QVERIFY(saveDocument(db, write, true, 0).ok());
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuStkIssueBill"), QStringLiteral("frmStockIssue.png"),
                                             [](QWidget* s) {
                                                 auto* w = static_cast<frmStockIssue*>(s);
                                                 // Puts the editor on the second line's quantity, so
                                                 // the picture shows the grid during entry. The cast
                                                 // relies on the menu name above opening this very
                                                 // screen.
                                                 w->lines().placeEditor(2, ColQty);
                                             }));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestFrmStockIssue)
#include "tst_frmstockissue.moc"
