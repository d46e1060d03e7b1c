// A month's attendance for 500 employees (31 days with overtime): the listing, the
// stored month read and the month saved through the domain class, beside the same
// SQL done directly with prepared statements in one transaction. Target: the
// domain class within 2 times of the direct work.
#include "testsupport.h"
#include "bench/benchfixture.h"

#include "hr/attendance.h"

#include <QSqlQuery>
#include <memory>

using namespace velto;
using namespace velto::bench;
namespace {

constexpr int Staff = 500;
constexpr int Days = 31;

// The pattern has 31 characters, one per day. Employee i gets a P at offset i % 31: employee 5
// loses the H of day 6, while employee 1, whose day 2 is already P, keeps the pattern unchanged.
QString codesOf(int i) { return QString("PPPPPHPPNPPMPLPPPPPHPPPPPAPPPPP").left(Days).replace(i % Days, 1, 'P'); }
// 31 comma-separated values, day 1 first, the same for every employee.
QString hoursOf() { return QString("0,2.5,0,1,0,0,3,0,0,0,0,1.25,0,0,0,0,0,0,2,0,0,0,0,0,0,0,0,0,0,0,4"); }

struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        QSqlQuery staff = prepared(db, "INSERT INTO staff (StaffId, StaffName, StatusC, DOJ) VALUES (?, ?, 1, '2020-01-01 00:00:00')");
        QSqlQuery att = prepared(db, "INSERT INTO Attendance (Year, StaffId, MonthId, LDetail, OtDetail) VALUES (2026, ?, 5, ?, ?)");
        for (int i = 1; i <= Staff; ++i) {
            run(staff, {i, QString("Employee %1").arg(i)});
            run(att, {i, codesOf(i), hoursOf()});
        }
        // The marks at days 6 and 20 stand where the code pattern has its H.
        QSqlQuery hol = prepared(db, "INSERT INTO Holidays VALUES (2026, 5, '0000010000000000000100000000000')");
        run(hol);
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

void BM_AttendanceMonth500_Domain(benchmark::State& s)
{
    Env& e = env();
    rolledBack(s, e.db, "the month was not written", [&] {
        QList<hr::ListedEmployee> staff;
        hr::StoredMonth stored;
        QString error;
        // The month is read only once the listing has succeeded; a failure of either makes the
        // pass answer false.
        if (!hr::listEmployees(e.db, QDate(2026, 5, 31), &staff, &error) || !hr::readMonth(e.db, 2026, 5, &stored, &error))
            return false;
        QList<hr::EmployeeDays> rows;
        for (const hr::ListedEmployee& emp : staff) {
            hr::EmployeeDays d;
            d.staffId = emp.staffId;
            // The fixture stores a row for each of the 500 employees, so codes and overtime are
            // filled here.
            const hr::StoredDays& got = stored.byStaff[emp.staffId];
            d.codes = got.codes;
            d.hours.reserve(Days);
            // Splitting a view avoids copying the text for each of the 31 parts; their order gives
            // the day, so none may be skipped.
            for (const QStringView h : QStringView(got.overtime).split(u','))
                d.hours << hr::parseHours(h);
            rows << d;
        }
        // Writes back the codes, hours and holidays just read, so the work does not vary from pass
        // to pass.
        return hr::saveMonth(e.db, 2026, 5, Days, stored.holidays, rows).ok();
    });
}

void BM_AttendanceMonth500_Direct(benchmark::State& s)
{
    Env& e = env();
    // The first ten characters of a date text are yyyy-MM-dd, which sorts as text in date order. A
    // null or blank DOL counts as still employed, and leaving on the 31st itself still lists the
    // employee.
    QSqlQuery list = prepared(e.db, "SELECT StaffId, StaffName FROM staff WHERE substr(DOJ, 1, 10) <= '2026-05-31' "
                                    "AND (DOL IS NULL OR trim(DOL) = '' OR substr(DOL, 1, 10) >= '2026-05-31') ORDER BY StaffId");
    QSqlQuery hol = prepared(e.db, "SELECT Holidays FROM Holidays WHERE Year = 2026 AND MonthId = 5");
    QSqlQuery rows = prepared(e.db, "SELECT StaffId, LDetail, OtDetail FROM Attendance WHERE Year = 2026 AND MonthId = 5");
    QSqlQuery upd = prepared(e.db, "UPDATE Attendance SET LDetail = ?, OtDetail = ? WHERE Year = 2026 AND StaffId = ? AND MonthId = 5");
    QSqlQuery updHol = prepared(e.db, "UPDATE Holidays SET Holidays = ? WHERE Year = 2026 AND MonthId = 5");
    rolledBack(s, e.db, "the month was not written", [&] {
        QList<int> ids;
        run(list);
        while (list.next())
            ids << list.value(0).toInt();
        // Ends the read so that no open cursor is left on the table when the updates run.
        list.finish();
        run(hol);
        hol.next();
        const QString marks = hol.value(0).toString();
        hol.finish();
        // Matches the cost of the domain side's first month read; the values written below come
        // from the second read.
        QHash<int, QPair<QString, QString>> stored;
        run(rows);
        while (rows.next())
            stored.insert(rows.value(0).toInt(), {rows.value(1).toString(), rows.value(2).toString()});
        rows.finish();
        // The save reads the stored month again under the write lock.
        QHash<int, QPair<QString, QString>> again;
        run(rows);
        while (rows.next())
            again.insert(rows.value(0).toInt(), {rows.value(1).toString(), rows.value(2).toString()});
        rows.finish();
        // The holidays are read a second time too, but only for the cost: the marks written at the
        // end are those of the first read.
        run(hol);
        hol.next();
        hol.finish();
        // An Id without a stored row would get two empty texts from operator[] and its UPDATE
        // would match no row; the fixture gives each one a row.
        for (int id : ids)
            run(upd, {again[id].first, again[id].second, id});
        run(updHol, {marks});
        return true;
    });
}

BENCHMARK(BM_AttendanceMonth500_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttendanceMonth500_Direct)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
