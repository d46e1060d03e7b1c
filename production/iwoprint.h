#pragma once
// The print of an internal work order on "\Xl\ProdnIWOIssue.xlt": n lines a sheet
// from row 18, the item issued and the item expected back side by side, each
// sheet's sums of both quantities in D38 and H38, "Page k of m" in A51. Further
// sheets are copies of the filled first sheet, so each carries the heading.
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"
#include "documents/pairedprint.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace velto {

struct IwoPrint {
    QString printHead;  // Misc.PrintHead
    QString dcNo;       // as shown
    QDate dcDate;
    QString toWhom, costCentre, store, customer, poNo, remark;
    QDate poDate;
    using Line = pairedrows::PrintLine;
    QList<Line> lines;
};

constexpr int IwoPrintFirstRow = 18;
constexpr int IwoPrintLastRow = 37;  // the sums follow on row 38
constexpr int iwoPrintMaxRows() { return IwoPrintLastRow - IwoPrintFirstRow + 1; }

// Fills a workbook made from the template. rowsPerPage lies between 1 and
// iwoPrintMaxRows(). Throws print::PrintError when the template lacks its sheet.
void fillIwoPrint(print::Workbook& wb, const IwoPrint& p, int rowsPerPage);

} // namespace velto
