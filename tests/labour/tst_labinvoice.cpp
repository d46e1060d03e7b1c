// Labour invoices written on their DCs outwards: the life of an invoice over two
// DCs, the checks made again inside the save, the cash-flow lock, the lines billed
// and the rate proposed for them.
#include "invoicedata.h"
#include "sales/schema_sales.h"

#include <QHash>
#include <QTest>

using namespace velto;
using velto::test::addOutwardDc;
using velto::test::DcLineSeed;
using velto::test::Fixture;
using velto::test::invoiceOf;
using velto::test::rows;

namespace {

const QHash<int, QString> Rates{{1, "10"}, {2, "100"}};

// Two DCs of customer 1: DC 1 with 10 pins and 3 shafts, DC 2 with 5 pins and an
// "NV" line; DC 3 of customer 2.
void twoDcs(Fixture& f)
{
    velto::test::addLabourMasters(f, false);
    addOutwardDc(f, 1, "11", {{1, 10}, {2, 3}});
    addOutwardDc(f, 2, "12", {{1, 5}, {2, 7, "NV"}});
    addOutwardDc(f, 3, "13", {{1, 4}}, " ", false, 2);
}

QString invoiceColumns(Fixture& f)
{
    return rows(f, "SELECT DcId, COALESCE(InvNo, '-'), COALESCE(InvDateT, '-'), IFNULL(PackForwd, 0), IFNULL(PFRs, 0), "
                   "IFNULL(VAT, 0), IFNULL(ServTax, 0), IFNULL(CessOnServTax, 0), IFNULL(HighCessOnServTax, 0), "
                   "IFNULL(AnyOtherChrg, 0), TotVal, Balance, COALESCE(PayTerm, '-') FROM DcOutgoingInv ORDER BY DcId");
}

QString lineRates(Fixture& f) { return rows(f, "SELECT DcId, SlNo, Rate, Discount FROM DcOutgoingSubInv ORDER BY DcId, SlNo"); }

} // namespace

class TstLabInvoice : public QObject {
    Q_OBJECT
private slots:
    void savedModifiedDeletedSavedAgain();
    void refusedInsideTheSave_data();
    void refusedInsideTheSave();
    void typedLineRefused_data();
    void typedLineRefused();
    void chargeBelowZero_data();
    void chargeBelowZero();
    void cashFlowFreezesTheInvoice();
    void packingInRupeesKeptAndNotCarried();
    void linesBilled();
    void rateChain_data();
    void rateChain();
    void searchKeepsYearsApart();
};

void TstLabInvoice::savedModifiedDeletedSavedAgain()
{
    Fixture f;
    twoDcs(f);
    LabourInvoices inv(f.open());
    QCOMPARE(inv.openDcs(1).size(), 2);

    LabourInvoiceEntry e = invoiceOf(f, {1, 2}, " 7 /26-27 ", Rates);
    QCOMPARE(e.lines.size(), 3);  // the "NV" line is not billed
    e.vat = "4";
    e.payTerm = "  30 days ";
    e.remark = "Thanks\r\nfor the order";
    const DocOutcome saved = inv.save(e);
    QVERIFY2(saved.ok(), qPrintable(saved.text));
    // 150 pins-worth plus 300 of shafts = 450, VAT 18.
    QCOMPARE(invoiceColumns(f), QString("1|7 /26-27|2026-07-20 11:00:00|0|0|4|0|0|0|0|468|468|30 days\n"
                                        "2|7 /26-27|2026-07-20 11:00:00|0|0|4|0|0|0|0|468|468|30 days\n"
                                        "3|-|-|0|0|0|0|0|0|0|0|0|-\n"));
    QCOMPARE(f.scalar("SELECT InvRem FROM DcOutgoingInv WHERE DcId = 2").toString(), QString("Thanksfor the order"));
    QCOMPARE(f.scalar("SELECT InvDate FROM DcOutgoingInv WHERE DcId = 1").toString(), QString("20/07/2026 11:00 AM"));
    QCOMPARE(lineRates(f), QString("1|1|10|0\n1|2|100|0\n2|1|10|0\n2|2|0|0\n3|1|0|0\n"));
    QVERIFY(inv.openDcs(1).isEmpty());
    QCOMPARE(inv.invoiceDcs(2), QList<int>({1, 2}));

    // Modify: another number, rate and discount; the DCs stay.
    LabourInvoiceEntry m = e;
    m.own = inv.shownInvoice(1);
    m.invNo = "8 /26-27";
    m.lines[2].rate = "90";  // the shafts of DC 1 (lines go by SlNo, then DC)
    m.lines[2].discount = "10";
    const DocOutcome modified = inv.save(m);
    QVERIFY2(modified.ok(), qPrintable(modified.text));
    // 100 + 243 + 50 = 393, VAT 15.72.
    QCOMPARE(f.scalar("SELECT GROUP_CONCAT(InvNo || '=' || TotVal) FROM DcOutgoingInv WHERE CustId = 1").toString(),
             QString("8 /26-27=408.72,8 /26-27=408.72"));
    QCOMPARE(f.scalar("SELECT Rate || '/' || Discount FROM DcOutgoingSubInv WHERE DcId = 1 AND SlNo = 2").toString(),
             QString("90.0/10.0"));

    // Delete frees both DCs, "NV" lines' rates included.
    f.exec("UPDATE DcOutgoingSubInv SET Rate = 3 WHERE DcId = 2 AND SlNo = 2");
    const DocOutcome deleted = inv.remove(inv.shownInvoice(2));
    QVERIFY2(deleted.ok(), qPrintable(deleted.text));
    QCOMPARE(invoiceColumns(f), QString("1|-|-|0|0|0|0|0|0|0|0|0|-\n2|-|-|0|0|0|0|0|0|0|0|0|-\n3|-|-|0|0|0|0|0|0|0|0|0|-\n"));
    QCOMPARE(lineRates(f), QString("1|1|0|0\n1|2|0|0\n2|1|0|0\n2|2|0|0\n3|1|0|0\n"));
    QCOMPARE(inv.openDcs(1).size(), 2);

    // ... and may be invoiced again, under the freed number.
    const DocOutcome again = inv.save(invoiceOf(f, {2, 1}, "8 /26-27", Rates));
    QVERIFY2(again.ok(), qPrintable(again.text));
    QCOMPARE(f.count("DcOutgoingInv", "InvNo = '8 /26-27' AND TotVal = 450"), 2);
}

void TstLabInvoice::refusedInsideTheSave_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("refusal");  // empty: saved
    QTest::newRow("a chosen DC invoiced by another workstation")
        << "UPDATE DcOutgoingInv SET InvNo = '3 /26-27' WHERE DcId = 2" << 2
        << "The DC 12 has been invoiced or removed meanwhile. Choose the DCs again.";
    QTest::newRow("a chosen DC marked Nil") << "UPDATE DcOutgoingInv SET InvNo = 'Nil' WHERE DcId = 1" << 2
                                            << "The DC 11 has been invoiced or removed meanwhile. Choose the DCs again.";
    // Gone with its row, the DC is named by the number the lines showed.
    QTest::newRow("a chosen DC deleted") << "DELETE FROM DcOutgoingInv WHERE DcId = 2" << 2
                                         << "The DC 12 has been invoiced or removed meanwhile. Choose the DCs again.";
    QTest::newRow("number on another labour invoice of the year")
        << "UPDATE DcOutgoingInv SET InvNo = '5', InvDateT = '2027-03-31 23:00:00' WHERE DcId = 3" << 2
        << " A Record with Same Invoice No. already exists !!!";
    QTest::newRow("number of the year before is free")
        << "UPDATE DcOutgoingInv SET InvNo = '5', InvDateT = '2026-03-31 23:00:00' WHERE DcId = 3" << 2 << "";
    QTest::newRow("sales invoice number, book 1")
        << "INSERT INTO DcInv (DcInvId, InvNo, InvDateT) VALUES (1, '5', '2026-05-01 00:00:00')" << 1
        << " A Record with Same Invoice No. already made for SALES - Manufacturing !!!";
    QTest::newRow("sales invoice number, book 2 has its own series")
        << "INSERT INTO DcInv (DcInvId, InvNo, InvDateT) VALUES (1, '5', '2026-05-01 00:00:00')" << 2 << "";
}

void TstLabInvoice::refusedInsideTheSave()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, book);
    QFETCH(QString, refusal);
    Fixture f;
    twoDcs(f);
    LabourInvoiceEntry e = invoiceOf(f, {1, 2}, "5", Rates);
    e.bookTypeINV = book;
    f.exec(meanwhile);
    const QString before = invoiceColumns(f) + lineRates(f);
    const DocOutcome o = LabourInvoices(f.open()).save(e);
    if (refusal.isEmpty()) {
        QVERIFY2(o.ok(), qPrintable(o.text));
        return;
    }
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, refusal);
    QCOMPARE(invoiceColumns(f) + lineRates(f), before);
}

// A line's typed rate and discount are refused by the save itself, naming the line
// and writing nothing: a discount above 100 % would bill the line below nothing.
void TstLabInvoice::typedLineRefused_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("field");
    QTest::newRow("discount above 100") << "10" << "150" << "The discount must lie between 0 and 100 %." << "discount";
    QTest::newRow("negative discount") << "10" << "-5" << "The discount must lie between 0 and 100 %." << "discount";
    QTest::newRow("rate 0") << "0" << "0" << "Enter the Valid Rate ....." << "";
    QTest::newRow("discount of 100 is the whole line") << "10" << "100" << "" << "";
}

void TstLabInvoice::typedLineRefused()
{
    QFETCH(QString, rate);
    QFETCH(QString, discount);
    QFETCH(QString, refusal);
    QFETCH(QString, field);
    Fixture f;
    twoDcs(f);
    LabourInvoiceEntry e = invoiceOf(f, {1, 2}, "5", Rates);
    e.lines[1].rate = rate;
    e.lines[1].discount = discount;
    const QString before = invoiceColumns(f) + lineRates(f);
    const DocOutcome o = LabourInvoices(f.open()).save(e);
    if (refusal.isEmpty()) {
        QVERIFY2(o.ok(), qPrintable(o.text));
        return;
    }
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, refusal);
    QCOMPARE(o.line, 1);
    QCOMPARE(o.field, field);
    QCOMPARE(invoiceColumns(f) + lineRates(f), before);
}

// A charge or tax rate below 0 is refused by the save itself, new or modified,
// naming its box and field and writing nothing: the screen is not its only caller.
void TstLabInvoice::chargeBelowZero_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("P & F, new") << "packForward" << false << "P & F cannot be below 0.";
    QTest::newRow("P & F in rupees, new") << "packForwardRupees" << false << "P & F (In Rs) cannot be below 0.";
    QTest::newRow("VAT, Modify") << "vat" << true << "KVAT cannot be below 0.";
    QTest::newRow("service tax, new") << "serviceTax" << false << "Service Tax cannot be below 0.";
    QTest::newRow("cess, Modify") << "cess" << true << "CESS on ST cannot be below 0.";
    QTest::newRow("higher cess, new") << "higherCess" << false << "Higher Ed. cannot be below 0.";
    QTest::newRow("other charges, Modify") << "otherCharges" << true << "Other Charges cannot be below 0.";
}

void TstLabInvoice::chargeBelowZero()
{
    QFETCH(QString, field);
    QFETCH(bool, modify);
    QFETCH(QString, refusal);
    Fixture f;
    twoDcs(f);
    LabourInvoices inv(f.open());
    LabourInvoiceEntry e = invoiceOf(f, {1, 2}, "5", Rates);
    e.serviceTax = "10";  // the cesses count with a service tax
    if (modify) {
        QVERIFY(inv.save(e).ok());
        e.own = inv.shownInvoice(1);
    }
    for (const auto& c : LabourInvoiceEntry::chargeFields())
        if (field == QLatin1String(c.field))
            e.*c.value = "-1";
    const QString before = invoiceColumns(f) + lineRates(f);
    const DocOutcome o = inv.save(e);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, refusal);
    QCOMPARE(o.field, field);
    QCOMPARE(invoiceColumns(f) + lineRates(f), before);
}

void TstLabInvoice::cashFlowFreezesTheInvoice()
{
    Fixture f;
    twoDcs(f);
    LabourInvoices inv(f.open());
    QVERIFY(inv.save(invoiceOf(f, {1, 2}, "5", Rates)).ok());
    // A receipt of 100 lowered the balance of the invoice's rows.
    f.exec("UPDATE DcOutgoingInv SET Balance = Balance - 100 WHERE InvNo = '5'");
    const QString before = invoiceColumns(f) + lineRates(f);

    LabourInvoiceEntry m = invoiceOf(f, {1, 2}, "5", {{1, "20"}, {2, "100"}});
    m.own = inv.shownInvoice(1);
    const DocOutcome modify = inv.save(m);
    QVERIFY(modify.refusedToUser());
    QCOMPARE(modify.text, QString("Modification not allowed, since Some Cash Flow is made in this Regard!!!"));
    const DocOutcome del = inv.remove(inv.shownInvoice(1));
    QVERIFY(del.refusedToUser());
    QCOMPARE(del.text, QString("Deletion not allowed , since some Cash Flow has been made in this Regard!!!"));
    QCOMPARE(invoiceColumns(f) + lineRates(f), before);

    // A difference below half a paisa is the stored doubles' rounding, not money.
    f.exec("UPDATE DcOutgoingInv SET Balance = TotVal - 0.001 WHERE InvNo = '5'");
    QVERIFY(inv.save(m).ok());
}

void TstLabInvoice::packingInRupeesKeptAndNotCarried()
{
    Fixture f;
    twoDcs(f);
    LabourInvoices inv(f.open());
    LabourInvoiceEntry e = invoiceOf(f, {1}, "5", Rates);
    e.packForwardRupees = "75";
    e.vat = "4";
    e.serviceTax = "10";
    e.cess = "2";
    e.higherCess = "1";
    QVERIFY(inv.save(e).ok());
    // 400 + 75 = 475; VAT 19; ST 49.40; cess 0.988; higher cess 0.475 -> 544.863
    QCOMPARE(rows(f, "SELECT PackForwd, PFRs, TotVal FROM DcOutgoingInv WHERE DcId = 1"), QString("0|75|544.86\n"));

    const auto shown = inv.header(1);
    QVERIFY(shown && shown->invoiced);
    QCOMPARE(shown->packForwardRupees, QString("75"));
    QCOMPARE(shown->total, QString("544.86"));

    // The next invoice of the customer takes the percents, not the rupees nor the higher cess.
    const auto next = inv.header(2);
    QVERIFY(next && !next->invoiced);
    QCOMPARE(QStringList({next->packForward, next->packForwardRupees, next->vat, next->serviceTax, next->cess,
                          next->higherCess, next->otherCharges}),
             QStringList({"0", "", "4", "10", "2", "", "0"}));

    // Without a service tax no cess is stored.
    LabourInvoiceEntry m = e;
    m.own = inv.shownInvoice(1);
    m.serviceTax = "";
    QVERIFY(inv.save(m).ok());
    QCOMPARE(rows(f, "SELECT CessOnServTax, HighCessOnServTax, TotVal FROM DcOutgoingInv WHERE DcId = 1"), QString("0|0|494\n"));

    // Delete resets the rupees too.
    QVERIFY(inv.remove(inv.shownInvoice(1)).ok());
    QCOMPARE(f.scalar("SELECT PFRs FROM DcOutgoingInv WHERE DcId = 1").toDouble(), 0.0);
}

void TstLabInvoice::linesBilled()
{
    Fixture f;
    velto::test::addLabourMasters(f, false);
    addOutwardDc(f, 1, "11", {{1, 10, " ", 2, 1}, {2, 6, "nv "}}, " ", true);
    addOutwardDc(f, 2, "12", {{1, 10, " ", 2, 1}, {2, 4, " ", 0, 0}});
    LabourInvoices inv(f.open());
    QString lines;
    for (const LabourInvoiceRow& r : inv.invoiceLines({1, 2}))
        lines += QString("%1 %2 %3 %4 %5|").arg(r.dcLabel).arg(r.slNo).arg(r.particulars, r.qty.toString(2), r.unit);
    // Net of rejections only where the DC bills so; lines of several DCs interleave by SlNo.
    QCOMPARE(lines, QString("11:02/07/2026 1 Pin job 1-1 7.00 Nos|12:03/07/2026 1 Pin job 2-1 10.00 Nos|"
                            "12:03/07/2026 2 Shaft job 2-2 4.00 Kg|"));
    QVERIFY(inv.newLines(3).isEmpty());
}

void TstLabInvoice::rateChain_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("poNo");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("expected");  // rate/discount
    const QString order = "INSERT INTO LabPO (POId, PONo, CustId) VALUES (1, 'WO/1', 1);"
                          "INSERT INTO LabPOsub (POId, SlNo, ItemId, Rate, Discount) VALUES (1, 1, 1, 11.5, 5)";
    QTest::newRow("work order line") << order << "WO/1" << 1 << "11.5/5";
    QTest::newRow("work order without the item gives nothing") << order << "WO/1" << 2 << "/";
    QTest::newRow("customer's rate of the item") << "" << " " << 2 << "";  // replaced below
    QTest::newRow("latest invoiced rate of any customer")
        << "INSERT INTO DcOutgoingInv (DcId, CustId, DcNo) VALUES (8, 2, 'x'), (9, 2, 'y');"
           "INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Rate, Discount) VALUES (8, 1, 1, 7, 1), (9, 1, 1, 8, 2), (9, 2, 1, 0, 0)"
        << " " << 1 << "8/2";
    QTest::newRow("item master's rate") << "" << " " << 1 << "12.5/0";
    QTest::newRow("number not a work order of the customer")
        << "INSERT INTO LabPO (POId, PONo, CustId) VALUES (1, 'WO/1', 2)" << "WO/1" << 1 << "12.5/0";
}

void TstLabInvoice::rateChain()
{
    QFETCH(QString, setup);
    QFETCH(QString, poNo);
    QFETCH(int, item);
    QFETCH(QString, expected);
    Fixture f;
    velto::test::addLabourMasters(f, false);
    for (const QString& s : setup.split(';', Qt::SkipEmptyParts))
        f.exec(s);
    addOutwardDc(f, 1, "11", {{item, 10}}, poNo);
    if (expected.isEmpty()) {
        // Itemsub of the masters: customer 2 pays 95 for shafts.
        f.exec("UPDATE DcOutgoingInv SET CustId = 2 WHERE DcId = 1");
        expected = "95/0";
    }
    const QList<LabourInvoiceRow> lines = LabourInvoices(f.open()).newLines(1);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].rate + '/' + lines[0].discount, expected);
}

void TstLabInvoice::searchKeepsYearsApart()
{
    Fixture f;
    twoDcs(f);
    addOutwardDc(f, 4, "14", {{1, 1}});
    LabourInvoices inv(f.open());
    // Invoice "1" of the year before on DC 1, then invoice "1" of this year on DCs 2 and 4.
    QVERIFY(inv.save(invoiceOf(f, {1}, "1", Rates, QDateTime(QDate(2026, 3, 2), QTime(9, 0)))).ok());
    QVERIFY(inv.save(invoiceOf(f, {2, 4}, "1", Rates)).ok());
    // The search shows the invoice of the highest DC: its rows of the same date.
    QCOMPARE(inv.searchByNumber(" 1 "), QList<int>({4, 2}));
    QCOMPARE(inv.invoiceDcs(2), QList<int>({2, 4}));
    QCOMPARE(inv.invoiceDcs(1), QList<int>({1}));
    // Deleting this year's invoice leaves the older one alone.
    QVERIFY(inv.remove(inv.shownInvoice(4)).ok());
    QCOMPARE(f.count("DcOutgoingInv", "InvNo = '1'"), 1);
    QCOMPARE(inv.browseList().size(), 1);
}

QTEST_GUILESS_MAIN(TstLabInvoice)
#include "tst_labinvoice.moc"
