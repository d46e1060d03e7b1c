#include "core/platform/database.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

namespace velto {

namespace {
QAtomicInt g_counter;

QString nextName() { return QStringLiteral("velto_%1").arg(g_counter.fetchAndAddRelaxed(1)); }

bool execPragma(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}
} // namespace

QSqlDatabase Database::openWith(const QString& path, bool mustExist, QString* error)
{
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
    QString err;
    if (!execPragma(db, QStringLiteral("PRAGMA journal_mode=DELETE"), &err)
        || !execPragma(db, QStringLiteral("PRAGMA synchronous=FULL"), &err)) {
        if (error)
            *error = err;
        close(db);
        return QSqlDatabase();
    }
    return db;
}

QSqlDatabase Database::open(const QString& path, QString* error) { return openWith(path, true, error); }
QSqlDatabase Database::create(const QString& path, QString* error) { return openWith(path, false, error); }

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
