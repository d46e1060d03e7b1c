#pragma once
// Advances paid ("Pay - Advance" payments) and received ("Receive - Advance"
// receipts) and their use by advance adjustments. An advance is a one-line voucher
// whose AmtBal starts at its Amt; an adjustment line takes amounts out of a party's
// open advances, oldest voucher number first, and records which and how much in its
// trace (TrackFundTransAdj: "advance Id,amount,..."), so that deleting the adjustment
// gives every amount back. The amounts are exact paise.
//
// The advances of a bill head (income 1 and 2, expense 3 and 4) are the party's own
// under that head; the firm's own heads (income above 2, expense above 4) form one
// pool per side. Staff heads (expense 1 and 2) hold no advances to adjust.
#include "accounts/voucher.h"
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velto::accounts {

extern const QString AdvanceShortText;  // "Enter the Amount Lesser than \ Equal to the Advance Amount"

// The party's open advance under exactly that head (what Save allows): the sum of AmtBal.
std::optional<Decimal> openAdvanceOfHead(const QSqlDatabase& db, bool isExpense, int head, const QString& party,
                                         QString* error = nullptr);

// Consume_Advances, inside the adjustment's transaction: takes `amount` out of the
// party's open advances of the head's pool and returns the trace. Refused with
// AdvanceShortText (nothing lowered) when the pool does not cover the whole amount,
// and with "Please Enter the Amount..." when the amount is below 0.
DocOutcome consumeAdvances(const QSqlDatabase& db, bool isExpense, int head, const QString& party, const Decimal& amount,
                           QString* trace);
// Restore_Advances, inside the adjustment's delete: every pair of every line of the
// adjustment given back to its advance. A trace that does not read refuses.
DocOutcome restoreAdvances(const QSqlDatabase& db, int adjustmentId);

// The adjustment's own checks and its consumption as a posting of the voucher writer:
// under the write lock the head's open advance covers the amount, and each line
// consumes its own amount in full; Delete gives the advances back.
class AdvancePool;
class AdvancePosting : public VoucherPosting {
public:
    DocOutcome postLine(const QSqlDatabase& db, Voucher& v, int index) override;
    DocOutcome giveBack(const QSqlDatabase& db, const Voucher& saved) override;

private:
    std::shared_ptr<AdvancePool> m_pool;  // the pool the lines go on using up
};

// The adjustment side of the ledger's invariants, read without changing anything:
// every advance line keeps 0 <= AmtBal <= Amt and Amt - AmtBal equal to what the
// adjustments' traces name for it; every trace reads; every bank voucher has exactly
// one mirror in the bank book; every bill's Balance is 0 or more and what its value,
// note and settlements leave (checkBillBalances). Read in one transaction (other
// workstations' saves wait meanwhile).
struct LedgerCheckReport {
    qint64 advances = 0;
    qint64 bankVouchers = 0;
    qint64 bills = 0;
    qint64 problemCount = 0;
    QStringList problems;  // the first ones found
    bool ok() const { return problemCount == 0; }
};
LedgerCheckReport checkCashFlowLedger(const QSqlDatabase& db, int maxListed = 100);

} // namespace velto::accounts
