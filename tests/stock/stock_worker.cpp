// A workstation posting into the stock ledger, run as a process of its own by the
// concurrency and crash tests.
//   stock_worker issue DB COUNT QTY   issue QTY of item 1 from store 1, COUNT times, one
//                                     material issue note per transaction; prints
//                                     "posted ID" or "short" for each
//   stock_worker loop DB SEED         receive, issue, modify, delete and remove at
//                                     random until killed; prints "ready" first
#include "catalog/catalog.h"
#include "stocksupport.h"
#include "core/platform/textnumber.h"

#include "core/platform/database.h"
#include "core/platform/transaction.h"
#include "stock/stockledger.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>
#include <cstdio>

using namespace velto;
using namespace velto::stock;

namespace {

qint64 scalar(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toLongLong() : 0;
}

int issueMany(QSqlDatabase db, int count, const QString& qtyText)
{
    QTextStream out(stdout);
    StockLedger ledger(db);
    StockLine l;
    l.slNo = 1;
    l.itemId = 1;
    l.qty = parseNumber(qtyText);
    QRandomGenerator rng(QRandomGenerator::global()->generate());
    int busy = 0;
    for (int i = 0; i < count; ++i) {
        // A clerk does not save again within the same millisecond: without a pause the
        // other workstation, asleep in its busy wait, would rarely find the lock free.
        QThread::usleep(rng.bounded(3000));
        Tx tx(db);
        if (!tx.ok()) {
            if (tx.busy() && ++busy < 20) {  // "please try again", as the user is told
                --i;
                continue;
            }
            out << "error " << tx.error() << Qt::endl;
            return 1;
        }
        const qint64 key = test::addDocRow(db, StockDoc::MaterialIssueNote);
        const PostResult r = ledger.ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1),
                                                    {0, 0, QStringLiteral("worker"), QString()}, {l});
        if (r.status == PostStatus::Short) {
            out << "short" << Qt::endl;  // the transaction rolls back with the note row
            continue;
        }
        if (r.status != PostStatus::Posted || !tx.commit()) {
            out << "error " << r.error << tx.error() << Qt::endl;
            return 1;
        }
        out << "posted " << r.id << Qt::endl;
    }
    return 0;
}

QList<StockLine> randomLines(QRandomGenerator& rng, bool withRates)
{
    QList<StockLine> lines;
    const int n = 1 + rng.bounded(6);
    for (int i = 0; i < n; ++i) {
        StockLine l;
        l.slNo = i + 1;
        l.itemId = 1 + rng.bounded(3);
        l.qty = Decimal::fromRaw(1000 * (1 + rng.bounded(9999)));  // 0.001 .. 9.999
        if (withRates && rng.bounded(2))
            l.rate = Decimal::fromRaw(10000 * rng.bounded(100000));
        lines << l;
    }
    return lines;
}

// One random document operation in one transaction.
void step(QSqlDatabase db, StockLedger& ledger, QRandomGenerator& rng)
{
    Tx tx(db);
    if (!tx.ok())
        return;
    const int what = rng.bounded(10);
    bool ok = true;
    if (what < 3) {  // a general store credit note
        const qint64 key = test::addDocRow(db, StockDoc::GeneralCreditNote);
        ok = ledger.PostStockReceipt({StockDoc::GeneralCreditNote, key}, true, {1 + rng.bounded(2), 0, {}, {}}, randomLines(rng, true)).ok();
    } else if (what < 6) {  // a material issue note
        const qint64 key = test::addDocRow(db, StockDoc::MaterialIssueNote);
        ok = ledger.ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1 + rng.bounded(2)), {},
                                    randomLines(rng, false))
                 .status == PostStatus::Posted;
    } else if (what < 8) {  // modify an issue note: undo, post the changed lines
        const qint64 key = scalar(db, QStringLiteral("SELECT Id FROM MatlIssNote WHERE StoreIssId <> 0 ORDER BY RANDOM() LIMIT 1"));
        if (key == 0)
            return;
        const DocRef doc{StockDoc::MaterialIssueNote, key};
        ok = ledger.ReverseStockIssue(doc).ok()
             && ledger.ConsumeLotsFifo(doc, false, IssueSource::store(1 + rng.bounded(2)), {}, randomLines(rng, false)).status
                    == PostStatus::Posted;
    } else if (what < 9) {  // delete an issue note
        const qint64 key = scalar(db, QStringLiteral("SELECT Id FROM MatlIssNote ORDER BY RANDOM() LIMIT 1"));
        if (key == 0)
            return;
        ok = ledger.ReverseStockIssue({StockDoc::MaterialIssueNote, key}).ok()
             && test::stockExec(db, QStringLiteral("DELETE FROM MatlIssNote WHERE Id = ?"), {key});
    } else {  // delete a credit note whose goods are all still there
        const qint64 key = scalar(db, QStringLiteral("SELECT Id FROM SCNGen ORDER BY RANDOM() LIMIT 1"));
        if (key == 0)
            return;
        const DocRef doc{StockDoc::GeneralCreditNote, key};
        ok = !ledger.ReceiptLotsDrawn(doc) && ledger.RemoveStockReceipt(doc).ok()
             && test::stockExec(db, QStringLiteral("DELETE FROM SCNGen WHERE Id = ?"), {key});
    }
    if (ok)
        tx.commit();
}

int loop(QSqlDatabase db, quint32 seed)
{
    QRandomGenerator rng(seed);
    StockLedger ledger(db);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        step(db, ledger, rng);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installMasterReferences();  // as the program does at start
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    QString error;
    QSqlDatabase db = Database::open(args[2], &error);
    if (!db.isOpen()) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    if (args[1] == QLatin1String("issue") && args.size() == 5)
        return issueMany(db, args[3].toInt(), args[4]);
    if (args[1] == QLatin1String("loop"))
        return loop(db, args[3].toUInt());
    return 2;
}
