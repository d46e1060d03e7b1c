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

QString YearSetup::passwordProblem(const QString& password)
{
    if (passwords::isBlank(password))
        return QStringLiteral("The administrator's password is empty.");
    if (passwords::isTooShort(password))
        return passwords::tooShortText();
    return QString();
}

bool YearSetup::createYear(const QList<SchemaModule>& modules, int minYear, const QString& adminPassword,
                           QString* error)
{
    const QString problem = passwordProblem(adminPassword);
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return false;
    }
    if (!ProgramFolder::ensure(error))
        return false;

    const QString yearPath = ProgramFolder::yearDbPath(years::yearDbName(minYear));
    if (QFileInfo::exists(yearPath)) {
        if (error)
            *error = QStringLiteral("The year %1 exists already: %2").arg(years::yearText(minYear), yearPath);
        return false;
    }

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
    {
        QSqlQuery q(start);
        q.prepare(QStringLiteral("SELECT 1 FROM DB_Years WHERE minYear=?"));
        q.addBindValue(minYear);
        if (!exec(q, error)) {
            dropStart();
            return false;
        }
        if (q.next()) {
            if (error)
                *error = QStringLiteral("The year %1 is listed already in DBStart.mdb.").arg(years::yearText(minYear));
            Database::close(start);
            return false;
        }
    }

    // The year database is built under a temporary name and renamed when complete,
    // so a failure never leaves a half-made year behind.
    const QString tmpPath = yearPath + QStringLiteral(".new");
    QFile::remove(tmpPath);
    QSqlDatabase year = Database::create(tmpPath, error);
    bool ok = year.isOpen() && Schema::apply(year, modules, DbKind::Year, error)
        && addAdministrator(year, adminPassword, error);
    Database::close(year);
    if (!ok || !QFile::rename(tmpPath, yearPath)) {
        if (ok && error)
            *error = QStringLiteral("Cannot create %1").arg(yearPath);
        QFile::remove(tmpPath);
        dropStart();
        return false;
    }

    // The newest year becomes the current one.
    bool listed = false;
    {
        Tx tx(start);
        listed = tx.ok();
        if (listed) {
            QSqlQuery latest(start);
            listed = latest.exec(QStringLiteral("SELECT MAX(minYear) FROM DB_Years")) && latest.next();
            const bool newest = listed && (latest.value(0).isNull() || latest.value(0).toInt() < minYear);
            QSqlQuery q(start);
            if (listed && newest)
                listed = q.exec(QStringLiteral("UPDATE DB_Years SET CurrYear=0"));
            if (listed) {
                q.prepare(QStringLiteral("INSERT INTO DB_Years (minYear, maxYear, CurrYear) VALUES (?, ?, ?)"));
                q.addBindValue(minYear);
                q.addBindValue(minYear + 1);
                q.addBindValue(newest ? 1 : 0);
                listed = exec(q, error);
            }
            listed = listed && tx.commit();
        }
        if (!listed && error && error->isEmpty())
            *error = tx.error();
    }
    if (!listed) {
        QFile::remove(yearPath);
        dropStart();
        return false;
    }
    Database::close(start);
    return true;
}

bool YearSetup::upgrade(const QList<SchemaModule>& modules, QStringList* report, QString* error)
{
    QSqlDatabase start = Database::open(ProgramFolder::startDbPath(), error);
    if (!start.isOpen())
        return false;
    if (!Schema::apply(start, modules, DbKind::Start, error)) {
        Database::close(start);
        return false;
    }
    QList<int> yearsListed;
    {
        QSqlQuery q(start);
        if (q.exec(QStringLiteral("SELECT minYear FROM DB_Years ORDER BY minYear")))
            while (q.next())
                yearsListed << q.value(0).toInt();
    }
    Database::close(start);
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
        const bool ok = Schema::apply(db, modules, DbKind::Year, error, &notes);
        Database::close(db);
        if (!ok) {
            if (error)
                *error = years::yearText(y) + QStringLiteral(": ") + *error;
            return false;
        }
        if (report) {
            for (const QString& note : std::as_const(notes))
                *report << years::yearText(y) + QStringLiteral(": ") + note;
            *report << (notes.isEmpty() ? QStringLiteral("%1: up to date") : QStringLiteral("%1: upgraded, with the gaps above"))
                           .arg(years::yearText(y));
        }
    }
    return true;
}

} // namespace velto
