// Every text of the registers, statutory forms, cost estimate, inspection report,
// cheque and shop-floor prints printed whole: each print filled as its screen fills
// it, from a document whose texts are as long as the masters and screens let them
// be, every filled cell and text box measured against the space it prints in, and
// the pages counted (a row grown for a wrapped text must not push the print onto
// a further page).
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
#include "printfit.h"
#include "stocksupport.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace velto;
using velto::test::Fixture;

namespace {

// The longest texts the masters and screens take, as a firm writes them.
QString upTo(const QString& text, int limit) { return text.left(limit); }

// Three lines parted by \r\n, the form in which the prints take a multi-line heading. The same
// text goes straight into the print structures and, for the prints made through a screen, into
// Misc.PrintHead, so a longer line here widens the heading in nearly all of the prints at once.
const QString Heading = QStringLiteral("Sri Venkateshwara Precision Engineering Works Pvt. Ltd.\r\n"
                                       "Plot No. 123/4B, 4th Cross, Peenya 2nd Stage Industrial Area\r\n"
                                       "Bangalore 560058, Karnataka. Phone 080-28361234, 28361235");
// The address in four lines, one more than Heading has. The AR-3A, the inspection report and the
// salary month take it, as does company(), so its line count tests the height of their address
// space and its first line the width.
const QString ShortAddr = QStringLiteral("Sri Venkateshwara Precision Engg. Works\r\nPlot No. 123/4B, 4th Cross\r\n"
                                         "Peenya 2nd Stage Industrial Area\r\nBangalore 560058");
// A party's name (49 characters) and address lines.
const QString PartyName = upTo(QStringLiteral("Sri Lakshmi Narasimha Precision Components Private Limited"), 49);
// Four lines, the second about as wide as the first, so that a box for a party's address is tried
// both for its width and for its height.
const QString PartyAddr = QStringLiteral("No. 123/4B, 4th Cross, Peenya 2nd Stage Industrial Area\r\n"
                                         "Near Peenya Police Station, Tumkur Road, Yeshwanthpur\r\n"
                                         "Bangalore 560058, Karnataka State, India\r\n"
                                         "Phone 080-28361234, 28361235, Fax 080-28361236");
// A party's TIN and CST numbers (34 characters) and excise details (25).
const QString PartyTin = upTo(QStringLiteral("29551234567 dated 01/04/2005 Karnataka"), 34);
// Cut by upTo to 34 characters, which leaves "29551234568 dated 01/04/2005 Karna". It differs from
// PartyTin in its last digit before the date, so the two can be told apart on a printed page.
const QString PartyCst = upTo(QStringLiteral("29551234568 dated 01/04/2005 Karnataka"), 34);
// The source text has 26 characters, so the cut leaves "Peenya Industrial Range I". One value
// serves for range, division and commission, and for a customer's registration number too.
const QString PartyExcise = upTo(QStringLiteral("Peenya Industrial Range II"), 25);
// The firm's own numbers (25 characters, the ECC 24).
const QString OwnNo = upTo(QStringLiteral("29559876543 dated 01/04/2005"), 25);
// An employee's name (39 characters) and PF and ESI numbers.
const QString StaffName = upTo(QStringLiteral("Venkatasubramanian Ramachandra Iyengar K S"), 39);
// The PF and ESI numbers are written whole, without upTo. salaryMonth stores the same pair for
// both employees.
const QString PfNo = QStringLiteral("KN/12345/678");
const QString EsiNo = QStringLiteral("53-00-123456-000-0001");
// An item's code (50 characters) and name (100), a party's contact person (99), a
// process's name (30).
const QString ItemCode = upTo(QStringLiteral("FC-150-01-REV-C/ASSY-2026/CUSTOMER-DRG-4471-SHEET-2"), 50);
// Cut to 100 characters the name ends in "customer drawi". The words are ordinary ones with spaces
// between them, so a cell that wraps can break the name over several lines and its row has to
// grow; that growth is what the page counts in prints() watch.
const QString ItemName = upTo(QStringLiteral("Machined flange coupling 150 NB with keyway, hardened and ground, "
                                             "zinc plated, as per customer drawing revision C"),
                              100);
// This text is exactly 99 characters long, so upTo leaves it whole. Lengthening it would drop the
// end of the extension number without any sign.
const QString Contact = upTo(QStringLiteral("Mr. K. S. Venkataraman, Manager - Purchase and Vendor Development, "
                                            "Phone 080-28361234 extension 215"),
                             99);
// The number has to outlive the cut, or the processes would all get one name. With i = 4 the text
// is 33 characters and is cut to "Cylindrical grinding stage 4 f"; the digit is the 28th
// character, so there is room for two digits more before the 30th.
QString processName(int i) { return upTo(QStringLiteral("Cylindrical grinding stage %1 fine").arg(i), 30); }

// Shortens the call for the fillers below. The path is written with backslashes as the program
// names its templates, for example "\\Xl\\CT3.xlt", and test::templateBook turns it into a
// workbook ready to be filled.
print::Workbook bookOf(const QString& systemPath) { return test::templateBook(systemPath); }

// ---- the excise invoice ----------------------------------------------------------------

print::Workbook exciseInvoice(excise::ExciseSource source)
{
    // Fills the print structure by hand, with no database and no screen. The source decides two
    // things further down: which template is opened, and whether a consignee is given. The sales
    // and the labour invoice otherwise print the same values, so a difference between their
    // results comes from those two.
    excise::ExciseInvoicePrint p;
    p.source = source;
    p.copyCaption = QStringLiteral("Original for Buyer");
    p.invNo = QStringLiteral("EX/2026-27/00123");
    p.invDate = QDate(2026, 6, 10);
    p.custName = PartyName;
    // The description of the goods as long as its box takes (199 characters).
    p.tariffClass = upTo(QStringLiteral("Parts of machinery of heading 8483: transmission shafts, flange couplings and "
                                        "machined forgings of alloy steel, hardened and ground, for pumps and "
                                        "compressors, as per the customer's drawings and schedule"),
                         199);
    // Three lines, to be matched by the three entries added to p.items below. Both loops have to
    // run the same number of times, as a line's tariff heading and unit are held apart from its
    // description and figures.
    for (int i = 0; i < 3; ++i)
        p.lines << excise::ExciseLine{11, QString::number(i + 1),
                                       QStringLiteral("Machined flange coupling 150 NB, drawing FC-150-0%1 revision C").arg(i + 1),
                                       QStringLiteral("12500.50"), QStringLiteral("8675.25"), QStringLiteral("2.5"),
                                       QStringLiteral("105741129.07")};
    p.rates.duty = QStringLiteral("12.5");
    p.rates.dutyCess = QStringLiteral("2");
    p.rates.dutyHigherCess = QStringLiteral("1");
    p.rates.vat = QStringLiteral("14.5");
    p.rates.packForward = QStringLiteral("2.5");
    p.rates.otherCharges = QStringLiteral("12345.67");
    p.payTerm = QStringLiteral("Within 45 days from the date of invoice by demand draft or cheque");
    p.company.printHead = Heading;
    p.company.rng = PartyExcise;
    p.company.divi = PartyExcise;
    p.company.commission = PartyExcise;
    // The registration number is one character shorter than the firm's other numbers: OwnNo has 25
    // characters, and left(24) gives "29559876543 dated 01/04/".
    p.company.myCERegNo = OwnNo.left(24);
    p.company.myVATRegNo = OwnNo;
    p.company.myCST = OwnNo;
    p.custAddr = PartyAddr;
    // The text has 12 characters and the code takes 11, so "VEND-001234" is what prints.
    p.vendCode = upTo(QStringLiteral("VEND-0012345"), 11);
    p.custCeRegNo = PartyExcise;
    p.custRng = PartyExcise;
    p.custDivi = PartyExcise;
    p.custCommission = PartyExcise;
    p.custVat = PartyTin;
    p.custCst = PartyCst;
    // The transport and vehicle boxes take 50 characters.
    p.transport = upTo(QStringLiteral("Sri Murugan Transport Company, Lorry Receipt 12345"), 50);
    // Cut from 51 characters to 50, so the last word prints as "Hosu". The transport text above is
    // exactly 50 long and stays whole.
    p.vehicleNo = upTo(QStringLiteral("KA-01-AB-1234, Tata 407, driver Ramesh Kumar, Hosur"), 50);
    p.poNo = QStringLiteral("PO/2026-27/00456");
    p.poDate = QDate(2026, 5, 25);
    p.invoiceRemoval = QStringLiteral("10/06/2026 10:30");
    p.goodsRemoval = QStringLiteral("10/06/2026 11:45");
    p.dcNo = QStringLiteral("DC/2026-27/00789");
    p.dcDate = QDate(2026, 6, 1);
    // Seven values in a fixed order: name, three address lines, country, TIN and ECC. The labour
    // invoice leaves the consignee as the structure starts out, so the two rows in prints() cover
    // the form with and without one.
    if (source == excise::ExciseSource::SalesInvoice)
        p.consignee = {PartyName, QStringLiteral("Gate 2, Stores Yard, Tumkur Road"), QStringLiteral("Yard 3, Peenya"),
                       QStringLiteral("Bangalore 560058"), QStringLiteral("India"), QStringLiteral("TIN: ") + PartyTin,
                       QStringLiteral("ECC: ") + PartyExcise};
    for (int i = 0; i < 3; ++i)
        p.items << excise::ExciseInvoicePrint::LineItem{QStringLiteral("8483.10.99"), QStringLiteral("Nos")};
    // The template is asked for by source, so that the layout and the data always belong to the
    // same kind of invoice. The rows per page come from the program itself, and a change of that
    // limit reaches this test without an edit here.
    print::Workbook wb = bookOf(excise::exciseTemplate(source));
    excise::fillExciseInvoice(wb, p, excise::exciseMaxRowsPerPage());
    return wb;
}

// ---- the excise and export papers -------------------------------------------------------

CompanySettings company()
{
    // The firm's settings built in memory in place of a stored row, with exists set by hand to say
    // that the row is there. Fields of the same kind share one text: the five registration numbers
    // OwnNo, and range, division, commission and circle PartyExcise.
    CompanySettings c;
    c.exists = true;
    c.printHead = Heading;
    c.printShortAddr = ShortAddr;
    c.myKST = c.myCST = c.myVATRegNo = c.myServRegNo = c.myPANNo = OwnNo;
    c.rng = c.divi = c.commission = c.acctCircle = PartyExcise;
    c.myCERegNo = OwnNo.left(24);
    return c;
}

// The EOU master's numbers take 50 characters.
const QString EouNo = upTo(QStringLiteral("LIC/EOU/BLR/2026-27/000123 dated 01/04/2026 Peenya"), 50);
// The numbers of the export papers (the popups take 30 characters).
const QString PaperNo = upTo(QStringLiteral("EOU/BLR-II/2026-27/000012345/A"), 30);
// 53 characters of goods, used for the goods name of form 515 and, once for each of the three
// lines, for the remarks of the AR-3A and ARE-1 forms.
const QString Goods = QStringLiteral("Machined flange couplings 150 NB, hardened and ground");

// The fixture goes unused, as the print is built from values alone; the parameter is there so that
// the function can stand in the list of prints beside those that need a database.
print::Workbook form515(Fixture&)
{
    excise::Form515Print p;
    p.partyName = PartyName;
    p.formNo = QStringLiteral("2026/00123");
    p.goodsName = Goods;
    p.goodsQty = QStringLiteral("12500.500 Nos");
    // The value agrees with the quantity above at the rate and discount the invoice lines use:
    // 12500.5 x 8675.25 less 2.5 percent is 105733838.56, written here with Indian digit grouping.
    // The grouping commas make the text wider than the bare number.
    p.goodsVal = QStringLiteral("Rs. 10,57,33,838.56");
    p.transport = upTo(QStringLiteral("Sri Murugan Transport Company, Lorry Receipt 12345"), 50);
    p.vehicleNo = upTo(QStringLiteral("KA-01-AB-1234, Tata 407, driver Ramesh Kumar, Hosur"), 50);
    p.lrNo = QStringLiteral("LR 45678 dated 10/06/2026");
    p.purpose = QStringLiteral("Job work: grinding and return to the sender");
    p.docuNature = QStringLiteral("Delivery challan with the tax invoice to follow");
    p.challanDate = QDate(2026, 6, 10);
    p.company = company();
    p.partyAddr = PartyAddr;
    p.partyVat = PartyTin;
    p.partyCst = PartyCst;
    print::Workbook wb = bookOf(QString::fromLatin1(excise::Form515Template));
    excise::fillForm515(wb, p);
    return wb;
}

// Makes n lines that differ only in their serial number, each with the 100-character name. Three
// lines suit the form itself, while formD3 asks for twelve to fill more than one page.
QList<excise::EouInvoiceLine> eouLines(int n)
{
    QList<excise::EouInvoiceLine> lines;
    for (int i = 0; i < n; ++i)
        lines << excise::EouInvoiceLine{11, QString::number(i + 1), ItemName, QStringLiteral("12500.500"),
                                         QStringLiteral("8675.25"), QStringLiteral("2.5")};
    return lines;
}

// The invoice that both the AR-3A and the ARE-1 forms start from. It holds three lines, and the
// callers add three remarks to go with them, so a change of the line count here needs the same
// change in both lists of remarks.
excise::Ar3aPrintInput eouInvoice()
{
    excise::Ar3aPrintInput in;
    in.dcInvId = 11;
    in.custName = PartyName;
    in.invoiceNo = QStringLiteral("EX/2026-27/00123");
    in.areNo = PaperNo;
    in.invoiceDate = in.areDate = QDate(2026, 6, 10);
    in.lines = eouLines(3);
    return in;
}

// Called with 3 lines for a form on one page and with 12 for one that runs on to an annexure, a
// second page. The units are kept in a list apart from the lines, so the loop below adds exactly
// one unit for each line.
print::Workbook formD3(int lines)
{
    excise::D3PrintData d;
    d.in.purchId = 5;
    d.in.vendorName = PartyName;
    d.in.invoiceNo = QStringLiteral("SI/2026-27/004567");
    d.in.d3No = PaperNo;
    d.in.areKind = QStringLiteral("ARE-3");
    d.in.areNo = PaperNo;
    d.in.invoiceDate = d.in.d3Date = d.in.areDate = QDate(2026, 6, 10);
    d.in.lines = eouLines(lines);
    d.vendorAddr = PartyAddr;
    for (int i = 0; i < lines; ++i)
        d.units << QStringLiteral("Nos");
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\FormD3.xlt"));
    excise::fillD3(wb, d);
    return wb;
}

// No database is read here, so the flags that tell whether a row or a number was found (firmRow,
// bondNoStored, ct3Found) are set by hand beside the values they speak for. A new value with such
// a flag needs both.
print::Workbook formAr3a(Fixture&)
{
    excise::Ar3aPrintData d;
    d.in = eouInvoice();
    d.firmRow = true;
    d.printShortAddr = ShortAddr;
    d.ceRegNo = OwnNo.left(24);
    d.rng = d.divi = PartyExcise;
    d.custAddr = PartyAddr;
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

// Like formAr3a, but with the firm's full heading, its own bond details and the packing details
// with gross and net weights. rowFound goes with those packing values.
print::Workbook formAre1(Fixture&)
{
    excise::Are1PrintData d;
    d.in = eouInvoice();
    d.printHead = Heading;
    d.ceRegNo = OwnNo.left(24);
    d.rng = d.divi = d.commission = PartyExcise;
    d.firmBondAmt = 12345678.5;
    d.firmBondNoStored = true;
    d.firmBondNo = EouNo;
    d.firmFormDate = QDate(2026, 4, 1);
    d.custAddr = PartyAddr;
    d.rowFound = true;
    d.pkgDet = QStringLiteral("12 wooden cases, each 1.2 x 0.8 x 0.6 m, marked VPE/26/1 to 12");
    d.gross = 12543.75;
    d.nett = 11890.5;
    d.remarks = {Goods, Goods, Goods};
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\FormARE1.xlt"));
    excise::fillAre1(wb, d);
    // The removal time is not among the data given to fillAre1, so it is put into its text box by
    // name afterwards. Doing it after the fill means that the fill cannot overwrite it.
    wb.sheet(0)->setTextBoxText(QStringLiteral("RemovalTime"), QStringLiteral("11:45"));
    return wb;
}

// The one form here that takes its lines as EouPrintLine, which holds the item code and the unit
// beside the name, so both the 50-character code and the 100-character name have to find room in a
// line.
print::Workbook formCt3(Fixture&)
{
    excise::Ct3PrintData d;
    d.in.poId = 7;
    d.in.vendorName = PartyName;
    d.in.ct3No = PaperNo;
    d.in.profInvNo = PaperNo;
    // One character over the limit of 50, so the closing bracket is what upTo takes off.
    d.in.signatory = upTo(QStringLiteral("K. S. Venkataraman, Director (Works and Commercial)"), 50);
    d.in.ct3Date = d.in.profInvDate = QDate(2026, 5, 2);
    d.in.ct3ExpDate = QDate(2026, 11, 1);
    for (int i = 0; i < 3; ++i)
        d.in.lines << excise::EouPrintLine{QString::number(i + 1), ItemCode, ItemName, QStringLiteral("12500.500"),
                                           QStringLiteral("8675.25"), QStringLiteral("2.5"), QStringLiteral("Nos")};
    d.vendorAddr = PartyAddr;
    d.printHead = Heading;
    d.licence = true;
    d.licNo = d.bondNo = d.notificationNo = EouNo;
    d.formType = upTo(QStringLiteral("B-17 general surety and security bond"), 50);
    d.licDate = d.formDate = d.notificationDate = QDate(2026, 4, 1);
    d.licUpto = QDate(2031, 3, 31);
    d.bondAmt = Decimal::fromDouble(12345678.5);
    d.bondNoStored = d.notificationStored = true;
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\CT3.xlt"));
    excise::fillCt3(wb, d);
    return wb;
}

// ---- the shop-floor papers --------------------------------------------------------------

// A store's name (24 characters), a cost centre's (49), a remark as a clerk writes one.
const QString Store = upTo(QStringLiteral("Main Stores, Peenya Plant 2"), 24);
// 48 characters, one below the limit, so it prints uncut.
const QString CostCentre = upTo(QStringLiteral("Machine Shop II - Cylindrical Grinding Section B"), 49);
// A remark without line breaks, so it wraps wherever the width of its space makes it. The work
// order and the issue note take it whole; the follow-up chart takes its first 100 characters.
const QString Remark = QStringLiteral("Material issued against the internal work order for the second batch; the "
                                      "balance to be returned to the main stores after the job with the rejection "
                                      "report of the quality department");

// Each line carries two items side by side, each with code, name, unit and quantity. Both sides
// are given the longest texts, as the row has to be high enough for whichever wraps to more lines.
print::Workbook internalWorkOrder(Fixture&)
{
    IwoPrint p;
    p.printHead = Heading;
    p.dcNo = QStringLiteral("IWO/2026-27/00123");
    p.dcDate = p.poDate = QDate(2026, 6, 10);
    p.toWhom = StaffName;
    p.costCentre = CostCentre;
    p.store = Store;
    p.customer = PartyName;
    p.poNo = upTo(QStringLiteral("PO/2026-27/00456/AMENDMENT-2/CUSTOMER-REF-7781234"), 50);
    p.remark = Remark;
    for (int i = 0; i < 3; ++i)
        p.lines << IwoPrint::Line{QString::number(i + 1), ItemCode, ItemName, QStringLiteral("Nos"),
                                  QStringLiteral("12500.500"), ItemCode, ItemName, QStringLiteral("Nos"),
                                  QStringLiteral("12500.500")};
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\ProdnIWOIssue.xlt"));
    fillIwoPrint(wb, p, 15);  // the rows per page the print topic starts with
    return wb;
}

// The date carries a time as well, 10:30, unlike the work order's. Three lines stand against 25
// rows a page, so a second page could come only from rows or texts that grew, not from the number
// of lines.
print::Workbook issueNote(Fixture&)
{
    stock::IssueNotePrint p;
    p.printHead = Heading;
    p.number = QStringLiteral("ISS/2026-27/00123");
    p.date = QDateTime(QDate(2026, 6, 10), QTime(10, 30));
    p.store = Store;
    p.toWhom = StaffName;
    p.costCentre = CostCentre;
    p.remark = Remark;
    for (int i = 0; i < 3; ++i)
        p.lines << stock::IssueNotePrint::Line{QString::number(i + 1), ItemCode, ItemName, QStringLiteral("Nos"),
                                        QStringLiteral("12500.500")};
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\stkIssue.xlt"));
    stock::fillIssueNotePrint(wb, p, 25);  // the rows per page the print topic starts with
    return wb;
}

// The dates of the follow-up and of the lines are given as text already, while the order's date is
// a QDate the print formats itself. The heading is handed to the filler apart from the chart's
// data.
print::Workbook followUpChart(Fixture&)
{
    FollowUpChart c;
    c.followUpNo = QStringLiteral("FU/2026-27/00123");
    c.followUpDate = QStringLiteral("10/06/2026");
    c.customer = PartyName;
    c.poNo = upTo(QStringLiteral("PO/2026-27/00456/AMENDMENT-2/CUSTOMER-REF-7781234"), 50);
    c.poDate = QDate(2026, 5, 25);
    c.costCentre = CostCentre;
    // The remarks as the order screen's box shows them, three lines.
    c.remarks = Remark.left(100);
    for (int i = 0; i < 3; ++i)
        c.lines << FollowUpChart::Line{ItemCode, ItemName, QStringLiteral("Nos"), QStringLiteral("12500.500"),
                                       QStringLiteral("30/06/2026")};
    print::Workbook wb = bookOf(FollowUpChartTemplate);
    fillFollowUpChart(wb, c, FollowUpChartMaxRows, Heading);
    return wb;
}

// The tool crib's slip of an entry: the longest item code, the person it is issued
// to as long as the box takes (50 characters), a description of three lines.
print::Workbook toolCribSlip(Fixture& f)
{
    // The steps depend on one another: the stock masters are seeded first, then item 4 gets the
    // long code, and only then is the tool received and issued, since both of those name it by
    // that code. An UPDATE run before the seeding would match no row and fail silently.
    QSqlDatabase db = f.open();
    test::seedInventory(db);
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {Heading});
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 4", {ItemCode});
    test::receiveStock(db, 1, {test::lineOf(1, ItemCode, "5")}, "90");
    stock::ToolCrib crib(db);
    // A failed step ends the whole run through qFatal. QVERIFY cannot be used in these functions,
    // because it leaves with a plain return and they have to return a workbook.
    if (!crib.issue({1, ItemCode, Decimal::fromDouble(2.5),
                     upTo(QStringLiteral("Ramesh Kumar K, Fitter, Tool Room (second shift, Plant 2)"), 50),
                     QStringLiteral("Drill for the jig of the flange coupling, to be returned after the "
                                    "batch with the used inserts")})
             .ok())
        qFatal("the tool was not issued");
    // The screen is opened after the issue is stored, so that the entry is in its grid when it
    // loads. The click on the first data row picks the entry to print.
    auto w = test::openScreen<frmToolCrib>(1000, 700, "the tool crib did not open");
    // Stands ready before the print button is pressed, and collects the workbooks that would be
    // shown in a preview. One press must give exactly one, so both none and two count as a
    // failure.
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
print::Workbook payment(Fixture& fixture, bool (frmPayments::*print)())
{
    // The cast is right only for a MastersFixture, so a row of prints() that calls payment must
    // set masters to true; with a plain Fixture it would be undefined behaviour. The bank and the
    // expense head used below come from that fixture.
    auto& f = static_cast<test::MastersFixture&>(fixture);
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {Heading});
    f.exec("UPDATE Banks SET BankName = ? WHERE BankId = ?",
           {upTo(QStringLiteral("State Bank of India, Peenya Industrial Estate Branch, Current Account No. 10987654321"), 90),
            test::masters::Banks::StateBank});
    // The voucher is stored through accounts::saveVoucher rather than typed in, and the screen
    // opened afterwards has it to show. The bank is renamed before that, so the long name is what
    // the screen and both prints read.
    accounts::Voucher v;
    v.kind = accounts::Kind::Payment;
    v.date = QDateTime(QDate(2026, 6, 12), QTime(0, 0));
    v.head = test::masters::Expenses::Rent;
    v.party = PartyName;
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
    // Calls whichever print method was passed in, the voucher's or the cheque's. If it returns
    // false the second test is skipped, and either failure ends the run.
    if (!((*w).*print)() || rec.shown.size() != 1)
        qFatal("the payment was not printed");
    return rec.shown.first();
}

// ---- the salary month -------------------------------------------------------------------

// Two employees with the longest name, PF and ESI numbers, their June salaries and
// attendance.
void salaryMonth(Fixture& f)
{
    // The PF and ESI rates go into the same Misc row as the heading and the short address, so that
    // the salary prints find all four together.
    f.exec("INSERT INTO Misc (PF, ESI, PrintHead, PrintShortAddr) VALUES (12, 1.75, ?, ?)", {Heading, ShortAddr});
    for (int id : {11, 12}) {
        f.exec("INSERT INTO staff (StaffId, StaffName, FatherHusbName, pfcodeNo, ESIcodeNo, StatusC, DOJ) "
               "VALUES (?, ?, ?, ?, ?, 1, '2020-03-05 00:00:00')",
               {id, StaffName, StaffName, PfNo, EsiNo});
        // The sums hold together: 125800.50 + 25100.75 + 50320.20 is 201221.45, PF at 12 percent
        // of the earned basic is 15096.06, and 201221.45 less the deductions of 25196.06 leaves
        // 176025.39. Keep that when changing a figure, so that the printed pages still read as a
        // real salary.
        f.exec("INSERT INTO Salary (SalYear, SalMonth, StaffId, SalDate, WorkingDays, DaysPresent, LeaveDays, OT, Basic, "
               "EarnedBasic, EarnedDA, EarnedHRA, TotalEarnings, EarnedPF, TotalDed, NetPay, PaidAmt, SalAdvance, "
               "LoanAmtDed, LoanBalB4, oldBal) VALUES (2026, 6, ?, '28/06/2026', 30, 28, 1.5, 4, 126000, 125800.50, "
               "25100.75, 50320.20, 201221.45, 15096.06, 25196.06, 176025.39, 176025, 10300, 200, 100000, 0)",
               {id});
        // OR REPLACE lets this row take the place of one already stored under the same key, where
        // a plain INSERT would fail.
        f.exec("INSERT OR REPLACE INTO Attendance VALUES (2026, ?, 6, 'PPPPPPLPPPPPPPPPPPPPPPPPPPPPPH', '')", {id});
    }
}

// The month has to be in the database before fill is called, as fill reads it from there. The
// three salary prints differ only in the template and in the function passed; each fills the
// template's first sheet, and the number it returns is not used.
print::Workbook salaryPrint(Fixture& f, const QString& path, int (*fill)(const QSqlDatabase&, hr::SalaryMonth, print::Sheet&))
{
    salaryMonth(f);
    print::Workbook wb = bookOf(path);
    fill(f.open(), {2026, 6}, *wb.sheet(0));
    return wb;
}

// ---- the inspection report --------------------------------------------------------------

print::Workbook inspectionReport(Fixture&)
{
    quality::InspectionPrint p;
    p.shortAddr = ShortAddr;
    p.number = QStringLiteral("INS/2026/00123");
    p.date = QDate(2026, 6, 10);
    p.itemCode = QStringLiteral("FC-150-01-REV-C");
    p.itemName = QStringLiteral("Machined flange coupling 150 NB");
    // These values are placed by the address of their cell, so they are tied to the layout of
    // InsRpt.xlt: moving a cell in the template means changing its address here.
    p.cells = {{QStringLiteral("E11"), QStringLiteral("PO/2026-27/00456")},
               {QStringLiteral("E12"), QStringLiteral("DC/2026-27/00789 / 01/06/2026")},
               {QStringLiteral("E13"), QStringLiteral("12500")},
               {QStringLiteral("L9"), PartyName},
               {QStringLiteral("L10"), QStringLiteral("VEND-001234")},
               {QStringLiteral("L11"), QStringLiteral("Returnable")}};
    // Remarks as long as the box takes (200 characters).
    p.remarks = upTo(QStringLiteral("Samples 3 and 7 out of tolerance on the bore; the lot accepted on deviation "
                                    "number 45 of the customer's quality department, the bores of the next lot to be "
                                    "honed before dispatch and inspected one hundred percent at receipt"), 200);
    // Descriptions as long as the screens take them (20 characters).
    const QStringList descs{QStringLiteral("Outer diameter, bore"), QStringLiteral("Wall thickness at rim"),
                            QStringLiteral("Parallelism of faces"), QStringLiteral("OUTER DIAMETER, BORE")};
    // Twenty rows of 15 texts: serial number, description and three sizes, then ten readings. The
    // four descriptions repeat in turn, row 5 taking the first again, and left(20) trims "Wall
    // thickness at rim", which has 21 characters. Each row gets 15 marks, one for each of its
    // texts.
    for (int i = 0; i < 20; ++i) {
        QStringList row{QString::number(i + 1), descs.at(i % descs.size()).left(20), QStringLiteral("150.000"),
                        QStringLiteral("-0.025"), QStringLiteral("+0.025")};
        for (int j = 0; j < 10; ++j)
            row << QStringLiteral("150.012");
        p.rows << row;
        p.marks << QList<bool>(15, false);
    }
    // Counted from zero, this is the third row and its eighth text, the third of the ten readings.
    // One marked value makes sure the marked style is printed and measured too.
    p.marks[2][7] = true;
    print::Workbook wb = bookOf(QStringLiteral("\\Xl\\InsRpt.xlt"));
    quality::fillInspectionPrint(*wb.sheet(0), p);
    return wb;
}

// ---- the cost estimate ------------------------------------------------------------------

// Picks an entry as the user does, from the box's whole list.
void pick(QComboBox* box, const QString& text)
{
    // The list is completed before the search, since findText sees only what the box holds. A text
    // that is not found gives -1, which leaves the box with nothing selected and raises no error
    // here.
    ensure_combo(box);
    box->setCurrentIndex(box->findText(text));
}

// The estimate of the longest item for the customer with the longest name and
// contact, every process named as long as the master takes it, printed by its button.
print::Workbook costEstimate(Fixture& f)
{
    // The masters come first because the UPDATE of item 2 needs its row to exist. All of the data,
    // the user's right included, is in place before the screen is built, so the screen's lists
    // load the long names.
    test::addItemMasters(f);
    f.exec("UPDATE UserRights SET mnuEsti = 12 WHERE UserId = 1");
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {Heading});
    f.exec("UPDATE Item SET ItemCode = ?, ItemName = ? WHERE ItemId = 2", {ItemCode, ItemName});
    f.exec("INSERT INTO Customer (CustId, CustName, contact, Inactive) VALUES (1, ?, ?, 0)", {PartyName, Contact});
    // Adds six processes, 4 to 9, with names of 30 characters, so the estimate's grid has several
    // long rows to print.
    for (int i = 4; i <= 9; ++i)
        f.exec("INSERT INTO ProcessId (ProcID, ProcName, HrlyRate) VALUES (?, ?, 1250.50)", {i, processName(i)});
    test::PlanScreen<frmEstimation> s(1200, 760);
    frmEstimation& w = s.w;
    pick(w.cmbDwgno, ItemCode);
    // The handler is called directly after the pick, as choosing an entry from code is not the
    // user's click that would run it.
    w.cmbDwgno_Click(w.cmbDwgno->currentIndex());
    pick(w.cmbCust, PartyName);
    w.cmbCust_Click(w.cmbCust->currentIndex());
    w.txtSno->setText(QStringLiteral("EST/2026-27/00123"));
    w.txtQty->setText(QStringLiteral("12500"));
    w.txtTypeofWork->setText(QStringLiteral("Manufacturing from bar stock, machined all over"));
    w.txtMtlsqr->setText(QStringLiteral("EN8 bright bar, hardened and tempered"));
    w.txtMtlrnd->setText(QStringLiteral("EN24 round bar, hardened and tempered"));
    w.txtFnsize->setText(QStringLiteral("150 x 100 x 25 mm finished"));
    w.txtFn_size->setText(QStringLiteral("150 dia x 100 long finished"));
    // These figures are typed key by key, so that they pass through the boxes' own key handling as
    // a user's would; each box is cleared first, or the digits would join what already stands in
    // it. The first pair names its type so that the compiler can deduce the type of the whole
    // list.
    for (auto [box, text] : {std::pair{w.txtRmth, "25"}, {w.txtRmwd, "40"}, {w.txtRmlen, "120"}, {w.txtDen, "7.85"},
                             {w.txtRmrate, "60"}, {w.txtRmdia, "40"}, {w.txtRm_len, "100"}, {w.txtDensity, "7.85"},
                             {w.txtRm_rate, "50"}, {w.txtOverp, "10"}, {w.txtMarp, "15"}, {w.txtRiskp, "5"}}) {
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(text));
    }
    // Types 125.5 into column 3 of each data row, whatever number of processes the screen has
    // listed. The current cell is set before the keys are sent, and the table gets the focus each
    // time, since typing may have moved it to an editor.
    FlexGrid& g = *w.grid;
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

// The texts printed cut, but a text box's single line that stands inside the box
// (the box does not clip its text, and a line is drawn within the box's height as a
// cell's single line is within its row's) and a value printed in its cell's own
// fill colour (the plan chart's painted days, which show the colour, not the value).
QStringList cutsOf(const print::Workbook& wb)
{
    // Starts from the full list of cuts and takes out the two kinds allowed, so anything not
    // recognised below stays reported.
    QStringList cuts = test::printedCuts(wb);
    const print::PageRenderer pages(wb);
    for (int si = 0; si < wb.sheetCount(); ++si) {
        const print::Sheet& s = *wb.sheet(si);
        s.forEachCell([&](int row, int col, const print::Cell& c) {
            // The test for a valid fill is needed because two unset colours compare equal: without
            // it a cell with neither a fill nor a font colour would pass as painted, and its cut
            // would be dropped.
            if (c.format.fill.isValid() && c.format.font.color == c.format.fill)
                cuts.removeIf([&](const QString& cut) {
                    // The colon at the end keeps one cell's name from matching another's:
                    // "Sheet1!A1:" does not begin the report for "Sheet1!A10:".
                    return cut.startsWith(s.name() + QLatin1Char('!') + print::cellName(row, col) + QLatin1Char(':'));
                });
        });
        for (const print::TextBox& t : s.textBoxes()) {
            // A text with line breaks is left to the ordinary measure, as the exception is for one
            // line alone. Hidden and empty boxes are passed over.
            if (!t.visible || t.text.isEmpty() || t.text.contains(QLatin1Char('\n')))
                continue;
            // The box's size is added up from the columns and rows it is anchored over, as the
            // page renderer lays them out, so rows that grew in the layout count at their printed
            // height.
            double width = 0, height = 0;
            for (int c = t.anchor.left; c <= t.anchor.right; ++c)
                width += pages.colPoints(si, c);
            for (int r = t.anchor.top; r <= t.anchor.bottom; ++r)
                height += pages.rowPoints(si, r);
            // Measured with a width of a million points, so the line cannot wrap and its natural
            // width comes back.
            const QSizeF one = print::textBlockPoints(t.text, t.font, wb.defaultFont, 1e6, false);
            // The line must leave 6 pt of the width free: in a box 100 pt wide, a line of up to 94
            // pt is accepted. Its height may take up the whole of the box.
            if (one.width() <= width - 6 && one.height() <= height)
                cuts.removeIf([&](const QString& c) { return c.startsWith(s.name() + QLatin1Char('!') + t.name + QLatin1Char(':')); });
        }
    }
    return cuts;
}

// ---- the assembly requirement analysis -----------------------------------------------------

// An assembly of two parts, every code and name as long as the item master takes it,
// exploded for 2 and printed.
print::Workbook assemblyRequirement(Fixture& f)
{
    // The items are made with short codes and renamed afterwards, which leaves the structure
    // between them intact, as that is kept by item id. The codes become the first 48 characters
    // plus the id, ending in SHEE1, SHEE2 and SHEE3; without the id they would be alike and the
    // tree could not be searched for one of them.
    test::PlanData d{f};
    d.item(1, QStringLiteral("X"), 3);
    d.item(2, QStringLiteral("A"), 7);
    d.item(3, QStringLiteral("B"), 2, QStringLiteral("Kgs"));
    d.bom(1, 2, 2, 1);
    d.bom(1, 3, 3, 2);
    d.lot(3, 4);
    for (int id : {1, 2, 3})
        f.exec("UPDATE Item SET ItemCode = ?, ItemName = ? WHERE ItemId = ?",
               {ItemCode.left(48) + QString::number(id), ItemName, id});
    f.exec("INSERT INTO Misc (PrintHead) VALUES (?)", {Heading});
    test::PlanScreen<frmAssmReqAnaly> s(1100, 700);
    // The search goes through the whole tree, not just its top level, and takes the full code, so
    // the parts, whose codes differ in the last character alone, are not picked by mistake.
    const auto found = s.w.tviewAssembly->findItems(ItemCode.left(48) + QStringLiteral("1"), Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        qFatal("the assembly is not in the tree");
    s.w.tviewAssembly->setCurrentItem(found.first());
    // The events are let run after the item is chosen and opened, so that whatever the tree has
    // queued is done before the quantity is entered. The details button then works out the
    // requirement for 12500, and the print comes last.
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
print::Workbook productionSchedule(Fixture& f)
{
    test::planMasters(f, "mnuProdSchd", 12);
    // The codes are cut to 49 characters before the digit is added, giving two different codes of
    // the full 50. Cut at 50 and then lengthened, they would go past the limit.
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 2", {ItemCode.left(49) + QStringLiteral("2")});
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 3", {ItemCode.left(49) + QStringLiteral("3")});
    test::PlanScreen<frmProdSchedule> s(1200, 700);
    frmProdSchedule& w = s.w;
    w.msflex->setItemEditMethod(0);
    w.cmbYears->setCurrentIndex(w.cmbYears->findText(QStringLiteral("2026")));
    // Counted from zero, so 5 is the sixth entry, June.
    w.cmbMonths->setCurrentIndex(5);
    QCoreApplication::processEvents();
    w.msflex->clickCell(1, 0);
    QCoreApplication::processEvents();  // the click is handled queued
    // The same two expressions as in the updates above: what is typed into the grid must match the
    // stored codes to the letter.
    const QStringList codes{ItemCode.left(49) + QStringLiteral("2"), ItemCode.left(49) + QStringLiteral("3")};
    for (int i = 0; i < codes.size(); ++i) {
        // An item takes three rows of the grid, so the first is typed into row 1 and the second
        // into row 4.
        const int row = 1 + 3 * i;
        for (auto [col, text] : {std::pair{0, codes[i]}, {1, QStringLiteral("12500")}}) {
            w.msflex->openCell(row, col);
            QLineEdit* box = w.msflex->editor();
            box->selectAll();
            // With the whole text selected, Backspace empties the editor, so the typed text
            // replaces the old one and is not added to it.
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        }
        // The Down key leaves the first item's cell and moves on to the next item. After the last
        // item no key is sent, so its quantity is still in the open editor when the print button
        // is pressed.
        if (i + 1 < codes.size())
            QTest::keyClick(w.msflex->editor(), Qt::Key_Down);
    }
    // The answers are laid in before the press, as the questions come up inside the click handler,
    // where the test has no chance to reply.
    f.messages.answers({MsgAnswer::Yes, MsgAnswer::Yes});
    w.cmdPrint_Click();  // Yes saves, and the print ends there
    // Made after the first press on purpose, so that it holds just what the second press shows.
    PreviewRecorder rec;
    w.cmdPrint_Click();
    if (rec.shown.size() != 1)
        qFatal("the schedule was not printed: %s", qPrintable(f.messages.lastText()));
    return rec.shown.first();
}

// ---- the production plan chart ------------------------------------------------------------

// A machine's chart for 2026 with the item of the longest code painted on it.
print::Workbook planChart(Fixture& f)
{
    // Item and machine get their long names before the screen loads, so that its lists already
    // carry them; the item is then looked up in the list by its full code.
    test::planMasters(f, "mnuPlanChart", 12);
    f.exec("UPDATE Item SET ItemCode = ? WHERE ItemId = 2", {ItemCode});
    f.exec("UPDATE Machine SET MachName = ? WHERE MachId = 1",
           {upTo(QStringLiteral("CNC Turning Centre LT-20, Bay 2"), 30)});
    frmPlanY w;
    w.resize(1200, 760);
    w.show();
    if (!w.load())
        qFatal("the plan chart did not open");
    QCoreApplication::processEvents();
    w.cmbYear->setCurrentIndex(w.cmbYear->findText(QStringLiteral("2026")));
    // The year's handler is run before a machine is chosen, and the machine's after it, so that
    // the chart on screen is the one for 2026 when the item is added.
    w.cmbYear_Click();
    w.cmbMachine->setCurrentIndex(0);
    w.cmbMachine_Click();
    const auto found = w.lstItems->findItems(ItemCode, Qt::MatchExactly);
    if (found.isEmpty())
        qFatal("the item is not listed");
    // The order matters: the item is taken into the chart, then chosen in the legend, and only
    // then painted, as painting uses the chosen entry. The painted days hold values in their own
    // fill colour, which is why cutsOf passes such cells over.
    w.lstItems_DblClick(w.lstItems->row(found.first()));
    w.legend_Click(1);
    w.paintBlock(2, 2, 2, 9);
    PreviewRecorder rec;
    f.messages.answer(MsgAnswer::No);  // not saved first
    w.cmdPrint_Click();
    if (rec.shown.size() != 1)
        qFatal("the chart was not printed: %s", qPrintable(f.messages.lastText()));
    return rec.shown.first();
}

// One print to be tested. pages is the exact number it must come to, so a print that shrinks to
// fewer pages fails as well as one that grows.
struct Print {
    const char* name;
    // Takes a plain function and a lambda alike, which is how prints with further arguments, such
    // as formD3's line count, fit in the same list.
    std::function<print::Workbook(Fixture&)> make;
    int pages;
    bool masters = false;  // made in the masters' fixture (parties, heads, banks)
};

// The list is built at the first call and kept, so an index handed out by the data function means
// the same print when the test runs. To add a print, write a function that returns its filled
// workbook and give it a row here; its name becomes the test row's name and, with underscores for
// spaces, part of the output files' names.
const QList<Print>& prints()
{
    static const QList<Print> all{
        {"excise invoice", [](Fixture&) { return exciseInvoice(excise::ExciseSource::SalesInvoice); }, 1},
        {"labour excise invoice", [](Fixture&) { return exciseInvoice(excise::ExciseSource::LabourInvoice); }, 1},
        // The wages register's 35 columns take two A3 pages across.
        {"salary register", [](Fixture& f) { return salaryPrint(f, QStringLiteral("\\Xl\\SalarySummary.xlt"), &hr::fillForm22Part2); }, 2},
        {"attendance register",
         [](Fixture& f) { return salaryPrint(f, QStringLiteral("\\Xl\\SalarySummary1.xlt"), &hr::fillForm22Part1); }, 1},
        {"pay slips", [](Fixture& f) { return salaryPrint(f, QStringLiteral("\\Xl\\SalarySlipHori.xlt"), &hr::fillPaySlips); }, 1},
        {"inspection report", &inspectionReport, 1},
        {"cost estimate", &costEstimate, 1},
        {"form 515", &form515, 1},
        {"D-3", [](Fixture&) { return formD3(3); }, 1},
        {"D-3 with its annexure", [](Fixture&) { return formD3(12); }, 2},
        {"AR-3A", &formAr3a, 1},
        {"ARE-1", &formAre1, 1},
        {"CT-3", &formCt3, 1},
        {"internal work order", &internalWorkOrder, 1},
        {"issue note", &issueNote, 1},
        {"follow-up chart", &followUpChart, 1},
        {"tool crib slip", &toolCribSlip, 1},
        {"assembly requirement analysis", &assemblyRequirement, 1},
        {"production schedule", &productionSchedule, 1},
        {"production plan chart", &planChart, 1},
        {"payment voucher", [](Fixture& f) { return payment(f, &frmPayments::cmdPrint_Click); }, 1, true},
        {"cheque leaf", [](Fixture& f) { return payment(f, &frmPayments::cmdChequePrint_Click); }, 1, true},
    };
    return all;
}

} // namespace

// Runs one test over the list from prints(): the data function makes a row for each entry, and the
// test makes that print, measures its texts and counts its pages.
class TstPrintFitOther : public QObject {
    Q_OBJECT
private slots:
    // Fixes the locale for the whole run, so that numbers such as 125.5 are read and written with
    // a point whatever the machine's own settings are.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void everyTextPrintsWhole_data();
    void everyTextPrintsWhole();
};

void TstPrintFitOther::everyTextPrintsWhole_data()
{
    // The column holds the index and not the Print itself, which would have to be declared to Qt's
    // type system first.
    QTest::addColumn<int>("index");
    for (int i = 0; i < prints().size(); ++i)
        QTest::newRow(prints().at(i).name) << i;
}

void TstPrintFitOther::everyTextPrintsWhole()
{
    QFETCH(int, index);
    const Print& p = prints().at(index);
    // Each row gets a fixture of its own, so what one print stores cannot clash with the next, and
    // ids such as 1 can be used again. It is held until the end of the test, past the making of
    // the workbook.
    const std::unique_ptr<Fixture> f = p.masters ? std::make_unique<test::MastersFixture>() : std::make_unique<Fixture>();
    const print::Workbook wb = p.make(*f);
    const QStringList cuts = cutsOf(wb);
    const print::PageRenderer pages(wb);
    // The files are written before anything is checked, so that a print which fails can still be
    // looked at. "pay slips" is saved under a name starting with fit_pay_slips.
    test::savePrintPdfAndPictures(pages, QStringLiteral("fit_") + QString::fromLatin1(p.name).replace(' ', '_'));
    // One message for each cut, so that all of them are seen; the check below gives just their
    // number.
    for (const QString& cut : cuts)
        qWarning("cut: %s", qPrintable(cut));
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 texts print cut").arg(cuts.size())));
    // Reached when no text is cut, as a failed QVERIFY2 leaves the function: a print with both
    // faults shows its wrong page count only after the cuts are dealt with.
    QCOMPARE(pages.pageCount(), p.pages);
}

// Supplies main(). The moc include after it is needed because the class with Q_OBJECT is declared
// in a .cpp file, and its generated code has to be compiled where the class can be seen.
QTEST_MAIN(TstPrintFitOther)
#include "tst_printfitother.moc"
