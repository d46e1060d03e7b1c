// DCs inwards: the rows of each line, the checks in order, numbers unique per
// customer, the restricted Modify of a DC with returns and its tally, the delete
// guards, and the stock receipt posted, replaced and skipped (the ledger's own
// checker run after each).
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "labour/dcoutgoing.h"
#include "labourdata.h"
#include "pairedrows.h"
#include "stock/stockledger.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::ledgerSound;

namespace {

// Checks the entry as a new DC and then saves it, returning the id the save gave. A refusal or an
// error is only printed as a warning and fails no test, so a caller that depends on the DC must
// notice through the id or through what it checks next.
int saveNew(Fixture& f, const DcInEntry& e, bool stock)
{
    InwardDcs dcs(f.open());
    const DcInRefusal refusal = dcs.validate(e, DcInWrite::New, false);
    if (!refusal.ok())
        qWarning("%s", qPrintable(refusal.text));
    // The save runs even after a refusal was printed above; it makes the same checks itself and
    // writes nothing when they fail.
    const auto r = dcs.save(e, DcInWrite::New, false, stock);
    if (!r.ok())
        qWarning("%s", qPrintable(r.error + r.refusal.text));
    return r.dcId;
}

// The entry comes by value, so the caller's own copy stays as it was and can be shown again or
// changed for another save.
DcInEntry shown(int dcId, DcInEntry e) { return test::shownAs(dcId, std::move(e)); }

// A DC outwards returned qty of the balance row of line n.
void returnGoods(Fixture& f, int dcId, int n, double qty) { test::drawBalance(f, "DcIncomingsub", dcId, n, qty); }

// A material issue note drawing qty of the item from store 2 (the note's own table
// belongs to the stock screens; a bare one serves here).
void issue(Fixture& f, qint64 itemId, const char* qty)
{
    // The table is made only if absent, but the row below always takes Id 1, so a second call on
    // the same fixture would clash on the primary key. The tests here call this once per fixture.
    f.exec("CREATE TABLE IF NOT EXISTS MatlIssNote (Id INTEGER PRIMARY KEY, StoreIssId INTEGER DEFAULT 0)");
    f.exec("INSERT INTO MatlIssNote (Id, StoreIssId) VALUES (1, 0)");
    QSqlDatabase db = f.open();
    // The transaction is opened before the ledger posts, and the issue stands only once the commit
    // at the end succeeds.
    Tx tx(db);
    stock::StockLedger ledger(db);
    // Document number 1 is the note row inserted above. Store 2 is the store the receipts of these
    // DCs go into, so the first-in-first-out draw can reach their lots.
    const auto r = ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, 1}, true, stock::IssueSource::store(2), {},
                                          {{1, itemId, QString(), parseNumber(qty), std::nullopt}});
    // A failing QVERIFY returns from this helper alone: the commit below is then not reached, but
    // the calling test runs on after recording the failure.
    QVERIFY2(r.status == stock::PostStatus::Posted, qPrintable(r.error));
    QVERIFY(tx.commit());
}

} // namespace

// Each test makes its own Fixture and stores what it needs there, so none relies on rows left by
// another. A slot ending in _data feeds its rows to the slot of the same name without that ending.
class TstInwardDcs : public QObject {
    Q_OBJECT
private slots:
    void linesAreStoredAsTwoSides();
    void checksInOrder_data();
    void checksInOrder();
    void unknownHeaderIdsRefused_data();
    void unknownHeaderIdsRefused();
    void restrictedModifyWithReturns();
    void freeModifyFindingReturnsIsStale();
    void deleteGuards();
    void deleteGoesByWhatIsStored();
    void receiptPostedAndReplaced();
    void receiptSkippedWithoutOne();
    void drawnReceiptRefusesRewrite();
    void cancelAndRevert();
    void workOrderNamedInAnyCase_data();
    void workOrderNamedInAnyCase();
};

// A line n is kept as up to two rows, the IN side at SlNo n and the OUT side at n + 0.01, and load
// joins them into one line again. The test checks the raw rows first and then the record load
// builds from them.
void TstInwardDcs::linesAreStoredAsTwoSides()
{
    Fixture f;
    test::addLabourMasters(f, false);
    InwardDcs dcs(f.open());
    // With no DC stored the proposed id is 1, and the save below must really give that id.
    QCOMPARE(dcs.proposedId(), 1);
    const int id = saveNew(f, test::inwardDc(), false);
    QCOMPARE(id, 1);
    QList<double> sl;
    QSqlQuery q(f.open());
    QVERIFY(q.exec("SELECT SlNo FROM DcIncomingsub ORDER BY SlNo"));
    while (q.next())
        sl << q.value(0).toDouble();
    QCOMPARE(sl.size(), 5);
    // 3.01 stands without a 3 before it: a missing IN side leaves its number unused and does not
    // shift the OUT side.
    const QList<double> expected{1, 1.01, 2, 2.01, 3.01};
    for (int i = 0; i < 5; ++i)
        QVERIFY(qAbs(sl[i] - expected[i]) < 1e-9);
    // The stored remark sits on the IN row and keeps its trailing blank; load hands it back
    // trimmed, as checked further down.
    QCOMPARE(f.scalar("SELECT DcRowRem FROM DcIncomingsub WHERE SlNo = 1").toString(), QString("first "));
    QCOMPARE(f.scalar("SELECT DcNo FROM DcIncoming").toString(), QString("D-1"));
    // Nothing has been returned yet, so balances are still open and the DC is not tallied.
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming").toInt(), 0);
    // Saved without stock, the DC has no receipt, which is stored as 0; later saves and deletes
    // tell by this whether there is one to deal with.
    QCOMPARE(f.scalar("SELECT StoreAddId FROM DcIncoming").toInt(), 0);

    const auto rec = dcs.load(id);
    QVERIFY(rec);
    QCOMPARE(rec->lines.size(), 3);
    QCOMPARE(rec->lines[0].codeIn, QString("S-200"));
    QCOMPARE(rec->lines[0].qtyOut, parseNumber("25").qty());
    QCOMPARE(rec->lines[0].remark, QString("first"));
    // The line without an IN row comes back with an empty IN code instead of being dropped or
    // joined to a neighbour.
    QCOMPARE(rec->lines[2].codeIn, QString());
    QCOMPARE(rec->lines[2].codeOut, QString("H-300"));
    // With no returns the balance is still the whole OUT quantity of the line.
    QCOMPARE(rec->lines[2].balance, parseNumber("4").qty());
    QVERIFY(!rec->hasReturns());
}

// The variant number picks the change made in the switch of checksInOrder, so the two must be kept
// in step. Messages are compared to the letter, odd spacing included; an empty message means the
// entry must be accepted.
void TstInwardDcs::checksInOrder_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("no customer") << 0 << "Please Select a Customer.....";
    QTest::newRow("no store") << 1 << "Please Select a Store from the list";
    QTest::newRow("no number") << 2 << "Enter the DC Number ";
    QTest::newRow("empty row") << 3 << "Empty rows not allowed !!! (see SlNo. 2 )";
    QTest::newRow("gap on the IN side") << 4 << "Enter Incomplete 'Item Code/Part No. - IN' for the SlNo.2";
    QTest::newRow("unknown OUT item") << 5 << "Enter valid 'Item Code/Part No. - OUT' for the SlNo.2";
    QTest::newRow("zero IN quantity") << 6 << "Enter valid 'Item Code/Part No. - IN' Quantity for the SlNo.2";
    QTest::newRow("quantity without item") << 7 << "Enter valid 'Item Code/Part No. - OUT' for the SlNo.4";
    QTest::newRow("duplicate IN") << 8 << "Duplication of  Part No./ Items is not allowed. ( Item - IN ) SEE ROWS: 1 and  2";
    QTest::newRow("duplicate OUT past the IN lines") << 9
                                                     << "Duplication of  Part No./ Items is not allowed. ( Item - OUT ) SEE ROWS: 2 and  3";
    QTest::newRow("first row incomplete") << 10 << "First Row of the DC should be filled completely ( slNo. 1 )!!!";
    QTest::newRow("bad cost centre") << 11 << "Please Select an existing CostCenter....";
    QTest::newRow("number taken") << 12 << " A Record with same DC No. already exist ...";
    QTest::newRow("other customer may share it") << 13 << "";
}

// Each row starts from an entry that would pass and spoils one thing, so the message shows which
// check answered. A DC numbered D-1 is stored beforehand, both for the number checks and to show
// that a refused save leaves the counts alone.
void TstInwardDcs::checksInOrder()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    Fixture f;
    test::addLabourMasters(f, false);
    QVERIFY(saveNew(f, test::inwardDc(), false) > 0);
    DcInEntry e = test::inwardDc();
    // A number other than the stored D-1, or the variants would also run into the check for a
    // taken number.
    e.dcNo = "D-2";
    switch (variant) {
    case 0: e.custId = 0; break;
    case 1: e.storeId = 0; break;
    // A number of blanks alone counts as none.
    case 2: e.dcNo = " "; break;
    case 3: e.lines.insert(1, {"2", "", "", "", "0", ""}); break;
    case 4: e.lines[1].codeIn.clear(); e.lines[2].codeIn = "H-300"; e.lines[2].qtyIn = "1"; break;
    case 5: e.lines[1].codeOut = "NOPE"; break;
    case 6: e.lines[1].qtyIn = "0"; break;
    // A quantity with no item on either side is not taken for an empty row; the missing OUT item
    // is reported.
    case 7: e.lines << DcInEntryLine{"4", "", "", "", "2", ""}; break;
    case 8: e.lines[1].codeIn = "s-200"; break;
    case 9: e.lines[2].codeOut = "S-200"; break;
    // The sole line has its IN side but no OUT side, which the first row may not lack.
    case 10: e.lines = {{"1", "S-200", "10", "", "", ""}}; break;
    case 11: e.costCentreValid = false; break;
    // The stored number is D-1; for the same customer a different case does not make it a new
    // number.
    case 12: e.dcNo = "d-1"; break;
    // Numbers are unique per customer, so customer 2 may use the number customer 1 already has.
    case 13: e.dcNo = "D-1"; e.custId = 2; break;
    }
    QCOMPARE(InwardDcs(f.open()).validate(e, DcInWrite::New, false).text, message);
    // The save refuses the same by itself, and writes nothing.
    const auto saved = InwardDcs(f.open()).save(e, DcInWrite::New, false, false);
    QCOMPARE(saved.ok(), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(int(saved.outcome), int(InwardDcs::SaveResult::Outcome::Refused));
        QCOMPARE(saved.refusal.text, message);
        // One DC and its five rows are those stored before the variant was tried.
        QCOMPARE(f.count("DcIncoming"), 1);
        QCOMPARE(f.count("DcIncomingsub"), 5);
    }
}

// A caller other than the screen may give any id: one that names no customer, no
// store taking receipts or no cost centre is refused like an empty choice.
void TstInwardDcs::unknownHeaderIdsRefused_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such customer") << 0 << "Please Select a Customer.....";
    QTest::newRow("no such store") << 1 << "Please Select a Store from the list";
    QTest::newRow("store takes no receipts") << 2 << "Please Select a Store from the list";
    QTest::newRow("no such cost centre") << 3 << "Please Select an existing CostCenter....";
}

// No DC is stored first, so after a refusal the table must be empty. The messages are those of an
// empty choice, because an id that leads nowhere is treated as no choice.
void TstInwardDcs::unknownHeaderIdsRefused()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    Fixture f;
    test::addLabourMasters(f, false);
    // Store 7 exists but has CanAdd 0, which sets it apart from store 99, which does not exist;
    // both must be refused alike.
    f.exec("INSERT INTO Stores (StoreId, StoreName, CanAdd, CanIssue) VALUES (7, 'Issue only', 0, 1)");
    DcInEntry e = test::inwardDc();
    switch (variant) {
    case 0: e.custId = 99; break;
    case 1: e.storeId = 99; break;
    case 2: e.storeId = 7; break;
    case 3: e.costCntrId = 99; break;
    }
    QCOMPARE(InwardDcs(f.open()).validate(e, DcInWrite::New, false).text, message);
    const auto saved = InwardDcs(f.open()).save(e, DcInWrite::New, false, false);
    QCOMPARE(int(saved.outcome), int(InwardDcs::SaveResult::Outcome::Refused));
    QCOMPARE(saved.refusal.text, message);
    QCOMPARE(f.count("DcIncoming"), 0);
}

// Once goods went back, a Modify keeps the rows and the locked header and takes new OUT
// quantities, but none below what was already returned. The balance becomes the new quantity less
// the returned one, and the tally follows from the balances.
void TstInwardDcs::restrictedModifyWithReturns()
{
    Fixture f;
    test::addLabourMasters(f, false);
    DcInEntry e = test::inwardDc();
    e.lines[1].qtyOut = "25";
    const int id = saveNew(f, e, false);
    returnGoods(f, id, 2, 10);
    returnGoods(f, id, 1, 25);
    returnGoods(f, id, 3, 4);
    InwardDcs dcs(f.open());
    QVERIFY(dcs.hasReturns(id));

    DcInEntry m = shown(id, e);
    m.dcNo = "CHANGED";  // locked: kept as stored
    // 8 is less than the 10 already returned, so this must be refused.
    m.lines[1].qtyOut = "8";
    DcInRefusal r = dcs.validate(m, DcInWrite::Modify, true);
    QCOMPARE(r.text, QString("Since 10 Kg  of 'P-100' has been Sent Already to Customer, \n Qty should be greater or equal to 10"));
    // The refusal also carries the least quantity allowed, to be put back into the cell, and the
    // line as an index from 0: 1 is the line with SlNo 2.
    QCOMPARE(r.resetCell, QString("10"));
    QCOMPARE(r.line, 1);
    QCOMPARE(dcs.save(m, DcInWrite::Modify, true, false).outcome, InwardDcs::SaveResult::Outcome::Refused);

    m.lines[1].qtyOut = "10";
    m.lines[1].remark = " kept ";
    QVERIFY(dcs.save(m, DcInWrite::Modify, true, false).ok());
    QCOMPARE(f.scalar("SELECT BalQty FROM DcIncomingsub WHERE ABS(SlNo - 2.01) < 0.004").toDouble(), 0.0);
    QCOMPARE(f.scalar("SELECT DcRowRem FROM DcIncomingsub WHERE ABS(SlNo - 2.01) < 0.004").toString(), QString("kept"));
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming").toInt(), 1);
    // The changed number is passed over without a refusal, and the stored one stays.
    QCOMPARE(f.scalar("SELECT DcNo FROM DcIncoming").toString(), QString("D-1"));
    QCOMPARE(f.count("DcIncomingsub"), 5);

    m.lines[1].qtyOut = "30";
    QVERIFY(dcs.save(m, DcInWrite::Modify, true, false).ok());
    // 30 less the returned 10 leaves 20, so the DC is open again and its tally goes back to 0.
    QCOMPARE(f.scalar("SELECT BalQty FROM DcIncomingsub WHERE ABS(SlNo - 2.01) < 0.004").toDouble(), 20.0);
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming").toInt(), 0);

    // Tallied up to a thousandth of rounding.
    f.exec("UPDATE DcIncomingsub SET BalQty = 0.0005 WHERE ABS(SlNo - 2.01) < 0.004");
    QVERIFY(dcs.recomputeTally(id));
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming").toInt(), 1);
    // 0.0005 passed for nothing left, 0.002 does not. The balances are written directly, so the
    // tally is stale until recomputeTally reads them.
    f.exec("UPDATE DcIncomingsub SET BalQty = 0.002 WHERE ABS(SlNo - 2.01) < 0.004");
    QVERIFY(dcs.recomputeTally(id));
    QCOMPARE(f.scalar("SELECT DcTally FROM DcIncoming").toInt(), 0);
}

// The entry is saved as one without returns while the stored DC has some by now. The answer is
// Stale, not Refused: the entry itself is sound but was made from an older state, and nothing of
// it may be written.
void TstInwardDcs::freeModifyFindingReturnsIsStale()
{
    Fixture f;
    test::addLabourMasters(f, false);
    const int id = saveNew(f, test::inwardDc(), false);
    returnGoods(f, id, 1, 5);  // a DC outwards saved elsewhere after the DC was shown
    DcInEntry m = shown(id, test::inwardDc());
    // With a line taken away, a save that went through would leave four rows, so the count of five
    // below shows that the rows were not rewritten.
    m.lines.removeLast();
    QCOMPARE(InwardDcs(f.open()).save(m, DcInWrite::Modify, false, false).outcome, InwardDcs::SaveResult::Outcome::Stale);
    QCOMPARE(f.count("DcIncomingsub"), 5);
    // The balance left by the return, 25 less 5, must survive the failed save.
    QCOMPARE(f.scalar("SELECT BalQty FROM DcIncomingsub WHERE ABS(SlNo - 1.01) < 0.004").toDouble(), 20.0);
}

// Two things stop a delete: goods returned to the customer, and stock issued from the DC's
// receipt. A third DC with neither goes together with its lines and its receipt.
void TstInwardDcs::deleteGuards()
{
    Fixture f;
    test::addLabourMasters(f, true);
    const int returned = saveNew(f, test::inwardDc(), true);
    returnGoods(f, returned, 1, 1);
    InwardDcs dcs(f.open());
    auto r = dcs.remove(returned, true);
    QCOMPARE(r.outcome, InwardDcs::DeleteResult::Outcome::Refused);
    QCOMPARE(r.message, QString("You cannot delete this DC , since some Finished items has been returned back to the customer : Acme Forge !!!"));

    DcInEntry e = test::inwardDc();
    e.dcNo = "D-2";
    // H-300 is the sole IN item here and is not received by the first DC, so the issue of item 3
    // below must draw on the receipt of D-2.
    e.lines = {{"1", "H-300", "10", "P-100", "10", ""}};
    const int issued = saveNew(f, e, true);
    issue(f, 3, "1");
    r = dcs.remove(issued, true);
    QCOMPARE(r.outcome, InwardDcs::DeleteResult::Outcome::Refused);
    QCOMPARE(r.message, InwardDcs::issuedMessage("D-2"));
    // The guard goes by the DC's receipt, whatever the switch says now.
    QCOMPARE(dcs.remove(issued, false).outcome, InwardDcs::DeleteResult::Outcome::Refused);
    QCOMPARE(f.count("DcIncoming"), 2);
    ledgerSound(f);

    // Saved after the issue, D-3 has a receipt of the same item that nothing has drawn on, so the
    // delete is free to take it.
    e.dcNo = "D-3";
    const int plain = saveNew(f, e, true);
    // The receipt's id must be read now, since it is stored on the DC row that the delete removes.
    const qint64 receipt = f.scalar("SELECT StoreAddId FROM DcIncoming WHERE DcId = ?", {plain}).toLongLong();
    QVERIFY(receipt > 0);
    QCOMPARE(dcs.remove(plain, true).outcome, InwardDcs::DeleteResult::Outcome::Deleted);
    QCOMPARE(f.count("StoreAdd", "Id = ?", {receipt}), 0);
    QCOMPARE(f.count("StoreAddSub", "Id = ?", {receipt}), 0);
    QCOMPARE(f.count("DcIncomingsub", "DcId = ?", {plain}), 0);
    ledgerSound(f);
}

// Delete decides from what is stored, not from what the screen showed: a DC shown
// with returns that were undone elsewhere since goes whole (its rows and receipt
// with it); one shown without returns that were made elsewhere since is refused.
void TstInwardDcs::deleteGoesByWhatIsStored()
{
    Fixture f;
    test::addLabourMasters(f, true);
    const int id = saveNew(f, test::inwardDc(), true);
    QVERIFY(f.count("StoreAdd") > 0);
    QSqlDatabase db = f.open();

    // The write is built while the DC has no returns, and the return is made before it is used;
    // the flag it carries is therefore out of date when the delete runs.
    InwardDcWrite shownPlain(db, shown(id, test::inwardDc()), false, true);
    returnGoods(f, id, 1, 2);
    DocOutcome o = deleteDocument(db, shownPlain, id);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, InwardDcs::returnedMessage("Acme Forge"));
    QCOMPARE(f.count("DcIncoming"), 1);

    InwardDcWrite shownWithReturns(db, shown(id, test::inwardDc()), true, true);
    // A return of -2 puts back the 2 drawn above, so the stored DC has no returns although the
    // write was built saying it has.
    returnGoods(f, id, 1, -2);
    o = deleteDocument(db, shownWithReturns, id);
    QVERIFY2(o.ok(), qPrintable(o.text));
    // Counts cannot be negative, so a sum of 0 means that all four tables are empty.
    QCOMPARE(f.count("DcIncoming") + f.count("DcIncomingsub") + f.count("StoreAdd") + f.count("StoreAddSub"), 0);
    ledgerSound(f);
}

// Follows the receipt from the first save through a free Modify: the old one is removed with its
// lots, a new one is posted, and the DC points to the new one.
void TstInwardDcs::receiptPostedAndReplaced()
{
    Fixture f;
    test::addLabourMasters(f, true);
    InwardDcs dcs(f.open());
    QVERIFY(dcs.stockLinked());
    const int id = saveNew(f, test::inwardDc(), true);
    const qint64 first = f.scalar("SELECT StoreAddId FROM DcIncoming").toLongLong();
    QVERIFY(first > 0);
    QCOMPARE(f.scalar("SELECT TS FROM StoreAdd WHERE Id = ?", {first}).toInt(), 4);
    QCOMPARE(f.scalar("SELECT StoreId FROM StoreAdd WHERE Id = ?", {first}).toInt(), 2);
    QCOMPARE(f.scalar("SELECT PrepBy FROM StoreAdd WHERE Id = ?", {first}).toString(), QString("Acme Forge"));
    // One lot per IN line (line 3 has none) at the item master's rate.
    QCOMPARE(f.count("StoreAddSub", "Id = ?", {first}), 2);
    QCOMPARE(f.scalar("SELECT Qty FROM StoreAddSub WHERE Id = ? AND ItemId = 2", {first}).toDouble(), 10.0);
    QCOMPARE(f.scalar("SELECT BalQty FROM StoreAddSub WHERE Id = ? AND ItemId = 1", {first}).toDouble(), 5.0);
    QCOMPARE(f.scalar("SELECT Rate FROM StoreAddSub WHERE Id = ? AND ItemId = 1", {first}).toDouble(), 12.5);
    ledgerSound(f);

    // A free Modify replaces the receipt under a new id, also when stock is no
    // longer linked (the DC had one).
    DcInEntry m = shown(id, test::inwardDc());
    m.lines[0].qtyIn = "12";
    // The last argument says stock is not linked, yet the receipt must still be replaced: leaving
    // it would keep 10 in stock against a DC that now says 12.
    const auto r = dcs.save(m, DcInWrite::Modify, false, false);
    QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
    QVERIFY(!r.stockSkipped);
    const qint64 second = f.scalar("SELECT StoreAddId FROM DcIncoming").toLongLong();
    QVERIFY(second > first);
    QCOMPARE(r.receiptId, second);
    QCOMPARE(f.count("StoreAdd", "Id = ?", {first}), 0);
    QCOMPARE(f.count("StoreAddSub", "Id = ?", {first}), 0);
    QCOMPARE(f.scalar("SELECT Qty FROM StoreAddSub WHERE Id = ? AND ItemId = 2", {second}).toDouble(), 12.0);
    ledgerSound(f);
}

// A DC saved without a receipt stays without one even when stock is linked later. Modify and
// delete both succeed and report through stockSkipped that they left stock alone.
void TstInwardDcs::receiptSkippedWithoutOne()
{
    Fixture f;
    test::addLabourMasters(f, false);
    const int id = saveNew(f, test::inwardDc(), false);
    QCOMPARE(f.count("StoreAdd"), 0);
    // Stock linked since: Modify tells it skips stock, and posts nothing.
    const auto r = InwardDcs(f.open()).save(shown(id, test::inwardDc()), DcInWrite::Modify, false, true);
    QVERIFY(r.ok());
    QVERIFY(r.stockSkipped);
    QCOMPARE(f.count("StoreAdd"), 0);
    QCOMPARE(f.scalar("SELECT StoreAddId FROM DcIncoming").toInt(), 0);
    const auto d = InwardDcs(f.open()).remove(id, true);
    QCOMPARE(d.outcome, InwardDcs::DeleteResult::Outcome::Deleted);
    QVERIFY(d.stockSkipped);
    ledgerSound(f);
}

// A Modify has to replace the receipt, which cannot be done once part of it was issued: 3 of the
// 10 are gone here. The whole save is refused, so the DC's own quantity stays 10 and it keeps the
// same receipt.
void TstInwardDcs::drawnReceiptRefusesRewrite()
{
    Fixture f;
    test::addLabourMasters(f, true);
    DcInEntry e = test::inwardDc();
    e.lines = {{"1", "H-300", "10", "P-100", "10", ""}};
    const int id = saveNew(f, e, true);
    issue(f, 3, "3");
    const qint64 receipt = f.scalar("SELECT StoreAddId FROM DcIncoming").toLongLong();
    DcInEntry m = shown(id, e);
    m.lines[0].qtyIn = "20";
    const auto r = InwardDcs(f.open()).save(m, DcInWrite::Modify, false, true);
    QCOMPARE(r.outcome, InwardDcs::SaveResult::Outcome::Refused);
    QCOMPARE(r.refusal.text, InwardDcs::issuedMessage("D-1"));
    QCOMPARE(f.scalar("SELECT StoreAddId FROM DcIncoming").toLongLong(), receipt);
    QCOMPARE(f.scalar("SELECT QtyIN FROM DcIncomingsub WHERE SlNo = 1").toDouble(), 10.0);
    ledgerSound(f);
}

// Cancelling sets a flag and leaves the lines in place, so reverting brings the DC back whole.
// While the flag is set, or that of its work order, the DC is frozen; the end of the test shows
// that both operations work once neither is set.
void TstInwardDcs::cancelAndRevert()
{
    Fixture f;
    test::addLabourMasters(f, false);
    const int id = saveNew(f, test::inwardDc(), false);
    InwardDcs dcs(f.open());
    QVERIFY(dcs.setCancelled(id, true));
    QCOMPARE(f.scalar("SELECT cancl FROM DcIncoming").toInt(), 1);
    QVERIFY(dcs.load(id)->cancelled);
    // Cancelled, it can be neither modified nor deleted.
    QCOMPARE(dcs.save(shown(id, test::inwardDc()), DcInWrite::Modify, false, false).refusal.text, InwardDcs::frozenMessage());
    QCOMPARE(dcs.remove(id, false).outcome, InwardDcs::DeleteResult::Outcome::Refused);
    QVERIFY(dcs.setCancelled(id, false));
    QCOMPARE(f.scalar("SELECT cancl FROM DcIncoming").toInt(), 0);
    QCOMPARE(f.count("DcIncomingsub"), 5);
    // Nor while its work order is cancelled.
    f.exec("INSERT INTO LabPO (POId, CustId, PONo, cancl) VALUES (1, 1, 'WO/1', 1)");
    QCOMPARE(dcs.remove(id, false).outcome, InwardDcs::DeleteResult::Outcome::Refused);
    f.exec("UPDATE LabPO SET cancl = 0");
    QVERIFY(dcs.save(shown(id, test::inwardDc()), DcInWrite::Modify, false, false).ok());
    QCOMPARE(dcs.remove(id, false).outcome, InwardDcs::DeleteResult::Outcome::Deleted);
}

// The work order is the customer's of that number in any case, as every other look-up
// of it finds it: the DC stores the order's own number, so the DCs outwards of that
// order draw on it.
void TstInwardDcs::workOrderNamedInAnyCase_data()
{
    QTest::addColumn<bool>("chosen");
    QTest::newRow("chosen from the list") << true;
    QTest::newRow("typed") << false;
}

// The number is given in lower case with a trailing blank, once as chosen and once as typed, and
// both must store the order's own spelling. The DC outwards that follows proves the point of it:
// it asks for WO/1 and has to find this DC's balance.
void TstInwardDcs::workOrderNamedInAnyCase()
{
    QFETCH(bool, chosen);
    Fixture f;
    test::addLabourMasters(f, false);
    // The order must be stored before the DC is saved, since its stored number is what the DC
    // takes over.
    QVERIFY(WorkOrders(f.open()).save(test::workOrder(), PoWrite::New, false).ok());
    DcInEntry e = test::inwardDc();
    e.poNo = "wo/1 ";
    e.orderChosen = chosen;
    const auto r = InwardDcs(f.open()).save(e, DcInWrite::New, false, false);
    QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
    QCOMPARE(f.scalar("SELECT PONo FROM DcIncoming").toString(), QString("WO/1"));

    OutwardDcEntry out;
    out.custId = 1;
    out.custName = "Acme Forge";
    out.dcNo = "1 /26-27";
    out.dcDate = QDateTime(QDate(2026, 7, 1), QTime(10, 15));
    out.poNo = "WO/1";
    out.poId = f.scalar("SELECT POId FROM LabPO").toInt();
    out.poDate = out.refDcDate = QDate(2026, 7, 1);
    out.storeId = 1;
    out.storeName = "Main";
    out.lines = {{"1", "P-100", "Pins turned", parseNumber("10"), QString()}};
    const DocOutcome o = OutwardDcs(f.open()).save(out, true);
    QVERIFY2(o.ok(), qPrintable(o.text));
    // The outward line records which inward DC it drew on and how much: the id of the DC saved
    // above, then the 10 pins.
    QCOMPARE(f.scalar("SELECT UpdateTrack FROM DcOutgoingSubInv").toString(), QString("%1,10").arg(r.dcId));
}

// Runs without a GUI application, which is enough for the storage classes tested here; a test that
// opens a widget would need QTEST_MAIN.
QTEST_GUILESS_MAIN(TstInwardDcs)
#include "tst_inwarddcs.moc"
