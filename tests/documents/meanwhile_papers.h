/*
 * Builds the table of test cases in which a paper is saved on invoice, challan or order rows that
 * another connection changed after they were read. rows() gives each case a name and a factory.
 * prepare seeds the data and reads what the screen would show, changeElsewhere alters it, and save
 * then goes out with the stale state; readAgain refreshes that state for a second save, whose
 * stored rows checkStored compares. The invoice cases keep their state in a ShownInvoice and
 * refresh it through showAgain, while the order, Form 515 and inspection cases hold a party, a
 * proposal or a quantity.
 */
#pragma once
// The papers written on invoice, challan and order rows, and the random-sample
// inspection report, each saved after another workstation changed what its screen
// read: the rows an invoice covers, the invoice's number, an order's party, a
// challan's quantity.
#include "meanwhilecase.h"

#include "core/platform/sql.h"
#include "documents/billrows.h"
#include "documents/showninvoice.h"
#include "excise/eouinvoicepapers.h"
#include "excise/eouorderpapers.h"
#include "excise/form515.h"
#include "excise/removal.h"
#include "quality/randomreport.h"
#include "sales/exportpapers.h"
#include "sales/invoice.h"

#include <QList>
#include <QSqlQuery>
#include <QTest>
#include <optional>

namespace velto::test::meanwhile_papers {

// Two customers, two vendors, a pin at Rs. 100 a piece, and the challans, GRN and
// orders the cases start from: DC 11 and DC 12 of customer 1 (10 pins each), DC 11
// on invoice INV-1 of 10/06/2026; labour DC 21 of customer 1 on invoice LI-3; GRN 41
// of vendor 4 on his invoice VI-3; customer order 51 of customer 1 and purchase
// order 61 of vendor 4.
inline void seed(Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme Forge'), (2, 'Bharat Gears')");
    f.exec("INSERT INTO Vendor (VendorCode, VendorName) VALUES (4, 'Kaveri Castings'), (5, 'Deccan Metals')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, MeasureUnit, Rate, Hide) "
           "VALUES (1, 'P-100', 'Pin 10mm', 'Nos', 100, 0)");
    // DC 12 starts without an invoice, so coverDc12 can add it to INV-1, and its paper columns
    // stay NULL in the cases that leave it alone. The cases look INV-1 up by the date given here,
    // so that date and the ones in prepare and loadInvoice have to change together.
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, DcDateT, PONo, InvNo, InvDateT) VALUES "
           "(11, 1, 'DC-11', '01/06/2026', '2026-06-01 09:00:00', '-', 'INV-1', '2026-06-10 00:00:00'), "
           "(12, 1, 'DC-12', '02/06/2026', '2026-06-02 09:00:00', '-', NULL, NULL)");
    f.exec("INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty) VALUES (11, 1, 1, 10), (12, 1, 1, 10)");
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, DcDateT, PONo, InvNo, InvDateT) VALUES "
           "(21, 1, 'LDC-21', '05/06/2026', '2026-06-05 09:00:00', 'WO-1', 'LI-3', '2026-06-12 00:00:00')");
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty) VALUES (21, 1, 1, 10)");
    f.exec("INSERT INTO Purchase (PurchId, VendorCode, InvNo, InvDateT) VALUES (41, 4, 'VI-3', '2026-06-02 00:00:00')");
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId) VALUES (41, 1, 1)");
    // Both orders start with the party that OrderGivenAnotherParty replaces: customer 1 becomes 2
    // on order 51, and vendor 4 becomes 5 on order 61.
    f.exec("INSERT INTO MfgPO (POId, PONo, PODateT, CustId) VALUES (51, 'PO-77', '2026-05-20 00:00:00', 1)");
    f.exec("INSERT INTO PurchPO (POId, PONo, PODateT, VendorCode) VALUES (61, 'V-5', '2026-05-22 00:00:00', 4)");
}

// Another workstation's invoice screen: invoice number `invNo` of customer 1 dated
// 14/06/2026 written on the challans `dcs` (a Modify of `own`, the invoice as it stands),
// each line at Rs. 100.
inline void invoiceChallans(QSqlDatabase other, const QString& invNo, const QList<int>& dcs,
                            const sales::InvoiceOnScreen& own)
{
    // The lines are read over the other connection, so they are the challans as stored at that
    // moment. A QVERIFY that fails in here leaves just this helper; the failure is recorded and
    // the caller carries on.
    bool ok = false;
    QList<sales::InvoiceLineRow> lines = sales::invoiceLines(other, dcs, false, &ok);
    QVERIFY(ok);
    for (sales::InvoiceLineRow& l : lines)
        l.rate = Decimal(100);
    // The date is fixed, so a Modify of INV-1 through here moves it from 10/06/2026 to 14/06/2026
    // besides changing its rows, and an INV-1 made anew differs from the deleted one by that date.
    sales::InvoiceHeader h;
    h.invNo = invNo;
    h.date = QDateTime(QDate(2026, 6, 14), QTime(0, 0));
    h.custId = 1;
    const DocOutcome o = sales::saveInvoice(other, h, lines, own, false, 1);
    QVERIFY2(o.ok(), qPrintable(o.text));
}

// Invoice INV-1 modified to cover DC 12 besides DC 11.
inline void coverDc12(QSqlDatabase other)
{
    // Number, customer and date together pick the invoice, and they must match the seeded row. The
    // result is tested before it is dereferenced.
    const auto inv1 = sales::loadInvoice(other, {QStringLiteral("INV-1"), 1, QDate(2026, 6, 10)});
    QVERIFY(inv1);
    // shown() marks this as a change of the invoice just loaded. With {} in its place, as
    // invoiceDc11Again passes, it would be a new invoice on a DC 11 that already carries one.
    invoiceChallans(other, "INV-1", {11, 12}, inv1->shown());
}

// Invoice INV-1 deleted and DC 11 invoiced again as INV-2.
inline void invoiceDc11Again(QSqlDatabase other)
{
    const auto shown = sales::loadInvoice(other, {QStringLiteral("INV-1"), 1, QDate(2026, 6, 10)});
    QVERIFY(shown);
    // The delete has to come first, so that DC 11 is free when it is invoiced as new. The challan
    // row keeps its id 11 throughout, which is why showAgain can find the later invoice from the
    // key.
    const DocOutcome gone = sales::deleteInvoice(other, shown->shown());
    QVERIFY2(gone.ok(), qPrintable(gone.text));
    invoiceChallans(other, "INV-2", {11}, {});
}

// The invoice screen shows again the invoice that the row it names the invoice by
// (shown.key) carries now; the popup is opened again from it.
inline void showAgain(QSqlDatabase db, const BillRows& rows, ShownInvoice& shown)
{
    // The search starts from the row, not from the old number. After invoiceDc11Again key 11 leads
    // to INV-2 with ids {11}; after coverDc12 it leads to INV-1 with ids {11, 12}.
    Sql q(db);
    InvoiceOfRow now;
    QVERIFY(invoiceOfRow(q, rows, shown.key, shown.partyId, &now));
    QVERIFY(now.found && !now.ids.isEmpty());
    // Copied out first, because shown is also the object that the next call overwrites.
    const int key = shown.key;
    QVERIFY(readShownInvoice(db, rows, key, now.ids, &shown));
}

// The cases work on connections of their own (the screen's), closed by the fixture.
class PaperCase : public MeanwhileCase {
protected:
    static QSqlDatabase db(Fixture& f) { return f.open(); }
    // Each prepare calls this before anything else, since its reads need the seeded rows.
    static void start(Fixture& f) { seed(f); }
};

// Brings the result of the EOU saves to the type the cases return. Any kind other than Written and
// Failed counts as a refusal and keeps its text.
inline DocOutcome outcomeOf(const excise::EouWriteOutcome& o)
{
    switch (o.kind) {
    case excise::EouWriteOutcome::Written: return DocOutcome::done();
    case excise::EouWriteOutcome::Failed: return DocOutcome::failed(o.text);
    default: return DocOutcome::refused(o.text);
    }
}

// ---- removal details -------------------------------------------------------------------

// The removal details typed on the invoice INV-1 (sales, shown by DC 11) or LI-3
// (labour, shown by DC 21).
class RemovalCase : public PaperCase {
public:
    // The source decides which table the case works on: DcInv for the sales invoice and
    // DcOutgoingInv for the labour invoice. removalRows gives the matching rows to the shared
    // invoice helpers.
    explicit RemovalCase(excise::ExciseSource source) : m_source(source) {}
    void prepare(Fixture& f) override
    {
        start(f);
        const bool sales = m_source == excise::ExciseSource::SalesInvoice;
        // The invoice screen shows the invoice by its row; the popup reads that row.
        m_invoice.key = sales ? 11 : 21;
        m_invoice.partyId = 1;
        m_invoice.invNo = sales ? "INV-1" : "LI-3";
        // Finds the rows that carry this number, customer and date. The comparison below makes
        // sure that the invoice covers just the one seeded row before the change, so a second row
        // later is the other workstation's doing.
        m_invoice.ids = invoiceRowIds(db(f), excise::removalRows(m_source), m_invoice.invNo, 1,
                                      sales ? QDate(2026, 6, 10) : QDate(2026, 6, 12));
        QCOMPARE(m_invoice.ids, QList<int>{m_invoice.key});
        // What is read here lets a save notice an invoice made again under its own number. In
        // RemovalMadeAgainUnderItsNumber the key, party, number and ids all stay equal and just
        // the date moves, and the date is in none of those members.
        QVERIFY(readInvoiceStamps(db(f), excise::removalRows(m_source), &m_invoice));
        // Nothing is stored at the start, so the details that checkStored finds were written by
        // the case's own save.
        QVERIFY(!excise::loadRemoval(db(f), m_source, m_invoice.key).stored);
        m_entry = {"10/06/2026 09:00:00 AM", "10/06/2026 09:30:00 AM", "Castings"};
    }
    // m_invoice says what the screen showed and m_entry what was typed. The entry stays the same
    // for both saves; the invoice is the stale one until readAgain has replaced it.
    DocOutcome save(Fixture& f) override { return excise::storeRemoval(db(f), m_source, m_invoice, m_entry, false); }
    void readAgain(Fixture& f) override
    {
        // Opened again from the invoice screen showing the invoice as it stands; the
        // details typed again.
        showAgain(db(f), excise::removalRows(m_source), m_invoice);
        QVERIFY(excise::loadRemoval(db(f), m_source, m_invoice.key).ok);
    }
    QStringList tables() const override { return {"DcInv", "DcOutgoingInv"}; }

protected:
    excise::ExciseSource m_source;
    ShownInvoice m_invoice;
    excise::RemovalEntry m_entry;
};

// Another workstation's Modify of INV-1 adds DC 12.
class RemovalCoversAnotherRow : public RemovalCase {
public:
    RemovalCoversAnotherRow() : RemovalCase(excise::ExciseSource::SalesInvoice) {}
    void changeElsewhere(QSqlDatabase other) override { coverDc12(other); }
    void checkStored(Fixture& f) override
    {
        // Removal details go on every row of the invoice. With ids {11, 12} after showAgain, DC 12
        // must hold the same texts as DC 11, although it was not on the invoice when the popup was
        // first opened.
        QCOMPARE(f.rows("SELECT DcInvId, InvoiceRemovalDate, GoodsRemovalDate, TariffClass FROM DcInv ORDER BY DcInvId"),
                 (QStringList{"11|10/06/2026 09:00:00 AM|10/06/2026 09:30:00 AM|Castings",
                              "12|10/06/2026 09:00:00 AM|10/06/2026 09:30:00 AM|Castings"}));
    }
};

// Another workstation deletes LI-3 and invoices DC 21 again as LI-4.
class RemovalInvoicedAgain : public RemovalCase {
public:
    RemovalInvoicedAgain() : RemovalCase(excise::ExciseSource::LabourInvoice) {}
    void changeElsewhere(QSqlDatabase other) override
    {
        // A plain UPDATE leaves the row as deleting and invoicing again would: the same DcId 21
        // with another number and date. Key 21 therefore still leads to the invoice, now LI-4.
        QSqlQuery q(other);
        QVERIFY(q.exec("UPDATE DcOutgoingInv SET InvNo = 'LI-4', InvDateT = '2026-06-14 00:00:00' WHERE DcId = 21"));
    }
    void checkStored(Fixture& f) override
    {
        // The number is read back as well, to show that storing the details leaves LI-4 as the
        // other workstation made it.
        QCOMPARE(f.rows("SELECT DcId, InvNo, InvoiceRemovalDate, TariffClass FROM DcOutgoingInv"),
                 QStringList{"21|LI-4|10/06/2026 09:00:00 AM|Castings"});
    }
};

// Another workstation deletes LI-3 and invoices DC 21 again under LI-3, a day later.
class RemovalMadeAgainUnderItsNumber : public RemovalCase {
public:
    RemovalMadeAgainUnderItsNumber() : RemovalCase(excise::ExciseSource::LabourInvoice) {}
    void changeElsewhere(QSqlDatabase other) override
    {
        // Moves the date from 12/06/2026 to 13/06/2026 and touches nothing else, so number and row
        // ids alone would show no change.
        QSqlQuery q(other);
        QVERIFY(q.exec("UPDATE DcOutgoingInv SET InvDateT = '2026-06-13 00:00:00' WHERE DcId = 21"));
    }
    void checkStored(Fixture& f) override
    {
        QCOMPARE(f.rows("SELECT DcId, InvNo, InvDateT, InvoiceRemovalDate, TariffClass FROM DcOutgoingInv"),
                 QStringList{"21|LI-3|2026-06-13 00:00:00|10/06/2026 09:00:00 AM|Castings"});
    }
};

// ---- export particulars ---------------------------------------------------------------

class ExportCase : public PaperCase {
public:
    void prepare(Fixture& f) override
    {
        start(f);
        // Key, party, number and row ids in that order; the last member starts empty and
        // readInvoiceStamps fills in the rest below.
        m_invoice = {11, 1, "INV-1", invoiceRowIds(db(f), SalesChallanRows, "INV-1", 1, QDate(2026, 6, 10)), {}};
        QCOMPARE(m_invoice.ids, QList<int>{11});
        QVERIFY(readInvoiceStamps(db(f), SalesChallanRows, &m_invoice));
        const sales::ExportShown s = sales::loadExportParticulars(db(f), m_invoice.ids);
        QVERIFY(s.ok);
        // The typed fields are laid over the particulars as loaded. Origin is not typed here, yet
        // the stored rows are expected to hold "India ", so starting from an empty set instead
        // would drop whatever the load supplies.
        m_p = s.p;
        m_p[sales::ExportField::Dest] = "Germany";
        m_p.gross = "120.5";
        m_p.nett = "100";
    }
    DocOutcome save(Fixture& f) override { return sales::saveExportParticulars(db(f), m_invoice, m_p); }
    // m_p is left alone, so the second save sends the destination and weights typed before the
    // refusal. Of the reloaded particulars just the invoice's number and date are kept, for the
    // checks on m_invNoDt.
    void readAgain(Fixture& f) override
    {
        showAgain(db(f), SalesChallanRows, m_invoice);
        const sales::ExportShown s = sales::loadExportParticulars(db(f), m_invoice.ids);
        QVERIFY(s.ok);
        m_invNoDt = s.invNoDt;
    }
    QStringList tables() const override { return {"DcInv"}; }

protected:
    ShownInvoice m_invoice;
    QString m_invNoDt;
    sales::ExportParticulars m_p;
};

class ExportCoversAnotherRow : public ExportCase {
public:
    void changeElsewhere(QSqlDatabase other) override { coverDc12(other); }
    void checkStored(Fixture& f) override
    {
        // The particulars go on both rows of the invoice. "Germany" is typed without a trailing
        // blank but is expected to be stored with one, so the blanks in these strings matter.
        QCOMPARE(f.rows("SELECT DcInvId, Origin, Dest, Gross, Nett FROM DcInv ORDER BY DcInvId"),
                 (QStringList{"11|India |Germany |120.5|100", "12|India |Germany |120.5|100"}));
    }
};

class ExportInvoicedAgain : public ExportCase {
public:
    void changeElsewhere(QSqlDatabase other) override { invoiceDc11Again(other); }
    void checkStored(Fixture& f) override
    {
        // Shows that readAgain picked up the new invoice and not the deleted one: the number,
        // three blanks and the date that invoiceChallans gives.
        QCOMPARE(m_invNoDt, QString("INV-2   14-06-2026"));
        // DC 12 was on neither invoice, so its columns must still be NULL; the destination goes on
        // DC 11 alone.
        QCOMPARE(f.rows("SELECT DcInvId, InvNo, Dest, Gross FROM DcInv ORDER BY DcInvId"),
                 (QStringList{"11|INV-2|Germany |120.5", "12|NULL|NULL|NULL"}));
    }
};

// INV-1 deleted and DC 11 invoiced again under INV-1, dated 14/06/2026.
class ExportMadeAgainUnderItsNumber : public ExportCase {
public:
    void changeElsewhere(QSqlDatabase other) override
    {
        // The new invoice has the same number, customer and row as the deleted one. Just the date
        // differs, 10/06/2026 against 14/06/2026, so the date in m_invNoDt is what proves that the
        // new one was read.
        const auto shown = sales::loadInvoice(other, {QStringLiteral("INV-1"), 1, QDate(2026, 6, 10)});
        QVERIFY(shown);
        QVERIFY(sales::deleteInvoice(other, shown->shown()).ok());
        invoiceChallans(other, "INV-1", {11}, {});
    }
    void checkStored(Fixture& f) override
    {
        QCOMPARE(m_invNoDt, QString("INV-1   14-06-2026"));
        QCOMPARE(f.rows("SELECT DcInvId, InvNo, Dest, Gross FROM DcInv ORDER BY DcInvId"),
                 (QStringList{"11|INV-1|Germany |120.5", "12|NULL|NULL|NULL"}));
    }
};

// ---- ARE papers --------------------------------------------------------------------------

class AreCase : public PaperCase {
public:
    // The kind decides the table and the party: customer 1 on DcInv for sales, vendor 4 on
    // Purchase for a supplier's invoice.
    explicit AreCase(excise::EouInvoice kind) : m_kind(kind) {}
    void prepare(Fixture& f) override
    {
        start(f);
        const bool sales = m_kind == excise::EouInvoice::Sales;
        // The invoice screen's rows; the papers go on the first.
        m_invoice.partyId = sales ? 1 : 4;
        m_invoice.invNo = sales ? "INV-1" : "VI-3";
        m_invoice.ids = invoiceRowIds(db(f), excise::eouInvoiceRows(m_kind), m_invoice.invNo, m_invoice.partyId,
                                      sales ? QDate(2026, 6, 10) : QDate(2026, 6, 2));
        // Has to hold before first() is taken below, and it fixes the starting point at one row,
        // so that a later choice between rows comes from the change.
        QCOMPARE(m_invoice.ids.size(), 1);
        m_invoice.key = m_invoice.ids.first();
        QVERIFY(readInvoiceStamps(db(f), excise::eouInvoiceRows(m_kind), &m_invoice));
        // The topic picks the sales or the purchase lists, and ARE and D3 each have a list of
        // their own. They are loaded once: readAgain does not refresh them, so both saves go out
        // with the lists as first read.
        const int topic = sales ? excise::eoutopic::Sales : excise::eoutopic::Purchase;
        QString error;
        QVERIFY(excise::loadEouSignatories(db(f), topic, excise::eoudoc::ARE, &m_lists.are, &error));
        QVERIFY(excise::loadEouSignatories(db(f), topic, excise::eoudoc::D3, &m_lists.d3, &error));
        QVERIFY(excise::readEouInvoicePapers(db(f), m_kind, m_invoice.key).ok);
        m_t.areType = sales ? 2 : 1;
        m_t.areNo = sales ? "1" : "V-ARE-9";
        m_t.areDate = QDate(2026, 6, 15);
        // seed puts nobody into StaffEOUPermit, so this name is not in the lists just loaded.
        // AreCoversAnotherRow reads it back through AREAuthorisedSign, which checks that the save
        // added the name and linked it to the row.
        m_t.areSign = "R. Rao";
    }
    DocOutcome save(Fixture& f) override
    {
        return outcomeOf(excise::saveEouInvoicePapers(db(f), m_kind, m_invoice, m_t, m_lists, false, QDate(2026, 6, 15)));
    }
    void readAgain(Fixture& f) override
    {
        showAgain(db(f), excise::eouInvoiceRows(m_kind), m_invoice);
        // The invoice may have gained rows by now and the papers belong on its first: ids {11, 12}
        // give key 11.
        m_invoice.key = m_invoice.ids.first();
        QVERIFY(excise::readEouInvoicePapers(db(f), m_kind, m_invoice.key).ok);
    }
    QStringList tables() const override { return {"DcInv", "Purchase", "StaffEOUPermit"}; }

protected:
    excise::EouInvoice m_kind;
    ShownInvoice m_invoice;
    excise::EouInvoiceLists m_lists;
    excise::EouInvoiceTyped m_t;
};

class AreCoversAnotherRow : public AreCase {
public:
    AreCoversAnotherRow() : AreCase(excise::EouInvoice::Sales) {}
    void changeElsewhere(QSqlDatabase other) override { coverDc12(other); }
    void checkStored(Fixture& f) override
    {
        // Unlike removal details and export particulars, these go on the first row alone, so DC 12
        // keeps its NULLs although the invoice now covers it. The LEFT JOIN is needed to keep that
        // row, which has no signatory, in the result.
        QCOMPARE(f.rows("SELECT d.DcInvId, d.AREType, d.ARENo, s.Name FROM DcInv d "
                        "LEFT JOIN StaffEOUPermit s ON s.Id = d.AREAuthorisedSign ORDER BY d.DcInvId"),
                 (QStringList{"11|2|1|R. Rao", "12|NULL|NULL|NULL"}));
    }
};

// Another workstation deletes the supplier's invoice VI-3 and enters GRN 41 again
// under his invoice VI-4.
class AreInvoicedAgain : public AreCase {
public:
    AreInvoicedAgain() : AreCase(excise::EouInvoice::Purchase) {}
    void changeElsewhere(QSqlDatabase other) override
    {
        // GRN 41 keeps its id and gets the number and date of the invoice made after the delete,
        // so the key still finds it under VI-4.
        QSqlQuery q(other);
        QVERIFY(q.exec("UPDATE Purchase SET InvNo = 'VI-4', InvDateT = '2026-06-04 00:00:00' WHERE PurchId = 41"));
    }
    void checkStored(Fixture& f) override
    {
        QCOMPARE(f.rows("SELECT PurchId, InvNo, AREType, ARENo FROM Purchase"), QStringList{"41|VI-4|1|V-ARE-9"});
    }
};

// The supplier's invoice VI-3 deleted and GRN 41 entered again under his same number,
// dated a day later.
class AreMadeAgainUnderItsNumber : public AreCase {
public:
    AreMadeAgainUnderItsNumber() : AreCase(excise::EouInvoice::Purchase) {}
    void changeElsewhere(QSqlDatabase other) override
    {
        // Only the date changes, from 02/06/2026 to 03/06/2026. As with the labour invoice, number
        // and row id give no hint of it.
        QSqlQuery q(other);
        QVERIFY(q.exec("UPDATE Purchase SET InvDateT = '2026-06-03 00:00:00' WHERE PurchId = 41"));
    }
    void checkStored(Fixture& f) override
    {
        QCOMPARE(f.rows("SELECT PurchId, InvNo, InvDateT, AREType, ARENo FROM Purchase"),
                 QStringList{"41|VI-3|2026-06-03 00:00:00|1|V-ARE-9"});
    }
};

// ---- order papers --------------------------------------------------------------------------

// Another workstation gives the order another party.
class OrderGivenAnotherParty : public PaperCase {
public:
    // One class serves both kinds of order; the rows table creates it once for a customer's order
    // and once for a purchase order.
    explicit OrderGivenAnotherParty(excise::EouOrder kind) : m_kind(kind) {}
    void prepare(Fixture& f) override
    {
        start(f);
        const bool purchase = m_kind == excise::EouOrder::Purchase;
        m_poId = purchase ? 61 : 51;
        m_partyId = purchase ? 4 : 1;  // as the order screen shows it
        QString error;
        QVERIFY(excise::loadEouSignatories(db(f), purchase ? excise::eoutopic::Purchase : excise::eoutopic::Sales,
                                           excise::eoudoc::CT3, &m_signatories, &error));
        QVERIFY(excise::readEouOrderPapers(db(f), m_kind, m_poId).ok);
        m_t.profInvNo = purchase ? "VP-8" : "1";
        // Both dates of the proforma invoice are typed alike, so one chained assignment sets them.
        m_t.profInvDate = m_t.profInvOtherDate = QDate(2026, 6, 15);
    }
    void changeElsewhere(QSqlDatabase other) override
    {
        QSqlQuery q(other);
        // The order keeps its id and number. Its party is the one thing by which the save can tell
        // that the order is no longer the one shown.
        QVERIFY(q.exec(m_kind == excise::EouOrder::Purchase ? "UPDATE PurchPO SET VendorCode = 5 WHERE POId = 61"
                                                            : "UPDATE MfgPO SET CustId = 2 WHERE POId = 51"));
    }
    DocOutcome save(Fixture& f) override
    {
        // m_partyId is the party as read, not as stored. For the purchase order the first save
        // sends 4 while the row already holds 5; after readAgain both are 5.
        return outcomeOf(
            excise::saveEouOrderPapers(db(f), m_kind, m_poId, m_partyId, m_t, m_signatories, false, QDate(2026, 6, 15)));
    }
    void readAgain(Fixture& f) override
    {
        const excise::EouOrderRead r = excise::readEouOrderPapers(db(f), m_kind, m_poId);
        QVERIFY(r.ok);
        // Without this line the second save would send the old party again. The typed values in
        // m_t are kept, so the proforma number still reaches the changed order.
        m_partyId = r.partyId;
    }
    void checkStored(Fixture& f) override
    {
        if (m_kind == excise::EouOrder::Purchase)
            QCOMPARE(f.rows("SELECT POId, VendorCode, ProfInvNo FROM PurchPO"), QStringList{"61|5|VP-8"});
        else
            QCOMPARE(f.rows("SELECT POId, CustId, ProfInvNo FROM MfgPO"), QStringList{"51|2|1"});
    }
    QStringList tables() const override { return {"MfgPO", "PurchPO", "StaffEOUPermit"}; }

private:
    excise::EouOrder m_kind;
    int m_poId = 0;
    int m_partyId = 0;
    excise::EouSignatoryList m_signatories;
    excise::EouOrderTyped m_t;
};

// ---- Form VAT 515 ------------------------------------------------------------------------

// The form of DC 11 proposed from its 10 pins; another workstation's Modify makes
// them 20.
class Form515QuantityChanged : public PaperCase {
public:
    void prepare(Fixture& f) override
    {
        start(f);
        QVERIFY(excise::loadForm515(db(f), excise::Form515Challan::Sales, 11).ok);
        // The challan screen's grid as the popup reads it.
        excise::Form515Proposal proposal;
        QString error;
        // Here the proposal is made from the grid's texts, a code and a quantity, as the screen
        // held them before the change. readAgain makes it from the stored lines instead.
        QVERIFY(excise::proposeForm515(db(f), {{"P-100", "10"}}, &proposal, &error));
        QCOMPARE(proposal.qty, QString("10 Nos"));
        // Kept beside the entry and handed to storeForm515 with it. It records the quantity and
        // value the form was drawn up from, which by the first save no longer agree with the
        // challan.
        m_proposal = proposal;
        // The quantity and value come from the proposal and the other boxes are typed. The first
        // value is the form's number, stored as Form39No, and the last one ends up in form39LRNo.
        m_entry = {1, "Pins", proposal.qty, proposal.value, "Sale", "DC No:DC-11 Dated: 01/06/2026", "LR-5"};
    }
    void changeElsewhere(QSqlDatabase other) override
    {
        QSqlQuery q(other);
        QVERIFY(q.exec("UPDATE DcInvSub SET Qty = 20 WHERE DcInvId = 11"));
    }
    DocOutcome save(Fixture& f) override
    {
        const excise::Form515Store s =
            excise::storeForm515(db(f), excise::Form515Challan::Sales, 11, 2026, m_entry, false, m_proposal);
        // ok() is false for a refusal as well as for a failure; an empty error text is what marks
        // the refusal.
        return s.ok() ? DocOutcome::done() : s.error.isEmpty() ? DocOutcome::refused(s.refusal) : DocOutcome::failed(s.error);
    }
    void readAgain(Fixture& f) override
    {
        // Proposed again from the challan as stored; the other boxes keep what was typed.
        QList<excise::Form515Line> lines;
        excise::Form515Proposal proposal;
        QString error;
        // The stored line now holds 20 pins, and at the item's rate of Rs. 100 the new proposal
        // gives "20 Nos" and "Rs. 2000.00". The old proposal has to be replaced too, or the second
        // save would go out with the stale one.
        QVERIFY(excise::form515Lines(db(f), excise::Form515Challan::Sales, 11, &lines, &error));
        QVERIFY(excise::proposeForm515(db(f), lines, &proposal, &error));
        m_proposal = proposal;
        m_entry.goodsQty = proposal.qty;
        m_entry.goodsVal = proposal.value;
    }
    void checkStored(Fixture& f) override
    {
        // Quantity and value follow the changed challan, while the goods name and LR number typed
        // before the refusal survive. DC 12 has no form and stays NULL.
        QCOMPARE(f.rows("SELECT DcInvId, Form39No, GoodsName, GoodsQty, GoodsVal, form39LRNo FROM DcInv ORDER BY DcInvId"),
                 (QStringList{"11|1|Pins|20 Nos|Rs. 2000.00|LR-5", "12|NULL|NULL|NULL|NULL|NULL"}));
    }
    QStringList tables() const override { return {"DcInv"}; }

private:
    excise::Form515Entry m_entry;
    std::optional<excise::Form515Proposal> m_proposal;
};

// ---- random-sample inspection report ---------------------------------------------------

// The report of DC 11's pin made while the challan held 10; another workstation's
// Modify makes them 20.
class RandomReportQuantityChanged : public PaperCase {
public:
    void prepare(Fixture& f) override
    {
        start(f);
        m_r.dcType = 0;
        m_r.custId = 1;
        m_r.dcNo = "DC-11";
        m_r.itemId = 1;
        // readQty looks the challan up by dcType, dcNo, custId and itemId, so those four have to
        // be set before this call.
        readQty(f);
        QCOMPARE(m_r.qty, 10.0);
        m_r.dcDate = QDate(2026, 6, 1);
        m_r.insNo = "1";
        m_r.insDate = QDate(2026, 6, 15);
        m_r.insBy = "Ravi";
        m_r.insData = "1\tDia\t10\t-0.1\t0.1\t10\t\t\t\t\t\t\t\t\t";
        m_r.totRows = 2;
    }
    void changeElsewhere(QSqlDatabase other) override
    {
        QSqlQuery q(other);
        QVERIFY(q.exec("UPDATE DcInvSub SET Qty = 20 WHERE DcInvId = 11"));
    }
    DocOutcome save(Fixture& f) override
    {
        // The write is built from m_r at each save, so the second one carries the quantity that
        // readQty has put there since. Passing true with 0 adds a new report.
        quality::RandomReportWrite w(m_r);
        return saveDocument(db(f), w, true, 0);
    }
    // Just the quantity is read again; the inspector, dates and readings stay in m_r as typed.
    void readAgain(Fixture& f) override { readQty(f); }
    void checkStored(Fixture& f) override
    {
        // Exactly one row is expected. A report left behind by the refused save would show up here
        // as a second row, with quantity 10.
        QCOMPARE(f.rows("SELECT dctype, CustId, DcNo, ItemId, Qty, InsBy FROM Inspection"),
                 QStringList{"0|1|DC-11|1|20|Ravi"});
    }
    QStringList tables() const override { return {"Inspection", "InspectRef"}; }

private:
    // The screen shows the quantity of the challan's item.
    void readQty(Fixture& f)
    {
        bool ok = false;
        // ok reports on the read and isValid() on whether it gave a quantity. Both must hold
        // before m_r.qty is touched; otherwise it keeps its earlier value.
        const QVariant qty = quality::randomChallanQty(db(f), m_r.dcType, m_r.dcNo, m_r.custId, m_r.itemId, &ok);
        QVERIFY(ok && qty.isValid());
        m_r.qty = qty.toDouble();
    }
    quality::RandomReport m_r;
};

// C is named by the caller and the argument types are deduced. The arguments are captured by value
// because the factory runs after this function has returned. Each call makes a new case owned by
// the unique_ptr, so no members are carried over from one run to the next.
template <class C, class... A>
MeanwhileRow row(const char* name, A... args)
{
    return {name, [=] { return std::unique_ptr<MeanwhileCase>(new C(args...)); }};
}

// Gives 13 rows. The names are string literals, so the pointers need no storage of their own,
// unlike the composed names in meanwhile_notes. The two order rows share a class and pass their
// kind to its constructor; the other classes take no argument.
inline QList<MeanwhileRow> rows()
{
    return {
        row<RemovalCoversAnotherRow>("removal details: the invoice now covers another DC"),
        row<RemovalInvoicedAgain>("removal details: the invoice deleted, its DC invoiced under another number"),
        row<RemovalMadeAgainUnderItsNumber>("removal details: the invoice deleted, its DC invoiced again under its number"),
        row<ExportCoversAnotherRow>("export particulars: the invoice now covers another DC"),
        row<ExportInvoicedAgain>("export particulars: the invoice deleted, its DC invoiced under another number"),
        row<ExportMadeAgainUnderItsNumber>("export particulars: the invoice deleted, its DC invoiced again under its number"),
        row<AreCoversAnotherRow>("ARE papers: the invoice now covers another DC"),
        row<AreInvoicedAgain>("ARE papers: the supplier's invoice deleted, its GRN invoiced under another number"),
        row<AreMadeAgainUnderItsNumber>("ARE papers: the supplier's invoice deleted, its GRN invoiced again under its number"),
        row<OrderGivenAnotherParty>("order papers: the customer's order given another customer", excise::EouOrder::Customer),
        row<OrderGivenAnotherParty>("order papers: the purchase order given another vendor", excise::EouOrder::Purchase),
        row<Form515QuantityChanged>("Form VAT 515: the challan's quantity changed 10 -> 20"),
        row<RandomReportQuantityChanged>("random-sample report: the challan's quantity changed 10 -> 20"),
    };
}

} // namespace velto::test::meanwhile_papers
