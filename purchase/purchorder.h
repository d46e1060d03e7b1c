#pragma once
// Purchase orders to vendors (PurchPO, lines in PurchPOsub): the stored records,
// the number proposal, the checks of Save and Modify in the order the user meets
// them, and the writing of a new order, of an order without receipts (its lines
// replaced) and of an order with receipts (lines rewritten in place, open
// quantities kept), cancelling and reverting, and deleting, as a kind of the order
// family (documents/orderfamily.h). Order numbers compare without regard to
// letter case.
#include "core/platform/decimal.h"
#include "core/platform/messages.h"
#include "documents/orderfamily.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

struct PurchPoLine {
    int slNo = 0;
    int itemId = 0;
    int categoryCode = 0;
    QString itemCode, itemName, uom;
    Quantity qty;
    Money rate;
    Decimal discount;   // percent
    Quantity qtyToReci; // still to be received
    QDate dueDate;      // null when none
    Quantity received() const { return qty - qtyToReci; }
    // Qty x Rate less the discount percent of it.
    Money amount() const;
};

struct PurchPoRecord {
    int poId = 0;
    int vendorCode = 0;
    QString vendorName;
    QString poNo;
    QDate poDate;
    QString kindAttn, refQuoteNo, prNo;
    QDate refQuoteDate, prDate, validFrom, validTo;
    bool isOpen = false;
    bool isScheduled = false;
    bool isTestCert = false;
    bool reTrkRej = false;
    bool tallied = false;
    bool cancelled = false;
    int costCntrId = 0;
    QString remark;
    Money value;
    int currId = 0;
    Decimal todayVal;
    int noOfItems = 0;
    QString body;
    QList<PurchPoLine> lines;
    bool hasReceipts() const;
    const PurchPoLine* line(int slNo) const;
};

// What the screen holds when it saves; the grid lines as typed.
struct PurchPoEntry {
    int poId = 0;
    int vendorCode = 0;          // 0: no vendor chosen
    QString poNo;
    QDate poDate;
    QString kindAttn, refQuoteNo, prNo;
    QDate refQuoteDate, prDate, validFrom, validTo;
    bool isOpen = false;
    bool isScheduled = false;
    bool isTestCert = false;
    bool reTrkRej = false;
    bool costCentreValid = true; // false: a cost centre typed that is not in the list
    int costCntrId = 0;
    QString remark;
    QString value;               // the value box's text
    int currId = 0;              // 0: no currency chosen
    QString todayVal;            // the rate of the day ("" for rupees)
    QString body;
    QList<MfgPoEntryLine> lines;
};

class PurchaseOrders : public OrderFamily {
public:
    explicit PurchaseOrders(QSqlDatabase db);

    // ---- proposals and reads ----------------------------------------------------------
    // The number proposed on New for an order dated today: "1" on an empty table,
    // else the next number of today's financial year ("15 /08-09"). Empty after a
    // read error.
    QString proposedNumber(const QDate& today);
    std::optional<PurchPoRecord> load(int poId, QString* error = nullptr);
    bool hasReceipts(int poId, bool* ok = nullptr) { return anyLineDrawn(poId, ok); }
    // A goods received note names the order: its number, vendor and an order date in
    // the financial year of the order's date (any date when that is not known).
    bool receiptNotesName(const QString& poNo, int vendorCode, const QDate& poDate, bool* ok = nullptr);
    // The order of a vendor with this number; 0 when none.
    int findByNumber(const QString& poNo, int vendorCode, bool* ok = nullptr);

    // ---- line proposals ----------------------------------------------------------------
    // The rate and discount proposed for an item entered on a line: the vendor's
    // latest order of the item, else the vendor's rate from the item assignment
    // (when not 0, discount 0), else the latest order of any vendor, else the item
    // master's rate (discount 0). vendorCode 0: no vendor chosen (the last two).
    struct RateProposal {
        enum class Source { VendorOrder, VendorRate, AnyOrder, ItemRate, None };
        Source source = Source::None;
        Money rate;
        Decimal discount;
    };
    RateProposal suggestLineRate(int vendorCode, int itemId, bool* ok = nullptr);
    // The stock column: the item's stock in every store over its unit conversion;
    // an item whose conversion is 0 shows its stock unconverted. nullopt after a
    // read error.
    std::optional<Decimal> stockInPurchaseUnits(int itemId);

    // ---- Save and Modify --------------------------------------------------------------
    // The order checks, the line checks and the duplicate number, in the order the
    // user meets them; knownReceipts is what the screen worked out when it showed the
    // order (false for a new one). A check that cannot be read refuses.
    PoRefusal validate(const PurchPoEntry& e, PoWrite mode, bool knownReceipts);
    // Another order of the financial year of the order date carries the number.
    PoRefusal duplicateNumberRefusal(const PurchPoEntry& e);

    // Writes the order in one transaction: the header, then the lines (replaced
    // while the order has no receipts; rewritten in place after receipts, with the
    // received-quantity rule and the received mark settled). Every check of
    // validate() is made again inside the transaction.
    SaveResult save(const PurchPoEntry& e, PoWrite mode, bool knownReceipts);

    // Marks the order fully received when no line has anything open.
    bool settleTally(int poId, QString* error = nullptr);

private:
    class Steps;
    friend class Steps;
    PoRefusal lineRefusal(const PurchPoEntry& e, bool knownReceipts, const PurchPoRecord* stored);
    PoRefusal receivedRule(int line, const MfgPoEntryLine& l, const PurchPoRecord& stored) const;
};

} // namespace velto
