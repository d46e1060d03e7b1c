/*
 * Tells how much of an item the internal work orders still expect back and moves those balances
 * for the return notes. A failed read yields an empty optional, so a zero is a real figure. Draws
 * and give-backs go through m_draw, while DcTally on the order header is handled here:
 * UpdateIwoTally sets it and RestoreIwoBalances clears it again.
 */
#include "production/iwobalances.h"

#include "core/platform/sql.h"
#include "core/platform/transaction.h"

namespace velto {

namespace {

BalanceScope scopeOf(qint64 workOrderId)
{
    // With an id of 0 or below docId keeps its default, which stands for every order with
    // something open.
    BalanceScope s;
    if (workOrderId > 0)
        s.docId = workOrderId;
    return s;
}

} // namespace

std::optional<Quantity> IwoBalances::IwoOpenBalance(qint64 itemId, qint64 workOrderId)
{
    bool ok = false;
    const Quantity q = m_draw.available(scopeOf(workOrderId), itemId, &ok);
    return ok ? std::optional<Quantity>(q) : std::nullopt;
}

std::optional<Quantity> IwoBalances::expectedBack(qint64 itemId, qint64 workOrderId)
{
    Sql sql(m_db);
    const QVariant sum = workOrderId > 0
                             ? sql.scalar(QStringLiteral("SELECT SUM(Qty) FROM ProdnIWOissSub WHERE ItemId = ? AND DcId = ?"), {itemId, workOrderId})
                             : sql.scalar(QStringLiteral("SELECT SUM(Qty) FROM ProdnIWOissSub WHERE ItemId = ?"), {itemId});
    if (sql.failed())
        return std::nullopt;
    return Decimal::fromVariant(sum).qty();
}

DocBalanceDraw::Result IwoBalances::draw(qint64 itemId, const Quantity& qty, qint64 workOrderId)
{
    return m_draw.draw(scopeOf(workOrderId), itemId, qty);
}

bool IwoBalances::RestoreIwoBalances(const QList<QPair<qint64, stock::PairList>>& lines, QString* error)
{
    // A failing line stops the loop with earlier lines already given back, so the caller must roll
    // back on false.
    QList<qint64> touched;
    for (const auto& [itemId, trace] : lines)
        if (!m_draw.giveBack(itemId, trace, &touched, error))
            return false;
    // Without this return the statement below would be built with an empty IN list.
    if (touched.isEmpty())
        return true;
    QList<int> ids;
    for (qint64 id : touched)
        ids.append(int(id));
    Sql sql(m_db);
    if (!sql.exec(QStringLiteral("UPDATE ProdnIWOiss SET DcTally = 0 WHERE DcId IN (%1)").arg(placeholders(int(ids.size()))),
                  boundIds(ids))) {
        if (error)
            *error = sql.error();
        return false;
    }
    return true;
}

bool IwoBalances::UpdateIwoTally(QString* error)
{
    // Open means above 0.0005: a leftover of 0.0004 lets the order be tallied, one of 0.001 keeps
    // it open.
    if (!requireTransaction(m_db, error))
        return false;
    Sql sql(m_db);
    // Balances never go below 0, so "nothing open on any row" is what a sum of 0 or
    // less means, without one row's figure hiding another's open balance.
    if (!sql.exec(QStringLiteral("UPDATE ProdnIWOiss SET DcTally = 1 WHERE COALESCE(DcTally, 0) = 0 "
                                 "AND EXISTS (SELECT 1 FROM ProdnIWOissSub s WHERE s.DcId = ProdnIWOiss.DcId) "
                                 "AND NOT EXISTS (SELECT 1 FROM ProdnIWOissSub s WHERE s.DcId = ProdnIWOiss.DcId AND s.BalQty > 0.0005)"))) {
        if (error)
            *error = sql.error();
        return false;
    }
    return true;
}

} // namespace velto
