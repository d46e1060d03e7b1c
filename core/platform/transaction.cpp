#include "core/platform/transaction.h"

#include "core/platform/clsprod.h"
#include "core/platform/sqlerror.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace velto {

namespace {

// One part of a transaction: the transaction itself (no savepoint name) or a
// savepoint inside it. A failed part can no longer be committed.
struct Part {
    QString savepoint;
    bool failed = false;
};

struct TxState {
    quint64 epoch = 0;       // which transaction this is (guards of an ended one do nothing)
    QString file;            // the database file, to catch a second connection to it
    int guards = 0;          // open guards, the owner included
    int savepoints = 0;      // counter for unique savepoint names
    QList<Part> parts;       // [0] the transaction, then the open savepoints
    QList<std::function<void()>> after;
};

// Connections are used from the thread that opened them; the state is per thread.
thread_local QHash<QString, TxState> t_states;
thread_local int t_open = 0;
thread_local quint64 t_epochs = 0;
thread_local QList<std::function<void()>> t_afterAll;

constexpr int BeginAttempts = 4;

LockWaitNotifier& lockWaitNotifier()
{
    static LockWaitNotifier n;
    return n;
}

TxState* openState(const QSqlDatabase& db)
{
    auto it = t_states.find(db.connectionName());
    return it != t_states.end() && !it->parts.isEmpty() ? &it.value() : nullptr;
}

bool exec(const QSqlDatabase& db, const QString& sql, QSqlError* err)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (err)
        *err = q.lastError();
    return false;
}

// BEGIN IMMEDIATE in short steps of the busy handler, telling the notifier how long it
// has waited; as long in all as the plain attempts below would wait.
bool beginTelling(const QSqlDatabase& db, const LockWaitNotifier& notify, QSqlError* e)
{
    QSqlQuery q(db);
    const int timeout = q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next() ? q.value(0).toInt() : 0;
    q.finish();
    exec(db, QStringLiteral("PRAGMA busy_timeout = 250"), nullptr);
    QElapsedTimer waited;
    waited.start();
    bool told = false, begun = false;
    for (;;) {
        if ((begun = exec(db, QStringLiteral("BEGIN IMMEDIATE"), e)))
            break;
        if (!isBusyError(e->nativeErrorCode(), e->databaseText()) || waited.elapsed() >= qint64(timeout) * BeginAttempts)
            break;
        if (waited.elapsed() >= LockWaitTellMs) {
            notify(int(waited.elapsed()));
            told = true;
        }
    }
    exec(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(timeout), nullptr);
    if (told)
        notify(0);
    return begun;
}

void shortPause() { QThread::msleep(50 + QRandomGenerator::global()->bounded(200)); }

void runAfterAll()
{
    while (t_open == 0 && !t_afterAll.isEmpty())
        t_afterAll.takeFirst()();
}

} // namespace

bool isBusyError(const QString& nativeCode, const QString& text)
{
    // SQLITE_BUSY (5) and SQLITE_LOCKED (6); an extended code keeps them in its low byte.
    bool ok = false;
    const int code = nativeCode.toInt(&ok) & 0xff;
    return (ok && (code == 5 || code == 6)) || text.contains(QLatin1String("database is locked"), Qt::CaseInsensitive)
           || text.contains(QLatin1String("database table is locked"), Qt::CaseInsensitive);
}


bool inTransaction(const QSqlDatabase& db) { return openState(db) != nullptr; }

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
    if (TxState* s = openState(db))
        s->after.append(std::move(fn));
    else
        fn();
}

void afterAllTransactions(std::function<void()> fn)
{
    if (t_open > 0)
        t_afterAll.append(std::move(fn));
    else
        fn();
}

void failTransaction(const QSqlDatabase& db)
{
    if (TxState* s = openState(db))
        s->parts.last().failed = true;
}

void setLockWaitNotifier(LockWaitNotifier notifier) { lockWaitNotifier() = std::move(notifier); }

QString busyMessage()
{
    return QStringLiteral("Another workstation is saving just now and the database stayed busy. "
                          "Nothing was saved: please try again.");
}

Tx::Tx(QSqlDatabase db, Mode mode) : m_db(std::move(db)), m_mode(mode) { begin(); }

Tx::Tx(clsProd& prod, Mode mode) : m_db(prod.dbconnection), m_prod(&prod), m_mode(mode) { begin(); }

void Tx::begin()
{
    if (!m_db.isOpen()) {
        m_error = QStringLiteral("The database is not open.");
        report(m_error, QString());
        return;
    }
    if (TxState* s = openState(m_db)) {
        if (s->parts.last().failed) {
            // The work this part would join is lost already.
            m_error = QStringLiteral("An earlier step of this save failed.");
            return;
        }
        if (m_mode == Mode::Savepoint) {
            const QString name = QStringLiteral("velto_sp%1").arg(++s->savepoints);
            QSqlError e;
            if (!exec(m_db, QStringLiteral("SAVEPOINT ") + name, &e)) {
                m_error = sqlErrorText(e);
                s->parts.last().failed = true;
                report(m_error, e.nativeErrorCode());
                return;
            }
            s->parts.append(Part{name, false});
            m_savepoint = name;
            m_ownsLevel = true;
        }
        m_level = s->parts.size() - 1;
        m_epoch = s->epoch;
        ++s->guards;
        m_ok = true;
        return;
    }

    // A second connection of this thread to a file whose transaction is open here
    // would wait for itself until the busy timeout: refuse at once.
    const QString file = m_db.databaseName();
    for (auto it = t_states.cbegin(); it != t_states.cend(); ++it) {
        if (!it->parts.isEmpty() && it->file == file) {
            m_error = QStringLiteral("Internal error: a second connection tried to write while this workstation's "
                                     "own transaction is open; nothing was written.");
            report(m_error, QString());
            return;
        }
    }

    // Outermost: BEGIN IMMEDIATE. The connection's busy timeout already waits a few
    // seconds; when it gives up, try again a few times after a short random pause so
    // that workstations that collided do not retry in step.
    QSqlError e;
    const LockWaitNotifier notify = lockWaitNotifier();
    for (int attempt = 0; attempt < BeginAttempts; ++attempt) {
        if (attempt > 0)
            shortPause();
        if (notify ? beginTelling(m_db, notify, &e) : exec(m_db, QStringLiteral("BEGIN IMMEDIATE"), &e)) {
            TxState& s = t_states[m_db.connectionName()];
            s = TxState{};
            s.epoch = ++t_epochs;
            s.file = file;
            s.guards = 1;
            s.parts = {Part{}};
            ++t_open;
            m_epoch = s.epoch;
            m_level = 0;
            m_ok = m_owner = m_ownsLevel = true;
            return;
        }
        // The telling begin has waited the whole time already.
        if (!isBusyError(e) || notify)
            break;
    }
    m_busy = isBusyError(e);
    m_error = m_busy ? busyMessage() : sqlErrorText(e);
    report(sqlErrorText(e), e.nativeErrorCode());
}

Tx::~Tx()
{
    if (m_ok && !m_done)
        rollback();
}

void Tx::report(const QString& text, const QString& nativeCode)
{
    if (m_prod)
        m_prod->reportFailure(text, nativeCode.toInt(), isBusyError(nativeCode, text));
}

bool Tx::commit()
{
    if (!m_ok || m_done)
        return false;
    TxState* s = openState(m_db);
    if (!s || s->epoch != m_epoch) {
        m_done = true;
        m_error = QStringLiteral("The transaction of this part has already ended.");
        return false;
    }
    if (!m_ownsLevel) {
        // A joined part leaves the transaction to its owner.
        m_done = true;
        --s->guards;
        const bool failed = m_level >= s->parts.size() || s->parts[m_level].failed;
        if (failed)
            m_error = QStringLiteral("A step of this save failed.");
        return !failed;
    }
    if (!m_owner) {
        // A savepoint: released when its part went well, else rolled back alone.
        const bool innerOpen = s->parts.size() - 1 != m_level;
        if (innerOpen || s->parts[m_level].failed) {
            m_error = innerOpen ? QStringLiteral("A part of this save is still open.")
                                : QStringLiteral("A step of this part failed.");
            rollback();
            return false;
        }
        m_done = true;
        --s->guards;
        s->parts.removeLast();
        QSqlError e;
        if (!exec(m_db, QStringLiteral("RELEASE ") + m_savepoint, &e)) {
            m_error = sqlErrorText(e);
            s->parts.last().failed = true;
            return false;
        }
        return true;
    }
    if (s->guards != 1 || s->parts.size() != 1 || s->parts[0].failed) {
        m_error = s->parts[0].failed ? QStringLiteral("A step of this save failed.")
                                     : QStringLiteral("A part of this save is still open.");
        rollback();
        return false;
    }
    QSqlError e;
    bool committed = false;
    for (int attempt = 0; attempt < BeginAttempts && !committed; ++attempt) {
        if (attempt > 0)
            shortPause();
        committed = exec(m_db, QStringLiteral("COMMIT"), &e);
        if (!committed && !isBusyError(e))
            break;
    }
    if (!committed) {
        m_busy = isBusyError(e);
        m_error = m_busy ? busyMessage() : sqlErrorText(e);
        rollback();
        report(sqlErrorText(e), e.nativeErrorCode());
        return false;
    }
    m_done = true;
    endOwner();
    return true;
}

void Tx::rollback()
{
    if (!m_ok || m_done)
        return;
    m_done = true;
    TxState* s = openState(m_db);
    if (!s || s->epoch != m_epoch)
        return;
    if (!m_ownsLevel) {
        --s->guards;
        if (m_level < s->parts.size())
            s->parts[m_level].failed = true;
        return;
    }
    if (!m_owner) {
        --s->guards;
        while (s->parts.size() > m_level)
            s->parts.removeLast();
        // ROLLBACK TO undoes the part (and any savepoint opened inside it); RELEASE
        // then drops the savepoint itself. The transaction goes on.
        if (!exec(m_db, QStringLiteral("ROLLBACK TO ") + m_savepoint, nullptr)
            || !exec(m_db, QStringLiteral("RELEASE ") + m_savepoint, nullptr))
            s->parts.last().failed = true;
        return;
    }
    exec(m_db, QStringLiteral("ROLLBACK"), nullptr);
    endOwner();
}

void Tx::endOwner()
{
    auto it = t_states.find(m_db.connectionName());
    if (it == t_states.end())
        return;
    const auto pending = std::exchange(it->after, {});
    t_states.erase(it);
    --t_open;
    for (const auto& fn : pending)
        fn();
    if (m_prod)
        m_prod->writeKeptLog();
    runAfterAll();
}

} // namespace velto
