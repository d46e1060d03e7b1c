#pragma once
// Short messages between the firm's users, kept in the shared year database: one
// Messenger row per message and recipient. A workstation learns of new messages
// only when it reads the rows again (the messenger's lists, the count at login);
// there is no polling.
//
// A message's number is taken when it is sent, inside the transaction that writes
// every recipient's row, so two users composing at once never share a number. The
// number shown while composing is a proposal only.
//
// Each side deletes by setting its own flag; a row whose two flags are both set is
// removed in the same transaction, so whichever side deletes last removes it.
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace velto::utilities {

// Marks an unread message in the inbox list (after one blank); a read one shows
// three blanks in its place.
inline constexpr QChar UnreadMarker = QChar(0x00AE);

struct MessengerUser {
    int id = 0;
    QString name;
};

struct MessengerEntry {
    int messId = 0;
    QString text;
    bool unread = false;  // inbox entries only
};

// The text of a message's moment in the lists: "15/06/2026 10:30 ".
QString messageMomentText(const QDateTime& when);

class Messenger {
public:
    // userId: the logged-in user, the sender of what is sent and the owner of the
    // inbox read.
    Messenger(QSqlDatabase db, int userId);

    int userId() const { return m_user; }
    // Why the last call failed, or why send() refused.
    QString error() const { return m_error; }
    // True when send() refused what was typed or chosen (nothing failed).
    bool refused() const { return m_refused; }

    // Every user but this one, in the order of their ids.
    bool otherUsers(QList<MessengerUser>* out);
    // The number the next message would probably get (shown while composing); 0 after
    // a failure.
    int proposedMessId();

    // The inbox in the order shown: unread messages first, then the read ones, each
    // group newest first.
    bool AddInboxEntries(QList<MessengerEntry>* out);
    // Unread messages not deleted by this user; -1 after a failure.
    int unreadCount();
    // One entry per message this user sent and has not deleted, newest first.
    bool FillSentItems(QList<MessengerEntry>* out);

    // The message of this user's row of messId, now marked read. wasUnread tells
    // whether this call read it first. A row gone meanwhile gives an empty text.
    bool ShowInboxMessage(int messId, QString* message, bool* wasUnread);
    // The text of a message this user sent (empty when it is not his).
    bool ShowSentMessage(int messId, QString* message);
    // The names of the recipients of a message this user sent, joined by ", ".
    bool ShowRecipients(int messId, QString* names);

    // The refusals of the compose panel, in the order they are checked; empty when
    // the message may be sent.
    static QString sendRefusal(const QList<MessengerUser>& to, const QString& subject, const QString& message);
    // Sends one message to every recipient, dated when. Every recipient must be a
    // current user other than the sender (checked inside the transaction: a user
    // deleted meanwhile refuses the send, by the name given here). Returns the
    // message's number, 0 after a refusal or failure (nothing written).
    int send(const QList<MessengerUser>& to, const QDateTime& when, const QString& subject, const QString& message);

    // Deletes the messages from this user's inbox / sent items, in one transaction.
    bool DeleteFromInbox(const QList<int>& messIds);
    bool DeleteFromSent(const QList<int>& messIds);

private:
    bool deleteSide(const QList<int>& messIds, bool inbox);
    bool fail(const QString& what, const QString& error);

    QSqlDatabase m_db;
    int m_user = 0;
    QString m_error;
    bool m_refused = false;
};

} // namespace velto::utilities
