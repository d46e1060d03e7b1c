// Returns of produced material: a return note of 50 lines, each drawing 20 internal
// work orders of its item among 10,000 untallied ones (the tally runs over all of
// them), saved, modified and deleted; and a 50-line production store credit note
// on such a note saved, modified and deleted. Each beside the same SQL work done
// directly with prepared statements in one transaction. Target: within 2 times.
//
// Every repetition runs inside one transaction rolled back outside the timing.
#include "testsupport.h"
#include "bench/stockbench.h"

#include "documents/sourcecreditnote.h"
#include "production/returnnotes.h"
#include "stock/stockcheck.h"

#include <QSqlQuery>

using namespace velto;
using namespace velto::bench;
namespace {

constexpr int Items = 50;
constexpr int WorkOrders = 10000;  // 200 per item, 10 expected back on each
// Each work order expects 10 back, so 20 of them make a line of 200; the benchmarks therefore pass
// DrawnPerLine * 10 as the quantity.
constexpr int DrawnPerLine = 20;

// The item ids run from 1 to 50 in step with the codes BK1 to BK50. The direct classes rely on
// this when they write a line's number as its ItemId, so a change of ids here has to be followed
// there.
struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        // For statements run once; the loops below keep one prepared query each and only bind new
        // values.
        auto exec = [&](const char* sql, const QVariantList& v = {}) {
            QSqlQuery q = prepared(db, sql);
            run(q, v);
        };
        exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'MAIN', 1, 1)");
        exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (2, 'SECOND', 1, 1)");
        exec("INSERT INTO Misc (PrintHead, RedStkIWO) VALUES ('ACME', 1)");
        QSqlQuery item = prepared(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 1, 0)");
        for (int i = 1; i <= Items; ++i)
            run(item, {i, QString("BK%1").arg(i), QString("Back %1").arg(i)});
        QSqlQuery wo = prepared(db, "INSERT INTO ProdnIWOiss (DcId, DcNo, DcDateT, CostCntrId, DcTally, cancl, StoreIssId) "
                                    "VALUES (?, ?, '2026-05-01 10:00:00', 0, 0, 0, 0)");
        QSqlQuery back = prepared(db, "INSERT INTO ProdnIWOissSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (?, 1.01, ?, 10, 10)");
        // Each order gets a single line, and the items go round in turn: item 1 is on orders 1,
        // 51, 101 and so on up to 9951. A draw that empties the line thus leaves the whole order
        // with nothing open.
        for (int d = 1; d <= WorkOrders; ++d) {
            run(wo, {d, QString("IW-%1").arg(d)});
            run(back, {d, (d - 1) % Items + 1});
        }
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

// Builds a new note, without setting dcId; to modify a saved note the caller puts its key there.
// Quantities are passed as text, one line for each item.
ReturnNoteEntry returnEntry(int perLine)
{
    ReturnNoteEntry e;
    e.dcNo = "R-1";
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    e.storeId = 2;
    e.fromWhom = "Press shop";
    for (int i = 1; i <= Items; ++i)
        e.lines.append({QString("BK%1").arg(i), "Finished", QString::number(perLine), "0", QString()});
    return e;
}

// The note on the return note as its screen shows it (its work order, each line's
// item and quantity returned).
SourceCreditNoteData creditNote(const NoteSource& shown, int sourceId, int accepted)
{
    SourceCreditNoteData d;
    d.sourceId = sourceId;
    d.date = QDateTime(QDate(2026, 7, 2), QTime(10, 0));
    d.destStoreId = 1;
    d.prepBy = "QC";
    d.party = shown.party;
    for (const NoteSourceLine& l : shown.lines)
        d.lines.append({l.slNo, Quantity(accepted), Quantity(4), "burr", Quantity(accepted), l.itemId, l.received});
    return d;
}

// The return note's work in plain SQL: the number check, the header, each line's
// item, particulars and draw over the open work orders, the reference, the tally and
// the provisional receipt; its undo gives the draws back pair by pair.
class DirectReturn {
public:
    // Every statement is prepared here once and reused by all repetitions. In giveBack the unary
    // plus before ItemId keeps SQLite from using an index on that column, so the row is looked up
    // by DcId. The 0.0005 in the balance tests is a tolerance for quantities held as floating
    // point.
    explicit DirectReturn(QSqlDatabase db)
        : maxDc(prepared(db, "SELECT COALESCE(MAX(DcId), 0) + 1 FROM ProdnIWORet")),
          taken(prepared(db, "SELECT DcNo FROM ProdnIWORet WHERE DcDateT BETWEEN '2026-04-01 00:00:00' AND '2027-03-31 23:59:59' AND DcId <> ?")),
          header(prepared(db, "INSERT INTO ProdnIWORet (DcId, DcNo, DcDate, DcDateT, FromWhom, RefDcNo, RefDcDate, RefDcDateT, DcRem, "
                              "CostCntrId, tmpStoreId, NoOfItems, tmpStoreAddId, SCNProdId, StoreId, StoreIssId, StoreAddId) VALUES "
                              "(?, 'R-1', '01/07/2026 10:00 AM', '2026-07-01 10:00:00', 'Press shop', ' ', ' ', ' ', ' ', 0, 2, 50, 0, 0, 0, 0, 0)")),
          rewrite(prepared(db, "UPDATE ProdnIWORet SET DcNo = 'R-1', NoOfItems = 50 WHERE DcId = ?")),
          locks(prepared(db, "SELECT COALESCE(SCNProdId, 0), tmpStoreAddId FROM ProdnIWORet WHERE DcId = ?")),
          drawnLots(prepared(db, "SELECT 1 FROM StoreAddSub WHERE Id = ? AND ABS(BalQty - Qty) > 0.0005")),
          item(prepared(db, "SELECT ItemId FROM Item WHERE ItemCode = ?")),
          product(prepared(db, "SELECT MIN(ProdId) FROM ProductL WHERE ProdName = ?")),
          open(prepared(db, "SELECT s.DcId, s.SlNo, s.BalQty, d.DcNo FROM ProdnIWOissSub s JOIN ProdnIWOiss d ON d.DcId = s.DcId "
                            "WHERE s.ItemId = ? AND s.BalQty > 0.0005 AND COALESCE(d.cancl, 0) = 0 ORDER BY s.DcId, s.SlNo")),
          setBal(prepared(db, "UPDATE ProdnIWOissSub SET BalQty = ? WHERE DcId = ? AND SlNo = ?")),
          giveBack(prepared(db, "UPDATE ProdnIWOissSub SET BalQty = BalQty + ? WHERE DcId = ? AND +ItemId = ?")),
          untally(prepared(db, "UPDATE ProdnIWOiss SET DcTally = 0 WHERE DcId = ?")),
          line(prepared(db, "INSERT INTO ProdnIWOretSub (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, UpdateTrack, RejQty, RewQty, "
                            "RejRowRem, AccpQty) VALUES (?, ?, 1, ?, ?, ' ', ?, 0, 0, ' ', 0)")),
          lines(prepared(db, "SELECT ItemId, UpdateTrack FROM ProdnIWOretSub WHERE DcId = ?")),
          dropLines(prepared(db, "DELETE FROM ProdnIWOretSub WHERE DcId = ?")),
          ref(prepared(db, "UPDATE ProdnIWORet SET RefDcNo = ?, CostCntrId = 0 WHERE DcId = ?")),
          tally(prepared(db, "UPDATE ProdnIWOiss SET DcTally = 1 WHERE COALESCE(DcTally, 0) = 0 "
                             "AND EXISTS (SELECT 1 FROM ProdnIWOissSub s WHERE s.DcId = ProdnIWOiss.DcId) "
                             "AND NOT EXISTS (SELECT 1 FROM ProdnIWOissSub s WHERE s.DcId = ProdnIWOiss.DcId AND s.BalQty > 0.0005)")),
          counter(prepared(db, "INSERT INTO AutoCITS (TopicTS) VALUES (6)")),
          receipt(prepared(db, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) VALUES "
                               "(?, '2026-07-01 10:00:00', 6, 0, 2, 'Press shop', ' ')")),
          lot(prepared(db, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, ?, ?, 1)")),
          link(prepared(db, "UPDATE ProdnIWORet SET tmpStoreAddId = ? WHERE DcId = ?")),
          dropLots(prepared(db, "DELETE FROM StoreAddSub WHERE Id = ?")),
          dropReceipt(prepared(db, "DELETE FROM StoreAdd WHERE Id = ?")),
          dropHeader(prepared(db, "DELETE FROM ProdnIWORet WHERE DcId = ?"))
    {
    }

    // The header goes in before post, because post updates that row with the reference and the
    // receipt's id. The returned DcId is what modify and remove take.
    int save(double qty)
    {
        const int dc = firstValue(maxDc).toInt();
        check(dc);
        run(header, {dc});
        post(dc, qty);
        return dc;
    }
    // The old draws are given back in full before the new ones are made, so the second pass finds
    // the balances as they were before the save: going from 200 to 190 an item draws 19 orders
    // afresh instead of 20. The receipt's id is read first, since post links a new one over it.
    void modify(int dc, double qty)
    {
        check(dc);
        const qint64 receiptId = lockCheck(dc);
        undo(dc, receiptId);
        run(rewrite, {dc});
        post(dc, qty);
    }
    // The header has to go last: lockCheck reads the receipt's id from it.
    void remove(int dc)
    {
        const qint64 receiptId = lockCheck(dc);
        undo(dc, receiptId);
        run(dropHeader, {dc});
    }

private:
    // Reads the numbers of the notes dated 1 April 2026 to 31 March 2027, leaving out the note's
    // own row so that a modify does not meet itself. The rows are fetched to the end and not
    // compared.
    void check(int dc)
    {
        run(taken, {dc});
        while (taken.next()) {
        }
        taken.finish();
    }
    // Returns the id of the provisional receipt, which undo needs to delete it. The value is
    // copied before finish, as the query's row is gone after that.
    qint64 lockCheck(int dc)
    {
        run(locks, {dc});
        locks.next();
        const qint64 receiptId = locks.value(1).toLongLong();
        locks.finish();
        firstValue(drawnLots, {receiptId});
        return receiptId;
    }
    // Draws each line from the open work orders of its item, oldest DcId first. With 200 on item
    // 1, orders 1, 51 and so on to 951 give 10 each and fall to 0. The draws are kept as text on
    // the line, and that text is all undo has to reverse them by.
    void post(int dc, double qty)
    {
        QStringList numbers;
        for (int i = 1; i <= Items; ++i) {
            const int id = firstValue(item, {QString("BK%1").arg(i)}).toInt();
            firstValue(product, {"Finished"});
            struct Row { qint64 doc; double slNo; double bal; };
            QList<Row> rows;
            // The rows are copied out and the query finished before any balance changes, because
            // setBal writes the very column this query filters on.
            run(open, {id});
            while (open.next()) {
                rows.append({open.value(0).toLongLong(), open.value(1).toDouble(), open.value(2).toDouble()});
                // Takes the number of each open order read, 200 for an item, not just of those
                // drawn; the reference below uses the first 20 of the whole list.
                numbers << open.value(3).toString();
            }
            open.finish();
            double rest = qty;
            QString trace;
            for (const Row& r : rows) {
                // An item has 200 orders of 10 open, 2,000 in all, so a line of 200 ends here
                // after 20 rows and never runs out of orders.
                if (rest <= 0)
                    break;
                const double take = std::min(rest, r.bal);
                run(setBal, {r.bal - take, r.doc, r.slNo});
                // Each draw adds the order's id and the quantity taken, so two draws of 10 give
                // "1,10,51,10," before the chop.
                trace += QString("%1,%2,").arg(r.doc).arg(take);
                rest -= take;
            }
            // Drops the comma left after the last pair; on an empty trace chop does nothing.
            trace.chop(1);
            run(line, {dc, double(i), id, qty, trace});
        }
        // At the first 20 numbers, all of item 1, the text runs from IW-1 to IW-951 and is 136
        // characters long, within the cut at 200.
        run(ref, {numbers.mid(0, 20).join(',').left(200), dc});
        // Has to follow all the draws, as it marks the orders with no line left open. A note of
        // 200 a line closes 20 orders for each of 50 items, 1,000 in all; the statement still
        // tests every untallied order.
        run(tally);
        run(counter);
        // The row just added to AutoCITS supplies the receipt's key. undo leaves that row in
        // place, so the receipt made by a modify gets a key of its own.
        const qint64 receiptId = counter.lastInsertId().toLongLong();
        run(receipt, {receiptId});
        // A lot carries the same number as its return line and starts with its balance equal to
        // its quantity. DirectCredit finds the lot by that number.
        for (int i = 1; i <= Items; ++i)
            run(lot, {receiptId, double(i), i, qty, qty});
        run(link, {receiptId, dc});
    }
    // Reverses post with the traces stored on the lines, so these are read before dropLines
    // removes them. Each order drawn on gets its quantity back and is marked untallied again,
    // since it now has something open.
    void undo(int dc, qint64 receiptId)
    {
        const QList<QPair<int, QString>> traces = pairsOf<QString>(lines, {dc});
        for (const auto& [itemId, trace] : traces) {
            // Inside the lambda dc is the work order's id from the trace and hides the note's dc
            // outside. itemId is captured by an initialiser because C++17 does not let a lambda
            // capture a structured binding by name.
            eachDraw(trace, [&, itemId = itemId](const QString& dc, const QString& qty) {
                run(giveBack, {qty.toDouble(), dc.toLongLong(), itemId});
                run(untally, {dc.toLongLong()});
            });
        }
        run(dropLots, {receiptId});
        run(dropReceipt, {receiptId});
        run(dropLines, {dc});
    }

    // Members are initialised in the order declared here, whatever the order in the constructor's
    // list; keep the two alike when adding a statement.
    QSqlQuery maxDc, taken, header, rewrite, locks, drawnLots, item, product, open, setBal, giveBack, untally, line, lines,
        dropLines, ref, tally, counter, receipt, lot, link, dropLots, dropReceipt, dropHeader;
};

// The credit note's work in plain SQL: its number, the note's columns on the return
// note and its lines, the issue out of the provisional lots and the receipt into the
// destination store; its undo puts the lots back and removes both.
class DirectCredit {
public:
    // The note has no row of its own: it lives in columns of the return note, found by SCNProdId,
    // where 0 stands for no credit note. As in DirectReturn, the statements are prepared once for
    // all repetitions.
    explicit DirectCredit(QSqlDatabase db)
        : maxNo(prepared(db, "SELECT COALESCE(MAX(SCNProdId), 0) + 1 FROM ProdnIWORet")),
          header(prepared(db, "UPDATE ProdnIWORet SET SCNProdId = ?, SCNProdDate = '2026-07-02 10:00:00', PrepBy = 'QC', RemAny = ' ', "
                              "StoreId = 1 WHERE DcId = ?")),
          clear(prepared(db, "UPDATE ProdnIWORet SET SCNProdId = 0, PrepBy = ' ', RemAny = ' ', StoreId = 0 WHERE SCNProdId = ?")),
          links(prepared(db, "SELECT DcId, tmpStoreAddId, StoreIssId, StoreAddId FROM ProdnIWORet WHERE SCNProdId = ?")),
          drawnLots(prepared(db, "SELECT 1 FROM StoreAddSub WHERE Id = ? AND ABS(BalQty - Qty) > 0.0005")),
          zero(prepared(db, "UPDATE ProdnIWOretSub SET AccpQty = 0, RejQty = 0, RejRowRem = ' ' WHERE DcId = ?")),
          line(prepared(db, "UPDATE ProdnIWOretSub SET AccpQty = ?, RejQty = ?, RejRowRem = 'burr' WHERE DcId = ? AND SlNo = ?")),
          issueNo(prepared(db, "INSERT INTO AutoCITI (TopicTI) VALUES (7)")),
          issue(prepared(db, "INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) VALUES "
                             "(?, '2026-07-02 10:00:00', 7, 0, 2, 'QC', ' ')")),
          lot(prepared(db, "SELECT BalQty, Trak FROM StoreAddSub WHERE Id = ? AND SlNo = ?")),
          setLot(prepared(db, "UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND SlNo = ?")),
          issueLine(prepared(db, "INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)")),
          issueLines(prepared(db, "SELECT SlNo, IssQty FROM StoreIssSub WHERE Id = ?")),
          dropIssueLines(prepared(db, "DELETE FROM StoreIssSub WHERE Id = ?")),
          dropIssue(prepared(db, "DELETE FROM StoreIss WHERE Id = ?")),
          receiptNo(prepared(db, "INSERT INTO AutoCITS (TopicTS) VALUES (7)")),
          receipt(prepared(db, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) VALUES "
                               "(?, '2026-07-02 10:00:00', 7, 0, 1, 'QC', ' ')")),
          newLot(prepared(db, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, ?, ?, 1)")),
          dropLots(prepared(db, "DELETE FROM StoreAddSub WHERE Id = ?")),
          dropReceipt(prepared(db, "DELETE FROM StoreAdd WHERE Id = ?")),
          setLinks(prepared(db, "UPDATE ProdnIWORet SET StoreIssId = ?, StoreAddId = ? WHERE DcId = ?")),
          provisional(prepared(db, "SELECT tmpStoreAddId FROM ProdnIWORet WHERE DcId = ?"))
    {
    }

    // The return note dc must already be saved with its provisional receipt linked, because post
    // takes the goods out of that receipt's lots.
    int save(int dc, double accepted)
    {
        run(maxNo);
        maxNo.next();
        const int no = maxNo.value(0).toInt();
        maxNo.finish();
        run(header, {no, dc});
        post(dc, accepted);
        return no;
    }
    // undo finds the return note by the credit note's number and hands back its key, so the caller
    // passes the number alone. The number stays the same, while the issue and the receipt are made
    // anew.
    void modify(int no, double accepted)
    {
        const int dc = undo(no);
        run(header, {no, dc});
        post(dc, accepted);
    }
    // clear must come second: it sets SCNProdId to 0, and undo looks the note up by that number.
    void remove(int no)
    {
        undo(no);
        run(clear, {no});
    }

private:
    // Moves the goods in two steps: an issue takes accepted plus rejected out of the provisional
    // lots, then a receipt brings only the accepted part into store 1. With 190 accepted, 194
    // leave a lot of 200, 6 stay in it and 190 arrive.
    void post(int dc, double accepted)
    {
        run(zero, {dc});
        for (int i = 1; i <= Items; ++i)
            run(line, {accepted, 4, dc, double(i)});
        run(provisional, {dc});
        provisional.next();
        const qint64 provisionalId = provisional.value(0).toLongLong();
        provisional.finish();
        run(issueNo);
        const qint64 issueId = issueNo.lastInsertId().toLongLong();
        run(issue, {issueId});
        for (int i = 1; i <= Items; ++i) {
            run(lot, {provisionalId, double(i)});
            lot.next();
            const double bal = lot.value(0).toDouble();
            const QString trak = lot.value(1).toString();
            lot.finish();
            // The 4 is the rejected quantity written on the lines above; change both together.
            const double take = accepted + 4;
            const QString pair = QString("%1,%2").arg(issueId).arg(take);
            // The lot and the issue line point at each other: the lot's trace names the issue and
            // the issue line's trace names the receipt, each with the quantity. A lot with no
            // earlier issue starts its trace with this pair; otherwise the pair is added after a
            // comma.
            run(setLot, {bal - take, trak.isEmpty() ? pair : trak + ',' + pair, provisionalId, double(i)});
            run(issueLine, {issueId, double(i), i, take, QString("%1,%2").arg(provisionalId).arg(take)});
        }
        run(receiptNo);
        const qint64 receiptId = receiptNo.lastInsertId().toLongLong();
        run(receipt, {receiptId});
        for (int i = 1; i <= Items; ++i)
            run(newLot, {receiptId, double(i), i, accepted, accepted});
        // undo reaches the issue and the receipt only through these two ids, so they are stored on
        // the return note once both exist.
        run(setLinks, {issueId, receiptId, dc});
    }
    // Puts the lots back and deletes the issue and the receipt, but leaves the note's columns on
    // the header: modify overwrites them and remove clears them. Returns the return note's key.
    int undo(int no)
    {
        run(links, {no});
        links.next();
        const int dc = links.value(0).toInt();
        // This local hides the prepared statement of the same name; here provisional is the
        // receipt's id.
        const qint64 provisional = links.value(1).toLongLong(), issueId = links.value(2).toLongLong(),
                     receiptId = links.value(3).toLongLong();
        links.finish();
        run(drawnLots, {receiptId});
        drawnLots.next();
        drawnLots.finish();
        QList<QPair<double, double>> issued;
        // The issue lines tell which lots to refill and by how much, so they are collected before
        // they are deleted below.
        run(issueLines, {issueId});
        while (issueLines.next())
            issued.append({issueLines.value(0).toDouble(), issueLines.value(1).toDouble()});
        issueLines.finish();
        for (const auto& [slNo, qty] : issued) {
            run(lot, {provisional, slNo});
            lot.next();
            const double bal = lot.value(0).toDouble();
            const QString trak = lot.value(1).toString();
            lot.finish();
            // Adds the issued quantity back, 6 + 194 = 200 in the example of post, and stores the
            // lot's trace without this issue, so that the next post starts from the lot as it was.
            run(setLot, {bal + qty, traceWithoutIssue(trak, issueId), provisional, slNo});
        }
        run(dropIssueLines, {issueId});
        run(dropIssue, {issueId});
        run(dropLots, {receiptId});
        run(dropReceipt, {receiptId});
        run(zero, {dc});
        return dc;
    }

    QSqlQuery maxNo, header, clear, links, drawnLots, zero, line, issueNo, issue, lot, setLot, issueLine, issueLines, dropIssueLines,
        dropIssue, receiptNo, receipt, newLot, dropLots, dropReceipt, setLinks, provisional;
};

// Saves at 200 a line and modifies to 190. The ReturnNotes object is made anew in each repetition,
// and the changed entry is copied because it needs the key of the note just saved.
void BM_ReturnNote50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    const ReturnNoteEntry first = returnEntry(DrawnPerLine * 10), changed = returnEntry(DrawnPerLine * 10 - 10);
    rolledBackThenChecked(s, e.db, "the return note was not written", [&] {
        ReturnNotes notes(e.db);
        const DocOutcome saved = notes.save(first, true, true);
        if (!saved.ok())
            return false;
        ReturnNoteEntry m = changed;
        m.dcId = saved.key;
        return notes.save(m, false, true).ok() && notes.remove(saved.key).ok();
    });
}

void BM_ReturnNote50Lines_Direct(benchmark::State& s)
{
    Env& e = env();
    // Built before the repetitions start, so preparing its statements is not part of them.
    DirectReturn direct(e.db);
    timeSaveModifyRemove(s, e.db, "the return note was not written", direct, DrawnPerLine * 10, DrawnPerLine * 10 - 10);
}

// The credit note's benchmarks time the note only: its return note is saved in the
// same rolled-back transaction before the timing starts.
template <class Body>
void onAReturnNote(benchmark::State& s, Env& e, Body body)
{
    for (auto _ : s) {
        s.PauseTiming();
        {
            // The transaction lives in this inner block so that it ends, and takes the return note
            // with it, while the clock is still stopped.
            Tx tx(e.db);
            const DocOutcome note = ReturnNotes(e.db).save(returnEntry(DrawnPerLine * 10), true, true);
            if (!note.ok()) {
                s.SkipWithError("the return note was not written");
                break;
            }
            // What the note's screen read of the return note before the save.
            const NoteSource shown = SourceCreditNotes(e.db, productionCreditNote()).source(note.key);
            // The clock runs for body alone; saving the return note, reading it back and the
            // rollback fall in the pauses on either side.
            s.ResumeTiming();
            if (!body(note.key, shown))
                s.SkipWithError("the credit note was not written");
            s.PauseTiming();
        }
        // Pairs with the pause at the top of the loop, so each round begins with the clock
        // running.
        s.ResumeTiming();
    }
}

void BM_CreditNote50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    onAReturnNote(s, e, [&](int dc, const NoteSource& shown) {
        // One reading of the return note serves both saves. The first passes 0 as there is no
        // credit note yet, the second the key it was given, with 180 accepted instead of 190.
        SourceCreditNotes notes(e.db, productionCreditNote());
        const DocOutcome saved = notes.save(creditNote(shown, dc, 190), true, 0);
        return saved.ok() && notes.save(creditNote(shown, dc, 180), false, saved.key).ok() && notes.remove(saved.key).ok();
    });
}

void BM_CreditNote50Lines_Direct(benchmark::State& s)
{
    Env& e = env();
    DirectCredit direct(e.db);
    // The source read for the screen is not needed here: DirectCredit looks up the provisional
    // receipt itself from the return note's key.
    onAReturnNote(s, e, [&](int dc, const NoteSource&) {
        const int no = direct.save(dc, 190);
        direct.modify(no, 180);
        direct.remove(no);
        return true;
    });
}

} // namespace

BENCHMARK(BM_ReturnNote50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnNote50Lines_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreditNote50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreditNote50Lines_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
