// The debit and credit note popup of the four invoice screens: what it shows per
// area, the note written on every row of the invoice handed over and only there,
// the limit checked at Save and again under the write lock, the rights, the
// captions, the help page, and the invoice frozen by a note and free again at 0.
#include "accounts/screens/frmbanktrans.h"
#include "accounts/screens/frmdbcrnote.h"
#include "catalog/screens.h"
#include "documents/cashflowlock.h"
#include "mastersfixture.h"
#include "screendriving.h"

#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "core/ui/handover.h"
#include "core/ui/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

namespace {

// The invoice screens as the popup's openers see them: each hands over its row, and
// its invoice-number box says whatever the user left in it.
struct SalesInvoice : handover::ExportInvoiceSource {
    QList<int> ids;
    QString box;
    QString invoiceNo() const override { return box; }
    QDate invoiceDate() const override { return QDate(2026, 5, 10); }
    QList<int> invoiceRowIds() const override { return ids; }
    int customerId() const override { return Customers::Acme; }
    QString customerName() const override { return AcmeName; }
    int altCustomerId() const override { return 0; }
    QString totalValue() const override { return {}; }
    QList<Line> invoiceLines() const override { return {}; }
};

struct LabourInvoice : handover::LabourInvoiceSource {
    int dcId = 0;
    int invoiceDcId() const override { return dcId; }
    QString invoiceNo() const override { return {}; }
    QDate invoiceDate() const override { return {}; }
    QString invoiceCustomer() const override { return {}; }
    Charges invoiceCharges() const override { return {}; }
    QList<Line> invoiceLines() const override { return {}; }
};

struct PurchaseInvoice : handover::PurchaseInvoiceSource {
    int purchId = 0;
    int invoicePurchId() const override { return purchId; }
    QString invoiceVendorName() const override { return SteelName; }
    QString invoiceNo() const override { return QStringLiteral("EDITED"); }
    QDate invoiceDate() const override { return {}; }
    QList<Line> invoiceLines() const override { return {}; }
};

struct SubConInvoice : handover::SubConInvoiceSource {
    int dcId = 0;
    int invoiceDcId() const override { return dcId; }
    QString invoiceNo() const override { return QStringLiteral("EDITED"); }
};

const QString InvDate = QStringLiteral("2026-05-10 00:00:00");

// Runs `act` on the popup once it is shown modally, then closes it.
void whileModal(std::function<void(frmDbCrNote&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<frmDbCrNote*>(QApplication::activeModalWidget());
        if (!d) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if ((d = qobject_cast<frmDbCrNote*>(w)) && w->isVisible())
                    break;
        }
        if (!d)
            return;
        act(*d);
        d->reject();
    });
}

} // namespace

class TstFrmDbCrNote : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    std::unique_ptr<frmBankTrans> caller;  // any screen: the popup takes its connection

    void seed()
    {
        // A sales invoice 12 over three challans (10,000 each, 2,000 received), and another invoice.
        for (int id : {1, 2, 3, 4})
            f->insert("DcInv", {{"DcInvId", id}, {"CustId", Customers::Acme}, {"InvNo", id == 4 ? "13" : "12"},
                                {"InvDateT", InvDate}, {"TotVal", 10000}, {"Balance", 8000}, {"DebitAmt", 0},
                                {"DebitRem", " "}});
        f->insert("DcInv", {{"DcInvId", 5}, {"CustId", Customers::Acme}, {"InvNo", "Nil"}, {"Balance", 0}});
        // A labour invoice of 5,000, nothing received.
        f->insert("DcOutgoingInv", {{"DcId", 1}, {"CustId", Customers::Bharat}, {"InvNo", "5"}, {"InvDateT", InvDate},
                                    {"TotVal", 5000}, {"Balance", 5000}, {"DebitAmt", 0}, {"DebitRem", " "}});
        // Supplier's invoice A-1 of two vendors.
        f->insert("Purchase", {{"PurchId", 1}, {"VendorCode", Vendors::Steel}, {"InvNo", "A-1"}, {"InvDateT", InvDate},
                               {"TotVal", 3000}, {"Balance", 3000}, {"CreditAmt", 0}, {"CreditRem", " "}});
        f->insert("Purchase", {{"PurchId", 2}, {"VendorCode", Vendors::AcmeVendor}, {"InvNo", "A-1"}, {"InvDateT", InvDate},
                               {"TotVal", 3000}, {"Balance", 3000}, {"CreditAmt", 0}, {"CreditRem", " "}});
        // A sub-contractor's invoice.
        f->insert("DcSubConIncoming", {{"DcId", 1}, {"SuppId", Suppliers::Precision}, {"InvNo", "S-9"}, {"InvDateT", InvDate},
                                       {"TotVal", 2000}, {"Balance", 2000}});
    }

    std::unique_ptr<frmDbCrNote> note(const QString& area, int rowKey, int rights = 12)
    {
        const auto a = accounts::noteAreaFromText(area);
        f->exec(QStringLiteral("UPDATE UserRights SET %1 = ? WHERE UserId = 1").arg(accounts::noteRightsColumn(*a)), {rights});
        auto d = std::make_unique<frmDbCrNote>(caller->prod(), area, rowKey, caller.get());
        d->show();
        return d;
    }

    bool save(frmDbCrNote& d, const QString& amount, const QString& tds, const QString& remark)
    {
        d.txtCredDebAmt->setText(amount);
        if (d.txtTDS->isEnabled())
            d.txtTDS->setText(tds);
        d.txtRem->setText(remark);
        f->messages.answer(MsgAnswer::Yes);
        d.cmdModify_Click();
        return f->messages.lastText() == QLatin1String("Records Modified");
    }

private slots:
    void initTestCase() { registerAllScreens(); }  // the openers the invoice screens call
    void init()
    {
        f = std::make_unique<MastersFixture>();
        seed();
        caller = f->openScreen<frmBankTrans>(QStringLiteral("mnuBankTrans"));
        f->messages.clear();
    }
    void cleanup()
    {
        const int unasked = f->messages.unanswered();
        caller.reset();
        f.reset();
        QCOMPARE(unasked, 0);
    }

    void whatEachAreaShows_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("party");
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("tds");
        QTest::addColumn<QString>("help");
        QTest::newRow("sales") << "MFG" << 2 << "Debit Note" << "From Customer    : " + AcmeName << "Towards Inv. No. : 12"
                               << "8000" << false << "VivodovirDebitNote.htm";
        QTest::newRow("labour") << "LAB" << 1 << "Debit Note" << "From Customer    : " + BharatName
                                << "Towards Inv. No. : 5" << "5000" << true << "VivodovirDebitNote.htm";
        QTest::newRow("purchase") << "PURCH" << 1 << "Credit Note" << "From Vendor    : " + SteelName
                                  << "Towards Inv. No. : A-1" << "3000" << false << "VivodovirCreditNote.htm";
        QTest::newRow("sub-contract") << "SC" << 1 << "Credit Note" << "From Supplier    : " + PrecisionName
                                      << "Towards Inv. No. : S-9" << "2000" << true << "VivodovirCreditNote.htm";
    }
    void whatEachAreaShows()
    {
        QFETCH(QString, area);
        QFETCH(int, row);
        QFETCH(QString, heading);
        QFETCH(QString, party);
        QFETCH(QString, invoice);
        QFETCH(QString, limit);
        QFETCH(bool, tds);
        QFETCH(QString, help);
        auto d = note(area, row);
        QVERIFY(f->messages.shown().isEmpty());
        QCOMPARE(d->lblHeadShd->text(), heading);
        QCOMPARE(d->lblId->text(), QString::number(row));
        QCOMPARE(d->lblFromToWhom->text(), party);
        QCOMPARE(d->lblInvNo->text(), invoice);
        QCOMPARE(d->lblMaxDbCrAmt->text(), limit);
        QCOMPARE(d->txtTDS->isEnabled(), tds);
        QCOMPARE(d->txtTDS->text(), tds ? QStringLiteral("0") : QStringLiteral("Not Applicable"));
        QVERIFY(!d->txtAmt->isEnabled());
        QCOMPARE(d->cmdModify->text(), QStringLiteral("&Save"));
        QVERIFY(d->cmdModify->isEnabled());
        // The total follows the typing, "Not Applicable" counting 0.
        d->txtCredDebAmt->setFocus();
        QTest::keyClicks(d->txtCredDebAmt, QStringLiteral("12.5"));
        if (tds)
            QTest::keyClicks(d->txtTDS, QStringLiteral("2"));
        QCOMPARE(d->txtAmt->text(), tds ? QStringLiteral("14.5") : QStringLiteral("12.5"));
        // F1: the area's page.
        QVERIFY(QDir().mkpath(ProgramFolder::help()));
        QFile page(ProgramFolder::help() + u'/' + help);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>note</body></html>");
        page.close();
        QTest::keyClick(d->txtRem, Qt::Key_F1);
        QVERIFY(HelpWindow::current());
        QCOMPARE(QFileInfo(HelpWindow::current()->pagePath()).fileName(), help);
        delete HelpWindow::current();
    }

    void aNoteOnEveryRowOfTheInvoice()
    {
        auto d = note("MFG", 2);
        QVERIFY(save(*d, "1500", {}, "  rate difference "));
        QCOMPARE(f->rows("SELECT DcInvId || '|' || COALESCE(Debit, 'n') || '|' || COALESCE(TDS, 'n') || '|' || DebitAmt || '|' || DebitRem || '|' || "
                         "printf('%.1f', Balance) "
                         "FROM DcInv WHERE DcInvId <= 4 ORDER BY DcInvId"),
                 (QStringList{"1|1500.0|0.0|1500.0|rate difference|6500.0", "2|1500.0|0.0|1500.0|rate difference|6500.0",
                              "3|1500.0|0.0|1500.0|rate difference|6500.0", "4|n|n|0.0| |8000.0"}));
        QCOMPARE(d->cmdModify->text(), QStringLiteral("&Modify"));
        QVERIFY(d->isVisible());  // the popup stays open
        QVERIFY(CashFlowLock(f->open(), SalesChallanRows, {1, 2, 3}));
        // Changed to 1,000: worked out from the balance before any note.
        QVERIFY(save(*d, "1000", {}, "rate difference"));
        QCOMPARE(f->scalar("SELECT Balance FROM DcInv WHERE DcInvId = 3").toDouble(), 7000.0);
        // Back to 0 with no remark: no note, the balance as before.
        QVERIFY(save(*d, "0", {}, " "));
        QCOMPARE(d->cmdModify->text(), QStringLiteral("&Save"));
        QCOMPARE(f->rows("SELECT printf('%.1f', Balance) || '|' || DebitRem FROM DcInv WHERE InvNo = '12'"),
                 (QStringList{"8000.0| ", "8000.0| ", "8000.0| "}));
        // An invoice with nothing received is free again once its note is 0.
        f->exec("UPDATE DcInv SET Balance = 10000 WHERE InvNo = '12'");
        d.reset();
        d = note("MFG", 1);
        QVERIFY(save(*d, "250", {}, ""));
        QVERIFY(CashFlowLock(f->open(), SalesChallanRows, {1, 2, 3}));
        QVERIFY(save(*d, "0", {}, ""));
        QVERIFY(!CashFlowLock(f->open(), SalesChallanRows, {1, 2, 3}));
    }

    // A figure the popup refuses is named, and the focus lands in its box: nothing is
    // asked and nothing written. The texts set as a program may set them (the keys
    // let in neither a sign nor a letter).
    void aRefusedFigureIsNamedWithTheFocusInIt_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("tds");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("amount not a number") << "12x" << "0" << "Amount: \"12x\" is not a number." << "txtCredDebAmt";
        QTest::newRow("amount below 0") << "-5" << "0" << "Amount cannot be below 0." << "txtCredDebAmt";
        QTest::newRow("TDS not a number") << "10" << "1..2" << "TDS: \"1..2\" is not a number." << "txtTDS";
        QTest::newRow("TDS below 0") << "10" << "-1" << "TDS cannot be below 0." << "txtTDS";
        QTest::newRow("over the limit") << "4800" << "300" << "The (Amount + TDS) should not exceed Rs. 5000.00"
                                        << "txtCredDebAmt";
    }
    void aRefusedFigureIsNamedWithTheFocusInIt()
    {
        QFETCH(QString, amount);
        QFETCH(QString, tds);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        auto d = note("LAB", 1);
        QApplication::setActiveWindow(d.get());
        d->txtCredDebAmt->setText(amount);
        d->txtTDS->setText(tds);
        d->txtRem->setFocus();
        f->messages.clear();
        test::drive::clickOn(d->cmdModify);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), message);
        QVERIFY(d->focusWidget());
        QCOMPARE(d->focusWidget()->objectName(), focus);
        QCOMPARE(f->count("DcOutgoingInv", "COALESCE(Debit, 0) <> 0"), 0);
    }

    void theLimit()
    {
        auto d = note("LAB", 1);
        d->txtCredDebAmt->setText(QStringLiteral("4800"));
        d->txtTDS->setText(QStringLiteral("300"));
        d->cmdModify_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("The (Amount + TDS) should not exceed Rs. 5000.00"));
        QCOMPARE(d->txtAmt->text(), QStringLiteral("5000"));
        QCOMPARE(d->txtCredDebAmt->text(), QStringLiteral("4800"));
        QCOMPARE(f->scalar("SELECT Balance FROM DcOutgoingInv").toDouble(), 5000.0);
        // The total box was not refreshed: the total is the amount and TDS themselves.
        d->txtAmt->setText(QStringLiteral("1"));
        QVERIFY(save(*d, "4700", "300", ""));
        QCOMPARE(f->rows("SELECT Debit || '|' || TDS || '|' || DebitAmt || '|' || printf('%.1f', Balance) FROM DcOutgoingInv"),
                 QStringList{"4700.0|300.0|5000.0|0.0"});
    }

    void aReceiptPostedMeanwhileIsKept()
    {
        auto d = note("MFG", 1);
        // 7,000 received on every row after the popup opened (limit shown: 8,000).
        f->exec("UPDATE DcInv SET Balance = Balance - 7000 WHERE InvNo = '12'");
        d->txtCredDebAmt->setText(QStringLiteral("1500"));
        f->messages.answer(MsgAnswer::Yes);
        d->cmdModify_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("The (Amount + TDS) should not exceed Rs. 1000.00"));
        QCOMPARE(f->count("DcInv", "Debit IS NOT NULL"), 0);
        QVERIFY(save(*d, "1000", {}, ""));
        QCOMPARE(f->rows("SELECT printf('%.2f', Balance) FROM DcInv WHERE InvNo = '12'"), (QStringList{"0.00", "0.00", "0.00"}));
    }

    // Two workstations on one invoice: the second save would silently replace the
    // first one's note. It is refused, and the popup shows the note as it is now, so
    // a save from there is the user's decision on what he sees.
    void aNoteChangedElsewhereIsRefused()
    {
        auto mine = note("MFG", 1);
        {
            // The other workstation's popup, on the invoice's second row.
            QSqlDatabase other = f->open();
            accounts::InvoiceNote shown;
            QVERIFY(accounts::readInvoiceNote(other, accounts::NoteArea::Mfg, 2, &shown).ok());
            QVERIFY(accounts::saveInvoiceNote(other, shown, parseNumber(QStringLiteral("200")), Decimal(0),
                                              QStringLiteral("other desk"))
                        .ok());
        }
        QVERIFY(!save(*mine, "1500", {}, "mine"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("This note was changed or deleted on another workstation since it was "
                                                        "shown; nothing was saved. It is shown again as it is now."));
        QCOMPARE(f->rows("SELECT Debit || '|' || DebitRem || '|' || printf('%.1f', Balance) FROM DcInv WHERE InvNo = '12'"),
                 (QStringList{"200.0|other desk|7800.0", "200.0|other desk|7800.0", "200.0|other desk|7800.0"}));
        QCOMPARE(mine->txtCredDebAmt->text(), QStringLiteral("200"));
        QCOMPARE(mine->txtRem->text(), QStringLiteral("other desk"));
        QCOMPARE(mine->lblMaxDbCrAmt->text(), QStringLiteral("8000"));
        QCOMPARE(mine->cmdModify->text(), QStringLiteral("&Modify"));
        // Saved again from what it now shows: accepted.
        QVERIFY(save(*mine, "1500", {}, "mine"));
        QCOMPARE(f->scalar("SELECT Balance FROM DcInv WHERE DcInvId = 3").toDouble(), 6500.0);
    }

    // Another workstation's Modify of the invoice adds a challan to it while this one
    // asks to save the note: refused with nothing written (the note would land on the
    // first row alone), and the popup shows the invoice as it now stands, the typed
    // note kept; saved again, the note is on both rows.
    void anInvoiceModifiedElsewhereIsShownAgain()
    {
        using namespace test::drive;
        f->insert("DcInv", {{"DcInvId", 6}, {"CustId", Customers::Acme}, {"InvNo", "20"}, {"InvDateT", InvDate},
                            {"TotVal", 5000}, {"Balance", 5000}, {"DebitAmt", 0}, {"DebitRem", " "}});
        f->insert("DcInv", {{"DcInvId", 7}, {"CustId", Customers::Acme}, {"DcNo", "DC7"}});
        auto d = note("MFG", 6);
        QCOMPARE(d->lblMaxDbCrAmt->text(), QStringLiteral("5000"));
        QVERIFY(focusOn(d->txtCredDebAmt));
        pressHere(Qt::Key_End);
        pressHere(Qt::Key_Backspace);  // the 0 shown
        typeHere(QStringLiteral("300"));
        pressHere(Qt::Key_Return);
        typeHere(QStringLiteral("rate difference"));
        QSqlDatabase other = f->open();
        {
            test::WhileAsking elsewhere(f->messages, [&] {
                QSqlQuery q(other);
                QVERIFY(q.exec(QStringLiteral("UPDATE DcInv SET InvNo = '20', InvDateT = '%1', TotVal = 7000, Balance = 7000, "
                                              "DebitAmt = 0, DebitRem = ' ' WHERE DcInvId IN (6, 7)")
                                   .arg(InvDate)));
            });
            clickAnsweringYes(*f, d->cmdModify);
            QVERIFY(elsewhere.acted());
        }
        QCOMPARE(f->messages.shown().size(), 2);
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Are you sure to Modify?"));
        QCOMPARE(f->messages.lastText(), accounts::NoteInvoiceChangedText);
        QCOMPARE(f->count("DcInv", "COALESCE(Debit, 0) <> 0"), 0);
        QCOMPARE(d->lblMaxDbCrAmt->text(), QStringLiteral("7000"));
        QCOMPARE(d->lblInvNo->text(), QStringLiteral("Towards Inv. No. : 20"));
        QCOMPARE(d->txtCredDebAmt->text(), QStringLiteral("300"));
        QCOMPARE(d->txtAmt->text(), QStringLiteral("300"));
        QCOMPARE(d->txtRem->text(), QStringLiteral("rate difference"));
        clickAnsweringYes(*f, d->cmdModify);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified"));
        QCOMPARE(f->rows("SELECT DcInvId || '|' || Debit || '|' || DebitRem || '|' || printf('%.1f', Balance) FROM DcInv "
                         "WHERE DcInvId IN (6, 7) ORDER BY DcInvId"),
                 (QStringList{"6|300.0|rate difference|6700.0", "7|300.0|rate difference|6700.0"}));
    }

    // A note that cannot be written is logged at the program's own clock, as every
    // error of the program is.
    void aFailedWriteIsLoggedAtTheProgramsTime()
    {
        auto d = note("MFG", 1);
        f->exec("CREATE TRIGGER NoNote BEFORE UPDATE ON DcInv BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QVERIFY(!save(*d, "100", {}, ""));
        QVERIFY(f->messages.lastText().startsWith(QStringLiteral("The note was not saved.")));
        QCOMPARE(f->rows("SELECT ErrTime FROM errlog"), QStringList{Clock::now().toString("yyyy-MM-dd HH:mm:ss")});
    }

    void onlyThisVendorsInvoice()
    {
        auto d = note("PURCH", 1);
        QVERIFY(save(*d, "500", {}, "short supply"));
        QCOMPARE(f->rows("SELECT PurchId || '|' || COALESCE(Credit, 'n') || '|' || CreditAmt || '|' || printf('%.1f', Balance) FROM Purchase "
                         "ORDER BY PurchId"),
                 (QStringList{"1|500.0|500.0|2500.0", "2|n|0.0|3000.0"}));
    }

    void rightsAndCaptions()
    {
        auto d = note("SC", 1, 3);
        QVERIFY(d->cmdModify->isEnabled());
        QVERIFY(save(*d, "0", "0", "to be settled"));  // a remark alone is a note
        QCOMPARE(d->cmdModify->text(), QStringLiteral("&Modify"));
        QVERIFY(!d->cmdModify->isEnabled());
        d.reset();
        d = note("SC", 1, 3);
        QCOMPARE(d->cmdModify->text(), QStringLiteral("&Modify"));
        QVERIFY(!d->cmdModify->isEnabled());
        // The handler refuses without the right, whatever the button says.
        d->cmdModify->setEnabled(true);
        d->txtCredDebAmt->setText(QStringLiteral("10"));
        d->cmdModify_Click();
        QCOMPARE(f->scalar("SELECT CreditRem FROM DcSubConIncoming").toString(), QStringLiteral("to be settled"));
        QCOMPARE(f->scalar("SELECT COALESCE(Credit, 0) FROM DcSubConIncoming").toDouble(), 0.0);
        d.reset();
        d = note("SC", 1, 1);
        QVERIFY(!d->cmdModify->isEnabled());
        d.reset();
        d = note("SC", 1, 7);
        QVERIFY(d->cmdModify->isEnabled());
    }

    void aRowWithoutInvoiceIsRefused()
    {
        auto d = note("MFG", 5);
        QCOMPARE(f->messages.lastText(), QStringLiteral("This document carries no invoice; no note can be written on it."));
        QVERIFY(!d->cmdModify->isEnabled());
        QCOMPARE(d->lblInvNo->text(), QStringLiteral("Towards INV. NO."));  // its caption, with no invoice to name
        d->cmdModify_Click();
        QCOMPARE(f->count("DcInv", "Debit IS NOT NULL"), 0);
    }

    void theOpenersHandOverTheirRow()
    {
        // The sales invoice's number box was edited (or emptied): the note goes by the rows handed over.
        for (const QString& box : {QStringLiteral("13"), QString()}) {
            SalesInvoice sales;
            sales.ids = {2, 1, 3};
            sales.box = box;
            int shown = 0;
            whileModal([&](frmDbCrNote& d) {
                shown = d.lblId->text().toInt();
                save(d, "100", {}, "");
            });
            handover::debitNoteOpener()(QStringLiteral("MFG"), sales, caller.get());
            QCOMPARE(shown, 2);
            QCOMPARE(f->rows("SELECT DcInvId FROM DcInv WHERE Debit = 100 ORDER BY DcInvId"), (QStringList{"1", "2", "3"}));
        }
        LabourInvoice labour;
        labour.dcId = 1;
        QString heading;
        whileModal([&](frmDbCrNote& d) { heading = d.lblHeadShd->text() + u'|' + d.lblId->text(); });
        handover::labourDebitNoteOpener()(labour, caller.get());
        QCOMPARE(heading, QStringLiteral("Debit Note|1"));
        PurchaseInvoice purchase;
        purchase.purchId = 2;
        whileModal([&](frmDbCrNote& d) {
            heading = d.lblHeadShd->text() + u'|' + d.lblId->text();
            save(d, "10", {}, "");
        });
        handover::purchaseCreditNoteOpener()(purchase, caller.get());
        QCOMPARE(heading, QStringLiteral("Credit Note|2"));
        QCOMPARE(f->rows("SELECT PurchId FROM Purchase WHERE Credit = 10"), QStringList{"2"});
        // The sub-contractor's invoice: by the row shown, never another sub-contractor's
        // invoice of the same number.
        f->insert("DcSubConIncoming", {{"DcId", 2}, {"SuppId", Suppliers::HeatTreat}, {"InvNo", "S-9"}, {"InvDateT", InvDate},
                                       {"TotVal", 700}, {"Balance", 700}});
        SubConInvoice subcon;
        subcon.dcId = 1;
        whileModal([&](frmDbCrNote& d) {
            heading = d.lblHeadShd->text() + u'|' + d.lblId->text() + u'|' + d.lblInvNo->text();
            save(d, "25", "5", "short");
        });
        handover::subConCreditNoteOpener()(subcon, caller.get());
        QCOMPARE(heading, QStringLiteral("Credit Note|1|Towards Inv. No. : S-9"));
        QCOMPARE(f->rows("SELECT DcId, Credit, TDS, Balance FROM DcSubConIncoming WHERE Credit IS NOT NULL AND Credit <> 0"),
                 QStringList{"1|25|5|1970"});
    }

    void screenshot()
    {
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuMfgInvoice"), QStringLiteral("frmDbCrNote_invoice.png"),
                                             [this](QWidget* screen) {
                                                 auto d = note("LAB", 1);
                                                 d->move(screen->mapToGlobal(QPoint(240, 160)));
                                                 QVERIFY(d->grab().save(QCoreApplication::applicationDirPath()
                                                                        + QStringLiteral("/../screenshots/frmDbCrNote.png")));
                                             }));
    }
};

QTEST_MAIN(TstFrmDbCrNote)
#include "tst_frmdbcrnote.moc"
