// The tax invoice below its screen: the lines billed net of rejections, the
// defaults, and Save / Modify / Delete over two challans, each in one transaction
// that repeats the number, freedom and cash-flow checks under the write lock.
#include "invoicefixture.h"
#include "tablesnapshot.h"
#include "core/platform/textnumber.h"
#include "documents/sourcelines.h"
#include "sales/invoice.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using namespace velto;
using namespace velto::sales;
using velto::test::Fixture;

namespace {

Decimal D(const char* s) { return parseNumber(QString::fromLatin1(s)); }

// Invoice "5 /26-27" of customer 1 over challans 1 and 2: pins 7 x 10 less 5 % (66.50),
// shafts 4 x 20 (80) and 3 x 30 (90) = 236.50; P&F Rs. 50, VAT 12.5 %, surcharge 10:
// (236.50 + 50) x 1.125 + 10 = 332.3125, stored as 332.31.
InvoiceHeader header()
{
    InvoiceHeader h;
    h.invNo = QStringLiteral(" 5 /26-27 ");
    h.date = QDateTime(QDate(2026, 6, 20), QTime(10, 30));
    h.custId = 1;
    h.taxes.packForwdAmt = D("50");
    h.taxes.vat = D("12.5");
    h.taxes.surcharge = D("10");
    h.payTerm = QStringLiteral("30 days");
    return h;
}

InvoiceKey invoiceFive() { return {QStringLiteral("5 /26-27"), 1, QDate(2026, 6, 20)}; }

QList<InvoiceLineRow> ratedLines(Fixture& f)
{
    bool ok = false;
    QList<InvoiceLineRow> lines = invoiceLines(f.open(), {1, 2}, false, &ok);
    const QList<QPair<const char*, const char*>> rates{{"10", "5"}, {"20", "0"}, {"30", "0"}};
    for (int i = 0; i < lines.size() && i < rates.size(); ++i) {
        lines[i].rate = D(rates[i].first);
        lines[i].discount = D(rates[i].second);
    }
    return lines;
}

double col(Fixture& f, const char* column, int id)
{
    return f.scalar(QStringLiteral("SELECT %1 FROM DcInv WHERE DcInvId = ?").arg(QLatin1String(column)), {id}).toDouble();
}

} // namespace

class TstInvoice : public QObject {
    Q_OBJECT
private slots:
    void linesNetOfRejections();
    void rowRates_data();
    void rowRates();
    void defaultsCarryRatesOnly();
    void saveModifyDeleteSaveAgain();
    void numberUniquePerBookAndYear_data();
    void numberUniquePerBookAndYear();
    void receiptsFreezeTheInvoice();
    void challanChangedMeanwhile_data();
    void challanChangedMeanwhile();
    void formHStoresNoTaxInItsTotal();
    void shownInvoiceGoneOrMadeAgain_data();
    void shownInvoiceGoneOrMadeAgain();
    void browseListsEachInvoiceOnce();
    void discountOutsideAHundred_data();
    void discountOutsideAHundred();
    void chargeBelowZero_data();
    void chargeBelowZero();
};

void TstInvoice::linesNetOfRejections()
{
    Fixture f;
    test::seedInvoiceWorld(f);
    bool ok = false;
    const QList<InvoiceLineRow> lines = invoiceLines(f.open(), {1, 2}, false, &ok);
    QVERIFY(ok);
    // The "nv" line is never billed; 10 less 2 rejected and 1 reworked bills 7.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].qty, D("7"));
    QCOMPARE(lines[0].dcText, QStringLiteral("DC1:11/06/2026"));
    QCOMPARE(lines[0].particulars, QStringLiteral("Pin 10mm"));
    QCOMPARE(lines[1].qty, D("4"));
    QCOMPARE(lines[2].dcInvId, 2);

    // A stored invoice found again (the search) bills by the same rule.
    QVERIFY(saveInvoice(f.open(), header(), ratedLines(f), {}, false, 2).ok());
    const auto key = findInvoice(f.open(), QStringLiteral("5 /26-27"));
    QVERIFY(key);
    const auto inv = loadInvoice(f.open(), *key);
    QVERIFY(inv);
    QCOMPARE(inv->lines[0].qty, D("7"));
    QCOMPARE(inv->lines[0].rate, D("10"));
    QCOMPARE(inv->lines[0].discount, D("5"));
}

void TstInvoice::rowRates_data()
{
    QTest::addColumn<int>("cust");
    QTest::addColumn<QString>("po");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("discount");
    QTest::newRow("from the order") << 1 << "PO1" << 1 << "10" << "5";
    QTest::newRow("item not on the order: empty") << 1 << "PO1" << 2 << "0" << "0";
    QTest::newRow("customer's item rate") << 2 << "" << 2 << "95" << "0";
    QTest::newRow("latest invoiced rate, any customer") << 1 << "" << 2 << "90" << "2";
    QTest::newRow("item master's rate") << 1 << "" << 1 << "12.5" << "0";
    QTest::newRow("another customer's order of that number") << 2 << "PO1" << 1 << "12.5" << "0";
}

void TstInvoice::rowRates()
{
    QFETCH(int, cust);
    QFETCH(QString, po);
    QFETCH(int, item);
    QFETCH(QString, rate);
    QFETCH(QString, discount);
    Fixture f;
    test::seedInvoiceWorld(f);
    const RowRate r = DefaultRowRate(f.open(), cust, po, item);
    QCOMPARE(r.rate, parseNumber(rate));
    QCOMPARE(r.discount, parseNumber(discount));
}

void TstInvoice::defaultsCarryRatesOnly()
{
    Fixture f;
    test::seedInvoiceWorld(f);
    // Customer 2's latest invoice: CST 2 %, P&F Rs. 100, other charges 50.
    f.exec("UPDATE DcInv SET IsFormC = 1, IsFormH = 1 WHERE DcInvId = 3");
    InvoiceTaxes t = invoiceDefaults(f.open(), 2, QString());
    QCOMPARE(t.cst, D("2"));
    QVERIFY(t.formC);
    QVERIFY(t.packForwdAmt.isZero());
    QVERIFY(t.otherChrg.isZero());
    QVERIFY(!t.formH);

    // Customer 1 invoiced with CST before; the order's VAT now clears it, so the total
    // and the print charge the same one tax.
    f.exec("UPDATE DcInv SET CustId = 1 WHERE DcInvId = 3");
    t = invoiceDefaults(f.open(), 1, QStringLiteral("PO1"));
    QCOMPARE(t.vat, D("12.5"));
    QVERIFY(t.cst.isZero());
    QVERIFY(!t.formC);
    QCOMPARE(defaultCurrency(f.open(), 1, 1), 0);
}

void TstInvoice::saveModifyDeleteSaveAgain()
{
    Fixture f;
    test::seedInvoiceWorld(f);
    f.exec("UPDATE DcInv SET Origin = 'Chennai', HighCessOnED = 1 WHERE DcInvId IN (1, 2)");
    const DocOutcome saved = saveInvoice(f.open(), header(), ratedLines(f), {}, false, 2);
    QVERIFY2(saved.ok(), qPrintable(saved.text));

    for (int id : {1, 2}) {
        QCOMPARE(f.scalar("SELECT InvNo FROM DcInv WHERE DcInvId = ?", {id}).toString(), QStringLiteral("5 /26-27"));
        QCOMPARE(col(f, "TotVal", id), 332.31);
        QCOMPARE(col(f, "Balance", id), 332.31);
        QCOMPARE(col(f, "PackForwdAmt", id), 50.0);
        QCOMPARE(col(f, "Surcharge", id), 10.0);  // kept although no LST is charged
        QCOMPARE(col(f, "TodayVal", id), 1.0);
        QCOMPARE(col(f, "HighCessOnED", id), 0.0);  // no excise
    }
    QCOMPARE(f.scalar("SELECT InvDate FROM DcInv WHERE DcInvId = 1").toString(), QStringLiteral("20/06/2026 10:30 AM"));
    QCOMPARE(f.scalar("SELECT Rate FROM DcInvSub WHERE DcInvId = 1 AND SlNo = 1").toDouble(), 10.0);
    QCOMPARE(f.scalar("SELECT Rate FROM DcInvSub WHERE DcInvId = 1 AND SlNo = 3").toDouble(), 0.0);  // "nv"

    // Shown again, the stored invoice reproduces its total (the P&F amount is stored).
    auto inv = loadInvoice(f.open(), invoiceFive());
    QVERIFY(inv);
    QCOMPARE(inv->dcInvIds, (QList<int>{1, 2}));
    QCOMPARE(inv->header.taxes.packForwdAmt, D("50"));
    QCOMPARE(ComputeInvoiceTotal(invoiceInput(inv->header.taxes, inv->lines, false, inv->header.todayVal)).total,
             inv->totVal);

    // Modify under the same number: its own challans do not make it a duplicate.
    // Goods 256.50; P&F 2 % instead of Rs. 50: 256.50 x 1.02 x 1.125 + 10 = 304.33375.
    inv->lines[1].rate = D("25");
    inv->header.taxes.packForwdAmt = Decimal();
    inv->header.taxes.packForwd = D("2");
    QVERIFY(saveInvoice(f.open(), inv->header, inv->lines, inv->shown(), false, 2).ok());
    QCOMPARE(col(f, "TotVal", 2), 304.33);
    QCOMPARE(col(f, "PackForwdAmt", 2), 0.0);
    QCOMPARE(col(f, "PackForwd", 2), 2.0);

    // Delete (of the invoice as shown again after its Modify) resets every invoice
    // column and offers the challans again.
    f.exec("UPDATE DcInv SET AnyOtherChrg = 7, Excise = 10, HighCessOnED = 1 WHERE DcInvId IN (1, 2)");
    inv = loadInvoice(f.open(), invoiceFive());
    QVERIFY(inv);
    QVERIFY(deleteInvoice(f.open(), inv->shown()).ok());
    QCOMPARE(f.count("DcInv", "InvNo IS NULL AND DcInvId IN (1, 2) AND TotVal = 0 AND Balance = 0 AND PackForwd = 0 "
                              "AND PackForwdAmt = 0 AND AnyOtherChrg = 0 AND HighCessOnED = 0 AND Surcharge = 0 "
                              "AND Origin IS NULL AND InvDateT IS NULL"),
             2);
    QCOMPARE(f.count("DcInvSub", "DcInvId IN (1, 2) AND (Rate <> 0 OR Discount <> 0)"), 0);
    QVERIFY(!loadInvoice(f.open(), invoiceFive()));

    // Saved again as a new invoice.
    QVERIFY(saveInvoice(f.open(), header(), ratedLines(f), {}, false, 2).ok());
    QCOMPARE(col(f, "TotVal", 1), 332.31);

    // A challan invoiced meanwhile by another workstation is not invoiced twice.
    const DocOutcome twice = saveInvoice(f.open(), header(), ratedLines(f), {}, false, 2);
    QVERIFY(twice.refusedToUser());
    QCOMPARE(twice.field, QStringLiteral("dc"));
}

void TstInvoice::numberUniquePerBookAndYear_data()
{
    QTest::addColumn<QString>("no");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("book");
    QTest::addColumn<QString>("refusal");
    const QDate july(2026, 7, 1);
    QTest::newRow("another customer's, same year") << "1 /26-27" << july << 2 << DuplicateInvoiceText;
    QTest::newRow("next financial year") << "1 /26-27" << QDate(2027, 4, 2) << 2 << QString();
    QTest::newRow("labour invoice, one series") << "9" << july << 1 << DuplicateLabourInvoiceText;
    QTest::newRow("labour invoice, own series") << "9" << july << 2 << QString();
}

void TstInvoice::numberUniquePerBookAndYear()
{
    QFETCH(QString, no);
    QFETCH(QDate, date);
    QFETCH(int, book);
    QFETCH(QString, refusal);
    Fixture f;
    test::seedInvoiceWorld(f);
    f.exec("INSERT INTO DcOutgoingInv (DcId, CustId, InvNo, InvDateT) VALUES (1, 2, '9', '2026-06-30 10:00:00')");
    InvoiceHeader h = header();
    h.invNo = no;
    h.date = QDateTime(date, QTime(9, 0));
    const DocOutcome o = saveInvoice(f.open(), h, ratedLines(f), {}, false, book);
    QCOMPARE(o.text, refusal);
    QCOMPARE(o.ok(), refusal.isEmpty());
    QCOMPARE(f.count("DcInv", "InvNo IS NOT NULL AND DcInvId IN (1, 2)"), refusal.isEmpty() ? 2 : 0);
}

void TstInvoice::receiptsFreezeTheInvoice()
{
    Fixture f;
    test::seedInvoiceWorld(f);
    QVERIFY(saveInvoice(f.open(), header(), ratedLines(f), {}, false, 2).ok());
    auto inv = loadInvoice(f.open(), invoiceFive());
    QVERIFY(inv);
    // A receipt of 100 posted on the second row after the invoice was shown.
    f.exec("UPDATE DcInv SET Balance = Balance - 100 WHERE DcInvId = 2");
    inv->lines[0].rate = D("11");
    const DocOutcome m = saveInvoice(f.open(), inv->header, inv->lines, inv->shown(), false, 2);
    QCOMPARE(m.text, CashFlowModifyText);
    QCOMPARE(col(f, "Balance", 2), 232.31);
    QCOMPARE(f.scalar("SELECT Rate FROM DcInvSub WHERE DcInvId = 1 AND SlNo = 1").toDouble(), 10.0);
    const DocOutcome d = deleteInvoice(f.open(), inv->shown());
    QCOMPARE(d.text, CashFlowDeleteText);
    QCOMPARE(f.count("DcInv", "InvNo = '5 /26-27'"), 2);
}

// Another workstation changes a challan between the invoice's reading of its lines
// and the save: the save reads the lines again under its write lock and refuses a
// challan that no longer bills what was shown, for a new invoice and for a Modify.
void TstInvoice::challanChangedMeanwhile_data()
{
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("otherDesk");  // statements, or "modify DC2" for the challan's own Modify
    QTest::addColumn<QString>("refusal");
    const QString dc1 = "The quantity or the rejections of DC DC1 have been changed meanwhile. "
                        "The DCs are shown again as they stand now: check the invoice and save it again.";
    const QString dc2 = "The quantity or the rejections of DC DC2 have been changed meanwhile. "
                        "The DCs are shown again as they stand now: check the invoice and save it again.";
    const QString lines2 = "The lines of DC DC2 have been changed meanwhile. "
                           "The DCs are shown again as they stand now: check the invoice and save it again.";
    for (bool modify : {false, true}) {
        const char* m = modify ? "modify: " : "new: ";
        // A stored invoice whose challan its own Modify made zero, or that gained a
        // line, is not the invoice shown any more.
        const QString elsewhere = ChangedElsewhereModifyText;
        QTest::addRow("%sDC2 modified from 3 shafts to 2", m) << modify << "modify DC2" << (modify ? elsewhere : dc2);
        QTest::addRow("%srejection recorded, billed net of it", m)
            << modify << "UPDATE DcInvSub SET RejQty = 3 WHERE DcInvId = 1 AND SlNo = 1" << dc1;
        QTest::addRow("%sa line remarked without value", m)
            << modify << "UPDATE DcInvSub SET DcRowRem = 'NV' WHERE DcInvId = 2 AND SlNo = 1" << dc2;
        QTest::addRow("%sa line added", m)
            << modify << "INSERT INTO DcInvSub (DcInvId, SlNo, ProductId, ItemId, Qty, DcRowRem, RejQty, RewQty, Rate, "
                         "Discount) VALUES (2, 2, 1, 1, 5, ' ', 0, 0, 0, 0)"
            << (modify ? elsewhere : lines2);
    }
}

void TstInvoice::challanChangedMeanwhile()
{
    QFETCH(bool, modify);
    QFETCH(QString, otherDesk);
    QFETCH(QString, refusal);
    Fixture f;
    test::seedInvoiceWorld(f);
    QSqlDatabase desk = f.open();
    QList<InvoiceLineRow> lines = ratedLines(f);
    InvoiceOnScreen own;
    InvoiceHeader h = header();
    if (modify) {
        QVERIFY(saveInvoice(desk, h, lines, {}, false, 2).ok());
        const auto inv = loadInvoice(desk, invoiceFive());
        QVERIFY(inv);
        lines = inv->lines;
        own = inv->shown();
        h = inv->header;
        lines[0].rate = D("11");
    }
    // The other workstation, on its own connection.
    QSqlDatabase other = f.open();
    if (otherDesk == QLatin1String("modify DC2")) {
        const DocOutcome dc = test::modifyChallanTwo(other, "2");
        QVERIFY2(dc.ok(), qPrintable(dc.text));
    } else {
        QSqlQuery q(other);
        QVERIFY2(q.exec(otherDesk), qPrintable(q.lastError().text()));
    }
    auto invoiceColumns = [&] {
        return f.rows("SELECT DcInvId, InvNo, TotVal, Balance FROM DcInv ORDER BY DcInvId")
               + f.rows("SELECT DcInvId, SlNo, Rate, Discount FROM DcInvSub ORDER BY DcInvId, SlNo");
    };
    const QStringList changed = invoiceColumns();

    const DocOutcome o = saveInvoice(desk, h, lines, own, false, 2);
    QCOMPARE(o.text, refusal);
    // The screen shows the challans' lines again; an invoice changed elsewhere is shown again.
    QCOMPARE(sourceLinesChanged(o), refusal != ChangedElsewhereModifyText);
    // Nothing of the invoice written: the rows stand as the other workstation left them.
    QCOMPARE(invoiceColumns(), changed);
}

// Whatever rates a caller hands over with Form 'H', the stored total is the one its
// stored rates give: no sales tax, no surcharge.
void TstInvoice::formHStoresNoTaxInItsTotal()
{
    Fixture f;
    test::seedInvoiceWorld(f);
    InvoiceHeader h = header();
    h.taxes.formH = true;
    h.taxes.kst = D("4");
    QVERIFY(saveInvoice(f.open(), h, ratedLines(f), {}, false, 2).ok());
    QCOMPARE(col(f, "KST", 1) + col(f, "VAT", 1) + col(f, "Surcharge", 1), 0.0);
    QCOMPARE(col(f, "IsFormH", 1), 1.0);
    QCOMPARE(col(f, "TotVal", 1), 286.5);  // 236.50 + P&F Rs. 50
    const auto inv = loadInvoice(f.open(), invoiceFive());
    QVERIFY(inv);
    QCOMPARE(ComputeInvoiceTotal(invoiceInput(inv->header.taxes, inv->lines, false, inv->header.todayVal)).total, inv->totVal);
}

// One desk shows invoice 5 while another deletes it, or deletes it and invoices the
// challans again (under another number, or under 5 again, a minute later, as the
// number the delete freed is offered again). The first desk's Modify would bill
// the customer for a deleted invoice, or write over the new one; its Delete would
// wipe the new one: both refuse, and nothing is written.
void TstInvoice::shownInvoiceGoneOrMadeAgain_data()
{
    QTest::addColumn<QString>("otherDesk");  // empty: deleted only; else the number made again
    QTest::addColumn<bool>("deleting");
    for (bool deleting : {false, true}) {
        const char* what = deleting ? "Delete" : "Modify";
        QTest::addRow("%s: deleted", what) << QString() << deleting;
        QTest::addRow("%s: deleted, made again as 6", what) << "6 /26-27" << deleting;
        QTest::addRow("%s: deleted, made again as 5", what) << "5 /26-27" << deleting;
    }
}

void TstInvoice::shownInvoiceGoneOrMadeAgain()
{
    QFETCH(QString, otherDesk);
    QFETCH(bool, deleting);
    Fixture f;
    test::seedInvoiceWorld(f);
    QVERIFY(saveInvoice(f.open(), header(), ratedLines(f), {}, false, 2).ok());
    QSqlDatabase desk = f.open();
    auto inv = loadInvoice(desk, invoiceFive());
    QVERIFY(inv);

    QSqlDatabase other = f.open();
    const auto there = loadInvoice(other, invoiceFive());
    QVERIFY(there);
    QVERIFY(deleteInvoice(other, there->shown()).ok());
    if (!otherDesk.isEmpty()) {
        InvoiceHeader h = header();
        h.invNo = otherDesk;
        h.date = h.date.addSecs(60);
        QVERIFY(saveInvoice(other, h, ratedLines(f), {}, false, 2).ok());
    }
    auto invoiceColumns = [&] {
        return f.rows("SELECT * FROM DcInv ORDER BY DcInvId") + f.rows("SELECT * FROM DcInvSub ORDER BY DcInvId, SlNo");
    };
    const QStringList before = invoiceColumns();

    inv->header.remarks = QStringLiteral("Delivered at Gate 2");
    const DocOutcome o = deleting ? deleteInvoice(desk, inv->shown())
                                  : saveInvoice(desk, inv->header, inv->lines, inv->shown(), false, 2);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, deleting ? ChangedElsewhereDeleteText : ChangedElsewhereModifyText);
    QCOMPARE(invoiceColumns(), before);

    // Shown again as it now stands, the invoice made again is modified and deleted.
    if (!otherDesk.isEmpty()) {
        inv = loadInvoice(desk, {otherDesk, 1, QDate(2026, 6, 20)});
        QVERIFY(inv);
        inv->header.remarks = QStringLiteral("Delivered at Gate 2");
        QVERIFY(saveInvoice(desk, inv->header, inv->lines, inv->shown(), false, 2).ok());
        // Its own Modify shown again, as the screen shows it after saving.
        inv = loadInvoice(desk, {otherDesk, 1, QDate(2026, 6, 20)});
        QVERIFY(inv);
        QVERIFY(deleteInvoice(desk, inv->shown()).ok());
    }
}

QTEST_GUILESS_MAIN(TstInvoice)
// One entry per invoice (number, customer, financial year), at its first row's date,
// in date order: two rows of one invoice are one entry, the same number of another
// year or customer is another, and a number holding "%2" stays its own.
void TstInvoice::browseListsEachInvoiceOnce()
{
    Fixture f;
    f.exec("INSERT INTO DcInv (DcInvId, CustId, DcNo, InvNo, InvDateT) VALUES "
           "(1, 7, 'D1', '57', '2026-05-02 10:00:00'), (2, 7, 'D2', '57 ', '2026-05-03 10:00:00'), "
           "(3, 7, 'D3', '5%2', '2026-05-04 10:00:00'), (4, 7, 'D4', '57', '2027-05-02 10:00:00'), "
           "(5, 8, 'D5', '57', '2026-05-01 10:00:00'), (6, 8, 'D6', 'Nil', '2026-05-01 10:00:00'), "
           "(7, 8, 'D7', NULL, NULL)");
    bool ok = false;
    const QList<InvoiceKey> keys = storedInvoices(f.open(), &ok);
    QVERIFY(ok);
    QStringList shown;
    for (const InvoiceKey& k : keys)
        shown << QStringLiteral("%1/%2/%3").arg(k.invNo, QString::number(k.custId), k.date.toString(Qt::ISODate));
    QCOMPARE(shown, QStringList({"57/8/2026-05-01", "57/7/2026-05-02", "5%2/7/2026-05-04", "57/7/2027-05-02"}));
}

// The save itself refuses a line whose discount lies outside 0 to 100 %, new or
// modified, naming the line, with every table as it was: the screen is not its only
// caller.
void TstInvoice::discountOutsideAHundred_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<bool>("modify");
    QTest::newRow("110, new") << "110" << false;
    QTest::newRow("-5, new") << "-5" << false;
    QTest::newRow("110, Modify") << "110" << true;
}

void TstInvoice::discountOutsideAHundred()
{
    QFETCH(QString, discount);
    QFETCH(bool, modify);
    Fixture f;
    test::seedInvoiceWorld(f);
    QList<InvoiceLineRow> lines = ratedLines(f);
    InvoiceOnScreen own;
    if (modify) {
        QVERIFY(saveInvoice(f.open(), header(), lines, {}, false, 2).ok());
        const std::optional<StoredInvoice> inv = loadInvoice(f.open(), invoiceFive());
        QVERIFY(inv);
        lines = inv->lines;
        own = inv->shown();
    }
    lines[1].discount = parseNumber(discount);
    const QString before = test::everyTableSnapshot(f.open());
    const DocOutcome o = saveInvoice(f.open(), header(), lines, own, false, 2);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, DiscountRangeText);
    QCOMPARE(o.line, 1);
    QCOMPARE(o.field, QStringLiteral("discount"));
    QCOMPARE(test::everyTableSnapshot(f.open()), before);
}

// The save itself refuses a charge or tax rate below 0, new or modified, naming the
// box, with every table as it was; 0 is no refusal. The stored invoice modified
// carries the charge as another program left it.
void TstInvoice::chargeBelowZero_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QString>("refusal");  // empty: stored
    QTest::newRow("other charges, new") << "otherChrg" << "-50" << false << "Other Charges cannot be below 0.";
    QTest::newRow("other charges, Modify") << "otherChrg" << "-0.01" << true << "Other Charges cannot be below 0.";
    QTest::newRow("P&F in rupees, Modify") << "packForwdAmt" << "-50" << true << "P & F (In Rs) cannot be below 0.";
    QTest::newRow("P&F percent, new") << "packForwd" << "-2" << false << "P & F cannot be below 0.";
    QTest::newRow("CST, new") << "cst" << "-2" << false << "CST cannot be below 0.";
    QTest::newRow("cess on LST, new") << "cessOnKst" << "-1" << false << "Cess cannot be below 0.";
    QTest::newRow("surcharge, Modify") << "surcharge" << "-10" << true << "SurCharge cannot be below 0.";
    QTest::newRow("higher cess, new") << "highCessOnED" << "-1" << false << "Higher Ed. cannot be below 0.";
    QTest::newRow("VAT 0, new") << "vat" << "0" << false << QString();
}

void TstInvoice::chargeBelowZero()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, modify);
    QFETCH(QString, refusal);
    const QMap<QString, Decimal InvoiceTaxes::*> members{
        {"otherChrg", &InvoiceTaxes::otherChrg}, {"packForwdAmt", &InvoiceTaxes::packForwdAmt},
        {"packForwd", &InvoiceTaxes::packForwd}, {"cst", &InvoiceTaxes::cst},
        {"cessOnKst", &InvoiceTaxes::cessOnKst}, {"surcharge", &InvoiceTaxes::surcharge},
        {"highCessOnED", &InvoiceTaxes::highCessOnED}, {"vat", &InvoiceTaxes::vat}};
    Fixture f;
    test::seedInvoiceWorld(f);
    QList<InvoiceLineRow> lines = ratedLines(f);
    InvoiceHeader h = header();
    InvoiceOnScreen own;
    if (modify) {
        QVERIFY(saveInvoice(f.open(), h, lines, {}, false, 2).ok());
        const std::optional<StoredInvoice> inv = loadInvoice(f.open(), invoiceFive());
        QVERIFY(inv);
        lines = inv->lines;
        own = inv->shown();
        h = inv->header;
    }
    h.taxes.*members.value(field) = D(value.toLatin1().constData());
    const QString before = test::everyTableSnapshot(f.open());
    const DocOutcome o = saveInvoice(f.open(), h, lines, own, false, 2);
    if (refusal.isEmpty()) {
        QVERIFY2(o.ok(), qPrintable(o.text));
        return;
    }
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, refusal);
    QCOMPARE(o.field, field);
    QCOMPARE(test::everyTableSnapshot(f.open()), before);
}

#include "tst_invoice.moc"
