#pragma once
// The one note an invoice may carry: a debit note on a sales or labour invoice, a
// credit note on a supplier's or a sub-contractor's invoice. The note lives on every
// row of the invoice (amount, TDS, total, remark) and lowers the rows' Balance by
// its total; saving it again replaces it, the balance worked out afresh from the
// balance the invoice had before any note (Balance + the stored note total).
//
// The invoice is the one handed over by its row's key: its number, party and year
// come from that row, and its rows are found as the invoice screens find them.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "core/platform/showninvoicedata.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto::accounts {

// The areas by their caller: "MFG", "LAB", "PURCH", "SC".
enum class NoteArea { Mfg, Lab, Purch, SubCon };
std::optional<NoteArea> noteAreaFromText(const QString& callerArea);
bool isDebitNote(NoteArea area);
// TDS is kept on labour and sub-contract invoices alone.
bool noteTakesTds(NoteArea area);
// The UserRights column of the area and the screen name the lock registers.
QString noteRightsColumn(NoteArea area);
QString noteScreenName(NoteArea area);
// The help page F1 opens.
QString noteHelpPage(NoteArea area);

struct InvoiceNote {
    NoteArea area = NoteArea::Mfg;
    int rowKey = 0;            // the row handed over
    QString invNo;
    int partyKey = 0;
    QString partyName;
    QList<int> rowIds;         // every row of the invoice, in key order
    Decimal value;             // TotVal: the invoice's value
    Decimal amount;            // Debit / Credit
    Decimal tds;
    Decimal total;             // DebitAmt / CreditAmt
    QString remark;            // trimmed
    Decimal balance;           // Balance of the row handed over
    // The invoice's rows as read (their stamps, documents/showninvoice.h): an invoice
    // deleted and made again on the same rows, under its number and at its value,
    // is another invoice than the one the note was typed for.
    ShownInvoice shown;
    // The balance before any note: what the note may take at most.
    Decimal limit() const { return total + balance; }
    // A note is there once it has an amount or a remark.
    bool hasNote() const { return !amount.isZero() || !remark.isEmpty(); }
};

// Reads the note of the invoice the row belongs to, and the stamps of the invoice's
// rows before what is shown of it. Refused (with the reason) when the row is gone or
// carries no invoice ("Nil" or empty); failed when a read failed.
DocOutcome readInvoiceNote(const QSqlDatabase& db, NoteArea area, int rowKey, InvoiceNote* note);

extern const QString NoteLimitText;  // "The (Amount + TDS) should not exceed Rs. "
// The note stored now is not the one `loaded` holds: another workstation saved its own.
extern const QString NoteChangedText;
// The invoice is no longer the one `loaded` holds: the row handed over carries another
// invoice or none, or the invoice covers other rows or has another value.
extern const QString NoteInvoiceChangedText;

// Writes the note on every row of the invoice in one transaction: amount and TDS to
// paise (TDS 0 where the area keeps none), the total as their sum, the remark (" "
// when empty), and each row's Balance = its own stored total + its own Balance - the
// new total. The invoice is read again as readInvoiceNote reads it: one that is no
// longer `loaded`'s (another invoice or none on the row handed over, other rows, another
// value, or rows that no longer carry it as their stamps were read: it was changed,
// or deleted and made again, elsewhere) is refused with NoteInvoiceChangedText
// (field "invoice"), so the note never lands on some of its rows only or on another
// invoice. A receipt posted meanwhile
// lowers only Balance and is kept. The limit is checked again from the stored rows:
// a note that would take a Balance below 0 is refused with NoteLimitText and the
// stored limit. A note changed since `loaded` was read is refused with
// NoteChangedText (field "stale").
DocOutcome saveInvoiceNote(QSqlDatabase db, const InvoiceNote& loaded, const Decimal& amount, const Decimal& tds,
                           const QString& remark, Decimal* storedLimit = nullptr);

} // namespace velto::accounts
