#include "core/ui/windowplace.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace velto {

namespace {

// The size a window will show at: the size it was given or asks for, never below
// what its layout needs.
QSize showingSize(QWidget* window)
{
    window->ensurePolished();
    return (window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint())
        .expandedTo(window->minimumSizeHint())
        .expandedTo(window->minimumSize());
}

// The rectangle moved the least so that it lies inside `area` (its top-left corner
// kept inside when it is the larger).
QRect keptInside(QRect r, const QRect& area)
{
    r.moveLeft(std::max(area.left(), std::min(r.left(), area.right() + 1 - r.width())));
    r.moveTop(std::max(area.top(), std::min(r.top(), area.bottom() + 1 - r.height())));
    return r;
}

} // namespace

void centreOverOwner(QWidget* window)
{
    if (!window)
        return;
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (!owner || owner == window)
        return;
    const QSize size = showingSize(window);
    window->resize(size);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(owner->frameGeometry().center());
    if (QScreen* screen = owner->screen())
        r = keptInside(r, screen->availableGeometry());
    window->move(r.topLeft());
}

QRect desktopOf(const QWidget* w)
{
    const QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect keepingArea(const QWidget* w, int width, const QRect& frame)
{
    const QRect desk = desktopOf(w);
    const QWidget* main = w && w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (!main || !main->isVisible())
        return desk;
    const QRect inside = main->geometry() & desk;
    if (inside.width() < width || (frame.isValid() && !inside.contains(frame)))
        return desk;
    return inside;
}

void placeUnder(QWidget* window, const QWidget* anchor, const QRect& area)
{
    if (!window || !anchor)
        return;
    const QSize size = showingSize(window);
    window->resize(size);
    const QRect keep = area.isValid() ? area : desktopOf(anchor);
    const QRect a = anchor->frameGeometry();
    QRect r(QPoint(a.left(), a.bottom() + 1), size);
    if (r.bottom() > keep.bottom() && a.top() - size.height() >= keep.top())
        r.moveBottom(a.top() - 1);
    window->move(keptInside(r, keep).topLeft());
}

void placeAt(QWidget* window, const QWidget* from, const QPoint& offset)
{
    if (!window || !from)
        return;
    const QSize size = showingSize(window);
    window->resize(size);
    QRect area = keepingArea(window, size.width());
    if (area.height() < size.height())
        area = desktopOf(window);
    window->move(keptInside(QRect(from->mapToGlobal(offset), size), area).topLeft());
}

void placeScrollBars(QAbstractScrollArea* area)
{
    // Only the calls queued to the area itself are delivered, as they would be a moment
    // later; every other event waits its turn.
    if (area)
        QCoreApplication::sendPostedEvents(area, QEvent::MetaCall);
}

void scrollToShow(QAbstractScrollArea* area, const QRect& rect)
{
    if (!area || !rect.isValid())
        return;
    // A bar still to come would cover what was brought into sight (the box the clerk is
    // sent to cut at the area's edge); one still to go would leave it short of the edge.
    placeScrollBars(area);
    constexpr int Margin = ShowMargin;
    const QRect seen = area->viewport()->rect();
    // The least move of one scroll bar that brings [from, to) inside [low, high).
    auto follow = [](QScrollBar* bar, int from, int to, int low, int high) {
        int by = 0;
        if (to - from + 2 * Margin > high - low || from - Margin < low)
            by = from - Margin - low;
        else if (to + Margin > high)
            by = to + Margin - high;
        if (by != 0)
            bar->setValue(bar->value() + by);
    };
    follow(area->horizontalScrollBar(), rect.left(), rect.right() + 1, seen.left(), seen.right() + 1);
    follow(area->verticalScrollBar(), rect.top(), rect.bottom() + 1, seen.top(), seen.bottom() + 1);
}

QRect unclippedPart(const QWidget* w)
{
    QRect r = w->rect();
    QPoint at(0, 0);
    for (const QWidget* c = w; c->parentWidget() && !c->isWindow(); c = c->parentWidget()) {
        at += c->pos();
        r = r.translated(c->pos()) & c->parentWidget()->rect();
    }
    return r.translated(-at);
}

QRect columnsInSightAtRest(const QWidget* w)
{
    int left = 0, right = w->width();  // [left, right) in the widget's coordinates
    int at = 0;  // the widget's left edge in the coordinates of the parent reached
    for (const QWidget* c = w; c->parentWidget() && !c->isWindow(); c = c->parentWidget()) {
        const QWidget* p = c->parentWidget();
        at += c->x();
        // An area scrolled sideways has moved what it shows left by its scroll bar's
        // value (a scroll area its widget, the working area its windows).
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            area && area->viewport() == p && area->horizontalScrollBar())
            at += area->horizontalScrollBar()->value();
        left = std::max(left, -at);
        right = std::min(right, p->width() - at);
    }
    return right > left ? QRect(left, 0, right - left, w->height()) : QRect();
}

} // namespace velto
