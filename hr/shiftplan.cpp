/*
 * Loads the shift plan of the current employees, judges whether it is complete and stores it
 * again. readShiftPlan trims the week letters that saveShiftPlan pads with a blank, so the rows in
 * between hold bare letters or empty text. checkShiftPlan works on the rows alone, without the
 * database; saveShiftPlan tests the letters and the employees itself, but leaves gaps and a
 * missing day off to checkShiftPlan. The weekday and week helpers are plain calculations on day
 * names and dates.
 */
#include "hr/shiftplan.h"

#include "core/platform/dates.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace velto::hr {

QString weekdayName(int n) { return n >= 1 && n <= 7 ? QLocale().dayName(n, QLocale::LongFormat) : QString(); }

int weekdayNumber(const QString& text)
{
    // The match is exact, case included: with English names "Monday" gives 1 and "monday" gives 0.
    for (int n = 1; n <= 7; ++n)
        if (weekdayName(n) == text)
            return n;
    return 0;
}

int weekdayStartingWith(const QString& text)
{
    const QString t = text.trimmed();
    // A name starts with the empty text too, so without this a blank cell would come out as day 1.
    if (t.isEmpty())
        return 0;
    // The lowest number wins: with English names "t" gives 2 (Tuesday), and "th" is needed for 4.
    for (int n = 1; n <= 7; ++n)
        if (weekdayName(n).startsWith(t, Qt::CaseInsensitive))
            return n;
    return 0;
}

// A Wednesday (3) goes back 2 days, a Sunday (7) goes back 6, and a Monday stays.
QDate shiftStartDate(const QDate& prepDate) { return prepDate.addDays(1 - prepDate.dayOfWeek()); }

int sundayWeekNumber(const QDate& date)
{
    const QDate jan1(date.year(), 1, 1);
    const int offset = jan1.dayOfWeek() % 7;  // Sunday 0 ... Saturday 6
    // The offset counts the days of week 1 that lie before 1 January. In 2026 that day is a
    // Thursday, offset 4: 3 January gives (2 + 4) / 7 + 1 = 1, and Sunday 4 January gives (3 + 4)
    // / 7 + 1 = 2.
    return (date.dayOfYear() - 1 + offset) / 7 + 1;
}

bool readShiftPlan(const QSqlDatabase& db, ShiftPlan* out, QString* error)
{
    *out = ShiftPlan();
    Sql sql(db);
    bool ok = sql.forEach(QStringLiteral("SELECT StaffId, StaffName, W1, W2, W3, W4, WOFF FROM staff "
                                         "WHERE StatusC = 1 ORDER BY StaffName"),
                          {}, [&](const QSqlQuery& q) {
                              ShiftRow r;
                              r.staffId = q.value(0).toInt();
                              r.name = q.value(1).toString().trimmed();
                              for (int w = 0; w < 4; ++w)
                                  r.weeks[w] = q.value(2 + w).toString().trimmed();
                              r.weeklyOff = q.value(6).toInt();
                              out->rows << r;
                          });
    // Skipped when the first read failed, so the error reported below is that of the failed read.
    ok = ok && sql.forEach(QStringLiteral("SELECT ShiftPrepDate FROM Misc"), {}, [&](const QSqlQuery& q) {
        out->companyRow = true;
        out->prepDate = storedDate(q.value(0));
    });
    if (!ok && error)
        *error = sql.error();
    return ok;
}

ShiftRefusal checkShiftPlan(const QList<ShiftRow>& rows)
{
    ShiftRefusal r;
    if (rows.isEmpty()) {
        r.text = QStringLiteral("No Staff List Found");
        return r;
    }
    for (int i = 0; i < rows.size(); ++i) {
        const ShiftRow& s = rows.at(i);
        auto blank = [&](int w) { return s.weeks[w - 1].trimmed().isEmpty(); };
        // Weeks may be blank only at the end: A, B, blank, blank passes; A, blank, C, blank names
        // week 2; A, B, blank, D names week 3.
        int week = 0;
        if (blank(1))
            week = 1;
        else if (blank(2) && (!blank(3) || !blank(4)))
            week = 2;
        else if (blank(3) && !blank(4))
            week = 3;
        if (week) {
            r.row = i;
            r.week = week;
            r.text = QStringLiteral("Shift Not Properly Allocated to ") + s.name;
            return r;
        }
        if (s.weeklyOff < 1 || s.weeklyOff > 7) {
            r.row = i;
            r.week = 0;
            r.text = QStringLiteral("Improper Weekly Off!!! Entered For ") + s.name;
            return r;
        }
    }
    return r;
}

DocOutcome saveShiftPlan(const QSqlDatabase& db, const QList<ShiftRow>& rows, const QDate& prepDate, bool* dateStored)
{
    if (dateStored)
        *dateStored = false;
    // The length is tested as well because contains looks for a substring, and "AB" lies within
    // "ABCG".
    for (int i = 0; i < rows.size(); ++i)
        for (const QString& w : rows[i].weeks)
            if (w.size() > 1 || (w.size() == 1 && !ShiftLetters.contains(w)))
                return DocOutcome::refused(QStringLiteral("Shift \"%1\" of %2 is not a shift letter.").arg(w, rows[i].name), i);
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The employees as they are now: one deleted on another workstation refuses the plan.
    QList<NamedMaster> employees;
    for (int i = 0; i < rows.size(); ++i)
        employees << NamedMaster{QStringLiteral("staff"), rows[i].staffId, rows[i].name, i, QStringLiteral("employee")};
    if (const DocOutcome o = refuseMissingMasters(db, employees); !o.ok())
        return o;
    Sql sql(db, true);
    if (!sql.exec(QStringLiteral("UPDATE Misc SET ShiftPrepDate = ?"), {storedDayText(prepDate)}))
        return DocOutcome::failed(sql.error());
    // Taken before the loop, whose updates run through the same sql object.
    const bool stored = sql.rowsAffected() > 0;
    for (const ShiftRow& s : rows) {
        QVariantList v;
        // A week with a letter is kept with one blank after it, a week without one
        // as a single blank.
        for (const QString& w : s.weeks)
            v << (w.isEmpty() ? QStringLiteral(" ") : w + QLatin1Char(' '));
        v << s.weeklyOff << s.staffId;
        if (!sql.exec(QStringLiteral("UPDATE staff SET W1 = ?, W2 = ?, W3 = ?, W4 = ?, WOFF = ? WHERE StaffId = ?"), v))
            return DocOutcome::failed(sql.error());
        if (sql.rowsAffected() != 1)
            return DocOutcome::failed(QStringLiteral("The employee %1 is no longer stored.").arg(s.name));
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error().isEmpty() ? QStringLiteral("The shift plan was not stored.") : tx.error());
    // Set only after the commit, so a failed save does not report a stored date.
    if (dateStored)
        *dateStored = stored;
    return DocOutcome::done();
}

} // namespace velto::hr
