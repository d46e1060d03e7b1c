// The leave account and the shift plan as stored: balances from the year's codes,
// the allotment written once per year, the plan's checks, dates and its one save.
#include "hr/leave.h"
#include "hr/shiftplan.h"
#include "hrdata.h"

#include <QLocale>

using namespace velto;
using namespace velto::hr;
using velto::test::Fixture;

// Runs the leave and shift functions directly, with no screen in between. The two tests that store
// data each build their own Fixture, so no rows carry over between them, while the date and plan
// checks work on plain values, once per row of their data slots. Inside the storing tests the
// order of steps matters: each save is judged against what the earlier ones left in the tables.
class TstLeaveShift : public QObject {
    Q_OBJECT
private slots:
    // Default-constructed QLocale objects follow this setting, so results do not vary with the
    // machine's regional settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void leaveAccount();
    void shiftDates_data();
    void shiftDates();
    void shiftChecks_data();
    void shiftChecks();
    void shiftSave();
};

void TstLeaveShift::leaveAccount()
{
    Fixture f;
    test::addHrStaff(f);
    QSqlDatabase db = f.open();
    f.exec("INSERT INTO StaffLeaveAcc VALUES (1, 2024, 12, '2024-01-02 00:00:00'), (1, 2025, 10, '2025-01-02 00:00:00')");
    // Each letter is one day. L is a full day of leave and M half a day, so January 2025 takes 5 +
    // 2 x 0.5 = 6 days and February 7.
    f.exec("INSERT INTO Attendance VALUES (2025, 1, 1, 'LLLLLMMPPH', ''), (2025, 1, 2, 'LLLLLLLNP', ''), "
           "(2024, 1, 3, 'LLP', '')");
    QList<LeaveYear> years;
    QString error;
    QVERIFY(readLeaveAccount(db, 1, 2026, &years, &error));
    QCOMPARE(years.size(), 3);
    QCOMPARE(years[0].balance.toPlainString(), QString("10"));  // 2 days of leave in March 2024
    // 10 allotted less 13 taken. The 10 days left from 2024 are not carried over, and a balance
    // may go below zero.
    QCOMPARE(years[1].balance.toPlainString(), QString("-3"));  // 5 + 1 + 7 days of leave
    // The year asked for is listed even with no allotment row; this flag tells it from the stored
    // years.
    QVERIFY(!years[2].stored);
    QCOMPARE(years[2].year, 2026);
    // Present days of 2025: P 1 + 2, N 0.5, M 0.5 each; H not counted.
    QCOMPARE(presentDaysInYear(db, 1, 2025, &error).toPlainString(), QString("4.5"));
    QVERIFY(saveAllotment(db, 1, 2026, Decimal(15), QDate(2026, 6, 15)).ok());
    // The second save for the same year replaces the first, so the query below finds one row with
    // 16, not two rows or a sum of 31.
    QVERIFY(saveAllotment(db, 1, 2026, Decimal(16), QDate(2026, 6, 15)).ok());
    QCOMPARE(f.rows("SELECT LeaveAlloted, LastAllotedDate FROM StaffLeaveAcc WHERE LeaveYear = 2026"),
             QStringList{"16|2026-06-15 00:00:00"});
    QCOMPARE(saveAllotment(db, 0, 2026, Decimal(16), QDate(2026, 6, 15)).text, QString("Select a Employee Name..... "));
    // No stored year: the current year alone.
    QVERIFY(readLeaveAccount(db, 2, 2026, &years, &error));
    // The list still held three years from employee 1, so a size of 1 also shows that the read
    // replaces its contents.
    QCOMPARE(years.size(), 1);
    LeaveStatus st;
    QVERIFY(readLeaveStatus(db, 1, 2025, &st, &error));
    QCOMPARE(st.desig, QString("Fitter"));
    // Months are indexed from 0: January is 0, February 1.
    QCOMPARE(st.leave[0].toPlainString(), QString("6"));
    QCOMPARE(st.leave[1].toPlainString(), QString("7"));
    // The N of February counts half a day absent; its other half is in the present days above.
    QCOMPARE(st.absent[1].toPlainString(), QString("0.5"));
    QCOMPARE(st.remaining().toPlainString(), QString("-3"));
}

void TstLeaveShift::shiftDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("week");
    QTest::newRow("Wed 7 May 2008") << QDate(2008, 5, 7) << QDate(2008, 5, 5) << 19;
    QTest::newRow("Monday itself") << QDate(2008, 5, 5) << QDate(2008, 5, 5) << 19;
    // The two functions split the week differently. The shift week starts on Monday, so this
    // Sunday belongs to 28 April, while the week number already changes on Sunday and equals that
    // of the following Wednesday.
    QTest::newRow("Sunday") << QDate(2008, 5, 4) << QDate(2008, 4, 28) << 19;
    QTest::newRow("Sat 1 Jan 2011") << QDate(2011, 1, 1) << QDate(2010, 12, 27) << 1;
    // Week 1 is the one holding 1 January, however short: here it is a single Saturday, and the
    // next day opens week 2.
    QTest::newRow("Sun 2 Jan 2011") << QDate(2011, 1, 2) << QDate(2010, 12, 27) << 2;
}

void TstLeaveShift::shiftDates()
{
    QFETCH(QDate, date);
    QCOMPARE(shiftStartDate(date), HR_FETCH(QDate, start));
    QCOMPARE(sundayWeekNumber(date), HR_FETCH(int, week));
}

void TstLeaveShift::shiftChecks_data()
{
    QTest::addColumn<QStringList>("weeks");
    QTest::addColumn<int>("off");
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("text");
    const QString shift = "Shift Not Properly Allocated to Anil", off = "Improper Weekly Off!!! Entered For Anil";
    // Later weeks may stay blank as long as no filled week follows a gap. The -1 is never
    // compared, since an accepted plan has no week to report.
    QTest::newRow("week 1 only") << QStringList{"A", "", "", ""} << 6 << -1 << "";
    // The week reported is the blank one that should have been filled, counted from 1.
    QTest::newRow("no week 1") << QStringList{"", "B", "", ""} << 6 << 1 << shift;
    QTest::newRow("week 3 without 2") << QStringList{"A", "", "C", ""} << 6 << 2 << shift;
    QTest::newRow("week 4 without 3") << QStringList{"A", "B", "", "G"} << 6 << 3 << shift;
    // All four weeks are filled so that only the weekly off can be refused; week 0 stands for that
    // column.
    QTest::newRow("no weekly off") << QStringList{"A", "B", "C", "G"} << 0 << 0 << off;
}

void TstLeaveShift::shiftChecks()
{
    QFETCH(QStringList, weeks);
    ShiftRow r;
    r.name = "Anil";
    for (int w = 0; w < 4; ++w)
        r.weeks[w] = weeks.at(w);
    r.weeklyOff = HR_FETCH(int, off);
    const ShiftRefusal refusal = checkShiftPlan({r});
    QCOMPARE(refusal.text, HR_FETCH(QString, text));
    if (!refusal.ok())
        QCOMPARE(refusal.week, HR_FETCH(int, week));
    QCOMPARE(checkShiftPlan({}).text, QString("No Staff List Found"));
    QCOMPARE(weekdayNumber("Saturday"), 6);
    // The full name must match in case, while the lookup by first letters ignores case and
    // surrounding blanks.
    QCOMPARE(weekdayNumber("saturday"), 0);
    QCOMPARE(weekdayStartingWith(" sa "), 6);
}

void TstLeaveShift::shiftSave()
{
    Fixture f;
    test::addHrStaff(f);
    ShiftPlan plan;
    QString error;
    QVERIFY(readShiftPlan(f.open(), &plan, &error));
    QCOMPARE(plan.rows.size(), 3);  // the current employees by name
    QCOMPARE(plan.rows[0].name, QString("Anil"));
    QVERIFY(!plan.companyRow);
    plan.rows[0].weeks[0] = "A";
    plan.rows[0].weeklyOff = 7;
    // Starts as true so that the check below proves the save itself cleared it.
    bool dated = true;
    // Without the company row the plan is stored and the date is not.
    QCOMPARE(saveShiftPlan(f.open(), plan.rows, QDate(2026, 6, 10), &dated).text, QString());
    QVERIFY(!dated);
    // Blank weeks are stored as a single space, not as an empty string or NULL.
    QCOMPARE(f.rows("SELECT W1, W2, WOFF FROM staff WHERE StaffId = 1"), QStringList{"A | |7"});
    test::addCompanyRow(f);
    // A failure on the last employee leaves every row and the date as they were.
    f.exec("CREATE TRIGGER fail_plan BEFORE UPDATE ON staff WHEN NEW.StaffId = 4 BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Changes Anil's row in memory, so a partly kept save would show B in his W2.
    plan.rows[0].weeks[1] = "B";
    QVERIFY(saveShiftPlan(f.open(), plan.rows, QDate(2026, 6, 10), &dated).text.contains("locked"));
    QCOMPARE(f.rows("SELECT W1, W2, WOFF FROM staff WHERE StaffId = 1"), QStringList{"A | |7"});
    QVERIFY(f.scalar("SELECT ShiftPrepDate FROM Misc").isNull());
    f.exec("DROP TRIGGER fail_plan");
    // The same rows, still holding the B, are accepted once the trigger is gone, with no need to
    // read the plan again.
    QCOMPARE(saveShiftPlan(f.open(), plan.rows, QDate(2026, 6, 10), &dated).text, QString());
    QVERIFY(dated);
    QCOMPARE(f.scalar("SELECT ShiftPrepDate FROM Misc").toString(), QString("2026-06-10 00:00:00"));
}

QTEST_MAIN(TstLeaveShift)
#include "tst_leaveshift.moc"
