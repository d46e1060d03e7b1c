// The calibration screen driven as a user would: pieces found by their number as it
// is typed, saved, refused and deleted; reports added and deleted; the history.
#include "core/platform/clsprod.h"
#include "core/platform/mastertable.h"
#include "core/ui/flexgrid.h"
#include "maintenance/screens/frmcalibrate.h"
#include "masters/items/itemrules.h"
#include "mastersfixture.h"
#include "fixtureend.h"
#include "screendriving.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPainter>
#include <QTimer>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace velto;
using namespace velto::test;

namespace {
const QString NoHistory = QStringLiteral("No History available with this instrument/gauge you selected!!!");
}

// Each test gets a fresh fixture, most often filled by pieces(), and drives the screen in the
// order a user must follow: the kind first, then the number, which together decide whether a
// stored piece is shown or a new one begun. From there the tests go on to Save, Modify, Delete or
// the reports, with the answers queued before the command that asks. They then compare the
// messages, the state of the buttons and the rows stored. Ids 1 and 2 are taken by pieces(), so 3
// is the next one expected for a piece as for a report.
class tst_CalibrateScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<MastersFixture> f;

    // Two kinds; the caliper has pieces G-1 (id 1, one report) and G-2 (id 2, one report).
    void pieces()
    {
        // The bolt is in another category than the two instruments, so it must not turn up among
        // the kinds.
        f->exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode) VALUES (1, 'VC150', 'Vernier caliper', 5), "
                "(2, 'MM25', 'Micrometer', 5), (3, 'BOLT', 'Bolt', 1)");
        f->exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, Freq, Range, LC, OtherDet, NextCalibrate) VALUES "
                "(1, 1, 'G-1', 'Yearly', '0-150', '0.02', ' ', '2026-07-01 00:00:00'), "
                "(2, 1, 'G-2', ' ', ' ', ' ', ' ', '2026-08-01 00:00:00')");
        // In this table id is the piece the report belongs to and CalibRepId is the report's own
        // number.
        f->exec("INSERT INTO CalibrateRep (id, CalibRepId, ExpectedCalibrate, DOC, CalibrateNO, CalibrateStat, Authorised, "
                "CalibrateDet) VALUES (1, 1, '2025-07-01 00:00:00', '2025-06-30 00:00:00', 'R/1', 'OK', 'QA', ' '), "
                "(2, 2, '2025-08-01 00:00:00', '2025-08-02 00:00:00', 'R/2', 'OK', 'QA', ' ')");
    }
    std::unique_ptr<frmCalibrate> open(int rightsValue = 12)
    {
        return f->openScreen<frmCalibrate>("mnuCalibrate", rightsValue);
    }
    // A code that is not listed gives -1, which leaves no kind chosen.
    static void kind(frmCalibrate& w, const QString& code) { w.cmbInsGauge->setCurrentIndex(w.cmbInsGauge->findText(code)); }
    // The number typed where the user types it: into the box, which has the focus.
    static void typeNumber(frmCalibrate& w, const QString& text)
    {
        // Emptied first, so that the text does not join on to the number before. It is then typed
        // key by key, and the search meets the unfinished numbers too: "G" and "G-" before "G-1".
        w.cmbInsGaugeIDno->setEditText(QString());
        // Without the focus the keys would land in some other field, so nothing is typed and the
        // checks that follow fail.
        if (drive::focusOn(w.cmbInsGaugeIDno))
            drive::typeHere(text);
    }

private slots:
    void init() { f = std::make_unique<MastersFixture>(); }
    void cleanup() { test::endFixture(f); }

    // A typed number that exists shows its piece at once; one more character is a new piece.
    void identificationBox()
    {
        pieces();
        auto w = open();
        // Three items are stored, but the bolt is not an instrument.
        QCOMPARE(w->cmbInsGauge->count(), 2);
        QCOMPARE(w->cmbInsGauge->currentIndex(), -1);
        QCOMPARE(w->txtId->text(), QStringLiteral("3"));
        typeNumber(*w, "G-1");  // no kind chosen: nothing happens
        QCOMPARE(w->txtId->text(), QStringLiteral("3"));
        // The number was typed before the kind. Choosing the kind searches for it at once, so G-1
        // appears without another key.
        kind(*w, "VC150");
        QCOMPARE(w->cmbInsGaugeIDno->count(), 2);
        QCOMPARE(w->txtId->text(), QStringLiteral("1"));
        QCOMPARE(w->txtFreq->text(), QStringLiteral("Yearly"));
        QCOMPARE(w->dtpNextCalibrate->date(), QDate(2026, 7, 1));
        QVERIFY(w->cmdModify->isEnabled() && !w->cmdSave->isEnabled());
        // Two reports and the heading make 3.
        QCOMPARE(w->msflex->Rows(), 3);  // the reports of both pieces of the kind
        QCOMPARE(w->msflex->TextMatrix(2, 3), QStringLiteral("G-2"));
        QCOMPARE(w->msflex->TextMatrix(1, 2), QStringLiteral("VC150"));
        QCOMPARE(QApplication::focusWidget(), w->cmbInsGaugeIDno);
        // The focus is still in the box, so this turns G-1 into G-10, which no piece has: the next
        // free id comes back and the fields of G-1 are cleared, so that they cannot be saved under
        // the new number.
        drive::typeHere("0");
        QCOMPARE(w->txtId->text(), QStringLiteral("3"));
        QVERIFY(w->txtFreq->text().isEmpty());
        // A report belongs to a stored piece, so New report stays off until the piece is saved.
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdModify->isEnabled() && !w->cmdNewRep->isEnabled());
        // Neither the blanks around a number nor its case matter to the search.
        typeNumber(*w, " g-2 ");
        QCOMPARE(w->txtId->text(), QStringLiteral("2"));
    }

    // A new piece saved trimmed; a piece created meanwhile elsewhere refuses the save and is shown.
    void savePieces()
    {
        pieces();
        auto w = open();
        kind(*w, "MM25");
        typeNumber(*w, "  M-7 ");
        w->txtFreq->setText("Half-yearly");
        w->dtpNextCalibrate->setDate(QDate(2026, 12, 1));
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSave_Click());
        QVERIFY(f->messages.contains("Records Updated ."));
        // The number is stored without the blanks typed around it, and the range, left empty, is
        // stored as a single blank.
        QCOMPARE(f->rows("SELECT id, ItemId, InsGaugeId, Freq, Range, NextCalibrate FROM Calibrate WHERE id = 3"),
                 QStringList({"3|2|M-7|Half-yearly| |2026-12-01 00:00:00"}));
        // The saved piece now counts as a shown one, so the next step open to the user is Modify.
        QVERIFY(w->cmdModify->isEnabled());

        typeNumber(*w, "M-8");
        QCOMPARE(w->txtId->text(), QStringLiteral("4"));
        // Added after the screen had found M-8 free, so Save has to look again. The small m shows
        // that this second look ignores case as well.
        f->exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, Freq, NextCalibrate) VALUES (9, 2, 'm-8', 'Other', '2026-09-01 00:00:00')");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(!w->cmdSave_Click());
        QVERIFY(f->messages.contains("This instrument/gauge exists already; it is shown."));
        // The other user's piece takes the place of what was typed, so a Modify from here would
        // work on id 9 and not on the 4 offered before.
        QCOMPARE(w->txtId->text(), QStringLiteral("9"));
        QCOMPARE(w->txtFreq->text(), QStringLiteral("Other"));
        // Ids 1, 2, 3 and 9; the refused save added none.
        QCOMPARE(f->count("Calibrate"), 4);
    }

    // The kind chosen is deleted, or made another category's item, on another
    // workstation while Save asks: refused naming it (no fault logged), nothing
    // stored, the kinds listed as they are now and the focus on the kind.
    void kindGoneWhileAsking_data()
    {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        // The word "delete" is no SQL but a mark that sends the test through the master table's
        // remove; any other value is run as a statement.
        QTest::newRow("deleted") << "delete"
                                 << "The item MM25 no longer exists: another workstation may have deleted it. Nothing was saved.";
        QTest::newRow("no longer an instrument")
            << "UPDATE Item SET CategoryCode = 1 WHERE ItemId = 2"
            << "The item MM25 is no longer an instrument or gauge: another workstation may have changed it. Nothing was saved.";
    }
    void kindGoneWhileAsking()
    {
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        pieces();
        auto w = open();
        kind(*w, "MM25");
        typeNumber(*w, "M-7");
        {
            WhileAsking other(f->messages, [&] {
                if (elsewhere != "delete") {
                    f->exec(elsewhere);
                    return;
                }
                clsProd p;
                p.dbconnection = f->open();
                // Item 2 is MM25, to which pieces() gives no pieces of its own.
                QVERIFY(MasterTable(p, items::itemDeclaration()).remove(2).done());
            });
            f->messages.answer(MsgAnswer::Yes);
            drive::click(w->cmdSave);
            QVERIFY(other.acted());
        }
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f->count("Calibrate"), 2);
        QCOMPARE(f->count("errlog", "ErrText LIKE '%MM25%'"), 0);
        // The same list is right for both rows: MM25 is either gone or in the bolt's category, and
        // the bolt is not listed.
        QCOMPARE(drive::listed(w->cmbInsGauge), QStringList({"VC150"}));
        QCOMPARE(w->cmbInsGauge->currentIndex(), -1);
        QVERIFY(w->cmbInsGauge->hasFocus());
    }

    // A report only adds a row and leaves the next date; a piece with reports cannot go.
    void reportsAndDelete()
    {
        pieces();
        auto w = open();
        kind(*w, "VC150");
        typeNumber(*w, "G-1");
        QVERIFY(w->cmdNewRep_Click());
        QCOMPARE(w->txtCalibRepID->text(), QStringLiteral("3"));
        // A new report takes its expected date from the piece's next calibration date, here 1 July
        // 2026.
        QCOMPARE(w->dtpExpectedCalibrate->date(), QDate(2026, 7, 1));
        // The missing report number is refused before the question, so the Yes is queued after
        // this.
        QVERIFY(!w->cmdSaveRep_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter the Calibration Report Number....."));
        w->txtCalibrateNo->setText("R/3");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdSaveRep_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Updated   (Don't forget to set the Next Calibration Date...)"));
        // The report carries the fixture's day as the date it was done, and the status left empty
        // is stored as a blank.
        QCOMPARE(f->rows("SELECT id, CalibRepId, ExpectedCalibrate, DOC, CalibrateNO, CalibrateStat FROM CalibrateRep WHERE CalibRepId = 3"),
                 QStringList({"1|3|2026-07-01 00:00:00|2026-06-15 00:00:00|R/3| "}));
        // Saving a report does not move the piece's next date, which is why the message above
        // reminds the user to set it.
        QCOMPARE(f->scalar("SELECT NextCalibrate FROM Calibrate WHERE id = 1").toString(), QStringLiteral("2026-07-01 00:00:00"));
        QCOMPARE(w->msflex->Rows(), 4);

        // G-1 now has reports 1 and 3, and either would be enough to refuse the delete.
        QVERIFY(!w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("You cannot delete this Record since it has some Calibration Reports already!!!"));
        // A click on the history shows that report and its piece; Delete report asks nothing.
        w->msflex->clickCell(2, 4);
        // Row 2 held the report of G-2 before; the new report 3 stands ahead of it, because the
        // history keeps the reports of one piece together.
        QCOMPARE(w->txtCalibRepID->text(), QStringLiteral("3"));
        QCOMPARE(w->txtCalibrateNo->text(), QStringLiteral("R/3"));
        QVERIFY(w->cmdDeleteRep_Click());
        // Deleting a report clears the screen down to the heading, so the kind and the number have
        // to be entered again before the next step.
        QCOMPARE(w->msflex->Rows(), 1);
        kind(*w, "VC150");
        typeNumber(*w, "G-2");  // shows the history of both pieces
        // The row belongs to the other piece, so the click changes the piece shown from 2 to 1 as
        // well as the report.
        w->msflex->clickCell(1, 4);
        QCOMPARE(w->txtId->text(), QStringLiteral("1"));
        QCOMPARE(w->txtCalibRepID->text(), QStringLiteral("1"));
        QVERIFY(w->cmdDeleteRep_Click());
        // With its last report gone, nothing stands in the way of deleting G-1.
        QCOMPARE(f->count("CalibrateRep", "id = 1"), 0);
        kind(*w, "VC150");
        typeNumber(*w, "G-1");
        f->messages.answer(MsgAnswer::Yes);
        QVERIFY(w->cmdDelete_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Records Deleted"));
        QCOMPARE(f->count("Calibrate", "id = 1"), 0);
        // The number offered follows the highest id left, 2, and does not fill the gap at 1.
        QCOMPARE(w->txtId->text(), QStringLiteral("3"));
    }

    // The piece shown (or the report shown) is deleted on another workstation before
    // the click, or while the command asks: refused as gone naming it (no fault
    // logged), nothing written, and the screen as after a Delete.
    void pieceOrReportGone_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("whileAsking");
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<QString>("message");
        const QString piece = "DELETE FROM Calibrate WHERE id = 3";
        const QString pieceGone = "The instrument/gauge MM25 M-1 no longer exists: another workstation ";
        // Three commands at two moments give six rows, and the report's row below makes seven.
        for (const char* command : {"cmdModify", "cmdDelete", "cmdSaveRep"})
            for (bool whileAsking : {false, true})
                QTest::addRow("%s, deleted %s", command, whileAsking ? "while it asks" : "before the click")
                    << QString(command) << whileAsking << piece
                    << pieceGone + (QString(command) == "cmdDelete" ? "has deleted it already." : "may have deleted it. Nothing was saved.");
        // Delete report asks nothing, so there is no question during which the report could go.
        QTest::newRow("cmdDeleteRep, deleted before the click")
            << "cmdDeleteRep" << false << "DELETE FROM CalibrateRep WHERE CalibRepId = 2"
            << "The calibration report R/2 no longer exists: another workstation has deleted it already.";
    }
    void pieceOrReportGone()
    {
        QFETCH(QString, command);
        QFETCH(bool, whileAsking);
        QFETCH(QString, elsewhere);
        QFETCH(QString, message);
        pieces();
        // This piece has no reports, so Delete is not refused on their account and gets as far as
        // asking.
        f->exec("INSERT INTO Calibrate (id, ItemId, InsGaugeId, Freq, NextCalibrate) VALUES (3, 2, 'M-1', 'Yearly', "
                "'2026-09-01 00:00:00')");
        auto w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        if (command == "cmdDeleteRep") {
            kind(*w, "VC150");
            typeNumber(*w, "G-2");
            // Row 1 is the report of G-1 and row 2 that of G-2.
            w->msflex->clickCell(2, 4);
            QCOMPARE(w->txtCalibrateNo->text(), QStringLiteral("R/2"));
        } else {
            kind(*w, "MM25");
            typeNumber(*w, "M-1");
            QCOMPARE(w->txtId->text(), QStringLiteral("3"));
            // Save report needs a report begun and a number in it; without the number it would be
            // refused before it asks.
            if (command == "cmdSaveRep") {
                drive::click(w->cmdNewRep);
                QTest::keyClicks(w->txtCalibrateNo, "R/9");
            }
        }
        auto* button = w->findChild<QPushButton*>(command);
        QVERIFY(button && button->isEnabled());
        // Both tables are taken together, so one comparison serves whether a piece or a report is
        // deleted.
        const QStringList before = f->rows("SELECT * FROM Calibrate ORDER BY id") + f->rows("SELECT * FROM CalibrateRep ORDER BY CalibRepId");
        const int logged = f->count("errlog");
        f->messages.clear();
        if (whileAsking) {
            WhileAsking other(f->messages, [&] { f->exec(elsewhere); });
            f->messages.answer(MsgAnswer::Yes);
            drive::click(button);
            // Shows that the deletion did happen while the question was up; without a question the
            // test would prove nothing.
            QVERIFY(other.acted());
            QCOMPARE(other.shownInTransaction, 0);
        } else {
            f->exec(elsewhere);
            // An answer queued for a command that does not ask would be left over.
            if (command != "cmdDeleteRep")
                f->messages.answer(MsgAnswer::Yes);
            drive::click(button);
        }
        QCOMPARE(f->messages.lastText(), message);
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        // Delete report shows the refusal alone; the others show their question before it.
        QCOMPARE(f->messages.shown().size(), command == "cmdDeleteRep" ? 1 : 2);
        QCOMPARE(f->count("errlog"), logged);
        const QStringList after = f->rows("SELECT * FROM Calibrate ORDER BY id") + f->rows("SELECT * FROM CalibrateRep ORDER BY CalibRepId");
        QCOMPARE(after.size(), before.size() - 1);  // only the other workstation's delete
        QCOMPARE(w->cmbInsGauge->currentIndex(), -1);
        QVERIFY(w->cmdSave->isEnabled() && !w->cmdModify->isEnabled() && !w->cmdDelete->isEnabled());
        QVERIFY(!w->cmdSaveRep->isEnabled() && !w->cmdDeleteRep->isEnabled());
        QVERIFY(!w->msflex->hasDataRows());
        QVERIFY(w->txtCalibrateNo->text().isEmpty());
    }

    // Enter walks the piece's fields to Save (a new piece) or Modify (a shown one),
    // and the report's fields to Save report; an identification number typed and
    // entered is not added to its list.
    void enterMoves()
    {
        pieces();
        auto w = open();
        // If the focus cannot be set, no key is pressed and the widget that has the focus comes
        // back, so the comparison fails.
        const auto enterIn = [](QWidget* from) {
            if (drive::focusOn(from))
                drive::pressHere(Qt::Key_Return);
            return QApplication::focusWidget();
        };
        const QList<QWidget*> chain{w->cmbInsGauge, w->cmbInsGaugeIDno, w->txtFreq,         w->txtInsGaugeRange,
                                    w->txtLC,       w->txtOtherDet,     w->dtpNextCalibrate};
        // Stops one short of the end, because where the last field leads depends on whether a
        // piece is shown. Both cases are checked after the loop.
        for (int i = 0; i + 1 < chain.size(); ++i)
            QCOMPARE(enterIn(chain[i]), chain[i + 1]);
        QCOMPARE(enterIn(w->dtpNextCalibrate), w->cmdSave);
        kind(*w, "VC150");
        typeNumber(*w, "G-1");
        QCOMPARE(enterIn(w->cmbInsGaugeIDno), w->txtFreq);
        // By default Qt adds the text of an editable combo box to its list when Return is pressed,
        // and such a number would look like a stored piece.
        QCOMPARE(w->cmbInsGaugeIDno->count(), 2);
        QCOMPARE(enterIn(w->dtpNextCalibrate), w->cmdModify);

        QVERIFY(w->cmdNewRep_Click());
        // The last entry is the Save report button, so the loop covers the whole walk.
        const QList<QWidget*> report{w->dtpDOCalibrate, w->txtCalibrateNo, w->txtCalibrateStat, w->txtAuthorised,
                                     w->txtCalibrateDet, w->cmdSaveRep};
        for (int i = 0; i + 1 < report.size(); ++i)
            QCOMPARE(enterIn(report[i]), report[i + 1]);
    }

    // Save has no column, as the test derives it from a value of 2 or more. New report goes with
    // Modify, so 3 can save a new piece but cannot record a report.
    void rights_data()
    {
        QTest::addColumn<int>("rightsValue");
        QTest::addColumn<bool>("modifyOn");
        QTest::addColumn<bool>("deleteOn");
        QTest::addColumn<bool>("newReport");
        QTest::newRow("view only") << 1 << false << false << false;
        QTest::newRow("3") << 3 << false << false << false;
        QTest::newRow("7") << 7 << true << false << true;
        QTest::newRow("12") << 12 << true << true << true;
    }
    // Both frames by rights; the handlers refuse what the rights refuse.
    void rights()
    {
        QFETCH(int, rightsValue);
        QFETCH(bool, modifyOn);
        QFETCH(bool, deleteOn);
        QFETCH(bool, newReport);
        pieces();
        auto w = open(rightsValue);
        QCOMPARE(w->cmdSave->isEnabled(), rightsValue >= 2);
        kind(*w, "VC150");
        typeNumber(*w, "G-1");
        QCOMPARE(w->cmdModify->isEnabled(), modifyOn);
        QCOMPARE(w->cmdDelete->isEnabled(), deleteOn);
        // Deleting a report needs the same right as deleting a piece.
        QCOMPARE(w->cmdDeleteRep->isEnabled(), deleteOn);
        QCOMPARE(w->cmdNewRep_Click(), newReport);
        if (!newReport)
            QVERIFY(f->messages.lastText().startsWith("To record the Calibration Details"));
        const QStringList before = f->rows("SELECT * FROM Calibrate ORDER BY id");
        // The buttons are enabled by force, so that a refusal has to come from the handler's own
        // check of the rights.
        for (QPushButton* b : {w->cmdSave, w->cmdModify, w->cmdDelete, w->cmdSaveRep, w->cmdDeleteRep})
            b->setEnabled(true);
        // Filled in so that a missing report number cannot be the reason why Save report is
        // refused.
        w->txtCalibrateNo->setText("R/9");
        if (rightsValue < 2)
            QVERIFY(!w->cmdSave_Click());
        if (rightsValue < 7) {
            QVERIFY(!w->cmdModify_Click());
            QVERIFY(!w->cmdSaveRep_Click());
        }
        if (rightsValue < 12) {
            QVERIFY(!w->cmdDelete_Click());
            QVERIFY(!w->cmdDeleteRep_Click());
        }
        QCOMPARE(f->rows("SELECT * FROM Calibrate ORDER BY id"), before);
        QCOMPARE(f->count("CalibrateRep"), 2);
    }

    // The start-up shows the due list over the main window (a piece is due on 01/07);
    // then the calibration screen with the list opened from it.
    void screenshot()
    {
        pieces();
        int dueLists = 0;
        // The due list is modal and holds up the code that opened it until it closes. The timer
        // goes on firing in the meantime, which is the one way for the test to photograph the list
        // and close it.
        QTimer grabber;
        connect(&grabber, &QTimer::timeout, this, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dueLists;
                // The main window with the list painted where it stands over it.
                QWidget* top = modal->parentWidget() ? modal->parentWidget()->window() : modal;
                QPixmap picture = top->grab();
                QPainter painter(&picture);
                // Both positions are on the screen, so their difference is the place inside the
                // picture: a list at 300,200 over a window at 100,50 is drawn at 200,150.
                painter.drawPixmap(modal->geometry().topLeft() - top->geometry().topLeft(), modal->grab());
                painter.end();
                picture.save(QStringLiteral("screenshots/frmCalibrateDUE_%1.png").arg(dueLists));
                // Closes the list so that the code waiting for it can go on; without this the test
                // would hang.
                modal->reject();
            }
        });
        grabber.start(200);
        // The function is handed the opened screen and brings it to the wanted state; the click on
        // Due at its end opens the second list.
        QVERIFY(screenshotInMainWindow(*f, "mnuCalibrate", "frmCalibrate.png", [](QWidget* s) {
            auto* w = static_cast<frmCalibrate*>(s);
            kind(*w, "VC150");
            typeNumber(*w, "G-1");
            w->cmdDue->click();
        }));
        // One list at start-up and one from the Due button, which also gives the two pictures
        // their numbers.
        QCOMPARE(dueLists, 2);
    }
};

// Provides main() with a QApplication; the include below brings in the moc code for the class
// declared in this .cpp.
QTEST_MAIN(tst_CalibrateScreen)
#include "tst_calibratescreen.moc"
