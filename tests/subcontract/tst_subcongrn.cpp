// Sub-contract goods received notes: the DC draw oldest first with its trace,
// reference and cost centre; a chosen reference DC; the work-order draw (the 0.000
// row, an open order, the undo after the order was renumbered); an unchanged Modify
// drawing the same again under a new lot; the switch off; a shortfall and the change
// rules refusing with nothing written; the stock ledger sound after each.
#include "core/platform/textnumber.h"
#include "grndata.h"
#include "subcontract/subcongrn.h"

#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

namespace {

using test::balances;
using test::stored;
using test::tallies;

void setUp(MastersFixture& f, bool stockSwitch = true) { test::addGrnDcs(f, stockSwitch); }
SubGrnEntry grn(const QString& qty, const QString& dcNo = "P-1") { return test::grnEntry(qty, dcNo); }
int addOrder(MastersFixture& f) { return test::addGrnOrder(f); }

} // namespace

class TstSubConGrn : public QObject {
    Q_OBJECT
private slots:
    void drawnOldestFirstAndDeletedBack();
    void referenceOfOneDc_data();
    void referenceOfOneDc();
    void workOrderDrawAndRenumberedUndo();
    void openOrderUntouched();
    void unchangedModifyWithClosedChosenDc();
    void noLotWithSwitchOff();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void changeRulesInOrder();
};

void TstSubConGrn::drawnOldestFirstAndDeletedBack()
{
    MastersFixture f;
    setUp(f);
    SubConGrns grns(f.open());
    QCOMPARE(grns.proposedId(), 1);
    const DocOutcome o = grns.save(grn("15"), true);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(o.key, 1);
    QCOMPARE(balances(f), QStringList({"1|0", "2|3", "3|50", "4|30"}));
    QCOMPARE(tallies(f), QStringList({"1|1", "2|0", "3|0", "4|0"}));
    QCOMPARE(f.rows("SELECT UpdateTrack, RejQty, RewQty, DcRowRem FROM DcSubConIncomingSub"), QStringList({"1,10,2,5|0|0| "}));
    // Several DCs: their numbers joined, the dates as entered, no cost centre.
    QCOMPARE(f.rows("SELECT RefDcNo, RefDcDate, CostCntrId, NoOfItems, RejRem, GRNDate FROM DcSubConIncoming"),
             QStringList({"1,2|18/06/2026 08:00 AM|0|1| |2026-06-20 11:00:00"}));
    // No store credit note yet: its columns hold 0, not nothing.
    QCOMPARE(f.rows("SELECT SCNSubConId, StoreId, StoreIssId, StoreAddId FROM DcSubConIncoming"), QStringList({"0|0|0|0"}));
    const qint64 lot = f.scalar("SELECT tmpStoreAddId FROM DcSubConIncoming").toLongLong();
    QVERIFY(lot > 0);
    QCOMPARE(f.rows("SELECT TS, StoreId, PrepBy, RemAny, CostCntrId FROM StoreAdd WHERE Id = " + QString::number(lot)),
             QStringList({"3|2|Precision Platers| |0"}));
    QCOMPARE(f.rows("SELECT ItemId, Qty, BalQty, Rate FROM StoreAddSub"), QStringList({"2|15|15|25.5"}));
    test::ledgerSound(f);

    const DocOutcome d = grns.remove(1);
    QVERIFY2(d.ok(), qPrintable(d.text));
    QCOMPARE(balances(f), QStringList({"1|10", "2|8", "3|50", "4|30"}));
    QCOMPARE(tallies(f), QStringList({"1|0", "2|0", "3|0", "4|0"}));
    QCOMPARE(f.count("StoreAdd"), 0);
    QCOMPARE(f.count("DcSubConIncomingSub"), 0);
    QCOMPARE(grns.proposedId(), 2);  // a deleted number is never given again
    test::ledgerSound(f);
}

void TstSubConGrn::referenceOfOneDc_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("balances");
    QTest::newRow("drawn from the oldest alone") << "4" << qint64(0) << "1|01/06/2026 09:00 AM|2026-06-01 00:00:00|1"
                                                 << QStringList({"1|6", "2|8", "3|50", "4|30"});
    QTest::newRow("chosen: the draw limited to it") << "5" << qint64(2) << "2|02/06/2026 09:00 AM|2026-06-02 00:00:00|2"
                                                    << QStringList({"1|10", "2|3", "3|50", "4|30"});
}

void TstSubConGrn::referenceOfOneDc()
{
    QFETCH(QString, qty);
    QFETCH(qint64, chosen);
    QFETCH(QString, header);
    QFETCH(QStringList, balances);
    MastersFixture f;
    setUp(f);
    SubGrnEntry e = grn(qty);
    e.refDcId = chosen;
    const DocOutcome o = SubConGrns(f.open()).save(e, true);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.rows("SELECT RefDcNo, RefDcDate, RefDcDateT, CostCntrId FROM DcSubConIncoming"), QStringList({header}));
    QCOMPARE(test::balances(f), balances);
    QCOMPARE(f.scalar("SELECT CostCntrId FROM StoreAdd").toInt(), chosen ? 2 : 1);
}

// Gears of 8 against the order's lines of 8 and 5: line 1 used up, a 0.000 row for
// line 2, the order still open; DC 2 (the order's) drawn, DC 1 untouched. After
// the order was renumbered the delete still gives everything back.
void TstSubConGrn::workOrderDrawAndRenumberedUndo()
{
    MastersFixture f;
    setUp(f);
    const int poId = addOrder(f);
    QVERIFY(poId > 0);
    SubGrnEntry e = grn("8");
    e.orderChosen = true;
    e.poId = poId;
    SubConGrns grns(f.open());
    const DocOutcome o = grns.save(e, true);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(balances(f), QStringList({"1|10", "2|0", "3|50", "4|30"}));
    QCOMPARE(tallies(f), QStringList({"1|0", "2|1", "3|0", "4|0"}));
    QCOMPARE(f.rows("SELECT SlNo, QtyToReci FROM SubConPOsub ORDER BY SlNo"), QStringList({"1|0", "2|5", "3|4"}));
    QCOMPARE(f.rows("SELECT DCId, SlNo, ItemId, QtyReduced FROM SubconPOTrack ORDER BY rowid"), QStringList({"1|1|2|8", "1|2|2|0"}));
    QCOMPARE(f.rows("SELECT PONo, PODateT, RefDcNo, CostCntrId FROM DcSubConIncoming"),
             QStringList({"1 /26-27|2026-06-10 00:00:00|2|2"}));
    QCOMPARE(f.scalar("SELECT POTally FROM SubConPO").toInt(), 0);
    test::ledgerSound(f);

    f.exec("UPDATE SubConPO SET PONo = '7 /26-27'");
    const DocOutcome d = grns.remove(1);
    QVERIFY2(d.ok(), qPrintable(d.text));
    QCOMPARE(f.rows("SELECT SlNo, QtyToReci FROM SubConPOsub ORDER BY SlNo"), QStringList({"1|8", "2|5", "3|4"}));
    QCOMPARE(f.count("SubconPOTrack"), 0);
    QCOMPARE(balances(f), QStringList({"1|10", "2|8", "3|50", "4|30"}));
    QCOMPARE(tallies(f), QStringList({"1|0", "2|0", "3|0", "4|0"}));
    test::ledgerSound(f);
}

void TstSubConGrn::openOrderUntouched()
{
    MastersFixture f;
    setUp(f);
    const int poId = addOrder(f);
    f.exec("UPDATE SubConPO SET IsOpenPO = 1");
    SubGrnEntry e = grn("3");
    e.orderChosen = true;
    e.poId = poId;
    QVERIFY(SubConGrns(f.open()).save(e, true).ok());
    QCOMPARE(balances(f), QStringList({"1|10", "2|5", "3|50", "4|30"}));
    QCOMPARE(f.rows("SELECT SlNo, QtyToReci FROM SubConPOsub ORDER BY SlNo"), QStringList({"1|8", "2|5", "3|4"}));
    QCOMPARE(f.count("SubconPOTrack"), 0);
}

// A note that chose DC 1 and used it up: shown again, DC 1 still counts as chosen,
// and an unchanged Modify draws the same again under a new lot.
void TstSubConGrn::unchangedModifyWithClosedChosenDc()
{
    MastersFixture f;
    setUp(f);
    const int poId = addOrder(f);
    SubConGrns grns(f.open());
    SubGrnEntry e = grn("10");
    e.refDcId = 1;
    QVERIFY(grns.save(e, true).ok());
    QCOMPARE(tallies(f), QStringList({"1|1", "2|0", "3|0", "4|0"}));
    const QStringList before = stored(f);
    const qint64 lot = f.scalar("SELECT tmpStoreAddId FROM DcSubConIncoming").toLongLong();

    std::optional<SubGrnRecord> rec = grns.load(1);
    QVERIFY(rec);
    QCOMPARE(rec->chosenRefDcId, qint64(1));
    e.refDcId = rec->chosenRefDcId;
    e.lines[0].rejQty = rec->lines[0].rejQty.toPlainString();
    const DocOutcome m = grns.save(e, false, 1);
    QVERIFY2(m.ok(), qPrintable(m.text));
    QCOMPARE(stored(f), before);
    const qint64 relot = f.scalar("SELECT tmpStoreAddId FROM DcSubConIncoming").toLongLong();
    QVERIFY(relot > lot);
    QCOMPARE(f.count("StoreAdd"), 1);
    test::ledgerSound(f);

    // With the work order: an unchanged Modify leaves the order's draw as it was.
    SubGrnEntry w = grn("9", "P-2");
    w.orderChosen = true;
    w.poId = poId;
    w.lines = {{"GR-2", "8", "8", ""}};
    const DocOutcome o2 = grns.save(w, true);
    QVERIFY2(o2.ok(), qPrintable(o2.text));
    const QStringList withOrder = stored(f);
    QVERIFY(grns.save(w, false, o2.key).ok());
    QCOMPARE(stored(f), withOrder);
    test::ledgerSound(f);
}

// Saved with the switch off: no lot, and none later when the switch is turned on.
void TstSubConGrn::noLotWithSwitchOff()
{
    MastersFixture f;
    setUp(f, false);
    SubConGrns grns(f.open());
    QVERIFY(grns.save(grn("4"), true).ok());
    QCOMPARE(f.scalar("SELECT tmpStoreAddId FROM DcSubConIncoming").toInt(), 0);
    f.exec("UPDATE Misc SET RedStkSC = 1");
    QVERIFY(grns.save(grn("5"), false, 1).ok());
    QCOMPARE(f.count("StoreAdd"), 0);
    QCOMPARE(balances(f), QStringList({"1|5", "2|8", "3|50", "4|30"}));
    QVERIFY(grns.remove(1).ok());
    QCOMPARE(balances(f), QStringList({"1|10", "2|8", "3|50", "4|30"}));
}

// Refused inside the transaction: nothing of the note is written, no balance moved.
void TstSubConGrn::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("dcNo");
    QTest::addColumn<qint64>("refDc");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dn");
    // The cancelled DC's 50 neither counts nor gives.
    QTest::newRow("beyond the open balances") << "19" << "P-9" << qint64(0) << "In Row: 2 , Qty should not be greater than 17.5" << "1";
    QTest::newRow("beyond the chosen DC") << "9" << "P-9" << qint64(2) << "In Row: 2 , Qty should not be greater than 8" << "1";
    QTest::newRow("the party's DC number again") << "1" << "P-1" << qint64(0) << " A Record with same DC NO. already exist..." << "1";
    QTest::newRow("nothing received") << "0" << "P-9" << qint64(0) << "Qty should be greater than zero and less than  " << "1";
    QTest::newRow("negative on the delivery note")
        << "1" << "P-9" << qint64(0) << "Enter Quantity as per Delivery Note... for the SlNo:  2" << "-5";
}

void TstSubConGrn::refusalsWriteNothing()
{
    QFETCH(QString, qty);
    QFETCH(QString, dcNo);
    QFETCH(qint64, refDc);
    QFETCH(QString, text);
    QFETCH(QString, dn);
    MastersFixture f;
    setUp(f);
    SubConGrns grns(f.open());
    QVERIFY(grns.save(grn("0.5", "P-1"), true).ok());
    const QStringList before = stored(f) + f.rows("SELECT Id FROM StoreAdd");
    SubGrnEntry e = grn(qty, dcNo);
    e.refDcId = refDc;
    e.lines[0].dnQty = dn;
    e.lines.prepend({"SH-1", "1", "1", ""});
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES (2, 2.01, NULL, 0, 1, 3, 3)");
    const DocOutcome o = grns.save(e, true);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, text);
    QCOMPARE(f.count("DcSubConIncoming"), 1);
    f.exec("DELETE FROM DcSubConOutgoingSub WHERE ItemId = 1");
    QCOMPARE(stored(f) + f.rows("SELECT Id FROM StoreAdd"), before);
}

// The four rules in order, for Modify and Delete alike: each refusal leaves all as it was.
void TstSubConGrn::changeRulesInOrder()
{
    MastersFixture f;
    setUp(f);
    SubConGrns grns(f.open());
    QVERIFY(grns.save(grn("4"), true).ok());
    f.exec("UPDATE DcSubConIncoming SET SCNSubConId = 3, InvNo = 'S/1', TotVal = 100, Balance = 40");
    f.exec("UPDATE StoreAddSub SET BalQty = 3");
    const QStringList texts{
        " not allowed , since Store Credit Note  already raised for this GRN!!!",
        " not allowed with this DC NO: P-1, since Invoice is made already with this DC!!!",
        " not allowed with this GRN NO: 1, since some Cash Flow has been made in this Regard!!!",
        " is not Allowed, Since Some material has been issued  after this GRN ( 1 ) has been made!!! ",
    };
    const QStringList lift{"UPDATE DcSubConIncoming SET SCNSubConId = 0", "UPDATE DcSubConIncoming SET InvNo = ' nil '",
                           "UPDATE DcSubConIncoming SET Balance = 100", "UPDATE StoreAddSub SET BalQty = Qty"};
    for (int rule = 0; rule < texts.size(); ++rule) {
        const QStringList before = stored(f);
        const DocOutcome m = grns.save(grn("2"), false, 1);
        QVERIFY(m.refusedToUser());
        QCOMPARE(m.text, "Modification" + texts[rule]);
        const DocOutcome d = grns.remove(1);
        QVERIFY(d.refusedToUser());
        QCOMPARE(d.text, "Deletion" + texts[rule]);
        QCOMPARE(stored(f), before);
        f.exec(lift[rule]);
    }
    QVERIFY(grns.remove(1).ok());
    QCOMPARE(balances(f), QStringList({"1|10", "2|8", "3|50", "4|30"}));
}

QTEST_GUILESS_MAIN(TstSubConGrn)
#include "tst_subcongrn.moc"
