// The history of a job-work challan: which returning documents name it, the
// status from its balance rows, the weights, the header labels.
#include "testsupport.h"
#include "views/dchistory.h"

#include <QTest>

using namespace velto;
using namespace velto::views;

using Rows = QList<QStringList>;

// Checks dcHistory, which gathers a challan's header labels, the returning documents that name it
// and a status. The two parts have separate sources: the rows come from the documents whose
// RefDcNo list contains the number, the status from the Qty and BalQty sums of the challan's own
// lines. The tests seed a fresh fixture, call dcHistory with a topic and an id, and compare the
// returned structure.
class TstDcHistory : public QObject {
    Q_OBJECT
private slots:
    void namesChallan_data();
    void namesChallan();
    void labourReturns();
    void subcontractReceipts();
    void status_data();
    void status();
    void unknownTopic();
    void failedSumsAreNoStatus();
};

void TstDcHistory::namesChallan_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("named");
    QTest::newRow("one of two") << "12,15" << "12" << true;
    QTest::newRow("the second") << "12,15" << "15" << true;
    // A plain substring search would find 12 inside 125; only a whole entry between commas counts.
    QTest::newRow("longer number") << "125" << "12" << false;
    QTest::newRow("letter case") << "dc-7,8" << "DC-7" << true;
    QTest::newRow("apostrophe") << "O'1,2" << "O'1" << true;
    QTest::newRow("empty list") << "" << "12" << false;
}

void TstDcHistory::namesChallan()
{
    QFETCH(QString, list);
    QFETCH(QString, number);
    QFETCH(bool, named);
    // The qualifier is needed: inside the class the plain name finds this test slot, which hides
    // the function under test.
    QCOMPARE(views::namesChallan(list, number), named);
}

void TstDcHistory::labourReturns()
{
    test::Fixture f;
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme'), (2, 'Other')");
    f.exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'BOLT'), (2, 'NUT'), (3, 'PIN')");
    f.exec("INSERT INTO CompMaster (ItemId, Weight) VALUES (1, 0.1), (2, 0.35)");
    // A PO number of one blank counts as no number, which gives the "NOT APPLICABLE" label. The
    // date is stored in ISO form here and must still be shown as 03/05/2026.
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, DcDate, PONo, PODate, cancl) "
           "VALUES (1, 1, '12', '2026-05-03 00:00:00', ' ', '', 0)");
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, Qty, BalQty) VALUES (1, 1.01, 1, 100, 40)");
    const char* out = "INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, RefDcNo) VALUES (?, ?, ?, ?, ?)";
    f.exec(out, {10, 1, "O-1", "04/05/2026", "12,15"});
    f.exec(out, {11, 1, "O-2", "05/05/2026", "125"});   // names 125, not 12
    f.exec(out, {12, 2, "O-3", "05/05/2026", "12"});    // another customer's
    f.exec(out, {13, 1, "O-4", "06/05/2026", "12"});    // no lines
    f.exec(out, {14, 1, "O-5", "07/05/2026", "9,12"});
    const char* line = "INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (?, ?, ?, ?)";
    for (const QVariantList& l : QList<QVariantList>{{10, 2, 2, 30}, {10, 1, 1, 30.5}, {11, 1, 1, 5}, {12, 1, 1, 5},
                                                     {14, 1, 3, 7}})
        f.exec(line, l);
    // The topic is given in small letters here and in capitals further down; both must select the
    // labour tables.
    const DcHistory h = dcHistory(f.open(), "lab", 1);
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.lblTopic, QString(" Topic : LABOUR WORK"));
    QCOMPARE(h.lblDC, QString("Customer DC No.:"));
    QCOMPARE(h.lblDCno, QString("12"));
    QCOMPARE(h.lblDcDate, QString("03/05/2026"));
    QCOMPARE(h.lblFromToWhom, QString("CUSTOMER :  Acme"));
    QCOMPARE(h.lblPO, QString("PO No:  --NOT APPLICABLE--"));
    QCOMPARE(h.section.title, QString("DC-Outwards Details (Our DCs)"));
    QCOMPARE(h.section.headings.value(1), QString("Our DC No."));
    // Lines in SlNo order; the running number counts the rows; an item without
    // CompMaster weighs 0; weights exact.
    const Rows expected{{"1", "O-1", "04/05/2026", "BOLT", "30.5", "3.05", "0.1"},
                        {"", "", "", "NUT", "30", "10.5", "0.35"},
                        {"3", "O-5", "07/05/2026", "PIN", "7", "0", "0"}};
    QCOMPARE(h.section.rows, expected);
    QCOMPARE(h.status, HistoryStatus::Continuing);

    // With a real number the label carries the date too, turned from 2026-04-01 into 01/04/2026.
    f.exec("UPDATE DcIncoming SET PONo = 'P-9', PODate = '2026-04-01'");
    QCOMPARE(dcHistory(f.open(), "LAB", 1).lblPO, QString("PO No: P-9 Dt. 01/04/2026"));
}

void TstDcHistory::subcontractReceipts()
{
    test::Fixture f;
    f.exec("INSERT INTO Supplier (SuppId, SuppName) VALUES (3, 'O''Neil Works')");
    f.exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'BOLT')");
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, PONo, PODate, cancl) "
           "VALUES (1, 3, 'D''7', '09/06/2026', 'W-1', '01/06/2026', 0)");
    // The apostrophe in D'7 must survive the lookup of the returning documents as well as the
    // header.
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, DcDate, RefDcNo) VALUES (5, 3, 'S-44', '10/06/2026', 'D''7')");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty) VALUES (5, 1, 1, 2)");
    const DcHistory h = dcHistory(f.open(), "SUBCON", 1);
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.lblDC, QString("Our DC No.:"));
    QCOMPARE(h.lblFromToWhom, QString("SUPPLIER :  O'Neil Works"));
    QCOMPARE(h.lblPO, QString("PO No: W-1 Dt. 01/06/2026"));
    QCOMPARE(h.section.title, QString("DC-Inwards Details (Supplier DCs)"));
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(h.section.rows, (Rows{{"1", "S-44", "10/06/2026", "BOLT", "2", "0", "0"}}));
    // A receipt of 2 is listed, yet the challan has no lines in DcSubConOutgoingSub. The status
    // follows those balances and not the receipts, so it stays at NoTransactions.
    QCOMPARE(h.status, HistoryStatus::NoTransactions);
}

void TstDcHistory::status_data()
{
    QTest::addColumn<bool>("cancelled");
    // The quantities must stay double. Near 100000 a float moves in steps of about 0.0078, so
    // 100000.002 and 100000.001 would become the same value and "a thousandth back" would read as
    // nothing back.
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("bal");
    QTest::addColumn<int>("status");
    // Quantity and balance are equal, which alone would mean NoTransactions; the cancelled flag
    // has to win.
    QTest::newRow("cancelled") << true << 10.0 << 10.0 << int(HistoryStatus::Cancelled);
    QTest::newRow("nothing back") << false << 10.0 << 10.0 << int(HistoryStatus::NoTransactions);
    QTest::newRow("part back") << false << 10.0 << 4.0 << int(HistoryStatus::Continuing);
    QTest::newRow("all back") << false << 10.0 << 0.0 << int(HistoryStatus::Finished);
    // Single precision would call these equal.
    QTest::newRow("a thousandth back") << false << 100000.002 << 100000.001 << int(HistoryStatus::Continuing);
}

void TstDcHistory::status()
{
    QFETCH(bool, cancelled);
    QFETCH(double, qty);
    QFETCH(double, bal);
    QFETCH(int, status);
    test::Fixture f;
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, cancl) VALUES (1, 1, '1', ?)", {cancelled});
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, QtyIN, Qty, BalQty) VALUES (1, 1, 1, 10, 0, 0), "
           "(1, 1.01, 1, 0, ?, ?)",
           {qty, bal});
    QCOMPARE(int(dcHistory(f.open(), "LAB", 1).status), status);
}

void TstDcHistory::unknownTopic()
{
    test::Fixture f;
    const DcHistory h = dcHistory(f.open(), "MFG", 1);
    QVERIFY(!h.known);
    QVERIFY(h.section.rows.isEmpty());
}

// Sums that could not be read are no "No Transactions": the status stays unknown
// and the failure is told.
void TstDcHistory::failedSumsAreNoStatus()
{
    test::Fixture f;
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, cancl) VALUES (1, 1, '1', 0)");
    // Only the lines are removed. The header can still be read, so found stays true while the sums
    // fail. An existing but empty table would give NoTransactions instead, and the two cases must
    // stay apart.
    f.exec("DROP TABLE DcIncomingsub");
    const DcHistory h = dcHistory(f.open(), "LAB", 1);
    QVERIFY(h.found);
    QVERIFY(!h.error.isEmpty());
    QCOMPARE(int(h.status), int(HistoryStatus::Unknown));
}

QTEST_MAIN(TstDcHistory)
#include "tst_dchistory.moc"
