// The item master's rules without its window: the deletion checks in their order,
// the rows deleted with an item, the category lock, the category change by id,
// units, the party assignment and the rows the screens rely on being pre-filled.
#include "core/platform/clsprod.h"
#include "core/platform/textnumber.h"
#include "itemsyear.h"
#include "masters/items/itemassign.h"
#include "masters/items/itemrules.h"

#include <QTest>

using namespace velto;
using namespace velto::items;
using velto::test::Fixture;

// Runs the item rule functions straight against the fixture's database and judges them by the text
// they return and the rows they leave. Raw SQL goes through f, while p is what the rule functions
// take. Qt Test calls init() and cleanup() around each test function and each data row, and the
// cases rely on that: a row inserted by one case would make the next hit the wrong check. The
// tables of cases sit in the _data slots, and the slot of the same name without that ending
// fetches one row and runs it.
class TstItemRules : public QObject, test::ItemsYear {
    Q_OBJECT

private slots:
    void init() { openItemsYear(); }
    void cleanup() { closeItemsYear(); }

    void prefilledRows()
    {
        QCOMPARE(f->count("Category", "CategoryCode BETWEEN 1 AND 8"), 8);
        // Codes 3 and 7 are the assembly and the sub-assembly; the leading % lets one pattern
        // match both names.
        QCOMPARE(f->count("Category", "CategoryName LIKE '%ASSEMBLY' AND CategoryCode IN (3, 7)"), 2);
        for (const char* name : {"GAUGES & INSTRUMENTS", "FIXTURES", "Component", "Semi-Finished Goods"})
            QCOMPARE(f->count("Category", "CategoryName = ?", {QString::fromLatin1(name)}), 1);
        QCOMPARE(f->count("Measurement", "MeasureCode = 'Nos'"), 1);
        // A count of exactly 1 fails on a missing row and on a doubled one.
        for (const char* form : {"frmItem", "frmCategory", "frmMeasure", "frmStores", "frmMachine", "frmProcessID",
                                 "frmItemAssign"})
            QCOMPARE(f->count("ViewRights", "frmname = ?", {QString::fromLatin1(form)}), 1);
        // The units popup locks under its own screen id but reads the item master's column.
        QCOMPARE(f->scalar("SELECT ctrlKey FROM ViewRights WHERE frmname = 'frmMeasure'").toString(),
                 QStringLiteral("mnuItem"));
        // The ctrlKey is the name of a UserRights column, so this screen has a right of its own,
        // apart from mnuItem.
        QCOMPARE(f->scalar("SELECT ctrlKey FROM ViewRights WHERE frmname = 'frmItemAssign'").toString(),
                 QStringLiteral("ItemAssign"));
    }

    // Each row puts the item into one table; the refusal is that check's message. The
    // same item in two places is refused by the earlier check.
    void deletionChecksInOrder_data()
    {
        QTest::addColumn<QStringList>("uses");
        QTest::addColumn<int>("check");  // 1-based; 0: the item may go
        // Item 1 is the one deleted in all rows. Here it stands in RMId, as the material of part
        // 2, which is a use; in ItemId it would be its own record, as in the last row.
        QTest::newRow("1 raw material of a component") << QStringList{"INSERT INTO CompMaster (ItemId, RMId) VALUES (2, 1)"} << 1;
        QTest::newRow("2 purchase order") << QStringList{"INSERT INTO PurchPOsub (ItemId) VALUES (1)"} << 2;
        QTest::newRow("3 goods received") << QStringList{"INSERT INTO PurchaseSub (ItemId) VALUES (1)"} << 3;
        // Item 1 is a part in the bill of assembly 3. Row 13 turns the columns round, with item 1
        // as the assembly, and expects a different message.
        QTest::newRow("4 part of a bill") << QStringList{"INSERT INTO AssmblyDef (AssmblyID, ItemId) VALUES (3, 1)"} << 4;
        QTest::newRow("5 production log") << QStringList{"INSERT INTO DailyProd (ItemId) VALUES (1)"} << 5;
        QTest::newRow("6 quotation") << QStringList{"INSERT INTO QuoteSub (ItemId) VALUES (1)"} << 6;
        QTest::newRow("7 customer order") << QStringList{"INSERT INTO MfgPOsub (POId, SlNo, ItemId) VALUES (1, 1, 1)"} << 7;
        QTest::newRow("8 labour order") << QStringList{"INSERT INTO LabPOsub (ItemId) VALUES (1)"} << 8;
        QTest::newRow("9 sales challan") << QStringList{"INSERT INTO DcInvSub (ItemId) VALUES (1)"} << 9;
        QTest::newRow("10 labour DC inwards") << QStringList{"INSERT INTO DcIncomingsub (ItemId) VALUES (1)"} << 10;
        QTest::newRow("11 sub-contract DC outwards") << QStringList{"INSERT INTO DcSubConOutgoingSub (ItemId) VALUES (1)"} << 11;
        QTest::newRow("12 inspection, samples") << QStringList{"INSERT INTO InspectionInde (Id, ItemId) VALUES (1, 1)"} << 12;
        QTest::newRow("13 assembly with a bill") << QStringList{"INSERT INTO AssmblyDef (AssmblyID, ItemId) VALUES (1, 2)"} << 13;
        QTest::newRow("14 inspection, common") << QStringList{"INSERT INTO InspectionIn (Id, ItemId) VALUES (1, 1)"} << 14;
        QTest::newRow("15 estimate") << QStringList{"INSERT INTO Estimate (Id, ItemId) VALUES (1, 1)"} << 15;
        QTest::newRow("16 stock lot, even empty") << QStringList{"INSERT INTO StoreAddSub (ItemId) VALUES (1)"} << 16;
        // The two inserts would trip checks 13 and 4. The expected 4 shows that the order of the
        // list decides, not the order of the inserts.
        QTest::newRow("part and assembly: the part check first")
            << QStringList{"INSERT INTO AssmblyDef (AssmblyID, ItemId) VALUES (1, 2)",
                           "INSERT INTO AssmblyDef (AssmblyID, ItemId) VALUES (3, 1)"}
            << 4;
        // A component record of item 1 itself is no use by others: the item goes, and the record
        // must go with it.
        QTest::newRow("own component record only: deleted with it")
            << QStringList{"INSERT INTO CompMaster (ItemId, RMId) VALUES (1, 4)"} << 0;
    }
    void deletionChecksInOrder()
    {
        QFETCH(QStringList, uses);
        QFETCH(int, check);
        for (const QString& sql : uses)
            f->exec(sql);
        // Pins the length of the list to the numbered rows above. A check added to the rules fails
        // here until it has a row and this number is raised.
        QCOMPARE(itemDeletionChecks().size(), 16);
        const MasterDecl d = itemDeclaration();
        MasterTable t(*p, d);
        // The callback clears the rows that belong to the item. Its failure text becomes the
        // outcome, so an error there is reported by remove() like a refusal.
        const MasterOutcome out =
            t.remove(1, {}, [&](int key) {
                QString why;
                return deleteItemRelated(*p, key, &why) ? MasterOutcome::ok() : MasterOutcome::failed(why);
            });
        if (check == 0) {
            QVERIFY(out.done());
            QCOMPARE(f->count("Item", "ItemId = 1"), 0);
            QCOMPARE(f->count("CompMaster", "ItemId = 1"), 0);
        } else {
            // The rows count checks from 1 and the list from 0, so check 13 reads entry 12.
            // Comparing with the list's own message keeps the wording in one place.
            QCOMPARE(out.text, itemDeletionChecks().at(check - 1).message);
            QCOMPARE(f->count("Item", "ItemId = 1"), 1);
        }
    }

    void deletionTakesItsRowsAndFailsClosed()
    {
        // Item 8 is in ItemId in all three inserts, so these are its own rows and none of them
        // blocks the deletion.
        f->exec("INSERT INTO CompMaster (ItemId, RMId) VALUES (8, 4)");
        f->exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (8, 0, 0, 4)");
        f->exec("INSERT INTO ProcessFlowChart (ItemId, SlNo, ProcId) VALUES (8, 1, 1)");
        const MasterDecl d = itemDeclaration();
        MasterTable t(*p, d);
        auto related = [&](int key) {
            QString why;
            return deleteItemRelated(*p, key, &why) ? MasterOutcome::ok() : MasterOutcome::failed(why);
        };
        QVERIFY(t.remove(8, {}, related).done());
        // Counts cannot be negative, so a sum of 0 means each of the three tables is empty for
        // item 8.
        QCOMPARE(f->count("CompMaster", "ItemId = 8") + f->count("Itemsub", "ItemId = 8")
                     + f->count("ProcessFlowChart", "ItemId = 8"),
                 0);
        // A check that cannot run keeps the item.
        f->exec("DROP TABLE Estimate");
        // Item 4 was the raw material of item 8, which check 1 would refuse. That record went with
        // item 8 above, so the order of the two deletions matters: now the missing table is what
        // stops this one.
        const MasterOutcome out = t.remove(4, {}, related);
        QVERIFY(!out.done());
        QVERIFY(out.text.contains("Estimate"));
        QCOMPARE(f->count("Item", "ItemId = 4"), 1);
    }

    void categoryLock_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("firstLine");  // empty: allowed
        // The plain literals can fill QString columns because QTestData's << turns a const char*
        // into a QString.
        QTest::newRow("raw material used") << "INSERT INTO CompMaster (ItemId, RMId) VALUES (2, 1)" << 1 << 2
                                           << "You should not change the Category... It should be 'Raw Material' Only,";
        QTest::newRow("raw material unused") << "" << 1 << 2 << "";
        // The same use as in the first row, but the category stays 1, so there is nothing to
        // refuse.
        QTest::newRow("raw material, same category") << "INSERT INTO CompMaster (ItemId, RMId) VALUES (2, 1)" << 1 << 1 << "";
        // The one CompMaster row locks both ends: item 1 as the material, and here item 2 as the
        // component that owns the record.
        QTest::newRow("component with its record") << "INSERT INTO CompMaster (ItemId, RMId) VALUES (2, 1)" << 2 << 8
                                                   << "You should not change the Category... It should be 'Component' Only,";
        QTest::newRow("assembly with a bill") << "INSERT INTO AssmblyDef (AssmblyID, ItemId) VALUES (3, 2)" << 3 << 7
                                              << "You should not change the Category... It should be 'Assembly' Only,";
        QTest::newRow("sub-assembly with a bill") << "INSERT INTO AssmblyDef (AssmblyID, ItemId) VALUES (7, 2)" << 7 << 3
                                                  << "You should not change the Category... It should be 'Sub-Assembly' Only,";
        // Item 4 is only a part in the bill of assembly 3, and that does not hold its category.
        QTest::newRow("tools never locked") << "INSERT INTO AssmblyDef (AssmblyID, ItemId) VALUES (3, 4)" << 4 << 6 << "";
    }
    void categoryLock()
    {
        QFETCH(QString, use);
        QFETCH(int, item);
        QFETCH(int, to);
        QFETCH(QString, firstLine);
        if (!use.isEmpty())
            f->exec(use);
        // Starts as true, so the check below fails unless categoryLockRefusal() really clears it.
        bool failed = true;
        const QString refusal = categoryLockRefusal(*p, item, to, &failed);
        QVERIFY(!failed);
        // The first line of an empty refusal is empty too, so this one comparison covers the
        // allowed rows as well.
        QCOMPARE(refusal.section('\n', 0, 0), firstLine);
        if (!firstLine.isEmpty())
            QVERIFY(refusal.contains('\n'));
    }

    void categoryChangeActsOnTheId()
    {
        // An empty string means the change was made; any text is the reason it was not.
        QCOMPARE(changeItemCategory(*p, 6, 4), QString());
        QCOMPARE(f->scalar("SELECT CategoryCode FROM Item WHERE ItemId = 6").toInt(), 4);
        // Item 6 joins the one item already in category 4. A larger count would mean the update
        // reached other items.
        QCOMPARE(f->count("Item", "CategoryCode = 4"), 2);
        QVERIFY(!changeItemCategory(*p, 6, 99).isEmpty());   // no such category
        QVERIFY(!changeItemCategory(*p, 999, 4).isEmpty());  // no such item: not reported as done
        QCOMPARE(f->scalar("SELECT CategoryCode FROM Item WHERE ItemId = 6").toInt(), 4);
    }

    void units()
    {
        // Equal units, with case and outer blanks ignored, convert at 1 whatever factor was typed,
        // even 0. Different units take the typed factor, as in the next line.
        QCOMPARE(unitConversion("Nos", " nos ", parseNumber("0")), Decimal(1));
        QCOMPARE(unitConversion("Kgs", "Ton", parseNumber("1000")), Decimal(1000));
        QVERIFY(unitIsStockUnit(*p, "kgs"));
        QVERIFY(!unitIsStockUnit(*p, "Ton"));
        // Letters, blanks and digits pass; a dot or a slash is refused.
        QVERIFY(isUnitText("Sq Mtr 2"));
        QVERIFY(!isUnitText("Sq.Mtr"));
        QVERIFY(!isUnitText("m/s"));
    }

    void assignmentChecks_data()
    {
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<QStringList>("vendors");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("valid, case of a name ignored") << QStringList{"Acme Forge", "Bharat Gears"} << QStringList{}
                                                      << "";
        QTest::newRow("unknown customer") << QStringList{"Acme Forge", "Nobody"} << QStringList{}
                                          << "Please enter the valid Customer SEE Row :2";
        QTest::newRow("blank row") << QStringList{""} << QStringList{} << "Please enter the valid Customer SEE Row :1";
        // Both names come down to the same text once trimmed and compared without case. The
        // message is matched to the letter, with its two blanks before the second row number.
        QTest::newRow("duplicate ignoring case and blanks") << QStringList{" ACME FORGE", "acme forge"} << QStringList{}
            << "Duplication of Name is not allowed. SEE ROWS: 1 and  2 in Customer Data";
        QTest::newRow("inactive party accepted") << QStringList{"Old Works"} << QStringList{} << "";
        // Acme Forge exists, but as a customer: a name is looked up in the table of its own class.
        QTest::newRow("unknown vendor") << QStringList{} << QStringList{"Acme Forge"}
                                        << "Please enter the valid Vendor SEE Row :1";
    }
    void assignmentChecks()
    {
        QFETCH(QStringList, customers);
        QFETCH(QStringList, vendors);
        QFETCH(QString, refusal);
        addParties();
        // Index 0 holds customers, 1 suppliers and 2 vendors; the stored ClassId is the index plus
        // 1.
        QList<AssignRow> rows[3];
        for (const QString& c : customers)
            rows[0] << AssignRow{c, "12.5"};
        for (const QString& v : vendors)
            rows[2] << AssignRow{v, ""};
        QCOMPARE(checkAssignment(*p, rows).text, refusal);
    }

    void assignmentReplacesEveryClass()
    {
        addParties();
        // An earlier customer and an earlier vendor, both of which the save below must remove.
        f->exec("INSERT INTO Itemsub (ItemId, NameId, Rate, ClassId) VALUES (2, 2, 5, 1), (2, 1, 7, 3)");
        QList<AssignRow> rows[3];
        rows[0] << AssignRow{"Acme Forge", "12.5"};
        rows[1] << AssignRow{"Sharp Platers", ""};
        QVERIFY(saveAssignment(*p, 2, rows, true).ok());
        // The new customer, the new supplier and the class 4 row checked below. Had the two old
        // rows stayed, the count would be 5.
        QCOMPARE(f->count("Itemsub", "ItemId = 2"), 3);
        QCOMPARE(f->scalar("SELECT Rate FROM Itemsub WHERE ItemId = 2 AND ClassId = 1 AND NameId = 1").toDouble(), 12.5);
        QCOMPARE(f->count("Itemsub", "ItemId = 2 AND ClassId = 4 AND NameId = 0 AND Rate = 0"), 1);
        QCOMPARE(assignedRows(*p, 2, Customers).first().name, QStringLiteral("Acme Forge"));
        // A failure on the way leaves the earlier assignment whole.
        rows[2] << AssignRow{"Nobody", ""};
        // The customer is valid and the unknown vendor stands in the last class, so a save that
        // kept its first steps would show up as a changed count.
        QList<AssignRow> bad[3] = {rows[0], {}, rows[2]};
        QVERIFY(!saveAssignment(*p, 2, bad, false).ok());
        QCOMPARE(f->count("Itemsub", "ItemId = 2"), 3);
        // Everything empty removes every row.
        QList<AssignRow> none[3];
        QVERIFY(saveAssignment(*p, 2, none, false).ok());
        QVERIFY(!hasAnyAssignment(*p, 2));
    }

private:
    void addParties()
    {
        // Ids restart at 1 in each party table, so NameId 1 is Acme Forge, Sharp Platers or Steel
        // House depending on ClassId.
        f->exec("INSERT INTO Customer (CustId, CustName, Inactive) VALUES (1, 'Acme Forge', 0), (2, 'Bharat Gears', 0), "
                "(3, 'Old Works', 1)");
        f->exec("INSERT INTO Supplier (SuppId, SuppName, Inactive) VALUES (1, 'Sharp Platers', 0)");
        f->exec("INSERT INTO Vendor (VendorCode, VendorName, Inactive) VALUES (1, 'Steel House', 0)");
    }
};

QTEST_MAIN(TstItemRules)
#include "tst_itemrules.moc"
