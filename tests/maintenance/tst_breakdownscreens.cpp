// The breakdown screen and the calibration due list, driven as a user would.
#include "catalog/screens.h"
#include "core/admin/mainwindowhooks.h"
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "maintenance/breakdowns.h"
#include "maintenance/screens/frmbrkdnmaint.h"
#include "maintenance/screens/frmcalibratedue.h"
#include "masters/items/inventorymasters.h"
#include "core/admin/screens/mdikvt.h"
#include "gridfigures.h"
#include "mastersfixture.h"
#include "printcheck.h"
#include "fixtureend.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTest>

using namespace velto;
using namespace velto::maintenance;
using namespace velto::test;

// Each test runs on its own MastersFixture, made in init and ended in cleanup. A test puts rows
// straight into the tables, opens the screen, queues the answers to the questions to come, then
// calls a handler or clicks a button, and compares the messages, the widgets and the stored rows.
// An answer has to be queued before the command that asks for it. The expected dates rest on the
// fixture's day being 15 June 2026, and the tests of focus need the window active first.
class tst_BreakdownScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    // The second id lies above 32767, so a breakdown saved for Press also shows that the machine's
    // id is not held in 16 bits.
    void machines() { f->exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'Lathe'), (40000, 'Press')"); }
    // The default of 12 lets Save, Modify and Delete through; rights() passes lower values. The
    // caller owns the screen, which therefore goes before cleanup ends the fixture.
    std::unique_ptr<frmBrkDnMaint> open(int rightsValue = 12)
    {
        return f->openScreen<frmBrkDnMaint>("mnuBreak", rightsValue);
    }
    // The name has to match one row exactly. QVERIFY leaves just this helper when it fails, which
    // keeps first() off an empty list, but the calling test runs on.
    static void chooseMachine(frmBrkDnMaint& w, const QString& name)
    {
        const auto found = w.lstMach->findItems(name, Qt::MatchExactly);
        QVERIFY(found.size() == 1);
        w.lstMach->setCurrentItem(found.first());
    }
    // Adds item 1 with n pieces due on consecutive days from first. Item 1 is inserted on each
    // call, so a test can call this once.
    void addPieces(int n, const QDate& first)
    {
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode) VALUES (1, 'VC150', 'Vernier caliper', 5)");
        // With first at 14 June, i = 1 gives G-001 due on 14 June and i = 3 gives G-003 due on 16
        // June. The zeros in front keep the order by text the same as the order by number up to
        // 999.
        for (int i = 1; i <= n; ++i)
            f->exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, NextCalibrate) VALUES (?, 1, ?, ?)",
                    {i, QString("G-%1").arg(i, 3, 10, QChar('0')), first.addDays(i - 1).toString("yyyy-MM-dd 00:00:00")});
    }

private slots:
    // Qt Test calls this before each test function and before each of its data rows, so ids start
    // afresh and no row is left from the test before.
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    // A new breakdown saved, shown again from the table, then modified.
    void saveShowModify()
    {
        machines();
        auto w = open();
        // With no breakdowns in the table the screen says so while it opens, then stands ready for
        // a new one with number 1.
        QCOMPARE(f->messages.lastText(), QStringLiteral("No Records to Display!!!"));
        QCOMPARE(w->txtId->text(), QStringLiteral("1"));
        QVERIFY(!w->txtId->isEnabled());
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdNew->isEnabled() && !w->cmdModify->isEnabled());
        // The report's first day is 30 days before the fixture's day: 15 June less 30 days is 16
        // May.
        QCOMPARE(w->dtpFrom->date(), QDate(2026, 5, 16));
        QCOMPARE(w->cmbMach->itemText(0), QStringLiteral("ALL"));

        // The machine is checked before the details, and both refusals come without a question, so
        // no answer is queued yet.
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please select a Machine....."));
        chooseMachine(*w, "Press");
        // Blanks alone count as no details.
        w->txtBrkDnDet->setPlainText("   ");
        QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter the Break Down Details....."));
        // The text ends with the very separator that divides the details from the corrective
        // action in DetCorrect. The stored value has one separator, not two, so a typed one cannot
        // shift where the text is split later. The Windows line end is stored as a plain \n.
        w->txtBrkDnDet->setPlainText(QString("Leak over 5 m\u00b2\r\nMotor hot") + BreakdownTextSeparator);
        w->txtAmt->setText("1250.5");
        w->dtpBrkFrom->setDateTime(QDateTime(QDate(2026, 6, 14), QTime(10, 50)));
        w->dtpBrkTo->setDateTime(QDateTime(QDate(2026, 6, 14), QTime(12, 10)));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        // The question is the last message but one, because the confirmation follows it.
        QCOMPARE(f->messages.shown().at(f->messages.shown().size() - 2).text, QStringLiteral("Are You Sure To Save ?"));
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Updated ."));
        // No corrective action was typed, and a single blank stands for it after the separator.
        // BrkDate is the fixture's day, while the two times are those set on the screen.
        QCOMPARE(f->rows("SELECT id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto FROM BrkDown"),
                 QStringList({"1|2026-06-15 00:00:00|40000|Leak over 5 m\u00b2\nMotor hot" + QString(BreakdownTextSeparator)
                              + " |1250.5|2026-06-14 10:50:00|2026-06-14 12:10:00"}));
        // From 10:50 to 12:10 is 80 minutes, shown as 1 hour and 20 minutes.
        QCOMPARE(w->msflex->TextMatrix(1, 8), QStringLiteral("1 Hrs. 20 Mins"));
        QCOMPARE(w->msflex->TextMatrix(1, 2), QStringLiteral("Press"));

        // No machine is chosen after a save: Modify at once is refused.
        QVERIFY(w->cmdModify->isEnabled() && w->cmdNew->isEnabled() && !w->cmdSave->isEnabled());
        QVERIFY(!w->cmdModify_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please select a Machine....."));

        f->exec("UPDATE BrkDown SET Amt = 99");  // the grid is older than the table
        // The click reads the breakdown from the table again: the grid was filled with 1250.5, yet
        // the box has to show 99. Were it filled from the grid, a Modify would put the old amount
        // back.
        w->msflex->clickCell(1, 3);
        QCOMPARE(w->txtAmt->text(), QStringLiteral("99"));
        // The stored text is split at the separator, so the details box gets the part before it,
        // without the separator.
        QCOMPARE(w->txtBrkDnDet->toPlainText(), QString("Leak over 5 m\u00b2\nMotor hot"));
        QCOMPARE(w->lstMach->currentItem()->text(), QStringLiteral("Press"));
        w->txtCorAct->setPlainText("Sealed");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        // Modify joins the two parts again: the details, one separator, then the corrective action
        // with a blank after it.
        QCOMPARE(f->scalar("SELECT DetCorrect FROM BrkDown WHERE id = 1").toString(),
                 "Leak over 5 m\u00b2\nMotor hot" + QString(BreakdownTextSeparator) + "Sealed ");
    }

    // The amount is kept as typed, not rounded: shown again and modified unchanged,
    // it stays what it was.
    void amountKeptAsTyped()
    {
        machines();
        auto w = open();
        chooseMachine(*w, "Lathe");
        w->txtBrkDnDet->setPlainText("Belt");
        // Three decimals show up a rounding to two places, which would leave 12.35 or 12.34.
        w->txtAmt->setText("12.345");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QCOMPARE(f->scalar("SELECT Amt FROM BrkDown").toDouble(), 12.345);
        QCOMPARE(w->msflex->TextMatrix(1, 7), QStringLiteral("12.345"));
        // Showing the row and modifying it untouched takes the amount through table, box and table
        // once more, where a rounding on the way would change it.
        w->msflex->clickCell(1, 0);
        QCOMPARE(w->txtAmt->text(), QStringLiteral("12.345"));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdModify_Click());
        QCOMPARE(f->scalar("SELECT Amt FROM BrkDown").toDouble(), 12.345);
    }

    // Enter walks the entry and the report fields; from the amount it goes to Save
    // for a new breakdown and to Modify for a shown one. The correspondence label
    // opens nothing on this screen.
    void enterMovesAndLabel()
    {
        machines();
        f->exec("INSERT INTO BrkDown (id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto) VALUES "
                "(1, '2026-06-10 00:00:00', 1, 'Belt', 0, '2026-06-10 09:00:00', '2026-06-10 10:00:00')");
        // Switched on before the screen opens, so that the label is visible and the click below
        // proves it does nothing, rather than that it is hidden.
        session().CorresEnabled = true;
        auto w = open();
        w->activateWindow();
        // Qt gives no focus widget while no window of the program is active, so the checks below
        // have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Sets the focus itself before pressing Return, so a check does not depend on where the
        // one before it ended.
        const auto enterIn = [](QWidget* from) {
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            return QApplication::focusWidget();
        };
        QCOMPARE(enterIn(w->dtpBrkDn), w->txtBrkDnDet);
        QCOMPARE(enterIn(w->lstMach), w->txtBrkDnDet);
        // No breakdown is shown yet, so the amount leads to Save. After the click on the grid row
        // below, the same key leads to Modify.
        QCOMPARE(enterIn(w->txtAmt), w->cmdSave);
        QCOMPARE(enterIn(w->dtpFrom), w->dtpTo);
        QCOMPARE(enterIn(w->dtpTo), w->cmbMach);
        w->msflex->clickCell(1, 0);
        QCOMPARE(enterIn(w->txtAmt), w->cmdModify);

        QLabel* label = w->findChild<QLabel*>(QStringLiteral("lblCorres"));
        QVERIFY(label && label->isVisible());
        QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
        bool opened = false;
        // The opener holds a reference to the local flag, so it is taken away again before the
        // test ends; a later call would otherwise write to a variable that is gone.
        handover::correspondenceOpener() = [&](handover::CorrespondenceContext&, QWidget*) { opened = true; };
        QTest::mouseClick(label, Qt::LeftButton);
        handover::correspondenceOpener() = nullptr;
        session().CorresEnabled = false;
        QVERIFY(!opened);
    }

    // The breakdown shown is deleted on another workstation before Modify or Delete
    // is clicked, or while it asks: refused as gone naming it (no fault logged),
    // nothing written, and the breakdowns listed as they are now, the screen at New.
    void deletedMeanwhile_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("whileAsking");
        // Two commands at two moments give four rows. The command is the button's object name, by
        // which the test finds it.
        for (const char* command : {"cmdModify", "cmdDelete"}) {
            QTest::addRow("%s, deleted before the click", command) << QString(command) << false;
            QTest::addRow("%s, deleted while it asks", command) << QString(command) << true;
        }
    }
    void deletedMeanwhile()
    {
        QFETCH(QString, command);
        QFETCH(bool, whileAsking);
        machines();
        // Two breakdowns, so that the one left behind shows that the list was read again, not
        // merely emptied.
        f->exec("INSERT INTO BrkDown (id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto) VALUES "
                "(1, '2026-06-10 00:00:00', 1, 'Belt', 0, '2026-06-10 09:00:00', '2026-06-10 10:00:00'), "
                "(2, '2026-06-11 00:00:00', 1, 'Chain', 0, '2026-06-11 09:00:00', '2026-06-11 10:00:00')");
        auto w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->msflex->clickCell(1, 0);
        QCOMPARE(w->txtId->text(), QStringLiteral("1"));
        auto* button = w->findChild<QPushButton*>(command);
        QVERIFY(button && button->isEnabled());
        const auto deleteElsewhere = [this] {
            QSqlQuery q(f->open());
            QVERIFY(q.exec("DELETE FROM BrkDown WHERE id = 1"));
        };
        // Taken before the command, so that the comparison below shows whether the refusal added
        // an entry to the log.
        const int logged = f->count("errlog");
        f->messages.clear();
        if (whileAsking) {
            // The deletion runs while the question is up, after the screen's first checks. acted()
            // is tested because a command that never asked would otherwise pass without the
            // deletion having come in between.
            WhileAsking other(f->messages, deleteElsewhere);
            f->messages.answer(MsgAnswer::Yes);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(other.acted());
            QCOMPARE(other.shownInTransaction, 0);
        } else {
            deleteElsewhere();
            // The question comes even though the breakdown is gone already, so a Yes is needed
            // here too.
            f->messages.answer(MsgAnswer::Yes);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // For Delete the wished result is there already, so the text says no more than that. For
        // Modify it adds that the user's changes were not saved.
        QCOMPARE(f->messages.lastText(),
                 command == "cmdDelete"
                     ? QStringLiteral("The breakdown 1 no longer exists: another workstation has deleted it already.")
                     : QStringLiteral("The breakdown 1 no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        // The question and the refusal, counted from the clear() above.
        QCOMPARE(f->messages.shown().size(), 2);
        QCOMPARE(f->count("errlog"), logged);
        QCOMPARE(f->rows("SELECT id, DetCorrect FROM BrkDown"), QStringList{"2|Chain"});
        QCOMPARE(w->msflex->dataRowCount(), 1);
        QCOMPARE(w->msflex->TextMatrix(1, 0), QStringLiteral("2"));
        // The number offered is one above the remaining breakdown 2; the freed 1 is not given out
        // again.
        QCOMPARE(w->txtId->text(), QStringLiteral("3"));
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());
    }

    // The machine chosen is deleted on another workstation while Save asks: refused
    // naming it (not logged as a fault), nothing stored, the machines listed as they
    // are now and the focus in the list; what was typed stays.
    void machineDeletedWhileAsking()
    {
        machines();
        auto w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // value(0) gives null when nothing is found, so the check below fails in place of a crash.
        QListWidgetItem* press = w->lstMach->findItems("Press", Qt::MatchExactly).value(0);
        QVERIFY(press);
        // An item view takes its mouse events on the viewport, so the click goes there, at the
        // middle of the row.
        QTest::mouseClick(w->lstMach->viewport(), Qt::LeftButton, {}, w->lstMach->visualItemRect(press).center());
        // Takes the focus away from the machine list, so that finding it there at the end shows
        // that the refusal put it back.
        QTest::mouseClick(w->txtBrkDnDet->viewport(), Qt::LeftButton);
        QTest::keyClicks(w->txtBrkDnDet, "Ram stuck");
        {
            // The machine goes by way of the master table's own remove, and done() is checked, so
            // a removal that was refused cannot pass unnoticed.
            WhileAsking other(f->messages, [this] {
                clsProd p;
                p.dbconnection = f->open();
                QVERIFY(MasterTable(p, items::machineDeclaration()).remove(40000).done());
            });
            f->messages.answer(MsgAnswer::Yes);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
            QVERIFY(other.acted());
            QCOMPARE(other.shownInTransaction, 0);
        }
        QCOMPARE(f->messages.lastText(),
                 QStringLiteral("The machine Press no longer exists: another workstation may have deleted it. Nothing was saved."));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count("BrkDown"), 0);
        // Just the entries that name the machine are counted, so other rows in the log do not
        // matter here.
        QCOMPARE(f->count("errlog", "ErrText LIKE '%Press%'"), 0);
        QCOMPARE(w->lstMach->count(), 1);
        QCOMPARE(w->lstMach->item(0)->text(), QStringLiteral("Lathe"));
        QVERIFY(w->lstMach->hasFocus());
        // The details are kept, so the user can choose another machine and save without typing
        // them again.
        QCOMPARE(w->txtBrkDnDet->toPlainText(), QStringLiteral("Ram stuck"));
        QVERIFY(w->cmdSave->isEnabled());
    }

    // The values lie on both sides of the limits used in rights(): Save needs 2, Modify 7 and
    // Delete 12. So 3 may save but not modify, and 7 may modify but not delete.
    void rights_data()
    {
        QTest::addColumn<int>("rightsValue");
        QTest::addColumn<bool>("newOn");
        QTest::addColumn<bool>("modifyOn");
        QTest::addColumn<bool>("deleteOn");
        QTest::newRow("view only") << 1 << false << false << false;
        QTest::newRow("3") << 3 << true << false << false;
        QTest::newRow("7") << 7 << true << true << false;
        QTest::newRow("12") << 12 << true << true << true;
    }
    // A shown breakdown's buttons by rights; the handlers refuse what the rights refuse.
    void rights()
    {
        QFETCH(int, rightsValue);
        QFETCH(bool, newOn);
        QFETCH(bool, modifyOn);
        QFETCH(bool, deleteOn);
        machines();
        f->exec("INSERT INTO BrkDown (id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto) VALUES "
                "(1, '2026-06-10 00:00:00', 1, 'Belt', 0, '2026-06-10 09:00:00', '2026-06-10 10:00:00')");
        auto w = open(rightsValue);
        // Checked before a row is clicked, while the screen stands at a new breakdown and Save
        // depends on the rights alone.
        QCOMPARE(w->cmdSave->isEnabled(), rightsValue >= 2);
        w->msflex->clickCell(1, 0);
        QCOMPARE(w->cmdNew->isEnabled(), newOn);
        QCOMPARE(w->cmdModify->isEnabled(), modifyOn);
        QCOMPARE(w->cmdDelete->isEnabled(), deleteOn);
        // Enabled by force, so that what refuses below is the check inside the handler and not a
        // greyed button.
        for (QPushButton* b : {w->cmdSave, w->cmdModify, w->cmdDelete})
            b->setEnabled(true);
        if (rightsValue < 7)
            QVERIFY(!w->cmdModify_Click());
        if (rightsValue < 12)
            QVERIFY(!w->cmdDelete_Click());
        if (rightsValue < 2)
            QVERIFY(!w->cmdSave_Click());
        QCOMPARE(f->count("BrkDown"), 1);
    }

    // The due list at 30 and 90 days, its boxes and its print; the start-up hook opens it.
    void dueList()
    {
        // Due on 14, 15 and 16 June: yesterday, today and tomorrow by the fixture's day.
        addPieces(3, QDate(2026, 6, 14));
        // 30 September is 107 days after 15 June: outside the 30 days the list opens with, inside
        // the 300 typed later.
        f->exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, NextCalibrate) VALUES (9, 1, 'FAR', '2026-09-30 00:00:00')");
        frmCalibrateDUE w;
        QVERIFY(w.load());
        QCOMPARE(w.txtBefore->text(), QStringLiteral("30"));
        QCOMPARE(w.txtAfter->text(), QStringLiteral("90"));
        // Rows() counts the heading as well, so three pieces make 4.
        QCOMPARE(w.msflex->Rows(), 4);
        QCOMPARE(w.msflex->TextMatrix(1, 1), QStringLiteral("VC150(Vernier caliper)"));
        // Column 4 holds the days left until the due date, negative once it has passed. Column 5
        // puts them in words: -1 is Immediate, 0 is Today.
        QCOMPARE(w.msflex->TextMatrix(1, 4), QStringLiteral("-1"));
        QCOMPARE(w.msflex->TextMatrix(1, 5), QStringLiteral("Immediate "));
        QCOMPARE(w.msflex->TextMatrix(2, 5), QStringLiteral("Today"));
        QCOMPARE(w.msflex->TextMatrix(3, 3), QStringLiteral("16/06/2026"));
        // Typed behind the 30 that is there: the 0 makes it 300, and the box refuses the letter.
        QTest::keyClicks(w.txtBefore, "0x");
        QCOMPARE(w.txtBefore->text(), QStringLiteral("300"));
        w.txtAfter->clear();
        w.cmdView->click();
        // G-003, one day ahead, and FAR, 107 days ahead, lie within 300 days, which with the
        // heading makes 3.
        QCOMPARE(w.msflex->Rows(), 3);  // an empty box is 0: neither yesterday's nor today's piece
        QCOMPARE(w.msflex->TextMatrix(2, 2), QStringLiteral("FAR"));
        QCOMPARE(w.msflex->TextMatrix(2, 5), QStringLiteral("Future Months"));

        // Set up before the first print, to gather the workbooks shown. Its count tells a print
        // that was made from one that was refused.
        PreviewRecorder recorder;
        w.cmdPrint_Click();
        QCOMPARE(recorder.shown.size(), 1);
        const print::Sheet& sheet = recorder.shown.first().activeSheet();
        // The emptied box counts as 0 in the search but is printed as it stands, which leaves two
        // blanks before "days".
        QCOMPARE(sheet.page().headerLeft,
                 QStringLiteral("\n\nList of Instruments and Gauges Due as on 15/06/2026\n\nDue before 300 days     AND     "
                                "Due date Crossed upto  days \n"));
        // The sheet counts rows and columns from 1 and the grid from 0, so B3 is grid row 2,
        // column 1.
        QCOMPARE(sheet.text("B3"), QStringLiteral("VC150(Vernier caliper)"));
        QCOMPARE(sheet.text("C3"), QStringLiteral("FAR"));
        QCOMPARE(sheet.text("F3"), QStringLiteral("Future Months"));
        // With 0 in one box and the other still empty no piece is left. The print is refused and
        // the recorder's count stays at 1.
        w.txtBefore->setText("0");
        w.cmdView->click();
        w.cmdPrint_Click();
        QCOMPARE(f->messages.lastText(), QStringLiteral("No data to Print..."));
        QCOMPARE(recorder.shown.size(), 1);
    }

    // A list longer than a page: the title row repeats, and the rows run on across the
    // boundary without a gap or a repeat; one rendered to PDF.
    void dueListPrintPages()
    {
        // The dates run from 10 June to 28 August, that is from 5 days past to 74 days ahead, so
        // 400 days before and the 90 days after take in all 80.
        addPieces(80, QDate(2026, 6, 10));
        frmCalibrateDUE w;
        QVERIFY(w.load());
        w.txtBefore->setText("400");
        QVERIFY(w.FillCalibrationDueList());
        QCOMPARE(w.msflex->Rows(), 81);
        PreviewRecorder recorder;
        w.cmdPrint_Click();
        QCOMPARE(recorder.shown.size(), 1);
        // A reference into the recorder, as is the sheet taken from it, so the recorder has to
        // live until the last page is drawn.
        const print::Workbook& wb = recorder.shown.first();
        const print::Sheet& sheet = wb.activeSheet();
        print::PageRenderer pages(wb);
        QVERIFY(pages.pageCount() >= 2);
        const auto& first = pages.page(0);
        const auto& second = pages.page(1);
        // rows holds the sheet's row numbers on that page. The repeated title is its first entry,
        // so the page's own data starts at entry 1: if page one ends with row 50, that entry has
        // to be 51.
        QCOMPARE(second.rows.first(), 1);  // the title row again
        const int lastOnFirst = first.rows.last();
        const int firstOnSecond = second.rows.at(1);
        QCOMPARE(firstOnSecond, lastOnFirst + 1);
        // The rows on both sides of the boundary are compared with the grid over all six columns,
        // each index one lower in the grid than in the sheet.
        for (int col = 1; col <= 6; ++col)
            QCOMPARE(sheet.text(lastOnFirst, col), w.msflex->TextMatrix(lastOnFirst - 1, col - 1));
        for (int col = 1; col <= 6; ++col)
            QCOMPARE(sheet.text(firstOnSecond, col), w.msflex->TextMatrix(firstOnSecond - 1, col - 1));
        // The first column is the serial number, one less than the sheet's row because of the
        // title: row 51 holds 50.
        QCOMPARE(sheet.text(firstOnSecond, 1), QString::number(firstOnSecond - 1));
        test::savePrintPdf(pages, "calibration-due.pdf");
        test::savePrintPage(pages, 1, 96, "calibration-due-page2.png");
    }

    // A due list that cannot be read says so instead of showing an empty list.
    void dueListReadFailure()
    {
        // With the table renamed the query itself fails, which is a different case from a table
        // without rows.
        f->exec("ALTER TABLE Calibrate RENAME TO CalibrateGone");
        frmCalibrateDUE w;
        // load() still succeeds, so the screen opens and the message is what tells a failed read
        // from an empty list.
        QVERIFY(w.load());
        QVERIFY(f->messages.lastText().startsWith("The calibration due list could not be read."));
    }

    // Inside the main window at a small office screen's size and a large one, the time
    // a breakdown took reads whole at the longest its column takes, and longer still
    // shows the mark: cut, "12 Hrs. 3..." would read as three minutes.
    void timeSpentReadsWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x700") << QSize(1024, 700);
        QTest::newRow("1600x1000") << QSize(1600, 1000);
    }
    void timeSpentReadsWhole()
    {
        QFETCH(QSize, size);
        machines();
        // 1 January 2015 to 29 May 2026 is 4166 days, or 99984 hours; 15:59 on the last day brings
        // it to 99999 hours and 59 minutes, the longest time the column has to show whole.
        f->exec("INSERT INTO BrkDown (id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto) VALUES "
                "(1, '2026-06-10 00:00:00', 1, ?, 1200, '2015-01-01 00:00:00', '2026-05-29 15:59:00')",
                {composeDetCorrect("Spindle seized", "Spindle replaced")});
        grantAllRights(*f);
        // The rights and the screens have to be in place before the main window opens the screen
        // by its menu command.
        registerAllScreens();
        auto main = activeMainWindow(size);
        QVERIFY(main);
        auto* w = qobject_cast<frmBrkDnMaint*>(openedByCommand(*main, QStringLiteral("mnuBreak")));
        QVERIFY(w);
        FlexGrid* g = w->msflex;
        QCOMPARE(g->TextMatrix(1, 8), QStringLiteral("99999 Hrs. 59 Mins"));
        g->table()->scrollTo(g->table()->model()->index(0, 8));
        // The working area brought to the screen's right, where the column stands.
        main->mdiArea()->horizontalScrollBar()->setValue(main->mdiArea()->horizontalScrollBar()->maximum());
        // Lets the scrolling and painting take effect before the picture is taken and the cell is
        // measured.
        QApplication::processEvents();
        main->grab().save(printsFolder()
                          + QStringLiteral("/breakdown-timespent-%1x%2.png").arg(size.width()).arg(size.height()));
        QVERIFY(textPlace(g, 1, 8, placeOf(g, 1, 8).cell).isValid());
        QVERIFY(!drawnAsMark(g, 1, 8));
        QVERIFY2(gridFigureFaults(g).isEmpty(), qPrintable(gridFigureFaults(g).join("; ")));
        // Written straight into the grid, since so many hours would need two dates more than a
        // thousand years apart.
        g->setTextMatrix(1, 8, QStringLiteral("9999999 Hrs. 59 Mins"));
        QApplication::processEvents();
        QVERIFY(!textPlace(g, 1, 8, placeOf(g, 1, 8).cell).isValid());
        QVERIFY(drawnAsMark(g, 1, 8));
        // The test has just a bare pointer to the screen inside the area, so the screens are set
        // to delete themselves when they are closed.
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
            sub->widget()->setAttribute(Qt::WA_DeleteOnClose);
    }

    // Checks no more than that the picture could be made; the breakdown is there to give the grid
    // a row with both texts and a time of 1 hour 20 minutes.
    void screenshots()
    {
        machines();
        f->exec("INSERT INTO BrkDown (id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto) VALUES "
                "(1, '2026-06-10 00:00:00', 1, ?, 1200, '2026-06-10 09:00:00', '2026-06-10 10:20:00')",
                {composeDetCorrect("Main belt snapped", "Belt replaced")});
        QVERIFY(screenshotInMainWindow(*f, "mnuBreak", "frmBrkDnMaint.png"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_BreakdownScreens)
#include "tst_breakdownscreens.moc"
