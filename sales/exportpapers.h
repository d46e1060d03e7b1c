#pragma once
// The shipping particulars of an export invoice. The invoice has no table of its
// own: the particulars are written on every challan row it covers, found by those
// rows' ids (an invoice number alone may name another year's or book's invoice).
// Text columns keep the trimmed text and one trailing blank, so an empty one is
// stored as " "; readers trim.
#include "core/platform/docsave.h"
#include "documents/showninvoice.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velto::sales {

// The eight text particulars, in the order the dialog walks them.
enum class ExportField { Origin, Dest, PreCarry, PreCarryReceipt, FlightNo, Load, Discharge, FinalDest };
inline constexpr int ExportFieldCount = 8;
// The DcInv column of a field (fixed in code).
const char* exportColumn(ExportField f);

struct ExportParticulars {
    QString text[ExportFieldCount];  // by ExportField
    QString gross, nett;             // typed weights in kilograms; blank is 0
    QString pkgDet;

    QString& operator[](ExportField f) { return text[int(f)]; }
    const QString& operator[](ExportField f) const { return text[int(f)]; }
};

// What the dialog shows for the invoice, read from its first challan row.
struct ExportShown {
    bool ok = false;     // false: the read failed (error) or no row was found
    QString error;
    QString invNoDt;     // "INVNO   DD-MM-YYYY"
    ExportParticulars p; // trimmed; the origin "India" while none is stored
    bool stored = false; // particulars saved before: the button reads "&Modify"
};
ExportShown loadExportParticulars(QSqlDatabase db, const QList<int>& rowIds);

// The distinct non-blank values of a field's column anywhere in DcInv, trimmed and
// sorted; empty when the read fails.
QStringList exportFieldValues(QSqlDatabase db, ExportField f);

// Whether a weight box holding `current` takes the typed character: a digit, or a
// "." while the box has none (Backspace is always taken).
bool weightKeyAccepted(const QString& current, QChar typed);

// Why a weight box's text (labelled "Gross Weight", "Nett Weight") cannot be stored
// or printed, or empty: a text that is not a number of at most three places, or a
// weight below 0 (the keys let no minus in; a paste, a middle click or an earlier
// release's row can).
QString weightRefusal(const QString& label, const QString& text);

// Writes the particulars on every row of the invoice in one transaction. A weight
// that weightRefusal refuses stops the save; so does an invoice changed since it was shown
// (invoiceChangedMeanwhile: its number, customer, rows and their stamps as the
// invoice screen read them, read again inside the transaction).
DocOutcome saveExportParticulars(QSqlDatabase db, const ShownInvoice& invoice, const ExportParticulars& p);

// Why the papers cannot print yet, or empty: the invoice is not saved with a
// number on all its rows, or its particulars were never saved (stored false).
extern const QString InvoiceNotSavedText;
extern const QString ParticularsNotSavedText;
extern const QString NoPrintChosenText;
QString printRefusal(QSqlDatabase db, const QList<int>& rowIds, bool stored);

} // namespace velto::sales
