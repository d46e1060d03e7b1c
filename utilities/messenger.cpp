/*
 * Stores, lists and deletes messages between users through SQL, with one row per recipient and one
 * MessId shared by all rows of a send. Sending checks the recipients, takes the number and inserts
 * the rows in a single transaction. The list methods turn those rows into display lines, and the
 * show methods fetch one text by its MessId. Deleting sets the flag of one side, which the lists
 * filter on, and a row goes once both flags are set. Database errors pass through fail, which
 * keeps the text for error().
 */
#include "utilities/messenger.h"

#include "core/platform/keymarks.h"
#include "core/platform/sql.h"
#include "core/platform/transaction.h"

#include <QSqlQuery>

namespace velto::utilities {

namespace {

const QString StoredMoment = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Tries the format that send writes, then ISO, so a row stored in ISO form still shows its date.
// When neither fits, the result is an invalid QDateTime, which prints as empty text.
QDateTime readMoment(const QVariant& v)
{
    const QString s = v.toString();
    QDateTime t = QDateTime::fromString(s, StoredMoment);
    if (!t.isValid())
        t = QDateTime::fromString(s, Qt::ISODate);
    return t;
}

} // namespace

QString messageMomentText(const QDateTime& when) { return when.toString(QStringLiteral("dd/MM/yyyy HH:mm")) + u' '; }

Messenger::Messenger(QSqlDatabase db, int userId) : m_db(std::move(db)), m_user(userId) {}

// The result is always false, so a caller can record the error and leave in one statement, as in
// "return ok || fail(...)". An empty error leaves out the colon.
bool Messenger::fail(const QString& what, const QString& error)
{
    m_error = what + (error.isEmpty() ? QString() : QStringLiteral(": ") + error);
    return false;
}

bool Messenger::otherUsers(QList<MessengerUser>* out)
{
    out->clear();
    Sql sql(m_db);
    // The user himself is left out because send refuses him as a recipient.
    const bool ok = sql.forEach(QStringLiteral("SELECT UserId, UserName FROM user1 WHERE UserId <> ? ORDER BY UserId"),
                                {m_user}, [&](const QSqlQuery& q) {
                                    out->append({q.value(0).toInt(), q.value(1).toString()});
                                });
    return ok || fail(QStringLiteral("The users could not be read"), sql.error());
}

int Messenger::proposedMessId()
{
    // This number is not held for the message. Sending takes its own with takeNewKey inside the
    // write transaction, so the stored number may differ from the one shown.
    const NewKey k = MaxPlusOneKey(m_db, QStringLiteral("Messenger"), QStringLiteral("MessId"));
    if (!k.ok())
        fail(QStringLiteral("The message number could not be read"), k.error);
    return k.key;
}

bool Messenger::AddInboxEntries(QList<MessengerEntry>* out)
{
    out->clear();
    Sql sql(m_db);
    // A sender deleted since keeps his messages, under an empty name.
    const bool ok = sql.forEach(
        QStringLiteral("SELECT m.MessId, m.MessDate, m.Subject, COALESCE(m.IsRead, 0), COALESCE(u.UserName, '') "
                       "FROM Messenger m LEFT JOIN user1 u ON u.UserId = m.FromUser "
                       "WHERE m.ToUser = ? AND COALESCE(m.ToUserDel, 0) = 0 "
                       "ORDER BY CASE WHEN COALESCE(m.IsRead, 0) = 0 THEN 0 ELSE 1 END, m.MessId DESC"),
        {m_user}, [&](const QSqlQuery& q) {
            MessengerEntry e;
            e.messId = q.value(0).toInt();
            // A null IsRead counts as unread, since the query turns it into 0. The query's sort
            // uses the same rule, so the flag and the position in the list agree.
            e.unread = q.value(3).toInt() == 0;
            // A read message from the user "store" gives "   From : store,     15/06/2026 10:30 ,
            // Sub: Prices". The blank before the last comma comes from messageMomentText.
            e.text = (e.unread ? QStringLiteral(" ") + UnreadMarker : QStringLiteral("   ")) + QStringLiteral("From : ")
                     + q.value(4).toString() + QStringLiteral(",     ") + messageMomentText(readMoment(q.value(1)))
                     + QStringLiteral(", Sub: ") + q.value(2).toString();
            out->append(e);
        });
    return ok || fail(QStringLiteral("The inbox could not be read"), sql.error());
}

int Messenger::unreadCount()
{
    Sql sql(m_db);
    // The conditions must stay those of the inbox list, or the count and the entries shown as
    // unread would disagree.
    const QVariant n = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM Messenger WHERE ToUser = ? "
                                                 "AND COALESCE(IsRead, 0) = 0 AND COALESCE(ToUserDel, 0) = 0"),
                                  {m_user});
    if (sql.failed()) {
        fail(QStringLiteral("The unread messages could not be counted"), sql.error());
        // Minus one keeps a failure apart from a true count of zero.
        return -1;
    }
    return n.toInt();
}

bool Messenger::FillSentItems(QList<MessengerEntry>* out)
{
    out->clear();
    Sql sql(m_db);
    // A message to three users has three rows with the same date and subject. Grouping by MessId
    // folds them into one entry, and MIN merely picks the shared value. The entry stays as long as
    // one of its rows has the sender's flag clear.
    const bool ok = sql.forEach(QStringLiteral("SELECT MessId, MIN(MessDate), MIN(Subject) FROM Messenger "
                                               "WHERE FromUser = ? AND COALESCE(FromUserDel, 0) = 0 "
                                               "GROUP BY MessId ORDER BY MessId DESC"),
                                {m_user}, [&](const QSqlQuery& q) {
                                    MessengerEntry e;
                                    e.messId = q.value(0).toInt();
                                    e.text = messageMomentText(readMoment(q.value(1))) + QStringLiteral(", Sub: ")
                                             + q.value(2).toString();
                                    out->append(e);
                                });
    return ok || fail(QStringLiteral("The sent items could not be read"), sql.error());
}

bool Messenger::ShowInboxMessage(int messId, QString* message, bool* wasUnread)
{
    message->clear();
    *wasUnread = false;
    Tx tx(m_db);
    if (!tx.ok())
        return fail(QStringLiteral("The message could not be read"), tx.error());
    Sql sql(m_db);
    bool found = false;
    bool unread = false;
    if (!sql.forEach(QStringLiteral("SELECT Message, COALESCE(IsRead, 0) FROM Messenger WHERE MessId = ? AND ToUser = ? "
                                    "AND COALESCE(ToUserDel, 0) = 0"),
                     {messId, m_user}, [&](const QSqlQuery& q) {
                         found = true;
                         *message = q.value(0).toString();
                         unread = q.value(1).toInt() == 0;
                     }))
        return fail(QStringLiteral("The message could not be read"), sql.error());
    // Only a first reading writes. A row that has gone since the list was drawn is no error: found
    // stays false and the text stays empty.
    if (found && unread
        && !sql.exec(QStringLiteral("UPDATE Messenger SET IsRead = 1 WHERE MessId = ? AND ToUser = ?"), {messId, m_user}))
        return fail(QStringLiteral("The message could not be marked read"), sql.error());
    // The commit comes before wasUnread is set, so a caller is never told of a first reading whose
    // mark was not stored.
    if (!tx.commit())
        return fail(QStringLiteral("The message could not be marked read"), tx.error());
    *wasUnread = found && unread;
    return true;
}

bool Messenger::ShowSentMessage(int messId, QString* message)
{
    Sql sql(m_db);
    // Every row of a message carries the same text, so one is enough. The FromUser condition makes
    // another user's message read as no row, which gives empty text and still returns true.
    const QVariant v = sql.scalar(QStringLiteral("SELECT Message FROM Messenger WHERE MessId = ? AND FromUser = ? LIMIT 1"),
                                  {messId, m_user});
    if (sql.failed())
        return fail(QStringLiteral("The message could not be read"), sql.error());
    *message = v.toString();
    return true;
}

bool Messenger::ShowRecipients(int messId, QString* names)
{
    QStringList list;
    Sql sql(m_db);
    // Names come from the present user table, so a recipient deleted since is missing from the
    // result, as is one whose row both sides have deleted. The IN form names a user once even if
    // several rows point to him.
    const bool ok = sql.forEach(QStringLiteral("SELECT UserName FROM user1 WHERE UserId IN "
                                               "(SELECT ToUser FROM Messenger WHERE MessId = ? AND FromUser = ?) "
                                               "ORDER BY UserId"),
                                {messId, m_user}, [&](const QSqlQuery& q) { list << q.value(0).toString(); });
    *names = list.join(QStringLiteral(", "));
    return ok || fail(QStringLiteral("The recipients could not be read"), sql.error());
}

QString Messenger::sendRefusal(const QList<MessengerUser>& to, const QString& subject, const QString& message)
{
    // The first check that matches decides the text: with no recipient and no subject, the user
    // hears about the recipient only.
    if (to.isEmpty())
        return QStringLiteral("Select the User Name from List Box");
    if (subject.isEmpty())  // blanks are a subject
        return QStringLiteral("Please Enter the subject in Subject TextBox");
    if (message.isEmpty())
        return QStringLiteral("Please Enter Your Message");
    return QString();
}

int Messenger::send(const QList<MessengerUser>& to, const QDateTime& when, const QString& subject, const QString& message)
{
    m_error = sendRefusal(to, subject, message);
    // Set anew on every send, so an earlier refusal does not linger. After a result of 0,
    // refused() true means the input must change, and false means the database failed.
    m_refused = !m_error.isEmpty();
    if (m_refused)
        return 0;
    Tx tx(m_db);
    if (!tx.ok()) {
        fail(QStringLiteral("The message was not sent"), tx.error());
        return 0;
    }
    Sql sql(m_db);
    // All recipients are checked before a number is taken or a row inserted, so a single bad one
    // refuses the whole message. The returns in this loop leave without a commit.
    for (const MessengerUser& u : to) {
        if (u.id == m_user) {
            m_error = QStringLiteral("A message cannot be sent to oneself.");
            m_refused = true;
            return 0;
        }
        const bool current = sql.exists(QStringLiteral("SELECT 1 FROM user1 WHERE UserId = ?"), {u.id});
        // Asked before current is used, so a query error is reported as a failure and not as a
        // deleted user.
        if (sql.failed()) {
            fail(QStringLiteral("The recipients could not be checked"), sql.error());
            return 0;
        }
        if (!current) {
            m_error = QStringLiteral("The user %1 no longer exists: the message was not sent.").arg(u.name);
            m_refused = true;
            return 0;
        }
    }
    // Taken once per message, not per recipient. With number 41, sending to users 2 and 5 writes
    // the rows (41, 2) and (41, 5).
    const NewKey k = takeNewKey(m_db, QStringLiteral("Messenger"), QStringLiteral("MessId"));
    if (!k.ok()) {
        fail(QStringLiteral("The message was not sent"), k.error);
        return 0;
    }
    for (const MessengerUser& u : to) {
        // A new row starts unread and undeleted on both sides. The date is written in the format
        // readMoment tries first.
        if (!sql.exec(QStringLiteral("INSERT INTO Messenger (MessId, MessDate, FromUser, ToUser, Subject, Message, IsRead, "
                                     "ToUserDel, FromUserDel) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0)"),
                      {k.key, when.toString(StoredMoment), m_user, u.id, subject, message})) {
            fail(QStringLiteral("The message was not sent"), sql.error());
            return 0;
        }
    }
    if (!tx.commit()) {
        fail(QStringLiteral("The message was not sent"), tx.error());
        return 0;
    }
    return k.key;
}

bool Messenger::DeleteFromInbox(const QList<int>& messIds) { return deleteSide(messIds, true); }
bool Messenger::DeleteFromSent(const QList<int>& messIds) { return deleteSide(messIds, false); }

// The inbox argument picks both the flag and the user column that must match. Say message 41 went
// to users 2 and 5: user 2 deleting it flags only his own row, while the sender deleting it flags
// both. After both have done so, the row of user 2 is removed and that of user 5 stays until he
// deletes it too.
bool Messenger::deleteSide(const QList<int>& messIds, bool inbox)
{
    // An empty selection is a success and opens no transaction.
    if (messIds.isEmpty())
        return true;
    Tx tx(m_db);
    if (!tx.ok())
        return fail(QStringLiteral("The messages were not deleted"), tx.error());
    Sql sql(m_db);
    const QString mark = inbox ? QStringLiteral("UPDATE Messenger SET ToUserDel = 1 WHERE MessId = ? AND ToUser = ?")
                               : QStringLiteral("UPDATE Messenger SET FromUserDel = 1 WHERE MessId = ? AND FromUser = ?");
    // The user id in the condition confines the mark to this user's side. An id that is not his
    // matches no row and is passed over without an error.
    for (int id : messIds)
        if (!sql.exec(mark, {id, m_user}))
            return fail(QStringLiteral("The messages were not deleted"), sql.error());
    // Whichever side deletes last removes the row. Every row both sides have deleted
    // goes, not only these: the flags are written and read in one write transaction,
    // so no row can be left behind with both set.
    if (!sql.exec(QStringLiteral("DELETE FROM Messenger WHERE COALESCE(ToUserDel, 0) <> 0 AND COALESCE(FromUserDel, 0) <> 0")))
        return fail(QStringLiteral("The messages were not deleted"), sql.error());
    if (!tx.commit())
        return fail(QStringLiteral("The messages were not deleted"), tx.error());
    return true;
}

} // namespace velto::utilities
