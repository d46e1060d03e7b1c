#pragma once
// Customers' DCs inwards for job work (DcIncoming, rows in DcIncomingsub): the
// checks of Save and Modify in the order the user meets them, and the writing of a
// new DC, of a DC without returns (its rows replaced, its stock receipt undone and
// posted again) and of a DC with returns (only its quantities to return and
// remarks change), the tally, cancelling and deleting.
//
// Each grid line n is stored as up to two rows: the material received (the IN row,
// SlNo n, ItemIdIn and QtyIN) and the finished goods owed back (the balance row,
// SlNo n + 0.01, ItemId, Qty and BalQty, drawn down by DCs outwards). Serial
// numbers are stored doubles, so they are matched with a tolerance.
//
// Every write runs in one transaction (velto::Tx) with its key taken inside it and
// the stock receipt posted or undone inside the same transaction. Whether the DC
// has returns is worked out again inside the transaction: a DC outwards saved on
// another workstation since the DC was shown refuses the save as stale; Delete goes
// by what is stored.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "documents/pairedlines.h"
#include "documents/pairedrefusal.h"
#include "documents/pairedrows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// The grid's columns.
enum class DcInField { SlNo = 0, CodeIn, QtyIn, CodeOut, QtyOut, Remark, Balance };

struct DcInLine {
    int slNo = 0;
    QString codeIn;       // empty: the line has no IN side
    Quantity qtyIn;
    QString codeOut;      // empty: the line has no OUT side
    QString unitOut;      // the OUT item's unit
    Quantity qtyOut;
    Quantity balance;     // still to return
    QString remark;       // trimmed
    bool hasIn() const { return !codeIn.isEmpty(); }
    bool hasOut() const { return !codeOut.isEmpty(); }
    Quantity returned() const { return qtyOut - balance; }
};

struct DcInRecord : pairedrows::Carriage {
    int dcId = 0;
    int custId = 0;
    QString custName;
    QString dcNo;
    QDate dcDate;
    QDateTime recDate;
    QString poNo;         // trimmed; empty when the DC names no work order
    QDate poDate;
    qint64 storeAddId = 0; // the stock receipt; 0 when the DC has none
    QList<DcInLine> lines;
    bool hasReturns() const;
};

// What the screen holds when it saves: the header as chosen, the grid as typed.
struct DcInEntryLine {
    QString slNo, codeIn, qtyIn, codeOut, qtyOut, remark;
};

struct DcInEntry {
    int dcId = 0;                 // the shown DC (Modify)
    int custId = 0;               // 0: no customer chosen
    QString custName;             // as shown (the receipt's PrepBy)
    int storeId = 0;              // 0: no store chosen
    QString dcNo;
    QDate dcDate;
    QDateTime recDate;
    QString poNo;
    bool orderChosen = false;     // poNo chosen from the list of the customer's work orders
    QDate poDate;
    QString transport, vehicleNo, transFrom, transTo, remark;
    bool costCentreValid = true;  // false: a cost centre typed that is not in the list
    int costCntrId = 0;
    QList<DcInEntryLine> lines;
};

enum class DcInFocus { None, Customer, Store, DcNo, CostCentre, Order, Grid };
using DcInRefusal = pairedrows::Refusal<DcInFocus, DcInField, DcInField::CodeIn, pairedrows::AppTitle>;

enum class DcInWrite { New, Modify };

class InwardDcs {
public:
    explicit InwardDcs(QSqlDatabase db) : m_db(std::move(db)) {}

    // ---- reads --------------------------------------------------------------------------
    int proposedId();
    // The company's switch that links labour documents with stock (Misc.RedStkL).
    bool stockLinked();
    QList<int> dcIds(bool* ok = nullptr);
    std::optional<DcInRecord> load(int dcId, QString* error = nullptr);
    bool hasReturns(int dcId, bool* ok = nullptr);
    // DCs with this number (any customer), in id order.
    QList<int> findByNumber(const QString& dcNo, bool* ok = nullptr);

    // ---- Save and Modify ---------------------------------------------------------------
    // The checks in order; withReturns is what the screen worked out when it showed
    // the DC (false for a new one). A check that cannot be read refuses. itemIds,
    // when given, takes the ItemId of every item found.
    DcInRefusal validate(const DcInEntry& e, DcInWrite mode, bool withReturns, pairedrows::ItemIds* itemIds = nullptr);

    struct SaveResult {
        enum class Outcome { Saved, Refused, Stale, Failed };
        Outcome outcome = Outcome::Failed;
        int dcId = 0;
        qint64 receiptId = 0;      // the stock receipt posted; 0 for none
        // Stock is linked but the DC was saved without a receipt: the user is told
        // that stock is skipped for it.
        bool stockSkipped = false;
        DcInRefusal refusal;
        QString error;
        bool ok() const { return outcome == Outcome::Saved; }
    };
    // Writes the DC in one transaction. A new DC posts its receipt while stock is
    // linked; a DC without returns is rewritten, its receipt (if it has one) undone
    // and posted again under a new id; a DC with returns takes only its quantities
    // to return and remarks, and its tally is worked out again.
    SaveResult save(const DcInEntry& e, DcInWrite mode, bool withReturns, bool stockLinked);

    // ---- cancel, delete -----------------------------------------------------------------
    bool setCancelled(int dcId, bool cancelled, QString* error = nullptr);

    using DeleteResult = pairedrows::DeleteResult;
    DeleteResult remove(int dcId, bool stockLinked);

    // Sets the tally from the balances (open while they sum above 0.001).
    bool recomputeTally(int dcId, QString* error = nullptr);

    // A cancelled DC, or one whose work order (by number and customer) is
    // cancelled, is frozen: it can be neither modified nor deleted.
    bool frozen(const DcInRecord& dc, bool* ok = nullptr);

    static QString issuedMessage(const QString& dcNo);
    static QString frozenMessage();
    static QString skippingMessage();
    static QString staleMessage();
    static QString returnedMessage(const QString& custName);

private:
    friend class InwardDcWrite;
    DcInRefusal lineRefusal(const DcInEntry& e, const DcInRecord* stored, pairedrows::ItemIds* itemIds);
    DcInRefusal returnedRule(int line, const DcInEntryLine& l, const DcInRecord& stored);
    DcInRefusal duplicateNumberRefusal(const DcInEntry& e, DcInWrite mode);

    QSqlDatabase m_db;
};

// The steps of a save, modify or delete of a DC inwards as saveDocument and
// deleteDocument run them in one transaction:
//   save:   check (stale, frozen, returned quantities, every check of the screen, lots drawn)
//           header   undo (receipt, rows)   lines (or the balances and tally)   receipt
//   delete: check (frozen, returns, lots drawn)   undo   header row
// What the caller tells the user afterwards is gathered in its report.
class InwardDcWrite : public DocumentWrite {
public:
    struct Report {
        bool stale = false;         // the DC changed on another workstation since it was shown
        bool stockSkipped = false;  // stock is linked but the DC has no receipt
        qint64 receiptId = 0;       // the receipt posted; 0 for none
        DcInRefusal refusal;        // the refusal from inside the transaction
    };

    // Save (New) or Modify of the entry.
    InwardDcWrite(QSqlDatabase db, DcInEntry entry, bool withReturns, bool stockLinked, Report* report = nullptr);
    // Delete.
    InwardDcWrite(QSqlDatabase db, bool stockLinked, Report* report = nullptr);

    const Report& report() const { return *m_report; }

    QString table() const override { return QStringLiteral("DcIncoming"); }
    QString keyColumn() const override { return QStringLiteral("DcId"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

private:
    DocOutcome refuse(const DcInRefusal& r);
    DocOutcome loadStored(int key);
    DocOutcome checkOrder();

    InwardDcs m_dcs;
    DcInEntry m_entry;
    bool m_deleting = false;
    bool m_withReturns = false;
    bool m_stockLinked = false;
    std::optional<DcInRecord> m_stored;
    pairedrows::ItemIds m_itemIds;  // the items as check() found them
    Report m_ownReport;
    Report* m_report;
};

} // namespace velto
