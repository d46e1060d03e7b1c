#pragma once
// What a clerk reads of the figures in a screen's grids: a figure (a text that reads
// as a number, a balance's "Dr" or "Cr" after it) shows whole or not at all, and an open cell lies wholly in view.
//
// Each grid's table is painted as it shows, with the frozen columns laid over it and
// the open editor, and every figure cell of a line wholly in view (top to bottom) is
// looked at: where its text lies as the style lays it (aligned in the cell less its
// margins), and whether any of it is painted in the part of the cell in view. A
// figure that does not lie wholly in that part (the grid's edge, the frozen columns
// or its own column's width cuts it) must show no ink there; one that does must show.
#include "core/platform/textnumber.h"
#include "core/ui/flexgrid.h"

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

// The longest figures a document holds: an amount (a rate, a value, a total) and a
// quantity.
inline const QString LongestAmount = QStringLiteral("123456789.00");
inline const QString LongestQuantity = QStringLiteral("123456.789");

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
    p.cell = view->visualRect(idx).translated(view->viewport()->mapTo(t, QPoint(0, 0)));
    if (t->showGrid())
        p.cell.adjust(0, 0, -1, -1);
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
    const int width = QFontMetrics(font).horizontalAdvance(idx.data().toString());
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

// Whether anything is painted in the part of the cell in view, between the lines of its
// text: a pixel unlike the cell's background there.
inline bool inkIn(const QImage& picture, const CellPlace& p)
{
    const QRect part = p.cell.intersected(p.seen).adjusted(2, 3, -2, -3);
    if (part.width() <= 0 || part.height() <= 0)
        return false;
    const QColor back = picture.pixelColor(part.left(), p.cell.top() + 2);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (std::abs(c.red() - back.red()) > 48 || std::abs(c.green() - back.green()) > 48
                || std::abs(c.blue() - back.blue()) > 48)
                return true;
        }
    return false;
}

// The faults of one grid as it shows now: figures shown in part, figures in full view
// not shown, and an open cell not wholly in view.
inline QStringList gridFigureFaults(const FlexGrid* g)
{
    QStringList faults;
    QTableWidget* t = g->table();
    const QImage picture = t->grab().toImage();
    const bool editing = g->isEditorVisible();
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
            // Lines partly above or below the grid's view, and the cells a merged one covers.
            if (p.cell.top() < p.seen.top() || p.cell.bottom() > p.seen.bottom() || p.cell.right() < p.seen.left()
                || p.cell.left() > p.seen.right())
                continue;
            const QModelIndex idx = t->model()->index(r - g->FixedRows(), c);
            if (t->rowSpan(idx.row(), c) * t->columnSpan(idx.row(), c) > 1)
                continue;
            const QString text = g->TextMatrix(r, c);
            static const QRegularExpression side(QStringLiteral("\\s*(Dr|Cr)\\.?$"), QRegularExpression::CaseInsensitiveOption);
            if (text.trimmed().isEmpty() || !parseNumber(QString(text).trimmed().remove(side), Blank::Refused).isValid())
                continue;
            const QRect at = textPlace(g, r, c, p.cell);
            const bool whole = at.isValid() && at.left() >= p.seen.left() && at.right() <= p.seen.right();
            const bool inked = inkIn(picture, p);
            if (!whole && inked)
                faults << QStringLiteral("%1 shows part of \"%2\" (%3 px of it in view)").arg(where, text)
                              .arg(at.isValid() ? std::max(0, at.intersected(p.seen).width())
                                                : std::max(0, p.cell.intersected(p.seen).width()));
            else if (whole && !inked)
                faults << QStringLiteral("%1 does not show \"%2\", which fits in view").arg(where, text);
        }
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
// only, or headed as a figure ("Qty", "Rate", "Amount", "Bal.Qty-IN").
inline bool isFigureColumn(const FlexGrid* g, int col)
{
    static const QRegularExpression figureHeading(
        QStringLiteral("qty|quantity|rate|amount|amt|value|total|bal|stock|stk|price|cost"),
        QRegularExpression::CaseInsensitiveOption);
    if (g->ColWidth(col) == 0)
        return false;
    const bool right = g->colAlignment(col) & Qt::AlignRight;
    return right || g->isNumberColumn(col) || figureHeading.match(headingOf(g, col)).hasMatch();
}

inline bool isQuantityColumn(const FlexGrid* g, int col)
{
    static const QRegularExpression quantity(QStringLiteral("qty|quantity|stock|stk|nos"),
                                             QRegularExpression::CaseInsensitiveOption);
    return quantity.match(headingOf(g, col)).hasMatch();
}

// Every figure column of the grid's first line given the longest figure of its kind,
// through the grid's API (nothing the screen hears of). A grid without lines has its
// first one started as a clerk starts it, by a click, where a click starts one; false
// when it has none.
inline bool fillLongestFigures(FlexGrid* g)
{
    if (!g->hasDataRows() && g->isEditable() && g->clickAppendsFirstRow()) {
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        g->hideEditor();
    }
    if (!g->hasDataRows())
        return false;
    for (int c = 0; c < g->Cols(); ++c)
        if (isFigureColumn(g, c))
            g->setTextMatrix(g->firstDataRow(), c, isQuantityColumn(g, c) ? LongestQuantity : LongestAmount);
    return true;
}

// Each figure column of the grid's first line opened by Tab from the cell before it (or
// by Shift+Tab from the cell after it), measured as the key leaves it, before anything
// else runs: the open cell wholly in view, and every figure whole or not shown.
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
        QApplication::processEvents();
        for (const QString& f : gridFigureFaults(g))
            faults << QStringLiteral("%1: %2").arg(key, f);
        g->hideEditor();
    }
    return faults;
}

} // namespace velto::test
