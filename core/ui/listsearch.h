#pragma once
// A list box (a combo box that takes no typing) searched by typing, without picking.
//
// Qt's own list box takes a typed letter as a search and then reports the entry found
// as picked (activated), as an arrow key does: where the screen's pick moves the focus
// on, the first letter picks and moves on, and the rest of the name lands in the next
// box. With searchWithoutPicking the typed letters select the first entry that begins
// with what was typed (ignoring case; letters typed in quick succession add up, a
// pause starts again, Backspace takes the last one back) and the focus stays; Up,
// Down, Page Up, Page Down, Home and End move the selection in the same way. The pick
// runs when the clerk picks: Enter on a selected entry, or a click on an entry of the
// opened list. Keys with Ctrl or Alt pass on untouched.
class QComboBox;

namespace velto {

void searchWithoutPicking(QComboBox* box);

} // namespace velto
