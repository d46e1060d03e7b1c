// The production settings: both lists checked in order and replaced whole in one
// transaction, a grouping that would put a head below his own subordinate refused,
// and a failed read never taken for an empty list.
#include "production/prodsettings.h"
#include "testsupport.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// Employees 1 Asha (head), 2 Bala, 3 Chitra, 4 Dev, 5 Bala (a second of that name).
void addStaff(Fixture& f)
{
    // Two employees are called Bala, so a typed name can match more than one id; the tests expect
    // the first of them, 2, and not 5.
    f.exec("INSERT INTO staff (StaffId, StaffName, StatusC) VALUES (1, 'Asha', 1), (2, 'Bala', 1), (3, 'Chitra', 1), "
           "(4, 'Dev', 1), (5, 'Bala', 1)");
}

// Writes each row as head>subordinate. The inner query sets the order, so that the text can be
// compared as a whole: head 1 over 2 and 4, beside head 2 over 3, gives 1>2,1>4,2>3.
QString grouping(Fixture& f)
{
    return f.scalar("SELECT GROUP_CONCAT(StaffId || '>' || StaffIdSubOr) FROM (SELECT * FROM StaffGrouping ORDER BY StaffId, slno)")
        .toString();
}

} // namespace

// In the table-driven tests each data row goes to the check and then to the save with the same
// input, so message and outcome have to agree: an empty message means stored, any other means the
// list is as it was. The stored list is then read back and compared whole.
class TstProdSettings : public QObject {
    Q_OBJECT
private slots:
    void stoppageTypes_data();
    void stoppageTypes();
    void staffGroup_data();
    void staffGroup();
    void failuresLeaveTheListsAlone();
};

void TstProdSettings::stoppageTypes_data()
{
    QTest::addColumn<QStringList>("rows");  // "slno|name|percent"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // The name is trimmed, a percentage that is no number becomes 0, and 250 shows that there is
    // no upper limit at 100.
    QTest::newRow("stored as typed") << QStringList{"1| Power cut |100", "2|Tool change|abc", "3|Setting|250"} << ""
                                     << "1:Power cut:100,2:Tool change:0,3:Setting:250";
    QTest::newRow("duplicate name") << QStringList{"1|Power", "2|Power"} << "Duplication of  Production DownTime Type Not Allowed !!!"
                                    << "1:Old:50";
    QTest::newRow("no rows") << QStringList{} << "Please Enter the  details by clicking the grid heading..." << "1:Old:50";
    QTest::newRow("empty name") << QStringList{"1|Power|10", "2|  |5"} << "Enter a Valid  Production DownTime Type  for the SlNo.2"
                                << "1:Old:50";
}

void TstProdSettings::stoppageTypes()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Fixture f;
    // Serial 7 is in none of the typed lists: a save that only overwrote matching serials would
    // leave Gone behind.
    f.exec("INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (1, 'Old', 50), (7, 'Gone', 1)");
    QList<StoppageTypeRow> typed;
    for (const QString& r : rows)
        typed.append({r.section('|', 0, 0), r.section('|', 1, 1), r.section('|', 2, 2)});
    ProductionSettings s(f.open());
    QCOMPARE(s.ValidateStoppageTypes(typed).text, message);
    const DocOutcome o = s.SaveStoppageTypes(typed);
    QCOMPARE(o.ok(), message.isEmpty());
    // A refused save keeps this row too, which the expected texts leave out.
    if (!message.isEmpty())
        stored += ",7:Gone:1";
    QStringList now;
    const QList<StoppageType> types = s.stoppageTypes().value();
    for (const StoppageType& t : types)
        now << QString("%1:%2:%3").arg(t.slNo).arg(t.name, t.percent.toPlainString());
    QCOMPARE(now.join(','), stored);
}

void TstProdSettings::staffGroup_data()
{
    QTest::addColumn<int>("head");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // after the save (the grouping starts as 2>3)
    // Only the rows of head 1 are replaced; 2>3 belongs to another head and stays. Bala leads to
    // employee 2.
    QTest::newRow("replaced whole, first of a name") << 1 << QStringList{" Bala ", "Dev"} << "" << "1>2,1>4,2>3";
    QTest::newRow("one employee under two heads") << 4 << QStringList{"Chitra"} << "" << "2>3,4>3";
    QTest::newRow("no head") << 0 << QStringList{"Dev"} << "You have to select a Supervisor/Head from the List First!!!" << "2>3";
    QTest::newRow("duplicate name") << 1 << QStringList{"Dev", "Dev"} << "Duplication of  Employee names Not Allowed !!!" << "2>3";
    // Names are compared trimmed and without regard to case, so " dEV" is Dev again.
    QTest::newRow("one employee in two letter cases") << 1 << QStringList{"Dev", " dEV"} << "Duplication of  Employee names Not Allowed !!!"
                                                      << "2>3";
    QTest::newRow("no rows") << 1 << QStringList{} << "Please Enter the  details by clicking the grid heading..." << "2>3";
    QTest::newRow("empty name") << 1 << QStringList{"Dev", " "} << "Enter a Valid  Employee Name  for the SlNo.2" << "2>3";
    QTest::newRow("unknown name") << 1 << QStringList{"Zoe"} << "Employee Name  Not Exists...for the SlNo.1" << "2>3";
    // Dev is employee 4, the head himself, and stands in the second row; the number after the
    // cycle text is that row's.
    QTest::newRow("himself") << 4 << QStringList{"Chitra", "Dev"} << ProductionSettings::cycleText() + "2" << "2>3";
    // Chitra is already under Bala (2>3), so Bala under Chitra would close a circle.
    QTest::newRow("below his own subordinate") << 3 << QStringList{"Bala"} << ProductionSettings::cycleText() + "1" << "2>3";
    // The old row of head 2 does not outlive the save: 2>3 gives way to 2>4.
    QTest::newRow("his own rows replaced") << 2 << QStringList{"Dev"} << "" << "2>4";
}

void TstProdSettings::staffGroup()
{
    QFETCH(int, head);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Fixture f;
    addStaff(f);
    f.exec("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (1, 2, 3)");
    ProductionSettings s(f.open());
    QCOMPARE(s.ValidateStaffGroup(head, names).text, message);
    QCOMPARE(s.SaveStaffGroup(head, names).ok(), message.isEmpty());
    QCOMPARE(grouping(f), stored);
}

void TstProdSettings::failuresLeaveTheListsAlone()
{
    Fixture f;
    addStaff(f);
    f.exec("INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (1, 'Old', 50)");
    f.exec("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (1, 1, 2)");
    // Serial 1 gets past this trigger and serial 2 fails, just as Chitra passes the next one and
    // Dev fails. The old lists survive only if the whole save is rolled back.
    f.exec("CREATE TRIGGER no_second BEFORE INSERT ON ProdEffConstraints WHEN NEW.slno = 2 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    f.exec("CREATE TRIGGER no_dev BEFORE INSERT ON StaffGrouping WHEN NEW.StaffIdSubOr = 4 BEGIN SELECT RAISE(ABORT, 'injected'); END");
    ProductionSettings s(f.open());
    QCOMPARE(s.SaveStoppageTypes({{"1", "New", "10"}, {"2", "Next", "20"}}).status, DocOutcome::Status::Failed);
    const QList<StoppageType> kept = s.stoppageTypes().value();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().name, QString("Old"));
    QCOMPARE(s.SaveStaffGroup(1, {"Chitra", "Dev"}).status, DocOutcome::Status::Failed);
    QCOMPARE(grouping(f), QString("1>2"));
    // A list that cannot be read is no empty list.
    f.exec("ALTER TABLE ProdEffConstraints RENAME TO Hidden");
    QString why;
    QVERIFY(!s.stoppageTypes(&why));
    QVERIFY(!why.isEmpty());
}

QTEST_GUILESS_MAIN(TstProdSettings)
#include "tst_prodsettings.moc"
