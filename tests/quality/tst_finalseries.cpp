// The number series the random-sample reports and the individual-sample sheets
// share: the proposal (one above the highest number of the year in either table)
// and the duplicate check in the financial year of the report's date.
#include "quality/finalseries.h"
#include "testsupport.h"

#include <QtTest>

using namespace velto;
using namespace velto::quality;
using velto::test::Fixture;

namespace {

// "R:1:2008-06-01" a random report, "I:..." an individual sheet; Ids in order.
void addRows(Fixture& f, const QStringList& rows)
{
    // Ids run through both tables together, not from 1 in each: for "R:5 …", "I:Q7 …", "R:12 …"
    // the sheet gets Id 2 and the second report Id 3. The exceptId of the duplicate rows counts on
    // this.
    int id = 0;
    for (const QString& r : rows) {
        // The split is at every colon, so a number given here must not hold one; a blank or a
        // slash, as in "15 /08-09", is fine.
        const QStringList p = r.split(':');
        ++id;
        if (p[0] == "R")
            f.exec("INSERT INTO Inspection (Id, InsNo, InsDate) VALUES (?, ?, ?)", {id, p[1], p[2] + " 00:00:00"});
        else
            f.exec("INSERT INTO InspectionInde (Id, SheetNo, SheetDate) VALUES (?, ?, ?)", {id, p[1], p[2] + " 00:00:00"});
    }
}

} // namespace

class TstFinalSeries : public QObject {
    Q_OBJECT
private slots:
    void proposal_data();
    void proposal();
    void duplicates_data();
    void duplicates();
    void failedReadProposesNothing();
};

void TstFinalSeries::proposal_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("random");  // the screen's own table
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("proposed");
    // With both tables empty the proposal is a bare "1"; one row in the screen's own table is
    // enough to bring the year suffix in.
    QTest::newRow("first report") << QStringList{} << true << "2008-06-10" << "1";
    QTest::newRow("then the year's form") << QStringList{"R:1:2008-06-01"} << true << "2008-06-10" << "2 /08-09";
    QTest::newRow("15 and 17 in two tables") << QStringList{"R:15 /08-09:2008-05-01", "I:17 /08-09:2008-05-02"} << true
                                             << "2008-06-10" << "18 /08-09";
    QTest::newRow("out of order never again") << QStringList{"R:20 /08-09:2008-05-01", "R:4 /08-09:2008-05-02"} << true
                                              << "2008-06-10" << "21 /08-09";
    // The financial year turns on 1 April: 2009-03-31 still belongs to 08-09, so on the next day
    // the 40 no longer counts and the series starts at 1.
    QTest::newRow("a new financial year") << QStringList{"R:40 /08-09:2009-03-31"} << true << "2009-04-01" << "1 /09-10";
    // The individual table is empty, which drops the suffix, yet the 7 of the random table still
    // counts: 7 + 1 gives "8".
    QTest::newRow("own table empty: bare") << QStringList{"R:7 /08-09:2008-05-01"} << false << "2008-06-10" << "8";
    // The two sheets lie one day before and one day after 08-09. Neither the 3 nor the 9 counts,
    // but they make the own table non-empty, hence the suffix on the 1.
    QTest::newRow("other year's numbers don't count") << QStringList{"I:3 /07-08:2008-03-31", "I:9 /09-10:2009-04-01"}
                                                      << false << "2008-06-10" << "1 /08-09";
}

void TstFinalSeries::proposal()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, random);
    QFETCH(QString, today);
    QFETCH(QString, proposed);
    Fixture f;
    addRows(f, rows);
    const std::optional<QString> no =
        proposedFinalNo(f.open(), random ? FinalTable::Random : FinalTable::Individual, QDate::fromString(today, Qt::ISODate));
    // An empty optional means the tables could not be read, so it is checked before the value is
    // taken out.
    QVERIFY(no);
    QCOMPARE(*no, proposed);
}

void TstFinalSeries::duplicates_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("exceptId");
    QTest::addColumn<bool>("taken");
    // In the order of addRows these get the Ids 1, 2 and 3.
    const QStringList rows{"R:5 /08-09:2008-05-01", "I:Q7:2008-05-02", "R:12:2009-05-01"};
    QTest::newRow("same text") << rows << "5 /08-09" << "2008-07-01" << 0 << true;
    QTest::newRow("bare 5 against 5 /08-09") << rows << " 5" << "2008-07-01" << 0 << true;
    QTest::newRow("in the other table, any case") << rows << "q7" << "2008-07-01" << 0 << true;
    // Id 1 is the report numbered "5 /08-09" itself; leaving it out lets a report be saved again
    // under its own number.
    QTest::newRow("the report's own row") << rows << "5" << "2008-07-01" << 1 << false;
    QTest::newRow("another year by the report's date") << rows << "5" << "2009-04-01" << 0 << false;
    QTest::newRow("12 /09-10 in 2009-10") << rows << "12 /09-10" << "2010-03-31" << 0 << true;
    // The stored bare 12 is dated in 09-10, so it stands for "12 /09-10" and does not clash with a
    // typed "12 /08-09", although the report's date is in 09-10 too.
    QTest::newRow("12 of another year's suffix") << rows << "12 /08-09" << "2009-06-01" << 0 << false;
    QTest::newRow("free") << rows << "6 /08-09" << "2008-07-01" << 0 << false;
}

void TstFinalSeries::duplicates()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(int, exceptId);
    QFETCH(bool, taken);
    Fixture f;
    addRows(f, rows);
    const std::optional<bool> t =
        finalNoTaken(f.open(), FinalTable::Random, number, QDate::fromString(date, Qt::ISODate), exceptId);
    QVERIFY(t);
    QCOMPARE(*t, taken);
}

void TstFinalSeries::failedReadProposesNothing()
{
    Fixture f;
    // The random table stays readable; losing the other one alone must be enough to stop both
    // answers.
    f.exec("DROP TABLE InspectionInde");
    QSqlDatabase db = f.open();
    QVERIFY(!proposedFinalNo(db, FinalTable::Random, QDate(2026, 6, 1)));
    // The negation tests the optional, not the bool in it: an answer of "not taken" would fail
    // here, since a failed read must not pass for a free number.
    QVERIFY(!finalNoTaken(db, FinalTable::Random, "1", QDate(2026, 6, 1), 0));
}

QTEST_GUILESS_MAIN(TstFinalSeries)
#include "tst_finalseries.moc"
