#pragma once
// Goods received notes (Purchase, lines in PurchaseSub): goods that came from a
// vendor with the vendor's delivery challan, as a rule against one of the firm's
// purchase orders.
//
// A save writes the header and the lines, draws the received quantities from the
// order's open lines (OrderDraw, one PurchPOTrack row per step; never from an open
// order) and books the goods as one provisional lot group of receipt kind 2 in the
// receiving store (its id in tmpStoreAddId). Modify and Delete first give back the
// draw and remove the lot group; Modify then writes everything again, the lots
// under a new receipt id. All of it is one transaction (saveDocument).
//
// The order is found once, by vendor, number and order date; the order the screen
// picked must still be found so (it may have been deleted meanwhile) and is drawn
// even when the vendor has no other live order; an order that carries the cancel
// mark is neither drawn nor named, so a GRN on it can no longer be saved or
// modified. A received quantity beyond what the order still has open refuses the
// save (a non-open order is never drawn silently short). A vendor, store or cost centre deleted meanwhile
// refuses the save too. A GRN that a store credit note accepted, that is
// invoiced, whose lots were drawn or that is paid can no longer change.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

namespace velto {

namespace stock {
class StockLedger;
}

struct GrnLine {
    double slNo = 0;
    QString code;      // Item.ItemCode
    Quantity dnQty;    // on the vendor's delivery note
    Quantity qty;      // received
    Quantity rejQty;   // the line's rejected quantity as the screen holds it (0 when new)
};

struct GrnData {
    QDateTime grnDate;     // written when the GRN is created, never changed
    int vendorCode = 0;
    QString vendorName;    // the receipt's PrepBy
    int storeId = 0;       // the receiving store
    QString dcNo;
    QDate dcDate;
    QString poNo;          // blank: no order
    QDate poDate;
    // The order the screen picked or showed (found by vendor, number and order date,
    // when the clerk chose it or left the order box), never read again at Save; 0
    // when none was found: the save then finds the order by the number and date, or
    // takes the number for the vendor's own reference.
    int poId = 0;
    QString transport, vehicleNo, transFrom, transTo, remark, grnType;
    int costCentreId = 0;
    QList<GrnLine> lines;
    // The store and cost centre as the screen shows them, for a refusal naming one.
    QString storeName, costCentreName;
};

// The refusals of a change, in the order they are tested; action is "Modification"
// or "Deletion". Empty when the GRN may change. A check that cannot run refuses. A
// GRN deleted on another workstation is said to be gone (GrnGoneText): its lots are
// gone with it, and would otherwise read as drawn.
QString grnChangeRefusal(const QSqlDatabase& db, int purchId, const QString& action);

// Another GRN (not exceptPurchId) of the vendor has the DC number and DC date.
bool grnDcTaken(const QSqlDatabase& db, int vendorCode, const QString& dcNo, const QDate& dcDate, int exceptPurchId,
                bool* ok = nullptr);
// The order a GRN names: the vendor's order with that number and order date; 0 when
// there is none. *ok false when the query failed.
int grnOrderId(const QSqlDatabase& db, int vendorCode, const QString& poNo, const QDate& poDate, bool* ok = nullptr);
// Whether the vendor has orders: live ones (neither fully received nor cancelled)
// while a new GRN is entered, any order for a saved one.
bool vendorHasOrders(const QSqlDatabase& db, int vendorCode, bool liveOnly, bool* ok = nullptr);
// The open quantity of an item on an order that is not fully received (0 otherwise).
Quantity poItemBalance(const QSqlDatabase& db, int orderId, int itemId);
// The rate of a GRN's provisional lot of an item: with an order named (orderId > 0
// while the vendor has orders) the order's net rate of the item and nothing else;
// otherwise the first rate found other than 0 of the vendor's newest GRN line of the
// item (net of its discount), the item's newest lot, the vendor's assigned rate and
// the item master's rate. Two decimals; nullopt when a query failed.
std::optional<Money> GrnLotRate(const QSqlDatabase& db, int orderId, int itemId, int vendorCode);
// The net rate of an item on an order (its first line of the item): two decimals, as
// the lot keeps it, or exact (rate less discount unrounded), as the print shows it.
Decimal orderNetRate(const QSqlDatabase& db, int orderId, int itemId, bool exact = false);
// The number New proposes: the largest PurchId plus one.
int proposedGrnId(const QSqlDatabase& db);

// The messages the engine and the screen share.
QString grnExcessText(int row, const Quantity& balance);  // "In Row: n , Qty should not be greater than b"
extern const QString GrnItemNotOnOrderText;
extern const QString GrnDcTakenText;                      // a new GRN with another's vendor, DC number and date
extern const QString GrnGoneText;                         // the GRN shown deleted elsewhere
extern const QString GrnDcConflictText;                   // the same on Modify               // "Enter the Suitable Item which is  available in the PO...  "

class GrnWrite : public DocumentWrite {
public:
    explicit GrnWrite(GrnData data);
    ~GrnWrite() override;

    QString table() const override { return QStringLiteral("Purchase"); }
    QString keyColumn() const override { return QStringLiteral("PurchId"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

private:
    struct Item {
        int itemId = 0;
        int categoryCode = 0;
    };
    stock::StockLedger& ledger(const QSqlDatabase& db);

    GrnData m_d;
    QList<Item> m_items;
    bool m_orderFlag = false;  // the vendor has orders
    int m_orderId = 0;
    bool m_draws = false;      // the order is drawn (named, found, not an open order)
    bool m_reTrack = false;    // the order re-tracks rejections
    QString m_action = QStringLiteral("Modification");
    std::unique_ptr<stock::StockLedger> m_ledger;
};

// A new GRN (its number taken inside the transaction) or a modified one; Delete.
DocOutcome SaveGrn(QSqlDatabase db, const GrnData& data, bool adding, int purchId);
DocOutcome DeleteGrn(QSqlDatabase db, int purchId);

} // namespace velto
