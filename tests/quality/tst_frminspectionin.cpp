// The common inspection report driven as a user drives it: the sheet typed through
// the floating editor, the checks in their order, Save, Modify, Delete, browse and
// search, the item's template over a shown report, the rights, the print and the
// screen inside the main window.
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "documentrights.h"
#include "qualitydata.h"
#include "quality/screens/frminspectionin.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/inspectionprint.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace velto;
using namespace velto::quality;
using velto::test::Fixture;

namespace {

// A mouse click goes through the button's own connection, which a direct call of the handler would
// not test.
void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

using Desk = test::Desk<frmInspectionIn>;

QLineEdit* ed(frmInspectionIn& w) { return w.txtEdit(); }

// Selecting all first makes the typed text replace the old one, and typing key by key lets the
// editor's limits act. An empty text sends no key at all: the old text stays, merely selected, and
// the caller has to clear it.
void typeAt(frmInspectionIn& w, int row, int col, const QString& text)
{
    w.sheet().placeAt(row, col);
    ed(w)->selectAll();
    QTest::keyClicks(ed(w), text);
}

// Picks an entry as the user does, from the box's whole list.
void pick(QComboBox* box, int id)
{
    // The list must be complete before the lookup, because findData gives -1 for an id that is not
    // in it and the box would then show no choice.
    ensure_combo(box);
    box->setCurrentIndex(box->findData(id));
}

// Setting the index from code does not emit activated, which Qt keeps for a choice by the user.
// The signal is sent by hand so that the screen reacts with the part name and the template.
void chooseItem(frmInspectionIn& w, int itemId)
{
    pick(w.cmbComp, itemId);
    emit w.cmbComp->activated(w.cmbComp->currentIndex());
}

// A new report of Acme and the pin with one measured row.
void fillNew(frmInspectionIn& w, const QString& no)
{
    // The item is chosen before the measured row is typed: the choice writes the item's template
    // over the first columns and could drop rows, so a row typed earlier would not survive it.
    w.txtInsNo->setText(no);
    pick(w.cmbCustomer, test::quality_data::Acme);
    w.txtDCqty->setText("25");
    chooseItem(w, test::quality_data::Pin);
    w.cmbInsBy->setEditText("Ravi");
    test::typeMeasuredRow(w, typeAt);
}

// New is pressed just when the screen shows a stored report. The Yes is queued before the save,
// because the question is asked while cmdSave_Click runs.
bool saveNew(Fixture& f, frmInspectionIn& w, const QString& no)
{
    if (!w.isNewState() && !w.cmdNew_Click())
        return false;
    fillNew(w, no);
    f.messages.answer(MsgAnswer::Yes);
    return w.cmdSave_Click();
}

// The row goes straight into the table without the screen, so no template is written for the item.
// TotRows is one more than the data rows, as the screen's own save stores it.
void insertReport(Fixture& f, int id, const QString& no, int rows = 1, int cust = 1, int item = 1)
{
    f.exec("INSERT INTO InspectionIn (Id, InsNo, InsDate, CustId, ItemId, Qty, InsBy, Remarks, InsData, TotRows) "
           "VALUES (?, ?, '2026-06-01', ?, ?, 4, 'Meena', ' ', ?, ?)",
           {id, no, cust, item, test::gridOf(rows), rows + 1});
}

} // namespace

// Every slot that drives the screen makes its own Desk, and rows that must be there at opening are
// inserted before open().
class TstFrmInspectionIn : public QObject {
    Q_OBJECT
private slots:
    void emptyTableSaveAndProposals();
    void editorKeys();
    void checksInOrder_data();
    void checksInOrder();
    void duplicateNumber();
    void browseSearchAndModify();
    void unchangedModifyKeepsEveryColumn();
    void deleteTheLastReport();
    void itemChoiceOverAShownReport();
    void hiddenItemStopsModify();
    void rights_data();
    void rights();
    void print_data();
    void print();
    void printUnsaved();
    void screenshotInMainWindow();
};

void TstFrmInspectionIn::emptyTableSaveAndProposals()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionIn& w = d.open();
    QVERIFY(d.s->ok);
    // On an empty table the screen says so once and goes into the new state by itself, with Id and
    // number proposed.
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), QString("No records to Display ."));
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtID->text(), QString("1"));
    QCOMPARE(w.txtInsNo->text(), QString("1"));
    QVERIFY(w.cmdSave->isEnabled());
    QVERIFY(!w.txtID->isEnabled());
    QVERIFY(!w.findChild<QWidget*>("lblAdvSrch")->isVisible());
    // The hidden item is no choice.
    ensure_combo(w.cmbComp);
    // findText gives -1 for a text that is not in the list. The list is filled completely first,
    // otherwise a missing entry would prove nothing.
    QCOMPARE(w.cmbComp->findText("SHAFT"), -1);

    // The quantity box: digits and one point.
    w.txtDCqty->clear();
    QTest::keyClicks(w.txtDCqty, "1a2.5.x");
    // The a and the x are refused, and so is the second point: of "1a2.5.x" the box keeps 1, 2,
    // the first point and 5.
    QCOMPARE(w.txtDCqty->text(), QString("12.5"));

    fillNew(w, "1");
    // With dimension 10 and tolerances -0.1 and 0.1 the range is 9.9 to 10.1: the sample 10.2 is
    // marked, the 10 beside it is not.
    QVERIFY(w.sheet().isMarked(1, 5));
    QVERIFY(!w.sheet().isMarked(1, 6));
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown()[0].text, QString("Store the data ?"));
    QCOMPARE(f.messages.shown()[1].text, QString("Record Stored successfully ."));
    QVERIFY(!w.isNewState());
    QCOMPARE(f.rows("SELECT Id, InsNo, InsDate, CustId, ItemId, Qty, InsBy, Remarks, TotRows FROM InspectionIn"),
             QStringList{"1|1|2026-06-15 00:00:00|1|1|25|Ravi| |2"});
    // A row is stored as fifteen fields with TABs between them: the serial, the description, the
    // dimension, the two tolerances and ten samples. Empty samples keep their TABs, so the columns
    // stay in place when the row is read again.
    QCOMPARE(f.scalar("SELECT InsData FROM InspectionIn").toString(),
             QString("1\tDia\t10\t-0.1\t0.1\t10.2\t10\t\t\t\t\t\t\t\t"));
    // The item's template is written by the same save and holds just the first five of these
    // fields.
    QCOMPARE(f.scalar("SELECT InsRefData FROM InspectRef WHERE ItemId = 1").toString(), QString("1\tDia\t10\t-0.1\t0.1"));
    // The mark is still there after the save; it is not part of the stored text and follows from
    // the values.
    QVERIFY(w.sheet().isMarked(1, 5));

    // The next New proposes the following number and a fresh sheet; the item's
    // template fills its first five columns.
    QVERIFY(w.cmdNew_Click());
    QCOMPARE(w.txtID->text(), QString("2"));
    // The common reports propose a bare number, without the year suffix of the random-sample
    // reports.
    QCOMPARE(w.txtInsNo->text(), QString("2"));
    QCOMPARE(w.msflex->dataRowCount(), 1);
    // Before an item is chosen the fresh row is blank; the template comes with the choice below.
    QCOMPARE(w.msflex->TextMatrix(1, 1), QString());
    chooseItem(w, test::quality_data::Pin);
    QCOMPARE(w.txtPartNo->text(), QString("Guide pin"));
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("10"));
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString());
    QVERIFY(f.messages.violations().isEmpty());
}

void TstFrmInspectionIn::editorKeys()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionIn& w = d.open();
    f.messages.clear();
    // Limits: 15 characters of description, 6 elsewhere; any character.
    typeAt(w, 1, 1, "Outer diameter of bore");
    // Five letters, a blank, eight letters and a blank make fifteen characters, so the text is cut
    // before "of", and the trailing blank stays.
    QCOMPARE(w.msflex->TextMatrix(1, 1), QString("Outer diameter "));
    typeAt(w, 1, 5, "ab/123456");
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString("ab/123"));
    // Pasted TABs and line breaks never enter a cell.
    w.sheet().placeAt(1, 6);
    // setText puts the text in at once, as a paste does, without key presses. TAB, carriage return
    // and line feed become one blank each. In the stored grid a TAB parts the columns and a
    // carriage return the rows, so either one inside a cell would break the grid when read back.
    ed(w)->setText("1\t2\r\n");
    QCOMPARE(w.msflex->TextMatrix(1, 6), QString("1 2  "));

    // Enter in the last cell of the last row with a blank dimension: the warning, no row.
    w.sheet().placeAt(1, 14);
    QTest::keyClick(ed(w), Qt::Key_Return);
    QCOMPARE(f.messages.lastText(), QString("You must fill Atleast 'Dimension' column to goahead!!!"));
    QCOMPARE(w.msflex->dataRowCount(), 1);
    // Down from the last row is refused for the same reason as Enter, but its text ends without
    // the three exclamation marks, so the two messages are compared separately.
    w.sheet().placeAt(1, 1);
    QTest::keyClick(ed(w), Qt::Key_Down);
    QCOMPARE(f.messages.lastText(), QString("You must fill Atleast 'Dimension' column to goahead"));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Exclamation);

    // The dimension and its tolerances give the range 9.9 to 10.1, so 9.89 falls just below it and
    // 9.9 is exactly on the bound.
    typeAt(w, 1, 2, "10");
    typeAt(w, 1, 3, "-0.1");
    typeAt(w, 1, 4, "0.1");
    typeAt(w, 1, 5, "9.89");
    // Leaving the cell marks it; a value on the bound is not marked.
    QTest::keyClick(ed(w), Qt::Key_Return);
    QVERIFY(w.sheet().isMarked(1, 5));
    QCOMPARE(w.msflex->cellForeColor(1, 5), QColor(255, 0, 0));
    QCOMPARE(w.msflex->Col(), 6);
    // Enter moved the editor on to column 6, which still holds the pasted "1 2  "; selecting all
    // lets the new value replace it.
    ed(w)->selectAll();
    QTest::keyClicks(ed(w), "9.9");
    QTest::keyClick(ed(w), Qt::Key_Return);
    QVERIFY(!w.sheet().isMarked(1, 6));
    // Right moves only from the end of the text, Left only from its start.
    ed(w)->setText("10");
    // The caret stands between the 1 and the 0. The first Right merely brings it to the end of the
    // text, so the column is still 7; the second one moves on to column 8.
    ed(w)->setCursorPosition(1);
    QTest::keyClick(ed(w), Qt::Key_Right);
    QCOMPARE(w.msflex->Col(), 7);
    QTest::keyClick(ed(w), Qt::Key_Right);
    QCOMPARE(w.msflex->Col(), 8);
    // Column 8 is empty, so the caret is at the start of its text and a single Left goes back.
    QTest::keyClick(ed(w), Qt::Key_Left);
    QCOMPARE(w.msflex->Col(), 7);

    // From column 14 of the last row with the dimension filled: a new row numbered 2.
    w.sheet().placeAt(1, 14);
    // The same key gave the warning earlier; row 1 now has the dimension 10, so it adds a row and
    // puts the editor in its first column after the serial.
    QTest::keyClick(ed(w), Qt::Key_Return);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    QCOMPARE(w.msflex->TextMatrix(2, 0), QString("2"));
    QCOMPARE(w.msflex->Row(), 2);
    QCOMPARE(w.msflex->Col(), 1);
    // Left from column 1 goes to column 14 of the row above.
    QTest::keyClick(ed(w), Qt::Key_Left);
    QCOMPARE(w.msflex->Row(), 1);
    QCOMPARE(w.msflex->Col(), 14);
    // Up from a last row with text only moves; from a blank last row it removes it.
    typeAt(w, 2, 1, "x");
    // Row 2 holds "x" and is therefore kept when the editor leaves it upwards.
    QTest::keyClick(ed(w), Qt::Key_Up);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    // With an empty text this call just puts the editor on the cell; the clear after it takes the
    // "x" away and leaves the row blank.
    typeAt(w, 2, 1, "");
    ed(w)->clear();
    QTest::keyClick(ed(w), Qt::Key_Up);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    QCOMPARE(w.msflex->Row(), 1);
    // Delete edits the editor's text; it does not empty the cell.
    w.sheet().placeAt(1, 2);
    // The cell holds "10" and the caret stands before the 1, so Delete takes that digit and "0"
    // remains.
    ed(w)->setCursorPosition(0);
    QTest::keyClick(ed(w), Qt::Key_Delete);
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("0"));
    QVERIFY(f.messages.violations().isEmpty());
}

void TstFrmInspectionIn::checksInOrder_data()
{
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    // Each row names the one entry to be left blank, the message it must bring and the icon of
    // that message, which differs from check to check.
    QTest::newRow("number") << "number" << "Enter the Inspection Number..." << int(MsgIcon::Exclamation);
    QTest::newRow("customer") << "customer" << "Please Select a Customer....." << int(MsgIcon::Question);
    QTest::newRow("item") << "item" << "Please Select a Item Code/Part No......" << int(MsgIcon::Question);
    QTest::newRow("qty") << "qty" << "Please Enter the Qty" << int(MsgIcon::Critical);
    QTest::newRow("inspected by") << "insby" << "Enter the Person who has made the Inspection" << int(MsgIcon::Question);
    QTest::newRow("dimension") << "dimension" << "You must fill 'Dimension' column !!!" << int(MsgIcon::Exclamation);
}

void TstFrmInspectionIn::checksInOrder()
{
    QFETCH(QString, blank);
    QFETCH(QString, message);
    QFETCH(int, icon);
    Desk d;
    Fixture& f = d.f;
    frmInspectionIn& w = d.open();
    // The sheet is complete at first, so that the one entry emptied below is the sole reason for
    // the refusal.
    fillNew(w, "1");
    // A second row whose dimension is N/A passes; the first blank one stops.
    w.msflex->addRow({"2", "Thread", "N/A", "", "", "ok"});
    // The number, the inspector and the dimension get blanks instead of an empty text: blanks
    // alone must count as not filled in.
    if (blank == "number")
        w.txtInsNo->setText("  ");
    else if (blank == "customer")
        w.cmbCustomer->setCurrentIndex(-1);
    else if (blank == "item")
        w.cmbComp->setCurrentIndex(-1);
    else if (blank == "qty")
        w.txtDCqty->clear();
    else if (blank == "insby")
        w.cmbInsBy->setEditText(" ");
    else
        w.msflex->setTextMatrix(2, 2, " ");
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    // A single message means that the first failing check ends the save, before the store
    // question.
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(int(f.messages.shown().last().icon), icon);
    QCOMPARE(f.count("InspectionIn"), 0);
    // The dimension check also leads the user to the spot: the editor is open on the second row's
    // dimension, not on row 1, which is filled.
    if (blank == "dimension") {
        QCOMPARE(w.msflex->Row(), 2);
        QCOMPARE(w.msflex->Col(), 2);
        QVERIFY(w.msflex->isEditorVisible());
    }
}

void TstFrmInspectionIn::duplicateNumber()
{
    Desk d;
    Fixture& f = d.f;
    insertReport(f, 1, "Q-5");
    frmInspectionIn& w = d.open();
    QVERIFY(w.cmdNew_Click());
    // The leading blank and the small letter must not hide the clash with the stored "Q-5".
    fillNew(w, " q-5");
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), QString(" A Record with same Inspection No. already exists ! "));
    QCOMPARE(f.count("InspectionIn"), 1);
    // Saved meanwhile at another workstation, between the question and the write.
    w.txtInsNo->setText("Q-6");
    f.messages.clear();
    {
        // The other report is inserted while the store question is open. At that moment the first
        // duplicate check has already passed, so just a second check after the answer can find the
        // clash. The count compared with 0 is for messages shown during a transaction: the user's
        // answer must not be waited for with one open.
        test::WhileAsking other(f.messages, [&] { insertReport(f, 7, "Q-6"); });
        f.messages.answer(MsgAnswer::Yes);
        QVERIFY(!w.cmdSave_Click());
        QVERIFY(other.acted());
        QCOMPARE(other.shownInTransaction, 0);
    }
    QCOMPARE(f.messages.lastText(), QString(" A Record with same Inspection No. already exists ! "));
    // The two reports are Q-5 and the one inserted meanwhile; the refused one added nothing.
    QCOMPARE(f.count("InspectionIn"), 2);
    // The screen stays in the new state, so another number can be typed without entering the sheet
    // again.
    QVERIFY(w.isNewState());
}

void TstFrmInspectionIn::browseSearchAndModify()
{
    Desk d;
    Fixture& f = d.f;
    insertReport(f, 1, "A1");
    insertReport(f, 2, "A2");
    insertReport(f, 3, "A3");
    frmInspectionIn& w = d.open();
    // The screen opens on the last report of the list.
    QCOMPARE(w.txtInsNo->text(), QString("A3"));
    QVERIFY(f.messages.shown().isEmpty());
    // Browsing goes round: Next from the last report A3 leads to the first, and Previous from A1
    // back to A3.
    w.cmdMoveNext_Click();
    QCOMPARE(w.txtInsNo->text(), QString("A1"));
    w.cmdMovePrevious_Click();
    QCOMPARE(w.txtInsNo->text(), QString("A3"));
    w.cmdMoveFirst_Click();
    QCOMPARE(w.txtInsNo->text(), QString("A1"));
    // The shown grid is the stored one, its marks worked out.
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString("10.2"));
    QVERIFY(w.sheet().isMarked(1, 5));
    QVERIFY(!w.sheet().isMarked(1, 6));

    // Search: found, the browse list stays on A1.
    w.txtGO->setText(" a2 ");
    // The search ignores the blanks around the number and the case, so " a2 " finds A2.
    QTest::keyClick(w.txtGO, Qt::Key_Return);
    QCOMPARE(w.txtInsNo->text(), QString("A2"));
    w.txtGO->setText("B9");
    w.lblGO_Click();
    QCOMPARE(f.messages.lastText(), QString(" NO Inspection Report exists with this No."));
    // A search without a result leaves the report found before on the screen.
    QCOMPARE(w.txtInsNo->text(), QString("A2"));

    // Modify the report found; the screen then shows the one the browse list stands on.
    w.txtRem->setText("Burr on face");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    // The screen shows A2 while the browse list stands on A1; the change must go to the report
    // that is shown.
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(f.messages.shown()[0].text, QString("Are you sure to Modify ?"));
    QCOMPARE(f.messages.lastText(), QString("Record Stored successfully ."));
    QCOMPARE(f.scalar("SELECT Remarks FROM InspectionIn WHERE Id = 2").toString(), QString("Burr on face"));
    QCOMPARE(w.txtInsNo->text(), QString("A1"));
    // Next from A1 reaches A2, which proves that the search had not moved the list, and the new
    // remark is read back from the table.
    w.cmdMoveNext_Click();
    QCOMPARE(w.txtRem->text(), QString("Burr on face"));
}

void TstFrmInspectionIn::unchangedModifyKeepsEveryColumn()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionIn& w = d.open();
    // The apostrophe in the number has to come through the store and the later modification as an
    // ordinary character.
    QVERIFY(saveNew(f, w, "O'Neil 1"));
    // Remarks of blanks alone are stored as the single blank the row already has, so this entry
    // must not count as a change of the row.
    w.txtRem->setText("  ");
    // Selecting all the columns also catches a change in those the screen does not show.
    const QStringList before = f.rows("SELECT * FROM InspectionIn");
    const QStringList ref = f.rows("SELECT * FROM InspectRef");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(f.rows("SELECT * FROM InspectionIn"), before);
    QCOMPARE(f.rows("SELECT * FROM InspectRef"), ref);

    // Modified after another workstation deleted it: told, nothing stored.
    f.exec("DELETE FROM InspectionIn");
    // The report is still on the screen although its row is gone, so the modification finds
    // nothing to change and must not insert the report anew.
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(!w.cmdModify_Click());
    QVERIFY(f.messages.contains("deleted at another workstation"));
    QCOMPARE(f.count("InspectionIn"), 0);
}

void TstFrmInspectionIn::deleteTheLastReport()
{
    Desk d;
    Fixture& f = d.f;
    // The report is inserted without a template, so the item's template is added by hand; it is
    // needed to see what the deletion leaves alone.
    insertReport(f, 1, "1");
    f.exec("INSERT INTO InspectRef (Id, ItemId, InsRefData, TotRows) VALUES (1, 1, '1', 2)");
    frmInspectionIn& w = d.open();
    f.messages.clear();
    f.messages.answer(MsgAnswer::No);
    // After a No the handler returns false and the report is still there.
    QVERIFY(!w.cmdDelete_Click());
    QCOMPARE(f.count("InspectionIn"), 1);
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdDelete_Click());
    // The third message comes from showing the now empty table, which also brings the screen into
    // the new state.
    QCOMPARE(f.messages.shown().size(), 3);
    QCOMPARE(f.messages.shown()[0].text, QString("Are You Sure To Delete ?"));
    QCOMPARE(f.messages.shown()[1].text, QString("Record Deleted Successfully."));
    QCOMPARE(f.messages.shown()[2].text, QString("No records to Display ."));
    QVERIFY(w.isNewState());
    QCOMPARE(f.count("InspectionIn"), 0);
    // The template belongs to the item, not to the report, and outlives it.
    QCOMPARE(f.count("InspectRef"), 1);
    // The deleted report's id is not proposed again.
    QCOMPARE(w.txtID->text(), QString("2"));
    // The number, unlike the id, starts again at 1, since it follows the reports that are still
    // stored.
    QCOMPARE(w.txtInsNo->text(), QString("1"));
}

void TstFrmInspectionIn::itemChoiceOverAShownReport()
{
    Desk d;
    Fixture& f = d.f;
    // Three rows are stored, one more than the template has, so that the cutting of the grid can
    // be seen.
    insertReport(f, 1, "1", 3);
    // The item's template: two rows whose second dimension is 20.
    f.exec("INSERT INTO InspectRef (Id, ItemId, InsRefData, TotRows) VALUES (1, 1, ?, 3)",
           {QString("1\tLength\t10.15\t-0.1\t0.1\r2\tWidth\t20\t0\t0.5")});
    frmInspectionIn& w = d.open();
    // Before the choice row 2 is measured against 10 with 0.1 either way, and its 10.2 is out.
    QVERIFY(w.sheet().isMarked(2, 5));
    chooseItem(w, test::quality_data::Pin);
    // The grid takes the template's two rows; the third goes together with its samples.
    QCOMPARE(w.msflex->dataRowCount(), 2);
    QCOMPARE(w.msflex->TextMatrix(1, 1), QString("Length"));
    QCOMPARE(w.msflex->TextMatrix(2, 2), QString("20"));
    // The samples of the remaining rows stay; their marks follow the new dimensions.
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString("10.2"));
    // The first dimension is now 10.15 with 0.1 either way, a range of 10.05 to 10.25, so the same
    // 10.2 is within it and loses its mark.
    QVERIFY(!w.sheet().isMarked(1, 5));
    QVERIFY(w.sheet().isMarked(2, 5));
    // Row 2 now asks for 20 to 20.5. Its second sample, 10, was good against the old dimension and
    // is out against the new one.
    QVERIFY(w.sheet().isMarked(2, 6));
    // The written block is left selected (the fixed serial column takes no selection).
    const auto sel = w.msflex->table()->selectionModel()->selectedIndexes();
    // Two rows by the four columns from description to upper tolerance make eight cells.
    QCOMPARE(sel.size(), 8);
    // The table view counts its rows from 0, so rows 0 and 1 here are the rows 1 and 2 of
    // TextMatrix; the columns have the same numbers in both.
    for (const QModelIndex& i : sel)
        QVERIFY(i.row() <= 1 && i.column() >= 1 && i.column() <= 4);

    // An item without a name: its message, the grid unchanged.
    f.messages.clear();
    chooseItem(w, test::quality_data::Bush);
    QCOMPARE(f.messages.lastText(),
             QString("ItemName does not exist for this ItemCODE. Close the Screen and edit the ItemName from   MENU  "
                     "Master-->Production-->Component"));
    // The grid still shows the pin's template, as an item without a name brings none of its own.
    QCOMPARE(w.msflex->TextMatrix(1, 1), QString("Length"));
}

void TstFrmInspectionIn::hiddenItemStopsModify()
{
    Desk d;
    Fixture& f = d.f;
    // The report is stored for the hidden item, which the screen itself would not offer.
    insertReport(f, 1, "1", 1, test::quality_data::Bharat, test::quality_data::Shaft);
    frmInspectionIn& w = d.open();
    QCOMPARE(w.cmbCustomer->currentText(), QString("O'Brien & Sons"));
    // The item box has no entry for the hidden item and stays without a choice, while the rest of
    // the report is shown as usual.
    QCOMPARE(w.cmbComp->currentIndex(), -1);
    QCOMPARE(w.txtInsNo->text(), QString("1"));
    f.messages.clear();
    // The missing choice is caught by the item check, so a modification cannot store the report
    // without an item.
    QVERIFY(!w.cmdModify_Click());
    QCOMPARE(f.messages.lastText(), QString("Please Select a Item Code/Part No......"));
    // This sets the box without the activated signal, so the item changes but its template is not
    // brought in.
    pick(w.cmbComp, test::quality_data::Pin);
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdModify_Click());
    // The customer is kept and the item is the newly picked one.
    QCOMPARE(f.rows("SELECT CustId, ItemId FROM InspectionIn"), QStringList{"2|1"});
}

void TstFrmInspectionIn::rights_data() { test::documentRightsRows(); }

void TstFrmInspectionIn::rights()
{
    QFETCH(int, value);
    QFETCH(QString, buttons);
    Desk d;
    // One stored report is enough: the screen opens on it, so the rights for a shown report can be
    // checked too.
    insertReport(d.f, 1, "1");
    frmInspectionIn& w = d.openWithRights("mnuInsCommon", value);
    QVERIFY(d.s->ok);
    test::checkDocumentRights(d.f, w, value, buttons, "InspectionIn");
}

void TstFrmInspectionIn::print_data()
{
    QTest::addColumn<int>("rows");
    // Twenty rows fill the form as it is, 21 add one row and still fit the page, and 25 need a
    // second one.
    QTest::newRow("20") << 20;
    QTest::newRow("21") << 21;
    QTest::newRow("25") << 25;
}

void TstFrmInspectionIn::print()
{
    QFETCH(int, rows);
    Desk d;
    Fixture& f = d.f;
    insertReport(f, 1, "QC-9", rows);
    f.exec("UPDATE InspectionIn SET Remarks = 'See sketch' ");
    frmInspectionIn& w = d.open();
    PreviewRecorder previews;
    f.messages.clear();
    // The shown report is stored and unchanged, so the preview comes without a question.
    click(w.cmdPrint);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& sh = *previews.shown.first().sheet(0);
    QCOMPARE(sh.text("E3"), QString("Velto Works"));
    QCOMPARE(sh.text("E5"), QString("Pune 411 019"));
    QCOMPARE(sh.text("E6"), QString("Ph. 020 2711"));
    QCOMPARE(sh.text("L6"), QString("QC-9"));
    QCOMPARE(sh.text("E9"), QString("PIN-10"));
    QCOMPARE(sh.text("E10"), QString("Guide pin"));
    QCOMPARE(sh.text("E13"), QString("4"));
    QCOMPARE(sh.text("L9"), QString("Acme Engineering"));
    QCOMPARE(sh.text("L10"), QString("V-ACME"));
    // The challan screens print the order number and the kind of challan in these two cells; a
    // common report has neither.
    QCOMPARE(sh.text("E11"), QString());
    QCOMPARE(sh.text("L11"), QString());
    for (int i = 1; i <= rows; ++i) {
        // The first measured row is on sheet row 16: the twentieth lands on 35 and the
        // twenty-first on 36.
        const int r = 15 + i;
        QCOMPARE(sh.text(r, 3), QString("Dia %1").arg(i));
        QCOMPARE(sh.text(r, 4), QString("10"));
        QCOMPARE(sh.text(r, 7), QString("10.2*"));  // out of tolerance
        QCOMPARE(sh.text(r, 8), QString("10"));
        QCOMPARE(sh.text(r, 9), QString());
        // Rows past the twentieth are added to the form, so their serial number and borders are
        // looked at as well.
        if (i > 20) {
            QCOMPARE(sh.text(r, 2), QString::number(i));
            // A cell may be missing, which gives a null pointer, so both are checked before their
            // formats are read.
            QVERIFY(sh.cell(r, 2) && sh.cell(r, 16));
            const print::CellFormat& fm = sh.cell(r, 2)->format;
            QCOMPARE(fm.left, print::BorderStyle::Thin);
            QCOMPARE(fm.right, print::BorderStyle::Thin);
            QCOMPARE(fm.top, print::BorderStyle::Thin);
            QCOMPARE(sh.cell(r, 16)->format.right, print::BorderStyle::Thin);
        }
    }
    // The added rows push the foot of the sheet down: with 25 rows extra is 5, the remarks move
    // from row 37 to 42 and the signatures from 39 to 44.
    const int extra = std::max(0, rows - 20);
    QCOMPARE(sh.text(37 + extra, 3), QString("See sketch"));
    QCOMPARE(sh.text(37 + extra, 2), QString("Rem. :"));
    // Twenty rows, and one more, make one page with the signatures on it; a longer
    // report goes on to a second page under the samples' headings again, the
    // signatures never alone there: the remarks go with them.
    print::PageRenderer pages(previews.shown.first());
    const int signatures = 39 + extra;
    QCOMPARE(sh.text(signatures, 2), QString("Inspected By"));
    QCOMPARE(sh.text(signatures, 12), QString("Approved By"));
    QCOMPARE(pages.pageCount(), rows == 25 ? 2 : 1);
    // The last page is the second one for 25 rows and the first one otherwise; the remarks and
    // signatures must be together on it.
    const QList<int>& last = pages.page(pages.pageCount() - 1).rows;
    QVERIFY(last.contains(signatures));
    QVERIFY(last.contains(37 + extra));
    if (pages.pageCount() > 1)
        QCOMPARE(last.mid(0, 2), (QList<int>{14, 15}));  // the headings repeated
    // The sample prints are written in one of the three runs, so the others do not overwrite them.
    if (rows == 20) {
        const QString dir = test::printsFolder();
        QString error;
        QVERIFY2(pages.savePdf(dir + "/quality-common-report.pdf", &error), qPrintable(error));
        QVERIFY(pages.image(0).save(dir + "/quality-common-report.png"));
    }
}

void TstFrmInspectionIn::printUnsaved()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionIn& w = d.open();
    PreviewRecorder previews;
    // The new report is filled in but not stored, which is what makes Print ask.
    fillNew(w, "1");
    f.messages.clear();
    f.messages.answer(MsgAnswer::No);
    w.cmdPrint_Click();
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown()[0].text, QString("Do you want to save changes?"));
    QCOMPARE(f.messages.shown()[1].text, QString("You should save the Record First in order to take print..."));
    QCOMPARE(previews.shown.size(), 0);
    // Yes saves and does not print.
    f.messages.clear();
    // The first Yes is for saving the changes, the second for the store question of the save. The
    // sheet is still filled in from before the refusal.
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    w.cmdPrint_Click();
    QCOMPARE(f.count("InspectionIn"), 1);
    // The user has to press Print once more to get the now stored report.
    QCOMPARE(previews.shown.size(), 0);
}

void TstFrmInspectionIn::screenshotInMainWindow()
{
    Desk d;
    Fixture& f = d.f;
    // Unlike the random-sample screen this one opens on the stored report, so its four rows are
    // there without any choice.
    insertReport(f, 1, "QC-1", 4);
    QVERIFY(test::screenshotInMainWindow(f, "mnuInsCommon", "frminspectionin.png", [](QWidget* screen) {
        // The cast gives null if the menu entry opened another screen, so it is checked before the
        // grid is used.
        auto* w = qobject_cast<frmInspectionIn*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 4);
    }));
}

// Widgets need a QApplication, which this macro creates; the number series test does without one.
QTEST_MAIN(TstFrmInspectionIn)
#include "tst_frminspectionin.moc"
