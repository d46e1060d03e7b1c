// The sub-contractor's invoice records: the total in its steps and roundings, the
// rate chain's four sources, two notes on one invoice saved, modified, deleted and
// saved again, the refusals inside the save (money moved, a number taken, a note
// not accepted, a bad rate or discount, a note changed on another connection) and
// the issued-lot refusal of a delete over either note, absent with the stock switch
// off.
#include "core/platform/textnumber.h"
#include "invoicedata.h"

#include <QTest>

using namespace velto;
using velto::test::MastersFixture;

namespace {

constexpr int Precision = test::masters::Suppliers::Precision;
constexpr int HeatTreat = test::masters::Suppliers::HeatTreat;

const char* const HeaderCols = "InvNo, InvDate, InvDateT, recdate, PackForwd, AnyOtherChrg, PayTerm, VAT, ServTax, CessOnServTax, "
                               "HighCessOnServTax, TotVal, Balance, InvRem, CreditAmt, CreditRem, InvSign";

QStringList header(MastersFixture& f, int dcId)
{
    return f.rows(QStringLiteral("SELECT %1 FROM DcSubConIncoming WHERE DcId = %2").arg(QLatin1String(HeaderCols)).arg(dcId));
}

QStringList everything(MastersFixture& f)
{
    return f.rows(QStringLiteral("SELECT DcId, %1 FROM DcSubConIncoming ORDER BY DcId").arg(QLatin1String(HeaderCols)))
           + f.rows("SELECT DcId, SlNo, Rate, Discount FROM DcSubConIncomingSub ORDER BY DcId, SlNo");
}

} // namespace

class TstSubConInvoice : public QObject {
    Q_OBJECT
private slots:
    void totals_data();
    void totals();
    void rateChain_data();
    void rateChain();
    void twoNotesSavedModifiedDeletedAndSavedAgain();
    void refusals_data();
    void refusals();
    void issuedLots_data();
    void issuedLots();
};

void TstSubConInvoice::totals_data()
{
    QTest::addColumn<QStringList>("lines");  // "qty rate discount"
    QTest::addColumn<QStringList>("charges"); // P&F, VAT, service tax, cess, higher cess, other
    QTest::addColumn<bool>("roundOff");
    QTest::addColumn<QString>("total");
    const QStringList taxes{"2", "4", "10", "2", "1", "50"};
    QTest::newRow("all charges") << QStringList{"10 100 0"} << taxes << false << "1220.02";
    QTest::newRow("all charges, rounded") << QStringList{"10 100 0"} << taxes << true << "1220";
    QTest::newRow("half a rupee up") << QStringList{"1 1234.50 0"} << QStringList{"", "", "", "", "", ""} << true << "1235";
    QTest::newRow("below half down") << QStringList{"1 1234.49 0"} << QStringList{"", "", "", "", "", ""} << true << "1234";
    QTest::newRow("no service tax, no cess") << QStringList{"10 100 0"} << QStringList{"", "", "0", "2", "1", ""} << false
                                             << "1000";
    // 7 x 0.145 = 1.015, billed 1.02 on each line.
    QTest::newRow("lines to paise") << QStringList{"7 0.145 0", "7 0.145 0"} << QStringList{"", "", "", "", "", ""} << false
                                    << "2.04";
    QTest::newRow("discount") << QStringList{"3 10 10"} << QStringList{"", "", "", "", "", ""} << false << "27";
    // Stored so by another program, the save refuses them; until then they count as shown.
    QTest::newRow("P & F and other charges below 0") << QStringList{"5 420 0"} << QStringList{"-2", "", "", "", "", "-20"}
                                                     << false << "2038";
}

void TstSubConInvoice::totals()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, charges);
    QFETCH(bool, roundOff);
    QFETCH(QString, total);
    SubConInvoiceEntry e;
    for (const QString& l : lines) {
        const QStringList p = l.split(' ');
        e.lines.append({1, 1, 2, parseNumber(p[0]), p[1], p[2]});
    }
    e.packForward = charges[0];
    e.vat = charges[1];
    e.serviceTax = charges[2];
    e.cess = charges[3];
    e.higherCess = charges[4];
    e.otherCharges = charges[5];
    e.roundOff = roundOff;
    const JobInvoiceFigures fig = ComputeJobInvoiceTotal(e.input());
    QVERIFY(fig.isValid());
    QCOMPARE(fig.total, parseNumber(total));
}

void TstSubConInvoice::rateChain_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("order");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<int>("source");
    using S = SubConRateSuggestion::Source;
    const QString poLine = "INSERT INTO SubConPOsub (POId, SlNo, ItemId, Qty, Rate, Discount) VALUES (7, 1, 2, 10, %1, 5)";
    QTest::newRow("work order line") << poLine.arg(30) << true << "30" << "5" << int(S::WorkOrder);
    // The order decides alone: its line of rate 0 (or none) falls to the item master,
    // never to the sub-contractor's own rate.
    QTest::newRow("work order line of 0") << poLine.arg(0) << true << "25.5" << "0" << int(S::ItemMaster);
    QTest::newRow("work order without the item") << QString() << true << "25.5" << "0" << int(S::ItemMaster);
    QTest::newRow("sub-contractor's rate") << QString() << false << "33" << "0" << int(S::SupplierRate);
    QTest::newRow("last invoiced of anyone")
        << "DELETE FROM Itemsub; UPDATE DcSubConIncomingSub SET Rate = 27, Discount = 2 WHERE DcId = 4" << false << "27" << "2"
        << int(S::LastInvoiced);
    QTest::newRow("item master") << "DELETE FROM Itemsub" << false << "25.5" << "0" << int(S::ItemMaster);
}

void TstSubConInvoice::rateChain()
{
    QFETCH(QString, setUp);
    QFETCH(bool, order);
    QFETCH(QString, rate);
    QFETCH(QString, discount);
    QFETCH(int, source);
    MastersFixture f;
    test::addInvoiceGrns(f);
    f.exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (2, 1, 33, 2), (2, 2, 44, 2), (2, 1, 55, 1)");
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT) VALUES (7, 1, '5 /26-27', '10/06/2026', "
           "'2026-06-10 00:00:00')");
    for (const QString& s : setUp.split(';', Qt::SkipEmptyParts))
        f.exec(s.trimmed());
    if (order)
        f.exec("UPDATE DcSubConIncoming SET PONo = '5 /26-27', PODateT = '2026-06-10 00:00:00' WHERE DcId = 1");
    const QList<SubConInvoiceRow> rows = SubConInvoices(f.open()).newLines(1);
    QCOMPARE(rows.size(), 2);  // the "NV" line and the one accepting nothing stay out
    QCOMPARE(rows[0].rate, rate);
    QCOMPARE(rows[0].discount, discount);
    QCOMPARE(int(SubConInvoices(f.open()).suggestRate(Precision, order ? 7 : 0, 2).source), source);
}

void TstSubConInvoice::twoNotesSavedModifiedDeletedAndSavedAgain()
{
    MastersFixture f;
    test::addInvoiceGrns(f);
    f.exec("UPDATE DcSubConIncoming SET ServTax = 12, CessOnServTax = 2, HighCessOnServTax = 1, Credit = 7, TDS = 3 WHERE DcId = 2");
    SubConInvoices inv(f.open());
    QCOMPARE(inv.openGrns(Precision).size(), 2);
    SubConInvoiceEntry e = test::invoiceEntry(f.open(), Precision, {1, 2}, " INV-7 ");
    QCOMPARE(e.lines.size(), 3);
    e.otherCharges = "50";
    e.remark = "first\nsecond";
    DocOutcome o = inv.save(e);
    QVERIFY2(o.ok(), qPrintable(o.text));
    // Goods 10 x 100 + 4 x 100 + 6 x 100 and 50 other charges; both notes carry it all.
    const QStringList saved{"INV-7|15/06/2026|2026-06-15 00:00:00|2026-06-15 10:30:00|0|50|30 days|0|0|0|0|2050|2050|firstsecond|0| |0"};
    QCOMPARE(header(f, 1), saved);
    QCOMPARE(header(f, 2), saved);
    QCOMPARE(f.rows("SELECT DcId, SlNo, Rate FROM DcSubConIncomingSub WHERE Rate <> 0 ORDER BY DcId, SlNo"),
             QStringList({"1|1|100", "1|2|100", "2|1|100"}));
    QVERIFY(inv.openGrns(Precision).isEmpty());
    QCOMPARE(inv.invoiceGrns(2), QList<int>({1, 2}));

    // Modify: the shown invoice's rates changed, a discount on one line.
    SubConInvoiceEntry m = e;
    m.own = inv.shownInvoice(1);
    m.lines[0].rate = "120";
    m.lines[2].discount = "10";
    o = inv.save(m);
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.rows("SELECT DISTINCT TotVal, Balance FROM DcSubConIncoming WHERE InvNo = 'INV-7'"), QStringList({"2190|2190"}));

    o = inv.remove(inv.shownInvoice(2));
    QVERIFY2(o.ok(), qPrintable(o.text));
    // Cleared as a deleted invoice is; the receipt date, other charges, service-tax
    // boxes and the credit note's Credit and TDS stay.
    QCOMPARE(f.rows("SELECT DcId, InvNo IS NULL, InvDate IS NULL, InvDateT IS NULL, PayTerm IS NULL, InvRem IS NULL, "
                    "CreditRem IS NULL, PackForwd, VAT, TotVal, Balance, CreditAmt, InvSign, recdate, AnyOtherChrg, ServTax, "
                    "CessOnServTax, HighCessOnServTax, Credit, TDS FROM DcSubConIncoming WHERE DcId IN (1, 2) ORDER BY DcId"),
             QStringList({"1|1|1|1|1|1|1|0|0|0|0|0|0|2026-06-15 10:30:00|50|0|0|0|0|0",
                          "2|1|1|1|1|1|1|0|0|0|0|0|0|2026-06-15 10:30:00|50|0|0|0|7|3"}));
    QCOMPARE(f.count("DcSubConIncomingSub", "Rate <> 0 OR Discount <> 0"), 0);
    QCOMPARE(inv.openGrns(Precision).size(), 2);

    o = inv.save(test::invoiceEntry(f.open(), Precision, {2}, "INV-7"));
    QVERIFY2(o.ok(), qPrintable(o.text));
    QCOMPARE(f.rows("SELECT DcId FROM DcSubConIncoming WHERE InvNo = 'INV-7'"), QStringList({"2"}));
}

void TstSubConInvoice::refusals_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("message");
    QTest::newRow("money moved") << 0 << "Modification not allowed  in this Context!!!";
    QTest::newRow("number taken") << 1 << " Invoice Number already exists...";
    const QString shownAgain = " The GRNs are shown again as they stand now: check the invoice and save it again.";
    QTest::newRow("nothing accepted, no store credit note")
        << 2 << "The accepted quantities of GRN G-3 have been changed meanwhile." + shownAgain;
    QTest::newRow("blank number") << 3 << "Enter the Invoice Number .....";
    QTest::newRow("rate 0") << 4 << "Enter the Valid Rate .....";
    QTest::newRow("discount above 100") << 5 << "The discount must lie between 0 and 100 %.";
    QTest::newRow("note changed elsewhere") << 6 << "The accepted quantities of GRN G-1 have been changed meanwhile." + shownAgain;
    QTest::newRow("line accepted elsewhere") << 7 << "The lines of GRN G-1 have been changed meanwhile." + shownAgain;
    QTest::newRow("invoiced elsewhere") << 8 << "The GRN G-2 has been invoiced or removed meanwhile. Choose the GRNs again.";
    // Gone with its row, the note is named by the number the lines showed.
    QTest::newRow("deleted elsewhere") << 9 << "The GRN G-1 has been invoiced or removed meanwhile. Choose the GRNs again.";
    QTest::newRow("P & F below 0") << 10 << "P & F cannot be below 0.";
    QTest::newRow("other charges below 0, Modify") << 11 << "Other Charges cannot be below 0.";
    QTest::newRow("cess below 0") << 12 << "Cess on ST cannot be below 0.";
}

void TstSubConInvoice::refusals()
{
    QFETCH(int, variant);
    QFETCH(QString, message);
    MastersFixture f;
    test::addInvoiceGrns(f);
    SubConInvoices inv(f.open());
    // INV-1 on GRN 2 already; the new one on GRN 1.
    SubConInvoiceEntry first = test::invoiceEntry(f.open(), Precision, {2}, "INV-1");
    QVERIFY(inv.save(first).ok());
    SubConInvoiceEntry e = test::invoiceEntry(f.open(), Precision, {1}, "INV-2");
    switch (variant) {
    case 0:  // a payment lowered the balance of the saved invoice, which is modified
        f.exec("UPDATE DcSubConIncoming SET Balance = Balance - 100 WHERE DcId = 2");
        e = first;
        e.own = inv.shownInvoice(2);
        break;
    case 1:
        e.invNo = " INV-1 ";
        break;
    case 2:
        e.lines = {{3, 1, 2, parseNumber("5"), "100", "0"}};
        break;
    case 3:
        e.invNo = "   ";
        break;
    case 4:
        e.lines[1].rate = "0";
        break;
    case 5:
        e.lines[0].discount = "100.5";
        break;
    case 6:  // the store credit note was modified on another connection after the lines were shown
        f.exec("UPDATE DcSubConIncomingSub SET AccpQty = 9 WHERE DcId = 1 AND SlNo = 1");
        break;
    case 7:
        f.exec("UPDATE DcSubConIncomingSub SET AccpQty = 1 WHERE DcId = 1 AND SlNo = 4");
        break;
    case 8:
        e.lines << first.lines;
        break;
    case 9:
        f.exec("DELETE FROM DcSubConIncoming WHERE DcId = 1");
        break;
    case 10:
        e.packForward = "-2";
        break;
    case 11:  // the saved invoice modified
        e = first;
        e.own = inv.shownInvoice(2);
        e.otherCharges = "-20";
        break;
    case 12:
        e.serviceTax = "10";
        e.cess = "-2";
        break;
    }
    const QStringList before = everything(f);
    const DocOutcome o = inv.save(e);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, message);
    QCOMPARE(everything(f), before);
}

void TstSubConInvoice::issuedLots_data()
{
    QTest::addColumn<bool>("stockSwitch");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("refused");
    // Gears taken from the second note's lot: the invoice stays whichever note is shown.
    QTest::newRow("first note shown") << true << 1 << true;
    QTest::newRow("second note shown") << true << 2 << true;
    QTest::newRow("stock switch off") << false << 1 << false;
}

void TstSubConInvoice::issuedLots()
{
    QFETCH(bool, stockSwitch);
    QFETCH(int, shown);
    QFETCH(bool, refused);
    MastersFixture f;
    test::addInvoiceGrns(f, stockSwitch);
    SubConInvoices inv(f.open());
    QVERIFY(inv.save(test::invoiceEntry(f.open(), Precision, {1, 2}, "INV-3")).ok());
    // The same number of another sub-contractor is another invoice.
    QVERIFY(inv.save(test::invoiceEntry(f.open(), HeatTreat, {4}, "INV-3")).ok());
    f.exec("UPDATE StoreAddSub SET BalQty = 5 WHERE Id = 102");
    const QStringList before = everything(f);
    const DocOutcome o = inv.remove(inv.shownInvoice(shown));
    if (refused) {
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, SubConInvoices::issuedMessage());
        QCOMPARE(everything(f), before);
    } else {
        QVERIFY2(o.ok(), qPrintable(o.text));
        QCOMPARE(f.rows("SELECT DcId FROM DcSubConIncoming WHERE InvNo = 'INV-3'"), QStringList({"4"}));
    }
}

QTEST_GUILESS_MAIN(TstSubConInvoice)
#include "tst_subconinvoice.moc"
