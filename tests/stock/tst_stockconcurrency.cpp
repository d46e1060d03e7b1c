// The stock ledger under several workstations and under crashes: processes of their
// own post into one database file, as workstations do over the shared folder.
#include "stocksupport.h"
#include "core/platform/textnumber.h"
#include "testsupport.h"

#include "core/platform/database.h"
#include "core/platform/transaction.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

using namespace velto;
using namespace velto::stock;

namespace {

qint64 scalar(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : -1;
}

void receive(QSqlDatabase db, StockLedger& ledger, qint64 store, qint64 item, const QString& qty)
{
    StockLine l;
    l.slNo = 1;
    l.itemId = item;
    l.qty = parseNumber(qty);
    const qint64 key = test::addDocRow(db, StockDoc::GeneralCreditNote);
    QCOMPARE(ledger.PostStockReceipt({StockDoc::GeneralCreditNote, key}, true, {store, 0, {}, {}}, {l}).status, PostStatus::Posted);
}

QString integrity(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() ? q.value(0).toString() : q.lastError().text();
}

} // namespace

class TestStockConcurrency : public QObject {
    Q_OBJECT
private slots:
    void twoWorkstationsIssueFromTheSameLots();
    void killedWhilePostingLeavesASoundLedger();
};

// Two processes issue 0.7 of the same item from the same 36 lots of 33.3, a thousand
// times each: 1,400 asked of 1,198.8 in stock.
void TestStockConcurrency::twoWorkstationsIssueFromTheSameLots()
{
    test::Fixture f;
    QSqlDatabase db = f.open();
    {
        Tx tx(db);
        test::ensureStockDocTables(db);
        test::addItem(db, 1, QStringLiteral("BOLT"), 1);
        test::addStore(db, 1, QStringLiteral("MAIN"));
        StockLedger ledger(db);
        for (int i = 0; i < 36; ++i)
            receive(db, ledger, 1, 1, QStringLiteral("33.3"));
        QVERIFY(tx.commit());
    }

    QList<QProcess*> workers;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(STOCK_WORKER), {QStringLiteral("issue"), f.yearPath(), QStringLiteral("1000"), QStringLiteral("0.7")});
        workers << p;
    }
    QList<qint64> ids;
    QList<QPair<qint64, qint64>> spans;  // first and last id each worker got
    int shorts = 0;
    for (QProcess* p : workers) {
        const qsizetype firstOfWorker = ids.size();
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitCode(), 0);
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1000);  // every issue whole or refused
        for (const QString& l : lines) {
            if (l == QLatin1String("short"))
                ++shorts;
            else if (l.startsWith(QLatin1String("posted ")))
                ids << l.mid(7).toLongLong();
            else
                QFAIL(qPrintable(l));
        }
        QVERIFY(ids.size() > firstOfWorker);
        spans.append({ids[firstOfWorker], ids.last()});
        delete p;
    }

    // The two really ran at once: each got ids while the other was posting.
    QVERIFY(spans[0].first < spans[1].second && spans[1].first < spans[0].second);
    // No id was used twice, and every posted issue is there with its counter row.
    QCOMPARE(QSet<qint64>(ids.cbegin(), ids.cend()).size(), ids.size());
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM StoreIss")), ids.size());
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM AutoCITI")), ids.size());
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(DISTINCT StoreIssId) FROM MatlIssNote")), ids.size());
    QCOMPARE(ids.size() + shorts, 2000);
    // Exactly what was issued left the store; refusals came only once the stock was short.
    StockLedger ledger(db);
    const Decimal left = *ledger.StoreStockOfItem(1, 1);
    QCOMPARE(left, parseNumber(QStringLiteral("1198.8")) - parseNumber(QStringLiteral("0.7")) * Decimal(qint64(ids.size())));
    QCOMPARE(ids.size(), 1712);
    QVERIFY(left < parseNumber(QStringLiteral("0.7")));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM StoreAddSub WHERE BalQty < 0")), 0);
    QCOMPARE(checkStockLedger(db).problems, QStringList());
    QCOMPARE(integrity(db), QStringLiteral("ok"));
}

// A process posting, modifying and deleting at random is killed 200 times at random
// moments; after each kill the database and the ledger are sound.
void TestStockConcurrency::killedWhilePostingLeavesASoundLedger()
{
    test::Fixture f;
    {
        QSqlDatabase db = f.open();
        Tx tx(db);
        test::ensureStockDocTables(db);
        for (int i = 1; i <= 3; ++i)
            test::addItem(db, i, QStringLiteral("ITEM%1").arg(i), i * 1.25);
        test::addStore(db, 1, QStringLiteral("MAIN"));
        test::addStore(db, 2, QStringLiteral("SECOND"));
        QVERIFY(tx.commit());
    }
    const QString journal = f.yearPath() + QStringLiteral("-journal");
    QRandomGenerator rng(20260615);
    int hotJournals = 0;
    for (int kill = 0; kill < 200; ++kill) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(STOCK_WORKER), {QStringLiteral("loop"), f.yearPath(), QString::number(kill + 1)});
        QVERIFY(p.waitForReadyRead(30000));
        QThread::msleep(rng.bounded(120));
        p.kill();
        QVERIFY(p.waitForFinished(30000));
        if (QFile::exists(journal) && QFile(journal).size() > 0)
            ++hotJournals;

        QString error;
        QSqlDatabase db = Database::open(f.yearPath(), &error);
        QVERIFY2(db.isOpen(), qPrintable(error));
        const QString sound = integrity(db);
        const StockCheckReport report = checkStockLedger(db);
        Database::close(db);
        QVERIFY2(sound == QLatin1String("ok"), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(sound)));
        QVERIFY2(report.ok(), qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(report.problems.join(QLatin1Char('\n')))));
    }
    // The kills did land inside transactions, and the work went on between them.
    qInfo("%d of 200 kills left a transaction to roll back", hotJournals);
    QVERIFY(hotJournals > 0);
    QSqlDatabase db = f.open();
    QVERIFY(scalar(db, QStringLiteral("SELECT COUNT(*) FROM StoreAddSub")) > 50);
    QVERIFY(scalar(db, QStringLiteral("SELECT COUNT(*) FROM StoreIssSub")) > 50);
}

QTEST_GUILESS_MAIN(TestStockConcurrency)
#include "tst_stockconcurrency.moc"
