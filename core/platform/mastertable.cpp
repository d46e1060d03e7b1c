#include "core/platform/mastertable.h"

#include "core/platform/clsprod.h"

#include <QRegularExpression>

namespace velto {

bool MasterTable::isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool MasterTable::validate(const MasterDecl& d, QString* why)
{
    QStringList names{d.table, d.keyColumn, d.nameColumn};
    for (const InUseCheck& c : d.inUse)
        names << c.table << c.column;
    for (const QString& n : names) {
        if (!isIdentifier(n)) {
            if (why)
                *why = QStringLiteral("not a table or column name: '%1'").arg(n);
            return false;
        }
    }
    return true;
}

QString MasterTable::browseSql() const
{
    QString sql = QStringLiteral("SELECT * FROM %1").arg(m_d.table);
    if (!m_d.rowFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_d.rowFilter;
    sql += QStringLiteral(" ORDER BY ") + (m_d.browseOrder.isEmpty() ? m_d.keyColumn : m_d.browseOrder);
    return sql;
}

QString MasterTable::nameListSql() const
{
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(m_d.keyColumn, m_d.nameColumn, m_d.table);
    if (!m_d.rowFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_d.rowFilter;
    return sql + QStringLiteral(" ORDER BY %1, %2").arg(m_d.nameColumn, m_d.keyColumn);
}

QString MasterTable::rowSql() const
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_d.table, m_d.keyColumn);
}

int MasterTable::nextKey()
{
    const QVariant v = m_p.Retrieve_Id(QStringLiteral("SELECT MAX(%1) FROM %2").arg(m_d.keyColumn, m_d.table));
    if (!v.isValid() || m_p.lastFailed())
        return 0;
    return v.toInt() + 1;
}

bool MasterTable::nameInUse(const QString& name, int ownKey, bool* failed)
{
    const bool found = m_p.chk_rec_exst(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 <> ?").arg(m_d.table, m_d.nameColumn, m_d.keyColumn),
        {name, ownKey});
    if (failed)
        *failed = m_p.lastFailed();
    return found;
}

int MasterTable::firstInUse(int key, const QString& name, bool* failed)
{
    *failed = false;
    for (int i = 0; i < m_d.inUse.size(); ++i) {
        const InUseCheck& c = m_d.inUse.at(i);
        const bool byName = c.by == InUseCheck::By::Name;
        QString sql = byName ? QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(%2) = ? COLLATE NOCASE").arg(c.table, c.column)
                             : QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(c.table, c.column);
        if (!c.condition.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(c.condition);
        const bool found = m_p.chk_rec_exst(sql, {byName ? QVariant(name.trimmed()) : QVariant(key)});
        if (m_p.lastFailed()) {
            *failed = true;
            return i;
        }
        if (found)
            return i;
    }
    return -1;
}

QString MasterTable::inUseRefusal(int key, const QString& name)
{
    bool failed = false;
    const int i = firstInUse(key, name, &failed);
    if (failed)
        return QStringLiteral("It could not be checked whether this record is used in '%1', so it is kept.")
            .arg(m_d.inUse.at(i).table);
    return i < 0 ? QString() : m_d.inUse.at(i).message;
}

bool MasterTable::keyExists(int key, bool* failed)
{
    const bool found = m_p.chk_rec_exst(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_d.table, m_d.keyColumn), {key});
    *failed = m_p.lastFailed();
    return found;
}

int MasterTable::insertRow(const ColumnValues& values, QString* why, int typedKey)
{
    int key = 0;
    if (m_d.keyTyped) {
        bool failed = false;
        if (typedKey <= 0 || keyExists(typedKey, &failed) || failed) {
            *why = failed ? QStringLiteral("the key could not be checked")
                          : QStringLiteral("the key %1 is already used").arg(typedKey);
            return 0;
        }
        key = typedKey;
    } else {
        key = nextKey();
    }
    if (key <= 0) {
        *why = QStringLiteral("the next key could not be read");
        return 0;
    }
    QStringList cols{m_d.keyColumn};
    QStringList marks{QStringLiteral("?")};
    QVariantList params{key};
    for (const auto& [col, value] : values) {
        cols << col;
        marks << QStringLiteral("?");
        params << value;
    }
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_d.table, cols.join(u", "), marks.join(u", "));
    if (!m_p.update_rec(sql, params)) {
        *why = QStringLiteral("the row could not be added");
        return 0;
    }
    return key;
}

bool MasterTable::updateRow(int key, const ColumnValues& values, QString* why)
{
    QStringList sets;
    QVariantList params;
    for (const auto& [col, value] : values) {
        sets << col + QStringLiteral(" = ?");
        params << value;
    }
    if (sets.isEmpty())
        sets << QStringLiteral("%1 = %1").arg(m_d.keyColumn);
    params << key;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m_d.table, sets.join(u", "), m_d.keyColumn);
    if (!m_p.update_rec(sql, params)) {
        *why = QStringLiteral("the row could not be rewritten");
        return false;
    }
    if (m_p.rowsAffected() == 0) {
        *why = QStringLiteral("the row no longer exists: another workstation may have deleted it");
        return false;
    }
    return true;
}

bool MasterTable::deleteRow(int key, QString* why)
{
    if (!m_p.update_rec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_d.table, m_d.keyColumn), {key})) {
        *why = QStringLiteral("the row could not be deleted");
        return false;
    }
    if (m_p.rowsAffected() == 0) {
        *why = QStringLiteral("the row no longer exists: another workstation may have deleted it");
        return false;
    }
    return true;
}

double leadingValue(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

} // namespace velto
