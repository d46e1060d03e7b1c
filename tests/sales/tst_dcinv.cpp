// The delivery challan below its screen: the order draw and the stock issue posted,
// undone exactly and posted again in one transaction; the refusals (number books,
// rejections and receipts, shortfalls, order balance, shared invoices); the "Nil"
// mark; the particulars list; the invoice a Modify keeps or makes zero.
#include "dcsupport.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"
#include "sales/dcinv.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"
#include "tablesnapshot.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace velto;
using namespace velto::sales;

namespace {

// Quantities are written as text and parsed, so a value such as 4.001 reaches the Decimal without
// passing through a double.
Decimal D(const char* s) { return parseNumber(QString::fromLatin1(s)); }

// With particulars left null, two lines of the same code carry the same wording. A test that wants
// different wording has to pass it, with an empty string holding the remark's place.
DcLine L(double sl, const char* code, const char* qty, const char* remark = "", const char* particulars = nullptr)
{
    // The conditional binds looser than the plus, so " part" is added to the fallback text and not
    // to particulars that were given.
    return {sl, QString::fromLatin1(code), particulars ? QString::fromLatin1(particulars) : QString::fromLatin1(code) + " part",
            D(qty), QString::fromLatin1(remark)};
}

// A challan write that fails after everything else has been posted.
class FailingAtEnd : public DcWrite {
public:
    using DcWrite::DcWrite;
    // The base class posts first, so the order draw, the stock issue and the lines are already
    // written when the failure is reported. A result that was not ok passes through unchanged.
    DocOutcome post(const QSqlDatabase& db, int key, bool adding) override
    {
        // The base version must be named here; a plain call to post would recurse.
        const DocOutcome o = DcWrite::post(db, key, adding);
        return o.ok() ? DocOutcome::failed(QStringLiteral("disk full")) : o;
    }
};

} // namespace

// Qt Test calls init and cleanup around each test and around each data row, so rows cannot see
// each other's challans and keys can be checked from an empty start. The helpers below work on the
// one connection held in db, and most tests compare stored figures before and after a save made
// through them.
class TstDcInv : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> f;
    // A handle onto the fixture's connection, which must be let go before the fixture itself;
    // cleanup keeps that order.
    QSqlDatabase db;

    // Customer, store and both dates are fixed, so tests differ only in number, order, lines and
    // stock link. An empty poNo gives a challan that draws on no order. Fields not set here, such
    // as bookType, shownOrder and invoiceCautioned, keep their defaults until a test changes them
    // on the returned copy.
    DcData challan(const QString& no, const QString& poNo, const QList<DcLine>& lines, bool stockLinked = false)
    {
        DcData d;
        d.custId = 1;
        d.custName = QStringLiteral("Acme Forge");
        d.dcNo = no;
        d.date = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
        d.poNo = poNo;
        d.poDate = QDate(2026, 6, 10);
        d.storeId = 1;
        d.stockLinked = stockLinked;
        d.lines = lines;
        return d;
    }
    // Each call builds a new writer, so nothing is carried over between saves except what the
    // database holds. A modification passes adding as false together with the key returned by the
    // first save.
    DocOutcome save(const DcData& d, bool adding = true, int key = 0)
    {
        DcWrite w(d);
        return saveDocument(db, w, adding, key);
    }
    // The writer gets no lines and no order, so what a deletion gives back has to come from the
    // rows stored under the key. The number matters to tests whose expected refusal quotes it.
    DocOutcome remove(int key, const QString& no = QStringLiteral("1"))
    {
        DcWrite w(challan(no, QString(), {}));
        return deleteDocument(db, w, key);
    }
    // Balances still to send, in line order with three decimals. The order made in init reads
    // "10.000 5.000 7.000" while nothing is drawn.
    QString open(int poId = 1)
    {
        QStringList out;
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT QtyToSend FROM MfgPOsub WHERE POId = %1 ORDER BY SlNo").arg(poId));
        while (q.next())
            out << Decimal::fromVariant(q.value(0)).toString(3);
        return out.join(' ');
    }
    // -999 stands for a figure that could not be had, so a failed read breaks the comparison
    // instead of passing for an empty store.
    Decimal stockOf(qint64 item, qint64 store = 1) { return stock::StockLedger(db).StoreStockOfItem(item, store).value_or(D("-999")); }
    // QVERIFY2 returns from this helper only: the failure is recorded, but the calling test runs
    // on to its next statement.
    void checkLedger()
    {
        const stock::StockCheckReport r = stock::checkStockLedger(db);
        QVERIFY2(r.ok(), qPrintable(r.problems.join('\n')));
    }
    // Covers the challan, its particulars, the customer order with its draws, and the stock
    // tables. Equal text before and after a refused save shows that none of them was left half
    // posted.
    QString snapshot()
    {
        return test::tablesSnapshot(db, {"DcInv", "DcInvSub", "ProductS", "MfgPO", "MfgPOsub", "MfgPOTrack", "StoreAddSub",
                                         "StoreIss", "StoreIssSub"});
    }

private slots:
    // PO-1 can give 15 of P-100 over two lines and 7 of S-200 on one. The limits expected in the
    // tests below are worked out from these figures.
    void init()
    {
        f = std::make_unique<test::Fixture>();
        db = f->open();
        test::seedChallanWorld(*f);
        // P-100 on lines 1 (10) and 2 (5), S-200 on line 3 (7).
        test::addCustomerOrder(*f, 1, 1, QStringLiteral("PO-1"), {{1, 10}, {1, 5}, {2, 7}}, false, 1);
    }
    void cleanup()
    {
        // Qt expects no copy of a connection to be alive when it is removed, so this handle is
        // emptied before the fixture goes.
        db = QSqlDatabase();
        f.reset();
    }

    void drawAcrossLinesModifyAndDeleteUndoExactly()
    {
        const DocOutcome o = save(challan("1", "PO-1", {L(1, "P-100", "12"), L(2, "S-200", "7")}));
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(open(), QStringLiteral("0.000 3.000 0.000"));
        // Two draws for P-100, which spans two order lines, and one for S-200.
        QCOMPARE(f->scalar("SELECT COUNT(*) FROM MfgPOTrack WHERE DCInvId = ?", {o.key}).toInt(), 3);
        // The order is not tallied while 3 pieces are still to send.
        QCOMPARE(f->scalar("SELECT POTally FROM MfgPO WHERE POId = 1").toInt(), 0);
        // In SQL a NULL in a concatenation makes the whole result NULL, so this also proves that
        // none of the three columns is NULL. The rejection remark is stored as one space.
        QCOMPARE(f->scalar("SELECT RejRem || '|' || PONo || '|' || NoOfItems FROM DcInv").toString(), QStringLiteral(" |PO-1|2"));

        // Modify: the old draw is given back first, so the whole order may be drawn.
        QVERIFY(save(challan("1", "PO-1", {L(1, "P-100", "15"), L(2, "S-200", "7")}), false, o.key).ok());
        // 10 and 5 are free again once the old draw of 12 is returned, so 15 fits exactly. Without
        // that return only 3 would be left.
        QCOMPARE(open(), QStringLiteral("0.000 0.000 0.000"));
        QCOMPARE(f->scalar("SELECT POTally FROM MfgPO WHERE POId = 1").toInt(), 1);

        QVERIFY(remove(o.key).ok());
        // Deletion puts each piece back on the line it came from, 10 and 5, not just the total of
        // 15.
        QCOMPARE(open(), QStringLiteral("10.000 5.000 7.000"));
        QCOMPARE(f->scalar("SELECT POTally FROM MfgPO WHERE POId = 1").toInt(), 0);
        // Counts cannot be negative, so a sum of 0 means that all three tables are empty.
        QCOMPARE(f->count("MfgPOTrack") + f->count("DcInvSub") + f->count("DcInv"), 0);
    }

    void orderOfAnotherCustomerOrOpenOrderIsNotDrawn()
    {
        // Customer 2 has an order with the same number: never the one a challan of customer 1 draws.
        test::addCustomerOrder(*f, 2, 2, QStringLiteral("PO-2"), {{1, 4}});
        // The order flagged open has a quantity of 0 on its line. Treated as an ordinary order it
        // would leave nothing to give and the challan of 3 would be refused.
        test::addCustomerOrder(*f, 3, 1, QStringLiteral("OPEN"), {{1, 0}}, true);
        QVERIFY(save(challan("1", "PO-2", {L(1, "P-100", "3")})).ok());
        QVERIFY(save(challan("2", "OPEN", {L(1, "P-100", "3")})).ok());
        QCOMPARE(open(2), QStringLiteral("4.000"));
        // Both challans are saved, yet neither leaves a draw behind.
        QCOMPARE(f->count("MfgPOTrack"), 0);
    }

    void orderBalanceIsTheLimit()
    {
        // Another workstation drew the order meanwhile: the save sees the balance left.
        f->exec("UPDATE MfgPOsub SET QtyToSend = 2 WHERE POId = 1 AND SlNo = 2");
        const QString before = snapshot();
        // The limit for P-100 is the sum of its order lines, 10 + 2 = 12, so 12.5 is too much. The
        // first row would fit by itself, but the challan is refused as a whole.
        const DocOutcome o = save(challan("1", "PO-1", {L(1, "S-200", "1"), L(2, "P-100", "12.5")}));
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, QStringLiteral("In Row: 2 , Qty should not be greater than 12"));
        // The message counts rows from 1, while the line index in the outcome counts from 0.
        QCOMPARE(o.line, 1);
        QCOMPARE(snapshot(), before);
        // Modify: the challan's own draw counts towards its limit.
        const DocOutcome saved = save(challan("1", "PO-1", {L(1, "P-100", "12")}));
        QVERIFY(saved.ok());
        // After the first save the order has no P-100 left. Saving the same 12 again works only
        // because the challan's own draw is added back before the check.
        QVERIFY(save(challan("1", "PO-1", {L(1, "P-100", "12")}), false, saved.key).ok());
        QCOMPARE(open(), QStringLiteral("0.000 0.000 7.000"));
        // A line added by a modification, and a challan saved while sales are linked
        // with stock: never drawn short either.
        const QString held = snapshot();
        const DocOutcome added = save(challan("1", "PO-1", {L(1, "P-100", "12"), L(2, "S-200", "8")}), false, saved.key);
        QCOMPARE(added.text, QStringLiteral("In Row: 2 , Qty should not be greater than 7"));
        // No stock has been received in this test, yet the message gives 12, which is the order's
        // limit. The stock link does not replace the check against the order.
        const DocOutcome linked = save(challan("1", "PO-1", {L(1, "P-100", "13")}, true), false, saved.key);
        QCOMPARE(linked.text, QStringLiteral("In Row: 1 , Qty should not be greater than 12"));
        QCOMPARE(snapshot(), held);
    }

    // The order the screen showed is the one the save draws, as it stands then: a
    // challan saved elsewhere meanwhile that delivered it in full leaves it nothing to
    // give, and an order of that number entered again for another year is not it.
    void shownOrderIsReadAgainBySave()
    {
        DcData d = challan("2", "PO-1", {L(1, "S-200", "1")});
        // Taken while S-200 still has 7 to send. The next save uses the order up, so the copy held
        // in d is out of date by the time d is saved.
        d.shownOrder = customerOrder(db, 1, QStringLiteral("PO-1"), true);
        QVERIFY(d.shownOrder);
        QVERIFY(save(challan("1", "PO-1", {L(1, "P-100", "15"), L(2, "S-200", "7")})).ok());
        QCOMPARE(f->scalar("SELECT POTally FROM MfgPO WHERE POId = 1").toInt(), 1);
        QString before = snapshot();
        DocOutcome o = save(d);
        QCOMPARE(o.text, QStringLiteral("In Row: 1 , Qty should not be greater than 0"));
        QCOMPARE(snapshot(), before);

        f->exec("DELETE FROM MfgPOTrack");
        f->exec("DELETE FROM MfgPOsub");
        f->exec("DELETE FROM MfgPO");
        // Same customer and same number under a new id, with 7 of S-200 free. Matching by number
        // alone would let the challan through and draw the wrong order.
        test::addCustomerOrder(*f, 2, 1, QStringLiteral("PO-1"), {{2, 7}});
        f->exec("UPDATE MfgPO SET PODateT = '2027-04-10 00:00:00' WHERE POId = 2");
        before = snapshot();
        o = save(d);
        QCOMPARE(o.text, QStringLiteral("Customer order PO-1 no longer exists: another workstation may have deleted or changed it. "
                                        "Choose the order again."));
        // The refusal also names the entry it concerns, here the order and not a row.
        QCOMPARE(o.field, QStringLiteral("order"));
        QCOMPARE(snapshot(), before);
    }

    void stockIssuePostedUndoneAndShortfallRefused()
    {
        test::receiveStock(db, 1, {test::lineOf(1, "P-100", "8"), test::lineOf(2, "S-200", "4")});
        // P-100 comes in as 8 and 5, so an issue of 10 cannot be met from one receipt alone.
        test::receiveStock(db, 1, {test::lineOf(1, "P-100", "5")}, QStringLiteral("91"));
        const DocOutcome o = save(challan("1", "PO-1", {L(1, "P-100", "10"), L(2, "S-200", "3")}, true));
        QVERIFY2(o.ok(), qPrintable(o.text));
        // 8 + 5 - 10 leaves 3 of P-100, and 4 - 3 leaves 1 of S-200.
        QCOMPARE(stockOf(1), D("3"));
        QCOMPARE(stockOf(2), D("1"));
        // The challan keeps the key of its stock issue, which is how the test reaches the issue's
        // own row.
        const qint64 issue = f->scalar("SELECT StoreIssId FROM DcInv WHERE DcInvId = ?", {o.key}).toLongLong();
        QVERIFY(issue > 0);
        QCOMPARE(f->scalar("SELECT TI FROM StoreIss WHERE Id = ?", {issue}).toInt(), 2);
        QCOMPARE(f->scalar("SELECT ToWhom FROM StoreIss WHERE Id = ?", {issue}).toString(), QStringLiteral("Acme Forge"));
        checkLedger();

        // More than the store holds (with the challan's own 3 given back: 4) is refused whole.
        const QString before = snapshot();
        // The order would allow 7 of S-200, so it is the store that sets the limit here: 1 on hand
        // plus the challan's own 3 makes 4, and 4.5 is refused.
        const DocOutcome s = save(challan("1", "PO-1", {L(1, "P-100", "10"), L(2, "S-200", "4.5")}, true), false, o.key);
        QVERIFY(s.refusedToUser());
        QCOMPARE(s.text, QStringLiteral("In Row: 2 , Qty should not be greater than 4"));
        QCOMPARE(snapshot(), before);

        QVERIFY(remove(o.key).ok());
        // Both receipts are whole again, 13 and 4, and the issue is removed rather than left
        // behind empty.
        QCOMPARE(stockOf(1), D("13"));
        QCOMPARE(stockOf(2), D("4"));
        QCOMPARE(f->count("StoreIss"), 0);
        checkLedger();
    }

    // Pairs the stock link at the first save with the link at the modification. With 20 received
    // and a challan of 4, 16 means that an issue stands and 20 that none does.
    void postingConditionAcrossStockLinkChanges_data()
    {
        QTest::addColumn<bool>("linkedAtSave");
        QTest::addColumn<bool>("linkedAtModify");
        QTest::addColumn<QString>("stockAfterModify");  // of P-100 in MAIN, 20 received, challan of 4
        QTest::addColumn<bool>("toldNotChosen");
        QTest::newRow("on, on") << true << true << "16" << false;
        QTest::newRow("on, off: undone, not posted again") << true << false << "20" << false;
        // The link at the first save decides: a challan saved without an issue does not gain one
        // when modified later, and the writer reports that stock was not chosen.
        QTest::newRow("off, on: never gets an issue") << false << true << "20" << true;
        QTest::newRow("off, off") << false << false << "20" << true;
    }
    void postingConditionAcrossStockLinkChanges()
    {
        QFETCH(bool, linkedAtSave);
        QFETCH(bool, linkedAtModify);
        QFETCH(QString, stockAfterModify);
        QFETCH(bool, toldNotChosen);
        test::receiveStock(db, 1, {test::lineOf(1, "P-100", "20")});
        const DocOutcome o = save(challan("1", QString(), {L(1, "P-100", "4")}, linkedAtSave));
        QVERIFY(o.ok());
        // The writer is a named variable here, not the save helper's temporary, because it is
        // asked about the stock choice after the save. With no order number, only stock is posted.
        DcWrite w(challan("1", QString(), {L(1, "P-100", "4")}, linkedAtModify));
        QVERIFY(saveDocument(db, w, false, o.key).ok());
        QCOMPARE(stockOf(1), D(qPrintable(stockAfterModify)));
        QCOMPARE(w.stockWasNotChosen(), toldNotChosen);
        checkLedger();
        // After an issue undone while unlinked, the next modify with the link on posts again.
        if (linkedAtSave && !linkedAtModify) {
            // Being unlinked once does not turn this challan into one saved without stock: the
            // third save posts the 4 again.
            QVERIFY(save(challan("1", QString(), {L(1, "P-100", "4")}, true), false, o.key).ok());
            QCOMPARE(stockOf(1), D("16"));
        }
    }

    // Forces a failure at the very end of a modification and of a new challan, then expects the
    // rollback to restore the tables exactly.
    void failureAfterTheStockIssueLeavesNothing()
    {
        test::receiveStock(db, 1, {test::lineOf(1, "P-100", "20")});
        const DocOutcome saved = save(challan("1", "PO-1", {L(1, "P-100", "4")}, true));
        QVERIFY(saved.ok());
        const QString before = snapshot();
        // The larger quantity changes both the draw and the issue, and the new wording would add a
        // row to the particulars list, so the snapshot has something to catch in each.
        FailingAtEnd modify(challan("1", "PO-1", {L(1, "P-100", "9", "", "new words")}, true));
        // The status must be Failed. A refusal would mean that the save stopped at a check, before
        // the postings whose rollback is being tested.
        QCOMPARE(saveDocument(db, modify, false, saved.key).status, DocOutcome::Status::Failed);
        FailingAtEnd add(challan("2", "PO-1", {L(1, "P-100", "2")}, true));
        QCOMPARE(saveDocument(db, add, true, 0).status, DocOutcome::Status::Failed);
        QCOMPARE(snapshot(), before);
        checkLedger();
    }

    // The setup statements need no WHERE because the test stores a single challan. An empty
    // message means that both the modification and the deletion are allowed.
    void changeRefusedForRejectionsAndReceipts_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");  // after the action word
        QTest::newRow("rejected") << "UPDATE DcInvSub SET RejQty = 1"
                                  << " not allowed with this DC No: 7, since Rejection and Rework Qty from Customer has been made!!!";
        QTest::newRow("reworked") << "UPDATE DcInvSub SET RewQty = 0.5"
                                  << " not allowed with this DC No: 7, since Rejection and Rework Qty from Customer has been made!!!";
        // A balance of 40 on a total of 100 means that 60 has been received. In the last row
        // balance and total are equal, so no money has come in and the invoice alone does not
        // block the change.
        QTest::newRow("money received") << "UPDATE DcInv SET InvNo = '5', TotVal = 100, Balance = 40"
                                        << " not allowed with this DC No: 7, since some Cash flow has been made in this regard!!!";
        QTest::newRow("invoiced, nothing received") << "UPDATE DcInv SET InvNo = '5', TotVal = 100, Balance = 100" << "";
    }
    void changeRefusedForRejectionsAndReceipts()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        const DocOutcome o = save(challan("7", "PO-1", {L(1, "P-100", "4")}));
        QVERIFY(o.ok());
        f->exec(setup);
        // The modification is tried before the deletion, since in the allowed case the deletion
        // removes the challan.
        const DocOutcome m = save(challan("7", "PO-1", {L(1, "P-100", "4")}), false, o.key);
        const DocOutcome d = remove(o.key, QStringLiteral("7"));
        if (message.isEmpty()) {
            QVERIFY(m.ok());
            QVERIFY(d.ok());
            return;
        }
        QCOMPARE(m.text, QStringLiteral("Modification") + message);
        QCOMPARE(d.text, QStringLiteral("Deletion") + message);
        // The draw of 4 still stands after both refusals: 10 - 4 = 6 on the first line.
        QCOMPARE(open(), QStringLiteral("6.000 5.000 7.000"));
    }

    // An invoice over challans 1 and 2 (another invoice on challan 3): challan 1
    // modified with the lines given. Billed as before, every stored column stays;
    // anything billed changed, the whole invoice is made zero, rates included, and
    // keeps its number and date.
    void modifyKeepsOrZeroesTheInvoice_data()
    {
        // The quantities in these rows stay within the order after challans 2 and 3 have taken 1
        // each, so no row is refused for its balance.
        QTest::addColumn<QList<DcLine>>("lines");
        QTest::addColumn<bool>("kept");
        const DcLine pin = L(1, "P-100", "4"), shaft = L(2, "S-200", "2");
        QTest::newRow("unchanged") << QList<DcLine>{pin, shaft} << true;
        QTest::newRow("particulars and remark") << QList<DcLine>{L(1, "P-100", "4", "urgent", "Pins, new words"), shaft} << true;
        // A difference of 0.001 already counts as billed anew.
        QTest::newRow("a quantity") << QList<DcLine>{L(1, "P-100", "4.001"), shaft} << false;
        QTest::newRow("an item") << QList<DcLine>{pin, L(2, "P-100", "2")} << false;
        QTest::newRow("a line added") << QList<DcLine>{pin, shaft, L(3, "P-100", "1")} << false;
        QTest::newRow("a line removed") << QList<DcLine>{pin} << false;
        // Item and quantity are as before; the nv remark alone takes the line out of what is
        // billed.
        QTest::newRow("a line without value") << QList<DcLine>{pin, L(2, "S-200", "2", "nv")} << false;
    }
    void modifyKeepsOrZeroesTheInvoice()
    {
        QFETCH(QList<DcLine>, lines);
        QFETCH(bool, kept);
        const DcLine pin = L(1, "P-100", "4"), shaft = L(2, "S-200", "2");
        const int a = save(challan("1", "PO-1", {pin, shaft})).key;
        const int b = save(challan("2", "PO-1", {L(1, "P-100", "1")})).key;
        const int c = save(challan("3", "PO-1", {L(1, "P-100", "1")})).key;
        QVERIFY(a > 0 && b > 0 && c > 0);
        // Balance equals the total, so the check for money received does not stop the
        // modification. The amounts are not zero, which makes their clearing visible.
        f->exec("UPDATE DcInv SET InvNo = '12', InvDate = '21/06/2026 10:00 AM', InvDateT = '2026-06-21 10:00:00', "
                "PackForwdAmt = 3, AnyOtherChrg = 2, CST = 2, IsFormC = 1, Surcharge = 1, TotVal = 89.5, Balance = 89.5, "
                "PayTerm = '30 days' WHERE DcInvId IN (?, ?)",
                {a, b});
        f->exec("UPDATE DcInv SET InvNo = '13', InvDateT = '2026-06-22 10:00:00', VAT = 5, TotVal = 21, Balance = 21 WHERE DcInvId = ?",
                {c});
        f->exec("UPDATE DcInvSub SET Rate = 12.5, Discount = 2");
        // Gives three header rows, then four line rows, both in key order. The expected lists
        // below pick challan 3 out as entry 2 and as the last entry.
        auto invoices = [&] {
            return f->rows("SELECT DcInvId, InvNo, InvDate, InvDateT, PackForwdAmt, AnyOtherChrg, CST, IsFormC, Surcharge, VAT, "
                           "TotVal, Balance, PayTerm FROM DcInv ORDER BY DcInvId")
                   + f->rows("SELECT DcInvId, SlNo, Rate, Discount FROM DcInvSub ORDER BY DcInvId, SlNo");
        };
        // Whole rows of the challan, order and particulars tables, to catch a change in a column
        // that the narrower list leaves out.
        auto everything = [&] {
            return f->rows("SELECT * FROM DcInv ORDER BY DcInvId") + f->rows("SELECT * FROM DcInvSub ORDER BY DcInvId, SlNo")
                   + f->rows("SELECT * FROM MfgPOTrack ORDER BY DCInvId, POId, SlNo") + f->rows("SELECT * FROM MfgPOsub ORDER BY POId, SlNo")
                   + f->rows("SELECT * FROM MfgPO") + f->rows("SELECT * FROM ProductS");
        };
        const QStringList before = invoices();
        const QStringList stored = everything();

        QVERIFY(save(challan("1", "PO-1", lines), false, a).ok());
        if (kept) {
            // Reworded particulars are stored, so the full comparison that follows applies only
            // when the wording is the same.
            QCOMPARE(invoices(), before);
            if (lines.first().particulars == pin.particulars)
                QCOMPARE(everything(), stored);
            return;
        }
        // Eight amounts from packing to balance become 0, while the payment terms stay.
        const QString zero = "|0|0|0|0|0|0|0|0|30 days";
        // Challan 2 was not touched by the user, but it shares invoice 12 and is cleared with it.
        // Challan 3 has its own invoice and must match its old row.
        QStringList zeroed{QString::number(a) + "|12|21/06/2026 10:00 AM|2026-06-21 10:00:00" + zero,
                           QString::number(b) + "|12|21/06/2026 10:00 AM|2026-06-21 10:00:00" + zero, before.at(2)};
        for (int l = 1; l <= lines.size(); ++l)
            zeroed << QString::number(a) + "|" + QString::number(l) + "|NULL|NULL";
        // The rate and discount on challan 2's line are cleared as well, while challan 3's line
        // keeps them.
        zeroed << QString::number(b) + "|1|NULL|NULL" << before.last();
        QCOMPARE(invoices(), zeroed);
    }

    // Invoice 1 /26-27 (700.00) made on challan 2 after its clerk pressed Modify: not
    // cautioned, a change to what it bills is refused with every table as it was; a
    // change that bills as before keeps the invoice whole either way, and a cautioned
    // change makes it zero.
    void uncautionedModifyLeavesTheInvoice_data()
    {
        QTest::addColumn<bool>("cautioned");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QStringList>("stored");  // the invoice's total and balance, the line's quantity, rate and discount
        // 4 pieces at 175 make the 700 of the invoice.
        const QStringList billed{"1 /26-27|700|700", "4|175|0"};
        QTest::newRow("cautioned, billed as before") << true << "4" << billed;
        QTest::newRow("cautioned, billed anew") << true << "5" << QStringList{"1 /26-27|0|0", "5|NULL|NULL"};
        QTest::newRow("not cautioned, billed as before") << false << "4" << billed;
        // An empty list marks the case that must be refused.
        QTest::newRow("not cautioned, billed anew") << false << "5" << QStringList{};
    }
    void uncautionedModifyLeavesTheInvoice()
    {
        QFETCH(bool, cautioned);
        QFETCH(QString, qty);
        QFETCH(QStringList, stored);
        const int a = save(challan("2", "PO-1", {L(1, "P-100", "4")})).key;
        QVERIFY(a > 0);
        f->exec("UPDATE DcInv SET InvNo = '1 /26-27', InvDate = '21/06/2026 10:00 AM', InvDateT = '2026-06-21 10:00:00', "
                "TotVal = 700, Balance = 700");
        f->exec("UPDATE DcInvSub SET Rate = 175, Discount = 0");
        // Taken over every table, not only those in snapshot(), because the refusal must leave no
        // trace anywhere.
        const QString before = test::everyTableSnapshot(db);

        DcData d = challan("2", "PO-1", {L(1, "P-100", qPrintable(qty))});
        // A change that is not billed. Finding it stored later shows that the save really wrote
        // the challan while the invoice stayed whole.
        d.transport = QStringLiteral("Lorry");
        d.invoiceCautioned = cautioned;
        const DocOutcome o = save(d, false, a);
        if (stored.isEmpty()) {
            QVERIFY(o.refusedToUser());
            QCOMPARE(o.text, invoicedMeanwhileText());
            QCOMPARE(test::everyTableSnapshot(db), before);
            return;
        }
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(f->rows("SELECT InvNo, TotVal, Balance FROM DcInv") + f->rows("SELECT Qty, Rate, Discount FROM DcInvSub"), stored);
        QCOMPARE(f->scalar("SELECT Transport FROM DcInv").toString(), QStringLiteral("Lorry"));
        // The order follows the quantity saved, 10 - 4 = 6 or 10 - 5 = 5, whatever happened to the
        // invoice.
        QCOMPARE(open(), qty == "4" ? QStringLiteral("6.000 5.000 7.000") : QStringLiteral("5.000 5.000 7.000"));
    }

    // Each row puts number 5 in one table and tries to use it again. A number is taken only within
    // one financial year, April to March, and only in tables that share the book: 31 March 2027
    // falls in the same year as 1 July 2026, and 1 April 2027 does not.
    void numberBooks_data()
    {
        QTest::addColumn<int>("book");
        QTest::addColumn<QString>("other");  // the table that already has number 5 on 1 July 2026
        QTest::addColumn<QString>("date");   // of the new challan
        QTest::addColumn<QString>("refusal");
        const QString mfg = " A Record with same DC NO. already exists ...";
        const QString lab = " A Record with Same DC NO. already made for SALES - Labour Work .";
        const QString sub = " A Record with Same DC NO. already made for SUB CONTRACT .";
        QTest::newRow("1: own book") << 1 << "DcInv" << "2027-03-31" << mfg;
        QTest::newRow("1: next financial year") << 1 << "DcInv" << "2027-04-01" << "";
        QTest::newRow("1: labour is another book") << 1 << "DcOutgoingInv" << "2026-07-02" << "";
        QTest::newRow("2: labour shares it") << 2 << "DcOutgoingInv" << "2026-07-02" << lab;
        QTest::newRow("2: sub-contract does not") << 2 << "DcSubConOutgoing" << "2026-07-02" << "";
        QTest::newRow("3: sub-contract shares it") << 3 << "DcSubConOutgoing" << "2026-07-02" << sub;
        QTest::newRow("3: earlier financial year") << 3 << "DcSubConOutgoing" << "2026-03-31" << "";
        // Not read at start-up: what is free in book 1 may be taken in the firm's one book.
        QTest::newRow("unread: refused") << BookUnread << "DcOutgoingInv" << "2026-07-02"
                                         << bookUnreadText("The DC number cannot be checked");
    }
    void numberBooks()
    {
        QFETCH(int, book);
        QFETCH(QString, other);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        const QString key = other == "DcInv" ? "DcInvId" : "DcId";
        // Written straight into the table, so the clash does not depend on the other documents'
        // own save code. The key column differs between the tables.
        f->exec(QStringLiteral("INSERT INTO %1 (%2, DcNo, DcDateT) VALUES (50, '5', '2026-07-01 10:00:00')").arg(other, key));
        // The spaces around the 5 must not let the number slip past the stored '5'.
        DcData d = challan(" 5 ", QString(), {L(1, "P-100", "1")});
        d.bookType = book;
        d.date = QDateTime(QDate::fromString(date, Qt::ISODate), QTime(9, 0));
        const DocOutcome o = save(d);
        if (refusal.isEmpty()) {
            QVERIFY2(o.ok(), qPrintable(o.text));
        } else {
            QCOMPARE(o.text, refusal);
            // The refusal points at the number entry, both for a clash and for a book that was not
            // read.
            QCOMPARE(o.field, QStringLiteral("number"));
        }
    }

    void bookOutsideTheSettingsIsRefused()
    {
        DcData d = challan("1", QString(), {L(1, "P-100", "1")});
        // The rows above use books 1 to 3. A value beyond them is refused with the setting's name
        // in the text, not treated as one of the known books.
        d.bookType = 4;
        const DocOutcome o = save(d);
        QVERIFY(o.refusedToUser());
        QVERIFY(o.text.contains("BookType"));
        QCOMPARE(f->count("DcInv"), 0);
    }

    void nilMarkSetClearedAndNeverOverAnInvoice()
    {
        // Two spellings of the remark, one with spaces around it, are both stored as NV. With no
        // valued line left, the challan is marked "Nil" instead of waiting for an invoice.
        const DocOutcome o = save(challan("1", QString(), {L(1, "P-100", "1", "nv"), L(2, "S-200", "1", " Nv ")}));
        QCOMPARE(f->scalar("SELECT InvNo FROM DcInv").toString(), QStringLiteral("Nil"));
        QCOMPARE(f->scalar("SELECT group_concat(DcRowRem, '|') FROM DcInvSub").toString(), QStringLiteral("NV|NV"));
        // A valued line makes the challan one to invoice again.
        QVERIFY(save(challan("1", QString(), {L(1, "P-100", "1", "NV"), L(2, "S-200", "1", "sample")}), false, o.key).ok());
        // The mark is cleared to NULL, not to an empty text.
        QVERIFY(f->scalar("SELECT InvNo FROM DcInv").isNull());
        // An invoice number stays, whatever the lines say.
        f->exec("UPDATE DcInv SET InvNo = '33'");
        QVERIFY(save(challan("1", QString(), {L(1, "P-100", "1", "nv")}), false, o.key).ok());
        QCOMPARE(f->scalar("SELECT InvNo FROM DcInv").toString(), QStringLiteral("33"));
    }

    // Whether the challan carries an invoice, read as stored for the Modify's caution:
    // none, the "Nil" mark and a number; a read that fails is nothing, never "none".
    void invoiceNumberReadAsStored()
    {
        const DocOutcome o = save(challan("7", "PO-1", {L(1, "P-100", "4")}));
        QVERIFY(o.ok());
        QCOMPARE(dcHasInvoiceNo(db, o.key), std::optional<bool>(false));
        f->exec("UPDATE DcInv SET InvNo = 'Nil'");
        // The "Nil" mark counts as an invoice number here, although no invoice was made.
        QCOMPARE(dcHasInvoiceNo(db, o.key), std::optional<bool>(true));
        f->exec("UPDATE DcInv SET InvNo = '5'");
        QCOMPARE(dcHasInvoiceNo(db, o.key), std::optional<bool>(true));
        // Renaming the table makes the query itself fail, which is the way to tell an empty result
        // from false.
        f->exec("ALTER TABLE DcInv RENAME TO DcInvGone");
        QCOMPARE(dcHasInvoiceNo(db, o.key), std::nullopt);
    }
    void challanSharingItsInvoiceCannotBeDeleted()
    {
        const int a = save(challan("1", QString(), {L(1, "P-100", "1")})).key;
        const int b = save(challan("2", QString(), {L(1, "P-100", "1")})).key;
        const int c = save(challan("3", QString(), {L(1, "P-100", "1")})).key;
        // Nothing has been received on either invoice, so the refusal that follows comes from the
        // sharing and not from a receipt.
        f->exec("UPDATE DcInv SET InvNo = '9', InvDateT = '2026-06-21 10:00:00', TotVal = 20, Balance = 20 WHERE DcInvId IN (?, ?)",
                {a, b});
        f->exec("UPDATE DcInv SET InvNo = '10', InvDateT = '2026-06-22 10:00:00', TotVal = 5, Balance = 5 WHERE DcInvId = ?", {c});
        const DocOutcome refused = remove(a);
        QVERIFY(refused.refusedToUser());
        QVERIFY(refused.text.contains("Invoice No: 9"));
        // Challan 3 is alone on invoice 10, so it may go together with its invoice. Challans 1 and
        // 2 remain.
        QVERIFY(remove(c).ok());
        QCOMPARE(f->count("DcInv"), 2);
    }

    // Wording is compared without the spaces around it, so two lines of different items end up
    // pointing at one particulars row.
    void particularsKeptOnceAndProposed()
    {
        QVERIFY(save(challan("1", QString(), {L(1, "P-100", "1", "", "Pin, as drawn"), L(2, "S-200", "1", "", "  Pin, as drawn ")})).ok());
        QCOMPARE(f->count("ProductS"), 1);
        QCOMPARE(f->scalar("SELECT COUNT(DISTINCT ProductId) FROM DcInvSub").toInt(), 1);
        // With false the item's saved wording is proposed; with true the code and name are, even
        // though a wording exists. An item without a wording of its own gets code and name in both
        // cases.
        QCOMPARE(particularsFor(db, 1, false), QStringLiteral("Pin, as drawn"));
        QCOMPARE(particularsFor(db, 1, true), QStringLiteral("P-100  Pin 10mm"));
        QCOMPARE(particularsFor(db, 2, false), QStringLiteral("S-200  Shaft"));  // its text was first saved on P-100
        // Only the no-value mark is normalised. Other remarks come back as typed, outer spaces
        // included, and a single space stays a single space.
        QCOMPARE(dcRowRemark(" "), QStringLiteral(" "));
        QCOMPARE(dcRowRemark(" Handle with care "), QStringLiteral(" Handle with care "));
    }
};

// Runs the tests on a core application without a GUI. The moc include below is needed because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstDcInv)
#include "tst_dcinv.moc"
