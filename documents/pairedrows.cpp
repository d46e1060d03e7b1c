/*
 * Checks a typed quantity cell and works out the quantity a line expects back, with unusable input
 * ending in false or nullopt so that the caller can leave the cell as it is.
 */
#include "documents/pairedrows.h"

#include "core/platform/sql.h"
#include "core/platform/textnumber.h"
#include "documents/mfgpo.h"

namespace velto::pairedrows {

bool entryQuantity(const QString& text, Quantity* q)
{
    bool ok = false;
    const Decimal d = CustomerOrders::entryNumber(text, &ok);
    // Both tests come before *q is written, so a refused text leaves the caller's quantity
    // untouched.
    if (!ok || d.isNegative())
        return false;
    *q = d.qty();
    return true;
}

std::optional<Quantity> proposedQtyBack(const QSqlDatabase& db, const QString& codeBack, const QString& qtySent,
                                        const QString& qtyBack)
{
    if (!qtyBack.trimmed().isEmpty()) {
        // Text that is no number counts as something typed and blocks the proposal just as 5 does,
        // while 0.000 lets it through.
        const Decimal there = parseNumber(qtyBack.trimmed());
        if (!there.isValid() || !there.isZero())
            return std::nullopt;
    }
    const Decimal sent = parseNumber(qtySent.trimmed());
    if (codeBack.trimmed().isEmpty() || !sent.isValid() || sent.isZero() || sent.isNegative())
        return std::nullopt;
    Sql sql(db);
    const QVariant weight = sql.scalar(QStringLiteral("SELECT c.Weight FROM CompMaster c JOIN Item i ON i.ItemId = c.ItemId "
                                                      "WHERE i.ItemCode = ?"),
                                       {codeBack.trimmed()});
    if (sql.failed() || weight.isNull() || !weight.isValid() || weight.toString().trimmed().isEmpty())
        return std::nullopt;
    const Decimal w = Decimal::fromVariant(weight);
    if (!w.isValid() || w.isZero() || w.isNegative())
        return std::nullopt;
    // 10 sent at a weight of 2.5 proposes 4.
    const Quantity q = (sent / w).qty();
    if (!q.isValid())
        return std::nullopt;
    return q;
}

} // namespace velto::pairedrows
