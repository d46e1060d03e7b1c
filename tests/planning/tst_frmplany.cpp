// The production plan chart screen driven as a user drives it: the weeks of a year,
// the legend (adding, recolouring, removing), painting and erasing by dragging,
// saving and reading back, shifting weeks, the prints and the main window.
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "itemsfixture.h"
#include "planscreens.h"
#include "planning/planchart.h"
#include "planning/screens/frmplany.h"
#include "printcheck.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// Handles the events already queued, so that showing the window and loading it have taken effect
// before a test looks at the screen.
void settle() { QCoreApplication::processEvents(); }

void masters(Fixture& f, int rights = 12) { test::planMasters(f, "mnuPlanChart", rights); }

// Holds one chart screen with a fixed random source. The seed 11 makes the colours drawn from it
// repeat from run to run. A test reads ok to learn whether load() succeeded.
struct Screen {
    explicit Screen(Fixture&) : gen(11)
    {
        w.resize(1200, 760);
        // Set before load(), so the screen has the seeded source from the start. The lambda keeps
        // this, so a Screen must stay where it was built.
        w.setRandomSource([this] { return gen.generateDouble(); });
        w.show();
        ok = w.load();
        settle();
    }
    // Declared before w, so it is destroyed after it: the screen's random source never points at a
    // dead generator.
    QRandomGenerator gen;
    frmPlanY w;
    bool ok = false;
};

// Year first, then machine. The click handlers are called directly, so the helper does not rely on
// setCurrentIndex to trigger them. A text that is not in a list gives index -1, which clears that
// choice.
void choose(frmPlanY& w, int year, const QString& machine)
{
    w.cmbYear->setCurrentIndex(w.cmbYear->findText(QString::number(year)));
    w.cmbYear_Click();
    w.cmbMachine->setCurrentIndex(w.cmbMachine->findText(machine));
    w.cmbMachine_Click();
}

// Adds an item by the list's double-click handler, which takes the row number. Adding also makes
// the item the current paint state, so paintBlock can follow without a legend click. A missing
// code fails the test, but QVERIFY returns only from this helper and the caller runs on.
void addItem(frmPlanY& w, const QString& code)
{
    const auto found = w.lstItems->findItems(code, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    w.lstItems_DblClick(w.lstItems->row(found.first()));
}

// Row of an item in the legend, or -1 when it is not there. Row 0 is the eraser, so items start at
// row 1.
int legendRow(frmPlanY& w, const QString& code)
{
    for (int r = 0; r < w.msflexcolors->Rows(); ++r)
        if (w.msflexcolors->TextMatrix(r, 0) == code)
            return r;
    return -1;
}

// Week and day both count from 1. The week is the grid row, because row 0 holds the headings, and
// day 1 is column 2, after Week and Date. The text is a colour number in decimal.
QString chartCell(frmPlanY& w, int week, int day) { return w.msflex->TextMatrix(week, 1 + day); }
// The same cell in the second grid, which holds the item's id: blank if never painted, "0" once
// erased.
QString itemCell(frmPlanY& w, int week, int day) { return w.msflexBk->TextMatrix(week, 1 + day); }

// Paints week 1, days 1 to 3, and week 2, day 1, with an item's colour; drags the
// mouse for the first block.
void paintExample(frmPlanY& w, const QString& code)
{
    w.legend_Click(legendRow(w, code));
    auto* vp = w.msflex->table()->viewport();
    const QPoint from = w.msflex->cellRect(1, 2).center(), to = w.msflex->cellRect(1, 4).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    // Built by hand so that the event says the left button is held during the move, which is what
    // makes it a drag. Columns 2 to 4 are days 1 to 3.
    QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
    // The arguments are first and last row, then first and last column. Columns 2 to 9 of week 2
    // therefore cover days 1 to 7 and the month column.
    w.paintBlock(2, 2, 2, 9);  // a block ending in the month column stops at the last day
}

} // namespace

// Each slot builds its own Fixture and Screen, so no slot needs another to have run before it.
class TstFrmPlanY : public QObject {
    Q_OBJECT
private slots:
    void weeksOfTheYear();
    void legendPaintSaveAndReadBack();
    void shiftWeeks();
    void twoPrintsInOneSitting();
    void screenshotInMainWindow();
};

void TstFrmPlanY::weeksOfTheYear()
{
    Fixture f;
    masters(f);
    Screen s(f);
    QVERIFY(s.ok);
    QCOMPARE(s.w.year(), 2026);
    QVERIFY(!s.w.frame1->isEnabled());
    f.messages.clear();
    s.w.cmdSave_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Save not allowed. You have not planned Anything"));
    f.messages.answer(MsgAnswer::No);  // Save is enabled: the print asks first
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("No data to Print..."));
    // Neither the refused save nor the print answered No has stored a chart.
    QCOMPARE(f.count("planchart"), 0);

    choose(s.w, 2009, "CNC Lathe 1");
    QVERIFY(s.w.frame1->isEnabled());
    QStringList heads;
    for (int c = 0; c < 10; ++c)
        heads << s.w.msflex->TextMatrix(0, c);
    // The day headings start at the weekday of 1 January, a Thursday in 2009, so each row runs
    // Thursday to Wednesday.
    QCOMPARE(heads, (QStringList{"Week", "Date", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed", "Month"}));
    QCOMPARE(s.w.msflex->TextMatrix(1, 1), QStringLiteral("01-01-2009"));
    QCOMPARE(s.w.msflex->TextMatrix(52, 0), QStringLiteral("52"));
    // Week 52 starts 51 x 7 = 357 days after 1 January: 24 December in 2009, and 23 December in
    // the leap year 2008.
    QCOMPARE(s.w.msflex->TextMatrix(52, 1), QStringLiteral("24-12-2009"));
    QCOMPARE(s.w.msflex->TextMatrix(52, 9), QStringLiteral("Dec"));
    s.w.cmbYear->setCurrentIndex(s.w.cmbYear->findText("2008"));
    s.w.cmbYear_Click();
    QCOMPARE(s.w.msflex->TextMatrix(52, 1), QStringLiteral("23-12-2008"));
    QCOMPARE(s.w.msflex->TextMatrix(0, 2), QStringLiteral("Tue"));
    // The caption tells whether a chart is stored for this year and machine: Save here, Modify
    // once one has been read back.
    QCOMPARE(s.w.cmdSave->text(), QStringLiteral("&Save"));
}

void TstFrmPlanY::legendPaintSaveAndReadBack()
{
    Fixture f;
    masters(f);
    Screen s(f);
    choose(s.w, 2009, "CNC Lathe 1");
    QCOMPARE(s.w.msflexcolors->Rows(), 1);
    QCOMPARE(s.w.msflexcolors->TextMatrix(0, 0), QStringLiteral("ERASER"));
    addItem(s.w, "C-SHAFT-01");
    addItem(s.w, "C-SHAFT-01");  // once only
    addItem(s.w, "T-DRILL-8");
    QCOMPARE(s.w.msflexcolors->Rows(), 3);
    const int shaft = s.w.msflexcolors->TextMatrix(1, 1).toInt();
    const int drill = s.w.msflexcolors->TextMatrix(2, 1).toInt();
    // Two items must not share a colour, nor take the background's, because the eraser writes the
    // background value into the chart.
    QVERIFY(shaft != drill && shaft != s.w.backgroundValue() && drill != s.w.backgroundValue());
    QCOMPARE(s.w.currentItem(), 4);  // the item added last is the paint state

    paintExample(s.w, "C-SHAFT-01");
    for (int d : {1, 2, 3}) {
        QCOMPARE(chartCell(s.w, 1, d), QString::number(shaft));
        QCOMPARE(itemCell(s.w, 1, d), QStringLiteral("2"));
        // Colour numbers keep red in the lowest byte, then green, then blue. 0x00AA00, used below,
        // is 43520: red 0, green 170, blue 0.
        QCOMPARE(s.w.msflex->cellBackColor(1, 1 + d), QColor(shaft & 0xFF, (shaft >> 8) & 0xFF, shaft >> 16));
    }
    QVERIFY(chartCell(s.w, 1, 4).isEmpty());
    QCOMPARE(chartCell(s.w, 2, 7), QString::number(shaft));
    QVERIFY(s.w.msflex->TextMatrix(2, 9) == QStringLiteral("Jan"));  // the month column is not painted
    // the eraser over week 1, day 2
    s.w.legend_Click(0);
    s.w.paintBlock(1, 1, 3, 3);
    // Erasing does not blank the cell: it writes the background colour here and item 0 in the
    // other grid.
    QCOMPARE(chartCell(s.w, 1, 2), QString::number(s.w.backgroundValue()));
    QCOMPARE(itemCell(s.w, 1, 2), QStringLiteral("0"));

    // Recolouring: the dialog's first colour is the drill's (taken), so it asks again.
    QList<int> answers{drill, 0x00AA00};
    // Hands out the queued answers one by one. An empty list afterwards shows that the picker was
    // asked exactly twice, and a zero answer counts as cancel.
    s.w.setColourPicker([&](int) { return answers.takeFirst(); });
    s.w.legend_RightClick(legendRow(s.w, "C-SHAFT-01"));
    QVERIFY(answers.isEmpty());
    // Recolouring rewrites the cells already painted with the item, in both weeks. Week 1, day 2
    // now belongs to item 0, so it is left alone.
    for (auto [week, day] : {std::pair{1, 1}, {1, 3}, {2, 1}, {2, 7}})
        QCOMPARE(chartCell(s.w, week, day), QString::number(0x00AA00));
    QCOMPARE(chartCell(s.w, 1, 2), QString::number(s.w.backgroundValue()));  // erased stays erased
    answers = {0};  // cancelled
    s.w.legend_RightClick(1);
    QCOMPARE(s.w.msflexcolors->TextMatrix(1, 1), QString::number(0x00AA00));

    // Removing: a painted item is refused, an unpainted one asked for.
    s.w.legend_DblClick(legendRow(s.w, "C-SHAFT-01"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("You can't Remove the item 'C-SHAFT-01', Since this Item has some plan. "));
    f.messages.answer(MsgAnswer::Yes);
    s.w.legend_DblClick(legendRow(s.w, "T-DRILL-8"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Deleted ."));
    QCOMPARE(s.w.msflexcolors->Rows(), 2);
    addItem(s.w, "A-PUMP-01");
    // A-PUMP-01 is the paint state since it was added. This is day 7 of week 52, the chart's last
    // cell, so the read back below covers the very end of the stored plan.
    s.w.paintBlock(52, 52, 8, 8);

    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored."));
    // The eraser row is not stored, and slno counts the items from 1 in legend order. The first
    // row reads 2009|1|2|43520|1, and the removed drill is absent.
    QCOMPARE(f.rows("SELECT Year, MachId, ItemId, colcode, slno FROM itm_legend ORDER BY slno"),
             (QStringList{QStringLiteral("2009|1|2|%1|1").arg(0x00AA00),
                          QStringLiteral("2009|1|3|%1|2").arg(s.w.msflexcolors->TextMatrix(2, 1))}));

    // Read back on another screen: the same cells, items and legend.
    Screen t(f);
    choose(t.w, 2009, "CNC Lathe 1");
    QCOMPARE(t.w.cmdSave->text(), QStringLiteral("&Modify"));
    for (int week = 1; week <= 52; ++week)
        for (int day = 1; day <= 7; ++day) {
            QCOMPARE(chartCell(t.w, week, day), chartCell(s.w, week, day));
            QCOMPARE(itemCell(t.w, week, day), itemCell(s.w, week, day));
            QCOMPARE(t.w.msflex->cellBackColor(week, 1 + day), s.w.msflex->cellBackColor(week, 1 + day));
        }
    QCOMPARE(t.w.msflexcolors->TextMatrix(2, 0), QStringLiteral("A-PUMP-01"));
    QCOMPARE(itemCell(t.w, 52, 7), QStringLiteral("3"));
    // Another machine has its own, empty chart.
    choose(t.w, 2009, "Drill Press");
    QCOMPARE(t.w.cmdSave->text(), QStringLiteral("&Save"));
    // The same screen showed the lathe's chart a moment ago, so its cells must be cleared when a
    // machine without a chart is chosen.
    QVERIFY(chartCell(t.w, 1, 1).isEmpty());

    // A chart that cannot be read is told and cannot be stored over.
    f.exec("UPDATE planchart SET planData = 'x'");
    // Cleared so that the message found below can only come from this read.
    f.messages.clear();
    choose(t.w, 2009, "CNC Lathe 1");
    QVERIFY(f.messages.contains("cannot be read"));
    QVERIFY(!t.w.cmdSave->isEnabled());
    QVERIFY(f.count("errlog") > 0);
}

void TstFrmPlanY::shiftWeeks()
{
    Fixture f;
    masters(f);
    Screen s(f);
    choose(s.w, 2009, "CNC Lathe 1");
    addItem(s.w, "C-SHAFT-01");
    // Each week is painted on its own day, 1 + week % 7, so the day shows later which week a row
    // came from: week 3 has day 4, week 4 day 5, week 5 day 6, week 50 day 2 and week 51 day 3.
    for (int week : {3, 4, 5, 50, 51})
        s.w.paintBlock(week, week, 1 + (week % 7) + 1, 1 + (week % 7) + 1);
    // First painted day of a week, or 0 for an empty week, taken from the item grid.
    auto painted = [&](int week) {
        for (int d = 1; d <= 7; ++d)
            if (!itemCell(s.w, week, d).isEmpty())
                return d;
        return 0;
    };
    QVERIFY(s.w.shiftingDown());
    s.w.cmdShiftGo_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("For Shifting Schedules, 'From Week' and 'How many Weeks' Values are required!!!"));
    s.w.txtSftRo->setText("50");
    s.w.txtSftWk->setText("3");
    // 50 + 3 would be week 53, past the chart's end. Two weeks just fit, as 50 + 2 is 52.
    s.w.cmdShiftGo_Click();
    QCOMPARE(f.messages.lastText(),
             QStringLiteral("Shifting Operation is not possible!!! check your values 'From Week' and 'How Many Weeks'!!! "));
    s.w.txtSftWk->setText("2");
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdShiftGo_Click();
    QCOMPARE(f.messages.shown().last().text, QStringLiteral("Are you sure to shift  DOWN  your Plans for 2 weeks, from 50th Week "));
    // Week 51 would land on 53, so its plan is dropped. The rows left behind are blank.
    QCOMPARE(painted(52), 1 + (50 % 7));  // week 50 moved to 52, week 51 lost
    QCOMPARE(painted(50), 0);
    QCOMPARE(painted(51), 0);
    QVERIFY(s.w.txtSftRo->text().isEmpty() && s.w.txtSftWk->text().isEmpty());
    // Only the plan moves; the dates stay with their rows.
    QCOMPARE(s.w.msflex->TextMatrix(52, 1), QStringLiteral("24-12-2009"));

    QTest::mouseClick(s.w.lblUp, Qt::LeftButton);
    QVERIFY(!s.w.shiftingDown());
    s.w.txtSftRo->setText("2");
    s.w.txtSftWk->setText("2");
    // Upwards the limit is week 1: 2 - 2 gives 0 and is refused, while 5 - 2 gives 3.
    s.w.cmdShiftGo_Click();
    QVERIFY(f.messages.lastText().startsWith("Shifting Operation is not possible"));
    s.w.txtSftRo->setText("5");
    s.w.txtSftWk->setText("2");
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdShiftGo_Click();
    QCOMPARE(f.messages.shown().last().text, QStringLiteral("Are you sure to shift UP your Plans 2 weeks, from 5th Week "));
    QCOMPARE(painted(3), 1 + (5 % 7));  // week 5 is week 3; weeks 3 and 4 dropped
    QCOMPARE(painted(4), 0);
    QCOMPARE(painted(50), 1 + (50 % 7));  // week 52 moved up to 50
    QCOMPARE(painted(51), 0);
    QCOMPARE(painted(52), 0);
    QCOMPARE(chartCell(s.w, 3, 1 + (5 % 7)), s.w.msflexcolors->TextMatrix(1, 1));  // the colour moves with it
    QCOMPARE(f.count("planchart"), 0);  // nothing stored until Save
}

void TstFrmPlanY::twoPrintsInOneSitting()
{
    Fixture f;
    masters(f);
    Screen s(f);
    choose(s.w, 2009, "CNC Lathe 1");
    addItem(s.w, "C-SHAFT-01");
    paintExample(s.w, "C-SHAFT-01");
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    const int shaft = s.w.msflexcolors->TextMatrix(1, 1).toInt();

    // Must exist before the first print, since it collects the workbooks the previews show.
    PreviewRecorder rec;
    f.messages.answer(MsgAnswer::No);  // Save is enabled: not saved again
    s.w.cmdPrint_Click();
    choose(s.w, 2009, "Drill Press");
    f.messages.answer(MsgAnswer::No);
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("No data to Print..."));
    addItem(s.w, "T-DRILL-8");
    s.w.paintBlock(10, 10, 5, 6);
    const int drill = s.w.msflexcolors->TextMatrix(1, 1).toInt();
    f.messages.answer(MsgAnswer::No);
    s.w.cmdPrint_Click();
    // Three prints were asked for, but the empty Drill Press chart gave no preview.
    QCOMPARE(rec.shown.size(), 2);
    // The second preview carries the lathe's sheet as well: charts printed earlier on the same
    // screen stay in the workbook.
    const print::Workbook& wb = rec.shown[1];
    QCOMPARE(wb.sheetCount(), 2);  // the two charts, not the empty template
    QVERIFY(!wb.sheet(QStringLiteral("TEMPLATE")));
    const print::Sheet& first = *wb.sheet(0);
    const print::Sheet& second = *wb.sheet(1);
    QCOMPARE(first.text("C7"), QStringLiteral("CNC Lathe 1"));
    QCOMPARE(first.text("C8"), QStringLiteral("2009"));
    QCOMPARE(first.text("A9"), QStringLiteral("Week"));
    QCOMPARE(first.text("C9"), QStringLiteral("Thu"));
    QCOMPARE(first.text("B10"), QStringLiteral("01-01-2009"));
    // Headings are in row 9, so week w is in row 9 + w, and day 1 is column C. Week 52 is
    // therefore row 61, with its month in J.
    QCOMPARE(first.value("C10").toInt(), shaft);
    QCOMPARE(first.cell(10, 3)->format.fill, QColor(shaft & 0xFF, (shaft >> 8) & 0xFF, shaft >> 16));
    QCOMPARE(first.text("J61"), QStringLiteral("Dec"));
    QCOMPARE(first.text("L10"), QStringLiteral("C-SHAFT-01"));
    QCOMPARE(first.value("M10").toInt(), shaft);
    // The legend's last column counts the painted days: 3 in week 1 and 7 in week 2 make 10.
    QCOMPARE(first.value("N10").toInt(), 10);
    QCOMPARE(second.text("C7"), QStringLiteral("Drill Press"));
    QCOMPARE(second.value("F19").toInt(), drill);  // week 10, days 4 and 5
    QCOMPARE(second.cell(19, 7)->format.fill, QColor(drill & 0xFF, (drill >> 8) & 0xFF, drill >> 16));
    // The lathe's colours must not carry over to this sheet. cell() gives null for a cell not
    // there, so that is tested first.
    QVERIFY(!second.cell(10, 3) || second.text("C10").isEmpty());
    QCOMPARE(second.text("L10"), QStringLiteral("T-DRILL-8"));

    test::savePrintPdf(wb, "production-plan-chart.pdf");
}

void TstFrmPlanY::screenshotInMainWindow()
{
    Fixture f;
    masters(f);
    QVERIFY(test::screenshotInMainWindow(f, "mnuPlanChart", "frmplany.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmPlanY*>(screen);
        QVERIFY(w);
        QRandomGenerator gen(3);
        // The generator is copied into the lambda, because the screen can still ask for numbers
        // after this function has returned. It is mutable so that the copy moves on with each
        // draw.
        w->setRandomSource([gen]() mutable { return gen.generateDouble(); });
        choose(*w, 2009, "CNC Lathe 1");
        addItem(*w, "C-SHAFT-01");
        // Weeks 1 to 3, days 1 to 5, in the shaft's colour. The drill added next becomes the paint
        // state for weeks 4 to 6, days 3 to 7.
        w->paintBlock(1, 3, 2, 6);
        addItem(*w, "T-DRILL-8");
        w->paintBlock(4, 6, 4, 8);
    }));
}

// Supplies main() and runs the private slots in the order declared. The moc include after it is
// needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstFrmPlanY)
#include "tst_frmplany.moc"
