#pragma once
// An updatable set of rows read by one query: the screens' browse sets and scratch
// sets. The rows are read at once; moving is by position; changes are written back
// to the one table the query reads (found from its FROM clause), row by row, by
// the table's declared primary key, with bound values. A table without one can be
// read but not written through a set. A rewrite or delete that finds no row under
// the key it read (another workstation changed or deleted it) is a failure.
#include "core/platform/browselist.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace velto {

class Recordset {
public:
    Recordset() = default;

    // Runs the query; false (with *error) when it fails. The set stays closed then.
    bool open(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {},
              QString* error = nullptr);
    void close();
    bool isOpen() const { return m_open; }
    // Reads the rows again with the same query and parameters; keeps the position
    // when it is still inside the set.
    bool Requery(QString* error = nullptr);
    // A browse button on a browse set: reads the rows again and moves to the row the
    // move reaches from the current one, by its key (browselist.h), so rows other
    // workstations added are reached and rows they deleted passed over. False (with
    // *error) when the read failed: the rows and the position stay as they were.
    bool Browse(BrowseMove move, QString* error = nullptr);

    int RecordCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Before the first row / after the last row (the set's BOF and EOF).
    bool BOF() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool atEnd() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    int position() const { return m_pos; }
    void MoveFirst() { m_pos = 0; }
    void MoveLast() { m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }
    void MoveNext() { if (m_pos < m_rows.size()) ++m_pos; }
    void MovePrevious() { if (m_pos >= 0) --m_pos; }
    void moveTo(int row) { m_pos = row; }

    QStringList fieldNames() const { return m_fields; }
    int fieldCount() const { return m_fields.size(); }
    int fieldIndex(const QString& name) const; // letter case ignored; -1 when none
    // Value of the current row; invalid QVariant outside the set or for an unknown field.
    QVariant value(const QString& field) const;
    QVariant value(int index) const;
    // Changes a field of the current row (or of the row being added) in memory.
    void setValue(const QString& field, const QVariant& value);

    // Starts a new row; Update() inserts it and makes it the current row.
    void AddNew();
    bool Update(QString* error = nullptr);
    void CancelUpdate();
    // Deletes the current row from the table and from the set.
    bool Delete(QString* error = nullptr);
    // The table the query reads; empty for joins, groupings and the like. Its rows
    // are written back only when it has a declared primary key.
    QString table() const { return m_table; }
    // The table's primary key columns; empty when the set cannot be written back.
    QStringList keyColumns() const { return m_keys; }

private:
    QSqlDatabase m_db;
    bool writable(QString* error) const;

    QString m_sql, m_table;
    QString m_source;  // the table's name in the query (its alias, if any)
    QVariantList m_params;
    QStringList m_fields;
    QList<QVariantList> m_rows;
    QStringList m_keys;
    QList<QVariantList> m_keyValues;  // the key of each row as read (unless kept in the rows)
    bool m_keysInRows = false;        // the query selects the key columns itself
    QList<int> m_keyIndex;            // ... at these fields
    QVariantList keyOf(int pos) const;
    QVariantList identityOf(int pos) const;  // the key, or the whole row without one
    QVariantList m_pending;
    QList<bool> m_dirty;
    bool m_adding = false;
    bool m_open = false;
    int m_pos = 0;
};

} // namespace velto
