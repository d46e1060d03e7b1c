#pragma once
// An invoice over delivery documents (the sales challans, the labour DCs outwards)
// bills each line's quantity as its document holds it, net of the rejected and
// reworked quantities when the document bills as per rejections. The screen shows
// those quantities when the documents are chosen, and another workstation may
// modify a document, record rejections on it or add a line to it before the
// invoice is saved. So the save reads the lines again inside its transaction, works
// its total out from what it reads there, and refuses a document whose billable
// lines are no longer those the screen showed: the invoice would bill quantities
// the documents do not hold, or leave a line of an invoiced document unbilled.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/billrows.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

namespace velto {

// The lines of a kind of delivery document: the document rows (with DcNo and
// InvAsPerRej) and the line table keyed by the document's key and SlNo, with Qty,
// RejQty, RewQty and DcRowRem ("NV" lines bill nothing).
struct DeliveredLines {
    BillRows rows;
    const char* lineTable;
};
inline constexpr DeliveredLines SalesChallanLines{SalesChallanRows, "DcInvSub"};
inline constexpr DeliveredLines LabourDcLines{LabourDcRows, "DcOutgoingSubInv"};

// One billed line as the screen showed it.
struct ShownBilledLine {
    int docId = 0;
    double slNo = 0;
    Quantity qty;
};

// The quantities the lines bill now, in the order given; or the outcome that ends
// the save: a line gone from its document refuses with "<< Record Error >>", a line
// whose billed quantity changed (or that bills nothing now) refuses with its index,
// and a document with a billable line not shown refuses, both as changed meanwhile
// naming the document's number; a read that fails, failed.
struct BilledNow {
    std::optional<DocOutcome> refusal;
    QList<Quantity> qty;
};
BilledNow billedQuantitiesNow(const QSqlDatabase& db, const DeliveredLines& kind, const QList<ShownBilledLine>& shown);

// Whether a save was refused because the documents' lines are no longer those shown
// (the refusals above): the screen then shows the chosen documents' lines again as
// they stand, so that the user checks them and saves again.
bool billedLinesChanged(const DocOutcome& o);

} // namespace velto
