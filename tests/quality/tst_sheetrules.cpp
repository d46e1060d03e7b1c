// The measurement sheet's rules without a window: the tolerance test of one cell
// as the cursor leaves it and of a shown grid, and the stored grid text.
#include "quality/sheetrules.h"

#include <QtTest>

using namespace velto::quality;

// Qt Test runs each _data slot first, then calls the slot of the same name once per row of its
// table. QFETCH finds a column by its name and type, so a renamed or retyped column has to change
// in both slots.
class TstSheetRules : public QObject {
    Q_OBJECT
private slots:
    void singleCell_data();
    void singleCell();
    void wholeGrid_data();
    void wholeGrid();
    void leadingValue_data();
    void leadingValue();
    void clipRoundTrip();
};

void TstSheetRules::singleCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("dim");
    QTest::addColumn<QString>("lo");
    QTest::addColumn<QString>("hi");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("marked");
    // The band runs from dim + lo to dim + hi, both ends included: 10 with -0.1 and 0.1 gives 9.9
    // .. 10.1, so 9.9 passes and 9.89 is marked.
    QTest::newRow("lower bound inside") << 5 << "10" << "-0.1" << "0.1" << "9.9" << false;
    QTest::newRow("upper bound inside") << 6 << "10" << "-0.1" << "0.1" << "10.1" << false;
    QTest::newRow("below") << 7 << "10" << "-0.1" << "0.1" << "9.89" << true;
    QTest::newRow("above") << 14 << "10" << "-0.1" << "0.1" << "10.11" << true;
    // Tolerances typed the wrong way round still span the same band: 10 + 0.1 and 10 - 0.1 are put
    // in order before the cell is compared.
    QTest::newRow("reversed lower inside") << 5 << "10" << "0.1" << "-0.1" << "9.9" << false;
    QTest::newRow("reversed below") << 5 << "10" << "0.1" << "-0.1" << "9.89" << true;
    QTest::newRow("reversed above") << 5 << "10" << "0.1" << "-0.1" << "10.11" << true;
    // Sums that binary doubles miss: 0.7 + 0.1 comes out just under 0.8 there, and a cell exactly
    // on its bound would be marked.
    QTest::newRow("0.7 + 0.1") << 5 << "0.7" << "0" << "0.1" << "0.8" << false;
    QTest::newRow("2.3 + 0.01") << 5 << "2.3" << "0" << "0.01" << "2.31" << false;
    QTest::newRow("25.4 + 0.05 exactly") << 5 << "25.4" << "-0.05" << "0.05" << "25.45" << false;
    QTest::newRow("25.4 - 0.05 exactly") << 5 << "25.4" << "-0.05" << "0.05" << "25.35" << false;
    QTest::newRow("25.451 out") << 5 << "25.4" << "-0.05" << "0.05" << "25.451" << true;
    QTest::newRow("letters read 0, marked") << 5 << "10" << "-0.1" << "0.1" << "abc" << true;
    QTest::newRow("letters read 0, 0 in band") << 5 << "0" << "-0.1" << "0.1" << "ok" << false;
    QTest::newRow("leading number of a cell") << 5 << "10" << "-0.1" << "0.1" << "10.05mm" << false;
    // Two spaces count as a typed 0 and fall outside 9.9 .. 10.1, while the empty cell of the next
    // row is left unmarked.
    QTest::newRow("blank text reads 0") << 5 << "10" << "-0.1" << "0.1" << "  " << true;
    QTest::newRow("empty cell") << 5 << "10" << "-0.1" << "0.1" << "" << false;
    // With "-" as a tolerance this test gives no mark, although 5 is far from 10. The grid test
    // differs: it reads the same "-" as 0.
    QTest::newRow("lone minus tolerance") << 5 << "10" << "-" << "0.1" << "5" << false;
    QTest::newRow("N/A dimension") << 5 << "N/A" << "-0.1" << "0.1" << "5" << false;
    // The sheet's first five columns, 0 to 4, hold the line's description and limits; the samples
    // tested here stand in 5, 6, 7 and 14.
    QTest::newRow("not a sample column") << 4 << "10" << "-0.1" << "0.1" << "5" << false;
    QTest::newRow("signed, spaced dimension") << 5 << " +10 " << "-0.1" << "0.1" << "10" << false;
}

void TstSheetRules::singleCell()
{
    QFETCH(int, col);
    QFETCH(QString, dim);
    QFETCH(QString, lo);
    QFETCH(QString, hi);
    QFETCH(QString, cell);
    QFETCH(bool, marked);
    QCOMPARE(markTolerance(col, dim, lo, hi, cell), marked);
}

void TstSheetRules::wholeGrid_data()
{
    QTest::addColumn<QString>("dim");
    QTest::addColumn<QString>("lo");
    QTest::addColumn<QString>("hi");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("result");  // -1 keeps the mark, 0 clears, 1 marks
    QTest::newRow("in band") << "10" << "-0.1" << "0.1" << "10.1" << 0;
    QTest::newRow("out of band") << "10" << "-0.1" << "0.1" << "10.2" << 1;
    // A lone "-" reads 0: the band is 10 .. 10.1.
    QTest::newRow("lone minus read as 0, below") << "10" << "-" << "0.1" << "9.95" << 1;
    QTest::newRow("lone minus read as 0, inside") << "10" << "-" << "0.1" << "10.05" << 0;
    // N/A and an empty cell give no verdict, so an earlier mark stays. The single-cell test
    // answers false for the same input.
    QTest::newRow("N/A keeps") << "N/A" << "-0.1" << "0.1" << "5" << -1;
    QTest::newRow("empty keeps") << "10" << "-0.1" << "0.1" << "" << -1;
    QTest::newRow("letters") << "10" << "-0.1" << "0.1" << "x" << 1;
}

void TstSheetRules::wholeGrid()
{
    QFETCH(QString, dim);
    QFETCH(QString, lo);
    QFETCH(QString, hi);
    QFETCH(QString, cell);
    QFETCH(int, result);
    const std::optional<bool> m = markToleranceAll(dim, lo, hi, cell);
    // Folds the optional into the table's int: no value becomes -1, false 0 and true 1.
    QCOMPARE(m ? int(*m) : -1, result);
}

void TstSheetRules::leadingValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("plain") << "12.5" << "12.5" << true;
    QTest::newRow("spaces") << "  -0.05 " << "-0.05" << true;
    // The two answers are independent: "12.5mm" yields 12.5 but is not numeric text.
    QTest::newRow("trailing text") << "12.5mm" << "12.5" << false;
    QTest::newRow("second point stops") << "1.2.3" << "1.2" << false;
    QTest::newRow("letters first") << "A7" << "0" << false;
    QTest::newRow("lone sign") << "-" << "0" << false;
    QTest::newRow("point only") << "." << "0" << false;
    QTest::newRow("empty") << "" << "0" << false;
    QTest::newRow("leading point") << ".5" << "0.5" << true;
}

void TstSheetRules::leadingValue()
{
    QFETCH(QString, text);
    QFETCH(QString, value);
    QFETCH(bool, numeric);
    // The qualification is needed: inside this slot the plain name finds the member function,
    // which hides the free one.
    QCOMPARE(velto::quality::leadingValue(text).toPlainString(), value);
    QCOMPARE(isNumericText(text), numeric);
}

void TstSheetRules::clipRoundTrip()
{
    const QList<QStringList> rows{{"1", "Bore \"A\"", "25.4", "-0.05", "0.05", "25.41", "", "", "", "", "", "", "", "", "x'y"},
                                  {"2", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}};
    const QString clip = joinClip(rows);
    // Separators stand between cells and rows, with none at the end: two rows need one CR, and two
    // rows of 15 cells need 2 x 14 = 28 TABs.
    QCOMPARE(clip.count('\r'), 1);
    QCOMPARE(clip.count('\t'), 28);
    QCOMPARE(splitClip(clip), rows);
    // The template keeps a row's first five cells and drops the samples; empty cells keep their
    // TABs.
    QCOMPARE(templateClip(clip), QString("1\tBore \"A\"\t25.4\t-0.05\t0.05\r2\t\t\t\t"));
    // A TAB or a line break inside a cell would add a cell or a row.
    QCOMPARE(joinClip({{"a\tb", "c\rd\ne"}}), QString("a b\tc d e"));
}

QTEST_GUILESS_MAIN(TstSheetRules)
#include "tst_sheetrules.moc"
