#include "core/admin/dbmaintenance.h"

#include "core/platform/dates.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace velto {

namespace {

const QString BackupReminder = QStringLiteral(" Don't Forget to Take the backup of your Database Frequently...");
const QString BackupFailed = QStringLiteral("Don't Forget to take your Database BACKUP regularly !!!");
const QString CompactQuestion = QStringLiteral("If No other Users is Currently logged on, Then click YES and proceed...");
const QString CompactDone = QStringLiteral("Database Successfully Compacted !!!");
const QString CompactFailed = QStringLiteral("Compacting Database was UNSUCCESSFUL!!!  Contact Your Administrator");
const QString CompactNoRights =
    QStringLiteral("You have no rights to Compact the Database!!! Contact your administrator!!!");

const QString IsoMoment = QStringLiteral("yyyy-MM-dd HH:mm:ss");


bool isBusy(const QSqlError& e)
{
    // SQLITE_BUSY (5) and SQLITE_LOCKED (6), plain or extended.
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    if (ok && ((code & 0xff) == 5 || (code & 0xff) == 6))
        return true;
    const QString text = e.databaseText().toLower();
    return text.contains(QLatin1String("locked")) || text.contains(QLatin1String("busy"));
}

QString errorText(const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); }

// Writes one errlog row into the year database on a connection of its own; a
// failure of the log itself is ignored.
void logError(const QString& text)
{
    clsProd log;
    log.dbconnection = Database::open(ProgramFolder::yearDbPath(session().YearDbName));
    if (!log.isOpen())
        return;
    // A log row is not worth holding up the start or the exit for long.
    QSqlQuery(log.dbconnection).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(DbMaintenance::CompactBusyTimeoutMs));
    log.er_hnd(text, Clock::now());
}

// VACUUM INTO does not flush the new file to disk; a backup must survive a power cut.
bool flushToDisk(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(f.handle()) == 0;
#else
    return f.flush();
#endif
}

// Every row of PRAGMA integrity_check must read "ok".
bool integrityOk(const QString& path, QString* error)
{
    QString err;
    QSqlDatabase db = Database::open(path, &err);
    if (!db.isOpen()) {
        *error = err;
        return false;
    }
    bool ok = true;
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
            *error = errorText(q.lastError());
            ok = false;
        } else {
            int rows = 0;
            while (q.next()) {
                ++rows;
                const QString line = q.value(0).toString();
                if (line.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
                    *error = QStringLiteral("Integrity check of %1 failed: %2").arg(QFileInfo(path).fileName(), line);
                    ok = false;
                    break;
                }
            }
            if (ok && rows == 0) {
                *error = QStringLiteral("Integrity check of %1 gave no result").arg(QFileInfo(path).fileName());
                ok = false;
            }
        }
    }
    Database::close(db);
    return ok;
}

struct NumberedCopy {
    qint64 number;
    QString path;
};

QList<NumberedCopy> listCopies(const QString& folder)
{
    QList<NumberedCopy> out;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& fi : files) {
        const qint64 n = DbMaintenance::backupNumber(fi.fileName());
        if (n > 0)
            out.append({n, fi.absoluteFilePath()});
    }
    std::sort(out.begin(), out.end(), [](const NumberedCopy& a, const NumberedCopy& b) { return a.number < b.number; });
    return out;
}

} // namespace

// ---- compaction ---------------------------------------------------------------------

bool DbMaintenance::compactionDue(const QSqlDatabase& yearDb, int ownWorkstationId, const QDate& today,
                                  QString* error)
{
    QSqlQuery q(yearDb);
    if (!q.exec(QStringLiteral("SELECT LastCompactDB FROM Misc"))) {
        *error = errorText(q.lastError());
        return false;
    }
    const QDate last = q.next() ? storedDate(q.value(0)) : QDate();
    q.finish();
    if (!last.isValid()) {
        *error = QStringLiteral("The date of the last compaction (LastCompactDB) is empty or unreadable");
        return false;
    }
    const qint64 days = last.daysTo(today);

    QSqlQuery o(yearDb);
    o.prepare(QStringLiteral("SELECT COUNT(*) FROM OnlineUsers WHERE SysId <> ?"));
    o.addBindValue(ownWorkstationId);
    if (!o.exec() || !o.next()) {
        *error = errorText(o.lastError());
        return false;
    }
    const int others = o.value(0).toInt();
    return others == 0 && days > CompactAfterDays;
}

DbMaintenance::Outcome DbMaintenance::compactFile(const QString& path)
{
    Outcome out;
    QString err;
    QSqlDatabase db = Database::open(path, &err);
    if (!db.isOpen()) {
        out.error = err;
        return out;
    }
    {
        QSqlQuery q(db);
        // Wait only briefly for another workstation's transaction, then give up.
        q.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(CompactBusyTimeoutMs));
        if (q.exec(QStringLiteral("VACUUM"))) {
            out.status = Status::Done;
        } else {
            const QSqlError e = q.lastError();
            out.status = isBusy(e) ? Status::Busy : Status::Failed;
            out.error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), errorText(e));
        }
    }
    Database::close(db);
    return out;
}

DbMaintenance::Outcome DbMaintenance::compactDatabases()
{
    Outcome year = compactFile(ProgramFolder::yearDbPath(session().YearDbName));
    if (!year.ok())
        return year;
    return compactFile(ProgramFolder::startDbPath());
}

bool DbMaintenance::autoCompactDatabases()
{
    QString error;
    bool due = false;
    {
        QSqlDatabase db = Database::open(ProgramFolder::yearDbPath(session().YearDbName), &error);
        if (!db.isOpen())
            return false;  // nowhere to log; the main window reports it when it connects
        due = compactionDue(db, session().WorkstationId, Clock::today(), &error);
        Database::close(db);
    }
    if (!error.isEmpty()) {
        logError(error);
        return false;
    }
    if (!due)
        return false;
    const Outcome done = compactDatabases();
    if (!done.ok()) {
        logError(done.error);
        return false;
    }
    return true;
}

void DbMaintenance::recordAutoCompaction(const QSqlDatabase& yearDb)
{
    // The Misc row is added only by the company settings screen; without it there is
    // nothing to write.
    QSqlQuery q(yearDb);
    q.prepare(QStringLiteral("UPDATE Misc SET LastCompactDB = ?"));
    q.addBindValue(Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    if (!q.exec())
        logError(errorText(q.lastError()));
    msgInfo(BackupReminder, session().msgtxt);
}

bool DbMaintenance::autoCompactIfDue()
{
    if (!autoCompactDatabases())
        return false;
    QSqlDatabase db = Database::open(ProgramFolder::yearDbPath(session().YearDbName));
    if (db.isOpen())
        recordAutoCompaction(db);
    Database::close(db);
    return true;
}

bool DbMaintenance::compactNow()
{
    int right = 0;
    {
        QSqlDatabase db = Database::open(ProgramFolder::yearDbPath(session().YearDbName));
        if (db.isOpen())
            right = rights::value(db, session().CurrentUserId, QStringLiteral("mnuCompDB"));
        Database::close(db);
    }
    if (right < rights::View) {
        msgStop(CompactNoRights, session().msgtxt);
        return false;
    }
    if (msgBox(CompactQuestion, MsgButtons::YesNo, MsgIcon::Question, session().msgtxt) != MsgAnswer::Yes)
        return false;
    const Outcome done = compactDatabases();
    if (!done.ok()) {
        logError(done.error);
        msgInfo(CompactFailed, session().msgtxt);
        return false;
    }
    msgInfo(CompactDone, session().msgtxt);
    return true;
}

// ---- exit and backup --------------------------------------------------------------------

qint64 DbMaintenance::backupNumber(const QString& fileName)
{
    static const QRegularExpression re(QStringLiteral("^DB([1-9][0-9]{0,17})\\.mdb$"));
    const auto m = re.match(fileName);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

DbMaintenance::BackupResult DbMaintenance::backupDatabase(const QString& dbPath, const QString& folder)
{
    BackupResult r;
    if (!QFileInfo(folder).isDir()) {
        r.error = QStringLiteral("The backup folder %1 does not exist").arg(folder);
        return r;
    }
    const QList<NumberedCopy> before = listCopies(folder);
    const qint64 next = (before.isEmpty() ? 1 : std::max<qint64>(before.last().number, 1)) + 1;
    const QString finalPath = QDir(folder).absoluteFilePath(QStringLiteral("DB%1.mdb").arg(next));
    const QString tempPath = finalPath + QStringLiteral(".tmp");
    QFile::remove(tempPath);  // a temporary left by an interrupted backup

    // The copy is read through SQLite, so it is a consistent snapshot even while
    // other workstations work; the live file itself is never copied.
    {
        QString err;
        QSqlDatabase db = Database::open(dbPath, &err);
        if (!db.isOpen()) {
            r.error = err;
            return r;
        }
        QSqlQuery q(db);
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(QFileInfo(tempPath).absoluteFilePath());
        const bool copied = q.exec();
        if (!copied)
            r.error = errorText(q.lastError());
        q.finish();
        q = QSqlQuery();
        Database::close(db);
        if (!copied) {
            QFile::remove(tempPath);
            return r;
        }
    }
    QString err;
    if (!flushToDisk(tempPath)) {
        r.error = QStringLiteral("Could not write %1 to disk").arg(tempPath);
        QFile::remove(tempPath);
        return r;
    }
    if (!integrityOk(tempPath, &err)) {
        r.error = err;
        QFile::remove(tempPath);
        return r;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(tempPath.toStdString()),
                            std::filesystem::path(finalPath.toStdString()), ec);
    if (ec) {
        r.error = QString::fromStdString(ec.message());
        QFile::remove(tempPath);
        return r;
    }
    r.ok = true;
    r.copyPath = finalPath;

    // Only now that the new copy is safe are the oldest ones let go.
    QList<NumberedCopy> copies = listCopies(folder);
    while (copies.size() > KeepCopies) {
        const NumberedCopy oldest = copies.takeFirst();
        if (oldest.path == finalPath)
            break;
        if (QFile::remove(oldest.path)) {
            r.removed << oldest.path;
        } else {
            r.warning = QStringLiteral("Could not delete %1").arg(oldest.path);
            break;
        }
    }
    return r;
}

bool DbMaintenance::backupYear()
{
    const BackupResult r =
        backupDatabase(ProgramFolder::yearDbPath(session().YearDbName), ProgramFolder::backup());
    if (!r.ok) {
        logError(r.error);
        msgInfo(BackupFailed, session().msgtxt);
        return false;
    }
    return true;
}

bool DbMaintenance::exitSteps(clsProd& mainConnection)
{
    if (mainConnection.isOpen()) {
        mainConnection.update_rec(QStringLiteral("UPDATE logs SET OutTime = ? WHERE id = ?"),
                                  {Clock::now().toString(IsoMoment), session().LoginLogId});
        mainConnection.UnRegister_User_Log(-1);
    }
    mainConnection.Leave_Connection();
    return backupYear();
}

} // namespace velto
