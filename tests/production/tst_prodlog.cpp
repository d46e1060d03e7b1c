// The production log's records: the checks in their order, the overlap decisions,
// a run written, rewritten and deleted with its stoppage rows in one transaction,
// and serials never given twice.
#include "production/prodlog.h"
#include "testsupport.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// Drives ProductionLog through ValidateProductionLog, save, load and remove on a database that
// each test seeds for itself. entry() builds a run that passes the checks, and a test then spoils
// or shifts the parts it is about. Results are judged by the outcome returned (key, text, gone,
// overlap) and by the rows read straight from DailyProd and dailyProdSub. The runs share this one
// date, so those logged in one test meet in the overlap check and in the lists.
const QDate Day(2026, 3, 10);

void addLogMasters(Fixture& f)
{
    f.exec("INSERT INTO Machine (MachId, MachName) VALUES (1, 'CNC-1'), (2, 'LATHE')");
    // Machine Operator and OPERATOR both count as operators; the clerk and the employee with
    // status 0 are there to be left out, so pendingOperators starts with Ravi and Sunil.
    f.exec("INSERT INTO staff (StaffId, StaffName, StatusC, Desig) VALUES (1, 'Ravi', 1, 'Machine Operator'), "
           "(2, 'Sunil', 1, 'OPERATOR'), (3, 'Gita', 1, 'Clerk'), (4, 'Old', 0, 'OPERATOR')");
    f.exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'ACME', 0)");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CycleTime, Hide) VALUES (1, 'SHAFT', 'Shaft', 2, 0), "
           "(2, 'PIN', 'Pin', 0.75, 0)");
    // With serial 3 missing, a row's place and its serial differ: Setting is the third row but has
    // serial 4, so minutes matched by position would go astray.
    f.exec("INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (1, 'Power', 100), (2, 'Tool', 50), "
           "(4, 'Setting', 0)");
}

ProdRunEntry entry(const QString& item = "SHAFT", QTime from = QTime(8, 0), QTime to = QTime(11, 0))
{
    ProdRunEntry e;
    e.day = Day;
    e.from = from;
    e.to = to;
    e.machine = " CNC-1 ";
    e.operatorName = "Ravi";
    e.customer = "ACME";
    e.item = item;
    // The figures fit SHAFT from 08:00 to 11:00: 180 minutes at 2 a piece make 90, 10 minutes
    // credited at 100 % take off 5 and leave 85, and the bonus is 5 / 90 = 5.56 %. Work efficiency
    // is (81.05 - 1) / 90 = 88.94 %. save stores them as given: the eight-hour run in
    // saveModifyDelete still holds 85 and 90.
    e.fullTarget = "90.0";
    e.target = "85.0";
    e.qty = "81.05";
    e.rejQty = "1";
    e.idle = "10";
    e.workEff = "88.94 %";
    e.bonusEff = "5.56 %";
    e.rejReason = "burr";
    e.category = "Finish";
    e.remarks = " ok ";
    // Keyed by the serial of the stoppage type; an empty text means no minutes, and save writes it
    // as a row with 0.
    e.stoppage = {{1, "10"}, {2, ""}, {4, ""}};
    return e;
}

} // namespace

class TstProdLog : public QObject {
    Q_OBJECT
private slots:
    void refusalsInOrder_data();
    void refusalsInOrder();
    void overlapDecisions_data();
    void overlapDecisions();
    void saveModifyDelete();
    void failureLeavesNothing();
    void listsOfTheDate();
    void namesInAnyCase();
};

// Each row spoils one box and names the message and the box that gets the focus. The name put in
// field must be a key of the hash in refusalsInOrder, whose lookup gives a null pointer otherwise.
void TstProdLog::refusalsInOrder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::newRow("machine") << "machine" << "CNC" << "Select an existing MACHINE ....." << "txtMach";
    QTest::newRow("operator") << "operator" << "Nobody" << "Select an existing OPERATOR....." << "txtOper";
    QTest::newRow("customer") << "customer" << "" << "Select a CUSTOMER ....." << "txtCust";
    QTest::newRow("item") << "item" << "SHAF" << "Select a ITEM/COMPONENT....." << "txtItem";
    QTest::newRow("qty") << "qty" << " " << "Enter the Quantity..." << "txtQty";
    // 90 is more than the 81.05 produced; the focus goes to the quantity box, not to the rejected
    // one.
    QTest::newRow("rejected") << "rejQty" << "90" << "Rejected Qty cannot be more than Qty Produced..." << "txtQty";
    // The window of entry() has 180 minutes, so half a minute more is refused.
    QTest::newRow("idle") << "idle" << "180.5" << "Your Total Idle Time should not Exceed the Total Available Time !!!"
                          << "txtMachIdleTime";
}

void TstProdLog::refusalsInOrder()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    Fixture f;
    addLogMasters(f);
    ProductionLog log(f.open());
    // The unspoiled entry has to pass first, or a refusal below could come from something other
    // than the spoiled box. Key 0 stands for a new run.
    QVERIFY(log.ValidateProductionLog(entry(), 0).ok());
    ProdRunEntry e = entry();
    QHash<QString, QString*> boxes{{"machine", &e.machine}, {"operator", &e.operatorName}, {"customer", &e.customer},
                                   {"item", &e.item},       {"qty", &e.qty},               {"rejQty", &e.rejQty},
                                   {"idle", &e.idle}};
    *boxes.value(field) = value;
    // A later box wrong as well: the earlier refusal comes first.
    if (field != "idle")
        e.idle = "999";
    const ProdLogRefusal r = log.ValidateProductionLog(e, 0);
    QCOMPARE(r.text, text);
    QCOMPARE(r.field, focus);
}

// The run under test is for SHAFT throughout and is refused in two cases: one of its times lies
// strictly inside a window logged for that item, or both its times equal the logged ones.
void TstProdLog::overlapDecisions_data()
{
    QTest::addColumn<QString>("loggedItem");
    QTest::addColumn<QTime>("loggedFrom");
    QTest::addColumn<QTime>("loggedTo");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("refused");
    QTest::newRow("end inside") << "SHAFT" << QTime(8, 0) << QTime(11, 0) << QTime(10, 0) << QTime(12, 0) << true;
    QTest::newRow("another item") << "PIN" << QTime(8, 0) << QTime(11, 0) << QTime(10, 0) << QTime(12, 0) << false;
    QTest::newRow("same window") << "SHAFT" << QTime(8, 0) << QTime(11, 0) << QTime(8, 0) << QTime(11, 0) << true;
    // 06:00 and 14:00 both lie outside 07:00-13:00, so neither end is inside although the windows
    // overlap.
    QTest::newRow("encloses") << "SHAFT" << QTime(7, 0) << QTime(13, 0) << QTime(6, 0) << QTime(14, 0) << false;
    QTest::newRow("shares an end") << "SHAFT" << QTime(8, 0) << QTime(11, 0) << QTime(8, 0) << QTime(12, 0) << false;
    // Across midnight the texts compare as they are: 22:00-06:00 holds nothing strictly
    // inside it, so a later 23:00-01:00 is not reported.
    QTest::newRow("across midnight") << "SHAFT" << QTime(22, 0) << QTime(6, 0) << QTime(23, 0) << QTime(1, 0) << false;
    // Nothing lies strictly inside this window either; it is the equality of both times that
    // refuses.
    QTest::newRow("C twice") << "SHAFT" << QTime(22, 0) << QTime(6, 0) << QTime(22, 0) << QTime(6, 0) << true;
}

void TstProdLog::overlapDecisions()
{
    QFETCH(QString, loggedItem);
    QFETCH(QTime, loggedFrom);
    QFETCH(QTime, loggedTo);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, refused);
    Fixture f;
    addLogMasters(f);
    ProductionLog log(f.open());
    const DocOutcome first = log.save(entry(loggedItem, loggedFrom, loggedTo), 0);
    QVERIFY2(first.ok(), qPrintable(first.text));
    const ProdLogRefusal r = log.ValidateProductionLog(entry("SHAFT", from, to), 0);
    QCOMPARE(r.overlap, refused);
    if (refused)
        QCOMPARE(r.text, QString("Check the Timings of Production \n\nClick OK to see the timings you entered already..."));
    // Modify never compares a run with itself.
    if (loggedItem == "SHAFT")
        QVERIFY(log.ValidateProductionLog(entry("SHAFT", loggedFrom, loggedTo), first.key).ok());
}

void TstProdLog::saveModifyDelete()
{
    Fixture f;
    addLogMasters(f);
    ProductionLog log(f.open());
    // Shift C on 10 March: both times on the log date, 8 hours.
    DocOutcome o = log.save(entry("SHAFT", QTime(22, 0), QTime(6, 0)), 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(o.key, 1);
    // Names are stored as ids and percent texts as plain numbers. The hours come to 8 although the
    // end is stored earlier than the start. Remarks are trimmed, while the rejection reason gets a
    // blank after it.
    QCOMPARE(f.rows("SELECT SlNo, ProdDateT, Machine, FromHr, ToHr, Hrs, Staff, Customer, ItemId, TargQty, FullTargQty, Qty, "
                    "RejQty, MachIdleTime, workEff, BonusEff, RejReason, category, Remarks FROM DailyProd"),
             QStringList{"1|2026-03-10 00:00:00|1|2026-03-10 22:00:00|2026-03-10 06:00:00|8|1|1|1|85|90|81.05|1|10|88.94|5.56|"
                         "burr |Finish|ok"});
    QCOMPARE(f.rows("SELECT DailyProdSlNo, SlNo, idleHrs FROM dailyProdSub ORDER BY SlNo"),
             (QStringList{"1|1|10", "1|2|0", "1|4|0"}));
    // Shown again: the minutes go to their type by serial, past the gap at 3.
    f.exec("UPDATE dailyProdSub SET idleHrs = 7.5 WHERE SlNo = 4");
    auto run = log.load(1);
    QVERIFY(run);
    QCOMPARE(run->stoppage.value(4), Decimal::fromDouble(7.5));
    QCOMPARE(shiftOf(run->from.time(), run->to.time()), Shift::C);

    // Modify: an emptied category keeps the stored one; a long reason is cut to 148 and a blank.
    ProdRunEntry e = entry("SHAFT", QTime(22, 0), QTime(6, 0));
    e.category = " ";
    e.rejReason = QString(200, 'x');
    e.stoppage = {{1, "3.456"}, {2, "2"}, {4, ""}};
    o = log.save(e, 1);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.rows("SELECT category, length(RejReason), substr(RejReason, 149) FROM DailyProd"), QStringList{"Finish|149| "});
    QCOMPARE(f.rows("SELECT SlNo, idleHrs FROM dailyProdSub ORDER BY SlNo"), (QStringList{"1|3.46", "2|2", "4|0"}));

    // A second run, then the first deleted with its rows; its serial is never proposed again.
    QCOMPARE(log.save(entry("PIN"), 0).key, 2);
    QVERIFY(log.remove(2).ok());
    QCOMPARE(f.count("dailyProdSub", "DailyProdSlNo = 2"), 0);
    // Only run 1 is left at this point, so the highest stored serial plus one would give 2 again;
    // 3 shows that the deleted serial still counts.
    QCOMPARE(log.save(entry("PIN"), 0).key, 3);
    QVERIFY(log.remove(1).ok());
    QCOMPARE(f.count("dailyProdSub", "DailyProdSlNo = 1"), 0);
    // A run deleted elsewhere is told, not modified.
    QVERIFY(log.save(entry(), 1).gone);
    QVERIFY(log.remove(1).gone);
}

void TstProdLog::failureLeavesNothing()
{
    Fixture f;
    addLogMasters(f);
    // Serial 1 is let through and serial 2 fails, so the save breaks among the stoppage rows. Both
    // counts at zero then show that the run itself was rolled back with them.
    f.exec("CREATE TRIGGER no_rows BEFORE INSERT ON dailyProdSub WHEN NEW.SlNo = 2 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    ProductionLog log(f.open());
    const DocOutcome o = log.save(entry(), 0);
    QCOMPARE(o.status, DocOutcome::Status::Failed);
    QCOMPARE(f.count("DailyProd"), 0);
    QCOMPARE(f.count("dailyProdSub"), 0);
    // A run whose stoppage rows cannot be read is not shown with empty minutes.
    f.exec("DROP TRIGGER no_rows");
    QVERIFY(log.save(entry(), 0).ok());
    f.exec("ALTER TABLE dailyProdSub RENAME TO gone");
    QString error;
    QVERIFY(!log.load(2, &error));
    QVERIFY(!error.isEmpty());
}

void TstProdLog::listsOfTheDate()
{
    Fixture f;
    addLogMasters(f);
    ProductionLog log(f.open());
    QCOMPARE(log.pendingOperators(Day).value(), (QStringList{"Ravi", "Sunil"}));
    QVERIFY(log.save(entry("SHAFT", QTime(22, 0), QTime(6, 0)), 0).ok());
    ProdRunEntry other = entry("PIN", QTime(6, 0), QTime(14, 0));
    other.operatorName = "Gita";
    QVERIFY(log.save(other, 0).ok());
    // Ravi's run takes him off the list. Gita's is accepted though she is a clerk, so save does
    // not insist on an operator's designation.
    QCOMPARE(log.pendingOperators(Day).value(), QStringList{"Sunil"});
    QCOMPARE(log.runsOf(Day).value(), (QList<int>{1, 2}));
    const auto runs = log.machineRuns(Day, "CNC-1").value();
    QCOMPARE(runs.size(), 2);
    // The run of 22:00 comes first though 06:00 is the earlier time of day; "ap" makes Qt write
    // the hours in twelve-hour form.
    QCOMPARE(runs[0].from.toString("hh:mm:ss ap"), QString("10:00:00 pm"));
    QCOMPARE(runs[0].to.toString("hh:mm:ss ap"), QString("06:00:00 am"));
    QVERIFY(log.machineRuns(Day, "NONE").value().isEmpty());
    QCOMPARE(log.categories().value(), QStringList{"Finish"});
}

// The names are found as the save's check of the masters finds them: trimmed and
// without regard to case.
void TstProdLog::namesInAnyCase()
{
    Fixture f;
    addLogMasters(f);
    ProductionLog log(f.open());
    // Each name differs from its master in case or blanks and still has to lead to the same id.
    ProdRunEntry e = entry(" shaft ");
    e.machine = "cnc-1";
    e.operatorName = "RAVI";
    e.customer = "Acme ";
    QVERIFY2(log.ValidateProductionLog(e, 0).ok(), qPrintable(log.ValidateProductionLog(e, 0).text));
    const DocOutcome o = log.save(e, 0);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.rows("SELECT Machine, Staff, Customer, ItemId FROM DailyProd"), QStringList{"1|1|1|1"});
    QCOMPARE(log.machineRuns(Day, "Cnc-1").value().size(), 1);
    QCOMPARE(log.cycleTime("Shaft").value(), Decimal(2));
}

QTEST_MAIN(TstProdLog)
#include "tst_prodlog.moc"
