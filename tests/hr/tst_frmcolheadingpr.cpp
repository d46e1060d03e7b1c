// The salary heads: where the printed heads are placed on the slip block (the
// eighth earning head, a head switched off and back, general heads kept, the
// fifteenth head), and the screen's switch, blank-name refusal, rights and Modify.
#include "catalog/catalog.h"
#include "core/admin/yearsetup.h"
#include "core/ui/flexgrid.h"
#include "hr/salaryheads.h"
#include "hr/screens/frmcolheadingpr.h"
#include "hrdata.h"

#include <QLineEdit>
#include <QPushButton>

using namespace velto;
using namespace velto::hr;
using velto::test::Fixture;
using C = frmColHeadingPR::Column;

namespace {
void settle() { QCoreApplication::processEvents(); }

QList<SalaryHead> earningHeads(int count, const QList<int>& off = {})
{
    QList<SalaryHead> heads;
    for (int i = 0; i < count; ++i)
        heads.append({100 + i, EarningHead, "H", "H", !off.contains(i), 3, 3, "Basic"});
    return heads;
}

QString cell(const SalaryHead& h) { return QStringLiteral("%1,%2").arg(h.strRow).arg(h.strCol); }
} // namespace

class TstFrmColHeadingPR : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void seededHeads();
    void upgradeMovesEarlierHeads();
    void screen();
    void viewOnly();
    void screenshot();
};

void TstFrmColHeadingPR::placement_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("off");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("cell");
    QTest::newRow("first") << 10 << QList<int>{} << 0 << "6,1";
    QTest::newRow("seventh") << 10 << QList<int>{} << 6 << "6,7";
    QTest::newRow("eighth at A8") << 10 << QList<int>{} << 7 << "8,1";
    QTest::newRow("switched off: 0/0") << 10 << QList<int>{2} << 2 << "0,0";
    QTest::newRow("the one after it moves up") << 10 << QList<int>{2} << 3 << "6,3";
    QTest::newRow("fifteenth in column A") << 16 << QList<int>{} << 14 << "8,1";
}

void TstFrmColHeadingPR::placement()
{
    QFETCH(int, index);
    QList<SalaryHead> heads = earningHeads(HR_FETCH(int, count), HR_FETCH(QList<int>, off));
    placeSalaryHeads(heads, EarningHead);
    QTEST(cell(heads.at(index)), "cell");
    // General heads keep their cells, printed or not.
    QList<SalaryHead> general{{1, GeneralHead, "N", "N", false, 4, 2, "StaffName"}, {2, GeneralHead, "D", "D", true, 4, 6, "DOJ"}};
    placeSalaryHeads(general, GeneralHead);
    QCOMPARE(cell(general[0]) + ";" + cell(general[1]), QString("4,2;4,6"));
}

void TstFrmColHeadingPR::seededHeads()
{
    Fixture f;
    // Overtime (12) and the loan (25) keep their cells wherever they stand; every
    // field can be read.
    QCOMPARE(f.rows("SELECT Id, FieldName, StrRow, StrCol FROM SalaryPrint WHERE Id IN (12, 25) ORDER BY Id"),
             (QStringList{"12|EarnedOT|8|5", "25|LoanAmtDed|12|6"}));
    QCOMPARE(f.rows("SELECT StrRow, StrCol FROM SalaryPrint WHERE Id = 19"), QStringList{"8|4"});  // the eleventh, j = 10
    QSqlDatabase db = f.open();
    for (const QString& field : f.rows("SELECT FieldName FROM SalaryPrint"))
        QVERIFY2(isPrintableField(db, field), qPrintable(field));
    QVERIFY(!isPrintableField(db, "NetPay; DROP TABLE staff"));
}

// A year database pre-filled by an earlier program kept the two totals under ids 12
// and 25. The upgrade gives every head its id, with the printed name and switch the
// user gave it, and places the cells again; heads it does not know stay as stored.
void TstFrmColHeadingPR::upgradeMovesEarlierHeads()
{
    struct Head {
        int id;
        const char *screen, *print, *field;
    };
    const Head earlier[] = {{12, "TOTAL EARNINGS", "Gross", "TotalEarnings"}, {17, "Over Time", "O.T.", "EarnedOT"},
                            {18, "Miscellenary Earnings", "Misc.", "MiscEarning"}, {19, "Others", "Others", "otherAllow"},
                            {25, "TOTAL DEDUCTIONS", "Total Ded.", "TotalDed"}, {31, "Loan", "Loan", "LoanAmtDed"}};
    // The user's edits: the gross printed as "Gross Pay", the loan switched off.
    auto edit = [](Fixture& f) {
        f.exec("UPDATE SalaryPrint SET PrintName = 'Gross Pay' WHERE FieldName = 'TotalEarnings'");
        f.exec("UPDATE SalaryPrint SET IsPrint = 0 WHERE FieldName = 'LoanAmtDed'");
    };
    // What the same edits give on the heads as they are now, stored through the screen's save.
    QStringList expected;
    {
        Fixture now;
        edit(now);
        QSqlDatabase db = now.open();
        QList<SalaryHead> groups[4];
        for (int type = GeneralHead; type <= DeductionHead; ++type)
            QVERIFY(readSalaryHeads(db, type, &groups[type], nullptr));
        QVERIFY(saveSalaryHeads(db, groups[GeneralHead], groups[EarningHead], groups[DeductionHead]).isEmpty());
        expected = now.rows("SELECT * FROM SalaryPrint ORDER BY Id");
        QCOMPARE(now.rows("SELECT StrRow, StrCol FROM SalaryPrint WHERE Id = 26"), QStringList{"10|6"});
    }
    QStringList report;
    QString error;
    {
        Fixture f;
        for (const Head& h : earlier)
            f.exec("UPDATE SalaryPrint SET ScrColName = ?, PrintName = ?, FieldName = ? WHERE Id = ?",
                   {h.screen, h.print, h.field, h.id});
        edit(f);
        const QStringList before = f.rows("SELECT * FROM SalaryPrint ORDER BY Id");
        QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
        QCOMPARE(f.rows("SELECT * FROM SalaryPrint ORDER BY Id"), expected);
        // The rows whose values changed are told, and "up to date" once nothing is
        // left to move. Here the loan switched off moves the deduction cells after
        // it as well as the six heads.
        QCOMPARE(before.size(), expected.size());
        int changed = 0;
        for (int i = 0; i < before.size(); ++i)
            changed += before[i] != expected[i];
        QVERIFY(changed > 6 && changed < expected.size());
        QVERIFY2(report.contains("2026-27: " + QString::number(changed) + " rows of SalaryPrint brought up to this program's")
                     && !report.join('\n').contains("up to date"),
                 qPrintable(report.join('\n')));
        report.clear();
        QVERIFY(YearSetup::upgrade(allSchemaModules(), &report, &error));
        QCOMPARE(f.rows("SELECT * FROM SalaryPrint ORDER BY Id"), expected);
        QCOMPARE(report, QStringList{"2026-27: up to date"});
    }

    // A head whose field was changed by hand: nothing is moved, and the upgrade says so.
    Fixture g;
    for (const Head& h : earlier)
        g.exec("UPDATE SalaryPrint SET ScrColName = ?, PrintName = ?, FieldName = ? WHERE Id = ?",
               {h.screen, h.print, h.field, h.id});
    g.exec("UPDATE SalaryPrint SET FieldName = 'TDS' WHERE Id = 24");
    const QStringList stored = g.rows("SELECT * FROM SalaryPrint ORDER BY Id");
    report.clear();
    QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
    QCOMPARE(g.rows("SELECT * FROM SalaryPrint ORDER BY Id"), stored);
    QVERIFY2(report.join('\n').contains("SalaryPrint"), qPrintable(report.join('\n')));
}

void TstFrmColHeadingPR::screen()
{
    Fixture f;
    frmColHeadingPR w;
    w.show();
    QVERIFY(w.load());
    settle();
    QCOMPARE(w.msflexEAR->dataRowCount(), 11);
    QCOMPARE(w.msflexGEN->TextMatrix(1, C::ColScreen), QString("Employee Name"));
    QVERIFY(w.cmdModify->isEnabled());
    // Switch off Basic (row 1) and the general Loan Balance (row 6).
    w.msflexEAR->clickCell(1, C::ColPrint);
    QVERIFY(!w.isPrinted(w.msflexEAR, 1));
    w.msflexGEN->clickCell(6, C::ColPrint);
    // A blank printed name is refused, the box put on it.
    w.msflexDED->clickCell(3, C::ColScreen);
    settle();
    QCOMPARE(w.msflexDED->Row(), 3);
    QCOMPARE(w.msflexDED->Col(), int(C::ColPrinted));
    w.msflexDED->editor()->selectAll();
    QTest::keyClicks(w.msflexDED->editor(), "  ");
    QVERIFY(!w.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Please enter the Print name for 'P.T' in Deduction Heads"));
    QCOMPARE(f.count("SalaryPrint", "IsPrint = 0"), 0);
    QCOMPARE(w.msflexDED->Row(), 3);
    w.msflexDED->editor()->selectAll();
    QTest::keyClicks(w.msflexDED->editor(), "Prof. Tax");
    // Down moves on from a filled name.
    QTest::keyClick(w.msflexDED->editor(), Qt::Key_Down);
    QCOMPARE(w.msflexDED->Row(), 4);
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Records Stored Successfully"));
    QCOMPARE(f.rows("SELECT Id, IsPrint, StrRow, StrCol FROM SalaryPrint WHERE Id IN (6, 9, 10, 12) ORDER BY Id"),
             (QStringList{"6|0|14|1", "9|0|0|0", "10|1|6|1", "12|1|8|5"}));
    QCOMPARE(f.rows("SELECT PrintName FROM SalaryPrint WHERE Id = 22"), QStringList{"Prof. Tax"});
    // Back on: Basic takes the first cell again.
    w.msflexEAR->clickCell(1, C::ColPrint);
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(f.rows("SELECT Id, StrRow, StrCol FROM SalaryPrint WHERE Id IN (9, 10) ORDER BY Id"),
             (QStringList{"9|6|1", "10|6|2"}));
}

void TstFrmColHeadingPR::viewOnly()
{
    Fixture f;
    f.exec("UPDATE UserRights SET mnuSalHead = 1 WHERE UserId = 1");
    frmColHeadingPR w;
    w.show();
    QVERIFY(w.load());
    QVERIFY(!w.cmdModify->isEnabled());
    QVERIFY(!w.cmdModify_Click());
    w.msflexEAR->openCell(1, C::ColPrinted);
    QTest::keyClick(w.msflexEAR->editor(), Qt::Key_Down);
    QCOMPARE(w.msflexEAR->Row(), 2);
}

void TstFrmColHeadingPR::screenshot()
{
    Fixture f;
    QVERIFY(test::screenshotInMainWindow(f, "mnuSalHead", "frmColHeadingPR.png"));
}

QTEST_MAIN(TstFrmColHeadingPR)
#include "tst_frmcolheadingpr.moc"
