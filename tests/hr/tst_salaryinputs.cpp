// What the salary reads: the month's days from the attendance, the advances from the
// cash-flow ledger, the loans' proposal; and the checks of the day boxes and of
// Calculate.
#include "hr/salaryinputs.h"
#include "hrdata.h"

using namespace velto;
using namespace velto::hr;
using velto::test::Fixture;

// Qt Test runs the private slots in the order declared, loanDue once for each row that
// loanDue_data adds. Each test that reads the database makes its own Fixture, and those that
// rename a table do it last, since later reads of that table fail.
class TstSalaryInputs : public QObject {
    Q_OBJECT
private slots:
    void attendanceDays();
    void advances();
    void loanDue_data();
    void loanDue();
    void checks();
};

void TstSalaryInputs::attendanceDays()
{
    Fixture f;
    test::addHrStaff(f);
    // The values go in as year, employee, month, day codes and overtime. Only 11 days are coded,
    // yet 29 working days are expected, so that figure comes from the calendar and not from the
    // number of codes.
    f.exec("INSERT INTO Attendance VALUES (2024, 1, 2, 'PPPPHHNMLLA', '2,1.5,,4')");
    AttendanceDays days;
    QString error;
    QVERIFY(LoadAttendanceDays(f.open(), 1, 2024, 2, &days, &error));
    QVERIFY(days.found);
    QCOMPARE(days.workingDays.toPlainString(), QString("29"));  // a leap February
    QCOMPARE(days.daysPresent.toPlainString(), QString("7"));   // 4 P, 2 H, N and M a half each
    // Two L make 2; the remaining half comes from one of the half-day codes, N or M, which
    // therefore counts as half present and half leave.
    QCOMPARE(days.leaveDays.toPlainString(), QString("2.5"));
    // 2 + 1.5: the 4 behind the empty entry is not counted.
    QCOMPARE(days.otHours.toPlainString(), QString("3.5"));
    // A month without a row is no error: the call succeeds and must clear the found flag still set
    // in the reused struct. Only a failing query, forced below by the rename, returns false.
    QVERIFY(LoadAttendanceDays(f.open(), 1, 2024, 3, &days, &error));
    QVERIFY(!days.found);
    f.exec("ALTER TABLE Attendance RENAME TO Gone");
    QVERIFY(!LoadAttendanceDays(f.open(), 1, 2024, 2, &days, &error));
}

void TstSalaryInputs::advances()
{
    Fixture f;
    const char* insert = "INSERT INTO FundTrans (Amt, DateT, PartyName, P_R_A, ExpIncId, IsExpense) VALUES (?, ?, ?, ?, ?, ?)";
    f.exec(insert, {500, "2026-05-02 10:00:00", "D'Souza", 1, 2, 1});
    // Counted with the first row, 500 + 250.5 = 750.5: the name matches despite its spaces and
    // case, and the evening of the 31st still belongs to May.
    f.exec(insert, {250.5, "2026-05-31 18:00:00", " d'souza ", 1, 2, 1});
    f.exec(insert, {1000, "2026-06-01 00:00:00", "D'Souza", 1, 2, 1});  // next month
    f.exec(insert, {70, "2026-05-10 00:00:00", "D'Souza", 2, 2, 1});     // a receipt
    f.exec(insert, {80, "2026-05-10 00:00:00", "D'Souza", 1, 3, 1});     // another head
    f.exec(insert, {90, "2026-05-10 00:00:00", "D'Souza", 1, 2, 0});     // an income
    QString error;
    QCOMPARE(LoadSalaryAdvance(f.open(), "D'Souza", 2026, 5, &error).toPlainString(), QString("750.5"));
    // No advances give a valid 0, while a failed read gives an invalid Decimal, so callers can
    // tell the two apart.
    QCOMPARE(LoadSalaryAdvance(f.open(), "D'Souza", 2026, 4, &error).toPlainString(), QString("0"));
    f.exec("ALTER TABLE FundTrans RENAME TO Gone");
    QVERIFY(!LoadSalaryAdvance(f.open(), "D'Souza", 2026, 5, &error).isValid());
}

void TstSalaryInputs::loanDue_data()
{
    QTest::addColumn<QString>("loans");  // Amt/NoofMonRec/Balance/DOI; ...
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("proposal");
    // Each loan proposes the smaller of Amt / NoofMonRec and its balance: here 3000 / 3 = 1000.
    QTest::newRow("last instalment") << "3000/3/1000/2026-01-01" << "1000" << "1000";
    QTest::newRow("below an instalment") << "3000/3/400/2026-01-01" << "400" << "400";
    QTest::newRow("above an instalment") << "3000/3/2000/2026-01-01" << "2000" << "1000";
    // The month asked for is June 2026, so a loan issued within it counts in the balance but
    // proposes nothing yet.
    QTest::newRow("issued on the 5th") << "3000/3/3000/2026-06-05" << "3000" << "0";
    // 6000 / 12 = 500, plus 100 because the second loan's balance is below its instalment of 300:
    // 600.
    QTest::newRow("two loans") << "6000/12/2000/2026-01-01;900/3/100/2026-02-01" << "2100" << "600";
    QTest::newRow("instalment in paise") << "10000/12/10000/2026-05-31" << "10000" << "833.33";
    QTest::newRow("none") << "" << "0" << "0";
}

void TstSalaryInputs::loanDue()
{
    Fixture f;
    int id = 0;
    for (const QString& loan : HR_FETCH(QString, loans).split(';', Qt::SkipEmptyParts)) {
        const QStringList v = loan.split('/');
        f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Amt, NoofMonRec, Balance, DOI) VALUES (?, 1, ?, ?, ?, ?)",
               {++id, v[0], v[1], v[2], v[3] + " 00:00:00"});
    }
    QString error;
    const LoanDue due = ComputeLoanDue(f.open(), 1, 2026, 6, &error);
    QVERIFY(due.ok);
    QCOMPARE(due.balance.toPlainString(), HR_FETCH(QString, balance));
    QCOMPARE(due.proposal.toPlainString(), HR_FETCH(QString, proposal));
    QCOMPARE(due.editable, !due.proposal.isZero());
}

void TstSalaryInputs::checks()
{
    const Decimal zero;
    // 0 also breaks the range rule tested next, so this shows that the sum is checked first.
    QCOMPARE(workingDaysRefusal(Decimal(0), Decimal(20), zero, 31), QString("'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'"));
    QCOMPARE(workingDaysRefusal(Decimal(0), zero, zero, 31), QString("No. of Working Days in this month should between 1 and  31"));
    QCOMPARE(workingDaysRefusal(Decimal(32), zero, zero, 31), QString("No. of Working Days in this month should between 1 and  31"));
    QCOMPARE(workingDaysRefusal(Decimal(31), zero, zero, 31), QString());
    DaysRefusal r = daysRefusal(Decimal(30), Decimal(31), zero, true);
    QCOMPARE(r.text, QString("No. of Working Days should not exceed 30"));
    QVERIFY(r.resetPresent);
    // 28 + 3 = 31 exceeds 30. This call passes false and expects the leave box to be reset; the
    // one above passes true and expects the present box.
    r = daysRefusal(Decimal(30), Decimal(28), Decimal(3), false);
    QCOMPARE(r.text, QString("Sum of DaysPresent and LeaveDays should not exceed the Total Working Days"));
    QVERIFY(r.resetLeave);
    // The same input is filled in step by step, so each refusal shows the next rule in order. At
    // the end 29 + 1 equals the 30 working days, which is allowed.
    SalaryInput in;
    QCOMPARE(calculateRefusal(in), QString("Without attendance Entry... Salary cannot be made!!!"));
    in.workingDays = Decimal(30);
    QCOMPARE(calculateRefusal(in), QString("Enter the Basic Salary..."));
    in.basic = Decimal(6000);
    in.otHours = Decimal(4);
    QCOMPARE(calculateRefusal(in), QString("Enter the OT times..."));
    in.otTimes = Decimal(2);
    in.daysPresent = Decimal(29);
    in.leaveDays = Decimal(2);
    QCOMPARE(calculateRefusal(in), QString("'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'"));
    in.leaveDays = Decimal(1);
    QCOMPARE(calculateRefusal(in), QString());
}

QTEST_MAIN(TstSalaryInputs)
#include "tst_salaryinputs.moc"
