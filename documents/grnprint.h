#pragma once
// The goods received note print (a vendor's GRN, a sub-contractor's GRN), filled from
// what the GRN screen shows (saved or not) into a workbook made from the screen's
// template: the heading, the party and the GRN on every sheet, rows-per-page lines a
// sheet from row 19, the order's net rate and the amount of each line when an order
// is named, the running total of the amounts up to each sheet's last line in K39,
// and "Page p of N" in A52 when there are two or more sheets.
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velto {

struct GrnPrintData {
    struct Line {
        QString slNo, code, name, unit;
        Decimal dnQty;
        Decimal qty;
        QString qtyText;  // "Qty Recd." as shown
        Decimal rate;     // the order's net rate, unrounded; invalid when no order is named
    };
    QString printHead;    // the company's heading; empty when there is no company row
    QString grnType;
    QString vendorName, vendorAddr;
    QString grnNo;
    QDate grnDate;
    QString costCentre;
    QString poNo, dcNo;
    QDate poDate, dcDate;
    // Our reference DC (M14), sub-contract notes only: a single number is printed with
    // its date, several joined numbers as they stand.
    QString refDcNo;
    QDate refDcDate;
    QString transport, vehicleNo;
    QString remark;
    QList<Line> lines;
    // The GRN date and the party's DC date as texts (the sub-contract layout), not dates.
    bool datesAsText = false;
    // Amounts unrounded (quantity times the exact rate), not to paise.
    bool exactAmounts = false;
};

// Line rows 19 to 38 lie above the total in row 39.
constexpr int GrnPrintMaxRows = 20;

// Throws print::PrintError when the template has no sheet "template" or the rows
// per page do not fit the sheet.
void fillGrnPrint(print::Workbook& wb, const GrnPrintData& d, int rowsPerPage);

} // namespace velto
