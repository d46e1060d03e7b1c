#pragma once
// Internal work orders cum material issue (ProdnIWOiss, rows in ProdnIWOissSub):
// material handed from a store to the firm's own shop floor, and what is expected
// back from it. The numbering, the checks of Save and Modify in the order the user
// meets them, the writing of a work order with its stock issue, its Modify and
// Delete (refused once a return note drew on it), and cancelling.
//
// Each grid line n is stored as up to two rows: the item issued (SlNo n, ItemIdOut,
// QtyOUT) and the item expected back, the balance row the return notes draw on
// (SlNo n + 0.01, ItemId, Qty, BalQty). Serials are stored doubles, so they are
// matched with a tolerance.
//
// Every write runs in one transaction (saveDocument / deleteDocument): the key is
// taken inside it, the stock issue is reversed and posted inside it, and whether a
// return has drawn on the work order is worked out again inside it, so a return
// saved on another workstation since the order was shown refuses the change.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "documents/pairedlines.h"
#include "documents/pairedrefusal.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// The grid's columns.
enum class IwoField { SlNo = 0, CodeOut, QtyOut, CodeIn, QtyIn, Remark, Stock, Balance };

struct IwoLine {
    int slNo = 0;
    QString codeOut;      // empty: the line issues nothing
    Quantity qtyOut;
    QString codeIn;       // empty: nothing is expected back on the line
    Quantity qtyIn;
    Quantity balance;     // still expected back
    QString remark;       // trimmed
    bool hasOut() const { return !codeOut.isEmpty(); }
    bool hasIn() const { return !codeIn.isEmpty(); }
};

struct IwoRecord {
    int dcId = 0;
    QString dcNo;
    QDateTime dcDate;
    QString toWhom;       // trimmed
    QString remark;       // trimmed
    int costCntrId = 0;
    int storeId = 0;
    int custId = 0;       // 0: none stored
    QString poNo;         // empty when none
    QDate poDate;         // invalid when none
    bool tallied = false;
    bool cancelled = false;
    qint64 storeIssId = 0;  // 0: saved without a stock issue
    QList<IwoLine> lines;
    bool hasReturns() const;
    // The order's own issued quantity per OUT item (what Modify gives back first).
    QHash<QString, Quantity> issuedByCode() const;
};

// What the screen holds when it saves: the header as chosen, the grid as typed.
struct IwoEntryLine {
    QString codeOut, qtyOut, codeIn, qtyIn, remark;
};

struct IwoEntry {
    int dcId = 0;                 // the shown work order (Modify)
    QString dcNo;
    QDateTime dcDate;
    int storeId = 0;              // 0: no store chosen
    QString toWhom;
    QString remark;
    bool costCentreValid = true;  // false: a cost centre typed that is not in the list
    int costCntrId = 0;
    int custId = 0;               // the customer the box shows; 0: none (stored as Null)
    QString poNo;
    QDate poDate;
    QList<IwoEntryLine> lines;
};

enum class IwoFocus { None, Number, Store, CostCentre, Customer, Order, Grid };
using IwoRefusal = pairedrows::Refusal<IwoFocus, IwoField, IwoField::CodeOut, pairedrows::NoTitle>;

class InternalWorkOrders {
public:
    explicit InternalWorkOrders(QSqlDatabase db) : m_db(std::move(db)) {}

    // ---- reads --------------------------------------------------------------------------
    int proposedId();
    // "1" on an empty table, else the next number of today's financial year; nullopt
    // when the table could not be read.
    std::optional<QString> proposedNumber(const QDate& today);
    // The company's switch that issues the OUT quantities from stock (Misc.RedStkIWO).
    bool stockLinked(bool* ok = nullptr);
    QList<int> ids(bool* ok = nullptr);
    // The shown work order; nullopt with *error when it could not be read or is gone.
    std::optional<IwoRecord> load(int dcId, QString* error = nullptr);
    bool hasReturns(int dcId, bool* ok = nullptr);
    // The work order a search shows: the largest DcId with the number; 0 for none, -1
    // when the query failed.
    int findByNumber(const QString& dcNo, QString* error = nullptr);

    // The stock an OUT line may issue: the item's stock in the store, plus what the
    // shown work order issued of it while the store is the one it was saved with
    // (Modify gives that back before issuing again). nullopt when unreadable.
    std::optional<Quantity> availableStock(const QString& code, int storeId, const IwoRecord* shown);

    // The expected-back proposal for "Qty - IN": "Qty - OUT" divided by the IN item's
    // weight, as a plain number of three places. Only into an empty or zero cell; no
    // proposal without a CompMaster row, with a weight of 0 or without a quantity out.
    std::optional<QString> proposedQtyIn(const QString& codeIn, const QString& qtyOut, const QString& qtyIn);

    // ---- Save and Modify ---------------------------------------------------------------
    // The checks in order. stockLinked: the switch as read on opening; shown: the
    // work order shown (Modify), whose own issue counts as available.
    // itemIds, when given, takes the ItemId of every item found.
    IwoRefusal validate(const IwoEntry& e, bool stockLinked, const IwoRecord* shown, pairedrows::ItemIds* itemIds = nullptr);
    // Whether another work order of the picked date's financial year has the number.
    IwoRefusal numberRefusal(const IwoEntry& e, bool adding);

    struct SaveResult {
        enum class Outcome { Saved, Refused, Failed };
        Outcome outcome = Outcome::Failed;
        int dcId = 0;
        qint64 issueId = 0;        // the stock issue posted; 0 for none
        bool stockSkipped = false; // Modify of a work order saved without an issue
        IwoRefusal refusal;
        QString error;
        bool ok() const { return outcome == Outcome::Saved; }
    };
    SaveResult save(const IwoEntry& e, bool adding, bool stockLinked);

    using DeleteResult = pairedrows::DeleteResult;
    DeleteResult remove(int dcId);

    // F10: cancels or reverts in one transaction; touches neither issue nor balances.
    bool setCancelled(int dcId, bool cancelled, QString* error = nullptr);

    static QString skippingMessage();
    static QString modifyLockedMessage();
    static QString deleteLockedMessage();
    static QString gridLockedMessage();
    static QString numberTakenMessage();
    static QString cancelledMessage();
    // An order number given for a customer who has no order of that number.
    static QString noSuchOrderMessage(const QString& poNo);
    static QString stockExceededText(int slNo);
    // A "Qty - OUT" cell reset to the stock: the stock as it is, never rounded up.
    static QString stockCellText(const Quantity& stock);

private:
    friend class IwoWrite;
    IwoRefusal lineRefusal(const IwoEntry& e, bool stockLinked, const IwoRecord* shown, pairedrows::ItemIds* itemIds);

    QSqlDatabase m_db;
};

// The steps of a save, modify or delete of an internal work order as saveDocument
// and deleteDocument run them in one transaction:
//   save:   check (returns recorded, cancelled, every check of the screen, number)   header
//           undo (issue reversed, rows deleted)   lines   issue
//   delete: check (returns recorded, cancelled)   undo   header row (key retired)
class IwoWrite : public DocumentWrite {
public:
    struct Report {
        bool stockSkipped = false;  // the work order has no issue to reverse
        qint64 issueId = 0;         // the issue posted; 0 for none
        IwoRefusal refusal;         // the refusal from inside the transaction
    };

    IwoWrite(QSqlDatabase db, IwoEntry entry, bool stockLinked, Report* report);  // Save, Modify
    IwoWrite(QSqlDatabase db, Report* report);                                     // Delete

    QString table() const override { return QStringLiteral("ProdnIWOiss"); }
    QString keyColumn() const override { return QStringLiteral("DcId"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

private:
    DocOutcome refuse(const IwoRefusal& r);
    DocOutcome lockedOutcome(int key, const QString& lockedText);

    InternalWorkOrders m_orders;
    IwoEntry m_entry;
    bool m_stockLinked = false;
    qint64 m_storedIssue = 0;
    pairedrows::ItemIds m_itemIds;  // the items as check() found them
    Report m_ownReport;
    Report* m_report;
};

} // namespace velto
