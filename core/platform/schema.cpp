/*
 * Brings a database up to the table definitions of the modules whose kind matches, within one
 * transaction. Schema::apply goes module by module: it refuses a newer recorded version, creates
 * or extends the tables, makes their indexes and then records the version; the name indexes of
 * masters follow once the modules are through. A failing helper puts its text in *error, and apply
 * then returns before tx.commit(). The counts gather in a local SchemaChanges, which the caller
 * receives only after the commit.
 */
#include "core/platform/schema.h"

#include "core/platform/database.h"
#include "core/platform/transaction.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace velto {

namespace {

bool run(QSqlDatabase& db, const QString& sql, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        // The statement is cut to its first 200 characters, so that a long CREATE TABLE does not
        // bury the database's own message behind it.
        if (error)
            *error = sql.left(200) + QStringLiteral(": ") + q.lastError().text();
        return false;
    }
    return true;
}

// The name goes in unescaped, so it must not hold a double quote itself.
QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// Prepares one INSERT and runs it again for each row. Columns A and B of table T give INSERT INTO
// "T" ("A","B") VALUES (?,?). A failure stops at that row; the rows before it stay in the open
// transaction, so the caller must not commit.
bool insertRows(QSqlDatabase& db, const TableDef& t, QString* error)
{
    if (t.rows.isEmpty())
        return true;
    QStringList names, marks;
    for (const ColumnDef& c : t.columns) {
        names << quoted(c.name);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(t.name), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (const QVariantList& row : t.rows) {
        // Values go by column position. A row shorter than the column list is filled up with
        // nulls, which also overwrite what the previous row bound there; surplus values of a
        // longer row are ignored.
        for (int i = 0; i < t.columns.size(); ++i)
            q.bindValue(i, i < row.size() ? row[i] : QVariant());
        if (!q.exec()) {
            if (error)
                *error = t.name + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
    }
    return true;
}

// Inserts the pre-filled rows whose key (the first upsertKeyColumns columns) the
// table does not hold yet; *added counts them.
bool insertMissingRows(QSqlDatabase& db, const TableDef& t, QString* error, int* added)
{
    if (t.rows.isEmpty() || t.columns.isEmpty())
        return true;
    // Keeps the key within the columns the table has: for three columns, 0 becomes 1 and 5 becomes
    // 3.
    const int keys = qBound(1, t.upsertKeyColumns, int(t.columns.size()));
    // Takes a reader function instead of a row, so that stored rows and defined rows get their key
    // by the very same folding. The separator keeps the pairs ("a", "bc") and ("ab", "c") apart,
    // which would both read "abc" if simply joined. A null and an empty text give the same key.
    auto keyOf = [keys](auto value) {
        QStringList parts;
        for (int i = 0; i < keys; ++i)
            parts << value(i).toString().toCaseFolded();
        return parts.join(QChar(0x1f));
    };
    QSet<QString> have;
    {
        QStringList names;
        for (int i = 0; i < keys; ++i)
            names << quoted(t.columns[i].name);
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QLatin1Char(',')), quoted(t.name)))) {
            if (error)
                *error = t.name + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
        while (q.next())
            have.insert(keyOf([&q](int i) { return q.value(i); }));
    }
    // A copy of the definition with only the absent rows lets insertRows do the work unchanged.
    // Stored rows are never updated here, even where their other columns differ from the
    // definition.
    TableDef missing = t;
    missing.rows.clear();
    for (const QVariantList& row : t.rows)
        if (!row.isEmpty() && !have.contains(keyOf([&row](int i) { return i < row.size() ? row[i] : QVariant(); })))
            missing.rows << row;
    *added += int(missing.rows.size());
    return insertRows(db, missing, error);
}

// True when an index of the table (its primary key's among them) leads with the
// columns, in their order.
bool leadingIndexed(QSqlDatabase& db, const QString& table, const QStringList& columns, bool* failed)
{
    // One EXISTS per column ties it to its place in the index. For the columns A, B an index on
    // (A, B, C) passes, while one on (B, A) or on A alone does not.
    QStringList leads;
    for (int i = 0; i < columns.size(); ++i)
        leads << QStringLiteral("EXISTS (SELECT 1 FROM pragma_index_info(l.name) i WHERE i.seqno = %1 AND i.name = ? COLLATE NOCASE)")
                     .arg(i);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM pragma_index_list(?) l WHERE ") + leads.join(QStringLiteral(" AND ")));
    q.addBindValue(table);
    for (const QString& c : columns)
        q.addBindValue(c);
    *failed = !q.exec();
    // A failed read and a missing index both return false, so the caller has to look at *failed
    // before it decides to create anything.
    return !*failed && q.next();
}

// A master's Delete looks for rows that name it through every declared column: each
// gets an index unless one leads with it already, so that the look-up never scans
// a document table. Columns that keep a name are looked up trimmed and without
// regard to case, so their index is on that expression; a number within another row
// (a consignee within the challan's customer) is looked up by both, that row first.
bool indexReferences(QSqlDatabase& db, const TableNames& t, QString* error)
{
    for (const ColumnNames& c : t.names) {
        if (c.by == RefBy::Name) {
            if (!run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (TRIM(%3) COLLATE NOCASE)")
                             .arg(quoted(QStringLiteral("ref_%1_%2").arg(t.table, c.column)), quoted(t.table), quoted(c.column)),
                     error))
                return false;
            continue;
        }
        // The scope column comes first, both in the look-up and in the index made below: scope S
        // and column C of table T give the index ref_T_S_C on (S, C).
        const QStringList columns = c.scope.isEmpty() ? QStringList{c.column} : QStringList{c.scope, c.column};
        bool failed = false;
        if (leadingIndexed(db, t.table, columns, &failed))
            continue;
        if (failed) {
            if (error)
                *error = t.table + QStringLiteral(": its indexes could not be read");
            return false;
        }
        QStringList quotedColumns;
        for (const QString& col : columns)
            quotedColumns << quoted(col);
        if (!run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                         .arg(quoted(QStringLiteral("ref_%1_%2").arg(t.table, columns.join(QLatin1Char('_')))), quoted(t.table),
                              quotedColumns.join(QLatin1Char(','))),
                 error))
            return false;
    }
    return true;
}

// A master is also found by its name: the saves that name one by name (the cash-flow
// ledger's parties, the production log's machine, operator, customer and item) and
// the year check's look-up of every name the ledger stores. Names are compared
// trimmed and without regard to case, so the index is on that expression.
bool indexMasterName(QSqlDatabase& db, const MasterDef& m, QString* error)
{
    // The index name holds the table but not the column. IF NOT EXISTS goes by that name alone, so
    // a database that has the index keeps it as it is even if nameColumn changes later.
    return run(db, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (TRIM(%3) COLLATE NOCASE)")
                       .arg(quoted(QStringLiteral("byname_%1").arg(m.table)), quoted(m.table), quoted(m.nameColumn)),
               error);
}

// A number SQLite keeps for the connection: the rows changed since it opened, or
// the indexes its schema holds (those of UNIQUE and PRIMARY KEY constraints aside).
qint64 count(QSqlDatabase& db, const char* sql, QString* error, bool* ok)
{
    // *ok is overwritten on every call, so it must be read before the next one. The 0 returned
    // after a failure looks just like a true count of 0.
    QSqlQuery q(db);
    *ok = q.exec(QString::fromLatin1(sql)) && q.next();
    if (!*ok && error)
        *error = q.lastError().text();
    return *ok ? q.value(0).toLongLong() : 0;
}

// The total runs since the connection was opened, so only the difference between two readings on
// the same connection means anything.
const char* const ChangedRows = "SELECT total_changes()";
const char* const Indexes = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL";

QString counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

bool SchemaChanges::any() const
{
    return tables || columns || rows || indexes || versions || !changedRows.isEmpty();
}

QStringList SchemaChanges::lines() const
{
    QStringList out;
    if (tables)
        out << counted(tables, "table added", "tables added");
    if (columns)
        out << counted(columns, "column added", "columns added");
    if (rows)
        out << counted(rows, "pre-filled row added", "pre-filled rows added");
    // The map is sorted by key, so the tables come in name order. An entry Item with 3 reads "3
    // rows of Item brought up to this program's".
    for (auto it = changedRows.cbegin(); it != changedRows.cend(); ++it)
        out << counted(it.value(), "row", "rows") + QStringLiteral(" of %1 brought up to this program's").arg(it.key());
    if (indexes)
        out << counted(indexes, "index added", "indexes added");
    if (versions)
        out << counted(versions, "module's version recorded", "modules' versions recorded");
    return out;
}

// The table constraint has to follow the columns, as SQL demands. There is no IF NOT EXISTS, so
// running the text on a table that is there fails; apply tests for the table first.
QString Schema::createStatement(const TableDef& t)
{
    QStringList parts;
    for (const ColumnDef& c : t.columns)
        parts << quoted(c.name) + QLatin1Char(' ') + c.type;
    if (!t.constraint.isEmpty())
        parts << t.constraint;
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), parts.join(QStringLiteral(", ")));
}

// A failed read also gives 0, the same as a module never recorded, and apply then treats the
// module as older than the program.
int Schema::recordedVersion(const QSqlDatabase& db, const QString& module)
{
    if (!Database::tableExists(db, QStringLiteral("SchemaVersion")))
        return 0;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Version FROM SchemaVersion WHERE Module=?"));
    q.addBindValue(module);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

bool Schema::apply(QSqlDatabase& db, const QList<SchemaModule>& modules, DbKind kind, QString* error, QStringList* notes,
                   SchemaChanges* changes)
{
    Tx tx(db);
    if (!tx.ok()) {
        if (error)
            *error = tx.error();
        return false;
    }
    SchemaChanges did;
    bool read = true;
    // Read before any work, so that the difference taken at the end covers every way an index is
    // made below.
    const qint64 indexesBefore = count(db, Indexes, error, &read);
    if (!read)
        return false;
    // Tested before the CREATE, because IF NOT EXISTS succeeds without telling whether it made the
    // table.
    if (!Database::tableExists(db, QStringLiteral("SchemaVersion")))
        ++did.tables;
    if (!run(db, QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaVersion (Module TEXT PRIMARY KEY, Version INTEGER)"), error))
        return false;
    for (const SchemaModule& m : modules) {
        if (m.kind != kind)
            continue;
        const int recorded = recordedVersion(db, m.name);
        // Recorded 5 against a program at 4 is refused. An equal or lower version shortens
        // nothing: the checks below run in full on every apply, so a missing column is added even
        // when the versions agree.
        if (recorded > m.version) {
            if (error)
                *error = QStringLiteral("The database was made by a newer program (%1 version %2).").arg(m.name).arg(recorded);
            return false;
        }
        for (const TableDef& t : m.tables()) {
            if (!Database::tableExists(db, t.name)) {
                // A new table gets its rows and its seed only. The upsert and the upgrade work are
                // for tables that were there before, so a definition must not rely on them to
                // complete a fresh table.
                if (!run(db, createStatement(t), error) || !insertRows(db, t, error))
                    return false;
                if (t.seed && !t.seed(db, error))
                    return false;
                ++did.tables;
            } else {
                const QStringList have = Database::columns(db, t.name);
                for (const ColumnDef& c : t.columns) {
                    // SQLite ignores letter case in column names, so adding one that differs only
                    // in case would fail as a duplicate.
                    if (have.contains(c.name, Qt::CaseInsensitive))
                        continue;
                    // A column added later can carry no PRIMARY KEY; fall back to its plain type.
                    QString type = c.type;
                    type.remove(QStringLiteral(" PRIMARY KEY AUTOINCREMENT"));
                    if (!run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoted(t.name), quoted(c.name), type), error))
                        return false;
                    ++did.columns;
                }
                // Runs after the columns are added, because the INSERT names every column of the
                // definition.
                if (t.upsertRows && !insertMissingRows(db, t, error, &did.rows))
                    return false;
                if (t.upgrade) {
                    // Taken after the missing rows went in, so those are not counted a second time
                    // as changed. A total of 120 before the upgrade and 123 after it records 3
                    // rows.
                    const qint64 before = count(db, ChangedRows, error, &read);
                    if (!read || !t.upgrade(db, error, notes))
                        return false;
                    const qint64 changed = count(db, ChangedRows, error, &read) - before;
                    if (!read)
                        return false;
                    if (changed > 0)
                        did.changedRows[t.name] += int(changed);
                }
            }
            // These wait for the column step, since an index may cover a column that was only just
            // added.
            for (const QString& idx : t.indexes)
                if (!run(db, idx, error))
                    return false;
            for (const TableDef::GuardedIndex& g : t.guardedIndexes) {
                QStringList clashes;
                QSqlQuery q(db);
                if (!q.exec(g.clashes)) {
                    if (error)
                        *error = q.lastError().text();
                    return false;
                }
                while (q.next())
                    clashes << q.value(0).toString();
                // With clashes the apply still succeeds and the version is still recorded. The
                // query runs again on every apply, which is how the index gets made later; without
                // a notes list it is left out silently.
                if (clashes.isEmpty()) {
                    if (!run(db, g.create, error))
                        return false;
                } else if (notes) {
                    *notes << QStringLiteral("%1: the index %2 is left out until these rows are mended: %3")
                                  .arg(t.name, g.name, clashes.join(QStringLiteral("; ")));
                }
            }
        }
        // Waits until all tables of this module exist, as a reference may belong to any of them.
        for (const TableNames& t : m.references)
            if (!indexReferences(db, t, error))
                return false;
        // Written only when it differs, so an up-to-date database gets no write here and counts no
        // version. Module is the primary key, so the REPLACE overwrites the old version instead of
        // adding a second row.
        if (recorded != m.version) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO SchemaVersion (Module, Version) VALUES (?, ?)"));
            q.addBindValue(m.name);
            q.addBindValue(m.version);
            if (!q.exec()) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
            ++did.versions;
        }
    }
    // After every module's tables: a master's table may be another module's.
    for (const SchemaModule& m : modules)
        if (m.kind == kind)
            for (const MasterDef& d : m.masters)
                if (!indexMasterName(db, d, error))
                    return false;
    did.indexes = int(count(db, Indexes, error, &read) - indexesBefore);
    if (!read)
        return false;
    if (!tx.commit()) {
        if (error)
            *error = tx.error();
        return false;
    }
    // Set only after the commit, so a failed apply leaves *changes untouched. The notes are filled
    // along the way and may hold entries even when the result is false.
    if (changes)
        *changes = did;
    return true;
}

} // namespace velto
