/*
 * Lists what is still open on one of three kinds of document. The caller's table name picks the
 * grid heading, the document and line tables and, for two of the kinds, the party column; from
 * these one query is built and read. Each result row becomes one grid row, and a change of
 * document key decides where the document number is printed.
 */
#include "views/componentbalances.h"

#include "core/platform/sql.h"
#include "views/searchquery.h"

#include <QSqlQuery>

namespace velto::views {

ComponentBalances componentBalances(const QSqlDatabase& db, const QString& callerTable, int partyId)
{
    ComponentBalances out;
    const QString kind = callerTable.trimmed().toUpper();
    QString docs, lines, party;
    if (kind == QLatin1String("DCOUTGOINGINV")) {
        out.heading = QStringLiteral("Customer DC  |     Item Code/Part No.             |     Item Name                                     | Bal.Qty        ");
        docs = QStringLiteral("DcIncoming");
        lines = QStringLiteral("DcIncomingsub");
        party = QStringLiteral("CustId");
    } else if (kind == QLatin1String("DCSUBCONINCOMING")) {
        out.heading = QStringLiteral("Our DC No. |     Item Code/Part No.                   |     Item Name                                     | Bal.Qty        ");
        docs = QStringLiteral("DcSubConOutgoing");
        lines = QStringLiteral("DcSubConOutgoingSub");
        party = QStringLiteral("SuppId");
    } else {
        out.heading = QStringLiteral("Our Internal WO No. |     Item Code/Part No.             |     Item Name                                | Bal.Qty     ");
        docs = QStringLiteral("ProdnIWOiss");
        lines = QStringLiteral("ProdnIWOissSub");
    }
    // One read for the whole list: each open document with its own balance rows
    // (joined by its key, so two documents of one number stay apart), oldest first.
    QString sql = QStringLiteral("SELECT d.DcId, d.DcNo, i.ItemCode, i.ItemName, s.BalQty FROM %1 d "
                                 "JOIN %2 s ON s.DcId = d.DcId LEFT JOIN Item i ON i.ItemId = s.ItemId "
                                 "WHERE COALESCE(d.cancl, 0) = 0 AND COALESCE(d.DcTally, 0) = 0 "
                                 "AND s.SlNo <> CAST(s.SlNo AS INTEGER)")
                      .arg(docs, lines);
    // The condition and its value are added together, so the number of placeholders matches the
    // number of parameters; the production query has no party column and binds nothing.
    QVariantList params;
    if (!party.isEmpty()) {
        sql += QStringLiteral(" AND d.%1 = ?").arg(party);
        params << partyId;
    }
    // The rows of one document must follow each other, because the loop below compares a row's key
    // with the previous one alone to blank the repeated number.
    sql += QStringLiteral(" ORDER BY d.DcId, s.SlNo");
    Sql q(db);
    qint64 lastDoc = -1;
    const bool ok = q.forEach(sql, params, [&](const QSqlQuery& r) {
        const qint64 doc = r.value(0).toLongLong();
        out.rows << QStringList{doc == lastDoc ? QString() : r.value(1).toString(), r.value(2).toString(),
                                r.value(3).toString(), cellText(r.value(4))};
        lastDoc = doc;
    });
    // A read can fail after some rows have arrived, so these are dropped rather than shown as a
    // complete list.
    if (!ok) {
        out.rows.clear();
        out.error = q.error();
    }
    return out;
}

} // namespace velto::views
