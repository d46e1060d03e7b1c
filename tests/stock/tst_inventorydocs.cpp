// The inventory documents below their screens: each save, modify and delete runs
// header, undo, lines and postings in one transaction, refusals leave everything as
// it was, numbers are unique as each document needs, and the ledger's invariants
// hold after every step. Also the tool crib's exact issue and return cycle and the
// stock position's grouped figures.
#include "stocksupport.h"
#include "core/platform/textnumber.h"
#include "testsupport.h"

#include "core/platform/transaction.h"
#include "stock/creditnote.h"
#include "stock/issuenote.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"
#include "stock/stockposition.h"
#include "stock/toolcrib.h"
#include "stock/transfer.h"
#include "tablesnapshot.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace velto;
using namespace velto::stock;

namespace {

// Exact decimal from a literal. A literal that does not parse ends the program at once, so a
// typing error in a test can't pass as an invalid number and make a refusal look right.
Decimal D(const char* s)
{
    const Decimal d = parseNumber(QString::fromLatin1(s));
    if (!d.isValid())
        qFatal("bad decimal %s", s);
    return d;
}

// One document line. The code, the quantity and the remark follow the line number, and the remark
// is empty unless given.
DocLine L(double sl, const char* code, const char* qty, const char* remark = "")
{
    return {sl, QString::fromLatin1(code), D(qty), QString::fromLatin1(remark)};
}

// The fixed 11:00 matters to issueNotePostsModifiesAndDeletes, which compares the stored date text
// including the time.
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(11, 0)); }

} // namespace

// Builds the write objects directly and hands them to saveDocument and deleteDocument: true with
// key 0 saves a new document, false with a key modifies that one. Each test gets a new fixture
// with seeded master data and no stock, so it has to receive what it issues.
class TestInventoryDocs : public QObject {
    Q_OBJECT

    std::unique_ptr<test::Fixture> f;
    // Refers to the fixture's connection and has to be let go before it; see cleanup.
    QSqlDatabase db;

    // Items 1 BOLT (rate 2.5, ROL 50), 2 NUT (0.75), 3 WASHER (no rate); stores 1 MAIN, 2 SECOND.
    void seed()
    {
        Tx tx(db);
        // The number after the re-order level is the category: 2 for BOLT and NUT, 4 for WASHER.
        // stockPositionFigures asks for these.
        test::addItem(db, {1, QStringLiteral("BOLT"), QStringLiteral("Hex bolt M8"), 2.5, QStringLiteral("NOS"), 50, 2, QStringLiteral("R1")});
        test::addItem(db, {2, QStringLiteral("NUT"), QStringLiteral("Hex nut M8"), 0.75, QStringLiteral("NOS"), 0, 2});
        test::addItem(db, {3, QStringLiteral("WASHER"), QStringLiteral("Plain washer"), 0, QStringLiteral("KG"), 0, 4});
        test::addStore(db, 1, QStringLiteral("MAIN"));
        test::addStore(db, 2, QStringLiteral("SECOND"));
        test::addCostCentre(db, 1, QStringLiteral("PLANT"));
        QVERIFY(tx.commit());
    }

    // Puts stock into a store through a credit note and returns its key. A failure is only warned
    // about here, so a test that depends on the key checks it. Several receipts in one test need
    // different numbers, since a number can be used once in a financial year.
    int receive(qint64 store, const QList<DocLine>& lines, const char* no = "1")
    {
        CreditNoteData d = creditNote(no, store, lines);
        d.prepBy = QStringLiteral("Stores");
        CreditNoteWrite w(d);
        const DocOutcome o = saveDocument(db, w, true, 0);
        if (!o.ok())
            qWarning("receive: %s", qPrintable(o.text));
        return o.key;
    }

    // A credit note of this number into the store, dated 01/06/2026 unless given.
    CreditNoteData creditNote(const char* no, qint64 store, const QList<DocLine>& lines, QDateTime date = at(2026, 6, 1))
    {
        CreditNoteData d;
        d.numberText = QString::fromLatin1(no);
        d.date = date;
        d.storeId = store;
        d.lines = lines;
        return d;
    }

    // An issue note dated 15/06/2026 unless given, which is after the default date of the credit
    // notes that supply it.
    IssueNoteData note(const char* no, qint64 store, const QList<DocLine>& lines, QDateTime date = at(2026, 6, 15))
    {
        IssueNoteData d;
        d.issueNo = QString::fromLatin1(no);
        d.date = date;
        d.storeId = store;
        d.toWhom = QStringLiteral("Press shop");
        d.costCentreId = 1;
        d.lines = lines;
        return d;
    }

    Decimal stock(qint64 item, qint64 store)
    {
        StockLedger l(db);
        // A stock that can't be read comes back as -999, so it is never taken for an empty store,
        // which compares equal to Decimal().
        return l.StoreStockOfItem(item, store).value_or(Decimal(-999));
    }

    // QVERIFY2 in a helper marks the test as failed but returns just from the helper, so the
    // calling test runs on. The problems found are printed one to a line.
    void checkLedger()
    {
        const StockCheckReport r = checkStockLedger(db);
        QVERIFY2(r.ok(), qPrintable(r.problems.join(QLatin1Char('\n'))));
    }

    // Text of the ledger tables, the three documents and the tool crib, compared before and after
    // a refusal. KeyMarks and the master data are not in it, so a test that cares about those asks
    // separately.
    QString snapshot()
    {
        return test::tablesSnapshot(db, {"StoreAdd", "StoreAddSub", "StoreIss", "StoreIssSub", "MatlIssNote", "MatlIssNoteSub",
                                         "SCNGen", "SCNGenSub", "StoreInterTrans", "StoreInterTransSub", "toolcrib"});
    }

private slots:
    void init()
    {
        f = std::make_unique<test::Fixture>();
        db = f->open();
        seed();
    }
    void cleanup()
    {
        // The handle is dropped before the fixture, because Qt complains when a connection is
        // removed while a QSqlDatabase still refers to it.
        db = QSqlDatabase();
        f.reset();
    }

    // A credit note is a document plus a receipt in the ledger. Modify replaces the receipt by a
    // new one instead of editing it, and delete removes both.
    void creditNoteReceivesModifiesAndDeletes()
    {
        const int id = receive(1, {L(1, "BOLT", "10"), L(2, "WASHER", "3.5", "loose")});
        QVERIFY(id > 0);
        QCOMPARE(stock(1, 1), D("10"));
        // The line takes its rate from the item master when it is saved; WASHER, which has none,
        // is stored with 0.
        QCOMPARE(f->scalar("SELECT Rate FROM SCNGenSub WHERE Id = ? AND SlNo = 1", {id}).toDouble(), 2.5);
        QCOMPARE(f->scalar("SELECT Rate FROM SCNGenSub WHERE Id = ? AND SlNo = 2", {id}).toDouble(), 0.0);
        // Remarks are stored with a blank added at the end, and the test holds the documents to
        // that.
        QCOMPARE(f->scalar("SELECT DcRowRem FROM SCNGenSub WHERE Id = ? AND SlNo = 2", {id}).toString(), QStringLiteral("loose "));
        const qint64 firstReceipt = f->scalar("SELECT StoreAddId FROM SCNGen WHERE Id = ?", {id}).toLongLong();
        checkLedger();

        // Modify after the master's rate changed: a new receipt at the new rate.
        f->exec("UPDATE Item SET Rate = 3 WHERE ItemId = 1");
        // The new version moves to store 2 and leaves out WASHER, so both the store and the lines
        // have to be replaced.
        CreditNoteData d = creditNote("1", 2, {L(1, "BOLT", "4")});
        CreditNoteWrite w(d);
        QVERIFY(saveDocument(db, w, false, id).ok());
        const qint64 second = f->scalar("SELECT StoreAddId FROM SCNGen WHERE Id = ?", {id}).toLongLong();
        // A higher key shows that a new receipt was written; the next check shows that the old one
        // is gone.
        QVERIFY(second > firstReceipt);
        QCOMPARE(f->count("StoreAdd", "Id = ?", {firstReceipt}), 0);
        // The whole 10 left store 1 with the old receipt, and store 2 gets just the new 4.
        QCOMPARE(stock(1, 1), Decimal());
        QCOMPARE(stock(1, 2), D("4"));
        QCOMPARE(f->scalar("SELECT Rate FROM StoreAddSub WHERE Id = ?", {second}).toDouble(), 3.0);
        checkLedger();

        CreditNoteWrite del(d);
        QVERIFY(deleteDocument(db, del, id).ok());
        QCOMPARE(f->count("SCNGen"), 0);
        QCOMPARE(f->count("SCNGenSub"), 0);
        // Counting the lots as well catches a receipt left behind without its document.
        QCOMPARE(f->count("StoreAddSub"), 0);
        checkLedger();
    }

    // Once part of a received lot has been issued, the credit note can be neither modified nor
    // deleted, because its receipt could no longer be taken out whole.
    void drawnCreditNoteIsFrozen()
    {
        const int scn = receive(1, {L(1, "BOLT", "10")});
        // Half a bolt out of 10 is enough to freeze it.
        IssueNoteWrite issue(note("1", 1, {L(1, "BOLT", "0.5")}));
        QVERIFY(saveDocument(db, issue, true, 0).ok());
        const QString before = snapshot();

        // A larger quantity is refused too, although 12 would cover the 0.5 drawn: the rule asks
        // whether a lot was drawn, not whether the new figure would do.
        CreditNoteData d = creditNote("1", 1, {L(1, "BOLT", "12")});
        CreditNoteWrite w(d);
        DocOutcome o = saveDocument(db, w, false, scn);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, creditNoteDrawnModifyText(QStringLiteral("1")));
        CreditNoteWrite del(d);
        o = deleteDocument(db, del, scn);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, CreditNoteDrawnDeleteText);
        QCOMPARE(snapshot(), before);
        QCOMPARE(creditNoteDrawn(db, scn), LotsState::Drawn);
    }

    // Numbers are compared by their numeric part within a financial year from April to March; the
    // "/26-27" ending is how that year is written.
    void creditNoteNumbersWithinTheYear()
    {
        // With no credit note yet the proposal is a bare "1"; once one exists it carries the
        // year's ending.
        QCOMPARE(proposedCreditNoteNo(db, QDate(2026, 6, 15)).value(), QStringLiteral("1"));
        receive(1, {L(1, "BOLT", "1")}, "15 /26-27");
        QCOMPARE(f->scalar("SELECT SCNGenNo FROM SCNGen").toInt(), 15);
        QCOMPARE(proposedCreditNoteNo(db, QDate(2026, 6, 15)).value(), QStringLiteral("16 /26-27"));
        // 2 April 2027 falls in the next financial year, so counting starts again at 1.
        QCOMPARE(proposedCreditNoteNo(db, QDate(2027, 4, 2)).value(), QStringLiteral("1 /27-28"));

        // "15" and the stored "15 /26-27" are the same number, and September 2026 is still the
        // same year.
        CreditNoteData d = creditNote("15", 1, {L(1, "NUT", "1")}, at(2026, 9, 1));
        CreditNoteWrite again(d);
        const DocOutcome o = saveDocument(db, again, true, 0);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, CreditNoteNoTakenText);
        // Names the field at fault, so a caller can tell which entry the refusal is about.
        QCOMPARE(o.field, QStringLiteral("number"));
        d.date = at(2027, 4, 20);  // the next financial year
        CreditNoteWrite nextYear(d);
        QVERIFY(saveDocument(db, nextYear, true, 0).ok());
    }

    // An issue note writes the document and a stock issue that draws on the lots. The test follows
    // both through save, modify and delete and ends with the stock as received.
    void issueNotePostsModifiesAndDeletes()
    {
        receive(1, {L(1, "BOLT", "2")}, "1");
        receive(1, {L(1, "BOLT", "5"), L(2, "NUT", "20")}, "2");

        IssueNoteWrite w(note("1", 1, {L(1, "BOLT", "2.5", "for die"), L(2, "NUT", "4")}));
        const DocOutcome o = saveDocument(db, w, true, 0);
        QVERIFY2(o.ok(), qPrintable(o.text));
        // BOLT: 2 + 5 - 2.5 = 4.5. NUT: 20 - 4 = 16.
        QCOMPARE(stock(1, 1), D("4.5"));
        QCOMPARE(stock(2, 1), D("16"));
        QCOMPARE(f->scalar("SELECT NoOfItems FROM MatlIssNote WHERE Id = ?", {o.key}).toInt(), 2);
        // The date is stored as text, day first, with the time on a twelve-hour clock.
        QCOMPARE(f->scalar("SELECT IssueDate FROM MatlIssNote WHERE Id = ?", {o.key}).toString(), QStringLiteral("15/06/2026 11:00 AM"));
        QCOMPARE(f->scalar("SELECT DcRowRem FROM MatlIssNoteSub WHERE Id = ? AND SlNo = 1", {o.key}).toString(), QStringLiteral("for die "));
        QCOMPARE(f->scalar("SELECT ToWhom FROM StoreIss").toString(), QStringLiteral("Press shop"));
        checkLedger();

        // Modify: the old issue goes back whole before the new one draws, oldest lot first.
        IssueNoteWrite m(note("1", 1, {L(1, "BOLT", "7")}));
        // Just 4.5 BOLT are on hand, so 7 can be drawn only because the old 2.5 are put back
        // first. Drawing before the undo would refuse this save.
        QVERIFY(saveDocument(db, m, false, o.key).ok());
        QCOMPARE(stock(1, 1), Decimal());
        // The new version has no NUT line, so the 4 issued before are back.
        QCOMPARE(stock(2, 1), D("20"));
        // Still one stock issue: the old one was replaced, not added to.
        QCOMPARE(f->count("StoreIss"), 1);
        checkLedger();

        // Given no lines on purpose: what goes back to stock comes from the stored issue, not from
        // the data passed in.
        IssueNoteWrite del(note("1", 1, {}));
        QVERIFY(deleteDocument(db, del, o.key).ok());
        QCOMPARE(stock(1, 1), D("7"));
        QCOMPARE(f->count("StoreIss"), 0);
        QCOMPARE(f->count("StoreIssSub"), 0);
        QCOMPARE(f->count("MatlIssNote"), 0);
        // With nothing drawn any more, no lot may keep a value in Trak.
        QCOMPARE(f->scalar("SELECT COUNT(*) FROM StoreAddSub WHERE Trak IS NOT NULL").toInt(), 0);
        checkLedger();
    }

    // The first line could be issued and the second can't, so a save that posted line by line
    // without undoing would leave 1 NUT missing. The snapshot shows that nothing stays.
    void issueShortOfStockWritesNothing()
    {
        receive(1, {L(1, "BOLT", "1.996"), L(2, "NUT", "5")});
        const QString before = snapshot();
        // 2 looks like the 2.00 shown, but the lots hold 1.996: the refusal names the
        // line, its item and the stock there is.
        IssueNoteWrite w(note("1", 1, {L(1, "NUT", "1"), L(2, "BOLT", "2")}));
        const DocOutcome o = saveDocument(db, w, true, 0);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, issueShortText(2, QStringLiteral("BOLT"), D("1.996")));
        QVERIFY(o.text.contains(QLatin1String("BOLT: the store holds 1.996")));
        QCOMPARE(o.line, 1);
        QCOMPARE(snapshot(), before);
        // Checked apart because the snapshot leaves out KeyMarks: a refused note leaves no mark
        // there either.
        QCOMPARE(f->scalar("SELECT COUNT(*) FROM KeyMarks WHERE TableName = 'MatlIssNote'").toInt(), 0);
    }

    // Each row is a second note saved after "1 /26-27" of 15/06/2026. The dates 31/03/2027 and
    // 01/04/2027 sit on either side of the year's end, where the same number turns from taken to
    // free.
    void issueNumbersWithinTheYear_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same number, same year") << "1 /26-27" << at(2027, 3, 31) << false;
        QTest::newRow("same number with blanks around it") << " 1 /26-27 " << at(2026, 4, 1) << false;
        QTest::newRow("same number, next year") << "1 /26-27" << at(2027, 4, 1) << true;
        QTest::newRow("another number") << "2 /26-27" << at(2026, 6, 15) << true;
    }
    void issueNumbersWithinTheYear()
    {
        QFETCH(QString, number);
        QFETCH(QDateTime, date);
        QFETCH(bool, accepted);
        // 10 in stock cover both notes of 1, so a refusal can only come from the number.
        receive(1, {L(1, "BOLT", "10")});
        QCOMPARE(proposedIssueNo(db, QDate(2026, 6, 15)).value(), QStringLiteral("1"));
        IssueNoteWrite first(note("1 /26-27", 1, {L(1, "BOLT", "1")}));
        QVERIFY(saveDocument(db, first, true, 0).ok());
        QCOMPARE(proposedIssueNo(db, QDate(2026, 6, 15)).value(), QStringLiteral("2 /26-27"));
        IssueNoteWrite second(note(number.toLatin1().constData(), 1, {L(1, "BOLT", "1")}, date));
        const DocOutcome o = saveDocument(db, second, true, 0);
        // Tested before the text, so that a note wrongly accepted fails here with a clear result.
        QCOMPARE(o.ok(), accepted);
        if (!accepted)
            QCOMPARE(o.text, IssueNoTakenText);
        checkLedger();
    }

    void transferMovesAtTheMastersRate()
    {
        // A lot valued at 9 moves into the destination at the master's 2.5.
        CreditNoteData d = creditNote("1", 1, {L(1, "BOLT", "10")});
        // The credit note's data is already built, but its rate is read from the master at the
        // save below, so the lot is valued at 9.
        f->exec("UPDATE Item SET Rate = 9 WHERE ItemId = 1");
        CreditNoteWrite scn(d);
        QVERIFY(saveDocument(db, scn, true, 0).ok());
        f->exec("UPDATE Item SET Rate = 2.5 WHERE ItemId = 1");

        TransferData t;
        t.istNo = 1;
        t.date = at(2026, 6, 15);
        t.sourceStoreId = 1;
        t.destStoreId = 2;
        t.prepBy = QStringLiteral("Ravi");
        t.lines = {L(1, "BOLT", "6")};
        TransferWrite w(t);
        const DocOutcome o = saveDocument(db, w, true, 0);
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(stock(1, 1), D("4"));
        QCOMPARE(stock(1, 2), D("6"));
        const qint64 receipt = f->scalar("SELECT StoreAddId FROM StoreInterTrans WHERE Id = ?", {o.key}).toLongLong();
        // Had the rate been copied from the lot drawn, this would be 9.
        QCOMPARE(f->scalar("SELECT Rate FROM StoreAddSub WHERE Id = ?", {receipt}).toDouble(), 2.5);
        QCOMPARE(f->scalar("SELECT Rate FROM StoreInterTransSub WHERE Id = ?", {o.key}).toDouble(), 2.5);
        QCOMPARE(f->scalar("SELECT PrepBy FROM StoreInterTrans WHERE Id = ?", {o.key}).toString(), QStringLiteral("Ravi "));
        checkLedger();

        // Modify from the other store: the old issue goes back to store 1 whole.
        receive(2, {L(1, "NUT", "3")}, "2");
        // Source and destination are swapped and the item changes, so the modify has to undo both
        // old postings and write two new ones in other stores.
        t.sourceStoreId = 2;
        t.destStoreId = 1;
        t.lines = {L(1, "NUT", "3")};
        TransferWrite m(t);
        QVERIFY(saveDocument(db, m, false, o.key).ok());
        // The 4 left plus the 6 given back make the 10 received. Store 2 loses those 6 BOLT and
        // sends its 3 NUT to store 1.
        QCOMPARE(stock(1, 1), D("10"));
        QCOMPARE(stock(1, 2), Decimal());
        QCOMPARE(stock(2, 1), D("3"));
        checkLedger();

        TransferWrite del(t);
        QVERIFY(deleteDocument(db, del, o.key).ok());
        // Deleting sends the 3 NUT back to the store they came from.
        QCOMPARE(stock(2, 2), D("3"));
        QCOMPARE(f->count("StoreInterTrans"), 0);
        checkLedger();
    }

    // Runs through the reasons a transfer is refused: short stock, equal stores, a number in use
    // and, at the end, drawn destination lots.
    void transferRefusals()
    {
        receive(1, {L(1, "BOLT", "5"), L(2, "NUT", "1")});
        TransferData t;
        t.istNo = 7;
        t.date = at(2026, 6, 15);
        t.sourceStoreId = 1;
        t.destStoreId = 2;
        // The BOLT line takes exactly what is there and is allowed; 1.5 NUT is more than the 1 in
        // store.
        t.lines = {L(1, "BOLT", "5"), L(2, "NUT", "1.5")};
        const QString before = snapshot();
        TransferWrite shortOne(t);
        DocOutcome o = saveDocument(db, shortOne, true, 0);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, QStringLiteral("In Row: 2 , Qty should not be greater than 1\nItem NUT: the source store holds 1."));
        QCOMPARE(o.line, 1);
        QCOMPARE(snapshot(), before);  // nothing received in full at the destination

        t.destStoreId = 1;
        TransferWrite same(t);
        QCOMPARE(saveDocument(db, same, true, 0).text, TransferSameStoresText);

        t.destStoreId = 2;
        // Without the short NUT line the same number 7 can now be saved, so the refused attempt
        // did not use it up.
        t.lines = {L(1, "BOLT", "5")};
        TransferWrite good(t);
        o = saveDocument(db, good, true, 0);
        QVERIFY(o.ok());
        TransferWrite dup(t);
        QCOMPARE(saveDocument(db, dup, true, 0).text, TransferNoTakenSaveText);
        // One above the 7 in use. Unlike the note numbers, this proposal takes no date.
        QCOMPARE(proposedTransferNo(db).value(), 8);

        // Once a destination lot is drawn the transfer is frozen.
        IssueNoteWrite issue(note("1", 2, {L(1, "BOLT", "1")}));
        QVERIFY(saveDocument(db, issue, true, 0).ok());
        const QString drawn = snapshot();
        QCOMPARE(transferDrawn(db, o.key), LotsState::Drawn);
        // One write object serves for both the modify and the delete, since each is refused.
        TransferWrite m(t);
        QCOMPARE(saveDocument(db, m, false, o.key).text, TransferDrawnModifyText);
        QCOMPARE(deleteDocument(db, m, o.key).text, TransferDrawnDeleteText);
        // Compared with the state after the issue note, so it also shows that the drawn BOLT stays
        // issued.
        QCOMPARE(snapshot(), drawn);
        checkLedger();
    }

    // The tool crib's cycle below its screen: 2.5 out of lots of 2 and 5, one given back, then the
    // rest. The stock runs 7, 4.5, 5.5, 7, and at the end no stock issue and no open entry remain.
    void toolCribCycleBalancesToZero()
    {
        receive(1, {L(1, "BOLT", "2")}, "1");
        receive(1, {L(1, "BOLT", "5")}, "2");
        ToolCrib crib(db);
        // The fields are the store, the item code, the quantity, the person and a remark.
        DocOutcome o = crib.issue({1, QStringLiteral("BOLT"), D("2.5"), QStringLiteral("Mohan"), QStringLiteral("fixture")});
        QVERIFY2(o.ok(), qPrintable(o.text));
        // The key of the outcome is the entry that giveBack expects.
        const int entry = o.key;
        QCOMPARE(f->scalar("SELECT QtyIssued FROM toolcrib").toDouble(), 2.5);
        QCOMPARE(stock(1, 1), D("4.5"));
        checkLedger();

        // More than the 2.5 that are out; the next call tries a return of nothing. Both are
        // refused before the stock changes.
        o = crib.giveBack(entry, D("3"), QString());
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, QStringLiteral("Return Qty. should  be equal to  2.5"));
        QVERIFY(crib.giveBack(entry, Decimal(), QString()).refusedToUser());

        QVERIFY(crib.giveBack(entry, D("1"), QStringLiteral("one back")).ok());
        QCOMPARE(stock(1, 1), D("5.5"));
        // The entry carries what is still out, while the stock issue behind it is written again
        // for that 1.5.
        QCOMPARE(f->scalar("SELECT QtyReduced FROM toolcrib").toDouble(), 1.5);
        QCOMPARE(f->scalar("SELECT returnn FROM toolcrib").toInt(), 0);
        QCOMPARE(f->scalar("SELECT ToWhom FROM StoreIss").toString(), QStringLiteral("Mohan"));
        // The rewritten issue keeps the remark of the entry; "one back", given with the return,
        // does not replace it.
        QCOMPARE(f->scalar("SELECT RemAny FROM StoreIss").toString(), QStringLiteral("fixture"));
        QCOMPARE(crib.openEntries()->value(0).out, D("1.5"));
        checkLedger();

        // Exactly the remainder, which closes the entry.
        QVERIFY(crib.giveBack(entry, D("1.5"), QString()).ok());
        QCOMPARE(stock(1, 1), D("7"));
        QCOMPARE(f->scalar("SELECT QtyReduced FROM toolcrib").toDouble(), 0.0);
        QCOMPARE(f->scalar("SELECT returnn FROM toolcrib").toInt(), 1);
        // The reference is cleared along with the issue, so a closed entry never points at a stock
        // issue that no longer exists.
        QVERIFY(f->scalar("SELECT StoreIssId FROM toolcrib").isNull());
        QCOMPARE(f->count("StoreIss"), 0);
        QVERIFY(crib.openEntries()->isEmpty());
        checkLedger();
    }

    // Quantities with three decimals must add up exactly: 5 - 1.234 = 3.766, and returns of 0.234
    // and 1 make 5 again. Any remainder from binary fractions would leave the entry open or the
    // lot off by a crumb.
    void toolCribThreeDecimalsAndShortIssue()
    {
        receive(1, {L(1, "BOLT", "5")});
        ToolCrib crib(db);
        const DocOutcome o = crib.issue({1, QStringLiteral("BOLT"), D("1.234"), QStringLiteral("Asha"), QString()});
        QVERIFY(o.ok());
        QCOMPARE(f->scalar("SELECT IssQty FROM StoreIssSub").toDouble(), 1.234);
        QCOMPARE(stock(1, 1), D("3.766"));
        QVERIFY(crib.giveBack(o.key, D("0.234"), QString()).ok());
        QVERIFY(crib.giveBack(o.key, D("1"), QString()).ok());
        QCOMPARE(stock(1, 1), D("5"));

        const QString before = snapshot();
        // One thousandth above the stock is refused, and the message gives the 5 there is.
        const DocOutcome more = crib.issue({1, QStringLiteral("BOLT"), D("5.001"), QStringLiteral("Asha"), QString()});
        QVERIFY(more.refusedToUser());
        QCOMPARE(more.text, QStringLiteral(" Invalid Quantity ... \nRow 1, item BOLT: the store holds 5."));
        QCOMPARE(snapshot(), before);
        checkLedger();
    }

    // Whoever calls them, the documents refuse what their screens refuse, before
    // anything is written: a quantity that is no number, rounds to 0 or is above
    // the limit, a store that does not exist, no lines.
    void documentsRefuseBadLinesAndStores_data()
    {
        // The store column is the receiving or issuing store for credit and issue rows, but the
        // destination for transfer rows, whose source is always store 1. Lines is 0 or 1.
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<qint64>("store");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("text");  // empty: any refusal
        QTest::newRow("credit: not a number") << "credit" << "abc" << qint64(1) << 1 << "Row 1: the quantity is not a valid number.";
        QTest::newRow("credit: 1e400") << "credit" << "1e400" << qint64(1) << 1 << "";
        QTest::newRow("credit: rounds to 0") << "credit" << "0.0004" << qint64(1) << 1 << "";
        // A receipt is not bound by any stock, so this one is refused for its size alone. A
        // receipt of 900000000.001 is still accepted in stockPositionFigures.
        QTest::newRow("credit: 9,000,000,000,000") << "credit" << "9000000000000" << qint64(1) << 1 << "";
        QTest::newRow("credit: store that does not exist") << "credit" << "1" << qint64(9) << 1 << NoStoreText;
        QTest::newRow("credit: no lines") << "credit" << "1" << qint64(1) << 0 << NoLinesText;
        QTest::newRow("issue: NaN") << "issue" << "nan" << qint64(1) << 1 << "";
        QTest::newRow("issue: 0.000001 rounds to 0") << "issue" << "0.000001" << qint64(1) << 1 << "";
        QTest::newRow("issue: above the limit") << "issue" << "1000000000" << qint64(1) << 1 << "";
        QTest::newRow("issue: store that does not exist") << "issue" << "1" << qint64(9) << 1 << NoStoreText;
        QTest::newRow("issue: no lines") << "issue" << "1" << qint64(1) << 0 << NoLinesText;
        QTest::newRow("transfer: not a number") << "transfer" << "x1" << qint64(2) << 1 << "";
        QTest::newRow("transfer: destination that does not exist") << "transfer" << "1" << qint64(9) << 1 << NoStoreText;
        QTest::newRow("transfer: no lines") << "transfer" << "1" << qint64(2) << 0 << NoLinesText;
    }
    // Builds the document named by the row and saves it as new. It has to be a refusal to the
    // user, not a failure, and must leave the tables as they were.
    void documentsRefuseBadLinesAndStores()
    {
        QFETCH(QString, doc);
        QFETCH(QString, qty);
        QFETCH(qint64, store);
        QFETCH(int, lines);
        QFETCH(QString, text);
        // Enough stock for the rows that ask for 1, so that those are refused for the store or for
        // having no lines and not for a shortage.
        receive(1, {L(1, "BOLT", "10")});
        const QString before = snapshot();
        QList<DocLine> typed;
        if (lines > 0)
            typed.append({1, QStringLiteral("BOLT"), parseNumber(qty, Blank::Refused), QString()});
        // saveDocument works on the common base, so the three kinds of document share the checks
        // below.
        std::unique_ptr<DocumentWrite> w;
        if (doc == QLatin1String("credit")) {
            CreditNoteData d = creditNote("5", store, typed, at(2026, 6, 2));
            w = std::make_unique<CreditNoteWrite>(d);
        } else if (doc == QLatin1String("issue")) {
            w = std::make_unique<IssueNoteWrite>(note("5", store, typed));
        } else {
            TransferData t;
            t.istNo = 5;
            t.date = at(2026, 6, 2);
            t.sourceStoreId = 1;
            t.destStoreId = store;
            t.lines = typed;
            w = std::make_unique<TransferWrite>(t);
        }
        const DocOutcome o = saveDocument(db, *w, true, 0);
        // refusedToUser rather than not ok: a database error would also stop the save but would
        // not prove that the check works.
        QVERIFY2(o.refusedToUser(), qPrintable(o.text));
        if (!text.isEmpty())
            QCOMPARE(o.text, text);
        QCOMPARE(snapshot(), before);
        checkLedger();
    }

    // One rule for every document: quantities are kept to three decimals, rounded
    // half up, in the line and in its posting alike.
    void quantitiesKeptToThreeDecimals()
    {
        const int scn = receive(1, {L(1, "BOLT", "1.2345"), L(2, "NUT", "10")});
        // 1.2345 lies halfway and goes up to 1.235; the stock below has to hold the same figure,
        // not the one typed.
        QCOMPARE(f->scalar("SELECT Qty FROM SCNGenSub WHERE Id = ? AND SlNo = 1", {scn}).toDouble(), 1.235);
        QCOMPARE(stock(1, 1), D("1.235"));
        IssueNoteWrite issue(note("1", 1, {L(1, "NUT", "0.0015")}));
        const DocOutcome o = saveDocument(db, issue, true, 0);
        QVERIFY2(o.ok(), qPrintable(o.text));
        // 0.0015 becomes 0.002 in the document line and in the stock issue. Were one of the two
        // rounded differently, the document and the ledger would drift apart.
        QCOMPARE(f->scalar("SELECT Qty FROM MatlIssNoteSub WHERE Id = ?", {o.key}).toDouble(), 0.002);
        QCOMPARE(f->scalar("SELECT IssQty FROM StoreIssSub").toDouble(), 0.002);
        TransferData t;
        t.istNo = 1;
        t.date = at(2026, 6, 15);
        t.sourceStoreId = 1;
        t.destStoreId = 2;
        t.lines = {L(1, "NUT", "1.0004")};
        TransferWrite tw(t);
        QVERIFY(saveDocument(db, tw, true, 0).ok());
        // 1.0004 is rounded down, so just 1 arrives at the destination.
        QCOMPARE(stock(2, 2), D("1"));
        ToolCrib crib(db);
        // 0.0006 rounds up to 0.001, the smallest quantity kept. A figure that rounds to 0 is
        // refused instead, as the rows above show for notes.
        const DocOutcome lent = crib.issue({1, QStringLiteral("BOLT"), D("0.0006"), QStringLiteral("Asha"), QString()});
        QVERIFY2(lent.ok(), qPrintable(lent.text));
        QCOMPARE(f->scalar("SELECT QtyIssued FROM toolcrib").toDouble(), 0.001);
        QVERIFY(crib.giveBack(lent.key, parseNumber(QStringLiteral("abc"), Blank::Refused), QString()).refusedToUser());
        QVERIFY(crib.issue({1, QStringLiteral("BOLT"), Decimal::invalid(), QStringLiteral("Asha"), QString()}).refusedToUser());
        checkLedger();

        // Below the documents, a statement given a value that is no number writes nothing.
        QString why;
        // The statement has no WHERE, so had it run it would have changed each credit note line.
        QVERIFY(!docsql::exec(db, QStringLiteral("UPDATE SCNGenSub SET Qty = ?"), {Decimal::invalid().toDouble()}, &why));
        QVERIFY(!why.isEmpty());
        // A value that is no number could otherwise end up as NULL in the column.
        QCOMPARE(f->scalar("SELECT COUNT(*) FROM SCNGenSub WHERE Qty IS NULL").toInt(), 0);
    }

    // A proposed number is one not in use in its year, whatever order the numbers
    // were typed in; "3" and "3 /26-27" are one number there.
    void proposedNumbersAreFreeInTheYear()
    {
        // 3 is saved before 2 on purpose: a proposal of last saved plus one would give 3 again,
        // which is taken. The highest number in the year leads to 4.
        for (const char* no : {"1", "3", "2"})
            QVERIFY(receive(1, {L(1, "BOLT", "10")}, no) > 0);
        QCOMPARE(proposedCreditNoteNo(db, QDate(2026, 6, 15)).value(), QStringLiteral("4 /26-27"));
        CreditNoteData d = creditNote("3 /26-27", 1, {L(1, "BOLT", "1")});
        CreditNoteWrite same(d);
        QCOMPARE(saveDocument(db, same, true, 0).text, CreditNoteNoTakenText);
        // Without any digits there is no number to compare, so it gets a refusal of its own.
        d.numberText = QStringLiteral("abc");
        CreditNoteWrite letters(d);
        const DocOutcome o = saveDocument(db, letters, true, 0);
        QCOMPARE(o.text, CreditNoteNoDigitsText);
        QCOMPARE(o.field, QStringLiteral("number"));

        // The same order for issue notes, with the year's ending on just one of the three: the
        // bare numbers count in that year as well.
        for (const char* no : {"1", "3 /26-27", "2"}) {
            IssueNoteWrite w(note(no, 1, {L(1, "BOLT", "1")}));
            QVERIFY(saveDocument(db, w, true, 0).ok());
        }
        QCOMPARE(proposedIssueNo(db, QDate(2026, 6, 15)).value(), QStringLiteral("4 /26-27"));
        IssueNoteWrite three(note("3", 1, {L(1, "BOLT", "1")}));
        QCOMPARE(saveDocument(db, three, true, 0).text, IssueNoTakenText);
        IssueNoteWrite nextYear(note("3", 1, {L(1, "BOLT", "1")}, at(2027, 4, 2)));
        QVERIFY(saveDocument(db, nextYear, true, 0).ok());
        // The note numbered 3 in the following year has no effect on this year's proposal.
        QCOMPARE(proposedIssueNo(db, QDate(2026, 6, 15)).value(), QStringLiteral("4 /26-27"));
        checkLedger();
    }

    // A document another workstation deleted is told as such, not as drawn lots or a
    // failure; a ledger that cannot be read is a failure, not a refusal.
    void deletedElsewhereAndUnreadable()
    {
        const int scn = receive(1, {L(1, "BOLT", "10")});
        IssueNoteWrite issue(note("1", 1, {L(1, "BOLT", "1")}));
        // Kept to address the note again after it has been deleted.
        const int note1 = saveDocument(db, issue, true, 0).key;
        QVERIFY(note1 > 0);

        CreditNoteData d = creditNote("1", 1, {L(1, "BOLT", "12")});
        // Renaming the lot table makes the ledger unreadable, which is how the failure is brought
        // about. It is renamed back before the remaining steps, which need it.
        f->exec("ALTER TABLE StoreAddSub RENAME TO StoreAddSubAway");
        CreditNoteWrite unreadable(d);
        DocOutcome o = saveDocument(db, unreadable, false, scn);
        // An unreadable ledger must not be reported as drawn lots: the user would be told
        // something about the stock that nobody had been able to check.
        QCOMPARE(o.status, DocOutcome::Status::Failed);
        f->exec("ALTER TABLE StoreAddSubAway RENAME TO StoreAddSub");

        IssueNoteWrite gone(note("1", 1, {}));
        // The issue note has to go first, since the credit note is frozen while its lot is drawn.
        QVERIFY(deleteDocument(db, gone, note1).ok());
        CreditNoteWrite scnGone(d);
        QVERIFY(deleteDocument(db, scnGone, scn).ok());
        const QString before = snapshot();
        // The first pass modifies and the second deletes, each for both documents by the keys that
        // no longer exist.
        for (int step = 0; step < 2; ++step) {
            CreditNoteWrite w(d);
            o = step == 0 ? saveDocument(db, w, false, scn) : deleteDocument(db, w, scn);
            QVERIFY(o.gone);
            // Gone is also a refusal to the user, so callers that only tell refusal from failure
            // still show the text.
            QVERIFY(o.refusedToUser());
            QCOMPARE(o.text, DocOutcome::deletedElsewhereText());
            IssueNoteWrite iw(note("1", 1, {L(1, "BOLT", "1")}));
            o = step == 0 ? saveDocument(db, iw, false, note1) : deleteDocument(db, iw, note1);
            QVERIFY(o.gone);
        }
        QCOMPARE(creditNoteDrawn(db, scn), LotsState::Missing);
        QCOMPARE(snapshot(), before);
    }

    // Checks the position's lists against one small stock: BOLT 20 in MAIN and 40.5 in SECOND, NUT
    // received and issued again in full. WASHER is added later for the exact sums.
    void stockPositionFigures()
    {
        receive(1, {L(1, "BOLT", "20"), L(2, "NUT", "4")}, "1");
        receive(2, {L(1, "BOLT", "40.5")}, "2");
        IssueNoteWrite issue(note("1", 1, {L(1, "NUT", "4")}));  // NUT drawn to nothing in MAIN
        QVERIFY(saveDocument(db, issue, true, 0).ok());

        StockPosition pos(db);
        // Store 0 stands for the stores together: 20 + 40.5 = 60.5 BOLT.
        const auto all = pos.ofCategory(0, 2);
        QVERIFY(all);
        QCOMPARE(all->size(), 2);
        QCOMPARE(all->at(0).code, QStringLiteral("BOLT"));
        QCOMPARE(all->at(0).qty, D("60.5"));
        // 60.5 at the rate of 2.5 makes 151.25.
        QCOMPARE(all->at(0).value, D("151.25"));
        QVERIFY(!all->at(0).toOrder());  // 60.5 on hand above ROL 50
        QCOMPARE(all->at(1).qty, Decimal());  // still listed with 0

        // The third argument narrows the list to one item. Against the 20 in MAIN alone, the
        // re-order level of 50 leaves 30 to order, though the stores together are above it.
        const auto main = pos.ofCategory(1, 2, 1);
        QCOMPARE(main->size(), 1);
        QCOMPARE(main->at(0).toOrder().value(), D("30"));

        QCOMPARE(pos.inStock(1)->size(), 1);  // the drawn NUT is not in stock
        QCOMPARE(pos.inStock(0)->size(), 1);
        QCOMPARE(pos.categories(1)->size(), 1);  // NUT's lot counts even drawn to nothing
        QCOMPARE(pos.items(1, 2)->size(), 2);
        // The stores come back in the order given. One without any lots, such as EMPTY, is still
        // listed, with 0.
        const auto stores = pos.byStore(1, {{1, QStringLiteral("MAIN")}, {2, QStringLiteral("SECOND")}, {3, QStringLiteral("EMPTY")}});
        QCOMPARE(stores->size(), 3);
        QCOMPARE(stores->at(1).qty, D("40.5"));
        QCOMPARE(stores->at(2).qty, Decimal());

        // Sums stay exact decimals: 0.1 and 0.2 make 0.3, and a stock too large for the
        // quick sum is added up lot by lot.
        receive(2, {L(1, "WASHER", "0.1")}, "3");
        receive(2, {L(1, "WASHER", "0.2")}, "4");
        // Runs before the large receipt, so just the two small lots get the rate of 0.1. The lot
        // received next keeps 0, by which the last step picks it out.
        f->exec("UPDATE StoreAddSub SET Rate = 0.1 WHERE ItemId = 3");
        receive(1, {L(1, "WASHER", "900000000.001")}, "5");
        const auto washers = pos.byStore(3, {{1, QStringLiteral("MAIN")}, {2, QStringLiteral("SECOND")}});
        // In binary floating point 0.1 + 0.2 is not 0.3, so this fails if the sum passes through
        // doubles. The value follows as 0.3 x 0.1 = 0.03.
        QCOMPARE(washers->at(1).qty, D("0.3"));
        QCOMPARE(washers->at(1).value, D("0.03"));
        QCOMPARE(washers->at(0).qty, D("900000000.001"));
        // 900000000.001 in MAIN plus 0.3 in SECOND. The thousandth must survive next to a figure
        // of nine digits.
        QCOMPARE(pos.inStock(0)->at(1).qty, D("900000000.301"));
        QCOMPARE(pos.ofCategory(1, 4)->at(0).qty, D("900000000.001"));

        // A figure stored as text (written before the checks) fails no list.
        f->exec("UPDATE StoreAddSub SET BalQty = 'lost' WHERE ItemId = 3 AND Rate = 0");
        // Checks just that a list is returned; no figure is expected for the lot whose balance is
        // text.
        QVERIFY(pos.byStore(3, {{1, QStringLiteral("MAIN")}}));
        QVERIFY(pos.ofCategory(1, 4));
    }
};

// Runs without a GUI application, so no widget may be created in these tests.
QTEST_GUILESS_MAIN(TestInventoryDocs)
#include "tst_inventorydocs.moc"
