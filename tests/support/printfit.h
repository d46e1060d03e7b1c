#pragma once
// Whether a printed cell shows its whole text on the page it prints on: the text
// laid out in the cell's font (its lines, and with wrap the lines it breaks into)
// against the printed width of the cell (of its merged range, when it is merged, or
// of the empty cells a one-line text runs on over) and, for a text of several lines,
// its height, less the padding the renderer keeps around it. A text wider or taller
// than that is cut on the page.
// The space is counted in the columns of the page only: a merged range, or a run-on,
// that passes the page's last column is cut where the page ends. And a border drawn
// through the text, between two columns it stands over, cuts it as well: the text
// runs out of the box the reader sees.
// A figure is measured as the renderer prints it: on one line, in the type it fits
// its place in (print::fittedFont); a type below print::LegibleFigurePoints is a
// figure its place has no room for.
#include "core/print/printdoc.h"
#include "core/print/printrender.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace velto::test {

namespace printfit_detail {

inline print::HAlign alignOf(const print::Cell* cell)
{
    const print::HAlign h = cell ? cell->format.hAlign : print::HAlign::General;
    if (h != print::HAlign::General)
        return h;
    return cell && cell->kind == print::ValueKind::Text ? print::HAlign::Left : print::HAlign::Right;
}

// The columns (or rows) of `first`..`last` that stand on the page, in the page's order.
inline QList<int> onPage(const QList<int>& page, int first, int last)
{
    QList<int> out;
    for (int i : page)
        if (i >= first && i <= last)
            out << i;
    return out;
}

// Whether a border is drawn between columns a and b (side by side on the page) in
// any of the rows.
inline bool borderBetween(const print::Sheet& s, const QList<int>& rows, int a, int b)
{
    for (int r : rows) {
        const print::Cell* left = s.cell(r, a);
        const print::Cell* right = s.cell(r, b);
        if ((left && left->format.right != print::BorderStyle::None) || (right && right->format.left != print::BorderStyle::None))
            return true;
    }
    return false;
}

// Empty when a figure prints in a type it can be read in; else what it prints in.
inline QString smallFigure(const QString& text, const print::Font& fitted)
{
    if (fitted.size >= print::LegibleFigurePoints)
        return QString();
    return QStringLiteral("%1 prints in %2 pt, smaller than %3 pt").arg(text).arg(fitted.size).arg(print::LegibleFigurePoints);
}

} // namespace printfit_detail

// Empty when the text of the cell fits on page `pageIndex` of `pages`; else what it
// needs and what it has, in points. The cell is the top-left one of its merged range.
inline QString printedCellCut(const print::PageRenderer& pages, const print::Workbook& wb, int pageIndex, int row, int col)
{
    using namespace printfit_detail;
    constexpr double padX = 2.0, padY = 1.5;
    const print::PageRenderer::Page& pg = pages.page(pageIndex);
    const int sheet = pg.sheet;
    const print::Sheet& s = *wb.sheet(sheet);
    const print::Range merged = s.mergeAt(row, col);
    const print::Range r = merged.isValid() ? merged : print::Range(row, col, row, col);
    const print::Cell* cell = s.cell(row, col);
    print::Font font = cell ? cell->format.font : print::Font();
    // A text in its cell's own fill colour shows the colour, not the text (the plan
    // chart's painted days): nothing of it is read.
    if (cell && cell->format.fill.isValid() && font.color == cell->format.fill)
        return QString();
    const QString text = s.text(row, col);
    QList<int> cols = onPage(pg.cols, r.left, r.right);
    const QList<int> rows = onPage(pg.rows, r.top, r.bottom);
    double width = 0, height = 0;
    for (int c : cols)
        width += pages.colPoints(sheet, c);
    for (int rr : rows)
        height += pages.rowPoints(sheet, rr);
    const print::HAlign h = alignOf(cell);
    // An unmerged, left-aligned text of one line runs on over the empty cells to its
    // right on the page, as the renderer draws it.
    const bool figure = cell && print::printsFigure(*cell, text);
    const bool multi = !figure && ((cell && cell->format.wrap) || text.contains(QLatin1Char('\n')));
    if (!merged.isValid() && !multi && h == print::HAlign::Left) {
        // Measured as below, so a text whose bounding box (an italic's overhang) passes
        // the cell by a hair counts the empty cells it runs on over.
        const double need = print::textBlockPoints(text, font, wb.defaultFont, width, false).width();
        for (int i = int(pg.cols.indexOf(col)) + 1; need > width - 2 * padX && i > 0 && i < pg.cols.size(); ++i) {
            const int c = pg.cols[i];
            const print::Cell* next = s.cell(row, c);
            if ((next && next->kind != print::ValueKind::Empty) || s.mergeAt(row, c).isValid())
                break;
            // A figure stops at a ruling, as the renderer runs it on.
            if (figure && borderBetween(s, {row}, pg.cols[i - 1], c))
                break;
            width += pages.colPoints(sheet, c);
            cols << c;
        }
    }
    if (figure) {
        font = print::fittedFont(text, true, font, wb.defaultFont, width - 2 * padX);
        if (const QString small = smallFigure(text, font); !small.isEmpty())
            return small;
    }
    const QSizeF need = print::textBlockPoints(text, font, wb.defaultFont, width - 2 * padX, !figure && cell && cell->format.wrap);
    if (need.width() > width - 2 * padX)
        return QStringLiteral("%1 needs %2 pt, has %3 pt").arg(text).arg(need.width()).arg(width - 2 * padX);
    // Lines below the first must stand inside the row (a single line is drawn within
    // its row's height, the font's spacing above it aside).
    const bool multiLine =
        need.height() > print::textBlockPoints(QStringLiteral("X"), font, wb.defaultFont, width, false).height();
    if (multiLine && need.height() > height - padY)
        return QStringLiteral("%1 needs %2 pt of height, has %3 pt").arg(text).arg(need.height()).arg(height - padY);

    // Where the text stands across its space, by its alignment; no border between two
    // of the columns may pass through it.
    const double from = h == print::HAlign::Left    ? padX
                        : h == print::HAlign::Right ? width - padX - need.width()
                                                    : (width - need.width()) / 2;
    double x = 0;
    for (int i = 0; i + 1 < cols.size(); ++i) {
        x += pages.colPoints(sheet, cols[i]);
        if (x > from && x < from + need.width() && borderBetween(s, rows, cols[i], cols[i + 1]))
            return QStringLiteral("%1 crosses the border after column %2").arg(text).arg(cols[i]);
    }
    return QString();
}

// Every text of the workbook that prints cut: on each page, each filled cell (a merged
// range once, by its top-left cell) and each text box, as "Sheet!B5: why"; empty when
// every text prints whole.
inline QStringList printedCuts(const print::Workbook& wb)
{
    using namespace printfit_detail;
    const print::PageRenderer pages(wb);
    QStringList cuts;
    QSet<QString> seen;
    auto add = [&](const QString& cut) {
        if (!seen.contains(cut)) {
            seen.insert(cut);
            cuts << cut;
        }
    };
    for (int pi = 0; pi < pages.pageCount(); ++pi) {
        const print::PageRenderer::Page& pg = pages.page(pi);
        const int si = pg.sheet;
        const print::Sheet& s = *wb.sheet(si);
        QSet<quint64> mergedDone;
        for (int row : pg.rows) {
            if (pages.rowPoints(si, row) <= 0)
                continue;
            for (int col : pg.cols) {
                if (pages.colPoints(si, col) <= 0)
                    continue;
                int vr = row, vc = col;
                if (const print::Range m = s.mergeAt(row, col); m.isValid()) {
                    const quint64 key = (quint64(m.top) << 32) | quint32(m.left);
                    if (mergedDone.contains(key))
                        continue;
                    mergedDone.insert(key);
                    vr = m.top;
                    vc = m.left;
                }
                if (s.text(vr, vc).isEmpty())
                    continue;
                if (const QString why = printedCellCut(pages, wb, pi, vr, vc); !why.isEmpty())
                    add(QStringLiteral("%1!%2: %3").arg(s.name(), print::cellName(vr, vc), why));
            }
        }
        for (const print::TextBox& t : s.textBoxes()) {
            if (!t.visible || t.text.isEmpty())
                continue;
            const QList<int> cols = onPage(pg.cols, t.anchor.left, t.anchor.right);
            const QList<int> rows = onPage(pg.rows, t.anchor.top, t.anchor.bottom);
            if (cols.isEmpty() || rows.isEmpty())
                continue;
            double width = 0, height = 0;
            for (int c : cols)
                width += pages.colPoints(si, c);
            for (int r : rows)
                height += pages.rowPoints(si, r);
            // The renderer keeps 3 points each side and 2 above and below the text.
            const bool figure = print::isFigure(t.text);
            const print::Font font = print::fittedFont(t.text, figure, t.font, wb.defaultFont, width - 6);
            if (const QString small = figure ? smallFigure(t.text, font) : QString(); !small.isEmpty()) {
                add(QStringLiteral("%1!%2: %3").arg(s.name(), t.name, small));
                continue;
            }
            const QSizeF need = print::textBlockPoints(t.text, font, wb.defaultFont, width - 6, !figure);
            // A box does not clip its text: a single line prints whole whatever the box's
            // height, as a single line of a cell does; lines below the first must stand
            // inside the box, or they print over what lies below it.
            const bool multiLine =
                need.height() > print::textBlockPoints(QStringLiteral("X"), font, wb.defaultFont, width, false).height();
            if (need.width() > width - 6 || (multiLine && need.height() > height - 4))
                add(QStringLiteral("%1!%2: %3 needs %4 x %5 pt, has %6 x %7 pt")
                        .arg(s.name(), t.name, t.text)
                        .arg(need.width())
                        .arg(need.height())
                        .arg(width - 6)
                        .arg(height - 4));
        }
    }
    return cuts;
}

} // namespace velto::test
