// The prints of the papers against orders, from the popup: the CT-3 of a purchase
// order and the proforma invoice of a customer's order, cell by cell at the
// boundaries of their templates, with their refusals.
#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/messages.h"
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "eoufixture.h"
#include "excise/eouorderprint.h"
#include "excise/screens/frmeouagnstpo.h"
#include "printcheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

using namespace velto;
using velto::test::Fixture;
namespace eou = velto::test::eou;

namespace {

// The workbook the print would have previewed.
struct Previewed {
    // The handler is one static slot, not one per object, and it captures this object's address.
    // The object must therefore stay where it was built and live through the print. A second
    // Previewed alive at the same time would take over the first one's handler, and whichever is
    // destroyed first would clear it for both.
    Previewed()
    {
        clsExcelPrint::setPreviewHandler([this](const print::Workbook& wb) { book = wb; });
    }
    // Installing an empty handler drops the captured address, so a later print cannot write into a
    // destroyed object.
    ~Previewed() { clsExcelPrint::setPreviewHandler({}); }
    // Empty until a print gets as far as the preview. The refusal tests rely on that to prove
    // nothing was produced.
    std::optional<print::Workbook> book;
};

// Renders page index 0 only. QVERIFY returns from the function it stands in, so a workbook without
// pages fails the test here, but the caller still runs its remaining lines.
void savePicture(const print::Workbook& wb, const QString& name)
{
    print::PageRenderer r(wb);
    QVERIFY(r.pageCount() > 0);
    test::savePrintPage(r, 0, 96, name);
}

// Stores a complete CT-3 on purchase order 31. CT3AuthorisedSign holds the Id of the permit row
// inserted just above, which is how the signatory's name reaches E157 and C160 of the print.
void storeCt3(Fixture& f)
{
    f.exec("INSERT INTO StaffEOUPermit (Id, Name, topic, DocType) VALUES (1, 'Ravi Kumar', 1, 1)");
    f.exec("UPDATE PurchPO SET ProfInvNo = 'VEN-PF-12', ProfInvDate = '2026-06-02 00:00:00', CT3No = '4 /26-27', "
           "CT3Date = '2026-06-10 00:00:00', CT3ExpDate = '2027-03-31 00:00:00', CT3AuthorisedSign = 1 WHERE POId = 31");
}

// Fills the licence and bond columns of vendor 4. It is kept apart from storeCt3 so that a test
// can print an order whose vendor has none of them.
void vendorLicence(Fixture& f)
{
    f.exec("UPDATE Vendor SET EOULicNo = 'CBW/7', EOULicDate = '2025-04-01 00:00:00', EOULicUpto = '2030-03-31 00:00:00', "
           "EOUFormType = 'B-17', EOUBondNo = 'BN-3', EOUFormDate = '2025-04-05 00:00:00', EOUBondAmt = 1500000, "
           "NotificationNo = '52/2003', NotificationDate = '2003-03-31 00:00:00' WHERE VendorCode = 4");
}

} // namespace

// Each slot builds its own fixture, connection, fake order and preview catcher, so the tests do
// not depend on the order in which they run. Qt Test pairs a slot with the function of the same
// name ending in _data and runs it once per row.
class TestEouOrderPrint : public QObject {
    Q_OBJECT
private slots:
    void ct3Refusals();
    void ct3_data();
    void ct3();
    void ct3WithoutVendorLicence();
    void proformaRefusals();
    void proforma_data();
    void proforma();
    void proformaQuantitiesAndWords();
};

void TestEouOrderPrint::ct3Refusals()
{
    // Declared first because locals are destroyed in reverse order: the database and message
    // catcher outlive the connection and the dialogs that use them.
    eou::OrdersFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::PurchaseOrder);
    Previewed shown;
    frmEOUAgnstPO dlg(p, order, 1);
    // A number typed into the dialog does not count as saved; the print must still refuse.
    dlg.txtCT3No->setText(QStringLiteral("4"));
    dlg.cmdPrintCT3_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("You have to save the record first in order to take the Print..."));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Exclamation);
    // With only the proforma number stored, the refusal moves on from the unsaved record to the
    // missing CT-3 number. A fresh dialog is built after each change, so nothing held by the
    // earlier one can affect the result.
    f.exec("UPDATE PurchPO SET ProfInvNo = 'PF' WHERE POId = 31");
    frmEOUAgnstPO saved(p, order, 1);
    saved.cmdPrintCT3_Click();
    QCOMPARE(f.messages.lastText(), QStringLiteral("CT3 Number is not available to Print..."));
    // More lines than the form holds.
    storeCt3(f);
    // One line above the limit is the smallest order that must be refused; ct3 prints the limit
    // itself.
    order.lines = eou::orderLines(excise::Ct3MaxLines + 1);
    frmEOUAgnstPO tooLong(p, order, 1);
    tooLong.cmdPrintCT3_Click();
    QCOMPARE(f.messages.lastText(), excise::eouTooManyLines(excise::Ct3MaxLines));
    // The catcher has been listening through all three attempts, so this covers each refusal.
    QVERIFY(!shown.book);
}

void TestEouOrderPrint::ct3_data()
{
    QTest::addColumn<int>("lines");
    // Items start on row 33, so 10 lines end on row 42 and 11 lines end on row 43, the first row
    // whose visibility depends on the count.
    QTest::newRow("10 lines") << 10;
    QTest::newRow("11 lines") << 11;
    QTest::newRow("most lines") << excise::Ct3MaxLines;
}

void TestEouOrderPrint::ct3()
{
    QFETCH(int, lines);
    eou::OrdersFixture f;
    storeCt3(f);
    vendorLicence(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::PurchaseOrder);
    order.party = eou::VendorName;
    order.lines = eou::orderLines(lines);
    Previewed shown;
    frmEOUAgnstPO dlg(p, order, 1);
    dlg.cmdPrintCT3_Click();
    // With the licence stored, not even the information message about vendor details may appear.
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(shown.book);
    const print::Sheet& s = shown.book->activeSheet();
    QCOMPARE(s.text("C11"), QStringLiteral("4 /26-27"));
    QCOMPARE(s.text("I11"), QStringLiteral("10/06/2026"));
    QCOMPARE(s.text("I12"), QStringLiteral("31/03/2027"));
    QCOMPARE(s.text("E29"), QStringLiteral("VEN-PF-12"));
    QCOMPARE(s.text("H29"), QStringLiteral("02/06/2026"));
    QCOMPARE(s.text("C17"), eou::VendorName);
    QCOMPARE(s.text("E151"), eou::VendorName);
    QCOMPARE(s.text("C18"), QStringLiteral("12 Foundry Road\nCoimbatore"));
    QCOMPARE(s.text("E152"), QStringLiteral("12 Foundry Road\nCoimbatore"));
    QCOMPARE(s.text("D147"), QStringLiteral("VELTO TOOLS PVT LTD"));
    QCOMPARE(s.text("D148"), QStringLiteral(" 14 Industrial Estate Peenya Bangalore 560058"));
    QCOMPARE(s.text("E157"), QStringLiteral("Mr. Ravi Kumar"));
    QCOMPARE(s.text("C160"), QStringLiteral("Ravi Kumar"));
    QCOMPARE(s.text("H22"), QStringLiteral("CBW/7"));
    QCOMPARE(s.text("C23"), QStringLiteral("01/04/2025"));
    QCOMPARE(s.text("F23"), QStringLiteral("31/03/2030"));
    QCOMPARE(s.text("F25"), QStringLiteral("B-17"));
    QCOMPARE(s.text("G25"), QStringLiteral("BN-3 Dtd. 05/04/2025"));
    // The amount is grouped in the Indian way, 15,00,000 for 1500000. The double space before LAKH
    // is part of the expected text, as similar gaps are in the other amounts in words.
    QCOMPARE(s.text("F26"), QStringLiteral("for Rs. 15,00,000/- (RUPEES FIFTEEN  LAKH),"));
    QCOMPARE(s.text("E155"), QStringLiteral("52/2003 Dtd. 31/03/2003"));
    QCOMPARE(s.text("B33"), QStringLiteral("1"));
    QCOMPARE(s.text("C33"), QStringLiteral("P-1 Flange 1"));
    QCOMPARE(s.text("I33"), QStringLiteral("2 Nos"));
    QCOMPARE(s.value("J33").toDouble(), 100.0);
    // Row of the last item: 32 + 10 = 42, 32 + 11 = 43. The row after it must hold no item text.
    const int last = 32 + lines;
    QCOMPARE(s.text(QStringLiteral("C%1").arg(last)), QStringLiteral("P-%1 Flange %1").arg(lines));
    QCOMPARE(s.text(QStringLiteral("C%1").arg(last + 1)), QString());
    QVERIFY(!s.isRowHidden(42));
    QCOMPARE(s.isRowHidden(43), lines <= 10);
    // The last row reaches 43 only from 11 lines up, so the expected value is false for each data
    // row: the last printed line must be visible.
    QCOMPARE(s.isRowHidden(last), lines <= 10 && last >= 43);
    // With 11 lines the items end on row 43; row 44 stays visible as a blank row and row 45 is
    // hidden.
    if (lines == 11) {
        QVERIFY(!s.isRowHidden(44));
        QVERIFY(s.isRowHidden(45));
        savePicture(*shown.book, QStringLiteral("eou_ct3.png"));
    }
    // Hiding unused item rows must not spread to the block below, which starts with the company
    // name.
    QVERIFY(!s.isRowHidden(147));
}

// A vendor without licence details is not a refusal: the user gets an information message and the
// form is still previewed, with those cells blank.
void TestEouOrderPrint::ct3WithoutVendorLicence()
{
    eou::OrdersFixture f;
    storeCt3(f);
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::PurchaseOrder);
    order.lines = eou::orderLines(2);
    Previewed shown;
    frmEOUAgnstPO dlg(p, order, 1);
    dlg.cmdPrintCT3_Click();
    QCOMPARE(f.messages.lastText(),
             QStringLiteral("Fill up the details in Master -->General--> Vendor -->EOU in order to automate the printing!!!"));
    QCOMPARE(f.messages.shown().last().icon, MsgIcon::Information);
    QVERIFY(shown.book);
    const print::Sheet& s = shown.book->activeSheet();
    for (const char* cell : {"H22", "C23", "F23", "F25", "G25", "F26", "E155"})
        QCOMPARE(s.text(QLatin1String(cell)), QString());
    // Values that come from the order itself are printed regardless of the vendor's gaps.
    QCOMPARE(s.text("I12"), QStringLiteral("31/03/2027"));
    QCOMPARE(s.text("C11"), QStringLiteral("4 /26-27"));
}

void TestEouOrderPrint::proformaRefusals()
{
    eou::OrdersFixture f;
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::CustomerOrder);
    order.lines = eou::orderLines(2);
    Previewed shown;
    {
        // The inner scopes destroy each dialog before the database or the order changes for the
        // next case.
        frmEOUAgnstPO dlg(p, order, 2);
        dlg.cmdPrintProfInv_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("You must save the record first in order to take a print!!!"));
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Critical);
    }
    f.exec("UPDATE MfgPO SET ProfInvNo = '1' WHERE POId = 21");
    // No currency has the id 0, so the name lookup fails although the record is now saved.
    order.currId = 0;
    {
        frmEOUAgnstPO dlg(p, order, 2);
        dlg.cmdPrintProfInv_Click();
        QCOMPARE(f.messages.lastText(), QStringLiteral("Currency Name Not Found..."));
        QCOMPARE(f.messages.shown().last().icon, MsgIcon::Exclamation);
    }
    order.currId = 1;
    order.lines = eou::orderLines(excise::ProfMaxLines + 1);
    {
        frmEOUAgnstPO dlg(p, order, 2);
        dlg.cmdPrintProfInv_Click();
        QCOMPARE(f.messages.lastText(), excise::eouTooManyLines(excise::ProfMaxLines));
    }
    // The order still has too many lines here, yet the company message is the one expected:
    // missing company details are reported ahead of the line limit.
    f.exec("DELETE FROM Misc");
    {
        frmEOUAgnstPO dlg(p, order, 2);
        dlg.cmdPrintProfInv_Click();
        QVERIFY(f.messages.lastText().startsWith(QStringLiteral("You have to enter your Company Details First")));
    }
    QVERIFY(!shown.book);
}

void TestEouOrderPrint::proforma_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("rupees");
    QTest::addColumn<QString>("words");
    // Each line comes to 180, so 15 lines make 2700 and 16 make 2880. Rupee wording puts commas
    // between the groups and the dollar wording does not.
    QTest::newRow("15 lines in rupees") << 15 << true << QStringLiteral("RUPEES TWO THOUSAND, SEVEN  HUNDRED ONLY");
    QTest::newRow("16 lines in rupees") << 16 << true << QStringLiteral("RUPEES TWO THOUSAND, EIGHT  HUNDRED, EIGHTY  ONLY");
    QTest::newRow("16 lines in dollars") << 16 << false << QStringLiteral("US DOLLARS TWO THOUSAND EIGHT  HUNDRED EIGHTY  ONLY");
    // Empty words tell the test to skip the check of A95.
    QTest::newRow("most lines") << excise::ProfMaxLines << true << QString();
}

void TestEouOrderPrint::proforma()
{
    QFETCH(int, lines);
    QFETCH(bool, rupees);
    QFETCH(QString, words);
    eou::OrdersFixture f;
    f.exec("INSERT INTO CurrencyType (CurrId, CurrName, CurrSub, Symbol) VALUES (2, 'US Dollars', 'Cents', '$')");
    // The tariff heading of this item is what G34 of the annexure must show.
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, TariffSubHead) VALUES (1, 'P-1', 'Flange 1', '8481.80')");
    f.exec("UPDATE MfgPO SET ProfInvNo = '3 /26-27', ProfInvDate = '2026-06-12 00:00:00' WHERE POId = 21");
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::CustomerOrder);
    // The leading space is deliberate: B10 must show the name without it, and the customer's
    // address must still be found.
    order.party = QStringLiteral(" ") + eou::CustomerName;
    order.currId = rupees ? 1 : 2;
    order.lines = eou::orderLines(lines);
    Previewed shown;
    frmEOUAgnstPO dlg(p, order, 2);
    dlg.cmdPrintProfInv_Click();
    QVERIFY(f.messages.shown().isEmpty());
    QVERIFY(shown.book);
    print::Workbook& wb = *shown.book;
    QCOMPARE(wb.sheetCount(), 2);
    const print::Sheet& t = wb.templateSheet();
    QCOMPARE(t.text("F10"), QStringLiteral("3 /26-27"));
    QCOMPARE(t.text("F11"), QStringLiteral("12/06/2026"));
    QCOMPARE(t.text("A2"), QStringLiteral("VELTO TOOLS PVT LTD"));
    QCOMPARE(t.text("A3"), QStringLiteral(" 14 Industrial Estate"));
    QCOMPARE(t.text("A4"), QStringLiteral(" Peenya"));
    QCOMPARE(t.text("D107"), QStringLiteral("For VELTO TOOLS PVT LTD"));
    QCOMPARE(t.text("A107"), QStringLiteral("ECC NO: AAACV1234E"));
    QCOMPARE(t.text("A108"), QStringLiteral("KST NO: KST-11"));
    QCOMPARE(t.text("A109"), QStringLiteral("CST: CST-22"));
    QCOMPARE(t.text("A110"), QStringLiteral("TIN: TIN-33"));
    QCOMPARE(t.text("B10"), eou::CustomerName);
    QCOMPARE(t.text("B11"), QStringLiteral("Plot 4, EPZ"));
    QCOMPARE(t.text("A12"), QStringLiteral("Chennai"));
    QCOMPARE(t.text("A13"), QString());
    QCOMPARE(t.text("F13"), QStringLiteral("PO-77"));
    QCOMPARE(t.value("F14").toDate(), QDate(2026, 5, 20));
    QCOMPARE(t.text("A18"), QStringLiteral("1"));
    QCOMPARE(t.text("B18"), QStringLiteral("P-1  Flange 1"));
    QCOMPARE(t.text("D18"), QStringLiteral("2 Nos"));
    QCOMPARE(t.value("E18").toDouble(), 100.0);
    QCOMPARE(t.value("F18").toDouble(), 10.0);
    // Quantity 2, price 100 and discount 10 give 180, the figure the totals in D83 and G94 build
    // on together with the line count.
    QCOMPARE(t.value("G18").toDouble(), 180.0);
    // Items start on row 18, so 15 lines end on row 32 and 16 on row 33, the first row that is
    // hidden when unused.
    const int last = 17 + lines;
    QCOMPARE(t.text(QStringLiteral("B%1").arg(last)), QStringLiteral("P-%1  Flange %1").arg(lines));
    QCOMPARE(t.value("D83").toDouble(), 2.0 * lines);
    QCOMPARE(t.value("G94").toDouble(), 180.0 * lines);
    if (!words.isEmpty())
        QCOMPARE(t.text("A95"), words);
    QVERIFY(!t.isRowHidden(32));
    QCOMPARE(t.isRowHidden(33), lines <= 15);
    if (lines == 16) {
        QVERIFY(t.isRowHidden(35));
        if (!rupees)
            savePicture(wb, QStringLiteral("eou_proforma.png"));
    }
    const print::Sheet& a = wb.sheetNamed(QStringLiteral("Annexure"));
    QCOMPARE(a.text("G7"), QStringLiteral("Range   : Peenya II"));
    QCOMPARE(a.text("G11"), QStringLiteral("Division: Bangalore-III"));
    QCOMPARE(a.text("G15"), QStringLiteral("Commissionerate:Bangalore-I"));
    // The annexure takes the address without the leading space that A3 and A4 carry, and the tax
    // numbers without their labels.
    QCOMPARE(a.text("G39"), QStringLiteral("14 Industrial Estate"));
    QCOMPARE(a.text("G40"), QStringLiteral("Peenya"));
    QCOMPARE(a.text("G41"), QStringLiteral("Bangalore"));
    QCOMPARE(a.text("G48"), QStringLiteral("KST-11"));
    QCOMPARE(a.text("G49"), QStringLiteral("CST-22"));
    QCOMPARE(a.text("G50"), QStringLiteral("TIN-33"));
    QCOMPARE(a.text("G34"), QStringLiteral("8481.80"));
}

void TestEouOrderPrint::proformaQuantitiesAndWords()
{
    // The total quantity is the sum of the quantities as printed, not a running total
    // rounded to whole numbers.
    eou::OrdersFixture f;
    f.exec("UPDATE MfgPO SET ProfInvNo = '1' WHERE POId = 21");
    clsProd p;
    QVERIFY(p.Get_Connection());
    eou::FakeOrder order(eou::CustomerOrder);
    // The printed quantities are 1.5, 1.5 and 0.12, which add to 3.12; rounding a running total to
    // whole numbers would go 2, 4, 4. The amounts 300.375, 300.375 and 0.25 add to exactly 601.
    order.lines = {{"1", "P-1", "Pin", "1.5", "200.25", "0", "Nos"}, {"2", "P-2", "Pin", "1.5", "200.25", "0", "Nos"},
                   {"3", "P-3", "Pin", "0.125", "2", "0", "Kgs"}};
    Previewed shown;
    frmEOUAgnstPO dlg(p, order, 2);
    dlg.cmdPrintProfInv_Click();
    QVERIFY(shown.book);
    const print::Sheet& t = shown.book->templateSheet();
    QCOMPARE(t.text("D20"), QStringLiteral("0.12 Kgs"));  // halves to even
    QCOMPARE(t.value("D83").toDouble(), 3.12);
    QCOMPARE(t.value("G94").toDouble(), 601.0);
    QCOMPARE(t.text("A95"), QStringLiteral("RUPEES SIX  HUNDRED, ONE ONLY"));

    QCOMPARE(excise::proformaAmountWords(Decimal::fromDouble(1000.75), QStringLiteral("Rupees"), QStringLiteral("Paise")),
             QStringLiteral("RUPEES ONE THOUSAND AND PAISE SEVENTY FIVE ONLY"));
    // 500.996 rounds to 501.00 before it is split, so the carry reaches the rupees and no paise
    // part is written.
    QCOMPARE(excise::proformaAmountWords(Decimal::fromDouble(500.996), QStringLiteral("Rupees"), QStringLiteral("Paise")),
             QStringLiteral("RUPEES FIVE  HUNDRED, ONE ONLY"));
    // The half cent in 1000.145 goes down to 14, not up to 15.
    QCOMPARE(excise::proformaAmountWords(Decimal::fromDouble(1000.145), QStringLiteral("US Dollars"), QStringLiteral("Cents")),
             QStringLiteral("US DOLLARS ONE THOUSAND  AND CENTS FOURTEEN  ONLY"));
}

// Supplies main. The moc include has to follow because the Q_OBJECT class is defined in a source
// file, not in a header.
QTEST_MAIN(TestEouOrderPrint)
#include "tst_eouorderprint.moc"
