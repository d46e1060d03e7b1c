#pragma once
// Rejections and rework recorded on a delivered document: per line the quantity the
// party rejected and the quantity it returned for rework, with remarks, and whether
// the invoice bills the lines net of them. Serves the sales challan (DcInv /
// DcInvSub) and the labour DC outwards (DcOutgoingInv / DcOutgoingSubInv).
//
// On a challan whose customer order asks for it (ReTrkRej, not an open order) the
// save gives the challan's whole draw back to the order and draws only the accepted
// quantities again, so saving the same figures twice leaves the order as once.
// The undo, the new draw and the written columns are one transaction.
#include "core/platform/decimal.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::sales {

enum class RejectionArea { Mfg, Lab };

struct RejectionLine {
    int slNo = 0;
    qint64 itemId = 0;
    QString itemCode;
    Quantity qty;
    Quantity rej, rew;
    QString remark;
};

// How the "reduce the invoice" box shows: before invoicing it may be changed; once
// invoiced it stays as it was (ticked and locked, or hidden when not ticked).
enum class InvoiceBox { Enabled, LockedTicked, Hidden };
InvoiceBox invoiceBoxState(bool invAsPerRej, bool invoiced);

struct RejectionDoc {
    bool ok = false;
    qint64 custId = 0;
    QString custName, dcNo, remarks;
    bool invAsPerRej = false;
    bool invoiced = false;  // an invoice number is set ("Nil" counts)
    QString invNo;          // the real invoice's number; empty when none or "Nil"
    QList<RejectionLine> lines;
    bool hasRejections() const;
    // Billed net of these rejections by a saved invoice: its quantities are frozen.
    bool frozenByInvoice() const { return invAsPerRej && !invNo.isEmpty(); }
    InvoiceBox box() const { return invoiceBoxState(invAsPerRej, invoiced); }
};

RejectionDoc loadRejections(const QSqlDatabase& db, RejectionArea area, qint64 docId);

// The first line (1-based) whose rejected plus rework quantity exceeds its quantity
// (or holds a negative figure); 0 when every line is within.
int firstLineOverQty(const QList<RejectionLine>& lines);
// " At Row r  :  Rejected Qty + Rework Qty should not be  greater than q"
QString overQtyText(int row, const QString& qtyText);

// The refusal to change the rejected or rework quantities of a document that invoice
// invNo bills net of them: the invoice is modified or deleted first.
QString invoicedRejectionsText(const QString& invNo);
// Whether the lines' rejected or rework quantities differ from the stored ones
// (matched by SlNo; a line not given counts as 0).
bool rejectionQtyChanged(const QList<RejectionLine>& stored, const QList<RejectionLine>& given);

struct RejectionSaveResult {
    bool ok = false;
    int badRow = 0;    // set when a line's figures exceed its quantity
    QString refusal;   // a refusal to tell the user (the document's invoice freezes them)
    // The refusal says the document's customer or lines are no longer those shown:
    // the screen shows them again as they stand.
    bool sourceChanged = false;
    QString error;
};

// Writes the lines' figures (matched by SlNo), the remarks and, while the document is
// not invoiced, the invoice flag; re-tracks the challan's order when it asks for it.
// Once an invoice bills the document net of its rejections, changed quantities are
// refused (remarks may still change), checked again inside the transaction.
// The lines are every line of the document as the clerk saw it (SlNo, item and
// quantity) and custId its customer as shown: when another workstation changed any
// of them meanwhile the save refuses (sourceChanged) and writes nothing.
RejectionSaveResult saveRejections(QSqlDatabase db, RejectionArea area, qint64 docId, qint64 custId,
                                   const QList<RejectionLine>& lines, const QString& remarks, bool invAsPerRej);

} // namespace velto::sales
