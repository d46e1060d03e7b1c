// Customer orders: saving a 50-line order, and modifying it after deliveries,
// beside the same statements run directly in one transaction.
// Target: the order machinery stays within 1.5 times the direct statements. The
// lines' statements of one save are prepared once (about 1.1 to 1.2 times in CPU
// time on a loaded machine; the wall time follows the disk's commit). The save
// repeats its checks under the write lock, so the direct modify makes the same
// look-ups in its transaction.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "core/platform/transaction.h"
#include "documents/mfgpo.h"
#include "documents/orderdraw.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;

namespace {

// Times two writes, a new order and a change to an order already partly delivered, each through
// CustomerOrders and as plain SQL. The four benchmarks share one Env, whose constructor makes the
// items and the drawn order. The save loops add orders beside it and clear them away, while the
// modify loops rewrite the drawn one. Lines sets the size for both sides.
constexpr int Lines = 50;

struct Env : bench::BenchDb {
    // Shared by both save benchmarks and not reset, so each new order gets a number (N1, N2 and so
    // on) not used before.
    int counter = 0;
    int drawnOrder = 0;
    Env()
    {
        QSqlQuery q(db);
        q.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
        q.exec("INSERT OR IGNORE INTO Measurement (MeasureCode, MeasureName) VALUES ('Nos', 'Numbers')");
        db.transaction();
        q.prepare("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES (?, ?, ?, 'Nos', 10, 0)");
        for (int i = 1; i <= 2000; ++i) {
            q.bindValue(0, i);
            q.bindValue(1, QStringLiteral("P-%1").arg(i));
            q.bindValue(2, QStringLiteral("Part %1").arg(i));
            q.exec();
        }
        // Closed before the Tx below begins, since SQLite does not nest transactions.
        db.commit();
        // The order modified after deliveries: every line drawn by a challan.
        MfgPoEntry e = entry(QStringLiteral("DRAWN"), 100);
        drawnOrder = CustomerOrders(db).save(e, PoWrite::New, false).poId;
        Tx tx(db);
        OrderDraw draw(db, OrderKind::Customer);
        // Draws 30 on each line, below the smallest quantity ordered, 101. The direct modify
        // subtracts the same 30 as a literal, so the two must change together.
        for (int i = 1; i <= Lines; ++i)
            draw.draw(drawnOrder, 900, i, Decimal(30));
        tx.commit();
    }

    static MfgPoEntry entry(const QString& no, int qty)
    {
        MfgPoEntry e;
        e.custId = 1;
        e.poNo = no;
        e.poDate = e.validFrom = e.validTo = QDate(2026, 6, 10);
        e.currId = 1;
        e.value = QStringLiteral("1000");
        for (int i = 1; i <= Lines; ++i)
            e.lines.append({QString::number(i), QStringLiteral("P-%1").arg(i), QStringLiteral("Part %1").arg(i), QStringLiteral("Nos"),
                            QString::number(qty + i), QStringLiteral("10.5"), QStringLiteral("2"), QStringLiteral("30/06/2026")});
        return e;
    }

    // Keeps the drawn order, which the modify benchmarks need, and removes the rest, lines before
    // orders. Called at every fiftieth number, it stops the save times from drifting as the tables
    // grow.
    void clearNewOrders()
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("DELETE FROM MfgPOsub WHERE POId <> %1").arg(drawnOrder));
        q.exec(QStringLiteral("DELETE FROM MfgPO WHERE POId <> %1").arg(drawnOrder));
    }
};

Env& env() { return bench::SharedEnv<Env>::get(); }

// Prepares the text again at every call, so a direct save compiles its line insert 50 times. The
// params are bound by position and must follow the order of the placeholders.
void run(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    q.exec();
}

void BM_SaveOrder50_Ours(benchmark::State& s)
{
    Env& e = env();
    CustomerOrders orders(e.db);
    for (auto _ : s) {
        const MfgPoEntry entry = Env::entry(QStringLiteral("N%1").arg(++e.counter), 100);
        const auto r = orders.save(entry, PoWrite::New, false);
        if (!r.ok())
            s.SkipWithError(qPrintable(r.error));
        // Both save loops pause at every pass, not only the fiftieth, so the cost of pausing
        // weighs on both alike.
        s.PauseTiming();
        if (e.counter % 50 == 0)
            e.clearNewOrders();
        s.ResumeTiming();
    }
}

void BM_SaveOrder50_Direct(benchmark::State& s)
{
    Env& e = env();
    for (auto _ : s) {
        const MfgPoEntry entry = Env::entry(QStringLiteral("N%1").arg(++e.counter), 100);
        QSqlQuery q(e.db);
        // Takes the write lock before the highest id is read, so no other connection can insert
        // the same id in between.
        q.exec("BEGIN IMMEDIATE");
        q.exec("SELECT MAX(POId) FROM MfgPO");
        // MAX over an empty table still gives one row, holding NULL, which toInt turns into 0 and
        // so id 1. Right after a clearing the id is drawnOrder + 1.
        const int id = q.next() ? q.value(0).toInt() + 1 : 1;
        run(q, "INSERT INTO MfgPO (POId, CustId, PONo, PODate, PODateT, ValidFrom, ValidTo, IsOpenPO, IsSchPO, CostCntrId, "
               "Remark, payTerm, TINperc, CSTperc, PurchVal, CurrId, TodayVal, NoOfItems, ReTrkRej, FollowUpDate, "
               "MfgPOFollowupNo, POTally, cancl) VALUES (?, 1, ?, '10/06/2026', '2026-06-10 00:00:00', '10/06/2026', "
               "'10/06/2026', 0, 0, 0, ' ', ' ', 0, 0, 1000, 1, 0, ?, 0, '2026-06-15 00:00:00', 0, 0, 0)",
            {id, entry.poNo, Lines});
        for (const MfgPoEntryLine& l : entry.lines) {
            run(q, "SELECT ItemId FROM Item WHERE ItemCode = ?", {l.code});
            const int item = q.next() ? q.value(0).toInt() : 0;
            run(q, "INSERT INTO MfgPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend, duedate) "
                   "VALUES (?, ?, ?, 'Nos', ?, 10.5, 2, ?, '2026-06-30 00:00:00')",
                {id, l.slNo.toInt(), item, l.qty.toDouble(), l.qty.toDouble()});
        }
        q.exec("COMMIT");
        s.PauseTiming();
        if (e.counter % 50 == 0)
            e.clearNewOrders();
        s.ResumeTiming();
    }
}

void BM_ModifyAfterDeliveries50_Ours(benchmark::State& s)
{
    Env& e = env();
    CustomerOrders orders(e.db);
    int pass = 0;
    for (auto _ : s) {
        // The base runs from 101 to 106, then 100, and round again, so each pass really changes
        // the quantities. The direct modify uses the same bases.
        MfgPoEntry entry = Env::entry(QStringLiteral("DRAWN"), 100 + (++pass % 7));
        entry.poId = e.drawnOrder;
        const auto r = orders.save(entry, PoWrite::Modify, true);
        if (!r.ok())
            s.SkipWithError(qPrintable(r.error + r.refusal.text));
    }
}

void BM_ModifyAfterDeliveries50_Direct(benchmark::State& s)
{
    Env& e = env();
    int pass = 0;
    for (auto _ : s) {
        const int base = 100 + (++pass % 7);
        QSqlQuery q(e.db);
        q.exec("BEGIN IMMEDIATE");
        // The checks the order's save repeats under the write lock: the customer, the
        // items and the unit still there, the number not taken, no line below what
        // was delivered on it.
        run(q, "SELECT 1 FROM Customer WHERE CustId = ?", {1});
        q.next();
        QVariantList codes;
        for (int i = 1; i <= Lines; ++i)
            codes << QStringLiteral("P-%1").arg(i);
        // One placeholder and 49 more match the 50 codes, so a single query finds all the items.
        run(q, QStringLiteral("SELECT ItemCode, ItemId FROM Item WHERE ItemCode IN (?%1)").arg(QStringLiteral(", ?").repeated(Lines - 1)),
            codes);
        QHash<QString, int> items;
        while (q.next())
            items.insert(q.value(0).toString().toCaseFolded(), q.value(1).toInt());
        run(q, "SELECT 1 FROM Measurement WHERE MeasureCode = ?", {QStringLiteral("Nos")});
        q.next();
        run(q, "SELECT 1 FROM MfgPO WHERE PONo = ? AND CustId = ? AND POId <> ?", {QStringLiteral("DRAWN"), 1, e.drawnOrder});
        q.next();
        run(q, "SELECT SlNo, Qty - QtyToSend FROM MfgPOsub WHERE POId = ?", {e.drawnOrder});
        bool belowDelivered = false;
        while (q.next())
            belowDelivered |= base + q.value(0).toInt() < q.value(1).toDouble();
        if (belowDelivered || items.size() != Lines)
            s.SkipWithError("the direct checks refused the order");
        run(q, "UPDATE MfgPO SET CustId = 1, PONo = 'DRAWN', PODate = '10/06/2026', PODateT = '2026-06-10 00:00:00', "
               "ValidFrom = '10/06/2026', ValidTo = '10/06/2026', IsOpenPO = 0, IsSchPO = 0, CostCntrId = 0, Remark = ' ', "
               "payTerm = ' ', TINperc = 0, CSTperc = 0, PurchVal = 1000, CurrId = 1, TodayVal = 0, NoOfItems = ?, "
               "ReTrkRej = 0 WHERE POId = ?",
            {Lines, e.drawnOrder});
        for (int i = 1; i <= Lines; ++i)
            run(q, "UPDATE MfgPOsub SET QtyToSend = ?, Qty = ?, Rate = 10.5, Discount = 2, duedate = COALESCE(?, duedate) "
                   "WHERE POId = ? AND SlNo = ?",
                {double(base + i - 30), double(base + i), QStringLiteral("2026-06-30 00:00:00"), e.drawnOrder, i});
        run(q, "SELECT SUM(QtyToSend) FROM MfgPOsub WHERE POId = ?", {e.drawnOrder});
        // The order is tallied once nothing is left to send. With base 100 the sum is 50 x 70 +
        // 1,275 = 4,775, so POTally is written as 0.
        const bool delivered = q.next() && q.value(0).toDouble() <= 0;
        run(q, "UPDATE MfgPO SET POTally = ? WHERE POId = ?", {delivered ? 1 : 0, e.drawnOrder});
        q.exec("COMMIT");
    }
}

} // namespace

// The benchmarks run in the order registered. The clearing between saves spares the drawn order,
// so the modify pair still finds it.
BENCHMARK(BM_SaveOrder50_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOrder50_Direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModifyAfterDeliveries50_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModifyAfterDeliveries50_Direct)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return velto::bench::runBenchmarks(argc, argv); }
