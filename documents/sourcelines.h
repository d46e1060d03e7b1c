#pragma once
// A document that shows the lines of other documents and stores figures on them by
// line number (an invoice's rates, a store credit note's accepted quantities, the
// rejections of a challan) names each such line by what the clerk saw on it: its
// document and that document's party, its line number, its item and, where the
// clerk saw one, its quantity. Another workstation may modify the source before the
// save: give it another party, give a line number another item, rewrite its lines in
// another order, change a quantity, add a line or drop one. The save reads the
// source lines again inside its transaction and compares all of that, so figures
// typed for one item never land on another's line; on any difference it refuses,
// and the screen shows the source lines again as they stand (sourceLinesChanged).
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/billrows.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariant>
#include <optional>

class QSqlQuery;

namespace velto {

// A kind of source document. Every name is fixed in code, never taken from input.
struct SourceLines {
    BillRows rows;              // the documents: their table, key and party column
    const char* lineTable;      // their lines, keyed by the document's key and SlNo, with ItemId
    const char* number;         // the document's number column, to name it in messages
    // The quantity compared and returned: the columns read (s is the line, d the
    // document) and what they make. nullptr: the line's Qty.
    const char* quantityColumns = nullptr;
    Quantity (*quantity)(const QSqlQuery& q, int first) = nullptr;
    // The lines a document shows all of (billable, accepted): a condition on s. A
    // shown line outside it, or one inside it not shown, is a change.
    // nullptr: the document's lines are not all shown, and none is counted.
    const char* covered = nullptr;
    // The refusals, %1 the document's number: a quantity that differs (or a line that
    // bills or accepts nothing now), any other difference (the party, a line's item,
    // a line gone or added), and the document gone altogether (%1 then the number
    // the screen showed: the row that held the number is gone with it).
    const char* quantityChanged;
    const char* linesChanged;
    const char* deleted;
    // Lines a screen may show besides the covered ones (a search that lists a note's
    // lines without value too): a condition on s. nullptr: none.
    const char* alsoShown = nullptr;
};

// One source line as the screen showed it.
struct ShownSourceLine {
    int docId = 0;
    double slNo = 0;
    qint64 itemId = 0;
    std::optional<Quantity> qty;  // compared when the clerk saw one
    QString number;               // its document's number as shown: names a document deleted meanwhile
};

// The quantity of each shown line as it stands now, in the order given; or the
// outcome that ends the save: the kind's refusal (with the index of the first line
// that differs, where one does) or a failed read.
struct SourceLinesNow {
    std::optional<DocOutcome> refusal;
    QList<Quantity> qty;
};
// Every shown document must belong to `party` (the id in the document's party
// column: the customer, vendor, sub-contractor or work order shown).
SourceLinesNow sourceLinesNow(const QSqlDatabase& db, const SourceLines& kind, qint64 party,
                              const QList<ShownSourceLine>& shown);
// The same with the party as read from the party column: a number is an id, a text
// (a return note's work-order reference) is compared trimmed.
SourceLinesNow sourceLinesNow(const QSqlDatabase& db, const SourceLines& kind, const QVariant& party,
                              const QList<ShownSourceLine>& shown);

// Whether a save was refused because the source lines are no longer those shown:
// the screen then shows them again as they stand, for the clerk to check and save.
bool sourceLinesChanged(const DocOutcome& o);

// The sales challans and the labour DCs outwards as invoices bill them: each line's
// quantity as its document holds it, net of the rejected and reworked quantities
// when the document bills as per rejections; "NV" lines bill nothing.
extern const SourceLines SalesChallanLines;
extern const SourceLines LabourDcLines;

} // namespace velto
