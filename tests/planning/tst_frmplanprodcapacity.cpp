// The production capacity screen driven as a user drives it: a sheet typed with its
// formulas, the keys, the row checks, save and load cell for cell, delete, the
// print and the main window.
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "itemsfixture.h"
#include "planscreens.h"
#include "planning/screens/frmplanprodcapacity.h"
#include "printcheck.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <algorithm>

using namespace velto;
using velto::test::Fixture;

namespace {

void settle() { QCoreApplication::processEvents(); }

void masters(Fixture& f, int rights = 12) { test::planMasters(f, "mnuPlanProdCapa", rights); }

struct Screen : test::PlanScreen<frmPlanProdCapacity> {
    explicit Screen(Fixture&) : PlanScreen(1200, 600) { w.msflex->setItemEditMethod(0); }
};

QLineEdit* box(frmPlanProdCapacity& w) { return w.msflex->editor(); }

// "Right", "Enter", "Up", "Down", "Left", or "t:text" typed (replacing the box's text
// when it is fully selected).
void keys(frmPlanProdCapacity& w, const QString& list)
{
    static const QHash<QString, Qt::Key> names{{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up}, {"Left", Qt::Key_Left},
                                               {"Right", Qt::Key_Right}, {"Enter", Qt::Key_Return}, {"Back", Qt::Key_Backspace}};
    for (const QString& k : list.split(',')) {
        if (k.startsWith("t:"))
            QTest::keyClicks(box(w), k.mid(2));
        else if (k == "End")
            box(w)->end(false);
        else
            QTest::keyClick(box(w), names.value(k));
        settle();
    }
}

QString row(frmPlanProdCapacity& w, int r)
{
    QStringList cells;
    for (int c = 0; c < 11; ++c)
        cells << w.msflex->TextMatrix(r, c);
    return cells.join('|');
}

QString at(frmPlanProdCapacity& w) { return QStringLiteral("%1,%2").arg(w.msflex->Row()).arg(w.msflex->Col()); }

// The worked example: 1000 pieces over ten days, turning at 30 a day (then two
// machines of 33), and drilling at 40 on a continuation row.
void typeExample(frmPlanProdCapacity& w)
{
    w.msflex->clickCell(0, 0);
    settle();
    keys(w, "t:01/04/2009,Right,t:10/04/2009,End,Right");
    QCOMPARE(at(w), QString("2,3"));  // over C, which the dates fill
    keys(w, "t:c-sh,Enter,t:1000,End,Right,t:tu,Enter,t:30");
    QCOMPARE(row(w, 2), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|1000|100|Turning|30|3|100|3"));
    keys(w, "End,Right");  // the key that brings the box into I computes H from I
    QCOMPARE(row(w, 2), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|1000|100|Turning|33|3|10|0"));
    keys(w, "Enter");      // Enter in I starts a continuation row
    QCOMPARE(at(w), QString("3,0"));
    keys(w, "Right,Right,Right,Right,Right");
    QCOMPARE(at(w), QString("3,6"));
    keys(w, "t:dri,Enter,t:40");
    QCOMPARE(row(w, 3), QString("||||||Drilling|40|2|200|5"));
}

} // namespace

class TstFrmPlanProdCapacity : public QObject {
    Q_OBJECT
private slots:
    void sheetTypedSavedAndRead();
    void upRemovesOnlyAnEmptyLastRow();
    void rowChecksMoveTheBox();
    void escClosesTheItemList();
    void machinesGivingNoPieces();
    void failedModifyToldOnce();
    void separatorsNeverStored();
    void saveChecks();
    void deleteTheLastSheet();
    void viewOnlyCannotSave();
    void printKeepsDatesAsText();
    void screenshotInMainWindow();
};

void TstFrmPlanProdCapacity::sheetTypedSavedAndRead()
{
    Fixture f;
    masters(f);
    Screen s(f);
    QVERIFY(s.ok);
    QCOMPARE(f.messages.lastText(), QStringLiteral("No Records to Display"));
    QCOMPARE(s.w.txtPlanId->text(), QStringLiteral("1"));
    QCOMPARE(s.w.msflex->TextMatrix(1, 8), QStringLiteral("(I)=(F)/(H)"));
    typeExample(s.w);
    // A key in B afterwards writes F in its four-place form.
    s.w.PlaceCapacityEditor(2, 1);
    keys(s.w, "End,Back,t:9");
    QCOMPARE(row(s.w, 2), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|1000|100.0000|Turning|33|3|10|0"));
    s.w.msflex->hideEditor();

    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Records Stored Successfully"));
    QCOMPARE(f.rows("SELECT PlanId, FlexRows FROM PlanProdCapa"), QStringList{"1|4"});
    const QString stored = f.scalar("SELECT Details FROM PlanProdCapa").toString();
    QCOMPARE(stored.split('\r').size(), 2);
    QCOMPARE(s.w.shownId(), 1);
    const QString row2 = row(s.w, 2), row3 = row(s.w, 3);
    QVERIFY(row2.contains("100.0000"));

    // Read back by another screen: the same cells.
    Screen t(f);
    QCOMPARE(t.w.msflex->Rows(), 4);
    QCOMPARE(row(t.w, 2), row2);
    QCOMPARE(row(t.w, 3), row3);
    QVERIFY(!t.w.cmdSave->isEnabled() && t.w.cmdModify->isEnabled());
    // Modify stores the same sheet again under its id.
    f.messages.answer(MsgAnswer::Yes);
    t.w.cmdModify_Click();
    QCOMPARE(f.rows("SELECT PlanId, FlexRows FROM PlanProdCapa"), QStringList{"1|4"});
    QCOMPARE(f.scalar("SELECT Details FROM PlanProdCapa").toString(), stored);
}

void TstFrmPlanProdCapacity::upRemovesOnlyAnEmptyLastRow()
{
    Fixture f;
    masters(f);
    Screen s(f);
    typeExample(s.w);
    keys(s.w, "End,Right,Enter");  // H 40: Enter in I adds row 4
    QCOMPARE(s.w.msflex->Rows(), 5);
    QCOMPARE(at(s.w), QString("4,0"));
    keys(s.w, "Up");
    QCOMPARE(s.w.msflex->Rows(), 4);
    QCOMPARE(at(s.w), QString("3,0"));
    // Down never adds after a row that is not filled (row 3 has no dates)
    keys(s.w, "Down");
    QCOMPARE(s.w.msflex->Rows(), 4);
    QCOMPARE(at(s.w), QString("3,0"));
    // an empty row in the middle: Up only moves
    s.w.msflex->insertRow(3, QStringList());
    s.w.PlaceCapacityEditor(3, 0);
    keys(s.w, "Up");
    QCOMPARE(s.w.msflex->Rows(), 5);
    QCOMPARE(at(s.w), QString("2,0"));
    // Enter in I without pieces a day
    s.w.PlaceCapacityEditor(4, 8);
    s.w.msflex->setTextMatrix(4, 7, "");
    f.messages.clear();
    keys(s.w, "Enter");
    QVERIFY(f.messages.contains("Enter the Valid Qty for the process"));
    QCOMPARE(at(s.w), QString("4,7"));
}

// Esc on the list a click on an item opened closes it, the cell as it was; the next key
// typed opens it again.
void TstFrmPlanProdCapacity::escClosesTheItemList()
{
    Fixture f;
    masters(f);
    Screen s(f);
    QVERIFY(s.ok);
    typeExample(s.w);
    for (const int col : {3}) {
        const QString was = s.w.msflex->TextMatrix(2, col);
        QTest::mouseClick(s.w.msflex->table()->viewport(), Qt::LeftButton, {}, s.w.msflex->cellRect(2, col).center());
        settle();
        QCOMPARE(at(s.w), QStringLiteral("2,%1").arg(col));
        QVERIFY(s.w.msflex->isPickListShown());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!s.w.msflex->isPickListShown());
        QCOMPARE(at(s.w), QStringLiteral("2,%1").arg(col));
        QCOMPARE(s.w.msflex->TextMatrix(2, col), was);
        QCOMPARE(box(s.w)->text(), was);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QVERIFY(s.w.msflex->isPickListShown());
    }
}

void TstFrmPlanProdCapacity::rowChecksMoveTheBox()
{
    Fixture f;
    masters(f);
    Screen s(f);
    s.w.msflex->clickCell(0, 0);
    settle();
    keys(s.w, "t:10/04/2009,Right,t:01/04/2009");
    QCOMPARE(s.w.msflex->TextMatrix(2, 2), QString());  // end before start: no days
    f.messages.clear();
    keys(s.w, "End,Right");
    QCOMPARE(f.messages.lastText(), QString("FromDate or ToDate is not a valid Date"));
    QCOMPARE(at(s.w), QString("2,0"));
    keys(s.w, "t:01/04/2009");
    s.w.PlaceCapacityEditor(2, 3);
    keys(s.w, "t:NOPE");
    f.messages.clear();
    keys(s.w, "End,Right");
    QCOMPARE(f.messages.lastText(), QString("Item Does not exist"));
    QCOMPARE(at(s.w), QString("2,3"));
}

// Four pieces over ten days on one machine: H comes out 0, so the whole scheduled
// quantity is left over in J, and K keeps what it held.
void TstFrmPlanProdCapacity::machinesGivingNoPieces()
{
    Fixture f;
    masters(f);
    Screen s(f);
    s.w.msflex->clickCell(0, 0);
    settle();
    keys(s.w, "t:01/04/2009,Right,t:10/04/2009,End,Right");
    keys(s.w, "t:c-sh,Enter,t:4,End,Right,t:tu,Enter,t:30");
    QCOMPARE(row(s.w, 2), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|4|0.4|Turning|30|0|4|0"));
    keys(s.w, "End,Right");  // I reads 0: H, J and K blanked
    QCOMPARE(row(s.w, 2), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|4|0.4|Turning||0||"));
    box(s.w)->selectAll();
    keys(s.w, "t:1");
    QCOMPARE(row(s.w, 2), QString("01/04/2009|10/04/2009|10|C-SHAFT-01|4|0.4|Turning|0|1|4|"));
}

// A Modify the database refuses is told once, by the database's own message, and
// stores nothing.
void TstFrmPlanProdCapacity::failedModifyToldOnce()
{
    Fixture f;
    masters(f);
    Screen s(f);
    typeExample(s.w);
    s.w.msflex->hideEditor();
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    const QStringList before = f.rows("SELECT * FROM PlanProdCapa");
    f.exec("CREATE TRIGGER no_change BEFORE UPDATE ON PlanProdCapa BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdModify_Click();
    const QList<Message>& shown = f.messages.shown();
    QCOMPARE(std::count_if(shown.begin(), shown.end(), [](const Message& m) { return m.text.contains("disk full"); }), 1);
    QVERIFY(!f.messages.contains("Records Stored Successfully"));
    QCOMPARE(f.rows("SELECT * FROM PlanProdCapa"), before);
    QVERIFY(f.count("errlog") > 0);
}

void TstFrmPlanProdCapacity::separatorsNeverStored()
{
    Fixture f;
    masters(f);
    Screen s(f);
    typeExample(s.w);
    s.w.PlaceCapacityEditor(2, 3);
    box(s.w)->setText("C-SHAFT-01");
    box(s.w)->insert("\tX\r\nY");  // pasted
    QCOMPARE(s.w.msflex->TextMatrix(2, 3), QString("C-SHAFT-01XY"));
    s.w.msflex->hideEditor();
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    Screen t(f);
    QCOMPARE(t.w.msflex->Rows(), 4);
    QCOMPARE(t.w.msflex->TextMatrix(2, 3), QString("C-SHAFT-01XY"));
    QCOMPARE(t.w.msflex->TextMatrix(2, 4), QString("1000"));
    QVERIFY(t.w.cmdModify->isEnabled());

    // A stored sheet whose rows do not match its row count is not read.
    f.exec("UPDATE PlanProdCapa SET FlexRows = 5");
    f.messages.clear();
    Screen u(f);
    QVERIFY(f.messages.contains("cannot be read"));
    QVERIFY(!u.w.cmdModify->isEnabled() && !u.w.cmdDelete->isEnabled() && !u.w.cmdSave->isEnabled());
    QVERIFY(f.count("errlog") > 0);
}

void TstFrmPlanProdCapacity::saveChecks()
{
    Fixture f;
    masters(f);
    Screen s(f);
    f.messages.clear();
    s.w.cmdSave_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("Production Capacity not Planned"));
    typeExample(s.w);
    s.w.msflex->addRow({"", "", "0", "", "", "0.0000"});  // blank and zero cells only
    s.w.msflex->addRow({"", "", "", "", "", "", "Turning"});
    s.w.cmdSave_Click();
    QCOMPARE(f.messages.shown().size(), 2);  // no question
    QCOMPARE(f.messages.lastText(), QStringLiteral("Invalid Row Found @ Row 4"));
    QCOMPARE(f.count("PlanProdCapa"), 0);
}

void TstFrmPlanProdCapacity::deleteTheLastSheet()
{
    Fixture f;
    masters(f);
    Screen s(f);
    typeExample(s.w);
    s.w.msflex->hideEditor();
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdSave_Click();
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    s.w.cmdDelete_Click();
    QCOMPARE(f.messages.shown().size(), 3);
    QCOMPARE(f.messages.shown()[1].text, QStringLiteral("Records Deleted Successfully"));
    QCOMPARE(f.messages.shown()[2].text, QStringLiteral("No Records to Display"));
    QCOMPARE(f.count("PlanProdCapa"), 0);
    // a new sheet, not the deleted one
    QCOMPARE(s.w.msflex->Rows(), 2);
    QVERIFY(s.w.cmdSave->isEnabled() && !s.w.cmdModify->isEnabled());
    QCOMPARE(s.w.txtPlanId->text(), QStringLiteral("1"));
}

void TstFrmPlanProdCapacity::viewOnlyCannotSave()
{
    Fixture f;
    masters(f, 1);
    Screen s(f);
    QVERIFY(!s.w.cmdSave->isEnabled());
    typeExample(s.w);
    s.w.msflex->hideEditor();
    f.messages.clear();
    s.w.cmdSave_Click();
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(f.count("PlanProdCapa"), 0);
}

void TstFrmPlanProdCapacity::printKeepsDatesAsText()
{
    Fixture f;
    masters(f);
    f.exec("INSERT INTO Misc (PrintShortAddr) VALUES (?)", {QStringLiteral("Sri Tools Pvt Ltd\r\nBangalore")});
    Screen s(f);
    f.messages.answer(MsgAnswer::No);
    s.w.cmdPrint_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("No data to Print..."));
    typeExample(s.w);
    PreviewRecorder rec;
    f.messages.answer(MsgAnswer::No);  // print unsaved
    s.w.cmdPrint_Click();
    QCOMPARE(rec.shown.size(), 1);
    const print::Sheet& sh = *rec.shown[0].sheet(0);
    QCOMPARE(sh.text("A1"), QStringLiteral("Start Date"));
    QCOMPARE(sh.text("I2"), QStringLiteral("(I)=(F)/(H)"));
    QCOMPARE(sh.cell(3, 1)->kind, print::ValueKind::Text);
    QCOMPARE(sh.text("A3"), QStringLiteral("01/04/2009"));
    QCOMPARE(sh.text("B3"), QStringLiteral("10/04/2009"));
    QCOMPARE(sh.value("E3").toDouble(), 1000.0);
    QCOMPARE(sh.text("G4"), QStringLiteral("Drilling"));
    QCOMPARE(s.w.msflex->TextMatrix(2, 0), QStringLiteral("01/04/2009"));  // no apostrophe left behind
    test::savePrintPdf(rec.shown[0], "production-capacity.pdf");
}

void TstFrmPlanProdCapacity::screenshotInMainWindow()
{
    Fixture f;
    masters(f);
    QVERIFY(test::screenshotInMainWindow(f, "mnuPlanProdCapa", "frmplanprodcapacity.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmPlanProdCapacity*>(screen);
        QVERIFY(w);
        w->msflex->setItemEditMethod(0);
        typeExample(*w);
    }));
}

QTEST_MAIN(TstFrmPlanProdCapacity)
#include "tst_frmplanprodcapacity.moc"
