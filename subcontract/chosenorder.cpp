/*
 * Confirms that a chosen sub-contract order still exists for its supplier and is not cancelled,
 * and reads its number, date and open flag. *order is filled before the cancellation test, so only
 * a done outcome makes it usable.
 */
#include "subcontract/chosenorder.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "documents/orderrecords.h"

#include <QSqlQuery>

namespace velto {

DocOutcome readChosenWorkOrder(const QSqlDatabase& db, int poId, int suppId, const QString& poNo, ChosenWorkOrder* order)
{
    const QString number = poNo.trimmed();
    Sql sql(db);
    bool found = false;
    // The third value switches the number test off: a blank number binds 1 and the id and supplier
    // decide alone, while a given number binds 0 and must match too, ignoring case.
    if (!sql.forEach(QStringLiteral("SELECT PONo, PODateT, IsOpenPO FROM SubConPO WHERE POId = ? AND SuppId = ? "
                                    "AND (? <> 0 OR TRIM(PONo) = ? COLLATE NOCASE)"),
                     {poId, suppId, number.isEmpty() ? 1 : 0, number}, [&](const QSqlQuery& q) {
                         found = true;
                         order->poId = poId;
                         order->poNo = q.value(0).toString().trimmed();
                         order->poDate = storedDate(q.value(1));
                         order->open = q.value(2).toInt() != 0;
                     }))
        return DocOutcome::failed(sql.error());
    const DocOutcome gone = DocOutcome::refused(orders::orderGoneText(OrderKind::SubContract, number), -1, QStringLiteral("order"));
    if (!found)
        return gone;
    QString why;
    const std::optional<bool> cancelled = orders::orderCancelled(db, OrderKind::SubContract, poId, &why);
    // No answer with an empty `why` means the order has gone since the first read; with a text,
    // the read itself failed.
    if (!cancelled)
        return why.isEmpty() ? gone : DocOutcome::failed(why);
    if (*cancelled)
        return DocOutcome::refused(orders::orderCancelledText(OrderKind::SubContract, order->poNo), -1, QStringLiteral("order"));
    return DocOutcome::done(poId);
}

} // namespace velto
