// The invoice's rows: found by number and party, checked free before invoicing,
// written together, and the invoice number's use per book and financial year.
#include "core/platform/appstate.h"
#include "documents/billrows.h"
#include "testsupport.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

Q_DECLARE_METATYPE(velto::InvoiceNoUse)

namespace {

// Sales challans: 1, 2 invoice "7" of customer 5 (2026-05-10); 3 invoice "7" of
// customer 6 in the year before; 4 uninvoiced; 5 "Nil". Labour DC 1: invoice "9".
void seed(Fixture& f)
{
    const QString dc = QStringLiteral("INSERT INTO DcInv (DcInvId, CustId, InvNo, InvDateT) VALUES (?, ?, ?, ?)");
    f.exec(dc, {1, 5, QStringLiteral("7"), QStringLiteral("2026-05-10")});
    f.exec(dc, {2, 5, QStringLiteral(" 7 "), QStringLiteral("2026-05-10")});
    f.exec(dc, {3, 6, QStringLiteral("7"), QStringLiteral("2025-05-10")});
    f.exec(dc, {4, 5, QVariant(), QVariant()});
    f.exec(dc, {5, 5, QStringLiteral("Nil"), QVariant()});
    f.exec(QStringLiteral("INSERT INTO DcOutgoingInv (DcId, CustId, InvNo, InvDateT) VALUES (1, 5, '9', '2027-03-31')"));
}

} // namespace

class TstBillRows : public QObject {
    Q_OBJECT
private slots:
    void rowsOfAnInvoice();
    void freeToInvoice();
    void writeAll();
    void numberUse_data();
    void numberUse();
};

void TstBillRows::rowsOfAnInvoice()
{
    Fixture f;
    seed(f);
    QCOMPARE(invoiceRowIds(f.open(), SalesChallanRows, QStringLiteral("7 "), 5), (QList<int>{1, 2}));
    QCOMPARE(invoiceRowIds(f.open(), SalesChallanRows, QStringLiteral("7"), 6), (QList<int>{3}));
    QVERIFY(invoiceRowIds(f.open(), SalesChallanRows, QStringLiteral(" "), 5).isEmpty());
}

void TstBillRows::freeToInvoice()
{
    Fixture f;
    seed(f);
    bool ok = false;
    // An uninvoiced row is free; a "Nil" row, another invoice's row and a vanished row are not.
    QCOMPARE(rowsNotFreeToInvoice(f.open(), SalesChallanRows, {4, 5, 3, 42}, {}, &ok), (QList<int>{5, 3, 42}));
    QVERIFY(ok);
    // Modifying invoice 7 of customer 5: its own rows stay free to it.
    QVERIFY(rowsNotFreeToInvoice(f.open(), SalesChallanRows, {1, 2, 4}, {1, 2}, &ok).isEmpty());
    QVERIFY(ok);
}

void TstBillRows::writeAll()
{
    Fixture f;
    seed(f);
    QString error;
    QVERIFY(setBillColumns(f.open(), SalesChallanRows, {1, 2}, {{"TotVal", 100.5}, {"Balance", 100.5}}, &error));
    QCOMPARE(f.scalar(QStringLiteral("SELECT SUM(Balance) FROM DcInv WHERE DcInvId IN (1, 2)")).toDouble(), 201.0);
    // A row gone since it was shown is a failure, not a silent partial write.
    QVERIFY(!setBillColumns(f.open(), SalesChallanRows, {4, 77}, {{"TotVal", 1}}, &error));
    QVERIFY(error.contains(QLatin1String("DcInv")));
}

void TstBillRows::numberUse_data()
{
    QTest::addColumn<int>("book");
    QTest::addColumn<bool>("labour");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QList<int>>("own");
    QTest::addColumn<velto::InvoiceNoUse>("use");
    const QDate may(2026, 5, 1);
    QTest::newRow("same number, same year") << 2 << false << "7" << may << QList<int>{} << InvoiceNoUse::OwnTable;
    QTest::newRow("its own rows left out") << 2 << false << "7" << may << QList<int>{1, 2} << InvoiceNoUse::Free;
    QTest::newRow("the next year counts apart") << 2 << false << "7" << QDate(2027, 4, 1) << QList<int>{}
                                                  << InvoiceNoUse::Free;
    QTest::newRow("31 March is in the year") << 1 << false << "9" << QDate(2026, 4, 1) << QList<int>{}
                                             << InvoiceNoUse::OtherTable;
    QTest::newRow("book 2: labour apart") << 2 << false << "9" << may << QList<int>{} << InvoiceNoUse::Free;
    QTest::newRow("book 1: labour sees sales") << 1 << true << "7" << may << QList<int>{} << InvoiceNoUse::OtherTable;
    QTest::newRow("book 1: labour's own") << 1 << true << "9" << may << QList<int>{} << InvoiceNoUse::OwnTable;
    // The book could not be read at start-up: which tables share the series is unknown.
    QTest::newRow("book unread: a number free in its own table") << BookUnread << true << "8" << may << QList<int>{}
                                                                 << InvoiceNoUse::BookUnread;
}

void TstBillRows::numberUse()
{
    QFETCH(int, book);
    QFETCH(bool, labour);
    QFETCH(QString, no);
    QFETCH(QDate, date);
    QFETCH(QList<int>, own);
    QFETCH(velto::InvoiceNoUse, use);
    Fixture f;
    seed(f);
    QString error;
    QCOMPARE(invoiceNumberUse(f.open(), labour ? LabourDcRows : SalesChallanRows, own, no, date, book, &error), use);
    QVERIFY(error.isEmpty());
}

QTEST_GUILESS_MAIN(TstBillRows)
#include "tst_billrows.moc"
