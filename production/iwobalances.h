#pragma once
// The expected-back balances of the internal work orders as the return notes of
// produced material draw them: the open quantity of an item ("Qty. Left"), the draw
// (oldest work order first, or from the one work order chosen, cancelled ones
// included, since cancelling touches no balance), its exact give-back, and the
// tally of the work orders with nothing left to receive.
//
// Work orders are held by their DcId: their numbers repeat across financial years.
// The writing calls join the caller's transaction (velto::Tx).
#include "core/platform/decimal.h"
#include "documents/docbalancedraw.h"
#include "stock/pairlist.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace velto {

class IwoBalances {
public:
    explicit IwoBalances(QSqlDatabase db) : m_db(db), m_draw(std::move(db), BalanceKind::InternalWorkOrder) {}

    // The open balance of the item in the chosen work order (workOrderId above 0), or
    // over every work order with something open; nullopt when it could not be read.
    std::optional<Quantity> IwoOpenBalance(qint64 itemId, qint64 workOrderId);
    // What the chosen work order (or all of them, tallied and cancelled ones too)
    // expected back of the item at first, whatever has been returned since.
    std::optional<Quantity> expectedBack(qint64 itemId, qint64 workOrderId);
    // Draws the item's quantity from the chosen work order, or oldest first.
    DocBalanceDraw::Result draw(qint64 itemId, const Quantity& qty, qint64 workOrderId);
    // Gives every line's trace back pair by pair (item, trace) and untallies the
    // work orders it touched.
    bool RestoreIwoBalances(const QList<QPair<qint64, stock::PairList>>& lines, QString* error);
    // Every untallied work order that has rows and none of them open becomes
    // tallied; one without rows stays as it is.
    bool UpdateIwoTally(QString* error);

private:
    QSqlDatabase m_db;
    DocBalanceDraw m_draw;
};

} // namespace velto
