// The salary computation on plain values: the earnings rows, the rounding rules
// (up to the rupee, to ten rupees, halves to even), ESI, PF and the tax slab, and
// nothing computed without working days or a basic rate.
#include "hr/salarycalc.h"
#include "hrdata.h"

using namespace velto;
using namespace velto::hr;

namespace {
Decimal d(const char* text) { return Decimal::fromVariant(QString::fromLatin1(text)); }

// Basic 6000, DA 1200, 30 working days, 26 present, 2 on leave.
SalaryInput month()
{
    SalaryInput in;
    in.workingDays = d("30");
    in.daysPresent = d("26");
    in.leaveDays = d("2");
    in.basic = d("6000");
    in.da = d("1200");
    in.hra = d("20");
    in.hraPerDay = true;
    in.conveyance = d("15");
    in.conveyancePerDay = true;
    in.otHours = d("10");
    in.otTimes = d("2");
    in.attendanceBonus = true;
    in.attendanceBonusAmount = d("300");
    return in;
}
} // namespace

class TstSalaryCalc : public QObject {
    Q_OBJECT
private slots:
    void earnings();
    void rounding_data();
    void rounding();
    void deductionsAndNet();
};

void TstSalaryCalc::earnings()
{
    SalaryResult r = ComputeSalary(month());
    QVERIFY(r.computed);
    QStringList rows;
    for (const Decimal& x : r.earnings)
        rows << x.toString(2);
    QCOMPARE(rows, (QStringList{"5600.00", "1120.00", "520.00", "390.00", "0.00", "0.00", "0.00", "500.00", "0.00", "0.00"}));
    QCOMPARE(r.gross.toPlainString(), QString("8130"));
    // Days present 25.5 and 24.5 with a conveyance of 10 a day: halves go to the even day.
    SalaryInput in = month();
    in.conveyance = d("10");
    in.daysPresent = d("25.5");
    QCOMPARE(ComputeSalary(in).earnings[3].toString(2), QString("260.00"));
    in.daysPresent = d("24.5");
    QCOMPARE(ComputeSalary(in).earnings[3].toString(2), QString("240.00"));
    // Full attendance earns the bonus; overtime at a fixed rate per hour.
    in.daysPresent = d("30");
    in.leaveDays = d("0");
    in.otTimesBasic = false;
    in.otTimes = d("45.5");
    r = ComputeSalary(in);
    QCOMPARE(r.earnings[5].toString(2), QString("300.00"));
    QCOMPARE(r.earnings[7].toString(2), QString("455.00"));
    // Nothing without working days or a basic rate.
    in.workingDays = Decimal();
    QVERIFY(!ComputeSalary(in).computed);
    in = month();
    in.basic = Decimal();
    QVERIFY(!ComputeSalary(in).computed);
}

void TstSalaryCalc::rounding_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("upToRupee");
    QTest::addColumn<QString>("toTen");
    QTest::addColumn<QString>("halfEven");
    QTest::newRow("84") << "84" << "84" << "80" << "84";
    QTest::newRow("87.01") << "87.01" << "88" << "90" << "87";
    QTest::newRow("500.0004") << "500.0004" << "501" << "500" << "500";
    QTest::newRow("1234.99") << "1234.99" << "1235" << "1230" << "1235";
    QTest::newRow("1235") << "1235" << "1235" << "1240" << "1235";
    QTest::newRow("1239.99") << "1239.99" << "1240" << "1240" << "1240";
    QTest::newRow("20.5") << "20.5" << "21" << "20" << "20";
    QTest::newRow("21.5") << "21.5" << "22" << "20" << "22";
}

void TstSalaryCalc::rounding()
{
    const Decimal x = Decimal::fromVariant(HR_FETCH(QString, x));
    QCOMPARE(RoundUpToRupee(x).toPlainString(), HR_FETCH(QString, upToRupee));
    QCOMPARE(RoundToTenRupees(x).toPlainString(), HR_FETCH(QString, toTen));
    QCOMPARE(roundHalfEven(x, 0).toPlainString(), HR_FETCH(QString, halfEven));
}

void TstSalaryCalc::deductionsAndNet()
{
    // ESI at 1.75 % of a gross of 4800 is exactly 84.
    SalaryInput in;
    in.workingDays = d("30");
    in.daysPresent = d("30");
    in.basic = d("4800");
    in.esi = true;
    in.esiPercent = d("1.75");
    SalaryResult r = ComputeSalary(in);
    QCOMPARE(r.deductions[0].toPlainString(), QString("84"));
    // A basic rate of 10000 pays no ESI; one paisa less does.
    in.basic = d("10000");
    QCOMPARE(ComputeSalary(in).deductions[0].toPlainString(), QString("0"));
    in.basic = d("9999.99");
    QCOMPARE(ComputeSalary(in).deductions[0].toPlainString(), QString("175"));
    // PF of 12 % on an earned basic of 4166.67 is 500.0004: 501.
    in = SalaryInput();
    in.workingDays = d("30");
    in.daysPresent = d("25");
    in.basic = d("5000");
    in.pf = true;
    in.pfPercent = d("12");
    r = ComputeSalary(in);
    QCOMPARE(r.earnings[0].toString(2), QString("4166.67"));
    QCOMPARE(r.deductions[1].toPlainString(), QString("501"));
    // The slab of the gross, the typed deductions, the old balance, the paid amount.
    in.pt = true;
    in.slabs = {{d("150"), d("0"), d("4166.66")}, {d("200.5"), d("4166.67"), d("9999")}};
    in.tds = d("10.005");
    in.loan = d("1000");
    in.oldBalance = d("-100");
    r = ComputeSalary(in);
    QCOMPARE(r.deductions[2].toPlainString(), QString("200"));  // 200.5 to the even rupee
    QCOMPARE(r.deductions[3].toString(2), QString("10.01"));
    QCOMPARE(r.totalDeductions.toString(2), QString("1711.01"));
    QCOMPARE(r.net.toString(2), QString("2355.66"));  // 4166.67 - 1711.01 - 100
    QCOMPARE(r.paid.toPlainString(), QString("2360"));
}

QTEST_MAIN(TstSalaryCalc)
#include "tst_salarycalc.moc"
