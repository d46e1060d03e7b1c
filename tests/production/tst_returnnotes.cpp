// Return notes of produced material: the draw on the work orders' balances (oldest
// first or the chosen one), the reference and cost centre written after the lines,
// the tally, the provisional receipt and the two change locks; every write whole or
// not at all (the ledger's own checker run after each).
#include "core/platform/transaction.h"
#include "production/returnnotes.h"
#include "productiondata.h"
#include "returnnotedata.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace velto;
using velto::test::Fixture;

namespace {

// Work orders 3 (IW-3, cost centre PLANT) and 5 (IW-5, OLD) expecting back 4 and 8
// NUT; NUT is worth 12.5 a piece.
void setUp(Fixture& f, bool stock)
{
    test::addProductionMasters(f, stock);
    test::addNutWorkOrders(f, {{3, "IW-3", "2026-06-01 10:30:00", 1, 4}, {5, "IW-5", "2026-06-05 00:00:00", 2, 8}});
}

ReturnNoteEntry note(const QString& qty, qint64 workOrder = 0)
{
    ReturnNoteEntry e;
    e.dcNo = "R-1";
    e.dcDate = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
    e.storeId = 2;
    e.workOrderId = workOrder;
    e.refText = workOrder == 5 ? "IW-5" : "";
    e.refDate = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
    e.fromWhom = " Press shop ";
    // The chosen work order's cost centre as the screen shows it.
    e.costCntrId = workOrder == 5 ? 2 : workOrder > 0 ? 1 : 0;
    e.costCentre = workOrder == 5 ? "OLD" : workOrder > 0 ? "PLANT" : "";
    e.lines = {{"NUT", "Nut finished", qty, "0", ""}};
    return e;
}

QString row(Fixture& f, const QString& sql)
{
    QSqlQuery q(f.open());
    if (!q.exec(sql) || !q.next())
        return "none";
    QStringList cells;
    for (int i = 0; i < q.record().count(); ++i)
        cells << q.value(i).toString();
    return cells.join('|');
}

QString balances(Fixture& f) { return row(f, "SELECT GROUP_CONCAT(printf('%g', BalQty)) FROM (SELECT BalQty FROM ProdnIWOissSub ORDER BY DcId)"); }
QString tallies(Fixture& f) { return row(f, "SELECT GROUP_CONCAT(DcTally) FROM (SELECT DcTally FROM ProdnIWOiss ORDER BY DcId)"); }

} // namespace

class TstReturnNotes : public QObject {
    Q_OBJECT
private slots:
    void checksInOrder_data();
    void checksInOrder();
    void drawReferenceAndTally_data();
    void drawReferenceAndTally();
    void saveRefusesWhatTheScreenRefuses_data();
    void saveRefusesWhatTheScreenRefuses();
    void checkedLineKeptWhenDrawnMeanwhile();
    void checkedFigureBeyondWhatWasIssued_data();
    void checkedFigureBeyondWhatWasIssued();
    void lineThatDrawsShortIsRefused();
    void modifyOntoAnotherWorkOrder_data();
    void modifyOntoAnotherWorkOrder();
    void unchangedModifyAndDelete();
    void modifyOfALineOverWhatWasOpen();
    void receiptAndLocks();
    void failureAfterTheDrawWritesNothing();
};

void TstReturnNotes::checksInOrder_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << 0 << "Enter the Production-Material Return  Number..... ";
    QTest::newRow("no store") << 1 << "Please Select a Store from the list";
    QTest::newRow("same item twice") << 2 << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  2";
    QTest::newRow("no lines") << 3 << "Please Enter the item details by clicking the grid heading.....";
    QTest::newRow("unknown item") << 4 << "Select Valid Item Code/Part No. for the SlNo.1";
    QTest::newRow("no particulars") << 5 << "Enter Particulars for the SlNo. 1";
    QTest::newRow("beyond what is left") << 6 << "Qty should be greater than zero and less than  12";
    QTest::newRow("beyond the chosen one") << 7 << "Qty should be greater than zero and less than  8";
    QTest::newRow("all that is left") << 8 << "";
    QTest::newRow("on Modify its own draw counts") << 9 << "";
}

void TstReturnNotes::checksInOrder()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    Fixture f;
    setUp(f, false);
    ReturnNotes notes(f.open());
    ReturnNoteEntry e = note("12");
    int shown = 0;
    switch (variant) {
    case 0: e.dcNo = " "; break;
    case 1: e.storeId = 0; break;
    case 2: e.lines << e.lines.first(); break;
    case 3: e.lines.clear(); break;
    case 4: e.lines[0].code = "NOPE"; break;
    case 5: e.lines[0].particulars = " "; break;
    case 6: e.lines[0].qty = "12.001"; break;
    case 7: e = note("9", 5); break;
    case 8: break;
    case 9: {
        const DocOutcome o = notes.save(note("5"), true, false);
        QVERIFY(o.ok());
        shown = o.key;
        e = note("12");
        break;
    }
    }
    QCOMPARE(notes.validate(e, shown).text, message);
}

void TstReturnNotes::drawReferenceAndTally_data()
{
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("trace");
    QTest::addColumn<QString>("header");  // RefDcNo|RefDcDate|RefDcDateT|CostCntrId
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("tallied");
    QTest::newRow("oldest first over two") << qint64(0) << "10" << "3,4,5,6"
                                           << "IW-3,IW-5|12/06/2026 09:00 AM|2026-06-12 09:00:00|0" << "0,2" << "1,0";
    QTest::newRow("the chosen one") << qint64(5) << "8" << "5,8" << "IW-5|12/06/2026 09:00 AM|2026-06-12 09:00:00|2" << "4,0"
                                    << "0,1";
    QTest::newRow("one drawn: its date") << qint64(0) << "3" << "3,3"
                                         << "IW-3|01/06/2026 10:30:00 AM|2026-06-01 00:00:00|1" << "1,8" << "0,0";
}

void TstReturnNotes::drawReferenceAndTally()
{
    QFETCH(qint64, chosen);
    QFETCH(QString, qty);
    QFETCH(QString, trace);
    QFETCH(QString, header);
    QFETCH(QString, left);
    QFETCH(QString, tallied);
    Fixture f;
    setUp(f, false);
    const DocOutcome o = ReturnNotes(f.open()).save(note(qty, chosen), true, false);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(row(f, "SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), trace + "|" + qty);
    QCOMPARE(row(f, "SELECT RefDcNo, RefDcDate, RefDcDateT, CostCntrId FROM ProdnIWORet"), header);
    QCOMPARE(balances(f), left);
    QCOMPARE(tallies(f), tallied);
    QCOMPARE(row(f, "SELECT ProdName, ItemId FROM ProductL"), QString("Nut finished|2"));

    // Checked while 2 were open, all drawn elsewhere before the save: the line is
    // kept with the trace " ".
    f.exec("UPDATE ProdnIWOissSub SET BalQty = 0");
    ReturnNoteEntry e = note("2");
    e.dcNo = "R-2";
    e.lines[0].checkedLeft = parseNumber("2");
    QVERIFY(ReturnNotes(f.open()).save(e, true, false).ok());
    QCOMPARE(row(f, "SELECT UpdateTrack FROM ProdnIWOretSub WHERE DcId = 2"), QString(" "));
    QVERIFY(ReturnNotes(f.open()).remove(2).ok());
    QCOMPARE(balances(f), QString("0,0"));
}

// A caller other than the screen is held to the screen's rules: nothing written.
void TstReturnNotes::saveRefusesWhatTheScreenRefuses_data()
{
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("message");
    const QString over = "Qty should be greater than zero and less than  ";
    QTest::newRow("negative") << qint64(0) << "-5" << over + "12";
    QTest::newRow("beyond any quantity") << qint64(0) << "1e15" << over + "12";
    QTest::newRow("zero") << qint64(0) << "0" << over + "12";
    QTest::newRow("far beyond what is open") << qint64(0) << "90000" << over + "12";
    QTest::newRow("just beyond what is open") << qint64(0) << "12.001" << over + "12";
    QTest::newRow("beyond the chosen one") << qint64(5) << "9" << over + "8";
}

void TstReturnNotes::saveRefusesWhatTheScreenRefuses()
{
    QFETCH(qint64, chosen);
    QFETCH(QString, qty);
    QFETCH(QString, message);
    Fixture f;
    setUp(f, true);
    const DocOutcome o = ReturnNotes(f.open()).save(note(qty, chosen), true, true);
    QCOMPARE(o.text, message);
    QCOMPARE(o.line, 0);
    QCOMPARE(balances(f), QString("4,8"));
    QCOMPARE(f.count("ProdnIWORet") + f.count("ProdnIWOretSub") + f.count("ProductL") + f.count("StoreAdd", "TS = 6"), 0);
}

// The screen checked 10 against the 12 open; another workstation drew 5 before the
// save: the line keeps its 10 and its trace holds the 7 it found.
void TstReturnNotes::checkedLineKeptWhenDrawnMeanwhile()
{
    Fixture f;
    setUp(f, false);
    ReturnNoteEntry e = note("10");
    e.lines[0].checkedLeft = parseNumber("12");
    f.exec("UPDATE ProdnIWOissSub SET BalQty = BalQty - 5 WHERE DcId = 5");
    const DocOutcome o = ReturnNotes(f.open()).save(e, true, false);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(row(f, "SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), QString("3,4,5,3|10"));
    QCOMPARE(balances(f), QString("0,0"));
    // What the check saw is no licence beyond it.
    e.dcNo = "R-2";
    e.lines[0].qty = "13";
    QCOMPARE(ReturnNotes(f.open()).save(e, true, false).text, QString("Qty should be greater than zero and less than  12"));
}

// A figure no work order could have shown is not taken as what the line was
// checked against: the line is held to what is open.
void TstReturnNotes::checkedFigureBeyondWhatWasIssued_data()
{
    QTest::addColumn<qint64>("chosen");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("message");
    const QString over = "Qty should be greater than zero and less than  ";
    QTest::newRow("beyond all work orders") << qint64(0) << "1000" << "500" << over + "12";
    QTest::newRow("just beyond all of them") << qint64(0) << "12.001" << "12.001" << over + "12";
    QTest::newRow("beyond the chosen one") << qint64(5) << "10" << "10" << over + "8";
}

void TstReturnNotes::checkedFigureBeyondWhatWasIssued()
{
    QFETCH(qint64, chosen);
    QFETCH(QString, checked);
    QFETCH(QString, qty);
    QFETCH(QString, message);
    Fixture f;
    setUp(f, true);
    ReturnNoteEntry e = note(qty, chosen);
    e.lines[0].checkedLeft = parseNumber(checked);
    QCOMPARE(ReturnNotes(f.open()).validate(e, 0).text, message);
    const DocOutcome o = ReturnNotes(f.open()).save(e, true, true);
    QCOMPARE(o.text, message);
    QCOMPARE(balances(f), QString("4,8"));
    QCOMPARE(f.count("ProdnIWORet") + f.count("ProdnIWOretSub") + f.count("StoreAdd", "TS = 6"), 0);
}

// Two lines naming one item in another letter case each pass the check of what is
// open, but the second finds only 4 of its 8: the save is refused whole.
void TstReturnNotes::lineThatDrawsShortIsRefused()
{
    Fixture f;
    setUp(f, true);
    ReturnNoteEntry e = note("8");
    e.lines << ReturnLineEntry{"nut", "Nut finished", "8", "0", ""};
    ReturnNotes notes(f.open());
    QCOMPARE(notes.validate(e, 0).text, QString());
    const DocOutcome o = notes.save(e, true, true);
    QCOMPARE(o.text, QString("Qty should be greater than zero and less than  4"));
    QCOMPARE(o.line, 1);
    QCOMPARE(balances(f), QString("4,8"));
    QCOMPARE(f.count("ProdnIWORet") + f.count("ProdnIWOretSub") + f.count("StoreAdd", "TS = 6"), 0);
}

// Work order 1 expects 5 NUT back and work order 10 expects 2; a note drew from
// work order 1 (oldest first) and is then modified onto work order 10: only what it
// drew from work order 10 itself counts beside what work order 10 has open.
void TstReturnNotes::modifyOntoAnotherWorkOrder_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("savedTrace");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("trace");     // the line after the Modify
    QTest::addColumn<QString>("left");  // work orders 1 and 10 after it
    const QString over = "In Row: 1 , Qty should not be greater than ";
    QTest::newRow("drawn from the other one") << "5" << "1,5" << "7" << over + "2" << "1,5|5" << "0,2";
    QTest::newRow("drawn partly from this one") << "6" << "1,5,10,1" << "3" << over + "2" << "1,5,10,1|6" << "0,1";
    QTest::newRow("what this one holds") << "6" << "1,5,10,1" << "2" << "" << "10,2|2" << "5,0";
}

void TstReturnNotes::modifyOntoAnotherWorkOrder()
{
    QFETCH(QString, saved);
    QFETCH(QString, savedTrace);
    QFETCH(QString, qty);
    QFETCH(QString, message);
    QFETCH(QString, trace);
    QFETCH(QString, left);
    Fixture f;
    test::addProductionMasters(f, true);
    test::addNutWorkOrders(f, {{1, "IW-1", "2026-06-01 10:30:00", 1, 5}, {10, "IW-10", "2026-06-05 00:00:00", 1, 2}});
    ReturnNotes notes(f.open());
    const DocOutcome o = notes.save(note(saved), true, true);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(row(f, "SELECT UpdateTrack FROM ProdnIWOretSub"), savedTrace);

    ReturnNoteEntry m = note(qty, 10);
    m.dcId = o.key;
    m.refText = "IW-10";
    QCOMPARE(notes.save(m, false, true).text, message);
    QCOMPARE(row(f, "SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), trace);
    QCOMPARE(balances(f), left);
    // The provisional lot holds what the line holds, and no more than was drawn.
    QCOMPARE(test::stockOf(f, 2, 2), trace.section('|', 1).toDouble());
    test::ledgerSound(f);
}

void TstReturnNotes::unchangedModifyAndDelete()
{
    Fixture f;
    setUp(f, true);
    ReturnNotes notes(f.open());
    const DocOutcome o = notes.save(note("3"), true, true);
    QVERIFY2(o.ok(), qPrintable(o.text));
    const QString header = row(f, "SELECT DcNo, DcDate, DcDateT, FromWhom, RefDcNo, RefDcDate, RefDcDateT, DcRem, CostCntrId, "
                                  "tmpStoreId, NoOfItems FROM ProdnIWORet");
    const qint64 receipt = f.scalar("SELECT tmpStoreAddId FROM ProdnIWORet").toLongLong();
    QVERIFY(receipt > 0);
    // The screen shows the note with the one work order it drew on chosen.
    ReturnNoteEntry m = note("3", 3);
    m.dcId = o.key;
    m.refText = "IW-3";
    m.refDate = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
    m.costCentre = "PLANT";
    QVERIFY(notes.save(m, false, true).ok());
    QCOMPARE(balances(f), QString("1,8"));
    QCOMPARE(tallies(f), QString("0,0"));
    QVERIFY(f.scalar("SELECT tmpStoreAddId FROM ProdnIWORet").toLongLong() > receipt);
    QCOMPARE(test::stockOf(f, 2, 2), 3.0);
    QCOMPARE(row(f, "SELECT DcNo, DcDate, DcDateT, FromWhom, RefDcNo, RefDcDate, RefDcDateT, DcRem, CostCntrId, "
                    "tmpStoreId, NoOfItems FROM ProdnIWORet"),
             header);
    QVERIFY(header.contains("|IW-3|01/06/2026 10:30:00 AM|2026-06-01 00:00:00|"));
    test::ledgerSound(f);

    QVERIFY(notes.remove(o.key).ok());
    QCOMPARE(balances(f), QString("4,8"));
    QCOMPARE(f.count("ProdnIWORet") + f.count("ProdnIWOretSub") + f.count("StoreAdd", "TS = 6"), 0);
    test::ledgerSound(f);
}

void TstReturnNotes::receiptAndLocks()
{
    Fixture f;
    setUp(f, true);
    f.exec("UPDATE ProdnIWOissSub SET Qty = 20, BalQty = 20 WHERE DcId = 5");
    ReturnNotes notes(f.open());
    const DocOutcome o = notes.save(note("10", 5), true, true);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(row(f, "SELECT a.TS, a.StoreId, a.CostCntrId, a.PrepBy, s.Qty, s.BalQty, s.Rate * s.Qty FROM StoreAdd a "
                    "JOIN StoreAddSub s ON s.Id = a.Id WHERE a.Id = (SELECT tmpStoreAddId FROM ProdnIWORet)"),
             QString("6|2|2|Press shop|10|10|125"));
    // Another issue of the receiving store draws the lot.
    f.exec("CREATE TABLE IF NOT EXISTS MatlIssNote (Id INTEGER PRIMARY KEY, StoreIssId INTEGER DEFAULT 0)");
    f.exec("INSERT INTO MatlIssNote (Id, StoreIssId) VALUES (1, 0)");
    {
        QSqlDatabase db = f.open();
        Tx tx(db);
        stock::StockLedger ledger(db);
        QVERIFY(ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, 1}, true, stock::IssueSource::store(2), {},
                                       {{1, 2, QString(), parseNumber("1"), std::nullopt}})
                    .ok());
        QVERIFY(tx.commit());
    }
    ReturnNoteEntry m = note("10", 5);
    m.dcId = o.key;
    const QString drawn = " is not Allowed, Since Some material has been issued  after receiving this challan: R-1";
    QCOMPARE(notes.save(m, false, true).text, "Modification" + drawn);
    QCOMPARE(notes.remove(o.key).text, "Deletion" + drawn);
    // A store credit note on it comes first.
    f.exec("UPDATE ProdnIWORet SET SCNProdId = 1");
    QCOMPARE(notes.remove(o.key).text, QString("Deletion not allowed , since Store Credit Note  already raised for this GRN!!!"));
    QCOMPARE(row(f, "SELECT BalQty FROM ProdnIWOissSub WHERE DcId = 5"), QString("10"));
    test::ledgerSound(f);

    // Saved with the switch off: never a receipt, also when modified with it on.
    ReturnNoteEntry e = note("2", 5);
    e.dcNo = "R-2";
    const DocOutcome off = notes.save(e, true, false);
    QVERIFY(off.ok());
    e.dcId = off.key;
    QVERIFY(notes.save(e, false, true).ok());
    QCOMPARE(f.scalar("SELECT tmpStoreAddId FROM ProdnIWORet WHERE DcId = ?", {off.key}).toInt(), 0);
}

void TstReturnNotes::failureAfterTheDrawWritesNothing()
{
    Fixture f;
    setUp(f, true);
    f.exec("CREATE TRIGGER fail_link BEFORE UPDATE OF tmpStoreAddId ON ProdnIWORet WHEN NEW.tmpStoreAddId <> 0 "
           "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    const DocOutcome o = ReturnNotes(f.open()).save(note("10"), true, true);
    QVERIFY(!o.ok());
    QCOMPARE(balances(f), QString("4,8"));
    QCOMPARE(tallies(f), QString("0,0"));
    QCOMPARE(f.count("ProdnIWORet") + f.count("ProdnIWOretSub") + f.count("ProductL") + f.count("StoreAdd", "TS = 6"), 0);
    test::ledgerSound(f);
}

// A note of 10 saved while only 7 were open (trace 3,7): its Modify is held to what
// is open plus the 7 it drew there and the 3 it kept undrawn, so it can be saved
// unchanged; a line raised beyond that is refused with the figure.
void TstReturnNotes::modifyOfALineOverWhatWasOpen()
{
    Fixture f;
    setUp(f, false);
    f.exec("UPDATE ProdnIWOissSub SET Qty = 7, BalQty = 0 WHERE DcId = 3");
    f.exec("UPDATE ProdnIWOiss SET DcTally = 1 WHERE DcId = 3");
    f.exec("INSERT INTO ProdnIWORet (DcId, DcNo, DcDateT, tmpStoreId, RefDcNo, SCNProdId, tmpStoreAddId) "
           "VALUES (1, 'R-1', '2026-06-12 09:00:00', 2, 'IW-3', 0, 0)");
    f.exec("INSERT INTO ProductL (ProdId, ProdName, ItemId) VALUES (1, 'Nut finished', 2)");
    f.exec("INSERT INTO ProdnIWOretSub (DcId, SlNo, ProductId, ItemId, Qty, UpdateTrack, RejQty) VALUES (1, 1, 1, 2, 10, '3,7', 0)");
    f.exec("UPDATE ProdnIWOissSub SET BalQty = 0 WHERE DcId = 5");
    ReturnNotes notes(f.open());
    ReturnNoteEntry m = note("10", 3);
    m.dcId = 1;
    m.refText = "IW-3";
    m.remark = "checked";
    QCOMPARE(notes.validate(m, 1).text, QString());
    const DocOutcome o = notes.save(m, false, false);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(row(f, "SELECT DcRem FROM ProdnIWORet"), QString("checked"));
    QCOMPARE(row(f, "SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), QString("3,7|10"));
    m.lines[0].qty = "10.5";
    QCOMPARE(notes.save(m, false, false).text, QString("In Row: 1 , Qty should not be greater than 10"));
    QCOMPARE(row(f, "SELECT UpdateTrack, Qty FROM ProdnIWOretSub"), QString("3,7|10"));
}

QTEST_GUILESS_MAIN(TstReturnNotes)
#include "tst_returnnotes.moc"
