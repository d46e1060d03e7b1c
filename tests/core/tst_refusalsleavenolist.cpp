// A refusal is told first and then puts the focus back, with no pick list left over the
// lines. The shift plan opened the refused weekly off before it told why: the cell opened
// with its list of days, which stayed over the next rows after the message, and the
// clerk's double-click aimed at the next employee's weekly off took a day into the refused
// row. Every screen the menus open, every line grid with a pick-list column, in the main
// window at 1024 x 700: lines typed with an entry the screen refuses in that column (an
// entry not in its list, then none, then the same entry on every line), Save (or Modify)
// pressed with the mouse, every question answered Yes. Where the refusal put the editor
// back on a cell: no list stands over the lines, the focus is in the open cell, and a
// double-click on the next line opens that line, leaving the refused one as it was.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "linegrids.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <memory>

using namespace velto;
using namespace velto::test::linegrids;
using velto::test::MastersFixture;

namespace {

// The lists shown over a grid's lines (the grid's own and any the screen shows).
QStringList listsOverLines(const FlexGrid* grid)
{
    const QWidget* view = grid->table()->viewport();
    const QRect lines(view->mapToGlobal(QPoint(0, 0)), view->size());
    QStringList over;
    for (QListWidget* list : view->window()->findChildren<QListWidget*>())
        if (list->isVisible() && QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).intersects(lines))
            over << list->objectName();
    return over;
}

// The part of a cell in sight in the grid and in the main window's working area.
QRect cellInSight(const FlexGrid* g, int row, int col)
{
    const QWidget* view = g->table()->viewport();
    const QWidget* area = mdiKVT::instance()->mdiArea()->viewport();
    const QRect cell = g->cellRect(row, col) & view->rect();
    if (!area->isAncestorOf(view))  // a screen in a window of its own
        return cell;
    const QRect inArea = QRect(view->mapTo(area, cell.topLeft()), cell.size()) & area->rect();
    return QRect(view->mapFrom(area, inArea.topLeft()), inArea.size());
}

// The screen's Save, or its Modify where it shows a stored document.
QPushButton* saveButton(QWidget* screen)
{
    for (const char* name : {"cmdSave", "cmdModify"}) {
        auto* b = screen->findChild<QPushButton*>(QLatin1String(name));
        if (b && b->isVisible() && b->isEnabled())
            return b;
    }
    return nullptr;
}

// What the clerk does after a refusal that put the editor back on a cell: what went wrong.
QStringList afterRefusal(FlexGrid* g, const Message& refusal)
{
    QStringList faults;
    const QString told = QStringLiteral("after \"%1\"").arg(refusal.text.simplified().left(60));
    const int row = g->Row(), col = g->Col();
    if (const QStringList over = listsOverLines(g); !over.isEmpty())
        faults << QStringLiteral("%1 %2 stands over the lines").arg(told, over.join(QStringLiteral(", ")));
    if (QApplication::focusWidget() != g->editor())
        faults << QStringLiteral("%1 the focus is on %2, not in the open cell [%3, %4]")
                      .arg(told, QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("nothing"))
                      .arg(row).arg(col);
    // The next line (the one before, on the last), double-clicked at the same column.
    int next = -1;
    for (const int r : {row + 1, row - 1})
        if (next < 0 && r >= g->firstDataRow() && r <= g->lastRow() && g->isCellEditable(r, col)
            && cellInSight(g, r, col).height() >= 8)
            next = r;
    if (next < 0)
        return faults;
    const QString refused = g->TextMatrix(row, col);
    QWidget* view = g->table()->viewport();
    QTest::mouseDClick(view->window()->windowHandle(), Qt::LeftButton, {},
                       view->mapTo(view->window(), cellInSight(g, next, col).center()));
    QApplication::processEvents();
    if (!g->isEditorVisible() || g->Row() != next)
        faults << QStringLiteral("%1 a double-click on line %2 left %3").arg(told).arg(next)
                      .arg(g->isEditorVisible() ? QStringLiteral("line %1 open").arg(g->Row()) : QStringLiteral("nothing open"));
    if (g->TextMatrix(row, col) != refused)
        faults << QStringLiteral("%1 a double-click on line %2 wrote \"%3\" into line %4")
                      .arg(told).arg(next).arg(g->TextMatrix(row, col)).arg(row);
    return faults;
}

} // namespace

class tst_refusalsleavenolist : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The screens known before the rows are listed.
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }
    void init()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::prepareEveryScreen(*m_fixture);
        storeLineSources(*m_fixture);
    }
    void cleanup() { m_fixture.reset(); }

    void shiftPlanRefusedWeeklyOff();
    void everyPickListGrid_data();
    void everyPickListGrid();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

// Three employees, Anil's weekly off typed wrong, Save clicked: the refusal names Anil,
// no list of days stands over Ravi's and Sita's rows, and a double-click on Ravi's weekly
// off with "Tuesday" typed gives Ravi Tuesday, Anil's refused day left as it was; put
// right, the plan stores each his own day.
void tst_refusalsleavenolist::shiftPlanRefusedWeeklyOff()
{
    MastersFixture& f = *m_fixture;
    f.exec("UPDATE staff SET StatusC = 0");
    for (const auto& [id, name] : {std::pair{51, "Anil"}, {52, "Ravi"}, {53, "Sita"}})
        f.exec("INSERT INTO staff (StaffId, StaffName, Desig, Dept, StatusC, DOJ, W1) VALUES (?, ?, 'Fitter', 'Plant', 1, "
               "'2020-01-01 00:00:00', 'A')",
               {id, QString::fromLatin1(name)});
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QWidget* screen = test::openedByCommand(*w, QStringLiteral("mnuShiftAlloc"));
    QVERIFY(screen);
    auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QVERIFY(grid);
    constexpr int WeeklyOff = 6;
    const int anil = grid->firstDataRow(), ravi = anil + 1, sita = anil + 2;
    QCOMPARE(grid->TextMatrix(ravi, 1), QStringLiteral("Ravi"));
    auto typeInto = [&](int row, const QString& text) {
        test::drive::clickOn(grid->table()->viewport(), grid->cellRect(row, WeeklyOff).center());
        QTRY_VERIFY(grid->isEditorVisible() && grid->Row() == row && grid->Col() == WeeklyOff);
        QTest::keyClick(grid->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(grid->editor(), text);
        QTest::keyClick(grid->editor(), Qt::Key_Tab);
    };
    typeInto(anil, QStringLiteral("Sundy"));
    typeInto(ravi, QStringLiteral("Sunday"));
    typeInto(sita, QStringLiteral("Sunday"));
    f.messages.clear();
    test::drive::clickOn(screen->findChild<QPushButton*>(QStringLiteral("cmdSave")));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Improper Weekly Off!!! Entered For Anil"));
    QVERIFY(grid->isEditorVisible());
    QCOMPARE(grid->Row(), anil);
    QCOMPARE(grid->Col(), WeeklyOff);
    QCOMPARE(QApplication::focusWidget(), grid->editor());
    QVERIFY2(listsOverLines(grid).isEmpty(), qPrintable(listsOverLines(grid).join(", ")));
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {},
                       grid->table()->viewport()->mapTo(w.get(), grid->cellRect(ravi, WeeklyOff).center()));
    QCOMPARE(grid->Row(), ravi);
    QCOMPARE(grid->Col(), WeeklyOff);
    QTest::keyClick(grid->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(grid->editor(), QStringLiteral("Tuesday"));
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    QCOMPARE(grid->TextMatrix(ravi, WeeklyOff), QStringLiteral("Tuesday"));
    QCOMPARE(grid->TextMatrix(anil, WeeklyOff), QStringLiteral("Sundy"));
    typeInto(anil, QStringLiteral("Monday"));
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    test::drive::clickOn(screen->findChild<QPushButton*>(QStringLiteral("cmdSave")));
    QVERIFY2(f.messages.lastText().startsWith(QStringLiteral("Records Saved Successfully")), qPrintable(f.messages.lastText()));
    QCOMPARE(f.rows("SELECT StaffName, WOFF FROM staff WHERE StatusC = 1 ORDER BY StaffName"),
             (QStringList{"Anil|1", "Ravi|2", "Sita|7"}));
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
}

void tst_refusalsleavenolist::everyPickListGrid_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700)});
}

void tst_refusalsleavenolist::everyPickListGrid()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    lookAtEveryGrid(*m_fixture, command, size, "refusals met:", [&](GridLook& at) {
        FlexGrid* g = at.grid;
        const QString grid = g->objectName();
        if (!hasPickColumn(g))
            return;
        // The document's head given first, as the refusals of an empty document ask
        // for it (choosing a store or a customer later would empty the lines).
        for (int tries = 0; tries < 8; ++tries) {
            QPushButton* save = saveButton(at.screen);
            if (!save)
                break;
            const int before = at.said.shown.size();
            QTest::mouseClick(save, Qt::LeftButton);
            QApplication::processEvents();
            if (at.said.plainFrom(before).isEmpty() || g->isEditorVisible() || !answerBox(QApplication::focusWidget()))
                break;
        }
        QString why;
        // Lines typed as a clerk types them, each taking the first entry of the list.
        if (!addLines(g, -1000, &why, {}, true, 3)) {
            at.reached << QStringLiteral("%1 not reached: %2").arg(grid, why);
            return;
        }
        const int line2 = g->firstDataRow() + 1;
        const int pick = pickColumn(g, line2);
        if (pick < 0)
            return;
        bool refusedOnCell = false;
        // Line 2 with an entry its list does not hold; then none; then the same entry
        // as every other line.
        const QString same = g->TextMatrix(line2, pick);
        for (const QString& entry : {QStringLiteral("ZZ-NOT-LISTED"), QStringLiteral(" "), QString()}) {
            g->setTextMatrix(line2, pick, entry.isNull() ? same : entry.trimmed());
            QPushButton* save = saveButton(at.screen);
            if (!save) {
                at.reached << grid + QStringLiteral(": no Save or Modify to press");
                break;
            }
            // A refusal that sends the clerk to a box first (a store, a customer to choose,
            // a DC's number) has it given (answerBox), and Save pressed again.
            QList<Message> told;
            for (int tries = 0; tries < 6; ++tries) {
                const int before = at.said.shown.size();
                QTest::mouseClick(save, Qt::LeftButton);
                QApplication::processEvents();
                told = at.said.plainFrom(before);
                if (told.isEmpty() || g->isEditorVisible() || !answerBox(QApplication::focusWidget())
                    || !(save = saveButton(at.screen)))
                    break;
            }
            if (told.isEmpty() || !g->isEditorVisible() || !g->isVisible()) {
                at.reached << QStringLiteral("%1 with %2: %3").arg(grid, entry.isNull() ? QStringLiteral("the same entry on every line")
                                                                                      : QStringLiteral("\"%1\"").arg(entry),
                                                               told.isEmpty() ? QStringLiteral("told nothing")
                                                                              : QStringLiteral("\"%1\", no cell open").arg(told.last().text.simplified().left(60)));
                if (!g->isVisible())
                    break;
                continue;
            }
            refusedOnCell = true;
            at.reached << QStringLiteral("%1: \"%2\" put the editor back on [%3, %4]")
                           .arg(grid, told.last().text.simplified().left(60)).arg(g->Row()).arg(g->Col());
            at.faults << afterRefusal(g, told.last()).replaceInStrings(QRegularExpression("^"), grid + QStringLiteral(": "));
            break;
        }
        if (!refusedOnCell)
            at.reached << grid + QStringLiteral(": no refusal put the editor back on a cell");
    });
}

QTEST_MAIN(tst_refusalsleavenolist)
#include "tst_refusalsleavenolist.moc"
