#pragma once
// The excise invoice: a sales invoice (source 1, rows of DcInv) or a labour invoice
// (source 2, rows of DcOutgoingInv) printed on the excise stationery
// ("\Xl\mfgInvExcise.xlt", "\Xl\LabInvExcise.xlt").
//
// The print works its amounts out afresh from the invoice as the screen shows it
// (the grid's amounts and the typed rates), every duty and tax to whole rupees:
// these are the figures the excise paper states, and they are never taken from
// the invoice's stored total or tax columns (the labour invoice's own total
// rounds nothing on the way, so the two may differ by a rupee).
#include "core/admin/misc.h"
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace velto::excise {

enum class ExciseSource { SalesInvoice = 1, LabourInvoice = 2 };

// The fixed places of the excise stationery.
constexpr int ExciseFirstItemRow = 26;
constexpr int ExciseLastItemRow = 45;  // the totals block begins on row 46
constexpr int exciseMaxRowsPerPage() { return ExciseLastItemRow - ExciseFirstItemRow + 1; }

// "MFGINV" or "LABINV": the PrintInfo topic of the rows per page.
QString excisePrintTopic(ExciseSource source);
// "\Xl\mfgInvExcise.xlt" or "\Xl\LabInvExcise.xlt".
QString exciseTemplate(ExciseSource source);

// One grid line as the invoice screen shows it.
struct ExciseLine {
    int rowId = 0;  // the line's challan row (DcInvId or DcId)
    QString slNo, particulars, qty, rate, discount, amount;
};

// The boxes as typed. Each holds a number or nothing (0); text that is not a whole
// number is refused (exciseFiguresRefusal), never read by its leading digits. For a
// labour invoice the duty boxes are the service tax and its cesses, and CST, KST,
// its cess and the surcharge stay empty.
struct ExciseRates {
    QString packForward, packForwardRupees, duty, dutyCess, dutyHigherCess, vat, cst, kst, kstCess, surcharge,
        otherCharges;
};


enum class SalesTax { None, Cst, Kst, Vat };

struct ExciseAmounts {
    Decimal goods;        // G46: the grid's amounts
    Decimal packForward;  // G47, as computed (not rounded)
    Decimal duty, cess, higherCess;  // G48, G49, G50
    Decimal afterDuty;    // G51
    SalesTax tax = SalesTax::None;
    Decimal salesTax;     // the CST (G53), the KST or the VAT (G52)
    Decimal kstCess;      // with the KST only; shown in no cell
    Decimal grandTotal;   // G55, not rounded
    Decimal roundedTotal; // G57
    // Empty when every figure is valid; else why the print cannot go on.
    QString refusal;
};

ExciseAmounts computeExciseAmounts(ExciseSource source, const QList<ExciseLine>& lines, const ExciseRates& rates);

// An amount in words as the excise paper writes it: "RUPEES " + the rupees' words,
// " AND PAISE " + the paise' words when there are paise (rounded half to even), and
// " ONLY". The words of 0 are empty, so 0 reads "RUPEES  ONLY".
QString exciseWords(const Decimal& x);

// Everything one copy of the print shows.
struct ExciseInvoicePrint {
    ExciseSource source = ExciseSource::SalesInvoice;
    QString copyCaption;
    // From the invoice screen and the popup.
    QString invNo;
    QDate invDate;
    QString custName;
    int altCustId = 0;  // the consignee chosen (sales only); 0 when none
    QString tariffClass;
    QList<ExciseLine> lines;
    ExciseRates rates;
    QString payTerm;
    bool formH = false, formC = false;
    // From the database (readExciseInvoicePrint).
    CompanySettings company;
    QString custAddr, vendCode;  // of the customer named on the screen
    QString custCeRegNo, custRng, custDivi, custCommission, custVat, custCst;  // of the invoice row's customer
    QString transport, vehicleNo, poNo, invoiceRemoval, goodsRemoval, dcNo;
    QDate poDate, dcDate;
    QStringList consignee;  // the seven lines of the consignee box; empty: the box goes
    struct LineItem {
        QString tariffSubHead, unit;
    };
    QList<LineItem> items;  // one per line, found by the line's own challan row and SlNo
};

// Reads the company, customer, consignee, invoice row and the lines' items. False
// with *error when a read fails (a lookup that finds nothing leaves its text empty)
// or when the invoice row `rowId` is not there.
bool readExciseInvoicePrint(QSqlDatabase db, int rowId, ExciseInvoicePrint& p, QString* error);

// Why the screen's figures cannot be printed: the first rate box or line cell whose
// text is not a number, named as the invoice screen names it; empty when all read.
QString exciseFiguresRefusal(const ExciseInvoicePrint& p);

// Fills a workbook made from the source's template: the header on the template
// sheet, as many copies of it as the lines need (rowsPerPage from 1 to
// exciseMaxRowsPerPage()), the rates, amounts and words on the last sheet. Throws
// print::PrintError when the template lacks a sheet or the figures are invalid.
void fillExciseInvoice(print::Workbook& wb, const ExciseInvoicePrint& p, int rowsPerPage);

} // namespace velto::excise
