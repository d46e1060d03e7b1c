/*
 * Draws quantities of an item from the open balances of stored documents, gives them back, and
 * marks documents settled or open again. A BalanceTables descriptor supplies the table and column
 * names, so one set of statements serves all kinds. draw walks the open rows and returns a trace
 * of what it took from each document; giveBack takes such a trace and raises the balances again.
 * Neither writes the tally, so settleTallies has to run after them for the documents concerned.
 * These three refuse to run outside a transaction and share one Sql with available.
 */
#include "documents/docbalancedraw.h"

#include "core/platform/transaction.h"
#include "core/platform/sql.h"

#include <QSqlQuery>

namespace velto {

namespace {

const BalanceTables labourInward{"DcIncoming", "DcIncomingsub", "DcId", "CustId", "DcNo", "DcDate", "DcDateT", "PONo",
                                 "cancl",      "DcTally",       "SlNo", "ItemId", "Qty",  "BalQty", "CostCntrId"};
// Work orders have no party and no order; their IN rows (SlNo n + 0.01) carry the
// item and the balance, their OUT rows no item.
const BalanceTables internalWorkOrder{"ProdnIWOiss", "ProdnIWOissSub", "DcId", nullptr, "DcNo", "DcDate", "DcDateT", nullptr,
                                      "cancl",       "DcTally",        "SlNo", "ItemId", "Qty", "BalQty", "CostCntrId", true};

// The sub-contractor's DCs outwards: the balance rows (SlNo n + 0.01) carry the item
// expected back, the sent rows none; an order is its number and date.
const BalanceTables subContractOutward{"DcSubConOutgoing", "DcSubConOutgoingSub", "DcId", "SuppId", "DcNo", "DcDate", "DcDateT", "PONo",
                                       "cancl", "DcTally", "SlNo", "ItemId", "Qty", "BalQty", "CostCntrId", false, "PODateT"};

// A placeholder whose column is null in the descriptor stays in the text and would break the
// statement, so callers add {party}, {orderNo} and {orderDateT} only after testing the field.
QString fill(QString sql, const BalanceTables& t)
{
    // Names from the kind's fixed descriptor only.
    if (t.party)
        sql.replace(QLatin1String("{party}"), QLatin1String(t.party));
    if (t.orderNo)
        sql.replace(QLatin1String("{orderNo}"), QLatin1String(t.orderNo));
    if (t.orderDateT)
        sql.replace(QLatin1String("{orderDateT}"), QLatin1String(t.orderDateT));
    return sql.replace(QLatin1String("{docs}"), QLatin1String(t.docs))
        .replace(QLatin1String("{rows}"), QLatin1String(t.rows))
        .replace(QLatin1String("{key}"), QLatin1String(t.docKey))
        .replace(QLatin1String("{docNo}"), QLatin1String(t.docNo))
        .replace(QLatin1String("{docDate}"), QLatin1String(t.docDate))
        .replace(QLatin1String("{cancel}"), QLatin1String(t.cancel))
        .replace(QLatin1String("{tally}"), QLatin1String(t.tally))
        .replace(QLatin1String("{rowNo}"), QLatin1String(t.rowNo))
        .replace(QLatin1String("{item}"), QLatin1String(t.item))
        .replace(QLatin1String("{qty}"), QLatin1String(t.qty))
        .replace(QLatin1String("{bal}"), QLatin1String(t.balance));
}

Quantity storedQty(const QVariant& v) { return Decimal::fromVariant(v).qty(); }

// Balances below half a thousandth are nothing left (stored doubles).
constexpr double OpenEpsilon = 0.0005;

} // namespace

// LabourInward leaves the switch by break, so the return after it also covers a value outside the
// enumerators.
const BalanceTables& balanceTables(BalanceKind kind)
{
    switch (kind) {
    case BalanceKind::InternalWorkOrder: return internalWorkOrder;
    case BalanceKind::SubContractOutward: return subContractOutward;
    case BalanceKind::LabourInward: break;
    }
    return labourInward;
}

DocBalanceDraw::DocBalanceDraw(QSqlDatabase db, BalanceKind kind) : m_db(std::move(db)), m_t(balanceTables(kind)), m_sql(m_db, true) {}

// The documents of the scope, as conditions on "d" (the documents) with their values.
QString DocBalanceDraw::where(const BalanceScope& scope, QVariantList* values) const
{
    // The neutral first condition lets every later one start with AND. Values are appended in the
    // order of their placeholders, so a statement that uses this text must put its own
    // placeholders before it and their values into the list first.
    QString w = QStringLiteral("1 = 1");
    if (m_t.party) {
        w += fill(QStringLiteral(" AND d.{party} = ?"), m_t);
        values->append(scope.partyId);
    }
    if (!m_t.cancelledGive)
        w += fill(QStringLiteral(" AND COALESCE(d.{cancel}, 0) = 0"), m_t);
    // An order date counts only together with an order number, and a kind without an order column
    // ignores both.
    if (scope.orderNo && m_t.orderNo) {
        w += fill(QStringLiteral(" AND TRIM(d.{orderNo}) = ?"), m_t);
        values->append(scope.orderNo->trimmed());
        if (scope.orderDate && m_t.orderDateT) {
            w += fill(QStringLiteral(" AND substr(d.{orderDateT}, 1, 10) = ?"), m_t);
            values->append(scope.orderDate->toString(QStringLiteral("yyyy-MM-dd")));
        }
    }
    if (scope.docNo) {
        w += fill(QStringLiteral(" AND TRIM(d.{docNo}) = ?"), m_t);
        values->append(scope.docNo->trimmed());
    }
    if (scope.docId) {
        w += fill(QStringLiteral(" AND d.{key} = ?"), m_t);
        values->append(*scope.docId);
    }
    return w;
}

Quantity DocBalanceDraw::available(const BalanceScope& scope, qint64 itemId, bool* ok)
{
    QVariantList values{itemId, OpenEpsilon};
    const QString w = where(scope, &values);
    Sql& sql = m_sql;
    sql.clearError();
    const QVariant sum = sql.scalar(fill(QStringLiteral("SELECT SUM(s.{bal}) FROM {rows} s JOIN {docs} d ON d.{key} = s.{key} "
                                                        "WHERE s.{item} = ? AND s.{bal} > ? AND "),
                                         m_t) + w,
                                    values);
    if (ok)
        *ok = !sql.failed();
    // The zero returned on failure cannot be told from an empty balance, so the caller needs ok
    // for that.
    return sql.failed() ? Quantity() : storedQty(sum);
}

// Takes from the open rows in key and row order until the quantity is covered. With balances 5, 8
// and 4, drawing 10 takes 5 and 5, leaves 0, 3 and 4, and does not touch the third row; drawing 20
// takes all 17 and reports 3 in undrawn with ok still true, so the caller must look at undrawn.
DocBalanceDraw::Result DocBalanceDraw::draw(const BalanceScope& scope, qint64 itemId, Quantity qty)
{
    Result r;
    if (!requireTransaction(m_db, &r.error))
        return r;
    qty = qty.qty();
    if (!qty.isValid() || qty.isNegative()) {
        r.error = QStringLiteral("A negative quantity cannot be drawn from the balances.");
        return r;
    }
    struct Row {
        qint64 docId;
        double rowNo;
        Quantity balance;
        QString docNo, docDate;
    };
    // The rows are collected before the first update because the same Sql runs both statements and
    // the updates change the column the query filters on.
    QList<Row> rows;
    QVariantList values{itemId, OpenEpsilon};
    const QString w = where(scope, &values);
    Sql& sql = m_sql;
    sql.clearError();
    if (!sql.forEach(fill(QStringLiteral("SELECT s.{key}, s.{rowNo}, s.{bal}, d.{docNo}, d.{docDate} FROM {rows} s "
                                         "JOIN {docs} d ON d.{key} = s.{key} WHERE s.{item} = ? AND s.{bal} > ? AND "),
                          m_t) + w + fill(QStringLiteral(" ORDER BY s.{key}, s.{rowNo}"), m_t),
                     values, [&](const QSqlQuery& q) {
                         rows.append({q.value(0).toLongLong(), q.value(1).toDouble(), storedQty(q.value(2)),
                                      q.value(3).toString().trimmed(), q.value(4).toString().trimmed()});
                     })) {
        r.error = sql.error();
        return r;
    }
    Quantity rest = qty;
    const QString setBal = fill(QStringLiteral("UPDATE {rows} SET {bal} = ? WHERE {key} = ? AND {rowNo} = ?"), m_t);
    for (const Row& row : rows) {
        if (rest <= Quantity())
            break;
        // The row that covers the rest keeps the difference and ends the walk.
        const Quantity take = rest <= row.balance ? rest : row.balance;
        if (!sql.exec(setBal, {(row.balance - take).toDouble(), row.docId, row.rowNo})) {
            r.error = sql.error();
            return r;
        }
        r.steps.append({row.docId, row.docNo, row.docDate, take});
        r.trace.append({row.docId, take});
        r.drawn += take;
        rest -= take;
    }
    r.undrawn = rest;
    r.ok = true;
    return r;
}

// Tries a single update for each trace entry and falls back to spreading the quantity over the
// document's rows. A document that no longer holds the item is passed over without an error and
// does not enter touched. On a failure the earlier entries are already written, which the caller's
// rollback must undo.
bool DocBalanceDraw::giveBack(qint64 itemId, const stock::PairList& trace, QList<qint64>* touched, QString* error)
{
    if (!requireTransaction(m_db, error))
        return false;
    Sql& sql = m_sql;
    sql.clearError();
    const QString rowsOf = fill(QStringLiteral("SELECT {rowNo}, {qty}, {bal} FROM {rows} WHERE {key} = ? AND +{item} = ? "
                                               "ORDER BY {rowNo}"),
                                m_t);
    const QString setBal = fill(QStringLiteral("UPDATE {rows} SET {bal} = ? WHERE {key} = ? AND {rowNo} = ?"), m_t);
    // The usual case, a document holding the item on one row with room for the
    // quantity, in one statement.
    // The document's key finds its few rows; "+" keeps SQLite off the item's index,
    // which on a busy table holds hundreds of documents' rows for the item.
    const QString giveToOnlyRow =
        fill(QStringLiteral("UPDATE {rows} SET {bal} = {bal} + ? WHERE {key} = ? AND +{item} = ? AND {bal} + ? <= {qty} + 0.0005 "
                            "AND (SELECT COUNT(*) FROM {rows} r WHERE r.{key} = {rows}.{key} AND +r.{item} = {rows}.{item}) = 1"),
             m_t);
    for (const stock::TracePair& pair : trace) {
        if (!sql.exec(giveToOnlyRow, {pair.qty.toDouble(), pair.id, itemId, pair.qty.toDouble()})) {
            if (error)
                *error = sql.error();
            return false;
        }
        // No row changes when the document holds the item on no row, on several, or on one without
        // enough room; the walk below sorts out these cases.
        if (sql.rowsAffected() == 1) {
            if (touched && !touched->contains(pair.id))
                touched->append(pair.id);
            continue;
        }
        struct Row {
            double rowNo;
            Quantity qty, balance;
        };
        QList<Row> rows;
        if (!sql.forEach(rowsOf, {pair.id, itemId}, [&](const QSqlQuery& q) {
                rows.append({q.value(0).toDouble(), storedQty(q.value(1)), storedQty(q.value(2))});
            })) {
            if (error)
                *error = sql.error();
            return false;
        }
        if (rows.isEmpty())
            continue;  // the document no longer holds the item
        Quantity rest = pair.qty;
        for (Row& row : rows) {
            // Room is how far the balance lies below the row's quantity: quantity 10 with balance
            // 8 has room for 2. A row at or above its quantity is skipped.
            const Quantity room = row.qty - row.balance;
            if (rest <= Quantity() || room <= Quantity())
                continue;
            const Quantity give = rest <= room ? rest : room;
            row.balance += give;
            rest -= give;
        }
        // What fits nowhere goes to the first row, even above its quantity, so nothing of the
        // trace is lost. Rows of 10 and 5 with balances 8 and 1 that get 7 back go to 10 and 5,
        // and the last 1 lifts the first to 11.
        if (rest > Quantity())
            rows.first().balance += rest;
        for (const Row& row : rows)
            if (!sql.exec(setBal, {row.balance.toDouble(), pair.id, row.rowNo})) {
                if (error)
                    *error = sql.error();
                return false;
            }
        if (touched && !touched->contains(pair.id))
            touched->append(pair.id);
    }
    return true;
}

// Works in both directions: balances of 0 and 0 set the tally to 1, while 0 and 2.5 set it back to
// 0. The sum is NULL when all balances are NULL, which takes the ELSE branch and leaves the
// document open.
bool DocBalanceDraw::settleTallies(const QList<qint64>& docIds, QString* error)
{
    if (!requireTransaction(m_db, error))
        return false;
    Sql& sql = m_sql;
    sql.clearError();
    // Settled when the balances sum to nothing (three places); a document without
    // rows is left as it is.
    const QString settle = fill(QStringLiteral("UPDATE {docs} SET {tally} = CASE WHEN (SELECT SUM({bal}) FROM {rows} s WHERE s.{key} = "
                                               "{docs}.{key}) < 0.0005 THEN 1 ELSE 0 END WHERE {key} = ? AND EXISTS (SELECT 1 FROM "
                                               "{rows} s WHERE s.{key} = {docs}.{key})"),
                                m_t);
    for (qint64 id : docIds)
        if (!sql.exec(settle, {id})) {
            if (error)
                *error = sql.error();
            return false;
        }
    return true;
}

// Each entry ends with a comma, the last one too, and a document drawn on two rows is listed
// twice.
QString DocBalanceDraw::numbersText(const QList<Step>& steps)
{
    QString t;
    for (const Step& s : steps)
        t += s.docNo + QLatin1Char('(') + s.qty.toPlainString() + QStringLiteral("),");
    return t;
}

// The dates stand in the same order as the entries of numbersText, so for the same steps the two
// texts match entry by entry.
QString DocBalanceDraw::datesText(const QList<Step>& steps)
{
    QString t;
    for (const Step& s : steps)
        t += s.docDate + QLatin1Char(',');
    return t;
}

// Adds to what the list already holds, so several draws can share one list without repeating a
// number.
void DocBalanceDraw::addNumbers(const QList<Step>& steps, QStringList* numbers)
{
    for (const Step& s : steps)
        if (!numbers->contains(s.docNo))
            numbers->append(s.docNo);
}

} // namespace velto
