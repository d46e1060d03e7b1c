/*
 * Spreads a salary's loan recovery over the employee's open loans and can undo it again.
 * DistributeLoanDeduction lowers the loan balances and records each loan's share in
 * StaffLoanDedTrack under one LoanDedId; ReverseLoanDeduction reads those shares back, adds them
 * to the balances and deletes them. Both work inside the caller's transaction and commit nothing
 * themselves. They may stop after some rows are changed, so the caller must roll back when an
 * error is returned.
 */
#include "hr/loanrecovery.h"

#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>

namespace velto::hr {

namespace {

struct OpenLoan {
    int id = 0;
    Decimal instalment;
    Decimal balance;
};

// Only loans dated before the first of the month count, so one given on that day or later is first
// recovered in the next month. The order by LoanId decides which loan is served first.
bool openLoans(Sql& sql, int staffId, const QDate& monthStart, QList<OpenLoan>* out)
{
    out->clear();
    return sql.forEach(QStringLiteral("SELECT LoanId, Amt, NoofMonRec, Balance FROM StaffLoan WHERE StaffId = ? "
                                      "AND substr(DOI, 1, 10) < ? AND Balance > 0 ORDER BY LoanId"),
                       {staffId, monthStart.toString(Qt::ISODate)}, [&](const QSqlQuery& q) {
                           OpenLoan l;
                           l.id = q.value(0).toInt();
                           const Decimal months = Decimal::fromVariant(q.value(2));
                           // Rounded to money: 10000 over 3 months gives instalments of 3333.33,
                           // and the remaining 0.01 stays in the balance.
                           l.instalment = (Decimal::fromVariant(q.value(1)) / months).money();
                           l.balance = Decimal::fromVariant(q.value(3)).money();
                           out->append(l);
                       });
}

} // namespace

// Returns an empty text on success, otherwise the database error.
QString AddLoanDeductionTrack(const QSqlDatabase& db, int rowId, int loanDedId, int loanId, const Decimal& amount)
{
    Sql sql(db, Sql::ConnectionStatements);
    if (!sql.exec(QStringLiteral("INSERT INTO StaffLoanDedTrack (LoanDedId, RowId, LoanId, AmtDed) VALUES (?, ?, ?, ?)"),
                  {loanDedId, rowId, loanId, amount.money().toVariant()}))
        return sql.error();
    return QString();
}

LoanRecovery DistributeLoanDeduction(const QSqlDatabase& db, int staffId, int year, int month, const Decimal& recovery,
                                     int rowId, int loanDedId)
{
    LoanRecovery out;
    if (!requireTransaction(db, &out.error))
        return out;
    Decimal rest = recovery.money();
    if (!rest.isValid()) {
        out.error = rest.refusal();
        return out;
    }
    // With nothing to recover it returns before a key is taken or a loan touched.
    if (!(rest > Decimal()))
        return out;
    NewKey key;
    // A given id is used again without removing its old track rows, so ReverseLoanDeduction has to
    // run for it first; otherwise the new shares are inserted beside the old ones.
    if (loanDedId > 0)
        key.key = loanDedId;
    else
        key = takeNewKey(db, QStringLiteral("StaffLoanDedTrack"), QStringLiteral("LoanDedId"));
    if (!key.ok()) {
        out.error = key.error;
        return out;
    }
    Sql sql(db, Sql::ConnectionStatements);
    const QDate monthStart(year, month, 1);
    QList<OpenLoan> loans;
    if (!openLoans(sql, staffId, monthStart, &loans)) {
        out.error = sql.error();
        return out;
    }
    const QString lower = QStringLiteral("UPDATE StaffLoan SET Balance = ? WHERE LoanId = ?");
    QHash<int, Decimal> tracked;  // each loan's share, as its track row holds it
    // First pass: each loan its instalment while its balance is above it, else the
    // whole balance; the last loan reached takes what is left.
    for (OpenLoan& l : loans) {
        if (!(rest > Decimal()))
            break;
        // Example with a recovery of 1500: loan A (balance 5000, instalment 1000) gives 1000, loan
        // B (balance 300, instalment 500) gives 300, and 200 is left for the second pass.
        const Decimal share = l.balance > l.instalment ? l.instalment : l.balance;
        const Decimal taken = rest > share ? share : rest;
        l.balance = l.balance - taken;
        rest = rest - taken;
        if (!sql.exec(lower, {l.balance.toVariant(), l.id})) {
            out.error = sql.error();
            return out;
        }
        tracked[l.id] = taken;
        const QString why = AddLoanDeductionTrack(db, rowId, key.key, l.id, taken);
        if (!why.isEmpty()) {
            out.error = why;
            return out;
        }
    }
    // Second pass, only when every loan took its full share: what is left comes
    // from the loans still open, in the same order.
    for (OpenLoan& l : loans) {
        if (!(rest > Decimal()))
            break;
        if (!(l.balance > Decimal()))
            continue;
        const Decimal taken = l.balance > rest ? rest : l.balance;
        l.balance = l.balance - taken;
        rest = rest - taken;
        // Continuing the example, A gives the remaining 200: its balance goes from 4000 to 3800
        // and its share from 1000 to 1200. The track row to update exists, because money left over
        // means that the first pass reached every loan.
        tracked[l.id] = tracked.value(l.id) + taken;
        if (!sql.exec(lower, {l.balance.toVariant(), l.id})
            || !sql.exec(QStringLiteral("UPDATE StaffLoanDedTrack SET AmtDed = ? WHERE LoanDedId = ? AND LoanId = ?"),
                         {tracked.value(l.id).toVariant(), key.key, l.id})) {
            out.error = sql.error();
            return out;
        }
    }
    // More was asked than all open loans hold together. The balances are already lowered by now,
    // so the caller has to undo them.
    if (rest > Decimal()) {
        out.exceeds = true;
        out.error = QStringLiteral("Your Loan deduction exceeds the Balance...");
        return out;
    }
    out.loanDedId = key.key;
    return out;
}

QString ReverseLoanDeduction(const QSqlDatabase& db, int loanDedId)
{
    QString error;
    if (!requireTransaction(db, &error))
        return error;
    // An id of 0 or less stands for a salary without a recovery, and there is nothing to put back.
    if (loanDedId <= 0)
        return QString();
    Sql sql(db);
    QList<QPair<int, Decimal>> shares;
    if (!sql.forEach(QStringLiteral("SELECT LoanId, AmtDed FROM StaffLoanDedTrack WHERE LoanDedId = ?"), {loanDedId},
                     [&](const QSqlQuery& q) { shares.append({q.value(0).toInt(), Decimal::fromVariant(q.value(1))}); }))
        return sql.error();
    for (const auto& [loanId, amount] : shares) {
        // Read afresh for each share, so that two track rows of the same loan are both added.
        const Decimal balance = Decimal::fromVariant(sql.scalar(QStringLiteral("SELECT Balance FROM StaffLoan WHERE LoanId = ?"), {loanId}));
        if (sql.failed())
            return sql.error();
        if (!sql.exec(QStringLiteral("UPDATE StaffLoan SET Balance = ? WHERE LoanId = ?"), {(balance + amount).money().toVariant(), loanId}))
            return sql.error();
        // A deleted loan has no row to update; stopping here keeps its share from vanishing along
        // with the track rows.
        if (sql.rowsAffected() != 1)
            return QStringLiteral("The loan %1 recovered by this salary is no longer stored.").arg(loanId);
    }
    // Comes last, since these rows are the only source here of the amounts to put back.
    if (!sql.exec(QStringLiteral("DELETE FROM StaffLoanDedTrack WHERE LoanDedId = ?"), {loanDedId}))
        return sql.error();
    return QString();
}

} // namespace velto::hr
