// The one transaction guard: joining, savepoints, work held until the end, a busy
// database, and the message service's refusal to open a box inside a transaction.
#include "testsupport.h"

#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/platform/messages.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>
#include <QtTest>

using namespace velto;

namespace {

// Another workstation: its own connection that takes the write lock and keeps it.
struct OtherWriter {
    // The fixture opens this connection apart from the one clsProd holds, so SQLite sees two
    // separate parties competing for the lock.
    QSqlDatabase db;
    explicit OtherWriter(test::Fixture& f) : db(f.open()) {}
    // IMMEDIATE takes the write lock right here; a plain BEGIN would wait for the first write and
    // leave the database free. QVERIFY returns only from this helper, so the calling test carries
    // on after a failure.
    void lock() { QVERIFY(QSqlQuery(db).exec("BEGIN IMMEDIATE")); }
    void release() { QVERIFY(QSqlQuery(db).exec("COMMIT")); }
};

void setBusyTimeout(clsProd& p, int ms)
{
    QSqlQuery(p.dbconnection).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

} // namespace

class TestTransaction : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so each starts with an empty D and an empty
    // message record.
    void init()
    {
        f = std::make_unique<test::Fixture>();
        p = std::make_unique<clsProd>();
        QVERIFY(p->Get_Connection());
        // The primary key is the tests' way to make a statement fail: a second insert of Id 1 is
        // rejected.
        f->exec("CREATE TABLE D (Id INTEGER PRIMARY KEY, Part TEXT)");
    }
    // Reverse order of init, so the program object never outlives the fixture.
    void cleanup() { p.reset(); f.reset(); }

    void joinedPartThatFailsDoomsTheWhole_data();
    void joinedPartThatFailsDoomsTheWhole();
    void savepointPartRollsBackAlone();
    void failedStatementInsideASavepointLosesOnlyThatPart();
    void requireTransactionRefusesOutsideOne();
    void afterTransactionRunsOnceTheOutermostEnds_data();
    void afterTransactionRunsOnceTheOutermostEnds();
    void busyDatabaseGivesThePlainSentenceAndLogsLater();
    void secondConnectionOfThisWorkstationIsRefusedAtOnce();
    void noMessageBoxWhileATransactionIsOpen();
    void unscriptedQuestionIsAViolation();
    void programServiceHoldsAMessageUntilTheEnd();

private:
    int rows() { return f->count("D"); }
    std::unique_ptr<test::Fixture> f;
    std::unique_ptr<clsProd> p;
};

void TestTransaction::joinedPartThatFailsDoomsTheWhole_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("part gives up") << "rollback";
    QTest::newRow("part left without commit") << "leave";
    QTest::newRow("statement fails in part") << "statement";
}

// In each row the joined part ends badly in its own way, and the valid inserts of Id 1 and Id 2
// must both be gone: the count is 0.
void TestTransaction::joinedPartThatFailsDoomsTheWhole()
{
    QFETCH(QString, how);
    {
        Tx outer(*p);
        QVERIFY(outer.ok() && outer.owner());
        QVERIFY(p->update_rec("INSERT INTO D VALUES (1, 'document')"));
        {
            Tx part(*p);  // the stock ledger, say
            QVERIFY(part.ok() && !part.owner());
            QVERIFY(p->update_rec("INSERT INTO D VALUES (2, 'ledger')"));
            // The row "leave" matches neither branch, so only the guard's destructor can report
            // that the part was not committed.
            if (how == "rollback")
                part.rollback();
            else if (how == "statement") {
                QVERIFY(!p->update_rec("INSERT INTO D VALUES (1, 'duplicate')"));
                // The insert of Id 2 succeeded, yet one failed statement is enough to make the
                // commit return false.
                QVERIFY(!part.commit());
            }
        }
        // A later part cannot join work that is lost already.
        Tx late(*p);
        QVERIFY(!late.ok());
        QVERIFY(!outer.commit());
        // Still inside outer's scope: the refused commit itself has ended the transaction, not the
        // destructor.
        QVERIFY(!p->inTransaction());
    }
    QCOMPARE(rows(), 0);
    // Only a failing statement puts up a message; giving up or leaving without commit is silent.
    QCOMPARE(f->messages.shown().size(), how == "statement" ? 1 : 0);
}

void TestTransaction::savepointPartRollsBackAlone()
{
    {
        Tx outer(*p);
        QVERIFY(p->update_rec("INSERT INTO D VALUES (1, 'document')"));
        {
            Tx part(*p, Tx::Mode::Savepoint);
            QVERIFY(part.ok() && !part.owner());
            QVERIFY(p->update_rec("INSERT INTO D VALUES (2, 'optional')"));
            part.rollback();
        }
        {
            Tx part(*p, Tx::Mode::Savepoint);
            QVERIFY(p->update_rec("INSERT INTO D VALUES (3, 'kept')"));
            {
                // Its commit settles nothing by itself: row 4 stays only because the savepoint and
                // then the outer transaction commit too.
                Tx inner(*p);  // a joined guard inside the savepoint
                QVERIFY(p->update_rec("INSERT INTO D VALUES (4, 'kept too')"));
                QVERIFY(inner.commit());
            }
            QVERIFY(part.commit());
        }
        QVERIFY(outer.commit());
    }
    // The inner SELECT fixes the order, which group_concat alone does not promise. Id 2 is missing
    // because its savepoint was rolled back.
    QCOMPARE(f->scalar("SELECT group_concat(Id) FROM (SELECT Id FROM D ORDER BY Id)").toString(), QString("1,3,4"));
}

void TestTransaction::failedStatementInsideASavepointLosesOnlyThatPart()
{
    {
        Tx outer(*p);
        QVERIFY(p->update_rec("INSERT INTO D VALUES (1, 'document')"));
        {
            Tx part(*p, Tx::Mode::Savepoint);
            QVERIFY(p->update_rec("INSERT INTO D VALUES (2, 'part')"));
            QVERIFY(!p->update_rec("INSERT INTO D VALUES (1, 'duplicate')"));
            QVERIFY(!part.commit());  // the part failed: it is undone, not kept
        }
        // The duplicate has already failed, but its message is held back while the outer
        // transaction is open.
        QVERIFY(f->messages.shown().isEmpty());
        QVERIFY(outer.commit());
    }
    QCOMPARE(f->scalar("SELECT group_concat(Id) FROM D").toString(), QString("1"));
    // The failure was told and logged after the transaction.
    QCOMPARE(f->messages.shown().size(), 1);
    QCOMPARE(f->count("errlog"), 1);
}

void TestTransaction::requireTransactionRefusesOutsideOne()
{
    QString why;
    QVERIFY(!requireTransaction(p->dbconnection, &why));
    QVERIFY(why.contains("outside a transaction"));
    Tx tx(*p);
    QVERIFY(requireTransaction(p->dbconnection));
    // Another connection's transaction is not this one's.
    QSqlDatabase other = f->open();
    // tx is still open here, so the check has to go by the connection passed in and not by whether
    // any transaction exists.
    QVERIFY(!requireTransaction(other));
}

void TestTransaction::afterTransactionRunsOnceTheOutermostEnds_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("after commit") << true;
    QTest::newRow("after rollback") << false;
}

void TestTransaction::afterTransactionRunsOnceTheOutermostEnds()
{
    QFETCH(bool, commit);
    QStringList ran;
    {
        Tx outer(*p);
        QVERIFY(p->update_rec("INSERT INTO D VALUES (1, 'document')"));
        {
            Tx part(*p, Tx::Mode::Savepoint);
            // The lambda runs after this block has been left, so it may capture only what lives
            // longer, such as ran and p. The flag is read when it runs, not now.
            afterTransaction(p->dbconnection, [&] { ran << QString("inner %1").arg(p->inTransaction()); });
            QVERIFY(part.commit());
        }
        afterTransaction(p->dbconnection, [&] { ran << QString("outer %1").arg(anyTransactionOpen()); });
        // Committing the savepoint did not run the inner callback; it waits for the outermost
        // guard.
        QVERIFY(ran.isEmpty());
        if (commit)
            QVERIFY(outer.commit());
        else
            outer.rollback();
        // Checked before outer is destroyed, so commit() or rollback() runs the callbacks itself,
        // in the order they were registered. The 0 in each text shows that the transaction was
        // already closed by then.
        QCOMPARE(ran, QStringList({"inner 0", "outer 0"}));
    }
    QCOMPARE(rows(), commit ? 1 : 0);
    // Without a transaction it runs at once.
    afterTransaction(p->dbconnection, [&] { ran << "now"; });
    QCOMPARE(ran.last(), QString("now"));
}

void TestTransaction::busyDatabaseGivesThePlainSentenceAndLogsLater()
{
    OtherWriter other(*f);
    other.lock();
    // The other writer keeps its lock throughout, so a longer wait would only slow the test.
    setBusyTimeout(*p, 20);
    {
        Tx tx(*p);
        QVERIFY(!tx.ok());
        QVERIFY(tx.busy());
        QCOMPARE(tx.error(), busyMessage());
    }
    QCOMPARE(f->messages.shown().size(), 1);
    QCOMPARE(f->messages.lastText(), busyMessage());
    QCOMPARE(f->messages.shown().last().title, QString("VELTO"));
    // The database's own wording must not reach the user.
    QVERIFY(!f->messages.lastText().contains("locked"));
    other.release();
    // Releasing the lock does not write the row by itself; the commit of the next transaction
    // does.
    QCOMPARE(f->count("errlog"), 0);  // the lock was held: the row waits
    // Once the lock is free the row is written (here: at the end of the next save).
    {
        Tx tx(*p);
        QVERIFY(tx.ok());
        QVERIFY(p->update_rec("INSERT INTO D VALUES (1, 'saved')"));
        QVERIFY(tx.commit());
    }
    QCOMPARE(f->count("errlog"), 1);
    QVERIFY(f->scalar("SELECT ErrText FROM errlog").toString().endsWith(" : From ClsProd"));
}

void TestTransaction::secondConnectionOfThisWorkstationIsRefusedAtOnce()
{
    clsProd second;
    QVERIFY(second.Get_Connection());
    Tx tx(*p);
    QElapsedTimer t;
    t.start();
    {
        Tx other(second);  // would otherwise wait for our own lock
        QVERIFY(!other.ok());
        // Not busy, so a caller can tell this refusal from a lock held by another workstation.
        QVERIFY(!other.busy());
        QVERIFY(other.error().startsWith("Internal error"));
    }
    QVERIFY(t.elapsed() < 2000);
    // The message is held although the open transaction belongs to the other connection.
    QVERIFY(f->messages.shown().isEmpty());
    QVERIFY(tx.commit());
    // Told once our own transaction has ended.
    QCOMPARE(f->messages.shown().size(), 1);
    QVERIFY(f->messages.lastText().startsWith("Internal error"));
}

void TestTransaction::noMessageBoxWhileATransactionIsOpen()
{
    QStringList violations;
    f->messages.setViolationHandler([&](const QString& why) { violations << why; });
    {
        Tx tx(*p);
        msgInfo("Records Saved!", "T");
        QCOMPARE(violations.size(), 1);
        QVERIFY(violations[0].contains("while a transaction is open"));
        QVERIFY(tx.commit());
    }
    msgInfo("Records Saved!", "T");  // afterwards it may
    QCOMPARE(violations.size(), 1);
}

void TestTransaction::unscriptedQuestionIsAViolation()
{
    QStringList violations;
    f->messages.setViolationHandler([&](const QString& why) { violations << why; });
    msgInfo("plain", "T");                          // a plain message needs no script
    f->messages.answer(MsgAnswer::No);
    // The one scripted answer is used up here, so the next question finds none.
    QVERIFY(!msgYesNo("Are You Sure To Save?", "T"));  // scripted: answered No, not the default Yes
    QVERIFY(violations.isEmpty());
    msgYesNo("Are You Sure To Delete ?", "T");
    QCOMPARE(violations.size(), 1);
    QVERIFY(violations[0].contains("Are You Sure To Delete ?"));
}

void TestTransaction::programServiceHoldsAMessageUntilTheEnd()
{
    struct Recorder : MessageService {
        QStringList texts;
        MsgAnswer show(const Message& m) override
        {
            texts << m.text;
            return MsgAnswer::Ok;
        }
    } program;
    MessageService::install(&program);
    {
        Tx tx(*p);
        // Must stand before the call that logs; the test also fails if no such critical line
        // appears.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("while a transaction is open.*Records Saved!"));
        msgInfo("Records Saved!", "T");
        QVERIFY(program.texts.isEmpty());
        QVERIFY(tx.commit());
    }
    QCOMPARE(program.texts, QStringList({"Records Saved!"}));
    // Recorder is a local object, so the fixture's service has to be back in place before it goes
    // out of scope.
    MessageService::install(&f->messages);
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestTransaction)
#include "tst_transaction.moc"
