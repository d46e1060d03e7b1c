#pragma once
// Sub-contract work orders (SubConPO, lines in SubConPOsub), a kind of the order
// family (documents/orderfamily.h): the stored records, the number proposal, the
// line-rate proposal, the Work Order Value, the checks of Save and Modify in the
// order the user meets them, and the writing of a new order, of an order without
// receipts (its lines replaced) and of an order with receipts (lines rewritten in
// place, what was received and sent kept, the received mark settled), cancelling
// and reverting, and deleting.
//
// DCs outwards and goods received notes name an order by sub-contractor, number
// and order date. Once one does, Modify keeps those three (they change only
// through the order-number change, which rewrites the documents too) and the open
// mark; and the order cannot be deleted.
#include "core/platform/decimal.h"
#include "core/platform/messages.h"
#include "documents/orderfamily.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

struct SubConPoLine {
    int slNo = 0;
    int itemId = 0;
    QString itemCode, itemName, uom;
    Quantity qty;
    Money rate;
    Decimal discount;   // percent
    Quantity qtyToSend;
    Quantity qtyToReci; // still to be received back
    QDate dueDate;      // null when none
    Quantity received() const { return qty - qtyToReci; }
    Quantity sent() const { return qty - qtyToSend; }
    Money amount() const;
};

struct SubConPoRecord {
    int poId = 0;
    int suppId = 0;
    QString suppName;
    QString poNo;
    QDate poDate;
    QString kindAttn, refQuoteNo;
    QDate refQuoteDate, validFrom, validTo;
    bool isOpen = false;
    bool isScheduled = false;
    bool tallied = false;
    bool cancelled = false;
    int costCntrId = 0;
    QString remark;
    Money value;
    int noOfItems = 0;
    QString body;
    QList<SubConPoLine> lines;
    // Some line's quantity to send or to receive differs from its quantity.
    bool hasReceipts() const;
    const SubConPoLine* line(int slNo) const;
};

// What the screen holds when it saves; the grid lines as typed.
struct SubConPoEntry {
    int poId = 0;                // the shown order (Modify)
    int suppId = 0;              // 0: no sub-contractor chosen
    QString poNo;
    QDate poDate;
    QString kindAttn, refQuoteNo;
    QDate refQuoteDate, validFrom, validTo;
    bool isOpen = false;
    bool isScheduled = false;
    bool costCentreValid = true; // false: a cost centre typed that is not in the list
    int costCntrId = 0;
    QString remark;
    QString body;
    QList<MfgPoEntryLine> lines;
};

class SubConWorkOrders : public OrderFamily {
public:
    explicit SubConWorkOrders(QSqlDatabase db);

    // ---- proposals and reads ----------------------------------------------------------
    // "1" on an empty table, else one above the highest number of today's financial
    // year ("15 /08-09"). Empty after a read error.
    QString proposedNumber(const QDate& today);
    std::optional<SubConPoRecord> load(int poId, QString* error = nullptr);
    // Some line's quantity to send or to receive differs from its quantity.
    bool hasReceipts(int poId, bool* ok = nullptr) { return anyLineDrawn(poId, ok); }
    // The largest id among the orders with this number (any sub-contractor, any
    // year); 0 when none.
    int findByNumber(const QString& poNo, bool* ok = nullptr);
    // A DC outwards (outwards only, or also a goods received note) of the order's
    // sub-contractor carries its number and date.
    bool dcOutwardsName(const SubConPoRecord& order, bool* ok = nullptr);
    bool documentsName(const SubConPoRecord& order, bool* ok = nullptr);

    // ---- line proposals ----------------------------------------------------------------
    // The sub-contractor's latest order of the item, else its rate from the item
    // assignment (when not 0, discount 0), else the latest order of any
    // sub-contractor, else the item master's rate (discount 0). suppId 0: the last two.
    struct RateProposal {
        enum class Source { SupplierOrder, SupplierRate, AnyOrder, ItemRate, None };
        Source source = Source::None;
        Money rate;
        Decimal discount;
    };
    RateProposal proposeLineRate(int suppId, int itemId, bool* ok = nullptr);

    // The Work Order Value: the sum of Qty x Rate less the discount percent of it
    // over the lines (blank cells as 0), rounded half up to paise; invalid when a
    // cell is not a number.
    static Money workOrderValue(const QList<MfgPoEntryLine>& lines);

    // ---- Save and Modify --------------------------------------------------------------
    // The checks in the order the user meets them; knownReceipts is what the screen
    // worked out when it showed the order (false for a new one). A check that
    // cannot be read refuses.
    PoRefusal validate(const SubConPoEntry& e, PoWrite mode, bool knownReceipts);

    // Writes the order in one transaction; the checks another workstation can
    // change in between are made again inside it.
    SaveResult save(const SubConPoEntry& e, PoWrite mode, bool knownReceipts);

    // Deleting (OrderFamily::remove) is refused while a line was sent or received,
    // the draw log names the order, or a DC outwards or a goods received note of the
    // sub-contractor names it.

protected:
    bool namedElsewhere(int poId, bool* ok) override;

private:
    class Steps;
    friend class Steps;
    PoRefusal lockedDate(const SubConPoEntry& e, const SubConPoRecord& stored) const;
    PoRefusal lineRefusal(const SubConPoEntry& e, const SubConPoRecord* storedWithReceipts);
    static PoRefusal receivedRule(int line, const MfgPoEntryLine& l, const SubConPoRecord& stored);
    PoRefusal numberTakenRefusal(const SubConPoEntry& e, int ownId);
    bool named(const SubConPoRecord& order, bool withReceipts, bool* ok);
};

} // namespace velto
