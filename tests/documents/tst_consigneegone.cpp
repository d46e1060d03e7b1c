// The invoices that name a consignee of their party (the tax invoice over challans,
// the supplier's invoice over GRNs), played against another workstation whose party
// Modify removes that consignee after the screen listed it: the save refuses naming
// the consignee, with nothing written.
#include "../purchase/invoicedata.h"
#include "gone_sales.h"
#include "masters/parties/consignees.h"
#include "tablesnapshot.h"

#include <QTest>

using namespace velto;
using velto::test::Fixture;

namespace {

// The party's screen on the other workstation: Modify with an empty consignee grid.
void removeConsigneesElsewhere(QSqlDatabase other, PartyKind kind, int key, const QString& name)
{
    clsProd p;
    p.dbconnection = other;
    const MasterDecl decl = partyDecl(kind);
    const MasterOutcome o = MasterTable(p, decl).save(
        false, key, name, {},
        [&](int k) {
            QString why;
            return replaceConsignees(p, kind, k, {}, &why) ? MasterOutcome::ok() : MasterOutcome::failed(why);
        },
        [&](int k, ColumnValues&) { return keepNamedConsignees(p, kind, k, {}); });
    p.dbconnection = QSqlDatabase();
    QVERIFY2(o.done(), qPrintable(o.text));
}

const QString Gone = QStringLiteral("The consignee 1 no longer exists: another workstation may have deleted it. Nothing was saved.");

} // namespace

class TstConsigneeGone : public QObject {
    Q_OBJECT
private slots:
    // A tax invoice in rupees on challan 1 of Acme Forge, to its consignee 1.
    void salesInvoice()
    {
        Fixture f;
        test::gone_sales::seedChallans(f);
        f.exec("INSERT INTO CustomerIndirect (CustId, AltCustId, AltCustName) VALUES (1, 1, 'Acme Depot ')");
        sales::DcWrite w(test::gone_sales::challan(QStringLiteral("1")));
        const DocOutcome dc = saveDocument(f.open(), w, true, 0);
        QVERIFY2(dc.ok(), qPrintable(dc.text));
        bool ok = false;
        QList<sales::InvoiceLineRow> lines = sales::invoiceLines(f.open(), {dc.key}, false, &ok);
        QVERIFY(ok);
        for (sales::InvoiceLineRow& l : lines)
            l.rate = Decimal(20);
        sales::InvoiceHeader h;
        h.invNo = QStringLiteral("INV-1");
        h.date = QDateTime(QDate(2026, 6, 22), QTime(0, 0));
        h.custId = 1;
        h.altCustId = 1;
        h.currId = 1;
        removeConsigneesElsewhere(f.open(), PartyKind::Customer, 1, QStringLiteral("Acme Forge"));
        const QStringList tables{"DcInv", "DcInvSub"};
        const QString before = test::tablesSnapshot(f.open(), tables);
        const DocOutcome o = sales::saveInvoice(f.open(), h, lines, {}, false, 1);
        QVERIFY2(o.refusedToUser(), qPrintable(o.text));
        QCOMPARE(o.text, Gone);
        QCOMPARE(test::tablesSnapshot(f.open(), tables), before);
    }

    // Steel Mart's invoice over its two GRNs, to its consignee 1.
    void supplierInvoice()
    {
        Fixture f;
        test::addInvoiceWorld(f);
        f.exec("INSERT INTO VendorIndirect (VendorCode, AltVendorCode, AltVendorName) VALUES (1, 1, 'Steel Depot ')");
        PurchInvoiceData d = test::invoiceOverBoth();
        d.altVendorCode = 1;
        removeConsigneesElsewhere(f.open(), PartyKind::Vendor, 1, QStringLiteral("Steel Mart"));
        const QStringList tables{"Purchase", "PurchaseSub"};
        const QString before = test::tablesSnapshot(f.open(), tables);
        const DocOutcome o = SavePurchaseInvoice(f.open(), d, true);
        QVERIFY2(o.refusedToUser(), qPrintable(o.text));
        QCOMPARE(o.text, Gone);
        QCOMPARE(test::tablesSnapshot(f.open(), tables), before);
    }
};

QTEST_MAIN(TstConsigneeGone)
#include "tst_consigneegone.moc"
