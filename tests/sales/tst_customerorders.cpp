// Customer orders: numbering, the checks of Save and Modify in order, the three
// ways of writing lines, the delivered mark, cancel and revert, delete, the rules
// for orders that challans name, and a save that finds deliveries it did not know.
#include "core/platform/transaction.h"
#include "core/platform/textnumber.h"
#include "dcsupport.h"
#include "documents/mfgpo.h"
#include "documents/orderdraw.h"
#include "sales/dcinv.h"
#include "sales/rejection.h"
#include "salesdata.h"
#include "tablesnapshot.h"

#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/platform/schema.h"

#include "orderfixture.h"

#include <QTest>
#include <functional>

using namespace velto;
using velto::test::Fixture;
using velto::test::poLine;
using velto::test::validEntry;

namespace {

using Mutation = std::function<void(MfgPoEntry&)>;

// Callers use the result as the new order's POId; the first order of a fresh fixture gets 1.
int saveNew(Fixture& f, const MfgPoEntry& e) { return test::saveNewOrder<CustomerOrders>(f, e); }

// A challan (id doc) that delivered qty of the item.
void deliver(Fixture& f, int poId, int doc, int itemId, const char* qty)
{
    // The draw lowers the line's QtyToSend and logs a row in MfgPOTrack under the challan's id:
    // 12.5 drawn from 100 leaves 87.5.
    test::drawOrder(f, OrderKind::Customer, poId, doc, itemId, qty);
}

// Links a challan to an order by customer and number text alone. Nothing is drawn, so balances and
// the draw log stay as they were, yet the order counts as named.
void nameByChallan(Fixture& f, int dcId, const QString& poNo, int custId)
{
    f.exec("INSERT INTO DcInv (DcInvId, CustId, PONo) VALUES (?, ?, ?)", {dcId, custId, poNo});
}

// The entry as a Modify sends it: the same fields with the stored order's id. The source entry is
// copied, so a test can still compare with it afterwards.
MfgPoEntry asShown(int poId, const MfgPoEntry& e)
{
    MfgPoEntry m = e;
    m.poId = poId;
    return m;
}

// A null converts to 0 here, so an expected 0 does not tell a stored zero from a null.
double num(Fixture& f, const QString& sql, const QVariantList& v = {}) { return f.scalar(sql, v).toDouble(); }

} // namespace

// Test slots build and seed their own Fixture, so none depends on rows left by another. The last
// argument of validate() and save() is what the caller knows about deliveries; a Modify passes
// what its screen showed, and the save compares it with the stored state.
class TstCustomerOrders : public QObject {
    Q_OBJECT
private slots:
    void numberingTakenInsideTheSave();
    void checksInOrder_data();
    void checksInOrder();
    void saveRefusesWhatTheChecksRefuse_data();
    void saveRefusesWhatTheChecksRefuse();
    void newOrderIsWrittenWhole();
    void itemCodeMatchesWhateverItsCase();
    void modifyWithoutDeliveriesReplacesTheLines();
    void modifyAfterDeliveriesKeepsWhatWasDelivered();
    void deliveredMarkFollowsTheBalances();
    void cancelAndRevertLeaveBalances();
    void deleteOnlyWithoutDeliveries();
    void ordersNamedByChallansKeepTheirIdentity_data();
    void ordersNamedByChallansKeepTheirIdentity();
    void saveFindingUnknownDeliveriesIsStale();
    void linesAChallanLoggedStayAfterItsRejection();
    void failedSaveWritesNothing();
    void upgradeAddsTheOrderColumns();
};

// Proposed numbers are a preview for the screen. The binding ones are taken by save(), so two
// workstations showing the same proposal still get different orders.
void TstCustomerOrders::numberingTakenInsideTheSave()
{
    Fixture f;
    test::addSalesMasters(f);
    CustomerOrders orders(f.open());
    QCOMPARE(orders.proposedId(), 1);
    QCOMPARE(orders.proposedFollowUpNo(), 1);

    MfgPoEntry e = validEntry();
    e.followUp = true;
    e.poId = 77;  // a stale proposal on screen counts for nothing
    const auto first = orders.save(e, PoWrite::New, false);
    QVERIFY2(first.ok(), qPrintable(first.error));
    QCOMPARE(first.poId, 1);
    QCOMPARE(first.followUpNo, 1);

    // The number must change because one customer cannot use it twice; poId stays at the stale 77
    // and is again ignored.
    e.poNo = "PO/26/002";
    e.followUp = false;
    const auto second = orders.save(e, PoWrite::New, false);
    QCOMPARE(second.poId, 2);
    // An order without follow-up stores 0 and uses up no follow-up number: after 1 and 0 the next
    // proposal is 2.
    QCOMPARE(second.followUpNo, 0);
    QCOMPARE(f.scalar("SELECT MfgPOFollowupNo FROM MfgPO WHERE POId = 2").toInt(), 0);
    QCOMPARE(orders.proposedFollowUpNo(), 2);

    // Another workstation saved order 3 meanwhile: the next save takes 4.
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo, MfgPOFollowupNo) VALUES (3, 2, 'X', 7)");
    e.poNo = "PO/26/003";
    e.followUp = true;
    const auto third = orders.save(e, PoWrite::New, false);
    // Both numbers go on from the largest stored one, whoever the customer is: id 3 gives 4,
    // follow-up 7 gives 8.
    QCOMPARE(third.poId, 4);
    QCOMPARE(third.followUpNo, 8);
}

// A row names a mutation, which checksInOrder() looks up and applies to a valid two-line entry.
// Lines are counted from 0 in the result and from 1 in the message texts; -1 means the refusal
// concerns no line.
void TstCustomerOrders::checksInOrder_data()
{
    QTest::addColumn<QString>("mutation");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("field");
    using F = PoRefusal::Focus;
    // Enums travel through the table as int, and the test casts the result the same way before
    // comparing.
    const int stop = int(MsgIcon::Critical), info = int(MsgIcon::Information), quest = int(MsgIcon::Question);
    QTest::newRow("valid") << "none" << "" << 0 << 0 << -1 << 0;
    // Two faults at once show the order of the checks: the customer is asked for before the
    // number. "bad cost centre" also clears the currency and "no currency" also removes the lines,
    // for the same purpose.
    QTest::newRow("customer before number") << "no customer, no number" << "Please Select a Customer ....." << stop
                                            << int(F::Customer) << -1 << 0;
    QTest::newRow("number") << "no number" << "Enter the Purchase Order Number..... " << stop << int(F::PoNo) << -1 << 0;
    QTest::newRow("cost centre") << "bad cost centre" << "Please Select an existing CostCenter...." << quest
                                 << int(F::CostCentre) << -1 << 0;
    QTest::newRow("currency") << "no currency" << "Please Select an existing Currency Name...." << quest << int(F::Currency)
                              << -1 << 0;
    // The repeated code carries blanks around it and is still recognised. The message names both
    // rows, 1 and 3, while the focus goes to the first of the pair, index 0.
    QTest::newRow("same item twice") << "duplicate item"
                                     << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  3" << stop
                                     << int(F::Grid) << 0 << int(PoField::Code);
    QTest::newRow("same item, other case") << "duplicate item lower case"
                                           << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  2" << stop
                                           << int(F::Grid) << 0 << int(PoField::Code);
    // A scheduled order may list one item on several lines, so the duplicate check must let it
    // pass.
    QTest::newRow("scheduled order repeats items") << "scheduled duplicate" << "" << 0 << 0 << -1 << 0;
    QTest::newRow("no lines") << "no lines" << "Please Enter the Item details by clicking the grid heading..." << info
                              << int(F::Grid) << -1 << 0;
    // The second line is the faulty one: index 1 in the result, "2" in the text.
    QTest::newRow("blank code") << "blank code 2" << "Enter a Valid Item Code/Part No. for the SlNo. .....2" << stop
                                << int(F::Grid) << 1 << int(PoField::Code);
    QTest::newRow("unknown code") << "unknown code" << "Part No. does not exist ... !!!" << info << int(F::Grid) << 1
                                  << int(PoField::Code);
    QTest::newRow("blank name") << "blank name" << "Enter Item/Component Name for the SlNo. 2" << stop << int(F::Grid) << 1
                                << int(PoField::Name);
    QTest::newRow("unknown unit") << "unknown unit"
                                  << "Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form \n eg., Kg for Kilograms, "
                                     "Nos for Numbers etc.\n for the SlNo.2"
                                  << stop << int(F::Grid) << 1 << int(PoField::Unit);
    QTest::newRow("zero quantity") << "zero qty" << "Enter the Valid Qty ..... " << stop << int(F::Grid) << 1
                                   << int(PoField::Qty);
    // "5 pcs" is refused as a whole; the 5 in front is not taken as the quantity.
    QTest::newRow("quantity not a number") << "junk qty" << "Enter the Valid Qty ..... " << stop << int(F::Grid) << 1
                                           << int(PoField::Qty);
    // An open order is accepted with an empty quantity and a value of 0. The rate is still
    // required, as a later row shows.
    QTest::newRow("open order, zero quantity and value") << "open zero" << "" << 0 << 0 << -1 << 0;
    QTest::newRow("zero rate") << "zero rate" << "Enter the Valid Rate " << stop << int(F::Grid) << 1 << int(PoField::Rate);
    QTest::newRow("open order still needs a rate") << "open zero rate" << "Enter the Valid Rate " << stop << int(F::Grid) << 1
                                                   << int(PoField::Rate);
    // Quantity and value are both wrong here; the line's fault is reported, so the lines are
    // checked before the value.
    QTest::newRow("line checks before the value") << "zero qty, zero value" << "Enter the Valid Qty ..... " << stop
                                                  << int(F::Grid) << 1 << int(PoField::Qty);
    QTest::newRow("value") << "zero value"
                           << "Enter the purchase Order Value!!! \n Double Click the box to obtain value from the system"
                           << info << int(F::Value) << -1 << 0;
    // Entered as "taken" against the stored 'TAKEN': order numbers compare without regard to case.
    QTest::newRow("number used by the customer") << "taken number" << " A Record with same Order No. already exist....."
                                                 << stop << int(F::Customer) << -1 << 0;
    // Numbers are unique per customer: 'THEIRS' belongs to customer 2 and stays free for customer
    // 1.
    QTest::newRow("number used by another customer") << "other customer's number" << "" << 0 << 0 << -1 << 0;
}

void TstCustomerOrders::checksInOrder()
{
    QFETCH(QString, mutation);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(int, focus);
    QFETCH(int, line);
    QFETCH(int, field);
    Fixture f;
    test::addSalesMasters(f);
    // Orders 9 and 10 exist for the two rows about numbers in use; the other mutations leave the
    // number clear of them.
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo) VALUES (9, 1, 'TAKEN'), (10, 2, 'THEIRS')");

    MfgPoEntry e = validEntry();
    e.lines << poLine("2", "S-200", "5", "100");
    const QHash<QString, Mutation> mutations{
        {"none", [](MfgPoEntry&) {}},
        {"no customer, no number", [](MfgPoEntry& e) { e.custId = 0; e.poNo = "  "; }},
        {"no number", [](MfgPoEntry& e) { e.poNo = "  "; }},
        {"bad cost centre", [](MfgPoEntry& e) { e.costCentreValid = false; e.currId = 0; }},
        {"no currency", [](MfgPoEntry& e) { e.currId = 0; e.lines.clear(); }},
        {"duplicate item", [](MfgPoEntry& e) { e.lines << poLine("3", " P-100 ", "1", "1"); }},
        {"duplicate item lower case", [](MfgPoEntry& e) { e.lines[1].code = "p-100"; }},
        {"scheduled duplicate", [](MfgPoEntry& e) { e.isScheduled = true; e.lines << poLine("3", "P-100", "1", "1"); }},
        {"no lines", [](MfgPoEntry& e) { e.lines.clear(); }},
        {"blank code 2", [](MfgPoEntry& e) { e.lines[1].code = " "; }},
        {"unknown code", [](MfgPoEntry& e) { e.lines[1].code = "NOPE"; }},
        {"blank name", [](MfgPoEntry& e) { e.lines[1].name = ""; }},
        {"unknown unit", [](MfgPoEntry& e) { e.lines[1].unit = "Box"; }},
        {"zero qty", [](MfgPoEntry& e) { e.lines[1].qty = "0"; }},
        {"junk qty", [](MfgPoEntry& e) { e.lines[1].qty = "5 pcs"; }},
        {"open zero", [](MfgPoEntry& e) { e.isOpen = true; e.lines[1].qty = ""; e.value = "0"; }},
        {"zero rate", [](MfgPoEntry& e) { e.lines[1].rate = "0"; }},
        {"open zero rate", [](MfgPoEntry& e) { e.isOpen = true; e.lines[1].rate = ""; }},
        {"zero qty, zero value", [](MfgPoEntry& e) { e.lines[1].qty = "0"; e.value = "00.00"; }},
        {"zero value", [](MfgPoEntry& e) { e.value = "00.00"; }},
        {"taken number", [](MfgPoEntry& e) { e.poNo = "taken"; }},
        {"other customer's number", [](MfgPoEntry& e) { e.poNo = "THEIRS"; }},
    };
    // A misspelt mutation name stops here. Looking it up in the const hash would give an empty
    // std::function, and calling that throws.
    QVERIFY(mutations.contains(mutation));
    mutations[mutation](e);
    CustomerOrders orders(f.open());
    const PoRefusal r = orders.validate(e, PoWrite::New, false);
    QCOMPARE(r.text, message);
    // For accepted entries the remaining columns hold fillers, so they are not compared.
    if (message.isEmpty())
        return;
    QCOMPARE(int(r.icon), icon);
    QCOMPARE(int(r.focus), focus);
    QCOMPARE(r.line, line);
    // Without a line the field column is a filler 0 and says nothing about the result.
    if (line >= 0)
        QCOMPARE(int(r.field), field);
}

// A caller other than the screen, or a screen whose customer or item another
// workstation deleted after its checks, is held to the same checks: the save
// refuses by itself, inside its transaction, and writes nothing.
void TstCustomerOrders::saveRefusesWhatTheChecksRefuse_data()
{
    QTest::addColumn<QString>("mutation");
    QTest::addColumn<QString>("elsewhere");  // run after the screen's checks passed
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");
    // The three "elsewhere" rows delete a master record the entry refers to. The refusal must be
    // the same text the screen's own check would give.
    QTest::newRow("customer deleted elsewhere") << "none" << "DELETE FROM Customer WHERE CustId = 1"
                                                << "Please Select a Customer ....." << -1;
    QTest::newRow("item deleted elsewhere") << "none" << "DELETE FROM Item WHERE ItemId = 2"
                                            << "Part No. does not exist ... !!!" << 1;
    // Cost centre 1 is the open one of the masters, so the entry passes until that row is deleted.
    QTest::newRow("cost centre deleted elsewhere") << "cost centre 1" << "DELETE FROM CostCenter WHERE Id = 1"
                                                   << "Please Select an existing CostCenter...." << -1;
    QTest::newRow("no lines") << "no lines" << "" << "Please Enter the Item details by clicking the grid heading..." << -1;
    QTest::newRow("quantity not a number") << "junk qty" << "" << "Enter the Valid Qty ..... " << 1;
    // A negative rate gets the same answer as a zero one in checksInOrder.
    QTest::newRow("negative rate") << "negative rate" << "" << "Enter the Valid Rate " << 1;
    // This fault sits on the first line, hence index 0.
    QTest::newRow("discount above 100") << "discount 101" << "" << "Enter the Valid Disc% " << 0;
}

void TstCustomerOrders::saveRefusesWhatTheChecksRefuse()
{
    QFETCH(QString, mutation);
    QFETCH(QString, elsewhere);
    QFETCH(QString, message);
    QFETCH(int, line);
    Fixture f;
    test::addSalesMasters(f);
    MfgPoEntry e = validEntry();
    // S-200 is item 2, the one the "item deleted elsewhere" row removes; its line has index 1.
    e.lines << poLine("2", "S-200", "5", "100");
    const QHash<QString, Mutation> mutations{
        {"none", [](MfgPoEntry&) {}},
        {"cost centre 1", [](MfgPoEntry& e) { e.costCntrId = 1; }},
        {"no lines", [](MfgPoEntry& e) { e.lines.clear(); }},
        {"junk qty", [](MfgPoEntry& e) { e.lines[1].qty = "5 pcs"; }},
        {"negative rate", [](MfgPoEntry& e) { e.lines[1].rate = "-100"; }},
        {"discount 101", [](MfgPoEntry& e) { e.lines[0].disc = "101"; }},
    };
    QVERIFY(mutations.contains(mutation));
    mutations[mutation](e);
    CustomerOrders orders(f.open());
    if (!elsewhere.isEmpty()) {
        // The screen's check must pass first and the deletion follow it, or the refusal would not
        // prove that save() checks again. Rows without a deletion skip validate() and rely on
        // save() alone.
        QVERIFY(orders.validate(e, PoWrite::New, false).ok());
        f.exec(elsewhere);
    }
    const auto r = orders.save(e, PoWrite::New, false);
    // Refused means a rule said no and refusal holds its text and place; Failed is kept for
    // errors.
    QCOMPARE(int(r.outcome), int(CustomerOrders::SaveResult::Outcome::Refused));
    QCOMPARE(r.refusal.text, message);
    QCOMPARE(r.refusal.line, line);
    // Counts cannot be negative, so a sum of 0 means that neither the order nor a line was
    // written.
    QCOMPARE(f.count("MfgPO") + f.count("MfgPOsub"), 0);
}

void TstCustomerOrders::newOrderIsWrittenWhole()
{
    Fixture f;
    test::addSalesMasters(f);
    // Between them the fields set below cover the optional columns: cost centre, foreign currency
    // with its rate, re-tracking, fractions, an empty discount and a due date that is no date.
    MfgPoEntry e = validEntry();
    e.costCntrId = 1;
    e.currId = 2;
    e.todayVal = "45.5";
    e.reTrkRej = true;
    e.lines << poLine("2", "S-200", "2.5", "100.25", "", "no date");
    const int id = saveNew(f, e);
    QCOMPARE(id, 1);
    // The order date is stored twice, as dd/MM/yyyy text and as a timestamp, and both must show
    // the same day. An empty payTerm is stored as one blank, and FollowUpDate comes out five days
    // after the order date although the entry sets none.
    const QVariantList h{f.scalar("SELECT PONo FROM MfgPO"), f.scalar("SELECT PODate FROM MfgPO"),
                         f.scalar("SELECT PODateT FROM MfgPO"), f.scalar("SELECT ValidTo FROM MfgPO"),
                         f.scalar("SELECT Remark FROM MfgPO"), f.scalar("SELECT payTerm FROM MfgPO"),
                         f.scalar("SELECT FollowUpDate FROM MfgPO")};
    QCOMPARE(h, (QVariantList{"PO/26/001", "10/06/2026", "2026-06-10 00:00:00", "31/12/2026", "Urgent", " ",
                              "2026-06-15 00:00:00"}));
    QCOMPARE(num(f, "SELECT PurchVal FROM MfgPO"), 1125.0);
    QCOMPARE(num(f, "SELECT TodayVal FROM MfgPO"), 45.5);
    QCOMPARE(num(f, "SELECT TINperc FROM MfgPO"), 12.5);
    // Joined into one text to compare six columns at once: 2 lines, cost centre 1, currency 2,
    // re-tracking on, not delivered, not cancelled. In SQL a null in any of them would make the
    // whole text null, so this also proves that they are filled.
    QCOMPARE(f.scalar("SELECT NoOfItems || '/' || CostCntrId || '/' || CurrId || '/' || ReTrkRej || '/' || POTally || '/' || cancl "
                      "FROM MfgPO").toString(),
             QString("2/1/2/1/0/0"));
    // A new line has everything still to send, so QtyToSend starts equal to Qty.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub WHERE SlNo = 2"), 2.5);
    QCOMPARE(num(f, "SELECT Rate FROM MfgPOsub WHERE SlNo = 2"), 100.25);
    // An empty discount becomes 0, whereas the unreadable due date below becomes null.
    QCOMPARE(num(f, "SELECT Discount FROM MfgPOsub WHERE SlNo = 2"), 0.0);
    QCOMPARE(f.scalar("SELECT duedate FROM MfgPOsub WHERE SlNo = 1").toString(), QString("2026-06-30 00:00:00"));
    QVERIFY(f.scalar("SELECT duedate FROM MfgPOsub WHERE SlNo = 2").isNull());
    // The entry carries just the code; the item's id is looked up during the save.
    QCOMPARE(f.scalar("SELECT UOM || ItemId FROM MfgPOsub WHERE SlNo = 2").toString(), QString("Kg2"));

    const auto rec = CustomerOrders(f.open()).load(1);
    QVERIFY(rec);
    QCOMPARE(rec->custName, QString("Acme Forge"));
    QCOMPARE(rec->lines.size(), 2);
    QCOMPARE(rec->lines[1].itemCode, QString("S-200"));
    // Compared as decimals: 2.5 x 100.25 = 250.625, with the third decimal place kept.
    QCOMPARE(rec->lines[1].amount(), parseNumber("250.625"));
    QVERIFY(!rec->hasDeliveries());
}

// Item codes compare without regard to case everywhere in the database: a line typed
// in other letters than the master's is the same item.
void TstCustomerOrders::itemCodeMatchesWhateverItsCase()
{
    Fixture f;
    test::addSalesMasters(f);
    MfgPoEntry e = validEntry();
    e.lines[0].code = "p-100";
    e.lines << poLine("2", "s-200", "2", "100");
    const auto r = CustomerOrders(f.open()).save(e, PoWrite::New, false);
    // Both texts are joined so that a failure prints whichever of them is filled.
    QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
    // The inner queries fix the order before the ids are joined. Line order and code order agree
    // here, P-100 before S-200, so both sides list the same ids in the same sequence.
    QCOMPARE(f.scalar("SELECT GROUP_CONCAT(ItemId, '/') FROM (SELECT ItemId FROM MfgPOsub ORDER BY SlNo)").toString(),
             f.scalar("SELECT GROUP_CONCAT(ItemId, '/') FROM (SELECT ItemId FROM Item WHERE ItemCode IN ('P-100', 'S-200') "
                      "ORDER BY ItemCode)").toString());
}

void TstCustomerOrders::modifyWithoutDeliveriesReplacesTheLines()
{
    Fixture f;
    test::addSalesMasters(f);
    MfgPoEntry e = validEntry();
    e.lines << poLine("2", "S-200", "5", "100") << poLine("3", "P-100", "1", "1");
    e.isScheduled = true;
    const int id = saveNew(f, e);
    MfgPoEntry m = asShown(id, e);
    // The mark can go together with the repeated item: the new line list holds S-200 alone.
    m.isScheduled = false;
    m.custId = 2;           // nothing names the order yet: everything may change
    m.poNo = "NEW-NO";
    m.lines = {poLine("1", "S-200", "7", "90", "5")};
    CustomerOrders orders(f.open());
    QVERIFY(orders.validate(m, PoWrite::Modify, false).ok());
    QVERIFY(orders.save(m, PoWrite::Modify, false).ok());
    // Three stored lines become one: without deliveries a Modify replaces the whole set and does
    // not match line by line.
    QCOMPARE(f.count("MfgPOsub", "POId = ?", {id}), 1);
    // The balance starts afresh from the new quantity, as for a new order.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub"), 7.0);
    QCOMPARE(num(f, "SELECT Discount FROM MfgPOsub"), 5.0);
    QCOMPARE(f.scalar("SELECT PONo || '/' || CustId || '/' || NoOfItems FROM MfgPO").toString(), QString("NEW-NO/2/1"));
}

void TstCustomerOrders::modifyAfterDeliveriesKeepsWhatWasDelivered()
{
    Fixture f;
    test::addSalesMasters(f);
    MfgPoEntry e = validEntry();
    e.lines << poLine("2", "S-200", "10", "100", "", "01/08/2026");
    const int id = saveNew(f, e);
    deliver(f, id, 501, 1, "30");
    CustomerOrders orders(f.open());
    QVERIFY(orders.hasDeliveries(id));

    // 100 lowered to 20 after 30 went out: refused, the cell set back to 30.
    MfgPoEntry m = asShown(id, e);
    // The minimum is the delivered quantity, not the old one: 20 is below 30, while the 80 used
    // further down is accepted.
    m.lines[0].qty = "20";
    PoRefusal r = orders.validate(m, PoWrite::Modify, true);
    QCOMPARE(r.text, QString("Since 30 Nos of 'P-100' has been sent to Customer Already, \n Qty should be greater or equal to 30"));
    QCOMPARE(r.resetCell, QString("30"));
    QCOMPARE(r.line, 0);
    QCOMPARE(r.field, PoField::Qty);
    // save() repeats the rule inside its transaction.
    const auto refused = orders.save(m, PoWrite::Modify, true);
    QCOMPARE(refused.outcome, CustomerOrders::SaveResult::Outcome::Refused);
    // The stored 100 proves that the refused save left the line alone.
    QCOMPARE(num(f, "SELECT Qty FROM MfgPOsub WHERE SlNo = 1"), 100.0);

    // 100 lowered to 80: 50 stay open. A line added now rewrites the item master's
    // name and unit; a blank due date keeps the stored one.
    m.lines[0].qty = "80";
    m.lines[1].dueDate = "";
    m.lines << MfgPoEntryLine{"3", "P-100", "Pin 10 mm (new)", "Kg", "4", "9", "", ""};
    // The new line repeats P-100, so the order has to be scheduled or the duplicate check would
    // refuse it.
    m.isScheduled = true;
    r = orders.validate(m, PoWrite::Modify, true);
    QVERIFY2(r.ok(), qPrintable(r.text));
    const auto saved = orders.save(m, PoWrite::Modify, true);
    QVERIFY2(saved.ok(), qPrintable(saved.error + saved.refusal.text));
    // The balance is the new quantity less what was delivered: 80 - 30 = 50.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub WHERE SlNo = 1"), 50.0);
    QCOMPARE(num(f, "SELECT Qty FROM MfgPOsub WHERE SlNo = 1"), 80.0);
    QCOMPARE(f.scalar("SELECT duedate FROM MfgPOsub WHERE SlNo = 2").toString(), QString("2026-08-01 00:00:00"));
    // Nothing was drawn from the added line, so all 4 are open.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub WHERE SlNo = 3"), 4.0);
    QCOMPARE(f.scalar("SELECT ItemName || '/' || MeasureUnit FROM Item WHERE ItemId = 1").toString(), QString("Pin 10 mm (new)/Kg"));
    QCOMPARE(f.count("MfgPOTrack", "DCInvId = 501"), 1);  // the challan's log is untouched
}

// POTally is worked out again at each Modify from the balances, in both directions, so a fully
// delivered order can be reopened by raising a quantity.
void TstCustomerOrders::deliveredMarkFollowsTheBalances()
{
    Fixture f;
    test::addSalesMasters(f);
    const MfgPoEntry e = validEntry();
    const int id = saveNew(f, e);
    deliver(f, id, 501, 1, "30");
    CustomerOrders orders(f.open());
    MfgPoEntry m = asShown(id, e);
    m.lines[0].qty = "30";  // down to what was delivered: nothing left to send
    QVERIFY(orders.save(m, PoWrite::Modify, true).ok());
    // 30 ordered less 30 delivered leaves 0 on the single line, which sets the mark.
    QCOMPARE(f.scalar("SELECT POTally FROM MfgPO").toInt(), 1);
    m.lines[0].qty = "45.5";  // raised again: open for challans
    QVERIFY(orders.save(m, PoWrite::Modify, true).ok());
    QCOMPARE(f.scalar("SELECT POTally FROM MfgPO").toInt(), 0);
    // 45.5 - 30 = 15.5: the delivered 30 still count after the order had been marked as delivered.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub"), 15.5);
}

void TstCustomerOrders::cancelAndRevertLeaveBalances()
{
    Fixture f;
    test::addSalesMasters(f);
    const int id = saveNew(f, validEntry());
    deliver(f, id, 501, 1, "12.5");
    CustomerOrders orders(f.open());
    QString error;
    QVERIFY(orders.setCancelled(id, true, &error));
    QCOMPARE(f.scalar("SELECT cancl FROM MfgPO").toInt(), 1);
    // The flag has to come back through load() too, since a caller sees the order that way.
    QVERIFY(orders.load(id)->cancelled);
    QVERIFY(orders.setCancelled(id, false, &error));
    QCOMPARE(f.scalar("SELECT cancl FROM MfgPO").toInt(), 0);
    // 100 - 12.5 = 87.5, the same as before the cancel: neither call gives back or takes anything.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub"), 87.5);
    // An id without an order returns false and fills the error text; it is not passed over as
    // done.
    QVERIFY(!orders.setCancelled(99, true, &error));
    QVERIFY(error.contains("no longer exists"));
}

void TstCustomerOrders::deleteOnlyWithoutDeliveries()
{
    Fixture f;
    test::addSalesMasters(f);
    // This order is number 1 and the open one below number 2; the numbering check further down
    // builds on that.
    const int drawn = saveNew(f, validEntry());
    deliver(f, drawn, 501, 1, "1");
    MfgPoEntry open = validEntry();
    open.poNo = "OPEN-1";
    open.isOpen = true;
    const int standing = saveNew(f, open);
    // The challan matches the open order by customer and number, without drawing from it.
    nameByChallan(f, 600, "OPEN-1", 1);

    CustomerOrders orders(f.open());
    QCOMPARE(orders.remove(drawn), CustomerOrders::DeleteOutcome::HasDeliveries);
    // A refused delete must leave the lines as well as the order.
    QCOMPARE(f.count("MfgPOsub", "POId = ?", {drawn}), 1);
    // An open order is never drawn: it may go even though a challan names it.
    QCOMPARE(orders.remove(standing), CustomerOrders::DeleteOutcome::Deleted);
    QCOMPARE(f.count("MfgPO", "POId = ?", {standing}), 0);
    QCOMPARE(f.count("MfgPOsub", "POId = ?", {standing}), 0);
    // A second delete is told apart from a successful one, so a caller can say that the order had
    // already gone.
    QCOMPARE(orders.remove(standing), CustomerOrders::DeleteOutcome::Gone);
    // The id of a deleted order is never given again.
    QCOMPARE(orders.proposedId(), standing + 1);
    MfgPoEntry next = validEntry();
    next.poNo = "NEXT";
    // Order 1 is the largest left in the table, yet the next one is saved as 3: the deleted id 2
    // must not come back.
    QCOMPARE(orders.save(next, PoWrite::New, false).poId, standing + 1);

    // A challan whose draw came to nothing (all of it given back) still logs the
    // line, so the order counts as drawn.
    MfgPoEntry givenBack = validEntry();
    givenBack.poNo = "BACK-1";
    const int logged = saveNew(f, givenBack);
    // A draw of 0 leaves the balance at 100, so looking at QtyToSend alone would miss it; the log
    // row is what counts.
    deliver(f, logged, 502, 1, "0");
    QVERIFY(orders.hasDeliveries(logged));
    QCOMPARE(orders.remove(logged), CustomerOrders::DeleteOutcome::HasDeliveries);
    QCOMPARE(f.count("MfgPOsub", "POId = ?", {logged}), 1);
}

// The refusals share their opening sentence, so the table holds just the ending that tells them
// apart, with the field that gets the focus.
void TstCustomerOrders::ordersNamedByChallansKeepTheirIdentity_data()
{
    QTest::addColumn<QString>("mutation");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("focus");
    using F = PoRefusal::Focus;
    QTest::newRow("open order unticked") << "untick open" << "Change it by   adding a tick mark to it." << int(F::OpenPo);
    QTest::newRow("drawn order made open") << "tick open" << "Change it by  removing the tick mark from it." << int(F::OpenPo);
    QTest::newRow("re-tracking ticked") << "tick retrack" << "Change it by  removing the tick mark from it."
                                        << int(F::ReTrkRej);
    QTest::newRow("another number") << "new number" << "Press F12 to change the PO No." << int(F::PoNo);
    QTest::newRow("another customer") << "new customer" << "cannot change the Customer of this purchase order !!!"
                                      << int(F::Customer);
    // A change of letter case is not a change of number, so this row expects acceptance; its focus
    // is a filler.
    QTest::newRow("number in other letter case") << "lower number" << "" << 0;
}

// The order is named by a challan but has no draw in its log. Its number, customer, open mark and
// re-tracking mark are protected all the same, because the challan finds it by customer and
// number.
void TstCustomerOrders::ordersNamedByChallansKeepTheirIdentity()
{
    QFETCH(QString, mutation);
    QFETCH(QString, ending);
    QFETCH(int, focus);
    Fixture f;
    test::addSalesMasters(f);
    MfgPoEntry e = validEntry();
    e.poNo = "OPEN-7";
    // Unticking needs an order stored as open; the other mutations start from an ordinary one.
    e.isOpen = mutation == "untick open";
    const int id = saveNew(f, e);
    nameByChallan(f, 600, "OPEN-7", 1);
    MfgPoEntry m = asShown(id, e);
    if (mutation == "untick open")
        m.isOpen = false;
    else if (mutation == "tick open")
        m.isOpen = true;
    else if (mutation == "tick retrack")
        m.reTrkRej = true;
    else if (mutation == "new number")
        m.poNo = "OPEN-8";
    else if (mutation == "new customer")
        m.custId = 2;
    else
        m.poNo = "open-7";
    CustomerOrders orders(f.open());
    const PoRefusal r = orders.validate(m, PoWrite::Modify, false);
    // The accepted row ends here without saving, as what follows expects a refusal.
    if (ending.isEmpty()) {
        QVERIFY2(r.ok(), qPrintable(r.text));
        return;
    }
    QVERIFY2(r.text.startsWith("Some transactions has been made already with this purchase order!!! \n"), qPrintable(r.text));
    QVERIFY2(r.text.endsWith(ending), qPrintable(r.text));
    QCOMPARE(r.icon, MsgIcon::Information);
    QCOMPARE(int(r.focus), focus);
    // The save refuses as well, inside its transaction, and writes nothing.
    const auto s = orders.save(m, PoWrite::Modify, false);
    QCOMPARE(s.outcome, CustomerOrders::SaveResult::Outcome::Refused);
    // Number, customer and the two marks joined without separators: "OPEN-7" and customer 1 give
    // "OPEN-71", then the open mark as first saved, then 0 for re-tracking.
    QCOMPARE(f.scalar("SELECT PONo || CustId || IsOpenPO || ReTrkRej FROM MfgPO").toString(),
             QString("OPEN-71") + (e.isOpen ? "1" : "0") + "0");
}

// The screen's knowledge is read first, the other connection then draws from the order, and the
// save is called with the outdated answer. That order of steps is the test; reading `known` later
// would remove the conflict.
void TstCustomerOrders::saveFindingUnknownDeliveriesIsStale()
{
    Fixture f;
    test::addSalesMasters(f);
    const MfgPoEntry e = validEntry();
    const int id = saveNew(f, e);

    // This workstation shows the order without deliveries...
    QSqlDatabase mine = f.open();
    CustomerOrders orders(mine);
    const bool known = orders.hasDeliveries(id);
    QVERIFY(!known);
    MfgPoEntry m = asShown(id, e);
    m.lines = {poLine("1", "S-200", "5", "100")};  // would replace the drawn line
    // The check accepts the entry because at this moment the order has no deliveries.
    QVERIFY(orders.validate(m, PoWrite::Modify, known).ok());

    // ...then a challan saved on another workstation draws it.
    QSqlDatabase theirs = f.open();
    {
        Tx tx(theirs);
        OrderDraw draw(theirs, OrderKind::Customer);
        // 40 of the 100 pins are drawn. The commit comes before this workstation's save, so the
        // save meets a finished delivery.
        QVERIFY(draw.draw(id, 700, 1, Decimal(40)).ok);
        QVERIFY(tx.commit());
    }
    const auto r = orders.save(m, PoWrite::Modify, known);
    // Stale is an outcome of its own: the entry breaks no rule, but it was made against an older
    // state of the order.
    QCOMPARE(r.outcome, CustomerOrders::SaveResult::Outcome::Stale);
    QCOMPARE(f.scalar("SELECT ItemId FROM MfgPOsub").toInt(), 1);
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub"), 60.0);
    QCOMPARE(f.count("MfgPOTrack"), 1);
}

void TstCustomerOrders::linesAChallanLoggedStayAfterItsRejection()
{
    Fixture f;
    // The challan and rejection calls below need stores as well as the sales masters.
    test::seedChallanWorld(f);
    MfgPoEntry e = validEntry();
    // With re-tracking on, rejected goods go back to the order's balance, which this test depends
    // on.
    e.reTrkRej = true;
    e.lines << poLine("2", "S-200", "5", "100");
    const int id = saveNew(f, e);
    QSqlDatabase db = f.open();

    // A challan sends 40 pins; the customer rejects all 40, so the order gets them
    // back and the challan's log keeps a draw of 0 from line 1.
    sales::DcData dc;
    dc.custId = 1;
    dc.custName = "Acme Forge";
    dc.dcNo = "1";
    dc.date = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    // Written as stored, without the blanks that the entry has around its number.
    dc.poNo = "PO/26/001";
    dc.poDate = e.poDate;
    dc.storeId = 1;
    dc.lines = {{1, "P-100", "Pins", parseNumber("40"), ""}};
    // dc is captured by reference, so a quantity changed later reaches the next save; a new
    // DcWrite is made for each call.
    const auto saveDc = [&](bool adding, int key) {
        sales::DcWrite w(dc);
        return saveDocument(db, w, adding, key);
    };
    const DocOutcome sent = saveDc(true, 0);
    QVERIFY2(sent.ok(), qPrintable(sent.text));
    // qty is the line's whole rejected quantity, not an addition: "40" followed by "0" takes the
    // rejection back. A failed check in here leaves just the lambda, and the test goes on.
    const auto reject = [&](const char* qty) {
        const sales::RejectionSaveResult r = sales::saveRejections(
            db, sales::RejectionArea::Mfg, sent.key, 1, {{1, 1, "P-100", parseNumber("40"), parseNumber(qty), {}, {}}}, {}, false);
        QVERIFY2(r.ok, qPrintable(r.error + r.refusal));
    };
    reject("40");
    // 100 - 40 sent + 40 rejected = 100, as if nothing had gone out; the log row checked next is
    // the one remaining trace.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub WHERE POId = ? AND SlNo = 1", {id}), 100.0);
    QCOMPARE(f.count("MfgPOTrack", "POId = ? AND SlNo = 1", {id}), 1);

    // A Modify without that line is refused, as for a line with deliveries, and
    // writes nothing.
    CustomerOrders orders(db);
    const bool known = orders.hasDeliveries(id);
    MfgPoEntry m = asShown(id, e);
    // Drops the pins, the line with the logged draw of 0, and leaves the shafts.
    m.lines.removeFirst();
    // The log is part of the snapshot, since losing its row would break the later steps of the
    // challan just as losing the line would.
    const QString before = test::tablesSnapshot(db, {"MfgPO", "MfgPOsub", "MfgPOTrack"});
    const auto r = orders.save(m, PoWrite::Modify, known);
    QCOMPARE(r.outcome, CustomerOrders::SaveResult::Outcome::Refused);
    // The 0 is the net draw in the log. The rule asks whether a line was logged, not whether the
    // sum is above 0.
    QCOMPARE(r.refusal.text, QString("Since 0 Nos of 'P-100' has been sent to Customer Already, \n Qty should be greater or equal to 0"));
    QCOMPARE(test::tablesSnapshot(db, {"MfgPO", "MfgPOsub", "MfgPOTrack"}), before);

    // With its line kept, the rejection can be taken back, and the challan
    // modified and deleted.
    reject("0");
    // Without the rejection the full 40 count again: 100 - 40 = 60.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub WHERE POId = ? AND SlNo = 1", {id}), 60.0);
    dc.lines[0].qty = parseNumber("25");
    const DocOutcome modified = saveDc(false, sent.key);
    QVERIFY2(modified.ok(), qPrintable(modified.text));
    // Modifying the challan replaces its draw: 100 - 25 = 75, not 60 - 25.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub WHERE POId = ? AND SlNo = 1", {id}), 75.0);
    sales::DcWrite gone(dc);
    const DocOutcome deleted = deleteDocument(db, gone, sent.key);
    QVERIFY2(deleted.ok(), qPrintable(deleted.text));
    // Deleting the challan gives back its 25 and removes its log row, so the order is back at its
    // starting state.
    QCOMPARE(num(f, "SELECT QtyToSend FROM MfgPOsub WHERE POId = ? AND SlNo = 1", {id}), 100.0);
    QCOMPARE(f.count("MfgPOTrack"), 0);
}

void TstCustomerOrders::failedSaveWritesNothing()
{
    Fixture f;
    test::addSalesMasters(f);
    MfgPoEntry e = validEntry();
    e.lines << poLine("2", "S-200", "5", "100");
    CustomerOrders orders(f.open());
    // Passing here shows that the refusal below comes from the deletion and not from the entry.
    QVERIFY(orders.validate(e, PoWrite::New, false).ok());
    f.exec("DELETE FROM Item WHERE ItemId = 2");  // deleted elsewhere after the checks
    const auto r = orders.save(e, PoWrite::New, false);
    QCOMPARE(r.outcome, CustomerOrders::SaveResult::Outcome::Refused);
    QCOMPARE(r.refusal.text, QString("Part No. does not exist ... !!!"));
    // The order row and the good first line must be missing too, not just the line whose item has
    // gone.
    QCOMPARE(f.count("MfgPO"), 0);
    QCOMPARE(f.count("MfgPOsub"), 0);

    // A modification of an order deleted elsewhere fails and says so.
    const int id = saveNew(f, validEntry());
    // Removes the order row but leaves its line, so the last count can show whether the save
    // touched it.
    f.exec("DELETE FROM MfgPO");
    const auto gone = orders.save(asShown(id, validEntry()), PoWrite::Modify, false);
    // A vanished order is Failed, not Refused: no change to the entry would let it through, so the
    // text is in error.
    QCOMPARE(gone.outcome, CustomerOrders::SaveResult::Outcome::Failed);
    QVERIFY(gone.error.contains("no longer exists"));
    // The left-over line is still there and was not joined by a second one.
    QCOMPARE(f.count("MfgPOsub"), 1);
}

void TstCustomerOrders::upgradeAddsTheOrderColumns()
{
    // A year database made before the orders were built: the order tables with the
    // few columns other parts read, no draw log.
    Fixture f;
    // The fixture starts with the current tables, so they are dropped and built again in their
    // narrow form to give the upgrade something to do.
    f.exec("DROP TABLE MfgPO");
    f.exec("DROP TABLE MfgPOsub");
    f.exec("DROP TABLE MfgPOTrack");
    f.exec("CREATE TABLE MfgPO (POId INTEGER, PONo TEXT, CustId INTEGER, POTally INTEGER, PRIMARY KEY (POId))");
    f.exec("CREATE TABLE MfgPOsub (POId INTEGER, SlNo REAL, ItemId INTEGER, QtyToSend REAL, PRIMARY KEY (POId, SlNo))");
    // A row from before the upgrade, to show later that columns are added without losing data.
    f.exec("INSERT INTO MfgPO (POId, PONo, CustId) VALUES (4, 'OLD', 1)");
    QSqlDatabase db = f.open();
    QString error;
    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    // The column's name doubles as the failure message, so the output says which one is missing.
    // Names are compared without regard to case, as SQL does.
    for (const char* c : {"ValidFrom", "IsSchPO", "PurchVal", "TodayVal", "MfgPOFollowupNo", "CT3AuthorisedSign"})
        QVERIFY2(Database::columns(db, "MfgPO").contains(c, Qt::CaseInsensitive), c);
    for (const char* c : {"UOM", "Qty", "Rate", "Discount", "duedate"})
        QVERIFY2(Database::columns(db, "MfgPOsub").contains(c, Qt::CaseInsensitive), c);
    // The log table was dropped and not rebuilt above, so the upgrade itself has to create it.
    QVERIFY(Database::tableExists(db, "MfgPOTrack"));
    QVERIFY(Database::columns(db, "DcInv").contains("PONo", Qt::CaseInsensitive));
    QCOMPARE(f.scalar("SELECT PONo FROM MfgPO WHERE POId = 4").toString(), QString("OLD"));
    QVERIFY(Database::tableExists(db, "ProductS"));
    // The number is fixed here, so a new version of the sales module's schema has to change it
    // too.
    QCOMPARE(Schema::recordedVersion(db, "sales"), 3);
}

QTEST_MAIN(TstCustomerOrders)
#include "tst_customerorders.moc"
