#pragma once
// The firm's money position, worked out afresh from the ledger each time: every
// bank's balance (its signed opening balance, plus what came into it, less what
// went out, by vouchers and by the bank screen's own rows) and cash in hand (the
// petty-cash opening balance plus cash received and drawn from banks, less cash paid
// and put into banks). Voucher mirrors in the bank book are never counted: their
// vouchers are. Every amount counts to paise and the sums are exact.
#include "core/platform/decimal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::accounts {

struct BankPosition {
    int bankId = 0;
    QString name;
    Decimal balance;      // below 0: overdrawn
    Decimal creditLimit;
};

struct CashBankPosition {
    QList<BankPosition> banks;  // by BankId
    Decimal cash;
};

// nullopt (and *error) when a read failed.
std::optional<CashBankPosition> cashBankPosition(const QSqlDatabase& db, QString* error = nullptr);

// "900.00 Cr", "3000.00 Dr"; cash with a full stop ("8450.75 Cr."). Zero is Cr.
QString sideText(const Decimal& amount, bool cash);

} // namespace velto::accounts
