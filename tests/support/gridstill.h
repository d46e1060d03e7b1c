#pragma once
// A grid of a screen clicked as a clerk clicks it, in the main window: a cell clicked and
// clicked again 90 ms later at the same point of the screen. Whatever the first click
// sets going (the cell opened, a box before it losing the focus and hiding what it showed,
// the line's item and unit or a remark's hint shown or filled under the grid, the columns
// fitted again, the table bringing the clicked cell into view) moves nothing before the
// clerk's next key: half a second after the click the grid, its scroll bars, its columns,
// every other grid and every box of the screen stand where they stood, and the
// double-click opened the cell under the pointer, its whole text selected, and a figure
// cell takes what is typed in place of its figure.
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>

namespace velto::test::still {

// A cell where the clerk sees it: on the screen.
inline QRect onScreen(const FlexGrid* grid, int row, int col)
{
    const QRect cell = grid->cellRect(row, col);
    return QRect(grid->table()->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

// The part of a cell that the grid and the working area show, in the area's viewport.
inline QRect inSight(const FlexGrid* grid, int row, int col, const QWidget* area)
{
    const QWidget* view = grid->table()->viewport();
    const QRect cell = grid->cellRect(row, col) & view->rect();
    return QRect(view->mapTo(area, cell.topLeft()), cell.size()) & area->rect();
}

// Two clicks of the left button at one point of the window, `apart` ms apart, each
// handled before the next comes: a double-click when within the double-click time.
inline void clickTwice(QWidget* window, QPoint at, int apart)
{
    QWindow* handle = window->windowHandle();
    const ulong t = QTest::lastMouseTimestamp + 1000;
    for (int click : {0, 1}) {
        const ulong pressed = t + ulong(apart * click);
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, pressed);
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, pressed + 20);
        QTest::qWait(click == 0 ? apart : 0);
    }
    QTest::lastMouseTimestamp = t + 1000;
}

// A figure column: its cells hold figures the clerk types over.
inline bool figureColumn(const FlexGrid* g, int col)
{
    return g->isNumberColumn(col) || g->colFigure(col) != FlexGrid::Figure::None;
}

// The lines that show whole in the grid's view.
inline int linesShown(const FlexGrid* g)
{
    int rows = 0;
    const QTableWidget* t = g->table();
    for (int r = 0; r < t->rowCount(); ++r)
        rows += t->rowViewportPosition(r) >= 0 && t->rowViewportPosition(r) + t->rowHeight(r) <= t->viewport()->height();
    return rows;
}

// Lines like the first added through the grid until it holds three more than it shows:
// the first started by a click where a click starts one, else added too; each figure
// cell holding 5.
inline void addLines(FlexGrid* g)
{
    if (!g->hasDataRows() && g->clickAppendsFirstRow()) {
        QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        g->hideEditor();
    }
    if (!g->hasDataRows())
        g->addRow();
    while (g->hasDataRows() && g->dataRowCount() < 40 && (g->dataRowCount() < 4 || g->dataRowCount() < linesShown(g) + 3)) {
        QStringList cells;
        for (int c = 0; c < g->Cols(); ++c)
            cells << (c == g->numberColumn() ? QString::number(g->dataRowCount() + 1) : QString());
        g->addRow(cells);
    }
    for (int r = g->firstDataRow(); r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            if (c != g->numberColumn() && figureColumn(g, c) && g->TextMatrix(r, c).trimmed().isEmpty())
                g->setTextMatrix(r, c, QStringLiteral("5"));
    // Laid out as the lines a clerk types are (the scroll bar they bring, the columns
    // fitted beside it), and shown from line 1.
    g->table()->doItemsLayout();
    QTest::qWait(20);
    g->table()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
}

// Whether the line shows whole in the grid's view and in the working area's.
inline bool lineInSight(const FlexGrid* g, int row, const QWidget* area)
{
    const QTableWidget* t = g->table();
    const int r = row - g->firstDataRow();
    if (r < 0 || r >= t->rowCount() || t->isRowHidden(r))
        return false;
    const QRect line(0, t->rowViewportPosition(r), 1, t->rowHeight(r));
    const QRect inArea(t->viewport()->mapTo(area, line.topLeft()), line.size());
    return line.top() >= 0 && line.bottom() < t->viewport()->height() && inArea.top() >= 0 && inArea.bottom() < area->height();
}

// The last line wholly in sight: in the grid's view and in the working area's.
inline int lastLineInSight(const FlexGrid* g, const QWidget* area)
{
    int last = -1;
    for (int r = g->firstDataRow(); r < g->Rows(); ++r)
        if (lineInSight(g, r, area))
            last = r;
    return last;
}

// The place of a widget in the window, as "x,y wxh".
inline QString placeIn(const QWidget* w, const QWidget* window)
{
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The place of another grid in the window, as "x,y w": where its lines stand. Its height
// is not its place: a panel of balances shortened under the pick list keeps its lines
// where they stood.
inline QString gridPlaceIn(const QWidget* w, const QWidget* window)
{
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    return QStringLiteral("%1,%2 %3 wide").arg(at.x()).arg(at.y()).arg(w->width());
}

// What a click may not move: the grid, its scroll bars, its columns, every other grid and
// every box of the screen, where the window shows them. A pick list is none of these: it
// comes and goes with the cell it serves.
inline QStringList picture(const FlexGrid* g, const QWidget* screen, const QWidget* window)
{
    QStringList p{QStringLiteral("the grid at ") + placeIn(g, window),
                  QStringLiteral("its scroll bars at %1, %2").arg(g->table()->horizontalScrollBar()->value())
                      .arg(g->table()->verticalScrollBar()->value())};
    for (int c = 0; c < g->Cols(); ++c)
        p << QStringLiteral("column %1 at %2").arg(c).arg(g->table()->horizontalHeader()->sectionViewportPosition(c));
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        const bool box = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
                         || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
                         || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
                         || (qobject_cast<const FlexGrid*>(w) && w != g);
        bool inGrid = false;
        for (const QWidget* p = w->parentWidget(); p && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<const FlexGrid*>(p);
        if (box && !inGrid && w->isVisible())
            p << w->objectName() + QStringLiteral(" at ")
                     + (qobject_cast<const FlexGrid*>(w) ? gridPlaceIn(w, window) : placeIn(w, window));
    }
    return p;
}

// Where a grid is clicked: the screen, the window the clerk clicks in and the part of it
// the screen shows in (the main window's working area), and what the screen says.
// `once`: a screen whose double-click on the grid does a deed of its own (a day's column
// marked present) has its cells clicked once, as the clerk clicks a cell to type in it.
struct Clicking {
    FlexGrid* grid;
    QWidget* screen;
    QWidget* window;
    QWidget* area;
    const ScriptedMessages& said;
    bool once = false;
};

// The cell clicked and clicked again 90 ms later at its middle where it shows (or clicked
// once, Clicking::once), and half a second given to what the clicks set going: what moved
// meanwhile, named by `where`; empty when nothing did.
inline QStringList movedByClick(const Clicking& c, int line, int col, const QString& where)
{
    QStringList faults;
    const QRect seen = inSight(c.grid, line, col, c.area);
    const QStringList before = picture(c.grid, c.screen, c.window);
    QElapsedTimer since;
    since.start();
    const QPoint at = c.area->mapTo(c.window, seen.center());
    if (c.once)
        QTest::mouseClick(c.window->windowHandle(), Qt::LeftButton, {}, at);
    else
        clickTwice(c.window, at, 90);
    QTest::qWait(std::max<int>(0, 500 - int(since.elapsed())));
    const QStringList after = picture(c.grid, c.screen, c.window);
    for (int i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            faults << QStringLiteral("a click on %1 moved %2 to %3").arg(where, before[i], after[i].section(" at ", 1));
    if (before.size() != after.size())
        faults << QStringLiteral("a click on %1 showed or hid a box").arg(where);
    return faults;
}

// The cell double-clicked (movedByClick): nothing has moved, the cell under the pointer
// is open with its whole text selected, and a figure cell takes 10 typed in place of its
// figure (put back after). A cell of the line other than the one clicked may open (a
// screen that leads the clerk to the line's first cell). What went wrong, named by
// `where`; empty when nothing did.
inline QStringList doubleClickFaults(const Clicking& c, int line, int col, const QString& where)
{
    FlexGrid* g = c.grid;
    QStringList faults = movedByClick(c, line, col, where);
    if (!faults.isEmpty())
        return faults;
    if (!g->isEditorVisible() || QApplication::focusWidget() != g->editor() || g->Row() != line) {
        faults << QStringLiteral("a double-click on %1 left %2, the focus on %3 (last said: %4)")
                      .arg(where, g->isEditorVisible() ? QStringLiteral("line %1 open").arg(g->Row()) : QStringLiteral("nothing open"),
                           QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"),
                           c.said.lastText());
        return faults;
    }
    if (g->Col() != col)
        return faults;  // the screen opens another cell of the line for a click there
    QLineEdit* box = g->editor();
    if (box->selectedText() != box->text())
        faults << QStringLiteral("a double-click on %1 selected \"%2\" of \"%3\"").arg(where, box->selectedText(), box->text());
    if (!figureColumn(g, col))
        return faults;
    const QString figure = box->text();
    QTest::keyClicks(box, QStringLiteral("10"));
    // The figure replaced: "510" is 10 typed after it. A line held to a limit (the stock
    // of an item these lines do not name) reads the limit.
    const QString now = g->TextMatrix(line, col);
    if (now != QLatin1String("10") && (now.isEmpty() || now.size() > 2))
        faults << QStringLiteral("%1 reads %2 after 10 was typed over %3").arg(where, now, figure);
    box->setText(figure);
    return faults;
}

// The cells of a line that a click opens and that show enough to aim at.
inline QList<int> cellsToClick(const FlexGrid* g, int line, const QWidget* area)
{
    QList<int> cols;
    for (int col = 0; col < g->Cols(); ++col) {
        if (g->isColHidden(col) || !g->isCellEditable(line, col))
            continue;
        const QRect seen = inSight(g, line, col, area);
        if (seen.width() >= 8 && seen.height() >= 8)
            cols << col;
    }
    return cols;
}

inline QString cellName(const FlexGrid* g, int line, int col)
{
    return QStringLiteral("%1 line %2's %3").arg(g->objectName()).arg(line).arg(g->TextMatrix(0, col).simplified());
}

// Every cell of the line that a click opens, double-clicked (doubleClickFaults); *clicked
// counts them.
inline QStringList clickedLineFaults(const Clicking& c, int line, int* clicked)
{
    QStringList faults;
    for (int col : cellsToClick(c.grid, line, c.area)) {
        if (!inSight(c.grid, line, col, c.area).isValid())
            continue;  // a click before scrolled it out of sight
        ++*clicked;
        faults << doubleClickFaults(c, line, col, cellName(c.grid, line, col));
    }
    return faults;
}

} // namespace velto::test::still
