// The sub-contract receipt inspection driven as a user drives it: the receipts of
// two sub-contractors sharing a challan number, the report of each receipt's item,
// the rejected quantity, the cell rules of this sheet, the running number, the
// rights and the print.
#include "challaninspectiondrive.h"
#include "screendriving.h"
#include "core/platform/rights.h"
#include "core/ui/clsexcelprint.h"
#include "quality/inspectionprint.h"
#include "quality/screens/frminspectionsc.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

using namespace velto;
using namespace velto::quality;
using namespace velto::test::inspect;
using velto::test::Fixture;

namespace {

// Receipts "R-9" of two sub-contractors (the pin, 20 and 8) and "R-3" of the first
// with the bush (4) and the pin on two lines.
void addReceipts(Fixture& f)
{
    // The doubled quote is SQL's way of writing one, so the name stored is O'Neil Heat; it tests
    // quoting in lists, saves and print.
    f.exec("INSERT INTO Supplier (SuppId, SuppName, custcode) VALUES (1, 'Sharp Platers', 'SP-01'), "
           "(2, 'O''Neil Heat', 'ON-02')");
    // The two R-9 receipts differ in date, order and quantity, so a mix-up between the
    // sub-contractors shows in the values compared later.
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, DcDateT, PONo) VALUES (1, 1, 'R-9', '2026-06-01 00:00:00', "
           "'WO-1'), (2, 2, 'R-9', '2026-06-02 00:00:00', 'WO-2'), (3, 1, 'R-3', '2026-06-05 00:00:00', 'WO-1')");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 20), (2, 1, 1, 8), "
           "(3, 1, 2, 4), (3, 2, 1, 6), (3, 3, 1, 6)");
}

// Chooses the receipt first, because the item list depends on it. nth counts from 0 among entries
// with the same text: with 1, the first PIN-10 merely raises seen to 1 and the second matches. If
// nothing matches, index stays -1.
void choosePair(frmInspectionSC& w, const QString& entry, const QString& item, int nth = 0)
{
    choose(w.cmbDcNo, w.cmbDcNo->findText(entry));
    int index = -1;
    for (int i = 0, seen = 0; i < w.cmbComp->count(); ++i)
        if (w.cmbComp->itemText(i) == item && seen++ == nth)
            index = i;
    choose(w.cmbComp, index);
}

// The masters and the receipts; the screen opened on them.
struct Desk : test::Desk<frmInspectionSC> {
    // Hands addReceipts to the base, so the receipts are in place before a test opens the screen.
    Desk() : test::Desk<frmInspectionSC>(addReceipts) {}
};

// Presses no Delete first, so the keys add to what the cell holds; the tests use it on empty
// cells.
void typeInto(frmInspectionSC& w, int row, int col, const QString& keys)
{
    w.sheet().placeAt(row, col);
    QTest::keyClicks(w.msflex->editor(), keys);
}

} // namespace

// The tests set up their own data through Desk, so they do not depend on each other's reports and
// can be run singly.
class TstFrmInspectionSC : public QObject {
    Q_OBJECT
private slots:
    void receiptsOfTwoSubContractors();
    void checksInOrder_data();
    void checksInOrder();
    void rejectedQuantity();
    void cellRules();
    void runningNumberAndDuplicate();
    void rights_data();
    void rights();
    void print();
    void screenshotInMainWindow();
};

// Goes through the pairing of receipt, sub-contractor and item: the shared challan number, two
// reports saved for it, and the way back to a stored report by choosing its pair again.
void TstFrmInspectionSC::receiptsOfTwoSubContractors()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionSC& w = d.open();
    QVERIFY(d.s->ok);
    QCOMPARE(w.cmbDCtype->currentText(), QString("SubContract"));
    QVERIFY(!w.cmbDCtype->isEnabled());
    // Stored reports are reached by choosing their receipt and item, so browsing and deleting are
    // switched off here.
    for (QPushButton* b : {w.cmdDelete, w.cmdMoveFirst, w.cmdMovePrevious, w.cmdMoveNext, w.cmdMoveLast})
        QVERIFY(!b->isEnabled());
    // One entry per number and sub-contractor, named where the number is shared.
    QStringList entries;
    for (int i = 0; i < w.cmbDcNo->count(); ++i)
        entries << w.cmbDcNo->itemText(i);
    QCOMPARE(entries, QStringList({"R-3", "R-9 - O'Neil Heat", "R-9 - Sharp Platers"}));
    // The shared number typed alone picks neither.
    f.messages.clear();
    // The key press goes to whatever has the focus, so the box must really have it before Enter is
    // sent.
    QVERIFY(test::drive::focusOn(w.cmbDcNo));
    w.cmbDcNo->setEditText("R-9");
    test::drive::pressHere(Qt::Key_Return);
    QCOMPARE(texts(f), QStringList{"Select a DC!!!"});

    choosePair(w, "R-9 - Sharp Platers", "PIN-10");
    QCOMPARE(w.txtSupp->text(), QString("Sharp Platers"));
    QCOMPARE(w.txtDCqty->text(), QString("20"));
    // The inspection date follows the chosen receipt, here 1 June, and is stored with the report.
    QCOMPARE(w.dtpInsDate->date(), QDate(2026, 6, 1));
    QCOMPARE(w.txtInsNo->text(), QString("1"));
    fillSheet(w);
    w.txtRejQty->setText("2");
    f.messages.clear();
    QVERIFY(save(f, w));
    QCOMPARE(texts(f), QStringList({"Store the data ?", "Record Stored successfully ."}));
    // One button serves both purposes, and its caption tells whether the screen holds a stored
    // report.
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));

    w.cmdNew_Click();
    QCOMPARE(w.txtInsNo->text(), QString("2"));
    choosePair(w, "R-9 - O'Neil Heat", "PIN-10");
    QCOMPARE(w.cmdSave->text(), QString("&Save"));  // the other sub-contractor's receipt has no report yet
    QCOMPARE(w.txtDCqty->text(), QString("8"));
    QCOMPARE(w.msflex->TextMatrix(1, 2), QString("10"));  // from the template, samples empty
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString());
    QCOMPARE(w.txtRejQty->text(), QString("2"));  // New keeps the rejected quantity typed last
    // An emptied quantity is stored as 0, as the second row compared below shows.
    w.txtRejQty->clear();
    w.cmbInsBy->setEditText("Meena");
    QVERIFY(save(f, w));
    // Both rows carry R-9 and the pin; SuppId, the dates and the quantity are what keep them
    // apart.
    QCOMPARE(f.rows("SELECT Id, dctype, SuppId, InsNo, InsDate, DcDate, DcNo, Qty, ItemId, InsBy, RejQty, Remarks, TotRows "
                    "FROM InspectionSC ORDER BY Id"),
             QStringList({"1|0|1|1|2026-06-01 00:00:00|2026-06-01 00:00:00|R-9|20|1|Ravi|2| |2",
                          "2|0|2|2|2026-06-02 00:00:00|2026-06-02 00:00:00|R-9|8|1|Meena|0| |2"}));

    // Choosing a reported pair shows it; an item on two lines leads to the one report.
    w.cmdNew_Click();
    choosePair(w, "R-9 - Sharp Platers", "PIN-10");
    QCOMPARE(w.cmdSave->text(), QString("&Modify"));
    QCOMPARE(w.txtID->text(), QString("1"));
    QCOMPARE(w.txtRejQty->text(), QString("2"));
    // The receipt of a shown report cannot be changed; New opens the box again.
    QVERIFY(!w.cmbDcNo->isEnabled());
    QVERIFY(w.sheet().isMarked(1, 5));
    w.cmdNew_Click();
    QVERIFY(w.cmbDcNo->isEnabled());
    choosePair(w, "R-3", "PIN-10", 0);
    w.cmbInsBy->setEditText("Ravi");
    w.txtInsNo->setText("3");
    QVERIFY(save(f, w));
    w.cmdNew_Click();
    // The report was saved from the first of the two pin lines. The second line finds the same
    // report 3, so a report belongs to the receipt and the item, not to the line.
    choosePair(w, "R-3", "PIN-10", 1);
    QCOMPARE(w.txtID->text(), QString("3"));
    QVERIFY(f.messages.violations().isEmpty());
}

void TstFrmInspectionSC::checksInOrder_data()
{
    commonCheckRows("Enter the Inspection Number ");
    // The dimension must be a number other than 0. "0" and "N/A" are refused, while 0.5 passes,
    // which a check on whole numbers would wrongly turn away.
    QTest::newRow("dimension 0") << "zero" << "You must fill 'Dimension' column !!!";
    QTest::newRow("dimension text") << "text" << "You must fill 'Dimension' column !!!";
    QTest::newRow("dimension 0.5 passes") << "half" << "Store the data ?";
}

void TstFrmInspectionSC::checksInOrder()
{
    QFETCH(QString, step);
    QFETCH(QString, message);
    Desk d;
    Fixture& f = d.f;
    frmInspectionSC& w = d.open();
    enterLeavingOut(w, step, "R-3");
    const QMap<QString, QString> dims{{"zero", "0"}, {"text", "N/A"}, {"half", "0.5"}};
    if (dims.contains(step))
        w.msflex->setTextMatrix(1, 2, dims[step]);
    f.messages.clear();
    // For the sheet that passes the checks, No answers the question about storing. That way
    // cmdSave_Click returns false and the table stays empty in these rows as well.
    f.messages.answer(MsgAnswer::No);
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(texts(f), QStringList{message});
    QCOMPARE(f.count("InspectionSC"), 0);
}

void TstFrmInspectionSC::rejectedQuantity()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionSC& w = d.open();
    choosePair(w, "R-9 - Sharp Platers", "PIN-10");
    f.messages.clear();
    // The letter is dropped, so the keys make 5 and then 50. The 5 is within the 20 received; the
    // 0 brings the message and sets the field back to 20.
    QTest::keyClicks(w.txtRejQty, "5x0");
    QCOMPARE(texts(f), QStringList{"Rejected Qty Should not exceed 20"});
    QCOMPARE(w.txtRejQty->text(), QString("20"));
    // An item with less on the receipt chosen afterwards: the save refuses the 20.
    choose(w.cmbDcNo, w.cmbDcNo->findText("R-3"));
    choose(w.cmbComp, w.cmbComp->findText("BUSH"));
    // Changing the item does not adjust the quantity, though the bush has just 4 on this receipt;
    // the limit is applied again at the save.
    QCOMPARE(w.txtRejQty->text(), QString("20"));
    fillSheet(w);
    f.messages.clear();
    QVERIFY(!save(f, w));
    QCOMPARE(texts(f).last(), QString("Rejected Qty Should not exceed 4"));
    QCOMPARE(f.count("InspectionSC"), 0);
}

void TstFrmInspectionSC::cellRules()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionSC& w = d.open();
    typeInto(w, 1, 1, "Diameter");
    // The text in column 1 is cut at six characters.
    QCOMPARE(w.msflex->TextMatrix(1, 1), QString("Diamet"));
    // A leading minus and a decimal point are accepted in a sample.
    typeInto(w, 1, 5, "-0.05");
    QCOMPARE(w.msflex->TextMatrix(1, 5), QString("-0.05"));
    typeInto(w, 1, 6, "1.2.3+a4");
    // The second point, the plus and the letter are dropped as they are typed, leaving 1.234.
    QCOMPARE(w.msflex->TextMatrix(1, 6), QString("1.234"));
}

void TstFrmInspectionSC::runningNumberAndDuplicate()
{
    Desk d;
    Fixture& f = d.f;
    // The stored number 15 makes the screen propose 16.
    f.exec("INSERT INTO InspectionSC (Id, SuppId, DcNo, ItemId, InsNo, InsDate) VALUES (1, 2, 'R-9', 1, '15', '2026-06-02')");
    frmInspectionSC& w = d.open();
    QCOMPARE(w.txtInsNo->text(), QString("16"));
    choosePair(w, "R-3", "BUSH");
    fillSheet(w);
    // The blanks around the number must not hide that 15 is taken.
    w.txtInsNo->setText(" 15 ");
    f.messages.clear();
    QVERIFY(!w.cmdSave_Click());
    QCOMPARE(texts(f), QStringList{" A Record with same Inspection No. already exists ! "});
    w.txtInsNo->setText("A");
    QVERIFY(save(f, w));
    w.cmdNew_Click();
    // The proposal continues from the report saved last, not from the higher 15. "A" has no digits
    // at its end to count up, so a 1 is added.
    QCOMPARE(w.txtInsNo->text(), QString("A1"));
}

void TstFrmInspectionSC::rights_data() { rightsRows(); }

void TstFrmInspectionSC::rights()
{
    QFETCH(int, value);
    QFETCH(QString, fresh);
    QFETCH(QString, shown);
    Desk d;
    Fixture& f = d.f;
    // A stored report for the bush lets the rights be checked on a fresh sheet and, after the
    // function passed below has chosen the pair, on a shown one.
    f.exec("INSERT INTO InspectionSC (Id, SuppId, DcNo, ItemId, InsNo, InsDate, InsData, TotRows) "
           "VALUES (1, 1, 'R-3', 2, '1', '2026-06-05', ?, 2)",
           {test::gridOf(1)});
    frmInspectionSC& w = d.openWithRights("mnuInsSubCon", value);
    checkRights(f, w, value, fresh, shown, [&w] { choosePair(w, "R-3", "BUSH"); });
}

void TstFrmInspectionSC::print()
{
    Desk d;
    Fixture& f = d.f;
    frmInspectionSC& w = d.open();
    choosePair(w, "R-9 - O'Neil Heat", "PIN-10");
    fillSheet(w);
    PreviewRecorder previews;
    f.messages.clear();
    // Answering No leaves the sheet unsaved, so no preview may open and the user is told to save
    // first.
    f.messages.answer(MsgAnswer::No);
    w.cmdPrint_Click();
    QCOMPARE(texts(f), QStringList({"Do you want to save changes?",
                                    "You should save the Record First in order to take print..."}));
    QVERIFY(save(f, w));
    w.cmdPrint_Click();
    // The single preview comes from the second press, made after the save; the refused one added
    // none.
    QCOMPARE(previews.shown.size(), 1);
    const print::Sheet& sh = *previews.shown.first().sheet(0);
    QCOMPARE(sh.text("E11"), QString("WO-2"));  // the order of this receipt, not of the other R-9
    QCOMPARE(sh.text("E12"), QString("R-9, Dt. 02/06/2026"));
    QCOMPARE(sh.text("E13"), QString("8"));
    QCOMPARE(sh.text("J9"), QString("   Supplier       :"));
    QCOMPARE(sh.text("L9"), QString("O'Neil Heat"));
    QCOMPARE(sh.text("J10"), QString("   Cust. Code  :"));
    QCOMPARE(sh.text("L10"), QString("ON-02"));
    QCOMPARE(sh.text("L11"), QString("SUB-CONTRACT"));
    QCOMPARE(sh.text("G16"), QString("10.2*"));
}

void TstFrmInspectionSC::screenshotInMainWindow()
{
    Desk d;
    Fixture& f = d.f;
    // Four measured rows and the heading make the TotRows of 5.
    f.exec("INSERT INTO InspectionSC (Id, SuppId, DcNo, ItemId, InsNo, InsDate, InsData, TotRows) "
           "VALUES (1, 1, 'R-3', 2, '1', '2026-06-05', ?, 5)",
           {test::gridOf(4)});
    QVERIFY(test::screenshotInMainWindow(f, "mnuInsSubCon", "frminspectionsc.png", [](QWidget* screen) {
        auto* w = qobject_cast<frmInspectionSC*>(screen);
        QVERIFY(w);
        // The screen opens on a new sheet, so the pair has to be chosen to bring the stored report
        // into the picture.
        choosePair(*w, "R-3", "BUSH");
        QCOMPARE(w->msflex->dataRowCount(), 4);
    }));
}

QTEST_MAIN(TstFrmInspectionSC)
#include "tst_frminspectionsc.moc"
