/*
 * Runs the save or deletion of a document as a fixed series of steps inside one write transaction.
 * Each step is a virtual call on the DocumentWrite and returns a DocOutcome; the first one that is
 * not Done is returned as it stands, and leaving the function before the commit rolls everything
 * back. A new document gets its key before the steps start, so header, lines and postings share
 * it. The docsql helpers bind the values and hand back a reason or a success flag, while table and
 * column names go into the SQL text itself.
 */
#include "core/platform/docsave.h"

#include "core/platform/keymarks.h"
#include "core/platform/sqlerror.h"
#include "core/platform/transaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace velto {

namespace {

// Table and column names cannot be bound as parameters, so only letters, digits and underscores,
// not starting with a digit, are let into the statement text.
bool plainName(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

QString errorText(const QSqlQuery& q)
{
    const QString t = sqlErrorText(q.lastError());
    // A blank driver message is replaced so that a failure still carries a reason for the log.
    return t.trimmed().isEmpty() ? QStringLiteral("the database gave no reason") : t;
}

} // namespace

namespace docsql {

bool exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QString* why, int* rows)
{
    // All values are checked before the statement is prepared, so one bad number among them leaves
    // the database untouched.
    for (const QVariant& v : values) {
        const int type = v.metaType().id();
        if ((type == QMetaType::Double || type == QMetaType::Float) && !std::isfinite(v.toDouble())) {
            if (why)
                *why = QStringLiteral("A quantity, rate or value is not a valid number; nothing was written.");
            return false;
        }
    }
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        if (why)
            *why = errorText(q);
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (why)
            *why = errorText(q);
        return false;
    }
    if (rows)
        *rows = q.numRowsAffected();
    return true;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values, bool* ok)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool good = q.prepare(sql);
    if (good) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        good = q.exec();
    }
    // An invalid result means either a failed statement or no row; only *ok tells the two apart,
    // so callers must test it first.
    if (ok)
        *ok = good;
    if (!good || !q.next())
        return QVariant();
    return q.value(0);
}

} // namespace docsql

DocOutcome DocumentWrite::deleteHeader(const QSqlDatabase& db, int key)
{
    if (!plainName(table()) || !plainName(keyColumn()))
        return DocOutcome::failed(QStringLiteral("The document's table is not a plain name."));
    QString why;
    int rows = 0;
    if (!docsql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table(), keyColumn()), {key}, &why, &rows))
        return DocOutcome::failed(why);
    // The statement succeeds even when it matches nothing, so the row count is what shows that the
    // document was still there.
    if (rows != 1)
        return DocOutcome::failed(QStringLiteral("%1 %2 was not found; another workstation may have deleted it.")
                                      .arg(table())
                                      .arg(key));
    // The key is retired in the same transaction as the delete. If that fails, the failed outcome
    // makes deleteDocument roll the delete back too, so no key disappears without being recorded.
    if (!retireKey(db, table(), key, &why))
        return DocOutcome::failed(QStringLiteral("The deleted key could not be recorded: ") + why);
    return DocOutcome::done(key);
}

// Read inside the transaction, so the row cannot go away before the save ends.
DocOutcome DocumentWrite::stillThere(const QSqlDatabase& db, int key)
{
    bool ok = false;
    const QVariant v = docsql::scalar(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(table(), keyColumn()), {key}, &ok);
    if (!ok)
        return DocOutcome::failed(QStringLiteral("%1 %2 could not be read.").arg(table()).arg(key));
    return v.isValid() ? DocOutcome::done(key) : DocOutcome::deletedElsewhere(key);
}

DocOutcome saveDocument(QSqlDatabase db, DocumentWrite& doc, bool adding, int key)
{
    // Both names are checked before the transaction begins, so a bad name never takes the write
    // lock.
    if (!plainName(doc.table()) || !plainName(doc.keyColumn()))
        return DocOutcome::failed(QStringLiteral("The document's table is not a plain name."));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    if (adding) {
        // A typed key lies above every key ever given: a deleted document's key is
        // never taken again.
        const int typed = doc.typedKey();
        if (typed > 0) {
            // The mark is the highest key given so far, and a negative one means it could not be
            // read. With a mark of 41, a typed 41 is refused and 42 goes on to be claimed.
            const int mark = keyMark(db, doc.table());
            if (mark < 0)
                return DocOutcome::failed(QStringLiteral("The keys given so far could not be read."));
            if (typed <= mark)
                return DocOutcome::refused(QStringLiteral("The number %1 was given before; enter a number above %2.").arg(typed).arg(mark),
                                           -1, QStringLiteral("id"));
        }
        const NewKey k = typed > 0 ? claimKey(db, doc.table(), doc.keyColumn(), typed) : takeNewKey(db, doc.table(), doc.keyColumn());
        // Tested ahead of the general failure so that the user gets a refusal pointing at the id
        // field rather than a logged error.
        if (k.taken)
            return DocOutcome::refused(QStringLiteral("The number %1 is already in use; enter another.").arg(typed), -1,
                                       QStringLiteral("id"));
        if (!k.ok())
            return DocOutcome::failed(QStringLiteral("The new key could not be taken: ") + k.error);
        // When adding, the key passed in by the caller is ignored and replaced here; the steps and
        // the final outcome use the new one.
        key = k.key;
    } else if (key <= 0) {
        return DocOutcome::failed(QStringLiteral("No document is shown."));
    } else if (const DocOutcome there = doc.stillThere(db, key); !there.ok()) {
        return there;
    }
    // The order matters: check runs before anything is written, and undo must give back the old
    // postings and lines before writeLines and post put in the new ones. A new document has
    // nothing to undo, so that step just succeeds.
    for (int step = 0; step < 5; ++step) {
        DocOutcome o;
        switch (step) {
        case 0: o = doc.check(db, key, adding); break;
        case 1: o = doc.writeHeader(db, key, adding); break;
        case 2: o = adding ? DocOutcome::done(key) : doc.undo(db, key); break;
        case 3: o = doc.writeLines(db, key); break;
        case 4: o = doc.post(db, key, adding); break;
        }
        if (!o.ok())
            return o;  // the guard rolls everything back
    }
    // Done is reported only after the commit has succeeded; a failed commit is a failed save
    // although every step passed.
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(key);
}

DocOutcome deleteDocument(QSqlDatabase db, DocumentWrite& doc, int key)
{
    if (key <= 0)
        return DocOutcome::failed(QStringLiteral("No document is shown."));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Asked under the write lock, so the row found here cannot be deleted by another workstation
    // before the steps below have run.
    if (const DocOutcome there = doc.stillThere(db, key); !there.ok())
        return there;
    // undo comes before deleteHeader, so the postings and line rows are given back while their
    // header row still exists.
    for (int step = 0; step < 3; ++step) {
        DocOutcome o;
        switch (step) {
        case 0: o = doc.checkDelete(db, key); break;
        case 1: o = doc.undo(db, key); break;
        case 2: o = doc.deleteHeader(db, key); break;
        }
        if (!o.ok())
            return o;
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(key);
}

} // namespace velto
