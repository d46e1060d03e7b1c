/*
 * Takes quantities off the open lines of an order, records each taking in a log table, and uses
 * that log to give them back. Every statement is a template whose table and column names come from
 * the descriptor of the order kind, so one set of methods serves four sets of tables. Drawing
 * changes lines and log but leaves the delivered flag alone; the caller runs settleTally
 * afterwards, while undo runs it itself. The writing methods work only inside the caller's
 * transaction and may stop halfway on an error, so a failure has to be rolled back there.
 */
#include "documents/orderdraw.h"

#include "core/platform/transaction.h"
#include "core/platform/sql.h"

#include <QSqlQuery>

namespace velto {

namespace {

// The initialisers are positional: each string lands in the OrderTables field at the same place,
// so a reordered field or a swapped pair would compile and send statements to the wrong column.
const OrderTables customerTables{"MfgPO",  "MfgPOsub",   "MfgPOTrack", "POId",   "SlNo", "ItemId",
                                 "QtyToSend", "DCInvId", "QtyReduced", "POTally", "IsOpenPO"};
const OrderTables purchaseTables{"PurchPO", "PurchPOsub", "PurchPOTrack", "POId",   "SlNo", "ItemId",
                                 "QtyToReci", "PurchId", "QtyReduced", "POTally", "IsOpenPO"};
const OrderTables labourTables{"LabPO",     "LabPOsub", "LABPOTrack", "POId",    "SlNo", "ItemId",
                               "QtyToSend", "DCId",     "QtyReduced", "POTally", "IsOpenPO"};
const OrderTables subContractTables{"SubConPO",  "SubConPOsub", "SubconPOTrack", "POId",   "SlNo", "ItemId",
                                    "QtyToReci", "DCId",        "QtyReduced",    "POTally", "IsOpenPO"};

// Each placeholder is matched with its closing brace, so {order} does not touch {orders}, nor
// {open} touch {openFlag}, and the sequence of replacements does not matter. The values stay as ?
// marks and are bound later.
QString fill(QString sql, const OrderTables& t)
{
    // Names from the kind's fixed descriptor only.
    return sql.replace(QLatin1String("{orders}"), QLatin1String(t.orders))
        .replace(QLatin1String("{lines}"), QLatin1String(t.lines))
        .replace(QLatin1String("{track}"), QLatin1String(t.track))
        .replace(QLatin1String("{order}"), QLatin1String(t.orderKey))
        .replace(QLatin1String("{line}"), QLatin1String(t.lineNo))
        .replace(QLatin1String("{item}"), QLatin1String(t.itemKey))
        .replace(QLatin1String("{open}"), QLatin1String(t.openQty))
        .replace(QLatin1String("{doc}"), QLatin1String(t.docKey))
        .replace(QLatin1String("{drawn}"), QLatin1String(t.drawnQty))
        .replace(QLatin1String("{tally}"), QLatin1String(t.tally))
        .replace(QLatin1String("{openFlag}"), QLatin1String(t.openFlag));
}

// Quantities are kept to three places; a stored double reads back as its decimal.
Quantity storedQty(const QVariant& v) { return Decimal::fromVariant(v).qty(); }

// Open quantities below half a thousandth are nothing left (stored doubles).
constexpr double OpenEpsilon = 0.0005;

} // namespace

const OrderTables& orderTables(OrderKind kind)
{
    // Customer leaves the switch and shares the final return, which also gives a value outside the
    // enumerators a valid table set. The references point to constants that live as long as the
    // program, so OrderDraw may keep one.
    switch (kind) {
    case OrderKind::Customer: break;
    case OrderKind::Purchase: return purchaseTables;
    case OrderKind::Labour: return labourTables;
    case OrderKind::SubContract: return subContractTables;
    }
    return customerTables;
}

// m_sql is built from the member m_db, not from the parameter, which has been moved from by then.
// This relies on m_db being declared before m_sql in the class.
OrderDraw::OrderDraw(QSqlDatabase db, OrderKind kind) : m_db(std::move(db)), m_t(orderTables(kind)), m_sql(m_db, true) {}

OrderDraw::Result OrderDraw::draw(int orderId, int docId, int itemId, Quantity qty)
{
    Result r;
    if (!requireTransaction(m_db, &r.error))
        return r;
    // Rounded before the sign test and the walk, so the comparisons, the lines and the log all
    // work on the same three-place value.
    qty = qty.qty();
    if (qty.isNegative()) {
        r.error = QStringLiteral("A negative quantity cannot be drawn from an order.");
        return r;
    }
    Sql& sql = m_sql;
    sql.clearError();
    const QVariant open = sql.scalar(fill(QStringLiteral("SELECT {openFlag} FROM {orders} WHERE {order} = ?"), m_t), {orderId});
    if (sql.failed()) {
        r.error = sql.error();
        return r;
    }
    if (open.isNull()) {
        r.error = QStringLiteral("The order (id %1) no longer exists.").arg(orderId);
        return r;
    }
    // A standing order is a success with nothing taken: no line or log row changes and the full
    // quantity comes back as undrawn. A caller has to look at openOrder before it reads undrawn as
    // a shortage.
    if (open.toInt() != 0) {
        r.ok = r.openOrder = true;
        r.undrawn = qty;
        return r;
    }

    struct Line {
        int no;
        Quantity open;
    };
    // The lines are collected before the first update, so the walk does not change the table while
    // the query is still reading it. When no line qualifies the list is empty, and the draw
    // succeeds with everything undrawn.
    QList<Line> lines;
    if (!sql.forEach(fill(QStringLiteral("SELECT {line}, {open} FROM {lines} WHERE {order} = ? AND {item} = ? "
                                         "AND {open} > ? ORDER BY {line}"),
                          m_t),
                     {orderId, itemId, OpenEpsilon},
                     [&](const QSqlQuery& q) { lines.append({q.value(0).toInt(), storedQty(q.value(1))}); })) {
        r.error = sql.error();
        return r;
    }

    Quantity rest = qty;
    const QString setOpen = fill(QStringLiteral("UPDATE {lines} SET {open} = ? WHERE {order} = ? AND {line} = ?"), m_t);
    for (const Line& line : lines) {
        // The line that covers the rest keeps the difference open and ends the walk;
        // otherwise the line gives all it has and the walk goes on.
        const bool covers = rest < line.open;
        // With lines open at 5 and 10, a draw of 12 takes 5 from the first, leaving 7; as 7 is
        // less than 10, the second gives 7 and keeps 3. A draw of 20 takes 5 and 10 and leaves 5
        // undrawn.
        const Quantity take = covers ? rest : line.open;
        if (!sql.exec(setOpen, {(line.open - take).toDouble(), orderId, line.no})
            || !writeLog(docId, orderId, line.no, itemId, take, &r.error)) {
            // writeLog has already filled in the error if it was the one that failed; an empty
            // text means the line update failed, so the reason is fetched from the statement
            // runner.
            if (r.error.isEmpty())
                r.error = sql.error();
            return r;
        }
        r.steps.append({line.no, take});
        r.drawn += take;
        rest -= take;
        if (covers)
            break;
    }
    r.undrawn = rest;
    r.ok = true;
    return r;
}

bool OrderDraw::writeLog(int docId, int orderId, int lineNo, int itemId, Quantity qty, QString* error)
{
    // A document that draws the same line twice adds to its one log row.
    Sql& sql = m_sql;
    sql.clearError();
    // The insert runs only when the update succeeded but matched no row. Drawing 4 and then 3 from
    // one line for the same document leaves a single row of 7.
    if (sql.exec(fill(QStringLiteral("UPDATE {track} SET {drawn} = {drawn} + ? WHERE {doc} = ? AND {order} = ? AND {line} = ?"), m_t),
                 {qty.toDouble(), docId, orderId, lineNo})
        && (sql.rowsAffected() > 0
            || sql.exec(fill(QStringLiteral("INSERT INTO {track} ({doc}, {order}, {line}, {item}, {drawn}) VALUES (?, ?, ?, ?, ?)"), m_t),
                        {docId, orderId, lineNo, itemId, qty.toDouble()})))
        return true;
    if (error)
        *error = sql.error();
    return false;
}

bool OrderDraw::settleTally(int orderId, QString* error)
{
    if (!requireTransaction(m_db, error))
        return false;
    Sql& sql = m_sql;
    sql.clearError();
    // Delivered only when no line has anything open: a line below 0 must not hide
    // another line's open quantity, as a sum would.
    const QVariant lines = sql.scalar(fill(QStringLiteral("SELECT COUNT(*) FROM {lines} WHERE {order} = ?"), m_t), {orderId});
    // The second query is skipped when the count failed or was 0, and the one failure test below
    // covers both queries.
    const bool anyOpen = !sql.failed() && lines.toInt() > 0
                         && sql.exists(fill(QStringLiteral("SELECT 1 FROM {lines} WHERE {order} = ? AND {open} > ?"), m_t),
                                       {orderId, OpenEpsilon});
    if (sql.failed()) {
        if (error)
            *error = sql.error();
        return false;
    }
    if (lines.toInt() == 0)
        return true;  // no lines: nothing to say about delivery
    // The flag is written in both directions, so an order marked delivered returns to 0 once an
    // undo reopens one of its lines.
    const bool delivered = !anyOpen;
    if (sql.exec(fill(QStringLiteral("UPDATE {orders} SET {tally} = ? WHERE {order} = ?"), m_t), {delivered ? 1 : 0, orderId}))
        return true;
    if (error)
        *error = sql.error();
    return false;
}

QList<OrderDraw::LogRow> OrderDraw::log(int docId, bool* ok)
{
    QList<LogRow> rows;
    Sql& sql = m_sql;
    sql.clearError();
    const bool good = sql.forEach(
        fill(QStringLiteral("SELECT {order}, {line}, {item}, {drawn} FROM {track} WHERE {doc} = ? ORDER BY {order}, {line}"), m_t),
        {docId}, [&](const QSqlQuery& q) {
            rows.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), storedQty(q.value(3))});
        });
    if (ok)
        *ok = good;
    return good ? rows : QList<LogRow>();
}

bool OrderDraw::undo(int docId, QString* error)
{
    if (!requireTransaction(m_db, error))
        return false;
    bool ok = false;
    const QList<LogRow> rows = log(docId, &ok);
    Sql& sql = m_sql;
    sql.clearError();
    if (!ok) {
        // Read again to report the error text.
        sql.scalar(fill(QStringLiteral("SELECT COUNT(*) FROM {track} WHERE {doc} = ?"), m_t), {docId});
        if (error)
            *error = sql.error();
        return false;
    }
    QList<int> orders;
    // Each quantity is added to the line's present value, not restored from an old one, so draws
    // by other documents survive. If a line of 10 gave 4 to this document and 1 to another, it
    // stands at 5 and goes back to 9.
    for (const LogRow& row : rows) {
        const QVariant open = sql.scalar(fill(QStringLiteral("SELECT {open} FROM {lines} WHERE {order} = ? AND {line} = ?"), m_t),
                                         {row.orderId, row.lineNo});
        if (sql.failed()) {
            if (error)
                *error = sql.error();
            return false;
        }
        if (open.isNull()) {
            if (error)
                *error = QStringLiteral("Line %1 of the order (id %2) that this document drew no longer exists; "
                                        "its quantity cannot be given back.")
                             .arg(row.lineNo)
                             .arg(row.orderId);
            return false;
        }
        if (!sql.exec(fill(QStringLiteral("UPDATE {lines} SET {open} = ? WHERE {order} = ? AND {line} = ?"), m_t),
                      {(storedQty(open) + row.qty).toDouble(), row.orderId, row.lineNo})) {
            if (error)
                *error = sql.error();
            return false;
        }
        // An order may appear in several log rows; it is listed once, so its tally is settled
        // once, after all its lines have been restored.
        if (!orders.contains(row.orderId))
            orders.append(row.orderId);
    }
    // The log rows go in the same transaction as the restored quantities; if they stayed, a second
    // undo would add the same quantities again.
    if (!sql.exec(fill(QStringLiteral("DELETE FROM {track} WHERE {doc} = ?"), m_t), {docId})) {
        if (error)
            *error = sql.error();
        return false;
    }
    for (int order : orders)
        if (!settleTally(order, error))
            return false;
    return true;
}

bool OrderDraw::named(int orderId, bool* ok)
{
    Sql& sql = m_sql;
    sql.clearError();
    const bool found = sql.exists(fill(QStringLiteral("SELECT 1 FROM {track} WHERE {order} = ?"), m_t), {orderId});
    if (ok)
        *ok = !sql.failed();
    return found;
}

QList<int> OrderDraw::loggedLines(int orderId, bool* ok)
{
    QList<int> lines;
    Sql& sql = m_sql;
    sql.clearError();
    // Several documents can have drawn the same line, hence DISTINCT. A failed read also returns
    // an empty list, so only *ok tells it from an order that no log row names.
    const bool good = sql.forEach(fill(QStringLiteral("SELECT DISTINCT {line} FROM {track} WHERE {order} = ? ORDER BY {line}"), m_t),
                                  {orderId}, [&](const QSqlQuery& q) { lines.append(q.value(0).toInt()); });
    if (ok)
        *ok = good;
    return good ? lines : QList<int>();
}

Quantity OrderDraw::openQuantity(int orderId, int itemId, bool* ok)
{
    Sql& sql = m_sql;
    sql.clearError();
    // The database adds stored doubles and the sum is rounded once afterwards: 0.1 and 0.2 may add
    // up to slightly more than 0.3 but read back as 0.3.
    const QVariant sum =
        sql.scalar(fill(QStringLiteral("SELECT SUM({open}) FROM {lines} WHERE {order} = ? AND {item} = ?"), m_t), {orderId, itemId});
    if (ok)
        *ok = !sql.failed();
    return sql.failed() ? Quantity() : storedQty(sum);
}

std::optional<QHash<int, Quantity>> OrderDraw::openBalances(QString* error)
{
    QHash<int, Quantity> out;
    QString bad;
    Sql& sql = m_sql;
    sql.clearError();
    // COALESCE counts a null cancelled or standing flag as 0, so such orders stay in the balances.
    const bool ok = sql.forEach(
        fill(QStringLiteral("SELECT l.{item}, l.{open} FROM {lines} l JOIN {orders} o ON o.{order} = l.{order} "
                            "WHERE COALESCE(o.cancl, 0) = 0 AND COALESCE(o.{openFlag}, 0) = 0"),
             m_t),
        {}, [&](const QSqlQuery& q) {
            // The first line of an item creates its entry and later lines add to it. The first sum
            // that becomes invalid supplies the error text, and the whole result is then dropped,
            // so no caller works with partial balances.
            Quantity& sum = out[q.value(0).toInt()];
            sum += storedQty(q.value(1));
            if (!sum.isValid() && bad.isEmpty())
                bad = sum.refusal();
        });
    if (!ok || !bad.isEmpty()) {
        if (error)
            *error = ok ? bad : sql.error();
        return std::nullopt;
    }
    return out;
}

} // namespace velto
