#pragma once
// Periodic maintenance of the machines: the six kinds, what a schedule row holds,
// and the rule that says on which days a schedule falls due.
//
// A schedule (MaintainSch.Descr) is two fields, each ended by ScheduleFieldSeparator:
// the text of what is to be done, then the day or month as the digits typed. A
// machine without a schedule of a kind keeps the two separators alone once the kind
// has been saved.
#include <QDate>
#include <QList>
#include <QString>

namespace velto::maintenance {

inline constexpr QChar ScheduleFieldSeparator = QChar(0x8F);

enum Kind { Weekly = 1, Fortnightly = 2, Monthly = 3, Quarterly = 4, BiAnnual = 5, Annual = 6 };
inline constexpr int KindCount = 6;

// The highest day or month a kind accepts (7, 13, 28, 3, 6, 12); 0 for no kind.
int scheduleLimit(int kind);
// True for the kinds scheduled by month (Quarterly, Bi-Annual, Annual).
bool byMonth(int kind);
// The line under the kinds' list stating the chosen kind's limit.
QString limitHelp(int kind);
// "Weekly" .. "Annual", as the Maintenance table names the kinds.
QString kindName(int kind);

// The day of the week, 1 for Sunday to 7 for Saturday.
int weekdayNumber(const QDate& day);
// True when a schedule of the kind with day or month b falls due on the day.
// b = 0 and kinds other than 1 to 6 never fall due.
bool isDue(int kind, int b, const QDate& day);

// The stored form of a schedule: text, separator, day or month digits, separator.
QString composeDescr(const QString& text, const QString& number);
// Field 1 of a stored schedule: the schedule text.
QString descrText(const QString& descr);
// Field 2 of a stored schedule read as a number; an empty or missing field, or one
// that is not a plain number, is 0.
int descrNumber(const QString& descr);
// Typed schedule text as it may be stored: control characters (the separator among
// them) are removed, so a text can never be split into the wrong fields.
QString cleanScheduleText(const QString& text);

// The numeric value of the digits of a day or month cell: an empty cell is 0; a
// value too long to read is returned as -1 (above every limit).
int cellNumber(const QString& digits);

// The check of one grid row before a save.
enum class RowCheck {
    Accept,          // may be saved as it is
    AcceptClearing,  // empty text and a day or month of 0: saved with the number cleared
    EmptyText,       // a day or month without a schedule text
    OutOfRange,      // a text with a day or month of 0, or one above the limit
};
// Only an exactly empty text counts as empty (blanks are text).
RowCheck checkRow(int kind, const QString& text, const QString& number);

} // namespace velto::maintenance
