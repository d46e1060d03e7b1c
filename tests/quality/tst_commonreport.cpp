// The common report's writes and numbers against a real year database: the
// running number, the duplicate check (also under another workstation's save),
// the item's template, and a write that fails halfway.
#include "core/platform/keymarks.h"
#include "core/platform/transaction.h"
#include "qualitydata.h"
#include "quality/commonreport.h"
#include "quality/inspectref.h"
#include "quality/sheetrules.h"

#include <QSqlQuery>
#include <QtTest>

using namespace velto;
using namespace velto::quality;
using velto::test::Fixture;

namespace {

CommonReport report(const QString& no, int rows = 3, int item = test::quality_data::Pin)
{
    CommonReport r;
    r.insNo = no;
    r.insDate = QDate(2026, 6, 10);
    r.custId = test::quality_data::Acme;
    r.itemId = item;
    r.qty = 12.5;
    r.insBy = QStringLiteral("Ravi");
    r.insData = test::gridOf(rows);
    r.totRows = rows + 1;
    return r;
}

DocOutcome save(QSqlDatabase db, const CommonReport& r, bool adding = true, int key = 0)
{
    CommonReportWrite w(r);
    return saveDocument(db, w, adding, key);
}

// Fails after the report row and the template are written.
class FailingWrite : public CommonReportWrite {
public:
    using CommonReportWrite::CommonReportWrite;
    DocOutcome post(const QSqlDatabase&, int, bool) override { return DocOutcome::failed(QStringLiteral("injected")); }
};

} // namespace

class TstCommonReport : public QObject {
    Q_OBJECT
private slots:
    void runningNumber_data();
    void runningNumber();
    void duplicateNumbers();
    void duplicateSavedOnAnotherConnection();
    void customerOrItemDeletedElsewhere_data();
    void customerOrItemDeletedElsewhere();
    void templateSavedWithTheReport();
    void failureLeavesReportAndTemplate();
    void modifyAndDeleteOfADeletedReport();
    void loadDataChoices();
};

void TstCommonReport::runningNumber_data()
{
    QTest::addColumn<QStringList>("numbers");  // by Id 1, 2, ...
    QTest::addColumn<int>("proposed");
    QTest::newRow("empty table") << QStringList{} << 1;
    QTest::newRow("15") << QStringList{"3", "15"} << 16;
    QTest::newRow("12.7 to the nearest") << QStringList{"12.7"} << 14;
    QTest::newRow("A7 counts 0") << QStringList{"A7"} << 1;
    QTest::newRow("latest by Id, not the largest") << QStringList{"50", "3"} << 4;
    QTest::newRow("trailing text") << QStringList{"8 /QC"} << 9;
}

void TstCommonReport::runningNumber()
{
    QFETCH(QStringList, numbers);
    QFETCH(int, proposed);
    Fixture f;
    for (int i = 0; i < numbers.size(); ++i)
        f.exec("INSERT INTO InspectionIn (Id, InsNo, TotRows) VALUES (?, ?, 2)", {i + 1, numbers[i]});
    const std::optional<int> no = proposedCommonNo(f.open());
    QVERIFY(no);
    QCOMPARE(*no, proposed);
}

void TstCommonReport::duplicateNumbers()
{
    Fixture f;
    test::addQualityMasters(f);
    QSqlDatabase db = f.open();
    const DocOutcome first = save(db, report("Q-7"));
    QVERIFY(first.ok());
    QCOMPARE(first.key, 1);
    bool failed = true;
    // Trimmed and without regard to letter case; its own number is no duplicate.
    QVERIFY(commonNoTaken(db, " q-7 ", 0, &failed));
    QVERIFY(!failed);
    QVERIFY(!commonNoTaken(db, "Q-7", first.key, &failed));
    QVERIFY(!commonNoTaken(db, "Q-8", 0, &failed));
    QCOMPARE(findCommonReport(db, " q-7"), 1);
    QCOMPARE(findCommonReport(db, "Q-9"), 0);

    const DocOutcome again = save(db, report(" q-7 "));
    QVERIFY(again.refusedToUser());
    QCOMPARE(again.text, CommonNoTakenText);
    QCOMPARE(f.count("InspectionIn"), 1);
    // Modifying the report with its own number passes; a quote in a number is a character.
    QVERIFY(save(db, report("Q-7"), false, 1).ok());
    QVERIFY(save(db, report("O'7")).ok());
    QCOMPARE(f.scalar("SELECT InsNo FROM InspectionIn WHERE Id = 2").toString(), QString("O'7"));
    QVERIFY(save(db, report("O'7"), false, 1).refusedToUser());
    // The index holds even for a row written by other means.
    QSqlQuery q(db);
    QVERIFY(!q.exec("INSERT INTO InspectionIn (Id, InsNo) VALUES (9, ' Q-7')"));
}

void TstCommonReport::duplicateSavedOnAnotherConnection()
{
    Fixture f;
    test::addQualityMasters(f);
    QSqlDatabase mine = f.open();
    QSqlDatabase other = f.open();
    // This workstation checked the number before its question ...
    QVERIFY(!commonNoTaken(mine, "5", 0, nullptr));
    // ... while the other saved a report of that number.
    QVERIFY(save(other, report("5")).ok());
    const DocOutcome o = save(mine, report("5 "));
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, CommonNoTakenText);
    QCOMPARE(f.count("InspectionIn"), 1);
}

void TstCommonReport::customerOrItemDeletedElsewhere_data()
{
    QTest::addColumn<QString>("deletion");
    QTest::newRow("customer") << QString("DELETE FROM Customer WHERE CustId = %1").arg(test::quality_data::Acme);
    QTest::newRow("item") << QString("DELETE FROM Item WHERE ItemId = %1").arg(test::quality_data::Pin);
}

// The screen offered the customer and the item; another workstation deleted one
// before the save: the report would name a master that is gone.
void TstCommonReport::customerOrItemDeletedElsewhere()
{
    QFETCH(QString, deletion);
    Fixture f;
    test::addQualityMasters(f);
    QSqlDatabase db = f.open();
    f.exec(deletion);
    const DocOutcome o = save(db, report("5"));
    QVERIFY(o.refusedToUser());
    QCOMPARE(f.count("InspectionIn"), 0);
    QCOMPARE(f.count("InspectRef"), 0);
}

void TstCommonReport::templateSavedWithTheReport()
{
    Fixture f;
    test::addQualityMasters(f);
    QSqlDatabase db = f.open();
    InspectTemplate none = loadInspectRef(db, test::quality_data::Pin);
    QVERIFY(none.read);
    QVERIFY(!none.found);

    QVERIFY(save(db, report("1", 3)).ok());
    const InspectTemplate t = loadInspectRef(db, test::quality_data::Pin);
    QVERIFY(t.found);
    QCOMPARE(t.totRows, 4);
    QCOMPARE(t.data, QString("1\tDia 1\t10\t-0.1\t0.1\r2\tDia 2\t10\t-0.1\t0.1\r3\tDia 3\t10\t-0.1\t0.1"));
    // The next report of the item rewrites the one template row.
    QVERIFY(save(db, report("2", 1)).ok());
    QCOMPARE(f.count("InspectRef"), 1);
    QCOMPARE(loadInspectRef(db, test::quality_data::Pin).totRows, 2);
    QVERIFY(save(db, report("3", 2, test::quality_data::Bush)).ok());
    QCOMPARE(f.rows("SELECT Id, ItemId, TotRows FROM InspectRef ORDER BY Id"), (QStringList{"1|1|2", "2|2|3"}));
}

void TstCommonReport::failureLeavesReportAndTemplate()
{
    Fixture f;
    test::addQualityMasters(f);
    QSqlDatabase db = f.open();
    QVERIFY(save(db, report("1", 2)).ok());
    const QStringList before = f.rows("SELECT * FROM InspectionIn");
    const QStringList refBefore = f.rows("SELECT * FROM InspectRef");

    FailingWrite add(report("2", 5));
    QVERIFY(!saveDocument(db, add, true, 0).ok());
    FailingWrite change(report("1", 5));
    QVERIFY(!saveDocument(db, change, false, 1).ok());
    QCOMPARE(f.rows("SELECT * FROM InspectionIn"), before);
    QCOMPARE(f.rows("SELECT * FROM InspectRef"), refBefore);
    QVERIFY(!inTransaction(db));
}

void TstCommonReport::modifyAndDeleteOfADeletedReport()
{
    Fixture f;
    test::addQualityMasters(f);
    QSqlDatabase db = f.open();
    QVERIFY(save(db, report("1")).ok());
    QVERIFY(save(db, report("2")).ok());
    CommonReportWrite del(report("2"));
    QVERIFY(deleteDocument(db, del, 2).ok());
    // Its id is never given out again (its correspondence files keep it).
    QCOMPARE(MaxPlusOneKey(db, "InspectionIn", "Id").key, 3);
    QCOMPARE(save(db, report("4")).key, 3);

    const DocOutcome m = save(db, report("2"), false, 2);
    QVERIFY(m.gone);
    CommonReportWrite again(report("2"));
    QVERIFY(deleteDocument(db, again, 2).gone);
    // The template stays when its reports go.
    QCOMPARE(f.count("InspectRef"), 1);
}

void TstCommonReport::loadDataChoices()
{
    Fixture f;
    test::addQualityMasters(f);
    QSqlDatabase db = f.open();
    QVERIFY(save(db, report("B'2", 2)).ok());
    QVERIFY(save(db, report("A1", 3)).ok());
    CommonReport other = report("C3", 1);
    other.custId = test::quality_data::Bharat;
    QVERIFY(save(db, other).ok());
    bool ok = false;
    const QList<CommonChoice> list = commonReportsFor(db, test::quality_data::Acme, test::quality_data::Pin, &ok);
    QVERIFY(ok);
    QCOMPARE(list.size(), 2);
    QCOMPARE(list[0].insNo, QString("B'2"));
    QString data;
    int rows = 0;
    QVERIFY(commonReportGrid(db, list[1].id, &data, &rows));
    QCOMPARE(rows, 4);
    QCOMPARE(data, test::gridOf(3));
    QVERIFY(!commonReportGrid(db, 99, &data, &rows));
}

QTEST_GUILESS_MAIN(TstCommonReport)
#include "tst_commonreport.moc"
