#pragma once
// The sub-contract work order print: a sheet per page made from the template
// "\Xl\woPo.xlt", every page headed with the company, the sub-contractor and the
// order, 13 lines a page, the page sub-totals, the total with the amount in words,
// the terms and the tax numbers. Filled from what the work order screen shows,
// saved or not.
//
// The last page has room for 8 lines only (its lower rows carry the terms), so the
// number of pages follows from the lines alone, whatever rows-per-page setting the
// print topic holds: a page count taken from a larger setting would put lines into
// the rows the last page hides. When the pages before leave no line for the last
// one, the page before it carries the total and the last one only the terms.
#include "core/platform/decimal.h"
#include "core/print/printdoc.h"
#include "documents/orderprint.h"

#include <QList>
#include <QString>

namespace velto {

struct WorkOrderPrint {
    using Line = orderprint::Line;
    QString printHead;             // the company's heading (lines split at line breaks)
    QString myCe, myVat, myKst, myCst;
    QString suppName, suppAddr, suppVat, suppCst, kindAttn;
    QString woNo;                  // with the work-order prefix
    QDate woDate;
    QString costCentre;
    QString quoteNo;
    QDate quoteDate;
    QString value;                 // the Work Order Value as shown
    QString terms;
    QList<Line> lines;
};

inline const QString WorkOrderTemplate = QStringLiteral("\\Xl\\woPo.xlt");

// Sheets for n lines: 1 up to 8 lines, else 1 + ceil((n - 8) / 13).
int workOrderPages(int lines);

// "RUPEES. ", the words of the rupees, " AND PAISE " and the words of the paise
// when there are any, " ONLY" for a value above 0; upper case. The paise come from
// the exact value. Empty for a value that is not a number.
QString workOrderAmountWords(const QString& value);

// Fills a workbook made from the template. Throws print::PrintError when the
// template has no sheet "template".
void fillWorkOrder(print::Workbook& wb, const WorkOrderPrint& wo);

} // namespace velto
