#include "documents/showninvoice.h"

#include "core/platform/clsprod.h"
#include "core/platform/sql.h"
#include "stock/docsupport.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <limits>

namespace velto {

const QString ChangedElsewhereModifyText = QStringLiteral(
    "This invoice was changed or deleted on another workstation. Nothing was saved: show it again before you modify it.");
const QString ChangedElsewhereDeleteText = QStringLiteral(
    "This invoice was changed or deleted on another workstation. Nothing was deleted: show it again before you delete it.");
const QString InvoiceNotSavedYetText = QStringLiteral("The invoice is not saved: save it first, then its details.");

namespace {

// What each of the rows carries now, by key; a row gone is missing.
struct RowNow {
    QVariant invNo;  // trimmed; null when the row carries no number
    int partyId = 0;
    InvoiceRowStamp stamp;
};

// One stored value as the digest takes it: a number by its value (a column may hand
// back 5 or 5.0 for one figure), a text as stored, a NULL apart from every text.
void digestValue(QByteArray& into, const QVariant& v)
{
    if (v.isNull()) {
        into += '\x01';
    } else {
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: into += QByteArray::number(v.toDouble(), 'g', 17); break;
        default: into += v.toString().toUtf8(); break;
        }
    }
    into += '\x1f';
}

void digestRecord(QByteArray& into, const QSqlQuery& r, int from)
{
    const int n = r.record().count();
    for (int c = from; c < n; ++c)
        digestValue(into, r.value(c));
    into += '\x1e';
}

bool readRows(QSqlDatabase db, const BillRows& rows, const QList<int>& ids, QHash<int, RowNow>* out, QString* error)
{
    out->clear();
    if (ids.isEmpty())
        return true;
    const QString shown = rows.shownColumns ? QStringLiteral(", ") + QLatin1String(rows.shownColumns) : QString();
    // Each row's own columns, then its lines in a fixed order (a challan's Modify writes
    // its lines again), make its digest.
    QHash<int, QByteArray> held;
    Sql q(db);
    q.forEach(QStringLiteral("SELECT %1, TRIM(InvNo), %2, InvDateT, InvNo%3 FROM %4 WHERE %1 IN (%5)")
                  .arg(QLatin1String(rows.key), QLatin1String(rows.party), shown, QLatin1String(rows.table),
                       placeholders(int(ids.size()))),
              boundIds(ids), [&](const QSqlQuery& r) {
                  const int key = r.value(0).toInt();
                  out->insert(key, {r.value(1), r.value(2).toInt(), {stock::storedDateTime(r.value(3)), {}}});
                  digestRecord(held[key], r, 2);
              });
    if (!q.failed() && rows.lineTable && rows.shownLineColumns)
        q.forEach(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4) ORDER BY %1, %2")
                      .arg(QLatin1String(rows.key), QLatin1String(rows.shownLineColumns), QLatin1String(rows.lineTable),
                           placeholders(int(ids.size()))),
                  boundIds(ids), [&](const QSqlQuery& r) {
                      const int key = r.value(0).toInt();
                      if (held.contains(key))
                          digestRecord(held[key], r, 1);
                  });
    if (q.failed()) {
        if (error)
            *error = q.error();
        return false;
    }
    for (auto row = out->begin(); row != out->end(); ++row)
        row->stamp.digest = QCryptographicHash::hash(held.value(row.key()), QCryptographicHash::Sha256);
    return true;
}

// The financial year (April to March) of a stored moment; one of its own for rows
// stored without one.
int finYearOf(const QDateTime& moment)
{
    return moment.isValid() ? clsProd::get_FinYear(moment.date()) : std::numeric_limits<int>::min();
}

// Whether a row of the party outside the invoice shown carries its number in a
// financial year of its rows: the invoice covers more documents now than shown.
// *failed when the rows could not be read.
bool carriedByOtherRows(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown, QString* error, bool* failed)
{
    QSet<int> years;
    for (const InvoiceRowStamp& s : shown.stamps)
        years.insert(finYearOf(s.moment));
    bool other = false;
    Sql q(db);
    q.forEach(QStringLiteral("SELECT %1, InvDateT FROM %2 WHERE %3 = ? AND TRIM(InvNo) = ?")
                  .arg(QLatin1String(rows.key), QLatin1String(rows.table), QLatin1String(rows.party)),
              {shown.partyId, shown.invNo.trimmed()}, [&](const QSqlQuery& r) {
                  if (!shown.ids.contains(r.value(0).toInt()) && years.contains(finYearOf(stock::storedDateTime(r.value(1)))))
                      other = true;
              });
    *failed = q.failed();
    if (*failed && error)
        *error = q.error();
    return other;
}

} // namespace

bool readShownInvoice(QSqlDatabase db, const BillRows& rows, int key, const QList<int>& ids, ShownInvoice* out,
                      QString* error)
{
    *out = ShownInvoice{key, 0, QString(), ids, {}};
    QHash<int, RowNow> now;
    if (!readRows(db, rows, ids, &now, error))
        return false;
    for (int id : ids) {
        if (!now.contains(id)) {
            if (error)
                *error = QStringLiteral("A row of the invoice is no longer stored.");
            return false;
        }
        out->stamps << now.value(id).stamp;
    }
    const RowNow named = now.value(ids.contains(key) ? key : ids.value(0));
    out->invNo = named.invNo.toString();
    out->partyId = named.partyId;
    return true;
}

bool readInvoiceStamps(QSqlDatabase db, const BillRows& rows, ShownInvoice* shown, QString* error)
{
    shown->stamps.clear();
    QHash<int, RowNow> now;
    if (!readRows(db, rows, shown->ids, &now, error))
        return false;
    for (int id : shown->ids)
        shown->stamps << now.value(id).stamp;
    return true;
}

std::optional<DocOutcome> refuseUnlessAsShown(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown,
                                              const QString& refusal)
{
    if (shown.ids.isEmpty() || shown.stamps.size() != shown.ids.size())
        return DocOutcome::refused(refusal);
    QHash<int, RowNow> now;
    QString error;
    if (!readRows(db, rows, shown.ids, &now, &error))
        return DocOutcome::failed(error);
    for (int i = 0; i < shown.ids.size(); ++i) {
        const auto row = now.constFind(shown.ids.at(i));
        if (row == now.constEnd() || row->invNo.isNull() || row->invNo.toString() != shown.invNo.trimmed()
            || row->partyId != shown.partyId || !row->stamp.standsAs(shown.stamps.at(i)))
            return DocOutcome::refused(refusal);
    }
    // Removed or rewritten on the rows shown alone, an invoice that covers one more
    // document now would leave that document carrying it.
    if (shown.invNo.trimmed().isEmpty())
        return std::nullopt;
    bool failed = false;
    const bool other = carriedByOtherRows(db, rows, shown, &error, &failed);
    if (failed)
        return DocOutcome::failed(error);
    if (other)
        return DocOutcome::refused(refusal);
    return std::nullopt;
}

std::optional<DocOutcome> invoiceChangedMeanwhile(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown)
{
    if (shown.ids.isEmpty() || shown.invNo.trimmed().isEmpty())
        return DocOutcome::refused(InvoiceNotSavedYetText);
    std::optional<DocOutcome> o = refuseUnlessAsShown(db, rows, shown, ChangedElsewhereModifyText);
    if (o && o->refusedToUser())
        o->field = QStringLiteral("invoice");
    return o;
}

bool invoiceChanged(const DocOutcome& o) { return o.refusedToUser() && o.field == QLatin1String("invoice"); }

} // namespace velto
