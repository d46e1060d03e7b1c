// The plan chart's weeks, ordinal endings, legend colours, week shifts, stored
// layers and the chart saved with its legend.
#include "core/platform/clsprod.h"
#include "itemsfixture.h"
#include "planning/planchart.h"

#include <QtTest>

using namespace velto;
using namespace velto::planning;
using velto::test::Fixture;

namespace {

// A layer whose week n holds "n" in its first day cell.
ChartLayer numbered()
{
    // Each week carries its own number, so after a shift the cells show which week landed where
    // and which were left blank.
    ChartLayer l = emptyLayer();
    for (int w = 0; w < ChartWeeks; ++w)
        l[w][0] = QString::number(w + 1);
    return l;
}

QString firstCells(const ChartLayer& l, int from, int to)
{
    QStringList out;
    // Both ends are week numbers counted from 1 and included, hence the w - 1. A blank week still
    // takes its place between the commas: "49,,,50" means weeks 50 and 51 are empty.
    for (int w = from; w <= to; ++w)
        out << l[w - 1][0];
    return out.join(',');
}

} // namespace

// Only storedWithItsLegend opens a database; the other tests call the chart's functions on values
// alone.
class TestPlanChart : public QObject {
    Q_OBJECT
private slots:
    void weeks()
    {
        // The headings begin with the weekday of 1 January, a Thursday in 2009, because week 1
        // starts on that day and not on a Monday.
        QCOMPARE(weekdayHeadings(2009), (QStringList{"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"}));
        QCOMPARE(weekStart(2009, 1), QDate(2009, 1, 1));
        QCOMPARE(weekStart(2009, 2), QDate(2009, 1, 8));
        // Week n starts 7 * (n - 1) days after 1 January. For week 52 that is 357 days, 24
        // December in 2009 but 23 December in the leap year 2008.
        QCOMPARE(weekStart(2009, 52), QDate(2009, 12, 24));
        QCOMPARE(weekStart(2008, 52), QDate(2008, 12, 23));
    }

    void ordinals_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("suffix");
        // 11, 12 and 13 take "th" although they end in 1, 2 and 3; 21, 22 and 23 go back to the
        // last digit's ending.
        for (auto [n, s] : {std::pair{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"}, {13, "th"},
                            {21, "st"}, {22, "nd"}, {23, "rd"}, {50, "th"}, {52, "nd"}})
            QTest::addRow("%d", n) << n << QString(s);
    }
    void ordinals()
    {
        QFETCH(int, n);
        QFETCH(QString, suffix);
        QCOMPARE(ordinalSuffix(n), suffix);
    }

    void legendColours()
    {
        // The first draw equals a colour taken, the second the background: both are
        // drawn again by the second rule.
        QList<double> script{0.2, 0.2, 0.2, 0.0, 0.0, 0.0, 0.1, 0.1, 0.1};
        // Each attempt takes three numbers, one per channel. The nine scripted ones must be used
        // up exactly, which proves that two attempts were rejected and the third was kept.
        auto next = [&] { return script.takeFirst(); };
        const int taken = colourValue(130, 70, 50);
        QCOMPARE(drawLegendColour(next, {taken}, 0), colourValue(25, 155, 65));
        QVERIFY(script.isEmpty());
        // Channels are cut at 255.
        QList<double> high{0.9, 0.9, 0.9};
        // With only three numbers in the list the first attempt has to be accepted. Its last
        // channel stays at 225, so it differs from the white background.
        QCOMPARE(drawLegendColour([&] { return high.takeFirst(); }, {}, 0xFFFFFF), colourValue(255, 255, 225));
        // From a seeded generator: never a colour taken nor the background.
        QRandomGenerator gen(7);
        // The legend grows with each draw, so a new colour is checked against all the earlier
        // ones. The fixed seed makes a failure repeatable.
        QList<int> legend;
        const int background = colourValue(255, 255, 255);
        for (int i = 0; i < 200; ++i) {
            const int c = drawLegendColour([&] { return gen.generateDouble(); }, legend, background);
            QVERIFY(!legend.contains(c) && c != background);
            legend << c;
        }
    }

    void shifts_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("weeks");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("weeks1to4");
        QTest::addColumn<QString>("weeks49to52");
        // Week 50 moves to 52, the old weeks 51 and 52 drop off the end, and 50 and 51 become
        // blank. By 3 weeks it would land on week 53, so the next row is refused.
        QTest::newRow("down from 50 by 2") << 50 << 2 << true << false << "1,2,3,4" << "49,,,50";
        QTest::newRow("down from 50 by 3") << 50 << 3 << true << true << "" << "";
        QTest::newRow("down from 1 by 1") << 1 << 1 << true << false << ",1,2,3" << "48,49,50,51";
        // Week 5 lands on 3 and overwrites it, as 6 does with 4; the last two weeks become blank.
        // From week 2 the same shift would land on week 0, so the next row is refused.
        QTest::newRow("up from 5 by 2") << 5 << 2 << false << false << "1,2,5,6" << "51,52,,";
        QTest::newRow("up from 2 by 2") << 2 << 2 << false << true << "" << "";
        // Week 53 is one past the chart, yet an upward shift accepts it: nothing moves in, and
        // week 52 is simply cleared.
        QTest::newRow("up from 53 by 1") << 53 << 1 << false << false << "1,2,3,4" << "49,50,51,";
        QTest::newRow("zero weeks") << 5 << 0 << true << true << "" << "";
        QTest::newRow("week zero") << 0 << 1 << false << true << "" << "";
    }
    void shifts()
    {
        QFETCH(int, from);
        QFETCH(int, weeks);
        QFETCH(bool, down);
        QFETCH(bool, refused);
        QFETCH(QString, weeks1to4);
        QFETCH(QString, weeks49to52);
        // An empty refusal text means that the shift is allowed.
        QCOMPARE(!shiftRefusal(from, weeks, down).isEmpty(), refused);
        if (refused)
            return;
        const ChartLayer l = shiftLayer(numbered(), from, weeks, down);
        QCOMPARE(l.size(), ChartWeeks);
        QCOMPARE(firstCells(l, 1, 4), weeks1to4);
        QCOMPARE(firstCells(l, 49, 52), weeks49to52);
    }

    void questions()
    {
        // The texts are compared to the letter, with their double and trailing spaces. The two
        // directions are also worded differently: only the downward one says "for".
        QCOMPARE(shiftQuestion(21, 2, true), QString("Are you sure to shift  DOWN  your Plans for 2 weeks, from 21st Week "));
        QCOMPARE(shiftQuestion(12, 3, false), QString("Are you sure to shift UP your Plans 3 weeks, from 12th Week "));
        QCOMPARE(shiftRefusal(50, 3, true),
                 QString("Shifting Operation is not possible!!! check your values 'From Week' and 'How Many Weeks'!!! "));
    }

    void layersReadBack()
    {
        // The filled cells lie in the first week and in the very last cell of the last week, so a
        // split that loses trailing cells would show.
        ChartLayer items = emptyLayer(), colours = emptyLayer();
        items[0][3] = "2";
        colours[0][3] = "255";
        items[51][6] = "0";
        colours[51][6] = "16777215";
        const QString data = joinPlanData(items, colours);
        // One U+017D character parts the item layer from the colour layer. A second one would make
        // the split ambiguous.
        QCOMPARE(data.count(QChar(0x017D)), 1);
        const auto back = splitPlanData(data);
        QVERIFY(back);
        QCOMPARE(back->items, items);
        QCOMPARE(back->colours, colours);
        QVERIFY(!splitPlanData(layerClip(items)));                              // no colour layer
        QVERIFY(!splitPlanData(layerClip(items) + QChar(0x017D) + "1\t2"));    // a colour layer cut short
    }

    void storedWithItsLegend()
    {
        Fixture f;
        test::addItemMasters(f);
        clsProd p;
        QVERIFY(p.Get_Connection());
        const QString data = joinPlanData(emptyLayer(), emptyLayer());
        // The legend is saved with item number and colour only; the code checked below is filled
        // in when the chart is read.
        QVERIFY(savePlanChart(p, 2009, 1, data, {{2, 255, {}}, {4, 65280, {}}}).ok);
        // A chart belongs to a year and a machine. Saving machine 2 must leave the legend of
        // machine 1 alone, as the row listing at the end confirms.
        QVERIFY(savePlanChart(p, 2009, 2, data, {{3, 1, {}}}).ok);
        auto c = readPlanChart(p, 2009, 1);
        QVERIFY(c && c->exists);
        QCOMPARE(c->planData, data);
        QCOMPARE(c->legend.size(), 2);
        QCOMPARE(c->legend[1].code, QString("T-DRILL-8"));
        QCOMPARE(c->legend[1].colour, 65280);
        // A year without a chart still gives a result, with exists false.
        QVERIFY(!readPlanChart(p, 2010, 1)->exists);

        // A legend row that fails leaves the stored chart and legend as they were.
        f.exec("CREATE TRIGGER no_third BEFORE INSERT ON itm_legend WHEN NEW.slno = 3 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        // The plan data differs from the stored data, so the last check would notice a chart that
        // was written before its legend failed and then not rolled back.
        const QString other = joinPlanData(numbered(), emptyLayer());
        // The first two legend rows go in and the third gets slno 3, which fires the trigger in
        // the middle of the write.
        const ChartWrite w = savePlanChart(p, 2009, 1, other, {{2, 255, {}}, {4, 65280, {}}, {5, 9, {}}});
        QVERIFY(!w.ok);
        QVERIFY(w.reported);
        // slno counts from 1 within each chart, in the order of the legend list.
        QCOMPARE(f.rows("SELECT Year, MachId, ItemId, colcode, slno FROM itm_legend ORDER BY MachId, slno"),
                 (QStringList{"2009|1|2|255|1", "2009|1|4|65280|2", "2009|2|3|1|1"}));
        QCOMPARE(readPlanChart(p, 2009, 1)->planData, data);
    }
};

QTEST_MAIN(TestPlanChart)
#include "tst_planchart.moc"
