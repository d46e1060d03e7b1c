// The line screens at a small office screen's size (the main window at 1024 x 700), each
// showing a document of two lines with long figures, the working area scrolled sideways
// by Tab from a box on the right as the clerk types through the charges. Then, on every
// cell of line 1 in sight: a click, and a second click 90 ms later at the same point of
// the screen. Nothing the first click sets going (the cell opened, its unit shown under
// the grid, the columns fitted again) moves a cell of line 1 before the clerk's next key:
// half a second after the click every cell stands where it stood, and the double-click
// opened the cell under the pointer, which takes what is typed. The tax invoice of 14
// lines, more than its grid shows, stores what was typed on the last line in sight. (The
// line grids of every screen, holding more lines than they show, are clicked by the
// enumeration of tests/core/tst_everygridstill*.)
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "gridstill.h"
#include "mastersfixture.h"
#include "screendriving.h"
#include "storedlines.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>

using namespace velto;
using namespace velto::test;
using still::clickTwice;
using still::inSight;
using still::onScreen;
using namespace velto::test::storedlines;

namespace {

// A screen of lines, and where a click on line 1 lands: the columns a click opens
// (by heading), and the column that a click elsewhere on the line opens (none: a click
// elsewhere opens nothing).
struct LineScreen {
    const char* name;
    const char* command;
    std::function<void(MastersFixture&, int lines)> store;
    const char* scrollFrom;  // the box whose key scrolls the working area sideways; none where it fits
    Qt::Key key;
    QStringList opened;
    QString elsewhere;
};

const QList<LineScreen>& lineScreens()
{
    static const QList<LineScreen> all{
        {"tax invoice", "mnuMfgInvoice", taxInvoice, "txtPackForwd", Qt::Key_Tab, {"Rate", "Discount"}, {}},
        {"labour invoice", "mnuLabInv", labourInvoice, "txtPackForwd", Qt::Key_Tab, {"Rate", "Disc %"}, "Rate"},
        // The supplier's cesses are typed by keys; a click on them opens the rate.
        {"supplier's invoice", "mnuInvPurchIn", suppliersInvoice, "optCST", Qt::Key_Tab,
         {"Rate", "Disc%", "Excise%", "Tax%"}, "Rate"},
        // The bill fits the working area at this size: nothing to scroll.
        {"sub-contractor's bill", "mnuInvSubConIn", subContractorsBill, nullptr, Qt::Key_Tab, {"Rate", "Disc%"}, "Rate"},
        {"customer order", "mnuMfgPOIn", customerOrder, "txtPayTerm", Qt::Key_Backtab,
         {"Item Code / Part No.", "Item/Comp. Name", "UOM", "Qty", "Rate", "Disc%", "Due Date"}, {}},
    };
    return all;
}

} // namespace

class tst_clickedcellsstay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        mainWindowHooks() = MainWindowHooks{};
        registerAllScreens();
    }

    void taxInvoiceStoresWhatIsTyped();

    void lineCellsStayUnderTheClick_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("scrolled");
        QTest::addColumn<int>("mainWidth");
        for (int s = 0; s < lineScreens().size(); ++s)
            QTest::newRow(lineScreens().at(s).name) << s << bool(lineScreens().at(s).scrollFrom) << 1024;
        // In a main window too narrow for the line's figures, the labour invoice shows
        // its rate past the area's edge: a click on the line's name opens the rate out
        // of sight, and the area waits for the first key.
        QTest::newRow("labour invoice as it opens, 700 px wide") << 1 << false << 700;
    }

    void lineCellsStayUnderTheClick()
    {
        QFETCH(int, screen);
        QFETCH(bool, scrolled);
        QFETCH(int, mainWidth);
        const LineScreen& s = lineScreens().at(screen);
        MastersFixture f;
        failTestOnViolation(f.messages);
        grantAllRights(f);
        storedlines::items(f);
        s.store(f, 2);

        auto main = activeMainWindow(QSize(mainWidth, 700));
        QVERIFY(main);
        QWidget* w = openedByCommand(*main, QLatin1String(s.command));
        QVERIFY2(w, "the command opened no screen");
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
        QVERIFY(grid);
        if (!grid->hasDataRows())
            drive::clickOn(w->findChild<QPushButton*>(QStringLiteral("cmdMoveLast")));
        QVERIFY2(grid->dataRowCount() == 2, "the document is not shown");
        QWidget* area = main->mdiArea()->viewport();
        QScrollBar* sideways = main->mdiArea()->horizontalScrollBar();
        const int line = grid->firstDataRow();
        auto lineOnScreen = [&] {
            QList<QRect> cells;
            for (int c = 0; c < grid->Cols(); ++c)
                cells << onScreen(grid, line, c);
            return cells;
        };

        // As the screen opens at 1024 x 700, the name leaves the line's figures in sight.
        savedPicture(main.get(), QStringLiteral("clickedcellsstay_%1_%2_opened.png").arg(QLatin1String(s.command)).arg(mainWidth));
        for (int col = 0; col < grid->Cols() && mainWidth >= 1024; ++col)
            if (!grid->isColHidden(col) && grid->colFigure(col) != FlexGrid::Figure::None)
                QVERIFY2(inSight(grid, line, col, area) == grid->cellRect(line, col).translated(
                             grid->table()->viewport()->mapTo(area, QPoint(0, 0))),
                         qPrintable(grid->TextMatrix(0, col) + QStringLiteral(" is not wholly in sight")));
        QStringList faults;
        int clicked = 0;
        for (int col = 0; col < grid->Cols(); ++col) {
            if (grid->isColHidden(col))
                continue;
            // The clerk scrolls back, clicks the box and tabs on: the working area
            // follows the focus sideways.
            sideways->setValue(0);
            QApplication::processEvents();
            if (scrolled) {
                auto* box = w->findChild<QWidget*>(QLatin1String(s.scrollFrom));
                QVERIFY(box);
                const QRect boxSeen = QRect(box->mapTo(area, QPoint(0, 0)), box->size()) & area->rect();
                QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, area->mapTo(main.get(), boxSeen.center()));
                QTest::keyClick(QApplication::focusWidget(), s.key);
                QApplication::processEvents();
                QVERIFY2(sideways->value() > 0, "the key did not scroll the working area sideways");
            } else if (!s.scrollFrom) {
                QVERIFY2(sideways->maximum() == 0, "the screen is wider than the working area");
            }
            const QRect seen = inSight(grid, line, col, area);
            if (seen.width() < 8)
                continue;  // out of sight: nothing to aim at
            ++clicked;
            const QList<QRect> before = lineOnScreen();
            QElapsedTimer since;
            since.start();
            clickTwice(main.get(), area->mapTo(main.get(), seen.center()), 90);
            QTest::qWait(std::max<int>(0, 500 - int(since.elapsed())));
            const QString heading = grid->TextMatrix(0, col);
            if (const QList<QRect> after = lineOnScreen(); after != before) {
                for (int c = 0; c < after.size(); ++c)
                    if (after[c] != before[c])
                        faults << QStringLiteral("a click on %1 moved %2 from %3,%4 %5 px wide to %6,%7 %8 px wide")
                                      .arg(heading, grid->TextMatrix(0, c))
                                      .arg(before[c].x()).arg(before[c].y()).arg(before[c].width())
                                      .arg(after[c].x()).arg(after[c].y()).arg(after[c].width());
                continue;
            }
            // The cell the click lands in takes what is typed.
            const QString lands = s.opened.contains(heading) ? heading : s.elsewhere;
            const QString open = grid->isEditorVisible() && QApplication::focusWidget() == grid->editor()
                                     ? grid->TextMatrix(0, grid->Col()) : QString();
            if (open != lands || (!open.isEmpty() && grid->Row() != line)) {
                faults << QStringLiteral("a double-click on %1 left %2 open").arg(heading, open.isEmpty() ? "nothing" : open);
                continue;
            }
            if (lands.isEmpty())
                continue;
            QTest::keyClicks(grid->editor(), QStringLiteral("10"));
            if (grid->TextMatrix(line, grid->Col()) != QLatin1String("10"))
                faults << QStringLiteral("%1 reads %2 after 10 was typed").arg(lands, grid->TextMatrix(line, grid->Col()));
        }
        QVERIFY2(clicked >= 2, "too few cells of line 1 in sight to click");
        savedPicture(main.get(), QStringLiteral("clickedcellsstay_%1_%2.png").arg(QLatin1String(s.command)).arg(mainWidth));
        f.messages.clear();
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

// The tax invoice of 14 lines: the last line wholly in sight, its rate and its discount
// each double-clicked (90 ms apart) and typed over, then Modify: the line stores what was
// typed, never the figure with the typing after it (1012 for 12 typed over 10).
void tst_clickedcellsstay::taxInvoiceStoresWhatIsTyped()
{
    MastersFixture f;
    failTestOnViolation(f.messages);
    grantAllRights(f);
    storedlines::items(f);
    taxInvoice(f, 14);
    auto main = activeMainWindow(QSize(1024, 700));
    QVERIFY(main);
    QWidget* w = openedByCommand(*main, QStringLiteral("mnuMfgInvoice"));
    QVERIFY(w);
    drive::clickOn(w->findChild<QPushButton*>(QStringLiteral("cmdMoveLast")));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QCOMPARE(grid->dataRowCount(), 14);
    QWidget* area = main->mdiArea()->viewport();
    const int line = still::lastLineInSight(grid, area);
    QVERIFY(line > grid->firstDataRow() && line < grid->lastRow());
    auto column = [grid](const char* heading) {
        for (int c = 0; c < grid->Cols(); ++c)
            if (grid->TextMatrix(0, c) == QLatin1String(heading))
                return c;
        return -1;
    };
    for (const auto& [heading, typed] : {std::pair{"Rate", "12"}, std::pair{"Discount", "10"}}) {
        const QRect seen = inSight(grid, line, column(heading), area);
        QVERIFY2(seen.width() >= 8, heading);
        clickTwice(main.get(), area->mapTo(main.get(), seen.center()), 90);
        QTest::qWait(300);
        QCOMPARE(QApplication::focusWidget(), grid->editor());
        savedPicture(main.get(), QStringLiteral("clickedcellsstay_taxinvoice_%1.png").arg(QLatin1String(heading)));
        QTest::keyClicks(grid->editor(), QLatin1String(typed));
    }
    f.messages.answer(MsgAnswer::Yes);
    QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("cmdSave"))->text(), QStringLiteral("&Modify"));
    // The clerk scrolls the working area to the buttons and clicks Modify.
    for (QScrollBar* bar : {main->mdiArea()->verticalScrollBar(), main->mdiArea()->horizontalScrollBar()})
        bar->setValue(bar->maximum());
    QApplication::processEvents();
    drive::clickOn(w->findChild<QPushButton*>(QStringLiteral("cmdSave")));
    QCOMPARE(f.messages.shown().value(0).text, QStringLiteral("Are You Sure To Modify?"));
    const QString slNo = grid->TextMatrix(line, column("SlNo"));
    QCOMPARE(f.scalar("SELECT Rate FROM DcInvSub WHERE DcInvId = 1 AND SlNo = ?", {slNo}).toDouble(), 12.0);
    QCOMPARE(f.scalar("SELECT Discount FROM DcInvSub WHERE DcInvId = 1 AND SlNo = ?", {slNo}).toDouble(), 10.0);
    f.messages.clear();
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
}

QTEST_MAIN(tst_clickedcellsstay)
#include "tst_clickedcellsstay.moc"
