// The layouts for pre-printed stationery print only values onto the firm's printed
// paper, so where each value prints is a contract with that paper. Each layout is
// filled with ordinary short values through the print function its screen calls,
// rendered, and every value's place on the page compared with the table of places
// the firm's paper was printed to (tests/fixtures/preprint_places.txt): a value may
// move 0.5 mm across and 0.75 mm up or down at most, and no value may print over
// another.
//
// The table is written by this test: with VELTO_PLACES_OUT naming a file, writePlaces
// measures the layouts the program folder of VELTO_HOME holds (or the built-in ones)
// and writes their places there (tests/fixtures/make_preprint_places.sh).
#include "printcheck.h"
#include "printplaces.h"
#include "testsupport.h"

#include "core/platform/textnumber.h"
#include "labour/dcoutgoingprint.h"
#include "labour/labinvoiceprint.h"
#include "sales/dcprint.h"
#include "sales/invoiceprint.h"

#include <QLocale>
#include <QTest>
#include <cmath>

using namespace velto;
using velto::test::PrintPlace;

namespace {

constexpr double AcrossMm = 0.5;
constexpr double DownMm = 0.75;

const QString Head = QStringLiteral("VELTO PRECISION FORGINGS PRIVATE LIMITED\r\n"
                                    "Plot No. 245-B, Peenya Industrial Area, Bangalore - 560 058\r\n"
                                    "Ph: 080-28391234");
const QString Name = QStringLiteral("Kaveri Engineering Works");
const QString Address = QStringLiteral("No. 12, 2nd Cross\r\nPeenya 1st Stage\r\nBangalore 560058");

// Our firm and the customer, where the sales layouts print them.
template <class Print>
void salesParties(Print& p)
{
    p.preFormat = true;
    p.printHead = Head;
    p.ourTin = QStringLiteral("29559876543");
    p.ourKst = QStringLiteral("29559876544");
    p.ourCst = QStringLiteral("29559876545");
    p.custName = Name;
    p.custAddr = Address;
    p.vendorCode = QStringLiteral("V-104");
    p.partyTin = QStringLiteral("29551234567");
    p.partyKst = QStringLiteral("29551234569");
    p.partyCst = QStringLiteral("29551234568");
}

// The same where the labour layouts print them.
template <class Print>
void labourParties(Print& p)
{
    p.printHead = Head;
    p.myVat = QStringLiteral("29559876543");
    p.myKst = QStringLiteral("29559876544");
    p.myCst = QStringLiteral("29559876545");
    p.custName = Name;
    p.custAddr = Address;
    p.vendCode = QStringLiteral("V-104");
    p.partyVat = QStringLiteral("29551234567");
    p.partyKst = QStringLiteral("29551234569");
    p.partyCst = QStringLiteral("29551234568");
}

// An invoice's charges: packing and forwarding, VAT and other charges.
template <class Input>
void invoiceCharges(Input& in)
{
    in.packForwardPercent = parseNumber("2");
    in.vat = parseNumber("12.5");
    in.otherCharges = parseNumber("150");
}

print::Workbook taxInvoice()
{
    sales::InvoicePrint p;
    salesParties(p);
    p.invNo = QStringLiteral("215 /26-27");
    p.invDate = QDate(2026, 9, 14);
    p.payTerm = QStringLiteral("30 days");
    p.remarks = QStringLiteral("Urgent despatch");
    const char* names[] = {"Crankshaft Forging", "Connecting Rod", "Flange 100 NB"};
    for (int i = 1; i <= 3; ++i) {
        p.lines.append({QStringLiteral("8%1:10/09/2026").arg(i), QStringLiteral("8%1").arg(i), QDate(2026, 9, 10),
                        QString::fromLatin1(names[i - 1]), QStringLiteral("G-1%1").arg(i), QStringLiteral("Nos"),
                        QStringLiteral("PO-45"), QDate(2026, 8, 1)});
        p.input.lines.append({parseNumber("120"), parseNumber("250.50"), parseNumber(i == 1 ? "2" : "0")});
    }
    invoiceCharges(p.input);
    p.input.surcharge = parseNumber("75");
    print::Workbook wb = test::templateBook("\\Xl\\MFGINVPRE.xlt");
    sales::fillInvoicePrint(wb, p, 10);
    return wb;
}

print::Workbook challan()
{
    sales::DcPrint p;
    salesParties(p);
    p.dcNo = QStringLiteral("318 /26-27");
    p.dcDate = QDateTime(QDate(2026, 9, 10), QTime(10, 30));
    p.poNo = QStringLiteral("PO-45");
    p.poDate = QDate(2026, 8, 1);
    p.transport = QStringLiteral("Lakshmi Roadways");
    p.vehicleNo = QStringLiteral("KA-02-AB-1234");
    p.remark = QStringLiteral("Urgent despatch\r\nHandle with care");
    p.lines.append({QStringLiteral("1"), QStringLiteral("Crankshaft Forging"), parseNumber("120"), QStringLiteral("Nos"),
                    QStringLiteral("Returnable")});
    p.lines.append({QStringLiteral("2"), QStringLiteral("Connecting Rod"), parseNumber("45.5"), QStringLiteral("Kgs"),
                    QString()});
    print::Workbook wb = test::templateBook("\\Xl\\MfgDcPre.xlt");
    sales::fillDcPrint(wb, p, 12);
    return wb;
}

print::Workbook labourInvoice()
{
    LabourInvoicePrint p;
    labourParties(p);
    p.poRef = QStringLiteral("WO-12");
    p.poDate = QDate(2026, 8, 1);
    p.custDcRef = QStringLiteral("DC-77");
    p.custDcDate = QDate(2026, 9, 1);
    p.ourDc = QStringLiteral("41 Dt. 10/09/2026");
    p.invNo = QStringLiteral("62 /26-27");
    p.invDate = QDateTime(QDate(2026, 9, 14), QTime(11, 0));
    p.payTerm = QStringLiteral("30 days");
    p.remark = QStringLiteral("Urgent despatch");
    p.lines.append({1, QStringLiteral("41:10/09/2026"), QStringLiteral("Crankshaft Forging"), QStringLiteral("120.000"),
                    QStringLiteral("Nos"), QStringLiteral("45.50"), QStringLiteral("0"), QStringLiteral("5460.00"), 0});
    p.input.lines.append({parseNumber("120"), parseNumber("45.50"), parseNumber("0")});
    p.lines.append({1, QStringLiteral("41:10/09/2026"), QStringLiteral("Connecting Rod"), QStringLiteral("60.000"),
                    QStringLiteral("Nos"), QStringLiteral("30.00"), QStringLiteral("2"), QStringLiteral("1764.00"), 0});
    p.input.lines.append({parseNumber("60"), parseNumber("30"), parseNumber("2")});
    invoiceCharges(p.input);
    print::Workbook wb = test::templateBook("\\Xl\\LABINVPRE.xlt");
    fillLabourInvoicePrint(wb, p, 10, true);
    return wb;
}

print::Workbook labourDc()
{
    OutwardDcPrint p;
    labourParties(p);
    p.dcNo = QStringLiteral("41 /26-27");
    p.dcDate = QDateTime(QDate(2026, 9, 10), QTime(10, 30));
    p.poNo = QStringLiteral("WO-12");
    p.poDate = QDate(2026, 8, 1);
    p.orderKnown = true;
    p.refDcNo = QStringLiteral("DC-77");
    p.refDcDate = QDate(2026, 9, 1);
    p.refDcKnown = true;
    p.transport = QStringLiteral("Lakshmi Roadways");
    p.vehicleNo = QStringLiteral("KA-02-AB-1234");
    p.remark = QStringLiteral("Urgent despatch\r\nHandle with care");
    p.lines.append({QStringLiteral("1"), QStringLiteral("Crankshaft Forging"), QStringLiteral("120.000"),
                    QStringLiteral("Nos"), QStringLiteral("Returnable"), QStringLiteral("DC-77"), QStringLiteral("01/09/26")});
    p.lines.append({QStringLiteral("2"), QStringLiteral("Connecting Rod"), QStringLiteral("60.000"), QStringLiteral("Nos"),
                    QString(), QStringLiteral("DC-77"), QStringLiteral("01/09/26")});
    print::Workbook wb = test::templateBook("\\Xl\\labdcPre.xlt");
    fillOutwardDcPrint(wb, p, 12, true);
    return wb;
}

struct Form {
    const char* name;  // the layout's name, as the table keys it
    print::Workbook (*print)();
};

const Form forms[] = {
    {"MFGINVPRE", taxInvoice},
    {"MfgDcPre", challan},
    {"LABINVPRE", labourInvoice},
    {"labdcPre", labourDc},
};

} // namespace

class TstPreprintPlaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void placesKept_data();
    void placesKept();
    void measuredOnThePage();
    void writePlaces();
};

void TstPreprintPlaces::placesKept_data()
{
    QTest::addColumn<int>("form");
    for (int i = 0; i < int(std::size(forms)); ++i)
        QTest::newRow(forms[i].name) << i;
}

// Every value stands where the table has it, measured at the edges the table names
// (a value right-aligned on the paper is measured at its right edge, whatever the
// layout says now); the page prints no value the table lacks, and none over another.
// A value the paper's table has printing over another may since be covered.
void TstPreprintPlaces::placesKept()
{
    QFETCH(int, form);
    const Form& f = forms[form];
    const QString name = QString::fromLatin1(f.name);
    const QList<PrintPlace> table = test::readPlacesTable(test::fixtureFile(QStringLiteral("preprint_places.txt")), name);
    QVERIFY2(!table.isEmpty(), "the table holds no places of the form");

    const print::Workbook wb = f.print();
    const print::PageRenderer pages(wb);
    QCOMPARE(pages.pageCount(), 1);
    test::savePrintPage(pages, 0, 100, QStringLiteral("places-%1.png").arg(name));
    const test::MeasuredPlaces now = test::measurePlaces(wb);

    QStringList faults;
    for (const PrintPlace& want : table) {
        int i = 0;
        while (i < now.places.size() && now.places[i].key != want.key)
            ++i;
        if (i == now.places.size()) {
            if (want.over.isEmpty())
                faults << QStringLiteral("%1 (%2) does not print").arg(want.key, want.text);
            continue;
        }
        const double x = test::placeAcross(now.boxes[i], want.across);
        const double y = test::placeDown(now.boxes[i], want.down);
        if (std::abs(x - want.x) > AcrossMm || std::abs(y - want.y) > DownMm)
            faults << QStringLiteral("%1 (%2) moved %3 mm across, %4 mm down (at %5, %6 mm; its place %7, %8 mm)")
                          .arg(want.key, now.places[i].text)
                          .arg(x - want.x, 0, 'f', 2)
                          .arg(y - want.y, 0, 'f', 2)
                          .arg(x, 0, 'f', 2)
                          .arg(y, 0, 'f', 2)
                          .arg(want.x, 0, 'f', 2)
                          .arg(want.y, 0, 'f', 2);
    }
    for (const PrintPlace& p : now.places) {
        if (std::none_of(table.begin(), table.end(), [&](const PrintPlace& w) { return w.key == p.key; }))
            faults << QStringLiteral("%1 (%2) prints where the paper has no place for it").arg(p.key, p.text);
        if (!p.over.isEmpty())
            faults << QStringLiteral("%1 (%2) prints over %3").arg(p.key, p.text, p.over);
    }
    // One line each, as a long message is cut short.
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), "values off their places or printed over another: listed above");
}

// The measurement itself, on a small sheet one inch from the paper's top-left corner,
// its column A 108.75 pt wide and its rows 20 pt high: a text's place at its aligned
// edges, a box over a printed cell printing over it, a cell under a filled box
// printing nowhere.
void TstPreprintPlaces::measuredOnThePage()
{
    print::Workbook wb;
    print::Sheet& s = wb.addSheet(QStringLiteral("Sheet1"));
    s.page().marginLeft = s.page().marginTop = 1;
    s.setColumnWidth(1, 20);
    for (int r = 1; r <= 4; ++r)
        s.setRowHeight(r, 20);
    s.setText(1, 1, QStringLiteral("Left"));
    s.setText(2, 1, QStringLiteral("Right"));
    s.setAlignment(print::Range(2, 1, 2, 1), print::HAlign::Right, print::VAlign::Top);
    s.setText(3, 1, QStringLiteral("Cell"));
    s.addTextBox(QStringLiteral("txtOver"), print::Range(3, 1, 3, 1), QStringLiteral("Box")).border = false;
    s.setText(4, 1, QStringLiteral("Hidden"));
    print::TextBox& cover = s.addTextBox(QStringLiteral("txtCover"), print::Range(4, 1, 4, 1), QStringLiteral("Shown"));
    cover.border = false;
    cover.fill = QColor(Qt::white);

    const QList<PrintPlace> places = test::measurePlaces(wb).places;
    QHash<QString, PrintPlace> at;
    for (const PrintPlace& p : places)
        at.insert(p.key, p);
    QCOMPARE(at.size(), 5);
    QVERIFY2(!at.contains(QStringLiteral("A4")), "a cell under a filled box has a place");
    const auto mm = [](double points) { return points * 25.4 / 72; };
    // A1: left of the cell less its padding, down at the row's foot less its padding
    // and the font's descent; A2: right and top of the cell, padded, down to its
    // capitals. Within a glyph's side bearing and a pixel.
    QCOMPARE(QString(at[QStringLiteral("A1")].across) + at[QStringLiteral("A1")].down, QStringLiteral("LB"));
    QVERIFY(std::abs(at[QStringLiteral("A1")].x - mm(72 + 2)) < 0.4);
    QVERIFY(std::abs(at[QStringLiteral("A1")].y - mm(72 + 20 - 1 - 2.12)) < 0.4);
    QCOMPARE(QString(at[QStringLiteral("A2")].across) + at[QStringLiteral("A2")].down, QStringLiteral("RT"));
    QVERIFY(std::abs(at[QStringLiteral("A2")].x - mm(72 + 108.75 - 2)) < 0.4);
    QVERIFY(std::abs(at[QStringLiteral("A2")].y - mm(72 + 20 + 0.5 + 9.05 - 7.16)) < 0.4);
    QCOMPARE(at[QStringLiteral("A3")].over, QStringLiteral("txtOver"));
    QCOMPARE(at[QStringLiteral("txtOver")].over, QStringLiteral("A3"));
    QVERIFY(at[QStringLiteral("txtCover")].over.isEmpty());
}

// Writes the table of places of the layouts found (see the file's head).
void TstPreprintPlaces::writePlaces()
{
    const QString path = qEnvironmentVariable("VELTO_PLACES_OUT");
    if (path.isEmpty())
        QSKIP("VELTO_PLACES_OUT names no file to write the table of places to");
    QFile out(path);
    QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text), qPrintable(path));
    QTextStream s(&out);
    s << "# Where each value of the layouts for pre-printed stationery prints, filled with the\n"
         "# ordinary values of tests/documents/tst_preprintplaces.cpp: written by\n"
         "# tests/fixtures/make_preprint_places.sh. mm from the paper's top-left corner at the\n"
         "# value's aligned edges (L/C/R across, T/M/B down); \"over\" names the values it\n"
         "# printed over.\n"
         "# form\tkey\tedges\tx\ty\tover\ttext\n";
    for (const Form& f : forms) {
        const print::Workbook wb = f.print();
        test::savePrintPage(print::PageRenderer(wb), 0, 100, QStringLiteral("places-written-%1.png").arg(QString::fromLatin1(f.name)));
        for (const PrintPlace& p : test::measurePlaces(wb).places)
            s << test::placesTableLine(QString::fromLatin1(f.name), p) << '\n';
    }
}

QTEST_MAIN(TstPreprintPlaces)
#include "tst_preprintplaces.moc"
