// The cost estimate without its screen: the arithmetic in exact decimals with its
// half-to-even roundings, and the stored estimate written whole or not at all.
#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "itemsyear.h"
#include "planning/estimate.h"
#include "catalog/catalog.h"
#include "core/platform/schema.h"

#include <QTest>

using namespace velto;
using namespace velto::planning;
using velto::test::Fixture;

Q_DECLARE_METATYPE(velto::planning::EstimateInput)

namespace {

Decimal n(const char* text) { return parseNumber(QString::fromLatin1(text)); }

EstimateRecord sample(int item = test::ShaftComponent)
{
    EstimateRecord r;
    r.sno = QStringLiteral(" 7 ");
    r.itemId = item;
    r.qty = Decimal(10);
    r.contact = QStringLiteral("Mr. Rao");
    r.dat = QStringLiteral("15/12/2026");
    r.typeOfWork = QStringLiteral("Manufacturing");
    r.custId = 1;
    r.mtlSqr = QStringLiteral("EN8");
    r.rmthSqr = Decimal(25);
    r.overp = Decimal(10);
    r.marp = Decimal(15);
    r.riskp = Decimal(5);
    r.grand = n("917.41");
    r.processes = {{1, Decimal(400), n("2.5")}, {2, Decimal(150), Decimal()}, {3, Decimal(500), Decimal(1)}};
    return r;
}

} // namespace

class TestEstimate : public QObject, test::ItemsYear {
    Q_OBJECT

private slots:
    void init()
    {
        openItemsYear();
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0)");
    }
    void cleanup() { closeItemsYear(); }

    void calcEstimate_data()
    {
        QTest::addColumn<EstimateInput>("in");
        QTest::addColumn<QStringList>("figures");  // rmkg rmcost rmKg rmCost rmTotal conv total over mar risk grand
        EstimateInput rect;
        rect.rmth = Decimal(25), rect.rmwd = Decimal(40), rect.rmlen = Decimal(120), rect.den = n("7.85"), rect.rmrate = Decimal(60);
        QTest::newRow("rectangular bar") << rect
                                         << QStringList{"0.94", "56.4", "0", "0", "56.4", "0", "56.4", "0", "0", "0", "56.4"};
        EstimateInput round;
        round.rmdia = Decimal(40), round.rmLen = Decimal(100), round.density = n("7.85"), round.rmRate = Decimal(50);
        QTest::newRow("round bar, 3.14") << round
                                         << QStringList{"0", "0", "0.98596", "49.3", "49.3", "0", "49.3", "0", "0", "0", "49.3"};
        EstimateInput all = rect;
        all.rmdia = round.rmdia, all.rmLen = round.rmLen, all.density = round.density, all.rmRate = round.rmRate;
        all.amounts = {Decimal(300), Decimal(300)};
        all.overp = Decimal(10), all.marp = Decimal(15), all.riskp = Decimal(5);
        QTest::newRow("both bars, processes, percentages")
            << all << QStringList{"0.94", "56.4", "0.98596", "49.3", "105.7", "600", "705.7", "70.57", "105.855", "35.285", "917.41"};
        // Where half to even and half up part: 0.125 kg (not 0.13), a cost of
        // 2 x 0.125 x ... and a conversion of 0.005 (0, not 0.01).
        EstimateInput halves;
        halves.rmth = Decimal(5), halves.rmwd = Decimal(5), halves.rmlen = Decimal(5000), halves.den = Decimal(1);
        halves.rmrate = n("0.5");
        halves.amounts = {n("0.005")};
        QTest::newRow("halves to even") << halves
                                        << QStringList{"0.12", "0.06", "0", "0", "0.06", "0", "0.06", "0", "0", "0", "0.06"};
        // The round bar keeps six places: 0.69411584 kg is 0.694116.
        EstimateInput six;
        six.rmdia = Decimal(16), six.rmLen = n("431.75"), six.density = Decimal(8);
        QTest::newRow("six places") << six << QStringList{"0", "0", "0.694116", "0", "0", "0", "0", "0", "0", "0", "0"};
    }
    void calcEstimate()
    {
        QFETCH(EstimateInput, in);
        QFETCH(QStringList, figures);
        const EstimateFigures e = planning::calcEstimate(in);
        QVERIFY(e.refusal().isEmpty());
        const QList<Decimal> got{e.rmkg, e.rmcost, e.rmKg, e.rmCost, e.rmTotal, e.conv, e.total, e.over, e.mar, e.risk, e.grand};
        QStringList texts;
        for (const Decimal& d : got)
            texts << d.toPlainString();
        QCOMPARE(texts, figures);
    }

    // Texts trimmed with one blank after them; only processes with an amount stored;
    // the id taken in the save; the newest estimate's percentages.
    void saveModifyDelete()
    {
        f->exec("INSERT INTO KeyMarks (TableName, LastKey) VALUES ('Estimate', 4)");
        const EstimateWrite w = saveEstimate(*p, sample(), false);
        QVERIFY2(w.ok, qPrintable(w.error));
        QCOMPARE(w.id, 5);
        QCOMPARE(f->rows("SELECT Sno, Contact, MtlSQR, FnsizeSQR FROM Estimate"), QStringList{"7 |Mr. Rao |EN8 | "});
        QCOMPARE(f->rows("SELECT Id, ProcId, HrlyRate, Hrs FROM EstimateSub ORDER BY ProcId"),
                 (QStringList{"5|1|400|2.5", "5|3|500|1"}));
        const auto back = readEstimate(*p, 5);
        QVERIFY(back);
        QCOMPARE(back->sno, QStringLiteral("7"));
        QCOMPARE(back->fnsizeSqr, QString());
        QCOMPARE(back->processes.size(), 2);

        EstimateRecord changed = sample();
        changed.id = 5;
        changed.overp = Decimal(12);
        changed.processes = {{2, Decimal(150), Decimal(4)}};
        QVERIFY(saveEstimate(*p, changed, true).ok);
        QCOMPARE(f->rows("SELECT Id, ProcId, Hrs FROM EstimateSub"), QStringList{"5|2|4"});
        Decimal o, m, r;
        QVERIFY(latestPercentages(*p, &o, &m, &r));
        QCOMPARE(o, Decimal(12));

        QVERIFY(deleteEstimate(*p, 5).ok);
        QCOMPARE(f->count("Estimate"), 0);
        QCOMPARE(f->count("EstimateSub"), 0);
        QVERIFY(!latestPercentages(*p, &o, &m, &r));
        // A deleted estimate's number is never given again.
        QCOMPARE(saveEstimate(*p, sample(), false).id, 6);
    }

    // A write that fails halfway leaves nothing of it: save, modify and delete.
    void failureMidWriteLeavesNothing()
    {
        QVERIFY(saveEstimate(*p, sample(), false).ok);
        const QStringList before = f->rows("SELECT * FROM Estimate");
        const QStringList linesBefore = f->rows("SELECT * FROM EstimateSub");
        f->exec("CREATE TRIGGER no_grinding BEFORE INSERT ON EstimateSub WHEN NEW.ProcId = 3 "
                "BEGIN SELECT RAISE(ABORT, 'injected'); END");
        f->messages.setViolationHandler([](const QString&) {});

        EstimateWrite w = saveEstimate(*p, sample(), false);
        QVERIFY(!w.ok && w.reported);
        EstimateRecord changed = sample();
        changed.id = 1;
        changed.sno = QStringLiteral("99");
        QVERIFY(!saveEstimate(*p, changed, true).ok);
        QCOMPARE(f->rows("SELECT * FROM Estimate"), before);
        QCOMPARE(f->rows("SELECT * FROM EstimateSub"), linesBefore);

        f->exec("CREATE TRIGGER keep_lines BEFORE DELETE ON EstimateSub BEGIN SELECT RAISE(ABORT, 'injected'); END");
        QVERIFY(!deleteEstimate(*p, 1).ok);
        QCOMPARE(f->rows("SELECT * FROM Estimate"), before);
        QCOMPARE(f->rows("SELECT * FROM EstimateSub"), linesBefore);
    }

    // Modify and Delete of an estimate another workstation deleted change nothing and
    // say so; an item deleted meanwhile refuses the save.
    void goneRowsRefuse()
    {
        EstimateRecord gone = sample();
        gone.id = 42;
        EstimateWrite w = saveEstimate(*p, gone, true);
        QVERIFY(!w.ok && !w.reported && !w.error.isEmpty());
        QVERIFY(!deleteEstimate(*p, 42).ok);
        w = saveEstimate(*p, sample(999), false);
        QVERIFY(!w.ok && w.error.contains(QStringLiteral("no longer exists")));
        QCOMPARE(f->count("Estimate"), 0);
    }

    // The estimate itself refuses what its screen refuses, whoever calls it: a
    // customer that is not there, no quantity, a grand total of 0.
    void refusesWhatTheScreenRefuses_data()
    {
        QTest::addColumn<int>("custId");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("customer gone") << 7 << "10" << "917.41" << "customer";
        QTest::newRow("no quantity") << 1 << "0" << "917.41" << "Please Enter the Quantity";
        QTest::newRow("grand total 0") << 1 << "10" << "0" << "Grand Total Should Not be  Zero";
    }
    void refusesWhatTheScreenRefuses()
    {
        QFETCH(int, custId);
        QFETCH(QString, qty);
        QFETCH(QString, grand);
        QFETCH(QString, refusal);
        EstimateRecord r = sample();
        r.custId = custId;
        r.qty = parseNumber(qty);
        r.grand = parseNumber(grand);
        const EstimateWrite w = saveEstimate(*p, r, false);
        QVERIFY(!w.ok && !w.reported);
        QVERIFY2(w.error.contains(refusal), qPrintable(w.error));
        QCOMPARE(f->count("Estimate"), 0);
    }

    // A year database made before the estimate kept its figures gets them (and keeps
    // its estimates) by the upgrade.
    void upgradeAddsTheFigures()
    {
        f->exec("DROP TABLE Estimate");
        f->exec("DROP TABLE EstimateSub");
        f->exec("CREATE TABLE Estimate (Id INTEGER, ItemId INTEGER, CustId INTEGER, PRIMARY KEY (Id))");
        f->exec("CREATE TABLE EstimateSub (Id INTEGER, ProcId INTEGER, PRIMARY KEY (Id, ProcId))");
        f->exec("INSERT INTO Estimate (Id, ItemId, CustId) VALUES (1, 2, 1)");
        QSqlDatabase db = f->open();
        QString error;
        QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
        QVERIFY(Schema::recordedVersion(db, QStringLiteral("planning")) >= 2);
        QCOMPARE(f->rows("SELECT Id, ItemId, Sno, grand FROM Estimate"), QStringList{"1|2|NULL|NULL"});
        f->exec("INSERT INTO EstimateSub (Id, ProcId, HrlyRate, Hrs) VALUES (1, 1, 400, 2)");
        QVERIFY(saveEstimate(*p, sample(), false).ok);
    }

    // Process lines that cannot be read are told apart from an estimate without any.
    void unreadableLinesAreNotNone()
    {
        QVERIFY(saveEstimate(*p, sample(), false).ok);
        f->exec("ALTER TABLE EstimateSub RENAME TO EstimateSubGone");
        f->messages.setViolationHandler([](const QString&) {});
        bool linesFailed = false;
        const auto r = readEstimate(*p, 1, nullptr, &linesFailed);
        QVERIFY(r && linesFailed);
    }
};

QTEST_MAIN(TestEstimate)
#include "tst_estimate.moc"
