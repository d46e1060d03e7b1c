// Saves that name a master (a party, an item, a store, a cost centre) or draw on an
// order the screen showed, each played against another workstation that deletes it
// between the screen's read and the save: every save refuses with a text naming
// what is gone, and writes nothing.
#include "gone_rows.h"
#include "tablesnapshot.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;
using velto::test::GoneRow;

class TstMasterGone : public QObject {
    Q_OBJECT
private slots:
    void refusedWithNothingWritten_data();
    void refusedWithNothingWritten();
};

void TstMasterGone::refusedWithNothingWritten_data()
{
    QTest::addColumn<int>("index");
    const QList<GoneRow> rows = velto::test::goneRows();
    // A list that came out empty would test nothing: its one row fails.
    if (rows.isEmpty())
        QTest::newRow("no cases") << -1;
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].name) << i;
}

void TstMasterGone::refusedWithNothingWritten()
{
    QFETCH(int, index);
    QVERIFY2(index >= 0, "the list of cases is empty");
    const std::unique_ptr<velto::test::GoneCase> c = velto::test::goneRows().at(index).make();
    Fixture f;
    c->prepare(f);
    if (QTest::currentTestFailed())
        return;
    c->deleteElsewhere(f.open());
    if (QTest::currentTestFailed())
        return;
    const QString before = velto::test::tablesSnapshot(f.open(), c->tables());

    const DocOutcome o = c->save(f);
    QVERIFY2(o.refusedToUser(), qPrintable(o.text));
    QCOMPARE(o.text, c->refusal());
    QCOMPARE(velto::test::tablesSnapshot(f.open(), c->tables()), before);
}

QTEST_MAIN(TstMasterGone)
#include "tst_mastergone.moc"
