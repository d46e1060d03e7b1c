#pragma once
// What a clerk reads of the figures in a screen's grids: a figure (a text that reads
// as a number, a balance's "Dr" or "Cr" after it) shows whole or not at all, an
// everyday figure (a quantity, a rate, an amount at the longest a document holds) is
// never too wide for its column, and an open cell lies wholly in view showing its
// whole figure.
//
// Each grid's table is painted as it shows, with the frozen columns laid over it and
// the open editor, and every figure cell of a line wholly in view (top to bottom) is
// looked at: where its text lies as the style lays it (aligned in the cell less its
// margins), and whether any of it is painted in the part of the cell in view. A
// figure that does not lie wholly in that part (the grid's edge or the frozen columns
// cut it) must show no ink there; one that does must show. A figure wider than its
// cell, the cell wholly in view, must show exactly what the cell shows holding the
// grid's mark ("#####") in its place where the column is declared a figure column:
// never blank, never a part; in any other column it shows the start of its text, cut
// at the column's edge, never blank and never the mark. A column that holds figures
// (set to the right, taking numbers, headed as a figure) is to be declared: a figure
// of it cut with an ellipsis ("40..." for 4000) reads as a smaller number. In such a
// column a figure given with its unit or suffix ("1.5  KG", "12.50 %", "3 Hrs. 20
// Mins") is looked at as a figure: "1.5  KG" cut to "1..." reads as 1.
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"
#include "core/ui/gridfigures.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace velto::test {

// The longest figures a document holds, as a column writes them: an amount (a value,
// a total), a rate, a quantity in two decimals and one shown as stored (three), a
// percentage, a balance with its side.
inline const QString LongestAmount = QStringLiteral("123456789.00");
inline const QString LongestRate = QStringLiteral("9999999.99");
inline const QString LongestQuantity = QStringLiteral("123456.78");
inline const QString LongestStoredQuantity = QStringLiteral("123456.789");
inline const QString LongestPercent = QStringLiteral("100.00");
inline const QString LongestBalance = QStringLiteral("123456789.00 Dr.");

inline QString gridName(const FlexGrid* g)
{
    return g->objectName().isEmpty() ? QStringLiteral("grid") : g->objectName();
}

inline QString headingOf(const FlexGrid* g, int col)
{
    QString h = g->FixedRows() > 0 ? g->TextMatrix(0, col).simplified() : QString();
    return h.isEmpty() ? QString::number(col) : h;
}

// The frozen columns' own view laid over the table (shown only while the grid has such
// columns).
inline QTableView* frozenView(const FlexGrid* g)
{
    for (QTableView* v : g->table()->findChildren<QTableView*>(Qt::FindDirectChildrenOnly))
        if (v->isVisible())
            return v;
    return nullptr;
}

// A cell in the table's coordinates: where it lies (less the grid line), and the part of
// the table where it is seen.
struct CellPlace {
    QRect cell;
    QRect seen;
};

// The part of a widget inside every widget around it up to its window (a screen larger
// than the main window's working area is cut by it), in the widget's coordinates.
inline QRect insideItsWindow(const QWidget* w)
{
    const QPoint origin = w->mapTo(w->window(), QPoint(0, 0));
    QRect r(origin, w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget())
        r &= QRect(p->mapTo(w->window(), QPoint(0, 0)), p->size());
    return r.translated(-origin);
}

// `inWindow`: the part of the grid the main window shows, else the grid's own view.
inline CellPlace placeOf(const FlexGrid* g, int row, int col, bool inWindow = true)
{
    QTableWidget* t = g->table();
    const QModelIndex idx = t->model()->index(row - g->FixedRows(), col);
    QTableView* frozen = frozenView(g);
    const bool inFrozen = frozen && col < std::max(g->FixedCols(), g->frozenCols());
    const QAbstractItemView* view = inFrozen ? static_cast<QAbstractItemView*>(frozen) : t;
    CellPlace p;
    // The cell less its grid line, as the view gives it to the delegate that paints it.
    p.cell = view->visualRect(idx).translated(view->viewport()->mapTo(t, QPoint(0, 0)));
    p.seen = QRect(view->viewport()->mapTo(t, QPoint(0, 0)), view->viewport()->size());
    if (inWindow)
        p.seen &= insideItsWindow(view->viewport()).translated(view->viewport()->mapTo(t, QPoint(0, 0)));
    if (!inFrozen && frozen)
        p.seen.setLeft(std::max(p.seen.left(), frozen->geometry().right() + 1));
    return p;
}

// Where the cell's text is painted: aligned in the cell less the style's margin a side;
// an empty rect when it is wider than that room.
inline QRect textPlace(const FlexGrid* g, int row, int col, const QRect& cell)
{
    QTableWidget* t = g->table();
    const QModelIndex idx = t->model()->index(row - g->FixedRows(), col);
    const QVariant f = idx.data(Qt::FontRole);
    const QFont font = f.isValid() ? qvariant_cast<QFont>(f) : t->font();
    const int width = cellTextWidth(font, idx.data().toString());
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const QRect room = cell.adjusted(margin, 0, -margin, 0);
    if (width > room.width())
        return QRect();
    const QVariant a = idx.data(Qt::TextAlignmentRole);
    const Qt::Alignment align = a.isValid() ? Qt::Alignment(a.toInt()) : Qt::AlignLeft;
    const int left = (align & Qt::AlignRight)     ? room.right() + 1 - width
                     : (align & Qt::AlignHCenter) ? room.left() + (room.width() - width) / 2
                                                  : room.left();
    return QRect(left, room.top(), width, room.height());
}

// Whether anything is painted in `part`: a pixel unlike the background there.
inline bool inkIn(const QImage& picture, const QRect& part, const QColor& back)
{
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - back.red()) > 48 || std::abs(c.green() - back.green()) > 48
                || std::abs(c.blue() - back.blue()) > 48)
                return true;
        }
    return false;
}

// Whether anything is painted in the part of the cell in view, between the lines of its
// text.
inline bool inkIn(const QImage& picture, const CellPlace& p)
{
    const QRect part = p.cell.intersected(p.seen).adjusted(2, 3, -2, -3);
    if (part.width() <= 0 || part.height() <= 0)
        return false;
    return inkIn(picture, part, picture.pixelColor(part.left(), p.cell.top() + 2));
}

inline QRect textRoom(const FlexGrid* g, const QRect& cell)
{
    const int margin = g->table()->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g->table()) + 1;
    return cell.adjusted(margin, 0, -margin, 0);
}

// Whether two pictures show the same pixels in the part of the cell in view.
inline bool samePixels(const QImage& a, const QImage& b, const CellPlace& p)
{
    const QRect part = p.cell.intersected(p.seen);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Whether the cell shows the grid's mark in place of its text: what it shows, against
// the same cell holding the mark.
inline bool drawnAsMark(FlexGrid* g, int row, int col)
{
    const CellPlace p = placeOf(g, row, col);
    const QImage shown = g->table()->grab().toImage();
    const QString text = g->TextMatrix(row, col);
    g->setTextMatrix(row, col, figureMark(g->table()->font(), textRoom(g, p.cell).width()));
    const QImage mark = g->table()->grab().toImage();
    g->setTextMatrix(row, col, text);
    return samePixels(shown, mark, p);
}

inline bool isEverydayFigure(const FlexGrid* g, int col);
inline bool isFigureColumn(const FlexGrid* g, int col);

// Whether a cell's text reads as a figure: a number, a balance with its side after it,
// or, in a column that holds figures, a number with its unit or suffix after it.
inline bool readsAsFigure(const FlexGrid* g, int col, const QString& text)
{
    static const QRegularExpression side(QStringLiteral("\\s*(Dr|Cr)\\.?$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unit(QStringLiteral("^\\s*(\\S+?)(\\s*%|\\s+[^\\s\\d+\\-.,].*)$"));
    if (text.trimmed().isEmpty())
        return false;
    if (parseNumber(QString(text).trimmed().remove(side), Blank::Refused).isValid())
        return true;
    const QRegularExpressionMatch m = unit.match(text);
    return m.hasMatch() && isFigureColumn(g, col) && parseNumber(m.captured(1), Blank::Refused).isValid();
}

// The faults of one grid as it shows now: figures shown in part, or not shown where
// they fit, everyday figures too wide for their column, a figure too wide for its
// column shown otherwise than by the mark, and an open cell not wholly in view.
// `room`: with the everyday figures too wide for their columns (the same as the grid
// is scrolled or a cell opened).
inline QStringList gridFigureFaults(FlexGrid* g, bool room = true)
{
    QStringList faults;
    QTableWidget* t = g->table();
    const QImage picture = t->grab().toImage();
    const bool editing = g->isEditorVisible();
    struct Marked {
        int row, col;
        CellPlace place;
        QString where;
    };
    QList<Marked> marked, cut;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r) {
        for (int c = 0; c < g->Cols(); ++c) {
            if (g->ColWidth(c) == 0 || g->RowHeight(r) == 0)
                continue;
            const CellPlace p = placeOf(g, r, c);
            const QString where = QStringLiteral("%1[%2, %3]").arg(gridName(g)).arg(r).arg(headingOf(g, c));
            if (editing && r == g->Row() && c == g->Col()) {
                if (p.cell.width() <= p.seen.width() && (p.cell.left() < p.seen.left() || p.cell.right() > p.seen.right()))
                    faults << QStringLiteral("%1 is open with %2 of its %3 px in view").arg(where)
                                  .arg(std::max(0, p.cell.intersected(p.seen).width())).arg(p.cell.width());
                continue;
            }
            const QString text = g->TextMatrix(r, c);
            if (!readsAsFigure(g, c, text))
                continue;
            // A colour swatch: its number written in its own colour, never to be read.
            if (g->cellBackColor(r, c).isValid() && g->cellForeColor(r, c) == g->cellBackColor(r, c))
                continue;
            // At the screen's own size, in sight or not.
            const QRect at = textPlace(g, r, c, p.cell);
            if (room && !at.isValid() && isEverydayFigure(g, c))
                faults << QStringLiteral("%1 has no room for \"%2\" (a column of %3 px)").arg(where, text).arg(g->ColWidth(c));
            // Lines partly above or below the grid's view, the cells a merged one covers,
            // and those the open editor, widened for its figure, lies over.
            if (editing && g->editor()->geometry().intersects(p.cell))
                continue;
            if (p.cell.top() < p.seen.top() || p.cell.bottom() > p.seen.bottom() || p.cell.right() < p.seen.left()
                || p.cell.left() > p.seen.right())
                continue;
            const QModelIndex idx = t->model()->index(r - g->FixedRows(), c);
            if (t->rowSpan(idx.row(), c) * t->columnSpan(idx.row(), c) > 1)
                continue;
            const QRect textArea = textRoom(g, p.cell);
            const bool inked = inkIn(picture, p);
            if (!at.isValid() && textArea.left() >= p.seen.left() && textArea.right() <= p.seen.right()) {
                // Too wide for its column, the cell in view.
                if (!inked)
                    faults << QStringLiteral("%1 shows \"%2\", too wide for its column, blank").arg(where, text);
                else if (g->colFigure(c) != FlexGrid::Figure::None)
                    marked << Marked{r, c, p, where};
                else
                    cut << Marked{r, c, p, where};
                continue;
            }
            const bool whole = at.isValid() && at.left() >= p.seen.left() && at.right() <= p.seen.right();
            if (!whole && inked)
                faults << QStringLiteral("%1 shows part of \"%2\" (%3 px of it in view)").arg(where, text)
                              .arg(at.isValid() ? std::max(0, at.intersected(p.seen).width())
                                                : std::max(0, p.cell.intersected(p.seen).width()));
            else if (whole && !inked)
                faults << QStringLiteral("%1 does not show \"%2\", which fits in view").arg(where, text);
        }
    }
    if (marked.isEmpty() && cut.isEmpty())
        return faults;
    // What the cells show holding the mark in place of their figures: the figure columns'
    // the same, the text columns' otherwise.
    const QList<Marked> both = marked + cut;
    QStringList texts;
    for (const Marked& m : both) {
        texts << g->TextMatrix(m.row, m.col);
        const QVariant f = t->model()->index(m.row - g->FixedRows(), m.col).data(Qt::FontRole);
        const QFont font = f.isValid() ? qvariant_cast<QFont>(f) : t->font();
        g->setTextMatrix(m.row, m.col, figureMark(font, textRoom(g, m.place.cell).width()));
    }
    const QImage withMarks = t->grab().toImage();
    for (int i = 0; i < both.size(); ++i) {
        const Marked& m = both[i];
        g->setTextMatrix(m.row, m.col, texts[i]);
        const bool asMark = samePixels(picture, withMarks, m.place);
        if (i < marked.size() && !asMark)
            faults << QStringLiteral("%1 shows \"%2\", too wide for its column, otherwise than by its mark").arg(m.where, texts[i]);
        else if (i >= marked.size() && asMark)
            faults << QStringLiteral("%1 shows the mark for \"%2\" in a text column").arg(m.where, texts[i]);
        else if (i >= marked.size() && isFigureColumn(g, m.col))
            faults << QStringLiteral("%1 shows \"%2\" cut with an ellipsis: its column holds figures and is not declared "
                                     "a figure column").arg(m.where, texts[i]);
    }
    return faults;
}

// The visible grids of a screen.
inline QList<FlexGrid*> shownGrids(QWidget* screen)
{
    QList<FlexGrid*> grids;
    for (FlexGrid* g : screen->findChildren<FlexGrid*>())
        if (g->isVisible() && g->table()->viewport()->width() > 0)
            grids << g;
    return grids;
}

inline QStringList screenGridFaults(QWidget* screen)
{
    QStringList faults;
    for (FlexGrid* g : shownGrids(screen))
        faults << gridFigureFaults(g);
    return faults;
}

// The columns of a grid that hold figures: shown, and set to the right, taking numbers
// only, headed as a figure ("Qty", "Rate", "Amount", "Bal.Qty-IN"), or sized for one.
inline bool isFigureColumn(const FlexGrid* g, int col)
{
    static const QRegularExpression figureHeading(
        QStringLiteral("(?<![a-z])(qty|quantity|rate|amount|amt|value|total|bal|stock|stk|price|cost|moq)|balqty"),
        QRegularExpression::CaseInsensitiveOption);
    if (g->ColWidth(col) == 0)
        return false;
    const bool right = g->colAlignment(col) & Qt::AlignRight;
    return right || g->isNumberColumn(col) || g->colFigure(col) != FlexGrid::Figure::None
           || figureHeading.match(headingOf(g, col)).hasMatch();
}

inline bool isQuantityColumn(const FlexGrid* g, int col)
{
    static const QRegularExpression quantity(
        QStringLiteral("(?<![a-z])(qty|quantity|stock|stk|nos|moq|rol|to order|on.hand)|balqty"),
        QRegularExpression::CaseInsensitiveOption);
    return quantity.match(headingOf(g, col)).hasMatch();
}

// Whether a clerk can type a quantity in three decimals into the column: its cells
// open to a number of ten characters.
inline bool takesStoredQuantity(const FlexGrid* g, int col)
{
    const int takes = g->colMaxLength(col);
    return !g->isColDisplayOnly(col) && g->isNumberColumn(col) && (takes == 0 || takes >= LongestStoredQuantity.size());
}

// The longest figure a column shows, as it writes its figures, by its heading: a
// quantity in three decimals where the grid is told the column shows quantities as
// stored or the clerk types them so, a balance with its side where it is told the
// column writes one; the longest amount in a column that is none of these (a count, a
// ratio).
inline QString longestFigureOf(const FlexGrid* g, int col)
{
    static const QRegularExpression rate(QStringLiteral("(?<![a-z])(rate|price)"), QRegularExpression::CaseInsensitiveOption);
    const QString heading = headingOf(g, col);
    if (g->colFigure(col) == FlexGrid::Figure::Balance)
        return LongestBalance;
    if (isQuantityColumn(g, col))
        return g->colFigure(col) == FlexGrid::Figure::StoredQuantity || takesStoredQuantity(g, col) ? LongestStoredQuantity
                                                                                                   : LongestQuantity;
    if (heading.contains(QLatin1Char('%')) || heading.contains(QLatin1String("disc"), Qt::CaseInsensitive))
        return LongestPercent;
    if (rate.match(heading).hasMatch())
        return LongestRate;
    return LongestAmount;
}

// An everyday figure, that its column shows whole at its screen's own size: a quantity,
// a rate, a percentage or an amount, by its heading.
inline bool isEverydayFigure(const FlexGrid* g, int col)
{
    static const QRegularExpression everyday(
        QStringLiteral("(?<![a-z])(qty|quantity|stock|stk|nos|moq|rol|to order|on.hand|rate|price|amount|amt|value|total|bal|"
                       "rs\\.|cost|limit|disc)|balqty|%"),
        QRegularExpression::CaseInsensitiveOption);
    return everyday.match(headingOf(g, col)).hasMatch();
}

// Every figure column of the grid's first line given the longest figure of its kind,
// through the grid's API (nothing the screen hears of). A grid without lines has its
// first one started as a clerk starts it, by a click, where a click starts one, else
// one added as a shown document's would be (a grid of lines a screen fills from other
// documents: `added` tells so; the screen knows nothing of that line, so no key is to
// open its cells, and removeRow takes it away after the look); false when it has no
// line.
inline bool fillLongestFigures(FlexGrid* g, bool* added = nullptr)
{
    if (added)
        *added = false;
    if (!g->hasDataRows() && g->isEditable() && g->clickAppendsFirstRow()) {
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        g->hideEditor();
    }
    if (!g->hasDataRows() && g->FixedRows() > 0 && added) {
        g->addRow();
        *added = true;
    }
    if (!g->hasDataRows())
        return false;
    for (int c = 0; c < g->Cols(); ++c)
        if (isFigureColumn(g, c))
            g->setTextMatrix(g->firstDataRow(), c, longestFigureOf(g, c));
    return true;
}

// Whether the open editor shows its whole text as it paints it: the point at its left
// edge lies before the first character, the one at its right edge after the last.
inline bool editorShowsWhole(QLineEdit* e)
{
    e->grab();  // the box lays its text out as it paints
    const int y = e->height() / 2;
    return e->cursorPositionAt(QPoint(1, y)) == 0 && e->cursorPositionAt(QPoint(e->width() - 2, y)) == e->text().size();
}

// Each figure column of the grid's first line opened by Tab from the cell before it (or
// by Shift+Tab from the cell after it), measured as the key leaves it, before anything
// else runs: the open cell wholly in view, a declared figure column's box showing its
// whole figure, and every figure whole or not shown.
inline QStringList openedByKeysFaults(FlexGrid* g)
{
    QStringList faults;
    const int r = g->firstDataRow();
    if (!g->hasDataRows())
        return faults;
    for (int c = 0; c < g->Cols(); ++c) {
        if (!isFigureColumn(g, c) || !g->isCellEditable(r, c))
            continue;
        int from = -1;
        bool back = false;
        for (int p = c - 1; p >= 0 && from < 0; --p)
            if (g->isCellEditable(r, p))
                from = p;
        for (int n = c + 1; n < g->Cols() && from < 0; ++n)
            if (g->isCellEditable(r, n)) {
                from = n;
                back = true;
            }
        if (from < 0)
            continue;
        g->openCell(r, from);
        if (!g->isEditorVisible() || g->Col() != from)
            continue;  // the screen keeps its lines closed now (no party chosen)
        QTest::keyClick(g->editor(), Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        if (!g->isEditorVisible())
            continue;
        const QString key = QStringLiteral("%1 from %2").arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                                                             headingOf(g, from));
        // In the grid's view as the key leaves it; in the main window's once the window
        // has brought the focus into sight, as it does before the next key arrives.
        const CellPlace open = placeOf(g, g->Row(), g->Col(), false);
        if (open.cell.width() <= open.seen.width() && (open.cell.left() < open.seen.left() || open.cell.right() > open.seen.right()))
            faults << QStringLiteral("%1: %2[%3, %4] opens with %5 of its %6 px in the grid's view").arg(key, gridName(g))
                          .arg(g->Row()).arg(headingOf(g, g->Col())).arg(std::max(0, open.cell.intersected(open.seen).width()))
                          .arg(open.cell.width());
        // A text column's box scrolls its text as a line edit does; a figure column's
        // shows the whole figure.
        if (g->colFigure(g->Col()) != FlexGrid::Figure::None && !editorShowsWhole(g->editor()))
            faults << QStringLiteral("%1: %2[%3, %4] opens on \"%5\" showing part of it").arg(key, gridName(g))
                          .arg(g->Row()).arg(headingOf(g, g->Col()), g->editor()->text());
        QApplication::processEvents();
        for (const QString& f : gridFigureFaults(g, false))
            faults << QStringLiteral("%1: %2").arg(key, f);
        g->hideEditor();
    }
    return faults;
}

} // namespace velto::test
