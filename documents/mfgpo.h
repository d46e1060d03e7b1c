#pragma once
// Customer orders of both kinds, purchase orders (MfgPO, lines in MfgPOsub) and
// labour work orders (LabPO, lines in LabPOsub): the stored records, the
// checks of Save and Modify in the order the user meets them, and the writing of a
// new order, of an order without deliveries (its lines replaced) and of an order
// with deliveries (lines updated in place, open balances kept), cancelling and
// reverting, and deleting.
//
// Every write runs in one transaction (velto::Tx) and takes its keys inside it:
// the order id and follow-up number a screen shows on New are proposals. Whether
// the order has deliveries is worked out again inside the transaction; a screen
// that did not know of them (a challan saved elsewhere after the order was shown)
// is refused as stale and must show the order again.
//
// An order is named by challans through its number and customer, so once any
// challan names it, Modify cannot change its customer or number (the number
// changes only through the order-number change, which rewrites the challans too),
// nor whether it is an open order or re-tracks rejections.
//
// The two kinds differ only where their records do: a labour work order has no
// taxes, currency or rejection re-tracking, keeps a quantity still to receive
// beside the quantity still to send, is named by DCs inwards (not challans), and
// cannot be deleted while one names it.
#include "core/platform/decimal.h"
#include "core/platform/messages.h"
#include "documents/orderdraw.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// The fields of an order line in the order the screen's grid shows them.
enum class PoField { SlNo = 0, Code, Name, Unit, Qty, Rate, Disc, DueDate };

// A stored order line.
struct MfgPoLine {
    int slNo = 0;
    int itemId = 0;
    QString itemCode;  // from the item master
    QString itemName;
    QString uom;
    Quantity qty;
    Money rate;
    Decimal discount;   // percent
    Quantity qtyToSend; // open balance
    Quantity qtyToReci; // still to receive (work orders; equals qty on customer orders)
    QDate dueDate;      // null when none
    Quantity delivered() const { return qty - qtyToSend; }
    Quantity received() const { return qty - qtyToReci; }
    // Qty x Rate less the discount percent of it.
    Money amount() const;
};

// A stored order with its lines in SlNo order.
struct MfgPoRecord {
    int poId = 0;
    int custId = 0;
    QString custName;
    QString poNo;
    QDate poDate, validFrom, validTo;
    bool isOpen = false;
    bool isScheduled = false;
    bool reTrkRej = false;
    bool tallied = false;    // fully delivered
    bool cancelled = false;
    int costCntrId = 0;      // 0: none
    QString remark;          // trimmed (a stored blank reads as empty)
    QString payTerm;
    Decimal tinPerc;         // VAT percent
    Decimal cstPerc;
    Money value;             // in the order's currency, taxes included
    int currId = 0;
    Decimal todayVal;        // rupees per unit of the currency at the last save
    int noOfItems = 0;
    QDate followUpDate;
    int followUpNo = 0;      // 0: the order has no follow-up chart
    QList<MfgPoLine> lines;
    bool hasDeliveries() const;
    const MfgPoLine* line(int slNo) const;
};

// What a screen holds when it saves: the header as chosen and the grid as typed.
struct MfgPoEntryLine {
    QString slNo, code, name, unit, qty, rate, disc, dueDate;
};

struct MfgPoEntry {
    int poId = 0;                // the shown order (Modify)
    int custId = 0;              // 0: no customer chosen
    QString poNo;
    QDate poDate, validFrom, validTo;
    bool isOpen = false;
    bool isScheduled = false;
    bool reTrkRej = false;
    bool followUp = false;       // "FollowUp?" ticked (a new order gets a follow-up number)
    bool costCentreValid = true; // false: a cost centre typed that is not in the list
    int costCntrId = 0;
    QString remark, payTerm;
    QString tinPerc, cstPerc;    // the tax boxes' texts
    QString value;               // the value box's text
    int currId = 0;              // 0: no currency chosen
    QString todayVal;            // the rate of the day shown ("" for rupees)
    QList<MfgPoEntryLine> lines;
};

// A refused Save or Modify: the message, its icon, and where the focus goes.
struct PoRefusal {
    enum class Focus { None, OpenPo, Customer, PoNo, CostCentre, Currency, Grid, ReTrkRej, Value, Vendor, PoDate };
    Focus focus = Focus::None;
    int line = -1;                // Grid: index into the entry's lines
    PoField field = PoField::Code;
    QString text;
    MsgIcon icon = MsgIcon::Critical;
    bool appTitle = false;        // the message carries the application's title, not msgtxt
    QString resetCell;            // Grid: written into the cell before the editor opens on it
    bool ok() const { return text.isEmpty(); }
};

enum class PoWrite { New, Modify };

class CustomerOrders {
public:
    explicit CustomerOrders(QSqlDatabase db, OrderKind kind = OrderKind::Customer) : m_db(std::move(db)), m_kind(kind) {}
    OrderKind kind() const { return m_kind; }

    // ---- reads ----------------------------------------------------------------------
    // Proposals shown on New (taken again inside the save): the next order id (an id
    // is never given twice, also not after its order was deleted) and the largest
    // follow-up number plus one. 0 after a read error.
    int proposedId();
    int proposedFollowUpNo();
    // Whether rejections re-track to new orders (the company setting).
    bool reTrkRejDefault();
    // Every order id in id order (the browse set).
    QList<int> orderIds(bool* ok = nullptr);
    std::optional<MfgPoRecord> load(int poId, QString* error = nullptr);
    // Some line's open balance differs from its quantity.
    bool hasDeliveries(int poId, bool* ok = nullptr);
    // A challan (a DC inwards, for a work order) carries this order number and customer.
    bool challanNames(const QString& poNo, int custId, bool* ok = nullptr);
    // Orders with this number (any customer), in id order.
    QList<int> findByNumber(const QString& poNo, bool* ok = nullptr);
    // The order of a customer with this number; 0 when none.
    int findByNumber(const QString& poNo, int custId, bool* ok = nullptr);

    // ---- Save and Modify ------------------------------------------------------------
    // The checks in the order the user meets them (order checks, line checks, the
    // duplicate number); knownDeliveries is what the screen worked out when it
    // showed the order (false for a new order). A check that cannot be read refuses.
    PoRefusal validate(const MfgPoEntry& e, PoWrite mode, bool knownDeliveries);

    struct SaveResult {
        enum class Outcome {
            Saved,
            Refused,  // a check inside the transaction refused (refusal tells)
            Stale,    // the order's deliveries changed since it was shown
            Failed,   // a write failed; nothing was written (error tells)
        };
        Outcome outcome = Outcome::Failed;
        int poId = 0;
        int followUpNo = 0;
        PoRefusal refusal;
        QString error;
        bool ok() const { return outcome == Outcome::Saved; }
    };
    // Writes the order in one transaction: the header, then the lines (replaced as
    // a whole while the order has no deliveries; updated in place after deliveries,
    // with the delivered-quantity rule, the item master's name and unit for new
    // lines, and the delivered mark settled). Run validate() first: save() repeats
    // only the checks another workstation can change in between.
    SaveResult save(const MfgPoEntry& e, PoWrite mode, bool knownDeliveries);

    // ---- cancel, revert, delete -------------------------------------------------------
    // Sets or clears the cancelled mark; false when the order is gone or the write failed.
    bool setCancelled(int poId, bool cancelled, QString* error = nullptr);

    enum class DeleteOutcome { Deleted, HasDeliveries, Failed };
    // Deletes the order and its lines, unless a line has deliveries or (work
    // orders) a DC inwards names it (checked inside the transaction).
    DeleteOutcome remove(int poId, QString* error = nullptr);

    // ---- values ------------------------------------------------------------------------
    // The number a box or cell holds: the whole trimmed text read as a number, 0
    // for a blank; *ok false for anything else.
    static Decimal entryNumber(const QString& text, bool* ok = nullptr);
    // A due-date cell as a date (dd/MM/yyyy); null when it holds none.
    static QDate entryDate(const QString& text);

private:
    enum class NamedRule { OpenFlag, Identity, ReTrkRej };
    static PoRefusal namedRule(NamedRule rule, const MfgPoEntry& e, const MfgPoRecord& stored);
    static PoRefusal deliveredRule(int line, const MfgPoEntryLine& l, const MfgPoRecord& stored, bool labour);
    PoRefusal lineRefusal(const MfgPoEntry& e, bool knownDeliveries, const MfgPoRecord* stored);
    PoRefusal duplicateNumberRefusal(const MfgPoEntry& e, PoWrite mode);
    bool writeHeader(const MfgPoEntry& e, PoWrite mode, SaveResult& r);
    bool writeLines(const MfgPoEntry& e, int poId, bool replace, SaveResult& r);
    bool updateLinesAfterDeliveries(const MfgPoEntry& e, const MfgPoRecord& stored, SaveResult& r);

    bool labour() const { return m_kind == OrderKind::Labour; }
    // The statement with {po} and {sub} replaced by the kind's fixed table names.
    QString q(QString sql) const;

    QSqlDatabase m_db;
    OrderKind m_kind = OrderKind::Customer;
};

} // namespace velto
