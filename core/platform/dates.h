#pragma once
// Reading the dates the tables keep: ISO text with or without a time of day, or
// the display form dd/MM/yyyy of older rows.
#include <QDate>
#include <QVariant>

namespace velto {
QDate storedDate(const QVariant& value);
// The text a date-time column keeps for a day: "yyyy-MM-dd 00:00:00" (empty for an
// invalid date).
QString storedDayText(const QDate& day);
// A date typed in the workstation's short-date order, day first: "01/06/2026" or
// "1/6/2026". Invalid for any other text.
QDate typedDate(const QString& text);
// SQL for the financial year (the calendar year of its 1 April) of an ISO date-time
// column: 2026 for "2026-04-01 ..." and for "2027-03-31 ...". `column` is a name
// from code, never from a user.
QString finYearSql(const QString& column);
} // namespace velto
