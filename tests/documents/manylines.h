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
#include "gridstill.h"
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

using still::addLines;
using still::clickTwice;
using still::figureColumn;
using still::inSight;
using still::lastLineInSight;
using still::onScreen;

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

// Every cell of the line that a click opens double-clicked (gridstill.h).
inline QStringList clickedLineFaults(FlexGrid* g, int line, QWidget* screen, QWidget* main, const ScriptedMessages& said, int* clicked)
{
    return still::clickedLineFaults({g, screen, main, mdiKVT::instance()->mdiArea()->viewport(), said}, line, clicked);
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
