#pragma once
// Whether a printed cell shows its whole text: the text's width in the cell's font
// against the printed width of the cell (of its merged range, when it is merged),
// less the padding the renderer keeps on either side. A text wider than that is cut
// on the page.
#include "core/print/printdoc.h"
#include "core/print/printrender.h"

#include <QString>

namespace velto::test {

// Empty when the text of the cell fits; else what it needs and what it has, in points.
inline QString printedCellCut(const print::PageRenderer& pages, const print::Workbook& wb, int sheet, int row, int col)
{
    const print::Sheet& s = *wb.sheet(sheet);
    const print::Range merged = s.mergeAt(row, col);
    const print::Range r = merged.isValid() ? merged : print::Range(row, col, row, col);
    double room = -2 * 2.0;
    for (int c = r.left; c <= r.right; ++c)
        room += pages.colPoints(sheet, c);
    const print::Cell* cell = s.cell(row, col);
    const double need = print::textWidthPoints(s.text(row, col), cell ? cell->format.font : print::Font(), wb.defaultFont);
    if (need <= room)
        return QString();
    return QStringLiteral("%1 needs %2 pt, has %3 pt").arg(s.text(row, col)).arg(need).arg(room);
}

} // namespace velto::test
