// The salary screen driven as a user drives it: a new month proposed from the
// previous month's structure, the issue date's check, the changed-attendance
// question both ways, the rights, the lock by a later month, the paid-amount-0
// question and the delete.
#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "hr/attendance.h"
#include "hr/screens/frmsalary.h"
#include "hr/staffloan.h"
#include "masters/parties/employees.h"
#include "hrdata.h"
#include "planscreens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTextEdit>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QSqlQuery>
#include <algorithm>

using namespace velto;
using velto::test::Fixture;

namespace {
// Drives the monthly salary screen through its widgets and click handlers and compares field
// texts, messages and database rows with figures worked out by hand. A test first builds a
// Fixture, normally fills it with addPayroll, and only then opens the screen, because the screen
// reads its data and may ask questions while it opens. Answers are scripted through f.messages and
// must be set before the action that asks. A second connection, or a callback run while a question
// is open, plays another workstation. After a change of employee the pending events are processed
// before the fields are read.
void settle() { QCoreApplication::processEvents(); }

// One letter per day of a 30-day month, so it suits April and June. January needs 31 letters and
// spells out its own string.
const char* const FullMonth = "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPP";

// June 2026 (the clock's month): Anil fully present; his May salary had basic
// 6000, DA 1200, PF ticked, HRA 20 a day and an advance of 500; he carries 150.
void addPayroll(Fixture& f, int rights = 12)
{
    test::addHrStaff(f);
    // The settings row is replaced, not added to, so the percentages below are the only ones the
    // screen can find. PF at 12 % is taken on the basic alone: 12 % of 6000 is 720, with the DA of
    // 1200 left out.
    f.exec("DELETE FROM Misc");
    f.exec("INSERT INTO Misc (PF, ESI, PrintHead, PrintShortAddr) VALUES (12, 1.75, 'ACME', 'Acme\r\nPune')");
    // The 150 is carried into the next salary: 7200 earned - 720 PF + 150 gives the net pay of
    // 6630 that several tests expect. Other expected figures change with it.
    f.exec("UPDATE staff SET payoldbal = 150 WHERE StaffId = 1");
    // The values are year, staff id, month and the day letters, in that order. A staff id and a
    // month are easily swapped here, since both are small numbers.
    f.exec("INSERT INTO Attendance VALUES (2026, 1, 6, ?, '')", {QString(FullMonth)});
    // The HRA is stored as 0, so June's proposed gross is just 6000 + 1200 = 7200. The advance of
    // 500 and the 31 days belong to May alone and serve to show that they are not copied into
    // June.
    f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, Basic, DA, IsPF, IsHRAperc, HRA, IsOTunderBasic, "
           "SalAdvance, WorkingDays, DaysPresent, NetPay, PaidAmt) VALUES "
           "(2026, 5, 1, '28/05/2026', 6000, 1200, 1, 0, 0, 1, 500, 31, 31, 6000, 6000)");
    // The right is written before a Screen is built, so that the buttons are already set by it
    // when a test first looks at them.
    f.exec("UPDATE UserRights SET mnuSalary = ? WHERE UserId = 1", {rights});
}

// The Fixture argument is not used. Asking for it makes a test have its database before the
// screen, and since locals are destroyed in reverse order the screen also goes first.
struct Screen : test::PlanScreen<frmSalary> {
    explicit Screen(Fixture&) : PlanScreen(1100, 700) {}
};

// Answers Yes to every question of a save, the issue date on the 28th.
bool saveAs(Fixture& f, frmSalary& w, int day = 28)
{
    // The month is fixed to June 2026, so this helper fits only tests that save that month. The
    // day can be varied to reach the date check.
    w.dtpSalDate->setDate(QDate(2026, 6, day));
    f.messages.answer(MsgAnswer::Yes);
    return w.cmdSave_Click();
}
} // namespace

// Every test slot makes its own Fixture, so rows stored by one test are not there for the next. A
// slot ending in _data fills the table from which QTest runs the slot of the same name once per
// row.
class TstFrmSalary : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this once before the other slots. Widgets take the default locale when they are
    // created, so it has to be set before the first screen for texts such as 6630.00 to be the
    // same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void newMonthFromThePrevious();
    void changedAttendance_data();
    void changedAttendance();
    void rights_data();
    void rights();
    void lockedByALaterMonthAndDelete();
    void paidAmountZero();
    void noEmployees();
    void aprilAndEnterOrder();
    void savedOnAnotherWorkstation();
    void employeeDeletedWhileAsking();
    void sourcesChangedMeanwhile_data();
    void sourcesChangedMeanwhile();
    void loanCorrectedBeforeSave();
    void januaryFromDecember();
    void unchangedModify();
    void settingsUnreadKeepSaveOff();
    void textSlip_data();
    void textSlip();
    void screenshot();
    void wholeContentsShown_data();
    void wholeContentsShown();
};

void TstFrmSalary::newMonthFromThePrevious()
{
    Fixture f;
    addPayroll(f);
    Screen s(f);
    QVERIFY(s.ok);
    auto& w = s.w;
    QCOMPARE(w.lblMonth->text(), QString("JUNE"));
    QCOMPARE(w.txtSalYear->text(), QString("2026"));
    // Chitra left in May; Bala joined on the last day; Dinesh leaves on it.
    QCOMPARE(w.lstStaff->count(), 3);
    QCOMPARE(w.lstStaff->item(2)->text(), QString("Dinesh"));
    // The test has chosen nobody: opening the screen picks the first employee by itself, and the
    // fields below are already his.
    QCOMPARE(w.selectedStaffId(), 1);
    QCOMPARE(w.cmdSave->text(), QString("&Save"));
    QCOMPARE(w.txtBasic->text(), QString("6000"));
    QCOMPARE(w.txtDA->text(), QString("1200"));
    QVERIFY(w.chkPF->isChecked());
    QVERIFY(w.optOTBasic->isChecked());
    QCOMPARE(w.txtSalAdvance->text(), QString("0"));  // this month's, not May's 500
    // The days come from June's own calendar and attendance, not from May's row, which holds 31
    // and 31.
    QCOMPARE(w.txtWorkingDays->text(), QString("30"));
    QCOMPARE(w.txtDaysPresent->text(), QString("30"));
    QCOMPARE(w.txtOldBal->text(), QString("150"));
    // 7200 gross, PF 720, old balance 150.
    QCOMPARE(w.txtGross->text(), QString("7200"));
    // This cell holds the PF deduction, 12 % of 6000.
    QCOMPARE(w.msflex->TextMatrix(2, 3), QString("720.00"));
    // 7200 - 720 + 150 = 6630. The old balance is added to the net pay but is not part of the
    // gross.
    QCOMPARE(w.txtNetPay->text(), QString("6630.00"));
    QCOMPARE(w.txtPaid->text(), QString("6630"));
    // A box that is no number gives no figures and is named.
    w.txtDA->clear();
    // The keys are sent one by one, as a clerk types, so the box's own handling of input takes
    // part. A lone point gets into the box but is no number.
    QTest::keyClicks(w.txtDA, ".");
    QVERIFY(w.txtNetPay->text().isEmpty());
    QVERIFY(w.lblRefusal->text().contains("D.A."));
    w.txtDA->clear();
    QTest::keyClicks(w.txtDA, "1200");
    QCOMPARE(w.txtNetPay->text(), QString("6630.00"));
    // The issue date: the 27th is refused, the 28th accepted.
    QVERIFY(!saveAs(f, w, 27));
    QCOMPARE(f.messages.lastText(), QString("Check Your Salary Date....."));
    // The refused date must leave no row behind, otherwise the save on the 28th would be a
    // modification and not a first save.
    QCOMPARE(f.count("Salary", "SalMonth = 6"), 0);
    // Without this the first message checked below would still be one from the refused attempt.
    f.messages.clear();
    QVERIFY(saveAs(f, w));
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QString("Record Stored successfully."));
    // The date is stored as day/month/year text. The old balance is kept in the row itself, which
    // allows a later delete to put it back.
    QCOMPARE(f.rows("SELECT SalDate, Basic, TotalEarnings, EarnedPF, NetPay, PaidAmt, oldBal FROM Salary WHERE SalMonth = 6"),
             QStringList{"28/06/2026|6000|7200|720|6630|6630|150"});
    // What is carried on is net pay less paid amount: 6630 - 6630 = 0, in place of the 150 that
    // has now been settled.
    QCOMPARE(f.scalar("SELECT payoldbal FROM staff WHERE StaffId = 1").toString(), QString("0"));
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    // The working days typed above the month's days go back to them.
    QTest::keyClick(w.txtWorkingDays, Qt::Key_End);
    // Added at the end of 30 the digit makes 301, which is above June's 30 days.
    QTest::keyClicks(w.txtWorkingDays, "1");
    QCOMPARE(f.messages.lastText(), QString("No. of Working Days in this month should between 1 and  30"));
    QCOMPARE(w.txtWorkingDays->text(), QString("30"));
}

void TstFrmSalary::changedAttendance_data()
{
    QTest::addColumn<bool>("showAltered");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("net");
    QTest::newRow("No: the stored days") << false << "28" << "5000.00";
    QTest::newRow("Yes: recomputed") << true << "30" << "6630.00";
}

void TstFrmSalary::changedAttendance()
{
    Fixture f;
    addPayroll(f);
    // The row says 28 days present while June's attendance has 30 letters P. This difference is
    // what raises the question when the employee is shown.
    f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, Basic, DA, IsPF, IsOTunderBasic, WorkingDays, "
           "DaysPresent, LeaveDays, OT, oldBal, NetPay, PaidAmt, TotalEarnings) VALUES "
           "(2026, 6, 1, '30/06/2026', 6000, 1200, 1, 1, 30, 28, 0, 0, 150, 5000, 5000, 6720)");
    QFETCH(bool, showAltered);
    // The question comes up while the Screen is being constructed, so the answer has to be waiting
    // before the next line.
    f.messages.answer(showAltered ? MsgAnswer::Yes : MsgAnswer::No);
    Screen s(f);
    QCOMPARE(f.messages.shown().first().text,
             QString("System has found the Changes in Attendance... \n\nDo you want display the altered data ?"));
    QCOMPARE(s.w.cmdSave->text(), QString("&Modify"));
    QTEST(s.w.txtDaysPresent->text(), "present");
    QTEST(s.w.txtNetPay->text(), "net");
    // The stored issue date stays in both cases; choosing the altered attendance recomputes the
    // days and figures only.
    QCOMPARE(s.w.dtpSalDate->date(), QDate(2026, 6, 30));
}

// The two flags say whether Save is enabled for a month not yet stored and for one already stored.
// With right 1 the second flag is never compared, as nothing can be saved first.
void TstFrmSalary::rights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("saveNew");
    QTest::addColumn<bool>("saveSaved");
    QTest::newRow("1") << 1 << false << false;
    QTest::newRow("3") << 3 << true << false;
    QTest::newRow("7") << 7 << true << true;
    QTest::newRow("12") << 12 << true << true;
}

void TstFrmSalary::rights()
{
    QFETCH(int, rights);
    Fixture f;
    addPayroll(f, rights);
    Screen s(f);
    auto& w = s.w;
    QTEST(w.cmdSave->isEnabled(), "saveNew");
    QCOMPARE(w.cmdCalc->isEnabled(), w.cmdSave->isEnabled());
    if (w.cmdSave->isEnabled()) {
        QVERIFY(saveAs(f, w));
        // After its own save a rights-3 user may no longer change the month.
        QTEST(w.cmdSave->isEnabled(), "saveSaved");
    } else {
        // Messages from opening the screen are dropped, so that the empty list below speaks of the
        // click alone.
        f.messages.clear();
        // Calling the handler directly gets past the disabled button, as a shortcut or another
        // caller could. The refusal is silent: no message and no row.
        QVERIFY(!w.cmdSave_Click());  // refused in the handler too
        QVERIFY(f.messages.shown().isEmpty());
        QCOMPARE(f.count("Salary", "SalMonth = 6"), 0);
    }
}

void TstFrmSalary::lockedByALaterMonthAndDelete()
{
    Fixture f;
    addPayroll(f);
    // August is stored with an old balance of 0 while the staff row holds 150. The later check for
    // 0 can thus only pass if the delete really writes the balance back.
    f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, Basic, oldBal) VALUES (2026, 8, 1, '28/08/2026', 6000, 0)");
    Screen s(f);
    auto& w = s.w;
    // May is locked by August, across June and July without salary.
    w.setMonth(2026, 5);
    f.messages.answer(MsgAnswer::No);  // May's stored days, without attendance
    w.lstStaff->setCurrentRow(0);
    settle();
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    // The lock looks for any later salary of the employee, not just the next month's, so the gap
    // of June and July does not open May again.
    QVERIFY(w.monthLocked());
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(!w.cmdDelete_Click());
    QCOMPARE(f.messages.lastText(), QString("You Cannot Delete this Salary!!!"));
    // August itself may go: payoldbal back to its old balance.
    w.setMonth(2026, 8);
    // Changing the month drops the chosen employee. Delete then has nobody to work on and says so
    // without asking anything.
    QCOMPARE(w.selectedStaffId(), 0);
    f.messages.clear();
    QVERIFY(!w.cmdDelete_Click());
    QCOMPARE(f.messages.lastText(), QString("No Data to Delete!!!"));
    w.lstStaff->setCurrentRow(0);
    settle();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdDelete_Click());
    QCOMPARE(f.messages.lastText(), QString("Record Deleted successfully."));
    QCOMPARE(f.count("Salary", "SalMonth = 8"), 0);
    QCOMPARE(f.scalar("SELECT payoldbal FROM staff WHERE StaffId = 1").toString(), QString("0"));
    // After the delete nobody is chosen and the button offers a first save again, so a second
    // click cannot act on the row just removed.
    QCOMPARE(w.selectedStaffId(), 0);
    QCOMPARE(w.cmdSave->text(), QString("&Save"));
}

void TstFrmSalary::paidAmountZero()
{
    Fixture f;
    addPayroll(f);
    Screen s(f);
    auto& w = s.w;
    w.txtPaid->setText("0");
    w.dtpSalDate->setDate(QDate(2026, 6, 28));
    // The No is meant for the question about the zero amount. It ends the save there, with that
    // question as the last message and nothing stored.
    f.messages.answer(MsgAnswer::No);
    QVERIFY(!w.cmdSave_Click());
    QVERIFY(f.messages.lastText().startsWith("Since \"Paid Amount\" is Zero!!!  This Nett salary will be c/f to next month Salary.\n\n"));
    QCOMPARE(f.count("Salary", "SalMonth = 6"), 0);
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(saveAs(f, w));
    QCOMPARE(f.rows("SELECT PaidAmt, NetPay FROM Salary WHERE SalMonth = 6"), QStringList{"0|6630"});
    // Nothing was paid, so the whole net is carried on: 6630 - 0 = 6630. The 150 is already inside
    // it and must not be added once more.
    QCOMPARE(f.scalar("SELECT payoldbal FROM staff WHERE StaffId = 1").toString(), QString("6630"));
    // No employee chosen: Save says so.
    w.lstStaff->setCurrentRow(-1);
    // Row -1 clears the list's current row. The events are processed before Save is tried, so that
    // the screen has taken in that nobody is chosen.
    settle();
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Select a Employee Name..... "));
}

void TstFrmSalary::noEmployees()
{
    Fixture f;
    // No staff are added in this test. The full right is given all the same, so that Save being
    // off can only come from the empty list and not from the rights.
    f.exec("UPDATE UserRights SET mnuSalary = 12 WHERE UserId = 1");
    Screen s(f);
    QCOMPARE(f.messages.lastText(), QString("Without Employee List, You cannot work in this screen"));
    QVERIFY(!s.w.cmdSave->isEnabled());
}

void TstFrmSalary::aprilAndEnterOrder()
{
    Fixture f;
    addPayroll(f);
    // Staff id 4 is Dinesh and the month is April. He has attendance but no salary row in any
    // month.
    f.exec("INSERT INTO Attendance VALUES (2026, 4, 4, ?, '')", {QString(FullMonth)});
    Screen s(f);
    auto& w = s.w;
    // April's previous month lies in the year before: no structure is copied.
    w.setMonth(2026, 4);
    QCOMPARE(w.lstStaff->count(), 3);  // Chitra left on 31 May: she is paid for April
    // He is looked up by name because the list differs from month to month: April has Chitra and
    // not yet Bala.
    w.lstStaff->setCurrentItem(w.lstStaff->findItems("Dinesh", Qt::MatchExactly).first());
    settle();
    // The lock goes by employee. Anil's stored May does not lock April for Dinesh.
    QVERIFY(!w.monthLocked());
    // The days are filled in from the attendance, but without a basic no net pay is worked out,
    // and the box stays empty rather than showing 0.00.
    QCOMPARE(w.txtBasic->text(), QString());
    QCOMPARE(w.txtWorkingDays->text(), QString("30"));
    QVERIFY(w.txtNetPay->text().isEmpty());
    // A date late in April gets past the check of the issue date, so that the save comes as far as
    // the missing basic.
    w.dtpSalDate->setDate(QDate(2026, 4, 30));
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Enter the valid Basic Salary ....."));
    // Calculate makes its own check of the basic, with a different wording from the one Save uses;
    // both texts are kept apart here.
    QVERIFY(!w.cmdCalc_Click());
    QCOMPARE(f.messages.lastText(), QString("Enter the Basic Salary..."));
    // Enter walks the boxes: the basic, the D.A., the HRA options and box.
    w.txtBasic->setFocus();
    QTest::keyClick(w.txtBasic, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtDA);
    QTest::keyClick(w.txtDA, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.optHRABasic);
    // Without a loan to recover, the check boxes lead to the paid amount.
    w.chkESI->setFocus();
    // Enter leaves out the loan recovery box, which has no use for an employee without a loan.
    QTest::keyClick(w.chkESI, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtPaid);
}

void TstFrmSalary::savedOnAnotherWorkstation()
{
    Fixture f;
    addPayroll(f);
    Screen s(f);
    auto& w = s.w;
    w.dtpSalDate->setDate(QDate(2026, 6, 28));
    // Another workstation saves Anil's June while this one asks.
    test::WhileAsking other(f.messages, [&] {
        // The other row differs from the one on this screen in basic, net pay and date, so the
        // checks below can tell whose figures are in the table and in the boxes.
        f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, Basic, WorkingDays, DaysPresent, LeaveDays, OT, "
               "NetPay, PaidAmt) VALUES (2026, 6, 1, '29/06/2026', 7000, 30, 30, 0, 0, 7000, 7000)");
    });
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(!w.cmdSave_Click());
    // A question can stay open for as long as the clerk likes. Asked inside a transaction it would
    // keep locks on the database against the other workstations, so none may be shown there.
    QCOMPARE(other.shownInTransaction, 0);
    QCOMPARE(f.messages.lastText(), hr::SalaryStaleText);
    QCOMPARE(f.rows("SELECT Basic, NetPay FROM Salary WHERE SalMonth = 6"), QStringList{"7000|7000"});
    // The refused save must not have touched the staff row either; the balance of 150 is still to
    // be settled.
    QCOMPARE(f.scalar("SELECT payoldbal FROM staff WHERE StaffId = 1").toString(), QString("150"));
    // The screen has loaded the other workstation's row, so the clerk goes on from 7000 as a
    // modification and no longer from his own 6000.
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    QCOMPARE(w.txtBasic->text(), QString("7000"));
}

// Dinesh, with nothing stored yet, is deleted on another workstation while Save
// asks: refused naming him (not logged as a fault), nothing stored, the month's
// employees listed as they are now, none chosen and the focus in the list.
void TstFrmSalary::employeeDeletedWhileAsking()
{
    using namespace test::drive;
    Fixture f;
    addPayroll(f);
    Screen s(f);
    auto& w = s.w;
    // Typed keys and focus checks need an active window. Without the wait they would depend on how
    // fast the desktop brings the window up.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // value(0) gives a null pointer for an empty result, so a missing name fails at the next check
    // instead of crashing.
    QListWidgetItem* dinesh = w.lstStaff->findItems("Dinesh", Qt::MatchExactly).value(0);
    QVERIFY(dinesh);
    // The list paints its items on the viewport, and the item's rectangle is in viewport
    // coordinates, so the click has to go there and not to the list itself.
    QTest::mouseClick(w.lstStaff->viewport(), Qt::LeftButton, {}, w.lstStaff->visualItemRect(dinesh).center());
    QCOMPARE(w.selectedStaffId(), int(test::HrStaff::Dinesh));
    QVERIFY(focusOn(w.txtBasic));
    typeHere("5000");
    QVERIFY(focusOn(w.txtWorkingDays));
    typeHere("30");
    QVERIFY(focusOn(w.txtDaysPresent));
    typeHere("30");
    test::clickDatePart(w.dtpSalDate, QDateTimeEdit::DaySection);
    typeHere("28");
    const QStringList before = f.rows("SELECT * FROM Salary, staff");
    {
        test::WhileAsking other(f.messages, [&f] {
            // The delete runs over a connection of its own, as it would from another workstation,
            // while this screen is waiting for its answer.
            clsProd p;
            p.dbconnection = f.open();
            QString why;
            // Dinesh has no stored salary, so he is expected to be deleted outright. Were he only
            // marked as left, the save would meet a different case from the one tested here.
            QCOMPARE(employees::deleteOrMarkLeft(p, test::HrStaff::Dinesh, QDate(2026, 6, 15), &why),
                     employees::Removal::Deleted);
        });
        clickAnsweringYes(f, w.cmdSave);
        // Makes sure the callback ran at all. If no question had been asked, the checks that
        // follow would be about an ordinary save.
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(),
             QString("The employee Dinesh no longer exists: another workstation may have deleted it. Nothing was saved."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.count("Salary", "StaffId = 4"), 0);
    // The deletion is an expected event that the clerk is told about, so it must not fill the
    // error log.
    QCOMPARE(f.count("errlog", "ErrText LIKE '%Dinesh%'"), 0);
    QVERIFY(w.lstStaff->findItems("Dinesh", Qt::MatchExactly).isEmpty());
    QCOMPARE(w.lstStaff->count(), 2);
    QCOMPARE(w.selectedStaffId(), 0);
    QVERIFY(w.lstStaff->hasFocus());
    // With nobody chosen there is nothing to save; choosing Anil further down turns the button on
    // again.
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(w.txtBasic->text().isEmpty());
    // Another employee chosen: his month, to be saved as before.
    QTest::mouseClick(w.lstStaff->viewport(), Qt::LeftButton, {}, w.lstStaff->visualItemRect(w.lstStaff->item(0)).center());
    QCOMPARE(w.selectedStaffId(), int(test::HrStaff::Anil));
    QVERIFY(w.cmdSave->isEnabled());
}

void TstFrmSalary::sourcesChangedMeanwhile_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("shown");  // days present | advance | loan balance | recovery
    // Five of 30 days absent leave 25 present. The loan is untouched: 12000 in 12 instalments
    // gives a recovery of 1000.
    QTest::newRow("attendance: 5 days absent") << false << "attendance" << "25|0|12000.00|1000";
    // The recovery follows the corrected amount: 6000 / 12 = 500.
    QTest::newRow("loan corrected to 6000") << false << "loan" << "30|0|6000.00|500";
    QTest::newRow("advance of 2000 paid") << false << "advance" << "30|2000|12000.00|1000";
    // A saved month shows its stored advance; the one paid meanwhile is shown instead.
    QTest::newRow("modify: advance of 2000 paid") << true << "advance" << "30|2000|11000.00|1000";
}

// Another workstation changes what the month is worked out from while this one asks
// to save it: refused, nothing stored, the month shown again as it now stands with
// the clerk's typed TDS kept; saved again, what is stored is what is shown.
void TstFrmSalary::sourcesChangedMeanwhile()
{
    using namespace test::drive;
    QFETCH(bool, modify);
    QFETCH(QString, change);
    Fixture f;
    addPayroll(f);
    // The loan is 12000 in 12 instalments with all of it still open, hence the balance of 12000.00
    // and the recovery of 1000.
    f.exec("INSERT INTO StaffLoan VALUES (1, 1, 'House', 12000, 12, '2026-04-10 00:00:00', 12000)");
    Screen s(f);
    auto& w = s.w;
    QCOMPARE(w.lblLoanBal->text(), QString("12000.00"));
    test::clickDatePart(w.dtpSalDate, QDateTimeEdit::DaySection);
    typeHere("28");
    QCOMPARE(w.dtpSalDate->date(), QDate(2026, 6, 28));
    // The month is stored once beforehand. That takes the first recovery off the loan, 12000 -
    // 1000 = 11000, which is the balance the modify row expects.
    if (modify) {
        clickAnsweringYes(f, w.cmdSave);
        QCOMPARE(f.messages.lastText(), QString("Record Stored successfully."));
    }
    QVERIFY(focusOn(w.txtTDS));
    // The TDS is the clerk's own entry and comes from no table. It has to survive the reload after
    // the refusal.
    typeHere("100");
    const QString question = modify ? "Are You Sure To Modify?" : "Are You Sure To Save?";
    // The tables are joined without a condition, so one comparison covers all of them. A join with
    // an empty table would give no rows and prove nothing, but May's salary and the loan are
    // always there; the deduction table may be empty and is therefore only counted.
    const QString table = "SELECT * FROM Salary, StaffLoan, (SELECT COUNT(*) FROM StaffLoanDedTrack), staff";
    const QStringList before = f.rows(table);
    QSqlDatabase other = f.open();
    {
        test::WhileAsking elsewhere(f.messages, [&] {
            if (change == "attendance") {
                // The attendance screen saves the open days (to the 15th): five absent.
                hr::EmployeeDays d{1, QString("AAAAAPPPPPPPPPP"), QList<Decimal>(15, Decimal(0))};
                // Only the first 15 days are sent, five A and ten P. The stored P of the 16th to
                // 30th stay, which makes 10 + 15 = 25 days present.
                QCOMPARE(hr::saveMonth(other, 2026, 6, 15, QString(15, '0'), {d}).text, QString());
            } else if (change == "loan") {
                const hr::LoanSave l = hr::saveStaffLoans(other, 1, {{1, true, false, "House", "6000", "12", "10/04/2026"}});
                QVERIFY2(l.ok(), qPrintable(l.error));
            } else {
                // The query is tied to the second connection, so the payment arrives from outside
                // the screen's own one.
                QSqlQuery q(other);
                QVERIFY(q.exec("INSERT INTO FundTrans (Id, SlNo, FundTransId, P_R_A, IsExpense, ExpIncId, PartyName, "
                               "DateT, Amt) VALUES (1, 1, 1, 1, 1, 2, 'Anil', '2026-06-10 00:00:00', 2000)"));
            }
        });
        clickAnsweringYes(f, w.cmdSave);
        settle();
        QVERIFY(elsewhere.acted());
    }
    // Exactly the question and the refusal are shown; nothing more is asked once the change has
    // been found.
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown().first().text, question);
    QVERIFY(f.messages.lastText().contains("changed meanwhile on another workstation; nothing was saved."));
    // The query reads neither the attendance nor the fund payments, so those two changes leave its
    // result equal. A loan correction alters StaffLoan and would always differ.
    if (change != "loan")  // the loan screen's own change stands
        QCOMPARE(f.rows(table), before);
    QCOMPARE(QStringList({w.txtDaysPresent->text(), w.txtSalAdvance->text(), w.lblLoanBal->text(), w.txtLoan->text()})
                 .join('|'),
             HR_FETCH(QString, shown));
    QCOMPARE(w.txtTDS->text(), QString("100"));
    QCOMPARE(w.dtpSalDate->date(), QDate(2026, 6, 28));
    QCOMPARE(w.cmdSave->text(), modify ? QString("&Modify") : QString("&Save"));
    // The label shows 12000.00 while the stored balance reads back as 12000, so the part after the
    // point is cut off.
    const QString loanBefore = w.lblLoanBal->text().section('.', 0, 0);
    // The figures are taken from the screen before the second save, so the stored row is compared
    // with what the clerk saw when he agreed.
    const QString shownNow = QStringList({w.txtDaysPresent->text(), w.txtSalAdvance->text(), w.txtLoan->text(),
                                          w.txtTDS->text(), w.txtNetPay->text()})
                                 .join('|');
    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.shown().first().text, question);
    QCOMPARE(f.messages.lastText(), QString("Record Stored successfully."));
    // The net pay is formatted with two decimals to match its box; the other columns read back as
    // plain whole numbers.
    QCOMPARE(f.rows("SELECT DaysPresent, SalAdvance, LoanAmtDed, TDS, printf('%.2f', NetPay) FROM Salary WHERE SalMonth = 6"),
             QStringList{shownNow});
    // In the modify case the label already has this month's own recovery taken off, so it is not
    // the balance before the recovery.
    if (!modify)
        QCOMPARE(f.scalar("SELECT LoanBalB4 FROM Salary WHERE SalMonth = 6").toString(), loanBefore);
}

// The loan is corrected on another workstation to less than the recovery shown,
// before Save is clicked: the screen's own check goes by the loans it showed, so the
// save finds the change and shows the month again, instead of the check refusing
// the recovery shown against a balance the clerk never saw.
void TstFrmSalary::loanCorrectedBeforeSave()
{
    using namespace test::drive;
    Fixture f;
    addPayroll(f);
    f.exec("INSERT INTO StaffLoan VALUES (1, 1, 'House', 12000, 12, '2026-04-10 00:00:00', 12000)");
    Screen s(f);
    auto& w = s.w;
    QCOMPARE(w.txtLoan->text(), QString("1000"));
    // The loan falls to 500 while the screen still shows a recovery of 1000, more than the new
    // balance allows.
    const hr::LoanSave l = hr::saveStaffLoans(f.open(), 1, {{1, true, false, "House", "500", "12", "10/04/2026"}});
    QVERIFY2(l.ok(), qPrintable(l.error));
    test::clickDatePart(w.dtpSalDate, QDateTimeEdit::DaySection);
    typeHere("28");
    clickAnsweringYes(f, w.cmdSave);
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QVERIFY2(f.messages.lastText().contains("changed meanwhile on another workstation; nothing was saved."),
             qPrintable(f.messages.lastText()));
    QCOMPARE(f.count("Salary", "SalMonth = 6"), 0);
    // The month is shown again from the corrected loan: 500 / 12 = 41.666..., rounded to 41.67.
    QCOMPARE(QStringList({w.lblLoanBal->text(), w.txtLoan->text()}).join('|'), QString("500.00|41.67"));
}

void TstFrmSalary::januaryFromDecember()
{
    Fixture f;
    addPayroll(f);
    f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, Basic, DA, IsESI, IsHRAperc, HRA) VALUES "
           "(2025, 12, 1, '31/12/2025', 5000, 700, 1, 1, 15)");
    f.exec("INSERT INTO Attendance VALUES (2026, 1, 1, 'PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP', '')");
    Screen s(f);
    auto& w = s.w;
    w.setMonth(2026, 1);
    // Cleared once here and checked at the end of the test, so that neither January nor December
    // may have raised a message, the attendance question included.
    f.messages.clear();
    w.lstStaff->setCurrentRow(0);
    settle();
    QCOMPARE(w.cmdSave->text(), QString("&Save"));
    QCOMPARE(w.txtBasic->text(), QString("5000"));
    QVERIFY(w.chkESI->isChecked());
    // The stored IsHRAperc of 1 selects this option, yet the amount is worked out by the day: 15 %
    // of the basic 5000 would be 750, not 465.
    QVERIFY(w.optHRABasic->isChecked());
    QCOMPARE(w.msflex->TextMatrix(3, 1), QString("465.00"));  // 15 a day for 31 days
    // December is locked by the saved months of 2026.
    w.setMonth(2025, 12);
    w.lstStaff->setCurrentRow(0);
    settle();
    QVERIFY(w.monthLocked());
    QVERIFY(f.messages.shown().isEmpty());
}

void TstFrmSalary::unchangedModify()
{
    Fixture f;
    addPayroll(f);
    // 6000 in 12 instalments gives a recovery of 500, and 2000 is still open, so the first save
    // leaves 1500.
    f.exec("INSERT INTO StaffLoan VALUES (1, 1, 'House', 6000, 12, '2026-01-10 00:00:00', 2000)");
    {
        // The first screen lives only in this block. The second one has to read everything back
        // from the database and cannot lean on values still held in the first.
        Screen s(f);
        QCOMPARE(s.w.txtLoan->text(), QString("500"));
        QVERIFY(saveAs(f, s.w));
    }
    const QString all = "SELECT * FROM Salary WHERE SalMonth = 6";
    const QStringList salary = f.rows(all), track = f.rows("SELECT * FROM StaffLoanDedTrack"),
                      loans = f.rows("SELECT * FROM StaffLoan");
    QCOMPARE(loans, QStringList{"1|1|House|6000|12|2026-01-10 00:00:00|1500"});
    f.messages.clear();
    Screen s(f);
    QCOMPARE(s.w.cmdSave->text(), QString("&Modify"));
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(s.w.cmdSave_Click());
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Modify?"));
    // Saving an unchanged month must take back its earlier recovery before applying it again.
    // Otherwise the 500 would come off twice and the loan would fall from 1500 to 1000, with a
    // second entry among the deductions.
    QCOMPARE(f.rows(all), salary);
    QCOMPARE(f.rows("SELECT * FROM StaffLoanDedTrack"), track);
    QCOMPARE(f.rows("SELECT * FROM StaffLoan"), loans);
}

void TstFrmSalary::settingsUnreadKeepSaveOff()
{
    Fixture f;
    addPayroll(f);
    // The PF and ESI percentages cannot be read as the screen opens.
    f.exec("ALTER TABLE Misc RENAME TO MiscGone");
    Screen s(f);
    auto& w = s.w;
    QVERIFY(!f.messages.shown().isEmpty());
    // Neither the first employee shown nor another one brings Save back.
    for (int row : {0, 1, 0}) {
        // The last round returns to row 0, so coming back to an employee is tried as well as
        // moving on to another one.
        w.lstStaff->setCurrentRow(row);
        settle();
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(!w.cmdCalc->isEnabled());
        QVERIFY(w.txtNetPay->text().isEmpty());  // no figures worked out at 0 %
    }
    // A good date and a Yes are supplied, so that only the unread settings are left as a reason to
    // refuse.
    w.dtpSalDate->setDate(QDate(2026, 6, 28));
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.count("Salary", "SalMonth = 6"), 0);
}

// The amounts are set to the right in eight columns. 6000.00 is padded with one space, but
// 123456.00 has nine characters and must push the line wider instead of being cut.
void TstFrmSalary::textSlip_data()
{
    QTest::addColumn<bool>("pf");
    QTest::addColumn<QString>("basic");
    QTest::newRow("with PF") << true << "6000";
    QTest::newRow("without PF and ESI") << false << "6000";
    QTest::newRow("six digits") << false << "123456";
}

void TstFrmSalary::textSlip()
{
    QFETCH(bool, pf);
    QFETCH(QString, basic);
    Fixture f;
    addPayroll(f);
    // Both texts have several lines, because the slip takes the first line of the heading, ACME
    // WORKS, but the second line of the address, Pune.
    f.exec("UPDATE Misc SET PrintHead = 'ACME WORKS\r\nPlot 4', PrintShortAddr = 'Acme Works\r\nPune\r\n'");
    Screen s(f);
    auto& w = s.w;
    QStringList printed;
    const QString pdf = test::printsFolder() + "/payslip-" + QString(QTest::currentDataTag()).replace(' ', '-') + ".pdf";
    // A file left by an earlier run could otherwise be read below and hide that nothing was
    // printed.
    QFile::remove(pdf);
    frmSalary::slipPrinter() = [&](QWidget*, QTextEdit* preview) {
        printed << preview->toPlainText();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printTextBox(printer, preview);
    };
    // Not saved yet: no slip.
    QVERIFY(!w.cmdPrint_Click());
    QCOMPARE(f.messages.lastText(), QString("Save the Record First to get the Salary Slip!!!"));
    w.chkPF->setChecked(pf);
    w.txtBasic->setText(basic);
    // Text set by the program does not send the signal that typing sends, so the figures are
    // worked out by a direct call before the save.
    w.ComputeSalary();
    QVERIFY(saveAs(f, w));
    // An edit not saved does not reach the slip.
    w.txtBasic->setText("1");
    // The first press only builds the preview, and from the stored row: the basic of 1 just put in
    // the box must not appear in it.
    QVERIFY(w.cmdPrint_Click());
    QCOMPARE(w.cmdPrint->text(), QString("Print ?"));
    QVERIFY(w.rtbPreview->isVisible());
    const QStringList lines = w.rtbPreview->toPlainText().split('\n');
    int i = 0;
    // Only the slip with PF begins with the company lines. They are centred in 40 columns: 15
    // spaces before the ten letters of ACME WORKS, 18 before the four of Pune. Without PF the
    // index stays 0 and the title is the first line.
    if (pf) {
        QCOMPARE(lines.at(i++), QString(15, ' ') + "ACME WORKS");
        QCOMPARE(lines.at(i++), QString(18, ' ') + "Pune");
        QCOMPARE(lines.at(i++), QString());
    }
    // The fixed lines stand beside the grid's rows, each with its amount: basic,
    // overtime and attendance bonus before and after the earnings, PF and ESI (with
    // either ticked), professional tax, advance and loan before the deductions.
    const QString b = (QString::number(basic.toInt()) + ".00").rightJustified(8);
    const QString pfAmount = pf ? "  720.00" : "    0.00";
    const QString gross = (QString::number(basic.toInt() + 1200) + ".00").rightJustified(8);
    // The old balance of 150 is added and the PF taken off. The fixed 720 holds because the row
    // with PF has a basic of 6000; another basic in that row needs another figure here.
    const int netPay = basic.toInt() + 1200 + 150 - (pf ? 720 : 0);
    const QString net = (QString::number(netPay) + ".00").rightJustified(8);
    // Whole-number division drops the last digit after 5 is added: for the basic of 123456 the net
    // is 124806, and 124811 / 10 * 10 gives 124810.
    const QString paid = (QString::number((netPay + 5) / 10 * 10) + ".00").rightJustified(8);  // to ten rupees
    QStringList expected{"  pay Slip for the Month of JUNE 2026",
                         "",
                         "  NAME  : Anil",
                         "",
                         QString(42, '='),
                         "   Total Working Days        :       30",
                         "",
                         "   Total Worked Days         :       30",
                         "   Total Leave  Days         :        0",
                         "",
                         "   Basic                     : " + b,
                         "   OT                        :     0.00",
                         "   Basic                     : " + b,
                         "   D.A                       :  1200.00",
                         "   H.R.A                     :     0.00",
                         "   Conveyance                :     0.00",
                         "   Medical Allowance         :     0.00",
                         "   Attendance Bonus          :     0.00",
                         "   Special Allowance         :     0.00",
                         "   Over Time                 :     0.00",
                         "   Miscellenary Earnings     :     0.00",
                         "   Others                    :     0.00",
                         "   TOTAL EARNINGS            : " + gross,
                         "   Attendance Bonus          :     0.00",
                         ""};
    // The PF and ESI lines appear together as soon as one of the two is ticked, so ESI is listed
    // with 0.00 here.
    if (pf)
        expected << "   PF                        :   720.00"
                 << "   ESI                       :     0.00";
    expected << "   Prof. Tax                 :     0.00"
             << "   Salary Advance            :     0.00"
             << "   Loan Deduction            :     0.00"
             << "   E.S.I                     :     0.00"
             << "   P.F                       : " + pfAmount
             << "   P.T                       :     0.00"
             << "   T.D.S                     :     0.00"
             << "   Society                   :     0.00"
             << "   Insurance                 :     0.00"
             << "   Salary Advance            :     0.00"
             << "   Fines                     :     0.00"
             << "   Damage/Loss               :     0.00"
             << "   Others                    :     0.00"
             << "   Loan                      :     0.00"
             << "   TOTAL DEDUCTIONS          : " + pfAmount
             << ""
             << "   Gross Salary              : " + gross
             << "   Old Balance               :   150.00"
             << ""
             << "   Nett Salary               : " + net
             << "   Amount Paid               : " + paid
             << QString(42, '=') << "" << "" << "";
    // The comparison runs to the end of the text, so a surplus line after the last rule fails as
    // well as a missing one.
    QCOMPARE(lines.mid(i), expected);
    // The second press prints it and hides the preview.
    QVERIFY(w.cmdPrint_Click());
    // One entry after two presses shows that the first press did not print.
    QCOMPARE(printed.size(), 1);
    // The slip fits one page.
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each page object in a PDF carries the type Page, while the page tree carries Pages; the last
    // part of the pattern leaves the tree out. The file is read as Latin-1 so that each byte
    // becomes one character.
    QCOMPARE(QString::fromLatin1(file.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    QCOMPARE(test::picturesOf(pdf, QFileInfo(pdf).completeBaseName()), 0);
    QCOMPARE(w.cmdPrint->text(), QString("&Printer"));
    QVERIFY(!w.rtbPreview->isVisible());
    // Without the company row nothing is built.
    f.exec("DELETE FROM Misc");
    f.messages.clear();
    // The company row was still there when the screen opened. The refusal shows that it is read
    // anew for each slip.
    QVERIFY(!w.cmdPrint_Click());
    QVERIFY(f.messages.lastText().startsWith("You have to enter your Company Details First"));
}

void TstFrmSalary::screenshot()
{
    Fixture f;
    addPayroll(f);
    QVERIFY(test::screenshotInMainWindow(f, "mnuSalary", "frmSalary.png"));
}

void TstFrmSalary::wholeContentsShown_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024 x 700") << QSize(1024, 700);
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
}

// Inside the main window every box shows its whole text (the month and year boxes
// and their arrows, the date, the figures) and every result cell its whole figure.
void TstFrmSalary::wholeContentsShown()
{
    QFETCH(QSize, size);
    Fixture f;
    addPayroll(f);
    // May's amounts are raised because June takes its structure from them. Six-digit figures then
    // fill the boxes and cells, where 6000 would fit almost any width.
    f.exec("UPDATE Salary SET Basic = 145000, DA = 12000 WHERE SalMonth = 5");
    // The faults are collected and not failed one by one, so a single run names every box and cell
    // that is too narrow.
    QStringList faults;
    const QString file = QString("frmSalary-%1x%2.png").arg(size.width()).arg(size.height());
    QVERIFY(test::screenshotInMainWindow(f, "mnuSalary", file, [&](QWidget* screen) {
        // The layout must have settled first, or the widths measured would be those from before
        // the resize.
        QApplication::processEvents();
        auto* w = qobject_cast<frmSalary*>(screen);
        QVERIFY(w);
        // Makes sure that the wide figures have reached the grid; with an empty grid the width
        // checks would pass without testing anything.
        QCOMPARE(w->msflex->TextMatrix(1, 1), QString("145000.00"));
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || e->text().isEmpty())
                continue;
            const QMargins m = e->textMargins();
            // The frame takes room on both sides, but only where the box draws one. With a width
            // of 100, a frame of 2 and no margins, 100 - 4 - 4 leaves 92 px for the text.
            const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            const int room = e->width() - 2 * frame - m.left() - m.right() - 4;
            const int need = e->fontMetrics().horizontalAdvance(e->text());
            // A box without a name of its own is reported under its parent's, so that the fault
            // can still be traced to a field.
            const QString name = e->objectName().isEmpty() ? e->parentWidget()->objectName() : e->objectName();
            if (room < need)
                faults << QString("%1 \"%2\": %3 px for %4").arg(name, e->text()).arg(room).arg(need);
        }
        const QTableWidget* t = w->msflex->table();
        for (int r = 0; r < w->msflex->Rows(); ++r)
            for (int c = 0; c < w->msflex->Cols(); ++c) {
                const QString text = w->msflex->TextMatrix(r, c);
                QFont font = t->font();
                // The headings in row 0 are measured in bold, which is wider; the plain font would
                // let a cut heading pass.
                if (r == 0)
                    font.setBold(true);
                const int need = QFontMetrics(font).horizontalAdvance(text) + 8;
                if (!text.isEmpty() && t->columnWidth(c) < need)
                    faults << QString("cell %1,%2 \"%3\": %4 px for %5").arg(r).arg(c).arg(text).arg(t->columnWidth(c)).arg(need);
            }
    }, size));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TstFrmSalary)
#include "tst_frmsalary.moc"
