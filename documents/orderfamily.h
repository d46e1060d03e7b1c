#pragma once
// The order family: what the orders of every kind (customers' orders, labour work
// orders, purchase orders) do alike when they are saved, modified, cancelled and
// deleted. A kind's records class derives from OrderFamily, gives its rules (the
// tables through its OrderKind, the line columns that show a delivery or receipt,
// the texts of its refusals) and, for each Save or Modify, an OrderFamily::Write
// over the entry its screen holds. The kind keeps its own checks and messages; the
// family runs them in one order:
//
//  - every write runs in one transaction (velto::Tx) and takes its keys inside it:
//    the order id a screen shows on New is a proposal;
//  - Modify re-reads the stored order inside the transaction; whether it has been
//    delivered or received is worked out again, and a screen that did not know of
//    it (a document saved elsewhere after the order was shown) is refused as stale.
//    An order some document's draw log names counts as drawn even when every
//    quantity went back (a line rejected in full logs a draw of 0): that document's
//    undo needs the lines it logged, so they are rewritten in place, never replaced;
//  - once a later document names the order, the rules a named order keeps (its
//    ticks, and for some kinds its party and number) are checked again there, with
//    the floor of every drawn line (never below what was delivered or received);
//  - a drawn order's stored lines keep their items, and the lines a draw log names
//    stay: a Modify that gives a stored line another item, or leaves out a logged
//    line, is refused (it would otherwise be saved without that change);
//  - the number is checked again, then the header is written and the lines either
//    replaced (nothing drawn yet) or rewritten in place, new lines added and the
//    order's tally settled;
//  - deleting is refused while a line was drawn, the draw log names the order, or
//    (per kind) another document names it.
//
// A new kind of order joins by adding itself to OrderKind and orderTables()
// (documents/orderdraw.h), deriving its records class from OrderFamily with its
// Rules, and writing its Write over the entry its screen holds.
#include "core/platform/decimal.h"
#include "core/platform/messages.h"
#include "documents/orderdraw.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace velto {

// The fields of an order line in the order the screens' grids show them.
enum class PoField { SlNo = 0, Code, Name, Unit, Qty, Rate, Disc, DueDate };

// An order line as the screen's grid holds it.
struct MfgPoEntryLine {
    QString slNo, code, name, unit, qty, rate, disc, dueDate;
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

struct OrderSaveResult {
    enum class Outcome {
        Saved,
        Refused,  // a check inside the transaction refused (refusal tells)
        Stale,    // the order's deliveries or receipts changed since it was shown
        Failed,   // a write failed; nothing was written (error tells)
    };
    Outcome outcome = Outcome::Failed;
    int poId = 0;
    int followUpNo = 0;
    PoRefusal refusal;
    QString error;
    bool ok() const { return outcome == Outcome::Saved; }
};

class OrderFamily {
public:
    using SaveResult = OrderSaveResult;
    // HasReceipts names the same outcome for the kinds that receive. Gone: another
    // workstation deleted the order first (orders::orderDeleteGoneText tells it).
    enum class DeleteOutcome { Deleted, HasDeliveries, HasReceipts = HasDeliveries, Gone, Failed };

    virtual ~OrderFamily() = default;
    OrderKind kind() const { return m_rules.kind; }

    // Cancelling and reverting are for rights above 3; deleting for rights 12 only.
    static bool mayCancel(int rights) { return rights > 3; }
    static bool mayDelete(int rights) { return rights == 12; }

    // The next order id (taken again inside the save: an id is never given twice,
    // also not after its order was deleted); 0 after a read error.
    int proposedId();
    // Every order id in id order (the browse set).
    QList<int> orderIds(bool* ok = nullptr);
    // Some line of the order was delivered or received, or a document's draw log
    // names the order.
    bool anyLineDrawn(int poId, bool* ok = nullptr);
    // Sets or clears the cancelled mark in one transaction; false when the order is
    // gone or the write failed.
    bool setCancelled(int poId, bool cancelled, QString* error = nullptr);
    // Deletes the order and its lines in one transaction, unless it is gone already,
    // a line was drawn or a document still names it (checked inside the transaction).
    DeleteOutcome remove(int poId, QString* error = nullptr);

protected:
    // What tells the kind apart for the family's rules. Column names come from
    // here and from the kind's OrderTables only, never from input.
    struct Rules {
        OrderKind kind = OrderKind::Customer;
        // Line columns of the quantities still open; a line whose open quantity
        // differs from its Qty was drawn ("QtyToSend", "QtyToReci").
        QList<const char*> openColumns;
        QString namedUnreadable;  // the naming documents could not be read
        QString drawsUnreadable;  // delete: the draws could not be read
        QString lineBreak;        // of the kind's refusal texts ("\n", "\r\n")
    };

    OrderFamily(QSqlDatabase db, Rules rules);

    // One Save or Modify of a kind: the entry its screen holds and the stored order
    // the transaction re-reads.
    class Write {
    public:
        // The entry's open-order tick and its number of lines.
        Write(bool entryIsOpen, int entryLines) : entryIsOpen(entryIsOpen), entryLines(entryLines) {}
        virtual ~Write() = default;
        const bool entryIsOpen;
        const int entryLines;
        // The checks checkedSave makes again run on this write (checkingSave), and
        // when they read the stored order inside the save's transaction (through
        // readStored) the write takes it as read (readInSave); such checks also make
        // the rules of a named order and the drawn lines' floors, so the write does
        // not make them twice.
        bool checkingSave = false;
        bool readInSave = false;
        // Modify: reads the stored order; false (why in *error) when it cannot.
        virtual bool reload(QString* error) = 0;
        // The re-read order has a line delivered or received.
        virtual bool drawn() const = 0;
        // A later document names the re-read order; *ok false when unreadable.
        virtual bool named(bool* ok) = 0;
        // The rules a named order keeps, checked again inside the transaction.
        virtual PoRefusal namedRefusal() = 0;
        // Line i's quantity below what was drawn of its stored line.
        virtual PoRefusal floorRefusal(int i) = 0;
        // The entry has a line of this number.
        virtual bool hasLine(int slNo) const = 0;
        // The entry leaves out the stored line slNo, which a document's draw log
        // names. A drawn order's lines are rewritten in place and never removed, so
        // the line would stay as it is: the kind refuses with its delivered-line words.
        virtual PoRefusal keptLineRefusal(int slNo) = 0;
        // Entry line i has the number of a stored line but another item code: a
        // drawn order's stored line keeps its item (lockedItem); none otherwise.
        virtual PoRefusal changedItemRefusal(int i) const = 0;
        // Another order carries the number.
        virtual PoRefusal duplicateNumber() = 0;
        // The header row (through writeHeaderRow); sets r.poId, or r.error.
        virtual bool writeHeader(SaveResult& r) = 0;
        // Inserts the entry's lines of these indexes under the order.
        virtual bool insertLines(const QList<int>& which, int poId, QString* error) = 0;
        // A drawn order's line i: rewritten in place when stored (*stored true);
        // else what the kind does for a line added after draws (*stored false).
        virtual bool rewriteLine(int i, bool* stored, QString* error) = 0;
    };

    // What every kind's Write holds alike: its records, the entry its screen holds,
    // the mode, and the stored order the transaction re-reads through the kind's
    // load(poId, error).
    template <class Orders, class Entry, class Record>
    class EntryWrite : public Write {
    public:
        EntryWrite(Orders& o, const Entry& e, PoWrite mode) : Write(e.isOpen, int(e.lines.size())), o(o), e(e), mode(mode) {}
        bool reload(QString* error) override
        {
            stored = o.load(e.poId, error);
            return stored.has_value();
        }
        bool hasLine(int slNo) const override
        {
            for (const MfgPoEntryLine& l : e.lines)
                if (entryLineNo(l) == slNo)
                    return true;
            return false;
        }
        PoRefusal changedItemRefusal(int i) const override
        {
            const int slNo = entryLineNo(e.lines[i]);
            const auto* s = stored->line(slNo);
            if (!s || e.lines[i].code.trimmed().compare(s->itemCode.trimmed(), Qt::CaseInsensitive) == 0)
                return {};
            return o.lockedItem(i, slNo, s->itemCode.trimmed());
        }
        Orders& o;
        const Entry& e;
        const PoWrite mode;
        std::optional<Record> stored;
    };

    // Modify's prelude of validate(): the stored order and whether a later document
    // names it; a refusal when either cannot be read. A kind whose checks run on the
    // save's own write spares the save a second read of the order.
    PoRefusal readStored(Write& w, PoWrite mode, bool* named);
    // The whole Save or Modify (of order poId) in one transaction.
    SaveResult save(Write& w, PoWrite mode, bool knownDraws, int poId);
    // The line number an entry line carries (its Sl.No text).
    static int entryLineNo(const MfgPoEntryLine& l);

    // The whole Save or Modify with every check of validate() made again first,
    // inside the transaction the write joins: a caller other than the screen is held
    // to them too. An order whose draws changed since it was shown (poId, Modify) is
    // left to the write, which calls it stale. A check that could not be read fails
    // the save (error); another refuses it (refusal).
    SaveResult checkedSave(Write& w, PoWrite mode, bool knownDraws, int poId, const std::function<PoRefusal()>& validate);

    // Writes the header row: on New under a key taken now (with the insert-only
    // columns, tally and cancel mark 0), on Modify the shown order's row.
    bool writeHeaderRow(PoWrite mode, int poId, const QString& columns, const QVariantList& values,
                        const QString& insertColumns, const QVariantList& insertValues, SaveResult& r);

    // The ticks a named order keeps, with the kind's line breaks.
    enum class Tick { OpenOrder, ReTrkRej };
    PoRefusal lockedTick(Tick tick, bool stored, bool entered) const;
    // A named order keeps its party and number (the documents find it by them);
    // the number changes only through the order-number change. A kind whose
    // documents also find it by its date passes a changed date as a changed number.
    PoRefusal lockedIdentity(bool partyChanged, bool numberChanged, PoRefusal::Focus partyFocus,
                             const QString& partyText) const;
    // A drawn order's stored line keeps its item (what was drawn, and the draw log,
    // are of that item): entry line `line`, stored line slNo of item code `code`.
    PoRefusal lockedItem(int line, int slNo, const QString& code) const;

    // Delete: another document of the kind naming the order beyond the draw log.
    virtual bool namedElsewhere(int poId, bool* ok);

    // The statement with {po} and {sub} replaced by the kind's table names.
    QString q(QString sql) const;

    QSqlDatabase m_db;
    Rules m_rules;
};

} // namespace velto
