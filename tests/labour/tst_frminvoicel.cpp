// The labour invoice screen driven as a user drives it: the figures on screen, in
// the stored columns and on the print for the same typed charges; an invoice over
// two DCs saved, modified, deleted and saved again; the rights; the list and box
// rules; the print over one and several sheets cell by cell; the screen inside the
// main window.
#include "invoicedata.h"
#include "jobinvoicescreens.h"
#include "printcheck.h"
#include "printfit.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/print/printrender.h"
#include "core/print/printtemplate.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "labour/labinvoiceprint.h"
#include "labour/screens/frminvoicel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::addOutwardDc;
using velto::test::Fixture;
using F = frmInvoiceL;

namespace {

// Opens the form at 1100 x 720 and fails with the given text if it does not come up. Through the
// wrapper w->x reaches a widget or handler of the form, while *w.w is the form itself, as the
// helpers below take it. What a test changes in Misc, UserRights or the DCs before this line is
// what the screen finds on opening.
struct Screen : test::ShownScreen<F> {
    Screen() : ShownScreen(1100, 720, "the labour invoice screen did not open") {}
};

// Goes through the combo box entry of this name, so the form's own reaction to the choice fills
// the DC list; chooseDcs has nothing to choose from before that.
void pickCustomer(F& w, const QString& name) { test::pickEntry(w.cmbCust, name); }

// Chooses the DCs of these numbers as Ctrl and the mouse do.
void chooseDcs(F& w, const QStringList& numbers) { test::chooseNotes(w.lstDcNo, numbers); }

// Replaces the box's content by key strokes, so the box's own entry rules run as for a user.
void typeInto(QLineEdit* box, const QString& text)
{
    // An empty text means "leave this box alone": it gets neither focus nor keys and keeps what it
    // shows. The charge rows of figures_data rely on this for the charges they do not use.
    if (text.isEmpty())
        return;
    // The focus comes before selectAll, and the selection makes the first key overwrite a proposed
    // value instead of adding to it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// One text line for each grid row, ended by a line break: DC id, DC number and date, SlNo,
// description, quantity, rate, discount, amount. The id and the number differ: DC "11" has id 1,
// so its row starts "1|11:02/07/2026".
QString gridText(F& w) { return test::gridRows(*w.msflex); }

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(), so it
// starts with a fresh fixture holding three DCs without an invoice and does not depend on the
// order of the tests. The screen under test is a local of the test function and is gone before
// cleanup() takes the fixture away.
class TstFrmInvoiceL : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        // A fixed clock keeps the expected texts valid on any day: the proposed number "1 /26-27"
        // carries the year, and the stored and printed dates follow it.
        Clock::set(QDateTime(QDate(2026, 7, 20), QTime(11, 0)));
        session().bookTypeINV = 2;
        f = std::make_unique<Fixture>();
        test::addLabourMasters(*f, false);
        // The item carries the same rate of 10 as the work order below, so a line is proposed at
        // 10 whether or not its DC names a work order; DC 13 names none.
        f->exec("UPDATE Item SET Rate = 10 WHERE ItemId = 1");
        // Labour1to1 = 0 lets one invoice cover several DCs and RoffLabour = 0 leaves the total
        // unrounded. Tests that need the other setting change it before they open their screen.
        f->exec("UPDATE Misc SET MyVATRegNo = 'MYVAT', Labour1to1 = 0, RoffLabour = 0");
        f->exec("UPDATE Customer SET Vendcode = 'V-77', KSTNo = 'KST-1' WHERE CustId = 1");
        // DC 11 of work order WO/1 (customer's DC C-5) with 100 pins; DC 12 with 40 pins
        // and a line without value; DC 13 billed as per rejections.
        f->exec("INSERT INTO LabPO (POId, PONo, PODate, PODateT, CustId) VALUES (1, 'WO/1', '10/06/2026', '2026-06-10 00:00:00', 1)");
        f->exec("INSERT INTO LabPOsub (POId, SlNo, ItemId, Rate, Discount) VALUES (1, 1, 1, 10, 0)");
        // The second argument is the DC's id and the third its number; a line gives the item and
        // the quantity. 4711 comes back on the print as the GIR number and C-5 as the customer's
        // DC.
        addOutwardDc(*f, 1, "11", {{1, 100}}, "WO/1", false, 1, 4711, "C-5");
        // The "NV" line has SlNo 2 on this DC. It does not reach the invoice grid, but it keeps
        // its number, which is why a line added later in a test gets SlNo 3.
        addOutwardDc(*f, 2, "12", {{1, 40}, {2, 3, "NV"}}, "WO/1", false, 1, 0, "C-5,C-6");
        // Of the 10 pins, 2 and 1 are taken off because this DC is billed as per rejections: 10 -
        // 2 - 1 = 7 pins at 10 make the 70.00 that figures_data expects.
        addOutwardDc(*f, 3, "13", {{1, 10, " ", 2, 1}}, " ", true);
    }
    void cleanup()
    {
        // The clock is global to the process, so it is set back here rather than left at the fixed
        // day for whatever runs next.
        f.reset();
        Clock::reset();
    }

    // ---- the figures: on screen, stored, printed -------------------------------------
    void figures_data()
    {
        QTest::addColumn<QString>("dc");
        // The order of the seven texts must match the list of boxes in figures(), which pairs them
        // by position.
        QTest::addColumn<QStringList>("charges");  // P&F %, P&F Rs, VAT, ST, cess, higher cess, other
        QTest::addColumn<bool>("roundOff");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("roundOffShown");
        QTest::addColumn<QString>("words");
        QTest::newRow("VAT, service tax and cesses") << "11" << QStringList{"", "", "4", "10", "2", "1", ""} << false
                                                     << "1147.08" << ""
                                                     << "RUPEES .ONE THOUSAND, ONE  HUNDRED, FOURTY SEVEN AND PAISE EIGHT ONLY";
        // Same charges as the row above: 1147.08 goes down to 1147.00, and the difference is shown
        // with its sign as -0.08. The words then name no paise.
        QTest::newRow("the same rounded") << "11" << QStringList{"", "", "4", "10", "2", "1", ""} << true << "1147.00"
                                          << "-0.08" << "RUPEES .ONE THOUSAND, ONE  HUNDRED, FOURTY SEVEN ONLY";
        // 5 % of 1000 is 50, and VAT is taken on the sum: 1050 plus 4 % of it, 42, gives 1092.00.
        QTest::newRow("P&F percent") << "11" << QStringList{"5", "", "4", "", "", "", ""} << false << "1092.00" << ""
                                     << "RUPEES .ONE THOUSAND, NINETY TWO ONLY";
        // The same path with a fixed amount: 1000 + 75 = 1075, and 4 % VAT of 43 gives 1118.00.
        QTest::newRow("P&F in rupees") << "11" << QStringList{"", "75", "4", "", "", "", ""} << false << "1118.00" << ""
                                       << "RUPEES .ONE THOUSAND, ONE  HUNDRED, EIGHTEEN  ONLY";
        // Service tax is taken on goods plus P&F and both cesses on the service tax: 1050, then
        // 105, then 2.10 and 1.05, together 1158.15.
        QTest::newRow("without VAT") << "11" << QStringList{"5", "", "", "10", "2", "1", ""} << false << "1158.15" << ""
                                     << "RUPEES .ONE THOUSAND, ONE  HUNDRED, FIFTY EIGHT AND PAISE FIFTEEN  ONLY";
        // 1000 + 0.50 lies exactly between two rupees, which pins the direction of the rounding:
        // up to 1001.00, with 0.50 as the round-off shown.
        QTest::newRow("half a rupee rounds up") << "11" << QStringList{"", "", "", "", "", "", "0.5"} << true << "1001.00"
                                                << "0.50" << "RUPEES .ONE THOUSAND, ONE ONLY";
        // All charges are empty, so the total is the netted goods value alone. This DC has no work
        // order, no customer's DC and no GIR number, which figures() also checks on the print.
        QTest::newRow("rejections netted") << "13" << QStringList{"", "", "", "", "", "", ""} << false << "70.00" << ""
                                           << "RUPEES .SEVENTY  ONLY";
    }
    void figures()
    {
        QFETCH(QString, dc);
        QFETCH(QStringList, charges);
        QFETCH(bool, roundOff);
        QFETCH(QString, total);
        QFETCH(QString, roundOffShown);
        QFETCH(QString, words);
        // Set before the screen opens, so that the form works with this row's setting from its
        // start.
        f->exec("UPDATE Misc SET RoffLabour = ?", {roundOff ? 1 : 0});
        // Another customer's DC of the same number: the print takes the references of
        // the invoice's own DC.
        addOutwardDc(*f, 4, "11", {{1, 1}}, "WO/9", false, 2, 999, "X-1");
        Screen w;  // nothing invoiced yet: New runs at once
        QCOMPARE(w->cmdSave->text(), QString("&Save"));
        QCOMPARE(w->txtInvNo->text(), QString("1 /26-27"));
        pickCustomer(*w.w, "Acme Forge");
        chooseDcs(*w.w, {dc});
        // Must stay in the order of the "charges" column; a box moved here alone would put a
        // percentage into the wrong charge without any error from the test's own code.
        const QList<QLineEdit*> boxes{w->txtPackForwd, w->txtPFRs, w->txtVAT, w->txtServTax, w->txtCessOnServTax,
                                      w->txtHighCessOnServTax, w->txtOtherChrg};
        for (int i = 0; i < boxes.size(); ++i)
            typeInto(boxes[i], charges[i]);
        // A line's rate opened names its item in the guide.
        w->msflex->clickCell(w->msflex->firstDataRow(), frmInvoiceL::ColRate);
        QCoreApplication::processEvents();
        QVERIFY(w->lblUnitGuide->text().startsWith("ITEM : "));
        // The total is read after a double click on its own box, the way a user asks for it;
        // several tests further down call computeTotal() directly instead.
        QTest::mouseDClick(w->txtTotVal, Qt::LeftButton);
        QCOMPARE(w->txtTotVal->text(), total);

        // Clearing first makes the save question the first message recorded from here on, which
        // the check on shown().first() depends on.
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // The saved invoice is shown as browsing shows it: no line's item in the guide.
        QCOMPARE(w->lblUnitGuide->text(), QString("ITEM:                  UOM:"));
        QCOMPARE(f->messages.shown().first().text, QString("Are You Sure To Save?"));
        QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        // Both columns are formatted to two decimals in SQL, so they compare as text with the
        // total on screen. Nothing has been paid on a new invoice, so its balance equals its
        // total.
        QCOMPARE(f->scalar("SELECT printf('%.2f', TotVal) || '/' || printf('%.2f', Balance) FROM DcOutgoingInv WHERE DcNo = ?", {dc})
                     .toString(),
                 total + '/' + total);

        // The invoice shown again computes the same; its print shows the same figures.
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        // Now the figures come from the stored invoice, no longer from what was typed. A charge
        // lost or altered in saving would show as a different total here.
        w->computeTotal();
        QCOMPARE(w->txtTotVal->text(), total);
        // Collects the workbooks the print hands to the preview, so the test can read their cells.
        PreviewRecorder previews;
        // The cells checked below belong to the plain paper layout; the pre-printed form holds
        // most of these values in text boxes.
        w->chkPreformat->setChecked(false);
        w->cmdPrint_Click();
        QCOMPARE(previews.shown.size(), 1);
        const print::Sheet& s = *previews.shown.first().sheet(0);
        QCOMPARE(s.value("G47").toDouble(), total.toDouble());
        QCOMPARE(s.text("G46").isEmpty() ? QString() : QString::number(s.value("G46").toDouble(), 'f', 2), roundOffShown);
        QCOMPARE(s.text("A48"), words);
        // The GIR number 4711 belongs to the DC with id 1. The other customer's DC "11" has 999,
        // WO/9 and X-1, so a lookup by number alone could show up here and in the two reference
        // cells below.
        QCOMPARE(s.text("C19"), dc == "11" ? QString("Pin job 1-1(GIR NO:4711)") : QString("Pin job 3-1"));
        QCOMPARE(s.text("D15"), dc == "11" ? QString("Ref PO: WO/1 Dt. 10/06/2026") : QString());
        QCOMPARE(s.text("E13"), dc == "11" ? QString("C-5 Dt. 20/06/2026") : QString());
        QCOMPARE(s.text("F13"), QString());  // our DC only with one DC per invoice
    }

    // ---- an invoice over two DCs through the screen ----------------------------------
    void twoDcsSavedModifiedDeletedSavedAgain()
    {
        Screen w;
        pickCustomer(*w.w, "Acme Forge");
        // DC 13 is on offer too, being the same customer's and not yet invoiced; it stays out of
        // this invoice to the end.
        QCOMPARE(w->lstDcNo->count(), 3);
        chooseDcs(*w.w, {"11", "12"});
        // The DCs in list order (numbers descending); the rates come from the work order;
        // the "NV" line is left out.
        QCOMPARE(gridText(*w.w), QString("2|12:03/07/2026|1|Pin job 2-1|40|10|0|400.00\n"
                                         "1|11:02/07/2026|1|Pin job 1-1|100|10|0|1000.00\n"));
        QCOMPARE(w->txtDcInvId->text(), QString("1"));
        // Row 2 is DC 11, because the list order puts DC 12 first. 10 % off its 1000.00 leaves
        // 900.00, and the amount is already updated while the cell's editor is open.
        w->msflex->openCell(2, F::ColDisc);
        QTest::keyClicks(w->msflex->editor(), "10");
        QCOMPARE(w->msflex->TextMatrix(2, F::ColAmount), QString("900.00"));
        w->computeTotal();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // The invoice has no row of its own: both DC rows carry its number and its whole total,
        // 900 + 400 = 1300, not their own share.
        QCOMPARE(f->count("DcOutgoingInv", "InvNo = '1 /26-27' AND TotVal = 1300"), 2);
        // Once saved, the invoice's customer can no longer be exchanged.
        QVERIFY(!w->cmbCust->isEnabled());

        // The popups of a saved invoice get it through the hand-over.
        QString handed;
        // The opener is a global hook that the label's handler calls with the form as the source.
        // The test puts its own function there and writes down what a popup could read from it.
        handover::labourExciseInvoiceOpener() = [&](handover::LabourInvoiceSource& src, QWidget*) {
            handed = QString("%1 %2 %3 %4 lines").arg(src.invoiceDcId()).arg(src.invoiceNo(), src.invoiceCustomer())
                         .arg(src.invoiceLines().size());
            for (const handover::LabourInvoiceSource::Line& l : src.invoiceLines())
                handed += QString(" %1/%2").arg(l.dcId).arg(l.discount);
            for (int id : src.shownInvoice().ids)
                handed += QString(" dc%1").arg(id);
        };
        w->lblExciseInv_Click();
        // The function captures this test's locals by reference, so the hook must be emptied
        // before they go out of scope.
        handover::labourExciseInvoiceOpener() = nullptr;
        // Reads as DC id 2, number "1 /26-27", customer, two lines as DC id and discount, and the
        // ids of both DCs. The discount of 10 sits on DC 1, which shows that it was stored with
        // its own line.
        QCOMPARE(handed, QString("2 1 /26-27 Acme Forge 2 lines 1/10 2/0 dc1 dc2"));
        // The handler also leaves the id of the same DC in the session, once as text and once as a
        // number.
        QCOMPARE(session().ExcisePrintSource, QString("2"));
        QCOMPARE(session().CallerDocId, 2);

        // Shown again by SlNo, then DC. Modify: another rate; the same DCs.
        QCOMPARE(gridText(*w.w), QString("1|11:02/07/2026|1|Pin job 1-1|100|10|10|900.00\n"
                                         "2|12:03/07/2026|1|Pin job 2-1|40|10|0|400.00\n"));
        // Row 1 is now DC 11, which was row 2 before the save. Its 100 pins at 11 less 10 % make
        // 990, and with the 400 of DC 12 the new total is 1390.
        w->msflex->openCell(1, F::ColRate);
        QTest::keyClicks(w->msflex->editor(), "11");
        w->computeTotal();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // The last message reports the result, so the question is the one before it; its wording
        // tells a modification from a first save.
        QCOMPARE(f->messages.shown().at(f->messages.shown().size() - 2).text, QString("Are You Sure To Modify?"));
        QCOMPARE(f->count("DcOutgoingInv", "InvNo = '1 /26-27' AND TotVal = 1390"), 2);

        // Delete frees both.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QString("Records Deleted"));
        // The two freed DCs and DC 13, which was never invoiced.
        QCOMPARE(f->count("DcOutgoingInv", "InvNo IS NULL"), 3);

        // ... and they are invoiced again.
        w->cmdNew_Click();
        pickCustomer(*w.w, "Acme Forge");
        // The same number is given out again after the deletion. The total is 1400, so the rate of
        // 11 and the discount of 10 went with the deleted invoice and the work order's rate is
        // proposed afresh.
        chooseDcs(*w.w, {"12", "11"});
        w->computeTotal();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->count("DcOutgoingInv", "InvNo = '1 /26-27' AND TotVal = 1400"), 2);
    }

    // ---- another workstation between the question and the write ----------------------
    // The save refuses and writes nothing. A DC whose lines changed is shown again as
    // it stands, the rate typed on its line kept (11, where 10 was proposed), the
    // editor on the changed line, and the next save stores it.
    void otherWorkstationMeanwhile_data()
    {
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("message");
        // A row with an empty text ends after the refusal; its changed row and total are then not
        // looked at, hence the zeros.
        QTest::addColumn<QString>("shownAgain");  // the grid after the refusal; empty: as it was
        QTest::addColumn<int>("changedRow");
        QTest::addColumn<double>("total");
        QTest::newRow("invoiced the same DC") << "UPDATE DcOutgoingInv SET InvNo = '5', InvDateT = '2026-07-20 10:00:00' WHERE DcId = 2"
                                              << "The DC 12 has been invoiced or removed meanwhile. Choose the DCs again." << "" << 0
                                              << 0.0;
        // Here the other desk takes the number this screen has proposed, for a DC that is not on
        // this invoice. The chosen DC itself is untouched, so it is the number that makes the save
        // refuse.
        QTest::newRow("took the number") << "UPDATE DcOutgoingInv SET InvNo = '1 /26-27', InvDateT = '2026-07-20 10:00:00' "
                                            "WHERE DcId = 1"
                                         << " A Record with Same Invoice No. already exists !!!" << "" << 0 << 0.0;
        // The total must follow the quantities as stored, not those the screen read.
        const QString changed = "The quantity or the rejections of DC 12 have been changed meanwhile. "
                                "The DCs are shown again as they stand now: check the invoice and save it again.";
        // 45 pins at the typed rate of 11 give 495.00; keeping the 40 read earlier would store
        // 440.
        QTest::newRow("changed the quantity") << "UPDATE DcOutgoingSubInv SET Qty = 45 WHERE DcId = 2 AND SlNo = 1" << changed
                                              << "2|12:03/07/2026|1|Pin job 2-1|45|11|0|495.00\n" << 1 << 495.0;
        // Two statements, separated by "; " because the test splits them there. The quantity
        // billed drops from 40 to 35, and 35 x 11 = 385.00.
        QTest::newRow("billed as per rejections") << "UPDATE DcOutgoingInv SET InvAsPerRej = 1 WHERE DcId = 2; "
                                                     "UPDATE DcOutgoingSubInv SET RejQty = 5 WHERE DcId = 2 AND SlNo = 1"
                                                  << changed << "2|12:03/07/2026|1|Pin job 2-1|35|11|0|385.00\n" << 1 << 385.0;
        // A line added to the DC would stay unbilled on an invoiced DC.
        QTest::newRow("added a line") << "INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, "
                                         "RewQty, Rate, Discount) VALUES (2, 3, 201, 1, 5, ' ', 0, 0, 0, 0)"
                                      << "The lines of DC 12 have been changed meanwhile. "
                                         "The DCs are shown again as they stand now: check the invoice and save it again."
                                      << "2|12:03/07/2026|1|Pin job 2-1|40|11|0|440.00\n2|12:03/07/2026|3|Pin job 2-1|5|10|0|50.00\n" << 2
                                      << 490.0;
    }
    // A popup of the invoice shows the wait cursor while it loads; once it is open for
    // the user (its event loop runs) the cursor is the normal one, and none is left
    // behind when it closes.
    void popupsOpenWithoutWaitCursor_data()
    {
        QTest::addColumn<bool>("excise");
        QTest::newRow("Exc. Invoice Printer") << true;
        QTest::newRow("Debit Note") << false;
    }
    void popupsOpenWithoutWaitCursor()
    {
        QFETCH(bool, excise);
        Screen w;
        pickCustomer(*w.w, "Acme Forge");
        chooseDcs(*w.w, {"11"});
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());

        // A reference, so that the assignment below reaches the global hook itself; a copy would
        // leave the label's handler without the test's function.
        auto& opener = excise ? handover::labourExciseInvoiceOpener() : handover::labourDebitNoteOpener();
        int opened = 0;
        // Starts as true, so the check can pass just when the opener has run and has seen the
        // cursor for itself.
        bool waitWhileOpen = true;
        opener = [&](handover::LabourInvoiceSource&, QWidget*) {
            ++opened;
            QCoreApplication::processEvents();  // the popup's own event loop
            // Qt returns null when no override cursor is set, which counts as the normal cursor
            // here.
            const QCursor* c = QGuiApplication::overrideCursor();
            waitWhileOpen = c && c->shape() == Qt::WaitCursor;
        };
        if (excise)
            w->lblExciseInv_Click();
        else
            w->lblDebitNote_Click();
        // Emptied before the checks, as a failing QCOMPARE leaves the function at once and the
        // hook would keep references to dead locals.
        opener = nullptr;
        QCOMPARE(opened, 1);
        QVERIFY(!waitWhileOpen);
        // Events still waiting are worked off first, so a cursor that is to be restored from the
        // event loop gets its chance before the final check.
        QCoreApplication::processEvents();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A discount above 100 % is refused before the question, on its cell, though the
    // invoice's total stays above 0 (1000 less the 200 of the 150 % line).
    void discountAboveHundredRefused()
    {
        Screen w;
        pickCustomer(*w.w, "Acme Forge");
        chooseDcs(*w.w, {"11", "12"});
        // Row 1 is DC 12 with 400.00. At 150 % it would count as -200, and with the 1000 of DC 11
        // the total would be 800, so a check of the total alone would let it through.
        w->msflex->openCell(1, F::ColDisc);
        QTest::keyClicks(w->msflex->editor(), "150");
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QString("The discount must lie between 0 and 100 %."));
        // One message in all: the refusal came without the save question, for which no answer has
        // been prepared.
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(w->msflex->Col(), int(F::ColDisc));
        // A DC counts as not invoiced when its number is null or blank, so both forms are ruled
        // out.
        QCOMPARE(f->count("DcOutgoingInv", "InvNo IS NOT NULL AND TRIM(InvNo) <> ''"), 0);
    }

    // Qt Test finds the rows in otherWorkstationMeanwhile_data() by name, so the tests standing
    // between the two do not matter.
    void otherWorkstationMeanwhile()
    {
        QFETCH(QString, otherDesk);
        QFETCH(QString, message);
        QFETCH(QString, shownAgain);
        QFETCH(int, changedRow);
        QFETCH(double, total);
        Screen w;
        w->activateWindow();
        // The keys below go to the application's focus widget, which exists only while one of its
        // windows is active. Without this wait they could have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        pickCustomer(*w.w, "Acme Forge");
        chooseDcs(*w.w, {"12"});
        // Clicks the cell like a user and then types to whatever has the focus, so the test also
        // shows that the click leaves the editor ready for input.
        test::drive::clickGridCell(*w, 1, F::ColRate);
        QTest::keyClicks(QApplication::focusWidget(), "11");
        const QString shown = gridText(*w.w);
        // The typed rate already counts, 40 x 11 = 440.00, although no key was pressed to leave
        // the cell. This text is also the reference for the refusals that must leave the grid as
        // it was.
        QCOMPARE(shown, QString("2|12:03/07/2026|1|Pin job 2-1|40|11|0|440.00\n"));
        {
            // The other desk's statements run while the save question is open, after the screen
            // has read its DCs and before it writes. The block ends this arrangement before the
            // second save.
            test::WhileAsking race(f->messages, [&] {
                for (const QString& statement : otherDesk.split("; "))
                    f->exec(statement);
            });
            f->messages.answer(MsgAnswer::Yes);
            test::drive::click(w->cmdSave);
            // Without this check the test could pass with the other desk's change never made.
            QVERIFY(race.acted());
            QCOMPARE(race.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), message);
        // The other desk's statements set neither a total nor a rate above 0, so a value found
        // here could come only from this screen's refused save.
        QCOMPARE(f->count("DcOutgoingInv", "TotVal <> 0"), 0);
        QCOMPARE(f->count("DcOutgoingSubInv", "Rate <> 0"), 0);
        if (shownAgain.isEmpty()) {
            QCOMPARE(gridText(*w.w), shown);
            return;
        }
        QCOMPARE(gridText(*w.w), shownAgain);
        // The user is led to the line that differs, with its rate open for typing, and can save
        // from there without choosing the DCs again.
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Row(), changedRow);
        QCOMPARE(w->msflex->Col(), int(F::ColRate));

        test::drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        QCOMPARE(f->scalar("SELECT TotVal FROM DcOutgoingInv WHERE DcId = 2").toDouble(), total);
        // The typed 11 has survived both the reload and the save; the proposed 10 would show that
        // it was lost on the way.
        QCOMPARE(f->scalar("SELECT Rate FROM DcOutgoingSubInv WHERE DcId = 2 AND SlNo = 1").toDouble(), 11.0);
    }

    // ---- rights ----------------------------------------------------------------------
    void rights_data() { test::invoiceRightsRows(); }
    void rights()
    {
        QFETCH(int, rights);
        QFETCH(bool, saveNew);
        QFETCH(bool, modify);
        QFETCH(bool, remove);
        // An invoice must exist before the screen opens, otherwise it would start with a new one
        // and there would be nothing to modify or delete.
        QVERIFY(LabourInvoices(f->open()).save(test::invoiceOf(*f, {1}, "9", {{1, "10"}})).ok());
        // Changed only after the invoice is stored, so the rights under test apply to the screen
        // and its handlers.
        f->exec("UPDATE UserRights SET mnuLabInv = ?", {rights});
        Screen w;
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        QCOMPARE(w->cmdSave->isEnabled(), modify);
        QCOMPARE(w->cmdDelete->isEnabled(), remove);
        QCOMPARE(w->cmdPrint->isEnabled(), rights != 1);
        // The handlers check the rights themselves, whatever the buttons show.
        test::clickAgainstRights(*w.w, *f, modify, remove);
        // A failed check inside a helper returns from the helper alone. The test has to ask for
        // the failure and stop, or it would go on from an unknown state.
        if (QTest::currentTestFailed())
            return;

        w->cmdNew_Click();
        QCOMPARE(w->cmdSave->isEnabled(), saveNew);
        // A new invoice has nothing to delete, whatever the rights, before and after
        // its DCs are chosen.
        QVERIFY(!w->cmdDelete->isEnabled());
        pickCustomer(*w.w, "Acme Forge");
        chooseDcs(*w.w, {"12"});
        QVERIFY(!w->cmdDelete->isEnabled());
        w->computeTotal();
        // Without the right to save no question is expected, so no answer is prepared for one.
        if (saveNew)
            f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdSave_Click(), saveNew);
        // The invoice saved at the start counts as one; the second appears just where a new one
        // may be saved.
        QCOMPARE(f->count("DcOutgoingInv", "InvNo IS NOT NULL"), saveNew ? 2 : 1);
    }

    // ---- the screen's own rules ------------------------------------------------------
    void listsBoxesAndBrowsing()
    {
        f->exec("UPDATE Misc SET Labour1to1 = 1");
        // Leaves Acme Forge with DCs 11 and 12, and gives the second customer a DC for the invoice
        // used in the browsing part.
        f->exec("UPDATE DcOutgoingInv SET CustId = 2 WHERE DcId = 3");
        f->exec("UPDATE UserRights SET CrDbNote = 0");
        Screen w;
        pickCustomer(*w.w, "Acme Forge");
        // A click on the list's empty part, with no DC current, asks for one.
        f->messages.clear();
        QTest::mouseClick(w->lstDcNo->viewport(), Qt::LeftButton, {}, QPoint(5, w->lstDcNo->viewport()->height() - 3));
        QCOMPARE(f->messages.lastText(), QString("Select  DC(s) from the List!"));
        // One DC per invoice: the entry higher in the list stays chosen.
        chooseDcs(*w.w, {"11", "12"});
        // The numbers run downwards in the list, so 12 stands above 11 and is the one that stays,
        // even though 11 was asked for first.
        QCOMPARE(w->lstDcNo->selectedItems().size(), 1);
        QCOMPARE(w->lstDcNo->selectedItems().first()->text(), QString("12"));
        QCOMPARE(w->msflex->dataRowCount(), 1);

        // No cess without a service tax.
        typeInto(w->txtServTax, "");
        f->messages.clear();
        w->txtCessOnServTax->setFocus();
        QTest::keyClicks(w->txtCessOnServTax, "2");
        // The key is refused and not just reported: the box is still empty afterwards.
        QCOMPARE(w->txtCessOnServTax->text(), QString());
        QCOMPARE(f->messages.lastText(), QString("Service Tax must be entered...   in order to have Cess on Service Tax !"));
        QTest::keyClicks(w->txtHighCessOnServTax, "1");
        QCOMPARE(f->messages.lastText(),
                 QString("Service Tax must be entered...   in order to have Higher Educational Cess on Excise !"));
        QCOMPARE(w->txtHighCessOnServTax->text(), QString());

        // Enter on the last line's discount keeps the editor there.
        w->msflex->openCell(1, F::ColDisc);
        // On an earlier field Enter can move on, but after the last line's discount there is no
        // cell to go to, so row and editor stay as they are.
        QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
        QCOMPARE(w->msflex->Row(), 1);
        QVERIFY(w->msflex->isEditorVisible());

        // The excise print needs a saved invoice; the debit note its right.
        f->messages.clear();
        w->lblExciseInv_Click();
        QCOMPARE(f->messages.lastText(), QString("You have to save the record first, to prepare Excise Invoice!!!"));
        w->lblDebitNote_Click();
        QCOMPARE(f->messages.lastText(), QString("You don't have rights to enter this Debit Note!!! Contact your Administrator!!!"));

        // Browsing goes by invoice: invoice 1 covers DCs 1 and 2, invoice 2 DC 3.
        LabourInvoices inv(f->open());
        QVERIFY(inv.save(test::invoiceOf(*f, {1, 2}, "1", {{1, "10"}})).ok());
        LabourInvoiceEntry other = test::invoiceOf(*f, {3}, "2", {{1, "10"}}, QDateTime(QDate(2026, 7, 20), QTime(12, 0)));
        other.custId = 2;
        QVERIFY(inv.save(other).ok());
        // The first screen is closed before the second opens, so the browsing below starts from a
        // form that has read the two invoices just stored.
        w.w.reset();
        Screen b;
        // The screen opens on the last invoice, which is why the first step forward wraps round.
        QCOMPARE(b->txtInvNo->text(), QString("2"));
        b->cmdMoveNext_Click();  // wraps to the first invoice
        QCOMPARE(b->txtInvNo->text(), QString("1"));
        QCOMPARE(b->msflex->dataRowCount(), 2);
        b->cmdMoveNext_Click();  // past the second DC of the same invoice
        QCOMPARE(b->txtInvNo->text(), QString("2"));
        b->cmdMovePrevious_Click();
        QCOMPARE(b->txtInvNo->text(), QString("1"));
        // The number typed is the invoice's, not a DC's. Invoice 2 belongs to the second customer,
        // so the name shows that the whole record was changed and not just the number box.
        b->txtGO->setText("2");
        b->lblGO_Click();
        QCOMPARE(b->cmbCust->currentText(), QString("Bharat Gears"));
        b->txtGO->setText("77");
        f->messages.clear();
        b->lblGO_Click();
        QCOMPARE(f->messages.lastText(), QString(" NO Inv No. exists with this No."));
    }

    // ---- the print, cell by cell -----------------------------------------------------
    void print_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<bool>("pre");
        QTest::newRow("10 a page, plain") << 10 << false;
        QTest::newRow("20 a page, plain") << 20 << false;
        QTest::newRow("10 a page, pre-printed") << 10 << true;
        QTest::newRow("20 a page, pre-printed") << 20 << true;
    }
    void print()
    {
        QFETCH(int, perPage);
        QFETCH(bool, pre);
        // Filled by hand and passed straight to the print function: neither the screen nor the
        // database takes part, so a failure here lies in the layout or the calculation.
        LabourInvoicePrint p;
        // The head's lines go to the cells from A3 downwards. The last one, a lone "-", stands for
        // an unused line, and its cell A6 is expected to stay empty.
        p.printHead = "VELTO FORGINGS\r\nPlot 4, Phase II\r\nPune\r\n-";
        p.myVat = "MYVAT";
        p.custName = "Acme Forge";
        p.custAddr = "Plot 4\r\nPeenya";
        p.vendCode = "V-77";
        p.partyVat = "VAT-1";
        p.partyKst = "KST-1";
        p.poRef = "WO/1";
        p.poDate = QDate(2026, 6, 10);
        p.custDcRef = "C-5,C-6";
        p.invNo = "7 /26-27";
        p.invDate = QDateTime(QDate(2026, 7, 20), QTime(11, 0));
        p.payTerm = "30 days";
        p.remark = "Thanks\r\nagain";
        for (int i = 1; i <= 25; ++i)
            p.lines.append({1, QString("1%1:02/07/2026").arg(i % 2), QString("Part %1").arg(i), QString("%1.5").arg(i), "Nos",
                            "10", i == 3 ? "5" : "", i == 3 ? "33.25" : QString::number(i * 10 + 5), i == 1 ? 4711 : 0});
        // The print takes the texts of the lines from p.lines and the numbers to calculate with
        // from p.input, so both are filled from the same 25 lines to agree with each other.
        p.input.vat = parseNumber("4");
        p.input.packForwardPercent = parseNumber("5");
        for (const auto& l : p.lines)
            p.input.lines.append({parseNumber(l.qty), parseNumber(l.rate), parseNumber(l.discount)});
        print::Workbook wb;
        QString error;
        QVERIFY2(print::loadTemplate(print::templatePath(pre ? "\\Xl\\LABINVPRE.xlt" : "\\Xl\\LABINV.xlt"), &wb, &error),
                 qPrintable(error));
        fillLabourInvoicePrint(wb, p, perPage, pre);
        // 25 lines need three sheets at 10 a page and two at 20, the last one partly filled in
        // either case.
        const int sheets = perPage == 10 ? 3 : 2;
        QCOMPARE(wb.sheetCount(), sheets);
        // 25 lines of 10 x (i + 0.5), the third less 5 %: 3375 - 1.75 = 3373.25; P&F 168.6625,
        // VAT 4 % of 3541.9125 = 141.6765 -> 3683.589.
        for (int k = 0; k < sheets; ++k) {
            const print::Sheet& s = *wb.sheet(k);
            QCOMPARE(s.text("A57"), QString("Page %1 of %2").arg(k + 1).arg(sheets));
            QCOMPARE(s.text("A51"), QString("Our TIN : MYVAT"));
            if (pre) {
                QCOMPARE(s.textBoxText("txtCustName"), QString("Acme Forge"));
                QCOMPARE(s.textBoxText("txtCustAddr"), QString("Plot 4\nPeenya"));
                QCOMPARE(s.textBoxText("txtInvNo"), QString("7 /26-27"));
                QCOMPARE(s.textBoxText("txtInvDt"), QString("20/07/2026"));
                QCOMPARE(s.textBoxText("txtCustPO"), QString("WO/1"));
                QCOMPARE(s.textBoxText("txtCustPODt"), QString("10/06/2026"));
                QCOMPARE(s.textBoxText("txtCustDCNo"), QString("C-5,C-6"));
                QCOMPARE(s.textBoxText("txtCustLST"), QString("KST-1"));
                QCOMPARE(s.text("A3"), QString());
            } else {
                QCOMPARE(s.text("A3"), QString("VELTO FORGINGS"));
                QCOMPARE(s.text("A5"), QString("Pune"));
                QCOMPARE(s.text("A6"), QString());
                QCOMPARE(s.text("D51"), QString("For VELTO FORGINGS"));
                QCOMPARE(s.text("B12"), QString("Acme Forge"));
                QCOMPARE(s.text("B14"), QString("Peenya"));
                QCOMPARE(s.text("D12"), QString("V.C. V-77"));
                QCOMPARE(s.text("E10"), QString("7 /26-27"));
                QCOMPARE(s.value("E11").toDate(), QDate(2026, 7, 20));
                QCOMPARE(s.text("D15"), QString("Ref PO: WO/1 Dt. 10/06/2026"));
                QCOMPARE(s.text("E13"), QString("C-5,C-6"));
                QCOMPARE(s.text("C46"), QString("Payment Terms: 30 days"));
                // The line break in the remark is dropped in this cell, and with nothing put in
                // its place the two words run together.
                QCOMPARE(s.text("C49"), QString("Thanksagain"));
                QCOMPARE(s.text("A55"), QString("Party's KST : KST-1"));
            }
            // Declared inside the sheet loop because each sheet shows the quantity of its own
            // lines: at 10 a page 60, 160 and 117.5, not a running total.
            Decimal qty;
            for (int j = 0; j < perPage; ++j) {
                // The numbering runs on over the sheets: at 10 a page the second sheet starts with
                // 1 x 10 + 0 + 1 = 11, in row 19 again.
                const int line = k * perPage + j + 1;
                const int row = 19 + j;
                if (line > 25) {
                    QCOMPARE(s.text(row, 1), QString());
                    continue;
                }
                qty += parseNumber(QString("%1.5").arg(line));
                QCOMPARE(s.value(row, 1).toInt(), line);
                // The colon between DC number and date has become a line break, which sets the
                // date under the number in the narrow column.
                QCOMPARE(s.text(row, 2), QString("1%1\n02/07/2026").arg(line % 2));
                QCOMPARE(s.text(row, 3), line == 1 ? QString("Part 1(GIR NO:4711)") : QString("Part %1").arg(line));
                QCOMPARE(s.text(row, 4), QString("%1.5 Nos").arg(line));
                QCOMPARE(s.value(row, 5).toDouble(), 10.0);
                QCOMPARE(s.text(row, 6).isEmpty(), line != 3);
                // The discount is written as a fraction, 5 % as 0.05, and left empty where the
                // line has none.
                if (line == 3)
                    QCOMPARE(s.value(row, 6).toDouble(), 0.05);
                QCOMPARE(s.value(row, 7).toDouble(), line == 3 ? 33.25 : line * 10 + 5.0);
            }
            QCOMPARE(s.text("D39"), qty.toPlainString() + " Nos");
        }
        const print::Sheet& last = *wb.sheet(sheets - 1);
        // The totals, tax amounts and words are looked up on the last sheet. The pre-printed form
        // gets them as finished texts, with a thousands separator and words in mixed case.
        if (pre) {
            QCOMPARE(last.textBoxText("txtPF"), QString("5%"));
            QCOMPARE(last.textBoxText("txtpackforwardamt"), QString("168.66"));
            QCOMPARE(last.textBoxText("txtvatamt"), QString("141.68"));
            QCOMPARE(last.textBoxText("txtserivicetaxamt"), QString("0.00"));
            QCOMPARE(last.textBoxText("txttotalamt"), QString("3,683.59"));
            QCOMPARE(last.textBoxText("txtInvType"), QString("Tax Invoice"));
            QCOMPARE(last.textBoxText("txtamountwards"),
                     QString("Three Thousand, Six  Hundred, Eighty Three And Paise Fifty Nine Only"));
        } else {
            QCOMPARE(last.text("F40"), QString("5%"));
            // The VAT rate is a number, 0.04, while the P&F rate above is the text "5%"; each must
            // be read in its own way.
            QCOMPARE(last.value("F41").toDouble(), 0.04);
            QCOMPARE(last.text("F42"), QString());  // a rate of 0 is not printed
            QCOMPARE(last.value("G40").toDouble(), 168.66);
            QCOMPARE(last.value("G41").toDouble(), 141.68);
            QCOMPARE(last.value("G47").toDouble(), 3683.59);
            QCOMPARE(last.text("A48"), QString("RUPEES .THREE THOUSAND, SIX  HUNDRED, EIGHTY THREE AND PAISE FIFTY NINE ONLY"));
            // An earlier sheet carries no total, so it cannot be mistaken for a complete invoice.
            QCOMPARE(wb.sheet(0)->text("G47"), QString());
        }
        // One of the four rows is enough for the picture file; the others would write over the
        // same name.
        if (!pre && perPage == 10) {
            const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
            QDir().mkpath(dir);
            print::PageRenderer pages(wb);
            // Three sheets must come out as three pages: a sheet too large for the paper would
            // spill over and raise the count.
            QCOMPARE(pages.pageCount(), 3);
            QVERIFY2(pages.savePdf(dir + "/labour-invoice-plain.pdf", &error), qPrintable(error));
        }
    }

    // On plain paper every caption and value shows whole in its cell: the headings,
    // the references of a DC numbered as customers number them, a line's DC above its
    // date, the tax captions. A full sheet stays one page.
    void plainPrintShowsItsTexts()
    {
        // The texts are long on purpose, since short ones would fit in a cell that is too narrow
        // for real use.
        LabourInvoicePrint p;
        p.printHead = "VELTO FORGINGS PRIVATE LIMITED\r\nPlot 4, Phase II\r\nPune";
        p.custName = "Acme Forge";
        p.custAddr = "Plot 4\r\nPeenya";
        p.vendCode = "V-77";
        p.poRef = "WO/2026/118";
        p.poDate = QDate(2026, 6, 10);
        p.custDcRef = "BM-DC-5";
        p.custDcDate = QDate(2026, 7, 18);
        p.ourDc = "LDC-1234 Dt. 20/07/2026";
        p.invNo = "1234 /26-27";
        p.invDate = QDateTime(QDate(2026, 7, 20), QTime(11, 0));
        p.payTerm = "30 days";
        // Twenty lines fill a sheet at 20 a page, rows 19 to 38. The amount is 1000.5 x 1250.75 =
        // 1251375.375, rounded to 1251375.38, which tests the width of its column.
        for (int i = 1; i <= 20; ++i)
            p.lines.append({1, "LDC-1234:20/07/2026", QString("Pin job %1").arg(i), "1000.5", "Nos", "1250.75", "", "1251375.38", 4711});
        p.input.packForwardPercent = parseNumber("5");
        p.input.vat = parseNumber("4");
        p.input.serviceTax = parseNumber("12");
        p.input.cess = parseNumber("2");
        p.input.higherCess = parseNumber("1");
        p.input.otherCharges = parseNumber("100");
        p.input.roundOff = true;
        for (const auto& l : p.lines)
            p.input.lines.append({parseNumber(l.qty), parseNumber(l.rate), Decimal()});
        print::Workbook wb = test::templateBook("\\Xl\\LABINV.xlt");
        fillLabourInvoicePrint(wb, p, 20, false);
        const print::PageRenderer pages(wb);
        QCOMPARE(pages.pageCount(), 1);
        // Captions and values from the head, the headings in row 18, the first line in row 19, one
        // cell of the last line in row 38, and the totals below.
        const QStringList cells{"C10", "E10", "C11", "E11", "B12", "D12", "D13", "E13", "F13", "D15", "A18", "B18", "C18",
                                "D18", "E18", "F18", "G18", "A19", "B19", "C19", "D19", "E19", "G19", "B38", "C39", "D39",
                                "F40", "G40", "D41", "D42", "D43", "D44", "D45", "D46", "D47", "G47", "A48", "D51"};
        QStringList cut;
        for (const QString& a : cells) {
            const print::Range at = print::range(a);
            // An empty cell can never be cut, so it would pass the next check unnoticed; a value
            // that was not printed has to fail here.
            QVERIFY2(!wb.sheet(0)->text(at.top, at.left).isEmpty(), qPrintable(a + " is empty"));
            // The helper gives the reason as text, empty when the cell shows whole. The reasons
            // are collected, so one run names all the cells that are too small.
            if (const QString why = test::printedCellCut(pages, wb, 0, at.top, at.left); !why.isEmpty())
                cut << a + ": " + why;
        }
        // Saved before the final check, so the PDF and the pictures are there to look at when a
        // cell is cut.
        test::savePrintPdfAndPictures(pages, "labour-invoice-full");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void labourInvoiceOnPrePrinted_data()
    {
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("desc");
        QTest::newRow("VAT 0") << "0" << "Labour Invoice" << "";
        QTest::newRow("VAT 4") << "4" << "Tax Invoice" << "(Job work on the customer's own material)";
    }
    void labourInvoiceOnPrePrinted()
    {
        // The VAT rate alone decides the heading: with 4 it is a tax invoice with the line about
        // job work, with 0 a labour invoice without that line.
        QFETCH(QString, vat);
        QFETCH(QString, kind);
        QFETCH(QString, desc);
        LabourInvoicePrint p;
        p.lines.append({1, "11:02/07/2026", "Pin", "1", "Nos", "100", "", "100.00", 0});
        p.input.lines.append({parseNumber("1"), parseNumber("100"), Decimal()});
        p.input.vat = parseNumber(vat);
        print::Workbook wb;
        QString error;
        QVERIFY2(print::loadTemplate(print::templatePath("\\Xl\\LABINVPRE.xlt"), &wb, &error), qPrintable(error));
        fillLabourInvoicePrint(wb, p, 20, true);
        QCOMPARE(wb.sheet(0)->textBoxText("txtInvType"), kind);
        QCOMPARE(wb.sheet(0)->textBoxText("txtInvDesc"), desc);
        // A single sheet gets no page number; "Page 1 of ..." appears in the print test, where
        // there are several.
        QCOMPARE(wb.sheet(0)->text("A57"), QString());
    }

    void screenshot()
    {
        // Stored before the main window opens the form, so the picture shows a filled invoice over
        // two DCs and not an empty one.
        LabourInvoiceEntry e = test::invoiceOf(*f, {1, 2}, "4 /26-27", {{1, "10"}});
        e.vat = "4";
        e.serviceTax = "10";
        e.cess = "2";
        e.payTerm = "30 days";
        QVERIFY(LabourInvoices(f->open()).save(e).ok());
        // The function runs on the opened form before the picture is taken and opens a rate, so
        // the cell editor is in it too. The cast holds because this menu entry opens an
        // frmInvoiceL.
        QVERIFY(test::screenshotInMainWindow(*f, "mnuLabInv", "frmInvoiceL.png", [](QWidget* s) {
            static_cast<F*>(s)->msflex->openCell(1, F::ColRate);
        }));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it must
// stay, as the class with Q_OBJECT is declared in a .cpp file and its meta-object code is compiled
// in from there.
QTEST_MAIN(TstFrmInvoiceL)
#include "tst_frminvoicel.moc"
