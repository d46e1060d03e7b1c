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
//
// It is a store credit note of the shared engine (documents/sourcecreditnote.h),
// whose checks it makes (one store as source and destination, a quantity that is no
// number, ...); the order re-tracking and the postings' texts as typed are its own.
// Its numbers are plain: a deleted highest number is given again.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/sourcecreditnote.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto {

struct ScnLine {
    double slNo = 0;     // the GRN line's SlNo: rows are matched by it
    QString code;
    Quantity accepted;
    Quantity rejected;
    QString remark;
    Quantity toStock;    // in stock units (accepted x UnitConvert unless typed over)
    // The GRN line as the clerk saw it: its item and the quantity received.
    qint64 itemId = 0;
    Quantity received;
};

struct ScnData {
    int grnId = 0;
    QDateTime date;
    qint64 destStoreId = 0;
    qint64 costCentreId = 0;
    QString prepBy;
    QString remark;
    QList<ScnLine> lines;
    qint64 vendorCode = 0;  // the GRN's vendor as the clerk saw it
    // The destination store and cost centre as the screen shows them, for a refusal naming one.
    QString destStoreName, costCentreName;
};

// The note's kind: the GRN's row and lines, its two postings. It is written only by
// the functions below, which add the order re-tracking.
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
