/*
 * Parses, loads and stores the removal times and goods description of an invoice, and works out
 * which copies of its print are wanted. The source selects between the sales and labour challan
 * tables, through invoiceTable and invoiceKey for the SQL and removalRows for the shared invoice
 * check. loadRemoval reads a single row, while storeRemoval writes all rows of the shown invoice
 * in one transaction, after checking that the invoice is unchanged. In both, a removal date that
 * is not empty marks the details as stored.
 */
#include "excise/removal.h"

#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace velto::excise {

namespace {

// Any source other than SalesInvoice is taken as a labour challan, here as in invoiceKey and
// removalRows; the three must agree, or the check and the update would work on different tables.
QString invoiceTable(ExciseSource s) { return s == ExciseSource::SalesInvoice ? QStringLiteral("DcInv") : QStringLiteral("DcOutgoingInv"); }
QString invoiceKey(ExciseSource s) { return s == ExciseSource::SalesInvoice ? QStringLiteral("DcInvId") : QStringLiteral("DcId"); }

} // namespace

const QString InvoiceNotSavedText = QStringLiteral("You must save the invoice first in order to take a print!!!");

std::optional<QDateTime> parseRemovalDateTime(const QString& text)
{
    // Collapses runs of spaces and trims the ends, because the forms below have exactly one space
    // between their parts.
    const QString t = text.simplified();
    if (t.isEmpty())
        return std::nullopt;
    const QLocale c = QLocale::c();
    // Tried in turn until one fits the whole text. "12/05/2008 2:30 PM" fails the first for want
    // of seconds and fits the second; "12/05/2008 14:30" has no AM or PM and gets through to the
    // last.
    static const char* const forms[] = {"d/M/yyyy h:mm:ss AP", "d/M/yyyy h:mm AP", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm"};
    for (const char* f : forms) {
        const QDateTime dt = c.toDateTime(t, QLatin1String(f));
        if (dt.isValid())
            return dt;
    }
    return std::nullopt;
}

// The text can be read back by the first form of parseRemovalDateTime. Both use the C locale, so
// AM and PM do not depend on the workstation's language. A time of 14:05:00 comes out as 02:05:00
// PM.
QString removalDateTimeText(const QDateTime& dt)
{
    return QLocale::c().toString(dt, QStringLiteral("dd/MM/yyyy hh:mm:ss AP"));
}

QString copyCaption(ExciseCopy copy)
{
    switch (copy) {
    // One sheet that stands for all the copies, hence the four captions on separate lines.
    case ExciseCopy::Combined:
        return QStringLiteral("Original for Buyer\nDuplicate for Transporter\nTriplicate for Assessee\nExtra copy");
    case ExciseCopy::Original: return QStringLiteral("Original for Buyer");
    case ExciseCopy::Duplicate: return QStringLiteral("Duplicate for Transporter");
    case ExciseCopy::Triplicate: return QStringLiteral("Triplicate for Assessee");
    case ExciseCopy::Extra: return QStringLiteral("Extra Copy");
    }
    return QString();
}

// Turns a text such as "0|7|2|2|1" into copies: the 1 after the last bar is dropped, 7 is out of
// range and the second 2 is a repeat, which leaves Combined and Duplicate. The order of the codes
// is kept.
QList<ExciseCopy> defaultCopies(const QString& invoicePrintHeader)
{
    QStringList parts = invoicePrintHeader.split(QLatin1Char('|'));
    // Splitting gives at least one part even for an empty text, so there is one to remove; a text
    // without a bar yields no copies.
    parts.removeLast();  // only the codes before the last bar count
    QList<ExciseCopy> out;
    for (const QString& p : std::as_const(parts)) {
        bool ok = false;
        const int code = p.toInt(&ok);
        // Comparing with the number written back admits only the plain form of a code, so "01" or
        // "+1" is ignored. The range check must come before the cast to ExciseCopy.
        if (ok && code >= 0 && code < ExciseCopyCount && p == QString::number(code) && !out.contains(ExciseCopy(code)))
            out << ExciseCopy(code);
    }
    return out;
}

RemovalDetails loadRemoval(QSqlDatabase db, ExciseSource source, int rowId)
{
    RemovalDetails d;
    Sql q(db);
    bool found = false;
    q.forEach(QStringLiteral("SELECT InvoiceRemovalDate, GoodsRemovalDate, TariffClass FROM %1 WHERE %2 = ?")
                  .arg(invoiceTable(source), invoiceKey(source)),
              {rowId}, [&](const QSqlQuery& r) {
                  found = true;
                  d.invoiceRemoval = r.value(0).toString();
                  d.goodsRemoval = r.value(1).toString();
                  d.tariffClass = r.value(2).toString();
              });
    if (q.failed()) {
        d.error = q.error();
        return d;
    }
    if (!found) {
        d.error = QStringLiteral("This invoice is no longer there (deleted on another workstation?).");
        return d;
    }
    d.ok = true;
    // An invoice removal date alone decides this; a row with only a goods removal date or a
    // description counts as not stored. The store-once check in storeRemoval uses the same rule.
    d.stored = !d.invoiceRemoval.isEmpty();
    return d;
}

bool tariffClasses(QSqlDatabase db, ExciseSource source, QStringList* out, QString* error)
{
    Sql q(db);
    out->clear();
    q.forEach(QStringLiteral("SELECT DISTINCT TariffClass FROM %1 WHERE TariffClass IS NOT NULL AND TRIM(TariffClass) <> '' "
                             "ORDER BY TariffClass")
                  .arg(invoiceTable(source)),
              {}, [&](const QSqlQuery& r) { *out << r.value(0).toString(); });
    if (q.failed() && error)
        *error = q.error();
    return !q.failed();
}

QString unsavedInvoiceRefusal(QSqlDatabase db, ExciseSource source, int rowId)
{
    Sql q(db);
    // The CASE turns the number into 0 or 1, so the test does not depend on what the number looks
    // like. A NULL result, a 0 and a failed read all end in the same refusal.
    const QVariant saved = q.scalar(QStringLiteral("SELECT CASE WHEN InvNo IS NULL THEN 0 ELSE 1 END FROM %1 WHERE %2 = ?")
                                        .arg(invoiceTable(source), invoiceKey(source)),
                                    {rowId});
    if (q.failed() || saved.isNull() || saved.toInt() == 0)
        return InvoiceNotSavedText;
    return QString();
}

const BillRows& removalRows(ExciseSource source)
{
    return source == ExciseSource::SalesInvoice ? SalesChallanRows : LabourDcRows;
}

// The order matters: the invoice is compared with the one shown, then the store-once rule is
// applied, then all rows are updated. Each failure or refusal returns before the commit, so a
// partly written invoice is not committed.
DocOutcome storeRemoval(QSqlDatabase db, ExciseSource source, const ShownInvoice& invoice, const RemovalEntry& entry,
                        bool onceOnly)
{
    const QList<int>& rows = invoice.ids;
    const QString table = invoiceTable(source), key = invoiceKey(source);
    // Only a blank description is replaced, by one space; any other is stored as typed, with its
    // outer spaces.
    const QString tariff = entry.tariffClass.trimmed().isEmpty() ? QStringLiteral(" ") : entry.tariffClass;

    Tx tx(db);
    if (!tx.ok())
        return DocOutcome::failed(tx.error());
    // Read again inside the transaction: another workstation may have changed or
    // deleted the invoice, or (for a store-once user) stored the details, since the
    // popup read them.
    if (const std::optional<DocOutcome> changed = invoiceChangedMeanwhile(db, removalRows(source), invoice))
        return *changed;
    Sql q(db);
    if (onceOnly) {
        const QVariant stored = q.scalar(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND COALESCE(InvoiceRemovalDate, '') <> ''").arg(table, key),
            {invoice.key});
        if (q.failed())
            return DocOutcome::failed(q.error());
        if (stored.toInt() != 0)
            return DocOutcome::refused(QStringLiteral("The removal details of this invoice were stored meanwhile on "
                                                      "another workstation; you may not change them."));
    }
    // Bound by position: the three details for the SET part first, then the row ids for the IN
    // list, whose placeholders are counted from the same list.
    QVariantList values{entry.invoiceRemoval.trimmed(), entry.goodsRemoval.trimmed(), tariff};
    values << boundIds(rows);
    if (!q.exec(QStringLiteral("UPDATE %1 SET InvoiceRemovalDate = ?, GoodsRemovalDate = ?, TariffClass = ? WHERE %2 IN (%3)")
                    .arg(table, key, placeholders(int(rows.size()))),
                values))
        return DocOutcome::failed(q.error());
    // Fewer rows than ids means that part of the invoice was not reached, and its challans would
    // then carry different details.
    if (q.rowsAffected() != rows.size())
        return DocOutcome::failed(QStringLiteral("The invoice's rows were not all written."));
    if (!tx.commit())
        return DocOutcome::failed(tx.error().isEmpty() ? QStringLiteral("The transaction could not be committed.") : tx.error());
    return DocOutcome::done(invoice.key);
}

} // namespace velto::excise
