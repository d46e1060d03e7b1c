#pragma once
// Connections to the start and year databases. Several workstations share the
// files, so every connection uses the rollback journal, full sync, a busy timeout,
// and BEGIN IMMEDIATE for every write transaction (one writer at a time, so a
// maximum-plus-one key or a document number cannot be taken twice).
#include <QSqlDatabase>
#include <QString>

namespace velto {

class Database {
public:
    static constexpr int BusyTimeoutMs = 8000;

    // Opens an existing file. A missing file is an error, never a new empty database.
    // Returns an invalid/closed QSqlDatabase and sets *error on failure.
    static QSqlDatabase open(const QString& path, QString* error = nullptr);
    // Creates (or opens) a file for the set-up tool.
    static QSqlDatabase create(const QString& path, QString* error = nullptr);
    // Closes and removes the connection.
    static void close(QSqlDatabase& db);

    static bool tableExists(const QSqlDatabase& db, const QString& table);
    static QStringList columns(const QSqlDatabase& db, const QString& table);

private:
    static QSqlDatabase openWith(const QString& path, bool mustExist, QString* error);
};

// RAII guard of one write transaction: BEGIN IMMEDIATE on begin(), ROLLBACK in the
// destructor unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(QSqlDatabase db) : m_db(std::move(db)) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool begin();
    bool commit();
    void rollback();
    bool active() const { return m_active; }
    QString error() const { return m_error; }

private:
    QSqlDatabase m_db;
    bool m_active = false;
    QString m_error;
};

} // namespace velto
