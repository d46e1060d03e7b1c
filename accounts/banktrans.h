#pragma once
// The bank screen's own records in the bank book BankTrans: a deposit of cash into a
// bank, a withdrawal of cash from a bank (one row each), and a transfer from one bank
// to another (two rows under one TransId: the visible row of the bank paid from, the
// hidden row of the bank paid into). The screen's rows carry Id 0; mirrors of bank
// vouchers carry their voucher's Id and are never touched here.
//
// TransId is taken inside the save's transaction from the series the mirrors share
// (never given twice); Modify rewrites the rows of its own TransId in one
// transaction; Save, Modify and Delete each run as one write transaction.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::accounts {

struct BankRecord {
    enum class Kind { Deposit, Withdraw, Transfer };
    Kind kind = Kind::Deposit;
    int transId = 0;     // set by the save of a new record
    QDateTime date;
    int bankId = 0;      // the bank of a deposit or withdrawal; the bank paid from
    int toBankId = 0;    // a transfer: the bank paid into
    QString bankName, toBankName;  // the banks as the screen shows them (a refusal names them)
    Decimal amount;      // kept to paise
    QString chequeNo;    // transfers only
    QDate chequeDate;    // transfers only; null: none
    QString desc;
};

// The browse list: one TransId per record, ascending. nullopt on a failed read.
std::optional<QList<int>> bankRecordIds(const QSqlDatabase& db, QString* error = nullptr);
// The record of that TransId; nullopt with an empty *error when there is none.
std::optional<BankRecord> readBankRecord(const QSqlDatabase& db, int transId, QString* error = nullptr);
// The TransId New shows: a proposal over screen rows and mirrors alike (0 and *error on a failed read).
int proposeBankTransId(const QSqlDatabase& db, QString* error = nullptr);

// Save: a new record under a TransId taken inside the transaction (set into r->transId).
DocOutcome saveBankRecord(QSqlDatabase db, BankRecord* r);
// Modify: the shown TransId's rows replaced by the record as it is now (a deposit may
// become a transfer and back). Refused as deleted elsewhere when none of its rows is left.
DocOutcome modifyBankRecord(QSqlDatabase db, const BankRecord& r);
// Delete: the record's row, or both rows of a transfer.
DocOutcome deleteBankRecord(QSqlDatabase db, int transId);

} // namespace velto::accounts
