// What the order screen proposes: the rate chain of an item, a customer's currency
// and tax, the rate of the day, and the order value.
#include "documents/mfgpodefaults.h"
#include "core/platform/textnumber.h"
#include "salesdata.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {
Decimal d(const QString& text) { return parseNumber(text); }
} // namespace

class TstPoDefaults : public QObject {
    Q_OBJECT
private slots:
    void rateChain_data();
    void rateChain();
    void customerDefaults();
    void rateOfTheDay();
    void orderValue_data();
    void orderValue();
};

void TstPoDefaults::rateChain_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("customer");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("discount");
    // Orders: 5 of customer 1 (item 1 at 11 less 2%), 6 of customer 2 (item 1 at 13 less
    // 0%, scheduled on two lines 13 and 14), 7 of customer 1 without item 1.
    QTest::newRow("customer's last ordered rate") << 1 << 1 << "11" << "2";
    QTest::newRow("scheduled order: its first line") << 1 << 2 << "13" << "0";
    QTest::newRow("customer's assigned rate") << 2 << 2 << "95" << "0";
    QTest::newRow("any customer's last ordered rate") << 1 << 3 << "13" << "0";
    QTest::newRow("no customer chosen") << 1 << 0 << "13" << "0";
    QTest::newRow("item master's rate") << 2 << 1 << "100" << "0";
}

void TstPoDefaults::rateChain()
{
    QFETCH(int, item);
    QFETCH(int, customer);
    QFETCH(QString, rate);
    QFETCH(QString, discount);
    Fixture f;
    test::addSalesMasters(f);
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo) VALUES (5, 1, 'A'), (6, 2, 'B'), (7, 1, 'C')");
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, Rate, Discount) VALUES (5, 1, 1, 11, 2), (6, 1, 1, 13, 0), "
           "(6, 2, 1, 14, 0), (7, 1, 2, 1, 0)");
    f.exec("UPDATE MfgPOsub SET ItemId = 3 WHERE POId = 7");
    const PoDefaults::Rate r = PoDefaults(f.open()).defaultRate(item, customer);
    QCOMPARE(r.rate, d(rate));
    QCOMPARE(r.discount, d(discount));
}

void TstPoDefaults::customerDefaults()
{
    Fixture f;
    test::addSalesMasters(f);
    PoDefaults defaults(f.open());
    // A customer's first order: rupees, and "0" in the CST box.
    PoDefaults::CustomerDefaults first = defaults.customerDefaults(1);
    QCOMPARE(first.currId, 1);
    QCOMPARE(first.tinText, QString());
    QCOMPARE(first.cstText, QString("0"));
    // The currency of the latest order by id; the tax of the order with the latest date.
    f.exec("INSERT INTO MfgPO (POId, CustId, PONo, PODateT, CurrId, TINperc, CSTperc) VALUES "
           "(1, 1, 'A', '2026-06-01 00:00:00', 1, 12.5, 0), (2, 1, 'B', '2026-05-01 00:00:00', 2, 0, 2)");
    PoDefaults::CustomerDefaults later = defaults.customerDefaults(1);
    QCOMPARE(later.currId, 2);
    QCOMPARE(later.tinText, QString("12.5"));
    QCOMPARE(later.cstText, QString());
    f.exec("UPDATE MfgPO SET PODateT = '2026-07-01 00:00:00' WHERE POId = 2");
    later = defaults.customerDefaults(1);
    QCOMPARE(later.tinText, QString());
    QCOMPARE(later.cstText, QString("2"));
}

void TstPoDefaults::rateOfTheDay()
{
    Fixture f;
    test::addSalesMasters(f);
    PoDefaults defaults(f.open());
    QCOMPARE(defaults.latestRate(2), std::optional<Decimal>(d("45.5")));
    QVERIFY(!defaults.latestRate(1));
    QCOMPARE(defaults.rupeesId(), 1);
    QVERIFY(PoDefaults::isRupees(" rupees "));
    QVERIFY(!PoDefaults::isRupees("US DOLLAR"));
    // 100 at 45.50 rupees a unit.
    QCOMPARE((d("100") * *defaults.latestRate(2)).toString(2), QString("4550.00"));
    QCOMPARE(defaults.itemByCode(" s-200 ")->name, QString("Shaft"));
    QVERIFY(!defaults.itemByCode("NOPE"));
}

void TstPoDefaults::orderValue_data()
{
    QTest::addColumn<QStringList>("lines");  // "qty rate discount"
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("cst");
    QTest::addColumn<QString>("value");
    QTest::newRow("VAT 12.5 on 1000") << QStringList{"100 10 0"} << "12.5" << "" << "1125.00";
    QTest::newRow("CST 2 when VAT is 0") << QStringList{"100 10 0"} << "0" << "2" << "1020.00";
    QTest::newRow("VAT wins over CST") << QStringList{"100 10 0"} << "5" << "2" << "1050.00";
    QTest::newRow("no lines") << QStringList{} << "" << "" << "0.00";
    QTest::newRow("discount and halves round up") << QStringList{"3 0.35 10"} << "" << "" << "0.95";
    QTest::newRow("small value") << QStringList{"1 5.5 0"} << "" << "" << "5.50";
}

void TstPoDefaults::orderValue()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, vat);
    QFETCH(QString, cst);
    QFETCH(QString, value);
    QList<PoValueLine> in;
    for (const QString& l : lines) {
        const QStringList p = l.split(' ');
        in.append({d(p[0]), d(p[1]), d(p[2])});
    }
    const std::optional<Money> v = poValue(in, d(vat), d(cst));
    QVERIFY(v);
    QCOMPARE(poValueText(*v), value);
    // Beyond the decimal type's range: no value rather than a wrong one.
    QVERIFY(!poValue({{d("9999999999"), d("9999999999"), Decimal()}}, Decimal(), Decimal()));
}

QTEST_MAIN(TstPoDefaults)
#include "tst_podefaults.moc"
