#pragma once
// The purchase store credit note: it accepts the goods of one goods received note
// into a store. It has no table of its own: its header is written on the GRN's
// Purchase row (SCNPurchId is its number) and its quantities on the GRN's lines.
//
// A save issues accepted plus rejected (issue kind 10) from the GRN's own
// provisional lots, books the quantity to stock (receipt kind 10) into the
// destination store at the item master's rate, and, when the GRN's order re-tracks
// rejections and a line is or was rejected, gives back the GRN's order draw and
// draws the order again with the accepted quantities, so rejected goods stay open
// on the order. Modify undoes the issue and the receipt exactly and posts them
// again under new ids; Delete undoes them, draws the order again with the received
// quantities when rejections had been re-tracked, and returns the GRN to having no
// note. Every save, modify and delete is one transaction.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/sourcecreditnote.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace velto {

namespace stock {
class StockLedger;
}

struct ScnLine {
    double slNo = 0;     // the GRN line's SlNo: rows are matched by it
    QString code;
    Quantity accepted;
    Quantity rejected;
    QString remark;
    Quantity toStock;    // in stock units (accepted x UnitConvert unless typed over)
};

struct ScnData {
    int grnId = 0;
    QDateTime date;
    qint64 destStoreId = 0;
    qint64 costCentreId = 0;
    QString prepBy;
    QString remark;
    QList<ScnLine> lines;
};

// Where the note stands (the GRN's row and lines, its two postings), for what the
// shared store credit note screen reads of it: its lines, its change checks and what
// its issue drew. It is numbered and written only by the functions below: the order
// re-tracking is the purchase note's own.
const SourceCreditNoteKind& purchaseCreditNote();

// The number New proposes: the largest SCNPurchId plus one (1 for none).
int proposedScnNo(const QSqlDatabase& db);
// The GRN of a note; 0 when none.
int grnOfScn(const QSqlDatabase& db, int scnNo);
// The refusal of a change ("Modification", "Deletion", "Modification / Deletion "),
// empty when the note may change. A check that cannot run refuses.
QString scnChangeRefusal(const QSqlDatabase& db, int scnNo, const QString& action);
// The refusal of a GRN that cannot take a new note (has one, is invoiced, is gone).
QString grnNotCreditableText(int grnId);

// Writes a new note (adding: its number taken inside the transaction) or a modified
// one; the outcome's key is the note's number.
DocOutcome saveScn(QSqlDatabase db, const ScnData& data, bool adding, int scnNo);
DocOutcome deleteScn(QSqlDatabase db, int scnNo);

} // namespace velto
