// The assembly requirement analysis without its screen: the component rows of a
// bill, the required quantity, the count of possible assemblies and the explosion
// into levels, with a bill that contains itself refused before anything changes.
#include "core/platform/clsprod.h"
#include "planfixture.h"
#include "planning/assmreq.h"

#include <QTest>

using namespace velto;
using namespace velto::planning;
using velto::test::Fixture;

namespace {

// The rows as "slNo|code|ratio|req|onHand|deficit|unit", hidden rows prefixed "~".
QStringList texts(const QList<ReqRow>& rows)
{
    QStringList out;
    for (const ReqRow& r : rows) {
        if (r.blank()) {
            out << (r.hidden ? QStringLiteral("~") : QString());
            continue;
        }
        out << (r.hidden ? QStringLiteral("~") : QString())
                   + QStringList{r.slNo, r.code, r.ratio.toPlainString(), r.reqQty.toPlainString(),
                                 r.onHand ? r.onHand->toPlainString() : QString(), r.deficitText(), r.unit}
                         .join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestAssmReq : public QObject, test::PlanYear {
    Q_OBJECT

    QList<ReqRow> exploded(int assembly, const QString& required, QString* refusal = nullptr)
    {
        BomReader r(*p);
        const Decimal req = requiredQuantity(required);
        auto rows = componentRows(r, assembly, req);
        if (!rows)
            return {};
        QString why;
        ExplodeBomLevels(r, assembly, *rows, req, &why);
        if (refusal)
            *refusal = why;
        return *rows;
    }

private slots:
    void init() { QVERIFY(startYear()); }
    void cleanup() { endYear(); }

    // X takes 2 of the sub-assembly A (C and B, 1 each) and 3 of B: the last level
    // holds A's heading, its C and B, and X's own B carried as a row of its own.
    void twoLevelsCarryTheDirectPart()
    {
        d->item(1, "X", 3);
        d->item(2, "A", 7);
        d->item(3, "B", 2);
        d->item(4, "C", 2, "Kgs");
        d->bom(1, 2, 2, 1);
        d->bom(1, 3, 3, 2);
        d->bom(2, 4, 1, 1);
        d->bom(2, 3, 1, 2);
        d->lot(3, 12);
        d->lot(4, 4);
        BomReader r(*p);
        const auto first = componentRows(r, 1, requiredQuantity("5"));
        QVERIFY(first);
        QCOMPARE(texts(*first), (QStringList{"1|A|2|10|0|10|Nos", "2|B|3|15|12|3|Nos"}));

        QCOMPARE(texts(exploded(1, "5")), (QStringList{"1|A|2|10|0|10|Nos", "2|B|3|15|12|3|Nos", "",
                                                        "1|A|2|10|0|10|Nos", "1.1|C|2|10|4|6|Kgs",
                                                        "1.2|B|2|10|12|No Deficiency|Nos", "2|B|3|15|12|3|Nos"}));
    }

    // A (1) and B (2) both take P; B lists P first, then Q: P stands once with both
    // quantities and Q is numbered 2.2.
    void partsOfOneLevelMerge()
    {
        d->item(1, "X", 3);
        d->item(2, "A", 7);
        d->item(3, "B", 7);
        d->item(4, "P", 2);
        d->item(5, "Q", 2);
        d->bom(1, 2, 1, 1);
        d->bom(1, 3, 2, 2);
        d->bom(2, 4, 1, 1);
        d->bom(3, 4, 3, 1);
        d->bom(3, 5, 1, 2);
        QCOMPARE(texts(exploded(1, "1")), (QStringList{"1|A|1|1|0|1|Nos", "2|B|2|2|0|2|Nos", "",
                                                        "1|A|1|1|0|1|Nos", "1.1|P|7|7|0|7|Nos",
                                                        "2|B|2|2|0|2|Nos", "2.2|Q|2|2|0|2|Nos"}));
    }

    // X -> 2 A -> 3 D -> 4 E: the level-2 rows and their separator are hidden.
    void threeLevelsHideTheMiddle()
    {
        d->item(1, "X", 3);
        d->item(2, "A", 7);
        d->item(3, "D", 7);
        d->item(4, "E", 2);
        d->bom(1, 2, 2, 1);
        d->bom(2, 3, 3, 1);
        d->bom(3, 4, 4, 1);
        d->lot(4, 30);
        QCOMPARE(texts(exploded(1, "1")),
                 (QStringList{"1|A|2|2|0|2|Nos", "", "~1|A|2|2|0|2|Nos", "~1.1|D|6|6||6|Nos", "~",
                              "1|A|2|2|0|2|Nos", "1.1|D|6|6|0|6|Nos", "1.1|E|24|24|30|No Deficiency|Nos"}));
    }

    // Fractional ratios stay exact along a path; an empty required quantity is 0.
    void fractionsAndRequiredQuantity()
    {
        d->item(1, "X", 3);
        d->item(2, "A", 7);
        d->item(3, "W", 2);
        d->bom(1, 2, 0.333, 1);
        d->bom(2, 3, 0.7, 1);
        d->lot(3, 1);
        QList<ReqRow> rows = exploded(1, "7");
        QCOMPARE(texts(rows).last(), QStringLiteral("1.1|W|0.2331|1.6317|1|0.6317|Nos"));
        applyRequiredQuantity(rows, requiredQuantity(""));
        for (const ReqRow& r : rows)
            if (!r.blank())
                QCOMPARE(r.deficitText(), QStringLiteral("No Deficiency"));
        QCOMPARE(rows.last().reqQty, Decimal());
    }

    void possibleAssemblies_data()
    {
        QTest::addColumn<QList<double>>("ratios");
        QTest::addColumn<QList<double>>("stock");  // negative: no lots
        QTest::addColumn<qint64>("count");
        QTest::newRow("0.5/3 and 2/10") << QList<double>{0.5, 2} << QList<double>{3, 10} << qint64(5);
        QTest::newRow("no lots") << QList<double>{1, 2} << QList<double>{4, -1} << qint64(0);
        QTest::newRow("first allows none") << QList<double>{3, 1} << QList<double>{2, 50} << qint64(0);
    }
    void possibleAssemblies()
    {
        QFETCH(QList<double>, ratios);
        QFETCH(QList<double>, stock);
        QFETCH(qint64, count);
        d->item(1, "X", 3);
        for (int i = 0; i < ratios.size(); ++i) {
            d->item(10 + i, QStringLiteral("P%1").arg(i), 2);
            d->bom(1, 10 + i, ratios[i], i + 1);
            if (stock[i] >= 0)
                d->lot(10 + i, stock[i]);
        }
        BomReader r(*p);
        const auto rows = componentRows(r, 1, requiredQuantity("1"));
        QVERIFY(rows);
        QCOMPARE(planning::possibleAssemblies(*rows), std::optional<qint64>(count));
        QCOMPARE(planning::possibleAssemblies({}), std::nullopt);
    }

    // A bill that reaches itself (stored before the bill checks refused it) is named
    // at once and the rows stay; a loop the assembly does not reach does not block it.
    void billContainingItselfIsRefused()
    {
        d->item(1, "X", 3);
        d->item(2, "A", 7);
        d->item(3, "B", 7);
        d->item(4, "Y", 3);
        d->item(5, "Z", 7);
        d->bom(1, 2, 1, 1);
        d->bom(2, 3, 1, 1);
        d->bom(3, 2, 1, 1);
        d->bom(4, 5, 1, 1);
        d->bom(5, 4, 1, 1);
        d->item(6, "V", 3);
        d->item(7, "W", 2);
        d->bom(6, 7, 1, 1);
        BomReader r(*p);
        auto rows = componentRows(r, 1, requiredQuantity("1"));
        QVERIFY(rows);
        const QStringList before = texts(*rows);
        QString why;
        QVERIFY(!ExplodeBomLevels(r, 1, *rows, requiredQuantity("1"), &why));
        QCOMPARE(why, items::selfContainingText("B", "A"));
        QCOMPARE(texts(*rows), before);

        auto fine = componentRows(r, 6, requiredQuantity("1"));
        QVERIFY(fine && ExplodeBomLevels(r, 6, *fine, requiredQuantity("1"), &why));
    }
};

QTEST_MAIN(TestAssmReq)
#include "tst_assmreq.moc"
