#pragma once
// New keys of the tables whose rows the program numbers itself (MaxPlusOneKey).
//
// A key is never given out twice, not even after the row that had it was deleted:
// rows of other tables may still point at the old key (assignments, flows,
// estimates, documents of a cost centre: whatever a deletion check does not
// cover), and a new row with that key would silently inherit them. So each table
// keeps its high-water mark, the highest key it ever gave out, in KeyMarks, and a
// new key lies above both that mark and the table's largest key.
//
// The number a screen shows at New is a proposal only (MaxPlusOneKey, read without
// a lock). The key itself is taken inside the save's write transaction, where no
// other workstation can take the same one:
//
//     Tx tx(db);
//     const NewKey k = takeNewKey(db, "Item", "ItemId");
//     if (!k.ok()) ... roll back; tell k.error once the transaction has ended
//     ... INSERT the row with k.key, its lines, postings ...
//     tx.commit();
//
// A key the user typed (where a screen lets him) goes through claimKey inside the
// transaction instead: it is kept when no row holds it. Deleting a row by its key
// calls retireKey in the delete's transaction, so a row that predates the marks
// (or was written by other means) is covered as well.
//
// Table and column names are the program's own (checked to be plain identifiers);
// keys go into SQL as bound values.
#include "core/platform/schema.h"

#include <QSqlDatabase>
#include <QString>

namespace velto {

struct NewKey {
    int key = 0;         // the key, 0 when none was given
    bool taken = false;  // claimKey: a row holds the typed key already
    QString error;       // why no key was given (a failed query, no transaction, ...)
    bool ok() const { return key > 0; }
};

// The proposal shown at New: 1 + the larger of the table's largest key and its
// high-water mark (1 for a new table). Reads only.
NewKey MaxPlusOneKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn);

// Inside the save's transaction: the next key, recorded as the table's mark.
NewKey takeNewKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn);

// Inside the save's transaction: a typed key for a new row. taken when a row of the
// table holds it; otherwise it is kept (and raises the mark when above it).
NewKey claimKey(const QSqlDatabase& db, const QString& table, const QString& keyColumn, int key);

// Inside the delete's transaction: the deleted row's key is never proposed again.
bool retireKey(const QSqlDatabase& db, const QString& table, int key, QString* error);

// The table's high-water mark (0 when none is recorded); -1 when it cannot be read.
int keyMark(const QSqlDatabase& db, const QString& table);

// The platform's own tables (KeyMarks) for the year database.
SchemaModule platformSchemaModule();

} // namespace velto
