#include "core/platform/database.h"

#include "core/platform/transaction.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

namespace velto {

namespace {
QAtomicInt g_counter;

QString nextName() { return QStringLiteral("velto_%1").arg(g_counter.fetchAndAddRelaxed(1)); }

// The first statement of a connection reads the schema, which waits for the busy
// timeout while other workstations commit; under a long run of saves that wait can
// run out, so it is tried again a few times before the open is given up.
bool execPragma(QSqlDatabase& db, const QString& sql, QString* error, bool* busy)
{
    constexpr int Attempts = 3;
    for (int attempt = 1;; ++attempt) {
        QSqlQuery q(db);
        if (q.exec(sql))
            return true;
        const QSqlError e = q.lastError();
        *busy = isBusyError(e.nativeErrorCode(), e.databaseText());
        if (!*busy || attempt == Attempts) {
            if (error)
                *error = *busy ? Database::busyText() : e.text();
            return false;
        }
        QThread::msleep(50 + QRandomGenerator::global()->bounded(200));
    }
}
} // namespace

QString Database::busyText()
{
    // Nothing was being saved here: the open only waited for another workstation.
    return QStringLiteral("The database is busy: another workstation is holding it.");
}

QSqlDatabase Database::openWith(const QString& path, bool mustExist, QString* error, bool* busy)
{
    if (busy)
        *busy = false;
    if (mustExist && !QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("Could not find file '%1'.").arg(path);
        return QSqlDatabase();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nextName());
    QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
    uri += mustExist ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=rwc");
    db.setDatabaseName(uri);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        if (error)
            *error = db.lastError().text();
        const QString name = db.connectionName();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return QSqlDatabase();
    }
    // The first statements read the file: here another workstation's hold shows.
    QString err;
    bool heldElsewhere = false;
    if (!execPragma(db, QStringLiteral("PRAGMA journal_mode=DELETE"), &err, &heldElsewhere)
        || !execPragma(db, QStringLiteral("PRAGMA synchronous=FULL"), &err, &heldElsewhere)) {
        if (error)
            *error = err;
        if (busy)
            *busy = heldElsewhere;
        close(db);
        return QSqlDatabase();
    }
    return db;
}

QSqlDatabase Database::open(const QString& path, QString* error, bool* busy) { return openWith(path, true, error, busy); }
QSqlDatabase Database::create(const QString& path, QString* error) { return openWith(path, false, error, nullptr); }

void Database::close(QSqlDatabase& db)
{
    if (!db.isValid())
        return;
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool Database::tableExists(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"));
    q.addBindValue(table);
    return q.exec() && q.next();
}

QStringList Database::columns(const QSqlDatabase& db, const QString& table)
{
    QStringList out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    q.addBindValue(table);
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out;
}

} // namespace velto
