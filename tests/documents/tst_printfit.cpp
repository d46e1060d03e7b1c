// Every print filled with the longest values its masters and screens take prints each
// text whole: every filled cell and text box measured against the space it prints in
// on its page, as the renderer lays the page out; and a row grown for a wrapped text
// pushes no page past the pages its layout prints on. Each print is written as a PDF
// and its pages as pictures to look at.
#include "printfit.h"
#include "printfit_other.h"
#include "printfit_trade.h"

#include <QLocale>
#include <QTest>

using namespace velto;
using velto::test::PrintFitRow;

namespace {

QList<PrintFitRow> allRows()
{
    return velto::test::printfit_trade::rows() + velto::test::printfit_other::rows();
}

} // namespace

class TstPrintFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void everyTextWhole_data();
    void everyTextWhole();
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
    const QStringList cuts = test::printedCuts(wb);
    if (row.knownCut)
        QEXPECT_FAIL("", row.knownCut, Abort);
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("\n") + cuts.join(QLatin1Char('\n'))));
    QCOMPARE(pages.pageCount(), row.pages);
}

QTEST_MAIN(TstPrintFit)
#include "tst_printfit.moc"
