// The random-sample final inspection driven as a user drives it: the challans of
// both kinds, the item's report found by challan and item, the checks in their
// order, the shared number series, a pair reported at another workstation, the
// rights, "Load Data" and the print.
#include "challaninspectiondrive.h"
#include "screendriving.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "quality/inspectionprint.h"
#include "quality/screens/frminspection.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>

using namespace velto;
using namespace velto::quality;
using namespace velto::test::inspect;
using velto::test::Fixture;

namespace {

// A sales and a labour challan numbered alike ("D-1") with the pin, for two
// customers; a second sales challan with the nameless bush.
void addChallans(Fixture& f)
{
    // The labour challan further down repeats the number D-1 and the pin, but has customer 2 and
    // 12 pieces against customer 1 and 40 here. A mix-up of the two kinds therefore shows in the
    // customer and in the quantity.
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo) "
           "VALUES (1, 1, 'D-1', '10/06/2026', '2026-06-10 00:00:00', 'PO-77')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 40)");
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo) "
           "VALUES (2, 2, 'D-2', '11/06/2026', '2026-06-11 00:00:00', 'PO-8')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (2, 1, 2, 5)");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, PONo) "
           "VALUES (7, 2, 'D-1', '12/06/2026', '2026-06-12 00:00:00', 'WO-3')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (7, 1, 1, 12)");
}

// The type is the index in the kind box: 0 for the sales challans (DcInv), 1 for the labour
// challans (DcOutgoingInv). The order is kind, challan, item, because findText gives -1 for an
// item that the box does not yet list.
void choosePair(frmInspection& w, int type, const QString& dcNo, const QString& item)
{
    if (w.cmbDCtype->currentIndex() != type)
        choose(w.cmbDCtype, type);
    choose(w.cmbDcNo, dcNo);
    choose(w.cmbComp, w.cmbComp->findText(item));
}

// The masters and the challans; the screen opened on them.
struct Desk : test::Desk<frmInspection> {
    // The base gets addChallans as its seeding step; noChallans uses the base without it to have a
    // desk with no challan at all.
    Desk() : test::Desk<frmInspection>(addChallans) {}
    // The sales challan D-1's pin chosen and its sheet typed.
    frmInspection& onPin()
    {
        // The sheet is left typed but not stored. The tests that change the database behind the
        // screen's back start from this state.
        frmInspection& w = open();
        choosePair(w, 0, "D-1", "PIN-10");
        fillSheet(w);
        return w;
    }
};

} // namespace

// Every slot that drives the screen makes its own Desk, so no slot relies on rows stored by
// another and their order does not matter.
class TstFrmInspection : public QObject {
    Q_OBJECT
private slots:
    void salesAndLabourChallansOfOneNumber();
    void checksInOrder_data();
    void checksInOrder();
    void numberSharedWithIndividualSheets();
    void pairReportedElsewhere();
    void challanGoneMeanwhile();
    void noChallans();
    void rights_data();
    void rights();
    void loadData();
    void print();
    void screenshotInMainWindow();
};

void TstFrmInspection::salesAndLabourChallansOfOneNumber()
{
    Desk d;
    Fixture& f = d.f;
    frmInspection& w = d.open();
    QVERIFY(d.s->ok);
    QCOMPARE(w.cmbDCtype->currentIndex(), -1);  // no first report: the user picks the kind
    QCOMPARE(w.txtInsNo->text(), QString("1"));

    choosePair(w, 0, "D-1", "PIN-10");
    QCOMPARE(w.txtCust->text(), QString("Acme Engineering"));
    QCOMPARE(w.txtDCdate->text(), QString("10/06/2026"));
    // The inspection date is taken over from the challan's date when the pair is chosen, not from
    // the current day.
    QCOMPARE(w.dtpInsDate->date(), QDate(2026, 6, 10));
    QCOMPARE(w.txtDCqty->text(), QString("40"));
    QCOMPARE(w.txtPartNo->text(), QString("Guide pin"));
    QCOMPARE(w.cmdSave->text(), QString("&Save"));
    fillSheet(w);
    // The messages so far are dropped, so that the list compared below holds just those of the
    // save.
    f.messages.clear();
    QVERIFY(save(f, w));
    QCOMPARE(texts(f), QStringList({"Store the data ?", "Record Stored successfully ."}));
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    QVERIFY(!w.cmbDcNo->isEnabled());
    // The remarks left empty are stored as one blank, and TotRows is 2 for one measured row: it
    // counts one more than the data rows.
    QCOMPARE(f.rows("SELECT Id, dctype, CustId, InsNo, InsDate, DcDate, DcNo, Qty, ItemId, InsBy, Remarks, TotRows "
                    "FROM Inspection"),
             QStringList{"1|0|1|1|2026-06-10 00:00:00|2026-06-10 00:00:00|D-1|40|1|Ravi| |2"});
    // The save also writes the item's template, the first five columns of the sheet without the
    // samples. The next report of the pin starts from it.
    QCOMPARE(f.scalar("SELECT InsRefData FROM InspectRef WHERE ItemId = 1").toString(), QString("1\tDia\t10\t-0.1\t0.1"));

    // The labour challan of the same number and item is a report of its own, of its
    // own customer; its sheet starts from the template with empty samples.
    w.cmdNew_Click();
    // The table now holds a report, so the proposal carries the year: 1 + 1 gives "2 /26-27".
    QCOMPARE(w.txtInsNo->text(), QString("2 /26-27"));
    choosePair(w, 1, "D-1", "PIN-10");
    QCOMPARE(w.cmdSave->text(), QString("&Save"));
    QCOMPARE(w.txtCust->text(), QString("O'Brien & Sons"));
    QCOMPARE(w.txtDCqty->text(), QString("12"));
    // The dimension 10 comes from the template that the sales report left behind; the sample
    // column 5 stays empty.
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("10"));
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString());
    // The inspector is the one entry typed here; the customer and quantity came with the challan
    // and the dimensions with the template.
    w.cmbInsBy->setEditText("Meena");
    QVERIFY(save(f, w));
    QCOMPARE(f.rows("SELECT Id, dctype, CustId, InsNo, Qty FROM Inspection ORDER BY Id"),
             QStringList({"1|0|1|1|40", "2|1|2|2 /26-27|12"}));

    // Choosing the sales pair again shows its report for modifying.
    w.cmdNew_Click();
    choosePair(w, 0, "D-1", "PIN-10");
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    QCOMPARE(w.txtID->text(), QString("1"));
    // The mark is worked out for the report read back: the sample 10.2 is above 10 + 0.1 = 10.1.
    QVERIFY(w.sheet().isMarked(1, 5));
    w.txtRem->setText("Checked twice");
    QVERIFY(save(f, w));
    // Still two reports, so the second save of the pair changed its row in place.
    QCOMPARE(f.count("Inspection"), 2);
    QCOMPARE(f.scalar("SELECT Remarks FROM Inspection WHERE Id = 1").toString(), QString("Checked twice"));
    QVERIFY(f.messages.violations().isEmpty());
}

void TstFrmInspection::checksInOrder_data()
{
    // The shared rows bring the columns and the checks common to both challan screens; the
    // dimension row is added to the same table.
    commonCheckRows("Enter the Inspection Number...");
    QTest::newRow("dimension") << "dimension" << "You must fill 'Dimension' column !!!";
}

void TstFrmInspection::checksInOrder()
{
    QFETCH(QString, step);
    QFETCH(QString, message);
    Desk d;
    Fixture& f = d.f;
    frmInspection& w = d.open();
    choose(w.cmbDCtype, 0);
    enterLeavingOut(w, step, "D-1");
    // A cell holding just a blank has to count as an unfilled dimension.
    if (step == "dimension")
        w.msflex->setTextMatrix(1, 2, " ");
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    // The one message is the check's own; the question "Store the data ?" is not reached.
    QCOMPARE(texts(f), QStringList{message});
    QCOMPARE(f.count("Inspection"), 0);
}

void TstFrmInspection::numberSharedWithIndividualSheets()
{
    Desk d;
    Fixture& f = d.f;
    // This report is for D-2, so the pin of D-1 is still without one and can be entered as new.
    // Its 15 is also the lower of the two stored numbers.
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, Qty, ItemId, InsBy, InsData, TotRows) "
           "VALUES (1, 0, 2, '15 /26-27', '2026-05-02 00:00:00', 'D-2', 5, 2, 'Ravi', '', 2)");
    f.exec("INSERT INTO InspectionInde (Id, CustId, ItemId, SheetNo, slno, SheetDate, InsData, TotRows) "
           "VALUES (1, 1, 1, '17 /26-27', 1, '2026-05-03 00:00:00', '', 2)");
    frmInspection& w = d.open();
    QCOMPARE(w.cmbDCtype->currentIndex(), 0);  // the first report's kind
    choosePair(w, 0, "D-1", "PIN-10");
    // The higher number is on the individual sheet: 17 + 1 gives 18, not 16 from the screen's own
    // table.
    QCOMPARE(w.txtInsNo->text(), QString("18 /26-27"));
    fillSheet(w);
    // The individual sheet's number, also typed bare, is taken in the year.
    for (const QString& no : {QString("17 /26-27"), QString("17")}) {
        // Both spellings mean number 17 of 26-27, because a bare number takes its year from the
        // inspection date, here 10 June 2026.
        w.txtInsNo->setText(no);
        f.messages.clear();
        QVERIFY(!w.cmdSave_Click());
        QCOMPARE(texts(f), QStringList{" A Record with same Inspection No. already exists ! "});
    }
    // In the next financial year the number is free.
    w.txtInsNo->setText("17");
    // A QDateEdit does not take a date beyond its maximum, so the limit is raised before the April
    // date is set.
    w.dtpInsDate->setMaximumDate(QDate(2027, 4, 30));
    w.dtpInsDate->setDate(QDate(2027, 4, 2));
    QVERIFY(save(f, w));
    // The other 17 is dated 3 May 2026, in the year ending 31 March 2027; 2 April 2027 is past
    // that, so the bare 17 is stored as typed.
    QCOMPARE(f.scalar("SELECT InsNo FROM Inspection WHERE Id = 2").toString(), QString("17"));
}

void TstFrmInspection::pairReportedElsewhere()
{
    Desk d;
    Fixture& f = d.f;
    // The pair was still free when the screen looked it up, so its view is out of date once the
    // row below is inserted.
    frmInspection& w = d.onPin();
    // Another workstation stores the pair's report meanwhile.
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, Qty, ItemId, InsBy, Remarks, InsData, TotRows) "
           "VALUES (1, 0, 1, 'X-1', '2026-06-10 00:00:00', 'D-1', 40, 1, 'Meena', ' ', ?, 3)",
           {test::gridOf(2)});
    f.messages.clear();
    QVERIFY(!save(f, w));
    // The first text is the store question, the second the refusal: the clash is found after the
    // user has said yes.
    QCOMPARE(texts(f).size(), 2);
    QVERIFY(texts(f)[1].contains("reported at another workstation"));
    QCOMPARE(f.count("Inspection"), 1);
    QCOMPARE(f.count("InspectRef"), 0);  // nothing of the refused save stays
    // The screen turns to the report stored by the other workstation. Its number X-1 and its two
    // rows replace what was typed, and a further save would be a modification.
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    QCOMPARE(w.txtInsNo->text(), QString("X-1"));
    QCOMPARE(w.msflex->dataRowCount(), 2);
}

// A challan deleted on another workstation after the screen showed it takes no report.
void TstFrmInspection::challanGoneMeanwhile()
{
    Desk d;
    Fixture& f = d.f;
    frmInspection& w = d.onPin();
    // The items and the head of the sales challan both go; the labour challan of the same number
    // D-1 stays and must not be taken for it.
    f.exec("DELETE FROM DcInvSub WHERE DcInvId = 1");
    f.exec("DELETE FROM DcInv WHERE DcInvId = 1");
    f.messages.clear();
    QVERIFY(!save(f, w));
    // The question comes first here too, so the challan is looked for again after the answer.
    QCOMPARE(texts(f).size(), 2);
    QVERIFY(texts(f)[1].contains("no longer there"));
    QCOMPARE(f.count("Inspection"), 0);
    // The template is not kept either: a refused save leaves both tables empty.
    QCOMPARE(f.count("InspectRef"), 0);
}

void TstFrmInspection::noChallans()
{
    // The plain base desk is used on purpose, since the Desk of this file would add the challans.
    test::Desk<frmInspection> d;
    Fixture& f = d.f;
    frmInspection& w = d.open();
    f.messages.clear();
    // Choosing a kind with no challans gives the message at once and turns off both Save and New.
    choose(w.cmbDCtype, 1);
    QCOMPARE(texts(f), QStringList{"You cannot Create INSPECTION REPORT without a DC!!!"});
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(!w.cmdNew->isEnabled());
    // A typed number that is no challan picks nothing.
    f.messages.clear();
    // The key press below names no widget, so the challan box must have the focus to get it.
    QVERIFY(test::drive::focusOn(w.cmbDcNo));
    w.cmbDcNo->setEditText("D-9");
    test::drive::pressHere(Qt::Key_Return);
    QCOMPARE(texts(f), QStringList{"Select a DC!!!"});
}

void TstFrmInspection::rights_data() { rightsRows(); }

void TstFrmInspection::rights()
{
    QFETCH(int, value);
    QFETCH(QString, fresh);
    QFETCH(QString, shown);
    Desk d;
    Fixture& f = d.f;
    // The report of the sales pair is stored beforehand, so that the buttons can be checked both
    // on a fresh screen and on a shown report.
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, Qty, ItemId, InsBy, Remarks, InsData, TotRows) "
           "VALUES (1, 0, 1, '1', '2026-06-10 00:00:00', 'D-1', 40, 1, 'Meena', ' ', ?, 2)",
           {test::gridOf(1)});
    frmInspection& w = d.openWithRights("mnuInsMfgLabRand", value);
    // The lambda is how a stored report comes up on this screen: by choosing its pair, as there is
    // no browsing here.
    checkRights(f, w, value, fresh, shown, [&w] { choosePair(w, 0, "D-1", "PIN-10"); });
}

void TstFrmInspection::loadData()
{
    Desk d;
    Fixture& f = d.f;
    frmInspection& w = d.onPin();
    f.messages.clear();
    // InspectionIn is still empty, so there is no common report of this customer and item to
    // offer.
    w.lblLoadInsCommon_Click();
    QCOMPARE(texts(f),
             QStringList{"No Inspection Reports exists for Linking !!! check your 'Customer Name' and 'ItemCode/PartNo'"});
    QCOMPARE(w.msflex->TextMatrix(1, 1), QString("Dia"));  // the grid unchanged

    // Customer 1 and item 1 are those of the chosen pair, which is what puts this report on the
    // list.
    f.exec("INSERT INTO InspectionIn (Id, InsNo, InsDate, CustId, ItemId, Qty, InsBy, Remarks, InsData, TotRows) "
           "VALUES (4, 'C-4', '2026-06-01', 1, 1, 4, 'Meena', ' ', ?, 4)",
           {test::gridOf(3)});
    f.messages.clear();
    w.lblLoadInsCommon_Click();
    QVERIFY(texts(f).isEmpty());
    QCOMPARE(w.lstInsCommon->count(), 1);
    // The double-click handler is called directly, without a mouse position, so the row to be
    // copied is made the current one first.
    w.lstInsCommon->setCurrentRow(0);
    w.lstInsCommon_DblClick();
    QVERIFY(!w.lstInsCommon->isVisible());
    // The three copied rows take the place of the single typed one.
    QCOMPARE(w.msflex->dataRowCount(), 3);
    QCOMPARE(w.msflex->TextMatrix(3, 1), QString("Dia 3"));
    QVERIFY(w.sheet().isMarked(2, 5));  // the copied values' marks worked out
}

void TstFrmInspection::print()
{
    Desk d;
    Fixture& f = d.f;
    frmInspection& w = d.open();
    // The labour pair is used so that the sheet shows that challan's order number, customer and
    // kind.
    choosePair(w, 1, "D-1", "PIN-10");
    fillSheet(w);
    // The recorder has to be in place before the first print, as the previews are counted from
    // here on.
    PreviewRecorder previews;
    f.messages.clear();
    f.messages.answer(MsgAnswer::No);
    w.cmdPrint_Click();  // not stored yet
    QCOMPARE(texts(f), QStringList({"Do you want to save changes?",
                                    "You should save the Record First in order to take print..."}));
    // Yes saves as the Save button does, and prints nothing yet.
    f.messages.answer(MsgAnswer::Yes);
    // Two answers are needed: one for "Do you want to save changes?" and one for the store
    // question of the save itself.
    f.messages.answer(MsgAnswer::Yes);
    w.cmdPrint_Click();
    QCOMPARE(f.count("Inspection"), 1);
    QCOMPARE(previews.shown.size(), 0);
    w.cmdPrint_Click();
    QCOMPARE(previews.shown.size(), 1);
    // The reference points into the recorded preview, so the recorder must outlive the checks
    // below.
    const print::Sheet& sh = *previews.shown.first().sheet(0);
    QCOMPARE(sh.text("E11"), QString("WO-3"));
    QCOMPARE(sh.text("E12"), QString("D-1, Dt. 12/06/2026"));
    QCOMPARE(sh.text("E13"), QString("12"));
    QCOMPARE(sh.text("L9"), QString("O'Brien & Sons"));
    QCOMPARE(sh.text("L10"), QString("V-OB"));
    QCOMPARE(sh.text("L11"), QString("Labour"));
    // The star marks a sample out of tolerance: 10.2 is above 10.1, while the 10 in the next cell
    // prints without one.
    QCOMPARE(sh.text("G16"), QString("10.2*"));
    QCOMPARE(sh.text("H16"), QString("10"));
    QCOMPARE(sh.value("H16").typeId(), int(QMetaType::QString));  // in tolerance: a text cell
}

void TstFrmInspection::screenshotInMainWindow()
{
    Desk d;
    Fixture& f = d.f;
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, Qty, ItemId, InsBy, Remarks, InsData, TotRows) "
           "VALUES (1, 0, 1, '1', '2026-06-10 00:00:00', 'D-1', 40, 1, 'Meena', ' ', ?, 5)",
           {test::gridOf(4)});
    QVERIFY(test::screenshotInMainWindow(f, "mnuInsMfgLabRand", "frminspection.png", [](QWidget* screen) {
        // The cast gives null if the menu entry opened some other screen. QVERIFY returns from the
        // lambda alone, but the failure is still recorded for the test.
        auto* w = qobject_cast<frmInspection*>(screen);
        QVERIFY(w);
        // The screen does not open on a stored report; choosing the pair brings the four rows up
        // for the picture.
        choosePair(*w, 0, "D-1", "PIN-10");
        QCOMPARE(w->msflex->dataRowCount(), 4);
    }));
}

QTEST_MAIN(TstFrmInspection)
#include "tst_frminspection.moc"
