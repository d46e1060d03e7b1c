/*
 * Proposes, checks and finds the numbers of the reports in InspectionIn, reads their stored grids
 * and writes their rows. The look-ups are free functions, so a screen can call them before saving;
 * CommonReportWrite::check runs the number test again at save time, adds the customer and item
 * test, and writeHeader stores the row. Each look-up keeps a failed read apart from an empty
 * result, so that a database error is not taken for a free number or a missing report.
 */
#include "quality/commonreport.h"

#include "core/platform/dates.h"

#include <QSqlQuery>

namespace velto::quality {

std::optional<int> proposedCommonNo(const QSqlDatabase& db)
{
    return nextRunningNo(db, QStringLiteral("InspectionIn"));
}

// exceptId leaves the report's own row out, so saving it again under its old number is no clash.
bool commonNoTaken(const QSqlDatabase& db, const QString& insNo, int exceptId, bool* failed)
{
    bool ok = false;
    const QVariant v = docsql::scalar(
        db, QStringLiteral("SELECT 1 FROM InspectionIn WHERE trim(InsNo) = ? COLLATE NOCASE AND Id <> ? LIMIT 1"),
        {insNo.trimmed(), exceptId}, &ok);
    if (failed)
        *failed = !ok;
    // A failed read answers true even when the caller passed no failed pointer, so an unread table
    // cannot make a number look free.
    return !ok || v.isValid();
}

int findCommonReport(const QSqlDatabase& db, const QString& insNo)
{
    bool ok = false;
    const QVariant v = docsql::scalar(
        db, QStringLiteral("SELECT Id FROM InspectionIn WHERE trim(InsNo) = ? COLLATE NOCASE ORDER BY Id LIMIT 1"),
        {insNo.trimmed()}, &ok);
    if (!ok)
        return -1;
    return v.isValid() ? v.toInt() : 0;
}

QList<CommonChoice> commonReportsFor(const QSqlDatabase& db, qint64 custId, qint64 itemId, bool* ok)
{
    QList<CommonChoice> out;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    *ok = q.prepare(QStringLiteral("SELECT Id, InsNo FROM InspectionIn WHERE CustId = ? AND ItemId = ? ORDER BY Id"));
    if (*ok) {
        q.addBindValue(custId);
        q.addBindValue(itemId);
        *ok = q.exec();
    }
    while (*ok && q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// On false both outputs keep the values the caller gave them.
bool commonReportGrid(const QSqlDatabase& db, int id, QString* insData, int* totRows)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT InsData, TotRows FROM InspectionIn WHERE Id = ?")))
        return false;
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    *insData = q.value(0).toString();
    *totRows = q.value(1).toInt();
    return true;
}

DocOutcome CommonReportWrite::check(const QSqlDatabase& db, int key, bool adding)
{
    Q_UNUSED(adding);
    bool failed = false;
    const bool taken = commonNoTaken(db, m_r.insNo, key, &failed);
    // A failed read goes in as nullopt, which numberRefusal reports as unreadable numbers instead
    // of as a duplicate.
    if (auto refusal = numberRefusal(failed ? std::nullopt : std::optional<bool>(taken), CommonNoTakenText))
        return *refusal;
    // The lists the screen offered may be older than another workstation's delete.
    if (auto refusal = customerOrItemGone(db, m_r.custId, m_r.custName, m_r))
        return *refusal;
    return DocOutcome::done(key);
}

DocOutcome CommonReportWrite::writeHeader(const QSqlDatabase& db, int key, bool adding)
{
    // The values stand in the order of the column names; a column added to one list needs its
    // value at the same place in the other.
    return writeSheetRow(db, QStringLiteral("InsNo, InsDate, CustId, ItemId, Qty"),
                         {m_r.insNo.trimmed(), storedDayText(m_r.insDate), m_r.custId, m_r.itemId, m_r.qty}, key, adding);
}

} // namespace velto::quality
