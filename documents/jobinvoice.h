#pragma once
// What the two job-work invoices (the labour invoice over DCs outwards and the
// sub-contractor's invoice over goods received notes) share in reading and writing.
// Neither has a table of its own: the header is written on every covered note row
// (BillRows) and each line's rate and discount on the note's line row, so the steps
// here take the line table's name; each side keeps the rules that differ.
#include "core/platform/decimal.h"
#include "core/platform/docsave.h"
#include "documents/billrows.h"
#include "documents/jobinvoicecalc.h"
#include "documents/showninvoice.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <optional>

namespace velto {

class Tx;

class Sql;

// One line of a Save or Modify: the note line it bills, named by what the clerk saw on
// it, and its typed rate. The save reads the line again inside its transaction and
// refuses when it no longer holds that item and quantity.
struct JobInvoiceEntryLine {
    int dcId = 0;
    int slNo = 0;
    qint64 itemId = 0;       // as shown
    Quantity qty;            // as shown
    QString rate, discount;
    QString dcNo;            // the note's number as shown
};

// The notes of the lines, each once, in the order of their first line.
QList<int> jobInvoiceNoteIds(const QList<JobInvoiceEntryLine>& lines);

// The computation's input from the typed lines and charges; the cesses are levied on
// the service tax, so they count only with one. The P&F goes in as a percent.
JobInvoiceInput jobInvoiceInput(const QList<JobInvoiceEntryLine>& lines, const QString& packForward, const QString& vat,
                                const QString& serviceTax, const QString& cess, const QString& higherCess,
                                const QString& otherCharges, bool roundOff);

// A stored number as the screen shows it; empty for a null.
QString jobInvoiceNumberText(const QVariant& v);
// A remark kept on one line, and a stored blank for an empty text.
QString jobInvoiceOneLine(const QString& text);
QString jobInvoiceBlank(const QString& text);

// The charges, terms, remark and total every job-work invoice writes on its notes;
// the balance starts at the total.
QList<BillColumn> jobInvoiceChargeColumns(const JobInvoiceInput& in, const Money& total, const QString& payTerm,
                                          const QString& remark);

// The columns a header reads after its own: the charges, terms, remark and total.
QString jobInvoiceHeaderColumns();
// Those columns of r, from column `from` on; the charges only of an invoiced note
// (v.invoiced set), an uninvoiced one takes the defaults below.
template <class Header>
void readJobInvoiceHeader(Header& v, const QSqlQuery& r, int from);

// The charges a new invoice takes from the party's latest invoiced note: P&F, VAT,
// service tax and cess (the higher cess is typed afresh). Unset fields when the party
// has none; nullopt with *error set when it cannot be read.
struct JobInvoiceDefaults {
    QString packForward, vat, serviceTax, cess;
};
std::optional<JobInvoiceDefaults> latestInvoiceCharges(const QSqlDatabase& db, const BillRows& rows, int partyId,
                                                       QString* error);
template <class Header>
void takeDefaults(Header& h, const JobInvoiceDefaults& d)
{
    h.packForward = d.packForward;
    h.vat = d.vat;
    h.serviceTax = d.serviceTax;
    h.cess = d.cess;
}

// The first row of the statement whose rate (column 0) is above 0: the rate and the
// discount (column 1 when withDiscount, "0" when empty or not asked).
struct JobInvoiceRate {
    QString rate, discount;
};
std::optional<JobInvoiceRate> firstPositiveRate(Sql& q, const QString& sql, const QVariantList& params, bool withDiscount);

// Each line's typed rate above 0 and its discount from 0 to 100 percent (more would
// bill a line below nothing). The refusal of the first line that breaks them, with its
// index and field; nullopt when all keep them.
std::optional<DocOutcome> refuseTypedLines(const QList<JobInvoiceEntryLine>& lines);

// The notes of a Save or Modify checked again inside its transaction: a saved
// invoice is still stored as shown (refuseUnlessAsShown; the lines chose no other
// notes: `notes` names them in that refusal, "DCs" or "notes"), no money was
// received on them, and each is still free to invoice. The refusal (or failure)
// that ends the write; nullopt when it may go on.
struct JobInvoiceNotesCheck {
    BillRows rows;
    QString notes;  // their name in a refusal ("DCs", "notes")
    QString cashFlowMessage;
    // A note invoiced or removed meanwhile, %1 its number as its lines showed it (a
    // note deleted meanwhile has no row left to read it from).
    QString takenMessage;
};
std::optional<DocOutcome> checkInvoiceNotes(const QSqlDatabase& db, const JobInvoiceNotesCheck& c,
                                            const QList<JobInvoiceEntryLine>& lines, const ShownInvoice& own);

// Writes each line's rate and discount on its row of lineTable; a line gone from its
// note refuses with its index, so the caller's transaction is rolled back.
std::optional<DocOutcome> writeLineRates(const QSqlDatabase& db, const char* lineTable,
                                         const QList<JobInvoiceEntryLine>& lines);
// The last steps of a save, inside its transaction: the invoice's own columns (cols)
// and the charges, terms, remark and total written on its notes, each line's rate
// and discount on its line, then the commit. The outcome is keyed by the first note.
struct JobInvoiceWrite {
    BillRows rows;
    const char* lineTable = nullptr;
    QList<int> ids;           // the notes the invoice covers
    QList<BillColumn> cols;
    JobInvoiceInput input;    // the typed charges
    Money total;
    QString payTerm;
    QString remark;
    QList<JobInvoiceEntryLine> lines;
};
DocOutcome writeJobInvoice(const QSqlDatabase& db, Tx& tx, const JobInvoiceWrite& w);

// A Delete in one transaction of the invoice shown: its notes read again inside it
// must carry it as it was read, and no other note may carry it (refuseUnlessAsShown:
// else it was changed, deleted or made again elsewhere), money moved on them
// refuses, then the side's own check (may be empty), then the cleared columns are
// written on the notes and their lines' rates cleared.
struct JobInvoiceRemoval {
    BillRows rows;
    const char* lineTable = nullptr;
    QString cashFlowMessage;
    std::function<std::optional<DocOutcome>(const QList<int>& ids)> refuses;
    QList<BillColumn> cleared;
};
DocOutcome removeJobInvoice(const QSqlDatabase& db, const ShownInvoice& shown, const JobInvoiceRemoval& r);

// A deleted invoice leaves its notes' lines without rates.
bool clearLineRates(const QSqlDatabase& db, const char* lineTable, const QList<int>& dcIds, QString* error);

// The browse lists hold a row per covered note, the rows of one invoice (its number
// and party) together: the browse moves over them as one invoice.
template <class Row, int Row::*Party>
bool sameJobInvoice(const Row& a, const Row& b)
{
    return a.invNo == b.invNo && a.*Party == b.*Party;
}

template <class Header>
void readJobInvoiceHeader(Header& v, const QSqlQuery& r, int from)
{
    if (v.invoiced) {
        v.packForward = jobInvoiceNumberText(r.value(from));
        v.vat = jobInvoiceNumberText(r.value(from + 1));
        v.serviceTax = jobInvoiceNumberText(r.value(from + 2));
        v.cess = jobInvoiceNumberText(r.value(from + 3));
        v.higherCess = jobInvoiceNumberText(r.value(from + 4));
        v.otherCharges = jobInvoiceNumberText(r.value(from + 5));
    }
    v.payTerm = r.value(from + 6).toString().trimmed();
    v.remark = r.value(from + 7).toString().trimmed();
    v.total = jobInvoiceNumberText(r.value(from + 8));
}

} // namespace velto
