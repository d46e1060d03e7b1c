/*
 * Builds and runs the SQL that lists, adds, rewrites and deletes the rows of one declared table.
 * Saving and deleting each open a Tx, run their checks and the caller's steps around the write,
 * and commit last, so an earlier return leaves nothing committed by them. Before a delete, the
 * declaration's own in-use checks are joined with the registered references and queried in turn
 * until one finds a row. Results travel as a MasterOutcome: a refusal carries words for the user,
 * a failure carries its cause.
 */
#include "core/platform/mastertable.h"

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/transaction.h"

#include <QRegularExpression>
#include <algorithm>

namespace velto {

// SQL cannot bind a table or column name as a parameter, so names are pasted into the statements
// and must have this form first. "PartyId" and "_tmp1" pass; "1st", "Party Id" and the empty
// string do not.
bool MasterTable::isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

bool MasterTable::validate(const MasterDecl& d, QString* why)
{
    QStringList names{d.table, d.keyColumn, d.nameColumn};
    for (const InUseCheck& c : d.inUse) {
        names << c.table << c.column;
        // A scope is optional and is checked only when given. The other names are required: an
        // empty one stays in the list and fails the pattern.
        if (!c.scope.isEmpty())
            names << c.scope;
    }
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
    // Without a browse order the rows come by key, which puts the row with the largest key last.
    sql += QStringLiteral(" ORDER BY ") + (m_d.browseOrder.isEmpty() ? m_d.keyColumn : m_d.browseOrder);
    return sql;
}

QString MasterTable::nameListSql() const
{
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3").arg(m_d.keyColumn, m_d.nameColumn, m_d.table);
    if (!m_d.rowFilter.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_d.rowFilter;
    // The key breaks ties, so rows sharing a name keep a fixed order.
    return sql + QStringLiteral(" ORDER BY %1, %2").arg(m_d.nameColumn, m_d.keyColumn);
}

QString MasterTable::rowSql() const
{
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_d.table, m_d.keyColumn);
}

int MasterTable::proposedKey(QString* why)
{
    const NewKey k = MaxPlusOneKey(m_p.dbconnection, m_d.table, m_d.keyColumn);
    if (!k.ok() && why)
        *why = k.error;
    return k.key;
}

bool MasterTable::nameInUse(const QString& name, int ownKey, bool* failed)
{
    // The database ignores the case of ASCII letters only: names of the same length
    // are read and compared here, so "Ünal" and "ünal" are one name too.
    QList<clsProd::ListRow> rows;
    // The query only narrows the candidates; the loop below decides. For "Ravi" it brings back
    // "RAVI" and "Rave", both four long, and only "RAVI" then compares equal.
    const bool read = m_p.listRows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 <> ? AND %1 IS NOT NULL "
                                                  "AND (%1 = ? OR LENGTH(%1) = ?)")
                                       .arg(m_d.nameColumn, m_d.table, m_d.keyColumn),
                                   {ownKey, name, name.size()}, false, &rows);
    // A failed read can look like a free name, so a caller must test *failed before it trusts a
    // false result.
    if (failed)
        *failed = !read;
    for (const clsProd::ListRow& r : rows)
        if (QString::compare(r.text.trimmed(), name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<InUseCheck> inUseChecksOf(const QString& masterTable, const QList<InUseCheck>& own, const QString& usedInForm)
{
    QList<InUseCheck> out = own;
    // Looks in the growing list, not just in the screen's own checks, so a reference declared
    // twice is added once. Conditions count too: an own check limited to "IsExpense = 1" does not
    // cover a reference to the same column without a condition, and both are then run.
    auto covered = [&out](const MasterRef& r) {
        return std::any_of(out.cbegin(), out.cend(), [&r](const InUseCheck& c) {
            return c.table.compare(r.table, Qt::CaseInsensitive) == 0 && c.column.compare(r.column, Qt::CaseInsensitive) == 0
                && c.by == r.by && c.condition.simplified() == r.condition.simplified()
                && c.scope.compare(r.scope, Qt::CaseInsensitive) == 0;
        });
    };
    for (const MasterRef& r : MasterReferences::to(masterTable))
        if (!covered(r))
            out << InUseCheck{r.table, r.column, r.condition, usedInForm.arg(r.screen), r.by, r.scope};
    return out;
}

int firstInUseOf(clsProd& p, const QList<InUseCheck>& checks, const QVariant& key, const QString& name, bool* failed,
                 QString* why, const QVariant& scope)
{
    *failed = false;
    // Without the declarations the list may lack references, and finding no row would not prove
    // the record unused. This is reported as a failure, with -1 because no single check is to
    // blame.
    if (!MasterReferences::installed()) {
        *failed = true;
        if (why)
            *why = QStringLiteral("It could not be checked whether this record is in use, so it is kept.");
        return -1;
    }
    for (int i = 0; i < checks.size(); ++i) {
        const InUseCheck& c = checks.at(i);
        const bool byName = c.by == InUseCheck::By::Name;
        if (byName && name.trimmed().isEmpty())
            continue;  // a row without a name is named by no ledger line
        // The stored text is trimmed in SQL and the name is trimmed before binding, so " Ravi" in
        // a ledger line matches "Ravi ". A key is compared as it is.
        QString sql = byName ? QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(%2) = ? COLLATE NOCASE").arg(c.table, c.column)
                             : QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(c.table, c.column);
        QVariantList values{byName ? QVariant(name.trimmed()) : key};
        // The order of the values must follow the question marks: the key or name first, then the
        // scope. With both, the text reads "WHERE C = ? AND S = ?" and the values are key, scope.
        if (!c.scope.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(c.scope);
            values << scope;
        }
        // The brackets keep a condition containing OR in one piece. Without them "A = 1 OR B = 2"
        // would match any row with B = 2, whatever key it holds.
        if (!c.condition.isEmpty())
            sql += QStringLiteral(" AND (%1)").arg(c.condition);
        sql += QStringLiteral(" LIMIT 1");
        const bool found = p.chk_rec_exst(sql, values);
        // Asked before the result is used, because a failed query and a query without rows can
        // both come back as not found. The index returned here names the check that failed, not
        // one that found a row.
        if (p.lastFailed()) {
            *failed = true;
            if (why)
                *why = QStringLiteral("It could not be checked whether this record is used in '%1', so it is kept.").arg(c.table);
            return i;
        }
        if (found)
            return i;
    }
    return -1;
}

QList<InUseCheck> MasterTable::inUseChecks() const
{
    return inUseChecksOf(m_d.table, m_d.inUse, m_d.messages.usedIn);
}

int MasterTable::firstInUse(int key, bool* failed, QString* why)
{
    *failed = false;
    const QList<InUseCheck> checks = inUseChecks();
    // The checks by name look for the name the row has as stored.
    QString name;
    // The name is read only when some check needs it, which spares a query for masters referred to
    // by key alone. It comes from the table because ledger lines hold the stored name, not one
    // being typed.
    if (std::any_of(checks.cbegin(), checks.cend(), [](const InUseCheck& c) { return c.by == InUseCheck::By::Name; })) {
        name = m_p.Retrieve_Name(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(m_d.nameColumn, m_d.table, m_d.keyColumn),
                                 {key});
        if (m_p.lastFailed()) {
            *failed = true;
            if (why)
                *why = QStringLiteral("It could not be checked whether this record is in use, so it is kept.");
            return -1;
        }
    }
    return firstInUseOf(m_p, checks, key, name, failed, why);
}

// An empty result means the row may go, so every declared check needs a message of its own. The
// failing paths below firstInUse fill the reason, which keeps a failure from reading as
// permission.
QString MasterTable::inUseRefusal(int key)
{
    bool failed = false;
    QString why;
    const int i = firstInUse(key, &failed, &why);
    if (failed)
        return why;
    // The index is valid here because inUseChecks builds the list again in the same order that
    // firstInUse used.
    return i < 0 ? QString() : inUseChecks().at(i).message;
}

MasterOutcome MasterTable::save(bool adding, int key, const QString& name, const ColumnValues& values,
                                const MasterStep& more, const MasterPrepare& prepare, const QString& shown)
{
    // Opened before the first read, so the checks and the write see one state of the table.
    // Returning before the commit at the end gives up the whole save.
    Tx tx(m_p.dbconnection);
    if (!tx.ok())
        return MasterOutcome::failed(tx.error());
    if (!adding) {
        const MasterOutcome there = refuseGone(key, shown.trimmed().isEmpty() ? name : shown, false);
        if (!there.done())
            return there;
    }

    // Checked here, under the write lock: no other workstation can add the name
    // between the check and the write.
    if (m_d.uniqueName) {
        bool failed = false;
        // When rewriting, the row's own key is left out, or saving it under an unchanged name
        // would be refused as a duplicate.
        const bool taken = nameInUse(name, adding ? 0 : key, &failed);
        if (failed)
            return MasterOutcome::failed(QStringLiteral("the name could not be checked"));
        if (taken) {
            const MasterMessages& m = m_d.messages;
            // A new row always gets the common wording; a rewrite gets its own wording only if the
            // screen declared one.
            MasterOutcome out = MasterOutcome::refused(
                !adding && !m.duplicateOnModify.isEmpty() ? m.duplicateOnModify : m.duplicate,
                MasterOutcome::Reason::NameTaken);
            out.icon = m.duplicateIcon;
            return out;
        }
    }

    ColumnValues row = values;
    // The name goes in here, so the caller's values should not hold the name column as well, or
    // the statement would list it twice.
    row.prepend(qMakePair(m_d.nameColumn, QVariant(name)));
    QString why;
    if (adding) {
        // A key above 0 was chosen by the user and is claimed as it stands; 0 or less asks for the
        // next one. A taken key is tested first because the user can cure it by typing another,
        // while other errors end as failures.
        const NewKey k = key > 0 ? claimKey(m_p.dbconnection, m_d.table, m_d.keyColumn, key)
                                 : takeNewKey(m_p.dbconnection, m_d.table, m_d.keyColumn);
        if (k.taken)
            return MasterOutcome::refused(m_d.messages.duplicateKey, MasterOutcome::Reason::KeyTaken);
        if (!k.ok())
            return MasterOutcome::failed(QStringLiteral("the new key could not be taken: ") + k.error);
        key = k.key;
    }
    // Runs once the key is settled but before the write, so it can still read the old row and
    // change the values about to be written.
    if (prepare) {
        const MasterOutcome step = prepare(key, row);
        if (!step.done())
            return step;
    }
    if (adding) {
        if (!insertRow(key, row, &why))
            return MasterOutcome::failed(why);
    } else if (!updateRow(key, row, &why)) {
        return MasterOutcome::failed(why);
    }
    // Runs after the write, so sub-rows can refer to a row that exists, and before the commit, so
    // a refusal here undoes that row too.
    if (more) {
        const MasterOutcome step = more(key);
        if (!step.done())
            return step;
    }
    if (!tx.commit())
        return MasterOutcome::failed(tx.error());
    MasterOutcome out;
    out.key = key;
    return out;
}

MasterOutcome MasterTable::remove(int key, const MasterStep& before, const MasterStep& related, const QString& shown)
{
    Tx tx(m_p.dbconnection);
    if (!tx.ok())
        return MasterOutcome::failed(tx.error());
    if (const MasterOutcome there = refuseGone(key, shown, true); !there.done())
        return there;
    if (before) {
        const MasterOutcome step = before(key);
        if (!step.done())
            return step;
    }
    // Checked under the write lock: no row can start to use the record before it goes.
    const QString refusal = inUseRefusal(key);
    if (!refusal.isEmpty())
        return MasterOutcome::refused(refusal, MasterOutcome::Reason::InUse);
    if (related) {
        const MasterOutcome step = related(key);
        if (!step.done())
            return step;
    }
    QString why;
    if (!deleteRow(key, &why))
        return MasterOutcome::failed(why);
    // Recorded in the same transaction as the delete, so a key is not retired while its row stays,
    // nor the row removed with its key unrecorded.
    if (!retireKey(m_p.dbconnection, m_d.table, key, &why))
        return MasterOutcome::failed(QStringLiteral("the deleted key could not be recorded: ") + why);
    if (!tx.commit())
        return MasterOutcome::failed(tx.error());
    MasterOutcome out;
    out.key = key;
    return out;
}

MasterOutcome MasterTable::refuseGone(int key, const QString& shown, bool deleting)
{
    const bool there =
        m_p.chk_rec_exst(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_d.table, m_d.keyColumn), {key});
    // A failed query must not pass for a missing row, or the user would be told that the record
    // was deleted.
    if (m_p.lastFailed())
        return MasterOutcome::failed(QStringLiteral("the row could not be read"));
    if (there)
        return MasterOutcome::ok();
    const MasterDef* m = MasterReferences::master(m_d.table);
    // A table with no registered master still gets a usable text, built from its declaration and
    // the plain word "record".
    const MasterDef def = m ? *m : MasterDef{m_d.table, m_d.keyColumn, m_d.nameColumn, QStringLiteral("record")};
    const QString named = shown.trimmed().isEmpty() ? QString::number(key) : shown.trimmed();
    return MasterOutcome::refused(deleting ? masterDeleteGoneText(def, named) : masterGoneText(def, named),
                                  MasterOutcome::Reason::Gone);
}

// Columns, marks and parameters grow together, with the key first. Key 5 and the single value Name
// give "INSERT INTO T (K, Name) VALUES (?, ?)" with 5 and the name bound. The reason is written
// without a null test, so why must point to a string.
bool MasterTable::insertRow(int key, const ColumnValues& values, QString* why)
{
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
        return false;
    }
    return true;
}

bool MasterTable::updateRow(int key, const ColumnValues& values, QString* why)
{
    QStringList sets;
    QVariantList params;
    for (const auto& [col, value] : values) {
        sets << col + QStringLiteral(" = ?");
        params << value;
    }
    // With no values the statement would have an empty SET. Setting the key to itself keeps it
    // valid, and the row count below still tells whether the row is there.
    if (sets.isEmpty())
        sets << QStringLiteral("%1 = %1").arg(m_d.keyColumn);
    // The key is bound last because its question mark stands in the WHERE, after those of the SET
    // list.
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
    // Deleting a missing row is no SQL error, so only the row count shows it.
    if (m_p.rowsAffected() == 0) {
        *why = QStringLiteral("the row no longer exists: another workstation may have deleted it");
        return false;
    }
    return true;
}

} // namespace velto
