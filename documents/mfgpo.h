#pragma once
// Customers' purchase orders (MfgPO, lines in MfgPOsub) and labour work orders
// (LabPO, lines in LabPOsub): the stored records, the checks of Save and Modify in
// the order the user meets them, and the kinds' part of the order family
// (documents/orderfamily.h), which writes, cancels and deletes them.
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
#include "documents/orderfamily.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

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
struct MfgPoEntry {
    int poId = 0;                // the shown order (Modify)
    int custId = 0;              // 0: no customer chosen
    QString custName;            // as shown (a customer deleted meanwhile is named)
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

class CustomerOrders : public OrderFamily {
public:
    explicit CustomerOrders(QSqlDatabase db, OrderKind kind = OrderKind::Customer);

    // ---- reads ----------------------------------------------------------------------
    // The largest follow-up number plus one (taken again inside the save); 0 after a
    // read error.
    int proposedFollowUpNo();
    // Whether rejections re-track to new orders (the company setting).
    bool reTrkRejDefault();
    std::optional<MfgPoRecord> load(int poId, QString* error = nullptr);
    // Some line's open balance differs from its quantity.
    bool hasDeliveries(int poId, bool* ok = nullptr) { return anyLineDrawn(poId, ok); }
    // A challan (a DC inwards, for a work order) carries this order number and customer.
    bool challanNames(const QString& poNo, int custId, bool* ok = nullptr);
    // Another document names the order by its customer and number, through a column
    // declared beside the schema (an internal work order names the order its work is
    // for): the screen where it was made, empty for none (and when *ok turns false).
    QString namedByDocument(const QString& poNo, int custId, bool* ok = nullptr);
    // Orders with this number (any customer), in id order.
    QList<int> findByNumber(const QString& poNo, bool* ok = nullptr);
    // The order of a customer with this number; 0 when none.
    int findByNumber(const QString& poNo, int custId, bool* ok = nullptr);

    // ---- Save and Modify ------------------------------------------------------------
    // The checks in the order the user meets them (order checks, line checks, the
    // duplicate number); knownDeliveries is what the screen worked out when it
    // showed the order (false for a new order). A check that cannot be read refuses.
    PoRefusal validate(const MfgPoEntry& e, PoWrite mode, bool knownDeliveries);

    // Writes the order in one transaction: the header, then the lines (replaced as
    // a whole while the order has no deliveries; updated in place after deliveries,
    // with the delivered-quantity rule, the item master's name and unit for new
    // lines, and the delivered mark settled). Every check of validate() is made
    // again inside the transaction.
    SaveResult save(const MfgPoEntry& e, PoWrite mode, bool knownDeliveries);

    // ---- values ------------------------------------------------------------------------
    // The number a box or cell holds: the whole trimmed text read as a number, 0
    // for a blank; *ok false for anything else.
    static Decimal entryNumber(const QString& text, bool* ok = nullptr);
    // A due-date cell as a date, day first ("01/06/2026" or "1/6/2026", typedDate);
    // null when it holds none.
    static QDate entryDate(const QString& text);

protected:
    // A work order is not deleted while a DC inwards names it, a customer's order
    // while another document names it.
    bool namedElsewhere(int poId, bool* ok) override;

private:
    class Steps;
    friend class Steps;
    enum class NamedRule { OpenFlag, Identity, ReTrkRej };
    PoRefusal namedRule(NamedRule rule, const MfgPoEntry& e, const MfgPoRecord& stored) const;
    PoRefusal deliveredRule(int line, const MfgPoEntryLine& l, const MfgPoRecord& stored) const;
    // What a saved line's quantity may not go below, and the refusal naming it
    // (with the cell set back to it) for grid line `line` of this unit and code.
    Quantity lineFloor(const MfgPoLine& s) const;
    PoRefusal belowFloor(int line, const MfgPoLine& s, const QString& unit, const QString& code) const;
    // validate() on the save's write, whose stored order and line look-ups the save keeps.
    PoRefusal check(Steps& steps, PoWrite mode, bool knownDeliveries);
    PoRefusal lineRefusal(Steps& steps, bool knownDeliveries, const MfgPoRecord* stored);
    PoRefusal duplicateNumberRefusal(const MfgPoEntry& e, PoWrite mode);

    bool labour() const { return kind() == OrderKind::Labour; }
};

} // namespace velto
