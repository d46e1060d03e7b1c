/*
 * Writes a work order's heading into fixed cells of the template's first sheet, then hands the
 * lines to the shared paired-line filler.
 */
#include "production/iwoprint.h"

#include "core/print/printfill.h"

namespace velto {

using namespace print;

void fillIwoPrint(Workbook& wb, const IwoPrint& p, int rowsPerPage)
{
    const int first = pairedrows::openPrintSheet(wb, rowsPerPage, iwoPrintMaxRows(), QStringLiteral("work order"), p.printHead);
    Sheet& s = *wb.sheet(first);
    s.setText(QStringLiteral("C9"), p.dcNo);
    s.setText(QStringLiteral("G9"), p.dcDate.toString(QStringLiteral("dd/MM/yyyy")));
    s.setText(QStringLiteral("C10"), p.toWhom.trimmed());
    s.setText(QStringLiteral("C12"), p.costCentre.trimmed());
    s.setText(QStringLiteral("G12"), p.store.trimmed());
    s.setText(QStringLiteral("C13"), p.customer.trimmed());
    // Without an order number C14 is left as the template has it, so no lone "Dt." is printed.
    if (!p.poNo.trimmed().isEmpty())
        s.setText(QStringLiteral("C14"), p.poNo.trimmed() + QStringLiteral("  Dt. ") + p.poDate.toString(QStringLiteral("dd/MM/yyyy")));
    s.setText(QStringLiteral("A41"), QString(p.remark).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));

    // Every heading cell must be set before this call, or the further sheets would be copied
    // without it.
    pairedrows::fillPrintLines(wb, first, p.lines, rowsPerPage, IwoPrintFirstRow);
    wb.setActive(first);
}

} // namespace velto
