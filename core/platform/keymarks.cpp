#include "core/platform/keymarks.h"

#include "core/platform/database.h"
#include "core/platform/stmtcache.h"
#include "core/platform/transaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <optional>

namespace velto {

namespace {

const QString MarksTable = QStringLiteral("KeyMarks");

bool plainName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool namesOk(const QString& table, const QString& keyColumn, QString* error)
{
    for (const QString& n : {table, keyColumn}) {
        if (!plainName(n)) {
            *error = QStringLiteral("not a table or column name: '%1'").arg(n);
            return false;
        }
    }
    return true;
}

QString queryError(const QString& text, const QSqlDatabase& db)
{
    if (!Database::tableExists(db, MarksTable))
        return QStringLiteral("the year database has no table %1 yet: run velto-year upgrade").arg(MarksTable);
    return text;
}

// One number read by a query (NULL and no row read as 0); *found tells whether a
// row came back. False with the reason when the query fails.
bool readNumber(const QSqlDatabase& db, const QString& sql, const QVariantList& values, qint64* out, QString* error,
                bool* found = nullptr)
{
    // A save that takes keys one document at a time runs these few statements
    // again and again: they come from the connection's cache.
    CachedStatement st(db, sql);
    if (!st.exec(values)) {
        *error = queryError(st.error(), db);
        return false;
    }
    QSqlQuery& q = st.query();
    const bool row = q.next();
    *out = row ? q.value(0).toLongLong() : 0;
    if (found)
        *found = row;
    return true;
}

bool readMark(const QSqlDatabase& db, const QString& table, qint64* mark, QString* error, bool* found = nullptr)
{
    return readNumber(db, QStringLiteral("SELECT LastKey FROM KeyMarks WHERE TableName = ?"), {table}, mark, error,
                      found);
}

// The larger of the table's largest key and its mark, plus one; 0 with the reason
// when either cannot be read or no key is left. A proposal made on a database not
// yet upgraded goes without the mark: its save then says what to do.
// *markRow, when given, gets whether the table has its mark row (for raiseMark).
int nextAbove(const QSqlDatabase& db, const QString& table, const QString& keyColumn, QString* error,
              bool proposal = false, std::optional<bool>* markRow = nullptr)
{
    if (!namesOk(table, keyColumn, error))
        return 0;
    qint64 largest = 0, mark = 0;
    if (!readNumber(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(keyColumn, table), {}, &largest, error))
        return 0;
    bool found = false;
    if (readMark(db, table, &mark, error, &found)) {
        if (markRow)
            *markRow = found;
    } else {
        if (!proposal || Database::tableExists(db, MarksTable))
            return 0;
        error->clear();
        mark = 0;
    }
    const qint64 next = std::max(largest, mark) + 1;
    if (next > std::numeric_limits<int>::max()) {
        *error = QStringLiteral("no key is left in %1").arg(table);
        return 0;
    }
    return int(next);
}

// Raises the table's mark to key when it lies below (adding the table's row at its
// first key); a mark above key stays. markRow: whether the mark row exists, when the
// caller has just read the mark in the same transaction and found it below key.
bool raiseMark(const QSqlDatabase& db, const QString& table, qint64 key, QString* error, std::optional<bool> markRow = {})
{
    bool found = false;
    if (markRow) {
        found = *markRow;
    } else {
        qint64 mark = 0;
        if (!readMark(db, table, &mark, error, &found))
            return false;
        if (found && mark >= key)
            return true;
    }
    CachedStatement st(db, found ? QStringLiteral("UPDATE KeyMarks SET LastKey = ? WHERE TableName = ?")
                                 : QStringLiteral("INSERT INTO KeyMarks (TableName, LastKey) VALUES (?, ?)"));
    if (!st.exec(found ? QVariantList{key, table} : QVariantList{table, key})) {
        *error = queryError(st.error(), db);
        return false;
    }
    return true;
}

bool inWriteTransaction(const QSqlDatabase& db, QString* error) { return requireTransaction(db, error); }

} // namespace

NewKey MaxPlusOneKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn)
{
    NewKey r;
    r.key = nextAbove(db, table, keyColumn, &r.error, true);
    return r;
}

NewKey takeNewKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn)
{
    NewKey r;
    if (!inWriteTransaction(db, &r.error))
        return r;
    // The mark just read lies below the new key: raised without reading it again.
    std::optional<bool> markRow;
    const int key = nextAbove(db, table, keyColumn, &r.error, false, &markRow);
    if (key > 0 && raiseMark(db, table, key, &r.error, markRow))
        r.key = key;
    return r;
}

NewKey claimKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn, int key)
{
    NewKey r;
    if (!inWriteTransaction(db, &r.error) || !namesOk(table, keyColumn, &r.error))
        return r;
    if (key <= 0) {
        r.error = QStringLiteral("a key must be a whole number above 0");
        return r;
    }
    qint64 found = 0;
    if (!readNumber(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}, &found,
                    &r.error))
        return r;
    if (found > 0) {
        r.taken = true;
        return r;
    }
    if (raiseMark(db, table, key, &r.error))
        r.key = key;
    return r;
}

bool retireKey(const QSqlDatabase& db, const QString& table, int key, QString* error)
{
    QString why;
    bool ok = inWriteTransaction(db, &why);
    if (ok && !plainName(table)) {
        why = QStringLiteral("not a table name: '%1'").arg(table);
        ok = false;
    }
    ok = ok && raiseMark(db, table, key, &why);
    if (!ok && error)
        *error = why;
    return ok;
}

int keyMark(const QSqlDatabase& db, const QString& table)
{
    qint64 mark = 0;
    QString error;
    return readMark(db, table, &mark, &error) ? int(mark) : -1;
}

SchemaModule platformSchemaModule()
{
    SchemaModule m;
    m.name = QStringLiteral("platform");
    m.kind = DbKind::Year;
    m.tables = [] {
        // The high-water mark of every table whose keys the program numbers itself.
        return QList<TableDef>{
            {MarksTable, {{"TableName", col::Text}, {"LastKey", col::Int}}, "PRIMARY KEY (TableName)"},
        };
    };
    return m;
}

} // namespace velto
