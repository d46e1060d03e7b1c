/*
 * Finds, checks and stamps the document rows that together carry one invoice. Statements are
 * assembled from the table and column names of a BillRows, while numbers, dates and keys are bound
 * as values. A failure is reported through the error text, which may be null, and through the
 * return value or ok. Invoice numbers are matched trimmed on both sides, and a financial year runs
 * from 1 April up to the next 1 April.
 */
#include "documents/billrows.h"
#include "core/platform/appstate.h"
#include "core/platform/sql.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace velto {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QList<int> invoiceRowIds(QSqlDatabase db, const BillRows& rows, const QString& invNo, int partyId, QString* error)
{
    QList<int> ids;
    const QString no = invNo.trimmed();
    // A blank number would match the party's rows whose InvNo is blank, so it finds nothing
    // without a query.
    if (no.isEmpty())
        return ids;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(InvNo) = ? AND %3 = ? ORDER BY %1")
                            .arg(QLatin1String(rows.key), QLatin1String(rows.table), QLatin1String(rows.party));
    Sql q(db);
    q.forEach(sql, {no, partyId}, [&](const QSqlQuery& r) { ids << r.value(0).toInt(); });
    if (q.failed()) {
        setError(error, q.error());
        return {};
    }
    return ids;
}

QList<int> invoiceRowIds(QSqlDatabase db, const BillRows& rows, const QString& invNo, int partyId,
                         const QDate& inFinYearOf, QString* error)
{
    Sql q(db);
    return invoiceRowIds(q, rows, invNo, partyId, inFinYearOf, error);
}

QList<int> invoiceRowIds(Sql& q, const BillRows& rows, const QString& invNo, int partyId, const QDate& inFinYearOf,
                         QString* error)
{
    QList<int> ids;
    const QString no = invNo.trimmed();
    if (no.isEmpty())
        return ids;
    // January to March belong to the year begun the April before: 15 February 2026 gives 2025, so
    // the window runs from 2025-04-01 up to, not including, 2026-04-01. InvDateT is compared as
    // text, which works because year, month and day come in that order with leading zeros.
    const int fy = inFinYearOf.month() > 3 ? inFinYearOf.year() : inFinYearOf.year() - 1;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE TRIM(InvNo) = ? AND %3 = ? AND InvDateT >= ? "
                                       "AND InvDateT < ? ORDER BY %1")
                            .arg(QLatin1String(rows.key), QLatin1String(rows.table), QLatin1String(rows.party));
    // The Sql belongs to the caller, so an error left from an earlier statement is dropped before
    // q.failed() is asked about this one.
    q.clearError();
    q.forEach(sql,
              {no, partyId, QStringLiteral("%1-04-01").arg(fy, 4, 10, QLatin1Char('0')),
               QStringLiteral("%1-04-01").arg(fy + 1, 4, 10, QLatin1Char('0'))},
              [&](const QSqlQuery& r) { ids << r.value(0).toInt(); });
    if (q.failed()) {
        setError(error, q.error());
        return {};
    }
    return ids;
}

// The subquery b holds the named row with its year: a month before '04' makes the comparison 1, so
// 2026-02-15 gives 2026 - 1 = 2025. The LEFT JOIN then brings in the rows of the same invoice, and
// still returns b once when nothing joins.
bool invoiceOfRow(Sql& q, const BillRows& rows, int key, int partyId, InvoiceOfRow* out, QString* error)
{
    *out = InvoiceOfRow();
    // The named row, then every row of its number and party whose InvDateT lies in the
    // same April-to-March year (the year bounds as invoiceRowIds writes them).
    const QString sql =
        QStringLiteral("SELECT b.n, b.Balance, r.%1 FROM (SELECT TRIM(COALESCE(InvNo, '')) AS n, %3 AS p, Balance, "
                       "CAST(substr(InvDateT, 1, 4) AS INTEGER) - (substr(InvDateT, 6, 2) < '04') AS fy FROM %2 "
                       "WHERE %1 = ? AND %3 = ?) b LEFT JOIN %2 r ON b.n <> '' AND r.%3 = b.p AND TRIM(r.InvNo) = b.n "
                       "AND r.InvDateT >= printf('%04d-04-01', b.fy) AND r.InvDateT < printf('%04d-04-01', b.fy + 1) "
                       "ORDER BY r.%1")
            .arg(QLatin1String(rows.key), QLatin1String(rows.table), QLatin1String(rows.party));
    q.clearError();
    q.forEach(sql, {key, partyId}, [&](const QSqlQuery& r) {
        out->found = true;
        out->invNo = r.value(0).toString();
        out->balance = r.value(1);
        // A null key is the unjoined result, for instance of a row without a number; it sets found
        // and Balance but adds no id.
        if (!r.value(2).isNull())
            out->ids << r.value(2).toInt();
    });
    if (q.failed()) {
        setError(error, q.error());
        *out = InvoiceOfRow();
        return false;
    }
    return true;
}

QList<int> rowsNotFreeToInvoice(QSqlDatabase db, const BillRows& rows, const QList<int>& ids,
                                const QList<int>& ownIds, bool* ok, QString* error)
{
    if (ok)
        *ok = true;
    if (ids.isEmpty())
        return {};
    const QString sql = QStringLiteral("SELECT %1, InvNo FROM %2 WHERE %1 IN (%3)")
                            .arg(QLatin1String(rows.key), QLatin1String(rows.table), placeholders(ids.size()));
    QList<int> found;
    QList<int> invoiced;
    Sql q(db);
    q.forEach(sql, boundIds(ids), [&](const QSqlQuery& r) {
        const int id = r.value(0).toInt();
        found << id;
        // A number of blanks counts as none, and a row of the invoice being modified may keep its
        // own.
        if (!r.value(1).isNull() && !r.value(1).toString().trimmed().isEmpty() && !ownIds.contains(id))
            invoiced << id;
    });
    if (q.failed()) {
        if (ok)
            *ok = false;
        setError(error, q.error());
        // After a failed read no row is known to be free, so all ids are returned as refused even
        // if the caller passes no ok.
        return ids;
    }
    // Walking ids rather than the rows read catches the missing ones: with ids 4, 7, 9, where 7 is
    // gone and 9 is invoiced, the result is 7, 9.
    QList<int> refused;
    for (int id : ids)
        if (!found.contains(id) || invoiced.contains(id))
            refused << id;
    return refused;
}

bool setBillColumns(QSqlDatabase db, const BillRows& rows, const QList<int>& ids, const QList<BillColumn>& cols,
                    QString* error)
{
    Sql q(db);
    return setBillColumns(q, rows, ids, cols, error);
}

bool setBillColumns(Sql& q, const BillRows& rows, const QList<int>& ids, const QList<BillColumn>& cols, QString* error)
{
    if (ids.isEmpty() || cols.isEmpty())
        return true;
    QStringList sets;
    QVariantList params;
    for (const BillColumn& c : cols) {
        sets << QLatin1String(c.first) + QStringLiteral(" = ?");
        params << c.second;
    }
    // The keys come after the column values because the SET placeholders stand before those of the
    // IN list.
    params += boundIds(ids);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)")
                            .arg(QLatin1String(rows.table), sets.join(QStringLiteral(", ")), QLatin1String(rows.key),
                                 placeholders(ids.size()));
    q.clearError();
    if (!q.exec(sql, params)) {
        setError(error, q.error());
        return false;
    }
    // SQLite counts matched rows even when the values stay the same, so a smaller count means a
    // missing row. A key given twice also fails, since IN matches its row once: 3 ids with one
    // repeated change 2 rows. The rows found have been written by then, and the caller's rollback
    // has to undo them.
    if (q.rowsAffected() != ids.size()) {
        setError(error, QStringLiteral("%1 of the invoice's %2 rows of %3 were found.")
                            .arg(q.rowsAffected())
                            .arg(ids.size())
                            .arg(QLatin1String(rows.table)));
        return false;
    }
    return true;
}

InvoiceNoUse invoiceNumberUse(QSqlDatabase db, const BillRows& own, const QList<int>& ownIds, const QString& invNo,
                              const QDate& invDate, int bookTypeINV, QString* error)
{
    const int fy = invDate.month() > 3 ? invDate.year() : invDate.year() - 1;
    const QString from = QStringLiteral("%1-04-01").arg(fy, 4, 10, QLatin1Char('0'));
    const QString to = QStringLiteral("%1-04-01").arg(fy + 1, 4, 10, QLatin1Char('0'));
    const QString no = invNo.trimmed();
    // Which tables share the series is not known, so no check could find the number free.
    if (bookTypeINV == BookUnread)
        return InvoiceNoUse::BookUnread;
    Sql q(db);

    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(InvNo) = ? AND InvDateT >= ? AND InvDateT < ?")
                      .arg(QLatin1String(own.table));
    QVariantList params{no, from, to};
    if (!ownIds.isEmpty()) {
        sql += QStringLiteral(" AND %1 NOT IN (%2)").arg(QLatin1String(own.key), placeholders(ownIds.size()));
        params += boundIds(ownIds);
    }
    // The own table is asked first, so a number used in both tables is reported as OwnTable.
    const bool inOwn = q.exists(sql + QStringLiteral(" LIMIT 1"), params);
    if (q.failed()) {
        setError(error, q.error());
        return InvoiceNoUse::Failed;
    }
    if (inOwn)
        return InvoiceNoUse::OwnTable;
    if (bookTypeINV != 1)
        return InvoiceNoUse::Free;

    // Book 1: sales challans and labour DCs outwards share the series.
    const BillRows& other = QLatin1String(own.table) == QLatin1String(SalesChallanRows.table) ? LabourDcRows
                                                                                           : SalesChallanRows;
    // other falls back to SalesChallanRows for every table but the sales challans' own, so the
    // purchase and sub-contract tables have to leave here before it is queried.
    if (QLatin1String(own.table) != QLatin1String(SalesChallanRows.table)
        && QLatin1String(own.table) != QLatin1String(LabourDcRows.table))
        return InvoiceNoUse::Free;
    const bool inOther = q.exists(
        QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(InvNo) = ? AND InvDateT >= ? AND InvDateT < ? LIMIT 1")
            .arg(QLatin1String(other.table)),
        {no, from, to});
    if (q.failed()) {
        setError(error, q.error());
        return InvoiceNoUse::Failed;
    }
    return inOther ? InvoiceNoUse::OtherTable : InvoiceNoUse::Free;
}

} // namespace velto
