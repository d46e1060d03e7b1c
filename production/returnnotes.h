#pragma once
// Return notes of produced material (ProdnIWORet, lines in ProdnIWOretSub): goods
// the shop floor hands back to a store. Each line draws its quantity from the
// internal work orders' expected-back balances (IwoBalances), from the chosen work
// order or oldest first, and the note, while stock is linked, books the goods as a
// provisional lot group in its receiving store (kind 6), which the production store
// credit note later accepts.
//
// Every write runs in one transaction (saveDocument / deleteDocument): the old draw
// given back, the header, the old receipt removed, the lines with their Particulars
// and draws, the reference and cost centre, the tally and the new receipt. The
// change locks (a store credit note on the note, a drawn lot of its receipt) and
// the number test run again inside it; a read that fails refuses.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/messages.h"
#include "stock/pairlist.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

struct ReturnLineEntry {
    QString code;         // ItemCode
    QString particulars;  // ProductL name
    QString qty;
    QString rejQty;       // the hidden column, 0 on this screen
    QString remark;
    // What was open for the line when the caller checked it ("Qty. Left" of a new
    // note); none when the caller checked nothing. A figure above what the work
    // orders in reach ever expected back of the item is no check and is ignored.
    std::optional<Quantity> checkedLeft;
};

struct ReturnNoteEntry {
    int dcId = 0;              // the shown note (Modify)
    QString dcNo;
    QDateTime dcDate;
    int storeId = 0;           // the receiving store (tmpStoreId)
    QString storeName;         // the store as shown
    qint64 workOrderId = 0;    // the chosen work order; 0: oldest first
    QString refText;           // the work-order box as shown
    QDateTime refDate;         // the work-order date picker
    QString fromWhom;
    QString remark;
    qint64 costCntrId = 0;     // the cost centre shown (the chosen work order's, or the note's own)
    QString costCentre;        // the cost-centre label
    QList<ReturnLineEntry> lines;
};

struct ReturnLine {
    double slNo = 0;
    qint64 itemId = 0;
    QString code;
    QString particulars;
    Quantity qty;
    Quantity rejQty;
    QString remark;
    stock::PairList trace;
};

// A refusal of the checks before the question, naming the field or grid cell.
struct ReturnRefusal {
    enum class Focus { None, Number, Store, WorkOrder, Grid };
    enum Column { ColSlNo = 0, ColCode, ColParticulars, ColQty, ColRejQty, ColRemarks, ColQtyLeft };
    Focus focus = Focus::None;
    int line = -1;  // Grid: index into the entry's lines
    int column = ColCode;
    QString text;
    MsgIcon icon = MsgIcon::Critical;
    bool noTitle = false;
    bool ok() const { return text.isEmpty(); }
};

class ReturnNotes {
public:
    explicit ReturnNotes(QSqlDatabase db) : m_db(std::move(db)) {}

    std::optional<QString> proposedNumber(const QDate& today);
    bool stockLinked(bool* ok = nullptr);
    // The stored lines with their traces; nullopt when a read failed or a trace is damaged.
    std::optional<QList<ReturnLine>> lines(int dcId, QString* error = nullptr);
    // Why the note may not be changed ("Modification" / "Deletion"); empty when it
    // may. A read that fails refuses with its error.
    QString changeRefusal(int dcId, const QString& word);

    // What a line may still return: the open balance of its item in the chosen work
    // order (or over all of them) plus, on Modify, the note's own share of it
    // (ownShare). ownLines: the shown note's stored lines when the caller has read
    // them already.
    std::optional<Quantity> qtyLeft(const QString& code, qint64 workOrderId, int shownDcId,
                                    const QList<ReturnLine>* ownLines = nullptr);
    // What a Modify drawing from workOrderId (0: oldest first, from any) may take of
    // an item again besides what is open: what the note's stored lines drew from the
    // work orders it now draws from, and what they kept without a draw (a line kept
    // whole while another workstation drew the balance), which a Modify may keep but
    // never enlarge.
    static Quantity ownShare(const QList<ReturnLine>& own, qint64 itemId, qint64 workOrderId);
    static Quantity ownUndrawn(const QList<ReturnLine>& own, qint64 itemId);
    // A new line's checked figure, when it is one the work orders in reach could
    // have shown: no more than they ever expected back of the item. nullopt when
    // that could not be read.
    std::optional<bool> checkCredible(const ReturnLineEntry& line, qint64 itemId, qint64 workOrderId);
    // The checks of what was typed, in the order the user meets them. shownDcId: the
    // note shown (Modify), 0 for a new one.
    ReturnRefusal validate(const ReturnNoteEntry& e, int shownDcId);

    DocOutcome save(const ReturnNoteEntry& e, bool adding, bool stockLinked);
    DocOutcome remove(int dcId);

    static QString numberTakenText(bool adding);
    // The work order the entry chose (workOrderId), read again by its key: it must
    // still be the one shown, of that number and of the financial year of the date
    // shown (a work order's identity), for the cost centre shown (which the note
    // stores), and not cancelled (a cancelled work order is offered to no return).
    // Refused naming it (field "reference"); failed when it cannot be read; done when
    // none is chosen.
    DocOutcome chosenWorkOrder(const ReturnNoteEntry& e);

    // The chosen work order is gone, or no longer the one shown.
    static QString workOrderGoneText(const QString& refText);
    // The chosen work order carries the cancel mark.
    static QString workOrderCancelledText(const QString& refText);

private:
    QSqlDatabase m_db;
};

// The steps of a return note's save, modify or delete (see docsave.h).
class ReturnNoteWrite : public DocumentWrite {
public:
    ReturnNoteWrite(QSqlDatabase db, ReturnNoteEntry entry, bool stockLinked);  // Save, Modify
    explicit ReturnNoteWrite(QSqlDatabase db);                                   // Delete

    QString table() const override { return QStringLiteral("ProdnIWORet"); }
    QString keyColumn() const override { return QStringLiteral("DcId"); }
    DocOutcome check(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome writeHeader(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome undo(const QSqlDatabase& db, int key) override;
    DocOutcome writeLines(const QSqlDatabase& db, int key) override;
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override;
    DocOutcome checkDelete(const QSqlDatabase& db, int key) override;

private:
    DocOutcome checkWorkOrder();

    QSqlDatabase m_db;
    ReturnNoteEntry m_entry;
    bool m_stockLinked = false;
    bool m_adding = true;
    QList<ReturnLine> m_own;  // Modify: the note's lines as stored
    qint64 m_storedReceipt = 0;
    qint64 m_costCntrId = 0;  // the note's final cost centre
    QVariantList m_storedRef;  // Modify: RefDcNo, RefDcDate, RefDcDateT as stored
};

} // namespace velto
