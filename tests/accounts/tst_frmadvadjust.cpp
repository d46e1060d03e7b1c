// The advance adjustment screen: a new adjustment, its checks in order, bills chosen
// automatically and by hand, refunds by bank and cash and the money's direction, the
// party list, Modify of every line and Delete giving everything back, and advances
// taken by another workstation while the question was open.
#include "accounts/screens/frmadvadjust.h"
#include "accounts/advances.h"
#include "accounts/cashbankposition.h"
#include "accounts/screens/balancepanel.h"
#include "accountsdata.h"

#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/optionaldateedit.h"
#include "fixtureend.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

using namespace velto;
using namespace velto::test;
using accounts::Kind;
using namespace velto::test::accountsdata;

namespace {

// Keeps the order shown, so comparing with a list checks the sorting as well as the entries.
QStringList listTexts(const QListWidget* l)
{
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

} // namespace

// Each test gets a fixture of its own from init with the same four open advances. The screens are
// local to the tests, so they are closed before cleanup ends the fixture they read from.
class TstFrmAdvAdjust : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    std::unique_ptr<frmAdvAdjust> open(int rights = 12) { return f->openScreen<frmAdvAdjust>(QStringLiteral("mnuadvAdjust"), rights); }

    // A new adjustment typed in: side, kind option, head, party, amount.
    void fill(frmAdvAdjust& w, bool expense, QRadioButton* kind, const QString& head, const QString& party, const QString& amount)
    {
        // The order of the steps matters. New clears the way, the side decides which heads are
        // valid, and the head must be in before the kind, because manual selection is disabled
        // until a bill head is entered.
        w.cmdNew_Click();
        (expense ? w.optExpense : w.optIncome)->setChecked(true);
        typeInto(w.txtExpType, head);
        typeInto(w.txtToWhom, party);
        if (kind)
            kind->setChecked(true);
        // With bills chosen by hand the amount box is off and its figure comes from the grid, so
        // the amount passed in is ignored.
        if (w.txtAmount->isEnabled())
            typeInto(w.txtAmount, amount);
    }

private slots:
    void init()
    {
        // The tests count on these figures. Steel has 2000 + 500 = 2500 open under Vendors, split
        // over two advances so that one adjustment can need both. The highest Id is 70. In cash
        // they come to -2000 - 500 + 1000 - 300 = -1800.
        f = std::make_unique<MastersFixture>();
        advance(*f, 40, 12, true, 3, SteelName, 2000);
        advance(*f, 52, 15, true, 3, SteelName, 500);
        advance(*f, 60, 1, false, 1, AcmeName, 1000);
        advance(*f, 70, 16, true, Expenses::Rent, QStringLiteral("Landlord"), 300);
    }
    void cleanup() { test::endFixture(f); }

    void aNewAdjustment()
    {
        auto w = open();
        // Qt gives keyboard focus only inside the active window, and the lists and the proposed
        // amount depend on focus arriving in a box.
        QApplication::setActiveWindow(w.get());
        // The four seeded advances are payments and receipts, not adjustments, so this screen has
        // nothing to show yet.
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
        QCOMPARE(w->lblPayId->objectName(), QStringLiteral("lblAdjId"));
        // Adjustments have their own numbering, which starts at 1, while the ledger Id is shared
        // by the vouchers of all kinds and follows the highest seeded one, 70.
        QCOMPARE(w->lblPayId->text(), QStringLiteral("1"));
        QCOMPARE(w->lblId->text(), QStringLiteral("71"));
        QVERIFY(w->optExpense->isChecked());
        QVERIFY(w->optBank->isChecked());
        QCOMPARE(w->lblType->text(), QStringLiteral("Expense Type"));
        QCOMPARE(w->lblNat->text(), QStringLiteral("In Flow"));
        QVERIFY(!w->optManuBill->isEnabled());  // no head yet
        // The heads of the side, bill heads first, no staff; a bill head allows manual selection.
        w->txtExpType->setFocus();
        QCOMPARE(listTexts(w->lstView), (QStringList{"Sub-Contractors", "Vendors", "Electricity", "Rent"}));
        QVERIFY(w->balPanel->isVisible());
        QVERIFY(!w->balPanel->isShort());  // one size throughout
        typeInto(w->txtExpType, QStringLiteral("Vendors"));
        QVERIFY(w->optManuBill->isEnabled());
        w->optManuBill->setChecked(true);
        QVERIFY(!w->txtAmount->isEnabled());
        // The label follows the kind as well as the side: a refund on the expense side brings
        // money in, while setting the advance against bills is shown as an adjustment.
        QCOMPARE(w->lblNat->text(), QStringLiteral("Out Flow by Adjust A/c"));
        // An own head takes manual selection away and chooses Bank.
        typeInto(w->txtExpType, QStringLiteral("Rent"));
        // Manual selection was the chosen kind, so switching it off needs another kind in its
        // place, or the screen would be left on a disabled option.
        QVERIFY(!w->optManuBill->isEnabled());
        QVERIFY(w->optBank->isChecked());
        // The income side: its heads, the caption, and the party list of open advances of the head alone.
        w->optIncome->setChecked(true);
        QCOMPARE(w->lblType->text(), QStringLiteral("Income Type"));
        QCOMPARE(w->lblNat->text(), QStringLiteral("Out Flow"));
        // Changing the side leaves the typed head as it was, even though Rent is an expense head.
        QCOMPARE(w->txtExpType->text(), QStringLiteral("Rent"));
        w->optExpense->setChecked(true);
        typeInto(w->txtExpType, QStringLiteral("Vendors"));
        w->txtToWhom->setFocus();
        // Steel's two advances give one name. The landlord also has an open advance, but under
        // Rent, so he is not offered here.
        QCOMPARE(listTexts(w->lstView), QStringList{SteelName});
        typeInto(w->txtExpType, QStringLiteral("Sub-Contractors"));
        w->txtToWhom->setFocus();
        // The seeded advances include none for Sub-Contractors, so the list is empty instead of
        // falling back to other parties.
        QVERIFY(listTexts(w->lstView).isEmpty());
    }

    void checksInOrder_data()
    {
        // The setup is split at the bars into side, kind, head, party and amount. The focus column
        // names the box that must hold the cursor after the refusal; left empty, it is not
        // checked.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // side|kind|head|party|amount
        QTest::newRow("bank without account") << "e|bank|Vendors|Steel Traders|100" << "Please Select a bank..." << "cmbBank";
        // The test picks a bank for this row, so the bank check passes and the missing date is the
        // first thing found.
        QTest::newRow("cheque number without date") << "e|cheque|Vendors|Steel Traders|100" << "Please enter the cheque Date..."
                                                    << "txtChNo";
        QTest::newRow("no expense head") << "e|cash||Steel Traders|100" << "Please Enter the Expense Type..." << "txtExpIncType";
        QTest::newRow("no income head") << "i|cash||x|100" << "Please Enter the Income Type..." << "txtExpIncType";
        QTest::newRow("no party") << "e|cash|Vendors||100" << "Please Enter the Adjust A/c Name..." << "txtWhom";
        // 0.004 is above zero but comes to 0.00 in paise, so it has to be refused as no amount.
        QTest::newRow("no amount") << "e|cash|Vendors|Steel Traders|0.004" << "Please Enter the Amount..." << "txtAmount";
        QTest::newRow("staff head") << "e|cash|Staff|Ravi Kumar|10" << "Please Enter a Valid Expense..." << "txtExpIncType";
        QTest::newRow("unknown vendor") << "e|cash|Vendors|Nobody|10" << "Vendor does not exists " << "txtWhom";
        QTest::newRow("unknown customer") << "i|cash|Sales Bills|Nobody|10" << "Customer does not exists " << "txtWhom";
        QTest::newRow("unknown own-head payee") << "e|cash|Rent|Nobody|10" << "Expense A/c Name does not exists" << "txtWhom";
        // Steel's open advances come to 2000 + 500 = 2500, so 2600 is 100 too much.
        QTest::newRow("above the advance") << "e|cash|Vendors|Steel Traders|2600"
                                           << "Enter the Amount Lesser than \\ Equal to the Advance Amount" << "txtAmount";
        // No purchase bill is seeded for these rows, so the automatic choice finds nothing to set
        // the advance against.
        QTest::newRow("no bills") << "e|auto|Vendors|Steel Traders|100" << "No Bills Selected.Please Select a Bill" << "";
    }
    void checksInOrder()
    {
        const auto [s, message, focus] = refusalRow();
        auto w = open();
        QApplication::setActiveWindow(w.get());
        // Bank and cheque both use the bank option; they differ only in the bank and cheque number
        // filled in below. A kind that is not bank, cheque or cash means automatic bills.
        QRadioButton* kind = s[1] == QLatin1String("bank") || s[1] == QLatin1String("cheque") ? w->optBank : s[1] == QLatin1String("cash") ? w->optCash : w->optAutoBill;
        fill(*w, s[0] == QLatin1String("e"), kind, s[2], s[3], s[4]);
        if (s[1] == QLatin1String("cheque")) {
            w->cmbBank->setCurrentIndex(0);
            w->txtChNo->setText(QStringLiteral("55"));
        }
        // Opening the screen already produced a message, so the list is emptied to make sure the
        // last text is the one from Save.
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refused Save must leave no adjustment line behind, whichever check stopped it.
        QCOMPARE(f->count("FundTrans", "P_R_A = 3"), 0);
    }

    void automaticAgainstTheBills()
    {
        // The bill is smaller than the 2500 open, so the test can tell the proposed amount from
        // the amount used.
        bill(*f, 1, "S-1", 2200);
        auto w = open();
        QApplication::setActiveWindow(w.get());
        // Entering the empty amount proposes the open advance with its paise.
        fill(*w, true, w->optAutoBill, QStringLiteral("Vendors"), SteelName, QString());
        // The proposal is made when the cursor enters an empty amount box, so focus first goes
        // elsewhere and then comes back.
        w->txtDesc->setFocus();
        w->txtAmount->setFocus();
        QCOMPARE(w->txtAmount->text(), QStringLiteral("2500.00"));
        typeInto(w->txtAmount, QStringLiteral("2200"));
        // Typing alone does not choose the bills; Return in the amount box does.
        QTest::keyClick(w->txtAmount, Qt::Key_Return);  // the bills chosen for the amount
        QCOMPARE(w->msflexBills->dataRowCount(), 1);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QVERIFY(f->messages.contains(QStringLiteral("Records Saved Successfully...")));
        // The last field pairs each advance's Id with the amount taken from it. The 2200 uses up
        // advance 40 with 2000 and takes the other 200 from advance 52, which keeps 300.
        QCOMPARE(f->rows("SELECT SlNo || '|' || P_R_A_SRC_DST || '|' || P_R_A_Type || '|' || TrackBill || '|' || Amt || '|' || "
                         "TrackFundTransAdj FROM FundTrans WHERE P_R_A = 3"),
                 QStringList{"1|3|1|S-1 |2200.0|40,2000,52,200"});
        QCOMPARE(f->scalar("SELECT printf('%.2f', Balance) FROM Purchase").toString(), QStringLiteral("0.00"));
        // The screen shows it: the kind, the bills and the whole amount.
        QVERIFY(w->optAutoBill->isChecked());
        // Once saved, the kind can no longer be changed; the screen only shows which one it was.
        QVERIFY(!w->optAutoBill->isEnabled());
        QCOMPARE(w->txtAmount->text(), QStringLiteral("2200"));
        QCOMPARE(w->msflexBills->dataRowCount(), 1);
        QCOMPARE(w->msflexBills->TextMatrix(1, 2), QStringLiteral("2200.00"));
        QVERIFY(accounts::checkCashFlowLedger(f->open()).ok());
    }

    // A sub-contractor's advance used against his bill: automatically, deleted again,
    // then by hand, the bill typed into the grid.
    void subContractorAdvanceAgainstHisBill()
    {
        // The advance stands under head 4, apart from the vendor's, and is larger than the bill of
        // 800, so a remainder of 200 shows that only the bill's amount was taken.
        advance(*f, 80, 17, true, 4, PrecisionName, 1000);
        // A sub-contractor's bills are kept in this table and not in Purchase, so the same save
        // has to lower the balance in a different place.
        f->insert("DcSubConIncoming", {{"DcId", 1}, {"SuppId", Suppliers::Precision}, {"InvNo", "PP/1"},
                                       {"InvDateT", "2026-05-02 00:00:00"}, {"TotVal", 800}, {"Balance", 800}});
        // Reads as the bill's balance, a bar, then what is left of advance 80, both to two
        // decimals, so one comparison covers both ends of the adjustment.
        const auto state = [this] {
            return f->scalar("SELECT printf('%.2f', Balance) FROM DcSubConIncoming").toString() + "|"
                   + f->scalar("SELECT printf('%.2f', AmtBal) FROM FundTrans WHERE Id = 80").toString();
        };
        // Runs the ledger's own consistency check after each step and prints the problems it
        // lists, which the two balances alone could not reveal.
        const auto sound = [this] {
            const accounts::LedgerCheckReport r = accounts::checkCashFlowLedger(f->open());
            QVERIFY2(r.ok(), qPrintable(r.problems.join(u'\n')));
        };
        auto w = open();
        fill(*w, true, w->optAutoBill, QStringLiteral("Sub-Contractors"), PrecisionName, QStringLiteral("800"));
        QTest::keyClick(w->txtAmount, Qt::Key_Return);
        QCOMPARE(w->msflexBills->dataRowCount(), 1);
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY2(w->cmdSave_Click(), qPrintable(f->messages.lastText()));
        QCOMPARE(f->rows("SELECT ExpIncId || '|' || P_R_A_SRC_DST || '|' || TrackBill || '|' || Amt || '|' || TrackFundTransAdj "
                         "FROM FundTrans WHERE P_R_A = 3"),
                 QStringList{"4|3|PP/1 |800.0|80,800"});
        // Bill: 800 - 800 = 0. Advance: 1000 - 800 = 200.
        QCOMPARE(state(), QStringLiteral("0.00|200.00"));
        sound();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        // Delete gives both amounts back, so the manual half below starts from the same figures as
        // the automatic one.
        QCOMPARE(state(), QStringLiteral("800.00|1000.00"));
        sound();

        fill(*w, true, w->optManuBill, QStringLiteral("Sub-Contractors"), PrecisionName, {});
        w->msflexBills->clickCell(0, 1);
        // The number is typed in small letters although it is stored as PP/1, so the match must
        // ignore case. The amount is filled while typing, without Return.
        QTest::keyClicks(w->msflexBills->editor(), QStringLiteral("pp/1"));  // his bill's balance fills the amount
        QCOMPARE(w->txtAmount->text(), QStringLiteral("800"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY2(w->cmdSave_Click(), qPrintable(f->messages.lastText()));
        QCOMPARE(state(), QStringLiteral("0.00|200.00"));
        sound();
    }

    void refunds_data()
    {
        // The line column is P_R_A_SRC_DST and P_R_A_Type: 1 for bank or 2 for cash, then 4 for
        // the income side or 5 for the expense side. The mirror column is DeptAmt and DrawAmt,
        // with n for null; it is empty when no bank row is written.
        QTest::addColumn<bool>("expense");
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("mirror");
        QTest::addColumn<QString>("cash");  // the seeded advances were paid and received in cash: -1800 before
        QTest::newRow("income side by bank: out of the bank") << false << true << "1|4" << "n|400.0" << "-1800.00";
        QTest::newRow("expense side by bank: into the bank") << true << true << "1|5" << "400.0|n" << "-1800.00";
        // Giving a customer's advance back takes cash out: -1800 - 400 = -2200.
        QTest::newRow("income side in cash") << false << false << "2|4" << "" << "-2200.00";
        // The vendor hands money back, so cash rises: -1800 + 400 = -1400.
        QTest::newRow("expense side in cash") << true << false << "2|5" << "" << "-1400.00";
    }
    void refunds()
    {
        QFETCH(bool, expense);
        QFETCH(bool, bank);
        QFETCH(QString, line);
        QFETCH(QString, mirror);
        QFETCH(QString, cash);
        auto w = open();
        fill(*w, expense, bank ? w->optBank : w->optCash, expense ? QStringLiteral("Vendors") : QStringLiteral("Sales Bills"),
             expense ? SteelName : AcmeName, QStringLiteral("400"));
        // The account is found by its bank id and not by its place in the list, so the order of
        // the banks does not matter.
        if (bank)
            w->cmbBank->setCurrentIndex(w->cmbBank->findData(Banks::Canara));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->scalar("SELECT P_R_A_SRC_DST || '|' || P_R_A_Type FROM FundTrans WHERE P_R_A = 3").toString(), line);
        // In SQL, joining text with a null gives null, so the unused side is replaced by n;
        // otherwise the whole result would be lost.
        QCOMPARE(f->scalar("SELECT COALESCE(DeptAmt, 'n') || '|' || COALESCE(DrawAmt, 'n') FROM BankTrans").toString(), mirror);
        // The position is worked out from the stored rows, which shows that a refund by bank
        // leaves cash alone and one in cash moves it the right way.
        const auto p = accounts::cashBankPosition(f->open());
        QVERIFY(p.has_value());
        QCOMPARE(p->cash.toString(2), cash);
    }

    void modifyAndDeleteEveryLine()
    {
        // The three bills come to 1500, less than the 2000 of advance 40, so that advance alone
        // covers them and 52 stays untouched.
        for (int i = 1; i <= 3; ++i)
            bill(*f, i, qPrintable(QStringLiteral("S-%1").arg(i)), 500);
        auto w = open();
        fill(*w, true, w->optManuBill, QStringLiteral("Vendors"), SteelName, {});
        QVERIFY(w->msflexBills->isVisible());
        // The three bills as the grid's editing leaves them (the grid's own keys are the payments' tests).
        w->msflexBills->hideEditor();
        w->msflexBills->clearData();
        // The cells are the row's number, the bill number, the amount and, last, the id the bill
        // was seeded with.
        for (int i = 0; i < 3; ++i)
            w->msflexBills->addRow({QString::number(i + 1), QStringLiteral("S-%1").arg(i + 1), QStringLiteral("500"),
                                    QString::number(i + 1)});
        // Rows added from code do not pass through the grid's editing, so the total of 3 x 500 is
        // put in the box here.
        w->txtAmount->setText(QStringLiteral("1500"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY2(w->cmdSave_Click(), qPrintable(f->messages.lastText()));
        // Save writes one ledger line for each bill, and the screen afterwards shows their sum and
        // not the amount of the first line.
        QCOMPARE(f->count("FundTrans", "P_R_A = 3"), 3);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("1500"));
        // Modify: the date and description on all three lines, nothing else.
        w->DTPPayDate->setDate(QDate(2026, 6, 20));
        w->txtDesc->setText(QStringLiteral("settled"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        // DISTINCT gives a single row only when the three lines agree, so one result proves that
        // Modify reached them all. The 4 is the manual kind, unchanged.
        QCOMPARE(f->rows("SELECT DISTINCT DateT || '|' || TransDesc || '|' || P_R_A_SRC_DST FROM FundTrans WHERE P_R_A = 3"),
                 QStringList{"2026-06-20 00:00:00|settled |4"});
        // Changing the date and description must not allot the advance afresh: each line still
        // takes 500 from advance 40.
        QCOMPARE(f->rows("SELECT TrackFundTransAdj FROM FundTrans WHERE P_R_A = 3 ORDER BY SlNo"),
                 (QStringList{"40,500", "40,500", "40,500"}));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("1500"));
        // Delete: every bill and advance back, the advance vouchers free again.
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->count("FundTrans", "P_R_A = 3"), 0);
        QCOMPARE(f->rows("SELECT printf('%.2f', Balance) FROM Purchase"), (QStringList{"500.00", "500.00", "500.00"}));
        QCOMPARE(f->scalar("SELECT AmtBal FROM FundTrans WHERE Id = 40").toDouble(), 2000.0);
        // An advance that has been drawn on does not count as untouched, so this passes only if
        // Delete restored it completely.
        QVERIFY(accounts::checkAdvanceUntouched(f->open(), Kind::Payment, 40).ok());
    }

    // Each kind of adjustment saved, shown again by a screen opened afresh and modified
    // as it stands: every stored column of its rows, of the advances, the bills and
    // the bank book stays as it was.
    void unchangedModify_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bills by hand") << "manual";
        QTest::newRow("bills chosen automatically") << "auto";
        QTest::newRow("refund by bank with cheque") << "cheque";
        QTest::newRow("income side in cash") << "cash";
    }
    void unchangedModify()
    {
        QFETCH(QString, kind);
        for (int i = 1; i <= 3; ++i)
            bill(*f, i, qPrintable(QStringLiteral("S-%1").arg(i)), 500);
        {
            // The inner block closes this screen after Save, so the one opened further down knows
            // only what was stored.
            auto w = open();
            if (kind == QLatin1String("manual")) {
                fill(*w, true, w->optManuBill, QStringLiteral("Vendors"), SteelName, {});
                w->msflexBills->hideEditor();
                w->msflexBills->clearData();
                for (int i = 0; i < 2; ++i)
                    w->msflexBills->addRow({QString::number(i + 1), QStringLiteral("S-%1").arg(i + 1), QStringLiteral("500"),
                                            QString::number(i + 1)});
                w->txtAmount->setText(QStringLiteral("1000"));
            } else if (kind == QLatin1String("auto")) {
                // 1250.5 cannot be made up of whole bills of 500, so a bill has to be settled in
                // part and the stored amounts include paise.
                fill(*w, true, w->optAutoBill, QStringLiteral("Vendors"), SteelName, QStringLiteral("1250.5"));
                QTest::keyClick(w->txtAmount, Qt::Key_Return);
            } else if (kind == QLatin1String("cheque")) {
                fill(*w, true, w->optBank, QStringLiteral("Vendors"), SteelName, QStringLiteral("400"));
                w->cmbBank->setCurrentIndex(w->cmbBank->findData(Banks::Canara));
                // A cheque number is refused without its date, so both are filled in.
                w->txtChNo->setText(QStringLiteral("55"));
                w->DTPCHDate->setDateOrNull(QDate(2026, 6, 14));
            } else {
                fill(*w, false, w->optCash, QStringLiteral("Sales Bills"), AcmeName, QStringLiteral("400"));
            }
            // An apostrophe and double quotes would spoil a statement pieced together from text,
            // so they must come through Save, display and Modify unchanged.
            w->txtDesc->setText(QStringLiteral("O'Neil's \"part\""));
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY2(w->cmdSave_Click(), qPrintable(f->messages.lastText()));
        }
        // Whole rows are read, so a change in a column that no other test looks at is found too.
        // Sorting by key keeps the rows comparable before and after.
        const QStringList queries{"SELECT * FROM FundTrans ORDER BY Id, SlNo", "SELECT * FROM Purchase ORDER BY PurchId",
                                  "SELECT * FROM BankTrans"};
        QList<QStringList> before;
        for (const QString& q : queries)
            before << f->rows(q);
        // Four advances are seeded, so more than four rows shows that the adjustment really was
        // stored; otherwise the comparison would prove nothing.
        QVERIFY(before[0].size() > 4);
        // The saved adjustment appears on opening, without New or a search, ready to be modified.
        auto w = open();
        QCOMPARE(w->txtDesc->text().trimmed(), QStringLiteral("O'Neil's \"part\""));
        f->messages.clear();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY2(w->cmdModify_Click(), qPrintable(f->messages.lastText()));
        for (int i = 0; i < queries.size(); ++i)
            QCOMPARE(f->rows(queries[i]), before[i]);
        QVERIFY(accounts::checkCashFlowLedger(f->open()).ok());
    }

    // A shown refund keeps its side: the options are off while it is shown (Modify would
    // turn its bank-book movement around), and on again for a new adjustment.
    void aSavedAdjustmentKeepsItsSide()
    {
        auto w = open();
        fill(*w, true, w->optBank, QStringLiteral("Vendors"), SteelName, QStringLiteral("400"));
        w->cmbBank->setCurrentIndex(w->cmbBank->findData(Banks::Canara));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QVERIFY(w->optExpense->isChecked());
        QVERIFY(!w->optIncome->isEnabled());
        QVERIFY(!w->optExpense->isEnabled());
        // The click must have no effect on a disabled option. If it went through, Modify below
        // would work with the income side.
        QTest::mouseClick(w->optIncome, Qt::LeftButton);
        QVERIFY(w->optExpense->isChecked());
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        // After Modify the 400 is still a deposit. With the side turned, it would have become a
        // drawing.
        QCOMPARE(f->scalar("SELECT COALESCE(DeptAmt, 'n') || '|' || COALESCE(DrawAmt, 'n') FROM BankTrans").toString(),
                 QStringLiteral("400.0|n"));
        w->cmdNew_Click();
        QVERIFY(w->optIncome->isEnabled());
        QVERIFY(w->optExpense->isEnabled());
    }

    void advancesTakenWhileAsking()
    {
        auto w = open();
        // 2400 needs both advances, 2000 from 40 and 400 from 52, so losing either one makes it
        // impossible.
        fill(*w, true, w->optCash, QStringLiteral("Vendors"), SteelName, QStringLiteral("2400"));
        {
            // The update runs while Save waits for the answer to its question. The amount had
            // passed the check against 2500 by then, but now only 2000 is open, so Save has to
            // look at the advances again after the answer.
            WhileAsking other(f->messages, [this] { f->exec("UPDATE FundTrans SET AmtBal = 0 WHERE Id = 52"); });
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(!w->cmdSave_Click());
            QVERIFY(other.acted());
            QCOMPARE(other.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), accounts::AdvanceShortText);
        QCOMPARE(f->count("FundTrans", "P_R_A = 3"), 0);
        // Advance 40 still had its 2000 when Save failed. It must keep them, since a refused
        // adjustment may not use up part of what it found.
        QCOMPARE(f->scalar("SELECT AmtBal FROM FundTrans WHERE Id = 40").toDouble(), 2000.0);
    }

    // A cheque number shows whole in its box inside the main window at both sizes.
    void theChequeNumberShowsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024 x 700") << QSize(1024, 700);
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    }
    void theChequeNumberShowsWhole()
    {
        QFETCH(QSize, size);
        const QString number = QStringLiteral("1234567890");
        // Both widths are set by the function below while the screen is alive, and compared only
        // after the picture has been taken.
        int room = 0;
        int needed = 0;
        QVERIFY(test::screenshotInMainWindow(
            *f, QStringLiteral("mnuAdvAdjust"), QStringLiteral("frmAdvAdjust_%1.png").arg(size.width()),
            [&](QWidget* screen) {
                auto* w = static_cast<frmAdvAdjust*>(screen);
                w->cmdNew_Click();
                w->txtChNo->setText(number);
                w->DTPCHDate->setDateOrNull(QDate(2026, 6, 14));
                // The layout has to settle at the window's size first, or the box would be
                // measured at a width it does not keep.
                QApplication::processEvents();
                QLineEdit* box = w->txtChNo;
                // Built the way a line edit describes itself to the style, so the style returns
                // the area left inside the frame. The text margins and the box's own 4 px then
                // come off.
                QStyleOptionFrame o;
                o.initFrom(box);
                o.rect = box->rect();
                o.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box);
                // The box's own margin of 2 px on each side of the text.
                room = box->style()->subElementRect(QStyle::SE_LineEditContents, &o, box).marginsRemoved(box->textMargins()).width() - 4;
                // Measured in the box's own font, so the comparison holds for whatever font and
                // scale the test runs with.
                needed = box->fontMetrics().horizontalAdvance(number);
            },
            size));
        QVERIFY2(room >= needed, qPrintable(QStringLiteral("%1 px for a number of %2 px").arg(room).arg(needed)));
    }

    void screenshot()
    {
        // One bill of 2200 gives the picture a filled list, covered by the vendor's 2500 of open
        // advances.
        bill(*f, 1, "S-1", 2200);
        QVERIFY(test::screenshotInMainWindow(*f, QStringLiteral("mnuAdvAdjust"), QStringLiteral("frmAdvAdjust.png"),
                                             [](QWidget* screen) {
                                                 auto* w = static_cast<frmAdvAdjust*>(screen);
                                                 w->optAutoBill->setChecked(true);
                                                 w->txtExpType->setText(QStringLiteral("Vendors"));
                                                 w->txtToWhom->setText(SteelName);
                                                 w->txtAmount->setText(QStringLiteral("2200"));
                                                 // Text set from code brings no Return key and no
                                                 // change of focus, so the bills and the party's
                                                 // balances are filled by direct calls. The head,
                                                 // party and amount must be in place before them.
                                                 w->Fill_Bills_Auto();
                                                 w->Show_Party_Balances();
                                             }));
    }
};

QTEST_MAIN(TstFrmAdvAdjust)
#include "tst_frmadvadjust.moc"
