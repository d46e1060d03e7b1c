#include "accounts/cashbankposition.h"

#include "core/platform/sql.h"

#include <QHash>
#include <QSqlQuery>

namespace velto::accounts {

namespace {

// An amount counted once per row: each row's value to paise, times the rows holding it.
Decimal rowsTotal(const QVariant& amount, const QVariant& rows)
{
    return Decimal::fromVariant(amount).money() * Decimal(rows.toInt());
}

} // namespace

QString sideText(const Decimal& amount, bool cash)
{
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
    // Vouchers by cash (2) or bank (1); bills adjustments move no money. Rows of one
    // amount are grouped, so the sum stays exact without reading every line.
    if (!sql.forEach(QStringLiteral("SELECT P_R_A, P_R_A_SRC_DST, IsExpense, BankId, Amt, COUNT(*) FROM FundTrans "
                                    "WHERE P_R_A_SRC_DST IN (1, 2) AND P_R_A IN (1, 2, 3) "
                                    "GROUP BY P_R_A, P_R_A_SRC_DST, IsExpense, BankId, Amt"),
                     {}, [&](const QSqlQuery& q) {
                         const int kind = q.value(0).toInt();
                         // Money in: receipts and expense-side adjustments (advances given back).
                         const bool in = kind == 2 || (kind == 3 && q.value(2).toInt() != 0);
                         Decimal a = rowsTotal(q.value(4), q.value(5));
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
    if (!sql.forEach(QStringLiteral("SELECT BankId, DeptAmt, DrawAmt, COUNT(*), "
                                    "TransId IN (SELECT TransId FROM BankTrans WHERE Id = 0 AND IsHiddenTrans <> 0) AS Transfer "
                                    "FROM BankTrans WHERE Id = 0 GROUP BY BankId, DeptAmt, DrawAmt, Transfer"),
                     {}, [&](const QSqlQuery& q) {
                         const Decimal dept = rowsTotal(q.value(1), q.value(3));
                         const Decimal draw = rowsTotal(q.value(2), q.value(3));
                         bank[q.value(0).toInt()] += dept - draw;
                         if (q.value(4).toInt() == 0)
                             p.cash += draw - dept;
                     }))
        return fail(sql.error());
    if (!sql.forEach(QStringLiteral("SELECT BankId, BankName, BankOPBal, IsDebit, CreditLimit FROM Banks ORDER BY BankId"), {},
                     [&](const QSqlQuery& q) {
                         BankPosition b;
                         b.bankId = q.value(0).toInt();
                         b.name = q.value(1).toString();
                         const Decimal opening = Decimal::fromVariant(q.value(2)).money();
                         b.balance = bank.value(b.bankId) + (q.value(3).toInt() != 0 ? -opening : opening);
                         b.creditLimit = Decimal::fromVariant(q.value(4)).money();
                         p.banks << b;
                     }))
        return fail(sql.error());
    const QVariant petty = sql.scalar(QStringLiteral("SELECT OpenBal FROM Misc"));
    if (sql.failed())
        return fail(sql.error());
    p.cash += Decimal::fromVariant(petty).money();
    for (const BankPosition& b : p.banks)
        if (!b.balance.isValid())
            return fail(b.balance.refusal());
    if (!p.cash.isValid())
        return fail(p.cash.refusal());
    return p;
}

} // namespace velto::accounts
