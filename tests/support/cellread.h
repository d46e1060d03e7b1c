#pragma once
// Whether a clerk reads a grid cell's figure where the main window shows it: the text
// lies whole inside the part of the grid the window shows (its working area may cut
// the screen) and is painted there.
#include "gridfigures.h"

namespace velto::test {

// Empty when the figure in the cell is read; otherwise what keeps it from the eye.
inline QString cellReadFault(const FlexGrid* g, int row, int col)
{
    const QString where = QStringLiteral("%1[%2, %3] \"%4\"").arg(gridName(g)).arg(row).arg(headingOf(g, col), g->TextMatrix(row, col));
    const CellPlace p = placeOf(g, row, col);
    const QRect text = textPlace(g, row, col, p.cell);
    if (!text.isValid())
        return where + QStringLiteral(" is wider than its column");
    if (text.left() < p.seen.left() || text.right() > p.seen.right() || p.cell.top() < p.seen.top()
        || p.cell.bottom() > p.seen.bottom())
        return where + QStringLiteral(" lies at %1 to %2, the window shows the grid from %3 to %4")
                           .arg(text.left()).arg(text.right()).arg(p.seen.left()).arg(p.seen.right());
    if (!inkIn(g->table()->grab().toImage(), p))
        return where + QStringLiteral(" is not painted");
    return QString();
}

} // namespace velto::test
