#pragma once
// The print of a tax invoice, on plain paper ("\Xl\mfgINV.xlt") or on pre-printed
// stationery ("\Xl\MFGINVPRE.xlt", whose header fields are named text boxes). n lines
// a sheet from row 19, each sheet's quantity total in E39 with the unit of its last
// line, "Page k of m" in A58 when there are several sheets; the totals on the last
// sheet. Further sheets are copies of the first sheet "template" made after its
// header was filled.
//
// The print shows the goods, packing and forwarding, the one sales tax the total
// charges when that is VAT or CST, the surcharge, other charges and the rounding;
// excise and LST belong to the excise invoice and are not printed here. The amount in
// words is in the invoice's currency; cells F40 to F46 that hold 0 are left blank.
#include "core/print/printdoc.h"
#include "sales/invoice.h"
#include "sales/invoicecalc.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velto::sales {

struct InvoicePrint {
    bool preFormat = false;
    QString printHead;  // Misc.PrintHead
    QString ourTin, ourKst, ourCst;
    bool sales1to1 = false;
    QString custName, custAddr, vendorCode;
    QString partyTin, partyKst, partyCst;
    QString invNo;
    QDate invDate;
    QString payTerm, remarks;
    bool formC = false, formH = false;
    // The invoice's currency: its name and sub-unit ("US DOLLAR", "Cents"); empty or
    // "RUPEES" for rupees. The amount in words is written in it.
    QString currName, currSub;
    bool inRupees() const;
    struct Line {
        QString dcText;      // "DcNo:dd/mm/yyyy" as the grid shows it
        QString dcNo;
        QDate dcDate;
        QString particulars;
        QString girNo;
        QString unit;
        QString poNo;        // the challan's order
        QDate poDate;
    };
    QList<Line> lines;       // one per input line, in the same order
    InvoiceInput input;      // the lines' figures and the charge and tax fields
};

constexpr int InvoicePrintFirstRow = 19;
constexpr int InvoicePrintLastRow = 38;

// The order reference: every order number of the lines once, in order, joined by
// commas; with one number its date follows (" Dt. dd/mm/yyyy"). Empty without orders.
QString invoiceOrderRef(const InvoicePrint& p, bool withDate);

// The company's and the customer's texts, and for each line its challan's number,
// date, order and GIR number and its item's unit (p->lines, one per line; a line
// without its item id takes the item of its challan line). False
// with *error when the database could not be read.
bool readInvoicePrintTexts(const QSqlDatabase& db, int custId, const QList<InvoiceLineRow>& lines, InvoicePrint* p,
                           QString* error = nullptr);

// Fills a workbook made from either template. Throws print::PrintError when the
// rows per page do not fit or the template lacks its sheet or a named text box.
void fillInvoicePrint(print::Workbook& wb, const InvoicePrint& p, int rowsPerPage);

} // namespace velto::sales
