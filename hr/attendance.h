#pragma once
// The month's attendance: one day code and the overtime hours per employee and
// day (Attendance), and the month's holidays (Holidays). Calendar months and years.
//
// Day codes: P present, A absent, N half a day absent, M half a day leave, L leave,
// H holiday, " " unmarked. What each counts for is below; the salary, the pay
// registers and the leave popups all count through these.
//
// A month is stored for the days that were open when it was saved (up to today in
// the current month): LDetail one character per day, OtDetail the hours per day
// joined by ",". A later save of the month covers more days; what is stored for
// days beyond the days being saved is kept. No widgets.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

// ---- day codes ------------------------------------------------------------------------
// The codes an attendance cell may hold (a blank is an unmarked day).
inline const QString DayCodes = QStringLiteral("PANMLH ");
Decimal daysPresent(const QString& codes);  // P 1, N and M 1/2
Decimal leaveDays(const QString& codes);    // L 1, M 1/2
Decimal absentDays(const QString& codes);   // A 1, N 1/2
int holidayDays(const QString& codes);      // H
// The working hours a code stands for against a day's 24 hours: P 8, N 4, else 0.
int workingHours(QChar code);
// The month's overtime: the fields from the first, stopping at the first empty one
// and after 40.
Decimal overtimeHours(const QString& otDetail);
// A day's overtime in its stored form: a plain number ("0", "2.5").
QString hoursText(const Decimal& hours);
// A day's overtime from a cell or a stored field, read as parseNumber reads it (an
// empty text is 0, and so is a point alone, left as the hours were begun); the
// plain forms a month is made of are read without the general parser, since a
// month of 500 employees holds 15,000 of them.
Decimal parseHours(QStringView text);

// ---- the month ----------------------------------------------------------------------------
struct MonthFacts {
    int year = 0;
    int month = 0;
    int days = 0;         // the month's number of days
    int lastOpenDay = 0;  // 0: no day is open yet
    QDate lastDay() const { return QDate(year, month, days); }
};
// From the calendar and today's date: today's day in the current month, none for a
// later month, the last day for an earlier one. An invalid year or month gives 0 days.
MonthFacts monthFacts(int year, int month, const QDate& today);

struct ListedEmployee {
    int staffId = 0;
    QString name;
};
// The employees of the month: joined on or before its last day and not left
// before it, in StaffId order. False (and *error) when the read failed.
bool listEmployees(const QSqlDatabase& db, const QDate& monthEnd, QList<ListedEmployee>* out, QString* error);

struct StoredDays {
    QString codes;     // LDetail as stored
    QString overtime;  // OtDetail as stored
};
struct StoredMonth {
    QString holidays;                // the Holidays row's text; empty when none
    QHash<int, StoredDays> byStaff;  // the Attendance rows of the month
};
// The month's stored holidays and rows. False (and *error) when a read failed: the
// month is then unknown, not empty.
bool readMonth(const QSqlDatabase& db, int year, int month, StoredMonth* out, QString* error);

// One employee's month as typed, for the open days (day 1 first): a code per day
// (" " for none) and the hours per day.
struct EmployeeDays {
    int staffId = 0;
    QString codes;
    QList<Decimal> hours;
    QString name;  // as the screen shows it (a refusal names it)
};
// The checks of a typed day: the overtime with the code's working hours within 24
// hours and kept to two decimals. Empty when accepted.
QString overtimeRefusal(QChar code, const Decimal& hours);

// Writes every employee's row and the month's holiday marks ("1"/"0" per open day)
// in one transaction; stored days beyond the open days are kept. Refused (line: the
// row) for days that do not fit the month or its codes, and (field "employee") for an
// employee another workstation deleted meanwhile; failed when the database fails.
// Nothing is written unless done.
DocOutcome saveMonth(const QSqlDatabase& db, int year, int month, int openDays, const QString& holidayMarks,
                     const QList<EmployeeDays>& rows);

// The texts saveMonth stores: the typed days followed by the stored days beyond them.
QString mergedCodes(const QString& typed, const QString& stored);
QString mergedOvertime(const QList<Decimal>& typed, const QString& stored);

} // namespace velto::hr
