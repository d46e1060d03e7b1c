// A screen's grid printed through the print service.
#include "testsupport.h"

#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/flexgridsource.h"

#include <QtTest>

using namespace velto;

// Fills a small grid with a heading row and two lines, hides its middle column, and checks the
// cells that fillGridWorkbook writes to the workbook's active sheet.
class TestGridPrint : public QObject {
    Q_OBJECT
private slots:
    void flexGridPrintsWithoutHiddenColumn();
};

void TestGridPrint::flexGridPrintsWithoutHiddenColumn()
{
    test::Fixture f;
    FlexGrid grid;
    grid.setCols(3);
    grid.setRows(3);
    grid.setFixedRows(1);
    const QStringList head{"Item", "Secret", "Qty"};
    for (int c = 0; c < 3; ++c)
        grid.setTextMatrix(0, c, head[c]);
    grid.setTextMatrix(1, 0, "Bolt");
    grid.setTextMatrix(1, 1, "x");
    grid.setTextMatrix(1, 2, "12.50");
    grid.setTextMatrix(2, 0, "Nut");
    grid.setTextMatrix(2, 2, "3");
    // The column keeps its texts, so it is the zero width that leaves it out.
    grid.setColWidth(1, 0);

    print::Workbook wb;
    fillGridWorkbook(wb, FlexGridSource(grid), true, "Stock", "ACME");
    // Sheet cells count from 1 and grid cells from 0: "Nut" at grid (2, 0) is read at (3, 1).
    const print::Sheet& s = wb.activeSheet();
    QCOMPARE(s.text(1, 1), QString("Item"));
    QCOMPARE(s.text(1, 2), QString("Qty"));  // the zero-width column closed up
    QCOMPARE(s.text(2, 1), QString("Bolt"));
    QCOMPARE(s.text(3, 1), QString("Nut"));
}

QTEST_MAIN(TestGridPrint)
#include "tst_gridprint.moc"
