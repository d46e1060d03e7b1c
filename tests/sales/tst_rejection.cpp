// Rejections and rework on a challan and a labour DC outwards: the quantity bound,
// the re-tracking of the customer order and its exact undo, the invoice flag's lock.
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "dcsupport.h"
#include "documents/orderdraw.h"
#include "sales/rejection.h"
#include "testsupport.h"

#include <QTest>

using namespace velto;
using namespace velto::sales;
using velto::test::Fixture;

namespace {

// Test figures are written as text, so a value such as 4.001 goes through parseNumber and never
// passes through a double literal.
Quantity q(const char* text) { return parseNumber(QString::fromLatin1(text)); }

// Challan 7 of customer 1 against order "PO-1" (id 1): line 1 item 1 qty 10, line 2
// item 2 qty 4. Order line 1 holds 15 of item 1, line 2 holds 4 of item 2; the
// challan has drawn its full quantities as its own save does.
void makeChallan(Fixture& f, bool retrack = true, bool openOrder = false, const QString& poNo = QStringLiteral("PO-1"))
{
    velto::test::addSalesMasters(f);
    velto::test::addCustomerOrder(f, 1, 1, QStringLiteral("PO-1"), {{1, 15}, {2, 4}}, openOrder);
    // This column on the order decides whether a saved rejection re-tracks it; with 0 the open
    // quantities and the log stay as the challan's own save left them.
    f.exec("UPDATE MfgPO SET ReTrkRej = ? WHERE POId = 1", {retrack ? 1 : 0});
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, PONo, InvNo, InvAsPerRej, RejRem) VALUES (7, 1, 'DC-7', ?, NULL, 0, ' ')",
           {poNo});
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty, RewQty, RejRowRem) VALUES "
           "(7, 1, 1, 10, 0, 0, ' '), (7, 2, 2, 4, 0, 0, ' ')");
    // An open order gets no draw, so its challan has no MfgPOTrack rows and the middle part of
    // orderState is empty.
    if (openOrder)
        return;
    QSqlDatabase db = f.open();
    Tx tx(db);
    OrderDraw d(db, OrderKind::Customer);
    QVERIFY(d.draw(1, 7, 1, q("10")).ok && d.draw(1, 7, 2, q("4")).ok && d.settleTally(1));
    QVERIFY(tx.commit());
}

// Builds both challan lines with their fixed quantities 10 and 4. Row 1 carries the remark
// "cracked" whatever its figures are, and row 2 has none, so expected line states show "cracked"
// even where the quantities are zero.
QList<RejectionLine> figures(const char* rej1, const char* rew1, const char* rej2 = "0", const char* rew2 = "0")
{
    return {{1, 1, "P-100", q("10"), q(rej1), q(rew1), QStringLiteral("cracked")}, {2, 2, "S-200", q("4"), q(rej2), q(rew2), {}}};
}

// "open1 open2 | log rows | tally" of order 1 and challan 7.
QString orderState(Fixture& f)
{
    // Quantities are printed with three decimals, so states compare as plain text: 15 less 8.25
    // reads "6.750". A log row of zero still appears, as "2:0.000", which tells it apart from a
    // missing row.
    QStringList open, log;
    QSqlQuery a(f.open());
    a.exec("SELECT QtyToSend FROM MfgPOsub WHERE POId = 1 ORDER BY SlNo");
    while (a.next())
        open << Decimal::fromVariant(a.value(0)).toString(3);
    QSqlQuery b(f.open());
    b.exec("SELECT SlNo, QtyReduced FROM MfgPOTrack WHERE DCInvId = 7 ORDER BY SlNo");
    while (b.next())
        log << QStringLiteral("%1:%2").arg(b.value(0).toInt()).arg(Decimal::fromVariant(b.value(1)).toString(3));
    return open.join(' ') + " | " + log.join(' ') + " | " + f.scalar("SELECT POTally FROM MfgPO WHERE POId = 1").toString();
}

// Gives "rej/rew/remark" per line, joined by a space. A blank remark is stored as one space, so
// two untouched lines read "0/0/  0/0/ ", with two spaces in the middle and one at the end.
QString lineState(Fixture& f, const char* table = "DcInvSub", const char* key = "DcInvId", int id = 7)
{
    QStringList out;
    QSqlQuery a(f.open());
    // Table and key names cannot be bound as query parameters, so they are put into the text; that
    // lets the labour test reuse this for its own tables.
    a.exec(QStringLiteral("SELECT RejQty, RewQty, RejRowRem FROM %1 WHERE %2 = %3 ORDER BY SlNo").arg(table, key).arg(id));
    while (a.next())
        out << QStringLiteral("%1/%2/%3").arg(a.value(0).toDouble()).arg(a.value(1).toDouble()).arg(a.value(2).toString());
    return out.join(' ');
}

} // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
// which supplies its rows. Rename both together, or QFETCH finds no data. Each test builds its own
// Fixture, so none relies on what another stored.
class TstRejection : public QObject {
    Q_OBJECT
private slots:
    void quantityBound_data();
    void quantityBound();
    void retrackingDrawsAcceptedAndUndoesExactly();
    void ordersNotRetrackedAreLeftAlone_data();
    void ordersNotRetrackedAreLeftAlone();
    void invoiceFlagLocksOnceInvoiced_data();
    void invoiceFlagLocksOnceInvoiced();
    void labourDcWritesItsOwnTablesOnly();
    void documentDeletedMeanwhileIsRefused();
};

void TstRejection::quantityBound_data()
{
    QTest::addColumn<QString>("rej1");
    QTest::addColumn<QString>("rew1");
    QTest::addColumn<QString>("rej2");
    // The row number counts from 1; 0 means the save is expected to succeed.
    QTest::addColumn<int>("badRow");
    QTest::newRow("6 + 5 over 10") << "6" << "5" << "0" << 1;
    QTest::newRow("6 + 4 exactly 10") << "6" << "4" << "0" << 0;
    // Row 1 is within its bound (1 + 0 against 10) and row 2 exceeds 4 by a thousandth, so the
    // check must go past the first row and must not round.
    QTest::newRow("second row over") << "1" << "0" << "4.001" << 2;
}

void TstRejection::quantityBound()
{
    QFETCH(QString, rej1);
    QFETCH(QString, rew1);
    QFETCH(QString, rej2);
    QFETCH(int, badRow);
    Fixture f;
    makeChallan(f);
    const QString before = orderState(f);
    const RejectionSaveResult r = saveRejections(f.open(), RejectionArea::Mfg, 7, 1,
                                                 figures(rej1.toLatin1(), rew1.toLatin1(), rej2.toLatin1()), {}, false);
    QCOMPARE(r.badRow, badRow);
    QCOMPARE(r.ok, badRow == 0);
    // A refusal covers the whole save: when only row 2 is over, row 1's valid figures must not be
    // written either, and the order must not move.
    if (badRow) {
        QCOMPARE(lineState(f), QStringLiteral("0/0/  0/0/ "));
        QCOMPARE(orderState(f), before);
    }
    QCOMPARE(overQtyText(1, "10"), QStringLiteral(" At Row 1  :  Rejected Qty + Rework Qty should not be  greater than 10"));
}

void TstRejection::retrackingDrawsAcceptedAndUndoesExactly()
{
    Fixture f;
    makeChallan(f);
    const QString drawnFull = orderState(f);
    QCOMPARE(drawnFull, QStringLiteral("5.000 0.000 | 1:10.000 2:4.000 | 0"));
    QSqlDatabase db = f.open();

    // 2 rejected of 10 drawn from a line of 15: 7 stay open, the log holds 8.
    QVERIFY(saveRejections(db, RejectionArea::Mfg, 7, 1, figures("2", "0"), QStringLiteral("  bad lot "), false).ok);
    QCOMPARE(orderState(f), QStringLiteral("7.000 0.000 | 1:8.000 2:4.000 | 0"));
    QCOMPARE(lineState(f), QStringLiteral("2/0/cracked 0/0/ "));
    // Leading blanks of the document remark are dropped on saving, while the trailing one is kept.
    QCOMPARE(f.scalar("SELECT RejRem FROM DcInv WHERE DcInvId = 7").toString(), QStringLiteral("bad lot "));
    // The same figures again change nothing.
    QVERIFY(saveRejections(db, RejectionArea::Mfg, 7, 1, figures("2", "0"), {}, false).ok);
    // The undo must give back the logged 8, not the challan's 10: 7 + 8 - 8 stays 7, whereas 7 +
    // 10 - 8 would leave 9 open.
    QCOMPARE(orderState(f), QStringLiteral("7.000 0.000 | 1:8.000 2:4.000 | 0"));

    // A line wholly rejected or reworked logs 0 against its first open line; the
    // order is open again, so its tally is cleared.
    QVERIFY(saveRejections(db, RejectionArea::Mfg, 7, 1, figures("1.5", "0.25", "3", "1"), {}, false).ok);
    QCOMPARE(orderState(f), QStringLiteral("6.750 4.000 | 1:8.250 2:0.000 | 0"));

    // Zeros give the order back exactly what the challan's own save drew.
    QVERIFY(saveRejections(db, RejectionArea::Mfg, 7, 1, figures("0", "0"), {}, false).ok);
    QCOMPARE(orderState(f), drawnFull);
    QCOMPARE(lineState(f), QStringLiteral("0/0/cracked 0/0/ "));
}

void TstRejection::ordersNotRetrackedAreLeftAlone_data()
{
    QTest::addColumn<bool>("retrack");
    QTest::addColumn<bool>("openOrder");
    QTest::addColumn<QString>("poNo");
    // Each row takes away one condition for re-tracking and keeps the others. In the last, the
    // challan names no order although order 1 still holds log rows for it, and those must survive.
    QTest::newRow("order without re-tracking") << false << false << "PO-1";
    QTest::newRow("open order") << true << true << "PO-1";
    QTest::newRow("no order") << true << false << " ";
}

void TstRejection::ordersNotRetrackedAreLeftAlone()
{
    QFETCH(bool, retrack);
    QFETCH(bool, openOrder);
    QFETCH(QString, poNo);
    Fixture f;
    makeChallan(f, retrack, openOrder, poNo);
    const QString before = orderState(f);
    QVERIFY(saveRejections(f.open(), RejectionArea::Mfg, 7, 1, figures("2", "1"), {}, true).ok);
    // The order stays put, yet the line figures and the invoice flag are still stored, as the next
    // two checks show.
    QCOMPARE(orderState(f), before);
    QCOMPARE(lineState(f), QStringLiteral("2/1/cracked 0/0/ "));
    QCOMPARE(f.scalar("SELECT InvAsPerRej FROM DcInv WHERE DcInvId = 7").toInt(), 1);
}

void TstRejection::invoiceFlagLocksOnceInvoiced_data()
{
    QTest::addColumn<QVariant>("invNo");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("afterTicking");    // stored flag after a save with the box ticked
    QTest::addColumn<bool>("afterClearing");   // and after one with it cleared
    QTest::newRow("not invoiced (null)") << QVariant() << false << int(InvoiceBox::Enabled) << true << false;
    QTest::newRow("not invoiced (blank)") << QVariant(" ") << true << int(InvoiceBox::Enabled) << true << false;
    // Once invoiced, the stored flag wins over the box passed to the save: a ticked one cannot be
    // cleared, nor an unticked one set in the rows below.
    QTest::newRow("invoiced, ticked") << QVariant("INV-3") << true << int(InvoiceBox::LockedTicked) << true << true;
    QTest::newRow("invoiced, not ticked") << QVariant("INV-3") << false << int(InvoiceBox::Hidden) << false << false;
    QTest::newRow("Nil counts as invoiced") << QVariant("Nil") << false << int(InvoiceBox::Hidden) << false << false;
}

void TstRejection::invoiceFlagLocksOnceInvoiced()
{
    QFETCH(QVariant, invNo);
    QFETCH(bool, stored);
    QFETCH(int, box);
    QFETCH(bool, afterTicking);
    QFETCH(bool, afterClearing);
    Fixture f;
    // Re-tracking is off, so only the invoice number and the flag vary between rows.
    makeChallan(f, false);
    f.exec("UPDATE DcInv SET InvNo = ?, InvAsPerRej = ? WHERE DcInvId = 7", {invNo, stored ? 1 : 0});
    // The figures saved below are those stored: an invoice billed net of them may
    // keep them (it refuses changed ones).
    f.exec("UPDATE DcInvSub SET RejQty = 1 WHERE DcInvId = 7 AND SlNo = 1");
    QSqlDatabase db = f.open();
    // Read before the saves below, since they may change the flag the box state depends on.
    QCOMPARE(int(loadRejections(db, RejectionArea::Mfg, 7).box()), box);
    const auto flag = [&] { return f.scalar("SELECT InvAsPerRej FROM DcInv WHERE DcInvId = 7").toInt() != 0; };
    // The order matters: the clearing save starts from whatever this one stored. Row 1's remark
    // differs from the stored blank, and that alone does not make an invoiced document refuse the
    // save.
    QVERIFY(saveRejections(db, RejectionArea::Mfg, 7, 1, figures("1", "0"), {}, true).ok);
    QCOMPARE(flag(), afterTicking);
    QVERIFY(saveRejections(db, RejectionArea::Mfg, 7, 1, figures("1", "0"), {}, false).ok);
    QCOMPARE(flag(), afterClearing);
}

void TstRejection::labourDcWritesItsOwnTablesOnly()
{
    Fixture f;
    // The same order number and customer on the sales side must not be touched either.
    makeChallan(f);
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, InvNo, InvAsPerRej, RejRem) VALUES (5, 2, 'LDC-5', ' ', 0, ' ')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty, RejQty, RewQty, RejRowRem) VALUES "
           "(5, 1, 2, 8, 0, 0, ' '), (5, 2, 1, 3, 0, 0, ' ')");
    f.exec("INSERT INTO LabPO (POId, CustId, PONo, POTally) VALUES (1, 2, 'W-1', 0)");
    // Of 20 ordered, 8 are logged as drawn by DC 5, leaving 12. Order id 1 exists on the sales
    // side too, so a write to the wrong tables would show.
    f.exec("INSERT INTO LabPOsub (POId, SlNo, ItemId, Qty, QtyToSend) VALUES (1, 1, 2, 20, 12)");
    f.exec("INSERT INTO LABPOTrack (DCId, POId, SlNo, ItemId, QtyReduced) VALUES (5, 1, 1, 2, 8)");
    const QString salesBefore = orderState(f);
    QSqlDatabase db = f.open();

    const RejectionDoc doc = loadRejections(db, RejectionArea::Lab, 5);
    QVERIFY(doc.ok);
    QCOMPARE(doc.dcNo, QStringLiteral("LDC-5"));
    QCOMPARE(doc.custName, f.scalar("SELECT CustName FROM Customer WHERE CustId = 2").toString());
    QCOMPARE(doc.lines.size(), 2);
    QCOMPARE(doc.lines[0].itemCode, QStringLiteral("S-200"));
    QVERIFY(!doc.hasRejections());

    QList<RejectionLine> lines = doc.lines;
    // 9 exceeds the line's quantity of 8, so the labour side applies the same bound and names row
    // 1.
    lines[0].rej = q("9");
    QCOMPARE(saveRejections(db, RejectionArea::Lab, 5, 2, lines, {}, true).badRow, 1);
    lines[0].rej = q("3");
    // Rework alone may use up the full quantity of 3.
    lines[1].rew = q("3");
    lines[1].remark = QString(60, QLatin1Char('x'));
    QVERIFY(saveRejections(db, RejectionArea::Lab, 5, 2, lines, QStringLiteral("returned"), true).ok);
    // The 60-character remark is cut to 49 on saving, not refused.
    QCOMPARE(lineState(f, "DcOutgoingSubInv", "DcId", 5), QStringLiteral("3/0/  0/3/") + QString(49, QLatin1Char('x')));
    QCOMPARE(f.scalar("SELECT InvAsPerRej FROM DcOutgoingInv WHERE DcId = 5").toInt(), 1);
    // Although 3 were rejected and 3 reworked, the labour order keeps its 12 open and its log of
    // 8: this area does no re-tracking.
    QCOMPARE(f.scalar("SELECT QtyToSend FROM LabPOsub WHERE POId = 1").toDouble(), 12.0);
    QCOMPARE(f.scalar("SELECT QtyReduced FROM LABPOTrack WHERE DCId = 5").toDouble(), 8.0);
    QCOMPARE(orderState(f), salesBefore);
    QVERIFY(loadRejections(db, RejectionArea::Lab, 5).hasRejections());
}

void TstRejection::documentDeletedMeanwhileIsRefused()
{
    Fixture f;
    makeChallan(f);
    // The lines are loaded while the challan still exists, as a user's open form would hold them,
    // and are saved after it is gone.
    const QList<RejectionLine> lines = loadRejections(f.open(), RejectionArea::Mfg, 7).lines;
    QSqlDatabase other = f.open();
    QSqlQuery(other).exec("DELETE FROM DcInvSub WHERE DcInvId = 7");
    QSqlQuery(other).exec("DELETE FROM DcInv WHERE DcInvId = 7");
    const RejectionSaveResult r = saveRejections(f.open(), RejectionArea::Mfg, 7, 1, lines, {}, false);
    QVERIFY(!r.ok);
    // The outcome belongs in refusal, with error left empty; on failure the error text is printed.
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.refusal, DocOutcome::deletedElsewhereText());
}

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TstRejection)
#include "tst_rejection.moc"
