/*
 * Stores, reads, deletes and reports machine breakdowns kept in the BrkDown table. The details and
 * the action share the DetCorrect column: composeDetCorrect joins them on a save, and fromRow
 * splits them again for both the single read and the report. Saving and deleting open a Tx first,
 * check inside it that the row is still there, and commit as the last step, so each early return
 * leaves before the commit. Moments are written with one fixed text layout, which storedMoment
 * reads back by character position.
 */
#include "maintenance/breakdowns.h"

#include "core/platform/dates.h"
#include "core/platform/keymarks.h"
#include "core/platform/masterrefs.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "maintenance/failure.h"

#include <QSqlQuery>
#include <optional>

namespace velto::maintenance {

namespace {

// storedMoment depends on this layout position by position, so the two must change together.
const QString MomentFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString momentText(const QDateTime& t) { return t.toString(MomentFormat); }

// Inside the write transaction: a breakdown another workstation deleted first is
// refused as gone, with the Delete's text or the save's (nothing when it is there).
std::optional<DocOutcome> refuseGone(QSqlDatabase db, int id, bool deleting)
{
    Sql sql(db);
    const bool there = sql.exists(QStringLiteral("SELECT 1 FROM BrkDown WHERE id = ?"), {id});
    // A failed query must not pass for a missing row, so the error is tested before the answer is
    // used.
    if (sql.failed())
        return DocOutcome::failed(QStringLiteral("the breakdown could not be read: ") + sql.error());
    if (there)
        return std::nullopt;
    const MasterDef breakdown{QStringLiteral("BrkDown"), QStringLiteral("id"), {}, QStringLiteral("breakdown")};
    DocOutcome o = DocOutcome::refused(deleting ? masterDeleteGoneText(breakdown, QString::number(id))
                                                : masterGoneText(breakdown, QString::number(id)));
    // The key and the gone flag let the caller tell a vanished breakdown from the other refusals,
    // which leave gone unset here.
    o.key = id;
    o.gone = true;
    return o;
}

// "yyyy-MM-dd HH:mm:ss" read field by field: a report reads two per row, and the
// general date parser is slow at that count. The moments are wall-clock times; they
// are kept without a time zone, whose rules would only cost time here.
QDateTime storedMoment(const QVariant& v)
{
    const QString s = v.toString();
    const auto num = [&s](int at, int n) { return QStringView(s).mid(at, n).toInt(); };
    // In "2024-03-05 14:07:30" the year starts at 0, the month at 5, the day at 8, the hour at 11,
    // the minute at 14 and the second at 17. Text after the 19th character is ignored.
    if (s.size() >= 19 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-') && s.at(13) == QLatin1Char(':')) {
        const QDate d(num(0, 4), num(5, 2), num(8, 2));
        const QTime t(num(11, 2), num(14, 2), num(17, 2));
        if (d.isValid() && t.isValid())
            return QDateTime(d, t, Qt::UTC);
    }
    // Text of another shape, or with an impossible date or time, keeps only its day, as storedDate
    // reads it, and counts as midnight.
    return QDateTime(storedDate(v), QTime(0, 0), Qt::UTC);
}

// Reads the values in the order of Columns. The machine name is not among them, so machName stays
// empty.
Breakdown fromRow(const QSqlQuery& q)
{
    Breakdown b;
    b.id = q.value(0).toInt();
    b.date = storedMoment(q.value(1)).date();
    b.machId = q.value(2).toInt();
    splitDetCorrect(q.value(3).toString(), &b.details, &b.action);
    b.amount = Decimal::fromVariant(q.value(4));
    b.from = storedMoment(q.value(5));
    b.to = storedMoment(q.value(6));
    return b;
}

// fromRow takes these by position, 0 to 6, and breakdownReport reads the machine name behind them
// at 7: a column added here shifts both. A query using the list must give BrkDown the alias b.
const char* const Columns = "b.id, b.BrkDate, b.MachId, b.DetCorrect, b.Amt, b.BrkFrom, b.Brkto";

} // namespace

QString cleanBreakdownText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control || c == QLatin1Char('\n') || c == QLatin1Char('\r')
            || c == QLatin1Char('\t'))
            out.append(c);
    return out;
}

QString composeDetCorrect(const QString& details, const QString& action)
{
    // Cleaning takes the separator out of both halves, so the first one found on reading is the
    // one written here. It runs before the trimming, so that blanks uncovered by a removed control
    // character go too. The action is trimmed before its one blank is added, so reading and saving
    // a row repeatedly does not pile up blanks.
    return cleanBreakdownText(details).trimmed() + BreakdownTextSeparator + cleanBreakdownText(action).trimmed()
           + QLatin1Char(' ');
}

void splitDetCorrect(const QString& detCorrect, QString* details, QString* action)
{
    // Text without a separator counts wholly as details, with an empty action.
    const int at = detCorrect.indexOf(BreakdownTextSeparator);
    *details = at < 0 ? detCorrect : detCorrect.left(at);
    *action = at < 0 ? QString() : detCorrect.mid(at + 1);
}

qint64 minutesBetween(const QDateTime& from, const QDateTime& to)
{
    // Wall-clock minutes (both moments cut to their minute): the boundaries passed
    // are counted, and no time-zone rule shifts them.
    const auto minuteOfDay = [](const QTime& t) { return t.hour() * 60 + t.minute(); };
    // From 23:50:59 to 00:10:00 on the next day: 1 * 1440 + 10 - 1430 = 20 minutes, though
    // slightly less than that has passed.
    return from.date().daysTo(to.date()) * 1440 + minuteOfDay(to.time()) - minuteOfDay(from.time());
}

QString timeSpentText(qint64 minutes)
{
    // The sign is taken off first, because division and remainder of a negative number would each
    // carry a minus: -80 would otherwise show as -1 hours and -20 minutes.
    const qint64 m = minutes < 0 ? -minutes : minutes;
    return (minutes < 0 ? QStringLiteral("-") : QString()) + QString::number(m / 60) + QStringLiteral(" Hrs. ")
           + QString::number(m % 60) + QStringLiteral(" Mins");
}

bool readBreakdown(QSqlDatabase db, int id, Breakdown* out, QString* why)
{
    Sql sql(db);
    bool found = false;
    if (!sql.forEach(QStringLiteral("SELECT %1 FROM BrkDown b WHERE b.id = ?").arg(QLatin1String(Columns)), {id},
                     [&](const QSqlQuery& q) {
                         *out = fromRow(q);
                         found = true;
                     }))
        return fail(QStringLiteral("the breakdown could not be read"), sql.error(), why);
    // A query without rows still succeeds, so the flag is what reveals a missing breakdown; *out
    // is then left as it was.
    if (!found)
        return fail(QStringLiteral("the breakdown %1 does not exist any more").arg(id), QString(), why);
    return true;
}

DocOutcome saveBreakdown(QSqlDatabase db, Breakdown* b, bool isNew)
{
    // The checks on the entered values need no database and come before the transaction is opened.
    if (b->machId <= 0)
        return DocOutcome::refused(QStringLiteral("Please select a Machine....."), -1, QStringLiteral("machine"));
    if (b->details.trimmed().isEmpty())
        return DocOutcome::refused(QStringLiteral("Please Enter the Break Down Details....."), -1, QStringLiteral("details"));
    if (!b->amount.isValid())
        return DocOutcome::refused(b->amount.refusal(), -1, QStringLiteral("amount"));
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Only a rewrite can find its row gone; a new breakdown has none yet.
    if (!isNew)
        if (const std::optional<DocOutcome> gone = refuseGone(db, b->id, false))
            return *gone;
    // The machine as it is now: one deleted on another workstation is refused by name.
    if (const DocOutcome o = refuseMissingMasters(db, {NamedMaster{QStringLiteral("Machine"), b->machId, b->machName, -1,
                                                                   QStringLiteral("machine")}});
        !o.ok())
        return o;
    Sql sql(db);
    // Both statements share these values in this order. The INSERT puts the id in front of them,
    // the UPDATE behind them for its WHERE, so the column lists must follow suit.
    const QVariantList values{storedDayText(b->date), b->machId, composeDetCorrect(b->details, b->action),
                              b->amount.toVariant(), momentText(b->from), momentText(b->to)};
    if (isNew) {
        const NewKey k = takeNewKey(db, QStringLiteral("BrkDown"), QStringLiteral("id"));
        if (!k.ok())
            return DocOutcome::failed(QStringLiteral("the next id could not be taken: ") + k.error);
        if (!sql.exec(QStringLiteral("INSERT INTO BrkDown (id, BrkDate, MachId, DetCorrect, Amt, BrkFrom, Brkto) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      QVariantList{k.key} + values))
            return DocOutcome::failed(QStringLiteral("the breakdown could not be written: ") + sql.error());
        if (!tx.commit())
            return DocOutcome::failed(tx.error());
        // The id is written back only after the commit, so a failed save leaves b unchanged.
        b->id = k.key;
        return DocOutcome::done(k.key);
    }
    if (!sql.exec(QStringLiteral("UPDATE BrkDown SET BrkDate = ?, MachId = ?, DetCorrect = ?, Amt = ?, BrkFrom = ?, "
                                 "Brkto = ? WHERE id = ?"),
                  values + QVariantList{b->id}))
        return DocOutcome::failed(QStringLiteral("the breakdown could not be written: ") + sql.error());
    // The row was seen earlier in this same transaction, so a count other than one is treated as a
    // failure, not as a refusal, and nothing is committed.
    if (sql.rowsAffected() != 1)
        return DocOutcome::failed(QStringLiteral("the breakdown %1 does not exist any more").arg(b->id));
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(b->id);
}

DocOutcome deleteBreakdown(QSqlDatabase db, int id)
{
    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    if (const std::optional<DocOutcome> gone = refuseGone(db, id, true))
        return *gone;
    Sql sql(db);
    if (!sql.exec(QStringLiteral("DELETE FROM BrkDown WHERE id = ?"), {id}))
        return DocOutcome::failed(QStringLiteral("the breakdown could not be deleted: ") + sql.error());
    if (sql.rowsAffected() != 1)
        return DocOutcome::failed(QStringLiteral("the breakdown %1 does not exist any more").arg(id));
    QString why;
    // Retiring the key belongs to the same transaction as the delete: if it fails, the delete is
    // not committed either.
    if (!retireKey(db, QStringLiteral("BrkDown"), id, &why))
        return DocOutcome::failed(why);
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done(id);
}

bool breakdownReport(QSqlDatabase db, const QDate& from, const QDate& to, int machId, QList<BreakdownRow>* out,
                     QString* why)
{
    out->clear();
    // BrkDate holds the day at midnight: the range runs to the end of the last day.
    QString where = QStringLiteral("b.BrkDate >= ? AND b.BrkDate < ?");
    // For 1 to 31 March the upper bound is 1 April, itself excluded, so any time on the 31st still
    // counts.
    QVariantList params{storedDayText(from), storedDayText(to.addDays(1))};
    if (machId > 0) {
        where += QStringLiteral(" AND b.MachId = ?");
        // Appended after the two dates because the placeholders are bound in the order of the
        // conditions.
        params << machId;
    }
    Sql sql(db);
    // The LEFT JOIN keeps breakdowns whose machine is no longer stored; their machine name comes
    // out empty.
    const bool ok = sql.forEach(QStringLiteral("SELECT %1, m.MachName FROM BrkDown b LEFT JOIN Machine m ON m.MachId = b.MachId "
                                               "WHERE %2 ORDER BY b.id")
                                    .arg(QLatin1String(Columns), where),
                                params, [out](const QSqlQuery& q) { out->append({fromRow(q), q.value(7).toString()}); });
    return ok || fail(QStringLiteral("the breakdowns could not be read"), sql.error(), why);
}

} // namespace velto::maintenance
