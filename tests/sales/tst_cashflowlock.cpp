// The freeze of a paid invoice: any of its rows with a Balance below (or above) its
// TotVal, on the rows of each kind of invoice; read failures refuse.
#include "documents/cashflowlock.h"
#include "testsupport.h"

#include <QTest>
#include <cmath>

using namespace velto;
using velto::test::Fixture;

Q_DECLARE_METATYPE(QList<int>)

namespace {

const BillRows* rowsOf(const QString& kind)
{
    if (kind == QLatin1String("sales")) return &SalesChallanRows;
    if (kind == QLatin1String("grn")) return &GrnRows;
    return &LabourDcRows;
}

// Rows 1 and 2: one unpaid invoice of 1147.08; 3: paid in part; 4: uninvoiced (0, 0);
// 5: a balance off by a stored double's rounding only; 6: never invoiced (nulls);
// 7: a paisa received.
void seed(Fixture& f, const BillRows& r)
{
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2, TotVal, Balance) VALUES (?, ?, ?)").arg(r.table, r.key);
    // What a receipt taken off and put back in doubles can leave behind.
    const double almost = std::nextafter(1147.08, 0.0);
    const QList<QVariantList> rows{{1, 1147.08, 1147.08}, {2, 1147.08, 1147.08}, {3, 1147.08, 147.08},
                                   {4, 0.0, 0.0},          {5, 1147.08, almost},  {6, QVariant(), QVariant()},
                                   {7, 1147.08, 1147.07}};
    for (const QVariantList& v : rows)
        f.exec(sql, v);
}

} // namespace

class TstCashFlowLock : public QObject {
    Q_OBJECT
private slots:
    void locked_data();
    void locked();
    void unreadableRowsRefuse();
};

void TstCashFlowLock::locked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("locked");
    for (const char* kind : {"sales", "grn", "labour"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s: unpaid invoice over two rows", kind) << k << QList<int>{1, 2} << false;
        QTest::addRow("%s: one row of the invoice paid", kind) << k << QList<int>{1, 2, 3} << true;
        QTest::addRow("%s: the paid row alone", kind) << k << QList<int>{3} << true;
        QTest::addRow("%s: uninvoiced row", kind) << k << QList<int>{4} << false;
        QTest::addRow("%s: a double's rounding is not money", kind) << k << QList<int>{5} << false;
        QTest::addRow("%s: never invoiced", kind) << k << QList<int>{6} << false;
        QTest::addRow("%s: one paisa received", kind) << k << QList<int>{7} << true;
        QTest::addRow("%s: no rows", kind) << k << QList<int>{} << false;
        QTest::addRow("%s: a row that is gone", kind) << k << QList<int>{99} << false;
    }
}

void TstCashFlowLock::locked()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, ids);
    QFETCH(bool, locked);
    Fixture f;
    const BillRows& rows = *rowsOf(kind);
    seed(f, rows);
    QString error;
    QCOMPARE(CashFlowLock(f.open(), rows, ids, &error), locked);
    QVERIFY(error.isEmpty());
}

void TstCashFlowLock::unreadableRowsRefuse()
{
    Fixture f;
    QSqlDatabase db = f.open();
    f.exec("DROP TABLE DcOutgoingInv");
    QString error;
    QVERIFY(CashFlowLock(db, LabourDcRows, {1}, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TstCashFlowLock)
#include "tst_cashflowlock.moc"
