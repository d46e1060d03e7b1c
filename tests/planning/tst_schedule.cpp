// The production schedule without its screen: the days of a month, a schedule
// saved, replaced and deleted whole (one per month, nothing half written), and the
// quantities delivered per day on the sales challans and the labour DCs outwards.
#include "core/platform/clsprod.h"
#include "itemsyear.h"
#include "planning/schedule.h"

#include <QTest>

using namespace velto;
using namespace velto::planning;
using velto::test::Fixture;

namespace {

// The position in the list is the day less one: days({5, 0, 7}) puts 5 on day 1 and 7 on day 3.
QList<Decimal> days(std::initializer_list<int> values)
{
    QList<Decimal> out;
    for (int v : values)
        out << Decimal(v);
    return out;
}

} // namespace

class TestSchedule : public QObject, test::ItemsYear {
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function and each data row. The tests rely on
    // a year without schedules, where the first one saved gets number 1.
    void init() { openItemsYear(); }
    void cleanup() { closeItemsYear(); }

    void daysInMonth_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::newRow("February of a leap year") << 2024 << 2 << 29;
        QTest::newRow("February") << 2026 << 2 << 28;
        QTest::newRow("April") << 2026 << 4 << 30;
        QTest::newRow("December") << 2026 << 12 << 31;
        // 2000 is divisible by 400, so it is a leap year although it is a century.
        QTest::newRow("February 2000") << 2000 << 2 << 29;
    }
    void daysInMonth()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, days);
        // The qualifier is needed: inside the class the plain name finds this test method instead
        // of the function under test.
        QCOMPARE(planning::daysInMonth(year, month), days);
    }

    // Only the month's days are written; the others stay empty. One schedule per
    // month; a modify replaces every line; a delete removes both and its number.
    void saveModifyDelete()
    {
        Schedule s;
        s.year = 2026, s.month = 2;
        // The first line gives three days of the 28 and the second gives all of them. The missing
        // days 4 to 28 are stored as 0, while days 29 to 31, which February lacks, stay NULL.
        s.lines = {{test::ShaftComponent, Decimal(100), days({5, 0, 7})},
                   {test::PumpAssembly, Decimal(3), QList<Decimal>(28, Decimal(1))}};
        ScheduleWrite w = saveSchedule(*p, s, false);
        QVERIFY2(w.ok, qPrintable(w.error));
        QCOMPARE(f->rows("SELECT SchId, SchYear, SchMonth FROM ProdSchd"), QStringList{"1|2026|2"});
        QCOMPARE(f->rows("SELECT SlNo, ItemId, TargetQty, Day1, Day3, Day4, Day28, Day29, Day31 FROM ProdSchdSub ORDER BY SlNo"),
                 (QStringList{"1|2|100|5|7|0|0|NULL|NULL", "2|3|3|1|1|1|1|NULL|NULL"}));
        auto back = scheduleOf(*p, 2026, 2);
        QVERIFY(back && back->id == 1);
        QCOMPARE(back->lines.size(), 2);
        // The line saved with three days comes back with the full 28, so a reader can index any
        // day of the month.
        QCOMPARE(back->lines[0].days.size(), 28);
        QCOMPARE(back->lines[0].days[2], Decimal(7));
        // A month without a schedule is a successful read with id 0, not an empty result.
        QCOMPARE(scheduleOf(*p, 2026, 3)->id, 0);

        // The last argument chooses between a new schedule (false) and a change to the one
        // numbered in id (true). As a new one, a second February 2026 is refused, with the reason
        // in error and reported left false.
        w = saveSchedule(*p, s, false);
        QVERIFY(!w.ok && !w.reported && w.error.contains(QStringLiteral("has a schedule already")));

        // The change starts from the schedule read back because that copy carries the number 1; s
        // was never given one.
        Schedule changed = *back;
        changed.lines.removeFirst();
        QVERIFY(saveSchedule(*p, changed, true).ok);
        // The remaining line moves up from SlNo 2 to 1, so line numbers have no gap after a
        // removal.
        QCOMPARE(f->rows("SELECT SlNo, ItemId FROM ProdSchdSub"), QStringList{"1|3"});

        QVERIFY(deleteSchedule(*p, 1).ok);
        QCOMPARE(f->count("ProdSchd"), 0);
        QCOMPARE(f->count("ProdSchdSub"), 0);
        // Deleting a number that is already gone is a failure, not a silent success.
        QVERIFY(!deleteSchedule(*p, 1).ok);
        f->messages.clear();
        s.lines.removeFirst();
        // The month is free again after the delete, but the new schedule gets number 2: number 1
        // is not given out again although the table is empty.
        QCOMPARE(saveSchedule(*p, s, false).id, 2);
    }

    // The schedule itself refuses what its screen refuses: no lines, a target that is
    // not above 0, a day below 0, an item twice. Nothing is written.
    void refusesWhatTheScreenRefuses_data()
    {
        QTest::addColumn<QList<ScheduleLine>>("lines");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no lines") << QList<ScheduleLine>{} << "Please Enter the ItemName/Item details";
        QTest::newRow("zero target") << QList<ScheduleLine>{{test::ShaftComponent, Decimal(0), days({1})}}
                                     << "Total Qty Should be greater than Zero";
        // The bad value is on day 2, after a valid day 1, so the check has to look past the first
        // day.
        QTest::newRow("day below 0") << QList<ScheduleLine>{{test::ShaftComponent, Decimal(5), days({1, -2})}}
                                     << "below 0";
        // The two lines differ in target and days; the same item alone makes them duplicates.
        QTest::newRow("item twice") << QList<ScheduleLine>{{test::ShaftComponent, Decimal(5), days({1})},
                                                           {test::ShaftComponent, Decimal(3), days({2})}}
                                    << "Duplication of  Part No./ Items is not allowed";
    }
    void refusesWhatTheScreenRefuses()
    {
        QFETCH(QList<ScheduleLine>, lines);
        QFETCH(QString, refusal);
        Schedule s;
        s.year = 2026, s.month = 6;
        s.lines = lines;
        const ScheduleWrite w = saveSchedule(*p, s, false);
        // reported stays false because the refusal comes back as text in error, unlike a write
        // that the database rejects.
        QVERIFY(!w.ok && !w.reported);
        QVERIFY2(w.error.contains(refusal), qPrintable(w.error));
        QCOMPARE(f->count("ProdSchd"), 0);
    }

    void failureMidWriteLeavesNothing()
    {
        Schedule s;
        s.year = 2026, s.month = 6;
        // The order of the lines matters: the shaft, item 2, is written before the pump, item 3,
        // whose insert the trigger below aborts. The failure therefore comes when part of the
        // schedule is already in.
        s.lines = {{test::ShaftComponent, Decimal(10), days({1})}, {test::PumpAssembly, Decimal(2), days({2})}};
        QVERIFY(saveSchedule(*p, s, false).ok);
        const QStringList before = f->rows("SELECT * FROM ProdSchdSub");
        f->exec("CREATE TRIGGER no_pump BEFORE INSERT ON ProdSchdSub WHEN NEW.ItemId = 3 "
                "BEGIN SELECT RAISE(ABORT, 'injected'); END");
        // The failures below are intended, so the messages they raise are swallowed here.
        f->messages.setViolationHandler([](const QString&) {});
        s.id = 1;
        // A modify replaces the old lines, so without a rollback the failed one would leave the
        // month with its lines missing or half replaced.
        QVERIFY(!saveSchedule(*p, s, true).ok);
        QCOMPARE(f->rows("SELECT * FROM ProdSchdSub"), before);
        // July has no schedule, so this save is not refused as a second one for its month and
        // reaches the trigger. The count of 1 shows that its ProdSchd row was taken back along
        // with its lines.
        s.month = 7;
        QVERIFY(!saveSchedule(*p, s, false).ok);
        QCOMPARE(f->count("ProdSchd"), 1);
    }

    // Per calendar day of the challan; the month's last second counts, the next
    // month's first does not; a line marked "NV" counts as well.
    void deliveredPerDay()
    {
        // Challans 2 and 3 stand on either side of the month's end, 30 seconds apart. Challans 1
        // and 4 share a day at different hours and must fall together.
        f->exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT) VALUES "
                "(1, 1, '1', '01/06/2026', '2026-06-01 09:00:00'), (2, 1, '2', '30/06/2026', '2026-06-30 23:59:30'), "
                "(3, 1, '3', '01/07/2026', '2026-07-01 00:00:00'), (4, 1, '4', '01/06/2026', '2026-06-01 17:00:00')");
        f->exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, DcRowRem) VALUES (1, 1, 2, 5, ' '), (2, 1, 2, 2.5, 'NV'), "
                "(3, 1, 2, 100, ' '), (4, 1, 2, 1.25, ' '), (4, 2, 3, 9, ' ')");
        f->exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT) VALUES (1, 1, '1', '15/06/2026', "
                "'2026-06-15 10:00:00')");
        f->exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty, DcRowRem) VALUES (1, 1, 2, 4, ' ')");
        const auto mfg = deliveredInMonth(*p, DeliverySource::SalesChallans, test::ShaftComponent, 2026, 6);
        QVERIFY(mfg);
        // Day 1 is 5 from challan 1 plus 1.25 from challan 4, which makes 6.25. With the 2.5 of
        // day 30 the total is 8.75; the 100 of 1 July and the labour DC's 4 stay out.
        QCOMPARE(mfg->byDay, (QMap<int, Decimal>{{1, dec(6.25)}, {30, dec(2.5)}}));
        QCOMPARE(mfg->total, dec(8.75));
        const auto lab = deliveredInMonth(*p, DeliverySource::LabourDcs, test::ShaftComponent, 2026, 6);
        QVERIFY(lab);
        QCOMPARE(lab->byDay, (QMap<int, Decimal>{{15, Decimal(4)}}));
        // Item number 0 gives a valid result with a total of zero, so a line without an item needs
        // no special case.
        QCOMPARE(deliveredInMonth(*p, DeliverySource::SalesChallans, 0, 2026, 6)->total, Decimal());
        // Several items in one read: each its own days, an item without deliveries absent.
        const auto both = deliveredInMonth(*p, DeliverySource::SalesChallans, QList<int>{2, 3, 4}, 2026, 6);
        QVERIFY(both);
        QCOMPARE(both->value(2).byDay, mfg->byDay);
        // Item 3 appears only on the second line of challan 4, so quantities are grouped by the
        // item of the line and not by challan.
        QCOMPARE(both->value(3).byDay, (QMap<int, Decimal>{{1, Decimal(9)}}));
        QVERIFY(!both->contains(4));
    }

private:
    // The fractions used here, such as 6.25 and 8.75, are exact in binary, so converting them from
    // double cannot upset the comparisons.
    static Decimal dec(double v) { return Decimal::fromDouble(v); }
};

QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
