/*
 * Turns the ticked fields and typed conditions of a topic into one SELECT and delivers its rows as
 * display text. ValidateConditions has to run first, since buildSearchQuery converts the typed
 * values without reporting bad ones. The builder then yields the SQL, its parameters in
 * placeholder order and a map from display columns to result columns, which runSearch uses to
 * bind, read and hand over each record. Field names are looked up in the database before they
 * enter the SQL, and typed values travel as parameters. A refusal leaves the SQL empty and the
 * reason in error.
 */
#include "views/searchquery.h"

#include "core/platform/dates.h"
#include "core/platform/textnumber.h"
#include "views/searchtables.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace velto::views {

namespace {

// Year first and zero-padded, so comparing the texts gives the same order as comparing the dates.
// An invalid date becomes an empty text.
QString isoDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A blank box does not count as a number here.
bool isNumber(const QString& text) { return parseNumber(text, Blank::Refused).isValid(); }

// Callers return straight after setting this, before any SQL has been stored in the result.
QString refusedField(const QString& heading)
{
    return QStringLiteral("The field '%1' of this topic names a table or column the database does not hold. "
                          "Nothing was searched.")
        .arg(heading.trimmed());
}

} // namespace

// Holds the connection and what it has read of the schema; buildSearchQuery makes a new one per
// call, so a schema change is seen by the next search.
SchemaNames::SchemaNames(QSqlDatabase db) : m_db(std::move(db)) {}

// Answers for table and column together: a missing table has an empty column set. Case is folded
// because SQLite ignores it in names.
bool SchemaNames::hasColumn(const QString& table, const QString& column)
{
    return columns(table).contains(column.trimmed().toCaseFolded());
}

// Adds the quotes but does not double any inside the name, so it is meant for names that have
// passed hasColumn.
QString SchemaNames::quoted(const QString& name) { return QLatin1Char('"') + name.trimmed() + QLatin1Char('"'); }

QString SchemaNames::quoted(const QString& table, const QString& column)
{
    return quoted(table) + QLatin1Char('.') + quoted(column);
}

// Reads a table's columns on first use and keeps them. The reference points into the cache, so use
// it before asking for another table.
const QSet<QString>& SchemaNames::columns(const QString& table)
{
    const QString key = table.trimmed().toCaseFolded();
    auto it = m_columns.find(key);
    if (it != m_columns.end())
        return *it;
    QSet<QString> names;
    // A name holding a quote is no table of ours; it is never put into SQL.
    if (!key.isEmpty() && !key.contains(QLatin1Char('"'))) {
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
            while (q.next())
                names.insert(q.value(1).toString().toCaseFolded());
    }
    // Empty sets are kept too, so an absent table is asked for only once.
    return *m_columns.insert(key, names);
}

// The result has four places, and the position is the option number of a condition. An empty
// caption marks an option the type does not have.
QStringList optionCaptions(int searchType)
{
    switch (searchType) {
    case TypeNumber:
    case TypeAnyNumber:
        return {QStringLiteral("Equals"), QStringLiteral("Smaller than"), QStringLiteral("Greater than"),
                QStringLiteral("between")};
    case TypeText:
    case TypeMasterName:
        return {QStringLiteral("Equals (Exact)"), QStringLiteral("Contains (like)"), QString(), QString()};
    case TypeDate:
        return {QStringLiteral("Equals"), QStringLiteral("Before (Lesser)"), QStringLiteral("After (Greater)"),
                QStringLiteral("between")};
    case TypeYesNo:
        return {QStringLiteral("Equals"), QString(), QString(), QString()};
    default:
        return {QString(), QString(), QString(), QString()};
    }
}

// Decided by the caption, so rewording "between" in optionCaptions would turn ranges into single
// comparisons. An option outside the list gives false.
bool isBetween(int searchType, int option)
{
    const QStringList c = optionCaptions(searchType);
    return option >= 0 && option < c.size() && c[option].compare(QLatin1String("between"), Qt::CaseInsensitive) == 0;
}

// Reads day/month/year: 05/04/2024 is 5 April. A text of another form, or an impossible day such
// as 31/02/2024, gives an invalid date, which callers test for.
QDate typedDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// Stops at the first bad condition and returns its index with the message, so the caller can point
// to the row. An empty list passes.
std::optional<Refusal> ValidateConditions(const QList<Condition>& conditions)
{
    for (int i = 0; i < conditions.size(); ++i) {
        const Condition& c = conditions[i];
        const QString h = c.field.heading;
        const bool between = isBetween(c.field.searchType, c.option);
        QString msg;
        switch (c.field.searchType) {
        case TypeNumber:
        // A number is demanded for this type as well, although the query it leads to ignores which
        // one was typed.
        case TypeAnyNumber:
            if (between && (!isNumber(c.first) || !isNumber(c.second)))
                msg = QStringLiteral("You have not entered Valid numbers in the '") + h + QStringLiteral("' search boxes!!!");
            else if (!between && !isNumber(c.first))
                msg = QStringLiteral("You have not entered Valid number in the '") + h + QStringLiteral("' search box!!!");
            break;
        case TypeText:
        case TypeMasterName:
            if (c.first.trimmed().isEmpty())
                msg = QStringLiteral("You have not entered Valid Text in the '") + h + QStringLiteral("' search box!!!");
            break;
        case TypeDate:
            if (between && (!typedDate(c.first).isValid() || !typedDate(c.second).isValid()))
                msg = QStringLiteral("You have not entered Valid Dates in the '") + h + QStringLiteral("' search boxes!!!");
            else if (!between && !typedDate(c.first).isValid())
                msg = QStringLiteral("You have not entered Valid Date in the '") + h + QStringLiteral("' search box!!!");
            break;
        case TypeYesNo: {
            // Case and outer blanks are ignored, so " true " passes.
            const QString v = c.first.trimmed().toUpper();
            if (v != QLatin1String("TRUE") && v != QLatin1String("FALSE"))
                msg = QStringLiteral("You have to enter either 'True' or 'False' in the '") + h + QStringLiteral("' search box!!!");
            break;
        }
        // An unknown type passes here and is refused by buildSearchQuery.
        default:
            break;
        }
        if (!msg.isEmpty())
            return Refusal{i, msg};
    }
    return std::nullopt;
}

// Works in a fixed order: selected fields, tables, join, columns, conditions, date range.
// Parameters are bound by position, so any new placeholder must add its value at the same point in
// that order.
BuiltQuery buildSearchQuery(const QSqlDatabase& db, const SearchRequest& r)
{
    BuiltQuery out;
    SchemaNames names(db);
    auto same = [](const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
    // Gives the table of the topic's first field with this column name, or an empty text when
    // there is none.
    auto tableOfField = [&](const QString& column) {
        for (const TopicField& f : r.topicFields)
            if (same(f.fName, column))
                return f.table;
        return QString();
    };
    auto ticked = [&](const TopicField& f) {
        for (const TopicField& d : r.display)
            if (same(d.heading, f.heading))
                return true;
        return false;
    };

    // The selected fields in catalogue order; the grid takes them in ticked order.
    QList<TopicField> selected;
    for (const TopicField& f : r.topicFields)
        if (ticked(f))
            selected << f;
    if (selected.isEmpty() || r.topicFields.isEmpty()) {
        out.error = QStringLiteral("No Items in the View List...");
        return out;
    }
    // Checked before the tables are chosen, so a missing column is reported under its own heading.
    for (const TopicField& f : r.topicFields)
        if (ticked(f) && !names.hasColumn(f.table, f.fName)) {
            out.error = refusedField(f.heading);
            return out;
        }

    // The first table and the second: a later selected field's other table, else a
    // searched field's, else the header of a line table.
    const QString first = selected.first().table.trimmed();
    // Showing "DC No." and "Qty" of "DC-Manufacturing" gives DcInv first and DcInvSub second.
    // Showing "DC No." alone and searching "Qty" reaches the same pair through the next step.
    QString second;
    for (const TopicField& f : selected)
        if (!same(f.table, first)) {
            second = f.table.trimmed();
            break;
        }
    if (second.isEmpty()) {
        QList<TopicField> searched;
        for (const TopicField& f : r.topicFields)
            for (const Condition& c : r.conditions)
                if (same(c.field.heading, f.heading))
                    searched << f;
        if (!searched.isEmpty() && !same(searched.first().table, first))
            second = searched.first().table.trimmed();
    }
    if (second.isEmpty())
        second = headerOfLineTable(first);
    // The date column and the ordering field must stand in the join too: a header
    // selected alone is joined to the line table that holds them.
    const DateRule rule = queryDateRule(r.mainTable, r.topic);
    const TopicField& k = r.topicFields.first();
    const QString kTable = tableOfField(k.fName);
    // The ordering table matters only for dated topics, as others are not sorted. A needed table
    // is added only while the second place is free and the two are header and line table of each
    // other; otherwise the date step below refuses.
    for (const QString& needed : {rule.table, rule.kind == DateRule::None ? QString() : kTable}) {
        if (needed.isEmpty() || same(needed, first) || same(needed, second))
            continue;
        if (second.isEmpty() && (same(headerOfLineTable(needed), first) || same(headerOfLineTable(first), needed)))
            second = needed;
    }
    auto inFrom = [&](const QString& t) { return same(t, first) || (!second.isEmpty() && same(t, second)); };
    // What a field reads and is searched by: its column, or, for a document's link to
    // its stock receipt or issue, the store that receipt went into or that issue came
    // from (the link's own number is a lot group's, and another store may bear it).
    // Empty when the database lacks the ledger's columns.
    auto valueOf = [&](const QString& table, const QString& column) {
        const QString tc = SchemaNames::quoted(table, column);
        const QString ledger = ledgerTableOfLink(column);
        if (ledger.isEmpty())
            return tc;
        if (!names.hasColumn(ledger, QStringLiteral("Id")) || !names.hasColumn(ledger, QStringLiteral("StoreId")))
            return QString();
        // A subquery and not a further join: a document whose link finds no ledger row keeps its
        // place in the result with a null store.
        return QStringLiteral("(SELECT %1 FROM %2 WHERE %3 = %4)")
            .arg(SchemaNames::quoted(QStringLiteral("StoreId")), SchemaNames::quoted(ledger),
                 SchemaNames::quoted(QStringLiteral("Id")), tc);
    };

    QString from = SchemaNames::quoted(first);
    if (!second.isEmpty()) {
        // Both tables must hold the key under the same name. The inner join gives a header with
        // three lines three rows, and drops a header without lines.
        const QString key = joinKeyOf(first);
        if (key.isEmpty() || !names.hasColumn(first, key) || !names.hasColumn(second, key)) {
            out.error = refusedField(selected.first().heading);
            return out;
        }
        from += QStringLiteral(" INNER JOIN %1 ON %2 = %3")
                    .arg(SchemaNames::quoted(second), SchemaNames::quoted(first, key), SchemaNames::quoted(second, key));
    }

    QStringList columns;
    for (int i = 0; i < selected.size(); ++i) {
        const QString value = valueOf(selected[i].table, selected[i].fName);
        if (value.isEmpty()) {
            out.error = refusedField(selected[i].heading);
            return out;
        }
        columns << value + QStringLiteral(" AS c%1").arg(i);
    }
    // Maps the ticked order to result columns. Selected fields occupy the first places, so their
    // index in selected is also their result index; party columns are appended behind them and
    // shift nothing. A heading not found gives -1.
    for (const TopicField& d : r.display) {
        int at = -1;
        for (int i = 0; i < selected.size() && at < 0; ++i)
            if (same(selected[i].heading, d.heading))
                at = i;
        out.columnOfDisplay << at;
        const QString party = partyColumnOf(d.heading);
        if (!party.isEmpty() && at >= 0 && names.hasColumn(selected[at].table, party)) {
            // Read before the append, so it is the index of the column about to be added: 3 when
            // three columns stand already.
            out.partyOfDisplay << int(columns.size());
            columns << SchemaNames::quoted(selected[at].table, party) + QStringLiteral(" AS p%1").arg(columns.size());
        } else {
            out.partyOfDisplay << -1;
        }
    }

    // The conditions: one bracketed group, AND or OR within it.
    QStringList texts;
    QVariantList params;
    for (const Condition& c : r.conditions) {
        // The table comes from the topic's fields, not from the condition, and must already be
        // part of the join.
        const QString table = tableOfField(c.field.fName);
        if (table.isEmpty() || !inFrom(table) || !names.hasColumn(table, c.field.fName)) {
            out.error = refusedField(c.field.heading);
            return out;
        }
        const QString tf = valueOf(table, c.field.fName);
        if (tf.isEmpty()) {
            out.error = refusedField(c.field.heading);
            return out;
        }
        const bool between = isBetween(c.field.searchType, c.option);
        switch (c.field.searchType) {
        case TypeNumber: {
            static const char* const ops[] = {" = ?", " < ?", " > ?"};
            if (between) {
                // Both ends count. A larger first number matches nothing.
                texts << tf + QStringLiteral(" BETWEEN ? AND ?");
                params << parseNumber(c.first).toDouble() << parseNumber(c.second).toDouble();
            } else {
                // Options 0, 1 and 2 pick equal, smaller and greater; other values are clamped to
                // the nearest of them.
                texts << tf + QLatin1String(ops[qBound(0, c.option, 2)]);
                params << parseNumber(c.first).toDouble();
            }
            break;
        }
        case TypeText:
            if (c.option == OptTwo)
                texts << tf + QStringLiteral(" LIKE '%' || ? || '%'");
            else
                texts << tf + QStringLiteral(" = ?");
            params << c.first.trimmed();
            break;
        case TypeDate: {
            // By calendar day: the ...T columns carry a time of day.
            const QDate a = typedDate(c.first);
            if (between) {
                // The end is the start of the day after, excluded. From 01/04/2024 to 30/04/2024
                // becomes >= 2024-04-01 and < 2024-05-01, so 2024-04-30 18:15:00 is still inside.
                texts << tf + QStringLiteral(" >= ? AND ") + tf + QStringLiteral(" < ?");
                params << isoDay(a) << isoDay(typedDate(c.second).addDays(1));
            } else if (c.option == OptTwo) {
                texts << tf + QStringLiteral(" < ?");
                params << isoDay(a);
            } else if (c.option == OptThree) {
                texts << tf + QStringLiteral(" >= ?");
                // After 30/04/2024 means from 2024-05-01 on; comparing with > 2024-04-30 would let
                // in later hours of that same day.
                params << isoDay(a.addDays(1));
            } else {
                texts << tf + QStringLiteral(" >= ? AND ") + tf + QStringLiteral(" < ?");
                params << isoDay(a) << isoDay(a.addDays(1));
            }
            break;
        }
        case TypeYesNo:
            texts << tf + QStringLiteral(" = ?");
            // Anything other than TRUE becomes 0, which relies on the earlier validation.
            params << (c.first.trimmed().toUpper() == QLatin1String("TRUE") ? 1 : 0);
            break;
        case TypeMasterName: {
            const PickListMaster m = pickListMaster(c.field.fName, r.mainTable);
            if (!m.isValid() || !names.hasColumn(m.master, m.key) || !names.hasColumn(m.master, m.name)) {
                out.error = refusedField(c.field.heading);
                return out;
            }
            // The typed name is looked up in the master, and IN accepts all ids found, so several
            // masters matching one text are all searched.
            texts << tf + QStringLiteral(" IN (SELECT %1 FROM %2 WHERE %3 %4)")
                              .arg(SchemaNames::quoted(m.key), SchemaNames::quoted(m.master), SchemaNames::quoted(m.name),
                                   c.option == OptTwo ? QStringLiteral("LIKE '%' || ? || '%'") : QStringLiteral("= ?"));
            params << c.first.trimmed();
            break;
        }
        // This text has no placeholder, so nothing may be added to params.
        case TypeAnyNumber:
            // Whatever was typed: every row whose column holds a value.
            texts << tf + QStringLiteral(" LIKE '%%'");
            break;
        default:
            out.error = refusedField(c.field.heading);
            return out;
        }
    }

    QStringList where;
    if (!texts.isEmpty()) {
        for (QString& t : texts)
            t = QLatin1Char('(') + t + QLatin1Char(')');
        // The outer brackets keep OR inside the group. Without them, "a OR b AND date" would let
        // rows matching a through whatever their date.
        const QString joiner = r.anyOne && texts.size() > 1 ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        where << QLatin1Char('(') + texts.join(joiner) + QLatin1Char(')');
    }
    QString order;
    if (rule.kind != DateRule::None) {
        if (!inFrom(rule.table) || !inFrom(kTable) || !names.hasColumn(kTable, k.fName)) {
            out.error = refusedField(inFrom(kTable) ? selected.first().heading : k.heading);
            return out;
        }
        if (rule.kind == DateRule::Column) {
            if (!names.hasColumn(rule.table, rule.column)) {
                out.error = refusedField(selected.first().heading);
                return out;
            }
            const QString dc = SchemaNames::quoted(rule.table, rule.column);
            where << dc + QStringLiteral(" >= ? AND ") + dc + QStringLiteral(" < ?");
            params << isoDay(r.from) << isoDay(r.to.addDays(1));
        } else {
            if (!names.hasColumn(rule.table, rule.yearColumn) || !names.hasColumn(rule.table, rule.monthColumn)) {
                out.error = refusedField(selected.first().heading);
                return out;
            }
            // Year and month as one month number, so a range across a year end holds.
            where << QStringLiteral("(%1 * 12 + %2) BETWEEN ? AND ?")
                         .arg(SchemaNames::quoted(rule.table, rule.yearColumn), SchemaNames::quoted(rule.table, rule.monthColumn));
            // November 2023 to February 2024 gives 24287 to 24290, with December as 24288 and
            // January as 24289. The days of the range play no part.
            params << r.from.year() * 12 + r.from.month() << r.to.year() * 12 + r.to.month();
        }
        // Of several main rows with the same invoice, only the one with the highest key stays. The
        // subquery looks at the whole table, so that row is chosen before conditions and dates are
        // considered.
        if (rule.invoiceFilter()) {
            const QString main = rule.table;
            if (!names.hasColumn(main, QStringLiteral("InvNo")) || !names.hasColumn(main, rule.partyColumn)) {
                out.error = refusedField(selected.first().heading);
                return out;
            }
            // Numbers restart every year: an invoice is its number, its party and the
            // financial year of its date.
            where << QStringLiteral("%1 IN (SELECT MAX(%2) FROM %3 GROUP BY %4, %5, %6)")
                         .arg(SchemaNames::quoted(main, rule.keyColumn), SchemaNames::quoted(rule.keyColumn), SchemaNames::quoted(main),
                              SchemaNames::quoted(QStringLiteral("InvNo")), SchemaNames::quoted(rule.partyColumn),
                              finYearSql(SchemaNames::quoted(rule.column)));
        }
        order = QStringLiteral(" ORDER BY ") + SchemaNames::quoted(kTable, k.fName);
    }

    out.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    if (!where.isEmpty())
        out.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // One row more than is delivered, so runSearch can tell a result of exactly MaxRecords from a
    // longer one.
    out.sql += order + QStringLiteral(" LIMIT %1").arg(MaxRecords + 1);
    out.params = params;
    return out;
}

// Chooses the form by the type of the value and not by the field: null becomes empty, and text
// shaped like an ISO date is shown day first.
QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return storedNumberText(value);
    case QMetaType::QString: {
        const QString s = value.toString();
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
        if (!iso.match(s).hasMatch())
            return s;
        const QDateTime t = QDateTime::fromString(s.size() == 10 ? s + QStringLiteral(" 00:00:00") : s,
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The pattern checks only the shape, so 2024-13-45 gets this far and is returned
        // unchanged.
        if (!t.isValid())
            return s;
        const QString day = t.date().toString(QStringLiteral("dd/MM/yyyy"));
        // Midnight is left out: 2024-04-05 00:00:00 shows as 05/04/2024, while 14:30:00 on that
        // day keeps its time.
        return t.time() == QTime(0, 0) ? day : day + QLatin1Char(' ') + t.time().toString(QStringLiteral("HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

// Names the column holding the document's own party for the two consignee headings; for others the
// empty result adds no extra column.
QString partyColumnOf(const QString& heading)
{
    const QString h = heading.trimmed();
    if (h.compare(QLatin1String("Consignee Other than Customer"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CustId");
    if (h.compare(QLatin1String("Consignee Other than Vendor"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("VendorCode");
    return QString();
}

// Passes rows to record one at a time, so rows already handed over stay with the caller when the
// run later fails or is stopped.
SearchRun runSearch(const QSqlDatabase& db, const BuiltQuery& query, const RecordSink& record,
                    const std::function<bool()>& goOn)
{
    SearchRun run;
    QSqlQuery q(db);
    // Set before the query runs; rows are read once in order and need not be cached.
    q.setForwardOnly(true);
    if (!q.prepare(query.sql)) {
        run.status = SearchRun::Failed;
        run.error = q.lastError().text();
        return run;
    }
    for (const QVariant& v : query.params)
        q.addBindValue(v);
    if (!q.exec()) {
        run.status = SearchRun::Failed;
        run.error = q.lastError().text();
        return run;
    }
    while (q.next()) {
        // Reached only when a row beyond the limit exists; it sets more and is not delivered.
        if (run.records == MaxRecords) {
            run.more = true;
            break;
        }
        QStringList cells, parties;
        for (int c : query.columnOfDisplay)
            cells << (c >= 0 ? cellText(q.value(c)) : QString());
        for (int c : query.partyOfDisplay)
            parties << (c >= 0 ? cellText(q.value(c)) : QString());
        record(cells, parties);
        ++run.records;
        // Asked after the row is handed over and counted, so a stopped run's count includes it. An
        // empty function means no stopping.
        if (goOn && !goOn()) {
            run.status = SearchRun::Stopped;
            return run;
        }
    }
    // next() returns false at the end and on an error alike, so the error has to be asked for
    // separately before an empty result is reported as no records.
    if (q.lastError().isValid()) {
        run.status = SearchRun::Failed;
        run.error = q.lastError().text();
        return run;
    }
    if (run.records == 0)
        run.status = SearchRun::NoRecords;
    return run;
}

} // namespace velto::views
