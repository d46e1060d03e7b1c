// The order draw: documents draw an item's quantity from an order's open lines in
// line order, log every step, mark the order delivered, and undo exactly.
#include "core/platform/transaction.h"
#include "core/platform/textnumber.h"
#include "documents/orderdraw.h"
#include "testsupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// Parses the text straight to a decimal, so a literal such as "3.333" reaches the draw without
// passing through a double.
Quantity q(const char* text) { return parseNumber(QString::fromLatin1(text)); }

// Order 1 of customer 1: item 10 on lines 1 (10) and 2 (5), item 20 on line 3 (7).
void makeOrder(Fixture& f, bool open = false)
{
    // The tally starts at 0, so a stored 1 can only come from settling the order after its lines
    // are drawn out.
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo, IsOpenPO, POTally, cancl) VALUES (1, 1, 'P-1', ?, 0, 0)", {open ? 1 : 0});
    // QtyToSend is the balance a draw reduces. It starts equal to Qty, so item 10 has 15 to give
    // over two lines and item 20 has 7 on one.
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, Qty, QtyToSend) VALUES (1, 1, 10, 10, 10), (1, 2, 10, 5, 5), (1, 3, 20, 7, 7)");
}

// Reads the balances from the table rather than through OrderDraw, so a test checks what was
// stored. The sort by SlNo lets callers compare the list position by position.
QList<Quantity> openQtys(Fixture& f)
{
    QList<Quantity> out;
    QSqlQuery query(f.open());
    query.exec("SELECT QtyToSend FROM MfgPOsub WHERE POId = 1 ORDER BY SlNo");
    while (query.next())
        out << Decimal::fromVariant(query.value(0));
    return out;
}

// Gives one "line:item:quantity" entry per log row of the document, joined by blanks. Three fixed
// decimals keep a zero row visible as "0.000"; a document without log rows gives an empty text.
QString logText(Fixture& f, int doc)
{
    QStringList parts;
    QSqlQuery query(f.open());
    query.prepare("SELECT SlNo, ItemId, QtyReduced FROM MfgPOTrack WHERE DCInvId = ? ORDER BY SlNo");
    query.addBindValue(doc);
    query.exec();
    while (query.next())
        parts << QStringLiteral("%1:%2:%3").arg(query.value(0).toInt()).arg(query.value(1).toInt())
                     .arg(Decimal::fromVariant(query.value(2)).toString(3));
    return parts.join(' ');
}

int storedTally(Fixture& f) { return f.scalar("SELECT POTally FROM MfgPO WHERE POId = 1").toInt(); }

} // namespace

// Each test builds its own Fixture and order, so no balance or log row carries over from one test
// or data row to the next.
class TstOrderDraw : public QObject {
    Q_OBJECT
private slots:
    void drawWalksLinesInOrder_data();
    void drawWalksLinesInOrder();
    void drawnOutOrderIsTalliedAndUndoRestoresExactly();
    void deliveredOnlyWhenNoLineIsOpen_data();
    void deliveredOnlyWhenNoLineIsOpen();
    void itemNotOnTheOrderDrawsNothing();
    void openOrderIsNeverDrawn();
    void refusedOutsideATransaction();
    void undoRestoresFractionsExactlyAcrossDocuments();
    void undoFailsWhenADrawnLineIsGone();
    void rollbackTakesTheDrawBack();
};

void TstOrderDraw::drawWalksLinesInOrder_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("open");     // lines 1, 2, 3 after the draw
    QTest::addColumn<QString>("log");      // line:item:qty
    QTest::addColumn<QString>("undrawn");
    QTest::newRow("partial, first line") << "4" << "6.000 5.000 7.000" << "1:10:4.000" << "0.000";
    QTest::newRow("across two lines") << "12" << "0.000 3.000 7.000" << "1:10:10.000 2:10:2.000" << "0.000";
    // The walk ends on the line that covers the rest, which keeps its balance.
    QTest::newRow("exactly the first line") << "10" << "0.000 5.000 7.000" << "1:10:10.000 2:10:0.000" << "0.000";
    QTest::newRow("exactly both lines") << "15" << "0.000 0.000 7.000" << "1:10:10.000 2:10:5.000" << "0.000";
    // Running short is not an error: 15 are drawn, 5 come back as undrawn, and the line of item 20
    // is not touched.
    QTest::newRow("more than the order holds") << "20" << "0.000 0.000 7.000" << "1:10:10.000 2:10:5.000" << "5.000";
    QTest::newRow("three decimals, exact") << "10.125" << "0.000 4.875 7.000" << "1:10:10.000 2:10:0.125" << "0.000";
}

void TstOrderDraw::drawWalksLinesInOrder()
{
    QFETCH(QString, qty);
    QFETCH(QString, open);
    QFETCH(QString, log);
    QFETCH(QString, undrawn);
    Fixture f;
    makeOrder(f);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    {
        // The transaction lives in its own block, so it is over before the balances, log and tally
        // are read below.
        Tx tx(db);
        const OrderDraw::Result r = draw.draw(1, 501, 10, parseNumber(qty));
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(r.undrawn.toString(3), undrawn);
        // Nothing may get lost between the two parts of the result: asking 20 gives 15 drawn and 5
        // undrawn, which add up to 20 again.
        QCOMPARE((r.drawn + r.undrawn).toString(3), parseNumber(qty).toString(3));
        QVERIFY(draw.settleTally(1));
        QVERIFY(tx.commit());
    }
    QStringList texts;
    for (const Quantity& v : openQtys(f))
        texts << v.toString(3);
    QCOMPARE(texts.join(' '), open);
    QCOMPARE(logText(f, 501), log);
    QCOMPARE(storedTally(f), 0);  // item 20 is still open
    // What is open is the 15 at the start less what was really drawn. For 20 asked that is 15 - 20
    // + 5 = 0, for 12 asked it is 3.
    QCOMPARE(draw.openQuantity(1, 10).toString(3), (q("15") - parseNumber(qty) + parseNumber(undrawn)).toString(3));
}

void TstOrderDraw::drawnOutOrderIsTalliedAndUndoRestoresExactly()
{
    Fixture f;
    makeOrder(f);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    {
        Tx tx(db);
        QVERIFY(draw.draw(1, 7, 10, q("15")).ok);
        QVERIFY(draw.draw(1, 7, 20, q("7")).ok);
        QVERIFY(draw.settleTally(1));
        QVERIFY(tx.commit());
    }
    QCOMPARE(storedTally(f), 1);
    {
        // A second document drawing nothing leaves everything alone.
        Tx tx(db);
        const OrderDraw::Result r = draw.draw(1, 8, 10, q("1"));
        // A drained order still answers ok; the empty step list and the full undrawn quantity tell
        // the caller that nothing was taken.
        QVERIFY(r.ok && r.steps.isEmpty());
        QCOMPARE(r.undrawn, q("1"));
        QVERIFY(tx.commit());
    }
    QCOMPARE(f.count("MfgPOTrack", "DCInvId = 8"), 0);
    QCOMPARE(draw.log(7).size(), 3);
    {
        Tx tx(db);
        QString error;
        // Undo works from the log rows of document 7. It also has to take the delivered mark back
        // itself, since settleTally is not called here and the tally is expected to be 0
        // afterwards.
        QVERIFY2(draw.undo(7, &error), qPrintable(error));
        QVERIFY(tx.commit());
    }
    QCOMPARE(openQtys(f), (QList<Quantity>{q("10"), q("5"), q("7")}));
    QCOMPARE(storedTally(f), 0);
    // The log rows go with the undo. If they stayed, a second undo would add the same quantities
    // to the lines again.
    QCOMPARE(f.count("MfgPOTrack"), 0);
    {
        // Undoing a document without log rows changes nothing.
        Tx tx(db);
        QVERIFY(draw.undo(7));
        QVERIFY(tx.commit());
    }
    QCOMPARE(openQtys(f), (QList<Quantity>{q("10"), q("5"), q("7")}));
}

void TstOrderDraw::deliveredOnlyWhenNoLineIsOpen_data()
{
    QTest::addColumn<QString>("open");  // lines 1, 2, 3 as stored
    QTest::addColumn<int>("tally");
    QTest::newRow("all drawn") << "0,0,0" << 1;
    QTest::newRow("one line open") << "0,0,7" << 0;
    // A line below 0 (stored by an earlier version) must not hide another's 7.
    QTest::newRow("below 0 beside an open line") << "-10,0,7" << 0;
    QTest::newRow("below 0, nothing open") << "-10,0,0" << 1;
    // Balances count to three decimals, so 0.0004 rounds to 0.000 and does not keep the order
    // open.
    QTest::newRow("half a thousandth is nothing") << "0,0.0004,0" << 1;
}

void TstOrderDraw::deliveredOnlyWhenNoLineIsOpen()
{
    QFETCH(QString, open);
    QFETCH(int, tally);
    Fixture f;
    makeOrder(f);
    const QStringList qtys = open.split(',');
    // The position in the list gives the line number: index 0 is SlNo 1. The filter needs no order
    // id because the fixture holds one order.
    for (int i = 0; i < qtys.size(); ++i)
        f.exec("UPDATE MfgPOsub SET QtyToSend = ? WHERE SlNo = ?", {qtys[i].toDouble(), i + 1});
    QSqlDatabase db = f.open();
    Tx tx(db);
    // A fresh OrderDraw has made no draws of its own, so the tally must follow from the stored
    // balances. Judging by their sum would fail for -10,0,7: the sum is -3, yet 7 are still open.
    QVERIFY(OrderDraw(db, OrderKind::Customer).settleTally(1));
    QVERIFY(tx.commit());
    QCOMPARE(storedTally(f), tally);
}

void TstOrderDraw::itemNotOnTheOrderDrawsNothing()
{
    Fixture f;
    makeOrder(f);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    Tx tx(db);
    // Item 99 is on no line of the order. That is a normal answer with everything undrawn, not a
    // failure.
    const OrderDraw::Result r = draw.draw(1, 3, 99, q("4"));
    QVERIFY(r.ok);
    QVERIFY(r.steps.isEmpty());
    QCOMPARE(r.undrawn, q("4"));
    QVERIFY(tx.commit());
    QCOMPARE(f.count("MfgPOTrack"), 0);
    QCOMPARE(openQtys(f), (QList<Quantity>{q("10"), q("5"), q("7")}));
}

void TstOrderDraw::openOrderIsNeverDrawn()
{
    Fixture f;
    makeOrder(f, true);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    Tx tx(db);
    const OrderDraw::Result r = draw.draw(1, 3, 10, q("4"));
    // An open order answers ok with openOrder set, which lets a caller tell it from an order that
    // has merely run out.
    QVERIFY(r.ok && r.openOrder);
    QVERIFY(r.steps.isEmpty());
    QVERIFY(tx.commit());
    QCOMPARE(f.count("MfgPOTrack"), 0);
    QCOMPARE(openQtys(f).first(), q("10"));
    // An order that no longer exists is an error, not a silent nothing.
    Tx tx2(db);
    // The call is made inside a transaction so that the refusal can only be about the missing
    // order 42.
    const OrderDraw::Result gone = draw.draw(42, 3, 10, q("4"));
    QVERIFY(!gone.ok);
    QVERIFY(gone.error.contains("no longer exists"));
}

void TstOrderDraw::refusedOutsideATransaction()
{
    Fixture f;
    makeOrder(f);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    // No Tx exists in this test. Draw, undo and settleTally each have to refuse before writing,
    // because their several writes could not be taken back together.
    const OrderDraw::Result r = draw.draw(1, 3, 10, q("4"));
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QString error;
    QVERIFY(!draw.undo(3, &error));
    QVERIFY(!draw.settleTally(1, &error));
    QCOMPARE(f.count("MfgPOTrack"), 0);
    QCOMPARE(openQtys(f).first(), q("10"));
}

void TstOrderDraw::undoRestoresFractionsExactlyAcrossDocuments()
{
    Fixture f;
    makeOrder(f);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    {
        Tx tx(db);
        for (int doc = 1; doc <= 3; ++doc)
            QVERIFY(draw.draw(1, doc, 10, q("3.333")).ok);
        // The same document drawing the same line again adds to its log row.
        QVERIFY(draw.draw(1, 3, 10, q("0.001")).ok);
        QVERIFY(tx.commit());
    }
    QCOMPARE(openQtys(f).first(), q("0.000"));
    QCOMPARE(logText(f, 3), QString("1:10:3.334 2:10:0.000"));
    for (int doc : {2, 1, 3}) {
        Tx tx(db);
        QVERIFY(draw.undo(doc));
        QVERIFY(tx.commit());
    }
    QCOMPARE(openQtys(f), (QList<Quantity>{q("10"), q("5"), q("7")}));
    QCOMPARE(f.scalar("SELECT QtyToSend FROM MfgPOsub WHERE POId = 1 AND SlNo = 1").toDouble(), 10.0);
}

void TstOrderDraw::undoFailsWhenADrawnLineIsGone()
{
    Fixture f;
    makeOrder(f);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    {
        Tx tx(db);
        QVERIFY(draw.draw(1, 4, 10, q("12")).ok);
        QVERIFY(tx.commit());
    }
    f.exec("DELETE FROM MfgPOsub WHERE POId = 1 AND SlNo = 2");
    Tx tx(db);
    QString error;
    QVERIFY(!draw.undo(4, &error));
    QVERIFY(error.contains("no longer exists"));
    tx.rollback();
    QCOMPARE(f.count("MfgPOTrack", "DCInvId = 4"), 2);
    QCOMPARE(openQtys(f).first(), q("0"));
}

void TstOrderDraw::rollbackTakesTheDrawBack()
{
    Fixture f;
    makeOrder(f);
    QSqlDatabase db = f.open();
    OrderDraw draw(db, OrderKind::Customer);
    {
        Tx tx(db);
        // Leaving the block without a commit makes the Tx roll back, which must remove the balance
        // changes and the log rows together.
        QVERIFY(draw.draw(1, 4, 10, q("12")).ok);
        // no commit: the document's save failed later
    }
    QCOMPARE(f.count("MfgPOTrack"), 0);
    QCOMPARE(openQtys(f), (QList<Quantity>{q("10"), q("5"), q("7")}));
}

// The class with Q_OBJECT is declared in this .cpp file, so the generated .moc has to be included
// after it.
QTEST_MAIN(TstOrderDraw)
#include "tst_orderdraw.moc"
