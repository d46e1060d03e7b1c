// Sub-contract DCs outwards: the rows of each line and how they are shown back, the
// checks in order, the number against the challan book, the stock issue (drawn,
// returned and drawn again, refused short, kept whatever the switch says later),
// the restricted Modify of a challan with receipts and its tally, the delete and
// cancel guards, and an injected failure leaving nothing (the ledger's own checker
// run after each).
#include "core/platform/appstate.h"
#include "core/platform/textnumber.h"
#include "dcoutdata.h"

#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// Passed to validate, save and makeSubConDcWrite throughout; the number test takes its book from
// the data row instead. Book 1 checks a new number against the sub-contract challans themselves,
// as the first row of numberPerBookAndYear_data shows.
constexpr int Book = 1;

// Validates only to log a refusal, then saves whatever the outcome. The result is therefore the
// save's own, so a test can assert a refusal made by save, as the short stock test does.
SubConDcs::SaveResult saveNew(MastersFixture& f, const SubDcEntry& e, bool stock)
{
    SubConDcs dcs(f.open());
    const SubDcRefusal refusal = dcs.validate(e, SubDcWrite::New, false, Book);
    if (!refusal.ok())
        qWarning("%s", qPrintable(refusal.text));
    return dcs.save(e, SubDcWrite::New, false, stock, Book);
}

// The Modify tests turn the entry into the one shown for dcId first and edit it afterwards, so
// their edits stand for what a user changes on an open challan.
SubDcEntry shown(int dcId, SubDcEntry e) { return test::shownAs(dcId, std::move(e)); }

// nth counts from 0 over the lots of all items in Id order, not per item. With lots 5 and 10 of
// SH-1 and 4 of PL-3 added in that order, nth 2 is the PL-3 lot.
Decimal lotBalance(MastersFixture& f, int nth)
{
    return Decimal::fromVariant(f.scalar("SELECT BalQty FROM StoreAddSub ORDER BY Id LIMIT 1 OFFSET ?", {nth})).qty();
}

// A goods received note took qty of line n's balance.
void receive(MastersFixture& f, int dcId, int n, double qty) { test::drawBalance(f, "DcSubConOutgoingSub", dcId, n, qty); }

} // namespace

// Qt Test runs the private slots by itself; a slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row. The test slots each build their own MastersFixture,
// so none depends on what another stored.
class TstSubConDcOut : public QObject {
    Q_OBJECT
private slots:
    void linesStoredAndShownBack();
    void oneSidedLinesShownBack_data();
    void oneSidedLinesShownBack();
    void checksInOrder_data();
    void checksInOrder();
    void numberPerBookAndYear_data();
    void numberPerBookAndYear();
    void stockIssueDrawnReturnedAndDrawnAgain();
    void shortStockRefusedWithNothingWritten();
    void issueFollowsTheChallanNotTheSwitch();
    void receiptsLimitTheModify();
    void deleteAndCancel();
    void deleteGoesByWhatIsStored();
    void orderDateIsTheOrders_data();
    void orderDateIsTheOrders();
    void failureAfterTheIssueLeavesNothing();
};

// Saves a challan with the stock switch off and checks the stored rows first, then what load makes
// of them, so a fault in writing is not hidden by a matching fault in reading.
void TstSubConDcOut::linesStoredAndShownBack()
{
    MastersFixture f;
    test::addDcOutMasters(f);
    SubConDcs dcs(f.open());
    QCOMPARE(dcs.proposedId(), 1);
    const auto r = saveNew(f, test::validDcOut(), false);
    QVERIFY2(r.ok(), qPrintable(r.error + r.refusal.text));
    QCOMPARE(r.dcId, 1);
    QCOMPARE(f.rows("SELECT SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty, DcRowRem FROM DcSubConOutgoingSub ORDER BY SlNo"),
             QStringList({"1|1|12|NULL|0|0|first ", "1.01|NULL|0|2|12|12|first ", "2|3|2.5|NULL|0|0| "}));
    // NoOfItems is 2 because it counts the lines, not the three rows they are stored in.
    // StoreIssId 0 marks a challan that drew no stock.
    QCOMPARE(f.rows("SELECT SuppId, DcNo, DcDate, DcDateT, PONo, PODate, DcRem, StoreId, NoOfItems, DcTally, cancl, StoreIssId "
                    "FROM DcSubConOutgoing"),
             QStringList({"1|1 /26-27|12/06/2026 10:30 AM|2026-06-12 10:30:00| |12/06/2026|urgent|1|2|0|0|0"}));

    // Loading joins rows 1 and 1.01 into one line again and drops the space stored after the
    // remark.
    const auto rec = dcs.load(1);
    QVERIFY(rec);
    QCOMPARE(rec->lines.size(), 2);
    QCOMPARE(rec->lines[0].codeOut, QString("SH-1"));
    QCOMPARE(rec->lines[0].codeIn, QString("GR-2"));
    QCOMPARE(rec->lines[0].qtyIn, parseNumber("12").qty());
    QCOMPARE(rec->lines[0].remark, QString("first"));
    QCOMPARE(rec->lines[1].codeOut, QString("PL-3"));
    QCOMPARE(rec->lines[1].qtyOut, parseNumber("2.5").qty());
    QVERIFY(!rec->lines[1].hasIn());
    QVERIFY(!rec->hasReceipts());
    // Spaces around the number are ignored in the search, and 0 is the answer when no challan has
    // it.
    QCOMPARE(dcs.findByNumber(" 1 /26-27"), 1);
    QCOMPARE(dcs.findByNumber("2 /26-27"), 0);
}

// Stored rows 1, 1.01, 2.01 and 1, 1.01, 2: each serial lands on its line and side.
void TstSubConDcOut::oneSidedLinesShownBack_data()
{
    QTest::addColumn<double>("second");
    QTest::addColumn<bool>("secondSends");
    QTest::newRow("line 2 only back") << 2.01 << false;
    QTest::newRow("line 2 only sent") << 2.0 << true;
}

// The rows are inserted by SQL because a save writes the same remark on both rows of a line. With
// 'a ' on row 1 and 'b ' on row 1.01 the test can tell which of the two load keeps.
void TstSubConDcOut::oneSidedLinesShownBack()
{
    QFETCH(double, second);
    QFETCH(bool, secondSends);
    MastersFixture f;
    test::addDcOutMasters(f);
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDateT, StoreId) VALUES (7, 1, '4', '2026-06-01 09:00:00', 1)");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, Qty, BalQty, DcRowRem) VALUES (7, 1, 1, 5, 0, 0, 'a ')");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, QtyOUT, Qty, BalQty, DcRowRem) VALUES (7, 1.01, 2, 0, 5, 5, 'b ')");
    if (secondSends)
        f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, Qty, BalQty) VALUES (7, ?, 3, 4, 0, 0)", {second});
    else
        f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, QtyOUT, Qty, BalQty) VALUES (7, ?, 3, 0, 4, 4)", {second});
    const auto rec = SubConDcs(f.open()).load(7);
    QVERIFY(rec);
    QCOMPARE(rec->lines.size(), 2);
    QCOMPARE(rec->lines[0].remark, QString("b"));  // the balance row's remark stands
    QCOMPARE(rec->lines[1].hasOut(), secondSends);
    QCOMPARE(rec->lines[1].hasIn(), !secondSends);
    QCOMPARE(secondSends ? rec->lines[1].qtyOut : rec->lines[1].qtyIn, parseNumber("4").qty());
}

// variant picks the broken entry in the switch of checksInOrder, so the two lists must be changed
// together. An empty message means the entry has to pass.
void TstSubConDcOut::checksInOrder_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("field");
    const int out = int(SubDcField::CodeOut), in = int(SubDcField::CodeIn), qOut = int(SubDcField::QtyOut),
              qIn = int(SubDcField::QtyIn);
    QTest::newRow("1 no sub-contractor") << 0 << "Please Select a Supplier" << -1 << 0;
    QTest::newRow("2 no store") << 1 << "Please Select a Store from the list" << -1 << 0;
    QTest::newRow("3 no number") << 2 << "Enter the DC Number " << -1 << 0;
    QTest::newRow("4 empty line") << 3 << "Empty rows not allowed !!! (see SlNo. 3 )" << 2 << out;
    QTest::newRow("5.1 no lines") << 4 << "Please Enter the item details by clicking the grid heading....." << -1 << 0;
    QTest::newRow("5.2 gap on the sent side") << 5 << "Enter Incomplete 'Item Code/Part No. - OUT' for the SlNo.2" << 1 << out;
    QTest::newRow("5.3 gap on the side back") << 6 << "Enter Incomplete 'Item Code/Part No. - IN' for the SlNo.2" << 1 << in;
    QTest::newRow("5.4 unknown item sent") << 7 << "Enter valid 'Item Code/Part No. - OUT' for the SlNo.2" << 1 << out;
    QTest::newRow("5.4 nothing sent") << 8 << "Enter valid 'Item Code/Part No. - OUT' Quantity for the SlNo.2" << 1 << qOut;
    QTest::newRow("5.5 nothing back") << 9 << "Enter valid 'Item Code/Part No. - IN' Quantity for the SlNo.1" << 0 << qIn;
    QTest::newRow("5.6 quantity back without item") << 10 << "Enter valid 'Item Code/Part No. - IN' for the SlNo.2" << 1 << in;
    QTest::newRow("6 item sent twice")
        << 11 << "Duplication of  Part No./ Items is not allowed. ( Item - OUT ) SEE ROWS: 1 and  2" << 1 << out;
    QTest::newRow("6 item back twice")
        << 12 << "Duplication of  Part No./ Items is not allowed. ( Item - IN ) SEE ROWS: 1 and  2" << 1 << in;
    QTest::newRow("7 first line half") << 13 << "First Row of the DC should be filled completely ( slNo. 1 )!!!" << 0 << out;
    QTest::newRow("8 unknown cost centre") << 14 << "Please Select an existing CostCenter...." << -1 << 0;
    QTest::newRow("a second line sending only passes") << 15 << "" << -1 << 0;
    // What only a caller other than the screen can give.
    QTest::newRow("unknown sub-contractor") << 16 << "Please Select a Supplier" << -1 << 0;
    QTest::newRow("store that may not issue") << 17 << "Please Select a Store from the list" << -1 << 0;
    QTest::newRow("negative quantity sent") << 18 << "Enter valid 'Item Code/Part No. - OUT' Quantity for the SlNo.1" << 0 << qOut;
    QTest::newRow("quantity back out of range")
        << 19 << "Enter valid 'Item Code/Part No. - IN' Quantity for the SlNo.1" << 0 << qIn;
    QTest::newRow("unknown cost centre id") << 20 << "Please Select an existing CostCenter...." << -1 << 0;
}

// Runs the same entry through validate and then through save with the stock switch on. Both must
// give the same message, since save may not rely on its caller having validated.
void TstSubConDcOut::checksInOrder()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    QFETCH(int, line);
    QFETCH(int, field);
    MastersFixture f;
    test::addDcOutMasters(f);
    SubDcEntry e = test::validDcOut();
    // Each variant also breaks every later check, so the order shows.
    if (variant <= 0)
        e.suppId = 0;
    // The limits nest: variant 1 has a sub-contractor but no store and no number, so the store
    // message proves that the store is checked before the number. Variant 0 breaks all three.
    if (variant <= 1)
        e.storeId = 0;
    if (variant <= 2)
        e.dcNo = "  ";
    switch (variant) {
    // The valid entry has two lines, so the one appended is SlNo 3, index 2. Its "0" sent does not
    // save it from counting as empty.
    case 0: case 1: case 2: case 3: e.lines.append({"", "0", "", "", ""}); break;
    case 4: e.lines.clear(); break;
    case 5: e.lines = {{"SH-1", "1", "GR-2", "1", ""}, {"", "", "GR-9", "1", ""}, {"SH-1", "1", "", "", ""}}; break;
    case 6: e.lines = {{"SH-1", "1", "GR-2", "1", ""}, {"PL-3", "1", "", "", ""}, {"SH-1", "1", "GR-2", "1", ""}}; break;
    case 7: e.lines = {{"SH-1", "1", "GR-2", "0", ""}, {"ZZ-1", "1", "", "", ""}}; break;
    case 8: e.lines = {{"SH-1", "1", "GR-2", "0", ""}, {"PL-3", "0", "", "", ""}}; break;
    case 9: e.lines = {{"SH-1", "1", "GR-2", "0", ""}, {"SH-1", "1", "", "", ""}}; break;
    // A quantity of 3 back without an item is an error, while both left blank is not. SH-1 sent
    // twice would be refused as well, but only by the later duplicate check.
    case 10: e.lines = {{"SH-1", "1", "GR-2", "1", ""}, {"SH-1", "1", "", "3", ""}}; break;
    case 11: e.lines = {{"SH-1", "1", "GR-2", "1", ""}, {"SH-1", "1", "PL-3", "1", ""}}; break;
    case 12: e.lines = {{"SH-1", "1", "GR-2", "1", ""}, {"PL-3", "1", "GR-2", "1", ""}}; break;
    case 13: e.lines = {{"SH-1", "1", "", "", ""}, {"PL-3", "1", "", "", ""}}; e.costCentreValid = false; break;
    case 14: e.costCentreValid = false; break;
    case 16: e.suppId = 99; break;
    case 17: e.storeId = 2; break;
    case 18: e.lines[0].qtyOut = "-5"; break;
    case 19: e.lines[0].qtyIn = "1000000000000000"; break;
    case 20: e.costCntrId = 99; break;
    default: break;
    }
    // The lots of 20 cover the 12 and 2.5 of the valid entry, so a shortage cannot be the cause of
    // a refusal, and variant 15 can be saved with the switch on.
    test::addLots(f, "SH-1", {"20"});
    test::addLots(f, "PL-3", {"20"});
    SubConDcs dcs(f.open());
    const SubDcRefusal r = dcs.validate(e, SubDcWrite::New, false, Book);
    QCOMPARE(r.text, message);
    QCOMPARE(r.line, line);
    if (line >= 0)
        QCOMPARE(int(r.field), field);
    if (variant == 11 || variant == 12)
        QVERIFY(r.appTitle);
    // The save refuses the same by itself, and writes nothing.
    const auto saved = dcs.save(e, SubDcWrite::New, false, true, Book);
    QCOMPARE(saved.ok(), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(int(saved.outcome), int(SubConDcs::SaveResult::Outcome::Refused));
        QCOMPARE(saved.refusal.text, message);
        // Counts cannot be negative, so a sum of 0 proves that each of the tables is empty.
        QCOMPARE(f.count("DcSubConOutgoing") + f.count("DcSubConOutgoingSub") + f.count("StoreIss"), 0);
        QCOMPARE(lotBalance(f, 0), parseNumber("20").qty());
    }
}

void TstSubConDcOut::numberPerBookAndYear_data()
{
    test::dcNumberColumns();
    const QString same = " A Record with same DC NO. already exists ...";
    const QString sales = " A Record with Same DC NO. already made for SALES - Manufacturing";
    const QString labour = " A Record with Same DC NO. already made for LABOUR WORK ";
    const int stop = int(MsgIcon::Critical), info = int(MsgIcon::Information);
    // The new challan is dated 1 September 2026, so its year runs from 1 April 2026 to 31 March
    // 2027. The rows sit on the edges: 2027-03-31 23:59:30 and 2026-04-01 00:00:00 clash, while
    // 2027-04-01 00:00:00 and 2026-03-31 23:59:59 do not.
    QTest::newRow("own book, last minute of the year") << 1 << "DcSubConOutgoing" << "2027-03-31 23:59:30" << same << stop;
    QTest::newRow("own book, another year") << 2 << "DcSubConOutgoing" << "2027-04-01 00:00:00" << "" << stop;
    // The same sales and labour numbers are free in book 2 and taken in book 3. In the rows that
    // pass, the icon is a filler and is not compared.
    QTest::newRow("book 2 ignores sales") << 2 << "DcInv" << "2026-05-01 00:00:00" << "" << stop;
    QTest::newRow("book 2 ignores labour") << 2 << "DcOutgoingInv" << "2026-05-01 00:00:00" << "" << stop;
    QTest::newRow("book 3 refuses sales") << 3 << "DcInv" << "2026-04-01 00:00:00" << sales << info;
    QTest::newRow("book 3 refuses labour") << 3 << "DcOutgoingInv" << "2026-05-01 00:00:00" << labour << info;
    QTest::newRow("book 3, labour of an earlier year") << 3 << "DcOutgoingInv" << "2026-03-31 23:59:59" << "" << stop;
    QTest::newRow("unknown book checks nothing") << 4 << "DcSubConOutgoing" << "2026-05-01 00:00:00" << "" << stop;
    // Not read at start-up: a number free in book 1 may be taken in the firm's one book.
    QTest::newRow("book unread refuses") << BookUnread << "DcInv" << "2026-05-01 00:00:00"
                                         << bookUnreadText("The DC number cannot be checked") << stop;
}

void TstSubConDcOut::numberPerBookAndYear()
{
    const auto [book, table, date, message, icon] = test::dcNumberRow();
    MastersFixture f;
    test::addDcOutMasters(f);
    test::useDcNumber(f, table, date);
    SubConDcs dcs(f.open());
    // The third argument is the id of the challan being saved, and 0 stands for a new one. The
    // spaces around the number must not hide a clash.
    const SubDcRefusal r = dcs.numberRefusal(" 5 ", QDateTime(QDate(2026, 9, 1), QTime(9, 0)), 0, book);
    QCOMPARE(r.text, message);
    if (!message.isEmpty()) {
        QCOMPARE(int(r.icon), icon);
        QCOMPARE(r.focus, SubDcRefusal::Focus::Supplier);
    }
    // The challan itself does not clash with its own number.
    if (table == "DcSubConOutgoing")
        QVERIFY(dcs.numberRefusal("5 /26-27", QDateTime(QDate(2026, 9, 1), QTime(9, 0)), 50, book).ok());
}

// Lots of 5 and 10 and 12 sent: 0 and 3 left, traced both ways; a Modify gives both
// back and draws again under a new issue id; a delete gives everything back.
void TstSubConDcOut::stockIssueDrawnReturnedAndDrawnAgain()
{
    // Lots 0 and 1 are SH-1 with 5 and 10, lot 2 is PL-3 with 4. The valid entry sends 12 and 2.5
    // of them, so lot 2 ends at 4 - 2.5 = 1.5.
    MastersFixture f;
    test::addStockedDcOutMasters(f, {"5", "10"}, {"4"});
    const auto saved = saveNew(f, test::validDcOut(), true);
    QVERIFY2(saved.ok(), qPrintable(saved.error + saved.refusal.text));
    const qint64 issue = saved.issueId;
    QVERIFY(issue > 0);
    QCOMPARE(f.scalar("SELECT StoreIssId FROM DcSubConOutgoing").toLongLong(), issue);
    QCOMPARE(lotBalance(f, 0), parseNumber("0").qty());
    QCOMPARE(lotBalance(f, 1), parseNumber("3").qty());
    QCOMPARE(lotBalance(f, 2), parseNumber("1.5").qty());
    const QString lot1 = f.scalar("SELECT Id FROM StoreAddSub ORDER BY Id LIMIT 1").toString();
    const QString lot2 = f.scalar("SELECT Id FROM StoreAddSub ORDER BY Id LIMIT 1 OFFSET 1").toString();
    // The issue line lists pairs of lot and quantity, 5 from the first and 7 from the second, and
    // the lot lists pairs of issue and quantity. The two have to agree, as a return needs to know
    // which lot gave how much.
    QCOMPARE(f.scalar("SELECT Trak FROM StoreIssSub WHERE Id = ? AND ItemId = 1", {issue}).toString(),
             QString("%1,5,%2,7").arg(lot1, lot2));
    QCOMPARE(f.scalar("SELECT Trak FROM StoreAddSub WHERE Id = ?", {lot2}).toString(), QString("%1,7").arg(issue));
    QCOMPARE(f.rows("SELECT TI, StoreId, ToWhom, RemAny FROM StoreIss"), QStringList({"3|1|Precision Platers| "}));
    test::ledgerSound(f);

    SubDcEntry e = shown(1, test::validDcOut());
    // Giving back the 12 restores 5 and 10; drawing 6 then takes 5 and 1, leaving 0 and 9. Had the
    // old draw not been returned first, the 3 left could not cover the 6.
    e.lines[0].qtyOut = "6";
    SubConDcs dcs(f.open());
    QVERIFY(dcs.validate(e, SubDcWrite::Modify, false, Book).ok());
    const auto modified = dcs.save(e, SubDcWrite::Modify, false, true, Book);
    QVERIFY2(modified.ok(), qPrintable(modified.error + modified.refusal.text));
    QVERIFY(!modified.stockSkipped);
    QVERIFY(modified.issueId > issue);
    QCOMPARE(f.count("StoreIss"), 1);
    QCOMPARE(lotBalance(f, 0), parseNumber("0").qty());
    QCOMPARE(lotBalance(f, 1), parseNumber("9").qty());
    // The entry of the old issue must be gone from the lot's trace, not just followed by the new
    // one; otherwise the 7 would still count as drawn.
    QCOMPARE(f.scalar("SELECT Trak FROM StoreAddSub WHERE Id = ?", {lot2}).toString(), QString("%1,1").arg(modified.issueId));
    test::ledgerSound(f);

    const auto removed = dcs.remove(1);
    QCOMPARE(int(removed.outcome), int(SubConDcs::DeleteResult::Outcome::Deleted));
    QVERIFY(!removed.stockSkipped);
    QCOMPARE(lotBalance(f, 0), parseNumber("5").qty());
    QCOMPARE(lotBalance(f, 1), parseNumber("10").qty());
    QCOMPARE(lotBalance(f, 2), parseNumber("4").qty());
    QCOMPARE(f.count("StoreIss") + f.count("StoreIssSub") + f.count("DcSubConOutgoingSub") + f.count("DcSubConOutgoing"), 0);
    QCOMPARE(dcs.proposedId(), 2);  // a deleted challan's id is never given again
    test::ledgerSound(f);
}

void TstSubConDcOut::shortStockRefusedWithNothingWritten()
{
    MastersFixture f;
    test::addDcOutMasters(f);
    test::addLots(f, "SH-1", {"5", "10"});
    SubDcEntry e = test::validDcOut();
    e.lines = {{"SH-1", "20", "GR-2", "20", ""}};
    const auto r = saveNew(f, e, true);
    QCOMPARE(int(r.outcome), int(SubConDcs::SaveResult::Outcome::Refused));
    // The 15 is the sum of both lots, 5 + 10, against the 20 asked for. The message counts rows
    // from 1, refusal.line from 0.
    QCOMPARE(r.refusal.text, QString("In Row: 1 , Qty should not be greater than 15"));
    QCOMPARE(r.refusal.line, 0);
    QCOMPARE(f.count("DcSubConOutgoing") + f.count("DcSubConOutgoingSub") + f.count("StoreIss"), 0);
    QCOMPARE(lotBalance(f, 1), parseNumber("10").qty());
    test::ledgerSound(f);
}

// A challan that issued stock issues again on Modify though the switch is off now;
// one saved with the switch off never gets an issue, and is told so.
void TstSubConDcOut::issueFollowsTheChallanNotTheSwitch()
{
    MastersFixture f;
    test::addStockedDcOutMasters(f);
    QVERIFY(saveNew(f, test::validDcOut(), true).ok());
    SubDcEntry second = test::validDcOut();
    second.dcNo = "2 /26-27";
    QVERIFY(saveNew(f, second, false).ok());
    // 20 - 12 = 8: the first challan drew, while the second was saved with the switch off and left
    // the lot alone.
    QCOMPARE(lotBalance(f, 0), parseNumber("8").qty());

    SubConDcs dcs(f.open());
    SubDcEntry e = shown(1, test::validDcOut());
    e.lines[0].qtyOut = "2";
    // The switch is off here, yet the challan has an issue, so its 12 are returned and 2 drawn: 8
    // + 12 - 2 = 18.
    const auto first = dcs.save(e, SubDcWrite::Modify, false, false, Book);
    QVERIFY(first.ok());
    QVERIFY(!first.stockSkipped);
    QVERIFY(first.issueId > 0);
    QCOMPARE(lotBalance(f, 0), parseNumber("18").qty());

    // The opposite case: the switch is on, but this challan never issued. stockSkipped tells the
    // caller so, and the lot stays at 18.
    const auto other = dcs.save(shown(2, second), SubDcWrite::Modify, false, true, Book);
    QVERIFY(other.ok());
    QVERIFY(other.stockSkipped);
    QCOMPARE(f.scalar("SELECT StoreIssId FROM DcSubConOutgoing WHERE DcId = 2").toInt(), 0);
    QCOMPARE(lotBalance(f, 0), parseNumber("18").qty());
    const auto removed = dcs.remove(2);
    QVERIFY(removed.stockSkipped);

    // An issue id whose issue is gone reverses as nothing.
    f.exec("DELETE FROM StoreIssSub");
    f.exec("DELETE FROM StoreIss");
    // With the issue rows deleted nothing is drawn any more, so the lots are set back to full by
    // hand. Otherwise the ledger check at the end would fail on the test's own tampering.
    f.exec("UPDATE StoreAddSub SET BalQty = Qty, Trak = NULL");
    QCOMPARE(int(dcs.remove(1).outcome), int(SubConDcs::DeleteResult::Outcome::Deleted));
    test::ledgerSound(f);
}

// 25 expected back, 10 received: 8 refused, 10 closes the challan, 30 reopens it;
// the sub-contractor, number and order stay; a Modify that did not know of the
// receipt is stale.
void TstSubConDcOut::receiptsLimitTheModify()
{
    MastersFixture f;
    test::addDcOutMasters(f);
    SubDcEntry e = test::validDcOut();
    e.lines = {{"SH-1", "25", "GR-2", "25", ""}, {"PL-3", "1", "SH-1", "4", ""}};
    QVERIFY(saveNew(f, e, false).ok());
    receive(f, 1, 1, 10);
    receive(f, 1, 2, 4);
    SubConDcs dcs(f.open());
    QVERIFY(dcs.hasReceipts(1));

    e = shown(1, e);
    e.lines[0].qtyIn = "30";
    // The third argument says whether the caller knew of receipts. With false, while the stored
    // balances show some, the save is stale even though 30 would cover the 10 received.
    const auto stale = dcs.save(e, SubDcWrite::Modify, false, false, Book);
    QCOMPARE(int(stale.outcome), int(SubConDcs::SaveResult::Outcome::Stale));

    e.suppId = test::masters::Suppliers::HeatTreat;
    e.dcNo = "77";
    e.transport = "Lorry";
    e.lines[0].remark = "  part ";
    struct Step {
        const char* qty;
        bool refused;
        const char* balance;
        int tally;
    };
    // The new balance is the new quantity less the 10 received: 10 leaves 0 and sets the tally, 30
    // leaves 20 and clears it. The refused 8 leaves the stored 25 - 10 = 15. The steps build on
    // each other, so 30 must follow 10 to show the reopening.
    for (const Step& s : {Step{"8", true, "15", 0}, Step{"10", false, "0", 1}, Step{"30", false, "20", 0}}) {
        e.lines[0].qtyIn = s.qty;
        const SubDcRefusal v = dcs.validate(e, SubDcWrite::Modify, true, Book);
        const auto r = dcs.save(e, SubDcWrite::Modify, true, false, Book);
        QCOMPARE(!v.ok(), s.refused);
        QCOMPARE(r.ok(), !s.refused);
        if (s.refused) {
            QCOMPARE(v.text, QString("Since 10 Nos  of 'SH-1' has been Received Already from SubContractor/Supplier, \n"
                                     " Qty should be greater or equal to 10"));
            // The value offered for the refused cell is the least quantity allowed, the 10 already
            // received.
            QCOMPARE(v.resetCell, QString("10"));
            QCOMPARE(r.refusal.text, v.text);
        }
        // 1.01 has no exact binary value, so the serial is matched within 0.004. That is less than
        // half the 0.01 between row 1 and row 1.01, so the wrong row cannot match.
        QCOMPARE(f.scalar("SELECT BalQty FROM DcSubConOutgoingSub WHERE ABS(SlNo - 1.01) < 0.004").toString(), QString(s.balance));
        QCOMPARE(f.scalar("SELECT DcTally FROM DcSubConOutgoing").toInt(), s.tally);
    }
    // The entry carried another sub-contractor, the number 77 and "Lorry". With receipts only the
    // transport gets through, without a refusal for the other two.
    QCOMPARE(f.rows("SELECT SuppId, DcNo, Transport FROM DcSubConOutgoing"), QStringList({"1|1 /26-27|Lorry"}));
    // The new remark goes to the row of the item back, while the sent row keeps the single space
    // stored when the challan was new.
    QCOMPARE(f.scalar("SELECT DcRowRem FROM DcSubConOutgoingSub WHERE ABS(SlNo - 1.01) < 0.004").toString(), QString("part"));
    QCOMPARE(f.scalar("SELECT DcRowRem FROM DcSubConOutgoingSub WHERE SlNo = 1").toString(), QString(" "));
    QCOMPARE(f.scalar("SELECT QtyOUT FROM DcSubConOutgoingSub WHERE SlNo = 1").toString(), QString("25"));

    const auto refused = dcs.remove(1);
    QCOMPARE(int(refused.outcome), int(SubConDcs::DeleteResult::Outcome::Refused));
    QCOMPARE(refused.message, SubConDcs::receivedMessage());
    QCOMPARE(f.count("DcSubConOutgoingSub"), 4);
}

// Cancelling keeps rows, balances and the issue, freezes Modify and Delete, and
// reverting frees them; a cancelled work order freezes the challan as well.
void TstSubConDcOut::deleteAndCancel()
{
    MastersFixture f;
    test::addStockedDcOutMasters(f);
    SubDcEntry e = test::validDcOut();
    e.poNo = "1 /26-27";
    QVERIFY(saveNew(f, e, true).ok());
    receive(f, 1, 1, 2);
    SubConDcs dcs(f.open());
    // Taken after the receipt of 2, so the comparison also proves that cancelling leaves a partly
    // received balance as it is.
    const QStringList before = f.rows("SELECT * FROM DcSubConOutgoingSub ORDER BY SlNo");
    QVERIFY(dcs.setCancelled(1, true));
    QCOMPARE(f.rows("SELECT * FROM DcSubConOutgoingSub ORDER BY SlNo"), before);
    QCOMPARE(f.scalar("SELECT cancl FROM DcSubConOutgoing").toInt(), 1);
    QCOMPARE(lotBalance(f, 0), parseNumber("8").qty());
    e = shown(1, e);
    // Receipts are declared as known, so the save cannot be refused as stale and the frozen
    // message is what remains. The same entry is saved successfully once the cancelling is
    // reverted.
    QCOMPARE(dcs.save(e, SubDcWrite::Modify, true, true, Book).refusal.text, SubConDcs::frozenMessage());
    QCOMPARE(dcs.remove(1).message, SubConDcs::frozenMessage());
    QVERIFY(dcs.setCancelled(1, false));
    QVERIFY(dcs.save(e, SubDcWrite::Modify, true, true, Book).ok());

    // The work order is the sub-contractor's order of that number and date.
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT, cancl) VALUES (1, 1, '1 /26-27', '12/06/2026', "
           "'2026-06-12 00:00:00', 1), (2, 2, '1 /26-27', '12/06/2026', '2026-06-12 00:00:00', 0)");
    auto rec = dcs.load(1);
    // Order 2 has the same number and date but is another sub-contractor's and not cancelled.
    // Matching without the sub-contractor could pick the wrong one of the two.
    QVERIFY(dcs.orderCancelled(*rec));
    // Moving the order by a year breaks the match on the date. The same loaded record now gives
    // the other answer, so orderCancelled reads the orders afresh.
    f.exec("UPDATE SubConPO SET PODateT = '2025-06-12 00:00:00' WHERE POId = 1");
    QVERIFY(!dcs.orderCancelled(*rec));
    // Delete is refused for the receipt of 2 now, no longer as frozen, which shows that the
    // cancelled order has let go of the challan.
    QCOMPARE(dcs.remove(1).message, SubConDcs::receivedMessage());
}

// Shown with a receipt whose note another workstation deleted since: Delete goes by
// what is stored, so the whole challan goes, its rows with it, and its issue is given
// back.
void TstSubConDcOut::deleteGoesByWhatIsStored()
{
    MastersFixture f;
    test::addStockedDcOutMasters(f);
    QVERIFY(saveNew(f, test::validDcOut(), true).ok());
    receive(f, 1, 1, 2);
    SubDcWriteReport report;
    QSqlDatabase db = f.open();
    // Built while the receipt still exists and told that there are receipts. The receipt is undone
    // after this, so the write object holds outdated knowledge when the delete runs.
    const auto write = makeSubConDcWrite(db, shown(1, test::validDcOut()), true, true, Book, &report);
    receive(f, 1, 1, -2);
    const DocOutcome o = deleteDocument(db, *write, 1);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.count("DcSubConOutgoing") + f.count("DcSubConOutgoingSub") + f.count("StoreIss") + f.count("StoreIssSub"), 0);
    QCOMPARE(lotBalance(f, 0), parseNumber("20").qty());
    QCOMPARE(lotBalance(f, 1), parseNumber("20").qty());
    test::ledgerSound(f);
}

// The order date stored is the work order's, not what the date box was changed to:
// the chosen order's, else the sub-contractor's order of that number (of that date,
// else the latest); a number that is none of his orders keeps the box.
void TstSubConDcOut::orderDateIsTheOrders_data()
{
    QTest::addColumn<QString>("poNo");
    QTest::addColumn<int>("poId");
    QTest::addColumn<QString>("stored");
    // The box holds 11/06/2026 in all rows, which is the date of none of the orders, so the stored
    // date shows where it came from. Here the chosen id 4 wins over the later order 5 of the same
    // number.
    QTest::newRow("chosen order of an earlier year") << "1 /26-27" << 4 << "05/05/2025|2025-05-05 00:00:00";
    QTest::newRow("number only: his latest") << " 1 /26-27 " << 0 << "10/06/2026|2026-06-10 00:00:00";
    // Order 7 has the number 9 but belongs to sub-contractor 2, so a number alone does not find it
    // and the date of the box stays. An empty stored value in the next row means that the save
    // must be refused.
    QTest::newRow("none of his orders") << "9" << 0 << "11/06/2026|2026-06-11 00:00:00";
    // The list holds his orders only: one that is now another's is no longer the one shown.
    QTest::newRow("another's order chosen: refused") << "9" << 7 << "";
}

void TstSubConDcOut::orderDateIsTheOrders()
{
    QFETCH(QString, poNo);
    QFETCH(int, poId);
    QFETCH(QString, stored);
    MastersFixture f;
    test::addDcOutMasters(f);
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT, POTally, cancl) VALUES "
           "(5, 1, '1 /26-27', '10/06/2026', '2026-06-10 00:00:00', 0, 0), "
           "(4, 1, '1 /26-27', '05/05/2025', '2025-05-05 00:00:00', 0, 0), "
           "(7, 2, '9', '01/06/2026', '2026-06-01 00:00:00', 0, 0)");
    SubDcEntry e = test::validDcOut();
    e.poNo = poNo;
    e.poId = poId;
    e.poDate = QDate(2026, 6, 11);
    const auto r = saveNew(f, e, false);
    if (stored.isEmpty()) {
        QCOMPARE(int(r.outcome), int(SubConDcs::SaveResult::Outcome::Refused));
        QCOMPARE(r.refusal.text, QString("Work order 9 no longer exists: another workstation may have deleted or changed it. Choose the order again."));
        QCOMPARE(r.refusal.focus, SubDcRefusal::Focus::Order);
        QCOMPARE(f.count("DcSubConOutgoing"), 0);
        return;
    }
    QVERIFY(r.ok());
    QCOMPARE(f.rows("SELECT PODate, PODateT FROM DcSubConOutgoing"), QStringList({stored}));
}

// A failure after the issue was drawn (here the trace of the issue's line) takes
// the challan, its rows and the issue back with it.
void TstSubConDcOut::failureAfterTheIssueLeavesNothing()
{
    MastersFixture f;
    test::addStockedDcOutMasters(f);
    f.exec("CREATE TRIGGER boom AFTER UPDATE ON StoreAddSub WHEN NEW.ItemId = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const auto r = saveNew(f, test::validDcOut(), true);
    QVERIFY(!r.ok());
    QCOMPARE(f.count("DcSubConOutgoing") + f.count("DcSubConOutgoingSub") + f.count("StoreIss") + f.count("StoreIssSub"), 0);
    QCOMPARE(lotBalance(f, 0), parseNumber("20").qty());
    f.exec("DROP TRIGGER boom");
    test::ledgerSound(f);
}

// The guiless main starts a QCoreApplication, so the tests run without a display. The moc include
// after it is needed because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TstSubConDcOut)
#include "tst_subcondcout.moc"
