#pragma once
// The manufacturing delivery challan: goods sent to a customer, usually against the
// customer's order. Its save writes DcInv and DcInvSub, keeps the particulars texts
// in ProductS, draws the order's open quantities (OrderDraw, logged in MfgPOTrack)
// and, while sales are linked with stock, issues every line from the store's lots
// (kind 2). Modify undoes the draw and the issue and posts them again from the new
// lines; Delete undoes them. All of it runs in one transaction (saveDocument).
//
// The challan row also carries its invoice, export, rejection and accounts columns,
// written by their own screens; the challan save leaves them as they are, but for
// what a Modify that changes what the invoice bills does to it (InvoicedLines),
// never without the clerk's caution.
#include "core/platform/docsave.h"
#include "documents/invoicedlines.h"
#include "documents/orderdraw.h"
#include "stock/docsupport.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <memory>
#include <optional>

namespace velto::sales {

// A customer's order as a challan finds it.
struct DcOrder {
    qint64 poId = 0;
    qint64 custId = 0;       // whose order it is
    bool open = false;       // IsOpenPO: never drawn, no balance
    bool tallied = false;
    bool cancelled = false;
    QDate date;
    qint64 costCentreId = 0;
};

// One grid line of a challan as typed.
struct DcLine {
    double slNo = 0;
    QString code;         // Item.ItemCode
    QString particulars;  // the description printed on the challan
    Decimal qty;
    QString remark;       // "nv" in any case makes the line one without invoice value
};

struct DcData {
    qint64 custId = 0;
    QString custName;     // as shown (the stock issue's recipient)
    QString dcNo;
    QString girNo;
    QDateTime date;
    QString poNo;         // the customer's order number; blank for none
    QDate poDate;
    // The order the screen found for poNo (by number and customer) when the clerk chose
    // it, or when the challan was shown, and limited the lines by; nullopt when it found
    // none and poNo is only the customer's reference. The save draws that order by its
    // id, and refuses when the customer's order of that number is no longer it (deleted
    // meanwhile, or another customer typed over the box) or was cancelled meanwhile.
    std::optional<DcOrder> shownOrder;
    QString transport, vehicleNo, transFrom, transTo;
    QString remark;
    qint64 costCentreId = 0;
    qint64 storeId = 0;
    bool signedReturned = false;
    bool stockLinked = false;  // Misc.RedStkM when the save started
    int bookType = 1;          // the challan number book (1 to 3)
    // Modify: whether the clerk was cautioned that the challan's invoice is made zero
    // (the screen cautions when the challan carries an invoice number as Modify is
    // pressed). A Modify not cautioned that would make an invoice zero, one made on
    // another workstation while the question was open, is refused. A caller that asks
    // no question leaves it set.
    bool invoiceCautioned = true;
    QList<DcLine> lines;
};

// ---- stored forms -------------------------------------------------------------------------
// A line remark as stored: " " when blank, "NV" for "nv" in any case, else as typed.
QString dcRowRemark(const QString& typed);
bool isNoValueRemark(const QString& typed);

// ---- the customer's order -----------------------------------------------------------------
// The order of the customer with that number (never another customer's); liveOnly:
// neither delivered nor cancelled. nullopt when there is none; *failed when the read failed.
std::optional<DcOrder> customerOrder(const QSqlDatabase& db, qint64 custId, const QString& poNo, bool liveOnly,
                                     bool* failed = nullptr);

// The particulars proposed for an item: code and name when the customer has an order
// of that number, else the latest text saved for the item, else code and name.
QString particularsFor(const QSqlDatabase& db, qint64 itemId, bool customerHasOrder);

// ---- checks ---------------------------------------------------------------------------------
enum class DcNoClash { None, Challan, LabourDc, SubContractDc, BadBook, Failed };
// Whether the number is used within the financial year of `date` by another challan of
// the book: manufacturing challans (books 1-3), labour DCs outwards (2, 3), sub-contract
// DCs outwards (3). A book outside 1 to 3 is refused.
DcNoClash dcNoTaken(const QSqlDatabase& db, const QString& dcNo, const QDateTime& date, qint64 excludeId, int bookType);
QString dcNoClashText(DcNoClash clash, int bookType);

// Why the challan may not be modified or deleted (rejections recorded, money
// received); empty when it may. action: "Modification" or "Deletion".
QString dcChangeRefusal(const QSqlDatabase& db, qint64 dcInvId, const QString& dcNo, const QString& action, bool* failed);
// The refusal to delete a challan whose invoice also covers other challans.
QString dcSharedInvoiceRefusal(const QSqlDatabase& db, qint64 dcInvId, bool* failed);
// Whether the challan has an invoice number ("Nil" included); nothing when the read
// failed.
std::optional<bool> dcHasInvoiceNo(const QSqlDatabase& db, qint64 dcInvId);

// "In Row: r , Qty should not be greater than limit"
QString dcRowLimitText(int row, const Decimal& limit);

extern const QString StockNotChosenText;

// The refusals the challan screen makes before its question, made again by the save.
extern const QString DcNoMissingText;  // "Enter the DC Number "
extern const QString DcNoLinesText;    // "Please Enter the Item details by clicking the grid heading....."
extern const QString DcQtyText;        // "Enter the Valid Qty  "
extern const QString DcNoCustomerText;  // "Please Select a Customer"
extern const QString DcNoStoreText;     // "Please Select a Store from the list"
extern const QString DcCostCentreText;  // "Please Select an existing CostCenter...."

class DcWrite : public DocumentWrite {
public:
    explicit DcWrite(DcData data);
    ~DcWrite() override;

    QString table() const override { return QStringLiteral("DcInv"); }
    QString keyColumn() const override { return QStringLiteral("DcInvId"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

    // The undo found a challan saved without a stock issue (told after the write).
    bool stockWasNotChosen() const { return m_noIssue; }

private:
    stock::StockLedger& ledger(const QSqlDatabase& db);
    DocOutcome checkChange(const QSqlDatabase& db, int key, const QString& action);
    DocOutcome drawOrder(const QSqlDatabase& db, int key, bool adding);
    DocOutcome markNil(const QSqlDatabase& db, int key);
    DocOutcome issueStock(const QSqlDatabase& db, int key, bool adding);

    DcData m_d;
    InvoicedLines m_invoice;
    // The order the check found to draw: the chosen one, still the customer's order
    // of that number.
    std::optional<DcOrder> m_checkedOrder;
    QList<stock::ResolvedLine> m_items;
    bool m_noIssue = false;
    std::unique_ptr<stock::StockLedger> m_ledger;
};

} // namespace velto::sales
