// Where a browse button goes in a list that may hold several rows of one document
// (an invoice over several challans): Next and Previous move by documents, from any
// of its rows, Next to the first row of the next one, Previous to the last of the rows
// the previous one's first row begins; a document whose rows
// lie apart is met once a round, at its first row; the shown document deleted at
// another workstation gives way to its neighbours; both ends wrap.
#include "core/platform/browselist.h"

#include <QSet>
#include <QTest>

using namespace velto;

namespace {

// A row is written "B2": document B, its second row.
QStringList rows(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }
bool same(const QString& a, const QString& b) { return a.at(0) == b.at(0); }

int go(BrowseMove m, const QStringList& before, int standing, const QStringList& now)
{
    return browseTarget(m, before, standing, now, same);
}

} // namespace

Q_DECLARE_METATYPE(velto::BrowseMove)

class tst_browselist : public QObject {
    Q_OBJECT

private slots:
    void target_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("standing");
        QTest::addColumn<QString>("now");  // empty: as before
        QTest::addColumn<BrowseMove>("move");
        QTest::addColumn<int>("expected");

        const auto P = BrowseMove::Previous, N = BrowseMove::Next;
        const QString runs = QStringLiteral("A1 A2 B1 C1 C2 C3");
        QTest::newRow("runs: First") << runs << 4 << "" << BrowseMove::First << 0;
        QTest::newRow("runs: Last, the last row") << runs << 0 << "" << BrowseMove::Last << 5;
        QTest::newRow("runs: Previous from a last row") << runs << 5 << "" << P << 2;
        QTest::newRow("runs: Previous from a middle row") << runs << 4 << "" << P << 2;
        QTest::newRow("runs: Previous from a first row") << runs << 3 << "" << P << 2;
        QTest::newRow("runs: Previous over a run to its last row") << runs << 2 << "" << P << 1;
        QTest::newRow("runs: Previous from the first document's last row wraps") << runs << 1 << "" << P << 5;
        QTest::newRow("runs: Previous from the first row wraps") << runs << 0 << "" << P << 5;
        QTest::newRow("runs: Next from a first row") << runs << 0 << "" << N << 2;
        QTest::newRow("runs: Next from a last row") << runs << 1 << "" << N << 2;
        QTest::newRow("runs: Next from a one-row document") << runs << 2 << "" << N << 3;
        QTest::newRow("runs: Next from the last document's middle wraps") << runs << 4 << "" << N << 0;
        QTest::newRow("runs: Next from the last row wraps") << runs << 5 << "" << N << 0;
        QTest::newRow("runs: standing nowhere, Next") << runs << -1 << "" << N << 0;
        QTest::newRow("runs: standing nowhere, Previous") << runs << -1 << "" << P << 5;

        // A at 0 (and 2), B at 1 (and 4), C at 3, D at 5: each shown at its first row.
        const QString apart = QStringLiteral("A1 B1 A2 C1 B2 D1");
        QTest::newRow("apart: Next from A") << apart << 0 << "" << N << 1;
        QTest::newRow("apart: Next from B passes A's later row") << apart << 1 << "" << N << 3;
        QTest::newRow("apart: Next from A's later row") << apart << 2 << "" << N << 1;
        QTest::newRow("apart: Next from C passes B's later row") << apart << 3 << "" << N << 5;
        QTest::newRow("apart: Next from the last wraps") << apart << 5 << "" << N << 0;
        QTest::newRow("apart: Previous from D") << apart << 5 << "" << P << 3;
        QTest::newRow("apart: Previous from C passes A's later row") << apart << 3 << "" << P << 1;
        QTest::newRow("apart: Previous from B's later row") << apart << 4 << "" << P << 0;
        QTest::newRow("apart: Previous from A wraps") << apart << 0 << "" << P << 5;
        QTest::newRow("apart: Last is the last document") << "A1 B1 B2 A2" << 0 << "" << BrowseMove::Last << 2;
        QTest::newRow("apart: Previous from a first document ending the list") << "A1 B1 A2" << 2 << "" << P << 1;

        // The document shown deleted at another workstation meanwhile.
        const QString shown = QStringLiteral("A1 A2 B1 B2 B3 C1");
        QTest::newRow("deleted, from its last row: Previous") << shown << 4 << "A1 A2 C1" << P << 1;
        QTest::newRow("deleted, from its middle row: Previous") << shown << 3 << "A1 A2 C1" << P << 1;
        QTest::newRow("deleted, from its last row: Next") << shown << 4 << "A1 A2 C1" << N << 2;
        QTest::newRow("deleted with its neighbour: Previous") << shown << 5 << "A1 A2 B1 B2 B3" << P << 4;
        QTest::newRow("deleted, the last: Next wraps") << shown << 5 << "A1 A2 B1 B2 B3" << N << 0;
        QTest::newRow("deleted, the first: Previous wraps") << "A1 A2 B1 B2" << 1 << "B1 B2" << P << 1;
        QTest::newRow("deleted, the first: Next") << "A1 A2 B1 B2" << 1 << "B1 B2" << N << 0;
        QTest::newRow("deleted, one stored after it: Next") << "A1 B1 B2" << 2 << "A1 C1 C2" << N << 1;
        QTest::newRow("deleted, before it a document whose rows lie apart: Previous")
            << "A1 B1 A2 C1" << 3 << "A1 B1 A2" << P << 1;
        QTest::newRow("deleted, before it a document whose rows lie apart: Next")
            << "A1 B1 A2 C1" << 3 << "A1 B1 A2" << N << 0;
        QTest::newRow("deleted, every document before it too: Previous")
            << "A1 B1 B2 C1" << 2 << "C1 D1 D2" << P << 2;
        QTest::newRow("its row deleted, the document still stored: Next") << "A1 A2 B1" << 1 << "A1 B1" << N << 1;
        QTest::newRow("everything deleted") << "A1 A2" << 1 << "-" << N << -1;
    }

    void target()
    {
        QFETCH(QString, before);
        QFETCH(int, standing);
        QFETCH(QString, now);
        QFETCH(BrowseMove, move);
        QFETCH(int, expected);
        const QStringList was = rows(before);
        const QStringList is = now.isEmpty() ? was : now == QLatin1String("-") ? QStringList() : rows(now);
        QCOMPARE(go(move, was, standing, is), expected);
    }

    // From every row of lists of runs, together and apart, Next and Previous pressed
    // as often as there are documents show each document once, at its first row, and
    // come back to the one they started from; Next then Previous shows it again.
    void everyDocumentOnceARound()
    {
        for (const QString& text : {QStringLiteral("A1 A2 A3 B1 C1 C2"), QStringLiteral("A1 B1 B2 A2 C1 B3 D1 D2 A3"),
                                    QStringLiteral("A1 A2"), QStringLiteral("A1 B1 A2 B2")}) {
            const QStringList list = rows(text);
            QSet<QChar> documents;
            for (const QString& r : list)
                documents << r.at(0);
            for (int start = 0; start < list.size(); ++start) {
                for (BrowseMove m : {BrowseMove::Next, BrowseMove::Previous}) {
                    QSet<QChar> seen;
                    int at = start;
                    for (int press = 0; press < documents.size(); ++press) {
                        const int to = go(m, list, at, list);
                        // Next stands on the document's first row, Previous on the last
                        // of the rows its first row begins.
                        QVERIFY(to >= 0);
                        int first = to;
                        while (first > 0 && same(list.at(first - 1), list.at(to)))
                            --first;
                        const bool firstRow = list.at(first).endsWith(QLatin1Char('1'));
                        const bool runEnd = to + 1 >= list.size() || !same(list.at(to + 1), list.at(to));
                        QVERIFY2(firstRow && (m == BrowseMove::Next ? first == to : runEnd),
                                 qPrintable(QStringLiteral("%1 from %2: not the document's place").arg(text, list.at(at))));
                        if (documents.size() > 1)
                            QVERIFY2(!same(list.at(to), list.at(at)), qPrintable(text + ": the same document again"));
                        seen << list.at(to).at(0);
                        at = to;
                    }
                    QCOMPARE(seen, documents);
                    QVERIFY(same(list.at(at), list.at(start)));
                }
                const int next = go(BrowseMove::Next, list, start, list);
                QVERIFY(same(list.at(go(BrowseMove::Previous, list, next, list)), list.at(start)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(tst_browselist)
#include "tst_browselist.moc"
