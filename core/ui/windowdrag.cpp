/*
 * An event filter on the window turns mouse presses, moves and releases into window moves, keeping
 * the last global mouse position between events.
 */
#include "core/ui/windowdrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace velto {

namespace {

class BackgroundDrag : public QObject {
public:
    BackgroundDrag(QWidget* window, Qt::MouseButtons buttons) : QObject(window), m_window(window), m_buttons(buttons) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_window)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            // Pressing a button outside m_buttons also ends a drag under way.
            m_dragging = (me->button() & m_buttons) != 0;
            m_from = me->globalPosition().toPoint();
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging) {
                const QPoint now = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
                // Global positions stay valid while the window itself moves: from (100,100) to
                // (103,98) shifts it by (3,-2), and the next step counts from there.
                m_window->move(m_window->pos() + (now - m_from));
                m_from = now;
            }
            break;
        case QEvent::MouseButtonRelease: m_dragging = false; break;
        default: break;
        }
        return false;  // the window still sees its mouse events
    }

private:
    QWidget* m_window;
    Qt::MouseButtons m_buttons;
    bool m_dragging = false;
    QPoint m_from;
};

} // namespace

void dragByBackground(QWidget* window, Qt::MouseButtons buttons)
{
    // The window owns the filter as its parent; a second call would add another filter and double
    // each move.
    window->installEventFilter(new BackgroundDrag(window, buttons));
}

} // namespace velto
