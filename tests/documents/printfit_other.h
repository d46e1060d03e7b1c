/*
 * Makes the sample prints that the fit test measures, filling fields with values as long as they
 * may hold, so that a box or column too narrow for them shows up. Some builders fill a print
 * structure by hand, open the template and call the program's own fill function on it. Others seed
 * a database, open the screen, work it as a user would and take the workbook its print button
 * sends to the preview. A set-up step that is checked and fails ends the run through qFatal, so
 * that a half-made print is not measured. The table at the end gives each print its name, the
 * function that makes it and its page count, and decides which kind of database it runs in.
 */
#pragma once
// The other prints for the fit test: the excise invoices and papers, the registers,
// pay slips, the inspection report, the cost estimate, the shop-floor papers, the
// planning prints and the payment voucher with its cheque. Those printed from their
// screen run in a year database of their own, made inside the row's function.
#include "../planning/planfixture.h"
#include "accounts/screens/frmpayments.h"
#include "accounts/voucher.h"
#include "core/print/printdoc.h"
#include "core/print/printrender.h"
#include "core/ui/clsexcelprint.h"
#include "core/ui/flexgrid.h"
#include "core/ui/prodwidgets.h"
#include "documents/followupchart.h"
#include "excise/eouinvoiceprint.h"
#include "excise/eouorderprint.h"
#include "excise/exciseinvoice.h"
#include "excise/form515.h"
#include "hr/screens/salaryprints.h"
#include "planning/screens/frmassmreqanaly.h"
#include "planning/screens/frmestimation.h"
#include "planning/screens/frmplany.h"
#include "planning/screens/frmprodschedule.h"
#include "production/iwoprint.h"
#include "quality/inspectionprint.h"
#include "stock/issuenoteprint.h"
#include "stock/screens/frmtoolcrib.h"
#include "stock/toolcrib.h"
#include "mastersfixture.h"
#include "planscreens.h"
#include "printcheck.h"
#include "printfitcase.h"
#include "stocksupport.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace velto::test::printfit_other {

namespace lv = velto::test::longest;

// Takes the template path as the program writes it, with backslashes, as in \Xl\CT3.xlt. The
// builders that fill a workbook themselves open it here; those that print from a screen get the
// workbook the screen made.
inline print::Workbook bookOf(const QString& systemPath) { return test::templateBook(systemPath); }

// ---- the excise invoice ----------------------------------------------------------------

inline print::Workbook exciseInvoice(excise::ExciseSource source)
{
    // The source chooses the template and whether a consignee is given. The rest is the same for
    // both invoices, so both templates are tried with the same lengths.
    excise::ExciseInvoicePrint p;
    p.source = source;
    p.copyCaption = QStringLiteral("Original for Buyer");
    p.invNo = QStringLiteral("EX/2026-27/00123");
    p.invDate = QDate(2026, 6, 10);
    p.custName = lv::partyName();
    // The description of the goods as long as its box takes (199 characters).
    p.tariffClass = lv::upTo(QStringLiteral("Parts of machinery of heading 8483: transmission shafts, flange couplings and "
                                        "machined forgings of alloy steel, hardened and ground, for pumps and "
                                        "compressors, as per the customer's drawings and schedule"),
                         199);
    // Quantity, rate, percentage and amount are all given as text, and the amount is not worked
    // out here from the others. The three amounts add up to 317223387.21, so a total over the
    // lines has nine digits before the point, as each line has.
    for (int i = 0; i < 3; ++i)
        p.lines << excise::ExciseLine{11, QString::number(i + 1),
                                       QStringLiteral("Machined flange coupling 150 NB, drawing FC-150-0%1 revision C").arg(i + 1),
                                       QStringLiteral("12500.50"), QStringLiteral("8675.25"), QStringLiteral("2.5"),
                                       QStringLiteral("105741129.07")};
    // No rate is left empty or zero, so a row of the print that depends on one has a figure to
    // work with.
    p.rates.duty = QStringLiteral("12.5");
    p.rates.dutyCess = QStringLiteral("2");
    p.rates.dutyHigherCess = QStringLiteral("1");
    p.rates.vat = QStringLiteral("14.5");
    p.rates.packForward = QStringLiteral("2.5");
    p.rates.otherCharges = QStringLiteral("12345.67");
    p.payTerm = QStringLiteral("Within 45 days from the date of invoice by demand draft or cheque");
    p.company.printHead = lv::printHead();
    p.company.rng = lv::partyExcise();
    p.company.divi = lv::partyExcise();
    p.company.commission = lv::partyExcise();
    p.company.myCERegNo = lv::ceRegNo();
    p.company.myVATRegNo = lv::tin();
    p.company.myCST = lv::tin();
    p.custAddr = lv::address();
    // The sample text has 12 characters against a limit of 11, one more than the field is meant to
    // hold.
    p.vendCode = lv::upTo(QStringLiteral("VEND-0012345"), 11);
    p.custCeRegNo = lv::partyExcise();
    p.custRng = lv::partyExcise();
    p.custDivi = lv::partyExcise();
    p.custCommission = lv::partyExcise();
    p.custVat = lv::partyTin();
    p.custCst = lv::partyCst();
    // The transport and vehicle boxes take 50 characters.
    p.transport = lv::upTo(QStringLiteral("Sri Murugan Transport Company, Lorry Receipt 12345"), 50);
    p.vehicleNo = lv::upTo(QStringLiteral("KA-01-AB-1234, Tata 407, driver Ramesh Kumar, Hosur"), 50);
    p.poNo = QStringLiteral("PO/2026-27/00456");
    p.poDate = QDate(2026, 5, 25);
    p.invoiceRemoval = QStringLiteral("10/06/2026 10:30");
    p.goodsRemoval = QStringLiteral("10/06/2026 11:45");
    p.dcNo = QStringLiteral("DC/2026-27/00789");
    p.dcDate = QDate(2026, 6, 1);
    // Only the sales invoice gets a consignee; for the labour invoice the field keeps its default.
    // The texts go in by position: the name, three address lines, the country, then the two tax
    // numbers with their captions already in front.
    if (source == excise::ExciseSource::SalesInvoice)
        p.consignee = {lv::partyName(), QStringLiteral("Gate 2, Stores Yard, Tumkur Road"), QStringLiteral("Yard 3, Peenya"),
                       QStringLiteral("Bangalore 560058"), QStringLiteral("India"), QStringLiteral("TIN: ") + lv::partyTin(),
                       QStringLiteral("ECC: ") + lv::partyExcise()};
    // One entry for each invoice line above, in the same order. The two loops have to keep the
    // same count, or a line is left without its tariff heading and unit.
    for (int i = 0; i < 3; ++i)
        p.items << excise::ExciseInvoicePrint::LineItem{QStringLiteral("8483.10.99"), QStringLiteral("Nos")};
    print::Workbook wb = bookOf(excise::exciseTemplate(source));
    // The rows per page come from the program's own function and not from a number written here,
    // so the test follows a change of that limit.
    excise::fillExciseInvoice(wb, p, excise::exciseMaxRowsPerPage());
    return wb;
}

// ---- the excise and export papers -------------------------------------------------------

inline CompanySettings company()
{
    // Fills the settings by hand instead of reading them from a database, so exists has to be set
    // as well to mark them as present. Form 515 takes its company details from here, while the
    // excise invoice sets its own.
    CompanySettings c;
    c.exists = true;
    c.printHead = lv::printHead();
    c.printShortAddr = lv::shortAddr();
    c.myKST = c.myCST = c.myVATRegNo = c.myServRegNo = c.myPANNo = lv::tin();
    c.rng = c.divi = c.commission = c.acctCircle = lv::partyExcise();
    c.myCERegNo = lv::ceRegNo();
    return c;
}

// The EOU master's numbers take 50 characters.
inline const QString EouNo = lv::upTo(QStringLiteral("LIC/EOU/BLR/2026-27/000123 dated 01/04/2026 Peenya"), 50);
// The numbers of the export papers (the popups take 30 characters).
inline const QString PaperNo = lv::upTo(QStringLiteral("EOU/BLR-II/2026-27/000012345/A"), 30);
// Serves as the goods' name on form 515 and as the remark for each of the three lines on the AR3A
// and ARE1 papers.
inline const QString Goods = QStringLiteral("Machined flange couplings 150 NB, hardened and ground");

// The Fixture is not used. The parameter is there so that the function fits inYear, which passes
// one to whatever it wraps; the same holds for the other builders here that leave it unnamed.
inline print::Workbook form515(Fixture&)
{
    excise::Form515Print p;
    p.partyName = lv::partyName();
    p.formNo = QStringLiteral("2026/00123");
    p.goodsName = Goods;
    p.goodsQty = QStringLiteral("12500.500 Nos");
    // The value agrees with the figures of the EOU lines: 12500.5 at 8675.25 is 108444962.625, and
    // less 2.5 percent that is 105733838.56. It is given as finished text with the Indian
    // grouping, so a change to the quantity does not carry over to it.
    p.goodsVal = QStringLiteral("Rs. 10,57,33,838.56");
    p.transport = lv::upTo(QStringLiteral("Sri Murugan Transport Company, Lorry Receipt 12345"), 50);
    p.vehicleNo = lv::upTo(QStringLiteral("KA-01-AB-1234, Tata 407, driver Ramesh Kumar, Hosur"), 50);
    p.lrNo = QStringLiteral("LR 45678 dated 10/06/2026");
    p.purpose = QStringLiteral("Job work: grinding and return to the sender");
    p.docuNature = QStringLiteral("Delivery challan with the tax invoice to follow");
    p.challanDate = QDate(2026, 6, 10);
    p.company = company();
    p.partyAddr = lv::address();
    p.partyVat = lv::partyTin();
    p.partyCst = lv::partyCst();
    print::Workbook wb = bookOf(QString::fromLatin1(excise::Form515Template));
    excise::fillForm515(wb, p);
    return wb;
}

// Makes n lines that differ only in their serial number, counted from 1. The count is a parameter
// because the D-3 is printed both with few lines and with enough to need its annexure.
inline QList<excise::EouInvoiceLine> eouLines(int n)
{
    QList<excise::EouInvoiceLine> lines;
    for (int i = 0; i < n; ++i)
        lines << excise::EouInvoiceLine{11, QString::number(i + 1), lv::itemName(), QStringLiteral("12500.500"),
                                         QStringLiteral("8675.25"), QStringLiteral("2.5")};
    return lines;
}

// The input shared by the AR3A and ARE1 papers. Both add a list of three remarks, one for each
// line made here, so a change to the count has to be made in all three places.
inline excise::Ar3aPrintInput eouInvoice()
{
    excise::Ar3aPrintInput in;
    in.dcInvId = 11;
    in.custName = lv::partyName();
    in.invoiceNo = QStringLiteral("EX/2026-27/00123");
    in.areNo = PaperNo;
    in.invoiceDate = in.areDate = QDate(2026, 6, 10);
    in.lines = eouLines(3);
    return in;
}

// The table asks for this form twice: with 3 lines it is expected on one page, and with 12 it
// takes a second page for the annexure.
inline print::Workbook formD3(int lines)
{
    excise::D3PrintData d;
    d.in.purchId = 5;
    d.in.vendorName = lv::partyName();
    d.in.invoiceNo = QStringLiteral("SI/2026-27/004567");
    d.in.d3No = PaperNo;
    d.in.areKind = QStringLiteral("ARE-3");
    d.in.areNo = PaperNo;
    d.in.invoiceDate = d.in.d3Date = d.in.areDate = QDate(2026, 6, 10);
    d.in.lines = eouLines(lines);
    d.vendorAddr = lv::address();
    // The units are kept in a list beside the lines, so one is added for each line to keep both
    // the same length.
    for (int i = 0; i < lines; ++i)
        d.units << QStringLiteral("Nos");
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\FormD3.xlt"));
    excise::fillD3(wb, d);
    return wb;
}

inline print::Workbook formAr3a(Fixture&)
{
    // The values normally come from stored records, and flags beside them tell whether a record or
    // number was found. As the data is made by hand here, firmRow, bondNoStored and ct3Found must
    // be set along with the values they go with.
    excise::Ar3aPrintData d;
    d.in = eouInvoice();
    d.firmRow = true;
    d.printShortAddr = lv::shortAddr();
    d.ceRegNo = lv::ceRegNo();
    d.rng = d.divi = lv::partyExcise();
    d.custAddr = lv::address();
    d.bondNoStored = true;
    d.bondNo = EouNo;
    d.formDate = QDate(2026, 4, 1);
    d.bondAmt = 12345678.5;
    d.ct3Found = true;
    d.ct3No = PaperNo;
    d.ct3Date = QDate(2026, 5, 2);
    d.remarks = {Goods, Goods, Goods};
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\FormAR3A.xlt"));
    excise::fillAr3a(wb, d);
    return wb;
}

// Uses the same invoice as the AR3A paper and adds the packing details and weights, with the gross
// weight above the nett as on a real consignment.
inline print::Workbook formAre1(Fixture&)
{
    excise::Are1PrintData d;
    d.in = eouInvoice();
    d.printHead = lv::printHead();
    d.ceRegNo = lv::ceRegNo();
    d.rng = d.divi = d.commission = lv::partyExcise();
    d.firmBondAmt = 12345678.5;
    d.firmBondNoStored = true;
    d.firmBondNo = EouNo;
    d.firmFormDate = QDate(2026, 4, 1);
    d.custAddr = lv::address();
    d.rowFound = true;
    d.pkgDet = QStringLiteral("12 wooden cases, each 1.2 x 0.8 x 0.6 m, marked VPE/26/1 to 12");
    d.gross = 12543.75;
    d.nett = 11890.5;
    d.remarks = {Goods, Goods, Goods};
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\FormARE1.xlt"));
    excise::fillAre1(wb, d);
    // The removal time is not among the data filled above. It is written separately into the text
    // box of that name on the first sheet, so renaming the box in the template has to be followed
    // here.
    wb.sheet(0)->setTextBoxText(QStringLiteral("RemovalTime"), QStringLiteral("11:45"));
    return wb;
}

inline print::Workbook formCt3(Fixture&)
{
    excise::Ct3PrintData d;
    d.in.poId = 7;
    d.in.vendorName = lv::partyName();
    d.in.ct3No = PaperNo;
    d.in.profInvNo = PaperNo;
    d.in.signatory = lv::upTo(QStringLiteral("K. S. Venkataraman, Director (Works and Commercial)"), 50);
    d.in.ct3Date = d.in.profInvDate = QDate(2026, 5, 2);
    d.in.ct3ExpDate = QDate(2026, 11, 1);
    // These lines carry the item's code and unit themselves, so this form needs no separate list
    // of units as the D-3 does.
    for (int i = 0; i < 3; ++i)
        d.in.lines << excise::EouPrintLine{QString::number(i + 1), lv::itemCode(), lv::itemName(), QStringLiteral("12500.500"),
                                           QStringLiteral("8675.25"), QStringLiteral("2.5"), QStringLiteral("Nos")};
    d.vendorAddr = lv::address();
    d.printHead = lv::printHead();
    d.licence = true;
    d.licNo = d.bondNo = d.notificationNo = EouNo;
    d.formType = lv::upTo(QStringLiteral("B-17 general surety and security bond"), 50);
    // The dates are kept consistent with each other: the licence runs from 1 April 2026 to 31
    // March 2031, and the certificate's own dates, 2 May and 1 November 2026, fall inside that
    // time.
    d.licDate = d.formDate = d.notificationDate = QDate(2026, 4, 1);
    d.licUpto = QDate(2031, 3, 31);
    d.bondAmt = Decimal::fromDouble(12345678.5);
    d.bondNoStored = d.notificationStored = true;
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\CT3.xlt"));
    excise::fillCt3(wb, d);
    return wb;
}

// ---- the shop-floor papers --------------------------------------------------------------

// A store's name (24 characters) and a cost centre's (49).
inline const QString Store = lv::upTo(QStringLiteral("Main Stores, Peenya Plant 2"), 24);
inline const QString CostCentre = lv::upTo(QStringLiteral("Machine Shop II - Cylindrical Grinding Section B"), 49);
// Each line holds a serial number and then two items, each with code, name, unit and quantity.
// Both get the longest code and name, so the two halves of the row are tried at full width
// together.
inline print::Workbook internalWorkOrder(Fixture&)
{
    IwoPrint p;
    p.printHead = lv::printHead();
    p.dcNo = QStringLiteral("IWO/2026-27/00123");
    p.dcDate = p.poDate = QDate(2026, 6, 10);
    p.toWhom = lv::staffName();
    p.costCentre = CostCentre;
    p.store = Store;
    p.customer = lv::partyName();
    p.poNo = lv::upTo(QStringLiteral("PO/2026-27/00456/AMENDMENT-2/CUSTOMER-REF-7781234"), 50);
    p.remark = lv::remark();
    for (int i = 0; i < 3; ++i)
        p.lines << IwoPrint::Line{QString::number(i + 1), lv::itemCode(), lv::itemName(), QStringLiteral("Nos"),
                                  QStringLiteral("12500.500"), lv::itemCode(), lv::itemName(), QStringLiteral("Nos"),
                                  QStringLiteral("12500.500")};
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\ProdnIWOIssue.xlt"));
    fillIwoPrint(wb, p, 15);  // the rows per page the print topic starts with
    return wb;
}

inline print::Workbook issueNote(Fixture&)
{
    stock::IssueNotePrint p;
    p.printHead = lv::printHead();
    p.number = QStringLiteral("ISS/2026-27/00123");
    p.date = QDateTime(QDate(2026, 6, 10), QTime(10, 30));
    p.store = Store;
    p.toWhom = lv::staffName();
    p.costCentre = CostCentre;
    p.remark = lv::remark();
    for (int i = 0; i < 3; ++i)
        p.lines << stock::IssueNotePrint::Line{QString::number(i + 1), lv::itemCode(), lv::itemName(), QStringLiteral("Nos"),
                                        QStringLiteral("12500.500")};
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\stkIssue.xlt"));
    stock::fillIssueNotePrint(wb, p, 25);  // the rows per page the print topic starts with
    return wb;
}

inline print::Workbook followUpChart(Fixture&)
{
    FollowUpChart c;
    c.followUpNo = QStringLiteral("FU/2026-27/00123");
    c.followUpDate = QStringLiteral("10/06/2026");
    c.customer = lv::partyName();
    c.poNo = lv::upTo(QStringLiteral("PO/2026-27/00456/AMENDMENT-2/CUSTOMER-REF-7781234"), 50);
    c.poDate = QDate(2026, 5, 25);
    c.costCentre = CostCentre;
    // The remarks as the order screen's box shows them, three lines.
    c.remarks = lv::remark().left(100);
    for (int i = 0; i < 3; ++i)
        c.lines << FollowUpChart::Line{lv::itemCode(), lv::itemName(), QStringLiteral("Nos"), QStringLiteral("12500.500"),
                                       QStringLiteral("30/06/2026")};
    print::Workbook wb = bookOf(FollowUpChartTemplate);
    // The print head is handed over on its own because the chart structure is filled without it.
    // The row limit is the program's constant, so the three lines here stay on the page layout the
    // program uses.
    fillFollowUpChart(wb, c, FollowUpChartMaxRows, lv::printHead());
    return wb;
}

// The tool crib's slip of an entry: the longest item code, the person it is issued
// to as long as the box takes (50 characters), a description of three lines.
inline print::Workbook toolCribSlip(Fixture& f)
{
    QSqlDatabase db = f.open();
    test::seedInventory(db);
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {lv::printHead()});
    // The code is changed before the stock is received and the tool issued, because both of those
    // steps name the item by its code. Five are received so that the issue of 2.5 is covered, with
    // 2.5 left over.
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 4", {lv::itemCode()});
    test::receiveStock(db, 1, {test::lineOf(1, lv::itemCode(), "5")}, "90");
    stock::ToolCrib crib(db);
    if (!crib.issue({1, lv::itemCode(), Decimal::fromDouble(2.5),
                     lv::upTo(QStringLiteral("Ramesh Kumar K, Fitter, Tool Room (second shift, Plant 2)"), 50),
                     QStringLiteral("Drill for the jig of the flange coupling, to be returned after the "
                                    "batch with the used inserts")})
             .ok())
        qFatal("the tool was not issued");
    // The screen is opened only after the issue is stored, so the entry is there when it reads its
    // list. The click on the first row then chooses the entry whose slip is printed.
    auto w = test::openScreen<frmToolCrib>(1000, 700, "the tool crib did not open");
    // The recorder has to exist before the print is asked for, as it collects the workbooks sent
    // to the preview. Exactly one must arrive: none means the print did not happen, and more than
    // one would leave it unclear which to measure. The workbook is returned by value, so it
    // outlasts the recorder and the screen.
    PreviewRecorder rec;
    w->msflexdata->clickCell(1, 1);
    w->cmdPrint_Click();
    if (rec.shown.size() != 1)
        qFatal("the slip was not printed");
    return rec.shown.first();
}

// ---- the payment voucher and its cheque ------------------------------------------------

// A bank payment of 1,08,41,645.12 to a payee with the longest name, from a bank
// account named as long as the bank master takes it (90 characters), with a long
// description; shown on the payment screen and printed by `print`.
inline print::Workbook payment(Fixture& fixture, bool (frmPayments::*print)())
{
    // The cast is not checked, so this function may be run only with a MastersFixture. The table
    // sees to that by passing true to inYear for both payment rows; with a plain Fixture the
    // behaviour would be undefined.
    auto& f = static_cast<test::MastersFixture&>(fixture);
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {lv::printHead()});
    // The long bank name is stored before the voucher is saved and the screen opened, so the name
    // shown and printed is the long one.
    f.exec("UPDATE Banks SET BankName = ? WHERE BankId = ?",
           {lv::upTo(QStringLiteral("State Bank of India, Peenya Industrial Estate Branch, Current Account No. 10987654321"), 90),
            test::masters::Banks::StateBank});
    accounts::Voucher v;
    v.kind = accounts::Kind::Payment;
    v.date = QDateTime(QDate(2026, 6, 12), QTime(0, 0));
    v.head = test::masters::Expenses::Rent;
    v.party = lv::partyName();
    v.type = accounts::type::Automatic;
    v.desc = QStringLiteral("Rent of the Peenya shed for April to June 2026 with the deposit, as per the agreement");
    v.lines = {{Decimal::fromDouble(10841645.12), {}, {}}};
    v.way = accounts::Way::Bank;
    v.bankId = test::masters::Banks::StateBank;
    v.chequeNo = QStringLiteral("881234");
    v.chequeDate = QDate(2026, 6, 16);
    if (!accounts::saveVoucher(f.open(), &v).ok())
        qFatal("the payment was not saved");
    auto w = f.openScreen<frmPayments>(QStringLiteral("mnuPayments"));
    PreviewRecorder rec;
    // The member pointer lets one set-up serve both prints: cmdPrint_Click for the voucher and
    // cmdChequePrint_Click for the cheque. The run stops if the method returns false, and also if
    // it returns true without exactly one workbook having reached the preview.
    if (!((*w).*print)() || rec.shown.size() != 1)
        qFatal("the payment was not printed");
    return rec.shown.first();
}

// ---- the salary month -------------------------------------------------------------------

// Two employees with the longest name, PF and ESI numbers, their June salaries and
// attendance.
inline void salaryMonth(Fixture& f)
{
    f.exec("INSERT INTO Misc (PF, ESI, PrintHead, PrintShortAddr) VALUES (12, 1.75, ?, ?)", {lv::printHead(), lv::shortAddr()});
    for (int id : {11, 12}) {
        f.exec("INSERT INTO staff (StaffId, StaffName, FatherHusbName, pfcodeNo, ESIcodeNo, StatusC, DOJ) "
               "VALUES (?, ?, ?, ?, ?, 1, '2020-03-05 00:00:00')",
               {id, lv::staffName(), lv::staffName(), lv::pfNo(), lv::esiNo()});
        // The main figures agree with each other: 125800.50 + 25100.75 + 50320.20 gives the
        // earnings of 201221.45, the PF of 15096.06 is 12 percent of the earned basic, and the
        // earnings less 25196.06 leave a net pay of 176025.39. The amount paid is that without the
        // paise. A change to one should be carried to the others.
        f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, WorkingDays, DaysPresent, LeaveDays, OT, Basic, "
               "EarnedBasic, EarnedDA, EarnedHRA, TotalEarnings, EarnedPF, TotalDed, NetPay, PaidAmt, SalAdvance, "
               "LoanAmtDed, LoanBalB4, oldBal) VALUES (2026, 6, ?, '28/06/2026', 30, 28, 1.5, 4, 126000, 125800.50, "
               "25100.75, 50320.20, 201221.45, 15096.06, 25196.06, 176025.39, 176025, 10300, 200, 100000, 0)",
               {id});
        // No columns are named, so the values depend on the table's column order: year, employee,
        // month, then the marks, one letter to a day. A row already stored under the same key is
        // replaced instead of making the insert fail.
        f.exec("INSERT OR REPLACE INTO Attendance VALUES (2026, ?, 6, 'PPPPPPLPPPPPPPPPPPPPPPPPPPPPPH', '')", {id});
    }
}

// The wages register, the attendance register and the pay slips share this set-up and differ only
// in template and fill function. The fill reads the month back from the database, so salaryMonth
// has to run first, and it writes to the first sheet alone.
inline print::Workbook salaryPrint(Fixture& f, const QString& path, int (*fill)(const QSqlDatabase&, hr::SalaryMonth, print::Sheet&))
{
    salaryMonth(f);
    print::Workbook wb = bookOf(path);
    fill(f.open(), {2026, 6}, *wb.sheet(0));
    return wb;
}

// ---- the inspection report --------------------------------------------------------------

inline print::Workbook inspectionReport(Fixture&)
{
    quality::InspectionPrint p;
    p.shortAddr = lv::shortAddr();
    p.number = QStringLiteral("INS/2026/00123");
    p.date = QDate(2026, 6, 10);
    p.itemCode = QStringLiteral("FC-150-01-REV-C");
    p.itemName = QStringLiteral("Machined flange coupling 150 NB");
    // These values are addressed by their cell on the sheet, so the addresses have to follow the
    // template if its layout is moved.
    p.cells = {{QStringLiteral("E11"), QStringLiteral("PO/2026-27/00456")},
               {QStringLiteral("E12"), QStringLiteral("DC/2026-27/00789 / 01/06/2026")},
               {QStringLiteral("E13"), QStringLiteral("12500")},
               {QStringLiteral("L9"), lv::partyName()},
               {QStringLiteral("L10"), QStringLiteral("VEND-001234")},
               {QStringLiteral("L11"), QStringLiteral("Returnable")}};
    // Remarks as long as the box takes (200 characters).
    p.remarks = lv::upTo(QStringLiteral("Samples 3 and 7 out of tolerance on the bore; the lot accepted on deviation "
                                    "number 45 of the customer's quality department, the bores of the next lot to be "
                                    "honed before dispatch and inspected one hundred percent at receipt"), 200);
    // Descriptions as long as the screens take them (20 characters).
    const QStringList descs{QStringLiteral("Outer diameter, bore"), QStringLiteral("Wall thickness at rim"),
                            QStringLiteral("Parallelism of faces"), QStringLiteral("OUTER DIAMETER, BORE")};
    // Twenty rows of 15 texts each: five for the number, description, size and limits, then ten
    // readings. The marks are a list of the same shape, so a column added to the rows needs one
    // more mark too.
    for (int i = 0; i < 20; ++i) {
        // The four descriptions are used in turn, five times each. The cut to 20 characters
        // matters for the second, which has 21 and loses its last letter; the others are exactly
        // 20.
        QStringList row{QString::number(i + 1), descs.at(i % descs.size()).left(20), QStringLiteral("150.000"),
                        QStringLiteral("-0.025"), QStringLiteral("+0.025")};
        for (int j = 0; j < 10; ++j)
            row << QStringLiteral("150.012");
        p.rows << row;
        p.marks << QList<bool>(15, false);
    }
    // Marks one reading by hand: row index 2 is the third row, and column 7 less the five leading
    // columns is index 2, its third reading. The mark does not follow from the figures, as 150.012
    // lies within 149.975 to 150.025. It has to come after the loop, since the lists are empty
    // before it.
    p.marks[2][7] = true;
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\InsRpt.xlt"));
    quality::fillInspectionPrint(*wb.sheet(0), p);
    return wb;
}

// ---- the cost estimate ------------------------------------------------------------------

// Picks an entry as the user does, from the box's whole list.
inline void pick(QComboBox* box, const QString& text)
{
    // The list is completed before the search, because findText sees only the entries already in
    // the box. A text that is not found gives -1, which leaves the box without a choice. The
    // callers run the box's Click method themselves afterwards.
    ensure_combo(box);
    box->setCurrentIndex(box->findText(text));
}

// The estimate of the longest item for the customer with the longest name and
// contact, every process named as long as the master takes it, printed by its button.
inline print::Workbook costEstimate(Fixture& f)
{
    test::addItemMasters(f);
    f.exec("UPDATE UserRights SET mnuEsti = 12 WHERE UserId = 1");
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {lv::printHead()});
    f.exec("UPDATE Item SET ItemCode = ?, ItemName = ? WHERE ItemId = 2", {lv::itemCode(), lv::itemName()});
    f.exec("INSERT INTO Customer (CustId, CustName, contact, Inactive) VALUES (1, ?, ?, 0)", {lv::partyName(), lv::contact()});
    // Six further processes, numbered 4 to 9, add rows to the estimate's grid. They are stored
    // before the screen is made, like the right and the long names above, so that it finds them
    // when it reads its data.
    for (int i = 4; i <= 9; ++i)
        f.exec("INSERT INTO ProcessId (ProcID, ProcName, HrlyRate) VALUES (?, ?, 1250.50)", {i, lv::processName(i)});
    test::PlanScreen<frmEstimation> s(1200, 760);
    frmEstimation& w = s.w;
    // The item and the customer are chosen before the boxes below are filled, so nothing their
    // Click methods set can overwrite what is entered afterwards.
    pick(w.cmbDwgno, lv::itemCode());
    w.cmbDwgno_Click(w.cmbDwgno->currentIndex());
    pick(w.cmbCust, lv::partyName());
    w.cmbCust_Click(w.cmbCust->currentIndex());
    w.txtSno->setText(QStringLiteral("EST/2026-27/00123"));
    w.txtQty->setText(QStringLiteral("12500"));
    w.txtTypeofWork->setText(QStringLiteral("Manufacturing from bar stock, machined all over"));
    w.txtMtlsqr->setText(QStringLiteral("EN8 bright bar, hardened and tempered"));
    w.txtMtlrnd->setText(QStringLiteral("EN24 round bar, hardened and tempered"));
    w.txtFnsize->setText(QStringLiteral("150 x 100 x 25 mm finished"));
    w.txtFn_size->setText(QStringLiteral("150 dia x 100 long finished"));
    // These figures are typed key by key, so that they pass through the box's key handling as a
    // user's would, which setText goes around. Each box is cleared first, because typed characters
    // are added to what it already holds.
    for (auto [box, text] : {std::pair{w.txtRmth, "25"}, {w.txtRmwd, "40"}, {w.txtRmlen, "120"}, {w.txtDen, "7.85"},
                             {w.txtRmrate, "60"}, {w.txtRmdia, "40"}, {w.txtRm_len, "100"}, {w.txtDensity, "7.85"},
                             {w.txtRm_rate, "50"}, {w.txtOverp, "10"}, {w.txtMarp, "15"}, {w.txtRiskp, "5"}}) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    FlexGrid& g = *w.grid;
    // Goes through the data rows to the last, however many processes there are, and enters 125.5
    // in column 3 of each. The row and column are set before the focus and the keys, as the typing
    // goes to the current cell.
    for (int r = g.firstDataRow(); r <= g.lastRow(); ++r) {
        g.setRow(r);
        g.setCol(3);
        g.table()->setFocus();
        QTest::keyClicks(g.table(), QStringLiteral("125.5"));
    }
    PreviewRecorder rec;
    w.cmdPrint_Click();
    if (rec.shown.size() != 1)
        qFatal("the estimate was not printed");
    return rec.shown.first();
}

// ---- the assembly requirement analysis -----------------------------------------------------

// An assembly of two parts, every code and name as long as the item master takes it,
// exploded for 2 and printed.
inline print::Workbook assemblyRequirement(Fixture& f)
{
    test::PlanData d{f};
    d.item(1, QStringLiteral("X"), 3);
    d.item(2, QStringLiteral("A"), 7);
    d.item(3, QStringLiteral("B"), 2, QStringLiteral("Kgs"));
    d.bom(1, 2, 2, 1);
    d.bom(1, 3, 3, 2);
    d.lot(3, 4);
    // The codes must stay distinct, because the assembly is looked up by its code below. Each is
    // cut to 48 characters and ends in the item's own id, so item 1, the assembly, is the one
    // whose code ends in 1.
    for (int id : {1, 2, 3})
        f.exec("UPDATE Item SET ItemCode = ?, ItemName = ? WHERE ItemId = ?",
               {lv::itemCode().left(48) + QString::number(id), lv::itemName(), id});
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {lv::printHead()});
    test::PlanScreen<frmAssmReqAnaly> s(1100, 700);
    const auto found = s.w.tviewAssembly->findItems(lv::itemCode().left(48) + QStringLiteral("1"), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        qFatal("the assembly is not in the tree");
    // The assembly is made current and opened, and waiting events are handled, before the details
    // are asked for. The quantity is also entered before that click, since the analysis that is
    // printed is worked out from it.
    s.w.tviewAssembly->setCurrentItem(found.first());
    found.first()->setExpanded(true);
    QCoreApplication::processEvents();
    s.w.txtReqQty->setText(QStringLiteral("12500"));
    QTest::mouseClick(s.w.cmdDetails, Qt::LeftButton);
    PreviewRecorder rec;
    s.w.cmdPrint_Click();
    if (rec.shown.size() != 1)
        qFatal("the analysis was not printed");
    return rec.shown.first();
}

// ---- the production schedule ------------------------------------------------------------

// June's schedule of the items with the longest codes, typed, saved and printed.
inline print::Workbook productionSchedule(Fixture& f)
{
    test::planMasters(f, "mnuProdSchd", 12);
    // As the two items are entered by code further down, they cannot share one. The codes have the
    // same 49 leading characters and differ in the last, 2 for item 2 and 3 for item 3.
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 2", {lv::itemCode().left(49) + QStringLiteral("2")});
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 3", {lv::itemCode().left(49) + QStringLiteral("3")});
    test::PlanScreen<frmProdSchedule> s(1200, 700);
    frmProdSchedule& w = s.w;
    w.msflex->setItemEditMethod(0);
    w.cmbYears->setCurrentIndex(w.cmbYears->findText(QStringLiteral("2026")));
    // The index counts from zero, so 5 is June. The year is found by its text instead, as its
    // place depends on which years the box lists.
    w.cmbMonths->setCurrentIndex(5);
    QCoreApplication::processEvents();
    w.msflex->clickCell(1, 0);
    QCoreApplication::processEvents();  // the click is handled queued
    const QStringList codes{lv::itemCode().left(49) + QStringLiteral("2"), lv::itemCode().left(49) + QStringLiteral("3")};
    for (int i = 0; i < codes.size(); ++i) {
        // Each item takes three rows of the grid under the heading row, so the first is entered at
        // row 1 and the second at row 1 + 3 = 4.
        const int row = 1 + 3 * i;
        for (auto [col, text] : {std::pair{0, codes[i]}, {1, QStringLiteral("12500")}}) {
            w.msflex->openCell(row, col);
            // The editor is asked for again after each openCell, as it belongs to the cell just
            // opened. Selecting everything and pressing Backspace empties it, so the text typed
            // next stands alone.
            QLineEdit* box = w.msflex->editor();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        }
        // Down is pressed only between items, to leave the finished one for the next. No key
        // follows the last quantity.
        if (i + 1 < codes.size())
            QTest::keyClick(w.msflex->editor(), Qt::Key_Down);
    }
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    w.cmdPrint_Click();  // Yes saves, and the print ends there
    // The recorder is made only after the first click, which ends with the save. The second click
    // is the one that must print, and only its workbook is counted.
    PreviewRecorder rec;
    w.cmdPrint_Click();
    if (rec.shown.size() != 1)
        qFatal("the schedule was not printed: %s", qPrintable(f.messages.lastText()));
    return rec.shown.first();
}

// ---- the production plan chart ------------------------------------------------------------

// A machine's chart for 2026 with the item of the longest code painted on it.
inline print::Workbook planChart(Fixture& f)
{
    test::planMasters(f, "mnuPlanChart", 12);
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 2", {lv::itemCode()});
    f.exec("UPDATE Machine SET MachName = ? WHERE MachId = 1",
           {lv::upTo(QStringLiteral("CNC Turning Centre LT-20, Bay 2"), 30)});
    // This screen is made and shown directly, so its load has to be called here, and a false
    // result stops the run before anything is chosen.
    frmPlanY w;
    w.resize(1200, 760);
    w.show();
    if (!w.load())
        qFatal("the plan chart did not open");
    QCoreApplication::processEvents();
    w.cmbYear->setCurrentIndex(w.cmbYear->findText(QStringLiteral("2026")));
    w.cmbYear_Click();
    w.cmbMachine->setCurrentIndex(0);
    // Setting an index here is followed by a direct call of the matching Click method, first for
    // the year and then for the machine, so the chart stands for both before an item is put on it.
    w.cmbMachine_Click();
    const auto found = w.lstItems->findItems(lv::itemCode(), Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("the item is not listed");
    // The order matters: the item is chosen first, then the legend, and only then is the block
    // painted, so that the painting has both to work with.
    w.lstItems_DblClick(w.lstItems->row(found.first()));
    w.legend_Click(1);
    w.paintBlock(2, 2, 2, 9);
    // The painted block is not yet saved, so the print first asks about saving. The answer is
    // queued before the click, and No lets the same click go on to the print, unlike the schedule
    // above, where Yes ends it.
    PreviewRecorder rec;
    f.messages.answer(MsgAnswer::No);  // not saved first
    w.cmdPrint_Click();
    if (rec.shown.size() != 1)
        qFatal("the chart was not printed: %s", qPrintable(f.messages.lastText()));
    return rec.shown.first();
}

// A row whose print is made in a year database of its own (the masters' one, with
// parties, heads and banks, when `masters`), kept open until the print is made.
inline std::function<print::Workbook()> inYear(std::function<print::Workbook(Fixture&)> make, bool masters = false)
{
    // The function and the flag are captured by value, because the returned function runs long
    // after this call has ended. The database is made when the row is run and not when the table
    // is built, so each run starts from a new one. It is released only after the workbook has been
    // returned.
    return [make, masters] {
        const std::unique_ptr<Fixture> f = masters ? std::make_unique<MastersFixture>() : std::make_unique<Fixture>();
        return make(*f);
    };
}

// The excise invoices and the D-3 need no database and are given as plain functions; the others go
// through inYear, even where the builder ignores its Fixture. Where a row ends with a further
// group, it gives the reason for an exception and the columns it covers, with * or a column name
// such as AM, and for the wages register also the widest amount expected, 9,99,999.99.
inline QList<PrintFitRow> rows()
{
    return {
        {"fit-excise-invoice", [] { return exciseInvoice(excise::ExciseSource::SalesInvoice); }, 1},
        {"fit-labour-excise-invoice", [] { return exciseInvoice(excise::ExciseSource::LabourInvoice); }, 1},
        // The wages register's 35 columns take two A3 pages across.
        {"fit-salary-register",
         inYear([](Fixture& f) { return salaryPrint(f, QStringLiteral("\\Xl\\SalarySummary.xlt"), &hr::fillForm22Part2); }), 2, {},
         {"one employee's pay of a month, below ten lakh; the register's columns hold no more at its own 7 pt",
          {QStringLiteral("*")}, QStringLiteral("9,99,999.99")}},
        {"fit-attendance-register",
         inYear([](Fixture& f) { return salaryPrint(f, QStringLiteral("\\Xl\\SalarySummary1.xlt"), &hr::fillForm22Part1); }), 1, {},
         {"days worked, neither an amount nor a quantity", {QStringLiteral("AM")}}},
        {"fit-pay-slips",
         inYear([](Fixture& f) { return salaryPrint(f, QStringLiteral("\\Xl\\SalarySlipHori.xlt"), &hr::fillPaySlips); }), 1},
        {"fit-inspection-report", inYear(&inspectionReport), 1, {},
         {"measured sizes and their limits, neither amounts nor quantities", {QStringLiteral("*")}}},
        {"fit-cost-estimate", inYear(&costEstimate), 1},
        {"fit-form-515", inYear(&form515), 1},
        {"fit-D-3", [] { return formD3(3); }, 1},
        {"fit-D-3-with-annexure", [] { return formD3(12); }, 2},
        {"fit-AR-3A", inYear(&formAr3a), 1},
        {"fit-ARE-1", inYear(&formAre1), 1},
        {"fit-CT-3", inYear(&formCt3), 1},
        {"fit-internal-work-order", inYear(&internalWorkOrder), 1},
        {"fit-issue-note", inYear(&issueNote), 1},
        {"fit-follow-up-chart", inYear(&followUpChart), 1},
        {"fit-tool-crib-slip", inYear(&toolCribSlip), 1},
        {"fit-assembly-requirement-analysis", inYear(&assemblyRequirement), 1},
        {"fit-production-schedule", inYear(&productionSchedule), 1},
        {"fit-production-plan-chart", inYear(&planChart), 1},
        {"fit-payment-voucher", inYear([](Fixture& f) { return payment(f, &frmPayments::cmdPrint_Click); }, true), 1},
        {"fit-cheque-leaf", inYear([](Fixture& f) { return payment(f, &frmPayments::cmdChequePrint_Click); }, true), 1},
    };
}

} // namespace velto::test::printfit_other
