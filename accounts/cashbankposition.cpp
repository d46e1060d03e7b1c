/*
 * Builds one position from four reads: voucher rows, the bank screen's rows, the list of banks and
 * the petty-cash opening balance. The first two only gather movements, into a hash by BankId and
 * into the cash figure; the last two add the opening balances. Nothing is written, and the first
 * failed read ends the work with no partial result.
 */
#include "accounts/cashbankposition.h"

#include "core/platform/sql.h"

#include <QHash>
#include <QSqlQuery>

namespace velto::accounts {

namespace {

// Amounts already whole paise (all the program writes) are summed in the query as
// integer paise; any other stored amount comes back one row per value and is taken
// to paise by the program's money rule, so the sum stays exact either way.
const QString PaiseSum = QStringLiteral(
    "(ABS(%1 * 100 - ROUND(%1 * 100)) < 0.000001)");

// Turns one grouped row into its sum. An exact group holds integer paise, scaled up to Decimal's
// raw units. In any other group all rows share one amount, so rounding it once and multiplying by
// the count equals rounding each row: four rows of 2.004 give 2.00 * 4 = 8.00.
Decimal groupTotal(const QSqlQuery& q, int exactCol, int paiseCol, int amountCol, int rowsCol)
{
    if (q.value(exactCol).toInt() != 0)
        return Decimal::fromRaw(q.value(paiseCol).toLongLong() * (Decimal::Scale / 100));
    return Decimal::fromVariant(q.value(amountCol)).money() * Decimal(q.value(rowsCol).toInt());
}

} // namespace

QString sideText(const Decimal& amount, bool cash)
{
    // The side replaces the minus sign, so -3000 becomes "3000.00 Dr".
    const bool debit = amount < Decimal(0);
    return (debit ? -amount : amount).toString(2) + (debit ? QStringLiteral(" Dr") : QStringLiteral(" Cr"))
           + (cash ? QStringLiteral(".") : QString());
}

std::optional<CashBankPosition> cashBankPosition(const QSqlDatabase& db, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    Sql sql(db);
    CashBankPosition p;
    QHash<int, Decimal> bank;  // the movements of each bank
    // Vouchers by cash (2) or bank (1); bills adjustments move no money.
    const QString exact = PaiseSum.arg(QStringLiteral("COALESCE(Amt, 0)"));
    // The CASE folds all whole-paise amounts of a key into one group and splits the rest by value:
    // 10.00, 20.00 and 5.003 give one group of 3000 paise and one for 5.003. A null Amt counts as
    // an exact 0.
    if (!sql.forEach(QStringLiteral("SELECT P_R_A, P_R_A_SRC_DST, IsExpense, BankId, %1 AS Exact, "
                                    "SUM(CAST(ROUND(COALESCE(Amt, 0) * 100) AS INTEGER)), MAX(Amt), COUNT(*) FROM FundTrans "
                                    "WHERE P_R_A_SRC_DST IN (1, 2) AND P_R_A IN (1, 2, 3) "
                                    "GROUP BY P_R_A, P_R_A_SRC_DST, IsExpense, BankId, Exact, CASE WHEN %1 THEN 0 ELSE Amt END")
                         .arg(exact),
                     {}, [&](const QSqlQuery& q) {
                         const int kind = q.value(0).toInt();
                         // Money in: receipts and expense-side adjustments (advances given back).
                         const bool in = kind == 2 || (kind == 3 && q.value(2).toInt() != 0);
                         Decimal a = groupTotal(q, 4, 5, 6, 7);
                         if (!in)
                             a = -a;
                         if (q.value(1).toInt() == 2)
                             p.cash += a;
                         else
                             bank[q.value(3).toInt()] += a;
                     }))
        return fail(sql.error());
    // The bank screen's own rows (Id 0): deposits and withdrawals move cash as well,
    // transfers (a TransId with a hidden row) only the banks.
    const QString exactIn = PaiseSum.arg(QStringLiteral("COALESCE(DeptAmt, 0)"));
    const QString exactOut = PaiseSum.arg(QStringLiteral("COALESCE(DrawAmt, 0)"));
    // A transfer's visible row carries no mark of its own, so it is known by sharing its TransId
    // with a hidden row. The two amounts are grouped by their own exact flags, and one row count
    // serves both.
    if (!sql.forEach(QStringLiteral("SELECT BankId, TransId IN (SELECT TransId FROM BankTrans WHERE Id = 0 AND IsHiddenTrans <> 0) "
                                    "AS Transfer, %1 AS ExactIn, SUM(CAST(ROUND(COALESCE(DeptAmt, 0) * 100) AS INTEGER)), "
                                    "MAX(DeptAmt), %2 AS ExactOut, SUM(CAST(ROUND(COALESCE(DrawAmt, 0) * 100) AS INTEGER)), "
                                    "MAX(DrawAmt), COUNT(*) FROM BankTrans WHERE Id = 0 "
                                    "GROUP BY BankId, Transfer, ExactIn, ExactOut, CASE WHEN %1 THEN 0 ELSE DeptAmt END, "
                                    "CASE WHEN %2 THEN 0 ELSE DrawAmt END")
                         .arg(exactIn, exactOut),
                     {}, [&](const QSqlQuery& q) {
                         const Decimal dept = groupTotal(q, 2, 3, 4, 8);
                         const Decimal draw = groupTotal(q, 5, 6, 7, 8);
                         // A deposit of 500 adds 500 to the bank and takes 500 from cash; a
                         // withdrawal does the reverse.
                         bank[q.value(0).toInt()] += dept - draw;
                         if (q.value(1).toInt() == 0)
                             p.cash += draw - dept;
                     }))
        return fail(sql.error());
    if (!sql.forEach(QStringLiteral("SELECT BankId, BankName, BankOPBal, IsDebit, CreditLimit FROM Banks ORDER BY BankId"), {},
                     [&](const QSqlQuery& q) {
                         BankPosition b;
                         b.bankId = q.value(0).toInt();
                         b.name = q.value(1).toString();
                         const Decimal opening = Decimal::fromVariant(q.value(2)).money();
                         // A bank without movements gets a default Decimal from the hash. With
                         // IsDebit set the opening balance counts as negative: opening 1000 and
                         // movements of 400 give -600.
                         b.balance = bank.value(b.bankId) + (q.value(3).toInt() != 0 ? -opening : opening);
                         b.creditLimit = Decimal::fromVariant(q.value(4)).money();
                         p.banks << b;
                     }))
        return fail(sql.error());
    const QVariant petty = sql.scalar(QStringLiteral("SELECT OpenBal FROM Misc"));
    if (sql.failed())
        return fail(sql.error());
    p.cash += Decimal::fromVariant(petty).money();
    // Validity is tested here, on the finished sums, so one unusable balance refuses the whole
    // position instead of being shown beside good ones.
    for (const BankPosition& b : p.banks)
        if (!b.balance.isValid())
            return fail(b.balance.refusal());
    if (!p.cash.isValid())
        return fail(p.cash.refusal());
    return p;
}

} // namespace velto::accounts
