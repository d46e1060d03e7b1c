/*
 * Checks and stores two lists of the production settings: the stoppage types and the employees
 * placed under each head. The readers return the stored rows in serial order, or nullopt with the
 * error text. Each save runs its own validation, deletes the old rows and inserts the given ones,
 * and commits last. The staff grouping is validated inside its transaction, because its cycle test
 * depends on rows stored for other heads. Typed names become employee keys through one helper,
 * used by both the check and the insert.
 */
#include "production/prodsettings.h"

#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "core/platform/transaction.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace velto {

namespace {

const QString NoRowsText = QStringLiteral("Please Enter the  details by clicking the grid heading...");

// The number a typed text holds; a text that is no number counts as 0.
Decimal valueOf(const QString& text)
{
    const Decimal d = parseNumber(text.trimmed());
    return d.isValid() ? d : Decimal();
}

SettingsRefusal refusal(const QString& text, int row = -1, MsgIcon icon = MsgIcon::Critical)
{
    SettingsRefusal r;
    r.text = text;
    r.row = row;
    r.icon = icon;
    return r;
}

// The first pair of rows with the same trimmed text: its first row.
int firstDuplicate(const QStringList& texts, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // Returns the earlier row of the pair, so A, B, C, B gives 1. Blank texts compare equal as
    // well, so two empty rows count as a duplicate.
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j)
            if (texts[i].trimmed().compare(texts[j].trimmed(), cs) == 0)
                return i;
    return -1;
}

// The first employee of a name (trimmed, compared as the names are stored); 0 for none.
int staffIdOf(Sql& sql, const QString& name)
{
    // MIN picks the lowest StaffId when several employees share the name, and yields NULL when
    // none does. The caller asks sql.failed() to tell an unknown name from a read that failed.
    const QVariant id = sql.scalar(QStringLiteral("SELECT MIN(StaffId) FROM Staff WHERE TRIM(StaffName) = ? COLLATE NOCASE"), {name.trimmed()});
    return id.isNull() ? 0 : id.toInt();
}

} // namespace

// Ends without a number; the caller appends the one-based row.
QString ProductionSettings::cycleText()
{
    return QStringLiteral("A Supervisor/Head cannot be placed under his own subordinate...for the SlNo.");
}

std::optional<QList<StoppageType>> ProductionSettings::stoppageTypes(QString* error)
{
    QList<StoppageType> out;
    Sql sql(m_db);
    // Rows gathered before a failure are dropped, so a partial list never reaches a caller that
    // might save it back.
    if (!sql.forEach(QStringLiteral("SELECT slno, ProdStopType, EfficiencyPerc FROM ProdEffConstraints ORDER BY slno"), {},
                     [&](const QSqlQuery& q) {
                         out.append({q.value(0).toInt(), q.value(1).toString().trimmed(), Decimal::fromVariant(q.value(2))});
                     })) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return out;
}

std::optional<QStringList> ProductionSettings::staffGroup(int headId, QString* error)
{
    QStringList out;
    Sql sql(m_db);
    // The LEFT JOIN keeps a subordinate whose Staff row is gone as an empty name, which
    // ValidateStaffGroup() refuses until a name is entered.
    if (!sql.forEach(QStringLiteral("SELECT s.StaffName FROM StaffGrouping g LEFT JOIN Staff s ON s.StaffId = g.StaffIdSubOr "
                                    "WHERE g.StaffId = ? ORDER BY g.slno"),
                     {headId}, [&](const QSqlQuery& q) { out.append(q.value(0).toString().trimmed()); })) {
        if (error)
            *error = sql.error();
        return std::nullopt;
    }
    return out;
}

SettingsRefusal ProductionSettings::ValidateStoppageTypes(const QList<StoppageTypeRow>& rows)
{
    QStringList names;
    for (const StoppageTypeRow& r : rows)
        names << r.name;
    // Tested before the blank-name loop, so two unnamed rows are reported as duplicates and a
    // single one as a missing name. Letter case counts here, unlike in the staff grouping.
    if (firstDuplicate(names) >= 0)
        return refusal(QStringLiteral("Duplication of  Production DownTime Type Not Allowed !!!"), 0);
    if (rows.isEmpty())
        return refusal(NoRowsText, -1, MsgIcon::Information);
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].name.trimmed().isEmpty())
            return refusal(QStringLiteral("Enter a Valid  Production DownTime Type  for the SlNo.") + rows[i].slNo.trimmed(), i);
    return {};
}

DocOutcome ProductionSettings::SaveStoppageTypes(const QList<StoppageTypeRow>& rows)
{
    if (const SettingsRefusal r = ValidateStoppageTypes(rows); !r.ok())
        return DocOutcome::refused(r.text, r.row);
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    Sql sql(m_db, true);
    if (!sql.exec(QStringLiteral("DELETE FROM ProdEffConstraints")))
        return DocOutcome::failed(sql.error());
    // Serial and percentage go through valueOf(), so a text that is no number is stored as 0. The
    // name is trimmed first and then cut to 99 characters.
    for (const StoppageTypeRow& r : rows)
        if (!sql.exec(QStringLiteral("INSERT INTO ProdEffConstraints (slno, ProdStopType, EfficiencyPerc) VALUES (?, ?, ?)"),
                      {valueOf(r.slNo).toDouble(), r.name.trimmed().left(99), valueOf(r.percent).toDouble()}))
            return DocOutcome::failed(sql.error());
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done();
}

SettingsRefusal ProductionSettings::ValidateStaffGroup(int headId, const QStringList& names)
{
    if (headId <= 0) {
        SettingsRefusal r = refusal(QStringLiteral("You have to select a Supervisor/Head from the List First!!!"));
        r.focusHeads = true;
        return r;
    }
    // Names find their employee whatever their letter case, so two names that differ
    // only in it are one employee listed twice.
    if (firstDuplicate(names, Qt::CaseInsensitive) >= 0)
        return refusal(QStringLiteral("Duplication of  Employee names Not Allowed !!!"), 0);
    if (names.isEmpty())
        return refusal(NoRowsText, -1, MsgIcon::Information);
    Sql sql(m_db);
    QList<int> ids;
    for (int i = 0; i < names.size(); ++i) {
        const QString serial = QString::number(i + 1);
        if (names[i].trimmed().isEmpty())
            return refusal(QStringLiteral("Enter a Valid  Employee Name  for the SlNo.") + serial, i);
        const int id = staffIdOf(sql, names[i]);
        // Asked before the id is looked at, since a failed read must not be reported as an unknown
        // employee.
        if (sql.failed())
            return refusal(QStringLiteral("The employees could not be read, so nothing was stored.\n") + sql.error());
        if (id == 0)
            return refusal(QStringLiteral("Employee Name  Not Exists...for the SlNo.") + serial, i);
        ids.append(id);
    }
    // The grouping as it would stand: the head's rows replaced by these.
    QHash<int, QList<int>> below;
    // The head's own rows are left out because the save deletes them; counting them could refuse a
    // grouping over a link that is about to go.
    if (!sql.forEach(QStringLiteral("SELECT StaffId, StaffIdSubOr FROM StaffGrouping WHERE StaffId <> ?"), {headId},
                     [&](const QSqlQuery& q) { below[q.value(0).toInt()].append(q.value(1).toInt()); }))
        return refusal(QStringLiteral("The grouping could not be read, so nothing was stored.\n") + sql.error());
    for (int i = 0; i < ids.size(); ++i) {
        // Refused when the head is the subordinate or can be reached below him.
        QList<int> open{ids[i]};
        QSet<int> seen;
        bool cycle = false;
        // Walks down from the new subordinate, level by level. With head 5 and stored links 7 to 8
        // and 8 to 5, adding 7 visits 7, 8 and then 5, and is refused. The head named under
        // himself is caught on the first step. The seen set ends the walk even if the stored rows
        // already hold a loop that does not pass through the head.
        while (!open.isEmpty() && !cycle) {
            const int at = open.takeFirst();
            if (at == headId)
                cycle = true;
            else if (!seen.contains(at)) {
                seen.insert(at);
                open += below.value(at);
            }
        }
        if (cycle)
            return refusal(cycleText() + QString::number(i + 1), i);
    }
    return {};
}

DocOutcome ProductionSettings::SaveStaffGroup(int headId, const QStringList& names, const QString& headShown)
{
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Checked again under the write lock: another workstation may have deleted the
    // head or grouped meanwhile.
    const DocOutcome gone = refuseMissingMasters(m_db, {{QStringLiteral("staff"), headId, headShown, -1, QStringLiteral("head")}});
    if (!gone.ok())
        return gone;
    if (const SettingsRefusal r = ValidateStaffGroup(headId, names); !r.ok())
        return DocOutcome::refused(r.text, r.row);
    Sql sql(m_db, true);
    if (!sql.exec(QStringLiteral("DELETE FROM StaffGrouping WHERE StaffId = ?"), {headId}))
        return DocOutcome::failed(sql.error());
    for (int i = 0; i < names.size(); ++i) {
        // Looked up again, since the validation returns only a refusal and not its ids. The
        // failure test stands before the insert, so a failed lookup does not store an id of 0.
        const int id = staffIdOf(sql, names[i]);
        if (sql.failed() || !sql.exec(QStringLiteral("INSERT INTO StaffGrouping (slno, StaffId, StaffIdSubOr) VALUES (?, ?, ?)"),
                                      {double(i + 1), headId, id}))
            return DocOutcome::failed(sql.error());
    }
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(headId);
}

} // namespace velto
