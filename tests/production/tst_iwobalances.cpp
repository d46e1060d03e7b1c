// The work orders' expected-back balances as return notes draw them: oldest first or
// from the chosen work order (held by id), cancelled ones giving too, what is left
// open, the exact give-back, and the tally of work orders with nothing open.
#include "core/platform/transaction.h"
#include "production/iwobalances.h"
#include "productiondata.h"

using namespace velto;
using velto::test::Fixture;

namespace {

// Work orders 3 and 5 expecting back 4 and 8 NUT (item 2) and issuing BOLT; both
// numbered "IW-1", in two financial years.
void twoWorkOrders(Fixture& f)
{
    test::addProductionMasters(f, false);
    // Work order 7 gets a header here but no lines below, so it has no balance to draw.
    f.exec("INSERT INTO ProdnIWOiss (DcId, DcNo, DcDateT, DcTally, cancl, StoreIssId) VALUES "
           "(3, 'IW-1', '2026-03-10 10:00:00', 0, 0, 0), (5, 'IW-1', '2026-06-10 10:00:00', 0, 0, 0), "
           "(7, 'IW-7', '2026-06-11 10:00:00', 0, 0, 0)");
    // Each work order has an issued line with only ItemIdOut set and an expected-back line with
    // only ItemId set, so filtering on ItemId = 2 finds exactly one row per order.
    f.exec("INSERT INTO ProdnIWOissSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES "
           "(3, 1, 1, 5, NULL, 0, 0), (3, 1.01, NULL, 0, 2, 4, 4), (5, 1, 1, 5, NULL, 0, 0), (5, 1.01, NULL, 0, 2, 8, 8)");
}

QString balances(Fixture& f)
{
    return QString("%1,%2").arg(f.scalar("SELECT BalQty FROM ProdnIWOissSub WHERE DcId = 3 AND ItemId = 2").toString(),
                                f.scalar("SELECT BalQty FROM ProdnIWOissSub WHERE DcId = 5 AND ItemId = 2").toString());
}

QString tallies(Fixture& f)
{
    return QString("%1,%2,%3").arg(f.scalar("SELECT DcTally FROM ProdnIWOiss WHERE DcId = 3").toString(),
                                   f.scalar("SELECT DcTally FROM ProdnIWOiss WHERE DcId = 5").toString(),
                                   f.scalar("SELECT DcTally FROM ProdnIWOiss WHERE DcId = 7").toString());
}

} // namespace

// Each test, and each data row, builds its own Fixture, so balances drawn in one never reach the
// next.
class TstIwoBalances : public QObject {
    Q_OBJECT
private slots:
    void drawAndTally_data();
    void drawAndTally();
    void openBalanceByWorkOrder();
    void giveBackRestoresAndUntallies();
};

void TstIwoBalances::drawAndTally_data()
{
    // Zero means no work order is chosen and the draw goes oldest first.
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("cancelThree");
    // Work order id and quantity in turn: "3,4,5,6" is 4 from work order 3, then 6 from 5.
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("undrawn");
    QTest::addColumn<QString>("left");     // balances of 3 and 5
    QTest::addColumn<QString>("tallied");  // 3, 5 and 7 (no rows: never tallied)
    // 10 takes all 4 of work order 3 and 6 of the 8 in 5, leaving 2 there, so only 3 is tallied.
    QTest::newRow("oldest first") << qint64(0) << "10" << false << "3,4,5,6" << "0" << "0,2" << "1,0,0";
    // The draw stays within the chosen order: 8 are given and 2 stay undrawn, although 3 still has
    // 4 open.
    QTest::newRow("the chosen one") << qint64(5) << "10" << false << "5,8" << "2" << "4,0" << "0,1,0";
    // Only 4 + 8 = 12 are open, so 3 of the 15 come back as undrawn.
    QTest::newRow("more than is open") << qint64(0) << "15" << false << "3,4,5,8" << "3" << "0,0" << "1,1,0";
    QTest::newRow("a cancelled one gives too") << qint64(0) << "2.5" << true << "3,2.5" << "0" << "1.5,8" << "0,0,0";
    QTest::newRow("nothing open in the chosen one") << qint64(7) << "1" << false << "" << "1" << "4,8" << "0,0,0";
}

void TstIwoBalances::drawAndTally()
{
    QFETCH(qint64, chosen);
    QFETCH(QString, qty);
    QFETCH(bool, cancelThree);
    QFETCH(QString, trace);
    QFETCH(QString, undrawn);
    QFETCH(QString, left);
    QFETCH(QString, tallied);
    Fixture f;
    twoWorkOrders(f);
    if (cancelThree)
        f.exec("UPDATE ProdnIWOiss SET cancl = 1 WHERE DcId = 3");
    QSqlDatabase db = f.open();
    Tx tx(db);
    IwoBalances b(db);
    const DocBalanceDraw::Result r = b.draw(2, parseNumber(qty), chosen);
    // A shortfall is no failure: the draw must succeed even when part or all of the quantity stays
    // undrawn.
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(stock::traceText(r.trace), trace);
    QCOMPARE(r.undrawn.toPlainString(), undrawn);
    QString why;
    // The tally follows the balances, so it is updated after the draw and inside the same
    // transaction.
    QVERIFY2(b.UpdateIwoTally(&why), qPrintable(why));
    QVERIFY(tx.commit());
    QCOMPARE(balances(f), left);
    QCOMPARE(tallies(f), tallied);
}

void TstIwoBalances::openBalanceByWorkOrder()
{
    Fixture f;
    twoWorkOrders(f);
    f.exec("UPDATE ProdnIWOiss SET cancl = 1 WHERE DcId = 5");
    IwoBalances b(f.open());
    // An empty result becomes -1, which matches no expected balance, so a failed read cannot pass
    // for zero. The cancelled order 5 still counts: 4 + 8 = 12.
    QCOMPARE(b.IwoOpenBalance(2, 0).value_or(-1), parseNumber("12"));
    QCOMPARE(b.IwoOpenBalance(2, 5).value_or(-1), parseNumber("8"));
    QCOMPARE(b.IwoOpenBalance(2, 7).value_or(-1), Quantity());
    QCOMPARE(b.IwoOpenBalance(1, 0).value_or(-1), Quantity());  // OUT rows are no balance
}

void TstIwoBalances::giveBackRestoresAndUntallies()
{
    Fixture f;
    twoWorkOrders(f);
    QSqlDatabase db = f.open();
    {
        Tx tx(db);
        IwoBalances b(db);
        const auto r = b.draw(2, parseNumber("10"), 0);
        QVERIFY(r.ok);
        QVERIFY(b.UpdateIwoTally(nullptr));
        QVERIFY(tx.commit());
        QCOMPARE(tallies(f), QString("1,0,0"));
        // The draw is already committed, so the give-back works on stored balances in a
        // transaction of its own.
        Tx undo(db);
        QString why;
        // The trace says where each part came from: 4 return to work order 3 and 6 to 5, turning
        // 0,2 back into 4,8.
        QVERIFY2(b.RestoreIwoBalances({{2, r.trace}}, &why), qPrintable(why));
        QVERIFY(undo.commit());
    }
    QCOMPARE(balances(f), QString("4,8"));
    // UpdateIwoTally is not called after the give-back, so RestoreIwoBalances itself must reopen
    // work order 3.
    QCOMPARE(tallies(f), QString("0,0,0"));
    // Nothing drawn gives nothing back.
    Tx tx(db);
    QVERIFY(IwoBalances(db).RestoreIwoBalances({{2, {}}}, nullptr));
    QVERIFY(tx.commit());
    QCOMPARE(balances(f), QString("4,8"));
}

// This main creates no GUI application, so a test that needs widgets cannot be added here without
// changing it.
QTEST_GUILESS_MAIN(TstIwoBalances)
#include "tst_iwobalances.moc"
