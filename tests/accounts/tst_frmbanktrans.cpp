// The bank transactions screen: its checks, deposits, withdrawals and transfers as
// stored, Modify and Delete on the record's own rows only (never the mirrors),
// browsing, the proposal at New, the bank lists and the position renewed on
// activation, a refused save that keeps what the user chose, and a bank deleted at
// another workstation while Save asks.
#include "accounts/banktrans.h"
#include "accounts/screens/frmbanktrans.h"
#include "accounts/screens/frmpayments.h"
#include "accounts/voucher.h"
#include "accountsdata.h"

#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/platform/rights.h"
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/optionaldateedit.h"
#include "fixtureend.h"
#include "masters/parties/accountmasters.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;
using velto::test::accountsdata::refusalRow;

namespace {

// Each row comes back as one text to compare whole. In SQL, joining a NULL with || makes the
// entire text NULL, so nullable columns go through COALESCE and read 'n', which also keeps NULL
// apart from a stored blank. Sorting by IsHiddenTrans within TransId puts the two rows of a
// transfer in a fixed order.
const char* BankRows = "SELECT TransId || '|' || IsHiddenTrans || '|' || Id || '|' || BankId || '|' || COALESCE(DeptAmt, 'n') || '|' || "
                       "DrawAmt || '|' || COALESCE(CHNo, 'n') || '|' || COALESCE(CHDate, 'n') || '|' || COALESCE(Descr, 'n') "
                       "FROM BankTrans ORDER BY TransId, IsHiddenTrans";

// Writes the kind of row a voucher leaves in the bank book. A non-zero Id marks it; records saved
// from the screen carry Id 0. DeptAmt, the cheque columns and Descr are left out, so BankRows
// shows them as 'n'.
void mirror(MastersFixture& f, int transId, int voucherId)
{
    f.insert("BankTrans", {{"TransId", transId}, {"IsHiddenTrans", 0}, {"Id", voucherId}, {"BankId", Banks::StateBank},
                           {"DrawAmt", 300}, {"DateT", "2026-06-01 00:00:00"}});
}

// The bank list's entry of that bank.
int entry(QComboBox* box, int bankId)
{
    // findData gives -1 for an id the list does not hold, and setCurrentIndex(-1) leaves nothing
    // chosen. The checks rely on this: bank 0 in their data means "no bank selected".
    return box->findData(bankId);
}

// Flattens the cash panel to "name=amount" parts joined by semicolons, so that one comparison
// covers names, amounts and order. The amount is taken from column 1, except in the "Cash Balance"
// row, where it stands in column 2.
QString cashGrid(FlexGrid* g)
{
    QStringList rows;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        rows << g->TextMatrix(r, 0) + u'=' + g->TextMatrix(r, g->TextMatrix(r, 0) == QLatin1String("Cash Balance") ? 2 : 1);
    return rows.join(u';');
}

// Messages that take the main window's activation away while they are shown, as a
// real message box does.
class DeactivatingMessages : public ScriptedMessages {
public:
    // While this is null no event is sent and the object behaves as plain ScriptedMessages.
    QWidget* screen = nullptr;
    // sendEvent delivers at once, so the screen has already handled its deactivation before the
    // scripted answer is returned.
    MsgAnswer show(const Message& m) override
    {
        if (screen) {
            QEvent deactivate(QEvent::WindowDeactivate);
            QCoreApplication::sendEvent(screen, &deactivate);
        }
        return ScriptedMessages::show(m);
    }
};

// Sends the event straight to the widget, so the tests need no real window switch. Delivery is
// synchronous: whatever the handler renews can be checked on the next line, and the event may live
// on the stack.
void activate(QWidget* w)
{
    QEvent e(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

class TstFrmBankTrans : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    // The caller owns the screen. A local one is destroyed when the test function returns, which
    // is before cleanup() ends the fixture it works on. The default of 12 is the value for which
    // rights() expects New, Modify and Delete all enabled.
    std::unique_ptr<frmBankTrans> open(int rights = 12) { return f->openScreen<frmBankTrans>(QStringLiteral("mnuBankTrans"), rights); }

    // A new record typed in: "deposit", "withdraw" or "transfer".
    void fill(frmBankTrans& w, const QString& kind, int bank, const QString& amount, int toBank = 0)
    {
        // New goes first so that each call starts a fresh record, even when a saved one is on the
        // screen; three calls with a save after each give three numbers.
        w.cmdNew_Click();
        if (kind == QLatin1String("transfer")) {
            // click() rather than setChecked() sends the clicked signal as a user's click does, so
            // a handler that listens for it runs before the fields are filled.
            w.optBankTrans->click();
            w.cmbFrom->setCurrentIndex(entry(w.cmbFrom, bank));
            w.cmbTo->setCurrentIndex(entry(w.cmbTo, toBank));
            w.txtTransAmount->setText(amount);
            // The blanks at both ends are deliberate. The leading ones are dropped on saving while
            // the trailing one is stored, and the screen then shows the text without either.
            w.txtTransDesc->setText(QStringLiteral("  to the other bank "));
        } else {
            (kind == QLatin1String("deposit") ? w.optDeposit : w.optWithDraw)->click();
            w.cmbBank->setCurrentIndex(entry(w.cmbBank, bank));
            w.txtAmount->setText(amount);
            w.txtDesc->setText(QStringLiteral("counter"));
        }
    }

    // The answer has to be queued before the click, because the question is asked inside
    // cmdSave_Click. A failed check returns from this helper alone: the calling test runs on,
    // already marked as failed.
    void save(frmBankTrans& w)
    {
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w.cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved Successfully..."));
    }

private slots:
    // Qt Test calls init() and cleanup() around each test function and around each data row, so
    // every row starts with its own fixture and numbers its records from the beginning.
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    void emptyBookStartsNew_data()
    {
        QTest::addColumn<bool>("mirrors");
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<int>("value");  // the user's rights value
        QTest::newRow("no rows") << false << "1" << 12;
        // The mirrors have the numbers 3 and 7. They are not browsed, but their numbers are taken,
        // so the proposal is 7 + 1 = 8.
        QTest::newRow("only voucher mirrors") << true << "8" << 12;
        QTest::newRow("no rows, a user who may only view") << false << "1" << 1;
    }
    // A user who may only view sees the proposal with every command off, Save too.
    void emptyBookStartsNew()
    {
        QFETCH(bool, mirrors);
        QFETCH(QString, proposal);
        QFETCH(int, value);
        if (mirrors) {
            mirror(*f, 3, 1);
            mirror(*f, 7, 2);
        }
        auto w = open(value);
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
        QVERIFY(w->browseList().isEmpty());
        QCOMPARE(w->lblTransId->text(), proposal);
        QVERIFY(w->optDeposit->isChecked());
        QVERIFY(w->frame_Dept_WithDrawl->isVisible());
        QVERIFY(!w->frameBankTransfer->isVisible());
        QCOMPARE(w->frame_Dept_WithDrawl->title(), QStringLiteral("Deposit"));
        QCOMPARE(w->DTPTransDate->date(), QDate(2026, 6, 15));
        // Save follows the rights value: on for 12, off for 1. The other three commands are off in
        // both cases, as the screen already stands on a new record and no stored one is shown.
        QCOMPARE(w->cmdSave->isEnabled(), value >= rights::ViewNew);
        QVERIFY(!w->cmdNew->isEnabled() && !w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());
        for (QComboBox* c : {w->cmbBank, w->cmbFrom, w->cmbTo}) {
            QCOMPARE(c->count(), 2);
            QCOMPARE(c->currentIndex(), -1);  // two banks: none chosen by itself
        }
        // The printer on a new record.
        w->cmdPrint_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("First save your record"));
    }

    void oneBankIsChosenByItself()
    {
        // The bank has to go before the screen opens, so that the lists are first filled with a
        // single entry. The choice must also survive the switch to a transfer below.
        f->exec("DELETE FROM Banks WHERE BankId = ?", {Banks::Canara});
        auto w = open();
        for (QComboBox* c : {w->cmbBank, w->cmbFrom, w->cmbTo}) {
            QCOMPARE(c->count(), 1);
            QCOMPARE(c->currentIndex(), 0);
        }
        w->optBankTrans->click();
        QCOMPARE(w->cmbFrom->currentIndex(), 0);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // kind|bank or from|to|amount|cheque no|cheque date
        QTest::newRow("no bank") << "deposit|0||100||" << "Please Select a Bank" << "cmbBank";
        QTest::newRow("no amount") << "withdraw|1||||" << "Please Enter the Amount" << "txtAmount";
        // 0.004 is above zero but comes to 0.00 in rupees and paise, so it is refused like an
        // empty amount.
        QTest::newRow("amount of less than a paisa") << "deposit|1||0.004||" << "Please Enter the Amount" << "txtAmount";
        QTest::newRow("no from bank") << "transfer|0|2|100||" << "Please Select a \"From Bank\" " << "cmbFrom";
        QTest::newRow("no to bank") << "transfer|1|0|100||" << "Please Select a \"To Bank\" " << "cmbTo";
        QTest::newRow("same banks") << "transfer|1|1|100||"
                                    << " 'From Bank' and 'To Bank' are Same...\nIt should  be different" << "cmbFrom";
        // A lone decimal point is text without a figure; it counts as no amount rather than as a
        // different error.
        QTest::newRow("transfer without amount") << "transfer|1|2|.||" << "Please Enter the Amount" << "txtTransAmount";
        // Banks and amount are valid in the two cheque rows, so the refusal can come from the
        // cheque check alone.
        QTest::newRow("cheque date without number") << "transfer|1|2|100||2026-06-20" << "Please enter the cheque number..."
                                                    << "txtChNo";
        // The focus goes to the number box here too, although it is the date that is missing.
        QTest::newRow("cheque number without date") << "transfer|1|2|100|55|" << "Please enter the cheque Date..." << "txtChNo";
    }
    void checksInOrder()
    {
        // The setup text splits into six parts. "transfer|1|2|100|55|" gives kind, from bank 1, to
        // bank 2, amount 100, cheque number 55 and an empty date. For a deposit or withdrawal the
        // third part is empty and toInt() makes it 0.
        const auto [s, message, focus] = refusalRow();
        auto w = open();
        // QApplication::focusWidget() is null unless a window of the application is active, and
        // the focus check below would then dereference a null pointer.
        QApplication::setActiveWindow(w.get());
        fill(*w, s[0], s[1].toInt(), s[3], s[2].toInt());
        w->txtChNo->setText(s[4]);
        // An empty text parses to an invalid QDate, which leaves the cheque date unset; the
        // "cheque number without date" row depends on that.
        w->DTPCHDate->setDateOrNull(QDate::fromString(s[5], Qt::ISODate));
        // Opening on an empty book has already shown "No Records to Display...". Without clearing
        // it, the count of one message below would fail. That count also shows that a refused
        // record never gets as far as the question.
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(f->count("BankTrans"), 0);
    }

    void transferStoredTwiceShownOnceThenModifiedAndDeleted()
    {
        // The mirror takes number 1, so the transfer gets number 2. It stays in the table
        // throughout, to show that Modify and Delete leave a voucher's row alone.
        mirror(*f, 1, 4);
        auto w = open();
        fill(*w, "transfer", Banks::StateBank, "5000", Banks::Canara);
        w->txtChNo->setText(QStringLiteral(" 7781 "));
        w->DTPCHDate->setDateOrNull(QDate(2026, 6, 14));
        save(*w);
        // One transfer makes two rows under one number: the paying bank's row with 5000 in
        // DrawAmt, and the receiving bank's with 5000 in DeptAmt and IsHiddenTrans 1. Browsing
        // lists the number once.
        QCOMPARE(f->rows(BankRows),
                 (QStringList{"1|0|4|1|n|300.0|n|n|n", "2|0|0|1|0.0|5000.0|7781 |2026-06-14 00:00:00|to the other bank ",
                              "2|1|0|2|5000.0|0.0|7781 |2026-06-14 00:00:00|to the other bank "}));
        QCOMPARE(w->browseList(), QList<int>{2});
        QVERIFY(w->optBankTrans->isChecked());
        QVERIFY(w->frameBankTransfer->isVisible());
        QCOMPARE(w->cmbFrom->currentData().toInt(), int(Banks::StateBank));
        QCOMPARE(w->cmbTo->currentData().toInt(), int(Banks::Canara));
        QCOMPARE(w->txtTransAmount->text(), QStringLiteral("5000.00"));
        QCOMPARE(w->txtChNo->text(), QStringLiteral("7781"));
        QCOMPARE(w->DTPCHDate->dateOrNull(), QDate(2026, 6, 14));
        QCOMPARE(w->txtTransDesc->text(), QStringLiteral("to the other bank"));
        // The transfer leaves cash; the banks move.
        QCOMPARE(cashGrid(w->msfCash), QStringLiteral("State Bank A/c 1234=5000.00 Cr;Canara Bank A/c 5678=2499.50 Cr;Cash Balance=0.00 Cr."));

        // Modify into a deposit: one row under the same number.
        w->optDeposit->click();
        QVERIFY(w->frame_Dept_WithDrawl->isVisible());
        w->cmbBank->setCurrentIndex(entry(w->cmbBank, Banks::Canara));
        w->txtAmount->setText(QStringLiteral("1250.5"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved Successfully..."));
        // The hidden second row is gone and the remaining one has moved to the other bank. The
        // cheque number and date are NULL again, and the transfer's description is not carried
        // over: a single blank is stored.
        QCOMPARE(f->rows(BankRows), (QStringList{"1|0|4|1|n|300.0|n|n|n", "2|0|0|2|1250.5|0.0|n|n| "}));
        QVERIFY(w->optDeposit->isChecked());
        QCOMPARE(w->txtAmount->text(), QStringLiteral("1250.50"));

        // Back into a transfer, then deleted: the mirror stays.
        w->optBankTrans->click();
        w->cmbFrom->setCurrentIndex(entry(w->cmbFrom, Banks::Canara));
        w->cmbTo->setCurrentIndex(entry(w->cmbTo, Banks::StateBank));
        w->txtTransAmount->setText(QStringLiteral("10"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->count("BankTrans", "TransId = 2"), 2);
        f->messages.answers({MsgAnswer::Yes});
        QVERIFY(w->cmdDelete_Click());
        // Two messages follow the deletion. The success text comes first, then the notice that
        // nothing is left to browse, so the success text is the last but one.
        QCOMPARE(f->messages.shown().at(f->messages.shown().size() - 2).text, QStringLiteral("Records Deleted Successfully..."));
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
        QCOMPARE(f->rows(BankRows), QStringList{"1|0|4|1|n|300.0|n|n|n"});
        // The deleted number is never proposed again.
        QCOMPARE(w->lblTransId->text(), QStringLiteral("3"));
    }

    void writesOfARecordGoneElsewhere()
    {
        auto w = open();
        fill(*w, "withdraw", Banks::Canara, "100");
        save(*w);
        fill(*w, "deposit", Banks::Canara, "40");
        save(*w);
        QCOMPARE(w->shownTransId(), 2);
        // The row is removed behind the screen's back, which still shows record 2. Modify must
        // then report the loss instead of writing the record anew, hence the count of 1 further
        // down.
        f->exec("DELETE FROM BankTrans WHERE TransId = 2");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.shown().at(f->messages.shown().size() - 1).text, DocOutcome::deletedElsewhereText());
        QCOMPARE(w->shownTransId(), 1);  // the list as it is now
        QCOMPARE(f->count("BankTrans"), 1);
        f->exec("DELETE FROM BankTrans WHERE TransId = 1");
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdDelete_Click());
        // The whole list of messages is searched, not just the last one, since the emptied list
        // may add its own notice after the refusal.
        QVERIFY(!f->messages.contains(QStringLiteral("Records Deleted Successfully...")));
        QVERIFY(f->messages.contains(DocOutcome::deletedElsewhereText()));
    }

    // Whoever writes the bank book: a record without a date is refused and writes nothing.
    void aRecordWithoutADateIsRefused()
    {
        // No screen is involved: the functions that write the book are called directly, so the
        // date rule is shown to hold for any caller and not just for the form.
        QSqlDatabase db = f->open();
        accounts::BankRecord r;
        r.kind = accounts::BankRecord::Kind::Transfer;
        r.bankId = Banks::StateBank;
        r.toBankId = Banks::Canara;
        r.amount = parseNumber(QStringLiteral("500"));
        DocOutcome o = accounts::saveBankRecord(db, &r);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, QStringLiteral("Please enter the transaction date."));
        QCOMPARE(f->count("BankTrans"), 0);
        r.kind = accounts::BankRecord::Kind::Deposit;
        r.date = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
        QVERIFY(accounts::saveBankRecord(db, &r).ok());
        // Taken after a valid save, so the comparison at the end shows that the refused
        // modification left the stored row as it was.
        const QStringList stored = f->rows(BankRows);
        r.date = QDateTime();
        o = accounts::modifyBankRecord(db, r);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, QStringLiteral("Please enter the transaction date."));
        QCOMPARE(f->rows(BankRows), stored);
    }

    void browsingWrapsAndModifyShowsTheLast()
    {
        auto w = open();
        for (const char* a : {"10", "20", "30"}) {
            fill(*w, "deposit", Banks::StateBank, QString::fromLatin1(a));
            save(*w);
        }
        QCOMPARE(w->txtAmount->text(), QStringLiteral("30.00"));
        // From the last of the three records Next goes round to the first (10.00), and Previous
        // from there goes back to the last (30.00).
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtAmount->text(), QStringLiteral("10.00"));
        w->cmdMovePrevious_Click();
        QCOMPARE(w->txtAmount->text(), QStringLiteral("30.00"));
        w->cmdMoveFirst_Click();
        QVERIFY(!w->cmdSave->isEnabled());
        // A shown deposit turned into a withdrawal keeps its bank, amount and description.
        w->optWithDraw->click();
        QCOMPARE(w->frame_Dept_WithDrawl->title(), QStringLiteral("WithDraw"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("10.00"));
        QCOMPARE(w->cmbBank->currentData().toInt(), int(Banks::StateBank));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar("SELECT DrawAmt FROM BankTrans WHERE TransId = 1").toDouble(), 10.0);
        // Record 1 was modified, but the screen moves on to record 3, the last in the list.
        QCOMPARE(w->shownTransId(), 3);
        // Saved records print nothing and say nothing.
        f->messages.clear();
        w->cmdPrint_Click();
        QVERIFY(f->messages.shown().isEmpty());
    }

    void rights()
    {
        // A stored record is needed first: on an empty book Modify and Delete would be off
        // whatever the rights. This screen is closed before the others open.
        auto w0 = open();
        fill(*w0, "deposit", Banks::StateBank, "10");
        save(*w0);
        w0.reset();
        struct Case {
            int rights;
            bool add, modify, remove;
        };
        // The values build up: 1 enables none of the three, 3 adds New, 7 adds Modify and 12 adds
        // Delete. Save is off in each case because the screen opens on a stored record.
        for (const Case& c : {Case{1, false, false, false}, Case{3, true, false, false}, Case{7, true, true, false},
                              Case{12, true, true, true}}) {
            auto w = open(c.rights);
            QCOMPARE(w->cmdNew->isEnabled(), c.add);
            QCOMPARE(w->cmdModify->isEnabled(), c.modify);
            QCOMPARE(w->cmdDelete->isEnabled(), c.remove);
            QVERIFY(!w->cmdSave->isEnabled());
        }
        // The handlers check the rights themselves.
        auto w = open(7);
        // Enabling the button by hand gets past the disabled state, so the refusal has to come
        // from cmdDelete_Click itself. No answer is queued, as no question is expected.
        w->cmdDelete->setEnabled(true);
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->count("BankTrans"), 1);
    }

    void wordsOfTheAmount()
    {
        auto w = open();
        // The words appear and vanish with the focus, and isVisible() is true only when the
        // parents are shown as well, so the screen must be both shown and active.
        w->show();
        QApplication::setActiveWindow(w.get());
        w->txtAmount->setFocus();
        w->txtAmount->setText(QStringLiteral("1250.50"));
        // Rupees and paise are worded separately: 1250.50 gives the words for 1250, " And ", the
        // words for 50 and " Paise ". With 0.75 below there are no rupees, so that part and the "
        // And " drop out.
        QCOMPARE(w->lblWords->text(), clsProd::MoneyToWords(1250) + " And " + clsProd::MoneyToWords(50) + " Paise ");
        QVERIFY(w->lblWords->isVisible());
        w->txtDesc->setFocus();
        QVERIFY(w->lblWords->isHidden());
        // Enter moves on as the keys say.
        w->optBankTrans->click();
        w->cmbFrom->setFocus();
        QTest::keyClick(w->cmbFrom, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmbTo));
        QTest::keyClick(w->cmbTo, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtTransAmount));
        QTest::keyClicks(w->txtTransAmount, QStringLiteral("0.75"));
        QCOMPARE(w->lblWords->text(), clsProd::MoneyToWords(75) + " Paise ");
        QTest::keyClick(w->txtTransAmount, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtChNo));
    }

    void activationRenewsThePanelAndTheLists()
    {
        auto w = open();
        const QString before = cashGrid(w->msfCash);
        // A bank payment saved on the payment screen meanwhile, and a bank added.
        auto pay = f->openScreen<frmPayments>(QStringLiteral("mnuPayments"));
        // Taken before both the voucher and the deposit are saved, so the comparison near the end
        // covers the two of them.
        const QString payPanel = cashGrid(pay->msfCash);
        accounts::Voucher v;
        v.kind = accounts::Kind::Payment;
        v.date = QDateTime(QDate(2026, 6, 10), QTime(0, 0));
        v.head = Expenses::Rent;
        v.party = QStringLiteral("Landlord");
        v.type = accounts::type::Automatic;
        v.way = accounts::Way::Bank;
        v.bankId = Banks::StateBank;
        v.lines = {{parseNumber(QStringLiteral("750")), {}, {}}};
        QVERIFY(accounts::saveVoucher(f->open(), &v).ok());
        f->insert("Banks", {{"BankId", 3}, {"BankName", "Union Bank"}, {"BankOPBal", 0}, {"IsDebit", 0}, {"CreditLimit", 0}});
        // A bank is chosen on the unsaved record so that the -1 after activation shows a real
        // reset and not a list that was never touched.
        w->cmbBank->setCurrentIndex(entry(w->cmbBank, Banks::Canara));
        // Saving the voucher alone changes nothing here; the panel is read again on activation. It
        // then shows 10000 - 750 = 9250.00 for State Bank.
        QCOMPARE(cashGrid(w->msfCash), before);
        activate(w.get());
        QVERIFY(cashGrid(w->msfCash) != before);
        QVERIFY(cashGrid(w->msfCash).contains(QStringLiteral("State Bank A/c 1234=9250.00 Cr")));
        QCOMPARE(w->cmbBank->count(), 3);
        QCOMPARE(w->cmbBank->currentIndex(), -1);  // a new record's banks are chosen again

        // A deposit saved here does not touch the open payment screen's panel.
        fill(*w, "deposit", Banks::Canara, "100");
        save(*w);
        activate(pay.get());
        QCOMPARE(cashGrid(pay->msfCash), payPanel);

        // A shown record keeps its bank over an activation.
        activate(w.get());
        QCOMPARE(w->cmbBank->currentData().toInt(), int(Banks::Canara));
    }

    void refusedSaveKeepsTheChosenBanks()
    {
        auto w = open();
        // Created after the screen is open, so the opening notice does not pass through it. From
        // here on the refusal is read from boxes and not from the fixture's messages.
        DeactivatingMessages boxes;
        boxes.setViolationHandler([](const QString& why) { QFAIL(qPrintable(why)); });
        boxes.screen = w.get();
        w->cmdNew_Click();
        w->optBankTrans->click();
        w->cmbFrom->setCurrentIndex(entry(w->cmbFrom, Banks::StateBank));
        w->cmbTo->setCurrentIndex(entry(w->cmbTo, Banks::Canara));
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(boxes.lastText(), QStringLiteral("Please Enter the Amount"));
        // An activation normally clears the banks of a new record. The one that merely follows the
        // screen's own message box must not, or a refused save would cost the user both choices.
        activate(w.get());  // the main window active again as the box closes
        QCOMPARE(w->cmbFrom->currentData().toInt(), int(Banks::StateBank));
        QCOMPARE(w->cmbTo->currentData().toInt(), int(Banks::Canara));
        // A later activation of its own counts again.
        QCoreApplication::processEvents();
        activate(w.get());
        QCOMPARE(w->cmbFrom->currentIndex(), -1);
    }

    // The bank paid into is deleted at another workstation while Save asks its
    // question: the refusal names it as the list shows it, the lists are read again,
    // its list takes the focus, and the transfer is kept on the screen, nothing stored.
    void bankDeletedWhileAsking()
    {
        auto w = open();
        QApplication::setActiveWindow(w.get());
        fill(*w, "transfer", Banks::StateBank, "5000", Banks::Canara);
        // Read now, because the entry is gone from the list by the time the refusal is compared.
        const QString toBank = w->cmbTo->currentText();
        QSqlDatabase other = f->open();
        {
            // The deletion runs on a second connection while the question is up, after the
            // transfer was filled in but before it is written. The inner block ends the hook
            // before the results are checked.
            test::WhileAsking elsewhere(f->messages, [&] {
                clsProd p;
                p.dbconnection = other;
                const MasterDecl decl = accountmasters::bankDecl();
                QVERIFY(MasterTable(p, decl).remove(Banks::Canara).done());
            });
            f->messages.answer(MsgAnswer::Yes);
            // A real click goes through the button, so the focus found in cmbTo afterwards was put
            // there by the refusal.
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            // Without this check the test could pass over a deletion that never ran. The next one
            // makes sure that no message was shown inside a transaction, where a waiting user
            // would keep it open.
            QVERIFY(elsewhere.acted());
            QCOMPARE(elsewhere.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), QStringLiteral("The bank %1 no longer exists: another workstation may have "
                                                        "deleted it. Nothing was saved.")
                                             .arg(toBank));
        QCOMPARE(QApplication::focusWidget(), w->cmbTo);
        // Still the text as typed; a stored record would be shown as 5000.00.
        QCOMPARE(w->txtTransAmount->text(), QStringLiteral("5000"));
        QCOMPARE(f->count("BankTrans"), 0);
        // The lists are read again: the gone bank is offered no more, the bank paid
        // from stays chosen.
        QCOMPARE(w->cmbTo->findData(int(Banks::Canara)), -1);
        QCOMPARE(w->cmbFrom->currentData().toInt(), int(Banks::StateBank));
    }

    void screenshot()
    {
        auto w = open();
        fill(*w, "transfer", Banks::StateBank, "5000", Banks::Canara);
        save(*w);
        // The screen is closed before the pictures are taken in a main window. The saved transfer
        // stays in the fixture's database, so both pictures have a record behind them.
        w.reset();
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuBankTrans"), QStringLiteral("frmBankTrans.png")));
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuPayments"), QStringLiteral("frmPayments_cash.png")));
    }
};

// The test class is declared in this source file, so the generated moc code has to be included
// after it; without that include the Q_OBJECT class would not link.
QTEST_MAIN(TstFrmBankTrans)
#include "tst_frmbanktrans.moc"
