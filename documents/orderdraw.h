#pragma once
// OrderDraw: the drawing of an order's open quantities by the documents sent or
// received against it, kept exactly undoable.
//
// Every order line keeps its open quantity. A document draws an item's quantity
// from the order's open lines of that item in line order (SlNo), and logs each step
// (document, order, line, item, quantity) in the order kind's tracking table. When
// no line of the order has anything left open it is marked delivered (its tally
// flag). Before a document is changed or deleted, undo() gives back every logged
// quantity, deletes the log rows and settles the tally of each order again.
//
// One machine serves every kind of order; the kind fixes the tables and columns,
// which never come from input. Quantities are exact decimals of three places.
//
// OrderDraw posts: every writing call needs a transaction opened by its caller
// (velto::Tx) and refuses without one; it never begins or commits itself, so a
// document's lines, its draws and its stock issue commit or roll back together.
// The caller resolves the order first (each document finds its order by its own
// rule: a challan by order number and customer, a goods-received note by vendor,
// number and date) and passes the order's id, which the log records.
#include "core/platform/decimal.h"
#include "core/platform/sql.h"

#include <QHash>
#include <QList>
#include <optional>
#include <QSqlDatabase>
#include <QString>

namespace velto {

// The kinds of order documents draw on.
enum class OrderKind {
    Customer,  // MfgPO / MfgPOsub / MfgPOTrack, drawn by delivery challans
    Purchase,  // PurchPO / PurchPOsub / PurchPOTrack, drawn by goods received notes
    Labour,    // LabPO / LabPOsub / LABPOTrack, drawn by labour DCs outwards
    SubContract, // SubConPO / SubConPOsub / SubconPOTrack, drawn by sub-contract goods received notes
};

// The tables and columns of one kind of order.
struct OrderTables {
    const char* orders;    // the order headers, "MfgPO"
    const char* lines;     // the order lines, "MfgPOsub"
    const char* track;     // the draw log, "MfgPOTrack"
    const char* orderKey;  // order id in all three tables, "POId"
    const char* lineNo;    // line number in the lines and the log, "SlNo"
    const char* itemKey;   // item in the lines and the log, "ItemId"
    const char* openQty;   // open quantity of a line, "QtyToSend"
    const char* docKey;    // the drawing document in the log, "DCInvId"
    const char* drawnQty;  // quantity of one log row, "QtyReduced"
    const char* tally;     // delivered / received flag of the order, "POTally"
    const char* openFlag;  // open (standing) order: never drawn, "IsOpenPO"
};

const OrderTables& orderTables(OrderKind kind);

class OrderDraw {
public:
    // One step of a draw: the order line and the quantity taken from it.
    struct Step {
        int lineNo = 0;
        Quantity qty;
        bool operator==(const Step&) const = default;
    };

    struct Result {
        bool ok = false;
        QString error;          // why nothing was drawn (the transaction must roll back)
        bool openOrder = false; // an open order is never drawn: no step, no log
        Quantity drawn;         // the sum of the steps
        Quantity undrawn;       // what the order's open lines could not cover
        QList<Step> steps;
    };

    // A row of the draw log.
    struct LogRow {
        int orderId = 0;
        int lineNo = 0;
        int itemId = 0;
        Quantity qty;
    };

    OrderDraw(QSqlDatabase db, OrderKind kind);

    // Draws qty of the item from the order's open lines of that item, in line
    // order: each line gives what it has until the quantity is covered; a line
    // that covers the rest keeps the difference open. One log row per line drawn.
    // A quantity beyond all open lines is reported in undrawn and not logged: the
    // caller decides whether that refuses its document. An open order draws nothing.
    Result draw(int orderId, int docId, int itemId, Quantity qty);

    // Marks the order delivered when no line has anything open, and not delivered
    // otherwise; an order without lines is left as it is.
    // Run after a document's draws and after undo().
    bool settleTally(int orderId, QString* error = nullptr);

    // Gives back every quantity the document drew (all its log rows), deletes its
    // log rows and settles the tally of every order it drew. A logged line that no
    // longer exists fails the undo, so nothing is lost silently.
    bool undo(int docId, QString* error = nullptr);

    // The open quantity of an item on the order: the sum of its lines' open
    // quantities (what a document may still draw). Reads; needs no transaction.
    Quantity openQuantity(int orderId, int itemId, bool* ok = nullptr);
    // The open balance of every item over all orders the documents may still draw,
    // in one read: cancelled orders and standing (open) orders are left out, a
    // standing order's lines keeping the whole ordered quantity whatever was sent.
    // Items without an open line are absent. nullopt when the read failed (*error).
    std::optional<QHash<int, Quantity>> openBalances(QString* error = nullptr);
    // The log rows of a document, in the order they were written.
    QList<LogRow> log(int docId, bool* ok = nullptr);
    // Whether any log row names the order: its documents' undo needs its lines, so
    // the order must not be deleted while one does, even when every quantity has
    // been given back. Reads; *ok false when the log could not be read.
    bool named(int orderId, bool* ok = nullptr);
    // The order's lines some log row names, in line order: each must stay for the
    // undo of the document that drew it. Reads; *ok false when the log could not be read.
    QList<int> loggedLines(int orderId, bool* ok = nullptr);

private:
    bool writeLog(int docId, int orderId, int lineNo, int itemId, Quantity qty, QString* error);

    QSqlDatabase m_db;
    const OrderTables& m_t;
    Sql m_sql;  // its statements prepared once per object
};

} // namespace velto
