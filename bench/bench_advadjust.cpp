// An advance adjustment against 200 bills of a vendor, drawing on 300 of his
// advances, saved and deleted, beside the same statements run directly (one
// transaction for the save, one for the delete).
// Target: the adjustment machinery stays within 2 times the direct statements.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "accounts/voucher.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

// 200 bills of 100 need 20000 and 300 advances of 100 hold 30000, so the adjustment is fully
// covered and 100 advances stay undrawn.
constexpr int Bills = 200;
constexpr int Advances = 300;

struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        QSqlQuery vendor = prepared(db, "INSERT INTO Vendor (VendorCode, VendorName, OpenBalPndg) VALUES (1, 'Vendor 1', 0)");
        run(vendor);
        QSqlQuery grn = prepared(db, "INSERT INTO Purchase (PurchId, VendorCode, InvNo, InvDateT, Balance) VALUES (?, 1, ?, ?, ?)");
        for (int b = 1; b <= Bills; ++b)
            run(grn, {b, QStringLiteral("INV-%1").arg(b), QStringLiteral("2026-05-02 00:00:00"), 100.0});
        // Each advance is a one-line payment whose AmtBal equals its Amt, so nothing is drawn yet.
        // The party is stored with a trailing blank, which is why the direct query trims PartyName
        // before comparing.
        QSqlQuery adv = prepared(db, "INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, IsExpense, ExpIncId, PartyName, "
                                     "P_R_A_SRC_DST, P_R_A_Type, Amt, AmtBal, DateT) "
                                     "VALUES (?, 1, ?, 1, 1, 3, 'Vendor 1 ', 2, 4, 100, 100, '2026-05-01 00:00:00')");
        for (int a = 1; a <= Advances; ++a)
            run(adv, {a, a});
        commitSetUp(tx);
    }
};
using Shared = SharedEnv<Env>;

void BM_Adjustment200Bills_Ours(benchmark::State& s)
{
    Env& e = Shared::get();
    for (auto _ : s) {
        // isExpense keeps its default of true, which makes head 3 a head with bills. The voucher
        // is built anew in each pass, so filling its 200 lines is part of the measured time.
        accounts::Voucher v;
        v.kind = accounts::Kind::Adjustment;
        v.date = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
        v.head = 3;
        v.party = QStringLiteral("Vendor 1");
        v.way = accounts::Way::ManualBills;
        v.type = accounts::type::Manual;
        for (int b = 1; b <= Bills; ++b)
            v.lines << accounts::VoucherLine{Decimal(100), QStringLiteral("INV-%1").arg(b), {}, b};
        // The save sets v.id and the delete needs it, so the order within this condition matters.
        // The delete also has to restore the balances, or later passes would run out of open
        // advances.
        if (skippedOn(s, accounts::saveVoucher(e.db, &v)) || skippedOn(s, accounts::deleteVoucher(e.db, accounts::Kind::Adjustment, v.id)))
            return;
    }
}

void BM_Adjustment200Bills_Direct(benchmark::State& s)
{
    Env& e = Shared::get();
    QSqlQuery q(e.db);
    QSqlQuery bill = prepared(e.db, "SELECT Balance FROM Purchase WHERE PurchId = ?");
    QSqlQuery setBill = prepared(e.db, "UPDATE Purchase SET Balance = ? WHERE PurchId = ?");
    QSqlQuery open = prepared(e.db, "SELECT Id, AmtBal FROM FundTrans WHERE P_R_A = 1 AND IsExpense = 1 AND ExpIncId = 3 "
                                    "AND TRIM(PartyName) = 'Vendor 1' AND AmtBal > 0 ORDER BY FundTransId");
    QSqlQuery setAdv = prepared(e.db, "UPDATE FundTrans SET AmtBal = ? WHERE Id = ? AND SlNo = 1");
    QSqlQuery line = prepared(e.db, "INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, IsExpense, ExpIncId, PartyName, "
                                    "P_R_A_SRC_DST, P_R_A_Type, Amt, TrackBill, TrackBillId, TrackFundTransAdj, DateT) "
                                    "VALUES (?, ?, ?, 3, 1, 3, 'Vendor 1', 4, 2, 100, ?, ?, ?, '2026-06-15 00:00:00')");
    QSqlQuery lines = prepared(e.db, "SELECT TrackBillId, Amt, TrackFundTransAdj FROM FundTrans WHERE Id = ? ORDER BY SlNo");
    QSqlQuery adv = prepared(e.db, "SELECT AmtBal FROM FundTrans WHERE Id = ? AND SlNo = 1");
    QSqlQuery drop = prepared(e.db, "DELETE FROM FundTrans WHERE Id = ?");
    // Starts far above the advances' Ids 1 to 300, so the DELETE by Id cannot hit them.
    int id = 1000000;
    for (auto _ : s) {
        ++id;
        q.exec("BEGIN IMMEDIATE");
        for (int b = 1; b <= Bills; ++b) {
            run(bill, {b});
            bill.next();
            const double balance = bill.value(0).toDouble();
            run(setBill, {balance - 100.0, b});
            // Run again for each bill because the updates below change AmtBal: a drained advance
            // drops out through AmtBal > 0. Bill 1 empties advance 1, so bill 2 finds advance 2
            // first.
            run(open);
            QString trace;
            double left = 100.0;
            QList<std::pair<int, double>> take;
            // Testing left first avoids fetching a row that is not needed. Advances 1 and 2 with
            // balances 60 and 100 would give a bill of 100 the trace 1,60,2,40 and keep 0 and 60;
            // here one advance covers each bill, so bill 7 gets 7,100.
            while (left > 0 && open.next()) {
                const double have = open.value(1).toDouble();
                const double t = std::min(have, left);
                take.append({open.value(0).toInt(), have - t});
                trace += (trace.isEmpty() ? QString() : QStringLiteral(",")) + open.value(0).toString() + u',' + QString::number(t);
                left -= t;
            }
            // The cursor is closed before the table it reads is updated; the new balances wait in
            // take until then.
            open.finish();
            for (const auto& [aid, rest] : take)
                run(setAdv, {rest, aid});
            run(line, {id, b, id, QStringLiteral("INV-%1 ").arg(b), b, trace});
        }
        q.exec("COMMIT");
        q.exec("BEGIN IMMEDIATE");
        // The traces live in these lines, so they are copied out before the DELETE, and the cursor
        // has reached its end before the same table is updated.
        run(lines, {id});
        QList<std::tuple<int, double, QString>> back;
        while (lines.next())
            back.append({lines.value(0).toInt(), lines.value(1).toDouble(), lines.value(2).toString()});
        for (const auto& [key, amt, trace] : back) {
            run(bill, {key});
            bill.next();
            run(setBill, {bill.value(0).toDouble() + amt, key});
            const QStringList parts = trace.split(u',');
            // A trace is pairs of advance Id and amount: 7,100 returns 100 to advance 7. An empty
            // trace splits into one empty part, so nothing is returned.
            for (int i = 0; i + 1 < parts.size(); i += 2) {
                run(adv, {parts[i].toInt()});
                adv.next();
                run(setAdv, {adv.value(0).toDouble() + parts[i + 1].toDouble(), parts[i].toInt()});
            }
        }
        run(drop, {id});
        q.exec("COMMIT");
    }
}

} // namespace

BENCHMARK(BM_Adjustment200Bills_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Adjustment200Bills_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
