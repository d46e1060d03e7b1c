// The production settings dialog and the heads' daily efficiency dialog driven as
// a user drives them: the stoppage types typed and stored, the caption rules, a
// head's subordinates stored and a cycle refused; the heads' figures shown,
// calculated, stored and their block sum.
#include "core/platform/appstate.h"
#include "core/platform/platform.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "production/screens/frmmiscprodnmaster.h"
#include "production/screens/frmprodnmore.h"
#include "testsupport.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

const QDate Day(2026, 6, 12);

void typeCell(FlexGrid* g, int row, int col, const QString& text)
{
    g->openCell(row, col);
    g->editor()->selectAll();
    QTest::keyClicks(g->editor(), text);
}

// H (1) leads L (2) and O1 (3); L leads O2 (4) and O3 (5). O1 ran twice (100 and
// 80), O2 once (80), O3 not at all. X (6) was never logged and leads nobody.
void staffAndRuns(Fixture& f)
{
    f.exec("INSERT INTO staff (StaffId, StaffName, StatusC) VALUES (1, 'H', 1), (2, 'L', 1), (3, 'O1', 1), (4, 'O2', 1), "
           "(5, 'O3', 1), (6, 'X', 1)");
    f.exec("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (1, 1, 2), (2, 1, 3), (1, 2, 4), (2, 2, 5)");
    f.exec("INSERT INTO DailyProd (SlNo, ProdDateT, Staff, workEff, BonusEff) VALUES "
           "(1, '2026-06-12 00:00:00', 3, 87.5, 12.5), (2, '2026-06-12 00:00:00', 3, 70, 10), "
           "(3, '2026-06-12 00:00:00', 4, 80, 0)");
}

QStringList column(FlexGrid* g, int col)
{
    QStringList out;
    for (int r = g->firstDataRow(); r <= g->lastRow(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

} // namespace

class TstFrmProdnSettings : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Clock::reset(); }
    void stoppageTypesStored();
    void staffGroupStored();
    void heads();
};

void TstFrmProdnSettings::stoppageTypesStored()
{
    Fixture f;
    frmMiscProdnMaster d;
    QCOMPARE(d.cmdModify->text(), QString("&Save"));
    // No rows yet.
    QVERIFY(!d.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Please Enter the  details by clicking the grid heading..."));
    // A click on the empty grid starts row 1; Enter moves to the percentage, Enter on a
    // filled last row appends row 2.
    d.msflex->clickCell(0, 1);
    QCOMPARE(d.msflex->dataRowCount(), 1);
    QTest::keyClicks(d.msflex->editor(), "Power");
    QTest::keyClick(d.msflex->editor(), Qt::Key_Return);
    QTest::keyClicks(d.msflex->editor(), "100");
    QTest::keyClick(d.msflex->editor(), Qt::Key_Return);
    QCOMPARE(d.msflex->dataRowCount(), 2);
    QCOMPARE(d.msflex->TextMatrix(2, 0), QString("2"));
    // An empty name is refused with its serial; a text percentage stores 0, above 100 stays.
    QVERIFY(!d.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Enter a Valid  Production DownTime Type  for the SlNo.2"));
    typeCell(d.msflex, 2, 1, "Tool");
    typeCell(d.msflex, 2, 2, "abc");
    d.msflex->addRow({"3", "Power", "150"});
    QVERIFY(!d.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Duplication of  Production DownTime Type Not Allowed !!!"));
    d.msflex->setTextMatrix(3, 1, "Setting");
    f.messages.answer(MsgAnswer::No);
    QVERIFY(!d.cmdModify_Click());
    QCOMPARE(f.count("ProdEffConstraints"), 0);
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(d.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Record Stored ."));
    QCOMPARE(d.cmdModify->text(), QString("&Save"));
    QCOMPARE(f.rows("SELECT slno, ProdStopType, EfficiencyPerc FROM ProdEffConstraints ORDER BY slno"),
             (QStringList{"1|Power|100", "2|Tool|0", "3|Setting|150"}));
    frmMiscProdnMaster again;
    QCOMPARE(again.cmdModify->text(), QString("&Modify"));
    QCOMPARE(column(again.msflex, 1), (QStringList{"Power", "Tool", "Setting"}));

    // A list that could not be read is never offered for a save that would replace it.
    f.exec("ALTER TABLE ProdEffConstraints RENAME TO gone");
    f.messages.clear();
    frmMiscProdnMaster broken;
    QVERIFY(!broken.cmdModify->isEnabled());
    QVERIFY(f.messages.lastText().startsWith("The stoppage types could not be read"));
    QVERIFY(!broken.cmdModify_Click());
}

void TstFrmProdnSettings::staffGroupStored()
{
    Fixture f;
    staffAndRuns(f);
    frmMiscProdnMaster d;
    // Employees logged as operators are not offered as heads.
    QStringList heads;
    for (int i = 0; i < d.lstEmp->count(); ++i)
        heads << d.lstEmp->item(i)->text();
    QCOMPARE(heads, (QStringList{"H", "L", "O3", "X"}));
    QCOMPARE(d.lstHelpEmp->count(), 6);
    QVERIFY(!d.cmdSave2_Click());
    QCOMPARE(f.messages.lastText(), QString("You have to select a Supervisor/Head from the List First!!!"));

    // X leads O3 and a typed "o" taken from the name list as O1.
    d.lstEmp->setCurrentRow(3);
    d.LoadStaffGroup();
    QCOMPARE(d.cmdSave2->text(), QString("&Save"));
    d.msfEmp->clickCell(0, 1);
    QTest::keyClicks(d.msfEmp->editor(), "O3");
    QTest::keyClick(d.msfEmp->editor(), Qt::Key_Return);
    QCOMPARE(d.msfEmp->dataRowCount(), 2);
    QTest::keyClicks(d.msfEmp->editor(), "Nobody");
    QVERIFY(!d.cmdSave2_Click());
    QCOMPARE(f.messages.lastText(), QString("Employee Name  Not Exists...for the SlNo.2"));
    typeCell(d.msfEmp, 2, 1, "H");
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(d.cmdSave2_Click());
    QCOMPARE(d.cmdSave2->text(), QString("M&odify"));
    QCOMPARE(f.rows("SELECT slno, StaffIdSubOr FROM StaffGrouping WHERE StaffId = 6 ORDER BY slno"), (QStringList{"1|5", "2|1"}));

    // H may not come under L, who is below him.
    d.lstEmp->setCurrentRow(1);
    d.LoadStaffGroup();
    QCOMPARE(d.cmdSave2->text(), QString("M&odify"));
    QCOMPARE(column(d.msfEmp, 1), (QStringList{"O2", "O3"}));
    d.msfEmp->addRow({"3", "H"});
    QVERIFY(!d.cmdSave2_Click());
    QCOMPARE(f.messages.lastText(), QString("A Supervisor/Head cannot be placed under his own subordinate...for the SlNo.3"));
    QCOMPARE(f.count("StaffGrouping", "StaffId = 2"), 2);
}

void TstFrmProdnSettings::heads()
{
    Fixture f;
    Clock::set(QDateTime(Day.addDays(1), QTime(9, 0)));
    staffAndRuns(f);
    frmProdnMore d(Day);
    // Nothing stored: computed, each head's figure a plain number.
    QCOMPARE(d.cmdSave->text(), QString("&Save"));
    QCOMPARE(column(d.msflex, 1), (QStringList{"H", "L"}));
    QCOMPARE(column(d.msflex, 2), (QStringList{"56.67", "40"}));
    QCOMPARE(d.lblName->text(), QString("Details of Calculation for the Employee: L"));
    QCOMPARE(column(d.msfBG, 1), (QStringList{"O2", "O3"}));
    QCOMPARE(d.msfBG->TextMatrix(0, 2), QString("1-Head  0-Operator"));
    // The block sum of the two figures, dragged over with the mouse.
    d.show();
    QWidget* port = d.msflex->table()->viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, d.msflex->cellRect(1, 2).center());
    QTest::mouseMove(port, d.msflex->cellRect(2, 2).center());
    QTest::mouseRelease(port, Qt::LeftButton, {}, d.msflex->cellRect(2, 2).center());
    QVERIFY2(d.lblTot->text().contains("96.67"), qPrintable(d.lblTot->text()));

    QVERIFY(d.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Data successfully Stored!!!"));
    QCOMPARE(f.rows("SELECT ProdDateT, staffId, EffPerc FROM DailyProdHeadsEff ORDER BY staffId"),
             (QStringList{"2026-06-12 00:00:00|1|56.67", "2026-06-12 00:00:00|2|40"}));
    // Another run meanwhile; Calculate computes afresh and Save replaces the date's rows.
    f.exec("INSERT INTO DailyProd (SlNo, ProdDateT, Staff, workEff, BonusEff) VALUES (4, '2026-06-12 00:00:00', 5, 60, 0)");
    f.exec("INSERT INTO DailyProdHeadsEff (ProdDateT, staffId, EffPerc) VALUES ('2026-06-11 00:00:00', 1, 12)");
    frmProdnMore shown(Day);
    QCOMPARE(shown.cmdSave->text(), QString("&Modify"));
    QCOMPARE(column(shown.msflex, 2), (QStringList{"56.67", "40"}));
    QVERIFY(shown.cmdCalc_Click());
    QCOMPARE(column(shown.msflex, 2), (QStringList{"76.67", "70"}));
    QCOMPARE(shown.cmdSave->text(), QString("&Modify"));
    QVERIFY(shown.cmdSave_Click());
    QCOMPARE(f.rows("SELECT ProdDateT, staffId, EffPerc FROM DailyProdHeadsEff ORDER BY ProdDateT, staffId"),
             (QStringList{"2026-06-11 00:00:00|1|12", "2026-06-12 00:00:00|1|76.67", "2026-06-12 00:00:00|2|70"}));

    // A date without runs: computed as 0, but Calculate and Save refuse.
    frmProdnMore empty(Day.addDays(-3));
    QCOMPARE(column(empty.msflex, 2), (QStringList{"0", "0"}));
    QVERIFY(!empty.cmdCalc_Click());
    QCOMPARE(f.messages.lastText(), QString("Data Not Available in Production Log!!!"));
    QVERIFY(!empty.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString("Data not Available in Production Log!!!"));
    QCOMPARE(f.count("DailyProdHeadsEff", "ProdDateT = '2026-06-09 00:00:00'"), 0);
}

QTEST_MAIN(TstFrmProdnSettings)
#include "tst_frmprodnsettings.moc"
