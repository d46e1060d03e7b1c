// Goods received: a 50-line goods received note against an order and its store
// credit note, each saved, modified and deleted, beside the same statements run
// directly in one transaction each.
// Target: the document machinery stays within 2 times the direct statements.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "purchase/grn.h"
#include "purchase/purchscn.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;

namespace {

constexpr int Lines = 50;

// Prepares the SQL anew on every call, so the hand-written side pays for parsing each statement. A
// failure ends the program, since timings after a failed statement would mean nothing. Running the
// next statement on the same query discards the current result, so callers must read or copy their
// rows first.
void run(QSqlQuery& q, const QString& sql, const QVariantList& params = {})
{
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        qFatal("%s", qPrintable(sql));
}

struct Env : bench::BenchDb {
    Env()
    {
        QSqlQuery q(db);
        Tx tx(db);
        run(q, "INSERT INTO Vendor (VendorCode, VendorName) VALUES (1, 'Steel Mart')");
        run(q, "INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'RECEIVING', 1, 1), (2, 'MAIN', 1, 1)");
        run(q, "INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, POTally, cancl, IsOpenPO, ReTrkRej) "
               "VALUES (1, 'P1', '10/06/2026', '2026-06-10 00:00:00', 1, 0, 0, 0, 1)");
        // Only the first 50 items are ever received; the others just give the item table some
        // size.
        for (int i = 1; i <= 2000; ++i)
            run(q, "INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, UnitConvert, Rate, Hide) "
                   "VALUES (?, ?, ?, 1, 'Nos', 2, 10, 0)",
                {i, QStringLiteral("P-%1").arg(i), QStringLiteral("Part %1").arg(i)});
        // Each item on two order lines, 1000 open on each.
        for (int i = 1; i <= Lines; ++i)
            for (int k = 0; k < 2; ++k)
                run(q, "INSERT INTO PurchPOsub (POId, SlNo, ItemId, CategoryCode, Qty, QtyToReci, Rate, Discount) "
                       "VALUES (1, ?, ?, 1, 1000, 1000, 12.5, 4)",
                    {i * 2 - 1 + k, i});
        bench::commitSetUp(tx);
    }

    // The draw is the same for each line. With 1000 open on every order line, the 30 or 40
    // received here never needs an item's second line.
    static GrnData grn(int qty)
    {
        GrnData d;
        d.grnDate = QDateTime(QDate(2026, 6, 20), QTime(10, 0));
        d.vendorCode = 1;
        d.vendorName = QStringLiteral("Steel Mart");
        d.storeId = 1;
        d.dcNo = QStringLiteral("DC-1");
        d.dcDate = QDate(2026, 6, 19);
        d.poNo = QStringLiteral("P1");
        d.poDate = QDate(2026, 6, 10);
        for (int i = 1; i <= Lines; ++i)
            d.lines.append({double(i), QStringLiteral("P-%1").arg(i), Decimal(qty), Decimal(qty), Decimal()});
        return d;
    }

    // The note on the GRN as its screen shows it: Steel Mart's, received qty of part i on line i.
    static ScnData scn(int grnId, int received, int accepted, int rejected)
    {
        // Accepted and rejected should add up to the received quantity, as in 35 + 5 = 40. The
        // stock quantity is the accepted one times 2, the UnitConvert given to the items in the
        // set-up, so 35 accepted become 70 in stock.
        ScnData d;
        d.grnId = grnId;
        d.date = QDateTime(QDate(2026, 6, 21), QTime());
        d.destStoreId = 2;
        d.prepBy = QStringLiteral("Stores");
        d.vendorCode = 1;
        for (int i = 1; i <= Lines; ++i)
            d.lines.append({double(i), QString(), Decimal(accepted), Decimal(rejected), QString(), Decimal(accepted * 2), i,
                            Decimal(received)});
        return d;
    }
};

Env& env() { return bench::SharedEnv<Env>::get(); }

// Does not leave the caller: the rest of the cycle still runs, and the benchmark loop ends when it
// next checks its state.
void fail(benchmark::State& s, const DocOutcome& o)
{
    if (!o.ok())
        s.SkipWithError(qPrintable(o.text));
}

void BM_GrnAndScnCycle50_Ours(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        // The cycle is nested: the credit note is made on the goods received note and deleted
        // before it. Each step uses the key returned by the save, and at the end the order is open
        // as before.
        GrnWrite save(Env::grn(30));
        const DocOutcome g = saveDocument(e.db, save, true, 0);
        fail(s, g);
        GrnWrite modify(Env::grn(40));
        fail(s, saveDocument(e.db, modify, false, g.key));
        const DocOutcome n = saveScn(e.db, Env::scn(g.key, 40, 35, 5), true, 0);
        fail(s, n);
        fail(s, saveScn(e.db, Env::scn(g.key, 40, 30, 10), false, n.key));
        fail(s, deleteScn(e.db, n.key));
        // The delete is given blank data, so the note to remove is named by g.key alone.
        GrnWrite del(GrnData{});
        fail(s, deleteDocument(e.db, del, g.key));
    }
}

// ---- the same statements by hand ---------------------------------------------------------------

struct Direct {
    // A single query object serves all the statements, so a result lasts only until the next run.
    // That is why the methods copy values and row lists before they write.
    QSqlQuery q;
    explicit Direct(QSqlDatabase db) : q(db) {}

    qint64 counter(const char* table, const char* topic, int kind)
    {
        // Table and column names cannot be bound as parameters, so they are set into the text;
        // only the kind is bound. The id of the new row is the number drawn, and it must be read
        // before another insert on the connection.
        run(q, QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(table), QLatin1String(topic)), {kind});
        return q.lastInsertId().toLongLong();
    }
    // The GRN's order draw, one line of each item, and its provisional lots.
    void postGrn(int id, int qty)
    {
        for (int i = 1; i <= Lines; ++i) {
            run(q, "UPDATE PurchPOsub SET QtyToReci = QtyToReci - ? WHERE POId = 1 AND SlNo = ?", {qty, i * 2 - 1});
            run(q, "INSERT INTO PurchPOTrack (PurchId, POId, SlNo, ItemId, QtyReduced) VALUES (?, 1, ?, ?, ?)", {id, i * 2 - 1, i, qty});
        }
        const qint64 r = counter("AutoCITS", "TopicTS", 2);
        run(q, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) VALUES (?, '2026-06-20 10:00:00', 2, 0, 1, "
               "'Steel Mart', ' ')",
            {r});
        // The receipt's id is kept on the Purchase row, where undoGrn, postScn and undoScn look it
        // up. This is an update, so the row must have been inserted already.
        run(q, "UPDATE Purchase SET tmpStoreAddId = ? WHERE PurchId = ?", {r, id});
        for (int i = 1; i <= Lines; ++i)
            run(q, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, ?, ?, 12)", {r, i, i, qty, qty});
    }
    // Takes back the order draw, the provisional receipt and the note's lines, but leaves the
    // Purchase row to the caller. After it a modify has to write the lines again with grnLines. It
    // must not run while a credit note still draws on these lots, because it deletes them.
    void undoGrn(int id)
    {
        undoDraw(id);
        run(q, "SELECT tmpStoreAddId FROM Purchase WHERE PurchId = ?", {id});
        // Read at once, as the next run reuses the query. With no such row the id is 0, and the
        // deletes then look for receipt 0.
        const qint64 r = q.next() ? q.value(0).toLongLong() : 0;
        run(q, "DELETE FROM StoreAddSub WHERE Id = ?", {r});
        run(q, "DELETE FROM StoreAdd WHERE Id = ?", {r});
        run(q, "DELETE FROM PurchaseSub WHERE PurchId = ?", {id});
    }
    void grnLines(int id, int qty)
    {
        for (int i = 1; i <= Lines; ++i)
            run(q, "INSERT INTO PurchaseSub (PurchId, SlNo, CategoryCode, ItemId, Qty, tmpStkQty, DNQty, RejQty, RewQty, RejRowRem) "
                   "VALUES (?, ?, 1, ?, ?, ?, ?, 0, 0, ' ')",
                {id, i, i, qty, qty, qty});
    }
    // Issues the whole received quantity from the provisional lots in store 1 and receives the
    // accepted part, in stock units, into store 2. The caller must already have written scn to the
    // Purchase row, because the new issue and receipt are linked by that number.
    void postScn(int id, int scn, int accepted, int rejected)
    {
        run(q, "SELECT tmpStoreAddId FROM Purchase WHERE PurchId = ?", {id});
        const qint64 lot = q.next() ? q.value(0).toLongLong() : 0;
        const qint64 iss = counter("AutoCITI", "TopicTI", 10);
        run(q, "INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) VALUES (?, '2026-06-21 00:00:00', 10, 0, 1, "
               "'Stores', ' ')",
            {iss});
        const qint64 rec = counter("AutoCITS", "TopicTS", 10);
        run(q, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) VALUES (?, '2026-06-21 00:00:00', 10, 0, 2, "
               "'Stores', ' ')",
            {rec});
        run(q, "UPDATE Purchase SET StoreIssId = ?, StoreAddId = ? WHERE SCNPurchId = ?", {iss, rec, scn});
        // Rejected pieces leave the provisional store as well: with 35 accepted and 5 rejected, 40
        // go out and the lot falls to 0.
        const int both = accepted + rejected;
        for (int i = 1; i <= Lines; ++i) {
            run(q, "UPDATE PurchaseSub SET AccpQty = ?, RejQty = ?, RejRowRem = ' ', StkQty = ?, QtyConv = ? WHERE PurchId = ? AND SlNo = ?",
                {accepted, rejected, accepted * 2, accepted * 2, id, i});
            run(q, "SELECT BalQty, Trak FROM StoreAddSub WHERE Id = ? AND ItemId = ?", {lot, i});
            q.next();
            // The balance has to be fetched before the update, which runs on the same query.
            const double bal = q.value(0).toDouble();
            // The lot's trace is written whole, not extended, since this issue is the only one
            // drawn on it. The lot names the issue and the issue line names the lot, both with the
            // same quantity.
            run(q, "UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND ItemId = ?",
                {bal - both, QStringLiteral("%1,%2").arg(iss).arg(both), lot, i});
            run(q, "INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)",
                {iss, i, i, both, QStringLiteral("%1,%2").arg(lot).arg(both)});
            run(q, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, ?, ?, 10)",
                {rec, i, i, accepted * 2, accepted * 2});
        }
        // Re-tracked with the accepted quantities.
        undoDraw(id);
        // The order was drawn with 40 when the goods came in. After undoDraw the line is back at
        // 1000, and drawing the 35 accepted leaves 965 open, so the rejected 5 can still be
        // delivered.
        for (int i = 1; i <= Lines; ++i) {
            run(q, "UPDATE PurchPOsub SET QtyToReci = QtyToReci - ? WHERE POId = 1 AND SlNo = ?", {accepted, i * 2 - 1});
            run(q, "INSERT INTO PurchPOTrack (PurchId, POId, SlNo, ItemId, QtyReduced) VALUES (?, 1, ?, ?, ?)", {id, i * 2 - 1, i, accepted});
        }
    }
    void undoDraw(int id)
    {
        run(q, "SELECT SlNo, QtyReduced FROM PurchPOTrack WHERE PurchId = ?", {id});
        // The rows are copied because the updates reuse the query that is being read.
        QList<QPair<int, double>> rows;
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toDouble()});
        for (const auto& [sl, qty] : rows)
            run(q, "UPDATE PurchPOsub SET QtyToReci = QtyToReci + ? WHERE POId = 1 AND SlNo = ?", {qty, sl});
        // With the log gone, a second call finds nothing to give back, so a draw cannot be
        // returned twice.
        run(q, "DELETE FROM PurchPOTrack WHERE PurchId = ?", {id});
    }
    // Undoes only the store side and the line quantities. The order draw stays: when the note is
    // modified, postScn draws it again itself, and when it is deleted, the caller does so.
    void undoScn(int id, int scn)
    {
        run(q, "SELECT StoreIssId, StoreAddId, tmpStoreAddId FROM Purchase WHERE SCNPurchId = ?", {scn});
        q.next();
        // The three ids are taken together, since the first delete below ends this result.
        const qint64 iss = q.value(0).toLongLong(), rec = q.value(1).toLongLong(), lot = q.value(2).toLongLong();
        run(q, "DELETE FROM StoreAddSub WHERE Id = ?", {rec});
        run(q, "DELETE FROM StoreAdd WHERE Id = ?", {rec});
        run(q, "SELECT ItemId, IssQty FROM StoreIssSub WHERE Id = ?", {iss});
        QList<QPair<int, double>> rows;
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(1).toDouble()});
        // Puts the issued quantity back into the provisional lot. The trace can simply become
        // NULL, as postScn wrote no other issue into it.
        for (const auto& [item, qty] : rows)
            run(q, "UPDATE StoreAddSub SET BalQty = BalQty + ?, Trak = NULL WHERE Id = ? AND ItemId = ?", {qty, lot, item});
        run(q, "DELETE FROM StoreIssSub WHERE Id = ?", {iss});
        run(q, "DELETE FROM StoreIss WHERE Id = ?", {iss});
        run(q, "UPDATE PurchaseSub SET AccpQty = 0, RejQty = 0, RejRowRem = ' ', StkQty = 0 WHERE PurchId = ?", {id});
    }
};

void BM_GrnAndScnCycle50_Direct(benchmark::State& s)
{
    Env& e = env();
    Direct d(e.db);
    QSqlQuery& q = d.q;
    for (auto _ : s) {
        // GRN saved.
        q.exec("BEGIN IMMEDIATE");
        // The number is read after the write lock is taken, so it cannot be given out twice. On an
        // empty table it is 1, and since the cycle deletes its own row, the next cycle gets the
        // same number again.
        run(q, "SELECT COALESCE(MAX(PurchId), 0) + 1 FROM Purchase");
        const int id = q.next() ? q.value(0).toInt() : 1;
        run(q, "INSERT INTO Purchase (PurchId, GRNDate, VendorCode, DcNo, dcDateT, PONo, PODate, PODateT, NoOfItems, tmpStoreId, "
               "SCNPurchId) VALUES (?, '2026-06-20 10:00:00', 1, 'DC-1', '2026-06-19 00:00:00', 'P1', '10/06/2026', "
               "'2026-06-10 00:00:00', ?, 1, 0)",
            {id, Lines});
        d.grnLines(id, 30);
        d.postGrn(id, 30);
        q.exec("COMMIT");
        // GRN modified.
        q.exec("BEGIN IMMEDIATE");
        run(q, "UPDATE Purchase SET recdate = '2026-06-20 11:00:00' WHERE PurchId = ?", {id});
        // undoGrn removed the lines along with the draw and the lots, so they are written again
        // with 40 before the new posting. The header row stays.
        d.undoGrn(id);
        d.grnLines(id, 40);
        d.postGrn(id, 40);
        q.exec("COMMIT");
        // Note saved.
        q.exec("BEGIN IMMEDIATE");
        run(q, "SELECT COALESCE(MAX(SCNPurchId), 0) + 1 FROM Purchase");
        const int scn = q.next() ? q.value(0).toInt() : 1;
        // The note has no table of its own but lives in columns of the Purchase row. SCNPurchId
        // has to be set before postScn, which finds the row by it.
        run(q, "UPDATE Purchase SET SCNPurchId = ?, SCNPurchDate = '2026-06-21 00:00:00', PrepBy = 'Stores', RemAny = ' ', StoreId = 2 "
               "WHERE PurchId = ?",
            {scn, id});
        d.postScn(id, scn, 35, 5);
        q.exec("COMMIT");
        // Note modified.
        q.exec("BEGIN IMMEDIATE");
        // The old posting must go first: the provisional lot stands at 0, and a second issue of 40
        // would take it to minus 40.
        d.undoScn(id, scn);
        d.postScn(id, scn, 30, 10);
        q.exec("COMMIT");
        // Note deleted (the order drawn again with the received quantities).
        q.exec("BEGIN IMMEDIATE");
        // The order was last drawn with the 30 accepted. These go back and the 40 received are
        // drawn, which leaves 960 open, as it was before the note existed.
        d.undoDraw(id);
        for (int i = 1; i <= Lines; ++i) {
            run(q, "UPDATE PurchPOsub SET QtyToReci = QtyToReci - 40 WHERE POId = 1 AND SlNo = ?", {i * 2 - 1});
            run(q, "INSERT INTO PurchPOTrack (PurchId, POId, SlNo, ItemId, QtyReduced) VALUES (?, 1, ?, ?, 40)", {id, i * 2 - 1, i});
        }
        // Must come before the update below sets SCNPurchId to 0, because undoScn finds the issue
        // and the receipt by that number.
        d.undoScn(id, scn);
        run(q, "UPDATE Purchase SET SCNPurchId = 0, PrepBy = ' ', RemAny = ' ', StoreId = 0 WHERE SCNPurchId = ?", {scn});
        q.exec("COMMIT");
        // GRN deleted.
        q.exec("BEGIN IMMEDIATE");
        // By now the lots hold their full 40 again and no issue refers to them, so they can be
        // deleted. Returning the 40 puts the order line back to 1000 for the next iteration.
        d.undoGrn(id);
        run(q, "DELETE FROM Purchase WHERE PurchId = ?", {id});
        q.exec("COMMIT");
    }
}

} // namespace

BENCHMARK(BM_GrnAndScnCycle50_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrnAndScnCycle50_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return velto::bench::runBenchmarks(argc, argv); }
