#include "subcontract/dcsubconoutprint.h"

#include "core/platform/textnumber.h"
#include "core/print/printfill.h"

namespace velto {

using namespace print;

namespace {

// A typed quantity as the sums add it: exact, blank or unreadable as 0.
Decimal sumQuantity(const QString& text)
{
    const Decimal d = parseNumber(text.trimmed());
    return d.isValid() ? d : Decimal();
}

} // namespace

void fillSubConDcPrint(Workbook& wb, const SubConDcPrint& p, int rowsPerPage)
{
    if (rowsPerPage < 1 || rowsPerPage > subConDcMaxRows())
        throw PrintError(QStringLiteral("%1 lines a sheet do not fit the challan's layout (at most %2).")
                             .arg(rowsPerPage)
                             .arg(subConDcMaxRows()));
    const int first = wb.indexOf(QStringLiteral("template"));
    if (first < 0)
        throw PrintError(QStringLiteral("The challan template has no sheet \"template\"."));
    Sheet& s = *wb.sheet(first);
    const QStringList head = breakLines(p.printHead.trimmed());
    for (int i = 0; i < 4; ++i)
        s.setText(2 + i, 1, head.value(i).trimmed());
    s.setText(QStringLiteral("B10"), p.suppName.trimmed());
    const QStringList addr = breakLines(p.suppAddr.trimmed());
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
    for (int i = 0; i < 3; ++i)
        if (rem.value(i).trimmed().size() > 2)
            s.setText(40 + i, 2, rem.value(i).trimmed());
    s.setText(QStringLiteral("A43"), QStringLiteral("Our TIN : ") + p.myVat);
    s.setText(QStringLiteral("A44"), QStringLiteral("Our KST : ") + p.myKst);
    s.setText(QStringLiteral("A45"), QStringLiteral("Our CST : ") + p.myCst);
    s.setText(QStringLiteral("A46"), QStringLiteral("Party's TIN : ") + p.suppVat);
    s.setText(QStringLiteral("A47"), QStringLiteral("Party's KST : ") + p.suppKst);
    s.setText(QStringLiteral("A48"), QStringLiteral("Party's CST : ") + p.suppCst);
    s.setText(QStringLiteral("D44"), QStringLiteral("For ") + s.text(QStringLiteral("A2")));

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
            const SubConDcPrint::Line& l = p.lines[at];
            const int row = SubConDcFirstRow + j;
            page.setText(row, 1, l.slNo);
            page.setText(row, 2, l.codeOut + QStringLiteral("  ") + l.nameOut);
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
        page.setText(QStringLiteral("D38"), sumOut.toPlainString() + QLatin1Char(' ') + unitOut);
        page.setText(QStringLiteral("H38"), sumIn.toPlainString() + QLatin1Char(' ') + unitIn);
    }
    wb.setActive(first);
}

} // namespace velto
