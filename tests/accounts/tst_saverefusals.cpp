// The domain saves refuse by themselves what their screens refuse, inside their
// transaction and writing nothing: a caller other than the screen (or a master row
// deleted at another workstation since the screen listed it) never gets a challan
// without lines, an order of an unknown party, or a payment set against the wrong bill.
// One table: the document, what is wrong with it, the refusal, and the tables that
// must stay exactly as they were.
#include "accounts/settlement.h"
#include "accounts/voucher.h"
#include "accountsdata.h"
#include "documents/mfgpo.h"
#include "labour/workorders.h"
#include "notesource.h"
#include "orderfixture.h"
#include "production/internalworkorders.h"
#include "purchase/grn.h"
#include "purchase/purchorder.h"
#include "purchase/purchscn.h"
#include "sales/dcinv.h"
#include "stock/creditnote.h"
#include "stock/issuenote.h"
#include "stock/transfer.h"
#include "stocksupport.h"
#include "subcontract/workorders.h"

#include <QTest>
#include <functional>

Q_DECLARE_METATYPE(std::function<QString(QSqlDatabase)>)

using namespace velto;
using namespace velto::test::accountsdata;
using velto::test::lineOf;

namespace {

using Attempt = std::function<QString(QSqlDatabase)>;

// An order of each kind dated 10/06/2026 with these lines: a purchase order of Steel
// Traders and a customer order of Acme in rupees, a labour work order of Acme, a
// sub-contract work order of Precision Platers.
const QList<MfgPoEntryLine> PinLines{{"1", "P-1", "Pin", "Nos", "10", "10", "", ""}};
PurchPoEntry purchaseOrder(int poId, const QString& number, const QList<MfgPoEntryLine>& lines = PinLines)
{
    PurchPoEntry e;
    e.poId = poId;
    e.vendorCode = Vendors::Steel;
    e.poNo = number;
    e.poDate = e.validFrom = e.validTo = QDate(2026, 6, 10);
    e.currId = Currencies::Rupees;
    e.value = QStringLiteral("100.00");
    e.lines = lines;
    return e;
}
MfgPoEntry customerOrder(int poId, const QString& number, const QList<MfgPoEntryLine>& lines = PinLines, bool labour = false)
{
    MfgPoEntry e;
    e.poId = poId;
    e.custId = Customers::Acme;
    e.poNo = number;
    e.poDate = e.validFrom = e.validTo = QDate(2026, 6, 10);
    e.currId = labour ? 0 : Currencies::Rupees;
    e.value = QStringLiteral("100.00");
    e.lines = lines;
    return e;
}
SubConPoEntry subContractOrder(int poId, const QString& number, const QList<MfgPoEntryLine>& lines)
{
    SubConPoEntry e;
    e.poId = poId;
    e.suppId = Suppliers::Precision;
    e.poNo = number;
    e.poDate = e.validFrom = e.validTo = e.refQuoteDate = QDate(2026, 6, 10);
    e.lines = lines;
    return e;
}

// The drawn orders' lines as stored: 10 P-2 on line 1, 4 of them drawn.
const QList<MfgPoEntryLine> PlateLines{{"1", "P-2", "Plate", "Nos", "10", "20", "", ""}};

// Items P-1 and P-2 (unit and purchase unit Nos); stores MAIN (1), RECEIVING (2) and
// RECEIVE ONLY (3, which issues nothing);
// 20 of P-1 in MAIN; purchase order "1" of Steel Traders (POId 1); goods received
// note 1 of the vendor without orders: 5 of P-1 into RECEIVING, no note yet; Steel
// Traders' bills S-1 (key 10) and S-2 (key 11);
// orders with draws, each of 10 P-2 on line 1 of which 4 were drawn: purchase order
// "2" of Steel Traders (POId 2), received by goods received note 2; customer order
// "C-1", labour work order "L-1" and sub-contract work order "W-1" (POId 1 each),
// drawn by a document through the order draw.
void world(MastersFixture& f)
{
    QSqlDatabase db = f.open();
    f.exec("INSERT OR IGNORE INTO Measurement (MeasureCode, MeasureName) VALUES ('Nos', 'Numbers')");
    f.exec("INSERT INTO Item (ItemId, ItemCode, ItemName, CategoryCode, MeasureUnit, PurchaseUnit, UnitConvert, Rate, Hide) "
           "VALUES (1, 'P-1', 'Pin', 1, 'Nos', 'Nos', 1, 10, 0), (2, 'P-2', 'Plate', 1, 'Nos', 'Nos', 1, 20, 0)");
    test::addStore(db, 1, QStringLiteral("MAIN"));
    test::addStore(db, 2, QStringLiteral("RECEIVING"));
    test::addStore(db, 3, QStringLiteral("RECEIVE ONLY"), true, false);
    test::receiveStock(db, 1, {lineOf(1, "P-1", "20")});

    // A new order's save, which must take the id given.
    const auto savedAs = [](const OrderSaveResult& r, int id) { QVERIFY2(r.ok() && r.poId == id, qPrintable(r.error + r.refusal.text)); };
    // A goods received note of the vendor into RECEIVING (against order poNo, when
    // given), which must take the key given.
    const auto receive = [&](int vendor, const QString& name, const char* dcNo, const char* poNo, const char* code, const char* qty,
                             int key) {
        GrnData g;
        g.grnDate = QDateTime(QDate(2026, 6, 12), QTime(9, 0));
        g.vendorCode = vendor;
        g.vendorName = name;
        g.storeId = 2;
        g.dcNo = QString::fromLatin1(dcNo);
        g.dcDate = QDate(2026, 6, 11);
        g.poNo = QString::fromLatin1(poNo);
        g.poDate = g.poNo.isEmpty() ? QDate() : QDate(2026, 6, 10);
        g.lines = {{1, QString::fromLatin1(code), d(qty), d(qty), d("0")}};
        GrnWrite grn(g);
        const DocOutcome received = saveDocument(db, grn, true, 0);
        QVERIFY2(received.ok() && received.key == key, qPrintable(received.text));
    };
    savedAs(PurchaseOrders(db).save(purchaseOrder(0, QStringLiteral("1")), PoWrite::New, false), 1);
    receive(Vendors::AcmeVendor, AcmeName, "DC-1", "", "P-1", "5", 1);

    savedAs(PurchaseOrders(db).save(purchaseOrder(0, QStringLiteral("2"), PlateLines), PoWrite::New, false), 2);
    receive(Vendors::Steel, SteelName, "DC-2", "2", "P-2", "4", 2);
    QCOMPARE(f.scalar("SELECT QtyToReci FROM PurchPOsub WHERE POId = 2").toDouble(), 6.0);
    savedAs(CustomerOrders(db).save(customerOrder(0, QStringLiteral("C-1"), PlateLines), PoWrite::New, false), 1);
    test::drawOrder(f, OrderKind::Customer, 1, 1, 2, "4");
    savedAs(WorkOrders(db).save(customerOrder(0, QStringLiteral("L-1"), PlateLines, true), PoWrite::New, false), 1);
    test::drawOrder(f, OrderKind::Labour, 1, 1, 2, "4");
    savedAs(SubConWorkOrders(db).save(subContractOrder(0, QStringLiteral("W-1"), PlateLines), PoWrite::New, false), 1);
    test::drawOrder(f, OrderKind::SubContract, 1, 1, 2, "4");

    bill(f, 10, "S-1", 1000);
    bill(f, 11, "S-2", 500);
}

// What the attempt was told: the refusal, or how else it ended.
QString told(const DocOutcome& o)
{
    return o.refusedToUser() ? o.text : o.ok() ? QStringLiteral("(saved)") : QStringLiteral("(failed) ") + o.text;
}
template <class Result>
QString toldResult(const Result& r)
{
    using O = typename Result::Outcome;
    return r.outcome == O::Refused ? r.refusal.text : r.outcome == O::Saved ? QStringLiteral("(saved)") : QStringLiteral("(failed) ") + r.error;
}

// ---- a valid document of each kind, and its save -------------------------------------------

sales::DcData challan(QList<sales::DcLine> lines = {{1, "P-1", "P-1 Pin", d("2"), ""}})
{
    sales::DcData c;
    c.custId = Customers::Acme;
    c.custName = AcmeName;
    c.dcNo = QStringLiteral("DC-9");
    c.date = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
    c.storeId = 1;
    c.lines = lines;
    return c;
}
Attempt saveChallan(const sales::DcData& c)
{
    return [c](QSqlDatabase db) {
        sales::DcWrite w(c);
        return told(saveDocument(db, w, true, 0));
    };
}

Attempt saveIssueNote(const QString& number, qint64 costCentreId = 0)
{
    return [number, costCentreId](QSqlDatabase db) {
        stock::IssueNoteData n;
        n.issueNo = number;
        n.date = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
        n.storeId = 1;
        n.costCentreId = costCentreId;
        n.lines = {lineOf(1, "P-1", "2")};
        stock::IssueNoteWrite w(n);
        return told(saveDocument(db, w, true, 0));
    };
}

// A general credit note of 2 P-1 into MAIN, and a transfer of 2 P-1 from MAIN to
// RECEIVING, naming the cost centre.
Attempt saveGeneralCreditNote(qint64 costCentreId)
{
    return [costCentreId](QSqlDatabase db) {
        stock::CreditNoteData n;
        n.numberText = QStringLiteral("1");
        n.date = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
        n.storeId = 1;
        n.costCentreId = costCentreId;
        n.lines = {lineOf(1, "P-1", "2")};
        stock::CreditNoteWrite w(n);
        return told(saveDocument(db, w, true, 0));
    };
}
Attempt saveTransfer(qint64 costCentreId)
{
    return [costCentreId](QSqlDatabase db) {
        stock::TransferData t;
        t.istNo = 1;
        t.date = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
        t.sourceStoreId = 1;
        t.destStoreId = 2;
        t.costCentreId = costCentreId;
        t.lines = {lineOf(1, "P-1", "2")};
        stock::TransferWrite w(t);
        return told(saveDocument(db, w, true, 0));
    };
}

// Modify: the world's order 1 with the change; New: a new order "7" with it.
Attempt savePurchaseOrder(PoWrite mode, const std::function<void(PurchPoEntry&)>& change)
{
    return [mode, change](QSqlDatabase db) {
        PurchPoEntry e = mode == PoWrite::Modify ? purchaseOrder(1, QStringLiteral("1")) : purchaseOrder(0, QStringLiteral("7"));
        change(e);
        return toldResult(PurchaseOrders(db).save(e, mode, false));
    };
}

Attempt saveCustomerOrder(const std::function<void(MfgPoEntry&)>& change)
{
    return [change](QSqlDatabase db) {
        MfgPoEntry e = customerOrder(0, QStringLiteral("C-7"));
        change(e);
        return toldResult(CustomerOrders(db).save(e, PoWrite::New, false));
    };
}

// A Modify of the world's drawn order of this kind, as stored but for its lines.
Attempt modifyDrawnOrder(OrderKind kind, const QList<MfgPoEntryLine>& lines)
{
    return [kind, lines](QSqlDatabase db) {
        const PoWrite modify = PoWrite::Modify;
        switch (kind) {
        case OrderKind::Purchase: return toldResult(PurchaseOrders(db).save(purchaseOrder(2, "2", lines), modify, true));
        case OrderKind::Customer: return toldResult(CustomerOrders(db).save(customerOrder(1, "C-1", lines), modify, true));
        case OrderKind::Labour: return toldResult(WorkOrders(db).save(customerOrder(1, "L-1", lines, true), modify, true));
        case OrderKind::SubContract: break;
        }
        return toldResult(SubConWorkOrders(db).save(subContractOrder(1, "W-1", lines), modify, true));
    };
}

Attempt saveWorkOrder(const std::function<void(IwoEntry&)>& change)
{
    return [change](QSqlDatabase db) {
        IwoEntry e;
        e.dcNo = QStringLiteral("IW-1");
        e.dcDate = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
        e.storeId = 1;
        e.lines = {{"P-1", "2", "P-2", "2", ""}};
        change(e);
        return toldResult(InternalWorkOrders(db).save(e, true, false));
    };
}

// A note on goods received note 1 accepting 5 into MAIN.
Attempt saveStoreCreditNote(const std::function<void(ScnData&)>& change)
{
    return [change](QSqlDatabase db) {
        // As the note's screen shows the GRN.
        ScnData n = test::asShown(db, {1, QDateTime(QDate(2026, 6, 14), QTime(10, 0)), 1, 0, QStringLiteral("Stores"), QString(),
                                       {{1, QString(), d("5"), d("0"), QString(), d("5")}}});
        change(n);
        return told(saveScn(db, n, true, 0));
    };
}

// A payment of 100 to Steel Traders on one bill line.
Attempt payBill(const char* billNo, int billKey)
{
    return [billNo, billKey](QSqlDatabase db) {
        accounts::Voucher v = voucherOf(accounts::Kind::Payment, true, 3, SteelName, accounts::type::Manual);
        v.lines = {{d("100"), QString::fromLatin1(billNo), {}, billKey}};
        return told(accounts::saveVoucher(db, &v));
    };
}

const QStringList ChallanTables{"DcInv", "DcInvSub", "ProductS", "MfgPOTrack", "StoreIss", "StoreIssSub", "StoreAddSub"};
const QStringList IssueNoteTables{"MatlIssNote", "MatlIssNoteSub", "StoreIss", "StoreIssSub", "StoreAddSub"};
const QStringList StockNoteTables{"SCNGen", "SCNGenSub", "StoreInterTrans", "StoreInterTransSub", "StoreIss", "StoreIssSub", "StoreAdd",
                                  "StoreAddSub"};
const QStringList PurchaseOrderTables{"PurchPO", "PurchPOsub", "PurchPOTrack"};
const QStringList CustomerOrderTables{"MfgPO", "MfgPOsub", "MfgPOTrack"};
const QStringList LabourOrderTables{"LabPO", "LabPOsub", "LABPOTrack"};
const QStringList SubContractOrderTables{"SubConPO", "SubConPOsub", "SubconPOTrack"};
const QStringList WorkOrderTables{"ProdnIWOiss", "ProdnIWOissSub", "StoreIss", "StoreIssSub"};
const QStringList CreditNoteTables{"Purchase", "PurchaseSub", "StoreIss", "StoreIssSub", "StoreAdd", "StoreAddSub"};
const QStringList PaymentTables{"Purchase", "FundTrans"};

} // namespace

class TstSaveRefusals : public QObject {
    Q_OBJECT
private slots:
    void refusedAndNothingWritten_data();
    void refusedAndNothingWritten();
};

void TstSaveRefusals::refusedAndNothingWritten_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<Attempt>("attempt");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("unchanged");

    const QString validQty = QStringLiteral("Enter the Valid Qty  ");
    QTest::newRow("challan: a line of quantity 0")
        << "challan" << saveChallan(challan({{1, "P-1", "P-1 Pin", d("0"), ""}})) << validQty << ChallanTables;
    QTest::newRow("challan: a quantity that is 0 once kept to three decimals")
        << "challan" << saveChallan(challan({{1, "P-1", "P-1 Pin", d("0.0004"), ""}})) << validQty << ChallanTables;
    QTest::newRow("challan: a quantity below 0")
        << "challan" << saveChallan(challan({{1, "P-1", "P-1 Pin", d("-2"), ""}})) << validQty << ChallanTables;
    QTest::newRow("challan: no lines") << "challan" << saveChallan(challan({}))
                                       << "Please Enter the Item details by clicking the grid heading....." << ChallanTables;
    sales::DcData unnumbered = challan();
    unnumbered.dcNo = QStringLiteral("  ");
    QTest::newRow("challan: no number") << "challan" << saveChallan(unnumbered) << "Enter the DC Number " << ChallanTables;
    QTest::newRow("challan: blank particulars")
        << "challan" << saveChallan(challan({{1, "P-1", "  ", d("2"), ""}})) << "Enter Particulars for the SlNo. 1" << ChallanTables;
    const auto challanWith = [](const std::function<void(sales::DcData&)>& change) {
        sales::DcData c = challan();
        change(c);
        return saveChallan(c);
    };
    QTest::newRow("challan: unknown customer")
        << "challan" << challanWith([](sales::DcData& c) { c.custId = 0; }) << "Please Select a Customer" << ChallanTables;
    QTest::newRow("challan: a customer gone since it was shown")
        << "challan" << challanWith([](sales::DcData& c) { c.custId = 99; })
        << "The customer " + AcmeName + " no longer exists: another workstation may have deleted it. Nothing was saved."
        << ChallanTables;
    QTest::newRow("challan: unknown store") << "challan" << challanWith([](sales::DcData& c) { c.storeId = 99; })
                                            << "Please Select a Store from the list" << ChallanTables;
    QTest::newRow("challan: a store that does not issue")
        << "challan" << challanWith([](sales::DcData& c) { c.storeId = 3; }) << "Please Select a Store from the list" << ChallanTables;
    QTest::newRow("challan: unknown cost centre") << "challan" << challanWith([](sales::DcData& c) { c.costCentreId = 99; })
                                                  << "Please Select an existing CostCenter...." << ChallanTables;

    QTest::newRow("issue note: no number") << "issue note" << saveIssueNote(QStringLiteral(" ")) << "Enter the ISSUE Number..."
                                           << IssueNoteTables;
    QTest::newRow("issue note: unknown cost centre") << "issue note" << saveIssueNote(QStringLiteral("5"), 99)
                                                     << "Please Select an existing CostCenter...." << IssueNoteTables;
    QTest::newRow("general credit note: unknown cost centre")
        << "general credit note" << saveGeneralCreditNote(99) << "Please select an existing Costcenter...." << StockNoteTables;
    QTest::newRow("transfer: unknown cost centre")
        << "transfer" << saveTransfer(99) << "Please select an existing Costcenter...." << StockNoteTables;

    for (PoWrite mode : {PoWrite::New, PoWrite::Modify}) {
        const char* on = mode == PoWrite::New ? "saved" : "modified";
        QTest::addRow("purchase order %s: unknown vendor", on)
            << "purchase order" << savePurchaseOrder(mode, [](PurchPoEntry& e) { e.vendorCode = 99; })
            << "Please Select a VENDOR....." << PurchaseOrderTables;
        QTest::addRow("purchase order %s: unknown cost centre", on)
            << "purchase order" << savePurchaseOrder(mode, [](PurchPoEntry& e) { e.costCntrId = 99; })
            << "Please Select an existing CostCenter...." << PurchaseOrderTables;
        QTest::addRow("purchase order %s: unknown currency", on)
            << "purchase order" << savePurchaseOrder(mode, [](PurchPoEntry& e) { e.currId = 99; })
            << "Please Select an existing Currency Name...." << PurchaseOrderTables;
    }
    // An order with draws keeps the items of its stored lines and the lines a draw
    // log names: a Modify that changes the one or leaves out the other would be saved
    // without that change.
    struct Drawn {
        const char* name;
        OrderKind kind;
        QString lineBreak, keptLine;
        QStringList tables;
    };
    const QString qtyFloor = QStringLiteral(" Qty should be greater or equal to 4");
    for (const Drawn& o : {Drawn{"purchase order", OrderKind::Purchase, "\r\n",
                                 "Since 4 Nos of 'P-2' has been Received from Vendor Already, ", PurchaseOrderTables},
                           Drawn{"sub-contract work order", OrderKind::SubContract, "\r\n",
                                 "Since 4 Nos  of 'P-2' has been Received Already from SubContractor/Supplier, ",
                                 SubContractOrderTables},
                           Drawn{"customer order", OrderKind::Customer, "\n", "Since 4 Nos of 'P-2' has been sent to Customer Already, ",
                                 CustomerOrderTables},
                           Drawn{"labour work order", OrderKind::Labour, "\n",
                                 "Since 4 Nos of 'P-2' has been received Already from Customer, ", LabourOrderTables}}) {
        QList<MfgPoEntryLine> otherItem = PlateLines;
        otherItem[0].code = QStringLiteral("P-1");
        otherItem[0].name = QStringLiteral("Pin");
        QTest::addRow("%s with draws: a drawn line given another item", o.name)
            << o.name << modifyDrawnOrder(o.kind, otherItem)
            << "Some transactions has been made already with this purchase order!!! " + o.lineBreak
                   + " Now you cannot change the Part No./Item Code 'P-2' of the SlNo. 1 !!!"
            << o.tables;
        QTest::addRow("%s with draws: a drawn line left out", o.name)
            << o.name << modifyDrawnOrder(o.kind, {{"2", "P-1", "Pin", "Nos", "5", "10", "", ""}})
            << o.keptLine + o.lineBreak + qtyFloor << o.tables;
    }
    QTest::newRow("customer order: a customer gone since it was chosen")
        << "customer order" << saveCustomerOrder([](MfgPoEntry& e) {
               e.custId = 99;
               e.custName = QStringLiteral("Gone Traders");
           })
        << "The customer Gone Traders no longer exists: another workstation may have deleted it. Nothing was saved."
        << CustomerOrderTables;
    QTest::newRow("customer order: unknown currency")
        << "customer order" << saveCustomerOrder([](MfgPoEntry& e) { e.currId = 99; })
        << "Please Select an existing Currency Name...." << CustomerOrderTables;

    QTest::newRow("internal work order: unknown customer")
        << "internal work order" << saveWorkOrder([](IwoEntry& e) { e.custId = 99; }) << "Please Select a Customer....."
        << WorkOrderTables;

    QTest::newRow("purchase store credit note: one store as source and destination")
        << "purchase store credit note" << saveStoreCreditNote([](ScnData& n) { n.destStoreId = 2; })
        << "Both Stores should not be the same ... " << CreditNoteTables;
    QTest::newRow("purchase store credit note: a quantity that is no number")
        << "purchase store credit note" << saveStoreCreditNote([](ScnData& n) { n.lines[0].accepted = Decimal::invalid(); })
        << "Both Accepted Qty and Rejected Qty should not be Zero... " << CreditNoteTables;

    QTest::newRow("payment: the line's bill number is not its bill's")
        << "payment" << payBill("S-2", 10) << accounts::BillDoesNotExistText << PaymentTables;
}

void TstSaveRefusals::refusedAndNothingWritten()
{
    QFETCH(QString, document);
    QFETCH(Attempt, attempt);
    QFETCH(QString, refusal);
    QFETCH(QStringList, unchanged);
    MastersFixture f;
    world(f);
    if (QTest::currentTestFailed())
        return;
    QHash<QString, QStringList> before;
    for (const QString& t : unchanged)
        before[t] = f.rows(QStringLiteral("SELECT * FROM ") + t);

    QCOMPARE(attempt(f.open()), refusal);
    for (const QString& t : unchanged)
        QVERIFY2(f.rows(QStringLiteral("SELECT * FROM ") + t) == before[t], qPrintable(document + ": " + t + " was written"));
}

QTEST_GUILESS_MAIN(TstSaveRefusals)
#include "tst_saverefusals.moc"
