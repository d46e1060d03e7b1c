// A sub-contract goods received note of 50 lines, each drawing its item from the open
// balances of 20 DCs outwards and from a work order's line, with its provisional lot,
// saved, modified and deleted through its domain class, beside the same SQL work done
// directly with prepared statements in one transaction. Target: the domain class
// within 2 times of the direct work.
//
// Each iteration runs inside one transaction rolled back outside the timing, so
// every iteration starts from the same balances.
#include "testsupport.h"
#include "bench/stockbench.h"

#include "subcontract/subcongrn.h"

using namespace velto;
using namespace velto::bench;

namespace {

constexpr const char* NotWritten = "the note was not written";
// The header and rewrite statements in Direct carry this count as a literal 50 in NoOfItems, so a
// change here has to be made in their SQL too.
constexpr int Items = 50;
// Each DC holds 10 of every item, so an item has 20 x 10 = 200 open in all. The quantities drawn,
// 195 and 185, must stay within that.
constexpr int Dcs = 20;

// Items BK1..BK50; DCs outwards 1..20 to sub-contractor 1 on work order "WO-1", each
// expecting 10 of every item back; the order expects 1000 of each; store 2 receives.
struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        exec(db, "INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (2, 'Receive', 1, 0)");
        exec(db, "INSERT INTO Misc (PrintHead, RedStkSC) VALUES ('ACME', 1)");
        exec(db, "INSERT INTO Supplier (SuppId, SuppName, Inactive) VALUES (1, 'Platers', 0)");
        // The DCs below refer to this order by its number as text, while its own lines refer to it
        // by POId 1. The open query in Direct matches the text 'WO-1', so the two spellings have
        // to agree.
        exec(db, "INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT, POTally, cancl, IsOpenPO) VALUES (1, 1, 'WO-1', "
                 "'01/06/2026', '2026-06-01 00:00:00', 0, 0, 0)");
        QSqlQuery item = prepared(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 2, 0)");
        // With 1000 to receive and at most 195 drawn, one order line covers the whole quantity and
        // the order still has 805 open after a save.
        QSqlQuery poLine = prepared(db, "INSERT INTO SubConPOsub (POId, SlNo, ItemId, Qty, QtyToReci, Rate, Discount) VALUES (1, ?, ?, 1000, 1000, 2, 0)");
        for (int i = 1; i <= Items; ++i) {
            run(item, {i, QString("BK%1").arg(i), QString("Back %1").arg(i)});
            run(poLine, {i, i});
        }
        QSqlQuery dc = prepared(db, "INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, PODateT, cancl, DcTally, "
                                    "CostCntrId) VALUES (?, 1, ?, '02/06/2026', '2026-06-02 09:00:00', 'WO-1', '2026-06-01 00:00:00', 0, 0, 0)");
        // Qty and BalQty start equal at 10, so nothing has been drawn from any DC when an
        // iteration begins. Each DC has exactly one row per item, which is what lets the undo find
        // a row by DC and item alone.
        QSqlQuery row = prepared(db, "INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (?, ?, ?, 10, 10)");
        for (int d = 1; d <= Dcs; ++d) {
            run(dc, {d, QString::number(d)});
            for (int i = 1; i <= Items; ++i)
                run(row, {d, i + 0.01, i});
        }
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

// Each line receives 195 (every DC's 10 but part of the last); a change 185.
SubGrnEntry entry(const char* qty)
{
    SubGrnEntry e;
    e.suppId = 1;
    e.suppName = "Platers";
    e.storeId = 2;
    e.grnDate = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    e.dcNo = "P-1";
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(9, 0));
    e.orderChosen = true;
    e.poId = 1;
    // Copied from dcDate, so it must stay below the line that sets it.
    e.refDcDate = e.dcDate;
    for (int i = 1; i <= Items; ++i)
        e.lines.append({QString("BK%1").arg(i), qty, qty, QString()});
    return e;
}

// The same work in plain SQL: the header, each line's draw over the DCs with its
// trace, the order's line with its track row, the line row, the references and
// tallies, the provisional lot; the undo from the traces, the track and the lot.
class Direct {
public:
    // Every statement is prepared once here and then only bound and run again by save, modify and
    // remove. The tables must therefore exist before a Direct is built.
    explicit Direct(QSqlDatabase db)
        : maxId(prepared(db, "SELECT COALESCE(MAX(DcId), 0) + 1 FROM DcSubConIncoming")),
          taken(prepared(db, "SELECT 1 FROM DcSubConIncoming WHERE DcNo = 'P-1' AND SuppId = 1 AND DcId <> ?")),
          header(prepared(db, "INSERT INTO DcSubConIncoming (DcId, GRNDate, SuppId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, "
                              "RefDcNo, RefDcDate, RefDcDateT, Transport, VehicleNo, TransFrom, TransTo, DcRem, DcSign, CostCntrId, "
                              "tmpStoreId, NoOfItems, RejRem, tmpStoreAddId) VALUES (?, '2026-07-01 10:00:00', 1, 'P-1', "
                              "'01/07/2026 09:00 AM', '2026-07-01 09:00:00', 'WO-1', '01/06/2026', '2026-06-01', ' ', "
                              "'01/07/2026 09:00 AM', '2026-07-01', ' ', ' ', ' ', ' ', ' ', 0, 0, 2, 50, ' ', 0)")),
          rewrite(prepared(db, "UPDATE DcSubConIncoming SET SuppId = 1, DcNo = 'P-1', NoOfItems = 50, RejRem = ' ' WHERE DcId = ?")),
          locked(prepared(db, "SELECT SCNSubConId, InvNo, TotVal, Balance, tmpStoreAddId FROM DcSubConIncoming WHERE DcId = ?")),
          drawn(prepared(db, "SELECT 1 FROM StoreAddSub WHERE Id = ? AND ABS(BalQty - Qty) > 0.0005")),
          item(prepared(db, "SELECT ItemId FROM Item WHERE ItemCode = ?")),
          open(prepared(db, "SELECT s.rowid, s.DcId, s.BalQty FROM DcSubConOutgoingSub s JOIN DcSubConOutgoing d ON d.DcId = s.DcId "
                            "WHERE s.ItemId = ? AND s.BalQty > 0.0005 AND d.SuppId = 1 AND COALESCE(d.cancl, 0) = 0 "
                            "AND TRIM(d.PONo) = 'WO-1' ORDER BY s.DcId, s.SlNo")),
          setBal(prepared(db, "UPDATE DcSubConOutgoingSub SET BalQty = ? WHERE rowid = ?")),
          dcNo(prepared(db, "SELECT DcNo FROM DcSubConOutgoing WHERE DcId = ?")),
          poLines(prepared(db, "SELECT SlNo, QtyToReci FROM SubConPOsub WHERE POId = 1 AND ItemId = ? AND QtyToReci > 0 ORDER BY SlNo")),
          setPo(prepared(db, "UPDATE SubConPOsub SET QtyToReci = ? WHERE POId = 1 AND SlNo = ?")),
          track(prepared(db, "INSERT INTO SubconPOTrack (DCId, POId, SlNo, ItemId, QtyReduced) VALUES (?, 1, ?, ?, ?)")),
          line(prepared(db, "INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, DNQty, Qty, RejQty, RewQty, DcRowRem, RejRowRem, "
                            "UpdateTrack) VALUES (?, ?, ?, ?, ?, 0, 0, ' ', ' ', ?)")),
          ref(prepared(db, "UPDATE DcSubConIncoming SET RefDcNo = ?, CostCntrId = 0 WHERE DcId = ?")),
          tally(prepared(db, "UPDATE DcSubConOutgoing SET DcTally = 1 WHERE COALESCE(DcTally, 0) = 0 AND EXISTS (SELECT 1 FROM "
                             "DcSubConOutgoingSub r WHERE r.DcId = DcSubConOutgoing.DcId) AND NOT EXISTS (SELECT 1 FROM "
                             "DcSubConOutgoingSub r WHERE r.DcId = DcSubConOutgoing.DcId AND r.BalQty > 0.0005)")),
          poOpen(prepared(db, "SELECT 1 FROM SubConPOsub WHERE POId = 1 AND QtyToReci > 0.0005")),
          counter(prepared(db, "INSERT INTO AutoCITS (TopicTS) VALUES (3)")),
          lotHeader(prepared(db, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) VALUES (?, "
                                 "'2026-07-01 10:00:00', 3, 0, 2, 'Platers', ' ')")),
          lot(prepared(db, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, ?, ?, 2)")),
          link(prepared(db, "UPDATE DcSubConIncoming SET tmpStoreAddId = ? WHERE DcId = ?")),
          stored(prepared(db, "SELECT ItemId, UpdateTrack FROM DcSubConIncomingSub WHERE DcId = ? ORDER BY SlNo")),
          giveRow(prepared(db, "SELECT rowid, BalQty FROM DcSubConOutgoingSub WHERE DcId = ? AND ItemId = ? ORDER BY SlNo LIMIT 1")),
          reopen(prepared(db, "UPDATE DcSubConOutgoing SET DcTally = 0 WHERE DcId = ?")),
          tracked(prepared(db, "SELECT SlNo, QtyReduced FROM SubconPOTrack WHERE DCId = ?")),
          givePo(prepared(db, "UPDATE SubConPOsub SET QtyToReci = QtyToReci + ? WHERE POId = 1 AND SlNo = ?")),
          dropTrack(prepared(db, "DELETE FROM SubconPOTrack WHERE DCId = ?")),
          dropLots(prepared(db, "DELETE FROM StoreAddSub WHERE Id = ?")),
          dropLot(prepared(db, "DELETE FROM StoreAdd WHERE Id = ?")),
          dropLines(prepared(db, "DELETE FROM DcSubConIncomingSub WHERE DcId = ?")),
          dropHeader(prepared(db, "DELETE FROM DcSubConIncoming WHERE DcId = ?"))
    {
    }

    // The new key is the highest DcId plus one, or 1 when the table is empty. The header goes in
    // before post because post ends by updating that row with the DC numbers and the lot's id.
    int save(double qty)
    {
        const int id = firstValue(maxId).toInt();
        check(id);
        run(header, {id});
        post(id, qty);
        return id;
    }
    // The undo has to come before the new post. After a save of 195 only 5 of each item is still
    // open, so a draw of 185 needs the first 195 given back. The header row stays and is rewritten
    // in place.
    void modify(int id, double qty)
    {
        check(id);
        undo(id);
        run(rewrite, {id});
        post(id, qty);
    }
    // The header is deleted last because undo reads the provisional lot's id from it.
    void remove(int id)
    {
        check(id);
        undo(id);
        run(dropHeader, {id});
    }

private:
    // Runs the reads that come before a write; no branch depends on what taken and drawn return.
    // For a new note there is no header row yet, so lotId stays 0 and drawn is run for Id 0. Each
    // query is finished after its row is read, which releases its cursor before the statement is
    // used again.
    void check(int id)
    {
        run(taken, {id});
        taken.next();
        taken.finish();
        run(locked, {id});
        qint64 lotId = 0;
        if (locked.next())
            lotId = locked.value(4).toLongLong();
        locked.finish();
        run(drawn, {lotId});
        drawn.next();
        drawn.finish();
    }

    int idOf(const QString& code)
    {
        const int id = firstValue(item, {code}).toInt();
        return id;
    }

    // Draws every item from the DCs, oldest DcId first, and from the order, then writes the
    // references, tallies and provisional lot. What it stores, the trace on each line, the track
    // rows and the lot's id on the header, is all that undo has to work from.
    void post(int id, double qty)
    {
        // Distinct DC numbers in the order first drawn. Every item draws on the same DCs, so the
        // list is filled by the first item and does not grow after it.
        QStringList numbers;
        for (int i = 1; i <= Items; ++i) {
            const int itemId = idOf(QString("BK%1").arg(i));
            struct Row { qint64 rowid; qint64 dc; double bal; };
            QList<Row> rows;
            // The rows are copied out and the query finished before any balance is written,
            // because setBal changes the same BalQty column this query filters on.
            run(open, {itemId});
            while (open.next())
                rows.append({open.value(0).toLongLong(), open.value(1).toLongLong(), open.value(2).toDouble()});
            open.finish();
            double rest = qty;
            QStringList trace;
            for (const Row& r : rows) {
                if (rest <= 0)
                    break;
                // For 195, DCs 1 to 19 give 10 each (190) and DC 20 gives the last 5, keeping 5.
                // For 185, DCs 1 to 18 give 180, DC 19 gives 5 and DC 20 is not touched.
                const double take = std::min(rest, r.bal);
                // Writes the new balance outright and not as a subtraction, so r.bal must still be
                // the stored value. It is, as each row appears once in the list.
                run(setBal, {r.bal - take, r.rowid});
                // The trace alternates DC id and quantity, so 195 gives "1,10,2,10," and so on to
                // "20,5". The undo reads the pairs back in this form.
                trace << QString::number(r.dc) << QString::number(take);
                const QString no = firstValue(dcNo, {r.dc}).toString();
                if (!numbers.contains(no))
                    numbers << no;
                rest -= take;
            }
            const QList<QPair<int, double>> po = pairsOf<double>(poLines, {itemId});
            // The order is reduced by the full quantity again, independently of the DC draws, so
            // the remainder starts afresh.
            rest = qty;
            // Here open is the quantity still to receive on an order line and hides the query
            // member of the same name. One line of 1000 takes all 195 and is left at 805.
            for (const auto& [sl, open] : po) {
                const double take = std::min(rest, open);
                run(setPo, {open - take, sl});
                // The track row records how much this note took from the order line, so that undo
                // can add back exactly that amount.
                run(track, {id, sl, itemId, QString::number(take, 'f', 3)});
                rest -= take;
                if (rest <= 0)
                    break;
            }
            run(line, {id, i, itemId, qty, qty, trace.join(',')});
        }
        // The numbers 1 to 20 joined by commas take 50 characters, well inside the cut at 200.
        run(ref, {numbers.join(',').left(200), id});
        // Runs after all the items, since a DC is closed only when none of its 50 rows has more
        // than 0.0005 left. After 195, DCs 1 to 19 are closed and DC 20 stays open with 5 of each
        // item.
        run(tally);
        run(poOpen);
        poOpen.next();
        poOpen.finish();
        // The counter row's generated key becomes the id of the lot header and of its lines, so it
        // is read straight after the insert.
        run(counter);
        const qint64 lotId = counter.lastInsertId().toLongLong();
        run(lotHeader, {lotId});
        // Without this link, undo could not find the lot to delete.
        run(link, {lotId, id});
        for (int i = 1; i <= Items; ++i)
            run(lot, {lotId, i, idOf(QString("BK%1").arg(i)), qty, qty});
    }

    // Reverses a post from its stored records: DC balances from the traces, the order from the
    // track rows, the lot from the header's link. It leaves the header row itself, which modify
    // rewrites and remove deletes.
    void undo(int id)
    {
        const QList<QPair<int, QString>> lines = pairsOf<QString>(stored, {id});
        for (const auto& [itemId, trace] : lines) {
            // The itemId = itemId capture makes a plain variable of the structured binding, which
            // C++17 does not allow a lambda to capture directly.
            eachDraw(trace, [&, itemId = itemId](const QString& dc, const QString& qty) {
                run(giveRow, {dc.toLongLong(), itemId});
                giveRow.next();
                const qint64 rowid = giveRow.value(0).toLongLong();
                const double bal = giveRow.value(1).toDouble();
                giveRow.finish();
                // DC 1 goes from 0 back to 10, and DC 20 from 5 back to 10.
                run(setBal, {bal + qty.toDouble(), rowid});
                // Reopens the DC on every draw, whether or not it was closed; a DC that has been
                // given stock back cannot stay tallied.
                run(reopen, {dc.toLongLong()});
            });
        }
        // Brings the order line from 805 back to 1000. The track rows are dropped afterwards, or a
        // later undo of the same note would add them a second time.
        const QList<QPair<int, double>> back = pairsOf<double>(tracked, {id});
        for (const auto& [sl, q] : back)
            run(givePo, {q, sl});
        run(dropTrack, {id});
        run(locked, {id});
        qint64 lotId = 0;
        if (locked.next())
            lotId = locked.value(4).toLongLong();
        locked.finish();
        run(dropLots, {lotId});
        run(dropLot, {lotId});
        run(dropLines, {id});
    }

    // Members are initialised in this order, whatever the order in the constructor's list, so keep
    // the two the same when adding a statement.
    QSqlQuery maxId, taken, header, rewrite, locked, drawn, item, open, setBal, dcNo, poLines, setPo, track, line, ref, tally, poOpen,
        counter, lotHeader, lot, link, stored, giveRow, reopen, tracked, givePo, dropTrack, dropLots, dropLot, dropLines, dropHeader;
};

// The entries are built outside the lambda and so are not part of the repeated work, while the
// SubConGrns object is made anew in each run. Modify and remove use the key returned by the save,
// and any failed step returns false.
void BM_SubConGrn50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    const SubGrnEntry first = entry("195"), changed = entry("185");
    rolledBackThenChecked(s, e.db, NotWritten, [&] {
        SubConGrns grns(e.db);
        const DocOutcome saved = grns.save(first, true);
        if (!saved.ok()) {
            qWarning("%s", qPrintable(saved.text));
            return false;
        }
        return grns.save(changed, false, saved.key).ok() && grns.remove(saved.key).ok();
    });
}

void BM_SubConGrn50Lines_Direct(benchmark::State& s)
{
    Env& e = env();
    Direct direct(e.db);
    // The quantities must match the "195" and "185" of the domain benchmark, or the two would not
    // do the same work.
    timeSaveModifyRemove(s, e.db, NotWritten, direct, 195, 185);
}

} // namespace

BENCHMARK(BM_SubConGrn50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubConGrn50Lines_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
