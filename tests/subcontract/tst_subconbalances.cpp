// The sub-contract DCs outwards as balance documents of DocBalanceDraw: 15 drawn
// against balances of 10 and 8 (0 and 3 left, traced in order, the first closed);
// a cancelled DC neither counts nor gives; the scope of one work order (number and
// date) and of one DC; everything given back exactly.
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "dcoutdata.h"
#include "documents/cashflowlock.h"
#include "documents/docbalancedraw.h"
#include "documents/orderdraw.h"

#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// DCs 1 and 2 of Precision Platers expecting 10 and 8 gears back (DC 2 on order
// "1 /26-27" of 10/06/2026); DC 3 cancelled with 50; DC 4 of another sub-contractor.
void setUp(MastersFixture& f)
{
    test::addDcOutMasters(f);
    const char* dcs = "INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, DcDateT, PONo, PODateT, cancl, DcTally) VALUES "
                      "(1, 1, '1', '01/06/2026', '2026-06-01 09:00:00', ' ', NULL, 0, 0), "
                      "(2, 1, '2', '02/06/2026', '2026-06-02 09:00:00', '1 /26-27', '2026-06-10 00:00:00', 0, 0), "
                      "(3, 1, '3', '03/06/2026', '2026-06-03 09:00:00', ' ', NULL, 1, 0), "
                      "(4, 2, '4', '04/06/2026', '2026-06-04 09:00:00', ' ', NULL, 0, 0)";
    f.exec(dcs);
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 10, NULL, 0, 0), (1, 1.01, NULL, 0, 2, 10, 10), (2, 1.01, NULL, 0, 2, 8, 8), "
           "(3, 1.01, NULL, 0, 2, 50, 50), (4, 1.01, NULL, 0, 2, 30, 30)");
}

} // namespace

class TstSubConBalances : public QObject {
    Q_OBJECT
private slots:
    void drawnOldestFirstAndGivenBack();
    void scopes_data();
    void scopes();
    void paidGrnIsLocked();
    void workOrderDrawAndUndo();
};

void TstSubConBalances::drawnOldestFirstAndGivenBack()
{
    MastersFixture f;
    setUp(f);
    QSqlDatabase db = f.open();
    DocBalanceDraw draw(db, BalanceKind::SubContractOutward);
    BalanceScope scope;
    scope.partyId = 1;
    QCOMPARE(draw.available(scope, 2), parseNumber("18").qty());
    Tx tx(db);
    const DocBalanceDraw::Result r = draw.draw(scope, 2, parseNumber("15").qty());
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(stock::traceText(r.trace), QString("1,10,2,5"));
    QCOMPARE(r.undrawn, parseNumber("0").qty());
    QString why;
    QVERIFY(draw.settleTallies({1, 2}, &why));
    QVERIFY(tx.commit());
    QCOMPARE(f.rows("SELECT DcId, DcTally FROM DcSubConOutgoing ORDER BY DcId"), QStringList({"1|1", "2|0", "3|0", "4|0"}));
    QCOMPARE(f.rows("SELECT DcId, BalQty FROM DcSubConOutgoingSub WHERE ItemId = 2 ORDER BY DcId"),
             QStringList({"1|0", "2|3", "3|50", "4|30"}));
    Tx back(db);
    QList<qint64> touched;
    QVERIFY(draw.giveBack(2, r.trace, &touched, &why));
    QVERIFY(draw.settleTallies(touched, &why));
    QVERIFY(back.commit());
    QCOMPARE(f.rows("SELECT DcId, BalQty FROM DcSubConOutgoingSub WHERE ItemId = 2 ORDER BY DcId"),
             QStringList({"1|10", "2|8", "3|50", "4|30"}));
    QCOMPARE(f.rows("SELECT DcId, DcTally FROM DcSubConOutgoing ORDER BY DcId"), QStringList({"1|0", "2|0", "3|0", "4|0"}));
}

void TstSubConBalances::scopes_data()
{
    QTest::addColumn<QString>("orderNo");
    QTest::addColumn<QDate>("orderDate");
    QTest::addColumn<qint64>("docId");
    QTest::addColumn<QString>("available");
    QTest::newRow("the work order of its date") << "1 /26-27" << QDate(2026, 6, 10) << qint64(0) << "8";
    QTest::newRow("that number of another date") << "1 /26-27" << QDate(2025, 6, 10) << qint64(0) << "0";
    QTest::newRow("one DC") << "" << QDate() << qint64(1) << "10";
    QTest::newRow("a cancelled DC") << "" << QDate() << qint64(3) << "0";
    QTest::newRow("another sub-contractor's DC") << "" << QDate() << qint64(4) << "0";
}

void TstSubConBalances::scopes()
{
    QFETCH(QString, orderNo);
    QFETCH(QDate, orderDate);
    QFETCH(qint64, docId);
    QFETCH(QString, available);
    MastersFixture f;
    setUp(f);
    BalanceScope scope;
    scope.partyId = 1;
    if (!orderNo.isEmpty()) {
        scope.orderNo = orderNo;
        scope.orderDate = orderDate;
    }
    if (docId)
        scope.docId = docId;
    bool ok = false;
    QCOMPARE(DocBalanceDraw(f.open(), BalanceKind::SubContractOutward).available(scope, 2, &ok), parseNumber(available).qty());
    QVERIFY(ok);
}

// A goods received note on which money has moved (Balance below TotVal) is frozen,
// whichever of the invoice's rows is asked.
void TstSubConBalances::paidGrnIsLocked()
{
    MastersFixture f;
    setUp(f);
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, InvNo, TotVal, Balance) VALUES "
           "(1, 1, 'G-1', 'S/9', 1220.02, 1220.02), (2, 1, 'G-2', 'S/9', 1220.02, 1220.02)");
    QSqlDatabase db = f.open();
    QCOMPARE(invoiceRowIds(db, SubConGrnRows, " S/9 ", 1), QList<int>({1, 2}));
    QVERIFY(!CashFlowLock(db, SubConGrnRows, {1, 2}));
    f.exec("UPDATE DcSubConIncoming SET Balance = 1000 WHERE DcId = 2");
    QVERIFY(CashFlowLock(db, SubConGrnRows, {1, 2}));
    QVERIFY(invoiceRowIds(db, SubConGrnRows, "S/9", 2).isEmpty());
}

// A receipt drawing a work order: a quantity ending exactly on a line logs a 0.000
// row for the next open line of the item (which keeps its quantity); the order is
// received only when no line has anything open; the undo gives everything back.
void TstSubConBalances::workOrderDrawAndUndo()
{
    MastersFixture f;
    test::addDcOutMasters(f);
    SubConPoEntry wo = test::validWorkOrder();
    wo.isScheduled = true;  // the gears on two lines
    wo.lines = {test::woLine("1", "GR-2", "10", "5"), test::woLine("2", "GR-2", "5", "5"), test::woLine("3", "SH-1", "4", "40")};
    QVERIFY(SubConWorkOrders(f.open()).save(wo, PoWrite::New, false).ok());
    const int poId = f.scalar("SELECT POId FROM SubConPO").toInt();
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::SubContract);
    Tx tx(db);
    OrderDraw::Result r = draw.draw(poId, 7, 2, parseNumber("10"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.steps, QList<OrderDraw::Step>({{1, parseNumber("10")}, {2, parseNumber("0")}}));
    r = draw.draw(poId, 7, 1, parseNumber("4"));
    QVERIFY(r.ok);
    QString why;
    QVERIFY(draw.settleTally(poId, &why));
    QVERIFY(tx.commit());
    QCOMPARE(f.rows("SELECT SlNo, QtyToReci FROM SubConPOsub ORDER BY SlNo"), QStringList({"1|0", "2|5", "3|0"}));
    QCOMPARE(f.rows("SELECT DCId, POId, SlNo, ItemId, QtyReduced FROM SubconPOTrack ORDER BY rowid"),
             QStringList({QString("7|%1|1|2|10").arg(poId), QString("7|%1|2|2|0").arg(poId), QString("7|%1|3|1|4").arg(poId)}));
    QCOMPARE(f.scalar("SELECT POTally FROM SubConPO").toInt(), 0);  // line 2 is still open
    Tx back(db);
    QVERIFY(draw.undo(7, &why));
    QVERIFY(back.commit());
    QCOMPARE(f.rows("SELECT SlNo, QtyToReci FROM SubConPOsub ORDER BY SlNo"), QStringList({"1|10", "2|5", "3|4"}));
    QCOMPARE(f.count("SubconPOTrack"), 0);
}

QTEST_GUILESS_MAIN(TstSubConBalances)
#include "tst_subconbalances.moc"
