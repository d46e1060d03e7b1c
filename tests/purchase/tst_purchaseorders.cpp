// Purchase orders: number proposal, the checks of Save and Modify in order, the
// duplicate number per financial year, Modify of a received order, the received
// mark, delete, cancel and revert.
#include "core/platform/transaction.h"
#include "core/platform/textnumber.h"
#include "purchase/purchorder.h"
#include "purchdata.h"
#include "documents/orderdraw.h"

#include "orderfixture.h"

#include <QTest>
#include <functional>

using namespace velto;
using velto::test::Fixture;
using velto::test::purchLine;
using velto::test::validPurchEntry;

namespace {

// Drives purchase orders through a fixture database: entries are validated, saved, modified,
// deleted and cancelled, and the stored rows are read back by SQL. Most tests add the master rows,
// save a valid entry through saveNew and, where receipts matter, draw a quantity from the order
// with receive. Validate and save also take a flag saying whether the caller knows the order to
// have receipts, and a save whose flag is out of date is refused. The remaining tests cover the
// proposed number, the proposed rate of a line and the stock shown in purchase units. Each test
// starts from its own fixture.
int saveNew(Fixture& f, const PurchPoEntry& e) { return test::saveNewOrder<PurchaseOrders>(f, e); }

// A goods received note (id doc) that received qty of the item.
void receive(Fixture& f, int poId, int doc, int itemId, const char* qty)
{
    // The quantity is drawn from the order itself, which is what hasReceipts reports. A bare row
    // in Purchase that only names the order by number is a different thing; the tests on locked
    // ticks and on open orders insert such rows directly.
    test::drawOrder(f, OrderKind::Purchase, poId, doc, itemId, qty);
}

// A NULL or a missing row also reads as 0, so an expected 0.0 is best paired with a second check,
// as modifyOfReceivedOrder does with POTally.
double num(Fixture& f, const QString& sql, const QVariantList& v = {}) { return f.scalar(sql, v).toDouble(); }

} // namespace

// QTest data columns hold their values as metatypes, so the entry must be declared before
// addColumn can take it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(velto::PurchPoEntry)

class TstPurchaseOrders : public QObject {
    Q_OBJECT
private slots:
    void numberProposal();
    void checksInOrder_data();
    void checksInOrder();
    void saveRefusesWhatTheChecksRefuse_data();
    void saveRefusesWhatTheChecksRefuse();
    void lockedTicksOnceNamedByReceipts();
    void duplicateNumberPerFinancialYear();
    void savesHeaderAndLines();
    void modifyOfReceivedOrder();
    void newLineOnReceivedOrderAddsUnit();
    void staleReceiptsRefused();
    void deleteRefusedWithReceipts();
    void cancelAndRevert();
    void rateCascade_data();
    void rateCascade();
    void stockColumn();
};

void TstPurchaseOrders::numberProposal()
{
    Fixture f;
    PurchaseOrders orders(f.open());
    // With no orders at all the first number is a plain "1", without a year part.
    QCOMPARE(orders.proposedId(), 1);
    QCOMPARE(orders.proposedNumber(QDate(2008, 6, 1)), QStringLiteral("1"));
    // Older orders only: the year's first number carries the year part.
    f.exec("INSERT INTO PurchPO (POId, PONo, PODateT) VALUES (1, '7 /07-08', '2008-03-31 00:00:00')");
    QCOMPARE(orders.proposedNumber(QDate(2008, 6, 1)), QStringLiteral("1 /08-09"));
    // The financial year runs from April to March: 1 April 2008 and 31 March 2009 are the first
    // and last day of 08-09, so 14 is followed by 15.
    f.exec("INSERT INTO PurchPO (POId, PONo, PODateT) VALUES (2, '14 /08-09', '2008-04-01 00:00:00')");
    QCOMPARE(orders.proposedNumber(QDate(2009, 3, 31)), QStringLiteral("15 /08-09"));
    QCOMPARE(orders.proposedId(), 3);
    // The year's highest number decides, whatever the order the numbers were saved
    // in; a number that is not a number counts as 0.
    f.exec("INSERT INTO PurchPO (POId, PONo, PODateT) VALUES (3, 'SPECIAL', '2008-05-01 00:00:00')");
    f.exec("INSERT INTO PurchPO (POId, PONo, PODateT) VALUES (4, '3', '2008-05-02 00:00:00')");
    // 'SPECIAL' counts as 0 and the later saved 3 is below 14, so the proposal is still 14 + 1.
    QCOMPARE(orders.proposedNumber(QDate(2008, 6, 1)), QStringLiteral("15 /08-09"));
}

// Several rows break two rules at once, and the expected message then shows which check comes
// first. Changing the order of the checks in validate would change the messages expected here.
void TstPurchaseOrders::checksInOrder_data()
{
    QTest::addColumn<QString>("mutation");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<int>("focus");
    // Lines are counted from 0 here, while the messages use the SlNo counted from 1; -1 means that
    // the refusal points at no line.
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("field");
    using F = PoRefusal::Focus;
    const int grid = int(F::Grid);
    QTest::newRow("valid") << "none" << "" << 0 << -1 << 0;
    QTest::newRow("vendor before number") << "no vendor, no number" << "Please Select a VENDOR....." << int(F::Vendor) << -1 << 0;
    QTest::newRow("number") << "no number" << "Enter the Purchase Order Number..... " << int(F::PoNo) << -1 << 0;
    // This entry has no currency either, so the cost centre must be checked before the currency.
    QTest::newRow("cost centre") << "bad cost centre" << "Please Select an existing CostCenter...." << int(F::CostCentre) << -1 << 0;
    QTest::newRow("currency before lines") << "no currency, no lines" << "Please Select an existing Currency Name...."
                                           << int(F::Currency) << -1 << 0;
    QTest::newRow("same item") << "duplicate item" << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  2"
                               << grid << 0 << int(PoField::Code);
    // A scheduled order may name the same item on more than one line.
    QTest::newRow("scheduled repeats") << "scheduled duplicate" << "" << 0 << -1 << 0;
    QTest::newRow("no lines") << "no lines" << "Please Enter the item details by clicking the grid heading..." << grid << -1 << 0;
    // The name is cleared as well, so the code is checked before the name; the next row does the
    // same for name and unit.
    QTest::newRow("unknown code") << "unknown code" << "Enter a Valid  Part No./Item Code  for the SlNo.2" << grid << 1
                                  << int(PoField::Code);
    QTest::newRow("blank name") << "blank name" << "Enter Item/Component Name for the SlNo. 2" << grid << 1 << int(PoField::Name);
    QTest::newRow("blank unit") << "blank unit"
                                << "Enter a Valid 'Ordering Unit'   in short Form \r\n eg., Tons for Tonnes, Kg for Kilograms, "
                                   "Nos for Numbers etc.\r\n for the SlNo.2"
                                << grid << 1 << int(PoField::Unit);
    // The quantity is 0 too, so the unit is checked before the quantity.
    QTest::newRow("wrong unit") << "wrong unit" << "Ordering Unit should be 'NOS' for the SlNo.2" << grid << 1 << int(PoField::Unit);
    // The item has no purchase unit in the master, so the entered 'Nos' does not match and the
    // message quotes an empty unit.
    QTest::newRow("item without purchase unit") << "no purchase unit" << "Ordering Unit should be '' for the SlNo.2" << grid
                                                << 1 << int(PoField::Unit);
    QTest::newRow("zero qty") << "zero qty" << "Enter the Valid Qty.....  " << grid << 1 << int(PoField::Qty);
    // "4x" must be refused as a whole and not read as 4.
    QTest::newRow("junk qty") << "junk qty" << "Enter the Valid Qty.....  " << grid << 1 << int(PoField::Qty);
    QTest::newRow("zero rate") << "zero rate" << "Enter the Valid Rate..... " << grid << 1 << int(PoField::Rate);
    // The number is also a taken one, so the order value is checked before the search for a
    // duplicate number.
    QTest::newRow("zero value") << "zero value"
                                << "Enter the purchase Order Value!!! \r\n Double Click the box to obtain value from the system"
                                << int(F::Value) << -1 << 0;
    // For an open order neither a zero quantity nor a zero order value is refused.
    QTest::newRow("open order: zero qty and value") << "open zero" << "" << 0 << -1 << 0;
    // The number is entered as " TAKEN " and stored without blanks, so it is trimmed before the
    // search. The focus goes to the vendor, not to the number.
    QTest::newRow("number taken in the year, other vendor") << "taken number" << " A Record with same Order No. already exist..."
                                                            << int(F::Vendor) << -1 << 0;
    QTest::newRow("number taken, other letter case") << "taken number lower" << " A Record with same Order No. already exist..."
                                                     << int(F::Vendor) << -1 << 0;
    QTest::newRow("number of last year") << "last year's number" << "" << 0 << -1 << 0;
}

void TstPurchaseOrders::checksInOrder()
{
    QFETCH(QString, mutation);
    QFETCH(QString, message);
    QFETCH(int, focus);
    QFETCH(int, line);
    QFETCH(int, field);
    Fixture f;
    test::addPurchaseMasters(f);
    // The entry is dated 10 June 2026. 'TAKEN' lies on the first day of that financial year and
    // 'OLD' on the last day of the one before, so the two rows fix the boundary.
    f.exec("INSERT INTO PurchPO (POId, VendorCode, PONo, PODateT) VALUES (9, 2, 'TAKEN', '2026-04-01 00:00:00'), "
           "(10, 2, 'OLD', '2026-03-31 00:00:00')");

    PurchPoEntry e = validPurchEntry();
    e.lines << purchLine("2", "T-2", "4", "250");
    // 10 x 80 of the first line and 4 x 250 of the second make 1800.
    e.value = "1800";
    // The keys are the texts of the mutation column. Each function spoils a copy of the valid
    // two-line entry, and where it spoils two things the earlier check must win.
    const QHash<QString, std::function<void(PurchPoEntry&)>> mutations{
        {"none", [](PurchPoEntry&) {}},
        {"no vendor, no number", [](PurchPoEntry& e) { e.vendorCode = 0; e.poNo = " "; }},
        {"no number", [](PurchPoEntry& e) { e.poNo = "  "; }},
        {"bad cost centre", [](PurchPoEntry& e) { e.costCentreValid = false; e.currId = 0; }},
        {"no currency, no lines", [](PurchPoEntry& e) { e.currId = 0; e.lines.clear(); }},
        {"duplicate item", [](PurchPoEntry& e) { e.lines[1] = purchLine("2", "rm-1", "0", "0"); }},
        {"scheduled duplicate", [](PurchPoEntry& e) { e.isScheduled = true; e.lines[1] = purchLine("2", "RM-1", "1", "80"); }},
        {"no lines", [](PurchPoEntry& e) { e.lines.clear(); }},
        {"unknown code", [](PurchPoEntry& e) { e.lines[1].code = "NOPE"; e.lines[1].name.clear(); }},
        {"blank name", [](PurchPoEntry& e) { e.lines[1].name = " "; e.lines[1].unit.clear(); }},
        {"blank unit", [](PurchPoEntry& e) { e.lines[1].unit = " "; }},
        {"wrong unit", [](PurchPoEntry& e) { e.lines[1].unit = "Kg"; e.lines[1].qty = "0"; }},
        {"no purchase unit", [](PurchPoEntry& e) { e.lines[1] = purchLine("2", "X-3", "1", "5", "Nos"); }},
        {"zero qty", [](PurchPoEntry& e) { e.lines[1].qty = "0"; e.lines[1].rate = "0"; }},
        {"junk qty", [](PurchPoEntry& e) { e.lines[1].qty = "4x"; }},
        {"zero rate", [](PurchPoEntry& e) { e.lines[1].rate = "0"; e.value = "0"; }},
        {"zero value", [](PurchPoEntry& e) { e.value = "0.00"; e.poNo = "TAKEN"; }},
        {"open zero", [](PurchPoEntry& e) { e.isOpen = true; e.value = "0"; e.lines[1].qty = "0"; }},
        {"taken number", [](PurchPoEntry& e) { e.poNo = " TAKEN "; }},
        {"taken number lower", [](PurchPoEntry& e) { e.poNo = "taken"; }},
        {"last year's number", [](PurchPoEntry& e) { e.poNo = "OLD"; }},
    };
    // A row whose text has no key here would yield an empty std::function, and calling that
    // throws, so a new row needs its entry in the hash.
    mutations.value(mutation)(e);
    const PoRefusal r = PurchaseOrders(f.open()).validate(e, PoWrite::New, false);
    QCOMPARE(r.text, message);
    // Accepted rows end here; their focus, line and field values only fill the columns.
    if (message.isEmpty())
        return;
    QCOMPARE(int(r.focus), focus);
    QCOMPARE(r.line, line);
    // The field is compared only when a line is named; for refusals of the header the column holds
    // an unused 0.
    if (line >= 0)
        QCOMPARE(int(r.field), field);
}

// A caller other than the screen is held to the same checks: the save refuses by
// itself, with the check's message, and writes nothing.
void TstPurchaseOrders::saveRefusesWhatTheChecksRefuse_data()
{
    QTest::addColumn<PurchPoEntry>("entry");
    QTest::addColumn<QString>("message");
    // Starts each row from a fresh valid entry, so exactly one thing is wrong and the message can
    // come from that alone.
    const auto with = [](const std::function<void(PurchPoEntry&)>& change) {
        PurchPoEntry e = validPurchEntry();
        change(e);
        return e;
    };
    QTest::newRow("no vendor") << with([](PurchPoEntry& e) { e.vendorCode = 0; }) << "Please Select a VENDOR.....";
    QTest::newRow("no lines") << with([](PurchPoEntry& e) { e.lines.clear(); })
                              << "Please Enter the item details by clicking the grid heading...";
    // The first line's item is bought in 'Kg', so a unit that other items may use is still refused
    // for it.
    QTest::newRow("not the purchase unit") << with([](PurchPoEntry& e) { e.lines[0].unit = "Nos"; })
                                           << "Ordering Unit should be 'Kg' for the SlNo.1";
    // A negative quantity gets the same message as a zero one.
    QTest::newRow("negative quantity") << with([](PurchPoEntry& e) { e.lines[0].qty = "-10"; }) << "Enter the Valid Qty.....  ";
    QTest::newRow("discount above 100") << with([](PurchPoEntry& e) { e.lines[0].disc = "101"; }) << "Enter the Valid Disc% ";
}

void TstPurchaseOrders::saveRefusesWhatTheChecksRefuse()
{
    QFETCH(PurchPoEntry, entry);
    QFETCH(QString, message);
    Fixture f;
    test::addPurchaseMasters(f);
    // Save is called without a validate before it, so the refusal has to come from the save
    // itself.
    const auto r = PurchaseOrders(f.open()).save(entry, PoWrite::New, false);
    QCOMPARE(int(r.outcome), int(OrderSaveResult::Outcome::Refused));
    QCOMPARE(r.refusal.text, message);
    // Counts cannot be negative, so a sum of 0 shows that neither a header nor a line was written.
    QCOMPARE(f.count("PurchPO") + f.count("PurchPOsub"), 0);
}

// Two ticks of an order, isOpen and reTrkRej, may be changed until a goods received note names the
// order by vendor, number and order date. The notes are plain Purchase rows and draw nothing, so
// the receipts flag stays false throughout.
void TstPurchaseOrders::lockedTicksOnceNamedByReceipts()
{
    Fixture f;
    test::addPurchaseMasters(f);
    const int id = saveNew(f, validPurchEntry());
    PurchPoEntry e = validPurchEntry();
    e.poId = id;
    PurchaseOrders orders(f.open());
    // Both ticks differ from the saved order, so that the refusals can be seen one after the
    // other.
    e.isOpen = true;
    e.reTrkRej = true;
    QVERIFY(orders.validate(e, PoWrite::Modify, false).ok());  // no goods received note yet
    // A note against the vendor's order of the same number a year later names another order.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, PONo, PODateT) VALUES (2, 1, '1 /26-27', '2027-06-10 00:00:00')");
    QVERIFY(orders.validate(e, PoWrite::Modify, false).ok());
    // This note carries the order's own date, 10 June 2026, and so names this order; from here on
    // the ticks are locked.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, PONo, PODateT) VALUES (1, 1, '1 /26-27', '2026-06-10 00:00:00')");
    PoRefusal r = orders.validate(e, PoWrite::Modify, false);
    QCOMPARE(int(r.focus), int(PoRefusal::Focus::OpenPo));
    QVERIFY(r.text.endsWith(" removing the tick mark from it."));
    // With the first tick put back, the refusal moves on to the second one, which is still
    // changed.
    e.isOpen = false;
    r = orders.validate(e, PoWrite::Modify, false);
    QCOMPARE(int(r.focus), int(PoRefusal::Focus::ReTrkRej));
    QCOMPARE(r.text, QStringLiteral("Some transactions has been made already with this purchase order!!! \r\n Now you should not "
                                    "change the 'Rejections Re-Tracking with this PO Required' !!!\r\nChange it by  removing "
                                    "the tick mark from it."));
    // Checked again inside the save.
    const auto s = orders.save(e, PoWrite::Modify, false);
    // The outcome is Refused and not Stale: no quantity was drawn, so the flag given by the caller
    // still holds.
    QCOMPARE(int(s.outcome), int(PurchaseOrders::SaveResult::Outcome::Refused));
    QCOMPARE(f.scalar("SELECT ReTrkRej FROM PurchPO WHERE POId = ?", {id}).toInt(), 0);
}

void TstPurchaseOrders::duplicateNumberPerFinancialYear()
{
    Fixture f;
    test::addPurchaseMasters(f);
    const int first = saveNew(f, validPurchEntry());
    QVERIFY(first > 0);
    PurchPoEntry again = validPurchEntry();
    // Another vendor does not free the number: it is unique within the financial year, whoever the
    // vendor is.
    again.vendorCode = 2;
    // The first order is dated 10 June 2026, so the last day of March 2027 still falls in its
    // year, and 1 April starts a new one.
    again.poDate = QDate(2027, 3, 31);  // same financial year
    const auto r = PurchaseOrders(f.open()).save(again, PoWrite::New, false);
    QCOMPARE(int(r.outcome), int(PurchaseOrders::SaveResult::Outcome::Refused));
    again.poDate = QDate(2027, 4, 1);   // next financial year
    QVERIFY(saveNew(f, again) > first);
    // Modify of the order itself keeps its number.
    PurchPoEntry self = validPurchEntry();
    // With its own poId set, the order is left out of the duplicate search; otherwise no order
    // could be modified without changing its number.
    self.poId = first;
    QVERIFY(PurchaseOrders(f.open()).validate(self, PoWrite::Modify, false).ok());
}

void TstPurchaseOrders::savesHeaderAndLines()
{
    Fixture f;
    test::addPurchaseMasters(f);
    PurchPoEntry e = validPurchEntry();
    e.lines << purchLine("2", "T-2", "4", "250", "nos", "10");
    e.lines[1].dueDate = "30/06/2026";
    e.currId = 2;
    e.todayVal = "45.5";
    // The line break at the end must be gone from the stored remark.
    e.remark = "Urgent\r\n";
    const int id = saveNew(f, e);
    QCOMPARE(id, 1);
    // In SQL a NULL part makes the whole concatenation NULL, so the match also shows that none of
    // these columns is NULL; KindAttn holds a single blank.
    QCOMPARE(f.scalar("SELECT PONo || '|' || PODate || '|' || Remark || '|' || KindAttn || '|' || Body FROM PurchPO").toString(),
             QStringLiteral("1 /26-27|10/06/2026|Urgent| |Delivery: ex works "));
    QCOMPARE(num(f, "SELECT TodayVal FROM PurchPO"), 45.5);
    // NoOfItems follows the two lines, and a new order starts neither fully received nor
    // cancelled.
    QCOMPARE(f.scalar("SELECT NoOfItems || '|' || POTally || '|' || cancl FROM PurchPO").toString(), QStringLiteral("2|0|0"));
    // QtyToReci starts at the full ordered quantity, here 4. The unit is stored as typed, 'nos',
    // although the check compares it with 'NOS'.
    QCOMPARE(f.scalar("SELECT CategoryCode || '|' || ItemId || '|' || UOM || '|' || QtyToReci || '|' || Discount || '|' || duedate "
                      "FROM PurchPOsub WHERE SlNo = 2")
                 .toString(),
             QStringLiteral("4|2|nos|4.0|10.0|2026-06-30 00:00:00"));
    // Modify without receipts replaces the lines.
    PurchPoEntry m = e;
    m.poId = id;
    // One line fewer in the entry must leave one row, so the old second line may not survive the
    // save.
    m.lines.removeLast();
    QVERIFY(PurchaseOrders(f.open()).save(m, PoWrite::Modify, false).ok());
    QCOMPARE(f.count("PurchPOsub"), 1);
}

void TstPurchaseOrders::modifyOfReceivedOrder()
{
    Fixture f;
    test::addPurchaseMasters(f);
    const int id = saveNew(f, validPurchEntry());
    // 4 of the ordered 10 are received, which becomes the lowest quantity the line may be given.
    receive(f, id, 1, 1, "4");
    PurchaseOrders orders(f.open());
    QVERIFY(orders.hasReceipts(id));
    PurchPoEntry e = validPurchEntry();
    e.poId = id;
    e.lines[0].qty = "3";
    PoRefusal r = orders.validate(e, PoWrite::Modify, true);
    QCOMPARE(r.text, QStringLiteral("Since 4 Kg of 'RM-1' has been Received from Vendor Already, \r\n Qty should be greater or equal to 4"));
    // Besides the message, the refusal carries the value to put back into the cell: the received
    // 4, not the former 10.
    QCOMPARE(r.resetCell, QStringLiteral("4"));
    QCOMPARE(int(r.field), int(PoField::Qty));
    // The save applies the same limit without relying on the validate before it.
    QVERIFY(!orders.save(e, PoWrite::Modify, true).ok());

    // Exactly the received quantity is allowed: 4 - 4 leaves nothing to receive, so POTally
    // becomes 1. The value is 4 x 80.
    e.lines[0].qty = "4";
    e.value = "320";
    QVERIFY(orders.save(e, PoWrite::Modify, true).ok());
    QCOMPARE(num(f, "SELECT QtyToReci FROM PurchPOsub WHERE POId = ?", {id}), 0.0);
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO WHERE POId = ?", {id}).toInt(), 1);
    // Raised again: open for receipt.
    e.lines[0].qty = "12.5";
    QVERIFY(orders.save(e, PoWrite::Modify, true).ok());
    // 12.5 ordered less 4 received leaves 8.5. The remainder is worked out from the receipts, and
    // POTally goes back to 0.
    QCOMPARE(num(f, "SELECT QtyToReci FROM PurchPOsub WHERE POId = ?", {id}), 8.5);
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO WHERE POId = ?", {id}).toInt(), 0);
}

void TstPurchaseOrders::newLineOnReceivedOrderAddsUnit()
{
    Fixture f;
    test::addPurchaseMasters(f);
    const int id = saveNew(f, validPurchEntry());
    // The whole quantity of the first line is received, so whatever is still open afterwards comes
    // from the new line.
    receive(f, id, 1, 1, "10");
    PurchPoEntry e = validPurchEntry();
    e.poId = id;
    e.lines << purchLine("2", "B-4", "3", "5", "box");
    // 10 x 80 for the received line and 3 x 5 for the new one.
    e.value = "815";
    PurchaseOrders orders(f.open());
    QVERIFY(orders.validate(e, PoWrite::Modify, true).ok());
    QVERIFY(orders.save(e, PoWrite::Modify, true).ok());
    // The new line has no receipts, so its full 3 are still to come.
    QCOMPARE(f.scalar("SELECT CategoryCode || '|' || QtyToReci FROM PurchPOsub WHERE POId = ? AND SlNo = 2", {id}).toString(),
             QStringLiteral("2|3.0"));
    // The entry gives only the short form of the unit, so the row in Measurement gets '-' in place
    // of a name.
    QCOMPARE(f.scalar("SELECT MeasureName FROM Measurement WHERE MeasureCode = 'box'").toString(), QStringLiteral("-"));
    // One line is complete but the other still waits for 3, so the order as a whole is not
    // tallied.
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO WHERE POId = ?", {id}).toInt(), 0);
}

// Covers a receipt that arrives between showing the order and saving it. The save compares the
// caller's flag with the present state and refuses if they differ; otherwise a quantity of 2 would
// be written under 4 already received.
void TstPurchaseOrders::staleReceiptsRefused()
{
    Fixture f;
    test::addPurchaseMasters(f);
    const int id = saveNew(f, validPurchEntry());
    PurchPoEntry e = validPurchEntry();
    e.poId = id;
    e.lines[0].qty = "2";
    e.value = "160";
    receive(f, id, 1, 1, "4");  // after the screen showed the order
    // The last argument, false, is what the caller believed when the order was shown; by now the
    // order has receipts.
    const auto r = PurchaseOrders(f.open()).save(e, PoWrite::Modify, false);
    QCOMPARE(int(r.outcome), int(PurchaseOrders::SaveResult::Outcome::Stale));
    // The stored line must keep its 10: a stale save changes nothing.
    QCOMPARE(num(f, "SELECT Qty FROM PurchPOsub WHERE POId = ?", {id}), 10.0);
}

void TstPurchaseOrders::deleteRefusedWithReceipts()
{
    Fixture f;
    test::addPurchaseMasters(f);
    const int id = saveNew(f, validPurchEntry());
    // Receiving 1 of 10 is enough to block the delete.
    receive(f, id, 1, 1, "1");
    PurchaseOrders orders(f.open());
    QCOMPARE(int(orders.remove(id)), int(PurchaseOrders::DeleteOutcome::HasReceipts));
    QCOMPARE(f.count("PurchPOsub"), 1);
    // An open order with goods received notes has no receipts in this sense.
    PurchPoEntry open = validPurchEntry();
    open.poNo = "OPEN-1";
    open.isOpen = true;
    const int openId = saveNew(f, open);
    // This note names the open order by vendor and number but draws nothing from it, so the delete
    // goes through.
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, PONo) VALUES (5, 1, 'OPEN-1')");
    QCOMPARE(int(orders.remove(openId)), int(PurchaseOrders::DeleteOutcome::Deleted));
    QCOMPARE(f.count("PurchPO", "POId = ?", {openId}), 0);
    QCOMPARE(f.count("PurchPOsub", "POId = ?", {openId}), 0);
    // The highest id still stored is the first order's, so that id plus one would give the deleted
    // id again; the proposal has to remember ids already used.
    QCOMPARE(orders.proposedId(), openId + 1);  // a deleted id is not given again
}

void TstPurchaseOrders::cancelAndRevert()
{
    Fixture f;
    test::addPurchaseMasters(f);
    const int id = saveNew(f, validPurchEntry());
    // A partly received order can still be cancelled and reverted, unlike a delete, which receipts
    // prevent.
    receive(f, id, 1, 1, "4");
    PurchaseOrders orders(f.open());
    QVERIFY(orders.setCancelled(id, true));
    QVERIFY(orders.load(id)->cancelled);
    QVERIFY(orders.setCancelled(id, false));
    QVERIFY(!orders.load(id)->cancelled);
    QString why;
    // There is no order 99: the call reports failure and fills in the reason. The text pointer may
    // be left out, as in the calls above.
    QVERIFY(!orders.setCancelled(99, true, &why));
    QVERIFY(!why.isEmpty());
}

// The rate of a line is proposed from the first source that has one: the vendor's latest order,
// the vendor's assigned rate, any vendor's latest order, then the item master. The setup texts
// name the tables to fill, so each row removes the sources above the one it expects.
void TstPurchaseOrders::rateCascade_data()
{
    QTest::addColumn<int>("vendor");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("source");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("discount");
    using S = PurchaseOrders::RateProposal::Source;
    // Order 2 is vendor 1's latest, and its line for item 1 has 78 with 5 discount; order 1 has 70
    // and the assigned rate would be 75.
    QTest::newRow("vendor's latest order") << 1 << "orders,itemsub" << int(S::VendorOrder) << 78.0 << 5.0;
    QTest::newRow("vendor's assigned rate") << 1 << "other vendor,itemsub" << int(S::VendorRate) << 75.0 << 0.0;
    // An assigned rate of 0 counts as none, so the search goes on to order 3 of vendor 2.
    QTest::newRow("zero assigned rate: any vendor's order") << 1 << "other vendor,zero itemsub" << int(S::AnyOrder) << 90.0 << 2.0;
    // Without a vendor the first two sources do not apply, and order 3, the highest id with the
    // item, gives 90 and 2.
    QTest::newRow("no vendor: any vendor's latest order") << 0 << "orders,itemsub" << int(S::AnyOrder) << 90.0 << 2.0;
    QTest::newRow("item master rate") << 1 << "" << int(S::ItemRate) << 80.0 << 0.0;
}

void TstPurchaseOrders::rateCascade()
{
    QFETCH(int, vendor);
    QFETCH(QString, setup);
    QFETCH(int, source);
    QFETCH(double, rate);
    QFETCH(double, discount);
    Fixture f;
    test::addPurchaseMasters(f);
    const QStringList parts = setup.split(',');
    if (parts.contains("orders"))
        f.exec("INSERT INTO PurchPO (POId, VendorCode, PONo) VALUES (1, 1, 'A'), (2, 1, 'B'), (3, 2, 'C')");
    if (parts.contains("other vendor"))
        f.exec("INSERT INTO PurchPO (POId, VendorCode, PONo) VALUES (3, 2, 'C')");
    // Lines are added even for orders whose header the setup leaves out. Those lines must not
    // count, or the "other vendor" rows would find vendor 1's 78.
    f.exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, Rate, Discount) VALUES (1, 1, 1, 70, 0), (2, 1, 2, 1, 0), "
           "(2, 2, 1, 78, 5), (3, 1, 1, 90, 2)");
    // The second row, 60 for NameId 2, must not be taken for vendor 1.
    if (parts.contains("itemsub"))
        f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (1, 1, 75, 3), (1, 2, 60, 1)");
    if (parts.contains("zero itemsub"))
        f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (1, 1, 0, 3)");
    // With no order lines and no assigned rate, only the item's own rate is left.
    if (setup.isEmpty())
        f.exec("DELETE FROM PurchPOsub");
    bool ok = false;
    const auto p = PurchaseOrders(f.open()).suggestLineRate(vendor, 1, &ok);
    QVERIFY(ok);
    QCOMPARE(int(p.source), source);
    QCOMPARE(p.rate.toDouble(), rate);
    QCOMPARE(p.discount.toDouble(), discount);
}

void TstPurchaseOrders::stockColumn()
{
    Fixture f;
    test::addPurchaseMasters(f);
    // A conversion of 0 cannot be divided by; the stock is then expected as it stands.
    f.exec("UPDATE Item SET UnitConvert = 0 WHERE ItemId = 1");
    // BalQty differs from Qty in two rows, so the sums show which column counts: item 1 has 7.5 +
    // 5 = 12.5, not 15, and item 4 has 25 + 0, not 28.
    f.exec("INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (1, 1, 1, 10, 7.5, 1), (2, 1, 1, 5, 5, 1), "
           "(1, 2, 4, 25, 25, 1), (3, 1, 4, 3, 0, 1)");
    PurchaseOrders orders(f.open());
    QCOMPARE(orders.stockInPurchaseUnits(1)->toDouble(), 12.5);  // conversion 0: unconverted
    QCOMPARE(orders.stockInPurchaseUnits(4)->toDouble(), 2.5);   // 25 over 10 a box
    // An item without stock rows gives a value of 0, not an empty result.
    QCOMPARE(orders.stockInPurchaseUnits(2)->toDouble(), 0.0);
}

// Starts a QCoreApplication without the GUI, so the tests run where there is no display.
QTEST_GUILESS_MAIN(TstPurchaseOrders)
#include "tst_purchaseorders.moc"
