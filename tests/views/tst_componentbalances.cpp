// The open balances of job-work and production documents, by the caller's table.
#include "catalog/screens.h"
#include "core/ui/flexgrid.h"
#include "core/ui/handover.h"
#include "testsupport.h"
#include "views/componentbalances.h"
#include "views/screens/frmcomphelp.h"

#include <QTest>
#include <QTimer>

using namespace velto;
using namespace velto::views;

// Checks the open-balance rows that componentBalances returns for the table name a calling
// document passes, and the popup that shows them. The seed mixes documents that must be listed
// with ones that must stay out, and byKind compares heading and rows exactly. Qt Test runs init
// and cleanup around each data row, so no row sees another's database.
class TstComponentBalances : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void byKind_data();
    void byKind();
    void popupFromTheOpener();

private:
    std::unique_ptr<test::Fixture> m_f;
};

using Rows = QList<QStringList>;

void TstComponentBalances::init()
{
    m_f = std::make_unique<test::Fixture>();
    test::Fixture& f = *m_f;
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName) VALUES (1, 'BOLT', 'Bolt'), (2, 'NUT', 'Nut')");
    const char* in = "INSERT INTO DcIncoming (DcId, CustId, DcNo, cancl, DcTally) VALUES (?, ?, ?, ?, ?)";
    f.exec(in, {1, 1, "5", 0, 0});
    f.exec(in, {2, 1, "5", 0, 0});  // another open DC of the same number
    f.exec(in, {3, 1, "6", 1, 0});  // cancelled
    f.exec(in, {4, 1, "7", 0, 1});  // tallied
    f.exec(in, {5, 1, "8", 0, 0});  // no balance rows
    f.exec(in, {6, 2, "9", 0, 0});  // another customer
    const char* line = "INSERT INTO DcIncomingsub (DcId, SlNo, ItemId, BalQty) VALUES (?, ?, ?, ?)";
    for (const QVariantList& l : QList<QVariantList>{{1, 1.0, 1, 10}, {1, 1.2, 2, 4.5}, {1, 1.1, 1, 0}, {2, 1.1, 99, 3},
                                                     {3, 1.1, 1, 2}, {4, 1.1, 1, 2}, {5, 1.0, 1, 2}, {6, 1.1, 1, 2}})
        f.exec(line, l);
    f.exec("INSERT INTO Supplier (SuppId, SuppName) VALUES (3, 'O''Neil Works')");
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, cancl, DcTally) VALUES (1, 3, 'S-1', 0, 0)");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemId, BalQty) VALUES (1, 1.1, 2, 7)");
    // W-2 goes in before W-1 to prove that the result is ordered; W-3 is cancelled and must not
    // appear.
    f.exec("INSERT INTO ProdnIWOiss (DcId, DcNo, cancl, DcTally) VALUES (2, 'W-2', 0, 0), (1, 'W-1', 0, 0), (3, 'W-3', 1, 0)");
    f.exec("INSERT INTO ProdnIWOissSub (DcId, SlNo, ItemId, BalQty) VALUES (2, 1.1, 1, 1), (1, 1.1, 2, 2), (3, 1.1, 1, 3)");
}

void TstComponentBalances::cleanup() { m_f.reset(); }

void TstComponentBalances::byKind_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("party");
    QTest::addColumn<QString>("firstHeading");
    QTest::addColumn<Rows>("rows");
    // A document's number stands on its first row only. The second "5" is therefore DC 2 starting,
    // not DC 1 repeated.
    QTest::newRow("labour DCs inwards") << "DcOutgoingInv" << 1 << "Customer DC  "
                                        << Rows{{"5", "BOLT", "Bolt", "0"}, {"", "NUT", "Nut", "4.5"}, {"5", "", "", "3"}};
    // The capitals also check that the table name is matched regardless of case. A party without
    // documents still gets its heading, with no rows and no error.
    QTest::newRow("customer without open DCs") << "DCOUTGOINGINV" << 7 << "Customer DC  " << Rows{};
    QTest::newRow("sub-contract DCs outwards") << "DCSUBCONINCOMING" << 3 << "Our DC No. "
                                               << Rows{{"S-1", "NUT", "Nut", "7"}};
    QTest::newRow("internal work orders") << "ProdnIWOret" << 0 << "Our Internal WO No. "
                                          << Rows{{"W-1", "NUT", "Nut", "2"}, {"W-2", "BOLT", "Bolt", "1"}};
}

void TstComponentBalances::byKind()
{
    QFETCH(QString, table);
    QFETCH(int, party);
    QFETCH(QString, firstHeading);
    QFETCH(Rows, rows);
    const ComponentBalances b = componentBalances(m_f->open(), table, party);
    QVERIFY2(b.ok(), qPrintable(b.error));
    QCOMPARE(b.heading.section('|', 0, 0), firstHeading);
    QCOMPARE(b.heading.count('|'), 3);
    QCOMPARE(b.rows, rows);
}

void TstComponentBalances::popupFromTheOpener()
{
    registerAllScreens();
    QWidget caller;
    int seen = -1;
    QString heading;
    // Queued before the opener is called, because the opener returns only after the popup closes.
    // The timer fires inside the popup's own event loop, reads the grid and sends Escape; without
    // that key the test would hang.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dlg = qobject_cast<frmCompHelp*>(w)) {
                seen = dlg->msflex->dataRowCount();
                heading = dlg->msflex->TextMatrix(0, 3);
                QTest::keyClick(dlg, Qt::Key_Escape);
            }
    });
    handover::dcBalanceHelpOpener()("DCOUTGOINGINV", 1, &caller);
    QCOMPARE(seen, 3);
    QCOMPARE(heading.trimmed(), QString("Bal.Qty"));
}

QTEST_MAIN(TstComponentBalances)
#include "tst_componentbalances.moc"
