// The organiser window used as a user would: the calendar's days and months
// clicked, the input box answered, notes saved and deleted with their questions
// scripted, the password changed and the alarm days set.
#include "core/admin/loginservice.h"
#include "core/platform/passwords.h"
#include "core/platform/platform.h"
#include "core/ui/screenbase.h"
#include "testsupport.h"
#include "utilities/organiser.h"
#include "utilities/screens/frmorganise.h"
#include "utilities/screens/frmorganisein.h"
#include "fixtureend.h"
#include "screendriving.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

using namespace velto;
using namespace velto::test;

namespace orgtest {

// Drives the organiser with synthetic clicks and keys, then checks its widgets and the rows it
// leaves in the fixture's database. A click that raises an input box does not return until the box
// is closed, so an InputAnswers object has to be alive before the click; its timer fills in the
// box while the click is still waiting. Message boxes work differently: their answers are queued
// on the fixture before the action that asks. Esc is a marker and not text to type: an answer
// equal to it makes the answerer press the Escape key.
const QString Esc = QStringLiteral("<Esc>");

// Answers the organiser's input boxes in order, typing each answer and pressing
// Enter (Esc for the answer Esc), and records each question as asked: its text,
// "*" when masked, the pre-filled text and whether it was light blue.
class InputAnswers {
public:
    // Polling starts here and ends with the object, since the timer is a member. Keep the object
    // in scope for the whole click that opens the box, and let it go before making another: two
    // alive at once would compete for the same box.
    explicit InputAnswers(QStringList answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerOpenBox(); });
        m_timer.start();
    }
    QStringList asked;
    QList<QRect> places;  // where each box stood, its frame on the screen
    std::function<void(frmOrganiseIn*)> whileUp;  // run on each box before it is answered
    // Counts the scripted answers that no box has taken. Zero shows that at least that many boxes
    // came up, but not that no more did, because further boxes get Esc; compare asked to pin the
    // exact number.
    int unanswered() const { return int(m_answers.size()); }

private:
    // Runs at each timer tick and handles at most one box. Question, colour and place are recorded
    // before whileUp and the keys, as typing changes the text and the last key is meant to close
    // the box.
    void answerOpenBox()
    {
        // The cast gives null both when nothing modal is open and when the modal widget is of
        // another type, so other dialogs are left alone.
        auto* box = qobject_cast<frmOrganiseIn*>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool())
            return;
        // Set before whileUp and the key clicks, because either may let the timer tick again while
        // this box is still up, and it would then be answered twice. The mark sits on the box
        // itself, so the next box starts without it.
        box->setProperty("answered", true);
        const bool masked = box->txtin->echoMode() == QLineEdit::Password;
        const bool blue = box->palette().color(QPalette::Window) == QColor(207, 207, 255);
        // A plain box pre-filled with 4 is recorded as "No. of days to ALARM prior to Schedule.
        // [4]", a masked, empty, light blue one as "Enter the Password* blue". The tests compare
        // these strings exactly.
        asked << box->lbl->text() + (masked ? "*" : "") + (box->txtin->text().isEmpty() ? "" : " [" + box->txtin->text() + "]")
                     + (blue ? " blue" : "");
        places << box->frameGeometry();
        if (whileUp)
            whileUp(box);
        // With the script used up, a further box is cancelled; left open, it would hold the test
        // in the click for good.
        const QString a = m_answers.isEmpty() ? Esc : m_answers.takeFirst();
        if (a == Esc) {
            QTest::keyClick(box->txtin, Qt::Key_Escape);
            return;
        }
        // Clears the pre-filled text first, so that 5 typed over 4 gives "5" and not "45". The
        // Delete key matters for an empty answer, which types nothing and would otherwise leave
        // the old text to be accepted.
        box->txtin->selectAll();
        QTest::keyClick(box->txtin, Qt::Key_Delete);
        QTest::keyClicks(box->txtin, a);
        QTest::keyClick(box->txtin, Qt::Key_Return);
    }
    QStringList m_answers;
    QTimer m_timer;
};

} // namespace orgtest

using namespace orgtest;

// Each test row runs between init and cleanup with a Fixture of its own, so no row sees another's
// notes, messages or password. Tests that set no clock open on 15 June 2026. The helpers stand
// outside the slots section, which keeps Qt Test from running them as tests.
class tst_frmOrganise : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;

    // The caller owns the window. Held in a local of the test, it is destroyed when the test
    // returns, before cleanup ends the fixture it works on.
    std::unique_ptr<frmOrganise> open()
    {
        return test::shownAndLoaded(std::make_unique<frmOrganise>(), "the organiser did not open");
    }
    // Searches the 35 cells, five weeks of seven days, and returns the first one holding the day,
    // or -1. Asking for day 0 finds the first empty cell.
    static int cellOf(const frmOrganise& w, int day)
    {
        for (int i = 0; i < 35; ++i)
            if (w.dayIn(i) == day)
                return i;
        return -1;
    }
    // The day must be in the month shown: cellOf gives -1 for any other, which is no valid index.
    static void clickDay(frmOrganise& w, int day) { QTest::mouseClick(w.lblDay[size_t(cellOf(w, day))], Qt::LeftButton); }
    static void clickLabel(QLabel* l) { QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center()); }
    // Opens the panel as a user does, through the arrow and the password box. The answerer lives
    // only inside this helper, so its timer is gone before the caller sets up its own. The panel
    // must be closed on entry, as a click on the open one closes it.
    void openPanel(frmOrganise& w)
    {
        InputAnswers in({AdminPassword});
        clickLabel(w.img1);
        QVERIFY(w.panelOpen());
    }

private slots:
    void init() { f = std::make_unique<Fixture>(); }
    void cleanup() { test::endFixture(f); }

    void opensBesideTheMainWindow()
    {
        auto w = open();
        QVERIFY(w->isWindow());
        QCOMPARE(w->lbl->text(), QStringLiteral("June 2026"));
        QCOMPARE(w->Label2->text(), QStringLiteral("Su Mo Tu We Th Fr Sa"));
        QCOMPARE(w->selectedDate(), QDate(2026, 6, 15));
        QCOMPARE(w->dayBackColour(w->selectedCell()), QColor(224, 224, 224));
        QCOMPARE(w->dayColour(cellOf(*w, 14)), QColor(255, 0, 0));  // a Sunday
        QCOMPARE(w->dayColour(cellOf(*w, 16)), QColor(128, 128, 128));
        QVERIFY(!w->panelOpen());
        QVERIFY(!w->fraNote->isVisible());
        const QRect area = w->screen()->availableGeometry();
        QCOMPARE(w->frameGeometry().right(), area.right());
        QVERIFY(f->messages.shown().isEmpty());  // nothing due

        // Esc asks; No keeps it open, Yes closes it.
        f->messages.answers({MsgAnswer::No, MsgAnswer::Yes});
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
        QCOMPARE(f->messages.shown().first().text, QStringLiteral("Do you want to Exit Organiser?"));
        QCOMPARE(f->messages.shown().first().icon, MsgIcon::Question);
    }

    void dueNotesAtOpening()
    {
        // A note is due from its date less AlarmB4 days. With today the 15th, the note of the 17th
        // falls due on 17 - 2 = 15 and is shown, while that of the 18th waits until 18 - 2 = 16.
        // The third row is due today but belongs to user 2, so it must be neither listed nor
        // coloured.
        f->exec("INSERT INTO sch (UserId, year, mon, dai, dateT, Descr, AlarmB4) VALUES "
                "(1, 2026, 6, 17, '2026-06-17 00:00:00', 'Pay the excise duty', 2), "
                "(1, 2026, 6, 18, '2026-06-18 00:00:00', 'Not yet', 2), "
                "(2, 2026, 6, 15, '2026-06-15 00:00:00', 'Another user''s', 0)");
        auto w = open();
        QCOMPARE(f->messages.shown().size(), 1);
        QCOMPARE(f->messages.lastText(), QStringLiteral("--ORGANISED SCHEDULES--\n\n17/06/2026 :\nPay the excise duty\n\n"));
        QCOMPARE(f->messages.shown().first().icon, MsgIcon::Information);
        QCOMPARE(w->dayColour(cellOf(*w, 17)), QColor(255, 0, 255));
        QCOMPARE(w->dayColour(cellOf(*w, 15)), QColor(128, 128, 128));  // the other user's day is not marked
    }

    void monthsAndTheWantedDay()
    {
        // Set before the window opens, because the opening date decides the month shown and the
        // day selected.
        Clock::set(QDateTime(QDate(2027, 1, 31), QTime(9, 0)));
        auto w = open();
        QCOMPARE(w->selectedDate(), QDate(2027, 1, 31));
        // January 2027 starts on a Friday, column 5 counting from Sunday as 0, so day 1 is in cell
        // 5 and day 30 in cell 34, the last. Day 31 would need cell 35 and wraps round to cell 0.
        QCOMPARE(w->selectedCell(), 0);  // a 31-day month from a Friday
        QTest::mouseClick(w->cmdDown, Qt::LeftButton);
        QCOMPARE(w->lbl->text(), QStringLiteral("February 2027"));
        // February 2027 has 28 days, so the 28th stands in for the 31st. The wanted day is still
        // remembered, which is why the next click lands on 31 March and not on the 28th.
        QCOMPARE(w->selectedDate(), QDate(2027, 2, 28));
        QTest::mouseClick(w->cmdDown, Qt::LeftButton);
        QCOMPARE(w->selectedDate(), QDate(2027, 3, 31));
        // Three steps back from March pass through February and January into December of the year
        // before. The 31st has to survive the short month on the way, and the year has to change
        // with the month.
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QCOMPARE(w->lbl->text(), QStringLiteral("December 2026"));
        QCOMPARE(w->selectedDate(), QDate(2026, 12, 31));
        QTest::mouseClick(w->cmdDown, Qt::LeftButton);
        QCOMPARE(w->lbl->text(), QStringLiteral("January 2027"));

        // A day the user clicks is the day kept, not one remembered before it.
        QTest::mouseClick(w->cmdDown, Qt::LeftButton);  // February: the 28th stands in for the 31st
        clickDay(*w, 10);
        QCOMPARE(w->selectedDate(), QDate(2027, 2, 10));
        QCOMPARE(w->dayBackColour(cellOf(*w, 28)), QColor(Qt::black));
        QTest::mouseClick(w->cmdDown, Qt::LeftButton);
        QCOMPARE(w->selectedDate(), QDate(2027, 3, 10));
        // An empty cell does nothing.
        const int empty = cellOf(*w, 0);
        // March 2027 starts on a Monday, so the Sunday cell before the 1st is empty and is the one
        // found for day 0.
        QTest::mouseClick(w->lblDay[size_t(empty)], Qt::LeftButton);
        QCOMPARE(w->selectedDate(), QDate(2027, 3, 10));
    }

    // The password has to match exactly, letter case and trailing blank included. The row in the
    // other letter case tests something only while AdminPassword contains a lower-case letter.
    void panelOpensOnlyWithThePassword_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << AdminPassword << true;
        QTest::newRow("wrong") << "Secret#2" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("Esc") << Esc << false;
        QTest::newRow("other letter case") << AdminPassword.toUpper() << false;
        QTest::newRow("with a blank after it") << AdminPassword + " " << false;
    }
    void panelOpensOnlyWithThePassword()
    {
        QFETCH(QString, answer);
        QFETCH(bool, opens);
        auto w = open();
        // Width and position are taken while the panel is closed: opening must widen the window
        // and may move it left, and closing must bring it back to this x.
        const int closedWidth = w->width();
        const int left = w->x();
        InputAnswers in({answer});
        clickLabel(w->img1);
        // The list holds exactly one question, so a wrong answer does not bring the box up a
        // second time.
        QCOMPARE(in.asked, QStringList{"Enter the Password* blue"});
        QCOMPARE(w->panelOpen(), opens);
        QCOMPARE(w->fraNote->isVisible(), opens);
        QVERIFY(w->img1->isVisible());
        QVERIFY(f->messages.shown().isEmpty());  // a wrong answer is met with silence
        if (opens) {
            QVERIFY(w->width() > closedWidth);
            QCOMPARE(w->frameGeometry().right(), w->screen()->availableGeometry().right());  // moved left to stay on screen
            // The password change is on the screen, whole.
            QApplication::processEvents();
            // The button's own geometry is relative to its parent, so it is mapped to screen
            // coordinates before it is compared with the screen's area.
            const QRect pass(w->ImgPass->mapToGlobal(QPoint(0, 0)), w->ImgPass->size());
            QVERIFY(w->ImgPass->isVisible() && w->ImgPass->width() >= w->ImgPass->sizeHint().width());
            QVERIFY(w->screen()->availableGeometry().contains(pass));
            // Closing takes no password. The answerer has nothing left and would cancel a box,
            // which would leave the panel open and fail the next check.
            clickLabel(w->img1);
            QVERIFY(!w->panelOpen());
            QCOMPARE(w->x(), left);
        }
    }

    void notes()
    {
        auto w = open();
        openPanel(*w);
        // Nothing for a blank note.
        w->rtbOrg->setPlainText("   \n ");
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        QCOMPARE(f->count("sch"), 0);
        QCOMPARE(w->lblCaption->text(), frmOrganise::usualCaption());

        clickDay(*w, 20);
        QTest::keyClicks(w->rtbOrg, "Audit");
        QTest::keyClick(w->rtbOrg, Qt::Key_Return);
        QTest::keyClicks(w->rtbOrg, "bring the books");
        w->txtAlarmB4->setText("3");
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // Has to be read straight after the click, since the caption goes back to the usual one by
        // itself; the check further down waits up to 2.5 seconds for that.
        QCOMPARE(w->lblCaption->text(), QStringLiteral("Saving..."));
        QCOMPARE(f->rows("SELECT UserId, year, mon, dai, dateT, Descr, AlarmB4 FROM sch"),
                 QStringList{"1|2026|6|20|2026-06-20 00:00:00|Audit\nbring the books|3"});
        QCOMPARE(w->dayColour(cellOf(*w, 20)), QColor(255, 0, 255));
        QTRY_COMPARE_WITH_TIMEOUT(w->lblCaption->text(), frmOrganise::usualCaption(), 2500);

        // Rewritten on the same day with Ctrl+S; alarm days that are not a number give 0.
        QTest::keyClicks(w->rtbOrg, " today");
        w->txtAlarmB4->setText("two");
        QTest::keyClick(w->rtbOrg, Qt::Key_S, Qt::ControlModifier);
        // A single row is expected: a second save on the same day replaces the note and does not
        // add another.
        QCOMPARE(f->rows("SELECT Descr, AlarmB4 FROM sch"), QStringList{"Audit\nbring the books today|0"});

        clickDay(*w, 21);
        QVERIFY(w->rtbOrg->toPlainText().isEmpty());
        QCOMPARE(w->txtAlarmB4->text(), QStringLiteral("0"));
        clickDay(*w, 20);
        QCOMPARE(w->rtbOrg->toPlainText(), QStringLiteral("Audit\nbring the books today"));

        // Delete: No keeps it; Yes deletes it and the day takes its plain colour.
        f->messages.answers({MsgAnswer::No, MsgAnswer::Yes});
        // The queued answers are used in order, No for this click and Yes for the next.
        QTest::mouseClick(w->cmdDelday, Qt::LeftButton);
        QCOMPARE(f->count("sch"), 1);
        QTest::mouseClick(w->cmdDelday, Qt::LeftButton);
        QCOMPARE(f->count("sch"), 0);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Are Your sure to Delete the 20/6/2026 Schedule?"));
        QCOMPARE(f->messages.shown().last().icon, MsgIcon::Information);
        QCOMPARE(w->dayColour(cellOf(*w, 20)), QColor(128, 128, 128));
        QVERIFY(w->rtbOrg->toPlainText().isEmpty());

        // Delete Month: only this user's notes of the shown month.
        f->exec("INSERT INTO sch (UserId, year, mon, dai, dateT, Descr, AlarmB4) VALUES "
                "(1, 2026, 6, 2, '2026-06-02 00:00:00', 'a', 0), (1, 2026, 7, 2, '2026-07-02 00:00:00', 'b', 0), "
                "(2, 2026, 6, 2, '2026-06-02 00:00:00', 'c', 0)");
        f->messages.answers({MsgAnswer::Yes});
        QTest::mouseClick(w->cmdDelMon, Qt::LeftButton);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Are Your sure to Delete ALL Schedules for the Month of June, 2026"));
        // Each surviving row differs from the deleted one in one respect, the month or the user,
        // so a delete that ignored either condition would show here.
        QCOMPARE(f->rows("SELECT UserId, mon FROM sch ORDER BY UserId"), (QStringList{"1|7", "2|6"}));
        QCOMPARE(w->dayBackColour(w->selectedCell()), QColor(224, 224, 224));
    }

    // The length of the answers list tells how far the dialogue goes, as the test requires every
    // answer to be used. A wrong current password ends it after one box, a refused new one after
    // two, before any confirmation. Four blanks are refused, yet leading blanks in a longer
    // password are kept as part of it.
    void passwordChange_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("message");  // empty: none
        QTest::addColumn<QString>("loginWith");
        QTest::newRow("wrong current") << QStringList{"nope"} << "" << AdminPassword;
        QTest::newRow("current in other case") << QStringList{AdminPassword.toLower()} << "" << AdminPassword;
        QTest::newRow("blank new") << QStringList{AdminPassword, "    "} << "Your NEW password is Not VALID!!!" << AdminPassword;
        QTest::newRow("too short") << QStringList{AdminPassword, "abc"} << "Your NEW password is Not VALID!!!" << AdminPassword;
        QTest::newRow("confirmation in other case")
            << QStringList{AdminPassword, "NewPass1", "newpass1"} << "Your passwords not Matching!!!" << AdminPassword;
        QTest::newRow("changed") << QStringList{AdminPassword, "NewPass1", "NewPass1"} << "Password successfully altered!!!"
                                 << "NewPass1";
        QTest::newRow("leading blanks kept") << QStringList{AdminPassword, "  spaced", "  spaced"}
                                             << "Password successfully altered!!!" << "  spaced";
    }
    void passwordChange()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, message);
        QFETCH(QString, loginWith);
        auto w = open();
        openPanel(*w);
        {
            // The inner block ends the answerer, and its timer with it, before the results are
            // checked.
            InputAnswers in(answers);
            clickLabel(w->ImgPass);
            QCOMPARE(in.unanswered(), 0);
            QCOMPARE(in.asked.first(), QStringLiteral("Enter CURRENT Password* blue"));
        }
        QVERIFY(w->img1->isVisible() && w->ImgPass->isVisible());
        if (message.isEmpty()) {
            QVERIFY(f->messages.shown().isEmpty());
        } else {
            QCOMPARE(f->messages.lastText(), message);
            QCOMPARE(f->messages.shown().last().title, QStringLiteral("ORGANISER"));
            QCOMPARE(f->messages.shown().last().icon, MsgIcon::Information);
        }
        LoginService login(f->open());
        // The outcome is judged by logging in, not by reading what was stored. Where the password
        // was changed, the old one must also be turned away.
        QCOMPARE(login.checkCredentials("admin", loginWith).result, Credentials::Ok);
        if (loginWith != AdminPassword)
            QCOMPARE(login.checkCredentials("admin", AdminPassword).result, Credentials::WrongPassword);
    }

    void alarmDaysSetting()
    {
        auto w = open();
        openPanel(*w);
        // Returns the first question asked, or an empty string when no box came up, which is how
        // the case without company details is recognised.
        auto ask = [&](const QString& answer) {
            InputAnswers in({answer});
            clickLabel(w->lblAlarm);
            return in.asked.value(0);
        };
        // No company details yet: the user is sent to them, nothing is asked or stored.
        QCOMPARE(ask("5"), QString());
        QCOMPARE(f->count("Misc"), 0);
        QCOMPARE(f->messages.lastText(), utilities::Organiser::CompanyDetailsFirstText);
        f->messages.clear();

        // This row is the company details the window looked for; from here on the box opens,
        // pre-filled with the stored 4.
        f->exec("INSERT INTO Misc (AlarmDays) VALUES (4)");
        QCOMPARE(ask(""), QStringLiteral("No. of days to ALARM prior to Schedule. [4]"));  // shown plainly, pre-filled
        QCOMPARE(f->scalar("SELECT AlarmDays FROM Misc").toInt(), 4);
        ask(Esc);
        QCOMPARE(f->scalar("SELECT AlarmDays FROM Misc").toInt(), 4);
        // A number above zero is stored without a question. Zero, tried next, has to be confirmed,
        // and the No leaves the 5 in place.
        ask("5");
        QCOMPARE(f->scalar("SELECT AlarmDays FROM Misc").toInt(), 5);
        QVERIFY(f->messages.shown().isEmpty());
        f->messages.answers({MsgAnswer::No});
        ask("0");
        QCOMPARE(f->scalar("SELECT AlarmDays FROM Misc").toInt(), 5);
        QCOMPARE(f->messages.lastText(), QStringLiteral("Are U sure to save, ALARM day as same Day of the schedule?"));
        QCOMPARE(f->messages.shown().last().title, QStringLiteral("ORGANISER"));
        ask("12abc");  // not a number: refused, not stored as 12
        QCOMPARE(f->scalar("SELECT AlarmDays FROM Misc").toInt(), 5);
        QCOMPARE(f->messages.lastText(), QStringLiteral("No. of days to ALARM: \"12abc\" is not a number."));
        // Counted since the messages were cleared above: the question about 0 and the refusal of
        // "12abc".
        QCOMPARE(f->messages.shown().size(), 2);
    }

    // A main window narrower than the screen (1024 x 700 on a 1280 x 800 screen): the
    // organiser opened from its menu stands at the main window's right edge, and its
    // opened panel, the password change with it, stays whole inside the main window.
    void staysInsideANarrowerMainWindow()
    {
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        // On a 1280 x 800 area this gives 1280 * 4 / 5 = 1024 by 800 * 7 / 8 = 700. Multiplying
        // before dividing keeps the integer division from dropping the fraction.
        const QSize mainSize(screen.width() * 4 / 5, screen.height() * 7 / 8);
        const bool opened = screenshotInMainWindow(*f, "mnuOrganiser", "organiser_narrow.png", [&](QWidget* s) {
            auto* w = qobject_cast<frmOrganise*>(s);
            QVERIFY(w && w->isWindow());
            QApplication::processEvents();
            // The bounds are the part of the main window that is on the screen, so a main window
            // reaching past the screen's edge does not widen them.
            const QRect main = w->parentWidget()->window()->geometry() & w->screen()->availableGeometry();
            QVERIFY2(main.contains(w->frameGeometry()), "the organiser stands outside the main window");
            QCOMPARE(w->frameGeometry().right(), main.right());
            const int left = w->x();
            openPanel(*w);
            QApplication::processEvents();
            QVERIFY2(main.contains(w->frameGeometry()), "the opened panel reaches past the main window");
            QVERIFY(main.contains(QRect(w->ImgPass->mapToGlobal(QPoint(0, 0)), w->ImgPass->size())));
            clickLabel(w->img1);
            QCOMPARE(w->x(), left);
        }, mainSize);
        QVERIFY(opened);
    }

    // The password box stands under the organiser at its left edge, but whole where
    // the organiser is kept: moved left where the organiser stands at the right edge
    // of the screen or of a main window narrower than it (1024 x 700 on a 1280 x 800
    // screen), above the organiser where it was dragged down to the screen's bottom
    // edge. Beside a main window a picture of each (build/screenshots/organiser_password_*.png).
    void passwordBoxStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("mainWindow");  // "": none
        QTest::addColumn<bool>("draggedDown");
        QTest::newRow("alone") << "" << false;
        QTest::newRow("dragged to the bottom edge") << "" << true;
        QTest::newRow("main window maximised") << "maximised" << false;
        QTest::newRow("main window narrower than the screen") << "narrower" << false;
    }
    void passwordBoxStaysOnTheScreen()
    {
        QFETCH(QString, mainWindow);
        QFETCH(bool, draggedDown);
        // Opens the password box once, cancels it and compares its place with the organiser's. An
        // empty picture name means that no screenshot is wanted.
        auto ask = [&](frmOrganise* w, const QString& picture) {
            QApplication::processEvents();
            const QRect screen = w->screen()->availableGeometry();
            const QWidget* main = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            // Without a main window the whole available screen is the limit.
            const QRect keep = main ? main->geometry() & screen : screen;
            if (draggedDown) {
                const QPoint background(2, 2);
                QTest::mousePress(w, Qt::LeftButton, {}, background);
                // Moves by a full screen height, more than the room below the window can be, so
                // the organiser has to stop at the bottom edge by itself.
                QTest::mouseMove(w, background + QPoint(0, screen.height()));
                // The window has moved under the pointer, so the release point is worked out
                // afresh from the cursor's place on the screen.
                QTest::mouseRelease(w, Qt::LeftButton, {}, w->mapFromGlobal(QCursor::pos()));
                QCOMPARE(w->frameGeometry().bottom(), screen.bottom());
            }
            const QRect organiser = w->frameGeometry();
            InputAnswers in({Esc});
            // Starts out true when no picture is wanted, so the check after the click passes;
            // otherwise it turns true only once the screenshot succeeds. The picture has to be
            // taken from whileUp, as the box is gone when the click returns.
            bool shot = picture.isEmpty();
            in.whileUp = [&](frmOrganiseIn* box) {
                if (!shot)
                    shot = test::screenshotWithDialog(box, picture);
            };
            clickLabel(w->img1);
            QCOMPARE(in.asked, QStringList{"Enter the Password* blue"});
            QVERIFY(shot);
            // If no box was recorded this is a null rectangle, which no area contains, so the next
            // check fails instead of passing on nothing.
            const QRect box = in.places.value(0);
            QVERIFY2(keep.contains(box), qPrintable(QStringLiteral("the box at %1,%2 %3 x %4, kept inside %5,%6 %7 x %8")
                                                       .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                                                       .arg(keep.x()).arg(keep.y()).arg(keep.width()).arg(keep.height())));
            // The reason the box must move: being wider than the organiser, it would cross the
            // right edge if it kept the organiser's left edge.
            QVERIFY(box.width() > organiser.width());
            QCOMPARE(box.right(), keep.right());  // as far left as the edge asks, no further
            // QRect edges are inclusive, so touching rectangles differ by one: a box above an
            // organiser whose top is 500 has its bottom at 499.
            if (draggedDown)
                QCOMPARE(box.bottom(), organiser.top() - 1);
            else
                QCOMPARE(box.top(), organiser.bottom() + 1);
        };
        if (mainWindow.isEmpty()) {
            auto w = open();
            ask(w.get(), QString());
            return;
        }
        const QRect screen = QApplication::primaryScreen()->availableGeometry();
        // The empty size stands for the maximised main window; the narrower one uses the same
        // fractions as the test above.
        const QSize size = mainWindow == "maximised" ? QSize() : QSize(screen.width() * 4 / 5, screen.height() * 7 / 8);
        const bool opened = screenshotInMainWindow(*f, "mnuOrganiser", "organiser_main.png", [&](QWidget* s) {
            auto* w = qobject_cast<frmOrganise*>(s);
            QVERIFY(w && w->isWindow());
            ask(w, QStringLiteral("organiser_password_%1.png").arg(mainWindow));
        }, size);
        QVERIFY(opened);
    }

    // A picture of the organiser opened from the menu, with its panel open, beside
    // the main window (build/screenshots/organiser_panel.png), to be looked at.
    void picture()
    {
        f->exec("INSERT INTO sch (UserId, year, mon, dai, dateT, Descr, AlarmB4) VALUES "
                "(1, 2026, 6, 15, '2026-06-15 00:00:00', 'Visit the foundry at 3 pm', 0), "
                "(1, 2026, 6, 22, '2026-06-22 00:00:00', 'Excise return', 0)");
        QImage organiser;
        const bool shot = screenshotInMainWindow(*f, "mnuOrganiser", "organiser_mainwindow.png", [&](QWidget* s) {
            auto* w = qobject_cast<frmOrganise*>(s);
            QVERIFY(w && w->isWindow());
            openPanel(*w);
            // Grabbed while the window is still up and kept outside the callback, as it is joined
            // with the saved main window picture afterwards.
            organiser = w->grab().toImage();
        });
        QVERIFY(shot);
        QVERIFY(!organiser.isNull());
        const QString dir = QCoreApplication::applicationDirPath() + "/../screenshots";
        QImage main(dir + "/organiser_mainwindow.png");
        // Wide enough for both pictures with a 10 pixel gap, and as high as the taller one. A new
        // QImage holds undefined pixels, so it is filled before anything is drawn.
        QImage both(main.width() + organiser.width() + 10, qMax(main.height(), organiser.height()), QImage::Format_RGB32);
        both.fill(Qt::darkGray);
        QPainter p(&both);
        p.drawImage(0, 0, main);
        p.drawImage(main.width() + 10, 0, organiser);
        // Ends the painting before the image is written to disk.
        p.end();
        QVERIFY(both.save(dir + "/organiser_panel.png"));
    }
};

QTEST_MAIN(tst_frmOrganise)
#include "tst_frmorganise.moc"
