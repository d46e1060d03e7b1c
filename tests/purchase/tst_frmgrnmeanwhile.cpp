// The goods received note screen against another workstation, driven as a user
// drives it: the order the clerk chose (from its list, or typed into the box and
// left) deleted or cancelled, or the vendor deleted, on a second connection before
// Save is pressed. The save refuses with the text naming what is gone, nothing is
// stored, the lists are read again and the focus is on the box to choose again.
#include "grndata.h"
#include "testsupport.h"

#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "documents/orderrecords.h"
#include "masters/parties/parties.h"
#include "purchase/purchorder.h"
#include "purchase/screens/frmpurchasegrn.h"
#include "screendriving.h"
#include "screenfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using G = velto::frmPurchaseGRN;

namespace {

// A second live order of Steel Mart, "2 /26-27" of 12/06/2026: 6 of RM-1.
void addSecondOrder(Fixture& f)
{
    f.exec("INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, CostCntrId, POTally, cancl, IsOpenPO, ReTrkRej) "
           "VALUES (2, '2 /26-27', '12/06/2026', '2026-06-12 00:00:00', 1, 1, 0, 0, 0, 0)");
    f.exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, CategoryCode, Qty, QtyToReci, Rate, Discount) VALUES (2, 1, 1, 1, 6, 6, 80, 0)");
}

bool inBox(QComboBox* box) { return QApplication::focusWidget() == box || QApplication::focusWidget() == box->lineEdit(); }

struct Screen : test::ShownScreen<G> {
    Screen() : ShownScreen(1150, 720, "the GRN screen did not open")
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
};

// How the clerk names the order of a new GRN: chosen from the list, typed into the
// box and left with Tab, chosen and then typed over with the same number and left, or
// chosen and its date moved a day on and back again, leaving the date box each time.
enum class OrderBy { Chosen, Typed, ChosenThenRetyped, ChosenDateMovedAndBack };

// The day of the order date moved by the arrow key, and the date box left for the DC number.
void moveOrderDay(G& w, Qt::Key arrow)
{
    clickDatePart(w.dtpPODate, QDateTimeEdit::DaySection);
    drive::pressHere(arrow);
    drive::clickOn(w.txtDCNo);
}

// A new GRN typed as the clerk types it: the vendor, the order, the DC number, and a
// line of `code` for 3.
void typeNewGrn(G& w, const QString& vendor, OrderBy by, const QString& poNo, const QString& code = QStringLiteral("RM-1"))
{
    if (!drive::focusOn(w.cmbVendor))
        return;
    drive::typeHere(vendor);
    if (!poNo.isEmpty()) {
        if (by != OrderBy::Typed)
            clickEntry(w.cmbPONo, poNo);
        if (by == OrderBy::ChosenDateMovedAndBack) {
            moveOrderDay(w, Qt::Key_Up);
            moveOrderDay(w, Qt::Key_Down);
        } else if (by != OrderBy::Chosen) {
            drive::clickOn(w.cmbPONo->lineEdit());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            drive::typeHere(poNo);
            drive::pressHere(Qt::Key_Tab);
        }
    }
    drive::clickOn(w.txtDCNo);
    drive::typeHere(QStringLiteral("DC-1"));
    drive::clickGridCell(w, 1, G::ColCode);
    drive::type(w, code);
    drive::key(w, Qt::Key_Return);
    drive::typeCell(w, 1, G::ColDn, QStringLiteral("3"));
    drive::typeCell(w, 1, G::ColRecd, QStringLiteral("3"));
}

int stored(Fixture& f)
{
    return f.count("Purchase") + f.count("PurchaseSub") + f.count("PurchPOTrack") + f.count("StoreAdd") + f.count("StoreAddSub");
}

} // namespace

class TstFrmGrnMeanwhile : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = screenFixture<Fixture>([](Fixture& x) { addGrnWorld(x); });
    }
    void cleanup() { f.reset(); }

    // The order chosen, or typed and left, is deleted on another workstation through
    // its own Delete before Save; the vendor has another live order or none.
    void orderDeletedBeforeSave_data()
    {
        QTest::addColumn<int>("by");
        QTest::addColumn<bool>("another");
        QTest::newRow("chosen, another live order") << int(OrderBy::Chosen) << true;
        QTest::newRow("typed and left, another live order") << int(OrderBy::Typed) << true;
        QTest::newRow("chosen, typed over and left, the only order") << int(OrderBy::ChosenThenRetyped) << false;
        QTest::newRow("chosen, its date moved and back, another live order") << int(OrderBy::ChosenDateMovedAndBack) << true;
    }
    void orderDeletedBeforeSave()
    {
        QFETCH(int, by);
        QFETCH(bool, another);
        if (another)
            addSecondOrder(*f);
        Screen w;
        typeNewGrn(*w, "Steel Mart", OrderBy(by), "1 /26-27");
        QCOMPARE(w->dtpPODate->date(), QDate(2026, 6, 10));
        QCOMPARE(w->msflex->TextMatrix(1, G::ColPoBal), QString("9.00"));
        QString why;
        QCOMPARE(PurchaseOrders(f->open()).remove(1, &why), OrderFamily::DeleteOutcome::Deleted);

        drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), orders::orderGoneText(OrderKind::Purchase, "1 /26-27"));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(stored(*f), 0);
        QVERIFY(w->isNewState());
        QVERIFY(inBox(w->cmbPONo));
        QCOMPARE(drive::listed(w->cmbPONo), another ? QStringList{"2 /26-27"} : QStringList{});
        QCOMPARE(w->msflex->TextMatrix(1, G::ColPoBal), QString());
    }

    // The order chosen is cancelled on another workstation (F10 on its screen) before
    // Save, whether it was the vendor's only live order or not: nothing is drawn or
    // stored, and the order list offers it no longer.
    void orderCancelledBeforeSave_data()
    {
        QTest::addColumn<bool>("another");
        QTest::newRow("the vendor's only live order") << false;
        QTest::newRow("beside another live order") << true;
    }
    void orderCancelledBeforeSave()
    {
        QFETCH(bool, another);
        if (another)
            addSecondOrder(*f);
        Screen w;
        typeNewGrn(*w, "Steel Mart", OrderBy::Chosen, "1 /26-27");
        QString why;
        QVERIFY2(PurchaseOrders(f->open()).setCancelled(1, true, &why), qPrintable(why));

        drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), orders::orderCancelledText(OrderKind::Purchase, "1 /26-27"));
        QCOMPARE(stored(*f), 0);
        QCOMPARE(openLines(*f), QString("5,4,10"));
        QVERIFY(inBox(w->cmbPONo));
        QCOMPARE(drive::listed(w->cmbPONo), another ? QStringList{"2 /26-27"} : QStringList{});
    }

    // A saved GRN shown, its order cancelled on another workstation before Modify:
    // refused, nothing changed, and the GRN shown as it now stands.
    void shownGrnsOrderCancelledBeforeModify()
    {
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "3")})).ok());
        const QStringList before = f->rows("SELECT * FROM Purchase") + f->rows("SELECT * FROM PurchaseSub")
                                   + f->rows("SELECT * FROM PurchPOTrack") + f->rows("SELECT * FROM PurchPOsub");
        Screen w;
        QVERIFY(w->cmdModify->isEnabled());
        QVERIFY(w->lblPOCancl->text().isEmpty());
        drive::typeCell(*w, 1, G::ColRecd, "4");
        QString why;
        QVERIFY2(PurchaseOrders(f->open()).setCancelled(1, true, &why), qPrintable(why));

        drive::clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(f->messages.lastText(), orders::orderCancelledText(OrderKind::Purchase, "1 /26-27"));
        QCOMPARE(f->rows("SELECT * FROM Purchase") + f->rows("SELECT * FROM PurchaseSub") + f->rows("SELECT * FROM PurchPOTrack")
                     + f->rows("SELECT * FROM PurchPOsub"),
                 before);
        QCOMPARE(w->lblPOCancl->text(), QString("This PO is cancelled"));
        QVERIFY(!w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());
        QCOMPARE(w->msflex->TextMatrix(1, G::ColRecd), QString("3.00"));
    }

    // A saved GRN shown, deleted on another workstation through its own Delete, or
    // deleted and entered again on the same supplier's challan and line: Modify (a
    // quantity typed) and Delete say it is gone, as the check finds no GRN rather
    // than its lots drawn or its number taken, and write nothing.
    void shownGrnDeletedElsewhere_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("madeAgain");
        QTest::newRow("Modify") << false << false;
        QTest::newRow("Delete") << true << false;
        QTest::newRow("Modify, made again on the same DC-77 and line") << false << true;
        QTest::newRow("Delete, made again on the same DC-77 and line") << true << true;
    }
    void shownGrnDeletedElsewhere()
    {
        QFETCH(bool, deleting);
        QFETCH(bool, madeAgain);
        QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "3")})).ok());
        Screen w;
        QVERIFY(w->cmdModify->isEnabled() && w->cmdDelete->isEnabled());
        drive::typeCell(*w, 1, G::ColRecd, "4");
        const DocOutcome gone = DeleteGrn(f->open(), 1);
        QVERIFY2(gone.ok(), qPrintable(gone.text));
        if (madeAgain) {
            QVERIFY(saveGrn(*f, grnOnOrder({grnLine(1, "RM-1", "3")})).ok());
            QCOMPARE(f->count("Purchase"), 1);
        }
        const QStringList before = f->rows("SELECT * FROM Purchase") + f->rows("SELECT * FROM PurchaseSub")
                                   + f->rows("SELECT * FROM PurchPOTrack") + f->rows("SELECT * FROM PurchPOsub")
                                   + f->rows("SELECT * FROM StoreAddSub");

        f->messages.clear();
        drive::click(deleting ? w->cmdDelete : w->cmdModify);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), QString("The GRN no longer exists: another workstation may have deleted it."));
        QCOMPARE(f->rows("SELECT * FROM Purchase") + f->rows("SELECT * FROM PurchaseSub") + f->rows("SELECT * FROM PurchPOTrack")
                     + f->rows("SELECT * FROM PurchPOsub") + f->rows("SELECT * FROM StoreAddSub"),
                 before);
    }

    // The vendor (one without orders) is deleted on another workstation through its own
    // Delete before Save: the save's refusal names it, the vendor list no longer offers
    // it, and the focus is on the vendor for another choice.
    void vendorDeletedBeforeSave()
    {
        Screen w;
        typeNewGrn(*w, "Tool House", OrderBy::Chosen, QString(), "X-3");
        QCOMPARE(w->msflex->TextMatrix(1, G::ColName), QString("No unit"));
        clsProd other;
        other.dbconnection = f->open();
        const MasterOutcome gone = MasterTable(other, partyDecl(PartyKind::Vendor)).remove(2);
        other.dbconnection = QSqlDatabase();
        QVERIFY2(gone.done(), qPrintable(gone.text));

        drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(),
                 QString("The vendor Tool House no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(stored(*f), 0);
        QVERIFY(inBox(w->cmbVendor));
        QCOMPARE(drive::listed(w->cmbVendor), QStringList{"Steel Mart"});
        QCOMPARE(w->cmbVendor->currentText(), QString("Tool House"));
    }
};

QTEST_MAIN(TstFrmGrnMeanwhile)
#include "tst_frmgrnmeanwhile.moc"
