#pragma once
// An invoice as a screen showed it: its number, its party, the rows it covered and
// the invoice moment (InvDateT) each of them carried when it was read. Another
// workstation may modify the invoice meanwhile so that it covers other rows, delete
// it, or delete it and invoice its rows again, under another number or under the
// same one (the number a delete frees is the one offered next, and a supplier's
// bill keeps the supplier's own number): the moment tells such an invoice made
// again from the one shown.
//
// The invoice screens' Modify and Delete read the rows again inside their
// transaction and refuse on any difference (refuseUnlessAsShown), so that nothing
// is written over, or removed from, an invoice the clerk never saw.
//
// The papers a popup over an invoice screen stores on the invoice's rows (the
// removal details, the export particulars, the export-unit papers) belong to the
// invoice the clerk saw too. The save names the invoice as it was shown, reads it
// again inside its transaction and refuses on any difference; the popup then reads
// the invoice again as it stands (invoiceNow) and the clerk saves again.
#include "core/platform/docsave.h"
#include "documents/billrows.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

struct ShownInvoice {
    int key = 0;        // the row the screen names the invoice by (one of ids)
    int partyId = 0;
    QString invNo;      // trimmed
    QList<int> ids;     // every row it covers, in key order; empty: no invoice
    // Each row's InvDateT as read, as ids: invalid for a row stored without one
    // (such invoices are shown and modified too, and an invoice's rows may carry
    // different moments, so they are compared row by row).
    QList<QDateTime> moments;
};

// The invoice the rows `ids` carry as read now: the number and party of row `key`
// (one of ids) and every row's moment. False (and *error) when the read failed or
// a row is gone.
bool readShownInvoice(QSqlDatabase db, const BillRows& rows, int key, const QList<int>& ids, ShownInvoice* out,
                      QString* error = nullptr);
// The moments of the rows of an invoice named by number and party as a screen shows
// it (a popup takes them from the invoice screen behind): into shown->moments.
bool readInvoiceMoments(QSqlDatabase db, const BillRows& rows, ShownInvoice* shown, QString* error = nullptr);

// Inside a Modify's or a Delete's transaction: nullopt while every row of the
// invoice shown still carries it as it was read (its number, its party and its
// moment); otherwise `refusal` (ChangedElsewhereModifyText or ...DeleteText), or a
// failure when the rows could not be read. Nothing shown (no rows) refuses too.
std::optional<DocOutcome> refuseUnlessAsShown(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown,
                                              const QString& refusal);

extern const QString ChangedElsewhereModifyText;
extern const QString ChangedElsewhereDeleteText;

// The invoice that row `key` of the party carries now, found as invoiceOfRow finds
// it; ids empty when the row is gone, is another party's, or carries no invoice (no
// number, or "Nil"). False (and *error) when the read failed.
bool invoiceNow(QSqlDatabase db, const BillRows& rows, int key, int partyId, ShownInvoice* out,
                QString* error = nullptr);

// Inside the save's transaction: nullopt while the invoice stands as shown (the same
// number of the same party on the same rows, each with the moment read); otherwise
// the outcome that ends the save: refused (InvoiceChangedText, or
// InvoiceNotSavedYetText when none was shown), or failed when the rows could not be
// read.
std::optional<DocOutcome> invoiceChangedMeanwhile(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown);

extern const QString InvoiceChangedText;
extern const QString InvoiceNotSavedYetText;

// Whether a save was refused because the invoice changed meanwhile: the popup reads
// it again.
bool invoiceChanged(const DocOutcome& o);

// The popup read the invoice again (invoiceNow) after such a refusal. Nothing more is
// stored from it on an invoice that is no longer saved, or that is saved under another
// number than shownNo, the one the invoice screen behind shows (the invoice deleted and
// its challan invoiced again, or renumbered): the clerk never saw that invoice. The
// refusal to tell then, naming what the popup stores ("removal details") and how
// ("stored", "store"); empty when the papers may be stored on the invoice as it stands.
QString invoiceNotAsShownText(const ShownInvoice& now, const QString& shownNo, const QString& papers,
                              const QString& stored, const QString& store);

} // namespace velto
