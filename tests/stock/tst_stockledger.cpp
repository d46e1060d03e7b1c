// The stock ledger: first-in first-out draws and their traces, exact undo, refusals
// that write nothing, merged lines, the posting condition, provisional receipts, the
// stock figures, and a database error part-way that leaves nothing behind.
#include "stocksupport.h"
#include "core/platform/textnumber.h"
#include "testsupport.h"

#include "core/platform/transaction.h"
#include "stock/pairlist.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace velto;
using namespace velto::stock;

namespace {

// Turns a literal into an exact decimal and ends the whole run when it is no number, so a typing
// error in a test cannot pass as an invalid value compared with another. Blank text is refused
// too, which is why the refusal tests call parseNumber themselves.
Decimal D(const QString& s)
{
    bool ok = false;
    const Decimal d = parseNumber(s, Blank::Refused);
    ok = d.isValid();
    if (!ok)
        qFatal("bad decimal %s", qPrintable(s));
    return d;
}

// The rate is left unset, and the ledger then takes the item master's rate when it posts a
// receipt.
StockLine line(double slNo, qint64 item, const QString& qty)
{
    StockLine l;
    l.slNo = slNo;
    l.itemId = item;
    l.qty = D(qty);
    return l;
}

// Gives the line a rate of its own, which a receipt stores in place of the item master's.
StockLine line(double slNo, qint64 item, const QString& qty, const QString& rate)
{
    StockLine l = line(slNo, item, qty);
    l.rate = D(rate);
    return l;
}

// Stock held in store 1 ("MAIN") and store 2; items 1 BOLT (rate 2.5), 2 NUT, 3 WASHER.
struct Env {
    // Members are destroyed in reverse order of declaration: the ledger, then the connection
    // handle, then the fixture that opened it. Keep this order, since each one uses the one above
    // it.
    test::Fixture f;
    QSqlDatabase db;
    std::unique_ptr<StockLedger> ledger;

    // Builds the tables, items and stores that the tests refer to by number. No stock is booked
    // here, so each test starts with empty lots and unused counters.
    Env()
    {
        db = f.open();
        Tx tx(db);  // one commit: each one waits for the disk
        test::ensureStockDocTables(db);
        test::addItem(db, 1, QStringLiteral("BOLT"), 2.5);
        test::addItem(db, 2, QStringLiteral("NUT"), 0.75);
        test::addItem(db, 3, QStringLiteral("WASHER"), 1.1);
        test::addStore(db, 1, QStringLiteral("MAIN"));
        test::addStore(db, 2, QStringLiteral("SECOND"));
        if (!tx.commit())
            qFatal("stock fixture: %s", qPrintable(tx.error()));
        // The ledger object is made only once its tables exist and the master rows are committed.
        ledger = std::make_unique<StockLedger>(db);
    }
    ~Env() { ledger.reset(); }

    // Returns the first column of the first row. A statement that fails and one that finds no row
    // both give an invalid QVariant, which converts to 0 or to an empty string.
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec() || !q.next())
            return QVariant();
        return q.value(0);
    }
    // A credit note row that names a receipt.
    qint64 receiptDocWithLink(qint64 receipt)
    {
        const qint64 key = test::addDocRow(db, StockDoc::GeneralCreditNote);
        // The link is written straight into the row without a posting, so two documents can name
        // one receipt.
        test::stockExec(db, QStringLiteral("UPDATE SCNGen SET StoreAddId = ? WHERE Id = ?"), {receipt, key});
        return key;
    }
    int count(const QString& table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    // The counters give this id next.
    void nextReceiptId(qint64 id) { test::stockExec(db, QStringLiteral("INSERT OR IGNORE INTO AutoCITS (CurrNo, TopicTS) VALUES (?, 0)"), {id - 1}); }
    // Works by inserting the row before the wanted one: for issue 31 it writes 30, and the next
    // issue gets 31. A row that is already there is left alone, as when issue 3 was just posted
    // and 4 is wanted. The tests ask for ids in ascending order.
    void nextIssueId(qint64 id) { test::stockExec(db, QStringLiteral("INSERT OR IGNORE INTO AutoCITI (CurrNo, TopicTI) VALUES (?, 0)"), {id - 1}); }

    // A general store credit note received into a store, committed; its receipt id.
    qint64 receive(qint64 store, const QList<StockLine>& lines, qint64* docKey = nullptr)
    {
        Tx tx(db);
        const qint64 key = test::addDocRow(db, StockDoc::GeneralCreditNote);
        // The key is handed out before posting, so the caller has it whatever the result.
        if (docKey)
            *docKey = key;
        const PostResult r = ledger->PostStockReceipt({StockDoc::GeneralCreditNote, key}, true,
                                                      {store, 0, QStringLiteral("Stores clerk"), QString()}, lines);
        // qFail records the failure but does not return, so the test goes on with whatever id the
        // result holds and is still marked as failed.
        if (r.status != PostStatus::Posted || !tx.commit())
            QTest::qFail(qPrintable(QStringLiteral("receipt not posted: ") + r.error), __FILE__, __LINE__);
        return r.id;
    }
    qint64 receive(qint64 store, qint64 item, const QString& qty, qint64* docKey = nullptr)
    {
        return receive(store, {line(1, item, qty)}, docKey);
    }

    // A material issue note drawn from a store, committed when posted.
    PostResult issue(qint64 store, const QList<StockLine>& lines, qint64* docKey = nullptr)
    {
        // Unlike receive, this does not fail the test by itself: a short or refused issue comes
        // back as a result for the caller to compare.
        Tx tx(db);
        const qint64 key = test::addDocRow(db, StockDoc::MaterialIssueNote);
        if (docKey)
            *docKey = key;
        PostResult r = ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(store),
                                               {0, 0, QStringLiteral("Fitter"), QString()}, lines);
        // A posting counts only once it is committed, so a failed commit is turned into a Failed
        // status; callers need to look at nothing else.
        if (r.status == PostStatus::Posted && !tx.commit())
            r.status = PostStatus::Failed;
        return r;
    }

    // Needs the document alone, since the issue to undo is found through the link stored in the
    // document's row.
    PostResult reverse(const DocRef& doc)
    {
        Tx tx(db);
        PostResult r = ledger->ReverseStockIssue(doc);
        if (r.ok() && !tx.commit())
            r.status = PostStatus::Failed;
        return r;
    }

    // Reads the stored row instead of asking the ledger, so a wrong figure in the table cannot be
    // hidden by the ledger's own reading of it.
    Decimal balance(qint64 receipt, qint64 item)
    {
        return Decimal::fromVariant(scalar(QStringLiteral("SELECT BalQty FROM StoreAddSub WHERE Id=? AND ItemId=?"), {receipt, item}));
    }
    // A lot's trace lists issue and quantity in pairs: 31,5 means issue 31 drew 5. A missing trace
    // is shown as a visible mark, so NULL cannot be mistaken for empty text.
    QString lotTrace(qint64 receipt, qint64 item)
    {
        const QVariant v = scalar(QStringLiteral("SELECT Trak FROM StoreAddSub WHERE Id=? AND ItemId=?"), {receipt, item});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // An issue line's trace runs the other way and lists lot and quantity: 10,5,12,2 means 5 from
    // receipt 10 and 2 from receipt 12.
    QString lineTrace(qint64 issue, qint64 item)
    {
        const QVariant v = scalar(QStringLiteral("SELECT Trak FROM StoreIssSub WHERE Id=? AND ItemId=?"), {issue, item});
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // Table, key and link column come from the document kind's description, so one query serves
    // every kind. The result is 0 when there is no link or no such row.
    qint64 link(const DocRef& doc)
    {
        const StockDocInfo& d = stockDocInfo(doc.doc);
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?").arg(QLatin1String(d.linkColumn), QLatin1String(d.table), QLatin1String(d.keyColumn)),
                      {doc.key})
            .toLongLong();
    }
    // Every row of the ledger's tables and of the note tables, for before/after comparisons.
    QString dump()
    {
        QString out;
        // The counters are in the list, so an operation that used up an id without posting would
        // show. The two note tables are there for their links.
        for (const char* t : {"StoreAdd", "StoreAddSub", "StoreIss", "StoreIssSub", "AutoCITS", "AutoCITI", "MatlIssNote", "SCNGen"}) {
            QSqlQuery q(db);
            // Sorting by the first two columns gives the rows a repeatable order, so equal tables
            // give equal text.
            q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t)));
            out += QLatin1String(t) + QLatin1Char(':');
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    out += q.value(i).toString() + QLatin1Char('|');
                out += QLatin1Char(';');
            }
            out += QLatin1Char('\n');
        }
        return out;
    }
    QStringList problems() { return checkStockLedger(db).problems; }
};

// The data rows write a missing trace as empty text, while lotTrace shows it as a mark; this
// brings the two together.
QString nullable(const QString& s) { return s.isEmpty() ? QStringLiteral("<null>") : s; }

} // namespace

// Each test builds an Env of its own, so no stock, counter or document carries over from one test
// or data row to the next. Most tests finish by running the ledger checker, which compares lots
// and issue lines beyond the figures a test names.
class TestStockLedger : public QObject {
    Q_OBJECT
private slots:
    void fifoDrawAndExactReversal_data();
    void fifoDrawAndExactReversal();
    void reversalStripsOnlyItsOwnPair_data();
    void reversalStripsOnlyItsOwnPair();
    void fractionalDrawsUndoExactly_data();
    void fractionalDrawsUndoExactly();
    void traceOfManyLotsIsReadBackWhole();
    void shortfallPostsNothing();
    void drawnReceiptCannotBeRemoved();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void linesOfOneItemAreMerged();
    void receiptRateIsTheItemMastersAtPosting();
    void postingCondition();
    void modifyPostsUnderNewIdsAndKeepsCounterRows();
    void provisionalReceiptThroughCreditNote();
    void stockFigures();
    void headersAndCounters();
    void errorPartWayLeavesNothing_data();
    void errorPartWayLeavesNothing();
};

// Lots of BOLT: receipt 5 in store 2 (4), receipt 8 in store 1 (3, exhausted by
// issue 29), receipts 10 and 12 in store 1 (5 each). The issue is number 31.
void TestStockLedger::fifoDrawAndExactReversal_data()
{
    // Besides the quantity asked, a row gives the balances and traces of lots 10 and 12 and the
    // trace of the issue line. An empty line trace marks a row where the issue must come back
    // short.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("bal10");
    QTest::addColumn<QString>("bal12");
    QTest::addColumn<QString>("trace10");
    QTest::addColumn<QString>("trace12");
    QTest::addColumn<QString>("lineTrace");

    // The older lot is emptied first: 5 from receipt 10, then the remaining 2 from receipt 12,
    // which keeps 3.
    QTest::newRow("7 spans two lots") << "7" << "0" << "3" << "31,5" << "31,2" << "10,5,12,2";
    QTest::newRow("exactly the first lot") << "5" << "0" << "5" << "31,5" << "" << "10,5";
    QTest::newRow("both lots whole") << "10" << "0" << "0" << "31,5" << "31,5" << "10,5,12,5";
    QTest::newRow("part of the first lot") << "2.5" << "2.5" << "5" << "31,2.5" << "" << "10,2.5";
    // Store 1 holds 10. The 4 in store 2 would bring the total to 14, so a draw that overlooked
    // the store would wrongly succeed here.
    QTest::newRow("12 is short") << "12" << "5" << "5" << "" << "" << "";
}

void TestStockLedger::fifoDrawAndExactReversal()
{
    QFETCH(QString, asked);
    QFETCH(QString, bal10);
    QFETCH(QString, bal12);
    QFETCH(QString, trace10);
    QFETCH(QString, trace12);
    QFETCH(QString, lineTrace);

    Env e;
    e.nextReceiptId(5);
    QCOMPARE(e.receive(2, 1, "4"), 5);
    e.nextReceiptId(8);
    QCOMPARE(e.receive(1, 1, "3"), 8);
    e.nextIssueId(29);
    // Posted before receipts 10 and 12 exist, so it can only draw on lot 8 and leaves it in the
    // table with balance 0.
    QCOMPARE(e.issue(1, {line(1, 1, "3")}).id, 29);
    e.nextReceiptId(10);
    QCOMPARE(e.receive(1, 1, "5"), 10);
    e.nextReceiptId(12);
    QCOMPARE(e.receive(1, 1, "5"), 12);
    e.nextIssueId(31);

    qint64 docKey = 0;
    const PostResult r = e.issue(1, {line(1, 1, asked)}, &docKey);
    const bool isShort = lineTrace.isEmpty();
    if (isShort) {
        QCOMPARE(r.status, PostStatus::Short);
        QCOMPARE(r.shortfalls.size(), 1);
        // The stock reported is 5 plus 5: neither the exhausted lot 8 nor the lot in the other
        // store counts.
        QCOMPARE(r.shortfalls[0].inStock, D("10"));
        QCOMPARE(r.shortfalls[0].asked, D(asked));
        // The one header is that of issue 29; the short issue has added none.
        QCOMPARE(e.count("StoreIss"), 1);
    } else {
        QCOMPARE(r.status, PostStatus::Posted);
        QCOMPARE(r.id, 31);
        QCOMPARE(e.link({StockDoc::MaterialIssueNote, docKey}), 31);
        QCOMPARE(e.lineTrace(31, 1), lineTrace);
        QCOMPARE(Decimal::fromVariant(e.scalar("SELECT IssQty FROM StoreIssSub WHERE Id=31")), D(asked));
    }
    QCOMPARE(e.balance(10, 1), D(bal10));
    QCOMPARE(e.balance(12, 1), D(bal12));
    QCOMPARE(e.lotTrace(10, 1), nullable(trace10));
    QCOMPARE(e.lotTrace(12, 1), nullable(trace12));
    // The other store's lot and the exhausted lot are never touched.
    QCOMPARE(e.balance(5, 1), D("4"));
    QCOMPARE(e.lotTrace(5, 1), QStringLiteral("<null>"));
    QCOMPARE(e.balance(8, 1), D("0"));
    QCOMPARE(e.lotTrace(8, 1), QStringLiteral("29,3"));
    QCOMPARE(e.problems(), QStringList());

    if (isShort)
        return;
    // Undoing must put back the balances and also clear the traces to NULL, not to empty text, so
    // the lots look as if they had never been drawn.
    QCOMPARE(e.reverse({StockDoc::MaterialIssueNote, docKey}).status, PostStatus::Posted);
    QCOMPARE(e.balance(10, 1), D("5"));
    QCOMPARE(e.balance(12, 1), D("5"));
    QCOMPARE(e.lotTrace(10, 1), QStringLiteral("<null>"));
    QCOMPARE(e.lotTrace(12, 1), QStringLiteral("<null>"));
    // The pair of issue 29 belongs to another issue and has to survive the undo of issue 31.
    QCOMPARE(e.lotTrace(8, 1), QStringLiteral("29,3"));
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreIss WHERE Id=31").toInt(), 0);
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreIssSub WHERE Id=31").toInt(), 0);
    // The document keeps its link; the counter keeps its row.
    QCOMPARE(e.link({StockDoc::MaterialIssueNote, docKey}), 31);
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM AutoCITI WHERE CurrNo=31").toInt(), 1);
    QCOMPARE(e.problems(), QStringList());
}

// One lot of 20 drawn by the issues listed (id:qty); one of them is reversed.
void TestStockLedger::reversalStripsOnlyItsOwnPair_data()
{
    QTest::addColumn<QString>("draws");
    QTest::addColumn<int>("reversed");
    QTest::addColumn<QString>("traceLeft");
    QTest::addColumn<QString>("balanceLeft");

    // As text, 12,5 also occurs inside 112,5. Removing a pair by searching the string could cut
    // the wrong one, so the ids must be compared as numbers.
    QTest::newRow("12,5,112,5 less 12") << "12:5 112:5" << 12 << "112,5" << "15";
    QTest::newRow("12,5,112,5 less 112") << "12:5 112:5" << 112 << "12,5" << "15";
    // Here 12 is first a quantity and then an issue id. The trace has to be read in pairs, or the
    // 12 drawn by issue 7 would be taken for issue 12. The balance goes from 3 back to 8.
    QTest::newRow("7,12,12,5 less 12") << "7:12 12:5" << 12 << "7,12" << "8";
    QTest::newRow("the only draw") << "12:5" << 12 << "<null>" << "20";
    // The three draws leave 16.25 of the 20; undoing the 0.25 gives 16.5 and keeps the order of
    // the pairs on both sides of it.
    QTest::newRow("middle of three") << "3:1.5 4:0.25 5:2" << 4 << "3,1.5,5,2" << "16.5";
}

void TestStockLedger::reversalStripsOnlyItsOwnPair()
{
    QFETCH(QString, draws);
    QFETCH(int, reversed);
    QFETCH(QString, traceLeft);
    QFETCH(QString, balanceLeft);

    Env e;
    const qint64 lot = e.receive(1, 1, "20");
    // Reversal takes a document, not an issue id, so the note behind each issue is remembered
    // here.
    QHash<int, qint64> docOf;
    for (const QString& d : draws.split(QLatin1Char(' '))) {
        const int id = d.section(QLatin1Char(':'), 0, 0).toInt();
        e.nextIssueId(id);
        qint64 key = 0;
        QCOMPARE(e.issue(1, {line(1, 1, d.section(QLatin1Char(':'), 1))}, &key).id, id);
        docOf[id] = key;
    }
    // Only one issue is undone, while the later ones stay in force; an undo does not have to start
    // from the newest.
    QCOMPARE(e.reverse({StockDoc::MaterialIssueNote, docOf[reversed]}).status, PostStatus::Posted);
    QCOMPARE(e.lotTrace(lot, 1), traceLeft);
    QCOMPARE(e.balance(lot, 1), D(balanceLeft));
    QCOMPARE(e.problems(), QStringList());
}

void TestStockLedger::fractionalDrawsUndoExactly_data()
{
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("draws");
    QTest::addColumn<QString>("balanceAfter");

    QTest::newRow("5.1 drawn 0.1") << "5.1" << "0.1" << "5";
    QTest::newRow("1234567.89 drawn 0.01") << "1234567.89" << "0.01" << "1234567.88";
    // Plain doubles would leave a tiny remainder after taking 0.1 from 1 ten times. The exact
    // decimals must reach 0, or the lot would stay open with stock nobody has.
    QTest::newRow("ten draws of 0.1 empty 1") << "1" << "0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1 0.1" << "0";
    QTest::newRow("thirds") << "1" << "0.333 0.333 0.334" << "0";
    // The draws add up to exactly 0.3 with a millionth as the smallest figure, so rounding at any
    // step would leave the lot above or below zero.
    QTest::newRow("millionths") << "0.3" << "0.000001 0.1 0.199999" << "0";
}

void TestStockLedger::fractionalDrawsUndoExactly()
{
    QFETCH(QString, received);
    QFETCH(QString, draws);
    QFETCH(QString, balanceAfter);

    Env e;
    qint64 receiptDoc = 0;
    const qint64 lot = e.receive(1, 1, received, &receiptDoc);
    QList<qint64> docs;
    for (const QString& q : draws.split(QLatin1Char(' '))) {
        qint64 key = 0;
        QCOMPARE(e.issue(1, {line(1, 1, q)}, &key).status, PostStatus::Posted);
        docs << key;
    }
    QCOMPARE(e.balance(lot, 1), D(balanceAfter));
    // Stored as the nearest double of the exact decimal.
    QCOMPARE(e.scalar("SELECT BalQty FROM StoreAddSub WHERE Id=?", {lot}).toDouble(), D(balanceAfter).toDouble());
    // A balance of zero must not yield even one millionth; a leftover from rounding would let this
    // issue through.
    if (D(balanceAfter).isZero())
        QCOMPARE(e.issue(1, {line(1, 1, "0.000001")}).status, PostStatus::Short);
    QCOMPARE(e.problems(), QStringList());

    // Undone in the order they were posted, not the reverse.
    for (qint64 key : docs)
        QCOMPARE(e.reverse({StockDoc::MaterialIssueNote, key}).status, PostStatus::Posted);
    QCOMPARE(e.balance(lot, 1), D(received));
    // The comparison is made by SQLite on the stored values, so the balance has to return to the
    // very same stored number as the quantity, not merely to one that prints alike.
    QCOMPARE(e.scalar("SELECT BalQty = Qty FROM StoreAddSub WHERE Id=?", {lot}).toInt(), 1);
    QCOMPARE(e.lotTrace(lot, 1), QStringLiteral("<null>"));
    QVERIFY(!e.ledger->ReceiptLotsDrawn({StockDoc::GeneralCreditNote, receiptDoc}));
    Tx tx(e.db);
    // Removal is allowed once every draw is undone, and the trace cleared above is what makes the
    // lot count as undrawn.
    QCOMPARE(e.ledger->RemoveStockReceipt({StockDoc::GeneralCreditNote, receiptDoc}).status, PostStatus::Posted);
    QVERIFY(tx.commit());
    QCOMPARE(e.count("StoreAddSub"), 0);
}

// More than a hundred lots on one line: the reversal reads the whole trace.
void TestStockLedger::traceOfManyLotsIsReadBackWhole()
{
    Env e;
    QList<qint64> lots;
    {
        // Each receive call runs a transaction of its own inside this outer one, and the whole
        // batch becomes final only with the commit below.
        Tx tx(e.db);
        for (int i = 0; i < 150; ++i)
            lots << e.receive(1, 1, "1.5");
        QVERIFY(tx.commit());
    }
    qint64 key = 0;
    const PostResult r = e.issue(1, {line(1, 1, "224")}, &key);  // 149 lots whole and 1 of the last
    QCOMPARE(r.status, PostStatus::Posted);
    const std::optional<PairList> pairs = parseTrace(e.lineTrace(r.id, 1));
    QVERIFY(pairs);
    QCOMPARE(pairs->size(), 150);
    // The 149 older lots of 1.5 give 223.5, so the last one supplies 0.5 and keeps 1.
    QCOMPARE(pairs->last(), (TracePair{lots.last(), D("0.5")}));
    QCOMPARE(e.balance(lots.last(), 1), D("1"));
    QCOMPARE(e.problems(), QStringList());

    QCOMPARE(e.reverse({StockDoc::MaterialIssueNote, key}).status, PostStatus::Posted);
    // Every lot has to be whole again with no trace. A line trace cut off at some length would
    // leave the later lots drawn.
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreAddSub WHERE BalQty = 1.5 AND Trak IS NULL").toInt(), 150);
    QCOMPARE(e.problems(), QStringList());
}

void TestStockLedger::shortfallPostsNothing()
{
    Env e;
    e.receive(1, 1, "10");
    e.receive(1, 2, "1.5");
    e.receive(2, 3, "9");  // another store's stock does not count
    const qint64 key = test::addDocRow(e.db, StockDoc::MaterialIssueNote);
    // Taken after the note's row is added, so any difference at the end comes from the two refused
    // postings.
    const QString before = e.dump();

    Tx tx(e.db);
    PostResult r = e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1), {},
                                             {line(1, 1, "3"), line(2, 2, "4"), line(3, 3, "2")});
    QCOMPARE(r.status, PostStatus::Short);
    // Every short item is reported at once, not just the first one found: 4 asked of 1.5, and 2
    // asked of an item this store does not hold.
    QCOMPARE(r.shortfalls.size(), 2);
    QCOMPARE(r.shortfalls[0].slNo, 2.0);
    QCOMPARE(r.shortfalls[0].itemId, 2);
    QCOMPARE(r.shortfalls[0].asked, D("4"));
    QCOMPARE(r.shortfalls[0].inStock, D("1.5"));
    QCOMPARE(r.shortfalls[1].itemId, 3);
    QCOMPARE(r.shortfalls[1].inStock, D("0"));

    // Two lines of one item ask for their sum.
    r = e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1), {},
                                  {line(1, 1, "6"), line(2, 1, "6")});
    // Each 6 alone would fit into the 10 in stock, so the check must be made on the sum of 12. The
    // shortfall is reported once, under the serial number of the first line.
    QCOMPARE(r.status, PostStatus::Short);
    QCOMPARE(r.shortfalls.size(), 1);
    QCOMPARE(r.shortfalls[0].slNo, 1.0);
    QCOMPARE(r.shortfalls[0].asked, D("12"));
    QCOMPARE(r.shortfalls[0].inStock, D("10"));

    // Nothing was written, and the caller's transaction is still whole.
    QVERIFY(tx.commit());
    QCOMPARE(e.link({StockDoc::MaterialIssueNote, key}), 0);
    QCOMPARE(e.dump(), before);
}

void TestStockLedger::drawnReceiptCannotBeRemoved()
{
    Env e;
    qint64 receiptDoc = 0;
    const qint64 r = e.receive(1, {line(1, 1, "2"), line(2, 2, "3")}, &receiptDoc);
    const DocRef doc{StockDoc::GeneralCreditNote, receiptDoc};
    QVERIFY(!e.ledger->ReceiptLotsDrawn(doc));
    qint64 issueDoc = 0;
    // Only the lot of item 1 is touched. One drawn lot is enough to hold back the whole receipt,
    // including the untouched lot of item 2.
    QCOMPARE(e.issue(1, {line(1, 1, "0.5")}, &issueDoc).status, PostStatus::Posted);
    QVERIFY(e.ledger->ReceiptLotsDrawn(doc));
    {
        Tx tx(e.db);
        const PostResult res = e.ledger->RemoveStockReceipt(doc);
        // Removing the receipt now would leave the issue's trace pointing at a lot that no longer
        // exists.
        QCOMPARE(res.status, PostStatus::Refused);
        QVERIFY(tx.commit());
    }
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreAddSub WHERE Id=?", {r}).toInt(), 2);

    QCOMPARE(e.reverse({StockDoc::MaterialIssueNote, issueDoc}).status, PostStatus::Posted);
    QVERIFY(!e.ledger->ReceiptLotsDrawn(doc));
    {
        Tx tx(e.db);
        QCOMPARE(e.ledger->RemoveStockReceipt(doc).status, PostStatus::Posted);
        QVERIFY(tx.commit());
    }
    QCOMPARE(e.count("StoreAdd"), 0);
    QCOMPARE(e.count("StoreAddSub"), 0);
    // The counter row outlives the receipt, as it does for a reversed issue, and the document
    // still names the old id. The state read further down must therefore cope with a link to a
    // receipt that is gone.
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM AutoCITS WHERE CurrNo=?", {r}).toInt(), 1);
    QCOMPARE(e.link(doc), r);

    // A document that is not there is missing, not drawn; a ledger that cannot be
    // read is unreadable, and removing from it fails rather than being refused.
    QCOMPARE(e.ledger->receiptLotsState({StockDoc::GeneralCreditNote, 999}), LotsState::Missing);
    QCOMPARE(e.ledger->receiptLotsState(doc), LotsState::Undrawn);
    {
        StockLedger broken(e.db);
        // Renaming the table makes every read of the lots fail, which stands for a database that
        // cannot be read.
        QVERIFY(test::stockExec(e.db, QStringLiteral("ALTER TABLE StoreAddSub RENAME TO StoreAddSubGone")));
        const qint64 other = e.receiptDocWithLink(r);
        QCOMPARE(broken.receiptLotsState({StockDoc::GeneralCreditNote, other}), LotsState::Unreadable);
        Tx tx(e.db);
        // A refusal would claim the lots had been checked and found drawn. When they cannot be
        // read the result has to be Failed.
        QCOMPARE(broken.RemoveStockReceipt({StockDoc::GeneralCreditNote, other}).status, PostStatus::Failed);
        // The transaction of the failed removal is ended before the table gets its name back, so
        // that the rename stands by itself.
        tx.rollback();
        QVERIFY(test::stockExec(e.db, QStringLiteral("ALTER TABLE StoreAddSubGone RENAME TO StoreAddSub")));
    }

    // A document without a receipt: nothing to remove, nothing drawn.
    const qint64 bare = test::addDocRow(e.db, StockDoc::GeneralCreditNote);
    QVERIFY(!e.ledger->ReceiptLotsDrawn({StockDoc::GeneralCreditNote, bare}));
    Tx tx(e.db);
    // A link of 0 means there was no posting, and both removal and reversal answer NotPosted
    // rather than an error.
    QCOMPARE(e.ledger->RemoveStockReceipt({StockDoc::GeneralCreditNote, bare}).status, PostStatus::NotPosted);
    QCOMPARE(e.ledger->ReverseStockIssue({StockDoc::MaterialIssueNote, test::addDocRow(e.db, StockDoc::MaterialIssueNote)}).status,
             PostStatus::NotPosted);
}

void TestStockLedger::refusalsWriteNothing_data()
{
    // Each row spoils one thing about a posting that would otherwise succeed. The store column is
    // used by receipts only; issues always draw from store 1.
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<qint64>("itemId");
    QTest::addColumn<QString>("itemCode");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<bool>("wrongDocument");
    QTest::addColumn<QString>("rate");  // empty: the item master's
    QTest::addColumn<qint64>("store");

    // With item id 0 the line is looked up by its code, so an unknown code and a line with neither
    // id nor code are separate cases.
    QTest::newRow("issue: code not in the item master") << false << qint64(0) << "NOPE" << "1" << true << false << "" << qint64(1);
    QTest::newRow("issue: item 0") << false << qint64(0) << "" << "1" << true << false << "" << qint64(1);
    QTest::newRow("issue: item id not in the master") << false << qint64(99) << "" << "1" << true << false << "" << qint64(1);
    QTest::newRow("issue: negative quantity") << false << qint64(1) << "" << "-1" << true << false << "" << qint64(1);
    QTest::newRow("issue: outside a transaction") << false << qint64(1) << "" << "1" << false << false << "" << qint64(1);
    QTest::newRow("issue: a receipt's document") << false << qint64(1) << "" << "1" << true << true << "" << qint64(1);
    QTest::newRow("receipt: item 0") << true << qint64(0) << "" << "1" << true << false << "" << qint64(1);
    QTest::newRow("receipt: code not in the item master") << true << qint64(0) << "NOPE" << "1" << true << false << "" << qint64(1);
    // The test posts a good line of 1 for the same item alongside this one. Merged they would come
    // to 0.999, so the sign must be checked line by line before the merge.
    QTest::newRow("receipt: negative quantity") << true << qint64(1) << "" << "-0.001" << true << false << "" << qint64(1);
    QTest::newRow("receipt: outside a transaction") << true << qint64(1) << "" << "1" << false << false << "" << qint64(1);
    QTest::newRow("receipt: an issue's document") << true << qint64(1) << "" << "1" << true << true << "" << qint64(1);
    // Figures that are no valid number, or beyond what the stock queries can sum,
    // never reach a row (they would be stored as NULL or break the sums).
    QTest::newRow("issue: quantity not a number") << false << qint64(1) << "" << "abc" << true << false << "" << qint64(1);
    QTest::newRow("receipt: quantity 1e400") << true << qint64(1) << "" << "1e400" << true << false << "" << qint64(1);
    QTest::newRow("receipt: quantity NaN") << true << qint64(1) << "" << "nan" << true << false << "" << qint64(1);
    QTest::newRow("receipt: quantity past the type") << true << qint64(1) << "" << "9300000000000" << true << false << "" << qint64(1);
    QTest::newRow("receipt: quantity above the limit") << true << qint64(1) << "" << "1000000000" << true << false << "" << qint64(1);
    QTest::newRow("issue: quantity above the limit") << false << qint64(1) << "" << "1000000000" << true << false << "" << qint64(1);
    QTest::newRow("receipt: rate not a number") << true << qint64(1) << "" << "1" << true << false << "x" << qint64(1);
    QTest::newRow("receipt: rate above the limit") << true << qint64(1) << "" << "1" << true << false << "100000000" << qint64(1);
    // Quantity and rate are each accepted by themselves; only their product, 999,999,999,000, is
    // too large.
    QTest::newRow("receipt: value above the limit") << true << qint64(1) << "" << "999999999" << true << false << "1000" << qint64(1);
    QTest::newRow("receipt: 9,000,000,000,000 at 2.5") << true << qint64(1) << "" << "9000000000000" << true << false << "2.5" << qint64(1);
    QTest::newRow("receipt: store that does not exist") << true << qint64(1) << "" << "1" << true << false << "" << qint64(9);
}

void TestStockLedger::refusalsWriteNothing()
{
    QFETCH(bool, receipt);
    QFETCH(qint64, itemId);
    QFETCH(QString, itemCode);
    QFETCH(QString, qty);
    QFETCH(bool, inTransaction);
    QFETCH(bool, wrongDocument);
    QFETCH(QString, rate);
    QFETCH(qint64, store);

    Env e;
    e.receive(1, 1, "10");
    // A receipt with its proper document and an issue with the wrong one both get a credit note;
    // the other two cases get an issue note.
    const StockDoc doc = receipt != wrongDocument ? StockDoc::GeneralCreditNote : StockDoc::MaterialIssueNote;
    const qint64 key = test::addDocRow(e.db, doc);
    const QString before = e.dump();
    StockLine l;
    l.slNo = 1;
    l.itemId = itemId;
    l.itemCode = itemCode;
    // Parsed directly, because D would end the run on text such as abc or nan; here the invalid
    // figure has to reach the ledger.
    l.qty = parseNumber(qty, Blank::Refused);
    if (!rate.isEmpty())
        l.rate = parseNumber(rate, Blank::Refused);
    // The sound line comes first, so a ledger that wrote lines as it checked them would leave the
    // first one behind and change the dump.
    const QList<StockLine> lines{line(1, 1, "1"), l};

    // Left empty for the rows outside a transaction, so the ledger is then called with none open
    // and has to refuse.
    std::optional<Tx> tx;
    if (inTransaction)
        tx.emplace(e.db);
    const PostResult r = receipt ? e.ledger->PostStockReceipt({doc, key}, true, {store, 0, {}, {}}, lines)
                                 : e.ledger->ConsumeLotsFifo({doc, key}, true, IssueSource::store(1), {}, lines);
    QCOMPARE(r.status, PostStatus::Refused);
    QVERIFY(!r.error.isEmpty());
    // A refusal, like a shortage, must leave the caller's transaction able to commit, with nothing
    // of the posting in it.
    if (tx)
        QVERIFY(tx->commit());
    QCOMPARE(e.dump(), before);
}

void TestStockLedger::linesOfOneItemAreMerged()
{
    Env e;
    e.receive(1, 1, "10");
    e.receive(1, 2, "10");
    const PostResult r = e.issue(1, {line(1, 1, "2"), line(2, 2, "1"), line(3, 1, "3")});
    QCOMPARE(r.status, PostStatus::Posted);
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreIssSub WHERE Id=?", {r.id}).toInt(), 2);
    QCOMPARE(e.scalar("SELECT SlNo FROM StoreIssSub WHERE Id=? AND ItemId=1", {r.id}).toDouble(), 1.0);
    QCOMPARE(Decimal::fromVariant(e.scalar("SELECT IssQty FROM StoreIssSub WHERE Id=? AND ItemId=1", {r.id})), D("5"));
    QCOMPARE(e.problems(), QStringList());

    // One lot per item; lines at different rates make one lot at their weighted rate.
    const qint64 same = e.receive(2, {line(1, 3, "2", "10"), line(2, 3, "3", "10")});
    // The lot's rate is (2 x 10 + 3 x 20) / 5 = 16. The line for another item in between must not
    // keep the two from being merged.
    const qint64 mixed = e.receive(2, {line(1, 3, "2", "10"), line(2, 2, "1", "4"), line(3, 3, "3", "20")});
    QCOMPARE(Decimal::fromVariant(e.scalar("SELECT Qty FROM StoreAddSub WHERE Id=? AND ItemId=3", {same})), D("5"));
    QCOMPARE(Decimal::fromVariant(e.scalar("SELECT Rate FROM StoreAddSub WHERE Id=? AND ItemId=3", {same})), D("10"));
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreAddSub WHERE Id=?", {mixed}).toInt(), 2);
    QCOMPARE(Decimal::fromVariant(e.scalar("SELECT Rate FROM StoreAddSub WHERE Id=? AND ItemId=3", {mixed})), D("16"));
    // The lot at 10 is worth 50 and the one at 16 is worth 80. The weighted rate keeps the value
    // equal to the sum of the original lines.
    QCOMPARE(e.ledger->StoreStockValueOfItem(3, 2)->value, D("130"));
}

void TestStockLedger::receiptRateIsTheItemMastersAtPosting()
{
    Env e;
    StockLine byCode;
    byCode.slNo = 1;
    byCode.itemCode = QStringLiteral(" bolt ");  // trimmed; codes compare without regard to case
    byCode.qty = D("4");
    const qint64 r = e.receive(1, {byCode});
    QCOMPARE(e.scalar("SELECT ItemId FROM StoreAddSub WHERE Id=?", {r}).toInt(), 1);
    QCOMPARE(Decimal::fromVariant(e.scalar("SELECT Rate FROM StoreAddSub WHERE Id=?", {r})), D("2.5"));
    // The rate is copied into the lot at posting, so a later change in the item master must not
    // revalue stock already received: 4 at 2.5 stays 10.
    test::stockExec(e.db, QStringLiteral("UPDATE Item SET Rate = 9 WHERE ItemId = 1"));
    QCOMPARE(Decimal::fromVariant(e.scalar("SELECT Rate FROM StoreAddSub WHERE Id=?", {r})), D("2.5"));
    QCOMPARE(e.ledger->StoreStockValueOfItem(1, 1)->value, D("10"));
}

void TestStockLedger::postingCondition()
{
    Env e;
    e.receive(1, 1, "10");

    // Saved earlier without a posting (link 0): saved again without one.
    const qint64 note = test::addDocRow(e.db, StockDoc::MaterialIssueNote);
    const QString before = e.dump();
    {
        Tx tx(e.db);
        // The false argument asks for no posting, and with a link of 0 there is no earlier one to
        // renew, so nothing happens even though stock is there.
        QCOMPARE(e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, note}, false, IssueSource::store(1), {}, {line(1, 1, "1")}).status,
                 PostStatus::NotPosted);
        QVERIFY(tx.commit());
    }
    QCOMPARE(e.dump(), before);

    // The tool crib posts at every save.
    const qint64 entry = test::addDocRow(e.db, StockDoc::ToolCrib);
    {
        Tx tx(e.db);
        // The same false argument and a link of 0 as above, yet it posts, because the document
        // kind decides this.
        QCOMPARE(e.ledger->ConsumeLotsFifo({StockDoc::ToolCrib, entry}, false, IssueSource::store(1), {}, {line(1, 1, "1")}).status,
                 PostStatus::Posted);
        // Posting over an issue still in force is refused: it would stay in the ledger
        // with nothing pointing at it.
        QCOMPARE(e.ledger->ConsumeLotsFifo({StockDoc::ToolCrib, entry}, true, IssueSource::store(1), {}, {line(1, 1, "1")}).status,
                 PostStatus::Refused);
        QVERIFY(tx.commit());
    }
    // Only the first tool crib posting left a header; the refused repeat and the unposted note
    // added none.
    QCOMPARE(e.count("StoreIss"), 1);

    // A document row that is not there.
    Tx tx(e.db);
    // Without a document row there is nowhere to write the link, so the posting is refused
    // although the stock would suffice.
    QCOMPARE(e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, 999}, true, IssueSource::store(1), {}, {line(1, 1, "1")}).status,
             PostStatus::Refused);
}

void TestStockLedger::modifyPostsUnderNewIdsAndKeepsCounterRows()
{
    Env e;
    e.receive(1, 1, "10");
    qint64 key = 0;
    const qint64 first = e.issue(1, {line(1, 1, "8")}, &key).id;
    const DocRef doc{StockDoc::MaterialIssueNote, key};
    {
        // Modify: undo, then post the changed lines again.
        Tx tx(e.db);
        // The undo has to come first. It returns the 8 to the lot that had only 2 left, without
        // which the 10 asked for next would be short, and posting over an issue still in force is
        // refused.
        QCOMPARE(e.ledger->ReverseStockIssue(doc).status, PostStatus::Posted);
        // Posts in spite of the false argument: the undo left the old link in the document, and
        // that marks it as one that was posted before.
        const PostResult again = e.ledger->ConsumeLotsFifo(doc, false, IssueSource::store(1), {}, {line(1, 1, "10")});
        QCOMPARE(again.status, PostStatus::Posted);
        QVERIFY(again.id != first);
        QVERIFY(tx.commit());
        QCOMPARE(e.link(doc), again.id);
    }
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreIss WHERE Id=?", {first}).toInt(), 0);
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM StoreIssSub WHERE Id=?", {first}).toInt(), 0);
    // Keeping the counter row is what stops the old id from being given out again.
    QCOMPARE(e.scalar("SELECT COUNT(*) FROM AutoCITI WHERE CurrNo=?", {first}).toInt(), 1);
    QCOMPARE(*e.ledger->StoreStockOfItem(1, 1), D("0"));
    QCOMPARE(e.problems(), QStringList());
}

// Goods received are booked as a provisional lot group; the store credit note draws
// from that group alone and books the accepted goods into the destination store.
void TestStockLedger::provisionalReceiptThroughCreditNote()
{
    Env e;
    e.receive(1, 1, "10");  // older stock of the same item in the receiving store
    const qint64 purch = test::addDocRow(e.db, StockDoc::PurchaseGrn);
    // The credit note is found through this column, so key 7 used below and the purchase key lead
    // to the same Purchase row.
    test::stockExec(e.db, QStringLiteral("UPDATE Purchase SET SCNPurchId = 7 WHERE PurchId = ?"), {purch});
    qint64 provisional = 0;
    {
        Tx tx(e.db);
        const PostResult r = e.ledger->PostStockReceipt({StockDoc::PurchaseGrn, purch}, true, {1, 0, QStringLiteral("Vendor"), {}},
                                                        {line(1, 1, "6", "12.34")});
        QCOMPARE(r.status, PostStatus::Posted);
        QVERIFY(tx.commit());
        provisional = r.id;
    }
    QCOMPARE(e.link({StockDoc::PurchaseGrn, purch}), provisional);

    Tx tx(e.db);
    const DocRef scnIssue{StockDoc::PurchaseCreditNoteIssue, 7};
    // The store holds 16 of the item, 10 older and 6 provisional. Asking for 7 must still fall
    // short, since only the named receipt may be drawn on, and the 10 are the older lot that plain
    // first-in first-out would take.
    const PostResult over = e.ledger->ConsumeLotsFifo(scnIssue, true, IssueSource::provisionalReceipt(provisional), {}, {line(1, 1, "7")});
    QCOMPARE(over.status, PostStatus::Short);
    QCOMPARE(over.shortfalls[0].inStock, D("6"));
    // Posted in the same transaction as the shortage before it, which must not have spoiled
    // anything.
    const PostResult iss = e.ledger->ConsumeLotsFifo(scnIssue, true, IssueSource::provisionalReceipt(provisional), {}, {line(1, 1, "6")});
    QCOMPARE(iss.status, PostStatus::Posted);
    const PostResult rec = e.ledger->PostStockReceipt({StockDoc::PurchaseCreditNoteReceipt, 7}, true, {2, 0, {}, {}}, {line(1, 1, "6")});
    QCOMPARE(rec.status, PostStatus::Posted);
    QVERIFY(tx.commit());

    QCOMPARE(e.lineTrace(iss.id, 1), QStringLiteral("%1,6").arg(provisional));
    // The issue names a receipt and no store, so the header has to take the store from that
    // receipt.
    QCOMPARE(e.scalar("SELECT StoreId FROM StoreIss WHERE Id=?", {iss.id}).toInt(), 1);
    // One Purchase row carries the credit note's issue and receipt in two columns, apart from the
    // link to the provisional receipt.
    QCOMPARE(e.scalar("SELECT StoreIssId FROM Purchase WHERE PurchId=?", {purch}).toLongLong(), iss.id);
    QCOMPARE(e.scalar("SELECT StoreAddId FROM Purchase WHERE PurchId=?", {purch}).toLongLong(), rec.id);
    QCOMPARE(*e.ledger->StoreStockOfItem(1, 1), D("10"));  // the older lot untouched
    QCOMPARE(*e.ledger->StoreStockOfItem(1, 2), D("6"));
    // This reads true only if the goods receipt still points to its provisional lots; the credit
    // note's own lot in store 2 is undrawn.
    QVERIFY(e.ledger->ReceiptLotsDrawn({StockDoc::PurchaseGrn, purch}));
    QCOMPARE(e.problems(), QStringList());
}

void TestStockLedger::stockFigures()
{
    Env e;
    // No stock is a valid answer of zero, not a missing value; the optional results are kept for
    // queries that fail.
    QCOMPARE(*e.ledger->StoreStockOfItem(1, 1), D("0"));
    QCOMPARE(e.ledger->StoreStockValueOfItem(1, 1)->value, D("0"));
    QCOMPARE(e.ledger->StockOfItem(1)->qty, D("0"));
    QVERIFY(e.ledger->StoreStock(1)->isEmpty());

    e.receive(1, {line(1, 1, "2.5", "10.25"), line(2, 2, "4", "0.1")});
    e.receive(1, {line(1, 1, "0.125", "3.333")});
    e.receive(1, {line(1, 1, "1", "99")});
    e.receive(2, {line(1, 1, "1", "1")});
    // The emptied lot remains as a row with balance 0 and must add nothing to the quantities or
    // values below.
    QCOMPARE(e.issue(1, {line(1, 1, "2.5")}).status, PostStatus::Posted);  // the first lot, whole

    QCOMPARE(*e.ledger->StoreStockOfItem(1, 1), D("1.125"));
    const StockAmount inStore = *e.ledger->StoreStockValueOfItem(1, 1);
    QCOMPARE(inStore.qty, D("1.125"));
    // Each lot is valued at its own rate: 0.125 at 3.333 is 0.416625, and 1 at 99 makes 99.416625.
    // The lot in store 2 adds 1 to the total over all stores.
    QCOMPARE(inStore.value, D("99.416625"));
    const StockAmount all = *e.ledger->StockOfItem(1);
    QCOMPARE(all.qty, D("2.125"));
    QCOMPARE(all.value, D("100.416625"));
    const QList<ItemStock> store = *e.ledger->StoreStock(1);
    QCOMPARE(store.size(), 2);
    QCOMPARE(store[0].itemId, 1);
    QCOMPARE(store[0].stock.value, D("99.416625"));
    QCOMPARE(store[1].itemId, 2);
    QCOMPARE(store[1].stock.qty, D("4"));
    QCOMPARE(store[1].stock.value, D("0.4"));

    // Sums too large for the quick sum are added lot by lot, exactly; a lot stored
    // before the limits (9,000,000,000,000 at 2.5) makes its value invalid but fails
    // no query.
    e.receive(2, {line(1, 3, "900000000.001", "100")});
    e.receive(2, {line(1, 3, "900000000.001", "99.99")});
    const StockAmount big = *e.ledger->StoreStockValueOfItem(3, 2);
    QCOMPARE(big.qty, D("1800000000.002"));
    // The lots are worth 90,000,000,000.1 and 89,991,000,000.09999. A sum in doubles could lose
    // the last digits that this comparison asks for.
    QCOMPARE(big.value, D("179991000000.19999"));
    // Written by SQL, since the ledger refuses such a quantity. Its value, 22,500,000,000,000, is
    // more than a Decimal can hold, while the quantity still fits.
    QVERIFY(test::stockExec(e.db, QStringLiteral("UPDATE StoreAddSub SET Qty = 9000000000000, BalQty = 9000000000000, Rate = 2.5 "
                                                 "WHERE ItemId = 3 AND Rate = 100")));
    const std::optional<StockAmount> huge = e.ledger->StoreStockValueOfItem(3, 2);
    QVERIFY2(huge, qPrintable(e.ledger->lastError()));
    QCOMPARE(huge->qty, D("9000900000000.001"));
    // The reader has to get the correct quantity together with a value marked invalid, never a
    // wrong number and never a failed query for the whole store.
    QVERIFY(!huge->value.isValid());
    QVERIFY(e.ledger->StockOfItem(3));
    const std::optional<QList<ItemStock>> second = e.ledger->StoreStock(2);
    QVERIFY2(second, qPrintable(e.ledger->lastError()));
    QCOMPARE(second->size(), 2);
    QCOMPARE(second->at(0).stock.qty, D("1"));
    QVERIFY(!second->at(1).stock.value.isValid());

    // The stock of many items at once, whatever the length of the list: each item
    // once, as its own read gives it; items without stock (99) left out.
    for (const int count : {1, 2, 9, 33, 700}) {
        QList<int> ids;
        // The ids repeat in the pattern 2, 99, 1, 3, so longer lists hold duplicates as well as an
        // item without stock.
        for (int i = 0; i < count; ++i)
            ids << QList<int>{2, 99, 1, 3}.at(i % 4);
        const std::optional<QList<ItemStock>> many = e.ledger->StockOfItems(ids);
        QVERIFY2(many, qPrintable(e.ledger->lastError()));
        QList<qint64> got;
        for (const ItemStock& s : *many) {
            // Up to 33 ids every item must come back once although the list repeats it. The list
            // of 700 is read in slices, and an item may then appear once in each.
            QVERIFY2(!got.contains(s.itemId) || count > 500, qPrintable(QString::number(count)));  // one per slice
            got << s.itemId;
            QCOMPARE(s.stock.qty, e.ledger->StockOfItem(s.itemId)->qty);
        }
        // std::unique drops only equal neighbours, so the ids are sorted first; the sorted order
        // is also what the expected lists have.
        std::sort(got.begin(), got.end());
        got.erase(std::unique(got.begin(), got.end()), got.end());
        // One id gives item 2 alone, and two ids give 2 and 99, of which 99 has no stock. Every
        // longer list reaches all three stocked items.
        QCOMPARE(got, (count == 1 ? QList<qint64>{2} : count == 2 ? QList<qint64>{2} : QList<qint64>{1, 2, 3}));
    }
}

void TestStockLedger::headersAndCounters()
{
    Env e;
    // Ids are given only inside a transaction; otherwise the answer is 0 with an error text, and 0
    // is also the value that means no link.
    QCOMPARE(e.ledger->NextStockIssueId(StockSourceCode::General), 0);  // outside a transaction
    QVERIFY(!e.ledger->lastError().isEmpty());

    Tx tx(e.db);
    const qint64 id = e.ledger->CreateStockIssueHeader(StockSourceCode::ToolCrib, {3, 0, QString(), QStringLiteral("Lent")});
    QVERIFY(id > 0);
    const qint64 next = e.ledger->NextStockIssueId(StockSourceCode::Transfer);
    // Tool crib and transfer take their numbers from one counter, so the next id follows the
    // header's whatever the source.
    QCOMPARE(next, id + 1);
    QVERIFY(tx.commit());
    QSqlQuery q(e.db);
    QVERIFY(q.exec(QStringLiteral("SELECT DOI, TI, StoreId, ToWhom, RemAny, CostCntrId FROM StoreIss WHERE Id=%1").arg(id)) && q.next());
    // The expected time is a constant, so the ledger must take the posting time from a clock that
    // is held fixed for the tests.
    QCOMPARE(q.value(0).toString(), QStringLiteral("2026-06-15 10:30:00"));
    QCOMPARE(q.value(1).toInt(), 5);
    QCOMPARE(q.value(2).toInt(), 3);
    // An empty recipient is stored as a single space, not as NULL or empty text.
    QCOMPARE(q.value(3).toString(), QStringLiteral(" "));
    QCOMPARE(q.value(4).toString(), QStringLiteral("Lent"));
    QCOMPARE(q.value(5).toInt(), 0);
    QCOMPARE(e.scalar("SELECT TopicTI FROM AutoCITI WHERE CurrNo=?", {next}).toInt(), 9);
}

// A database error at each step of a posting or an undo: the caller's transaction
// cannot commit and every table is as it was.
void TestStockLedger::errorPartWayLeavesNothing_data()
{
    // The trigger text is the middle part of a CREATE TRIGGER statement: the event, the table and
    // an optional condition that picks the row at which the error strikes.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("operation");

    // Item 1 has lots of 1 and 2, and an issue of 1.5 empties the first before it reaches the
    // second. The error therefore strikes when one lot has already been changed.
    QTest::newRow("issue: second lot") << "BEFORE UPDATE ON StoreAddSub WHEN OLD.BalQty = 2" << "issue";
    QTest::newRow("issue: line") << "BEFORE INSERT ON StoreIssSub" << "issue";
    QTest::newRow("issue: document link") << "BEFORE UPDATE ON MatlIssNote" << "issue";
    QTest::newRow("issue: header") << "BEFORE INSERT ON StoreIss" << "issue";
    // The lot of item 2 is the last thing to be restored, so the lots of item 1 have already been
    // given back when the error comes.
    QTest::newRow("reversal: second line") << "BEFORE UPDATE ON StoreAddSub WHEN OLD.ItemId = 2" << "reverse";
    QTest::newRow("reversal: header delete") << "BEFORE DELETE ON StoreIss" << "reverse";
    QTest::newRow("receipt: second lot") << "BEFORE INSERT ON StoreAddSub WHEN NEW.ItemId = 2" << "receive";
    QTest::newRow("removal: header delete") << "BEFORE DELETE ON StoreAdd" << "remove";
}

void TestStockLedger::errorPartWayLeavesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QString, operation);

    Env e;
    qint64 receiptDoc = 0;
    e.receive(1, {line(1, 1, "1"), line(2, 2, "1")}, &receiptDoc);
    e.receive(1, 1, "2");
    qint64 issueDoc = 0;
    if (operation == QLatin1String("reverse"))
        QCOMPARE(e.issue(1, {line(1, 1, "1.5"), line(2, 2, "1")}, &issueDoc).status, PostStatus::Posted);
    const qint64 newNote = test::addDocRow(e.db, StockDoc::MaterialIssueNote);
    const qint64 newCredit = test::addDocRow(e.db, StockDoc::GeneralCreditNote);
    const QString before = e.dump();
    // RAISE(ABORT) takes back only the statement that fired it and leaves the earlier ones
    // standing in the open transaction, so undoing those is up to the transaction. Being
    // temporary, the trigger is not stored in the year database.
    QVERIFY(test::stockExec(e.db, QStringLiteral("CREATE TEMP TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, 'injected'); END").arg(trigger)));

    {
        Tx tx(e.db);
        PostResult r;
        if (operation == QLatin1String("issue"))
            r = e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, newNote}, true, IssueSource::store(1), {}, {line(1, 1, "1.5")});
        else if (operation == QLatin1String("reverse"))
            r = e.ledger->ReverseStockIssue({StockDoc::MaterialIssueNote, issueDoc});
        else if (operation == QLatin1String("receive"))
            r = e.ledger->PostStockReceipt({StockDoc::GeneralCreditNote, newCredit}, true, {1, 0, {}, {}}, {line(1, 1, "1"), line(2, 2, "1")});
        else
            r = e.ledger->RemoveStockReceipt({StockDoc::GeneralCreditNote, newCredit - 1});
        QCOMPARE(r.status, PostStatus::Failed);
        QVERIFY(r.error.contains(QLatin1String("injected")));
        // After a failure the commit itself must be refused, so that a caller who overlooks the
        // status still cannot keep half a posting.
        QVERIFY(!tx.commit());
    }
    QVERIFY(test::stockExec(e.db, QStringLiteral("DROP TRIGGER injected")));
    // Compared after the transaction has left its scope without a commit; lots, lines, counters
    // and links must all be back as they were.
    QCOMPARE(e.dump(), before);
    QCOMPARE(e.problems(), QStringList());
}

QTEST_GUILESS_MAIN(TestStockLedger)
#include "tst_stockledger.moc"
