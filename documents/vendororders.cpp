/*
 * Proposes a rate for an order line and builds the refusals for a number already used and for a
 * quantity under what was received. The rate search goes from the most specific source to the most
 * general and stops at the first that answers. It checks for a failed read before each fallback,
 * so an error is not mistaken for a missing rate. Nothing here writes to the database.
 */
#include "documents/vendororders.h"

#include "core/platform/clsprod.h"
#include "core/platform/sql.h"
#include "documents/orderrecords.h"
#include "stock/docsupport.h"

#include <QSqlQuery>

namespace velto::orders {

LineRate proposeLineRate(QSqlDatabase db, OrderKind kind, const VendorParty& party, int partyId, int itemId, bool* ok)
{
    const OrderTables& t = orderTables(kind);
    Sql sql(db);
    LineRate p;
    const auto fromOrder = [&](bool ofParty) {
        bool found = false;
        // Bound in the order of the placeholders: the outer item, the inner item, then the party
        // when its condition is added.
        QVariantList params{itemId, itemId};
        if (ofParty)
            params << partyId;
        sql.forEach(QStringLiteral("SELECT s.Rate, s.Discount FROM %1 s WHERE s.ItemId = ? AND s.POId = "
                                   "(SELECT MAX(o.POId) FROM %2 o JOIN %1 l ON l.POId = o.POId "
                                   "WHERE l.ItemId = ?%3) ORDER BY s.SlNo LIMIT 1")
                        .arg(QLatin1String(t.lines), QLatin1String(t.orders),
                             ofParty ? QStringLiteral(" AND o.%1 = ?").arg(QLatin1String(party.column)) : QString()),
                    params, [&](const QSqlQuery& q) {
                        found = true;
                        p.rate = Decimal::fromVariant(q.value(0));
                        p.discount = Decimal::fromVariant(q.value(1));
                    });
        // False means either no such order or a failed read, so the callers ask sql.failed()
        // before going on.
        return found && !sql.failed();
    };
    if (partyId > 0) {
        if (fromOrder(true)) {
            p.source = LineRate::Source::PartyOrder;
        } else if (!sql.failed()) {
            const Decimal rate = Decimal::fromVariant(
                sql.scalar(QStringLiteral("SELECT Rate FROM Itemsub WHERE ItemId = ? AND NameId = ? AND ClassId = ?"),
                           {itemId, partyId, party.assignmentClass}));
            // A zero rate leaves the source at None, and the search goes on to the orders of any
            // party.
            if (rate.isValid() && !rate.isZero())
                p = {LineRate::Source::PartyRate, rate, Decimal()};
        }
    }
    if (p.source == LineRate::Source::None && !sql.failed()) {
        if (fromOrder(false)) {
            p.source = LineRate::Source::AnyOrder;
        } else if (!sql.failed()) {
            // An item without a master rate (or no longer in the master) has none to give.
            const QVariant rate = sql.scalar(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId});
            if (!rate.isNull() && rate.isValid())
                p = {LineRate::Source::ItemRate, Decimal::fromVariant(rate), Decimal()};
        }
    }
    if (ok)
        *ok = !sql.failed();
    // A failure drops whatever was gathered. The result then looks like "no rate", and only `ok`
    // tells the two apart.
    return sql.failed() ? LineRate{} : p;
}

PoRefusal numberTakenInYear(QSqlDatabase db, OrderKind kind, const QString& poNo, const QDate& poDate, int ownId,
                            const QString& unreadableText)
{
    const int fy = clsProd::get_FinYear(poDate);
    const std::optional<bool> taken = clsProd::yearNumberTaken(
        db, QStringLiteral("SELECT PONo FROM %1 WHERE PODateT >= ? AND PODateT <= ? AND POId <> ?").arg(QLatin1String(orderTables(kind).orders)),
        {stock::finYearStart(fy), stock::finYearEnd(fy), ownId}, poNo.trimmed(), fy);
    // An empty optional means the numbers could not be read, which differs from a false inside it,
    // meaning the number is free.
    if (!taken)
        return unreadable(unreadableText);
    if (!*taken)
        return {};
    return refuse(PoRefusal::Focus::Vendor, QStringLiteral(" A Record with same Order No. already exist..."), MsgIcon::Critical);
}

PoRefusal belowReceived(int line, const Quantity& qty, const Quantity& received, const QString& text,
                        const QString& unit, const QString& code)
{
    // Equality passes: with 10 received, 10 is accepted, while 9 is refused and the cell goes back
    // to 10.
    if (qty >= received)
        return {};
    const QString r = received.toPlainString();
    PoRefusal ref = cellRefusal(line, PoField::Qty, text.arg(r, unit, code));
    ref.resetCell = r;
    return ref;
}

} // namespace velto::orders
