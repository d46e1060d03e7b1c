// The stock ledger beside the same SQL work done directly with prepared statements.
// Targets: the ledger within 2 times of the direct work; an issue among 100,000
// exhausted lots within 1.3 times of one among 1,000.
//
// Each posting iteration runs inside one transaction that is rolled back outside the
// timing, so every iteration starts from the same lots. The flush at commit costs
// the same for both sides and, timed, would hide the ledger's own cost.
#include "stocksupport.h"
#include "bench/stockbench.h"
#include "testsupport.h"

#include "core/platform/transaction.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace velto;
using namespace velto::bench;
using namespace velto::stock;

namespace {

// Times stock issues, their reversal and stock totals, each through StockLedger and through plain
// prepared SQL. Builder writes the receipts and lots, Env holds one database with the ledger, the
// notes and the Direct statements, and each scenario's database is built on first use and kept for
// later calls. Stock is traced both ways: an issue line lists the lots it drew from, and a lot
// lists the issues that drew from it. A reversal follows the first list and prunes the second.
// Timed postings are rolled back, so they leave the shared lots as set up.
constexpr const char* NotPosted = "the posting did not go through";

// Lots written straight into the tables, for set-up.
class Builder {
public:
    // The three statements are prepared once and bound again for each row, which matters for
    // set-ups of 100,000 receipts.
    explicit Builder(QSqlDatabase db)
        : m_counter(prepared(db, QStringLiteral("INSERT INTO AutoCITS (TopicTS) VALUES (1)"))),
          m_header(prepared(db, QStringLiteral("INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) "
                                               "VALUES (?, '2026-06-15 10:00:00', 1, 0, ?, ' ', ' ')"))),
          m_lot(prepared(db, QStringLiteral("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate, Trak) VALUES (?, ?, ?, ?, ?, ?, ?)")))
    {
    }
    struct Lot {
        qint64 item;
        double qty;
        // What is left of qty: equal to it for an untouched lot, 0 for an exhausted one.
        double balance;
        double rate;
        // The issues that drew from the lot, as "issue,quantity" pairs in one text. An empty
        // QVariant stores NULL, for a lot not drawn from yet.
        QVariant trace;
    };
    // Writes one receipt with its lots, numbered from 1 in list order, and returns its id. Ids
    // come from the counter table and grow, so a receipt written later is drawn from later.
    qint64 receipt(qint64 store, const QList<Lot>& lots)
    {
        run(m_counter);
        const qint64 id = m_counter.lastInsertId().toLongLong();
        m_header.bindValue(0, id);
        m_header.bindValue(1, store);
        run(m_header);
        int sl = 0;
        for (const Lot& l : lots) {
            m_lot.bindValue(0, id);
            m_lot.bindValue(1, ++sl);
            m_lot.bindValue(2, l.item);
            m_lot.bindValue(3, l.qty);
            m_lot.bindValue(4, l.balance);
            m_lot.bindValue(5, l.rate);
            m_lot.bindValue(6, l.trace);
            run(m_lot);
        }
        return id;
    }

private:
    QSqlQuery m_counter, m_header, m_lot;
};

// A failed statement aborts the program, so no benchmark runs on a half-built database.
void exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    if (!test::stockExec(db, sql, values))
        qFatal("bench set-up failed");
}

// The material issue note's own rows, the same for both sides.
class Notes {
public:
    explicit Notes(QSqlDatabase db)
        : m_next(prepared(db, QStringLiteral("SELECT COALESCE(MAX(Id), 0) + 1 FROM MatlIssNote"))),
          m_add(prepared(db, QStringLiteral("INSERT INTO MatlIssNote (Id, StoreIssId) VALUES (?, 0)"))),
          m_del(prepared(db, QStringLiteral("DELETE FROM MatlIssNote WHERE Id = ?")))
    {
    }
    // Takes the next free key, 1 for an empty table, and adds a note with StoreIssId 0, not yet
    // linked to an issue. In a transaction that is rolled back the same key comes up again next
    // time.
    qint64 add()
    {
        run(m_next);
        m_next.next();
        const qint64 key = m_next.value(0).toLongLong();
        // Ends the SELECT, so that no read stays open on the table the INSERT is about to change.
        m_next.finish();
        m_add.bindValue(0, key);
        run(m_add);
        return key;
    }
    void remove(qint64 key)
    {
        m_del.bindValue(0, key);
        run(m_del);
    }

private:
    QSqlQuery m_next, m_add, m_del;
};

// The ledger's work done by hand: the same statements, bound and prepared once, without
// the ledger's checks and exact arithmetic.
class Direct {
public:
    // In SQLite, CROSS JOIN fixes the join order: m_lots starts from the item's lots with a
    // balance and looks up the receipt of each to test the store. ORDER BY s.Id puts the oldest
    // receipt first, which makes the draw first in, first out.
    explicit Direct(QSqlDatabase db)
        : m_counter(prepared(db, QStringLiteral("INSERT INTO AutoCITI (TopicTI) VALUES (1)"))),
          m_header(prepared(db, QStringLiteral("INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) "
                                               "VALUES (?, ?, 1, 0, ?, ' ', ' ')"))),
          m_link(prepared(db, QStringLiteral("UPDATE MatlIssNote SET StoreIssId = ? WHERE Id = ?"))),
          m_readLink(prepared(db, QStringLiteral("SELECT StoreIssId FROM MatlIssNote WHERE Id = ?"))),
          m_lots(prepared(db, QStringLiteral("SELECT s.Id, s.BalQty, s.Trak FROM StoreAddSub s CROSS JOIN StoreAdd a "
                                             "WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id AND a.StoreId = ? ORDER BY s.Id"))),
          m_line(prepared(db, QStringLiteral("INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)"))),
          m_setLot(prepared(db, QStringLiteral("UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND ItemId = ?"))),
          m_lines(prepared(db, QStringLiteral("SELECT ItemId, Trak FROM StoreIssSub WHERE Id = ?"))),
          m_lot(prepared(db, QStringLiteral("SELECT Qty, BalQty, Trak FROM StoreAddSub WHERE Id = ? AND ItemId = ?"))),
          m_delLines(prepared(db, QStringLiteral("DELETE FROM StoreIssSub WHERE Id = ?"))),
          m_delHeader(prepared(db, QStringLiteral("DELETE FROM StoreIss WHERE Id = ?")))
    {
    }

    // Numbers the issue from the counter, writes its header, links the note to it, then draws each
    // line from the lots. The note must already exist, as the link is an UPDATE. Returns the
    // issue's id, which the callers test for being above 0.
    qint64 issue(qint64 note, qint64 store, const QList<QPair<qint64, double>>& lines)
    {
        run(m_counter);
        const qint64 n = m_counter.lastInsertId().toLongLong();
        m_header.bindValue(0, n);
        m_header.bindValue(1, QStringLiteral("2026-06-15 10:30:00"));
        m_header.bindValue(2, store);
        run(m_header);
        m_link.bindValue(0, n);
        m_link.bindValue(1, note);
        run(m_link);
        int sl = 0;
        for (const auto& [item, qty] : lines) {
            m_lots.bindValue(0, item);
            m_lots.bindValue(1, store);
            run(m_lots);
            QString trace;
            // Yields the lots to draw from and, in trace, the text for the issue line; reverse()
            // reads that text back as "lot,quantity" pairs.
            const QList<LotDraw> draws = drawFromLots(m_lots, qty, &trace);
            m_line.bindValue(0, n);
            m_line.bindValue(1, ++sl);
            m_line.bindValue(2, item);
            m_line.bindValue(3, qty);
            m_line.bindValue(4, trace);
            run(m_line);
            // Each drawn lot gets its lowered balance and a trace that names this issue. reverse()
            // needs that pair to find what to take out again.
            for (const LotDraw& d : draws) {
                m_setLot.bindValue(0, d.balance);
                m_setLot.bindValue(1, traceWithIssue(d, n));
                m_setLot.bindValue(2, d.id);
                m_setLot.bindValue(3, item);
                run(m_setLot);
            }
        }
        return n;
    }

    // Undoes the issue linked to the note: the quantities go back to the lots first, guided by the
    // traces on the issue lines, and only then are the lines and the header deleted.
    void reverse(qint64 note)
    {
        m_readLink.bindValue(0, note);
        run(m_readLink);
        m_readLink.next();
        const qint64 a = m_readLink.value(0).toLongLong();
        m_readLink.finish();
        m_lines.bindValue(0, a);
        run(m_lines);
        QList<QPair<qint64, QString>> lines;
        // The lines are copied out first, so the query is finished before the lots are changed and
        // the lines deleted.
        while (m_lines.next())
            lines.append({m_lines.value(0).toLongLong(), m_lines.value(1).toString()});
        m_lines.finish();
        const QString issueId = QString::number(a);
        for (const auto& [item, trace] : lines) {
            // Fields alternate between lot and quantity: "7,1,8,1" returns 1 to lot 7 and 1 to lot
            // 8. The bound i + 1 keeps a lone last field from being read as a pair.
            const QStringList f = trace.split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (int i = 0; i + 1 < f.size(); i += 2) {
                m_lot.bindValue(0, f[i].toLongLong());
                m_lot.bindValue(1, item);
                run(m_lot);
                m_lot.next();
                const double balance = m_lot.value(1).toDouble() + f[i + 1].toDouble();
                QStringList lotPairs = m_lot.value(2).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
                m_lot.finish();
                // Takes this issue's pair out of the lot's own trace: for issue 15 with quantity
                // 2, "12,1,15,2" becomes "12,1". Quantities are compared as text, so both traces
                // must write them alike. The break limits it to one pair for each quantity
                // returned.
                for (int j = 0; j + 1 < lotPairs.size(); j += 2)
                    if (lotPairs[j] == issueId && lotPairs[j + 1] == f[i + 1]) {
                        lotPairs.remove(j, 2);
                        break;
                    }
                m_setLot.bindValue(0, balance);
                // With no pair left the trace goes back to NULL, as on a lot never drawn from, and
                // not to an empty text.
                m_setLot.bindValue(1, lotPairs.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(lotPairs.join(QLatin1Char(','))));
                m_setLot.bindValue(2, f[i].toLongLong());
                m_setLot.bindValue(3, item);
                run(m_setLot);
            }
        }
        // The note keeps its StoreIssId; the next issue() for the same note overwrites it.
        m_delLines.bindValue(0, a);
        run(m_delLines);
        m_delHeader.bindValue(0, a);
        run(m_delHeader);
    }

private:
    QSqlQuery m_counter, m_header, m_link, m_readLink, m_lots, m_line, m_setLot, m_lines, m_lot, m_delLines, m_delHeader;
};

// A year database with the document tables, a store and the given set-up.
struct Env : BenchDb {
    // Optional, as these can be made only in the constructor's body, once the tables they prepare
    // statements on exist.
    std::optional<StockLedger> ledger;
    std::optional<Notes> notes;
    std::optional<Direct> direct;

    // The setup callable gets the open database and a Builder, and runs inside the set-up
    // transaction, after the stores it refers to have been added.
    template <class Setup>
    explicit Env(Setup setup)
    {
        Tx tx(db);
        test::ensureStockDocTables(db);
        test::addStore(db, 1, QStringLiteral("MAIN"));
        test::addStore(db, 2, QStringLiteral("SECOND"));
        Builder b(db);
        setup(db, b);
        commitSetUp(tx);
        // Made after the commit, so the ledger and the prepared statements start on the finished
        // data.
        ledger.emplace(db);
        notes.emplace(db);
        direct.emplace(db);
    }
    // Prepared statements must go before the connection they belong to, so they are released here,
    // ahead of the base class and its db.
    ~Env()
    {
        direct.reset();
        notes.reset();
        ledger.reset();
    }
};

// Holds pointers, so an Env stays at its address when the vector grows and the references kept by
// the functions below remain valid.
std::vector<std::unique_ptr<Env>>& envs()
{
    static std::vector<std::unique_ptr<Env>> all;
    return all;
}

template <class Setup>
Env& makeEnv(Setup setup)
{
    envs().push_back(std::make_unique<Env>(setup));
    return *envs().back();
}

// Item 1: 1,000 lots of 1 in store 1, one lot per receipt.
Env& drawEnv()
{
    // The static runs the set-up on the first call only. Google Benchmark calls a benchmark
    // function several times while it looks for an iteration count, and every call after the first
    // gets the same database.
    static Env& e = makeEnv([](QSqlDatabase db, Builder& b) {
        test::addItem(db, 1, QStringLiteral("BOLT"), 1);
        // With 1 in each lot, an issue of quantity N has to draw exactly N lots.
        for (int i = 0; i < 1000; ++i)
            b.receipt(1, {{1, 1, 1, 2.5, {}}});
    });
    return e;
}

// Item 2 with 1,000 and item 3 with 100,000 exhausted lots in store 1 (drawn whole by
// one old issue), then five open lots each.
Env& exhaustedEnv()
{
    static Env& e = makeEnv([](QSqlDatabase db, Builder& b) {
        // Takes a number from the issue counter, read back below with MAX(CurrNo), so that later
        // issues get higher ones.
        exec(db, QStringLiteral("INSERT INTO AutoCITI (TopicTI) VALUES (1)"));
        QSqlQuery last(QStringLiteral("SELECT MAX(CurrNo) FROM AutoCITI"), db);
        const qint64 old = last.next() ? last.value(0).toLongLong() : 0;
        last.finish();
        exec(db, QStringLiteral("INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) VALUES (?, '2026-04-01 09:00:00', 1, 0, 1, ' ', ' ')"),
             {old});
        // The lots' side of the old issue: each was received with 1 and lost that 1 to it.
        const QString drawnBy = QString::number(old) + QStringLiteral(",1");
        for (const auto& [item, count] : {QPair<qint64, int>{2, 1000}, QPair<qint64, int>{3, 100000}}) {
            test::addItem(db, item, QStringLiteral("ITEM%1").arg(item), 1);
            QStringList trace;
            // The issue's side, built to agree with the lots: 1,000 lots give the text 1,000
            // pairs, and IssQty is 1,000.
            for (int i = 0; i < count; ++i)
                trace << QString::number(b.receipt(1, {{item, 1, 0, 1, drawnBy}})) << QStringLiteral("1");
            exec(db, QStringLiteral("INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)"),
                 {old, item, item, count, trace.join(QLatin1Char(','))});
            // The open lots come last and so have the highest ids; in receipt order all the
            // exhausted lots lie before them.
            for (int i = 0; i < 5; ++i)
                b.receipt(1, {{item, 10, 10, 1, {}}});
        }
    });
    return e;
}

// Items 1 to 50, each with five lots of 10 in store 1.
Env& documentEnv()
{
    static Env& e = makeEnv([](QSqlDatabase db, Builder& b) {
        for (int item = 1; item <= 50; ++item)
            test::addItem(db, item, QStringLiteral("ITEM%1").arg(item), item);
        // Each item ends up with 5 lots of 10. The documents issue 3 or 4 of it, which the first
        // lot covers, so a line draws from one lot.
        for (int r = 0; r < 5; ++r) {
            QList<Builder::Lot> lots;
            for (int item = 1; item <= 50; ++item)
                lots.append({item, 10, 10, double(item), {}});
            b.receipt(1, lots);
        }
    });
    return e;
}

// 1,000,000 lots in store 1: 100,000 receipts of ten lots over 1,000 items.
Env& millionEnv()
{
    static Env& e = makeEnv([](QSqlDatabase db, Builder& b) {
        for (int item = 1; item <= 1000; ++item)
            test::addItem(db, item, QStringLiteral("ITEM%1").arg(item), 1);
        for (int r = 0; r < 100000; ++r) {
            QList<Builder::Lot> lots;
            // Items go round in steps of ten: receipt 0 holds items 1 to 10, receipt 99 items 991
            // to 1,000, and receipt 100 starts at 1 again. That makes 1,000 lots per item and no
            // item twice in a receipt. Quantities run from 1.5 to 7.5 and rates from 0.25 to
            // 49.25.
            for (int j = 0; j < 10; ++j) {
                const double qty = 1.5 + (r + j) % 7;
                lots.append({(r * 10 + j) % 1000 + 1, qty, qty, 0.25 + (r + j) % 50, {}});
            }
            b.receipt(1, lots);
        }
        // A lot of item 1 in the other store, which the figures for store 1 must leave out.
        b.receipt(2, {{1, 5, 5, 1, {}}});
    });
    return e;
}

StockLine line(qint64 item, double qty)
{
    StockLine l;
    // Right for an issue of one line; fiftyLines() numbers its lines itself.
    l.slNo = 1;
    l.itemId = item;
    l.qty = Decimal::fromDouble(qty);
    return l;
}


// Checks the ledger after one committed run of the work.
template <class Body>
void checkAfter(benchmark::State& s, Env& e, Body body)
{
    Tx tx(e.db);
    // The order matters: the work, its commit, then the check on what was stored. The body must
    // undo its own issue, as this run is not rolled back and later calls use the same lots.
    if (!body() || !tx.commit() || !checkStockLedger(e.db).ok())
        s.SkipWithError("the ledger's invariants do not hold");
}

// ---- one issue line drawing N lots -------------------------------------------------------

void BM_IssueDrawingLots_Ledger(benchmark::State& s)
{
    Env& e = drawEnv();
    // The argument is the quantity and, with lots of 1, also the number of lots drawn.
    const double n = double(s.range(0));
    rolledBack(s, e.db, NotPosted, [&] {
        const qint64 key = e.notes->add();
        return e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1), {}, {line(1, n)}).status
               == PostStatus::Posted;
    });
}

void BM_IssueDrawingLots_Direct(benchmark::State& s)
{
    Env& e = drawEnv();
    const double n = double(s.range(0));
    rolledBack(s, e.db, NotPosted, [&] { return e.direct->issue(e.notes->add(), 1, {{1, n}}) > 0; });
}

// ---- one issue among exhausted lots ---------------------------------------------------------

void BM_IssueAmongExhaustedLots_Ledger(benchmark::State& s)
{
    Env& e = exhaustedEnv();
    // Both items are in the same tables, so the two runs differ only in how many exhausted lots
    // the item itself has.
    const qint64 item = s.range(0) == 1000 ? 2 : 3;
    rolledBack(s, e.db, NotPosted, [&] {
        const qint64 key = e.notes->add();
        return e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1), {}, {line(item, 1)}).status
               == PostStatus::Posted;
    });
}

void BM_IssueAmongExhaustedLots_Direct(benchmark::State& s)
{
    Env& e = exhaustedEnv();
    const qint64 item = s.range(0) == 1000 ? 2 : 3;
    rolledBack(s, e.db, NotPosted, [&] { return e.direct->issue(e.notes->add(), 1, {{item, 1}}) > 0; });
}

// ---- a 50-line document saved, modified and deleted ---------------------------------------------

QList<StockLine> fiftyLines(double qty)
{
    QList<StockLine> lines;
    for (int item = 1; item <= 50; ++item) {
        StockLine l = line(item, qty);
        // Replaces the 1 set by line(), so that each line of the document has its own number.
        l.slNo = item;
        lines << l;
    }
    return lines;
}

QList<QPair<qint64, double>> fiftyPairs(double qty)
{
    QList<QPair<qint64, double>> lines;
    for (int item = 1; item <= 50; ++item)
        lines.append({item, qty});
    return lines;
}

void BM_Document50Lines_Ledger(benchmark::State& s)
{
    Env& e = documentEnv();
    const QList<StockLine> first = fiftyLines(3), changed = fiftyLines(4);
    auto work = [&] {
        const qint64 key = e.notes->add();
        const DocRef doc{StockDoc::MaterialIssueNote, key};
        StockLedger& l = *e.ledger;
        // Save, then modify as a reversal and a new posting, then delete. The flag is true for the
        // first posting and false for the second one of the same note. The && chain stops at the
        // first step that fails.
        const bool ok = l.ConsumeLotsFifo(doc, true, IssueSource::store(1), {}, first).status == PostStatus::Posted
                        && l.ReverseStockIssue(doc).ok()
                        && l.ConsumeLotsFifo(doc, false, IssueSource::store(1), {}, changed).status == PostStatus::Posted
                        && l.ReverseStockIssue(doc).ok();
        // Removed last, as the postings and reversals refer to the note by its key.
        e.notes->remove(key);
        return ok;
    };
    // The same work is timed with rollbacks and then run once more with a commit, so the ledger
    // check sees the steps that were measured.
    rolledBack(s, e.db, NotPosted, work);
    checkAfter(s, e, work);
}

void BM_Document50Lines_Direct(benchmark::State& s)
{
    Env& e = documentEnv();
    const auto first = fiftyPairs(3), changed = fiftyPairs(4);
    rolledBack(s, e.db, NotPosted, [&] {
        // One key serves both issues: the second issue() links the note to a new issue, and the
        // second reverse() then undoes that one.
        const qint64 key = e.notes->add();
        e.direct->issue(key, 1, first);
        e.direct->reverse(key);
        e.direct->issue(key, 1, changed);
        e.direct->reverse(key);
        e.notes->remove(key);
        return true;
    });
}

// ---- reversing an issue that drew 1,000 lots ----------------------------------------------------

template <class Post, class Reverse>
void reverseBench(benchmark::State& s, Env& e, Post post, Reverse reverse)
{
    for (auto _ : s) {
        s.PauseTiming();
        {
            // The inner block ends the uncommitted transaction while the timer is paused. Declared
            // in the loop body itself, tx would live past the last ResumeTiming() and its rollback
            // would be timed.
            Tx tx(e.db);
            const qint64 key = e.notes->add();
            post(key);
            s.ResumeTiming();
            if (!reverse(key))
                s.SkipWithError("the reversal did not go through");
            s.PauseTiming();
        }
        s.ResumeTiming();
    }
}

void BM_ReverseIssueOf1000Lots_Ledger(benchmark::State& s)
{
    Env& e = drawEnv();
    // The issue takes 1,000 from 1,000 lots of 1, so it empties item 1 and the reversal has every
    // lot to restore.
    reverseBench(
        s, e,
        [&](qint64 key) { e.ledger->ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1), {}, {line(1, 1000)}); },
        [&](qint64 key) { return e.ledger->ReverseStockIssue({StockDoc::MaterialIssueNote, key}).status == PostStatus::Posted; });
    checkAfter(s, e, [&] {
        const qint64 key = e.notes->add();
        const DocRef doc{StockDoc::MaterialIssueNote, key};
        return e.ledger->ConsumeLotsFifo(doc, true, IssueSource::store(1), {}, {line(1, 1000)}).ok() && e.ledger->ReverseStockIssue(doc).ok();
    });
}

void BM_ReverseIssueOf1000Lots_Direct(benchmark::State& s)
{
    Env& e = drawEnv();
    reverseBench(
        s, e, [&](qint64 key) { e.direct->issue(key, 1, {{1, 1000}}); },
        [&](qint64 key) {
            e.direct->reverse(key);
            return true;
        });
}

// ---- stock figures over 1,000,000 lots -----------------------------------------------------------

void BM_StockOfItemInStore_Ledger(benchmark::State& s)
{
    Env& e = millionEnv();
    qint64 item = 0;
    for (auto _ : s) {
        // The increment comes first, so the items run 2, 3, up to 1,000, then 1. The direct
        // version uses the same sequence, so both read the same items in the same order.
        const std::optional<StockAmount> a = e.ledger->StoreStockValueOfItem(++item % 1000 + 1, 1);
        benchmark::DoNotOptimize(a->value);
    }
}

void BM_StockOfItemInStore_Direct(benchmark::State& s)
{
    Env& e = millionEnv();
    // Starts from the item's lots, about 1,000 of the million, and looks up the receipt of each
    // for its store.
    QSqlQuery q = prepared(e.db, QStringLiteral("SELECT SUM(s.BalQty), SUM(s.BalQty * s.Rate) FROM StoreAddSub s CROSS JOIN StoreAdd a "
                                                "WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id AND a.StoreId = ?"));
    qint64 item = 0;
    for (auto _ : s) {
        q.bindValue(0, ++item % 1000 + 1);
        q.bindValue(1, 1);
        run(q);
        q.next();
        benchmark::DoNotOptimize(q.value(1).toDouble());
        q.finish();
    }
}

void BM_StockOfStore_Ledger(benchmark::State& s)
{
    Env& e = millionEnv();
    for (auto _ : s) {
        const std::optional<QList<ItemStock>> all = e.ledger->StoreStock(1);
        // Every item from 1 to 1,000 has lots in store 1, so another count means that the total is
        // incomplete.
        if (!all || all->size() != 1000)
            s.SkipWithError("not every item");
    }
}

void BM_StockOfStore_Direct(benchmark::State& s)
{
    Env& e = millionEnv();
    // Joined the other way round from the query for one item: from the store's receipts to their
    // lots, as there is no item to narrow the search.
    QSqlQuery q = prepared(e.db, QStringLiteral("SELECT s.ItemId, SUM(s.BalQty), SUM(s.BalQty * s.Rate) FROM StoreAdd a CROSS JOIN StoreAddSub s "
                                                "WHERE a.StoreId = ? AND s.Id = a.Id AND s.BalQty > 0 GROUP BY s.ItemId ORDER BY s.ItemId"));
    for (auto _ : s) {
        q.bindValue(0, 1);
        run(q);
        // Collects the rows into a list, since the ledger's call returns one too and that cost
        // belongs in the comparison.
        QList<QPair<qint64, QPair<double, double>>> out;
        while (q.next())
            out.append({q.value(0).toLongLong(), {q.value(1).toDouble(), q.value(2).toDouble()}});
        q.finish();
        benchmark::DoNotOptimize(out.size());
    }
}

} // namespace

BENCHMARK(BM_IssueDrawingLots_Ledger)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IssueDrawingLots_Direct)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
// The arguments must stay in step with the choice of item in the functions: 1000 means item 2, and
// any other value means item 3.
BENCHMARK(BM_IssueAmongExhaustedLots_Ledger)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IssueAmongExhaustedLots_Direct)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Document50Lines_Ledger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Document50Lines_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReverseIssueOf1000Lots_Ledger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReverseIssueOf1000Lots_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockOfItemInStore_Ledger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockOfItemInStore_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StockOfStore_Ledger)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockOfStore_Direct)->Unit(benchmark::kMillisecond);

// The callback destroys the databases. The scenario functions keep references into that vector, so
// no benchmark may run after it.
int main(int argc, char** argv) { return runBenchmarks(argc, argv, [] { envs().clear(); }); }
