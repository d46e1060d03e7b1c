#pragma once
// Labour DCs outwards (DcOutgoingInv, lines in DcOutgoingSubInv): the challans that
// return a customer's processed goods. Each line draws the customer's open inward
// balances oldest DC first (DocBalanceDraw, traced in UpdateTrack), the named work
// order's open quantities when it is not an open order (OrderDraw, logged in
// LABPOTrack) and, while labour is linked with stock or the DC had an issue, the
// store's lots first-in first-out (a stock issue of kind 4).
//
// Save, Modify and Delete each run as one transaction (saveDocument): the change
// refusals and the number are checked again under the write lock, the work order and
// the reference DC inwards chosen on the screen are read again (refused when deleted
// or cancelled meanwhile), and a DC whose work order or DC inwards is cancelled is
// neither modified nor deleted; Modify and Delete first give back both draws and the
// stock issue exactly; every line is checked again against what the customer's DCs
// inwards and the store hold, so nothing is ever drawn short. A Modify keeps the
// labour invoice's rates on lines billed as before, and makes the invoice zero when
// what it bills changed (InvoicedLines), never without the clerk's caution.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "documents/invoicedlines.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// One grid line as typed.
struct OutwardDcLine {
    QString slNo;
    QString code;
    QString particulars;
    Decimal qty;
    QString remark;  // as typed: "NV" in any case and spacing marks a line without value
    bool noValue() const { return remark.trimmed().toUpper() == QLatin1String("NV"); }
};

// What the screen holds when it saves.
struct OutwardDcEntry {
    int dcId = 0;           // the shown DC (Modify)
    int custId = 0;
    QString custName;       // as shown (the ToWhom)
    QString dcNo;
    QString girNo;          // a number; blank is 0
    QDateTime dcDate;
    QString poNo;           // the work order number shown; empty for none
    int poId = 0;           // the work order chosen from the list or shown (0: a number typed, or none)
    QDate poDate;
    QString refDcNo;        // the reference DC's text
    bool refDcPicked = false;  // the text equals an entry of the reference list
    QDate refDcDate;
    QString transport, vehicleNo, transFrom, transTo, remark;
    bool dcSigned = false;
    int costCntrId = 0;     // the cost centre shown
    QString costCentreName; // as shown
    int storeId = 0;
    QString storeName;      // as shown
    bool stockLinked = false;  // Misc.RedStkL as read when the screen opened
    int bookType = 1;       // the challan number book
    // Modify: whether the clerk was cautioned that the DC's invoice is made zero (the
    // screen cautions when the DC carries an invoice number as Modify is pressed). A
    // Modify that was not cautioned and would make an invoice zero, one made on another
    // workstation while the question was open, is refused. A caller that asks no
    // question leaves it set.
    bool invoiceCautioned = true;
    QList<OutwardDcLine> lines;
};

struct OutwardDcLineRecord {
    int slNo = 0;
    qint64 itemId = 0;
    QString code, unit, particulars;
    Quantity qty;
    QString remark;          // as stored
    QString updateTrack, dcNos, dcsDate;
    Quantity rejQty, rewQty;
};

struct OutwardDcRecord {
    int dcId = 0;
    int custId = 0;
    QString custName;
    QString dcNo;
    QString girNo;
    QDateTime dcDate;
    QString poNo;
    QDate poDate;
    QString refDcNo;
    QDate refDcDate;
    QString transport, vehicleNo, transFrom, transTo, remark;
    bool dcSigned = false;
    int costCntrId = 0;
    int storeId = 0;
    qint64 storeIssId = 0;
    QString invNo;           // trimmed; empty while not invoiced
    bool cashFlow = false;   // money received or adjusted on its invoice
    QList<OutwardDcLineRecord> lines;
};

// A work order of the customer by number.
struct LabourOrderRef {
    int poId = 0;
    QString poNo;            // as stored, trimmed
    bool open = false;       // IsOpenPO: never drawn
    bool cancelled = false;
    QDate poDate;
};

struct DcNumberRefusal {
    QString text;            // empty: the number is free
    MsgIcon icon = MsgIcon::Critical;
    bool ok() const { return text.isEmpty(); }
};

class OutwardDcs {
public:
    explicit OutwardDcs(QSqlDatabase db) : m_db(std::move(db)) {}

    // ---- reads --------------------------------------------------------------------
    int proposedId();
    bool stockLinked();
    QList<int> dcIds(bool* ok = nullptr);
    std::optional<OutwardDcRecord> load(int dcId, QString* error = nullptr);
    // The DC with this number and the highest id; 0 for none.
    int findByNumber(const QString& dcNo);
    // The customer's work order with this number (trimmed, in any case; the lowest
    // id); on a new DC only one that is not fully delivered.
    std::optional<LabourOrderRef> workOrder(int custId, const QString& poNo, bool newDc, bool* ok = nullptr);
    // The work order of id poId as it stands: still the customer's and of the number
    // shown (trimmed, in any case). Nothing when another workstation deleted it, or
    // gave it another number or customer, since the screen chose or showed it.
    std::optional<LabourOrderRef> chosenWorkOrder(int poId, int custId, const QString& poNo, bool* ok = nullptr);
    // The open quantity of an item on the customer's order of that number that is
    // not fully delivered.
    Quantity workOrderBalance(int custId, const QString& poNo, qint64 itemId);

    // ---- refusals -----------------------------------------------------------------
    // Why the DC may not be changed ("Modification" / "Deletion"); empty when it may.
    QString changeRefusal(int dcId, const QString& action, bool* ok = nullptr);
    // Whether the DC as stored now carries an invoice number ("Nil" too): its Modify
    // is cautioned that the invoice is made zero. Nothing when the read failed.
    std::optional<bool> carriesInvoice(int dcId);
    // The number taken within the financial year of the date, across the challan
    // books that bookType joins.
    DcNumberRefusal numberRefusal(const QString& dcNo, const QDateTime& dcDate, int dcId, int bookType);
    // A DC whose invoice also covers other DCs cannot be deleted alone.
    QString sharedInvoiceRefusal(int dcId, bool* ok = nullptr);
    // A DC whose work order, or one of the DCs inwards its reference names (the
    // first 25), is cancelled is frozen: it can be neither modified nor deleted.
    bool frozen(int dcId, bool* ok = nullptr);
    static QString frozenMessage();
    // A Modify without the caution that would make an invoice made meanwhile zero
    // (the challans' one text, invoicedMeanwhileText).
    static QString invoicedMeanwhileMessage();

    // ---- writes (each one transaction) ---------------------------------------------
    DocOutcome save(const OutwardDcEntry& e, bool adding);
    DocOutcome remove(int dcId);

    static QString balanceMessage(const Quantity& balance);
    static QString stockMessage(const QString& slNo, const Quantity& stock);

private:
    QSqlDatabase m_db;
};

// The write of one DC outwards in saveDocument's steps; public so that tests can
// break a step.
class OutwardDcWrite : public DocumentWrite {
public:
    OutwardDcWrite(OutwardDcEntry entry);

    QString table() const override { return QStringLiteral("DcOutgoingInv"); }
    QString keyColumn() const override { return QStringLiteral("DcId"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

private:
    DocOutcome checkOrder(const QSqlDatabase& db, bool adding);
    DocOutcome checkReference(const QSqlDatabase& db);

    OutwardDcEntry m_e;
    InvoicedLines m_invoice;                // the labour invoice on the DC's rows
    std::optional<LabourOrderRef> m_order;  // the linked work order
    int m_costCntrId = 0;                   // as the lines step leaves it
};

} // namespace velto
