#pragma once
// Prepared statements kept per connection for reuse. A screen opens a set for every
// document it shows, each by the same query text; compiling that text again every
// time costs more than reading the row. A statement is taken for one use (so a
// nested use of the same text gets a statement of its own) and given back finished,
// holding no lock; the connection keeps the few used last and drops them when it
// closes.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>

namespace velto {

class CachedStatement {
public:
    // The statement for the text, forward only, from the connection's cache or newly
    // prepared; prepared() is false (error() tells why) when it could not be.
    CachedStatement(const QSqlDatabase& db, const QString& sql);
    // Finishes the statement and gives it back to the connection's cache.
    ~CachedStatement();
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    bool prepared() const { return m_prepared; }
    // Binds the values by position and runs the statement; false (error() tells
    // why) when it failed. A statement whose run failed is not kept.
    bool exec(const QVariantList& params);
    QString error() const { return m_error; }
    QSqlQuery& query() { return *m_query; }

    // How many statements a connection keeps.
    static constexpr int Kept = 32;

private:
    QSqlDatabase m_db;
    QString m_sql;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_prepared = false;
    bool m_keep = true;
    int m_bound = -1;     // values bound at the last run
    qint64 m_schema = -1;  // the schema version read before this run
    bool m_follows = true;  // its columns follow the tables' ("*")
    bool prepareNew();
    QString m_error;
};

} // namespace velto
