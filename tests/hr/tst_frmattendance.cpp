// The attendance screen driven as a user drives it: the code and overtime keys with
// their 24-hour rule, holidays ticked over codes, the double click, Enter across
// rows, F5, the rights, a failed read, the year box, the save and the print.
#include "core/platform/appstate.h"
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/platform/clsprod.h"
#include "hr/screens/frmattendance.h"
#include "masters/parties/employees.h"
#include "hrdata.h"
#include "keyboardmoves.h"
#include "printcheck.h"
#include "planscreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace velto;
using velto::test::Fixture;
using C = frmAttendance::Column;

namespace {

void settle() { QCoreApplication::processEvents(); }

void setRights(Fixture& f, int value) { f.exec("UPDATE UserRights SET mnuAttendance = ? WHERE UserId = 1", {value}); }

struct Screen : test::PlanScreen<frmAttendance> {
    explicit Screen(Fixture&) : PlanScreen(1200, 700) {}
};

// Types a key into a cell as the user does: the cell opened, the key on its editor.
void typeInto(frmAttendance& w, int row, int col, const QString& keys)
{
    w.msflex->openCell(row, col);
    for (const QChar c : keys)
        QTest::keyClick(w.msflex->editor(), c.toLatin1());
}

void chooseMonth(frmAttendance& w, int month)
{
    w.lstMonth->setCurrentRow(month - 1);
    settle();
}

} // namespace

class TstFrmAttendance : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void holidaysDoubleClickAndEnter();
    void keyedWithoutMouse();
    void savedMonthShownAgainAndYearBox();
    void employeeDeletedBeforeSave();
    void functionKeyF5();
    void viewOnlyAndFailedRead();
    void printAsksOnlyForChangesNotSaved();
    void print_data();
    void print();
    void screenshot_data();
    void screenshot();
};

void TstFrmAttendance::keys_data()
{
    QTest::addColumn<QString>("code");      // code row before
    QTest::addColumn<QString>("hours");     // overtime row before
    QTest::addColumn<bool>("onCodeRow");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code2");     // code row after
    QTest::addColumn<QString>("hours2");    // overtime row after
    QTest::addColumn<QString>("message");
    const QString over = "Total hours exceeding 24 !!!", places = "You are allowed only for 2 decimal places!!!";
    QTest::newRow("small letter") << "" << "" << true << "p" << "P" << "" << "";
    QTest::newRow("other key ignored") << "A" << "" << true << "x" << "A" << "" << "";
    QTest::newRow("space") << "A" << "" << true << " " << " " << "" << "";
    QTest::newRow("P over 16 hours") << "" << "16.5" << true << "P" << "" << "16.5" << " 'P' and OT hours exceed 24!!!";
    QTest::newRow("P with 16 hours") << "" << "16" << true << "P" << "P" << "16" << "";
    QTest::newRow("N over 20 hours") << "" << "20.5" << true << "n" << "" << "20.5" << " 'N' and OT hours exceed 24!!!";
    QTest::newRow("16 with P") << "P" << "" << false << "16" << "P" << "16" << "";
    QTest::newRow("16.5 with P") << "P" << "" << false << "16.5" << "P" << "16." << over;
    QTest::newRow("20.5 with N") << "N" << "" << false << "20.5" << "N" << "20." << over;
    QTest::newRow("24 with A") << "A" << "" << false << "24" << "A" << "24" << "";
    QTest::newRow("2.25") << "P" << "" << false << "2.25" << "P" << "2.25" << "";
    QTest::newRow("2.255") << "P" << "" << false << "2.255" << "P" << "2.25" << places;
    QTest::newRow("three digits") << "" << "" << false << "010" << "" << "01" << places;
    QTest::newRow("100 hours") << "" << "" << false << "100" << "" << "10" << over;
    QTest::newRow("second point") << "" << "" << false << "1..5" << "" << "1.5" << "";
    QTest::newRow("letter ignored") << "" << "" << false << "2a" << "" << "2" << "";
    QTest::newRow("starting with a point") << "P" << "" << false << ".5" << "P" << ".5" << "";
    QTest::newRow("a point alone") << "P" << "" << false << "." << "P" << "." << "";
    QTest::newRow("point, 3 places") << "P" << "" << false << ".125" << "P" << ".12" << places;
}

void TstFrmAttendance::keys()
{
    Fixture f;
    test::addHrStaff(f);
    Screen s(f);
    QVERIFY(s.ok);
    f.messages.clear();
    frmAttendance& w = s.w;
    const int day = C::ColDay1 + 4;
    w.msflex->setTextMatrix(1, day, HR_FETCH(QString, code));
    w.msflex->setTextMatrix(2, day, HR_FETCH(QString, hours));
    QFETCH(bool, onCodeRow);
    typeInto(w, onCodeRow ? 1 : 2, day, HR_FETCH(QString, typed));
    QCOMPARE(w.msflex->TextMatrix(1, day), HR_FETCH(QString, code2));
    QCOMPARE(w.msflex->TextMatrix(2, day), HR_FETCH(QString, hours2));
    QCOMPARE(f.messages.lastText(), HR_FETCH(QString, message));
    // Backspace removes the last character.
    w.msflex->openCell(2, day);
    const QString before = w.msflex->TextMatrix(2, day);
    QTest::keyClick(w.msflex->editor(), Qt::Key_Backspace);
    QCOMPARE(w.msflex->TextMatrix(2, day), before.chopped(before.isEmpty() ? 0 : 1));
}

void TstFrmAttendance::holidaysDoubleClickAndEnter()
{
    Fixture f;
    test::addHrStaff(f);
    Screen s(f);
    frmAttendance& w = s.w;
    // June 2026 up to the 15th: Anil, Bala and Dinesh listed, 15 day columns.
    QCOMPARE(w.lblMonth->text(), QString("JUNE"));
    QCOMPARE(w.msflex->Rows(), 7);
    QCOMPARE(w.msflex->Cols(), C::ColDay1 + 15);
    QCOMPARE(w.lstHoliday->count(), 30);
    QCOMPARE(w.lblday[0]->text(), QLocale().dayName(1, QLocale::ShortFormat));  // 1 June 2026 is a Monday
    const int d3 = C::ColDay1 + 2;
    w.msflex->setTextMatrix(1, d3, "P");
    w.msflex->setTextMatrix(3, d3, "L");
    w.lstHoliday->item(2)->setCheckState(Qt::Checked);
    QCOMPARE(w.msflex->TextMatrix(1, d3), QString("H"));
    QCOMPARE(w.msflex->TextMatrix(5, d3), QString("H"));
    QCOMPARE(w.msflex->TextMatrix(2, d3), QString());  // overtime rows untouched
    QCOMPARE(w.dayHeaderBack(3), frmAttendance::HolidayHeaderColor);
    QCOMPARE(w.dayHeaderFore(3), QColor(Qt::white));
    w.lstHoliday->item(2)->setCheckState(Qt::Unchecked);
    QCOMPARE(w.msflex->TextMatrix(3, d3), QString());
    QCOMPARE(w.dayHeaderBack(3), frmAttendance::DayHeaderColor);
    // A day not open yet is ticked in the list only.
    w.lstHoliday->item(19)->setCheckState(Qt::Checked);
    QCOMPARE(w.msflex->Cols(), C::ColDay1 + 15);
    // A double click fills "P" over every code of the day, holidays included.
    w.lstHoliday->item(2)->setCheckState(Qt::Checked);
    w.fillPresent(d3);
    QCOMPARE(w.msflex->TextMatrix(1, d3), QString("P"));
    QCOMPARE(w.msflex->TextMatrix(5, d3), QString("P"));
    QCOMPARE(w.msflex->TextMatrix(2, d3), QString());
    // Enter: the next day, and from the last open day day 1 of the next row.
    w.msflex->openCell(1, C::ColDay1 + 13);
    QTest::keyClick(w.msflex->editor(), Qt::Key_Return);
    QCOMPARE(w.msflex->Col(), int(C::ColDay1 + 14));
    QTest::keyClick(w.msflex->editor(), Qt::Key_Return);
    QCOMPARE(w.msflex->Row(), 2);
    QCOMPARE(w.msflex->Col(), int(C::ColDay1));
    w.msflex->openCell(6, C::ColDay1 + 14);
    QTest::keyClick(w.msflex->editor(), Qt::Key_Return);
    QCOMPARE(w.msflex->Row(), 6);  // nothing on the last row
}

// A month keyed without the mouse: Tab from the month list into the days, a code
// typed there opens the first employee's first open day; Enter moves across the days
// and on to the next grid row, Tab and Shift+Tab move the editor, Down the next row.
// The grid reached again by Tab, the arrows move the current cell and a typed code
// lands on it. Alt+S saves, and the stored rows are what the grid showed.
void TstFrmAttendance::keyedWithoutMouse()
{
    Fixture f;
    test::addHrStaff(f);
    Screen s(f);
    QVERIFY(s.ok);
    frmAttendance& w = s.w;
    FlexGrid* g = w.msflex;
    const int d1 = C::ColDay1;
    auto at = [g](int row, int col) {
        return g->isEditorVisible() && QApplication::focusWidget() == g->editor() && g->Row() == row && g->Col() == col
               && g->table()->currentRow() + g->firstDataRow() == row && g->table()->currentColumn() == col;
    };
    QCOMPARE(w.openDays(), 15);
    QVERIFY(test::drive::focusOn(w.lstMonth));
    QVERIFY(test::playKeys("{Tab*2}"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->table()));

    QVERIFY(test::playKeys("P{Enter}P{Enter}A{Enter}L{Enter}N{Enter}M{Enter}P{Enter}P{Enter}P{Enter}P{Enter}H{Enter}"
                           "P{Enter}P{Enter}P{Enter}p{Enter}"));
    QVERIFY(at(2, d1));  // Enter from the last open day: day 1 of the next grid row
    QVERIFY(test::playKeys("2{Enter*2}1.5{Tab}"));
    QVERIFY(at(2, d1 + 3));
    QVERIFY(test::playKeys("{Shift+Backtab}"));
    QVERIFY(at(2, d1 + 2));
    QVERIFY(test::playKeys("{Down}"));
    QVERIFY(at(3, d1 + 2));
    QVERIFY(test::playKeys("a{Shift+Backtab*2}"));
    QVERIFY(at(3, d1));
    QVERIFY(test::playKeys("{Shift+Backtab}"));  // wraps to the row above's last day
    QVERIFY(at(2, d1 + 14));
    QVERIFY(test::playKeys("8"));

    // Back out to the holidays (Shift+Tab from the first day of the first row) and in
    // again: the highlight is where the editor left it; the arrows move it and the
    // current cell together.
    for (int i = 0; i < 60 && g->isAncestorOf(QApplication::focusWidget()); ++i)
        QVERIFY(test::playKeys("{Shift+Backtab}"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.lstHoliday));
    QVERIFY(test::playKeys("{Tab}"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->table()));
    QVERIFY(test::playKeys("{Down*4}{Right}"));
    QCOMPARE(g->Row(), 5);
    QCOMPARE(g->Col(), d1 + 1);
    QVERIFY(test::playKeys("l"));
    QVERIFY(at(5, d1 + 1));

    QStringList shown;
    for (int r = g->firstDataRow(); r < g->lastRow(); r += 2) {
        QString ld, ot;
        for (int d = 0; d < 15; ++d) {
            const QString c = g->TextMatrix(r, d1 + d), h = g->TextMatrix(r + 1, d1 + d);
            ld += c.isEmpty() ? QStringLiteral(" ") : c;
            ot += (d ? QStringLiteral(",") : QString()) + (h.isEmpty() ? QStringLiteral("0") : h);
        }
        shown << g->TextMatrix(r, C::ColStaffId) + '|' + ld + '|' + ot;
    }
    QCOMPARE(shown.first().section('|', 1, 1), QString("PPALNMPPPPHPPPP"));
    QCOMPARE(shown.first().section('|', 2, 2), QString("2,0,1.5,0,0,0,0,0,0,0,0,0,0,0,8"));
    QCOMPARE(shown[1].section('|', 1, 1), QString("  A            "));
    QCOMPARE(shown[2].section('|', 1, 1), QString(" L             "));
    shown.sort();
    f.messages.clear();
    QVERIFY(test::playKeys("{Alt+S}"));  // the button's mnemonic clicks it a moment later
    QTRY_COMPARE(f.messages.lastText(), QString("Data Stored Successfully ."));
    QCOMPARE(f.rows("SELECT StaffId, LDetail, OtDetail FROM Attendance WHERE Year = 2026 AND MonthId = 6 ORDER BY StaffId"),
             shown);
}

void TstFrmAttendance::savedMonthShownAgainAndYearBox()
{
    Fixture f;
    test::addHrStaff(f);
    // May 2026 stored over 31 days, 2025's June over 30 days.
    f.exec("INSERT INTO Attendance VALUES (2025, 1, 6, ?, '0,2.5')", {QString(30, 'A')});
    f.exec("INSERT INTO Attendance VALUES (2026, 1, 6, 'PP LA', '0,2.5,0,0,1.25')");
    f.exec("INSERT INTO Holidays VALUES (2026, 6, '00001')");
    Screen s(f);
    frmAttendance& w = s.w;
    const int d1 = C::ColDay1;
    QCOMPARE(w.msflex->TextMatrix(1, d1), QString("P"));
    QCOMPARE(w.msflex->TextMatrix(1, d1 + 2), QString());
    QCOMPARE(w.msflex->TextMatrix(1, d1 + 4), QString("A"));  // the stored code replaces the holiday's "H"
    QCOMPARE(w.msflex->TextMatrix(2, d1 + 1), QString("2.5"));
    QCOMPARE(w.msflex->TextMatrix(2, d1 + 4), QString("1.25"));
    QCOMPARE(w.msflex->TextMatrix(1, d1 + 5), QString());  // beyond the stored text
    QCOMPARE(w.msflex->TextMatrix(3, d1 + 4), QString("H"));
    // The year box: another year reads that year's month.
    w.txtYear->setText("2025");
    emit w.txtYear->textEdited("2025");
    QCOMPARE(w.msflex->Cols(), C::ColDay1 + 30);
    QCOMPARE(w.msflex->TextMatrix(1, d1 + 29), QString("A"));
    QCOMPARE(w.msflex->TextMatrix(2, d1 + 1), QString("2.5"));
    // A box that is not a year: nothing to save, Save refused by name.
    w.txtYear->setText("20x5");
    emit w.txtYear->textEdited("20x5");
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(!w.cmdSave_Click());
    // Back to 2026, a code typed and saved: stored days beyond the open ones kept.
    f.exec("UPDATE Attendance SET LDetail = ? WHERE Year = 2026", {QString("PP LA") + QString(10, ' ') + "LLLLL"});
    w.txtYear->setText("2026");
    emit w.txtYear->textEdited("2026");
    typeInto(w, 5, d1, "A");
    f.messages.clear();
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Data Stored Successfully ."));
    QCOMPARE(f.scalar("SELECT LDetail FROM Attendance WHERE Year = 2026 AND StaffId = 1").toString(),
             QString("PP LA          LLLLL"));
    QCOMPARE(f.scalar("SELECT LDetail FROM Attendance WHERE Year = 2026 AND StaffId = 4").toString(),
             QString("A   H          "));
    QCOMPARE(f.scalar("SELECT Holidays FROM Holidays WHERE Year = 2026").toString(), QString("000010000000000"));
    QCOMPARE(f.scalar("SELECT OtDetail FROM Attendance WHERE Year = 2026 AND StaffId = 1").toString(),
             QString("0,2.5,0,0,1.25,0,0,0,0,0,0,0,0,0,0"));
    QCOMPARE(f.count("Attendance", "Year = 2025"), 1);
}

// Bala is deleted on another workstation after the month was read: Save is refused
// naming him (not logged as a fault), nothing is stored, his rows leave the grid and
// the focus is on the row in their place; what was typed for the others stays and
// is saved by the next Save.
void TstFrmAttendance::employeeDeletedBeforeSave()
{
    Fixture f;
    test::addHrStaff(f);
    Screen s(f);
    frmAttendance& w = s.w;
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    typeInto(w, 1, C::ColDay1, "P");  // Anil
    typeInto(w, 3, C::ColDay1, "A");  // Bala
    typeInto(w, 5, C::ColDay1, "L");  // Dinesh
    {
        clsProd p;
        p.dbconnection = f.open();
        QString why;
        QCOMPARE(employees::deleteOrMarkLeft(p, test::HrStaff::Bala, QDate(2026, 6, 15), &why), employees::Removal::Deleted);
    }
    f.messages.clear();
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(),
             QString("The employee Bala no longer exists: another workstation may have deleted it. Nothing was saved."));
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.count("Attendance"), 0);
    QCOMPARE(f.count("Holidays"), 0);
    QCOMPARE(f.count("errlog", "ErrText LIKE '%Bala%'"), 0);
    QCOMPARE(w.msflex->Rows(), 5);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColName), QString("Anil"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColName), QString("Dinesh"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColSl), QString("2"));
    QCOMPARE(w.msflex->TextMatrix(1, C::ColDay1), QString("P"));
    QCOMPARE(w.msflex->TextMatrix(3, C::ColDay1), QString("L"));
    QVERIFY(w.msflex->isEditorVisible() && w.msflex->editor()->hasFocus());
    QCOMPARE(w.msflex->Row(), 3);
    QCOMPARE(w.msflex->Col(), int(C::ColDay1));
    f.messages.clear();
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QString("Data Stored Successfully ."));
    QCOMPARE(f.rows("SELECT StaffId, substr(LDetail, 1, 1) FROM Attendance ORDER BY StaffId"), (QStringList{"1|P", "4|L"}));
}

void TstFrmAttendance::functionKeyF5()
{
    Fixture f;
    test::addHrStaff(f);
    Screen s(f);
    frmAttendance& w = s.w;
    int staffId = -1, year = -1;
    QString name;
    frmAttendance::leaveStatusOpener() = [&](int id, const QString& n, int y, QWidget*) { staffId = id, name = n, year = y; };
    w.msflex->openCell(3, C::ColDay1);
    QTest::keyRelease(w.msflex->editor(), Qt::Key_F5);
    QCOMPARE(staffId, 2);
    QCOMPARE(name, QString("Bala"));
    QCOMPARE(year, 2026);
    staffId = -1;
    f.messages.clear();
    w.msflex->openCell(4, C::ColDay1);
    QTest::keyRelease(w.msflex->editor(), Qt::Key_F5);
    QCOMPARE(staffId, -1);
    QCOMPARE(f.messages.lastText(), QString("please select a row with Employee Name, and again press F5 to view Leave status"));
    frmAttendance::leaveStatusOpener() = nullptr;
}

void TstFrmAttendance::viewOnlyAndFailedRead()
{
    Fixture f;
    test::addHrStaff(f);
    test::addCompanyRow(f);
    setRights(f, 1);
    {
        Screen s(f);
        QVERIFY(s.ok);
        QVERIFY(!s.w.cmdSave->isEnabled());
        QVERIFY(!s.w.cmdPrint->isEnabled());
        s.w.msflex->setTextMatrix(1, C::ColDay1, "P");
        PreviewRecorder rec;
        QVERIFY(!s.w.cmdSave_Click());
        s.w.cmdPrint_Click();
        QVERIFY(rec.shown.isEmpty());
        QCOMPARE(f.count("Attendance"), 0);
    }
    setRights(f, 12);
    f.exec("ALTER TABLE Holidays RENAME TO HolidaysGone");
    Screen s(f);
    QVERIFY(s.w.readFailed());
    QVERIFY(!s.w.cmdSave->isEnabled());
    QVERIFY(!s.w.cmdSave_Click());
    QCOMPARE(f.count("Attendance"), 0);
}

void TstFrmAttendance::printAsksOnlyForChangesNotSaved()
{
    Fixture f;
    test::addHrStaff(f);
    test::addCompanyRow(f);
    Screen s(f);
    frmAttendance& w = s.w;
    PreviewRecorder rec;
    // The month as read: nothing to save, the print comes at once.
    f.messages.clear();
    w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    QVERIFY(f.messages.shown().isEmpty());
    // Overtime typed from its point: ".5" and a point left alone.
    typeInto(w, 1, C::ColDay1, "P");
    typeInto(w, 2, C::ColDay1, ".5");
    typeInto(w, 2, C::ColDay1 + 1, ".");
    f.messages.answer(MsgAnswer::Yes);
    w.cmdPrint_Click();
    QCOMPARE(f.messages.shown().first().text, QString("Do you want to save changes?"));
    QCOMPARE(f.messages.lastText(), QString("Data Stored Successfully ."));
    QCOMPARE(rec.shown.size(), 1);  // Yes saves and prints nothing
    QCOMPARE(f.scalar("SELECT OtDetail FROM Attendance WHERE StaffId = 1").toString(),
             QString("0.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
    // Right after a save nothing is left to save: no question.
    f.messages.clear();
    w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 2);
    QVERIFY(f.messages.shown().isEmpty());
    // A holiday ticked, saved by Save itself, then printed without a question.
    w.lstHoliday->item(2)->setCheckState(Qt::Checked);
    QVERIFY(w.cmdSave_Click());
    f.messages.clear();
    w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 3);
    QVERIFY(f.messages.shown().isEmpty());
    // Another month read after an edit: its own state, nothing to save.
    typeInto(w, 1, C::ColDay1 + 3, "A");
    chooseMonth(w, 5);
    f.messages.clear();
    w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 4);
    QVERIFY(f.messages.shown().isEmpty());
}

void TstFrmAttendance::print_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("31-day May") << 5 << 31;
    QTest::newRow("30-day April") << 4 << 30;
}

void TstFrmAttendance::print()
{
    QFETCH(int, month);
    QFETCH(int, days);
    Fixture f;
    test::addCompanyRow(f);
    // Forty employees: eighty grid rows, two printed pages.
    for (int i = 1; i <= 40; ++i)
        f.exec("INSERT INTO staff (StaffId, StaffName, StatusC, DOJ) VALUES (?, ?, 1, '2020-01-01 00:00:00')",
               {i, QString("Employee %1").arg(i, 2, 10, QChar('0'))});
    f.exec("INSERT INTO Attendance VALUES (2026, 40, ?, ?, '3')", {month, QString(days, 'P')});
    Screen s(f);
    chooseMonth(s.w, month);
    PreviewRecorder rec;
    typeInto(s.w, 1, C::ColDay1, "P");  // a change not saved
    f.messages.answer(MsgAnswer::No);  // "Do you want to save changes?"
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.shown().first().text, QString("Do you want to save changes?"));
    QCOMPARE(rec.shown.size(), 1);
    const print::Sheet& sh = rec.shown.first().activeSheet();
    QCOMPARE(sh.text("A1"), QString());
    QCOMPARE(sh.text("A2"), QString("Attendance for the month of %1,  2026").arg(month == 5 ? "MAY" : "APRIL"));
    QCOMPARE(sh.text("A5"), QString("Sl"));
    QCOMPARE(sh.text("B5"), QString("Name"));
    QCOMPARE(sh.text("C5"), QString("1"));
    QCOMPARE(sh.text(5, 2 + days), QString::number(days));
    QCOMPARE(sh.lastColumn(), 2 + days);
    // The last employee's rows end the grid: 5 + 80.
    QCOMPARE(sh.lastRow(), 85);
    QCOMPARE(sh.text("B84"), QString("Employee 40"));
    QCOMPARE(sh.text(84, 2 + days), QString("P"));
    QCOMPARE(sh.value(85, 3).toDouble(), 3.0);
    const print::PageSetup& ps = sh.page();
    QCOMPARE(ps.titleRowFirst, 1);
    QCOMPARE(ps.titleRowLast, 5);
    QCOMPARE(ps.titleColFirst, 1);
    QCOMPARE(ps.titleColLast, 2);
    QVERIFY(ps.landscape);
    QCOMPARE(ps.headerCenter, QString("ACME WORKS\nPUNE"));
    // Thin borders from A5 to the last cell, every used column fitted (also past Z).
    QCOMPARE(sh.cell(5, 1)->format.top, print::BorderStyle::Thin);
    QCOMPARE(sh.cell(85, 2 + days)->format.bottom, print::BorderStyle::Thin);
    QCOMPARE(sh.cell(85, 2 + days)->format.right, print::BorderStyle::Thin);
    QVERIFY(sh.cell(4, 1) == nullptr || sh.cell(4, 1)->format.bottom == print::BorderStyle::None
            || sh.cell(4, 1)->format.bottom == print::BorderStyle::Thin);
    QVERIFY(sh.hasColumnWidth(2 + days));
    QCOMPARE(sh.cell(6, 2)->format.hAlign, print::HAlign::Left);
    QCOMPARE(sh.cell(6, 3)->format.hAlign, print::HAlign::Right);
    QCOMPARE(sh.cell(5, 3)->format.hAlign, print::HAlign::Center);
    // Every page after the first starts with the title rows 1 to 5 and columns A:B.
    print::PageRenderer pages(rec.shown.first());
    QVERIFY(pages.pageCount() >= 2);
    bool downward = false;
    for (int i = 1; i < pages.pageCount(); ++i) {
        const auto& p = pages.page(i);
        QCOMPARE(p.rows.mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(p.cols.mid(0, 2), (QList<int>{1, 2}));
        downward = downward || p.rows.contains(85);
    }
    QVERIFY(downward);  // the last employee is on a later page
    // A month goes down the pages only: every page holds every day, and the serial
    // column stays as narrow as its numbers.
    for (int i = 0; i < pages.pageCount(); ++i)
        QCOMPARE(pages.page(i).cols.size(), 2 + days);
    QVERIFY2(pages.colPoints(0, 1) < 30, qPrintable(QString::number(pages.colPoints(0, 1))));
    test::savePrintPdf(pages, QString("attendance-%1.pdf").arg(days));
    test::savePrintPage(pages, 0, 60, QString("attendance-%1-page1.png").arg(days));
    test::savePrintPage(pages, pages.pageCount() - 1, 60, QString("attendance-%1-last.png").arg(days));
}

void TstFrmAttendance::screenshot_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280 x 800") << QSize(1280, 800);
    QTest::newRow("1024 x 700") << QSize(1024, 700);
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
}

void TstFrmAttendance::screenshot()
{
    QFETCH(QSize, size);
    Fixture f;
    test::addHrStaff(f);
    f.exec("INSERT INTO Attendance VALUES (2026, 1, 6, 'PPPPPHPPNPPMPLP', '.5,2,0,0,0,0,1.5')");
    f.exec("INSERT INTO Holidays VALUES (2026, 6, '000001')");
    const QString file = size == QSize(1280, 800) ? QString("frmAttendance.png")
                                                  : QString("frmAttendance-%1x%2.png").arg(size.width()).arg(size.height());
    QVERIFY(test::screenshotInMainWindow(f, "mnuAttendance", file, {}, size));
}

QTEST_MAIN(TstFrmAttendance)
#include "tst_frmattendance.moc"
