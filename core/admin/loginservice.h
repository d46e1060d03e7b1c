#pragma once
// The rules behind the login window: the financial years on offer, the checks of
// the workstation's clock and date format, the workstation registry, the user and
// password check, the days-since-last-use prompt and the login log.
// No widgets: the window asks and tells the user, this class decides and writes.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>


namespace velto {

// One row of DB_Years.
struct YearEntry {
    int minYear = 0;
    int maxYear = 0;
    bool current = false;
    QString text() const;        // "2026-27"
    QString yearDbName() const;  // "DB2026_27.mdb"
};

// The outcome of a user name and password check.
struct Credentials {
    enum Result { Ok, UnknownUser, EmptyPassword, WrongPassword };
    Result result = UnknownUser;
    int userId = 0;
    QString userName;  // as stored
};

// Keeps a second copy of the program from running on the same workstation: the
// first copy listens on a local socket named after its program folder; a later
// copy finds it there. Local sockets never reach other machines, so workstations
// sharing the folder do not block each other. Held until the process ends.
class InstanceLock {
public:
    // True when this process now holds the lock (or already held it).
    static bool acquire(const QString& programFolder);
    // Gives the lock back (tests, benchmarks).
    static void release();
    static QString serverName(const QString& programFolder);
};

class LoginService {
public:
    // ---- texts of the start-up and login questions --------------------------------
    static QString dateQuestion(const QDate& today);
    static QString newYearAdvice(int finYear);
    static QString dateFormatMessage();
    static QString clockBehindMessage(const QDateTime& lastLogin);
    static QString earlierYearQuestion(const QString& yearText);
    // Empty when the gap asks nothing (0 or 1 day).
    static QString gapPrefix(int days);
    static QString gapQuestion(int days, const QDate& today);

    // ---- rules --------------------------------------------------------------------------
    // The workstation must show dates as the program writes them.
    static bool dateFormatOk(const QString& shortDateFormat);
    static bool isEarlierYear(int minYear, const QDate& today);
    // Whole calendar days between the previous login and today, either way.
    static int daysSince(const QDateTime& previousLogin, const QDate& today);

    // ---- start database -----------------------------------------------------------------
    // Every listed year, in ascending minYear, so the last entry is the latest year.
    static QList<YearEntry> readYears(const QSqlDatabase& start, bool* ok = nullptr);
    // Moves the current-year mark to the given year, in one transaction.
    static bool markCurrentYear(const QSqlDatabase& start, int minYear);

    // ---- year database --------------------------------------------------------------------
    explicit LoginService(QSqlDatabase yearDb) : m_db(std::move(yearDb)) {}

    // Finds the workstation by its address; refreshes its name or adds it with the
    // next SysId. Returns its SysId, 0 when it could not be registered.
    int registerWorkstation(const QString& ip, const QString& hostName, const QDateTime& now);
    // SysId of the workstation with this address, 0 when there is none.
    int workstationId(const QString& ip);
    QStringList userNames();
    // The latest login moment (invalid when the log is empty).
    QDateTime latestLogin();
    // The moment of the previous login: the row with the largest id (invalid when none).
    QDateTime previousLogin();
    // User name compared without regard to letter case (trimmed), password exactly.
    // A failing query refuses.
    Credentials checkCredentials(const QString& userName, const QString& password);
    // Adds this login's row with the next id; once the ids pass 500 the oldest row
    // goes first, so the log keeps the last 500 logins. Returns the new id, 0 on failure.
    int writeLoginLog(int userId, const QDateTime& now);

    static constexpr int LogLimit = 500;

private:
    QSqlDatabase m_db;
};

} // namespace velto
