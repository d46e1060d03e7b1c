// A salary's loan recovery spread over the open loans and given back: the cases of
// one and two loans, the second pass, an instalment in paise, a loan issued within
// the salary month, the excess refused, and every balance restored exactly.
#include "core/platform/transaction.h"
#include "hr/loanrecovery.h"
#include "hrdata.h"

using namespace velto;
using namespace velto::hr;
using velto::test::Fixture;

class TstLoanRecovery : public QObject {
    Q_OBJECT
private slots:
    void distribute_data();
    void distribute();
    void threeMonthsOfOneLoan();
    void excessRefused();
};

namespace {
// Loan 1: 6000 over 12 (500 a month), balance 2000. Loan 2: 900 over 3 (300), balance
// 100. Loan 3: 10000 over 12 (833.33), balance 10000, issued on 5 June 2026.
void addLoans(Fixture& f)
{
    test::addHrStaff(f);
    f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance) VALUES "
           "(1, 1, 'House', 6000, 12, '2026-01-10 00:00:00', 2000),"
           "(2, 1, 'Medical', 900, 3, '2026-03-01 00:00:00', 100),"
           "(3, 1, 'Bike', 10000, 12, '2026-06-05 00:00:00', 10000)");
}
} // namespace

void TstLoanRecovery::distribute_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("recovery");
    QTest::addColumn<QStringList>("balances");
    QTest::addColumn<QStringList>("track");
    QTest::newRow("600: 500 and the whole 100") << 6 << "600" << QStringList{"1500", "0", "10000"}
                                                << QStringList{"1|500", "2|100"};
    QTest::newRow("300 from the first loan") << 6 << "300" << QStringList{"1700", "100", "10000"}
                                             << QStringList{"1|300"};
    QTest::newRow("900: a second pass") << 6 << "900" << QStringList{"1200", "0", "10000"}
                                        << QStringList{"1|800", "2|100"};
    // In July the loan of 5 June is open: its instalment is 833.33.
    QTest::newRow("July: 833.33") << 7 << "1433.33" << QStringList{"1500", "0", "9166.67"}
                                  << QStringList{"1|500", "2|100", "3|833.33"};
}

void TstLoanRecovery::distribute()
{
    QFETCH(int, month);
    Fixture f;
    addLoans(f);
    QSqlDatabase db = f.open();
    const QStringList before = f.rows("SELECT LoanId, Balance FROM StaffLoan ORDER BY LoanId");
    int id = 0;
    {
        Tx tx(db);
        const LoanRecovery r = DistributeLoanDeduction(db, 1, 2026, month, Decimal::fromVariant(HR_FETCH(QString, recovery)));
        QVERIFY2(r.ok(), qPrintable(r.error));
        id = r.loanDedId;
        QVERIFY(tx.commit());
    }
    QCOMPARE(id, 1);
    QCOMPARE(f.rows("SELECT Balance FROM StaffLoan ORDER BY LoanId"), HR_FETCH(QStringList, balances));
    QCOMPARE(f.rows("SELECT LoanId, AmtDed FROM StaffLoanDedTrack ORDER BY LoanId"), HR_FETCH(QStringList, track));
    // Given back: every balance as it was, the track rows gone; the next id is new.
    {
        Tx tx(db);
        QCOMPARE(ReverseLoanDeduction(db, id), QString());
        QVERIFY(tx.commit());
    }
    QCOMPARE(f.rows("SELECT LoanId, Balance FROM StaffLoan ORDER BY LoanId"), before);
    QCOMPARE(f.count("StaffLoanDedTrack"), 0);
    Tx tx(db);
    QCOMPARE(DistributeLoanDeduction(db, 1, 2026, month, Decimal(100)).loanDedId, 2);
}

void TstLoanRecovery::threeMonthsOfOneLoan()
{
    Fixture f;
    test::addHrStaff(f);
    f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Amt, NoofMonRec, DOI, Balance) VALUES (7, 2, 3000, 3, '2026-01-31 00:00:00', 3000)");
    QSqlDatabase db = f.open();
    for (const char* left : {"2000", "1000", "0"}) {
        Tx tx(db);
        QVERIFY(DistributeLoanDeduction(db, 2, 2026, 2, Decimal(1000)).ok());
        QVERIFY(tx.commit());
        QCOMPARE(f.scalar("SELECT Balance FROM StaffLoan").toString(), QString(left));
    }
    // Outside a transaction nothing is written.
    QVERIFY(!DistributeLoanDeduction(db, 2, 2026, 2, Decimal(1)).ok());
}

void TstLoanRecovery::excessRefused()
{
    Fixture f;
    addLoans(f);
    QSqlDatabase db = f.open();
    const QStringList before = f.rows("SELECT LoanId, Balance FROM StaffLoan ORDER BY LoanId");
    {
        // June: the loan of 5 June is not open, so 2100 is all that can be recovered.
        Tx tx(db);
        const LoanRecovery r = DistributeLoanDeduction(db, 1, 2026, 6, Decimal(2100) + Decimal::fromVariant("0.01"));
        QCOMPARE(r.error, QString("Your Loan deduction exceeds the Balance..."));
    }
    QCOMPARE(f.rows("SELECT LoanId, Balance FROM StaffLoan ORDER BY LoanId"), before);
    QCOMPARE(f.count("StaffLoanDedTrack"), 0);
}

QTEST_MAIN(TstLoanRecovery)
#include "tst_loanrecovery.moc"
