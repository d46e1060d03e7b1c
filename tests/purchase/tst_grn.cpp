// Goods received notes: the order draw line by line, excess refused, the provisional
// lot and its rate, exact Modify and Delete, the refusals of a change in order, and
// the order found by vendor, number and date; an order cancelled or fully received
// after the screen picked it.
#include "grndata.h"
#include "stock/stockledger.h"
#include "stocksupport.h"

#include <QSqlQuery>
#include <QTest>

using namespace velto;
using namespace velto::test;

class TstGrn : public QObject {
    Q_OBJECT
private slots:
    void draw_data();
    void draw();
    void excessRefusedNothingWritten();
    void modifyCountsOwnDraw();
    void openOrderAndNoOrder();
    void lotRate_data();
    void lotRate();
    void modifyAndDeleteExact();
    void refusalOrder_data();
    void refusalOrder();
    void orderFoundByDate();
    void orderCancelledOrReceivedAfterThePick();
};

void TstGrn::draw_data()
{
    QTest::addColumn<bool>("reTrack");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("rej");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("track");
    QTest::newRow("part of line 1") << false << "3" << "0" << "2,4,10" << "1:3";
    // A line used up whole; the next open line of the item logs a step of 0.
    QTest::newRow("line 1 whole") << false << "5" << "0" << "0,4,10" << "1:5,2:0";
    QTest::newRow("across lines") << false << "7.25" << "0" << "0,1.75,10" << "1:5,2:2.25";
    QTest::newRow("all open") << false << "9" << "0" << "0,0,10" << "1:5,2:4";
    QTest::newRow("re-tracked: less rejected") << true << "7" << "2" << "0,4,10" << "1:5,2:0";
    QTest::newRow("not re-tracked: rejected drawn") << false << "7" << "2" << "0,2,10" << "1:5,2:2";
}

void TstGrn::draw()
{
    QFETCH(bool, reTrack);
    QFETCH(QString, qty);
    QFETCH(QString, rej);
    Fixture f;
    addGrnWorld(f, reTrack);
    const DocOutcome o = saveGrn(f, grnOnOrder({grnLine(1, "RM-1", qPrintable(qty), qPrintable(rej))}));
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(o.key, 1);
    QTEST(openLines(f), "open");
    QTEST(trackOf(f, 1), "track");
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO WHERE POId = 1").toInt(), 0);
    // The provisional lot: the received quantity at the order's net rate, kind 2.
    const qint64 lot = f.scalar("SELECT tmpStoreAddId FROM Purchase WHERE PurchId = 1").toLongLong();
    QVERIFY(lot > 0);
    QCOMPARE(f.scalar("SELECT TS || '/' || StoreId || '/' || PrepBy FROM StoreAdd WHERE Id = ?", {lot}).toString(), QString("2/1/Steel Mart"));
    QCOMPARE(Decimal::fromVariant(f.scalar("SELECT Qty FROM StoreAddSub WHERE Id = ?", {lot})), parseNumber(qty));
    QCOMPARE(f.scalar("SELECT Rate FROM StoreAddSub WHERE Id = ?", {lot}).toDouble(), 72.0);
    QVERIFY(ledgerSound(f));
}

void TstGrn::excessRefusedNothingWritten()
{
    Fixture f;
    addGrnWorld(f);
    // The second row asks 9.5 of the 9 still open: the whole GRN is refused.
    const DocOutcome o = saveGrn(f, grnOnOrder({grnLine(1, "T-2", "10"), grnLine(2, "RM-1", "9.5")}));
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, QString("In Row: 2 , Qty should not be greater than 9"));
    QCOMPARE(o.line, 1);
    QCOMPARE(openLines(f), QString("5,4,10"));
    QCOMPARE(f.count("Purchase") + f.count("PurchaseSub") + f.count("PurchPOTrack") + f.count("StoreAdd") + f.count("StoreAddSub"), 0);
    // The full balance of both items tallies the order.
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "T-2", "10"), grnLine(2, "RM-1", "9")})).ok());
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO WHERE POId = 1").toInt(), 1);
}

void TstGrn::modifyCountsOwnDraw()
{
    Fixture f;
    addGrnWorld(f);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "6")})).ok());
    GrnData other = grnOnOrder({grnLine(1, "RM-1", "2")});
    other.dcNo = "DC-78";
    QVERIFY(saveGrn(f, other).ok());  // another GRN: 1 left open
    // The same vendor, DC number and DC date again is refused; another date is not.
    other.lines = {grnLine(1, "T-2", "1")};
    QCOMPARE(saveGrn(f, other).text, GrnDcTakenText);
    QCOMPARE(saveGrn(f, other, false, 1).text, GrnDcConflictText);
    // GRN 1 may go up to its own 6 plus the 1 still open, not beyond.
    DocOutcome o = saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "7.001")}), false, 1);
    QCOMPARE(o.text, QString("In Row: 1 , Qty should not be greater than 7"));
    QCOMPARE(openLines(f), QString("0,1,10"));
    QCOMPARE(trackOf(f, 1), QString("1:5,2:1"));
    o = saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "7")}), false, 1);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(openLines(f), QString("0,0,10"));
    QCOMPARE(trackOf(f, 1), QString("1:5,2:2"));
}

void TstGrn::openOrderAndNoOrder()
{
    Fixture f;
    addGrnWorld(f, false, true);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "50")})).ok());
    QCOMPARE(openLines(f), QString("5,4,10"));
    QCOMPARE(f.count("PurchPOTrack"), 0);
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO").toInt(), 0);
    // An open order still gives its net rate to the lot.
    QCOMPARE(f.scalar("SELECT Rate FROM StoreAddSub").toDouble(), 72.0);

    // A vendor without orders: no order named, nothing drawn, the lot still booked.
    GrnData d = grnOnOrder({grnLine(1, "X-3", "4")});
    d.vendorCode = 2;
    d.vendorName = "Tool House";
    d.poNo.clear();
    const DocOutcome o = saveGrn(f, d);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.scalar("SELECT PONo FROM Purchase WHERE PurchId = 2").toString(), QString(" "));
    QCOMPARE(f.scalar("SELECT PODate FROM Purchase WHERE PurchId = 2").toString(), QString("10/06/2026"));
    QCOMPARE(f.count("StoreAddSub", "ItemId = 3 AND Qty = 4"), 1);
    QCOMPARE(f.count("PurchPOTrack"), 0);

    // A vendor with orders must name one, and every item must be on it.
    d.vendorCode = 1;
    d.dcNo = "DC-78";
    QCOMPARE(saveGrn(f, d).text, GrnItemNotOnOrderText);
    d.poNo = "1 /26-27";
    QCOMPARE(saveGrn(f, d).text, GrnItemNotOnOrderText);
}

void TstGrn::lotRate_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<double>("rate");
    QTest::newRow("nothing") << "UPDATE Item SET Rate = 0 WHERE ItemId = 3" << 0.0;
    QTest::newRow("item master") << "" << 5.0;
    QTest::newRow("vendor's rate") << "INSERT INTO Itemsub (ItemId, NameId, ClassId, Rate) VALUES (3, 2, 3, 6.5)" << 6.5;
    QTest::newRow("newest lot") << "INSERT INTO Itemsub (ItemId, NameId, ClassId, Rate) VALUES (3, 2, 3, 6.5);"
                                   "INSERT INTO StoreAdd (Id, StoreId) VALUES (50, 2), (40, 2);"
                                   "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (50, 1, 3, 1, 1, 7.25), (40, 1, 3, 1, 1, 9)"
                                << 7.25;
    // An older GRN modified after a newer one of the vendor was invoiced: the newer one's net rate.
    QTest::newRow("vendor's newest GRN") << "INSERT INTO StoreAdd (Id, StoreId) VALUES (50, 2);"
                                            "INSERT INTO StoreAddSub (Id, SlNo, ItemId, Qty, BalQty, Rate) VALUES (50, 1, 3, 1, 1, 7.25);"
                                            "INSERT INTO Purchase (PurchId, VendorCode) VALUES (9, 2);"
                                            "INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Rate, Discount) VALUES (9, 1, 3, 8, 12.5)"
                                         << 7.0;
}

void TstGrn::lotRate()
{
    QFETCH(QString, setup);
    Fixture f;
    addGrnWorld(f);
    for (const QString& s : setup.split(';', Qt::SkipEmptyParts))
        f.exec(s);
    const std::optional<Money> r = GrnLotRate(f.open(), 0, 3, 2);
    QVERIFY(r);
    QTEST(r->toDouble(), "rate");
}

void TstGrn::modifyAndDeleteExact()
{
    Fixture f;
    addGrnWorld(f);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "9"), grnLine(2, "T-2", "10")})).ok());
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO").toInt(), 1);
    const qint64 first = f.scalar("SELECT tmpStoreAddId FROM Purchase").toLongLong();
    const int counters = f.count("AutoCITS");

    // Modify: the draw given back and taken again, the lots under a new receipt id.
    GrnData d = grnOnOrder({grnLine(1, "RM-1", "4"), grnLine(2, "T-2", "10")});
    d.remark = "second\r\nlook";
    QVERIFY(saveGrn(f, d, false, 1).ok());
    const qint64 second = f.scalar("SELECT tmpStoreAddId FROM Purchase").toLongLong();
    QVERIFY(second > first);
    QCOMPARE(f.count("StoreAdd", "Id = ?", {first}) + f.count("StoreAddSub", "Id = ?", {first}), 0);
    QCOMPARE(f.count("StoreAddSub", "Id = ?", {second}), 2);
    QCOMPARE(f.count("AutoCITS"), counters + 1);
    QCOMPARE(openLines(f), QString("1,4,0"));
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO").toInt(), 0);
    QCOMPARE(f.scalar("SELECT Remark FROM Purchase").toString(), QString("secondlook"));
    QCOMPARE(f.scalar("SELECT GRNDate FROM Purchase").toString(), QString("2026-06-20 10:30:00"));
    QVERIFY(ledgerSound(f));

    // Delete: the order as it was, nothing of the GRN left.
    GrnWrite w(GrnData{});
    QVERIFY(deleteDocument(f.open(), w, 1).ok());
    QCOMPARE(openLines(f), QString("5,4,10"));
    QCOMPARE(f.count("Purchase") + f.count("PurchaseSub") + f.count("PurchPOTrack") + f.count("StoreAdd") + f.count("StoreAddSub"), 0);
    QVERIFY(ledgerSound(f));
}

void TstGrn::refusalOrder_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    const QString credited = "UPDATE Purchase SET SCNPurchId = 3";
    const QString invoiced = "UPDATE Purchase SET InvNo = 'V-9'";
    const QString paid = "UPDATE Purchase SET TotVal = 100, Balance = 40";
    QTest::newRow("credited and invoiced") << credited + ";" + invoiced
                                           << "Deletion not allowed , since Store Credit Note  already raised for this GRN!!!";
    QTest::newRow("invoiced and paid") << invoiced + ";" + paid << "Deletion not allowed , since Invoice is made already with this DC!!!";
    QTest::newRow("nil is not invoiced") << "UPDATE Purchase SET InvNo = 'NIL';" + paid
                                         << "Deletion not allowed , since some cash flow has been made in this GRN No: 1";
    QTest::newRow("lots drawn") << "issue;" + paid << "Deletion is not Allowed, Since Some material has been issued  from this GRN No: 1";
    QTest::newRow("free") << "UPDATE Purchase SET InvNo = 'nil', TotVal = 100, Balance = 100" << "";
}

void TstGrn::refusalOrder()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    Fixture f;
    addGrnWorld(f);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "5")})).ok());
    for (const QString& s : setup.split(';', Qt::SkipEmptyParts)) {
        if (s != "issue") {
            f.exec(s);
            continue;
        }
        // A material issue from the receiving store takes from the provisional lot.
        QSqlDatabase db = f.open();
        Tx tx(db);
        const qint64 doc = addDocRow(db, stock::StockDoc::MaterialIssueNote);
        stock::StockLedger ledger(db);
        QVERIFY(ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, doc}, true, stock::IssueSource::store(1), {}, {{1, 1, {}, 2, {}}})
                    .ok());
        QVERIFY(tx.commit());
    }
    QCOMPARE(grnChangeRefusal(f.open(), 1, "Deletion"), message);
    // The same refusals hold under the write lock: nothing changes.
    GrnWrite w(GrnData{});
    const DocOutcome o = deleteDocument(f.open(), w, 1);
    QCOMPARE(o.ok(), message.isEmpty());
    if (!o.ok()) {
        QCOMPARE(o.text, message);
        QCOMPARE(openLines(f), QString("0,4,10"));
        QCOMPARE(f.count("PurchaseSub"), 1);
    }
}

void TstGrn::orderFoundByDate()
{
    Fixture f;
    addGrnWorld(f);
    // The same number again for the vendor, a year later.
    f.exec("INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, POTally, cancl, IsOpenPO, ReTrkRej) "
           "VALUES (2, '1 /26-27', '10/06/2027', '2027-06-10 00:00:00', 1, 0, 0, 0, 0)");
    f.exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, Qty, QtyToReci, Rate, Discount) VALUES (2, 1, 1, 20, 20, 90, 0)");
    GrnData d = grnOnOrder({grnLine(1, "RM-1", "12")});
    d.poDate = QDate(2027, 6, 10);
    QVERIFY(saveGrn(f, d).ok());
    QCOMPARE(openLines(f), QString("5,4,10"));
    QCOMPARE(f.scalar("SELECT QtyToReci FROM PurchPOsub WHERE POId = 2").toDouble(), 8.0);
    QCOMPARE(f.scalar("SELECT Rate FROM StoreAddSub").toDouble(), 90.0);
    QCOMPARE(grnOrderId(f.open(), 1, "1 /26-27", QDate(2026, 6, 10)), 1);
    QCOMPARE(grnOrderId(f.open(), 2, "1 /26-27", QDate(2026, 6, 10)), 0);
}

// A GRN saved on an order cancelled later stays as it is and can no longer be
// modified; a new GRN on the order the screen picked, fully received meanwhile by
// another GRN (it was the vendor's only live order), is refused for the quantity it
// can no longer draw instead of being stored drawing nothing.
void TstGrn::orderCancelledOrReceivedAfterThePick()
{
    Fixture f;
    addGrnWorld(f);
    QVERIFY(saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "3")})).ok());
    f.exec("UPDATE PurchPO SET cancl = 1 WHERE POId = 1");
    const QStringList before = f.rows("SELECT * FROM Purchase") + f.rows("SELECT * FROM PurchaseSub")
                               + f.rows("SELECT * FROM PurchPOTrack") + f.rows("SELECT * FROM StoreAddSub");
    const DocOutcome o = saveGrn(f, grnOnOrder({grnLine(1, "RM-1", "4")}), false, 1);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, QString("Purchase order 1 /26-27 has been cancelled on another workstation. Choose the order again."));
    QCOMPARE(f.rows("SELECT * FROM Purchase") + f.rows("SELECT * FROM PurchaseSub") + f.rows("SELECT * FROM PurchPOTrack")
                 + f.rows("SELECT * FROM StoreAddSub"),
             before);
    QCOMPARE(openLines(f), QString("2,4,10"));

    f.exec("UPDATE PurchPO SET cancl = 0 WHERE POId = 1");
    GrnData rest = grnOnOrder({grnLine(1, "RM-1", "6"), grnLine(2, "T-2", "10")});
    rest.dcNo = "DC-78";
    QVERIFY(saveGrn(f, rest).ok());
    QCOMPARE(f.scalar("SELECT POTally FROM PurchPO WHERE POId = 1").toInt(), 1);
    GrnData picked = grnOnOrder({grnLine(1, "RM-1", "2")});
    picked.dcNo = "DC-79";
    picked.poId = 1;
    const DocOutcome late = saveGrn(f, picked);
    QVERIFY(late.refusedToUser());
    QCOMPARE(late.text, QString("In Row: 1 , Qty should not be greater than 0"));
    QCOMPARE(f.count("Purchase"), 2);
}

QTEST_GUILESS_MAIN(TstGrn)
#include "tst_grn.moc"
