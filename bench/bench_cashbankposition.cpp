// The cash and bank position over 200,000 ledger lines, 20 banks and 50,000 rows of
// the bank book (screen rows and mirrors), beside the same sums done directly in SQL.
// Target: the position stays within 2 times the direct sums.
#include "bench/benchfixture.h"
#include "testsupport.h"

#include "accounts/cashbankposition.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

using namespace velto;
using namespace velto::bench;

namespace {

constexpr int BankCount = 20;
constexpr int LedgerLines = 200000;
constexpr int BookRows = 50000;

struct Env : BenchDb {
    Env()
    {
        Tx tx(db);
        QSqlQuery q(db);
        q.exec("DELETE FROM Banks");
        QSqlQuery bank = prepared(db, "INSERT INTO Banks (BankId, BankName, BankOPBal, IsDebit, CreditLimit) VALUES (?, ?, ?, ?, 0)");
        for (int b = 1; b <= BankCount; ++b)
            run(bank, {b, QStringLiteral("Bank %1").arg(b), 1000.0 * b, b % 3 == 0 ? 1 : 0});
        QSqlQuery line = prepared(db, "INSERT INTO FundTrans (Id, SlNo, P_R_A, IsExpense, ExpIncId, PartyName, BankId, "
                                      "FundTransId, DateT, P_R_A_SRC_DST, P_R_A_Type, Amt) "
                                      "VALUES (?, 1, ?, ?, 5, 'x', ?, ?, '2026-06-10 00:00:00', ?, 1, ?)");
        for (int i = 1; i <= LedgerLines; ++i) {
            const int kind = 1 + i % 3;
            const int way = 1 + i % 4;  // bank, cash and the two bill kinds
            run(line, {i, kind, i % 2, way == 1 ? 1 + i % BankCount : 0, i, way, double(i % 997) + 0.25 * (i % 4)});
        }
        QSqlQuery book = prepared(db, "INSERT INTO BankTrans (TransId, IsHiddenTrans, Id, BankId, DateT, DeptAmt, DrawAmt) "
                                      "VALUES (?, ?, ?, ?, '2026-06-10 00:00:00', ?, ?)");
        int rows = 0;
        for (int t = 1; rows < BookRows; ++t) {
            const int bankId = 1 + t % BankCount;
            const double amount = double(t % 503) + 0.5;
            if (t % 5 == 0) {  // a mirror of a voucher
                run(book, {t, 0, t, bankId, 0.0, amount});
                ++rows;
            } else if (t % 5 == 1) {  // a transfer
                run(book, {t, 0, 0, bankId, 0.0, amount});
                run(book, {t, 1, 0, 1 + (t + 1) % BankCount, amount, 0.0});
                rows += 2;
            } else {  // a deposit or a withdrawal
                run(book, {t, 0, 0, bankId, t % 2 ? amount : 0.0, t % 2 ? 0.0 : amount});
                ++rows;
            }
        }
        q.exec("UPDATE Misc SET OpenBal = 500");
        commitSetUp(tx);
    }
};
using Shared = SharedEnv<Env>;

void BM_CashBankPosition_Ours(benchmark::State& s)
{
    Env& e = Shared::get();
    for (auto _ : s) {
        const auto p = accounts::cashBankPosition(e.db);
        if (!p || p->banks.size() != BankCount) {
            s.SkipWithError("position");
            return;
        }
        benchmark::DoNotOptimize(p->cash);
    }
}

// Summing one bank at a time, query by query, would be slower still; these are the grouped sums
// a hand-written report would run.
void BM_CashBankPosition_Direct(benchmark::State& s)
{
    Env& e = Shared::get();
    QSqlQuery fund = prepared(e.db, "SELECT P_R_A, P_R_A_SRC_DST, IsExpense, BankId, SUM(Amt) FROM FundTrans "
                                    "WHERE P_R_A_SRC_DST IN (1, 2) GROUP BY P_R_A, P_R_A_SRC_DST, IsExpense, BankId");
    QSqlQuery book = prepared(e.db, "SELECT BankId, TransId IN (SELECT TransId FROM BankTrans WHERE Id = 0 AND IsHiddenTrans <> 0), "
                                    "SUM(DeptAmt), SUM(DrawAmt) FROM BankTrans WHERE Id = 0 GROUP BY 1, 2");
    QSqlQuery banks = prepared(e.db, "SELECT BankId, BankName, BankOPBal, IsDebit, CreditLimit FROM Banks ORDER BY BankId");
    QSqlQuery misc = prepared(e.db, "SELECT OpenBal FROM Misc");
    for (auto _ : s) {
        double total = 0;
        for (QSqlQuery* q : {&fund, &book, &banks, &misc}) {
            run(*q, {});
            while (q->next())
                total += q->value(q->record().count() - 1).toDouble();
        }
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(BM_CashBankPosition_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashBankPosition_Direct)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runBenchmarks(argc, argv); }
