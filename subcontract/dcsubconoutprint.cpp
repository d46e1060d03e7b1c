/*
 * Fills the workbook of one sub-contract challan from a SubConDcPrint, in an order that matters:
 * the heading cells of the first sheet, then the lines through pairedrows, then a height
 * correction on each sheet. The heading has to be complete before fillPrintLines() runs, because a
 * cell written to the first sheet afterwards would be missing from the copies made of it.
 */
#include "subcontract/dcsubconoutprint.h"

#include "core/print/printfill.h"
#include "core/print/printrender.h"

#include <climits>

namespace velto {

using namespace print;

void fillSubConDcPrint(Workbook& wb, const SubConDcPrint& p, int rowsPerPage)
{
    const int first = pairedrows::openPrintSheet(wb, rowsPerPage, subConDcMaxRows(), QStringLiteral("challan"), p.printHead);
    Sheet& s = *wb.sheet(first);
    s.setText(QStringLiteral("B10"), p.suppName.trimmed());
    const QStringList addr = breakLines(p.suppAddr.trimmed());
    // value(i) yields an empty string past the end of the list, so a one-line address blanks rows
    // 12 and 13; a fourth line is not printed.
    for (int i = 0; i < 3; ++i)
        s.setText(11 + i, 2, addr.value(i).trimmed());
    if (!p.suppCode.trimmed().isEmpty())
        s.setText(QStringLiteral("E10"), QStringLiteral("S.C. ") + p.suppCode.trimmed());
    s.setText(QStringLiteral("F9"), p.dcNo);
    s.setText(QStringLiteral("H9"), p.dcDate.toString(QStringLiteral("dd/MM/yyyy")));
    if (!p.poNo.trimmed().isEmpty())
        s.setText(QStringLiteral("E11"), QStringLiteral(" Our PO No:  ") + p.poNo.trimmed() + QStringLiteral("    Dt. ")
                                             + p.poDate.toString(QStringLiteral("dd/MM/yyyy")));
    s.setText(QStringLiteral("G13"), p.transport);
    s.setText(QStringLiteral("G14"), p.vehicleNo);
    const QStringList rem = breakLines(p.remark);
    // A remark line of one or two characters is skipped, and the rows stay in step with the
    // remark: if only its third line is long enough, that line still goes to row 42.
    for (int i = 0; i < 3; ++i)
        if (rem.value(i).trimmed().size() > 2)
            s.setText(40 + i, 2, rem.value(i).trimmed());
    s.setText(QStringLiteral("A43"), QStringLiteral("Our TIN : ") + p.myVat);
    s.setText(QStringLiteral("A44"), QStringLiteral("Our KST : ") + p.myKst);
    s.setText(QStringLiteral("A45"), QStringLiteral("Our CST : ") + p.myCst);
    s.setText(QStringLiteral("A46"), QStringLiteral("Party's TIN : ") + p.suppVat);
    s.setText(QStringLiteral("A47"), QStringLiteral("Party's KST : ") + p.suppKst);
    s.setText(QStringLiteral("A48"), QStringLiteral("Party's CST : ") + p.suppCst);
    // Reads A2 back from the sheet, so it has to stay after openPrintSheet().
    s.setText(QStringLiteral("D44"), QStringLiteral("For ") + s.text(QStringLiteral("A2")));

    pairedrows::fillPrintLines(wb, first, p.lines, rowsPerPage, SubConDcFirstRow);
    // The page keeps its height: a line grown for a long code and name, and any row
    // grown for a long text (an address line, a tax number), take the place of empty
    // rows at the table's foot.
    for (int i = 0; i < wb.sheetCount(); ++i)
        keepTableHeight(wb, i, SubConDcFirstRow, SubConDcLastRow, 1, INT_MAX);
    wb.setActive(first);
}

} // namespace velto
