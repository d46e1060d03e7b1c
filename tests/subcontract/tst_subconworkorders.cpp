// Sub-contract work orders: the tables, numbering, the rate chain, the checks of
// Save and Modify in order, Modify after receipts, the refusals while documents name
// the order, cancel and delete.
#include "subcondata.h"

#include "catalog/catalog.h"
#include "core/platform/database.h"
#include "core/platform/schema.h"

#include <QTest>

using namespace velto;
using namespace velto::test;
using masters::Suppliers;
using F = PoRefusal::Focus;
using Outcome = SubConWorkOrders::SaveResult::Outcome;

namespace {

// A refused or failed save only writes a warning here and the result's poId is still returned, so
// a caller sees a failure through the id or through its later comparisons.
int saveNew(Fixture& f, SubConPoEntry e)
{
    // The last argument is what the caller believes about receipts against the order. A new order
    // has none, so it is false.
    const auto r = SubConWorkOrders(f.open()).save(e, PoWrite::New, false);
    if (!r.ok())
        qWarning() << r.error << r.refusal.text;
    return r.poId;
}

// Writes the header row straight into the table, past the checks of save, so a test can store any
// number under any date. The day is kept twice: "2026-06-10" goes in as "10/06/2026" in PODate and
// as "2026-06-10 00:00:00" in PODateT. No lines are added.
void insertOrder(Fixture& f, int id, int supp, const QString& no, const QString& isoDay)
{
    f.exec("INSERT INTO SubConPO (POId, SuppId, PONo, PODate, PODateT, POTally, cancl, IsOpenPO) VALUES (?, ?, ?, ?, ?, 0, 0, 0)",
           {id, supp, no, QDate::fromString(isoDay, "yyyy-MM-dd").toString("dd/MM/yyyy"), isoDay + " 00:00:00"});
}

} // namespace

// The data tables below carry whole entries through QVariant, which needs the type declared to Qt.
// The macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace above.
Q_DECLARE_METATYPE(velto::SubConPoEntry)

class TstSubConWorkOrders : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table
    // for the slot of the same name. Renaming one of a pair without the other cuts the test off
    // from its rows.
    void upgradeAddsEveryTableAndColumn();
    void numbering_data();
    void numbering();
    void numberTaken_data();
    void numberTaken();
    void rateChain_data();
    void rateChain();
    void noRateWithoutMasterRate();
    void checksInOrder_data();
    void checksInOrder();
    void saveWritesTheOrder();
    void modifyWithReceipts_data();
    void modifyWithReceipts();
    void staleScreenRefused();
    void namedByDocuments_data();
    void namedByDocuments();
    void cancelAndRevert();
};

// Three of the seven tables are put back as narrow stubs and four stay missing, so one run of
// Schema::apply has to widen existing tables as well as create new ones.
void TstSubConWorkOrders::upgradeAddsEveryTableAndColumn()
{
    // A year database from before the sub-contract area: the stub tables of the columns
    // other areas read, with a row.
    Fixture f;
    // The fixture's own tables have to go first, or the CREATE TABLE statements below would clash
    // with them. There is no IF EXISTS, so each name must be a table the fixture really makes.
    for (const char* t : {"SubConPO", "SubConPOsub", "DcSubConOutgoing", "DcSubConOutgoingSub", "DcSubConIncoming",
                          "DcSubConIncomingSub", "SubconPOTrack"})
        f.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    f.exec("CREATE TABLE SubConPO (POId INTEGER, PONo TEXT, SuppId INTEGER, PRIMARY KEY (POId))");
    f.exec("CREATE TABLE DcSubConOutgoing (DcId INTEGER, DcNo TEXT, DcDateT TEXT, PRIMARY KEY (DcId))");
    f.exec("CREATE TABLE DcSubConIncoming (DcId INTEGER, TotVal REAL, Balance REAL, PRIMARY KEY (DcId))");
    // These rows go in before the upgrade, so the checks at the end can tell a table that was
    // widened from one that was dropped and made anew.
    f.exec("INSERT INTO SubConPO VALUES (4, 'W-4', 1)");
    f.exec("INSERT INTO DcSubConIncoming VALUES (2, 100, 60)");
    QSqlDatabase db = f.open();
    QString error;
    QVERIFY2(Schema::apply(db, allSchemaModules(), DbKind::Year, &error), qPrintable(error));
    QCOMPARE(Schema::recordedVersion(db, QStringLiteral("subcontract")), 2);
    // A sample of columns for each table, not the full list. The comparison ignores case, as
    // SQLite does with column names.
    const QMap<QString, QStringList> expected{
        {"SubConPO", {"KindAttn", "RefQuoteDate", "IsschPO", "PurchVal", "Body", "POTally", "cancl"}},
        {"SubConPOsub", {"SlNo", "UOM", "QtyToSend", "QtyToReci", "duedate"}},
        {"DcSubConOutgoing", {"PODateT", "StoreIssId", "AnnexDuration", "Form39No", "form39LRNo"}},
        {"DcSubConOutgoingSub", {"ItemIdOut", "QtyOUT", "BalQty", "DcRowRem"}},
        {"DcSubConIncoming", {"tmpStoreAddId", "SCNSubConId", "StoreAddId", "InvNo", "HighCessOnServTax", "Credit",
                              "CreditAmt", "CreditRem", "TDS", "InvAsPerRej"}},
        {"DcSubConIncomingSub", {"UpdateTrack", "AccpQty", "RejRowRem", "Rate", "Discount"}},
        {"SubconPOTrack", {"DCId", "QtyReduced"}}};
    for (auto it = expected.begin(); it != expected.end(); ++it)
        for (const QString& c : it.value())
            QVERIFY2(Database::columns(db, it.key()).contains(c, Qt::CaseInsensitive), qPrintable(it.key() + "." + c));
    // The rows stay; the new columns take their defaults.
    QCOMPARE(f.scalar("SELECT PONo FROM SubConPO WHERE POId = 4").toString(), QStringLiteral("W-4"));
    // In SQLite one NULL makes the whole concatenation NULL, so this also proves that the added
    // columns hold 0 and not NULL in a row older than they are. The ".0" shows that the values are
    // kept as REAL.
    QCOMPARE(f.scalar("SELECT Balance || '|' || SCNSubConId || '|' || Credit FROM DcSubConIncoming").toString(),
             QStringLiteral("60.0|0.0|0.0"));
    // A serial number with a fraction must survive as 1.01, which an integer column type would not
    // make plain. The two quantities left out of the insert must come back as 0, not NULL.
    f.exec("INSERT INTO DcSubConIncomingSub (DcId, SlNo) VALUES (2, 1.01)");
    QCOMPARE(f.scalar("SELECT SlNo || '|' || AccpQty || '|' || Rate FROM DcSubConIncomingSub").toString(), QStringLiteral("1.01|0.0|0.0"));
}

// Numbers run within a year from 1 April to 31 March, written as a suffix: 15/06/2026 falls in
// 26-27, while 31/03/2026 still belongs to 25-26. Only the very first number in an empty table is
// proposed bare.
void TstSubConWorkOrders::numbering_data()
{
    QTest::addColumn<QStringList>("rows");  // number|ISO date
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty table") << QStringList{} << "1";
    QTest::newRow("after the first") << QStringList{"1|2026-05-02"} << "2 /26-27";
    QTest::newRow("first of a new year") << QStringList{"31 /25-26|2026-03-31"} << "1 /26-27";
    // The highest number of the year counts, not that of the latest date: 9 on 1 May and 3 on 2
    // May give 10.
    QTest::newRow("typed out of order") << QStringList{"9 /26-27|2026-05-01", "3 /26-27|2026-05-02"} << "10 /26-27";
    // "A5" does not start with digits, so it is passed over although it is the later order, and 4
    // leads to 5.
    QTest::newRow("no leading digits") << QStringList{"4 /26-27|2026-05-01", "A5|2026-05-02"} << "5 /26-27";
}

void TstSubConWorkOrders::numbering()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, proposed);
    Fixture f;
    int id = 0;
    // Ids are given from 1 upwards in the order of the rows, so the proposed id below must be the
    // number of rows plus one, which is 1 for the empty table.
    for (const QString& r : rows)
        insertOrder(f, ++id, 1, r.section('|', 0, 0), r.section('|', 1));
    SubConWorkOrders wo(f.open());
    QCOMPARE(wo.proposedNumber(QDate(2026, 6, 15)), proposed);
    QCOMPARE(wo.proposedId(), id + 1);
}

void TstSubConWorkOrders::numberTaken_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("taken");
    // Stored: "7 /26-27" of another sub-contractor on 10/06/2026.
    QTest::newRow("same number, same year") << "7 /26-27" << QDate(2026, 9, 1) << true;
    // A bare "7" clashes with the stored "7 /26-27", so the number is compared without its suffix.
    // 31/03/2027 is the last day of that year, and the next day, in the row for the next year, the
    // number is free.
    QTest::newRow("bare number of that year") << "7" << QDate(2027, 3, 31) << true;
    QTest::newRow("blanks trimmed") << " 7 /26-27 " << QDate(2026, 4, 1) << true;
    QTest::newRow("same number, next year") << "7 /26-27" << QDate(2027, 4, 1) << false;
    // The other edge: 31/03/2026 is the day before the year of the stored order begins.
    QTest::newRow("same number, year before") << "7" << QDate(2026, 3, 31) << false;
    QTest::newRow("another number") << "8" << QDate(2026, 9, 1) << false;
}

// The stored order belongs to HeatTreat and the entry to another sub-contractor, so a refusal here
// shows that numbers are unique across all sub-contractors within a year.
void TstSubConWorkOrders::numberTaken()
{
    QFETCH(QString, number);
    QFETCH(QDate, date);
    QFETCH(bool, taken);
    MastersFixture f;
    addSubConMasters(f);
    insertOrder(f, 5, Suppliers::HeatTreat, "7 /26-27", "2026-06-10");
    SubConPoEntry e = validWorkOrder();
    e.poNo = number;
    e.poDate = date;
    const PoRefusal r = SubConWorkOrders(f.open()).validate(e, PoWrite::New, false);
    QCOMPARE(r.text, taken ? QStringLiteral(" A Record with same Order No. already exist...") : QString());
    if (taken)
        QCOMPARE(int(r.focus), int(F::Vendor));
    // The save checks again inside its transaction.
    QCOMPARE(SubConWorkOrders(f.open()).save(e, PoWrite::New, false).ok(), !taken);
}

// The rows fix the order of the lookups: the sub-contractor's own latest order, then the rate
// assigned to him, then the latest order of anyone, then the rate of the item master. Each row
// leaves out or blanks the earlier sources to reach the one it tests.
void TstSubConWorkOrders::rateChain_data()
{
    QTest::addColumn<int>("supp");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("disc");
    using S = SubConWorkOrders::RateProposal::Source;
    const QString orders = "INSERT INTO SubConPO (POId, SuppId) VALUES (1, 1), (2, 2), (3, 1)";
    // Order 3 is the latest of sub-contractor 1 and has item 1 on two lines. The lower SlNo wins,
    // so 31 less 1% is expected and not 99 less 9%. Order 1 at 30 is older, and order 2 at 35
    // belongs to someone else.
    const QString lines = "INSERT INTO SubConPOsub (POId, SlNo, ItemId, Rate, Discount) VALUES "
                          "(1, 1, 1, 30, 2), (2, 1, 1, 35, 5), (3, 1, 2, 9, 0), (3, 2, 1, 31, 1), (3, 3, 1, 99, 9)";
    const QString assigned = "INSERT INTO Itemsub (ItemId, NameId, ClassId, Rate) VALUES (1, 1, 2, 33), (1, 2, 3, 77)";
    QTest::newRow("own latest order, its first line") << 1 << QStringList{orders, lines, assigned} << int(S::SupplierOrder) << "31" << "1";
    // Someone else's order at 35 is present as well, which shows that the own assigned rate of 33
    // comes before it. An assigned rate brings no discount, so 0 is expected.
    QTest::newRow("own assigned rate") << 1 << QStringList{assigned, "INSERT INTO SubConPO (POId, SuppId) VALUES (2, 2)",
                                                           "INSERT INTO SubConPOsub (POId, SlNo, ItemId, Rate, Discount) VALUES (2, 1, 1, 35, 5)"}
                                       << int(S::SupplierRate) << "33" << "0";
    QTest::newRow("any sub-contractor's order") << 1 << QStringList{"INSERT INTO SubConPO (POId, SuppId) VALUES (2, 2)",
                                                                    "INSERT INTO SubConPOsub (POId, SlNo, ItemId, Rate, Discount) VALUES (2, 1, 1, 35, 5)"}
                                                << int(S::AnyOrder) << "35" << "5";
    // An assigned rate of 0 counts as no rate. With no orders stored either, the 40 of the item
    // master is proposed.
    QTest::newRow("assigned rate 0 falls through") << 1 << QStringList{"INSERT INTO Itemsub (ItemId, NameId, ClassId, Rate) VALUES (1, 1, 2, 0)"}
                                                   << int(S::ItemRate) << "40" << "0";
    QTest::newRow("none chosen skips own rate") << 0 << QStringList{assigned} << int(S::ItemRate) << "40" << "0";
    // With no sub-contractor chosen, the latest order of anyone is order 3, and again its first
    // line for the item is taken.
    QTest::newRow("none chosen: latest of any") << 0 << QStringList{orders, lines} << int(S::AnyOrder) << "31" << "1";
}

void TstSubConWorkOrders::rateChain()
{
    QFETCH(int, supp);
    QFETCH(QStringList, setup);
    QFETCH(int, source);
    QFETCH(QString, rate);
    QFETCH(QString, disc);
    MastersFixture f;
    addSubConMasters(f);
    for (const QString& s : setup)
        f.exec(s);
    // ok is separate from finding a rate: the next test expects it true even where the source is
    // None. A caller has to look at both.
    bool ok = false;
    const auto p = SubConWorkOrders(f.open()).proposeLineRate(supp, 1, &ok);
    QVERIFY(ok);
    QCOMPARE(int(p.source), source);
    QCOMPARE(p.rate.toPlainString(), rate);
    QCOMPARE(p.discount.toPlainString(), disc);
}

// An item whose master row has no rate, or is gone, proposes nothing: a rate of 0
// would be one the save refuses.
void TstSubConWorkOrders::noRateWithoutMasterRate()
{
    MastersFixture f;
    addSubConMasters(f);
    f.exec("UPDATE Item SET Rate = NULL WHERE ItemId = 2");
    SubConWorkOrders orders(f.open());
    // Item 2 has a master row with a NULL rate and item 99 stands for one with no row. No orders
    // or assigned rates are set up here, so the chain runs to its end in both cases.
    for (int item : {2, 99}) {
        bool ok = false;
        const auto p = orders.proposeLineRate(masters::Suppliers::Precision, item, &ok);
        QVERIFY(ok);
        QCOMPARE(int(p.source), int(SubConWorkOrders::RateProposal::Source::None));
    }
}

void TstSubConWorkOrders::checksInOrder_data()
{
    QTest::addColumn<SubConPoEntry>("entry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("field");
    SubConPoEntry e = validWorkOrder();
    // Every call starts from a fresh valid entry, so a change made for one row cannot leak into
    // another.
    const auto with = [&](auto change) { SubConPoEntry x = validWorkOrder(); change(x); return x; };
    QTest::newRow("no sub-contractor before no number")
        << with([](SubConPoEntry& x) { x.suppId = 0; x.poNo = " "; }) << "Please Select a Supplier....." << int(F::Vendor) << -1 << 0;
    QTest::newRow("no number") << with([](SubConPoEntry& x) { x.poNo = "  "; }) << "Enter the Work Order Number..... " << int(F::PoNo) << -1 << 0;
    QTest::newRow("unknown cost centre") << with([](SubConPoEntry& x) { x.costCentreValid = false; })
                                         << "Please Select an existing CostCenter...." << int(F::CostCentre) << -1 << 0;
    // "sh-1" on the third line repeats "SH-1" on the first. The text names rows 1 and 3, and the
    // focus goes to the first of the pair, index 0.
    QTest::newRow("duplicate item, any case")
        << with([](SubConPoEntry& x) { x.lines << woLine("2", "GR-2", "1", "5") << woLine("3", "sh-1", "1", "5"); })
        << "Duplication of  Part No./ Items is not allowed. SEE ROWS: 1 and  3" << int(F::Grid) << 0 << int(PoField::Code);
    QTest::newRow("no lines") << with([](SubConPoEntry& x) { x.lines.clear(); })
                              << "Please Enter the item details by clicking the grid heading..." << int(F::Grid) << -1 << 0;
    QTest::newRow("unknown item") << with([](SubConPoEntry& x) { x.lines << woLine("2", "ZZ-9", "1", "5"); })
                                  << "Enter a Valid  Part No./Item Code  for the SlNo.2" << int(F::Grid) << 1 << int(PoField::Code);
    QTest::newRow("blank name") << with([](SubConPoEntry& x) { x.lines[0].name = " "; })
                                << "Enter Item/Component Name for the SlNo. 1" << int(F::Grid) << 0 << int(PoField::Name);
    QTest::newRow("unit not in the list")
        << with([](SubConPoEntry& x) { x.lines[0].unit = "Box"; })
        << "Enter a Valid 'Unit Of Measurements' 'UOM'  in short Form \r\n eg., Kg for Kilograms, Nos for Numbers etc.\r\n for the SlNo.1"
        << int(F::Grid) << 0 << int(PoField::Unit);
    QTest::newRow("quantity 0") << with([](SubConPoEntry& x) { x.lines[0].qty = "0"; })
                                << "Enter the Valid Qty ..... " << int(F::Grid) << 0 << int(PoField::Qty);
    // On an open order a quantity of 0 is allowed, so the check passes on to the rate and that is
    // what gets refused.
    QTest::newRow("rate 0 on an open order") << with([](SubConPoEntry& x) { x.isOpen = true; x.lines[0].qty = "0"; x.lines[0].rate = ""; })
                                             << "Enter the Valid Rate..... " << int(F::Grid) << 0 << int(PoField::Rate);
    QTest::newRow("discount above 100") << with([](SubConPoEntry& x) { x.lines[0].disc = "100.5"; })
                                        << "Enter the Valid Disc% " << int(F::Grid) << 0 << int(PoField::Disc);
    // A discount of exactly 100 is within the limit, so the line itself passes. It brings the
    // order to 0, and the refusal comes from the check of the total.
    QTest::newRow("value 0") << with([](SubConPoEntry& x) { x.lines[0].disc = "100"; })
                             << "Enter the purchase Order Value!!! \r\n Double Click the box to obtain value from the system"
                             << int(F::Value) << -1 << 0;
    QTest::newRow("open order with value 0 passes")
        << with([](SubConPoEntry& x) { x.isOpen = true; x.lines[0].qty = "0"; }) << "" << int(F::None) << -1 << 0;
    // What only a caller other than the screen can give.
    QTest::newRow("unknown sub-contractor") << with([](SubConPoEntry& x) { x.suppId = 99; }) << "Please Select a Supplier....."
                                            << int(F::Vendor) << -1 << 0;
    QTest::newRow("negative quantity") << with([](SubConPoEntry& x) { x.lines[0].qty = "-5"; })
                                       << "Enter the Valid Qty ..... " << int(F::Grid) << 0 << int(PoField::Qty);
    QTest::newRow("quantity out of range") << with([](SubConPoEntry& x) { x.lines[0].qty = "1000000000000000"; })
                                           << "Enter the Valid Qty ..... " << int(F::Grid) << 0 << int(PoField::Qty);
    // Differs from the earlier cost centre row: there the flag says that the typed name was not
    // found, here the flag is left alone and the id itself has no master row. Both end in the same
    // text.
    QTest::newRow("unknown cost centre id") << with([](SubConPoEntry& x) { x.costCntrId = 99; })
                                            << "Please Select an existing CostCenter...." << int(F::CostCentre) << -1 << 0;
    // A scheduled order may name one item on several lines, so the duplicate check must not apply
    // to it.
    QTest::newRow("scheduled order repeats an item")
        << with([](SubConPoEntry& x) { x.isScheduled = true; x.lines << woLine("2", "SH-1", "5", "40"); }) << "" << int(F::None) << -1 << 0;
}

void TstSubConWorkOrders::checksInOrder()
{
    QFETCH(SubConPoEntry, entry);
    QFETCH(QString, text);
    QFETCH(int, focus);
    QFETCH(int, line);
    QFETCH(int, field);
    MastersFixture f;
    addSubConMasters(f);
    const PoRefusal r = SubConWorkOrders(f.open()).validate(entry, PoWrite::New, false);
    QCOMPARE(r.text, text);
    QCOMPARE(int(r.focus), focus);
    if (line >= 0) {
        QCOMPARE(r.line, line);
        QCOMPARE(int(r.field), field);
    }
    // The save refuses the same by itself, and writes nothing.
    const auto saved = SubConWorkOrders(f.open()).save(entry, PoWrite::New, false);
    QCOMPARE(saved.ok(), text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(int(saved.outcome), int(Outcome::Refused));
        QCOMPARE(saved.refusal.text, text);
        // Neither a header nor a line may be left behind by a refused save.
        QCOMPARE(f.count("SubConPO") + f.count("SubConPOsub"), 0);
    }
}

void TstSubConWorkOrders::saveWritesTheOrder()
{
    MastersFixture f;
    addSubConMasters(f);
    SubConPoEntry e = validWorkOrder();
    // The blanks in front are trimmed and the 300 letters are cut to 250, which is the length read
    // back below. A blank quotation number is stored as one space, and the line breaks at the end
    // of the remark are dropped.
    e.kindAttn = "  " + QString(300, 'k');
    e.refQuoteNo = " ";
    e.remark = "Urgent\n\n";
    e.costCntrId = 1;
    // 3 x 4.115 less 0 = 12.345: half up to 12.35.
    e.lines = {woLine("1", "SH-1", "10", "40", "2.5"), woLine("2", "GR-2", "3", "4.115")};
    e.lines[1].dueDate = "30/06/2026";
    const int id = saveNew(f, e);
    QCOMPARE(id, 1);
    QCOMPARE(f.scalar("SELECT PurchVal FROM SubConPO").toDouble(), 402.35);
    // The last two columns are joined without a bar, so "00" is POTally 0 followed by cancl 0. A
    // NULL in any of these columns would turn the whole result into NULL and fail the comparison.
    QCOMPARE(f.scalar("SELECT LENGTH(KindAttn) || '|' || RefQuoteNo || '|' || Remark || '|' || Body || '|' || PONo || '|' || "
                      "PODate || '|' || PODateT || '|' || RefQuoteDate || '|' || NoOfItems || '|' || POTally || cancl FROM SubConPO")
                 .toString(),
             QStringLiteral("250| |Urgent|Return within 15 days |1 /26-27|10/06/2026|2026-06-10 00:00:00|2026-06-01 00:00:00|2|00"));
    // A new line starts with its full quantity both to send and to receive. The due date typed as
    // 30/06/2026 is stored in ISO form, and a line without one keeps NULL, shown here as "-".
    QCOMPARE(f.scalar("SELECT group_concat(SlNo || ':' || ItemId || ':' || Discount || ':' || QtyToSend || ':' || QtyToReci || ':' "
                      "|| IFNULL(duedate, '-'), ',') FROM (SELECT * FROM SubConPOsub ORDER BY SlNo)")
                 .toString(),
             QStringLiteral("1.0:1:2.5:10.0:10.0:-,2.0:2:0.0:3.0:3.0:2026-06-30 00:00:00"));
    // A deleted order's id is never given out again.
    QCOMPARE(int(SubConWorkOrders(f.open()).remove(id)), int(SubConWorkOrders::DeleteOutcome::Deleted));
    QCOMPARE(f.count("SubConPOsub"), 0);
    // The number 1 is free again once its order is deleted, but the id moves on to 2.
    e.poNo = "1";
    QCOMPARE(saveNew(f, e), 2);
}

// What was received is the ordered quantity less the open one, 100 - 60 = 40, and a change of
// quantity moves the open part by the same amount. Raised to 150 it becomes 110, lowered to 40 it
// becomes 0, and 30 would make it negative and is refused.
void TstSubConWorkOrders::modifyWithReceipts_data()
{
    QTest::addColumn<QString>("qty");       // the first line's new quantity (100 ordered, 40 received)
    QTest::addColumn<bool>("addLine");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("open");      // SlNo:QtyToReci after the save
    QTest::addColumn<int>("tally");
    const QString below = "Since 40 Nos  of 'SH-1' has been Received Already from SubContractor/Supplier, \r\n Qty should be greater or equal to 40";
    QTest::newRow("raised to 150") << "150" << false << "" << "1:110.0,2:5.0" << 0;
    QTest::newRow("down to what was received") << "40" << false << "" << "1:0.0,2:5.0" << 0;
    QTest::newRow("below what was received") << "30" << false << below << "1:60.0,2:5.0" << 0;
    QTest::newRow("a new line opens its quantity") << "100" << true << "" << "1:60.0,2:5.0,3:7.0" << 0;
}

void TstSubConWorkOrders::modifyWithReceipts()
{
    QFETCH(QString, qty);
    QFETCH(bool, addLine);
    QFETCH(QString, refusal);
    QFETCH(QString, open);
    QFETCH(int, tally);
    MastersFixture f;
    addSubConMasters(f);
    SubConPoEntry e = validWorkOrder();
    e.lines = {woLine("1", "SH-1", "100", "40"), woLine("2", "GR-2", "5", "10")};
    const int id = saveNew(f, e);
    // Stands in for a receipt of 40 by lowering the open quantity alone. There is no goods
    // received note or draw log row, so the refusal rests on the line's own figures.
    f.exec("UPDATE SubConPOsub SET QtyToReci = 60 WHERE SlNo = 1");
    e.poId = id;
    e.lines[0].qty = qty;
    // The unit of a stored line is kept whatever the grid says (another item is
    // refused, as the save refusals test shows).
    e.lines[0].unit = "Kg";
    e.lines.removeAt(1);  // a line dropped from the grid stays stored
    if (addLine)
        e.lines << woLine("3", "PL-3", "7", "2", "", "Kg");
    SubConWorkOrders wo(f.open());
    const PoRefusal check = wo.validate(e, PoWrite::Modify, true);
    QCOMPARE(check.text, refusal);
    const auto r = wo.save(e, PoWrite::Modify, true);
    QCOMPARE(r.ok(), refusal.isEmpty());
    if (!refusal.isEmpty()) {
        // The refusal carries the 40 already received, the lowest quantity the line can take, as
        // the value for the cell.
        QCOMPARE(r.refusal.resetCell, QStringLiteral("40"));
        QCOMPARE(int(r.outcome), int(Outcome::Refused));
    }
    QCOMPARE(f.scalar("SELECT group_concat(CAST(SlNo AS INTEGER) || ':' || QtyToReci, ',') FROM "
                      "(SELECT * FROM SubConPOsub ORDER BY SlNo)").toString(), open);
    QCOMPARE(f.scalar("SELECT ItemId || UOM FROM SubConPOsub WHERE SlNo = 1").toString(), QStringLiteral("1Nos"));
    QCOMPARE(f.scalar("SELECT POTally FROM SubConPO").toInt(), tally);
}

void TstSubConWorkOrders::staleScreenRefused()
{
    MastersFixture f;
    addSubConMasters(f);
    SubConPoEntry e = validWorkOrder();
    e.poId = saveNew(f, e);
    // A goods received note saved elsewhere after the order was shown.
    f.exec("UPDATE SubConPOsub SET QtyToReci = 0");
    // Set by hand, the order now looks fully received, while the save below still passes false for
    // receipts as the older screen would.
    f.exec("UPDATE SubConPO SET POTally = 1");
    e.lines[0].qty = "12";
    // The caller's view no longer matches what is stored, so the outcome is Stale and not a
    // refusal of a field, and the quantity stays at 10.
    const auto r = SubConWorkOrders(f.open()).save(e, PoWrite::Modify, false);
    QCOMPARE(int(r.outcome), int(Outcome::Stale));
    QCOMPARE(f.scalar("SELECT Qty FROM SubConPOsub").toDouble(), 10.0);
    // Shown again, raising the fully received order reopens it.
    QVERIFY(SubConWorkOrders(f.open()).save(e, PoWrite::Modify, true).ok());
    // 10 were received, so raising the quantity to 12 leaves 2 open and clears POTally. The join
    // needs no condition because each table holds one row.
    QCOMPARE(f.scalar("SELECT QtyToReci || '|' || POTally FROM SubConPOsub, SubConPO").toString(), QStringLiteral("2.0|0"));
}

// Documents name an order by sub-contractor, number and date, not by id. A row counts only when
// all of these match.
void TstSubConWorkOrders::namedByDocuments_data()
{
    QTest::addColumn<QString>("document");  // the statement that names the order (or not)
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("dcOutwards");
    const QString dc = "INSERT INTO DcSubConOutgoing (DcId, SuppId, PONo, PODate, PODateT) VALUES (1, %1, '%2', '10/06/2026', '%3')";
    const QString grn = "INSERT INTO DcSubConIncoming (DcId, SuppId, PONo, PODate, PODateT) VALUES (1, %1, '%2', '10/06/2026', '%3')";
    // The document says "w-1" and the order "W-1": the match ignores case.
    QTest::newRow("a DC outwards") << dc.arg(1).arg("w-1").arg("2026-06-10 00:00:00") << true << true;
    QTest::newRow("a goods received note") << grn.arg(1).arg("W-1").arg("2026-06-10 00:00:00") << true << false;
    // The draw log holds the order's id, not its number. It makes the order count as received and
    // blocks deletion, but does not freeze the number, date, sub-contractor or open mark.
    QTest::newRow("the draw log") << "INSERT INTO SubconPOTrack (DCId, POId, SlNo, ItemId, QtyReduced) VALUES (3, 1, 1, 1, 0)" << false << false;
    // PODate reads the same as the order's own. Only PODateT is a year off, and that is enough to
    // make it another order.
    QTest::newRow("another year's order of the number") << dc.arg(1).arg("W-1").arg("2025-06-10 00:00:00") << false << false;
    QTest::newRow("another sub-contractor") << dc.arg(3).arg("W-1").arg("2026-06-10 00:00:00") << false << false;
}

void TstSubConWorkOrders::namedByDocuments()
{
    QFETCH(QString, document);
    QFETCH(bool, named);
    QFETCH(bool, dcOutwards);
    MastersFixture f;
    addSubConMasters(f);
    SubConPoEntry e = validWorkOrder();
    e.poNo = "W-1";
    // The first order in a fresh database gets id 1, which the draw log row relies on.
    e.poId = saveNew(f, e);
    f.exec(document);
    SubConWorkOrders wo(f.open());
    // A draw log row keeps the order on the rules of a received one.
    const bool known = wo.hasReceipts(e.poId);
    QCOMPARE(known, document.contains("SubconPOTrack"));
    const QString done = "Some transactions has been made already with this purchase order!!! ";
    const QString noText = done + "\r\n Now you cannot change the PO No. here !!!\r\nPress F12 to change the PO No.";
    struct Change {
        const char* what;
        std::function<void(SubConPoEntry&)> apply;
        QString text;
        F focus;
    };
    const QList<Change> changes{
        {"number", [](SubConPoEntry& x) { x.poNo = "W-2"; }, noText, F::PoNo},
        {"date", [](SubConPoEntry& x) { x.poDate = QDate(2026, 6, 11); }, noText, F::PoDate},
        {"sub-contractor", [](SubConPoEntry& x) { x.suppId = Suppliers::HeatTreat; },
         done + "\r\n Now you cannot change the Supplier of this purchase order !!!", F::Vendor},
        {"open mark", [](SubConPoEntry& x) { x.isOpen = true; },
         done + "\r\n Now you cannot change this OPEN PO Status' !!!\r\nChange it by  removing the tick mark from it.", F::OpenPo},
    };
    for (const Change& c : changes) {
        SubConPoEntry x = e;
        c.apply(x);
        // The open mark is frozen only by a DC outwards. A goods received note freezes the other
        // three but leaves this one free to change.
        const bool refused = QString(c.what) == "open mark" ? dcOutwards : named;
        const PoRefusal r = wo.validate(x, PoWrite::Modify, known);
        QVERIFY2(r.text == (refused ? c.text : QString()), c.what);
        if (refused)
            QCOMPARE(int(r.focus), int(c.focus));
        // Save has to agree with validate for the same change, in both directions.
        QCOMPARE(wo.save(x, PoWrite::Modify, known).ok(), !refused);
        // Put the order back for the next change.
        QVERIFY(wo.save(e, PoWrite::Modify, known).ok());
    }
    // Deletion is stricter than the changes above: a draw log row alone is enough to keep the
    // order and its line.
    const bool inUse = named || document.contains("SubconPOTrack");
    QCOMPARE(int(wo.remove(e.poId)), int(inUse ? SubConWorkOrders::DeleteOutcome::HasReceipts : SubConWorkOrders::DeleteOutcome::Deleted));
    QCOMPARE(f.count("SubConPOsub"), inUse ? 1 : 0);
}

void TstSubConWorkOrders::cancelAndRevert()
{
    MastersFixture f;
    addSubConMasters(f);
    const int id = saveNew(f, validWorkOrder());
    // Received in part: it cannot be deleted, but it can still be cancelled.
    f.exec("UPDATE SubConPOsub SET QtyToReci = 4");
    SubConWorkOrders wo(f.open());
    QCOMPARE(int(wo.remove(id)), int(SubConWorkOrders::DeleteOutcome::HasReceipts));
    QVERIFY(wo.setCancelled(id, true));
    QCOMPARE(wo.load(id)->cancelled, true);
    QVERIFY(wo.setCancelled(id, false));
    QCOMPARE(wo.load(id)->cancelled, false);
    QString error;
    // An id with no order must return false and fill in the error text, not pass as a change of no
    // rows.
    QVERIFY(!wo.setCancelled(99, true, &error));
    QVERIFY(!error.isEmpty());
}

// Runs the tests under QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TstSubConWorkOrders)
#include "tst_subconworkorders.moc"
