// The order history of a customer order with 1,000 challans of two lines each, all
// invoiced, built by the views' domain class, beside the same reads typed directly
// with prepared statements. Target: within 1.5 times.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "core/platform/transaction.h"
#include "views/orderhistory.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

// Two timings of one order's history share a database that the Env constructor fills with order
// P-1, its two lines and its invoiced challans. The first calls the domain function; the second
// runs five prepared reads and copies their rows into string lists. The direct side only reads, so
// its passes leave the data as they found it. Challans sets the size: 1,000 gives 2,000 challan
// lines and 1,000 invoices.
constexpr int Challans = 1000;

struct Env : BenchDb {
    Env()
    {
        f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme')");
        f.exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'BOLT'), (2, 'NUT')");
        f.exec("INSERT INTO MfgPO (POId, PONo, PODate, PODateT, CustId, ValidTo, PurchVal) "
               "VALUES (1, 'P-1', '01/04/2026', '2026-04-01 00:00:00', 1, '30/06/2026', 100000)");
        f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend) VALUES "
               "(1, 1, 1, 'Nos', 100000, 1, 0, 0), (1, 2, 2, 'Nos', 100000, 1, 0, 0)");
        // One transaction holds the 3,000 inserts, so SQLite does not commit after each.
        Tx tx(db);
        // PONo, CustId and PODateT repeat the order's own values, because the direct reads find
        // its challans by those three and not by POId.
        QSqlQuery dc = prepared(db, "INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, PONo, PODateT, InvNo, InvDate, TotVal, "
                                    "Balance, DebitAmt) VALUES (?, 1, ?, ?, 'P-1', '2026-04-01 00:00:00', ?, ?, 1180.4, 10, 0)");
        QSqlQuery line = prepared(db, "INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty, RewQty) VALUES (?, ?, ?, 50, 0, 0)");
        for (int i = 1; i <= Challans; ++i) {
            // Five challans fall on each of 200 days: challan 199 gets 17/10/2026 and challan 200
            // is back at 01/04/2026.
            const QString day = QDate(2026, 4, 1).addDays(i % 200).toString("dd/MM/yyyy");
            run(dc, {i, QString("D-%1").arg(i), day, QString("I-%1").arg(i), day});
            run(line, {i, 1, 1});
            run(line, {i, 2, 2});
        }
        commitSetUp(tx);
    }
};

Env& env() { return SharedEnv<Env>::get(); }

void BM_OrderHistory_Domain(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s)
        benchmark::DoNotOptimize(views::orderHistory(e.db, "MFG", 1, 1, 1));
}

void BM_OrderHistory_Direct(benchmark::State& s)
{
    Env& e = env();
    QSqlQuery order = prepared(e.db, "SELECT o.PONo, o.CustId, o.PODateT, o.PODate, o.ValidFrom, o.ValidTo, o.PurchVal, o.cancl, "
                                     "o.POTally, p.CustName FROM MfgPO o LEFT JOIN Customer p ON p.CustId = o.CustId "
                                     "WHERE o.POId = ?");
    // Three placeholders, bound as number, customer and day. Case and outer spaces of the stored
    // number do not matter, and a missing PODateT counts as an empty day. A statement using this
    // must name DcInv as d.
    const QString belongs = "TRIM(d.PONo) = ? COLLATE NOCASE AND d.CustId = ? AND IFNULL(SUBSTR(d.PODateT, 1, 10), '') = ?";
    QSqlQuery any = prepared(e.db, "SELECT 1 FROM DcInv d WHERE " + belongs + " LIMIT 1");
    QSqlQuery lines = prepared(e.db, "SELECT i.ItemCode, l.UOM, l.Qty, l.Rate, l.Discount, l.QtyToSend, l.duedate FROM MfgPOsub l "
                                     "LEFT JOIN Item i ON i.ItemId = l.ItemId WHERE l.POId = ? ORDER BY l.SlNo");
    QSqlQuery docs = prepared(e.db, "SELECT i.ItemCode, d.DcNo, d.DcDate, l.Qty, l.RejQty, l.RewQty FROM DcInv d "
                                    "JOIN DcInvSub l ON l.DcInvId = d.DcInvId LEFT JOIN Item i ON i.ItemId = l.ItemId WHERE "
                                    + belongs + " ORDER BY d.DcInvId, l.SlNo");
    QSqlQuery invoices = prepared(e.db, "SELECT d.InvNo, d.DcNo, d.InvDate, d.TotVal, d.DebitAmt, d.Balance FROM DcInv d "
                                        "WHERE TRIM(IFNULL(d.InvNo, '')) <> '' AND " + belongs + " ORDER BY d.DcInvId");
    // Copies each cell as text, then finish resets the statement for its next run.
    const auto drain = [](QSqlQuery& q, int cols) {
        QList<QStringList> rows;
        while (q.next()) {
            QStringList r;
            for (int c = 0; c < cols; ++c)
                r << q.value(c).toString();
            rows << r;
        }
        q.finish();
        return rows;
    };
    for (auto _ : s) {
        run(order, {1});
        order.next();
        // Read before finish, which leaves no row to read from. The key here is P-1, 1 and
        // 2026-04-01: left(10) drops the time as SUBSTR does in the condition.
        const QVariantList key{order.value(0).toString().trimmed(), order.value(1), order.value(2).toString().left(10)};
        order.finish();
        run(any, key);
        any.next();
        any.finish();
        run(lines, {1});
        auto a = drain(lines, 7);
        run(docs, key);
        auto b = drain(docs, 6);
        run(invoices, key);
        auto c = drain(invoices, 6);
        // The total is 2 + 2,000 + 1,000 rows; using it keeps the compiler from dropping the work.
        benchmark::DoNotOptimize(a.size() + b.size() + c.size());
    }
}

} // namespace

BENCHMARK(BM_OrderHistory_Domain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderHistory_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
