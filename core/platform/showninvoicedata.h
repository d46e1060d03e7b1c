#pragma once
// An invoice as a screen read it to show it: its number, its party, the rows it
// covers and what each of them held (its stamp). Plain values, so that an invoice
// screen can hand the invoice it shows to the popups over it (core/ui/handover.h);
// reading and checking them is documents/showninvoice.h.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velto {

// What one row of an invoice held when it was read: its stored moment, and a digest
// of everything of the invoice the row and its lines carry that the invoice screen
// shows and its Modify writes.
struct InvoiceRowStamp {
    QDateTime moment;   // InvDateT; invalid for a row stored without one
    QByteArray digest;  // empty: never read
    // Whether this stamp, read now, still is the stamp `shown` read earlier.
    bool standsAs(const InvoiceRowStamp& shown) const
    {
        return !digest.isEmpty() && digest == shown.digest && moment == shown.moment;
    }
};

struct ShownInvoice {
    int key = 0;        // the row the screen names the invoice by (one of ids)
    int partyId = 0;
    QString invNo;      // trimmed
    QList<int> ids;     // every row it covers, in key order; empty: no invoice
    // Each row's stamp as read, as ids (an invoice's rows may carry different
    // moments, and rows stored without one are shown and modified too, so they are
    // compared row by row).
    QList<InvoiceRowStamp> stamps;
};

} // namespace velto
