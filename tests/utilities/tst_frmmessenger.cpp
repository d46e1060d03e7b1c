// The messenger window driven as a user would: its panels and tabs, the unread
// marks and count, the "All" boxes, sending, deleting, and what another
// workstation's message does to the lists.
#include "catalog/screens.h"
#include "core/platform/platform.h"
#include "core/ui/screenbase.h"
#include "testsupport.h"
#include "utilities/messenger.h"
#include "utilities/screens/frmmessenger.h"
#include "fixtureend.h"
#include "screendriving.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace velto;
using namespace velto::utilities;
using namespace velto::test;

class tst_frmMessenger : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    std::unique_ptr<frmMessenger> open()
    {
        return test::shownAndLoaded(std::make_unique<frmMessenger>(), "the messenger did not open");
    }
    // Another user's message to the administrator, sent from another connection.
    int sendToAdmin(int from, const QString& subject, const QTime& at)
    {
        Messenger m(f->open(), from);
        return m.send({{1, "admin"}}, QDateTime(QDate(2026, 6, 14), at), subject, "Text of " + subject);
    }
    static QStringList entries(QListWidget* list)
    {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text();
        return t;
    }
    static QList<int> selectedRows(QListWidget* list)
    {
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows << i;
        return rows;
    }
    // A mouse click on an entry (selects it, or deselects a selected one, and makes it current).
    static void click(QListWidget* list, int row)
    {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    static QString colour(QLabel* l) { return l->property("tabColour").toString(); }
    static void clickLabel(QLabel* l) { QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center()); }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        f->exec("INSERT INTO user1 (UserId, UserName) VALUES (2, 'ravi'), (3, 'suresh')");
    }
    void cleanup() { test::endFixture(f); }

    // The three panels, the tab colours with the mouse, Delete off on Compose, the
    // compose panel keeping its text and taking the present time.
    void panels()
    {
        auto w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral("VELTO Messenger"));
        QCOMPARE(w->panel(), frmMessenger::Panel::Inbox);
        QVERIFY(w->frame->isVisible() && !w->frameCompose->isVisible());
        QCOMPARE(w->frame->title(), QStringLiteral("Inbox"));
        QVERIFY(!w->lblTo->isVisible() && !w->txtToUser->isVisible());
        QVERIFY(w->cmdDelete->isEnabled());
        QCOMPARE(colour(w->lblOptInbox), QStringLiteral("red"));
        QCOMPARE(colour(w->lblOptSent), QStringLiteral("black"));
        QCOMPARE(w->lblCompDate->text(), QStringLiteral("15/06/2026 10:30:00"));
        QCOMPARE(w->lblCompMessId->text(), QStringLiteral("1"));
        QCOMPARE(entries(w->lstCompUsers), QStringList({"ravi", "suresh"}));  // never the user himself

        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(w->lblOptSent, &enter);
        QCOMPARE(colour(w->lblOptSent), QStringLiteral("blue"));
        QCoreApplication::sendEvent(w->lblOptInbox, &enter);  // the chosen one stays red
        QCOMPARE(colour(w->lblOptInbox), QStringLiteral("red"));
        QCOMPARE(colour(w->lblOptSent), QStringLiteral("black"));
        QCoreApplication::sendEvent(w->lblOptCompose, &enter);
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->fraMain, &move);
        QCOMPARE(colour(w->lblOptCompose), QStringLiteral("black"));

        w->txtSubject->setText("Kept");
        w->rtbCompose->setPlainText("Also kept");
        Clock::set(QDateTime(QDate(2026, 6, 15), QTime(11, 5, 9)));
        clickLabel(w->lblOptCompose);
        QCOMPARE(w->panel(), frmMessenger::Panel::Compose);
        QVERIFY(!w->frame->isVisible() && w->frameCompose->isVisible());
        QVERIFY(!w->cmdDelete->isEnabled());
        QCOMPARE(colour(w->lblOptCompose), QStringLiteral("red"));
        QCOMPARE(colour(w->lblOptInbox), QStringLiteral("black"));
        QCOMPARE(w->lblCompDate->text(), QStringLiteral("15/06/2026 11:05:09"));
        QCOMPARE(w->txtSubject->text(), QStringLiteral("Kept"));
        QCOMPARE(w->rtbCompose->toPlainText(), QStringLiteral("Also kept"));
        w->cmdDelete_Click();  // nothing happens on Compose

        clickLabel(w->lblOptSent);
        QCOMPARE(w->frame->title(), QStringLiteral("Sent Items"));
        QVERIFY(w->lblTo->isVisible() && w->txtToUser->isVisible() && w->cmdDelete->isEnabled());
        clickLabel(w->lblOptInbox);
        QVERIFY(!w->lblTo->isVisible());
        QVERIFY(f->messages.shown().isEmpty());
    }

    // Marks and count: opening an unread message lowers the count once and clears
    // its mark; Inbox -> Compose -> Inbox neither doubles nor rereads the list; a
    // message from another workstation shows after Sent Items -> Inbox.
    void marksCountsAndRereading()
    {
        QCOMPARE(sendToAdmin(2, "First", QTime(9, 0)), 1);
        QCOMPARE(sendToAdmin(3, "Second", QTime(9, 30)), 2);
        auto w = open();
        const QString mark = QStringLiteral(" ") + UnreadMarker;
        QCOMPARE(entries(w->lstMessDet), QStringList({mark + "From : suresh,     14/06/2026 09:30 , Sub: Second",
                                                      mark + "From : ravi,     14/06/2026 09:00 , Sub: First"}));
        QCOMPARE(w->lblInbox->text(), QStringLiteral("2"));
        QCOMPARE(w->lblPrefix->text() + ' ' + w->lblInbox->text() + ' ' + w->lblSuffix->text() + w->lblEx->text(),
                 QStringLiteral("You Have 2 Unread messages!"));

        click(w->lstMessDet, 1);
        QCOMPARE(w->rtbMess->toPlainText(), QStringLiteral("Text of First"));
        QCOMPARE(w->lblInbox->text(), QStringLiteral("1"));
        QCOMPARE(w->lstMessDet->item(1)->text(), QStringLiteral("   From : ravi,     14/06/2026 09:00 , Sub: First"));
        click(w->lstMessDet, 1);  // deselected, still current: shown again, counted once
        click(w->lstMessDet, 1);
        QCOMPARE(w->lblInbox->text(), QStringLiteral("1"));
        QCOMPARE(f->scalar("SELECT IsRead FROM Messenger WHERE MessId = 1").toInt(), 1);

        QCOMPARE(sendToAdmin(3, "Third", QTime(10, 0)), 3);
        clickLabel(w->lblOptCompose);
        clickLabel(w->lblOptInbox);
        QCOMPARE(w->lstMessDet->count(), 2);  // the list as it was
        QCOMPARE(w->lblInbox->text(), QStringLiteral("2"));  // the count is read again
        QCOMPARE(w->rtbMess->toPlainText(), QStringLiteral("Text of First"));  // the current entry shown again

        clickLabel(w->lblOptSent);
        clickLabel(w->lblOptInbox);
        QCOMPARE(entries(w->lstMessDet), QStringList({mark + "From : suresh,     14/06/2026 10:00 , Sub: Third",
                                                      mark + "From : suresh,     14/06/2026 09:30 , Sub: Second",
                                                      "   From : ravi,     14/06/2026 09:00 , Sub: First"}));
        QVERIFY(w->rtbMess->toPlainText().isEmpty());
    }

    // The "All" boxes: ticking selects every entry; deselecting one entry unticks the
    // box and keeps the others; unticking with every entry selected clears them.
    void allBoxes()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(sendToAdmin(2, QString("M%1").arg(i), QTime(9, i)) > 0);
        auto w = open();
        w->chkAll->click();
        QCOMPARE(selectedRows(w->lstMessDet), QList<int>({0, 1, 2}));
        click(w->lstMessDet, 1);
        QVERIFY(!w->chkAll->isChecked());
        QCOMPARE(selectedRows(w->lstMessDet), QList<int>({0, 2}));
        click(w->lstMessDet, 1);
        QVERIFY(w->chkAll->isChecked());
        w->chkAll->click();
        QVERIFY(selectedRows(w->lstMessDet).isEmpty());

        clickLabel(w->lblOptCompose);
        w->chkAllComp->click();
        QCOMPARE(selectedRows(w->lstCompUsers), QList<int>({0, 1}));
        click(w->lstCompUsers, 0);
        QVERIFY(!w->chkAllComp->isChecked());
        QCOMPARE(selectedRows(w->lstCompUsers), QList<int>({1}));
        click(w->lstCompUsers, 0);
        QVERIFY(w->chkAllComp->isChecked());
        w->chkAllComp->click();
        QVERIFY(selectedRows(w->lstCompUsers).isEmpty());
    }

    // Send: the three refusals with the stop icon, then one row per chosen user
    // dated as the compose panel shows, no message, and the panel prepared again.
    void send()
    {
        auto w = open();
        clickLabel(w->lblOptCompose);
        QVERIFY(!w->cmdSend_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Select the User Name from List Box"));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Critical);
        click(w->lstCompUsers, 0);
        click(w->lstCompUsers, 1);
        QVERIFY(!w->cmdSend_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter the subject in Subject TextBox"));
        w->txtSubject->setText(" ");
        QVERIFY(!w->cmdSend_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("Please Enter Your Message"));
        QCOMPARE(f->messages.shown().size(), 3);

        w->rtbCompose->setPlainText("Meeting at <b>4</b>");
        Clock::set(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));  // later than the panel's time
        QVERIFY(w->cmdSend_Click());
        QCOMPARE(f->messages.shown().size(), 3);
        QCOMPARE(f->rows("SELECT MessId, MessDate, FromUser, ToUser, Subject, Message FROM Messenger ORDER BY ToUser"),
                 QStringList({"1|2026-06-15 10:30:00|1|2| |Meeting at <b>4</b>",
                              "1|2026-06-15 10:30:00|1|3| |Meeting at <b>4</b>"}));
        QVERIFY(w->txtSubject->text().isEmpty() && w->rtbCompose->toPlainText().isEmpty());
        QVERIFY(selectedRows(w->lstCompUsers).isEmpty());
        QCOMPARE(w->lblCompMessId->text(), QStringLiteral("2"));
        QCOMPARE(w->lblCompDate->text(), QStringLiteral("15/06/2026 12:00:00"));

        clickLabel(w->lblOptSent);
        QCOMPARE(entries(w->lstMessDet), QStringList({"15/06/2026 10:30 , Sub:  "}));
        click(w->lstMessDet, 0);
        QCOMPARE(w->txtToUser->text(), QStringLiteral("ravi, suresh"));
        QCOMPARE(w->rtbMess->toPlainText(), QStringLiteral("Meeting at <b>4</b>"));

        // A recipient deleted since the panel was filled refuses the send, naming him.
        clickLabel(w->lblOptCompose);
        click(w->lstCompUsers, 1);
        w->txtSubject->setText("Again");
        w->rtbCompose->setPlainText("Text");
        f->exec("DELETE FROM user1 WHERE UserId = 3");
        QVERIFY(!w->cmdSend_Click());
        QCOMPARE(f->messages.lastText(), QStringLiteral("The user suresh no longer exists: the message was not sent."));
        QCOMPARE(f->count("Messenger"), 2);
        QCOMPARE(w->txtSubject->text(), QStringLiteral("Again"));  // kept for another try
    }

    // Delete without a question, in the inbox and in the sent items: the entries
    // leave the list, the box is unticked, the row goes with the second side.
    void deleteBothSides()
    {
        QCOMPARE(sendToAdmin(2, "Unread one", QTime(9, 0)), 1);
        QCOMPARE(sendToAdmin(2, "Kept", QTime(9, 5)), 2);
        {
            Messenger admin(f->open(), 1);
            QCOMPARE(admin.send({{2, "ravi"}}, QDateTime(QDate(2026, 6, 14), QTime(11, 0)), "Mine", "x"), 3);
        }
        auto w = open();
        QCOMPARE(w->lblInbox->text(), QStringLiteral("2"));
        w->cmdDelete_Click();  // nothing selected: nothing happens
        QCOMPARE(f->count("Messenger"), 3);
        w->chkAll->click();  // every entry selected, none opened
        QCOMPARE(w->lblInbox->text(), QStringLiteral("2"));
        click(w->lstMessDet, 0);  // "Kept" deselected, and read
        QVERIFY(!w->chkAll->isChecked());
        QCOMPARE(w->lblInbox->text(), QStringLiteral("1"));
        w->cmdDelete_Click();  // the unread one goes, and with it its count
        QCOMPARE(entries(w->lstMessDet).size(), 1);
        QVERIFY(w->lstMessDet->item(0)->text().endsWith("Sub: Kept"));
        QCOMPARE(w->lblInbox->text(), QStringLiteral("0"));
        QVERIFY(!w->chkAll->isChecked());
        QVERIFY(w->rtbMess->toPlainText().isEmpty());
        QCOMPARE(f->rows("SELECT MessId, ToUserDel, FromUserDel FROM Messenger ORDER BY MessId"),
                 QStringList({"1|1|0", "2|0|0", "3|0|0"}));
        {
            Messenger ravi(f->open(), 2);
            QVERIFY(ravi.DeleteFromSent({1}));
        }
        QCOMPARE(f->count("Messenger", "MessId = 1"), 0);

        clickLabel(w->lblOptSent);
        QCOMPARE(w->lstMessDet->count(), 1);
        click(w->lstMessDet, 0);
        QCOMPARE(w->txtToUser->text(), QStringLiteral("ravi"));
        w->cmdDelete_Click();
        QCOMPARE(w->lstMessDet->count(), 0);
        QVERIFY(w->txtToUser->text().isEmpty());
        QCOMPARE(f->rows("SELECT MessId, ToUserDel, FromUserDel FROM Messenger ORDER BY MessId"),
                 QStringList({"2|0|0", "3|0|1"}));
        QVERIFY(f->messages.shown().isEmpty());
    }

    // Keys: typed letters in the users' list choose nobody; Enter moves on.
    void keys()
    {
        auto w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        clickLabel(w->lblOptCompose);
        w->lstCompUsers->setFocus();
        QTest::keyClick(w->lstCompUsers, Qt::Key_S);
        QVERIFY(selectedRows(w->lstCompUsers).isEmpty());
        QTest::keyClick(w->lstCompUsers, Qt::Key_Return);
        QVERIFY(w->txtSubject->hasFocus());
        QTest::keyClicks(w->txtSubject, "Hi");
        QTest::keyClick(w->txtSubject, Qt::Key_Return);
        QVERIFY(w->rtbCompose->hasFocus());
        QCOMPARE(w->txtSubject->text(), QStringLiteral("Hi"));
    }

    // The menu command opens it in the main window, which is looked at.
    void inMainWindow()
    {
        QCOMPARE(sendToAdmin(2, "Welcome to the messenger", QTime(9, 0)), 1);
        QCOMPARE(sendToAdmin(3, "Stock count on Friday", QTime(9, 40)), 2);
        registerAllScreens();
        f->messages.answer(MsgAnswer::Yes);  // the start-up offer opens the messenger
        QVERIFY(screenshotInMainWindow(*f, "mnuMessenger", "messenger_inbox.png", [](QWidget* s) {
            auto* w = qobject_cast<frmMessenger*>(s);
            QVERIFY(w);
            click(w->lstMessDet, 1);
        }));
        QVERIFY(f->messages.lastText().startsWith("You have 2 new messages in your inbox!"));
        f->messages.answer(MsgAnswer::No);
        QVERIFY(screenshotInMainWindow(*f, "mnuMessenger", "messenger_compose.png", [](QWidget* s) {
            auto* w = qobject_cast<frmMessenger*>(s);
            clickLabel(w->lblOptCompose);
            click(w->lstCompUsers, 0);
            w->txtSubject->setText("Dispatch plan");
            w->rtbCompose->setPlainText("Please send the dispatch plan for next week.");
        }));
    }
};

QTEST_MAIN(tst_frmMessenger)
#include "tst_frmmessenger.moc"
