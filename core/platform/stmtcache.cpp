#include "core/platform/stmtcache.h"

#include <QObject>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QThread>
#include <list>

namespace velto {

namespace {

const QString CacheName = QStringLiteral("velto.statements");

// Whether the statement's columns follow the tables' ("*" or "t.*", not a product
// or "COUNT(*)"): SQLite compiles such a statement again when a table changes, and
// the driver, which sized its row for the columns the statement had when it was run
// before, must never run it with more. Those are reused only while the schema is as
// it was at their last run.
bool columnsFollowSchema(const QString& sql)
{
    if (!sql.contains(QLatin1Char('*')))
        return false;
    static const QRegularExpression star(QStringLiteral("(?:\\bselect|\\bdistinct|\\ball|[,./])\\s*\\*"),
                                         QRegularExpression::CaseInsensitiveOption);
    return sql.contains(star);
}

struct Kept {
    QString sql;
    int bound;      // how many values its last run bound: a statement is reused only
                    // with as many, so no value of an earlier run is ever left bound
    qint64 schema;  // the schema version read before its last run
    bool follows;   // its columns follow the tables'
    std::unique_ptr<QSqlQuery> query;
};

// The statements of one connection, a child of its driver: it goes when the
// connection is removed. Closing the connection finalizes them; a finalized
// statement is found so and prepared again.
class StatementCache : public QObject {
public:
    explicit StatementCache(QObject* driver) : QObject(driver) { setObjectName(CacheName); }

    // The kept statement for the text, taken out of the cache; nullptr when there is
    // none that may run now. *follows tells whether its columns follow the tables',
    // and *schema is then the schema version now (-1 when it could not be read).
    std::unique_ptr<QSqlQuery> take(const QSqlDatabase& db, const QString& sql, int* bound, qint64* schema, bool* follows)
    {
        auto it = m_kept.rbegin();
        while (it != m_kept.rend() && it->sql != sql)
            ++it;
        const bool found = it != m_kept.rend();
        *follows = found ? it->follows : columnsFollowSchema(sql);
        *schema = *follows ? schemaVersion(db) : -1;
        if (!found)
            return nullptr;
        std::unique_ptr<QSqlQuery> q = std::move(it->query);
        const bool current = !*follows || (*schema >= 0 && it->schema == *schema);
        const int lastBound = it->bound;
        m_kept.erase(std::next(it).base());
        if (!current || !alive(*q))
            return nullptr;
        *bound = lastBound;
        return q;
    }

    void give(const QString& sql, int bound, qint64 schema, bool follows, std::unique_ptr<QSqlQuery> q)
    {
        if (follows && schema < 0)
            return;
        m_kept.push_back({sql, bound, schema, follows, std::move(q)});
        while (m_kept.size() > size_t(CachedStatement::Kept))
            m_kept.pop_front();
    }

private:
    // Whether the driver's statement behind the query still exists (closing the
    // connection finalizes every statement of it).
    static bool alive(const QSqlQuery& q)
    {
        const QVariant h = q.result() ? q.result()->handle() : QVariant();
        return h.isValid() && h.constData() && *static_cast<void* const*>(h.constData()) != nullptr;
    }

    // The schema version as stored now; -1 when it could not be read.
    qint64 schemaVersion(const QSqlDatabase& db)
    {
        if (!m_schema || !alive(*m_schema)) {
            m_schema = std::make_unique<QSqlQuery>(db);
            m_schema->setForwardOnly(true);
            if (!m_schema->prepare(QStringLiteral("PRAGMA schema_version"))) {
                m_schema.reset();
                return -1;
            }
        }
        qint64 v = -1;
        if (m_schema->exec() && m_schema->next())
            v = m_schema->value(0).toLongLong();
        m_schema->finish();
        return v;
    }

    std::list<Kept> m_kept;  // the last used last
    std::unique_ptr<QSqlQuery> m_schema;
};

// The connection's cache; nullptr for a connection that is not open or belongs to
// another thread (its statements are then prepared for each use).
StatementCache* cacheOf(const QSqlDatabase& db, bool create)
{
    QSqlDriver* driver = db.driver();
    if (!driver || !db.isOpen() || driver->thread() != QThread::currentThread())
        return nullptr;
    QObject* found = driver->findChild<QObject*>(CacheName, Qt::FindDirectChildrenOnly);
    if (found)
        return static_cast<StatementCache*>(found);
    return create ? new StatementCache(driver) : nullptr;
}

} // namespace

CachedStatement::CachedStatement(const QSqlDatabase& db, const QString& sql) : m_db(db), m_sql(sql)
{
    if (StatementCache* c = cacheOf(db, true))
        m_query = c->take(db, sql, &m_bound, &m_schema, &m_follows);
    if (!m_query && !prepareNew())
        return;
    m_prepared = true;
}

bool CachedStatement::prepareNew()
{
    m_bound = -1;
    m_query = std::make_unique<QSqlQuery>(m_db);
    m_query->setForwardOnly(true);
    if (!m_query->prepare(m_sql)) {
        m_error = m_query->lastError().text();
        m_prepared = m_keep = false;
        return false;
    }
    return true;
}

bool CachedStatement::exec(const QVariantList& params)
{
    if (!m_prepared)
        return false;
    // Bound otherwise before: a fresh statement, so nothing of that run is left.
    if (m_bound >= 0 && m_bound != params.size() && !prepareNew())
        return false;
    m_bound = int(params.size());
    for (int i = 0; i < params.size(); ++i)
        m_query->bindValue(i, params[i]);
    if (!m_query->exec()) {
        m_error = m_query->lastError().text();
        m_keep = false;
        return false;
    }
    return true;
}

CachedStatement::~CachedStatement()
{
    if (!m_query)
        return;
    m_query->finish();
    if (!m_keep || !m_prepared || m_bound < 0)
        return;
    if (StatementCache* c = cacheOf(m_db, false))
        c->give(m_sql, m_bound, m_schema, m_follows, std::move(m_query));
}

} // namespace velto
