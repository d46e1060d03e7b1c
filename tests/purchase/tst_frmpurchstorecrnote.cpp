// The purchase store credit note screen driven as a user drives it: a GRN picked,
// its lines accepted and rejected within the stock and the received quantity, the
// quantity to stock proposed in stock units, saved, modified and deleted with the
// ledger's invariants holding; the refusals of the entry checks; a note whose goods
// were drawn; a credited GRN that cannot be typed in; the screen in the main window.
#include "grndata.h"
#include "notesource.h"
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "purchase/screens/frmpurchstorecrnote.h"
#include "stock/stockledger.h"
#include "stocksupport.h"
#include "screendriving.h"
#include "screenfixture.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::test;
using S = velto::frmPurchStoreCrNote;

namespace {

void typeCell(S& w, int row, int col, const QString& text) { typeOverCell(w, row, col, text); }

struct Screen : test::ShownScreen<S> {
    Screen() : ShownScreen(1150, 720, "the credit note screen did not open") {}
};

void pickGrn(S& w, int grn)
{
    w.cmbPurchGRNId->setEditText(QString::number(grn));
    w.LoadGrnForScn();
}

// A material issue note drawing qty of the item from the store, first lots first.
bool issueFromStore(Fixture& f, qint64 store, qint64 item, int qty)
{
    QSqlDatabase db = f.open();
    Tx tx(db);
    const qint64 doc = addDocRow(db, stock::StockDoc::MaterialIssueNote);
    stock::StockLedger ledger(db);
    return ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, doc}, true, stock::IssueSource::store(store), {},
                                  {{1, item, {}, Decimal(qty), {}}})
               .ok()
           && tx.commit();
}

} // namespace

class TestFrmPurchStoreCrNote : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = screenFixture<Fixture>([](Fixture& x) { addGrnWorld(x); });
        // 10 boxes of B-4 (10 pieces a box) and 9 kg of RM-1 received on GRN 1.
        f->exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, Qty, QtyToReci, Rate, Discount) VALUES (1, 4, 4, 10, 10, 50, 0)");
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "B-4", "10"), grnLine(2, "RM-1", "9")})).ok());
    }
    void cleanup() { f.reset(); }

    // The GRN typed and entered, then a click on the grid: the list box losing the
    // focus reports the number as chosen, which must not load the GRN over the grid.
    void clickAfterTypedGrnOpensTheCell()
    {
        Screen w;
        w->cmbPurchGRNId->setCurrentIndex(-1);
        drive::typeAndEnter(w->cmbPurchGRNId, "1");
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QCOMPARE(QApplication::focusWidget(), w->cmbPurchGRNId);
        w->msflex->clickCell(1, S::ColAccp);
        QCoreApplication::processEvents();
        QVERIFY(w->msflex->isEditorVisible());
        QTest::keyClicks(w->msflex->editor(), "5");
        w->cmbPurchGRNId->setFocus();
        w->msflex->clickCell(2, S::ColAccp);
        QCoreApplication::processEvents();
        QCOMPARE(w->msflex->TextMatrix(1, S::ColAccp), QString("5"));
        QVERIFY(w->msflex->isEditorVisible());
    }

    // Enter in the remarks opens the first cell of line 1 that a click would open
    // (Qty Accp.), never the item code the note does not edit.
    void enterFromRemarksOpensAnEditableCell()
    {
        Screen w;
        pickGrn(*w, 1);
        QCOMPARE(w->msflex->dataRowCount(), 2);
        drive::typeAndEnter(w->txtRemAny, "ok");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->msflex->editor()));
        QCOMPARE(w->msflex->Row(), 1);
        QCOMPARE(w->msflex->Col(), int(S::ColAccp));
        drive::typeHere("5");
        QCOMPARE(w->msflex->TextMatrix(1, S::ColAccp), QString("5"));
        QCOMPARE(w->msflex->TextMatrix(1, S::ColCode), QString("B-4"));
    }

    void noteSavedModifiedDeleted()
    {
        Screen w;
        QCOMPARE(f->messages.shown().first().text, QString("No records to Display"));
        QVERIFY(w->isNewState());
        QCOMPARE(w->txtId->text(), QString("1"));
        QCOMPARE(w->cmbDestStore->currentText(), QString("MAIN STORE"));
        QVERIFY(!w->cmdPrint->isVisible());
        QCOMPARE(test::drive::headings(*w), QStringList({"Sl.No", "Item Code / Part No.", "Item Name", "Qty D.N", "Qty Recd.", "Qty Accp.",
                                        "Qty Rej.", "Remarks", "Qty. ToStock", "Stk. Qty"}));
        // The grid waits for a GRN.
        f->messages.clear();
        w->msflex->clickCell(1, S::ColAccp);
        QCOMPARE(f->messages.lastText(), QString("Select the Purchase - GRN No. from the list !!!"));
        QCOMPARE(w->cmbPurchGRNId->count(), 1);
        pickGrn(*w, 1);
        QCOMPARE(w->cmbSourceStore->currentText(), QString("RECEIVING"));
        QVERIFY(!w->cmbSourceStore->isEnabled());
        QVERIFY(w->lblPurchGRNDetail->text().contains("Vendor: Steel Mart"));
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QCOMPARE(w->msflex->TextMatrix(1, S::ColRecd), QString("10.00"));
        QCOMPARE(w->msflex->TextMatrix(1, S::ColStk), QString("10.00"));

        // Accepted 5 boxes: 50 pieces to stock; a typed quantity to stock stays.
        typeCell(*w, 1, S::ColAccp, "5");
        QCOMPARE(w->msflex->TextMatrix(1, S::ColToStock), QString("50"));
        QVERIFY(w->lblUnitGuide->text().contains("Qty Measured in  Box"));
        typeCell(*w, 1, S::ColToStock, "48");
        // Rejected 7 more than the 10 received: the rest of the stock is the rejection.
        f->messages.clear();
        typeCell(*w, 1, S::ColRej, "7");
        QCOMPARE(f->messages.lastText(), QString("(Accepted Qty + Rejected Qty) should not be greater than 10.00"));
        QCOMPARE(w->msflex->TextMatrix(1, S::ColRej), QString("5"));
        QCOMPARE(w->msflex->Col(), int(S::ColRej));
        QCOMPARE(w->msflex->TextMatrix(1, S::ColToStock), QString("50"));
        // Accepted above the stock: cut to it, nothing rejected.
        typeCell(*w, 2, S::ColAccp, "12");
        QCOMPARE(w->msflex->TextMatrix(2, S::ColAccp), QString("9"));
        QCOMPARE(w->msflex->TextMatrix(2, S::ColRej), QString("0"));
        QCOMPARE(w->msflex->Col(), int(S::ColAccp));
        w->txtPrepared->setText("Stores");

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QString("Record Saved"));
        QCOMPARE(f->scalar("SELECT SCNPurchId FROM Purchase WHERE PurchId = 1").toInt(), 1);
        QCOMPARE(f->scalar("SELECT SUM(BalQty) FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id WHERE a.StoreId = 2").toDouble(), 59.0);
        QVERIFY(ledgerSound(*f));
        QVERIFY(!w->cmbPurchGRNId->isEnabled());
        QCOMPARE(w->msflex->TextMatrix(1, S::ColToStock), QString("50.00"));

        // Modify: the first edit of a row's acceptance adds its receipt back to the stock shown.
        typeCell(*w, 2, S::ColAccp, "8");
        QCOMPARE(w->msflex->TextMatrix(2, S::ColStk), QString("9.00"));
        QVERIFY(w->msflex->cellLimitMark(2, S::ColStk));
        typeCell(*w, 2, S::ColRej, "1");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QString("Record Modified."));
        QCOMPARE(f->scalar("SELECT AccpQty || '/' || RejQty FROM PurchaseSub WHERE SlNo = 2").toString(), QString("8.0/1.0"));
        QVERIFY(ledgerSound(*f));

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QVERIFY(f->messages.contains("Record Deleted Successfully."));
        // The last note deleted: a new one, as the screen opens on a year without one.
        QCOMPARE(f->messages.lastText(), QString("No records to Display"));
        QVERIFY(w->isNewState());
        QCOMPARE(f->scalar("SELECT COALESCE(SCNPurchId, 0) FROM Purchase").toInt(), 0);
        QCOMPARE(f->count("StoreIss"), 0);
        QVERIFY(ledgerSound(*f));
    }

    void entryChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no GRN") << "grn" << "Not a Valid GRN Number...";
        QTest::newRow("same stores") << "stores" << "Both Stores should not be the same ... ";
        QTest::newRow("nothing accepted or rejected") << "zero" << "Both Accepted Qty and Rejected Qty should not be Zero... ";
    }

    void entryChecks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        Screen w;
        if (change != "grn") {
            pickGrn(*w, 1);
            typeCell(*w, 1, S::ColAccp, "1");
            if (change != "zero")
                typeCell(*w, 2, S::ColAccp, "1");
        }
        if (change == "stores")
            w->selectStore(w->cmbDestStore, 1);
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.unanswered(), 0);
        QCOMPARE(f->count("StoreIss"), 0);
    }

    void drawnNoteAndCreditedGrn()
    {
        QVERIFY(saveScn(f->open(), test::asShown(f->open(), ScnData{1, QDateTime(QDate(2026, 6, 21), QTime()), 2, 0, "", "",
                                           {{1, "", parseNumber("10"), {}, "", parseNumber("100")},
                                            {2, "", parseNumber("9"), {}, "", parseNumber("9")}}}),
                        true, 0)
                    .ok());
        QVERIFY(issueFromStore(*f, 2, 4, 5));
        Screen w;
        QCOMPARE(w->txtId->text(), QString("1"));
        f->messages.clear();
        w->msflex->clickCell(1, S::ColAccp);
        QCOMPARE(f->messages.lastText(),
                 QString("Modification / Deletion  is not Allowed, Since Some material has been issued  from this Store Credit Note"));
        QVERIFY(!w->msflex->isEditorVisible());
        f->messages.clear();
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QString("Deletion is not Allowed, Since Some material has been issued  from this Store Credit Note"));

        // A credited GRN typed into a new note is refused.
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->cmbPurchGRNId->count(), 0);
        f->messages.clear();
        pickGrn(*w, 1);
        QCOMPARE(f->messages.lastText(), grnNotCreditableText(1));
        QVERIFY(!w->msflex->hasDataRows());
    }

    // On Modify a line may take back what the note's own issue drew from the GRN's
    // lots, no more: the rest of the lot issued elsewhere is not there to draw again.
    void modifyLimitIsWhatTheNoteDrew()
    {
        QVERIFY(saveScn(f->open(), test::asShown(f->open(), ScnData{1, QDateTime(QDate(2026, 6, 21), QTime()), 2, 0, "", "",
                                           {{1, "", parseNumber("5"), {}, "", parseNumber("50")},
                                            {2, "", parseNumber("9"), {}, "", parseNumber("9")}}}),
                        true, 0)
                    .ok());
        QVERIFY(issueFromStore(*f, 1, 4, 5));
        Screen w;
        QCOMPARE(w->msflex->TextMatrix(1, S::ColStk), QString("0.00"));
        f->messages.clear();
        typeCell(*w, 1, S::ColAccp, "8");
        QCOMPARE(w->msflex->TextMatrix(1, S::ColStk), QString("5.00"));
        QCOMPARE(f->messages.lastText(), QString("(Accepted Qty + Rejected Qty) should not be greater than 5.00"));
        QCOMPARE(w->msflex->TextMatrix(1, S::ColAccp), QString("5"));
    }

    // A GRN number that does not exist, typed and entered, is refused as a credited one is.
    void unknownGrnRefused()
    {
        Screen w;
        f->messages.clear();
        pickGrn(*w, 99);
        QCOMPARE(f->messages.lastText(), grnNotCreditableText(99));
        QVERIFY(!w->msflex->hasDataRows());
    }

    // Another workstation gives line 1 of the GRN another item of the same quantity
    // while the user answers the question: the save refuses, the screen shows the
    // GRN's lines as they stand with the figures typed kept on line 2 only (its item
    // is unchanged), the editor on line 1, and a second save stores what is shown.
    void changedMeanwhileShowsLinesAgain()
    {
        using namespace test::drive;
        Screen w;
        typeAndEnter(w->cmbPurchGRNId, "1");
        QCOMPARE(w->msflex->dataRowCount(), 2);
        clickGridCell(*w, 1, S::ColAccp);
        settle();
        type(*w, "6");
        key(*w, Qt::Key_Return);
        type(*w, "1");
        key(*w, Qt::Key_Return);
        type(*w, "dented");
        key(*w, Qt::Key_Return);
        type(*w, "9");
        key(*w, Qt::Key_Return);
        const auto typed = [&](int row) {
            QStringList out;
            for (int c : {S::ColCode, S::ColRecd, S::ColAccp, S::ColRej, S::ColRem, S::ColToStock})
                out << w->msflex->TextMatrix(row, c);
            return out.join('|');
        };
        const QString line2 = typed(2);
        QCOMPARE(line2, QString("RM-1|9.00|9|0.00||9"));
        {
            test::WhileAsking during(f->messages, [&] {
                const DocOutcome o = saveGrn(*f, grnOnOrder({grnLine(1, "T-2", "10"), grnLine(2, "RM-1", "9")}), false, 1);
                QVERIFY2(o.ok(), qPrintable(o.text));
            });
            f->messages.answer(MsgAnswer::Yes);
            click(w->cmdSave);
            QVERIFY(during.acted());
        }
        QCOMPARE(f->messages.lastText(), QString("GRN No: 1 has been changed meanwhile. The GRN's lines are shown again as they stand "
                                                 "now: check the note and save it again."));
        QCOMPARE(f->scalar("SELECT COALESCE(SCNPurchId, 0) FROM Purchase WHERE PurchId = 1").toInt(), 0);
        QCOMPARE(typed(1), QString("T-2|10.00|0.00|0.00||0"));
        QCOMPARE(typed(2), line2);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Row(), 1);
        QCOMPARE(w->msflex->Col(), int(S::ColAccp));

        w->msflex->editor()->selectAll();
        type(*w, "10");
        clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), QString("Record Saved"));
        QCOMPARE(f->rows("SELECT ItemId, AccpQty, RejQty FROM PurchaseSub WHERE PurchId = 1 ORDER BY SlNo"),
                 QStringList({"2|10|0", "1|9|0"}));
        QVERIFY(ledgerSound(*f));
    }

    // A double-click on a shown note's Qty Accp., its second click landing in the box
    // the first opened over the cell, takes 3.5 typed whole: Modify stores 3.5, never
    // 35 from "35.00" (the "5" joined to the whole part the double-click selected).
    void doubleClickedQuantityTakesTypedWhole()
    {
        QVERIFY(saveScn(f->open(), test::asShown(f->open(), ScnData{1, QDateTime(QDate(2026, 6, 21), QTime()), 2, 0, "", "",
                                           {{1, "", parseNumber("8"), {}, "", parseNumber("80")},
                                            {2, "", parseNumber("9"), {}, "", parseNumber("9")}}}),
                        true, 0)
                    .ok());
        Screen w;
        QCOMPARE(w->msflex->TextMatrix(1, S::ColAccp), QString("8.00"));
        QTableWidget* t = w->msflex->table();
        const QRect cell = w->msflex->cellRect(1, S::ColAccp);
        // The whole part of the right-aligned "8.00", a digit's width left of its point.
        const int digits = t->fontMetrics().horizontalAdvance(QStringLiteral(".00"));
        const QPoint at = t->viewport()->mapTo(w->window(), QPoint(cell.right() - 6 - digits - 3, cell.center().y()));
        QTest::mouseDClick(w->window()->windowHandle(), Qt::LeftButton, {}, at);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Col(), int(S::ColAccp));
        QTest::keyClicks(w->msflex->editor(), QStringLiteral("3.5"));
        QCOMPARE(w->msflex->TextMatrix(1, S::ColAccp), QString("3.5"));
        drive::clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(f->messages.lastText(), QString("Record Modified."));
        QCOMPARE(f->scalar("SELECT AccpQty FROM PurchaseSub WHERE SlNo = 1").toDouble(), 3.5);
        QVERIFY(ledgerSound(*f));
    }

    void inMainWindow()
    {
        QVERIFY(saveScn(f->open(), test::asShown(f->open(), ScnData{1, QDateTime(QDate(2026, 6, 21), QTime()), 2, 0, "Stores", "first lot",
                                           {{1, "", parseNumber("8"), parseNumber("2"), "dented", parseNumber("80")},
                                            {2, "", parseNumber("9"), {}, "", parseNumber("9")}}}),
                        true, 0)
                    .ok());
        QVERIFY(screenshotInMainWindow(*f, "mnuPurchStoreCrNote", "frmPurchStoreCrNote.png"));
    }
};

QTEST_MAIN(TestFrmPurchStoreCrNote)
#include "tst_frmpurchstorecrnote.moc"
