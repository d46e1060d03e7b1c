#pragma once
// Reading the dates the tables keep: ISO text with or without a time of day, or
// the display form dd/MM/yyyy of older rows.
#include <QDate>
#include <QVariant>

namespace velto {
QDate storedDate(const QVariant& value);
} // namespace velto
