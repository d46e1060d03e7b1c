#pragma once
// Sub-contract DCs outwards (DcSubConOutgoing, rows in DcSubConOutgoingSub): the
// challan that sends material to a sub-contractor and states what is to come back.
// The checks of Save and Modify in the order the user meets them, the number test
// against the challan book, and the writing of a new challan, of a challan without
// receipts (its stock issue reversed, its rows replaced, the issue posted again)
// and of a challan with receipts (only its quantities back and remarks change, the
// tally is worked out again), cancelling and deleting.
//
// Each grid line n is stored as up to two rows (documents/pairedrows.h): the
// material sent (SlNo n, ItemIdOut, QtyOUT) and the goods expected back, the
// balance row (SlNo n + 0.01, ItemId, Qty and BalQty), which goods received notes
// draw down oldest challan first. A line may carry only one of the two sides.
//
// Every write is one transaction (saveDocument / deleteDocument): the key taken
// inside it, every check of Save and Modify and "has receipts" made again under the
// write lock (so a caller other than the screen is held to them too), the stock
// issue posted or reversed inside it. A challan that a goods received note drew on
// since it was shown refuses the save as stale; Delete goes by what is stored.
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
#include <memory>
#include <optional>

namespace velto {

class clsProd;

// The grid's columns.
enum class SubDcField { SlNo = 0, CodeOut, QtyOut, CodeIn, QtyIn, Remark, Stock, Balance };

struct SubDcLine {
    int slNo = 0;
    QString codeOut;     // empty: the line sends nothing
    QString unitOut;
    Quantity qtyOut;
    QString codeIn;      // empty: nothing is expected back on this line
    QString unitIn;
    Quantity qtyIn;
    Quantity balance;    // still to come back
    QString remark;      // trimmed
    bool hasOut() const { return !codeOut.isEmpty(); }
    bool hasIn() const { return !codeIn.isEmpty(); }
    Quantity received() const { return qtyIn - balance; }
};

struct SubDcRecord : pairedrows::Carriage {
    int dcId = 0;
    int suppId = 0;
    QString suppName;
    QString dcNo;
    QDateTime dcDate;
    QString poNo;        // trimmed; empty when the challan names no work order
    QDate poDate;
    int noOfItems = 0;
    qint64 storeIssId = 0; // the stock issue; 0 when the challan issued none
    QList<SubDcLine> lines;
    bool hasReceipts() const;
};

// What the screen holds when it saves: the header as chosen, the grid as typed.
struct SubDcEntryLine {
    QString codeOut, qtyOut, codeIn, qtyIn, remark;
};

struct SubDcEntry {
    int dcId = 0;                 // the shown challan (Modify)
    int suppId = 0;               // 0: no sub-contractor chosen from the list
    QString suppName;             // as shown (the issue's ToWhom)
    int storeId = 0;              // 0: no store chosen from the list
    QString dcNo;
    QDateTime dcDate;
    QString poNo;                 // the chosen work order's number; empty for none
    int poId = 0;                 // the chosen work order (0: none chosen from the list)
    QDate poDate;                 // what the date box shows; the order's own date is stored
    QString transport, vehicleNo, transFrom, transTo, remark;
    bool costCentreValid = true;  // false: a cost centre typed that is not in the list
    int costCntrId = 0;
    QList<SubDcEntryLine> lines;
};

enum class SubDcFocus { None, Supplier, Store, DcNo, CostCentre, Order, Grid };
using SubDcRefusal = pairedrows::Refusal<SubDcFocus, SubDcField, SubDcField::CodeOut, pairedrows::AppTitle>;

enum class SubDcWrite { New, Modify };

// What a write found out, for the caller to tell once its transaction has ended.
struct SubDcWriteReport {
    bool stale = false;         // receipts came or went on another workstation since the challan was shown
    bool stockSkipped = false;  // the challan issued no stock, so its rewrite skipped the stock
    qint64 issueId = 0;         // the stock issue posted; 0 for none
    SubDcRefusal refusal;       // the refusal from inside the transaction
};

// The steps of a save or modify, and of a delete, as saveDocument and deleteDocument
// run them in one transaction (the screens run them through DocumentScreen).
std::unique_ptr<DocumentWrite> makeSubConDcWrite(QSqlDatabase db, const SubDcEntry& e, bool withReceipts, bool stockLinked,
                                                 int bookType, SubDcWriteReport* report);
std::unique_ptr<DocumentWrite> makeSubConDcDelete(QSqlDatabase db, SubDcWriteReport* report);

class SubConDcs {
public:
    explicit SubConDcs(QSqlDatabase db) : m_db(std::move(db)) {}

    // ---- reads --------------------------------------------------------------------------
    int proposedId();
    // "n /yy-yy" for today's financial year from the challan number book; empty when
    // it cannot be proposed (the year-start notice is clsProd's).
    static QString proposedNumber(clsProd& prod);
    // The company's switch that links sub-contract documents with stock (Misc.RedStkSC).
    bool stockLinked();
    QList<int> dcIds(bool* ok = nullptr);
    std::optional<SubDcRecord> load(int dcId, QString* error = nullptr);
    bool hasReceipts(int dcId, bool* ok = nullptr);
    // The challan with this number and the highest id, in any year; 0 for none.
    int findByNumber(const QString& dcNo, bool* ok = nullptr);
    // The challan's work order (by sub-contractor, number and order date) is cancelled.
    bool orderCancelled(const SubDcRecord& dc, bool* ok = nullptr);

    // ---- Save and Modify ---------------------------------------------------------------
    // The checks in order, then the number against the challan book; withReceipts is
    // what the screen worked out when it showed the challan (false for a new one).
    // A check that cannot be read refuses.
    // itemIds, when given, takes the ItemId of every item found.
    SubDcRefusal validate(const SubDcEntry& e, SubDcWrite mode, bool withReceipts, int bookType,
                          pairedrows::ItemIds* itemIds = nullptr);
    // The number test alone: another challan of the book in the financial year of
    // the challan date.
    SubDcRefusal numberRefusal(const QString& dcNo, const QDateTime& dcDate, int dcId, int bookType);

    struct SaveResult {
        enum class Outcome { Saved, Refused, Stale, Failed };
        Outcome outcome = Outcome::Failed;
        int dcId = 0;
        qint64 issueId = 0;        // the stock issue posted; 0 for none
        // The challan issued no stock when it was saved, so its Modify skipped the stock.
        bool stockSkipped = false;
        SubDcRefusal refusal;
        QString error;
        bool ok() const { return outcome == Outcome::Saved; }
    };
    SaveResult save(const SubDcEntry& e, SubDcWrite mode, bool withReceipts, bool stockLinked, int bookType);

    // ---- cancel, delete, tally ----------------------------------------------------------
    bool setCancelled(int dcId, bool cancelled, QString* error = nullptr);

    using DeleteResult = pairedrows::DeleteResult;
    DeleteResult remove(int dcId);

    // Open while any balance row still has something to come back, closed otherwise.
    bool refreshTally(int dcId, QString* error = nullptr);

    static QString receivedMessage();
    static QString skippingMessage();
    static QString staleMessage();
    static QString frozenMessage();
    static QString stockMessage(int line, const Quantity& inStock);

private:
    friend class SubConDcWriteSteps;
    SubDcRefusal lineRefusal(const SubDcEntry& e, const SubDcRecord* stored, pairedrows::ItemIds* itemIds);
    SubDcRefusal receivedRule(int line, const SubDcEntryLine& l, const SubDcRecord& stored);

    QSqlDatabase m_db;
};

} // namespace velto
