// The store credit note on a sub-contract goods received note (the shared engine of
// documents/sourcecreditnote.h): 100 received and 90/10 issuing 100 and booking 90,
// a modify under new ids, a quantity to stock typed over, a delete restoring the lot
// and offering the GRN again with the number never given again; the refusals (both
// 0, the same store, a GRN with a note or an invoice, a short lot, a GRN whose
// received quantity or lines changed meanwhile, drawn destination lots and an invoice
// on Modify and Delete); a GRN without a lot. The ledger's own checker runs after each.
#include "core/platform/textnumber.h"
#include "dcoutdata.h"
#include "documents/sourcecreditnote.h"
#include "stock/stockledger.h"

#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

namespace {

// GRN 1 of Precision Platers into store 2: 100 shafts (line 1) and 20 gears (line 2),
// with its provisional lots when withLot.
void addGrn(MastersFixture& f, bool withLot)
{
    test::addDcOutMasters(f);
    f.exec("UPDATE Stores SET CanIssue = 1 WHERE StoreId = 2");
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, tmpStoreId, tmpStoreAddId, SCNSubConId, CostCntrId) "
           "VALUES (1, 1, 'G-1', 2, 0, 0, 0)");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, RejQty, AccpQty) VALUES (1, 1, 1, 100, 0, 0), (1, 2, 2, 20, 0, 0)");
    if (!withLot)
        return;
    QSqlDatabase db = f.open();
    Tx tx(db);
    stock::StockLedger ledger(db);
    const auto r = ledger.PostStockReceipt({stock::StockDoc::SubContractGrn, 1}, true, {2, 0, "Precision Platers", " "},
                                           {{1, 1, QString(), parseNumber("100"), std::nullopt},
                                            {2, 2, QString(), parseNumber("20"), std::nullopt}});
    QVERIFY2(r.ok(), qPrintable(r.error));
    QVERIFY(tx.commit());
}

SourceCreditNoteData note(const char* acc1, const char* rej1, const char* toStock1 = nullptr)
{
    SourceCreditNoteData d;
    d.sourceId = 1;
    d.date = QDateTime(QDate(2026, 6, 14), QTime(11, 0));
    d.destStoreId = 1;
    d.prepBy = "Ravi";
    // As the screen shows the GRN: Precision Platers', 100 shafts and 20 gears.
    d.party = 1;
    d.lines = {{1, parseNumber(acc1), parseNumber(rej1), " ok ", parseNumber(toStock1 ? toStock1 : acc1), 1, parseNumber("100")},
               {2, parseNumber("20"), parseNumber("0"), "", parseNumber("20"), 2, parseNumber("20")}};
    return d;
}

Decimal stockIn(MastersFixture& f, int store, int item)
{
    return Decimal::fromVariant(f.scalar("SELECT COALESCE(SUM(s.BalQty), 0) FROM StoreAddSub s JOIN StoreAdd a ON a.Id = s.Id "
                                         "WHERE a.StoreId = ? AND s.ItemId = ?",
                                         {store, item}))
        .qty();
}

} // namespace

class TstSubConScn : public QObject {
    Q_OBJECT
private slots:
    void savedModifiedAndDeleted();
    void refusals_data();
    void refusals();
    void drawnLotsAndInvoiceFreezeTheNote();
    void grnWithoutALot();
};

void TstSubConScn::savedModifiedAndDeleted()
{
    MastersFixture f;
    addGrn(f, true);
    SourceCreditNotes notes(f.open(), subContractCreditNote());
    QCOMPARE(notes.proposedNumber(), 1);
    DocOutcome o = notes.save(note("90", "10"), true, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(o.key, 1);
    QCOMPARE(stockIn(f, 2, 1), parseNumber("0").qty());
    QCOMPARE(stockIn(f, 1, 1), parseNumber("90").qty());
    QCOMPARE(f.rows("SELECT SCNSubConId, PrepBy, RemAny, StoreId FROM DcSubConIncoming"), QStringList({"1|Ravi| |1"}));
    QCOMPARE(f.rows("SELECT AccpQty, RejQty, RejRowRem FROM DcSubConIncomingSub ORDER BY SlNo"), QStringList({"90|10|ok ", "20|0| "}));
    const qint64 issue = f.scalar("SELECT StoreIssId FROM DcSubConIncoming").toLongLong();
    const qint64 receipt = f.scalar("SELECT StoreAddId FROM DcSubConIncoming").toLongLong();
    QCOMPARE(f.scalar("SELECT TI FROM StoreIss WHERE Id = ?", {issue}).toInt(), 11);
    QCOMPARE(notes.drawnByIssue(1)->value(1), parseNumber("100").qty());
    test::ledgerSound(f);

    // 50 accepted, 10 rejected, 45 typed over to stock: 40 stay in the lot.
    o = notes.save(note("50", "10", "45"), false, 1);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(stockIn(f, 2, 1), parseNumber("40").qty());
    QCOMPARE(stockIn(f, 1, 1), parseNumber("45").qty());
    QVERIFY(f.scalar("SELECT StoreIssId FROM DcSubConIncoming").toLongLong() > issue);
    QVERIFY(f.scalar("SELECT StoreAddId FROM DcSubConIncoming").toLongLong() > receipt);
    QCOMPARE(notes.bookedToStock(1)->value(1), parseNumber("45").qty());
    QCOMPARE(notes.bookedToStock(1)->value(2), parseNumber("20").qty());
    test::ledgerSound(f);

    o = notes.remove(1);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(stockIn(f, 2, 1), parseNumber("100").qty());
    QCOMPARE(stockIn(f, 1, 1), parseNumber("0").qty());
    QCOMPARE(f.rows("SELECT SCNSubConId, PrepBy, RemAny, StoreId FROM DcSubConIncoming"), QStringList({"0| | |0"}));
    QCOMPARE(f.rows("SELECT AccpQty, RejQty, RejRowRem FROM DcSubConIncomingSub ORDER BY SlNo"), QStringList({"0|0| ", "0|0| "}));
    test::ledgerSound(f);
    // The GRN takes a note again, under a number never given before.
    o = notes.save(note("100", "0"), true, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(o.key, 2);
    test::ledgerSound(f);
}

void TstSubConScn::refusals_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("both 0") << 0 << "Both Accepted Qty and Rejected Qty should not be Zero... ";
    QTest::newRow("above received") << 1 << "(Accepted Qty + Rejected Qty) should not be greater than 100";
    QTest::newRow("same store") << 2 << "Both Stores should not be the same ... ";
    QTest::newRow("GRN with a note") << 3 << "No: 1 has a Store Credit Note or an Invoice already, or does not exist.";
    QTest::newRow("invoiced GRN") << 4 << "No: 1 has a Store Credit Note or an Invoice already, or does not exist.";
    QTest::newRow("short lot") << 5 << "Only 30 of SH-1 is left of No: 1; 70 is missing (issued elsewhere).";
    const QString shownAgain = " The GRN's lines are shown again as they stand now: check the note and save it again.";
    QTest::newRow("received changed meanwhile") << 6
                                                << "The quantity received on SubContract GRN No: 1 has been changed meanwhile." + shownAgain;
    QTest::newRow("line added meanwhile") << 7 << "SubContract GRN No: 1 has been changed meanwhile." + shownAgain;
}

void TstSubConScn::refusals()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    MastersFixture f;
    addGrn(f, true);
    SourceCreditNoteData d = note("90", "10");
    switch (variant) {
    case 0: d.lines[0].accepted = d.lines[0].rejected = d.lines[0].toStock = parseNumber("0"); break;
    case 1: d.lines[0].rejected = parseNumber("10.001"); break;
    case 2: d.destStoreId = 2; break;
    case 3: f.exec("UPDATE DcSubConIncoming SET SCNSubConId = 7"); break;
    case 4: f.exec("UPDATE DcSubConIncoming SET InvNo = 'INV-1'"); break;
    case 5: f.exec("UPDATE StoreAddSub SET BalQty = 30 WHERE ItemId = 1"); break;
    case 6: f.exec("UPDATE DcSubConIncomingSub SET Qty = 90 WHERE SlNo = 1"); break;
    case 7: f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, RejQty, AccpQty) VALUES (1, 3, 1, 5, 0, 0)"); break;
    default: break;
    }
    const QStringList before = f.rows("SELECT * FROM DcSubConIncomingSub ORDER BY SlNo");
    const int lots = f.count("StoreAddSub");
    const DocOutcome o = SourceCreditNotes(f.open(), subContractCreditNote()).save(d, true, 0);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, message);
    QCOMPARE(f.rows("SELECT * FROM DcSubConIncomingSub ORDER BY SlNo"), before);
    QCOMPARE(f.count("StoreAddSub"), lots);
    QCOMPARE(f.count("StoreIss"), 0);
}

void TstSubConScn::drawnLotsAndInvoiceFreezeTheNote()
{
    MastersFixture f;
    addGrn(f, true);
    SourceCreditNotes notes(f.open(), subContractCreditNote());
    QVERIFY(notes.save(note("90", "10"), true, 0).ok());
    f.exec("UPDATE DcSubConIncoming SET InvNo = 'INV-1'");
    const QString invoiced = " not allowed with this SCN No: 1, since Invoice is already Made!!!";
    QCOMPARE(notes.save(note("80", "10"), false, 1).text, "Modification" + invoiced);
    QCOMPARE(notes.remove(1).text, "Deletion" + invoiced);
    QCOMPARE(notes.changeRefusal(1, "Modification / Deletion "), "Modification / Deletion " + invoiced);
    f.exec("UPDATE DcSubConIncoming SET InvNo = NULL");
    // An issue drew the accepted goods: the note stays as it is.
    f.exec("UPDATE StoreAddSub SET BalQty = BalQty - 1, Trak = '99,1' WHERE Id = (SELECT StoreAddId FROM DcSubConIncoming) "
           "AND ItemId = 1");
    const QString drawn = " is not Allowed, Since Some material has been issued  from this Store Credit Note";
    QCOMPARE(notes.save(note("80", "10"), false, 1).text, "Modification" + drawn);
    QCOMPARE(notes.remove(1).text, "Deletion" + drawn);
    QCOMPARE(f.scalar("SELECT AccpQty FROM DcSubConIncomingSub WHERE SlNo = 1").toInt(), 90);
}

// Saved with the switch off, the GRN has no lot: the note posts no issue and books
// the accepted goods.
void TstSubConScn::grnWithoutALot()
{
    MastersFixture f;
    addGrn(f, false);
    SourceCreditNotes notes(f.open(), subContractCreditNote());
    const DocOutcome o = notes.save(note("90", "10"), true, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.scalar("SELECT COALESCE(StoreIssId, 0) FROM DcSubConIncoming").toInt(), 0);
    QCOMPARE(f.count("StoreIss"), 0);
    QCOMPARE(stockIn(f, 1, 1), parseNumber("90").qty());
    QVERIFY(notes.save(note("50", "0"), false, 1).ok());
    QCOMPARE(stockIn(f, 1, 1), parseNumber("50").qty());
    QVERIFY(notes.remove(1).ok());
    QCOMPARE(stockIn(f, 1, 1), parseNumber("0").qty());
    test::ledgerSound(f);
}

QTEST_GUILESS_MAIN(TstSubConScn)
#include "tst_subconscn.moc"
