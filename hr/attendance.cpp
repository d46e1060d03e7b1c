/*
 * Counts the day codes of an attendance month, reads and writes overtime hours as text, and loads
 * and stores the month for its employees. monthFacts tells how many days are open, and
 * listEmployees and readMonth supply what is shown. The typed days come to saveMonth as one code
 * and one hours value per open day. It checks them before opening its transaction, rereads the
 * stored month inside it and joins both through mergedCodes and mergedOvertime. Day d sits at
 * position d - 1 in the codes, the overtime fields and the holiday marks alike, so these texts
 * must stay aligned from day 1.
 */
#include "hr/attendance.h"

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>
#include <algorithm>
#include <QStringList>

namespace velto::hr {

Decimal daysPresent(const QString& codes) { return clsProd::cal_days_Present(codes); }
Decimal leaveDays(const QString& codes) { return clsProd::cal_Leave_days(codes); }
Decimal overtimeHours(const QString& otDetail) { return clsProd::cal_OT_Hrs(otDetail); }

Decimal absentDays(const QString& codes)
{
    qint64 halves = 0;
    for (const QChar c : codes) {
        if (c == QLatin1Char('A'))
            halves += 2;
        else if (c == QLatin1Char('N'))
            halves += 1;
    }
    return Decimal(halves) / Decimal(2);
}

int holidayDays(const QString& codes) { return int(codes.count(QLatin1Char('H'))); }

int workingHours(QChar code)
{
    if (code == QLatin1Char('P'))
        return 8;
    if (code == QLatin1Char('N'))
        return 4;
    return 0;
}

QString hoursText(const Decimal& hours)
{
    static const QString zero = QStringLiteral("0");
    // An invalid amount is written as "0" too, so it cannot leave an empty field in OtDetail,
    // where the overtime count would stop.
    if (!hours.isValid() || hours.isZero())
        return zero;
    return hours.isWhole() ? QString::number(hours.wholePart()) : hours.toPlainString();
}

Decimal parseHours(QStringView text)
{
    // Up to three digits, optionally a point and up to two more: exact at once.
    const qsizetype n = text.size();
    // Six characters hold the longest plain form, such as "123.45". An empty text or a longer one
    // goes straight to parseNumber.
    if (n > 0 && n <= 6) {
        qint64 whole = 0, frac = 0;
        // places stays -1 until the point is seen and then counts the digits after it, so it also
        // decides whether a digit belongs to whole or to frac.
        int digits = 0, places = -1;
        bool plain = true;
        for (const QChar c : text) {
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
                if (places < 0) {
                    whole = whole * 10 + (c.unicode() - '0');
                    if (++digits > 3)
                        plain = false;
                } else {
                    frac = frac * 10 + (c.unicode() - '0');
                    if (++places > 2)
                        plain = false;
                }
            } else if (c == QLatin1Char('.') && places < 0) {
                places = 0;
            } else {
                // A second point ends up here as well, because the branch above accepts one only
                // while places is -1.
                plain = false;
            }
        }
        // ".5" as typed, and a point typed alone (nothing after it yet) as 0.
        if (plain && (digits > 0 || places >= 0)) {
            // Brings frac to hundredths: "2.5" has frac 5 with one place, which becomes 50, while
            // "2.05" already has two places and keeps frac 5.
            for (int p = std::max(places, 0); p < 2; ++p)
                frac *= 10;
            return Decimal::fromRaw(whole * Decimal::Scale + frac * (Decimal::Scale / 100));
        }
    }
    return parseNumber(text.toString());
}

MonthFacts monthFacts(int year, int month, const QDate& today)
{
    MonthFacts f;
    f.year = year;
    f.month = month;
    const QDate first(year, month, 1);
    // QDate accepts years before 1, so they are turned away separately; days and lastOpenDay then
    // both stay 0.
    if (!first.isValid() || year < 1)
        return f;
    f.days = first.daysInMonth();
    if (year == today.year() && month == today.month())
        f.lastOpenDay = today.day();
    else if (first > today)
        f.lastOpenDay = 0;
    else
        f.lastOpenDay = f.days;
    return f;
}

// Somebody who left during the month is not listed: in a month of 30 days a DOL on the 15th fails
// the test and one on the 30th passes. A row whose DOJ is NULL fails the comparison and is left
// out too.
bool listEmployees(const QSqlDatabase& db, const QDate& monthEnd, QList<ListedEmployee>* out, QString* error)
{
    out->clear();
    const QString end = monthEnd.toString(Qt::ISODate);
    Sql sql(db);
    // Dates are kept as ISO text: their first ten characters compare as dates.
    const bool ok = sql.forEach(QStringLiteral("SELECT StaffId, StaffName FROM staff "
                                               "WHERE substr(DOJ, 1, 10) <= ? "
                                               "AND (DOL IS NULL OR trim(DOL) = '' OR substr(DOL, 1, 10) >= ?) "
                                               "ORDER BY StaffId"),
                                {end, end}, [&](const QSqlQuery& q) {
                                    out->append({q.value(0).toInt(), q.value(1).toString().trimmed()});
                                });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

// After a failure *out may already hold the holidays or some of the rows, so it must not be used
// unless the result is true.
bool readMonth(const QSqlDatabase& db, int year, int month, StoredMonth* out, QString* error)
{
    *out = StoredMonth();
    Sql sql(db);
    bool ok = sql.forEach(QStringLiteral("SELECT Holidays FROM Holidays WHERE Year = ? AND MonthId = ?"), {year, month},
                          [&](const QSqlQuery& q) { out->holidays = q.value(0).toString(); });
    // Runs only when the first read succeeded, so the error reported below belongs to the read
    // that failed.
    ok = ok && sql.forEach(QStringLiteral("SELECT StaffId, LDetail, OtDetail FROM Attendance WHERE Year = ? AND MonthId = ?"),
                           {year, month}, [&](const QSqlQuery& q) {
                               out->byStaff.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString()});
                           });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

// A total of exactly 24 is allowed: P with 16 hours passes and P with 16.5 is refused, while N may
// go up to 20.
QString overtimeRefusal(QChar code, const Decimal& hours)
{
    if (!hours.isValid() || hours.isNegative())
        return QStringLiteral("Total hours exceeding 24 !!!");
    if (hours + Decimal(workingHours(code)) > Decimal(24))
        return QStringLiteral("Total hours exceeding 24 !!!");
    // A raw value that is no multiple of a hundredth has more than two places: 1.25 passes, 1.255
    // does not.
    if (hours.raw() % (Decimal::Scale / 100) != 0)
        return QStringLiteral("You are allowed only for 2 decimal places!!!");
    return QString();
}

// The typed codes win for the days they cover and the stored text gives only its tail: typed "PPA"
// over stored "PPPPL" becomes "PPAPL".
QString mergedCodes(const QString& typed, const QString& stored)
{
    return stored.size() > typed.size() ? typed + stored.mid(typed.size()) : typed;
}

namespace {

// Appends the hours as hoursText writes them. A month of 500 employees writes some
// fifteen thousand fields: those of at most two places, nearly all, are written
// here digit by digit rather than each as a text of its own.
void appendHours(QString& out, const Decimal& hours)
{
    constexpr qint64 Cent = Decimal::Scale / 100;
    const qint64 raw = hours.raw();
    // hoursText takes what the digits below cannot express: an invalid or negative amount, or one
    // finer than a hundredth.
    if (!hours.isValid() || raw < 0 || raw % Cent != 0) {
        out += hoursText(hours);
        return;
    }
    char digits[24];
    int n = 0;
    qint64 whole = raw / Decimal::Scale;
    // The digits come out last first and are added in reverse. The body runs once even for 0, so a
    // day without overtime still gets its "0".
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (n > 0)
        out += QLatin1Char(digits[--n]);
    const int cents = int(raw % Decimal::Scale / Cent);
    if (cents != 0) {
        out += QLatin1Char('.');
        out += QLatin1Char(char('0' + cents / 10));
        // 2.50 has cents 50 and is written as 2.5, while 2.05 has cents 5 and needs both digits.
        if (cents % 10 != 0)
            out += QLatin1Char(char('0' + cents % 10));
    }
}

} // namespace

QString mergedOvertime(const QList<Decimal>& typed, const QString& stored)
{
    QString out;
    out.reserve(typed.size() * 3 + stored.size() + 8);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        appendHours(out, typed.at(i));
    }
    if (!stored.isEmpty()) {
        // The stored fields beyond the typed days follow as they are.
        qsizetype at = 0;
        // Moves at past one comma per typed day. With two typed days and stored "1,2,3" it ends at
        // 4 and ",3" is added; with stored "1,2" the second search finds no comma, at becomes -1
        // and nothing follows.
        for (qsizetype skipped = 0; skipped < typed.size() && at >= 0; ++skipped) {
            at = stored.indexOf(QLatin1Char(','), at);
            if (at >= 0)
                ++at;
        }
        // at equal to the size means that the stored text ends in a comma, and that last empty
        // field is kept.
        if (at > 0 && at <= stored.size())
            out += QLatin1Char(','), out += QStringView(stored).mid(at);
    }
    return out;
}

DocOutcome saveMonth(const QSqlDatabase& db, int year, int month, int openDays, const QString& holidayMarks,
                     const QList<EmployeeDays>& rows)
{
    if (year < 1 || month < 1 || month > 12)
        return DocOutcome::refused(QStringLiteral("The year or month is not valid."));
    // A month with no open day has nothing to write, which counts as success.
    if (openDays <= 0)
        return DocOutcome::done();
    const int monthDays = QDate(year, month, 1).daysInMonth();
    if (openDays > monthDays)
        return DocOutcome::refused(QStringLiteral("%1/%2 has %3 days, not %4 days.").arg(month).arg(year).arg(monthDays).arg(openDays));
    for (int i = 0; i < rows.size(); ++i) {
        const EmployeeDays& r = rows.at(i);
        if (r.staffId <= 0)
            return DocOutcome::refused(QStringLiteral("A row of the month names no employee."), i);
        // Exactly one entry per open day: the loop below indexes both by day, and a longer text
        // would overwrite stored days beyond the open ones when merged.
        if (r.codes.size() != openDays || r.hours.size() != openDays)
            return DocOutcome::refused(QStringLiteral("The days of employee %1 do not match the month.").arg(r.staffId), i);
        for (int d = 0; d < openDays; ++d) {
            if (!DayCodes.contains(r.codes.at(d)))
                return DocOutcome::refused(QStringLiteral("Day %1 of employee %2 holds an unknown code.").arg(d + 1).arg(r.staffId), i);
            const QString why = overtimeRefusal(r.codes.at(d), r.hours.at(d));
            if (!why.isEmpty())
                return DocOutcome::refused(QStringLiteral("Day %1 of employee %2: %3").arg(d + 1).arg(r.staffId).arg(why), i);
        }
    }
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The stored texts are read under the write lock, so days saved beyond the open
    // days (from a workstation whose date was later) are kept as they are now.
    StoredMonth stored;
    QString error;
    if (!readMonth(db, year, month, &stored, &error))
        return DocOutcome::failed(error);
    // Every row belongs to an employee as stored now (one deleted on another
    // workstation meanwhile takes no attendance).
    QList<NamedMaster> employees;
    employees.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        employees << NamedMaster{QStringLiteral("staff"), rows[i].staffId, rows[i].name, i, QStringLiteral("employee")};
    if (const DocOutcome o = refuseMissingMasters(db, employees); !o.ok())
        return o;
    Sql sql(db, true);
    for (const EmployeeDays& r : rows) {
        // An employee without a stored row gets empty texts here, and both merges then give the
        // typed days alone.
        const StoredDays old = stored.byStaff.value(r.staffId);
        const QString codes = mergedCodes(r.codes, old.codes);
        const QString hours = mergedOvertime(r.hours, old.overtime);
        if (!sql.exec(QStringLiteral("UPDATE Attendance SET LDetail = ?, OtDetail = ? "
                                     "WHERE Year = ? AND StaffId = ? AND MonthId = ?"),
                      {codes, hours, year, r.staffId, month}))
            return DocOutcome::failed(sql.error());
        // The update found no row for this employee and month, so one is added.
        if (sql.rowsAffected() == 0
            && !sql.exec(QStringLiteral("INSERT INTO Attendance (Year, StaffId, MonthId, LDetail, OtDetail) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {year, r.staffId, month, codes, hours}))
            return DocOutcome::failed(sql.error());
    }
    // Cut or filled with "0" to exactly openDays, so that the stored marks join at the right day:
    // "01" for 4 open days becomes "0100", and stored "000011" then gives "010011".
    const QString marks = mergedCodes(holidayMarks.left(openDays).leftJustified(openDays, QLatin1Char('0')),
                                      stored.holidays);
    if (!sql.exec(QStringLiteral("UPDATE Holidays SET Holidays = ? WHERE Year = ? AND MonthId = ?"), {marks, year, month}))
        return DocOutcome::failed(sql.error());
    if (sql.rowsAffected() == 0
        && !sql.exec(QStringLiteral("INSERT INTO Holidays (Year, MonthId, Holidays) VALUES (?, ?, ?)"), {year, month, marks}))
        return DocOutcome::failed(sql.error());
    if (!tx.commit())
        return DocOutcome::failed(tx.error().isEmpty() ? QStringLiteral("The attendance was not stored.") : tx.error());
    return DocOutcome::done();
}

} // namespace velto::hr
