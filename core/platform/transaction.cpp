#include "core/platform/transaction.h"

#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace velto {

namespace {

struct TxState {
    int depth = 0;          // open guards (the owner included)
    bool doomed = false;    // a joined part failed: the owner must roll back
    int savepoints = 0;     // counter for unique savepoint names
    QList<std::function<void()>> after;
};

// Connections are used from the thread that opened them; the state is per thread.
thread_local QHash<QString, TxState> t_states;
thread_local int t_open = 0;

TxState& state(const QSqlDatabase& db) { return t_states[db.connectionName()]; }

bool isBusy(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    return code == QLatin1String("5") || code == QLatin1String("6")
           || e.databaseText().contains(QLatin1String("locked"), Qt::CaseInsensitive);
}

void runAfter(const QSqlDatabase& db)
{
    auto it = t_states.find(db.connectionName());
    if (it == t_states.end())
        return;
    const auto pending = std::exchange(it->after, {});
    t_states.erase(it);
    for (const auto& fn : pending)
        fn();
}

bool exec(QSqlDatabase& db, const QString& sql, QSqlError* err)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (err)
        *err = q.lastError();
    return false;
}

} // namespace

bool inTransaction(const QSqlDatabase& db)
{
    auto it = t_states.constFind(db.connectionName());
    return it != t_states.constEnd() && it->depth > 0;
}

bool anyTransactionOpen() { return t_open > 0; }

bool requireTransaction(const QSqlDatabase& db, QString* error)
{
    if (inTransaction(db))
        return true;
    if (error)
        *error = QStringLiteral("Internal error: a posting was started outside a transaction; nothing was written.");
    return false;
}

void afterTransaction(const QSqlDatabase& db, std::function<void()> fn)
{
    if (!inTransaction(db)) {
        fn();
        return;
    }
    state(db).after.append(std::move(fn));
}

QString busyMessage()
{
    return QStringLiteral("Another workstation is saving just now and the database stayed busy. "
                          "Nothing was saved: please try again.");
}

Tx::Tx(QSqlDatabase db, Mode mode) : m_db(std::move(db)), m_mode(mode)
{
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        return;
    }
    TxState& s = state(m_db);
    if (s.depth > 0) {
        if (s.doomed) {
            m_error = QStringLiteral("An earlier step of this save failed.");
            return;
        }
        if (mode == Mode::Savepoint) {
            m_savepoint = QStringLiteral("sp%1").arg(++s.savepoints);
            QSqlError e;
            if (!exec(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint, &e)) {
                m_error = e.text();
                return;
            }
        }
        ++s.depth;
        m_ok = true;
        return;
    }
    // Outermost: BEGIN IMMEDIATE. The connection's busy timeout already waits several
    // seconds; when it gives up, try again a few times after a short random pause so
    // that workstations that collided do not retry in step.
    constexpr int Attempts = 4;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        QSqlError e;
        if (exec(m_db, QStringLiteral("BEGIN IMMEDIATE"), &e)) {
            s.depth = 1;
            s.doomed = false;
            ++t_open;
            m_ok = m_owner = true;
            return;
        }
        if (!isBusy(e)) {
            m_error = e.text();
            if (s.depth == 0 && s.after.isEmpty())
                t_states.remove(m_db.connectionName());
            return;
        }
        QThread::msleep(50 + QRandomGenerator::global()->bounded(200));
    }
    m_busy = true;
    m_error = busyMessage();
    if (s.depth == 0 && s.after.isEmpty())
        t_states.remove(m_db.connectionName());
}

Tx::~Tx()
{
    if (m_ok && !m_done)
        rollback();
}

bool Tx::commit()
{
    if (!m_ok || m_done)
        return false;
    TxState& s = state(m_db);
    if (!m_owner) {
        m_done = true;
        --s.depth;
        if (!m_savepoint.isEmpty()) {
            QSqlError e;
            if (!exec(m_db, QStringLiteral("RELEASE ") + m_savepoint, &e)) {
                m_error = e.text();
                s.doomed = true;
                return false;
            }
        }
        return !s.doomed;
    }
    if (s.doomed || s.depth != 1) {
        // A joined part failed (or a guard of a part is still open): nothing is kept.
        m_error = s.doomed ? QStringLiteral("A step of this save failed.") : QStringLiteral("A part of this save is still open.");
        rollback();
        return false;
    }
    QSqlError e;
    bool committed = false;
    for (int attempt = 0; attempt < 4 && !committed; ++attempt) {
        committed = exec(m_db, QStringLiteral("COMMIT"), &e);
        if (!committed && !isBusy(e))
            break;
        if (!committed)
            QThread::msleep(50 + QRandomGenerator::global()->bounded(200));
    }
    if (!committed) {
        m_error = isBusy(e) ? busyMessage() : e.text();
        m_busy = isBusy(e);
        rollback();
        return false;
    }
    m_done = true;
    s.depth = 0;
    --t_open;
    runAfter(m_db);
    return true;
}

void Tx::rollback()
{
    if (!m_ok || m_done)
        return;
    m_done = true;
    TxState& s = state(m_db);
    if (!m_owner) {
        --s.depth;
        if (!m_savepoint.isEmpty()) {
            QSqlError e;
            if (exec(m_db, QStringLiteral("ROLLBACK TO ") + m_savepoint, &e)
                && exec(m_db, QStringLiteral("RELEASE ") + m_savepoint, &e))
                return;  // the part is undone; the transaction goes on
        }
        s.doomed = true;
        return;
    }
    exec(m_db, QStringLiteral("ROLLBACK"), nullptr);
    s.depth = 0;
    --t_open;
    runAfter(m_db);
}

} // namespace velto
