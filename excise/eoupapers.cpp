/*
 * Numbers export-unit papers within a financial year and writes a paper's columns onto its
 * document's row. An EouSeries names the table, number, date and key columns, so the same queries
 * serve each kind of paper. EouPaperNumber only proposes the next number and reserves nothing;
 * writeEouPaperRow therefore tests the numbers again through eouNumberTaken inside its
 * transaction. That write goes through its tests in a fixed order and reports Written only after
 * the commit.
 */
#include "excise/eoupapers.h"

#include "core/platform/clsprod.h"
#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

namespace velto::excise {

namespace {

// 1 April 00:00 of the financial year and of the next one.
QVariantList yearWindow(int finYear)
{
    // The queries take the start as included and the end as excluded: for 2024, a paper of 31
    // March 2025 at any hour belongs to the year and one of 1 April 2025 does not.
    return {QStringLiteral("%1-04-01 00:00:00").arg(finYear), QStringLiteral("%1-04-01 00:00:00").arg(finYear + 1)};
}

QString filled(const EouSeries& s)
{
    return QStringLiteral("%1 IS NOT NULL AND TRIM(%1) <> ''").arg(QLatin1String(s.numberColumn));
}

// Adds its value to params along with the condition, so its text must come last in the statement
// and the values of earlier placeholders must already be in the list.
QString kindCondition(const EouSeries& s, QVariantList& params)
{
    if (s.areKind <= 0)
        return QString();
    params << s.areKind;
    return QStringLiteral(" AND AREType = ?");
}

} // namespace

QString EouPaperNumber(const QSqlDatabase& db, const EouSeries& series, const QDate& today, QString* error)
{
    Sql s(db);
    QVariantList params;
    const QString kind = kindCondition(series, params);
    const bool any = s.exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(QLatin1String(series.table), filled(series))
                                  + kind,
                              params);
    if (s.failed()) {
        if (error)
            *error = s.error();
        return QString();
    }
    // A series with no number in any year starts at a plain "1", without going through
    // finYearDocNo.
    if (!any)
        return QStringLiteral("1");
    const int finYear = clsProd::get_FinYear(today);
    // Replaces the list, dropping the kind value bound for the first query; kindCondition adds it
    // again after the two dates.
    params = yearWindow(finYear);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 >= ? AND %4 < ?")
                            .arg(QLatin1String(series.numberColumn), QLatin1String(series.table), filled(series),
                                 QLatin1String(series.dateColumn))
                        + kindCondition(series, params);
    const int highest = clsProd::highestLeadingNumber(db, sql, params);
    if (highest < 0) {
        if (error)
            *error = QStringLiteral("The numbers of the year could not be read.");
        return QString();
    }
    // If the highest leading number of the year is 41, finYearDocNo is given 42.
    return clsProd::finYearDocNo(highest + 1, finYear);
}

// The year is that of the paper's own date, not of today. The document's own row is left out, so
// saving it again with its number unchanged is no duplicate. An empty result means the read failed
// and must not be taken as "free".
std::optional<bool> eouNumberTaken(const QSqlDatabase& db, const EouSeries& series, int ownKey, const QString& number,
                                   const QDate& paperDate, QString* error)
{
    const int finYear = clsProd::get_FinYear(paperDate);
    QVariantList params = yearWindow(finYear);
    params << ownKey;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND %4 >= ? AND %4 < ? AND %5 <> ?")
                            .arg(QLatin1String(series.numberColumn), QLatin1String(series.table), filled(series),
                                 QLatin1String(series.dateColumn), QLatin1String(series.keyColumn))
                        + kindCondition(series, params);
    const std::optional<bool> taken = clsProd::yearNumberTaken(db, sql, params, number.trimmed(), finYear);
    if (!taken && error)
        *error = QStringLiteral("The numbers already used could not be read.");
    return taken;
}

QString eouStoredMeanwhile()
{
    return QStringLiteral("The papers of this document were stored meanwhile at another workstation; "
                          "you may not modify them.");
}

QVariant eouText(const QString& text)
{
    const QString t = text.trimmed();
    // Blank text is stored as NULL, which filled() and the readers treat as no number.
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant eouDay(const QDate& day)
{
    return day.isValid() ? QVariant(storedDayText(day)) : QVariant();
}

// Tests, in order, that the document is as shown, that its row exists, that the right to add
// suffices and that the numbers are free, then updates the row once. A return before the commit
// leaves the transaction uncommitted, including any signatory added on the way.
EouWriteOutcome writeEouPaperRow(const QSqlDatabase& db, const EouPaperWrite& w)
{
    EouWriteOutcome out;
    Tx tx(db);
    if (!tx.ok()) {
        out.text = tx.error();
        return out;
    }
    if (w.stillAsShown)
        if (std::optional<EouWriteOutcome> changed = w.stillAsShown(db))
            return *changed;
    Sql s(db);
    // The row, and whether it has papers, as they stand now.
    const QVariant lead = s.scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE %3 = ?")
                                       .arg(QLatin1String(w.leadColumn), QLatin1String(w.table), QLatin1String(w.keyColumn)),
                                   {w.key});
    if (s.failed()) {
        out.text = s.error();
        return out;
    }
    // COALESCE turns a NULL lead column into an empty text, so a null value here can only mean
    // that there is no such row.
    if (lead.isNull()) {
        out.kind = EouWriteOutcome::Missing;
        return out;
    }
    if (w.onceOnly && !lead.toString().trimmed().isEmpty()) {
        out.kind = EouWriteOutcome::Refused;
        out.text = eouStoredMeanwhile();
        return out;
    }
    for (const EouUniqueNumber& u : w.unique) {
        QString error;
        const std::optional<bool> taken = eouNumberTaken(db, u.series, w.key, u.number, u.paperDate, &error);
        if (!taken) {
            out.text = error;
            return out;
        }
        if (*taken) {
            out.kind = EouWriteOutcome::Refused;
            out.text = u.refusal;
            return out;
        }
    }
    QStringList sets;
    QVariantList values;
    // A new name typed into two boxes of one list (the CT-3 or D-3 signatory and its
    // sender) is added once.
    QList<std::pair<const EouSignatoryList*, EouSignatory>> added;
    for (const EouColumn& c : w.columns) {
        sets << c.name + QStringLiteral(" = ?");
        if (!c.list) {
            values << c.value;
            continue;
        }
        int id = -1;
        // The loaded list does not know a name added earlier in this loop, so those are looked up
        // here, ignoring case. Lists are compared by address: two columns share a new name only if
        // they point to the same list object.
        for (const auto& [list, entry] : std::as_const(added))
            if (list == c.list && entry.name.compare(c.typed.trimmed(), Qt::CaseInsensitive) == 0)
                id = entry.id;
        if (id > 0) {
            values << id;
            continue;
        }
        QString error;
        id = resolveEouSignatory(db, *c.list, c.typed, &error);
        // A valid id that the loaded list lacks is remembered for the columns that follow. Zero is
        // stored as it comes; only a negative id stops the write.
        if (id > 0 && eouSignatoryIndex(*c.list, id) < 0)
            added.append({c.list, EouSignatory{id, c.typed.trimmed()}});
        if (id < 0) {
            out.text = error;
            return out;
        }
        values << id;
    }
    // The key goes last, matching the WHERE placeholder after all the SET ones.
    values << w.key;
    if (!s.exec(QStringLiteral("UPDATE %1 SET ").arg(QLatin1String(w.table)) + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(w.keyColumn)),
                values)) {
        out.text = s.error();
        return out;
    }
    if (s.rowsAffected() != 1) {
        out.kind = EouWriteOutcome::Missing;
        return out;
    }
    if (!tx.commit()) {
        out.text = tx.error();
        return out;
    }
    out.kind = EouWriteOutcome::Written;
    return out;
}

} // namespace velto::excise
