// The goods received note screen driven as a user drives it: a GRN against the
// vendor's order typed, clamped to the order's balance, saved, modified with its own
// draw in the red balance and deleted; the refusals before the question; a credited
// GRN's grid and a cancelled order's buttons; Tab through the blank order date; the
// print cell by cell over two sheets and as a PDF, and a machine's rates whole in
// their column; the screen inside the main window.
#include "grndata.h"
#include "printcheck.h"
#include "printdrawn.h"
#include "testsupport.h"

#include "catalog/screens.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "purchase/screens/frmpurchasegrn.h"
#include "screendriving.h"
#include "screenfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace velto;
using namespace velto::test;
using G = velto::frmPurchaseGRN;

namespace {

QLineEdit* ed(G& w) { return w.msflex->editor(); }

void typeCell(G& w, int row, int col, const QString& text) { typeOverCell(w, row, col, text); }

// A new GRN of vendor 1 against order 1 with the DC number typed.
void startOnOrder(G& w)
{
    w.cmbVendor->setEditText("Steel Mart");
    w.pickOrder("1 /26-27");
    w.txtDCNo->setText("DC-1");
}

// Appends a line (code, delivery-note and received quantity) after the last one.
void addLine(G& w, const QString& code, const QString& dn, const QString& recd)
{
    if (!w.msflex->hasDataRows())
        w.msflex->clickCell(0, G::ColCode);
    else {
        w.lines().placeEditor(w.msflex->lastRow(), G::ColRecd);
        QTest::keyClick(ed(w), Qt::Key_Down);
    }
    const int row = w.msflex->lastRow();
    typeCell(w, row, G::ColCode, code);
    QTest::keyClick(ed(w), Qt::Key_Return);
    typeCell(w, row, G::ColDn, dn);
    typeCell(w, row, G::ColRecd, recd);
}

struct Screen : test::ShownScreen<G> {
    Screen() : ShownScreen(1150, 720, "the GRN screen did not open") {}
};

// F11 pressed where the focus is, as the user presses it, with the order's history
// closed by a click on its Close button once it is in front; the history's window
// title, empty when none opened.
QString historyByF11AndClosed()
{
    QString opened;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* history = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!history || !history->isVisible())
            return;
        poll.stop();
        opened = history->windowTitle();
        if (auto* close = history->findChild<QPushButton*>("cmdExit"))
            QTest::mouseClick(close, Qt::LeftButton);
    });
    poll.start();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F11);
    poll.stop();
    QApplication::processEvents();
    return opened;
}

} // namespace

class TestFrmPurchaseGRN : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = screenFixture<Fixture>([](Fixture& x) { addGrnWorld(x); });
    }
    void cleanup() { f.reset(); }

    void grnSavedModifiedDeleted()
    {
        Screen w;
        QCOMPARE(f->messages.shown().first().text, QString("No records to Display ."));
        QVERIFY(w->isNewState());
        QCOMPARE(w->PurchId->text(), QString("1"));
        QCOMPARE(w->cmbStore->currentText(), QString("RECEIVING"));
        w->cmbVendor->setEditText("Steel Mart");
        QCOMPARE(w->cmbPONo->count(), 1);
        // The vendor has a live order: the grid waits for it.
        f->messages.clear();
        w->msflex->clickCell(0, G::ColCode);
        QCOMPARE(f->messages.lastText(), QString("Select A Purchase Order from the List!!!"));
        QVERIFY(!w->msflex->hasDataRows());
        startOnOrder(*w);
        QCOMPARE(w->dtpPODate->date(), QDate(2026, 6, 10));
        QCOMPARE(w->cmbCostCntr->currentText(), QString("Main Plant"));

        addLine(*w, "T-2", "10", "4");
        QCOMPARE(w->msflex->TextMatrix(1, G::ColName), QString("Insert"));
        QCOMPARE(w->msflex->TextMatrix(1, G::ColPoBal), QString("10.00"));
        QCOMPARE(w->msflex->TextMatrix(1, G::ColToStock), QString("4"));
        f->messages.clear();
        addLine(*w, "RM-1", "12", "12");  // above the 9 still open: clamped
        QCOMPARE(f->messages.lastText(), QString("Qty should not be greater than 9"));
        QCOMPARE(w->msflex->TextMatrix(2, G::ColRecd), QString("9"));
        // The limit is left selected: the figure typed next replaces it (joined, 9 typed
        // read 99 and was refused again).
        f->messages.clear();
        QTest::keyClick(ed(*w), Qt::Key_9);
        QCOMPARE(w->msflex->TextMatrix(2, G::ColRecd), QString("9"));
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(!w->msflex->cellLimitMark(2, G::ColPoBal));

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QString("Record Saved ."));
        QCOMPARE(openLines(*f), QString("0,0,6"));
        QCOMPARE(f->scalar("SELECT DcNo || '/' || PONo || '/' || PODate FROM Purchase").toString(), QString("DC-1/1 /26-27/10/06/2026"));
        QCOMPARE(f->count("StoreAddSub"), 2);

        // Modify: the received quantity may rise to the balance plus the GRN's own draw.
        QVERIFY(!w->isNewState());
        typeCell(*w, 1, G::ColRecd, "11");
        QCOMPARE(f->messages.lastText(), QString("Qty should not be greater than 10"));
        QCOMPARE(w->msflex->TextMatrix(1, G::ColPoBal), QString("10.00"));
        QVERIFY(w->msflex->cellLimitMark(1, G::ColPoBal));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QString("Record Modified."));
        QCOMPARE(openLines(*f), QString("0,0,0"));
        QCOMPARE(f->scalar("SELECT POTally FROM PurchPO").toInt(), 1);
        QVERIFY(ledgerSound(*f));

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.shown().first().text, QString("Are You Sure To Delete ?"));
        QCOMPARE(f->messages.lastText(), QString("Record Deleted Successfully."));
        QCOMPARE(openLines(*f), QString("5,4,10"));
        QCOMPARE(f->count("Purchase") + f->count("StoreAdd"), 0);
    }

    void refusalsBeforeTheQuestion_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no vendor") << "vendor" << "Please Select a Vendor.....";
        QTest::newRow("no DC number") << "dc" << "Enter the DC Number..... ";
        QTest::newRow("cost centre typed") << "cost" << "Please Select an existing CostCenter....";
        QTest::newRow("item not on the order") << "item" << GrnItemNotOnOrderText;
        QTest::newRow("no delivery-note quantity") << "dn" << "Enter the Valid Quantity as per Delivery Note";
        QTest::newRow("same vendor, DC and date") << "dup" << GrnDcTakenText;
    }

    void refusalsBeforeTheQuestion()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        if (change == "dup")
            f->exec("INSERT INTO Purchase (PurchId, VendorCode, DcNo, dcDateT) VALUES (7, 1, 'DC-1', ?)",
                    {QVariant(Clock::today().toString("yyyy-MM-dd") + " 00:00:00")});
        Screen w;
        if (change != "dup")
            QCOMPARE(f->messages.shown().first().text, QString("No records to Display ."));
        if (change == "dup")
            QVERIFY(w->cmdNew_Click());
        startOnOrder(*w);
        addLine(*w, change == "item" ? "X-3" : "RM-1", change == "dn" ? "0" : "2", "2");
        if (change == "vendor")
            w->cmbVendor->setEditText("Nobody");
        if (change == "dc")
            w->txtDCNo->clear();
        if (change == "cost")
            w->cmbCostCntr->setEditText("Nowhere");
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.unanswered(), 0);  // refused before the question
        QCOMPARE(f->count("PurchaseSub"), 0);
    }

    void frozenAndCancelled()
    {
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "5")})).ok());
        f->exec("UPDATE Purchase SET SCNPurchId = 4");
        Screen w;
        f->messages.clear();
        w->msflex->clickCell(1, G::ColRecd);
        QCOMPARE(f->messages.lastText(), QString("Modification  not allowed , since Store Credit Note  already raised for this GRN!!!"));
        QVERIFY(!w->msflex->isEditorVisible());
        QVERIFY(!w->cmbVendor->isEnabled());
        f->messages.clear();
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QString("Modification not allowed , since Store Credit Note  already raised for this GRN!!!"));

        // The order cancelled afterwards: told, and the GRN can no longer change.
        f->exec("UPDATE Purchase SET SCNPurchId = 0");
        f->exec("UPDATE PurchPO SET cancl = 1");
        w->cmdMoveFirst_Click();
        QCOMPARE(w->lblPOCancl->text(), QString("This PO is cancelled"));
        QVERIFY(!w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());

        // An open order: told, and no balance limits the quantity.
        f->exec("UPDATE PurchPO SET cancl = 0, IsOpenPO = 1");
        w->cmdMoveFirst_Click();
        QCOMPARE(w->lblOpenPO->text(), QString("This is an Open PO."));
        QVERIFY(w->cmdModify->isEnabled());
        typeCell(*w, 1, G::ColRecd, "50");
        QCOMPARE(w->msflex->TextMatrix(1, G::ColRecd), QString("50"));
        QCOMPARE(w->msflex->TextMatrix(1, G::ColPoBal), QString());
    }

    void printTwoSheets()
    {
        f->exec("UPDATE PrintInfo SET CurrRows = 10 WHERE PrintTopic = 'GRNvendor'");
        f->exec("INSERT INTO Misc (PrintHead) VALUES (?)", {"Precision Components\r\n\nPeenya\r\nBangalore"});
        f->exec("UPDATE Vendor SET VendorAddr = ? WHERE VendorCode = 1", {"12 Main Road\r\n\nPeenya\r\nx"});
        f->exec("UPDATE PurchPOsub SET QtyToReci = 100 WHERE SlNo = 1");
        GrnData d = grnOnOrder({});
        for (int i = 1; i <= 11; ++i)
            d.lines.append(grnLine(i, i == 11 ? "T-2" : "RM-1", "2"));
        d.lines[10].qty = parseNumber("1.5");
        d.grnType = "Regular";
        d.transport = "Road";
        d.vehicleNo = "KA-01 7";
        // Lines of one item make one lot; the screen prints what it shows.
        const DocOutcome saved = saveGrn(*f, d);
        QVERIFY2(saved.ok(), qPrintable(saved.text));
        Screen w;
        PreviewRecorder previews;
        w->cmdPrint_Click();
        QCOMPARE(previews.shown.size(), 1);
        const print::Workbook& wb = previews.shown.first();
        QCOMPARE(wb.sheetCount(), 2);
        const print::Sheet& s1 = *wb.sheet(0);
        const print::Sheet& s2 = *wb.sheet(1);
        QCOMPARE(s1.text("A3"), QString("Precision Components"));
        QCOMPARE(s1.text("A5"), QString("Peenya"));
        QCOMPARE(s1.text("A8"), QString("GOODS RECEIVED NOTE  (Regular)"));
        QCOMPARE(s1.text("B11"), QString("Steel Mart"));
        QCOMPARE(s1.text("B14"), QString("Peenya"));
        QCOMPARE(s1.text("B15"), QString());  // "x" is too short to print
        QCOMPARE(s1.text("I10"), QString("1"));
        QCOMPARE(s1.text("I13"), QString("1 /26-27"));
        QCOMPARE(s1.text("I14"), QString("DC-77"));
        QCOMPARE(s1.text("M16"), QString("KA-01 7"));
        QCOMPARE(s1.text("A52"), QString("Page 1 of 2"));
        QCOMPARE(s2.text("A52"), QString("Page 2 of 2"));
        QCOMPARE(s1.text("B19"), QString("RM-1 Round bar"));
        QCOMPARE(s1.text("F19"), QString("Kg"));
        QCOMPARE(s1.value("K19").toDouble(), 72.0);
        QCOMPARE(s1.value("L19").toDouble(), 144.0);
        QCOMPARE(s1.value("K39").toDouble(), 1440.0);
        QCOMPARE(s2.text("A19"), QString("11"));
        QCOMPARE(s2.value("L19").toDouble(), 375.0);
        QCOMPARE(s2.value("K39").toDouble(), 1815.0);  // running over both sheets
        QVERIFY(s2.text("A20").isEmpty());
        QVERIFY(s1.isRowHidden(29) && !s1.isRowHidden(28));

        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QDir().mkpath(dir);
        print::PageRenderer pages(wb);
        QCOMPARE(pages.pageCount(), 2);
        QString error;
        QVERIFY2(pages.savePdf(dir + "/grn.pdf", &error), qPrintable(error));
        QVERIFY(pages.image(0, 110).save(dir + "/grn_p1.png"));
    }

    // A machine bought on a GRN: a line of 1 at 10,00,000.00 and one at 89,99,999.99.
    // The rates print whole in their narrow column, in a smaller type, over neither
    // the quantities beside them nor the column's ruling, and so does the total.
    void printedRatesKeepTheirColumn()
    {
        f->exec("UPDATE PurchPOsub SET Rate = 1000000, Discount = 0 WHERE SlNo = 1");
        f->exec("UPDATE PurchPOsub SET Rate = 8999999.99 WHERE SlNo = 3");
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "1"), grnLine(3, "T-2", "1")})).ok());
        Screen w;
        PreviewRecorder previews;
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(previews.shown.size(), 1);
        const print::Workbook& wb = previews.shown.first();
        const print::Sheet& s = *wb.sheet(0);
        QCOMPARE(s.text("H19") + " " + s.text("K19"), QString("1.00 10,00,000.00"));
        QCOMPARE(s.text("H20") + " " + s.text("K20"), QString("1.00 89,99,999.99"));
        QCOMPARE(s.text("K39"), QString("99,99,999.99"));
        const print::PageRenderer pages(wb);
        savePrintPdfAndPictures(pages, "grn-machine-rates");
        const DrawnPage page = drawnPage(pages, 0);
        QStringList printed;
        for (const DrawnText& t : page.texts)
            if (t.figure && !t.shown.isEmpty())
                printed << t.text;
        for (const char* figure : {"1.00", "10,00,000.00", "89,99,999.99", "99,99,999.99"})
            QVERIFY2(printed.contains(figure), qPrintable(printed.join(" | ")));
        const QStringList out = figuresOutOfPlace(page);
        QVERIFY2(out.isEmpty(), qPrintable("\n" + out.join('\n')));
    }

    // A rate with a 7.5 % discount has more than two decimals net: the lot keeps it to
    // paise, the print shows it exact and multiplies the received quantity by it.
    void printTakesTheExactNetRate()
    {
        f->exec("UPDATE PurchPOsub SET Rate = 10.37, Discount = 7.5 WHERE ItemId = 1");
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "3")})).ok());
        QCOMPARE(f->scalar("SELECT Rate FROM StoreAddSub WHERE ItemId = 1").toDouble(), 9.59);
        Screen w;
        PreviewRecorder previews;
        w->cmdPrint_Click();
        QCOMPARE(previews.shown.size(), 1);
        const print::Sheet& s = *previews.shown.first().sheet(0);
        QCOMPARE(s.value("K19").toDouble(), 9.59225);
        QCOMPARE(s.value("L19").toDouble(), 28.78);
        QCOMPARE(s.value("K39").toDouble(), 28.78);
    }

    // A newcomer starts the empty grid however he reaches for it, on the item code,
    // and an entry taken from the code list goes on to the quantity as per the
    // delivery note, which the save needs, not past it.
    // A shown GRN reads its item lists when a cell needs them, and then offers what
    // its order holds, as it did when they were read at showing.
    void itemListsReadWhenACellNeedsThem()
    {
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "T-2", "4")})).ok());
        Screen w;
        QCOMPARE(w->PurchId->text(), QString("1"));
        QCOMPARE(w->lstItemName->count() + w->lstItemCode->count(), 0);
        ensure_list(w->lstItemCode);
        auto texts = [](QListWidget* l) {
            QStringList out;
            for (int i = 0; i < l->count(); ++i)
                out << l->item(i)->text();
            return out;
        };
        QCOMPARE(texts(w->lstItemName), QStringList({"RM-1", "T-2"}));
        QCOMPARE(texts(w->lstItemCode), QStringList({"Insert", "Round bar"}));
        QCOMPARE(Get_ItemData_From_String(w->lstItemName, "T-2"), 2);
    }

    void newcomerStartsTheGrid_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("click in the empty grid") << "click";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Down") << "Down";
    }

    void newcomerStartsTheGrid()
    {
        QFETCH(QString, how);
        Screen w;
        startOnOrder(*w);
        QTableWidget* t = w->msflex->table();
        if (how == "click") {
            QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, QPoint(300, 60));
        } else {
            t->setFocus();
            QTest::keyClick(t, how == "Enter" ? Qt::Key_Return : Qt::Key_Down);
        }
        QCOMPARE(w->msflex->dataRowCount(), 1);
        QCOMPARE(w->msflex->TextMatrix(1, G::ColSl), QString("1"));
        QCOMPARE(w->msflex->Col(), int(G::ColCode));
        QVERIFY(w->msflex->isEditorVisible());
        QTest::keyClicks(ed(*w), "T");
        QTest::keyClick(w->lstItemName, Qt::Key_Return);
        QCOMPARE(w->msflex->TextMatrix(1, G::ColCode), QString("T-2"));
        QCOMPARE(w->msflex->TextMatrix(1, G::ColName), QString("Insert"));
        QCOMPARE(w->msflex->Col(), int(G::ColDn));
    }

    // A line started by Enter and left empty is dropped at Save; one holding a typed
    // quantity is not, and its refusal is told.
    void lineLeftEmptyAtSave_data()
    {
        QTest::addColumn<QString>("typed");  // into the new line's Qty D.N
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("stored");
        QTest::newRow("left empty: dropped") << "" << "Record Saved ." << 1;
        QTest::newRow("a quantity typed: refused") << "3" << GrnItemNotOnOrderText << 0;
    }

    void lineLeftEmptyAtSave()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, stored);
        Screen w;
        startOnOrder(*w);
        addLine(*w, "T-2", "4", "4");
        QTest::keyClick(ed(*w), Qt::Key_Return);  // from Qty Recd.: line 2
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QCOMPARE(w->msflex->Col(), int(G::ColCode));
        if (!typed.isEmpty())
            typeCell(*w, 2, G::ColDn, typed);
        f->messages.clear();
        if (stored)
            f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdSave_Click(), stored > 0);
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count("PurchaseSub"), stored);
        QCOMPARE(w->msflex->dataRowCount(), stored ? 1 : 2);
    }

    // The unit guide names the item of the line being edited, line by line.
    void unitGuideFollowsTheEditedLine()
    {
        Screen w;
        startOnOrder(*w);
        addLine(*w, "T-2", "4", "4");
        addLine(*w, "RM-1", "2", "2");
        w->lines().placeEditor(1, G::ColRecd);
        QVERIFY(w->lblUnitGuide->isVisible());
        QVERIFY2(w->lblUnitGuide->text().startsWith("ITEM : T-2    UOM :  Nos"), qPrintable(w->lblUnitGuide->text()));
        QTest::keyClick(ed(*w), Qt::Key_Down);
        QVERIFY2(w->lblUnitGuide->text().startsWith("ITEM : RM-1    UOM :  Kg"), qPrintable(w->lblUnitGuide->text()));
        QTest::keyClick(ed(*w), Qt::Key_Down);  // a new line: no item yet
        QCOMPARE(w->msflex->Row(), 3);
        QVERIFY(!w->lblUnitGuide->isVisible());
        QTest::keyClick(ed(*w), Qt::Key_Up);  // the empty line goes, back on line 2
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QVERIFY(w->lblUnitGuide->isVisible());
        QVERIFY(w->lblUnitGuide->text().startsWith("ITEM : RM-1"));
    }

    // The order date is blank until an order is picked, is stored blank for a GRN
    // without an order, and a click in the blank box starts it at today.
    // The order picked is deleted on another workstation before Save (the vendor has
    // no other): refused with nothing written, the order box offering what is left.
    void orderDeletedBeforeSave()
    {
        Screen w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        startOnOrder(*w);
        addLine(*w, "RM-1", "3", "3");
        QString why;
        QCOMPARE(PurchaseOrders(f->open()).remove(1, &why), OrderFamily::DeleteOutcome::Deleted);
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QString("Purchase order 1 /26-27 no longer exists: another workstation may have deleted or changed it. "
                                                 "Choose the order again."));
        QCOMPARE(f->count("Purchase") + f->count("PurchaseSub") + f->count("StoreAdd"), 0);
        QVERIFY(w->isNewState());
        QVERIFY(QApplication::focusWidget() == w->cmbPONo || QApplication::focusWidget() == w->cmbPONo->lineEdit());
        QCOMPARE(w->cmbPONo->count(), 0);
        QCOMPARE(w->cmbPONo->currentText(), QString());
        QCOMPARE(w->msflex->TextMatrix(1, G::ColPoBal), QString());
    }

    void orderDateBlankUntilAnOrderIsPicked()
    {
        Screen w;
        QVERIFY(w->isNewState());
        QCOMPARE(w->dtpPODate->text().trimmed(), QString());
        w->cmbVendor->setEditText("Steel Mart");
        QCOMPARE(w->dtpPODate->text().trimmed(), QString());
        w->pickOrder("1 /26-27");
        QCOMPARE(w->dtpPODate->text(), QString("10/06/2026"));
        QVERIFY(drive::focusOn(w->cmbPONo));
        drive::pressHere(Qt::Key_Backspace);  // another number typed
        QCOMPARE(w->dtpPODate->text().trimmed(), QString());

        w->cmbVendor->setEditText("Tool House");  // no orders
        w->txtDCNo->setText("DC-9");
        w->cmbCostCntr->setEditText("Main Plant");
        addLine(*w, "X-3", "2", "2");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->scalar("SELECT COALESCE(PODate, '') || '|' || COALESCE(PODateT, '') FROM Purchase").toString(), QString("|"));
        QCOMPARE(w->dtpPODate->text().trimmed(), QString());  // shown as saved
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->dtpPODate->text().trimmed(), QString());
        QTest::mouseClick(w->dtpPODate->findChild<QLineEdit*>(), Qt::LeftButton);  // where the user clicks
        QCOMPARE(w->dtpPODate->date(), Clock::today());
    }

    // Tab from the order box passes the blank order date on to the GRN date, and
    // Shift+Tab comes back the same way; the order date stays blank.
    void tabPassesTheBlankOrderDate()
    {
        Screen w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        w->cmbVendor->setEditText("Steel Mart");
        QTest::mouseClick(w->cmbPONo, Qt::LeftButton, {}, QPoint(12, w->cmbPONo->height() / 2));
        auto inOrderBox = [&w] { return QApplication::focusWidget() == w->cmbPONo || QApplication::focusWidget() == w->cmbPONo->lineEdit(); };
        QVERIFY(inOrderBox());
        QCOMPARE(w->dtpPODate->text().trimmed(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->dtpPODate);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w->dtpGRNdate);
        QCOMPARE(w->dtpGRNdate->currentSection(), QDateTimeEdit::DaySection);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w->dtpPODate);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(inOrderBox());
        QCOMPARE(w->dtpPODate->text().trimmed(), QString());
    }

    // A new GRN's item list read again for a vendor with live orders while no order is
    // picked: the user is told to pick the order, the focus goes to the order box and
    // the list stays empty. Choosing the vendor alone tells nothing; a vendor without
    // orders needs none.
    void orderNoticeWhileNoOrderIsPicked_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("told");
        QTest::newRow("Enter on a number of no live order") << "Steel Mart" << "Enter" << true;
        QTest::newRow("back from the item master") << "Steel Mart" << "F5" << true;
        QTest::newRow("a vendor without orders") << "Tool House" << "Enter" << false;
    }

    void orderNoticeWhileNoOrderIsPicked()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, how);
        QFETCH(bool, told);
        Screen w;
        f->messages.clear();
        w->cmbVendor->setEditText(vendor);
        QVERIFY(f->messages.shown().isEmpty());
        if (how == "Enter") {
            drive::typeAndEnter(w->cmbPONo, "9");
        } else {
            QVERIFY(drive::focusOn(w->txtDCNo));
            handover::itemMasterOpener() = [](handover::ItemListOwner&, QWidget*) {};
            drive::pressHere(Qt::Key_F5);
            handover::itemMasterOpener() = nullptr;
            QEvent back(QEvent::WindowActivate);
            QApplication::sendEvent(w.w.get(), &back);
        }
        if (!told) {
            QVERIFY(f->messages.shown().isEmpty());
            return;
        }
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), QString("check 'YOUR ORDER NO' i.e Purchase order ..."));
        QCOMPARE(f->messages.shown().first().icon, MsgIcon::Information);
        QCOMPARE(QApplication::focusWidget(), w->cmbPONo);
        ensure_list(w->lstItemName);
        QCOMPARE(w->lstItemName->count(), 0);
    }

    // Enter on the beginning of a live order's number picks that order as a click
    // does (its date, cost centre and items) and moves on; nothing is told.
    void enterPicksTheOrderTheTextBegins()
    {
        Screen w;
        w->cmbVendor->setEditText("Steel Mart");
        f->messages.clear();
        drive::typeAndEnter(w->cmbPONo, "1 /2");
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(w->cmbPONo->currentText(), QString("1 /26-27"));
        QCOMPARE(w->dtpPODate->date(), QDate(2026, 6, 10));
        QCOMPARE(w->cmbCostCntr->currentText(), QString("Main Plant"));
        ensure_list(w->lstItemName);
        QCOMPARE(drive::listed(w->lstItemName), QStringList({"RM-1", "T-2"}));
        QCOMPARE(QApplication::focusWidget(), w->dtpPODate);
    }

    // Leaving the order box, for the order's history opened by F11 and closed again or
    // by Tab, changes nothing on the screen: a shown GRN keeps its lines and buttons and
    // modifies, one being typed keeps its lines and saves. Return on a shown GRN's own
    // order changes nothing either.
    void leavingTheOrderBoxChangesNothing_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("how");
        QTest::newRow("a shown GRN, the history") << true << "F11";
        QTest::newRow("a GRN being typed, the history") << false << "F11";
        QTest::newRow("a shown GRN, Tab") << true << "Tab";
        QTest::newRow("a GRN being typed, Tab") << false << "Tab";
        QTest::newRow("a shown GRN, Return") << true << "Return";
    }
    void leavingTheOrderBoxChangesNothing()
    {
        QFETCH(bool, shown);
        QFETCH(QString, how);
        const bool history = how == "F11";
        registerAllScreens();  // F11 opens the real history
        if (shown)
            QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "5"), grnLine(2, "T-2", "3")})).ok());
        Screen w;
        if (!shown) {
            startOnOrder(*w);
            addLine(*w, "T-2", "4", "4");
            addLine(*w, "RM-1", "2", "2");
        }
        QVERIFY(w->msflex->dataRowCount() == 2);
        const QString lines = gridRows(*w->msflex);
        auto buttons = [&w] {
            QString state;
            for (QPushButton* b : {w->cmdNew, w->cmdSave, w->cmdModify, w->cmdDelete, w->cmdPrint})
                state += b->isEnabled() ? '1' : '0';
            return state;
        };
        const QString before = buttons();
        QVERIFY(drive::focusOn(w->cmbPONo));
        f->messages.clear();
        if (history) {
            QCOMPARE(historyByF11AndClosed(), QString("Order History"));
        } else {
            drive::pressHere(how == "Tab" ? Qt::Key_Tab : Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), w->dtpPODate);
        }
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(gridRows(*w->msflex), lines);
        QCOMPARE(buttons(), before);
        QCOMPARE(w->cmbPONo->currentText(), QString("1 /26-27"));
        QCOMPARE(w->dtpPODate->date(), QDate(2026, 6, 10));

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        if (shown) {
            drive::click(w->cmdModify);
            QCOMPARE(f->messages.lastText(), QString("Record Modified."));
        } else {
            drive::click(w->cmdSave);
            QCOMPARE(f->messages.lastText(), QString("Record Saved ."));
        }
        QCOMPARE(f->count("PurchaseSub"), 2);
    }

    void inMainWindow()
    {
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "5"), grnLine(2, "T-2", "3")})).ok());
        QVERIFY(screenshotInMainWindow(*f, "mnuPurchBills", "frmPurchaseGRN.png"));
    }

    // Enter in the order box inside the main window, small and maximised: a number
    // that begins no live order leaves the focus in the box with the notice told; one
    // that begins the order picks it and moves on.
    void orderEnterInMainWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("typed");
        QTest::newRow("1024 x 700, no order") << QSize(1024, 700) << "9";
        QTest::newRow("1024 x 700, order") << QSize(1024, 700) << "1";
        QTest::newRow("maximised, no order") << QSize() << "9";
        QTest::newRow("maximised, order") << QSize() << "1";
    }
    void orderEnterInMainWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, typed);
        const bool found = typed == "1";
        const QString file = QString("frmPurchaseGRN-orderEnter-%1-%2.png")
                                 .arg(size.isValid() ? QString("%1x%2").arg(size.width()).arg(size.height()) : QString("max"),
                                      found ? "order" : "none");
        QVERIFY(screenshotInMainWindow(
            *f, "mnuPurchBills", file,
            [&](QWidget* screen) {
                auto* w = static_cast<G*>(screen);
                w->cmbVendor->setEditText("Steel Mart");
                f->messages.clear();
                drive::typeAndEnter(w->cmbPONo, typed);
                QCOMPARE(f->messages.shown().size(), found ? 0 : 1);
                QCOMPARE(QApplication::focusWidget(), found ? static_cast<QWidget*>(w->dtpPODate) : w->cmbPONo);
                QCOMPARE(w->dtpPODate->text().trimmed(), found ? QString("10/06/2026") : QString());
            },
            size));
    }
};

QTEST_MAIN(TestFrmPurchaseGRN)
#include "tst_frmpurchasegrn.moc"
