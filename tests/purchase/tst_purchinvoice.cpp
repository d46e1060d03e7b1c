// The supplier's invoice records: the header on every covered GRN row and the six
// columns on the accepted lines; modify, delete (the GRNs invoiceable again) and a
// new save; the number unique per vendor in any letter case; an invoice frozen by a
// payment on any of its GRNs or by goods issued from any GRN's accepted lots; a GRN
// invoiced meanwhile; the defaults of drawn lines.
#include "invoicedata.h"
#include "tablesnapshot.h"
#include "testsupport.h"

#include "core/platform/transaction.h"
#include "stock/stockledger.h"
#include "stocksupport.h"

#include <QTest>

using namespace velto;
using namespace velto::test;

namespace {

QString grnIds(const QList<InvoiceableGrn>& grns)
{
    QStringList out;
    for (const InvoiceableGrn& g : grns)
        out << QString::number(g.purchId) + ':' + g.dcNo;
    return out.join(',');
}

QString lineColumns(Fixture& f, int grn, int sl)
{
    return f.scalar("SELECT Rate || '/' || Discount || '/' || Excise || '/' || cessOnED || '/' || HighCessOnED || '/' || Taxes "
                    "FROM PurchaseSub WHERE PurchId = ? AND SlNo = ?",
                    {grn, sl})
        .toString();
}

} // namespace

class TstPurchInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        addInvoiceWorld(*f);
    }
    void cleanup() { f.reset(); }

    void savedModifiedDeletedAndSavedAgain()
    {
        QCOMPARE(grnIds(invoiceableGrns(f->open(), 1)), QString("2:DC-78,1:DC-77"));
        PurchInvoiceData d = invoiceOverBoth();
        d.invNo = "  SM/101 ";
        d.packForwd = parseNumber("2");
        d.insurance = parseNumber("1");
        d.otherCharges = parseNumber("10.5");
        d.lines[0].excise = parseNumber("10");
        d.lines[0].cess = parseNumber("2");
        d.lines[0].higherCess = parseNumber("1");
        d.lines[0].tax = parseNumber("4");
        d.vat = true;
        PurchaseInvoiceFigures fig;
        QVERIFY(SavePurchaseInvoice(f->open(), d, true, &fig).ok());
        // 360: 367.2 packed, 36.72 duty, cesses 0.7344 + 0.3672, 4% tax -> 421.22;
        // 750 and 288 packed at 2% -> 765 and 293.76; insurance 1% of 1398 -> 13.98; + 10.5.
        QCOMPARE(fig.total.toString(2), QString("1504.46"));
        for (int grn : {1, 2}) {
            QCOMPARE(f->scalar("SELECT InvNo || '|' || InvDate || '|' || substr(InvDateT, 1, 10) || '|' || TotVal || '|' || Balance "
                               "|| '|' || TodayVal || '|' || PayTerm || '|' || Remark || '|' || VATrCST || '|' || CurrId || '|' "
                               "|| AnyOtherChrg || '|' || CreditAmt FROM Purchase WHERE PurchId = ?",
                               {grn})
                         .toString(),
                     QString("SM/101|25/06/2026|2026-06-25|1504.46|1504.46|1.0| | |1|1|10.5|0.0"));
        }
        QCOMPARE(lineColumns(*f, 1, 1), QString("80.0/10.0/10.0/2.0/1.0/4.0"));
        QCOMPARE(lineColumns(*f, 2, 1), QString("80.0/10.0/0.0/0.0/0.0/0.0"));
        QCOMPARE(grnIds(invoiceableGrns(f->open(), 1)), QString());

        // Modify: a new rate, the number given in other letters.
        d.invNo = "sm/101";
        d.lines[1].rate = parseNumber("240");
        d.own = shownPurchaseInvoice(f->open(), 1, "SM/101");
        QVERIFY(SavePurchaseInvoice(f->open(), d, false, &fig).ok());
        QCOMPARE(f->scalar("SELECT COUNT(*) FROM Purchase WHERE TotVal = ? AND Balance = TotVal", {fig.total.toDouble()}).toInt(), 2);
        QCOMPARE(fig.total.toString(2), QString("1473.56"));

        QVERIFY(DeletePurchaseInvoice(f->open(), shownPurchaseInvoice(f->open(), 1, "SM/101")).ok());
        QCOMPARE(grnIds(invoiceableGrns(f->open(), 1)), QString("2:DC-78,1:DC-77"));
        QCOMPARE(f->count("Purchase", "InvNo IS NULL AND TotVal = 0 AND Balance = 0 AND Remark IS NULL AND PayTerm IS NULL"), 2);
        // Rate and discount go back to 0; the duties and the tax kind stay.
        QCOMPARE(lineColumns(*f, 1, 1), QString("0.0/0.0/10.0/2.0/1.0/4.0"));
        QCOMPARE(f->scalar("SELECT VATrCST FROM Purchase WHERE PurchId = 1").toInt(), 1);

        QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth("SM/102"), true).ok());
        QCOMPARE(f->count("Purchase", "InvNo = 'SM/102' AND TotVal = 1398"), 2);
    }

    void numberUniquePerVendorInAnyCase()
    {
        PurchInvoiceData first = invoiceOverBoth("inv-7");
        first.lines.removeLast();
        QVERIFY(SavePurchaseInvoice(f->open(), first, true).ok());
        PurchInvoiceData second = invoiceOverBoth(" INV-7");
        second.lines = {invLine(2, 1, "80")};
        const DocOutcome o = SavePurchaseInvoice(f->open(), second, true);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, PurchInvNoTakenText);
        QCOMPARE(o.field, QString("number"));
        QCOMPARE(f->count("Purchase", "PurchId = 2 AND InvNo IS NULL"), 1);

        // The same number under another vendor is its own invoice.
        GrnData other = grnOnOrder({grnLine(1, "X-3", "2")});
        other.vendorCode = 2;
        other.poNo.clear();
        QVERIFY(saveGrn(*f, other).ok());
        creditGrn(*f, 3, {{1, "X-3", parseNumber("2"), {}, "", parseNumber("2")}});
        PurchInvoiceData third = second;
        third.vendorCode = 2;
        third.lines = {invLine(3, 1, "5")};
        QVERIFY(SavePurchaseInvoice(f->open(), third, true).ok());
    }

    void paymentOnAnyGrnFreezesTheInvoice()
    {
        QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth(), true).ok());
        // The accounts lowered the balance on the second GRN's row only.
        f->exec("UPDATE Purchase SET Balance = Balance - 100 WHERE PurchId = 2");
        PurchInvoiceData d = invoiceOverBoth();
        d.lines = {invLine(1, 1, "99"), invLine(1, 2, "250")};  // the lines of GRN 1 alone
        d.own = shownPurchaseInvoice(f->open(), 1, "SM/101");
        const DocOutcome m = SavePurchaseInvoice(f->open(), d, false);
        QVERIFY(m.refusedToUser());
        QCOMPARE(m.text, PurchInvCashFlowText);
        QCOMPARE(lineColumns(*f, 1, 1), QString("80.0/10.0/0.0/0.0/0.0/0.0"));
        QCOMPARE(purchaseInvoiceDeleteRefusal(f->open(), d.own.ids), PurchInvDeleteCashFlowText);
        QCOMPARE(DeletePurchaseInvoice(f->open(), d.own).text, PurchInvDeleteCashFlowText);
        QCOMPARE(f->count("Purchase", "InvNo = 'SM/101'"), 2);
    }

    void goodsIssuedFromAnyGrnBlockTheDelete()
    {
        QVERIFY(SavePurchaseInvoice(f->open(), invoiceOverBoth(), true).ok());
        {
            QSqlDatabase db = f->open();
            Tx tx(db);
            const qint64 doc = addDocRow(db, stock::StockDoc::MaterialIssueNote);
            stock::StockLedger ledger(db);
            // One T-2 from the main store: a lot of the first GRN's credit note only.
            QVERIFY(ledger.ConsumeLotsFifo({stock::StockDoc::MaterialIssueNote, doc}, true, stock::IssueSource::store(2), {},
                                           {{1, 2, {}, 1, {}}})
                        .ok());
            QVERIFY(tx.commit());
        }
        const DocOutcome o = DeletePurchaseInvoice(f->open(), shownPurchaseInvoice(f->open(), 1, "SM/101"));
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, PurchInvIssuedText);
        QCOMPARE(f->count("Purchase", "InvNo = 'SM/101'"), 2);
    }

    void grnInvoicedMeanwhileIsRefused()
    {
        PurchInvoiceData first = invoiceOverBoth("A-1");
        first.lines = {invLine(2, 1, "80")};
        QVERIFY(SavePurchaseInvoice(f->open(), first, true).ok());
        const DocOutcome o = SavePurchaseInvoice(f->open(), invoiceOverBoth("A-2"), true);
        QVERIFY(o.refusedToUser());
        QCOMPARE(f->count("Purchase", "InvNo = 'A-2'"), 0);
        // A rate of 0 is refused on its line, a line the GRN does not hold as changed meanwhile.
        PurchInvoiceData zero = invoiceOverBoth("A-3");
        zero.lines = {invLine(1, 1, "80"), invLine(1, 2, "0")};
        QCOMPARE(SavePurchaseInvoice(f->open(), zero, true).line, 1);
        zero.lines = {invLine(1, 1, "80"), invLine(1, 9, "5")};
        QCOMPARE(SavePurchaseInvoice(f->open(), zero, true).text,
                 QString("The lines of GRN DC-77 have been changed meanwhile. "
                         "The GRNs are shown again as they stand now: check the invoice and save it again."));
        QCOMPARE(f->count("Purchase", "InvNo = 'A-3'"), 0);
    }

    // The save itself refuses a line whose discount lies outside 0 to 100 %, new or
    // modified, naming the line, with every table as it was: the screen is not its
    // only caller.
    void discountOutsideAHundred_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<bool>("modify");
        QTest::newRow("110, new") << "110" << false;
        QTest::newRow("-5, new") << "-5" << false;
        QTest::newRow("110, Modify") << "110" << true;
    }
    void discountOutsideAHundred()
    {
        QFETCH(QString, discount);
        QFETCH(bool, modify);
        PurchInvoiceData d = invoiceOverBoth();
        if (modify) {
            QVERIFY(SavePurchaseInvoice(f->open(), d, true).ok());
            d.own = shownPurchaseInvoice(f->open(), 1, "SM/101");
        }
        d.lines[1].discount = parseNumber(discount);
        const QString before = everyTableSnapshot(f->open());
        const DocOutcome o = SavePurchaseInvoice(f->open(), d, !modify);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, DiscountRangeText);
        QCOMPARE(o.line, 1);
        QCOMPARE(o.field, QString("discount"));
        QCOMPARE(everyTableSnapshot(f->open()), before);
    }

    // The save itself refuses a charge, or a line's duty or tax, below 0, new or
    // modified, naming its box (a line's with its row) and field, with every table as
    // it was.
    void chargeBelowZero_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("line");  // -1: a charge of the invoice
        QTest::addColumn<bool>("modify");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("P & F, new") << "packForwd" << -1 << false << "Packing & Forwarding cannot be below 0.";
        QTest::newRow("insurance, Modify") << "insurance" << -1 << true << "Insurance cannot be below 0.";
        QTest::newRow("other charges, Modify") << "otherCharges" << -1 << true << "Any Other Charges cannot be below 0.";
        QTest::newRow("excise of line 2, new") << "excise" << 1 << false << "In Row: 2 , Excise% cannot be below 0.";
        QTest::newRow("cess of line 1, Modify") << "cess" << 0 << true << "In Row: 1 , ED.Cess% cannot be below 0.";
        QTest::newRow("higher cess of line 2, new") << "higherCess" << 1 << false << "In Row: 2 , H.ED.Cess% cannot be below 0.";
        QTest::newRow("tax of line 1, new") << "tax" << 0 << false << "In Row: 1 , Tax% cannot be below 0.";
    }
    void chargeBelowZero()
    {
        QFETCH(QString, field);
        QFETCH(int, line);
        QFETCH(bool, modify);
        QFETCH(QString, refusal);
        PurchInvoiceData d = invoiceOverBoth();
        if (modify) {
            QVERIFY(SavePurchaseInvoice(f->open(), d, true).ok());
            d.own = shownPurchaseInvoice(f->open(), 1, "SM/101");
        }
        if (line < 0) {
            for (const auto& c : purchaseInvoiceCharges())
                if (field == QLatin1String(c.field))
                    d.*c.value = parseNumber("-1");
        } else {
            for (const auto& c : purchaseLineTaxes())
                if (field == QLatin1String(c.field))
                    d.lines[line].*c.value = parseNumber("-1");
        }
        const QString before = everyTableSnapshot(f->open());
        const DocOutcome o = SavePurchaseInvoice(f->open(), d, !modify);
        QVERIFY(o.refusedToUser());
        QCOMPARE(o.text, refusal);
        QCOMPARE(o.line, line);
        QCOMPARE(o.field, field);
        QCOMPARE(everyTableSnapshot(f->open()), before);
    }

    void foreignCurrencyStoresItsLatestRate()
    {
        f->exec("UPDATE PurchPO SET CurrId = 2 WHERE POId = 1");
        QCOMPARE(DefaultPurchaseInvoiceCurrency(f->open(), 1, 1), 2);
        PurchInvoiceData d = invoiceOverBoth();
        d.currId = 2;
        // No rate for the currency yet: refused, nothing written.
        QCOMPARE(SavePurchaseInvoice(f->open(), d, true).field, QString("currency"));
        f->exec("INSERT INTO CurrencyToday (Id, CurrId, CurrValueInRs, CurrValueDate) VALUES "
                "(1, 2, 80, '2026-06-01 00:00:00'), (2, 2, 82.456, '2026-06-20 00:00:00')");
        QVERIFY(SavePurchaseInvoice(f->open(), d, true).ok());
        QCOMPARE(f->count("Purchase", "CurrId = 2 AND TodayVal = 82.46 AND TotVal = 1398"), 2);
    }

    void drawnLinesTakeTheirDefaults()
    {
        // Against the order: its rates and discounts; no earlier invoice, no duties.
        QList<PurchInvoiceGridLine> l = drawGrnLines(f->open(), 1, 1);
        QCOMPARE(l.size(), 2);
        QCOMPARE(QStringList({l[0].dcNo, l[0].particulars, l[0].qty, l[0].rate, l[0].discount, l[0].tax, l[0].excise}).join('|'),
                 QString("DC-77|RM-1 Round bar|5.00|80.00|10|0|0"));
        QCOMPARE(l[1].rate, QString("250.00"));
        QCOMPARE(DefaultPurchaseInvoiceCurrency(f->open(), 1, 1), 1);
        QCOMPARE(purchaseInvoiceHeaderDefaults(f->open(), 1).tax, PurchInvoiceHeaderDefaults::Tax::None);

        // Once GRN 2 (the latest) is invoiced with duties, charges and VAT, they are
        // the next invoice's defaults.
        PurchInvoiceData d = invoiceOverBoth();
        d.lines = {invLine(2, 1, "80", "10", "5")};
        d.lines[0].excise = parseNumber("12");
        d.lines[0].cess = parseNumber("2");
        d.packForwd = parseNumber("1.5");
        d.vat = true;
        QVERIFY(SavePurchaseInvoice(f->open(), d, true).ok());
        const PurchInvoiceHeaderDefaults h = purchaseInvoiceHeaderDefaults(f->open(), 1);
        QCOMPARE(h.packForwd, QString("1.5"));
        QCOMPARE(h.tax, PurchInvoiceHeaderDefaults::Tax::Vat);
        l = drawGrnLines(f->open(), 1, 1);
        QCOMPARE(QStringList({l[0].excise, l[0].cess, l[0].higherCess, l[0].tax}).join('|'), QString("12|2|0|5"));

        // Without an order: the vendor's assigned rate, else the item master's.
        GrnData other = grnOnOrder({grnLine(1, "X-3", "2"), grnLine(2, "T-2", "1")});
        other.vendorCode = 2;
        other.poNo.clear();
        QVERIFY(saveGrn(*f, other).ok());
        creditGrn(*f, 3, {{1, "X-3", parseNumber("2"), {}, "", parseNumber("2")}, {2, "T-2", parseNumber("1"), {}, "", parseNumber("1")}});
        f->exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (2, 2, 240.5, 3)");
        l = drawGrnLines(f->open(), 2, 3);
        QCOMPARE(QStringList({l[0].rate, l[0].discount, l[0].tax, l[1].rate, l[1].discount, l[1].tax}).join('|'),
                 QString("5.00|0|0|240.50||"));
    }
};

QTEST_MAIN(TstPurchInvoice)
#include "tst_purchinvoice.moc"
