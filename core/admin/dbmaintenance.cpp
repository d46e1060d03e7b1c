#include "core/admin/dbmaintenance.h"

#include "core/platform/dates.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"
#include "core/platform/rights.h"
#include "core/platform/sqlerror.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <fcntl.h>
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
// The file must already exist: a flush never creates one.
bool flushToDisk(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(f.handle()) == 0;
#else
    return f.flush();
#endif
}

// A new or renamed name in a folder is on disk only once the folder is flushed too.
// Some file systems cannot flush a folder; the copy is still good then.
void flushFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}

// The names of the tables of a database, case folded.
bool tableNames(const QSqlDatabase& db, QSet<QString>* names, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        *error = sqlErrorText(q.lastError());
        return false;
    }
    while (q.next())
        names->insert(q.value(0).toString().toCaseFolded());
    return true;
}

// A copy counts only when it opens read-only as a database, every row of PRAGMA
// integrity_check reads "ok" and it holds every table of the database it was taken
// from. (An empty file is a valid empty database to SQLite and passes the integrity
// check; the tables are what tell it apart.)
bool copyIsGood(const QString& path, const QSet<QString>& tables, QString* error)
{
    static QAtomicInt counter;
    const QString name = QFileInfo(path).fileName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                QStringLiteral("velto_backup_check_%1").arg(counter.fetchAndAddRelaxed(1)));
    db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                       + QStringLiteral("?mode=ro"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
    bool ok = db.open();
    if (!ok) {
        *error = QStringLiteral("The copy %1 does not open: %2").arg(name, sqlErrorText(db.lastError()));
    } else {
        QSqlQuery q(db);
        int rows = 0;
        if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
            *error = QStringLiteral("Integrity check of %1 failed: %2").arg(name, sqlErrorText(q.lastError()));
            ok = false;
        }
        while (ok && q.next()) {
            ++rows;
            const QString line = q.value(0).toString();
            if (line.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) {
                *error = QStringLiteral("Integrity check of %1 failed: %2").arg(name, line);
                ok = false;
            }
        }
        if (ok && rows == 0) {
            *error = QStringLiteral("Integrity check of %1 gave no result").arg(name);
            ok = false;
        }
        q = QSqlQuery();
        QSet<QString> held;
        if (ok && !tableNames(db, &held, error))
            ok = false;
        if (ok) {
            for (const QString& t : tables) {
                if (!held.contains(t)) {
                    *error = QStringLiteral("The copy %1 lacks the table %2").arg(name, t);
                    ok = false;
                    break;
                }
            }
        }
    }
    const QString connection = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection);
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

// Temporary copies are named "DBbackup-<process>-<random>.tmp": several workstations
// back up into one folder at once, and each writes only its own. A name is taken by
// creating the file exclusively; VACUUM INTO then writes into the empty file.
const QString TempPrefix = QStringLiteral("DBbackup-");
const QString TempSuffix = QStringLiteral(".tmp");

enum class Created { Yes, Taken, Failed };

// Creates an empty file, failing when the name exists in any form (a file, a folder,
// a link): the one step in which a name is claimed among several workstations.
Created createExclusive(const QString& path, QString* error)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        return Created::Yes;
    }
    if (errno == EEXIST)
        return Created::Taken;
    *error = QStringLiteral("Could not create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return Created::Failed;
#else
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Created::Yes;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return Created::Taken;
    *error = QStringLiteral("Could not create %1: %2").arg(path, f.errorString());
    return Created::Failed;
#endif
}

QString createTemporary(const QString& folder, QString* error)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = QDir(folder).absoluteFilePath(
            TempPrefix
            + QStringLiteral("%1-%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
            + TempSuffix);
        switch (createExclusive(path, error)) {
        case Created::Yes:
            return path;
        case Created::Taken:
            continue;
        case Created::Failed:
            return QString();
        }
    }
    *error = QStringLiteral("Could not create a temporary file in the backup folder %1").arg(folder);
    return QString();
}

// Temporaries left behind by a backup that was cut off (a crash, a power cut). A
// backup in progress keeps writing its file, so only long-unchanged ones go.
void removeStaleTemporaries(const QString& folder)
{
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-DbMaintenance::StaleTemporaryHours * 3600);
    const QFileInfoList files = QDir(folder).entryInfoList({TempPrefix + QLatin1Char('*') + TempSuffix}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& fi : files)
        if (fi.lastModified().toUTC() < limit)
            QFile::remove(fi.absoluteFilePath());
}

// Reserves the next copy number by creating its file exclusively: two workstations
// can never get the same name, and an existing copy is never replaced (its number is
// passed over). Returns the reserved (empty) file's path.
QString reserveCopyName(const QString& folder, QString* error)
{
    const QList<NumberedCopy> copies = listCopies(folder);
    qint64 next = (copies.isEmpty() ? 1 : std::max<qint64>(copies.last().number, 1)) + 1;
    for (int attempt = 0; attempt < 1000; ++attempt, ++next) {
        const QString path = QDir(folder).absoluteFilePath(QStringLiteral("DB%1.mdb").arg(next));
        switch (createExclusive(path, error)) {
        case Created::Yes:
            return path;
        case Created::Taken:
            continue;
        case Created::Failed:
            return QString();
        }
    }
    *error = QStringLiteral("No free copy number in the backup folder %1").arg(folder);
    return QString();
}

} // namespace

// ---- compaction ---------------------------------------------------------------------

bool DbMaintenance::compactionDue(const QSqlDatabase& yearDb, int ownWorkstationId, const QDate& today,
                                  QString* error)
{
    QSqlQuery q(yearDb);
    if (!q.exec(QStringLiteral("SELECT LastCompactDB FROM Misc"))) {
        *error = sqlErrorText(q.lastError());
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
        *error = sqlErrorText(o.lastError());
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
            out.status = isBusyError(e) ? Status::Busy : Status::Failed;
            out.error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), sqlErrorText(e));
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
        logError(sqlErrorText(q.lastError()));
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
    removeStaleTemporaries(folder);

    // The copy is read through SQLite, so it is a consistent snapshot even while
    // other workstations work; the live file itself is never copied.
    QSet<QString> tables;
    QString tempPath;
    {
        QString err;
        QSqlDatabase db = Database::open(dbPath, &err);
        if (!db.isOpen()) {
            r.error = err;
            return r;
        }
        bool copied = tableNames(db, &tables, &r.error);
        if (copied && tables.isEmpty()) {
            r.error = QStringLiteral("The database %1 holds no tables").arg(dbPath);
            copied = false;
        }
        if (copied) {
            tempPath = createTemporary(folder, &r.error);
            copied = !tempPath.isEmpty();
        }
        if (copied) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(tempPath);
            copied = q.exec();
            if (!copied)
                r.error = sqlErrorText(q.lastError());
        }
        Database::close(db);
        if (!copied) {
            if (!tempPath.isEmpty())
                QFile::remove(tempPath);
            return r;
        }
    }
    if (!flushToDisk(tempPath)) {
        r.error = QStringLiteral("Could not write %1 to disk").arg(tempPath);
        QFile::remove(tempPath);
        return r;
    }
    if (!copyIsGood(tempPath, tables, &r.error)) {
        QFile::remove(tempPath);
        return r;
    }

    // Only a good copy gets a number. The reserved name is this process's own empty
    // file, which the rename replaces in one step.
    const QString finalPath = reserveCopyName(folder, &r.error);
    if (finalPath.isEmpty()) {
        QFile::remove(tempPath);
        return r;
    }
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(tempPath).toStdString()),
                            std::filesystem::path(QFile::encodeName(finalPath).toStdString()), ec);
    if (ec) {
        r.error = QStringLiteral("Could not rename the copy to %1: %2").arg(finalPath, QString::fromStdString(ec.message()));
        QFile::remove(tempPath);
        QFile::remove(finalPath);
        return r;
    }
    flushFolder(folder);
    r.ok = true;
    r.copyPath = finalPath;

    // Only now that a good copy exists are the oldest ones let go. Other workstations
    // may be trimming the folder at the same moment: a copy already gone is not an
    // error, the folder is read again instead, so together they settle at KeepCopies.
    for (int round = 0; round < 1000; ++round) {
        const QList<NumberedCopy> copies = listCopies(folder);
        if (copies.size() <= KeepCopies)
            break;
        const NumberedCopy& oldest = copies.first();
        if (oldest.path == finalPath)
            break;
        if (QFile::remove(oldest.path)) {
            r.removed << oldest.path;
        } else if (QFileInfo::exists(oldest.path)) {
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
