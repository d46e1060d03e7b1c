#pragma once
// The sub-contract work order that a document's screen chose from its list (a DC
// outwards, a goods received note), read again inside the document's save: another
// workstation may have deleted it, given it another number or sub-contractor, or
// cancelled it (F10), since the screen listed it. The save then refuses and the clerk
// chooses the order again.
#include "core/platform/docsave.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace velto {

struct ChosenWorkOrder {
    int poId = 0;
    QString poNo;        // as stored, trimmed
    QDate poDate;
    bool open = false;   // a standing order, never drawn
};

// The order of id poId as it stands: still the sub-contractor's, of the number
// shown (trimmed, in any case; none shown: any), and not cancelled. Refused (field
// "order") with orders::orderGoneText when it is not the one shown, with
// orders::orderCancelledText when it carries the cancel mark (a cancelled order is
// offered to no document); failed when it cannot be read. Run inside the save's
// transaction. The document stores the order's own number and date as read here,
// whatever its date box says.
DocOutcome readChosenWorkOrder(const QSqlDatabase& db, int poId, int suppId, const QString& poNo, ChosenWorkOrder* order);

} // namespace velto
