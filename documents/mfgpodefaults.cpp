/*
 * Works out what an order can start with: a line's rate and discount, a customer's currency and
 * tax, a currency's rupee rate and an item found by its code. The look-ups go from the most
 * specific source to the most general, stopping at the first that answers. The rate look-ups take
 * their tables from the order kind, while the currency and tax ones read MfgPO whatever the kind.
 * Apart from them, poValue() totals lines already in memory and gives no value once a step leaves
 * the decimal range.
 */
#include "documents/mfgpodefaults.h"

#include "core/platform/sql.h"

#include <QSqlQuery>
#include <cmath>

namespace velto {

namespace {
// A product beyond the exact decimal type's range is refused, never wrapped.
bool fits(Decimal a, Decimal b) { return (a * b).isValid(); }
} // namespace

// Tries four sources in turn: the customer's newest order with the item, the rate assigned to the
// customer in Itemsub, the newest order of anyone with the item, then the item master. Only the
// two order sources carry a discount; the others return it as zero. Without a customer (custId 0
// or less) the search starts at the third.
PoDefaults::Rate PoDefaults::defaultRate(int itemId, int custId)
{
    const OrderTables& t = orderTables(m_kind);
    Sql sql(m_db);
    std::optional<Rate> found;
    auto take = [&](const QSqlQuery& q) {
        // Keeps the first row, so the query's ORDER BY decides: lines SlNo 1 at 10 and SlNo 3 at
        // 12 give 10.
        if (!found)
            found = Rate{Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1))};
    };
    if (custId > 0) {
        // The customer's most recent order that has the item; on a scheduled order
        // with several lines of it, the first line.
        sql.forEach(QStringLiteral("SELECT Rate, Discount FROM %1 WHERE ItemId = ? AND POId = "
                                   "(SELECT MAX(POId) FROM %1 WHERE ItemId = ? AND POId IN "
                                   "(SELECT POId FROM %2 WHERE CustId = ?)) ORDER BY SlNo")
                        .arg(QLatin1String(t.lines), QLatin1String(t.orders)),
                    {itemId, itemId, custId}, take);
        if (found)
            return *found;
        const Money assigned = Decimal::fromVariant(
            sql.scalar(QStringLiteral("SELECT Rate FROM Itemsub WHERE ClassId = 1 AND ItemId = ? AND NameId = ?"), {itemId, custId}));
        // A zero here counts as no assigned rate and the search goes on, whereas a zero rate on an
        // order line is an answer.
        if (!assigned.isZero())
            return {assigned, Decimal()};
    }
    if (const std::optional<Rate> latest = latestLineRate(itemId))
        return *latest;
    return {Decimal::fromVariant(sql.scalar(QStringLiteral("SELECT Rate FROM Item WHERE ItemId = ?"), {itemId})), Decimal()};
}

// Newest means the highest POId, not the latest order date.
std::optional<PoDefaults::Rate> PoDefaults::latestLineRate(int itemId)
{
    const OrderTables& t = orderTables(m_kind);
    Sql sql(m_db);
    std::optional<Rate> found;
    sql.forEach(QStringLiteral("SELECT Rate, Discount FROM %1 WHERE ItemId = ? AND POId = "
                               "(SELECT MAX(POId) FROM %1 WHERE ItemId = ?) ORDER BY SlNo")
                    .arg(QLatin1String(t.lines)),
                {itemId, itemId}, [&](const QSqlQuery& q) {
                    if (!found)
                        found = Rate{Decimal::fromVariant(q.value(0)), Decimal::fromVariant(q.value(1))};
                });
    return found;
}

// Currency comes from the order with the highest POId, but tax from the one with the latest
// PODateT, POId settling ties, so the two can come from different orders.
PoDefaults::CustomerDefaults PoDefaults::customerDefaults(int custId)
{
    CustomerDefaults d;
    Sql sql(m_db);
    const QVariant curr = sql.scalar(
        QStringLiteral("SELECT CurrId FROM MfgPO WHERE CustId = ? AND POId = (SELECT MAX(POId) FROM MfgPO WHERE CustId = ?)"),
        {custId, custId});
    d.currId = curr.isNull() ? rupeesId() : curr.toInt();
    bool any = false;
    sql.forEach(QStringLiteral("SELECT TINperc, CSTperc FROM MfgPO WHERE CustId = ? ORDER BY PODateT DESC, POId DESC"), {custId},
                [&](const QSqlQuery& q) {
                    if (any)
                        return;
                    any = true;
                    const Decimal tin = Decimal::fromVariant(q.value(0));
                    // Fills just one of the two texts: stored 5 and 2 give tinText 5, and the 2 is
                    // dropped.
                    if (tin.isZero())
                        d.cstText = Decimal::fromVariant(q.value(1)).toPlainString();
                    else
                        d.tinText = tin.toPlainString();
                });
    if (!any)
        d.cstText = QStringLiteral("0");
    return d;
}

std::optional<Decimal> PoDefaults::latestRate(int currId)
{
    Sql sql(m_db);
    const QVariant v = sql.scalar(QStringLiteral("SELECT CurrValueInRs FROM CurrencyToday WHERE CurrId = ? AND Id = "
                                                 "(SELECT MAX(Id) FROM CurrencyToday WHERE CurrId = ?)"),
                                  {currId, currId});
    // A failed read and a currency with no rate look the same to the caller.
    if (sql.failed() || v.isNull())
        return std::nullopt;
    return Decimal::fromVariant(v);
}

// 0 when no currency has the name; the lowest CurrId when several do. Names match as in
// isRupees(), trimmed and in any case, so the two must change together.
int PoDefaults::rupeesId()
{
    Sql sql(m_db);
    return sql.scalar(QStringLiteral("SELECT CurrId FROM CurrencyType WHERE UPPER(TRIM(CurrName)) = 'RUPEES' ORDER BY CurrId"))
        .toInt();
}

bool PoDefaults::isRupees(const QString& currName) { return currName.trimmed().compare(QLatin1String("RUPEES"), Qt::CaseInsensitive) == 0; }

// Only the typed code is trimmed, not the stored one. If items share a code, the lowest ItemId
// wins.
std::optional<PoDefaults::Item> PoDefaults::itemByCode(const QString& code)
{
    Sql sql(m_db);
    std::optional<Item> item;
    sql.forEach(QStringLiteral("SELECT ItemId, ItemName, MeasureUnit FROM Item WHERE ItemCode = ? ORDER BY ItemId"), {code.trimmed()},
                [&](const QSqlQuery& q) {
                    if (!item)
                        item = Item{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
                });
    return item;
}

// Ten at 50 less 10 percent is 450, and 5 percent tax makes it 472.50. No lines give zero, not
// nullopt.
std::optional<Money> poValue(const QList<PoValueLine>& lines, Decimal tinPerc, Decimal cstPerc)
{
    Money sum;
    for (const PoValueLine& l : lines) {
        if (!fits(l.qty, l.rate))
            return std::nullopt;
        const Money gross = l.qty * l.rate;
        // Tested before the division by 100, so the undivided product must fit too.
        if (!fits(gross, l.discount))
            return std::nullopt;
        sum += gross - gross * l.discount / Decimal(100);
        if (!sum.isValid())
            return std::nullopt;
    }
    // The taxes are never added together: cstPerc counts only while tinPerc is zero.
    const Decimal perc = !tinPerc.isZero() ? tinPerc : cstPerc;
    if (!fits(sum, perc))
        return std::nullopt;
    const Money value = (sum + sum * perc / Decimal(100)).money();
    if (!value.isValid())
        return std::nullopt;
    return value;
}

QString poValueText(Money value) { return value.toString(2); }

} // namespace velto
