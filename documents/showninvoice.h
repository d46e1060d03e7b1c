#pragma once
// An invoice as a screen showed it: its number, its party, the rows it covered and
// what each of them held when it was read (its stamp, core/platform/showninvoicedata.h).
// Another workstation may modify the invoice meanwhile so that it covers other rows
// or other figures, delete it, or delete it and invoice its rows again, under
// another number or under the same one (the number a delete frees is the one
// offered next, and a supplier's bill keeps the supplier's own number), on the same
// day and even at the same total: the stamp tells such an invoice made again from
// the one shown.
//
// The stamp is the row's stored moment and a digest of what of the invoice the row
// and its lines carry that its screen shows and its Modify writes (the columns its
// BillRows names: number, party, moment, charges, taxes, total, terms and remark,
// a sub-contractor's bill's received moment, and each line's item, quantity, rate
// and discount). The supplier's and the sub-contractor's bills keep the day only,
// so the moment alone cannot tell a bill entered again that day; a bill made again
// at the very total shown with other line rates (a supplier's corrected bill)
// differs in its lines, and writing the clerk's figures over it would lose the
// correction and misstate the item costs. What other screens write on the rows is
// left out (the balance a payment lowers, the debit and credit notes, the popups'
// papers): a payment refuses the Modify as money moved, and papers stored from a
// popup do not make the invoice another one. An invoice that a challan's Modify
// made zero elsewhere is another one too: the clerk shows it again and prices it.
//
// The invoice screens' Modify and Delete read the rows again inside their
// transaction and refuse on any difference, or when another row carries the
// invoice now (refuseUnlessAsShown), so that nothing is written over, or removed
// from, an invoice the clerk never saw.
//
// The papers a popup over an invoice screen stores on the invoice's rows (the
// removal details, the export particulars, the export-unit papers) belong to the
// invoice the clerk saw too. The popup takes the invoice as the screen behind it
// read it (never reading it again itself); its save reads the rows again inside its
// transaction and refuses on any difference, and the popup then stores nothing
// more: the clerk opens it again from a screen that shows the invoice as it stands.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/showninvoicedata.h"
#include "documents/billrows.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// The invoice the rows `ids` carry as read now: the number and party of row `key`
// (one of ids) and every row's stamp. False (and *error) when the read failed or a
// row is gone. A screen reads it before it reads what it shows of the invoice: one
// changed between the two reads is then refused as changed, never taken as shown.
bool readShownInvoice(QSqlDatabase db, const BillRows& rows, int key, const QList<int>& ids, ShownInvoice* out,
                      QString* error = nullptr);
// The stamps of the rows of an invoice whose number, party and rows are known
// (shown->ids), as read now: into shown->stamps.
bool readInvoiceStamps(QSqlDatabase db, const BillRows& rows, ShownInvoice* shown, QString* error = nullptr);

// Inside a Modify's or a Delete's transaction: nullopt while every row of the
// invoice shown still carries it as it was read (its number, its party and its
// stamp) and no other row of the party carries its number in the same financial
// year (another workstation's Modify added a document to it); otherwise `refusal`
// (ChangedElsewhereModifyText or ...DeleteText), or a failure when the rows could
// not be read. Nothing shown (no rows) refuses too. A number of blanks is no
// invoice number: each such row stands alone.
std::optional<DocOutcome> refuseUnlessAsShown(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown,
                                              const QString& refusal);

extern const QString ChangedElsewhereModifyText;
extern const QString ChangedElsewhereDeleteText;

// Inside the save of a popup's papers: nullopt while the invoice stands as shown
// (refuseUnlessAsShown); otherwise the outcome that ends the save: refused with
// ChangedElsewhereModifyText (field "invoice"), or InvoiceNotSavedYetText when none
// was shown, or failed when the rows could not be read.
std::optional<DocOutcome> invoiceChangedMeanwhile(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown);

extern const QString InvoiceNotSavedYetText;

// Whether a save was refused because the invoice changed meanwhile: the popup stores
// nothing more.
bool invoiceChanged(const DocOutcome& o);

} // namespace velto
