// The bills grid of the payment screen edited by hand (its click, keys, pick list
// and amounts) and the party balance panel beside it, driven as a user would.
#include "accounts/screens/balancepanel.h"
#include "accounts/screens/frmpayments.h"
#include "accountsdata.h"

#include "core/ui/flexgrid.h"
#include "fixtureend.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::accountsdata;

namespace {

void grn(MastersFixture& f, int id, const char* invNo, double balance)
{
    f.insert("Purchase", {{"PurchId", id}, {"VendorCode", Vendors::Steel}, {"InvNo", invNo},
                          {"InvDateT", QStringLiteral("2026-05-02 00:00:00")}, {"Balance", balance}});
}

QStringList panelTexts(const FlexGrid* g)
{
    QStringList t;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        t << g->TextMatrix(r, 0) + "=" + g->TextMatrix(r, 1);
    return t;
}

} // namespace

class TstBillsGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;
    std::unique_ptr<frmPayments> w;

    // A new vendor payment to Steel Traders of the given type, the payee typed in.
    void startVendorPayment(const QString& payType)
    {
        w = f->openScreen<frmPayments>(QStringLiteral("mnuPayments"));
        QApplication::setActiveWindow(w.get());
        w->cmdNew_Click();
        w->optCash->setChecked(true);
        typeInto(w->txtExpType, QStringLiteral("Vendors"));
        typeInto(w->txtToWhom, SteelName);
        typeInto(w->txtPayType, payType);
    }
    QLineEdit* editor() const { return w->msflexBills->editor(); }
    void key(Qt::Key k) { QTest::keyClick(editor(), k); }

private slots:
    void init()
    {
        f = std::make_unique<MastersFixture>();
        grn(*f, 1, "S-1", 1000);
        grn(*f, 2, "S-2", 800);
        grn(*f, 3, "S-3", 300);
        f->exec("UPDATE Vendor SET OpenBalPndg = 400 WHERE VendorCode = ?", {Vendors::Steel});
    }
    void cleanup()
    {
        w.reset();
        test::endFixture(f);
    }

    void manualEntryByKeys()
    {
        startVendorPayment(QStringLiteral("Automatic Selection"));
        // A click on the heading switches to manual selection and starts row 1.
        w->msflexBills->clickCell(0, 1);
        QCOMPARE(w->txtPayType->text(), QStringLiteral("Manual Selection"));
        QVERIFY(!w->txtAmount->isEnabled());
        QCOMPARE(w->msflexBills->dataRowCount(), 1);
        QCOMPARE(w->msflexBills->TextMatrix(1, 0), QStringLiteral("1"));
        QVERIFY(w->msflexBills->isEditorVisible());
        QCOMPARE(editor()->objectName(), QStringLiteral("txtEdit"));
        QCOMPARE(editor()->maxLength(), 100);
        QVERIFY(w->lstView->isVisible());
        QCOMPARE(w->lstView->count(), 3);
        QVERIFY(w->balPanel->isShort());

        // A bill number typed whole fills the blank amount with its balance.
        QTest::keyClicks(editor(), QStringLiteral("s-2"));
        QCOMPARE(w->msflexBills->TextMatrix(1, 2), QStringLiteral("800"));
        QCOMPARE(w->billKeys(), QList<int>{2});
        QCOMPARE(w->txtAmount->text(), QStringLiteral("800"));
        key(Qt::Key_Return);
        QCOMPARE(w->msflexBills->TextMatrix(1, 1), QStringLiteral("S-2"));
        QCOMPARE(w->msflexBills->Col(), 2);
        QVERIFY(w->lstView->isHidden());
        QVERIFY(!w->balPanel->isShort());
        QCOMPARE(editor()->maxLength(), 10);

        // The Amount cell drops letters and a second point; the voucher amount follows.
        QTest::keyClicks(editor(), QStringLiteral("5a0.0.5"));
        QCOMPARE(w->msflexBills->TextMatrix(1, 2), QStringLiteral("50.05"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("50.05"));

        // Down appends only below a row with both cells filled.
        key(Qt::Key_Down);
        QCOMPARE(w->msflexBills->dataRowCount(), 2);
        QCOMPARE(w->msflexBills->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(w->msflexBills->Col(), 1);
        key(Qt::Key_Down);
        QCOMPARE(w->msflexBills->dataRowCount(), 2);
        // Enter on an empty Bill No does nothing.
        key(Qt::Key_Return);
        QCOMPARE(w->msflexBills->Row(), 2);
        QCOMPARE(w->msflexBills->Col(), 1);
        // Up leaves and removes the blank last row; the amount follows the grid.
        w->msflexBills->setTextMatrix(1, 2, QStringLiteral("60"));
        key(Qt::Key_Up);
        QCOMPARE(w->msflexBills->dataRowCount(), 1);
        QCOMPARE(w->msflexBills->Row(), 1);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("60"));
        // Right at the end of a filled cell, Left at the start.
        key(Qt::Key_End);
        key(Qt::Key_Right);
        QCOMPARE(w->msflexBills->Col(), 2);
        key(Qt::Key_Home);
        key(Qt::Key_Left);
        QCOMPARE(w->msflexBills->Col(), 1);

        // Enter in the amount appends; a typed prefix with Enter takes the list's first bill.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        QCOMPARE(w->msflexBills->Row(), 2);
        QTest::keyClicks(editor(), QStringLiteral("s-"));
        QCOMPARE(w->lstView->currentItem()->text(), QStringLiteral("S-1"));
        key(Qt::Key_Return);
        QCOMPARE(w->msflexBills->TextMatrix(2, 1), QStringLiteral("S-1"));
        QCOMPARE(w->msflexBills->TextMatrix(2, 2), QStringLiteral("1000"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("1060"));
        // A row that has an amount keeps it when its bill changes.
        w->msflexBills->clickCell(1, 0);
        QCOMPARE(w->msflexBills->Col(), 1);
        editor()->selectAll();
        QTest::keyClicks(editor(), QStringLiteral("S-3"));
        QCOMPARE(w->msflexBills->TextMatrix(1, 2), QStringLiteral("60"));

        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->rows("SELECT SlNo, TrackBill, TrackBillId, Amt FROM FundTrans ORDER BY SlNo"),
                 (QStringList{"1|S-3 |3|60", "2|S-1 |1|1000"}));
        QCOMPARE(f->rows("SELECT Balance FROM Purchase ORDER BY PurchId"), (QStringList{"0", "800", "240"}));
        // The saved voucher's grid is read-only: a click opens nothing.
        w->msflexBills->clickCell(1, 1);
        QVERIFY(!w->msflexBills->isEditorVisible());
        QCOMPARE(w->txtPayType->text(), QStringLiteral("Manual Selection"));
    }

    void rowChecksPlaceTheEditor()
    {
        startVendorPayment(QStringLiteral("Manual Selection"));
        w->msflexBills->clickCell(1, 1);
        for (const char* bill : {"S-1", "S-2", "s-1"}) {
            QTest::keyClicks(editor(), QString::fromLatin1(bill));
            key(Qt::Key_Return);
            QTest::keyClicks(editor(), QStringLiteral("10"));
            key(Qt::Key_Return);
        }
        key(Qt::Key_Up);  // the blank row Enter appended goes again
        QCOMPARE(w->msflexBills->dataRowCount(), 3);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("30"));
        f->messages.clear();
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Duplication of Rows are not Allowed See Rows: 1 , 3"));
        QCOMPARE(w->msflexBills->Row(), 3);
        QCOMPARE(w->msflexBills->Col(), 1);
        QVERIFY(w->msflexBills->isEditorVisible());
        QCOMPARE(f->count("FundTrans"), 0);
    }

    // A bill settled at another workstation while the user reads the question.
    void billSettledWhileAsking()
    {
        startVendorPayment(QStringLiteral("Automatic Selection"));
        w->txtAmount->setText(QStringLiteral("1500"));
        QTest::keyClick(w->txtAmount, Qt::Key_Return);
        QCOMPARE(w->msflexBills->dataRowCount(), 2);
        {
            WhileAsking other(f->messages, [this] { f->exec("UPDATE Purchase SET Balance = 400 WHERE PurchId = 2"); });
            f->messages.answer(MsgAnswer::Yes);
            QVERIFY(!w->cmdSave_Click());
            QVERIFY(other.acted());
            QCOMPARE(other.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(), QStringLiteral("Enter the Amount Lesser than / Equal to the Bill Value"));
        // The editor on the Amount of the bill settled meanwhile.
        QCOMPARE(w->msflexBills->Row(), 2);
        QCOMPARE(w->msflexBills->Col(), 2);
        QVERIFY(w->msflexBills->isEditorVisible());
        QCOMPARE(f->count("FundTrans"), 0);
        QCOMPARE(f->rows("SELECT Balance FROM Purchase ORDER BY PurchId"), (QStringList{"1000", "400", "300"}));
    }

    void panelFollowsTheParty()
    {
        f->insert("FundTrans", {{"Id", 1}, {"SlNo", 1}, {"P_R_A", 1}, {"IsExpense", 1}, {"ExpIncId", 3},
                                {"PartyName", SteelName}, {"FundTransId", 1}, {"P_R_A_Type", 4}, {"Amt", 2000},
                                {"AmtBal", 1500}});
        w = f->openScreen<frmPayments>(QStringLiteral("mnuPayments"));
        QApplication::setActiveWindow(w.get());
        QVERIFY(w->balPanel->isVisible());  // the advance shown
        w->cmdNew_Click();
        QVERIFY(w->balPanel->isHidden());
        typeInto(w->txtExpType, QStringLiteral("Vendors"));
        typeInto(w->txtToWhom, SteelName);
        QVERIFY(w->balPanel->isVisible());
        QCOMPARE(w->lblBal->text(), QStringLiteral("Vendor Balance Details"));
        const QStringList steel{"Opening Balance=400", "Advance Balance=1500", "All Bill Balance=2100.00", "S-1=1000",
                                "S-2=800", "S-3=300"};
        QCOMPARE(panelTexts(w->msfBal), steel);
        QCOMPARE(w->msfBal->cellBackColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(w->msfBal->cellBackColor(2, 0), QColor(0xE0, 0xE0, 0xE0));
        // Only the beginning of a name keeps the panel; a text beginning none empties it.
        QTest::keyClick(w->txtToWhom, Qt::Key_Backspace);
        QCOMPARE(panelTexts(w->msfBal), steel);
        QTest::keyClicks(w->txtToWhom, QStringLiteral("x"));
        QCOMPARE(panelTexts(w->msfBal), QStringList{});
        typeInto(w->txtToWhom, SteelName);

        // The amount proposed by the type from the panel.
        const QList<QPair<QString, QString>> proposals{{"Automatic Selection", "2100"},
                                                       {"Opening Balance", "400"},
                                                       {"Pay - Advance", "1500"}};
        for (const auto& [payType, proposal] : proposals) {
            typeInto(w->txtPayType, payType);
            w->txtAmount->clear();
            w->txtAmount->setFocus();
            QCOMPARE(w->txtAmount->text(), proposal);
        }
        // A focus on the panel closes the pick list and gives it its full height.
        w->txtExpType->setFocus();
        QVERIFY(w->balPanel->isShort());
        w->msfBal->table()->setFocus();
        QVERIFY(w->lstView->isHidden());
        QVERIFY(!w->balPanel->isShort());

        // An own head: one row, unshaded; a type without its row proposes 0.
        typeInto(w->txtExpType, QStringLiteral("Rent"));
        typeInto(w->txtToWhom, QStringLiteral("Landlord"));
        w->txtToWhom->setText(QString());
        typeInto(w->txtPayType, QStringLiteral("Automatic Selection"));
        w->txtAmount->clear();
        w->txtAmount->setFocus();
        QCOMPARE(w->txtAmount->text(), QStringLiteral("0"));
        // Staff heads hide the panel.
        typeInto(w->txtExpType, QStringLiteral("Staff"));
        w->txtToWhom->setFocus();
        QVERIFY(w->balPanel->isHidden());
    }

    // A vendor payment by hand over two bills, with the panel, as the clerk sees it.
    void screenshotInMainWindow()
    {
        QVERIFY(test::screenshotInMainWindow(*f, "mnuPayments", "payment_bills.png", [](QWidget* screen) {
            auto* w = qobject_cast<frmPayments*>(screen);
            QVERIFY(w);
            w->optCash->setChecked(true);
            typeInto(w->txtExpType, QStringLiteral("Vendors"));
            typeInto(w->txtToWhom, SteelName);
            typeInto(w->txtPayType, QStringLiteral("Manual Selection"));
            QTest::keyClick(w->txtPayType, Qt::Key_Return);
            QLineEdit* ed = w->msflexBills->editor();
            QTest::keyClicks(ed, QStringLiteral("S-1"));
            QTest::keyClick(ed, Qt::Key_Return);
            QTest::keyClick(ed, Qt::Key_Return);
            QTest::keyClicks(ed, QStringLiteral("S-"));
            QCOMPARE(w->txtAmount->text(), QStringLiteral("1000"));
        }));
    }
};

QTEST_MAIN(TstBillsGrid)
#include "tst_billsgrid.moc"
