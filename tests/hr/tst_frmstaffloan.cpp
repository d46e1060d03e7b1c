// The staff loan screen driven as a user drives it: a new employee's first loan
// typed across the grid and saved, the checks before the question, a loan under
// recovery kept read-only and kept by Delete, the recovery history with Show
// Details, a save refused when the salary recovered a loan meanwhile, and the rights.
#include "core/platform/appstate.h"
#include "core/ui/flexgrid.h"
#include "hr/screens/frmstaffloan.h"
#include "hr/staffloan.h"
#include "masters/parties/employees.h"
#include "hrdata.h"
#include "planscreens.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

using namespace velto;
using velto::test::Fixture;
using C = frmStaffLoan::LoanColumn;

namespace {
void settle() { QCoreApplication::processEvents(); }

// Anil: loan 1 under recovery (6000, 2000 left), loan 2 untouched. The salary of May
// 2026 recovered 500 from loan 1 under the deduction id 4.
void addLoans(Fixture& f)
{
    test::addHrStaff(f);
    f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance) VALUES "
           "(1, 1, 'House', 6000, 12, '2026-01-10 00:00:00', 2000),"
           "(2, 1, 'Medical', 900, 3, '2026-06-01 00:00:00', 900)");
    f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, LoanAmtDed, LoanDedId) VALUES "
           "(2026, 4, 1, '28/04/2026', 0, NULL), (2026, 5, 1, '28/05/2026', 500, 4)");
    f.exec("INSERT INTO StaffLoanDedTrack VALUES (4, 1, 1, 500)");
}

struct Screen : test::PlanScreen<frmStaffLoan> {
    explicit Screen(Fixture&) : PlanScreen(960, 600) {}
    void choose(const QString& name)
    {
        const auto items = w.lstStaff->findItems(name, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        w.lstStaff->setCurrentItem(items.first());
        settle();
    }
    void type(const QString& text) { QTest::keyClicks(w.msfMain->editor(), text); }
    void key(Qt::Key k) { QTest::keyClick(w.msfMain->editor(), k); }
};
} // namespace

class TstFrmStaffLoan : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void validation_data();
    void validation();
    void newLoanTypedAndSaved();
    void tabMovesTheEditor();
    void loanUnderRecovery();
    void recoveryHistory();
    void saveRefusedWhenRecoveredMeanwhile();
    void employeeDeletedWhileAsking();
    void unchangedModify();
    void noEmployee();
    void rights_data();
    void rights();
    void screenshot();
};

void TstFrmStaffLoan::validation_data()
{
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("months");
    QTest::addColumn<QString>("doi");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("field");
    QTest::newRow("blank description") << " " << "100" << "2" << "01/06/2026" << "Enter the Description for the SlNo. 2" << 0;
    QTest::newRow("amount 0") << "Tools" << "0.001" << "2" << "01/06/2026" << "Enter the Loan Amount for the SlNo. 2" << 1;
    QTest::newRow("months 0") << "Tools" << "100" << "" << "01/06/2026"
                              << "Enter the No. of Months within which the loan amount has to be recovered  " << 2;
    QTest::newRow("31 June") << "Tools" << "100" << "2" << "31/06/2026"
                             << "Enter the valid Date of Issue of Loan Amount (in dd/mm/yyyy format)..." << 3;
    // Months are whole instalments, as many as the months box holds.
    const QString wholeMonths = "The No. of Months should be a whole number from 1 to 99999.";
    QTest::newRow("months 1.5") << "Tools" << "100" << "1.5" << "01/06/2026" << wholeMonths << 2;
    QTest::newRow("months 100000000000") << "Tools" << "100" << "100000000000" << "01/06/2026" << wholeMonths << 2;
    QTest::newRow("complete") << "Tools" << "100" << "99999" << "1/6/2026" << "" << 0;
}

void TstFrmStaffLoan::validation()
{
    hr::StaffLoanText good{1, false, false, "House", "500", "5", "01/05/2026"};
    hr::StaffLoanText row{2, false, false, HR_FETCH(QString, descr), HR_FETCH(QString, amount), HR_FETCH(QString, months),
                          HR_FETCH(QString, doi)};
    const hr::LoanRefusal r = hr::validateLoans({good, row});
    QTEST(r.text, "message");
    if (!r.text.isEmpty()) {
        QCOMPARE(r.row, 1);
        QTEST(r.field, "field");
    }
    QCOMPARE(hr::validateLoans({}).text, QString("Please Enter the  details by clicking the grid heading....."));
    // The save refuses by itself what the screen refuses, writing nothing.
    Fixture f;
    test::addHrStaff(f);
    const hr::LoanSave saved = hr::saveStaffLoans(f.open(), 1, {good, row});
    QCOMPARE(saved.error, r.text);
    QCOMPARE(f.count("StaffLoan"), r.text.isEmpty() ? 2 : 0);
}

void TstFrmStaffLoan::newLoanTypedAndSaved()
{
    Fixture f;
    addLoans(f);
    Screen s(f);
    QVERIFY(s.ok);
    QVERIFY(s.w.chkEmpCurr->isChecked());
    QCOMPARE(s.w.lstStaff->count(), 3);  // Chitra has left
    QCOMPARE(s.w.selectedStaffId(), 0);
    s.choose("Bala");
    auto* g = s.w.msfMain;
    QCOMPARE(g->Rows(), 2);
    QCOMPARE(g->TextMatrix(1, C::ColLoanNo), QString("3"));  // NextLoanId
    QCOMPARE(g->TextMatrix(1, C::ColSlNo), QString("1"));
    QCOMPARE(s.w.cmdSave->text(), QString("&Save"));
    QCOMPARE(g->Col(), int(C::ColDescr));
    // Saving the empty row: the description first, the editor put on it.
    QVERIFY(!s.w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Enter the Description for the SlNo. 1"));
    QVERIFY(g->isEditorVisible());
    QCOMPARE(g->Col(), int(C::ColDescr));
    // Enter stays on a blank description; the amount takes digits and one point
    // and carries the balance with it.
    s.key(Qt::Key_Return);
    QCOMPARE(g->Col(), int(C::ColDescr));
    s.type("Cycle");
    s.key(Qt::Key_Return);
    QCOMPARE(g->Col(), int(C::ColAmt));
    s.type("12a0.5.0");
    QCOMPARE(g->TextMatrix(1, C::ColAmt), QString("120.50"));
    QCOMPARE(g->TextMatrix(1, C::ColBalance), QString("120.50"));
    s.key(Qt::Key_Return);
    s.key(Qt::Key_Return);  // months 0: stays
    QCOMPARE(g->Col(), int(C::ColMonths));
    s.type("3");
    s.key(Qt::Key_Return);
    s.type("02/06/2026");
    // Enter on the last complete row adds the next one: serial 2, loan 4.
    s.key(Qt::Key_Return);
    QCOMPARE(g->Rows(), 3);
    QCOMPARE(g->TextMatrix(2, C::ColLoanNo), QString("4"));
    QCOMPARE(g->TextMatrix(2, C::ColSlNo), QString("2"));
    // Up from the new blank row removes it; Right at the text's end moves across.
    s.key(Qt::Key_Up);
    QCOMPARE(g->Rows(), 2);
    QCOMPARE(g->Row(), 1);
    g->openCell(1, C::ColDescr);
    s.key(Qt::Key_End);
    s.key(Qt::Key_Right);
    QCOMPARE(g->Col(), int(C::ColAmt));
    s.key(Qt::Key_Home);
    s.key(Qt::Key_Left);
    QCOMPARE(g->Col(), int(C::ColDescr));
    // Another workstation takes loan number 3 meanwhile: the save takes its own.
    f.exec("INSERT INTO StaffLoan VALUES (3, 4, 'Other', 100, 1, '2026-06-01 00:00:00', 100)");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(s.w.cmdSave_Click());
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Save?"));
    QCOMPARE(f.messages.lastText(), QString("Record succussfully Stored ."));
    QCOMPARE(f.rows("SELECT LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance FROM StaffLoan WHERE StaffId = 2"),
             QStringList{"4|2|Cycle|120.5|3|2026-06-02 00:00:00|120.5"});
    QCOMPARE(f.rows("SELECT StaffId FROM StaffLoan WHERE LoanId = 3"), QStringList{"4"});
    QCOMPARE(s.w.cmdSave->text(), QString("&Modify"));
    QCOMPARE(g->TextMatrix(1, C::ColLoanNo), QString("4"));
    // Modify rewrites the untouched loan; the balance follows the amount.
    g->openCell(1, C::ColAmt);
    s.type("150");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(s.w.cmdSave_Click());
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Modify?"));
    QCOMPARE(f.rows("SELECT LoanId, Amt, Balance FROM StaffLoan WHERE StaffId = 2"), QStringList{"4|150|150"});
}

// Tab and Shift+Tab take the editor from field to field of the loan, typing going
// where the editor is; Tab from the last field leaves the grid without a new row.
void TstFrmStaffLoan::tabMovesTheEditor()
{
    Fixture f;
    addLoans(f);
    Screen s(f);
    QVERIFY(s.ok);
    s.choose("Bala");
    auto* g = s.w.msfMain;
    QCOMPARE(g->Col(), int(C::ColDescr));
    for (const char* text : {"Cycle", "120", "3"}) {
        s.type(QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(g->Col(), int(C::ColDOI));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(g->Col(), int(C::ColMonths));
    QCOMPARE(g->table()->currentColumn(), int(C::ColMonths));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    s.type("02/06/2026");
    QCOMPARE((QStringList{g->TextMatrix(1, C::ColDescr), g->TextMatrix(1, C::ColAmt), g->TextMatrix(1, C::ColMonths),
                          g->TextMatrix(1, C::ColDOI)}),
             (QStringList{"Cycle", "120", "3", "02/06/2026"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!g->isEditorVisible());
    QVERIFY(!g->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(g->Rows(), 2);

    // On a loan under recovery, where nothing is typed, Tab and Shift+Tab still move.
    s.choose("Anil");
    QVERIFY(s.w.isRowReadOnly(1));
    g->openCell(2, C::ColDescr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), int(C::ColDOI));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(g->Col(), int(C::ColMonths));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(g->Col(), int(C::ColDOI));
}

void TstFrmStaffLoan::loanUnderRecovery()
{
    Fixture f;
    addLoans(f);
    Screen s(f);
    s.choose("Anil");
    auto* g = s.w.msfMain;
    QCOMPARE(g->Rows(), 3);
    QCOMPARE(s.w.cmdSave->text(), QString("&Modify"));
    QCOMPARE(g->TextMatrix(1, C::ColAmt), QString("6000.00"));
    QCOMPARE(g->TextMatrix(1, C::ColDOI), QString("10/01/2026"));
    QCOMPARE(g->TextMatrix(1, C::ColBalance), QString("2000.00"));
    QCOMPARE(s.w.lblLoanBal->text(), QString("2900.00"));
    QCOMPARE(s.w.lblName->text(), QString("Anil"));
    QVERIFY(s.w.isRowReadOnly(1));
    QVERIFY(!s.w.isRowReadOnly(2));
    // Keys are ignored on it; Enter and Right skip its amount; a click on the
    // amount moves to the months, one on the balance to the date.
    QCOMPARE(g->Row(), 1);
    s.type("XY");
    s.key(Qt::Key_Backspace);
    QCOMPARE(g->TextMatrix(1, C::ColDescr), QString("House"));
    s.key(Qt::Key_Return);
    QCOMPARE(g->Col(), int(C::ColMonths));
    s.key(Qt::Key_Home);
    s.key(Qt::Key_Left);
    QCOMPARE(g->Col(), int(C::ColDescr));
    g->clickCell(1, C::ColAmt);
    settle();
    QCOMPARE(g->Col(), int(C::ColMonths));
    g->clickCell(2, C::ColBalance);
    settle();
    QCOMPARE(g->Row(), 2);
    QCOMPARE(g->Col(), int(C::ColDOI));
    // Down from the untouched loan's amount to the next row; Up back skips the
    // read-only amount.
    g->openCell(2, C::ColAmt);
    s.key(Qt::Key_Up);
    QCOMPARE(g->Row(), 1);
    QCOMPARE(g->Col(), int(C::ColMonths));
    // Delete: only the untouched loan goes, and its number is not proposed again.
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(s.w.cmdDelete_Click());
    QCOMPARE(f.messages.shown().first().text,
             QString("This will Delete all the Loans containing 'Balance=Loan Amount(Issued)' \n\nAre You Sure To Delete?"));
    QCOMPARE(f.messages.lastText(), QString("Record succussfully Deleted ."));
    QCOMPARE(f.rows("SELECT LoanId, Balance FROM StaffLoan"), QStringList{"1|2000"});
    QCOMPARE(g->Rows(), 2);
    s.choose("Dinesh");
    QCOMPARE(g->TextMatrix(1, C::ColLoanNo), QString("3"));
    // A read-only loan is never written by a save.
    s.choose("Anil");
    f.exec("UPDATE StaffLoan SET Descr = 'Changed elsewhere'");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(s.w.cmdSave_Click());
    QCOMPARE(f.rows("SELECT Descr FROM StaffLoan"), QStringList{"Changed elsewhere"});
}

void TstFrmStaffLoan::recoveryHistory()
{
    Fixture f;
    addLoans(f);
    f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, LoanAmtDed, LoanDedId) VALUES "
           "(2026, 6, 1, '28/06/2026', 800, 5)");
    f.exec("INSERT INTO StaffLoanDedTrack VALUES (5, 1, 1, 500), (5, 1, 2, 300)");
    Screen s(f);
    s.choose("Anil");
    auto* r = s.w.msflex;
    QVERIFY(s.w.chkDetails->isChecked());
    QCOMPARE(r->Rows(), 6);
    const QStringList expected{"|28/05/2026|500.00|(Salary)", "1|28/05/2026|500.00|", "|28/06/2026|800.00|(Salary)",
                               "1|28/06/2026|500.00|", "2|28/06/2026|300.00|"};
    for (int i = 0; i < expected.size(); ++i) {
        const int row = i + 1;
        QCOMPARE(QStringList({r->TextMatrix(row, 0), r->TextMatrix(row, 1), r->TextMatrix(row, 2), r->TextMatrix(row, 3)})
                     .join('|'),
                 expected.at(i));
        QCOMPARE(r->cellBold(row, 1), expected.at(i).endsWith("(Salary)"));
    }
    s.w.chkDetails->click();
    QCOMPARE(r->RowHeight(1) > 0, true);
    QCOMPARE(r->RowHeight(2), 0);
    QCOMPARE(r->RowHeight(5), 0);
    QVERIFY(r->RowHeight(3) > 0);
    s.w.chkDetails->click();
    QVERIFY(r->RowHeight(2) > 0);
    // The correspondence window files under the employee.
    QCOMPARE(s.w.correspondenceCategory(), QString("StaffLoan"));
    QCOMPARE(s.w.correspondenceKey(), QString("1"));
    QCOMPARE(s.w.correspondenceAddressee(), QString("Anil"));
}

void TstFrmStaffLoan::saveRefusedWhenRecoveredMeanwhile()
{
    Fixture f;
    addLoans(f);
    Screen s(f);
    s.choose("Anil");
    s.w.msfMain->openCell(2, C::ColDescr);
    s.type(" bills");
    // The salary recovers 300 from loan 2 while the clerk reads the question.
    test::WhileAsking other(f.messages, [&] { f.exec("UPDATE StaffLoan SET Balance = 600 WHERE LoanId = 2"); });
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(!s.w.cmdSave_Click());
    QCOMPARE(other.shownInTransaction, 0);
    QCOMPARE(f.messages.lastText(), QString("These loans were changed on another workstation; they are shown again."));
    QCOMPARE(f.rows("SELECT LoanId, Descr, Amt, Balance FROM StaffLoan ORDER BY LoanId"),
             (QStringList{"1|House|6000|2000", "2|Medical|900|600"}));
    QVERIFY(s.w.isRowReadOnly(2));
    QCOMPARE(s.w.msfMain->TextMatrix(2, C::ColDescr), QString("Medical"));
    // Another employee's loan is never written over, even by number.
    hr::StaffLoanText foreign{1, true, false, "Mine", "10", "1", "01/06/2026"};
    const hr::LoanSave r = hr::saveStaffLoans(f.open(), 2, {foreign});
    QVERIFY(r.stale);
    QCOMPARE(f.rows("SELECT StaffId, Descr FROM StaffLoan WHERE LoanId = 1"), QStringList{"1|House"});
    // An employee deleted on another workstation takes no new loan.
    const hr::StaffLoanText fresh{0, false, false, "Tools", "500", "5", "01/06/2026"};
    const hr::LoanSave gone = hr::saveStaffLoans(f.open(), 99, {fresh});
    QVERIFY(!gone.ok() && !gone.stale);
    QCOMPARE(f.count("StaffLoan", "StaffId = 99"), 0);
}

// Bala is deleted on another workstation while the save asks: refused naming him,
// not logged as a fault, nothing stored, the employees listed as they are now, none
// chosen and the focus in the list.
void TstFrmStaffLoan::employeeDeletedWhileAsking()
{
    Fixture f;
    addLoans(f);
    Screen s(f);
    s.choose("Bala");
    s.type("Cycle");
    s.key(Qt::Key_Return);
    s.type("1200");
    s.key(Qt::Key_Return);
    s.key(Qt::Key_Return);
    s.type("3");
    s.key(Qt::Key_Return);
    s.type("02/06/2026");
    {
        test::WhileAsking other(f.messages, [&f] {
            clsProd p;
            p.dbconnection = f.open();
            QString why;
            QCOMPARE(employees::deleteOrMarkLeft(p, 2, QDate(2026, 6, 15), &why), employees::Removal::Deleted);
        });
        f.messages.answer(MsgAnswer::Yes);
        QTest::mouseClick(s.w.cmdSave, Qt::LeftButton);
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(),
             QString("The employee Bala no longer exists: another workstation may have deleted it. Nothing was saved."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    QCOMPARE(f.count("StaffLoan", "StaffId = 2"), 0);
    QCOMPARE(f.count("errlog", "ErrText LIKE '%Bala%'"), 0);
    QVERIFY(s.w.lstStaff->findItems("Bala", Qt::MatchExactly).isEmpty());
    QCOMPARE(s.w.lstStaff->count(), 2);
    QCOMPARE(s.w.selectedStaffId(), 0);
    QVERIFY(s.w.lstStaff->hasFocus());
    QVERIFY(!s.w.cmdSave->isEnabled());
}

void TstFrmStaffLoan::unchangedModify()
{
    Fixture f;
    addLoans(f);
    // An untouched loan with paise and a part month beside the two of addLoans.
    f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance) VALUES "
           "(3, 1, 'O''Neil tools', 1234.5, 2.5, '2026-06-15 00:00:00', 1234.5)");
    const QString all = "SELECT * FROM StaffLoan ORDER BY LoanId";
    const QStringList loans = f.rows(all), track = f.rows("SELECT * FROM StaffLoanDedTrack");
    Screen s(f);
    s.choose("Anil");
    QCOMPARE(s.w.msfMain->Rows(), 4);
    QCOMPARE(s.w.cmdSave->text(), QString("&Modify"));
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(s.w.cmdSave_Click());
    QCOMPARE(f.messages.shown().first().text, QString("Are You Sure To Modify?"));
    QCOMPARE(f.rows(all), loans);
    QCOMPARE(f.rows("SELECT * FROM StaffLoanDedTrack"), track);
    // Its part month kept is stored again; another part month typed is refused.
    hr::StaffLoanText third{3, true, false, "O'Neil tools", "1234.5", "1.5", "15/06/2026"};
    QCOMPARE(hr::saveStaffLoans(f.open(), 1, {third}).error,
             QString("The No. of Months should be a whole number from 1 to 99999."));
    QCOMPARE(f.rows(all), loans);
}

void TstFrmStaffLoan::noEmployee()
{
    Fixture f;
    addLoans(f);
    Screen s(f);
    s.w.msfMain->clickCell(0, C::ColDescr);
    QCOMPARE(f.messages.lastText(), QString("please select a Employee first..."));
    QVERIFY(!s.w.msfMain->isEditorVisible());
    f.messages.clear();
    QVERIFY(!s.w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("No Employee Name selected..... "));
    // All employees: Chitra, who has left, is listed too, and nothing is selected.
    s.choose("Anil");
    s.w.chkEmpCurr->click();
    QCOMPARE(s.w.lstStaff->count(), 4);
    QCOMPARE(s.w.selectedStaffId(), 0);
    QVERIFY(!s.w.cmdDelete_Click());
    QCOMPARE(f.count("StaffLoan"), 2);
}

// The loans follow the user's value of the menu command like any data screen: a
// view-only user neither saves nor deletes, 3 issues the first loans only, 7 also
// changes them, 12 also deletes; the handlers hold to it when the buttons are forced.
void TstFrmStaffLoan::rights_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("employee");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("remove");
    QTest::newRow("view, no loans") << 1 << "Dinesh" << false << false;
    QTest::newRow("view, loans") << 1 << "Anil" << false << false;
    QTest::newRow("new, no loans") << 3 << "Dinesh" << true << false;
    QTest::newRow("new, loans") << 3 << "Anil" << false << false;
    QTest::newRow("modify, loans") << 7 << "Anil" << true << false;
    QTest::newRow("all, loans") << 12 << "Anil" << true << true;
}

void TstFrmStaffLoan::rights()
{
    QFETCH(int, value);
    QFETCH(QString, employee);
    QFETCH(bool, save);
    QFETCH(bool, remove);
    Fixture f;
    addLoans(f);
    f.exec("UPDATE UserRights SET mnuStaffLoan = ? WHERE UserId = 1", {value});
    Screen s(f);
    s.choose(employee);
    QCOMPARE(s.w.cmdSave->isEnabled(), save);
    QCOMPARE(s.w.cmdDelete->isEnabled(), remove);
    const QStringList before = f.rows("SELECT * FROM StaffLoan ORDER BY LoanId");
    f.messages.clear();
    if (!save) {
        s.w.cmdSave->setEnabled(true);
        QVERIFY(!s.w.cmdSave_Click());
    }
    if (!remove) {
        s.w.cmdDelete->setEnabled(true);
        QVERIFY(!s.w.cmdDelete_Click());
    }
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.rows("SELECT * FROM StaffLoan ORDER BY LoanId"), before);
}

void TstFrmStaffLoan::screenshot()
{
    Fixture f;
    addLoans(f);
    QVERIFY(test::screenshotInMainWindow(f, "mnuStaffLoan", "frmStaffLoan.png", [](QWidget* w) {
        auto* s = static_cast<frmStaffLoan*>(w);
        s->lstStaff->setCurrentRow(0);
    }));
}

QTEST_MAIN(TstFrmStaffLoan)
#include "tst_frmstaffloan.moc"
