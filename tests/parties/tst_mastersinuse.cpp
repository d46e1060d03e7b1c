// A master is deleted only while no stored row names it. Another workstation writes
// one row that names a master (by key, or by name in the cash-flow ledger); the
// master's own Delete is then refused with the text that names the screen where the
// row was made, and nothing is deleted; an employee so named is marked as having
// left instead. A consignee goes by its party's Modify, which is refused the same way
// while a document names its number; a customer's order by the order's Delete.
#include "testsupport.h"

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "documents/mfgpo.h"
#include "masters/items/inventorymasters.h"
#include "masters/items/itemrules.h"
#include "masters/parties/accountmasters.h"
#include "masters/parties/consignees.h"
#include "masters/parties/employees.h"
#include "masters/parties/parties.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace velto;

namespace {

// The probe's number, and also the number of the party it is filed under.
// everyDeclaredColumnHoldsItsMaster accepts a message that contains "Consignee No. 900", so a new
// value here has to be carried into that prefix.
constexpr int Key = 900;
// A measurement unit is keyed by its code and not by a number, so it needs a text key of its own;
// keyOf hands it out.
const QString UnitCode = QStringLiteral("PRB");
// nameIt writes this name in small letters with blanks around it. The two spellings must stay
// equal apart from case and outer blanks, or the rows that name a master by name would stop
// matching it.
const QString ProbeName = QStringLiteral("Probe Master");

// Picks the declaration that MasterTable needs for a plain Delete. A name without a branch falls
// through to the employees' declaration, so a new master needs a branch here or one of its own in
// deleteMaster; otherwise its Delete would run against the wrong table.
MasterDecl declOf(const QString& master)
{
    if (master == QLatin1String("Customer"))
        return partyDecl(PartyKind::Customer);
    if (master == QLatin1String("Supplier"))
        return partyDecl(PartyKind::Supplier);
    if (master == QLatin1String("Vendor"))
        return partyDecl(PartyKind::Vendor);
    if (master == QLatin1String("Expense"))
        return accountmasters::expenseDecl();
    if (master == QLatin1String("Income"))
        return accountmasters::incomeDecl();
    if (master == QLatin1String("Banks"))
        return accountmasters::bankDecl();
    if (master == QLatin1String("CurrencyType"))
        return accountmasters::currencyDecl();
    if (master == QLatin1String("CostCenter"))
        return accountmasters::costCentreDecl();
    if (master == QLatin1String("Item"))
        return items::itemDeclaration();
    if (master == QLatin1String("Stores"))
        return items::storesDeclaration();
    if (master == QLatin1String("Category"))
        return items::categoryDeclaration();
    if (master == QLatin1String("ProcessId"))
        return items::processDeclaration();
    if (master == QLatin1String("Machine"))
        return items::machineDeclaration();
    return employees::declaration();
}

// The number is unique only together with its customer, so deleteMaster looks the order up by this
// text and party 900 to get the id that the order's Delete takes.
const QString OrderNo = QStringLiteral("PO-PRB");

// Returns a QVariant because the key types differ: text for a unit or an order, the number 900 for
// the rest. The same value goes into the master's key column, into the column that names it and
// into the count in masterRows, which keeps the three in step.
QVariant keyOf(const QString& master)
{
    if (master == QLatin1String("Measurement"))
        return UnitCode;
    if (master == QLatin1String("MfgPO"))
        return OrderNo;
    return Key;
}

// A master numbered within another row (a consignee, a customer's order) is the
// probe's row of the probe party: party 900.
bool scoped(const QString& master) { return !MasterReferences::master(master)->scopeColumn.isEmpty(); }

// Table and column names cannot be bound, so callers put them into the text first, and `values`
// must hold one entry for each question mark, in the same order. A failing statement marks the
// test as failed with its SQL and the driver's message, but control still returns to the caller,
// which runs on.
void exec(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        QTest::qFail(qPrintable(sql + QStringLiteral(": ") + q.lastError().text()), __FILE__, __LINE__);
}

// The probe master row: key 900 (the unit "PRB", the order "PO-PRB"), named "Probe
// Master"; a consignee with its party.
void addMaster(QSqlDatabase db, const QString& master)
{
    // QVERIFY leaves only this helper when the master is unknown; the test function that called it
    // carries on.
    const MasterDef* m = MasterReferences::master(master);
    QVERIFY(m);
    // The party goes in before its consignee, under the same number 900, because the consignee is
    // later removed through a save of that party. The recursion ends after one step, since neither
    // Customer nor Vendor has a branch here.
    if (master == QLatin1String("CustomerIndirect"))
        addMaster(db, QStringLiteral("Customer"));
    if (master == QLatin1String("VendorIndirect"))
        addMaster(db, QStringLiteral("Vendor"));
    // This case has to be tried before the scoped one. An order is scoped too, and the scoped
    // insert would list its number column twice, once as key and once as name.
    if (m->nameColumn.compare(m->keyColumn, Qt::CaseInsensitive) == 0)  // an order's number is its name
        exec(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(m->table, m->scopeColumn, m->keyColumn),
             {Key, keyOf(master)});
    else if (scoped(master))
        exec(db, QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)").arg(m->table, m->scopeColumn, m->keyColumn, m->nameColumn),
             {Key, keyOf(master), ProbeName});
    else
        exec(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(m->table, m->keyColumn, m->nameColumn),
             {keyOf(master), ProbeName});
    // Starts the employee as employed. Marking him as having left sets StatusC to 0, and only a
    // start at 1 makes that change visible to the test.
    if (master == QLatin1String("staff"))
        exec(db, QStringLiteral("UPDATE staff SET StatusC = 1 WHERE StaffId = ?"), {Key});
}

// The values a fixed condition asks for: "IsExpense = 1 AND ExpIncId IN (1, 2)"
// gives IsExpense 1 and ExpIncId 1; "TRIM(FileCat) = 'Items'" gives FileCat Items.
QList<QPair<QString, QVariant>> conditionValues(const QString& condition)
{
    QList<QPair<QString, QVariant>> out;
    // Group 1 is the column, group 2 the quoted text or number after an equals sign, group 3 the
    // first number of an IN list. For "ExpIncId IN (1, 2)" the groups are ExpIncId, nothing and 1;
    // the search goes on behind the 1 and finds no further column. Other comparisons, such as <>
    // or an IN list of quoted texts, yield no value, so a declared condition in such a form would
    // leave its column out of the probe row.
    static const QRegularExpression part(
        QStringLiteral("(?:TRIM\\()?(\\w+)\\)?\\s*(?:=\\s*('[^']*'|\\d+)|IN\\s*\\((\\d+))"), QRegularExpression::CaseInsensitiveOption);
    auto it = part.globalMatch(condition);
    while (it.hasNext()) {
        const auto m = it.next();
        // Group 2 is empty only when the IN form matched. A comparison with an empty text still
        // captures its two quotes, so it is not mistaken for that form.
        const QString value = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
        // Quoted text loses its first and last character: 'Items' is 7 characters long, and the 5
        // from position 1 are kept. Anything unquoted is digits and becomes an integer.
        out << qMakePair(m.captured(1), value.startsWith(QLatin1Char('\'')) ? QVariant(value.mid(1, value.size() - 2))
                                                                          : QVariant(value.toInt()));
    }
    return out;
}

// Another workstation's row that names the probe master through this column (and
// its party through `scope`).
void nameIt(QSqlDatabase other, const QString& table, const QString& column, const QString& master, RefBy by,
            const QString& condition, const QString& scope = {})
{
    // `columns` and `values` run in parallel: whatever is added to one must be added to the other
    // at the same place, since the statement takes its names from the first and its bound values
    // from the second.
    QStringList columns{column};
    // A name is written in another letter case and with outer blanks, so the Delete finds the row
    // only if it compares trimmed names without regard to case. A key is written exactly as the
    // master holds it.
    QVariantList values{by == RefBy::Name ? QVariant(QStringLiteral("  probe master ")) : keyOf(master)};
    // A consignee or order number means something only within its party, so the row must name
    // party 900 as well.
    if (!scope.isEmpty()) {
        columns << scope;
        values << Key;
    }
    // The row must also meet the declared condition, or it would not count as naming the master
    // and the Delete would go through.
    for (const auto& [c, v] : conditionValues(condition)) {
        columns << c;
        values << v;
    }
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    // For FundTrans, PartyName and the condition "IsExpense = 1 AND ExpIncId IN (2)" the statement
    // becomes INSERT INTO FundTrans (PartyName, IsExpense, ExpIncId) VALUES (?, ?, ?), bound to
    // the name, 1 and 2.
    exec(other, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), marks.join(u", ")), values);
}

// Brings the different Deletes to one form the tests can check. `markedLeft` is set for an
// employee only, and his branch leaves `refused` false and `text` empty. `text` has a meaning as a
// refusal only when `refused` is true, because the order's branch fills it in either way.
struct DeleteResult {
    bool refused = false;
    QString text;
    bool markedLeft = false;
};

// The master's own Delete, as its screen runs it; for a consignee, its party's
// Modify with the consignee's row taken out of the grid.
DeleteResult deleteMaster(QSqlDatabase db, const QString& master)
{
    clsProd p;
    // The domain calls work on the caller's database, the one that holds the probe rows, and not
    // on a connection that clsProd opens itself.
    p.dbconnection = db;
    DeleteResult r;
    if (master == QLatin1String("Measurement")) {
        const MasterOutcome o = items::removeUnit(p, UnitCode);
        r.refused = o.status == MasterOutcome::Status::Refused;
        r.text = o.text;
    } else if (master == QLatin1String("CustomerIndirect") || master == QLatin1String("VendorIndirect")) {
        const PartyKind kind = master == QLatin1String("CustomerIndirect") ? PartyKind::Customer : PartyKind::Vendor;
        const MasterDecl d = partyDecl(kind);
        // The empty lists stand for the grid after the consignee was taken out, and both callbacks
        // must get the same list: one checks the consignees that are to go, the other replaces the
        // stored rows. replaceConsignees answers with a bool and a reason, which the lambda turns
        // into the MasterOutcome that save expects.
        const MasterOutcome o = MasterTable(p, d).save(
            false, Key, ProbeName, {},
            [&](int key) {
                QString why;
                return replaceConsignees(p, kind, key, {}, &why) ? MasterOutcome::ok() : MasterOutcome::failed(why);
            },
            [&](int key, ColumnValues&) { return keepNamedConsignees(p, kind, key, {}); });
        r.refused = o.status == MasterOutcome::Status::Refused;
        r.text = o.text;
    } else if (master == QLatin1String("MfgPO")) {
        const int poId = CustomerOrders(db).findByNumber(OrderNo, Key);
        // The order's Delete answers with an outcome and no text, so the message is supplied on
        // the next line. Only HasDeliveries counts as a refusal.
        r.refused = CustomerOrders(db).remove(poId) == OrderFamily::DeleteOutcome::HasDeliveries;
        r.text = QStringLiteral("You cannot delete this order, since some transactions has been made already...");
    } else if (master == QLatin1String("staff")) {
        QString why;
        // An employee is not refused but kept and marked, so this is the one branch that fills
        // `markedLeft`. The fixed leaving date keeps the run independent of the day it is made on.
        r.markedLeft = employees::deleteOrMarkLeft(p, Key, QDate(2026, 6, 15), &why) == employees::Removal::MarkedLeft;
    } else {
        const MasterDecl d = declOf(master);
        const MasterOutcome o = MasterTable(p, d).remove(Key);
        r.refused = o.status == MasterOutcome::Status::Refused;
        r.text = o.text;
    }
    // Gives up the handle before `p` goes out of scope, so that its end has no hold on the
    // connection the caller goes on using.
    p.dbconnection = QSqlDatabase();
    return r;
}

// 1 means the probe was kept and 0 that it is gone. A scoped master is counted by party and key
// together, as its number alone does not identify a row.
int masterRows(test::Fixture& f, const QString& master)
{
    const MasterDef* m = MasterReferences::master(master);
    if (scoped(master))
        return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ?").arg(m->table, m->scopeColumn, m->keyColumn),
                        {Key, keyOf(master)})
            .toInt();
    return f.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(m->table, m->keyColumn), {keyOf(master)}).toInt();
}

} // namespace

// Each test function makes its own Fixture, so every data row starts from a database without the
// probes of the others. The first test compares whole messages for chosen columns, the one over
// all declarations checks only how a message opens, and the last is the counter-check that an
// unnamed master really goes, without which a Delete that refused everything would pass.
class TstMastersInUse : public QObject {
    Q_OBJECT
private slots:
    // The rows found on a firm's year: documents made on screens built after the
    // masters' own lists were written.
    void refusedWithTheScreensName_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, const char* master, const char* table, const char* column, const QString& text) {
            QTest::newRow(name) << master << table << column << text;
        };
        // Only the screen changes in an item's message: item("Enquiry") ends in "being used in
        // 'Enquiry' Screen!!!". The result is compared character by character, so the missing
        // blank before the exclamation marks matters; many of the other masters' texts have one.
        const auto item = [](const char* screen) {
            return QStringLiteral("This record cannot be deleted, Since this item is being used in '%1' Screen!!!").arg(QLatin1String(screen));
        };
        row("customer by a cost estimate", "Customer", "Estimate", "CustId",
            "This record cannot be deleted, Since this Customer Name is being used in 'Estimation' Screen !!!");
        row("customer by an item assignment", "Customer", "Itemsub", "NameId",
            "This record cannot be deleted, Since this Customer Name is being used in 'Item - Assign To' Screen !!!");
        row("vendor by an enquiry", "Vendor", "Enquiry", "VendorCode",
            "This record cannot be deleted, Since this Vendor Name is being used in 'Enquiry' Screen !!!");
        row("supplier by a sub-contract inspection", "Supplier", "InspectionSC", "SuppId",
            "This record cannot be deleted, Since this Supplier Name is being used in 'Inspection - Sub Contract' Screen !!!");
        row("item by an enquiry line", "Item", "EnquirySub", "ItemId", item("Enquiry"));
        row("item by a work order line", "Item", "SubConPOsub", "ItemId", item("Purchase Order - Sub Contract"));
        row("item issued by an internal work order", "Item", "ProdnIWOissSub", "ItemIdOut",
            item("Int. Work Order cum Matl. Issue"));
        row("item received on a labour DC", "Item", "DcIncomingsub", "ItemIdIn", item("DC Inwards - Labour"));
        row("item sent on a sub-contract DC", "Item", "DcSubConOutgoingSub", "ItemIdOut", item("DC Outwards - SubContract"));
        row("store by a sales DC", "Stores", "DcInv", "StoreId",
            "This record cannot be deleted, Since this Store is being used in 'DC - Sales' Screen !!!");
        row("cost centre by a sales DC", "CostCenter", "DcInv", "CostCntrId",
            "This record cannot be deleted, Since this CostCenter is being used in 'DC - Sales' Screen !!!");
        row("category by an item (its own list)", "Category", "Item", "CategoryCode",
            "This record cannot be deleted, Since this category is being used in 'Item' Screen !!!");
        row("process by a process flow", "ProcessId", "ProcessFlowChart", "ProcId",
            "This record cannot be deleted, Since this Process Name is being used in 'Component Master' Screen!!!");
        row("machine by the maintenance done", "Machine", "MaintainData", "MachId",
            "This record cannot be deleted, Since this Machine Name is being used in 'Maintenance Process' Screen !!!");
        // This text opens unlike the others, which is why everyDeclaredColumnHoldsItsMaster also
        // accepts the opening "Since,".
        row("bank by a bank transaction (its own list)", "Banks", "BankTrans", "BankId",
            "Since, Some Transaction has been made in this Bank");
        row("bank by its correspondence", "Banks", "FileCorres", "FileKey",
            "This record cannot be deleted, Since this Bank is being used in 'Correspondence' Screen !!!");
        row("currency by a customer order", "CurrencyType", "MfgPO", "CurrId",
            "This record cannot be deleted, Since this Currency is being used in 'Purchase Order - Sales' Screen !!!");
        row("unit by an item's ordering unit", "Measurement", "Item", "PurchaseUnit",
            "This record cannot be deleted, Since this Measurement Unit is being used in 'Item' Screen!!!");
        row("unit by an order line", "Measurement", "MfgPOsub", "UOM",
            "This record cannot be deleted, Since this Measurement Unit is being used in 'Purchase Order - Sales' Screen!!!");
        row("expense head by a payment (its own list)", "Expense", "FundTrans", "ExpIncId",
            "This record cannot be deleted, Since this Expense Head is being used in 'Payments Screen' !!!");
    }
    void refusedWithTheScreensName()
    {
        QFETCH(QString, master);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, text);
        test::Fixture f;
        addMaster(f.open(), master);
        const QList<MasterRef> refs = MasterReferences::to(master);
        // The data row gives only table and column; the declaration adds whether the column holds
        // a key or a name, its condition and its scope, all of which nameIt needs.
        const auto ref = std::find_if(refs.cbegin(), refs.cend(), [&](const MasterRef& r) {
            return r.table == table && r.column == column;
        });
        // Stops the test before `ref` is used, since the end iterator must not be dereferenced.
        QVERIFY2(ref != refs.cend(), "the column is not declared");
        nameIt(f.open(), table, column, master, ref->by, ref->condition, ref->scope);
        const DeleteResult r = deleteMaster(f.open(), master);
        QVERIFY(r.refused);
        QCOMPARE(r.text, text);
        // The message alone does not show that the refusal came before any deletion, so the row
        // itself is counted.
        QCOMPARE(masterRows(f, master), 1);
    }

    // An employee named anywhere is kept, marked as having left: a salary advance
    // with nothing else, found by his name as the ledger stores it.
    void employeeWithAnAdvanceIsMarkedLeft()
    {
        test::Fixture f;
        addMaster(f.open(), QStringLiteral("staff"));
        nameIt(f.open(), QStringLiteral("FundTrans"), QStringLiteral("PartyName"), QStringLiteral("staff"), RefBy::Name,
               QStringLiteral("IsExpense = 1 AND ExpIncId IN (2)"));
        QVERIFY(deleteMaster(f.open(), QStringLiteral("staff")).markedLeft);
        // addMaster had set StatusC to 1, so a 0 shows both that the row is still there and that
        // it was changed.
        QCOMPARE(f.scalar(QStringLiteral("SELECT StatusC FROM staff WHERE StaffId = ?"), {Key}).toInt(), 0);
    }

    // Every declared column, each alone: the master's Delete finds it.
    void everyDeclaredColumnHoldsItsMaster_data()
    {
        QTest::addColumn<int>("index");
        const QList<MasterRef>& all = MasterReferences::all();
        // No declarations would test nothing: the one row then fails.
        if (all.isEmpty())
            QTest::newRow("no declared columns") << -1;
        // Only the position in the list travels as data, and the test fetches the declaration
        // again by it. The tag reads "table.column -> master", so a failing run names the column
        // at once.
        for (int i = 0; i < all.size(); ++i)
            QTest::addRow("%s.%s -> %s", qPrintable(all[i].table), qPrintable(all[i].column), qPrintable(all[i].master)) << i;
    }
    void everyDeclaredColumnHoldsItsMaster()
    {
        QFETCH(int, index);
        QVERIFY2(index >= 0, "no column is declared");
        test::Fixture f;
        const MasterRef ref = MasterReferences::all().at(index);
        addMaster(f.open(), ref.master);
        nameIt(f.open(), ref.table, ref.column, ref.master, ref.by, ref.condition, ref.scope);
        const DeleteResult r = deleteMaster(f.open(), ref.master);
        // An employee's Delete never reports a refusal, so his rows are judged by the mark
        // instead.
        if (ref.master == QLatin1String("staff")) {
            QVERIFY(r.markedLeft);
        } else {
            QVERIFY2(r.refused, qPrintable(r.text));
            // The screen name differs from column to column, so only the opening is checked. A
            // consignee's text speaks of modifying, because it is removed through its party's
            // Modify.
            QVERIFY2(r.text.startsWith(QLatin1String("This record cannot be deleted")) || r.text.startsWith(QLatin1String("Since,"))
                         || r.text.startsWith(QLatin1String("You cannote")) || r.text.startsWith(QLatin1String("You cannot delete"))
                         || r.text.startsWith(QLatin1String("This record cannot be modified, Since the Consignee No. 900")),
                     qPrintable(r.text));
        }
        QCOMPARE(masterRows(f, ref.master), 1);
    }

    // A master no row names still goes: a unit by the units screen's Delete, a
    // consignee by its party's Modify, a customer's order by the order's Delete.
    void unnamedMasterIsDeleted_data()
    {
        QTest::addColumn<QString>("master");
        // One master for each way deleteMaster goes, apart from the employee's: Item stands for
        // those that use the plain Delete of MasterTable.
        for (const char* m : {"Item", "Measurement", "CustomerIndirect", "VendorIndirect", "MfgPO"})
            QTest::newRow(m) << QString::fromLatin1(m);
    }
    void unnamedMasterIsDeleted()
    {
        QFETCH(QString, master);
        test::Fixture f;
        addMaster(f.open(), master);
        const DeleteResult r = deleteMaster(f.open(), master);
        QVERIFY2(!r.refused, qPrintable(r.text));
        // Needed beside the check above: a Delete that failed for another reason is not a refusal
        // either, and only the missing row proves that it worked.
        QCOMPARE(masterRows(f, master), 0);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TstMastersInUse)
#include "tst_mastersinuse.moc"
