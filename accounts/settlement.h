#pragma once
// Settling the parties' bills and opening balances from vouchers, and giving them
// back when a voucher is deleted.
//
// An invoice is written on one or more document rows (documents/billrows.h), each
// carrying its InvNo and the invoice's whole open Balance. A bill is the party's
// rows of one InvNo (trimmed) in one financial year of InvDateT, as the invoice
// screens find an invoice's rows (invoiceRowIds):
// numbers restart every year, and two invoices of one number never merge. It is
// named by the row with the largest key among them; the ledger line keeps that key
// (TrackBillId) beside the number (TrackBill), so posting and giving back work on
// exactly that invoice.
//
// Postings run only inside the voucher's transaction. Each one checks the balance
// it changes as it is now, under the write lock, and never takes a Balance or an
// OpenBalPndg below 0: a bill settled meanwhile at another workstation refuses the
// voucher. Amounts are exact decimals; a stored balance counts to paise.
#include "accounts/voucher.h"
#include "core/platform/sql.h"
#include "documents/billrows.h"

#include <functional>
#include <memory>

#include <optional>

namespace velto::accounts {

// The party kinds with bills: the bill rows, the party master and the rows' note
// total (a debit or credit note lowers the bill as a settlement does).
struct BillKind {
    BillRows rows;
    const char* partyTable;
    const char* partyKey;
    const char* partyName;
    const char* noteTotal;
};
// The kind of a head: vendors (expense 3), sub-contractors (expense 4), sales bills
// (income 1), labour bills (income 2); nullptr for the heads without bills.
const BillKind* billKind(bool isExpense, int head);

struct OpenBill {
    int key = 0;      // the bill's row: the largest key of its rows
    QString invNo;    // trimmed
    QDate invDate;
    Decimal balance;  // to paise
};

// Automatic selection: every bill in full while the amount lasts, the last one
// taking what is left; bills after it are not listed.
struct BillShare {
    OpenBill bill;
    Decimal amount;
};
QList<BillShare> fillBillsAuto(const Decimal& amount, const QList<OpenBill>& bills);

class Settlement {
public:
    // The statements are prepared once for the object's life: a voucher of hundreds
    // of bills runs the same few of them again and again.
    Settlement(QSqlDatabase db, const BillKind& kind) : m_db(db), m_sql(db, true), m_kind(kind) {}

    // The party's key from its name (trimmed, case ignored); 0 when there is none,
    // nullopt when the read failed.
    std::optional<int> partyKey(const QString& name);
    // The party's open bills (balance above 0 and an invoice number), in ascending
    // order of their keys. nullopt when the read failed.
    std::optional<QList<OpenBill>> openBills(int partyKey);
    // The party's pending opening balance, to paise; nullopt when the read failed.
    std::optional<Decimal> openingBalance(int partyKey);
    // A bill named by a typed number (trimmed, case ignored): the first open bill of
    // that number in the list's order (so of two years the older), else the newest
    // settled one, whose balance is 0; key 0 when the party has no bill of that
    // number. nullopt when the read failed.
    std::optional<OpenBill> findBill(int partyKey, const QString& invNo);

    // Validate_Bill_Rows: the grid's rows in order, stopping at the first failure
    // (Refused, its line the row whose cell the editor goes to: its Amount for a
    // refusal of the amount, field BillAmountField, else its Bill No). Each row's
    // bill key is worked out from its number when the row has none. Duplicates are
    // rows naming one bill, whatever the letter case of their numbers.
    struct Row {
        QString billNo;
        Decimal amount;   // blank: 0
        int billKey = 0;
    };
    DocOutcome validateRows(int partyKey, QList<Row>& rows);

    // Inside the voucher's transaction. Lowers the bill on every row of it; refused
    // when the bill is not open or holds less than the amount, and when the line's
    // bill number (trimmed, case ignored) is not the number of the bill its key names:
    // the ledger line would name one bill and have settled another.
    DocOutcome Post_Bill_Settlement(int partyKey, const QString& billNo, int billKey, const Decimal& amount, int line);
    // Gives every line's amount back to the bill it settled, first line to last.
    DocOutcome Restore_Bill_Balances(int partyKey, const QList<VoucherLine>& lines);
    // Lowers the party's OpenBalPndg; refused with `overText` when it holds less.
    DocOutcome Post_Opening_Balance_Settlement(int partyKey, const Decimal& amount, const QString& overText);
    DocOutcome Restore_Opening_Balance(int partyKey, const Decimal& amount);

    QString lastError() const { return m_error; }

private:
    // The rows of the bill named by its key, with its balance, under the caller's lock.
    bool billRows(int partyKey, int billKey, QList<int>* ids, Decimal* balance, QString* invNo);
    // Writes the balance on every row of ids; false when one is missing.
    bool setBalance(const QList<int>& ids, const Decimal& balance);
    DocOutcome restoreBill(int partyKey, int billKey, const Decimal& amount);

    QSqlDatabase m_db;
    Sql m_sql;
    const BillKind& m_kind;
    QString m_error;
};

// The party's balance panel: "Opening Balance", "Advance Balance", "All Bill Balance"
// and one row per open bill, as the head has them (the firm's own heads: the
// advance row alone, pooled over all of them). Amounts are exact sums to paise.
struct BalanceRow {
    QString name;
    Decimal amount;
    bool total = false;  // "All Bill Balance": shown with two decimals
};
// isExpense: payments and the expense side of adjustments; receipts and the income
// side otherwise. nullopt (and *error) when a read failed.
std::optional<QList<BalanceRow>> partyBalances(const QSqlDatabase& db, bool isExpense, int head, const QString& party,
                                               QString* error = nullptr);
// Get_Panel_Balance: the row a voucher type proposes its amount from ("All Bill
// Balance" for the bill types, "Opening Balance", "Advance Balance"); empty for none.
QString panelRowFor(Kind kind, int typeCode);

// The bills' side of the ledger's invariants, read without changing anything: every
// invoice row of the four kinds holds a Balance of 0 or more, equal to its TotVal less
// its note total and the amounts of the ledger lines that settled its bill; every
// line that settled a bill names one that is there. Each problem goes to `problem`;
// returns the number of bills read.
qint64 checkBillBalances(const QSqlDatabase& db, const std::function<void(const QString&)>& problem);

extern const QString BillDoesNotExistText;   // "Bill Doesn't Exist"
// The field of a refusal of a bill row's amount (the row is the refusal's line).
extern const QString BillAmountField;
extern const QString BillValueText;          // "Enter the Amount Lesser than / Equal to the Bill Value"
extern const QString PayOpeningText;         // payments' opening-balance refusal
extern const QString ReceiveOpeningText;     // receipts' opening-balance refusal

// The voucher's postings of bills and opening balances, for saveVoucher and deleteVoucher.
class SettlementPosting : public VoucherPosting {
public:
    DocOutcome postLine(const QSqlDatabase& db, Voucher& v, int index) override;
    DocOutcome giveBack(const QSqlDatabase& db, const Voucher& saved) override;

private:
    std::optional<int> m_party;
    std::unique_ptr<Settlement> m_settlement;  // one for the voucher's lines
};

} // namespace velto::accounts
