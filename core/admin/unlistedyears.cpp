// Year databases that DBStart.mdb does not list: what an interrupted create left
// (finished by the next create of the year) and anything else (named, never changed).
#include "core/admin/yearsetup.h"

#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/platform/passwords.h"
#include "core/platform/transaction.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace velto {

namespace {

// SQL parameters can stand for values but not for table or column names, so names are written into
// the statement in quotes; SQLite then also takes one that is a keyword or holds a space.
QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

// A year database as create makes it (without the administrator), to compare with.
class CreatedYear {
public:
    explicit CreatedYear(const QList<SchemaModule>& modules) : m_modules(modules) {}
    // The destructor's body runs before the members are destroyed, so the database is closed
    // before m_dir deletes the folder it lies in.
    ~CreatedYear() { Database::close(m_db); }
    // Builds the reference database on the first call and returns the same one afterwards, so a
    // run that meets no unlisted year never pays for it. If the schema cannot be applied the
    // half-made database is closed again and the result is nullptr. The pointer is valid as long
    // as this object.
    QSqlDatabase* db(QString* error)
    {
        if (!m_db.isOpen() && m_dir.isValid()) {
            m_db = Database::create(m_dir.filePath(QStringLiteral("year.mdb")), error);
            if (m_db.isOpen() && !Schema::apply(m_db, m_modules, DbKind::Year, error))
                Database::close(m_db);
        }
        return m_db.isOpen() ? &m_db : nullptr;
    }

private:
    // Held by reference: the caller's list must outlive this object, because db() reads it only
    // when first called.
    const QList<SchemaModule>& m_modules;
    QTemporaryDir m_dir;
    QSqlDatabase m_db;
};

// Returns false only when the statement fails. A query without rows is a success with an empty
// row, which is how the caller below recognises an empty table. The values are bound to the
// question marks in order.
bool firstRow(QSqlDatabase& db, const QString& sql, QVariantList* row, QString* error, const QVariantList& values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    row->clear();
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            *row << q.value(i);
    return true;
}

// The rows of a table over the given columns, each as one text (types kept).
bool rowTexts(QSqlDatabase& db, const QString& table, const QStringList& columns, QHash<QString, int>* counts,
              QStringList* inOrder, QString* error)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quotedName(c);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // An empty column list makes this statement invalid, so two tables of the same name without a
    // common column end as a failed read and the year is left alone.
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QLatin1Char(',')), quotedName(table)))) {
        *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        QString text;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant v = q.value(i);
            // The type number in front keeps the integer 1 and the text "1" apart, and the bare
            // mark for NULL differs from an empty text, which still has its type number. The
            // separator after each value keeps "ab","c" from reading like "a","bc".
            text += v.isNull() ? QStringLiteral("\x01") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
            text += QChar(0x1f);
        }
        // Counts instead of a plain set, because equal rows may occur more than once and the
        // comparison has to notice a surplus copy.
        if (counts)
            ++(*counts)[text];
        if (inOrder)
            *inOrder << text;
    }
    return true;
}

// What `found` holds beyond what create writes (the created year's tables and
// rows, and the administrator), or an empty text. Tables the program added since
// may be missing, and pre-filled catalogues that have grown since may hold fewer
// rows. A read that fails is given as what it holds, so the year is never taken.
QString beyondWhatCreateWrites(QSqlDatabase& found, QSqlDatabase& created)
{
    QString error;
    QStringList tables;
    {
        QSqlQuery q(found);
        // SQLite's own tables and SchemaVersion are left out, so their content never counts as
        // something beyond what create writes.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' "
                                   "AND name <> 'SchemaVersion' ORDER BY name")))
            return QStringLiteral("it cannot be read: %1").arg(q.lastError().text());
        while (q.next())
            tables << q.value(0).toString();
    }
    if (!tables.contains(QStringLiteral("user1"), Qt::CaseInsensitive))
        return QStringLiteral("it is no year database of this program");
    for (const QString& table : std::as_const(tables)) {
        QVariantList row;
        const QString t = quotedName(table);
        if (table.compare(QLatin1String("user1"), Qt::CaseInsensitive) == 0) {
            // A comparison in SQLite gives 1 or 0, so SUM counts the rows that are the
            // administrator. The administrator alone gives 1 and 1; with one more user it gives 2
            // and 1, and the year is refused.
            if (!firstRow(found, QStringLiteral("SELECT COUNT(*), SUM(UserId = 1 AND UserName = ?) FROM %1").arg(t), &row,
                          &error, {YearSetup::AdminName}))
                return QStringLiteral("it cannot be read: %1").arg(error);
            if (row.value(0).toInt() != 1 || row.value(1).toInt() != 1)
                return QStringLiteral("users other than the administrator");
            continue;
        }
        if (table.compare(QLatin1String("UserRights"), Qt::CaseInsensitive) == 0) {
            // IS NOT also counts rows whose UserId is NULL; with <> they would drop out of the
            // count unnoticed.
            if (!firstRow(found, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UserId IS NOT 1").arg(t), &row, &error))
                return QStringLiteral("it cannot be read: %1").arg(error);
            if (row.value(0).toInt() != 0)
                return QStringLiteral("rights of users other than the administrator");
            continue;
        }
        if (!firstRow(found, QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t), &row, &error))
            return QStringLiteral("it cannot be read: %1").arg(error);
        // An empty table passes before anything is compared, even one that create does not make,
        // since no data is at stake in it.
        if (row.isEmpty())
            continue;
        const QString rowsOf = QStringLiteral("rows in the table %1").arg(table);
        if (!Database::tableExists(created, table))
            return rowsOf;
        // Only columns present in both databases are compared, so a column added to the schema
        // after the year was made does not make every pre-filled row look foreign.
        QStringList common;
        const QStringList createdColumns = Database::columns(created, table);
        for (const QString& c : Database::columns(found, table))
            if (createdColumns.contains(c, Qt::CaseInsensitive))
                common << c;
        QHash<QString, int> prefilled;
        QStringList rows;
        if (!rowTexts(created, table, common, &prefilled, nullptr, &error) || !rowTexts(found, table, common, nullptr, &rows, &error))
            return QStringLiteral("it cannot be read: %1").arg(error);
        // Each row found uses up one equal row of the created year. A row that create writes once
        // but that is found twice takes the count from 1 to 0, and the second copy then meets 0
        // and is reported. A row create never wrote starts at 0. Rows missing from the found year
        // are not looked for, which lets smaller catalogues pass.
        for (const QString& r : std::as_const(rows))
            if (prefilled[r]-- <= 0)
                return rowsOf;
    }
    return QString();
}

// The remedy for a year database that is not listed and holds more than create writes.
QString keepOrMakeAnew(int minYear)
{
    // For 2023 the row to add has minYear 2023 and maxYear 2024.
    return QStringLiteral("to keep working in it, list it in DBStart.mdb again (a row of DB_Years with minYear %1 and "
                          "maxYear %2); to make the year anew, move the file out of DataBase/ and run velto-year create %3")
        .arg(minYear)
        .arg(minYear + 1)
        .arg(years::yearText(minYear));
}

} // namespace

// Appends to years in ascending order without clearing it first. The error pointer may be null,
// years may not.
bool YearSetup::listedYears(QSqlDatabase& start, QList<int>* years, QString* error)
{
    QSqlQuery q(start);
    if (!q.exec(QStringLiteral("SELECT minYear FROM DB_Years ORDER BY minYear"))) {
        if (error)
            *error = QStringLiteral("DBStart.mdb: the list of years cannot be read: %1").arg(q.lastError().text());
        return false;
    }
    while (q.next())
        *years << q.value(0).toInt();
    return true;
}

QList<UnlistedYear> YearSetup::unlistedYears(const QList<SchemaModule>& modules, const QList<int>& listed)
{
    static const QRegularExpression yearFile(QStringLiteral("^DB(\\d{4})_\\d{2}\\.mdb$"));
    QList<UnlistedYear> out;
    // One reference serves all files of the loop.
    CreatedYear created(modules);
    for (const QString& name : QDir(ProgramFolder::dataBase()).entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = yearFile.match(name);
        const int minYear = m.hasMatch() ? m.captured(1).toInt() : 0;
        // The pattern checks only the shape of the name. Comparing with yearDbName also drops a
        // file such as DB2023_99.mdb, whose second number does not belong to its first year.
        if (!m.hasMatch() || years::yearDbName(minYear) != name || listed.contains(minYear))
            continue;
        UnlistedYear y{minYear, ProgramFolder::yearDbPath(name)};
        QString error;
        QSqlDatabase db = Database::open(y.path, &error);
        // The text in error comes from whichever step failed, opening the file or building the
        // reference; either way why is filled, so an unreadable year is never reported as
        // unfinished.
        QSqlDatabase* reference = db.isOpen() ? created.db(&error) : nullptr;
        if (!reference)
            y.why = QStringLiteral("it cannot be read: %1").arg(error);
        else
            y.why = beyondWhatCreateWrites(db, *reference);
        Database::close(db);
        y.unfinished = y.why.isEmpty();
        out << y;
    }
    return out;
}

QString YearSetup::unlistedText(const UnlistedYear& year)
{
    // Both values go in with one arg call, so a percent sign with a digit in the path is not taken
    // for a placeholder.
    const QString head = QStringLiteral("%1: %2 is not listed in DBStart.mdb").arg(years::yearText(year.minYear), year.path);
    if (year.unfinished)
        return head + QStringLiteral(": a velto-year create of the year did not finish; run velto-year create %1 "
                                     "again to finish it")
                          .arg(years::yearText(year.minYear));
    return head + QStringLiteral(", and it holds more than velto-year create writes (%1): ").arg(year.why)
        + keepOrMakeAnew(year.minYear);
}

// Ends in one of three ways: failed is set when a step of the work went wrong, why is set when the
// year must be left as it is, and both empty means the year is finished. Listing the year in
// DBStart.mdb is not done here.
bool YearSetup::finishUnlisted(const QList<SchemaModule>& modules, int minYear, const QString& path,
                               const QString& adminPassword, QString* error)
{
    QString why, failed;
    CreatedYear created(modules);
    QSqlDatabase found = Database::open(path, &why);
    QSqlDatabase* reference = found.isOpen() ? created.db(&why) : nullptr;
    if (!reference) {
        why = QStringLiteral("it cannot be read: %1").arg(why);
    } else {
        // The check runs inside the same transaction as the changes, so what it approved is what
        // gets changed. The block also ends the transaction and its query before the database is
        // closed below.
        Tx tx(found);
        if (!tx.ok()) {
            failed = tx.error();
        } else {
            why = beyondWhatCreateWrites(found, *reference);
            if (why.isEmpty()) {
                QSqlQuery q(found);
                // The check has just shown that user1 holds the administrator alone, so this
                // replaces no one else's password.
                q.prepare(QStringLiteral("UPDATE user1 SET UserPassword=? WHERE UserId=1"));
                q.addBindValue(passwords::hash(adminPassword));
                // The check accepts a year that lacks newer tables, so the schema is applied here
                // too. The commit comes last, and is tried only when both the password and the
                // schema went through.
                if (!q.exec())
                    failed = q.lastError().text();
                else if (Schema::apply(found, modules, DbKind::Year, &failed) && !tx.commit())
                    failed = tx.error();
            }
        }
    }
    Database::close(found);
    if (!failed.isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot finish the year %1 in %2: %3").arg(years::yearText(minYear), path, failed);
        return false;
    }
    if (!why.isEmpty()) {
        if (error)
            *error = QStringLiteral("The year %1 exists already: %2. DBStart.mdb does not list it, and it holds more "
                                    "than velto-year create writes (%3), so it is left as it is: ")
                         .arg(years::yearText(minYear), path, why)
                + keepOrMakeAnew(minYear) + QLatin1Char('.');
        return false;
    }
    return true;
}

} // namespace velto
