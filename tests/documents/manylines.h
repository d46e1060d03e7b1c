#pragma once
// Clicks on the lines of a screen in the main window at a small office screen's size
// (1024 x 700), its grid holding more lines than it shows: on the last line wholly in
// sight and on line 1, every cell a click opens is clicked, and clicked again 90 ms later
// at the same point of the screen. Whatever the first click sets going (the cell opened,
// the line's item and unit or a remark's hint shown or filled under the grid, the columns
// fitted again, the table bringing the clicked cell into view) moves nothing before the
// clerk's next key: half a second after the click the grid, its scroll bars, its columns
// and every box of the screen stand where they stood, and the double-click opened the
// cell under the pointer, its whole figure selected, which takes what is typed in its
// place.
#include "core/admin/screens/mdikvt.h"
#include "core/platform/messages.h"
#include "core/ui/flexgrid.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>

namespace velto::test::manylines {

// Line 1 of every document: 123456.78 of the bolt at 10,00,000.00; lines 2 on: 4000 pins
// at 1500.00.
inline void items(MastersFixture& f)
{
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) VALUES "
           "(1, 'HX-2045-B', 'Hex bolt M20 x 150 zinc plated, grade 8.8', 'Nos', 5, 0), "
           "(2, 'P-100', 'Pin 10 mm', 'Nos', 5, 0)");
}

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

// Two clicks of the left button at one point of the main window, `apart` ms apart, each
// handled before the next comes: a double-click when within the double-click time.
inline void clickTwice(QWidget* main, QPoint at, int apart)
{
    QWindow* window = main->windowHandle();
    const ulong t = QTest::lastMouseTimestamp + 1000;
    for (int click : {0, 1}) {
        const ulong pressed = t + ulong(apart * click);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, pressed);
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, pressed + 20);
        QTest::qWait(click == 0 ? apart : 0);
    }
    QTest::lastMouseTimestamp = t + 1000;
}

// A screen of lines, and how it comes to hold more lines than its grid shows: a stored
// document of 14 lines, browsed to, or (none stored) lines added to its empty grid as a
// clerk starts them, each like the first, after what the clerk chooses first.
struct ManyLines {
    const char* name;
    const char* command;
    std::function<void(MastersFixture&, int lines)> store;
    std::function<void(QWidget* screen)> prepare;
    // Rows the screen reads to list what the clerk chooses first (a party with goods out).
    std::function<void(MastersFixture&)> source = {};
};

// The first party its box lists chosen as a click chooses it: the lines open to it.
inline std::function<void(QWidget*)> party(const char* combo)
{
    return [combo](QWidget* screen) {
        auto* box = screen->findChild<QComboBox*>(QLatin1String(combo));
        QVERIFY(box);
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemText(i).trimmed().isEmpty()) {
                pickEntry(box, box->itemText(i));
                break;
            }
        QApplication::processEvents();
    };
}

// A figure column: its cells hold figures the clerk types over.
inline bool figureColumn(const FlexGrid* g, int col)
{
    return g->isNumberColumn(col) || g->colFigure(col) != FlexGrid::Figure::None;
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
    auto shown = [g] {
        int rows = 0;
        for (int r = 0; r < g->table()->rowCount(); ++r)
            rows += g->table()->rowViewportPosition(r) + g->table()->rowHeight(r) <= g->table()->viewport()->height();
        return rows;
    };
    while (g->hasDataRows() && g->dataRowCount() < 40 && (g->dataRowCount() < 4 || g->dataRowCount() < shown() + 3)) {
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

// The last line wholly in sight: in the grid's view and in the working area's.
inline int lastLineInSight(const FlexGrid* g, const QWidget* area)
{
    int last = -1;
    const QTableWidget* t = g->table();
    for (int r = 0; r < t->rowCount(); ++r) {
        const QRect line(0, t->rowViewportPosition(r), 1, t->rowHeight(r));
        const QRect inArea(t->viewport()->mapTo(area, line.topLeft()), line.size());
        if (line.top() >= 0 && line.bottom() < t->viewport()->height() && inArea.top() >= 0 && inArea.bottom() < area->height())
            last = r + g->firstDataRow();
    }
    return last;
}

// What a click may not move: the grid, its scroll bars, its columns and every box of
// the screen, where the main window shows them.
inline QStringList stillPicture(const FlexGrid* g, const QWidget* screen, const QWidget* main)
{
    auto at = [main](const QWidget* w) {
        const QRect r(w->mapTo(main, QPoint(0, 0)), w->size());
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList p{QStringLiteral("the grid at ") + at(g),
                  QStringLiteral("its scroll bars at %1, %2").arg(g->table()->horizontalScrollBar()->value())
                      .arg(g->table()->verticalScrollBar()->value())};
    for (int c = 0; c < g->Cols(); ++c)
        p << QStringLiteral("column %1 at %2").arg(c).arg(g->table()->horizontalHeader()->sectionViewportPosition(c));
    for (const QWidget* w : screen->findChildren<QWidget*>()) {
        const bool box = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
                         || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
                         || qobject_cast<const QPlainTextEdit*>(w);
        bool inGrid = false;
        for (const QWidget* p = w; p && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<const FlexGrid*>(p);
        if (box && !inGrid && w->isVisible())
            p << w->objectName() + QStringLiteral(" at ") + at(w);
    }
    return p;
}

// Every cell of the line that a click opens, clicked and clicked again 90 ms later at the
// same point of the screen: half a second after the click nothing has moved, the cell
// under the pointer is open with its whole text selected, and a figure cell takes 10
// typed in place of its figure (put back after).
inline QStringList clickedLineFaults(FlexGrid* g, int line, QWidget* screen, QWidget* main, const ScriptedMessages& said, int* clicked)
{
    QStringList faults;
    QWidget* area = mdiKVT::instance()->mdiArea()->viewport();
    for (int col = 0; col < g->Cols(); ++col) {
        if (g->isColHidden(col) || !g->isCellEditable(line, col))
            continue;
        const QRect seen = inSight(g, line, col, area);
        if (seen.width() < 8 || seen.height() < 8)
            continue;  // out of sight: nothing to aim at
        ++*clicked;
        const QString where = QStringLiteral("line %1's %2").arg(line).arg(g->TextMatrix(0, col).simplified());
        const QStringList before = stillPicture(g, screen, main);
        QElapsedTimer since;
        since.start();
        clickTwice(main, area->mapTo(main, seen.center()), 90);
        QTest::qWait(std::max<int>(0, 500 - int(since.elapsed())));
        const QStringList after = stillPicture(g, screen, main);
        for (int i = 0; i < std::min(before.size(), after.size()); ++i)
            if (before[i] != after[i])
                faults << QStringLiteral("a click on %1 moved %2 to %3").arg(where, before[i], after[i].section(" at ", 1));
        if (before.size() != after.size())
            faults << QStringLiteral("a click on %1 showed or hid a box").arg(where);
        if (before != after)
            continue;
        if (!g->isEditorVisible() || QApplication::focusWidget() != g->editor() || g->Row() != line) {
            faults << QStringLiteral("a double-click on %1 left %2, the focus on %3 (last said: %4)")
                          .arg(where, g->isEditorVisible() ? QStringLiteral("line %1 open").arg(g->Row()) : QStringLiteral("nothing open"),
                               QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"),
                               said.lastText());
            continue;
        }
        if (g->Col() != col)
            continue;  // the screen opens another cell of the line for a click there
        QLineEdit* box = g->editor();
        if (box->selectedText() != box->text())
            faults << QStringLiteral("a double-click on %1 selected \"%2\" of \"%3\"").arg(where, box->selectedText(), box->text());
        if (!figureColumn(g, col))
            continue;
        const QString figure = box->text();
        QTest::keyClicks(box, QStringLiteral("10"));
        // The figure replaced: "510" is 10 typed after it. A line held to a limit (the stock
        // of an item these lines do not name) reads the limit.
        const QString now = g->TextMatrix(line, col);
        if (now != QLatin1String("10") && (now.isEmpty() || now.size() > 2))
            faults << QStringLiteral("%1 reads %2 after 10 was typed over %3").arg(where, now, figure);
        box->setText(figure);
    }
    return faults;
}

// Every cell a click opens on the last line wholly in sight and on line 1 of the screen's
// grid, holding more lines than it shows, in the main window at 1024 x 700: nothing moves
// and the cell under the pointer takes what is typed (clickedLineFaults). Fails the test
// with what moved or did not open.
inline void holdStillOn(const ManyLines& s)
{
    MastersFixture f;
    failTestOnViolation(f.messages);
    grantAllRights(f);
    items(f);
    if (s.source)
        s.source(f);
    if (s.store)
        s.store(f, 14);
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    QWidget* w = openedByCommand(*main, QLatin1String(s.command));
    QVERIFY2(w, "the command opened no screen");
    if (s.prepare)
        s.prepare(w);
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QVERIFY(grid);
    if (s.store)
        drive::clickOn(w->findChild<QPushButton*>(QStringLiteral("cmdMoveLast")));
    else
        addLines(grid);
    QVERIFY2(grid->dataRowCount() >= 12 || !s.store, "the document is not shown");
    QWidget* area = main->mdiArea()->viewport();
    const int last = lastLineInSight(grid, area);
    QVERIFY2(last > grid->firstDataRow() && last < grid->lastRow(), qPrintable(QStringLiteral("line %1 is the last in sight of %2")
                                                                               .arg(last).arg(grid->dataRowCount())));
    QStringList faults;
    int clicked = 0;
    for (int line : {last, grid->firstDataRow()})
        faults << clickedLineFaults(grid, line, w, main.get(), f.messages, &clicked);
    savedPicture(main.get(), QStringLiteral("manylines_%1.png").arg(QLatin1String(s.command)));
    QVERIFY2(clicked >= 2, "too few cells in sight to click");
    f.messages.clear();
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

} // namespace velto::test::manylines
