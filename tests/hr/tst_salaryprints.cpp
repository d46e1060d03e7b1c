// The workbook prints of a salary month, from the salary screen: the pay slips
// placed by the salary heads with their page breaks, Form 22 part 1 with an
// employee without attendance, part 2's columns and signature, and the refusals.
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "hr/screens/frmsalary.h"
#include "hrdata.h"
#include "printcheck.h"

#include <QListWidget>
#include <QPushButton>

using namespace velto;
using velto::test::Fixture;

namespace {
void settle() { QCoreApplication::processEvents(); }

// n saved salaries of June 2026 for employees 11.. (joined 2020), the first with
// June's attendance of 30 days, and the company row.
void addMonth(Fixture& f, int n)
{
    f.exec("DELETE FROM Misc");
    f.exec("INSERT INTO Misc (PF, ESI, PrintHead, PrintShortAddr) VALUES (12, 1.75, 'ACME WORKS\r\nPlot 4, MIDC', "
           "'Acme Works\r\nPune')");
    for (int i = 0; i < n; ++i) {
        const int id = 11 + i;
        f.exec("INSERT INTO staff (StaffId, StaffName, FatherHusbName, pfcodeNo, ESIcodeNo, StatusC, DOJ) "
               "VALUES (?, ?, 'Father', 'PF1', 'ESI1', 1, '2020-03-05 00:00:00')",
               {id, QString("Emp %1").arg(id)});
        f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, WorkingDays, DaysPresent, LeaveDays, OT, Basic, "
               "EarnedBasic, EarnedDA, TotalEarnings, EarnedPF, TotalDed, NetPay, PaidAmt, SalAdvance, LoanAmtDed, "
               "LoanBalB4, oldBal) VALUES (2026, 6, ?, '28/06/2026', 30, 28, 1.5, 4, 6000, 5800, 100, 5900, 696, 1196, "
               "4704, 4700, 300, 200, 1000, 0)",
               {id});
    }
    f.exec("INSERT OR REPLACE INTO Attendance VALUES (2026, 11, 6, 'PPPPPPLPPPPPPPPPPPPPPPPPPPPPPH', '')");
    // The first employee's stored days are his attendance's (the screen shows him first).
    f.exec("UPDATE Salary SET DaysPresent = 29, LeaveDays = 1, OT = 0 WHERE StaffId = 11");
    f.exec("UPDATE UserRights SET mnuSalary = 12 WHERE UserId = 1");
}

struct Screen {
    explicit Screen(Fixture&)
    {
        w.resize(1100, 700);
        w.show();
        w.load();
        settle();
        w.lstStaff->setCurrentRow(-1);  // nothing shown: the prints ask nothing
    }
    frmSalary w;
};
} // namespace

class TstSalaryPrints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void paySlips_data();
    void paySlips();
    void form22Part1();
    void form22Part2();
    void refusals();
};

void TstSalaryPrints::paySlips_data()
{
    QTest::addColumn<int>("slips");
    QTest::addColumn<QList<int>>("breaks");
    QTest::newRow("3") << 3 << QList<int>{};
    QTest::newRow("4") << 4 << QList<int>{55};
    QTest::newRow("7") << 7 << QList<int>{55, 109};
}

void TstSalaryPrints::paySlips()
{
    QFETCH(int, slips);
    Fixture f;
    addMonth(f, slips);
    f.exec("UPDATE SalaryPrint SET IsPrint = 0 WHERE Id = 10");  // D.A switched off
    Screen s(f);
    PreviewRecorder rec;
    QVERIFY(s.w.cmdPrintAll_Click());
    QCOMPARE(rec.shown.size(), 1);
    const print::Sheet& sh = rec.shown.first().activeSheet();
    QTEST(sh.rowBreaks(), "breaks");
    for (int k = 0; k < slips; ++k) {
        const int top = 18 * k;
        QCOMPARE(sh.text(top + 1, 1), QString("ACME WORKS"));
        QCOMPARE(sh.text(top + 2, 1), QString("Plot 4, MIDC"));
        QCOMPARE(sh.text(top + 3, 5), QString("JUNE"));
        QCOMPARE(sh.value(top + 3, 7).toInt(), 2026);
        QCOMPARE(sh.text(top + 4, 2), QString("Emp %1").arg(11 + k));  // ascending from the top
        QCOMPARE(sh.text(top + 4, 6), QString("05/03/2020"));
        QCOMPARE(sh.text(top + 6, 1), QString("Basic"));
        QCOMPARE(sh.value(top + 7, 1).toDouble(), 5800.0);
        // D.A is off: its cell stays empty until Modify places the heads again.
        QCOMPARE(sh.text(top + 6, 2), QString());
        QCOMPARE(sh.text(top + 6, 3), QString("H.R.A"));
        // Overtime and the loan stand at E8 and F12; the totals follow the heads before them.
        QCOMPARE(sh.text(top + 8, 5), QString("O.T."));
        QCOMPARE(sh.text(top + 12, 6), QString("Loan"));
        QCOMPARE(sh.value(top + 13, 6).toDouble(), 200.0);
        QCOMPARE(sh.text(top + 8, 4), QString("Gross"));
        QCOMPARE(sh.value(top + 9, 4).toDouble(), 5900.0);
        QCOMPARE(sh.text(top + 12, 5), QString("Total Ded."));
        QCOMPARE(sh.value(top + 13, 5).toDouble(), 1196.0);
        QCOMPARE(sh.text(top + 14, 1), QString("Loan Balance"));
        QCOMPARE(sh.value(top + 15, 1).toDouble(), 800.0);  // after the month's recovery
        QCOMPARE(sh.value(top + 16, 4).toDouble(), 4704.0);
    }
    bool daSeen = false;
    sh.forEachCell([&](int r, int c, const print::Cell&) { daSeen = daSeen || sh.text(r, c) == "D.A"; });
    QVERIFY(!daSeen);
    if (slips == 4) {
        print::PageRenderer pages(rec.shown.first());
        QCOMPARE(pages.pageCount(), 2);
        test::savePrintPdf(pages, "payslips.pdf");
        test::savePrintPage(pages, 0, 60, "payslips-page1.png");
    }
}

void TstSalaryPrints::form22Part1()
{
    Fixture f;
    addMonth(f, 3);
    Screen s(f);
    PreviewRecorder rec;
    QVERIFY(s.w.cmdForm22P1_Click());
    const print::Sheet& sh = rec.shown.first().activeSheet();
    QCOMPARE(sh.value("C5").toInt(), 2026);
    QCOMPARE(sh.text("C7"), QString("June"));
    QCOMPARE(sh.textBoxText("PrintHead"), QString("Acme Works\nPune"));
    QCOMPARE(sh.value("A11").toInt(), 1);
    QCOMPARE(sh.text("B11"), QString("Emp 11"));
    QCOMPARE(sh.value("E11").toInt(), 11);
    QCOMPARE(sh.text("F11"), QString("05/03/2020"));
    QCOMPARE(sh.text("H11"), QString("P"));
    QCOMPARE(sh.text("N11"), QString("L"));
    QCOMPARE(sh.text(11, 8 + 29), QString("H"));  // day 30
    QCOMPARE(sh.text(11, 8 + 30), QString());     // no day 31
    QCOMPARE(sh.value("AM11").toDouble(), 30.0);
    QCOMPARE(sh.value("AM12").toDouble(), 29.5);
    // Employee 12 has no attendance: his row has no codes, and 13 keeps his own row.
    QCOMPARE(sh.text("B12"), QString("Emp 12"));
    QCOMPARE(sh.text("H12"), QString());
    QCOMPARE(sh.text("B13"), QString("Emp 13"));
    QCOMPARE(sh.value("E13").toInt(), 13);
    QCOMPARE(sh.cell(13, 40)->format.right, print::BorderStyle::Thin);
    QCOMPARE(sh.cell(11, 1)->format.top, print::BorderStyle::Thin);
}

void TstSalaryPrints::form22Part2()
{
    Fixture f;
    addMonth(f, 2);
    Screen s(f);
    PreviewRecorder rec;
    QVERIFY(s.w.cmdForm22P2_Click());
    const print::Sheet& sh = rec.shown.first().activeSheet();
    QCOMPARE(sh.value("D2").toInt(), 2026);
    QCOMPARE(sh.text("D4"), QString("JUNE"));
    QCOMPARE(sh.value("A9").toInt(), 2);
    QCOMPARE(sh.value("B9").toInt(), 12);
    QCOMPARE(sh.text("C9"), QString("Emp 12"));
    QCOMPARE(sh.text("D9"), QString("Father"));
    QCOMPARE(sh.text("E9"), QString("PF1"));
    QCOMPARE(sh.text("F9"), QString("ESI1"));
    const QList<std::pair<const char*, double>> numbers{{"G9", 30},   {"H9", 28},   {"I9", 5800}, {"J9", 100},
                                                         {"P9", 4},    {"T9", 5900}, {"V9", 696},  {"AA9", 500},
                                                         {"AB9", 800}, {"AF9", 1196}, {"AG9", 4704}, {"AH9", 4700}};
    for (const auto& [cell, v] : numbers)
        QCOMPARE(sh.value(cell).toDouble(), v);
    QCOMPARE(sh.text(13, 20), QString("Signature of the Occupier / Principal Employer / Authorised Signatory"));
    QCOMPARE(sh.cell(9, 35)->format.bottom, print::BorderStyle::Thin);
    QCOMPARE(sh.cell(6, 1)->format.top, print::BorderStyle::Thin);
}

void TstSalaryPrints::refusals()
{
    Fixture f;
    addMonth(f, 0);
    test::addHrStaff(f);
    Screen s(f);
    PreviewRecorder rec;
    QVERIFY(!s.w.cmdPrintAll_Click());
    QCOMPARE(f.messages.lastText(), QString("No Data Print"));
    QVERIFY(!s.w.cmdForm22P1_Click());
    QCOMPARE(f.messages.lastText(), QString("No Data to Print"));
    // A month shown but not saved: Yes saves (here refused by its checks) and prints nothing.
    s.w.lstStaff->setCurrentRow(0);
    settle();
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(!s.w.cmdForm22P2_Click());
    QCOMPARE(f.messages.shown().first().text, QString("Do you want to save changes?"));
    QVERIFY(rec.shown.isEmpty());
    // A head naming a field the salary lacks ends the print.
    addMonth(f, 1);
    f.exec("UPDATE SalaryPrint SET FieldName = 'Nothing' WHERE Id = 9");
    s.w.lstStaff->setCurrentRow(-1);
    f.messages.clear();
    QVERIFY(!s.w.cmdPrintAll_Click());
    QCOMPARE(f.messages.lastText(), QString("Printer Error !!!"));
}

QTEST_MAIN(TstSalaryPrints)
#include "tst_salaryprints.moc"
