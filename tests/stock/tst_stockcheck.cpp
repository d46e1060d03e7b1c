// The stock ledger's invariant checker finds each kind of damage; the maintenance
// command reports it for every year database without changing anything; upgrading
// an older year database adds the ledger's index of open lots.
#include "stocksupport.h"
#include "core/platform/textnumber.h"
#include "testsupport.h"

#include "catalog/catalog.h"
#include "core/admin/yearsetup.h"
#include "core/platform/transaction.h"
#include "stock/stockcheck.h"
#include "stock/stockledger.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;
using namespace velto::stock;

namespace {

// Each line gets serial number 1, even when two stand in one receipt; the damage rows below tell
// lots and lines apart by receipt or issue id and item.
StockLine line(qint64 item, const char* qty)
{
    StockLine l;
    l.slNo = 1;
    l.itemId = item;
    l.qty = parseNumber(QString::fromLatin1(qty));
    return l;
}

// Receipts 1 (5 of item 1) and 2 (5 of item 1, 4 of item 2) in store 1; issue 1 draws
// 7 of item 1 (lot 1 whole, 2 of lot 2) and 1 of item 2.
void buildLedger(QSqlDatabase db)
{
    Tx tx(db);
    test::ensureStockDocTables(db);
    test::addItem(db, 1, QStringLiteral("BOLT"), 1);
    test::addItem(db, 2, QStringLiteral("NUT"), 1);
    test::addStore(db, 1, QStringLiteral("MAIN"));
    StockLedger ledger(db);
    // One receipt is posted per pass, so a fresh database numbers them 1 and 2, the ids the damage
    // statements and the expected messages rely on.
    for (const QList<StockLine>& lines : {QList<StockLine>{line(1, "5")}, QList<StockLine>{line(1, "5"), line(2, "4")}}) {
        const qint64 key = test::addDocRow(db, StockDoc::GeneralCreditNote);
        QCOMPARE(ledger.PostStockReceipt({StockDoc::GeneralCreditNote, key}, true, {1, 0, {}, {}}, lines).status, PostStatus::Posted);
    }
    const qint64 key = test::addDocRow(db, StockDoc::MaterialIssueNote);
    // The 7 of item 1 leaves lot 1 at 0 with trace 1,5 and lot 2 at 3 with trace 1,2. The single
    // item 2 leaves its lot at 3 with trace 1,1. On the issue side the lines hold 1,5,2,2 and 2,1.
    // Every damage row below changes one of these figures or a row beside them, so a change here
    // means recomputing the messages.
    QCOMPARE(ledger.ConsumeLotsFifo({StockDoc::MaterialIssueNote, key}, true, IssueSource::store(1), {}, {line(1, "7"), line(2, "1")}).id, 1);
    QVERIFY(tx.commit());
}

// Hashes the bytes of the file, not its rows, so even a write that left every row equal would show
// as a difference.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class TestStockCheck : public QObject {
    Q_OBJECT
private slots:
    void findsDamage_data();
    void findsDamage();
    void commandReportsEveryYearAndChangesNothing();
    void upgradeAddsTheOpenLotIndexAndDocumentTables();
};

void TestStockCheck::findsDamage_data()
{
    // The damage is one SQL statement run on the sound ledger, and an empty one leaves it sound.
    // The found texts are fragments that must occur in the report, which may hold other problems
    // as well.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("sound") << "" << QStringList();
    // The balance of 3 becomes 4, so quantity less balance is 1 while the lot's trace still sums
    // to 2.
    QTest::newRow("balance raised without a trace") << "UPDATE StoreAddSub SET BalQty = 4 WHERE Id = 2 AND ItemId = 1"
                                                   << QStringList{"Lot 2 of item 1: quantity 5 less balance 4 is not the 2 its trace records."};
    // The trace is raised to 6 along with the balance of -1, so 5 less -1 still equals what the
    // trace sums to; the sign alone has to give the lot away.
    QTest::newRow("balance below zero") << "UPDATE StoreAddSub SET BalQty = -1, Trak = '1,6' WHERE Id = 1"
                                        << QStringList{"Lot 1 of item 1: balance -1 is below zero."};
    QTest::newRow("balance above quantity") << "UPDATE StoreAddSub SET BalQty = 6 WHERE Id = 2 AND ItemId = 2"
                                            << QStringList{"Lot 2 of item 2: balance 6 is above its quantity 4."};
    QTest::newRow("issue line asks more than it drew") << "UPDATE StoreIssSub SET IssQty = 8 WHERE ItemId = 1"
                                                       << QStringList{"Issue 1, item 1: 8 was asked for but its trace draws 7."};
    // A trace is a list of pairs; here lot 2 has lost its quantity, leaving three figures that
    // cannot be paired.
    QTest::newRow("damaged trace") << "UPDATE StoreIssSub SET Trak = '1,5,2' WHERE ItemId = 1"
                                   << QStringList{"the trace is damaged"};
    // The asked quantity is lowered to 6 to match 5 plus 1, so the issue line agrees with itself.
    // Only comparing it with the lots' traces shows the damage, and each side reports its own
    // unmatched draw.
    QTest::newRow("traces disagree") << "UPDATE StoreIssSub SET Trak = '1,5,2,1', IssQty = 6 WHERE ItemId = 1"
                                     << QStringList{"The lot records issue 1 drawing 2 of item 1 from lot 2, but the issue line does not.",
                                                    "The issue line records issue 1 drawing 1 of item 1 from lot 2, but the lot does not."};
    // With the trace gone and the balance back at 5, the lot is consistent by itself; the issue
    // line that still names it is the only evidence of the draw.
    QTest::newRow("lot lost its draw") << "UPDATE StoreAddSub SET Trak = NULL, BalQty = 5 WHERE Id = 1"
                                       << QStringList{"The issue line records issue 1 drawing 5 of item 1 from lot 1, but the lot does not."};
    QTest::newRow("line without its header") << "DELETE FROM StoreIss" << QStringList{"Issue line 1, item 1, has no issue header."};
    QTest::newRow("receipt id not from the counter") << "DELETE FROM AutoCITS WHERE CurrNo = 2"
                                                     << QStringList{"Receipt 2 has an id the receipt counter never gave."};
    // A figure that lost its number (a NULL written for an invalid decimal) is damage.
    QTest::newRow("lot quantity NULL") << "UPDATE StoreAddSub SET Qty = NULL WHERE Id = 1"
                                       << QStringList{"Lot 1 of item 1: the quantity is missing (NULL)."};
    // SQLite keeps text it cannot convert to a number as text, so such a value can really sit in a
    // numeric column.
    QTest::newRow("balance as text") << "UPDATE StoreAddSub SET BalQty = 'x' WHERE Id = 1"
                                     << QStringList{"Lot 1 of item 1: the balance x is not a valid number."};
    QTest::newRow("issue quantity NULL") << "UPDATE StoreIssSub SET IssQty = NULL WHERE ItemId = 2"
                                         << QStringList{"Issue 1, item 2: the quantity is missing (NULL)."};
    // This row belongs to the issue note's own lines, not to the ledger's tables, which stay
    // sound; the checker has to read the document lines too.
    QTest::newRow("issue note line quantity NULL") << "INSERT INTO MatlIssNoteSub (Id, SlNo, ItemId, Qty) VALUES (1, 1, 1, NULL)"
                                                   << QStringList{"Issue note 1, line 1: the quantity is missing (NULL)."};
}

void TestStockCheck::findsDamage()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, found);

    test::Fixture f;
    QSqlDatabase db = f.open();
    buildLedger(db);
    if (!damage.isEmpty())
        QVERIFY(test::stockExec(db, damage));
    const StockCheckReport report = checkStockLedger(db);
    // No damage statement adds or removes a lot row, so the count stays at three: item 1 in
    // receipts 1 and 2, and item 2 in receipt 2.
    QCOMPARE(report.lots, 3);
    for (const QString& text : found)
        QVERIFY2(report.problems.join(QLatin1Char('\n')).contains(text), qPrintable(report.problems.join(QLatin1Char('\n'))));
    // A sound ledger must report nothing at all. For a damaged one the total must equal the length
    // of the list, so with this few problems none is counted without being listed.
    if (found.isEmpty())
        QCOMPARE(report.problems, QStringList());
    else
        QCOMPARE(report.problemCount, qint64(report.problems.size()));
}

void TestStockCheck::commandReportsEveryYearAndChangesNothing()
{
    test::Fixture f;
    {
        // The ledger is committed and this handle leaves its scope before the tool opens the same
        // file from a process of its own.
        QSqlDatabase db = f.open();
        buildLedger(db);
    }
    // Runs the year tool's check on the fixture's folder, hands back its standard output and
    // returns its exit code: 0 when the ledger is sound, 2 when problems were found.
    auto run = [&](QString* output) {
        QProcess p;
        p.start(QStringLiteral(VELTO_YEAR_TOOL), {QStringLiteral("check"), QStringLiteral("--folder"), f.root()});
        p.waitForFinished(60000);
        *output = QString::fromUtf8(p.readAllStandardOutput());
        return p.exitCode();
    };
    QString output;
    QCOMPARE(run(&output), 0);
    // The three draws are lot 1 and lot 2 for item 1 and lot 2 for item 2, spread over two issue
    // lines.
    QVERIFY2(output.contains(QLatin1String("2026-27: sound (3 lots, 2 issue lines, 3 draws)")), qPrintable(output));

    // The balance of 3 drops to 0, so 4 less 0 is 4 against the 1 in the trace.
    f.exec(QStringLiteral("UPDATE StoreAddSub SET BalQty = 0 WHERE Id = 2 AND ItemId = 2"));
    // Taken after the damage is written, so the comparison below covers the run of the tool alone.
    const QByteArray before = fileHash(f.yearPath());
    QCOMPARE(run(&output), 2);
    QVERIFY2(output.contains(QLatin1String("Lot 2 of item 2: quantity 4 less balance 0 is not the 1 its trace records.")), qPrintable(output));
    QCOMPARE(fileHash(f.yearPath()), before);
}

void TestStockCheck::upgradeAddsTheOpenLotIndexAndDocumentTables()
{
    test::Fixture f;
    {
        QSqlDatabase db = f.open();
        buildLedger(db);
        // The index, the document tables and the version number are set back together. The upgrade
        // has to start from version 1 and find the tables that version would lack.
        QVERIFY(test::stockExec(db, QStringLiteral("DROP INDEX StoreAddSub_Open")));
        // A year database of the ledger alone, before the inventory documents.
        for (const char* t : {"toolcrib", "SCNGenSub", "MatlIssNoteSub"})
            QVERIFY(test::stockExec(db, QStringLiteral("DROP TABLE ") + QLatin1String(t)));
        QVERIFY(test::stockExec(db, QStringLiteral("UPDATE SchemaVersion SET Version = 1 WHERE Module = 'stock'")));
    }
    QStringList report;
    QString error;
    QVERIFY2(YearSetup::upgrade(allSchemaModules(), &report, &error), qPrintable(error));
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'StoreAddSub_Open'")).toInt(), 1);
    // Going from 1 to 3 shows that the upgrade carried the module through to its newest version
    // instead of stopping after one step.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Version FROM SchemaVersion WHERE Module = 'stock'")).toInt(), 3);
    // The document tables come back; a new tool crib entry is open for return.
    f.exec(QStringLiteral("INSERT INTO toolcrib (EntryId, ItemId, QtyIssued) VALUES (1, 1, 2)"));
    // The insert leaves returnn out, so the 0 read here is the default of the recreated column.
    QCOMPARE(f.scalar(QStringLiteral("SELECT returnn FROM toolcrib")).toInt(), 0);
    QCOMPARE(f.count(QStringLiteral("SCNGenSub")), 0);
    QCOMPARE(f.count(QStringLiteral("MatlIssNoteSub")), 0);
    // The three lots were there before the upgrade, which must add to the ledger without
    // rebuilding it.
    QCOMPARE(f.count(QStringLiteral("StoreAddSub")), 3);
    // The draw query is led by that index.
    QSqlQuery q(f.open());
    // In SQLite a CROSS JOIN keeps the written table order, so StoreAddSub is the outer loop and
    // the first row of the plan describes how it is searched. Column 3 holds that description.
    QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT s.Id, s.BalQty, s.Trak FROM StoreAddSub s CROSS JOIN StoreAdd a "
                                  "WHERE s.ItemId = 1 AND s.BalQty > 0 AND a.Id = s.Id AND a.StoreId = 1 ORDER BY s.Id")));
    QVERIFY(q.next());
    QVERIFY2(q.value(3).toString().contains(QLatin1String("StoreAddSub_Open")), qPrintable(q.value(3).toString()));
}

QTEST_GUILESS_MAIN(TestStockCheck)
#include "tst_stockcheck.moc"
