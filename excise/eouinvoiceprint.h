#pragma once
// The prints of the export-unit papers of invoices. They take the invoice's lines,
// party, number and date as the invoice screen shows them and the papers as the
// popup shows them; addresses and units are read by key.
#include "core/platform/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::print {
class Workbook;
}

namespace velto::excise {

struct EouInvoiceLine {
    int docId = 0;  // the line's goods received note (PurchId) or challan (DcInvId)
    QString slNo, particulars, qty, rate, discount;
};

// The D-3 of a supplier's invoice: seven lines on the form, more on its annexure.
inline constexpr int D3FormLines = 7, D3MaxLines = 100;

struct D3PrintInput {
    int purchId = 0;  // the invoice's first row
    QString vendorName, invoiceNo, d3No, areKind, areNo;
    QDate invoiceDate, d3Date, areDate;
    QList<EouInvoiceLine> lines;
};

struct D3PrintData {
    D3PrintInput in;
    QString vendorAddr;
    QStringList units;  // by line
};
bool readD3PrintData(const QSqlDatabase& db, const D3PrintInput& in, D3PrintData* out, QString* error);
// Fills FormD3.tpl's sheets "template" and "Annexure" (deleted for seven lines or
// fewer). Throws print::PrintError.
void fillD3(print::Workbook& wb, const D3PrintData& d);

// The A.R. 3-A of a sales invoice: ten lines show, more open the hidden rows.
inline constexpr int Ar3aFirstRow = 13, Ar3aShownLines = 10, Ar3aMaxLines = 99;

struct Ar3aPrintInput {
    int dcInvId = 0;  // the invoice's first row
    QString custName, invoiceNo, areNo;
    QDate invoiceDate, areDate;
    QList<EouInvoiceLine> lines;
};

struct Ar3aPrintData {
    Ar3aPrintInput in;
    bool firmRow = false;
    QString printShortAddr, ceRegNo, rng, divi;
    QString custAddr;
    bool bondNoStored = false;
    QString bondNo;
    QDate formDate;
    double bondAmt = 0;
    bool ct3Found = false;  // the customer's order of the first challan
    QString ct3No;
    QDate ct3Date;
    QStringList remarks;  // by line: DcRowRem of the line's own challan line
};
bool readAr3aPrintData(const QSqlDatabase& db, const Ar3aPrintInput& in, Ar3aPrintData* out, QString* error);
// Fills the active sheet of a workbook made from FormAR3A.tpl. Throws print::PrintError.
void fillAr3a(print::Workbook& wb, const Ar3aPrintData& d);

// The A.R.E. 1 of a sales invoice: nine lines show, more open the hidden rows; the
// totals and their words lie below row 63.
inline constexpr int Are1FirstRow = 20, Are1ShownLines = 9, Are1MaxLines = 44;

struct Are1PrintData {
    Ar3aPrintInput in;  // the same invoice, number and date
    QString printHead, ceRegNo, rng, divi, commission;
    double firmBondAmt = 0;
    bool firmBondNoStored = false;
    QString firmBondNo;
    QDate firmFormDate;
    QString custAddr;
    bool rowFound = false;  // the invoice's first challan row
    QString pkgDet;
    double gross = 0, nett = 0;
    QStringList remarks;
};
bool readAre1PrintData(const QSqlDatabase& db, const Ar3aPrintInput& in, Are1PrintData* out, QString* error);
// "RUPEES ." and the whole rupees in words, " AND PAISE " and the paise when there
// are any, " ONLY": the total taken to paise, halves to even, before it is parted.
QString are1AmountWords(const Decimal& total);
// Fills the active sheet of a workbook made from FormARE1.tpl, but for the removal
// time and date. Throws print::PrintError.
void fillAre1(print::Workbook& wb, const Are1PrintData& d);

} // namespace velto::excise
