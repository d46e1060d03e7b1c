#pragma once
// The statements of the domain classes: bound values only, and the first
// error kept for the caller instead of being shown (the domain classes run inside
// transactions, where no message may open; the screen tells the user afterwards).
//
// Table and column names are never taken from input: callers pass names fixed in
// code (string literals or the descriptors of orderdraw.h).
#include <QSqlDatabase>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

class QSqlQuery;

namespace velto {

// "?,?,?": the marks of an IN list of n bound values, and ids as those values.
QString placeholders(int n);
QVariantList boundIds(const QList<int>& ids);

class Sql {
public:
    // keepStatements: each statement text is prepared once and reused by later
    // calls (for objects that run the same statements many times in one save);
    // drop the object before its connection is closed.
    explicit Sql(QSqlDatabase db, bool keepStatements = false) : m_db(std::move(db)), m_keep(keepStatements) {}
    // Statements taken from the connection's cache (CachedStatement) and given back
    // after each call: for a save that runs the same statements once each, many
    // times over (a month of salaries, employee by employee).
    enum Shared { ConnectionStatements };
    Sql(QSqlDatabase db, Shared) : m_db(std::move(db)), m_shared(true) {}

    // Runs an action statement; false after an error (error() tells which).
    bool exec(const QString& sql, const QVariantList& params = {});
    // Rows changed by the last exec().
    int rowsAffected() const { return m_rows; }
    // First column of the first row; a null QVariant when there is no row, an
    // invalid one after an error.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // True when the query returns a row; false when it returns none or fails
    // (check failed() where a failing check must refuse).
    bool exists(const QString& sql, const QVariantList& params = {});
    // Calls row() for each row of the query; false after an error. With kept
    // statements, row() must not run the same statement text again.
    bool forEach(const QString& sql, const QVariantList& params, const std::function<void(const QSqlQuery&)>& row);

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    void clearError() { m_error.clear(); }
    QSqlDatabase db() const { return m_db; }

private:
    // The statement for the text, prepared and bound and run; nullptr after an error.
    std::shared_ptr<QSqlQuery> run(const QString& sql, const QVariantList& params);

    QSqlDatabase m_db;
    bool m_keep = false;
    bool m_shared = false;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_kept;
    QString m_error;
    int m_rows = 0;
};

} // namespace velto
