// The write of an individual-sample sheet under the write lock: the customer and
// the item must exist, the number is checked over both final tables in the
// sheet's year, a sheet deleted elsewhere is not rewritten.
#include "core/platform/docsave.h"
#include "qualitydata.h"
#include "quality/individualsheet.h"
#include "quality/randomreport.h"

#include <QtTest>

using namespace velto;
using namespace velto::quality;
using velto::test::Fixture;

namespace {
// Only the customer, the item and the number vary between cases; the rest is fixed, so a refusal
// can be traced to one of these three.
IndividualSheet sheetOf(qint64 cust, qint64 item, const QString& no)
{
    IndividualSheet s;
    s.custId = cust;
    s.itemId = item;
    s.sheetNo = no;
    s.slno = 101;
    s.sheetDate = QDate(2026, 6, 10);
    s.dcNo = "12";
    s.dcDate = QDate(2026, 6, 9);
    s.qty = 10;
    s.insBy = "Ravi";
    s.insData = test::gridOf(1);
    // totRows is one more than the measurement rows, so 2 goes with a single row.
    s.totRows = 2;
    return s;
}
} // namespace

class TstIndividualSheet : public QObject {
    Q_OBJECT
private slots:
    void refusals_data();
    void refusals();
    void modifyOfADeletedSheet();
};

void TstIndividualSheet::refusals_data()
{
    QTest::addColumn<int>("cust");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("stored");
    QTest::newRow("sound") << 1 << 1 << "7" << true;
    QTest::newRow("no such customer") << 9 << 1 << "7" << false;
    QTest::newRow("no such item") << 1 << 9 << "7" << false;
    // The blanks around the typed 5 and the "/26-27" tail of the stored number must not hide the
    // clash: both are number 5, dated 2026-05-02 and 2026-06-10.
    QTest::newRow("a random report's number") << 1 << 1 << " 5 " << false;
    // Number 8 is held only by a report of 2025-05-02, a year too early to clash with a sheet of
    // 2026-06-10.
    QTest::newRow("last year's number") << 1 << 1 << "8" << true;
}

void TstIndividualSheet::refusals()
{
    QFETCH(int, cust);
    QFETCH(int, item);
    QFETCH(QString, number);
    QFETCH(bool, stored);
    Fixture f;
    test::addQualityMasters(f);
    f.exec("INSERT INTO Inspection (Id, dctype, CustId, InsNo, InsDate, DcNo, ItemId, InsBy, InsData, TotRows) VALUES "
           "(1, 0, 1, '5 /26-27', '2026-05-02 00:00:00', '9', 1, 'X', '', 2), "
           "(2, 0, 1, '8', '2025-05-02 00:00:00', '10', 1, 'X', '', 2)");
    IndividualSheetWrite w(sheetOf(cust, item, number));
    const DocOutcome o = saveDocument(f.open(), w, true, 0);
    QCOMPARE(o.ok(), stored);
    // The sheet and its InspectRef row stand or fall together: a refusal must leave neither
    // behind.
    QCOMPARE(f.count("InspectionInde"), stored ? 1 : 0);
    QCOMPARE(f.count("InspectRef"), stored ? 1 : 0);
    // A false ok() does not tell why the save failed; this separates a refusal shown to the user
    // from other failures.
    if (!stored)
        QVERIFY(o.refusedToUser());
}

void TstIndividualSheet::modifyOfADeletedSheet()
{
    Fixture f;
    test::addQualityMasters(f);
    IndividualSheetWrite w(sheetOf(1, 1, "1"));
    const DocOutcome o = saveDocument(f.open(), w, true, 0);
    QVERIFY(o.ok());
    // Only the sheet's row goes, so o.key now names a sheet that no longer exists.
    f.exec("DELETE FROM InspectionInde");
    const DocOutcome again = saveDocument(f.open(), w, false, o.key);
    QVERIFY(again.gone);
    // A modify that fell back to an insert would leave 1 here.
    QCOMPARE(f.count("InspectionInde"), 0);
}

QTEST_MAIN(TstIndividualSheet)
#include "tst_individualsheet.moc"
