#pragma once
// What the export-unit papers against invoices and orders share: the numbering of
// the papers the firm issues, the test for a number already used in a year, and the
// one-statement write of a paper row with its signatories.
//
// A number is one of its financial year: "3" and "3 /26-27" are one number in
// 2026-27, compared without regard to case; other texts stay apart ("15A /26-27" is
// not "15 /26-27"). Years are half-open: 1 April 00:00 up to the next 1 April 00:00.
#include "excise/eousignatory.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace velto::excise {

// A numbered series: the rows of a table carrying the number, with the document date
// that places them in a financial year (and, for the ARE, the kind).
struct EouSeries {
    const char* table = nullptr;
    const char* keyColumn = nullptr;
    const char* numberColumn = nullptr;
    const char* dateColumn = nullptr;
    int areKind = 0;  // above 0: only the rows of that AREType

    static EouSeries are(int kind) { return {"DcInv", "DcInvId", "ARENo", "InvDateT", kind}; }
    static EouSeries d3Purchase() { return {"Purchase", "PurchId", "D3PurchNo", "InvDateT", 0}; }
    static EouSeries proforma() { return {"MfgPO", "POId", "ProfInvNo", "POdateT", 0}; }
    static EouSeries ct3() { return {"PurchPO", "POId", "CT3No", "POdateT", 0}; }
};

// The next number of the series for today's financial year: "1" alone while no row
// of the series ever carried a number, else one more than the largest leading number
// of the year ("7 /08-09"). Empty with *error when it could not be read.
QString EouPaperNumber(const QSqlDatabase& db, const EouSeries& series, const QDate& today, QString* error);

// Whether another row of the series (not `ownKey`) whose document date lies in the
// financial year of `paperDate` carries the number; nullopt with *error when the
// rows could not be read.
std::optional<bool> eouNumberTaken(const QSqlDatabase& db, const EouSeries& series, int ownKey, const QString& number,
                                   const QDate& paperDate, QString* error);

// One column of a paper row: a value, or a signatory typed into a box (resolved
// through the box's list inside the write).
struct EouColumn {
    QString name;
    QVariant value;
    const EouSignatoryList* list = nullptr;
    QString typed;

    static EouColumn of(const QString& name, const QVariant& value) { return {name, value, nullptr, {}}; }
    static EouColumn signatory(const QString& name, const EouSignatoryList& list, const QString& typed)
    {
        return {name, {}, &list, typed};
    }
};

// A number that must not be used twice in its year, with the refusal that says so.
struct EouUniqueNumber {
    EouSeries series;
    QString number;
    QDate paperDate;
    QString refusal;
};

struct EouWriteOutcome {
    // Changed: refused because the document changed since the popup read it (another
    // party, other rows); the popup reads it again.
    enum Kind { Written, Refused, Changed, Missing, Failed };
    Kind kind = Failed;
    QString text;  // Refused, Changed: the refusal; Failed: the error
};

struct EouPaperWrite {
    const char* table = nullptr;
    const char* keyColumn = nullptr;
    int key = 0;
    // The column whose value makes the row count as having papers.
    const char* leadColumn = nullptr;
    // A right to add only: the write is refused once the row has papers.
    bool onceOnly = false;
    QList<EouUniqueNumber> unique;
    QList<EouColumn> columns;
    // The document as the popup's caller showed it (the invoice's rows, the order's
    // party), read again first inside the transaction: an outcome (Changed, Failed)
    // ends the write; nullopt lets it go on. Empty: nothing to compare.
    std::function<std::optional<EouWriteOutcome>(const QSqlDatabase&)> stillAsShown;
};

// Checks the numbers again, the once-only rule and the row, adds the signatories a
// box names for the first time and updates the row: all in one transaction.
EouWriteOutcome writeEouPaperRow(const QSqlDatabase& db, const EouPaperWrite& w);

// The refusal of a right to add only when another workstation stored the papers first.
QString eouStoredMeanwhile();

// The text stored for a number or an empty text: NULL when empty, else trimmed.
QVariant eouText(const QString& text);
// The text stored for a date (a day), NULL for an invalid one.
QVariant eouDay(const QDate& day);

} // namespace velto::excise
