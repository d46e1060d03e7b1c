// The cash and bank position: the banks' balances and cash from the ledger and the
// bank screen's rows (never the mirrors), exact to the paisa, and the grid the
// voucher screens show it in.
#include "accounts/bankmirror.h"
#include "accounts/cashbankposition.h"
#include "accounts/screens/frmpayments.h"
#include "mastersfixture.h"

#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"

#include <QApplication>
#include <QTest>

using namespace velto;
using namespace velto::accounts;
using namespace velto::test::masters;
using velto::test::MastersFixture;

namespace {

// One ledger line: kind, cash (2) or bank (1), expense side, bank, amount.
void line(MastersFixture& f, int id, int kind, int way, bool expense, int bank, double amount)
{
    // The id goes into both Id and FundTransId and SlNo stays 1, so a line made here stands as a
    // voucher of its own. The date is fixed, since no case depends on it. Besides 1 and 2, the way
    // can be 3 or 4, which the cases use for bills adjustments.
    f.insert("FundTrans", {{"Id", id}, {"SlNo", 1}, {"P_R_A", kind}, {"P_R_A_SRC_DST", way}, {"IsExpense", expense ? 1 : 0},
                           {"BankId", bank}, {"ExpIncId", 5}, {"PartyName", "x"}, {"FundTransId", id}, {"Amt", amount},
                           {"DateT", "2026-06-10 00:00:00"}});
}

// With the default id of 0 the row belongs to the bank screen itself. A non-zero id ties it to the
// ledger line of that Id and makes it that line's mirror, which the position must not count again.
void bankRow(MastersFixture& f, int transId, bool hidden, int bank, double dept, double draw, int id = 0)
{
    f.insert("BankTrans", {{"TransId", transId}, {"IsHiddenTrans", hidden ? 1 : 0}, {"Id", id}, {"BankId", bank},
                           {"DeptAmt", dept}, {"DrawAmt", draw}, {"DateT", "2026-06-10 00:00:00"}});
}

// Sets the opening cash and replaces an earlier figure instead of adding to it, so a case may call
// it again after position() has already put in 0.
void pettyCash(MastersFixture& f, double amount)
{
    if (f.count("Misc") == 0)
        f.insert("Misc", {{"OpenBal", amount}});
    else
        f.exec("UPDATE Misc SET OpenBal = ?", {amount});
}

} // namespace

class TstCashBank : public QObject {
    Q_OBJECT
private slots:
    // Each case seeds the fixture (banks: State Bank 10000 Cr, Canara 2500.50 overdrawn);
    // the result is "State|Canara|cash".
    void position_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("openings only") << 0 << "10000.00 Cr|2500.50 Dr|0.00 Cr.";
        // State Bank: 10000 - 2000 = 8000. Canara: 500.50 paid into an overdraft of 2500.50 leaves
        // 2000 Dr. Cash: 2000 - 500.50 = 1499.50.
        QTest::newRow("withdrawal and deposit on the bank screen") << 1 << "8000.00 Cr|2000.00 Dr|1499.50 Cr.";
        // Canara goes from 2500.50 overdrawn to 5000 - 2500.50 = 2499.50 in credit, and cash stays
        // at zero because the money went from bank to bank.
        QTest::newRow("transfer leaves cash") << 2 << "5000.00 Cr|2499.50 Cr|0.00 Cr.";
        // 10000 - 750 = 9250. Counting the mirror as well would give 8500, and taking it for a
        // withdrawal would raise cash by 750.
        QTest::newRow("bank payment counted once beside its mirror") << 3 << "9250.00 Cr|2500.50 Dr|0.00 Cr.";
        // Canara: 300 received against 2500.50 overdrawn leaves 2200.50 Dr. Cash: 60 - 100 + 40 =
        // 0. Either line of 999 would show at once in these figures if it were counted.
        QTest::newRow("receipts and cash adjustments; bills adjustments move nothing")
            << 4 << "10000.00 Cr|2200.50 Dr|0.00 Cr.";
        QTest::newRow("cash of -120") << 5 << "10000.00 Cr|2500.50 Dr|120.00 Dr.";
        // Amounts are rounded to the paisa before they are added: 10.00 + 10.00 = 20.00. Adding
        // first would give 20.008, shown as 20.01.
        QTest::newRow("two deposits of 10.004") << 6 << "10020.00 Cr|2500.50 Dr|20.00 Dr.";
    }
    void position()
    {
        QFETCH(int, seed);
        QFETCH(QString, shown);
        MastersFixture f;
        // Opening cash starts at zero, so the cash shown comes from the rows of the case alone.
        pettyCash(f, 0);
        switch (seed) {
        case 1:
            bankRow(f, 1, false, Banks::StateBank, 0, 2000);    // withdrawal: cash up
            bankRow(f, 2, false, Banks::Canara, 500.5, 0);      // deposit: cash down
            break;
        case 2:
            // A transfer is two rows under one TransId, the drawing side visible and the receiving
            // side hidden. The pair has to be recognised as a transfer, or the 5000 would pass
            // through cash.
            bankRow(f, 1, false, Banks::StateBank, 0, 5000);
            bankRow(f, 1, true, Banks::Canara, 5000, 0);
            break;
        case 3:
            line(f, 1, 1, 1, true, Banks::StateBank, 750);
            bankRow(f, 1, false, Banks::StateBank, 0, 750, 1);  // its mirror
            break;
        case 4:
            line(f, 1, 2, 1, false, Banks::Canara, 300);        // bank receipt
            line(f, 2, 3, 2, false, 0, 100);                    // income-side refund in cash: cash down
            line(f, 3, 3, 2, true, 0, 40);                      // expense-side refund in cash: cash up
            line(f, 4, 3, 3, true, 0, 999);                     // bills adjustments
            line(f, 5, 3, 4, false, 0, 999);
            pettyCash(f, 60);
            break;
        case 5:
            pettyCash(f, -120);
            break;
        case 6:
            bankRow(f, 1, false, Banks::StateBank, 10.004, 0);
            bankRow(f, 2, false, Banks::StateBank, 10.004, 0);
            break;
        default:
            break;
        }
        QString error;
        const auto p = cashBankPosition(f.open(), &error);
        QVERIFY2(p, qPrintable(error));
        QCOMPARE(p->banks.size(), 2);
        // The flag given to sideText is false for banks and true for cash, which is why only the
        // cash figure ends with a full stop after its side.
        QCOMPARE(sideText(p->banks[0].balance, false) + "|" + sideText(p->banks[1].balance, false) + "|"
                     + sideText(p->cash, true),
                 shown);
    }

    void noBanksAndTheGrid()
    {
        MastersFixture f;
        pettyCash(f, 8450.75);
        // The screen fills the grid from the fixture's two banks, so rows 1 and 2 are banks and
        // row 3 is cash.
        auto w = f.openScreen<frmPayments>(QStringLiteral("mnuPayments"));
        f.messages.clear();
        const FlexGrid* g = w->msfCash;
        QCOMPARE(g->TextMatrix(0, 0).trimmed(), QStringLiteral("Bank Name"));
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("State Bank A/c 1234"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("50000.00"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("2500.50 Dr"));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral("Cash Balance"));
        QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("Cash Balance"));
        QCOMPARE(g->TextMatrix(3, 2), QStringLiteral("8450.75 Cr."));
        QCOMPARE(g->cellBackColor(3, 0), QColor(0xE0, 0xE0, 0xE0));
        // The screen goes before its banks are deleted. The grid pointer above points into it and
        // must not be used from here on.
        w.reset();
        f.exec("DELETE FROM Banks");
        // Without banks the position is still a result and not an error: the list is empty and
        // cash keeps its opening balance.
        const auto p = cashBankPosition(f.open());
        QVERIFY(p);
        QVERIFY(p->banks.isEmpty());
        QCOMPARE(sideText(p->cash, true), QStringLiteral("8450.75 Cr."));
    }
};

QTEST_MAIN(TstCashBank)
#include "tst_cashbank.moc"
