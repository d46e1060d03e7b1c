// The export particulars of an invoice (shown, saved on all its challan rows at
// once, the print refusals) and its three prints filled from their templates.
#include "core/platform/clsprod.h"
#include "core/print/printrender.h"
#include "exportdata.h"
#include "offertests.h"
#include "sales/exportpapers.h"
#include "sales/exportprint.h"
#include "testsupport.h"
#include "printcheck.h"

#include <QFile>
#include <QTest>

using namespace velto;
using namespace velto::sales;
using velto::test::Fixture;
namespace ed = velto::test::exportdata;

namespace {

// Invoice EX-5 of customer 1 as its screen shows it, its rows as read.
ShownInvoice shown(Fixture& f)
{
    // The last member starts empty and is completed by readInvoiceStamps through the pointer. A
    // failed read ends the run at once, because a save test cannot mean anything without what the
    // screen had read.
    ShownInvoice s{ed::InvoiceRows.first(), 1, QStringLiteral("EX-5"), ed::InvoiceRows, {}};
    if (!readInvoiceStamps(f.open(), SalesChallanRows, &s))
        qFatal("the invoice's rows could not be read");
    return s;
}

// Values as a careless clerk leaves them: stray blanks around two names, no gross weight, and
// PreCarry not set at all. The save test depends on these gaps to show how each is stored.
ExportParticulars typed()
{
    ExportParticulars p;
    p[ExportField::Origin] = QStringLiteral("  India ");
    p[ExportField::Dest] = QStringLiteral("Germany");
    p[ExportField::Load] = QStringLiteral(" Chennai");
    p.gross = QString();
    p.nett = QStringLiteral("12.5");
    p.pkgDet = QStringLiteral("Box 1\nBox 2");
    return p;
}

// The brackets and bars make stored blanks visible in a comparison. In SQLite, joining with NULL
// gives NULL, so a single unset column turns the whole result into an empty string instead of a
// partly filled one.
QString exportColumns(Fixture& f, int id)
{
    return f.scalar("SELECT '[' || Origin || '|' || Dest || '|' || PreCarry || '|' || LoadVal || '|' || Gross || '|' "
                    "|| Nett || '|' || PkgDet || ']' FROM DcInv WHERE DcInvId = ?",
                    {id})
        .toString();
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the ending _data. Tests
// that need the database seed a Fixture of their own; saveIsAllOrNothing counts on this, as it
// expects no Origin anywhere although the test before it stores some.
class TestExportPapers : public QObject {
    Q_OBJECT
private slots:
    void firstOpeningAndSaveOverThreeChallans();
    void saveIsAllOrNothing();
    void printRefusals_data();
    void printRefusals();
    void weightKeys_data();
    void weightKeys();
    void amountInWords_data();
    void amountInWords();
    void exportInvoiceAddsRowsAndMovesTheWordsDown();
    void shippingBillAddsARowFromTheSixthItem();
    void packingSlipListsEveryItem();
    void exportInvoiceRendersToPdf();
};

// Follows one invoice through three states: opened with nothing saved, saved, and opened again.
// The first load must propose values without claiming they are stored; the second must return what
// was saved.
void TestExportPapers::firstOpeningAndSaveOverThreeChallans()
{
    Fixture f;
    ed::seed(f);
    // Row 14 is not one of the invoice's rows. Its Origin must not turn up as a proposal in the
    // first load, must survive the save, and must still be offered in the list of values at the
    // end.
    f.exec("UPDATE DcInv SET Origin = ' Japan ' WHERE DcInvId = 14");

    ExportShown s = loadExportParticulars(f.open(), ed::InvoiceRows);
    QVERIFY(s.ok);
    QCOMPARE(s.invNoDt, QStringLiteral("EX-5   20-06-2026"));
    // No row of this invoice holds an Origin yet, so India is a proposed default. Dest has no such
    // default and stays empty, while both weights open as 0.
    QCOMPARE(s.p[ExportField::Origin], QStringLiteral("India"));
    QCOMPARE(s.p[ExportField::Dest], QString());
    QCOMPARE(s.p.gross, QStringLiteral("0"));
    QCOMPARE(s.p.nett, QStringLiteral("0"));
    QVERIFY(!s.stored);

    // The rows are read by shown() immediately before the save, so nothing has changed in between
    // and the save has to go through.
    QVERIFY(saveExportParticulars(f.open(), shown(f), typed()).ok());
    // The same values on all three rows; another year's invoice of the same number is untouched.
    for (int id : ed::InvoiceRows)
        QCOMPARE(exportColumns(f, id), QStringLiteral("[India |Germany | |Chennai |0.0|12.5|Box 1\nBox 2 ]"));
    // The blanks on both sides of Japan are still there and Dest is still NULL, so the row was not
    // even rewritten with tidied values. COALESCE is needed because a NULL Dest would otherwise
    // blank the whole result.
    QCOMPARE(f.scalar("SELECT Origin || '|' || COALESCE(Dest, 'null') FROM DcInv WHERE DcInvId = 14").toString(),
             QStringLiteral(" Japan |null"));

    // The load takes off the blank that the save puts after each text: the column holds 'Chennai '
    // and the screen gets 'Chennai' back.
    s = loadExportParticulars(f.open(), ed::InvoiceRows);
    QVERIFY(s.stored);
    QCOMPARE(s.p[ExportField::Load], QStringLiteral("Chennai"));
    QCOMPARE(s.p.nett, QStringLiteral("12.5"));
    QCOMPARE(s.p.pkgDet, QStringLiteral("Box 1\nBox 2"));
    // The lists offer each stored value once, trimmed and sorted.
    QCOMPARE(exportFieldValues(f.open(), ExportField::Origin), (QStringList{"India", "Japan"}));
    // All three rows now hold a single blank in PreCarry. Trimmed, it is empty, and an empty value
    // is not offered as a choice.
    QCOMPARE(exportFieldValues(f.open(), ExportField::PreCarry), QStringList());
}

// Each refusal is checked by counting rows with an Origin. The seed leaves that column NULL and
// typed() fills it, so even one row written before the refusal would make the count differ from 0.
void TestExportPapers::saveIsAllOrNothing()
{
    Fixture f;
    ed::seed(f);
    // A row gone since the invoice was shown: nothing is written on the others.
    ShownInvoice gone = shown(f);
    gone.ids << 99;
    // The other ids in the list still have their rows and could have been written, so a count of 0
    // shows that one missing row stops the save for all of them.
    const DocOutcome stale = saveExportParticulars(f.open(), gone, typed());
    QVERIFY(invoiceChanged(stale));
    QCOMPARE(f.count("DcInv", "Origin IS NOT NULL"), 0);
    // A weight too large to keep refuses before anything is written.
    ExportParticulars p = typed();
    p.gross = QStringLiteral("99999999999999999");
    // The message has to name the field, since the clerk has two weights to choose from.
    QVERIFY(saveExportParticulars(f.open(), shown(f), p).text.contains(QStringLiteral("Gross Weight")));
    QCOMPARE(f.count("DcInv", "Origin IS NOT NULL"), 0);
    // So does a weight below 0, whoever calls the save.
    p = typed();
    // The minus key is already refused by weightKeyAccepted, but a value can reach the save
    // without being typed, so the save makes its own check.
    p.nett = QStringLiteral("-0.5");
    const DocOutcome below = saveExportParticulars(f.open(), shown(f), p);
    QVERIFY(below.refusedToUser());
    QCOMPARE(below.text, QStringLiteral("Nett Weight cannot be below 0."));
    QCOMPARE(f.count("DcInv", "Origin IS NOT NULL"), 0);
}

void TestExportPapers::printRefusals_data()
{
    QTest::addColumn<QString>("unnumbered");  // a statement run first
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("refusal");
    const QList<int> rows = ed::InvoiceRows;
    // The seed has no particulars saved, yet no refusal is expected: printRefusal goes by the flag
    // it is given. An empty text means that the print may go on.
    QTest::newRow("ready") << QString() << rows << true << QString();
    QTest::newRow("particulars never saved") << QString() << rows << false << ParticularsNotSavedText;
    // One unnumbered row out of three is enough to refuse, even though the other two carry the
    // number.
    QTest::newRow("one row without a number") << "UPDATE DcInv SET InvNo = NULL WHERE DcInvId = 13" << rows << true
                                              << InvoiceNotSavedText;
    QTest::newRow("blank number") << "UPDATE DcInv SET InvNo = ' ' WHERE DcInvId = 11" << rows << true
                                  << InvoiceNotSavedText;
    // An empty list must be refused explicitly; a check that only looks for rows without a number
    // would find none and let the print through.
    QTest::newRow("no rows yet") << QString() << QList<int>() << true << InvoiceNotSavedText;
    QTest::newRow("a row gone") << "DELETE FROM DcInv WHERE DcInvId = 12" << rows << true << InvoiceNotSavedText;
}

void TestExportPapers::printRefusals()
{
    QFETCH(QString, unnumbered);
    QFETCH(QList<int>, ids);
    QFETCH(bool, stored);
    QFETCH(QString, refusal);
    Fixture f;
    ed::seed(f);
    if (!unnumbered.isEmpty())
        f.exec(unnumbered);
    // The statement has already run on this case's own database, so printRefusal must find a
    // missing number or row by reading the rows, not from the ids alone.
    QCOMPARE(printRefusal(f.open(), ids, stored), refusal);
}

void TestExportPapers::weightKeys_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");
    QTest::newRow("digit") << "12" << "7" << true;
    QTest::newRow("first point") << "12" << "." << true;
    QTest::newRow("second point") << "12.5" << "." << false;
    QTest::newRow("letter") << "" << "a" << false;
    QTest::newRow("minus") << "" << "-" << false;
    // Backspace arrives as a character too. If it were refused like a letter, a typed weight could
    // not be corrected.
    QTest::newRow("backspace") << "1.5" << QString(QChar(8)) << true;
}

void TestExportPapers::weightKeys()
{
    QFETCH(QString, current);
    QFETCH(QString, key);
    QFETCH(bool, taken);
    // Only the first character is passed on, so each row above must give a key that is not empty.
    QCOMPARE(weightKeyAccepted(current, key.at(0)), taken);
}

void TestExportPapers::amountInWords_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("words");
    // The number words come from clsProd itself, so these rows check how the sentence is put
    // together: currency name, whole part, the cents part only when there are cents, ONLY, all in
    // capitals.
    QTest::newRow("dollars and cents")
        << "1250.50" << "usd"
        << ("US DOLLAR " + clsProd::MoneyToWords_Others(1250) + " AND CENTS " + clsProd::MoneyToWords(50) + " ONLY")
               .toUpper();
    QTest::newRow("whole dollars") << "150000" << "usd"
                                   << ("US DOLLAR " + clsProd::MoneyToWords_Others(150000) + " ONLY").toUpper();
    // Written out in full, since the grouping in lakhs is the point: 150000 is one lakh and fifty
    // thousand. The two blanks before THOUSAND are part of the expected text.
    QTest::newRow("rupees in lakhs") << "150000.05" << "rupees"
                                     << "RUPEES ONE LAKH, FIFTY  THOUSAND AND PAISE FIVE ONLY";
    // Taken to hundredths first: never "a hundred cents".
    QTest::newRow("rounds to the next dollar") << "10.995" << "usd"
                                               << ("US DOLLAR " + clsProd::MoneyToWords_Others(11) + " ONLY").toUpper();
    // Without a currency the name is empty but the blank after it stays, so the words begin with a
    // blank. The export invoice test looks for that same blank.
    QTest::newRow("no currency") << "1000" << "none" << (" " + clsProd::MoneyToWords_Others(1000) + " ONLY").toUpper();
}

void TestExportPapers::amountInWords()
{
    QFETCH(QString, total);
    QFETCH(QString, currency);
    QFETCH(QString, words);
    Currency c;
    if (currency == "usd")
        c = {true, "US Dollar", "Cents", "$"};
    else if (currency == "rupees")
        c = {true, "Rupees", "Paise", "Rs"};
    QCOMPARE(exportAmountInWords(total, c), words);
    // The same 150000 gives ONE LAKH in rupees, so this guards against dollars being grouped the
    // Indian way.
    if (currency == "usd")
        QVERIFY(!words.contains("LAKH"));
}

void TestExportPapers::exportInvoiceAddsRowsAndMovesTheWordsDown()
{
    Fixture f;
    ed::seed(f);
    const QString words = exportAmountInWords("1250.50", {true, "US DOLLAR", "Cents", "$"});

    // Seven items fit: nothing moves.
    print::Workbook wb = ed::printed(f, ed::input(7), ExportInvTemplate, fillExportInvoice);
    print::Sheet* s = wb.sheet(0);
    // Item j stands in row 28 + 2j, so item 7 is in row 42 and its pair of rows ends at 43, above
    // the words in row 46.
    QCOMPARE(s->text("E42"), QStringLiteral("Item 7"));
    QCOMPARE(s->text("A46"), words);
    QCOMPARE(s->value("C48").toDouble(), 120.5);

    // Nine: rows 34:35 are copied twice; the words and weights move down four rows.
    wb = ed::printed(f, ed::input(9), ExportInvTemplate, fillExportInvoice);
    // The sheet pointer was taken from the workbook that has just been replaced, so it must be
    // fetched again before any cell is read.
    s = wb.sheet(0);
    for (int j = 1; j <= 9; ++j) {
        QCOMPARE(s->text(28 + 2 * j, 5), QStringLiteral("Item %1").arg(j));
        QCOMPARE(s->value(28 + 2 * j, 10).toDouble(), 25.0);
    }
    QCOMPARE(s->text("C30"), QStringLiteral("P.O.PO-1"));
    QCOMPARE(s->text("C42"), QStringLiteral("P.O.PO-2"));
    // Row 46 now belongs to item 9 (28 + 2 x 9). Words left behind here would print across that
    // item.
    QCOMPARE(s->text("A46"), QString());
    QCOMPARE(s->text("A50"), words);
    QCOMPARE(s->value("C52").toDouble(), 120.5);
    QCOMPARE(s->value("C53").toDouble(), 100.0);
    QCOMPARE(s->value("J48").toDouble(), 1250.5);
    // The copied rows keep the item rows' formats.
    QVERIFY(s->cell(46, 10) && s->cell(34, 10));
    QVERIFY(s->cell(46, 10)->format == s->cell(34, 10)->format);

    // The heading: references once each (a challan without a dated order too),
    // consignee, address, A.R.E., particulars and currency.
    QCOMPARE(s->text("F3"), QStringLiteral("EX-5   20-06-2026"));
    QCOMPARE(s->text("F5"), QStringLiteral("PO-1 Dt. 01/06/2026,PO-2 Dt. "));
    QCOMPARE(s->text("A13"), QStringLiteral("Acme Forge"));
    QCOMPARE(s->text("A14"), QStringLiteral("Plot 4"));
    QCOMPARE(s->text("A15"), QStringLiteral("Peenya"));
    // The address has two lines, so the third address cell must be cleared or left empty.
    QCOMPARE(s->text("A16"), QString());
    QCOMPARE(s->text("F8"), QStringLiteral("Acme GmbH"));
    QCOMPARE(s->text("F11"), QStringLiteral("Hamburg  Germany"));
    QCOMPARE(s->text("G14"), QStringLiteral("ARE-77"));
    QCOMPARE(s->text("I17"), QStringLiteral("Germany"));
    QCOMPARE(s->text("C23"), QStringLiteral("Berlin"));
    QCOMPARE(s->text("J25"), QStringLiteral("In $"));
    QCOMPARE(s->text("A26"), QStringLiteral("3 wooden cases\nMarked ACME"));

    // No consignee chosen and no currency found: those cells stay empty.
    f.exec("UPDATE DcInv SET CurrId = 9");
    sales::ExportPrintInput in = ed::input(2);
    in.altCustId = 0;
    s = (wb = ed::printed(f, in, ExportInvTemplate, fillExportInvoice)).sheet(0);
    QCOMPARE(s->text("F8"), QString());
    QCOMPARE(s->text("J25"), QString());
    QVERIFY(s->text("A46").startsWith(QLatin1Char(' ')));
}

// Here an item takes one row, 27 + i, and five fit. The sixth pushes everything below down by one:
// the words go from C35 to C36 and the currency sign from G39 to G40.
void TestExportPapers::shippingBillAddsARowFromTheSixthItem()
{
    Fixture f;
    ed::seed(f);
    const QString words = exportAmountInWords("1250.50", {true, "US DOLLAR", "Cents", "$"});
    print::Workbook wb = ed::printed(f, ed::input(5), ShippingBillTemplate, fillShippingBill);
    print::Sheet* s = wb.sheet(0);
    QCOMPARE(s->text("C35"), words);
    QCOMPARE(s->text("G39"), QStringLiteral("$"));

    wb = ed::printed(f, ed::input(6), ShippingBillTemplate, fillShippingBill);
    s = wb.sheet(0);
    for (int i = 1; i <= 6; ++i) {
        QCOMPARE(s->value(27 + i, 1).toInt(), i);
        QCOMPARE(s->text(27 + i, 4), QStringLiteral("Item %1").arg(i));
    }
    QCOMPARE(s->text("B28"), QStringLiteral("Case 11/1"));
    QCOMPARE(s->text("G29"), QStringLiteral("10 Kg"));
    QCOMPARE(s->text("G30"), QStringLiteral("10 Nos"));
    QCOMPARE(s->text("C35"), QStringLiteral("Net Weight 100 Kgs"));
    QCOMPARE(s->text("C36"), words);
    QCOMPARE(s->text("B35"), QStringLiteral("Gross Weight 120.5 Kgs"));
    QCOMPARE(s->text("G40"), QStringLiteral("$"));
    // This currency sign stands above the item rows, so an added row does not move it.
    QCOMPARE(s->text("F26"), QStringLiteral("$"));
    QCOMPARE(s->text("D3"), QStringLiteral("EX-5   20-06-2026"));
    QCOMPARE(s->text("B11"), QStringLiteral("A/c  Acme Forge"));
    QCOMPARE(s->text("B12"), QStringLiteral("Plot 4"));
    QCOMPARE(s->text("B13"), QStringLiteral("Peenya"));
    QCOMPARE(s->text("B14"), QString());
    QCOMPARE(s->text("C28"), QStringLiteral("3 wooden cases\nMarked ACME"));
    QCOMPARE(s->text("C24"), QStringLiteral("Chennai"));
}

void TestExportPapers::packingSlipListsEveryItem()
{
    Fixture f;
    ed::seed(f);
    print::Workbook wb = ed::printed(f, ed::input(9), PackingListTemplate, fillPackingList);
    print::Sheet* s = wb.sheet(0);
    // One row for each item, starting at row 26.
    for (int j = 1; j <= 9; ++j) {
        QCOMPARE(s->value(25 + j, 3).toInt(), j);
        QCOMPARE(s->text(25 + j, 4), QStringLiteral("Item %1").arg(j));
    }
    QCOMPARE(s->text("H27"), QStringLiteral("10 Kg"));
    // The weights are those of the whole invoice, printed once on the first item's row.
    QCOMPARE(s->value("I26").toDouble(), 120.5);
    QCOMPARE(s->value("J26").toDouble(), 100.0);
    QCOMPARE(s->text("C129"), QStringLiteral("3 wooden cases\nMarked ACME"));
    QCOMPARE(s->text("F5"), QStringLiteral("PO-1 Dt. 01/06/2026,PO-2 Dt. "));
    // No amounts, no currency; the empty item rows above the details are not printed.
    QCOMPARE(s->text("J25"), QStringLiteral("Nett Wt (Kgs)"));
    // Nine items end in row 34. Rows 35 to 128 are hidden so that the details in row 129 follow
    // closely; both ends of the hidden range are checked.
    QVERIFY(!s->isRowHidden(34) && s->isRowHidden(35) && s->isRowHidden(128) && !s->isRowHidden(129));

    // More items than the rows above the details: the details move down, nothing is overwritten.
    wb = ed::printed(f, ed::input(105), PackingListTemplate, fillPackingList);
    s = wb.sheet(0);
    QCOMPARE(s->value(25 + 104, 3).toInt(), 104);
    QCOMPARE(s->value(25 + 105, 3).toInt(), 105);
    QCOMPARE(s->text("C131"), QStringLiteral("3 wooden cases\nMarked ACME"));
}

void TestExportPapers::exportInvoiceRendersToPdf()
{
    Fixture f;
    ed::seed(f);
    namespace od = velto::test::offerdata;
    const struct {
        const char* name;
        const char* tpl;
        void (*fill)(print::Workbook&, const ExportPrintData&);
    } prints[] = {{"exportinv_9", ExportInvTemplate, fillExportInvoice},
                  {"shippingbill_6", ShippingBillTemplate, fillShippingBill},
                  {"packingslip_9", PackingListTemplate, fillPackingList}};
    for (const auto& p : prints) {
        // The item count comes from the end of the name: six if it ends in 6, otherwise nine. A
        // new entry must be named with this in mind. The export invoice and the shipping bill are
        // thereby drawn with added rows.
        const print::Workbook wb = ed::printed(f, ed::input(QByteArray(p.name).endsWith("6") ? 6 : 9), p.tpl, p.fill);
        test::savePrintPdfAndPictures(print::PageRenderer(wb), QLatin1String(p.name));
    }
}

QTEST_MAIN(TestExportPapers)
#include "tst_exportpapers.moc"
