#pragma once
// The print of a labour invoice on its templates: plain stationery
// ("\Xl\LABINV.xlt", every value in a fixed cell) or pre-printed stationery
// ("\Xl\LABINVPRE.xlt", the invoice's fields in named text boxes). n lines a sheet
// from row 19, each sheet's quantity total in D39 and "Page k of m" in A57; further
// sheets are copies of the first one with its heading filled; the charges, the
// total and the words stand on the last sheet.
//
// The print shows the invoice as the screen holds it (its grid and boxes); the
// figures are worked by the same computation the save stores.
#include "core/print/printdoc.h"
#include "labour/labinvoicecalc.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto {

struct LabourInvoicePrint {
    // From the database (readLabourInvoicePrint).
    QString printHead;
    QString myVat, myKst, myCst;
    QString custAddr, vendCode, partyVat, partyKst, partyCst;
    QString poRef;          // "" / the one work order / the list
    QDate poDate;           // the one work order's date (invalid for a list)
    QString custDcRef;      // "" / the one customer's DC / the list
    QDate custDcDate;       // the one customer's DC's date
    QString ourDc;          // "number Dt. date" with one DC per invoice, else ""
    // From the screen.
    QString custName, invNo;
    QDateTime invDate;
    QString payTerm, remark;
    struct Line {
        int dcId = 0;
        QString dcLabel, particulars, qty, unit, rate, discount, amount;
        int girNo = 0;      // the customer's GIR number of the line's DC (0: none)
    };
    QList<Line> lines;
    LabourInvoiceInput input;
};

constexpr int LabourInvoiceFirstRow = 19;
constexpr int LabourInvoiceLastRow = 38;  // the page's quantity total follows on row 39
constexpr int labourInvoiceMaxRows() { return LabourInvoiceLastRow - LabourInvoiceFirstRow + 1; }

// Reads the company's and customer's data and the references of the lines' DCs (by
// DcId: work orders, customer's DCs, GIR numbers, our DC when one DC per invoice).
// False with *error when a read fails.
bool readLabourInvoicePrint(QSqlDatabase db, int custId, bool oneDcPerInvoice, LabourInvoicePrint& p,
                            QString* error = nullptr);

// Fills a workbook made from either template. rowsPerPage lies between 1 and
// labourInvoiceMaxRows(). Throws print::PrintError when the template lacks the
// sheet or a text box.
void fillLabourInvoicePrint(print::Workbook& wb, const LabourInvoicePrint& p, int rowsPerPage, bool preFormat);

} // namespace velto
