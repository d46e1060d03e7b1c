// Enquiries without the screen: numbering like the purchase order, the vendor's
// defaults, the checks (a rate of 0 passes), the writes, and the print checked cell
// by cell with one page rendered to PDF and a picture.
#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/platform/schema.h"
#include "offerprinttests.h"
#include "purchase/enquiry.h"

#include <QtTest>

using namespace velto;
using namespace velto::offer;
using velto::test::Fixture;
namespace od = velto::test::offerdata;

namespace {

using od::line;

// Builds an enquiry whose body has two lines. The print test looks for them in A44 and A45, and
// the save test for their first and last words, so a change of this text has to be made there too.
OfferDoc enquiry(int vendor, const QString& number, const QDate& date, const QList<OfferLine>& lines)
{
    return od::document(vendor, number, date, lines, QStringLiteral("Please send your best rates.\nDelivery at our works."));
}

} // namespace

// Each test makes its own Fixture and seeds it, so no test leans on what another has stored and
// they can run alone or in any order. A slot ending in _data feeds its rows to the test of the
// same name.
class TestEnquiry : public QObject {
    Q_OBJECT
private slots:
    void numbering_data();
    void numbering();
    void vendorDefaults_data();
    void vendorDefaults();
    void checks();
    void saveModifyDelete();
    void print_data();
    void print();
    void printRendered();
    void upgradeAddsTheColumns();
};

// Each entry of rows is one stored enquiry, written as number, a bar and the date.
void TestEnquiry::numbering_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty table") << QStringList{} << "1";
    // The 31 of the year before is not carried on: the count starts again at 1, now with the
    // year's suffix, while an empty table proposes a bare 1.
    QTest::newRow("none this year") << QStringList{"31 /25-26|2026-02-01"} << "1 /26-27";
    QTest::newRow("after 7") << QStringList{"7 /26-27|2026-06-01"} << "8 /26-27";
    // A number without digits counts as 0: the proposal stays above the year's highest.
    QTest::newRow("edited to A5") << QStringList{"7 /26-27|2026-06-01", "A5|2026-06-02"} << "8 /26-27";
}

void TestEnquiry::numbering()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, proposed);
    Fixture f;
    od::seed(f);
    // Starts at 0, so that if the helper stores no row and leaves it alone, the proposed id is
    // expected to be 1.
    int id = 0;
    const Proposal p = od::proposeAfter(f, enquiryKind(), rows, &id);
    QCOMPARE(p.number, proposed);
    QCOMPARE(p.id, id + 1);
}

// The rows walk down the order in which a rate is looked for: an enquiry made before, then the
// rate assigned to the vendor, then the item master. In the first row both 7.25 and 6.5 are on
// offer, and the enquiry's 7.25 wins.
void TestEnquiry::vendorDefaults_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<bool>("own");       // Steel asked for item 4 before: 12 at 7.25
    QTest::addColumn<double>("assigned"); // the vendor's rate in Itemsub (class 3)
    QTest::addColumn<QString>("moq");
    QTest::addColumn<QString>("rate");
    QTest::newRow("own latest enquiry") << int(od::Vendors::Steel) << true << 6.5 << "12" << "7.25";
    QTest::newRow("assigned vendor rate") << int(od::Vendors::Steel) << false << 6.5 << "0" << "6.5";
    // Alloy has no enquiry of its own here, so the one made to Steel supplies both the quantity
    // and the rate.
    QTest::newRow("another vendor's enquiry") << int(od::Vendors::Alloy) << true << 0.0 << "12" << "7.25";
    QTest::newRow("master rate") << int(od::Vendors::Alloy) << false << 0.0 << "0" << "40";
    // Without a vendor the quantity stays empty rather than "0", and the rate is the master's 40
    // although 6.5 is assigned to Steel.
    QTest::newRow("no vendor") << 0 << false << 6.5 << "" << "40";
}

void TestEnquiry::vendorDefaults()
{
    QFETCH(int, vendor);
    QFETCH(bool, own);
    QFETCH(double, assigned);
    QFETCH(QString, moq);
    QFETCH(QString, rate);
    Fixture f;
    od::seed(f);
    // 0 means that no rate is assigned. The row goes in under Steel whichever vendor the test asks
    // for.
    if (assigned != 0)
        f.exec(QStringLiteral("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (4, ?, ?, 3)"),
               {od::Vendors::Steel, assigned});
    // A customer's rate under the same number is not the vendor's.
    f.exec(QStringLiteral("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (4, ?, 99, 1)"), {od::Vendors::Alloy});
    OfferBook book(enquiryKind(), f.open());
    if (own)
        QVERIFY(book.save(enquiry(od::Vendors::Steel, "1", QDate(2026, 6, 1), {line(4, "12", "7.25")}), true).done());
    const Defaults d = book.defaultRate(4, vendor);
    QCOMPARE(d.moq, moq);
    QCOMPARE(d.rate, rate);
}

void TestEnquiry::checks()
{
    Fixture f;
    od::seed(f);
    OfferBook book(enquiryKind(), f.open());
    OfferDoc d = enquiry(0, "1", QDate(2026, 6, 1), {line(1, "5", "0"), line(2, "5", "12.5")});
    QCOMPARE(book.validate(d).text, QStringLiteral("Please Select a Vendor....."));
    d.partyId = od::Vendors::Steel;
    // A number made of blanks counts as no number.
    d.number = QStringLiteral(" ");
    QCOMPARE(book.validate(d).text, QStringLiteral("Enter the Enquiry Number..... "));
    d.number = QStringLiteral("1");
    // A rate of 0 passes, and so does a total of 0.
    QVERIFY(book.validate(d).ok());
    // 5 at 0 and 5 at 12.5 make 62.5, held as text with two decimals.
    QCOMPARE(d.total, QStringLiteral("62.50"));
    d.lines[1].rate = QStringLiteral("0");
    QVERIFY(book.validate(d).ok());
    // An empty quantity is refused where a rate of 0 is not. The refusal carries the place to
    // correct: line counts from 0, so the second line is 1.
    d.lines[1].moq.clear();
    const Refusal r = book.validate(d);
    QCOMPARE(r.text, QStringLiteral("Enter the Valid Minimum Order Qty .....  "));
    QVERIFY(r.information);
    QCOMPARE(r.line, 1);
    QCOMPARE(r.col, int(ColMoq));
}

void TestEnquiry::saveModifyDelete()
{
    Fixture f;
    od::seed(f);
    OfferBook book(enquiryKind(), f.open());
    // The second line is in the unit Box, to see what the save does with it in Measurement:
    // further down, the unit must stand there with a dash for its name.
    OfferDoc d = enquiry(od::Vendors::Steel, "1", QDate(2026, 6, 1),
                         {line(1, "5", "12.5"), line(2, "5", "12.5", "Box")});
    d.testCert = true;
    d.mfg = false;
    d.kindAttn = QStringLiteral("Mr. Iyer");
    const Outcome o = book.save(d, true);
    QVERIFY(o.done());
    // Two lines of 5 at 12.5 give 2 x 62.5 = 125.
    QCOMPARE(f.scalar(QStringLiteral("SELECT TotVal FROM Enquiry")).toDouble(), 125.0);
    // Three columns are joined into one text: certificate 1, the mfg flag 0 and vendor 1 read as
    // "101".
    QCOMPARE(f.scalar(QStringLiteral("SELECT TestCert || MfgORLab || VendorCode FROM Enquiry")).toString(),
             QStringLiteral("101"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT MeasureName FROM Measurement WHERE MeasureCode = 'Box'")).toString(),
             QStringLiteral("-"));
    // The same number again in the year is refused; in the next year it is not.
    OfferDoc other = enquiry(od::Vendors::Alloy, "1", QDate(2026, 9, 1), {line(3, "1", "0")});
    // The second enquiry is to another vendor and is still refused, so a number is taken for the
    // whole year and not for one vendor.
    QCOMPARE(book.save(other, true).status, Outcome::Status::Refused);
    // The year turns in April: 1 September 2026 lies in the same year as 1 June 2026, and 2 April
    // 2027 in the next.
    other.date = QDate(2027, 4, 2);
    QVERIFY(book.save(other, true).done());

    // Modify keeps the key, replaces all lines, adds one more blank to the body.
    OfferDoc shown;
    QString error;
    QVERIFY(book.load(o.id, &shown, &error));
    QVERIFY(shown.testCert);
    QCOMPARE(shown.kindAttn, QStringLiteral("Mr. Iyer"));
    // The line that remains had serial number 2, so it is numbered 1 again before the save.
    shown.lines.removeFirst();
    shown.lines[0].slNo = QStringLiteral("1");
    QVERIFY(book.save(shown, false).done());
    // The two are the modified enquiry and the one of April 2027; a modify that wrote a new header
    // would make three.
    QCOMPARE(f.count(QStringLiteral("Enquiry")), 2);
    QCOMPARE(f.count(QStringLiteral("EnquirySub"), QStringLiteral("EnqId = ?"), {o.id}), 1);
    // Two blanks at the end: one from the first save and one from the modify.
    QVERIFY(f.scalar(QStringLiteral("SELECT Body FROM Enquiry WHERE EnqId = ?"), {o.id}).toString().endsWith("works.  "));
    QCOMPARE(book.kindAttnList(od::Vendors::Steel), QStringList{QStringLiteral("Mr. Iyer")});
    QString body;
    QVERIFY(book.lastBody(od::Vendors::Steel, &body));
    QVERIFY(body.startsWith(QStringLiteral("Please send")));

    QVERIFY(book.remove(o.id).done());
    QCOMPARE(f.count(QStringLiteral("EnquirySub"), QStringLiteral("EnqId = ?"), {o.id}), 0);
    // With the first enquiry gone, number 1 finds the one of the next year, which was stored right
    // after it and so has the next id.
    QCOMPARE(book.findByNumber(QStringLiteral("1")), o.id + 1);
}

namespace {

OfferDoc printDoc(int lines)
{
    QList<OfferLine> l;
    for (int i = 1; i <= lines; ++i)
        l << line(i, QString::number(10 * i), i % 2 ? QStringLiteral("0") : QStringLiteral("2.5"));
    // The blank after "Mr. Iyer " is deliberate: the print test expects the name in E13 without
    // it.
    OfferDoc d = test::withHeading(enquiry(od::Vendors::Steel, QStringLiteral("8 /26-27"), QDate(2026, 6, 10), l),
                                   {od::SteelName, "ENQ/", "Mr. Iyer ", "Q-3321", QDate(2026, 6, 1)});
    d.testCert = true;
    return d;
}

print::Workbook printed(Fixture& f, const OfferDoc& d) { return od::printed(f, enquiryKind(), d); }

} // namespace

// perSheet holds the number of lines on each sheet. A sheet that is followed by another takes 14,
// but the last one, which carries the total, takes 9. So 14 lines need a second sheet with none,
// and 24 lines go 14, 10 and then an empty one, as 10 are too many beside the total.
void TestEnquiry::print_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("perSheet");
    QTest::newRow("9 lines") << 9 << QList<int>{9};
    QTest::newRow("14 lines") << 14 << QList<int>{14, 0};
    QTest::newRow("15 lines") << 15 << QList<int>{14, 1};
    QTest::newRow("24 lines") << 24 << QList<int>{14, 10, 0};
}

void TestEnquiry::print()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, perSheet);
    Fixture f;
    od::seed(f);
    // The sheet counts in the data rows are worked out for this value, so it is set here instead
    // of being left to the seed.
    f.exec(QStringLiteral("UPDATE PrintInfo SET CurrRows = 9 WHERE PrintTopic = 'Enquiry'"));
    const OfferDoc d = printDoc(lines);
    const print::Workbook wb = printed(f, d);
    const int sheets = int(perSheet.size());
    QCOMPARE(wb.sheetCount(), sheets);
    const QStringList firm{"KST-778", "CST-991", "29AAB1234C", "CE-REG-12", "Range II", "Div 4", "Bangalore-I"};
    // Counts the lines across the sheets, as the serial numbers run on: with 15 lines, the first
    // row of the second sheet is number 15.
    int n = 0;
    for (int j = 0; j < sheets; ++j) {
        const print::Sheet& s = *wb.sheet(j);
        const bool last = j == sheets - 1;
        QCOMPARE(s.text("A3"), QStringLiteral("KAVERI PRECISION WORKS"));
        QCOMPARE(s.text("A5"), QStringLiteral("Peenya, Bengaluru 560058"));
        QCOMPARE(s.text("B11"), od::SteelName);
        QCOMPARE(s.text("B12"), QStringLiteral("45, Metal Market"));
        QCOMPARE(s.text("B13"), QStringLiteral("Chennai 600001"));
        QCOMPARE(s.text("E11"), QStringLiteral("ENQ/8 /26-27"));
        QCOMPARE(s.value("E12").toDateTime().date(), QDate(2026, 6, 10));
        QCOMPARE(s.text("E13"), QStringLiteral("Mr. Iyer"));
        QCOMPARE(s.text("E14"), QStringLiteral("C-0042"));
        QCOMPARE(s.text("C19"), QStringLiteral("Q-3321"));
        QCOMPARE(s.value("F19").toDateTime().date(), QDate(2026, 6, 1));
        QCOMPARE(s.text("A42"),
                 QStringLiteral("Note: Enclose All Test Certificate/Warantee Card along with your Material Supply"));
        for (int k = 0; k < 7; ++k)
            QCOMPARE(s.text(55 + k, 3), firm[k]);
        QCOMPARE(s.text("D55"), QStringLiteral("For KAVERI PRECISION WORKS"));
        // A single sheet has no page number.
        QCOMPARE(s.text("A62"), sheets == 1 ? QString() : QStringLiteral("Page %1 of %2").arg(j + 1).arg(sheets));
        for (int k = 0; k < perSheet[j]; ++k) {
            ++n;
            const int row = 23 + k;
            QVERIFY(!s.isRowHidden(row));
            QCOMPARE(s.value(row, 1).toDouble(), double(n));
            QCOMPARE(s.text(row, 2), od::code(n) + QStringLiteral("  ") + od::name(n));
            QCOMPARE(s.text(row, 4), QStringLiteral("Nos"));
            QCOMPARE(s.value(row, 5).toDouble(), 10.0 * n);
            QCOMPARE(s.value(row, 6).toDouble(), n % 2 ? 0.0 : 2.5);
        }
        // The row below the sheet's last line must be empty, so no line is printed twice or on the
        // wrong sheet.
        QCOMPARE(s.text(23 + perSheet[j], 2), QString());
        QCOMPARE(s.isRowHidden(43), !last);
        // Lines start at row 23, so nine of them end at row 31 and row 32 is the first one the
        // last sheet does without. A fuller sheet needs it for its tenth line.
        QCOMPARE(s.isRowHidden(32), last);
        // Row 17 is hidden just on a last sheet that has the total but no lines.
        QCOMPARE(s.isRowHidden(17), last && perSheet[j] == 0);
    }
    // Guards the data rows themselves: the counts in perSheet must add up to the lines asked for.
    QCOMPARE(n, lines);
    const print::Sheet& last = *wb.sheet(sheets - 1);
    const Decimal total = totalOf(d.lines);
    QCOMPARE(last.value("G43").toDouble(), total.toDouble());
    QCOMPARE(last.text("A43"), amountInWords(d.total));
    QCOMPARE(last.text("A44"), QStringLiteral("Please send your best rates."));
    QCOMPARE(last.text("A45"), QStringLiteral("Delivery at our works."));
}

void TestEnquiry::printRendered()
{
    Fixture f;
    od::seed(f);
    OfferDoc d = printDoc(15);
    d.kindAttn.clear();
    d.testCert = false;
    // Vendor 1 is the Steel of the printed enquiry, whose code otherwise fills E14.
    f.exec(QStringLiteral("UPDATE Vendor SET custcode = '' WHERE VendorCode = 1"));
    const print::Workbook wb = printed(f, d);
    // A blank kind attention, an empty code and no certificate leave their cells.
    QCOMPARE(wb.sheet(0)->text("E13"), QString());
    QCOMPARE(wb.sheet(0)->text("E14"), QString());
    QCOMPARE(wb.sheet(0)->text("A42"), QString());
    print::PageRenderer pages(wb);
    QCOMPARE(pages.pageCount(), 2);
    const QString pdf = od::printsFolder() + QStringLiteral("/enquiry_15.pdf");
    QString error;
    QVERIFY2(pages.savePdf(pdf, &error), qPrintable(error));
    // Reads the PDF just written, so it has to come after savePdf has succeeded.
    QCOMPARE(od::picturesOf(pdf, QStringLiteral("enquiry_15")), 0);
}

void TestEnquiry::upgradeAddsTheColumns()
{
    // A year database made before the quotation and the enquiry were built: their
    // header tables with the two columns other parts read, no enquiry lines.
    Fixture f;
    od::seed(f);
    // The seeded tables already have today's columns, so they are dropped and made again in the
    // old, narrow form.
    for (const char* t : {"Quote", "QuoteSub", "Enquiry", "EnquirySub"})
        f.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    f.exec(QStringLiteral("CREATE TABLE Quote (QuoteId INTEGER, CustId INTEGER, PRIMARY KEY (QuoteId))"));
    f.exec(QStringLiteral("CREATE TABLE QuoteSub (QuoteId INTEGER, SlNo REAL, ItemId INTEGER, PRIMARY KEY (QuoteId, SlNo))"));
    f.exec(QStringLiteral("CREATE TABLE Enquiry (EnqId INTEGER, VendorCode INTEGER, PRIMARY KEY (EnqId))"));
    // Id 3 rather than 1, so that the id given to the next enquiry shows whether the old row was
    // counted.
    f.exec(QStringLiteral("INSERT INTO Enquiry VALUES (3, 1)"));
    QSqlDatabase db = f.open();
    QString error;
    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    // The column's name is also the failure message, so a failed run says which one is missing.
    for (const char* c : {"EnqNo", "EnqDate", "TestCert", "KindAttn", "Body", "TotVal"})
        QVERIFY2(Database::columns(db, QStringLiteral("Enquiry")).contains(QLatin1String(c), Qt::CaseInsensitive), c);
    for (const char* c : {"QuoteNo", "QuoteDate", "MfgORLab", "NoOfItems"})
        QVERIFY2(Database::columns(db, QStringLiteral("Quote")).contains(QLatin1String(c), Qt::CaseInsensitive), c);
    QVERIFY(Database::columns(db, QStringLiteral("QuoteSub")).contains(QStringLiteral("MOQ"), Qt::CaseInsensitive));
    QVERIFY(Database::tableExists(db, QStringLiteral("EnquirySub")));
    QCOMPARE(Schema::recordedVersion(db, QStringLiteral("purchase")), 3);
    // The old row stays, and the next enquiry is written beside it.
    OfferBook book(enquiryKind(), db);
    // Saving with a line also tries the EnquirySub table that the upgrade has just made.
    const Outcome o = book.save(enquiry(od::Vendors::Steel, "1", QDate(2026, 6, 1), {line(1, "1", "1")}), true);
    QVERIFY(o.done());
    QCOMPARE(o.id, 4);
    QCOMPARE(f.count(QStringLiteral("Enquiry")), 2);
}

QTEST_MAIN(TestEnquiry)
#include "tst_enquiry.moc"
