// The sub-contractor's invoice screen driven as a user drives it: an invoice over
// two notes entered, saved, modified, handed to its credit note and deleted; the
// refusals (the checks in order, a number taken, money moved, issued goods); the
// one-note setting; browsing invoice by invoice over neighbouring and separated rows;
// the search by sub-contractor and number; the rights; the screen in the main window.
#include "accounts/voucher.h"
#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "invoicedata.h"
#include "jobinvoicescreens.h"
#include "subcontract/screens/frminvoicesc.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using velto::test::MastersFixture;
using F = frmInvoiceSC;

namespace {

constexpr int Precision = test::masters::Suppliers::Precision;
constexpr int HeatTreat = test::masters::Suppliers::HeatTreat;

struct Screen : test::ShownScreen<F> {
    Screen() : ShownScreen(1100, 720, "the sub-contractor's invoice screen did not open") {}
};

void pickSupplier(F& w, const QString& name) { test::pickEntry(w.cmbSupp, name); }

// Chooses the notes of these numbers as Ctrl and the mouse do.
void chooseGrns(F& w, const QStringList& numbers) { test::chooseNotes(w.lstDcNo, numbers); }

QStringList listed(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text() + (l->item(i)->isSelected() ? "*" : "");
    return out;
}

QString gridText(F& w) { return test::gridRows(*w.msflex); }

void typeRate(F& w, int row, const QString& text)
{
    w.msflex->openCell(row, F::ColRate);
    w.msflex->editor()->selectAll();
    QTest::keyClicks(w.msflex->editor(), text);
}

QStringList texts(const ScriptedMessages& m)
{
    QStringList out;
    for (const auto& shown : m.shown())
        out << shown.text;
    return out;
}

// Saves an invoice of the notes at a rate of 100 through the records.
void invoice(MastersFixture& f, int suppId, const QList<int>& dcIds, const QString& no)
{
    const DocOutcome o = SubConInvoices(f.open()).save(test::invoiceEntry(f.open(), suppId, dcIds, no));
    QVERIFY2(o.ok(), qPrintable(o.text));
}

} // namespace

class TstFrmInvoiceSC : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

private slots:
    void init()
    {
        f = std::make_unique<MastersFixture>();
        test::addInvoiceGrns(*f);
        f->exec("UPDATE UserRights SET mnuInvSubConIn = 12, CrDbNote = 1");
    }
    void cleanup()
    {
        f.reset();
        handover::subConCreditNoteOpener() = nullptr;
    }

    void enteredSavedModifiedHandedOverAndDeleted()
    {
        Screen w;
        // No invoice yet: the screen starts on New, offering the sub-contractors with notes to invoice.
        QCOMPARE(w->cmdSave->text(), QString("&Save"));
        QVERIFY(!w->cmdNew->isEnabled());
        QCOMPARE(w->cmbSupp->count(), 2);
        pickSupplier(*w.w, test::masters::PrecisionName);
        QCOMPARE(listed(w->lstDcNo), QStringList({"G-2", "G-1"}));  // G-3 has no store credit note
        chooseGrns(*w.w, {"G-1", "G-2"});
        // The notes in list order, the item master's rates, the "NV" line left out.
        QCOMPARE(gridText(*w.w), QString("2|G-2|1|GR-2 Gear|6.00|25.5|0|153.00\n"
                                         "1|G-1|1|GR-2 Gear|10.00|25.5|0|255.00\n"
                                         "1|G-1|2|SH-1 Shaft|4.00|40|0|160.00\n"));
        QCOMPARE(w->txtDcInvId->text(), QString("1"));
        QTest::keyClicks(w->txtInvNo, "PP/77");
        QTest::keyClicks(w->txtOtherChrg, "2");
        QCOMPARE(w->txtTotVal->text(), QString("570.00"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.shown().first().text, QString("Are You Sure To Save?"));
        QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        QCOMPARE(f->rows("SELECT DcId, InvNo, TotVal, Balance FROM DcSubConIncoming WHERE InvNo IS NOT NULL ORDER BY DcId"),
                 QStringList({"1|PP/77|570|570", "2|PP/77|570|570"}));

        // Shown again from the browse: by SlNo, so the notes' lines interleave.
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        QVERIFY(!w->cmbSupp->isEnabled() && !w->txtInvNo->isEnabled() && !w->lstDcNo->isEnabled());
        QCOMPARE(gridText(*w.w), QString("1|G-1|1|GR-2 Gear|10.00|25.5|0|255.00\n"
                                         "2|G-2|1|GR-2 Gear|6.00|25.5|0|153.00\n"
                                         "1|G-1|2|SH-1 Shaft|4.00|40|0|160.00\n"));
        typeRate(*w.w, 1, "30");
        QCOMPARE(w->msflex->TextMatrix(1, F::ColAmount), QString("300.00"));
        w->computeTotal();
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.shown().first().text, QString("Are You Sure To Modify?"));
        QCOMPARE(f->count("DcSubConIncoming", "InvNo = 'PP/77' AND TotVal = 615 AND Balance = 615"), 2);

        // The credit note gets the shown row; without the right it is refused.
        QString handed;
        handover::subConCreditNoteOpener() = [&](handover::SubConInvoiceSource& src, QWidget*) {
            handed = QString("%1 %2 %3").arg(session().CallerArea).arg(src.invoiceDcId()).arg(src.invoiceNo());
        };
        w->lblCreditNote_Click();
        QCOMPARE(handed, QString("SC %1 PP/77").arg(w->txtDcInvId->text()));
        QVERIFY(w->txtDcInvId->text() == "1" || w->txtDcInvId->text() == "2");

        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.shown().first().text, QString("Are You Sure To DELETE this INVOICE ? "));
        QCOMPARE(f->messages.lastText(), QString("Records Deleted"));
        QCOMPARE(f->count("DcSubConIncoming", "InvNo IS NOT NULL"), 0);
        QCOMPARE(f->count("DcSubConIncomingSub", "Rate <> 0"), 0);
    }

    void refusals()
    {
        invoice(*f, Precision, {2}, "PP/1");
        f->exec("UPDATE UserRights SET CrDbNote = 0");
        Screen w;
        f->messages.clear();
        w->lblCreditNote_Click();
        QCOMPARE(f->messages.lastText(), QString("You don't have rights to enter this Credit Note!!! Contact your Administrator!!!"));

        // Money moved on the shown invoice: neither Modify nor Delete.
        f->exec("UPDATE DcSubConIncoming SET Balance = 50 WHERE DcId = 2");
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(texts(f->messages), QStringList({"Modification not allowed  in this Context!!!",
                                                   "Deletion not allowed , since some Cash Flow has been made in this Regard!!!"}));
        // Goods issued from the note's accepted lot keep the invoice.
        f->exec("UPDATE DcSubConIncoming SET Balance = TotVal WHERE DcId = 2");
        f->exec("UPDATE StoreAddSub SET BalQty = 1 WHERE Id = 102");
        f->messages.clear();
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(texts(f->messages), QStringList({SubConInvoices::issuedMessage()}));

        // The checks of a new invoice, in order.
        w->cmdNew_Click();
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        emit w->cmbSupp->activated(-1);
        pickSupplier(*w.w, test::masters::PrecisionName);
        QVERIFY(!w->cmdSave_Click());
        QTest::keyClicks(w->txtInvNo, " PP/1 ");
        QVERIFY(!w->cmdSave_Click());
        chooseGrns(*w.w, {"G-1"});
        typeRate(*w.w, 2, "0");
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(w->msflex->Row(), 2);
        typeRate(*w.w, 2, "40");
        QVERIFY(!w->cmdSave_Click());  // the sub-contractor's own number is taken
        QCOMPARE(texts(f->messages), QStringList({"Select a supplier Name.....", "select a supplier First .....",
                                                   "Enter the Invoice Number .....", "Select atleast a DC..... ",
                                                   "Enter the Valid Rate .....", " Invoice Number already exists..."}));
        QCOMPARE(f->count("DcSubConIncoming", "InvNo IS NOT NULL"), 1);
    }

    // A payment that settled part of the invoice freezes it: neither Modify nor Delete
    // while the payment stands; once it is deleted the invoice may go.
    void settledByAPayment()
    {
        invoice(*f, Precision, {1, 2}, "PP/1");
        accounts::Voucher v;
        v.date = QDateTime(QDate(2026, 6, 16), QTime(0, 0));
        v.head = 4;
        v.party = test::masters::PrecisionName;
        v.type = accounts::type::Manual;
        v.lines = {{Decimal(100), QStringLiteral("PP/1"), {}, 2}};
        QVERIFY(accounts::saveVoucher(f->open(), &v).ok());
        QCOMPARE(f->count("DcSubConIncoming", "InvNo = 'PP/1' AND Balance = TotVal - 100"), 2);
        Screen w;
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(texts(f->messages), QStringList({"Modification not allowed  in this Context!!!",
                                                   "Deletion not allowed , since some Cash Flow has been made in this Regard!!!"}));
        QVERIFY(accounts::deleteVoucher(f->open(), accounts::Kind::Payment, v.id).ok());
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QString("Records Deleted"));
        QCOMPARE(f->count("DcSubConIncoming", "InvNo IS NOT NULL"), 0);
    }

    void unchangedModifyKeepsEveryColumn()
    {
        SubConInvoiceEntry e = test::invoiceEntry(f->open(), Precision, {1, 2}, "PP/5");
        e.recDate = QDateTime(QDate(2026, 6, 14), QTime(16, 45, 30));
        e.serviceTax = "12.36";
        e.cess = "2";
        e.otherCharges = "12.5";
        e.payTerm = " ";
        e.remark = "by road";
        e.lines[1].discount = "2.5";
        QVERIFY(SubConInvoices(f->open()).save(e).ok());
        const QStringList before = f->rows("SELECT * FROM DcSubConIncoming ORDER BY DcId")
                                   + f->rows("SELECT * FROM DcSubConIncomingSub ORDER BY DcId, SlNo");
        Screen w;
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->rows("SELECT * FROM DcSubConIncoming ORDER BY DcId")
                     + f->rows("SELECT * FROM DcSubConIncomingSub ORDER BY DcId, SlNo"),
                 before);
    }

    // Another workstation changes a chosen note between the question and the write:
    // the save refuses with nothing written, the notes still the sub-contractor's
    // are listed and shown again as they stand, a rate typed stays only on a line
    // that still holds its item (a line given another item takes its proposed
    // rate), the editor goes to the first line that changed, and the next save
    // stores what is shown.
    void otherWorkstationMeanwhile_data()
    {
        QTest::addColumn<QStringList>("grns");
        QTest::addColumn<QStringList>("rates");     // typed on the grid's lines in turn
        QTest::addColumn<QString>("otherDesk");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("listedAgain");
        QTest::addColumn<QString>("shownAgain");
        QTest::addColumn<int>("changedRow");        // -1: none, the editor stays closed
        QTest::addColumn<QStringList>("stored");    // DcId|SlNo|ItemId|Rate of the rated lines
        const QString again = " The GRNs are shown again as they stand now: check the invoice and save it again.";
        QTest::newRow("accepted quantity changed")
            << QStringList{"G-2"} << QStringList{"20"} << "UPDATE DcSubConIncomingSub SET AccpQty = 5 WHERE DcId = 2"
            << "The accepted quantities of GRN G-2 have been changed meanwhile." + again << QStringList{"G-2*", "G-1"}
            << "2|G-2|1|GR-2 Gear|5.00|20|0|100.00\n" << 1 << QStringList{"2|1|2|20"};
        QTest::newRow("line 1 given another item")
            << QStringList{"G-1"} << QStringList{"30", "50"} << "UPDATE DcSubConIncomingSub SET ItemId = 1 WHERE DcId = 1 AND SlNo = 1"
            << "The lines of GRN G-1 have been changed meanwhile." + again << QStringList{"G-2", "G-1*"}
            << "1|G-1|1|SH-1 Shaft|10.00|40|0|400.00\n1|G-1|2|SH-1 Shaft|4.00|50|0|200.00\n" << 1
            << QStringList{"1|1|1|40", "1|2|1|50"};
        QTest::newRow("a note given another sub-contractor")
            << QStringList{"G-1", "G-2"} << QStringList{"20", "30", "50"} << "UPDATE DcSubConIncoming SET SuppId = 2 WHERE DcId = 2"
            << "The lines of GRN G-2 have been changed meanwhile." + again << QStringList{"G-1*"}
            << "1|G-1|1|GR-2 Gear|10.00|30|0|300.00\n1|G-1|2|SH-1 Shaft|4.00|50|0|200.00\n" << -1
            << QStringList{"1|1|2|30", "1|2|1|50"};
    }
    void otherWorkstationMeanwhile()
    {
        QFETCH(QStringList, grns);
        QFETCH(QStringList, rates);
        QFETCH(QString, otherDesk);
        QFETCH(QString, message);
        QFETCH(QStringList, listedAgain);
        QFETCH(QString, shownAgain);
        QFETCH(int, changedRow);
        QFETCH(QStringList, stored);
        Screen w;
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.w.get()));
        pickSupplier(*w.w, test::masters::PrecisionName);
        chooseGrns(*w.w, grns);
        QVERIFY(test::drive::focusOn(w->txtInvNo));
        test::drive::typeHere("PP/9");
        for (int i = 0; i < rates.size(); ++i) {
            test::drive::clickGridCell(*w.w, i + 1, F::ColRate);
            test::drive::typeHere(rates[i]);
            QCOMPARE(w->msflex->TextMatrix(i + 1, F::ColRate), rates[i]);
        }
        {
            test::WhileAsking race(f->messages, [&] {
                QSqlQuery q(f->open());
                QVERIFY(q.exec(otherDesk));
            });
            f->messages.answer(MsgAnswer::Yes);
            test::drive::click(w->cmdSave);
            QVERIFY(race.acted());
            QCOMPARE(race.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count("DcSubConIncoming", "InvNo IS NOT NULL OR TotVal <> 0"), 0);
        QCOMPARE(f->count("DcSubConIncomingSub", "Rate <> 0"), 0);
        QCOMPARE(listed(w->lstDcNo), listedAgain);
        QCOMPARE(gridText(*w.w), shownAgain);
        QCOMPARE(w->msflex->isEditorVisible(), changedRow >= 0);
        if (changedRow >= 0) {
            QCOMPARE(w->msflex->Row(), changedRow);
            QCOMPARE(w->msflex->Col(), int(F::ColRate));
        }

        test::drive::clickAnsweringYes(*f, w->cmdSave);
        QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        QCOMPARE(f->rows("SELECT DcId, SlNo, ItemId, Rate FROM DcSubConIncomingSub WHERE Rate <> 0 ORDER BY DcId, SlNo"), stored);
    }

    void oneNotePerInvoice()
    {
        f->exec("UPDATE Misc SET SubCon1to1 = 1");
        Screen w;
        pickSupplier(*w.w, test::masters::PrecisionName);
        chooseGrns(*w.w, {"G-1", "G-2"});
        QCOMPARE(listed(w->lstDcNo), QStringList({"G-2*", "G-1"}));
        QCOMPARE(w->msflex->dataRowCount(), 1);
    }

    void browsingAndSearch()
    {
        // GRN 3 accepted too; invoice A on notes 1 and 3 (rows apart in DcId order), B
        // on note 2, C of Heat Treaters on note 4 under A's number.
        f->exec("UPDATE DcSubConIncoming SET SCNSubConId = 4 WHERE DcId = 3");
        f->exec("UPDATE DcSubConIncomingSub SET AccpQty = 5 WHERE DcId = 3");
        invoice(*f, Precision, {1, 3}, "A");
        invoice(*f, Precision, {2}, "B");
        invoice(*f, HeatTreat, {4}, "A");
        Screen w;
        auto shown = [&] { return w->cmbSupp->currentText() + " " + w->txtInvNo->text() + " " + w->txtDcInvId->text(); };
        QCOMPARE(shown(), QString("Heat Treaters A 4"));
        w->cmdMoveFirst_Click();
        QCOMPARE(shown(), QString("Precision Platers A 1"));
        QCOMPARE(w->msflex->dataRowCount(), 3);  // both notes' lines, "NV" left out
        w->cmdMoveNext_Click();
        QCOMPARE(shown(), QString("Precision Platers B 2"));
        w->cmdMoveNext_Click();
        QCOMPARE(shown(), QString("Heat Treaters A 4"));  // A's later note passed over: A once a round
        w->cmdMoveNext_Click();
        QCOMPARE(shown(), QString("Precision Platers A 1"));  // off the end: the first
        w->cmdMovePrevious_Click();
        QCOMPARE(shown(), QString("Heat Treaters A 4"));  // off the start: the last

        // Invoice B's number searched under Heat Treaters: not his.
        w->txtGO->setText("B");
        f->messages.clear();
        w->lblGO_Click();
        QCOMPARE(f->messages.lastText(), QString(" NO Inv No.(Inwards) exists with this No.\n"
                                                 "Select the correct vendor name matching the Inv no. to display the expected Data..."));
        // A under Precision: its notes, the "NV" line included.
        w->cmdMoveFirst_Click();
        w->txtGO->setText("A");
        QTest::keyClick(w->txtGO, Qt::Key_Return);
        QCOMPARE(shown(), QString("Precision Platers A 1"));
        QCOMPARE(w->msflex->dataRowCount(), 4);
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        // Modified as found, the "NV" line rated too: the save bills the lines as shown.
        QCOMPARE(w->msflex->TextMatrix(4, F::ColPart), QString("PL-3 Plate"));
        typeRate(*w.w, 4, "7");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QString("Record Stored successfully ."));
        QCOMPARE(f->scalar("SELECT Rate FROM DcSubConIncomingSub WHERE DcId = 1 AND SlNo = 3").toDouble(), 7.0);
    }

    void rights_data() { test::invoiceRightsRows(); }
    void rights()
    {
        QFETCH(int, rights);
        QFETCH(bool, saveNew);
        QFETCH(bool, modify);
        QFETCH(bool, remove);
        invoice(*f, Precision, {2}, "PP/1");
        f->exec("UPDATE UserRights SET mnuInvSubConIn = ?", {rights});
        Screen w;
        QCOMPARE(w->cmdSave->text(), QString("&Modify"));
        QCOMPARE(w->cmdSave->isEnabled(), modify);
        QCOMPARE(w->cmdDelete->isEnabled(), remove);
        QCOMPARE(w->cmdNew->isEnabled(), saveNew);
        // The handlers check the rights themselves, whatever the buttons show.
        test::clickAgainstRights(*w.w, *f, modify, remove);
        if (QTest::currentTestFailed())
            return;

        w->cmdNew->setEnabled(true);
        w->cmdNew_Click();
        QCOMPARE(w->cmdSave->text(), QString(saveNew ? "&Save" : "&Modify"));
        if (!saveNew)
            return;
        QVERIFY(w->cmdSave->isEnabled());
        pickSupplier(*w.w, test::masters::PrecisionName);
        chooseGrns(*w.w, {"G-1"});
        QTest::keyClicks(w->txtInvNo, "PP/2");
        w->computeTotal();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->count("DcSubConIncoming", "InvNo = 'PP/2'"), 1);
    }

    void screenshot()
    {
        SubConInvoiceEntry e = test::invoiceEntry(f->open(), Precision, {1, 2}, "PP/7");
        e.vat = "4";
        e.serviceTax = "10";
        e.cess = "2";
        e.remark = "Plating of gears and shafts";
        QVERIFY(SubConInvoices(f->open()).save(e).ok());
        QVERIFY(test::screenshotInMainWindow(*f, "mnuInvSubConIn", "frmInvoiceSC.png", [](QWidget* s) {
            auto* w = qobject_cast<F*>(s);
            QVERIFY(w);
            QCOMPARE(w->msflex->dataRowCount(), 3);
            w->msflex->openCell(1, F::ColRate);
        }));
    }
};

QTEST_MAIN(TstFrmInvoiceSC)
#include "tst_frminvoicesc.moc"
