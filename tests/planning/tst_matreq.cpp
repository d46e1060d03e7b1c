// The material requirement analysis without its screen: the matrix of either mode,
// build quantities from the open customer orders, the requirement, deficit and raw
// material, and Calculate on a changed matrix.
#include "core/platform/clsprod.h"
#include "planfixture.h"
#include "planning/matreq.h"

#include <QTest>

using namespace velto;
using namespace velto::planning;
using velto::test::Fixture;

class TestMatReq : public QObject, test::PlanYear {
    Q_OBJECT

    Matrix view(MatrixMode mode, int product = 0)
    {
        QString why;
        const auto m = matrixOf(*p, mode, product, &why);
        if (!m)
            qWarning() << why;
        return m.value_or(Matrix{});
    }
    static QString row(const Matrix& m, const QString& code)
    {
        for (int i = 0; i < m.rows.size(); ++i)
            if (m.rows[i].item.code == code)
                return summaryTexts(m, i).join(QLatin1Char('|'));
        return QStringLiteral("(no row)");
    }
    static QStringList codes(const QList<MatrixItem>& items)
    {
        QStringList out;
        for (const MatrixItem& i : items)
            out << i.code;
        return out;
    }

    // X takes 2 P, Y 3 P; P is cut from 0.5 KG of R.
    void twoAssemblies()
    {
        d->item(1, "X", 3);
        d->item(2, "Y", 3);
        d->item(3, "P", 2);
        d->item(4, "R", 1, "KG");
        d->bom(1, 3, 2, 1);
        d->bom(2, 3, 3, 1);
        d->comp(3, 4, 0.5);
    }

private slots:
    void init() { QVERIFY(startYear()); }
    void cleanup() { endYear(); }

    void requirementDeficitAndRawMaterial_data()
    {
        QTest::addColumn<double>("openX");
        QTest::addColumn<double>("openY");
        QTest::addColumn<double>("stock");
        QTest::addColumn<QString>("summary");
        QTest::newRow("short") << 4.0 << 5.0 << 20.0 << "23|20|3|R|0.5|1.5  KG";
        QTest::newRow("stock above") << 4.0 << 5.0 << 30.0 << "23|30||R|0.5|";
        QTest::newRow("halves to even") << 2.5 << 3.5 << 0.0 << "16|0|16|R|0.5|8  KG";
        QTest::newRow("nothing ordered") << 0.0 << 0.0 << 5.0 << "|5||R|0.5|";
    }
    void requirementDeficitAndRawMaterial()
    {
        QFETCH(double, openX);
        QFETCH(double, openY);
        QFETCH(double, stock);
        QFETCH(QString, summary);
        twoAssemblies();
        d->order(1, openX);
        d->order(2, openY);
        if (stock > 0)
            d->lot(3, stock);
        const Matrix m = view(MatrixMode::Assembly);
        QCOMPARE(codes(m.products), (QStringList{"X", "Y"}));
        QCOMPARE(m.rows.size(), 1);
        QCOMPARE(m.build, (QList<Decimal>{Decimal::fromDouble(openX), Decimal::fromDouble(openY)}));
        QCOMPARE(row(m, "P"), summary);
        QCOMPARE(m.rows[0].cells, (QMap<int, Decimal>{{0, Decimal(2)}, {1, Decimal(3)}}));
    }

    // Cancelled orders and standing orders (never drawn) propose nothing.
    void onlyDeliverableOrdersCount()
    {
        twoAssemblies();
        d->order(1, 4);
        d->order(1, 100, true, false);
        d->order(1, 50, false, true);
        d->order(2, 1);
        const Matrix m = view(MatrixMode::Assembly);
        QCOMPARE(m.build, (QList<Decimal>{Decimal(4), Decimal(1)}));
    }

    // Calculate after the build quantities changed clears what no longer qualifies.
    void calculateClearsStaleFigures()
    {
        twoAssemblies();
        d->order(1, 4);
        d->order(2, 5);
        d->lot(3, 20);
        Matrix m = view(MatrixMode::Assembly);
        QCOMPARE(row(m, "P"), QStringLiteral("23|20|3|R|0.5|1.5  KG"));
        m.build = {Decimal(), Decimal(1)};
        sumMatrixRequirement(m);
        calcMatrixDeficit(m);
        QCOMPARE(row(m, "P"), QStringLiteral("3|20||R|0.5|"));
        m.build = {Decimal(), Decimal()};
        sumMatrixRequirement(m);
        calcMatrixDeficit(m);
        QCOMPARE(row(m, "P"), QStringLiteral("|20||R|0.5|"));
    }

    // A short bought-out part has no raw material, yet it is a deficit row; the
    // sub-assemblies follow the parts; the weight shows to three places.
    void deficitRowsAndRowOrder()
    {
        twoAssemblies();
        d->item(5, "BOUGHT", 2);
        d->item(6, "SUB", 7);
        d->bom(1, 5, 1, 2);
        d->bom(1, 6, 1, 3);
        d->comp(6, 4, 0.12345);
        d->order(1, 2);
        d->lot(3, 100);
        const Matrix m = view(MatrixMode::Assembly);
        QStringList rows;
        for (const MatrixRow& r : m.rows)
            rows << r.item.code;
        QCOMPARE(rows, (QStringList{"BOUGHT", "P", "SUB"}));
        QCOMPARE(row(m, "BOUGHT"), QStringLiteral("2|0|2||0|"));
        QVERIFY(rowShort(m, 0));
        QVERIFY(!rowShort(m, 1));
        // A sub-assembly is no component: no raw-material name, but its weight.
        QCOMPARE(row(m, "SUB"), QStringLiteral("2|0|2||0.123|0.246  "));
    }

    // Two components on one raw material add up in its row.
    void componentMode()
    {
        d->item(1, "C1", 2);
        d->item(2, "C2", 2);
        d->item(3, "BAR", 1, "Kgs");
        d->item(4, "ROD", 1, "Kgs");
        d->item(5, "C3", 2);
        d->comp(1, 3, 1.5);
        d->comp(2, 3, 0.25);
        d->comp(5, 4, 2);
        d->order(1, 10);
        d->order(2, 4);
        d->order(5, 1);
        d->lot(3, 12);
        d->lot(4, 5);
        const Matrix m = view(MatrixMode::Component);
        QCOMPARE(codes(m.products), (QStringList{"C1", "C2", "C3"}));
        QCOMPARE(row(m, "BAR"), QStringLiteral("16|12|4  Kgs"));
        QCOMPARE(row(m, "ROD"), QStringLiteral("2|5|"));
        QVERIFY(rowShort(m, 0) && !rowShort(m, 1));

        const Matrix one = view(MatrixMode::Component, 2);
        QCOMPARE(codes(one.products), QStringList{"C2"});
        QCOMPARE(row(one, "BAR"), QStringLiteral("1|12|"));
    }
};

QTEST_MAIN(TestMatReq)
#include "tst_matreq.moc"
