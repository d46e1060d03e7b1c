// What every date box of the program does, whichever screen made it (a plain
// QDateEdit or QDateTimeEdit, an OptionalDateEdit, a box made blankable): one filter
// on the application, installed when the application object is made, gives them
//
// - a click on a part of the date (day, month, year, hour, minute, AM/PM) selects that
//   part, so digits typed next replace it and move on to the next part, as after Tab.
//   Qt leaves the caret between the digits, where typed digits are dropped. A real
//   click reaches the box's text inside it; one on the box's frame, or sent to the box
//   itself, is passed on to the text. The calendar button, a double click and a drag
//   that selected text are left as they are;
// - Tab and Shift+Tab leave a blank box (one showing its special value text) as they
//   leave any other control: Qt keeps them inside it, moving between parts it does not
//   show.
#include "core/ui/fieldwatch.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <algorithm>

namespace velto {

namespace {

bool showsBlank(const QDateTimeEdit* box)
{
    return !box->specialValueText().isEmpty() && box->dateTime() == box->minimumDateTime();
}

class DateBoxRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (auto* box = qobject_cast<QDateTimeEdit*>(watched))
                return passedToText(box, static_cast<QMouseEvent*>(e));
            if (e->type() == QEvent::MouseButtonRelease)
                clicked(watched, static_cast<QMouseEvent*>(e));
            return false;
        case QEvent::KeyPress:
            return tabbed(watched, static_cast<QKeyEvent*>(e));
        default:
            return false;
        }
    }

private:
    // A click on the box itself left of the calendar button or the arrows, on its frame
    // (a real click) or on its text (one sent to the box), goes to the nearest point of
    // the text. A box with a calendar button would take a press there for one of the
    // step arrows it does not show, and step the date: up on the frame, down on the text.
    bool passedToText(QDateTimeEdit* box, const QMouseEvent* m)
    {
        QLineEdit* text = lineEditIn(box);
        const QRect r = text ? text->geometry() : QRect();
        const QPoint at = m->position().toPoint();
        if (m_passing || !text || at.x() > r.right())
            return false;
        const QPoint inText(std::clamp(at.x(), r.left(), r.right()), std::clamp(at.y(), r.top(), r.bottom()));
        QMouseEvent there(m->type(), text->mapFrom(box, inText), m->scenePosition(), m->globalPosition(),
                          m->button(), m->buttons(), m->modifiers(), m->pointingDevice());
        there.setTimestamp(m->timestamp());
        m_passing = true;
        QCoreApplication::sendEvent(text, &there);
        m_passing = false;
        return true;
    }

    // As a click on the box's text ends, the press has placed the caret: the part of
    // the date the caret is in is selected.
    static void clicked(QObject* watched, const QMouseEvent* m)
    {
        if (m->button() != Qt::LeftButton || !qobject_cast<QLineEdit*>(watched))
            return;
        auto* box = qobject_cast<QDateTimeEdit*>(watched->parent());
        auto* text = static_cast<QLineEdit*>(watched);
        // A blank box has no parts; text the user selected by dragging stays selected.
        if (!box || text != lineEditIn(box) || !box->isEnabled() || showsBlank(box) || text->hasSelectedText())
            return;
        text->setCursorPosition(text->cursorPositionAt(m->position().toPoint()));
        box->setSelectedSection(box->currentSection());  // the box follows the caret to its part
    }

    // Tab and Shift+Tab in a blank box go where they go from the box's neighbours: to
    // the next or previous control, as the box's parent moves the focus.
    static bool tabbed(QObject* watched, const QKeyEvent* k)
    {
        if ((k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab)
            || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box || !showsBlank(box) || !box->parentWidget())
            return false;
        QKeyEvent tab(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
        QCoreApplication::sendEvent(box->parentWidget(), &tab);
        return true;
    }

    bool m_passing = false;
};

// Every application object of a program that loads this library, the program's and
// each test's, gets the rules.
void installDateBoxRules()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->installEventFilter(new DateBoxRules(app));
}
Q_COREAPP_STARTUP_FUNCTION(installDateBoxRules)

} // namespace

} // namespace velto
