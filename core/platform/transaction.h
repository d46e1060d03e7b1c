#pragma once
// The one transaction guard. Every save, modify and delete of a document or master
// runs inside one write transaction (BEGIN IMMEDIATE: one writer at a time, so keys
// and numbers taken inside it cannot collide). Guards nest: a guard on a connection
// that already has a transaction open joins it, so a document save can call the
// stock ledger and the order draw, each with a guard of its own, and all of it
// commits or rolls back together. A part that must be able to fail alone takes a
// savepoint guard.
//
// A failure inside a transaction (a joined guard that did not commit, a failed
// statement of clsProd) fails the innermost open part: a savepoint part then rolls
// back alone; otherwise the owner's commit() refuses and everything is rolled back.
//
// Posting code that must never run on its own (ledger postings, draws) calls
// requireTransaction() first.
//
// While any transaction is open no message box may open (it would hold the lock
// while the user reads it): messages and errlog rows are held with afterTransaction()
// and run once the outermost transaction has ended.
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace velto {

class clsProd;

// True when a guard of this connection's transaction is open.
bool inTransaction(const QSqlDatabase& db);
// True when any connection of this thread has a transaction open.
bool anyTransactionOpen();
// False (and the reason in *error) when no transaction is open on db.
bool requireTransaction(const QSqlDatabase& db, QString* error = nullptr);
// Runs fn once the outermost transaction of db has ended (commit or rollback), or at
// once when none is open.
void afterTransaction(const QSqlDatabase& db, std::function<void()> fn);
// Runs fn once no transaction of this thread is open any more, or at once.
void afterAllTransactions(std::function<void()> fn);
// Fails the innermost open part of db's transaction (nothing when none is open): a
// savepoint part will roll back alone, else the whole transaction will.
void failTransaction(const QSqlDatabase& db);

// The sentence a user reads when another workstation held the database for too long
// while this one was saving or reading (an open that stayed busy says its own:
// Database::busyText()).
QString busyMessage();

// Told while a write transaction waits for another workstation's lock: with the
// milliseconds waited, first after LockWaitTellMs and then about every quarter of a
// second, and with 0 once the wait has ended. A screen sets it around a save to show
// that it is waiting; it must not start another transaction. Empty: nobody is told.
using LockWaitNotifier = std::function<void(int waitedMs)>;
inline constexpr int LockWaitTellMs = 3000;
void setLockWaitNotifier(LockWaitNotifier notifier);
// True for the database's "busy" and "locked" errors.
bool isBusyError(const QString& nativeCode, const QString& text);

class Tx {
public:
    enum class Mode {
        Join,       // join an open transaction; a failure dooms the whole of it
        Savepoint,  // inside an open transaction, a part that rolls back alone
    };

    // Begins (BEGIN IMMEDIATE, retried a few times with a short random wait while
    // another workstation writes) or joins. ok() tells whether it did.
    explicit Tx(QSqlDatabase db, Mode mode = Mode::Join);
    // The same on a clsProd's connection. A begin or commit that fails is reported
    // through clsProd's channel (the "VELTO" box, busyMessage() when the database
    // stayed busy, and the errlog row), so the caller only gives up.
    explicit Tx(clsProd& prod, Mode mode = Mode::Join);
    ~Tx();  // rolls back unless commit() succeeded
    Tx(const Tx&) = delete;
    Tx& operator=(const Tx&) = delete;

    bool ok() const { return m_ok; }
    // True for the guard that began the transaction (the outermost one).
    bool owner() const { return m_owner; }
    // Commits the transaction (owner), releases the savepoint, or leaves a joined
    // transaction to its owner. False when the commit failed or a part failed (then
    // the owner rolled everything back, a savepoint its own part).
    bool commit();
    // Rolls back now: the whole transaction (owner), the savepoint, or fails the
    // part that was joined.
    void rollback();
    // Why begin or commit failed; busyMessage() when the database stayed locked.
    QString error() const { return m_error; }
    bool busy() const { return m_busy; }

private:
    void begin();
    void endOwner();
    void report(const QString& text, const QString& nativeCode);

    QSqlDatabase m_db;
    clsProd* m_prod = nullptr;
    Mode m_mode;
    bool m_ok = false;
    bool m_owner = false;
    bool m_done = false;
    bool m_busy = false;
    int m_level = -1;        // the part this guard belongs to (0: the transaction)
    bool m_ownsLevel = false; // the owner or a savepoint guard
    quint64 m_epoch = 0;     // the transaction this guard belongs to
    QString m_savepoint;
    QString m_error;
};

} // namespace velto
