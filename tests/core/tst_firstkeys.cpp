// The first keys of a screen, inside the main window at a small office screen's size:
// every registered screen opens, and shows another record by its browse buttons, with
// an input box of its own focused, so that its first typed key and its access keys
// work at once; and wherever Tab takes the focus, the working area shows it: the
// focused box, a grid's open cell, a grid's highlighted cell, and beside an open cell
// the line's figures up to the next cell the keys open.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "core/ui/flexgrid.h"
#include "cellread.h"
#include "mastersfixture.h"
#include "itemsfixture.h"
#include "keyboardmoves.h"
#include "screendriving.h"
#include "testsupport.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <memory>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// A control a clerk types into or picks from: a box, a list, a grid, a date, a check
// box or an option.
bool isClerkBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

// The input box a focused widget belongs to (a combo box's or date's inner line
// edit, a text box's or list's viewport count as the box).
const QWidget* boxOf(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QTextEdit*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return p;
        if (p->isWindow())
            break;
    }
    return isClerkBox(w) ? w : nullptr;
}

// Whether the screen has any input box a clerk can reach now.
bool hasInputBox(const QWidget* screen)
{
    for (const QWidget* w : screen->findChildren<QWidget*>())
        if (isClerkBox(w) && boxOf(w) == w && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return true;
    return false;
}

// A label a clerk chooses by keys (a tab of a window that shows its panels by labels).
bool isKeyedLabel(const QWidget* w) { return qobject_cast<const QLabel*>(w) && (w->focusPolicy() & Qt::TabFocus); }

// What is wrong with the focus on the screen: empty when an input box of it has it
// (or one of its tabs, or, on a screen without any box, another control of it).
QString focusFault(const QWidget* screen)
{
    QWidget* f = QApplication::focusWidget();
    const QString at = f ? QStringLiteral("%1 (%2)").arg(test::focusedName(), QLatin1String(f->metaObject()->className()))
                         : QStringLiteral("nothing");
    if (!f || (f != screen && !screen->isAncestorOf(f)))
        return QStringLiteral("the focus is on %1, outside the screen").arg(at);
    if (hasInputBox(screen) && !boxOf(f) && !isKeyedLabel(f))
        return QStringLiteral("the focus is on %1, not on an input box").arg(at);
    return QString();
}

} // namespace

class tst_firstkeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::prepareEveryScreen(*m_fixture);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void focusOnOpening_data();
    void focusOnOpening();
    void focusKeptInSight_data();
    void focusKeptInSight();
    void everyBoxInSight_data() { focusOnOpening_data(); }
    void everyBoxInSight();
    void lineFiguresInSight();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

void tst_firstkeys::focusOnOpening_data()
{
    QTest::addColumn<QString>("command");
    QStringList commands = ScreenRegistry::instance().commands();
    commands.sort();
    if (commands.isEmpty())
        QTest::newRow("no screens") << QString();
    for (const QString& c : std::as_const(commands))
        QTest::newRow(qPrintable(c)) << c;
}

void tst_firstkeys::focusOnOpening()
{
    QFETCH(QString, command);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QString fault = QStringLiteral("not looked at");
    const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
        if (entry->manner == OpenManner::ModalWhereLast) {
            // The window's focus arrives with its activation.
            QTest::qWaitFor([screen] { return screen->window()->isActiveWindow() && QApplication::focusWidget(); }, 1000);
            fault = focusFault(screen);
            return;
        }
        QTest::qWaitForWindowActive(screen->window());
        QApplication::processEvents();
        fault = focusFault(screen);
        // Another record shown by a click on a browse button: the focus goes back to a
        // box, not staying on the button.
        for (const char* name : {"cmdMovePrevious", "cmdPrev", "cmdMoveFirst", "cmdFirst"}) {
            auto* b = screen->findChild<QPushButton*>(QLatin1String(name));
            if (!fault.isEmpty() || !b || !b->isVisible() || !b->isEnabled())
                continue;
            QTest::mouseClick(b, Qt::LeftButton);
            QApplication::processEvents();
            if (const QString after = focusFault(screen); !after.isEmpty())
                fault = QStringLiteral("after %1: %2").arg(QLatin1String(name), after);
            break;
        }
        if (entry->manner == OpenManner::OwnWindow)
            screen->close();
    });
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// Where the focus is now, in the working area's visible part: the open cell of a grid
// (its editor, also whole inside the grid's own visible part), the highlighted cell of a
// grid with the focus (a line grid with lines shows one), or the focused box. Empty when
// it is all in sight; otherwise what is wrong.
QString outOfSight(QMdiArea* area)
{
    QWidget* f = QApplication::focusWidget();
    if (!f || !area->isAncestorOf(f))
        return QStringLiteral("the focus is on %1, outside the working area").arg(test::focusedName());
    QRect r(f->mapTo(area->viewport(), QPoint(0, 0)), f->size());
    // An open cell shows whole inside its grid: not cut by the grid's own edge or scroll bar.
    for (QWidget* p = f->parentWidget(); p; p = p->parentWidget())
        if (auto* grid = qobject_cast<FlexGrid*>(p); grid && f == static_cast<QWidget*>(grid->editor())) {
            QAbstractItemView* table = grid->table();
            const QRect inGrid(f->mapTo(table, QPoint(0, 0)), f->size());
            const QRect seen = table->viewport()->geometry();
            if (!seen.contains(inGrid))
                return QStringLiteral("%1 at %2,%3 %4 x %5 in its grid, which shows %6,%7 %8 x %9")
                    .arg(test::focusedName()).arg(inGrid.x()).arg(inGrid.y()).arg(inGrid.width()).arg(inGrid.height())
                    .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height());
            break;
        }
    auto* view = qobject_cast<QAbstractItemView*>(f);
    if (view && qobject_cast<FlexGrid*>(view->parentWidget()) && view->model()->rowCount() > 0
        && !(view->currentIndex().isValid() && view->selectionModel()->isSelected(view->currentIndex())))
        return QStringLiteral("%1 shows no highlighted cell").arg(test::focusedName());
    if (view && view->currentIndex().isValid()) {
        const QRect cell = view->visualRect(view->currentIndex());
        r = QRect(view->viewport()->mapTo(area->viewport(), cell.topLeft()), cell.size());
    }
    const QRect seen = area->viewport()->rect();
    // A box larger than the area shows from its top-left corner.
    if (seen.contains(r) || (seen.contains(r.topLeft()) && (r.width() > seen.width() || r.height() > seen.height())))
        return QString();
    return QStringLiteral("%1 at %2,%3 %4 x %5, the working area shows 0,0 %6 x %7")
        .arg(test::focusedName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(seen.width()).arg(seen.height());
}

void tst_firstkeys::focusKeptInSight_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("from");   // the box the keys start in
    QTest::addColumn<QString>("keys");   // each step's keys, the focus checked after each ("@box": a click on it)
    QTest::addColumn<QSize>("size");     // the main window's
    const QSize small(1024, 700);
    // The customer order's line typed by Tab up to its discount and due date, far right.
    QTest::newRow("customer order") << "mnuMfgPOIn" << "txtVal"
                                    << "{Enter}C-SHAFT-01|{Tab}|{Tab}|{Tab}|5|{Tab}|{Tab}|{Tab}|{Shift+Tab}" << small;
    // The quotation's and the enquiry's line typed by Tab up to the rate, and back.
    QTest::newRow("quotation") << "mnuQuote" << "txtRem" << "{Enter}C-SHAFT-01|{Tab}|{Tab}|{Tab}|5|{Tab}|{Shift+Tab}|{Shift+Tab}" << small;
    QTest::newRow("enquiry") << "mnuEnquiry" << "txtRem" << "{Enter}C-SHAFT-01|{Tab}|{Tab}|{Tab}|5|{Tab}|{Shift+Tab}|{Shift+Tab}" << small;
    // Lines typed on past the grid's height, in a window just wide enough for the grid's
    // columns: the line that brings the vertical scroll bar brings the horizontal one too,
    // over the cell just opened.
    QString tenLines = QStringLiteral("{Enter}C-SHAFT-01|{Tab}|{Tab}|{Tab}|5|{Tab}");
    for (int line = 2; line <= 10; ++line)
        tenLines += QStringLiteral("|{Enter}C-SHAFT-01|{Tab}|{Tab}|{Tab}|5|{Tab}");
    QTest::newRow("quotation, lines past the grid's height") << "mnuQuote" << "txtRem" << tenLines << QSize(1220, 700);
    // Grids reached by Tab: the month's attendance, and a customer's consignees at the
    // foot of the customer master; the highlighted cell moved by the arrows.
    QTest::newRow("attendance") << "mnuAttendance" << "lstHoliday" << "{Tab}|{End}|{Down}" << small;
    QTest::newRow("consignees") << "mnuCustomer" << "lstNames" << "{Home}{Enter}|@chkShowHidden|{Tab}|{End}|{Left}" << small;
}

void tst_firstkeys::focusKeptInSight()
{
    QFETCH(QString, command);
    QFETCH(QString, from);
    QFETCH(QString, keys);
    QFETCH(QSize, size);
    auto w = test::activeMainWindow(size);
    QVERIFY(w);
    QWidget* screen = test::openedByCommand(*w, command);
    QVERIFY2(screen, "the command opened no screen");
    QVERIFY(test::focusNamed(*screen, from));
    QStringList faults;
    for (const QString& step : keys.split(QLatin1Char('|'))) {
        if (step.startsWith(QLatin1Char('@')))
            QVERIFY(test::focusNamed(*screen, step.mid(1)));
        else
            QVERIFY(test::playKeys(step));
        QApplication::processEvents();
        if (const QString out = outOfSight(w->mdiArea()); !out.isEmpty())
            faults << step + QStringLiteral(": ") + out;
    }
    test::savedPicture(w.get(), QStringLiteral("firstkeys_insight_%1.png").arg(command));
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Every screen of the working area tabbed through from its first box: each box Tab
// reaches is in sight. (A window of its own is the window manager's to place.)
void tst_firstkeys::everyBoxInSight()
{
    QFETCH(QString, command);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    if (entry->manner == OpenManner::ModalWhereLast || entry->manner == OpenManner::OwnWindow)
        return;
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    QWidget* screen = test::openedByCommand(*w, command);
    QVERIFY2(screen, "the command opened no screen");
    QStringList faults;
    // Round the screen's boxes, as far as Tab keeps to the screen (a box may open a
    // window of its own).
    for (int i = 0; i < 60; ++i) {
        QWidget* at = QApplication::focusWidget();
        if (!at || !screen->isAncestorOf(at))
            break;
        QTest::keyClick(at, Qt::Key_Tab);
        QApplication::processEvents();
        if (const QString out = outOfSight(w->mdiArea()); !out.isEmpty())
            faults << out;
    }
    m_fixture->messages.clear();  // what a box said on the way
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// A line typed by keys in a screen wider than the working area, its grid's columns in
// the grid's own view: the working area shows the open cell whole and, beside it, the
// cells up to the next one the keys open; from the line's last cell the keys open
// (the discount) it shows the line's end, so the clerk reads each line's amount.
void tst_firstkeys::lineFiguresInSight()
{
    auto w = test::activeMainWindow(QSize(1024, 700));
    QVERIFY(w);
    auto* screen = new QWidget;
    screen->setObjectName(QStringLiteral("frmLines"));
    auto* grid = new FlexGrid(screen);
    grid->setObjectName(QStringLiteral("msflex"));
    grid->setFormatString(QStringLiteral("SlNo|Item Code|Particulars|>Qty|>Rate|>Disc %|>Amount"));
    grid->setFixedCols(1);
    const int widths[] = {40, 150, 330, 90, 100, 70, 120};
    for (int c = 0; c < 7; ++c)
        grid->setColWidth(c, widths[c]);
    grid->setColDisplayOnly(2, true);
    grid->setColDisplayOnly(6, true);
    grid->keepColumnsInView();
    grid->setGeometry(10, 10, grid->minimumWidth(), 200);
    auto* after = new QLineEdit(screen);
    after->setObjectName(QStringLiteral("txtRem"));
    after->setGeometry(10, 220, 200, 24);
    screen->setMinimumSize(grid->width() + 20, 260);
    grid->addRow({"1", "P-100", "Pin job", "10.00", "12.00", "5", "114.00"});
    grid->addRow({"2", "S-200", "Shaft job", "4.00", "100.00", "", "400.00"});
    QMdiSubWindow* sub = w->mdiArea()->addSubWindow(screen);
    sub->show();
    sub->move(0, 0);
    sub->resize(sub->minimumSizeHint());
    QApplication::processEvents();
    QVERIFY2(w->mdiArea()->viewport()->width() < sub->width(), "the screen fits the working area");
    QCOMPARE(grid->table()->horizontalScrollBar()->maximum(), 0);  // the columns fit the grid's view

    grid->setFocus();
    QStringList faults;
    // Each step: the keys, the open cell, and the cells read beside it.
    const struct { const char* keys; int row, col; QList<int> read; } steps[] = {
        {"{Enter}", 1, 1, {}}, {"{Tab}", 1, 3, {}}, {"{Tab}", 1, 4, {}}, {"{Tab}", 1, 5, {6}},
        {"{Tab}", 2, 1, {}}, {"{Tab}{Tab}", 2, 4, {}}, {"{Tab}", 2, 5, {6}}};
    for (const auto& step : steps) {
        QVERIFY(test::playKeys(QString::fromLatin1(step.keys)));
        QApplication::processEvents();
        QApplication::processEvents();
        QVERIFY(grid->isEditorVisible());
        QCOMPARE(grid->Row(), step.row);
        QCOMPARE(grid->Col(), step.col);
        if (const QString out = outOfSight(w->mdiArea()); !out.isEmpty())
            faults << QString::fromLatin1(step.keys) + QStringLiteral(": ") + out;
        for (int c : step.read)
            if (const QString fault = test::cellReadFault(grid, step.row, c); !fault.isEmpty())
                faults << QStringLiteral("%1 to %2: %3").arg(QString::fromLatin1(step.keys), test::headingOf(grid, step.col), fault);
    }
    test::savedPicture(w.get(), QStringLiteral("firstkeys_linefigures.png"));
    sub->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_firstkeys)
#include "tst_firstkeys.moc"
