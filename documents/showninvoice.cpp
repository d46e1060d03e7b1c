#include "documents/showninvoice.h"

#include "core/platform/sql.h"

#include <algorithm>

namespace velto {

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

} // namespace

bool invoiceNow(QSqlDatabase db, const BillRows& rows, int key, int partyId, ShownInvoice* out, QString* error)
{
    *out = ShownInvoice{key, partyId, QString(), {}};
    Sql q(db);
    InvoiceOfRow now;
    if (!invoiceOfRow(q, rows, key, partyId, &now, error))
        return false;
    // "Nil" marks a challan with nothing to invoice, never an invoice.
    if (!now.found || now.invNo.isEmpty() || now.invNo.compare(QLatin1String("Nil"), Qt::CaseInsensitive) == 0)
        return true;
    out->invNo = now.invNo;
    out->ids = now.ids;
    return true;
}

std::optional<DocOutcome> invoiceChangedMeanwhile(QSqlDatabase db, const BillRows& rows, const ShownInvoice& shown)
{
    if (shown.ids.isEmpty() || shown.invNo.trimmed().isEmpty())
        return DocOutcome::refused(InvoiceNotSavedYetText);
    ShownInvoice now;
    QString error;
    if (!invoiceNow(db, rows, shown.key, shown.partyId, &now, &error))
        return DocOutcome::failed(error);
    if (now.invNo.compare(shown.invNo.trimmed(), Qt::CaseInsensitive) != 0 || sorted(now.ids) != sorted(shown.ids))
        return DocOutcome::refused(InvoiceChangedText, -1, QStringLiteral("invoice"));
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
