#include "core/ui/windowplace.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>
#include <QWidget>

namespace velto {

void centreOverOwner(QWidget* window)
{
    if (!window)
        return;
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (!owner || owner == window)
        return;
    // The size it will show at: the size it was given or asks for, never below what
    // its layout needs.
    window->ensurePolished();
    const QSize size = (window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint())
                           .expandedTo(window->minimumSizeHint())
                           .expandedTo(window->minimumSize());
    window->resize(size);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(owner->frameGeometry().center());
    if (QScreen* screen = owner->screen()) {
        const QRect desk = screen->availableGeometry();
        r.moveLeft(std::max(desk.left(), std::min(r.left(), desk.right() + 1 - r.width())));
        r.moveTop(std::max(desk.top(), std::min(r.top(), desk.bottom() + 1 - r.height())));
    }
    window->move(r.topLeft());
}

} // namespace velto
