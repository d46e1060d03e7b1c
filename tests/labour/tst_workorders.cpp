// Work orders: the checks in order, the rewrite of an order without deliveries and
// the in-place update of one with deliveries, the tally, delete refusals, the
// rights of cancel and delete, and numbers unique per customer.
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "labourdata.h"
#include "documents/mfgpodefaults.h"
#include "documents/orderdraw.h"

#include "orderfixture.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::poLine;

namespace {

// Drives WorkOrders and PoDefaults against a fixture database and confirms the results with plain
// SQL on LabPO, LabPOsub and Item. A test adds the masters first, saves an order through saveNew
// and may draw on it through deliver. It then edits a copy made by shown and hands that to
// validate and save. The id returned by the first save ties these steps together. The last
// argument of validate and save tells whether the caller knew of deliveries.
int saveNew(Fixture& f, const MfgPoEntry& e) { return test::saveNewOrder<WorkOrders>(f, e); }

// A DC outwards (id doc) that delivered qty of the item.
void deliver(Fixture& f, int poId, int doc, int itemId, const char* qty)
{
    // OrderKind::Labour sends the draw to the work order book. It lowers QtyToSend of the line: 30
    // drawn from 100 leaves 70.
    test::drawOrder(f, OrderKind::Labour, poId, doc, itemId, qty);
}

// The entry is taken by value, so the caller's copy keeps its own poId. Only the id is set; the
// other fields are those passed in and are not reread from the database.
MfgPoEntry shown(int poId, MfgPoEntry e)
{
    e.poId = poId;
    return e;
}

// A null converts to 0.0 here, so a check for null has to read the scalar itself.
double num(Fixture& f, const QString& sql) { return f.scalar(sql).toDouble(); }

} // namespace

// No state is kept between the slots: each builds its own Fixture, so one can run alone or in
// another order.
class TstWorkOrders : public QObject {
    Q_OBJECT
private slots:
    void checksInOrder_data();
    void checksInOrder();
    void newOrderIsWrittenOnce();
    void rewriteWithoutDeliveries();
    void inPlaceAfterDeliveries();
    void deleteRefusals();
    void cancelAndDeleteRights_data();
    void cancelAndDeleteRights();
    void namedOrderKeepsItsIdentity();
    void rateSuggestion();
};

// An empty message means that the order passes. The variant number picks the edit in
// checksInOrder, so a row added here needs its case there.
void TstWorkOrders::checksInOrder_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("no customer") << 0 << "Please Select a Customer.....";
    QTest::newRow("no number") << 1 << "Enter the Work Order Number..... ";
    QTest::newRow("bad cost centre") << 2 << "Please Select an existing CostCenter....";
    QTest::newRow("duplicate item") << 3 << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  2";
    QTest::newRow("scheduled may repeat") << 4 << "";
    QTest::newRow("no lines") << 5 << "Please Enter the item details by clicking the grid heading.....";
    QTest::newRow("unknown item") << 6 << "Enter a Valid  Part No./Item Code  for the SlNo.1";
    QTest::newRow("bad unit") << 7
                              << "Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form \n eg., Kg for Kilograms, Nos for "
                                 "Numbers etc.\n for the SlNo.1";
    QTest::newRow("zero quantity") << 8 << "Enter the Valid Qty  ";
    QTest::newRow("open order zero quantity") << 9 << "";
    QTest::newRow("zero rate") << 10 << "Enter the Valid Rate ";
    QTest::newRow("zero value") << 11 << "Enter the purchase Order Value!!! \n Double Click the box to obtain value from the system";
    QTest::newRow("no currency needed") << 12 << "";
    QTest::newRow("number taken") << 13 << " A Record with same Order No. already exist...";
    QTest::newRow("other customer may share it") << 14 << "";
}

void TstWorkOrders::checksInOrder()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    Fixture f;
    test::addLabourMasters(f, false);
    // WO/1 of customer 1 must exist beforehand, since the last two variants try its number again.
    // The entry under test starts as WO/2, so the other variants do not collide with it.
    QVERIFY(saveNew(f, test::workOrder()) > 0);
    MfgPoEntry e = test::workOrder();
    e.poNo = "WO/2";
    switch (variant) {
    // Customer and number are both missing, yet the customer message is expected: that check comes
    // first.
    case 0: e.custId = 0; e.poNo.clear(); break;
    // A number of blanks only counts as no number.
    case 1: e.poNo = "  "; break;
    case 2: e.costCentreValid = false; break;
    case 3: e.lines << poLine("2", "p-100", "5", "10"); break;
    case 4: e.isScheduled = true; e.lines << poLine("2", "P-100", "5", "10"); break;
    case 5: e.lines.clear(); break;
    case 6: e.lines[0].code = "NOPE"; break;
    case 7: e.lines[0].unit = "Box"; break;
    case 8: e.lines[0].qty = ""; break;
    // An open order passes with both quantity and value at zero; variant 11 shows a value of zero
    // refused on an ordinary order.
    case 9: e.isOpen = true; e.lines[0].qty = "0"; e.value = "0"; break;
    case 10: e.lines[0].rate = "0"; break;
    case 11: e.value = "0"; break;
    case 12: e.currId = 0; break;
    // The comparison ignores case, so "wo/1" meets the saved "WO/1".
    case 13: e.poNo = "wo/1"; break;
    case 14: e.poNo = "WO/1"; e.custId = 2; break;
    }
    QCOMPARE(WorkOrders(f.open()).validate(e, PoWrite::New, false).text, message);
}

void TstWorkOrders::newOrderIsWrittenOnce()
{
    Fixture f;
    test::addLabourMasters(f, false);
    MfgPoEntry e = test::workOrder();
    e.followUp = true;
    WorkOrders orders(f.open());
    // With no order saved yet the proposal is 1, and the save below must hand out that same
    // number.
    QCOMPARE(orders.proposedFollowUpNo(), 1);
    const auto r = orders.save(e, PoWrite::New, false);
    QVERIFY(r.ok());
    QCOMPARE(r.poId, 1);
    QCOMPARE(r.followUpNo, 1);
    QCOMPARE(f.scalar("SELECT PONo FROM LabPO WHERE POId = 1").toString(), QString("WO/1"));
    QCOMPARE(f.scalar("SELECT IsOpenPO FROM LabPO WHERE POId = 1").toInt(), 0);
    // Nothing is delivered yet, so both open quantities equal the 100 ordered.
    QCOMPARE(num(f, "SELECT QtyToReci FROM LabPOsub WHERE POId = 1"), 100.0);
    QCOMPARE(num(f, "SELECT QtyToSend FROM LabPOsub WHERE POId = 1"), 100.0);
    // Work orders live in LabPO and LabPOsub; the customer order table must stay empty.
    QCOMPARE(f.count("MfgPO"), 0);

    // The follow-up number and date are not written again by Modify.
    MfgPoEntry m = shown(1, e);
    // Modify with the follow-up switched off must still leave the stored number at 1, while an
    // ordinary field such as the remark does change.
    m.followUp = false;
    m.remark = "changed";
    QVERIFY(orders.save(m, PoWrite::Modify, false).ok());
    QCOMPARE(f.scalar("SELECT MfgPOFollowupNo FROM LabPO WHERE POId = 1").toInt(), 1);
    QCOMPARE(f.scalar("SELECT Remark FROM LabPO WHERE POId = 1").toString(), QString("changed"));
}

void TstWorkOrders::rewriteWithoutDeliveries()
{
    Fixture f;
    test::addLabourMasters(f, false);
    const int id = saveNew(f, test::workOrder());
    MfgPoEntry m = shown(id, test::workOrder());
    // Without deliveries even the item of a line may be replaced. The open quantity starts again
    // from the new 7, with nothing carried over from the 100.
    m.lines[0] = poLine("1", "S-200", "7", "20");  // item, unit changed, due date cleared
    WorkOrders orders(f.open());
    QVERIFY(orders.validate(m, PoWrite::Modify, false).ok());
    QVERIFY(orders.save(m, PoWrite::Modify, false).ok());
    QCOMPARE(f.scalar("SELECT ItemId FROM LabPOsub WHERE POId = ?", {id}).toInt(), 2);
    QCOMPARE(f.scalar("SELECT UOM FROM LabPOsub WHERE POId = ?", {id}).toString(), QString("Kg"));
    // On this path an emptied due date is stored as null; the update after deliveries keeps the
    // old date instead.
    QVERIFY(f.scalar("SELECT duedate FROM LabPOsub WHERE POId = ?", {id}).isNull());
    QCOMPARE(num(f, "SELECT QtyToSend FROM LabPOsub"), 7.0);
}

void TstWorkOrders::inPlaceAfterDeliveries()
{
    Fixture f;
    test::addLabourMasters(f, false);
    const int id = saveNew(f, test::workOrder());
    deliver(f, id, 501, 1, "30");
    WorkOrders orders(f.open());
    QVERIFY(orders.hasDeliveries(id));

    // A screen that did not know of the delivery is stale.
    MfgPoEntry m = shown(id, test::workOrder());
    m.lines[0].qty = "80";
    // The emptied date must not erase the stored one: after the save the line still has
    // 2026-06-30.
    m.lines[0].dueDate = "";
    QCOMPARE(orders.save(m, PoWrite::Modify, false).outcome, CustomerOrders::SaveResult::Outcome::Stale);

    // A line may still be added after deliveries. Its name and unit differ from the item master,
    // and the save writes both back to item 2.
    m.lines << MfgPoEntryLine{"2", "S-200", "Shaft forged", "Nos", "5", "3", "", ""};
    m.value = "815";
    QVERIFY(orders.validate(m, PoWrite::Modify, true).ok());
    QVERIFY(orders.save(m, PoWrite::Modify, true).ok());
    // The quantity still to send is the new quantity less what was delivered: 80 - 30 = 50.
    // QtyToReci follows the new quantity in full, as the delivery outwards does not reduce it.
    QCOMPARE(num(f, "SELECT QtyToSend FROM LabPOsub WHERE SlNo = 1"), 50.0);
    QCOMPARE(num(f, "SELECT QtyToReci FROM LabPOsub WHERE SlNo = 1"), 80.0);
    QCOMPARE(num(f, "SELECT Qty FROM LabPOsub WHERE SlNo = 1"), 80.0);
    QCOMPARE(f.scalar("SELECT duedate FROM LabPOsub WHERE SlNo = 1").toString(), QString("2026-06-30 00:00:00"));
    QCOMPARE(f.scalar("SELECT ItemName FROM Item WHERE ItemId = 2").toString(), QString("Shaft forged"));
    QCOMPARE(f.scalar("SELECT MeasureUnit FROM Item WHERE ItemId = 2").toString(), QString("Nos"));
    QCOMPARE(f.scalar("SELECT POTally FROM LabPO").toInt(), 0);

    // Down to 20 after 30 delivered: refused, on the check and again inside the save,
    // and the cell goes back to the floor.
    m.lines[0].qty = "20";
    const QString floor = "Since 30 Nos of 'P-100' has been received Already from Customer, \n Qty should be greater or equal to 30";
    const PoRefusal refused = orders.validate(m, PoWrite::Modify, true);
    QCOMPARE(refused.text, floor);
    QCOMPARE(refused.resetCell, QString("30"));
    // The save is called in spite of the refusal above. It must find the floor by itself, answer
    // with the same text and leave the 50 open as it was.
    const auto saved = orders.save(m, PoWrite::Modify, true);
    QCOMPARE(saved.outcome, CustomerOrders::SaveResult::Outcome::Refused);
    QCOMPARE(saved.refusal.text, floor);
    QCOMPARE(num(f, "SELECT QtyToSend FROM LabPOsub WHERE SlNo = 1"), 50.0);

    // Down to 30: line 1 has nothing open, line 2 still owes 5, so not delivered.
    m.lines[0].qty = "30";
    QVERIFY(orders.save(m, PoWrite::Modify, true).ok());
    QCOMPARE(num(f, "SELECT QtyToSend FROM LabPOsub WHERE SlNo = 1"), 0.0);
    QCOMPARE(f.scalar("SELECT POTally FROM LabPO").toInt(), 0);
}

// Four orders of one customer, each in a different state: named by a DC inwards, drawn on,
// untouched, and drawn on with quantity 0. Only the untouched one may be deleted.
void TstWorkOrders::deleteRefusals()
{
    Fixture f;
    test::addLabourMasters(f, false);
    const int named = saveNew(f, test::workOrder());
    MfgPoEntry other = test::workOrder();
    other.poNo = "WO/2";
    const int drawn = saveNew(f, other);
    other.poNo = "WO/3";
    const int free = saveNew(f, other);
    other.poNo = "WO/4";
    const int logged = saveNew(f, other);
    // A DC inwards names WO/1 of customer 1 (the same number of customer 2 does not count).
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, PONo) VALUES (1, 1, 'D-1', 'WO/1'), (2, 2, 'D-9', 'WO/3')");
    deliver(f, drawn, 501, 1, "1");
    // A DC outwards whose draw came to nothing still logs the line its undo needs.
    deliver(f, logged, 502, 1, "0");
    WorkOrders orders(f.open());
    QCOMPARE(orders.remove(named), CustomerOrders::DeleteOutcome::HasDeliveries);
    QCOMPARE(orders.remove(drawn), CustomerOrders::DeleteOutcome::HasDeliveries);
    QCOMPARE(orders.remove(logged), CustomerOrders::DeleteOutcome::HasDeliveries);
    // The three refusals must leave all four lines in place. The one delete that follows takes the
    // order's line along with its header.
    QCOMPARE(f.count("LabPOsub"), 4);
    QCOMPARE(orders.remove(free), CustomerOrders::DeleteOutcome::Deleted);
    QCOMPARE(f.count("LabPO"), 3);
    QCOMPARE(f.count("LabPOsub", "POId = ?", {free}), 0);
}

// Deleting asks for more than cancelling: 7 allows only the cancel, 12 allows both and 3 neither.
void TstWorkOrders::cancelAndDeleteRights_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("remove");
    QTest::newRow("3") << 3 << false << false;
    QTest::newRow("7") << 7 << true << false;
    QTest::newRow("12") << 12 << true << true;
}

void TstWorkOrders::cancelAndDeleteRights()
{
    QFETCH(int, rights);
    QFETCH(bool, cancel);
    QFETCH(bool, remove);
    // Both rules are static and look only at the number. setCancelled takes no rights and succeeds
    // below even in the row with 3, so a caller has to ask mayCancel first.
    QCOMPARE(WorkOrders::mayCancel(rights), cancel);
    QCOMPARE(WorkOrders::mayDelete(rights), remove);

    Fixture f;
    test::addLabourMasters(f, false);
    const int id = saveNew(f, test::workOrder());
    deliver(f, id, 501, 1, "30");
    WorkOrders orders(f.open());
    QVERIFY(orders.setCancelled(id, true));
    QCOMPARE(f.scalar("SELECT cancl FROM LabPO").toInt(), 1);
    // Cancelling only sets the flag: the open quantity stays at 100 - 30 = 70, so lifting the
    // cancel needs no recalculation.
    QCOMPARE(num(f, "SELECT QtyToSend FROM LabPOsub"), 70.0);
    QVERIFY(orders.setCancelled(id, false));
    QCOMPARE(f.scalar("SELECT cancl FROM LabPO").toInt(), 0);
}

void TstWorkOrders::namedOrderKeepsItsIdentity()
{
    Fixture f;
    test::addLabourMasters(f, false);
    const int id = saveNew(f, test::workOrder());
    // Nothing is drawn from the order; being named by this DC is enough to fix its number,
    // customer and open status.
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, PONo) VALUES (1, 1, 'D-1', 'WO/1')");
    WorkOrders orders(f.open());
    MfgPoEntry m = shown(id, test::workOrder());
    m.poNo = "WO/1A";
    QVERIFY(orders.validate(m, PoWrite::Modify, false).text.contains("Press F12 to change the PO No."));
    // The entry is built anew before each attempt, so just one field differs from the saved order
    // and the refusal can come only from that field.
    m = shown(id, test::workOrder());
    m.custId = 2;
    QCOMPARE(orders.validate(m, PoWrite::Modify, false).focus, PoRefusal::Focus::Customer);
    m = shown(id, test::workOrder());
    m.isOpen = true;
    QCOMPARE(orders.validate(m, PoWrite::Modify, false).text,
             QString("Some transactions has been made already with this purchase order!!! \n Now you cannot change this OPEN "
                     "PO Status' !!!\nChange it by  removing the tick mark from it."));
    // The check runs again inside the save.
    QCOMPARE(orders.save(m, PoWrite::Modify, false).outcome, CustomerOrders::SaveResult::Outcome::Refused);
}

void TstWorkOrders::rateSuggestion()
{
    Fixture f;
    test::addLabourMasters(f, false);
    // The kind chooses whose lines are searched. Without it, as at the end of this test,
    // PoDefaults looks at customer orders and finds none.
    PoDefaults rates(f.open(), OrderKind::Labour);
    // No work order yet: the item master's rate; customer 2 has an assigned rate.
    QCOMPARE(rates.defaultRate(1, 1).rate, parseNumber("12.5"));
    QVERIFY(!rates.latestLineRate(1));
    // NameId 2 is the customer: this assigned rate of 9 goes before the item master's rate, but
    // only for that customer.
    f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (1, 2, 9, 1)");
    QCOMPARE(rates.defaultRate(1, 2).rate, parseNumber("9"));

    MfgPoEntry e = test::workOrder();
    e.lines[0].rate = "11";
    e.lines[0].disc = "5";
    QVERIFY(saveNew(f, e) > 0);
    // Saved second, so this line is the latest for the item when no customer is given.
    e.poNo = "WO/2";
    e.custId = 2;
    e.lines[0].rate = "8";
    e.lines[0].disc = "";
    QVERIFY(saveNew(f, e) > 0);
    // Customer 1's own latest line; customer 2's; no customer: the latest of any.
    QCOMPARE(rates.defaultRate(1, 1).rate, parseNumber("11"));
    QCOMPARE(rates.defaultRate(1, 1).discount, parseNumber("5"));
    // The customer's own last line goes before the assigned rate: 8, no longer 9.
    QCOMPARE(rates.defaultRate(1, 2).rate, parseNumber("8"));
    QCOMPARE(rates.defaultRate(1, 0).rate, parseNumber("8"));
    QCOMPARE(rates.latestLineRate(1)->rate, parseNumber("8"));
    // Customer orders are another book.
    QVERIFY(!PoDefaults(f.open()).latestLineRate(1));
}

// Runs on a QCoreApplication, without a GUI; a test added here cannot create widgets.
QTEST_GUILESS_MAIN(TstWorkOrders)
#include "tst_workorders.moc"
