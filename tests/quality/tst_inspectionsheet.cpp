// The measurement sheet typed straight into the cells (the final-inspection and
// sub-contract configuration): the typing rules with their limits and accepted
// characters (the first character replacing what a cell reached holds), the moves, "Delete Last Row", the stored grid and the template fill.
#include "core/ui/flexgrid.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/sheetrules.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace velto;
using namespace velto::quality;
using velto::test::Fixture;

namespace {

struct Sheet {
    explicit Sheet(const SheetConfig& c = {}) : grid(new FlexGrid), sheet(grid, c, [] { return QStringLiteral("VELTO"); })
    {
        grid->resize(1000, 300);
        grid->show();
    }
    ~Sheet() { delete grid; }
    void type(int row, int col, const QString& text)
    {
        sheet.placeAt(row, col);
        QTest::keyClicks(grid->editor(), text);
    }
    void key(Qt::Key k) { QTest::keyClick(grid->editor(), k); }
    QString cell(int row, int col) const { return grid->TextMatrix(row, col); }
    FlexGrid* grid;
    InspectionSheet sheet;
};

SheetConfig subContract()
{
    SheetConfig c;
    c.descLimit = 6;
    c.chars = SheetConfig::Chars::SignedDecimal;
    return c;
}

} // namespace

class TstInspectionSheet : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void movesAndRows();
    void tabKeepsTheFocus();
    void deleteLastRow();
    void storeRestoreAndTemplate();
};

void TstInspectionSheet::typing_data()
{
    QTest::addColumn<bool>("subcontract");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("holds");  // the cell's text when it is reached
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");
    QTest::newRow("description up to 20") << false << 1 << "" << "Outer diameter of the bore" << "Outer diameter of th";
    QTest::newRow("sample up to 6, any character") << false << 5 << "" << "ok/10.25" << "ok/10.";
    QTest::newRow("serial takes nothing") << false << 0 << "1" << "9" << "1";
    QTest::newRow("sub-contract description 6") << true << 1 << "" << "Diameter" << "Diamet";
    QTest::newRow("sub-contract digits and one point") << true << 5 << "" << "1a2.3.4" << "12.34";
    QTest::newRow("sub-contract sign only first") << true << 3 << "" << "-0.-1" << "-0.1";
    QTest::newRow("sub-contract plus first") << true << 4 << "" << "+.05" << "+.05";
    // The first character replaces what the cell held (510 once, for 10 typed over 5).
    QTest::newRow("a sample typed over") << false << 5 << "5" << "10" << "10";
    QTest::newRow("a description typed over") << false << 1 << "Bore" << "OD" << "OD";
    QTest::newRow("sub-contract sample typed over with its sign") << true << 5 << "12.5" << "-3.25" << "-3.25";
    QTest::newRow("sub-contract sample of 6 typed over") << true << 6 << "123.45" << "7" << "7";
}

void TstInspectionSheet::typing()
{
    QFETCH(bool, subcontract);
    QFETCH(int, col);
    QFETCH(QString, holds);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    Fixture f;
    Sheet s(subcontract ? subContract() : SheetConfig{});
    s.grid->setTextMatrix(1, col, holds);
    s.type(1, col, typed);
    QCOMPARE(s.cell(1, col), cell);
    if (col > 0) {
        // Backspace removes the last character, Delete empties the cell, Enter types nothing.
        s.key(Qt::Key_Backspace);
        QCOMPARE(s.cell(1, col), cell.chopped(1));
        s.key(Qt::Key_Delete);
        QCOMPARE(s.cell(1, col), QString());
        s.key(Qt::Key_Backspace);
        QCOMPARE(s.cell(1, col), QString());
    }
    QVERIFY(f.messages.violations().isEmpty());
}

void TstInspectionSheet::movesAndRows()
{
    Fixture f;
    Sheet s;
    // Down on the last row with a blank dimension: the warning without "!!!".
    s.sheet.placeAt(1, 1);
    s.key(Qt::Key_Down);
    QCOMPARE(f.messages.lastText(), QString("You must fill Atleast 'Dimension' column to goahead"));
    QCOMPARE(s.grid->dataRowCount(), 1);
    s.sheet.placeAt(1, 14);
    s.key(Qt::Key_Right);
    QCOMPARE(f.messages.lastText(), QString("You must fill Atleast 'Dimension' column to goahead!!!"));
    QCOMPARE(s.grid->dataRowCount(), 1);

    s.type(1, 2, "10");
    s.type(1, 3, "-0.1");
    s.type(1, 4, "0.1");
    s.type(1, 5, "10.2");
    // Leaving the cell by Right marks it.
    s.key(Qt::Key_Right);
    QVERIFY(s.sheet.isMarked(1, 5));
    QCOMPARE(s.grid->Col(), 6);
    s.key(Qt::Key_Left);
    s.key(Qt::Key_Left);
    QCOMPARE(s.grid->Col(), 4);
    // Down on a filled last row adds row 2 and goes to its description.
    s.key(Qt::Key_Down);
    QCOMPARE(s.grid->dataRowCount(), 2);
    QCOMPARE(s.cell(2, 0), QString("2"));
    QCOMPARE(s.grid->Col(), 1);
    // Left from column 1 wraps to column 14 of the row above; nothing on row 1.
    s.key(Qt::Key_Left);
    QCOMPARE(s.grid->Row(), 1);
    QCOMPARE(s.grid->Col(), 14);
    s.sheet.placeAt(1, 1);
    s.key(Qt::Key_Left);
    QCOMPARE(s.grid->Row(), 1);
    QCOMPARE(s.grid->Col(), 1);
    // Enter from column 14 goes to column 1 of the next row.
    s.sheet.placeAt(1, 14);
    s.key(Qt::Key_Return);
    QCOMPARE(s.grid->Row(), 2);
    QCOMPARE(s.grid->Col(), 1);
    // Up from the blank last row removes it.
    s.key(Qt::Key_Up);
    QCOMPARE(s.grid->dataRowCount(), 1);
    QCOMPARE(s.grid->Row(), 1);
    QVERIFY(f.messages.violations().isEmpty());
}

// Tab neither moves the sheet's cell nor leaves the sheet, in an open cell or on the
// table: the sheet keeps the focus.
void TstInspectionSheet::tabKeepsTheFocus()
{
    Fixture f;
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* grid = new FlexGrid(&window);
    lay->addWidget(grid);
    lay->addWidget(new QLineEdit(&window));
    InspectionSheet sheet(grid, {}, [] { return QStringLiteral("VELTO"); });
    window.resize(1000, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    sheet.placeAt(1, 2);
    for (const auto& [key, mods] : {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid->editor()));
        QCOMPARE(grid->Col(), 2);
    }
    grid->hideEditor();
    grid->table()->setFocus(Qt::TabFocusReason);
    for (const auto& [key, mods] : {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid->table()));
    }
}

void TstInspectionSheet::deleteLastRow()
{
    Fixture f;
    Sheet s;
    // One measurement row: nothing, no question.
    QVERIFY(!s.sheet.deleteLastRow());
    QVERIFY(f.messages.shown().isEmpty());
    s.grid->addRow({"2", "x", "5"});
    f.messages.answer(MsgAnswer::No);
    QVERIFY(!s.sheet.deleteLastRow());
    QCOMPARE(f.messages.lastText(), QString("Are You Sure to Delete the LastRow in the Matrix ? "));
    QCOMPARE(s.grid->dataRowCount(), 2);
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(s.sheet.deleteLastRow());
    QCOMPARE(s.grid->dataRowCount(), 1);
}

void TstInspectionSheet::storeRestoreAndTemplate()
{
    Fixture f;
    Sheet s;
    const QString stored = QStringLiteral("1\tBore \"A\"\t25.4\t-\t0.05\t25.45\t25.3\t\t\t\t\t\t\t\t\r"
                                          "2\tThread\tN/A\t\t\tok\t\t\t\t\t\t\t\t\t");
    s.sheet.restore(3, stored);
    QCOMPARE(s.sheet.insData(), stored);
    QCOMPARE(s.sheet.totRows(), 3);
    // A lone "-" tolerance reads 0 on a shown grid: 25.45 is on the bound, 25.3 below.
    QVERIFY(!s.sheet.isMarked(1, 5));
    QVERIFY(s.sheet.isMarked(1, 6));
    QVERIFY(!s.sheet.isMarked(2, 5));

    // A template of one row over the kept samples: the marks follow the new band.
    InspectTemplate t;
    t.read = t.found = true;
    t.data = QStringLiteral("1\tBore\t25.3\t-0.1\t0.1");
    t.totRows = 2;
    s.sheet.fillTemplate(t, false);
    QCOMPARE(s.grid->dataRowCount(), 1);
    QCOMPARE(s.cell(1, 2), QString("25.3"));
    QCOMPARE(s.cell(1, 5), QString("25.45"));
    QVERIFY(s.sheet.isMarked(1, 5));
    QVERIFY(!s.sheet.isMarked(1, 6));
    QCOMPARE(s.grid->Col(), 5);
    // No template: one row numbered "1".
    InspectTemplate none;
    none.read = true;
    s.grid->addRow({"2"});
    s.sheet.fillTemplate(none, false);
    QCOMPARE(s.grid->dataRowCount(), 1);
    QCOMPARE(s.cell(1, 0), QString("1"));
}

QTEST_MAIN(TstInspectionSheet)
#include "tst_inspectionsheet.moc"
