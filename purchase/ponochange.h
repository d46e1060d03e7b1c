#pragma once
// The change of a saved order's number and date, rewritten on the order and on
// every document of the same party that names the order.
//
// Each topic fixes its order table, party column and document tables (never taken
// from input). A document names an order by number and party; a party may reuse a
// number in another financial year, so only documents that also carry the order's
// date are rewritten. The order and its documents change in one transaction.
#include "documents/orderdraw.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velto {

struct OrderTopic {
    const char* name;         // "PURCH", "MFG"
    const char* orders;       // order table
    const char* partyColumn;  // party column of the order and its documents
    const char* partyTable;   // where the party's name is
    const char* partyName;
    const char* partyLabel;   // " VENDOR : "
    bool numberPerParty;      // the number is unique per party (else across parties)
    QStringList documents;    // document tables rewritten, in this order
    OrderKind kind;           // names the order in a refusal
};

// The topic of a name (compared in upper case); nullptr for a topic whose orders
// this program does not keep yet.
const OrderTopic* orderTopic(const QString& name);

class OrderNumberChange {
public:
    OrderNumberChange(QSqlDatabase db, const OrderTopic& topic) : m_db(std::move(db)), m_t(topic) {}

    struct Order {
        int poId = 0;
        int partyId = 0;
        QString partyLabel;  // the topic's label and the party's name
        QString poNo;
        QDate poDate;
    };
    // The saved order; false when it is gone (*error empty) or could not be read.
    bool load(int poId, Order& out, QString* error = nullptr);

    // Gone: the order was deleted, or given another number, date or party, on another
    // workstation since it was shown; the message names it as shown.
    enum class Outcome { Changed, Unchanged, Empty, Taken, Gone, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString message;    // the refusal or the error
        int documents = 0;  // document rows rewritten
        bool ok() const { return outcome == Outcome::Changed; }
    };
    // The checks of the new number, in the order the user meets them (without writing).
    Result check(const Order& order, const QString& newNo);
    // Checks again and rewrites the order and its documents in one transaction; the
    // order must still stand as shown (its number, date and party), else Gone.
    Result change(const Order& order, const QString& newNo, const QDate& newDate);

private:
    QSqlDatabase m_db;
    const OrderTopic& m_t;
};

} // namespace velto
