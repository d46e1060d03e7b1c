#pragma once
// Sub-contract goods received notes (DcSubConIncoming, lines in DcSubConIncomingSub):
// what a sub-contractor brings back against the DCs outwards that sent him material,
// optionally against a work order.
//
// Saving a note draws each line's received quantity from the sub-contractor's open
// DC balances (oldest challan first, within the work order and/or the reference DC
// chosen), traces every row drawn in the line's UpdateTrack, draws the work order's
// open lines (logged in SubconPOTrack), closes the DCs and the order that are used
// up and, where the stock switch asks for it, books the goods as a provisional lot
// (tmpStoreAddId) for the store credit note.
//
// Save, Modify and Delete are each one transaction (saveDocument / deleteDocument):
// the key is taken inside it, the party DC number and the change rules are tested
// again under the write lock, and a line that the open balances no longer cover
// refuses the whole save. The undo reads only what is stored: each trace pair goes
// back to its own DC, the work order is restored by the log's POId.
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

struct SubGrnEntryLine {
    QString code;     // item code as typed
    QString dnQty;    // "Qty D.N"
    QString qty;      // "Qty Recd."
    QString rejQty;   // "Qty Rej.": empty (0) on new lines, the stored value on modified ones
};

// The note as the screen holds it when it saves.
struct SubGrnEntry {
    int suppId = 0;             // 0: no sub-contractor chosen
    QString suppName;           // as shown (the lot's PrepBy)
    int storeId = 0;            // 0: no store chosen
    QDateTime grnDate;          // written for a new note only
    QString dcNo;               // the party's delivery-note number
    QDateTime dcDate;
    bool orderChosen = false;   // the work-order flag
    int poId = 0;               // the chosen work order (its number and date are read from it)
    QString poNo;               // what the order field shows when none is chosen
    QDate poDate;
    qint64 refDcId = 0;         // the reference DC outwards chosen; 0: none
    QString refDcNo;            // as shown when none is chosen
    QDateTime refDcDate;
    QString transport, vehicleNo, transFrom, transTo, remark;
    bool dcSigned = false;
    QList<SubGrnEntryLine> lines;
    // A number typed for the first note of an empty table (0: the next key is taken).
    int typedId = 0;
};

struct SubGrnLine {
    int slNo = 0;
    int itemId = 0;
    QString code, name, unit;
    Quantity dnQty, qty, rejQty;
    QString trace;              // UpdateTrack as stored
};

struct SubGrnRecord {
    int dcId = 0;
    QDateTime grnDate;
    int suppId = 0;
    QString suppName;
    QString dcNo;
    QDateTime dcDate;
    QString poNo;               // trimmed; empty for none
    QDate poDate;
    QString refDcNo;            // trimmed
    QString refDcDate;          // the stored display text
    QString transport, vehicleNo, transFrom, transTo, remark;
    bool dcSigned = false;
    int costCntrId = 0;
    int storeId = 0;
    qint64 tmpStoreAddId = 0;
    QList<SubGrnLine> lines;
    // The reference DC that counts as chosen when the note is modified: the one DC
    // its reference names, when its own lines drew on it; 0 otherwise.
    qint64 chosenRefDcId = 0;
};

// The steps of a save or modify and of a delete, for saveDocument / deleteDocument.
std::unique_ptr<DocumentWrite> makeSubConGrnWrite(QSqlDatabase db, const SubGrnEntry& e);
std::unique_ptr<DocumentWrite> makeSubConGrnDelete(QSqlDatabase db);

class SubConGrns {
public:
    explicit SubConGrns(QSqlDatabase db) : m_db(std::move(db)) {}

    int proposedId();
    QList<int> grnIds(bool* ok = nullptr);
    std::optional<SubGrnRecord> load(int dcId, QString* error = nullptr);

    // The refusal of a change ("Modification" or "Deletion") of the note, empty when
    // it may change; a check that cannot be read refuses. *scnRaised: the first rule
    // refused (the screen also locks its header and editor).
    QString changeRefusal(int dcId, const QString& action, bool* scnRaised = nullptr);
    // Another note of the sub-contractor carries the party DC number (trimmed).
    bool dcNoTaken(int suppId, const QString& dcNo, int exceptDcId, bool* ok = nullptr);

    DocOutcome save(const SubGrnEntry& e, bool adding, int dcId = 0);
    DocOutcome remove(int dcId);

    // The sub-contractor's order of that number and order date (0: none).
    int orderIdOf(int suppId, const QString& poNo, const QDate& poDate);
    // What the sub-contractor still holds of an item on his open DCs outwards (never
    // a cancelled one, which the draw leaves out too): within the chosen order and/or
    // the chosen reference DC when given.
    Quantity qtyLeftWithSupplier(int suppId, int poId, qint64 refDcId, qint64 itemId, bool* ok = nullptr);
    // The chosen order's open quantity of the item (0 once the order is fully received).
    Quantity workOrderBalance(int poId, qint64 itemId, bool* ok = nullptr);

    // The work order and the reference DC the entry chose, as they stand now: refused
    // (field "order" or "reference", naming it) when another workstation deleted,
    // changed or cancelled one since the screen listed it; failed when they cannot
    // be read. The save makes the same check inside its transaction; the screen makes
    // it before its line checks, whose limits are read within those choices.
    DocOutcome chosenSources(const SubGrnEntry& e);

    static QString duplicateDcText();
    // "DC outwards 2 no longer exists: ... Choose the DC again." and "... has been
    // cancelled on another workstation. Choose the DC again."
    static QString refDcGoneText(const QString& dcNo);
    static QString refDcCancelledText(const QString& dcNo);
    static QString excessText(int row, const Quantity& limit);

private:
    QSqlDatabase m_db;
};

} // namespace velto
