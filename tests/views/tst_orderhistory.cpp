// The history of an order: which documents belong to it (number, party and the
// order's day), the status, the sections per kind, the rights that show rates and
// invoices, exceed days and the amounts received.
#include "testsupport.h"
#include "views/orderhistory.h"

#include <QTest>

using namespace velto;
using namespace velto::views;

using Rows = QList<QStringList>;

namespace {
// Pads a row with empty cells up to nine, so the tests can write just the leading cells and still
// compare whole rows. A row that already has nine or more comes back unchanged.
QStringList r9(QStringList cells)
{
    while (cells.size() < 9)
        cells << QString();
    return cells;
}

// A customer order P-1 of Acme dated 10/04/2026, valid to 30/06/2026, with two
// challans of its own, one of another customer and one of last year's order of the
// same number and customer.
void mfgFixture(test::Fixture& f)
{
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme'), (2, 'Other')");
    f.exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'BOLT'), (2, 'NUT')");
    // The two orders differ in their day alone, so number and customer are not enough to tell them
    // apart. PODate holds the day as shown, PODateT the timestamp text that the challans below
    // repeat.
    const char* po = "INSERT INTO MfgPO (POId, PONo, PODate, PODateT, CustId, ValidFrom, ValidTo, PurchVal, cancl, POTally) "
                     "VALUES (?, ?, ?, ?, ?, '10/04/2026', '30/06/2026', 1180.4, 0, 0)";
    f.exec(po, {1, "P-1", "10/04/2026", "2026-04-10 00:00:00", 1});
    f.exec(po, {2, "P-1", "10/04/2025", "2025-04-10 00:00:00", 1});
    f.exec("INSERT INTO MfgPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToSend, duedate) VALUES "
           "(1, 1, 1, 'Nos', 100, 12.5, 2, 40, '2026-05-01 00:00:00'), (1, 2, 2, 'Nos', 50, 3, 0, 50, NULL)");
    const char* dc = "INSERT INTO DcInv (DcInvId, CustId, DcNo, DcDate, PONo, PODateT, InvNo, InvDate, TotVal, Balance, "
                     "DebitAmt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The order number is in lower case with a trailing space, yet customerOrder() expects this
    // challan under P-1. It falls one day before the order's last valid day, so its exceed days
    // stay blank. The amount received on its invoice is 1180.4 - 100.2 - 0.1 = 1080.1.
    f.exec(dc, {10, 1, "D-1", "29/06/2026", "p-1 ", "2026-04-10 00:00:00", "I-1", "01/07/2026", 1180.4, 100.2, 0.1});
    // Five days past 30/06/2026, and on the same invoice as D-1.
    f.exec(dc, {11, 1, "D-2", "05/07/2026", "P-1", "2026-04-10 00:00:00", "I-1", "01/07/2026", 1180.4, 100.2, 0.1});
    f.exec(dc, {12, 2, "D-3", "05/05/2026", "P-1", "2026-04-10 00:00:00", QVariant(), "", 0, 0, 0});
    f.exec(dc, {13, 1, "D-4", "05/05/2025", "P-1", "2025-04-10 00:00:00", QVariant(), "", 0, 0, 0});
    // Dated on the last valid day itself, which must show 0 exceed days and not a blank. Its
    // invoice number is NULL, so it appears among the challans but adds no invoice row.
    f.exec(dc, {14, 1, "D-5", "30/06/2026", "P-1", "2026-04-10 00:00:00", QVariant(), "", 0, 0, 0});
    const char* line = "INSERT INTO DcInvSub (DcInvId, SlNo, ItemId, Qty, RejQty, RewQty) VALUES (?, ?, ?, ?, ?, ?)";
    // Each entry is challan id, line number, item, quantity, rejected and reworked. The foreign
    // challans 12 and 13 carry a quantity of 9, which no expected row contains.
    for (const QVariantList& l : QList<QVariantList>{{10, 1, 1, 30, 1, 0}, {10, 2, 2, 5, 0, 0}, {11, 1, 1, 30, 0, 0},
                                                     {12, 1, 1, 9, 0, 0}, {13, 1, 1, 9, 0, 0}, {14, 1, 1, 1, 0, 0}})
        f.exec(line, l);
}
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. The slots that
// read orders create their own Fixture and fill it first; customerOrder(), rights() and
// noTransactions() share the rows of mfgFixture() and then change them as they need.
class TstOrderHistory : public QObject {
    Q_OBJECT
private slots:
    void exceedDays_data();
    void exceedDays();
    void customerOrder();
    void rights_data();
    void rights();
    void noTransactions_data();
    void noTransactions();
    void purchaseOrder();
    void labourOrder();
    void subcontractOrder();
    void printTopic();
};

// Rows are placed around the last valid day, 30/06/2026: a document before it gives an empty text
// rather than a negative number, the day itself gives "0", and 5 July gives "5". A null document
// date also gives an empty text.
void TstOrderHistory::exceedDays_data()
{
    QTest::addColumn<QDate>("doc");
    QTest::addColumn<QString>("days");
    const QDate validTo(2026, 6, 30);
    QTest::newRow("before") << validTo.addDays(-3) << "";
    QTest::newRow("on the day") << validTo << "0";
    QTest::newRow("five days late") << validTo.addDays(5) << "5";
    QTest::newRow("no date") << QDate() << "";
}

void TstOrderHistory::exceedDays()
{
    QFETCH(QDate, doc);
    QFETCH(QString, days);
    // The views:: prefix is required: inside this class the plain name finds the test slot, which
    // hides the namespace function and takes no arguments.
    QCOMPARE(views::exceedDays(QDate(2026, 6, 30), doc), days);
    // Without a validity date nothing can be exceeded, whatever the document's date, so this holds
    // for each data row.
    QCOMPARE(views::exceedDays(QDate(), doc), QString());
}

void TstOrderHistory::customerOrder()
{
    test::Fixture f;
    mfgFixture(f);
    const OrderHistory h = orderHistory(f.open(), "MFG", 1, 3, 3);
    // A failed check leaves the test at once, so the error text is reported before the code below
    // indexes into sections that might not be there.
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.lblTopic, QString(" Topic : MANUFACTURING"));
    QCOMPARE(h.lblFromToWhom, QString("FROM :  Acme"));
    QCOMPARE(h.lblPO, QString("P.O. P-1  Dt. 10/04/2026"));
    QCOMPARE(h.lblFrom, QString("10/04/2026"));
    QCOMPARE(h.lblTo, QString("30/06/2026"));
    // The order's value is shown with two decimals, while amounts in the section rows keep their
    // short form, such as 1180.4.
    QCOMPARE(h.lblValue, QString("1180.40"));
    QCOMPARE(h.status, HistoryStatus::Continuing);
    QCOMPARE(h.sections.size(), 3);
    QCOMPARE(h.sections[0].title, QString("PURCHASE ORDER"));
    QCOMPARE(h.sections[0].titleCols, 7);
    // The due date is turned from a timestamp into dd/MM/yyyy, and a NULL one becomes an empty
    // cell.
    QCOMPARE(h.sections[0].rows, (Rows{r9({"1", "BOLT", "Nos", "100", "12.5", "2", "40", "01/05/2026"}),
                                       r9({"2", "NUT", "Nos", "50", "3", "0", "50", ""})}));
    // Another customer's challan and last year's order's challan are left out.
    QCOMPARE(h.sections[1].title, QString("DELIVERY CHALLAN"));
    // The first cell counts on across challans instead of repeating the stored line number: D-2's
    // only line is stored as 1 and shown as 3.
    QCOMPARE(h.sections[1].rows, (Rows{r9({"1", "BOLT", "D-1", "29/06/2026", "30", "1", "0", ""}),
                                       r9({"2", "NUT", "D-1", "29/06/2026", "5", "0", "0", ""}),
                                       r9({"3", "BOLT", "D-2", "05/07/2026", "30", "0", "0", "5"}),
                                       r9({"4", "BOLT", "D-5", "30/06/2026", "1", "0", "0", "0"})}));
    // One invoice over two challans shows on both; received = total - balance - note.
    QCOMPARE(h.sections[2].rows, (Rows{r9({"1", "I-1", "D-1", "01/07/2026", "1180.4", "0.1", "1080.1", "100.2"}),
                                       r9({"2", "I-1", "D-2", "01/07/2026", "1180.4", "0.1", "1080.1", "100.2"})}));
}

// Each right is also granted without the other, which shows that rates and invoices are switched
// independently.
void TstOrderHistory::rights_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("invoice");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("rates only") << 1 << 0;
    QTest::newRow("invoices only") << 0 << 1;
}

void TstOrderHistory::rights()
{
    QFETCH(int, order);
    QFETCH(int, invoice);
    test::Fixture f;
    mfgFixture(f);
    // There is no WHERE, so every user gets the same rights and it does not matter which one is
    // picked next.
    f.exec("UPDATE UserRights SET mnuMfgPOin = ?, mnuMfgInvoice = ?", {order, invoice});
    const int user = f.scalar("SELECT MIN(UserId) FROM UserRights").toInt();
    // This variant takes a user id and finds the rights from it, where the other tests pass the
    // two right values to orderHistory() directly.
    const OrderHistory h = orderHistoryFor(f.open(), "MFG", 1, user);
    // Cells 4 and 5 are the rate and discount of the BOLT line. Without the order right they are
    // blanked, but the row itself stays.
    QCOMPARE(h.sections[0].rows[0][4], order > 0 ? QString("12.5") : QString());
    QCOMPARE(h.sections[0].rows[0][5], order > 0 ? QString("2") : QString());
    // Without the invoice right the section keeps its title and headings only.
    QCOMPARE(h.sections[2].title, QString("INVOICE"));
    QCOMPARE(h.sections[2].headings.size(), 8);
    // The two rows are invoice I-1 under D-1 and under D-2.
    QCOMPARE(h.sections[2].rows.size(), invoice > 0 ? 2 : 0);
}

void TstOrderHistory::noTransactions_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("tallied");
    QTest::newRow("open") << false << false;
    QTest::newRow("cancelled") << true << false;
    QTest::newRow("tallied") << false << true;
}

void TstOrderHistory::noTransactions()
{
    QFETCH(bool, cancelled);
    QFETCH(bool, tallied);
    test::Fixture f;
    mfgFixture(f);
    // Removes D-1, D-2 and D-5. D-3 stays with the right day but another customer, and D-4 with
    // the right customer but last year's day, so neither may count as a transaction.
    f.exec("DELETE FROM DcInv WHERE CustId = 1 AND PODateT LIKE '2026%'");
    f.exec("UPDATE MfgPO SET cancl = ?, POTally = ?", {cancelled, tallied});
    const OrderHistory h = orderHistory(f.open(), "MFG", 1, 1, 1);
    // Holds for all three data rows: having no documents outranks both the cancelled and the
    // tallied mark.
    QCOMPARE(h.status, HistoryStatus::NoTransactions);
    QCOMPARE(h.sections.size(), 1);
    // With its documents back the order's own marks decide.
    f.exec("UPDATE DcInv SET CustId = 1 WHERE DcInvId = 12");
    // Challan 12 already had the order's number and day, so changing its customer is enough to
    // make it belong.
    const OrderHistory back = orderHistory(f.open(), "MFG", 1, 1, 1);
    QCOMPARE(back.status, cancelled ? HistoryStatus::Cancelled : tallied ? HistoryStatus::Finished : HistoryStatus::Continuing);
}

void TstOrderHistory::purchaseOrder()
{
    test::Fixture f;
    f.exec("INSERT INTO Vendor (VendorCode, VendorName) VALUES (4, 'Steel Co')");
    f.exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'ROD')");
    f.exec("INSERT INTO PurchPO (POId, PONo, PODate, PODateT, VendorCode, ValidTo, PurchVal) "
           "VALUES (1, 'PO-7', '01/04/2026', '2026-04-01 00:00:00', 4, '31/05/2026', 2500)");
    f.exec("INSERT INTO PurchPOsub (POId, SlNo, ItemId, UOM, Qty, Rate, Discount, QtyToReci) VALUES (1, 1, 1, 'Kg', 500, 5, 0, 100)");
    const char* grn = "INSERT INTO Purchase (PurchId, VendorCode, GRNDate, DcNo, PONo, PODateT, InvNo, InvDate, TotVal, Balance, "
                      "CreditAmt) VALUES (?, ?, ?, 'V-DC', 'PO-7', '2026-04-01 00:00:00', ?, '05/06/2026', 2000.5, 500, 0.5)";
    // Two days after the order's validity ends on 31/05/2026, hence the "2" in the last cell of
    // the GRN row.
    f.exec(grn, {21, 4, "2026-06-02 00:00:00", "VI-1"});
    f.exec(grn, {22, 5, "2026-06-02 00:00:00", "VI-2"});  // another vendor's
    f.exec("INSERT INTO PurchaseSub (PurchId, SlNo, ItemId, Qty, RejQty, RewQty) VALUES (21, 1, 1, 400, 2, 1), (22, 1, 1, 9, 0, 0)");
    const OrderHistory h = orderHistory(f.open(), "PURCH", 1, 1, 1);
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.lblTopic, QString(" Topic : PURCHASE"));
    QCOMPARE(h.lblFromToWhom, QString("TO :  Steel Co"));
    QCOMPARE(h.sections[0].rows, (Rows{r9({"1", "ROD", "Kg", "500", "5", "0", "100", ""})}));
    QCOMPARE(h.sections[1].title, QString("GRN "));
    // The third cell is the PurchId, 21, and not the vendor's challan number V-DC.
    QCOMPARE(h.sections[1].rows, (Rows{r9({"1", "ROD", "21", "02/06/2026", "400", "2", "1", "2"})}));
    QCOMPARE(h.sections[2].title, QString("GRN-INVOICE"));
    QCOMPARE(h.sections[2].titleCols, 7);
    // Purchase invoices have no challan column, so these rows are one cell shorter than the other
    // kinds. Received is 2000.5 - 500 - 0.5 = 1500.
    QCOMPARE(h.sections[2].rows, (Rows{r9({"1", "VI-1", "05/06/2026", "2000.5", "0.5", "1500", "500"})}));
}

void TstOrderHistory::labourOrder()
{
    test::Fixture f;
    f.exec("INSERT INTO Customer (CustId, CustName) VALUES (1, 'Acme')");
    f.exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'RAW'), (2, 'FIN')");
    f.exec("INSERT INTO LabPO (POId, PONo, PODate, PODateT, CustId, ValidTo, PurchVal) "
           "VALUES (1, 'L-1', '01/04/2026', '2026-04-01 00:00:00', 1, '31/05/2026', 0)");
    f.exec("INSERT INTO LabPOsub (POId, SlNo, ItemId, UOM, Qty, QtyToSend) VALUES (1, 1, 2, 'Nos', 100, 60)");
    // The cancelled mark of this challan is what puts "Yes" in the last cell of each of its rows.
    f.exec("INSERT INTO DcIncoming (DcId, CustId, DcNo, DcDate, PONo, PODateT, cancl) "
           "VALUES (1, 1, 'C-9', '02/04/2026', 'L-1', '2026-04-01 00:00:00', 1)");
    // Two received lines, each with its balance row.
    f.exec("INSERT INTO DcIncomingsub (DcId, SlNo, ItemIdIn, QtyIN, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 50, 2, 0, 0), (1, 1.01, NULL, 0, 2, 50, 20), (1, 2, 1, 40, 2, 0, 0), (1, 2.01, 77, 0, 2, 40, 40)");
    const char* out = "INSERT INTO DcOutgoingInv (DcId, CustId, DcNo, DcDate, PONo, PODateT, InvNo, InvDate, TotVal, Balance, "
                      "DebitAmt) VALUES (?, 1, ?, ?, 'L-1', '2026-04-01 00:00:00', ?, '10/06/2026', 500.25, 0, 0.25)";
    f.exec(out, {5, "O-1", "03/06/2026", "LI-1"});
    f.exec(out, {6, "O-2", "04/04/2026", ""});  // no lines, no invoice
    f.exec("INSERT INTO DcOutgoingSubInv (DcId, SlNo, ItemId, Qty, RejQty, RewQty) VALUES (5, 1, 2, 30, 0, 0), "
           "(5, 2, 2, 0, 1, 0)");
    const OrderHistory h = orderHistory(f.open(), "LAB", 1, 1, 1);
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.sections.size(), 4);
    QCOMPARE(h.sections[1].title, QString("DELIVERY CHALLAN - IN"));
    // Received lines leave the finished quantity and balance blank, and the x.01 rows fill them.
    // The raw item is blank both for a NULL id and for 77, which has no Item row. Challan number
    // and date appear on the first row only.
    QCOMPARE(h.sections[1].rows, (Rows{r9({"1", "RAW", "50", "C-9", "02/04/2026", "FIN", "", "", "Yes"}),
                                       r9({"2", "", "", "", "", "FIN", "50", "20", "Yes"}),
                                       r9({"3", "RAW", "40", "", "", "FIN", "", "", "Yes"}),
                                       r9({"4", "", "", "", "", "FIN", "40", "40", "Yes"})}));
    QCOMPARE(h.sections[2].title, QString("DELIVERY CHALLAN - OUT"));
    // The second line of O-1 drops the challan number and date but keeps its 3 exceed days. O-2
    // has no lines and still gets a row, placed after O-1 despite its earlier date.
    QCOMPARE(h.sections[2].rows, (Rows{r9({"1", "FIN", "O-1", "03/06/2026", "30", "0", "0", "3"}),
                                       r9({"2", "FIN", "", "", "0", "1", "0", "3"}),
                                       r9({"3", "", "O-2", "04/04/2026", "", "", "", ""})}));
    QCOMPARE(h.sections[3].headings.value(5), QString("Debit Note"));
    // The empty invoice number of O-2 yields no row here.
    QCOMPARE(h.sections[3].rows, (Rows{r9({"1", "LI-1", "O-1", "10/06/2026", "500.25", "0.25", "500", "0"})}));
}

void TstOrderHistory::subcontractOrder()
{
    test::Fixture f;
    f.exec("INSERT INTO Supplier (SuppId, SuppName) VALUES (3, 'O''Neil')");
    f.exec("INSERT INTO Item (ItemId, ItemCode) VALUES (1, 'RAW'), (2, 'FIN')");
    // The order number is S'1, since a doubled quote in SQL stands for one. Its documents must
    // still be found with an apostrophe in the number.
    f.exec("INSERT INTO SubConPO (POId, PONo, PODate, PODateT, SuppId, ValidTo) "
           "VALUES (1, 'S''1', '01/04/2026', '2026-04-01 00:00:00', 3, '31/05/2026')");
    f.exec("INSERT INTO DcSubConOutgoing (DcId, SuppId, DcNo, DcDate, PONo, PODateT, cancl) "
           "VALUES (1, 3, 'OUT-1', '02/04/2026', 'S''1', '2026-04-01 00:00:00', 0)");
    f.exec("INSERT INTO DcSubConOutgoingSub (DcId, SlNo, ItemIdOut, QtyOUT, ItemId, Qty, BalQty) VALUES "
           "(1, 1, 1, 10, 2, 0, 0), (1, 1.01, 1, 0, 2, 10, 4)");
    f.exec("INSERT INTO DcSubConIncoming (DcId, SuppId, DcNo, GRNDate, PONo, PODateT, InvNo, InvDate, TotVal, Balance, "
           "CreditAmt) VALUES (7, 3, 'SD-1', '2026-05-31 00:00:00', 'S''1', '2026-04-01 00:00:00', 'SI-1', '01/06/2026', "
           "100, 20, 5)");
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo, ItemId, Qty, RejQty, RewQty) VALUES (7, 1, 2, 6, 0, 0)");
    const OrderHistory h = orderHistory(f.open(), "SUBCON", 1, 1, 1);
    QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
    QCOMPARE(h.lblFromToWhom, QString("TO :  O'Neil"));
    // Unlike the labour case, the balance row names the raw item, because its ItemIdOut is set.
    // Its outgoing quantity of 0 is shown as a blank.
    QCOMPARE(h.sections[1].rows, (Rows{r9({"1", "RAW", "10", "OUT-1", "02/04/2026", "FIN", "", "", ""}),
                                       r9({"2", "RAW", "", "", "", "FIN", "10", "4", ""})}));
    QCOMPARE(h.sections[2].title, QString("SUBCONTRACT - GRN"));
    // The GRN is shown by its DcId, 7, while the invoice row below uses the challan number SD-1.
    // Received on the last valid day, it shows 0 exceed days.
    QCOMPARE(h.sections[2].rows, (Rows{r9({"1", "FIN", "7", "31/05/2026", "6", "0", "0", "0"})}));
    QCOMPARE(h.sections[3].headings.value(5), QString("Credit Note"));
    QCOMPARE(h.sections[3].rows, (Rows{r9({"1", "SI-1", "SD-1", "01/06/2026", "100", "5", "75", "20"})}));
}

// The second argument has the form of lblFromToWhom. The kind decides which party word goes in
// before the colon: Customer for MFG and LAB, Vendor for PURCH, Supplier for SUBCON. The runs of
// spaces are part of the expected text and differ between kinds.
void TstOrderHistory::printTopic()
{
    QCOMPARE(orderHistoryPrintTopic("MFG", "FROM :  Acme"), QString("TOPIC : MANUFACTURING    From Customer :  Acme"));
    QCOMPARE(orderHistoryPrintTopic("PURCH", "TO :  Steel Co"), QString("TOPIC : PURCHASE      To Vendor :  Steel Co"));
    QCOMPARE(orderHistoryPrintTopic("SUBCON", "TO :  X"), QString("TOPIC : SUB-CONTRACT    To Supplier :  X"));
    QCOMPARE(orderHistoryPrintTopic("LAB", "FROM :  Y"), QString("TOPIC : LABOUR WORK    From Customer :  Y"));
}

// The moc include that follows is needed because a Q_OBJECT class is defined in a .cpp, and it has
// to come after the class.
QTEST_MAIN(TstOrderHistory)
#include "tst_orderhistory.moc"
