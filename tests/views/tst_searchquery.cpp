// The search report's query over a small world: invoiced challans of three
// customers (one named with an apostrophe), an invoice over two challans, an
// uninvoiced challan, a challan of last year, and attendance across a year end.
// Each case reads the cells the runner hands over.
#include "testsupport.h"
#include "views/searchcatalogue.h"
#include "views/searchquery.h"
#include "views/searchresults.h"

#include <QSqlQuery>
#include <QTest>

using namespace velto;
using namespace velto::views;

// Runs searches end to end against a database: a topic's fields are read from the catalogue
// tables, a request is made from them, buildSearchQuery turns it into a query and runSearch hands
// the records back row by row. The helpers fieldsOf, cond and search do this for most tests, which
// then compare only cells. A test that needs the party list or its own stop callback fills the
// SearchRequest itself. The shared state is m_f, which init fills anew before each test and each
// data row, so a test may change the data or the catalogue without touching the next one.
class TstSearchQuery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void conditions_data();
    void conditions();
    void andAgainstOrUnderTheDateRange();
    void invoiceTopicKeepsTheLargestChallan();
    void invoiceNumberRepeatedInTheNextYear_data();
    void invoiceNumberRepeatedInTheNextYear();
    void lineTableJoinedToItsHeader();
    void yearMonthRangeAcrossDecember();
    void validation_data();
    void validation();
    void pickListsAndUnknownColumns();
    void readsAtMost1499();
    void stopBetweenRecords();
    void cellTexts();
    void consigneeLookedUpWithinItsParty();

private:
    // Two kinds of failure stay apart: error is set when the query could not be built, and then
    // run and rows keep their defaults; a failure while reading is in run.error. A test that
    // expects rows should look at both.
    struct Result {
        SearchRun run;
        QList<QStringList> rows;
        QString error;
    };
    // The default range is the year from 1 April 2026 to 31 March 2027. It leaves out challan 5 of
    // December 2025, so a case that passes no dates also checks that the range is applied.
    Result search(const QString& topic, const QStringList& display, const QList<Condition>& conds, bool anyOne = false,
                  const QDate& from = QDate(2026, 4, 1), const QDate& to = QDate(2027, 3, 31));
    Condition cond(const QString& topic, const QString& heading, int option, const QString& a, const QString& b = {});
    QList<TopicField> fieldsOf(const QString& topic);

    // Created in init and dropped in cleanup, so the helpers may use it only while a test is
    // running.
    std::unique_ptr<test::Fixture> m_f;
};

namespace {

// value(0) gives an empty text for a row without cells, where an index would assert, so a wrong
// result shows up as a failed comparison.
QStringList firstColumn(const QList<QStringList>& rows)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(0);
    return out;
}

} // namespace

void TstSearchQuery::init()
{
    m_f = std::make_unique<test::Fixture>();
    test::Fixture& f = *m_f;
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme'), (2, 'O''Brien Tools'), (3, 'Zed_Co')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName) VALUES (1, 'BOLT', 'Bolt'), (2, 'NUT', 'Nut')");
    const char* insert = "INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT, InvNo, InvDateT, TotVal, NoOfItems, InvSign, "
                         "Transport) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The time 09:30 matters: a search for the day 10/05/2026 has to find this row although the
    // stored text is not midnight.
    f.exec(insert, {1, 1, "1", "2026-05-10 09:30:00", "INV-1", "2026-05-12 00:00:00", 1180.4, 2, 1, "Road % Lorry"});
    // Challans 2 and 3 carry the same invoice number, date and amount and differ in number of
    // items and transport. They are the one invoice over two challans that the invoice topic must
    // show once.
    f.exec(insert, {2, 2, "2", "2026-06-01 00:00:00", "INV-2", "2026-06-02 00:00:00", 500.0, 1, 0, "O'Brien's van"});
    f.exec(insert, {3, 2, "3", "2026-06-15 14:00:00", "INV-2", "2026-06-02 00:00:00", 500.0, 3, 0, "Hand cart"});
    // The empty QVariants bind NULL, so this challan has no invoice number or date. It can appear
    // in the challan topic only.
    f.exec(insert, {4, 3, "4", "2026-07-01 00:00:00", QVariant(), QVariant(), 0.0, 1, 0, "-- DROP"});
    f.exec(insert, {5, 1, "5", "2025-12-20 00:00:00", "INV-5", "2025-12-21 00:00:00", 1000.0, 2, 1, "Road"});
    // The quantities all differ, so a Qty cell tells which line it came from. Item 2 is on
    // challans 1 and 3 only, and challan 5 has no line.
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 10), (1, 2, 2, 5), (2, 1, 1, 7), "
           "(3, 1, 2, 3), (4, 1, 1, 2)");
    // Year and month are separate columns here, without a date column. The six rows run from
    // October 2008 to March 2009, one month more at each end than the range searched later.
    f.exec("INSERT INTO Attendance (Year, StaffId, MonthId, LDetail) VALUES (2008, 1, 10, 'P'), (2008, 1, 11, 'P'), "
           "(2008, 1, 12, 'P'), (2009, 1, 1, 'P'), (2009, 1, 2, 'P'), (2009, 1, 3, 'P')");
}

void TstSearchQuery::cleanup() { m_f.reset(); }

// Reads the fields from the database on every call, so a change made to ViewFieldsSrch in a test
// is seen by the next cond or search. A failed load only warns and returns what was read.
QList<TopicField> TstSearchQuery::fieldsOf(const QString& topic)
{
    QList<TopicField> fields;
    QString error;
    if (!loadTopicFields(m_f->open(), topic, &fields, &error))
        qWarning("%s", qPrintable(error));
    return fields;
}

// The heading must match the catalogue's exactly, as the comparison is case-sensitive. An unknown
// heading gives a warning and a condition with a default field, not a test failure, so look at the
// warnings first when a case fails oddly.
Condition TstSearchQuery::cond(const QString& topic, const QString& heading, int option, const QString& a, const QString& b)
{
    Condition c;
    for (const TopicField& f : fieldsOf(topic))
        if (f.heading == heading)
            c.field = f;
    if (c.field.heading.isEmpty())
        qWarning("no field %s", qPrintable(heading));
    c.option = option;
    c.first = a;
    c.second = b;
    return c;
}

// The main table comes from searchCatalogue, the fields from the database, and both must know the
// topic by the same name. A build error returns before anything is run.
TstSearchQuery::Result TstSearchQuery::search(const QString& topic, const QStringList& display,
                                              const QList<Condition>& conds, bool anyOne, const QDate& from,
                                              const QDate& to)
{
    Result out;
    SearchRequest r;
    r.topic = topic;
    r.topicFields = fieldsOf(topic);
    for (const CatalogueRow& c : searchCatalogue())
        if (c.topic == topic)
            r.mainTable = c.mainTable;
    // The outer loop goes over the headings asked for, so the columns come in the caller's order
    // and not in the catalogue's. A heading the topic lacks is left out silently and the later
    // columns move one to the left.
    for (const QString& h : display)
        for (const TopicField& f : r.topicFields)
            if (f.heading == h)
                r.display << f;
    r.conditions = conds;
    r.anyOne = anyOne;
    r.from = from;
    r.to = to;
    const BuiltQuery q = buildSearchQuery(m_f->open(), r);
    if (!q.ok()) {
        out.error = q.error;
        return out;
    }
    // The last callback is asked whether to go on; returning true lets the run read to its end or
    // its limit.
    out.run = runSearch(m_f->open(), q, [&](const QStringList& cells, const QStringList&) { out.rows << cells; }, [] { return true; });
    return out;
}

// The meaning of an option depends on the field's type: OptTwo is "smaller" for a number, "before"
// for a date and "contains" for a text or name. The expected numbers hold under the default range,
// so challan 5 is missing even where its values match, as with its 2 items in the first row.
void TstSearchQuery::conditions_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("dcNos");

    QTest::newRow("number equals") << "No. of Items" << int(OptOne) << "2" << "" << QStringList{"1"};
    // The bound itself is excluded: challan 3 has exactly 3 items and is not listed.
    QTest::newRow("number smaller") << "No. of Items" << int(OptTwo) << "3" << "" << QStringList{"1", "2", "4"};
    QTest::newRow("number greater") << "No. of Items" << int(OptThree) << "1" << "" << QStringList{"1", "3"};
    // Both ends count and the spaces around the 2 are ignored: challan 1 has 2 items, challan 3
    // has 3.
    QTest::newRow("number between") << "No. of Items" << int(OptFour) << " 2 " << "3" << QStringList{"1", "3"};
    // The comma is a grouping mark, so the bound is 1000 and all four challans are below it. Read
    // as 1, it would find none, since the smallest count is 1.
    QTest::newRow("number with grouping") << "No. of Items" << int(OptTwo) << "1,000" << "" << QStringList{"1", "2", "3", "4"};
    QTest::newRow("text equals with quote") << "Transport" << int(OptOne) << " O'Brien's van " << "" << QStringList{"2"};
    QTest::newRow("text equals any case") << "Transport" << int(OptOne) << "HAND CART" << "" << QStringList{"3"};
    QTest::newRow("text contains quote") << "Transport" << int(OptTwo) << "'" << "" << QStringList{"2"};
    // The stored text is "Road % Lorry" with a space after the percent sign. Compared literally,
    // "Road %Lorry" would not occur in it; as a wildcard the sign stands for the "% " between the
    // two words.
    QTest::newRow("text contains percent as wildcard") << "Transport" << int(OptTwo) << "Road %Lorry" << ""
                                                       << QStringList{"1"};
    QTest::newRow("text contains dashes") << "Transport" << int(OptTwo) << "--" << "" << QStringList{"4"};
    // Quotes, semicolons and dashes in a typed value must stay part of the text compared. No
    // Transport equals this one, so the list is empty, and the row count checked in conditions()
    // shows the table is still there.
    QTest::newRow("text equals injection") << "Transport" << int(OptOne) << "'; DROP TABLE DcInv; --" << ""
                                           << QStringList{};
    QTest::newRow("text contains injection") << "Transport" << int(OptTwo) << "' OR '1'='1" << "" << QStringList{};
    QTest::newRow("date equals a day with a time") << "DC Date" << int(OptOne) << "10/05/2026" << "" << QStringList{"1"};
    // Typed dates are day first, so this is 1 June. Challan 2 is dated that very day and is left
    // out both here and in the "after" row below.
    QTest::newRow("date before") << "DC Date" << int(OptTwo) << "01/06/2026" << "" << QStringList{"1"};
    QTest::newRow("date after") << "DC Date" << int(OptThree) << "01/06/2026" << "" << QStringList{"3", "4"};
    // The upper day counts to its end: challan 3 is of 15 June at 14:00 and would be lost if the
    // bound were midnight. Day and month may be typed with one digit.
    QTest::newRow("date between both days") << "DC Date" << int(OptFour) << "1/6/2026" << "15/06/2026"
                                            << QStringList{"2", "3"};
    // DcInv holds only the customer's id, so the typed name has to be matched through the Customer
    // table. Case is ignored and the apostrophe is part of the name.
    QTest::newRow("name equals with quote") << "Customer" << int(OptOne) << "o'brien tools" << "" << QStringList{"2", "3"};
    QTest::newRow("name contains") << "Customer" << int(OptTwo) << "BRIEN" << "" << QStringList{"2", "3"};
    QTest::newRow("name contains underscore as wildcard") << "Customer" << int(OptTwo) << "d_C" << "" << QStringList{"4"};
    QTest::newRow("name injection") << "Customer" << int(OptOne) << "x') OR 1=1 --" << "" << QStringList{};
}

void TstSearchQuery::conditions()
{
    QFETCH(QString, heading);
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, dcNos);
    const QString topic = "DC-Manufacturing";
    const Result r = search(topic, {"DC No."}, {cond(topic, heading, option, first, second)});
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    // Finding nothing is a good result for some rows and has a status of its own, so only Failed
    // is refused here.
    QVERIFY2(r.run.status != SearchRun::Failed, qPrintable(r.run.error));
    QCOMPARE(firstColumn(r.rows), dcNos);
    QCOMPARE(m_f->count("DcInv"), 5);
}

// The date range must bind the whole group of conditions. AND binds tighter than OR in SQL, so
// without brackets around the group "customer is Acme" alone would let in INV-5 of December 2025.
// With any one condition enough, INV-2 comes in by its amount of 500; with both needed, only INV-1
// is left.
void TstSearchQuery::andAgainstOrUnderTheDateRange()
{
    const QString topic = "Invoice-Manufacturing";
    // Acme's invoice of last December matches the first condition only and lies outside the range.
    const QList<Condition> conds = {cond(topic, "Customer", OptOne, "Acme"), cond(topic, "Invoice Amount", OptThree, "400")};
    QCOMPARE(firstColumn(search(topic, {"Invoice No."}, conds, true).rows), (QStringList{"INV-1", "INV-2"}));
    QCOMPARE(firstColumn(search(topic, {"Invoice No."}, conds, false).rows), QStringList{"INV-1"});
    // A yes/no condition reads True as 1.
    QCOMPARE(firstColumn(search(topic, {"Invoice No."}, {cond(topic, "Signed ?", OptOne, " true ")}).rows),
             QStringList{"INV-1"});
    // Any number typed: every row whose column holds a value.
    Condition any = cond(topic, "Invoice Amount", OptTwo, "5");
    // Overriding the type makes the typed 5 irrelevant. As a plain number search "smaller than 5"
    // would find nothing, since the amounts are 1180.4 and 500.
    any.field.searchType = TypeAnyNumber;
    QCOMPARE(firstColumn(search(topic, {"Invoice No."}, {any}).rows), (QStringList{"INV-1", "INV-2"}));
}

// INV-2 is on challans 2 and 3; one row is kept, that of challan 3, so its amount of 500 is not
// shown twice. The cells also show how amounts become text: 500.0 reads "500" and 1180.4 keeps its
// decimal.
void TstSearchQuery::invoiceTopicKeepsTheLargestChallan()
{
    const QString topic = "Invoice-Manufacturing";
    const Result r = search(topic, {"DC No.", "Invoice No.", "Invoice Amount"},
                            {cond(topic, "Invoice Amount", OptThree, "0")});
    QCOMPARE(r.rows, (QList<QStringList>{{"1", "INV-1", "1180.4"}, {"3", "INV-2", "500"}}));
}

// Numbers may be typed and repeat across years: INV-5 of 31 March and another INV-5
// of the same party of 1 April are two invoices, each in its own year's report,
// whichever of the two rows was written first.
void TstSearchQuery::invoiceNumberRepeatedInTheNextYear_data()
{
    // The three topics keep their invoices in different tables with different key and party
    // columns, so each row names them for the insert.
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("party");
    QTest::addColumn<int>("marchKey");
    QTest::addColumn<int>("aprilKey");
    QTest::newRow("manufacturing") << "Invoice-Manufacturing" << "DcInv" << "DcInvId" << "CustId" << 11 << 12;
    // Swapping the keys tests the other direction. If the largest key per invoice number were
    // picked before the dates are applied, keys 11 and 12 would lose the March invoice from its
    // report, and 12 and 11 the April one.
    QTest::newRow("manufacturing, April written first") << "Invoice-Manufacturing" << "DcInv" << "DcInvId" << "CustId" << 12
                                                        << 11;
    QTest::newRow("labour") << "Invoice-Labour" << "DcOutgoingInv" << "DcId" << "CustId" << 11 << 12;
    QTest::newRow("sub-contract") << "Invoice-SubContract" << "DcSubConIncoming" << "DcId" << "SuppId" << 11 << 12;
}

void TstSearchQuery::invoiceNumberRepeatedInTheNextYear()
{
    QFETCH(QString, topic);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, party);
    QFETCH(int, marchKey);
    QFETCH(int, aprilKey);
    // Table and column names cannot be bound as parameters, so they are put in by arg; the values
    // are bound. The fixed 1 is the party, the same in both rows, so that only the date tells the
    // two invoices apart.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, DcNo, InvNo, InvDateT, TotVal) VALUES (?, 1, ?, 'INV-5', ?, ?)")
                               .arg(table, key, party);
    // 31 March 2027 is the last day of the default range, and 1 April is the first day of the
    // range searched second.
    m_f->exec(insert, {marchKey, "M", "2027-03-31 00:00:00", 100.0});
    m_f->exec(insert, {aprilKey, "A", "2027-04-01 00:00:00", 200.0});
    const QStringList shown{"DC No.", "Invoice No.", "Invoice Amount"};
    const QList<Condition> inv5{cond(topic, "Invoice No.", OptOne, "INV-5")};
    Result r = search(topic, shown, inv5);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.rows, (QList<QStringList>{{"M", "INV-5", "100"}}));
    r = search(topic, shown, inv5, false, QDate(2027, 4, 1), QDate(2028, 3, 31));
    QCOMPARE(r.rows, (QList<QStringList>{{"A", "INV-5", "200"}}));
}

void TstSearchQuery::lineTableJoinedToItsHeader()
{
    const QString topic = "DC-Manufacturing";
    // Display order is the ticked order; both tables' columns come through the join.
    Result r = search(topic, {"Qty", "DC No."}, {cond(topic, "Item Code/Part No.", OptOne, "NUT")});
    // Item NUT is on the second line of challan 1 with quantity 5 and on the only line of challan
    // 3 with quantity 3. Only the matching line of challan 1 is returned, not its BOLT line of 10.
    QCOMPARE(r.rows, (QList<QStringList>{{"5", "1"}, {"3", "3"}}));
    // A header field searched while only line fields are shown joins the header too.
    r = search(topic, {"Qty"}, {cond(topic, "Customer", OptOne, "Zed_Co")});
    // Zed_Co has challan 4 alone, whose single line has quantity 2.
    QCOMPARE(r.rows, (QList<QStringList>{{"2"}}));
}

// Year and month must be compared together. Testing the month by itself for 11 to 2 would match
// nothing, as no month is both at least 11 and at most 2. The condition "Year greater than 0"
// holds for every row, so the range alone decides.
void TstSearchQuery::yearMonthRangeAcrossDecember()
{
    const QString topic = "Attendance";
    const Result r = search(topic, {"Year", "Month"}, {cond(topic, "Year", OptThree, "0")}, false, QDate(2008, 11, 1),
                            QDate(2009, 2, 28));
    QCOMPARE(r.rows, (QList<QStringList>{{"2008", "11"}, {"2008", "12"}, {"2009", "1"}, {"2009", "2"}}));
}

// An empty expected message means the condition is accepted. The texts differ between one box and
// two: the "between" option speaks of numbers, dates and boxes in the plural.
void TstSearchQuery::validation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");
    const QString none;
    QTest::newRow("number") << 1 << int(OptOne) << "12" << "" << none;
    QTest::newRow("number grouped") << 1 << int(OptTwo) << "1,000" << "" << none;
    // The whole entry must be a number; the leading 12 is not enough.
    QTest::newRow("number letters") << 1 << int(OptOne) << "12 kg" << ""
                                    << "You have not entered Valid number in the 'H' search box!!!";
    QTest::newRow("between letters") << 6 << int(OptFour) << "1" << "abc"
                                     << "You have not entered Valid numbers in the 'H' search boxes!!!";
    // Blanks alone count as nothing typed.
    QTest::newRow("text blank") << 2 << int(OptTwo) << "   " << "" << "You have not entered Valid Text in the 'H' search box!!!";
    QTest::newRow("name blank") << 5 << int(OptOne) << "" << "" << "You have not entered Valid Text in the 'H' search box!!!";
    QTest::newRow("date") << 3 << int(OptTwo) << "31/12/2026" << "" << none;
    // The form is right but February has no 31st day, so the date itself is checked too.
    QTest::newRow("date wrong") << 3 << int(OptOne) << "31/02/2026" << ""
                                << "You have not entered Valid Date in the 'H' search box!!!";
    // The second date is written year first. That form is used in the tables but is not accepted
    // as typed input, and one wrong date of the two refuses the condition.
    QTest::newRow("dates between") << 3 << int(OptFour) << "01/01/2026" << "2026-02-01"
                                   << "You have not entered Valid Dates in the 'H' search boxes!!!";
    const QString yesNo = "You have to enter either 'True' or 'False' in the 'H' search box!!!";
    QTest::newRow("true") << 4 << int(OptOne) << "true" << "" << none;
    // Case and surrounding spaces do not matter for True and False; other words such as "yes" are
    // refused.
    QTest::newRow("False") << 4 << int(OptOne) << " False " << "" << none;
    QTest::newRow("TRUE") << 4 << int(OptOne) << "TRUE" << "" << none;
    QTest::newRow("yes") << 4 << int(OptOne) << "yes" << "" << yesNo;
}

void TstSearchQuery::validation()
{
    QFETCH(int, type);
    QFETCH(int, option);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    Condition ok;
    ok.field.heading = "First";
    ok.field.searchType = TypeText;
    ok.first = "x";
    Condition c;
    c.field.heading = "H";
    c.field.searchType = type;
    c.option = option;
    c.first = first;
    c.second = second;
    // A valid condition stands in front of the tested one, so the refusal has to name the second:
    // row 1, counted from 0, and heading 'H' in the message.
    const auto refusal = ValidateConditions({ok, c});
    QCOMPARE(refusal ? refusal->message : QString(), message);
    if (refusal)
        QCOMPARE(refusal->row, 1);
}

void TstSearchQuery::pickListsAndUnknownColumns()
{
    QSqlDatabase db = m_f->open();
    const QString topic = "DC-Manufacturing";
    const QList<TopicField> fields = fieldsOf(topic);
    QStringList values;
    QString error;
    QVERIFY(pickListValues(db, "DcInv", fields, cond(topic, "Transport", 0, {}).field, &values, &error));
    // The list is sorted and not limited by dates: "Road" occurs only on the challan of 2025.
    // Option 0 and the empty value passed to cond are not used, since only the field is taken from
    // its result.
    QCOMPARE(values, (QStringList{"-- DROP", "Hand cart", "O'Brien's van", "Road", "Road % Lorry"}));
    QVERIFY(pickListValues(db, "DcInv", fields, cond(topic, "Customer", 0, {}).field, &values, &error));
    // The field holds an id, but the user picks from names.
    QCOMPARE(values, (QStringList{"Acme", "O'Brien Tools", "Zed_Co"}));
    QVERIFY(pickListValues(db, "DcInv", fields, cond(topic, "Item Code/Part No.", 0, {}).field, &values, &error));
    QCOMPARE(values, (QStringList{"BOLT", "NUT"}));

    // A catalogue row naming a column the database lacks refuses the whole search.
    for (const char* bad : {"Nope", "DcNo\" FROM DcInv; --"}) {
        // The second bad name contains a quote that would end a quoted identifier. Both must be
        // treated alike, as names the database does not know.
        m_f->exec("UPDATE ViewFieldsSrch SET FName = ? WHERE DispTName = ? AND DispFName = 'Vehicle No.'", {bad, topic});
        // The bad field is only displayed here, not searched, and still refuses the query.
        const Result r = search(topic, {"DC No.", "Vehicle No."}, {cond(topic, "DC No.", OptTwo, "1")});
        QCOMPARE(r.error, QString("The field 'Vehicle No.' of this topic names a table or column the database does not "
                                  "hold. Nothing was searched."));
        // For such a field the pick list succeeds and is empty. The list still held values from
        // the call before, so this also shows that old values are cleared.
        QVERIFY(pickListValues(db, "DcInv", fieldsOf(topic), cond(topic, "Vehicle No.", 0, {}).field, &values, &error));
        QVERIFY(values.isEmpty());
    }
}

void TstSearchQuery::readsAtMost1499()
{
    test::Fixture& f = *m_f;
    QSqlDatabase db = f.open();
    QSqlQuery q(db);
    // One transaction spares a commit for each of the 2000 inserts.
    db.transaction();
    q.prepare("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDateT, NoOfItems) VALUES (?, 1, ?, '2026-08-01 00:00:00', 7)");
    for (int i = 0; i < 2000; ++i) {
        // Keys from 100 up keep clear of the five challans of init, none of which has 7 items, so
        // the search below matches these rows only.
        q.addBindValue(100 + i);
        // Padding to four digits makes the order of the texts the same as that of the numbers. The
        // first row is X0000, so the 1499th and last one read is X1498.
        q.addBindValue(QString("X%1").arg(i, 4, 10, QChar('0')));
        QVERIFY(q.exec());
    }
    db.commit();
    const QString topic = "DC-Manufacturing";
    const Result r = search(topic, {"DC No."}, {cond(topic, "No. of Items", OptOne, "7")});
    QCOMPARE(r.rows.size(), 1499);
    QCOMPARE(r.run.records, 1499);
    // 501 rows remain unread, and more is how the caller learns of them.
    QVERIFY(r.run.more);
    QCOMPARE(r.rows.last().first(), QString("X1498"));
    const Result one = search(topic, {"DC No."}, {cond(topic, "No. of Items", OptOne, "2")});
    QVERIFY(!one.run.more);
    const Result none = search(topic, {"DC No."}, {cond(topic, "No. of Items", OptOne, "99")});
    QCOMPARE(none.run.status, SearchRun::NoRecords);
}

void TstSearchQuery::stopBetweenRecords()
{
    const QString topic = "DC-Manufacturing";
    SearchRequest r;
    r.topic = topic;
    r.mainTable = "DcInv";
    r.topicFields = fieldsOf(topic);
    r.display = {r.topicFields.first()};
    r.conditions = {cond(topic, "No. of Items", OptThree, "0")};
    r.from = QDate(2026, 4, 1);
    r.to = QDate(2027, 3, 31);
    // The callback is asked after each record: after the first, asked becomes 1 and the run goes
    // on; after the second it becomes 2 and the run stops. Four challans match, so two seen proves
    // an early end.
    int seen = 0, asked = 0;
    const SearchRun run = runSearch(m_f->open(), buildSearchQuery(m_f->open(), r), [&](const QStringList&, const QStringList&) { ++seen; },
                                    [&] { return ++asked < 2; });
    QCOMPARE(run.status, SearchRun::Stopped);
    QCOMPARE(seen, 2);
}

// A midnight time is dropped and any other time is shown. NULL gives an empty text, and a text
// already written day first is passed through unchanged.
void TstSearchQuery::cellTexts()
{
    QCOMPARE(cellText(QVariant("2026-05-10 09:30:00")), QString("10/05/2026 09:30:00"));
    QCOMPARE(cellText(QVariant("2026-06-01 00:00:00")), QString("01/06/2026"));
    QCOMPARE(cellText(QVariant("2026-06-01")), QString("01/06/2026"));
    QCOMPARE(cellText(QVariant(1180.4)), QString("1180.4"));
    QCOMPARE(cellText(QVariant()), QString());
    QCOMPARE(cellText(QVariant("12/05/2026")), QString("12/05/2026"));
}

void TstSearchQuery::consigneeLookedUpWithinItsParty()
{
    // Consignee 1 of Acme and consignee 1 of O'Brien Tools are two places.
    m_f->exec("UPDATE DcInv SET AltCustId = 1 WHERE DcInvId IN (1, 3)");
    // Consignee ids repeat from one customer to the next, so an id alone does not name a place.
    // Challan 3, not 2, got the consignee because its row is the one kept for INV-2.
    m_f->exec("INSERT INTO CustomerIndirect (CustId, AltCustId, AltCustName) VALUES (1, 1, 'Acme Pune'), (2, 1, 'OBT Chennai')");
    const QString topic = "Invoice-Manufacturing";
    SearchRequest r;
    r.topic = topic;
    r.mainTable = "DcInv";
    r.topicFields = fieldsOf(topic);
    for (const TopicField& f : r.topicFields)
        if (f.heading == "Consignee Other than Customer" || f.heading == "Invoice No.")
            r.display << f;
    r.conditions = {cond(topic, "Invoice Amount", OptThree, "0")};
    r.from = QDate(2026, 4, 1);
    r.to = QDate(2027, 3, 31);
    QStringList consignees, parties;
    const SearchRun run = runSearch(m_f->open(), buildSearchQuery(m_f->open(), r),
                                    [&](const QStringList& cells, const QStringList& party) {
                                        // The fields were added in catalogue order, which puts the
                                        // consignee second. The party list runs parallel to the
                                        // cells and holds the customer's id only for a column that
                                        // needs it, so it is empty for the invoice number.
                                        consignees << cells.value(1);
                                        parties << party.value(1);
                                        QVERIFY(party.value(0).isEmpty());
                                    },
                                    {});
    QCOMPARE(run.status, SearchRun::Done);
    QCOMPARE(parties, (QStringList{"1", "2"}));
    QString error;
    // Each id is looked up together with the party at the same index, so both lists must stay in
    // the same order and of the same length. The names replace the ids in place.
    QVERIFY(translateColumn(m_f->open(), LookupGroup::Full, "DcInv", "Consignee Other than Customer", &consignees, &error,
                            parties));
    QCOMPARE(consignees, (QStringList{"Acme Pune", "OBT Chennai"}));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included after
// it; without it the meta-object code is missing when linking.
QTEST_MAIN(TstSearchQuery)
#include "tst_searchquery.moc"
