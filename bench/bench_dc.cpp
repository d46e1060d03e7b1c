// Delivery challans: a 50-line challan saved, modified and deleted (each line drawing
// across two order lines and ten lots: 500 lots in the store), beside the same SQL
// done directly with prepared statements in one transaction each.
// Target: the challan's write stays within 2 times the direct statements.
#include "stocksupport.h"
#include "bench/stockbench.h"
#include "testsupport.h"

#include "core/platform/transaction.h"
#include "sales/dcinv.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

constexpr int Lines = 50;
constexpr int LotsPerItem = 10;

struct Env : BenchDb {
    Env()
    {
        QSqlQuery q(db);
        q.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
        q.exec("INSERT INTO MfgPO (POId, CustId, PONo, IsOpenPO, POTally, cancl) VALUES (1, 1, 'PO-1', 0, 0, 0)");
        Tx tx(db);
        test::addStore(db, 1, QStringLiteral("MAIN"));
        QSqlQuery item = prepared(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, UnitConvert, Hide) "
                                      "VALUES (?, ?, ?, 'Nos', 10, 1, 0)");
        QSqlQuery line = prepared(db, "INSERT INTO MfgPOsub (POId, SlNo, ItemId, Qty, QtyToSend) VALUES (1, ?, ?, 1000, 1000)");
        for (int i = 1; i <= Lines; ++i) {
            run(item, {i, QStringLiteral("P-%1").arg(i), QStringLiteral("Part %1").arg(i)});
            // Two order lines per item: the first nearly drawn out.
            run(line, {2 * i - 1, i});
            run(line, {2 * i, i});
        }
        // With 1 left on the odd line, a challan line of 9.5 takes 1 there and 8.5 from the even
        // line, so both the step to a second order line and its second log row are part of the
        // measured work.
        q.exec("UPDATE MfgPOsub SET QtyToSend = 1 WHERE SlNo % 2 = 1");
        tx.commit();
        // Ten lots of 1 per item, so that each line of 9.5 draws through all of them.
        for (int k = 0; k < LotsPerItem; ++k) {
            // Every receipt holds one lot of each item, which gives an item 10 in stock. A draw of
            // 9.5 leaves half of the last lot, and one of 8.25 ends inside the ninth.
            QList<stock::DocLine> lots;
            for (int i = 1; i <= Lines; ++i)
                lots.append(test::lineOf(i, QStringLiteral("P-%1").arg(i), QStringLiteral("1")));
            test::receiveStock(db, 1, lots, QString::number(100 + k));
        }
    }

    // The quantity comes as text and goes into Decimal from that text, without passing through a
    // double. The lines differ between two challans only in this quantity, so saving one over the
    // other is a pure change of quantity.
    sales::DcData challan(const char* qty) const
    {
        sales::DcData d;
        d.custId = 1;
        d.custName = QStringLiteral("Acme Forge");
        d.dcNo = QStringLiteral("1");
        d.date = QDateTime(QDate(2026, 6, 15), QTime(10, 0));
        d.poNo = QStringLiteral("PO-1");
        d.poDate = QDate(2026, 6, 10);
        d.storeId = 1;
        d.stockLinked = true;
        for (int i = 1; i <= Lines; ++i)
            d.lines.append({double(i), QStringLiteral("P-%1").arg(i), QStringLiteral("Part %1 as drawn").arg(i),
                            Decimal::fromVariant(QString::fromLatin1(qty)), QString()});
        return d;
    }
};

Env& env() { return SharedEnv<Env>::get(); }

// The challan's statements by hand: header, particulars, lines, order draw with its
// log, the tally, the stock issue with its traces; undo reverses them.
class Direct {
public:
    // The statements are prepared once here and reused, so preparing them is no part of the
    // measured loop. The initialisers follow the order in which the members are declared, which is
    // the order C++ runs them in.
    explicit Direct(QSqlDatabase db)
        : db(db),
          header(prepared(db, "INSERT INTO DcInv (DcInvId, CustId, DcNo, girno, DcDate, DcDateT, PONo, PODate, PODateT, Transport, "
                              "VehicleNo, TransFrom, TransTo, DcRem, CostCntrId, StoreId, DcSign, NoOfItems, RejRem, StoreIssId) "
                              "VALUES (?, 1, '1', '', '15/06/2026 10:00 AM', '2026-06-15 10:00:00', 'PO-1', '10/06/2026', "
                              "'2026-06-10 00:00:00', ' ', ' ', ' ', ' ', ' ', 0, 1, 0, ?, ' ', 0)")),
          itemOf(prepared(db, "SELECT ItemId FROM Item WHERE ItemCode = ?")),
          prod(prepared(db, "SELECT ProdId FROM ProductS WHERE ProdName = ?")),
          line(prepared(db, "INSERT INTO DcInvSub (DcInvId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, RejRowRem) "
                            "VALUES (?, ?, ?, ?, ?, ' ', 0, 0, ' ')")),
          openLines(prepared(db, "SELECT SlNo, QtyToSend FROM MfgPOsub WHERE POId = 1 AND ItemId = ? AND QtyToSend > 0 ORDER BY SlNo")),
          setOpen(prepared(db, "UPDATE MfgPOsub SET QtyToSend = ? WHERE POId = 1 AND SlNo = ?")),
          log(prepared(db, "INSERT INTO MfgPOTrack (DCInvId, POId, SlNo, ItemId, QtyReduced) VALUES (?, 1, ?, ?, ?)")),
          tallySum(prepared(db, "SELECT SUM(QtyToSend) FROM MfgPOsub WHERE POId = 1")),
          tally(prepared(db, "UPDATE MfgPO SET POTally = ? WHERE POId = 1")),
          counter(prepared(db, "INSERT INTO AutoCITI (TopicTI) VALUES (2)")),
          issHeader(prepared(db, "INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) "
                                 "VALUES (?, '2026-06-15 10:30:00', 2, 0, 1, 'Acme Forge', ' ')")),
          link(prepared(db, "UPDATE DcInv SET StoreIssId = ? WHERE DcInvId = ?")),
          lots(prepared(db, "SELECT s.Id, s.BalQty, s.Trak FROM StoreAddSub s CROSS JOIN StoreAdd a "
                            "WHERE s.ItemId = ? AND s.BalQty > 0 AND a.Id = s.Id AND a.StoreId = 1 ORDER BY s.Id")),
          issLine(prepared(db, "INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)")),
          setLot(prepared(db, "UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND ItemId = ?")),
          readLog(prepared(db, "SELECT SlNo, QtyReduced FROM MfgPOTrack WHERE DCInvId = ?")),
          giveBack(prepared(db, "UPDATE MfgPOsub SET QtyToSend = QtyToSend + ? WHERE POId = 1 AND SlNo = ?")),
          delLog(prepared(db, "DELETE FROM MfgPOTrack WHERE DCInvId = ?")),
          readLink(prepared(db, "SELECT StoreIssId FROM DcInv WHERE DcInvId = ?")),
          issLines(prepared(db, "SELECT ItemId, Trak FROM StoreIssSub WHERE Id = ?")),
          lot(prepared(db, "SELECT BalQty, Trak FROM StoreAddSub WHERE Id = ? AND ItemId = ?")),
          delIssLines(prepared(db, "DELETE FROM StoreIssSub WHERE Id = ?")),
          delIss(prepared(db, "DELETE FROM StoreIss WHERE Id = ?")),
          delLines(prepared(db, "DELETE FROM DcInvSub WHERE DcInvId = ?")),
          delHeader(prepared(db, "DELETE FROM DcInv WHERE DcInvId = ?"))
    {
    }

    // Writes everything of a challan except its header, so that saving and modifying can share it.
    // The header row must exist already, because the store issue is linked to it by an update, and
    // the caller must hold the transaction. For a challan posted before, undo has to run first, or
    // its quantities would be drawn twice.
    void post(int dc, double qty)
    {
        for (int i = 1; i <= Lines; ++i) {
            run(itemOf, {QStringLiteral("P-%1").arg(i)});
            itemOf.next();
            const qint64 item = itemOf.value(0).toLongLong();
            // Only one row is needed; finish() resets the statement so that it does not stay open
            // as a reader while the following statements write.
            itemOf.finish();
            run(prod, {QStringLiteral("Part %1 as drawn").arg(i)});
            // When no product carries the name, the line number stands in as the product id.
            const QVariant p = prod.next() ? prod.value(0) : QVariant(i);
            prod.finish();
            run(line, {dc, i, p, item, qty});
            // The open lines are copied to a list before the loop, because the updates below
            // change QtyToSend, the very column this SELECT filters on.
            const QList<QPair<int, double>> open = pairsOf<double>(openLines, {item});
            double rest = qty;
            for (const auto& [sl, q] : open) {
                // Takes the smaller of what is still needed and what the line has open. For 9.5
                // against lines with 1 and 1000 open, the first gives 1 and falls to 0, the second
                // gives 8.5 and keeps 991.5, and the loop ends with rest at 0.
                const double take = rest < q ? rest : q;
                run(setOpen, {q - take, sl});
                run(log, {dc, sl, item, take});
                rest -= take;
                if (rest <= 0)
                    break;
            }
        }
        run(tallySum);
        // The order counts as done only when nothing is left open on it. After a post of 9.5 the
        // even lines still hold 50 times 991.5, that is 49575, so the tally stays 0.
        const bool done = tallySum.next() && tallySum.value(0).toDouble() <= 0;
        tallySum.finish();
        run(tally, {done ? 1 : 0});
        run(counter);
        // The counter row's own id becomes the issue number. It has to be read before the next
        // insert, since SQLite reports the last row id of the connection, not of one statement.
        const qint64 n = counter.lastInsertId().toLongLong();
        run(issHeader, {n});
        // undo finds the store issue through this link alone.
        run(link, {n, dc});
        // Item ids equal line numbers in this data, so the same value serves as SlNo and ItemId of
        // the issue line.
        for (int item = 1; item <= Lines; ++item) {
            run(lots, {item});
            QString trace;
            // Lots come in order of their Id, so the oldest number is drawn first. The trace
            // filled in here goes on the issue line and names the lots; each lot touched gets a
            // trace that names the issue. undo needs both.
            const QList<LotDraw> draws = drawFromLots(lots, qty, &trace);
            run(issLine, {n, item, item, qty, trace});
            for (const LotDraw& d : draws)
                run(setLot, {d.balance, traceWithIssue(d, n), d.id, item});
        }
    }

    // Reverses post and likewise leaves the header alone: a modify keeps it and a delete removes
    // it afterwards. The order log, the link and the issue lines must be read before their rows
    // are deleted, as they are the only record of what was drawn from where.
    void undo(int dc)
    {
        // The logged quantities go back to the very lines they came from, so nothing has to be
        // worked out again from the challan's own lines.
        const QList<QPair<int, double>> rows = pairsOf<double>(readLog, {dc});
        for (const auto& [sl, q] : rows)
            run(giveBack, {q, sl});
        run(delLog, {dc});
        // Quantity has just been returned to the order, so it cannot count as completed any more.
        run(tally, {0});
        run(readLink, {dc});
        readLink.next();
        const qint64 a = readLink.value(0).toLongLong();
        readLink.finish();
        run(issLines, {a});
        // The issue lines are collected first, so that their statement is finished before the lots
        // are read and changed.
        QList<QPair<qint64, QString>> lines;
        while (issLines.next())
            lines.append({issLines.value(0).toLongLong(), issLines.value(1).toString()});
        issLines.finish();
        const QString issueId = QString::number(a);
        for (const auto& [item, trace] : lines) {
            // The trace is a flat list of lot and quantity in turn: "12,1,13,0.5" means 1 from lot
            // 12 and 0.5 from lot 13. Empty parts are dropped, so a trailing comma does no harm,
            // and the loop condition ignores an id without a quantity.
            const QStringList f = trace.split(',', Qt::SkipEmptyParts);
            for (int i = 0; i + 1 < f.size(); i += 2) {
                run(lot, {f[i].toLongLong(), item});
                lot.next();
                // Balance and trace must both be taken from the row before finish() discards it.
                const double balance = lot.value(0).toDouble() + f[i + 1].toDouble();
                QStringList pairs = lot.value(1).toString().split(',', Qt::SkipEmptyParts);
                lot.finish();
                // Steps by two so that only issue ids are compared, never quantities. In "4,5,5,1"
                // issue 5 is found at the third place, not at the second, where 5 is a quantity,
                // and "4,5" remains.
                for (int j = 0; j + 1 < pairs.size(); j += 2)
                    if (pairs[j] == issueId) {
                        pairs.remove(j, 2);
                        break;
                    }
                // A lot without remaining issues gets NULL, not an empty text; a null variant of
                // string type binds as NULL.
                run(setLot, {balance, pairs.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(pairs.join(',')),
                             f[i].toLongLong(), item});
            }
        }
        run(delIssLines, {a});
        run(delIss, {a});
        run(delLines, {dc});
    }

    // Declared before the queries, so it is initialised before them and destroyed after them.
    QSqlDatabase db;
    QSqlQuery header, itemOf, prod, line, openLines, setOpen, log, tallySum, tally, counter, issHeader, link, lots, issLine, setLot,
        readLog, giveBack, delLog, readLink, issLines, lot, delIssLines, delIss, delLines, delHeader;
};

void BM_ChallanSaveModifyDelete_Ours(benchmark::State& s)
{
    Env& e = env();
    // Both challans are built outside the loop, so putting their data together is not measured;
    // only the write objects are made anew for each step.
    const sales::DcData first = e.challan("9.5");
    const sales::DcData second = e.challan("8.25");
    for (auto _ : s) {
        sales::DcWrite add(first);
        const DocOutcome saved = saveDocument(e.db, add, true, 0);
        sales::DcWrite modify(second);
        // The key returned by the save leads the modify and the delete to the same challan. Since
        // each cycle removes what it added, the next one finds the order and the lots as they
        // were.
        const DocOutcome modified = saveDocument(e.db, modify, false, saved.key);
        sales::DcWrite remove(second);
        const DocOutcome removed = deleteDocument(e.db, remove, saved.key);
        if (!saved.ok() || !modified.ok() || !removed.ok())
            s.SkipWithError(qPrintable(saved.text + modified.text + removed.text));
    }
}

void BM_ChallanSaveModifyDelete_Direct(benchmark::State& s)
{
    Env& e = env();
    Direct d(e.db);
    QSqlQuery q(e.db);
    for (auto _ : s) {
        // The write lock is taken before the highest number is read, so no other writer can take
        // the same number in between.
        q.exec("BEGIN IMMEDIATE");
        q.exec("SELECT COALESCE(MAX(DcInvId), 0) + 1 FROM DcInv");
        const int dc = q.next() ? q.value(0).toInt() : 1;
        q.finish();
        run(d.header, {dc, Lines});
        d.post(dc, 9.5);
        q.exec("COMMIT");
        q.exec("BEGIN IMMEDIATE");
        // A modify is the old posting taken back and the new one made in a single transaction,
        // with the header row left in place.
        d.undo(dc);
        d.post(dc, 8.25);
        q.exec("COMMIT");
        q.exec("BEGIN IMMEDIATE");
        // Once the header is gone too, only the AutoCITI counter rows remain of the cycle. The
        // quantities are multiples of 0.25, which a double holds exactly, so repeated draws and
        // returns leave no rounding residue in the balances.
        d.undo(dc);
        run(d.delHeader, {dc});
        q.exec("COMMIT");
    }
}

} // namespace

BENCHMARK(BM_ChallanSaveModifyDelete_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChallanSaveModifyDelete_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
