// The planning grids inside the main window, at a small office screen's size and a
// large one: every column that holds a figure reads whole at the longest figure it
// shows, and a figure longer still shows the grid's mark ("#####"), never its start
// cut with an ellipsis ("40..." for 4000 reads as a smaller number), also a figure
// given with its unit (the matrix's raw material and deficits, "1.5  KG"). A text in
// such a column ("No Deficiency") stays text. The schedule's figures are typed as a clerk
// types them, eight characters a day through a month of 31 days, and its total is
// the screen's own sum; the other grids, which work out or read their figures, are
// given them in the line they show.
#include "catalog/screens.h"
#include "core/admin/screens/mdikvt.h"
#include "core/ui/flexgrid.h"
#include "gridfigures.h"
#include "planfixture.h"
#include "planscreens.h"
#include "planning/screens/frmassmreqanaly.h"
#include "planning/screens/frmmatreqanaly.h"
#include "planning/screens/frmprodschedule.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace velto;
using velto::test::Fixture;

namespace {

void settle() { QApplication::processEvents(); }

void scrollTo(FlexGrid* g, int row, int col)
{
    g->table()->scrollTo(g->table()->model()->index(row - g->FixedRows(), col));
    settle();
}

// "3=-123456.789" as column 3 and its text.
QPair<int, QString> cellOf(const QString& entry)
{
    const int eq = int(entry.indexOf(QLatin1Char('=')));
    return {entry.left(eq).toInt(), entry.mid(eq + 1)};
}

// The figure with eight more whole digits.
QString longer(const QString& figure)
{
    QString f = figure;
    f.insert(f.startsWith(QLatin1Char('-')) ? 1 : 0, QStringLiteral("99999999"));
    return f;
}

// ---- the screens as a clerk brings them to their lines ---------------------------------

// December (31 days): a shaft's target and every day typed, eight nines each.
void typeSchedule(Fixture&, QWidget* screen)
{
    auto* w = qobject_cast<frmProdSchedule*>(screen);
    QVERIFY(w);
    w->msflex->setItemEditMethod(0);
    w->cmbYears->setCurrentIndex(w->cmbYears->findText(QStringLiteral("2026")));
    w->cmbMonths->setCurrentIndex(11);
    settle();
    w->msflex->clickCell(0, 5);  // the heading starts the first group
    settle();
    QLineEdit* box = w->msflex->editor();
    QTest::keyClicks(box, QStringLiteral("C-SHAFT-01"));
    QTest::keyClick(box, Qt::Key_Return);
    for (int col = 1; col <= 32; ++col) {
        QCOMPARE(w->msflex->Col(), col);
        QTest::keyClicks(box, QStringLiteral("99999999"));
        if (col < 32)
            QTest::keyClick(box, Qt::Key_Return);
    }
    w->msflex->hideEditor();
    QCOMPARE(w->msflex->TextMatrix(1, 33), QStringLiteral("3099999969.00"));
}

// X's components, one short of stock and one with enough of it.
void expandAssembly(Fixture&, QWidget* screen)
{
    auto* w = qobject_cast<frmAssmReqAnaly*>(screen);
    QVERIFY(w);
    QTreeWidgetItem* x = w->tviewAssembly->topLevelItem(0)->child(0);
    QVERIFY(x);
    x->setExpanded(true);
    settle();
    QCOMPARE(w->msflex->TextMatrix(2, 6), QStringLiteral("No Deficiency"));
}

void assemblyData(Fixture& f)
{
    test::PlanData d{f};
    d.item(1, "X", 3);
    d.item(2, "A", 2);
    d.item(3, "B", 2);
    d.bom(1, 2, 2, 1);
    d.bom(1, 3, 1, 2);
    d.lot(2, 1);
    d.lot(3, 5);
}

// The first sheet row, started by a click on the empty grid.
void startCapacityRow(Fixture&, QWidget* screen)
{
    auto* g = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QVERIFY(g);
    g->setItemEditMethod(0);
    g->clickCell(2, 0);
    settle();
    QVERIFY(g->hasDataRows());
    g->hideEditor();
}

// The matrix of every product of the screen's mode: the assemblies X and Y, or the
// component P.
void viewAll(frmMatReqAnaly* w, int cols)
{
    const auto all = w->lstItem->findItems(QStringLiteral("ALL"), Qt::MatchFixedString);
    QVERIFY(!all.isEmpty());
    w->lstItem->setCurrentItem(all.first());
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    settle();
    QCOMPARE(w->msflex->Cols(), cols);
}

void viewMatrix(Fixture&, QWidget* screen)
{
    auto* w = qobject_cast<frmMatReqAnaly*>(screen);
    QVERIFY(w);
    viewAll(w, 10);
}

// The components' matrix, after the assemblies' wider one was viewed.
void viewComponentMatrix(Fixture&, QWidget* screen)
{
    auto* w = qobject_cast<frmMatReqAnaly*>(screen);
    QVERIFY(w);
    viewAll(w, 10);
    QTest::mouseClick(w->optComp, Qt::LeftButton);
    settle();
    viewAll(w, 6);
}

void matrixData(Fixture& f)
{
    test::PlanData d{f};
    d.item(1, "X", 3);
    d.item(2, "Y", 3);
    d.item(3, "P", 2);
    d.item(4, "R", 1, "KG");
    d.bom(1, 3, 2, 1);
    d.bom(2, 3, 3, 1);
    d.comp(3, 4, 0.5);
    d.order(1, 4);
    d.order(2, 5);
    d.lot(3, 20);
}

using Prepare = void (*)(Fixture&, QWidget*);
using Data = void (*)(Fixture&);

struct PlanGrid {
    const char* command;
    Data data;
    Prepare prepare;
};

const QMap<QString, PlanGrid>& planGrids()
{
    static const QMap<QString, PlanGrid> grids{
        {"production schedule", {"mnuProdSchd", test::addItemMasters, typeSchedule}},
        {"assembly requirement analysis", {"mnuAssmReqAnaly", assemblyData, expandAssembly}},
        {"production capacity", {"mnuPlanProdCapa", test::addItemMasters, startCapacityRow}},
        {"material requirement analysis", {"mnuMatlReqAnaly", matrixData, viewMatrix}},
        {"material requirement analysis by component", {"mnuMatlReqAnaly", matrixData, viewComponentMatrix}},
    };
    return grids;
}

} // namespace

class TstPlanFigures : public QObject {
    Q_OBJECT
private slots:
    void figuresReadWhole_data();
    void figuresReadWhole();
};

void TstPlanFigures::figuresReadWhole_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QSize>("size");
    // Each column's longest figure in the grid's first line ("column=figure"), and the
    // texts that stay text.
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QStringList>("texts");
    QStringList schedule{"1=99999999", "33=3099999969.00"};
    for (int day = 1; day <= 31; ++day)
        schedule << QStringLiteral("%1=99999999").arg(day + 1);
    const QStringList quantity{"3=-123456.789", "4=-123456.789", "5=-123456.789", "6=-123456.789"};
    const QStringList capacity{"2=99999", "4=123456.789", "5=123456.0000", "7=123456", "8=123456.0", "9=-123456", "10=-123456"};
    // The raw material asked for, and a component's deficit, given with a unit code as
    // long as the measurement master takes.
    const QStringList matrix{"2=-123456.789", "3=-123456.789", "4=-123456.789", "5=-123456.789", "6=-123456.789",
                             "8=-123456.789", "9=123456.789999  WWWWWWWWWW"};
    const QStringList components{"2=-123456.789", "3=-123456.789", "4=-123456.789", "5=123456.789  WWWWWWWWWW"};
    for (const QSize& size : {QSize(1024, 700), QSize(1600, 1000)}) {
        const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        QTest::newRow("production schedule " + at) << "production schedule" << size << schedule << QStringList();
        QTest::newRow("assembly requirement analysis " + at)
            << "assembly requirement analysis" << size << quantity << QStringList{"6=No Deficiency"};
        QTest::newRow("production capacity " + at) << "production capacity" << size << capacity << QStringList();
        QTest::newRow("material requirement analysis " + at) << "material requirement analysis" << size << matrix
                                                             << QStringList{"7=R"};
        QTest::newRow("material requirement analysis by component " + at)
            << "material requirement analysis by component" << size << components << QStringList{"1=R"};
    }
}

void TstPlanFigures::figuresReadWhole()
{
    QFETCH(QString, grid);
    QFETCH(QSize, size);
    QFETCH(QStringList, figures);
    QFETCH(QStringList, texts);
    const PlanGrid& plan = planGrids()[grid];
    Fixture f;
    plan.data(f);
    test::grantAllRights(f);
    registerAllScreens();
    auto w = test::activeMainWindow(size);
    QVERIFY(w);
    QWidget* screen = test::openedByCommand(*w, QString::fromLatin1(plan.command));
    QVERIFY(screen);
    plan.prepare(f, screen);
    if (QTest::currentTestFailed())
        return;
    auto* g = screen->findChild<FlexGrid*>(QStringLiteral("msflex"));
    QVERIFY(g && g->hasDataRows());
    const int row = g->firstDataRow();
    for (const QString& entry : figures) {
        const auto [col, figure] = cellOf(entry);
        if (g->TextMatrix(row, col) != figure)
            g->setTextMatrix(row, col, figure);
    }
    settle();
    // The main window as the clerk sees it with the longest figures, at the grid's left
    // and scrolled to its last column, kept for a look.
    for (const int col : {0, g->Cols() - 1}) {
        scrollTo(g, row, col);
        w->grab().save(test::printsFolder() + QStringLiteral("/planfigures-%1-%2x%3%4.png")
                                                  .arg(QString(grid).replace(QLatin1Char(' '), QLatin1Char('-')))
                                                  .arg(size.width()).arg(size.height())
                                                  .arg(col == 0 ? QString() : QStringLiteral("-right")));
    }
    scrollTo(g, row, 0);
    QStringList faults;
    for (const QString& entry : figures) {
        const auto [col, figure] = cellOf(entry);
        const QString where = QStringLiteral("%1 \"%2\"").arg(test::headingOf(g, col), figure);
        scrollTo(g, row, col);
        if (!test::textPlace(g, row, col, test::placeOf(g, row, col).cell).isValid())
            faults << where + QStringLiteral(" does not fit its column");
        else if (test::drawnAsMark(g, row, col))
            faults << where + QStringLiteral(" shows the mark");
        faults << test::gridFigureFaults(g);
        // Longer than the column's longest: the mark in its place, never a cut figure.
        g->setTextMatrix(row, col, longer(figure));
        settle();
        if (test::textPlace(g, row, col, test::placeOf(g, row, col).cell).isValid())
            continue;  // a column wider still shows it whole
        if (!test::drawnAsMark(g, row, col))
            faults << QStringLiteral("%1 \"%2\" does not show the mark").arg(test::headingOf(g, col), longer(figure));
        faults << test::gridFigureFaults(g, false);
        g->setTextMatrix(row, col, figure);
    }
    for (const QString& entry : texts) {
        const auto [col, text] = cellOf(entry);
        int at = row;
        while (at <= g->lastRow() && g->TextMatrix(at, col) != text)
            ++at;
        QVERIFY2(at <= g->lastRow(), qPrintable(entry));
        scrollTo(g, at, col);
        if (test::drawnAsMark(g, at, col))
            faults << QStringLiteral("%1 \"%2\" shows the mark").arg(test::headingOf(g, col), text);
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstPlanFigures)
#include "tst_planfigures.moc"
