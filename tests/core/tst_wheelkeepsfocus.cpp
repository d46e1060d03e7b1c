// A turn of the wheel over a grid with an open cell scrolls the grid and closes the
// cell, as scrolling by hand does, and leaves the focus in the grid: it once went to
// the next control in the chain ("|<<" on the labour DC, whose next Space browsed to
// the first DC; "Search PO No." on the customer order; the remarks box on the sales DC,
// which took the next figure typed), and the working area jumped to show it. Every line
// grid of every screen the menus open, in the main window at 1024 x 700, holding more
// lines than it shows: a cell of the last line in sight opened by a click, one notch of
// the wheel over the lines (or over the open cell) sent through the window: the grid
// scrolled, the focus is in the grid, and neither the working area nor a box of the
// screen moved. Also with the working area scrolled to its foot by the clerk.
#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "linegrids.h"
#include "mastersfixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test::linegrids;
using velto::test::MastersFixture;

namespace {

// The first or the last line wholly in the grid's view and the working area's.
int lineInSight(const FlexGrid* g, bool last)
{
    const QWidget* area = mdiKVT::instance()->mdiArea()->viewport();
    const QTableWidget* t = g->table();
    int found = -1;
    for (int r = 0; r < t->rowCount(); ++r) {
        const QRect line(0, t->rowViewportPosition(r), 1, t->rowHeight(r));
        // A screen in a window of its own shows all its grid shows.
        const QRect inArea = area->isAncestorOf(t) ? QRect(t->viewport()->mapTo(area, line.topLeft()), line.size())
                                                   : QRect(0, 0, 1, 1);
        if (line.top() >= 0 && line.bottom() < t->viewport()->height() && inArea.top() >= 0
            && inArea.bottom() < area->height()) {
            found = r + g->firstDataRow();
            if (!last)
                break;
        }
    }
    return found;
}

bool inGrid(const FlexGrid* g, const QWidget* w)
{
    return w && (w == g->table() || w == g->editor() || g->isAncestorOf(w));
}

QString nameOf(const QWidget* w)
{
    return w ? QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
             : QStringLiteral("nothing");
}

// A cell of the last line in sight (or the first, which the notch takes out of the
// grid's view) opened by a click, one notch of the wheel over the grid's lines (a line
// beside it, or the open cell itself, where the pointer rests after the click): what
// went wrong.
QStringList wheelFaults(FlexGrid* g, QWidget* screen, const QString& where, const AnswerYes& said, bool overCell,
                        bool lastLine, bool byKeys)
{
    const int line = lineInSight(g, lastLine);
    const int col = line < 0 ? -1 : plainColumn(g, line);
    if (line < 0 || col < 0)
        return {where + QStringLiteral(" shows no line to open")};
    if (byKeys) {
        // The line's cell highlighted on the table and opened by Enter.
        g->table()->setFocus(Qt::OtherFocusReason);
        g->table()->setCurrentCell(line - g->firstDataRow(), col);
        QTest::keyClick(g->table(), Qt::Key_Return);
    } else {
        clickGrid(g, line, col);
    }
    QTest::qWait(20);
    if (!g->isEditorVisible() || QApplication::focusWidget() != g->editor())
        return {QStringLiteral("%1: a click on line %2 opened nothing (the focus on %3, last said: %4)")
                    .arg(where).arg(line).arg(nameOf(QApplication::focusWidget()), said.lastText())};
    QStringList faults;
    const QStringList before = screenPlaces(screen);
    const int scrolled = g->table()->verticalScrollBar()->value();
    if (overCell)
        wheelNotch(g->editor(), g->editor()->rect().center());
    else
        wheelNotch(g->table()->viewport(),
                   g->cellRect(line, col).center() + QPoint(0, (lastLine ? -1 : 1) * g->cellRect(line, col).height()));
    QTest::qWait(50);
    if (g->table()->verticalScrollBar()->value() == scrolled)
        faults << where + QStringLiteral(" did not scroll under the wheel");
    if (g->isEditorVisible())
        faults << where + QStringLiteral(" kept its cell open under the wheel");
    if (!inGrid(g, QApplication::focusWidget()))
        faults << where + QStringLiteral(": the wheel sent the focus to ") + nameOf(QApplication::focusWidget());
    const QStringList after = screenPlaces(screen);
    for (int i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i])
            faults << QStringLiteral("%1: the wheel moved %2 to %3").arg(where, before[i], after[i].section(" at ", 1));
    if (before.size() != after.size())
        faults << where + QStringLiteral(": the wheel showed or hid a box");
    return faults;
}

} // namespace

class tst_wheelkeepsfocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::prepareEveryScreen(*m_fixture);
        storeLineSources(*m_fixture);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void everyLineGrid_data();
    void everyLineGrid();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

void tst_wheelkeepsfocus::everyLineGrid_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700)});
}

void tst_wheelkeepsfocus::everyLineGrid()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    lookAtEveryGrid(*m_fixture, command, size, "wheel turned over", [&](GridLook& at) {
        FlexGrid* g = at.grid;
        const QString grid = g->objectName();
        QString why;
        if (!bringLines(at.screen, g, 3, &why)) {
            at.reached << QStringLiteral("%1 not reached: %2 (last said: %3)").arg(grid, why, at.said.lastText());
            return;
        }
        // As the screen stands in the working area, and with the area scrolled to its foot by
        // the clerk (a tall screen's grid cut at the top).
        QScrollBar* area = at.main.mdiArea()->verticalScrollBar();
        struct Turn {
            bool foot, overCell, lastLine, byKeys;
        };
        for (const Turn& turn : {Turn{false, false, true, false}, Turn{false, true, true, false},
                                 Turn{false, false, false, false}, Turn{false, false, false, true},
                                 Turn{true, false, true, false}, Turn{true, false, false, true}}) {
            const auto [foot, overCell, lastLine, byKeys] = turn;
            if (foot && area->maximum() == 0)
                continue;
            g->table()->setFocus();
            g->hideEditor();
            g->table()->verticalScrollBar()->setValue(0);
            QApplication::processEvents();
            area->setValue(foot ? area->maximum() : area->minimum());
            QApplication::processEvents();
            const QString where = grid + (foot ? QStringLiteral(" (the area at its foot)") : QString())
                                  + (overCell ? QStringLiteral(" (over the open cell)") : QString())
                                  + (lastLine ? QString() : QStringLiteral(" (the first line's cell)"))
                                  + (byKeys ? QStringLiteral(" (opened by Enter)") : QString());
            at.faults << wheelFaults(g, at.screen, where, at.said, overCell, lastLine, byKeys);
            at.reached << where;
        }
    });
}

QTEST_MAIN(tst_wheelkeepsfocus)
#include "tst_wheelkeepsfocus.moc"
