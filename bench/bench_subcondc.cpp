// A sub-contract DC outwards of 50 lines, each sending from 10 lots of its item (500
// lots in all) and expecting an item back, saved, modified and deleted through its
// domain class, beside the same SQL work done directly with prepared statements in
// one transaction. Target: the domain class within 2 times of the direct work.
//
// Each iteration runs inside one transaction rolled back outside the timing, so
// every iteration starts from the same lots.
#include "testsupport.h"
#include "bench/benchsql.h"

#include "core/platform/transaction.h"
#include "subcontract/dcsubconout.h"
#include "stock/stockcheck.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>

using namespace velto;

using velto::bench::prepared;
using velto::bench::run;

namespace {

constexpr int Items = 50;
constexpr int LotsPerItem = 10;

void exec(QSqlDatabase db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q = prepared(db, sql);
    run(q, values);
}

// Items IT1..IT50 issued, BK1..BK50 expected back; store 1 holds 10 lots of 50 of each IT.
struct Env {
    test::Fixture f;
    QSqlDatabase db;
    Env() : db(f.open())
    {
        Tx tx(db);
        exec(db, "INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (1, 'Main', 1, 1)");
        exec(db, "INSERT INTO Misc (PrintHead, RedStkSC) VALUES ('ACME', 1)");
        exec(db, "INSERT INTO Supplier (SuppId, SuppName, Inactive) VALUES (1, 'Platers', 0)");
        for (int i = 1; i <= Items; ++i) {
            exec(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 1, 0)",
                 {i, QString("IT%1").arg(i), QString("Item %1").arg(i)});
            exec(db, "INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 1, 0)",
                 {100 + i, QString("BK%1").arg(i), QString("Back %1").arg(i)});
        }
        QSqlQuery counter = prepared(db, "INSERT INTO AutoCITS (TopicTS) VALUES (1)");
        QSqlQuery header = prepared(db, "INSERT INTO StoreAdd (Id, DOA, TS, CostCntrId, StoreId, PrepBy, RemAny) "
                                        "VALUES (?, '2026-06-01 10:00:00', 1, 0, 1, ' ', ' ')");
        QSqlQuery lot = prepared(db, "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (?, ?, ?, 50, 50, 1)");
        for (int k = 0; k < LotsPerItem; ++k) {
            run(counter);
            const qint64 id = counter.lastInsertId().toLongLong();
            run(header, {id});
            for (int i = 1; i <= Items; ++i)
                run(lot, {id, i, i});
        }
        if (!tx.commit())
            qFatal("bench set-up: %s", qPrintable(tx.error()));
    }
};

Env& env()
{
    static std::unique_ptr<Env> e = std::make_unique<Env>();
    return *e;
}

// Each line sends 420 (all lots but part of the last); a change 390.
SubDcEntry entry(const char* qty)
{
    SubDcEntry e;
    e.suppId = 1;
    e.suppName = "Platers";
    e.dcNo = "1 /26-27";
    e.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 0));
    e.poDate = QDate(2026, 7, 1);
    e.storeId = 1;
    for (int i = 1; i <= Items; ++i)
        e.lines.append({QString("IT%1").arg(i), qty, QString("BK%1").arg(i), "10", QString()});
    return e;
}

// The same work in plain SQL: the header, the two rows of each line, the issue drawn
// from the lots with its traces, and its undo.
class Direct {
public:
    explicit Direct(QSqlDatabase db)
        : maxDc(prepared(db, "SELECT COALESCE(MAX(DcId), 0) + 1 FROM DcSubConOutgoing")),
          taken(prepared(db, "SELECT DcNo FROM DcSubConOutgoing WHERE DcDateT >= '2026-04-01 00:00:00' AND DcDateT < '2027-04-01 00:00:00' "
                             "AND DcId <> ?")),
          header(prepared(db, "INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, PODate, PODateT, DcRem, "
                              "CostCntrId, StoreId, NoOfItems, DcTally, StoreIssId, cancl) VALUES (?, 1, '1 /26-27', "
                              "'01/07/2026 10:00 AM', '2026-07-01 10:00:00', ' ', '01/07/2026', '2026-07-01 00:00:00', ' ', 0, 1, 50, "
                              "0, 0, 0)")),
          rewrite(prepared(db, "UPDATE DcSubConOutgoing SET DcNo = '1 /26-27', NoOfItems = 50, DcTally = 0 WHERE DcId = ?")),
          locked(prepared(db, "SELECT 1 FROM DcSubConOutgoingSub WHERE DcId = ? AND ABS(BalQty - Qty) > 0.0005")),
          item(prepared(db, "SELECT ItemId FROM Item WHERE ItemCode = ?")),
          outRow(prepared(db, "INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, Qty, BalQty, DcRowRem) VALUES (?, ?, ?, ?, 0, 0, ' ')")),
          inRow(prepared(db, "INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, QtyOUT, Qty, BalQty, DcRowRem) VALUES (?, ?, ?, 0, 10, 10, ' ')")),
          dropRows(prepared(db, "DELETE FROM DcSubConOutgoingSub WHERE DcId = ?")),
          counter(prepared(db, "INSERT INTO AutoCITI (TopicTI) VALUES (3)")),
          issue(prepared(db, "INSERT INTO StoreIss (Id, DOI, TI, CostCntrId, StoreId, ToWhom, RemAny) VALUES (?, '2026-07-01 10:00:00', 3, 0, 1, "
                             "'Platers', ' ')")),
          link(prepared(db, "UPDATE DcSubConOutgoing SET StoreIssId = ? WHERE DcId = ?")),
          readLink(prepared(db, "SELECT StoreIssId FROM DcSubConOutgoing WHERE DcId = ?")),
          lots(prepared(db, "SELECT a.Id, a.BalQty, a.Trak FROM StoreAddSub a JOIN StoreAdd h ON h.Id = a.Id WHERE a.ItemId = ? AND "
                            "h.StoreId = 1 AND a.BalQty > 0 ORDER BY a.Id")),
          setLot(prepared(db, "UPDATE StoreAddSub SET BalQty = ?, Trak = ? WHERE Id = ? AND ItemId = ?")),
          readLot(prepared(db, "SELECT BalQty, Trak FROM StoreAddSub WHERE Id = ? AND ItemId = ?")),
          issueLine(prepared(db, "INSERT INTO StoreIssSub (Id, SlNo, ItemId, IssQty, Trak) VALUES (?, ?, ?, ?, ?)")),
          issueLines(prepared(db, "SELECT ItemId, Trak FROM StoreIssSub WHERE Id = ?")),
          dropIssueLines(prepared(db, "DELETE FROM StoreIssSub WHERE Id = ?")),
          dropIssue(prepared(db, "DELETE FROM StoreIss WHERE Id = ?")),
          dropHeader(prepared(db, "DELETE FROM DcSubConOutgoing WHERE DcId = ?"))
    {
    }

    int save(double qty)
    {
        run(maxDc);
        maxDc.next();
        const int dc = maxDc.value(0).toInt();
        maxDc.finish();
        check(dc);
        run(header, {dc});
        post(dc, qty);
        return dc;
    }
    void modify(int dc, double qty)
    {
        check(dc);
        run(rewrite, {dc});
        undo(dc);
        post(dc, qty);
    }
    void remove(int dc)
    {
        check(dc);
        undo(dc);
        run(dropHeader, {dc});
    }

private:
    void check(int dc)
    {
        run(taken, {dc});
        while (taken.next()) {
        }
        taken.finish();
        run(locked, {dc});
        locked.next();
        locked.finish();
    }

    int idOf(const QString& code)
    {
        run(item, {code});
        item.next();
        const int id = item.value(0).toInt();
        item.finish();
        return id;
    }

    void post(int dc, double qty)
    {
        for (int i = 1; i <= Items; ++i)
            run(outRow, {dc, double(i), idOf(QString("IT%1").arg(i)), qty});
        for (int i = 1; i <= Items; ++i)
            run(inRow, {dc, i + 0.01, idOf(QString("BK%1").arg(i))});
        run(counter);
        const qint64 id = counter.lastInsertId().toLongLong();
        run(issue, {id});
        run(link, {id, dc});
        for (int i = 1; i <= Items; ++i) {
            struct Lot { qint64 id; double bal; QString trak; };
            QList<Lot> found;
            run(lots, {i});
            while (lots.next())
                found.append({lots.value(0).toLongLong(), lots.value(1).toDouble(), lots.value(2).toString()});
            lots.finish();
            double rest = qty;
            QString trace;
            for (const Lot& l : found) {
                if (rest <= 0)
                    break;
                const double take = rest <= l.bal ? rest : l.bal;
                const QString pair = QString("%1,%2").arg(id).arg(take);
                run(setLot, {l.bal - take, l.trak.isEmpty() ? pair : l.trak + ',' + pair, l.id, i});
                trace += QString("%1,%2,").arg(l.id).arg(take);
                rest -= take;
            }
            trace.chop(1);
            run(issueLine, {id, i, i, qty, trace});
        }
    }

    void undo(int dc)
    {
        run(readLink, {dc});
        readLink.next();
        const qint64 id = readLink.value(0).toLongLong();
        readLink.finish();
        QList<QPair<int, QString>> issued;
        run(issueLines, {id});
        while (issueLines.next())
            issued.append({issueLines.value(0).toInt(), issueLines.value(1).toString()});
        issueLines.finish();
        for (const auto& [itemId, trace] : issued) {
            const QStringList parts = trace.split(',');
            for (int k = 0; k + 1 < parts.size(); k += 2) {
                run(readLot, {parts[k].toLongLong(), itemId});
                readLot.next();
                const double bal = readLot.value(0).toDouble();
                QStringList trak = readLot.value(1).toString().split(',');
                readLot.finish();
                for (int j = 0; j + 1 < trak.size(); j += 2)
                    if (trak[j].toLongLong() == id) {
                        trak.remove(j, 2);
                        break;
                    }
                run(setLot, {bal + parts[k + 1].toDouble(), trak.isEmpty() ? QVariant() : QVariant(trak.join(',')),
                             parts[k].toLongLong(), itemId});
            }
        }
        run(dropIssueLines, {id});
        run(dropIssue, {id});
        run(dropRows, {dc});
    }

    QSqlQuery maxDc, taken, header, rewrite, locked, item, outRow, inRow, dropRows, counter, issue, link, readLink, lots, setLot,
        readLot, issueLine, issueLines, dropIssueLines, dropIssue, dropHeader;
};

template <class Body>
void rolledBack(benchmark::State& s, Env& e, Body body)
{
    for (auto _ : s) {
        s.PauseTiming();
        {
            Tx tx(e.db);
            s.ResumeTiming();
            if (!body())
                s.SkipWithError("the DC was not written");
            s.PauseTiming();
        }
        s.ResumeTiming();
    }
}

void BM_SubConDc50Lines_Domain(benchmark::State& s)
{
    Env& e = env();
    const SubDcEntry first = entry("420"), changed = entry("390");
    auto work = [&] {
        SubConDcs dcs(e.db);
        const auto saved = dcs.save(first, SubDcWrite::New, false, true, 1);
        if (!saved.ok())
            return false;
        SubDcEntry m = changed;
        m.dcId = saved.dcId;
        return dcs.save(m, SubDcWrite::Modify, false, true, 1).ok()
               && dcs.remove(saved.dcId).outcome == SubConDcs::DeleteResult::Outcome::Deleted;
    };
    rolledBack(s, e, work);
    // One run committed: the ledger's invariants hold and everything is back.
    Tx tx(e.db);
    if (!work() || !tx.commit() || !stock::checkStockLedger(e.db).ok())
        s.SkipWithError("the ledger's invariants do not hold");
}

void BM_SubConDc50Lines_Direct(benchmark::State& s)
{
    Env& e = env();
    Direct direct(e.db);
    rolledBack(s, e, [&] {
        const int dc = direct.save(420);
        direct.modify(dc, 390);
        direct.remove(dc);
        return true;
    });
}

} // namespace

BENCHMARK(BM_SubConDc50Lines_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubConDc50Lines_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
