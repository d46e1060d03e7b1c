/*
 * Reads and stores the search report's topics, fields and ticked choices in ViewFieldsSrch, and
 * derives pick lists and date limits from the tables those rows name. A topic name from loadTopics
 * is the key for its fields and its stored choice, and the loaded field list is handed back to
 * pickListValues. A false result means the database failed and error, if given, has the text;
 * having nothing to offer is a true result with empty output. Values are bound, while table and
 * column names, which cannot be, are checked against the schema and quoted.
 */
#include "views/searchcatalogue.h"

#include "core/platform/dates.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"
#include "views/searchtables.h"

#include <QSqlQuery>

namespace velto::views {

namespace {

// Returns false in every case so that a caller can end with `ok || failed(...)`. It must get the
// same Sql object that ran the failing statement, since the text is read from there.
bool failed(const Sql& sql, QString* error)
{
    if (error)
        *error = sql.error();
    return false;
}

} // namespace

// Flattens each catalogue entry to 11 values, with flags as 1 or 0 to suit the loaders' `!= 0`
// tests. The values go by position, so their order must match the columns they are written to.
QList<QVariantList> catalogueTableRows()
{
    QList<QVariantList> rows;
    for (const CatalogueRow& r : searchCatalogue())
        rows << QVariantList{r.topic,          r.id,          r.mainTable,          r.dated ? 1 : 0,
                             r.field.fName,    r.field.heading, r.field.table,      r.field.searchType,
                             r.field.summary ? 1 : 0, 0,      0};
    return rows;
}

// Dated topics come first, then the rest, each group by name. DISTINCT covers all three columns,
// so a topic whose rows disagree on main table or DateYN is listed twice.
bool loadTopics(const QSqlDatabase& db, QList<TopicEntry>* topics, QString* error)
{
    topics->clear();
    Sql sql(db);
    const bool ok = sql.forEach(
        QStringLiteral("SELECT DISTINCT TNameMainOnly, DispTName, DateYN FROM ViewFieldsSrch "
                       "ORDER BY DateYN DESC, DispTName"),
        {}, [&](const QSqlQuery& q) {
            // The entry takes the displayed name before the main table, the reverse of the order
            // in the SELECT.
            topics->append({q.value(1).toString(), q.value(0).toString(), q.value(2).toInt() != 0});
        });
    return ok || failed(sql, error);
}

// The id order matters beyond display: pickListValues takes the first field of a given name from
// this list. An unknown topic gives true and no fields.
bool loadTopicFields(const QSqlDatabase& db, const QString& topic, QList<TopicField>* fields, QString* error)
{
    fields->clear();
    Sql sql(db);
    const bool ok = sql.forEach(
        QStringLiteral("SELECT id, FName, DispFName, TName, FNameSrchType, IsSummary FROM ViewFieldsSrch "
                       "WHERE DispTName = ? ORDER BY id"),
        {topic}, [&](const QSqlQuery& q) {
            TopicField f;
            f.id = q.value(0).toInt();
            f.fName = q.value(1).toString();
            f.heading = q.value(2).toString();
            f.table = q.value(3).toString();
            f.searchType = q.value(4).toInt();
            f.summary = q.value(5).toInt() != 0;
            fields->append(f);
        });
    return ok || failed(sql, error);
}

// The two order columns are both flag and position: 0 is unticked, 1 and up is the place. Fields
// A, B, C with DispOrder 2, 0, 1 come back as C, A.
bool storedFieldChoice(const QSqlDatabase& db, const QString& topic, FieldChoice* choice, QString* error)
{
    *choice = {};
    Sql sql(db);
    // column goes into the text unbound, which is acceptable only because both calls pass a
    // literal; the topic is bound.
    auto read = [&](const char* column, QStringList* into) {
        return sql.forEach(QStringLiteral("SELECT DispFName FROM ViewFieldsSrch WHERE DispTName = ? AND %1 > 0 "
                                          "ORDER BY %1")
                               .arg(QLatin1String(column)),
                           {topic}, [&](const QSqlQuery& q) { into->append(q.value(0).toString()); });
    };
    // The second read is skipped when the first fails, so sql.error() still describes the failure
    // that stopped the work.
    return (read("DispOrder", &choice->display) && read("DispOrderSrch", &choice->search)) || failed(sql, error);
}

// Clears the old choice and writes the new one in a single transaction. The commit is reached only
// when every update has succeeded, so a half-written order is not committed.
bool saveFieldChoice(const QSqlDatabase& db, const QString& topic, const FieldChoice& choice, QString* error)
{
    Tx tx(db);
    if (!tx.ok()) {
        if (error)
            *error = tx.error();
        return false;
    }
    Sql sql(db);
    // Without this reset an unticked field would keep its old number and return with the next
    // read.
    if (!sql.exec(QStringLiteral("UPDATE ViewFieldsSrch SET DispOrder = 0, DispOrderSrch = 0 WHERE DispTName = ?"), {topic}))
        return failed(sql, error);
    auto write = [&](const char* column, const QStringList& headings) {
        // Positions start at 1 because 0 means unticked: headings A, C store 1 and 2, and B stays
        // at 0. A heading listed twice ends with its later position.
        for (int k = 0; k < headings.size(); ++k)
            if (!sql.exec(QStringLiteral("UPDATE ViewFieldsSrch SET %1 = ? WHERE DispTName = ? AND DispFName = ?")
                              .arg(QLatin1String(column)),
                          {k + 1, topic, headings[k]}))
                return false;
        return true;
    };
    if (!write("DispOrder", choice.display) || !write("DispOrderSrch", choice.search))
        return failed(sql, error);
    // A failed commit is the transaction's error, not that of the last statement, so it is read
    // from tx.
    if (!tx.commit()) {
        if (error)
            *error = tx.error();
        return false;
    }
    return true;
}

// Finds the table by field name, ignoring case, in topicFields and not from field.table; if two
// fields share a name, the first one's table is used. No match, an unknown column or a search type
// without a list gives true and no values.
bool pickListValues(const QSqlDatabase& db, const QString& mainTable, const QList<TopicField>& topicFields,
                    const TopicField& field, QStringList* values, QString* error)
{
    values->clear();
    QString table;
    for (const TopicField& f : topicFields)
        if (f.fName.compare(field.fName, Qt::CaseInsensitive) == 0) {
            table = f.table;
            break;
        }
    SchemaNames names(db);
    if (table.isEmpty() || !names.hasColumn(table, field.fName))
        return true;
    const QString column = SchemaNames::quoted(table, field.fName);
    QString statement;
    // The TRIM test drops blanks and also NULLs, since a comparison with NULL is not true.
    if (field.searchType == TypeText) {
        statement = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE TRIM(%1) <> '' ORDER BY %1")
                        .arg(column, SchemaNames::quoted(table));
    } else if (field.searchType == TypeMasterName) {
        // Both master columns must exist before their names go into the statement; otherwise the
        // field simply has no list.
        const PickListMaster m = pickListMaster(field.fName, mainTable);
        if (!m.isValid() || !names.hasColumn(m.master, m.key) || !names.hasColumn(m.master, m.name))
            return true;
        // Offers only names whose key occurs in the topic's table. IN tests each master row once,
        // so ids 3, 3, 7 give two names, not three; two master rows with the same name do give it
        // twice.
        statement = QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (SELECT %4 FROM %5) ORDER BY %1")
                        .arg(SchemaNames::quoted(m.name), SchemaNames::quoted(m.master), SchemaNames::quoted(m.key),
                             column, SchemaNames::quoted(table));
    } else {
        return true;
    }
    Sql sql(db);
    const bool ok = sql.forEach(statement, {}, [&](const QSqlQuery& q) { values->append(q.value(0).toString()); });
    return ok || failed(sql, error);
}

// Finds the latest and earliest date for a topic, either from one date column or from separate
// year and month columns. With no rule, out stays at its defaults.
bool autoDateExtremes(const QSqlDatabase& db, const QString& mainTable, const QString& topic, DateExtremes* out,
                      QString* error)
{
    *out = {};
    const DateRule rule = autoDateSource(mainTable, topic);
    if (rule.kind == DateRule::None)
        return true;
    SchemaNames names(db);
    const QString table = SchemaNames::quoted(rule.table);
    const bool known = rule.kind == DateRule::Column
                           ? names.hasColumn(rule.table, rule.column)
                           : names.hasColumn(rule.table, rule.yearColumn) && names.hasColumn(rule.table, rule.monthColumn);
    // Set before the checks, so a missing column, an empty table and unusable values all end as
    // NoData; only two valid dates turn it into Range.
    out->kind = DateExtremes::NoData;
    if (!known)
        return true;
    Sql sql(db);
    // MAX and MIN without GROUP BY return one row even for an empty table, then holding NULLs, so
    // the callback cannot take a row as proof of data.
    const bool ok = sql.forEach(
        rule.kind == DateRule::Column
            ? QStringLiteral("SELECT MAX(%1), MIN(%1) FROM %2 WHERE %1 IS NOT NULL")
                  .arg(SchemaNames::quoted(rule.column), table)
            : QStringLiteral("SELECT MAX(%1), MAX(%2), MIN(%1), MIN(%2) FROM %3")
                  .arg(SchemaNames::quoted(rule.monthColumn), SchemaNames::quoted(rule.yearColumn), table),
        {}, [&](const QSqlQuery& q) {
            if (rule.kind == DateRule::Column) {
                out->latest = storedDate(q.value(0));
                out->earliest = storedDate(q.value(1));
            } else if (!q.value(0).isNull()) {
                // Each extreme taken by itself: the months and the years apart.
                out->latest = QDate(q.value(1).toInt(), q.value(0).toInt(), 1);
                // Columns 0 to 3 are latest month, latest year, earliest month, earliest year.
                // Records of November 2022 and February 2023 give 1 November 2023 and 1 February
                // 2022, a range wider than the data but covering it.
                out->earliest = QDate(q.value(3).toInt(), q.value(2).toInt(), 1);
            }
        });
    if (!ok)
        return failed(sql, error);
    // QDate is invalid for year 0 or a month outside 1 to 12, so a NULL year, read as 0, leaves
    // the result at NoData.
    if (out->latest.isValid() && out->earliest.isValid())
        out->kind = DateExtremes::Range;
    return true;
}

} // namespace velto::views
