// Saves that store figures the screen read earlier, each played against another
// workstation that changes what was read: the party of the source, the item of a
// line, the order of the lines, the rows an invoice covers, the attendance, loans and
// advances of a month. Every save refuses with nothing written, and a second save
// after the screen reads again stores what it then shows.
#include "meanwhile_accounts.h"
#include "meanwhile_invoices.h"
#include "meanwhile_notes.h"
#include "meanwhile_papers.h"
#include "tablesnapshot.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::MeanwhileRow;

namespace {

QList<MeanwhileRow> allRows()
{
    return velto::test::meanwhile_invoices::rows() + velto::test::meanwhile_notes::rows()
        + velto::test::meanwhile_accounts::rows() + velto::test::meanwhile_papers::rows();
}

} // namespace

class TstChangedMeanwhile : public QObject {
    Q_OBJECT
private slots:
    void refusedThenSavedAsShown_data();
    void refusedThenSavedAsShown();
};

void TstChangedMeanwhile::refusedThenSavedAsShown_data()
{
    QTest::addColumn<int>("index");
    const QList<MeanwhileRow> rows = allRows();
    // A list that came out empty would test nothing: its one row fails.
    if (rows.isEmpty())
        QTest::newRow("no cases") << -1;
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << i;
}

void TstChangedMeanwhile::refusedThenSavedAsShown()
{
    QFETCH(int, index);
    QVERIFY2(index >= 0, "the list of cases is empty");
    const std::unique_ptr<velto::test::MeanwhileCase> c = allRows().at(index).make();
    Fixture f;
    c->prepare(f);
    if (QTest::currentTestFailed())
        return;
    c->changeElsewhere(f.open());
    if (QTest::currentTestFailed())
        return;
    const QString before = velto::test::tablesSnapshot(f.open(), c->tables());

    const DocOutcome stale = c->save(f);
    QVERIFY2(stale.refusedToUser(), qPrintable(stale.text));
    QCOMPARE(velto::test::tablesSnapshot(f.open(), c->tables()), before);

    c->readAgain(f);
    if (QTest::currentTestFailed())
        return;
    const DocOutcome fresh = c->save(f);
    QVERIFY2(fresh.ok(), qPrintable(fresh.text));
    c->checkStored(f);
}

QTEST_MAIN(TstChangedMeanwhile)
#include "tst_changedmeanwhile.moc"
