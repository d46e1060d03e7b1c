#pragma once
// Where a window opened from a screen first stands.
class QWidget;

namespace velto {

// Centres a window of its own (a popup screen shown modally; a QDialog with a parent
// is centred by Qt already) over the main window it was opened from, kept inside that
// window's desktop. Without an owner the window stays where it is.
void centreOverOwner(QWidget* window);

} // namespace velto
