#pragma once
// The organiser: a personal day book of one note per user and day (table sch),
// each announced from its alarm days before the day up to the day itself, the
// month calendar it is kept on, and the two things the organiser lets a user
// keep besides: his own password and the alarm-days setting of Misc.
//
// Notes are private to their user: every read and write names him.
#include "core/admin/mainwindowrules.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace velto {
class clsProd;
}

namespace velto::utilities {

// The 35 cells of a month's calendar, five rows of seven with Sunday first; 0 for
// an empty cell. Days that do not fit after the last cell go into cells 0, 1, ...
// (a 31-day month beginning on a Saturday shows 30 and 31 in the top row).
std::array<int, 35> monthCells(int year, int month);

struct DayNote {
    QString descr;
    int alarmB4 = 0;
};

class Organiser {
public:
    Organiser(clsProd& prod, int userId);

    // Why the last call failed.
    QString error() const { return m_error; }

    // The user's note of the day; *found false when there is none.
    bool dayNote(const QDate& day, DayNote* note, bool* found);
    // The days of the month that hold a note of the user.
    bool notedDays(int year, int month, QList<int>* days);
    // Writes the day's note (added, or the one there rewritten) in one transaction.
    bool save(const QDate& day, const QString& descr, int alarmB4);
    bool deleteDay(const QDate& day);
    bool deleteMonth(int year, int month);
    // The notes whose alarm period holds today, earliest first: the same rule and
    // text as the main window's announcement at login.
    bool dueNotes(const QDate& today, QList<mainwin::OrganiserNote>* notes);

    // The typed password checked against the user's stored hash, exactly as the
    // login checks it. False when it does not match or could not be read (error()).
    bool passwordMatches(const QString& typed);
    // A new password the organiser accepts: not blank and not too short.
    static bool newPasswordValid(const QString& password);
    // Stores the new password's hash for the user.
    bool changePassword(const QString& newPassword);

    // AlarmDays of Misc; 0 when none is stored. *companyRow tells whether the
    // company's settings row exists at all.
    bool alarmDays(int* days, bool* companyRow = nullptr);
    // Updates the setting of the company's settings row. Without that row nothing
    // is stored (companyDetailsMissing()): the row is the company's details, which
    // every print checks for, and only the settings screen starts it.
    bool setAlarmDays(int days);
    bool companyDetailsMissing() const { return m_noCompanyRow; }
    static const QString CompanyDetailsFirstText;

    // The alarm days of a note as typed: its number, 0 when the text is not one.
    static int typedAlarmB4(const QString& text);
    // The alarm-days setting as answered: the whole answer as a number of days.
    static int answeredAlarmDays(const QString& text);
    // Why an answer is no number of days (a text with letters, a fraction); empty
    // when it is one.
    static QString alarmDaysRefusal(const QString& text);

private:
    bool fail(const QString& what, const QString& error);

    clsProd& m_prod;
    int m_user;
    QString m_error;
    bool m_noCompanyRow = false;
};

} // namespace velto::utilities
