// Quotations without the screen: numbering, the number check per financial year,
// the default-rate chain, amounts to paise, the writes in one transaction, and the
// print checked cell by cell (and once rendered to PDF and a picture).
#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "offerprinttests.h"
#include "sales/quote.h"

#include <QFile>
#include <QtTest>

using namespace velto;
using namespace velto::offer;
using velto::test::Fixture;
namespace od = velto::test::offerdata;

namespace {

using od::line;

// Every quotation built here has the same two-line terms. The stored Body and the printed rows A44
// and A45 are checked against exactly this text.
OfferDoc quote(int cust, const QString& number, const QDate& date, const QList<OfferLine>& lines)
{
    return od::document(cust, number, date, lines, QStringLiteral("Prices ex-works.\nDelivery: 4 weeks."));
}

// Saves as new and returns the key, or 0 when the save was refused or failed, so callers can test
// the result directly. The warning prints both texts because a failure fills the error and a
// refusal fills its own text.
int saveNew(OfferBook& book, const OfferDoc& d)
{
    const Outcome o = book.save(d, true);
    if (!o.done())
        qWarning("save: %s %s", qPrintable(o.error), qPrintable(o.refusal.text));
    return o.done() ? o.id : 0;
}

} // namespace

// Each test seeds its own Fixture and works through an OfferBook opened on it. The _data slots
// feed the slot of the same name one row at a time, with a new database for each row.
class TestQuote : public QObject {
    Q_OBJECT
private slots:
    void numbering_data();
    void numbering();
    void numberUniquePerFinancialYearOfItsDate();
    void rateChain_data();
    void rateChain();
    void amountsRoundHalfUpToPaise_data();
    void amountsRoundHalfUpToPaise();
    void savedTotalIsTheSumOfRoundedLines();
    void checksInOrder_data();
    void checksInOrder();
    void modifyReplacesLinesAndAddsUnits();
    void failedSaveWritesNothing();
    void deleteRemovesDocumentAndLines();
    void kindAttnAndLastTerms();
    void print_data();
    void print();
    void printWordsAndTerms();
    void printRendersOnePagePerSheet();
};

// ---- numbering ---------------------------------------------------------------------------

void TestQuote::numbering_data()
{
    QTest::addColumn<QStringList>("rows");  // "number|yyyy-MM-dd" in key order
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty table: bare 1") << QStringList{} << "1";
    // The financial year starts on 1 April, so a row of 31 March 2026 belongs to 25-26. The table
    // is not empty, so the first number of the new year carries its year.
    QTest::newRow("none in this year: 1 with the year") << QStringList{"14 /25-26|2026-03-31"} << "1 /26-27";
    // The highest number in 26-27 is 7, and 7 + 1 gives 8.
    QTest::newRow("after 7") << QStringList{"6 /26-27|2026-04-01", "7 /26-27|2026-05-02"} << "8 /26-27";
    // One above the year's highest number, whatever the order of the keys: a
    // proposal is never a number in use.
    QTest::newRow("highest number counts, not the latest key")
        << QStringList{"9 /26-27|2026-04-10", "3 /26-27|2026-04-11"} << "10 /26-27";
    // "A5" has the latest key but adds nothing to the maximum, so 9 stays the highest and 10
    // follows.
    QTest::newRow("typed number without digits counts as 0")
        << QStringList{"9 /26-27|2026-04-10", "A5|2026-04-11"} << "10 /26-27";
    // 2 April 2027 falls in 27-28. Although that row is the latest by key and by date, only the 4
    // counts for 26-27.
    QTest::newRow("next year's row does not count")
        << QStringList{"4 /26-27|2026-05-01", "2 /27-28|2027-04-02"} << "5 /26-27";
}

void TestQuote::numbering()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, proposed);
    Fixture f;
    od::seed(f);
    int id = 0;
    const Proposal p = od::proposeAfter(f, quoteKind(), rows, &id);
    QVERIFY2(p.error.isEmpty(), qPrintable(p.error));
    QCOMPARE(p.number, proposed);
    // The key is proposed along with the number and is one above the last key, whatever year the
    // rows belong to.
    QCOMPARE(p.id, id + 1);
}

void TestQuote::numberUniquePerFinancialYearOfItsDate()
{
    Fixture f;
    od::seed(f);
    OfferBook book(quoteKind(), f.open());
    OfferDoc first = quote(od::Customers::Acme, QStringLiteral("5 /26-27"), QDate(2026, 5, 1), {line(1, "2", "10")});
    first.prefix = QStringLiteral("QT/");
    const int id = saveNew(book, first);
    QVERIFY(id > 0);
    // The prefix is shown and printed, never stored.
    QCOMPARE(f.scalar(QStringLiteral("SELECT QuoteNo FROM Quote WHERE QuoteId = ?"), {id}).toString(),
             QStringLiteral("5 /26-27"));

    // Same year (by the quotation's own date): refused inside the save, nothing written.
    OfferDoc again = quote(od::Customers::Bharat, QStringLiteral(" 5 /26-27 "), QDate(2026, 6, 1), {line(2, "1", "5")});
    // The number is typed with blanks around it and belongs to another customer, yet it counts as
    // taken. The comparison ignores outer blanks, and the numbers are shared by all customers.
    QVERIFY(book.isDuplicate(again.number, again.date, 0));
    // The save makes the check again itself, so a caller that skipped isDuplicate still cannot
    // store the number twice.
    Outcome o = book.save(again, true);
    QCOMPARE(o.status, Outcome::Status::Refused);
    QCOMPARE(o.refusal.text, QStringLiteral(" A Record with same Quotation No. already exist..."));
    QCOMPARE(o.refusal.field, Field::Party);
    QCOMPARE(f.count(QStringLiteral("Quote")), 1);
    QCOMPARE(f.count(QStringLiteral("QuoteSub")), 1);

    // Dated back into the previous financial year, the same number is free.
    again.date = QDate(2026, 3, 31);
    // The year comes from the date and not from the text of the number: 31 March 2026 lies in
    // 25-26 even though the number ends in /26-27.
    QVERIFY(!book.isDuplicate(again.number, again.date, 0));
    const int other = saveNew(book, again);
    QVERIFY(other > id);

    // Modify checks against the others, not itself.
    OfferDoc mine;
    QString error;
    QVERIFY(book.load(id, &mine, &error));
    // The loaded quotation is saved back with its own number and date. Without leaving itself out
    // of the check, no quotation could ever be modified.
    QVERIFY(book.save(mine, false).done());
    OfferDoc theirs;
    QVERIFY(book.load(other, &theirs, &error));
    // Moving the date by one day, from 31 March to 1 April, brings this quotation into the year of
    // the first one, where the same number is in use.
    theirs.date = QDate(2026, 4, 1);
    QCOMPARE(book.save(theirs, false).status, Outcome::Status::Refused);
}

// ---- defaults -----------------------------------------------------------------------------

void TestQuote::rateChain_data()
{
    // With a customer, the chain tries the customer's own latest quotation, the rate assigned to
    // the customer, the latest quotation to anyone, and then the item master. Without one, it
    // starts at the latest quotation to anyone. The rows switch sources off one after the other to
    // reach each step.
    QTest::addColumn<int>("customer");
    QTest::addColumn<bool>("ownQuote");      // Acme quoted item 3 before (moq 40, rate 33.5)
    QTest::addColumn<bool>("otherQuote");    // Bharat quoted item 3 later (moq 70, rate 31)
    QTest::addColumn<double>("assigned");    // Itemsub rate of item 3 for the customer
    QTest::addColumn<double>("masterRate");  // Item.Rate of item 3
    QTest::addColumn<QString>("moq");
    QTest::addColumn<QString>("rate");
    QTest::newRow("own latest quotation") << int(od::Customers::Acme) << true << true << 29.0 << 30.0 << "40" << "33.5";
    // An assigned rate ranks above other customers' quotations: 29 is taken although Bharat was
    // quoted 31. It has no order quantity of its own, so the MOQ is 0.
    QTest::newRow("assigned rate, MOQ 0") << int(od::Customers::Acme) << false << true << 29.0 << 30.0 << "0" << "29";
    // With no assigned rate, the quotation to Bharat supplies both values, the MOQ of 70 and the
    // rate of 31.
    QTest::newRow("any customer's latest") << int(od::Customers::Acme) << false << true << 0.0 << 30.0 << "70" << "31";
    QTest::newRow("master rate, MOQ 0") << int(od::Customers::Acme) << false << false << 0.0 << 30.0 << "0" << "30";
    QTest::newRow("master rate 0 with customer") << int(od::Customers::Acme) << false << false << 0.0 << 0.0 << "0" << "0";
    // Without a customer, Acme's own quotation has no priority. The later one to Bharat wins, and
    // the assigned rate of 29 plays no part.
    QTest::newRow("no customer: latest of any") << 0 << true << true << 29.0 << 30.0 << "70" << "31";
    // The 29 is assigned to Acme, so it does not count when no customer is chosen. The master rate
    // comes with an empty MOQ here, where a chosen customer gets "0".
    QTest::newRow("no customer: master, no MOQ") << 0 << false << false << 29.0 << 30.0 << "" << "30";
    // With no customer, a master rate of 0 gives empty cells rather than "0".
    QTest::newRow("no customer: never quoted, rate 0") << 0 << false << false << 0.0 << 0.0 << "" << "";
}

void TestQuote::rateChain()
{
    QFETCH(int, customer);
    QFETCH(bool, ownQuote);
    QFETCH(bool, otherQuote);
    QFETCH(double, assigned);
    QFETCH(double, masterRate);
    QFETCH(QString, moq);
    QFETCH(QString, rate);
    Fixture f;
    od::seed(f);
    f.exec(QStringLiteral("UPDATE Item SET Rate = ? WHERE ItemId = 3"), {masterRate});
    // An assigned rate of 0 in the table means that no Itemsub row is written for the customer at
    // all.
    if (assigned != 0)
        f.exec(QStringLiteral("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (3, ?, ?, 1)"),
               {od::Customers::Acme, assigned});
    // A vendor's rate for the same item must never be taken for a customer.
    f.exec(QStringLiteral("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (3, ?, 99, 3)"),
           {od::Customers::Acme});
    OfferBook book(quoteKind(), f.open());
    if (ownQuote)  // the item twice: the first line counts
        QVERIFY(saveNew(book, quote(od::Customers::Acme, "1", QDate(2026, 5, 2),
                                    {line(5, "1", "1"), line(3, "40", "33.5"), line(3, "41", "34")})));
    // Saved second and dated a day later, this quotation is the latest both by key and by date.
    if (otherQuote)
        QVERIFY(saveNew(book, quote(od::Customers::Bharat, "2", QDate(2026, 5, 3), {line(3, "70", "31")})));
    const Defaults d = book.defaultRate(3, customer);
    // Compared as texts and not as numbers, because an empty cell and "0" are different answers.
    QCOMPARE(d.moq, moq);
    QCOMPARE(d.rate, rate);
}

// ---- amounts ------------------------------------------------------------------------------

void TestQuote::amountsRoundHalfUpToPaise_data()
{
    QTest::addColumn<QString>("moq");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("amount");
    QTest::newRow("5 x 12.5") << "5" << "12.5" << "62.50";
    // 3 x 0.335 is 1.005, exactly half a paisa, which goes up to 1.01.
    QTest::newRow("half a paisa up") << "3" << "0.335" << "1.01";
    // 3 x 0.3349 is 1.0047, just under the half, so it stays at 1.00.
    QTest::newRow("just below half") << "3" << "0.3349" << "1.00";
    // A double holds 1.005 as slightly less and would round it to 1.00. The amount has to be
    // worked out in decimals.
    QTest::newRow("exact where a double is not") << "1.005" << "1" << "1.01";
    QTest::newRow("0.1 x 0.7") << "0.1" << "0.7" << "0.07";
    QTest::newRow("rate 0") << "12" << "0" << "0.00";
    // Empty cells count as 0 and are not an error: ok has to be true for this row as well.
    QTest::newRow("blank cells") << "" << "" << "0.00";
    QTest::newRow("large") << "99999" << "123456.78" << "12345554543.22";
}

void TestQuote::amountsRoundHalfUpToPaise()
{
    QFETCH(QString, moq);
    QFETCH(QString, rate);
    QFETCH(QString, amount);
    bool ok = false;
    // ok starts as false, so lineAmount must set it for the check below to pass.
    QCOMPARE(moneyText(lineAmount(moq, rate, &ok)), amount);
    QVERIFY(ok);
}

void TestQuote::savedTotalIsTheSumOfRoundedLines()
{
    Fixture f;
    od::seed(f);
    OfferBook book(quoteKind(), f.open());
    // Each line shows 1.01; the total is what the lines show, 2.02, not 2.01.
    const OfferDoc d = quote(od::Customers::Acme, "1", QDate(2026, 6, 1), {line(1, "3", "0.335"), line(2, "3", "0.335")});
    // The lines are rounded first and then added: 1.005 becomes 1.01 twice. Adding first would
    // give 2.010 and a total that differs from the printed lines.
    QCOMPARE(d.total, QStringLiteral("2.02"));
    const int id = saveNew(book, d);
    QCOMPARE(f.scalar(QStringLiteral("SELECT TotVal FROM Quote WHERE QuoteId = ?"), {id}).toDouble(), 2.02);
    QCOMPARE(f.scalar(QStringLiteral("SELECT NoOfItems FROM Quote WHERE QuoteId = ?"), {id}).toInt(), 2);
    bool ok = true;
    // The product is close to 10 to the power of 15, beyond what an amount may hold. ok starts as
    // true here, so lineAmount has to clear it.
    lineAmount(QStringLiteral("99999"), QStringLiteral("9999999999"), &ok);
    QVERIFY(!ok);  // out of range is refused, never wrapped
}

// ---- checks -------------------------------------------------------------------------------

void TestQuote::checksInOrder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("information");
    const QString unit = QStringLiteral("Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form \n"
                                        " eg., Kg for Kilograms, Nos for Numbers etc.\n for the SlNo.2");
    QTest::newRow("no customer") << "party" << "Please Select a Customer....." << int(Field::Party) << -1 << -1 << false;
    QTest::newRow("no number") << "number" << "Enter the Quotation Number..... " << int(Field::Number) << -1 << -1 << false;
    QTest::newRow("no lines") << "lines" << "Please Enter the item details by clicking the grid heading..."
                              << int(Field::Lines) << -1 << -1 << true;
    QTest::newRow("blank code") << "code" << "Enter a Valid  Part No.  for the SlNo.2" << int(Field::Cell) << 1
                                << int(ColCode) << false;
    // A code that is filled in but not in the item table gets its own text and is shown as
    // information, unlike a blank code.
    QTest::newRow("unknown code") << "unknown" << "Item does not exist ... Press F5 Key to Add New Items!!!"
                                  << int(Field::Cell) << 1 << int(ColCode) << true;
    QTest::newRow("blank name") << "name" << "Enter Item/Component Name for the SlNo. 2" << int(Field::Cell) << 1
                                << int(ColName) << false;
    QTest::newRow("blank unit") << "unit" << unit << int(Field::Cell) << 1 << int(ColUnit) << false;
    QTest::newRow("MOQ 0") << "moq" << "Enter the Valid Minimum Order Qty .....  " << int(Field::Cell) << 1
                           << int(ColMoq) << true;
    QTest::newRow("rate 0") << "rate" << "Enter the Valid Rate " << int(Field::Cell) << 1 << int(ColRate) << false;
    // A lone "." is not a number, so it gets the number refusal and is not treated as an MOQ of 0.
    QTest::newRow("MOQ that is no number") << "moqdot" << numberRefusal(QStringLiteral("In Row: 2 , MOQ"), QStringLiteral("."))
                                           << int(Field::Cell) << 1 << int(ColMoq) << false;
    QTest::newRow("rate too large") << "rate9" << numberRefusal(QStringLiteral("In Row: 2 , Rate"), QStringLiteral("99999999999999"))
                                    << int(Field::Cell) << 1 << int(ColRate) << false;
    // Name and rate are both blank. Only one refusal is returned, and the name is checked before
    // the rate.
    QTest::newRow("the first failing column of a line") << "name+rate" << "Enter Item/Component Name for the SlNo. 2"
                                                        << int(Field::Cell) << 1 << int(ColName) << false;
    // No refusal is an empty text with Field::None and no cell.
    QTest::newRow("all fine") << "" << "" << int(Field::None) << -1 << -1 << false;
}

void TestQuote::checksInOrder()
{
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(int, field);
    QFETCH(int, line);
    QFETCH(int, col);
    QFETCH(bool, information);
    Fixture f;
    od::seed(f);
    OfferBook book(quoteKind(), f.open());
    // Only the second line is spoiled below, so the checks must pass the first line and still
    // report the right index.
    OfferDoc d = quote(od::Customers::Acme, "1", QDate(2026, 6, 1), {od::line(1, "2", "10"), od::line(2, "3", "20")});
    OfferLine& l = d.lines[1];
    if (change == "party") d.partyId = 0;
    if (change == "number") d.number = QStringLiteral("   ");
    if (change == "lines") d.lines.clear();
    if (change == "code") l.code = QStringLiteral(" ");
    if (change == "unknown") l.code = QStringLiteral("NO-SUCH");
    // The prefix test here and the suffix test for "rate" below let "name+rate" clear both cells.
    // "rate9" does not end in "rate", so its long number is kept.
    if (change.startsWith("name")) l.name.clear();
    if (change == "unit") l.unit = QStringLiteral("  ");
    if (change == "moq") l.moq = QStringLiteral("0");
    if (change == "moqdot") l.moq = QStringLiteral(".");
    if (change == "rate9") l.rate = QStringLiteral("99999999999999");
    if (change.endsWith("rate")) l.rate.clear();
    const Refusal r = book.validate(d);
    QCOMPARE(r.text, text);
    QCOMPARE(int(r.field), field);
    QCOMPARE(r.line, line);
    QCOMPARE(r.col, col);
    QCOMPARE(r.information, information);
}

// ---- writes -------------------------------------------------------------------------------

void TestQuote::modifyReplacesLinesAndAddsUnits()
{
    Fixture f;
    od::seed(f);
    OfferBook book(quoteKind(), f.open());
    OfferDoc d = quote(od::Customers::Acme, "1", QDate(2026, 6, 1),
                       {line(1, "2", "10"), line(2, "5", "12.5", "Box"), line(3, "1.25", "8", "kg")});
    // Longer than what is stored: the 300 characters are cut to 250 and the save still succeeds.
    d.kindAttn = QString(300, QLatin1Char('x'));
    const int id = saveNew(book, d);
    QVERIFY(id > 0);
    // "Box" is new; "kg" is the known "Kg" (units ignore letter case).
    QCOMPARE(f.scalar(QStringLiteral("SELECT MeasureName FROM Measurement WHERE MeasureCode = 'Box'")).toString(),
             QStringLiteral("-"));
    QCOMPARE(f.count(QStringLiteral("Measurement")), 4);
    QCOMPARE(f.scalar(QStringLiteral("SELECT length(KindAttn) FROM Quote")).toInt(), 250);
    QCOMPARE(f.scalar(QStringLiteral("SELECT RefEnqNo FROM Quote")).toString(), QStringLiteral(" "));
    // Line ends are stored as CR LF, and the save puts one blank after the text.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Body FROM Quote")).toString(),
             QStringLiteral("Prices ex-works.\r\nDelivery: 4 weeks. "));

    OfferDoc shown;
    QString error;
    // Loading after the save shows that quantities and units come back as they were typed, "1.25"
    // and "Box", in line order.
    QVERIFY(book.load(id, &shown, &error));
    QCOMPARE(shown.lines.size(), 3);
    QCOMPARE(shown.lines[2].moq, QStringLiteral("1.25"));
    QCOMPARE(shown.lines[1].unit, QStringLiteral("Box"));
    QCOMPARE(shown.partyName, od::AcmeName);

    // Modify with two lines: the third is gone, the body gains one more blank.
    shown.lines = {line(4, "6", "7"), line(1, "2", "10")};
    // These lines replace the loaded ones directly, so they are numbered by hand. The numbers must
    // differ within one quotation.
    shown.lines[0].slNo = "1";
    shown.lines[1].slNo = "2";
    QVERIFY(book.save(shown, false).done());
    QCOMPARE(f.count(QStringLiteral("QuoteSub"), QStringLiteral("QuoteId = ?"), {id}), 2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT ItemId FROM QuoteSub WHERE QuoteId = ? AND SlNo = 1"), {id}).toInt(), 4);
    // 6 x 7 + 2 x 10 = 62. The total of the document was not touched after loading, so the save
    // must work it out from the new lines.
    QCOMPARE(f.scalar(QStringLiteral("SELECT TotVal FROM Quote")).toDouble(), 62.0);
    // The loaded text already ended in the blank of the first save, and this save added a second
    // one.
    QVERIFY(f.scalar(QStringLiteral("SELECT Body FROM Quote")).toString().endsWith(QStringLiteral("weeks.  ")));

    // With no units kept at all, none is added.
    f.exec(QStringLiteral("DELETE FROM Measurement"));
    shown.lines[0].unit = QStringLiteral("Set");
    QVERIFY(book.save(shown, false).done());
    QCOMPARE(f.count(QStringLiteral("Measurement")), 0);
}

void TestQuote::failedSaveWritesNothing()
{
    Fixture f;
    od::seed(f);
    OfferBook book(quoteKind(), f.open());
    // Two lines with the same number cannot both be written: the header goes too.
    OfferDoc d = quote(od::Customers::Acme, "1", QDate(2026, 6, 1),
                       {line(1, "2", "10", "Pcs"), line(2, "3", "20")});
    // Both lines now have the same number. The checks let this through, so the writing of the
    // second line is what fails, after other rows have been written.
    d.lines[1].slNo = d.lines[0].slNo;
    const Outcome o = book.save(d, true);
    QCOMPARE(o.status, Outcome::Status::Failed);
    QVERIFY(!o.error.isEmpty());
    QCOMPARE(f.count(QStringLiteral("Quote")), 0);
    QCOMPARE(f.count(QStringLiteral("QuoteSub")), 0);
    // The unit "Pcs" is new as well. Its absence shows that added units belong to the same
    // transaction as the header and the lines.
    QCOMPARE(f.count(QStringLiteral("Measurement"), QStringLiteral("MeasureCode = 'Pcs'")), 0);

    // An item deleted between the checks and the save refuses it whole.
    d.lines[1].slNo = QStringLiteral("2");
    f.exec(QStringLiteral("DELETE FROM Item WHERE ItemId = 2"));
    // The item of the second line is gone, so the refusal points to index 1. This is a refusal
    // with a cell to go to, where the duplicate line number above was a failure.
    const Outcome gone = book.save(d, true);
    QCOMPARE(gone.status, Outcome::Status::Refused);
    QCOMPARE(gone.refusal.line, 1);
    QCOMPARE(f.count(QStringLiteral("Quote")), 0);

    // A modify of a quotation another workstation deleted is a failure, not "Modified".
    d.lines.removeLast();
    const int id = saveNew(book, d);
    // Only the header is deleted and its one line stays behind, so the test can see whether the
    // failed modify touches the lines.
    f.exec(QStringLiteral("DELETE FROM Quote WHERE QuoteId = ?"), {id});
    d.id = id;
    QCOMPARE(book.save(d, false).status, Outcome::Status::Failed);
    // The old line is still there and still single, so a replacement begun by the modify was
    // undone with it.
    QCOMPARE(f.count(QStringLiteral("QuoteSub"), QStringLiteral("QuoteId = ?"), {id}), 1);
}

void TestQuote::deleteRemovesDocumentAndLines()
{
    Fixture f;
    od::seed(f);
    QSqlDatabase db = f.open();
    OfferBook book(quoteKind(), db);
    const int a = saveNew(book, quote(od::Customers::Acme, "1", QDate(2026, 6, 1), {line(1, "2", "10"), line(2, "1", "1")}));
    const int b = saveNew(book, quote(od::Customers::Acme, "2 /26-27", QDate(2026, 6, 2), {line(3, "2", "10")}));
    QVERIFY(book.remove(a).done());
    QCOMPARE(f.count(QStringLiteral("Quote")), 1);
    QCOMPARE(f.count(QStringLiteral("QuoteSub"), QStringLiteral("QuoteId = ?"), {a}), 0);
    // Removing the same key again finds no quotation and must report a failure rather than a
    // second success.
    QCOMPARE(book.remove(a).status, Outcome::Status::Failed);
    QVERIFY(book.remove(b).done());
    // The deleted keys are never given again; the number restarts as a bare 1.
    const Proposal p = book.propose(QDate(2026, 6, 15));
    QCOMPARE(p.number, QStringLiteral("1"));
    QCOMPARE(p.id, b + 1);
}

void TestQuote::kindAttnAndLastTerms()
{
    Fixture f;
    od::seed(f);
    OfferBook book(quoteKind(), f.open());
    // Without earlier quotations the contact is offered; no terms yet.
    QCOMPARE(book.kindAttnList(od::Customers::Acme), QStringList{QStringLiteral("Mr. Rao")});
    QString body;
    // The return value tells whether earlier terms exist, so a new customer can be told apart from
    // one whose terms are empty.
    QVERIFY(!book.lastBody(od::Customers::Acme, &body));
    QVERIFY(book.kindAttnList(od::Customers::Bharat).isEmpty());

    // The four names test the list: "mr. Rao " and "Mr. Rao" differ only in case and an outer
    // blank and count as one, and the blank name is left out. Two names remain.
    for (const QString& who : {QStringLiteral("Ms. Shah"), QStringLiteral("mr. Rao "), QStringLiteral(" "),
                               QStringLiteral("Mr. Rao")}) {
        // All four have the same date, so each needs its own number to pass the duplicate check:
        // the row count plus one gives 1 to 4.
        OfferDoc d = quote(od::Customers::Acme, QStringLiteral("%1").arg(f.count("Quote") + 1), QDate(2026, 6, 1),
                           {line(1, "1", "1")});
        d.kindAttn = who;
        d.body = QStringLiteral("Terms of ") + who.trimmed();
        QVERIFY(saveNew(book, d));
    }
    // Distinct names ignoring letter case, in alphabetical order.
    const QStringList names = book.kindAttnList(od::Customers::Acme);
    QCOMPARE(names.size(), 2);
    // Which of the two spellings is kept is left open, so the comparison ignores letter case.
    QCOMPARE(names[0].compare(QStringLiteral("Mr. Rao"), Qt::CaseInsensitive), 0);
    QCOMPARE(names[1], QStringLiteral("Ms. Shah"));
    QVERIFY(book.lastBody(od::Customers::Acme, &body));
    // The dates are equal, so the quotation saved last supplies the terms. They come back with the
    // blank that the save added.
    QCOMPARE(body, QStringLiteral("Terms of Mr. Rao "));
}

// ---- print --------------------------------------------------------------------------------

namespace {

OfferDoc printDoc(int lines)
{
    QList<OfferLine> l;
    for (int i = 1; i <= lines; ++i)
        l << line(i, QString::number(i), QStringLiteral("%1.5").arg(i));
    OfferDoc d = test::withHeading(quote(od::Customers::Acme, QStringLiteral("16 /26-27"), QDate(2026, 6, 12), l),
                                   {od::AcmeName, " QT/ ", " Mr. Rao ", "ENQ-77", QDate(2026, 6, 2)});
    // This flag chooses the word in E15: LABOUR when false, MANUFACTURING when true.
    d.mfg = false;
    return d;
}

print::Workbook printed(Fixture& f, const OfferDoc& d) { return od::printed(f, quoteKind(), d); }

} // namespace

void TestQuote::print_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("perSheet");
    // The last sheet has room for nine lines because the total and terms take the space below.
    // Earlier sheets hold up to fourteen.
    QTest::newRow("9 lines: one sheet") << 9 << QList<int>{9};
    // Ten lines are one too many for a last sheet but fit on an earlier one, so the total and
    // terms move to a sheet without items.
    QTest::newRow("10 lines: all on sheet 1, an item-less last") << 10 << QList<int>{10, 0};
    QTest::newRow("14 lines: two sheets") << 14 << QList<int>{14, 0};
    QTest::newRow("23 lines: 14 and 9") << 23 << QList<int>{14, 9};
    // After 14 lines, 10 are left. They do not fit beside the total, so the second sheet takes
    // them and a third carries the rest of the form.
    QTest::newRow("24 lines: three sheets") << 24 << QList<int>{14, 10, 0};
}

void TestQuote::print()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, perSheet);
    Fixture f;
    od::seed(f);
    // The rows-per-page setting of the topic has no say in the layout.
    f.exec(QStringLiteral("UPDATE PrintInfo SET CurrRows = 40 WHERE PrintTopic = 'qUOTE'"));
    const OfferDoc d = printDoc(lines);
    const print::Workbook wb = printed(f, d);
    const int sheets = int(perSheet.size());
    // The page count can be asked for without printing, and it must agree with the sheets really
    // made.
    QCOMPARE(sheetsFor(lines), sheets);
    QCOMPARE(wb.sheetCount(), sheets);

    // Counts the lines across all sheets, so the serial numbers have to run on from one sheet to
    // the next and end at the number of lines.
    int n = 0;
    for (int j = 0; j < sheets; ++j) {
        const print::Sheet& s = *wb.sheet(j);
        const bool last = j == sheets - 1;
        // Every page carries the heading and the customer.
        QCOMPARE(s.text("A3"), QStringLiteral("KAVERI PRECISION WORKS"));
        QCOMPARE(s.text("A4"), QStringLiteral("12, Industrial Estate"));
        QCOMPARE(s.text("A6"), QStringLiteral("Ph: 080-2839 1234"));
        QCOMPARE(s.text("B11"), od::AcmeName);
        QCOMPARE(s.text("B12"), QStringLiteral("Plot 7, Phase II"));
        QCOMPARE(s.text("B14"), QStringLiteral("Bengaluru 560100"));
        QCOMPARE(s.text("B15"), QString());
        QCOMPARE(s.text("D13"), QStringLiteral("V.C. V-4711"));
        // The prefix is trimmed and put straight before the number, which keeps its own inner
        // blank.
        QCOMPARE(s.text("E11"), QStringLiteral("QT/16 /26-27"));
        QCOMPARE(s.value("E12").toDateTime().date(), QDate(2026, 6, 12));
        QCOMPARE(s.text("E15"), QStringLiteral("LABOUR"));
        QCOMPARE(s.text("A16"), QStringLiteral(" KIND ATTN: Mr. Rao"));
        QCOMPARE(s.text("C19"), QStringLiteral("ENQ-77"));
        QCOMPARE(s.value("F19").toDateTime().date(), QDate(2026, 6, 2));
        QCOMPARE(s.text("C56"), QStringLiteral("For KAVERI PRECISION WORKS"));
        QCOMPARE(s.text("A58"), QStringLiteral("Our TIN : 29AAB1234C"));
        QCOMPARE(s.text("A59"), QStringLiteral("Our KST : KST-778"));
        QCOMPARE(s.text("A60"), QStringLiteral("Our CST : CST-991"));
        // A single sheet has no page mark; with more, each sheet shows its place and the total.
        QCOMPARE(s.text("A62"), sheets == 1 ? QString() : QStringLiteral("Page %1 of %2").arg(j + 1).arg(sheets));

        // The lines of this sheet, and no line in a hidden row.
        for (int k = 0; k < perSheet[j]; ++k) {
            ++n;
            // Items start in row 23 on every sheet. Fourteen lines fill rows 23 to 36, and nine
            // end at row 31.
            const int row = 23 + k;
            QVERIFY2(!s.isRowHidden(row), qPrintable(QStringLiteral("sheet %1 row %2").arg(j + 1).arg(row)));
            QCOMPARE(s.value(row, 1).toDouble(), double(n));
            QCOMPARE(s.text(row, 2), od::code(n) + QStringLiteral("  ") + od::name(n));
            QCOMPARE(s.text(row, 4), QStringLiteral("Nos"));
            QCOMPARE(s.value(row, 5).toDouble(), double(n));
            QCOMPARE(s.value(row, 6).toDouble(), n + 0.5);
            // Amount is MOQ times rate, for example 3 x 3.5 = 10.5 in the third line.
            QCOMPARE(s.value(row, 7).toDouble(), n * (n + 0.5));
        }
        // The row after the last line has no item, so nothing spills over from the next sheet.
        QCOMPARE(s.text(23 + perSheet[j], 2), QString());
        // The sheets share one form and differ in which rows are hidden. Rows 32 and 36, the tenth
        // and fourteenth item rows, disappear on the last sheet, which never holds more than nine
        // lines. Rows 43 and 53, in the total and terms block, disappear on the others.
        QCOMPARE(s.isRowHidden(32), last);
        QCOMPARE(s.isRowHidden(36), last);
        QCOMPARE(s.isRowHidden(43), !last);
        QCOMPARE(s.isRowHidden(53), !last);
        QCOMPARE(s.isRowHidden(54), false);
        // An item-less last sheet shows the header, total and terms only.
        QCOMPARE(s.isRowHidden(17), last && perSheet[j] == 0);
        QCOMPARE(s.isRowHidden(42), last && perSheet[j] == 0);
        // Hiding is not enough: on earlier sheets the cells of the terms and the total row must be
        // empty too.
        QCOMPARE(s.text("A44").isEmpty(), !last);
        QCOMPARE(s.text("A43").isEmpty(), !last);
    }
    QCOMPARE(n, lines);
    const print::Sheet& last = *wb.sheet(sheets - 1);
    // The total covers the lines of all sheets, not only those on the last one, which may have
    // none.
    QCOMPARE(last.value("G43").toDouble(), totalOf(d.lines).toDouble());
    QCOMPARE(last.text("A44"), QStringLiteral("Prices ex-works."));
    QCOMPARE(last.text("A45"), QStringLiteral("Delivery: 4 weeks."));
}

void TestQuote::printWordsAndTerms()
{
    // Rupees and paise are put into words separately and joined by "AND PAISE".
    QCOMPARE(amountInWords(QStringLiteral("1234.50")),
             QStringLiteral("RUPEES .") + clsProd::MoneyToWords(1234).toUpper() + QStringLiteral(" AND PAISE ")
                 + clsProd::MoneyToWords(50).toUpper() + QStringLiteral(" ONLY"));
    // With no paise, that part is dropped instead of being printed as zero.
    QCOMPARE(amountInWords(QStringLiteral("1250.00")),
             QStringLiteral("RUPEES .") + clsProd::MoneyToWords(1250).toUpper() + QStringLiteral(" ONLY"));
    // Under one rupee, nothing stands between "RUPEES ." and the paise part; there is no word for
    // zero.
    QCOMPARE(amountInWords(QStringLiteral("0.07")),
             QStringLiteral("RUPEES . AND PAISE ") + clsProd::MoneyToWords(7).toUpper() + QStringLiteral(" ONLY"));

    Fixture f;
    od::seed(f);
    // A missing vendor code leaves D13 empty, without the "V.C." label. The end of this test shows
    // that a stored blank is treated differently.
    f.exec(QStringLiteral("UPDATE Customer SET vendcode = NULL WHERE CustId = 1"));
    OfferDoc d = printDoc(3);
    d.kindAttn = QStringLiteral("  ");
    // Without a reference number, its date is not printed either: F19 is empty although the
    // document still has the date.
    d.refNo.clear();
    d.mfg = true;
    // Thirteen lines: lines of one character or none leave their row empty, and
    // eleven rows at most are used.
    QStringList t{"  Terms:", "1. Prices firm", "x", "2. Taxes extra", "3. Validity 30 days", "", "4. Freight paid",
                  "5", "6", "7", "8", "9", "10"};
    // Term i goes to row 44 + i, counting from 0, so "4. Freight paid" at index 6 lands in A50.
    // Short lines keep their place, and the lines after them do not move up. The eleven rows end
    // at 54, which leaves out "9" and "10".
    d.body = t.join(QLatin1Char('\n'));
    print::Workbook wb = printed(f, d);
    const print::Sheet& s = *wb.sheet(0);
    QCOMPARE(s.text("D13"), QString());
    QCOMPARE(s.text("A16"), QString());
    QCOMPARE(s.text("E15"), QStringLiteral("MANUFACTURING"));
    QCOMPARE(s.text("F19"), QString());
    QCOMPARE(s.text("A44"), QStringLiteral("Terms:"));
    QCOMPARE(s.text("A45"), QStringLiteral("1. Prices firm"));
    QCOMPARE(s.text("A46"), QString());  // "x" is one character
    QCOMPARE(s.text("A47"), QStringLiteral("2. Taxes extra"));
    QCOMPARE(s.text("A48"), QStringLiteral("3. Validity 30 days"));
    // An empty line after a full one only leaves its row blank; the terms go on in the next row.
    QCOMPARE(s.text("A49"), QString());
    QCOMPARE(s.text("A50"), QStringLiteral("4. Freight paid"));
    QCOMPARE(s.text("A51"), QString());
    for (int r = 52; r <= 54; ++r)
        QCOMPARE(s.text(r, 1), QString());  // "6", "7" and "8" are too short
    QCOMPARE(s.text("A55"), QString());

    d.body = QStringLiteral("Line one\nA\n\nLine four");  // a short line before an empty one ends the terms
    // The new workbook replaces the old one, to which s refers, so the sheet is fetched again for
    // the checks below.
    wb = printed(f, d);
    QCOMPARE(wb.sheet(0)->text("A44"), QStringLiteral("Line one"));
    // Row 47 is where "Line four" would stand. It is empty because "A" followed by an empty line
    // ended the terms.
    QCOMPARE(wb.sheet(0)->text("A47"), QString());

    // A blank vendor code is printed as it is stored.
    f.exec(QStringLiteral("UPDATE Customer SET vendcode = ' ' WHERE CustId = 1"));
    QCOMPARE(printed(f, d).sheet(0)->text("D13"), QStringLiteral("V.C.  "));
}

void TestQuote::printRendersOnePagePerSheet()
{
    Fixture f;
    od::seed(f);
    // The two sizes cover a single sheet and a run of three that ends in a sheet without items.
    for (int lines : {9, 24}) {
        const print::Workbook wb = printed(f, printDoc(lines));
        print::PageRenderer pages(wb);
        // Each sheet must fit on one page; a sheet that ran over would make the page count higher
        // than the sheet count.
        QCOMPARE(pages.pageCount(), wb.sheetCount());
        const QString pdf = od::printsFolder() + QStringLiteral("/quote_%1.pdf").arg(lines);
        QString error;
        QVERIFY2(pages.savePdf(pdf, &error), qPrintable(error));
        // The size check catches a file that was created but has next to nothing in it.
        QVERIFY(QFile(pdf).size() > 1000);
        // The page as the user sees it, for a look.
        QCOMPARE(od::picturesOf(pdf, QStringLiteral("quote_%1").arg(lines)), 0);
    }
}

// Creates the application object before any slot runs and then calls the private slots of the
// class. The .moc include after it is needed because the class is declared in a .cpp file.
QTEST_MAIN(TestQuote)
#include "tst_quote.moc"
