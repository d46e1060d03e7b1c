// The declarations of the stored columns that name a master: every column of a
// freshly created year database that looks as if it named one (spelt from a declared
// master's key, name, table or noun, or by one of the names references go by without
// them) is declared or excused with a reason, so a table or a master added later
// cannot be forgotten by the masters' Delete, the saves' check and the year check.
#include "testsupport.h"

#include "core/platform/masterrefs.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace velto;

namespace {

// Spellings that carry no master's own words: a raw material, an assembly, a tool
// or fixture as an item, an assigned party (NameId), a party by name in the ledger,
// a unit as UOM, the kind of business, a user, the addressee of a message, the two
// stores of a transfer.
const QRegularExpression& namedWithoutItsWords()
{
    static const QRegularExpression re(
        QStringLiteral("rmid|assmblyid|toolid|fixtid|nameid|partyname|^uom$|busitype$|mainid|expincid|productid|userid"
                       "|fromuser$|touser$|towhom|fromwhom|issuedto|storesourid|storedestid"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The words a reference to the master is built on: its table's name (and its
// singular: Stores, Store; ProcessId, Process), its noun as one word (CostCentre,
// Employee, Unit), and its key and name columns without their ending (Cust of
// CustId and CustName, Mach, Proc, Measure, Curr, CostCntr).
QStringList wordsOf(const MasterDef& m)
{
    static const QRegularExpression ending(QStringLiteral("(Id|Code|Name|No)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList words{m.table};
    if (m.table.endsWith(QLatin1Char('s'), Qt::CaseInsensitive))
        words << m.table.chopped(1);
    QString noun;
    for (const QString& w : m.noun.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        noun += w.left(1).toUpper() + w.mid(1);
    words << noun;
    for (QString c : {m.table, m.keyColumn, m.nameColumn})
        words << c.remove(ending);
    QStringList out;
    for (const QString& w : std::as_const(words))
        if (w.size() >= 3 && !out.contains(w, Qt::CaseInsensitive))
            out << w;
    return out;
}

// A column names a master when, at a word's start (the column's start or a capital),
// it holds one of the master's words followed by Id, Code, Name or No and then a
// word's end (CustomerId, VendorId, MachineId, CostCenterId, CustName, ItemCode,
// StoreName, ItemIdOut, FromStoreId), or ends in the word itself (Customer,
// PurchaseUnit, ToStore).
QRegularExpression referenceSpellings(const QList<MasterDef>& masters)
{
    QStringList words;
    for (const MasterDef& m : masters)
        for (const QString& w : wordsOf(m))
            words << QRegularExpression::escape(w);
    // A master's own key or name column, wherever it stands whole (PONo, AltCustId):
    // words too short to stand alone (PO) still name it so. A bare Id names nothing.
    static const QRegularExpression ending(QStringLiteral("(Id|Code|Name|No)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList own;
    for (const MasterDef& m : masters)
        for (const QString& c : {m.keyColumn, m.nameColumn})
            if (!QString(c).remove(ending).isEmpty())
                own << QRegularExpression::escape(c);
    const QString word = QStringLiteral("(?:^|(?-i:(?=[A-Z])))(?:%1)").arg(words.join(QLatin1Char('|')));
    const QString wordEnd = QStringLiteral("(?=$|(?-i:[A-Z0-9_]))");
    return QRegularExpression(QStringLiteral("%1(?:Id|Code|Name|No)%2|%1$|^(?:%3)$")
                                  .arg(word, wordEnd, own.join(QLatin1Char('|'))),
                              QRegularExpression::CaseInsensitiveOption);
}

QString at(const QString& table, const QString& column) { return (table + QLatin1Char('.') + column).toCaseFolded(); }

// Every column of the database that looks as if it named one of the masters and is
// neither a master's own key or name, nor declared, nor excused.
QStringList undeclared(QSqlDatabase db, const QList<MasterDef>& masters = MasterReferences::masters())
{
    QSet<QString> known;
    for (const MasterDef& m : masters)
        known << at(m.table, m.keyColumn) << at(m.table, m.nameColumn);
    for (const MasterRef& r : MasterReferences::all())
        known << at(r.table, r.column);
    for (const ExcusedColumn& e : MasterReferences::excused())
        known << at(e.table, e.column);
    const QRegularExpression spellings = referenceSpellings(masters);
    QStringList tables;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (q.next())
        tables << q.value(0).toString();
    QStringList out;
    for (const QString& t : tables) {
        QSqlQuery c(db);
        c.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)"));
        c.addBindValue(t);
        c.exec();
        while (c.next()) {
            const QString column = c.value(0).toString();
            if (column.startsWith(QLatin1String("mnu"), Qt::CaseInsensitive))
                continue;  // a rights value per screen
            const bool looks = spellings.match(column).hasMatch() || namedWithoutItsWords().match(column).hasMatch();
            if (looks && !known.contains(at(t, column)))
                out << t + QLatin1Char('.') + column;
        }
    }
    return out;
}

} // namespace

class TstMasterRefs : public QObject {
    Q_OBJECT
private slots:
    void everyColumnThatNamesAMasterIsDeclared()
    {
        test::Fixture f;
        const QStringList missing = undeclared(f.open());
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("declare or excuse beside the schema: ") + missing.join(u", ")));
    }

    // The walk sees a table the declarations do not know, as one added later would be,
    // and each way a reference is spelt: a master's key or name, or its table's name
    // or noun with Id, Code, Name or No; columns that merely hold such a word are left.
    void aTableAddedLaterIsFound()
    {
        test::Fixture f;
        const QStringList named{"CustId", "StoreId", "CustomerId", "VendorId", "MachineId", "ProcessId", "CostCenterId",
                                "CostCentreCode", "CustName", "ItemCode", "StoreName", "MachName", "CostCntr", "EmployeeNo",
                                "UnitId", "ItemIdOut", "FromStoreId", "BankCode", "CurrencyName", "Customer", "ToStore", "PONo",
                                "AltCustId"};
        const QStringList plain{"Id", "Remark", "NoOfItems", "StoreIssId", "CustAddr", "ItemIdentity", "MachineHrRate",
                                "CustomerNote", "ItemRate"};
        QStringList columns;
        for (const QString& c : named + plain)
            columns << c + QStringLiteral(" TEXT");
        f.exec(QStringLiteral("CREATE TABLE LaterDoc (%1)").arg(columns.join(u", ")));
        QStringList expected;
        for (const QString& c : named)
            expected << QStringLiteral("LaterDoc.") + c;
        QCOMPARE(undeclared(f.open()), expected);
    }

    // A master added later brings its own spellings: its key and name columns, and
    // its table's name and noun with the endings a reference takes.
    void aMasterAddedLaterBringsItsSpellings()
    {
        test::Fixture f;
        f.exec(QStringLiteral("CREATE TABLE Gauges (GaugeKey INTEGER, GaugeTitle TEXT)"));
        f.exec(QStringLiteral("CREATE TABLE LaterDoc (Id INTEGER, GaugeKey INTEGER, GaugeTitle TEXT, GaugeId INTEGER, "
                              "GaugeNo TEXT, InstrumentCode TEXT, Remark TEXT)"));
        QCOMPARE(undeclared(f.open()), QStringList());
        const QList<MasterDef> masters =
            MasterReferences::masters() + QList<MasterDef>{{"Gauges", "GaugeKey", "GaugeTitle", "instrument"}};
        QCOMPARE(undeclared(f.open(), masters).filter(QRegularExpression(QStringLiteral("^LaterDoc\\."))),
                 (QStringList{"LaterDoc.GaugeKey", "LaterDoc.GaugeTitle", "LaterDoc.GaugeId", "LaterDoc.GaugeNo",
                              "LaterDoc.InstrumentCode"}));
    }

    // Every declared column is looked up through an index, so a master's Delete on a
    // busy year never scans a document table.
    void everyDeclaredColumnIsIndexed()
    {
        test::Fixture f;
        QSqlDatabase db = f.open();
        for (const MasterRef& r : MasterReferences::all()) {
            const QString value = r.by == RefBy::Name ? QStringLiteral("'x'") : QStringLiteral("1");
            QString where = r.by == RefBy::Name ? QStringLiteral("TRIM(%1) = %2 COLLATE NOCASE").arg(r.column, value)
                                                : QStringLiteral("%1 = %2").arg(r.column, value);
            if (!r.scope.isEmpty())
                where += QStringLiteral(" AND %1 = 1").arg(r.scope);
            if (!r.condition.isEmpty())
                where += QStringLiteral(" AND (%1)").arg(r.condition);
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(r.table, where)));
            QString plan;
            while (q.next())
                plan += q.value(3).toString() + QLatin1Char(' ');
            QVERIFY2(!plan.contains(QLatin1String("SCAN")), qPrintable(r.table + QLatin1Char('.') + r.column + QStringLiteral(": ") + plan));
        }
    }

    // A master is found by its name too: the saves that name one by name (the
    // ledger's parties; the production log's machine, operator, customer and item,
    // for the row and for its key) and the year check, which looks up the master of
    // every name a by-name column holds. Each goes through an index on the trimmed name.
    void everyMasterIsFoundByNameThroughAnIndex()
    {
        test::Fixture f;
        QSqlDatabase db = f.open();
        auto planOf = [&db](const QString& sql) {
            QSqlQuery q(db);
            QStringList plan;
            if (!q.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
                return QStringList{sql + QStringLiteral(": ") + q.lastError().text()};
            while (q.next())
                plan << q.value(3).toString();
            return plan;
        };
        for (const MasterDef& m : MasterReferences::masters()) {
            const QString match = QStringLiteral("TRIM(%1) = 'x' COLLATE NOCASE").arg(m.nameColumn);
            for (const QString& sql : {QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(m.table, match),
                                       QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3").arg(m.keyColumn, m.table, match)}) {
                const QString plan = planOf(sql).join(u"; ");
                QVERIFY2(plan.startsWith(QLatin1String("SEARCH ")), qPrintable(sql + QStringLiteral(": ") + plan));
            }
        }
        for (const MasterRef& r : MasterReferences::all()) {
            if (r.by != RefBy::Name)
                continue;
            const MasterDef* m = MasterReferences::master(r.master);
            QVERIFY(m);
            const QString sql = QStringLiteral("SELECT r.%1 FROM %2 r WHERE NOT EXISTS (SELECT 1 FROM %3 m WHERE TRIM(m.%4) = "
                                               "TRIM(r.%1) COLLATE NOCASE)")
                                    .arg(r.column, r.table, m->table, m->nameColumn);
            const QStringList plan = planOf(sql);
            QVERIFY2(plan.filter(QRegularExpression(QStringLiteral("^SEARCH m "))).size() == 1
                         && plan.filter(QRegularExpression(QStringLiteral("^SCAN m\\b"))).isEmpty(),
                     qPrintable(sql + QStringLiteral(": ") + plan.join(u"; ")));
        }
    }
};

QTEST_MAIN(TstMasterRefs)
#include "tst_masterrefs.moc"
