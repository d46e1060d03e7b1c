// Purchase store credit notes: the issue from the GRN's own provisional lots and the
// receipt into the destination store, the order re-tracked with the accepted
// quantities and given back on Delete, exact Modify and Delete, the refusals, the
// numbering, and a note that stays with its GRN.
#include "grndata.h"
#include "notesource.h"
#include "stock/stockledger.h"
#include "stocksupport.h"

#include <QTest>

using namespace velto;
using namespace velto::test;

namespace {

// accp is the accepted and rej the rejected quantity in the GRN's unit; toStock is what enters the
// destination store and may differ, as 3 boxes of 10 do with 30 pieces. They are given as text so
// that parseNumber() makes exact decimals of them.
ScnLine scnLine(double sl, const char* accp, const char* rej, const char* toStock, const QString& remark = QString())
{
    return {sl, QString(), parseNumber(accp), parseNumber(rej), remark, parseNumber(toStock)};
}

// The note as the screen makes it on the GRN as it stands.
ScnData noteFor(Fixture& f, int grn, const QList<ScnLine>& lines)
{
    // The GRN must be saved before this is called, because asShown() reads the database. A note
    // built earlier no longer matches a GRN that has changed since, and has to be passed through
    // asShown() again.
    ScnData d;
    d.grnId = grn;
    d.date = QDateTime(QDate(2026, 6, 21), QTime(0, 0));
    d.destStoreId = 2;
    d.costCentreId = 1;
    d.prepBy = "Stores";
    d.lines = lines;
    return asShown(f.open(), d);
}

// Lots of a store, "item:qty@rate" by item.
QString lotsIn(Fixture& f, int store)
{
    // An emptied lot is still listed, as "3:0@5", so it can be told apart from a store that has no
    // lots, which gives an empty string.
    QStringList out;
    QSqlQuery q(f.open());
    // Ordering by item and then by receipt makes the text the same on every run.
    q.prepare("SELECT s.ItemId, s.BalQty, s.Rate FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id WHERE a.StoreId = ? "
              "ORDER BY s.ItemId, s.Id");
    q.addBindValue(store);
    q.exec();
    while (q.next())
        out << QStringLiteral("%1:%2@%3").arg(q.value(0).toInt()).arg(Decimal::fromVariant(q.value(1)).toPlainString(),
                                               Decimal::fromVariant(q.value(2)).toPlainString());
    return out.join(',');
}

} // namespace

class TstPurchScn : public QObject {
    Q_OBJECT
private slots:
    void issueAndReceipt();
    void reTracking_data();
    void reTracking();
    void modifyExactAndRefusals();
    void shortLotRefused();
    void numbersAndGrnRules();
    void storedRowsOfAValidNote();
};

void TstPurchScn::issueAndReceipt()
{
    Fixture f;
    addGrnWorld(f);
    // B-4 comes in boxes of 10: 4 boxes received on an order-less GRN of vendor 2.
    GrnData g = grnOnOrder({grnLine(1, "B-4", "4"), grnLine(2, "X-3", "3")});
    // Without an order number the GRN draws on no purchase order, so this test is about stock
    // alone.
    g.vendorCode = 2;
    g.poNo.clear();
    QVERIFY(saveGrn(f, g).ok());
    // Of the 4 boxes 3 are accepted and 1 is rejected, and the 3 boxes go to stock as 30 pieces.
    // The remark has blanks on both sides to show what is stored of it.
    const DocOutcome o = saveScn(f.open(), noteFor(f, 1, {scnLine(1, "3", "1", "30", " bent "), scnLine(2, "3", "0", "3")}), true, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(o.key, 1);
    QCOMPARE(f.scalar("SELECT SCNPurchId FROM Purchase WHERE PurchId = 1").toInt(), 1);
    // The provisional lots emptied; the destination got the quantity to stock at the master's rate.
    QCOMPARE(lotsIn(f, 1), QString("3:0@5,4:0@5"));
    // The whole lot left the receiving store, the rejected box included, but only accepted goods
    // arrive here: 30 of item 4 and 3 of item 3.
    QCOMPARE(lotsIn(f, 2), QString("3:3@5,4:30@5"));
    // The issue leaves store 1, and its TI holds the same 10 as the TS of the receipt checked
    // next.
    QCOMPARE(f.scalar("SELECT TI || '/' || StoreId FROM StoreIss").toString(), QString("10/1"));
    QCOMPARE(f.scalar("SELECT TS FROM StoreAdd WHERE StoreId = 2").toInt(), 10);
    // The remark loses its leading blank and keeps the trailing one. The quantity to stock, 30,
    // goes into both StkQty and QtyConv.
    QCOMPARE(f.scalar("SELECT AccpQty || '/' || RejQty || '/' || RejRowRem || '/' || StkQty || '/' || QtyConv FROM PurchaseSub "
                      "WHERE SlNo = 1").toString(),
             QString("3.0/1.0/bent /30.0/30.0"));
    QVERIFY(ledgerSound(f));
    // The GRN is now frozen.
    QCOMPARE(grnChangeRefusal(f.open(), 1, "Modification"),
             QString("Modification not allowed , since Store Credit Note  already raised for this GRN!!!"));

    // Delete: the GRN as before the note, its lots whole again.
    QVERIFY(deleteScn(f.open(), 1).ok());
    // The receipt's lots are gone and the provisional lots have their balances back, the rejected
    // box too, so the GRN can be credited again.
    QCOMPARE(lotsIn(f, 1), QString("3:3@5,4:4@5"));
    QCOMPARE(lotsIn(f, 2), QString());
    // Deleting writes 0 and a single blank into the GRN's note columns. Code that looks for a GRN
    // without a note has to accept 0 as well as NULL.
    QCOMPARE(f.scalar("SELECT COALESCE(SCNPurchId, 0) || '/' || StoreId || '/' || PrepBy FROM Purchase").toString(), QString("0/0/ "));
    // QtyConv is left out on purpose of this check: it keeps its last value after a delete, as
    // storedRowsOfAValidNote() shows.
    QCOMPARE(f.count("PurchaseSub", "AccpQty = 0 AND RejQty = 0 AND StkQty = 0"), 2);
    QCOMPARE(f.count("StoreIss") + f.count("StoreIssSub"), 0);
    QVERIFY(ledgerSound(f));
    QVERIFY(grnChangeRefusal(f.open(), 1, "Modification").isEmpty());
}

void TstPurchScn::reTracking_data()
{
    // "open" lists what is still to come on the three order lines of 5, 4 and 10. "track" lists
    // what the GRN holds of each as line:quantity, without the third line, which is the same in
    // each case.
    QTest::addColumn<bool>("reTrack");
    QTest::addColumn<QString>("accp");
    QTest::addColumn<QString>("rej");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("track");
    // The GRN drew all 9 of RM-1 (lines 5 and 4).
    QTest::newRow("accepted 3 of 9") << true << "3" << "6" << "2,4,0" << "1:3";
    QTest::newRow("all rejected") << true << "0" << "5" << "5,4,0" << "1:0";
    // The accepted 9 fill the order lines in turn, 5 on the first and 4 on the second, so nothing
    // opens again.
    QTest::newRow("accepted 9") << true << "9" << "0" << "0,0,0" << "1:5,2:4";
    // Without re-tracking the order stays as the GRN closed it, although 6 were rejected.
    QTest::newRow("no re-tracking asked") << false << "3" << "6" << "0,0,0" << "1:5,2:4";
}

void TstPurchScn::reTracking()
{
    QFETCH(bool, reTrack);
    QFETCH(QString, accp);
    QFETCH(QString, rej);
    Fixture f;
    addGrnWorld(f, reTrack);
    // 9 of RM-1 and 10 of T-2 are all that was ordered, so the GRN alone closes the order and sets
    // its tally.
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "9"), grnLine(2, "T-2", "10")})).ok());
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO").toInt(), 1);
    // T-2 is accepted in full in every case, so its order line stays closed and any change in the
    // order comes from RM-1.
    const DocOutcome o = saveScn(f.open(), noteFor(f, 1, {scnLine(1, qPrintable(accp), qPrintable(rej), qPrintable(accp)),
                                                       scnLine(2, "10", "0", "10")}),
                                 true, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QTEST(openLines(f), "open");
    // The constant entry of T-2 is cut off so that the table can list the RM-1 lines alone.
    QTEST(trackOf(f, 1).remove(",3:10"), "track");
    // The tally follows what is left open.
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO").toInt(), openLines(f) == "0,0,0" ? 1 : 0);
    QVERIFY(ledgerSound(f));

    // Delete gives the order back exactly as the GRN alone left it.
    QVERIFY(deleteScn(f.open(), 1).ok());
    // The delete restores what the GRN had drawn, 5, 4 and 10, whichever quantities the note had
    // accepted.
    QCOMPARE(openLines(f), QString("0,0,0"));
    QCOMPARE(trackOf(f, 1), QString("1:5,2:4,3:10"));
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO").toInt(), 1);
    QVERIFY(ledgerSound(f));
}

void TstPurchScn::modifyExactAndRefusals()
{
    Fixture f;
    addGrnWorld(f, true);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "9")})).ok());
    // Of the 6 accepted, 5 fill the first order line and 1 goes to the second, which leaves 3 of
    // its 4 open. T-2 was not received, so its 10 stay open.
    QVERIFY(saveScn(f.open(), noteFor(f, 1, {scnLine(1, "6", "3", "6")}), true, 0).ok());
    // The ids of both postings are kept to show below that a modify replaces the postings and does
    // not edit them in place.
    const qint64 issue = f.scalar("SELECT StoreIssId FROM Purchase").toLongLong();
    const qint64 receipt = f.scalar("SELECT StoreAddId FROM Purchase").toLongLong();
    QCOMPARE(openLines(f), QString("0,3,10"));

    // Modify: everything undone exactly and posted again under new ids.
    const DocOutcome m = saveScn(f.open(), noteFor(f, 1, {scnLine(1, "8", "1", "8.5")}), false, 1);
    QVERIFY2(m.ok(), qPrintable(m.text));
    // The new ids must be higher than the old ones, and the old rows must be gone. Anything that
    // remembers a posting's id across a modify would point at nothing.
    QVERIFY(f.scalar("SELECT StoreIssId FROM Purchase").toLongLong() > issue);
    QVERIFY(f.scalar("SELECT StoreAddId FROM Purchase").toLongLong() > receipt);
    QCOMPARE(f.count("StoreIss", "Id = ?", {issue}) + f.count("StoreAdd", "Id = ?", {receipt}), 0);
    // The provisional lot carries the order's rate of 80 less 10%, which is 72. Accepted 8 and
    // rejected 1 take all 9 of it.
    QCOMPARE(lotsIn(f, 1), QString("1:0@72"));
    QCOMPARE(lotsIn(f, 2), QString("1:8.5@80"));
    // The order counts the 8 accepted, not the 8.5 taken to stock: 5 on the first line and 3 on
    // the second, leaving 1 open.
    QCOMPARE(openLines(f), QString("0,1,10"));
    QVERIFY(ledgerSound(f));

    // Invoiced: refused with the note's number; nothing changes.
    f.exec("UPDATE Purchase SET InvNo = 'V-1'");
    DocOutcome r = deleteScn(f.open(), 1);
    QCOMPARE(r.text, QString("Deletion not allowed with this SCN No: 1, since Invoice is already Made!!!"));
    f.exec("UPDATE Purchase SET InvNo = NULL");
    // Goods drawn from the note's receipt come first.
    {
        // This draws 1 of RM-1 out of the destination store, so the note's own receipt is partly
        // used up: 8.5 becomes 7.5.
        QSqlDatabase db = f.open();
        Tx tx(db);
        const qint64 doc = addDocRow(db, stock::StockDoc::MaterialIssueNote);
        stock::StockLedger ledger(db);
        QVERIFY(ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, doc}, true, stock::IssueSource::store(2), {}, {{1, 1, {}, 1, {}}})
                    .ok());
        QVERIFY(tx.commit());
    }
    // The GRN is now both invoiced and issued from. The refusal below names the issued goods,
    // which fixes the order of the two checks.
    f.exec("UPDATE Purchase SET InvNo = 'V-1'");
    r = saveScn(f.open(), noteFor(f, 1, {scnLine(1, "9", "0", "9")}), false, 1);
    QCOMPARE(r.text, QString("Modification is not Allowed, Since Some material has been issued  from this Store Credit Note"));
    // A refused modify must leave the order and the lots as they were; the 7.5 below reflects the
    // earlier issue and nothing else.
    QCOMPARE(openLines(f), QString("0,1,10"));
    QCOMPARE(lotsIn(f, 2), QString("1:7.5@80"));
    QVERIFY(ledgerSound(f));
}

void TstPurchScn::shortLotRefused()
{
    Fixture f;
    addGrnWorld(f);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "9")})).ok());
    // Another issue from the receiving store took 4 of the GRN's lot.
    {
        // The issue is posted in its own transaction and committed before the note is tried, so
        // the note finds a lot of 9 with 5 left.
        QSqlDatabase db = f.open();
        Tx tx(db);
        const qint64 doc = addDocRow(db, stock::StockDoc::MaterialIssueNote);
        stock::StockLedger ledger(db);
        QVERIFY(ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, doc}, true, stock::IssueSource::store(1), {}, {{1, 1, {}, 4, {}}})
                    .ok());
        QVERIFY(tx.commit());
    }
    const DocOutcome o = saveScn(f.open(), noteFor(f, 1, {scnLine(1, "7", "0", "7")}), true, 0);
    QVERIFY(o.refusedToUser());
    // The note needs 7 and the lot has 5, so 2 are missing. It does not post the part that is
    // there, nor take the rest from another lot.
    QCOMPARE(o.text, QString("Only 5 of RM-1 is left of GRN No: 1; 2 is missing (issued elsewhere)."));
    // Lines are reported by their zero-based position in the note, not by their serial number,
    // which is 1 here.
    QCOMPARE(o.line, 0);
    // No trace of the note may remain after the refusal: no number on the GRN, no accepted
    // quantity, no lot in the destination store.
    QCOMPARE(f.scalar("SELECT COALESCE(SCNPurchId, 0) FROM Purchase").toInt(), 0);
    QCOMPARE(f.count("PurchaseSub", "AccpQty = 0"), 1);
    QCOMPARE(lotsIn(f, 2), QString());
    QVERIFY(ledgerSound(f));
}

void TstPurchScn::numbersAndGrnRules()
{
    Fixture f;
    addGrnWorld(f);
    QCOMPARE(proposedScnNo(f.open()), 1);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "2")})).ok());
    // Two GRNs are needed, one to hold the first note and one to try to move that note to.
    GrnData second = grnOnOrder({grnLine(1, "RM-1", "3")});
    second.dcNo = "DC-78";
    QVERIFY(saveGrn(f, second).ok());
    QCOMPARE(saveScn(f.open(), noteFor(f, 1, {scnLine(1, "2", "0", "2")}), true, 0).key, 1);
    QCOMPARE(saveScn(f.open(), noteFor(f, 2, {scnLine(1, "3", "0", "3")}), true, 0).key, 2);
    // A credited GRN is not credited again; a note stays with its own GRN.
    QCOMPARE(saveScn(f.open(), noteFor(f, 1, {scnLine(1, "2", "0", "2")}), true, 0).text, grnNotCreditableText(1));
    // The GRN is number 2 while the note being modified is number 1, which belongs to GRN 1.
    QCOMPARE(saveScn(f.open(), noteFor(f, 2, {scnLine(1, "3", "0", "3")}), false, 1).text,
             QString("A saved Store Credit Note stays with its own GRN."));
    // Lines are matched by their serial number and kept within what was received; a
    // line the GRN does not hold is one changed meanwhile.
    QCOMPARE(saveScn(f.open(), noteFor(f, 1, {scnLine(7, "1", "0", "1")}), false, 1).text,
             QString("GRN No: 1 has been changed meanwhile. The GRN's lines are shown again as they stand now: check the note and "
                     "save it again."));
    // 2 accepted and 0.5 rejected make 2.5, more than the 2 received.
    QCOMPARE(saveScn(f.open(), noteFor(f, 1, {scnLine(1, "2", "0.5", "2")}), false, 1).text,
             QString("(Accepted Qty + Rejected Qty) should not be greater than 2"));
    // A line must account for something; accepting nothing is allowed as long as some quantity is
    // rejected, as reTracking() does.
    QCOMPARE(saveScn(f.open(), noteFor(f, 1, {scnLine(1, "0", "0", "0")}), false, 1).text,
             QString("Both Accepted Qty and Rejected Qty should not be Zero... "));
    // An invoiced GRN takes no note; after the highest note is deleted its number comes back.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, InvNo, SCNPurchId) VALUES (9, 1, 'V-3', 0)");
    // The row is written directly with an invoice number, since a GRN can be given one here
    // without going through the invoice's own save.
    QCOMPARE(saveScn(f.open(), noteFor(f, 9, {scnLine(1, "1", "0", "1")}), true, 0).text, grnNotCreditableText(9));
    QVERIFY(deleteScn(f.open(), 2).ok());
    // Note 1 still exists, so the number proposed after deleting note 2 is 2 again.
    QCOMPARE(proposedScnNo(f.open()), 2);
    QVERIFY(ledgerSound(f));
}

// Every row a valid note writes, modifies and gives back, as the purchase note has
// always stored them: the GRN's columns, the two postings with their texts as typed,
// the order re-tracked, and a deleted highest number given again.
void TstPurchScn::storedRowsOfAValidNote()
{
    Fixture f;
    addGrnWorld(f, true);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "9"), grnLine(2, "T-2", "10")})).ok());
    // One line a table, its rows joined by " / ".
    const auto stored = [&f] {
        // Every column is read with SELECT *, so adding or moving a column in one of these tables
        // changes the expected rows below.
        QStringList out;
        for (const char* t : {"Purchase", "PurchaseSub", "StoreIss", "StoreIssSub", "StoreAdd", "StoreAddSub", "PurchPO", "PurchPOsub",
                              "PurchPOTrack", "KeyMarks"})
            out << QString::fromLatin1(t) + ": " + f.rows(QStringLiteral("SELECT * FROM ") + QLatin1String(t)).join(" / ");
        return out;
    };
    ScnData note = noteFor(f, 1, {scnLine(1, "6", "3", "6", " bent "), scnLine(2, "10", "0", "10")});
    // The blanks show where texts are trimmed: the GRN's own row gets "Stores" and "checked",
    // while the issue and the receipt keep " Stores " and " checked ".
    note.prepBy = " Stores ";
    note.remark = " checked ";
    QCOMPARE(saveScn(f.open(), note, true, 0).key, 1);
    QCOMPARE(stored(), QStringList({
        "Purchase: 1|1|NULL|1|NULL|NULL|2026-06-20 10:30:00|DC-77|2026-06-19 00:00:00|1 /26-27|10/06/2026|2026-06-10 00:00:00| | | | | |2026-06-15 10:30:00|2| |NULL|1|1|1|2026-06-21 00:00:00|Stores|checked|2|2|1|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchaseSub: 1|1|1|1|9|9|9|3|0|bent |6|6|6|0|0|0|0|0|0 / 1|2|2|4|10|10|10|0|0| |10|10|10|0|0|0|0|0|0",
        "StoreIss: 1|2026-06-15 10:30:00|10|1|1| Stores | checked ",
        "StoreIssSub: 1|1|1|9|1,9 / 1|2|2|10|1,10",
        "StoreAdd: 1|2026-06-15 10:30:00|2|1|1|Steel Mart|  / 2|2026-06-15 10:30:00|10|1|2| Stores | checked ",
        "StoreAddSub: 1|1|1|9|0|72|1,9 / 1|2|2|10|0|250|1,10 / 2|1|1|6|6|80|NULL / 2|2|2|10|10|250|NULL",
        "PurchPO: 1|1 /26-27|10/06/2026|2026-06-10 00:00:00|1|1|0|0|0|1|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchPOsub: 1|1|1|1|0|NULL|5|80|10|NULL / 1|2|1|1|3|NULL|4|80|10|NULL / 1|3|2|4|0|NULL|10|250|0|NULL",
        "PurchPOTrack: 1|1|1|1|5 / 1|1|2|1|1 / 1|1|3|2|10",
        "KeyMarks: Purchase|1"}));

    // Both lines change, and the first comes without a remark, so the stored "bent " must be
    // replaced by a blank and not survive from the first save.
    note.lines = {scnLine(1, "8", "1", "8.5"), scnLine(2, "9", "1", "9", "one short")};
    // The first save changed the GRN, so the note has to be brought to its present state before it
    // is sent as a modify.
    note = asShown(f.open(), note);
    QVERIFY(saveScn(f.open(), note, false, 1).ok());
    QCOMPARE(stored(), QStringList({
        "Purchase: 1|1|NULL|1|NULL|NULL|2026-06-20 10:30:00|DC-77|2026-06-19 00:00:00|1 /26-27|10/06/2026|2026-06-10 00:00:00| | | | | |2026-06-15 10:30:00|2| |NULL|1|1|1|2026-06-21 00:00:00|Stores|checked|2|3|2|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchaseSub: 1|1|1|1|9|9|9|1|0| |8|8.5|8.5|0|0|0|0|0|0 / 1|2|2|4|10|10|10|1|0|one short |9|9|9|0|0|0|0|0|0",
        "StoreIss: 2|2026-06-15 10:30:00|10|1|1| Stores | checked ",
        "StoreIssSub: 2|1|1|9|1,9 / 2|2|2|10|1,10",
        "StoreAdd: 1|2026-06-15 10:30:00|2|1|1|Steel Mart|  / 3|2026-06-15 10:30:00|10|1|2| Stores | checked ",
        "StoreAddSub: 1|1|1|9|0|72|2,9 / 1|2|2|10|0|250|2,10 / 3|1|1|8.5|8.5|80|NULL / 3|2|2|9|9|250|NULL",
        "PurchPO: 1|1 /26-27|10/06/2026|2026-06-10 00:00:00|1|1|0|0|0|1|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchPOsub: 1|1|1|1|0|NULL|5|80|10|NULL / 1|2|1|1|1|NULL|4|80|10|NULL / 1|3|2|4|1|NULL|10|250|0|NULL",
        "PurchPOTrack: 1|1|1|1|5 / 1|1|2|1|3 / 1|1|3|2|9",
        "KeyMarks: Purchase|1"}));

    QVERIFY(deleteScn(f.open(), 1).ok());
    // Lots, order and tally are as the GRN alone made them. Some columns of the GRN keep what the
    // note wrote: its date, the ids 3 and 2 of the deleted postings, and the converted quantities
    // 8.5 and 9. A set posting id therefore does not prove that a note exists; the note number,
    // now 0, does.
    QCOMPARE(stored(), QStringList({
        "Purchase: 1|1|NULL|1|NULL|NULL|2026-06-20 10:30:00|DC-77|2026-06-19 00:00:00|1 /26-27|10/06/2026|2026-06-10 00:00:00| | | | | |2026-06-15 10:30:00|2| |NULL|1|1|0|2026-06-21 00:00:00| | |0|3|2|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchaseSub: 1|1|1|1|9|9|9|0|0| |0|0|8.5|0|0|0|0|0|0 / 1|2|2|4|10|10|10|0|0| |0|0|9|0|0|0|0|0|0",
        "StoreIss: ",
        "StoreIssSub: ",
        "StoreAdd: 1|2026-06-15 10:30:00|2|1|1|Steel Mart| ",
        "StoreAddSub: 1|1|1|9|9|72|NULL / 1|2|2|10|10|250|NULL",
        "PurchPO: 1|1 /26-27|10/06/2026|2026-06-10 00:00:00|1|1|1|0|0|1|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchPOsub: 1|1|1|1|0|NULL|5|80|10|NULL / 1|2|1|1|0|NULL|4|80|10|NULL / 1|3|2|4|0|NULL|10|250|0|NULL",
        "PurchPOTrack: 1|1|1|1|5 / 1|1|2|1|4 / 1|1|3|2|10",
        "KeyMarks: Purchase|1"}));

    // The note number 1 is given again, but the posting ids are not: the issue becomes 3 and the
    // receipt 4, although no issue is left in the table.
    QCOMPARE(saveScn(f.open(), noteFor(f, 1, {scnLine(1, "9", "0", "9"), scnLine(2, "10", "0", "10")}), true, 0).key, 1);
    // With all 9 and 10 accepted the order stays closed and its tally stays 1. The leftovers of
    // the deleted note are overwritten, and an empty remark is stored as a single blank.
    QCOMPARE(stored(), QStringList({
        "Purchase: 1|1|NULL|1|NULL|NULL|2026-06-20 10:30:00|DC-77|2026-06-19 00:00:00|1 /26-27|10/06/2026|2026-06-10 00:00:00| | | | | |2026-06-15 10:30:00|2| |NULL|1|1|1|2026-06-21 00:00:00|Stores| |2|4|3|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchaseSub: 1|1|1|1|9|9|9|0|0| |9|9|9|0|0|0|0|0|0 / 1|2|2|4|10|10|10|0|0| |10|10|10|0|0|0|0|0|0",
        "StoreIss: 3|2026-06-15 10:30:00|10|1|1|Stores| ",
        "StoreIssSub: 3|1|1|9|1,9 / 3|2|2|10|1,10",
        "StoreAdd: 1|2026-06-15 10:30:00|2|1|1|Steel Mart|  / 4|2026-06-15 10:30:00|10|1|2|Stores| ",
        "StoreAddSub: 1|1|1|9|0|72|3,9 / 1|2|2|10|0|250|3,10 / 4|1|1|9|9|80|NULL / 4|2|2|10|10|250|NULL",
        "PurchPO: 1|1 /26-27|10/06/2026|2026-06-10 00:00:00|1|1|1|0|0|1|NULL|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|0|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL",
        "PurchPOsub: 1|1|1|1|0|NULL|5|80|10|NULL / 1|2|1|1|0|NULL|4|80|10|NULL / 1|3|2|4|0|NULL|10|250|0|NULL",
        "PurchPOTrack: 1|1|1|1|5 / 1|1|2|1|4 / 1|1|3|2|10",
        "KeyMarks: Purchase|1"}));
}

// These tests work on the database alone, so no GUI application is started.
QTEST_GUILESS_MAIN(TstPurchScn)
#include "tst_purchscn.moc"
