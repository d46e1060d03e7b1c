// The delivery challan screen driven as a user drives it: New with its number and
// store, the customer's orders and the order's items, the particulars proposed, the
// two limit columns (red where they include the challan's own quantity) and the
// clamp of a typed quantity; save, modify and delete with the order and the stock;
// browse and search; the caution on an invoiced challan and what its Modify leaves
// of the invoice; a customer no longer active; a Modify while another workstation
// holds the database; the screen inside the main window, and its first keys there on
// a year without challans.
#include "dcsupport.h"
#include "keyboardmoves.h"
#include "screendriving.h"

#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/platform/appstate.h"
#include "core/platform/transaction.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "core/ui/prodwidgets.h"
#include "documents/orderrecords.h"
#include "sales/dcinv.h"
#include "sales/invoice.h"
#include "sales/screens/frmdc.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"
#include "tablesnapshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

using C = frmDC;

QLineEdit* ed(frmDC& w) { return w.msflex->editor(); }
void key(frmDC& w, Qt::Key k) { QTest::keyClick(ed(w), k); }
void type(frmDC& w, const QString& text) { QTest::keyClicks(ed(w), text); }

void choose(QComboBox* box, const QString& text) { test::pickEntry(box, text); }

// Every message shown since the last clear, in order.
QStringList shownTexts(const Fixture& f)
{
    QStringList out;
    for (const auto& m : f.messages.shown())
        out << m.text;
    return out;
}

Decimal stockOf(QSqlDatabase db, qint64 item, qint64 store = 1)
{
    return stock::StockLedger(db).StoreStockOfItem(item, store).value_or(Decimal());
}

struct Screen : test::ShownScreen<frmDC> {
    Screen() : ShownScreen(1150, 720, "the challan screen did not open") {}
};

sales::DcData savedChallan(const QString& no, int cust, const QString& poNo, const QString& qty, bool stockLinked = false)
{
    sales::DcData d;
    d.custId = cust;
    d.custName = cust == 3 ? "Old Works" : "Acme Forge";
    d.dcNo = no;
    d.date = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
    d.poNo = poNo;
    d.poDate = QDate(2026, 6, 10);
    d.storeId = 1;
    d.stockLinked = stockLinked;
    d.transport = "Road";
    d.lines = {{1, "P-100", "Pin as drawn", parseNumber(qty), ""}};
    return d;
}

} // namespace

class TstFrmDC : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    QSqlDatabase db;

    int save(const sales::DcData& d)
    {
        sales::DcWrite w(d);
        const DocOutcome o = saveDocument(db, w, true, 0);
        if (!o.ok())
            qWarning("save: %s", qPrintable(o.text));
        return o.key;
    }

private slots:
    void init()
    {
        session().ItemEditMethod = 0;
        session().bookType = 1;
        f = std::make_unique<Fixture>();
        db = f->open();
        test::seedChallanWorld(*f);
        test::addCompanyRow(*f, "VELTO FORGINGS");
        // P-100 on lines 1 (10) and 2 (5), S-200 on line 3 (7); cost centre Main Plant.
        test::addCustomerOrder(*f, 1, 1, "PO-1", {{1, 10}, {1, 5}, {2, 7}}, false, 1);
        // Customer 2's order with the same number names another cost centre.
        test::addCustomerOrder(*f, 2, 2, "PO-1", {{2, 3}}, false, 2);
    }
    void cleanup()
    {
        db = QSqlDatabase();
        f.reset();
    }

    // Enter in the order box takes the first order that the typed text begins (any
    // case) as a click on it does, and moves on; a text that begins none chooses none
    // and the user is told to pick the order, the focus staying in the box.
    void orderEnterTakesTheOrderTheTextBegins_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("beginning, other case") << "po" << true;
        QTest::newRow("begins no order") << "X" << false;
    }
    void orderEnterTakesTheOrderTheTextBegins()
    {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        Screen w;
        choose(w->cmbCust, "Acme Forge");
        f->messages.clear();
        test::drive::typeAndEnter(w->cmbPONo, typed);
        if (found) {
            QCOMPARE(w->cmbPONo->currentText(), QStringLiteral("PO-1"));
            QCOMPARE(w->cmbCostCntr->currentText(), QStringLiteral("Main Plant"));
            QCOMPARE(w->lstItemName->count(), 2);  // the order's items
            QVERIFY(f->messages.shown().isEmpty());
            QCOMPARE(QApplication::focusWidget(), w->dtpPODate);
        } else {
            QCOMPARE(w->cmbPONo->currentIndex(), -1);
            QCOMPARE(w->cmbPONo->currentText(), typed);
            QCOMPARE(f->messages.lastText(), QStringLiteral("check 'Customer Order No' i.e Purchase order ..."));
            QCOMPARE(w->lstItemName->count(), 0);
            QCOMPARE(QApplication::focusWidget(), w->cmbPONo);
        }
    }

    // Choosing the customer of a new challan, by a click on its entry or by Enter,
    // offers the visible items assigned to it (every visible item when none is),
    // live orders or not, and tells nothing; Enter goes on to the store. The order's
    // items, and the reminder to pick an order, belong to the order box and the item
    // column.
    void customerChoiceOffersItsItems_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("orderItems");
        for (const char* how : {"click", "typed, Enter", "click, Enter"}) {
            QTest::addRow("assigned items, %s", how) << "Bharat Gears" << how << QStringList{"S-200"} << QStringList{"K-400", "S-200"};
            QTest::addRow("none assigned, %s", how) << "Acme Forge" << how << QStringList{"K-400", "P-100", "S-200"}
                                                     << QStringList{"P-100", "S-200"};
        }
    }
    void customerChoiceOffersItsItems()
    {
        QFETCH(QString, customer);
        QFETCH(QString, how);
        QFETCH(QStringList, items);
        QFETCH(QStringList, orderItems);
        using namespace test::drive;
        // K-400 is assigned to nobody and on Bharat Gears' order; the hidden H-300 is
        // assigned to Bharat Gears too.
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Hide) VALUES (4, 'K-400', 'Key', 'Nos', 0)");
        f->exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (3, 2, 1, 1)");
        f->exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, Qty, QtyToSend, Rate) VALUES (2, 2, 4, 5, 5, 10)");
        Screen w;
        QVERIFY(focusOn(w->cmbCust));
        f->messages.clear();
        if (how.startsWith("click"))
            test::clickEntry(w->cmbCust, customer);
        else
            typeHere(customer);
        if (how.endsWith("Enter"))
            pressHere(Qt::Key_Return);
        QCOMPARE(shownTexts(*f), QStringList());
        ensure_list(w->lstItemName);  // a list of every item is read when it first shows
        QCOMPARE(listed(w->lstItemName), items);
        QCOMPARE(listed(w->cmbPONo), QStringList{"PO-1"});
        QCOMPARE(QApplication::focusWidget(), how.endsWith("Enter") ? static_cast<QWidget*>(w->cmbStore) : w->cmbCust);

        // The item column before an order is chosen: told once to pick one, in the order box.
        clickGridCell(*w, 0, C::ColCode);
        QCOMPARE(shownTexts(*f), QStringList{"Select A Purchase Order from the List!!!"});
        QCOMPARE(QApplication::focusWidget(), w->cmbPONo);
        QVERIFY(!w->msflex->hasDataRows());
        // The order clicked: its items, nothing told; the item column offers them.
        f->messages.clear();
        test::clickEntry(w->cmbPONo, "PO-1");
        QCOMPARE(listed(w->lstItemName), orderItems);
        clickGridCell(*w, 0, C::ColCode);
        QVERIFY(w->msflex->hasDataRows());
        QCOMPARE(listed(w->lstItemName), orderItems);
        QCOMPARE(shownTexts(*f), QStringList());
    }

    void enteredSavedModifiedAndDeleted()
    {
        Screen w;
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("No records to Display."));
        QVERIFY(w->isNewState());
        QCOMPARE(w->txtDcInvId->text(), QStringLiteral("1"));
        QCOMPARE(w->txtDCNo->text(), QStringLiteral("1 /26-27"));
        QCOMPARE(w->cmbStore->currentText(), QStringLiteral("MAIN"));
        QCOMPARE(w->msflex->ColWidth(C::ColStock), 0);  // stock not linked
        QVERIFY(!w->lblForm39->isVisible());

        // The customer has a live order: the grid waits for it.
        f->messages.clear();
        choose(w->cmbCust, "Acme Forge");
        QVERIFY(f->messages.shown().isEmpty());  // told when the grid is entered
        QCOMPARE(w->cmbPONo->count(), 1);
        w->msflex->clickCell(0, C::ColCode);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Select A Purchase Order from the List!!!"));
        QVERIFY(!w->msflex->hasDataRows());

        choose(w->cmbPONo, "PO-1");
        QCOMPARE(w->cmbCostCntr->currentText(), QStringLiteral("Main Plant"));  // this customer's order
        QCOMPARE(w->lstItemName->count(), 2);  // the order's items
        w->msflex->clickCell(0, C::ColCode);
        type(*w, "P-100");
        QCOMPARE(w->msflex->TextMatrix(1, C::ColParticulars), QStringLiteral("P-100  Pin 10mm"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColOrder), QStringLiteral("15.00"));
        QVERIFY(!w->msflex->cellLimitMark(1, C::ColOrder));
        w->lines().placeEditor(1, C::ColQty);
        f->messages.clear();
        type(*w, "20");
        QCOMPARE(f->messages.lastText(), QStringLiteral("Qty should not be greater than 15"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColQty), QStringLiteral("15"));
        w->lines().placeEditor(1, C::ColQty);
        ed(*w)->selectAll();
        type(*w, "12");
        key(*w, Qt::Key_Return);
        type(*w, "nv");
        QVERIFY(w->lblRemHelp->isVisible());
        key(*w, Qt::Key_Return);  // a complete line: line 2
        QCOMPARE(w->msflex->TextMatrix(2, C::ColSl), QStringLiteral("2"));
        type(*w, "NOPE");
        QCOMPARE(w->msflex->TextMatrix(2, C::ColParticulars), QString());
        QCOMPARE(w->msflex->TextMatrix(2, C::ColOrder), QStringLiteral("0"));
        key(*w, Qt::Key_Up);  // the incomplete line is not removed
        w->lines().placeEditor(2, C::ColCode);
        ed(*w)->selectAll();
        type(*w, "S-200");
        w->lines().placeEditor(2, C::ColQty);
        type(*w, "7");
        w->txtTransport->setText("Road");

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are You Sure To Save ?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved ."));
        QCOMPARE(f->scalar("SELECT CustId || '|' || DcNo || '|' || PONo || '|' || CostCntrId || '|' || StoreId FROM DcInv").toString(),
                 QStringLiteral("1|1 /26-27|PO-1|1|1"));
        QCOMPARE(f->scalar("SELECT group_concat(QtyToSend, ' ') FROM MfgPOsub WHERE POId = 1").toString(), QStringLiteral("0.0 3.0 0.0"));
        QVERIFY(f->scalar("SELECT InvNo FROM DcInv").isNull());  // one valued line
        QVERIFY(!w->isNewState());
        QVERIFY(!w->cmbCust->isEnabled());
        QVERIFY(w->lblForm39->isVisible());
        // The order column adds back the challan's own quantity, in red.
        QCOMPARE(w->msflex->TextMatrix(1, C::ColOrder), QStringLiteral("15.00"));
        QVERIFY(w->msflex->cellLimitMark(1, C::ColOrder));

        // Modify in place.
        w->lines().placeEditor(1, C::ColQty);
        ed(*w)->selectAll();
        type(*w, "15");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are You Sure To Modify?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
        QCOMPARE(f->scalar("SELECT POTally FROM MfgPO WHERE POId = 1").toInt(), 1);

        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Deleted Successfully."));
        QCOMPARE(f->count("DcInv") + f->count("DcInvSub") + f->count("MfgPOTrack"), 0);
        QCOMPARE(f->scalar("SELECT group_concat(QtyToSend, ' ') FROM MfgPOsub WHERE POId = 1").toString(),
                 QStringLiteral("10.0 5.0 7.0"));
    }

    void customerWithoutOrdersGetsAssignedItems()
    {
        f->exec("UPDATE MfgPO SET cancl = 1 WHERE CustId = 2");
        Screen w;
        choose(w->cmbCust, "Bharat Gears");
        QCOMPARE(w->cmbPONo->count(), 0);
        QCOMPARE(w->lstItemName->count(), 1);  // S-200 is assigned to it
        QCOMPARE(w->lstItemName->item(0)->text(), QStringLiteral("S-200"));
        w->msflex->clickCell(0, C::ColCode);
        type(*w, "S-200");
        QCOMPARE(w->msflex->TextMatrix(1, C::ColParticulars), QStringLiteral("S-200  Shaft"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColOrder), QString());  // no order: no limit
        w->lines().placeEditor(1, C::ColQty);
        type(*w, "500");
        QCOMPARE(w->msflex->TextMatrix(1, C::ColQty), QStringLiteral("500"));
        // Changing the customer empties the grid.
        choose(w->cmbCust, "Acme Forge");
        QVERIFY(!w->msflex->hasDataRows());
    }

    void stockLimitRedInItsStoreAndClampedFirst()
    {
        f->exec("UPDATE Misc SET RedStkM = 1");
        test::receiveStock(db, 1, {test::lineOf(1, "P-100", "8")});
        test::receiveStock(db, 2, {test::lineOf(1, "P-100", "2")}, "91");
        QVERIFY(save(savedChallan("1", 1, "PO-1", "5", true)) > 0);
        Screen w;
        QCOMPARE(w->msflex->ColWidth(C::ColStock), 80);
        QCOMPARE(w->msflex->TextMatrix(1, C::ColStock), QStringLiteral("8.00"));  // 3 left + its own 5
        QVERIFY(w->msflex->cellLimitMark(1, C::ColStock));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColOrder), QStringLiteral("15.00"));  // 10 open + its own 5
        QVERIFY(w->msflex->cellLimitMark(1, C::ColOrder));
        // Stock first: 9 is cut to the store's 8.
        w->lines().placeEditor(1, C::ColQty);
        ed(*w)->selectAll();
        f->messages.clear();
        type(*w, "9");
        QCOMPARE(f->messages.lastText(), QStringLiteral("Qty should not be greater than 8"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColQty), QStringLiteral("8"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(stockOf(db, 1), Decimal());
        QVERIFY(stock::checkStockLedger(db).ok());

        // Another store: only its own stock, still marked as an item the challan holds.
        choose(w->cmbStore, "SECOND");
        QVERIFY(!w->msflex->hasDataRows());
        w->msflex->clickCell(0, C::ColCode);
        type(*w, "P-100");
        QCOMPARE(w->msflex->TextMatrix(1, C::ColStock), QStringLiteral("2.00"));
        QVERIFY(w->msflex->cellLimitMark(1, C::ColStock));
    }

    void browseSearchAndTheCautionOnAnInvoicedChallan()
    {
        const int a = save(savedChallan("7", 1, "PO-1", "1"));
        save(savedChallan("8", 1, "PO-1", "1"));
        f->exec("UPDATE DcInv SET InvNo = 'Nil' WHERE DcInvId = ?", {a});
        Screen w;
        QCOMPARE(w->txtDCNo->text(), QStringLiteral("8"));  // the last challan
        w->cmdMoveNext_Click();  // wraps to the first
        QCOMPARE(w->txtDCNo->text(), QStringLiteral("7"));
        w->cmdMovePrevious_Click();
        QCOMPARE(w->txtDCNo->text(), QStringLiteral("8"));
        w->txtGO->setText("7");
        w->lblGO_Click();
        QCOMPARE(w->txtDcInvId->text(), QString::number(a));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColParticulars), QStringLiteral("Pin as drawn"));
        w->txtGO->setText("99");
        f->messages.clear();
        w->lblGO_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral(" NO DC exists with this No."));

        f->messages.clear();
        f->messages.answer(MsgAnswer::No);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("CAUTION: Your Previous INVOICE Values with respect to this DCNO will be Made as ZERO !!!\n\n"
                                "Are You Sure To Modify?"));
    }

    // A challan invoiced as INV-1 (one pin at 40.00 less 2.5 %, P&F Rs. 5, VAT 12.5 %),
    // shown and modified as it stands: every stored row stays as it was. One pin
    // more: the invoice is made zero with its line rates, so its total is what its
    // lines hold, and the clerk prices it again.
    void modifyOfAnInvoicedChallan()
    {
        sales::DcData d = savedChallan("7", 1, "PO-1", "1");
        d.girNo = "G-12";  // as the screen stores it
        const int a = save(d);
        sales::InvoiceHeader h;
        h.invNo = "INV-1";
        h.date = QDateTime(QDate(2026, 6, 20), QTime(11, 0));
        h.custId = 1;
        h.taxes.packForwdAmt = parseNumber("5");
        h.taxes.vat = parseNumber("12.5");
        bool ok = false;
        QList<sales::InvoiceLineRow> lines = sales::invoiceLines(db, {a}, false, &ok);
        QVERIFY(ok && lines.size() == 1);
        lines[0].rate = parseNumber("40");
        lines[0].discount = parseNumber("2.5");
        QVERIFY(sales::saveInvoice(db, h, lines, {}, false, 2).ok());
        QCOMPARE(f->scalar("SELECT TotVal FROM DcInv").toDouble(), 49.5);
        auto stored = [&] {
            return f->rows("SELECT * FROM DcInv") + f->rows("SELECT * FROM DcInvSub") + f->rows("SELECT * FROM ProductS")
                   + f->rows("SELECT * FROM MfgPO") + f->rows("SELECT * FROM MfgPOsub ORDER BY SlNo")
                   + f->rows("SELECT * FROM MfgPOTrack ORDER BY SlNo");
        };
        const QStringList before = stored();
        const QString caution = "CAUTION: Your Previous INVOICE Values with respect to this DCNO will be Made as ZERO !!!\n\n"
                                "Are You Sure To Modify?";

        Screen w;
        QCOMPARE(w->txtDcInvId->text(), QString::number(a));
        test::drive::clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(f->messages.shown().first().text, caution);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
        QCOMPARE(stored(), before);

        test::drive::clickGridCell(*w, 1, C::ColQty);
        type(*w, "2");
        key(*w, Qt::Key_Return);
        test::drive::clickAnsweringYes(*f, w->cmdModify);
        QCOMPARE(f->messages.shown().first().text, caution);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
        QCOMPARE(f->rows("SELECT Qty, Rate, Discount FROM DcInvSub"), QStringList{"2|NULL|NULL"});
        QCOMPARE(f->rows("SELECT InvNo, InvDateT, PackForwdAmt, VAT, TotVal, Balance FROM DcInv"),
                 QStringList{"INV-1|2026-06-20 11:00:00|0|0|0|0"});
        const std::optional<sales::StoredInvoice> inv = sales::loadInvoice(db, {"INV-1", 1, QDate(2026, 6, 20)});
        QVERIFY(inv);
        const InvoiceFigures figures =
            ComputeInvoiceTotal(sales::invoiceInput(inv->header.taxes, inv->lines, false, inv->header.todayVal));
        QCOMPARE(figures.total, inv->totVal);

        // Priced again on the invoice's own terms: two pins at 40.00 less 2.5 %.
        lines = inv->lines;
        lines[0].rate = parseNumber("40");
        lines[0].discount = parseNumber("2.5");
        QVERIFY(sales::saveInvoice(db, inv->header, lines, inv->shown(), false, 2).ok());
        QCOMPARE(f->rows("SELECT TotVal, Balance FROM DcInv"), QStringList{"78|78"});
    }

    // Desk 1 shows challan 2 /26-27, not invoiced, inside the main window, changes its
    // quantity and presses Modify; while "Are You Sure To Modify?" is open desk 2 makes
    // tax invoice 1 /26-27 over it. Yes: the Modify is refused, nothing stored, the
    // invoice whole. Pressed again, the caution comes from the challan as stored,
    // though the screen still shows it unbilled: No keeps the invoice, Yes makes it zero.
    void invoicedElsewhereIsCautioned()
    {
        const int a = save(savedChallan("2 /26-27", 1, "PO-1", "4"));
        test::grantAllRights(*f);
        registerAllScreens();
        auto main = test::activeMainWindow(QSize(1024, 700));
        QVERIFY(main);
        auto* w = qobject_cast<frmDC*>(test::openedByCommand(*main, QStringLiteral("mnuMfgDc")));
        QVERIFY(w);
        QCOMPARE(w->txtDcInvId->text(), QString::number(a));
        const QString caution = "CAUTION: Your Previous INVOICE Values with respect to this DCNO will be Made as ZERO !!!\n\n"
                                "Are You Sure To Modify?";
        auto invoice = [&] {
            return f->rows("SELECT InvNo, TotVal, Balance FROM DcInv") + f->rows("SELECT Qty, Rate, Discount FROM DcInvSub");
        };
        const QStringList billed{"1 /26-27|700|700", "4|175|0"};

        test::drive::clickGridCell(*w, 1, C::ColQty);
        type(*w, "5");
        key(*w, Qt::Key_Return);
        QString atTheAnswer;
        {
            test::WhileAsking deskTwo(f->messages, [&] {
                QSqlDatabase other = f->open();
                sales::InvoiceHeader h;
                h.invNo = "1 /26-27";
                h.date = QDateTime(QDate(2026, 6, 20), QTime(11, 0));
                h.custId = 1;
                bool ok = false;
                QList<sales::InvoiceLineRow> lines = sales::invoiceLines(other, {a}, false, &ok);
                QVERIFY(ok && lines.size() == 1);
                lines[0].rate = parseNumber("175");
                QVERIFY(sales::saveInvoice(other, h, lines, {}, false, 2).ok());
                atTheAnswer = test::everyTableSnapshot(other);
            });
            f->messages.clear();
            f->messages.answer(MsgAnswer::Yes);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
            QTRY_COMPARE(shownTexts(*f).size(), 2);
            QVERIFY(deskTwo.acted());
            QCOMPARE(deskTwo.shownInTransaction, 0);
        }
        QCOMPARE(shownTexts(*f), (QStringList{"Are You Sure To Modify?", invoicedMeanwhileText()}));
        QCOMPARE(test::everyTableSnapshot(db), atTheAnswer);
        QCOMPARE(invoice(), billed);
        QCOMPARE(w->msflex->TextMatrix(1, C::ColQty).toDouble(), 5.0);

        f->messages.clear();
        f->messages.answer(MsgAnswer::No);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(shownTexts(*f), QStringList{caution});
        QTest::qWait(50);
        QCOMPARE(shownTexts(*f), QStringList{caution});
        QCOMPARE(test::everyTableSnapshot(db), atTheAnswer);

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(shownTexts(*f), (QStringList{caution, sales::StockNotChosenText, "Record Modified."}));
        QCOMPARE(invoice(), (QStringList{"1 /26-27|0|0", "5|NULL|NULL"}));
    }

    void refusalsOfChangeAndOfTheNumber()
    {
        const int a = save(savedChallan("7", 1, "PO-1", "1"));
        f->exec("UPDATE DcInv SET TotVal = 100, Balance = 60, InvNo = '3' WHERE DcInvId = ?", {a});
        Screen w;
        f->messages.clear();
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("Deletion not allowed with this DC No: 7, since some Cash flow has been made in this regard!!!"));
        // Money received: the grid is not edited.
        w->msflex->clickCell(1, C::ColQty);
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("Modification not allowed with this DC, since some Cash Flow has been made in this regard!!!"));
        QVERIFY(!w->cmbCust->isEnabled());

        // A number already used this year, found before the question.
        QVERIFY(w->cmdNew_Click());
        choose(w->cmbCust, "Acme Forge");
        choose(w->cmbPONo, "PO-1");
        w->txtDCNo->setText("7");
        w->msflex->clickCell(0, C::ColCode);
        type(*w, "P-100");
        w->lines().placeEditor(1, C::ColQty);
        type(*w, "1");
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral(" A Record with same DC NO. already exists ..."));
        QCOMPARE(f->count("DcInv"), 1);
    }

    void inactiveCustomerKeepsItsChallan()
    {
        const int a = save(savedChallan("4", 3, QString(), "2"));
        Screen w;
        QCOMPARE(w->cmbCust->currentText(), QStringLiteral("Old Works"));
        QCOMPARE(w->cmbCust->currentIndex(), -1);  // not among the active customers
        w->txtTransport->setText("Rail");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar("SELECT CustId || '|' || Transport FROM DcInv WHERE DcInvId = ?", {a}).toString(),
                 QStringLiteral("3|Rail"));
    }

    void numberFromTheBook_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("own challans") << 1 << "4 /26-27";
        QTest::newRow("with labour DCs") << 2 << "8 /26-27";
        QTest::newRow("with labour and sub-contract DCs") << 3 << "10 /26-27";
        QTest::newRow("outside the settings") << 5 << "";
    }
    void numberFromTheBook()
    {
        QFETCH(int, book);
        QFETCH(QString, proposed);
        session().bookType = book;
        // The latest numbers of this financial year; the one of the year before does not count.
        f->exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT, StoreId) VALUES (1, 1, '40', '2026-03-31 10:00:00', 1), "
                "(2, 1, '3 /26-27', '2026-06-01 10:00:00', 1)");
        f->exec("INSERT INTO DcOutgoingInv (DcId, DcNo, DcDateT) VALUES (1, '7 /26-27', '2026-06-02 10:00:00')");
        f->exec("INSERT INTO DcSubConOutgoing (DcId, DcNo, DcDateT) VALUES (1, '9', '2026-06-03 10:00:00')");
        Screen w;
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->txtDCNo->text(), proposed);
        if (!proposed.isEmpty())
            return;
        // A book not chosen is a stop for the clerk, not a fault for the error log.
        QVERIFY(f->messages.contains("BookType"));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count("errlog"), 0);
        // The save is refused too, before anything is asked.
        w->txtDCNo->setText("11");
        choose(w->cmbCust, "Bharat Gears");
        choose(w->cmbPONo, "PO-1");
        w->msflex->clickCell(0, C::ColCode);
        type(*w, "S-200");
        w->lines().placeEditor(1, C::ColQty);
        type(*w, "1");
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(f->messages.lastText().contains("BookType"));
        QCOMPARE(f->count("DcInv"), 2);
    }

    void f11FindsTheCustomersOrder()
    {
        save(savedChallan("4", 1, "PO-1", "2"));
        Screen w;
        QString topic;
        int opened = 0;
        handover::orderHistoryOpener() = [&](const QString& t, int id, QWidget*) {
            topic = t;
            opened = id;
        };
        QTest::keyClick(w->txtTransport, Qt::Key_F11);
        QCOMPARE(topic, QStringLiteral("MFG"));
        QCOMPARE(opened, 1);  // customer 1's PO-1, not customer 2's
        w->cmbPONo->setEditText(" ");
        QTest::keyClick(w->txtTransport, Qt::Key_F11);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Invalid PO Number...!!!"));
        handover::orderHistoryOpener() = {};
    }

    // Leaving the order box of a shown challan (Tab) reads nothing afresh: its lines,
    // buttons and order stay as shown.
    void leavingTheOrderBoxChangesNothing()
    {
        save(savedChallan("4", 1, "PO-1", "2"));
        Screen w;
        QVERIFY(w->msflex->hasDataRows());
        const QString lines = test::gridRows(*w->msflex);
        const bool modify = w->cmdModify->isEnabled();
        QVERIFY(test::drive::focusOn(w->cmbPONo));
        f->messages.clear();
        test::drive::pressHere(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w->cmbPONo);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(test::gridRows(*w->msflex), lines);
        QCOMPARE(w->cmdModify->isEnabled(), modify);
        QCOMPARE(w->cmbPONo->currentText(), QStringLiteral("PO-1"));
    }

    void printsWhatIsShown()
    {
        save(savedChallan("4", 1, "PO-1", "2"));
        Screen w;
        // No template in the program folder: the print uses the program's own.
        QVERIFY(QDir(ProgramFolder::xl()).removeRecursively());
        PreviewRecorder previews;
        w->cmdPrint_Click();
        QCOMPARE(previews.shown.size(), 1);
        QVERIFY(previews.shown.first().source.startsWith(QStringLiteral(":/Xl/")));
        const print::Sheet& s = *previews.shown.first().sheet(0);
        QCOMPARE(s.text("B10"), QStringLiteral("Acme Forge"));
        QCOMPARE(s.text("E12"), QStringLiteral(" Your PO No:  PO-1    Dt. 10/06/2026"));
        QCOMPARE(s.text("G18"), QStringLiteral("2 Nos"));
    }

    // A line added on Modify is held to the order's balance inside the save: another
    // workstation draws the order while the user answers the question, and the save
    // is refused with the balance left, instead of drawing the order short.
    void addedLineHeldToTheOrderBalanceInsideTheSave()
    {
        QVERIFY(save(savedChallan("1", 1, "PO-1", "5")) > 0);
        Screen w;
        w->lines().placeEditor(1, C::ColRemarks);
        key(*w, Qt::Key_Return);  // a complete line: line 2
        type(*w, "S-200");
        QCOMPARE(w->msflex->TextMatrix(2, C::ColOrder), QStringLiteral("7.00"));
        w->lines().placeEditor(2, C::ColQty);
        type(*w, "6");
        {
            test::WhileAsking during(f->messages,
                                     [&] { f->exec("UPDATE MfgPOsub SET QtyToSend = 4 WHERE POId = 1 AND SlNo = 3"); });
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(!w->cmdModify_Click());
            QVERIFY(during.acted());
            QCOMPARE(during.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), QStringLiteral("In Row: 2 , Qty should not be greater than 4"));
        QCOMPARE(f->count("DcInvSub"), 1);
        QCOMPARE(f->scalar("SELECT group_concat(QtyToSend, ' ') FROM MfgPOsub WHERE POId = 1").toString(),
                 QStringLiteral("5.0 5.0 4.0"));
    }

    // Another workstation deletes the order while the clerk answers the question: the
    // save refuses naming the order and stores nothing, and the order box offers the
    // orders left for the clerk to choose again.
    void orderDeletedWhileAskingIsChosenAgain()
    {
        test::addCustomerOrder(*f, 3, 1, "PO-3", {{2, 4}});
        Screen w;
        choose(w->cmbCust, "Acme Forge");
        choose(w->cmbPONo, "PO-1");
        w->msflex->clickCell(0, C::ColCode);
        type(*w, "P-100");
        w->lines().placeEditor(1, C::ColQty);
        type(*w, "2");
        {
            test::WhileAsking during(f->messages, [&] {
                QString why;
                QCOMPARE(int(CustomerOrders(f->open()).remove(1, &why)), int(OrderFamily::DeleteOutcome::Deleted));
            });
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(!w->cmdSave_Click());
            QVERIFY(during.acted());
            QCOMPARE(during.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), orders::orderGoneText(OrderKind::Customer, "PO-1"));
        QCOMPARE(f->count("DcInv") + f->count("DcInvSub"), 0);
        QVERIFY(w->isNewState());
        QCOMPARE(w->focusWidget(), w->cmbPONo);
        QCOMPARE(w->cmbPONo->currentText(), QString());
        QCOMPARE(w->cmbPONo->count(), 1);  // PO-3
    }

    // Two desks on the challan screen: the one that opened it first writes, the other
    // only views. When the writer closes the screen and opens it again while the other
    // still views, it writes again: a clerk who only views keeps nobody out.
    void aViewerKeepsNoWriterOut()
    {
        const auto atDesk = [](int desk, const QTime& when) {
            session().WorkstationId = desk;
            Clock::set(QDateTime(QDate(2026, 6, 15), when));
        };
        atDesk(1, QTime(10, 30));
        auto one = std::make_unique<Screen>();
        QVERIFY(!f->messages.contains(QStringLiteral("already opened")));

        atDesk(2, QTime(10, 35));
        f->messages.clear();
        Screen two;
        QVERIFY(f->messages.contains(QStringLiteral("This Screen was already opened by")));
        QCOMPARE(two->rightsValue(), 1);
        QVERIFY(!two->cmdSave->isEnabled());

        atDesk(1, QTime(10, 40));
        QTest::mouseClick((*one)->cmdExit, Qt::LeftButton);
        one.reset();
        f->messages.clear();
        Screen again;
        QVERIFY(!f->messages.contains(QStringLiteral("already opened")));
        QVERIFY(again->rightsValue() > 1);
        choose(again->cmbCust, "Acme Forge");
        choose(again->cmbPONo, "PO-1");
        again->msflex->clickCell(0, C::ColCode);
        type(*again, "P-100");
        again->lines().placeEditor(1, C::ColQty);
        type(*again, "2");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(again->cmdSave->isEnabled());
        QTest::mouseClick(again->cmdSave, Qt::LeftButton);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved ."));
        QCOMPARE(f->count("DcInv"), 1);

        // Desk 2 still only views.
        QCOMPARE(two->rightsValue(), 1);
        QVERIFY(!two->cmdSave->isEnabled() && !two->cmdModify->isEnabled() && !two->cmdDelete->isEnabled());
    }

    // The fixed texts of the screen.
    void labels()
    {
        Screen w;
        QStringList texts;
        for (const QLabel* l : w->findChildren<QLabel*>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("Note--->")));
        QVERIFY(texts.contains(QStringLiteral("Sending Item Details")));
    }

    // F5 brings the item master forward; the item list is read again when the user
    // comes back into the challan, not while the item master takes the focus: an item
    // made inactive there meanwhile is no longer listed.
    void itemListReadAgainOnComingBackAfterF5()
    {
        using namespace velto::test::drive;
        f->exec("UPDATE UserRights SET mnuItem = 12 WHERE UserId = ?", {session().CurrentUserId});
        Screen w;
        choose(w->cmbCust, "Acme Forge");
        choose(w->cmbPONo, "PO-1");
        QCOMPARE(listed(w->lstItemName), QStringList({"P-100", "S-200"}));
        QLineEdit master;  // the item master's window, in front after F5
        master.show();
        handover::itemMasterOpener() = [&master](handover::ItemListOwner&, QWidget*) {
            master.activateWindow();
            master.setFocus();
        };
        QVERIFY(focusOn(w->txtTransport));
        pressHere(Qt::Key_F5);
        handover::itemMasterOpener() = nullptr;
        QVERIFY(QTest::qWaitForWindowActive(&master));
        QVERIFY(master.hasFocus());
        f->exec("UPDATE Item SET Hide = 1 WHERE ItemCode = 'S-200'");
        clickOn(w->txtTransport);
        QCOMPARE(QApplication::focusWidget(), w->txtTransport);
        QCOMPARE(listed(w->lstItemName), QStringList({"P-100"}));
    }

    // Another workstation holds the year database (BEGIN EXCLUSIVE) as the clerk
    // modifies the challan shown, a remark typed, inside the main window: he reads
    // only that the database is busy and nothing was saved, nothing about his
    // screen's log; nothing is stored, and the challan, its remark and the screen's
    // registration stay as they were. Once the database is free the same Modify
    // stores the remark.
    void modifyWhileAnotherWorkstationHoldsTheDatabase()
    {
        const int a = save(savedChallan("7", 1, "PO-1", "1"));
        test::grantAllRights(*f);
        registerAllScreens();
        auto main = test::activeMainWindow(QSize(1024, 700));
        QVERIFY(main);
        auto* w = qobject_cast<frmDC*>(test::openedByCommand(*main, QStringLiteral("mnuMfgDc")));
        QVERIFY(w);
        QCOMPARE(w->txtDcInvId->text(), QString::number(a));
        QVERIFY(QSqlQuery(w->prod().dbconnection).exec("PRAGMA busy_timeout = 50"));
        test::drive::clickOn(w->txtRem);
        QVERIFY(w->txtRem->hasFocus());
        test::drive::typeHere(QStringLiteral("Deliver by the back gate"));
        const auto stored = [&] {
            return f->rows("SELECT * FROM DcInv") + f->rows("SELECT * FROM DcInvSub") + f->rows("SELECT * FROM MfgPOsub")
                   + f->rows("SELECT Id, DateT, SysId, UserId, UserVal, ScreenId FROM OnlineUsers ORDER BY Id");
        };
        const QStringList before = stored();

        QSqlDatabase other = f->open();
        QVERIFY(QSqlQuery(other).exec("BEGIN EXCLUSIVE"));
        f->messages.clear();  // no question is scripted: none may be asked
        // Alt+M from the remark: at 1024 x 700 the buttons lie below the working area's edge.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(!f->messages.shown().isEmpty());
        QTest::qWait(50);
        QVERIFY(QSqlQuery(other).exec("COMMIT"));
        QCOMPARE(shownTexts(*f), QStringList{busyMessage()});
        QCOMPARE(stored(), before);
        QCOMPARE(main->openedScreen(QStringLiteral("mnuMfgDc")), w);
        QCOMPARE(w->txtDcInvId->text(), QString::number(a));
        QCOMPARE(w->txtRem->toPlainText(), QStringLiteral("Deliver by the back gate"));
        QVERIFY(w->cmdModify->isEnabled());
        QVERIFY(w->txtRem->hasFocus());

        f->messages.answer(MsgAnswer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(f->messages.lastText(), QStringLiteral("Record Modified."));
        QCOMPARE(f->scalar("SELECT DcRem FROM DcInv WHERE DcInvId = ?", {a}).toString(),
                 QStringLiteral("Deliver by the back gate"));
    }

    // A challan shown in the main window while another workstation deletes it, or
    // deletes it and enters it again under its number with the same line: Modify (a
    // remark typed) and Delete, each answered Yes, are refused as deleted elsewhere and
    // write nothing. The challan made again has a key of its own (a deleted key is never
    // given again), so the screen's key names no stored challan.
    void modifyAndDeleteOfAChallanMadeAgainElsewhere_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("madeAgain");
        for (bool deleting : {false, true}) {
            const QByteArray what = deleting ? "Delete, " : "Modify, ";
            QTest::newRow(what + "deleted") << deleting << false;
            QTest::newRow(what + "made again as 7 with the same line") << deleting << true;
        }
    }
    void modifyAndDeleteOfAChallanMadeAgainElsewhere()
    {
        QFETCH(bool, deleting);
        QFETCH(bool, madeAgain);
        const int a = save(savedChallan("7", 1, "PO-1", "1"));
        test::grantAllRights(*f);
        registerAllScreens();
        auto main = test::activeMainWindow(QSize(1024, 700));
        QVERIFY(main);
        auto* w = qobject_cast<frmDC*>(test::openedByCommand(*main, QStringLiteral("mnuMfgDc")));
        QVERIFY(w);
        QCOMPARE(w->txtDcInvId->text(), QString::number(a));

        QSqlDatabase other = f->open();
        sales::DcWrite gone(savedChallan("7", 1, "PO-1", "1"));
        QVERIFY(deleteDocument(other, gone, a).ok());
        if (madeAgain) {
            sales::DcWrite again(savedChallan("7", 1, "PO-1", "1"));
            const DocOutcome o = saveDocument(other, again, true, 0);
            QVERIFY2(o.ok(), qPrintable(o.text));
            QVERIFY(o.key != a);
        }
        const auto stored = [&] {
            return f->rows("SELECT * FROM DcInv") + f->rows("SELECT * FROM DcInvSub") + f->rows("SELECT * FROM MfgPOsub")
                   + f->rows("SELECT * FROM MfgPOTrack");
        };
        const QStringList before = stored();

        test::drive::clickOn(w->txtRem);
        if (!deleting)
            test::drive::typeHere(QStringLiteral("Deliver by the back gate"));
        f->messages.clear();
        if (deleting)
            f->messages.answer(MsgAnswer::Yes);
        QTest::keyClick(QApplication::focusWidget(), deleting ? Qt::Key_D : Qt::Key_M, Qt::AltModifier);
        // Modify tells it before its question (the number is the other challan's now).
        QTRY_VERIFY(!f->messages.shown().isEmpty());
        QCOMPARE(f->messages.shown().first().text, deleting ? QStringLiteral("Are You Sure To Delete ?")
                                                            : DocOutcome::deletedElsewhereText());
        if (deleting)
            QTRY_COMPARE(f->messages.shown().value(1).text, DocOutcome::deletedElsewhereText());
        QCOMPARE(stored(), before);
    }

    // Sales > DC on a year without challans, in the main window: the screen says there
    // is nothing to show, and New, proposing the year's first number, alerts the clerk to
    // it; after those two messages the keys typed go to To Customer, also a while later.
    void firstKeysAfterTheOpeningMessagesGoToTheCustomer()
    {
        test::grantAllRights(*f);
        registerAllScreens();
        auto main = test::activeMainWindow(QSize(1024, 700));
        QVERIFY(main);
        f->messages.clear();
        auto* w = qobject_cast<frmDC*>(test::openedByCommand(*main, QStringLiteral("mnuMfgDc")));
        QVERIFY(w);
        QCOMPARE(shownTexts(*f), QStringList({"No records to Display.",
                                              "You are about to start New Records for this FINANCIAL YEAR 2026-2027\r\n\r\n\r\n"}));
        QTest::qWait(2500);
        QCOMPARE(QApplication::focusWidget(), w->cmbCust);
        QVERIFY(test::playKeys(QStringLiteral("Bh{Enter}")));
        QCOMPARE(w->cmbCust->currentText(), QStringLiteral("Bharat Gears"));
        QCOMPARE(QApplication::focusWidget(), w->cmbStore);
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }

    void screenshot()
    {
        save(savedChallan("4", 1, "PO-1", "2"));
        QVERIFY(test::screenshotInMainWindow(*f, "mnuMfgDc", "frmDC.png", [](QWidget* s) {
            static_cast<frmDC*>(s)->lines().placeEditor(1, frmDC::ColQty);
        }));
    }
};

QTEST_MAIN(TstFrmDC)
#include "tst_frmdc.moc"
