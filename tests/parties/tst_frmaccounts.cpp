// Bank accounts, currencies and cost centres.
#include "core/platform/platform.h"
#include "masters/parties/screens/frmbanks.h"
#include "masters/parties/screens/frmcostcenter.h"
#include "masters/parties/screens/frmcurrency.h"
#include "mastersfixture.h"
#include "fixtureend.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

// Drives the bank, currency and cost centre screens as a clerk would, then compares the messages
// shown and the rows stored. Each test, and each data row of a test, gets its own fixture from
// init, so a record saved in one cannot affect another. The usual path is to open the screen, type
// into its boxes, queue the Yes for the confirmation, call the button's handler and read the table
// back through the fixture. The answer has to be queued first, because the question is asked
// inside the handler call.
class tst_FrmAccounts : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    // Sends real key events, so the box's own input filtering applies to each character, which
    // setText would bypass. The old content is selected and deleted first; an empty text therefore
    // just clears the box.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    static void showKey(MasterScreen& w, int key) { showListed(w, key, "not listed"); }

private slots:
    void init() { f = std::make_unique<MastersFixture>(); }
    // Qt Test calls this after every test function and data row, including failed ones, so the
    // fixture is closed before init builds the next.
    void cleanup() { test::endFixture(f); }

    // ---- banks ---------------------------------------------------------------------------

    void bankAmounts()
    {
        auto w = f->openScreen<frmBanks>("mnuBank");
        QCOMPARE(w->txtBankName->text(), QStringLiteral("State Bank A/c 1234"));
        QCOMPARE(w->txtOpBal->text(), QStringLiteral("10000.00"));
        QCOMPARE(w->txtCreditLimit->text(), QStringLiteral("50000.00"));
        QVERIFY(w->optCredit->isChecked());
        // The second account is a debit one with paise, so this step shows that both the option
        // buttons and the amount follow the record.
        w->cmdMoveNext_Click();
        QVERIFY(w->optDebit->isChecked());
        QCOMPARE(w->txtOpBal->text(), QStringLiteral("2500.50"));

        // a minus sign, letters and a second point cannot be typed
        QVERIFY(w->cmdNew_Click());
        // The record just left had Debit checked, so Credit here shows that New resets the choice
        // instead of keeping it.
        QVERIFY(w->optCredit->isChecked());
        // Key by key: the minus is dropped, 1 and 2 are taken, a is dropped, the point and 5 are
        // taken, the second point is dropped and 3 is taken, leaving 12.53.
        type(w->txtOpBal, QStringLiteral("-12a.5.3"));
        QCOMPARE(w->txtOpBal->text(), QStringLiteral("12.53"));
        // a pasted amount is read whole
        w->txtOpBal->setText(QStringLiteral("1,000"));
        type(w->txtBankName, QStringLiteral("Indian Bank A/c 9"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.shown().at(0).text, QStringLiteral("Are You Sure To Save Your Editing?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Stored Successfully......"));
        // The new account follows banks 1 and 2, so it is 3. The comma was read as a thousands
        // separator, giving 1000.0 and not 1; the credit limit was never typed and is stored as
        // 0.0; Credit is stored as IsDebit 0.
        QCOMPARE(f->scalar(QStringLiteral("SELECT BankOPBal || '|' || CreditLimit || '|' || IsDebit FROM Banks WHERE BankId = 3")).toString(),
                 QStringLiteral("1000.0|0.0|0"));

        // another account's name in other capitals is refused
        showKey(*w, Banks::Canara);
        type(w->txtBankName, QStringLiteral("STATE BANK a/c 1234"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Bank Name Already Exists "));
        QCOMPARE(f->scalar(QStringLiteral("SELECT BankName FROM Banks WHERE BankId = 2")).toString(), QStringLiteral("Canara Bank A/c 5678"));
    }

    void bankDeletionChecks_data()
    {
        QTest::addColumn<QString>("used");
        QTest::newRow("a voucher line") << "FundTrans";
        QTest::newRow("the bank book") << "BankTrans";
        QTest::newRow("nowhere") << "";
    }
    // Each row stores a record naming State Bank in one table before the screen opens, and expects
    // the account to survive; with no table named, the account must go.
    void bankDeletionChecks()
    {
        QFETCH(QString, used);
        if (used == QLatin1String("FundTrans"))
            f->addLedgerLine(true, 5, QStringLiteral("Landlord"), Banks::StateBank);
        else if (used == QLatin1String("BankTrans"))
            f->insert(used, {{QStringLiteral("TransId"), 1}, {QStringLiteral("IsHiddenTrans"), 0}, {QStringLiteral("BankId"), Banks::StateBank}});
        // The screen opens on State Bank, bank 1, so Delete acts on it without a record being
        // picked first.
        auto w = f->openScreen<frmBanks>("mnuBank");
        f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdDelete_Click(), used.isEmpty());
        QCOMPARE(f->count(QStringLiteral("Banks"), QStringLiteral("BankId = 1")), used.isEmpty() ? 0 : 1);
        QCOMPARE(f->messages.lastText(), used.isEmpty() ? QStringLiteral("Records Deleted.")
                                                        : QStringLiteral("Since, Some Transaction has been made in this Bank"));
    }

    // ---- currencies ------------------------------------------------------------------------

    void currencies()
    {
        auto w = f->openScreen<frmCurrency>("mnuCurrency");
        QCOMPARE(w->txtCurrName->text(), QStringLiteral("Euro"));  // the highest id
        QVERIFY(w->cmdNew_Click());
        type(w->txtCurrName, QStringLiteral("Pound"));
        // No answer is queued for this attempt, as it is refused for the missing part name. The
        // typed name stays in its box, so adding the part name alone completes the entry.
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter the CurrencyPartName....."));
        type(w->txtCurrSub, QStringLiteral("Pence"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved"));
        // The symbol was never entered and is stored as a single space, hence the blank after the
        // bar.
        QCOMPARE(f->scalar(QStringLiteral("SELECT CurrSub || '|' || Symbol FROM CurrencyType WHERE CurrName = 'Pound'")).toString(),
                 QStringLiteral("Pence| "));
        // another currency's name in other capitals is refused, and said so
        type(w->txtCurrName, QStringLiteral("us DOLLAR"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
        // the home currency may be renamed
        showKey(*w, Currencies::Rupees);
        type(w->txtCurrName, QStringLiteral("Indian Rupees"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified"));
    }

    // The home currency is refused deletion although the test above lets it be renamed. Key 4 is
    // the Yen that the test adds itself, which has no rates.
    void currencyDeletionChecks_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("home currency") << int(Currencies::Rupees) << false;
        QTest::newRow("has rates") << int(Currencies::Dollar) << false;
        QTest::newRow("no rates") << 4 << true;
    }
    void currencyDeletionChecks()
    {
        QFETCH(int, key);
        QFETCH(bool, deleted);
        // Added before the screen opens, so that the list it loads already holds the Yen; it is
        // there for every row, whichever currency is deleted.
        f->insert(QStringLiteral("CurrencyType"), {{QStringLiteral("CurrId"), 4}, {QStringLiteral("CurrName"), QStringLiteral("Yen")},
                                                   {QStringLiteral("CurrSub"), QStringLiteral("Sen")}, {QStringLiteral("Symbol"), QStringLiteral(" ")}});
        auto w = f->openScreen<frmCurrency>("mnuCurrency");
        // The screen opens on the highest id, now the Yen, so the currency under test has to be
        // selected.
        showKey(*w, key);
        f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdDelete_Click(), deleted);
        // The question comes first even when the deletion is then refused, so every row needs its
        // Yes.
        QCOMPARE(f->messages.shown().at(0).text, QStringLiteral("Are You sure to Delete this Record ?"));
        QCOMPARE(f->messages.lastText(), deleted ? QStringLiteral("Record Deleted") : QStringLiteral("You cannote Delete this Record!!!"));
        QCOMPARE(f->count(QStringLiteral("CurrencyType"), QStringLiteral("CurrId = ?"), {key}), deleted ? 0 : 1);
    }

    // ---- cost centres ---------------------------------------------------------------------

    void costCentres()
    {
        auto w = f->openScreen<frmCostCenter>("mnuCostCntr");
        QVERIFY(w->chkIsClosed->isVisible());
        QVERIFY(!w->chkIsClosed->isChecked());
        QVERIFY(w->cmdNew_Click());
        QVERIFY(!w->chkIsClosed->isVisible());  // a cost centre is created open
        // A lone blank counts as no name.
        type(w->txtCostCntrName, QStringLiteral(" "));
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter the CostCenter Name....."));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Information);
        type(w->txtCostCntrName, QStringLiteral("Tool Room"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Stored ."));
        QVERIFY(w->chkIsClosed->isVisible());
        // The description was left alone and is stored as one space. The creation date is the test
        // clock's day with the time set to midnight.
        QCOMPARE(f->scalar(QStringLiteral("SELECT Descr || '|' || IsClosed || '|' || CreatedDate FROM CostCenter WHERE Id = 3")).toString(),
                 QStringLiteral(" |0|2026-06-15 00:00:00"));

        // closed by modifying it, a day later; its creation date stays
        Clock::set(QDateTime(QDate(2026, 6, 16), QTime(9, 0)));
        // The clock now stands at 16 June, so a Modify that rewrote the creation date would show
        // up as 2026-06-16 below.
        w->chkIsClosed->setChecked(true);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar(QStringLiteral("SELECT IsClosed || '|' || CreatedDate FROM CostCenter WHERE Id = 3")).toString(),
                 QStringLiteral("1|2026-06-15 00:00:00"));
        QCOMPARE(w->lstNames->count(), 3);  // closed ones stay listed here
    }

    // The refusal names the screen, not the table: a row in DcInv is reported as 'DC - Sales'.
    void costCentreDeletionChecks_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("named by a goods received note")
            << "Purchase" << "This record cannot be deleted, Since this CostCenter is being used in 'Purchase' Screen !!!";
        QTest::newRow("named by a sales challan")
            << "DcInv" << "This record cannot be deleted, Since this CostCenter is being used in 'DC - Sales' Screen !!!";
        QTest::newRow("named by none") << "" << "";
    }
    void costCentreDeletionChecks()
    {
        QFETCH(QString, table);
        QFETCH(QString, refusal);
        // The two tables differ in their key column, DcInvId or PurchId, but both name the cost
        // centre in CostCntrId.
        if (!table.isEmpty())
            f->insert(table, {{table == QLatin1String("DcInv") ? QStringLiteral("DcInvId") : QStringLiteral("PurchId"), 1},
                              {QStringLiteral("CostCntrId"), CostCentres::General}});
        auto w = f->openScreen<frmCostCenter>("mnuCostCntr");
        f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdDelete_Click(), table.isEmpty());
        QCOMPARE(f->messages.lastText(),
                 !table.isEmpty() ? refusal                                 : QStringLiteral("Records Deleted ."));
    }
};

// Supplies main with an application object for the widgets. The moc include after it is needed
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_FrmAccounts)
#include "tst_frmaccounts.moc"
