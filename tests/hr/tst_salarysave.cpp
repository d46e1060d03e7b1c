// A salary month saved, modified and deleted in one transaction: the carry-forward
// chain across the year's end, the lock by any later month, the recovery given
// back exactly, a month saved on another workstation meanwhile, a failure after
// the recovery was spread, and the loan limit with a loan issued in the month.
#include "core/platform/transaction.h"
#include "hr/salarysave.h"
#include "hrdata.h"

using namespace velto;
using namespace velto::hr;
using velto::test::Fixture;

namespace {

// Anil's month: basic 12000 over 30 working days, all present, old balance as
// given, the loan recovery and the amount paid as given (-1: rounded to tens).
SalaryRecord month(int year, int m, const QString& loan, const QString& oldBal, const QString& paid = "-1")
{
    SalaryRecord r;
    r.when = {year, m};
    r.staffId = 1;
    r.salDate = QDate(year, m, 28);
    r.in.workingDays = r.in.daysPresent = Decimal(30);
    r.in.basic = Decimal(12000);
    r.in.loan = Decimal::fromVariant(loan);
    r.in.oldBalance = Decimal::fromVariant(oldBal);
    r.out = ComputeSalary(r.in);
    r.paid = paid == "-1" ? r.out.paid : Decimal::fromVariant(paid);
    return r;
}

// The month saved as the salary screen saves it: its attendance, advances and loans
// read just before.
SalaryWrite save(const QSqlDatabase& db, SalaryRecord r, bool modify)
{
    MonthSources read;
    QString error;
    if (LoadMonthSources(db, r.staffId, QStringLiteral("Anil"), r.when.year, r.when.month, &read, &error))
        r.read = read;
    return saveSalary(db, r, modify);
}

QString payOldBal(Fixture& f) { return f.scalar("SELECT payoldbal FROM staff WHERE StaffId = 1").toString(); }

void addLoan(Fixture& f)
{
    test::addHrStaff(f);
    f.exec("UPDATE staff SET payoldbal = 0, Dept = 'Plant'");
    f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance) VALUES "
           "(1, 1, 'House', 6000, 12, '2025-10-10 00:00:00', 6000)");
}

} // namespace

class TstSalarySave : public QObject {
    Q_OBJECT
private slots:
    void chainAcrossTheYear();
    void lockedAcrossAGap();
    void savedOnAnotherWorkstation();
    void failureAfterTheSpreadLeavesEverything();
    void loanLimit_data();
    void loanLimit();
    void checksInOrder_data();
    void checksInOrder();
    void percentagesReadAgain();
    void sourcesReadAgain();
};

void TstSalarySave::chainAcrossTheYear()
{
    Fixture f;
    addLoan(f);
    QSqlDatabase db = f.open();
    // November: net 12000 - 500 = 11500, paid 11500. December: paid 0 carries the
    // whole net 11500. January: old balance 11500, net 23000, paid 11000.
    QVERIFY(save(db, month(2025, 11, "500", "0"), false).ok());
    QCOMPARE(payOldBal(f), QString("0"));
    QVERIFY(save(db, month(2025, 12, "500", "0", "0"), false).ok());
    QCOMPARE(payOldBal(f), QString("11500"));
    const QStringList beforeJanuary = f.rows("SELECT LoanId, Balance FROM StaffLoan");
    const QStringList tracksBefore = f.rows("SELECT * FROM StaffLoanDedTrack ORDER BY LoanDedId");
    QVERIFY(save(db, month(2026, 1, "500", "11500", "11000"), false).ok());
    QCOMPARE(payOldBal(f), QString("12000"));
    QCOMPARE(f.rows("SELECT SalYear, SalMonth, SalDate, Dept, NetPay, PaidAmt, oldBal, LoanAmtDed, LoanBalB4, LoanDedId "
                    "FROM Salary WHERE SalMonth = 1"),
             QStringList{"2026|1|28/01/2026|Plant|23000|11000|11500|500|0|3"});
    QCOMPARE(f.rows("SELECT Balance FROM StaffLoan"), QStringList{"4500"});
    // December is locked by January (the next year).
    const SalaryWrite locked = save(db, month(2025, 12, "400", "0", "0"), true);
    QVERIFY(!locked.refusal.isEmpty());
    QCOMPARE(deleteSalary(db, 1, {2025, 12}).refusal, QString("You Cannot Delete this Salary!!!"));
    // Modify January: its recovery given back and spread again under its own id.
    QVERIFY(save(db, month(2026, 1, "300", "11500", "11000"), true).ok());
    QCOMPARE(f.rows("SELECT Balance FROM StaffLoan"), QStringList{"4700"});
    QCOMPARE(f.rows("SELECT LoanDedId, AmtDed FROM StaffLoanDedTrack WHERE LoanDedId > 2"), QStringList{"3|300"});
    QCOMPARE(payOldBal(f), QString("12200"));  // 23200 - 11000
    // Delete January: payoldbal back to its old balance, the loan and track rows
    // exactly as before January.
    QVERIFY(deleteSalary(db, 1, {2026, 1}).ok());
    QCOMPARE(payOldBal(f), QString("11500"));
    QCOMPARE(f.rows("SELECT LoanId, Balance FROM StaffLoan"), beforeJanuary);
    QCOMPARE(f.rows("SELECT * FROM StaffLoanDedTrack ORDER BY LoanDedId"), tracksBefore);
    QCOMPARE(f.count("Salary"), 2);
    // December may change again once January is gone.
    QVERIFY(save(db, month(2025, 12, "500", "0", "11500"), true).ok());
    QCOMPARE(payOldBal(f), QString("0"));
    // A deleted month cannot be deleted twice.
    QVERIFY(deleteSalary(db, 1, {2026, 1}).stale);
}

void TstSalarySave::lockedAcrossAGap()
{
    Fixture f;
    addLoan(f);
    QSqlDatabase db = f.open();
    QVERIFY(save(db, month(2026, 1, "0", "0"), false).ok());
    QVERIFY(save(db, month(2026, 3, "0", "0"), false).ok());  // February without salary
    QCOMPARE(payOldBal(f), QString("0"));
    f.exec("UPDATE staff SET payoldbal = 77");
    QVERIFY(!save(db, month(2026, 1, "0", "0", "0"), true).ok());
    QCOMPARE(deleteSalary(db, 1, {2026, 1}).refusal, QString("You Cannot Delete this Salary!!!"));
    QCOMPARE(payOldBal(f), QString("77"));  // March's carry-forward kept
    bool failed = true;
    QVERIFY(laterMonthSaved(db, 1, {2026, 2}, &failed));
    QVERIFY(!failed);
    QVERIFY(!laterMonthSaved(db, 1, {2026, 3}, &failed));
    QCOMPARE((SalaryMonth{2026, 1}.previous().year), 2025);
    QCOMPARE((SalaryMonth{2025, 12}.next().month), 1);
}

void TstSalarySave::savedOnAnotherWorkstation()
{
    Fixture f;
    addLoan(f);
    QSqlDatabase db = f.open();
    QSqlDatabase other = f.open();
    QVERIFY(save(other, month(2026, 1, "500", "0"), false).ok());
    const QStringList loans = f.rows("SELECT Balance FROM StaffLoan");
    // This workstation showed the month as new: its save is refused, nothing changes.
    const SalaryWrite r = save(db, month(2026, 1, "200", "0", "0"), false);
    QVERIFY(r.stale);
    QCOMPARE(f.rows("SELECT NetPay, LoanAmtDed FROM Salary"), QStringList{"11500|500"});
    QCOMPARE(f.rows("SELECT Balance FROM StaffLoan"), loans);
    QCOMPARE(payOldBal(f), QString("0"));
    // And a month deleted meanwhile cannot be modified.
    QVERIFY(deleteSalary(other, 1, {2026, 1}).ok());
    QVERIFY(save(db, month(2026, 1, "200", "0"), true).stale);
    QCOMPARE(f.count("Salary"), 0);
    // The month before saved meanwhile: the old balance this workstation showed for
    // a new month is no longer the carry-forward, and nothing is written over it.
    QVERIFY(save(other, month(2025, 12, "0", "0", "0"), false).ok());
    QCOMPARE(payOldBal(f), QString("12000"));
    QVERIFY(save(db, month(2026, 1, "0", "0"), false).stale);
    QCOMPARE(f.count("Salary"), 1);
    QCOMPARE(payOldBal(f), QString("12000"));
    QVERIFY(save(db, month(2026, 1, "0", "12000"), false).ok());
}

void TstSalarySave::failureAfterTheSpreadLeavesEverything()
{
    Fixture f;
    addLoan(f);
    QSqlDatabase db = f.open();
    QVERIFY(save(db, month(2026, 1, "500", "0"), false).ok());
    const QString all = "SELECT (SELECT group_concat(SalMonth || ':' || NetPay || ':' || LoanDedId) FROM Salary), "
                        "(SELECT group_concat(Balance) FROM StaffLoan), "
                        "(SELECT group_concat(LoanDedId || ':' || AmtDed) FROM StaffLoanDedTrack), "
                        "(SELECT payoldbal FROM staff WHERE StaffId = 1)";
    const QStringList before = f.rows(all);
    // The carry-forward is written last: it fails after the recovery was spread.
    f.exec("CREATE TRIGGER fail_payoldbal BEFORE UPDATE OF payoldbal ON staff BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const SalaryWrite modify = save(db, month(2026, 1, "700", "0", "0"), true);
    QVERIFY(modify.error.contains("injected"));
    QCOMPARE(f.rows(all), before);
    const SalaryWrite add = save(db, month(2026, 2, "500", "0"), false);
    QVERIFY(add.error.contains("injected"));
    QCOMPARE(f.rows(all), before);
    QVERIFY(deleteSalary(db, 1, {2026, 1}).error.contains("injected"));
    QCOMPARE(f.rows(all), before);
    QVERIFY(!inTransaction(db));
}

void TstSalarySave::loanLimit_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("loan");
    QTest::addColumn<QString>("refusal");
    // Loan 1 has 500 left; loan 2 (1000) was issued on 5 June, within the month.
    QTest::newRow("save within the balance") << false << "500" << "";
    QTest::newRow("save drawing on June's loan") << false << "500.01" << "Your Loan deduction exceeds the Balance...";
    QTest::newRow("modify within its own recovery") << true << "500" << "";
    QTest::newRow("modify above it") << true << "600" << "Your Loan deduction Exceeding Loan Amount...";
}

void TstSalarySave::loanLimit()
{
    QFETCH(bool, modify);
    Fixture f;
    addLoan(f);
    f.exec("UPDATE StaffLoan SET Balance = 500");
    f.exec("INSERT INTO StaffLoan VALUES (2, 1, 'Bike', 1000, 2, '2026-06-05 00:00:00', 1000)");
    QSqlDatabase db = f.open();
    if (modify)
        QVERIFY(save(db, month(2026, 6, "500", "0"), false).ok());
    const QStringList loans = f.rows("SELECT Balance FROM StaffLoan ORDER BY LoanId");
    const SalaryWrite r = save(db, month(2026, 6, HR_FETCH(QString, loan), "0"), modify);
    QTEST(r.refusal, "refusal");
    if (!r.refusal.isEmpty())
        QCOMPARE(f.rows("SELECT Balance FROM StaffLoan ORDER BY LoanId"), loans);
    else
        QCOMPARE(f.rows("SELECT Balance FROM StaffLoan ORDER BY LoanId"), (QStringList{"0", "1000"}));
}

void TstSalarySave::checksInOrder_data()
{
    // Each case breaks one more rule than the case below it would, so the first
    // failing rule shows the order.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("field");
    using F = SalaryField;
    QTest::newRow("loan above the drawable") << "loan,staff,basic" << "Your Loan deduction exceeds the Balance..." << int(F::Loan);
    QTest::newRow("no employee") << "staff,basic,date" << "Select a Employee Name..... " << int(F::Staff);
    QTest::newRow("basic 0") << "basic,date,ot" << "Enter the valid Basic Salary ....." << int(F::Basic);
    QTest::newRow("issued on the 27th") << "date,ot,days" << "Check Your Salary Date....." << int(F::SalDate);
    QTest::newRow("OT without times") << "ot,days" << "Enter the OverTime....." << int(F::OtTimes);
    QTest::newRow("no attendance") << "days,paid" << "Check with your Salary Month and Year....." << int(F::None);
    QTest::newRow("present above working")
        << "present,paid" << "'WorkingDays' cannot be lesser than 'Presentdays + LeaveDays'" << int(F::WorkingDays);
    QTest::newRow("net below 0") << "deduct,paid"
                                 << "Reduce the Loan deductions !!!\n\nMax. Loan deductions can be Rs. -1000.00" << int(F::Loan);
    QTest::newRow("paid 0 asks") << "paid" << "Since \"Paid Amount\" is Zero!!!  This Nett salary will be c/f to next month "
                                              "Salary.\n\nIf it is OK, press 'YES'  (OR) press NO to change the \"Paid Amount\"   "
                                 << int(F::Paid);
    QTest::newRow("passes") << "" << "" << int(F::None);
}

void TstSalarySave::checksInOrder()
{
    const QStringList change = HR_FETCH(QString, change).split(',');
    SalaryRecord r = month(2026, 6, "0", "0");
    bool daysEmpty = false;
    if (change.contains("loan"))
        r.in.loan = Decimal(600);
    if (change.contains("staff"))
        r.staffId = 0;
    if (change.contains("basic"))
        r.in.basic = Decimal();
    if (change.contains("date"))
        r.salDate = QDate(2026, 6, 27);
    if (change.contains("ot"))
        r.in.otHours = Decimal(4), r.in.otTimes = Decimal();
    if (change.contains("days"))
        daysEmpty = true;
    if (change.contains("present"))
        r.in.daysPresent = Decimal(31);
    if (change.contains("deduct"))
        r.in.otherDeduction = Decimal(13000);
    r.out = ComputeSalary(r.in);
    r.paid = change.contains("paid") ? Decimal() : r.out.paid;
    const SalaryCheck c = checkSalary(r, false, daysEmpty, Decimal(500), Decimal());
    QTEST(c.text, "text");
    QTEST(int(c.field), "field");
    QCOMPARE(c.question, c.field == SalaryField::Paid);
    // Modify may draw on its own earlier recovery as well.
    r.in.loan = Decimal(600);
    QCOMPARE(checkSalary(r, true, daysEmpty, Decimal(500), Decimal(100)).text == "Your Loan deduction Exceeding Loan Amount...",
             false);
    QCOMPARE(checkSalary(r, true, daysEmpty, Decimal(499), Decimal(100)).text,
             QString("Your Loan deduction Exceeding Loan Amount..."));
}

void TstSalarySave::percentagesReadAgain()
{
    Fixture f;
    addLoan(f);
    f.exec("DELETE FROM Misc");
    f.exec("INSERT INTO Misc (PF, ESI) VALUES (12, 1.75)");
    QSqlDatabase db = f.open();
    // Worked out with the percentages the company settings hold: stored.
    SalaryRecord r = month(2026, 1, "0", "0");
    r.in.pf = true;
    r.in.pfPercent = Decimal(12);
    r.in.esiPercent = Decimal::fromVariant(QStringLiteral("1.75"));
    r.out = ComputeSalary(r.in);
    r.paid = r.out.paid;
    QVERIFY(save(db, r, false).ok());
    QCOMPARE(f.rows("SELECT EarnedPF FROM Salary"), QStringList{"1440"});
    // Worked out at 0 % (settings that could not be read): refused, nothing written.
    const QString all = "SELECT (SELECT group_concat(SalMonth || ':' || NetPay) FROM Salary), "
                        "(SELECT group_concat(Balance) FROM StaffLoan), (SELECT payoldbal FROM staff WHERE StaffId = 1)";
    const QStringList before = f.rows(all);
    SalaryRecord zero = month(2026, 2, "0", "0");
    zero.in.pf = true;
    zero.out = ComputeSalary(zero.in);
    zero.paid = zero.out.paid;
    const SalaryWrite w = save(db, zero, false);
    QVERIFY(!w.ok());
    QVERIFY(!w.refusal.isEmpty());
    QCOMPARE(f.rows(all), before);
    // A percentage that does not count for the month (PF not ticked) refuses nothing.
    zero.in.pf = false;
    zero.out = ComputeSalary(zero.in);
    zero.paid = zero.out.paid;
    QVERIFY(save(db, zero, false).ok());
    // Settings that cannot be read inside the save: nothing written.
    f.exec("ALTER TABLE Misc RENAME TO MiscGone");
    const QStringList now = f.rows(all);
    QVERIFY(!save(db, month(2026, 3, "0", "0"), false).error.isEmpty());
    QCOMPARE(f.rows(all), now);
    QVERIFY(!inTransaction(db));
}

// What the figures were worked out from is compared with what is stored under the
// write lock (each change alone is a case of tests/documents' table); a month given
// without it is not saved.
void TstSalarySave::sourcesReadAgain()
{
    Fixture f;
    addLoan(f);
    QSqlDatabase db = f.open();
    QVERIFY(!saveSalary(db, month(2026, 1, "500", "0"), false).error.isEmpty());
    QCOMPARE(f.count("Salary"), 0);
    SalaryRecord r = month(2026, 1, "500", "0");
    MonthSources read;
    QString error;
    QVERIFY(LoadMonthSources(db, 1, QStringLiteral("Anil"), 2026, 1, &read, &error));
    r.read = read;
    f.exec("INSERT INTO Attendance (Year, StaffId, MonthId, LDetail, OtDetail) VALUES (2026, 1, 1, 'PPPA', '')");
    f.exec("INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, IsExpense, ExpIncId, PartyName, DateT, Amt) VALUES "
           "(1, 1, 1, 1, 1, 2, 'Anil', '2026-01-05 00:00:00', 300)");
    const SalaryWrite w = saveSalary(db, r, false);
    QCOMPARE(w.changed, QString("The attendance of this month and the salary advances paid in this month changed meanwhile "
                                "on another workstation; nothing was saved. The month is shown again as it stands now: "
                                "check it and save it again."));
    QVERIFY(!w.ok());
    QCOMPARE(f.count("Salary"), 0);
    QCOMPARE(f.rows("SELECT Balance FROM StaffLoan"), QStringList{"6000"});
    QVERIFY(!inTransaction(db));
}

QTEST_MAIN(TstSalarySave)
#include "tst_salarysave.moc"
