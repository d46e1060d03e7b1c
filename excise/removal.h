#pragma once
// The removal details of an invoice for its excise print: when the invoice was
// made out, when the goods left the factory (both as typed) and the description of
// the excisable goods. They belong to the invoice, so they are written on every
// challan row it covers, and read back from the row the invoice screen shows it by.
#include "core/platform/docsave.h"
#include "documents/showninvoice.h"
#include "excise/exciseinvoice.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace velto::excise {

// A typed removal date and time: "dd/mm/yyyy hh:mm[:ss] AM/PM" or the same in the
// 24-hour form, read in the C locale; a date or time that does not exist (31/02)
// gives nothing.
std::optional<QDateTime> parseRemovalDateTime(const QString& text);
// The first form, as the popup proposes it: "12/05/2008 10:15:00 AM".
QString removalDateTimeText(const QDateTime& dt);

// The copies of one print, in the order they print, with their captions.
enum class ExciseCopy { Combined = 0, Original, Duplicate, Triplicate, Extra };
constexpr int ExciseCopyCount = 5;
QString copyCaption(ExciseCopy copy);
// The copies ticked by default: the codes of InvoicePrintHeader before its last "|".
QList<ExciseCopy> defaultCopies(const QString& invoicePrintHeader);

struct RemovalDetails {
    bool ok = false;      // the row was read
    QString error;        // why not: a failed read, or the row is gone
    bool stored = false;  // the row has an invoice removal date
    QString invoiceRemoval, goodsRemoval, tariffClass;
};
RemovalDetails loadRemoval(QSqlDatabase db, ExciseSource source, int rowId);

// The distinct descriptions already used on the source's rows, ascending. False
// with *error when the read fails.
bool tariffClasses(QSqlDatabase db, ExciseSource source, QStringList* out, QString* error);

// The refusal of a print for an invoice not saved (its row has no number); also
// when the row is gone. Empty when it may print. A failed read refuses too.
QString unsavedInvoiceRefusal(QSqlDatabase db, ExciseSource source, int rowId);
extern const QString InvoiceNotSavedText;

struct RemovalEntry {
    QString invoiceRemoval, goodsRemoval, tariffClass;
};

// The rows an invoice of the source is written on.
const BillRows& removalRows(ExciseSource source);

// Writes the details (trimmed, a blank description as " ") on every row of the
// invoice in one transaction. Inside it the invoice must still be the one shown
// (invoiceChangedMeanwhile: its number, party, rows and their stamps as the invoice
// screen read them); with onceOnly (a user who may store but not modify), the shown
// row (invoice.key) must have no details yet.
DocOutcome storeRemoval(QSqlDatabase db, ExciseSource source, const ShownInvoice& invoice, const RemovalEntry& entry,
                        bool onceOnly);

} // namespace velto::excise
