// The store credit note on a production return note: the accepted and rejected
// quantities issued from the note's provisional lot (kind 12) and the accepted ones
// booked into the destination store; the return note frozen while the credit note
// stands; Delete giving the lot back exactly; a drawn destination lot refusing; a
// return note saved without stock link booking the receipt alone.
#include "core/platform/transaction.h"
#include "documents/sourcecreditnote.h"
#include "production/returnnotes.h"
#include "productiondata.h"
#include "notesource.h"
#include "returnnotedata.h"

using namespace velto;
using velto::test::Fixture;

namespace {

// Work order 5 expects back 40 NUT (12.5 a piece); return note R-1 receives 40 into
// store SECOND (2).
int returnNote(Fixture& f, bool stock)
{
    test::addProductionMasters(f, stock);
    test::addNutWorkOrders(f, {{5, "IW-5", "2026-06-05 00:00:00", 1, 40}});
    ReturnNoteEntry e = test::nutReturn("40");
    e.refDate = e.dcDate;
    return test::saveReturn(f, e, stock);
}

// The note as the screen makes it on the return note as it stands.
SourceCreditNoteData creditNote(Fixture& f, int dcId, const char* accepted = "36", const char* rejected = "4")
{
    SourceCreditNoteData d;
    d.sourceId = dcId;
    d.date = QDateTime(QDate(2026, 6, 13), QTime(10, 0));
    d.destStoreId = 1;
    d.prepBy = "QC";
    d.lines = {{1, parseNumber(accepted).qty(), parseNumber(rejected).qty(), "burr", parseNumber(accepted).qty()}};
    return test::asShown(f.open(), productionCreditNote(), d);
}

QString lotOfReturn(Fixture& f)
{
    return f.rows("SELECT s.Qty, s.BalQty FROM StoreAddSub s WHERE s.Id = (SELECT tmpStoreAddId FROM ProdnIWORet)").join(';');
}

} // namespace

class TstProdnCreditNote : public QObject {
    Q_OBJECT
private slots:
    void acceptedBookedRejectedIssued();
    void drawnDestinationRefuses();
    void returnWithoutStockLink();
};

void TstProdnCreditNote::acceptedBookedRejectedIssued()
{
    Fixture f;
    const int dc = returnNote(f, true);
    QVERIFY(dc > 0);
    QCOMPARE(lotOfReturn(f), QString("40|40"));
    SourceCreditNotes notes(f.open(), productionCreditNote());
    QCOMPARE(notes.proposedNumber(), 1);
    const DocOutcome o = notes.save(creditNote(f, dc), true, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(o.key, 1);
    // 40 issued from the return note's lot under kind 12; 36 booked into MAIN at 12.5.
    QCOMPARE(lotOfReturn(f), QString("40|0"));
    QCOMPARE(f.rows("SELECT i.TI, SUM(s.IssQty) FROM StoreIss i JOIN StoreIssSub s ON s.Id = i.Id "
                    "WHERE i.Id = (SELECT StoreIssId FROM ProdnIWORet)"),
             QStringList{"12|40"});
    QCOMPARE(f.rows("SELECT a.TS, a.StoreId, s.Qty, s.BalQty, s.Rate FROM StoreAdd a JOIN StoreAddSub s ON s.Id = a.Id "
                    "WHERE a.Id = (SELECT StoreAddId FROM ProdnIWORet)"),
             QStringList{"12|1|36|36|12.5"});
    QCOMPARE(f.rows("SELECT SCNProdId, PrepBy, StoreId FROM ProdnIWORet"), QStringList{"1|QC|1"});
    QCOMPARE(f.rows("SELECT AccpQty, RejQty, RejRowRem FROM ProdnIWOretSub"), QStringList{"36|4|burr "});
    test::ledgerSound(f);

    // The return note is frozen while its credit note stands.
    ReturnNotes returns(f.open());
    const QString frozen = " not allowed , since Store Credit Note  already raised for this GRN!!!";
    QCOMPARE(returns.changeRefusal(dc, "Modification"), "Modification" + frozen);
    QCOMPARE(returns.remove(dc).text, "Deletion" + frozen);
    // A second credit note on the same return note is refused.
    QVERIFY(notes.save(creditNote(f, dc), true, 0).refusedToUser());

    // Delete gives the lot back exactly and frees the return note.
    QVERIFY(notes.remove(1).ok());
    QCOMPARE(lotOfReturn(f), QString("40|40"));
    QCOMPARE(f.rows("SELECT SCNProdId, PrepBy, RemAny, StoreId FROM ProdnIWORet"), QStringList{"0| | |0"});
    QCOMPARE(f.rows("SELECT AccpQty, RejQty, RejRowRem FROM ProdnIWOretSub"), QStringList{"0|0| "});
    QVERIFY(returns.changeRefusal(dc, "Modification").isEmpty());
    test::ledgerSound(f);
    // Its number is never given again.
    QCOMPARE(notes.proposedNumber(), 2);
}

void TstProdnCreditNote::drawnDestinationRefuses()
{
    Fixture f;
    const int dc = returnNote(f, true);
    SourceCreditNotes notes(f.open(), productionCreditNote());
    QVERIFY(notes.save(creditNote(f, dc), true, 0).ok());
    // Another issue of MAIN draws the booked lot.
    f.exec("CREATE TABLE IF NOT EXISTS MatlIssNote (Id INTEGER PRIMARY KEY, StoreIssId INTEGER DEFAULT 0)");
    f.exec("INSERT INTO MatlIssNote (Id, StoreIssId) VALUES (1, 0)");
    {
        QSqlDatabase db = f.open();
        Tx tx(db);
        stock::StockLedger ledger(db);
        QVERIFY(ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, 1}, true, stock::IssueSource::store(1), {},
                                       {{1, 2, QString(), parseNumber("1"), std::nullopt}})
                    .ok());
        QVERIFY(tx.commit());
    }
    const QString drawn = " is not Allowed, Since Some material has been issued  from this Store Credit Note";
    QCOMPARE(notes.changeRefusal(1, "Modification"), "Modification" + drawn);
    QCOMPARE(notes.save(creditNote(f, dc, "30", "10"), false, 1).text, "Modification" + drawn);
    QCOMPARE(notes.remove(1).text, "Deletion" + drawn);
    QCOMPARE(f.rows("SELECT AccpQty, RejQty FROM ProdnIWOretSub"), QStringList{"36|4"});
    test::ledgerSound(f);
}

void TstProdnCreditNote::returnWithoutStockLink()
{
    Fixture f;
    const int dc = returnNote(f, false);
    QCOMPARE(f.rows("SELECT tmpStoreAddId FROM ProdnIWORet"), QStringList{"0"});
    SourceCreditNotes notes(f.open(), productionCreditNote());
    const DocOutcome o = notes.save(creditNote(f, dc), true, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    // No issue; the accepted quantity booked into MAIN.
    QCOMPARE(f.rows("SELECT COALESCE(StoreIssId, 0) FROM ProdnIWORet"), QStringList{"0"});
    QCOMPARE(f.count("StoreIss"), 0);
    QCOMPARE(f.rows("SELECT a.TS, a.StoreId, s.Qty FROM StoreAdd a JOIN StoreAddSub s ON s.Id = a.Id "
                    "WHERE a.Id = (SELECT StoreAddId FROM ProdnIWORet)"),
             QStringList{"12|1|36"});
    QVERIFY(notes.remove(o.key).ok());
    QCOMPARE(f.count("StoreAddSub", "Id IN (SELECT Id FROM StoreAdd WHERE TS = 12)"), 0);
    test::ledgerSound(f);
}

QTEST_MAIN(TstProdnCreditNote)
#include "tst_prodncreditnote.moc"
