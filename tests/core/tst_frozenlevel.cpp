// The frozen columns of a grid (the line numbers, an employee's name) stand level with
// their lines at every scroll. Lines added at the foot of the store credit note, the sales
// DC and both labour DCs until the grid scrolled showed each line's number one short
// ("16" beside line 17) until the grid was scrolled again: the frozen view followed the
// table's scroll before its own range had grown. Every grid with frozen columns of every
// screen the menus open, in the main window at 1024 x 700: lines added by Down on the last
// line as a clerk adds them, until the grid scrolls, each number checked against its line
// as each line comes; then the keys walk the lines from the first to the last, and the
// wheel turns back, each step checked. A grid whose lines the clerk does not add (the
// shift plan, the attendance) is walked and turned as it shows.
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
#include <QTableView>
#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test::linegrids;
using velto::test::MastersFixture;

namespace {

QTableView* frozenOf(const FlexGrid* g)
{
    auto* v = g->table()->findChild<QTableView*>(QStringLiteral("frozen"), Qt::FindDirectChildrenOnly);
    return v && v->isVisible() ? v : nullptr;
}

// The lines whose frozen cells do not stand level with them.
QString unlevel(const FlexGrid* g, const QString& when)
{
    const QTableView* frozen = frozenOf(g);
    const QTableWidget* t = g->table();
    QStringList off;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (t->isRowHidden(r))
            continue;
        const QModelIndex i = t->model()->index(r, 0);
        const int line = t->visualRect(i).top(), number = frozen->visualRect(i).top();
        if (line != number)
            off << QStringLiteral("line %1 (%2)").arg(r + g->firstDataRow()).arg(number - line);
    }
    return off.isEmpty() ? QString()
                         : QStringLiteral("%1 %2: frozen cells off their lines by px: %3").arg(g->objectName(), when,
                                                                                               off.join(QStringLiteral(", ")));
}

} // namespace

class tst_frozenlevel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::prepareEveryScreen(*m_fixture);
        storeLineSources(*m_fixture);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void everyFrozenGrid_data();
    void everyFrozenGrid();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

void tst_frozenlevel::everyFrozenGrid_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700)});
}

void tst_frozenlevel::everyFrozenGrid()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    lookAtEveryGrid(*m_fixture, command, size, "frozen columns followed on", [&](GridLook& at) {
        FlexGrid* g = at.grid;
        if (!frozenOf(g))
            return;
        const QString grid = g->objectName();
        QString why;
        bool byKeys = false;
        QScrollBar* lines = g->table()->verticalScrollBar();
        const bool added = bringLines(at.screen, g, 2, &why, &byKeys, [&](int row) {
            // Checked as the key leaves the new line, before anything else runs.
            if (const QString off = unlevel(g, QStringLiteral("as line %1 came").arg(row)); !off.isEmpty())
                at.faults << off;
        });
        if (!added) {
            at.reached << QStringLiteral("%1 not reached: %2 (last said: %3)").arg(grid, why, at.said.lastText());
            return;
        }
        if (byKeys && lines->value() == 0)
            at.faults << grid + QStringLiteral(": the lines added did not scroll it");
        at.reached << grid + (byKeys ? QStringLiteral(" (lines added by Down)") : QString());
        // The keys down the lines from the first, then the wheel back up.
        const int col = plainColumn(g, g->firstDataRow());
        g->table()->setFocus();
        g->hideEditor();
        lines->setValue(0);
        QApplication::processEvents();
        if (col >= 0) {
            g->openCell(g->firstDataRow(), col);
            for (int r = g->firstDataRow() + 1; r <= g->lastRow() && g->isEditorVisible(); ++r) {
                QTest::keyClick(g->editor(), Qt::Key_Down);
                if (const QString off = unlevel(g, QStringLiteral("Down to line %1").arg(r)); !off.isEmpty()) {
                    at.faults << off;
                    break;
                }
            }
        }
        for (int notch = 0; notch < 3 && lines->value() > 0; ++notch) {
            wheelNotch(g->table()->viewport(), g->table()->viewport()->rect().center(), 1);
            QApplication::processEvents();
            if (const QString off = unlevel(g, QStringLiteral("under the wheel")); !off.isEmpty()) {
                at.faults << off;
                break;
            }
        }
    });
}

QTEST_MAIN(tst_frozenlevel)
#include "tst_frozenlevel.moc"
