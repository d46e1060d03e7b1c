// The general store credit note screen driven as a user drives it: a note typed,
// saved as lots at the master's rate, modified and deleted with the ledger's
// invariants holding; a note whose lots were drawn refuses the grid, Modify and
// Delete; the numbering within the financial year; F5 and the item lists; the
// screen inside the main window.
#include "stockscreens.h"
#include "testsupport.h"

#include "core/platform/recordset.h"
#include "core/platform/transaction.h"
#include "core/ui/flexgrid.h"
#include "stock/creditnote.h"
#include "stock/issuenote.h"
#include "stock/stockcheck.h"
#include "stock/screens/frmscngen.h"
#include "inventoryyear.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <atomic>
#include <thread>

using namespace velto;
using namespace velto::stock;
using velto::test::Fixture;
using velto::test::checkLedger;
using velto::test::choose;

namespace {

// Grid columns in the order addRow() fills them: lineChecks() passes the serial number, code, name
// and quantity as the first four cells of a row.
enum { ColSl = 0, ColCode = 1, ColName = 2, ColQty = 3, ColRem = 4 };

// Types a whole line from its code cell: code, Enter, Enter, quantity, Enter, remark.
void typeLine(frmSCNGen& w, const QString& code, const QString& qty, const QString& remark = QString())
{
    // The code cell must already be open for typing, by clickCell() or by Enter at the end of the
    // line before. One editor pointer serves the whole line, as the same widget moves from cell to
    // cell.
    QLineEdit* e = w.msflex->editor();
    test::typeCodeAndQty(e, code, qty);
    // Enter on the quantity moves to the remark, whose editor is left open at the end. A caller
    // that wants another line presses Enter once more; one that saves at once leaves the text to
    // be taken up by the save.
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClicks(e, remark);
}

// Runs fn each time the widget is painted.
class OnPaint : public QObject {
public:
    // The filter holds no ownership of the widget. Qt drops it from the widget when this object is
    // destroyed, so a local OnPaint stops recording at the end of its scope.
    OnPaint(QWidget* w, std::function<void()> fn) : m_fn(std::move(fn)) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // An event filter runs ahead of the widget's own handler, so m_fn sees the text and
        // geometry that are about to be drawn.
        if (e->type() == QEvent::Paint)
            m_fn();
        // False passes the event on; true would swallow it and the widget would not be painted.
        return false;
    }

private:
    std::function<void()> m_fn;
};

} // namespace

// Qt Test calls init() and cleanup() around each test function, and for lineChecks() around each
// data row, so every case starts from a new year with its own f and db. A test usually opens the
// screen, types, queues the reply to the coming question with messages.answer(), calls the
// button's handler and then compares the messages and the tables. The reply has to be queued
// first, because the question comes up inside the handler.
class TestFrmSCNGen : public QObject, test::InventoryYear {
    Q_OBJECT

    std::unique_ptr<frmSCNGen> open() { return test::openScreen<frmSCNGen>(1000, 640, "the credit note did not open"); }

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        startYear();
    }
    // Also runs after a failed check, which returns from the test early. The screen is a local of
    // the test and so is gone before the year is closed.
    void cleanup() { endYear(); }

    void noteReceivedModifiedAndDeleted()
    {
        auto w = open();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("No records to Display"));
        QVERIFY(w->isNewState());
        QCOMPARE(w->txtId->text(), QStringLiteral("1"));
        QCOMPARE(w->txtSCNGenNo->text(), QStringLiteral("1"));
        QVERIFY(!w->cmdPrint->isVisible());  // the note has no printed form
        // Stores that cannot receive are not offered.
        QCOMPARE(w->cmbStore->findText(QStringLiteral("DISPATCH")), -1);
        // A store that is found shows that DISPATCH is missing by the filter and not because the
        // list is empty.
        QVERIFY(w->cmbStore->findText(QStringLiteral("QC HOLD")) >= 0);
        QTest::keyClicks(w->txtSCNGenNo, QStringLiteral("x"));  // digits only
        QCOMPARE(w->txtSCNGenNo->text(), QStringLiteral("1"));
        // The blanks around the name are there for the check on PrepBy below: it is stored trimmed
        // with one blank after it, "Stores ".
        w->txtPrepared->setText(QStringLiteral("  Stores  "));
        w->txtRemAny->setText(QStringLiteral("opening stock"));

        // Row 0 is the heading and the lines count from 1. In a grid without lines, a click on row
        // 0 opens the first line.
        w->msflex->clickCell(0, ColCode);
        typeLine(*w, QStringLiteral("BOLT"), QStringLiteral("10"), QStringLiteral("rack 1"));
        QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
        typeLine(*w, QStringLiteral("WASHER"), QStringLiteral("2.125"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved"));
        QCOMPARE(f->scalar("SELECT SCNGenNo FROM SCNGen").toInt(), 1);
        QCOMPARE(f->scalar("SELECT PrepBy FROM SCNGen").toString(), QStringLiteral("Stores "));
        // The receipt's own remark stays a single blank: "opening stock" is not copied to it from
        // the note.
        QCOMPARE(f->scalar("SELECT RemAny FROM StoreAdd").toString(), QStringLiteral(" "));
        // BOLT is received at the 2.5 of the item master. WASHER, item 3, comes in at a rate of 0,
        // which does not stop the save.
        QCOMPARE(f->scalar("SELECT Rate FROM StoreAddSub WHERE ItemId = 1").toDouble(), 2.5);
        QCOMPARE(f->scalar("SELECT Rate FROM StoreAddSub WHERE ItemId = 3").toDouble(), 0.0);
        QCOMPARE(f->scalar("SELECT Qty FROM SCNGenSub WHERE SlNo = 2").toDouble(), 2.125);
        // A stored quantity shows whole: 2.125 is not cut to 2.13.
        QCOMPARE(w->msflex->TextMatrix(2, ColQty), QStringLiteral("2.125"));
        QCOMPARE(w->txtSCNGenNo->text(), QStringLiteral("1"));
        checkLedger(db);
        // Kept to show that Modify replaces the receipt instead of changing it in place.
        const qint64 firstReceipt = f->scalar("SELECT StoreAddId FROM SCNGen").toLongLong();

        // Modify: the receipt is posted again under a new id at the master's present rate.
        f->exec("UPDATE Item SET Rate = 3 WHERE ItemId = 1");
        w->msflex->clickCell(1, ColQty);
        QVERIFY(w->msflex->isEditorVisible());
        // The keys replace the 10 in the cell rather than follow it, so the lot below holds 12 and
        // not 1012.
        QTest::keyClicks(w->msflex->editor(), QStringLiteral("12"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
        QVERIFY(f->scalar("SELECT StoreAddId FROM SCNGen").toLongLong() > firstReceipt);
        // The old receipt has to go with the change, or the goods would be in stock twice, 10 and
        // 12.
        QCOMPARE(f->count("StoreAdd", "Id = ?", {firstReceipt}), 0);
        QCOMPARE(f->scalar("SELECT Qty FROM StoreAddSub WHERE ItemId = 1").toDouble(), 12.0);
        QCOMPARE(f->scalar("SELECT Rate FROM StoreAddSub WHERE ItemId = 1").toDouble(), 3.0);
        checkLedger(db);

        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->count("SCNGen"), 0);
        QCOMPARE(f->count("StoreAddSub"), 0);
        checkLedger(db);
    }

    // Another workstation deletes the note on screen: Modify and Delete say so
    // plainly, log no failure and show the list as it now is.
    void noteDeletedElsewhere()
    {
        // receiveStock() returns the key of the note it posts. The screen opens on the later of
        // the two.
        const int first = test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "10")}, "5");
        const int second = test::receiveStock(db, 1, {test::lineOf(1, "NUT", "4")}, "6");
        auto w = open();
        QCOMPARE(w->shownKey(), second);
        // Deletes through a second connection, so the screen gets no word of it. The key alone
        // picks the note, hence the empty data. A QVERIFY that fails in here leaves only the
        // lambda, not the test.
        auto deleteElsewhere = [this](int key) {
            QSqlDatabase other = f->open();
            CreditNoteWrite del(CreditNoteData{});
            QVERIFY(deleteDocument(other, del, key).ok());
        };
        deleteElsewhere(second);
        // The grid still shows the deleted note and takes the change; that the note is gone comes
        // out in Modify.
        w->msflex->clickCell(1, ColQty);
        QTest::keyClicks(w->msflex->editor(), QStringLiteral("5"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), DocOutcome::deletedElsewhereText());
        // The screen moves to the note that is left. After the second deletion below none is left,
        // and it turns to a new note.
        QCOMPARE(w->shownKey(), first);
        QCOMPARE(f->count("SCNGen"), 1);

        deleteElsewhere(first);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.shown().at(f->messages.shown().size() - 1).text, DocOutcome::deletedElsewhereText());
        QVERIFY(w->isNewState());
        QCOMPARE(f->count("errlog"), 0);
        checkLedger(db);
    }

    // A save that waits for another workstation's lock says so after a few seconds
    // and goes through once the lock is free.
    void saveWaitingForTheLockSaysSo()
    {
        auto w = open();
        // Only an exposed window gets paint events, and the checks below rest on what was painted.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QLabel* waiting = w->findChild<QLabel*>(QStringLiteral("lblWaiting"));
        QVERIFY(waiting);
        choose(w->cmbStore, QStringLiteral("MAIN"));
        w->msflex->clickCell(0, ColCode);
        typeLine(*w, QStringLiteral("BOLT"), QStringLiteral("1"));
        // The line reads whole, in room it takes from the guide's end only while it
        // shows: the grid stays where it stood.
        const QRect gridAt = w->msflex->geometry();
        QStringList painted;
        // Declared after the list it writes to, so it is destroyed first and cannot record into a
        // list that is gone.
        OnPaint record(waiting, [&] {
            if (waiting->text().isEmpty())
                return;
            // The text is whole if its width in the label's font fits inside the label. A text
            // that does not fit is recorded with "cut: " in front and so fails the startsWith()
            // check below.
            const bool whole = waiting->fontMetrics().horizontalAdvance(waiting->text()) <= waiting->contentsRect().width();
            painted << (whole ? QString() : QStringLiteral("cut: ")) + waiting->text()
                           + (w->msflex->geometry() == gridAt ? QString() : QStringLiteral(" (the grid moved)"));
        });
        std::atomic<bool> locked{false};
        // A QSqlDatabase connection may be used only in the thread that made it, so the thread
        // opens its own. The path is copied in; the flag is shared by reference, which holds
        // because the thread is joined before the flag goes.
        std::thread other([&locked, path = f->yearPath()] {
            {
                // The inner block destroys the query and the connection object before
                // removeDatabase(), which would otherwise warn that the connection is still in
                // use.
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otherWorkstation"));
                d.setDatabaseName(path);
                d.open();
                QSqlQuery q(d);
                // BEGIN IMMEDIATE takes SQLite's write lock at once, without anything being
                // written.
                q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                locked = true;
                // Holds the lock 700 ms longer than the time after which the screen speaks up, so
                // the line has time to be painted before the save goes through.
                QThread::msleep(LockWaitTellMs + 700);
                q.exec(QStringLiteral("COMMIT"));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("otherWorkstation"));
        });
        // Without this wait the save could be through before the other thread has the lock, and no
        // line would show.
        while (!locked)
            QThread::msleep(10);
        f->messages.answer(MsgAnswer::Yes);
        // The result is checked after join(): a QVERIFY that returned while the thread was still
        // joinable would end the whole program in std::terminate.
        const bool saved = w->cmdSave_Click();
        other.join();
        QVERIFY(saved);
        QVERIFY2(!painted.isEmpty() && painted.first().startsWith(QLatin1String("Waiting for another workstation"))
                     && !painted.first().endsWith(QLatin1String("moved)")),
                 qPrintable(painted.join(QLatin1Char('|'))));
        QVERIFY(waiting->text().isEmpty());
        QCOMPARE(f->count("SCNGen"), 1);
    }

    // A number without leading digits is refused: stored as 0 it would make every
    // later note a duplicate of the wrong one.
    void numberWithoutDigitsIsRefused()
    {
        auto w = open();
        // setText() goes past the limit on typed keys, by which "x" is refused in the first test,
        // so the save itself has to catch this.
        w->txtSCNGenNo->setText(QStringLiteral("A-7"));
        choose(w->cmbStore, QStringLiteral("MAIN"));
        w->msflex->clickCell(0, ColCode);
        typeLine(*w, QStringLiteral("BOLT"), QStringLiteral("1"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), CreditNoteNoDigitsText);
        QCOMPARE(f->count("SCNGen"), 0);
    }

    void drawnNoteCannotBeChanged()
    {
        // Drawing 0.5 of the 10 is enough to lock the note; the lot need not be used up.
        const int id = test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "10")}, "5");
        QVERIFY(test::issueStock(db, 1, {test::lineOf(1, "BOLT", "0.5")}, QStringLiteral("1"),
                                  QDateTime(QDate(2026, 6, 10), QTime(9, 0))));
        // Lot ids and balances in one string, here a single lot with 9.5 left. The same string
        // after the refusals shows that neither lots nor balances were touched.
        const QString before = f->scalar("SELECT GROUP_CONCAT(Id || ':' || BalQty) FROM StoreAddSub").toString();

        auto w = open();
        QCOMPARE(w->shownKey(), id);
        QVERIFY(!w->txtSCNGenNo->isEnabled() && !w->dtpSCNGenDate->isEnabled());
        f->messages.clear();
        w->msflex->clickCell(1, ColQty);
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("You cannot Modify this Store Credit Note , since some transactions has been made from this SCN..."));
        QVERIFY(!w->msflex->isEditorVisible());
        QVERIFY(!w->cmdModify_Click());  // refused before any question
        QCOMPARE(f->messages.lastText(), creditNoteDrawnModifyText(QStringLiteral("5")));
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), CreditNoteDrawnDeleteText);
        QCOMPARE(f->scalar("SELECT GROUP_CONCAT(Id || ':' || BalQty) FROM StoreAddSub").toString(), before);
        QCOMPARE(f->count("SCNGen"), 1);

        // Undone elsewhere, the note can be changed again.
        IssueNoteData none;
        IssueNoteWrite undo(none);
        // 1 is the key of the issue note, the first in the new year.
        QVERIFY(deleteDocument(db, undo, 1).ok());
        // The screen was not opened again: the click finds that the lots are whole and frees the
        // grid and the number.
        w->msflex->clickCell(1, ColQty);
        QVERIFY(w->msflex->isEditorVisible());
        QVERIFY(w->txtSCNGenNo->isEnabled());
    }

    void numbersWithinTheFinancialYear()
    {
        test::receiveStock(db, 1, {test::lineOf(1, "NUT", "1")}, "15");
        auto w = open();
        QVERIFY(w->cmdNew_Click());
        // One more than the highest number, 15, with the financial year after it.
        QCOMPARE(w->txtSCNGenNo->text(), QStringLiteral("16 /26-27"));
        w->txtSCNGenNo->setText(QStringLiteral("15"));
        w->msflex->clickCell(0, ColCode);
        typeLine(*w, QStringLiteral("NUT"), QStringLiteral("4"));
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), CreditNoteNoTakenText);
        QCOMPARE(f->count("SCNGen"), 1);
        // 15 in the next financial year is another number.
        w->dtpSCNGenDate->setMaximumDateTime(QDateTime(QDate(2027, 12, 31), QTime(0, 0)));
        // The date box holds a date to its maximum, so that had to be raised first. The financial
        // year turns in April: 5 April 2027 belongs to 27-28, while the first note lies in 26-27.
        w->dtpSCNGenDate->setDateTime(QDateTime(QDate(2027, 4, 5), QTime(9, 0)));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->count("SCNGen", "SCNGenNo = 15"), 2);
        // The search finds the note with the larger id.
        w->txtGO->setText(QStringLiteral("15"));
        // The note just saved is the one the search should find, so the screen is first moved off
        // it.
        w->cmdMoveFirst_Click();
        w->lblGO_Click();
        QCOMPARE(w->shownKey(), f->scalar("SELECT MAX(Id) FROM SCNGen").toInt());
        w->txtGO->setText(QStringLiteral("99"));
        w->lblGO_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral(" NO Store Credit Note (General) exists with this No."));
    }

    // Each row has one fault in an otherwise good NUT line, so the message and the column can come
    // from that fault alone. The column is cast to int because QFETCH needs the exact type named
    // in addColumn().
    void lineChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("col");
        QTest::newRow("no code") << "" << "Hex nut M8" << "1" << "Enter Part No. for the SlNo. 1" << int(ColCode);
        QTest::newRow("no name") << "NUT" << "" << "1" << "Enter a Item/Component Name for the SlNo.1" << int(ColName);
        QTest::newRow("unknown name") << "NUT" << "Nut" << "1" << "Item/Component Name does not exist ... " << int(ColName);
        QTest::newRow("name of another item") << "NUT" << "Hex bolt M8" << "1" << "Part No. differs for this Item ... " << int(ColName);
        QTest::newRow("no quantity") << "NUT" << "Hex nut M8" << "" << "Enter the Valid Qty  " << int(ColQty);
    }
    void lineChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        QFETCH(int, col);
        auto w = open();
        // Puts the texts straight into the grid, past the checks made while typing, so that the
        // save's own checks are met.
        w->msflex->addRow({QStringLiteral("1"), code, name, qty});
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        // A refused save puts the user on the faulty cell with its editor open.
        QCOMPARE(w->msflex->Col(), col);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(f->count("SCNGen"), 0);
    }

    void f5OpensTheItemMaster()
    {
        auto w = open();
        int opened = 0;
        // Stands in for the item master and counts the calls; the screen has to pass itself as the
        // owner of the lists.
        handover::itemMasterOpener() = [&](handover::ItemListOwner& owner, QWidget*) {
            ++opened;
            QCOMPARE(&owner, static_cast<handover::ItemListOwner*>(w.get()));
        };
        // The right is changed after the screen was opened and still counts, so it is read when F5
        // is pressed. A value of 1 does not allow new items, 3 does.
        f->exec("UPDATE UserRights SET mnuItem = 1 WHERE UserId = 1");
        QTest::keyClick(w->txtPrepared, Qt::Key_F5);
        QCOMPARE(f->messages.lastText(), QStringLiteral("You have no rights to add New Items!!! Contact your administrator!!!"));
        QCOMPARE(opened, 0);
        f->exec("UPDATE UserRights SET mnuItem = 3 WHERE UserId = 1");
        QTest::keyClick(w->txtPrepared, Qt::Key_F5);
        QCOMPARE(opened, 1);
        QVERIFY(w->reloadPending());
        // An item added in the master is offered once the screen is active again.
        test::addItem(db, {9, QStringLiteral("PIN"), QStringLiteral("Dowel pin"), 1});
        // The reload is only marked as pending, so the list is still the old one.
        QCOMPARE(w->lstItemName->findItems(QStringLiteral("PIN"), Qt::MatchExactly).size(), 0);
        QEvent activate(QEvent::WindowActivate);
        // sendEvent() delivers the event before it returns, without the window system having to
        // activate the window.
        QCoreApplication::sendEvent(w.get(), &activate);
        QVERIFY(!w->reloadPending());
        w->lines().ensurePickLists();  // what the next opened code cell lists
        QCOMPARE(w->lstItemName->findItems(QStringLiteral("PIN"), Qt::MatchExactly).size(), 1);
        // The opener lives on after the test, while its lambda refers to locals of this function,
        // so it is taken out again.
        handover::itemMasterOpener() = {};
    }

    void screenshot()
    {
        test::receiveStock(db, 1, {test::lineOf(1, "BOLT", "10", "rack 1"), test::lineOf(2, "WASHER", "2.125")}, "1");
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuSCNGen"), QStringLiteral("frmSCNGen.png")));
    }
};

QTEST_MAIN(TestFrmSCNGen)
#include "tst_frmscngen.moc"
