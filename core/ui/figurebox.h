#pragma once
// A box that shows a figure (an amount, a total, a quantity) reads whole or not at
// all, as a grid's figure cell does. A screen larger than the main window's working
// area is cut by the area's edge as it scrolls and follows the focus: a right-aligned
// 1,10,00,022.00 cut there read "11000". While anything around the box cuts its
// text, the box draws its frame and background alone; once the text is wholly in
// sight again, it is drawn again whole. A figure wider than the box itself (a total
// beyond any the box was sized for) shows the grids' mark, a row of '#', never its
// tail, which reads as another figure; its tool tip gives the whole figure.
class QLineEdit;

namespace velto {

void showFigureWholeOrNone(QLineEdit* box);

} // namespace velto
