// The employee master: typed ids, names that may repeat after a question, leaving
// and revoking, a rename carried into the staff heads of the ledger, and the date
// of joining clicked and typed.
#include "masters/parties/screens/frmstaff.h"
#include "mastersfixture.h"
#include "fixtureend.h"
#include "screendriving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test;
using namespace velto::test::masters;

class tst_FrmStaff : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    std::unique_ptr<frmStaff> open() { return f->openScreen<frmStaff>(QStringLiteral("mnuStaff")); }
    static void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->clear();
        else if (auto* c = qobject_cast<QComboBox*>(box))
            c->setEditText(QString());
        QTest::keyClicks(box, text);
    }
    static void showStaff(frmStaff& w, int id) { showListed(w, id, "not listed"); }
    // A new employee with everything required, under the proposed id.
    static void fillNew(frmStaff& w, const QString& name)
    {
        QVERIFY(w.cmdNew_Click());
        type(w.txtStaffName, name);
        w.cmbSex->setCurrentIndex(1);
        type(w.cmbDesig, QStringLiteral(" Welder "));
    }
    QString staffRow(int id, const QString& columns)
    {
        return f->scalar(QStringLiteral("SELECT %1 FROM staff WHERE StaffId = ?").arg(columns), {id}).toString();
    }

private slots:
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    // The current employees are browsed; the list shows them, or everybody.
    void currentAndLeftEmployees()
    {
        auto w = open();
        QCOMPARE(w->txtStaffId->text(), QString::number(Staff::Suresh));
        QVERIFY(!w->txtStaffId->isEnabled());
        QVERIFY(w->chkEmpCurr->isChecked());
        QCOMPARE(w->lstNames->count(), 2);
        QVERIFY(w->lblLeaveAllocate->isVisible());
        QCOMPARE(w->cmdDelete->text(), QStringLiteral("&Delete"));
        QCOMPARE(w->cmbSex->currentText(), QStringLiteral("Male"));
        QVERIFY(w->cmbDesig->findText(QStringLiteral("Accountant")) >= 0);  // used designations offered
        QCOMPARE(w->dtpDOJ->maximumDate(), QDate(2026, 6, 15));
        w->cmdMoveNext_Click();
        QCOMPARE(w->txtStaffName->text(), RaviName);

        w->chkEmpCurr->setChecked(false);
        QCOMPARE(w->lstNames->count(), 3);
        showStaff(*w, Staff::Meena);
        QCOMPARE(w->lblDOL->text(), QStringLiteral("Date of Leaving : 31/05/2026"));
        QCOMPARE(w->cmdDelete->text(), QStringLiteral("&Revoke"));
        // Modify keeps a left employee's status; only Revoke takes her back
        type(w->txtCity, QStringLiteral("Mysuru"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Modified!"));
        QCOMPARE(staffRow(Staff::Meena, QStringLiteral("StatusC || '|' || city || '|' || DOL")),
                 QStringLiteral("0|Mysuru|2026-05-31 00:00:00"));
    }

    // The refusals of Save in their order.
    void refusals_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("desig");
        QTest::addColumn<QString>("message");
        QTest::newRow("no id") << "0" << "" << -1 << "" << "Please Enter the  Employee ID.....";
        QTest::newRow("id not whole") << "7.5" << "Anil" << 0 << "Fitter" << "Please Enter the  Employee ID.....";
        QTest::newRow("no name") << "7" << "  " << -1 << "" << "Please Enter the  Employee Name.....";
        QTest::newRow("no sex") << "7" << "Anil" << -1 << "" << "Please Select the Sex as Male/Female...";
        QTest::newRow("no designation") << "7" << "Anil" << 0 << " " << "Please Enter the designation.....";
    }
    void refusals()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(int, sex);
        QFETCH(QString, desig);
        QFETCH(QString, message);
        auto w = open();
        QVERIFY(w->cmdNew_Click());
        QVERIFY(w->txtStaffId->isEnabled());
        w->txtStaffId->setText(id);
        type(w->txtStaffName, name);
        w->cmbSex->setCurrentIndex(sex);
        w->cmbDesig->setEditText(desig);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->count(QStringLiteral("staff")), 3);
    }

    // A typed id is kept when free and refused when taken; a name already used is
    // saved after its question.
    void typedIdsAndRepeatedNames()
    {
        auto w = open();
        fillNew(*w, QStringLiteral("Anil"));
        QCOMPARE(w->txtStaffId->text(), QStringLiteral("4"));
        w->txtStaffId->setText(QStringLiteral("1"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("An Entry Already Exists...Try Another!"));
        QCOMPARE(w->focusWidget(), w->txtStaffName);

        w->txtStaffId->setText(QStringLiteral("20"));
        type(w->txtStaffName, QStringLiteral("ravi KUMAR"));
        f->messages.clear();
        f->messages.answer(MsgAnswer::No);
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("The same Employee Name Exists in EmployeeId : 1\n\nAnyhow You want to Save the Data?"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Saved!"));
        QCOMPARE(staffRow(20, QStringLiteral("StaffName || '|' || Sex || '|' || Desig || '|' || StatusC || '|' || DOJ || '|' || Dept")),
                 QStringLiteral("ravi KUMAR|0|Welder|1|2026-06-15 00:00:00| "));
        QCOMPARE(w->txtStaffId->text(), QStringLiteral("20"));
        QVERIFY(!w->txtStaffId->isEnabled());
        QVERIFY(w->cmbDesig->findText(QStringLiteral("Welder")) >= 0);
    }

    // The id box takes digits and a point only; Enter goes on to the name.
    void idBoxKeys()
    {
        auto w = open();
        QVERIFY(w->cmdNew_Click());
        w->txtStaffId->setFocus();
        w->txtStaffId->selectAll();
        QTest::keyClicks(w->txtStaffId, QStringLiteral("1a2.-3"));
        QCOMPARE(w->txtStaffId->text(), QStringLiteral("12.3"));
        QTest::keyClick(w->txtStaffId, Qt::Key_Backspace);
        QCOMPARE(w->txtStaffId->text(), QStringLiteral("12.3"));
        QTest::keyClick(w->txtStaffId, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), w->txtStaffName);
    }

    // A click on the day of the date of joining, then the whole date typed: the day,
    // the month and the year take the digits in turn, and the date is saved.
    void dateOfJoiningClickedAndTyped()
    {
        auto w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        fillNew(*w, QStringLiteral("Anil"));
        QCOMPARE(w->dtpDOJ->text(), QStringLiteral("15/06/2026"));
        test::clickDatePart(w->dtpDOJ, QDateTimeEdit::DaySection);
        QCOMPARE(QApplication::focusWidget(), w->dtpDOJ);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01042026"));
        QCOMPARE(w->dtpDOJ->text(), QStringLiteral("01/04/2026"));
        test::clickDatePart(w->dtpDOJ, QDateTimeEdit::MonthSection);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("03"));
        QCOMPARE(w->dtpDOJ->text(), QStringLiteral("01/03/2026"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(staffRow(4, QStringLiteral("StaffName || '|' || DOJ")), QStringLiteral("Anil|2026-03-01 00:00:00"));
    }

    // A rename reaches the staff heads' rows by the old name, a namesake's too.
    void renameCarriedIntoLedger()
    {
        const int advance = f->addLedgerLine(true, 2, QStringLiteral(" Ravi Kumar"));
        const int vendorRow = f->addLedgerLine(true, 3, RaviName);
        auto w = open();
        showStaff(*w, Staff::Ravi);
        type(w->txtStaffName, QStringLiteral("Ravi Kumar S"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar(QStringLiteral("SELECT PartyName FROM FundTrans WHERE Id = ?"), {advance}).toString(),
                 QStringLiteral("Ravi Kumar S"));
        QCOMPARE(f->scalar(QStringLiteral("SELECT PartyName FROM FundTrans WHERE Id = ?"), {vendorRow}).toString(), RaviName);
    }

    // Delete in order of the tables that name an employee: named by any, he is marked
    // as having left; named by none, he is deleted.
    void deletionChecks_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("production") << "DailyProd";
        QTest::newRow("attendance") << "Attendance";
        QTest::newRow("salary") << "Salary";
        QTest::newRow("loan") << "StaffLoan";
        QTest::newRow("salary advance") << "FundTrans";
        QTest::newRow("none") << "";
    }
    void deletionChecks()
    {
        QFETCH(QString, table);
        if (table == QLatin1String("DailyProd"))
            f->insert(table, {{QStringLiteral("SlNo"), 1}, {QStringLiteral("staff"), Staff::Suresh}});
        else if (table == QLatin1String("Attendance"))
            f->insert(table, {{QStringLiteral("Year"), 2026}, {QStringLiteral("MonthId"), 5}, {QStringLiteral("StaffId"), Staff::Suresh}});
        else if (table == QLatin1String("Salary"))
            f->insert(table, {{QStringLiteral("SalYear"), 2026}, {QStringLiteral("SalMonth"), 5}, {QStringLiteral("StaffId"), Staff::Suresh}});
        else if (table == QLatin1String("StaffLoan"))
            f->insert(table, {{QStringLiteral("LoanId"), 1}, {QStringLiteral("StaffId"), Staff::Suresh}});
        else if (table == QLatin1String("FundTrans"))
            f->addLedgerLine(true, 2, SureshName.toUpper() + QStringLiteral(" "));  // an advance, named as stored
        f->addLedgerLine(true, 3, SureshName);  // a vendor's payment under the same name does not hold him
        auto w = open();
        QCOMPARE(w->txtStaffId->text(), QString::number(Staff::Suresh));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QVERIFY(f->messages.shown().at(0).text.startsWith(QStringLiteral("BEFORE deleting this Record")));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted."));
        QCOMPARE(w->txtStaffId->text(), QString::number(Staff::Ravi));  // the first current employee
        QCOMPARE(w->lstNames->count(), 1);
        if (table.isEmpty()) {
            QCOMPARE(f->count(QStringLiteral("staff"), QStringLiteral("StaffId = 2")), 0);
            return;
        }
        QCOMPARE(staffRow(Staff::Suresh, QStringLiteral("StatusC || '|' || DOL")), QStringLiteral("0|2026-06-15 00:00:00"));
        // shown again through the whole list, he is revoked
        w->chkEmpCurr->setChecked(false);
        showStaff(*w, Staff::Suresh);
        QCOMPARE(w->cmdDelete->text(), QStringLiteral("&Revoke"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Record is now Revoked to the Current List of Employees"));
        QCOMPARE(staffRow(Staff::Suresh, QStringLiteral("StatusC || '|' || COALESCE(DOL, 'none')")), QStringLiteral("1|none"));
        QCOMPARE(w->cmdDelete->text(), QStringLiteral("&Delete"));
        QCOMPARE(w->lblDOL->text(), QString());
    }

    // The last current employee gone, the screen starts a new one.
    void deletingTheLastStartsNew()
    {
        f->exec(QStringLiteral("DELETE FROM staff WHERE StaffId <> 1"));
        auto w = open();
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->count(QStringLiteral("staff")), 0);
        QCOMPARE(w->txtStaffId->text(), QStringLiteral("2"));  // the deleted id is not proposed again
        QVERIFY(w->cmdSave->isEnabled() && w->txtStaffId->isEnabled());
    }
};

QTEST_MAIN(tst_FrmStaff)
#include "tst_frmstaff.moc"
