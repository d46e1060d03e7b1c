// The month's attendance as the salary reads it: the day-code counts, the overtime
// sums, the month's days and open days from the calendar, who is listed, and the
// month written and read back in one transaction.
#include "core/platform/platform.h"
#include "core/platform/textnumber.h"
#include "hr/attendance.h"
#include "hrdata.h"

#include <QSqlDatabase>

using namespace velto;
using namespace velto::hr;
using velto::test::Fixture;

// Calls the attendance functions directly, with no screen between. The calculations (day codes,
// overtime sums, month facts, overtime limits) run from tables: Qt calls a slot once for each row
// that its "_data" partner adds, and HR_FETCH or QFETCH reads the row's columns. The storage tests
// each build their own Fixture database with the four employees, call saveMonth and compare the
// raw text in Attendance and Holidays, so they share no state and can run in any order. In those
// texts the position is the day: character or comma field 1 is day 1.
class TstAttendance : public QObject {
    Q_OBJECT
private slots:
    void dayCodes_data();
    void dayCodes();
    void overtime_data();
    void overtime();
    void monthFacts_data();
    void monthFacts();
    void overtimeLimits_data();
    void overtimeLimits();
    void listing();
    void saveReloadAndExtend();
    void storedOvertimeFieldsReadAsTyped();
    void storedDaysBeyondOpenDaysKept();
    void failureLeavesMonthAsItWas();
    void refusedMonths_data();
    void refusedMonths();
};

void TstAttendance::dayCodes_data()
{
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("absent");
    QTest::addColumn<int>("holidays");
    QTest::newRow("P") << "P" << "1" << "0" << "0" << 0;
    QTest::newRow("A") << "A" << "0" << "0" << "1" << 0;
    QTest::newRow("N") << "N" << "0.5" << "0" << "0.5" << 0;
    QTest::newRow("M") << "M" << "0.5" << "0.5" << "0" << 0;
    QTest::newRow("L") << "L" << "0" << "1" << "0" << 0;
    QTest::newRow("H") << "H" << "0" << "0" << "0" << 1;
    QTest::newRow("blank") << " " << "0" << "0" << "0" << 0;
    QTest::newRow("empty") << "" << "0" << "0" << "0" << 0;
    // Three P, two N and one M give 3 + 1 + 0.5 = 4.5 present; M and L give 1.5 leave; two N and A
    // give 2 absent. The blank counts nowhere.
    QTest::newRow("mixed") << "PPNMLAH PN" << "4.5" << "1.5" << "2" << 1;
    QTest::newRow("31 days") << QString("PPPPPHN").repeated(4) + "MMLA" << "23" << "2" << "3" << 4;
}

void TstAttendance::dayCodes()
{
    QFETCH(QString, codes);
    // Comparing the plain text rather than a floating value also fixes the form: 4.5 must not come
    // back as 4.50.
    QCOMPARE(daysPresent(codes).toPlainString(), HR_FETCH(QString, present));
    QCOMPARE(leaveDays(codes).toPlainString(), HR_FETCH(QString, leave));
    QCOMPARE(absentDays(codes).toPlainString(), HR_FETCH(QString, absent));
    QCOMPARE(holidayDays(codes), HR_FETCH(int, holidays));
}

void TstAttendance::overtime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hours");
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("plain") << "0,2.5,0,1.25" << "3.75";
    // The sum ends at the first empty field, so 1 + 2 = 3 and the 4 after the gap is not added.
    QTest::newRow("stops at empty field") << "1,2,,4" << "3";
    QStringList many(45, "1");
    // 45 fields of one hour give 40, because fields after the fortieth are not read.
    QTest::newRow("only 40 fields") << many.join(",") << "40";
}

void TstAttendance::overtime() { QCOMPARE(overtimeHours(HR_FETCH(QString, text)).toPlainString(), HR_FETCH(QString, hours)); }

void TstAttendance::monthFacts_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("open");
    // Today is 15/06/2026.
    QTest::newRow("Feb 2000") << 2000 << 2 << 29 << 29;
    QTest::newRow("Feb 2008") << 2008 << 2 << 29 << 29;
    QTest::newRow("Feb 2009") << 2009 << 2 << 28 << 28;
    // 2100 is divisible by 100 but not by 400, so February has 28 days; the month lies after
    // today, so none is open.
    QTest::newRow("Feb 2100") << 2100 << 2 << 28 << 0;
    QTest::newRow("April") << 2026 << 4 << 30 << 30;
    QTest::newRow("December") << 2025 << 12 << 31 << 31;
    // In the current month the days are open up to and including today: 15 of 30.
    QTest::newRow("current month") << 2026 << 6 << 30 << 15;
    QTest::newRow("later month") << 2026 << 7 << 31 << 0;
    QTest::newRow("later year") << 2027 << 1 << 31 << 0;
}

void TstAttendance::monthFacts()
{
    // Today is passed in, so the result does not hang on the clock. The hr:: is needed because the
    // slot of the same name hides the function inside this class.
    const MonthFacts m = hr::monthFacts(HR_FETCH(int, year), HR_FETCH(int, month), QDate(2026, 6, 15));
    QCOMPARE(m.days, HR_FETCH(int, days));
    QCOMPARE(m.lastOpenDay, HR_FETCH(int, open));
}

void TstAttendance::overtimeLimits_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("refusal");
    const QString over = "Total hours exceeding 24 !!!", places = "You are allowed only for 2 decimal places!!!";
    // The code uses up part of the 24 hours: P leaves 16 for overtime, N leaves 20, and A or a
    // blank leaves all 24. Reaching the limit exactly is allowed.
    QTest::newRow("P 16") << "P" << "16" << "";
    QTest::newRow("P 16.5") << "P" << "16.5" << over;
    QTest::newRow("N 20") << "N" << "20" << "";
    QTest::newRow("N 20.25") << "N" << "20.25" << over;
    QTest::newRow("A 24") << "A" << "24" << "";
    QTest::newRow("blank 24.01") << " " << "24.01" << over;
    QTest::newRow("2.25") << "P" << "2.25" << "";
    QTest::newRow("2.255") << "P" << "2.255" << places;
}

void TstAttendance::overtimeLimits()
{
    QFETCH(QString, code);
    // code.at(0) needs at least one character, so a day without a code is given as a space and not
    // as an empty string.
    QCOMPARE(overtimeRefusal(code.at(0), parseNumber(HR_FETCH(QString, hours))), HR_FETCH(QString, refusal));
}

void TstAttendance::listing()
{
    Fixture f;
    test::addHrStaff(f);
    // Lists the staff ids for a month, passing its last day to listEmployees. A failed read
    // returns -1, which no expected list contains, so it cannot pass for a result.
    auto ids = [&](int y, int m) {
        QList<ListedEmployee> list;
        QString error;
        if (!listEmployees(f.open(), QDate(y, m, 1).addMonths(1).addDays(-1), &list, &error))
            return QList<int>{-1};
        QList<int> out;
        for (const auto& e : list)
            out << e.staffId;
        return out;
    };
    // June: Bala joined on the last day, Dinesh left on it; Chitra left the day before.
    QCOMPARE(ids(2026, 6), (QList<int>{1, 2, 4}));
    // Chitra left on 31/05, the last day of May, and is still listed; Bala joins only on 30/06.
    QCOMPARE(ids(2026, 5), (QList<int>{1, 3, 4}));
    QCOMPARE(ids(2026, 7), (QList<int>{1, 2}));
}

namespace {
// Builds one employee's input for saveMonth. Codes and hours both start at day 1, so callers give
// them the same length as the open days.
EmployeeDays days(int staffId, const QString& codes, const QStringList& hours)
{
    EmployeeDays d;
    d.staffId = staffId;
    d.codes = codes;
    for (const QString& h : hours)
        d.hours << Decimal::fromVariant(h);
    return d;
}
QStringList zeros(int n) { return QStringList(n, "0"); }
} // namespace

void TstAttendance::saveReloadAndExtend()
{
    Fixture f;
    test::addHrStaff(f);
    QSqlDatabase db = f.open();
    // The 15 open days of June: day 2 overtime 2.5, day 3 a holiday.
    QStringList h = zeros(15);
    h[1] = "2.5";
    // An empty text in the result means that the month was saved.
    QCOMPARE(saveMonth(db, 2026, 6, 15, "001000000000000",
                       {days(1, "PPH   PPPPPPPPL", h), days(4, QString(15, ' '), zeros(15))})
                 .text,
             QString());
    // Blank days are stored as spaces and zero hours as "0", so both texts keep one place for each
    // of the 15 days.
    QCOMPARE(f.rows("SELECT StaffId, LDetail, OtDetail FROM Attendance ORDER BY StaffId"),
             (QStringList{"1|PPH   PPPPPPPPL|0,2.5,0,0,0,0,0,0,0,0,0,0,0,0,0", "4|               |0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}));
    QCOMPARE(f.rows("SELECT Year, MonthId, Holidays FROM Holidays"), QStringList{"2026|6|001000000000000"});
    StoredMonth m;
    QString error;
    QVERIFY(readMonth(db, 2026, 6, &m, &error));
    QCOMPARE(m.byStaff.value(1).codes, QString("PPH   PPPPPPPPL"));
    // Five days later the month is saved over 20 days: the rows grow.
    QStringList h20 = zeros(20);
    h20[19] = "1.25";
    // Typed days replace the stored ones, so the 2.5 hours of day 2 become 0, and days 16 to 20
    // are added at the end.
    QCOMPARE(saveMonth(db, 2026, 6, 20, "00100000000000000001", {days(1, "PPH   PPPPPPPPLPPPPA", h20)}).text, QString());
    QCOMPARE(f.scalar("SELECT LDetail FROM Attendance WHERE StaffId = 1").toString(), QString("PPH   PPPPPPPPLPPPPA"));
    QVERIFY(f.scalar("SELECT OtDetail FROM Attendance WHERE StaffId = 1").toString().endsWith(",0,1.25"));
    QCOMPARE(f.scalar("SELECT Holidays FROM Holidays").toString(), QString("00100000000000000001"));
    QCOMPARE(overtimeHours(f.scalar("SELECT OtDetail FROM Attendance WHERE StaffId = 1").toString()).toPlainString(),
             QString("1.25"));  // day 2 was retyped as 0
    // An unknown code is refused and nothing is written.
    QVERIFY(saveMonth(db, 2026, 6, 1, "0", {days(1, "X", {"0"})}).refusedToUser());
    // The refused save covered day 1 only; the P still stored there shows that X did not reach the
    // row.
    QCOMPARE(f.scalar("SELECT LDetail FROM Attendance WHERE StaffId = 1").toString(), QString("PPH   PPPPPPPPLPPPPA"));
}

// Each typed value is stored as the grid shows it, and the fields stored beyond the
// typed days follow unchanged.
void TstAttendance::storedOvertimeFieldsReadAsTyped()
{
    QList<Decimal> typed;
    QStringList shown;
    for (const char* v : {"0", "2", "2.5", "0.05", "10.1", "16", "123.45", "0.10", "1000", "1.234567"}) {
        typed << Decimal::fromVariant(QString(v));
        shown << hoursText(typed.last());
    }
    // A negative and a default value join the merge check below, but their text is not fixed here:
    // the next comparison takes only the first ten.
    typed << Decimal::fromVariant(QString("-1.5")) << Decimal();
    shown << hoursText(typed[typed.size() - 2]) << hoursText(typed.last());
    QCOMPARE(shown.mid(0, 10), (QStringList{"0", "2", "2.5", "0.05", "10.1", "16", "123.45", "0.1", "1000", "1.234567"}));
    // With nothing stored before, the merged text must be exactly the shown values joined by
    // commas.
    QCOMPARE(mergedOvertime(typed, QString()), shown.join(','));
    // Two typed days replace the two nines; the stored 3 and 4.5 are carried over as they stand.
    QCOMPARE(mergedOvertime(typed.mid(0, 2), "9,9,3,4.5"), QString("0,2,3,4.5"));
}

void TstAttendance::storedDaysBeyondOpenDaysKept()
{
    Fixture f;
    test::addHrStaff(f);
    // Saved on a workstation whose date was 20/06: 20 days.
    f.exec("INSERT INTO Attendance VALUES (2026, 1, 6, 'AAAAAAAAAAAAAAAAAAAP', '0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3')");
    f.exec("INSERT INTO Holidays VALUES (2026, 6, '00000000000000000001')");
    // Only 15 days are open here, so days 1 to 15 become P while the stored AAAAP of days 16 to
    // 20, the 3 hours and the holiday on day 20 must survive.
    QCOMPARE(saveMonth(f.open(), 2026, 6, 15, QString(15, '0'), {days(1, QString(15, 'P'), zeros(15))}).text, QString());
    QCOMPARE(f.rows("SELECT LDetail, OtDetail FROM Attendance"),
             QStringList{"PPPPPPPPPPPPPPPAAAAP|0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3"});
    QCOMPARE(f.scalar("SELECT Holidays FROM Holidays").toString(), QString("00000000000000000001"));
}

void TstAttendance::failureLeavesMonthAsItWas()
{
    Fixture f;
    test::addHrStaff(f);
    // Values go in by column position: year, employee, month, codes, overtime.
    f.exec("INSERT INTO Attendance VALUES (2026, 1, 6, 'AAA', '0,0,0')");
    // The trigger fails the insert for employee 4 only. In SQLite, ABORT undoes just the failing
    // statement, so employee 1's changes and the holidays go back only if saveMonth rolls back its
    // whole transaction.
    f.exec("CREATE TRIGGER fail_second BEFORE INSERT ON Attendance WHEN NEW.StaffId = 4 "
           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QStringList before = f.rows("SELECT * FROM Attendance");
    QVERIFY(saveMonth(f.open(), 2026, 6, 3, "100", {days(1, "PPP", zeros(3)), days(4, "PPP", zeros(3))}).text.contains("disk full"));
    QCOMPARE(f.rows("SELECT * FROM Attendance"), before);
    QCOMPARE(f.count("Holidays"), 0);
}

void TstAttendance::refusedMonths_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("openDays");
    QTest::addColumn<int>("staffId");
    QTest::addColumn<QString>("refusal");  // a part of it
    QTest::newRow("unknown employee") << 6 << 3 << 99 << "employee 99";
    QTest::newRow("40 days") << 6 << 40 << 1 << "40 days";
    QTest::newRow("31 days of June") << 6 << 31 << 1 << "31 days";
    // Accepted although the Fixture's today is the 15th: the limit checked here is the length of
    // the month, not the current date.
    QTest::newRow("30 days of June") << 6 << 30 << 1 << "";
    QTest::newRow("29 February 2026") << 2 << 29 << 1 << "29 days";
}

void TstAttendance::refusedMonths()
{
    QFETCH(int, month);
    QFETCH(int, openDays);
    QFETCH(QString, refusal);
    Fixture f;
    test::addHrStaff(f);
    // Employee 4 already has a June row and comes first in the save below, so a write made before
    // the refusal would show in the comparison.
    f.exec("INSERT INTO Attendance VALUES (2026, 4, 6, 'AAA', '0,0,0')");
    const QStringList before = f.rows("SELECT * FROM Attendance");
    const QString why = saveMonth(f.open(), 2026, month, openDays, QString(openDays, '0'),
                                  {days(4, QString(openDays, 'P'), zeros(openDays)),
                                   days(HR_FETCH(int, staffId), QString(openDays, 'P'), zeros(openDays))})
                            .text;
    // The accepted case stops here, because its save has rightly changed the rows that the checks
    // below expect untouched.
    if (refusal.isEmpty()) {
        QCOMPARE(why, QString());
        return;
    }
    QVERIFY2(why.contains(refusal), qPrintable(why));
    QCOMPARE(f.rows("SELECT * FROM Attendance"), before);
    QCOMPARE(f.count("Holidays"), 0);
}

QTEST_MAIN(TstAttendance)
#include "tst_attendance.moc"
