// The export-unit papers against invoices: the save checks in order for both kinds
// of invoice, numbers per ARE kind and per year, the kind choice, the D-3 sender, a
// right to add only, the popup driven over a sales and a supplier's invoice, a sales
// invoice invoiced again under another number meanwhile, and the D-3 print with and
// without its annexure.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/print/printdoc.h"
#include "core/ui/clsexcelprint.h"
#include "eoufixture.h"
#include "excise/eouinvoiceprint.h"
#include "excise/screens/frmeouagnstinv.h"
#include "documents/showninvoice.h"
#include "sales/invoice.h"
#include "screendriving.h"
#include "shownasread.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <optional>

using namespace velto;
using velto::test::Fixture;
namespace eou = velto::test::eou;

namespace {

// Two challan rows of one sales invoice and one purchase row. Several SQL texts below write 41 and
// 51 out, so a change here has to be made there too.
constexpr int SalesRow = 41, SalesRow2 = 42, PurchRow = 51;

// Stores one invoice of either kind, without any papers yet. Views handed to the popup are built
// by the two functions below and must agree with these rows in number, date and party.
void seedInvoices(Fixture& f)
{
    eou::seedParties(f);
    // Both challans carry the same number, date and customer, which makes them one invoice over
    // two rows; the save test relies on this to see which row gets the papers.
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, InvNo, InvDateT, PONo) VALUES (?, ?, 'D1', 'INV-9', '2026-06-01 00:00:00', "
           "'PO-77'), (?, ?, 'D2', 'INV-9', '2026-06-01 00:00:00', 'PO-77')",
           {SalesRow, eou::Customer, SalesRow2, eou::Customer});
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, InvNo, InvDateT) VALUES (?, ?, 'VI-3', '2026-06-02 00:00:00')",
           {PurchRow, eou::Vendor});
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit) VALUES (1, 'RM-1', 'Steel bar', 'Kgs'), "
           "(2, 'RM-2', 'Bolt', 'Nos')");
    // Odd lines are item 1 in Kgs and even ones item 2 in Nos, so the printed unit shows whether a
    // line found its own item. Nine lines cover the eight of the longest D-3 print.
    for (int sl = 1; sl <= 9; ++sl)
        f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId) VALUES (?, ?, ?)", {PurchRow, sl, sl % 2 ? 1 : 2});
    // Full rights for both kinds of invoice; a test for a smaller right lowers them after this
    // call and before it opens the popup.
    f.exec("UPDATE UserRights SET mnuInvPurchIn = 12, mnuMfgInvoice = 12");
}

// The sales invoice as its screen would hand it over. It is built after the seed because the shown
// state belongs to rows 41 and 42, both of which make up INV-9.
EouInvoiceView salesInvoice()
{
    EouInvoiceView v;
    v.partyName = eou::CustomerName;
    v.invoiceNo = QStringLiteral("INV-9");
    v.invoiceDate = QDate(2026, 6, 1);
    // The last two texts of a line are the rate and the discount in per cent: the first line is 2
    // x 100 less 10 per cent, 180, and the second 3 x 50, 150. The print test expects these
    // amounts.
    v.lines = {{SalesRow, "1", "Flange", "2", "100", "10"}, {SalesRow2, "1", "Bush", "3", "50", "0"}};
    v.shown = velto::test::ShownAsRead(SalesChallanRows).get(SalesRow, {SalesRow, SalesRow2});
    return v;
}

// Line i is "Material i" with the quantity i.5, so a printed cell tells which line it came from.
// Rate and discount stay empty; the unit is not in the view and comes from the stored items.
EouInvoiceView purchaseInvoice(int lines)
{
    EouInvoiceView v;
    v.partyName = eou::VendorName;
    v.invoiceNo = QStringLiteral("VI-3");
    v.invoiceDate = QDate(2026, 6, 2);
    for (int i = 1; i <= lines; ++i)
        v.lines.append({PurchRow, QString::number(i), QStringLiteral("Material %1").arg(i), QStringLiteral("%1.5").arg(i),
                        QString(), QString()});
    v.shown = velto::test::ShownAsRead(GrnRows).get(PurchRow, {PurchRow});
    return v;
}

// Catches the workbook a print would preview. The handler holds this object's address, so the
// destructor has to take it out again. Two of these must not overlap, since the end of one removes
// the handler of the other.
struct Previewed {
    Previewed() { clsExcelPrint::setPreviewHandler([this](const print::Workbook& wb) { book = wb; }); }
    ~Previewed() { clsExcelPrint::setPreviewHandler({}); }
    // Empty until something is printed, which lets a test prove that a refused print produced
    // nothing.
    std::optional<print::Workbook> book;
};

} // namespace

// In the tables below, source 1 is a supplier's invoice kept in Purchase and source 2 a sales
// invoice kept in DcInv. The kinds 1 to 4 are A.R.E.3, A.R. 3-A, A.R.E. 1 and A.R. 1-A, in the
// order of the four radio buttons.
class TestEouInvoices : public QObject {
    Q_OBJECT
private slots:
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void duplicatesPerKindAndYear_data();
    void duplicatesPerKindAndYear();
    void kindChoiceAndNumbers();
    void addOnlyStoresOnce();
    void purchaseInvoiceThroughThePopup();
    void invoicedAgainMeanwhileUnderAnotherNumber();
    void d3Print_data();
    void d3Print();
    void printRefusals();
    void arePrintsOfASalesInvoice();
    void ar3aForm_data();
    void ar3aForm();
    void are1Form_data();
    void are1Form();
};

// Some rows break more than one rule on purpose; the message expected then shows which check comes
// first.
void TestEouInvoices::saveChecksInOrder_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("areNo");
    QTest::addColumn<QString>("areSign");
    QTest::addColumn<QString>("d3No");
    QTest::addColumn<QString>("d3Sign");
    QTest::addColumn<QString>("sentBy");
    QTest::addColumn<QString>("message");
    const QString noData = QStringLiteral("There is No Data to Store !!!");
    const QString noSender = QStringLiteral("With out D-3 No., you cannot store the Sent By Details !!!");
    const QString saved = QStringLiteral("Records Modified");
    // Supplier's invoices: the kind named is the one chosen ("A.R.E.3" at first).
    QTest::newRow("pi: D-3 without ARE, sender too")
        << 1 << 1 << "" << "" << "D-1" << "" << "Ravi" << "With out A.R.E.3 Number, you cannot store the D3 No. !!!";
    // The same refusal under kind 4, to show that the text names the kind chosen and not a fixed
    // one.
    QTest::newRow("pi: D-3 without ARE of another kind")
        << 1 << 4 << "" << "" << "D-1" << "" << "" << "With out A.R. 1-A Number, you cannot store the D3 No. !!!";
    // The ARE number is missing here too, but it is demanded only for a D-3 number. With that box
    // empty, the sender is the first thing found wrong.
    QTest::newRow("pi: sender without D-3") << 1 << 1 << "" << "" << "" << "" << "Ravi" << noSender;
    QTest::newRow("pi: nothing") << 1 << 1 << "" << "" << "" << "" << "" << noData;
    // The ARE number is there, so the check gets as far as the signatory of the D-3.
    QTest::newRow("pi: D-3 without signatory")
        << 1 << 1 << "A-7" << "" << "D-1" << "" << ""
        << "You have to mention the 'Specimen Signature of' in order to store D3 !!!";
    QTest::newRow("pi: ARE alone, no signatory needed") << 1 << 1 << "A-7" << "" << "" << "" << "" << saved;
    // A sender needs a D-3 number, but a D-3 number does not need a sender.
    QTest::newRow("pi: D-3 without sender") << 1 << 1 << "A-7" << "" << "D-1" << "Ravi" << "" << saved;
    // Sales invoices: no sender; the ARE needs its signatory.
    QTest::newRow("si: D-3 without ARE")
        << 2 << 2 << "" << "" << "C-D3" << "" << "" << "With out A.R. 3-A Number, you cannot store the D3 No. !!!";
    QTest::newRow("si: nothing") << 2 << 2 << "" << "" << "" << "" << "" << noData;
    QTest::newRow("si: ARE without signatory")
        << 2 << 3 << "1" << "" << "" << "" << ""
        << "You have to mention the 'Specimen Signature of' in order to store ARE3 !!!";
    // The D-3 here is the customer's own, so it is accepted without a signatory on this side and
    // stored with 0 for one.
    QTest::newRow("si: ARE and the customer's D-3") << 2 << 3 << "1" << "Meena" << "C-D3" << "" << "" << saved;
}

void TestEouInvoices::saveChecksInOrder()
{
    QFETCH(int, source);
    QFETCH(int, kind);
    QFETCH(QString, areNo);
    QFETCH(QString, areSign);
    QFETCH(QString, d3No);
    QFETCH(QString, d3Sign);
    QFETCH(QString, sentBy);
    QFETCH(QString, message);
    Fixture f;
    seedInvoices(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmEOUAgnstInv dlg(p, source == 1 ? purchaseInvoice(2) : salesInvoice(), source);
    // Clicked and not set by setChecked, since setChecked emits no clicked signal and a handler on
    // the click would not run.
    QTest::mouseClick(QList<QRadioButton*>{dlg.Opt1, dlg.opt2, dlg.opt3, dlg.Opt4}.at(kind - 1), Qt::LeftButton);
    dlg.txtARE->setText(areNo);
    // setEditText puts in a name that need not be in the list, as a user typing a new signatory
    // would.
    dlg.cmbAREAuthorisedSign->setEditText(areSign);
    dlg.txtD3No->setText(d3No);
    dlg.cmbD3AuthorisedSign->setEditText(d3Sign);
    dlg.cmbSentBy->setEditText(sentBy);
    const bool saves = message == QLatin1String("Records Modified");
    // Queued only for rows that reach the question; the refusals come before it.
    if (saves)
        f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), message);
    // A refusal must leave the invoice's table without an ARE number, and there is no stored row
    // to compare, so the test ends here.
    if (!saves) {
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
        QCOMPARE(f.count(source == 1 ? "Purchase" : "DcInv", "ARENo IS NOT NULL"), 0);
        return;
    }
    QCOMPARE(f.messages.shown().first().text, QStringLiteral("Are you sure to Save?"));
    // The date boxes were not touched, so the date they start with is what gets stored.
    const QString day = QStringLiteral("2026-06-15 00:00:00");
    if (source == 1) {
        // The part after the ARE depends on the row. With D-1 the text ends "D-1|2026-06-15
        // 00:00:00|1|0|NULL", where 1 is the id given to the new signatory; without a D-3 it ends
        // "NULL|NULL|0|0|NULL". An absent person is stored as 0, an absent date as NULL.
        QCOMPARE(f.rows("SELECT AREType, ARENo, AREDate, AREAuthorisedSign, D3PurchNo, D3PurchDate, D3AuthorisedSign, D3SentBy, "
                        "D3SentDate FROM Purchase")
                     .value(0),
                 QStringLiteral("1|A-7|%1|0|%2|0|NULL").arg(day, d3No.isEmpty() ? "NULL|NULL|0" : "D-1|" + day + "|1"));
    } else {
        // Sorted by DcInvId so that value(0) is row 41, the first challan of the invoice.
        QCOMPARE(f.rows("SELECT AREType, ARENo, AREDate, AREAuthorisedSign, D3SalesNo, D3SalesDate, D3AuthorisedSign FROM DcInv "
                        "ORDER BY DcInvId")
                     .value(0),
                 QStringLiteral("3|1|%1|1|C-D3|%1|0").arg(day));
        // An invoice over several challans keeps its papers on the first row only.
        QCOMPARE(f.count("DcInv", "ARENo IS NOT NULL"), 1);
    }
}

// Puts the other document at the edges of the year from 1 April 2026 to 31 March 2027, in which
// both seeded invoices lie. For a supplier's invoice otherKind is not used.
void TestEouInvoices::duplicatesPerKindAndYear_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("otherKind");
    QTest::addColumn<QString>("otherNo");
    QTest::addColumn<QString>("otherDate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    const QString are3a = QStringLiteral("Duplication of A.R. 3-A Nos not allowed !!! ");
    const QString d3 = QStringLiteral("Duplication of D-3 Nos not allowed !!! ");
    // The typed "3" clashes with the stored "3 /26-27": the year suffix does not make it another
    // number. The other document is dated at the first instant of the year.
    QTest::newRow("same kind, same year") << 2 << 2 << "3 /26-27" << "2026-04-01 00:00:00" << "3" << are3a;
    QTest::newRow("another kind") << 2 << 3 << "3 /26-27" << "2026-04-01 00:00:00" << "3" << QString();
    // One second before the year begins, and even the identical text is allowed.
    QTest::newRow("an earlier year") << 2 << 2 << "3" << "2026-03-31 23:59:59" << "3" << QString();
    // "15A" is not 15: a letter after the digits makes another number, although both start alike
    // and end in the same suffix.
    QTest::newRow("other text") << 2 << 2 << "15 /26-27" << "2026-05-01 00:00:00" << "15A /26-27" << QString();
    // D-3 numbers are compared without regard to case, and the last second of 31 March still
    // belongs to the year. The row below is one second later and is free.
    QTest::newRow("D-3 of the year") << 1 << 0 << "d/7" << "2027-03-31 23:59:59" << "D/7" << d3;
    QTest::newRow("D-3 of the next year") << 1 << 0 << "d/7" << "2027-04-01 00:00:00" << "D/7" << QString();
}

void TestEouInvoices::duplicatesPerKindAndYear()
{
    QFETCH(int, source);
    QFETCH(int, otherKind);
    QFETCH(QString, otherNo);
    QFETCH(QString, otherDate);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    Fixture f;
    seedInvoices(f);
    // The other document gets the id 90, apart from the seeded rows, so it can only meet the
    // popup's invoice through its number.
    if (source == 2)
        f.exec("INSERT INTO DcInv (DcInvId, InvDateT, AREType, ARENo) VALUES (90, ?, ?, ?)", {otherDate, otherKind, otherNo});
    else
        f.exec("INSERT INTO Purchase (PurchId, InvDateT, ARENo, D3PurchNo) VALUES (90, ?, 'X', ?)", {otherDate, otherNo});
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmEOUAgnstInv dlg(p, source == 1 ? purchaseInvoice(1) : salesInvoice(), source);
    // The kind is left as the popup opens it, A.R. 3-A for a sales invoice. That is why otherKind
    // 2 means the same kind and 3 another.
    if (source == 2) {
        dlg.txtARE->setText(typed);
        dlg.cmbAREAuthorisedSign->setEditText(QStringLiteral("Meena"));
    } else {
        // A D-3 is stored only with an ARE number and a signatory; without them the popup would
        // refuse before comparing numbers.
        dlg.txtARE->setText(QStringLiteral("V-ARE"));
        dlg.txtD3No->setText(typed);
        dlg.cmbD3AuthorisedSign->setEditText(QStringLiteral("Meena"));
    }
    if (refusal.isEmpty())
        f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.lastText(), refusal.isEmpty() ? QStringLiteral("Records Modified") : refusal);
    // The signatory is new, so a save adds one name. A refused number must not leave the name
    // behind.
    QCOMPARE(f.count("StaffEOUPermit"), refusal.isEmpty() ? 1 : 0);
}

void TestEouInvoices::kindChoiceAndNumbers()
{
    Fixture f;
    seedInvoices(f);
    // An A.R. 3-A numbered 1 in the same year, which makes 2 the next number of that kind and
    // leaves A.R.E. 1 without any.
    f.exec("INSERT INTO DcInv (DcInvId, InvDateT, AREType, ARENo) VALUES (90, '2026-05-01 00:00:00', 2, '1')");
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmEOUAgnstInv dlg(p, salesInvoice(), 2);
    // isVisible() is false for children of a window that is not shown, so the checks on buttons
    // and frames need the popup on screen.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.opt2->isChecked());
    QCOMPARE(dlg.FrameARE->title(), QStringLiteral("A.R. 3-A"));
    QCOMPARE(dlg.Opt1->text(), QStringLiteral("A.R.E.3"));
    QCOMPARE(dlg.Opt4->text(), QStringLiteral("A.R. 1-A"));
    QVERIFY(dlg.cmdAREGenerate->isVisible() && dlg.cmdPrintARE->isVisible());
    QVERIFY(!dlg.cmdD3Generate->isVisible() && !dlg.FrameConfirm->isVisible());
    // The highest A.R. 3-A number of the year is 1, so the next is 2, written with the year as "2
    // /26-27".
    QTest::mouseClick(dlg.cmdAREGenerate, Qt::LeftButton);
    QCOMPARE(dlg.txtARE->text(), QStringLiteral("2 /26-27"));
    // Choosing a kind sets the kind and the caption only.
    QTest::mouseClick(dlg.opt3, Qt::LeftButton);
    QCOMPARE(dlg.FrameARE->title(), QStringLiteral("A.R.E. 1"));
    QCOMPARE(dlg.txtARE->text(), QStringLiteral("2 /26-27"));
    QVERIFY(f.messages.shown().isEmpty());
    // Numbers run separately for each kind. There is no A.R.E. 1 this year, so the count starts at
    // a plain "1" without the year suffix.
    QTest::mouseClick(dlg.cmdAREGenerate, Qt::LeftButton);
    QCOMPARE(dlg.txtARE->text(), QStringLiteral("1"));
    // Enter passes over the hidden confirmation frame to Save.
    dlg.cmbD3AuthorisedSign->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dlg.cmdModify);
}

void TestEouInvoices::addOnlyStoresOnce()
{
    Fixture f;
    seedInvoices(f);
    // 3 is the right to add but not to modify. It is lowered before the popup is built, and again
    // to 1, view only, further down.
    f.exec("UPDATE UserRights SET mnuInvPurchIn = 3");
    clsProd p;
    QVERIFY(p.Get_Connection());
    {
        frmEOUAgnstInv dlg(p, purchaseInvoice(1), 1);
        QVERIFY(dlg.cmdModify->isEnabled());
        dlg.txtARE->setText(QStringLiteral("V-1"));
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
        // The papers exist once the save is through, so the right to add is used up in the open
        // popup already, not just in the next one.
        QVERIFY(!dlg.cmdModify->isEnabled());
    }
    frmEOUAgnstInv again(p, purchaseInvoice(1), 1);
    QCOMPARE(again.cmdModify->text(), QStringLiteral("&Modify"));
    QVERIFY(!again.cmdModify->isEnabled());
    // With the right to view only, Save is off as well.
    f.exec("UPDATE UserRights SET mnuInvPurchIn = 1");
    frmEOUAgnstInv viewer(p, purchaseInvoice(1), 1);
    QVERIFY(!viewer.cmdModify->isEnabled());
}

void TestEouInvoices::purchaseInvoiceThroughThePopup()
{
    Fixture f;
    seedInvoices(f);
    // Another supplier's invoice of the year holds D-3 number 4, so the popup has to offer 5.
    f.exec("INSERT INTO Purchase (PurchId, InvDateT, ARENo, D3PurchNo) VALUES (90, '2026-05-01 00:00:00', 'X', '4 /26-27')");
    clsProd p;
    QVERIFY(p.Get_Connection());
    {
        frmEOUAgnstInv dlg(p, purchaseInvoice(2), 1);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.lblId->text(), QString::number(PurchRow));
        QVERIFY(dlg.Opt1->isChecked());
        // On a supplier's invoice the D-3 can be numbered and printed, while the ARE number is
        // typed in from the supplier's paper. A sales invoice has it the other way round
        // (kindChoiceAndNumbers).
        QVERIFY(dlg.cmdD3Generate->isVisible() && dlg.cmdPrintD3->isVisible() && dlg.FrameConfirm->isVisible());
        QVERIFY(!dlg.cmdAREGenerate->isVisible() && !dlg.cmdPrintARE->isVisible());
        dlg.txtARE->setText(QStringLiteral("VEN-ARE/5"));
        dlg.dtpAREDate->setDate(QDate(2026, 6, 3));
        QTest::mouseClick(dlg.cmdD3Generate, Qt::LeftButton);
        QCOMPARE(dlg.txtD3No->text(), QStringLiteral("5 /26-27"));
        dlg.cmbD3AuthorisedSign->setEditText(QStringLiteral("Ravi Kumar"));
        // The same name as the signatory but in small letters: both have to end up as one person,
        // so the row below holds id 1 in D3AuthorisedSign and in D3SentBy.
        dlg.cmbSentBy->setEditText(QStringLiteral("ravi kumar"));
        dlg.dtpD3SentDate->setDate(QDate(2026, 6, 14));
        f.messages.answer(MsgAnswer::Yes);
        dlg.cmdModify_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Records Modified"));
        // A stored D-3 number is not to be replaced by a fresh one, so the numbering button goes;
        // it returns below once the number is cleared.
        QVERIFY(!dlg.cmdD3Generate->isVisible());
        QCOMPARE(dlg.cmdModify->text(), QStringLiteral("&Modify"));
    }
    QCOMPARE(f.rows("SELECT AREType, ARENo, AREDate, D3PurchNo, D3AuthorisedSign, D3SentBy, D3SentDate FROM Purchase "
                    "WHERE PurchId = 51")
                 .value(0),
             QStringLiteral("1|VEN-ARE/5|2026-06-03 00:00:00|5 /26-27|1|1|2026-06-14 00:00:00"));
    QCOMPARE(f.rows("SELECT Id, Name, topic, DocType FROM StaffEOUPermit"), QStringList{"1|Ravi Kumar|1|2"});

    // Emptying the D-3 and the sender clears them and brings back the numbering.
    frmEOUAgnstInv dlg(p, purchaseInvoice(2), 1);
    dlg.show();
    // The name shows in the spelling first stored, not in the small letters typed for the sender.
    QCOMPARE(dlg.cmbSentBy->currentText(), QStringLiteral("Ravi Kumar"));
    dlg.txtD3No->clear();
    dlg.cmbSentBy->setEditText(QString());
    f.messages.answer(MsgAnswer::Yes);
    dlg.cmdModify_Click();
    QCOMPARE(f.messages.shown().at(f.messages.shown().size() - 2).text, QStringLiteral("Are you sure to Modify?"));
    // Clearing the number takes its date and signatory along, and clearing the sender takes the
    // sent date. People go back to 0, the other columns to NULL.
    QCOMPARE(f.rows("SELECT D3PurchNo, D3PurchDate, D3AuthorisedSign, D3SentBy, D3SentDate FROM Purchase WHERE PurchId = 51")
                 .value(0),
             QStringLiteral("NULL|NULL|0|0|NULL"));
    QVERIFY(dlg.cmdD3Generate->isVisible());
}

// The popup is open over invoice INV-5 of challan 41 while another workstation
// deletes INV-5 and invoices the challan again as INV-6, an invoice the clerk never
// saw (the invoice screen behind still shows INV-5). Save is refused with the invoice
// screen's text, its Save is off, and nothing is stored.
void TestEouInvoices::invoicedAgainMeanwhileUnderAnotherNumber()
{
    using namespace velto::test::drive;
    Fixture f;
    eou::seedParties(f);
    f.exec("UPDATE UserRights SET mnuMfgInvoice = 12");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit) VALUES (1, 'FL-1', 'Flange', 'Nos')");
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT) VALUES (41, ?, 'D1', '2026-06-01 09:00:00')", {eou::Customer});
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (41, 1, 1, 2)");
    // Invoices challan 41 under the given number through sales::saveInvoice, so the row is written
    // as the program writes it. It serves both the clerk's INV-5 and the other workstation's
    // INV-6; the lines are read afresh each time and given the rate 100.
    auto invoice = [&](QSqlDatabase db, const QString& number) {
        bool ok = false;
        QList<sales::InvoiceLineRow> lines = sales::invoiceLines(db, {41}, false, &ok);
        QVERIFY(ok && lines.size() == 1);
        lines[0].rate = Decimal(100);
        sales::InvoiceHeader h;
        h.invNo = number;
        h.date = QDateTime(QDate(2026, 6, 10), QTime(10, 0));
        h.custId = eou::Customer;
        const DocOutcome o = sales::saveInvoice(db, h, lines, {}, false, 2);
        QVERIFY2(o.ok(), qPrintable(o.text));
    };
    // INV-5 must stand before the view is built, because the view records what the clerk saw.
    invoice(f.open(), QStringLiteral("INV-5"));
    EouInvoiceView v;
    v.partyName = eou::CustomerName;
    v.invoiceNo = QStringLiteral("INV-5");
    v.invoiceDate = QDate(2026, 6, 10);
    v.lines = {{41, "1", "Flange", "2", "100", "0"}};
    // Taken while the challan still belongs to INV-5. The save is later held against this state,
    // so it must not be built after the other workstation's changes.
    v.shown = velto::test::ShownAsRead(SalesChallanRows).get(41, {41});
    clsProd p;
    QVERIFY(p.Get_Connection());
    frmEOUAgnstInv dlg(p, v, 2);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Real focus and key presses are used from here on; if the box does not get the focus the rest
    // would type into the wrong place, so the test stops.
    if (!focusOn(dlg.txtARE))
        return;
    typeHere(QStringLiteral("7"));
    if (!focusOn(dlg.cmbAREAuthorisedSign))
        return;
    typeHere(QStringLiteral("Meena"));

    // A connection of its own plays the other workstation. It loads INV-5 itself and deletes what
    // it was shown, so its deletion is an ordinary one.
    QSqlDatabase other = f.open();
    const auto stored = sales::loadInvoice(other, {QStringLiteral("INV-5"), eou::Customer, QDate(2026, 6, 10)});
    QVERIFY(stored);
    const DocOutcome deleted = sales::deleteInvoice(other, stored->shown());
    QVERIFY2(deleted.ok(), qPrintable(deleted.text));
    // Row 41 exists again with an invoice number, customer and date like before. Looking up the
    // row by its id would find it and put the papers on INV-6; only the comparison with the shown
    // state reveals the change.
    invoice(other, QStringLiteral("INV-6"));

    clickAnsweringYes(f, dlg.cmdModify);
    // The whole list is compared, so an extra message would fail the test as much as a missing
    // one. The question comes first: the change is found only when the save is carried out.
    QStringList shown;
    for (const Message& m : f.messages.shown())
        shown << m.text;
    QCOMPARE(shown, QStringList({QStringLiteral("Are you sure to Save?"), ChangedElsewhereModifyText}));
    QVERIFY(!dlg.cmdModify->isEnabled());
    QCOMPARE(dlg.txtARE->text(), QStringLiteral("7"));  // what was typed stays

    // The button is off: a click on it asks nothing and stores nothing.
    f.messages.clear();
    clickOn(dlg.cmdModify);
    QVERIFY(f.messages.shown().isEmpty());
    // Neither the number nor the kind may reach the row, and below the typed signatory must not be
    // stored either.
    QCOMPARE(f.count("DcInv", "ARENo IS NOT NULL OR AREType IS NOT NULL"), 0);
    QCOMPARE(f.count("StaffEOUPermit"), 0);
    QCOMPARE(f.count("errlog"), 0);  // refusals, not failures
}

// Seven lines are the most the form holds, in rows 13 to 19; the eighth moves all of them to the
// annexure.
void TestEouInvoices::d3Print_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("7 lines on the form") << 7;
    QTest::newRow("8 lines on the annexure") << 8;
}

void TestEouInvoices::d3Print()
{
    QFETCH(int, lines);
    Fixture f;
    seedInvoices(f);
    // Stored by SQL because the print works from a saved record. Kind 4 makes the form say "A.R.
    // 1-A" in D13, although a new popup for a supplier's invoice starts on A.R.E.3.
    f.exec("UPDATE Purchase SET AREType = 4, ARENo = 'VEN-ARE/5', AREDate = '2026-06-03 00:00:00', D3PurchNo = '5 /26-27', "
           "D3PurchDate = '2026-06-04 00:00:00' WHERE PurchId = 51");
    clsProd p;
    QVERIFY(p.Get_Connection());
    Previewed shown;
    frmEOUAgnstInv dlg(p, purchaseInvoice(lines), 1);
    dlg.cmdPrintD3_Click();
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(shown.book);
    print::Workbook& wb = *shown.book;
    const bool annexure = lines > 7;
    QCOMPARE(wb.sheetCount(), annexure ? 2 : 1);
    const print::Sheet& t = wb.templateSheet();
    QCOMPARE(t.text("N2"), QStringLiteral("5 /26-27"));
    QCOMPARE(t.text("N3"), QStringLiteral("04/06/2026"));
    QCOMPARE(t.text("A13"), eou::VendorName + QStringLiteral("\n12 Foundry Road \nCoimbatore"));
    QCOMPARE(t.text("D13"), QStringLiteral("Inv. No: VI-3\n Dt. 02/06/2026\n\nA.R. 1-A No: VEN-ARE/5\n Dt. 03/06/2026"));
    if (!annexure) {
        QCOMPARE(t.text("G15"), QStringLiteral("Material 3"));
        QCOMPARE(t.text("G13"), QStringLiteral("Material 1"));
        QCOMPARE(t.text("L13"), QStringLiteral("1.5 Kgs"));
        QCOMPARE(t.text("L14"), QStringLiteral("2.5 Nos"));
        QCOMPARE(t.text("G19"), QStringLiteral("Material 7"));
        return;
    }
    QCOMPARE(t.text("G15"), QStringLiteral("As per Annexure enclosed"));
    QCOMPARE(t.text("G13"), QString());
    // The annexure starts at row 8, so line i is in row 7 + i and the eighth line in row 15.
    const print::Sheet& a = wb.sheetNamed(QStringLiteral("Annexure"));
    QCOMPARE(a.text("B8"), QStringLiteral("Material 1"));
    QCOMPARE(a.text("G8"), QStringLiteral("1.5 Kgs"));
    QCOMPARE(a.text("B15"), QStringLiteral("Material 8"));
    QCOMPARE(a.text("G15"), QStringLiteral("8.5 Nos"));
}

void TestEouInvoices::printRefusals()
{
    Fixture f;
    seedInvoices(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    Previewed shown;
    frmEOUAgnstInv purchase(p, purchaseInvoice(1), 1);
    // A number in the box is not enough: with no papers stored, the print is refused.
    purchase.txtD3No->setText(QStringLiteral("5"));
    purchase.cmdPrintD3_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("You have to save the record first in order to take the Print..."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Exclamation);
    // Now the record is saved but has no D-3 number, which brings the next refusal. A new popup is
    // opened so that it reads the changed row.
    f.exec("UPDATE Purchase SET ARENo = 'A' WHERE PurchId = 51");
    frmEOUAgnstInv saved(p, purchaseInvoice(1), 1);
    saved.cmdPrintD3_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("D-3 Number is not available to Print..."));

    // A number made of a blank counts as none. The kind is stored as 3, and the message names
    // A.R.E. 1 accordingly.
    f.exec("UPDATE DcInv SET AREType = 3, ARENo = ' ' WHERE DcInvId = 41");
    frmEOUAgnstInv sales(p, salesInvoice(), 2);
    sales.cmdPrintARE_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("A.R.E. 1 Number is not available to Print..."));
    // The first and fourth kinds have no form for a sales invoice. Typing a number first makes
    // sure that the refusal is about the kind and not about an empty number.
    for (QRadioButton* o : {sales.Opt1, sales.Opt4}) {
        QTest::mouseClick(o, Qt::LeftButton);
        sales.txtARE->setText(QStringLiteral("4"));
        sales.cmdPrintARE_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Printing Models Not Available for 'A.R.E. 3'  and 'A.R 1-A'"));
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::None);
    }
    // Covers all the refusals above, as one handler was listening throughout.
    QVERIFY(!shown.book);
}

// The A.R. 3-A and A.R.E. 1 of a saved sales invoice printed from the popup: the lines
// after their discounts, and the A.R.E. 1's removal time and date from the invoice's
// excise details.
void TestEouInvoices::arePrintsOfASalesInvoice()
{
    Fixture f;
    seedInvoices(f);
    // The removal time is stored as text on a twelve-hour clock; 02:45:00 PM has to print as
    // 14:45, with the date in a box of its own.
    f.exec("UPDATE DcInv SET AREType = 3, ARENo = '7', AREDate = '2026-06-02 00:00:00', "
           "InvoiceRemovalDate = '12/06/2026 02:45:00 PM'");
    clsProd p;
    QVERIFY(p.Get_Connection());
    {
        // Each print gets a block with its own handler, so the second check cannot pass on the
        // workbook left by the first.
        Previewed shown;
        frmEOUAgnstInv dlg(p, salesInvoice(), 2);
        dlg.cmdPrintARE_Click();
        QVERIFY(f.messages.shown().isEmpty());
        QVERIFY(shown.book);
        print::Sheet& s = shown.book->activeSheet();
        QCOMPARE(s.textBoxText("RemovalTime"), QStringLiteral("14:45"));
        QCOMPARE(s.textBoxText("RemovalDate"), QStringLiteral("12/06/2026"));
        QCOMPARE(s.value("K20").toDouble(), 180.0);  // 200 less 10 per cent
        QCOMPARE(s.value("K21").toDouble(), 150.0);
    }
    {
        Previewed shown;
        frmEOUAgnstInv dlg(p, salesInvoice(), 2);
        // The stored kind is 3; the form printed follows the kind chosen in the popup, without a
        // save in between.
        QTest::mouseClick(dlg.opt2, Qt::LeftButton);
        dlg.cmdPrintARE_Click();
        QVERIFY(f.messages.shown().isEmpty());
        QVERIFY(shown.book);
        const print::Sheet& s = shown.book->activeSheet();
        QCOMPARE(s.text("T1"), QStringLiteral("7"));
        QCOMPARE(s.value("N13").toDouble(), 180.0);
    }
}

// Ten lines fill rows 13 to 22 of the form; the eleventh needs row 23, which is otherwise hidden.
void TestEouInvoices::ar3aForm_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("10 lines") << 10;
    QTest::newRow("11 lines") << 11;
}

// The A.R. 3-A form filled from an invoice's lines and rows.
void TestEouInvoices::ar3aForm()
{
    QFETCH(int, lines);
    Fixture f;
    seedInvoices(f);
    // This form quotes the bond of the customer, while the A.R.E. 1 below quotes that of the firm.
    f.exec("UPDATE Customer SET EOUBondNo = 'CB-2', EOUFormDate = '2025-05-01 00:00:00', EOUBondAmt = 250000 WHERE CustId = 7");
    // The order is found by PO-77, the number on the challan rows; its CT3 number and date are
    // expected in Q113.
    f.exec("INSERT INTO MfgPO (POId, PONo, PODateT, CustId, CT3No, CT3Date) VALUES (5, 'PO-77', '2026-05-01 00:00:00', 7, "
           "'CT/88', '2026-05-05 00:00:00')");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem) VALUES (41, 1, 1, 2, 'Lot A'), (41, 2, 1, 3, ' ')");
    excise::Ar3aPrintInput in;
    in.dcInvId = SalesRow;
    in.custName = eou::CustomerName;
    in.invoiceNo = QStringLiteral("INV-9");
    in.invoiceDate = QDate(2026, 6, 1);
    // Typed with blanks around it; the form must show it trimmed.
    in.areNo = QStringLiteral(" 2 /26-27 ");
    in.areDate = QDate(2026, 6, 2);
    // Just the first line has a discount: 2 x 100 less 12.5 per cent is 175, the others stay at
    // 200. This shows that a discount applies to its own line.
    for (int i = 1; i <= lines; ++i)
        in.lines.append({SalesRow, QString::number(i), QStringLiteral("Flange %1").arg(i), QStringLiteral("2"),
                         QStringLiteral("100"), i == 1 ? QStringLiteral("12.5") : QStringLiteral("0")});
    excise::Ar3aPrintData d;
    QString error;
    QVERIFY2(excise::readAr3aPrintData(f.open(), in, &d, &error), qPrintable(error));
    clsExcelPrint xl;
    // The template has to be open before fillAr3a, which writes into the active workbook.
    QVERIFY(xl.open_workbook(QStringLiteral("\\Xl\\FormAR3A.xlt")));
    excise::fillAr3a(*xl.ActiveWorkbook(), d);
    const print::Sheet& s = xl.ActiveSheet();
    QCOMPARE(s.text("T1"), QStringLiteral("2 /26-27"));
    QCOMPARE(s.text("T3"), QStringLiteral("02/06/2026"));
    QCOMPARE(s.text("B8"), eou::CustomerName);
    QCOMPARE(s.text("B9"), QStringLiteral("Plot 4, EPZ Chennai"));
    QCOMPARE(s.text("H4"), QStringLiteral("INV-9"));
    QCOMPARE(s.text("M4"), QStringLiteral("01/06/2026"));
    QCOMPARE(s.text("O5"), QStringLiteral("Velto Tools\n14 Industrial Estate\nPeenya\nBangalore"));
    QCOMPARE(s.text("O114"), QStringLiteral("For Velto Tools"));
    QCOMPARE(s.text("F6"), QStringLiteral("AAACV1234E"));
    QCOMPARE(s.text("C4"), QStringLiteral("Peenya II"));
    QCOMPARE(s.text("C5"), QStringLiteral("Bangalore-III"));
    QCOMPARE(s.text("Q113"), QStringLiteral("CT/88 Dt. 05/05/2026"));
    // Amounts are grouped in the Indian way, the last three digits and then pairs: 250000 becomes
    // 2,50,000.
    QCOMPARE(s.text("A112"), QStringLiteral("CB-2 Dtd. 01/05/2025 for Rs. 2,50,000"));
    QCOMPARE(s.text("A13"), QStringLiteral("1"));
    QCOMPARE(s.text("C13"), QStringLiteral("Flange 1"));
    QCOMPARE(s.text("H13"), QStringLiteral("Lot A"));
    QCOMPARE(s.value("M13").toDouble(), 2.0);
    QCOMPARE(s.value("N13").toDouble(), 175.0);  // 200 less 12.5 per cent
    QCOMPARE(s.value("N14").toDouble(), 200.0);
    // Line i stands in row 12 + i, so the last one is in C22 for ten lines and in C23 for eleven.
    QCOMPARE(s.text(QStringLiteral("C%1").arg(12 + lines)), QStringLiteral("Flange %1").arg(lines));
    QVERIFY(!s.isRowHidden(22));
    QCOMPARE(s.isRowHidden(23), lines <= 10);
    QVERIFY(s.isRowHidden(25));
}

void TestEouInvoices::are1Form_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("words");
    // 9 lines x 2 x 100 make 1800, without paise. The next row makes 10 x 2 x 61.725 = 1234.50,
    // whose half rupee brings in the paise. The dot and the double blanks belong to the expected
    // words.
    QTest::newRow("9 lines, whole rupees") << 9 << "100" << "RUPEES .ONE THOUSAND, EIGHT  HUNDRED ONLY";
    QTest::newRow("10 lines, 1234.50") << 10 << "61.725" << "RUPEES .ONE THOUSAND, TWO  HUNDRED, THIRTY FOUR AND PAISE FIFTY  ONLY";
}

// The A.R.E. 1 form: its boxes, the first challan row's cells, the lines, and the two
// totals with their words.
void TestEouInvoices::are1Form()
{
    QFETCH(int, lines);
    QFETCH(QString, rate);
    QFETCH(QString, words);
    Fixture f;
    seedInvoices(f);
    // The firm's own bond, expected in O22 and, as 9,00,000, in the box for its amount.
    f.exec("UPDATE Misc SET EOUBondNo = 'FB-1', EOUFormDate = '2025-04-02 00:00:00', EOUBondAmt = 900000");
    f.exec("UPDATE DcInv SET PkgDet = '4 cases', Gross = 120.5, Nett = 100 WHERE DcInvId = 41");
    // The only challan line of the invoice has the number 3, so the remark in D22 can only have
    // been found through the third line.
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem) VALUES (41, 3, 1, 2, 'Lot C')");
    // Both forms take the same input type; what differs is the data read for it and the sheet that
    // is filled.
    excise::Ar3aPrintInput in;
    in.dcInvId = SalesRow;
    in.custName = eou::CustomerName;
    in.invoiceNo = QStringLiteral("INV-9");
    in.invoiceDate = QDate(2026, 6, 1);
    in.areNo = QStringLiteral("1");
    in.areDate = QDate(2026, 6, 2);
    for (int i = 1; i <= lines; ++i)
        in.lines.append({SalesRow, QString::number(i), QStringLiteral("Flange %1").arg(i), QStringLiteral("2"), rate,
                         QStringLiteral("0")});
    excise::Are1PrintData d;
    QString error;
    QVERIFY2(excise::readAre1PrintData(f.open(), in, &d, &error), qPrintable(error));
    clsExcelPrint xl;
    QVERIFY(xl.open_workbook(QStringLiteral("\\Xl\\FormARE1.xlt")));
    excise::fillAre1(*xl.ActiveWorkbook(), d);
    print::Sheet& s = xl.ActiveSheet();
    QCOMPARE(s.textBoxText("ARE1No"), QStringLiteral("1"));
    QCOMPARE(s.textBoxText("ARE1Date"), QStringLiteral("02/06/2026"));
    QCOMPARE(s.textBoxText("custAddr"), QStringLiteral("Plot 4, EPZ Chennai"));
    QCOMPARE(s.textBoxText("CompName"), QStringLiteral("VELTO TOOLS PVT LTD"));
    QCOMPARE(s.textBoxText("CompAddr"), QStringLiteral(" 14 Industrial Estate"));
    QCOMPARE(s.textBoxText("Comm"), QStringLiteral("Bangalore-I"));
    QCOMPARE(s.textBoxText("AmtBond"), QStringLiteral("9,00,000"));
    QCOMPARE(s.text("A22"), QStringLiteral("ECC Code: AAACV1234E"));
    QCOMPARE(s.text("G3"), QStringLiteral("Peenya II"));
    QCOMPARE(s.text("B22"), QStringLiteral("4 cases"));
    QCOMPARE(s.text("C22"), QStringLiteral("Gross (Kgs): 120.5 Nett(Kgs): 100"));
    QCOMPARE(s.text("D22"), QStringLiteral("Lot C"));  // the third line's remark
    QCOMPARE(s.text("O22"), QStringLiteral("Export Inv. No:  INV-9 Dt. 01/06/2026 Bond No: FB-1 Dt. 02/04/2025"));
    QCOMPARE(s.text("F20"), QStringLiteral("Flange 1"));
    // Lines start at row 20, so line i is in row 19 + i: F28 for nine lines, F29 for ten.
    QCOMPARE(s.text(QStringLiteral("F%1").arg(19 + lines)), QStringLiteral("Flange %1").arg(lines));
    // Worked out from the test's own figures; QCOMPARE allows doubles a tiny relative difference,
    // so 20 x 61.725 need not be exact in binary.
    const double total = lines * 2 * rate.toDouble();
    QCOMPARE(s.value("A64").toDouble(), total);
    QCOMPARE(s.value("L72").toDouble(), total);
    QCOMPARE(s.textBoxText("ValWords"), words);
    QCOMPARE(s.textBoxText("AmtWords"), words);
    QVERIFY(!s.isRowHidden(28));
    // Nine rows, 20 to 28, are shown as a matter of course; row 29 appears only when a tenth line
    // needs it.
    QCOMPARE(s.isRowHidden(29), lines <= 9);
    QVERIFY(s.isRowHidden(31));
    // The amount is rounded to paise before it is split: 500.996 becomes 501.00 and reads five
    // hundred and one. Splitting first would leave 500 rupees and 99.6 paise, which rounds to a
    // hundred paise.
    QCOMPARE(excise::are1AmountWords(Decimal::fromDouble(500.996)), QStringLiteral("RUPEES .FIVE  HUNDRED, ONE ONLY"));
}

// Needs the moc include below it, as this Q_OBJECT class too is declared in the .cpp itself.
QTEST_MAIN(TestEouInvoices)
#include "tst_eouinvoices.moc"
