#pragma once
// DocBalanceDraw: the drawing of the open balances that two-way documents leave
// (the goods still owed back on a labour DC inwards, the goods still expected back
// on a sub-contract DC outwards) by the documents that settle them.
//
// A balance document has rows; a balance row names an item and keeps its open
// quantity (BalQty). A settling document draws an item's quantity from the party's
// open balance rows, oldest document first (ascending document id; rows of one
// document in row order), restricted to the documents of one order number and/or
// to one named document. Each row drawn leaves a pair (document id, quantity) in the
// settling line's trace, so that the draw can be given back exactly: every pair
// returns to the document it came from, never more to a row than the row ever held.
//
// One machine serves every kind; the kind fixes the tables and columns, which
// never come from input. Writing calls need the caller's transaction (velto::Tx).
#include "core/platform/decimal.h"
#include "core/platform/sql.h"
#include "stock/pairlist.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace velto {

enum class BalanceKind {
    LabourInward,       // DcIncoming / DcIncomingsub, drawn by labour DCs outwards
    InternalWorkOrder,  // ProdnIWOiss / ProdnIWOissSub, drawn by production return notes
    SubContractOutward, // DcSubConOutgoing / DcSubConOutgoingSub, drawn by sub-contract goods received notes
};

// The tables and columns of one kind of balance document.
struct BalanceTables {
    const char* docs;      // "DcIncoming"
    const char* rows;      // "DcIncomingsub"
    const char* docKey;    // "DcId", in both tables
    const char* party;     // "CustId"; nullptr: the documents have no party
    const char* docNo;     // "DcNo"
    const char* docDate;   // "DcDate" (display text)
    const char* docDateT;  // "DcDateT"
    const char* orderNo;   // "PONo"; nullptr: the documents name no order
    const char* cancel;    // "cancl"
    const char* tally;     // "DcTally": every balance of the document drawn
    const char* rowNo;     // "SlNo"
    const char* item;      // "ItemId" of the balance row
    const char* qty;       // "Qty": what the row owed at first
    const char* balance;   // "BalQty": what it still owes
    const char* costCentre;  // "CostCntrId"
    // Cancelled documents still give: cancelling a work order touches no balance.
    bool cancelledGive = false;
    // "PODateT": the order's date the documents carry; nullptr: an order is named by
    // its number alone.
    const char* orderDateT = nullptr;
};

const BalanceTables& balanceTables(BalanceKind kind);

// Which documents of a party a draw may take from. Cancelled documents never give,
// unless the kind says they do.
struct BalanceScope {
    int partyId = 0;                 // kinds with a party only
    std::optional<QString> orderNo;  // only the documents of this order number
    std::optional<QDate> orderDate;  // with orderNo, where the kind keeps it: the order of that date
    std::optional<QString> docNo;    // only the document with this number
    std::optional<qint64> docId;     // only the document with this key
};

class DocBalanceDraw {
public:
    struct Step {
        qint64 docId = 0;
        QString docNo;
        QString docDate;  // the document's date text
        Quantity qty;
    };

    struct Result {
        bool ok = false;
        QString error;       // the transaction must roll back
        QList<Step> steps;
        stock::PairList trace;  // (document id, quantity) per row drawn, in draw order
        Quantity drawn;
        Quantity undrawn;    // what the open rows could not cover
    };

    DocBalanceDraw(QSqlDatabase db, BalanceKind kind);

    // What the scope's open rows of the item hold. Reads.
    Quantity available(const BalanceScope& scope, qint64 itemId, bool* ok = nullptr);
    // Draws qty of the item from the scope's open rows, oldest document first.
    Result draw(const BalanceScope& scope, qint64 itemId, Quantity qty);
    // Gives back every pair of a trace to the rows of its document and item: to
    // each row at most what it is short of its own quantity, in row order; what no
    // row is short of goes to the document's first row of the item. A pair whose
    // document holds no row of the item any more is skipped. The documents given
    // back to are added to *touched.
    bool giveBack(qint64 itemId, const stock::PairList& trace, QList<qint64>* touched, QString* error);
    // Marks each document fully settled when its balances sum to 0 or less, open
    // otherwise.
    bool settleTallies(const QList<qint64>& docIds, QString* error);

    // The texts of a settling line: "DcNo(qty)," per step, and "DcDate," per step.
    static QString numbersText(const QList<Step>& steps);
    static QString datesText(const QList<Step>& steps);
    // Adds the numbers of the steps' documents not yet in the list, in draw order.
    static void addNumbers(const QList<Step>& steps, QStringList* numbers);

private:
    QString where(const BalanceScope& scope, QVariantList* values) const;

    QSqlDatabase m_db;
    const BalanceTables& m_t;
    Sql m_sql;  // its statements prepared once per object
};

} // namespace velto
