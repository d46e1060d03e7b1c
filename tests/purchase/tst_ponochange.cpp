// The order-number change: the checks of the new number per topic, and the order
// and its documents rewritten together (only the documents of that order).
#include "purchase/ponochange.h"
#include "purchdata.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

// Runs the order-number change against a fixture database: a topic picks the kind of order, an
// order is loaded, a proposed number is checked, and then the order row and the documents naming
// it are rewritten. The data-driven part stops at the verdict of the check, while the later tests
// perform the change and read the tables back by SQL. An order has to be loaded before it is
// checked or changed, because both calls take the loaded order. Every test that needs data builds
// its own fixture, so no rows pass from one to the next.
class TstPoNoChange : public QObject {
    Q_OBJECT
private slots:
    void topics();
    void checks_data();
    void checks();
    void purchaseOrderAndItsNotes();
    void customerOrderAndItsChallans();
    void workOrderAndItsDcs();
    void subContractOrderAndItsDocuments();
};

void TstPoNoChange::topics()
{
    // The lookup ignores letter case. Text that is no known topic gives an empty result, so the
    // other tests dereference it only for topics accepted here.
    QVERIFY(orderTopic("purch"));
    QVERIFY(orderTopic("MFG"));
    QVERIFY(orderTopic("lab"));
    QVERIFY(orderTopic("subcon"));
    QVERIFY(!orderTopic("PURCH; DROP"));
}

void TstPoNoChange::checks_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("newNo");
    QTest::addColumn<int>("outcome");
    using O = OrderNumberChange::Outcome;
    // Order 1 is 'A-1': trimmed and compared without case, " a-1 " is its own number, which must
    // come out as Unchanged and not as Taken.
    QTest::newRow("same number, other case") << "PURCH" << " a-1 " << int(O::Unchanged);
    QTest::newRow("empty") << "PURCH" << "   " << int(O::Empty);
    // 'B-1' belongs to vendor 2 and the loaded order to vendor 1, so purchase numbers clash across
    // vendors.
    QTest::newRow("purch: another vendor's number") << "PURCH" << "B-1" << int(O::Taken);
    QTest::newRow("purch: case ignored") << "PURCH" << "b-1" << int(O::Taken);
    QTest::newRow("purch: free") << "PURCH" << "A-2" << int(O::Changed);
    // Order 2 holds 'B-1' for customer 2. Customer order numbers clash only within one customer,
    // so customer 1 may take it.
    QTest::newRow("mfg: another customer's number") << "MFG" << "B-1" << int(O::Changed);
    QTest::newRow("mfg: own customer's number") << "MFG" << "A-9" << int(O::Taken);
    // An apostrophe would end a string literal if the number were pasted into the SQL text; it
    // must pass like any other character.
    QTest::newRow("quote in number") << "MFG" << "O'Neil" << int(O::Changed);
    QTest::newRow("lab: another customer's number") << "LAB" << "B-1" << int(O::Changed);
    QTest::newRow("lab: own customer's number") << "LAB" << "A-9" << int(O::Taken);
    QTest::newRow("subcon: another sub-contractor's number") << "SUBCON" << "b-1" << int(O::Taken);
    QTest::newRow("subcon: free") << "SUBCON" << "A-2" << int(O::Changed);
}

// Order 1 of party 1, numbered 'A-1', is put in all four order tables, so one load(1) serves
// whichever topic the row names. Only check is called, so Changed here means that the number may
// be used.
void TstPoNoChange::checks()
{
    QFETCH(QString, topic);
    QFETCH(QString, newNo);
    QFETCH(int, outcome);
    Fixture f;
    f.exec("INSERT INTO PurchPO (POId, VendorCode, PONo, PODateT) VALUES (1, 1, 'A-1', '2026-06-01 00:00:00'), "
           "(2, 2, 'B-1', '2026-06-01 00:00:00')");
    // A work order number of another year still refuses: the number change tests every year.
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODateT) VALUES (1, 1, 'A-1', '2026-06-01 00:00:00'), "
           "(2, 2, 'B-1', '2025-06-01 00:00:00')");
    // Order 3 gives customer 1 a second number, 'A-9', which the rows about the customer's own
    // number run into.
    for (const char* table : {"MfgPO", "LabPO"})
        f.exec(QStringLiteral("INSERT INTO %1 (POId, CustId, PONo, PODateT) VALUES (1, 1, 'A-1', '2026-06-01 00:00:00'), "
                              "(2, 2, 'B-1', '2026-06-01 00:00:00'), (3, 1, 'A-9', '2026-06-01 00:00:00')")
                   .arg(QLatin1String(table)));
    OrderNumberChange change(f.open(), *orderTopic(topic));
    OrderNumberChange::Order order;
    QVERIFY(change.load(1, order));
    QCOMPARE(int(change.check(order, newNo).outcome), outcome);
}

void TstPoNoChange::purchaseOrderAndItsNotes()
{
    Fixture f;
    test::addPurchaseMasters(f);
    f.exec("INSERT INTO PurchPO (POId, VendorCode, PONo, PODate, PODateT) VALUES (1, 1, '7', '10/06/2026', '2026-06-10 00:00:00')");
    // Notes of this order, of another vendor with the same number, and of the
    // vendor's order of another year with the same number.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, PONo, PODate, PODateT) VALUES "
           "(1, 1, '7', '10/06/2026', '2026-06-10 00:00:00'), (2, 1, '7 ', '10/06/2026', '2026-06-10 00:00:00'), "
           "(3, 2, '7', '10/06/2026', '2026-06-10 00:00:00'), (4, 1, '7', '02/05/2025', '2025-05-02 00:00:00')");
    OrderNumberChange change(f.open(), *orderTopic("PURCH"));
    OrderNumberChange::Order order;
    QVERIFY(change.load(1, order));
    QCOMPARE(order.partyLabel, QStringLiteral(" VENDOR : Steel Mart"));
    // The number is given with blanks around it and the date moves too, so trimming and both date
    // columns are covered by one change.
    const auto r = change.change(order, "  7A ", QDate(2026, 6, 12));
    QVERIFY2(r.ok(), qPrintable(r.message));
    // Notes 1 and 2 count; note 2 is stored as '7 ', so a trailing blank does not hide it. Note 3
    // differs by vendor and note 4 by order date.
    QCOMPARE(r.documents, 2);
    // The order date is stored twice, as day/month/year text in PODate and as a timestamp in
    // PODateT, and the two must move together.
    QCOMPARE(f.scalar("SELECT PONo || '|' || PODate || '|' || PODateT FROM PurchPO").toString(),
             QStringLiteral("7A|12/06/2026|2026-06-12 00:00:00"));
    QCOMPARE(f.count("Purchase", "PONo = '7A' AND PODate = '12/06/2026'"), 2);
    QCOMPARE(f.count("Purchase", "PurchId IN (3, 4) AND PONo = '7'"), 2);
}

void TstPoNoChange::customerOrderAndItsChallans()
{
    Fixture f;
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo, PODate, PODateT) VALUES (1, 1, 'C-1', '10/06/2026', '2026-06-10 00:00:00')");
    f.exec("INSERT INTO DcInv (DcInvId, CustId, PONo, PODate, PODateT) VALUES "
           "(1, 1, 'c-1', '10/06/2026', '2026-06-10 00:00:00'), (2, 2, 'C-1', '10/06/2026', '2026-06-10 00:00:00')");
    OrderNumberChange change(f.open(), *orderTopic("MFG"));
    OrderNumberChange::Order order;
    QVERIFY(change.load(1, order));
    // The date stays 10 June, so this change concerns the number alone. The challan's 'c-1' must
    // still be found from the order's 'C-1'.
    const auto r = change.change(order, "C-2", QDate(2026, 6, 10));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(f.scalar("SELECT PONo FROM DcInv WHERE DcInvId = 1").toString(), QStringLiteral("C-2"));
    QCOMPARE(f.scalar("SELECT PONo FROM DcInv WHERE DcInvId = 2").toString(), QStringLiteral("C-1"));
    // A second change starts from the new number.
    QVERIFY(change.load(1, order));
    // A new date alone is not a change: the reloaded order is already 'C-2', so moving the day to
    // 11 June still gives Unchanged.
    QCOMPARE(int(change.change(order, "C-2", QDate(2026, 6, 11)).outcome), int(OrderNumberChange::Outcome::Unchanged));
}

namespace {

// The documents of an order kind that find their order by its party and number.
struct NamingDocuments {
    const char* topic;
    QString parties;      // inserts parties 1 and 2
    QString orderTable;
    // The same column name is used in the order table and in the document tables.
    QString partyColumn;
    QStringList tables;   // the documents' tables
    // oldNo needs a letter, since the documents get it in lower case ('W-1' becomes 'w-1') to show
    // that case is ignored.
    QString oldNo, newNo;
    QString partyLabel;   // as the change shows party 1
};

// Party 1's order numbered oldNo and, in each table, a document of this order (its
// number in other letter case), one of party 2 with the number and one of party
// 1's order of another year with the number: the change rewrites the first only,
// with the order.
void documentsFollowTheNumber(const NamingDocuments& d)
{
    Fixture f;
    f.exec(d.parties);
    // Table and column names cannot be bound as SQL parameters, so they are put into the text; the
    // number is bound.
    f.exec(QStringLiteral("INSERT INTO %1 (POId, %2, PONo, PODate, PODateT) VALUES (1, 1, ?, '10/06/2026', '2026-06-10 00:00:00')")
               .arg(d.orderTable, d.partyColumn),
           {d.oldNo});
    for (const QString& table : d.tables)
        f.exec(QStringLiteral("INSERT INTO %1 (DcId, %2, PONo, PODate, PODateT) VALUES (1, 1, ?, '10/06/2026', "
                              "'2026-06-10 00:00:00'), (2, 2, ?, '10/06/2026', '2026-06-10 00:00:00'), "
                              "(3, 1, ?, '02/05/2025', '2025-05-02 00:00:00')")
                   .arg(table, d.partyColumn),
               {d.oldNo.toLower(), d.oldNo, d.oldNo});
    OrderNumberChange change(f.open(), *orderTopic(d.topic));
    OrderNumberChange::Order order;
    QVERIFY(change.load(1, order));
    QCOMPARE(order.partyLabel, d.partyLabel);
    const auto r = change.change(order, d.newNo, QDate(2026, 6, 11));
    QVERIFY2(r.ok(), qPrintable(r.message));
    // One matching document in each of two tables makes 2. A kind with another number of tables
    // would need a different count here.
    QCOMPARE(r.documents, 2);
    for (const QString& table : d.tables) {
        QCOMPARE(f.scalar(QStringLiteral("SELECT PONo || '|' || PODate || '|' || PODateT FROM %1 WHERE DcId = 1").arg(table)).toString(),
                 d.newNo + QStringLiteral("|11/06/2026|2026-06-11 00:00:00"));
        QCOMPARE(f.count(table, "DcId IN (2, 3) AND PONo = ?", {d.oldNo}), 2);
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT PONo FROM %1").arg(d.orderTable)).toString(), d.newNo);
}

} // namespace

void TstPoNoChange::workOrderAndItsDcs()
{
    // A failed QVERIFY or QCOMPARE returns from the helper only, not from this slot, so nothing
    // that relies on its success should follow the call.
    documentsFollowTheNumber({"LAB", "INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme Forge'), (2, 'Bolt Works')",
                              "LabPO", "CustId", {"DcIncoming", "DcOutgoingInv"}, "W-1", "W-2", " CUSTOMER : Acme Forge"});
}

void TstPoNoChange::subContractOrderAndItsDocuments()
{
    documentsFollowTheNumber({"SUBCON",
                              "INSERT INTO Supplier (SuppId, SuppName) VALUES (1, 'Precision Platers'), (2, 'Heat Treaters')",
                              "SubConPO", "SuppId", {"DcSubConOutgoing", "DcSubConIncoming"}, "S-1", "S-2",
                              " SUPPLIER : Precision Platers"});
}

QTEST_GUILESS_MAIN(TstPoNoChange)
#include "tst_ponochange.moc"
