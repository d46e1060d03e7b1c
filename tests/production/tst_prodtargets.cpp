// The figures of a logged run: hours from whole minutes (across midnight, equal
// times, windows that are no whole number of hundredths), the targets and the bonus
// from credited stoppage, and the work efficiency, with the texts as shown.
#include "core/platform/textnumber.h"
#include "production/prodtargets.h"

#include <QTest>

using namespace velto;
using namespace velto::prodcalc;

namespace {
// Feeds tables of texts to the calculations of prodcalc and compares both the figures and the
// texts made from them; no database is involved. A run's minutes come from its two times, minutes
// and cycle time give the full target, credited stoppage lowers it to the target, and the work
// efficiency sets the good pieces against the full target. n() turns the texts of the tables into
// Decimal, an empty one into a default Decimal.
Decimal n(const QString& text) { return text.isEmpty() ? Decimal() : parseNumber(text); }
} // namespace

class TstProdTargets : public QObject {
    Q_OBJECT
private slots:
    void hours_data();
    void hours();
    void targets_data();
    void targets();
    void workEfficiency_data();
    void workEfficiency();
};

// An end not later than the start belongs to the next day: 22:00 to 06:00 is 360 - 1320 + 1440 =
// 480 minutes, and equal times make 1440, not 0.
void TstProdTargets::hours_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("shift A") << "06:00" << "14:00" << 480 << "8.00 Hour(s)";
    QTest::newRow("shift B") << "14:00" << "22:00" << 480 << "8.00 Hour(s)";
    QTest::newRow("shift C across midnight") << "22:00" << "06:00" << 480 << "8.00 Hour(s)";
    QTest::newRow("shift Day") << "08:00" << "20:00" << 720 << "12.00 Hour(s)";
    QTest::newRow("shift Night") << "20:00" << "08:00" << 720 << "12.00 Hour(s)";
    QTest::newRow("equal times: a whole day") << "00:00" << "00:00" << 1440 << "24.00 Hour(s)";
    QTest::newRow("23:30 to 00:15") << "23:30" << "00:15" << 45 << "0.75 Hour(s)";
    QTest::newRow("40 minutes") << "10:00" << "10:40" << 40 << "0.67 Hour(s)";
    // The times are one second apart, but their minutes read 10:00 and 10:01, so the run counts 1
    // minute; 1 / 60 is shown as 0.02.
    QTest::newRow("seconds ignored") << "10:00:59" << "10:01:00" << 1 << "0.02 Hour(s)";
}

void TstProdTargets::hours()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, minutes);
    QFETCH(QString, shown);
    const QTime f = QTime::fromString(from, from.size() > 5 ? "HH:mm:ss" : "HH:mm");
    const QTime t = QTime::fromString(to, to.size() > 5 ? "HH:mm:ss" : "HH:mm");
    QCOMPARE(availableMinutes(f, t), minutes);
    QCOMPARE(CalcShiftHours(f, t), Decimal(minutes) / Decimal(60));
    QCOMPARE(hoursText(CalcShiftHours(f, t)), shown);
}

// Credited minutes are the sum of minutes times percent / 100. With 480 minutes, cycle time 2 and
// a stoppage of 60 at 50 %, 30 are credited: full 480 / 2 = 240, target 240 - 30 / 2 = 225, bonus
// 30 / 480 = 6.25 %.
void TstProdTargets::targets_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<QString>("total");    // typed total stoppage M
    QTest::addColumn<QStringList>("rows");  // "minutes:percent"
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("bonus");
    QTest::newRow("worked example at 100 %") << 480 << "2" << "60" << QStringList{"60:100"} << "240.0" << "210.0" << "12.50 %";
    QTest::newRow("worked example at 50 %") << 480 << "2" << "60" << QStringList{"60:50"} << "240.0" << "225.0" << "6.25 %";
    QTest::newRow("no cycle time") << 480 << "0" << "60" << QStringList{"60:100"} << "" << "0" << "0.00 %";
    // A typed total of 0 switches the credit off, whatever the rows say.
    QTest::newRow("minutes but total 0") << 480 << "2" << "0" << QStringList{"60:100"} << "240.0" << "240.0" << "0.00 %";
    QTest::newRow("a type at 0 %") << 480 << "2" << "90" << QStringList{"30:0", "60:100"} << "240.0" << "210.0" << "12.50 %";
    QTest::newRow("a type above 100 %") << 480 << "2" << "60" << QStringList{"60:500"} << "240.0" << "90.0" << "62.50 %";
    // 120 credited minutes are 60 pieces against a full 30: the target is not stopped at zero, nor
    // the bonus at 100 %.
    QTest::newRow("beyond the full target") << 60 << "2" << "60" << QStringList{"60:200"} << "30.0" << "-30.0" << "200.00 %";
    // The loss is 16.5 / 2 = 8.25 pieces. Taken up to 8.3 it leaves 240.0 - 8.3 = 231.7, whereas
    // rounding 231.75 itself half up would give 231.8.
    QTest::newRow("a half is taken up") << 480 << "2" << "16.5" << QStringList{"16.5:100"} << "240.0" << "231.7" << "3.44 %";
    // 40 / 0.75 gives 53.3; the shown 0.67 hours would be 40.2 minutes and give 53.6.
    QTest::newRow("from the minutes, not the hours shown") << 40 << "0.75" << "0" << QStringList{} << "53.3" << "53.3"
                                                            << "0.00 %";
}

void TstProdTargets::targets()
{
    QFETCH(int, minutes);
    QFETCH(QString, cycle);
    QFETCH(QString, total);
    QFETCH(QStringList, rows);
    QFETCH(QString, full);
    QFETCH(QString, target);
    QFETCH(QString, bonus);
    QList<StoppageRow> stoppage;
    for (const QString& r : rows)
        stoppage.append({n(r.section(':', 0, 0)), n(r.section(':', 1, 1))});
    const Targets t = CalcProductionTargets(minutes, n(cycle), n(total), stoppage);
    QCOMPARE(t.fullText, full);
    QCOMPARE(t.targetText, target);
    QCOMPARE(t.bonusText, bonus);
    QCOMPARE(t.hasCycleTime, !full.isEmpty());
    if (!full.isEmpty())
        QCOMPARE(t.target, n(target));  // the stored figure is the one shown
    QCOMPARE(cycleTimeText(n(cycle)), cycle == "0" ? QString("Cycle Time in Minutes: -NA-") : "Cycle Time in Minutes: " + cycle);
}

void TstProdTargets::workEfficiency_data()
{
    QTest::addColumn<QString>("produced");
    QTest::addColumn<QString>("rejected");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shown");
    QTest::newRow("worked example") << "210" << "0" << "240" << "87.50 %";
    QTest::newRow("rejects subtracted first") << "100" << "10" << "200.0" << "45.00 %";
    QTest::newRow("no full target") << "100" << "0" << "0" << "0.00 %";
    // 53.33 is first brought to 53.3, so 100 / 53.3 = 187.62 %; the figure as typed would give
    // 187.51 %.
    QTest::newRow("full target as its one decimal") << "100" << "0" << "53.33" << "187.62 %";
}

void TstProdTargets::workEfficiency()
{
    QFETCH(QString, produced);
    QFETCH(QString, rejected);
    QFETCH(QString, full);
    QFETCH(QString, shown);
    const WorkEfficiency w = CalcWorkEfficiency(n(produced), n(rejected), n(full));
    QCOMPARE(w.text, shown);
    QCOMPARE(w.value.toString(2) + " %", shown);
}

QTEST_GUILESS_MAIN(TstProdTargets)
#include "tst_prodtargets.moc"
