// The heads' daily efficiency: an operator's day averaged over his runs, the
// subtree expanded level by level (a stored cycle ends, a person reached along two
// paths counts twice), each head's figure, and the date's figures replaced whole.
#include "core/platform/textnumber.h"
#include "production/headseff.h"
#include "testsupport.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

const QDate Day(2026, 6, 12);

// H (1) leads L (2) and O1 (3); L leads O2 (4) and O3 (5). O1 ran twice (100 and
// 80), O2 once (80), O3 not at all.
void setUp(Fixture& f)
{
    f.exec("INSERT INTO staff (StaffId, StaffName, StatusC) VALUES (1, 'H', 1), (2, 'L', 1), (3, 'O1', 1), (4, 'O2', 1), "
           "(5, 'O3', 1), (6, 'T', 1)");
    f.exec("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (1, 1, 2), (2, 1, 3), (1, 2, 4), (2, 2, 5)");
    f.exec("INSERT INTO DailyProd (SlNo, ProdDateT, Staff, workEff, BonusEff) VALUES "
           "(1, '2026-06-12 00:00:00', 3, 87.5, 12.5), (2, '2026-06-12 00:00:00', 3, 70, 10), "
           "(3, '2026-06-12 00:00:00', 4, 80, 0), (4, '2026-06-11 00:00:00', 5, 99, 0)");
}

QString figures(const QList<HeadFigure>& list)
{
    QStringList out;
    for (const HeadFigure& h : list)
        out << h.name + "=" + h.efficiency.toPlainString();
    return out.join(',');
}

} // namespace

class TstHeadsEff : public QObject {
    Q_OBJECT
private slots:
    void headsOfTheExample();
    void cyclesEndAndTwoPathsCountTwice();
    void saveReplacesTheDate();
};

void TstHeadsEff::headsOfTheExample()
{
    Fixture f;
    setUp(f);
    HeadsEfficiency h(f.open());
    QCOMPARE(h.OperatorDayEfficiency(3, Day).value(), parseNumber("90"));
    QCOMPARE(h.OperatorDayEfficiency(5, Day).value(), Decimal());
    const auto tree = h.ExpandStaffTree(1, Day);
    QVERIFY(tree);
    QStringList names;
    for (const StaffTreeRow& r : *tree)
        names << r.name + (r.head ? "*" : "");
    QCOMPARE(names, (QStringList{"L*", "O1", "O2", "O3"}));
    QList<StaffTreeRow> last;
    QString lastName;
    const auto all = h.CalculateAllHeads(Day, &last, &lastName);
    QVERIFY(all);
    QCOMPARE(figures(*all), QString("H=56.67,L=40"));
    QCOMPARE(lastName, QString("L"));
    QCOMPARE(last.size(), 2);
    // A head above heads only: T leads H, who (stored before cycles were refused) leads T.
    f.exec("DELETE FROM StaffGrouping");
    f.exec("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (1, 6, 1), (1, 1, 6)");
    QCOMPARE(HeadsEfficiency::HeadEfficiency(h.ExpandStaffTree(6, Day).value()), Decimal());
}

void TstHeadsEff::cyclesEndAndTwoPathsCountTwice()
{
    Fixture f;
    setUp(f);
    // Stored before cycles were refused: O2 leads H; and O1 is led by both H and L.
    f.exec("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (1, 4, 1), (3, 2, 3)");
    HeadsEfficiency h(f.open());
    const auto tree = h.ExpandStaffTree(1, Day);
    QVERIFY(tree);
    QStringList names;
    for (const StaffTreeRow& r : *tree)
        names << r.name;
    QCOMPARE(names, (QStringList{"L", "O1", "O2", "O3", "O1"}));
    const auto all = h.CalculateAllHeads(Day);
    QVERIFY(all);
    QCOMPARE(all->size(), 3);
}

void TstHeadsEff::saveReplacesTheDate()
{
    Fixture f;
    setUp(f);
    f.exec("INSERT INTO DailyProdHeadsEff (ProdDateT, staffId, EffPerc) VALUES ('2026-06-11 00:00:00', 1, 12.5), "
           "('2026-06-12 00:00:00', 1, 1)");
    HeadsEfficiency h(f.open());
    const auto all = h.CalculateAllHeads(Day).value();
    // Another workstation stored the date's figures while this one still offered "&Save".
    QVERIFY(h.SaveHeadsEfficiency(Day, all).ok());
    QVERIFY(h.SaveHeadsEfficiency(Day, all).ok());
    QCOMPARE(figures(h.stored(Day).value()), QString("H=56.67,L=40"));
    QCOMPARE(figures(h.stored(QDate(2026, 6, 11)).value()), QString("H=12.5"));
    // A date without runs is refused.
    const DocOutcome none = h.SaveHeadsEfficiency(QDate(2026, 6, 10), all);
    QCOMPARE(none.text, HeadsEfficiency::noRunsToSaveText());
    QVERIFY(!h.hasRuns(QDate(2026, 6, 10)).value());
    QCOMPARE(f.count("DailyProdHeadsEff", "ProdDateT = '2026-06-10 00:00:00'"), 0);
}

QTEST_GUILESS_MAIN(TstHeadsEff)
#include "tst_headseff.moc"
