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
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    auto w = test::activeMainWindow(size);
    QVERIFY(w);
    QStringList faults, reached;
    AnswerYes said(&m_fixture->messages);
    const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
        ModalGuard guard(screen);
        QApplication::processEvents();
        if (auto* cmdNew = screen->findChild<QPushButton*>(QStringLiteral("cmdNew"));
            cmdNew && cmdNew->isVisible() && cmdNew->isEnabled()) {
            QTest::mouseClick(cmdNew, Qt::LeftButton);
            QApplication::processEvents();
        }
        for (FlexGrid* g : editableGrids(screen)) {
            if (!frozenOf(g))
                continue;
            const QString grid = g->objectName();
            QString why;
            bool byKeys = false;
            QScrollBar* lines = g->table()->verticalScrollBar();
            const bool added = bringLines(screen, g, 2, &why, &byKeys, [&](int row) {
                // Checked as the key leaves the new line, before anything else runs.
                if (const QString off = unlevel(g, QStringLiteral("as line %1 came").arg(row)); !off.isEmpty())
                    faults << off;
            });
            if (!added) {
                qInfo("%s: %s not reached: %s (last said: %s)", qPrintable(command), qPrintable(grid), qPrintable(why),
                      qPrintable(said.lastText()));
                continue;
            }
            if (byKeys && lines->value() == 0)
                faults << grid + QStringLiteral(": the lines added did not scroll it");
            reached << grid + (byKeys ? QStringLiteral(" (lines added by Down)") : QString());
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
                        faults << off;
                        break;
                    }
                }
            }
            for (int notch = 0; notch < 3 && lines->value() > 0; ++notch) {
                wheelNotch(g->table()->viewport(), g->table()->viewport()->rect().center(), 1);
                QApplication::processEvents();
                if (const QString off = unlevel(g, QStringLiteral("under the wheel")); !off.isEmpty()) {
                    faults << off;
                    break;
                }
            }
        }
        if (entry->manner == OpenManner::OwnWindow)
            screen->close();
    });
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    w.reset();
    if (!reached.isEmpty())
        qInfo("%s: frozen columns followed on %s", qPrintable(command), qPrintable(reached.join(", ")));
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (%2): ").arg(entry->formName, command)
                                          + faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_frozenlevel)
#include "tst_frozenlevel.moc"
