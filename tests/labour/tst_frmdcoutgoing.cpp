// The DC outwards screen driven as a user drives it: the number proposed per
// challan book, the customer, order and reference lists, the limit columns with
// their clamps and red marks, the checks in order, Save, Modify and Delete through
// the screen, the popups' hand-over values, the print in both layouts over one and
// two sheets (cell by cell, and as PDF pages) and the screen inside the main window.
#include "invoicedata.h"
#include "outwarddata.h"
#include "pairedrows.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/print/printrender.h"
#include "core/print/printtemplate.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "labour/dcoutgoingprint.h"
#include "labour/dcincoming.h"
#include "labour/screens/frmdcoutgoing.h"
#include "labour/workorders.h"
#include "masters/items/inventorymasters.h"
#include "printcheck.h"
#include "stock/stockcheck.h"
#include "screendriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velto;
using velto::test::Fixture;
using F = frmDCOutgoing;
using velto::test::drive::ed;
using velto::test::drive::listed;

namespace {

// Types over a line's cell; the first line comes by a click on the heading, further
// ones are appended.
void typeCell(F& w, int row, int col, const QString& text)
{
    if (!w.msflex->hasDataRows())
        w.msflex->clickCell(0, F::ColCode);
    while (w.msflex->lastRow() < row)
        w.msflex->addRow({QString::number(w.msflex->lastRow() + 1)});
    w.lines().placeEditor(row, col);
    ed(w)->selectAll();
    QTest::keyClicks(ed(w), text);
}

struct Screen : test::ShownScreen<F> {
    Screen() : ShownScreen(1200, 760, "the DC outwards screen did not open") {}
};

QStringList shownTexts(const Fixture& f)
{
    QStringList texts;
    for (const Message& m : f.messages.shown())
        texts << m.text;
    return texts;
}

} // namespace

class TstFrmDcOutgoing : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
        Clock::set(QDateTime(QDate(2026, 7, 1), QTime(11, 0)));
        f = std::make_unique<Fixture>();
        test::addLabourMasters(*f, true);
        f->exec("UPDATE StoreMAP SET StoreId = 1 WHERE frmname = 'frmDCOutgoing'");
        f->exec("INSERT INTO StoreMAP (frmname, StoreId) SELECT 'frmDCOutgoing', 1 WHERE NOT EXISTS "
                "(SELECT 1 FROM StoreMAP WHERE frmname = 'frmDCOutgoing')");
        test::addWorkOrder(*f, 4, "WO/1", {100, 40});
        test::addInwardDc(*f, 7, "WO/1", {{1, 100}, {2, 30}}, 1);
        test::addInwardDc(*f, 9, "WO/1", {{1, 100}}, 1);
        test::addInwardDc(*f, 11, "", {{1, 5}}, 0, 2);  // another customer's, without an order
        test::addLot(*f, 1, 1, "120");
        test::addLot(*f, 1, 2, "10");
    }
    void cleanup()
    {
        f.reset();
        Clock::reset();
    }

    void numberPerBook_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("number");
        // Sales challan 6 and sub-contract challan 9 of this year, labour DC 3.
        QTest::newRow("own book") << 1 << "4 /26-27";
        QTest::newRow("sales and labour") << 2 << "7 /26-27";
        QTest::newRow("one book for all") << 3 << "10 /26-27";
    }
    void numberPerBook()
    {
        QFETCH(int, book);
        QFETCH(QString, number);
        session().bookType = book;
        f->exec("INSERT INTO DcInv (DcInvId, dcno, dcdateT) VALUES (1, '6 /26-27', '2026-05-01 10:00:00')");
        f->exec("INSERT INTO DcSubConOutgoing (DcId, DcNo, DcDateT) VALUES (1, '9 /26-27', '2026-05-02 10:00:00')");
        f->exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDateT, StoreId) VALUES (1, 1, '3 /26-27', '2026-04-03 10:00:00', 1)");
        f->exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDateT, StoreId) VALUES (2, 1, '50 /25-26', '2026-03-30 10:00:00', 1)");
        f->exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 1), (2, 1, 1, 1)");
        Screen w;
        f->messages.clear();
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->txtDCNo->text(), number);
        QCOMPARE(w->txtDcID->text(), QString("3"));
    }

    void listsLimitsAndClamps()
    {
        f->exec("INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (1, 'Pins turned', 1)");
        Screen w;
        QCOMPARE(f->messages.shown().first().text, QString("No records to Display ."));
        QVERIFY(w->isNewState());
        QCOMPARE(w->txtDCNo->text(), QString("1 /26-27"));
        QCOMPARE(listed(w->cmbCust), QStringList({"Acme Forge", "Bharat Gears"}));  // with open balances
        QCOMPARE(w->cmbStore->currentText(), QString("Main"));
        QVERIFY(w->lblMoreDet->isVisibleTo(w.w.get()) && !w->lblForm39->isVisibleTo(w.w.get()));

        // The grid waits for a customer and then for one of its orders.
        f->messages.clear();
        w->msflex->clickCell(0, F::ColCode);
        QCOMPARE(f->messages.lastText(), QString("Please select a Customer Name ....!!!"));
        test::pickEntry(w->cmbCust, "Acme Forge");
        QCOMPARE(listed(w->cmbPONo), QStringList({"WO/1"}));
        w->msflex->clickCell(0, F::ColCode);
        QCOMPARE(f->messages.lastText(), QString("Select A Purchase Order from the List!!!"));
        test::pickEntry(w->cmbPONo, "WO/1");
        QCOMPARE(w->dtpPODate->date(), QDate(2026, 6, 10));
        QCOMPARE(listed(w->cmbRefDCno), QStringList({"D-7", "D-9"}));
        QCOMPARE(listed(w->lstItemName), QStringList({"P-100", "S-200"}));  // the codes (lstItemCode)
        QCOMPARE(listed(w->lstProduct), QStringList({"Pins turned"}));

        typeCell(*w, 1, F::ColCode, "P-100");
        QCOMPARE(w->msflex->TextMatrix(1, F::ColPart), QString("P-100  Pin 10mm"));  // an order's line: code and name
        QCOMPARE(w->msflex->TextMatrix(1, F::ColStock), QString("120.00"));
        QCOMPARE(w->msflex->TextMatrix(1, F::ColInward), QString("200.00"));
        QCOMPARE(w->msflex->TextMatrix(1, F::ColOrder), QString("140.00"));
        QVERIFY(!w->msflex->cellLimitMark(1, F::ColInward));
        f->messages.clear();
        typeCell(*w, 1, F::ColQty, "130");
        QCOMPARE(f->messages.lastText(), QString("Qty should not be greater than 120"));
        QCOMPARE(w->msflex->TextMatrix(1, F::ColQty), QString("120"));
        // The limit is left selected: the figure typed next replaces it.
        f->messages.clear();
        QTest::keyClicks(ed(*w), "100");
        QCOMPARE(w->msflex->TextMatrix(1, F::ColQty), QString("100"));
        QVERIFY(f->messages.shown().isEmpty());

        // A reference DC picked: its balance alone, its cost centre.
        test::pickEntry(w->cmbRefDCno, "D-9");
        QCOMPARE(w->lblCostCntr->text(), QString("Main Plant"));
        QVERIFY(!w->msflex->hasDataRows());  // emptied
        typeCell(*w, 1, F::ColCode, "P-100");
        QCOMPARE(w->msflex->TextMatrix(1, F::ColInward), QString("100.00"));
        f->messages.clear();
        typeCell(*w, 1, F::ColQty, "101");
        QCOMPARE(f->messages.lastText(), QString("Qty should not be greater than 100"));

        // A code that is no item blanks the particulars and the balances.
        typeCell(*w, 1, F::ColCode, "NOPE");
        QCOMPARE(w->msflex->TextMatrix(1, F::ColPart), QString());
        QCOMPARE(w->msflex->TextMatrix(1, F::ColInward), QString("0"));
    }

    void checksInOrder_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("message");
        QTest::newRow("no customer") << 0 << "Please Select a Customer.....";
        QTest::newRow("no store") << 1 << "Please Select a Store from the list";
        QTest::newRow("no number") << 2 << "Enter the DC Number..... ";
        QTest::newRow("no order picked") << 3 << "You have to select a PO Number from the list.....";
        QTest::newRow("same item twice") << 4 << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  2";
        QTest::newRow("no particulars") << 5 << "Enter Particulars for the SlNo. .....1";
        QTest::newRow("zero quantity") << 6 << "Qty should be greater than zero and less than  200";
        QTest::newRow("above the order") << 7 << "In Row: 1 , Qty should not be greater than 140";
        QTest::newRow("number taken this year") << 8 << " A Record with same DC NO. already exists ...";
    }
    void checksInOrder()
    {
        QFETCH(int, variant);
        QFETCH(QString, message);
        if (variant == 7)
            f->exec("UPDATE Misc SET RedStkL = 0");
        if (variant == 8)
            f->exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDateT, StoreId) VALUES (5, 2, '1 /26-27', '2026-04-02 09:00:00', 1)");
        Screen w;
        if (variant == 8)
            QVERIFY(w->cmdNew_Click());
        if (variant != 0)
            test::pickEntry(w->cmbCust, "Acme Forge");
        if (variant != 0 && variant != 3)
            test::pickEntry(w->cmbPONo, "WO/1");
        if (variant == 1)
            w->cmbStore->setCurrentIndex(-1);
        if (variant == 2)
            w->txtDCNo->clear();
        if (variant == 8)
            w->txtDCNo->setText("1 /26-27");
        if (variant != 0 && variant != 3) {
            typeCell(*w, 1, F::ColCode, "P-100");
            typeCell(*w, 1, F::ColQty, variant == 6 ? "0" : variant == 7 ? "150" : "10");
            if (variant == 4)
                typeCell(*w, 2, F::ColCode, "P-100");
            if (variant == 5)
                w->msflex->setTextMatrix(1, F::ColPart, " ");
        }
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count("DcOutgoingInv", "CustId = 1"), 0);
    }

    // The store chosen is deleted on another workstation before the DC is saved
    // (stock not linked, so nothing else names it): refused with nothing written,
    // the focus on the store for another choice.
    void storeDeletedMeanwhile()
    {
        f->exec("UPDATE Misc SET RedStkL = 0");
        f->exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (3, 'Spare', 1, 1)");
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        test::pickEntry(w->cmbPONo, "WO/1");
        test::pickEntry(w->cmbStore, "Spare");
        typeCell(*w, 1, F::ColCode, "P-100");
        typeCell(*w, 1, F::ColQty, "10");
        clsProd other;
        other.dbconnection = f->open();
        const MasterDecl stores = items::storesDeclaration();
        const MasterOutcome gone = MasterTable(other, stores).remove(3);
        other.dbconnection = QSqlDatabase();
        QVERIFY2(gone.done(), qPrintable(gone.text));

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(),
                 QString("The store Spare no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(w->focusWidget(), w->cmbStore);
        QCOMPARE(f->count("DcOutgoingInv"), 0);
        QCOMPARE(f->count("DcOutgoingSubInv"), 0);
    }

    // The work order chosen from the list is deleted on another workstation before
    // Save (its DC inwards first, each through its own Delete): the save is refused
    // naming the order, with nothing written; the customer's orders are listed again
    // and the focus is on the order box for another choice.
    void workOrderDeletedMeanwhile()
    {
        test::addWorkOrder(*f, 5, "WO/2", {50});
        test::addInwardDc(*f, 12, "WO/2", {{1, 40}}, 1);
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        test::pickEntry(w->cmbPONo, "WO/2");
        typeCell(*w, 1, F::ColCode, "P-100");
        typeCell(*w, 1, F::ColQty, "10");
        QCOMPARE(w->msflex->TextMatrix(1, F::ColInward), QString("40.00"));
        QCOMPARE(int(InwardDcs(f->open()).remove(12, true).outcome), int(InwardDcs::DeleteResult::Outcome::Deleted));
        QString why;
        QCOMPARE(int(WorkOrders(f->open()).remove(5, &why)), int(OrderFamily::DeleteOutcome::Deleted));
        const QString before = test::drawnState(*f);

        test::drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(shownTexts(*f), QStringList({"Are You Sure To Save ?", "Work order WO/2 no longer exists: another workstation may "
                                                                        "have deleted or changed it. Choose the order again."}));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QVERIFY(w->isNewState());
        QCOMPARE(w->focusWidget(), w->cmbPONo);
        QCOMPARE(listed(w->cmbPONo), QStringList({"WO/1"}));
        QCOMPARE(w->cmbPONo->currentText(), QString());
        QCOMPARE(f->count("DcOutgoingInv"), 0);
        QCOMPARE(f->count("DcOutgoingSubInv"), 0);
        QCOMPARE(f->count("StoreIss"), 0);
        QCOMPARE(test::drawnState(*f), before);
    }

    // The work order chosen is cancelled on another workstation (F10 on its screen)
    // before Save: refused as cancelled with nothing drawn or written, the order list
    // read again without it, the focus on the order box.
    void workOrderCancelledMeanwhile()
    {
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        test::pickEntry(w->cmbPONo, "WO/1");
        typeCell(*w, 1, F::ColCode, "P-100");
        typeCell(*w, 1, F::ColQty, "10");
        QString why;
        QVERIFY2(WorkOrders(f->open()).setCancelled(4, true, &why), qPrintable(why));
        const QString before = test::drawnState(*f);

        test::drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(shownTexts(*f), QStringList({"Are You Sure To Save ?",
                                              "Work order WO/1 has been cancelled on another workstation. Choose the order again."}));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QVERIFY(w->isNewState());
        QCOMPARE(w->focusWidget(), w->cmbPONo);
        QVERIFY(listed(w->cmbPONo).isEmpty());
        QCOMPARE(f->count("DcOutgoingInv"), 0);
        QCOMPARE(f->count("DcOutgoingSubInv"), 0);
        QCOMPARE(f->count("LABPOTrack"), 0);
        QCOMPARE(test::drawnState(*f), before);
    }

    // The customer's DC inwards picked as the reference is cancelled on another
    // workstation before Save: refused naming it, nothing drawn or written, the
    // reference list read again without it and the focus there for another choice.
    void referenceDcCancelledMeanwhile()
    {
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        test::pickEntry(w->cmbPONo, "WO/1");
        test::pickEntry(w->cmbRefDCno, "D-9");
        typeCell(*w, 1, F::ColCode, "P-100");
        typeCell(*w, 1, F::ColQty, "10");
        QString why;
        QVERIFY2(InwardDcs(f->open()).setCancelled(9, true, &why), qPrintable(why));
        const QString before = test::drawnState(*f);

        test::drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(shownTexts(*f), QStringList({"Are You Sure To Save ?",
                                              "The Inwards DC D-9 has been cancelled on another workstation. Choose the DC again."}));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QVERIFY(w->isNewState());
        QCOMPARE(w->focusWidget(), w->cmbRefDCno);
        QCOMPARE(listed(w->cmbRefDCno), QStringList({"D-7"}));
        QCOMPARE(w->cmbRefDCno->currentText(), QString());
        QCOMPARE(w->lblCostCntr->text(), QString());
        QCOMPARE(f->count("DcOutgoingInv"), 0);
        QCOMPARE(test::drawnState(*f), before);
    }

    // A shown DC whose work order is cancelled on another workstation while it is being
    // changed: Modify is refused with nothing written, and the DC is shown again as its
    // order's cancellation leaves it (the notice, Modify and Delete off).
    void modifyOnAnOrderCancelledMeanwhile()
    {
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "10")}, true);
        e.poNo = "WO/1";
        e.poId = 4;
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        Screen w;
        QVERIFY(w->cmdModify->isEnabled());
        typeCell(*w, 1, F::ColQty, "12");
        QString why;
        QVERIFY2(WorkOrders(f->open()).setCancelled(4, true, &why), qPrintable(why));
        const QStringList stored = f->rows("SELECT * FROM DcOutgoingSubInv") + f->rows("SELECT * FROM LabPOsub");

        test::drive::clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(f->messages.lastText(), OutwardDcs::frozenMessage());
        QCOMPARE(f->rows("SELECT * FROM DcOutgoingSubInv") + f->rows("SELECT * FROM LabPOsub"), stored);
        QCOMPARE(w->lblPOCancl->text(), QString("This PO is cancelled"));
        QVERIFY(!w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());
        QCOMPARE(w->msflex->TextMatrix(1, F::ColQty), QString("10.00"));
    }

    // Return in the order box of a shown DC moves on and chooses nothing afresh: the
    // lines stay as shown.
    void returnInTheOrderBoxOfAShownDc()
    {
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "10")}, true);
        e.poNo = "WO/1";
        e.poId = 4;
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        Screen w;
        const QString lines = test::gridRows(*w->msflex);
        QVERIFY(w->msflex->hasDataRows());
        QVERIFY(test::drive::focusOn(w->cmbPONo));
        f->messages.clear();
        test::drive::pressHere(Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != w->cmbPONo);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(test::gridRows(*w->msflex), lines);
        QCOMPARE(w->cmbPONo->currentText(), QString("WO/1"));
    }

    // A shown DC of Acme Forge that draws on its DC inwards D-7 (picked, no work
    // order), or on its work order WO/1: the clerk types Bharat Gears over the
    // customer box (typing over a shown DC picks nothing) and presses Modify, by a
    // click (the focus leaving the box, which picks nothing either) or by its key.
    // Refused before the question, naming both customers and what the DC draws on;
    // the DC stays as shown, and nothing is stored or drawn.
    void modifyWithAnotherCustomerTypedOverIsRefused_data()
    {
        QTest::addColumn<QString>("poNo");
        QTest::addColumn<QString>("ref");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("draws");
        QTest::newRow("its DC inwards picked, a click on Modify") << "" << "D-7" << true << "Inwards DC D-7";
        QTest::newRow("its work order, Alt+M") << "WO/1" << "" << false << "work order WO/1 and Inwards DCs";
    }
    void modifyWithAnotherCustomerTypedOverIsRefused()
    {
        QFETCH(QString, poNo);
        QFETCH(QString, ref);
        QFETCH(bool, click);
        QFETCH(QString, draws);
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "10")});
        e.poNo = poNo;
        e.poId = poNo.isEmpty() ? 0 : 4;
        e.refDcNo = ref;
        e.refDcPicked = !ref.isEmpty();
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        Screen w;
        QCOMPARE(w->cmbCust->currentText(), QString("Acme Forge"));
        const QString lines = test::gridRows(*w->msflex);
        const QString refShown = w->cmbRefDCno->currentText();  // the DC inwards drawn, when none was picked
        QVERIFY(w->msflex->hasDataRows());
        QVERIFY(test::drive::focusOn(w->cmbCust));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        test::drive::typeHere("Bharat Gears");
        const QString before = test::drawnState(*f) + test::dump(*f, "SELECT * FROM DcOutgoingInv")
                               + test::dump(*f, "SELECT * FROM DcOutgoingSubInv");
        f->messages.clear();
        if (click)
            test::drive::clickOn(w->cmdModify);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(!f->messages.shown().isEmpty());
        QTest::qWait(50);
        QCOMPARE(shownTexts(*f), QStringList{QString("Bharat Gears, typed in To Customer, is not Acme Forge, whose %1 this DC "
                                                     "draws on. Pick Bharat Gears from the list to enter the DC for it afresh, "
                                                     "or type Acme Forge again.")
                                                 .arg(draws)});
        QCOMPARE(test::drawnState(*f) + test::dump(*f, "SELECT * FROM DcOutgoingInv")
                     + test::dump(*f, "SELECT * FROM DcOutgoingSubInv"),
                 before);
        QCOMPARE(w->cmbCust->currentText(), QString("Bharat Gears"));
        QCOMPARE(w->cmbPONo->currentText(), poNo);
        QCOMPARE(w->cmbRefDCno->currentText(), refShown);
        QCOMPARE(test::gridRows(*w->msflex), lines);
        QCOMPARE(QApplication::focusWidget(), w->cmbCust);
    }

    void savedModifiedAndDeleted()
    {
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        test::pickEntry(w->cmbPONo, "WO/1");
        typeCell(*w, 1, F::ColCode, "P-100");
        typeCell(*w, 1, F::ColQty, "110");
        typeCell(*w, 1, F::ColRem, "first lot");
        w->txtTransport->setText("Lorry");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.shown().first().text, QString("Are You Sure To Save ?"));
        QCOMPARE(f->messages.lastText(), QString("Record Saved ."));
        QCOMPARE(f->scalar("SELECT UpdateTrack FROM DcOutgoingSubInv").toString(), QString("7,100,9,10"));
        QCOMPARE(f->scalar("SELECT RefDcNo FROM DcOutgoingInv").toString(), QString("D-7,D-9"));
        QCOMPARE(f->scalar("SELECT SUM(BalQty) FROM StoreAddSub WHERE ItemId = 1").toDouble(), 10.0);
        QCOMPARE(w->msflex->TextMatrix(1, F::ColDcNos), QString("D-7(100),D-9(10),"));
        QCOMPARE(w->msflex->TextMatrix(1, F::ColQty), QString("110.00"));
        QCOMPARE(w->msflex->TextMatrix(1, F::ColStock), QString("10.00"));  // what the issue left, unmarked
        QVERIFY(!w->msflex->cellLimitMark(1, F::ColStock));
        QVERIFY(w->lblForm39->isVisibleTo(w.w.get()) && w->lblRejRework->isVisibleTo(w.w.get()));

        // Changing the shown DC: its own quantity is added back, in red.
        typeCell(*w, 1, F::ColQty, "115");
        QCOMPARE(w->msflex->TextMatrix(1, F::ColStock), QString("120.00"));
        QVERIFY(w->msflex->cellLimitMark(1, F::ColStock));
        QCOMPARE(w->msflex->TextMatrix(1, F::ColInward), QString("200.00"));
        QVERIFY(w->msflex->cellLimitMark(1, F::ColInward));
        typeCell(*w, 2, F::ColCode, "S-200");
        QCOMPARE(w->msflex->TextMatrix(2, F::ColInward), QString("30.00"));
        QVERIFY(!w->msflex->cellLimitMark(2, F::ColInward));
        typeCell(*w, 2, F::ColQty, "4");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.shown().first().text, QString("Are You Sure To Modify?"));
        QCOMPARE(f->messages.lastText(), QString("Record Modified ."));
        QCOMPARE(f->count("DcOutgoingSubInv"), 2);
        QCOMPARE(f->scalar("SELECT SUM(BalQty) FROM StoreAddSub WHERE ItemId = 1").toDouble(), 5.0);

        // An invoiced DC: the caution first.
        f->exec("UPDATE DcOutgoingInv SET InvNo = 'Nil'");
        w->cmdMoveFirst_Click();
        f->messages.clear();
        f->messages.answer(MsgAnswer::No);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(),
                 QString("CAUTION: Your Previous INVOICE Values with respect to this DCNO will be Made as ZERO !!!\n\nAre You Sure To Modify?"));

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QString("Record Deleted Successfully."));
        QCOMPARE(f->scalar("SELECT SUM(BalQty) FROM DcIncomingsub WHERE DcId IN (7, 9)").toDouble(), 230.0);
        QCOMPARE(f->scalar("SELECT SUM(QtyToSend) FROM LabPOsub").toDouble(), 140.0);
        QCOMPARE(f->scalar("SELECT SUM(BalQty) FROM StoreAddSub").toDouble(), 130.0);
        const auto report = stock::checkStockLedger(f->open());
        QVERIFY2(report.ok(), qPrintable(report.problems.join('\n')));
    }

    // A shown DC's limits are what is left after it, in black; a line of it being
    // changed may send its own quantity again, so its limits include it, in red;
    // once modified the DC shows what is left again.
    void limitColumnsOfAShownDc_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("shown");     // left after the DC's 110 pins
        QTest::addColumn<QString>("changed");   // with its own 110 added back
        QTest::addColumn<QString>("modified");  // left after 100 pins
        QTest::newRow("stkQty") << int(F::ColStock) << "10.00" << "120.00 red" << "20.00";
        QTest::newRow("QtyOnHand") << int(F::ColInward) << "90.00" << "200.00 red" << "100.00";
        QTest::newRow("PO Bal Qty") << int(F::ColOrder) << "30.00" << "140.00 red" << "40.00";
    }
    void limitColumnsOfAShownDc()
    {
        QFETCH(int, col);
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "110")}, true);
        e.poNo = "WO/1";
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        Screen w;
        // The cell's text, " red" added while it is red and bold.
        auto cell = [&] {
            const bool bold = w->msflex->cellBold(1, col);
            const bool red = w->msflex->cellForeColor(1, col) == QColor(Qt::red);
            return w->msflex->TextMatrix(1, col) + (bold && red ? " red" : bold || red ? " half-marked" : "");
        };
        QTEST(cell(), "shown");
        typeCell(*w, 1, F::ColQty, "100");
        QTEST(cell(), "changed");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QTEST(cell(), "modified");
    }

    // Without stock linking a changed DC's line is held to the order balance with its
    // own quantity added back.
    void changedLineHeldToTheOrderBalance()
    {
        f->exec("UPDATE Misc SET RedStkL = 0");
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "110")});
        e.poNo = "WO/1";
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        Screen w;
        const QString before = test::drawnState(*f);
        typeCell(*w, 1, F::ColQty, "150");  // within the inward balance: 90 + 110
        f->messages.clear();
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QString("In Row: 1 , Qty should not be greater than 140"));
        QCOMPARE(test::drawnState(*f), before);
        typeCell(*w, 1, F::ColQty, "140");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar("SELECT SUM(QtyToSend) FROM LabPOsub").toDouble(), 0.0);
    }

    // An unchanged Modify writes back exactly what is stored: a reference DC that
    // the draw filled in is no pick (the drawn texts stay, the draw is not
    // restricted), a picked one stays picked after its DC inwards was returned in
    // full by this DC, and an invoiced DC keeps its invoice and the rates on its lines.
    void unchangedModifyKeepsEveryColumn_data()
    {
        QTest::addColumn<QString>("refDc");  // picked on the screen; empty: drawn
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("refDcNo");
        QTest::addColumn<QString>("dcNos");
        QTest::addColumn<bool>("stock");  // without it the order balance is checked
        QTest::addColumn<bool>("invoiced");  // at 5.00 a pin, with P&F and service tax
        QTest::newRow("drawn from D-7") << "" << "10" << "D-7" << "D-7(10)," << true << false;
        QTest::newRow("D-9 picked and returned in full") << "D-9" << "100" << "D-9" << "" << true << false;
        QTest::newRow("the order's first line drawn whole, no stock") << "" << "100" << "D-7" << "D-7(100)," << false << false;
        QTest::newRow("invoiced") << "" << "10" << "D-7" << "D-7(10)," << true << true;
    }
    void unchangedModifyKeepsEveryColumn()
    {
        QFETCH(QString, refDc);
        QFETCH(QString, qty);
        QFETCH(bool, stock);
        QFETCH(bool, invoiced);
        if (!stock)
            f->exec("UPDATE Misc SET RedStkL = 0");
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        test::pickEntry(w->cmbPONo, "WO/1");
        if (!refDc.isEmpty())
            test::pickEntry(w->cmbRefDCno, refDc);
        typeCell(*w, 1, F::ColCode, "P-100");
        typeCell(*w, 1, F::ColQty, qty);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QTEST(f->scalar("SELECT RefDcNo FROM DcOutgoingInv").toString(), "refDcNo");
        QTEST(f->scalar("SELECT DcNos FROM DcOutgoingSubInv").toString(), "dcNos");
        if (invoiced) {
            LabourInvoiceEntry bill = test::invoiceOf(*f, {1}, "INV-1", {{1, "5"}});
            bill.packForwardRupees = "5";
            bill.serviceTax = "10";
            QVERIFY(LabourInvoices(f->open()).save(bill).ok());
        }
        // Every column but the links to the stock issue, which Modify posts anew.
        QStringList columns;
        QSqlQuery info(f->open());
        info.exec("PRAGMA table_info(DcOutgoingInv)");
        while (info.next())
            if (info.value(1).toString() != "StoreIssId")
                columns << info.value(1).toString();
        auto stored = [&] {
            return test::dump(*f, "SELECT " + columns.join(", ") + " FROM DcOutgoingInv") + test::dump(*f, "SELECT * FROM DcOutgoingSubInv")
                   + test::dump(*f, "SELECT * FROM LABPOTrack")
                   + test::dump(*f, "SELECT DcId, SlNo, BalQty FROM DcIncomingsub ORDER BY DcId, SlNo")
                   + test::dump(*f, "SELECT DcId, DcTally FROM DcIncoming ORDER BY DcId")
                   + test::dump(*f, "SELECT POId, SlNo, QtyToSend FROM LabPOsub ORDER BY POId, SlNo")
                   + test::dump(*f, "SELECT POId, POTally FROM LabPO ORDER BY POId")
                   + test::dump(*f, "SELECT Id, ItemId, BalQty FROM StoreAddSub ORDER BY Id, ItemId");
        };
        // Row by row, so that a difference names its row.
        auto rows = [&] { return stored().split('\n'); };
        const QStringList before = rows();

        w->cmdMoveFirst_Click();
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.shown().first().text.startsWith("CAUTION: "), invoiced);
        QCOMPARE(f->messages.lastText(), QString("Record Modified ."));
        QCOMPARE(rows(), before);
        QCOMPARE(f->count("StoreIss", "Id = (SELECT StoreIssId FROM DcOutgoingInv)"), stock ? 1 : 0);
    }

    // An invoiced DC (ten pins at 5.00, P&F Rs. 5, service tax 10 %) given two pins
    // more: the invoice is made zero with its lines' rates and keeps its number and
    // date, so its total is what its lines hold; priced again, it bills twelve pins.
    void changedLineMakesTheInvoiceZero()
    {
        f->exec("UPDATE Misc SET RedStkL = 0");
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "10")});
        e.poNo = "WO/1";
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        LabourInvoiceEntry bill = test::invoiceOf(*f, {1}, "INV-1", {{1, "5"}});
        bill.packForwardRupees = "5";
        bill.serviceTax = "10";
        QVERIFY(LabourInvoices(f->open()).save(bill).ok());
        QCOMPARE(f->rows("SELECT TotVal, Balance FROM DcOutgoingInv"), QStringList{"60.5|60.5"});

        Screen w;
        typeCell(*w, 1, F::ColQty, "12");
        QTest::keyClick(ed(*w), Qt::Key_Return);
        test::drive::clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(f->messages.lastText(), QString("Record Modified ."));
        QCOMPARE(f->rows("SELECT InvNo, InvDateT, PackForwd, PFRs, AnyOtherChrg, VAT, ServTax, CessOnServTax, HighCessOnServTax, "
                         "TotVal, Balance FROM DcOutgoingInv"),
                 QStringList{"INV-1|2026-07-20 11:00:00|0|0|0|0|0|0|0|0|0"});
        QCOMPARE(f->rows("SELECT Qty, Rate, Discount FROM DcOutgoingSubInv"), QStringList{"12|NULL|NULL"});

        bill = test::invoiceOf(*f, {1}, "INV-1", {{1, "5"}});
        bill.own = LabourInvoices(f->open()).shownInvoice(1);
        QVERIFY(LabourInvoices(f->open()).save(bill).ok());
        QCOMPARE(f->rows("SELECT TotVal, Balance FROM DcOutgoingInv"), QStringList{"60|60"});
    }

    // Another workstation bills the DC this one shows. Billed while the plain question
    // is open, the Modify is refused with the invoice whole; pressed again, the caution
    // comes from the DC as stored, though the screen still shows it unbilled: No keeps
    // the invoice, Yes makes it zero.
    void invoicedElsewhereIsCautioned()
    {
        f->exec("UPDATE Misc SET RedStkL = 0");
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "10")});
        e.poNo = "WO/1";
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        const QString caution = "CAUTION: Your Previous INVOICE Values with respect to this DCNO will be Made as ZERO !!!\n\n"
                                "Are You Sure To Modify?";
        auto stored = [this] {
            return f->rows("SELECT InvNo, TotVal, Balance FROM DcOutgoingInv")
                   + f->rows("SELECT Qty, COALESCE(Rate, 'none') FROM DcOutgoingSubInv");
        };
        const QStringList billed{"INV-1|60.5|60.5", "10|5"};

        Screen w;
        typeCell(*w, 1, F::ColQty, "12");
        QTest::keyClick(ed(*w), Qt::Key_Return);
        {
            test::WhileAsking other(f->messages, [this] {
                LabourInvoiceEntry bill = test::invoiceOf(*f, {1}, "INV-1", {{1, "5"}});
                bill.packForwardRupees = "5";
                bill.serviceTax = "10";
                QVERIFY(LabourInvoices(f->open()).save(bill).ok());
            });
            test::drive::clickAnsweringYes(*f, w->cmdModify);
            QVERIFY(other.acted());
        }
        QCOMPARE(shownTexts(*f), (QStringList{"Are You Sure To Modify?", OutwardDcs::invoicedMeanwhileMessage()}));
        QCOMPARE(stored(), billed);

        f->messages.clear();
        f->messages.answer(MsgAnswer::No);
        test::drive::click(w->cmdModify);
        QCOMPARE(shownTexts(*f), QStringList{caution});
        QCOMPARE(stored(), billed);

        test::drive::clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(shownTexts(*f), (QStringList{caution, "Record Modified ."}));
        QCOMPARE(stored(), (QStringList{"INV-1|0|0", "12|none"}));
    }

    // The reference list waits for the order; Enter in the order list takes the
    // first order that begins with the typed text and goes on to the customer's DC,
    // Enter there takes the DC typed and goes on to the transport.
    void referenceAndOrderKeys()
    {
        using namespace velto::test::drive;
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        f->messages.clear();
        QVERIFY(focusOn(w->cmbRefDCno));
        QCOMPARE(f->messages.lastText(), QString("Select a Purchase Order from the List i.e. 'Customer Order No.' "));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        // The focus coming back from the message asks nothing again.
        f->messages.clear();
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w->cmbRefDCno, &back);
        QVERIFY(f->messages.shown().isEmpty());

        typeAndEnter(w->cmbPONo, "wo/");
        QCOMPARE(w->cmbPONo->currentIndex(), 0);
        QCOMPARE(w->cmbPONo->currentText(), QString("WO/1"));
        QCOMPARE(w->dtpPODate->date(), QDate(2026, 6, 10));  // as a click
        QCOMPARE(listed(w->cmbRefDCno), QStringList({"D-7", "D-9"}));
        QCOMPARE(QApplication::focusWidget(), w->cmbRefDCno);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(listed(w->lstItemName), QStringList({"P-100", "S-200"}));

        typeHere("d-9");
        pressHere(Qt::Key_Return);
        QCOMPARE(w->cmbRefDCno->currentText(), QString("D-9"));
        QCOMPARE(w->lblCostCntr->text(), QString("Main Plant"));
        QCOMPARE(w->dtpRefDcDate->date(), QDate(2026, 6, 10));
        QCOMPARE(QApplication::focusWidget(), w->txtTransport);

        // A number that begins no order chooses none; the customer's DC then reminds.
        QVERIFY(focusOn(w->cmbPONo));
        w->cmbPONo->lineEdit()->selectAll();
        typeHere("X");
        pressHere(Qt::Key_Return);
        QCOMPARE(w->cmbPONo->currentIndex(), -1);
        QCOMPARE(w->cmbPONo->currentText(), QString("X"));
        QCOMPARE(QApplication::focusWidget(), w->cmbRefDCno);
        QCOMPARE(f->messages.lastText(), QString("Select a Purchase Order from the List i.e. 'Customer Order No.' "));

        for (const auto& [name, text] : QList<QPair<QString, QString>>{
                 {"lblPOBal", "+  PO Bal. Qty ---> Balance Qty.  to be Sent as per PO"},
                 {"lblNotes", "Notes-->"},
                 {"lblPostProcess", "Post Process-->"}}) {
            const QLabel* l = w->findChild<QLabel*>(name);
            QVERIFY2(l, qPrintable(name));
            QCOMPARE(l->text(), text);
        }
    }

    // On a new DC of a customer with live orders and none picked, the customer's DC
    // reminds of the order once, clicked into as tabbed into.
    void referenceReminderOnce_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::newRow("clicked into") << true;
        QTest::newRow("tabbed into") << false;
    }
    void referenceReminderOnce()
    {
        using namespace velto::test::drive;
        QFETCH(bool, clicked);
        Screen w;
        test::pickEntry(w->cmbCust, "Acme Forge");
        QVERIFY(w->cmbPONo->count() > 0);
        if (clicked) {
            f->messages.clear();
            clickOn(w->cmbRefDCno, QPoint(12, w->cmbRefDCno->height() / 2));
        } else {
            QWidget* before = fieldBefore(w->cmbRefDCno);
            QVERIFY(before);
            QVERIFY(focusOn(before));
            f->messages.clear();
            tabOut();
        }
        QCOMPARE(QApplication::focusWidget(), w->cmbRefDCno);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), QString("Select a Purchase Order from the List i.e. 'Customer Order No.' "));
    }

    void popupsHandOver()
    {
        QString table;
        int doc = 0, store = 0, party = 0;
        QString area;
        QString form39Lines;
        handover::form39Opener() = [&](handover::ChallanSource& dc, handover::ChallanKind kind, QWidget*) {
            table = kind == handover::ChallanKind::LabourDcOut ? "LAB" : "?", doc = dc.challanId();
            for (const handover::ChallanSource::Line& l : dc.challanLines())
                form39Lines += l.code + "x" + l.qty + " ";
            form39Lines += dc.challanCustomer();
        };
        handover::rejectionOpener() = [&](const QString& a, int id, int s, QWidget*) { area = a, doc = id, store = s; };
        handover::dcBalanceHelpOpener() = [&](const QString& t, int p, QWidget*) { table = t, party = p; };
        int history = 0;
        handover::orderHistoryOpener() = [&](const QString& topic, int id, QWidget*) { area = topic, history = id; };

        Screen w;
        test::unknownOrdersToldByF11(*w, *f, "WO/404");
        w->cmbPONo->setEditText(QString());
        f->messages.clear();
        w->lblMoreDet_Click();
        QCOMPARE(f->messages.lastText(), QString("You must select a 'Customer' from the list... "));
        test::pickEntry(w->cmbCust, "Acme Forge");
        w->lblMoreDet_Click();
        QCOMPARE(f->messages.lastText(), QString("You must select a  'Customer Order No.' from the list... "));
        test::pickEntry(w->cmbPONo, "WO/1");
        w->lblMoreDet_Click();
        QCOMPARE(table, QString("DCOUTGOINGINV"));
        QCOMPARE(party, 1);
        QCOMPARE(session().CallerDocTable, QString("DCOUTGOINGINV"));

        QTest::keyClick(w.w.get(), Qt::Key_F11);
        QCOMPARE(area, QString("LAB"));
        QCOMPARE(history, 4);
        QCOMPARE(session().PoViewId, 4);

        typeCell(*w, 1, F::ColCode, "P-100");
        typeCell(*w, 1, F::ColQty, "5");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        w->lblForm39_Click();
        QCOMPARE(table, QString("LAB"));
        QCOMPARE(doc, 1);
        QCOMPARE(form39Lines, QString("P-100x5.00 Acme Forge"));
        QCOMPARE(session().CallerDocId, 1);

        f->exec("UPDATE UserRights SET RejReworkLab = 0");
        f->messages.clear();
        w->lblRejRework_Click();
        QCOMPARE(f->messages.lastText(), QString("You don't have rights to enter this Rejections!!! Contact your Administrator!!!"));
        QVERIFY(area != "LAB" || store == 0);
        f->exec("UPDATE UserRights SET RejReworkLab = 12");
        w->lblRejRework_Click();
        QCOMPARE(area, QString("LAB"));
        QCOMPARE(store, 1);
        QCOMPARE(session().CallerArea, QString("LAB"));

        // Money received on its invoice: the grid stays closed.
        f->exec("UPDATE DcOutgoingInv SET TotVal = 10, Balance = 4");
        f->messages.clear();
        w->msflex->clickCell(1, F::ColQty);
        QCOMPARE(f->messages.lastText(),
                 QString("Modification not allowed with this DC, since some Cash Flow has been made in this Regard!!!"));
        QVERIFY(!w->cmbCust->isEnabled());
    }

    void cancelledInwardDcFreezes()
    {
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "5")}, true);
        e.poNo = "WO/1";
        e.refDcNo = "D-9";
        e.refDcPicked = true;
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        f->exec("UPDATE DcIncoming SET cancl = 1 WHERE DcId = 9");
        Screen w;
        QCOMPARE(w->txtDcID->text(), QString("1"));
        QCOMPARE(w->lblPOCancl->text(), QString("This Inwards DC is cancelled"));
        QVERIFY(!w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());
        QVERIFY(!w->cmdDelete_Click());
        f->exec("UPDATE LabPO SET cancl = 1");
        w->cmdMoveFirst_Click();
        QCOMPARE(w->lblPOCancl->text(), QString("This Inwards DC and PO are cancelled"));
        QCOMPARE(f->count("DcOutgoingInv"), 1);
    }

    void print_data()
    {
        QTest::addColumn<bool>("pre");
        QTest::addColumn<int>("lines");
        QTest::newRow("plain, 10 lines") << false << 10;
        QTest::newRow("plain, 11 lines") << false << 11;
        QTest::newRow("pre-printed, 10 lines") << true << 10;
        QTest::newRow("pre-printed, 11 lines") << true << 11;
    }
    void print()
    {
        QFETCH(bool, pre);
        QFETCH(int, lines);
        OutwardDcPrint p;
        p.printHead = "VELTO FORGINGS\r\nPlot 4, Phase II\r\nPune\r\n-";
        p.custName = "Acme Forge";
        p.custAddr = "Plot 4\r\nPeenya";
        p.vendCode = "V-77";
        p.dcNo = "12 /26-27";
        p.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 15));
        p.poNo = "WO/1";
        p.poDate = QDate(2026, 6, 10);
        p.orderKnown = true;
        p.refDcNo = "D-7,D-9";
        p.transport = "Lorry";
        p.vehicleNo = "KA-01";
        p.remark = "Handle with care\r\nTwo boxes";
        p.myVat = "MYVAT";
        p.myCst = "MYCST";
        p.partyVat = "VAT-1";
        p.partyCst = "CST-1";
        for (int i = 1; i <= lines; ++i)
            p.lines.append({QString::number(i), QString("Part %1").arg(i), QString("%1.50").arg(i), "Nos", i == 2 ? "nv" : "r",
                            i == 1 ? "D-7(100),D-9(10)," : "", i == 1 ? "08/06/2026,10/06/2026," : ""});
        print::Workbook wb;
        QString error;
        QVERIFY2(print::loadTemplate(print::templatePath(pre ? "\\Xl\\labdcPre.xlt" : "\\Xl\\labdc.xlt"), &wb, &error),
                 qPrintable(error));
        fillOutwardDcPrint(wb, p, 10, pre);
        const int sheets = lines > 10 ? 2 : 1;
        QCOMPARE(wb.sheetCount(), sheets);
        for (int k = 0; k < sheets; ++k) {
            const print::Sheet& s = *wb.sheet(k);
            QCOMPARE(s.text("A2"), QString("VELTO FORGINGS"));
            QCOMPARE(s.text("A3"), QString("Plot 4, Phase II"));
            QCOMPARE(s.text("A4"), QString("Pune"));
            QCOMPARE(s.text("A5"), QString());  // two characters or fewer
            QCOMPARE(s.text("D44"), QString("For VELTO FORGINGS"));
            QCOMPARE(s.text("A51"), sheets == 1 ? QString() : QString("Page %1 of 2").arg(k + 1));
            QCOMPARE(s.text("E13"), QString(" Your DC No:  D-7,D-9"));
            QCOMPARE(s.text("B40"), QString("Handle with care"));
            QCOMPARE(s.text("B41"), QString("Two boxes"));
            if (pre) {
                QCOMPARE(s.textBoxText("txtCustName"), QString("Acme Forge"));
                QCOMPARE(s.textBoxText("txtCustAddr"), QString("Plot 4\nPeenya"));
                QCOMPARE(s.textBoxText("txtDCNo"), QString("12 /26-27"));
                QCOMPARE(s.textBoxText("txtDCDt"), QString("01/07/2026"));
                QCOMPARE(s.textBoxText("txtCustPO"), QString("WO/1"));
                QCOMPARE(s.textBoxText("txtCustPODt"), QString("10/06/2026"));
                QCOMPARE(s.textBoxText("txtvendcode"), QString("V-77"));
                QCOMPARE(s.textBoxText("txtPartyTIN"), QString("VAT-1"));
                QCOMPARE(s.text("B11"), QString());
            } else {
                QCOMPARE(s.text("B11"), QString("Acme Forge"));
                QCOMPARE(s.text("B12"), QString("Plot 4"));
                QCOMPARE(s.text("B13"), QString("Peenya"));
                QCOMPARE(s.text("E10"), QString("V.C. V-77"));
                QCOMPARE(s.text("F9"), QString("12 /26-27"));
                QCOMPARE(s.value("H9").toDate(), QDate(2026, 7, 1));
                QCOMPARE(s.text("E12"), QString(" Your PO No:  WO/1    Dt. 10/06/2026"));
                QCOMPARE(s.text("G15"), QString("Lorry"));
                QCOMPARE(s.text("A43"), QString("Our TIN : MYVAT"));
                QCOMPARE(s.text("A44"), QString("Our KST : "));
                QCOMPARE(s.text("A48"), QString("Party's CST : CST-1"));
            }
            Decimal total;
            for (int j = 0; j < 10; ++j) {
                const int line = k * 10 + j + 1;
                const int row = 19 + j;
                if (line > lines) {
                    QCOMPARE(s.text(row, 1), QString());
                    continue;
                }
                total += parseNumber(QString("%1.5").arg(line));
                QCOMPARE(s.text(row, 1), QString::number(line));
                QCOMPARE(s.text(row, 2), QString("Part %1").arg(line));
                QCOMPARE(s.text(row, 6), line == 1 ? QString("D-7(100):08/06/26\nD-9(10):10/06/26") : QString());
                QCOMPARE(s.text(row, 7), QString("%1.50 Nos").arg(line));
                QCOMPARE(s.text(row, 8), line == 2 ? QString() : QString("r"));
            }
            QCOMPARE(s.text("G39"), total.toString(2) + " Nos");
        }
        if (pre && lines == 11)
            test::savePrintPdf(wb, "labour-dc-outwards.pdf", 2);
        if (!pre && lines == 11)
            test::savePrintPdf(wb, "labour-dc-outwards-plain.pdf", 2);
    }

    void printFromTheScreen()
    {
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "5", "NV")}, true);
        e.poNo = "WO/1";
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        Screen w;
        // No template in the program folder: the print uses the program's own.
        QVERIFY(QDir(ProgramFolder::xl()).removeRecursively());
        PreviewRecorder previews;
        w->chkPreformat->setChecked(false);
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        QCOMPARE(previews.shown.size(), 1);
        QVERIFY(previews.shown.first().source.startsWith(QStringLiteral(":/Xl/")));
        const print::Sheet& s = *previews.shown.first().sheet(0);
        QCOMPARE(s.text("B11"), QString("Acme Forge"));
        QCOMPARE(s.text("B19"), QString("P-100  job done"));
        QCOMPARE(s.text("F19"), QString("D-7(5):08/06/26"));
        QCOMPARE(s.text("G19"), QString("5.00 Nos"));
        QCOMPARE(s.text("H19"), QString());
        QCOMPARE(s.text("E13"), QString(" Your DC No:  D-7    Dt. 08/06/2026"));
    }

    void screenshot()
    {
        OutwardDcEntry e = test::outwardDc({test::outLine("1", "P-100", "110", "first lot"), test::outLine("2", "S-200", "4")}, true);
        e.poNo = "WO/1";
        e.transport = "Lorry";
        QVERIFY(OutwardDcs(f->open()).save(e, true).ok());
        QVERIFY(test::screenshotInMainWindow(*f, "mnuLabDcOut", "frmDCOutgoing.png", [](QWidget* s) {
            static_cast<F*>(s)->lines().placeEditor(1, F::ColQty);
        }));
    }
};

QTEST_MAIN(TstFrmDcOutgoing)
#include "tst_frmdcoutgoing.moc"
