#include "production/iwoprint.h"

#include "core/platform/textnumber.h"
#include "core/print/printfill.h"

namespace velto {

using namespace print;

namespace {

// A typed quantity as the sums add it: exact, blank or unreadable as 0.
Decimal quantity(const QString& text)
{
    const Decimal d = parseNumber(text.trimmed());
    return d.isValid() ? d : Decimal();
}

} // namespace

void fillIwoPrint(Workbook& wb, const IwoPrint& p, int rowsPerPage)
{
    if (rowsPerPage < 1 || rowsPerPage > iwoPrintMaxRows())
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the work order's layout (at most %2).")
                             .arg(rowsPerPage)
                             .arg(iwoPrintMaxRows()));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The work order template has no sheet \"template\"."));
    Sheet& s = *wb.sheet(first);
    const QStringList head = breakLines(p.printHead.trimmed());
    for (int i = 0; i < 4; ++i)
        s.setText(2 + i, 1, head.value(i).trimmed());
    s.setText(QStringLiteral("C9"), p.dcNo);
    s.setText(QStringLiteral("G9"), p.dcDate.toString(QStringLiteral("dd/MM/yyyy")));
    s.setText(QStringLiteral("C10"), p.toWhom.trimmed());
    s.setText(QStringLiteral("C12"), p.costCentre.trimmed());
    s.setText(QStringLiteral("G12"), p.store.trimmed());
    s.setText(QStringLiteral("C13"), p.customer.trimmed());
    if (!p.poNo.trimmed().isEmpty())
        s.setText(QStringLiteral("C14"), p.poNo.trimmed() + QStringLiteral("  Dt. ") + p.poDate.toString(QStringLiteral("dd/MM/yyyy")));
    s.setText(QStringLiteral("A41"), QString(p.remark).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));

    const int lines = int(p.lines.size());
    const QList<int> order = pageSheets(wb, first, lines, rowsPerPage);
    const int sheets = int(order.size());
    // The unit beside each sum is that of the latest line printed so far, carried
    // over from the sheets before.
    QString unitOut, unitIn;
    for (int k = 0; k < sheets; ++k) {
        Sheet& page = *wb.sheet(order[k]);
        markPage(page, 51, 1, k, sheets);
        Decimal sumOut, sumIn;
        for (int j = 0; j < rowsPerPage; ++j) {
            const int at = k * rowsPerPage + j;
            if (at >= lines)
                break;
            const IwoPrint::Line& l = p.lines[at];
            const int row = IwoPrintFirstRow + j;
            page.setText(row, 1, l.slNo);
            page.setText(row, 2, l.codeOut + QStringLiteral("  ") + l.nameOut);
            if (!l.codeOut.trimmed().isEmpty()) {
                page.setText(row, 4, l.qtyOut + QLatin1Char(' ') + l.unitOut);
                sumOut += quantity(l.qtyOut);
                unitOut = l.unitOut;
            }
            page.setText(row, 5, l.codeIn + QStringLiteral("  ") + l.nameIn);
            if (!l.codeIn.trimmed().isEmpty()) {
                page.setText(row, 8, l.qtyIn + QLatin1Char(' ') + l.unitIn);
                sumIn += quantity(l.qtyIn);
                unitIn = l.unitIn;
            }
        }
        page.setText(QStringLiteral("D38"), sumOut.toPlainString() + QLatin1Char(' ') + unitOut);
        page.setText(QStringLiteral("H38"), sumIn.toPlainString() + QLatin1Char(' ') + unitIn);
    }
    wb.setActive(first);
}

} // namespace velto
