// Every grid of every registered screen, inside the main window at a small office
// screen's size and a large one, shows each figure whole or not at all: a
// right-aligned 3000 that the grid's edge cuts reads 30, and a clerk takes it for
// thirty. Every figure column of a grid's first line is given the longest figure of
// its kind a document holds (a quantity 123456.78, or 123456.789 where the column
// shows quantities as stored or the clerk types them so, a rate 9999999.99, an amount
// 123456789.00), and at the screen's own size each shows whole: never blank, never a
// mark, for want of width. A grid the screen fills from other documents has a line
// added for the look. Then the editor is opened by keys on each figure column, as the
// key leaves it: the open cell lies wholly in view and, in a declared figure column,
// shows its whole figure before the next key lands in it.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/admin/screens/mdikvt.h"
#include "core/admin/screens/screenregistry.h"
#include "gridfigures.h"
#include "itemsfixture.h"
#include "mastersfixture.h"
#include "testsupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <memory>

using namespace velto;
using velto::test::MastersFixture;

class tst_gridfigures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<MastersFixture>();
        test::prepareEveryScreen(*m_fixture);
    }
    void cleanupTestCase() { m_fixture.reset(); }

    void everyScreen_data();
    void everyScreen();
    void measureFindsFaults();
    void figureWithUnitCutIsFound_data();
    void figureWithUnitCutIsFound();

private:
    std::unique_ptr<MastersFixture> m_fixture;
};

void tst_gridfigures::everyScreen_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QSize>("size");
    test::addRowPerScreen({QSize(1024, 700), QSize(1600, 1000)});
}

void tst_gridfigures::everyScreen()
{
    QFETCH(QString, command);
    QFETCH(QSize, size);
    QVERIFY2(!command.isEmpty(), "no screen is registered");
    const ScreenEntry* entry = ScreenRegistry::instance().find(command);
    QVERIFY(entry);
    auto w = test::activeMainWindow(size);
    QVERIFY(w);
    QStringList faults;
    const bool opened = test::lookAtScreenOf(*w, command, [&](QWidget* screen) {
        QApplication::processEvents();
        for (FlexGrid* g : test::shownGrids(screen)) {
            bool added = false;
            if (!test::fillLongestFigures(g, &added))
                continue;
            QApplication::processEvents();
            faults << test::gridFigureFaults(g);
            if (added)
                g->removeRow(g->firstDataRow());
            else
                faults << test::openedByKeysFaults(g);
        }
        if (entry->manner == OpenManner::OwnWindow)
            screen->close();
    });
    QVERIFY2(opened, "the command opened no screen");
    for (QMdiSubWindow* sub : w->mdiArea()->subWindowList())
        sub->close();
    m_fixture->messages.clear();  // what a screen said as it opened or a cell was left
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 (%2): ").arg(entry->formName, command)
                                          + faults.join(QStringLiteral("; "))));
}

void tst_gridfigures::measureFindsFaults()
{
    // A bare table over the grid's own columns, the kind a screen without the grid's
    // drawing of figures would show: its right column cut by the edge shows part of
    // its figure, and the measure says so; the grid itself does not.
    QWidget window;
    window.resize(400, 200);
    auto* g = new FlexGrid(&window);
    g->setObjectName(QStringLiteral("msflex"));
    g->setFormatString(QStringLiteral("SlNo |Item Code        |>Qty        |>Amount          "));
    g->setFixedCols(1);
    g->setGeometry(0, 0, 300, 150);
    g->addRow({QStringLiteral("1"), QStringLiteral("RM-10"), QStringLiteral("11.00"), QStringLiteral("3000.00")});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QVERIFY2(test::gridFigureFaults(g).isEmpty(), qPrintable(test::gridFigureFaults(g).join("; ")));
    g->table()->setItemDelegate(new QStyledItemDelegate(g->table()));
    const QString faults = test::gridFigureFaults(g).join(QStringLiteral("; "));
    QVERIFY2(faults.contains(QLatin1String("msflex[1, Amount] shows part of \"3000.00\"")), qPrintable(faults));
    QVERIFY2(!faults.contains(QLatin1String("Qty")), qPrintable(faults));
}

void tst_gridfigures::figureWithUnitCutIsFound_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a quantity with its unit") << QStringLiteral("123456.789  KG");
    QTest::newRow("a percentage") << QStringLiteral("12345678.50 %");
    QTest::newRow("hours and minutes") << QStringLiteral("12345 Hrs. 30 Mins");
}

void tst_gridfigures::figureWithUnitCutIsFound()
{
    // A column that holds figures (set to the right), too narrow for a figure with its
    // unit: not declared a figure column, the style cuts it with an ellipsis ("1..."
    // for 1.5 KG reads as 1) and the measure says so; declared, it shows the mark.
    QFETCH(QString, text);
    QWidget window;
    window.resize(500, 200);
    auto* g = new FlexGrid(&window);
    g->setObjectName(QStringLiteral("msflex"));
    g->setFormatString(QStringLiteral("SlNo |Raw Material        |>Deficit   "));
    g->setGeometry(0, 0, 400, 150);
    g->addRow({QStringLiteral("1"), QStringLiteral("RM-10"), text});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QVERIFY(!test::textPlace(g, 1, 2, test::placeOf(g, 1, 2).cell).isValid());  // too wide for its column
    const QString faults = test::gridFigureFaults(g, false).join(QStringLiteral("; "));
    QVERIFY2(faults.contains(QStringLiteral("msflex[1, Deficit] shows \"%1\" cut with an ellipsis").arg(text)),
             qPrintable(faults));
    g->setColFigure(2, FlexGrid::Figure::Quantity);
    QApplication::processEvents();
    QVERIFY(!test::textPlace(g, 1, 2, test::placeOf(g, 1, 2).cell).isValid());
    QVERIFY2(test::gridFigureFaults(g, false).isEmpty(), qPrintable(test::gridFigureFaults(g, false).join("; ")));
}

QTEST_MAIN(tst_gridfigures)
#include "tst_gridfigures.moc"
