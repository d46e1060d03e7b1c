// Internal work orders: numbering in the financial year, the checks in order, the
// rows of each line, the stock issue and its exact reversal (the ledger's own
// checker run after each), the lock once a return drew a balance, cancelling, and
// the expected-back proposal.
#include "core/platform/keymarks.h"
#include "core/platform/textnumber.h"
#include "productiondata.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace velto;
using velto::test::Fixture;

namespace {

// Used where save gets false as its second argument, which makes the call a Modify of order dcId.
// The entry is taken by value, so the caller's own copy stays as it was and can be edited and
// shown again.
IwoEntry shown(int dcId, IwoEntry e) { return test::shownAs(dcId, std::move(e)); }

// A return note drew qty from the balance row of line n.
void returnGoods(Fixture& f, int dcId, int n, double qty) { test::drawBalance(f, "ProdnIWOissSub", dcId, n, qty); }

} // namespace

// Qt Test runs each private slot by itself, and a slot ending in _data supplies the rows for the
// slot of the same name. Every test builds its own Fixture, so no order, lot or switch carries
// over from one test to the next.
class TstInternalWorkOrders : public QObject {
    Q_OBJECT
private slots:
    void numbering_data();
    void numbering();
    void checksInOrder_data();
    void checksInOrder();
    void unknownHeaderIdsRefused_data();
    void unknownHeaderIdsRefused();
    void linesAreStoredAsTwoSides();
    void issueTracedAndReversedExactly();
    void shortfallWritesNothing();
    void stockResetKeepsEveryDecimal();
    void failureAfterTheIssueWritesNothing();
    void returnLocksModifyAndDeleteNotCancel();
    void issueFollowsTheOrderNotTheSwitch();
    void ownIssueCountsAsAvailable();
    void unchangedModifyKeepsEveryColumn();
    void expectedBackProposal_data();
    void expectedBackProposal();
};

// Each row stores some orders, reads the number proposed for 15 June 2026, then tries to save a
// typed number dated 12 June 2026. Both days fall in the financial year that runs from April 2026
// to March 2027.
void TstInternalWorkOrders::numbering_data()
{
    QTest::addColumn<QStringList>("stored");  // "number|yyyy-MM-dd"
    QTest::addColumn<QString>("proposal");    // today is 15 June 2026
    QTest::addColumn<QString>("typed");       // then saved with this number on 12 June 2026
    QTest::addColumn<bool>("taken");
    // With no order at all the proposal is a bare 1. Once the table holds any order, even one of
    // an earlier year, the proposal carries the year's suffix.
    QTest::newRow("empty table") << QStringList{} << "1" << "1" << false;
    // The count starts again at 1 for the new year, and 5 /25-26 can be used again in June 2026
    // because its twin is dated in the year before.
    QTest::newRow("only earlier years") << QStringList{"5 /25-26|2026-03-31"} << "1 /26-27" << "5 /25-26" << false;
    // A7 does not begin with a digit and counts as 0, so the highest number of the year is 1 and
    // the proposal is 2, not 8.
    QTest::newRow("letters read as 0") << QStringList{"1 /26-27|2026-04-01", "A7 /26-27|2026-05-01"} << "2 /26-27"
                                       << "1 /26-27" << true;
    // The typed 3 clashes with the stored 3 /26-27: the suffix makes no difference when both dates
    // lie in the same year.
    QTest::newRow("plain number is the year's") << QStringList{"3 /26-27|2026-05-01"} << "4 /26-27" << "3" << true;
    // The stored 7 has no suffix, so only its date places it. At 23:59 on 31 March 2027 it still
    // counts in 26-27, which makes 8 the proposal and 7 taken; an upper limit at midnight of that
    // day would miss it.
    QTest::newRow("last minute of March belongs to the old year") << QStringList{"7|2027-03-31 23:59"} << "8 /26-27" << "7"
                                                                  << true;
}

void TstInternalWorkOrders::numbering()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, proposal);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    Fixture f;
    test::addProductionMasters(f, false);
    int id = 50;
    for (const QString& s : stored) {
        const QStringList p = s.split('|');
        // A bare date has 10 characters and gets a morning time. A longer text already holds hours
        // and minutes and only needs its seconds.
        const QString when = p[1].size() == 10 ? p[1] + " 10:00:00" : p[1] + ":00";
        f.exec("INSERT INTO ProdnIWOiss (DcId, DcNo, DcDateT) VALUES (?, ?, ?)", {id++, p[0], when});
    }
    InternalWorkOrders orders(f.open());
    QCOMPARE(orders.proposedNumber(QDate(2026, 6, 15)).value_or("failed"), proposal);
    IwoEntry e = test::workOrder();
    e.dcNo = typed;
    // An empty text means the number is free. The save after it has to reach the same answer
    // unaided, so a caller that skips this check still cannot store a number twice.
    QCOMPARE(orders.numberRefusal(e, true).text, taken ? InternalWorkOrders::numberTakenMessage() : QString());
    const auto r = orders.save(e, true, false);
    QCOMPARE(r.ok(), !taken);
    if (taken)
        QCOMPARE(r.refusal.focus, IwoRefusal::Focus::Number);
}

// Each row breaks the valid sample order in one way. The line column counts from 0 while the
// messages count from 1, and -1 means the refusal points to no single row.
void TstInternalWorkOrders::checksInOrder_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");
    QTest::newRow("no number") << 0 << "Enter the Internal Work Order Cum ISSUE Number..." << -1;
    QTest::newRow("no store") << 1 << "Please Select a Store from the list" << -1;
    QTest::newRow("empty row") << 2 << "Empty rows not allowed !!! (see SlNo. 2 )" << 1;
    QTest::newRow("no rows") << 3 << "Please Enter the item details by clicking the grid heading....." << -1;
    QTest::newRow("gap on the OUT side") << 4 << "Enter Incomplete 'Item Code/Part No. - OUT' for the SlNo.2" << 1;
    QTest::newRow("gap on the IN side") << 5 << "Enter Incomplete 'Item Code/Part No. - IN' for the SlNo.2" << 1;
    QTest::newRow("unknown OUT item") << 6 << "Enter valid 'Item Code/Part No. - OUT' for the SlNo.2" << 1;
    QTest::newRow("zero OUT quantity") << 7 << "Enter valid 'Item Code/Part No. - OUT' Quantity for the SlNo.2" << 1;
    QTest::newRow("beyond the stock") << 8 << "Qty should not Exceed the Stock Qty for the SlNo.1" << 0;
    QTest::newRow("unknown IN item") << 9 << "Enter valid 'Item Code/Part No. - IN' for the SlNo.2" << 1;
    QTest::newRow("zero IN quantity") << 10 << "Enter valid 'Item Code/Part No. - IN' Quantity for the SlNo.2" << 1;
    QTest::newRow("IN quantity without item") << 11 << "Enter valid 'Item Code/Part No. - IN' for the SlNo.3" << 2;
    QTest::newRow("duplicate OUT") << 12 << "Duplication of  Part No./ Items is not allowed. ( Item - OUT ) SEE ROWS: 1 and  2" << 0;
    QTest::newRow("duplicate IN") << 13 << "Duplication of  Part No./ Items is not allowed. ( Item - IN ) SEE ROWS: 1 and  2" << 0;
    // The text names slNo. 1, yet the refusal carries no line, unlike the row checks above it.
    QTest::newRow("first row incomplete") << 14 << "First Row of the Int.Work Order should be filled completely ( slNo. 1 )!!!"
                                          << -1;
    QTest::newRow("bad cost centre") << 15 << "Please Select an existing CostCenter...." << -1;
    // The limit includes the stock itself: 40 out of 40 passes here, while 40.001 is refused in
    // variant 8.
    QTest::newRow("stock equal to the quantity passes") << 16 << "" << -1;
}

void TstInternalWorkOrders::checksInOrder()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    QFETCH(int, line);
    Fixture f;
    // The stock is exactly the 40 that the first line issues, so the unchanged order just fits and
    // variant 8 exceeds it by the smallest step of three places.
    test::addStockedMasters(f, {"40"});
    IwoEntry e = test::workOrder();
    switch (variant) {
    case 0: e.dcNo = "  "; break;
    case 1: e.storeId = 0; break;
    // A quantity of 0 and a remark do not make a row filled: without an item on either side it
    // counts as empty.
    case 2: e.lines.insert(1, {"", "0", "", "", "x"}); break;
    case 3: e.lines.clear(); break;
    case 4: e.lines[1].codeOut.clear(); e.lines[1].qtyOut.clear(); e.lines << IwoEntryLine{"NUT", "1", "BOLT", "1", ""}; break;
    case 5: e.lines[1].codeIn.clear(); e.lines[1].qtyIn.clear(); e.lines << IwoEntryLine{"NUT", "1", "BOLT", "1", ""}; break;
    case 6: e.lines[1].codeOut = "NOPE"; break;
    case 7: e.lines[1].qtyOut = "0"; break;
    case 8: e.lines[0].qtyOut = "40.001"; break;
    case 9: e.lines[1].codeIn = "NOPE"; break;
    case 10: e.lines[1].qtyIn = ""; break;
    // A quantity without an item must not be dropped silently: the 3 on the IN side makes the row
    // count as filled, and the missing code is then reported for it.
    case 11: e.lines << IwoEntryLine{"", "", "", "3", ""}; break;
    case 12: e.lines[1].codeOut = "BOLT"; break;
    case 13: e.lines[1].codeIn = "NUT"; break;
    case 14: e.lines = {{"BOLT", "40", "", "", ""}}; break;
    case 15: e.costCentreValid = false; break;
    case 16: break;
    }
    const IwoRefusal r = InternalWorkOrders(f.open()).validate(e, true, nullptr);
    QCOMPARE(r.text, message);
    QCOMPARE(r.line, line);
    // The refused cell is given the stock to fall back to, written with at least two decimals:
    // 40.001 typed against 40 becomes 40.00.
    if (variant == 8)
        QCOMPARE(r.resetCell, QString("40.00"));
    if (variant == 12)
        QVERIFY(r.noTitle);
    // The save refuses the same by itself, and writes nothing.
    const auto saved = InternalWorkOrders(f.open()).save(e, true, true);
    // Only the last variant has an empty message, so it is the one case in which the save must go
    // through.
    QCOMPARE(saved.ok(), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(int(saved.outcome), int(InternalWorkOrders::SaveResult::Outcome::Refused));
        QCOMPARE(saved.refusal.text, message);
        // The counts are added up, so a single leftover row in the header, the lines or the stock
        // issue is enough to fail the test.
        QCOMPARE(f.count("ProdnIWOiss") + f.count("ProdnIWOissSub") + f.count("StoreIss"), 0);
    }
}

// A caller other than the screen may give any id: one that names no store issuing
// material or no cost centre is refused like an empty choice.
void TstInternalWorkOrders::unknownHeaderIdsRefused_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such store") << 0 << "Please Select a Store from the list";
    QTest::newRow("store issues nothing") << 1 << "Please Select a Store from the list";
    QTest::newRow("no such cost centre") << 2 << "Please Select an existing CostCenter....";
}

void TstInternalWorkOrders::unknownHeaderIdsRefused()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    Fixture f;
    test::addProductionMasters(f, true);
    // Store 7 exists but has CanIssue 0, so a check that merely looks the id up would let it pass.
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (7, 'Receipts only', 1, 0)");
    IwoEntry e = test::workOrder();
    switch (variant) {
    case 0: e.storeId = 99; break;
    case 1: e.storeId = 7; break;
    case 2: e.costCntrId = 99; break;
    }
    QCOMPARE(InternalWorkOrders(f.open()).validate(e, false, nullptr).text, message);
    // The stock issue is switched off here: the store must be valid even when nothing is drawn
    // from it.
    const auto saved = InternalWorkOrders(f.open()).save(e, true, false);
    QCOMPARE(int(saved.outcome), int(InternalWorkOrders::SaveResult::Outcome::Refused));
    QCOMPARE(saved.refusal.text, message);
    QCOMPARE(f.count("ProdnIWOiss") + f.count("ProdnIWOissSub"), 0);
}

void TstInternalWorkOrders::linesAreStoredAsTwoSides()
{
    Fixture f;
    test::addProductionMasters(f, false);
    InternalWorkOrders orders(f.open());
    QCOMPARE(orders.proposedId(), 1);
    IwoEntry e = test::workOrder();
    // This line sends goods out and expects nothing back, which is allowed because no later line
    // fills the IN side.
    e.lines << IwoEntryLine{"NUT", "7", "", "", ""};
    const int id = test::saveNew(f, e, false);
    QCOMPARE(id, 1);
    QCOMPARE(f.rows("SELECT SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty, DcRowRem FROM ProdnIWOissSub ORDER BY SlNo"),
             (QStringList{"1|1|40|NULL|0|0|first ", "1.01|NULL|0|2|100|100|first ", "2|4|5|NULL|0|0| ",
                          "2.01|NULL|0|3|10|10| ", "3|2|7|NULL|0|0| "}));
    // NoOfItems is 3, the lines as entered, although they take five rows. StoreIssId 0 means that
    // no stock was issued for the order.
    QCOMPARE(f.rows("SELECT DcNo, DcDate, DcDateT, ToWhom, DcRem, CostCntrId, StoreId, CustId, PONo, PODate, NoOfItems, "
                     "DcTally, StoreIssId, cancl FROM ProdnIWOiss"),
             QStringList{"IW-1|12/06/2026 10:30 AM|2026-06-12 10:30:00|Shop floor| |1|1|NULL|NULL|NULL|3|0|0|0"});

    // Loading joins each pair of rows into one line again and strips the blank stored after the
    // remark. The line without an IN row comes back with that side empty.
    const auto rec = orders.load(id);
    QVERIFY(rec);
    QCOMPARE(rec->lines.size(), 3);
    QCOMPARE(rec->lines[0].codeIn, QString("NUT"));
    QCOMPARE(rec->lines[0].remark, QString("first"));
    QCOMPARE(rec->lines[2].codeOut, QString("NUT"));
    QVERIFY(!rec->lines[2].hasIn());
    QVERIFY(!rec->hasReturns());
}

// Lots of 30 and 50, issue 40: the first lot is emptied, the second gives 10, and
// Modify and Delete give exactly that back.
void TstInternalWorkOrders::issueTracedAndReversedExactly()
{
    Fixture f;
    test::addStockedMasters(f, {"30", "50"});
    const int id = test::saveNew(f, test::workOrder(), true);
    QVERIFY(id > 0);
    const qint64 issue = f.scalar("SELECT StoreIssId FROM ProdnIWOiss WHERE DcId = ?", {id}).toLongLong();
    QVERIFY(issue > 0);
    QCOMPARE(f.rows("SELECT TI, StoreId, CostCntrId, ToWhom, RemAny FROM StoreIss"), QStringList{"6|1|1|Shop floor| "});
    // The lot ids are read in the order in which the issue is expected to use the lots, since the
    // trace below names them.
    const QStringList lots = f.rows("SELECT s.Id FROM StoreAddSub s WHERE s.ItemId = 1 ORDER BY s.Id");
    // The trace lists pairs of lot and quantity: all 30 of the first lot, then 10 of the second.
    // The reversal needs this split, because the total of 40 alone would not tell which lot gets
    // how much back.
    QCOMPARE(f.scalar("SELECT Trak FROM StoreIssSub WHERE Id = ? AND ItemId = 1", {issue}).toString(),
             QString("%1,30,%2,10").arg(lots[0], lots[1]));
    QCOMPARE(test::stockOf(f, 1), 40.0);
    QCOMPARE(test::stockOf(f, 4), 0.0);
    test::ledgerSound(f);

    InternalWorkOrders orders(f.open());
    IwoEntry m = shown(id, test::workOrder());
    // Only 40 are in stock at this point, so 75 can pass only if the order's own 40 are given back
    // first: 40 + 40 = 80, less 75, leaves 5.
    m.lines[0].qtyOut = "75";
    const auto r = orders.save(m, false, true);
    QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
    // Modify replaces the issue rather than editing it. The new one has a higher id, and the count
    // of 1 below shows that the old one is gone.
    QVERIFY(r.issueId > issue);
    QVERIFY(!r.stockSkipped);
    QCOMPARE(test::stockOf(f, 1), 5.0);
    QCOMPARE(f.count("StoreIss"), 1);
    test::ledgerSound(f);

    const auto d = orders.remove(id);
    QCOMPARE(d.outcome, InternalWorkOrders::DeleteResult::Outcome::Deleted);
    QVERIFY(!d.stockSkipped);
    QCOMPARE(test::stockOf(f, 1), 80.0);
    QCOMPARE(test::stockOf(f, 4), 5.0);
    QCOMPARE(f.count("StoreIss") + f.count("StoreIssSub") + f.count("ProdnIWOiss") + f.count("ProdnIWOissSub"), 0);
    test::ledgerSound(f);
    // The deleted order's id is never given again: stock rows may still name it.
    QCOMPARE(orders.proposedId(), id + 1);
    // Saving after the delete takes the id just proposed. The proposal therefore cannot rest on
    // the highest stored id, as the order table is empty here.
    QCOMPARE(test::saveNew(f, test::workOrder(), true), id + 1);
}

void TstInternalWorkOrders::shortfallWritesNothing()
{
    Fixture f;
    test::addStockedMasters(f, {"30"});
    // The screen's check passed earlier; the stock went meanwhile.
    const auto r = InternalWorkOrders(f.open()).save(test::workOrder(), true, true);
    QCOMPARE(r.outcome, InternalWorkOrders::SaveResult::Outcome::Refused);
    QCOMPARE(r.refusal.text, QString("Qty should not Exceed the Stock Qty for the SlNo.1"));
    // The refusal from the save names the row and the cell just as the earlier check would, so the
    // caller can put the cursor there.
    QCOMPARE(r.refusal.line, 0);
    QCOMPARE(r.refusal.field, IwoField::QtyOut);
    QCOMPARE(f.count("ProdnIWOiss") + f.count("ProdnIWOissSub") + f.count("StoreIss"), 0);
    QCOMPARE(test::stockOf(f, 1), 30.0);
    test::ledgerSound(f);
}

// A quantity above the stock is reset to the stock as it is, not to two places, so
// that the next Save passes; so also when the stock went at the save itself.
void TstInternalWorkOrders::stockResetKeepsEveryDecimal()
{
    Fixture f;
    test::addStockedMasters(f, {"10.125"});
    InternalWorkOrders orders(f.open());
    IwoEntry e = test::workOrder();
    // Rounded to two places the reset would be 10.13, which is above the stock of 10.125 and would
    // be refused again.
    QCOMPARE(orders.validate(e, true, nullptr).resetCell, QString("10.125"));
    e.lines[0].qtyOut = "10.125";
    QVERIFY(orders.validate(e, true, nullptr).ok());
    // The stock falls below the quantity just accepted, as if another workstation had drawn from
    // it between the check and the save.
    f.exec("UPDATE StoreAddSub SET BalQty = 10.105 WHERE ItemId = 1");
    const auto r = orders.save(e, true, true);
    QCOMPARE(r.refusal.text, QString("Qty should not Exceed the Stock Qty for the SlNo.1"));
    QCOMPARE(r.refusal.resetCell, QString("10.105"));
}

void TstInternalWorkOrders::failureAfterTheIssueWritesNothing()
{
    Fixture f;
    test::addStockedMasters(f, {"30", "50"});
    // The trigger fires when the order is given the id of its stock issue, a step that comes after
    // the issue itself is written. ABORT undoes only that one statement, so the rows and lots
    // written before it are restored only if the whole save is one transaction.
    f.exec("CREATE TRIGGER fail_link BEFORE UPDATE OF StoreIssId ON ProdnIWOiss WHEN NEW.StoreIssId <> 0 "
           "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const auto r = InternalWorkOrders(f.open()).save(test::workOrder(), true, true);
    // A database error is reported as Failed, apart from Refused, which stands for a broken rule
    // with a message for the user.
    QCOMPARE(r.outcome, InternalWorkOrders::SaveResult::Outcome::Failed);
    QCOMPARE(f.count("ProdnIWOiss") + f.count("ProdnIWOissSub") + f.count("StoreIss") + f.count("StoreIssSub"), 0);
    QCOMPARE(test::stockOf(f, 1), 80.0);
    test::ledgerSound(f);
}

// A return drawn since the order was shown (another workstation) refuses Modify
// and Delete inside the transaction; F10 still cancels and reverts.
void TstInternalWorkOrders::returnLocksModifyAndDeleteNotCancel()
{
    Fixture f;
    test::addStockedMasters(f, {"50"});
    const int id = test::saveNew(f, test::workOrder(), true);
    InternalWorkOrders orders(f.open());
    const auto before = orders.load(id);
    QVERIFY(before && !before->hasReturns());
    // The balance of row 1.01 drops from 100 to 90. The record loaded above still says there are
    // no returns, so the lock has to be read afresh from the database.
    returnGoods(f, id, 1, 10);
    QVERIFY(orders.hasReturns(id));

    const auto r = orders.save(shown(id, test::workOrder()), false, true);
    QCOMPARE(r.outcome, InternalWorkOrders::SaveResult::Outcome::Refused);
    QCOMPARE(r.refusal.text, InternalWorkOrders::modifyLockedMessage());
    const auto d = orders.remove(id);
    QCOMPARE(d.outcome, InternalWorkOrders::DeleteResult::Outcome::Refused);
    QCOMPARE(d.message, InternalWorkOrders::deleteLockedMessage());
    // SlNo is a fractional number, so the row is found within a small tolerance instead of by an
    // exact match with 1.01.
    QCOMPARE(f.scalar("SELECT BalQty FROM ProdnIWOissSub WHERE ABS(SlNo - 1.01) < 0.004").toDouble(), 90.0);
    QCOMPARE(test::stockOf(f, 1), 10.0);

    QVERIFY(orders.setCancelled(id, true));
    QCOMPARE(f.scalar("SELECT cancl FROM ProdnIWOiss").toInt(), 1);
    // Cancelling only sets the flag. The 40 issued stay issued, and the stock remains 10.
    QCOMPARE(test::stockOf(f, 1), 10.0);
    // Modify and Delete of a cancelled order are refused whoever asks.
    returnGoods(f, id, 1, -10);
    // The negative return has put the balance back to 100, so the lock for returns no longer
    // applies and the refusal can come only from the cancelled flag.
    QCOMPARE(orders.save(shown(id, test::workOrder()), false, true).refusal.text, InternalWorkOrders::cancelledMessage());
    QCOMPARE(orders.remove(id).message, InternalWorkOrders::cancelledMessage());
    QVERIFY(orders.setCancelled(id, false));
    QCOMPARE(f.scalar("SELECT cancl FROM ProdnIWOiss").toInt(), 0);
    // No order has id 99, and a cancel that finds no row must report failure rather than success.
    QVERIFY(!orders.setCancelled(99, true));
    test::ledgerSound(f);
}

// An order issued once is issued again on Modify whatever the switch says now; one
// saved without an issue stays without one and is told so.
void TstInternalWorkOrders::issueFollowsTheOrderNotTheSwitch()
{
    Fixture f;
    test::addStockedMasters(f, {"100"}, {"10"});
    const int issued = test::saveNew(f, test::workOrder(), true);
    test::setStockLinked(f, false);
    IwoEntry second = test::workOrder();
    second.dcNo = "IW-2";
    // The second order is saved with the switch off, so its 40 BOLT never leave the store: 100
    // less the first order's 40 is still 60.
    const int plain = test::saveNew(f, second, false);
    QCOMPARE(f.scalar("SELECT StoreIssId FROM ProdnIWOiss WHERE DcId = ?", {plain}).toInt(), 0);
    QCOMPARE(test::stockOf(f, 1), 60.0);

    InternalWorkOrders orders(f.open());
    // The switch is off, yet the order has an issue to replace: 40 come back and 40 go out again,
    // leaving 60. Following the switch instead would either lose the issue or leave it out of step
    // with the lines.
    auto r = orders.save(shown(issued, test::workOrder()), false, false);
    QVERIFY(r.ok());
    QVERIFY(r.issueId > 0);
    QVERIFY(!r.stockSkipped);
    QCOMPARE(test::stockOf(f, 1), 60.0);

    test::setStockLinked(f, true);
    // Now the switch is on, but this order never drew stock. Issuing on Modify would take goods
    // for an order saved without them, so stockSkipped reports that the stock was left alone.
    r = orders.save(shown(plain, second), false, true);
    QVERIFY(r.ok());
    QCOMPARE(r.issueId, 0);
    QVERIFY(r.stockSkipped);
    QCOMPARE(test::stockOf(f, 1), 60.0);
    const auto d = orders.remove(plain);
    QCOMPARE(d.outcome, InternalWorkOrders::DeleteResult::Outcome::Deleted);
    QVERIFY(d.stockSkipped);
    test::ledgerSound(f);
}

// Issued 40, stock now 10: 50 may be issued by the order in its own store, 10 in another.
void TstInternalWorkOrders::ownIssueCountsAsAvailable()
{
    Fixture f;
    test::addStockedMasters(f, {"50"});
    test::addLots(f, 2, "BOLT", {"10"});
    const int id = test::saveNew(f, test::workOrder(), true);
    InternalWorkOrders orders(f.open());
    const auto rec = orders.load(id);
    QVERIFY(rec);
    // The 10 left in store 1 plus the order's own 40 make 50, and the code is matched whatever its
    // case. The fallback of -1 keeps a failed query apart from a true 0.
    QCOMPARE(orders.availableStock("bolt", 1, &*rec).value_or(Quantity(-1)), parseNumber("50"));
    QCOMPARE(orders.availableStock("BOLT", 2, &*rec).value_or(Quantity(-1)), parseNumber("10"));
    // An unknown item has a stock of 0; it is not treated as a failed query.
    QCOMPARE(orders.availableStock("NOPE", 1, &*rec).value_or(Quantity(-1)), Quantity());

    IwoEntry m = shown(id, test::workOrder());
    m.lines[0].qtyOut = "50";
    QVERIFY(orders.validate(m, true, &*rec).ok());
    QVERIFY(orders.save(m, false, true).ok());
    QCOMPARE(test::stockOf(f, 1), 0.0);
    m.lines[0].qtyOut = "50.5";
    // The record is loaded again because the order now holds 50, not 40. With the earlier record
    // the limit would come out as 0 + 40 instead of 0 + 50.
    const auto again = orders.load(id);
    QCOMPARE(orders.validate(m, true, &*again).resetCell, QString("50.00"));
    test::ledgerSound(f);
}

void TstInternalWorkOrders::unchangedModifyKeepsEveryColumn()
{
    Fixture f;
    test::addProductionMasters(f, false);
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (3, 'Old Works', 1)");
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId, POTally, cancl) VALUES (1, 'PO-9', 3, 0, 0)");
    IwoEntry e = test::workOrder();
    // Three decimals, a blank around the order number and a line break in the remark are values
    // that a careless round trip would alter.
    e.lines[0].qtyOut = "2.125";
    e.custId = 3;  // made inactive since: kept while the box still shows it
    e.poNo = " PO-9 ";
    e.poDate = QDate(2026, 6, 1);
    e.remark = "line one\nline two";
    const int id = test::saveNew(f, e, false);
    // Selecting every column also catches one that Modify resets though the entry has no field for
    // it.
    const QString all = "SELECT * FROM ProdnIWOiss";
    const QString lines = "SELECT * FROM ProdnIWOissSub ORDER BY SlNo";
    const QStringList header = f.rows(all), sub = f.rows(lines);
    // The order number is stored without its surrounding blanks, and the inactive customer 3 is
    // kept.
    QVERIFY(header.first().contains("|3|PO-9|2026-06-01 00:00:00|"));
    InternalWorkOrders orders(f.open());
    QVERIFY(orders.save(shown(id, e), false, false).ok());
    QCOMPARE(f.rows(all), header);
    QCOMPARE(f.rows(lines), sub);
    // An emptied order number writes Null into both its columns; an emptied customer too.
    e.poNo.clear();
    e.custId = 0;
    // The entry still holds the date 1 June 2026, but a date without an order number is not
    // stored, so PODate becomes Null as well.
    QVERIFY(orders.save(shown(id, e), false, false).ok());
    QCOMPARE(f.rows("SELECT CustId, PONo, PODate FROM ProdnIWOiss"), QStringList{"NULL|NULL|NULL"});
}

void TstInternalWorkOrders::expectedBackProposal_data()
{
    QTest::addColumn<QString>("codeIn");
    QTest::addColumn<QString>("qtyOut");
    QTest::addColumn<QString>("qtyIn");
    QTest::addColumn<QString>("proposal");  // "-": nothing proposed
    QTest::newRow("by weight") << "WASHER" << "100" << "" << "400";
    // A cell showing 0.00 counts as empty and may be filled, and the item code is matched whatever
    // its case.
    QTest::newRow("zero cell") << "washer" << "100" << "0.00" << "400";
    QTest::newRow("kept to three places") << "DRILL" << "1" << "" << "3.333";
    // A quantity above 0 is the user's own and is not overwritten, even where 400 would have been
    // proposed.
    QTest::newRow("typed quantity kept") << "WASHER" << "100" << "350" << "-";
    // A weight of 0 cannot be turned into a count of pieces, so nothing is proposed rather than 0.
    // The next two rows end the same way for want of a component row or of an issued quantity.
    QTest::newRow("weight 0") << "NUT" << "100" << "" << "-";
    QTest::newRow("no component row") << "BOLT" << "100" << "" << "-";
    QTest::newRow("nothing issued") << "WASHER" << "" << "" << "-";
}

void TstInternalWorkOrders::expectedBackProposal()
{
    QFETCH(QString, codeIn);
    QFETCH(QString, qtyOut);
    QFETCH(QString, qtyIn);
    QFETCH(QString, proposal);
    Fixture f;
    test::addProductionMasters(f, false);
    // The proposal is optional, and the dash stands for none, so a proposal of 0 or of an empty
    // text would fail the test.
    QCOMPARE(InternalWorkOrders(f.open()).proposedQtyIn(codeIn, qtyOut, qtyIn).value_or("-"), proposal);
}

// The guiless main creates a QCoreApplication, so the test runs without a display. The moc file is
// included after it because a class with Q_OBJECT is declared in this source file itself.
QTEST_GUILESS_MAIN(TstInternalWorkOrders)
#include "tst_internalworkorders.moc"
