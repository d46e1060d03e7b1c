// The tool crib screen driven as a user drives it: an item chosen, issued to a
// person, returned in part and then in full, the store balancing to exactly where
// it started; the refusals; the working date that gates Issue and Return; the print
// of one entry; the screen inside the main window.
#include "stockscreens.h"
#include "testsupport.h"

#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"
#include "stock/screens/frmtoolcrib.h"
#include "stock/toolcrib.h"
#include "inventoryyear.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::stock;
using velto::test::Fixture;
using velto::test::checkLedger;
using velto::test::choose;

namespace {

// Gives each DRILL lot as id and balance, such as "1:0.0 2:4.5", so a test sees which lot was
// drawn and not just the total.
QString lots(Fixture& f)
{
    // The inner ORDER BY hands the lots to GROUP_CONCAT oldest first; without it the texts
    // compared could differ in order alone.
    return f.scalar("SELECT GROUP_CONCAT(Id || ':' || BalQty, ' ') FROM (SELECT * FROM StoreAddSub WHERE ItemId = 4 ORDER BY Id)")
        .toString();
}

} // namespace

// Each test starts with 7 drills in MAIN, in lots of 2 and 5. Tests whose subject is not the issue
// itself make their entry through ToolCrib and then open the screen on it.
class TestFrmToolCrib : public QObject, test::InventoryYear {
    Q_OBJECT

    std::unique_ptr<frmToolCrib> open() { return test::openScreen<frmToolCrib>(1000, 700, "the tool crib did not open"); }
    // MAIN, category Tools, item DRILL: one stock line, clicked.
    void chooseDrill(frmToolCrib& w)
    {
        // The store comes first because the screen opens with none selected.
        choose(w.cmbStore, QStringLiteral("MAIN"));
        choose(w.cmbcatgry, QStringLiteral("Tools"));
        choose(w.cmbItem, QStringLiteral("DRILL"));
    }

private slots:
    void init()
    {
        startYear();
        // Two lots of drills in MAIN: 2 and 5.
        test::receiveStock(db, 1, {test::lineOf(1, "DRILL", "2")}, "90");
        // Two lots let an issue run over a lot boundary: 2.5 empties the first and takes 0.5 from
        // the second.
        test::receiveStock(db, 1, {test::lineOf(1, "DRILL", "5")}, "91");
    }
    void cleanup() { endYear(); }

    // Follows one entry from issue to full return. The stock runs 7, 4.5, 5.5, 7 and the two lots
    // 2/5, 0/4.5, 0.5/5, 2/5, so both the total and the split between the lots must come back.
    void issueAndReturnBalanceToZero()
    {
        auto w = open();
        QCOMPARE(w->lbIssue->text(), QStringLiteral("Materials Issued As On 15/06/2026"));
        QCOMPARE(w->cmbStore->currentIndex(), -1);  // no store is preselected
        QCOMPARE(w->cmbStore->findText(QStringLiteral("QC HOLD")), -1);
        QVERIFY(!w->cmdSave->isEnabled() && !w->cmdDelete->isEnabled());
        // Taken before the issue and compared as text at the end, which catches a return put into
        // the wrong lot even when the total is right.
        const QString start = lots(*f);
        // Cleared so that the last message below is the one raised by choosing the item.
        f->messages.clear();
        chooseDrill(*w);
        QCOMPARE(w->msflex->dataRowCount(), 1);
        QCOMPARE(w->msflex->TextMatrix(1, 2), QStringLiteral("7"));
        QCOMPARE(w->lblUnit->text(), QStringLiteral("NOS"));
        // 7 on hand is below the drill's re-order level of 10.
        QCOMPARE(f->messages.lastText(), QStringLiteral(" Re-order Level is reached for this item - DRILL\n\nMinimum Quantity is 10"));
        QVERIFY(w->cmdSave->isEnabled());
        QCOMPARE(w->txtid->text(), QStringLiteral("1"));

        // Sent as key presses because a filter on typing is under test: the x is dropped. setText,
        // used in refusals, would not go through the keyboard.
        QTest::keyClicks(w->txtIssQty, QStringLiteral("2.5x"));
        QCOMPARE(w->txtIssQty->text(), QStringLiteral("2.5"));
        w->txtIssuedpers->setText(QStringLiteral("Mohan"));
        w->txtDesc->setPlainText(QStringLiteral("for the jig"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // Looked up with contains because a save shows more than one message.
        QVERIFY(f->messages.contains(QStringLiteral("MAKE SURE YOUR STOCK REDUCTION IS EXACT.\nAre You sure to save?")));
        QVERIFY(f->messages.contains(QStringLiteral(" Stock Altered successfully !!!")));
        QCOMPARE(lots(*f), QStringLiteral("1:0.0 2:4.5"));  // the oldest lot first
        QCOMPARE(w->msflexdata->dataRowCount(), 1);
        QCOMPARE(w->msflexdata->TextMatrix(1, 1), QStringLiteral("Mohan"));
        QCOMPARE(w->msflexdata->TextMatrix(1, 3), QStringLiteral("2.5"));
        QCOMPARE(w->msflex->TextMatrix(1, 2), QStringLiteral("4.5"));  // the stock after the issue
        // Issue goes off again after a save, so a second click can't repeat the same issue.
        QVERIFY(!w->cmdSave->isEnabled());
        checkLedger(db);

        // A partial return: the rest is issued again from the entry's own store.
        w->msflexdata->clickCell(1, 1);
        // Clicking an entry fills in the whole quantity still out; a partial return is made by
        // typing over it.
        QCOMPARE(w->txtReturned->text(), QStringLiteral("2.5"));
        QVERIFY(w->cmdDelete->isEnabled());
        w->txtReturned->setText(QStringLiteral("1"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        // The question is still the last message, so a normal return reports nothing afterwards.
        QCOMPARE(f->messages.lastText(), QStringLiteral("Do you want to return ?\nITEM: DRILL\nISSUED TO: Mohan"));
        // The whole 2.5 goes back first, giving 2 and 5, and then 1.5 is drawn from the oldest
        // lot: 2 - 1.5 = 0.5, with the second lot untouched.
        QCOMPARE(lots(*f), QStringLiteral("1:0.5 2:5.0"));
        // QtyReduced holds what is still out, 2.5 - 1 = 1.5.
        QCOMPARE(f->scalar("SELECT QtyReduced FROM toolcrib").toDouble(), 1.5);
        // The new issue for the remainder keeps the person and the remark of the entry.
        QCOMPARE(f->scalar("SELECT ToWhom || '|' || RemAny FROM StoreIss").toString(), QStringLiteral("Mohan|for the jig"));
        QCOMPARE(w->msflexdata->TextMatrix(1, 3), QStringLiteral("1.5"));
        checkLedger(db);

        // The rest: the entry leaves the list and the store is back where it started.
        w->msflexdata->clickCell(1, 1);
        f->messages.answer(MsgAnswer::Yes);
        // No quantity is typed here: the click on the entry has already put the remaining 1.5 in
        // the box.
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(lots(*f), start);
        QCOMPARE(f->scalar("SELECT QtyReduced FROM toolcrib").toDouble(), 0.0);
        // The entry row stays in the table, closed by this flag, while its stock issue is gone.
        QCOMPARE(f->scalar("SELECT returnn FROM toolcrib").toInt(), 1);
        QCOMPARE(f->count("StoreIss"), 0);
        QVERIFY(!w->msflexdata->hasDataRows());
        checkLedger(db);
    }

    // Works through the checks on Issue and then on Return. After each refusal just the value at
    // fault is changed, so the next check is the one that answers.
    void refusals()
    {
        auto w = open();
        chooseDrill(*w);
        f->messages.clear();
        // Above the line's stock, or nothing: refused before any question.
        w->txtIssQty->setText(QStringLiteral("7.001"));
        // The quantity of 7.001 is one thousandth above the 7 in store, so a comparison rounded to
        // two decimals would let it through.
        w->txtIssuedpers->setText(QStringLiteral("Mohan"));
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral(" Invalid Quantity ... \nRow 1, item DRILL: the store holds 7."));
        w->txtIssQty->setText(QStringLiteral("0"));
        QVERIFY(!w->cmdSave_Click());
        // For 0 there is no shortage to explain, so the second line with the stock is left out.
        QCOMPARE(f->messages.lastText(), QStringLiteral(" Invalid Quantity ... "));
        w->txtIssQty->setText(QStringLiteral("1.234"));
        // A name of blanks counts as no name. The quantity was put right first so that this check
        // is reached.
        w->txtIssuedpers->setText(QStringLiteral("   "));
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral(" You must Enter the person name to whom issue is made ... "));
        QCOMPARE(f->count("toolcrib"), 0);

        // Three decimals are issued and taken back exactly.
        w->txtIssuedpers->setText(QStringLiteral("Asha"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->scalar("SELECT IssQty FROM StoreIssSub").toDouble(), 1.234);
        w->msflexdata->clickCell(1, 1);
        QCOMPARE(w->txtReturned->text(), QStringLiteral("1.234"));
        // One thousandth more than is out. Returning less is accepted, as
        // issueAndReturnBalanceToZero shows; more, or 0, is refused.
        w->txtReturned->setText(QStringLiteral("1.235"));
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Return Qty. should  be equal to  1.234"));
        w->txtReturned->setText(QStringLiteral("0"));
        QVERIFY(!w->cmdDelete_Click());
        // The entry is still open after both refused returns.
        QCOMPARE(f->count("toolcrib", "returnn = 0"), 1);
        checkLedger(db);
    }

    // The grids take one line at a time; an item must be chosen; an entry saved
    // without a stock issue is returned with the note that no stock was updated.
    void oneRowAnItemAndAnEntryWithoutIssue()
    {
        // StoreIssId 0 gives this entry no stock issue to reverse.
        f->exec("INSERT INTO toolcrib (EntryId, SlNo, ItemId, QtyIssued, QtyReduced, DateTrans, DateTransT, Descr, IssuedTo, "
                "StoreId, StoreIssId, returnn) VALUES (1, 1, 4, 2, 2, '14/06/2026 10:00 AM', '2026-06-14 10:00:00', ' ', 'Ravi', 1, 0, 0)");
        ToolCrib crib(db);
        QVERIFY(crib.issue({1, QStringLiteral("DRILL"), parseNumber("1"), QStringLiteral("Mohan"), QString()}).ok());
        // Taken after Mohan's issue, so the comparison below shows what Ravi's return does to the
        // lots: nothing.
        const QString start = lots(*f);
        auto w = open();
        QCOMPARE(w->msflexdata->dataRowCount(), 2);
        QWidget* view = w->msflexdata->table()->viewport();
        // Rows here are those of the Qt model, counted from 0, while clickCell counts the first
        // data line as 1.
        auto centre = [&](int row) { return w->msflexdata->table()->visualRect(w->msflexdata->table()->model()->index(row, 1)).center(); };
        f->messages.clear();
        // Pressing on the first line and releasing on the second is a drag over two rows; the
        // selection has to fall back to the row where it began.
        QTest::mousePress(view, Qt::LeftButton, {}, centre(0));
        QTest::mouseRelease(view, Qt::LeftButton, {}, centre(1));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Select Only one Row....."));
        QCOMPARE(w->msflexdata->table()->currentRow(), 0);

        choose(w->cmbStore, QStringLiteral("MAIN"));
        choose(w->cmbcatgry, QStringLiteral("Tools"));
        choose(w->cmbItem, QStringLiteral("DRILL"));
        w->cmbItem->setCurrentIndex(-1);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please select an Item....."));

        w->msflexdata->clickCell(1, 1);
        QCOMPARE(w->txtReturned->text(), QStringLiteral("2"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        // The return succeeds, and the note that no stock was updated comes last.
        QCOMPARE(f->messages.lastText(), ToolNoIssueText);
        QCOMPARE(f->scalar("SELECT returnn FROM toolcrib WHERE EntryId = 1").toInt(), 1);
        QCOMPARE(lots(*f), start);
        QCOMPARE(w->msflexdata->dataRowCount(), 1);
        checkLedger(db);
    }

    // Issue and Return depend on both the working date and the user's rights, and the button state
    // is read after each click or choice. The working day of the test data is 15/06/2026.
    void workingDateGatesTheButtons()
    {
        ToolCrib crib(db);
        QVERIFY(crib.issue({1, QStringLiteral("DRILL"), parseNumber("1"), QStringLiteral("Mohan"), QString()}).ok());
        auto w = open();
        QCOMPARE(w->msflexdata->dataRowCount(), 1);
        // Set before the item is chosen, so that the choice finds the earlier date in force.
        w->dtpStkIssue->setDate(QDate(2026, 6, 14));
        chooseDrill(*w);
        QVERIFY(!w->cmdSave->isEnabled());  // an earlier date leaves Issue disabled
        w->msflexdata->clickCell(1, 1);
        QVERIFY(!w->cmdDelete->isEnabled());  // Return needs today
        w->msflex->clickCell(1, 1);
        QVERIFY(w->cmdSave->isEnabled());  // a click on the stock line enables it by the rights alone
        w->dtpStkIssue->setDate(QDate(2026, 6, 15));
        w->msflexdata->clickCell(1, 1);
        QVERIFY(w->cmdDelete->isEnabled());
        // View-only rights: neither button, whatever the date.
        f->exec("UPDATE UserRights SET mnuToolCrib = 1 WHERE UserId = 1");
        // A second screen is opened so that it starts under the changed rights.
        auto v = open();
        chooseDrill(*v);
        QVERIFY(!v->cmdSave->isEnabled());
        // Calling the slot directly gets past the disabled button, so the slot has to refuse by
        // itself.
        QVERIFY(!v->cmdSave_Click());
        QVERIFY(!v->cmdPrint->isEnabled());
    }

    void printsTheChosenEntry()
    {
        // The heading is one text with a line break; each of its lines must land in a row of its
        // own, A2 and A3.
        f->exec("INSERT INTO Misc (PrintHead) VALUES (?)", {QStringLiteral("VELTO FORGINGS\r\nPune")});
        ToolCrib crib(db);
        QVERIFY(crib.issue({1, QStringLiteral("DRILL"), parseNumber("2.5"), QStringLiteral("Mohan"), QStringLiteral("for the jig")}).ok());
        auto w = open();
        // Created before the click so that the sheet is caught when cmdPrint_Click shows it.
        PreviewRecorder previews;
        w->msflexdata->clickCell(1, 1);
        w->cmdPrint_Click();
        QCOMPARE(previews.shown.size(), 1);
        const print::Sheet& s = previews.shown.first().activeSheet();
        QCOMPARE(s.text(QStringLiteral("A2")), QStringLiteral("VELTO FORGINGS"));
        QCOMPARE(s.text(QStringLiteral("A3")), QStringLiteral("Pune"));
        QCOMPARE(s.text(QStringLiteral("C10")), QStringLiteral("1"));
        QCOMPARE(s.text(QStringLiteral("F10")), QStringLiteral("15/06/2026"));
        QCOMPARE(s.text(QStringLiteral("C12")), QStringLiteral("DRILL"));
        QCOMPARE(s.text(QStringLiteral("C13")), QStringLiteral("2.5 NOS"));
        QCOMPARE(s.text(QStringLiteral("C14")), QStringLiteral("Mohan"));
        QCOMPARE(s.text(QStringLiteral("C15")), QStringLiteral("for the jig"));
    }

    void screenshot()
    {
        ToolCrib crib(db);
        QVERIFY(crib.issue({1, QStringLiteral("DRILL"), parseNumber("2.5"), QStringLiteral("Mohan"), QStringLiteral("for the jig")}).ok());
        // The lambda gets the opened screen as a plain QWidget. The cast relies on mnuToolCrib
        // opening a frmToolCrib.
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuToolCrib"), QStringLiteral("frmToolCrib.png"), [](QWidget* s) {
            auto* w = static_cast<frmToolCrib*>(s);
            w->cmbStore->setCurrentIndex(w->cmbStore->findText(QStringLiteral("MAIN")));
            w->cmbcatgry->setCurrentIndex(w->cmbcatgry->findText(QStringLiteral("Tools")));
            w->cmbItem->setCurrentIndex(0);
        }));
    }
};

QTEST_MAIN(TestFrmToolCrib)
#include "tst_frmtoolcrib.moc"
