#pragma once
// The start-up reminder of the maintenance due today.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::maintenance {

struct DueSchedule;

// The reminder's text for these due schedules; empty when there are none.
QString reminderText(const QList<DueSchedule>& due);
// The reminder of the day: empty when no machine exists or nothing falls due. False
// (and the reason) when the tables could not be read.
bool reminderFor(QSqlDatabase db, const QDate& day, QString* text, QString* why);

} // namespace velto::maintenance
