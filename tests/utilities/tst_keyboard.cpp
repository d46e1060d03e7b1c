// The messenger typed as a clerk types it: where Enter and Tab send the focus, as a
// table, and a message composed and sent with keys alone, stored as the window showed
// it.
#include "fixtureend.h"
#include "keyboardmoves.h"
#include "screendriving.h"
#include "testsupport.h"
#include "utilities/screens/frmmessenger.h"
#include "utilities/screens/frmorganise.h"
#include "utilities/screens/frmorganisein.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QTextEdit>

using namespace velto;
using namespace velto::test;

Q_DECLARE_METATYPE(QList<velto::test::KeyMove>)

class TstKeyboard : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    std::unique_ptr<frmMessenger> openMessenger()
    {
        auto w = shownAndLoaded(std::make_unique<frmMessenger>(), "the messenger did not open");
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            QTest::qFail("the messenger is not active", __FILE__, __LINE__);
        return w;
    }

    void keyNote()
    {
        QFETCH(QString, keys);
        auto w = shownAndLoaded(std::make_unique<frmOrganise>(), "the organiser did not open");
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        if (qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
            qDebug() << "first focus" << focusedName();
        // The password box is answered by keys to the box, as the clerk types them.
        QTimer answering;
        answering.setInterval(5);
        QObject::connect(&answering, &QTimer::timeout, [] {
            auto* box = qobject_cast<frmOrganiseIn*>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool())
                return;
            // The desktop gives the shown box the activation, and with it the keys.
            if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != box) {
                box->activateWindow();
                return;
            }
            box->setProperty("answered", true);
            QTest::keyClicks(QApplication::focusWidget(), AdminPassword);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        answering.start();
        const QString save = QStringLiteral("{Alt+S}");
        const QString open = keys.section(QStringLiteral("{Space}"), 0, 0) + QStringLiteral("{Space}");
        QVERIFY(playKeys(open));
        answering.stop();
        // The closed password box gives the activation back to the organiser, as the
        // desktop does.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(focusedName(), QStringLiteral("rtbOrg"));
        QVERIFY(playKeys(keys.mid(open.size()).chopped(save.size())));
        QVERIFY(w->panelOpen());
        const QStringList before{w->selectedDate().toString("yyyy-MM-dd"), w->rtbOrg->toPlainText(), w->txtAlarmB4->text()};
        QVERIFY(playKeys(save));
        QCOMPARE(f->rows("SELECT date(dateT), Descr, AlarmB4 FROM sch"), QStringList{before.join('|')});
        QCOMPARE(before.mid(1), QStringList({"Audit at 4", "2"}));
    }

private slots:
    void init()
    {
        f = std::make_unique<Fixture>();
        f->exec("INSERT INTO user1 (UserId, UserName) VALUES (2, 'ravi'), (3, 'suresh')");
    }
    void cleanup() { endFixture(f); }

    void enterMoves_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QList<KeyMove>>("moves");
        // The compose panel is chosen by Space on its tab, as a click chooses it.
        const KeyMove compose{"lblOptCompose", Qt::Key_Space, "lblOptCompose"};
        QTest::newRow("frmMessenger lstCompUsers Enter")
            << "frmMessenger" << QList<KeyMove>{compose, {"lstCompUsers", Qt::Key_Return, "txtSubject"}};
        QTest::newRow("frmMessenger txtSubject Enter")
            << "frmMessenger" << QList<KeyMove>{compose, {"txtSubject", Qt::Key_Return, "rtbCompose"}};
        QTest::newRow("frmMessenger rtbCompose Tab")
            << "frmMessenger" << QList<KeyMove>{compose, {"rtbCompose", Qt::Key_Tab, "cmdSend"}};
        QTest::newRow("frmMessenger lblOptInbox Tab")
            << "frmMessenger" << QList<KeyMove>{{"lblOptInbox", Qt::Key_Tab, "lblOptCompose"}};
    }

    void enterMoves()
    {
        QFETCH(QString, screen);
        QFETCH(QList<KeyMove>, moves);
        QCOMPARE(screen, QStringLiteral("frmMessenger"));
        auto w = openMessenger();
        checkMoves(*w, moves);
    }

    void keyOnly_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("keys");
        // Tab to the Compose tab and Space; Tab past Sent Items and All into the users,
        // Space picks ravi, Down and Space suresh; Enter to the subject, Enter to the
        // message; Alt+E sends.
        QTest::newRow("message") << "frmMessenger"
                                 << "{Tab}{Space}{Tab*3}{Space}{Down}{Space}{Enter}Rates{Enter}New rates from July{Alt+E}";
        // Tab past the month buttons to the arrow and Space: the password typed into its box and Enter open
        // the notes; today's note, Tab to its alarm days; Alt+S saves.
        QTest::newRow("organiser note") << "frmOrganise" << "{Tab*2}{Space}Audit at 4{Tab}{Ctrl+A}2{Alt+S}";
    }

    void keyOnly()
    {
        QFETCH(QString, screen);
        if (screen == QLatin1String("frmOrganise"))
            return keyNote();
        QFETCH(QString, keys);
        auto w = openMessenger();
        if (qEnvironmentVariableIsSet("VELTO_KEYTRACE"))
            qDebug() << "first focus" << focusedName();
        const QString send = QStringLiteral("{Alt+E}");
        QVERIFY(playKeys(keys.chopped(send.size())));
        QStringList before;
        for (QListWidgetItem* it : w->lstCompUsers->selectedItems())
            before << QStringList{w->lblCompMessId->text(), it->text(), w->txtSubject->text(), w->rtbCompose->toPlainText()}
                          .join('|');
        QVERIFY(playKeys(send));
        QCOMPARE(f->rows("SELECT m.MessId, u.UserName, m.Subject, m.Message FROM Messenger m "
                         "JOIN user1 u ON u.UserId = m.ToUser ORDER BY m.ToUser"),
                 before);
        QCOMPARE(before.size(), 2);
        QVERIFY(f->messages.shown().isEmpty());
    }
};

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
