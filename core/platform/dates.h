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
} // namespace velto
