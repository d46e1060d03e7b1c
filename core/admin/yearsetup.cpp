/*
 * Creates year databases and brings existing ones up to the current schema. The start database
 * holds the list of years in DB_Years, and each year has a file of its own. createYear() prepares
 * the start database, then builds or finishes the year's file, and lists the year last, so that a
 * listed year has its file in place. upgrade() applies the schema to the start database first,
 * reads the list from it and then works through the listed files one by one.
 */
#include "core/admin/yearsetup.h"

#include "core/platform/appstate.h"
#include "core/platform/database.h"
#include "core/platform/transaction.h"
#include "core/platform/passwords.h"
#include "core/platform/rights.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace velto {

namespace {

bool exec(QSqlQuery& q, QString* error)
{
    if (q.exec())
        return true;
    if (error)
        *error = q.lastError().text();
    return false;
}

// Writes user 1 and his rights row in one transaction, so a year file never holds the one without
// the other.
bool addAdministrator(QSqlDatabase& db, const QString& password, QString* error)
{
    Tx tx(db);
    if (!tx.ok()) {
        if (error)
            *error = tx.error();
        return false;
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO user1 (UserId, UserName, UserPassword) VALUES (1, ?, ?)"));
    q.addBindValue(YearSetup::AdminName);
    q.addBindValue(passwords::hash(password));
    if (!exec(q, error))
        return false;
    // Names and values grow in pairs, so each column from allColumns() meets its own rights::All.
    // The column names are quoted as identifiers and the values are plain numbers, which is why
    // nothing is bound.
    QStringList cols{QStringLiteral("UserId")}, vals{QStringLiteral("1")};
    for (const QString& c : rights::allColumns()) {
        cols << QLatin1Char('"') + c + QLatin1Char('"');
        vals << QString::number(rights::All);
    }
    QSqlQuery r(db);
    r.prepare(QStringLiteral("INSERT INTO UserRights (%1) VALUES (%2)").arg(cols.join(','), vals.join(',')));
    if (!exec(r, error))
        return false;
    if (!tx.commit()) {
        if (error)
            *error = tx.error();
        return false;
    }
    return true;
}

} // namespace

// Returns an empty string when the password will do; createYear() asks this before it touches a
// file.
QString YearSetup::passwordProblem(const QString& password)
{
    if (passwords::isBlank(password))
        return QStringLiteral("The administrator's password is empty.");
    if (passwords::isTooShort(password))
        return passwords::tooShortText();
    return QString();
}

bool YearSetup::createYear(const QList<SchemaModule>& modules, int minYear, const QString& adminPassword,
                           QString* error, const CreateSteps& steps, bool* finished)
{
    if (finished)
        *finished = false;
    const QString problem = passwordProblem(adminPassword);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    if (!ProgramFolder::ensure(error))
        return false;

    const QString yearPath = ProgramFolder::yearDbPath(years::yearDbName(minYear));
    // Must be read before Database::create, after which the file exists either way. dropStart
    // relies on it to delete only a start database that this call made.
    const bool startIsNew = !QFileInfo::exists(ProgramFolder::startDbPath());
    QSqlDatabase start = Database::create(ProgramFolder::startDbPath(), error);
    if (!start.isOpen())
        return false;
    auto dropStart = [&] {
        Database::close(start);
        if (startIsNew)
            QFile::remove(ProgramFolder::startDbPath());
    };
    if (!Schema::apply(start, modules, DbKind::Start, error)) {
        dropStart();
        return false;
    }
    QList<int> listed;
    if (!listedYears(start, &listed, error)) {
        dropStart();
        return false;
    }
    if (listed.contains(minYear)) {
        if (error)
            *error = QFileInfo::exists(yearPath)
                ? QStringLiteral("The year %1 exists already: %2").arg(years::yearText(minYear), yearPath)
                : QStringLiteral("The year %1 is listed already in DBStart.mdb.").arg(years::yearText(minYear));
        Database::close(start);
        return false;
    }
    passStep(steps.step, "start-ready");

    // A year database there but not listed: an interrupted create's is finished, any
    // other is refused. A new one is built under a temporary name and renamed into
    // place when complete (never over a file that appeared meanwhile), so a failure or
    // a crash never leaves a half-made year behind.
    const bool built = !QFileInfo::exists(yearPath);
    if (!built) {
        if (!finishUnlisted(modules, minYear, yearPath, adminPassword, error)) {
            dropStart();
            return false;
        }
        // Set before the year is listed, so it can be true even when the call then returns false.
        if (finished)
            *finished = true;
    } else {
        const QString tmpPath = yearPath + QStringLiteral(".new");
        // What a crash left of an earlier attempt, its journal with it: a journal left
        // beside a new file of the same name would be played back into it.
        QFile::remove(tmpPath);
        QFile::remove(tmpPath + QStringLiteral("-journal"));
        QSqlDatabase year = Database::create(tmpPath, error);
        // Each step runs only if the one before succeeded, so error keeps the text of the first
        // failure. The file is closed on both paths, before it is renamed or removed.
        bool ok = year.isOpen() && Schema::apply(year, modules, DbKind::Year, error)
            && addAdministrator(year, adminPassword, error);
        Database::close(year);
        if (ok)
            passStep(steps.step, "year-built");
        // QFile::rename does not overwrite: if yearPath has appeared since the check above, it
        // fails and only the temporary file is removed.
        if (!ok || !QFile::rename(tmpPath, yearPath)) {
            if (ok && error)
                *error = QStringLiteral("Cannot create %1").arg(yearPath);
            QFile::remove(tmpPath);
            dropStart();
            return false;
        }
    }
    passStep(steps.step, "year-placed");
    if (steps.beforeListing)
        steps.beforeListing();

    // Listed last: the newest year becomes the current one.
    bool listedNow = false;
    {
        // The inner block ends the transaction and its queries before start is closed below.
        Tx tx(start);
        listedNow = tx.ok();
        if (listedNow) {
            QSqlQuery latest(start);
            // On an empty table this still gives one row, with both values NULL: the year then
            // counts as newest and not yet listed.
            latest.prepare(QStringLiteral("SELECT MAX(minYear), SUM(minYear = ?) FROM DB_Years"));
            latest.addBindValue(minYear);
            listedNow = latest.exec() && latest.next();
            // Another workstation's create may have listed it meanwhile.
            const bool already = listedNow && latest.value(1).toInt() > 0;
            // With 2022 and 2023 listed, 2024 is newest: the other years lose CurrYear and it is
            // inserted with maxYear 2025 and CurrYear 1. Adding 2021 instead leaves the current
            // year alone and inserts a 0. A year already listed cannot be newest, so nothing is
            // changed and the call still succeeds.
            const bool newest = listedNow && (latest.value(0).isNull() || latest.value(0).toInt() < minYear);
            QSqlQuery q(start);
            if (listedNow && newest)
                listedNow = q.exec(QStringLiteral("UPDATE DB_Years SET CurrYear=0"));
            if (listedNow && !already) {
                q.prepare(QStringLiteral("INSERT INTO DB_Years (minYear, maxYear, CurrYear) VALUES (?, ?, ?)"));
                q.addBindValue(minYear);
                q.addBindValue(minYear + 1);
                q.addBindValue(newest ? 1 : 0);
                listedNow = exec(q, error);
            }
            listedNow = listedNow && tx.commit();
        }
        // Fills only an empty error, so the database's own text from exec() is kept.
        if (!listedNow && error && error->isEmpty())
            *error = tx.error();
    }
    if (!listedNow) {
        // One this call built nobody can have opened (it was never listed); one it
        // finished is left for the next create.
        if (built)
            QFile::remove(yearPath);
        dropStart();
        return false;
    }
    Database::close(start);
    passStep(steps.step, "year-listed");
    return true;
}

// Stops at the first year that fails; the years done before it keep their upgrade, as each file is
// handled separately. A listed year without a file is reported and skipped, not treated as a
// failure.
bool YearSetup::upgrade(const QList<SchemaModule>& modules, QStringList* report, QString* error, const StepHook& step)
{
    QSqlDatabase start = Database::open(ProgramFolder::startDbPath(), error);
    if (!start.isOpen())
        return false;
    if (!Schema::apply(start, modules, DbKind::Start, error)) {
        Database::close(start);
        return false;
    }
    QList<int> yearsListed;
    const bool read = listedYears(start, &yearsListed, error);
    Database::close(start);
    if (!read)
        return false;
    passStep(step, "start-ready");
    for (int y : yearsListed) {
        const QString path = ProgramFolder::yearDbPath(years::yearDbName(y));
        if (!QFileInfo::exists(path)) {
            if (report)
                *report << QStringLiteral("%1: no file %2, skipped").arg(years::yearText(y), path);
            continue;
        }
        QSqlDatabase db = Database::open(path, error);
        if (!db.isOpen())
            return false;
        QStringList notes;
        SchemaChanges changes;
        const bool ok = Schema::apply(db, modules, DbKind::Year, error, &notes, &changes);
        Database::close(db);
        if (!ok) {
            // Puts the year in front of the text, since the schema error alone would not tell
            // which file failed.
            if (error)
                *error = years::yearText(y) + QStringLiteral(": ") + *error;
            return false;
        }
        passStep(step, "year-upgraded");
        // What was written, a line per kind; "up to date" only for a year left as it was.
        if (report) {
            const QString year = years::yearText(y) + QStringLiteral(": ");
            for (const QString& line : changes.lines())
                *report << year + line;
            for (const QString& note : std::as_const(notes))
                *report << year + note;
            // Notes are gaps that remain, so a year with notes is never called up to date, even
            // when nothing was written.
            if (!notes.isEmpty())
                *report << year + (changes.any() ? QStringLiteral("upgraded, with the gaps above")
                                                 : QStringLiteral("nothing written, the gaps above remain"));
            else if (!changes.any())
                *report << year + QStringLiteral("up to date");
        }
    }
    // Unlisted years only add lines to the report and do not affect the result.
    if (report)
        for (const UnlistedYear& u : unlistedYears(modules, yearsListed))
            *report << unlistedText(u);
    return true;
}

} // namespace velto
