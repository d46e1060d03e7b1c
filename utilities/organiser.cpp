/*
 * Keeps one user's dated notes in the table sch, lays out the month grid, and changes that user's
 * password and the AlarmDays value of Misc. A note is found by user, year, month and day, while
 * dateT holds the same day as a moment for sorting and for the due check. Writes to notes and to
 * the setting run in a transaction and return without a commit when a step fails. Typed alarm days
 * pass through static helpers that turn text into a bounded whole number.
 */
#include "utilities/organiser.h"

#include "core/admin/userwriter.h"
#include "core/platform/clsprod.h"
#include "core/platform/passwords.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "utilities/desknumbers.h"

#include <QSqlQuery>
#include <cmath>

namespace velto::utilities {

namespace {

const QString NoteMoment = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Reads the form that save writes, then ISO. A value in neither form gives an invalid moment,
// whose invalid date then goes to the due check.
QDateTime noteMoment(const QVariant& v)
{
    const QString s = v.toString();
    QDateTime t = QDateTime::fromString(s, NoteMoment);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    return t;
}

// Cuts the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. The bounds come before the cast
// because converting a double outside the range of int is undefined, so 1e12 gives 100000.
// Infinity and NaN are turned into 0 first.
int wholeDays(double v)
{
    if (!std::isfinite(v))
        return 0;
    return int(std::trunc(qBound(-100000.0, v, 100000.0)));
}

} // namespace

std::array<int, 35> monthCells(int year, int month)
{
    std::array<int, 35> cells{};
    const QDate first(year, month, 1);
    // A month such as 13 makes the date invalid and leaves all cells at 0.
    if (!first.isValid())
        return cells;
    const int days = first.daysInMonth();
    // Qt numbers Monday 1 to Sunday 7, so the remainder moves Sunday to 0 and leaves the other
    // days as they are.
    const int start = first.dayOfWeek() % 7;  // Sunday 0 .. Saturday 6
    // With 31 days and a Saturday start of 6, day 29 lands in cell 34, day 30 in (6 + 29) % 35 = 0
    // and day 31 in cell 1. Wrapping needs a start of 5 or 6, so those cells are still empty and
    // no day is overwritten.
    for (int day = 1; day <= days; ++day)
        cells[(start + day - 1) % 35] = day;
    return cells;
}

Organiser::Organiser(clsProd& prod, int userId) : m_prod(prod), m_user(userId) {}

bool Organiser::fail(const QString& what, const QString& error)
{
    m_error = what + (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    return false;
}

bool Organiser::dayNote(const QDate& day, DayNote* note, bool* found)
{
    *note = DayNote();
    *found = false;
    Sql sql(m_prod.dbconnection);
    const bool ok = sql.forEach(QStringLiteral("SELECT Descr, AlarmB4 FROM sch WHERE UserId = ? AND year = ? AND mon = ? "
                                               "AND dai = ?"),
                                {m_user, day.year(), day.month(), day.day()}, [&](const QSqlQuery& q) {
                                    *found = true;
                                    note->descr = q.value(0).toString();
                                    note->alarmB4 = q.value(1).toInt();
                                });
    return ok || fail(QStringLiteral("The note could not be read"), sql.error());
}

bool Organiser::notedDays(int year, int month, QList<int>* days)
{
    days->clear();
    Sql sql(m_prod.dbconnection);
    const bool ok = sql.forEach(QStringLiteral("SELECT dai FROM sch WHERE UserId = ? AND year = ? AND mon = ? ORDER BY dai"),
                                {m_user, year, month}, [&](const QSqlQuery& q) { days->append(q.value(0).toInt()); });
    return ok || fail(QStringLiteral("The notes of the month could not be read"), sql.error());
}

bool Organiser::save(const QDate& day, const QString& descr, int alarmB4)
{
    m_error.clear();
    if (!day.isValid())
        return fail(QStringLiteral("The note has no day"), QString());
    Tx tx(m_prod.dbconnection);
    if (!tx.ok())
        return fail(QStringLiteral("The note could not be saved"), tx.error());
    // One writer at a time: the day's row is rewritten, or added when there is
    // none, so the same user saving the day on two workstations never collides.
    Sql sql(m_prod.dbconnection);
    // The order matches the placeholders of both statements: the key follows the values in the
    // update and precedes them in the insert.
    const QVariantList key{m_user, day.year(), day.month(), day.day()};
    if (!sql.exec(QStringLiteral("UPDATE sch SET Descr = ?, AlarmB4 = ? WHERE UserId = ? AND year = ? AND mon = ? AND dai = ?"),
                  QVariantList{descr, alarmB4} + key))
        return fail(QStringLiteral("The note could not be saved"), sql.error());
    // The insert depends on the row count of the update just run, so no other statement may come
    // between them. Only the insert writes dateT, as midnight of the day; an update keeps the same
    // day and need not touch it.
    if (sql.rowsAffected() == 0
        && !sql.exec(QStringLiteral("INSERT INTO sch (UserId, year, mon, dai, dateT, Descr, AlarmB4) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     key + QVariantList{QDateTime(day, QTime(0, 0)).toString(NoteMoment), descr, alarmB4}))
        return fail(QStringLiteral("The note could not be saved"), sql.error());
    if (!tx.commit())
        return fail(QStringLiteral("The note could not be saved"), tx.error());
    return true;
}

bool Organiser::deleteDay(const QDate& day)
{
    m_error.clear();
    Tx tx(m_prod.dbconnection);
    if (!tx.ok())
        return fail(QStringLiteral("The note could not be deleted"), tx.error());
    Sql sql(m_prod.dbconnection);
    // No row count is checked, so deleting a day without a note succeeds.
    if (!sql.exec(QStringLiteral("DELETE FROM sch WHERE UserId = ? AND year = ? AND mon = ? AND dai = ?"),
                  {m_user, day.year(), day.month(), day.day()}))
        return fail(QStringLiteral("The note could not be deleted"), sql.error());
    if (!tx.commit())
        return fail(QStringLiteral("The note could not be deleted"), tx.error());
    return true;
}

bool Organiser::deleteMonth(int year, int month)
{
    m_error.clear();
    Tx tx(m_prod.dbconnection);
    if (!tx.ok())
        return fail(QStringLiteral("The notes could not be deleted"), tx.error());
    Sql sql(m_prod.dbconnection);
    if (!sql.exec(QStringLiteral("DELETE FROM sch WHERE UserId = ? AND year = ? AND mon = ?"), {m_user, year, month}))
        return fail(QStringLiteral("The notes could not be deleted"), sql.error());
    if (!tx.commit())
        return fail(QStringLiteral("The notes could not be deleted"), tx.error());
    return true;
}

bool Organiser::dueNotes(const QDate& today, QList<mainwin::OrganiserNote>* notes)
{
    notes->clear();
    Sql sql(m_prod.dbconnection);
    // All notes of the user are read and filtered here, because whether one is due depends on its
    // own AlarmB4 and on the rule in organiserAlarmDue. The sort by dateT carries over to the
    // result.
    const bool ok = sql.forEach(QStringLiteral("SELECT dateT, AlarmB4, Descr FROM sch WHERE UserId = ? ORDER BY dateT"),
                                {m_user}, [&](const QSqlQuery& q) {
                                    const QDateTime when = noteMoment(q.value(0));
                                    if (mainwin::organiserAlarmDue(today, when.date(), q.value(1).toInt()))
                                        notes->append({when, q.value(2).toString()});
                                });
    return ok || fail(QStringLiteral("The due notes could not be read"), sql.error());
}

bool Organiser::passwordMatches(const QString& typed)
{
    m_error.clear();
    Sql sql(m_prod.dbconnection);
    const QVariant stored = sql.scalar(QStringLiteral("SELECT UserPassword FROM user1 WHERE UserId = ?"), {m_user});
    if (sql.failed())
        return fail(QStringLiteral("The password could not be read"), sql.error());
    // A user without a row, or without a stored password, gives null and counts as a mismatch.
    // Since m_error was cleared at the start, an empty error() after false means the password did
    // not match, and a filled one means it could not be read.
    return !stored.isNull() && passwords::verify(typed, stored.toString());
}

bool Organiser::newPasswordValid(const QString& password)
{
    return !passwords::isBlank(password) && !passwords::isTooShort(password);
}

bool Organiser::changePassword(const QString& newPassword)
{
    m_error.clear();
    // The rule is applied here again, so a caller that skipped newPasswordValid still cannot store
    // a refused password. Only the hash is handed to the writer.
    if (!newPasswordValid(newPassword))
        return fail(QStringLiteral("The new password is not valid"), QString());
    UserWriter writer(m_prod);
    if (!writer.changePassword(m_user, passwords::hash(newPassword)))
        return fail(QStringLiteral("The password could not be changed"), writer.lastError());
    return true;
}

const QString Organiser::CompanyDetailsFirstText =
    QStringLiteral("Enter your Company Details first: the alarm days are kept with them.") + QStringLiteral("\n\n")
    + QStringLiteral(" GoTo :  Master -->My Company Details ");

bool Organiser::alarmDays(int* days, bool* companyRow)
{
    Sql sql(m_prod.dbconnection);
    // Tells a missing row apart from a row whose AlarmDays is 0 or null, since all three give 0
    // days.
    bool found = false;
    *days = 0;
    const bool ok = sql.forEach(QStringLiteral("SELECT AlarmDays FROM Misc LIMIT 1"), {}, [&](const QSqlQuery& q) {
        found = true;
        *days = q.value(0).toInt();
    });
    if (!ok)
        return fail(QStringLiteral("The alarm days could not be read"), sql.error());
    if (companyRow)
        *companyRow = found;
    return true;
}

bool Organiser::setAlarmDays(int days)
{
    m_error.clear();
    // Cleared on each call, so companyDetailsMissing() speaks of the latest attempt only.
    m_noCompanyRow = false;
    Tx tx(m_prod.dbconnection);
    if (!tx.ok())
        return fail(QStringLiteral("The alarm days could not be saved"), tx.error());
    Sql sql(m_prod.dbconnection);
    if (!sql.exec(QStringLiteral("UPDATE Misc SET AlarmDays = ?"), {days}))
        return fail(QStringLiteral("The alarm days could not be saved"), sql.error());
    // The update has no condition, so no row touched means that Misc is empty. The flag lets a
    // caller tell this case from a database failure, which also returns false.
    if (sql.rowsAffected() < 1) {
        m_noCompanyRow = true;
        m_error = CompanyDetailsFirstText;
        return false;
    }
    if (!tx.commit())
        return fail(QStringLiteral("The alarm days could not be saved"), tx.error());
    return true;
}

// Text that is no number counts as 0 without a message, and a value of 3.7 becomes 3.
int Organiser::typedAlarmB4(const QString& text)
{
    const Decimal d = parseNumber(text);
    return d.isValid() ? wholeDays(d.toDouble()) : 0;
}

// An unreadable answer also gives 0, so alarmDaysRefusal has to be asked first to tell it from a
// real zero.
int Organiser::answeredAlarmDays(const QString& text)
{
    const Decimal d = parseNumber(text);
    return d.isValid() ? wholeDays(d.toDouble()) : 0;
}

QString Organiser::alarmDaysRefusal(const QString& text)
{
    // A blank answer is refused here, whereas typedAlarmB4 takes a blank as 0.
    return numberRefusal(QStringLiteral("No. of days to ALARM"), text, Blank::Refused, true);
}

} // namespace velto::utilities
