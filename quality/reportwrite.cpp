/*
 * Holds the steps the inspection reports share when they are saved: the next running number, the
 * refusals, the row itself and the item's template. The refusal helpers return nullopt to let the
 * save go on and an outcome to stop it, so a check can call them one after another and return the
 * first outcome it gets. writeReportRow and saveReportTemplate return an outcome in every case.
 */
#include "quality/reportwrite.h"

#include "core/platform/clsprod.h"
#include "core/platform/masterrefs.h"
#include "quality/inspectref.h"

#include <QStringList>

namespace velto::quality {

// The latest row counts, not the highest number: if 12 was entered after 40, the result is 13.
// latest is filled only after a successful read and is invalid for an empty table.
std::optional<int> nextRunningNo(const QSqlDatabase& db, const QString& table, QVariant* latest)
{
    bool ok = false;
    const QVariant no = docsql::scalar(db, QStringLiteral("SELECT InsNo FROM %1 ORDER BY Id DESC LIMIT 1").arg(table), {}, &ok);
    if (!ok)
        return std::nullopt;
    if (latest)
        *latest = no;
    if (!no.isValid())
        return 1;
    return clsProd::leadingNumber(no.toString()) + 1;
}

// Columns "A, B" become "(A, B, Id) VALUES (?, ?, ?)" or "SET A = ?, B = ? WHERE Id = ?". The key
// is the last placeholder in both, so it is appended to the values. Names must be separated by
// exactly a comma and one space, or the split miscounts them.
DocOutcome writeReportRow(const QSqlDatabase& db, const QString& table, const QString& columns,
                          QVariantList values, int key, bool adding)
{
    values << key;
    const QStringList names = columns.split(QStringLiteral(", "));
    const QString sql = adding
        ? QStringLiteral("INSERT INTO %1 (%2, Id) VALUES (%3)")
              .arg(table, columns, QStringList(names.size() + 1, QStringLiteral("?")).join(QStringLiteral(", ")))
        : QStringLiteral("UPDATE %1 SET %2 = ? WHERE Id = ?").arg(table, names.join(QStringLiteral(" = ?, ")));
    QString why;
    int rows = 0;
    if (!docsql::exec(db, sql, values, &why, &rows))
        return DocOutcome::failed(why);
    // An update that meets no row means the report was deleted after it was opened.
    if (rows != 1)
        return DocOutcome::deletedElsewhere(key);
    return DocOutcome::done(key);
}

// Blank remarks are stored as a single space, never as an empty text.
QString storedRemarks(const QString& remarks)
{
    return remarks.trimmed().isEmpty() ? QStringLiteral(" ") : remarks.trimmed();
}

std::optional<DocOutcome> numberRefusal(const std::optional<bool>& taken, const QString& takenText)
{
    // An empty optional means the check could not run; it must be tested before it is
    // dereferenced.
    if (!taken)
        return DocOutcome::failed(QStringLiteral("The inspection numbers could not be read."));
    if (*taken)
        return DocOutcome::refused(takenText, -1, QStringLiteral("number"));
    return std::nullopt;
}

std::optional<DocOutcome> reportedElsewhere(int other, int key, const QString& what)
{
    if (other < 0)
        return DocOutcome::failed(QStringLiteral("The reports of the %1 could not be read.").arg(what));
    // 0 means no report yet, and the own key means the report is only being saved again.
    if (other <= 0 || other == key)
        return std::nullopt;
    DocOutcome o = DocOutcome::refused(QStringLiteral("This item of the %1 has just been reported at another workstation; "
                                                      "nothing was stored. The stored report is shown.")
                                           .arg(what),
                                       -1, QStringLiteral("pair"));
    // The outcome carries the stored report's Id, so that the caller can show that report.
    o.key = other;
    return o;
}

std::optional<DocOutcome> customerOrItemGone(const QSqlDatabase& db, qint64 custId, const QString& custName,
                                             const ReportSheet& sheet)
{
    // Unset Ids are refused here, before the master tables are searched for them.
    if (custId <= 0 || sheet.itemId <= 0)
        return DocOutcome::refused(QStringLiteral("The report needs a customer and an item."));
    const DocOutcome o = refuseMissingMasters(
        db, {{QStringLiteral("Customer"), custId, custName, -1, QStringLiteral("customer")},
             {QStringLiteral("Item"), sheet.itemId, sheet.itemCode, -1, QStringLiteral("item")}});
    if (o.ok())
        return std::nullopt;
    return o;
}

DocOutcome saveReportTemplate(const QSqlDatabase& db, qint64 itemId, const QString& insData, int totRows, int key)
{
    QString why;
    // A template that cannot be stored gives a failed outcome with its reason, not a silently
    // skipped step.
    if (!saveInspectRef(db, itemId, insData, totRows, &why))
        return DocOutcome::failed(why);
    return DocOutcome::done(key);
}

} // namespace velto::quality
