// Every print filled with the longest values its masters and screens take prints each
// text whole: every filled cell and text box measured against the space it prints in
// on its page, as the renderer lays the page out; no figure printed over another value,
// across a ruling or cut, as the renderer draws the page; and a row grown for a wrapped
// text pushes no page past the pages its layout prints on. Each print is written as a
// PDF and its pages as pictures to look at.
#include "printdrawn.h"
#include "printfigures.h"
#include "printfit.h"
#include "printfit_other.h"
#include "printfit_trade.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

using namespace velto;
using velto::test::PrintFitRow;

namespace {

QList<PrintFitRow> allRows()
{
    return velto::test::printfit_trade::rows() + velto::test::printfit_other::rows();
}

// Whether a place named "Sheet!B5" or "Sheet!txtName" prints a figure.
bool printsFigure(const print::Workbook& wb, const QString& place)
{
    const int si = wb.indexOf(place.section(QLatin1Char('!'), 0, 0));
    if (si < 0)
        return false;
    const print::Sheet& s = *wb.sheet(si);
    const QString key = place.section(QLatin1Char('!'), 1);
    if (const print::TextBox* box = s.findTextBox(key))
        return print::isFigure(box->text);
    static const QRegularExpression a1(QStringLiteral("^([A-Z]+)(\\d+)$"));
    const QRegularExpressionMatch m = a1.match(key);
    if (!m.hasMatch())
        return false;
    int col = 0;
    for (const QChar ch : m.captured(1))
        col = col * 26 + (ch.unicode() - 'A' + 1);
    const int row = m.captured(2).toInt();
    const print::Cell* cell = s.cell(row, col);
    return cell && print::printsFigure(*cell, s.text(row, col));
}

} // namespace

class TstPrintFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void everyTextWhole_data();
    void everyTextWhole();
    void everyFigureWhole_data();
    void everyFigureWhole();
    void cutsFound_data();
    void cutsFound();
    void figuresOverOthersFound_data();
    void figuresOverOthersFound();
};

void TstPrintFit::everyTextWhole_data()
{
    QTest::addColumn<int>("index");
    const QList<PrintFitRow> rows = allRows();
    // A list that came out empty would test nothing: its one row fails.
    if (rows.isEmpty())
        QTest::newRow("no prints") << -1;
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << i;
}

void TstPrintFit::everyTextWhole()
{
    QFETCH(int, index);
    QVERIFY2(index >= 0, "the list of prints is empty");
    const PrintFitRow row = allRows().at(index);
    const print::Workbook wb = row.print();
    const print::PageRenderer pages(wb);
    const QString name = QString::fromLatin1(row.name);
    for (int i = 0; i < pages.pageCount(); ++i)
        test::savePrintPage(pages, i, 100, QStringLiteral("%1-%2.png").arg(name).arg(i + 1));
    test::savePrintPdf(pages, name + QStringLiteral(".pdf"));
    // The page count holds for a print known to cut as well: a form whose rows grew
    // past its page shows as a page too many.
    QCOMPARE(pages.pageCount(), row.pages);
    // A form known to cut the longest values cuts them in the texts it names, and
    // nowhere else.
    // A figure is never a known cut: it prints whole in a smaller type.
    for (const QString& place : row.knownCuts.texts)
        QVERIFY2(!printsFigure(wb, place), qPrintable(place + QStringLiteral(" prints a figure")));
    QStringList cuts = test::printedCuts(wb);
    QStringList whole = row.knownCuts.texts;
    cuts.removeIf([&](const QString& cut) {
        const QString text = cut.section(QStringLiteral(": "), 0, 0);
        whole.removeAll(text);
        return row.knownCuts.texts.contains(text);
    });
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("\n") + cuts.join(QLatin1Char('\n'))));
    const QStringList out = test::figuresOutOfPlace(pages);
    QVERIFY2(out.isEmpty(), qPrintable(QStringLiteral("\n") + out.join(QLatin1Char('\n'))));
    QVERIFY2(whole.isEmpty(), qPrintable(QStringLiteral("printed whole, though named as cut: %1 (%2)")
                                             .arg(whole.join(QStringLiteral(", ")), QString::fromLatin1(row.knownCuts.why))));
}

// The same prints with every figure at its longest (printfigures.h): each prints whole
// on one line, in its own type or a smaller one down to the smallest, and no page more;
// the pre-printed forms, whose places are fixed, first.
void TstPrintFit::everyFigureWhole_data()
{
    QTest::addColumn<int>("index");
    const QList<PrintFitRow> rows = allRows();
    const auto preprinted = [](const char* name) {
        const QString n = QString::fromLatin1(name);
        return n.contains(QLatin1String("PRE")) || n.contains(QLatin1String("Pre"));
    };
    for (const bool pre : {true, false})
        for (int i = 0; i < rows.size(); ++i)
            if (preprinted(rows[i].name) == pre)
                QTest::newRow(rows[i].name) << i;
}

void TstPrintFit::everyFigureWhole()
{
    QFETCH(int, index);
    const PrintFitRow row = allRows().at(index);
    print::Workbook wb = row.print();
    const QStringList figures = test::withLongestFigures(wb, row.otherFigures);
    const print::PageRenderer pages(wb);
    const QString name = QString::fromLatin1(row.name) + QStringLiteral("-figures");
    test::savePrintPdf(pages, name + QStringLiteral(".pdf"));
    QCOMPARE(pages.pageCount(), row.pages);
    QStringList cuts = test::printedCuts(wb);
    cuts.removeIf([&](const QString& cut) { return !figures.contains(cut.section(QStringLiteral(": "), 0, 0)); });
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("\n") + cuts.join(QLatin1Char('\n'))));
    const QStringList out = test::figuresOutOfPlace(pages);
    QVERIFY2(out.isEmpty(), qPrintable(QStringLiteral("\n") + out.join(QLatin1Char('\n'))));
}

// The measurement itself, on a small sheet: a long text in A1 of a sheet whose
// columns are 10 wide, B1 to D1 empty unless a case fills them, the sheet printing
// up to column F; or a figure right-aligned in A1.
void TstPrintFit::cutsFound_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("cut");  // the start of the cut reported for A1, or empty
    QTest::newRow("runs on over empty cells") << "" << "";
    QTest::newRow("runs on over a border") << "border" << "Sheet1!A1: A text long enough to run on over three columns crosses";
    QTest::newRow("runs on past the page's last column") << "break" << "Sheet1!A1: A text long enough to run on over three columns needs";
    QTest::newRow("merged over the page's last column") << "merge break" << "Sheet1!A1: A text long enough to run on over three columns needs";
    QTest::newRow("stopped by a filled cell") << "filled" << "Sheet1!A1: A text long enough to run on over three columns needs";
    QTest::newRow("in its fill colour, unread") << "filled painted" << "";
    QTest::newRow("a figure its cell holds in 6 pt") << "figure 1,23,45,67,890.00" << "";
    QTest::newRow("a figure its cell holds below 6 pt")
        << "figure 1,23,45,67,89,012.00" << "Sheet1!A1: 1,23,45,67,89,012.00 prints in 5 pt, smaller than 6 pt";
}

void TstPrintFit::cutsFound()
{
    QFETCH(QString, setup);
    QFETCH(QString, cut);
    print::Workbook wb;
    print::Sheet& s = wb.addSheet(QStringLiteral("Sheet1"));
    s.setColumnWidths(1, 6, 10);
    s.setText(1, 1, QStringLiteral("A text long enough to run on over three columns"));
    s.setText(2, 6, QStringLiteral("end"));
    if (setup.contains(QLatin1String("border")))
        s.cellAt(1, 2).format.right = print::BorderStyle::Thin;
    if (setup.contains(QLatin1String("break")))
        s.addColumnBreak(3);
    if (setup.contains(QLatin1String("merge")))
        s.merge(print::Range(1, 1, 1, 4));
    if (setup.contains(QLatin1String("filled")))
        s.setText(1, 2, QStringLiteral("x"));
    if (setup.startsWith(QLatin1String("figure "))) {
        s.setText(1, 1, setup.section(QLatin1Char(' '), 1));
        s.cellAt(1, 1).format.hAlign = print::HAlign::Right;
    }
    if (setup.contains(QLatin1String("painted"))) {
        s.cellAt(1, 1).format.fill = QColor(Qt::yellow);
        s.cellAt(1, 1).format.font.color = QColor(Qt::yellow);
    }
    const QStringList cuts = test::printedCuts(wb);
    if (cut.isEmpty())
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1Char('\n'))));
    else
        QVERIFY2(cuts.size() == 1 && cuts.first().startsWith(cut), qPrintable(cuts.join(QLatin1Char('\n'))));
}

// The drawn page's measure, on a small sheet: 12,34,56,789.00 right-aligned in A1,
// a sheet of columns 16 wide, and what a case lays beside it.
void TstPrintFit::figuresOverOthersFound_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("found");  // the start of what is found, or empty
    QTest::newRow("a figure alone") << "" << "";
    QTest::newRow("a figure beside a ruled value") << "ruled" << "";
    QTest::newRow("a box's long word over the figure") << "word" << "page 1: 12,34,56,789.00: over \"Crankshaftforgings";
    QTest::newRow("a figure in a box across a ruling") << "box" << "page 1: 12,34,56,789.00: across the ruling";
}

void TstPrintFit::figuresOverOthersFound()
{
    QFETCH(QString, setup);
    QFETCH(QString, found);
    print::Workbook wb;
    print::Sheet& s = wb.addSheet(QStringLiteral("Sheet1"));
    s.setColumnWidths(1, 3, 16);
    s.setText(3, 3, QStringLiteral("end"));
    const QString amount = QStringLiteral("12,34,56,789.00");
    if (setup == QLatin1String("box")) {
        // Over A1:B1, whose cells are ruled apart.
        print::TextBox& t = s.addTextBox(QStringLiteral("txtAmt"), print::Range(1, 1, 1, 2), amount);
        t.hAlign = print::HAlign::Center;
        t.border = false;
        s.cellAt(1, 1).format.right = print::BorderStyle::Thin;
    } else {
        s.setText(1, 1, amount);
        s.cellAt(1, 1).format.hAlign = print::HAlign::Right;
    }
    if (setup == QLatin1String("ruled")) {
        s.setText(1, 2, QStringLiteral("1.00"));
        s.cellAt(1, 2).format.left = print::BorderStyle::Thin;
    }
    if (setup == QLatin1String("word")) {
        // A word longer than its box prints on past the box, over A1.
        print::TextBox& t = s.addTextBox(QStringLiteral("txtNote"), print::Range(1, 2, 1, 2),
                                         QStringLiteral("Crankshaftforgingsandflangecouplings"));
        t.hAlign = print::HAlign::Right;
        t.border = false;
    }
    const QStringList out = test::figuresOutOfPlace(print::PageRenderer(wb));
    if (found.isEmpty())
        QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
    else
        QVERIFY2(!out.isEmpty() && out.first().startsWith(found), qPrintable(out.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TstPrintFit)
#include "tst_printfit.moc"
