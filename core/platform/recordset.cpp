#include "core/platform/recordset.h"

#include "core/platform/stmtcache.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace velto {

namespace {

const QString kKeyPrefix = QStringLiteral("__velto_key");

struct Source {
    QString table;  // the one table a set reads; empty when it cannot be written back
    QString name;   // how the query names it (its alias, if any)
    // The selected columns when every one is a plain column of the table (a bare or
    // qualified name, no expression, no renaming); {"*"} for "*". Empty otherwise.
    QStringList plainColumns;
};

QStringList plainColumnsOf(const QString& list)
{
    static const QRegularExpression item(
        QStringLiteral("^(?:\"?[A-Za-z_][A-Za-z0-9_]*\"?\\.)?(\\*|\"?([A-Za-z_][A-Za-z0-9_]*)\"?)$"));
    QStringList names;
    for (const QString& part : list.split(QLatin1Char(','))) {
        const auto m = item.match(part.trimmed());
        if (!m.hasMatch())
            return {};
        names << (m.captured(1) == QLatin1String("*") ? QStringLiteral("*") : m.captured(2));
    }
    return names;
}

// The one table a plain "select ... from T [alias] [where ...] [order by ...]" reads;
// empty for joins, unions, groupings and anything else that cannot be written back.
Source singleTable(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(?!distinct\\b)(.+?)\\s+from\\s+\"?([A-Za-z_][A-Za-z0-9_]*)\"?\\s*"
                       "(?:(?:as\\s+)?(?!where\\b|order\\b)([A-Za-z_][A-Za-z0-9_]*)\\s*)?(where\\b.*|order\\s+by\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return {};
    const QString rest = m.captured(4);
    static const QRegularExpression bad(QStringLiteral("\\b(join|union|group\\s+by|having)\\b|\\(\\s*select\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (m.captured(1).contains(bad) || rest.contains(bad))
        return {};
    static const QRegularExpression aggregate(QStringLiteral("\\b(count|sum|max|min|avg)\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
    if (m.captured(1).contains(aggregate))
        return {};
    const QString alias = m.captured(3);
    return {m.captured(2), alias.isEmpty() ? m.captured(2) : alias, plainColumnsOf(m.captured(1))};
}

QStringList readPrimaryKey(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"));
    q.addBindValue(table);
    QStringList keys;
    if (q.exec())
        while (q.next())
            keys << q.value(0).toString();
    return keys;
}

// The declared primary key of a table, in key order; empty when it has none. A
// table's key never changes, and a screen opens a set for every document it shows:
// keys found are kept per database file.
QStringList primaryKey(const QSqlDatabase& db, const QString& table)
{
    static QMutex mutex;
    static QHash<QString, QStringList> known;
    const QString file = db.databaseName();
    if (file.isEmpty() || file.contains(QLatin1String(":memory:")) || file.contains(QLatin1String("mode=memory")))
        return readPrimaryKey(db, table);  // each such database is another one
    const QString name = file + QLatin1Char('\n') + table.toLower();
    {
        QMutexLocker lock(&mutex);
        const auto it = known.constFind(name);
        if (it != known.cend())
            return *it;
    }
    QStringList keys = readPrimaryKey(db, table);
    if (!keys.isEmpty()) {
        QMutexLocker lock(&mutex);
        known.insert(name, keys);
    }
    return keys;
}

QString quoted(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

QString keyCondition(const QStringList& keys)
{
    QStringList parts;
    for (const QString& k : keys)
        parts << quoted(k) + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

void bindAll(QSqlQuery& q, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
}

// Runs a statement on the current row: false (with the reason) when it failed or
// did not change exactly that one row (another user changed or deleted it).
bool execOnRow(QSqlQuery& q, QString* error)
{
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    if (q.numRowsAffected() != 1) {
        if (error)
            *error = QStringLiteral("The row was changed or deleted by another user.");
        return false;
    }
    return true;
}

} // namespace

bool Recordset::open(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QString* error)
{
    close();
    m_db = db;
    m_sql = sql;
    m_params = params;
    const Source src = singleTable(sql);
    m_table = src.table;
    m_source = src.name;
    m_keys = m_table.isEmpty() ? QStringList() : primaryKey(db, m_table);
    // When the query selects the key columns itself, each row's key is read from
    // its own values: nothing is added to the query and nothing kept twice.
    m_keysInRows = !m_keys.isEmpty() && !src.plainColumns.isEmpty();
    if (m_keysInRows && !src.plainColumns.contains(QStringLiteral("*")))
        for (const QString& k : m_keys)
            if (!src.plainColumns.contains(k, Qt::CaseInsensitive))
                m_keysInRows = false;
    return Requery(error);
}

void Recordset::close()
{
    m_db = QSqlDatabase();
    m_open = false;
    m_rows.clear();
    m_keyValues.clear();
    m_fields.clear();
    m_pending.clear();
    m_dirty.clear();
    m_adding = false;
    m_pos = 0;
}

bool Recordset::Requery(QString* error)
{
    const int keep = m_pos;
    // The key of every row is read with it (as hidden leading columns), so that a
    // change is written to the row that was read, whatever columns the query shows.
    bool withKeys = !m_keys.isEmpty() && !m_keysInRows;
    QString sql = m_sql;
    if (withKeys) {
        QStringList keyCols;
        for (int i = 0; i < m_keys.size(); ++i)
            keyCols << QStringLiteral("%1.%2 AS %3%4").arg(quoted(m_source), quoted(m_keys[i]), kKeyPrefix).arg(i);
        static const QRegularExpression sel(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
        sql.replace(sel, QStringLiteral("SELECT ") + keyCols.join(QStringLiteral(", ")) + QStringLiteral(", "));
    }
    // The connection's statement for the text: a browse set opens the same query for
    // every document shown.
    std::optional<CachedStatement> st;
    st.emplace(m_db, sql);
    if (!st->exec(m_params)) {
        if (!withKeys) {
            if (error)
                *error = st->error();
            m_open = false;
            return false;
        }
        // Not a shape we can write back: read it as it is.
        withKeys = false;
        m_keysInRows = false;
        m_table.clear();
        m_keys.clear();
        st.emplace(m_db, m_sql);
        if (!st->exec(m_params)) {
            if (error)
                *error = st->error();
            m_open = false;
            return false;
        }
    }
    QSqlQuery& q = st->query();
    m_rows.clear();
    m_keyValues.clear();
    m_fields.clear();
    m_keyIndex.clear();
    const QSqlRecord rec = q.record();
    const int first = withKeys ? m_keys.size() : 0;
    for (int i = first; i < rec.count(); ++i)
        m_fields << rec.fieldName(i);
    if (m_keysInRows) {
        for (const QString& k : m_keys)
            m_keyIndex << fieldIndex(k);
        if (m_keyIndex.contains(-1)) {  // not as the text promised: read it the general way
            m_keysInRows = false;
            return Requery(error);
        }
        const int n = rec.count();
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            m_rows << row;
        }
        m_open = true;
        m_adding = false;
        m_pos = (keep >= 0 && keep < m_rows.size()) ? keep : 0;
        return true;
    }
    while (q.next()) {
        QVariantList row, key;
        row.reserve(m_fields.size());
        for (int i = 0; i < first; ++i)
            key << q.value(i);
        for (int i = first; i < rec.count(); ++i)
            row << q.value(i);
        m_rows << row;
        m_keyValues << key;
    }
    m_open = true;
    m_adding = false;
    m_pos = (keep >= 0 && keep < m_rows.size()) ? keep : 0;
    return true;
}

bool Recordset::Browse(BrowseMove move, QString* error)
{
    QList<QVariantList> before;
    before.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        before << identityOf(i);
    const int standing = m_open && m_pos >= 0 && m_pos < m_rows.size() ? m_pos : -1;
    // Kept whole, so that a failed read leaves the set as it stood.
    const QList<QVariantList> rows = m_rows, keyValues = m_keyValues;
    const QStringList fields = m_fields;
    const QList<int> keyIndex = m_keyIndex;
    const bool keysInRows = m_keysInRows, wasOpen = m_open;
    const QString table = m_table;
    const QStringList keys = m_keys;
    if (!Requery(error)) {
        m_rows = rows;
        m_keyValues = keyValues;
        m_fields = fields;
        m_keyIndex = keyIndex;
        m_keysInRows = keysInRows;
        m_open = wasOpen;
        m_table = table;
        m_keys = keys;
        m_pos = standing < 0 ? m_pos : standing;
        return false;
    }
    QList<QVariantList> now;
    now.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        now << identityOf(i);
    const auto same = [](const QVariantList& a, const QVariantList& b) { return a == b; };
    const int to = browseTarget(move, before, standing, now, same);
    m_pos = to < 0 ? 0 : to;
    return true;
}

QVariantList Recordset::identityOf(int pos) const { return m_keys.isEmpty() ? m_rows[pos] : keyOf(pos); }

QVariantList Recordset::keyOf(int pos) const
{
    if (!m_keysInRows)
        return m_keyValues[pos];
    QVariantList key;
    for (int i : m_keyIndex)
        key << m_rows[pos][i];
    return key;
}

int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Recordset::value(int index) const
{
    if (index < 0 || index >= m_fields.size())
        return QVariant();
    if (m_adding || !m_pending.isEmpty())
        if (index < m_pending.size() && index < m_dirty.size() && m_dirty[index])
            return m_pending[index];
    if (m_adding)
        return QVariant();
    if (m_pos < 0 || m_pos >= m_rows.size())
        return QVariant();
    return m_rows[m_pos][index];
}

QVariant Recordset::value(const QString& field) const { return value(fieldIndex(field)); }

void Recordset::setValue(const QString& field, const QVariant& v)
{
    const int i = fieldIndex(field);
    if (i < 0)
        return;
    if (m_pending.size() != m_fields.size()) {
        m_pending = QVariantList(m_fields.size());
        m_dirty = QList<bool>(m_fields.size(), false);
    }
    m_pending[i] = v;
    m_dirty[i] = true;
}

void Recordset::AddNew()
{
    m_adding = true;
    m_pending = QVariantList(m_fields.size());
    m_dirty = QList<bool>(m_fields.size(), false);
}

void Recordset::CancelUpdate()
{
    m_adding = false;
    m_pending.clear();
    m_dirty.clear();
}

bool Recordset::writable(QString* error) const
{
    if (!m_table.isEmpty() && !m_keys.isEmpty())
        return true;
    if (error)
        *error = m_table.isEmpty()
            ? QStringLiteral("This set of rows cannot be updated.")
            : QStringLiteral("This set of rows cannot be updated: the table '%1' has no declared key.").arg(m_table);
    return false;
}

bool Recordset::Update(QString* error)
{
    if (!writable(error))
        return false;
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < m_dirty.size(); ++i)
        if (m_dirty[i]) {
            cols << quoted(m_fields[i]);
            vals << m_pending[i];
        }
    QSqlQuery q(m_db);
    // How to find the written row again: the new row by its rowid (just inserted on
    // this connection), a rewritten one by its key (with the key's new values).
    QString where;
    QVariantList whereValues;
    if (m_adding) {
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quoted(m_table), cols.join(','), QStringList(cols.size(), QStringLiteral("?")).join(','));
        q.prepare(sql);
        bindAll(q, vals);
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        where = QStringLiteral("rowid = ?");
        whereValues = {q.lastInsertId()};
    } else {
        if (m_pos < 0 || m_pos >= m_rows.size()) {
            if (error)
                *error = QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");
            return false;
        }
        QVariantList key = keyOf(m_pos);
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral(" = ?");
            q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(quoted(m_table), sets.join(','), keyCondition(m_keys)));
            bindAll(q, vals + key);
            if (!execOnRow(q, error))
                return false;
            for (int k = 0; k < m_keys.size(); ++k) {
                const int f = fieldIndex(m_keys[k]);
                if (f >= 0 && m_dirty[f])
                    key[k] = m_pending[f];
            }
        }
        where = keyCondition(m_keys);
        whereValues = key;
    }
    // Read the written row back, so defaults and conversions show as stored.
    QStringList fields;
    for (const QString& k : m_keys)
        fields << quoted(k);
    for (const QString& f : m_fields)
        fields << quoted(f);
    QSqlQuery back(m_db);
    back.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(fields.join(','), quoted(m_table), where));
    bindAll(back, whereValues);
    QVariantList row, key;
    if (back.exec() && back.next()) {
        for (int i = 0; i < m_keys.size(); ++i)
            key << back.value(i);
        for (int i = 0; i < m_fields.size(); ++i)
            row << back.value(m_keys.size() + i);
    }
    // Kept in the rows' own values when they hold the key (read back as stored).
    if (m_adding) {
        m_rows << row;
        if (!m_keysInRows)
            m_keyValues << key;
        m_pos = m_rows.size() - 1;
    } else if (!row.isEmpty()) {
        m_rows[m_pos] = row;
        if (!m_keysInRows)
            m_keyValues[m_pos] = key;
    }
    m_adding = false;
    m_pending.clear();
    m_dirty.clear();
    return true;
}

bool Recordset::Delete(QString* error)
{
    if (!writable(error))
        return false;
    if (m_pos < 0 || m_pos >= m_rows.size()) {
        if (error)
            *error = QStringLiteral("There is no current row to delete.");
        return false;
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(m_table), keyCondition(m_keys)));
    bindAll(q, keyOf(m_pos));
    if (!execOnRow(q, error))
        return false;
    m_rows.removeAt(m_pos);
    if (!m_keysInRows)
        m_keyValues.removeAt(m_pos);
    return true;
}

} // namespace velto
