// Screen locks: the register of open screens in OnlineUsers that keeps two
// workstations from changing data on the same screen at the same time.
// It is advisory; every data-entry screen registers on load, may drop to view
// only, checks before each Save, Modify and Delete, and unregisters on unload.
#include "core/platform/clsprod.h"

#include "core/platform/appstate.h"
#include "core/platform/messages.h"
#include "core/platform/platform.h"

#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace velto {

namespace {

const QString IsoFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QDateTime parseMoment(const QVariant& stored)
{
    const QString text = stored.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, IsoFormat);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (dt.isValid()) {
        const QTime t = dt.time();
        dt.setTime(QTime(t.hour(), t.minute(), t.second()));
    }
    return dt;
}

// A registration moment as the workstation shows a date and time.
QString displayMoment(const QVariant& stored)
{
    const QDateTime dt = parseMoment(stored);
    if (!dt.isValid())
        return stored.toString();
    return QLocale::c().toString(dt, QStringLiteral("dd/MM/yyyy hh:mm:ss AP"));
}

struct Holder {
    int userId = 0;
    int sysId = 0;
    QVariant dateT;
};

// Names of another holder for the messages; a deleted user or workstation row
// gives an empty name. Errors give empty names as well.
QString lookupName(const QSqlDatabase& db, const QString& sql, int id)
{
    QSqlQuery q(db);
    q.prepare(sql);
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

QString userName(const QSqlDatabase& db, int userId)
{
    return lookupName(db, QStringLiteral("SELECT UserName FROM user1 WHERE UserId = ?"), userId);
}

QString systemName(const QSqlDatabase& db, int sysId)
{
    return lookupName(db, QStringLiteral("SELECT SysName FROM ImpSystems WHERE SysId = ?"), sysId);
}

// Writers (rights value above 1) of the screen on other workstations, earliest first.
const QString OtherWritersSql = QStringLiteral(
    "SELECT UserId, SysId, DateT FROM OnlineUsers "
    "WHERE UserVal > 1 AND SysId <> ? AND ScreenId = ? ORDER BY DateT, Id");

} // namespace

void clsProd::Register_User_Log(int screenId, int rightsValue)
{
    const Session& s = session();
    QSqlQuery q(dbconnection);
    q.prepare(QStringLiteral(
        "INSERT INTO OnlineUsers (DateT, SysId, UserId, UserVal, ScreenId) VALUES (?, ?, ?, ?, ?)"));
    q.addBindValue(Clock::now().toString(IsoFormat));
    q.addBindValue(s.WorkstationId);
    q.addBindValue(s.CurrentUserId);
    q.addBindValue(rightsValue);
    q.addBindValue(screenId);
    // Without a row the screen still opens; its first Save, Modify or Delete is
    // then refused as if the administrator had deleted the row.
    if (!q.exec())
        msgStop(q.lastError().text(), appTitle());
}

void clsProd::UnRegister_User_Log(int screenId)
{
    const Session& s = session();
    update_rec(QStringLiteral("DELETE FROM OnlineUsers WHERE SysId = ? AND UserId = ? AND ScreenId = ?"),
               {s.WorkstationId, s.CurrentUserId, screenId});
}

void clsProd::Clear_Scr_Log_For_SysId()
{
    update_rec(QStringLiteral("DELETE FROM OnlineUsers WHERE SysId = ?"), {session().WorkstationId});
}

int clsProd::Fix_userVal_ReadOnly_if_screen_already_exist(int screenId, int rightsValue)
{
    // A register that cannot be read cannot tell whether another workstation
    // writes on this screen: the screen opens for viewing only (the failure has
    // been shown and logged).
    QSqlQuery* q = run(OtherWritersSql, {session().WorkstationId, screenId});
    if (!q) {
        viewOnlyFromNowOn(screenId);
        return 1;
    }
    if (!q->next()) {
        q->finish();
        return rightsValue;
    }
    Holder first{q->value(0).toInt(), q->value(1).toInt(), q->value(2)};
    q->finish();
    const QString text = QStringLiteral("This Screen was already opened by") + QLatin1Char('\n')
        + QStringLiteral("User Name : ") + userName(dbconnection, first.userId) + QLatin1Char('\n')
        + QStringLiteral("System Name : ") + systemName(dbconnection, first.sysId) + QLatin1Char('\n')
        + QStringLiteral("Date / Time : ") + displayMoment(first.dateT) + QLatin1Char('\n')
        + QStringLiteral("So U can't Save or Modify or Delete any record");
    msgStop(text, session().msgtxt);
    viewOnlyFromNowOn(screenId);
    return 1;
}

// A screen that drops to view only says so in its own row (the one just added):
// a row left with the rights it registered with would count as a writer, and a
// clerk who only views the screen would keep the other workstations' writers out
// until he closed it. A failure leaves the row as it was, quietly: the screen is
// view only all the same.
void clsProd::viewOnlyFromNowOn(int screenId)
{
    const Session& s = session();
    QSqlQuery q(dbconnection);
    q.prepare(QStringLiteral(
        "UPDATE OnlineUsers SET UserVal = 1 WHERE Id = (SELECT MAX(Id) FROM OnlineUsers "
        "WHERE SysId = ? AND UserId = ? AND ScreenId = ?)"));
    q.addBindValue(s.WorkstationId);
    q.addBindValue(s.CurrentUserId);
    q.addBindValue(screenId);
    q.exec();
}

bool clsProd::Chk_More_Users_In_Screen(int screenId)
{
    const Session& s = session();
    const QString ownText = Retrieve_Name(
        QStringLiteral("SELECT DateT FROM OnlineUsers WHERE ScreenId = ? AND SysId = ? AND UserId = ? "
                       "ORDER BY Id LIMIT 1"),
        {screenId, s.WorkstationId, s.CurrentUserId});
    // A read that failed tells nothing about the row: another workstation holding
    // the database past the busy wait must not read as an administrator having
    // removed the log, or the clerk may close the screen and lose the typing. The
    // failure has been shown as what it is (the busy sentence, or the database's
    // own words) and logged; the action stops all the same.
    if (lastFailed())
        return true;
    const QDateTime own = parseMoment(ownText);
    if (ownText.trimmed().isEmpty() || !own.isValid()) {
        msgStop(QStringLiteral("Your Log was deleted by the Administrator.Contact Ur Administrator"), s.msgtxt);
        return true;
    }

    // Nor can a check that cannot read the other holders let the action through:
    // it refuses, the failure shown and logged as above.
    QSqlQuery* q = run(OtherWritersSql, {s.WorkstationId, screenId});
    if (!q)
        return true;
    while (q->next()) {
        const Holder other{q->value(0).toInt(), q->value(1).toInt(), q->value(2)};
        const QDateTime when = parseMoment(other.dateT);
        // Registered first, or in the same second (an unreadable time counts as first).
        if (when.isValid() && when > own)
            continue;
        q->finish();
        const QString text = QStringLiteral("This Screen was already opened by ") + QLatin1Char('\n')
            + QStringLiteral("User Name : ") + userName(dbconnection, other.userId) + QLatin1Char('\n')
            + QStringLiteral("System Name : ") + systemName(dbconnection, other.sysId) + QLatin1Char('\n')
            + QStringLiteral("Date / Time : ") + displayMoment(other.dateT) + QLatin1Char('\n')
            + QStringLiteral("Ur Screen Log Date / Time : ") + displayMoment(ownText);
        msgStop(text, s.msgtxt);
        return true;
    }
    q->finish();
    return false;
}

} // namespace velto
