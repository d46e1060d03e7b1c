#include "documents/billedlines.h"

#include "core/platform/invoicemath.h"
#include "core/platform/sql.h"

#include <QHash>
#include <QSqlQuery>

namespace velto {

namespace {

const char* const Billable = "UPPER(TRIM(COALESCE(s.DcRowRem, ''))) <> 'NV'";

QString changedText(const QString& dcNo)
{
    return QStringLiteral("The quantity or the rejections of DC %1 have been changed meanwhile. "
                          "Show the DCs again before you save the invoice.")
        .arg(dcNo);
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
        if (!now) {
            out.refusal = DocOutcome::refused(QStringLiteral("<< Record Error >>"), i);
            return out;
        }
        if (!billable || !(now->qty() == l.qty.qty())) {
            out.refusal = DocOutcome::refused(changedText(dcNo), i);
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
        const QVariant billable = q.scalar(countSql, {doc});
        if (q.failed()) {
            out.refusal = DocOutcome::failed(q.error());
            return out;
        }
        if (billable.toInt() != shownOfDoc.value(doc)) {
            out.refusal = DocOutcome::refused(QStringLiteral("The lines of DC %1 have been changed meanwhile. "
                                                             "Show the DCs again before you save the invoice.")
                                                  .arg(q.scalar(dcNoSql, {doc}).toString().trimmed()));
            return out;
        }
    }
    return out;
}

} // namespace velto
