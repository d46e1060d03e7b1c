#pragma once
// Vouchers of the cash-flow ledger FundTrans: payments (kind 1), receipts (2) and
// advance adjustments (3). A voucher is one or more lines under one Id; every line
// carries the voucher's header values and its own SlNo, Amt and bill or trace.
//
// The Id series is shared by the three kinds and is taken inside the save's
// transaction (takeNewKey): it is never given twice, not even after a delete, because
// correspondence files, bank-book mirrors and advance traces point at it. The
// voucher number (FundTransId) is the kind's largest + 1, taken in the same
// transaction. What New shows is a proposal only.
//
// Save and Delete run through saveDocument/deleteDocument; Modify rewrites only the
// date, description and cash or bank columns of every line in a transaction of its
// own and posts or gives back nothing. Postings that later parts add (bill and
// opening-balance settlement, the bank-book mirror, advance consumption) plug in as
// VoucherPosting hooks and run inside the same transaction.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace velto::accounts {

enum class Kind { Payment = 1, Receipt = 2, Adjustment = 3 };

// P_R_A_SRC_DST: how the money moved.
enum class Way { Bank = 1, Cash = 2, AutoBills = 3, ManualBills = 4 };

// P_R_A_Type codes.
namespace type {
inline constexpr int Automatic = 1, Manual = 2, OpeningBalance = 3, PayAdvance = 4, ReceiveAdvance = 5;
}

// The type names of the voucher screens.
QString typeName(int code);
// Type_From_Text: the code of a trimmed type text, case ignored; 0 when none.
// Only the types of the kind are known (receipts know "Receive - Advance").
int typeFromText(Kind kind, const QString& text);
// The types a head offers, in the list's order.
QList<int> typesOffered(Kind kind, int head);
// The same types in the order the refusal names them (the advance first on bill heads).
QList<int> typesInRefusalOrder(Kind kind, int head);
bool typeAllowed(Kind kind, int head, int type);
// The advance type of a kind (4 payments, 5 receipts); 0 for adjustments.
int advanceType(Kind kind);
// Heads with bills (expense 3 and 4, income 1 and 2).
bool isBillHead(bool isExpense, int head);
// Heads whose payee is a master row (staff, vendor, sub-contractor, customer).
bool isBuiltInHead(bool isExpense, int head);

struct VoucherLine {
    Decimal amount;       // kept to paise
    QString trackBill;    // bill lines: the bill number; opening-balance lines: empty
    QString trackAdj;     // adjustment lines: the consumed advances' trace
    int billKey = 0;      // bill lines: the bill's row (TrackBillId)
};

struct Voucher {
    Kind kind = Kind::Payment;
    int id = 0;              // set by the save
    int number = 0;          // FundTransId, set by the save
    QDateTime date;
    bool isExpense = true;
    int head = 0;            // ExpIncId
    QString headName;        // the head as the screen shows it (a refusal names it)
    QString party;           // as typed; a built-in head stores the master's spelling
    Way way = Way::Cash;
    int bankId = 0;
    QString bankName;        // the bank as the screen shows it
    QString chequeNo;
    QDate chequeDate;        // null: none
    int type = 0;
    QString desc;
    QList<VoucherLine> lines;

    // The sum of the lines' amounts.
    Decimal amount() const;
};

// ---- numbering (proposals shown at New) ------------------------------------------------
struct Proposal {
    int id = 0;
    int number = 0;
    QString error;  // non-empty when the ledger could not be read
};
Proposal proposeVoucher(const QSqlDatabase& db, Kind kind);

// ---- readers -------------------------------------------------------------------------------
// The browse list: distinct voucher numbers of a kind, ascending. nullopt on a failed read.
std::optional<QList<int>> voucherNumbers(const QSqlDatabase& db, Kind kind, QString* error = nullptr);
// The voucher of that number with its lines in SlNo order; nullopt with an empty
// *error when there is none, with the reason when the read failed.
std::optional<Voucher> readVoucher(const QSqlDatabase& db, Kind kind, int number, QString* error = nullptr);
// The same by its Id.
std::optional<Voucher> readVoucherById(const QSqlDatabase& db, int id, QString* error = nullptr);
// The earlier payees of a firm's own head (distinct PartyName of its lines of the kind), by name.
std::optional<QStringList> ownHeadPayees(const QSqlDatabase& db, Kind kind, int head, QString* error = nullptr);
// The master's spelling of a built-in head's party, trimmed, found from the typed
// text with case ignored (staff only while active); empty when there is none,
// nullopt when the read failed.
std::optional<QString> masterPartyName(const QSqlDatabase& db, bool isExpense, int head, const QString& typed);
// "Staff does not exists " and its siblings by head.
QString partyMissingText(bool isExpense, int head);

// Check_Advance_Untouched: Done when the voucher may change; Refused with the
// kind's message when its advance has been drawn on; Failed when unreadable.
DocOutcome checkAdvanceUntouched(const QSqlDatabase& db, Kind kind, int id);
QString advanceTouchedText(Kind kind);

// Show_Amount_In_Words: the whole rupees in words (empty for 0), " And " when both
// parts are there, then the paise in words and " Paise " when there are paise. The
// amount is taken to paise first, so what is worded is what is stored.
QString amountInWords(const Decimal& amount);

// ---- postings of later parts ---------------------------------------------------------
// Run inside the voucher's transaction; a refusal or failure rolls the whole voucher back.
class VoucherPosting {
public:
    virtual ~VoucherPosting() = default;
    // Save: before line `index` is stored (bill and opening-balance settlement, the
    // mirror with line 0, advance consumption). May fill the line's trace.
    virtual DocOutcome postLine(const QSqlDatabase& db, Voucher& v, int index) { return DocOutcome::done(v.id); }
    // Delete: before the lines are removed; `saved` is the voucher as stored.
    virtual DocOutcome giveBack(const QSqlDatabase& db, const Voucher& saved) { return DocOutcome::done(saved.id); }
    // Modify: after the lines were rewritten (the mirror renewed).
    virtual DocOutcome modified(const QSqlDatabase& db, const Voucher& v) { return DocOutcome::done(v.id); }
};

// ---- writes ---------------------------------------------------------------------------------
// The voucher's document write (table FundTrans, key Id) for saveDocument and deleteDocument.
class VoucherWrite : public DocumentWrite {
public:
    VoucherWrite(Voucher v, QList<VoucherPosting*> postings = {});

    QString table() const override { return QStringLiteral("FundTrans"); }
    QString keyColumn() const override { return QStringLiteral("Id"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;
    DocOutcome deleteHeader(const QSqlDatabase& db, int key) override;

    const Voucher& voucher() const { return m_v; }

private:
    Voucher m_v;
    std::unique_ptr<VoucherPosting> m_settlement;  // bills and opening balances, always first
    std::unique_ptr<VoucherPosting> m_mirror;      // the bank book's mirror, after them
    std::unique_ptr<VoucherPosting> m_advances;    // adjustments: the advances used up, last
    QList<VoucherPosting*> m_postings;
};

// Saves a new voucher: Id and number taken inside the transaction and set into *v.
// Bills and opening balances are settled with the lines (accounts/settlement.h).
DocOutcome saveVoucher(QSqlDatabase db, Voucher* v, QList<VoucherPosting*> postings = {});
// Rewrites date, description and cash or bank columns on every line of v.id, and
// renews the voucher's bank-book mirror. Refuses a payment or receipt given a way
// other than cash or bank, and an adjustment given another side or kind.
DocOutcome modifyVoucher(QSqlDatabase db, const Voucher& v, QList<VoucherPosting*> postings = {});
// Deletes every line of the voucher and retires its Id.
DocOutcome deleteVoucher(QSqlDatabase db, Kind kind, int id, QList<VoucherPosting*> postings = {});

} // namespace velto::accounts
