// DCs outwards: the inward balances drawn oldest DC first with their traces and
// texts, the work order drawn in line order, the reference DC and its cost centre,
// the "Nil" mark, the stock issue first-in first-out, and the exact undo of all of
// it on Modify and Delete, each save one transaction (the ledger checker run after).
#include "core/platform/appstate.h"
#include "outwarddata.h"
#include "pairedrows.h"

#include <QRegularExpression>
#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::ledgerSound;
using velto::test::outLine;
using velto::test::outwardDc;

namespace {

// Saves the entry as a new DC and gives its key, or 0 when refused or failed, so a plain QVERIFY
// on the result catches both. The reason goes to the test log, as the caller gets only the number.
int save(Fixture& f, const OutwardDcEntry& e)
{
    const DocOutcome o = OutwardDcs(f.open()).save(e, true);
    if (!o.ok())
        qWarning("%s", qPrintable(o.text));
    return o.ok() ? o.key : 0;
}

// Every Modify here sends its entry through this, so that it carries the key of the saved DC. The
// entry is taken by value; the caller's own copy changes only where the result is assigned back to
// it.
OutwardDcEntry shown(int dcId, OutwardDcEntry e) { return test::shownAs(dcId, std::move(e)); }

// Adds up the item's lines within one inward DC. The sum over no lines is NULL and reads as 0, so
// a wrong id or item looks like a balance fully drawn.
double bal(Fixture& f, int dcId, int item)
{
    return f.scalar("SELECT SUM(BalQty) FROM DcIncomingsub WHERE DcId = ? AND ItemId = ?", {dcId, item}).toDouble();
}

// The column name is put into the SQL text because a bound value cannot stand for a column. No DC
// is named in the query, so call it only while a single outward DC is stored.
QString lineCol(Fixture& f, const char* column, int sl = 1)
{
    return f.scalar(QString("SELECT %1 FROM DcOutgoingSubInv WHERE SlNo = ?").arg(column), {sl}).toString();
}

// Like lineCol, this reads the header without naming a DC; once two are stored, the tests query by
// DcId instead.
QString header(Fixture& f, const char* column) { return f.scalar(QString("SELECT %1 FROM DcOutgoingInv").arg(column)).toString(); }

// A write whose stock issue is followed by a failure.
class FailingAfterIssue : public OutwardDcWrite {
public:
    using OutwardDcWrite::OutwardDcWrite;
    // The real post runs to its end first, so inward balances, work order and stock issue are all
    // written before the failure is reported. A refusal from the real post is passed on unchanged,
    // which keeps it apart from the made-up failure.
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override
    {
        const DocOutcome o = OutwardDcWrite::post(db, key, adding);
        return o.ok() ? DocOutcome::failed("disk full") : o;
    }
};

} // namespace

// Each test builds its own Fixture and masters, so none relies on rows left by another and the
// tests can run in any order or singly.
class TstOutwardDcs : public QObject {
    Q_OBJECT
private slots:
    void drawsOldestInwardDcFirst();
    void exactBalanceEndsTheDraw();
    void pickedReferenceDcAloneIsDrawn();
    void oneDcStandsOnceInTheReference();
    void shortInwardBalanceRefuses();
    void workOrderDrawnInLineOrder();
    void openWorkOrderNeverDrawn();
    void nilMark_data();
    void nilMark();
    void stockIssuedFirstInFirstOut();
    void stockShortfallRollsEverythingBack();
    void failureAfterTheIssueLeavesNothing();
    void unchangedModifyGivesTheSameState();
    void modifySmallerThenDeleteRestoresAll();
    void issueFollowsTheDcNotTheSetting();
    void longTraceGivenBackWhole();
    void changeRefusals_data();
    void changeRefusals();
    void sharedInvoiceBlocksDelete();
    void uncautionedModifyLeavesTheInvoice_data();
    void uncautionedModifyLeavesTheInvoice();
    void numberPerBookAndYear_data();
    void numberPerBookAndYear();
};

void TstOutwardDcs::drawsOldestInwardDcFirst()
{
    Fixture f;
    test::addLabourMasters(f, false);
    // DC 9 goes in before DC 7, so drawing in the order of entry would give the wrong result. DC 7
    // is dated 08/06 and DC 9 10/06: the 150 must take 100 from the first and 50 from the second.
    test::addInwardDc(f, 9, "", {{1, 100}}, 1);
    test::addInwardDc(f, 7, "", {{1, 100}}, 1);
    test::addInwardDc(f, 8, "", {{1, 100}}, 1, 2);  // another customer's
    QCOMPARE(save(f, outwardDc({outLine("1", "P-100", "150")})), 1);
    QCOMPARE(bal(f, 7, 1), 0.0);
    QCOMPARE(bal(f, 9, 1), 50.0);
    QCOMPARE(bal(f, 8, 1), 100.0);
    // The trace is pairs of inward DC id and quantity, with no comma at the end. The two texts for
    // the reader, DcNos and DCsDate, do end in a comma.
    QCOMPARE(lineCol(f, "UpdateTrack"), QString("7,100,9,50"));
    QCOMPARE(lineCol(f, "DcNos"), QString("D-7(100),D-9(50),"));
    QCOMPARE(lineCol(f, "DCsDate"), QString("08/06/2026,10/06/2026,"));
    QCOMPARE(lineCol(f, "Qty").toDouble(), 150.0);
    QCOMPARE(header(f, "RefDcNo"), QString("D-7,D-9"));
    QCOMPARE(header(f, "RefDcDateT"), QString("2026-07-01 00:00:00"));  // several: the date typed stays
    // Both inward DCs carry cost centre 1, yet none is taken over: the centre comes from the
    // reference only when that is a single DC.
    QCOMPARE(header(f, "CostCntrId").toInt(), 0);
    // DcTally marks an inward DC with nothing left to send back. DC 9 still holds 50, so it stays
    // open.
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming WHERE DcId = 7").toInt(), 1);
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming WHERE DcId = 9").toInt(), 0);
    QCOMPARE(f.scalar("SELECT ProdName FROM ProductL").toString(), QString("P-100  job done"));
    QCOMPARE(header(f, "InvNo"), QString());
    QVERIFY(f.scalar("SELECT StoreIssId FROM DcOutgoingInv").isNull());
}

void TstOutwardDcs::exactBalanceEndsTheDraw()
{
    Fixture f;
    test::addLabourMasters(f, false);
    // DC 7 holds two items, so that using up one of them does not yet close it.
    test::addInwardDc(f, 7, "", {{1, 100}, {2, 5}}, 1);
    test::addInwardDc(f, 9, "", {{1, 100}});
    QVERIFY(save(f, outwardDc({outLine("1", "P-100", "100")})));
    QCOMPARE(bal(f, 7, 1), 0.0);
    // The draw stops once the quantity is met. DC 9 must not enter the trace with a zero, as the
    // reference would then name two DCs and lose its date and cost centre.
    QCOMPARE(bal(f, 9, 1), 100.0);
    QCOMPARE(lineCol(f, "UpdateTrack"), QString("7,100"));
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming WHERE DcId = 7").toInt(), 0);  // shafts still owed
    QCOMPARE(header(f, "RefDcNo"), QString("D-7"));
    QCOMPARE(header(f, "RefDcDate"), QString("08/06/2026"));
    QCOMPARE(header(f, "CostCntrId").toInt(), 1);

    // The last 5 shafts leave on a second DC, and only now is nothing of either item left on DC 7,
    // so its tally is set.
    OutwardDcEntry e = outwardDc({outLine("1", "S-200", "5")});
    e.dcNo = "2 /26-27";
    QVERIFY(save(f, e));
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming WHERE DcId = 7").toInt(), 1);
}

void TstOutwardDcs::pickedReferenceDcAloneIsDrawn()
{
    Fixture f;
    test::addLabourMasters(f, false);
    test::addInwardDc(f, 7, "", {{1, 100}}, 1);
    test::addInwardDc(f, 9, "", {{1, 100}}, 2);
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "30")});
    // The blanks around the number are dropped before it is matched, and the header stores it
    // without them.
    e.refDcNo = " D-9 ";
    e.refDcPicked = true;
    QVERIFY(save(f, e));
    // DC 7 is older and has enough, but a picked reference overrides the oldest-first rule.
    QCOMPARE(bal(f, 7, 1), 100.0);
    QCOMPARE(bal(f, 9, 1), 70.0);
    // The trace is written even though the two texts stay empty: it records which inward DC the 30
    // came from, while the reference already names that DC for the reader.
    QCOMPARE(lineCol(f, "UpdateTrack"), QString("9,30"));
    QCOMPARE(lineCol(f, "DcNos"), QString());
    QCOMPARE(lineCol(f, "DCsDate"), QString());
    QCOMPARE(header(f, "RefDcNo"), QString("D-9"));
    QCOMPARE(header(f, "CostCntrId").toInt(), 2);

    // A text that is no entry of the list is no reference: the draw is free.
    e.dcNo = "2 /26-27";
    e.refDcNo = "D-9x";
    e.refDcPicked = false;
    QVERIFY(save(f, e));
    // The free draw goes back to the oldest DC: 30 come from DC 7, and D-7 replaces the typed text
    // as the reference.
    QCOMPARE(bal(f, 7, 1), 70.0);
    QCOMPARE(f.scalar("SELECT RefDcNo FROM DcOutgoingInv WHERE DcId = 2").toString(), QString("D-7"));
}

void TstOutwardDcs::oneDcStandsOnceInTheReference()
{
    Fixture f;
    test::addLabourMasters(f, false);
    test::addInwardDc(f, 12, "", {{1, 10}, {2, 10}});
    test::addInwardDc(f, 112, "", {{1, 10}});
    QVERIFY(save(f, outwardDc({outLine("1", "P-100", "15"), outLine("2", "S-200", "4")})));
    QCOMPARE(header(f, "RefDcNo"), QString("D-12,D-112"));
    QCOMPARE(lineCol(f, "DcNos", 2), QString("D-12(4),"));
}

void TstOutwardDcs::shortInwardBalanceRefuses()
{
    Fixture f;
    test::addLabourMasters(f, false);
    test::addInwardDc(f, 7, "", {{1, 100}});
    test::addInwardDc(f, 9, "", {{1, 20}}, 0, 1, true);  // cancelled: gives nothing
    const QString before = test::drawnState(f);
    // Both lines are short, and the first one is reported. Nothing of S-200 came in, so the limit
    // named is 0.
    const DocOutcome o = OutwardDcs(f.open()).save(outwardDc({outLine("1", "S-200", "1"), outLine("2", "P-100", "100.5")}), true);
    QCOMPARE(o.status, DocOutcome::Status::Refused);
    QCOMPARE(o.text, QString("Qty should be greater than zero and less than  0"));
    // The line in the outcome counts from zero.
    QCOMPARE(o.line, 0);
    // The limit named is 100, not 120, because the 20 on the cancelled DC do not count. Half a
    // piece over the balance is enough to refuse.
    const DocOutcome o2 = OutwardDcs(f.open()).save(outwardDc({outLine("1", "P-100", "100.5")}), true);
    QCOMPARE(o2.text, QString("Qty should be greater than zero and less than  100"));
    QCOMPARE(f.count("DcOutgoingInv"), 0);
    QCOMPARE(f.count("ProductL"), 0);
    QCOMPARE(test::drawnState(f), before);
}

void TstOutwardDcs::workOrderDrawnInLineOrder()
{
    Fixture f;
    test::addLabourMasters(f, false);
    // Two lines of the same item, 100 and 40, so the order in which they are drawn shows.
    test::addWorkOrder(f, 4, "WO/1", {100, 40});
    test::addInwardDc(f, 7, "WO/1", {{1, 200}});
    test::addInwardDc(f, 8, "", {{1, 500}});  // no order: not drawn by an order's DC
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "100")});
    e.poNo = "WO/1";
    const int id = save(f, e);
    QVERIFY(id);
    QCOMPARE(f.scalar("SELECT QtyToSend FROM LabPOsub WHERE SlNo = 1").toDouble(), 0.0);
    QCOMPARE(f.scalar("SELECT QtyToSend FROM LabPOsub WHERE SlNo = 2").toDouble(), 40.0);
    // A trace row is written for the second order line too, with 0 drawn from it. That is why the
    // count is still 2 after the Modify to 140.
    QCOMPARE(test::dump(f, "SELECT DCId, POId, SlNo, ItemId, QtyReduced FROM LABPOTrack ORDER BY SlNo"),
             QString("1|4|1|1|100\n1|4|2|1|0\n"));
    QCOMPARE(f.scalar("SELECT POTally FROM LabPO").toInt(), 0);
    QCOMPARE(bal(f, 7, 1), 100.0);
    QCOMPARE(bal(f, 8, 1), 500.0);

    // On Modify the DC's own 100 are given back before the new quantity is drawn. Without that the
    // order would have only 40 left and 140 would be refused.
    e = shown(id, e);
    e.lines[0].qty = parseNumber("140");
    QVERIFY(OutwardDcs(f.open()).save(e, false).ok());
    QCOMPARE(f.scalar("SELECT SUM(QtyToSend) FROM LabPOsub").toDouble(), 0.0);
    QCOMPARE(f.scalar("SELECT POTally FROM LabPO").toInt(), 1);
    QCOMPARE(f.count("LABPOTrack"), 2);

    // More than the order holds (its balance is 140 with the DC's own draw given back):
    // refused with the balance, nothing changed; never drawn short without a word.
    e.lines[0].qty = parseNumber("180");
    // Goods are not what runs short here: with the own draw given back, DC 7 holds 200 and would
    // cover 180. The order's 140 alone sets the limit.
    const DocOutcome over = OutwardDcs(f.open()).save(e, false);
    QVERIFY(over.refusedToUser());
    QCOMPARE(over.text, QStringLiteral("In Row: 1 , Qty should not be greater than 140"));
    QCOMPARE(f.scalar("SELECT SUM(QtyReduced) FROM LABPOTrack").toDouble(), 140.0);
    QCOMPARE(f.scalar("SELECT Qty FROM DcOutgoingSubInv").toDouble(), 140.0);
    QCOMPARE(bal(f, 7, 1), 60.0);

    // Delete must put each order line back to its own quantity, 100 and 40, not just restore the
    // sum, and it must also lift the order's tally.
    QVERIFY(OutwardDcs(f.open()).remove(id).ok());
    QCOMPARE(test::dump(f, "SELECT SlNo, QtyToSend FROM LabPOsub ORDER BY SlNo"), QString("1|100\n2|40\n"));
    QCOMPARE(f.scalar("SELECT POTally FROM LabPO").toInt(), 0);
    QCOMPARE(f.count("LABPOTrack"), 0);
    QCOMPARE(bal(f, 7, 1), 200.0);
}

void TstOutwardDcs::openWorkOrderNeverDrawn()
{
    Fixture f;
    test::addLabourMasters(f, false);
    // The order's line says 10 and the DC sends 50. An open order neither limits the quantity nor
    // gets a trace row, but the inward DC is drawn as usual, from 200 to 150.
    test::addWorkOrder(f, 4, "WO/OPEN", {10}, true);
    test::addInwardDc(f, 7, "WO/OPEN", {{1, 200}});
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "50")});
    e.poNo = "WO/OPEN";
    QVERIFY(save(f, e));
    QCOMPARE(f.scalar("SELECT QtyToSend FROM LabPOsub").toDouble(), 10.0);
    QCOMPARE(f.count("LABPOTrack"), 0);
    QCOMPARE(f.scalar("SELECT POTally FROM LabPO").toInt(), 0);
    QCOMPARE(bal(f, 7, 1), 150.0);
}

void TstOutwardDcs::nilMark_data()
{
    QTest::addColumn<QString>("stored");   // InvNo before the Modify
    QTest::addColumn<QString>("remark2");  // the second line's remark
    QTest::addColumn<QString>("expected");
    // The mark needs NV on every line; the remark is compared without regard to case or blanks
    // around it. The first line is NV in every row here, so the second one decides.
    QTest::newRow("all NV in any case and spacing") << "" << "  nV " << "Nil";
    QTest::newRow("one valued line") << "" << "ok" << "";
    // The mark is worked out again at each Modify, so a stored Nil is cleared as soon as one line
    // has a value.
    QTest::newRow("valued line clears Nil") << "Nil" << "" << "";
    QTest::newRow("all NV keeps Nil") << "Nil" << "NV" << "Nil";
    // A number other than Nil belongs to an invoice already made, and losing it would cut the DC
    // off from that invoice.
    QTest::newRow("a real invoice is never overwritten") << "17" << "NV" << "17";
    QTest::newRow("a real invoice stays with values") << "17" << "x" << "17";
}

void TstOutwardDcs::nilMark()
{
    QFETCH(QString, stored);
    QFETCH(QString, remark2);
    QFETCH(QString, expected);
    Fixture f;
    test::addLabourMasters(f, false);
    test::addInwardDc(f, 7, "", {{1, 100}, {2, 100}});
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "1", "NV"), outLine("2", "S-200", "1")});
    const int id = save(f, e);
    QVERIFY(id);
    QCOMPARE(lineCol(f, "DcRowRem", 2), QString(" "));  // blank: as typed plus a blank
    // An empty text in the row is stored as NULL, the state of a DC without an invoice.
    f.exec("UPDATE DcOutgoingInv SET InvNo = ?", {stored.isEmpty() ? QVariant() : QVariant(stored)});
    e = shown(id, e);
    e.lines[1].remark = remark2;
    QVERIFY(OutwardDcs(f.open()).save(e, false).ok());
    // NULL and an empty text both read as an empty string here, so the rows do not tell the two
    // apart.
    QCOMPARE(header(f, "InvNo"), expected);
    QCOMPARE(lineCol(f, "DcRowRem", 1), QString("NV"));
}

void TstOutwardDcs::stockIssuedFirstInFirstOut()
{
    Fixture f;
    test::addLabourMasters(f, true);
    test::addInwardDc(f, 7, "", {{1, 100}});
    // The 500 lot lies between the two that are drawn. It has the same item but a different first
    // number, so it must be passed over although it could cover the whole 30.
    const qint64 r5 = test::addLot(f, 1, 1, "20");
    const qint64 other = test::addLot(f, 2, 1, "500");
    const qint64 r8 = test::addLot(f, 1, 1, "50");
    // 30 pieces take all 20 of the first lot and 10 of the later one, leaving 40 there.
    QVERIFY(save(f, outwardDc({outLine("1", "P-100", "30")}, true)));
    const qint64 issue = f.scalar("SELECT StoreIssId FROM DcOutgoingInv").toLongLong();
    QVERIFY(issue > 0);
    QCOMPARE(f.scalar("SELECT TI FROM StoreIss WHERE Id = ?", {issue}).toInt(), 4);
    QCOMPARE(f.scalar("SELECT ToWhom FROM StoreIss WHERE Id = ?", {issue}).toString(), QString("Acme Forge"));
    // The issue's trace holds lot and quantity, the lot's own trace holds issue and quantity. The
    // two must agree, or an issue could not be given back to the right lots.
    QCOMPARE(f.scalar("SELECT Trak FROM StoreIssSub WHERE Id = ?", {issue}).toString(), QString("%1,20,%2,10").arg(r5).arg(r8));
    QCOMPARE(f.scalar("SELECT BalQty FROM StoreAddSub WHERE Id = ?", {r5}).toDouble(), 0.0);
    QCOMPARE(f.scalar("SELECT BalQty FROM StoreAddSub WHERE Id = ?", {r8}).toDouble(), 40.0);
    QCOMPARE(f.scalar("SELECT BalQty FROM StoreAddSub WHERE Id = ?", {other}).toDouble(), 500.0);
    QCOMPARE(f.scalar("SELECT Trak FROM StoreAddSub WHERE Id = ?", {r8}).toString(), QString("%1,10").arg(issue));
    ledgerSound(f);
}

void TstOutwardDcs::stockShortfallRollsEverythingBack()
{
    Fixture f;
    test::addLabourMasters(f, true);
    test::addWorkOrder(f, 4, "WO/1", {500});
    test::addInwardDc(f, 7, "WO/1", {{1, 100}, {2, 10}});
    test::addLot(f, 1, 1, "20");
    test::addLot(f, 1, 1, "50");
    test::addLot(f, 1, 2, "10");
    const QString before = test::drawnState(f);
    OutwardDcEntry e = outwardDc({outLine("1", "S-200", "5"), outLine("2", "P-100", "80")}, true);
    e.poNo = "WO/1";
    const DocOutcome o = OutwardDcs(f.open()).save(e, true);
    QCOMPARE(o.status, DocOutcome::Status::Refused);
    // The text counts rows from 1 and the outcome's line from 0, so both point to the second line.
    QCOMPARE(o.text, QString("In Row: 2 , Qty should not be greater than 70"));
    QCOMPARE(o.line, 1);
    QCOMPARE(test::drawnState(f), before);
    // Rows written before the refusal have to go as well, not only the balances; the product name
    // row is among them.
    for (const char* t : {"DcOutgoingInv", "DcOutgoingSubInv", "LABPOTrack", "ProductL", "StoreIss", "StoreIssSub"})
        QCOMPARE(f.count(t), 0);
    ledgerSound(f);
}

void TstOutwardDcs::failureAfterTheIssueLeavesNothing()
{
    Fixture f;
    test::addLabourMasters(f, true);
    test::addWorkOrder(f, 4, "WO/1", {500});
    test::addInwardDc(f, 7, "WO/1", {{1, 100}});
    test::addLot(f, 1, 1, "50");
    const QString before = test::drawnState(f);
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "30")}, true);
    e.poNo = "WO/1";
    // The write is given to saveDocument directly, as OutwardDcs would build its own and never
    // reach the failing one. The status is Failed, not Refused: the clerk's entry was in order.
    FailingAfterIssue w(e);
    QCOMPARE(saveDocument(f.open(), w, true, 0).status, DocOutcome::Status::Failed);
    QCOMPARE(test::drawnState(f), before);
    for (const char* t : {"DcOutgoingInv", "DcOutgoingSubInv", "LABPOTrack", "ProductL", "StoreIss", "StoreIssSub"})
        QCOMPARE(f.count(t), 0);

    // The same on Modify: the saved DC stays as it was.
    const int id = save(f, e);
    QVERIFY(id);
    // The snapshot takes in the DC's lines and its order trace besides the drawn balances. A
    // Modify undoes the old draw before making the new one, so the rollback has to bring back the
    // old 30 and drop the new 10.
    const QString saved = test::drawnState(f) + test::dump(f, "SELECT * FROM DcOutgoingSubInv") + test::dump(f, "SELECT * FROM LABPOTrack");
    OutwardDcEntry m = shown(id, e);
    m.lines[0].qty = parseNumber("10");
    FailingAfterIssue w2(m);
    QCOMPARE(saveDocument(f.open(), w2, false, id).status, DocOutcome::Status::Failed);
    QCOMPARE(test::drawnState(f) + test::dump(f, "SELECT * FROM DcOutgoingSubInv") + test::dump(f, "SELECT * FROM LABPOTrack"), saved);
    ledgerSound(f);
}

void TstOutwardDcs::unchangedModifyGivesTheSameState()
{
    Fixture f;
    test::addLabourMasters(f, true);
    test::addWorkOrder(f, 4, "WO/1", {60, 100});
    test::addInwardDc(f, 7, "WO/1", {{1, 50}, {2, 30}}, 1);
    test::addInwardDc(f, 9, "WO/1", {{1, 100}}, 1);
    test::addLot(f, 1, 1, "20");
    test::addLot(f, 1, 1, "200");
    test::addLot(f, 1, 2, "40");
    // The 120 are split everywhere: 60 + 60 on the order, 50 + 70 on the inward DCs, 20 + 100 on
    // the lots. A Modify that gave back or drew again in another order would show in the state.
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "120", "first"), outLine("2", "S-200", "30")}, true);
    e.poNo = "WO/1";
    const int id = save(f, e);
    QVERIFY(id);
    auto state = [&] {
        QString s = test::drawnState(f);
        // Replaces the first number of each pair and keeps the quantity, so "5,20,7,100" becomes
        // "#,20,#,100". Only the drawn state goes through this; the DC's lines are added
        // afterwards, so the inward DC ids in their traces are compared in full.
        s.replace(QRegularExpression("\\b\\d+,(\\d+(\\.\\d+)?)\\b"), "#,\\1");  // the issue id changes
        return s + test::dump(f, "SELECT * FROM DcOutgoingSubInv") + test::dump(f, "SELECT * FROM LABPOTrack")
               + test::dump(f, "SELECT * FROM ProductL")
               + test::dump(f, "SELECT DcNo, RefDcNo, RefDcDate, CostCntrId, InvNo, NoOfItems FROM DcOutgoingInv");
    };
    const QString before = state();
    const qint64 issue = f.scalar("SELECT StoreIssId FROM DcOutgoingInv").toLongLong();
    QVERIFY(OutwardDcs(f.open()).save(shown(id, e), false).ok());
    QCOMPARE(state(), before);
    // The old issue is not edited but replaced: the id grows while the count stays at one.
    QVERIFY(f.scalar("SELECT StoreIssId FROM DcOutgoingInv").toLongLong() > issue);
    QCOMPARE(f.count("StoreIss"), 1);
    ledgerSound(f);
}

void TstOutwardDcs::modifySmallerThenDeleteRestoresAll()
{
    Fixture f;
    test::addLabourMasters(f, true);
    test::addWorkOrder(f, 4, "WO/1", {100, 100});
    test::addInwardDc(f, 7, "WO/1", {{1, 100}});
    test::addInwardDc(f, 9, "WO/1", {{1, 100}});
    test::addLot(f, 1, 1, "100");
    test::addLot(f, 1, 1, "100");
    // Taken before the first save, so the final comparison covers the save, the Modify and the
    // Delete together.
    const QString start = test::drawnState(f);
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "150")}, true);
    e.poNo = "WO/1";
    const int id = save(f, e);
    QVERIFY(id);
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming WHERE DcId = 7").toInt(), 1);

    e = shown(id, e);
    // After the old 150 are given back, 60.5 fit into DC 7 alone. DC 9 is whole again, and DC 7,
    // closed by the first save, has 39.5 left and must be open again.
    e.lines[0].qty = parseNumber("60.5");
    QVERIFY(OutwardDcs(f.open()).save(e, false).ok());
    QCOMPARE(bal(f, 7, 1), 39.5);
    QCOMPARE(bal(f, 9, 1), 100.0);
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming WHERE DcId = 7").toInt(), 0);
    QCOMPARE(test::dump(f, "SELECT SlNo, QtyToSend FROM LabPOsub ORDER BY SlNo"), QString("1|39.5\n2|100\n"));
    // Two lots of 100 less 60.5 leave 139.5, so the stock follows the new quantity and not the old
    // one.
    QCOMPARE(f.scalar("SELECT SUM(BalQty) FROM StoreAddSub").toDouble(), 139.5);
    ledgerSound(f);

    QVERIFY(OutwardDcs(f.open()).remove(id).ok());
    QCOMPARE(test::drawnState(f), start);
    // ProductL is not in this list, unlike after a save that was rolled back.
    for (const char* t : {"DcOutgoingInv", "DcOutgoingSubInv", "LABPOTrack", "StoreIss", "StoreIssSub"})
        QCOMPARE(f.count(t), 0);
    ledgerSound(f);
}

void TstOutwardDcs::issueFollowsTheDcNotTheSetting()
{
    Fixture f;
    test::addLabourMasters(f, true);
    test::addInwardDc(f, 7, "", {{1, 100}});
    test::addLot(f, 1, 1, "100");
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "30")}, true);
    const int withIssue = save(f, e);
    // Stock linking switched off since: the DC keeps its issue on Modify.
    e = shown(withIssue, e);
    // The entry's flag counts only when the DC is added. On Modify the stored issue decides,
    // otherwise the 30 already taken from stock would be left without a DC that can give them
    // back.
    e.stockLinked = false;
    e.lines[0].qty = parseNumber("40");
    QVERIFY(OutwardDcs(f.open()).save(e, false).ok());
    // 100 less the new 40, so the issue was made again for the changed quantity.
    QCOMPARE(f.scalar("SELECT SUM(BalQty) FROM StoreAddSub").toDouble(), 60.0);
    QCOMPARE(f.count("StoreIss"), 1);

    // Saved without stock, modified with it on: still no issue.
    OutwardDcEntry n = outwardDc({outLine("1", "P-100", "5")}, false);
    n.dcNo = "2 /26-27";
    const int without = save(f, n);
    n = shown(without, n);
    n.stockLinked = true;
    QVERIFY(OutwardDcs(f.open()).save(n, false).ok());
    QCOMPARE(f.count("StoreIss"), 1);
    // COALESCE lets NULL and 0 both pass as "no issue".
    QCOMPARE(f.scalar("SELECT COALESCE(StoreIssId, 0) FROM DcOutgoingInv WHERE DcId = ?", {without}).toInt(), 0);
    // All 100 come back although the second DC still stands, which shows that its 5 pieces never
    // touched the stock.
    QVERIFY(OutwardDcs(f.open()).remove(withIssue).ok());
    QCOMPARE(f.scalar("SELECT SUM(BalQty) FROM StoreAddSub").toDouble(), 100.0);
    // With its last issue gone, the lot's trace is NULL again and not an empty text.
    QCOMPARE(f.scalar("SELECT Trak FROM StoreAddSub").isNull(), true);
    ledgerSound(f);
}

void TstOutwardDcs::longTraceGivenBackWhole()
{
    Fixture f;
    test::addLabourMasters(f, false);
    // 130 inward DCs of 1.5 each make exactly the 195 sent, so one line draws on every one of
    // them.
    for (int id = 1; id <= 130; ++id)
        test::addInwardDc(f, id, "", {{1, 1.5}});
    const QString start = test::drawnState(f);
    const int dc = save(f, outwardDc({outLine("1", "P-100", "195")}));
    QVERIFY(dc);
    // 130 pairs make 260 parts. If the stored trace were cut short, the Delete below could give
    // back only the DCs still named in it.
    QCOMPARE(lineCol(f, "UpdateTrack").split(',').size(), 260);
    QCOMPARE(f.count("DcIncoming", "DcTally = 1"), 130);
    QVERIFY(OutwardDcs(f.open()).remove(dc).ok());
    QCOMPARE(test::drawnState(f), start);
}

void TstOutwardDcs::changeRefusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("modify");
    QTest::addColumn<QString>("remove");
    // The balance of 40 against a total of 100 means that 60 have been received. In the row where
    // both are 100 nothing has been received, and both changes are allowed.
    QTest::newRow("cash flow") << "UPDATE DcOutgoingInv SET InvNo = '5', TotVal = 100, Balance = 40"
                               << "Modification not allowed with this DC, since some Cash Flow has been made in this regard!!!"
                               << "Deletion not allowed with this DC, since some Cash Flow has been made in this regard!!!";
    QTest::newRow("rework") << "UPDATE DcOutgoingSubInv SET RewQty = 1"
                            << "Modification not allowed with this DC, since some Rejections or Rework Qty from Customer has been made!!!"
                            << "Deletion not allowed with this DC, since some Rejections or Rework Qty from Customer has been made!!!";
    QTest::newRow("invoiced, nothing received") << "UPDATE DcOutgoingInv SET InvNo = '5', TotVal = 100, Balance = 100" << ""
                                                << "";
    // Cancelled on another workstation after the DC was shown: frozen as its screen shows it.
    const QString frozen = OutwardDcs::frozenMessage();
    QTest::newRow("work order cancelled") << "UPDATE LabPO SET cancl = 1" << frozen << frozen;
    QTest::newRow("DC inwards cancelled") << "UPDATE DcIncoming SET cancl = 1" << frozen << frozen;
}

void TstOutwardDcs::changeRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, modify);
    QFETCH(QString, remove);
    Fixture f;
    test::addLabourMasters(f, false);
    test::addWorkOrder(f, 4, "WO/1", {100});
    test::addInwardDc(f, 7, "WO/1", {{1, 100}});
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "30")});
    e.poNo = "WO/1";
    e.poId = 4;
    const int id = save(f, e);
    f.exec(setup);
    OutwardDcs dcs(f.open());
    // The change check before the question; a cancellation freezes the DC's buttons.
    const bool frozen = modify == OutwardDcs::frozenMessage();
    QCOMPARE(dcs.changeRefusal(id, "Modification"), frozen ? QString() : modify);
    QCOMPARE(dcs.changeRefusal(id, "Deletion"), frozen ? QString() : remove);
    QCOMPARE(dcs.frozen(id), frozen);
    // The Modify repeats the saved entry, so where it is allowed the balances stay at 70 and the
    // Delete below starts from the same state in every row.
    const DocOutcome m = dcs.save(shown(id, e), false);
    QCOMPARE(m.text, modify);
    const DocOutcome d = dcs.remove(id);
    QCOMPARE(d.text, remove);
    QCOMPARE(f.count("DcOutgoingInv"), remove.isEmpty() ? 0 : 1);
    // An allowed Delete gives the 30 back to the inward DC and the order; a refused one must leave
    // both at 70.
    QCOMPARE(bal(f, 7, 1), remove.isEmpty() ? 100.0 : 70.0);
    QCOMPARE(f.scalar("SELECT QtyToSend FROM LabPOsub").toDouble(), remove.isEmpty() ? 100.0 : 70.0);
}

void TstOutwardDcs::sharedInvoiceBlocksDelete()
{
    Fixture f;
    test::addLabourMasters(f, false);
    test::addInwardDc(f, 7, "", {{1, 100}});
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "10")});
    const int a = save(f, e);
    e.dcNo = "2 /26-27";
    const int b = save(f, e);
    e.dcNo = "3 /26-27";
    const int c = save(f, e);
    // Invoice 8 covers two DCs and invoice 9 only one. No money has been received on either, so
    // the cash flow refusal cannot be what stops the Delete.
    f.exec("UPDATE DcOutgoingInv SET InvNo = '8', TotVal = 50, Balance = 50 WHERE DcId IN (?, ?)", {a, b});
    f.exec("UPDATE DcOutgoingInv SET InvNo = '9', TotVal = 20, Balance = 20 WHERE DcId = ?", {c});
    const DocOutcome o = OutwardDcs(f.open()).remove(a);
    QCOMPARE(o.status, DocOutcome::Status::Refused);
    QCOMPARE(o.text, QString("Deletion not allowed with this DC, since its Invoice No. 8 also covers other DCs!!! "
                             "Modify or delete the Invoice first."));
    // An invoice that covers this DC alone does not stand in the way. Of the three draws of 10 two
    // remain, hence the balance of 80.
    QVERIFY(OutwardDcs(f.open()).remove(c).ok());
    QCOMPARE(f.count("DcOutgoingInv"), 2);
    QCOMPARE(bal(f, 7, 1), 80.0);
}

void TstOutwardDcs::uncautionedModifyLeavesTheInvoice_data()
{
    QTest::addColumn<bool>("cautioned");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("stored");  // the invoice's total and balance, the line's quantity and rate
    // The state set up before the Modify: invoice 5 with total and balance 100, and the line of 30
    // at rate 4.
    const QStringList billed{"5|100|100", "30|4"};
    // A changed quantity keeps the invoice number but sets its total and balance to zero and
    // clears the line's rate, so the invoice has to be priced again.
    QTest::newRow("cautioned, billed anew") << true << "31" << true << QStringList{"5|0|0", "31|NULL"};
    QTest::newRow("not cautioned, billed as before") << false << "30" << true << billed;
    QTest::newRow("not cautioned, billed anew") << false << "31" << false << billed;
}

// The clerk not cautioned that the invoice is made zero (it was made after Modify was
// pressed): a change to what it bills is refused, any other goes through.
void TstOutwardDcs::uncautionedModifyLeavesTheInvoice()
{
    QFETCH(bool, cautioned);
    QFETCH(QString, qty);
    QFETCH(bool, done);
    QFETCH(QStringList, stored);
    Fixture f;
    test::addLabourMasters(f, false);
    test::addInwardDc(f, 7, "", {{1, 100}});
    OutwardDcEntry e = outwardDc({outLine("1", "P-100", "30")});
    const int id = save(f, e);
    QVERIFY(id);
    f.exec("UPDATE DcOutgoingInv SET InvNo = '5', TotVal = 100, Balance = 100");
    f.exec("UPDATE DcOutgoingSubInv SET Rate = 4");
    e = shown(id, e);
    e.invoiceCautioned = cautioned;
    // The transport is changed in every row. It is not billed, so it shows whether the Modify went
    // through even where the quantity stays at 30.
    e.transport = "Lorry";
    e.lines[0].qty = parseNumber(qty);
    const DocOutcome o = OutwardDcs(f.open()).save(e, false);
    QCOMPARE(o.ok(), done);
    if (!done)
        QCOMPARE(o.text, OutwardDcs::invoicedMeanwhileMessage());
    QCOMPARE(f.rows("SELECT InvNo, TotVal, Balance FROM DcOutgoingInv") + f.rows("SELECT Qty, Rate FROM DcOutgoingSubInv"), stored);
    // A transport left blank is stored as one blank, so that is what a refused Modify leaves
    // behind.
    QCOMPARE(header(f, "Transport"), QString(done ? "Lorry" : " "));
    // 69 when the 31 were saved; 70 when the quantity stayed or the Modify was refused.
    QCOMPARE(bal(f, 7, 1), 100.0 - (done ? qty.toDouble() : 30.0));
}

// The DC checked is dated 1 September 2026, and its year runs from 1 April 2026 to 31 March 2027.
// The dates in the rows sit close to both ends, so an error of a day or a minute at either would
// show.
void TstOutwardDcs::numberPerBookAndYear_data()
{
    test::dcNumberColumns();
    const QString same = " A Record with same DC NO. already exists ...";
    const QString sales = " A Record with Same DC NO. already made for SALES - Manufacturing !!!";
    const QString sub = " A Record with Same DC NO. already made for SUB CONTRACT .";
    const int stop = int(MsgIcon::Critical), info = int(MsgIcon::Information);
    QTest::newRow("own book") << 1 << "DcOutgoingInv" << "2027-03-31 23:59:00" << same << stop;
    QTest::newRow("own book, an earlier year") << 1 << "DcOutgoingInv" << "2026-03-31 23:59:00" << "" << stop;
    // The same number in DcInv is free for book 1 but taken for books 2 and 3; one in
    // DcSubConOutgoing is taken for book 3 only.
    QTest::newRow("book 1 ignores sales") << 1 << "DcInv" << "2026-05-01 00:00:00" << "" << stop;
    QTest::newRow("book 2 refuses sales") << 2 << "DcInv" << "2026-04-01 00:00:00" << sales << stop;
    QTest::newRow("book 2 ignores sub-contract") << 2 << "DcSubConOutgoing" << "2026-05-01 00:00:00" << "" << stop;
    QTest::newRow("book 3 refuses sub-contract") << 3 << "DcSubConOutgoing" << "2026-05-01 00:00:00" << sub << info;
    QTest::newRow("book 3, sales of the next year") << 3 << "DcInv" << "2027-04-01 00:00:00" << "" << stop;
    QTest::newRow("unknown book checks nothing") << 4 << "DcOutgoingInv" << "2026-05-01 00:00:00" << "" << stop;
    // Not read at start-up: a number free in book 1 may be taken in the firm's one book.
    QTest::newRow("book unread refuses") << BookUnread << "DcInv" << "2026-05-01 00:00:00"
                                         << bookUnreadText("The DC number cannot be checked") << stop;
}

void TstOutwardDcs::numberPerBookAndYear()
{
    const auto [book, table, date, message, icon] = test::dcNumberRow();
    Fixture f;
    test::addLabourMasters(f, false);
    test::useDcNumber(f, table, date);
    OutwardDcs dcs(f.open());
    // The number is given with blanks around it and must still match the stored one. The 0 stands
    // for a DC not saved yet, so no record is left out of the search.
    const DcNumberRefusal r = dcs.numberRefusal(" 5 /26-27 ", QDateTime(QDate(2026, 9, 1), QTime(9, 0)), 0, book);
    QCOMPARE(r.text, message);
    // The icon matters only with a refusal; in the accepted rows its column is just filled in.
    if (!message.isEmpty())
        QCOMPARE(int(r.icon), icon);
    // The DC itself does not clash with its own number.
    if (table == "DcOutgoingInv")
        QVERIFY(dcs.numberRefusal("5 /26-27", QDateTime(QDate(2026, 9, 1), QTime(9, 0)), 50, book).ok());
}

QTEST_GUILESS_MAIN(TstOutwardDcs)
#include "tst_outwarddcs.moc"
