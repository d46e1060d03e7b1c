/*
 * Fills a workbook template with two-sided document lines and totals each sheet. openPrintSheet
 * comes first: it checks the page size, writes the company's head and returns the index of the
 * template sheet, which fillPrintLines takes as first. The head has to be in place by then,
 * because further sheets are copied from that one.
 */
#include "documents/pairedprint.h"

#include "core/platform/decimal.h"
#include "core/platform/textnumber.h"
#include "core/print/printfill.h"

namespace velto::pairedrows {

using namespace print;

namespace {

// A typed quantity as the sums add it: exact, blank or unreadable as 0.
Decimal sumQuantity(const QString& text)
{
    const Decimal d = parseNumber(text.trimmed());
    return d.isValid() ? d : Decimal();
}

} // namespace

int openPrintSheet(Workbook& wb, int rowsPerPage, int maxRows, const QString& what, const QString& printHead)
{
    if (rowsPerPage < 1 || rowsPerPage > maxRows)
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the %2's layout (at most %3).").arg(rowsPerPage).arg(what).arg(maxRows));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The %1 template has no sheet \"template\".").arg(what));
    Sheet& s = *wb.sheet(first);
    const QStringList head = breakLines(printHead.trimmed());
    // value(i) gives an empty text past the end of the list, so a two-line head blanks rows 4 and
    // 5, while a fifth line is dropped.
    for (int i = 0; i < 4; ++i)
        s.setText(2 + i, 1, head.value(i).trimmed());
    return first;
}

void fillPrintLines(Workbook& wb, int first, const QList<PrintLine>& lines, int rowsPerPage, int firstRow)
{
    const int count = int(lines.size());
    const QList<int> order = pageSheets(wb, first, count, rowsPerPage);
    const int sheets = int(order.size());
    // The unit beside each sum is that of the latest line printed so far, carried
    // over from the sheets before.
    QString unitOut, unitIn;
    for (int k = 0; k < sheets; ++k) {
        Sheet& page = *wb.sheet(order[k]);
        markPage(page, 51, 1, k, sheets);
        Decimal sumOut, sumIn;
        for (int j = 0; j < rowsPerPage; ++j) {
            // With 15 rows a sheet, k = 1 and j = 2 give index 17, the eighteenth line.
            const int at = k * rowsPerPage + j;
            if (at >= count)
                break;
            const PrintLine& l = lines[at];
            const int row = firstRow + j;
            page.setText(row, 1, l.slNo);
            page.setText(row, 2, l.codeOut + QStringLiteral("  ") + l.nameOut);
            // A side without a code leaves its sum and the carried unit alone, even if it has a
            // quantity.
            if (!l.codeOut.trimmed().isEmpty()) {
                page.setText(row, 4, l.qtyOut + QLatin1Char(' ') + l.unitOut);
                sumOut += sumQuantity(l.qtyOut);
                unitOut = l.unitOut;
            }
            page.setText(row, 5, l.codeIn + QStringLiteral("  ") + l.nameIn);
            if (!l.codeIn.trimmed().isEmpty()) {
                page.setText(row, 8, l.qtyIn + QLatin1Char(' ') + l.unitIn);
                sumIn += sumQuantity(l.qtyIn);
                unitIn = l.unitIn;
            }
        }
        // Row 38 is fixed whatever rowsPerPage is, so the last line's row, firstRow + rowsPerPage
        // - 1, must stay above it or the sums overwrite that line's quantities.
        page.setText(QStringLiteral("D38"), sumOut.toPlainString() + QLatin1Char(' ') + unitOut);
        page.setText(QStringLiteral("H38"), sumIn.toPlainString() + QLatin1Char(' ') + unitIn);
    }
}

} // namespace velto::pairedrows
