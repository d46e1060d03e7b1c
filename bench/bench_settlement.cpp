// A payment by automatic selection over 500 open bills (each written on two rows,
// among 100,000 rows of 200 parties), for a vendor (goods received rows) and for a
// sub-contractor (his goods received notes): the open bills read, the payment saved
// and deleted, beside the same statements run directly, one transaction for the save
// and one for the delete.
// Target: the voucher machinery stays within 2 times the direct statements for the
// vendor and within 1.5 times for the sub-contractor.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "accounts/settlement.h"

#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

// Times one automatic payment over a party's 500 open bills in two ways: through the settlement
// and voucher code, and through hand-written SQL doing the matching reads and writes. A shared
// database holds both party kinds, and a BenchKind supplies the table and column names, so the
// same two benchmark bodies serve vendors and sub-contractors. Each iteration reads the open
// bills, saves the payment and deletes it again. The delete has to put the balances back, since
// the next iteration and the other benchmark on the same tables start from those rows.
constexpr int Parties = 200;
constexpr int RowsPerParty = 500;
constexpr int Bills = 500;  // party 1: each bill on two rows

// A party kind with bills: its head, master and bill rows.
struct BenchKind {
    // Picks the BillKind and becomes the voucher's head; the direct SQL writes it to
    // FundTrans.ExpIncId.
    int head;
    const char* master;
    const char* masterKey;
    const char* masterName;
    const char* table;
    // Row key of the bill table. The two rows of a bill have different keys and the direct query
    // takes the larger one for the bill: INV-1 is on rows 1 and 2, so its key is 2.
    const char* key;
    const char* party;
};
// These names are pasted into the SQL text with arg(), as SQL can bind values but not identifiers,
// so they must match the schema.
constexpr BenchKind VendorKind{3, "Vendor", "VendorCode", "VendorName", "Purchase", "PurchId", "VendorCode"};
constexpr BenchKind SubConKind{4, "Supplier", "SuppId", "SuppName", "DcSubConIncoming", "DcId", "SuppId"};

QString L(const char* s) { return QLatin1String(s); }

struct Env : BenchDb {
    Env()
    {
        // One transaction covers about 201,000 inserts; without it each insert would be a commit
        // of its own.
        Tx tx(db);
        for (const BenchKind& k : {VendorKind, SubConKind}) {
            QSqlQuery party = prepared(db, QStringLiteral("INSERT INTO %1 (%2, %3, OpenBalPndg) VALUES (?, ?, 0)")
                                               .arg(L(k.master), L(k.masterKey), L(k.masterName)));
            for (int p = 1; p <= Parties; ++p)
                run(party, {p, QStringLiteral("Party %1").arg(p)});
            QSqlQuery row = prepared(db, QStringLiteral("INSERT INTO %1 (%2, %3, InvNo, InvDateT, TotVal, Balance) "
                                                        "VALUES (?, ?, ?, ?, ?, ?)")
                                             .arg(L(k.table), L(k.key), L(k.party)));
            // Keys restart for each kind, as each fills its own table. Party 1 takes 1 to 1,000,
            // two per bill, and party 2 begins at 1,001.
            int id = 0;
            for (int b = 1; b <= Bills; ++b)
                for (int n = 0; n < 2; ++n)
                    run(row, {++id, 1, QStringLiteral("INV-%1").arg(b), QStringLiteral("2026-05-02 00:00:00"), 100.0, 100.0});
            // r / 2 gives rows 0 and 1 the same number, so each of these 199 parties has 250 bills
            // on two rows.
            for (int p = 2; p <= Parties; ++p)
                for (int r = 0; r < RowsPerParty; ++r)
                    run(row, {++id, p, QStringLiteral("P%1-%2").arg(p).arg(r / 2), QStringLiteral("2026-05-02 00:00:00"),
                              250.0, 250.0});
        }
        commitSetUp(tx);
    }
};
using Shared = SharedEnv<Env>;

void BM_AutoPayment500Bills_Ours(benchmark::State& s, const BenchKind& k)
{
    Env& e = Shared::get();
    const accounts::BillKind& kind = *accounts::billKind(true, k.head);
    for (auto _ : s) {
        accounts::Settlement settle(e.db, kind);
        const std::optional<int> party = settle.partyKey(QStringLiteral("Party 1"));
        const auto bills = party ? settle.openBills(*party) : std::nullopt;
        // The two rows of a bill must come back as one entry: 1,000 rows, 500 bills. Another count
        // ends the run with an error instead of timing a different amount of work.
        if (!bills || bills->size() != Bills) {
            s.SkipWithError("open bills");
            return;
        }
        accounts::Voucher v;
        v.date = QDateTime(QDate(2026, 6, 15), QTime(0, 0));
        v.head = k.head;
        v.party = QStringLiteral("Party 1");
        v.type = accounts::type::Automatic;
        // 50,000 is 500 bills at 100, the balance that both rows of a bill carry. Counting rows
        // instead of bills would double it.
        for (const accounts::BillShare& b : accounts::fillBillsAuto(Decimal(Bills * 100), *bills))
            v.lines << accounts::VoucherLine{b.amount, b.bill.invNo, {}, b.bill.key};
        // The || runs the delete, and reads v.id for it, only after a save that went through.
        if (skippedOn(s, accounts::saveVoucher(e.db, &v)) || skippedOn(s, accounts::deleteVoucher(e.db, accounts::Kind::Payment, v.id)))
            return;
    }
}

// Statements are prepared before the loop, so an iteration pays for binding and running them but
// not for parsing.
void BM_AutoPayment500Bills_Direct(benchmark::State& s, const BenchKind& k)
{
    Env& e = Shared::get();
    QSqlQuery q(e.db);
    QSqlQuery party = prepared(e.db, QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(%3) = ? COLLATE NOCASE")
                                         .arg(L(k.masterKey), L(k.master), L(k.masterName)));
    // The inner SELECT keeps one row per trimmed invoice number, the one with the highest key, and
    // drops blank numbers. That row's Balance stands for the whole bill, so INV-1 counts as 100
    // and not 200.
    QSqlQuery open = prepared(e.db, QStringLiteral("SELECT %1, TRIM(InvNo), Balance FROM %2 WHERE %1 IN (SELECT MAX(%1) "
                                                   "FROM %2 WHERE %3 = ? AND TRIM(COALESCE(InvNo, '')) <> '' GROUP BY TRIM(InvNo)) "
                                                   "ORDER BY %1")
                                        .arg(L(k.key), L(k.table), L(k.party)));
    // An invoice's rows within its financial year, as numbers restart every year.
    QSqlQuery rows = prepared(e.db, QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(InvNo) = ? AND %3 = ? AND InvDateT >= ? "
                                                   "AND InvDateT < ?")
                                        .arg(L(k.key), L(k.table), L(k.party)));
    QSqlQuery setBalance = prepared(e.db, QStringLiteral("UPDATE %1 SET Balance = ? WHERE %2 = ?").arg(L(k.table), L(k.key)));
    QSqlQuery balance = prepared(e.db, QStringLiteral("SELECT Balance FROM %1 WHERE %2 = ?").arg(L(k.table), L(k.key)));
    // The ledger line as the voucher stores it, every column bound.
    QSqlQuery line = prepared(e.db, "INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, DateT, IsExpense, ExpIncId, PartyName, "
                                    "P_R_A_SRC_DST, BankId, CHNo, CHDate, P_R_A_Type, TransDesc, Amt, AmtBal, TrackBill, "
                                    "TrackFundTransAdj, TrackBillId) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    const QVariant none;
    QSqlQuery lines = prepared(e.db, "SELECT TrackBill, TrackBillId, Amt FROM FundTrans WHERE Id = ? ORDER BY SlNo");
    QSqlQuery drop = prepared(e.db, "DELETE FROM FundTrans WHERE Id = ?");
    // Each voucher number is deleted in the iteration that used it, so a later call can start from
    // the same number again.
    int id = 1000000;
    for (auto _ : s) {
        ++id;
        q.exec("BEGIN IMMEDIATE");
        run(party, {QStringLiteral("Party 1")});
        party.next();
        const int code = party.value(0).toInt();
        run(open, {code});
        QList<std::tuple<int, QString, double>> bills;
        // The list is read to its end before the first update, as the loop below changes Balance
        // in the very table this query reads.
        while (open.next())
            bills.append({open.value(0).toInt(), open.value(1).toString(), open.value(2).toDouble()});
        int sl = 0;
        for (const auto& [key, inv, bal] : bills) {
            run(rows, {inv, code, QStringLiteral("2026-04-01"), QStringLiteral("2027-04-01")});
            QList<int> ids;
            while (rows.next())
                ids << rows.value(0).toInt();
            // Each row of a bill carries the bill's full balance, so both get the same new figure:
            // 100 - 100 = 0.
            for (int r : ids)
                run(setBalance, {bal - 100.0, r});
            run(line, {id, ++sl, id, 1, QStringLiteral("2026-06-15 00:00:00"), 1, k.head, QStringLiteral("Party 1"), 2, none,
                       none, none, 1, QStringLiteral(" "), 100.0, none, inv + ' ', none, key});
        }
        q.exec("COMMIT");
        q.exec("BEGIN IMMEDIATE");
        run(lines, {id});
        QList<std::tuple<QString, int, double>> back;
        // The invoice number was stored with a trailing space. Left on, it would match no row in
        // the comparison with TRIM(InvNo) below.
        while (lines.next())
            back.append({lines.value(0).toString().trimmed(), lines.value(1).toInt(), lines.value(2).toDouble()});
        for (const auto& [inv, key, amt] : back) {
            run(balance, {key});
            balance.next();
            // Read from the key row before either row changes, then written to both: 0 + 100 =
            // 100, the balance the next iteration needs.
            const double now = balance.value(0).toDouble();
            run(rows, {inv, code, QStringLiteral("2026-04-01"), QStringLiteral("2027-04-01")});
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

// The direct run follows ours for the same kind, so the two times to compare stand next to each
// other in the output.
BENCHMARK_CAPTURE(BM_AutoPayment500Bills_Ours, Vendor, VendorKind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoPayment500Bills_Direct, Vendor, VendorKind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoPayment500Bills_Ours, SubContractor, SubConKind)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutoPayment500Bills_Direct, SubContractor, SubConKind)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
