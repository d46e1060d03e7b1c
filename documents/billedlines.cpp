/*
 * Reads the lines of an invoice's delivery documents again at save time and stops the save when
 * they differ from what was shown. A first pass over the shown lines checks each one and collects
 * its quantity; a second pass over their documents counts the billable lines to find ones not
 * shown. The first mismatch or failed read fills refusal and returns at once, so the quantities
 * are complete only when refusal is empty.
 */
#include "documents/billedlines.h"

#include "core/platform/invoicemath.h"
#include "core/platform/sql.h"

#include <QHash>
#include <QSqlQuery>

namespace velto {

namespace {

// COALESCE turns a missing remark into an empty one; without it the comparison would yield NULL
// and the line would count as not billable. The alias s must name the line table in each statement
// that uses this.
const char* const Billable = "UPPER(TRIM(COALESCE(s.DcRowRem, ''))) <> 'NV'";

// The screen shows the documents' lines again as they stand (billedLinesChanged).
const char* const ShownAgain = "The DCs are shown again as they stand now: check the invoice and save it again.";

DocOutcome changed(const QString& what, int line = -1)
{
    return DocOutcome::refused(what + QLatin1Char(' ') + QLatin1String(ShownAgain), line, QStringLiteral("lines"));
}

} // namespace

BilledNow billedQuantitiesNow(const QSqlDatabase& db, const DeliveredLines& kind, const QList<ShownBilledLine>& shown)
{
    const QString table = QLatin1String(kind.rows.table), key = QLatin1String(kind.rows.key),
                  lines = QLatin1String(kind.lineTable);
    const QString lineSql = QStringLiteral("SELECT s.Qty, s.RejQty, s.RewQty, d.InvAsPerRej, d.DcNo, "
                                           "CASE WHEN %4 THEN 1 ELSE 0 END FROM %1 s JOIN %2 d ON d.%3 = s.%3 "
                                           "WHERE s.%3 = ? AND s.SlNo = ?")
                                .arg(lines, table, key, QLatin1String(Billable));
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM %1 s WHERE s.%2 = ? AND %3").arg(lines, key, QLatin1String(Billable));
    const QString dcNoSql = QStringLiteral("SELECT DcNo FROM %1 WHERE %2 = ?").arg(table, key);

    BilledNow out;
    Sql q(db, true);
    // docs keeps the order in which the documents were first shown, which the hash does not, so
    // the document checked and named first is predictable.
    QHash<int, int> shownOfDoc;
    QList<int> docs;
    for (int i = 0; i < shown.size(); ++i) {
        const ShownBilledLine& l = shown[i];
        std::optional<Quantity> now;
        bool billable = false;
        QString dcNo;
        q.forEach(lineSql, {l.docId, l.slNo}, [&](const QSqlQuery& r) {
            now = invoicedQty(Decimal::fromVariant(r.value(0)), Decimal::fromVariant(r.value(1)),
                              Decimal::fromVariant(r.value(2)), r.value(3).toBool());
            dcNo = r.value(4).toString().trimmed();
            billable = r.value(5).toInt() == 1;
        });
        if (q.failed()) {
            out.refusal = DocOutcome::failed(q.error());
            return out;
        }
        // No row came back: the line, or the document it joins to, is gone.
        if (!now) {
            out.refusal = DocOutcome::refused(QStringLiteral("<< Record Error >>"), i, QStringLiteral("lines"));
            return out;
        }
        if (!billable || !(now->qty() == l.qty.qty())) {
            out.refusal = changed(QStringLiteral("The quantity or the rejections of DC %1 have been changed meanwhile.").arg(dcNo), i);
            return out;
        }
        out.qty << *now;
        if (!shownOfDoc.contains(l.docId))
            docs << l.docId;
        ++shownOfDoc[l.docId];
    }
    // A line added to a document (or remarked billable again) since it was shown
    // would stay unbilled on an invoiced document.
    for (int doc : docs) {
        // Every shown line was found billable above, so for distinct lines equal counts mean the
        // same lines; 3 shown against 4 counted refuses.
        const QVariant billable = q.scalar(countSql, {doc});
        if (q.failed()) {
            out.refusal = DocOutcome::failed(q.error());
            return out;
        }
        if (billable.toInt() != shownOfDoc.value(doc)) {
            out.refusal = changed(
                QStringLiteral("The lines of DC %1 have been changed meanwhile.").arg(q.scalar(dcNoSql, {doc}).toString().trimmed()));
            return out;
        }
    }
    return out;
}

bool billedLinesChanged(const DocOutcome& o) { return o.refusedToUser() && o.field == QLatin1String("lines"); }

} // namespace velto
