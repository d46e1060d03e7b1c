// Settling bills and opening balances from vouchers: open bills one per invoice and
// year, automatic selection, posting on every row of an invoice and giving back to
// the paisa on Delete, and the checks made again under the write lock.
#include "accounts/advances.h"
#include "accounts/settlement.h"
#include "accountsdata.h"

#include "core/platform/database.h"
#include "core/platform/textnumber.h"

#include <QTest>
#include <latch>
#include <thread>

using namespace velto;
using namespace velto::accounts;
using namespace velto::test::accountsdata;

namespace {

// A goods-received row of Steel Traders carrying an invoice.
void grn(MastersFixture& f, int id, const char* invNo, const char* date, double balance, int vendor = Vendors::Steel)
{
    // Only the date is given, so midnight is appended to make the stored date and time. The vendor
    // defaults to Steel Traders; tests pass another one to prove that foreign bills stay out.
    f.insert("Purchase", {{"PurchId", id}, {"VendorCode", vendor}, {"InvNo", invNo},
                          {"InvDateT", QString::fromLatin1(date) + " 00:00:00"}, {"Balance", balance}});
}

// Steel Traders' S-1 (1000 open), S-2 (500) and S-3 (paid), and S-4 (500) of the other vendor.
void fourBills(MastersFixture& f)
{
    // Row key n carries invoice S-n, and rowRefusals relies on that when it builds a bill number
    // from a key. The balances add up to 2000, the sum that test expects to find untouched, so a
    // change here must be carried over there.
    grn(f, 1, "S-1", "2026-05-02", 1000);
    grn(f, 2, "S-2", "2026-05-02", 500);
    grn(f, 3, "S-3", "2026-05-02", 0);
    grn(f, 4, "S-4", "2026-05-02", 500, Vendors::AcmeVendor);
}

// A sales bill row for Acme alone. Several rows may share one invoice number, as panelRows does
// with INV-7 on three of them.
void challan(MastersFixture& f, int id, const char* invNo, const char* date, double balance)
{
    f.insert("DcInv", {{"DcInvId", id}, {"CustId", Customers::Acme}, {"InvNo", invNo},
                       {"InvDateT", QString::fromLatin1(date) + " 00:00:00"}, {"Balance", balance}});
}

// Builds one voucher line per share, carrying both the bill's number and its key, since a number
// alone can stand for more than one bill. With no shares the voucher has no lines, and the opening
// balance tests then set them by hand.
Voucher billVoucher(Kind kind, int head, const QString& party, int type, const QList<BillShare>& shares)
{
    Voucher v = voucherOf(kind, kind == Kind::Payment, head, party, type);
    for (const BillShare& s : shares)
        v.lines << VoucherLine{s.amount, s.bill.invNo, {}, s.bill.key};
    return v;
}

// A party kind with bills as the tests seed it: the voucher side and head, the bill
// rows' table, key and party column, the party master, and two of its parties.
struct PartyKind {
    // Decides both which kind of voucher the test writes (Payment when true, Receipt when false)
    // and, together with the head, which bills billKind finds.
    bool isExpense;
    int head;
    // Table and column names are joined into the SQL text because names cannot be bound as values,
    // so they must stay fixed names from partyKind.
    const char* table;
    const char* key;
    const char* partyCol;
    const char* master;
    const char* masterKey;
    int party;
    QString partyName;
    // Gets a bill with the same number as one of the main party's, to show that posting goes by
    // party and not by number alone.
    int otherParty;
};

// The bill starts wholly open, with Balance equal to TotVal. Every bill gets the same invoice
// date, so the date does not tell these bills apart.
void addBill(MastersFixture& f, const PartyKind& k, int id, const char* invNo, double value, int party)
{
    f.insert(QLatin1String(k.table), {{QLatin1String(k.key), id}, {QLatin1String(k.partyCol), party}, {"InvNo", invNo},
                                      {"InvDateT", "2026-05-02 00:00:00"}, {"TotVal", value}, {"Balance", value}});
}

// The names go into the statement as text and only the id is bound. The result is a raw double, so
// a leftover fraction of a paisa would show up in the comparisons.
double balance(MastersFixture& f, const char* table, const char* key, int id)
{
    return f.scalar(QStringLiteral("SELECT Balance FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(key)), {id})
        .toDouble();
}

} // namespace

// Qt Test runs each private slot and takes the rows for a slot from the one named after it with
// _data. Every test that needs a database builds its own MastersFixture, so no test depends on
// what another one wrote or on their order.
class TstSettlement : public QObject {
    Q_OBJECT
private slots:
    void automaticSelection_data();
    void automaticSelection();
    void invoiceOverTwoRows();
    void sameNumberInTwoYears();
    void rowRefusals_data();
    void rowRefusals();
    void openingBalance();
    void settledElsewhereMeanwhile();
    void partyKinds_data();
    void partyKinds();
    void twoWorkstationsOnOneBill();
    void gridRowChecks_data();
    void gridRowChecks();
    void panelRows_data();
    void panelRows();
};

void TstSettlement::automaticSelection_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("taken");
    // The first bill takes 1000 of the 1500, the second the remaining 500 of its 800, and the
    // third gets no share at all rather than a share of 0.
    QTest::newRow("1500 over 1000, 800, 300") << "1500" << QStringList{"1000", "500"};
    QTest::newRow("exactly the first") << "1000" << QStringList{"1000"};
    // The bills hold 2100 together, so 900 of the 3000 stays unallotted: no bill is given more
    // than its balance.
    QTest::newRow("more than all") << "3000" << QStringList{"1000", "800", "300"};
    QTest::newRow("nothing") << "0" << QStringList{};
    // After the first bill 0.005 is left over, and the expected share is 0.01: half a paisa rounds
    // up.
    QTest::newRow("paise") << "1000.005" << QStringList{"1000", "0.01"};
}

void TstSettlement::automaticSelection()
{
    QFETCH(QString, amount);
    QFETCH(QStringList, taken);
    const QList<OpenBill> bills{{1, "A", {}, d("1000")}, {2, "B", {}, d("800")}, {3, "C", {}, d("300")}};
    QStringList got;
    // Shares are taken in the order of the list, so the caller must pass the bills in the order
    // they are to be settled.
    for (const BillShare& s : fillBillsAuto(parseNumber(amount), bills))
        got << s.amount.toPlainString();
    QCOMPARE(got, taken);
}

void TstSettlement::invoiceOverTwoRows()
{
    MastersFixture f;
    // The stored balance has a fraction below a paisa on purpose: it must be listed as 1000,
    // settle to exactly 0, and come back as 1000.00 on Delete.
    grn(f, 10, "S-1", "2026-05-02", 1000.004);
    grn(f, 11, "S-1 ", "2026-05-02", 1000.004);  // the same invoice on a second row
    grn(f, 12, "S-2", "2026-05-09", 800);
    grn(f, 13, "S-3", "2026-05-10", 0);       // settled
    grn(f, 14, "", "2026-05-10", 50);         // not invoiced
    grn(f, 15, "S-9", "2026-05-10", 70, Vendors::AcmeVendor);
    QSqlDatabase db = f.open();
    Settlement s(db, *billKind(true, 3));
    // The party is found whatever the case of its name and the blanks around it.
    QCOMPARE(*s.partyKey(" steel traders "), int(Vendors::Steel));
    const QList<OpenBill> bills = *s.openBills(Vendors::Steel);
    // Six rows give two bills: the two S-1 rows merge although one number ends in a blank, and the
    // settled row, the row without an invoice and the other vendor's row drop out.
    QCOMPARE(bills.size(), 2);
    // The merged invoice goes by the key of its second row, 11, and its balance is that of one
    // row, 1000, not the 2000 of both added together.
    QCOMPARE(bills[0].key, 11);
    QCOMPARE(bills[0].balance, d("1000"));
    QCOMPARE(bills[1].invNo, QStringLiteral("S-2"));

    // 1400 splits into 1000 for S-1 and 400 for S-2, which gives the two ledger rows checked
    // below.
    Voucher v = billVoucher(Kind::Payment, 3, SteelName, type::Automatic, fillBillsAuto(d("1400"), bills));
    QVERIFY(saveVoucher(db, &v).ok());
    QCOMPARE(f.count("FundTrans", "Id = ?", {v.id}), 2);
    // The ledger keeps the bill number followed by a blank, and next to it the bill's key. The
    // amount prints as 400.0 because SQLite turns a real number into text that way.
    QCOMPARE(f.scalar("SELECT TrackBill || '|' || TrackBillId || '|' || Amt FROM FundTrans WHERE SlNo = 2").toString(),
             QStringLiteral("S-2 |12|400.0"));
    // The voucher line named key 11 only, yet row 10 must be settled too, because both rows carry
    // the same invoice. The comparison with 0.0 holds only for an exact zero, so the odd 0.004 may
    // not remain.
    QCOMPARE(balance(f, "Purchase", "PurchId", 10), 0.0);
    QCOMPARE(balance(f, "Purchase", "PurchId", 11), 0.0);
    QCOMPARE(balance(f, "Purchase", "PurchId", 12), 400.0);

    // Modify posts nothing.
    v.desc = QStringLiteral("changed");
    QVERIFY(modifyVoucher(db, v).ok());
    QCOMPARE(balance(f, "Purchase", "PurchId", 12), 400.0);

    QVERIFY(deleteVoucher(db, Kind::Payment, v.id).ok());
    // Delete returns the 1000 that was posted to each row of the invoice, so the 0.004 from the
    // start does not reappear.
    QCOMPARE(balance(f, "Purchase", "PurchId", 10), 1000.0);
    QCOMPARE(balance(f, "Purchase", "PurchId", 11), 1000.0);
    QCOMPARE(balance(f, "Purchase", "PurchId", 12), 800.0);
    QCOMPARE(balance(f, "Purchase", "PurchId", 15), 70.0);
}

void TstSettlement::sameNumberInTwoYears()
{
    MastersFixture f;
    challan(f, 1, "100", "2026-03-20", 500);  // financial year 2025-26
    challan(f, 2, "100", "2026-04-20", 700);  // 2026-27
    QSqlDatabase db = f.open();
    Settlement s(db, *billKind(false, 1));
    // The financial year turns on 1 April, so 20 March and 20 April fall in different years and
    // the two challans numbered 100 stay separate bills, the older one first.
    const QList<OpenBill> bills = *s.openBills(Customers::Acme);
    QCOMPARE(bills.size(), 2);
    QCOMPARE(bills[0].key, 1);
    QCOMPARE(bills[1].key, 2);
    Voucher v = billVoucher(Kind::Receipt, 1, AcmeName, type::Manual, {{bills[1], d("200")}});
    QVERIFY(saveVoucher(db, &v).ok());
    // Both rows now read 500, but for different reasons: key 1 was left alone and key 2 went from
    // 700 to 500. Had the 200 gone to key 1, they would read 300 and 700.
    QCOMPARE(balance(f, "DcInv", "DcInvId", 1), 500.0);
    QCOMPARE(balance(f, "DcInv", "DcInvId", 2), 500.0);
    QVERIFY(deleteVoucher(db, Kind::Receipt, v.id).ok());
    QCOMPARE(balance(f, "DcInv", "DcInvId", 1), 500.0);
    QCOMPARE(balance(f, "DcInv", "DcInvId", 2), 700.0);
}

void TstSettlement::rowRefusals_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("amounts");
    QTest::addColumn<QString>("text");
    QTest::newRow("bill of balance 0") << QList<int>{3} << QStringList{"10"} << BillValueText;
    // One paisa above the balance of 1000 is already too much.
    QTest::newRow("above the bill") << QList<int>{1} << QStringList{"1000.01"} << BillValueText;
    QTest::newRow("unknown bill") << QList<int>{99} << QStringList{"10"} << BillDoesNotExistText;
    // Key 4 does exist, but under the other vendor, and the refusal is the same as for a key that
    // does not exist.
    QTest::newRow("another vendor's bill") << QList<int>{4} << QStringList{"10"} << BillDoesNotExistText;
    // Rows are counted from 1 in the message, so the first and third entries of the list are rows
    // 1 and 3. The row between them shows that the repeat need not be adjacent.
    QTest::newRow("one bill twice") << QList<int>{1, 2, 1} << QStringList{"10", "10", "10"}
                                    << "Duplication of Rows are not Allowed See Rows: 1 , 3";
    QTest::newRow("a row without its bill") << QList<int>{1, 0} << QStringList{"10", "10"}
                                            << "Please enter the Bill No See Row : 2";
}

void TstSettlement::rowRefusals()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, amounts);
    QFETCH(QString, text);
    MastersFixture f;
    fourBills(f);
    QList<BillShare> shares;
    // Key 0 stands for a row without a bill and gets an empty number. For the others the number
    // follows from the key as fourBills seeds them; key 99 gives S-99, which no row carries.
    for (int i = 0; i < keys.size(); ++i)
        shares << BillShare{{keys[i], keys[i] ? QStringLiteral("S-%1").arg(keys[i]) : QString(), {}, {}}, parseNumber(amounts[i])};
    Voucher v = billVoucher(Kind::Payment, 3, SteelName, type::Manual, shares);
    const DocOutcome o = saveVoucher(f.open(), &v);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, text);
    QCOMPARE(f.count("FundTrans"), 0);
    // 1000 + 500 + 0 + 500: a refused voucher leaves every balance as it was, including those of
    // rows that were acceptable by themselves, such as key 2 in the duplicate case.
    QCOMPARE(f.scalar("SELECT SUM(Balance) FROM Purchase").toDouble(), 2000.0);
}

void TstSettlement::openingBalance()
{
    MastersFixture f;
    f.exec("UPDATE Vendor SET OpenBalPndg = 400 WHERE VendorCode = ?", {Vendors::Steel});
    QSqlDatabase db = f.open();
    // An opening balance voucher names no bill, so it is built without shares and given one line
    // with just an amount.
    Voucher over = billVoucher(Kind::Payment, 3, SteelName, type::OpeningBalance, {});
    over.lines = {{d("500"), {}, {}}};
    const DocOutcome o = saveVoucher(db, &over);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, PayOpeningText);
    Voucher v = over;
    v.lines = {{d("400"), {}, {}}};
    QVERIFY(saveVoucher(db, &v).ok());
    QCOMPARE(f.scalar("SELECT OpenBalPndg FROM Vendor WHERE VendorCode = 1").toDouble(), 0.0);
    // A line without a bill is stored with a single blank, the same blank that follows a real bill
    // number in this column.
    QCOMPARE(f.scalar("SELECT TrackBill FROM FundTrans").toString(), QStringLiteral(" "));
    QVERIFY(deleteVoucher(db, Kind::Payment, v.id).ok());
    QCOMPARE(f.scalar("SELECT OpenBalPndg FROM Vendor WHERE VendorCode = 1").toDouble(), 400.0);

    // A customer's one pending opening balance serves both income heads.
    const double pending = f.scalar("SELECT OpenBalPndg FROM Customer WHERE CustId = ?", {Customers::Bharat}).toDouble();
    for (int head : {1, 2}) {
        Voucher r = billVoucher(Kind::Receipt, head, BharatName, type::OpeningBalance, {});
        r.lines = {{d("1000"), {}, {}}};
        QVERIFY(saveVoucher(db, &r).ok());
    }
    QCOMPARE(f.scalar("SELECT OpenBalPndg FROM Customer WHERE CustId = ?", {Customers::Bharat}).toDouble(), pending - 2000);
}

void TstSettlement::settledElsewhereMeanwhile()
{
    MastersFixture f;
    grn(f, 1, "S-1", "2026-05-02", 1000);
    QSqlDatabase db = f.open();
    Settlement s(db, *billKind(true, 3));
    // This reading is what the voucher is built from; the balance changes after it and before the
    // save.
    const QList<OpenBill> bills = *s.openBills(Vendors::Steel);
    Voucher v = billVoucher(Kind::Payment, 3, SteelName, type::Automatic, fillBillsAuto(d("1000"), bills));
    // Another workstation settles 300 of the bill before this one writes.
    f.exec("UPDATE Purchase SET Balance = 700");
    // The voucher still asks for 1000 where 700 is left. The save goes by the balance stored at
    // that moment and refuses the whole voucher; it does not cut the amount down to 700.
    const DocOutcome o = saveVoucher(db, &v);
    QVERIFY(o.refusedToUser());
    QCOMPARE(o.text, BillValueText);
    QCOMPARE(f.count("FundTrans"), 0);
    QCOMPARE(balance(f, "Purchase", "PurchId", 1), 700.0);
}

// The four party kinds with bills, each with two of its parties.
static const PartyKind& partyKind(int i)
{
    // The position in this array is the number that partyKinds_data hands out, 0 to 3, so the two
    // must keep the same order. The array is static, so the reference returned stays valid after
    // the call.
    static const PartyKind kinds[] = {
        {true, 3, "Purchase", "PurchId", "VendorCode", "Vendor", "VendorCode", Vendors::Steel, SteelName, Vendors::AcmeVendor},
        {true, 4, "DcSubConIncoming", "DcId", "SuppId", "Supplier", "SuppId", Suppliers::Precision, PrecisionName,
         Suppliers::HeatTreat},
        {false, 1, "DcInv", "DcInvId", "CustId", "Customer", "CustId", Customers::Acme, AcmeName, Customers::Bharat},
        {false, 2, "DcOutgoingInv", "DcId", "CustId", "Customer", "CustId", Customers::Acme, AcmeName, Customers::Bharat},
    };
    return kinds[i];
}

void TstSettlement::partyKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("vendor") << 0;
    QTest::newRow("sub-contractor") << 1;
    QTest::newRow("sales bills") << 2;
    QTest::newRow("labour bills") << 3;
}

// What every party kind shares: the open bills oldest first (an invoice over two rows
// once), automatic selection over them, a manual row above its bill refused, the
// opening balance held to what is pending, and Delete giving back to the paisa; the
// ledger stays sound by the year check throughout.
void TstSettlement::partyKinds()
{
    QFETCH(int, kind);
    const PartyKind& k = partyKind(kind);
    MastersFixture f;
    addBill(f, k, 1, "A", 1000, k.party);
    addBill(f, k, 2, "B", 800.5, k.party);
    addBill(f, k, 3, "B", 800.5, k.party);  // invoice B is written on two rows
    addBill(f, k, 4, "C", 300, k.party);
    // The same number A under the other party. Its 900 is the last entry in every list of balances
    // below and must not move.
    addBill(f, k, 5, "A", 900, k.otherParty);
    f.exec(QStringLiteral("UPDATE %1 SET OpenBalPndg = 400 WHERE %2 = ?").arg(QLatin1String(k.master), QLatin1String(k.masterKey)),
           {k.party});
    QSqlDatabase db = f.open();
    const BillKind* billsKind = billKind(k.isExpense, k.head);
    QVERIFY(billsKind);
    const Kind voucherKind = k.isExpense ? Kind::Payment : Kind::Receipt;
    // Two-decimal text in key order, so the lists compare to the paisa and each position is one
    // seeded row.
    auto balances = [&] {
        return f.rows(QStringLiteral("SELECT printf('%.2f', Balance) FROM %1 ORDER BY %2").arg(QLatin1String(k.table), QLatin1String(k.key)));
    };
    // QVERIFY2 returns from the lambda only. A problem in the ledger marks the test as failed, but
    // the steps after the call still run.
    auto ledgerSound = [&] {
        const LedgerCheckReport r = checkCashFlowLedger(db);
        QVERIFY2(r.ok(), qPrintable(r.problems.join(u'\n')));
    };

    Settlement s(db, *billsKind);
    QCOMPARE(*s.partyKey(k.partyName.toLower() + "  "), k.party);
    const QList<OpenBill> bills = *s.openBills(k.party);
    QStringList listed;
    for (const OpenBill& b : bills)
        listed << QStringLiteral("%1@%2").arg(b.invNo).arg(b.key);
    // Invoice B appears once, under the key of its second row. The inner parentheses keep the
    // commas of the list from being read as further macro arguments.
    QCOMPARE(listed, (QStringList{"A@1", "B@3", "C@4"}));

    // 1500 takes all 1000 of A and 500 of B, leaving 800.50 - 500 = 300.50 on both rows of B. C is
    // not reached, hence two lines.
    Voucher v = billVoucher(voucherKind, k.head, k.partyName, type::Automatic, fillBillsAuto(d("1500"), bills));
    QCOMPARE(v.lines.size(), 2);
    QVERIFY(saveVoucher(db, &v).ok());
    QCOMPARE(balances(), (QStringList{"0.00", "300.50", "300.50", "300.00", "900.00"}));
    ledgerSound();

    // A manual row above what bill B still holds: refused, nothing written.
    Voucher over = billVoucher(voucherKind, k.head, k.partyName, type::Manual, {{bills[1], d("300.51")}});
    const DocOutcome refused = saveVoucher(db, &over);
    QVERIFY(refused.refusedToUser());
    QCOMPARE(refused.text, BillValueText);
    // Still the two rows of the first voucher.
    QCOMPARE(f.count("FundTrans"), 2);

    QVERIFY(deleteVoucher(db, voucherKind, v.id).ok());
    QCOMPARE(balances(), (QStringList{"1000.00", "800.50", "800.50", "300.00", "900.00"}));
    ledgerSound();

    // The opening balance: 400.01 is more than is pending, 400 takes it all, Delete gives it back.
    auto pending = [&] {
        return f.scalar(QStringLiteral("SELECT printf('%.2f', OpenBalPndg) FROM %1 WHERE %2 = ?")
                            .arg(QLatin1String(k.master), QLatin1String(k.masterKey)),
                        {k.party})
            .toString();
    };
    Voucher opening = billVoucher(voucherKind, k.head, k.partyName, type::OpeningBalance, {});
    opening.lines = {{d("400.01"), {}, {}}};
    const DocOutcome tooMuch = saveVoucher(db, &opening);
    QVERIFY(tooMuch.refusedToUser());
    QCOMPARE(tooMuch.text, k.isExpense ? PayOpeningText : ReceiveOpeningText);
    // The refused voucher is used again with an amount that fits exactly; 400 is allowed because
    // the limit itself is included.
    opening.lines = {{d("400"), {}, {}}};
    QVERIFY(saveVoucher(db, &opening).ok());
    QCOMPARE(pending(), QStringLiteral("0.00"));
    QVERIFY(deleteVoucher(db, voucherKind, opening.id).ok());
    QCOMPARE(pending(), QStringLiteral("400.00"));
    // The bill voucher and the opening balance voucher have both been deleted and the refused ones
    // left no rows, so the ledger ends up empty.
    QCOMPARE(f.count("FundTrans"), 0);
    ledgerSound();
}

// Two workstations pay the whole of one sub-contractor's bill at the same moment,
// each from what it read before either wrote: the write lock lets one through, the
// other is refused as the bill stands then, and nothing of it is written.
void TstSettlement::twoWorkstationsOnOneBill()
{
    MastersFixture f;
    f.insert("DcSubConIncoming", {{"DcId", 1}, {"SuppId", Suppliers::Precision}, {"InvNo", "PP/1"},
                                  {"InvDateT", "2026-05-02 00:00:00"}, {"TotVal", 600}, {"Balance", 600}});
    QSqlDatabase db = f.open();
    Settlement s(db, *billKind(true, 4));
    const QList<OpenBill> bills = *s.openBills(Suppliers::Precision);
    QCOMPARE(bills.size(), 1);
    Voucher mine = billVoucher(Kind::Payment, 4, PrecisionName, type::Automatic, fillBillsAuto(d("600"), bills));
    // Each thread needs a voucher of its own, because saving fills in the id through the pointer.
    Voucher theirs = mine;
    // Starts out as not saved, so the count of successes below cannot include a save that did not
    // take place.
    DocOutcome theirOutcome = DocOutcome::failed(QStringLiteral("not run"));
    // Both threads count down and wait here, so neither saves until the other is ready with its
    // connection open.
    std::latch start(2);
    // The path is read while the lambda is created, on the main thread, so the other thread does
    // not touch the fixture.
    std::thread other([&, path = f.yearPath()] {
        {
            // A Qt database connection may be used only in the thread that opened it, so this
            // thread opens and closes its own.
            QSqlDatabase o = Database::open(path);
            start.arrive_and_wait();
            theirOutcome = saveVoucher(o, &theirs);
            Database::close(o);
        }
    });
    start.arrive_and_wait();
    const DocOutcome myOutcome = saveVoucher(db, &mine);
    // The thread writes theirOutcome and theirs by reference, so they may be read only after the
    // join.
    other.join();
    // Which of the two wins is left to chance, so the checks from here on are written for either
    // outcome.
    QCOMPARE(int(myOutcome.ok()) + int(theirOutcome.ok()), 1);
    const DocOutcome& refused = myOutcome.ok() ? theirOutcome : myOutcome;
    QVERIFY2(refused.refusedToUser(), qPrintable(refused.text));
    QCOMPARE(refused.text, BillValueText);
    const int savedId = myOutcome.ok() ? mine.id : theirs.id;
    // Exactly one row of 600 under the winner's id: the loser left nothing in the ledger.
    QCOMPARE(f.rows("SELECT Id || '|' || TrackBill || '|' || Amt FROM FundTrans"),
             QStringList{QStringLiteral("%1|PP/1 |600.0").arg(savedId)});
    QCOMPARE(f.scalar("SELECT printf('%.2f', Balance) FROM DcSubConIncoming").toString(), QStringLiteral("0.00"));
    const LedgerCheckReport r = checkCashFlowLedger(db);
    QVERIFY2(r.ok(), qPrintable(r.problems.join(u'\n')));
}

// The grid's rows as typed: "number=amount" each (a blank amount is 0).
void TstSettlement::gridRowChecks_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("all good") << QStringList{"s-1=1000", "S-2=500"} << QString() << -1;
    QTest::newRow("rows 2 and 4 one bill, other case")
        << QStringList{"S-1=10", "S-2=10", "S-5=10", "s-2=10"} << "Duplication of Rows are not Allowed See Rows: 2 , 4" << 3;
    // Duplicates are looked for before blank numbers, so two blank rows count as a repeat, whereas
    // a single one is asked for its bill number.
    QTest::newRow("two blank rows") << QStringList{"=10", "=10"} << "Duplication of Rows are not Allowed See Rows: 1 , 2" << 1;
    QTest::newRow("blank number") << QStringList{"S-1=10", "=10"} << "Please enter the Bill No See Row : 2" << 1;
    QTest::newRow("blank amount") << QStringList{"S-1="} << "Please enter the Amount See Row : 1" << 0;
    QTest::newRow("balance 0") << QStringList{"S-3=10"} << BillValueText << 0;
    QTest::newRow("above the balance") << QStringList{"S-2=500.01"} << BillValueText << 0;
    QTest::newRow("unknown") << QStringList{"S-9=10"} << BillDoesNotExistText << 0;
    QTest::newRow("another vendor's") << QStringList{"S-4=10"} << BillDoesNotExistText << 0;
}

void TstSettlement::gridRowChecks()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, text);
    QFETCH(int, line);
    MastersFixture f;
    fourBills(f);
    // Gives the duplicate case a real bill in its third row, so that only the repeat is wrong
    // there.
    grn(f, 5, "S-5", "2026-05-02", 500);
    Settlement s(f.open(), *billKind(true, 3));
    QList<Settlement::Row> grid;
    // The grid knows only the typed number, so each row starts with key 0 and validateRows has to
    // find the bill.
    for (const QString& r : rows)
        grid << Settlement::Row{r.section('=', 0, 0), parseNumber(r.section('=', 1, 1)), 0};
    const DocOutcome o = s.validateRows(Vendors::Steel, grid);
    QCOMPARE(o.text, text);
    QCOMPARE(o.line, line);
    if (o.ok()) {
        QCOMPARE(grid[0].billKey, 1);  // each row now names its bill
        QCOMPARE(grid[1].billKey, 2);
    }
}

// The panel's rows, "name=amount" each, for a side, head and party.
void TstSettlement::panelRows_data()
{
    QTest::addColumn<bool>("expense");
    QTest::addColumn<int>("head");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QStringList>("rows");
    // The panel shows what is still open: 4000 pending and not the opening 10000, 1500 left of the
    // 2000 advance, and bill A without the settled B.
    QTest::newRow("vendor") << true << 3 << " steel traders"
                            << QStringList{"Opening Balance=4000", "Advance Balance=1500", "All Bill Balance=1200.00",
                                           "A=1200"};
    // 300 under Rent and 50.5 under Power add up to 350.5, though the name was written with
    // another case and a trailing blank. Such a party has no opening balance or bill rows.
    QTest::newRow("own expense heads pooled") << true << int(Expenses::Rent) << "Landlord"
                                              << QStringList{"Advance Balance=350.5"};
    QTest::newRow("staff: none") << true << 1 << RaviName << QStringList{};
    // Only the advance of 100 under head 1 counts; the 40 under head 2 and the 70 of the other
    // customer stay out. The opening balance comes from the fixture.
    QTest::newRow("customer, sales head")
        << false << 1 << AcmeName
        << QStringList{"Opening Balance=5000", "Advance Balance=100", "All Bill Balance=900.00", "INV-7=900"};
    QTest::newRow("customer, labour head")
        << false << 2 << AcmeName << QStringList{"Opening Balance=5000", "Advance Balance=40", "All Bill Balance=0.00"};
    // A name that matches no party still gets its three rows, all zero, whereas a blank name gets
    // no rows.
    QTest::newRow("unknown party") << true << 3 << "Nobody"
                                   << QStringList{"Opening Balance=0", "Advance Balance=0", "All Bill Balance=0.00"};
    QTest::newRow("blank party") << false << 1 << "  " << QStringList{};
}

void TstSettlement::panelRows()
{
    QFETCH(bool, expense);
    QFETCH(int, head);
    QFETCH(QString, party);
    QFETCH(QStringList, rows);
    MastersFixture f;
    f.exec("UPDATE Vendor SET OpenBal = 10000, OpenBalPndg = 4000 WHERE VendorCode = ?", {Vendors::Steel});
    grn(f, 1, "A", "2026-05-02", 1200);
    grn(f, 2, "B", "2026-05-02", 0);
    // An invoice over three challans counts once.
    for (int id : {1, 2, 3})
        challan(f, id, "INV-7", "2026-05-02", 900);
    int id = 0;
    // Each call takes the next id through the captured counter. The head parameter hides the
    // fetched column of the same name, so the rows seeded are the same in every case.
    auto advance = [&](int kind, int head, const QString& name, double amt, double bal) {
        ++id;
        f.insert("FundTrans", {{"Id", id}, {"SlNo", 1}, {"P_R_A", kind}, {"IsExpense", kind == 1}, {"ExpIncId", head},
                               {"PartyName", name}, {"FundTransId", id}, {"P_R_A_Type", kind == 1 ? 4 : 5},
                               {"Amt", amt}, {"AmtBal", bal}});
    };
    advance(1, 3, SteelName, 2000, 1500);
    advance(1, Expenses::Rent, "Landlord", 300, 300);
    advance(1, Expenses::Power, "landlord ", 50.5, 50.5);
    advance(2, 1, AcmeName, 100, 100);
    advance(2, 2, AcmeName, 40, 40);
    advance(2, 1, BharatName, 70, 70);
    QString error;
    const auto got = partyBalances(f.open(), expense, head, party, &error);
    QVERIFY2(got, qPrintable(error));
    QStringList texts;
    // Total rows print with two decimals and the others as plain numbers, which is why the
    // expected lists hold both 900.00 and 900.
    for (const BalanceRow& r : *got)
        texts << r.name + "=" + (r.total ? r.amount.toString(2) : r.amount.toPlainString());
    QCOMPARE(texts, rows);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstSettlement)
#include "tst_settlement.moc"
