/*
 * Prepares order entries for storage, checks them, and reads or changes stored orders of whatever
 * kind through one set of functions. orderTables gives the table names for an OrderKind, so one
 * SQL text serves the kinds while ids and values are bound. Checks on typed lines answer with
 * figures or a PoRefusal built on refuse; setCancelled and deleteOrderRows report a reason as
 * text, empty on success. setCancelled opens its own transaction, whereas deleteOrderRows relies
 * on the caller holding one.
 */
#include "documents/orderrecords.h"

#include <QSet>

#include "core/platform/clsprod.h"
#include "core/platform/keymarks.h"
#include "core/platform/transaction.h"
#include "core/platform/sql.h"
#include "documents/mfgpo.h"

#include <QSqlQuery>

namespace velto::orders {

QString isoDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")) : QString(); }
QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
// The null variant keeps the string type, so an empty date is bound as NULL and not as an empty
// text.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(isoDate(d)) : QVariant(QMetaType::fromType<QString>()); }

QString blankForEmpty(const QString& text)
{
    QString t = text;
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    // Trimming also takes blanks and line breaks from the front: "\n Urgent\r\n" becomes "Urgent",
    // and a text of line breaks alone ends as the single blank.
    t = t.trimmed();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

Money lineAmount(const Quantity& qty, const Money& rate, const Decimal& discountPercent)
{
    // For 10 at 5.00 less 10 percent, gross is 50 and 50 * 10 / 100 = 5 comes off, leaving 45.
    const Money gross = qty * rate;
    return gross - gross * discountPercent / Decimal(100);
}

bool sameOrderYear(const QDate& shown, const QDate& now)
{
    // With either date missing no year can be compared: two missing dates match, one missing date
    // does not.
    if (!shown.isValid() || !now.isValid())
        return shown.isValid() == now.isValid();
    return clsProd::get_FinYear(shown) == clsProd::get_FinYear(now);
}

namespace {
QString orderNoun(OrderKind kind)
{
    switch (kind) {
    case OrderKind::Customer: return QStringLiteral("Customer order");
    case OrderKind::Purchase: return QStringLiteral("Purchase order");
    // Both kinds share the wording after the switch, which also serves a value the switch does not
    // list.
    case OrderKind::Labour:
    case OrderKind::SubContract: break;
    }
    return QStringLiteral("Work order");
}
} // namespace

QString orderGoneText(OrderKind kind, const QString& number)
{
    // Both texts go into one arg call, so a "%1" inside an order number is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 no longer exists: another workstation may have deleted or changed it. Choose the order again.")
        .arg(orderNoun(kind), number.trimmed());
}

QString orderDeleteGoneText(OrderKind kind, const QString& number)
{
    return QStringLiteral("%1 %2 no longer exists: another workstation has deleted it already.").arg(orderNoun(kind), number.trimmed());
}

QString orderCancelledText(OrderKind kind, const QString& number)
{
    return QStringLiteral("%1 %2 has been cancelled on another workstation. Choose the order again.")
        .arg(orderNoun(kind), number.trimmed());
}

std::optional<bool> orderCancelled(QSqlDatabase db, OrderKind kind, int poId, QString* error)
{
    Sql sql(db);
    // COALESCE turns an unset mark into 0, so a null result can only mean that no row was found or
    // the read failed.
    const QVariant v = sql.scalar(QStringLiteral("SELECT COALESCE(cancl, 0) FROM %1 WHERE POId = ?")
                                      .arg(QLatin1String(orderTables(kind).orders)),
                                  {poId});
    // Written on success too, which clears an old message: callers tell a missing order from a
    // failed read by whether this text is empty.
    if (error)
        *error = sql.failed() ? sql.error() : QString();
    if (sql.failed() || !v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt() != 0;
}

PoRefusal refuse(PoRefusal::Focus focus, const QString& text, MsgIcon icon)
{
    PoRefusal r;
    r.focus = focus;
    r.text = text;
    r.icon = icon;
    return r;
}

PoRefusal cellRefusal(int line, PoField field, const QString& text, MsgIcon icon)
{
    PoRefusal r = refuse(PoRefusal::Focus::Grid, text, icon);
    r.line = line;
    r.field = field;
    return r;
}

PoRefusal unreadable(const QString& why)
{
    return refuse(PoRefusal::Focus::None, QStringLiteral("The order could not be checked, so nothing was saved.\n") + why,
                  MsgIcon::Critical);
}

ChosenIds chosenIds(QSqlDatabase db, const QString& partyTable, const QString& partyColumn, int partyId, int costCntrId,
                    int currId)
{
    Sql sql(db);
    ChosenIds c;
    // The party and the currency in one read: every save of an order makes it again.
    sql.forEach(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?), EXISTS (SELECT 1 FROM CurrencyType WHERE CurrId = ?)")
                    .arg(partyTable, partyColumn),
                {partyId, currId}, [&](const QSqlQuery& q) {
                    // An id of 0 or less never counts as found, whatever the table holds. If the
                    // read fails this callback does not run and both flags stay false.
                    c.party = partyId > 0 && q.value(0).toInt() != 0;
                    c.currency = currId > 0 && q.value(1).toInt() != 0;
                });
    c.costCentre = docread::costCentreKnown(sql, costCntrId);
    if (sql.failed())
        c.error = sql.error();
    return c;
}

QHash<QString, int> itemIdsOf(QSqlDatabase db, const QStringList& codes, QString* error)
{
    QStringList distinct;
    QSet<QString> seen;
    // Codes are compared by itemKey but bound as first typed, so "ab-1" and "AB-1" take one place
    // in the query. Blank codes are left out and so get no entry in the result.
    for (const QString& c : codes)
        if (!c.isEmpty() && !seen.contains(itemKey(c))) {
            seen.insert(itemKey(c));
            distinct << c;
        }
    QHash<QString, int> ids;
    Sql sql(db);
    // In slices, well inside the statement's limit on bound values.
    constexpr int Slice = 400;
    // 900 distinct codes go out as slices of 400, 400 and 100; mid stops at the end of the list.
    for (int from = 0; from < distinct.size(); from += Slice) {
        const QStringList part = distinct.mid(from, Slice);
        const QVariantList params(part.cbegin(), part.cend());
        // The first item of a code, as a look-up of the one code finds it.
        const bool read = sql.forEach(QStringLiteral("SELECT ItemCode, ItemId FROM Item WHERE ItemCode IN (?%1) ORDER BY ItemCode, ItemId")
                                          .arg(QStringLiteral(", ?").repeated(int(part.size()) - 1)),
                                      params, [&](const QSqlQuery& q) {
                                          // Keyed by the folded code from the table, not the typed
                                          // one, so callers must look up with itemKey as well.
                                          // Rows arrive in ItemId order within a code, and the
                                          // first one is kept.
                                          const QString key = itemKey(q.value(0).toString());
                                          if (!ids.contains(key))
                                              ids.insert(key, q.value(1).toInt());
                                      });
        if (!read) {
            *error = sql.error();
            // Ids from earlier slices are dropped too, so a partial map cannot pass for codes
            // missing from the item master. The error pointer is written without a test and must
            // not be null.
            return {};
        }
    }
    return ids;
}

LineFigures lineFigures(const MfgPoEntryLine& l, bool isOpen)
{
    LineFigures f;
    bool qtyRead = false, rateRead = false, discRead = false;
    f.qty = CustomerOrders::entryNumber(l.qty, &qtyRead);
    // The rate is read before the quantity is judged, because qtyOk also tests their product. A
    // rate too large for the quantity therefore shows up as a bad quantity.
    f.rate = CustomerOrders::entryNumber(l.rate, &rateRead);
    const Decimal disc = CustomerOrders::entryNumber(l.disc, &discRead);
    // The product must fit the exact decimal type (its range ends near 9.2 million million).
    f.qtyOk = qtyRead && !f.qty.isNegative() && (!f.qty.isZero() || isOpen) && (f.qty * f.rate).isValid();
    f.rateOk = rateRead && !f.rate.isNegative() && !f.rate.isZero();
    // Exactly 100 passes. Only the verdict is returned; the discount itself is not part of
    // LineFigures.
    f.discOk = discRead && !disc.isNegative() && !(disc > Decimal(100));
    return f;
}

PoRefusal duplicateCodes(const QList<MfgPoEntryLine>& lines, PoField field)
{
    // The first line whose code comes again, with the next line of that code: each
    // code's first two lines, found in one pass (the pairs of a long order are many).
    QHash<QString, std::pair<int, int>> seen;
    int first = -1, second = -1;
    for (int j = 0; j < lines.size(); ++j) {
        auto it = seen.find(lines[j].code.trimmed().toCaseFolded());
        if (it == seen.end()) {
            seen.insert(lines[j].code.trimmed().toCaseFolded(), {j, -1});
        } else if (it->second < 0) {
            // Set once for each code, so a third line of the same code changes nothing.
            it->second = j;
            // The pair that completes first need not start first: for codes A, B, B, A the B pair
            // (1, 2) is found, then the A pair (0, 3) replaces it, and the message names rows 1
            // and 4.
            if (first < 0 || it->first < first) {
                first = it->first;
                second = j;
            }
        }
    }
    if (first < 0)
        return {};
    PoRefusal r = cellRefusal(0, field,
                              QStringLiteral("Duplication of  Part No./ Items is not allowed. SEE ROWS: %1 and  %2").arg(first + 1).arg(second + 1));
    r.appTitle = true;
    return r;
}

QList<int> orderIds(QSqlDatabase db, OrderKind kind, bool* ok)
{
    QList<int> ids;
    Sql sql(db);
    const bool good = sql.forEach(QStringLiteral("SELECT POId FROM %1 ORDER BY POId").arg(QLatin1String(orderTables(kind).orders)),
                                  {}, [&](const QSqlQuery& q) { ids.append(q.value(0).toInt()); });
    if (ok)
        *ok = good;
    // After a failed read this may hold only part of the ids, so callers that need the full set
    // must look at ok.
    return ids;
}

bool setCancelled(QSqlDatabase db, OrderKind kind, int poId, bool cancelled, QString* error)
{
    // Each step below runs only if the one before it succeeded, and the commit comes last, so a
    // failed or missed update is never committed.
    Tx tx(db);
    Sql sql(db);
    QString why;
    if (!tx.ok())
        why = tx.error();
    else if (!sql.exec(QStringLiteral("UPDATE %1 SET cancl = ? WHERE POId = ?").arg(QLatin1String(orderTables(kind).orders)),
                       {cancelled ? 1 : 0, poId}))
        why = sql.error();
    else if (sql.rowsAffected() != 1)
        why = OrderGone;
    else if (!tx.commit())
        why = tx.error();
    if (error)
        *error = why;
    return why.isEmpty();
}

QString deleteOrderRows(QSqlDatabase db, OrderKind kind, int poId)
{
    const OrderTables& t = orderTables(kind);
    Sql sql(db);
    QString why;
    // The lines go before their order. The order's own delete must be the last statement, since
    // the row count tested below belongs to it; an order without lines still passes.
    if (!sql.exec(QStringLiteral("DELETE FROM %1 WHERE POId = ?").arg(QLatin1String(t.lines)), {poId})
        || !sql.exec(QStringLiteral("DELETE FROM %1 WHERE POId = ?").arg(QLatin1String(t.orders)), {poId}))
        return sql.error();
    // By now the lines' delete has run, so a caller that gets any text back must roll its
    // transaction back.
    if (sql.rowsAffected() != 1)
        return OrderGone;
    retireKey(db, QLatin1String(t.orders), poId, &why);
    return why;
}

} // namespace velto::orders
