#pragma once
// The print of a labour DC outwards on its templates: plain stationery
// ("\Xl\labdc.xlt", every value in a fixed cell) or pre-printed stationery
// ("\Xl\labdcPre.xlt", the DC's fields in named text boxes). n lines a sheet from
// row 19, each sheet's total in G39 and "Page k of m" in A51; further sheets are
// copies of the filled first sheet, so each carries the heading.
#include "core/print/printdoc.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velto {

struct OutwardDcPrint {
    QString printHead;       // Misc.PrintHead
    QString custName, custAddr, vendCode;
    QString dcNo;            // as shown
    QDateTime dcDate;
    QString poNo;            // as shown
    QDate poDate;
    bool orderKnown = false; // the customer has a work order with that number
    QString refDcNo;         // as shown
    QDate refDcDate;
    bool refDcKnown = false; // the customer has a DC inwards with exactly that number
    QString transport, vehicleNo, remark;
    QString myVat, myKst, myCst, partyVat, partyKst, partyCst;
    struct Line {
        QString slNo, particulars, qty, unit, remark, dcNos, dcsDate;
    };
    QList<Line> lines;
};

constexpr int OutwardDcFirstRow = 19;
constexpr int OutwardDcLastRow = 38;  // the total follows on row 39
constexpr int outwardDcMaxRows() { return OutwardDcLastRow - OutwardDcFirstRow + 1; }

// The customer's DCs of a line: "number:dd/mm/yy" per entry, joined by line feeds.
QString inwardDcsCell(const QString& dcNos, const QString& dcsDate);

// Fills a workbook made from either template. rowsPerPage lies between 1 and
// outwardDcMaxRows(). Throws print::PrintError when the template lacks the sheet.
void fillOutwardDcPrint(print::Workbook& wb, const OutwardDcPrint& p, int rowsPerPage, bool preFormat);

} // namespace velto
