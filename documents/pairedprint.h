#pragma once
// The line block of the prints of documents with paired rows (documents/pairedrows.h):
// the material that moves now and the goods owed back for it side by side, rows
// from firstRow of each sheet, each sheet's sums of both quantities in D38 and H38
// with the unit of the latest such line printed so far, "Page k of m" in A51.
// Further sheets are copies of the filled first sheet, so each carries the heading.
#include "core/print/printdoc.h"

#include <QList>
#include <QString>

namespace velto::pairedrows {

struct PrintLine {
    QString slNo;
    QString codeOut, nameOut, unitOut;  // codeOut empty: nothing moves out on the line
    QString qtyOut;                     // as shown
    QString codeIn, nameIn, unitIn;     // codeIn empty: nothing expected back
    QString qtyIn;
};

// The template's sheet "template" with the company's print head on its rows 2 to 5.
// Throws print::PrintError when rowsPerPage lies outside 1..maxRows or the template
// lacks that sheet; `what` names the document in those errors ("work order").
int openPrintSheet(print::Workbook& wb, int rowsPerPage, int maxRows, const QString& what, const QString& printHead);

// Fills the lines over the template sheet `first` and its copies, rowsPerPage a sheet.
void fillPrintLines(print::Workbook& wb, int first, const QList<PrintLine>& lines, int rowsPerPage, int firstRow);

} // namespace velto::pairedrows
