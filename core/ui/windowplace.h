#pragma once
// Where a window opened from a screen first stands, and what a scrolled area shows.
class QAbstractScrollArea;
class QPoint;
class QRect;
class QWidget;

namespace velto {

// Centres a window of its own (a popup screen shown modally; a QDialog with a parent
// is centred by Qt already) over the main window it was opened from, kept inside that
// window's desktop. Without an owner the window stays where it is.
void centreOverOwner(QWidget* window);

// The available desktop of the screen the widget is on.
QRect desktopOf(const QWidget* w);

// Where a small window of its own opened from the main window (the organiser, its
// input box) is kept: the part of the desktop that the main window covers, so that
// beside a main window narrower than the screen nothing of it stands outside the
// main window. The whole desktop when the main window is not shown, a window `width`
// wide would not fit inside it, or `frame` (when given: where the window stands now)
// lies outside it, dragged away by the user. `w` is the window (or the window the
// box belongs to) whose owner is the main window.
QRect keepingArea(const QWidget* w, int width, const QRect& frame = QRect());

// Places a small window of its own (an input box) directly under `anchor`, a window
// on the screen, with their left edges in line, and keeps it whole inside `area`
// (the anchor's desktop when none is given): moved left where it would pass the
// right edge, and put directly above the anchor where there is no room under it.
void placeUnder(QWidget* window, const QWidget* anchor, const QRect& area = QRect());

// Places a window opened from a screen (a popup, a details window) with its top-left
// corner `offset` inside `from`, and keeps it whole inside the area keepingArea gives
// (the desktop when the window is taller than the main window): moved back by what
// would pass the main window's or the desktop's edge. Nothing happens without `from`.
void placeAt(QWidget* window, const QWidget* from, const QPoint& offset);

// Shows or hides the area's scroll bars now as their ranges ask. A scroll area does it
// in a call of its own it queues when a range changes (a screen opened or grown in the
// working area), and its viewport takes its size only then: until that call has run,
// the viewport is larger or smaller than the part the area will show.
void placeScrollBars(QAbstractScrollArea* area);

// Scrolls the area the least so that `rect` (in its viewport's coordinates) shows whole
// with ShowMargin pixels around it; a rect larger than the viewport shows from its left
// or top edge. Nothing moves where the area has nothing to scroll. The viewport measured
// is the one the area keeps, its scroll bars placed first (placeScrollBars).
void scrollToShow(QAbstractScrollArea* area, const QRect& rect);
inline constexpr int ShowMargin = 4;

// The part of a widget that no widget around it cuts off, up to its window, in its own
// coordinates: a screen larger than the main window's working area is cut by the
// area's edge, and a figure there shows whole or not at all.
QRect unclippedPart(const QWidget* w);

// The columns of a widget that the widgets around it leave in sight up to its window,
// with every scrolled area around it at its start (its horizontal scroll bar at 0): the
// widget's full height, cut at the left and right only; empty where none is left. What
// a layout of the widget's own columns may count on: the same however far the clerk has
// scrolled the working area since, so that a scroll never lays them out again.
QRect columnsInSightAtRest(const QWidget* w);

} // namespace velto
