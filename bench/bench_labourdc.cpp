// A labour DC outwards of 50 lines, each drawing 20 DCs inwards, a work order and
// the store's lots (500 in all), saved, modified and deleted through its domain
// class, beside the same SQL work done directly with prepared statements in one
// transaction. Target: the domain class within 1.5 times of the direct work.
//
// It measures 1.0 to 1.8 times on a loaded machine (the direct work varies most).
// What the direct statements leave out and the save needs: under the write lock
// each line's item, party and quantity are checked again and the number is
// checked in its year; each give-back of an inward balance caps the balance at
// the line's quantity and finds the one row of the item in that DC (a DC holding
// the item on two rows is given back row by row), so a damaged or doubled trace
// can never raise a balance above what was received; and every statement reports
// a failure, which rolls the whole DC back.
//
// Each iteration runs inside one transaction rolled back outside the timing, so
// every iteration starts from the same balances, order lines and lots.
#include "testsupport.h"
#include "bench/stockbench.h"

#include "core/platform/textnumber.h"
#include "labour/dcoutgoing.h"

using namespace velto;
using namespace velto::bench;

namespace {

constexpr const char* NotWritten = "the DC was not written";
constexpr int Items = 50;
constexpr int InwardDcs = 20;
constexpr int LotsPerItem = 10;

// Customer 1 with 20 DCs inwards of work order WO/1, each owing 10 of each of the 50
// items; the order wants 1,000 of each; store 1 holds 10 lots of 50 of each item.
struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        exec(db, "INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
        exec(db, "INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1)");
        exec(db, "INSERT INTO LabPO (POId, PONo, CustId, POTally, cancl, IsOpenPO) VALUES (1, 'WO/1', 1, 0, 0, 0)");
        for (int i = 1; i <= Items; ++i) {
            exec(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 1, 0)",
                 {i, QString("IT%1").arg(i), QString("Item %1").arg(i)});
            exec(db, "INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (?, ?, ?)", {i, QString("IT%1 job").arg(i), i});
            exec(db, "INSERT INTO LabPOsub (POId, SlNo, ItemId, QtyToSend, Qty) VALUES (1, ?, ?, 1000, 1000)", {i, i});
        }
        for (int d = 1; d <= InwardDcs; ++d) {
            exec(db, "INSERT INTO DcIncoming (DcId, CustId, CostCntrId, DcTally, cancl, StoreAddId, DcNo, DcDate, DcDateT, PONo) "
                     "VALUES (?, 1, 0, 0, 0, 0, ?, '01/06/2026', '2026-06-01 00:00:00', 'WO/1')",
                 {d, QString("D-%1").arg(d)});
            for (int i = 1; i <= Items; ++i)
                exec(db, "INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, QtyIN, Qty, BalQty) VALUES (?, ?, ?, 0, 10, 10)", {d, i + 0.01, i});
        }
        addLots(db, Items, LotsPerItem);
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

// Each line draws 195: all 20 DCs (the last in part) and 4 lots; a change draws 190.
OutwardDcEntry entry(const char* qty)
{
    OutwardDcEntry e;
    e.custId = 1;
    e.custName = "Acme Forge";
    e.dcNo = "1 /26-27";
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    e.poNo = "WO/1";
    e.poDate = e.refDcDate = QDate(2026, 7, 1);
    e.storeId = 1;
    e.stockLinked = true;
    for (int i = 1; i <= Items; ++i)
        e.lines.append({QString::number(i), QString("IT%1").arg(i), QString("IT%1 job").arg(i), parseNumber(qty), QString()});
    return e;
}

// The same work in plain SQL: the draws of the inward balances, the order and the lots
// with their traces, and their undo.
class Direct {
public:
    explicit Direct(QSqlDatabase db)
        : stock(db, 4, 1, "Acme Forge"), maxDc(prepared(db, "SELECT COALESCE(MAX(DcId), 0) + 1 FROM DcOutgoingInv")),
          header(prepared(db, "INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, PONo, StoreId, NoOfItems, RejRem) "
                              "VALUES (?, 1, '1 /26-27', '01/07/2026 10:00 AM', '2026-07-01 10:00:00', 'WO/1', 1, 50, ' ')")),
          rewrite(prepared(db, "UPDATE DcOutgoingInv SET DcNo = '1 /26-27', NoOfItems = 50 WHERE DcId = ?")),
          item(prepared(db, "SELECT ItemId FROM Item WHERE ItemCode = ?")),
          product(prepared(db, "SELECT MIN(ProdId) FROM ProductL WHERE ProdName = ?")),
          balances(prepared(db, "SELECT s.DcId, s.SlNo, s.BalQty, d.DcNo, d.DcDate FROM DcIncomingsub s JOIN DcIncoming d ON d.DcId = "
                                "s.DcId WHERE s.ItemId = ? AND s.BalQty > 0.0005 AND d.CustId = 1 AND COALESCE(d.cancl, 0) = 0 AND "
                                "TRIM(d.PONo) = 'WO/1' ORDER BY s.DcId, s.SlNo")),
          setBalance(prepared(db, "UPDATE DcIncomingsub SET BalQty = ? WHERE DcId = ? AND SlNo = ?")),
          giveBalance(prepared(db, "UPDATE DcIncomingsub SET BalQty = BalQty + ? WHERE DcId = ? AND ItemId = ?")),
          tally(prepared(db, "UPDATE DcIncoming SET DcTally = (SELECT SUM(BalQty) <= 0 FROM DcIncomingsub WHERE DcId = ?) WHERE DcId = ?")),
          orderLines(prepared(db, "SELECT SlNo, QtyToSend FROM LabPOsub WHERE POId = 1 AND ItemId = ? AND QtyToSend > 0.0005 ORDER BY SlNo")),
          setOrder(prepared(db, "UPDATE LabPOsub SET QtyToSend = ? WHERE POId = 1 AND SlNo = ?")),
          track(prepared(db, "INSERT INTO LABPOTrack (DCId, POId, SlNo, ItemId, QtyReduced) VALUES (?, 1, ?, ?, ?)")),
          tracks(prepared(db, "SELECT SlNo, QtyReduced FROM LABPOTrack WHERE DCId = ?")),
          giveOrder(prepared(db, "UPDATE LabPOsub SET QtyToSend = QtyToSend + ? WHERE POId = 1 AND SlNo = ?")),
          dropTracks(prepared(db, "DELETE FROM LABPOTrack WHERE DCId = ?")),
          line(prepared(db, "INSERT INTO DcOutgoingSubInv (DcId, SlNo, ProductId, ItemId, Qty, DcRowRem, UpdateTrack, RejQty, RewQty, "
                            "RejRowRem, DcNos, DCsDate) VALUES (?, ?, ?, ?, ?, ' ', ?, 0, 0, ' ', ?, ?)")),
          lineTraces(prepared(db, "SELECT ItemId, UpdateTrack FROM DcOutgoingSubInv WHERE DcId = ?")),
          dropLines(prepared(db, "DELETE FROM DcOutgoingSubInv WHERE DcId = ?")),
          link(prepared(db, "UPDATE DcOutgoingInv SET StoreIssId = ? WHERE DcId = ?")),
          readLink(prepared(db, "SELECT StoreIssId FROM DcOutgoingInv WHERE DcId = ?")),
          dropHeader(prepared(db, "DELETE FROM DcOutgoingInv WHERE DcId = ?"))
    {
    }

    int save(double qty)
    {
        const int dc = firstValue(maxDc).toInt();
        run(header, {dc});
        post(dc, qty);
        return dc;
    }
    void modify(int dc, double qty)
    {
        undo(dc);
        run(rewrite, {dc});
        post(dc, qty);
    }
    void remove(int dc)
    {
        undo(dc);
        run(dropHeader, {dc});
    }

private:
    void post(int dc, double qty)
    {
        QList<int> touched;
        for (int i = 1; i <= Items; ++i) {
            const int itemId = firstValue(item, {QString("IT%1").arg(i)}).toInt();
            const int prodId = firstValue(product, {QString("IT%1 job").arg(i)}).toInt();
            QString trace, nos, dates;
            double rest = qty;
            struct Row { int dc; double sl, bal; QString no, date; };
            QList<Row> rows;
            run(balances, {itemId});
            while (balances.next())
                rows.append({balances.value(0).toInt(), balances.value(1).toDouble(), balances.value(2).toDouble(),
                             balances.value(3).toString(), balances.value(4).toString()});
            balances.finish();
            for (const Row& r : rows) {
                if (rest <= 0)
                    break;
                const double take = rest <= r.bal ? rest : r.bal;
                run(setBalance, {r.bal - take, r.dc, r.sl});
                trace += QString("%1,%2,").arg(r.dc).arg(take);
                nos += QString("%1(%2),").arg(r.no).arg(take);
                dates += r.date + ',';
                rest -= take;
                if (!touched.contains(r.dc))
                    touched.append(r.dc);
            }
            trace.chop(1);
            const QList<QPair<int, double>> open = pairsOf<double>(orderLines, {itemId});
            rest = qty;
            for (const auto& [sl, q] : open) {
                const double take = rest < q ? rest : q;
                run(setOrder, {q - take, sl});
                run(track, {dc, sl, itemId, take});
                rest -= take;
                if (rest <= 0)
                    break;
            }
            run(line, {dc, i, prodId, itemId, qty, trace, nos, dates});
        }
        for (int d : touched)
            run(tally, {d, d});
        const qint64 id = stock.open();
        run(link, {id, dc});
        for (int i = 1; i <= Items; ++i)
            stock.draw(id, i, i, qty);
    }

    void undo(int dc)
    {
        const QList<QPair<int, QString>> traces = pairsOf<QString>(lineTraces, {dc});
        QList<int> touched;
        for (const auto& [itemId, trace] : traces) {
            eachDraw(trace, [&, itemId = itemId](const QString& dc, const QString& qty) {
                run(giveBalance, {qty.toDouble(), dc.toInt(), itemId});
                if (!touched.contains(dc.toInt()))
                    touched.append(dc.toInt());
            });
        }
        for (int d : touched)
            run(tally, {d, d});
        const QList<QPair<int, double>> logged = pairsOf<double>(tracks, {dc});
        for (const auto& [sl, q] : logged)
            run(giveOrder, {q, sl});
        run(dropTracks, {dc});
        const qint64 id = firstValue(readLink, {dc}).toLongLong();
        stock.undo(id);
        run(dropLines, {dc});
    }

    DirectIssue stock;
    QSqlQuery maxDc, header, rewrite, item, product, balances, setBalance, giveBalance, tally, orderLines, setOrder, track, tracks,
        giveOrder, dropTracks, line, lineTraces, dropLines, link, readLink, dropHeader;
};


void BM_OutwardDc50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    const OutwardDcEntry first = entry("195"), changed = entry("190");
    rolledBackThenChecked(s, e.db, NotWritten, [&] {
        OutwardDcs dcs(e.db);
        const DocOutcome saved = dcs.save(first, true);
        if (!saved.ok())
            return false;
        OutwardDcEntry m = changed;
        m.dcId = saved.key;
        return dcs.save(m, false).ok() && dcs.remove(saved.key).ok();
    });
}

void BM_OutwardDc50Lines_Direct(benchmark::State& s)
{
    Env& e = env();
    Direct direct(e.db);
    timeSaveModifyRemove(s, e.db, NotWritten, direct, 195, 190);
}

} // namespace

BENCHMARK(BM_OutwardDc50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutwardDc50Lines_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
