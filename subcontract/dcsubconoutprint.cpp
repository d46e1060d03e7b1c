#include "subcontract/dcsubconoutprint.h"

#include "core/print/printfill.h"

namespace velto {

using namespace print;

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

    pairedrows::fillPrintLines(wb, first, p.lines, rowsPerPage, SubConDcFirstRow);
    wb.setActive(first);
}

} // namespace velto
