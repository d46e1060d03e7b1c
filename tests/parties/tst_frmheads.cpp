// The expense and income heads: the built-in heads stay out of sight and out of
// reach, user heads are kept and protected while the cash-flow ledger uses them.
#include "masters/parties/screens/frmexpense.h"
#include "masters/parties/screens/frmincome.h"
#include "mastersfixture.h"
#include "fixtureend.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

// Runs the expense and income screens through browsing, saving and deleting, on a new fixture for
// each test. The tables are prepared before the screen is opened, because opening decides whether
// a head is shown or the screen starts in New. The expected codes follow from the fixture: expense
// codes up to 4 are built in, Rent is 5 and Electricity 6, so the next new expense head gets 7. A
// ledger line points to a head by its code and an expense or income flag together, so one code can
// stand for a head on each side.
class tst_FrmHeads : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    // Sends real key events, so the box's key handling runs as it would for a user; setText would
    // go past it, and builtInNameTakesNoKeys depends on it. Selecting everything first makes the
    // new text replace the old.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

private slots:
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    // Only the user heads are browsed and listed.
    void builtInHeadsHidden()
    {
        auto w = f->openScreen<frmExpense>("mnuExpense");
        QCOMPARE(w->txtExpenseCode->text(), QString::number(Expenses::Rent));
        QCOMPARE(w->lstNames->count(), 2);
        QCOMPARE(w->lblNos->text(), QStringLiteral("2"));
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtExpenseName->text(), QStringLiteral("Electricity"));
        // From the last user head browsing wraps to Rent, passing over the built-in heads.
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtExpenseName->text(), QStringLiteral("Rent"));
        QVERIFY(w->optIndirect->isChecked());

        auto in = f->openScreen<frmIncome>("mnuIncome");
        QCOMPARE(in->txtInName->text(), QStringLiteral("Scrap Sales"));
        QCOMPARE(in->lstNames->count(), 1);
    }

    // With only the built-in heads left, the screen opens in New past them.
    void onlyBuiltInHeads()
    {
        // Leaves codes up to 4, so the screen finds nothing to show and New proposes 5.
        f->exec(QStringLiteral("DELETE FROM Expense WHERE ExpenseCode > 4"));
        auto w = f->openScreen<frmExpense>("mnuExpense");
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display!"));
        QCOMPARE(w->txtExpenseCode->text(), QStringLiteral("5"));
        QVERIFY(w->optDirect->isChecked());
        QCOMPARE(w->lblNos->text(), QStringLiteral("0"));
    }

    // A user head may not take a built-in head's name in any capitals; the income
    // screen keeps an empty description empty, the expense screen a blank.
    void savingHeads()
    {
        auto w = f->openScreen<frmExpense>("mnuExpense");
        QVERIFY(w->cmdNew_Click());
        QCOMPARE(w->txtExpenseCode->text(), QStringLiteral("7"));
        QVERIFY(w->optDirect->isChecked());
        type(w->txtExpenseName, QStringLiteral("SALARY advance"));
        // The question comes before the name check, so an answer is needed even for a save that is
        // refused.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
        // The refusal leaves the screen in New, so only the name is typed again. The quote and the
        // ampersand must be stored as typed.
        type(w->txtExpenseName, QStringLiteral("Owner's Travel & Stay"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Saved!"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT ExpenseDesc || '|' || IsDirect FROM Expense WHERE ExpenseName = ?"),
                           {QStringLiteral("Owner's Travel & Stay")})
                     .toString(),
                 QStringLiteral(" |1"));

        auto in = f->openScreen<frmIncome>("mnuIncome");
        QVERIFY(in->cmdNew_Click());
        type(in->txtInName, QStringLiteral("Interest"));
        in->optIndirect->setChecked(true);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(in->cmdSave_Click());
        QCOMPARE(f->scalar(QStringLiteral("SELECT IncomeDesc || '|' || IsDirect FROM Income WHERE IncomeName = 'Interest'")).toString(),
                 QStringLiteral("|0"));
        // After the save the screen shows the stored head, so Save is off and Modify on.
        QVERIFY(!in->cmdSave->isEnabled() && in->cmdModify->isEnabled());
        in->cmdMoveFirst_Click();
        QCOMPARE(in->txtInDesc->toPlainText(), QString());
    }

    // The deletion checks of each screen in order.
    void deletionChecks_data()
    {
        QTest::addColumn<bool>("expense");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");  // empty: deleted
        QTest::newRow("expense: paid from") << true << "ledger 1 5" << "This record cannot be deleted, Since this Expense Head is being used in 'Payments Screen' !!!";
        // Code 5 on the income side does not hold expense head 5.
        QTest::newRow("expense: income of that code") << true << "ledger 0 5" << "";
        QTest::newRow("expense: the only head") << true << "only" << "Can't Delete this record!!!";
        QTest::newRow("expense: free") << true << "" << "";
        QTest::newRow("income: received into") << false << "ledger 0 3" << "This record cannot be deleted, Since this Expense Heading is being used in 'Receipts Screen' !!!";
        QTest::newRow("income: expense of that code") << false << "ledger 1 3" << "";
    }
    void deletionChecks()
    {
        QFETCH(bool, expense);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        if (setup.startsWith(QLatin1String("ledger"))) {
            const QStringList p = setup.split(QLatin1Char(' '));
            f->addLedgerLine(p[1] == QLatin1String("1"), p[2].toInt(), QStringLiteral("Someone"));
        } else if (setup == QLatin1String("only")) {
            // The built-in heads go too, so head 5 is the last row of the whole table.
            f->exec(QStringLiteral("DELETE FROM Expense WHERE ExpenseCode <> 5"));
        }
        // Held as the common base, so the same steps serve both screens.
        std::unique_ptr<MasterScreen> w;
        if (expense)
            w = f->openScreen<frmExpense>("mnuExpense");
        else
            w = f->openScreen<frmIncome>("mnuIncome");
        const QString table = expense ? QStringLiteral("Expense") : QStringLiteral("Income");
        // Read before the delete, since afterwards the screen no longer stands on this head.
        const int key = w->shownKey();
        // Each row needs the answer, as the question is asked before the checks refuse.
        f->messages.answer(MsgAnswer::Yes);
        QCOMPARE(w->cmdDelete_Click(), message.isEmpty());
        const bool gone = f->count(table, (expense ? QStringLiteral("ExpenseCode") : QStringLiteral("IncomeCode")) + QStringLiteral(" = ?"), {key}) == 0;
        QCOMPARE(gone, message.isEmpty());
        // The income screen's text starts with a blank, the expense screen's does not.
        QCOMPARE(f->messages.lastText(), message.isEmpty() ? (expense ? QStringLiteral("Records Deleted .") : QStringLiteral(" Records Deleted ."))
                                                           : message);
    }

    // A built-in head reached by the screen (New over an empty table proposes 1)
    // takes no typing.
    void builtInNameTakesNoKeys()
    {
        // With no rows at all New proposes code 1, which belongs to a built-in head, so the name
        // box stays empty after the keys. In onlyBuiltInHeads the proposal is 5 instead, past that
        // range.
        f->exec(QStringLiteral("DELETE FROM Expense"));
        auto w = f->openScreen<frmExpense>("mnuExpense");
        QCOMPARE(w->txtExpenseCode->text(), QStringLiteral("1"));
        type(w->txtExpenseName, QStringLiteral("Anything"));
        QCOMPARE(w->txtExpenseName->text(), QString());
    }
};

QTEST_MAIN(tst_FrmHeads)
#include "tst_frmheads.moc"
