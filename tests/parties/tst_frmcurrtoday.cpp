// The daily currency rates: one rate per currency and day, the previous rate shown
// beside it, Save replacing the rates of the chosen day.
#include "core/ui/flexgrid.h"
#include "core/platform/clsprod.h"
#include "masters/parties/accountmasters.h"
#include "masters/parties/screens/frmcurrtoday.h"
#include "mastersfixture.h"
#include "fixtureend.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

// Drives the currency rate screen on a new fixture in each test, checking both what the widgets
// show and which rows are left in CurrencyToday. A test opens the screen, picks a currency, types
// a rate, queues the answer to the coming question and calls the click handler directly. The
// answer has to be queued before the call, because the handler asks while it runs. The expected
// values rest on the fixture's three rates, two for the dollar (CurrId 2) and one for the euro
// (CurrId 3), with 15 June 2026 as today.
class tst_FrmCurrToday : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    // Under the default rights of 12 these tests save, modify and delete; rightsThreeEnterOnce
    // passes 3.
    std::unique_ptr<frmCurrToday> open(int rightsValue = 12)
    {
        return f->openScreen<frmCurrToday>(QStringLiteral("mnuCurrToday"), rightsValue);
    }
    // Picks a currency by making its list row current, which loads its rates into the screen. The
    // name must match one row exactly.
    static void select(frmCurrToday& w, const QString& name)
    {
        const auto found = w.lstCurrency->findItems(name, Qt::MatchExactly);
        QVERIFY(found.size() == 1);
        w.lstCurrency->setCurrentItem(found.first());
    }
    // The condition goes in as SQL text, and a null string counts the whole table. Callers match
    // dates with LIKE on the day, so whatever follows the day in the stored text does not matter.
    int rates(const QString& where) { return f->count(QStringLiteral("CurrencyToday"), where); }

private slots:
    // Qt Test runs init and cleanup around each test function and each row of badRates_data, so no
    // rate saved by one case reaches the next and new Ids start again at 4.
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    void opensOnFirstCurrency()
    {
        auto w = open();
        QCOMPARE(w->lstCurrency->currentItem()->text(), QStringLiteral("Euro"));
        QCOMPARE(w->lblCurr->text(), QStringLiteral("One Euro"));
        QCOMPARE(w->lblCurrSub->text(), QStringLiteral("Cents"));
        QCOMPARE(w->lblRs->text(), QStringLiteral("90.40"));
        QCOMPARE(w->lblPreDate->text(), QStringLiteral("14/06/2026"));
        QCOMPARE(w->txtCurrValInRs->text(), QStringLiteral("90.40"));  // the previous rate proposed
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Save"));
        QCOMPARE(w->dtpCurrValDate->date(), QDate(2026, 6, 15));
        QCOMPARE(w->dtpCurrValDate->maximumDate(), QDate(2026, 6, 15));
        select(*w, QStringLiteral("US Dollar"));
        // The header and two rates, the later one in row 2.
        QCOMPARE(w->msflex->Rows(), 3);
        QCOMPARE(w->msflex->TextMatrix(2, 1), QStringLiteral("14/06/2026"));
        QCOMPARE(w->msflex->TextMatrix(2, 2), QStringLiteral("83.25"));
        QCOMPARE(w->msflex->ColWidth(0), 0);
    }

    // Saving today's rate adds one row for today; saving again replaces it.
    void saveThenReplaceToday()
    {
        auto w = open();
        QVERIFY(!w->cmdSave_Click());  // the proposal equals the previous rate
        QCOMPARE(f->messages.lastText(), QStringLiteral("No need to save this Record, since the Previous Rate and today's Rate are same!!!"));
        w->txtCurrValInRs->setText(QStringLiteral("91.5"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // Message 0 is the refusal above, which came without a question, so the question is
        // message 1.
        QCOMPARE(f->messages.shown().at(1).text, QStringLiteral("Are You Sure To Save  ?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Saved"));
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
        QCOMPARE(rates(QStringLiteral("CurrId = 3 AND CurrValueDate LIKE '2026-06-15%'")), 1);
        // The comma groups thousands here, so this reads as 1092, while badRates has 83,25
        // refused.
        w->txtCurrValInRs->setText(QStringLiteral("1,092"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified"));
        // Replacing writes a new row instead of updating the old one: the first save got Id 4,
        // this one Id 5.
        QCOMPARE(f->scalar(QStringLiteral("SELECT CurrValueInRs || '|' || Id FROM CurrencyToday WHERE CurrId = 3 AND CurrValueDate LIKE '2026-06-15%'")).toString(),
                 QStringLiteral("1092.0|5"));
        QCOMPARE(rates(QStringLiteral("CurrId = 3")), 2);
        QCOMPARE(w->msflex->Rows(), 3);
    }

    // A rate must be a number above 0, read whole.
    void badRates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("not a number") << "83,25";
        QTest::newRow("letters") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("blank") << " ";
    }
    void badRates()
    {
        QFETCH(QString, typed);
        auto w = open();
        w->txtCurrValInRs->setText(typed);
        // No answer is queued, because the rate is checked before the question.
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Invalid Currency Value....."));
        QCOMPARE(rates(QString()), 3);
    }

    // Save replaces the rates of the chosen day, not today's.
    void chosenDayReplaced()
    {
        auto w = open();
        select(*w, QStringLiteral("US Dollar"));
        // A rate for the 15th is saved first, so that the last checks can tell whether it survives
        // a save for the 14th.
        w->txtCurrValInRs->setText(QStringLiteral("83.60"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());  // today's rate
        // Changing the date reloads the screen for that day. The 14th already has a rate, so the
        // button turns to Modify, 83.25 fills the box and 83.10 becomes the previous rate.
        w->dtpCurrValDate->setDate(QDate(2026, 6, 14));
        QCOMPARE(w->cmdSave->text(), QStringLiteral("&Modify"));
        QCOMPARE(w->txtCurrValInRs->text(), QStringLiteral("83.25"));
        QCOMPARE(w->lblRs->text(), QStringLiteral("83.10"));
        w->txtCurrValInRs->setText(QStringLiteral("83.30"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(rates(QStringLiteral("CurrId = 2 AND CurrValueDate LIKE '2026-06-14%' AND CurrValueInRs = 83.3")), 1);
        // Counting without the value shows that 83.25 is gone: one row for the day, not two.
        QCOMPARE(rates(QStringLiteral("CurrId = 2 AND CurrValueDate LIKE '2026-06-14%'")), 1);
        QCOMPARE(rates(QStringLiteral("CurrId = 2 AND CurrValueDate LIKE '2026-06-15%' AND CurrValueInRs = 83.6")), 1);
        QCOMPARE(rates(QStringLiteral("CurrId = 3")), 1);  // the euro of that day stays
    }

    // Rights 3 enter a day's rate once, and cannot change it.
    void rightsThreeEnterOnce()
    {
        auto w = open(3);
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdDelete->isEnabled());
        w->txtCurrValInRs->setText(QStringLiteral("95"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QVERIFY(!w->cmdSave->isEnabled());
        // The button is forced back on to show that the handler refuses by itself, whatever state
        // the button is in.
        w->cmdSave->setEnabled(true);
        w->txtCurrValInRs->setText(QStringLiteral("96"));
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->scalar(QStringLiteral("SELECT CurrValueInRs FROM CurrencyToday WHERE Id = 4")).toDouble(), 95.0);
    }

    // Delete removes the rate picked in the history; with none picked it refuses.
    void deleteRate()
    {
        auto w = open();
        select(*w, QStringLiteral("US Dollar"));
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Select a Rate from the Rate History to Delete....."));
        QCOMPARE(rates(QString()), 3);
        // Row 1 is the dollar's older rate, stored with Id 1.
        w->msflex->clickCell(1, 1);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record deleted Successfully!!!"));
        QCOMPARE(rates(QStringLiteral("Id = 1")), 0);
        QCOMPARE(w->msflex->Rows(), 2);
        QCOMPARE(w->lblCurr->text(), QStringLiteral("One US Dollar"));
    }

    // A currency deleted at another workstation while Save asks its question takes
    // no rate: the refusal names it and the list shows the currencies as they are.
    void currencyDeletedWhileAsking()
    {
        // The Yen starts without rates, so a row with CurrId 9 at the end could only come from
        // this Save.
        f->exec(QStringLiteral("INSERT INTO CurrencyType (CurrId, CurrName, CurrSub) VALUES (9, 'Yen', 'Sen')"));
        auto w = open();
        select(*w, QStringLiteral("Yen"));
        w->txtCurrValInRs->setText(QStringLiteral("0.55"));
        // Runs while the question is open, after Save has started and before it writes, and
        // deletes the currency over a second connection.
        test::WhileAsking elsewhere(f->messages, [&] {
            clsProd other;
            other.dbconnection = f->open();
            const MasterDecl d = accountmasters::currencyDecl();
            QVERIFY(MasterTable(other, d).remove(9).done());
            other.dbconnection = QSqlDatabase();
        });
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        // Shows that the deletion really ran during the question, so the refusal is the one meant
        // here.
        QVERIFY(elsewhere.acted());
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The currency Yen no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(rates(QStringLiteral("CurrId = 9")), 0);
        QVERIFY(w->lstCurrency->findItems(QStringLiteral("Yen"), Qt::MatchExactly).isEmpty());
        QCOMPARE(f->count(QStringLiteral("errlog")), 0);  // a refusal, not a fault
    }

    // With no currencies the screen still opens, but says why it is of no use and turns Save off.
    // The handler is called as well, since a disabled button does not stop a direct call.
    void withoutCurrencies()
    {
        f->exec(QStringLiteral("DELETE FROM CurrencyType"));
        auto w = open();
        QCOMPARE(f->messages.lastText(), QStringLiteral("Without Currency Names, You cannot Enter any data in this Screen"));
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->cmdSave_Click());
    }
};

QTEST_MAIN(tst_FrmCurrToday)
#include "tst_frmcurrtoday.moc"
