#pragma once
// The bank book's mirror of a bank voucher: one BankTrans row per voucher settled
// through a bank, with the voucher's Id, bank, date, whole amount, cheque and
// description. The mirrors share their TransId series with the bank screen's own
// rows (taken inside the write's transaction, never given twice); the cash and
// bank position reads only the screen's rows, so a mirror changes no balance.
#include "accounts/voucher.h"

namespace velto::accounts {

// Money into the bank (DeptAmt) or out of it (DrawAmt) for a voucher: receipts and
// refunds of advances the firm paid bring money in; payments and refunds of
// advances it received take it out.
bool mirrorIsDeposit(Kind kind, bool isExpense);

// Inside the voucher's transaction: adds the mirror of the voucher under transId, or
// under a new number of the series when it is 0. The amount is kept to paise.
DocOutcome Write_Bank_Mirror(const QSqlDatabase& db, const Voucher& v, const Decimal& amount, int transId = 0);
// Inside the voucher's transaction: removes every mirror of the voucher's Id.
DocOutcome Delete_Bank_Mirror(const QSqlDatabase& db, int voucherId);

// The voucher's mirror as a posting: written with the first line of a bank voucher,
// rewritten by Modify under its number (gone when the voucher turned to cash, a new
// number when it turned to the bank), removed by Delete.
class BankMirrorPosting : public VoucherPosting {
public:
    DocOutcome postLine(const QSqlDatabase& db, Voucher& v, int index) override;
    DocOutcome giveBack(const QSqlDatabase& db, const Voucher& saved) override;
    DocOutcome modified(const QSqlDatabase& db, const Voucher& v) override;
};

} // namespace velto::accounts
