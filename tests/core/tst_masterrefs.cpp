// The declarations of the stored columns that name a master: every column of a
// freshly created year database that looks as if it named one (by the names the
// masters' keys and their references go by) is declared or excused with a reason,
// so a table added later cannot be forgotten by the masters' Delete, the saves'
// check and the year check.
#include "testsupport.h"

#include "core/platform/masterrefs.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace velto;

namespace {

// Column names that name a master wherever they stand: the masters' keys and the
// names their references go by (a party by name in the ledger, a unit as UOM, the
// machine, staff and customer of a production run, a file's master).
const QRegularExpression& looksLikeAMaster()
{
    static const QRegularExpression re(
        QStringLiteral("custid|^customer$|suppid|vendorcode|staffid|^staff$|itemid|rmid|assmblyid|categorycode|^category$"
                       "|procid|machid$|^machine$|costcntrid|bankid|currid|expincid|^uom$|measureunit|purchaseunit"
                       "|busitype$|mainid|partyname|productid|toolid|fixtid|nameid|userid|fromuser$|touser$|towhom"
                       "|fromwhom|issuedto|storeid|storesourid|storedestid"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString at(const QString& table, const QString& column) { return (table + QLatin1Char('.') + column).toCaseFolded(); }

// Every column of the database that looks as if it named a master and is neither a
// master's own key or name, nor declared, nor excused.
QStringList undeclared(QSqlDatabase db)
{
    QSet<QString> known;
    for (const MasterDef& m : MasterReferences::masters())
        known << at(m.table, m.keyColumn) << at(m.table, m.nameColumn);
    for (const MasterRef& r : MasterReferences::all())
        known << at(r.table, r.column);
    for (const ExcusedColumn& e : MasterReferences::excused())
        known << at(e.table, e.column);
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
            if (looksLikeAMaster().match(column).hasMatch() && !known.contains(at(t, column)))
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

    // The walk sees a table the declarations do not know, as one added later would be.
    void aTableAddedLaterIsFound()
    {
        test::Fixture f;
        f.exec(QStringLiteral("CREATE TABLE LaterDoc (Id INTEGER, CustId INTEGER, StoreId INTEGER, Remark TEXT)"));
        QCOMPARE(undeclared(f.open()), (QStringList{QStringLiteral("LaterDoc.CustId"), QStringLiteral("LaterDoc.StoreId")}));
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
};

QTEST_MAIN(TstMasterRefs)
#include "tst_masterrefs.moc"
