// The tax invoice screen driven as a user drives it: New with the customer's
// uninvoiced challans, rates proposed per line (and one left for the user), the
// total, save, modify, delete and save again; the frozen invoice, and a receipt
// posted or a challan modified while the user answers the question; the screen
// inside the main window.
#include "documentrights.h"
#include "invoicefixture.h"
#include "jobinvoicescreens.h"
#include "printcheck.h"
#include "screendriving.h"
#include "tablesnapshot.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "sales/invoice.h"
#include "sales/screens/frminvoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

using C = frmInvoice;

void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

double totVal(Fixture& f, int id) { return f.scalar("SELECT TotVal FROM DcInv WHERE DcInvId = ?", {id}).toDouble(); }

} // namespace

class TstFrmInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;
    std::unique_ptr<frmInvoice> w;

    void open()
    {
        w = std::make_unique<frmInvoice>();
        w->resize(1100, 720);
        w->show();
        QVERIFY(w->load());
    }

    // New over both challans of Acme Forge. The list runs DC2, DC1: DC2's shaft takes
    // the latest invoiced rate (90 less 2 %), DC1's pin its order's (10 less 5 %), and
    // DC1's shaft is not on the order, so its rate stays empty.
    void newOverBothChallans()
    {
        w->cmdNew->click();
        QVERIFY(w->isNewInvoice());
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Save"));
        QVERIFY(!w->txtInvNo->text().isEmpty());
        QCOMPARE(w->cmbCust->findText("Bharat Gears"), -1);  // nothing left to invoice
        choose(w->cmbCust, "Acme Forge");
        QCOMPARE(w->lstDcNo->count(), 2);
        QCOMPARE(w->lstDcNo->item(0)->text(), QStringLiteral("DC2"));
        w->lstDcNo->selectAll();
        QCOMPARE(w->msflex->dataRowCount(), 3);
        QCOMPARE(w->msflex->TextMatrix(1, C::ColAmount), QStringLiteral("264.60"));
        QCOMPARE(w->msflex->TextMatrix(2, C::ColQty), QStringLiteral("7.00"));  // net of rejections
        QCOMPARE(w->msflex->TextMatrix(2, C::ColAmount), QStringLiteral("66.50"));
        QCOMPARE(w->msflex->TextMatrix(3, C::ColRate), QString());
        QCOMPARE(w->txtVAT->text(), QStringLiteral("12.5"));  // from the order
        QCOMPARE(w->txtDcInvId->text(), QStringLiteral("1"));
    }

private slots:
    void init()
    {
        session().bookTypeINV = 2;
        f = std::make_unique<Fixture>();
        test::seedInvoiceWorld(*f);
        test::addCompanyRow(*f, "VELTO FORGINGS");
    }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    // Enter walks the tax fields in their order, passing over a switched-off one; the
    // remarks drop the line breaks at their end (those inside stay) and hand over to
    // the total, whose Enter opens the grid on the first line's rate.
    void enterKeys()
    {
        open();
        newOverBothChallans();
        w->txtPackForwd->setFocus();
        QTest::keyClick(w->txtPackForwd, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->txtExcise);
        w->txtCessED->setEnabled(false);
        QTest::keyClick(w->txtExcise, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->txtHighCessED);
        w->txtInvRem->setPlainText(QStringLiteral("two\nlines\n\r\n"));
        w->txtInvRem->setFocus();
        QTest::keyClick(w->txtInvRem, Qt::Key_Return);
        QCOMPARE(w->txtInvRem->toPlainText(), QStringLiteral("two\nlines"));
        QCOMPARE(w->focusWidget(), w->txtTotVal);
        QTest::keyClick(w->txtTotVal, Qt::Key_Return);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Row(), 1);
        QCOMPARE(w->msflex->Col(), int(C::ColRate));
        // Scrolling by the user's hand takes the editor away.
        w->msflex->table()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QVERIFY(!w->msflex->isEditorVisible());
    }

    // Opened before the invoice number book is chosen, or after the book could not be
    // read at start-up: New proposes no number and says why and what mends it, a stop
    // for the clerk, not a fault written to the error log.
    void noNumberBookIsAStopNotAFault_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("told");
        QTest::newRow("not chosen yet") << 0
                                        << "No invoice number was given: the invoice number book (BookTypeINV) is 0. "
                                           "Choose the number book in My Company Details.";
        QTest::newRow("not read at start-up") << BookUnread << bookUnreadText("No invoice number was given");
    }
    void noNumberBookIsAStopNotAFault()
    {
        QFETCH(int, book);
        QFETCH(QString, told);
        session().bookTypeINV = book;
        open();
        f->messages.clear();
        w->cmdNew->click();
        QCOMPARE(w->txtInvNo->text(), QString());
        QCOMPARE(f->messages.lastText(), told);
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count("errlog"), 0);
    }

    void savedModifiedDeletedAndSavedAgain()
    {
        open();
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("1 /26-27"));  // the last invoice is shown
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
        newOverBothChallans();

        f->messages.clear();
        w->cmdSave->click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Valid Rate ....."));
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Row(), 3);
        QCOMPARE(w->lblUnitGuide->text(), QStringLiteral("ITEM : S-200    UOM :  Kg"));
        QTest::keyClicks(w->msflex->editor(), "20");
        QCOMPARE(w->msflex->TextMatrix(3, C::ColAmount), QStringLiteral("80.00"));
        // 264.60 + 66.50 + 80 = 411.10, VAT 12.5 %: 462.4875.
        QCOMPARE(w->txtTotVal->text(), QStringLiteral("462.49"));

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        w->cmdSave->click();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are You Sure To Save?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        const QString no = f->scalar("SELECT InvNo FROM DcInv WHERE DcInvId = 1").toString();
        QCOMPARE(f->scalar("SELECT InvNo FROM DcInv WHERE DcInvId = 2").toString(), no);
        QCOMPARE(totVal(*f, 1), 462.49);
        QCOMPARE(f->scalar("SELECT Rate FROM DcInvSub WHERE DcInvId = 1 AND SlNo = 2").toDouble(), 20.0);
        // The stored invoice is shown, its challans closed.
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
        QCOMPARE(w->txtInvNo->text(), no);
        QVERIFY(!w->lstDcNo->isEnabled());
        QCOMPARE(w->invoiceRowIds(), (QList<int>{1, 2}));
        // What the invoice's popups read: the row it is shown by, each line's
        // discount and the charges as typed.
        QCOMPARE(w->shownRowId(), w->txtDcInvId->text().toInt());
        QVERIFY(w->shownRowId() > 0);
        QCOMPARE(w->invoiceLines().size(), 3);
        QCOMPARE(w->invoiceLines().at(2).discount, w->msflex->TextMatrix(3, C::ColDiscount));
        QCOMPARE(w->invoiceCharges().vat, w->txtVAT->text());
        QCOMPARE(w->invoiceCharges().formH, w->optFormH->isChecked());

        // Modify: VAT 5 % instead: 411.10 x 1.05 = 431.655.
        typeInto(w->txtVAT, "5");
        QCOMPARE(w->txtTotVal->text(), QStringLiteral("431.66"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        w->cmdSave->click();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are You Sure To Modify?"));
        QCOMPARE(totVal(*f, 2), 431.66);
        QCOMPARE(f->scalar("SELECT Balance FROM DcInv WHERE DcInvId = 2").toDouble(), 431.66);

        // Delete: the challans are offered again.
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        w->cmdDelete->click();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are You Sure To DELETE this INVOICE ? "));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted"));
        QCOMPARE(f->count("DcInv", "InvNo IS NULL AND DcInvId IN (1, 2)"), 2);
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("1 /26-27"));

        // And invoiced again.
        newOverBothChallans();
        w->msflex->openCell(3, C::ColRate);
        QTest::keyClicks(w->msflex->editor(), "20");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        w->cmdSave->click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        QCOMPARE(totVal(*f, 1), 462.49);

        // Enter on an emptied discount means none, and moves to the next line's rate.
        w->msflex->openCell(1, C::ColDiscount);
        QTest::keyClick(w->msflex->editor(), Qt::Key_Backspace);
        QTest::keyClick(w->msflex->editor(), Qt::Key_Return);
        QCOMPARE(w->msflex->TextMatrix(1, C::ColDiscount), QStringLiteral("0"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColAmount), QStringLiteral("70.00"));  // 7 pins at 10
        QCOMPARE(w->msflex->Row(), 2);
        QCOMPARE(w->msflex->Col(), int(C::ColRate));
    }

    // A rate or a tax box holding text that is not a number ("12abc", set by a
    // program: the keys let no letter in) is refused, not read as 12, and nothing is
    // stored; the excise print reads the boxes the same way.
    void numbersAreReadWhole_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("row");  // a grid row for the rate column, 0 for the box
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("VAT") << "txtVAT" << 0 << "12abc" << "VAT: \"12abc\" is not a number.";
        QTest::newRow("excise duty") << "txtExcise" << 0 << "16%" << "Exc Duty: \"16%\" is not a number.";
        QTest::newRow("other charges") << "txtOtherChrg" << 0 << "1 00" << "Other Charges: \"1 00\" is not a number.";
        QTest::newRow("rate") << "msflex" << 3 << "20abc" << "In Row: 3 , Rate: \"20abc\" is not a number.";
    }
    void numbersAreReadWhole()
    {
        QFETCH(QString, box);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, message);
        open();
        newOverBothChallans();
        w->msflex->setTextMatrix(3, C::ColRate, QStringLiteral("20"));
        if (row > 0)
            w->msflex->setTextMatrix(row, C::ColRate, text);
        else
            w->findChild<QLineEdit*>(box)->setText(text);
        f->messages.clear();
        w->cmdSave->click();
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.shown().size(), 1);  // refused before the question
        QCOMPARE(f->count("DcInv", "InvNo IS NOT NULL AND DcInvId IN (1, 2)"), 0);
    }

    // A discount outside 0 to 100 % on DC2's shafts (3 at 90) is refused before the
    // question, with the cell opened on it and every table as it was: 110 typed, and
    // -5, which the keys do not let in, set as a program sets it. 100 and 10 are
    // stored with the total they give (DC1's lines 66.50 and 4 x 20, VAT 12.5 %).
    void discountOutsideAHundredIsRefused_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("total");  // empty: refused
        QTest::newRow("110") << "110" << QString();
        QTest::newRow("-5") << "-5" << QString();
        QTest::newRow("100") << "100" << "164.81";  // (0 + 66.50 + 80) x 1.125
        QTest::newRow("10") << "10" << "438.19";    // (243 + 66.50 + 80) x 1.125
    }
    void discountOutsideAHundredIsRefused()
    {
        using namespace velto::test::drive;
        QFETCH(QString, discount);
        QFETCH(QString, total);
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        newOverBothChallans();
        clickGridCell(*w, 3, C::ColRate);
        typeHere("20");
        if (discount.startsWith('-')) {
            w->msflex->setTextMatrix(1, C::ColDiscount, discount);
        } else {
            clickGridCell(*w, 1, C::ColDiscount);
            ed(*w)->selectAll();
            typeHere(discount);
        }
        QCOMPARE(w->msflex->TextMatrix(1, C::ColDiscount), discount);
        const QString before = test::everyTableSnapshot(f->open());
        f->messages.clear();
        if (total.isEmpty()) {
            click(w->cmdSave);
            QCOMPARE(f->messages.shown().size(), 1);
            QCOMPARE(f->messages.lastText(), DiscountRangeText);
            QVERIFY(w->msflex->isEditorVisible());
            QCOMPARE(w->msflex->Row(), 1);
            QCOMPARE(w->msflex->Col(), int(C::ColDiscount));
            QCOMPARE(test::everyTableSnapshot(f->open()), before);
        } else {
            clickAnsweringYes(*f, w->cmdSave);
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
            QCOMPARE(f->scalar("SELECT Discount FROM DcInvSub WHERE DcInvId = 2 AND SlNo = 1").toString(), discount);
            QCOMPARE(totVal(*f, 2), total.toDouble());
            QCOMPARE(f->scalar("SELECT Balance FROM DcInv WHERE DcInvId = 1").toDouble(), total.toDouble());
        }
    }

    // Invoice "1 /26-27" as an earlier release could store it, its shaft at 90 less
    // 110 % (or less -5 %): Modify is refused before its question with nothing
    // written, the discount opened, until the discount is corrected; Delete takes the
    // invoice off its challan as it takes any other.
    void storedDiscountOutsideAHundred_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("deleting");
        QTest::newRow("110, corrected") << "110" << false;
        QTest::newRow("110, deleted") << "110" << true;
        QTest::newRow("-5, deleted") << "-5" << true;
    }
    void storedDiscountOutsideAHundred()
    {
        using namespace velto::test::drive;
        QFETCH(QString, stored);
        QFETCH(bool, deleting);
        f->exec("UPDATE DcInvSub SET Discount = ? WHERE DcInvId = 3", {stored.toDouble()});
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("1 /26-27"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColDiscount), stored);
        const QString before = test::everyTableSnapshot(f->open());
        f->messages.clear();
        click(w->cmdSave);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), DiscountRangeText);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Row(), 1);
        QCOMPARE(w->msflex->Col(), int(C::ColDiscount));
        QCOMPARE(test::everyTableSnapshot(f->open()), before);
        if (deleting) {
            clickAnsweringYes(*f, w->cmdDelete);
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted"));
            QCOMPARE(f->count("DcInv", "DcInvId = 3 AND InvNo IS NULL AND TotVal = 0"), 1);
            QCOMPARE(f->scalar("SELECT Discount FROM DcInvSub WHERE DcInvId = 3").toDouble(), 0.0);
        } else {
            ed(*w)->selectAll();
            typeHere("2");
            clickAnsweringYes(*f, w->cmdSave);
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
            QCOMPARE(f->scalar("SELECT Discount FROM DcInvSub WHERE DcInvId = 3").toDouble(), 2.0);
            // 88.20 and P&F Rs. 100, CST 2 %, other charges 50.
            QCOMPARE(totVal(*f, 3), 241.96);
        }
    }

    // Invoice "1 /26-27" (one shaft 88.20, P&F Rs. 100, CST 2 %, other charges 50) with
    // one charge stored below 0 by another program: the box shows it with its sign, and
    // the unchanged Modify is refused before its question, naming the box, with the
    // focus in it and every table as it was; corrected, it stores the figure typed
    // and the total it gives. Delete takes the invoice off its challan as it takes any.
    void storedChargeBelowZero_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("corrected");  // empty: deleted
        QTest::newRow("other charges, corrected") << "AnyOtherChrg" << "-50" << "txtOtherChrg" << "Other Charges" << "50";
        QTest::newRow("P&F in rupees, corrected") << "PackForwdAmt" << "-100" << "txtPackForwardInRs" << "P & F (In Rs)"
                                                  << "100";
        QTest::newRow("CST, corrected") << "CST" << "-2" << "txtCST" << "CST" << "2";
        QTest::newRow("surcharge, deleted") << "Surcharge" << "-5" << "txtSurchrg" << "SurCharge" << QString();
    }
    void storedChargeBelowZero()
    {
        using namespace velto::test::drive;
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(QString, label);
        QFETCH(QString, corrected);
        f->exec(QStringLiteral("UPDATE DcInv SET %1 = ? WHERE DcInvId = 3").arg(column), {stored.toDouble()});
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("1 /26-27"));
        auto* charge = w->findChild<QLineEdit*>(box);
        QVERIFY(charge);
        QCOMPARE(charge->text(), stored);
        const QString before = test::everyTableSnapshot(f->open());
        f->messages.clear();
        click(w->cmdSave);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), label + QStringLiteral(" cannot be below 0."));
        QCOMPARE(QApplication::focusWidget(), charge);
        QCOMPARE(test::everyTableSnapshot(f->open()), before);
        if (corrected.isEmpty()) {
            clickAnsweringYes(*f, w->cmdDelete);
            QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted"));
            QCOMPARE(f->count("DcInv", "DcInvId = 3 AND InvNo IS NULL AND TotVal = 0"), 1);
            return;
        }
        charge->selectAll();
        typeHere(corrected);
        clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        QCOMPARE(f->scalar(QStringLiteral("SELECT %1 FROM DcInv WHERE DcInvId = 3").arg(column)).toDouble(),
                 corrected.toDouble());
        QCOMPARE(totVal(*f, 3), 241.96);  // (88.20 + 100) x 1.02 + 50
        QCOMPARE(f->scalar("SELECT Balance FROM DcInv WHERE DcInvId = 3").toDouble(), 241.96);
    }

    // The CST box takes any key: a minus typed on a new invoice is refused at Save,
    // not stored as no tax.
    void typedChargeBelowZeroIsRefused()
    {
        using namespace velto::test::drive;
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        newOverBothChallans();
        clickGridCell(*w, 3, C::ColRate);
        typeHere("20");
        clickOn(w->txtCST);
        w->txtCST->selectAll();
        typeHere("-2");
        QCOMPARE(w->txtCST->text(), QStringLiteral("-2"));
        const QString before = test::everyTableSnapshot(f->open());
        f->messages.clear();
        click(w->cmdSave);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), QStringLiteral("CST cannot be below 0."));
        QCOMPARE(QApplication::focusWidget(), w->txtCST);
        QCOMPARE(test::everyTableSnapshot(f->open()), before);
    }

    // An invoice this program saved, over DC1 (7 pins at 10 less 2.5 %, 4 shafts at
    // 20), opens showing the total it stored, each kind of charge worked out as Save
    // worked it (the rounding of an excise invoice, the cess on LST, Form H's taxes
    // left out, the round-off switch); browsed to again, the same. In US dollars its
    // value in rupees is at the rate stored with it (44), not the latest (45.50).
    void savedInvoiceOpensAtItsStoredTotal_data()
    {
        QTest::addColumn<QStringList>("charges");  // field=figure, as sales::chargeFields names them
        QTest::addColumn<bool>("formH");
        QTest::addColumn<bool>("roundOff");
        QTest::addColumn<int>("currId");
        QTest::addColumn<QString>("total");
        QTest::newRow("excise, its cesses, P & F % and VAT")
            << QStringList{"packForwd=2", "excise=10", "cessOnED=2", "highCessOnED=1", "vat=12.5"} << false << false << 0
            << "187.25";  // 148.25, P & F 2.97 as 3, duty 15.13 as 15, its cesses 0.30 and 0.15 as 0, VAT 20.78 as 21
        QTest::newRow("LST, its cess and surcharge") << QStringList{"kst=4", "cessOnKst=10", "surcharge=5.25"} << false
                                                     << false << 0 << "160.02";  // 148.25 + 5.93 + 0.593 + 5.25
        QTest::newRow("CST, P & F in rupees, other charges") << QStringList{"cst=2", "packForwdAmt=100", "otherChrg=50"}
                                                             << false << false << 0 << "303.22";  // 248.25 x 1.02 + 50 = 303.215
        QTest::newRow("Form H leaves its VAT out") << QStringList{"vat=12.5", "otherChrg=10"} << true << false << 0
                                                   << "158.25";
        QTest::newRow("VAT, rounded off") << QStringList{"vat=12.5", "otherChrg=0.3"} << false << true << 0
                                          << "167.00";  // 148.25 x 1.125 + 0.30 = 167.08
        QTest::newRow("US dollars at 44") << QStringList{"vat=5"} << false << false << 2 << "155.66";  // 148.25 x 1.05
    }
    void savedInvoiceOpensAtItsStoredTotal()
    {
        QFETCH(QStringList, charges);
        QFETCH(bool, formH);
        QFETCH(bool, roundOff);
        QFETCH(int, currId);
        QFETCH(QString, total);
        f->exec("UPDATE Misc SET RoffSales = ?", {roundOff ? 1 : 0});
        sales::InvoiceHeader h;
        h.invNo = "100";
        h.date = QDateTime(QDate(2026, 6, 20), QTime(9, 0));
        h.custId = 1;
        for (const QString& c : charges) {
            const QString field = c.section('=', 0, 0);
            bool known = false;
            for (const sales::InvoiceCharge& charge : sales::chargeFields())
                if (field == QLatin1String(charge.field)) {
                    h.taxes.*charge.value = parseNumber(c.section('=', 1));
                    known = true;
                }
            QVERIFY2(known, qPrintable(c));
        }
        h.taxes.formH = formH;
        h.currId = currId;
        h.todayVal = currId ? parseNumber("44") : Decimal(1);
        bool ok = false;
        QList<sales::InvoiceLineRow> lines = sales::invoiceLines(f->open(), {1}, false, &ok);
        QVERIFY(ok && lines.size() == 2);
        lines[0].rate = parseNumber("10");
        lines[0].discount = parseNumber("2.5");
        lines[1].rate = parseNumber("20");
        const DocOutcome o = sales::saveInvoice(f->open(), h, lines, {}, roundOff, 2);
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(QString::number(totVal(*f, 1), 'f', 2), total);

        open();
        for (int shown = 0; shown < 2; ++shown) {
            QCOMPARE(w->txtInvNo->text(), QStringLiteral("100"));
            QCOMPARE(w->txtTotVal->text(), total);
            QCOMPARE(w->lblTodayVal->text(), currId ? QStringLiteral("Rs. 44.00") : QString());
            QCOMPARE(w->lblRupees->text(),
                     currId ? QStringLiteral(" VALUE IN RUPEES: ") + (parseNumber(total) * 44).toString(2) : QString());
            w->cmdMoveFirst->click();
            QCOMPARE(w->txtInvNo->text(), QStringLiteral("1 /26-27"));
            w->cmdMoveLast->click();
        }
    }

    // Invoice "1 /26-27" as another program stored it, in US dollars at 44: its TotVal
    // of 290.72 is not what its boxes give, (88.20 + 100) x 1.02 + 50 = 241.96. It opens
    // showing 241.96, its value in rupees at the rate stored with it; a double click on
    // the total works it out the same. Modified unchanged, it stores that total (at the
    // latest rate, as every save does).
    void storedTotalOtherThanItsBoxes()
    {
        using namespace velto::test::drive;
        f->exec("UPDATE DcInv SET CurrId = 2, TodayVal = 44 WHERE DcInvId = 3");
        open();
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("1 /26-27"));
        QCOMPARE(w->cmbCurrName->currentText(), QStringLiteral("US DOLLAR"));
        QCOMPARE(w->txtTotVal->text(), QStringLiteral("241.96"));
        QCOMPARE(w->lblTodayVal->text(), QStringLiteral("Rs. 44.00"));
        QCOMPARE(w->lblRupees->text(), QStringLiteral(" VALUE IN RUPEES: 10646.24"));
        w->txtTotVal->setText(QStringLiteral("1"));
        QTest::mouseDClick(w->txtTotVal, Qt::LeftButton);
        QCOMPARE(w->txtTotVal->text(), QStringLiteral("241.96"));
        clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        QCOMPARE(totVal(*f, 3), 241.96);
        QCOMPARE(f->scalar("SELECT TodayVal FROM DcInv WHERE DcInvId = 3").toDouble(), 45.5);
        QCOMPARE(w->txtTotVal->text(), QStringLiteral("241.96"));
        QCOMPARE(w->lblRupees->text(), QStringLiteral(" VALUE IN RUPEES: 11009.18"));
    }

    void frozenOnceMoneyIsReceived()
    {
        // Customer 2's invoice: a receipt is posted while the user answers the question.
        open();
        QCOMPARE(w->customerName(), QStringLiteral("Bharat Gears"));
        typeInto(w->txtPayTerm, "cash");
        {
            test::WhileAsking during(f->messages, [&] { f->exec("UPDATE DcInv SET Balance = 90 WHERE DcInvId = 3"); });
            f->messages.answer(MsgAnswer::Yes);
            w->cmdSave->click();
            QVERIFY(during.acted());
            QCOMPARE(during.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), sales::CashFlowModifyText);
        QCOMPARE(f->scalar("SELECT Balance FROM DcInv WHERE DcInvId = 3").toDouble(), 90.0);
        QCOMPARE(f->scalar("SELECT PayTerm FROM DcInv WHERE DcInvId = 3").toString().trimmed(), QString());

        // From now on Save and Delete are refused before their questions.
        f->messages.clear();
        w->cmdSave->click();
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), sales::CashFlowModifyText);
        f->messages.clear();
        w->cmdDelete->click();
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), sales::CashFlowDeleteText);
        QCOMPARE(f->count("DcInv", "InvNo = '1 /26-27'"), 1);
    }

    // The user answers "Are You Sure To Save?" (or "... Modify?") while another
    // workstation modifies DC2 from 3 shafts to 2: the save refuses and writes nothing.
    // A new invoice refuses the challan as shown; the grid then shows the challans as
    // they stand, with the rate typed on DC1's shaft kept and the editor on the changed
    // line, and the next save stores that. A stored invoice over DC2 is made zero by
    // the challan's Modify, so it is no longer the one shown: its Modify is refused as
    // changed elsewhere, and the clerk shows it again, prices it and saves.
    void challanModifiedWhileAsking_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("shaftRate");  // typed on DC1's shaft before the save refused
        QTest::addColumn<QString>("grid");       // shown again after the refusal
        QTest::addColumn<int>("changedRow");
        QTest::addColumn<QString>("total");
        // DC2's 2 shafts at 90 less 2 % and the pins: 176.40 + 66.50, and DC1's 4
        // shafts at the rate typed; VAT 12.5 %. A new invoice lists DC2 first, a
        // stored one its challans by id.
        const QString dc2 = "2|DC2:12/06/2026|1|Shaft|2.00|90|2|176.40\n", pins = "1|DC1:11/06/2026|1|Pin 10mm|7.00|10|5|66.50\n";
        QTest::newRow("new invoice") << false << "20" << dc2 + pins + "1|DC1:11/06/2026|2|Shaft|4.00|20||80.00\n" << 1
                                     << "363.26";
        QTest::newRow("Modify of the stored one") << true << "25" << QString() << -1 << "385.76";
    }
    void challanModifiedWhileAsking()
    {
        QFETCH(bool, modify);
        QFETCH(QString, shaftRate);
        QFETCH(QString, grid);
        QFETCH(int, changedRow);
        QFETCH(QString, total);
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        newOverBothChallans();
        auto typeRate = [&](int row, const QString& rate) {
            test::drive::clickGridCell(*w, row, C::ColRate);
            QTest::keyClicks(QApplication::focusWidget(), rate);
            QCOMPARE(w->msflex->TextMatrix(row, C::ColRate), rate);
        };
        typeRate(3, "20");
        if (modify) {
            f->messages.answer(MsgAnswer::Yes);
            test::drive::click(w->cmdSave);
            QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
            QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
            QCOMPARE(w->msflex->TextMatrix(2, C::ColParticulars), QStringLiteral("Shaft"));
            typeRate(2, shaftRate);
        }
        auto invoiceColumns = [&] {
            return f->rows("SELECT DcInvId, InvNo, TotVal, Balance FROM DcInv WHERE DcInvId IN (1, 2) ORDER BY DcInvId")
                   + f->rows("SELECT SlNo, Rate, Discount FROM DcInvSub WHERE DcInvId = 1 ORDER BY SlNo");
        };
        // As the other workstation leaves them: its changed line makes a stored invoice zero.
        QStringList stored;
        {
            test::WhileAsking during(f->messages, [&] {
                QVERIFY(test::modifyChallanTwo(f->open(), "2").ok());
                stored = invoiceColumns();
            });
            test::drive::clickAnsweringYes(*f, w->cmdSave);
            QVERIFY(during.acted());
            QCOMPARE(during.shownInTransaction, 0);
        }
        QCOMPARE(invoiceColumns(), stored);
        if (modify) {
            QCOMPARE(stored.first(), QStringLiteral("1|2 /26-27|0|0"));
            QCOMPARE(f->messages.lastText(), ChangedElsewhereModifyText);
            QVERIFY(test::drive::focusOn(w->txtGO));
            test::drive::typeHere(QStringLiteral("2 /26-27"));
            test::drive::pressHere(Qt::Key_Return);
            QCOMPARE(w->txtTotVal->text(), QStringLiteral("0.00"));
            QCOMPARE(w->msflex->TextMatrix(1, C::ColRate), QString());
            auto typeCell = [&](int row, int col, const QString& text) {
                test::drive::clickGridCell(*w, row, col);
                QTest::keyClicks(QApplication::focusWidget(), text);
                QCOMPARE(w->msflex->TextMatrix(row, col), text);
            };
            typeCell(1, C::ColRate, "10");
            typeCell(1, C::ColDiscount, "5");
            typeCell(2, C::ColRate, shaftRate);
            typeCell(3, C::ColRate, "90");
            typeCell(3, C::ColDiscount, "2");
            QVERIFY(test::drive::focusOn(w->txtVAT));
            test::drive::typeHere(QStringLiteral("12.5"));
        } else {
            QCOMPARE(f->messages.lastText(),
                     QStringLiteral("The quantity or the rejections of DC DC2 have been changed meanwhile. "
                                    "The DCs are shown again as they stand now: check the invoice and save it again."));
            QVERIFY(w->isNewInvoice());
            QCOMPARE(test::gridRows(*w->msflex), grid);
            QCOMPARE(w->txtTotVal->text(), total);
            QVERIFY(w->msflex->isEditorVisible());
            QCOMPARE(w->msflex->Row(), changedRow);
            QCOMPARE(w->msflex->Col(), int(C::ColRate));
        }

        test::drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        QCOMPARE(f->count("DcInv", "DcInvId IN (1, 2) AND InvNo IS NOT NULL"), 2);
        QCOMPARE(QString::number(totVal(*f, 2), 'f', 2), total);
        QCOMPARE(f->rows("SELECT DcInvId, SlNo, Rate, Discount FROM DcInvSub WHERE DcInvId IN (1, 2) AND Rate <> 0 "
                         "ORDER BY DcInvId, SlNo"),
                 QStringList({"1|1|10|5", "1|2|" + shaftRate + "|0", "2|1|90|2"}));
    }

    // The screen shows invoice 4 while another workstation deletes it, or deletes it
    // and invoices challan 1 again under the same number: Modify (a remark typed) and
    // Delete say so after their question and write nothing.
    void shownInvoiceGoneOrMadeAgainElsewhere_data()
    {
        QTest::addColumn<bool>("madeAgain");
        QTest::addColumn<bool>("deleting");
        for (bool deleting : {false, true}) {
            const char* what = deleting ? "Delete" : "Modify";
            QTest::addRow("%s: deleted", what) << false << deleting;
            QTest::addRow("%s: deleted and made again", what) << true << deleting;
        }
    }
    void shownInvoiceGoneOrMadeAgainElsewhere()
    {
        using namespace velto::test::drive;
        QFETCH(bool, madeAgain);
        QFETCH(bool, deleting);
        seedInvoice("4 /26-27", QDate(2026, 6, 20), 1);
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("4 /26-27"));

        QSqlDatabase other = f->open();
        const auto there = sales::loadInvoice(other, {QStringLiteral("4 /26-27"), 1, QDate(2026, 6, 20)});
        QVERIFY(there);
        QVERIFY(sales::deleteInvoice(other, there->shown()).ok());
        if (madeAgain)
            seedInvoice("4 /26-27", QDate(2026, 6, 20), 1, QTime(9, 5));
        auto invoiceColumns = [&] {
            return f->rows("SELECT * FROM DcInv ORDER BY DcInvId") + f->rows("SELECT * FROM DcInvSub ORDER BY DcInvId, SlNo");
        };
        const QStringList before = invoiceColumns();

        if (deleting) {
            clickAnsweringYes(*f, w->cmdDelete);
        } else {
            QVERIFY(focusOn(w->txtInvRem));
            typeHere(QStringLiteral("Gate 2"));
            clickAnsweringYes(*f, w->cmdSave);
        }
        QStringList shown;
        for (const Message& m : f->messages.shown())
            shown << m.text;
        QCOMPARE(shown, QStringList({deleting ? QStringLiteral("Are You Sure To DELETE this INVOICE ? ")
                                              : QStringLiteral("Are You Sure To Modify?"),
                                     deleting ? sales::ChangedElsewhereDeleteText : sales::ChangedElsewhereModifyText}));
        QCOMPARE(invoiceColumns(), before);
    }

    void searchBillsNetOfRejections()
    {
        seedInvoiceSeven();
        open();
        w->txtGO->setText("7 /26-27");
        w->lblGO_Click();
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("7 /26-27"));
        QCOMPARE(w->msflex->TextMatrix(1, C::ColQty), QStringLiteral("7.00"));
        f->messages.clear();
        w->txtGO->setText("99");
        w->lblGO_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral(" NO Inv No. exists with this No."));
    }

    // Invoice "100" of Acme Forge in June 2026 over DC1 and again in June 2027 over
    // DC2: two invoices, browsed, modified and deleted each on its own.
    void sameNumberInTwoYearsStaysTwoInvoices()
    {
        seedInvoice("100", QDate(2026, 6, 20), 1);
        seedInvoice("100", QDate(2027, 6, 20), 2);
        Clock::set(QDateTime(QDate(2027, 7, 1), QTime(10, 0)));
        open();
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("100"));
        QCOMPARE(w->invoiceRowIds(), QList<int>{2});
        QCOMPARE(w->invoiceDate(), QDate(2027, 6, 20));
        QCOMPARE(w->msflex->dataRowCount(), 1);
        w->cmdMovePrevious->click();
        QCOMPARE(w->invoiceRowIds(), QList<int>{1});
        QCOMPARE(w->msflex->dataRowCount(), 2);
        w->cmdMovePrevious->click();
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("1 /26-27"));

        // Modify of the 2026 invoice writes its own row only.
        w->cmdMoveNext->click();
        QCOMPARE(w->invoiceRowIds(), QList<int>{1});
        const QVariant before = f->scalar("SELECT TotVal || '|' || InvDateT FROM DcInv WHERE DcInvId = 2");
        typeInto(w->txtVAT, "5");
        f->messages.answer(MsgAnswer::Yes);
        w->cmdSave->click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        QCOMPARE(w->invoiceRowIds(), QList<int>{1});  // the invoice just stored is shown
        QCOMPARE(totVal(*f, 1), 115.5);                 // (7 + 4) x 10, VAT 5 %
        QCOMPARE(f->scalar("SELECT TotVal || '|' || InvDateT FROM DcInv WHERE DcInvId = 2"), before);

        // The search finds the latest of that number; Delete takes that one only.
        w->txtGO->setText("100");
        w->lblGO_Click();
        QCOMPARE(w->invoiceRowIds(), QList<int>{2});
        f->messages.answer(MsgAnswer::Yes);
        w->cmdDelete->click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted"));
        QVERIFY(f->scalar("SELECT InvNo FROM DcInv WHERE DcInvId = 2").isNull());
        QCOMPARE(f->scalar("SELECT InvNo FROM DcInv WHERE DcInvId = 1").toString(), QStringLiteral("100"));
        QCOMPARE(totVal(*f, 1), 115.5);
    }

    // Form 'H' ticked, then an LST rate typed: the box goes, and the rates shown, the
    // rates stored and the total stored agree; an unchanged Modify keeps the total.
    void formHAndLstAgree()
    {
        open();
        w->cmdNew->click();
        choose(w->cmbCust, "Acme Forge");
        w->lstDcNo->item(0)->setSelected(true);  // DC2: 3 shafts at 90 less 2 %
        QCOMPARE(w->txtTotVal->text(), QStringLiteral("264.60"));
        w->optFormH->click();
        QVERIFY(w->optFormH->isChecked());
        typeInto(w->txtKST, "4");
        QVERIFY(!w->optFormH->isChecked());
        QCOMPARE(w->txtTotVal->text(), QStringLiteral("275.18"));  // 264.60 x 1.04 = 275.184
        f->messages.answer(MsgAnswer::Yes);
        w->cmdSave->click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        const QString stored = "SELECT printf('%g|%d|%.2f', KST, IsFormH, TotVal) FROM DcInv WHERE DcInvId = 2";
        QCOMPARE(f->scalar(stored).toString(), QStringLiteral("4|0|275.18"));
        QCOMPARE(w->txtKST->text(), QStringLiteral("4"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        w->cmdSave->click();
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are You Sure To Modify?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Stored successfully ."));
        QCOMPARE(f->scalar(stored).toString(), QStringLiteral("4|0|275.18"));
    }

    // The print from the screen: every line with its item's unit, and the words of a
    // foreign total in its currency.
    void printShowsUnitsAndTheCurrency()
    {
        seedInvoice("100", QDate(2026, 6, 20), 1);
        f->exec("UPDATE DcInv SET CurrId = 2, TodayVal = 45.5 WHERE DcInvId = 1");
        open();
        QCOMPARE(w->invoiceRowIds(), QList<int>{1});
        QCOMPARE(w->cmbCurrName->currentText(), QStringLiteral("US DOLLAR"));
        typeInto(w->txtOtherChrg, "0.25");  // 110.25: with cents
        // No template in the program folder: the print uses the program's own.
        QVERIFY(QDir(ProgramFolder::xl()).removeRecursively());
        PreviewRecorder previews;
        w->cmdPrint->click();
        QCOMPARE(previews.shown.size(), 1);
        QVERIFY(previews.shown.first().source.startsWith(QStringLiteral(":/Xl/")));
        const print::Sheet& s = *previews.shown.first().sheet(0);
        QCOMPARE(s.text("E19"), QStringLiteral("7.00 Nos"));
        QCOMPARE(s.text("E20"), QStringLiteral("4.00 Kg"));
        QCOMPARE(s.text("E39"), QStringLiteral("11 Kg"));
        QCOMPARE(s.text("A49"), QStringLiteral("US DOLLAR ONE  HUNDRED TEN  AND CENTS TWENTY FIVE ONLY"));
    }

    // The invoice prints its amounts grouped as its words read them: rupees in lakhs
    // and crores, another currency in thousands; on both layouts, and in the .xlsx the
    // preview saves (a spreadsheet program has only thousands grouping, so rupees go
    // as a format of conditions with the commas written out).
    void printGroupsAmountsAsTheCurrencyReads_data()
    {
        QTest::addColumn<int>("currId");
        QTest::addColumn<bool>("preFormat");
        QTest::addColumn<QString>("charges");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("format");  // of the amounts' cells in the .xlsx
        const QString lakhs = QStringLiteral(R"([>=9999999.995]##\,##\,##\,##0.00;[>=99999.995]##\,##\,##0.00;#,##0.00)");
        QTest::newRow("rupees") << 3 << false << "1,52,34,450.00" << "1,52,34,560.00" << lakhs;
        QTest::newRow("rupees, pre-printed") << 3 << true << "1,52,34,450.00" << "1,52,34,560.00" << lakhs;
        QTest::newRow("US dollars") << 2 << false << "15,234,450.00" << "15,234,560.00" << "#,##0.00";
        QTest::newRow("US dollars, pre-printed") << 2 << true << "15,234,450.00" << "15,234,560.00" << "#,##0.00";
    }
    void printGroupsAmountsAsTheCurrencyReads()
    {
        QFETCH(int, currId);
        QFETCH(bool, preFormat);
        f->exec("INSERT INTO CurrencyType (CurrId, CurrName, CurrSub, Symbol) VALUES (3, 'RUPEES', 'Paise', 'Rs')");
        seedInvoice("100", QDate(2026, 6, 20), 1);
        f->exec("UPDATE DcInv SET CurrId = ? WHERE DcInvId = 1", {currId});
        open();
        typeInto(w->txtOtherChrg, "15234450");  // and 110.00 of goods
        if (w->chkPreformat->isChecked() != preFormat)
            QTest::mouseClick(w->chkPreformat, Qt::LeftButton, {}, QPoint(5, w->chkPreformat->height() / 2));
        QCOMPARE(w->chkPreformat->isChecked(), preFormat);
        PreviewRecorder previews;
        w->cmdPrint->click();
        QCOMPARE(previews.shown.size(), 1);
        const print::Workbook& wb = previews.shown.first();
        const print::Sheet& s = *wb.sheet(0);
        QCOMPARE(s.text("H19"), QStringLiteral("70.00"));
        if (preFormat) {
            QTEST(s.textBoxText("txtothercharge"), "charges");
            QTEST(s.textBoxText("txttotalamt"), "total");
        } else {
            QTEST(s.text("H46"), "charges");
            QTEST(s.text("H48"), "total");
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("invoice.xlsx"));
        QString error;
        QVERIFY2(print::saveXlsx(wb, path, &error), qPrintable(error));
        const QMap<QString, QString> formats = test::xlsxFormatCodes(path);
        QTEST(formats.value(QStringLiteral("H19")), "format");
        if (!preFormat)
            QTEST(formats.value(QStringLiteral("H48")), "format");
    }

    // Each print command on an invoice not yet saved asks to save it first: Yes runs
    // the save and nothing else (here refused at the line without a rate). No goes on
    // with the command: the tax invoice prints the screen; "Exc. Invoice Printer"
    // opens its popup on the challan shown, which itself refuses to print or store
    // anything for an invoice not saved; "Exp. Invoice Printer" refuses, the invoice
    // being unsaved.
    void printCommandsOnUnsavedInvoice_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("opened");
        const QString ask = QStringLiteral("Do you want to save changes?");
        const QStringList saved{ask, QStringLiteral("Enter the Valid Rate .....")};
        for (const char* c : {"print", "excise", "export"})
            QTest::addRow("%s, Yes saves", c) << QString::fromLatin1(c) << true << saved << 0;
        QTest::newRow("print, No prints") << QStringLiteral("print") << false << QStringList{ask} << 1;
        QTest::newRow("excise, No opens the popup") << QStringLiteral("excise") << false << QStringList{ask} << 1;
        QTest::newRow("export, No refuses")
            << QStringLiteral("export") << false
            << QStringList{ask, QStringLiteral("You have save the record first, to prepare Export Invoice!!!")} << 0;
    }
    void printCommandsOnUnsavedInvoice()
    {
        QFETCH(QString, command);
        QFETCH(bool, yes);
        QFETCH(QStringList, messages);
        QFETCH(int, opened);
        open();
        newOverBothChallans();
        int shown = 0;
        handover::exciseInvoicePrintOpener() = [&](handover::ExportInvoiceSource& src, int source, QWidget*) {
            ++shown;
            QCOMPARE(source, 1);
            QCOMPARE(src.shownRowId(), 1);
        };
        handover::exportPapersOpener() = [&](handover::ExportInvoiceSource&, QWidget*) { ++shown; };
        session().ExcisePrintSource.clear();
        session().CallerDocId = 0;
        f->messages.clear();
        f->messages.answer(yes ? MsgAnswer::Yes : MsgAnswer::No);
        PreviewRecorder previews;
        if (command == QLatin1String("print"))
            w->cmdPrint_Click();
        else if (command == QLatin1String("excise"))
            w->lblExciseInv_Click();
        else
            w->lblExportInv_Click();
        handover::exciseInvoicePrintOpener() = nullptr;
        handover::exportPapersOpener() = nullptr;
        QStringList texts;
        for (const auto& m : f->messages.shown())
            texts << m.text;
        QCOMPARE(texts, messages);
        QCOMPARE(shown + int(previews.shown.size()), opened);
        const bool popup = command == QLatin1String("excise") && opened;
        QCOMPARE(session().ExcisePrintSource, popup ? QStringLiteral("1") : QString());
        QCOMPARE(session().CallerDocId, popup ? 1 : 0);
        QCOMPARE(f->count("DcInv", "DcInvId IN (1, 2) AND InvNo IS NULL"), 2);
    }

    // The excise and export popups print from the invoice: a view-only user, whose
    // print labels are off, opens neither through their handlers.
    void viewOnlyOpensNoPrintPopup()
    {
        seedInvoice("100", QDate(2026, 6, 20), 1);
        f->exec("UPDATE UserRights SET mnuMfgInvoice = 1 WHERE UserId = 1");
        int opened = 0;
        handover::exciseInvoicePrintOpener() = [&](handover::ExportInvoiceSource&, int, QWidget*) { ++opened; };
        handover::exportPapersOpener() = [&](handover::ExportInvoiceSource&, QWidget*) { ++opened; };
        open();
        QVERIFY(!w->lblExciseInv->isEnabled() && !w->lblExportInv->isEnabled());
        w->lblExciseInv_Click();
        w->lblExportInv_Click();
        handover::exciseInvoicePrintOpener() = nullptr;
        handover::exportPapersOpener() = nullptr;
        QCOMPARE(opened, 0);
    }

    // The buttons on a shown invoice follow the rights value (Save stands for Modify
    // there): New, Save, Modify, Delete, Print.
    void buttonsOnAShownInvoiceFollowTheRights_data() { test::documentRightsRows(); }
    void buttonsOnAShownInvoiceFollowTheRights()
    {
        QFETCH(int, value);
        QFETCH(QString, buttons);
        seedInvoice("100", QDate(2026, 6, 20), 1);
        f->exec("UPDATE UserRights SET mnuMfgInvoice = ? WHERE UserId = 1", {value});
        open();
        QCOMPARE(w->txtInvNo->text(), QStringLiteral("100"));
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
        auto state = [this] {
            const bool save = w->cmdSave->isEnabled();
            QString out;
            for (bool on : {w->cmdNew->isEnabled(), false, save, w->cmdDelete->isEnabled(), w->cmdPrint->isEnabled()})
                out += on ? '1' : '0';
            return out;
        };
        QCOMPARE(state(), buttons);
        w->cmdMoveFirst->click();  // browsing shows it again
        QCOMPARE(state(), buttons);
    }

    // With no invoice to show and every challan marked as not to be invoiced, New is
    // offered as the rights allow and Save is off.
    void newWithNothingToShowFollowsTheRights_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("view only") << 1;
        QTest::newRow("view and add") << 3;
    }
    void newWithNothingToShowFollowsTheRights()
    {
        QFETCH(int, value);
        f->exec("UPDATE DcInv SET InvNo = 'Nil'");
        f->exec("UPDATE UserRights SET mnuMfgInvoice = ? WHERE UserId = 1", {value});
        open();
        QCOMPARE(w->cmdNew->isEnabled(), value >= rights::ViewNew);
        QVERIFY(!w->cmdSave->isEnabled());
    }

    void screenshot()
    {
        QVERIFY(test::screenshotInMainWindow(*f, "mnuMfgInvoice", "frmInvoice.png"));
    }

private:
    // Invoice no of customer 1 on that date over the challan, every line at 10.
    void seedInvoice(const QString& no, const QDate& date, int dcInvId, const QTime& at = QTime(9, 0))
    {
        sales::InvoiceHeader h;
        h.invNo = no;
        h.date = QDateTime(date, at);
        h.custId = 1;
        bool ok = false;
        QList<sales::InvoiceLineRow> lines = sales::invoiceLines(f->open(), {dcInvId}, false, &ok);
        for (auto& l : lines)
            l.rate = parseNumber("10");
        const DocOutcome o = sales::saveInvoice(f->open(), h, lines, {}, false, 2);
        QVERIFY2(o.ok(), qPrintable(o.text));
    }

    // Invoice "7 /26-27" of customer 1 over challan 1 (pins 10 less 3 rejected).
    void seedInvoiceSeven()
    {
        sales::InvoiceHeader h;
        h.invNo = "7 /26-27";
        h.date = QDateTime(QDate(2026, 6, 25), QTime(9, 0));
        h.custId = 1;
        bool ok = false;
        QList<sales::InvoiceLineRow> lines = sales::invoiceLines(f->open(), {1}, false, &ok);
        for (auto& l : lines)
            l.rate = parseNumber("10");
        QVERIFY(sales::saveInvoice(f->open(), h, lines, {}, false, 2).ok());
    }
};

QTEST_MAIN(TstFrmInvoice)
#include "tst_frminvoice.moc"
