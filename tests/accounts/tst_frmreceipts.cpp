// The receipt screen: its names and checks, its order of the bill checks, a labour
// receipt entered by hand and given back on Delete, an opening balance shared by
// both customer heads, the buttons by its own rights column, and numbering after
// other kinds of voucher.
#include "accounts/screens/balancepanel.h"
#include "accounts/screens/frmreceipts.h"
#include "accounts/voucher.h"
#include "accountsdata.h"

#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "fixtureend.h"
#include "screendriving.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::accountsdata;

namespace {

// Adds one labour invoice row for Acme, left open by the given balance. The row's key is the DC,
// not the invoice, so the same number may be passed under several ids to make one invoice that
// covers several DCs.
void labourInvoice(MastersFixture& f, int id, const char* invNo, double balance)
{
    f.insert("DcOutgoingInv", {{"DcId", id}, {"CustId", Customers::Acme}, {"InvNo", invNo},
                               {"InvDateT", QStringLiteral("2026-05-02 00:00:00")}, {"Balance", balance}});
}

// The sales counterpart, in its own table: a row here is a bill under the Sales Bills head, while
// the rows of labourInvoice belong to Labour Bills.
void salesInvoice(MastersFixture& f, int id, const char* invNo, double balance)
{
    f.insert("DcInv", {{"DcInvId", id}, {"CustId", Customers::Acme}, {"InvNo", invNo},
                       {"InvDateT", QStringLiteral("2026-05-02 00:00:00")}, {"Balance", balance}});
}

} // namespace

class TstFrmReceipts : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    // Opens the screen with the given figure in its rights column. The window is made active
    // because QApplication::focusWidget() returns null without an active window, and the focus
    // checks below dereference it.
    std::unique_ptr<frmReceipts> open(int rights = 12)
    {
        auto w = f->openScreen<frmReceipts>(QStringLiteral("mnureceipts"), rights);
        QApplication::setActiveWindow(w.get());
        return w;
    }
    // Starts a new receipt and fills it in the order the screen depends on: head, then party, then
    // type. The amount is set with setText and no Enter follows, so the bills are not yet shared
    // out; a test that needs them sends Key_Return itself.
    void fill(frmReceipts& w, const QString& head, const QString& party, const QString& recpType, const QString& amount)
    {
        w.cmdNew_Click();
        w.optCash->setChecked(true);
        typeInto(w.txtExpType, head);
        typeInto(w.txtToWhom, party);
        typeInto(w.txtPayType, recpType);
        w.txtAmount->setText(amount);
    }

private slots:
    // Qt Test calls init and cleanup around every test function and every data row, so each one
    // starts from its own database and message list.
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    void namesAndNumbering()
    {
        // A payment holds Id 1: the first receipt is number 1 with Id 2.
        accounts::Voucher p;
        p.date = QDateTime(QDate(2026, 6, 10), QTime(0, 0));
        p.head = Expenses::Rent;
        p.party = QStringLiteral("Landlord");
        p.type = accounts::type::Automatic;
        p.lines = {{parseNumber(QStringLiteral("100")), {}, {}}};
        QVERIFY(accounts::saveVoucher(f->open(), &p).ok());
        auto w = open();
        // The one stored voucher is a payment, yet the screen reports no records: it browses
        // receipts only.
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
        QCOMPARE(w->lblPayId->objectName(), QStringLiteral("lblRecpId"));
        // Two numbers are shown. This one counts receipts alone and starts at 1; lblId below is
        // shared by the kinds of voucher, so the payment's Id 1 pushes it to 2.
        QCOMPARE(w->lblPayId->text(), QStringLiteral("1"));
        QCOMPARE(w->lblId->text(), QStringLiteral("2"));
        // The members keep the payment screen's names while the object names are the receipt's
        // own. Code that finds a box by object name, such as the focus checks below, has to use
        // the receipt names.
        QCOMPARE(w->txtExpType->objectName(), QStringLiteral("txtIncType"));
        QCOMPARE(w->txtToWhom->objectName(), QStringLiteral("txtFromWhom"));
        QCOMPARE(w->txtPayType->objectName(), QStringLiteral("txtRecpType"));
        QCOMPARE(w->DTPPayDate->objectName(), QStringLiteral("DTPRecpDate"));
        QVERIFY(w->cmdChequePrint->isHidden());
        QVERIFY(w->cmdPrint->isEnabled());
        // Heads in two groups; the same customers for both bill heads; the panel for every head.
        w->txtExpType->setFocus();
        // The list is filled for the box that has the focus, so the head box had to be focused
        // before its items are read.
        QCOMPARE(w->lstView->item(0)->text(), QStringLiteral("Labour Bills"));
        QCOMPARE(w->lstView->item(2)->text(), QStringLiteral("Scrap Sales"));
        typeInto(w->txtExpType, QStringLiteral("Scrap Sales"));
        typeInto(w->txtToWhom, QStringLiteral("Dealer"));
        QVERIFY(w->balPanel->isVisible());
        // The panel's title follows the head: a head that is not a bill head shows income
        // balances, and a customer's bill head shows the customer's.
        QCOMPARE(w->lblBal->text(), QStringLiteral("Income Balance Details"));
        typeInto(w->txtExpType, QStringLiteral("Labour Bills"));
        typeInto(w->txtToWhom, AcmeName);
        QCOMPARE(w->lblBal->text(), QStringLiteral("Customer Balance Details"));
        QCOMPARE(w->msfBal->TextMatrix(0, 1), QStringLiteral("5000"));
    }

    void validateInOrder_data()
    {
        // One string holds the four arguments of fill, parted by bars and taken as s[0] to s[3]
        // below. A value may therefore not contain a bar itself.
        QTest::addColumn<QString>("setup");  // head|party|type|amount
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no head") << "Nothing|x|Automatic Selection|10" << "Please Enter the Income Type..." << "txtIncType";
        // The payer is a single blank, which has to count as not entered.
        QTest::newRow("no payer") << "Scrap Sales| |Automatic Selection|10" << "Please Enter the 'Pay From' Whom?"
                                  << "txtFromWhom";
        // The type itself exists, but Opening Balance belongs to the customer bill heads; under
        // Scrap Sales the message offers only the two other types.
        QTest::newRow("own head, opening balance")
            << "Scrap Sales|Dealer|Opening Balance|10" << "Please Enter a Valid Receipt Type Automatic Selection / Receive - Advance"
            << "txtRecpType";
        QTest::newRow("sales head, no type")
            << "Sales Bills|" + AcmeName + "|x|10"
            << "Please Enter a Valid Receipt Type Receive - Advance / Automatic Selection / Manual Selection / Opening Balance"
            << "txtRecpType";
        QTest::newRow("unknown customer") << "Sales Bills|Nobody|Receive - Advance|10" << "Customer does not exists "
                                          << "txtFromWhom";
        // Acme's pending opening balance is 5000, so 5000.01 is the smallest amount over the
        // limit, by one paisa.
        QTest::newRow("opening balance above the pending")
            << "Labour Bills|" + AcmeName + "|Opening Balance|5000.01" << "Enter the Amount Less \\ Equal to Opening Balance"
            << "txtAmount";
    }
    void validateInOrder()
    {
        const auto [s, message, focus] = refusalRow();
        auto w = open();
        fill(*w, s[0], s[1], s[2], s[3]);
        // Cleared after the filling, so that lastText can only come from the save.
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        // The refusal must also put the user into the box that caused it, not merely show a
        // message.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(f->count("FundTrans"), 0);
    }

    // Receipts check the bill rows before the customer's total bill balance (payments the other way).
    void rowsBeforeTheTotal()
    {
        salesInvoice(*f, 1, "A", 1000);
        salesInvoice(*f, 2, "B", 800);
        auto w = open();
        // 1500 is shared out in bill order: A takes its full 1000 and B the remaining 500 of its
        // 800.
        fill(*w, QStringLiteral("Sales Bills"), AcmeName, QStringLiteral("Automatic Selection"), QStringLiteral("1500"));
        QTest::keyClick(w->txtAmount, Qt::Key_Return);
        QCOMPARE(w->msflexBills->dataRowCount(), 2);
        QCOMPARE(w->msflexBills->TextMatrix(2, 2), QStringLiteral("500"));
        // Row 2 now asks 1100 of a bill worth 800, and the amount is raised to 1000 + 1100 = 2100
        // so that it still agrees with the rows. It also exceeds the customer's total of 1800, so
        // both checks would refuse; the message tells which one ran first.
        w->msflexBills->setTextMatrix(2, 2, QStringLiteral("1100"));
        w->txtAmount->setText(QStringLiteral("2100"));
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Amount Lesser than / Equal to the Bill Value"));
        QCOMPARE(w->msflexBills->Row(), 2);
        QCOMPARE(w->msflexBills->Col(), 2);  // the row's Amount, the figure refused
        QVERIFY(w->msflexBills->isEditorVisible());
        QCOMPARE(f->count("FundTrans"), 0);
    }

    void labourBillsByHandThenDeleted()
    {
        labourInvoice(*f, 1, "L-1", 600);
        labourInvoice(*f, 2, "L-1", 600);  // one invoice over two DCs
        labourInvoice(*f, 3, "L-2", 250.5);
        auto w = open();
        // The amount is left empty because under Manual Selection it is the sum of the grid rows,
        // and its box is disabled.
        fill(*w, QStringLiteral("Labour Bills"), AcmeName, QStringLiteral("Manual Selection"), QString());
        QVERIFY(!w->txtAmount->isEnabled());
        QTest::keyClick(w->txtPayType, Qt::Key_Return);  // opens the grid
        QLineEdit* ed = w->msflexBills->editor();
        QVERIFY(ed->isVisible());
        // Three stored rows but two choices: the two DCs of L-1 are offered as one invoice.
        QCOMPARE(w->lstView->count(), 2);
        // Typed in lower case on purpose: the number is matched without regard to case and stored
        // as L-1.
        QTest::keyClicks(ed, QStringLiteral("l-1"));
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClicks(ed, QStringLiteral("400"));
        QTest::keyClick(ed, Qt::Key_Return);
        QTest::keyClicks(ed, QStringLiteral("L-2"));
        // No amount was typed for L-2. Naming the bill brought in its whole balance, so the total
        // is 400 + 250.5 = 650.5.
        QCOMPARE(w->txtAmount->text(), QStringLiteral("650.5"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // One row is stored per bill, all under the same head. The bill number is stored with a
        // trailing blank, which is why the expected text has a space before the bar.
        QCOMPARE(f->rows("SELECT P_R_A, IsExpense, ExpIncId, TrackBill, Amt FROM FundTrans ORDER BY SlNo"),
                 (QStringList{"2|0|2|L-1 |400", "2|0|2|L-2 |250.5"}));
        // Both DC rows of L-1 carry the invoice's balance, so both fall from 600 to 200. The 400
        // is not split between them, and the panel below counts the 200 once.
        QCOMPARE(f->rows("SELECT Balance FROM DcOutgoingInv ORDER BY DcId"), (QStringList{"200", "200", "0"}));
        // The saved receipt shows its bills' amounts to the paisa.
        QCOMPARE(w->msflexBills->TextMatrix(1, 2) + "|" + w->msflexBills->TextMatrix(2, 2), QStringLiteral("400.00|250.50"));
        // The panel shown after the Save already counts it.
        QCOMPARE(w->msfBal->TextMatrix(2, 1), QStringLiteral("200.00"));
        // So does the cash position.
        QCOMPARE(w->msfCash->TextMatrix(w->msfCash->lastRow(), 2), QStringLiteral("650.50 Cr."));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        // Delete must undo the settlement on each row it touched, including both DCs of L-1.
        QCOMPARE(f->rows("SELECT Balance FROM DcOutgoingInv ORDER BY DcId"), (QStringList{"600", "600", "250.5"}));
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display..."));
    }

    // A double-clicked Amount takes what is typed whole: 3.5 typed over 100.50 is the
    // receipt stored, and the bill's balance falls by 3.5 (once 35.50 was stored).
    void doubleClickedAmountStoresWhatIsTyped()
    {
        salesInvoice(*f, 1, "A", 1000);
        auto w = open();
        // The double click and the keys after it need a window that really is active, so the test
        // waits for it here.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        fill(*w, QStringLiteral("Sales Bills"), AcmeName, QStringLiteral("Automatic Selection"), QStringLiteral("100.50"));
        // The click lands inside the whole-number part of 100.50. The selection has to reach past
        // the decimal point, or the typing would leave the old paise behind.
        doubleClickOnCharacter(w->txtAmount, 1);
        QTest::keyClicks(w->txtAmount, QStringLiteral("3.5"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("3.5"));
        QTest::keyClick(w->txtAmount, Qt::Key_Return);  // the bills settled by the amount
        QCOMPARE(w->msflexBills->TextMatrix(1, 2), QStringLiteral("3.5"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->rows("SELECT Amt FROM FundTrans"), QStringList{"3.5"});
        // 1000 - 3.5 = 996.5, so the bill was settled by the amount as typed.
        QCOMPARE(f->scalar("SELECT Balance FROM DcInv").toDouble(), 996.5);
    }

    // Modify with nothing changed, through the screen: the voucher rows, the bills they
    // settle and the bank book's mirror all stay exactly as they were (the mirror is
    // written again under a new bank book number, which nothing reads it by).
    void unchangedModifyKeepsEveryColumn()
    {
        salesInvoice(*f, 1, "A", 1000);
        salesInvoice(*f, 2, "B", 800);
        auto w = open();
        fill(*w, QStringLiteral("Sales Bills"), AcmeName, QStringLiteral("Automatic Selection"), QStringLiteral("1500"));
        // Enter shares 1500 out as 1000 on A and 500 on B, which gives two voucher rows and leaves
        // balances of 0 and 300.
        QTest::keyClick(w->txtAmount, Qt::Key_Return);
        w->optBank->setChecked(true);
        w->cmbBank->setCurrentIndex(0);
        w->txtChNo->setText(QStringLiteral("4471"));
        w->DTPCHDate->setDateOrNull(QDate(2026, 6, 12));
        w->txtDesc->setText(QStringLiteral("part payment"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        const auto snapshot = [this] {
            // The first two tables are compared in every column, so a column added later is
            // covered too. The bank book's columns are named one by one to leave out its own
            // number, which changes on Modify.
            return f->rows("SELECT * FROM FundTrans ORDER BY Id, SlNo") + f->rows("SELECT * FROM DcInv ORDER BY DcInvId")
                   + f->rows("SELECT IsHiddenTrans, Id, BankId, DateT, DeptAmt, DrawAmt, CHNo, CHDate, Descr FROM BankTrans");
        };
        const QStringList before = snapshot();
        // These counts make sure the snapshot is not empty, since two empty lists would also
        // compare equal.
        QCOMPARE(f->count("FundTrans"), 2);
        QCOMPARE(f->count("BankTrans"), 1);
        QCOMPARE(f->rows("SELECT Balance FROM DcInv ORDER BY DcInvId"), (QStringList{"0", "300"}));

        // Shown again from the stored rows, as a user coming back to it would see it.
        w->cmdFirst_Click();
        f->messages.answer(MsgAnswer::Yes);
        // Bill A now stands at 0 and B at 300, so the receipt's own 1000 and 500 must be given
        // back before they are settled again.
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record Modified Successfully..."));
        QCOMPARE(snapshot(), before);
    }

    void openingBalanceOfBothHeads()
    {
        auto w = open();
        fill(*w, QStringLiteral("Sales Bills"), BharatName, QStringLiteral("Opening Balance"), QStringLiteral("3000"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // Bharat's 3000 is settled in full. The figure lives on the customer, not on a head, which
        // is why both heads share it.
        QCOMPARE(f->scalar("SELECT OpenBalPndg FROM Customer WHERE CustId = ?", {Customers::Bharat}).toDouble(), 0.0);
        // Settled under the sales head, it is gone under the labour head too.
        fill(*w, QStringLiteral("Labour Bills"), BharatName, QStringLiteral("Opening Balance"), QStringLiteral("1"));
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Amount Less \\ Equal to Opening Balance"));
        // Leaves the refused entry and shows the saved receipt again, so that the Delete acts on
        // that one.
        w->cmdLast_Click();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->scalar("SELECT OpenBalPndg FROM Customer WHERE CustId = ?", {Customers::Bharat}).toDouble(), 3000.0);
    }

    void rightsSeven()
    {
        // A stored receipt has to exist, so that the unchanged count at the end proves the
        // refusal.
        f->insert("FundTrans", {{"Id", 1}, {"SlNo", 1}, {"P_R_A", 2}, {"IsExpense", 0}, {"ExpIncId", 3},
                                {"PartyName", "Dealer"}, {"FundTransId", 1}, {"P_R_A_Type", 1}, {"Amt", 10},
                                {"DateT", "2026-06-10 00:00:00"}, {"P_R_A_SRC_DST", 2}});
        auto w = open(7);
        QVERIFY(w->cmdNew->isEnabled());
        QVERIFY(w->cmdModify->isEnabled());
        QVERIFY(!w->cmdDelete->isEnabled());
        // Called directly, past the disabled button: the method itself must refuse as well.
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->count("FundTrans"), 1);
    }

    void screenshotInMainWindow()
    {
        salesInvoice(*f, 1, "INV-101", 11800);
        salesInvoice(*f, 2, "INV-102", 5900.5);
        QVERIFY(test::screenshotInMainWindow(*f, "mnuReceipts", "frmreceipts.png", [this](QWidget* screen) {
            // The main window hands over a plain QWidget. A QVERIFY that fails in here returns
            // from this lambda only, not from the test.
            auto* w = qobject_cast<frmReceipts*>(screen);
            QVERIFY(w);
            fill(*w, QStringLiteral("Sales Bills"), AcmeName, QStringLiteral("Automatic Selection"), QString());
            w->txtAmount->setFocus();
            // Enter on an empty amount still lists both open bills in the grid.
            QTest::keyClick(w->txtAmount, Qt::Key_Return);
            QCOMPARE(w->msflexBills->dataRowCount(), 2);
        }));
        f->messages.clear();
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstFrmReceipts)
#include "tst_frmreceipts.moc"
