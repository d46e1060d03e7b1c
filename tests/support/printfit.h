#pragma once
// Whether a printed cell shows its whole text: the text laid out in the cell's font
// (its lines, and with wrap the lines it breaks into) against the printed width of
// the cell (of its merged range, when it is merged) and, for a text of several
// lines, its height, less the padding the renderer keeps around it. A text wider or
// taller than that is cut on the page.
// In a merged range, a border drawn between two of its columns through the text
// cuts it as well: the text runs out of the box the reader sees.
#include "core/print/printdoc.h"
#include "core/print/printrender.h"

#include <QString>
#include <QStringList>

namespace velto::test {

// Empty when the text of the cell fits; else what it needs and what it has, in points.
inline QString printedCellCut(const print::PageRenderer& pages, const print::Workbook& wb, int sheet, int row, int col)
{
    constexpr double padX = 2.0, padY = 1.5;
    const print::Sheet& s = *wb.sheet(sheet);
    const print::Range merged = s.mergeAt(row, col);
    const print::Range r = merged.isValid() ? merged : print::Range(row, col, row, col);
    double width = 0, height = 0;
    for (int c = r.left; c <= r.right; ++c)
        width += pages.colPoints(sheet, c);
    for (int rr = r.top; rr <= r.bottom; ++rr)
        height += pages.rowPoints(sheet, rr);
    const print::Cell* cell = s.cell(row, col);
    const QString text = s.text(row, col);
    // An unmerged, left-aligned text of one line runs on over the empty cells to its
    // right, as the renderer draws it.
    {
        print::HAlign h = cell ? cell->format.hAlign : print::HAlign::General;
        if (h == print::HAlign::General)
            h = cell && cell->kind == print::ValueKind::Text ? print::HAlign::Left : print::HAlign::Right;
        const bool multi = (cell && cell->format.wrap) || text.contains(QLatin1Char('\n'));
        if (!merged.isValid() && !multi && h == print::HAlign::Left) {
            // Measured as below, so a text whose bounding box (an italic's overhang) passes
            // the cell by a hair counts the empty cells it runs on over.
            const double need = print::textBlockPoints(text, cell ? cell->format.font : print::Font(), wb.defaultFont,
                                                       width, false)
                                    .width();
            for (int c = col + 1; need > width - 2 * padX && c <= s.lastColumn(); ++c) {
                const print::Cell* next = s.cell(row, c);
                if ((next && next->kind != print::ValueKind::Empty) || s.mergeAt(row, c).isValid())
                    break;
                width += pages.colPoints(sheet, c);
            }
        }
    }
    const QSizeF need = print::textBlockPoints(text, cell ? cell->format.font : print::Font(), wb.defaultFont,
                                               width - 2 * padX, cell && cell->format.wrap);
    if (need.width() > width - 2 * padX)
        return QStringLiteral("%1 needs %2 pt, has %3 pt").arg(text).arg(need.width()).arg(width - 2 * padX);
    // Lines below the first must stand inside the row (a single line is drawn within
    // its row's height, the font's spacing above it aside).
    const bool multiLine = need.height() > print::textBlockPoints(QStringLiteral("X"), cell ? cell->format.font : print::Font(),
                                                                  wb.defaultFont, width, false)
                                               .height();
    if (multiLine && need.height() > height - padY)
        return QStringLiteral("%1 needs %2 pt of height, has %3 pt").arg(text).arg(need.height()).arg(height - padY);

    // Where the text stands across the range, by its alignment (text is left-aligned
    // unless told otherwise, numbers right-aligned).
    print::HAlign h = cell ? cell->format.hAlign : print::HAlign::General;
    if (h == print::HAlign::General)
        h = cell && cell->kind == print::ValueKind::Text ? print::HAlign::Left : print::HAlign::Right;
    const double from = h == print::HAlign::Left    ? padX
                        : h == print::HAlign::Right ? width - padX - need.width()
                                                    : (width - need.width()) / 2;
    double x = 0;
    for (int c = r.left; c < r.right; ++c) {
        x += pages.colPoints(sheet, c);
        bool drawn = false;
        for (int rr = r.top; rr <= r.bottom; ++rr) {
            const print::Cell* a = s.cell(rr, c);
            const print::Cell* b = s.cell(rr, c + 1);
            drawn = drawn || (a && a->format.right != print::BorderStyle::None)
                    || (b && b->format.left != print::BorderStyle::None);
        }
        if (drawn && x > from && x < from + need.width())
            return QStringLiteral("%1 crosses the border after column %2").arg(text).arg(c);
    }
    return QString();
}

// Every text of the workbook that prints cut: each filled cell of a row and column
// that print (a merged range once, by its top-left cell) and each text box, as
// "Sheet!B5: why"; empty when every text prints whole.
inline QStringList printedCuts(const print::Workbook& wb)
{
    const print::PageRenderer pages(wb);
    QStringList cuts;
    for (int si = 0; si < wb.sheetCount(); ++si) {
        const print::Sheet& s = *wb.sheet(si);
        for (int row = 1; row <= s.lastRow(); ++row) {
            if (pages.rowPoints(si, row) <= 0)
                continue;
            for (int col = 1; col <= s.lastColumn(); ++col) {
                const print::Range m = s.mergeAt(row, col);
                if (m.isValid() && (m.top != row || m.left != col))
                    continue;
                if (pages.colPoints(si, col) <= 0 || s.text(row, col).isEmpty())
                    continue;
                if (const QString why = printedCellCut(pages, wb, si, row, col); !why.isEmpty())
                    cuts << QStringLiteral("%1!%2: %3").arg(s.name(), print::cellName(row, col), why);
            }
        }
        for (const print::TextBox& t : s.textBoxes()) {
            if (!t.visible || t.text.isEmpty())
                continue;
            double width = 0, height = 0;
            for (int c = t.anchor.left; c <= t.anchor.right; ++c)
                width += pages.colPoints(si, c);
            for (int r = t.anchor.top; r <= t.anchor.bottom; ++r)
                height += pages.rowPoints(si, r);
            // The renderer keeps 3 points each side and 2 above and below the text.
            const QSizeF need = print::textBlockPoints(t.text, t.font, wb.defaultFont, width - 6, true);
            // A box does not clip its text: a single line prints whole whatever the box's
            // height, as a single line of a cell does; lines below the first must stand
            // inside the box, or they print over what lies below it.
            const bool multiLine =
                need.height() > print::textBlockPoints(QStringLiteral("X"), t.font, wb.defaultFont, width, false).height();
            if (need.width() > width - 6 || (multiLine && need.height() > height - 4))
                cuts << QStringLiteral("%1!%2: %3 needs %4 x %5 pt, has %6 x %7 pt")
                            .arg(s.name(), t.name, t.text)
                            .arg(need.width())
                            .arg(need.height())
                            .arg(width - 6)
                            .arg(height - 4);
        }
    }
    return cuts;
}

} // namespace velto::test
