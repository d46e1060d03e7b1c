// The individual-sample sheet driven as a user drives it: the typed header, the
// piece headings, the checks in their order, Save, Modify, Delete, the browse that
// wraps, the serial search, the series shared with the random reports, the rights,
// the print and the screen inside the main window.
#include "core/platform/appstate.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "documentrights.h"
#include "qualitydata.h"
#include "quality/screens/frminspectioninde.h"
#include "quality/screens/inspectionsheet.h"
#include "quality/inspectionprint.h"
#include "quality/randomreport.h"

#include <QCheckBox>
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


using Desk = test::Desk<frmInspectionInde>;

// Picks an entry as the user does, from the box's whole list.
void choose(QComboBox* box, int id)
{
    // The list has to be filled before findData looks through it, or the id would not be found; an
    // id missing from the box gives -1, which clears the choice.
    ensure_combo(box);
    box->setCurrentIndex(box->findData(id));
    // Qt emits activated for a user's pick but not for setCurrentIndex, so it is emitted by hand
    // to run what the screen does on a choice.
    emit box->activated(box->currentIndex());
}

// Types straight into a cell, as the user does.
void typeAt(frmInspectionInde& w, int row, int col, const QString& text)
{
    w.sheet().placeAt(row, col);
    // Delete empties the cell first, so the text replaces the old value: a cell holding "10" given
    // "11" ends as "11", not "1011". On a locked cell neither key has an effect.
    QTest::keyClick(w.msflex->editor(), Qt::Key_Delete);
    QTest::keyClicks(w.msflex->editor(), text);
}

// Fills a new sheet so that it passes the checks before saving. The sheet date and the remarks are
// left untouched, and the quotes in the challan number show that such text reaches the table
// unharmed. Tests that need a refusal blank one field afterwards.
void fillNew(frmInspectionInde& w, const QString& no)
{
    w.txtSheetno->setText(no);
    w.txtSno->setText("101");
    w.txtBatchNo->setText("B-7");
    w.txtDCNo->setText("DC 'A'");
    w.txtDCqty->setText("40");
    choose(w.cmbCust, test::quality_data::Bharat);
    choose(w.cmbComp, test::quality_data::Pin);
    w.txtDesc->setText("Final lot");
    w.txtPOno->setText("PO-1");
    w.cmbInsBy->setEditText("Ravi");
    test::typeMeasuredRow(w, typeAt);
}

// Writes a stored sheet straight into the table, past the screen's checks and numbering, so the
// caller must choose a free id. The customer is fixed at 1. TotRows counts the heading row too, so
// 3 measured rows are stored as 4.
void insertSheet(Fixture& f, int id, const QString& no, double slno, int item = 1, int rows = 1)
{
    f.exec("INSERT INTO InspectionInde (Id, CustId, ItemId, SheetNo, slno, Batchno, pono, \"desc\", SheetDate, DcNo, DcDate, "
           "Qty, InsBy, Remarks, InsData, TotRows) VALUES (?, 1, ?, ?, ?, 'B1', 'PO-9', 'Lot', '2026-06-01 00:00:00', '12', "
           "'2026-05-30 00:00:00', 20, 'Meena', 'Fine', ?, ?)",
           {id, item, no, slno, test::gridOf(rows), rows + 1});
}

// Reads the whole table, the grid text included, in key order, so that two readings can be
// compared as lists. The name desc is quoted because it is an SQL keyword.
const char* AllColumns = "SELECT Id, CustId, ItemId, SheetNo, slno, Batchno, pono, \"desc\", SheetDate, DcNo, DcDate, Qty, "
                         "InsBy, Remarks, InsData, TotRows FROM InspectionInde ORDER BY Id";

} // namespace

// QtTest runs the private slots in turn, and a slot ending in _data supplies the rows for the slot
// it is named after. The test slots build their own Desk, so no sheet or message passes from one
// to the next.
class TstFrmInspectionInde : public QObject {
    Q_OBJECT
private slots:
    void newSaveAndUnchangedModify();
    void listsAtOpening_data();
    void listsAtOpening();
    void checksInOrder_data();
    void checksInOrder();
    void numberSharedWithRandomReports();
    void browseWrapsAndDeleteTheLast();
    void modifyOfASheetDeletedElsewhere();
    void serialSearch_data();
    void serialSearch();
    void lockColumnsAndBlankLastRow();
    void rights_data();
    void rights();
    void print();
    void screenshotInMainWindow();
};

// What the customer and item boxes offer when the screen opens on a new sheet (the
// visible items) and on a stored one of a hidden item (every item, the sheet's chosen).
void TstFrmInspectionInde::listsAtOpening_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("new sheet") << false << QStringList{"BUSH", "PIN-10"} << QString();
    QTest::newRow("stored sheet") << true << QStringList{"BUSH", "PIN-10", "SHAFT"} << QString("SHAFT");
}

void TstFrmInspectionInde::listsAtOpening()
{
    QFETCH(bool, stored);
    QFETCH(QStringList, items);
    QFETCH(QString, chosen);
    Desk d;
    Fixture& f = d.f;
    // The sheet must be in the table before open(), because the screen decides as it opens: with a
    // stored sheet it shows the last one, with an empty table it starts a new one.
    if (stored)
        insertSheet(f, 1, "S-1", 5, test::quality_data::Shaft);
    frmInspectionInde& w = d.open();
    QVERIFY(d.s->ok);
    // What each box offers when the user drops it down; a shown sheet's item stays chosen.
    for (QComboBox* box : {w.cmbComp, w.cmbCust, w.cmbSrchComp})
        ensure_combo(box);
    QStringList shown;
    for (int i = 0; i < w.cmbComp->count(); ++i)
        shown << w.cmbComp->itemText(i);
    // Compares the order as well as the names, so the box must list its items alphabetically here.
    QCOMPARE(shown, items);
    QCOMPARE(w.cmbComp->currentText(), chosen);
    QCOMPARE(w.cmbCust->count(), 2);
    // The search box offers the hidden SHAFT in both cases, 3 items against the 2 of a new sheet,
    // so stored sheets of a hidden item can still be looked for.
    QCOMPARE(w.cmbSrchComp->count(), 3);
}

// Follows one sheet through its life: opened on an empty table, filled, saved, modified without a
// change, then followed by the next New. The steps build on each other, so their order matters.
void TstFrmInspectionInde::newSaveAndUnchangedModify()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionInde& w = d.open();
    QVERIFY(d.s->ok);
    // An empty table opens on a new sheet without a word.
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(w.isNewState());
    QCOMPARE(w.txtSheetno->text(), QString("1"));
    ensure_combo(w.cmbComp);
    QCOMPARE(w.cmbComp->findText("SHAFT"), -1);
    fillNew(w, "1");
    QCOMPARE(w.txtvendcode->text(), QString("V-OB"));
    // The sample columns run from 5 to 14, ten pieces, and are headed with the serials counted up
    // from the typed one: 101 gives 101 to 110, and 7 below gives 7 to 16.
    QCOMPARE(w.msflex->TextMatrix(0, 5), QString("101"));
    QCOMPARE(w.msflex->TextMatrix(0, 14), QString("110"));
    w.txtSno->setText("7");
    QCOMPARE(w.msflex->TextMatrix(0, 5), QString("7"));
    QCOMPARE(w.msflex->TextMatrix(0, 14), QString("16"));
    // Puts the serial back, because the stored row compared below expects 101.
    w.txtSno->setText("101");
    // The dimension is 10 with limits of -0.1 and 0.1, so a sample outside 9.9 to 10.1 is marked;
    // the first piece of the typed row is such a one.
    QVERIFY(w.sheet().isMarked(1, 5));
    // The answer is queued beforehand because the question is asked inside cmdSave_Click. One
    // answer is enough for two messages, as the second is a plain notice.
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdSave_Click());
    QCOMPARE(f.messages.shown().size(), 2);
    QCOMPARE(f.messages.shown()[0].text, QString("Store the data ?"));
    QCOMPARE(f.messages.shown()[1].text, QString("Record Stored successfully ."));
    // Empty remarks are stored as a single space, and TotRows is 2 for one measured row and the
    // heading. The date was not typed, so it is the one the screen put in itself.
    QCOMPARE(f.rows("SELECT Id, CustId, ItemId, SheetNo, slno, Batchno, pono, \"desc\", SheetDate, DcNo, Qty, InsBy, Remarks, "
                    "TotRows FROM InspectionInde"),
             QStringList{"1|2|1|1|101|B-7|PO-1|Final lot|2026-06-15 00:00:00|DC 'A'|40|Ravi| |2"});
    // Saving also keeps the item's template: columns 0 to 4 joined by tabs, without the samples.
    // The next new sheet of this item starts from it.
    QCOMPARE(f.scalar("SELECT InsRefData FROM InspectRef WHERE ItemId = 1").toString(), QString("1\tDia\t10\t-0.1\t0.1"));
    // A shown sheet keeps its customer, item, number and date.
    QVERIFY(!w.cmbCust->isEnabled());
    QVERIFY(!w.cmbComp->isEnabled());
    QVERIFY(!w.txtSheetno->isEnabled());

    // An unchanged Modify leaves every column as it was.
    const QStringList before = f.rows(AllColumns);
    // Cleared so that the first message found below is Modify's question and not one left from the
    // save.
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdModify_Click());
    QCOMPARE(f.messages.shown()[0].text, QString("Are you sure to save the editing ?"));
    QCOMPARE(f.messages.lastText(), QString("Records Modified"));
    QCOMPARE(f.rows(AllColumns), before);

    // The next New: the year's next number, a fresh sheet; the item's template
    // fills the dimensions, the samples stay empty.
    QVERIFY(w.cmdNew_Click());
    // The first sheet of an empty table got a bare "1"; once the table holds a sheet, the proposed
    // number carries the year as well.
    QCOMPARE(w.txtSheetno->text(), QString("2 /26-27"));
    QCOMPARE(w.txtSno->text(), QString());
    choose(w.cmbComp, test::quality_data::Pin);
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("10"));
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString());
    // Enter in the item box chooses the entry shown and moves to the description.
    w.cmbComp->setCurrentIndex(w.cmbComp->findData(test::quality_data::Pin));
    w.cmbComp->setFocus();
    QTest::keyClick(w.cmbComp, Qt::Key_Return);
    QCOMPARE(w.txtPartNo->text(), QString("Guide pin"));
    QVERIFY(w.txtDesc->hasFocus());
    // An item without a name is told on choosing it.
    f.messages.clear();
    // The missing name is reported already at the choice; the save has its own check for it, with
    // a different wording.
    choose(w.cmbComp, test::quality_data::Bush);
    QCOMPARE(f.messages.lastText(), QString("ItemName does not exist for this Item. Close the Screen and edit the ItemName "
                                            "from   MENU  Master-->Production-->Component"));
    QVERIFY(f.messages.violations().isEmpty());
}

void TstFrmInspectionInde::checksInOrder_data()
{
    // Holds the object name of the field to empty, or "dim" for the dimension cell of the grid,
    // which is no widget of its own.
    QTest::addColumn<QString>("blank");
    QTest::addColumn<QString>("message");
    QTest::newRow("serial") << "txtSno" << "Enter the Serial Number..... ";
    QTest::newRow("batch") << "txtBatchNo" << "Enter the Batch Number..... ";
    QTest::newRow("number") << "txtSheetno" << "Enter the Inspection Number..... ";
    QTest::newRow("challan") << "txtDCNo" << "Please Enter a DC Number.....";
    QTest::newRow("quantity") << "txtDCqty" << "Please Enter a DC Quantity.....";
    QTest::newRow("customer") << "cmbCust" << "Please Select Customer Name.....";
    QTest::newRow("item") << "cmbComp" << "Please Select Item Name.....";
    QTest::newRow("item name") << "txtPartNo" << "ItemName does not exist for this ItemCODE. Close this Screen and edit "
                                                 "the ItemName from    MENU  Master-->Production-->Component ";
    QTest::newRow("description") << "txtDesc" << " Please Type the Description ..... ";
    QTest::newRow("order") << "txtPOno" << "Please Enter the PO Number.....";
    QTest::newRow("inspector") << "cmbInsBy" << "Enter the Person who has made the Inspection.....";
    QTest::newRow("dimension") << "dim" << "You must fill 'Dimension' column !!!";
}

// Starts from a complete sheet and blanks one field, so the single message must be the one for
// that field.
void TstFrmInspectionInde::checksInOrder()
{
    QFETCH(QString, blank);
    QFETCH(QString, message);
    Desk d;
    Fixture& f = d.f;
    frmInspectionInde& w = d.open();
    fillNew(w, "1");
    // A line edit's name finds no combo box and falls through to the last branch. A box needs both
    // steps: text typed into it leaves the index at -1, so setting -1 again would change nothing
    // and the text would stay.
    if (blank == "dim")
        w.msflex->setTextMatrix(1, 2, " ");
    else if (auto* box = w.findChild<QComboBox*>(blank))
        box->setCurrentIndex(-1), box->setEditText(QString());
    else
        w.findChild<QLineEdit*>(blank)->setText(QString());
    f.messages.clear();
    // No answer is queued, since a refused sheet must not get as far as the question about
    // storing. The count of one message also shows that checking stops at the first fault.
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.shown().size(), 1);
    QCOMPARE(f.messages.lastText(), message);
    QCOMPARE(f.count("InspectionInde"), 0);
}

void TstFrmInspectionInde::numberSharedWithRandomReports()
{
    Desk d;
    Fixture& f = d.f;
    // Two random reports in the shared series: number 5 dated in the current year and number 8
    // dated a year earlier. The higher 8 must not influence this year's numbering.
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, ItemId, InsBy, InsData, TotRows) "
           "VALUES (1, 0, 1, '5 /26-27', '2026-05-02 00:00:00', '9', 1, 'X', '', 2)");
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, ItemId, InsBy, InsData, TotRows) "
           "VALUES (2, 0, 1, '8', '2025-05-02 00:00:00', '10', 1, 'X', '', 2)");
    frmInspectionInde& w = d.open();
    // Own table empty: the bare number after the year's highest of the random reports.
    QCOMPARE(w.txtSheetno->text(), QString("6"));
    fillNew(w, "5");  // "5" and "5 /26-27" are one number
    f.messages.clear();
    // The number is taken by a report in the other table, so a check of InspectionInde alone,
    // which is empty here, would let it through.
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(f.messages.lastText(), FinalNoTakenText);
    QCOMPARE(f.count("InspectionInde"), 0);
    // Last year's 8 is free in this one.
    w.txtSheetno->setText("8");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(w.cmdSave_Click());
    // The typed number is stored as it stands; no year is added to it.
    QCOMPARE(f.scalar("SELECT SheetNo FROM InspectionInde").toString(), QString("8"));
}

// With two sheets, Next from the last must come round to the first and Previous from the first
// back to the last. Both are then deleted, to see where the screen goes while a sheet remains and
// when none does.
void TstFrmInspectionInde::browseWrapsAndDeleteTheLast()
{
    Desk d;
    Fixture& f = d.f;
    insertSheet(f, 1, "1", 101);
    insertSheet(f, 2, "2 /26-27", 201);
    frmInspectionInde& w = d.open();
    QCOMPARE(w.txtID->text(), QString("2"));  // the last sheet
    QCOMPARE(w.msflex->TextMatrix(0, 5), QString("201"));
    QCOMPARE(w.cmbCust->currentText(), QString("Acme Engineering"));
    QCOMPARE(w.txtvendcode->text(), QString("V-ACME"));
    QCOMPARE(w.txtPartNo->text(), QString("Guide pin"));
    w.cmdMoveNext_Click();
    QCOMPARE(w.txtID->text(), QString("1"));
    w.cmdMovePrevious_Click();
    QCOMPARE(w.txtID->text(), QString("2"));
    f.messages.answers({MsgAnswer::Yes});
    QVERIFY(w.cmdDelete_Click());
    QCOMPARE(f.messages.lastText(), QString("Record Deleted Successfully."));
    // After a delete the screen moves to the sheet that remains instead of staying on the deleted
    // one.
    QCOMPARE(w.txtID->text(), QString("1"));
    f.messages.clear();
    f.messages.answers({MsgAnswer::Yes});
    QVERIFY(w.cmdDelete_Click());
    // The three messages are the question, the notice of the delete, and the notice that nothing
    // is left; after the last one the screen goes over to a new sheet.
    QCOMPARE(f.messages.shown().size(), 3);
    QCOMPARE(f.messages.shown()[1].text, QString("Record Deleted Successfully."));
    QCOMPARE(f.messages.shown()[2].text, QString("No records to Display ."));
    QVERIFY(w.isNewState());
    QCOMPARE(f.count("InspectionInde"), 0);
    // A deleted sheet's key is never given out again.
    QCOMPARE(w.txtID->text(), QString("3"));
}

void TstFrmInspectionInde::modifyOfASheetDeletedElsewhere()
{
    Desk d;
    Fixture& f = d.f;
    insertSheet(f, 1, "1", 101);
    insertSheet(f, 2, "2", 201);
    frmInspectionInde& w = d.open();
    // The screen opened on sheet 2, the last one, and still shows it when its row disappears
    // underneath.
    f.exec("DELETE FROM InspectionInde WHERE Id = 2");
    f.messages.clear();
    f.messages.answer(MsgAnswer::Yes);
    QVERIFY(!w.cmdModify_Click());
    QVERIFY(!f.messages.shown().isEmpty());
    // The wording of the refusal is left open; what counts is that something is said and that it
    // is not the success message.
    QVERIFY(f.messages.lastText() != "Records Modified");
    // Sheet 1 alone remains: Modify must not bring the deleted row back as a new one.
    QCOMPARE(f.count("InspectionInde"), 1);
}

void TstFrmInspectionInde::serialSearch_data()
{
    QTest::addColumn<int>("item");  // 0: none chosen
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QList<int>>("answers");  // to "Do you want to display Another?" (1 Yes)
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message");
    // Sheets 1 and 2 of item 1 cover the serials 101 to 110 and 105 to 114, sheet 3 of item 2
    // covers 301 to 310. So 104 lies in sheet 1 alone, 106 in both, and 115 in neither. The screen
    // opens on sheet 3, hence "3" where the search finds nothing.
    QTest::newRow("inside") << 1 << "104" << QList<int>{} << "1" << "";
    QTest::newRow("first of the range") << 1 << "101" << QList<int>{} << "1" << "";
    QTest::newRow("past the ranges") << 1 << "115" << QList<int>{} << "3" << "";
    // A second sheet containing the serial brings the question while the first is on view: No
    // stays on sheet 1, Yes goes on to sheet 2.
    QTest::newRow("overlap, no") << 1 << "106" << QList<int>{0} << "1" << "Do you want to display Another?";
    QTest::newRow("overlap, yes") << 1 << "106" << QList<int>{1} << "2" << "Do you want to display Another?";
    QTest::newRow("other item") << 2 << "104" << QList<int>{} << "3" << "";
    QTest::newRow("no item") << 0 << "104" << QList<int>{} << "3" << "Check the ItemName. You selected!!!";
}

void TstFrmInspectionInde::serialSearch()
{
    QFETCH(int, item);
    QFETCH(QString, serial);
    QFETCH(QList<int>, answers);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    Desk d;
    Fixture& f = d.f;
    insertSheet(f, 1, "1", 101);
    insertSheet(f, 2, "2", 105);
    insertSheet(f, 3, "3", 301, 2);
    frmInspectionInde& w = d.open();
    f.messages.clear();
    ensure_combo(w.cmbSrchComp);
    // Index -1 leaves the box without a choice, the case the search answers with a message instead
    // of looking.
    w.cmbSrchComp->setCurrentIndex(item ? w.cmbSrchComp->findData(item) : -1);
    // The answers must be waiting before Enter is pressed, because the question comes up during
    // the search.
    for (int a : answers)
        f.messages.answer(a ? MsgAnswer::Yes : MsgAnswer::No);
    w.txtGO->setText(serial);
    QTest::keyClick(w.txtGO, Qt::Key_Return);
    QCOMPARE(w.txtID->text(), shown);
    // lastText is asked for only when there is a message; an empty expected text means that the
    // search stayed silent.
    QCOMPARE(f.messages.shown().isEmpty() ? QString() : f.messages.lastText(), message);
    QVERIFY(f.messages.violations().isEmpty());
}

void TstFrmInspectionInde::lockColumnsAndBlankLastRow()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionInde& w = d.open();
    fillNew(w, "1");
    w.chkLockCOLS->setChecked(true);
    // Locking freezes columns 0 to 4, up to the tolerances, so the samples from column 5 on scroll
    // beside them; unlocked, column 0 alone stays fixed.
    QCOMPARE(w.msflex->frozenCols(), 5);
    typeAt(w, 1, 2, "99");
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("10"));  // locked: no typing
    w.chkLockCOLS->setChecked(false);
    QCOMPARE(w.msflex->frozenCols(), 1);
    typeAt(w, 1, 2, "11");
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("11"));
    // Down from a row with a dimension adds a row; a click on the row above drops it blank.
    w.sheet().placeAt(1, 3);
    // Row 1 has a dimension, which is what allows Down to add a row below it.
    QTest::keyClick(w.msflex->editor(), Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    w.msflex->clickCell(1, 4);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    // A key move onto the row above drops it too: Left wrapping out of its first cell.
    w.sheet().placeAt(1, 3);
    QTest::keyClick(w.msflex->editor(), Qt::Key_Down);
    QCOMPARE(w.msflex->dataRowCount(), 2);
    QTest::keyClick(w.msflex->editor(), Qt::Key_Left);
    QCOMPARE(w.msflex->Row(), 1);
    // Column 14 is the last sample of the row above, where Left arrives when it wraps.
    QCOMPARE(w.msflex->Col(), 14);
    QCOMPARE(w.msflex->dataRowCount(), 1);
    // With text in it the row stays.
    QTest::keyClick(w.msflex->editor(), Qt::Key_Down);
    // One character is enough to make the row count as used, so the same Left that dropped it
    // before now keeps it.
    QTest::keyClicks(w.msflex->editor(), "x");
    QTest::keyClick(w.msflex->editor(), Qt::Key_Left);
    QCOMPARE(w.msflex->dataRowCount(), 2);
}

void TstFrmInspectionInde::rights_data() { test::documentRightsRows(); }

void TstFrmInspectionInde::rights()
{
    QFETCH(int, value);
    QFETCH(QString, buttons);
    Desk d;
    // A stored sheet is put in first, so that the buttons working on an existing sheet are judged
    // by the rights and not by an empty table.
    insertSheet(d.f, 1, "1", 101);
    test::checkDocumentRights(d.f, d.openWithRights("mnuInsMfgLabIndivi", value), value, buttons, "InspectionInde");
}

void TstFrmInspectionInde::print()
{
    Desk d;
    Fixture& f = d.f;
    insertSheet(f, 1, "QI-4", 101, 1, 3);
    frmInspectionInde& w = d.open();
    // Must exist before the button is pressed, as it collects the previews opened from then on.
    PreviewRecorder previews;
    f.messages.clear();
    QTest::mouseClick(w.cmdPrint, Qt::LeftButton);
    QVERIFY(f.messages.shown().isEmpty());
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& sh = *previews.shown.first().sheet(0);
    // Pairs of cell address and text, split at the bar below, so an expected text cannot contain a
    // bar itself. G15 to P15 are the ten piece headings, 101 to 110, and E12 joins the challan
    // number with its date.
    const QStringList expected{"L6|QI-4",      "E11|PO-9",        "E12|12, Dt. 30/05/2026", "E13|20",
                               "L9|Acme Engineering", "L10|V-ACME", "J11|   Description   :", "L11|Lot",
                               "J13|   BatchNo   :", "L13|B1",   "G15|101",        "P15|110",
                               "E9|PIN-10"};
    for (const QString& e : expected) {
        const QStringList p = e.split('|');
        QCOMPARE(sh.text(p[0]), p[1]);
    }
    // Row and column count from 1, so this is cell O6; it must hold a real date, not text that
    // looks like one.
    QCOMPARE(sh.cell(6, 15)->kind, print::ValueKind::Date);
    // Measured values as their text; out of tolerance with "*".
    QCOMPARE(sh.text(16, 7), QString("10.2*"));
    // Row 18 is the third measured row and column 8 its second sample, H18. The value lies within
    // tolerance and so carries no star.
    QCOMPARE(sh.text(18, 8), QString("10"));
    QCOMPARE(sh.cell(18, 8)->kind, print::ValueKind::Text);
    const QString dir = test::printsFolder();
    print::PageRenderer pages(previews.shown.first());
    QString error;
    QVERIFY2(pages.savePdf(dir + "/quality-individual-sheet.pdf", &error), qPrintable(error));
}

void TstFrmInspectionInde::screenshotInMainWindow()
{
    Desk d;
    Fixture& f = d.f;
    insertSheet(f, 1, "QI-1", 101, 1, 4);
    // A failing check inside the function leaves that function alone, but QtTest still records the
    // test as failed.
    QVERIFY(test::screenshotInMainWindow(f, "mnuInsMfgLabIndivi", "frminspectioninde.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmInspectionInde*>(screen);
        QVERIFY(w);
        QCOMPARE(w->msflex->dataRowCount(), 4);
    }));
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TstFrmInspectionInde)
#include "tst_frminspectioninde.moc"
