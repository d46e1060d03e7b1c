/*
 * Builds the text that asks about the maintenance due on a day. reminderFor checks that a machine
 * exists, fetches the due schedules with dueOn and passes them to reminderText, which lays them
 * out one block after another.
 */
#include "maintenance/reminder.h"

#include "core/platform/sql.h"
#include "maintenance/maintenancestore.h"

namespace velto::maintenance {

namespace {

const QString Rule = QStringLiteral("   ") + QString(60, QLatin1Char('-'));

QString reminderWord(int kind)
{
    // Separate from kindName, whose wording differs: kind 5 is "Bi_Annually" here and "Bi-Annual"
    // there.
    static const char* const words[] = {"Weekly", "Fortnightly", "Monthly", "Quarterly", "Bi_Annually", "Annual"};
    return kind >= 1 && kind <= 6 ? QString::fromLatin1(words[kind - 1]) : QString();
}

} // namespace

QString reminderText(const QList<DueSchedule>& due)
{
    if (due.isEmpty())
        return QString();
    QString text = QStringLiteral("Have U carried out the Maintenance Today ?\n") + Rule;
    for (const DueSchedule& d : due)
        text += QStringLiteral("\n\nTYPE        :    ") + reminderWord(d.kind) + QStringLiteral(" \nMACHINE :    ")
                + d.machineName + QStringLiteral("\n\n") + d.text + QStringLiteral("\n") + Rule;
    return text;
}

bool reminderFor(QSqlDatabase db, const QDate& day, QString* text, QString* why)
{
    text->clear();
    Sql sql(db);
    const bool machines = sql.exists(QStringLiteral("SELECT 1 FROM Machine LIMIT 1"));
    // Asked before the result is used, because a failed query must not pass for "no machine".
    if (sql.failed()) {
        *why = QStringLiteral("the machines could not be read: ") + sql.error();
        return false;
    }
    // Needed besides the empty list: dueOn also returns schedules whose machine is gone.
    if (!machines)
        return true;
    QList<DueSchedule> due;
    if (!dueOn(db, day, &due, why))
        return false;
    *text = reminderText(due);
    return true;
}

} // namespace velto::maintenance
