#include "documents/showninvoice.h"

#include "core/platform/clsprod.h"
#include "core/platform/sql.h"
#include "stock/docsupport.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

namespace velto {

const QString ChangedElsewhereModifyText = QStringLiteral(
    "This invoice was changed or deleted on another workstation. Nothing was saved: show it again before you modify it.");
const QString ChangedElsewhereDeleteText = QStringLiteral(
    "This invoice was changed or deleted on another workstation. Nothing was deleted: show it again before you delete it.");
const QString InvoiceChangedText = QStringLiteral(
    "This invoice has been changed meanwhile at another workstation (the documents it covers, its number or its "
    "party); nothing was saved. It is shown again as it stands now: check the details and save them again.");
const QString InvoiceNotSavedYetText = QStringLiteral("The invoice is not saved: save it first, then its details.");

namespace {

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// What each of the rows carries now, by key; a row gone is missing.
struct RowNow {
    QVariant invNo;  // trimmed; null when the row carries no number
    int partyId = 0;
    InvoiceRowStamp stamp;
};

bool readRows(QSqlDatabase db, const BillRows& rows, const QList<int>& ids, QHash<int, RowNow>* out, QString* error)
{
    out->clear();
    if (ids.isEmpty())
        return true;
    Sql q(db);
    q.forEach(QStringLiteral("SELECT %1, TRIM(InvNo), %2, InvDateT, TotVal FROM %3 WHERE %1 IN (%4)")
                  .arg(QLatin1String(rows.key), QLatin1String(rows.party), QLatin1String(rows.table),
                       placeholders(int(ids.size()))),
              boundIds(ids), [&](const QSqlQuery& r) {
                  out->insert(r.value(0).toInt(), {r.value(1), r.value(2).toInt(),
                                                   {stock::storedDateTime(r.value(3)), Decimal::fromVariant(r.value(4)).money()}});
              });
    if (!q.failed())
        return true;
    if (error)
        *error = q.error();
    return false;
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

bool InvoiceRowStamp::standsAs(const InvoiceRowStamp& shown) const
{
    return moment == shown.moment && (total.isZero() || total == shown.total);
}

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

bool invoiceNow(QSqlDatabase db, const BillRows& rows, int key, int partyId, ShownInvoice* out, QString* error)
{
    *out = ShownInvoice{key, partyId, QString(), {}, {}};
    Sql q(db);
    InvoiceOfRow now;
    if (!invoiceOfRow(q, rows, key, partyId, &now, error))
        return false;
    // "Nil" marks a challan with nothing to invoice, never an invoice.
    if (!now.found || now.invNo.isEmpty() || now.invNo.compare(QLatin1String("Nil"), Qt::CaseInsensitive) == 0)
        return true;
    out->invNo = now.invNo;
    out->ids = now.ids;
    return readInvoiceStamps(db, rows, out, error);
}

std::optional<DocOutcome> invoiceChangedMeanwhile(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown)
{
    if (shown.ids.isEmpty() || shown.invNo.trimmed().isEmpty())
        return DocOutcome::refused(InvoiceNotSavedYetText);
    ShownInvoice now;
    QString error;
    if (!invoiceNow(db, rows, shown.key, shown.partyId, &now, &error))
        return DocOutcome::failed(error);
    const auto changed = [] { return DocOutcome::refused(InvoiceChangedText, -1, QStringLiteral("invoice")); };
    if (now.invNo.compare(shown.invNo.trimmed(), Qt::CaseInsensitive) != 0 || sorted(now.ids) != sorted(shown.ids))
        return changed();
    // The same number on the same rows, deleted and made again meanwhile: another stamp.
    if (shown.stamps.size() != shown.ids.size())
        return changed();
    for (int i = 0; i < shown.ids.size(); ++i)
        if (!now.stamps.value(now.ids.indexOf(shown.ids.at(i))).standsAs(shown.stamps.at(i)))
            return changed();
    return std::nullopt;
}

bool invoiceChanged(const DocOutcome& o) { return o.refusedToUser() && o.field == QLatin1String("invoice"); }

QString invoiceNotAsShownText(const ShownInvoice& now, const QString& shownNo, const QString& papers,
                              const QString& stored, const QString& store)
{
    if (now.ids.isEmpty())
        return QStringLiteral("This invoice is no longer saved (deleted at another workstation?); its %1 cannot be %2.")
            .arg(papers, stored);
    if (now.invNo.trimmed().compare(shownNo.trimmed(), Qt::CaseInsensitive) != 0)
        return QStringLiteral("This invoice is now saved under number %1, not %2 as the invoice screen shows it (changed "
                              "at another workstation); its %3 cannot be %4 here. Show invoice %1 on the invoice screen "
                              "and %5 them from there.")
            .arg(now.invNo.trimmed(), shownNo.trimmed(), papers, stored, store);
    return QString();
}

} // namespace velto
