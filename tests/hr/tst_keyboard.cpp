// The payroll screens typed as a clerk types them: where Enter and Tab send the focus
// from each box, as a table over the screens, and a month's salary, a leave allotment,
// a shift plan and a staff loan keyed with keys alone, saved and compared with what the
// screen showed.
#include "core/ui/flexgrid.h"
#include "hr/screens/frmcolheadingpr.h"
#include "hr/screens/frmleave.h"
#include "hr/screens/frmptdetails.h"
#include "hr/screens/frmsalary.h"
#include "hr/screens/frmshiftalloc.h"
#include "hr/screens/frmstaffloan.h"
#include "hrdata.h"
#include "keyboardmoves.h"
#include "planscreens.h"
#include "screendriving.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velto;
using namespace velto::test;

Q_DECLARE_METATYPE(QList<velto::test::KeyMove>)

namespace {

const char* const FullMonth = "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPP";

// June 2026 (the clock's month): Anil fully present, his May salary with basic 6000.
void addPayroll(Fixture& f)
{
    addHrStaff(f);
    f.exec("DELETE FROM Misc");
    f.exec("INSERT INTO Misc (PF, ESI, PrintHead, PrintShortAddr) VALUES (12, 1.75, 'ACME', 'Acme\r\nPune')");
    f.exec("INSERT INTO Attendance VALUES (2026, 1, 6, ?, '')", {QString(FullMonth)});
    f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, Basic, DA, IsPF, IsHRAperc, HRA, IsOTunderBasic, "
           "SalAdvance, WorkingDays, DaysPresent, NetPay, PaidAmt) VALUES "
           "(2026, 5, 1, '28/05/2026', 6000, 1200, 1, 0, 0, 1, 0, 31, 31, 6000, 6000)");
}

void addLeave(Fixture& f)
{
    addHrStaff(f);
    f.exec("INSERT INTO StaffLeaveAcc VALUES (1, 2025, 10, '2025-01-02 00:00:00')");
}

void movesRow(const char* screen, const QString& name, const QList<KeyMove>& moves)
{
    QTest::addRow("%s %s", screen, qPrintable(name)) << QString::fromLatin1(screen) << moves;
}

// Enter from each box of the chain to the next.
void chainRows(const char* screen, const QStringList& chain)
{
    for (int i = 0; i + 1 < chain.size(); ++i)
        movesRow(screen, chain[i] + " Enter", {KeyMove{chain[i], Qt::Key_Return, chain[i + 1]}});
}

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QList<KeyMove>>("moves");

        // The month's salary of the employee shown at opening.
        chainRows("frmSalary", {"lstStaff",      "txtBasic",      "txtDA",           "optHRABasic",    "optHRAFixed",
                                "txtHRA",        "OptConveyDay",  "optConveyMonth",  "txtConveyance",  "optOTBasic",
                                "optOTFixed",    "txtOTtimes",    "txtSplAllow",     "txtMedicalAllow", "txtMiscEarning",
                                "txtOtherAllow", "chkAttBonus",   "txtAttBonus",     "txtTDS",         "txtSalAdvance",
                                "txtInsurance",  "txtSociety",    "txtFines",        "txtDamageLoss",  "txtOtherDed",
                                "chkPT",         "chkPF",         "chkESI"});
        chainRows("frmSalary", {"txtPaid", "cmdSave"});
        chainRows("frmSalary", {"dtpSalDate", "txtWorkingDays", "txtDaysPresent", "txtLeaveDays", "txtOT", "txtBasic"});
        chainRows("frmSalary", {"txtGross", "txtSalAdvance"});
        chainRows("frmSalary", {"txtNetPay", "cmdSave"});
        // Tab takes the same way.
        for (const auto& [from, to] : QList<std::pair<const char*, const char*>>{
                 {"lstStaff", "dtpSalDate"}, {"txtOT", "txtBasic"}, {"txtDA", "chkDA2PF"}, {"txtOTtimes", "txtSplAllow"},
                 {"txtTDS", "txtSalAdvance"}, {"chkESI", "txtLoan"}, {"txtPaid", "cmdSave"}})
            movesRow("frmSalary", QString("%1 Tab").arg(from), {KeyMove{from, Qt::Key_Tab, to}});

        // Shift plan: the first employee's first week is open at the start; Enter and
        // Right go on to the next column, from the weekly off to the next employee's
        // first week; Left from a first week goes back to the weekly off above.
        movesRow("frmShiftAlloc", "Week1 Enter", {{"txtEdit", Qt::Key_Return, "msflex[1,3]"}});
        movesRow("frmShiftAlloc", "Week1 Right", {{"txtEdit", Qt::Key_Right, "msflex[1,3]"}});
        movesRow("frmShiftAlloc", "Week1 Down", {{"txtEdit", Qt::Key_Down, "msflex[2,2]"}});
        movesRow("frmShiftAlloc", "weekly off Enter",
                 {{"txtEdit", Qt::Key_End, "msflex[1,2]"}, {"txtEdit", Qt::Key_Return, "msflex[1,3]"},
                  {"txtEdit", Qt::Key_Return, "msflex[1,4]"}, {"txtEdit", Qt::Key_Return, "msflex[1,5]"},
                  {"txtEdit", Qt::Key_Return, "msflex[1,6]"}, {"txtEdit", Qt::Key_Return, "msflex[2,2]"}});
        movesRow("frmShiftAlloc", "Week1 Left", {{"txtEdit", Qt::Key_Down, "msflex[2,2]"}, {"txtEdit", Qt::Key_Left, "msflex[1,6]"}});

        // Staff loan: Down in the list chooses the next employee and opens his first
        // loan's description; Enter from a typed description to the amount, from an
        // empty one nowhere.
        movesRow("frmStaffLoan", "lstStaff Down", {{"lstStaff", Qt::Key_Down, "msfMain[1,2]"}});
        movesRow("frmStaffLoan", "description Enter",
                 {{"lstStaff", Qt::Key_Down, "msfMain[1,2]"}, {"txtEdit", Qt::Key_C, "msfMain[1,2]"},
                  {"txtEdit", Qt::Key_Return, "msfMain[1,3]"}});
        movesRow("frmStaffLoan", "empty description Enter",
                 {{"lstStaff", Qt::Key_Down, "msfMain[1,2]"}, {"txtEdit", Qt::Key_Return, "msfMain[1,2]"}});

        // Tax slabs: Enter on the grid opens the first slab's amount; Enter goes along the
        // row and from "Max. Sal" to the next row's "PT. Amt"; Left at its start back.
        const KeyMove slab{"msflex", Qt::Key_Return, "msflex[1,1]"};
        movesRow("frmPTDetails", "along the row",
                 {slab, {"txtEdit", Qt::Key_Return, "msflex[1,2]"}, {"txtEdit", Qt::Key_Return, "msflex[1,3]"},
                  {"txtEdit", Qt::Key_Return, "msflex[2,1]"}, {"txtEdit", Qt::Key_Home, "msflex[2,1]"},
                  {"txtEdit", Qt::Key_Left, "msflex[1,3]"}});
        movesRow("frmPTDetails", "Right at the end", {slab, {"txtEdit", Qt::Key_End, "msflex[1,1]"}, {"txtEdit", Qt::Key_Right, "msflex[1,2]"}});

        // Salary heads: Enter on a grid opens its first printed name; Enter and Down go
        // down from a filled name, Up back; a blank name holds the box.
        const KeyMove head{"msflexEAR", Qt::Key_Return, "msflexEAR[1,2]"};
        movesRow("frmColHeadingPR", "Enter and Up",
                 {head, {"txtEditEAR", Qt::Key_Return, "msflexEAR[2,2]"}, {"txtEditEAR", Qt::Key_Up, "msflexEAR[1,2]"}});
        movesRow("frmColHeadingPR", "blank name Down",
                 {head, {"txtEditEAR", Qt::Key_A, "msflexEAR[1,2]"}, {"txtEditEAR", Qt::Key_Backspace, "msflexEAR[1,2]"},
                  {"txtEditEAR", Qt::Key_Down, "msflexEAR[1,2]"}});

        // Leave allotment: the year's allotment opens with the popup; Enter goes to Save.
        movesRow("frmLeave", "txtEdit Enter", {KeyMove{"txtEdit", Qt::Key_Return, "cmdModify"}});
        // Tab leaves the one cell the popup edits for its buttons, as from any grid.
        movesRow("frmLeave", "txtEdit Tab", {KeyMove{"txtEdit", Qt::Key_Tab, "cmdModify"}});
    }

    void enterMoves()
    {
        QFETCH(QString, screen);
        QFETCH(QList<KeyMove>, moves);
        Fixture f;
        if (screen == QLatin1String("frmSalary")) {
            addPayroll(f);
            PlanScreen<frmSalary> s(1100, 700);
            QVERIFY(s.ok);
            checkMoves(s.w, moves);
        } else if (screen == QLatin1String("frmShiftAlloc")) {
            addHrStaff(f);
            PlanScreen<frmShiftAlloc> s(900, 500);
            QVERIFY(s.ok);
            checkMoves(s.w, moves);
        } else if (screen == QLatin1String("frmStaffLoan")) {
            addHrStaff(f);
            PlanScreen<frmStaffLoan> s(960, 600);
            QVERIFY(s.ok);
            checkMoves(s.w, moves);
        } else if (screen == QLatin1String("frmPTDetails")) {
            f.exec("INSERT INTO ProfessionalTax (ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange) "
                   "VALUES (10, 0, 100), (20, 101, 200)");
            frmPTDetails w;
            w.show();
            checkMoves(w, moves);
        } else if (screen == QLatin1String("frmColHeadingPR")) {
            PlanScreen<frmColHeadingPR> s(900, 600);
            QVERIFY(s.ok);
            checkMoves(s.w, moves);
        } else if (screen == QLatin1String("frmLeave")) {
            addLeave(f);
            frmLeave w(HrStaff::Anil);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            checkMoves(w, moves);
        } else {
            QFAIL(qPrintable(screen));
        }
        QVERIFY(f.messages.violations().isEmpty());
    }

    void keyOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");
        // Anil's June from the employee list: from the month's spinner (the first box;
        // the month's text is read only) by Tab to the salary date, a new basic, a TDS,
        // the paid amount; Enter walks the boxes and Space on Save saves.
        QTest::newRow("salary") << "frmSalary"
                                << "{Tab*4}28{Enter}{Enter*4}{Ctrl+A}6500{Enter*17}{Ctrl+A}100{Enter*10}{Ctrl+A}5000{Enter}{Space}";
        // Bala's allotment for this year: the popup opens on its cell; Enter goes to Save.
        QTest::newRow("leave allotment") << "frmLeave" << "12.5{Enter}{Space}";
        // The shift plan from its first cell: each employee's first week and weekly
        // off ("sa" and Enter write Saturday and go on to the next employee), Alt+S.
        QTest::newRow("shift plan") << "frmShiftAlloc"
                                    << "a{Enter*4}sa{Enter}g{Enter*4}su{Enter}g{Enter*4}su{Enter}{Alt+S}";
        // A loan for Bala: Tab into the employee list, Down to him, which puts the editor
        // on the description; Enter between the cells; Alt+S.
        // A second professional-tax slab: Enter on the slab grid opens the first slab's
        // amount, Down goes to the empty row below it; Enter between the cells; Alt+S.
        QTest::newRow("tax slabs") << "frmPTDetails" << "{Enter}{Down}20{Enter}101{Enter}200{Alt+S}";
        // The printed name of the first earning head: Enter on the grid opens it, the
        // new name typed over it, Down to the next head; Alt+M and Yes.
        QTest::newRow("salary heads") << "frmColHeadingPR" << "{Enter}{Ctrl+A}Basic Pay{Down}{Alt+M}";
        QTest::newRow("staff loan") << "frmStaffLoan" << "{Tab}{Down}Cycle{Enter}5000{Enter}10{Enter}02/06/2026{Alt+S}";
    }

    void keyOnly()
    {
        QFETCH(QString, screen);
        QFETCH(QString, keys);
        Fixture f;
        const QString save = QStringLiteral("{Space}");
        if (screen == QLatin1String("frmSalary")) {
            addPayroll(f);
            PlanScreen<frmSalary> s(1100, 700);
            QVERIFY(s.ok);
            frmSalary& w = s.w;
            if (!typedUpTo(w, keys, save))
                return;
            // Amounts as numbers: a blank box is 0, "6820.00" is 6820.
            const auto n = [](QLineEdit* box) { return QString::number(box->text().toDouble()); };
            const QStringList before{w.dtpSalDate->date().toString("dd/MM/yyyy"), n(w.txtBasic), n(w.txtDA), n(w.txtTDS),
                                     n(w.txtSalAdvance), n(w.txtNetPay), n(w.txtPaid)};
            f.messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(save));
            QCOMPARE(f.messages.lastText(), QStringLiteral("Record Stored successfully."));
            QCOMPARE(f.rows("SELECT SalDate, Basic, DA, TDS, SalAdvance, NetPay, PaidAmt FROM Salary WHERE SalMonth = 6"),
                     QStringList{before.join('|')});
            QCOMPARE(before.mid(1, 3), QStringList({"6500", "1200", "100"}));
        } else if (screen == QLatin1String("frmLeave")) {
            addLeave(f);
            frmLeave w(HrStaff::Bala);
            w.show();
            if (!typedUpTo(w, keys, save))
                return;
            const QStringList before{w.msflex->TextMatrix(w.msflex->lastRow(), frmLeave::ColYear),
                                     w.msflex->TextMatrix(w.msflex->lastRow(), frmLeave::ColAlloted)};
            f.messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(save));
            QCOMPARE(f.messages.lastText(), QStringLiteral("Records Saved..."));
            QCOMPARE(f.rows("SELECT LeaveYear, LeaveAlloted FROM StaffLeaveAcc WHERE StaffId = 2"),
                     QStringList{before.join('|')});
            QCOMPARE(before, QStringList({"2026", "12.5"}));
        } else if (screen == QLatin1String("frmShiftAlloc")) {
            addHrStaff(f);
            addCompanyRow(f);
            frmShiftAlloc w;
            w.resize(900, 500);
            w.show();
            QVERIFY(w.load());
            const QString alt = QStringLiteral("{Alt+S}");
            if (!typedUpTo(w, keys, alt))
                return;
            using C = frmShiftAlloc::Column;
            QStringList before;
            for (int r = 1; r < w.msflex->Rows(); ++r) {
                QStringList cells{w.msflex->TextMatrix(r, C::ColId)};
                for (int c = C::ColWeek1; c <= C::ColWeek4; ++c)
                    cells << w.msflex->TextMatrix(r, c);
                cells << w.msflex->TextMatrix(r, C::ColWeeklyOff);
                before << cells.join('|');
            }
            f.messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(alt));
            QCOMPARE(f.messages.lastText(), QStringLiteral("Records Saved Successfully"));
            // The weekly off is stored as the day's number, Monday 1.
            QCOMPARE(f.rows("SELECT StaffId, trim(W1), trim(W2), trim(W3), trim(W4), "
                            "CASE WOFF WHEN 6 THEN 'Saturday' WHEN 7 THEN 'Sunday' ELSE WOFF END "
                            "FROM staff WHERE StatusC = 1 ORDER BY StaffId"),
                     before);
            QCOMPARE(before.first(), QStringLiteral("1|A||||Saturday"));
        } else if (screen == QLatin1String("frmPTDetails")) {
            f.exec("INSERT INTO ProfessionalTax (ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange) "
                   "VALUES (10, 0, 100)");
            frmPTDetails w;
            w.show();
            const QString alt = QStringLiteral("{Alt+S}");
            if (!typedUpTo(w, keys, alt))
                return;
            using C = frmPTDetails::Column;
            QStringList before;
            for (int r = 1; r < w.msflex->Rows(); ++r) {
                const QStringList cells{w.msflex->TextMatrix(r, C::ColAmount), w.msflex->TextMatrix(r, C::ColLower),
                                        w.msflex->TextMatrix(r, C::ColUpper)};
                if (!cells.join(QString()).trimmed().isEmpty())
                    before << cells.join('|');
            }
            f.messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(alt));
            QCOMPARE(f.messages.lastText(), QStringLiteral("Record Saved ."));
            QCOMPARE(f.rows("SELECT ProfessionalTaxAmount, GrossAmountLowerRange, GrossAmountUpperRange FROM ProfessionalTax "
                            "ORDER BY ID"),
                     before);
            QCOMPARE(before, QStringList({"10|0|100", "20|101|200"}));
        } else if (screen == QLatin1String("frmColHeadingPR")) {
            PlanScreen<frmColHeadingPR> s(900, 600);
            QVERIFY(s.ok);
            frmColHeadingPR& w = s.w;
            const QString alt = QStringLiteral("{Alt+M}");
            if (!typedUpTo(w, keys, alt))
                return;
            using C = frmColHeadingPR::Column;
            QStringList before;
            for (FlexGrid* g : {w.msflexEAR, w.msflexDED, w.msflexGEN})
                for (int r = 1; r < g->Rows(); ++r)
                    before << g->TextMatrix(r, C::ColId) + '|' + g->TextMatrix(r, C::ColPrinted);
            f.messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(alt));
            QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully"));
            before.sort();
            QStringList stored = f.rows("SELECT Id, PrintName FROM SalaryPrint");
            stored.sort();
            QCOMPARE(stored, before);
            QVERIFY(before.contains(w.msflexEAR->TextMatrix(1, C::ColId) + "|Basic Pay"));
        } else if (screen == QLatin1String("frmStaffLoan")) {
            addHrStaff(f);
            PlanScreen<frmStaffLoan> s(960, 600);
            frmStaffLoan& w = s.w;
            const QString alt = QStringLiteral("{Alt+S}");
            if (!typedUpTo(w, keys, alt))
                return;
            using C = frmStaffLoan::LoanColumn;
            QStringList before;
            for (int r = 1; r < w.msfMain->Rows(); ++r)
                before << QStringList{w.lstStaff->currentItem() ? w.lstStaff->currentItem()->text() : QString(),
                                      w.msfMain->TextMatrix(r, C::ColDescr),
                                      QString::number(w.msfMain->TextMatrix(r, C::ColAmt).toDouble()),
                                      w.msfMain->TextMatrix(r, C::ColMonths),
                                      w.msfMain->TextMatrix(r, C::ColDOI),
                                      QString::number(w.msfMain->TextMatrix(r, C::ColBalance).toDouble())}
                              .join('|');
            f.messages.answer(MsgAnswer::Yes);
            QVERIFY(playKeys(alt));
            QCOMPARE(f.messages.lastText(), QStringLiteral("Record succussfully Stored ."));
            QCOMPARE(f.rows("SELECT s.StaffName, l.Descr, l.Amt, l.NoofMonRec, strftime('%d/%m/%Y', l.DOI), l.Balance "
                            "FROM StaffLoan l JOIN staff s ON s.StaffId = l.StaffId ORDER BY l.LoanId"),
                     before);
            QCOMPARE(before, QStringList{"Bala|Cycle|5000|10|02/06/2026|5000"});
        } else {
            QFAIL(qPrintable(screen));
        }
        QVERIFY(f.messages.violations().isEmpty());
    }

    // Loans still shown after the list of employees was read again belong to no one
    // chosen: the grid reached by Tab and Enter is refused as a click on it is, and
    // nothing opens or is stored.
    void staffLoanClosedToKeys()
    {
        Fixture f;
        addHrStaff(f);
        f.exec("INSERT INTO StaffLoan (LoanId, StaffId, Descr, Amt, NoofMonRec, DOI, Balance) VALUES "
               "(1, 1, 'House', 6000, 12, '2026-01-10 00:00:00', 2000)");
        frmStaffLoan w;
        showLoaded(w);
        w.lstStaff->setCurrentItem(w.lstStaff->findItems(QStringLiteral("Anil"), Qt::MatchExactly).value(0));
        QCOMPARE(w.msfMain->dataRowCount(), 1);
        QTest::mouseClick(w.chkEmpCurr, Qt::LeftButton);  // all employees, none chosen
        QCOMPARE(w.selectedStaffId(), 0);
        const QStringList stored = f.rows("SELECT * FROM StaffLoan");
        const QString refusal = QStringLiteral("please select a Employee first...");
        f.messages.clear();
        w.msfMain->setFocus(Qt::TabFocusReason);
        QVERIFY(playKeys(QStringLiteral("{Enter}")));
        QCOMPARE(f.messages.shown().size(), 1);
        QCOMPARE(f.messages.lastText(), refusal);
        QVERIFY(!w.msfMain->isEditorVisible());
        QVERIFY(!w.msfMain->hasDataRows());
        // The click on the emptied grid says the same, and so do the keys again.
        checkGridRefusedByKeys(f.messages, w.msfMain, 1, frmStaffLoan::ColDescr, refusal);
        QCOMPARE(f.rows("SELECT * FROM StaffLoan"), stored);
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
