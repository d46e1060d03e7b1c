/*
 * Supplies the login window with its texts, date rules and database steps, and holds the lock
 * against a second copy of the program. The lock lives in one process-wide pointer; the year-list
 * functions use the start-database handle passed in, the remaining queries the year database in
 * m_db. Statements go through run(), and callers turn its false into a neutral result such as 0,
 * an empty list or an invalid date. The writing methods work inside one Tx and report success only
 * after its commit. The previous login has to be read before the new one is logged, because both
 * come from the same table.
 */
#include "core/admin/loginservice.h"

#include "core/platform/appstate.h"
#include "core/platform/clsprod.h"
#include "core/platform/database.h"
#include "core/platform/transaction.h"
#include "core/platform/passwords.h"

#include <QLocale>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSqlQuery>
#include <QVariant>

namespace velto {

namespace {

// Fixed width with the largest unit first, so comparing the stored text also compares the moments;
// latestLogin() relies on this when it takes MAX(Dates).
const QString kIso = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Used for display and also as the exact pattern dateFormatOk() demands, so changing it changes
// which workstations pass that check.
const QString kDate = QStringLiteral("dd/MM/yyyy");

// English whatever the workstation's language is, to match the fixed English sentences around it.
QString weekday(const QDate& d) { return QLocale(QLocale::English).dayName(d.dayOfWeek(), QLocale::LongFormat); }

// A null, as MAX() returns on an empty table, becomes an invalid date that callers test with
// isValid().
QDateTime fromIso(const QVariant& v)
{
    if (v.isNull())
        return {};
    // The pattern covers 19 characters and parsing fails on trailing text, so "2026-04-09
    // 08:15:00.000" is cut to its first 19 before it is read.
    return QDateTime::fromString(v.toString().left(19), kIso);
}

// Runs a statement with bound values; false on error.
bool run(QSqlQuery& q, const QString& sql, const QVariantList& values = {})
{
    // Must be set before the statement runs. The rows can then be walked only once, with next(),
    // and the driver need not cache them.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return false;
    // Values are bound by position, so their order must match the question marks in the SQL.
    for (const QVariant& v : values)
        q.addBindValue(v);
    return q.exec();
}

// Non-null means that this process listens on the lock's socket; destroying the server closes it.
std::unique_ptr<QLocalServer> g_instanceServer;

} // namespace

// ---- years -------------------------------------------------------------------------

QString YearEntry::text() const { return years::yearText(minYear); }
QString YearEntry::yearDbName() const { return years::yearDbName(minYear); }

// ---- the single copy per workstation ---------------------------------------------------

QString InstanceLock::serverName(const QString& programFolder)
{
    // The absolute path makes a relative spelling of the folder give the same name as its full
    // form. Of the 40 hex digits of the hash 16 are kept, so the name has 22 characters however
    // long the path is and holds none of its separators.
    const QByteArray key = QDir(programFolder).absolutePath().toUtf8();
    return QStringLiteral("velto-")
         + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

bool InstanceLock::acquire(const QString& programFolder)
{
    // A repeated call keeps the existing server; listening again would collide with this process's
    // own socket.
    if (g_instanceServer)
        return true;
    const QString name = serverName(programFolder);
    auto server = std::make_unique<QLocalServer>();
    if (!server->listen(name)) {
        if (server->serverError() != QAbstractSocket::AddressInUseError)
            return true;  // no guard to be had here; the program still runs
        // A name in use can belong to a running copy or be left over from one that died. Only a
        // connection tells them apart, and the wait for it is limited to 200 ms.
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(200))
            return false;  // another copy answers
        // Nobody answers: the socket of a copy that died is taken over.
        QLocalServer::removeServer(name);
        // Another copy may take the name between the removal and this second attempt; then the
        // answer is false. Other errors let the program run without a lock, as above.
        if (!server->listen(name))
            return server->serverError() != QAbstractSocket::AddressInUseError;
    }
    g_instanceServer = std::move(server);
    return true;
}

void InstanceLock::release() { g_instanceServer.reset(); }

// ---- texts -------------------------------------------------------------------------------

QString LoginService::dateQuestion(const QDate& today)
{
    return QStringLiteral(" YOUR SYSTEM  DATE  IS  ") + today.toString(kDate) + QStringLiteral("\n\nTODAY  is ")
         + weekday(today);
}

QString LoginService::newYearAdvice(int finYear)
{
    // Both years are written in full: 2026 gives "(2026-2027)".
    return QStringLiteral("We recommend you to close this VELTO software for this moment and Proceed with "
                          "'velto-year' Software Kit (Supplied along with VELTO Software)\n\n"
                          " This will help you to create a new database for this Financial Year... (%1-%2)")
        .arg(finYear)
        .arg(finYear + 1);
}

QString LoginService::dateFormatMessage()
{
    return QStringLiteral("System date format should be \"dd/MM/yyyy\" \n"
                          "To change the system date format go to Windows menu \n"
                          " Start-->Control Panel-->Regional settings-->English (United Kingdom)-Apply-OK");
}

QString LoginService::clockBehindMessage(const QDateTime& lastLogin)
{
    return QStringLiteral("Your System Date is Not Correct!!! \n\n Please Change it and run this Package\n\n\n"
                          "The LAST DATE/TIME you run this Package is ")
         + lastLogin.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString LoginService::earlierYearQuestion(const QString& yearText)
{
    return QStringLiteral("YOU TRY TO OPEN THE PREVIOUS YEAR DATA  (") + yearText
         + QStringLiteral(") !!! \n\nPress 'Yes' to continue, 'No' to continue with current year");
}

QString LoginService::gapPrefix(int d)
{
    // The bands are tested in rising order, so each test needs only its upper limit: 6 still names
    // the days, 7 to 10 give the week text without a number, 11 to 30 the caution, and 31 or more
    // the last text.
    const QString days = QString::number(d);
    if (d <= 1)
        return {};
    if (d == 2)
        return QStringLiteral("Yesterday you have NOT USED this VELTO Software...\n\n");
    if (d <= 6)
        return QStringLiteral("Hey ! You have NOT USED this VELTO Software... for past ") + days
             + QStringLiteral(" Days...\n\n");
    if (d <= 10)
        return QStringLiteral(" !!! More than a WEEK !!! VELTO Software is NOT being USED by you....... \n\n");
    if (d <= 30)
        return QStringLiteral("  !!! !!!   CAUTION   !!! !!!\n\n System has found NO USERS used VELTO Software for past ")
             + days + QStringLiteral(" Days...\n\n");
    return QStringLiteral("  !!! !!!    ATTENTION PLEASE    !!! !!! \n\n"
                          " VELTO Software iS VeRY RaRelY UsEd bY YoU !!! !!!\n\n"
                          " System has found NO USERS used VELTO Software for past ")
         + days + QStringLiteral(" Days...\n\n");
}

QString LoginService::gapQuestion(int d, const QDate& today)
{
    // An empty result tells the caller to ask nothing.
    const QString prefix = gapPrefix(d);
    if (prefix.isEmpty())
        return {};
    return prefix + QStringLiteral("CONFIRM :- YOUR SYSTEM  DATE  IS  ") + today.toString(kDate)
         + QStringLiteral("\n\nTODAY  is ") + weekday(today);
}

// ---- rules ---------------------------------------------------------------------------------

bool LoginService::dateFormatOk(const QString& shortDateFormat) { return shortDateFormat == kDate; }

bool LoginService::isEarlierYear(int minYear, const QDate& today) { return minYear < clsProd::get_FinYear(today); }

int LoginService::daysSince(const QDateTime& previousLogin, const QDate& today)
{
    // With no earlier login the gap is 0, for which gapPrefix() is empty, so a first login raises
    // no question.
    if (!previousLogin.isValid())
        return 0;
    // Only the dates count: a login at 23:50 yesterday is 1 day ago at 00:10 today. A login dated
    // 3 days ahead also gives 3.
    return static_cast<int>(qAbs(previousLogin.date().daysTo(today)));
}

// ---- start database ----------------------------------------------------------------------

QList<YearEntry> LoginService::readYears(const QSqlDatabase& start, bool* ok)
{
    QList<YearEntry> list;
    QSqlQuery q(start);
    const bool good = run(q, QStringLiteral("SELECT minYear, maxYear, CurrYear FROM DB_Years ORDER BY minYear"));
    if (good)
        while (q.next())
            list << YearEntry{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt() != 0};
    // An empty list can mean an empty table or a failed query; only this flag separates them.
    if (ok)
        *ok = good;
    return list;
}

bool LoginService::markCurrentYear(const QSqlDatabase& start, int minYear)
{
    // Clearing the old mark and setting the new one share a transaction, so a failure in between
    // does not commit a list without a marked year.
    Tx tx(start);
    if (!tx.ok())
        return false;
    QSqlQuery q(start);
    if (!run(q, QStringLiteral("UPDATE DB_Years SET CurrYear=0 WHERE CurrYear<>0")))
        return false;
    if (!run(q, QStringLiteral("UPDATE DB_Years SET CurrYear=1 WHERE minYear=? AND maxYear=?"), {minYear, minYear + 1}))
        return false;
    return tx.commit();
}

// ---- year database -----------------------------------------------------------------------

int LoginService::registerWorkstation(const QString& ip, const QString& hostName, const QDateTime& now)
{
    // A known workstation under its old name needs no write, which keeps the
    // start quick and leaves the shared file alone.
    {
        // The block destroys this query before the transaction starts. When the lookup fails, the
        // code falls through to the full path below.
        QSqlQuery q(m_db);
        if (run(q, QStringLiteral("SELECT SysId, SysName FROM ImpSystems WHERE SysIP=? ORDER BY SysId"), {ip})
            && q.next() && q.value(1).toString() == hostName)
            return q.value(0).toInt();
    }
    // The lookup is repeated inside the transaction, since another workstation may have changed
    // the table since the first one.
    Tx tx(m_db);
    if (!tx.ok())
        return 0;
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("SELECT SysId FROM ImpSystems WHERE SysIP=? ORDER BY SysId"), {ip}))
        return 0;
    int id = 0;
    if (q.next()) {
        id = q.value(0).toInt();
        q.finish();
        // Renames every row with this address, while the id returned is the lowest SysId among
        // them.
        if (!run(q, QStringLiteral("UPDATE ImpSystems SET SysName=? WHERE SysIP=?"), {hostName, ip}))
            return 0;
    } else {
        q.finish();
        if (!run(q, QStringLiteral("SELECT COALESCE(MAX(SysId), 0) FROM ImpSystems")) || !q.next())
            return 0;
        // An empty table gives 0 + 1 = 1, a highest SysId of 7 gives 8. Ids therefore start above
        // 0, which stays free to mean failure.
        id = q.value(0).toInt() + 1;
        q.finish();
        if (!run(q, QStringLiteral("INSERT INTO ImpSystems (SysId, SysName, SysIP, SysDateT) VALUES (?, ?, ?, ?)"),
                 {id, hostName, ip, now.toString(kIso)}))
            return 0;
    }
    return tx.commit() ? id : 0;
}

int LoginService::workstationId(const QString& ip)
{
    // Takes the lowest SysId, as registerWorkstation() does, so both agree when an address occurs
    // twice. A failed query also gives 0.
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("SELECT SysId FROM ImpSystems WHERE SysIP=? ORDER BY SysId"), {ip}) || !q.next())
        return 0;
    return q.value(0).toInt();
}

QStringList LoginService::userNames()
{
    QStringList names;
    QSqlQuery q(m_db);
    if (run(q, QStringLiteral("SELECT UserName FROM user1 ORDER BY UserId")))
        while (q.next())
            names << q.value(0).toString();
    return names;
}

QDateTime LoginService::latestLogin()
{
    QSqlQuery q(m_db);
    // On an empty log MAX() still returns one row holding null, so next() succeeds and fromIso()
    // yields the invalid date.
    if (!run(q, QStringLiteral("SELECT MAX(Dates) FROM logs")) || !q.next())
        return {};
    return fromIso(q.value(0));
}

QDateTime LoginService::previousLogin()
{
    QSqlQuery q(m_db);
    // Goes by id, not by time, so it differs from latestLogin() after a clock was set back. Call
    // it before writeLoginLog(), or it returns the login just written.
    if (!run(q, QStringLiteral("SELECT Dates FROM logs ORDER BY id DESC LIMIT 1")) || !q.next())
        return {};
    return fromIso(q.value(0));
}

Credentials LoginService::checkCredentials(const QString& userName, const QString& password)
{
    // Starts as UnknownUser, so a blank name, a failed query and a name without a row all return a
    // refusal.
    Credentials c;
    const QString name = userName.trimmed();
    QSqlQuery q(m_db);
    // The name column compares without regard to letter case.
    if (name.isEmpty() || !run(q, QStringLiteral("SELECT UserId, UserName, UserPassword FROM user1 "
                                                 "WHERE UserName=? ORDER BY UserId"), {name}))
        return c;
    struct Row { int id; QString name; QString hash; };
    // Names differing only in letter case can match together, so the rows are collected and the
    // password is tried against each.
    QList<Row> rows;
    while (q.next())
        rows << Row{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()};
    if (rows.isEmpty())
        return c;
    // Id and name are filled in even when the password is then refused; only result says whether
    // the login succeeded.
    c.userId = rows.first().id;
    c.userName = rows.first().name;
    if (password.isEmpty()) {
        c.result = Credentials::EmptyPassword;
        return c;
    }
    // The typed text exactly as typed: a blank added before or after, or another
    // letter case, is a different password.
    for (const Row& r : rows) {
        // The first row in UserId order whose password fits wins and replaces the id and name set
        // above.
        if (passwords::verify(password, r.hash)) {
            c.result = Credentials::Ok;
            c.userId = r.id;
            c.userName = r.name;
            return c;
        }
    }
    c.result = Credentials::WrongPassword;
    return c;
}

int LoginService::writeLoginLog(int userId, const QDateTime& now)
{
    // One writer at a time, so two workstations logging in together cannot take the same id.
    Tx tx(m_db);
    if (!tx.ok())
        return 0;
    QSqlQuery q(m_db);
    if (!run(q, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM logs")) || !q.next())
        return 0;
    const int id = q.value(0).toInt() + 1;
    q.finish();
    // With a highest id of 499 the new id is 500 and nothing goes; with 500 it is 501, so row 1 is
    // deleted and 500 rows remain. Deletion and insertion share the transaction, so the oldest row
    // is not given up for a login that fails to be written.
    if (id > LogLimit
        && !run(q, QStringLiteral("DELETE FROM logs WHERE id=(SELECT MIN(id) FROM logs)")))
        return 0;
    if (!run(q, QStringLiteral("INSERT INTO logs (id, Dates, userid) VALUES (?, ?, ?)"),
             {id, now.toString(kIso), userId}))
        return 0;
    return tx.commit() ? id : 0;
}

} // namespace velto
