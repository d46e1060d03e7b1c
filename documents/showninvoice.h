#pragma once
// An invoice as a screen showed it: its number, its party, the rows it covered and
// what each of them held when it was read (its stamp). Another workstation may
// modify the invoice meanwhile so that it covers other rows or other figures, delete
// it, or delete it and invoice its rows again, under another number or under the
// same one (the number a delete frees is the one offered next, and a supplier's
// bill keeps the supplier's own number): the stamp tells such an invoice made again
// from the one shown.
//
// The invoice screens' Modify and Delete read the rows again inside their
// transaction and refuse on any difference, or when another row carries the
// invoice now (refuseUnlessAsShown), so that nothing is written over, or removed
// from, an invoice the clerk never saw.
//
// The papers a popup over an invoice screen stores on the invoice's rows (the
// removal details, the export particulars, the export-unit papers) belong to the
// invoice the clerk saw too. The save names the invoice as it was shown, reads it
// again inside its transaction and refuses on any difference; the popup then reads
// the invoice again as it stands (invoiceNow) and the clerk saves again.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/billrows.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

// What one row of an invoice held when it was read. The moment alone cannot tell a
// bill deleted and entered again on the same day from the one shown (the supplier's
// and the sub-contractor's bills keep the day only), so the stored total goes with
// it. Payments and receipts change the balance, never the total. A change of its
// challans makes an invoice zero, to be priced again on its screen
// (documents/invoicedlines.h): it is still the invoice shown, and as the invoice
// screens save no zero total, a zero total is never one made again. An invoice made
// again with the very total shown stays indistinguishable; writing the clerk's
// figures over it loses no money.
struct InvoiceRowStamp {
    QDateTime moment;  // InvDateT; invalid for a row stored without one
    Decimal total;     // TotVal
    // Whether this stamp, read now, still is the stamp `shown` read earlier.
    bool standsAs(const InvoiceRowStamp& shown) const;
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

// The invoice the rows `ids` carry as read now: the number and party of row `key`
// (one of ids) and every row's stamp. False (and *error) when the read failed or a
// row is gone.
bool readShownInvoice(QSqlDatabase db, const BillRows& rows, int key, const QList<int>& ids, ShownInvoice* out,
                      QString* error = nullptr);
// The stamps of the rows of an invoice named by number and party as a screen shows
// it (a popup takes them from the invoice screen behind): into shown->stamps.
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

// The invoice that row `key` of the party carries now, found as invoiceOfRow finds
// it; ids empty when the row is gone, is another party's, or carries no invoice (no
// number, or "Nil"). False (and *error) when the read failed.
bool invoiceNow(QSqlDatabase db, const BillRows& rows, int key, int partyId, ShownInvoice* out,
                QString* error = nullptr);

// Inside the save's transaction: nullopt while the invoice stands as shown (the same
// number of the same party on the same rows, each with the stamp read); otherwise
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
