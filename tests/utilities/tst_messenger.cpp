// The messenger's rows: sending to several users under one number taken at the send,
// the inbox and sent lists, reading, and deleting by both sides.
#include "testsupport.h"
#include "utilities/messenger.h"
#include "fixtureend.h"

#include <QTest>

using namespace velto;
using namespace velto::utilities;
using namespace velto::test;

class tst_Messenger : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    // Users beside the administrator (1, "admin").
    void users()
    {
        f->exec("INSERT INTO user1 (UserId, UserName) VALUES (2, 'ravi'), (3, 'suresh'), (4, 'meena')");
    }
    static QList<MessengerUser> to(std::initializer_list<int> ids)
    {
        static const QHash<int, QString> names = {{1, "admin"}, {2, "ravi"}, {3, "suresh"}, {4, "meena"}};
        QList<MessengerUser> list;
        for (int id : ids)
            list.append({id, names.value(id)});
        return list;
    }
    static QStringList texts(const QList<MessengerEntry>& entries)
    {
        QStringList t;
        for (const MessengerEntry& e : entries)
            t << e.text;
        return t;
    }
    int send(Messenger& m, std::initializer_list<int> ids, const QString& subject, const QDateTime& when)
    {
        const int id = m.send(to(ids), when, subject, "Body of " + subject);
        if (id <= 0)
            qWarning() << m.error();
        return id;
    }
    static QDateTime at(int day, int h, int min) { return QDateTime(QDate(2026, 6, day), QTime(h, min, 5)); }
    int flaggedBoth() { return f->count("Messenger", "ToUserDel = 1 AND FromUserDel = 1"); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        users();
    }
    void cleanup() { test::endFixture(f); }

    // Three recipients: three rows of one number, one sent entry naming all three.
    void sendToThree()
    {
        Messenger admin(f->open(), 1);
        QCOMPARE(admin.proposedMessId(), 1);
        QCOMPARE(send(admin, {2, 3, 4}, "Stock count", at(15, 10, 30)), 1);
        QCOMPARE(f->rows("SELECT MessId, MessDate, FromUser, ToUser, Subject, Message, IsRead, ToUserDel, FromUserDel "
                         "FROM Messenger ORDER BY ToUser"),
                 QStringList({"1|2026-06-15 10:30:05|1|2|Stock count|Body of Stock count|0|0|0",
                              "1|2026-06-15 10:30:05|1|3|Stock count|Body of Stock count|0|0|0",
                              "1|2026-06-15 10:30:05|1|4|Stock count|Body of Stock count|0|0|0"}));
        QList<MessengerEntry> sent;
        QVERIFY(admin.FillSentItems(&sent));
        QCOMPARE(texts(sent), QStringList({"15/06/2026 10:30 , Sub: Stock count"}));
        QCOMPARE(sent.first().messId, 1);
        QString names, message;
        QVERIFY(admin.ShowRecipients(1, &names));
        QCOMPARE(names, QStringLiteral("ravi, suresh, meena"));
        QVERIFY(admin.ShowSentMessage(1, &message));
        QCOMPARE(message, QStringLiteral("Body of Stock count"));
        QCOMPARE(admin.proposedMessId(), 2);

        // Only the sender sees the recipients and text of his message.
        Messenger ravi(f->open(), 2);
        QVERIFY(ravi.ShowRecipients(1, &names));
        QCOMPARE(names, QString());
        QVERIFY(ravi.ShowSentMessage(1, &message));
        QCOMPARE(message, QString());
    }

    // The refusals of the compose panel, and recipients who are not current users
    // other than the sender: nothing is written.
    void refusals_data()
    {
        QTest::addColumn<QList<int>>("recipients");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no user") << QList<int>() << "Hi" << "Text" << "Select the User Name from List Box";
        QTest::newRow("empty subject") << QList<int>{2} << "" << "Text" << "Please Enter the subject in Subject TextBox";
        QTest::newRow("empty message") << QList<int>{2} << "Hi" << "" << "Please Enter Your Message";
        QTest::newRow("oneself") << QList<int>{2, 1} << "Hi" << "Text" << "A message cannot be sent to oneself.";
        QTest::newRow("deleted user") << QList<int>{2, 9} << "Hi" << "Text"
                                      << "The user gone no longer exists: the message was not sent.";
    }
    void refusals()
    {
        QFETCH(QList<int>, recipients);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        QFETCH(QString, refusal);
        Messenger admin(f->open(), 1);
        QList<MessengerUser> list;
        for (int id : recipients)
            list.append({id, id == 9 ? QStringLiteral("gone") : QStringLiteral("x")});
        QCOMPARE(admin.send(list, at(15, 10, 0), subject, message), 0);
        QVERIFY(admin.refused());
        QCOMPARE(admin.error(), refusal);
        QCOMPARE(f->count("Messenger"), 0);
        QCOMPARE(admin.proposedMessId(), 1);
    }

    // A subject of blanks is a subject.
    void blankSubject()
    {
        Messenger admin(f->open(), 1);
        QCOMPARE(admin.send(to({2}), at(15, 9, 0), "   ", "Text"), 1);
        QCOMPARE(f->scalar("SELECT Subject FROM Messenger").toString(), QStringLiteral("   "));
    }

    // A recipient deleted while the message was composed refuses the send.
    void recipientDeletedMeanwhile()
    {
        Messenger admin(f->open(), 1);
        QList<MessengerUser> others;
        QVERIFY(admin.otherUsers(&others));
        QCOMPARE(others.size(), 3);
        QVERIFY(std::none_of(others.begin(), others.end(), [](const MessengerUser& u) { return u.id == 1; }));
        f->exec("DELETE FROM user1 WHERE UserId = 3");
        QCOMPARE(admin.send(others, at(15, 9, 0), "Hi", "Text"), 0);
        QCOMPARE(admin.error(), QStringLiteral("The user suresh no longer exists: the message was not sent."));
        QCOMPARE(f->count("Messenger"), 0);
    }

    // Two workstations composing at once see the same proposal; the numbers are
    // taken at the send, so each message keeps its own recipients.
    void twoConnectionsNeverShareANumber()
    {
        Messenger admin(f->open(), 1);
        Messenger ravi(f->open(), 2);
        QCOMPARE(admin.proposedMessId(), 1);
        QCOMPARE(ravi.proposedMessId(), 1);
        QCOMPARE(send(ravi, {3}, "From ravi", at(15, 9, 0)), 1);
        QCOMPARE(send(admin, {2, 4}, "From admin", at(15, 9, 1)), 2);
        QCOMPARE(f->rows("SELECT MessId, FromUser, ToUser FROM Messenger ORDER BY MessId, ToUser"),
                 QStringList({"1|2|3", "2|1|2", "2|1|4"}));
        // A number is never given again, even once its rows are gone.
        QVERIFY(ravi.DeleteFromSent({1}));
        Messenger suresh(f->open(), 3);
        QVERIFY(suresh.DeleteFromInbox({1}));
        QCOMPARE(f->count("Messenger", "MessId = 1"), 0);
        QCOMPARE(send(admin, {3}, "Later", at(15, 9, 2)), 3);
    }

    // The inbox: unread first, then read, each newest first; the texts; a deleted
    // sender's message kept with an empty name; reading lowers the count once.
    void inboxEntries()
    {
        Messenger admin(f->open(), 1);
        Messenger ravi(f->open(), 2);
        Messenger suresh(f->open(), 3);
        QCOMPARE(send(admin, {2}, "One", at(10, 8, 5)), 1);
        QCOMPARE(send(suresh, {2}, "Two", at(11, 14, 45)), 2);
        QCOMPARE(send(admin, {2}, "Three", at(12, 23, 59)), 3);
        QCOMPARE(send(admin, {3}, "Not for ravi", at(12, 9, 0)), 4);
        QCOMPARE(ravi.unreadCount(), 3);

        QString message;
        bool wasUnread = false;
        QVERIFY(ravi.ShowInboxMessage(1, &message, &wasUnread));
        QVERIFY(wasUnread);
        QCOMPARE(message, QStringLiteral("Body of One"));
        QVERIFY(ravi.ShowInboxMessage(1, &message, &wasUnread));
        QVERIFY(!wasUnread);
        QCOMPARE(message, QStringLiteral("Body of One"));
        QCOMPARE(ravi.unreadCount(), 2);
        QCOMPARE(f->scalar("SELECT IsRead FROM Messenger WHERE MessId = 1").toInt(), 1);

        f->exec("DELETE FROM user1 WHERE UserId = 3");
        QList<MessengerEntry> inbox;
        QVERIFY(ravi.AddInboxEntries(&inbox));
        const QString mark = QStringLiteral(" ") + UnreadMarker;
        QCOMPARE(texts(inbox), QStringList({mark + "From : admin,     12/06/2026 23:59 , Sub: Three",
                                            mark + "From : ,     11/06/2026 14:45 , Sub: Two",
                                            "   From : admin,     10/06/2026 08:05 , Sub: One"}));
        QCOMPARE(inbox.at(0).messId, 3);
        QVERIFY(inbox.at(0).unread && !inbox.at(2).unread);

        // Another user's row of a message is not his to read.
        QVERIFY(ravi.ShowInboxMessage(4, &message, &wasUnread));
        QVERIFY(message.isEmpty() && !wasUnread);
        QCOMPARE(f->scalar("SELECT IsRead FROM Messenger WHERE MessId = 4").toInt(), 0);
    }

    // Deleting in either order, and both sides deleting: no row is ever left with both
    // flags, and one side's delete leaves the row to the other.
    void deleteOrders_data()
    {
        QTest::addColumn<bool>("recipientFirst");
        QTest::newRow("recipient first") << true;
        QTest::newRow("sender first") << false;
    }
    void deleteOrders()
    {
        QFETCH(bool, recipientFirst);
        Messenger admin(f->open(), 1);
        Messenger ravi(f->open(), 2);
        QCOMPARE(send(admin, {2, 3}, "Hello", at(15, 9, 0)), 1);
        QList<MessengerEntry> list;
        if (recipientFirst) {
            QVERIFY(ravi.DeleteFromInbox({1}));
            QCOMPARE(f->rows("SELECT ToUser, ToUserDel, FromUserDel FROM Messenger ORDER BY ToUser"),
                     QStringList({"2|1|0", "3|0|0"}));
            QVERIFY(ravi.AddInboxEntries(&list) && list.isEmpty());
            QVERIFY(admin.FillSentItems(&list) && list.size() == 1);
            QVERIFY(admin.DeleteFromSent({1}));
        } else {
            QVERIFY(admin.DeleteFromSent({1}));
            QCOMPARE(f->rows("SELECT ToUser, ToUserDel, FromUserDel FROM Messenger ORDER BY ToUser"),
                     QStringList({"2|0|1", "3|0|1"}));
            QVERIFY(admin.FillSentItems(&list) && list.isEmpty());
            QVERIFY(ravi.AddInboxEntries(&list) && list.size() == 1);
            QVERIFY(ravi.DeleteFromInbox({1}));
        }
        QCOMPARE(f->rows("SELECT ToUser, ToUserDel, FromUserDel FROM Messenger"), QStringList({"3|0|1"}));
        QCOMPARE(flaggedBoth(), 0);
    }

    // Both sides delete while each still lists the message (two workstations): the
    // second delete finds the first one's flag and removes the row. A row left with
    // both flags by older code goes with the next delete.
    void bothSidesAtOnce()
    {
        Messenger admin(f->open(), 1);
        Messenger ravi(f->open(), 2);
        QCOMPARE(send(admin, {2}, "A", at(15, 9, 0)), 1);
        QCOMPARE(send(admin, {2}, "B", at(15, 9, 1)), 2);
        QList<MessengerEntry> inbox, sent;
        QVERIFY(ravi.AddInboxEntries(&inbox) && admin.FillSentItems(&sent));
        QVERIFY(ravi.DeleteFromInbox({1, 2}));
        QVERIFY(admin.DeleteFromSent({1}));
        QCOMPARE(f->rows("SELECT MessId, ToUserDel, FromUserDel FROM Messenger"), QStringList({"2|1|0"}));
        f->exec("INSERT INTO Messenger (MessId, FromUser, ToUser, Subject, IsRead, ToUserDel, FromUserDel) "
                "VALUES (7, 3, 4, 'stale', 1, 1, 1)");
        QVERIFY(admin.DeleteFromSent({2}));
        QCOMPARE(f->count("Messenger"), 0);
    }

    // A failing write leaves nothing: the send is refused whole.
    void failedSendWritesNothing()
    {
        Messenger admin(f->open(), 1);
        f->exec("CREATE TRIGGER no_meena BEFORE INSERT ON Messenger WHEN NEW.ToUser = 4 "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        QCOMPARE(admin.send(to({2, 3, 4}), at(15, 9, 0), "Hi", "Text"), 0);
        QVERIFY(!admin.refused());
        QVERIFY(admin.error().contains("disk full"));
        QCOMPARE(f->count("Messenger"), 0);
    }
};

QTEST_MAIN(tst_Messenger)
#include "tst_messenger.moc"
