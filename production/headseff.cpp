/*
 * Averages each operator's runs of a day, rolls those averages up to every head of the staff
 * grouping, and keeps the resulting figures per date in DailyProdHeadsEff. CalculateAllHeads reads
 * grouping, names and day averages once into a HeadsGroupingView, lets expandHead walk it for each
 * head, and passes each tree to HeadEfficiency. SaveHeadsEfficiency calculates nothing: it stores
 * the list its caller hands over. A failed read comes back as nullopt, so an empty list means that
 * the read worked and found no rows.
 */
#include "production/headseff.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QHash>
#include <QSqlQuery>

namespace velto {

// Adds work and bonus of each run, then divides by the number of runs: runs of 80 + 5 and 70 + 0
// give 155 / 2 = 77.5. readHeadsGrouping forms the same average from sums made in SQL, so a change
// of the rule belongs in both.
std::optional<Decimal> HeadsEfficiency::OperatorDayEfficiency(int staffId, const QDate& day)
{
    Decimal sum;
    int runs = 0;
    Sql sql(m_db);
    if (!sql.forEach(QStringLiteral("SELECT workEff, BonusEff FROM DailyProd WHERE Staff = ? AND ProdDateT = ?"),
                     {staffId, storedDayText(day)}, [&](const QSqlQuery& q) {
                         sum += Decimal::fromVariant(q.value(0)) + Decimal::fromVariant(q.value(1));
                         ++runs;
                     }))
        return std::nullopt;
    // A day without runs is 0, not nullopt, and must leave here before the division by the run
    // count.
    if (runs == 0)
        return Decimal();
    const Decimal avg = (sum / Decimal(runs)).rounded(2);
    return avg.isValid() ? avg : Decimal();
}

namespace {

// The grouping, the names and every operator's day, read once for all the heads of
// a calculation.
struct HeadsGroupingView {
    // Subordinates by leader, in slno order. Having a key here is what makes a person a head in
    // expandHead.
    QHash<int, QList<int>> below;
    QHash<int, QString> names;
    QHash<int, Decimal> dayEfficiency;  // employees with runs on the day
};

// The three reads are chained with ||, so the first failure skips the rest and the whole view is
// given up; a half-filled view never reaches the expansion.
std::optional<HeadsGroupingView> readHeadsGrouping(const QSqlDatabase& db, const QDate& day)
{
    HeadsGroupingView g;
    QHash<int, QPair<Decimal, int>> sums;
    Sql sql(db);
    if (!sql.forEach(QStringLiteral("SELECT StaffId, StaffIdSubOr FROM StaffGrouping ORDER BY StaffId, slno"), {},
                     [&](const QSqlQuery& q) { g.below[q.value(0).toInt()].append(q.value(1).toInt()); })
        || !sql.forEach(QStringLiteral("SELECT StaffId, StaffName FROM staff WHERE StaffId IN (SELECT StaffId FROM StaffGrouping "
                                       "UNION SELECT StaffIdSubOr FROM StaffGrouping)"),
                        {},
                        [&](const QSqlQuery& q) { g.names.insert(q.value(0).toInt(), q.value(1).toString().trimmed()); })
        // Summed per operator by the database: the stored figures carry two places, and
        // the sum read back to six places is exact.
        || !sql.forEach(QStringLiteral("SELECT Staff, SUM(workEff + BonusEff), COUNT(*) FROM DailyProd WHERE ProdDateT = ? "
                                       "GROUP BY Staff"),
                        {storedDayText(day)},
                        [&](const QSqlQuery& q) {
                            sums.insert(q.value(0).toInt(), {Decimal::fromVariant(q.value(1)), q.value(2).toInt()});
                        }))
        return std::nullopt;
    // The count cannot be 0 here, because GROUP BY returns a row only for an operator with at
    // least one run. Operators without runs get no entry at all.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        const Decimal avg = (it.value().first / Decimal(it.value().second)).rounded(2);
        g.dayEfficiency.insert(it.key(), avg.isValid() ? avg : Decimal());
    }
    return g;
}

// Walks the grouping breadth first and leaves the head himself out of the rows. With 1 leading 2
// and 3, and 2 leading 4, the rows are 2, 3, 4.
QList<StaffTreeRow> expandHead(const HeadsGroupingView& g, int headId)
{
    struct Pending {
        int staffId;
        // Kept per branch instead of one set of visited people, so that only a repeat on the same
        // branch is dropped.
        QList<int> path;  // the head down to this person
    };
    QList<StaffTreeRow> rows;
    QList<Pending> level{{headId, {headId}}};
    while (!level.isEmpty()) {
        QList<Pending> next;
        for (const Pending& p : level) {
            for (int sub : g.below.value(p.staffId)) {
                // With 1 leading 2 and 2 leading 1, the path at 2 is {1, 2}, so 1 is skipped. No
                // path can repeat a person, which is what makes the outer loop end.
                if (p.path.contains(sub))
                    continue;  // a stored cycle ends here
                StaffTreeRow r;
                r.staffId = sub;
                r.name = g.names.value(sub);
                r.head = g.below.contains(sub);
                // An operator without runs that day takes the default of 0 and still counts in the
                // divisor of HeadEfficiency. A head keeps 0 and is queued for the next level
                // instead.
                if (!r.head)
                    r.efficiency = g.dayEfficiency.value(sub);
                else
                    next.append({sub, p.path + QList<int>{sub}});
                rows.append(r);
            }
        }
        level = next;
    }
    return rows;
}

} // namespace

// Reads the entire grouping even for a single head; for many heads CalculateAllHeads shares one
// read.
std::optional<QList<StaffTreeRow>> HeadsEfficiency::ExpandStaffTree(int headId, const QDate& day)
{
    const std::optional<HeadsGroupingView> g = readHeadsGrouping(m_db, day);
    if (!g)
        return std::nullopt;
    return expandHead(*g, headId);
}

// Heads carry 0, so adding every row is harmless while only operators are counted. Operators at
// 80, 90 and 0 give 170 / 3 = 56.67.
Decimal HeadsEfficiency::HeadEfficiency(const QList<StaffTreeRow>& tree)
{
    Decimal sum;
    int operators = 0;
    for (const StaffTreeRow& r : tree) {
        sum += r.efficiency;
        if (!r.head)
            ++operators;
    }
    // An empty tree, or one holding heads only, has no divisor and counts as 0.
    if (operators == 0)
        return Decimal();
    const Decimal e = (sum / Decimal(operators)).rounded(2);
    return e.isValid() ? e : Decimal();
}

std::optional<QList<HeadFigure>> HeadsEfficiency::CalculateAllHeads(const QDate& day, QList<StaffTreeRow>* lastTree,
                                                                     QString* lastName)
{
    QList<int> heads;
    Sql sql(m_db);
    if (!sql.forEach(QStringLiteral("SELECT DISTINCT StaffId FROM StaffGrouping ORDER BY StaffId"), {},
                     [&](const QSqlQuery& q) { heads.append(q.value(0).toInt()); }))
        return std::nullopt;
    const std::optional<HeadsGroupingView> g = readHeadsGrouping(m_db, day);
    if (!g)
        return std::nullopt;
    QList<HeadFigure> out;
    for (int head : heads) {
        // expandHead returns a plain list, so this optional is always filled and may be
        // dereferenced unchecked.
        const std::optional<QList<StaffTreeRow>> tree = expandHead(*g, head);
        const QString name = g->names.value(head);
        out.append({head, name, HeadEfficiency(*tree)});
        // Overwritten on each pass, which leaves the head with the highest StaffId. Without heads,
        // or after a failed read, the caller's values stay untouched.
        if (lastTree)
            *lastTree = *tree;
        if (lastName)
            *lastName = name;
    }
    return out;
}

std::optional<bool> HeadsEfficiency::hasRuns(const QDate& day)
{
    Sql sql(m_db);
    const bool any = sql.exists(QStringLiteral("SELECT 1 FROM DailyProd WHERE ProdDateT = ?"), {storedDayText(day)});
    // A false from exists may also come from a failed query, so the failure is asked for before
    // the answer is used.
    if (sql.failed())
        return std::nullopt;
    return any;
}

std::optional<QList<HeadFigure>> HeadsEfficiency::stored(const QDate& day)
{
    QList<HeadFigure> out;
    Sql sql(m_db);
    // The LEFT JOIN keeps a figure whose person is no longer in staff; its name is then empty.
    if (!sql.forEach(QStringLiteral("SELECT h.staffId, s.StaffName, h.EffPerc FROM DailyProdHeadsEff h LEFT JOIN staff s "
                                    "ON s.StaffId = h.staffId WHERE h.ProdDateT = ? ORDER BY s.StaffName"),
                     {storedDayText(day)}, [&](const QSqlQuery& q) {
                         out.append({q.value(0).toInt(), q.value(1).toString().trimmed(), Decimal::fromVariant(q.value(2)).rounded(2)});
                     }))
        return std::nullopt;
    return out;
}

// The date's rows are replaced whatever the screen last read: figures another
// workstation stored meanwhile are never doubled.
DocOutcome HeadsEfficiency::SaveHeadsEfficiency(const QDate& day, const QList<HeadFigure>& figures)
{
    Tx tx(m_db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    const std::optional<bool> runs = hasRuns(day);
    if (!runs)
        return DocOutcome::failed(QStringLiteral("The production log could not be read."));
    // Missing runs are a refusal with a text for the user, whereas an unreadable log above is a
    // failure.
    if (!*runs)
        return DocOutcome::refused(noRunsToSaveText());
    Sql sql(m_db, true);
    const QString when = storedDayText(day);
    // Runs before the inserts in the same transaction. An empty list of figures therefore leaves
    // the date with no rows.
    if (!sql.exec(QStringLiteral("DELETE FROM DailyProdHeadsEff WHERE ProdDateT = ?"), {when}))
        return DocOutcome::failed(sql.error());
    for (const HeadFigure& h : figures)
        if (!sql.exec(QStringLiteral("INSERT INTO DailyProdHeadsEff (ProdDateT, staffId, EffPerc) VALUES (?, ?, ?)"),
                      {when, h.staffId, h.efficiency.rounded(2).toDouble()}))
            return DocOutcome::failed(sql.error());
    if (!tx.commit())
        return DocOutcome::failed(tx.error());
    return DocOutcome::done();
}

} // namespace velto
