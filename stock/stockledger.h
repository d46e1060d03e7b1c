#pragma once
// The stock ledger: every item's stock as lots per store, for the whole system.
// Documents that move goods post receipts (StoreAdd, one StoreAddSub lot per item)
// and issues (StoreIss, one StoreIssSub line per item) through this class; issues
// draw lots first-in first-out by receipt id, and every draw is traced both ways so
// that an issue can be reversed exactly before its document is changed or deleted.
//
// The ledger never begins or commits a transaction: each posting joins the caller's
// write transaction (velto::Tx) and refuses to run outside one, so a document and
// its postings are written or rolled back together. A posting that is refused
// (shortfall, unknown item, negative quantity, a drawn receipt, ...) writes nothing
// and leaves the transaction usable; one that fails part-way through a database
// error dooms the caller's transaction, so nothing half-posted can be committed.
//
// Quantities and rates are exact decimals end to end. The object keeps its prepared
// statements: make one per save (or keep one for a loop) and drop it before the
// connection is closed.
#include "core/platform/decimal.h"
#include "stock/stockdocs.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>

namespace velto::stock {

// One line of the posting document.
struct StockLine {
    double slNo = 0;           // the document line's serial number
    qint64 itemId = 0;         // Item.ItemId; 0 to look the item up by itemCode
    QString itemCode;          // used only when itemId is 0
    Decimal qty;               // in the item's stock unit; never negative
    // Receipts only: the lot's rate. Without one, the item master's Rate as it is at
    // the moment of posting.
    std::optional<Decimal> rate;
};

// The header texts of a receipt or an issue.
struct StockHeader {
    qint64 storeId = 0;        // receipts: the receiving store; issues from a store: that store
    qint64 costCentreId = 0;   // 0 for none
    QString whoText;           // PrepBy of a receipt, ToWhom of an issue
    QString remark;            // RemAny
};

// Where an issue draws from: the item's lots in a store, oldest receipt first, or
// the item's lot in one provisional receipt (a store credit note accepting goods).
struct IssueSource {
    qint64 storeId = 0;
    qint64 provisionalReceiptId = 0;
    static IssueSource store(qint64 id) { return {id, 0}; }
    static IssueSource provisionalReceipt(qint64 receiptId) { return {0, receiptId}; }
};

// A line whose item has less stock than it asks for. Nothing was posted.
struct Shortfall {
    double slNo = 0;   // the first document line of the item
    qint64 itemId = 0;
    Decimal asked;     // the item's quantity over all the document's lines
    Decimal inStock;   // what the source holds
};

enum class PostStatus {
    Posted,     // written; id is the new receipt or issue, or the one reversed or removed
    NotPosted,  // nothing to do: the document has no posting (link 0), or was saved
                // earlier without one and keeps it that way
    Short,      // issue refused: shortfalls lists every short item; nothing written
    Refused,    // refused before writing anything (see error); the transaction goes on
    Failed,     // a database error or damaged ledger rows; the caller's transaction is doomed
};

struct PostResult {
    PostStatus status = PostStatus::Failed;
    qint64 id = 0;
    QList<Shortfall> shortfalls;
    QString error;
    bool ok() const { return status == PostStatus::Posted || status == PostStatus::NotPosted; }
};

// The largest figures one line may post. Every stock query sums balances and values
// in millionths; with these limits the sums stay exact in 64 bits for any store of a
// realistic size (below about 9,000 lots of an item at the largest quantity, or 90
// at the largest value), and past that the queries add up lot by lot instead, so no
// stored figure can make a stock query fail.
//   quantity of a line             999,999,999.999
//   rate                            99,999,999.99
//   value of a line (qty x rate)    99,999,999,999.99
inline constexpr Decimal MaxLineQty = Decimal::fromRaw(999999999999000);
inline constexpr Decimal MaxRate = Decimal::fromRaw(99999999990000);
inline constexpr Decimal MaxLineValue = Decimal::fromRaw(99999999999990000);

// Why a line's figure cannot be posted, as a sentence naming the row; empty when it
// can. A quantity must be a valid number from 0 to MaxLineQty; a rate from 0 to
// MaxRate, and with its quantity a value of at most MaxLineValue.
QString lineQtyRefusal(double slNo, const Decimal& qty);
QString lineRateRefusal(double slNo, const Decimal& qty, const Decimal& rate);

// Whether a receipt's lots can still be removed: a receipt of a document that is
// missing (deleted at another workstation) or that could not be read is neither
// drawn nor undrawn.
enum class LotsState { Undrawn, Drawn, Missing, Unreadable };

struct StockAmount {
    Decimal qty;
    Decimal value;  // the sum over the lots of their balance at their own rate
};

struct ItemStock {
    qint64 itemId = 0;
    StockAmount stock;
};

class StockLedger {
public:
    explicit StockLedger(QSqlDatabase db);
    ~StockLedger();
    StockLedger(const StockLedger&) = delete;
    StockLedger& operator=(const StockLedger&) = delete;

    // ---- id counters and headers (inside the caller's transaction) ------------------
    // A new id: the counter row this call inserted. 0 on failure (lastError()).
    qint64 NextStockReceiptId(StockSourceCode kind);
    qint64 NextStockIssueId(StockSourceCode kind);
    // A new id and its header row, stamped with the current date and time.
    qint64 CreateStockReceiptHeader(StockSourceCode kind, const StockHeader& header);
    qint64 CreateStockIssueHeader(StockSourceCode kind, const StockHeader& header);

    // ---- postings (inside the caller's transaction; the document row exists) ---------
    // Books one lot per item into header.storeId and sets the document's link.
    // isNew: the document is being saved for the first time.
    PostResult PostStockReceipt(const DocRef& doc, bool isNew, const StockHeader& header,
                                const QList<StockLine>& lines);
    // Draws every line whole, first-in first-out, and sets the document's StoreIssId;
    // when any item is short, returns Short with every shortfall and writes nothing.
    // header.storeId is ignored: the issue's store is the source's.
    PostResult ConsumeLotsFifo(const DocRef& doc, bool isNew, const IssueSource& source,
                               const StockHeader& header, const QList<StockLine>& lines);
    // Gives the drawn quantities back to their lots, strips the issue's pairs from the
    // lots' traces and deletes the issue. The document's link keeps its value.
    PostResult ReverseStockIssue(const DocRef& doc);
    // Deletes the linked receipt; refused (Refused) while any of its lots is drawn.
    PostResult RemoveStockReceipt(const DocRef& doc);

    // ---- reading ------------------------------------------------------------------
    // True when a lot of the document's receipt has been drawn. A check that cannot
    // run answers true (with lastError()), so callers refuse rather than go on.
    bool ReceiptLotsDrawn(const DocRef& doc);
    // The same, telling a missing document and a failed read apart from drawn lots.
    LotsState receiptLotsState(const DocRef& doc);
    // The document's link column (its latest receipt or issue id), 0 when none;
    // nullopt when the row is missing or the query failed.
    std::optional<qint64> linkOf(const DocRef& doc);
    // nullopt when the query failed (lastError()). A sum beyond the decimal type (only
    // stored figures above the limits can make one) comes back invalid.
    std::optional<Decimal> StoreStockOfItem(qint64 itemId, qint64 storeId);
    std::optional<StockAmount> StoreStockValueOfItem(qint64 itemId, qint64 storeId);
    std::optional<StockAmount> StockOfItem(qint64 itemId);
    // Every item with stock in the store, by item id.
    std::optional<QList<ItemStock>> StoreStock(qint64 storeId);
    // Every item with stock in any store, over all stores together, by item id (one
    // read, for screens that need the stock of many items at once).
    std::optional<QList<ItemStock>> AllStock();
    // The quantities alone of AllStock (values left out), for reads of many items
    // that need no value.
    std::optional<QHash<qint64, Decimal>> AllStockQuantities();
    // The same for the given items only (items without stock are absent).
    std::optional<QList<ItemStock>> StockOfItems(const QList<int>& itemIds);

    QString lastError() const { return m_error; }

private:
    struct Planned;
    QSqlQuery& stmt(const QString& sql);
    void noteError(const QSqlQuery& q);
    PostResult refuse(const QString& why);
    PostResult failed(const QSqlQuery& q);
    PostResult failed(const QString& why);
    bool resolveLines(const QList<StockLine>& lines, bool receipt, QList<StockLine>* merged, QString* why);
    std::optional<PostResult> postingCondition(const DocRef& doc, bool isNew, bool issue);
    bool setLink(const DocRef& doc, qint64 id);
    std::optional<StockAmount> lotSums(const QString& where, const QVariantList& values);
    qint64 nextId(const char* table, const char* topic, StockSourceCode kind);
    qint64 createHeader(bool receipt, StockSourceCode kind, const StockHeader& header);

    QSqlDatabase m_db;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_stmts;
    QString m_error;
    bool m_missing = false;     // the last linkOf found no document row
    bool m_readFailed = false;  // the last resolveLines could not read the items
};

} // namespace velto::stock
