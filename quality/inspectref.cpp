/*
 * Keeps one inspection template per item: loadInspectRef reads it for a new sheet, saveInspectRef
 * replaces or creates it when a report is saved. The reader returns its failure inside the result,
 * the writer through why.
 */
#include "quality/inspectref.h"

#include "core/platform/docsave.h"
#include "core/platform/keymarks.h"
#include "core/platform/sqlerror.h"
#include "quality/sheetrules.h"

#include <QSqlError>
#include <QSqlQuery>

namespace velto::quality {

InspectTemplate loadInspectRef(const QSqlDatabase& db, qint64 itemId)
{
    InspectTemplate t;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT InsRefData, TotRows FROM InspectRef WHERE ItemId = ?"))) {
        t.error = sqlErrorText(q.lastError());
        return t;
    }
    q.addBindValue(itemId);
    if (!q.exec()) {
        t.error = sqlErrorText(q.lastError());
        return t;
    }
    // Set before the row is fetched, so an item without a template comes back as read but not
    // found, with no error.
    t.read = true;
    if (q.next()) {
        t.found = true;
        t.data = q.value(0).toString();
        t.totRows = q.value(1).toInt();
    }
    return t;
}

// The Id look-up decides between update and insert, which keeps a second save of the same item
// from adding a second row.
bool saveInspectRef(const QSqlDatabase& db, qint64 itemId, const QString& insData, int totRows, QString* why)
{
    bool ok = false;
    const QVariant id = docsql::scalar(db, QStringLiteral("SELECT Id FROM InspectRef WHERE ItemId = ?"), {itemId}, &ok);
    if (!ok) {
        *why = QStringLiteral("The item's inspection template could not be read.");
        return false;
    }
    // Cut down once for both branches. totRows is stored unchanged, since the cut drops columns
    // and not rows.
    const QString data = templateClip(insData);
    if (id.isValid()) {
        return docsql::exec(db, QStringLiteral("UPDATE InspectRef SET InsRefData = ?, TotRows = ? WHERE Id = ?"),
                            {data, totRows, id}, why);
    }
    const NewKey k = takeNewKey(db, QStringLiteral("InspectRef"), QStringLiteral("Id"));
    if (!k.ok()) {
        *why = k.error;
        return false;
    }
    return docsql::exec(db, QStringLiteral("INSERT INTO InspectRef (Id, ItemId, InsRefData, TotRows) VALUES (?, ?, ?, ?)"),
                        {k.key, itemId, data, totRows}, why);
}

} // namespace velto::quality
