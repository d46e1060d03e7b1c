#include "production/headseff.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QHash>
#include <QSqlQuery>

namespace velto {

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
    if (runs == 0)
        return Decimal();
    const Decimal avg = (sum / Decimal(runs)).rounded(2);
    return avg.isValid() ? avg : Decimal();
}

std::optional<QList<StaffTreeRow>> HeadsEfficiency::ExpandStaffTree(int headId, const QDate& day)
{
    Sql sql(m_db);
    // The whole grouping and the names, read once.
    QHash<int, QList<int>> below;
    QHash<int, QString> names;
    if (!sql.forEach(QStringLiteral("SELECT StaffId, StaffIdSubOr FROM StaffGrouping ORDER BY StaffId, slno"), {},
                     [&](const QSqlQuery& q) { below[q.value(0).toInt()].append(q.value(1).toInt()); })
        || !sql.forEach(QStringLiteral("SELECT StaffId, StaffName FROM staff"), {},
                        [&](const QSqlQuery& q) { names.insert(q.value(0).toInt(), q.value(1).toString().trimmed()); }))
        return std::nullopt;
    struct Pending {
        int staffId;
        QList<int> path;  // the head down to this person
    };
    QList<StaffTreeRow> rows;
    QList<Pending> level{{headId, {headId}}};
    while (!level.isEmpty()) {
        QList<Pending> next;
        for (const Pending& p : level) {
            for (int sub : below.value(p.staffId)) {
                if (p.path.contains(sub))
                    continue;  // a stored cycle ends here
                StaffTreeRow r;
                r.staffId = sub;
                r.name = names.value(sub);
                r.head = below.contains(sub);
                if (!r.head) {
                    const std::optional<Decimal> e = OperatorDayEfficiency(sub, day);
                    if (!e)
                        return std::nullopt;
                    r.efficiency = *e;
                } else {
                    next.append({sub, p.path + QList<int>{sub}});
                }
                rows.append(r);
            }
        }
        level = next;
    }
    return rows;
}

Decimal HeadsEfficiency::HeadEfficiency(const QList<StaffTreeRow>& tree)
{
    Decimal sum;
    int operators = 0;
    for (const StaffTreeRow& r : tree) {
        sum += r.efficiency;
        if (!r.head)
            ++operators;
    }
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
    QList<HeadFigure> out;
    for (int head : heads) {
        const std::optional<QList<StaffTreeRow>> tree = ExpandStaffTree(head, day);
        if (!tree)
            return std::nullopt;
        const QString name = sql.scalar(QStringLiteral("SELECT StaffName FROM staff WHERE StaffId = ?"), {head}).toString().trimmed();
        if (sql.failed())
            return std::nullopt;
        out.append({head, name, HeadEfficiency(*tree)});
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
    if (sql.failed())
        return std::nullopt;
    return any;
}

std::optional<QList<HeadFigure>> HeadsEfficiency::stored(const QDate& day)
{
    QList<HeadFigure> out;
    Sql sql(m_db);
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
    if (!*runs)
        return DocOutcome::refused(noRunsToSaveText());
    Sql sql(m_db, true);
    const QString when = storedDayText(day);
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
