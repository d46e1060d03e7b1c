#pragma once
// Reading and writing the maintenance tables: the machines, their schedules of a
// kind, the schedules due on a day, and the maintenance recorded as carried out.
//
// Every read returns false with the reason when it fails, so a failure is never
// taken for "nothing stored". Each save is one write transaction: all of it is
// stored, or nothing.
#include "core/platform/docsave.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace velto::maintenance {

struct Machine {
    int id = 0;
    QString name;
};
// Every machine, in MachId order.
bool readMachines(QSqlDatabase db, QList<Machine>* out, QString* why);

// The stored schedules (Descr) of one kind, by machine id.
bool readSchedules(QSqlDatabase db, int kind, QHash<int, QString>* descrByMachine, QString* why);

struct ScheduleEntry {
    int machId = 0;
    QString text;    // the schedule text (control characters are removed when stored)
    QString number;  // the day or month digits as typed; "" for none
};
// Writes the kind's schedule of every machine given (adding the missing rows), in one
// transaction. A machine deleted meanwhile by another workstation gets no row.
bool saveSchedules(QSqlDatabase db, int kind, const QList<ScheduleEntry>& entries, QString* why);

// A schedule that falls due on a day.
struct DueSchedule {
    int machId = 0;
    int kind = 0;
    QString machineName;  // empty when the machine is gone
    QString text;         // the schedule text
};
// The schedules due on the day, machines in MachId order and kinds in MainId order.
bool dueOn(QSqlDatabase db, const QDate& day, QList<DueSchedule>* out, QString* why);

// The maintenance recorded as carried out on the day, as (machine, kind) keys.
using MachineKind = QPair<int, int>;
bool doneOn(QSqlDatabase db, const QDate& day, QSet<MachineKind>* out, QString* why);

struct DoneMark {
    int machId = 0;
    int kind = 0;
    bool done = false;
    QString machineName;  // as the screen shows it (a refusal names it)
};
// Records the marks of the day's due schedules in one transaction: a "done" mark
// stores (or keeps) the row of that machine, kind and day with the schedule text as
// it is now; a mark that is not done removes that row. Refused (field "machine", line:
// the mark) when another workstation deleted a machine marked done meanwhile, and
// without a day; failed when the database fails. Nothing is written unless done.
DocOutcome saveDone(QSqlDatabase db, const QDate& day, const QList<DoneMark>& marks);

// The day's text of MaintainData.MainDate.
QString mainDateText(const QDate& day);

} // namespace velto::maintenance
