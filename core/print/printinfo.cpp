/*
 * Reads, checks and rewrites the PrintInfo table, and looks up the rows per page of a single
 * topic. For editing, load hands out the numbers as text, and save passes the edited rows through
 * validate before it touches the table. validate and save convert text with the same
 * settingNumber, so what was checked is what gets stored. rowsPerPage does not rely on that check:
 * it tests the stored value again, against the same upper limit, and reports a failure as a
 * message rather than a number.
 */
#include "core/print/printinfo.h"

#include "core/platform/clsprod.h"
#include "core/platform/sqlerror.h"
#include "core/platform/textnumber.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace velto {

namespace {

// A setting read as the one number parser reads typed numbers; a blank is no value.
Decimal settingNumber(const QString& text) { return parseNumber(text, Blank::Refused); }

} // namespace

QList<PrintInfo::Row> PrintInfo::load(clsProd& db, bool* ok)
{
    QList<Row> rows;
    db.open_temp_rec(QStringLiteral("SELECT PrintTopic, CurrRows, TotRoHeight, IndiviRoHt FROM PrintInfo"));
    Recordset& rs = db.tmp_Rec;
    // The state is taken before close_temp_rec, so an empty table (true, no rows) can be told from
    // a failed read (false). The rows are copied out as text while the recordset is still open.
    const bool read = rs.isOpen();
    if (read) {
        for (rs.MoveFirst(); !rs.atEnd(); rs.MoveNext())
            rows.append({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                         rs.value(3).toString()});
    }
    db.close_temp_rec();
    if (ok)
        *ok = read;
    return rows;
}

PrintInfo::PageRows PrintInfo::rowsPerPage(clsProd& db, const QString& topic)
{
    const QString where = QStringLiteral(" Enter a whole number from 1 to %1 as its CurrRows in Print Info Details "
                                         "(Master -->My Company Details, PrintInfo).")
                              .arg(MaxRowsPerPage);
    PageRows out;
    QSqlQuery q(db.dbconnection);
    // The statement folds no case itself, so how letter case compares is up to the database. Only
    // the first matching row is used.
    q.prepare(QStringLiteral("SELECT CurrRows FROM PrintInfo WHERE PrintTopic = ?"));
    q.addBindValue(topic);
    if (!q.exec()) {
        out.refusal = QStringLiteral("The rows per page of the print %1 could not be read: %2")
                          .arg(topic, sqlErrorText(q.lastError()));
        return out;
    }
    if (!q.next()) {
        out.refusal = QStringLiteral("The print %1 has no row in PrintInfo, so its rows per page are not known.").arg(topic)
                      + where;
        return out;
    }
    const QVariant v = q.value(0);
    // Null and blank text both end up as an empty string, which fails both conversions below and
    // is reported as "empty".
    const QString text = v.isNull() ? QString() : v.toString().trimmed();
    bool whole = false;
    qlonglong n = text.toLongLong(&whole);
    if (!whole) {
        // A REAL column may hand back 12.0 for 12.
        const double d = text.toDouble(&whole);
        // 12.5 fails the floor test. The size limit comes before the cast, so a huge value never
        // reaches qlonglong; 1000.0 still passes here and is refused by the range check below.
        whole = whole && d == std::floor(d) && std::abs(d) <= MaxRowsPerPage + 1;
        n = whole ? qlonglong(d) : 0;
    }
    if (!whole || n < 1 || n > MaxRowsPerPage) {
        out.refusal = QStringLiteral("The rows per page (CurrRows) of the print %1 are %2.")
                          .arg(topic, text.isEmpty() ? QStringLiteral("empty") : text)
                      + where;
        return out;
    }
    out.rows = int(n);
    return out;
}

int PrintInfo::pageCount(int lines, int rowsPerPage)
{
    // Keeps a zero out of the division and gives one sheet for no lines. Otherwise 21 lines at 10
    // a sheet give (21 + 9) / 10 = 3, the same count pageSheets makes.
    if (rowsPerPage < 1 || lines <= rowsPerPage)
        return 1;
    return (lines + rowsPerPage - 1) / rowsPerPage;
}

PrintInfo::Refusal PrintInfo::validate(const QList<Row>& rows)
{
    QSet<QString> seen;
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const QString topic = r.topic.trimmed();
        if (topic.isEmpty())
            return {i, Field::Topic, QStringLiteral("PrintTopic cannot be blank.")};
        // Topics are compared trimmed and case-folded, so "MfgDC" and " mfgdc " count as the same
        // one. save trims them as well.
        if (seen.contains(topic.toCaseFolded()))
            return {i, Field::Topic, QStringLiteral("PrintTopic %1 is given twice.").arg(topic)};
        seen.insert(topic.toCaseFolded());

        const Decimal cur = settingNumber(r.currRows);
        // With fractions refused here, wholePart in save has nothing to cut off.
        if (!cur.isWhole() || cur < Decimal(1) || cur > Decimal(MaxRowsPerPage))
            return {i, Field::CurrRows,
                    QStringLiteral("Enter CurrRows of %1 as a whole number from 1 to %2.").arg(topic).arg(MaxRowsPerPage)};

        // Pairs each height with its field and its name for the message, so both pass the same
        // check in column order. The pointers refer to the current row and are used only within
        // this pass.
        const struct {
            Field field;
            const QString* text;
            const char* name;
        } heights[] = {{Field::TotRoHeight, &r.totRoHeight, "TotRoHeight"},
                       {Field::IndiviRoHt, &r.indiviRoHt, "IndiviRoHt"}};
        for (const auto& h : heights) {
            // A blank height is refused, not read as 0; a typed 0 is accepted.
            const Decimal height = settingNumber(*h.text);
            if (!height.isValid() || height.isNegative() || height > Decimal(qint64(MaxHeight)))
                return {i, h.field,
                        QStringLiteral("Enter %1 of %2 as a number from 0 to %3.")
                            .arg(QLatin1String(h.name), topic, QString::number(MaxHeight))};
        }
    }
    return {};
}

bool PrintInfo::save(clsProd& db, const QList<Row>& rows, Refusal* refusal)
{
    const Refusal r = validate(rows);
    // Written on success too, which clears an earlier refusal in the caller's object. When save
    // returns false and the refusal is ok(), the database step failed, not the check.
    if (refusal)
        *refusal = r;
    if (!r.ok())
        return false;

    // The delete and the inserts must share one transaction, or a failed insert would leave the
    // table without its old rows. Each return before commit abandons the changes. An empty list
    // passes validate and so empties the table.
    Tx tx(db);
    if (!tx.ok())
        return false;
    if (!db.update_rec(QStringLiteral("DELETE FROM PrintInfo")))
        return false;
    for (const Row& row : rows) {
        if (!db.update_rec(QStringLiteral("INSERT INTO PrintInfo (PrintTopic, CurrRows, TotRoHeight, IndiviRoHt) "
                                          "VALUES (?, ?, ?, ?)"),
                           {row.topic.trimmed(), settingNumber(row.currRows).wholePart(),
                            settingNumber(row.totRoHeight).toVariant(), settingNumber(row.indiviRoHt).toVariant()}))
            return false;
    }
    return tx.commit();
}

} // namespace velto
