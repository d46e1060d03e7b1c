// The material requirement analysis screen driven as a user drives it: View in
// both modes, the build quantities typed into the floating box, Calculate, the
// three Show options, the grid print in both directions and the main window.
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "planfixture.h"
#include "planscreens.h"
#include "planning/screens/frmmatreqanaly.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// X takes 2 P and 1 BOUGHT, Y 3 P; P is cut from 0.5 KG of R. Orders: 4 X, 5 Y.
void data(test::PlanData& d)
{
    // The last argument sorts items by kind: 3 for the assemblies X and Y, 2 for the parts P and
    // BOUGHT, 1 for the raw material R.
    d.item(1, "X", 3);
    d.item(2, "Y", 3);
    d.item(3, "P", 2);
    d.item(4, "R", 1, "KG");
    d.item(5, "BOUGHT", 2);
    d.bom(1, 3, 2, 1);
    d.bom(1, 5, 1, 2);
    d.bom(2, 3, 3, 1);
    d.comp(3, 4, 0.5);
    d.order(1, 4);
    d.order(2, 5);
    // Stock is chosen so one part falls short and one does not. P needs 2 x 4 + 3 x 5 = 23 against
    // 20, while BOUGHT needs 1 x 4 = 4 against 10.
    d.lot(3, 20);
    d.lot(5, 10);
}

// Starts at column 1 because column 0 carries the hidden item id, so index i of the returned list
// is grid column i + 1.
QStringList gridRow(const FlexGrid& g, int row)
{
    QStringList cells;
    for (int c = 1; c < g.Cols(); ++c)
        cells << g.TextMatrix(row, c);
    return cells;
}

// The messages are cleared once the base has built the screen, so a later lastText() check cannot
// match something reported before the test's own steps.
struct Screen : test::PlanScreen<frmMatReqAnaly> {
    explicit Screen(Fixture& f) : PlanScreen(1100, 700) { f.messages.clear(); }
    void view(const QString& entry)
    {
        const auto found = w.lstItem->findItems(entry, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        w.lstItem->setCurrentItem(found.first());
        w.cmdView_Click();
    }
};

} // namespace

// QTest runs the private slots in the order declared. Each one builds its own Fixture and data, so
// none relies on what an earlier one left behind. Q_OBJECT in a .cpp file is why the .moc is
// included at the end.
class TstFrmMatReqAnaly : public QObject {
    Q_OBJECT
private slots:
    void viewBuildsTheMatrix();
    void buildQuantitiesTypedThenCalculated();
    void showOptions();
    void componentMode();
    void printsBothWays();
    void screenshotInMainWindow();
};

void TstFrmMatReqAnaly::viewBuildsTheMatrix()
{
    Fixture f;
    test::PlanData d{f};
    data(d);
    Screen s(f);
    QVERIFY(s.ok);
    QVERIFY(s.w.optAssm->isChecked());
    QCOMPARE(s.w.lstItem->item(0)->text(), QStringLiteral("All"));
    QCOMPARE(s.w.lstItem->count(), 3);

    // Both the current row and the selection are dropped, so View has no item to work on and must
    // answer with its message. Calculate is then tried while no matrix has been built.
    s.w.lstItem->setCurrentRow(-1);
    s.w.lstItem->clearSelection();
    s.w.cmdView_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Select the Item "));
    s.w.cmdCalc_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral(" No data to calculate...."));

    s.view("All");
    const FlexGrid& g = *s.w.msflex;
    QCOMPARE(gridRow(g, 0), (QStringList{"Item\\Assembly--\u203A  \u2021", "X", "Y", "Req. Qty", "Stock", "Deficit Qty",
                                         "Raw Material Name", "RM Qty / Unit", "Req. RM Qty"}));
    // BOUGHT is not in Y's bill, so that cell is blank rather than 0. It has no raw material
    // either: the name is blank and the quantity per unit shows 0.
    QCOMPARE(gridRow(g, 1), (QStringList{"BOUGHT", "1", "", "4", "10", "", "", "0", ""}));
    // 23 needed less 20 in stock leaves 3 to make, and 3 x 0.5 KG gives the 1.5 KG of R.
    QCOMPARE(gridRow(g, 2), (QStringList{"P", "2", "3", "23", "20", "3", "R", "0.5", "1.5  KG"}));
    QCOMPARE(gridRow(g, 3), (QStringList{"PO Balance", "4", "5", "", "", "", "", "", ""}));
    QCOMPARE(g.TextMatrix(1, 0), QStringLiteral("5"));  // the hidden item id
    // Column 4 is Req. Qty here: the id, the item and the two products come before it. With
    // another number of products the summary columns shift.
    QCOMPARE(g.cellBackColor(1, 4), QColor(224, 224, 224));
    QCOMPARE(g.table()->horizontalHeaderItem(4)->foreground().color(), QColor(Qt::blue));
    QVERIFY(!s.w.fraShow->isHidden());

    // One assembly: its own bill's rows.
    s.view("Y");
    QCOMPARE(g.Cols(), 9);
    // Only Y's order counts now: 3 x 5 = 15, which the stock of 20 covers, so the deficit and the
    // raw material requirement stay blank.
    QCOMPARE(gridRow(g, 1), (QStringList{"P", "3", "15", "20", "", "R", "0.5", ""}));
}

void TstFrmMatReqAnaly::buildQuantitiesTypedThenCalculated()
{
    Fixture f;
    test::PlanData d{f};
    data(d);
    Screen s(f);
    s.view("All");
    FlexGrid& g = *s.w.msflex;
    s.w.msflex_Click(s.w.poRow(), 2);
    QVERIFY(s.w.txtEdit->isVisible());
    QCOMPARE(s.w.txtEdit->text(), QStringLiteral("4"));
    // With the old 4 selected, the first key replaces it. The grid cell is checked before Return,
    // so typing alone must update it.
    s.w.txtEdit->selectAll();
    QTest::keyClicks(s.w.txtEdit, "1a.");  // digits only
    QCOMPARE(g.TextMatrix(s.w.poRow(), 2), QStringLiteral("1"));
    QTest::keyClick(s.w.txtEdit, Qt::Key_Return);  // on to Y
    QCOMPARE(s.w.txtEdit->text(), QStringLiteral("5"));
    QTest::keyClick(s.w.txtEdit, Qt::Key_Right);   // the last product: it stays
    QTest::keyClick(s.w.txtEdit, Qt::Key_Right);
    QCOMPARE(s.w.txtEdit->text(), QStringLiteral("5"));
    // Empties Y's box, which Calculate then counts as 0. The cursor is at the start when Left is
    // pressed, and X comes back with the 1 typed earlier.
    QTest::keyClick(s.w.txtEdit, Qt::Key_Backspace);
    QTest::keyClick(s.w.txtEdit, Qt::Key_Home);
    QTest::keyClick(s.w.txtEdit, Qt::Key_Left);    // back to X
    QCOMPARE(s.w.txtEdit->text(), QStringLiteral("1"));

    s.w.cmdCalc_Click();
    // Y at 0 now: P's requirement 2 is covered; the earlier deficit is cleared.
    QCOMPARE(gridRow(g, 2), (QStringList{"P", "2", "3", "2", "20", "", "R", "0.5", ""}));
    // mid(3, 3) picks Req. Qty, Stock and Deficit Qty: one X needs 1 BOUGHT, and 10 are in stock.
    QCOMPARE(gridRow(g, 1).mid(3, 3), (QStringList{"1", "10", ""}));
    // A click outside the build quantity row must put the floating box away.
    s.w.msflex_Click(1, 2);
    QVERIFY(!s.w.txtEdit->isVisible());
}

void TstFrmMatReqAnaly::showOptions()
{
    Fixture f;
    test::PlanData d{f};
    data(d);
    f.exec("UPDATE StoreAddSub SET BalQty = 1 WHERE ItemId = 5");
    Screen s(f);
    s.view("All");
    FlexGrid& g = *s.w.msflex;
    // Deficits: BOUGHT (4 needed, 1 in stock) has no raw material, P has one.
    QTest::mouseClick(s.w.optDeficit, Qt::LeftButton);
    QVERIFY(g.RowHeight(1) > 0 && g.RowHeight(2) > 0);
    // P's stock now exceeds the 23 needed. The change shows only after View is run again, which
    // rereads the stock.
    f.exec("UPDATE StoreAddSub SET BalQty = 100 WHERE ItemId = 3");
    s.view("All");
    // Going through All first makes the next click a real change of option. A hidden row is one of
    // height 0.
    QTest::mouseClick(s.w.optAll, Qt::LeftButton);
    QTest::mouseClick(s.w.optDeficit, Qt::LeftButton);
    QVERIFY(g.RowHeight(1) > 0);
    QCOMPARE(g.RowHeight(2), 0);

    // Every build quantity 0: every product column hides, the summary stays.
    f.exec("DELETE FROM MfgPOsub");
    s.view("All");
    QTest::mouseClick(s.w.optPndgPO, Qt::LeftButton);
    QCOMPARE(g.ColWidth(2), 0);
    QCOMPARE(g.ColWidth(3), 0);
    // Columns 4 to 9 are the six summary columns that follow the two products.
    QVERIFY(g.ColWidth(4) > 0 && g.ColWidth(9) > 0);
    QTest::mouseClick(s.w.optAll, Qt::LeftButton);
    QVERIFY(g.ColWidth(2) > 0);
}

void TstFrmMatReqAnaly::componentMode()
{
    Fixture f;
    test::PlanData d{f};
    d.item(1, "C1", 2);
    d.item(2, "C2", 2);
    d.item(3, "BAR", 1, "Kgs");
    d.comp(1, 3, 1.5);
    d.comp(2, 3, 0.25);
    d.order(1, 10);
    d.order(2, 4);
    d.lot(3, 12);
    Screen s(f);
    QTest::mouseClick(s.w.optComp, Qt::LeftButton);
    QCOMPARE(s.w.lstItem->count(), 3);
    s.view("All");
    const FlexGrid& g = *s.w.msflex;
    QCOMPARE(gridRow(g, 0), (QStringList{"Raw Material\\Component--\u203A  \u2021", "C1", "C2", "RM Req. Qty", "RM Stock ",
                                         "RM Deficit"}));
    // Rows are raw materials in this mode: 10 x 1.5 + 4 x 0.25 = 16 needed, less 12 in stock,
    // leaves 4, shown with BAR's own unit.
    QCOMPARE(gridRow(g, 1), (QStringList{"BAR", "1.5", "0.25", "16", "12", "4  Kgs"}));
}

void TstFrmMatReqAnaly::printsBothWays()
{
    Fixture f;
    test::PlanData d{f};
    data(d);
    d.item(6, "Z", 3);
    // Z uses BOUGHT but gets no order, so it has a column in the matrix with a build quantity of
    // 0.
    d.bom(6, 5, 1, 1);
    Screen s(f);
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("No data to Print..."));
    s.view("All");
    // Created after the refused print and before the two real ones, which are the two entries
    // expected in shown.
    PreviewRecorder rec;
    s.w.cmdPrint_Click();  // rows as shown
    QTest::mouseClick(s.w.optPndgPO, Qt::LeftButton);
    s.w.cmdPrint_Click();  // Z has no order: its column is left out
    QCOMPARE(rec.shown.size(), 2);
    // Reads one row of the first sheet as text, with an empty string for a missing cell. Ten
    // columns are enough for the item, three products and six summary columns.
    auto row = [](const print::Workbook& wb, int r) {
        const print::Sheet& sh = *wb.sheet(0);
        QStringList cells;
        for (int c = 1; c <= 10; ++c) {
            const print::Cell* cell = sh.cell(r, c);
            cells << (!cell ? QString() : cell->kind == print::ValueKind::Number ? QString::number(cell->number) : cell->text);
        }
        return cells;
    };
    QStringList heads = row(rec.shown[0], 1);
    QVERIFY2(heads.contains(QStringLiteral("Z")), qPrintable(heads.join('|')));
    QStringList colwise = row(rec.shown[1], 1);
    QVERIFY2(!colwise.contains(QStringLiteral("Z")) && colwise.contains(QStringLiteral("Y")), qPrintable(colwise.join('|')));
    // Sheet rows count from 1 with the headings first, so row 3 is P, after BOUGHT.
    QVERIFY(row(rec.shown[1], 3).contains(QStringLiteral("1.5  KG")));
    print::PageRenderer pages(rec.shown[1]);
    QVERIFY(pages.image(0).save(QStringLiteral("matreqanalysis_print.png")));
}

void TstFrmMatReqAnaly::screenshotInMainWindow()
{
    Fixture f;
    test::PlanData d{f};
    data(d);
    QVERIFY(test::screenshotInMainWindow(f, "mnuMatlReqAnaly", "frmmatreqanaly.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmMatReqAnaly*>(screen);
        QVERIFY(w);
        // Row 0 is the "All" entry, so the picture shows the full matrix.
        w->lstItem->setCurrentRow(0);
        w->cmdView_Click();
    }));
}

QTEST_MAIN(TstFrmMatReqAnaly)
#include "tst_frmmatreqanaly.moc"
