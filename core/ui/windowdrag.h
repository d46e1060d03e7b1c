#pragma once
// Small windows without a title bar are moved by dragging their background.
#include <Qt>

class QWidget;

namespace velto {

// From now on the window moves with the mouse while one of `buttons` is held down
// on its background (on a control, the control keeps the mouse).
void dragByBackground(QWidget* window, Qt::MouseButtons buttons = Qt::LeftButton);

} // namespace velto
