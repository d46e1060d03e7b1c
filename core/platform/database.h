#pragma once
// Connections to the start and year databases. Several workstations share the
// files, so every connection uses the rollback journal, full sync, a busy timeout,
// and BEGIN IMMEDIATE for every write transaction (velto::Tx: one writer at a time, so a
// maximum-plus-one key or a document number cannot be taken twice).
#include <QSqlDatabase>
#include <QString>

namespace velto {

class Database {
public:
    static constexpr int BusyTimeoutMs = 8000;

    // Opens an existing file. A missing file is an error, never a new empty database.
    // Returns an invalid/closed QSqlDatabase and sets *error on failure; *busy tells
    // whether it failed because another workstation held the database past the busy
    // wait (the file is there, and a later try may open it).
    static QSqlDatabase open(const QString& path, QString* error = nullptr, bool* busy = nullptr);
    // Creates (or opens) a file for the set-up tool.
    static QSqlDatabase create(const QString& path, QString* error = nullptr);
    // Why an open failed on a database another workstation held.
    static QString busyText();
    // Closes and removes the connection.
    static void close(QSqlDatabase& db);

    static bool tableExists(const QSqlDatabase& db, const QString& table);
    static QStringList columns(const QSqlDatabase& db, const QString& table);

private:
    static QSqlDatabase openWith(const QString& path, bool mustExist, QString* error, bool* busy);
};

// The write transaction guard is velto::Tx (core/platform/transaction.h).

} // namespace velto
