#pragma once
// An Alt key is a command, never typing. Qt tries a key pressed with Alt against the
// "&" shortcuts first (buttons, label buddies, the menu bar); only when no enabled
// control takes it does the key reach the focused box as a key press, and Qt's boxes
// take the letter as typed text (a line or remarks box, a date, the grid's editor) or
// as a search that picks an entry (a list, a combo box that is not editable). A clerk
// who presses Alt+S on a shown record, where Save is disabled, would store an "s".
//
// One listener on the whole program, installed once, holds every window to it: the
// screens and every popup or dialog they open. A key pressed with Alt and without Ctrl
// (AltGr arrives as Ctrl+Alt where it is not a modifier of its own, and its characters
// still type) that carries a character reaches no control: it does nothing. Before the
// shortcuts are tried no box may claim such a key for itself (ShortcutOverride), so an
// enabled button's Alt key fires from every box. Alt with keys that type nothing
// (Alt+Down opening a list, Alt+F4, Alt with the arrows) passes as before, and so does
// every key in an open menu or the menu bar, where Alt+letter picks an entry by its
// access key.
class QKeyEvent;

namespace velto {

// Installs the listener on the application; later calls do nothing.
void listenForAltKeys();

// Whether the key is pressed with Alt, without Ctrl or Meta, and would type a character.
bool isAltTyping(const QKeyEvent* k);

} // namespace velto
