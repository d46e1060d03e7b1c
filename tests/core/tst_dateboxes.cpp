// Every date box worked with the mouse and the keys as the user works it: a click on
// a part of the date (day, month, year, hour, minute) selects that part, so digits
// typed next replace it and move on to the next part, whether the click reaches the
// box, the box's text inside it (where the window system delivers it) or the frame
// around the text, which leaves the date as it was; a blank box
// clicked and typed into starts its date; a double click and the calendar button
// keep working; and Tab and Shift+Tab leave a blank box as they leave any other.
#include "core/platform/platform.h"
#include "core/ui/optionaldateedit.h"
#include "core/ui/prodwidgets.h"
#include "screendriving.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace velto;
using velto::test::dateCaretPoint;

namespace {

QLineEdit* textOf(QDateTimeEdit* box) { return box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }

// A window with a box before the date box, the date box and a box after it, shown
// and active, with the focus in the box before.
struct Window {
    QWidget window;
    QLineEdit* before;
    QDateTimeEdit* box;
    QLineEdit* after;

    explicit Window(QDateTimeEdit* dateBox) : box(dateBox)
    {
        auto* lay = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        lay->addWidget(before);
        box->setParent(&window);
        lay->addWidget(box);
        after = new QLineEdit(&window);
        lay->addWidget(after);
        window.resize(320, 140);
        window.show();
        window.activateWindow();
        before->setFocus();
    }
    bool ready() { return QTest::qWaitForWindowActive(&window); }
};

// The program's blankable box, or a plain box made blankable; both blank.
QDateTimeEdit* blankBox(bool optional)
{
    if (optional)
        return new OptionalDateEdit;
    auto* box = new QDateTimeEdit;
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setCalendarPopup(true);
    box->setMinimumDate(QDate(1752, 9, 14));
    box->setDate(box->minimumDate());
    makeDateBlankable(box);
    return box;
}

QDateTimeEdit* plainBox(const QString& format, const QDateTime& value)
{
    auto* box = new QDateTimeEdit;
    box->setDisplayFormat(format);
    box->setCalendarPopup(true);
    box->setDateTime(value);
    return box;
}

// A click where `target` says: on the box the user sees, on the text inside it,
// which is where the window system delivers a real click, or on the box's frame just
// above that point of the text (where the window system delivers it to the box).
void clickAt(QDateTimeEdit* box, const QString& target, const QPoint& inText)
{
    QLineEdit* text = textOf(box);
    if (target == QLatin1String("box"))
        QTest::mouseClick(box, Qt::LeftButton, {}, text->mapTo(box, inText));
    else if (target == QLatin1String("frame"))
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(text->mapTo(box, inText).x(), text->geometry().top() - 1));
    else
        QTest::mouseClick(text, Qt::LeftButton, {}, inText);
}

void typeIntoFocus(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

const QString DateFormat = QStringLiteral("dd/MM/yyyy");
const QString MomentFormat = QStringLiteral("dd/MM/yyyy hh:mm AP");

} // namespace

class TestDateBoxes : public QObject {
    Q_OBJECT

private slots:
    void init() { Clock::set(QDateTime(QDate(2026, 6, 15), QTime(10, 0))); }
    void cleanup() { Clock::reset(); }

    // A click between two digits of a part, or at its edge, and digits typed.
    void clickSelectsThePart_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        const QStringList targets = {QStringLiteral("box"), QStringLiteral("text"), QStringLiteral("frame")};
        for (const QString& t : targets) {
            auto row = [&t](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, on the %2").arg(QLatin1String(name), t)));
            };
            // 16/12/2026: day at 0-1, month at 3-4, year at 6-9.
            row("day, a whole date typed") << DateFormat << t << 1 << "01042026" << "01/04/2026";
            row("day, caret before it") << DateFormat << t << 0 << "07" << "07/12/2026";
            row("month") << DateFormat << t << 4 << "04" << "16/04/2026";
            row("month, then the year") << DateFormat << t << 4 << "042027" << "16/04/2027";
            row("year") << DateFormat << t << 8 << "2027" << "16/12/2027";
            row("year, caret after it") << DateFormat << t << 10 << "2025" << "16/12/2025";
            // 16/12/2026 03:45 PM: hour at 11-12, minute at 14-15.
            row("hour") << MomentFormat << t << 12 << "0930" << "16/12/2026 09:30 PM";
            row("minute") << MomentFormat << t << 15 << "05" << "16/12/2026 03:05 PM";
        }
    }

    void clickSelectsThePart()
    {
        QFETCH(QString, format);
        QFETCH(QString, target);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window w(plainBox(format, QDateTime(QDate(2026, 12, 16), QTime(15, 45))));
        QVERIFY(w.ready());
        QVERIFY(textOf(w.box)->geometry().top() > 0);  // the box has a frame around its text
        const QPoint at = dateCaretPoint(w.box, caret);
        QVERIFY(!at.isNull());
        clickAt(w.box, target, at);
        QCOMPARE(QApplication::focusWidget(), w.box);
        QCOMPARE(w.box->dateTime(), QDateTime(QDate(2026, 12, 16), QTime(15, 45)));  // the click alone changes nothing
        typeIntoFocus(typed);
        QCOMPARE(w.box->text(), shown);
    }

    // A box already holding the focus with a part selected: a click on another part
    // selects that one.
    void clickMovesFromPartToPart()
    {
        Window w(plainBox(DateFormat, QDate(2026, 12, 16).startOfDay()));
        QVERIFY(w.ready());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // the day selected
        QCOMPARE(QApplication::focusWidget(), w.box);
        clickAt(w.box, QStringLiteral("text"), dateCaretPoint(w.box, 8));
        typeIntoFocus(QStringLiteral("2027"));
        clickAt(w.box, QStringLiteral("box"), dateCaretPoint(w.box, 4));
        typeIntoFocus(QStringLiteral("03"));
        QCOMPARE(w.box->text(), QStringLiteral("16/03/2027"));
    }

    // A double click on a part, then typing, works as before.
    void doubleClickThenTyping()
    {
        Window w(plainBox(DateFormat, QDate(2026, 12, 16).startOfDay()));
        QVERIFY(w.ready());
        const QPoint at = dateCaretPoint(w.box, 4);
        QTest::mouseClick(textOf(w.box), Qt::LeftButton, {}, at);
        QTest::mouseDClick(textOf(w.box), Qt::LeftButton, {}, at);
        typeIntoFocus(QStringLiteral("05"));
        QCOMPARE(w.box->text(), QStringLiteral("16/05/2026"));
    }

    // The calendar button opens the calendar, and a day picked there is the date.
    void calendarButtonOpensTheCalendar()
    {
        Window w(plainBox(DateFormat, QDate(2026, 12, 16).startOfDay()));
        QVERIFY(w.ready());
        QLineEdit* e = textOf(w.box);
        const QPoint button((e->geometry().right() + w.box->width()) / 2, w.box->height() / 2);
        QVERIFY(!e->geometry().contains(button));
        QTest::mouseClick(w.box, Qt::LeftButton, {}, button);
        QCalendarWidget* calendar = w.box->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 16));
        calendar->setSelectedDate(QDate(2026, 12, 3));
        emit calendar->clicked(QDate(2026, 12, 3));
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(w.box->date(), QDate(2026, 12, 3));
    }

    // A blank box reached by a click (on the box or on its text) or by Tab, then typed
    // into, takes the date typed: the program's blankable box and a plain box made
    // blankable.
    void blankBoxReachedAndTyped_data()
    {
        QTest::addColumn<bool>("optional");
        QTest::addColumn<QString>("how");
        for (const char* how : {"box", "text", "Tab"}) {
            QTest::newRow(qPrintable(QStringLiteral("optional date box, %1").arg(QLatin1String(how)))) << true << how;
            QTest::newRow(qPrintable(QStringLiteral("blankable date box, %1").arg(QLatin1String(how)))) << false << how;
        }
    }

    void blankBoxReachedAndTyped()
    {
        QFETCH(bool, optional);
        QFETCH(QString, how);
        QDateTimeEdit* box = blankBox(optional);
        Window w(box);
        QVERIFY(w.ready());
        QCOMPARE(box->text().trimmed(), QString());
        if (how == QLatin1String("Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else
            clickAt(box, how, QPoint(4, textOf(box)->height() / 2));
        QCOMPARE(QApplication::focusWidget(), box);
        typeIntoFocus(QStringLiteral("01042026"));
        QCOMPARE(box->text(), QStringLiteral("01/04/2026"));
    }

    // Tab and Shift+Tab pass through a blank box as through any other.
    void tabPassesABlankBox_data()
    {
        QTest::addColumn<bool>("optional");
        QTest::newRow("optional date box") << true;
        QTest::newRow("blankable date box") << false;
    }

    void tabPassesABlankBox()
    {
        QFETCH(bool, optional);
        QDateTimeEdit* box = blankBox(optional);
        Window w(box);
        QVERIFY(w.ready());
        QCOMPARE(QApplication::focusWidget(), w.before);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.after);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.before);
        QCOMPARE(box->text().trimmed(), QString());  // passing through leaves it blank
    }

    // A filled box: Tab walks its parts and then leaves it, as before.
    void tabWalksAFilledBox()
    {
        Window w(plainBox(DateFormat, QDate(2026, 12, 16).startOfDay()));
        QVERIFY(w.ready());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        typeIntoFocus(QStringLiteral("02"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.after);
        QCOMPARE(w.box->text(), QStringLiteral("02/12/2026"));
    }
};

QTEST_MAIN(TestDateBoxes)
#include "tst_dateboxes.moc"
