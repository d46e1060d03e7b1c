// The supplier's invoice screen driven as a user drives it: an invoice over two
// GRNs drawn with its defaults, saved, modified, deleted (the GRNs offered again)
// and saved again; a number the vendor already used, in other letters; a payment on
// any GRN of the invoice, also one posted while the Modify question is open; the
// computation on screen, in the stored columns and once frozen; the total read while
// a rate is typed; search and browse; the screen in the main window.
#include "invoicedata.h"
#include "testsupport.h"

#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "purchase/screens/frminvoicepurch.h"
#include "screendriving.h"
#include "screenfixture.h"
#include "tablesnapshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using namespace velto::test;
using S = velto::frmInvoicePurch;

namespace {

struct Screen : test::ShownScreen<S> {
    Screen() : ShownScreen(1100, 700, "the invoice screen did not open") {}
};

void typeCell(S& w, int row, int col, const QString& text)
{
    w.msflex->openCell(row, col);
    w.msflex->editor()->selectAll();
    QTest::keyClicks(w.msflex->editor(), text);
}

void typeBox(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

void pickVendor(S& w, const QString& name)
{
    w.cmbVendor->setCurrentIndex(w.cmbVendor->findText(name));
    w.cmbVendor_Click();
}

// Chooses the GRNs of these DC numbers (the first one the current entry) and draws them.
void pickGrns(S& w, const QStringList& dcNos)
{
    w.lstDcNo->clearSelection();
    for (int i = 0; i < w.lstDcNo->count(); ++i) {
        QListWidgetItem* item = w.lstDcNo->item(i);
        if (item->text() == dcNos.first())
            w.lstDcNo->setCurrentItem(item);
    }
    for (int i = 0; i < w.lstDcNo->count(); ++i)
        if (dcNos.contains(w.lstDcNo->item(i)->text()))
            w.lstDcNo->item(i)->setSelected(true);
    w.lstDcNo_Click();
}

QString column(S& w, int col)
{
    QStringList out;
    for (int r = w.msflex->firstDataRow(); r <= w.msflex->lastRow(); ++r)
        out << w.msflex->TextMatrix(r, col);
    return out.join(',');
}

QString listed(S& w)
{
    QStringList out;
    for (int i = 0; i < w.lstDcNo->count(); ++i)
        out << w.lstDcNo->item(i)->text();
    return out.join(',');
}

} // namespace

class TestFrmInvoicePurch : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = screenFixture<Fixture>([](Fixture& x) { addInvoiceWorld(x); });
    }
    void cleanup() { f.reset(); }

    void invoiceOverTwoGrnsSavedModifiedDeletedAndSavedAgain()
    {
        Screen w;
        // No invoice yet: New has started.
        QVERIFY(w->isNewState());
        QVERIFY(!w->cmdDelete->isEnabled());
        pickVendor(*w.w, "Steel Mart");
        QCOMPARE(listed(*w.w), QString("DC-78,DC-77"));
        pickGrns(*w.w, {"DC-78", "DC-77"});
        // Drawn in list order, GRN after GRN, at the order's rates.
        QCOMPARE(column(*w.w, S::ColDcNo), QString("DC-78,DC-77,DC-77"));
        QCOMPARE(column(*w.w, S::ColQty), QString("4.00,5.00,3.00"));
        QCOMPARE(column(*w.w, S::ColAmount), QString("288.00,360.00,750.00"));
        QCOMPARE(w->txtTotVal->text(), QString("1398.00"));
        QCOMPARE(w->txtDcInvId->text(), QString("1"));
        QCOMPARE(w->cmbCurrName->currentText(), QString("RUPEES"));
        QVERIFY(w->lblTodayVal->text().isEmpty());
        QVERIFY(!w->lblCreditNote->isVisible());  // not before the invoice is saved

        typeBox(w->txtInvNo, "SM/101");
        typeBox(w->txtTotVal, "5");  // a typed total gives way to the computed one
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        QCOMPARE(f->count("Purchase", "InvNo = 'SM/101' AND TotVal = 1398 AND Balance = 1398 AND TodayVal = 1"), 2);
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        QVERIFY(w->lblCreditNote->isVisible() && w->lblEOU->isVisible());
        QVERIFY(!w->txtInvNo->isEnabled() && !w->lstDcNo->isEnabled());
        // Lines of both GRNs interleave by line number.
        QCOMPARE(column(*w.w, S::ColPurchId), QString("1,2,1"));

        f->messages.clear();
        w->lblEOU_Click();
        QCOMPARE(f->messages.lastText(),
                 QString("Since More than one GRN involved in this Invoice, you cannot add EOU Details to this Invoice !!!"));

        // Modify needs no entry in the GRN list.
        typeCell(*w.w, 3, S::ColRate, "240");
        QCOMPARE(w->msflex->TextMatrix(3, S::ColAmount), QString("720.00"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->count("Purchase", "InvNo = 'SM/101' AND TotVal = 1368 AND Balance = 1368"), 2);
        QCOMPARE(f->scalar("SELECT Rate FROM PurchaseSub WHERE PurchId = 1 AND SlNo = 2").toDouble(), 240.0);

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QString("Records Deleted"));
        QCOMPARE(f->count("Purchase", "InvNo IS NULL"), 2);
        QVERIFY(w->isNewState());
        pickVendor(*w.w, "Steel Mart");
        QCOMPARE(listed(*w.w), QString("DC-78,DC-77"));

        pickGrns(*w.w, {"DC-77"});
        QCOMPARE(w->txtTotVal->text(), QString("1110.00"));
        typeBox(w->txtInvNo, "SM/102");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->count("Purchase", "InvNo = 'SM/102' AND TotVal = 1110"), 1);
        QCOMPARE(f->count("Purchase", "PurchId = 2 AND InvNo IS NULL"), 1);
    }

    void numberTakenInOtherLetters()
    {
        PurchInvoiceData d = invoiceOverBoth("inv-7");
        d.lines.removeLast();
        QVERIFY(SavePurchaseInvoice(f->open(), d, true).ok());
        Screen w;
        QVERIFY(w->cmdNew_Click());
        pickVendor(*w.w, "Steel Mart");
        pickGrns(*w.w, {"DC-78"});
        typeBox(w->txtInvNo, " INV-7 ");
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());  // refused before the question
        QCOMPARE(f->messages.lastText(), PurchInvNoTakenText);
        QCOMPARE(f->count("Purchase", "PurchId = 2 AND InvNo IS NULL"), 1);
    }

    // Enter in the vendor box, where the user's key goes (the box itself), chooses the
    // vendor typed, in any letters; a name that is no vendor's is refused.
    void enterInTheVendorBox()
    {
        Screen w;
        QVERIFY(w->isNewState());
        if (!drive::focusOn(w->cmbVendor))
            return;
        f->messages.clear();
        drive::typeHere("Nobody");
        drive::pressHere(Qt::Key_Return);
        QCOMPARE(f->messages.lastText(), QString("select a vendor First ....."));
        QCOMPARE(listed(*w.w), QString());
        w->cmbVendor->setEditText(QString());
        drive::typeHere("steel mart");
        drive::pressHere(Qt::Key_Return);
        QCOMPARE(w->cmbVendor->currentText(), QString("Steel Mart"));
        QCOMPARE(listed(*w.w), QString("DC-78,DC-77"));
    }

    void paymentFreezesTheWholeInvoice()
    {
        QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth(), true).ok());
        Screen w;
        QCOMPARE(w->txtDcInvId->text(), QString("2"));
        // A payment on the GRN not shown freezes the invoice all the same.
        f->exec("UPDATE Purchase SET Balance = Balance - 100 WHERE PurchId = 1");
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), PurchInvCashFlowText);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), PurchInvDeleteCashFlowText);

        // A receipt posted while the Modify question is open is seen and kept.
        f->exec("UPDATE Purchase SET Balance = TotVal");
        typeCell(*w.w, 1, S::ColRate, "99");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        {
            WhileAsking other(f->messages, [&] { f->exec("UPDATE Purchase SET Balance = Balance - 50 WHERE PurchId = 1"); });
            QVERIFY(!w->cmdSave_Click());
            QCOMPARE(other.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), PurchInvCashFlowText);
        QCOMPARE(f->scalar("SELECT Balance FROM Purchase WHERE PurchId = 1").toDouble(), 1348.0);
        QCOMPARE(f->scalar("SELECT Rate FROM PurchaseSub WHERE PurchId = 1 AND SlNo = 1").toDouble(), 80.0);
    }

    // Another workstation changes a chosen GRN between the question and the write
    // (its store credit note deleted, the GRN modified and credited again, or the GRN
    // given to another vendor): the save refuses with nothing written, the vendor's
    // GRNs are listed and shown again as they stand, a rate typed stays only on a
    // line that still holds its item (a line given another item takes its proposed
    // rate), the editor goes to the first line that changed, and the next save
    // stores what is shown.
    void otherWorkstationMeanwhile_data()
    {
        QTest::addColumn<QStringList>("grns");      // clicked in turn, the later ones with Ctrl
        QTest::addColumn<QStringList>("rates");     // typed on the grid's lines in turn
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("listedAgain");
        QTest::addColumn<QString>("shownAgain");    // particulars, quantity and rate of each line
        QTest::addColumn<int>("changedRow");        // -1: none, the editor stays closed
        QTest::addColumn<QStringList>("stored");    // PurchId|SlNo|ItemId|Rate of the rated lines
        const QString again = " The GRNs are shown again as they stand now: check the invoice and save it again.";
        QTest::newRow("line 1 given another item")
            << QStringList{"DC-77"} << QStringList{"70", "200"}
            << "UPDATE PurchaseSub SET ItemId = 2 WHERE PurchId = 1 AND SlNo = 1"
            << "The lines of GRN DC-77 have been changed meanwhile." + again << "DC-78,DC-77*"
            << "T-2 Insert/5.00/250.00,T-2 Insert/3.00/200" << 1 << QStringList{"1|1|2|250", "1|2|2|200"};
        QTest::newRow("a GRN given another vendor")
            << QStringList{"DC-78", "DC-77"} << QStringList{"70", "75", "200"}
            << "UPDATE Purchase SET VendorCode = 2 WHERE PurchId = 2"
            << "The lines of GRN DC-78 have been changed meanwhile." + again << "DC-77*"
            << "RM-1 Round bar/5.00/75,T-2 Insert/3.00/200" << -1 << QStringList{"1|1|1|75", "1|2|2|200"};
    }
    void otherWorkstationMeanwhile()
    {
        QFETCH(QStringList, grns);
        QFETCH(QStringList, rates);
        QFETCH(QString, otherDesk);
        QFETCH(QString, message);
        QFETCH(QString, listedAgain);
        QFETCH(QString, shownAgain);
        QFETCH(int, changedRow);
        QFETCH(QStringList, stored);
        Screen w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        drive::choose(w->cmbVendor, "Steel Mart");
        for (int i = 0; i < grns.size(); ++i) {
            const QList<QListWidgetItem*> found = w->lstDcNo->findItems(grns[i], Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QTest::mouseClick(w->lstDcNo->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              w->lstDcNo->visualItemRect(found.first()).center());
        }
        QCOMPARE(w->msflex->dataRowCount(), rates.size());
        QVERIFY(drive::focusOn(w->txtInvNo));
        drive::typeHere("SM/9");
        for (int i = 0; i < rates.size(); ++i) {
            drive::clickGridCell(*w.w, i + 1, S::ColRate);
            w->msflex->editor()->selectAll();
            drive::typeHere(rates[i]);
            QCOMPARE(w->msflex->TextMatrix(i + 1, S::ColRate), rates[i]);
        }
        {
            WhileAsking race(f->messages, [&] {
                QSqlQuery q(f->open());
                QVERIFY(q.exec(otherDesk));
            });
            f->messages.answer(MsgAnswer::Yes);
            drive::click(w->cmdSave);
            QVERIFY(race.acted());
            QCOMPARE(race.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count("Purchase", "InvNo IS NOT NULL OR TotVal <> 0"), 0);
        QCOMPARE(f->count("PurchaseSub", "Rate <> 0"), 0);
        QStringList chosen;
        for (int i = 0; i < w->lstDcNo->count(); ++i)
            chosen << w->lstDcNo->item(i)->text() + (w->lstDcNo->item(i)->isSelected() ? "*" : "");
        QCOMPARE(chosen.join(','), listedAgain);
        QStringList lines;
        for (int r = w->msflex->firstDataRow(); r <= w->msflex->lastRow(); ++r)
            lines << w->msflex->TextMatrix(r, S::ColParticulars) + '/' + w->msflex->TextMatrix(r, S::ColQty) + '/'
                         + w->msflex->TextMatrix(r, S::ColRate);
        QCOMPARE(lines.join(','), shownAgain);
        QCOMPARE(w->msflex->isEditorVisible(), changedRow >= 0);
        if (changedRow >= 0) {
            QCOMPARE(w->msflex->Row(), changedRow);
            QCOMPARE(w->msflex->Col(), int(S::ColRate));
        }

        drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        QCOMPARE(f->rows("SELECT PurchId, SlNo, ItemId, Rate FROM PurchaseSub WHERE Rate <> 0 ORDER BY PurchId, SlNo"), stored);
    }

    // A discount outside 0 to 100 % on GRN DC-77's first line (5 kg at 80) is refused
    // before the question, with the cell opened on it and every table as it was: 110
    // typed, and -5, which the keys do not let in, set as a program sets it. 100 and
    // 10 are stored with the total they give (the second line 3 x 250).
    void discountOutsideAHundredIsRefused_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("total");  // empty: refused
        QTest::newRow("110") << "110" << QString();
        QTest::newRow("-5") << "-5" << QString();
        QTest::newRow("100") << "100" << "750.00";
        QTest::newRow("10") << "10" << "1110.00";
    }
    void discountOutsideAHundredIsRefused()
    {
        QFETCH(QString, discount);
        QFETCH(QString, total);
        Screen w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        drive::choose(w->cmbVendor, "Steel Mart");
        const QList<QListWidgetItem*> grn = w->lstDcNo->findItems("DC-77", Qt::MatchExactly);
        QCOMPARE(grn.size(), 1);
        QTest::mouseClick(w->lstDcNo->viewport(), Qt::LeftButton, {}, w->lstDcNo->visualItemRect(grn.first()).center());
        QCOMPARE(w->msflex->dataRowCount(), 2);
        QVERIFY(drive::focusOn(w->txtInvNo));
        drive::typeHere("SM/9");
        if (discount.startsWith('-')) {
            w->msflex->setTextMatrix(1, S::ColDisc, discount);
        } else {
            drive::clickGridCell(*w.w, 1, S::ColDisc);
            w->msflex->editor()->selectAll();
            drive::typeHere(discount);
        }
        QCOMPARE(w->msflex->TextMatrix(1, S::ColDisc), discount);
        const QString before = everyTableSnapshot(f->open());
        f->messages.clear();
        if (total.isEmpty()) {
            drive::click(w->cmdSave);
            QCOMPARE(f->messages.shown().size(), 1);
            QCOMPARE(f->messages.lastText(), DiscountRangeText);
            QVERIFY(w->msflex->isEditorVisible());
            QCOMPARE(w->msflex->Row(), 1);
            QCOMPARE(w->msflex->Col(), int(S::ColDisc));
            QCOMPARE(everyTableSnapshot(f->open()), before);
        } else {
            drive::clickAnsweringYes(*f, w->cmdSave);
            QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
            QCOMPARE(f->scalar("SELECT Discount FROM PurchaseSub WHERE PurchId = 1 AND SlNo = 1").toString(), discount);
            QCOMPARE(Decimal::fromVariant(f->scalar("SELECT TotVal FROM Purchase WHERE PurchId = 1")).toString(2), total);
        }
    }

    // The invoice over both GRNs as an earlier release could store it, GRN DC-77's
    // first line at 80 less 110 % (or less -5 %): Modify is refused before its
    // question with nothing written, the discount opened, until the discount is
    // corrected; Delete returns the GRNs as it does for any invoice.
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
        QFETCH(QString, stored);
        QFETCH(bool, deleting);
        QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth(), true).ok());
        f->exec("UPDATE PurchaseSub SET Discount = ? WHERE PurchId = 1 AND SlNo = 1", {stored.toDouble()});
        Screen w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        QCOMPARE(w->txtInvNo->text(), QString("SM/101"));
        QCOMPARE(column(*w.w, S::ColDisc), stored + ",10,0");  // GRN 1's, GRN 2's, GRN 1's second line
        const QString before = everyTableSnapshot(f->open());
        f->messages.clear();
        drive::click(w->cmdSave);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), DiscountRangeText);
        QVERIFY(w->msflex->isEditorVisible());
        QCOMPARE(w->msflex->Row(), 1);
        QCOMPARE(w->msflex->Col(), int(S::ColDisc));
        QCOMPARE(everyTableSnapshot(f->open()), before);
        if (deleting) {
            drive::clickAnsweringYes(*f, w->cmdDelete);
            QCOMPARE(f->messages.lastText(), QString("Records Deleted"));
            QCOMPARE(f->count("Purchase", "InvNo IS NULL AND TotVal = 0"), 2);
            QCOMPARE(f->count("PurchaseSub", "Discount <> 0"), 0);
        } else {
            w->msflex->editor()->selectAll();
            drive::typeHere("10");
            drive::clickAnsweringYes(*f, w->cmdSave);
            QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
            QCOMPARE(f->scalar("SELECT Discount FROM PurchaseSub WHERE PurchId = 1 AND SlNo = 1").toDouble(), 10.0);
            QCOMPARE(f->count("Purchase", "InvNo = 'SM/101' AND TotVal = 1398 AND Balance = 1398"), 2);
        }
    }

    void computation_data()
    {
        QTest::addColumn<QString>("cells");  // Rate,Disc%,Excise%,ED.Cess%,H.ED.Cess%,Tax% of GRN 2's line (4 units)
        QTest::addColumn<QString>("charges");  // packing %, insurance %, other charges
        QTest::addColumn<bool>("roundOff");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("total");
        QTest::newRow("excise with cesses, VAT, P&F") << "250,10,10,2,1,4" << "2,,," << false << "1053.06" << "1053.06";
        QTest::newRow("insurance on the goods value") << "250,10,10,2,1,4" << "2,1," << false << "1053.06" << "1062.06";
        QTest::newRow("other charges last") << "250,0,0,0,0,12.5" << ",,50" << false << "1125.00" << "1175.00";
        QTest::newRow("half a rupee, round-off off") << "250,0,0,0,0,12.5" << ",1.05," << false << "1125.00" << "1135.50";
        QTest::newRow("half a rupee goes up") << "250,0,0,0,0,12.5" << ",1.05," << true << "1125.00" << "1136.00";
        QTest::newRow("below a half goes down") << "308.62,0,0,0,0,0" << ",,0.01" << true << "1234.48" << "1234.00";
    }

    void computation()
    {
        QFETCH(QString, cells);
        QFETCH(QString, charges);
        QFETCH(bool, roundOff);
        QFETCH(QString, amount);
        QFETCH(QString, total);
        if (f->count("Misc") == 0)
            f->exec("INSERT INTO Misc (RoffPurch) VALUES (0)");
        f->exec("UPDATE Misc SET RoffPurch = ?", {roundOff ? 1 : 0});
        {
            Screen w;
            pickVendor(*w.w, "Steel Mart");
            pickGrns(*w.w, {"DC-78"});
            const QStringList c = cells.split(',');
            for (int i = 0; i < c.size(); ++i)
                typeCell(*w.w, 1, S::ColRate + i, c[i]);
            const QStringList ch = charges.split(',');
            typeBox(w->txtPackForwd, ch[0]);
            typeBox(w->txtInsurance, ch[1]);
            typeBox(w->txtOtherChrg, ch[2]);
            w->msflex->hideEditor();
            QCOMPARE(w->msflex->TextMatrix(1, S::ColAmount), amount);
            QCOMPARE(w->txtTotVal->text(), total);
            typeBox(w->txtInvNo, "C-1");
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(w->cmdSave_Click());
        }
        QCOMPARE(Decimal::fromVariant(f->scalar("SELECT TotVal FROM Purchase WHERE PurchId = 2")).toString(2), total);
        QCOMPARE(Decimal::fromVariant(f->scalar("SELECT Balance FROM Purchase WHERE PurchId = 2")).toString(2), total);
        // Frozen by a payment, shown again from the stored columns.
        f->exec("UPDATE Purchase SET Balance = 10 WHERE PurchId = 2");
        Screen w;
        QCOMPARE(w->msflex->TextMatrix(1, S::ColAmount), amount);
        QCOMPARE(w->txtTotVal->text(), total);
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), PurchInvCashFlowText);
    }

    // The total follows each key typed into a line, as the line's amount does, also with
    // the cell still open and the keys gone on along the line: the clerk checking the
    // bill against the supplier's paper reads the total Save stores.
    void totalFollowsTheKeys_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("total");  // 4 kg at the rate typed, less the order's 10 %
        QTest::newRow("130") << "130" << "468.00";
        QTest::newRow("120") << "120" << "432.00";
    }

    void totalFollowsTheKeys()
    {
        QFETCH(QString, rate);
        QFETCH(QString, total);
        PurchInvoiceData first = invoiceOverBoth("SI-1");
        first.lines.removeLast();  // GRN DC-77 alone
        QVERIFY(SavePurchaseInvoice(f->open(), first, true).ok());
        Screen w;
        QVERIFY(!w->isNewState());
        drive::clickOn(w->txtGO);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(w->isNewState());  // a button's Alt key clicks it as the click shows
        clickEntry(w->cmbVendor, "Steel Mart");
        drive::clickOn(w->txtInvNo);
        drive::typeHere("SI-2");
        QListWidgetItem* grn = w->lstDcNo->findItems("DC-78", Qt::MatchExactly).value(0);
        QVERIFY(grn);
        drive::clickOn(w->lstDcNo->viewport(), w->lstDcNo->visualItemRect(grn).center());
        QCOMPARE(w->txtTotVal->text(), QString("288.00"));

        drive::clickGridCell(*w.w, 1, S::ColRate);
        QVERIFY(w->msflex->isEditorVisible() && w->msflex->Col() == S::ColRate);
        for (const QChar c : rate) {
            QTest::keyClicks(w->msflex->editor(), QString(c));
            QCOMPARE(w->txtTotVal->text(), w->msflex->TextMatrix(1, S::ColAmount));
        }
        drive::key(*w.w, Qt::Key_Tab);
        drive::key(*w.w, Qt::Key_Tab);
        QVERIFY(w->msflex->isEditorVisible() && w->msflex->Col() == S::ColExcise);
        QCOMPARE(w->msflex->TextMatrix(1, S::ColAmount), total);
        QCOMPARE(w->txtTotVal->text(), total);

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        QCOMPARE(Decimal::fromVariant(f->scalar("SELECT TotVal FROM Purchase WHERE PurchId = 2")).toString(2), total);
    }

    // An invoice whose lines come to 0 is refused by its value, as the tax invoice is,
    // with the focus in the total's box and nothing written.
    void aValueOfZeroIsRefusedInItsBox()
    {
        PurchInvoiceData one = invoiceOverBoth("SI-1");
        one.lines.removeLast();  // GRN DC-77 alone
        QVERIFY(SavePurchaseInvoice(f->open(), one, true).ok());
        Screen w;
        const QStringList before = f->rows("SELECT * FROM Purchase") + f->rows("SELECT * FROM PurchaseSub");
        for (int r = w->msflex->firstDataRow(); r <= w->msflex->lastRow(); ++r) {
            drive::clickGridCell(*w.w, r, S::ColRate);
            QVERIFY(w->msflex->isEditorVisible() && w->msflex->Col() == S::ColRate);
            QTest::keyClick(w->msflex->editor(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(w->msflex->editor(), "0");
            drive::key(*w.w, Qt::Key_Tab);
        }
        QCOMPARE(w->txtTotVal->text(), QString("0.00"));
        f->messages.clear();
        drive::clickOn(w->cmdSave);
        QTRY_COMPARE(f->messages.lastText(), PurchInvValueText);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(QApplication::focusWidget(), w->txtTotVal);
        QCOMPARE(f->rows("SELECT * FROM Purchase") + f->rows("SELECT * FROM PurchaseSub"), before);
    }

    void searchAndBrowse()
    {
        QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth("X-1"), true).ok());
        GrnData other = grnOnOrder({grnLine(1, "X-3", "2")});
        other.vendorCode = 2;
        other.poNo.clear();
        QVERIFY(saveGrn(*f, other).ok());
        creditGrn(*f, 3, {{1, "X-3", parseNumber("2"), {}, "", parseNumber("2")}});
        PurchInvoiceData y = invoiceOverBoth("Y-1");
        y.vendorCode = 2;
        y.lines = {invLine(3, 1, "5")};
        QVERIFY(SavePurchaseInvoice(f->open(), y, true).ok());

        Screen w;
        QCOMPARE(w->txtInvNo->text(), QString("Y-1"));
        // The invoice over two GRNs is visited once; Next wraps.
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtInvNo->text(), QString("X-1"));
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtInvNo->text(), QString("Y-1"));
        w->cmdMovePrevious_Click();
        QCOMPARE(w->txtInvNo->text(), QString("X-1"));

        // Found under its own vendor only; a New in progress gives way, buttons by the rights.
        QVERIFY(w->cmdNew_Click());
        pickVendor(*w.w, "Tool House");
        w->txtGO->setText("x-1");
        f->messages.clear();
        w->lblGO_Click();
        QVERIFY(f->messages.lastText().startsWith(" NO Inv No.(Inwards) exists with this No."));
        pickVendor(*w.w, "Steel Mart");
        w->lblGO_Click();
        QCOMPARE(w->txtInvNo->text(), QString("X-1"));
        QCOMPARE(w->cmbVendor->currentText(), QString("Steel Mart"));
        QVERIFY(!w->isNewState());
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        QVERIFY(w->cmdDelete->isEnabled() && w->cmdNew->isEnabled());
        QVERIFY(!w->cmbVendor->isEnabled());
    }

    void rightsToEnterOnly()
    {
        QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth(), true).ok());
        f->exec("UPDATE UserRights SET mnuInvPurchIn = 3");
        Screen w;
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        QVERIFY(!w->cmdSave->isEnabled() && !w->cmdDelete->isEnabled() && w->cmdNew->isEnabled());
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(w->cmdNew_Click());
        QVERIFY(w->cmdSave->isEnabled());
    }

    void inMainWindow()
    {
        PurchInvoiceData d = invoiceOverBoth();
        d.packForwd = parseNumber("2");
        d.payTerm = "30 days";
        d.remark = "Against order 1";
        QVERIFY(SavePurchaseInvoice(f->open(), d, true).ok());
        QVERIFY(screenshotInMainWindow(*f, "mnuInvPurchIn", "frmInvoicePurch.png"));
        // A new invoice drawn from the GRNs left: their DC numbers merge down the grid.
        f->exec("UPDATE Purchase SET InvNo = NULL, TotVal = 0, Balance = 0 WHERE PurchId = 1");
        QVERIFY(screenshotInMainWindow(*f, "mnuInvPurchIn", "frmInvoicePurch-new.png", [](QWidget* screen) {
            auto* w = qobject_cast<S*>(screen);
            QVERIFY(w && w->cmdNew_Click());
            pickVendor(*w, "Steel Mart");
            pickGrns(*w, {"DC-77"});
            QCOMPARE(w->msflex->dataRowCount(), 2);
        }));
    }
};

QTEST_MAIN(TestFrmInvoicePurch)
#include "tst_frminvoicepurch.moc"
