/*
 * Stores and reads machines, their schedules and the maintenance done, through SQL on the
 * connection passed in. A schedule travels as one packed Descr text: saveSchedules composes it,
 * dueOn unpacks it and keeps the rows isDue accepts, and saveDone copies its text part into
 * MaintainData, where doneOn finds it by day. The readers empty their output before the query, so
 * old content never survives a call. The two saves open a Tx first and commit last, and each early
 * return in between leaves the commit undone.
 */
#include "maintenance/maintenancestore.h"

#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "maintenance/schedules.h"

#include <QSqlQuery>

namespace velto::maintenance {

namespace {

// Returning false lets a reader end with "ok || failed(...)", which fills in the reason only when
// the query failed. A null why is accepted here.
bool failed(const Sql& sql, const QString& what, QString* why)
{
    if (why)
        *why = what + QStringLiteral(": ") + sql.error();
    return false;
}

} // namespace

// doneOn and saveDone both build the MainDate key here; another format in one of them would hide
// its rows from the other.
QString mainDateText(const QDate& day) { return day.toString(Qt::ISODate); }

bool readMachines(QSqlDatabase db, QList<Machine>* out, QString* why)
{
    out->clear();
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT MachId, MachName FROM Machine ORDER BY MachId"), {},
                                [out](const QSqlQuery& q) { out->append({q.value(0).toInt(), q.value(1).toString()}); });
    return ok || failed(sql, QStringLiteral("the machines could not be read"), why);
}

bool readSchedules(QSqlDatabase db, int kind, QHash<int, QString>* descrByMachine, QString* why)
{
    descrByMachine->clear();
    Sql sql(db);
    // MachId and MainId form the table's primary key, so with the kind fixed a machine comes up
    // once and insert overwrites nothing.
    const bool ok = sql.forEach(QStringLiteral("SELECT MachId, Descr FROM MaintainSch WHERE MainId = ?"), {kind},
                                [descrByMachine](const QSqlQuery& q) {
                                    descrByMachine->insert(q.value(0).toInt(), q.value(1).toString());
                                });
    return ok || failed(sql, QStringLiteral("the schedules could not be read"), why);
}

bool saveSchedules(QSqlDatabase db, int kind, const QList<ScheduleEntry>& entries, QString* why)
{
    // A limit of 0 marks a number that is no kind, so nothing is stored under a MainId that isDue
    // would never match.
    if (scheduleLimit(kind) == 0) {
        *why = QStringLiteral("there is no maintenance type %1").arg(kind);
        return false;
    }
    Tx tx(db);
    if (!tx.ok()) {
        *why = tx.error();
        return false;
    }
    Sql sql(db, true);
    for (const ScheduleEntry& e : entries) {
        // Clean first, then compose: cleaning the composed text would strip the separators too.
        // "Oil" with "5" becomes Oil, separator, 5, separator.
        const QString descr = composeDescr(cleanScheduleText(e.text), e.number);
        if (!sql.exec(QStringLiteral("UPDATE MaintainSch SET Descr = ? WHERE MachId = ? AND MainId = ?"),
                      {descr, e.machId, kind}))
            return failed(sql, QStringLiteral("the schedules could not be written"), why);
        // No row changed means that this machine has no schedule of the kind yet, and the insert
        // below adds it.
        if (sql.rowsAffected() > 0)
            continue;
        // For a deleted machine the SELECT yields no row, so the statement succeeds without
        // inserting and the loop goes on with the other machines. MachId is bound twice, as value
        // and as condition.
        if (!sql.exec(QStringLiteral("INSERT INTO MaintainSch (MachId, MainId, Descr) "
                                     "SELECT ?, ?, ? WHERE EXISTS (SELECT 1 FROM Machine WHERE MachId = ?)"),
                      {e.machId, kind, descr, e.machId}))
            return failed(sql, QStringLiteral("the schedules could not be written"), why);
    }
    if (!tx.commit()) {
        *why = tx.error();
        return false;
    }
    return true;
}

bool dueOn(QSqlDatabase db, const QDate& day, QList<DueSchedule>* out, QString* why)
{
    out->clear();
    Sql sql(db);
    // A schedule row whose machine is gone is still listed, with no name.
    const bool ok = sql.forEach(
        QStringLiteral("SELECT s.MachId, s.MainId, s.Descr, m.MachName FROM MaintainSch s "
                       "LEFT JOIN Machine m ON m.MachId = s.MachId ORDER BY s.MachId, s.MainId"),
        {}, [&](const QSqlQuery& q) {
            const QString descr = q.value(2).toString();
            const int kind = q.value(1).toInt();
            // The day or month sits inside Descr, so the query cannot filter by it: every schedule
            // is read and the rule applied here. A row without a number gives 0 and drops out.
            if (!isDue(kind, descrNumber(descr), day))
                return;
            out->append({q.value(0).toInt(), kind, q.value(3).toString(), descrText(descr)});
        });
    return ok || failed(sql, QStringLiteral("the schedules could not be read"), why);
}

bool doneOn(QSqlDatabase db, const QDate& day, QSet<MachineKind>* out, QString* why)
{
    out->clear();
    Sql sql(db);
    const bool ok = sql.forEach(QStringLiteral("SELECT MachId, MainId FROM MaintainData WHERE MainDate = ? AND StatusC <> 0"),
                                {mainDateText(day)},
                                [out](const QSqlQuery& q) { out->insert({q.value(0).toInt(), q.value(1).toInt()}); });
    return ok || failed(sql, QStringLiteral("the maintenance done could not be read"), why);
}

DocOutcome saveDone(QSqlDatabase db, const QDate& day, const QList<DoneMark>& marks)
{
    if (!day.isValid())
        return DocOutcome::refused(QStringLiteral("Please choose the day of the maintenance."), -1, QStringLiteral("day"));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // The machines marked done as they are now: one deleted on another workstation
    // (its schedules with it) takes no record.
    QList<NamedMaster> machines;
    // The index i goes along as the line, so a refusal points into marks and not into the shorter
    // list of done ones. With mark 0 open and mark 1 done, the single entry carries 1.
    for (int i = 0; i < marks.size(); ++i)
        if (marks[i].done)
            machines << NamedMaster{QStringLiteral("Machine"), marks[i].machId, marks[i].machineName, i,
                                    QStringLiteral("machine")};
    // Comes before the first write, so a refusal has nothing to undo.
    if (const DocOutcome o = refuseMissingMasters(db, machines); !o.ok())
        return o;
    QString why;
    auto failedWith = [&](const Sql& sql, const QString& what) {
        failed(sql, what, &why);
        return DocOutcome::failed(why);
    };
    Sql sql(db, true);
    const QString date = mainDateText(day);
    for (const DoneMark& m : marks) {
        // Deleting a row that was never stored is no error, so open marks need no check
        // beforehand.
        if (!m.done) {
            if (!sql.exec(QStringLiteral("DELETE FROM MaintainData WHERE MachId = ? AND MainId = ? AND MainDate = ?"),
                          {m.machId, m.kind, date}))
                return failedWith(sql, QStringLiteral("the maintenance done could not be written"));
            continue;
        }
        // The schedule text as it is at saving.
        const QVariant descr = sql.scalar(QStringLiteral("SELECT Descr FROM MaintainSch WHERE MachId = ? AND MainId = ?"),
                                          {m.machId, m.kind});
        // One unreadable schedule ends the whole save, including the marks handled before it.
        if (!descr.isValid())
            return failedWith(sql, QStringLiteral("the schedule could not be read"));
        const QString text = descrText(descr.toString());
        if (!sql.exec(QStringLiteral("UPDATE MaintainData SET StatusC = 1, Descr = ? "
                                     "WHERE MachId = ? AND MainId = ? AND MainDate = ?"),
                      {text, m.machId, m.kind, date}))
            return failedWith(sql, QStringLiteral("the maintenance done could not be written"));
        // Saving a day twice must not insert again, since machine, kind and day are the primary
        // key; the insert runs only when the update met no row.
        if (sql.rowsAffected() > 0)
            continue;
        if (!sql.exec(QStringLiteral("INSERT INTO MaintainData (MachId, MainId, MainDate, StatusC, Descr) VALUES (?, ?, ?, 1, ?)"),
                      {m.machId, m.kind, date, text}))
            return failedWith(sql, QStringLiteral("the maintenance done could not be written"));
    }
    // A row not carried out is never kept.
    if (!sql.exec(QStringLiteral("DELETE FROM MaintainData WHERE StatusC = 0")))
        return failedWith(sql, QStringLiteral("the maintenance done could not be written"));
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done();
}

} // namespace velto::maintenance
