// The write of a sub-contract receipt's inspection report: its running number, the
// report of each sub-contractor's receipt of one challan number, and the rejected
// quantity checked against the receipt as stored, and a receipt gone meanwhile.
#include "quality/subcontractreport.h"
#include "testsupport.h"

#include <QtTest>

using namespace velto;
using namespace velto::quality;
using velto::test::Fixture;

namespace {

// Two sub-contractors' receipts both numbered "R-9", with the pin (20) and the
// bush (4) on the first one.
void addReceipts(Fixture& f)
{
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, Hide) VALUES (1, 'PIN-10', 'Guide pin', 0), (2, 'BUSH', 'Bush', 0)");
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, DcDateT) VALUES (1, 1, 'R-9', '2026-06-01 00:00:00'), "
           "(2, 2, 'R-9', '2026-06-02 00:00:00')");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty) VALUES (1, 1, 1, 20), (1, 2, 2, 4), (2, 1, 1, 8)");
}

SubContractReport report(int dcId, int suppId, int itemId, const QString& no, double qty, double rej)
{
    SubContractReport r;
    r.dcId = dcId;
    r.suppId = suppId;
    r.itemId = itemId;
    r.dcNo = QStringLiteral("R-9");
    r.insNo = no;
    r.insDate = QDate(2026, 6, 3);
    r.dcDate = QDate(2026, 6, 1);
    r.qty = qty;
    r.insBy = QStringLiteral("Ravi");
    r.rejQty = rej;
    r.insData = QStringLiteral("1\tDia\t10\t-0.1\t0.1\t\t\t\t\t\t\t\t\t\t");
    r.totRows = 2;
    return r;
}

DocOutcome store(Fixture& f, const SubContractReport& r, bool adding = true, int key = 0)
{
    SubContractReportWrite w(r);
    return saveDocument(f.open(), w, adding, key);
}

} // namespace

class TstSubContractReport : public QObject {
    Q_OBJECT
private slots:
    void runningNumber_data();
    void runningNumber();
    void twoSubContractorsOfOneChallanNumber();
    void rejectedQuantityAgainstTheReceipt();
    void receiptGoneMeanwhile();
};

void TstSubContractReport::runningNumber_data()
{
    QTest::addColumn<QString>("latest");  // the InsNo of the largest Id; empty: no report
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty table") << "" << "1";
    QTest::newRow("15") << "15" << "16";
    QTest::newRow("a text") << "A" << "A1";
    QTest::newRow("zero") << "0" << "01";
    QTest::newRow("number first") << "7/QC" << "8";
}

void TstSubContractReport::runningNumber()
{
    QFETCH(QString, latest);
    QFETCH(QString, proposed);
    Fixture f;
    if (!latest.isEmpty())
        f.exec("INSERT INTO InspectionSC (Id, InsNo) VALUES (1, '40'), (2, ?)", {latest});
    QCOMPARE(proposedSubContractText(f.open()).value_or("?"), proposed);
}

void TstSubContractReport::twoSubContractorsOfOneChallanNumber()
{
    Fixture f;
    addReceipts(f);
    DocOutcome o = store(f, report(1, 1, 1, "1", 20, 2));
    QVERIFY2(o.ok(), qPrintable(o.text));
    // The second sub-contractor's receipt of the same number and item is its own report.
    o = store(f, report(2, 2, 1, "2", 8, 0));
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.rows("SELECT Id, SuppId, DcNo, ItemId, Qty, RejQty, InsNo FROM InspectionSC ORDER BY Id"),
             QStringList({"1|1|R-9|1|20|2|1", "2|2|R-9|1|8|0|2"}));
    QCOMPARE(f.scalar("SELECT InsRefData FROM InspectRef WHERE ItemId = 1").toString(), QString("1\tDia\t10\t-0.1\t0.1"));
    // A second report of the first one's pair (another workstation) is refused and names the stored one.
    o = store(f, report(1, 1, 1, "3", 20, 0));
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.key, 1);
    // The number, trimmed and in any letter case, is taken over the table.
    o = store(f, report(1, 1, 2, " 2 ", 4, 0));
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, QString(" A Record with same Inspection No. already exists ! "));
    QCOMPARE(f.count("InspectionSC"), 2);
}

void TstSubContractReport::rejectedQuantityAgainstTheReceipt()
{
    Fixture f;
    addReceipts(f);
    // 5 rejected was typed against the pin's 20; the bush chosen afterwards has 4.
    DocOutcome o = store(f, report(1, 1, 2, "1", 20, 5));
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, QString("Rejected Qty Should not exceed 4"));
    QCOMPARE(f.count("InspectionSC"), 0);
    QCOMPARE(f.count("InspectRef"), 0);
    // The stored quantity is the receipt's.
    o = store(f, report(1, 1, 2, "1", 20, 4));
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.scalar("SELECT Qty FROM InspectionSC").toDouble(), 4.0);
}

// A receipt deleted on another workstation after the screen showed it takes no
// report: the screen's quantity is never stored in place of the receipt's.
void TstSubContractReport::receiptGoneMeanwhile()
{
    Fixture f;
    addReceipts(f);
    f.exec("DELETE FROM DcSubConIncomingSub WHERE DcId = 1");
    f.exec("DELETE FROM DcSubConIncoming WHERE DcId = 1");
    const DocOutcome o = store(f, report(1, 1, 1, "1", 20, 0));
    QVERIFY(o.refusedToUser());
    QCOMPARE(f.count("InspectionSC"), 0);
    QCOMPARE(f.count("InspectRef"), 0);
}

QTEST_MAIN(TstSubContractReport)
#include "tst_subcontractreport.moc"
