// The production schedule screen driven as a user drives it: the month's day
// columns, the delivered rows of the challans and labour DCs, the grid keys, the
// validation order, save, modify, delete, the refusals, the print and the main window.
#include "core/platform/appstate.h"
#include "core/platform/textnumber.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/frmprintpreview.h"
#include "itemsfixture.h"
#include "planscreens.h"
#include "planning/screens/frmprodschedule.h"
#include "printcheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// Runs the events already queued, so that work the screen or grid put off is done before the next
// line checks it.
void settle() { QCoreApplication::processEvents(); }

// The default rights of 12 let the tests save, modify, delete and print; viewOnlyCannotSave passes
// 1, under which Save, New and Print are disabled.
void masters(Fixture& f, int rights = 12) { test::planMasters(f, "mnuProdSchd", rights); }

// The unused Fixture argument makes each caller build its fixture, with the masters in it, before
// the screen loads. Setting the edit method here puts the tests that use Screen under the same
// grid mode, on which their key steps rely.
struct Screen : test::PlanScreen<frmProdSchedule> {
    explicit Screen(Fixture&) : PlanScreen(1200, 700) { w.msflex->setItemEditMethod(0); }
};

// The year is looked up by its text and the month by position, so June (6) is index 5. A year the
// list lacks makes findText return -1, which clears the selection instead of picking anything.
void pick(frmProdSchedule& w, int year, int month)
{
    w.cmbYears->setCurrentIndex(w.cmbYears->findText(QString::number(year)));
    w.cmbMonths->setCurrentIndex(month - 1);
    settle();
}

void click(frmProdSchedule& w, int row, int col)
{
    w.msflex->clickCell(row, col);
    settle();
}

// Asks the grid for its editor on each call, so helpers type into whatever cell is open at that
// moment; a cell must have been opened first.
QLineEdit* box(frmProdSchedule& w) { return w.msflex->editor(); }

// Clears the cell's old text before typing, as openCell may land on a filled cell. The text goes
// in as single key events, so the screen reacts to it as it does to a user.
void retype(frmProdSchedule& w, const QString& text)
{
    box(w)->selectAll();
    QTest::keyClick(box(w), Qt::Key_Backspace);
    QTest::keyClicks(box(w), text);
}

// Groups typed as a user types them: code, Enter (takes the list's entry), target,
// and Down for the next group. Texts the list does not hold stay as typed.
void typeGroups(frmProdSchedule& w, const QList<QPair<QString, QString>>& groups)
{
    // A month without a schedule has only the heading row, so this click has to start the first
    // group before its cells can be opened.
    click(w, 1, 0);
    for (int i = 0; i < groups.size(); ++i) {
        // A group takes three rows: the plan, then the two delivered rows. Groups 0, 1 and 2
        // therefore have their plan at grid rows 1, 4 and 7.
        const int row = 1 + 3 * i;
        w.msflex->openCell(row, 0);
        retype(w, groups[i].first);
        w.msflex->openCell(row, 1);
        retype(w, groups[i].second);
        // Down is sent between groups but not after the last one, since there it would add a blank
        // group that a save then refuses.
        if (i + 1 < groups.size())
            QTest::keyClick(box(w), Qt::Key_Down);
    }
}

// Returns the text untrimmed, so callers trim the headings. Column 0 is the code, 1 the target,
// day d is column d + 1, and the total follows the last day: in June day 30 is column 31 and the
// total column 32.
QString cell(frmProdSchedule& w, int row, int col) { return w.msflex->TextMatrix(row, col); }

// June 2026's schedule of 10 shafts and 7 pumps typed and saved.
void saveJune(Fixture& f, Screen& s)
{
    pick(s.w, 2026, 6);
    typeGroups(s.w, {{"C-SHAFT-01", "10"}, {"A-PUMP-01", "7"}});
    // The answer has to be queued before the click, because the save asks its question inside
    // cmdSave_Click.
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
}

} // namespace

// Qt Test runs the private slots, feeding each test that has a slot of the same name ending in
// _data once per row. No state is kept in the class: a test builds its own Fixture and Screen, so
// tests can run alone or in any order.
class TstFrmProdSchedule : public QObject {
    Q_OBJECT
private slots:
    void monthColumns_data();
    void monthColumns();
    void deliveredRows();
    void keys_data();
    void keys();
    void validationOrder_data();
    void validationOrder();
    void viewOnlyCannotSave();
    void modifyAndDelete();
    void faultLeavesScheduleWhole();
    void monthSavedElsewhere();
    void printWithDistinctView();
    void savedWorkbookShowsEveryFigureWhole();
    void screenshotInMainWindow();
};

// A leap February, a common one and the last month of the year cover 29, 28 and 31 days, so both
// the column count and the unused day fields of the table vary.
void TstFrmProdSchedule::monthColumns_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("February 2024") << 2024 << 2 << 29;
    QTest::newRow("February 2026") << 2026 << 2 << 28;
    QTest::newRow("December") << 2026 << 12 << 31;
}

// Follows one group from an empty database to its stored row, checking that the grid has just the
// month's days and that days beyond them are stored as NULL.
void TstFrmProdSchedule::monthColumns()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    Fixture f;
    masters(f);
    Screen s(f);
    QVERIFY(s.ok);
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Records to Display..."));
    QCOMPARE(s.w.txtId->text(), QStringLiteral("1"));
    QVERIFY(s.w.cmdSave->isEnabled() && !s.w.cmdNew->isEnabled() && !s.w.cmdModify->isEnabled());
    pick(s.w, year, month);
    // The three extra columns are code, target and total, so February 2026 has 28 + 3 = 31 columns
    // and December 34.
    QCOMPARE(s.w.msflex->Cols(), days + 3);
    QCOMPARE(cell(s.w, 0, days + 1).trimmed(), QString::number(days));
    QCOMPARE(cell(s.w, 0, days + 2).trimmed(), QStringLiteral("Total Plan Qty"));

    click(s.w, 0, 5);  // the heading starts the first group in its code cell
    // The heading row plus one group of three rows.
    QCOMPARE(s.w.msflex->Rows(), 4);
    QCOMPARE(s.w.msflex->Row(), 1);
    QCOMPARE(s.w.msflex->Col(), 0);
    QTest::keyClicks(box(s.w), "c-sh");
    QTest::keyClick(box(s.w), Qt::Key_Return);
    QCOMPARE(cell(s.w, 1, 0), QStringLiteral("C-SHAFT-01"));
    QCOMPARE(s.w.lblUnitGuide->text(), QStringLiteral("ITEM : C-SHAFT-01    UOM :  Nos"));
    QCOMPARE(s.w.msflex->Col(), 1);
    QTest::keyClicks(box(s.w), "100");
    QTest::keyClick(box(s.w), Qt::Key_Return);
    QTest::keyClicks(box(s.w), "2.5");
    // Jumps to the last day, so the total is shown to take in both ends of the month: 2.5 + 4
    // gives 6.50, always with two decimals.
    s.w.msflex->openCell(1, days + 1);
    QTest::keyClicks(box(s.w), "4");
    QCOMPARE(cell(s.w, 1, days + 2), QStringLiteral("6.50"));
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Record Saved Successfully!!!"));
    QStringList cols{"SchId", "SlNo", "ItemId", "TargetQty", "Day1", QStringLiteral("Day%1").arg(days)};
    // For a 28 day month this adds Day29, Day30 and Day31, each expected as NULL below; for
    // December the loop adds nothing.
    for (int d = days + 1; d <= 31; ++d)
        cols << QStringLiteral("Day%1").arg(d);
    QStringList want{"1", "1", "2", "100", "2.5", "4"};
    for (int d = days + 1; d <= 31; ++d)
        want << "NULL";
    QCOMPARE(f.rows("SELECT " + cols.join(", ") + " FROM ProdSchdSub"), QStringList{want.join('|')});
    QCOMPARE(f.rows("SELECT SchId, SchYear, SchMonth FROM ProdSchd"), QStringList{QStringLiteral("1|%1|%2").arg(year).arg(month)});
    // After the save the screen shows a stored schedule, which can be modified but not saved as
    // new.
    QVERIFY(!s.w.cmdSave->isEnabled() && s.w.cmdModify->isEnabled());
}

// Checks which deliveries count towards a month, on which day they land and how the delivered rows
// add up, then that the rows follow a reload and a change of item.
void TstFrmProdSchedule::deliveredRows()
{
    Fixture f;
    masters(f);
    // Two challans on 1 June at different times, one in the month's last minute,
    // an "NV" line, one of June of another year and one of 1 July.
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT) VALUES "
           "(1, 1, '1', '01/06/2026', '2026-06-01 09:00:00'), (2, 1, '2', '01/06/2026', '2026-06-01 17:30:00'), "
           "(3, 1, '3', '30/06/2026', '2026-06-30 23:59:00'), (4, 1, '4', '10/06/2025', '2025-06-10 10:00:00'), "
           "(5, 1, '5', '01/07/2026', '2026-07-01 00:00:00')");
    // The two lines of 100 belong to the challans outside June 2026, so a wrong year or month
    // limit would show at once in the totals.
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem) VALUES (1, 1, 2, 5, ' '), (2, 1, 2, 1.25, ' '), "
           "(3, 1, 2, 2.5, 'NV'), (4, 1, 2, 100, ' '), (5, 1, 2, 100, ' ')");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT) VALUES (1, 1, '1', '15/06/2026', "
           "'2026-06-15 10:00:00')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty, DcRowRem) VALUES (1, 1, 2, 4, ' ')");
    Screen s(f);
    pick(s.w, 2026, 6);
    typeGroups(s.w, {{"C-SHAFT-01", "20"}});
    QCOMPARE(cell(s.w, 2, 0), QStringLiteral("Acheived Qty - Mfg"));
    QCOMPARE(cell(s.w, 3, 0), QStringLiteral("Acheived Qty - Lab"));
    QCOMPARE(s.w.msflex->cellBackColor(2, 5), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(s.w.msflex->cellBackColor(3, 5), QColor(0xC0, 0xC0, 0xC0));
    // Both challans of 1 June are added whatever their time: 5 + 1.25.
    QCOMPARE(cell(s.w, 2, 2), QStringLiteral("6.25"));   // day 1
    // The challan of 23:59 still falls on day 30, and its "NV" line counts like the others.
    QCOMPARE(cell(s.w, 2, 31), QStringLiteral("2.5"));   // day 30
    // 6.25 + 2.5; nothing from June 2025 or from midnight on 1 July is in it.
    QCOMPARE(cell(s.w, 2, 32), QStringLiteral("8.75"));
    QCOMPARE(cell(s.w, 3, 16), QStringLiteral("4"));     // day 15
    QCOMPARE(cell(s.w, 3, 32), QStringLiteral("4.00"));
    // The target column of both delivered rows holds the two kinds together: 8.75 + 4.
    QCOMPARE(cell(s.w, 2, 1), QStringLiteral("12.75"));
    QCOMPARE(cell(s.w, 3, 1), QStringLiteral("12.75"));
    // Adds the day cells as Decimal, so the comparison with the total's text is not upset by
    // binary rounding.
    Decimal days;
    for (int c = 2; c <= 31; ++c)
        days += parseNumber(cell(s.w, 2, c));
    QCOMPARE(days.toString(2), cell(s.w, 2, 32));

    // Saved and shown again, the delivered rows are computed again.
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    QCOMPARE(cell(s.w, 2, 32), QStringLiteral("8.75"));
    QVERIFY(s.w.msflex->RowHeight(2) > 0);  // shown unticked

    // An item without deliveries blanks the group.
    s.w.msflex->openCell(1, 0);
    // T-DRILL-8 is on no challan here. The loop starts at column 1 because column 0 holds the
    // rows' captions, and ends at 32, the total.
    retype(s.w, "T-DRILL-8");
    for (int r : {2, 3})
        for (int c = 1; c <= 32; ++c)
            QVERIFY2(cell(s.w, r, c).isEmpty(), qPrintable(QStringLiteral("%1,%2").arg(r).arg(c)));
}

void TstFrmProdSchedule::keys_data()
{
    // Three groups: C-SHAFT-01 / 10, A-PUMP-01 / 7 and an empty third; June has 30
    // days, so the last day column is 31. Keys: "Down", "t:text" typed, ...
    QTest::addColumn<QString>("start");
    // Steps are separated by commas, so a typed text cannot hold one itself.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("groups");
    QTest::newRow("Down to the next group's code") << "1,5" << "Down" << "4,0" << 3;
    // A blank last group stops Down, so repeated presses cannot pile up empty groups.
    QTest::newRow("Down never adds after a blank group") << "7,0" << "Down" << "7,0" << 3;
    QTest::newRow("Down adds after a filled group") << "7,0" << "t:T-DRILL-8,Right,t:3,Down" << "10,0" << 4;
    QTest::newRow("Up removes an empty last group") << "7,0" << "Up" << "4,0" << 2;
    // Any text in the code cell keeps the group, even one the item list does not hold.
    QTest::newRow("Up keeps a last group with a code") << "7,0" << "t:X,Up" << "4,0" << 3;
    QTest::newRow("Up from the middle only moves") << "4,2" << "Up" << "1,2" << 3;
    QTest::newRow("Up in the first group") << "1,3" << "Up" << "1,3" << 3;
    // Left goes to the last day of the group above, passing over the total in column 32.
    QTest::newRow("Left from a code cell") << "4,0" << "Left" << "1,31" << 3;
    QTest::newRow("Left from the first code") << "1,0" << "Left" << "1,0" << 3;
    // Right enters the next group at its target, whereas Down enters it at its code.
    QTest::newRow("Right from the last day") << "1,31" << "Right" << "4,1" << 3;
    QTest::newRow("Right from the last group's last day") << "7,31" << "Right" << "7,31" << 3;
    QTest::newRow("Enter in a target") << "1,1" << "Enter" << "1,2" << 3;
    QTest::newRow("Enter in a zero target") << "7,1" << "Enter" << "7,1" << 3;
    QTest::newRow("Enter in a day") << "1,5" << "Enter" << "1,6" << 3;
    QTest::newRow("Enter in the last day") << "1,31" << "Enter" << "4,1" << 3;
    QTest::newRow("Enter in the last group's last day, code blank") << "7,31" << "t:5,Enter" << "7,31" << 3;
    QTest::newRow("Enter in a code takes the list's entry") << "7,0" << "t:t-dr,Enter" << "7,1" << 3;
    QTest::newRow("Enter in a code the list lacks") << "7,0" << "t:ZZZ,Enter" << "7,0" << 3;
    QTest::newRow("Enter in an empty code") << "7,0" << "Enter" << "7,0" << 3;
}

// Starts each row from the same three groups, opens the start cell, plays the keys and compares
// the cell reached and the number of groups left.
void TstFrmProdSchedule::keys()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, at);
    QFETCH(int, groups);
    Fixture f;
    masters(f);
    Screen s(f);
    pick(s.w, 2026, 6);
    typeGroups(s.w, {{"C-SHAFT-01", "10"}, {"A-PUMP-01", "7"}});
    // Adds the empty third group; 1 heading row + 3 x 3 makes the 10 rows checked next.
    QTest::keyClick(box(s.w), Qt::Key_Down);
    QCOMPARE(s.w.msflex->Rows(), 10);
    const QStringList st = start.split(',');
    s.w.msflex->openCell(st[0].toInt(), st[1].toInt());
    // Puts the text cursor at the edge the first key leaves from; otherwise an arrow could be
    // spent moving inside the cell's text.
    if (keys.startsWith("Left"))
        box(s.w)->home(false);
    else
        box(s.w)->end(false);
    // A name missing from this table gives key 0, so a new key used in the data rows needs an
    // entry here.
    static const QHash<QString, Qt::Key> names{{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Left", Qt::Key_Left},
                                               {"Right", Qt::Key_Right}, {"Enter", Qt::Key_Return}};
    for (const QString& k : keys.split(',')) {
        if (k.startsWith("t:"))
            QTest::keyClicks(box(s.w), k.mid(2));
        else
            QTest::keyClick(box(s.w), names.value(k));
        settle();
    }
    QVERIFY(s.w.msflex->isEditorVisible());
    QCOMPARE(QStringLiteral("%1,%2").arg(s.w.msflex->Row()).arg(s.w.msflex->Col()), at);
    QCOMPARE(s.w.msflex->Rows(), 1 + 3 * groups);
    if (QByteArray(QTest::currentDataTag()) == "Enter in a code takes the list's entry")
        QCOMPARE(cell(s.w, 7, 0), QStringLiteral("T-DRILL-8"));
}

// Each case with two faults shows which one is reported first: the groups are checked from the
// top, and the first fault found ends the save.
void TstFrmProdSchedule::validationOrder_data()
{
    QTest::addColumn<QString>("groups");  // "code/target;..." written over typed groups
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("at");      // the cell the editor goes to ("": hidden)
    QTest::newRow("no groups") << "" << "Please Enter the ItemName/Item details by clicking the grid heading..." << "";
    QTest::newRow("blank code") << "C-SHAFT-01/5;/5" << "Enter Valid Component " << "4,0";
    // Group 2 is reported although group 3 is blank, so a later group's fault does not come first.
    QTest::newRow("unknown code before a blank one") << "C-SHAFT-01/5;NOPE/5;/5"
                                                     << "Part No. does not exist ... Press F5 Key to Add New Items!!!" << "4,0";
    QTest::newRow("zero target before an unknown code") << "C-SHAFT-01/0;NOPE/5" << "Total Qty Should be greater than Zero"
                                                        << "1,1";
    // The codes match whatever their case, and the message names grid rows, not group numbers:
    // group 3 has its plan at row 7.
    QTest::newRow("groups 1 and 3") << "C-SHAFT-01/5;A-PUMP-01/5;c-shaft-01/5"
                                    << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  7" << "";
    // A group is compared with all those below it before the next group is checked, so the
    // duplicate at row 7 comes before the blank code at row 4.
    QTest::newRow("duplicate of group 1 before group 2's blank") << "C-SHAFT-01/5;/5;C-SHAFT-01/5"
                                                                 << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  7"
                                                                 << "";
}

void TstFrmProdSchedule::validationOrder()
{
    QFETCH(QString, groups);
    QFETCH(QString, message);
    QFETCH(QString, at);
    Fixture f;
    masters(f);
    Screen s(f);
    pick(s.w, 2026, 6);
    if (!groups.isEmpty()) {
        const QStringList gs = groups.split(';');
        QList<QPair<QString, QString>> filled;
        // Valid groups are typed first because Down does not add a group after a blank one; the
        // faulty texts are then written straight into the grid. For "/5" the code becomes empty
        // and the target 5.
        for (int i = 0; i < gs.size(); ++i)
            filled << qMakePair(QStringLiteral("C-SHAFT-01"), QStringLiteral("1"));
        typeGroups(s.w, filled);
        for (int i = 0; i < gs.size(); ++i) {
            s.w.msflex->setTextMatrix(1 + 3 * i, 0, gs[i].section('/', 0, 0));
            s.w.msflex->setTextMatrix(1 + 3 * i, 1, gs[i].section('/', 1, 1));
        }
    }
    // Drops the message shown when the empty screen opened, so that the count below covers the
    // save alone.
    f.messages.clear();
    s.w.cmdSave_Click();
    QCOMPARE(f.messages.shown().size(), 1);  // no question asked
    QCOMPARE(f.messages.lastText(), message);
    if (message.startsWith("Duplication"))
        QCOMPARE(f.messages.shown().last().title, appTitle());
    if (!at.isEmpty())
        QCOMPARE(QStringLiteral("%1,%2").arg(s.w.msflex->Row()).arg(s.w.msflex->Col()), at);
    QVERIFY(!s.w.msflex->isPickListShown());  // no list is left over the groups below
    QCOMPARE(f.count("ProdSchd"), 0);
}

// The slots are called directly, which a disabled button does not prevent, so Save and Modify must
// themselves refuse, and do so without a message. Typing in the grid is still possible.
void TstFrmProdSchedule::viewOnlyCannotSave()
{
    Fixture f;
    masters(f, 1);
    Screen s(f);
    pick(s.w, 2026, 6);
    QVERIFY(!s.w.cmdSave->isEnabled() && !s.w.cmdNew->isEnabled() && !s.w.cmdPrint->isEnabled());
    typeGroups(s.w, {{"C-SHAFT-01", "10"}});
    f.messages.clear();
    s.w.cmdSave_Click();
    s.w.cmdModify_Click();
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count("ProdSchd"), 0);
}

// Takes two schedules through entry, recall, an unchanged and a changed Modify, and deletion down
// to an empty table. The steps build on each other, so the shown id is checked wherever it moves.
void TstFrmProdSchedule::modifyAndDelete()
{
    Fixture f;
    masters(f);
    Screen s(f);
    saveJune(f, s);
    pick(s.w, 2026, 7);
    QCOMPARE(s.w.txtId->text(), QStringLiteral("2"));
    QVERIFY(s.w.cmdSave->isEnabled());
    typeGroups(s.w, {{"T-DRILL-8", "3"}});
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    QCOMPARE(s.w.shownId(), 2);

    // Picking a stored month while entering shows it (one schedule a month).
    s.w.cmdNew_Click();
    // New ticks the box that hides the delivered rows, and showing a stored schedule unticks it
    // again.
    QVERIFY(s.w.chkDistinct->isChecked());
    pick(s.w, 2026, 6);
    QCOMPARE(s.w.shownId(), 1);
    QVERIFY(!s.w.chkDistinct->isChecked() && !s.w.cmdSave->isEnabled());
    QCOMPARE(cell(s.w, 4, 0), QStringLiteral("A-PUMP-01"));

    // An unchanged Modify keeps every stored column.
    const QStringList before = f.rows("SELECT * FROM ProdSchdSub ORDER BY SchId, SlNo");
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdModify_Click();
    // The question is the last message but one, as the success message follows it.
    QCOMPARE(f.messages.shown().at(f.messages.shown().size() - 2).text, QStringLiteral("Are You Sure To Modify?"));
    QCOMPARE(f.messages.lastText(), QStringLiteral("Record Saved Successfully!!!"));
    QCOMPARE(f.rows("SELECT * FROM ProdSchdSub ORDER BY SchId, SlNo"), before);
    QCOMPARE(s.w.shownId(), 2);  // the last schedule is shown after a save

    s.w.cmdMoveNext_Click();  // wraps to the first
    QCOMPARE(s.w.shownId(), 1);
    s.w.msflex->openCell(4, 1);
    retype(s.w, "9");
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdModify_Click();
    // Only the pump's target changes, from 7 to 9; the shaft's line is stored as it was.
    QCOMPARE(f.rows("SELECT SlNo, ItemId, TargetQty FROM ProdSchdSub WHERE SchId = 1 ORDER BY SlNo"),
             (QStringList{"1|2|10", "2|3|9"}));

    for (int left : {1, 0}) {
        f.messages.answer(MsgAnswer::Yes);
        s.w.cmdDelete_Click();
        QVERIFY(f.messages.contains("Records Deleted Successfully!!!"));
        QCOMPARE(f.count("ProdSchd"), left);
    }
    QCOMPARE(f.count("ProdSchdSub"), 0);
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Records to Display..."));
    // With nothing stored the screen is back to entry with no year chosen, which year() reports as
    // a negative number.
    QVERIFY(s.w.cmdSave->isEnabled() && s.w.year() < 0);
}

// First a Modify fails partway and must leave the old lines untouched; then the lines cannot be
// read, and the screen must not let an empty grid replace them.
void TstFrmProdSchedule::faultLeavesScheduleWhole()
{
    Fixture f;
    masters(f);
    Screen s(f);
    saveJune(f, s);
    const QStringList before = f.rows("SELECT * FROM ProdSchdSub");
    // Item 3 is A-PUMP-01, the second line, so the shaft's changed line is not what fails.
    // RAISE(ABORT) undoes just the failing statement, so finding the old rows intact means the
    // rest of the Modify was undone too.
    f.exec("CREATE TRIGGER no_pump BEFORE INSERT ON ProdSchdSub WHEN NEW.ItemId = 3 "
           "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    s.w.msflex->openCell(1, 1);
    retype(s.w, "12");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdModify_Click();
    QVERIFY(!f.messages.contains("Record Saved Successfully!!!"));
    QVERIFY(f.messages.contains("disk full"));
    QCOMPARE(f.rows("SELECT * FROM ProdSchdSub"), before);
    QVERIFY(f.count("errlog") > 0);

    // Lines that cannot be read: told, and nothing can be stored over them.
    f.exec("DROP TRIGGER no_pump");
    // With the line table renamed, the schedule's header can still be read but its lines cannot.
    f.exec("ALTER TABLE ProdSchdSub RENAME TO ProdSchdSubGone");
    f.messages.clear();
    s.w.cmdMoveFirst_Click();
    QVERIFY(!f.messages.shown().isEmpty());
    QVERIFY(!s.w.cmdSave->isEnabled() && !s.w.cmdModify->isEnabled() && !s.w.cmdDelete->isEnabled());
    // Called directly past the disabled buttons; the lines are compared once the table has its
    // name back.
    s.w.cmdModify_Click();
    s.w.cmdDelete_Click();
    f.exec("ALTER TABLE ProdSchdSubGone RENAME TO ProdSchdSub");
    QCOMPARE(f.rows("SELECT * FROM ProdSchdSub"), before);
}

void TstFrmProdSchedule::monthSavedElsewhere()
{
    Fixture f;
    masters(f);
    Screen s(f);
    pick(s.w, 2026, 6);
    typeGroups(s.w, {{"C-SHAFT-01", "10"}});
    // Another workstation saves June while this one answers its question.
    test::WhileAsking other(f.messages, [&] {
        // The id 7 differs from the 1 a first schedule gets here, so the refusal rests on the
        // month being taken and not on equal ids.
        f.exec("INSERT INTO ProdSchd (SchId, SchYear, SchMonth) VALUES (7, 2026, 6)");
        f.exec("INSERT INTO ProdSchdSub (SchId, SlNo, ItemId, TargetQty) VALUES (7, 1, 4, 50)");
    });
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    // Without this check the test could pass although the other save never took place.
    QVERIFY(other.acted());
    // A message box waiting inside a transaction would hold the database for as long as the user
    // takes to answer.
    QCOMPARE(other.shownInTransaction, 0);
    QVERIFY(!f.messages.contains("Record Saved Successfully!!!"));
    QCOMPARE(f.rows("SELECT SchId, SchYear, SchMonth FROM ProdSchd"), QStringList{"7|2026|6"});
    QCOMPARE(s.w.shownId(), 7);  // the other workstation's schedule is shown
    QCOMPARE(cell(s.w, 1, 0), QStringLiteral("T-DRILL-8"));
}

// Print first insists on a saved schedule, then prints the whole grid, including the delivered
// rows that the ticked box hides on the screen.
void TstFrmProdSchedule::printWithDistinctView()
{
    Fixture f;
    masters(f);
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT) VALUES (1, 1, '1', '02/06/2026', '2026-06-02 09:00:00')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem) VALUES (1, 1, 2, 3, ' ')");
    Screen s(f);
    pick(s.w, 2026, 6);
    typeGroups(s.w, {{"C-SHAFT-01", "10"}, {"A-PUMP-01", "7"}});
    s.w.msflex->openCell(1, 2);
    QTest::keyClicks(box(s.w), "4");

    // Unsaved: the print asks and then refuses.
    f.messages.answer(MsgAnswer::No);
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("You should save the Record First in order to take print..."));
    // One Yes is for the print's question and one for the save's own.
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    s.w.cmdPrint_Click();  // Yes saves, and the print ends there
    QCOMPARE(f.messages.lastText(), QStringLiteral("Record Saved Successfully!!!"));

    s.w.chkDistinct->setChecked(true);
    QCOMPARE(s.w.msflex->RowHeight(2), 0);
    // The recorder has to exist before the click that prints. wb and sh below refer into it, so it
    // must also outlive them.
    PreviewRecorder rec;
    s.w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    const print::Workbook& wb = rec.shown[0];
    const print::Sheet& sh = *wb.sheet(0);
    QCOMPARE(sh.text("B2"), QStringLiteral("2026"));
    // The year is written as text, not as a number.
    QCOMPARE(sh.cell(2, 2)->kind, print::ValueKind::Text);
    QCOMPARE(sh.text("B3"), QStringLiteral("June"));
    // Grid row r prints on sheet row r + 4 and grid column c on sheet column c + 1. The heading is
    // thus row 4, day 1 is column C, day 2 column D, and June's total, grid column 32, is AG.
    QCOMPARE(sh.text("A4").trimmed(), QStringLiteral("Component Name"));
    QCOMPARE(sh.text("AG4").trimmed(), QStringLiteral("Total Plan Qty"));
    QCOMPARE(sh.text("A5"), QStringLiteral("C-SHAFT-01"));
    QCOMPARE(sh.value("C5").toDouble(), 4.0);
    QCOMPARE(sh.text("A6"), QStringLiteral("Acheived Qty - Mfg"));  // hidden on screen, printed
    QCOMPARE(sh.value("D6").toDouble(), 3.0);
    QCOMPARE(sh.text("A7"), QStringLiteral("Acheived Qty - Lab"));
    QCOMPARE(sh.text("A8"), QStringLiteral("A-PUMP-01"));
    QCOMPARE(sh.text("A10"), QStringLiteral("Acheived Qty - Lab"));
    QVERIFY(sh.text("A11").isEmpty());
    QVERIFY(!sh.isRowHidden(6));
    // Cell AG10 is the bottom right corner of the two groups, where the frame must close. The
    // pointer stays null if the sheet has no such cell, so the check fails instead of crashing.
    const print::CellFormat* corner = sh.cell(10, 33) ? &sh.cell(10, 33)->format : nullptr;
    QVERIFY(corner && corner->bottom != print::BorderStyle::None && corner->right != print::BorderStyle::None);

    test::savePrintPdf(wb, "production-schedule.pdf");
}

// Day quantities of 1234.567 and 99999999 print whole in a smaller type in their day
// columns; the workbook saved from the print preview shows them whole too (shrunk to
// fit), never as "###", and so every other figure of the schedule.
void TstFrmProdSchedule::savedWorkbookShowsEveryFigureWhole()
{
    Fixture f;
    masters(f);
    Screen s(f);
    pick(s.w, 2026, 6);
    typeGroups(s.w, {{"C-SHAFT-01", "10"}, {"A-PUMP-01", "7"}});
    s.w.msflex->openCell(1, 2);
    QTest::keyClicks(box(s.w), "1234.567");
    s.w.msflex->openCell(1, 3);
    QTest::keyClicks(box(s.w), "99999999");
    // A short figure for comparison: grid row 4 prints on row 8, so this is C8, which must not be
    // marked to shrink.
    s.w.msflex->openCell(4, 2);
    QTest::keyClicks(box(s.w), "4");
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    s.w.cmdPrint_Click();  // Yes saves
    QCOMPARE(f.messages.lastText(), QStringLiteral("Record Saved Successfully!!!"));

    PreviewRecorder rec;
    s.w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    const print::Workbook& wb = rec.shown[0];
    QCOMPARE(wb.sheet(0)->text("C5"), QStringLiteral("1234.567"));
    QCOMPARE(wb.sheet(0)->text("D5"), QStringLiteral("99999999"));
    // The folder and the workbook in it are removed when the test ends, so the file is read back
    // before then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schedule.xlsx"));
    frmPrintPreview preview(wb);
    QVERIFY(preview.saveXlsx(path));
    // The figures found cut are joined into the failure text, so a failing run names them.
    const QStringList cut = test::xlsxFiguresCut(wb, path);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    const test::XlsxLook look = test::xlsxLook(path);
    QVERIFY(look.shrinking.contains(QStringLiteral("C5")) && look.shrinking.contains(QStringLiteral("D5")));
    QVERIFY(!look.shrinking.contains(QStringLiteral("C8")));  // the 4 fits
    SheetData data;
    QVERIFY(test::xlsxRoundTrip(wb, path, &data).isEmpty());
    QCOMPARE(data.cell(5, 3), QStringLiteral("1234.567"));
    QCOMPARE(data.cell(5, 4), QStringLiteral("99999999"));
}

void TstFrmProdSchedule::screenshotInMainWindow()
{
    Fixture f;
    masters(f);
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT) VALUES (1, 1, '1', '02/06/2026', '2026-06-02 09:00:00')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem) VALUES (1, 1, 2, 3, ' ')");
    QVERIFY(test::screenshotInMainWindow(f, "mnuProdSchd", "frmprodschedule.png", [](QWidget* screen) {
        // The main window hands over a plain QWidget. QVERIFY here leaves just the lambda, which
        // is enough to keep a null pointer from being used.
        auto* w = qobject_cast<frmProdSchedule*>(screen);
        QVERIFY(w);
        // The main window creates this screen itself, so the edit method that Screen sets
        // elsewhere has to be set here.
        w->msflex->setItemEditMethod(0);
        pick(*w, 2026, 6);
        typeGroups(*w, {{"C-SHAFT-01", "10"}, {"A-PUMP-01", "7"}});
        // Column 3 is day 2, the day of the challan, so the picture shows a planned and a
        // delivered quantity under the same date.
        w->msflex->openCell(1, 3);
        QTest::keyClicks(box(*w), "4");
    }));
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstFrmProdSchedule)
#include "tst_frmprodschedule.moc"
