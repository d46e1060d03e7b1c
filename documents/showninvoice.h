#pragma once
// The papers a popup over an invoice screen stores on the invoice's rows (the
// removal details, the export particulars, the export-unit papers) belong to the
// invoice the clerk saw: its number, its party and the rows it covered. Another
// workstation may modify the invoice meanwhile so that it covers other rows, or
// delete it and invoice its challan again under another number. The save names the
// invoice as it was shown, reads it again inside its transaction and refuses on any
// difference; the popup then reads the invoice again as it stands (invoiceNow) and
// the clerk saves again.
#include "core/platform/docsave.h"
#include "documents/billrows.h"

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
};

// The invoice that row `key` of the party carries now, found as invoiceOfRow finds
// it; ids empty when the row is gone, is another party's, or carries no invoice (no
// number, or "Nil"). False (and *error) when the read failed.
bool invoiceNow(QSqlDatabase db, const BillRows& rows, int key, int partyId, ShownInvoice* out,
                QString* error = nullptr);

// Inside the save's transaction: nullopt while the invoice stands as shown (the same
// number of the same party on the same rows); otherwise the outcome that ends the
// save: refused (InvoiceChangedText, or InvoiceNotSavedText when none was shown),
// or failed when the rows could not be read.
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
