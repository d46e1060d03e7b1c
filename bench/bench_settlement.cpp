// A vendor payment by automatic selection over 500 open bills (each written on two
// goods-received rows, among 100,000 rows of 200 vendors): the open bills read, the
// payment saved and deleted, beside the same statements run directly, one
// transaction for the save and one for the delete.
// Target: the voucher machinery stays within 2 times the direct statements.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "accounts/settlement.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

constexpr int Vendors = 200;
constexpr int RowsPerVendor = 500;
constexpr int Bills = 500;  // vendor 1: each bill on two rows

struct Env {
    test::Fixture fixture;
    QSqlDatabase db;
    Env()
    {
        db = fixture.open();
        db.transaction();
        QSqlQuery vendor = prepared(db, "INSERT INTO Vendor (VendorCode, VendorName, OpenBalPndg) VALUES (?, ?, 0)");
        for (int v = 1; v <= Vendors; ++v)
            run(vendor, {v, QStringLiteral("Vendor %1").arg(v)});
        QSqlQuery grn = prepared(db, "INSERT INTO Purchase (PurchId, VendorCode, InvNo, InvDateT, Balance) VALUES (?, ?, ?, ?, ?)");
        int id = 0;
        for (int b = 1; b <= Bills; ++b)
            for (int k = 0; k < 2; ++k)
                run(grn, {++id, 1, QStringLiteral("INV-%1").arg(b), QStringLiteral("2026-05-02 00:00:00"), 100.0});
        for (int v = 2; v <= Vendors; ++v)
            for (int r = 0; r < RowsPerVendor; ++r)
                run(grn, {++id, v, QStringLiteral("V%1-%2").arg(v).arg(r / 2), QStringLiteral("2026-05-02 00:00:00"), 250.0});
        db.commit();
    }
};
using Shared = SharedEnv<Env>;

void BM_AutoPayment500Bills_Ours(benchmark::State& s)
{
    Env& e = Shared::get();
    const accounts::BillKind& kind = *accounts::billKind(true, 3);
    for (auto _ : s) {
        accounts::Settlement settle(e.db, kind);
        const std::optional<int> party = settle.partyKey(QStringLiteral("Vendor 1"));
        const auto bills = party ? settle.openBills(*party) : std::nullopt;
        if (!bills || bills->size() != Bills) {
            s.SkipWithError("open bills");
            return;
        }
        accounts::Voucher v;
        v.date = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
        v.head = 3;
        v.party = QStringLiteral("Vendor 1");
        v.type = accounts::type::Automatic;
        for (const accounts::BillShare& b : accounts::fillBillsAuto(Decimal(Bills * 100), *bills))
            v.lines << accounts::VoucherLine{b.amount, b.bill.invNo, {}, b.bill.key};
        const DocOutcome saved = accounts::saveVoucher(e.db, &v);
        if (!saved.ok()) {
            s.SkipWithError(qPrintable(saved.text));
            return;
        }
        const DocOutcome gone = accounts::deleteVoucher(e.db, accounts::Kind::Payment, v.id);
        if (!gone.ok()) {
            s.SkipWithError(qPrintable(gone.text));
            return;
        }
    }
}

void BM_AutoPayment500Bills_Direct(benchmark::State& s)
{
    Env& e = Shared::get();
    QSqlQuery q(e.db);
    QSqlQuery party = prepared(e.db, "SELECT VendorCode FROM Vendor WHERE TRIM(VendorName) = ? COLLATE NOCASE");
    QSqlQuery open = prepared(e.db, "SELECT PurchId, TRIM(InvNo), Balance FROM Purchase WHERE PurchId IN (SELECT MAX(PurchId) "
                                    "FROM Purchase WHERE VendorCode = ? AND TRIM(COALESCE(InvNo, '')) <> '' GROUP BY TRIM(InvNo)) "
                                    "ORDER BY PurchId");
    QSqlQuery rows = prepared(e.db, "SELECT PurchId FROM Purchase WHERE VendorCode = ? AND TRIM(InvNo) = ?");
    QSqlQuery setBalance = prepared(e.db, "UPDATE Purchase SET Balance = ? WHERE PurchId = ?");
    QSqlQuery balance = prepared(e.db, "SELECT Balance FROM Purchase WHERE PurchId = ?");
    QSqlQuery line = prepared(e.db, "INSERT INTO FundTrans (Id, SlNo, P_R_A, IsExpense, ExpIncId, PartyName, FundTransId, DateT, "
                                    "P_R_A_SRC_DST, P_R_A_Type, Amt, TrackBill, TrackBillId) "
                                    "VALUES (?, ?, 1, 1, 3, 'Vendor 1', ?, '2026-06-15 00:00:00', 2, 1, ?, ?, ?)");
    QSqlQuery lines = prepared(e.db, "SELECT TrackBill, TrackBillId, Amt FROM FundTrans WHERE Id = ? ORDER BY SlNo");
    QSqlQuery drop = prepared(e.db, "DELETE FROM FundTrans WHERE Id = ?");
    int id = 1000000;
    for (auto _ : s) {
        ++id;
        q.exec("BEGIN IMMEDIATE");
        run(party, {QStringLiteral("Vendor 1")});
        party.next();
        const int code = party.value(0).toInt();
        run(open, {code});
        QList<std::tuple<int, QString, double>> bills;
        while (open.next())
            bills.append({open.value(0).toInt(), open.value(1).toString(), open.value(2).toDouble()});
        int sl = 0;
        for (const auto& [key, inv, bal] : bills) {
            run(rows, {code, inv});
            QList<int> ids;
            while (rows.next())
                ids << rows.value(0).toInt();
            for (int r : ids)
                run(setBalance, {bal - 100.0, r});
            run(line, {id, ++sl, id, 100.0, inv + ' ', key});
        }
        q.exec("COMMIT");
        q.exec("BEGIN IMMEDIATE");
        run(lines, {id});
        QList<std::tuple<QString, int, double>> back;
        while (lines.next())
            back.append({lines.value(0).toString().trimmed(), lines.value(1).toInt(), lines.value(2).toDouble()});
        for (const auto& [inv, key, amt] : back) {
            run(balance, {key});
            balance.next();
            const double now = balance.value(0).toDouble();
            run(rows, {code, inv});
            QList<int> ids;
            while (rows.next())
                ids << rows.value(0).toInt();
            for (int r : ids)
                run(setBalance, {now + amt, r});
        }
        run(drop, {id});
        q.exec("COMMIT");
    }
}

} // namespace

BENCHMARK(BM_AutoPayment500Bills_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoPayment500Bills_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return velto::bench::runBenchmarks(argc, argv, [] { Shared::drop(); });
}
