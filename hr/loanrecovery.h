#pragma once
// The loan recovery of a salary: the month's amount spread over the employee's open
// loans (issued before the first of the salary month, with a balance), each share
// lowering the loan's balance and recorded in StaffLoanDedTrack under one loan
// deduction id, which the Salary row keeps; and the recovery given back exactly
// from those rows. Both run inside the caller's transaction (the salary's save or
// delete). No widgets.
#include "core/platform/decimal.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto::hr {

struct LoanRecovery {
    int loanDedId = 0;  // 0 when nothing was recovered
    QString error;      // why nothing may be kept (the caller rolls back)
    bool exceeds = false;  // the open loans hold less than the recovery
    bool ok() const { return error.isEmpty(); }
};

// Spreads the recovery (kept to paise) over the open loans in LoanId order: the
// instalment (paise) while the balance is above it, else the whole balance; then a
// second pass over the loans still open. An amount left after the last loan is
// refused: pay is never deducted for a loan that is not reduced. A salary that is
// modified keeps its deduction id (given back first): loanDedId reuses it; 0 takes
// a new one.
LoanRecovery DistributeLoanDeduction(const QSqlDatabase& db, int staffId, int year, int month, const Decimal& recovery,
                                     int rowId = 1, int loanDedId = 0);

// Gives back the balances recorded under the id and deletes its track rows.
// Empty on success.
QString ReverseLoanDeduction(const QSqlDatabase& db, int loanDedId);

// One track row: the share a salary took from a loan.
QString AddLoanDeductionTrack(const QSqlDatabase& db, int rowId, int loanDedId, int loanId, const Decimal& amount);

} // namespace velto::hr
