// The leave popups and the shift screen driven as a user drives them: the leave
// account's rows, red balances, F5 and the save; the leave status; the shift
// plan's checks, the weekly-off list, the dates and the save.
#include "core/platform/appstate.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "hr/screens/frmleave.h"
#include "hr/screens/frmleavestatus.h"
#include "hr/screens/frmshiftalloc.h"
#include "masters/parties/employees.h"
#include "hrdata.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

using namespace velto;
using velto::test::Fixture;

namespace {
void settle() { QCoreApplication::processEvents(); }

// Anil: allotments for 2024 and 2025, 13 days of leave in 2025.
void addLeave(Fixture& f)
{
    test::addHrStaff(f);
    f.exec("INSERT INTO StaffLeaveAcc VALUES (1, 2024, 12, '2024-01-02 00:00:00'), (1, 2025, 10, '2025-01-02 00:00:00')");
    f.exec("INSERT INTO Attendance VALUES (2025, 1, 1, 'LLLLLMMPPH', ''), (2025, 1, 2, 'LLLLLLLNPA', '')");
}
} // namespace

class TstFrmLeaveShift : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void leaveAccount();
    void leaveSave();
    void leaveEmployeeDeletedWhileAsking();
    void leaveStatus();
    void shiftChecksAndSave();
    void shiftEmployeeDeletedWhileAsking();
    void shiftDatesAndPrint();
    void screenshots();
};

void TstFrmLeaveShift::leaveAccount()
{
    Fixture f;
    addLeave(f);
    frmLeave w(1);
    QCOMPARE(w.lstStaff->currentItem()->text(), QString("Anil"));
    QCOMPARE(w.msflex->Rows(), 4);  // two stored years and 2026
    QCOMPARE(w.msflex->TextMatrix(2, frmLeave::ColBalance), QString("-3"));
    QCOMPARE(w.msflex->cellForeColor(2, frmLeave::ColBalance), QColor(Qt::red));
    QVERIFY(w.msflex->cellBold(2, frmLeave::ColBalance));
    QVERIFY(!w.msflex->cellBold(1, frmLeave::ColBalance));
    QCOMPARE(w.msflex->TextMatrix(3, frmLeave::ColYear), QString("2026"));
    QCOMPARE(w.msflex->TextMatrix(3, frmLeave::ColAlloted), QString());
    QCOMPARE(w.cmdModify->text(), QString("&Modify"));
    QVERIFY(!w.msflex->isCellEditable(2, frmLeave::ColAlloted));
    // F5: the present days of the year above the last row (H not counted).
    f.messages.clear();
    w.showPresentDays();
    QCOMPARE(f.messages.lastText(),
             QString("Employee Name: Anil\nTotal Present days during the Year: 2025 is 4.5 days"));
    // An employee who is not current: nothing selected, no F5.
    frmLeave none(3);
    QCOMPARE(none.lstStaff->currentRow(), -1);
    f.messages.clear();
    none.showPresentDays();
    QVERIFY(f.messages.shown().isEmpty());
}

void TstFrmLeaveShift::leaveSave()
{
    Fixture f;
    addLeave(f);
    frmLeave w(2);
    w.show();
    settle();
    QCOMPARE(w.msflex->Rows(), 2);
    QCOMPARE(w.cmdModify->text(), QString("&Save"));
    QVERIFY(w.msflex->isEditorVisible());
    QTest::keyClicks(w.msflex->editor(), "1x2.5.");
    QCOMPARE(w.msflex->TextMatrix(1, frmLeave::ColAlloted), QString("12.5"));
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QString("Records Saved..."));
    QCOMPARE(f.rows("SELECT LeaveYear, LeaveAlloted, LastAllotedDate FROM StaffLeaveAcc WHERE StaffId = 2"),
             QStringList{"2026|12.5|2026-06-15 00:00:00"});
    QCOMPARE(w.cmdModify->text(), QString("&Modify"));
    // Without a selected employee the save is refused before the question.
    frmLeave none(3);
    f.messages.clear();
    QVERIFY(!none.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Select a Employee Name..... "));
}

// Bala is deleted on another workstation while the save asks: refused naming him,
// not logged as a fault, nothing stored, the employees listed as they are now, none
// chosen and the focus in the list.
void TstFrmLeaveShift::leaveEmployeeDeletedWhileAsking()
{
    Fixture f;
    addLeave(f);
    frmLeave w(2);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClicks(w.msflex->editor(), "12");
    {
        test::WhileAsking other(f.messages, [&f] {
            clsProd p;
            p.dbconnection = f.open();
            QString why;
            QCOMPARE(employees::deleteOrMarkLeft(p, 2, QDate(2026, 6, 15), &why), employees::Removal::Deleted);
        });
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w.cmdModify, Qt::LeftButton);
        QVERIFY(other.acted());
    }
    QCOMPARE(f.messages.lastText(),
             QString("The employee Bala no longer exists: another workstation may have deleted it. Nothing was saved."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.count("StaffLeaveAcc", "StaffId = 2"), 0);
    QCOMPARE(f.count("errlog", "ErrText LIKE '%Bala%'"), 0);
    QVERIFY(w.lstStaff->findItems("Bala", Qt::MatchExactly).isEmpty());
    QVERIFY(w.lstStaff->count() > 0);
    QCOMPARE(w.lstStaff->currentRow(), -1);
    QVERIFY(w.lstStaff->hasFocus() && !w.cmdModify->isEnabled());
}

void TstFrmLeaveShift::leaveStatus()
{
    Fixture f;
    addLeave(f);
    frmLeaveStatus w(1, "Anil", 2025);
    QCOMPARE(w.lblName->text(), QString("Emp. Name    : Anil"));
    QCOMPARE(w.lblDesig->text(), QString("Designation  : Fitter"));
    QCOMPARE(w.lblLeaveAlloted->text(), QString("10"));
    QCOMPARE(w.msflex->Rows(), 14);
    QCOMPARE(w.msflex->TextMatrix(1, 0), QString("January"));
    QCOMPARE(w.msflex->TextMatrix(1, 1), QString("6"));
    QCOMPARE(w.msflex->TextMatrix(2, 2), QString("1.5"));
    QCOMPARE(w.msflex->TextMatrix(13, 0), QString("Total"));
    QCOMPARE(w.msflex->TextMatrix(13, 1), QString("13"));
    QVERIFY(w.msflex->cellBold(13, 1));
    QCOMPARE(w.lblLeaveRemaining->text(), QString("-3 Minus"));
    QVERIFY(w.lblLeaveRemaining->font().bold());
    frmLeaveStatus none(2, "Bala", 2025);
    QCOMPARE(none.lblLeaveAlloted->text(), QString("0"));
    QCOMPARE(none.lblLeaveRemaining->text(), QString("0"));
}

void TstFrmLeaveShift::shiftChecksAndSave()
{
    Fixture f;
    test::addHrStaff(f);
    test::addCompanyRow(f);
    frmShiftAlloc w;
    w.resize(900, 500);
    w.show();
    QVERIFY(w.load());
    settle();
    using C = frmShiftAlloc::Column;
    QCOMPARE(w.msflex->Rows(), 4);  // Anil, Bala, Dinesh
    QCOMPARE(w.cmdSave->text(), QString("&Save"));
    // Week cells: one shift letter, small letters as capitals.
    w.msflex->openCell(1, C::ColWeek1);
    QTest::keyClicks(w.msflex->editor(), "xa");
    QCOMPARE(w.msflex->TextMatrix(1, C::ColWeek1), QString("A"));
    w.msflex->setTextMatrix(1, C::ColWeek3, "C");
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Shift Not Properly Allocated to Anil"));
    QCOMPARE(w.msflex->Col(), int(C::ColWeek2));
    w.msflex->setTextMatrix(1, C::ColWeek3, "");
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Improper Weekly Off!!! Entered For Anil"));
    QCOMPARE(w.msflex->Col(), int(C::ColWeeklyOff));
    QVERIFY(!w.msflex->isPickListShown());  // the days' list is not laid over the rows below
    // "sa" and Enter write Saturday.
    w.msflex->openCell(1, C::ColWeeklyOff);
    QTest::keyClicks(w.msflex->editor(), "sa");
    QCOMPARE(w.lstDays->currentRow(), 5);
    QTest::keyClick(w.msflex->editor(), Qt::Key_Return);
    QCOMPARE(w.msflex->TextMatrix(1, C::ColWeeklyOff), QString("Saturday"));
    for (int r = 2; r <= 3; ++r) {
        w.msflex->setTextMatrix(r, C::ColWeek1, "G");
        w.msflex->setTextMatrix(r, C::ColWeeklyOff, "sunday");  // not the exact name
    }
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Improper Weekly Off!!! Entered For Bala"));
    for (int r = 2; r <= 3; ++r)
        w.msflex->setTextMatrix(r, C::ColWeeklyOff, "Sunday");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    w.dtpPrepDate->setDate(QDate(2026, 6, 10));
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Records Saved Successfully"));
    QCOMPARE(f.rows("SELECT StaffId, W1, W2, W3, W4, WOFF FROM staff ORDER BY StaffId"),
             (QStringList{"1|A | | | |6", "2|G | | | |7", "3|NULL|NULL|NULL|NULL|NULL", "4|G | | | |7"}));
    QCOMPARE(f.scalar("SELECT ShiftPrepDate FROM Misc").toString(), QString("2026-06-10 00:00:00"));
    // Shown again: the plan reads back, the caption is "&Modify".
    frmShiftAlloc again;
    QVERIFY(again.load());
    QCOMPARE(again.cmdSave->text(), QString("&Modify"));
    QCOMPARE(again.msflex->TextMatrix(1, C::ColWeeklyOff), QString("Saturday"));
    QCOMPARE(again.dtpPrepDate->date(), QDate(2026, 6, 10));
    again.closeScreen();
    // A rights value of 3 may look but not save.
    f.exec("UPDATE UserRights SET mnuShiftAlloc = 3 WHERE UserId = 1");
    frmShiftAlloc viewer;
    QVERIFY(viewer.load());
    QVERIFY(!viewer.cmdSave->isEnabled());
    QVERIFY(!viewer.cmdSave_Click());
}

// Bala is deleted on another workstation while Save asks: refused naming him (not
// logged as a fault), nothing stored, his row leaves the plan and the focus is on
// the row in its place; the plan typed for the others stays and is saved next.
void TstFrmLeaveShift::shiftEmployeeDeletedWhileAsking()
{
    Fixture f;
    test::addHrStaff(f);
    test::addCompanyRow(f);
    frmShiftAlloc w;
    w.resize(900, 500);
    w.show();
    QVERIFY(w.load());
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    using C = frmShiftAlloc::Column;
    QCOMPARE(w.msflex->Rows(), 4);  // Anil, Bala, Dinesh
    for (int r = 1; r <= 3; ++r) {
        w.msflex->openCell(r, C::ColWeek1);
        QTest::keyClicks(w.msflex->editor(), r == 3 ? "g" : "a");
        w.msflex->openCell(r, C::ColWeeklyOff);
        QTest::keyClicks(w.msflex->editor(), "su");
        QTest::keyClick(w.msflex->editor(), Qt::Key_Return);
    }
    const QStringList before = f.rows("SELECT StaffId, W1, WOFF FROM staff ORDER BY StaffId");
    f.messages.clear();
    {
        test::WhileAsking other(f.messages, [&f] {
            clsProd p;
            p.dbconnection = f.open();
            QString why;
            QCOMPARE(employees::deleteOrMarkLeft(p, test::HrStaff::Bala, QDate(2026, 6, 15), &why), employees::Removal::Deleted);
        });
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(),
             QString("The employee Bala no longer exists: another workstation may have deleted it. Nothing was saved."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.rows("SELECT StaffId, W1, WOFF FROM staff WHERE StaffId <> 2 ORDER BY StaffId"), before.mid(0, 1) + before.mid(2));
    QVERIFY(f.scalar("SELECT ShiftPrepDate FROM Misc").isNull());
    QCOMPARE(f.count("errlog", "ErrText LIKE '%Bala%'"), 0);
    QCOMPARE(w.msflex->Rows(), 3);
    QCOMPARE(w.msflex->TextMatrix(2, C::ColName), QString("Dinesh"));
    QCOMPARE(w.msflex->TextMatrix(2, C::ColWeek1), QString("G"));
    QVERIFY(w.msflex->isEditorVisible() && w.msflex->editor()->hasFocus());
    QCOMPARE(w.msflex->Row(), 2);
    QCOMPARE(w.msflex->Col(), int(C::ColWeek1));
    f.messages.answer(MsgAnswer::Yes);
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    QCOMPARE(f.messages.lastText(), QString("Records Saved Successfully"));
    QCOMPARE(f.rows("SELECT StaffId, W1, WOFF FROM staff WHERE StaffId IN (1, 4) ORDER BY StaffId"),
             (QStringList{"1|A |7", "4|G |7"}));
}

void TstFrmLeaveShift::shiftDatesAndPrint()
{
    Fixture f;
    test::addHrStaff(f);
    frmShiftAlloc w;
    QVERIFY(w.load());
    QCOMPARE(w.dtpPrepDate->maximumDate(), QDate(2026, 6, 15));
    w.dtpPrepDate->setDate(QDate(2008, 5, 7));
    QCOMPARE(w.lblDay->text(), QString("Wednesday"));
    QCOMPARE(w.lblShfitSTDt->text(), QString("Shift Start Date\n05/05/2008"));
    QCOMPARE(w.lblShfitSTWK->text(), QString("Shift Start Week\n19"));
    // Without the company row the plan is stored and the user is told the date was not.
    for (int r = 1; r <= 3; ++r) {
        w.msflex->setTextMatrix(r, frmShiftAlloc::ColWeek1, "B");
        w.msflex->setTextMatrix(r, frmShiftAlloc::ColWeeklyOff, "Monday");
    }
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdSave_Click());
    QVERIFY(f.messages.lastText().startsWith("Records Saved Successfully\nThe preparation date was not stored"));
    QCOMPARE(f.count("staff", "WOFF = 1"), 3);
    PreviewRecorder rec;
    w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    const print::Sheet& sh = rec.shown.first().activeSheet();
    QCOMPARE(sh.text("A1"), QString("Staff Name"));
    QCOMPARE(sh.text("F1"), QString("WEEKLY OFF"));
    QCOMPARE(sh.text("A2"), QString("Anil"));
    QCOMPARE(sh.text("B2"), QString("B"));
    QCOMPARE(sh.text("F4"), QString("Monday"));
}

void TstFrmLeaveShift::screenshots()
{
    Fixture f;
    addLeave(f);
    test::addCompanyRow(f);
    QVERIFY(test::screenshotInMainWindow(f, "mnuShiftAlloc", "frmShiftAlloc.png"));
    // The popups over their callers: the allotment over the employee screen, the
    // status over the attendance screen.
    QVERIFY(test::screenshotInMainWindow(f, "mnuStaff", "frmLeave.png", [](QWidget* caller) {
        auto* dlg = new frmLeave(1, caller);
        dlg->setWindowFlags(Qt::Widget);
        dlg->setAutoFillBackground(true);
        dlg->move(200, 120);
        dlg->show();
    }));
    QVERIFY(test::screenshotInMainWindow(f, "mnuAttendance", "frmLeaveStatus.png", [](QWidget* caller) {
        auto* dlg = new frmLeaveStatus(1, "Anil", 2025, caller);
        dlg->setWindowFlags(Qt::Widget);
        dlg->setAutoFillBackground(true);
        dlg->move(300, 60);
        dlg->show();
    }));
}

QTEST_MAIN(TstFrmLeaveShift)
#include "tst_frmleaveshift.moc"
