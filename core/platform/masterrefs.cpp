/*
 * Gathers the declared links between stored columns and masters into one process-wide registry,
 * and builds existence queries from it. install comes first: it reads the year modules, checks
 * every declaration against the declared tables and only then publishes the lists.
 * refuseMissingMasters goes from a document to the masters it names, referenceNaming from one
 * master to the rows that name it, and danglingReferences tests every declared column against its
 * master. Before install these three report a failure rather than an empty result, while the plain
 * getters give empty lists or nullptr. The save's check and the report both take null, blank and 0
 * as naming nothing.
 */
#include "core/platform/masterrefs.h"

#include "core/platform/stmtcache.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace velto {

namespace {

struct Registry {
    bool installed = false;
    QList<MasterDef> masters;
    QList<MasterRef> refs;
    QList<ExcusedColumn> excused;
    QSet<QString> textKeys;  // the masters (case-folded) whose key is a text, a unit's code
};

// A function-local static is built at the first call, so no other static's start-up order matters.
// Nothing locks it: install has to finish before other threads read.
Registry& registry()
{
    static Registry r;
    return r;
}

// Names are spliced into the SQL text, where a bound value cannot stand. "Item" and "_x1" pass;
// "a.b", "a b" and an empty name do not.
bool plain(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Being noreturn, it lets install go on after a check as if the check had passed, for example
// using the found master without a further test.
[[noreturn]] void declarationFault(const QString& what)
{
    std::fprintf(stderr, "master references: %s\n", qPrintable(what));
    std::abort();
}

// Decides by the stored type: a text is blank when trimmed it is empty or "0", so " 0 " names
// nothing. Any other type is blank when it converts to 0, which includes a value that does not
// convert at all.
bool blankKey(const QVariant& key)
{
    if (key.isNull() || !key.isValid())
        return true;
    if (key.typeId() == QMetaType::QString)
        return key.toString().trimmed().isEmpty() || key.toString().trimmed() == QLatin1String("0");
    return key.toLongLong() == 0;
}

} // namespace

void MasterReferences::install(const QList<SchemaModule>& modules)
{
    // Everything is built in locals, so readers never see a half-checked list. References wait in
    // refs until all modules are read, because a module may name a master that a later one
    // declares.
    Registry r;
    QHash<QString, QSet<QString>> columns;  // table -> its columns, case-folded
    QSet<QString> textColumns;              // "table.column", case-folded
    QList<MasterRef> refs;
    for (const SchemaModule& m : modules) {
        if (m.kind != DbKind::Year)
            continue;
        for (const TableDef& t : m.tables()) {
            // Two modules that declare the same table, in whatever case, add to one set of
            // columns.
            QSet<QString>& have = columns[t.name.toCaseFolded()];
            for (const ColumnDef& c : t.columns) {
                have.insert(c.name.toCaseFolded());
                // A prefix test, so a type that carries more after TEXT still counts as text.
                if (c.type.startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive))
                    textColumns.insert((t.name + QLatin1Char('.') + c.name).toCaseFolded());
            }
        }
        r.masters << m.masters;
        for (const TableNames& t : m.references) {
            // A column's own screen wins over the screen given for its whole table.
            for (const ColumnNames& c : t.names)
                refs << MasterRef{t.table, c.column, c.master, c.screen.isEmpty() ? t.screen : c.screen, c.by, c.condition,
                                  c.scope};
            for (const NotAMaster& n : t.notMasters) {
                if (n.reason.trimmed().isEmpty())
                    declarationFault(QStringLiteral("%1.%2 is excused without a reason").arg(t.table, n.column));
                r.excused << ExcusedColumn{t.table, n.column, n.reason};
            }
        }
    }
    // True for a plain name that is also declared, compared without case. Both halves count: the
    // first guards the SQL text, the second catches a misspelt column at start instead of at the
    // first query.
    auto known = [&columns](const QString& table, const QString& column) {
        const auto t = columns.constFind(table.toCaseFolded());
        return plain(table) && plain(column) && t != columns.constEnd() && t->contains(column.toCaseFolded());
    };
    for (const MasterDef& d : r.masters) {
        if (!known(d.table, d.keyColumn) || !known(d.table, d.nameColumn) || d.noun.isEmpty()
            || (!d.scopeColumn.isEmpty() && !known(d.table, d.scopeColumn)))
            declarationFault(QStringLiteral("master %1 is not declared with its own table's columns").arg(d.table));
        // Remembered so that danglingReferences trims the referring column for these masters.
        if (textColumns.contains((d.table + QLatin1Char('.') + d.keyColumn).toCaseFolded()))
            r.textKeys.insert(d.table.toCaseFolded());
    }
    for (const ExcusedColumn& e : r.excused)
        if (!known(e.table, e.column))
            declarationFault(QStringLiteral("%1.%2 is excused but is no column").arg(e.table, e.column));
    for (const MasterRef& ref : refs) {
        if (!known(ref.table, ref.column))
            declarationFault(QStringLiteral("%1.%2 is declared but is no column").arg(ref.table, ref.column));
        const auto master = std::find_if(r.masters.cbegin(), r.masters.cend(), [&](const MasterDef& d) {
            return d.table.compare(ref.master, Qt::CaseInsensitive) == 0;
        });
        if (master == r.masters.cend())
            declarationFault(QStringLiteral("%1.%2 names %3, which is no master").arg(ref.table, ref.column, ref.master));
        if (ref.screen.isEmpty())
            declarationFault(QStringLiteral("%1.%2 names no screen").arg(ref.table, ref.column));
        // A master numbered within another row is named by both, and only by its key.
        if (master->scopeColumn.isEmpty() != ref.scope.isEmpty()
            || (!ref.scope.isEmpty() && (ref.by != RefBy::Key || !known(ref.table, ref.scope))))
            declarationFault(QStringLiteral("%1.%2 does not name %3 by its scope and key").arg(ref.table, ref.column, ref.master));
        // The master's own spelling replaces the reference's: one that says "item" is kept as
        // "Item" when the table is declared so.
        MasterRef kept = ref;
        kept.master = master->table;
        r.refs << kept;
    }
    r.installed = true;
    // Replaces the earlier lists rather than adding to them, so one call must bring all modules.
    // Pointers that master() gave out before do not outlive it.
    registry() = r;
}

bool MasterReferences::installed() { return registry().installed; }

const QList<MasterDef>& MasterReferences::masters() { return registry().masters; }

const MasterDef* MasterReferences::master(const QString& table)
{
    for (const MasterDef& d : registry().masters)
        if (d.table.compare(table, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

const QList<MasterRef>& MasterReferences::all() { return registry().refs; }

QList<MasterRef> MasterReferences::to(const QString& masterTable)
{
    QList<MasterRef> out;
    for (const MasterRef& r : registry().refs)
        if (r.master.compare(masterTable, Qt::CaseInsensitive) == 0)
            out << r;
    return out;
}

const QList<ExcusedColumn>& MasterReferences::excused() { return registry().excused; }

QString MasterReferences::notInstalledText()
{
    return QStringLiteral("the list of the stored columns that name masters is not loaded");
}

// Noun and name go in with a single arg call, so a name that itself contains "%2" is printed as it
// stands.
QString masterGoneText(const MasterDef& m, const QString& shown)
{
    return QStringLiteral("The %1 %2 no longer exists: another workstation may have deleted it. Nothing was saved.")
        .arg(m.noun, shown);
}

QString masterDeleteGoneText(const MasterDef& m, const QString& shown)
{
    return QStringLiteral("The %1 %2 no longer exists: another workstation has deleted it already.").arg(m.noun, shown.trimmed());
}

// Walks the list in the order given, so with several masters gone the refusal carries the line and
// field of the first. An empty list, or one that names nothing, is done.
DocOutcome refuseMissingMasters(const QSqlDatabase& db, const QList<NamedMaster>& named)
{
    if (!MasterReferences::installed())
        return DocOutcome::failed(MasterReferences::notInstalledText());
    QSet<QString> seen;
    for (const NamedMaster& n : named) {
        if (blankKey(n.key))
            continue;
        const MasterDef* m = MasterReferences::master(n.master);
        if (!m)
            return DocOutcome::failed(QStringLiteral("%1 is no master").arg(n.master));
        const bool scoped = !m->scopeColumn.isEmpty();
        if (scoped && blankKey(n.scope))
            continue;  // a consignee of no party, an order of no customer: nothing is named
        const bool byName = n.by == RefBy::Name;
        // Texts are stored trimmed: 'Nos ' names the unit Nos.
        const QVariant value = byName || n.key.typeId() == QMetaType::QString ? QVariant(n.key.toString().trimmed()) : n.key;
        // "n" or "k" keeps a name "5" apart from a key 5, and the scope keeps number 2 of party 5
        // apart from number 2 of party 6. The 0x1f separators stop neighbouring parts from running
        // together.
        const QString seenKey = m->table + QChar(0x1f) + (byName ? QStringLiteral("n") : QStringLiteral("k"))
            + value.toString().toCaseFolded() + QChar(0x1f) + (scoped ? n.scope.toString() : QString());
        if (seen.contains(seenKey))
            continue;
        seen.insert(seenKey);
        // Three forms: by name (trimmed, ASCII case ignored), by scope and key, or by key alone.
        // Only identifiers vary in the text, so lines naming the same kind of master share one
        // cached statement.
        const QString sql = byName   ? QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(%2) = ? COLLATE NOCASE LIMIT 1").arg(m->table, m->nameColumn)
                            : scoped ? QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ? LIMIT 1").arg(m->table, m->scopeColumn, m->keyColumn)
                                     : QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(m->table, m->keyColumn);
        CachedStatement q(db, sql);
        // The values follow the order of the question marks: scope before key. The name form has
        // one mark, so the scope is left out there.
        if (!q.prepared() || !q.exec(scoped && !byName ? QVariantList{n.scope, value} : QVariantList{value}))
            return DocOutcome::failed(QStringLiteral("The %1 could not be read: %2").arg(m->noun, q.error()));
        if (q.query().next())
            continue;
        const QString shown = n.shown.trimmed().isEmpty() ? value.toString() : n.shown.trimmed();
        return DocOutcome::refused(masterGoneText(*m, shown), n.line, n.field);
    }
    return DocOutcome::done();
}

std::optional<MasterRef> referenceNaming(const QSqlDatabase& db, const QString& master, const QVariant& key,
                                         const QVariant& scope, bool* failed, QString* why)
{
    *failed = false;
    if (!MasterReferences::installed()) {
        *failed = true;
        if (why)
            *why = MasterReferences::notInstalledText();
        return std::nullopt;
    }
    const QVariant value = key.typeId() == QMetaType::QString ? QVariant(key.toString().trimmed()) : key;
    for (const MasterRef& r : MasterReferences::to(master)) {
        // Columns that store the master's name cannot be matched with a key, so they are passed
        // over here; nullopt therefore says nothing about them.
        if (r.by != RefBy::Key)
            continue;
        QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(r.table, r.column);
        QVariantList values{value};
        // install lets a reference have a scope exactly when its master has one, so for an
        // unscoped master the scope argument is ignored.
        if (!r.scope.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(r.scope);
            values << scope;
        }
        // The brackets keep an OR inside the condition from escaping the key test; without them
        // rows naming other masters would match.
        if (!r.condition.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(r.condition);
        CachedStatement q(db, sql + QStringLiteral(" LIMIT 1"));
        if (!q.prepared() || !q.exec(values)) {
            *failed = true;
            if (why)
                *why = r.table + QStringLiteral(": ") + q.error();
            return std::nullopt;
        }
        if (q.query().next())
            return r;
    }
    return std::nullopt;
}

namespace {

// The columns that identify a row of the table: its primary key, else its rowid.
QStringList rowKeyColumns(const QSqlDatabase& db, const QString& table, QString* error)
{
    QSqlQuery q(db);
    // pk is a column's place in the primary key counted from 1, and 0 outside it, so a key of Id
    // and SlNo comes back in that order.
    q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
    q.addBindValue(table);
    if (!q.exec()) {
        *error = q.lastError().text();
        return {};
    }
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out.isEmpty() ? QStringList{QStringLiteral("rowid")} : out;
}

QString shownValue(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'') : v.toString();
}

} // namespace

DanglingReport danglingReferences(const QSqlDatabase& db, int maxListed)
{
    DanglingReport report;
    if (!MasterReferences::installed()) {
        report.error = MasterReferences::notInstalledText();
        return report;
    }
    QHash<QString, QStringList> keys;
    for (const MasterRef& r : MasterReferences::all()) {
        // Not null: install ends the program on a reference whose master is not in the list.
        const MasterDef* m = MasterReferences::master(r.master);
        // Several columns of one table share a single lookup of its key.
        if (!keys.contains(r.table))
            keys.insert(r.table, rowKeyColumns(db, r.table, &report.error));
        if (!report.error.isEmpty())
            return report;
        const QStringList& rowKey = keys.value(r.table);
        // The result's layout is relied on below: value 0 is the referring column, then the row
        // key's columns, then the scope if any. With key Id, SlNo and a scope these are values 0,
        // 1 and 2, and 3.
        QStringList selected;
        for (const QString& k : rowKey)
            selected << QStringLiteral("r.") + k;
        const bool scoped = !r.scope.isEmpty();
        if (scoped)
            selected << QStringLiteral("r.") + r.scope;
        // 0, null and blank name nothing: a document without a cost centre, a
        // default store not chosen yet, a challan's invoice without a consignee.
        QString sql = QStringLiteral("SELECT r.%1, %2 FROM %3 r WHERE r.%1 IS NOT NULL AND TRIM(r.%1) NOT IN ('', '0')")
                          .arg(r.column, selected.join(u", "), r.table);
        if (scoped)
            sql += QStringLiteral(" AND r.%1 IS NOT NULL AND TRIM(r.%1) NOT IN ('', '0')").arg(r.scope);
        if (!r.condition.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(r.condition);
        // A text key is compared trimmed ('Nos ' names the unit Nos).
        const QString value = registry().textKeys.contains(m->table.toCaseFolded()) ? QStringLiteral("TRIM(r.%1)").arg(r.column)
                                                                                     : QStringLiteral("r.") + r.column;
        // Ends in AND so that it can stand before the key test; empty for an unscoped master.
        // Without it number 2 of party 5 would pass because party 6 has a number 2.
        const QString within = scoped ? QStringLiteral("m.%1 = r.%2 AND ").arg(m->scopeColumn, r.scope) : QString();
        sql += r.by == RefBy::Name
                   ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 m WHERE TRIM(m.%2) = TRIM(r.%3) COLLATE NOCASE)")
                         .arg(m->table, m->nameColumn, r.column)
                   : QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 m WHERE %2m.%3 = %4)").arg(m->table, within, m->keyColumn, value);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            report.error = r.table + QStringLiteral(".") + r.column + QStringLiteral(": ") + q.lastError().text();
            return report;
        }
        while (q.next()) {
            // Counted before the limit is tested: 250 such rows with maxListed 100 give count 250
            // and 100 sentences, the first found in declaration order.
            ++report.count;
            if (report.rows.size() >= maxListed)
                continue;
            QStringList at;
            // The i-th key column is value i + 1, since value 0 is the referring column.
            for (int i = 0; i < rowKey.size(); ++i)
                at << rowKey[i] + QLatin1Char(' ') + q.value(i + 1).toString();
            // "AltCustId 2 of CustId 5": a number within its party
            const QString named = scoped ? QStringLiteral("%1 of %2 %3").arg(shownValue(q.value(0)), r.scope,
                                                                           shownValue(q.value(int(rowKey.size()) + 1)))
                                         : shownValue(q.value(0));
            report.rows << QStringLiteral("%1 %2: %3 %4 names no %5.").arg(r.table, at.join(u", "), r.column, named, m->noun);
        }
    }
    return report;
}

} // namespace velto
