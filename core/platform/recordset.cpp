#include "core/platform/recordset.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velto {

namespace {

const QString kRowId = QStringLiteral("__velto_rowid");

// The one table a plain "select ... from T [where ...] [order by ...]" reads; empty
// for joins, unions, groupings and anything else that cannot be written back.
QString singleTable(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*select\\s+(?!distinct\\b)(.+?)\\s+from\\s+\"?([A-Za-z_][A-Za-z0-9_]*)\"?\\s*(?:(?:as\\s+)?[A-Za-z_][A-Za-z0-9_]*\\s*)?(where\\b.*|order\\s+by\\b.*)?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(sql);
    if (!m.hasMatch())
        return QString();
    const QString rest = m.captured(3);
    static const QRegularExpression bad(QStringLiteral("\\b(join|union|group\\s+by|having)\\b|\\(\\s*select\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (m.captured(1).contains(bad) || rest.contains(bad))
        return QString();
    static const QRegularExpression aggregate(QStringLiteral("\\b(count|sum|max|min|avg)\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
    if (m.captured(1).contains(aggregate))
        return QString();
    return m.captured(2);
}

void bindAll(QSqlQuery& q, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
}

} // namespace

bool Recordset::open(const QSqlDatabase& db, const QString& sql, const QVariantList& params, QString* error)
{
    close();
    m_db = db;
    m_sql = sql;
    m_params = params;
    m_table = singleTable(sql);
    return Requery(error);
}

void Recordset::close()
{
    m_db = QSqlDatabase();
    m_open = false;
    m_rows.clear();
    m_rowids.clear();
    m_fields.clear();
    m_pending.clear();
    m_dirty.clear();
    m_adding = false;
    m_pos = 0;
}

bool Recordset::Requery(QString* error)
{
    const int keep = m_pos;
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    bool withRowId = !m_table.isEmpty();
    QString sql = m_sql;
    if (withRowId) {
        static const QRegularExpression sel(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
        sql.replace(sel, QStringLiteral("SELECT \"%1\".rowid AS %2, ").arg(m_table, kRowId));
    }
    if (!q.prepare(sql) || (bindAll(q, m_params), !q.exec())) {
        if (!withRowId) {
            if (error)
                *error = q.lastError().text();
            m_open = false;
            return false;
        }
        // Not a shape we can write back: read it as it is.
        withRowId = false;
        m_table.clear();
        q = QSqlQuery(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(m_sql) || (bindAll(q, m_params), !q.exec())) {
            if (error)
                *error = q.lastError().text();
            m_open = false;
            return false;
        }
    }
    m_rows.clear();
    m_rowids.clear();
    m_fields.clear();
    const QSqlRecord rec = q.record();
    const int first = withRowId ? 1 : 0;
    for (int i = first; i < rec.count(); ++i)
        m_fields << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(m_fields.size());
        for (int i = first; i < rec.count(); ++i)
            row << q.value(i);
        m_rows << row;
        m_rowids << (withRowId ? q.value(0).toLongLong() : -1);
    }
    m_open = true;
    m_adding = false;
    m_pos = (keep >= 0 && keep < m_rows.size()) ? keep : 0;
    return true;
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

bool Recordset::Update(QString* error)
{
    if (m_table.isEmpty()) {
        if (error)
            *error = QStringLiteral("This set of rows cannot be updated.");
        return false;
    }
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < m_dirty.size(); ++i)
        if (m_dirty[i]) {
            cols << QLatin1Char('"') + m_fields[i] + QLatin1Char('"');
            vals << m_pending[i];
        }
    QSqlQuery q(m_db);
    qint64 rowid = -1;
    if (m_adding) {
        const QString sql = cols.isEmpty()
            ? QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(m_table)
            : QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                  .arg(m_table, cols.join(','), QStringList(cols.size(), QStringLiteral("?")).join(','));
        q.prepare(sql);
        bindAll(q, vals);
        if (!q.exec()) {
            if (error)
                *error = q.lastError().text();
            return false;
        }
        rowid = q.lastInsertId().toLongLong();
    } else {
        if (m_pos < 0 || m_pos >= m_rows.size()) {
            if (error)
                *error = QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");
            return false;
        }
        rowid = m_rowids[m_pos];
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral("=?");
            q.prepare(QStringLiteral("UPDATE \"%1\" SET %2 WHERE rowid=?").arg(m_table, sets.join(',')));
            bindAll(q, vals + QVariantList{rowid});
            if (!q.exec()) {
                if (error)
                    *error = q.lastError().text();
                return false;
            }
            if (q.numRowsAffected() == 0) {
                if (error)
                    *error = QStringLiteral("The row was changed or deleted by another user.");
                return false;
            }
        }
    }
    // Read the written row back, so defaults and conversions show as stored.
    QStringList fields;
    for (const QString& f : m_fields)
        fields << QLatin1Char('"') + f + QLatin1Char('"');
    QSqlQuery back(m_db);
    back.prepare(QStringLiteral("SELECT %1 FROM \"%2\" WHERE rowid=?").arg(fields.join(','), m_table));
    back.addBindValue(rowid);
    QVariantList row;
    if (back.exec() && back.next())
        for (int i = 0; i < m_fields.size(); ++i)
            row << back.value(i);
    if (m_adding) {
        m_rows << row;
        m_rowids << rowid;
        m_pos = m_rows.size() - 1;
    } else if (!row.isEmpty()) {
        m_rows[m_pos] = row;
    }
    m_adding = false;
    m_pending.clear();
    m_dirty.clear();
    return true;
}

bool Recordset::Delete(QString* error)
{
    if (m_table.isEmpty() || m_pos < 0 || m_pos >= m_rows.size()) {
        if (error)
            *error = QStringLiteral("There is no current row to delete.");
        return false;
    }
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE rowid=?").arg(m_table));
    q.addBindValue(m_rowids[m_pos]);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    m_rows.removeAt(m_pos);
    m_rowids.removeAt(m_pos);
    return true;
}

} // namespace velto
